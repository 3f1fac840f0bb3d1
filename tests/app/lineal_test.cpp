// Rulers, grid and the grid dialog, drawn onto small raster canvases.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/lineal.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/freetypefonts.h"
#include "platform/rastercanvas.h"
#include "testfarben.h"

using namespace kv;
using namespace kv::global;
using platform::Image;
using platform::RasterCanvas;

namespace {

using kv::test::Weiss;
using kv::test::Schwarz;
const platform::Color Linealgrund = platform::rgb(238, 255, 255);

Image weissesbild(int w, int h) {
  Image b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.setPixel(x, y, Weiss);
  return b;
}

// A white picture of w × h pixels set up as the top (oben) or the left ruler.
struct Linealbild {
  Image bild;
  RasterCanvas leinwand;
  app::Lineale l;
  Linealbild(int w, int h, bool oben) : bild(weissesbild(w, h)), leinwand(bild) {
    if (oben) {
      l.oben = &leinwand;
      l.obenbreite = w;
      l.obenhoehe = h;
    } else {
      l.links = &leinwand;
      l.linksbreite = w;
      l.linkshoehe = h;
    }
  }
};

int schwarzepunkte(const Image& b) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == Schwarz;
  return n;
}

class Lineal : public ::testing::Test {
 protected:
  char trenner = '.';
  void SetUp() override {
    trenner = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Bezugspunktx = Bezugspunkty = 0;
    Bezugspunktvorgabex = Bezugspunktvorgabey = 0;
    Massstab = 100;
    Linealmassstab = 0;
    Masseinheit = 3;  // m
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
    Dezimalanzeige = 0;
    Masszahlformat = 1;
    Beschaeftigt = 0;
    Rasterabstandx = Rasterabstandy = 10;
    Rasterwinkel = 0;
  }
  void TearDown() override { core::setzedezimaltrennzeichen(trenner); }
};

TEST_F(Lineal, ScaleByUnitZoomAndDrawingScale) {
  struct Fall {
    const char* name;
    uint8_t einheit;
    double faktor;
    uint8_t dezimal;
    uint8_t linealmassstab;
    double zoom;
    double fein, mittel, haupt, schritt;
  } faelle[] = {
      // one millimetre per pixel, metres on paper: ticks 10 px apart, 0.1 m per label
      {"m", 3, 0.001, 0, 0, 1, 10, 50, 100, 0.1},
      {"mm", 1, 1, 0, 0, 1, 10, 50, 100, 100},
      // at 1:100 the ruler counts real-world metres
      {"m 1:100", 3, 0.001, 0, 1, 1, 10, 50, 100, 10},
      {"cm zoomed in", 2, 0.1, 0, 0, 0.02, 5, 25, 50, 0.1},
      {"inch decimal", 5, 0.03937, 1, 0, 1, 2.54, 12.7, 25.4, 1},
      {"inch fractional", 5, 0.03937, 0, 0, 1, 50.8 / 16, 25.4, 50.8, 2},
      // miles go on by 10 once a label step has reached one mile
      {"miles fractional", 8, 0, 0, 0, 100000, 160.9 / 16, 80.45, 160.9, 10},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Masseinheit = f.einheit;
    Einheitenfaktor = f.faktor;
    Dezimalanzeige = f.dezimal;
    Linealmassstab = f.linealmassstab;
    Zoomfaktor = f.zoom;
    const app::Linealskala s = app::linealskalaberechnen();
    ASSERT_TRUE(s.gueltig);
    EXPECT_NEAR(s.fein, f.fein, 1e-9 * f.haupt);
    EXPECT_NEAR(s.mittel, f.mittel, 1e-9 * f.haupt);
    EXPECT_NEAR(s.haupt, f.haupt, 1e-9 * f.haupt);
    EXPECT_NEAR(s.schritt, f.schritt, 1e-9 * f.schritt);
  }
  // a view without a usable scale draws no ruler (and never loops)
  for (double zoom : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
    Masseinheit = 3;
    Zoomfaktor = zoom;
    EXPECT_FALSE(app::linealskalaberechnen().gueltig);
  }
}

