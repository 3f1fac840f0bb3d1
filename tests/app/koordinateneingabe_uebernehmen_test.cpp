// Typed coordinates: what OK and the live preview hand to the tool units'
// click and move entries, and where the typed values land in the exchange
// area.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/koordinateneingabe_uebernehmen.h"
#include "app/werkzeugeinheiten.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "platform/image.h"
#include "platform/qtanwendung.h"
#include "platform/rastercanvas.h"
#include "snap/koordinateneingabe.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;
using app::Werkzeugeinheit;

namespace {

constexpr Werkzeugeinheit Einheiten[] = {
    Werkzeugeinheit::zeichnen, Werkzeugeinheit::flaeche, Werkzeugeinheit::pfeil,
    Werkzeugeinheit::werkzeug, Werkzeugeinheit::konstruktion, Werkzeugeinheit::messen,
    Werkzeugeinheit::verlauf,  Werkzeugeinheit::bitmapwerkzeug, Werkzeugeinheit::text,
    Werkzeugeinheit::wand};

struct Aufruf {
  bool klick;
  Werkzeugeinheit einheit;
  int stufe;
  int32_t X, Y;
  uint8_t tastaturklick;  // Tastaturklick while the entry ran
};

constexpr double Z = 2;  // drawing units per pixel

class Eingabe : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    snap::koordinateneingabeanlegen(el);
    for (auto e : Einheiten) {
      auto& t = app::werkzeugeintraege(e);
      for (int s = 1; s <= 5; ++s) {
        t.klick[size_t(s - 1)] = [this, e, s](int32_t X, int32_t Y) {
          aufrufe.push_back({true, e, s, X, Y, Tastaturklick});
          if (weiter) weiter();
        };
        t.bewegung[size_t(s - 1)] = [this, e, s](int32_t X, int32_t Y) {
          aufrufe.push_back({false, e, s, X, Y, Tastaturklick});
        };
      }
    }
    auto& h = core::hauptfenster();
    h.clr = [this] { clrtastatur.push_back(Tastaturklick); };
    h.klickpunktzeichnen = [this] { ++kreuze; };
    h.zeichenflaeche = [this]() -> platform::Canvas* { return &leinwand; };
    Zoomfaktor = Z;
    Bildursprungx = 100;
    Bildursprungy = -50;
    Bezugspunktx = 40;
    Bezugspunkty = 60;
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    aktuellesPlanteil = 1;
    Koordinatenwinkel = 0;
    Bereichsfunktionen = 0;
    Tastaturklick = 0;
    Eingabepunktx = Eingabepunkty = 0;
    Punkt1x = Punkt1y = Punkt2x = Punkt2y = Punkt3x = Punkt3y = Punkt4x = Punkt4y = 0;
    Deltax = Deltay = 0;
    werkzeug(1, 1);
  }
  void TearDown() override {
    Mausx = Mausy = 0;
    for (auto e : Einheiten) app::werkzeugeintraege(e) = {};
    auto& h = core::hauptfenster();
    h.clr = nullptr;
    h.klickpunktzeichnen = nullptr;
    h.zeichenflaeche = nullptr;
    Koordinatenwinkel = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
  }
  // Tool code and stage; the panel set up for them as the tool would.
  void werkzeug(uint16_t code, int stufe) {
    Funktionscode = code;
    Klick1 = stufe == 1;
    Klick2 = stufe == 2;
    Klick3 = stufe == 3;
    Klick4 = stufe == 4;
    Klick5 = 0;
    snap::koordinateneingabeeinrichten(el);
  }
  void gruppe(int n, const std::string& x, const std::string& y, bool relativ, bool polar) {
    const snap::Punktgruppe& g = snap::Punktgruppen[size_t(n - 1)];
    el(g.xfeld).Text = x;
    el(g.yfeld).Text = y;
    el(g.relativ).Checked = relativ;
    el(g.polar).Checked = polar;
  }
  void ok() { app::koordinateneingabeuebernehmen(el, [this](const std::string& f) { fokus.push_back(f); }); }
  int64_t gesetzt() const {
    int64_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) != 0;
    return n;
  }
  const Aufruf& einziger() {
    EXPECT_EQ(aufrufe.size(), 1u);
    static const Aufruf leer{};
    return aufrufe.empty() ? leer : aufrufe.front();
  }

  core::Steuerelemente el;
  std::vector<Aufruf> aufrufe;
  std::vector<uint8_t> clrtastatur;
  std::vector<std::string> fokus;
  std::function<void()> weiter;  // what a click entry does besides being recorded
  int kreuze = 0;
  platform::Image bild{400, 300};
  platform::RasterCanvas leinwand{bild, platform::CanvasRole::DrawingArea};
};

