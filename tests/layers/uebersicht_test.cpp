// The overview window: its scale and shape, the view rectangle, dragging and
// zooming the main view, the rulers and the open/close state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/sichtbarkeit.h"
#include "core/zahlformat.h"
#include "edit/transformzeichnung.h"
#include "globalstand.h"
#include "layers/drawing/uebersicht.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/durchgangszustand.h"
#include "render/renderer_dienste.h"
#include "testansichten.h"
#include "testzeichnung.h"

namespace {

using namespace kv;
using namespace kv::global;
using layers::TUebersicht;

struct Uebersicht : ::testing::Test {
  platform::Image bild{997, 486};
  platform::RasterCanvas leinwand{bild};
  std::vector<std::array<double, 4>> zooms;
  int abgleiche = 0;
  void SetUp() override {
    test::leerezeichnung();
    Blattx = 100, Blatty = 200, Blattbreite = 297, Blatthoehe = 210;
    Blattanzahl = 0;
    Bildursprungx = 0, Bildursprungy = 0;
    Zoomfaktor = 1;
    Massstab = 1;
    core::hauptfenster().zeichenflaechengroesse = [](int32_t& b, int32_t& h) {
      b = 400, h = 300;
      return true;
    };
    layers::uebersichtdienste().ausschnittzoomen = [this](double a, double b, double c, double d) {
      zooms.push_back({a, b, c, d});
    };
    layers::uebersichtdienste().scrollbalkenabgleichen = [this] { ++abgleiche; };
  }
  void TearDown() override {
    core::hauptfenster().zeichenflaechengroesse = nullptr;
    layers::uebersichtdienste() = {};
    layers::uebersichtschliessen();
  }
  // An overview whose paint box has the size of `bild`, painted once.
  TUebersicht gemalt(int32_t bereich) {
    TUebersicht u;
    u.Bereich = bereich;
    u.ClientWidth = bild.width() + 23;
    u.ClientHeight = bild.height() + 53;
    u.PaintBox1Paint(leinwand);
    return u;
  }
};

TEST_F(Uebersicht, MassstabUndFensterformNachDemBereich) {
  // A4 landscape in 997 × 486: the width decides, the window grows to 758;
  // until it has, the whole sheet shows at the height's scale.
  const auto m = layers::uebersichtsmass({297, 210, 0, 0}, 997, 486, 1020, 539);
  EXPECT_NEAR(m.faktor, 297.0 / 997, 1e-12);
  EXPECT_NEAR(m.ganz, 210.0 / 486, 1e-12);
  EXPECT_EQ(m.clienthoehe, 758);
  EXPECT_EQ(m.clientbreite, 1020);
  // The following paint keeps the size.
  const auto n = layers::uebersichtsmass({297, 210, 0, 0}, 997, 758 - 53, 1020, 758);
  EXPECT_EQ(n.clienthoehe, 758);
  EXPECT_EQ(n.clientbreite, 1020);
  // A square in a wide area: the width decides and the window becomes square.
  const auto q = layers::uebersichtsmass({5000, 5000, 2500, 2500}, 997, 486, 1020, 539);
  EXPECT_NEAR(q.faktor, 5000.0 / 997, 1e-12);
  EXPECT_EQ(q.clienthoehe, 997 + 53);
  // A wide area in a square one: the height decides, the window widens.
  const auto t = layers::uebersichtsmass({400, 100, 0, 0}, 500, 500, 523, 553);
  EXPECT_NEAR(t.faktor, 100.0 / 500, 1e-12);
  EXPECT_EQ(t.clientbreite, 2000 + 23);
  EXPECT_EQ(t.clienthoehe, 553);
}

// The active sheet's blue frame, painted in overviews of several shapes
// (the window's shape taken or not, as the screen allows): drawn closed, on
// every side within the paint box, and filling it in one direction.
TEST_F(Uebersicht, VollbildZeigtDenGanzenBereich) {
  struct Fall {
    int32_t blattbreite, blatthoehe, w, h;
  } faelle[] = {
      {297, 210, 997, 486},   // a wide box, the sheet's height decides
      {297, 210, 997, 705},   // the sheet's shape
      {297, 210, 400, 900},   // a tall box, the width decides
      {210, 297, 1316, 911},  // portrait in a box held lower than its shape
      {390, 270, 1013, 525},  // the fresh drawing's sheet in the first window
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.blattbreite) + "x" + std::to_string(f.blatthoehe) + " in " + std::to_string(f.w) +
                 "x" + std::to_string(f.h));
    Blattbreite = f.blattbreite, Blatthoehe = f.blatthoehe;
    Blattanzahl = 1, aktuellesBlatt = 1;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    platform::Image box(f.w, f.h);
    platform::RasterCanvas c(box);
    TUebersicht u;
    u.ClientWidth = f.w + 23;
    u.ClientHeight = f.h + 53;
    u.PaintBox1Paint(c);
    int32_t links = f.w, rechts = -1, oben = f.h, unten = -1;
    for (int32_t y = 0; y < f.h; ++y)
      for (int32_t x = 0; x < f.w; ++x)
        if (box.pixel(x, y) == platform::clBlue)
          links = std::min(links, x), rechts = std::max(rechts, x), oben = std::min(oben, y), unten = std::max(unten, y);
    ASSERT_GE(rechts, 0) << "no frame";
    int32_t spalten = 0, zeilen = 0;
    for (int32_t y = oben; y <= unten; ++y) spalten += box.pixel(rechts, y) == platform::clBlue;
    for (int32_t x = links; x <= rechts; ++x) zeilen += box.pixel(x, unten) == platform::clBlue;
    EXPECT_EQ(spalten, unten - oben + 1) << "the right side whole";
    EXPECT_EQ(zeilen, rechts - links + 1) << "the bottom side whole";
    EXPECT_EQ(links, 0);
    EXPECT_EQ(oben, 0);
    EXPECT_TRUE(rechts >= f.w - 2 || unten >= f.h - 2) << rechts << " " << unten;
    EXPECT_NEAR(double(rechts) / unten, double(f.blattbreite) / f.blatthoehe, 0.01);
  }
}