TEST_F(Lineal, Labels) {
  struct Fall {
    uint8_t einheit;
    uint8_t dezimal;
    double wert, schritt;
    bool senkrecht;
    std::string text;
  } faelle[] = {
      {3, 0, 0.1, 0.1, false, "0,1"},      // 2 decimals
      {3, 0, 0.3, 0.1, false, "0,3"},      // 0.30000000000000004
      {3, 0, -0.1, 0.1, true, "-0,1"},     // the vertical ruler: 3 decimals
      {3, 0, 1e-8, 0.1, false, "0"},       // close to 0
      {1, 0, 1500, 100, false, "1500"},    // shortest general format
      {4, 0, 0.003, 0.001, false, "0,003"},  // a finer step keeps its decimals
      {5, 1, 2.00049, 1, false, "2"},      // decimal inch: 3 decimals
      {5, 0, 1.5, 0.5, false, "1 1/2"},    // fractional: the length formatter
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    Masseinheit = f.einheit;
    Dezimalanzeige = f.dezimal;
    std::string erwartet = f.text;
    if (f.einheit == 5 && f.dezimal == 0) core::laengebruchtext(erwartet, 15000);
    EXPECT_EQ(app::linealbeschriftung(f.wert, f.schritt, f.senkrecht), erwartet);
  }
}

// The length of the black run upwards from the bottom row in column x.
int strichlaenge(const Image& b, int x) {
  int n = 0;
  while (n < b.height() && b.pixel(x, b.height() - 1 - n) == Schwarz) ++n;
  return n;
}
// The length of the black run leftwards from the right column in row y.
int strichlaengelinks(const Image& b, int y) {
  int n = 0;
  while (n < b.width() && b.pixel(b.width() - 1 - n, y) == Schwarz) ++n;
  return n;
}

TEST_F(Lineal, HorizontalRulerTicks) {
  Linealbild lineal(320, 40, true);
  Image& bild = lineal.bild;
  app::Lineale& l = lineal.l;
  app::linealausgabe(l);
  EXPECT_DOUBLE_EQ(Linealfeinteilung, 10);
  EXPECT_DOUBLE_EQ(Linealmittelteilung, 50);
  EXPECT_DOUBLE_EQ(Linealhauptteilung, 100);
  EXPECT_EQ(bild.pixel(5, 5), Linealgrund);
  // small ticks 4 px, middle ticks 8 px, labelled ticks 12 px (the top of which the
  // label's cell, written afterwards, may cover)
  for (int x : {10, 20, 90, 110, 310}) EXPECT_EQ(strichlaenge(bild, x), 4) << x;
  for (int x : {50, 150, 250}) EXPECT_EQ(strichlaenge(bild, x), 8) << x;
  for (int x : {0, 100, 200, 300}) EXPECT_GE(strichlaenge(bild, x), 9) << x;
  for (int x : {5, 15, 99, 101}) EXPECT_EQ(strichlaenge(bild, x), 0) << x;
  // the label "0,1" is written right of its tick, 23 pixels above the lower edge
  int beschriftung = 0;
  for (int y = 17; y < 31; ++y)
    for (int x = 102; x < 125; ++x) beschriftung += bild.pixel(x, y) != Linealgrund;
  EXPECT_GT(beschriftung, 0);
}

TEST_F(Lineal, RulersCountFromTheReferencePointAndFollowTheOrigin) {
  Linealbild lineal(320, 40, true);
  Image& bild = lineal.bild;
  app::Lineale& l = lineal.l;
  l.obenversatz = 20;  // the drawing area starts 20 px into the ruler
  Bildursprungx = 100;
  Bezugspunktx = 135;  // the zero at 20 - 100 + 135 = 55
  app::linealausgabe(l);
  for (int x : {55, 155, 255}) EXPECT_GE(strichlaenge(bild, x), 9) << x;
  EXPECT_EQ(strichlaenge(bild, 5), 8);   // 55 - 50: left of the zero as well
  EXPECT_EQ(strichlaenge(bild, 15), 4);
  EXPECT_EQ(strichlaenge(bild, 10), 0);
}