// ---- the first point ---------------------------------------------------------

TEST_F(Eingabe, ErsterPunktAbsolutRelativPolarInEinheitenUndMassstaeben) {
  // View origin (100, -50), 2 units per pixel, reference point (40, 60);
  // the previous input point is the drawing point (70, 50): a relative first
  // point starts there, wherever the mouse was last.
  struct {
    const char* name;
    std::string x, y;
    bool relativ, polar;
    double E, ebene, massstab;
    float K;
    double px, py;  // expected Punkt1 in pixels
  } faelle[] = {
      {"absolut", "30", "10", false, false, 1, 0, 1, 0, -15, 50},
      {"relativ", "30", "10", true, false, 1, 0, 1, 0, 0, 45},
      {"polar", "10", "90", false, true, 1, 0, 1, 0, -30, 50},
      {"relativ polar", "10", "180", true, true, 1, 0, 1, 0, -20, 50},
      // turned by 90 degrees: the typed x axis points up the screen
      {"gedreht relativ", "10", "0", true, false, 1, 0, 1, 90, -15, 45},
      {"gedreht polar", "10", "0", true, true, 1, 0, 1, 90, -15, 45},
      // metres at the layer's 1:100; centimetres at the drawing's 1:50
      {"Meter 1:100", "0.6", "-1", false, false, 0.001, 100, 1, 0, -27, 60},
      {"Zentimeter 1:50", "100", "0", false, false, 0.1, 0, 50, 0, -20, 55},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    aufrufe.clear();
    Einheitenfaktor = f.E;
    Planteilmassstab[1] = f.ebene;
    Massstab = f.massstab;
    Koordinatenwinkel = f.K;
    Eingabepunktx = 35;
    Eingabepunkty = 25;
    Mausx = 300;
    Mausy = 200;
    werkzeug(1, 1);
    gruppe(1, f.x, f.y, f.relativ, f.polar);
    ok();
    EXPECT_NEAR(Punkt1x, f.px, 1e-9);
    EXPECT_NEAR(Punkt1y, f.py, 1e-9);
    // the input point and its cross follow the typed point
    EXPECT_NEAR(Eingabepunktx, 50 + f.px, 1e-9);
    EXPECT_NEAR(Eingabepunkty, -25 + f.py, 1e-9);
    const Aufruf& a = einziger();
    EXPECT_TRUE(a.klick);
    EXPECT_EQ(a.einheit, Werkzeugeinheit::zeichnen);
    EXPECT_EQ(a.stufe, 1);
    EXPECT_EQ(a.X, int32_t(std::lround(f.px)));
    EXPECT_EQ(a.Y, int32_t(std::lround(f.py)));
    EXPECT_EQ(a.tastaturklick, 1);
    EXPECT_EQ(Tastaturklick, 0);
  }
  EXPECT_EQ(kreuze, 2 * 8);  // erased and drawn again each time
}