TEST_F(Uebersicht, FesteBereicheUmDieMitte) {
  struct Fall {
    int32_t wahl;
    double breite, x;
  } faelle[] = {{1, 10000, 0}, {2, 5000, 2500}, {3, 2000, 4000}, {4, 1000, 4500}};
  for (const auto& f : faelle) {
    const auto b = layers::uebersichtsbereich(f.wahl);
    EXPECT_EQ(b.breite, f.breite);
    EXPECT_EQ(b.hoehe, f.breite);
    EXPECT_EQ(b.x, f.x);
    EXPECT_EQ(b.y, f.x);
  }
  const auto blatt = layers::uebersichtsbereich(0);
  EXPECT_EQ(blatt.x, 100);
  EXPECT_EQ(blatt.breite, 297);
}

TEST_F(Uebersicht, VollbildZeichnetAnsichtsrechteckUndStelltZoomZurueck) {
  Zoomfaktor = 0.5;
  Bildursprungx = 2500 + 100, Bildursprungy = 2500 + 50;
  // 5x5 m: the whole square in 997 × 486 at the height's scale; the window
  // takes the square's shape at the width's
  auto u = gemalt(2);
  const double s = 5000.0 / 486;
  EXPECT_DOUBLE_EQ(Uebersichtfaktor, s);
  EXPECT_EQ(Uebersichtursprungx, 2500);
  EXPECT_EQ(Zoomfaktor, 0.5);
  EXPECT_EQ(u.ClientHeight, 997 + 53);
  // The red rectangle's left edge at (100 / s, 50 / s).
  const int32_t x = int32_t(std::nearbyint(100 / s)), y = int32_t(std::nearbyint(50 / s)) + 3;
  EXPECT_EQ(bild.pixel(x, y), platform::clRed);
}