TEST_F(Lineal, VerticalRulerTicksFromTheRightEdge) {
  Linealbild lineal(40, 300, false);
  Image& bild = lineal.bild;
  app::Lineale& l = lineal.l;
  app::linealausgabe(l);
  for (int y : {10, 20, 90, 160, 290}) EXPECT_EQ(strichlaengelinks(bild, y), 4) << y;
  for (int y : {50, 250}) EXPECT_EQ(strichlaengelinks(bild, y), 8) << y;
  for (int y : {100, 200}) EXPECT_GE(strichlaengelinks(bild, y), 9) << y;
  EXPECT_EQ(strichlaengelinks(bild, 55), 0);
  // the rotated label of the tick at 100 lies above it, left of the ticks
  int beschriftung = 0;
  for (int y = 70; y < 100; ++y)
    for (int x = 14; x < 30; ++x) beschriftung += bild.pixel(x, y) != Linealgrund;
  EXPECT_GT(beschriftung, 0);
}

// The left ruler is as wide as in the window (26 pixels); its labels stay
// inside it and come out whole: the "2" of "20" keeps the bar at its foot
// (without it the label reads "?0"), the "0" stays a closed ring.
TEST_F(Lineal, VerticalLabelsWholeInsideTheRuler) {
  platform::installFreeTypeFonts();
  Masseinheit = 1;
  Einheitenfaktor = 0.2;  // labels 20 apart, every 100 pixels
  Bezugspunkty = 290;     // "0" at y 290, "20" at 190, "40" at 90
  const int breite = 26;
  Linealbild lineal(60, 300, false);  // wider than the ruler, to see what leaves it
  lineal.l.linksbreite = breite;
  app::linealausgabe(lineal.l);
  const Image& b = lineal.bild;
  auto tinte = [&](int x, int y) { return b.pixel(x, y) == Schwarz; };
  for (int y = 0; y < 300; ++y)
    for (int x = breite; x < 60; ++x) ASSERT_FALSE(tinte(x, y)) << x << "," << y;

  for (int strich : {190, 90}) {
    SCOPED_TRACE(strich);
    // The label's ink: left of the tick column, above the labelled tick.
    int oben = strich, links = breite, rechts = -1;
    for (int y = strich - 40; y < strich; ++y)
      for (int x = 0; x < breite - 13; ++x)
        if (tinte(x, y)) oben = std::min(oben, y), links = std::min(links, x), rechts = std::max(rechts, x);
    ASSERT_LT(oben, strich);
    // Two digits of a 12-pixel Arial: about 13 pixels along the text, 7 across.
    EXPECT_GE(strich - oben, 11);
    EXPECT_LE(strich - oben, 16);
    EXPECT_GE(rechts - links, 5);
    // The first digit takes the rows next to the tick; the foot of the "2"
    // faces right, a straight run along the text.
    const int fuss = [&] {
      int laengste = 0;
      for (int x = links; x <= rechts; ++x) {
        int lauf = 0;
        for (int y = strich - 7; y < strich; ++y) {
          lauf = tinte(x, y) ? lauf + 1 : 0;
          laengste = std::max(laengste, lauf);
        }
      }
      return laengste;
    }();
    if (strich == 190) EXPECT_GE(fuss, 5);
    // The "0" beyond it: a ring, its middle row inked on both sides with a gap between.
    const int zeile = oben + 2;
    int erstes = breite, letztes = -1, luecke = 0;
    for (int x = 0; x < breite - 13; ++x)
      if (tinte(x, zeile)) erstes = std::min(erstes, x), letztes = std::max(letztes, x);
    for (int x = erstes + 1; x < letztes; ++x) luecke += !tinte(x, zeile);
    EXPECT_GE(letztes - erstes, 5);
    EXPECT_GE(luecke, 3);
  }
}