// Before any input point (a new drawing holds it as 0) a relative first point
// counts from the coordinate origin, as the absolute one does, not from the
// plane's corner or the mouse.
TEST_F(Eingabe, ErsterRelativerPunktOhneVorigenPunktVomNullpunkt) {
  for (const char* feld : {"30|10", "0|0", "-12.5|7"}) {
    SCOPED_TRACE(feld);
    const std::string t = feld;
    const std::string x = t.substr(0, t.find('|')), y = t.substr(t.find('|') + 1);
    double px[2], py[2];
    for (int relativ = 0; relativ < 2; ++relativ) {
      aufrufe.clear();
      Eingabepunktx = Eingabepunkty = 0;
      Mausx = 300;
      Mausy = 200;
      werkzeug(1, 1);
      gruppe(1, x, y, relativ == 1, false);
      ok();
      px[relativ] = Punkt1x;
      py[relativ] = Punkt1y;
    }
    EXPECT_DOUBLE_EQ(px[1], px[0]);
    EXPECT_DOUBLE_EQ(py[1], py[0]);
    // the reference point (40, 60) plus the typed offset, in pixels of the view
    EXPECT_NEAR(px[1], (40 + std::stod(x) - 100) / 2, 1e-9);
    EXPECT_NEAR(py[1], (60 - std::stod(y) + 50) / 2, 1e-9);
  }
}

TEST_F(Eingabe, PixelWerdenZurGeradenNachbarzahlGerundet) {
  for (auto [x, erwartet] : {std::pair{"65", 2}, {"67", 4}, {"63", 2}}) {  // 2.5, 3.5, 1.5 pixels
    aufrufe.clear();
    gruppe(1, x, "0", false, false);
    ok();
    EXPECT_EQ(einziger().X, erwartet) << x;
  }
}

TEST_F(Eingabe, FelderWerdenAufDieGrenzenBeschnitten) {
  // 10,000 drawing units either way, in display units at the layer's scale.
  struct {
    double E, ebene;
    const char* eingabe;
    const char* feld;
    double px;
  } faelle[] = {
      {0.001, 100, "1500", "1000", (40 + 10000 - 100) / Z},   // metres at 1:100: bound 1000
      {0.001, 100, "-1500", "-1000", (40 - 10000 - 100) / Z},
      {1, 1, "15000", "10000", (40 + 10000 - 100) / Z},       // millimetres at 1:1: bound 10000
      {1, 1, "2*3", "6", (40 + 6 - 100) / Z},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eingabe);
    Einheitenfaktor = f.E;
    Planteilmassstab[1] = f.ebene;
    werkzeug(1, 1);
    gruppe(1, f.eingabe, "0", false, false);
    ok();
    EXPECT_EQ(el("x1eingabe").Text, f.feld);
    EXPECT_NEAR(Punkt1x, f.px, 1e-9);
  }
  // A text that is no number becomes 0 and takes the focus.
  gruppe(1, "-", "5", false, false);
  ok();
  EXPECT_EQ(el("x1eingabe").Text, "0");
  EXPECT_EQ(fokus, std::vector<std::string>{"x1eingabe"});
  EXPECT_NEAR(Punkt1x, (40 - 100) / Z, 1e-9);
}

// ---- later stages --------------------------------------------------------------

TEST_F(Eingabe, RadiusUndRadienDerZweitenStufe) {
  Punkt1x = 10;
  Punkt1y = 20;
  // circle: the radius in pixels, both ways
  werkzeug(2, 2);
  gruppe(2, "5", "", true, false);
  ok();
  EXPECT_DOUBLE_EQ(Deltax, 2.5);
  EXPECT_DOUBLE_EQ(Deltay, 2.5);
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_EQ(aufrufe[0].einheit, Werkzeugeinheit::zeichnen);
  EXPECT_EQ(aufrufe[0].stufe, 2);
  EXPECT_EQ(aufrufe[0].X, 0);
  EXPECT_EQ(aufrufe[0].Y, 0);
  EXPECT_EQ(aufrufe[0].tastaturklick, 1);
  // the construction circle also keeps the radius in drawing units
  aufrufe.clear();
  werkzeug(206, 2);
  gruppe(2, "5", "", true, false);
  ok();
  EXPECT_DOUBLE_EQ(Abstand, 5);
  EXPECT_DOUBLE_EQ(Abstand2, 2.5);
  EXPECT_EQ(einziger().einheit, Werkzeugeinheit::konstruktion);
  // ellipse: two radii, in metres at 1:100
  aufrufe.clear();
  Einheitenfaktor = 0.001;
  Planteilmassstab[1] = 100;
  werkzeug(4, 2);
  gruppe(2, "0.4", "0.6", true, false);
  ok();
  EXPECT_NEAR(Deltax, 2, 1e-12);
  EXPECT_NEAR(Deltay, 3, 1e-12);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(einziger().einheit, Werkzeugeinheit::zeichnen);
}