TEST_F(Uebersicht, RechtsziehenImRechteckVerschiebtDieAnsicht) {
  Zoomfaktor = 1;
  Bildursprungx = 2500 + 1000, Bildursprungy = 2500 + 1000;
  auto u = gemalt(2);
  const double s = Uebersichtfaktor;
  const int32_t px = int32_t(1000 / s) + 5, py = int32_t(1000 / s) + 5;
  const platform::Image vorher = bild;
  u.PaintBox1MouseDown(leinwand, layers::ssRight, px, py);
  EXPECT_TRUE(u.ziehen());
  EXPECT_EQ(u.Cursor, 6);
  u.PaintBox1MouseMove(leinwand, px + 4, py);
  u.PaintBox1MouseMove(leinwand, px + 10, py);
  EXPECT_TRUE(u.PaintBox1MouseUp(leinwand, px + 10, py));
  EXPECT_TRUE(bild == vorher) << "the XOR rectangles are erased";
  EXPECT_EQ(Bildursprungx, int32_t(std::nearbyint((1000 / s + 10) * s + 2500)));
  EXPECT_EQ(Bildursprungy, int32_t(std::nearbyint((1000 / s) * s + 2500)));
  EXPECT_EQ(abgleiche, 1);
  EXPECT_TRUE(zooms.empty());
  EXPECT_EQ(u.Cursor, 0);
}