TEST_F(Lineal, NothingWhileBusy) {
  const Image vorher = weissesbild(100, 30);
  Linealbild lineal(100, 30, true);
  Image& bild = lineal.bild;
  app::Lineale& l = lineal.l;
  Beschaeftigt = 1;
  app::linealausgabe(l);
  Beschaeftigt = 0;
  EXPECT_TRUE(bild == vorher);
}

// ---------------------------------------------------------------------------
// Grid

TEST_F(Lineal, GridDotsStrictlyInsideTheArea) {
  struct Fall {
    const char* name;
    double zoom, ax, ay, vorgabex, vorgabey;
    int32_t ursprungx;
    int punkte;
  } faelle[] = {
      {"10 x 10", 1, 10, 10, 0, 0, 0, 9 * 7},         // x 10..90, y 10..70
      {"10 x 20", 1, 10, 20, 0, 0, 0, 9 * 3},         // y 20, 40, 60
      {"through the reference point", 1, 10, 10, 3, 4, 0, 10 * 8},
      {"origin moved", 1, 10, 10, 0, 0, 5, 10 * 7},   // x 5..95
      {"zoomed: 6 px", 2, 12, 12, 0, 0, 0, 16 * 13},  // x 6..96, y 6..78
      {"5 px: no grid", 2, 10, 12, 0, 0, 0, 0},
      {"y 5 px: no grid", 1, 10, 5, 0, 0, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Zoomfaktor = f.zoom;
    Rasterabstandx = f.ax;
    Rasterabstandy = f.ay;
    Bezugspunktvorgabex = f.vorgabex;
    Bezugspunktvorgabey = f.vorgabey;
    Bildursprungx = f.ursprungx;
    Image bild = weissesbild(120, 100);
    RasterCanvas leinwand(bild);
    app::rasterausgabe(leinwand, 100, 80);  // the area is smaller than the buffer
    EXPECT_EQ(schwarzepunkte(bild), f.punkte);
    if (f.punkte > 0) {
      EXPECT_EQ(bild.pixel(int(f.vorgabex + 10 - f.ursprungx), int(f.vorgabey + (f.ay == 20 ? 20 : 10))),
                f.zoom == 1 ? Schwarz : Weiss);
    }
  }
}

TEST_F(Lineal, TurnedGrid) {
  Bezugspunktvorgabex = 50;
  Bezugspunktvorgabey = 40;
  Rasterwinkel = 45;
  Image a = weissesbild(100, 80);
  {
    RasterCanvas leinwand(a);
    app::rasterausgabe(leinwand, 100, 80);
  }
  EXPECT_EQ(a.pixel(50, 40), Schwarz);
  EXPECT_EQ(a.pixel(57, 33), Schwarz);  // (50 + 10 cos 45, 40 - 10 sin 45)
  EXPECT_EQ(a.pixel(43, 33), Schwarz);  // the row above: (50 - 10 sin 45, 40 - 10 cos 45)
  EXPECT_EQ(a.pixel(55, 40), Weiss);
  EXPECT_GT(schwarzepunkte(a), 40);
  // 135 degrees is drawn like 45; the stored angle stays
  Rasterwinkel = 135;
  Image b = weissesbild(100, 80);
  {
    RasterCanvas leinwand(b);
    app::rasterausgabe(leinwand, 100, 80);
  }
  EXPECT_TRUE(a == b);
  EXPECT_EQ(Rasterwinkel, 135.0f);
  // a reference point far off the plane draws nothing and does not hang
  Bezugspunktvorgabex = 1e300;
  Image c = weissesbild(100, 80);
  RasterCanvas leinwand(c);
  app::rasterausgabe(leinwand, 100, 80);
  EXPECT_EQ(schwarzepunkte(c), 0);
}

// ---------------------------------------------------------------------------
// Grid dialog

class Rasterdialog : public Lineal {
 protected:
  app::TRasterdialog d;
  int neuzeichnen = 0;
  std::vector<bool> knopf;
  void SetUp() override {
    Lineal::SetUp();
    Rasterfest = 1;
    Rasterabstandx = Rasterabstandy = 2.5;
    Rasteranzeige = 1;
    Winkelrasteraktiv = 1;
    Winkelrasterschritt = 15;
    Winkelrasterimmer = 0;
    Laengenraster = 1;
    Winkelrasterorthogonal = 1;
    Bewegungssperre = 0;
    d.Figurzeichnen = [this] { ++neuzeichnen; };
    d.winkelrasterknopf = [this](bool unten) { knopf.push_back(unten); };
  }
};

TEST_F(Rasterdialog, ShowsTheGridInMillimetresOrRealWorldUnits) {
  d.FormShow();
  EXPECT_FALSE(d.Massstababhaengig);
  EXPECT_EQ(d.Einheitx, "mm");
  EXPECT_FLOAT_EQ(d.Abstandx.Value(), 2.5f);
  EXPECT_TRUE(d.Quadratisch);
  EXPECT_FALSE(d.Abstandy.Enabled);
  EXPECT_FALSE(d.Drehen);
  EXPECT_FALSE(d.Winkel.Enabled);
  EXPECT_EQ(d.Winkel.Color, platform::clBtnFace);
  EXPECT_TRUE(d.Winkelraster);
  EXPECT_FLOAT_EQ(d.Winkelschritt.Value(), 15);
  EXPECT_TRUE(d.Laengenraster);
  EXPECT_TRUE(d.OKfokus);

  Rasterfest = 0;
  Rasterabstandy = 5;
  Rasterwinkel = 30;
  d.FormShow();
  EXPECT_TRUE(d.Massstababhaengig);
  EXPECT_EQ(d.Einheitx, "m");
  EXPECT_FLOAT_EQ(d.Abstandx.Value(), 0.25f);  // 2.5 * 0.001 * 100
  EXPECT_FLOAT_EQ(d.Abstandy.Value(), 0.5f);
  EXPECT_FALSE(d.Quadratisch);
  EXPECT_TRUE(d.Abstandy.Enabled);
  EXPECT_TRUE(d.Drehen);
  EXPECT_TRUE(d.Winkel.Enabled);
  EXPECT_FLOAT_EQ(d.Winkel.Value(), 30);
}

TEST_F(Rasterdialog, ScaleSwitchConvertsTheFieldsBothWays) {
  Rasterabstandy = 7.123456;
  d.FormShow();
  d.Massstababhaengig = true;
  d.MassstababhaengigClick();
  EXPECT_FLOAT_EQ(d.Abstandx.Value(), 0.25f);
  EXPECT_FLOAT_EQ(d.Abstandy.Value(), 0.7123f);  // rounded to 4 decimals
  EXPECT_EQ(d.Einheity, "m");
  d.Massstababhaengig = false;
  d.MassstababhaengigClick();
  EXPECT_FLOAT_EQ(d.Abstandx.Value(), 2.5f);
  EXPECT_FLOAT_EQ(d.Abstandy.Value(), 7.123f);
  EXPECT_EQ(d.Einheity, "mm");

  // a square grid: Y is off and follows X
  d.Quadratisch = true;
  d.QuadratischClick();
  EXPECT_FALSE(d.Abstandy.Enabled);
  EXPECT_EQ(d.Abstandy.Text, d.Abstandx.Text);
  d.Abstandx.Text = "4";
  d.AbstandxChange();
  EXPECT_EQ(d.Abstandy.Text, "4");
  d.Massstababhaengig = true;
  d.MassstababhaengigClick();
  EXPECT_FLOAT_EQ(d.Abstandy.Value(), 0.4f);
}

TEST_F(Rasterdialog, FieldsAreCheckedOnLeaving) {
  d.FormShow();
  struct Fall {
    app::Rasterfeld* feld;
    void (app::TRasterdialog::*verlassen)();
    const char* text;
    float wert;
  } faelle[] = {
      {&d.Winkel, &app::TRasterdialog::WinkelExit, "200", 180},
      {&d.Winkel, &app::TRasterdialog::WinkelExit, "-500", -180},
      {&d.Winkel, &app::TRasterdialog::WinkelExit, "45+2,5", 47.5f},
      {&d.Abstandx, &app::TRasterdialog::AbstandxExit, "0", 0.0001f},  // the field's own minimum
      {&d.Abstandy, &app::TRasterdialog::AbstandyExit, "0", 0.01f},
      {&d.Abstandx, &app::TRasterdialog::AbstandxExit, "1.5*2", 3},
      {&d.Abstandy, &app::TRasterdialog::AbstandyExit, "2000000*1000", 1000000},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    f.feld->Text = f.text;
    (d.*f.verlassen)();
    EXPECT_FLOAT_EQ(f.feld->Value(), f.wert);
  }
  // "Drehen" off: the angle becomes 0 and the field is disabled
  d.Drehen = false;
  d.DrehenClick();
  EXPECT_EQ(d.Winkel.Text, "0");
  EXPECT_FALSE(d.Winkel.Enabled);
  // "benutzen" switches the angle-grid fields
  d.Winkelraster = false;
  d.WinkelrasterClick();
  EXPECT_FALSE(d.Winkelschritt.Enabled);
  EXPECT_FALSE(d.WinkelrasterimmerEnabled);
  EXPECT_FALSE(d.LaengenrasterEnabled);
}

TEST_F(Rasterdialog, OkStoresTheGrid) {
  struct Fall {
    bool massstab, quadratisch;
    const char *x, *y;
    double ax, ay;
    uint8_t fest;
  } faelle[] = {
      {false, false, "3", "4", 3, 4, 1},
      {true, false, "0,5", "0,25", 5, 2.5, 0},  // real-world metres at 1:100
      {true, true, "0,5", "9", 5, 5, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.x);
    d.FormShow();
    d.Massstababhaengig = f.massstab;
    d.Quadratisch = f.quadratisch;
    d.Abstandx.Text = f.x;
    d.Abstandy.Text = f.y;
    d.Drehen = true;
    d.Winkel.Text = "-30";
    d.Winkelraster = false;
    d.Winkelschritt.Text = "22,5";
    d.Winkelrasterimmer = true;
    d.Laengenraster = false;
    neuzeichnen = 0;
    knopf.clear();
    Bewegungssperre = 0;
    d.Button1Click();
    EXPECT_NEAR(Rasterabstandx, f.ax, 1e-6);
    EXPECT_NEAR(Rasterabstandy, f.ay, 1e-6);
    EXPECT_EQ(Rasterfest, f.fest);
    EXPECT_EQ(Rasterwinkel, -30.0f);
    EXPECT_EQ(neuzeichnen, 1);
    EXPECT_TRUE(d.Geschlossen);
    EXPECT_EQ(Bewegungssperre, 1);
    EXPECT_EQ(Winkelrasteraktiv, 0);
    EXPECT_EQ(Winkelrasterschritt, 22.5f);
    EXPECT_EQ(Winkelrasterimmer, 1);
    EXPECT_EQ(Laengenraster, 0);
    EXPECT_EQ(Winkelrasterorthogonal, 0);
    EXPECT_EQ(knopf, std::vector<bool>{false});
  }
  // cancelling stores nothing but still blocks the next mouse move
  Rasterabstandx = 1;
  d.FormShow();
  d.Abstandx.Text = "8";
  Bewegungssperre = 0;
  d.FormClose();
  EXPECT_EQ(Rasterabstandx, 1);
  EXPECT_EQ(Bewegungssperre, 1);
}

}  // namespace