TEST_F(Eingabe, MarkierungBleibtBeimLoeschenDesGummibands) {
  // With the area functions on, the rubber band is erased as a typed click.
  for (uint8_t bereich : {0, 1}) {
    clrtastatur.clear();
    Bereichsfunktionen = bereich;
    werkzeug(1, 2);
    gruppe(2, "1", "1", true, false);
    ok();
    ASSERT_FALSE(clrtastatur.empty());
    EXPECT_EQ(clrtastatur.front(), bereich);
    EXPECT_EQ(Tastaturklick, 0);
  }
}

TEST_F(Eingabe, BogenwinkelDerDrittenUndViertenStufe) {
  Punkt1x = 100;
  Punkt1y = 100;
  Deltax = Deltay = 10;
  werkzeug(5, 3);
  gruppe(3, "350", "10", false, false);
  ok();
  EXPECT_FLOAT_EQ(Winkel1, 350);
  EXPECT_FLOAT_EQ(Winkel2, 370);
  const Aufruf a = einziger();
  EXPECT_EQ(a.einheit, Werkzeugeinheit::zeichnen);
  EXPECT_EQ(a.stufe, 3);
  EXPECT_EQ(a.X, 110);  // 100 + 9.85
  EXPECT_EQ(a.Y, 102);  // 100 + 1.74: 350 degrees lies below the x axis on the screen
  EXPECT_EQ(a.tastaturklick, 1);

  // the start angle is clamped to 0..360 by OK
  aufrufe.clear();
  gruppe(3, "-30", "400", false, false);
  ok();
  EXPECT_EQ(el("x3eingabe").Text, "0");
  EXPECT_EQ(el("y3eingabe").Text, "360");
  EXPECT_FLOAT_EQ(Winkel1, 0);

  // the end angle may run backwards at the fourth stage; the area unit takes 19
  aufrufe.clear();
  werkzeug(19, 4);
  gruppe(3, "10", "-30", false, false);
  ok();
  EXPECT_FLOAT_EQ(Winkel1, 10);
  EXPECT_FLOAT_EQ(Winkel2, 330);
  const Aufruf b = einziger();
  EXPECT_EQ(b.einheit, Werkzeugeinheit::flaeche);
  EXPECT_EQ(b.stufe, 4);
  EXPECT_EQ(b.X, 0);
  EXPECT_EQ(b.Y, 0);
}

TEST_F(Eingabe, DritterPunktUndKreisDurchDreiPunkte) {
  Punkt1x = 0;
  Punkt1y = 0;
  Punkt2x = 10;
  Punkt2y = 0;
  werkzeug(15, 3);
  // the pixel point (0, 10) is the drawing point (100, -30)
  gruppe(3, "60", "-30", false, false);
  Bezugspunktx = 40;
  Bezugspunkty = -60;
  ok();
  EXPECT_NEAR(Punkt3x, 0, 1e-9);
  EXPECT_NEAR(Punkt3y, 10, 1e-9);
  EXPECT_NEAR(Kreismittex, 5, 1e-9);
  EXPECT_NEAR(Kreismittey, 5, 1e-9);
  const Aufruf& a = einziger();
  EXPECT_EQ(a.einheit, Werkzeugeinheit::zeichnen);
  EXPECT_EQ(a.stufe, 3);
  // a polyline's fourth point lands in Punkt4
  aufrufe.clear();
  werkzeug(10, 4);
  gruppe(3, "0", "0", false, false);
  ok();
  EXPECT_NEAR(Punkt4x, (40 - 100) / Z, 1e-9);
  EXPECT_NEAR(Punkt4y, (-60 + 50) / Z, 1e-9);
  EXPECT_EQ(einziger().stufe, 4);
}