TEST_F(Uebersicht, AndereDrueckeZiehenEinZoomrechteck) {
  Bildursprungx = 2500 + 1000, Bildursprungy = 2500 + 1000;
  struct Fall {
    const char* name;
    uint8_t zustand;
    int32_t x, y, bisx, bisy;
    bool zoom;
  } faelle[] = {
      {"rechts ausserhalb", layers::ssRight, 2, 2, 50, 40, true},
      {"rechts mit Umschalt", uint8_t(layers::ssRight | layers::ssShift), 105, 105, 150, 140, true},
      {"links", layers::ssLeft, 105, 105, 150, 140, true},
      {"ein Pixel hoch", layers::ssLeft, 10, 10, 80, 11, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    zooms.clear();
    auto u = gemalt(2);
    const double s = Uebersichtfaktor;
    u.PaintBox1MouseDown(leinwand, f.zustand, f.x, f.y);
    EXPECT_FALSE(u.ziehen());
    EXPECT_TRUE(u.rechteck());
    u.PaintBox1MouseMove(leinwand, f.bisx, f.bisy);
    EXPECT_EQ(u.PaintBox1MouseUp(leinwand, f.bisx, f.bisy), f.zoom);
    EXPECT_FALSE(u.rechteck());
    ASSERT_EQ(zooms.size(), f.zoom ? 1u : 0u);
    if (f.zoom) {
      EXPECT_DOUBLE_EQ(zooms[0][0], 2500 + f.x * s);
      EXPECT_DOUBLE_EQ(zooms[0][3], 2500 + f.bisy * s);
    }
  }
}

TEST_F(Uebersicht, LinealteilungUndBeschriftung) {
  // Metric: 1 mm at 0.3 mm per pixel is 3.33 pixels; labels every 10 mm.
  const auto t = layers::uebersichtsteilung(0.3, 1, 1, 0, 1);
  ASSERT_TRUE(t.gueltig);
  EXPECT_NEAR(t.fein, 1 / 0.3, 1e-9);
  EXPECT_NEAR(t.beschriftung, 10 / 0.3, 1e-9);
  EXPECT_NEAR(t.mittel, 5 / 0.3, 1e-9);
  EXPECT_NEAR(double(t.schritt), 10, 1e-9);
  // Feet with fractions: 1/2048 foot steps doubled until 36 pixels apart.
  const auto f = layers::uebersichtsteilung(10, 1, 6, 0, 1 / 305.0);
  ASSERT_TRUE(f.gueltig);
  EXPECT_GE(f.beschriftung, 36);
  EXPECT_LT(f.beschriftung / 2, 36);
  EXPECT_EQ(layers::uebersichtsbeschriftung(1.23456L, 6, 1), core::zahlallgemein(1.235));
  EXPECT_NE(layers::uebersichtsbeschriftung(1.5L, 6, 0), core::zahlallgemein(1.5));
  EXPECT_EQ(layers::uebersichtsbeschriftung(1e-9L, 1, 0), "0");
  EXPECT_FALSE(layers::uebersichtsteilung(1, 1, 12, 0, 1).gueltig);
}

TEST_F(Uebersicht, LinealZaehltVomBezugspunkt) {
  Bezugspunktx = 0, Bezugspunkty = 0;
  Masseinheit = 1, Einheitenfaktor = 1, Dezimalanzeige = 0;
  auto u = gemalt(1);  // the whole plane, origin (0, 0): the reference point lies at the ruler's pixel 23
  platform::Image ob(997 + 23, 23), li(23, 486);
  platform::RasterCanvas oben(ob), links(li);
  u.linealzeichnen(oben, links);
  // The labelled tick at the reference point's pixel, 12 pixels high, and
  // the next one a labelled spacing at the overview's scale further.
  EXPECT_NE(ob.pixel(23, 23 - 11), ob.pixel(24, 23 - 11));
  const auto t = layers::uebersichtsteilung(Uebersichtfaktor, 1, 1, 0, 1);
  ASSERT_TRUE(t.gueltig);
  const int32_t naechster = int32_t(std::nearbyint(23 + t.beschriftung));
  EXPECT_NE(ob.pixel(naechster, 23 - 11), ob.pixel(naechster + 1, 23 - 11));
}

// The overview's paint, whole (each area, rulers included) and of each
// entry on its own, over a drawing of every kind at every view a user sets:
// what the main window, its rulers and a tool between two clicks read is as
// it was — every shared value, the tool's point buffers, the render pass's
// state and the status panel. The overview repaints after every repaint of
// the main window, which would otherwise take over what it leaves.
TEST_F(Uebersicht, MalenLaesstDenStandDerAnderen) {
  test::durchgangvorbereiten();  // every kind shown
  test::jedeart();
  // dimensions of the other kinds, a turned text, a transparent filled polygon
  for (uint8_t art : {core::bemHorizontal, core::bemDurchmesser, core::bemRadius, core::bemWinkel,
                      core::bemBogenlaenge, core::bemKote})
    test::testbemassung(art, 20 + 10 * art, 120, 60 + 10 * art, 150);
  test::testtext(40, 160, 30);
  auto& flaeche = test::testpunktliste(core::artPolygon, {{150, 150}, {190, 160}, {170, 190}});
  flaeche.linienart = -1;
  flaeche.transparenz = 120;
  Blattanzahl = 1, aktuellesBlatt = 1;
  Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
  platform::Image ob(997 + 23, 23), li(23, 486);
  platform::RasterCanvas oben(ob), links(li);
  for (const auto& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Ansichtsetzen ansicht(a);
    Massstab = a.massstab;
    // the main window's last paint and a polygon between its clicks
    Linealfeinteilung = 7.5, Linealmittelteilung = 37.5, Linealhauptteilung = 75;
    Funktionscode = 8;
    Gummibandaktiv = 1;
    Ankerx = 120, Ankery = 80;
    Objektlinienstil = 7, Objektfolie = 2;
    core::Punktanzahl = 3, core::Punktanzahl2 = 2;
    for (int k = 0; k <= 5; ++k) {
      core::Punktx[size_t(k)] = 10.5 * k, core::Punkty[size_t(k)] = 20.25 * k;
      core::Punktx2[size_t(k)] = -3.5 * k, core::Punkty2[size_t(k)] = -4.5 * k;
    }
    core::Bildaufbauzoom = a.zoom, core::Bildaufbaubreite = 400, core::Bildaufbauhoehe = 300;
    core::Gruppentiefe = 0, core::Gruppesichtbar = 0;
    render::stiftpixelbreitenfuellen(a.zoom);
    render::statusanzeige = "0,02 s";
    test::Globalstand stand;
    stand.aufnehmen();
    // the points held (from 1) and the two after them, as the main window's repaint keeps them
    auto punkte = [] {
      std::vector<double> p;
      p.insert(p.end(), core::Punktx.begin(), core::Punktx.begin() + 3 + 2);
      p.insert(p.end(), core::Punkty.begin(), core::Punkty.begin() + 3 + 2);
      p.insert(p.end(), core::Punktx2.begin(), core::Punktx2.begin() + 2 + 2);
      p.insert(p.end(), core::Punkty2.begin(), core::Punkty2.begin() + 2 + 2);
      return p;
    };
    // what the render pass leaves and the status panel, by name
    auto durchgang = [] {
      return std::vector<std::pair<const char*, std::string>>{
          {"Punktanzahl", std::to_string(core::Punktanzahl)},
          {"Punktanzahl2", std::to_string(core::Punktanzahl2)},
          {"Bildaufbauzoom", std::to_string(core::Bildaufbauzoom)},
          {"Bildaufbaubreite", std::to_string(core::Bildaufbaubreite)},
          {"Bildaufbauhoehe", std::to_string(core::Bildaufbauhoehe)},
          {"Gruppentiefe", std::to_string(core::Gruppentiefe)},
          {"Gruppesichtbar", std::to_string(core::Gruppesichtbar)},
          {"Stiftpixelbreite", std::string(reinterpret_cast<const char*>(render::Stiftpixelbreite.data()),
                                           sizeof(render::Stiftpixelbreite))},
          {"statusanzeige", render::statusanzeige},
          {"Fortschrittsanzeige2", std::to_string(render::Fortschrittsanzeige2.Visible) + " " +
                                       std::to_string(render::Fortschrittsanzeige2.Position)},
      };
    };
    const auto punktevorher = punkte();
    const auto durchgangvorher = durchgang();
    for (int32_t bereich : {0, 1, 4}) {
      TUebersicht u;
      u.Bereich = bereich;
      u.ClientWidth = bild.width() + 23;
      u.ClientHeight = bild.height() + 53;
      u.PaintBox1Paint(leinwand, &oben, &links);
      if (bereich == 4) {
        // the square of 1 m around the plane's middle holds nothing; the sheet and the whole plane their entries
        continue;
      }
      int32_t tinte = 0;
      for (int32_t y = 0; y < u.Zweitbitmap.height(); ++y)
        for (int32_t x = 0; x < u.Zweitbitmap.width(); ++x) tinte += u.Zweitbitmap.pixel(x, y) != platform::clWhite;
      EXPECT_GT(tinte, 0) << "the overview draws the entries of area " << bereich;
      for (int32_t i = 1; i <= core::Objektanzahl; ++i) u.objektzeichnen(leinwand, i);
    }
    std::string anders;
    for (int i : stand.vergleichen()) anders += std::string(" ") + test::Globalstand::eintraege()[size_t(i)].name;
    EXPECT_EQ(anders, "") << "shared values the overview's paint changed";
    EXPECT_EQ(punkte(), punktevorher) << "the tool's points";
    std::string pass;
    const auto durchgangnachher = durchgang();
    for (size_t k = 0; k < durchgangvorher.size(); ++k)
      if (durchgangnachher[k].second != durchgangvorher[k].second) pass += std::string(" ") + durchgangvorher[k].first;
    EXPECT_EQ(pass, "") << "the point counts, the render pass's state or the status panel";
  }
}

TEST_F(Uebersicht, OeffnenSchliessenUndFokus) {
  Uebersichtklick = 0;
  std::vector<int32_t> gezeichnet;
  layers::uebersichtfenster().objektzeichnen = [&](int32_t i) { gezeichnet.push_back(i); };
  EXPECT_TRUE(layers::uebersichtumschalten());
  EXPECT_EQ(Uebersichtoffen, 1);
  core::fensterdienste().uebersichtobjektzeichnen(7);
  EXPECT_EQ(gezeichnet, std::vector<int32_t>{7});
  auto* u = layers::uebersicht();
  ASSERT_NE(u, nullptr);
  EXPECT_FALSE(u->FormActivate()) << "no second paint right after showing";
  u->FormDeactivate();
  EXPECT_EQ(Uebersichtklick, 1) << "the next press in the drawing area is not passed to the tool";
  EXPECT_TRUE(u->FormActivate());
  u->FormKeyDown(layers::ssCtrl, 5, 6);
  EXPECT_EQ(Strgtaste, 1);
  EXPECT_EQ(Cursorposition[1], 6);
  EXPECT_FALSE(layers::uebersichtumschalten());
  EXPECT_EQ(Uebersichtoffen, 0);
  EXPECT_EQ(Uebersichtklick, 0);
  EXPECT_EQ(Bewegungssperre, 1);
  core::fensterdienste().uebersichtobjektzeichnen(8);
  EXPECT_EQ(gezeichnet.size(), 1u) << "nothing drawn into a closed overview";
  layers::uebersichtfenster() = {};
}

}  // namespace