// ---- typed input equals the equivalent click ---------------------------------

TEST_F(Eingabe, RelativUndPolarGebenDenPunktDesGleichwertigenKlicks) {
  // A line from a typed first point, in a turned system at 1:50 in cm; the
  // second point typed relative and polar must be the pixel point that a
  // click on the same drawing point leaves after snapping.
  Koordinatenwinkel = 30;
  Einheitenfaktor = 0.1;
  Planteilmassstab[1] = 50;
  werkzeug(1, 1);
  gruppe(1, "20", "10", false, false);
  weiter = [] { Klick1 = 0, Klick2 = 1; };
  ok();
  ASSERT_EQ(Klick2, 1);
  const double x1 = Punkt1x * Z + Bildursprungx, y1 = Punkt1y * Z + Bildursprungy;
  // 5 cm at 1:50 are 1 mm, 40 degrees from the screen's x axis counter-clockwise
  const double L = 5 / 0.1 / 50, w = (10 + 30) * M_PI / 180;
  const double klickx = (x1 + L * std::cos(w) - Bildursprungx) / Z;
  const double klicky = (y1 - L * std::sin(w) - Bildursprungy) / Z;

  const double dx = 5 * std::cos(10 * M_PI / 180), dy = 5 * std::sin(10 * M_PI / 180);
  struct {
    const char* name;
    std::string x, y;
    bool polar;
  } faelle[] = {{"relativ", std::to_string(dx), std::to_string(dy), false}, {"polar", "5", "10", true}};
  const double e1x = Eingabepunktx, e1y = Eingabepunkty;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Eingabepunktx = e1x;
    Eingabepunkty = e1y;
    werkzeug(1, 2);
    gruppe(2, f.x, f.y, true, f.polar);
    aufrufe.clear();
    ok();
    EXPECT_NEAR(Punkt2x, klickx, 1e-5);
    EXPECT_NEAR(Punkt2y, klicky, 1e-5);
    EXPECT_NEAR(Eingabepunktx - Bildursprungx / Z, klickx, 1e-5);
    EXPECT_EQ(einziger().stufe, 2);
  }
}

TEST_F(Eingabe, GedrehtesRechteckEndetAmGleichwertigenKlickpunkt) {
  // In a turned system a rectangle takes its sides separately: Deltax along
  // the turned x axis to Punkt3, Deltay along the turned y axis, which points
  // up the screen like every typed y. Its far corner is where a click on the
  // same relative input lands.
  Koordinatenwinkel = 30;
  Punkt1x = 100;
  Punkt1y = 100;
  Eingabepunktx = Bildursprungx / Z + Punkt1x;
  Eingabepunkty = Bildursprungy / Z + Punkt1y;
  werkzeug(3, 2);
  double klickx, klicky;
  snap::eingabepunktberechnen("40", "20", true, false, klickx, klicky);
  klickx = (klickx - Bildursprungx) / Z;
  klicky = (klicky - Bildursprungy) / Z;

  leinwand.setPenColor(platform::clWhite);
  gruppe(2, "40", "20", true, false);
  ok();
  EXPECT_NEAR(Deltax, 20, 1e-12);
  EXPECT_NEAR(Deltay, 10, 1e-12);
  EXPECT_NEAR(Punkt3x, 100 + 20 * std::cos(M_PI / 6), 1e-5);
  EXPECT_NEAR(Punkt3y, 100 - 20 * std::sin(M_PI / 6), 1e-5);
  EXPECT_NEAR(Punkt2x, klickx, 1e-5);
  EXPECT_NEAR(Punkt2y, klicky, 1e-5);
  EXPECT_LT(Punkt2y, Punkt3y);  // the second side runs upwards on the screen
  EXPECT_EQ(Ankerx, -1);
  // the two sides are drawn onto the drawing area
  EXPECT_NE(bild.pixel(int32_t(std::lround(Punkt3x)), int32_t(std::lround(Punkt3y))) & 0xFFFFFF, 0u);
  EXPECT_EQ(einziger().einheit, Werkzeugeinheit::zeichnen);

  // the preview reaches the same corner without drawing
  aufrufe.clear();
  werkzeug(3, 2);
  const int64_t vorher = gesetzt();
  app::koordinateneingabevorschau(el);
  const Aufruf& a = einziger();
  EXPECT_FALSE(a.klick);
  EXPECT_EQ(a.X, int32_t(std::lround(klickx)));
  EXPECT_EQ(a.Y, int32_t(std::lround(klicky)));
  EXPECT_EQ(gesetzt(), vorher);
}

TEST_F(Eingabe, LaengeEntlangEinerKonstruktion) {
  // A parallel at a typed distance from a horizontal line, in metres at 1:100:
  // the point lies on the perpendicular through the first point's foot, on
  // its side. Typing passes values of 0 ("0" on the way to "0.6") and a lone
  // minus; they must not lose the side, and OK lands where the preview showed.
  Einheitenfaktor = 0.001;
  Planteilmassstab[1] = 100;
  Bezugslinie = {0, 100, 1000, 100};
  struct {
    std::vector<std::string> tasten;
    double y;  // drawing y of the point
  } faelle[] = {{{"0", "0.", "0.6"}, 94}, {{"-", "-1"}, 110}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.tasten.back());
    Anfangspunktx = 300;
    Anfangspunkty = 60;
    werkzeug(200, 2);
    aufrufe.clear();
    for (const std::string& t : f.tasten) {
      el("x2eingabe").Text = t;
      app::koordinateneingabevorschau(el);
    }
    ASSERT_EQ(aufrufe.size(), f.tasten.size());
    const Aufruf vorschau = aufrufe.back();
    EXPECT_FALSE(vorschau.klick);
    EXPECT_EQ(vorschau.einheit, Werkzeugeinheit::konstruktion);
    EXPECT_EQ(vorschau.X, 100);
    EXPECT_EQ(vorschau.Y, int32_t(std::lround((f.y + 50) / Z)));
    EXPECT_NEAR(Fangpunktx, 300, 1e-9);
    EXPECT_NEAR(Fangpunkty, 100, 1e-9);
    ok();
    EXPECT_NEAR(Anfangspunktx, 300, 1e-9);
    EXPECT_NEAR(Anfangspunkty, f.y, 1e-9);
    EXPECT_NEAR(Punkt2y, (f.y + 50) / Z, 1e-9);
    EXPECT_TRUE(aufrufe.back().klick);
    EXPECT_EQ(aufrufe.back().stufe, 2);
  }
}

// ---- the live preview ----------------------------------------------------------

TEST_F(Eingabe, VorschauRuftNurBewegungseintraegeUndLaesstFelderStehen) {
  struct {
    uint16_t code;
    int stufe;
    std::string x, y;
    Werkzeugeinheit einheit;
    int32_t X, Y;
  } faelle[] = {
      {1, 1, "30", "10", Werkzeugeinheit::zeichnen, -15, 50},
      {135, 1, "30", "10", Werkzeugeinheit::zeichnen, -15, 50},  // moves only
      {301, 1, "-", "0", Werkzeugeinheit::messen, -30, 55},      // a lone minus counts as 0
      {2, 2, "10", "", Werkzeugeinheit::zeichnen, 15, 20},         // radius along the x axis only
      {5, 3, "-90", "", Werkzeugeinheit::zeichnen, 10, 30},        // start angle read in -360..360
      {400, 4, "30", "10", Werkzeugeinheit::verlauf, -15, 50},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    aufrufe.clear();
    Punkt1x = 10;
    Punkt1y = 20;
    Deltax = Deltay = 10;
    werkzeug(f.code, f.stufe);
    const int g = f.stufe < 3 ? f.stufe : 3;
    gruppe(g, f.x, f.y, false, false);
    app::koordinateneingabevorschau(el);
    const Aufruf& a = einziger();
    EXPECT_FALSE(a.klick);
    EXPECT_EQ(a.einheit, f.einheit);
    EXPECT_EQ(a.stufe, f.stufe);
    EXPECT_EQ(a.X, f.X);
    EXPECT_EQ(a.Y, f.Y);
    EXPECT_EQ(a.tastaturklick, 0);
    const snap::Punktgruppe& p = snap::Punktgruppen[size_t(g - 1)];
    EXPECT_EQ(el(p.xfeld).Text, f.x);
    EXPECT_EQ(el(p.yfeld).Text, f.y);
  }
  EXPECT_DOUBLE_EQ(Winkel1, -90);
  EXPECT_EQ(kreuze, 0);
  EXPECT_TRUE(clrtastatur.empty());
}

TEST_F(Eingabe, VorschauBeiLeeremFeldUndBereichsgrenzen) {
  // an empty field stops the preview
  gruppe(1, "", "10", false, false);
  app::koordinateneingabevorschau(el);
  EXPECT_TRUE(aufrufe.empty());
  // an arc's start angle needs no end angle; other codes need both fields
  werkzeug(15, 3);
  gruppe(3, "5", "", false, false);
  app::koordinateneingabevorschau(el);
  EXPECT_TRUE(aufrufe.empty());
  // a value beyond the bound is clamped but the field keeps the text
  Einheitenfaktor = 0.001;
  Planteilmassstab[1] = 100;
  werkzeug(1, 1);
  gruppe(1, "1500", "0", false, false);
  app::koordinateneingabevorschau(el);
  EXPECT_EQ(el("x1eingabe").Text, "1500");
  EXPECT_NEAR(Punkt1x, (40 + 10000 - 100) / Z, 1e-9);
}

// ---- nothing to apply ----------------------------------------------------------

TEST_F(Eingabe, OhneStufeGeschiehtNichts) {
  Klick1 = Klick2 = Klick3 = Klick4 = 0;
  gruppe(1, "abc", "5", false, false);
  ok();
  app::koordinateneingabevorschau(el);
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(el("x1eingabe").Text, "abc");
  EXPECT_EQ(Punkt1x, 0);
  EXPECT_EQ(kreuze, 0);
  EXPECT_EQ(Tastaturklick, 0);
}

TEST_F(Eingabe, CodeOhneEintragWirdGeprueftAberNichtWeitergegeben) {
  werkzeug(999, 1);
  gruppe(1, "20000", "0", false, false);
  ok();
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(el("x1eingabe").Text, "10000");
  EXPECT_NEAR(Punkt1x, (40 + 10000 - 100) / Z, 1e-9);
  EXPECT_EQ(kreuze, 2);
  EXPECT_EQ(Tastaturklick, 0);
  // the routing of typed input follows its own table, not the mouse's
  EXPECT_EQ(app::eingabeklickeinheit(4, 29), Werkzeugeinheit::zeichnen);
  EXPECT_EQ(app::eingabeklickeinheit(1, 134), Werkzeugeinheit::keine);
  EXPECT_EQ(app::eingabebewegungseinheit(1, 134), Werkzeugeinheit::pfeil);
  EXPECT_EQ(app::eingabeklickeinheit(2, 120), Werkzeugeinheit::keine);
}

// ---- the main window's handlers ------------------------------------------------

TEST_F(Eingabe, FokusNachOkUndHandlerDesFensters) {
  // After OK the x field of the new stage takes the focus; the arc's end
  // angle is y3; a hidden field takes none.
  werkzeug(1, 1);
  weiter = [] { Klick1 = 0, Klick2 = 1; };
  ok();
  EXPECT_EQ(app::eingabefeldnachok(el), "x2eingabe");
  weiter = nullptr;
  werkzeug(5, 4);
  EXPECT_EQ(app::eingabefeldnachok(el), "y3eingabe");
  werkzeug(10, 3);
  EXPECT_EQ(app::eingabefeldnachok(el), "");
  werkzeug(301, 3);  // a measuring tool shows only its first group
  EXPECT_EQ(app::eingabefeldnachok(el), "");

  app::TFenster f;
  snap::koordinateneingabeanlegen(f.el);
  app::Fenster = &f;
  std::vector<std::string> oks;
  core::fensterdienste().Button2Click = [&oks] { oks.push_back("OK"); };
  // a capital Q in x1eingabe confirms and does not reach the field
  f.Fokus = "x1eingabe";
  char32_t k = U'Q';
  f.FormKeyPress(k);
  EXPECT_EQ(k, 0u);
  k = U'q';
  f.FormKeyPress(k);
  EXPECT_EQ(k, U'q');
  f.Fokus = "y1eingabe";
  k = U'Q';
  f.FormKeyPress(k);
  EXPECT_EQ(oks.size(), 1u);
  // the change handler previews only for the field with the focus
  aufrufe.clear();
  werkzeug(1, 1);
  f.el("x1eingabe").Text = "30";
  f.el("y1eingabe").Text = "10";
  app::x1eingabeChange(f, "x1eingabe");
  EXPECT_TRUE(aufrufe.empty());
  f.Fokus = "x1eingabe";
  app::x1eingabeChange(f, "x1eingabe");
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_FALSE(aufrufe[0].klick);
  // OK through the window moves the focus on
  aufrufe.clear();
  weiter = [] { Klick1 = 0, Klick2 = 1; };
  snap::koordinateneingabeeinrichten(f.el);
  app::Button2Click(f);
  EXPECT_EQ(aufrufe.size(), 1u);
  EXPECT_EQ(f.Fokus, "x2eingabe");
  core::fensterdienste() = {};
  app::Fenster = nullptr;
}

TEST_F(Eingabe, TippenUndEnterImHauptfenster) {
  // The real panel: typing into the focused field previews, Enter applies
  // and moves the focus to the next stage's field.
  testhilfe::qtAnwendung();
  test::leerezeichnung();
  app::TFenster f;
  app::Fenster = &f;
  auto w = std::make_unique<app::Hauptfenster>(f);
  w->ziele.malen = [] {};
  w->ziele.anzeigen = [] {};
  w->resize(800, 600);
  w->show();
  QCoreApplication::processEvents();
  Zoomfaktor = Z;
  Funktionscode = 1;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = Klick5 = 0;
  w->befehlausfuehren("ToolButton83");  // "Numerische Eingabe "
  ASSERT_TRUE(f.el("Koordinateneingabe").Visible);
  weiter = [] { Klick1 = 0, Klick2 = 1; };

  auto* x1 = w->findChild<QLineEdit*>("x1eingabe");
  ASSERT_NE(x1, nullptr);
  f.fokussieren("x1eingabe");
  x1->selectAll();
  QKeyEvent drei(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
  QCoreApplication::sendEvent(x1, &drei);
  EXPECT_EQ(f.el("x1eingabe").Text, "3");
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_FALSE(aufrufe[0].klick);

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(x1, &enter);
  ASSERT_EQ(aufrufe.size(), 2u);
  EXPECT_TRUE(aufrufe[1].klick);
  EXPECT_EQ(aufrufe[1].stufe, 1);
  EXPECT_EQ(aufrufe[1].tastaturklick, 1);
  EXPECT_EQ(f.fokusname(), "x2eingabe");
  EXPECT_TRUE(w->findChild<QLineEdit*>("x2eingabe")->isEnabled());

  w.reset();
  core::fensterdienste() = {};
  app::Fenster = nullptr;
  test::leerezeichnung();
}

}  // namespace
