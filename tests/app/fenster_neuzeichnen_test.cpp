#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_zustand.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "render/renderer_dienste.h"
#include "testzeichnung.h"
#include "testfarben.h"
#include "tests/app/apptesthilfen.h"

using namespace kv::app;
using namespace kv::core;
using namespace kv::global;
using kv::platform::Image;

namespace {

using kv::test::Schwarz;
using kv::test::Weiss;
using kv::test::Rot;
using kv::test::Blau;
constexpr uint32_t Fenstergrau = 0xE8E8E8;  // 232, 232, 232

using kv::test::fuellen;

// A window of 120 x 90 pixels with its back buffer, an empty drawing at zoom 1,
// one A4 landscape sheet, every overlay off.
class Neuzeichnen : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  static constexpr int32_t B = 120, H = 90;
  TFenster f;

  void SetUp() override {
    kv::test::leerezeichnung();
    // The pictures below are compared pixel by pixel in a view at zoom 1,
    // origin 0, where a pixel is a world unit.
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Undoschritt = 5;  // entries of step 1 are live
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    Anzeigemodus = Allesichtbarmodus = 0;
    Linienanzeige = Flaechenanzeige = 1;
    Stiftanzeige = 1;  // entries in their own colours
    Stiftbreite.fill(0.25);
    Massstab = 1;
    Markierfarbmodus = 3;
    HLSystemaktiv = DSSystemaktiv = AKSystemaktiv = DQSystemaktiv = SWSystemaktiv = FKSystemaktiv = 0;
    BQSystemaktiv = LESystemaktiv = 0;
    Layoutansicht = Blattrandanzeige = Heftrandlinks = Rasteranzeige = Linealanzeige = Nullpunktanzeige = 0;
    Klickpunktanzeige = Bildaufbauzeitanzeige = Optimierterbildaufbau = Rahmensichtbar = Zeichnensperre = 0;
    Malereignis = Markierungaktiv = Einzelobjektaktiv = Punktmarkensichtbar = Makrozeichenblock = 0;
    Funktionscode = 0;
    Bewegungssperre = Blinkphase = Uebersichtoffen = Gummibandaktiv = 0;
    Fadenkreuzan = Fadenkreuzfarbmodus = 0;
    Koordinatenwinkel = 0;
    Druckrandoben = Druckrandunten = Druckrandlinks = Druckrandrechts = 0;
    Druckrandaktiv = 0;
    Blattanzahl = aktuellesBlatt = 1;
    Blattname[1] = "Blatt 1";
    Blattx = Blatty = 0;
    Blattbreite = 297;
    Blatthoehe = 210;
    Ankerx = Ankery = -1;
    Punktanzahl = 0;
    fensterdienste() = core::Fensterdienste{};
    kv::render::fortschrittgeaendert = nullptr;
    kv::render::statusanzeige.clear();
    f.zeichenflaechengroesse(B, H);
    f.Zeichenpufferbild.resize(B + 40, H + 40);
    f.bereich.schnellerrefresh = 1;
    fuellen(bildschirm(), Rot);
  }
  void TearDown() override {
    fensterdienste() = core::Fensterdienste{};
    kv::render::fortschrittgeaendert = nullptr;
    kv::test::leerezeichnung();
  }

  Image& bildschirm() { return *f.zeichenflaeche().image(); }
  uint32_t px(int32_t x, int32_t y) { return bildschirm().pixel(x, y); }

  int32_t linie(double x1, double y1, double x2, double y2, int32_t farbe) {
    auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.linienart = 1;
    s.stift = 1;
    s.farbe = farbe;
    return Objektanzahl;
  }
};

TEST_F(Neuzeichnen, EmptyDrawingShowsWhiteAreaWithOutlineAndLeavesTheStateClean) {
  Bewegungssperre = 1;
  Rahmensichtbar = 1;  // without the optimised repaint the whole area is drawn
  Auswahlrahmen = {10, 10, 20, 20};
  Ankerx = Ankery = 30;
  f.Timer1.setEnabled(false);
  Bildaufbauzeitanzeige = 1;
  f.Figurzeichnen();

  for (auto [x, y] : {std::pair{0, 0}, {B - 1, H - 1}, {B - 1, 40}, {60, 0}, {0, 40}}) EXPECT_EQ(px(x, y), Schwarz);
  int32_t weiss = 0;
  for (int32_t y = 1; y < H - 1; ++y)
    for (int32_t x = 1; x < B - 1; ++x) weiss += px(x, y) == Weiss;
  EXPECT_EQ(weiss, (B - 2) * (H - 2));

  EXPECT_EQ(f.el("Panel24").Caption, "Blatt 1  297*210 mm");
  EXPECT_EQ(f.Pufferbildbreite, B);
  EXPECT_EQ(f.Pufferbildhoehe, H);
  EXPECT_EQ(Zeichenflaechenbreite, B);
  EXPECT_EQ(Zeichenflaechenhoehe, H);
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_TRUE(f.Timer2.Enabled());
  EXPECT_EQ(Neuzeichnenaktiv, 0);
  EXPECT_EQ(Bewegungssperre, 0);
  EXPECT_EQ(Rahmensichtbar, 0);
  EXPECT_EQ(Linienanzeige, 1);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  ASSERT_GE(kv::render::statusanzeige.size(), 2u);
  EXPECT_EQ(kv::render::statusanzeige.substr(kv::render::statusanzeige.size() - 2), " s");
}

TEST_F(Neuzeichnen, LayoutViewPaintsPaperSheetShadowAndUnprintableBands) {
  Layoutansicht = 1;
  Bildursprungx = Bildursprungy = -10;
  Blattbreite = 60;
  Blatthoehe = 40;  // sheet at pixels 10..70 x 10..50
  f.Figurzeichnen();
  EXPECT_EQ(Druckrandaktiv, 1);  // no unprintable margins
  struct Fall {
    int32_t x, y;
    uint32_t farbe;
  };
  for (const Fall& c : std::vector<Fall>{{5, 5, Fenstergrau},
                                          {40, 30, Weiss},
                                          {10, 30, Schwarz},  // sheet outline left
                                          {69, 30, Schwarz},  // and right
                                          {70, 30, Schwarz},  // shadow right
                                          {40, 50, Schwarz},  // shadow below
                                          {71, 30, Fenstergrau},
                                          {40, 51, Fenstergrau},
                                          {100, 80, Fenstergrau},
                                          {0, 0, Schwarz},  // outline of the area
                                          {B - 1, H - 1, Schwarz}})
    EXPECT_EQ(px(c.x, c.y), c.farbe) << c.x << "," << c.y;

  // unprintable bands inside the sheet
  Druckrandoben = 3;
  Druckrandlinks = 2;
  Druckrandunten = 4;
  Druckrandrechts = 5;
  Druckrandaktiv = 0;
  f.Figurzeichnen();
  EXPECT_EQ(Druckrandaktiv, 0);
  for (const Fall& c : std::vector<Fall>{{40, 11, Fenstergrau},
                                          {40, 12, Fenstergrau},
                                          {40, 13, Weiss},
                                          {11, 30, Fenstergrau},
                                          {12, 30, Weiss},
                                          {40, 46, Fenstergrau},
                                          {40, 48, Fenstergrau},
                                          {40, 45, Weiss},
                                          {65, 30, Fenstergrau},
                                          {68, 30, Fenstergrau},
                                          {64, 30, Weiss},
                                          {10, 30, Schwarz}})
    EXPECT_EQ(px(c.x, c.y), c.farbe) << c.x << "," << c.y;
}

TEST_F(Neuzeichnen, LayoutViewSheetCoveringOrMissingTheArea) {
  Layoutansicht = 1;
  Bildursprungx = Bildursprungy = 10;  // the A4 sheet covers the whole area
  f.Figurzeichnen();
  EXPECT_EQ(px(5, 5), Weiss);
  EXPECT_EQ(px(B - 5, H - 5), Weiss);
  EXPECT_EQ(px(0, 5), Schwarz);

  Bildursprungx = 1000;  // the sheet lies left of the area
  f.Figurzeichnen();
  EXPECT_EQ(px(5, 5), Fenstergrau);
  EXPECT_EQ(px(B / 2, H / 2), Fenstergrau);
  EXPECT_EQ(px(B - 1, H / 2), Schwarz);
}

// Positions of the sheet frame and the fold marks (world mm, sheet at 0, 0).
TEST(Blattrahmen, BindingMarginAndFoldMarksBySheetSize) {
  struct Fall {
    double b, h;
    bool heftrand;
    bool links;                     // binding margin at the left
    std::multiset<double> oben;     // marks at the top edge (x from the left edge)
    std::multiset<double> seiten;   // marks at the left edge (y from the top edge)
    std::multiset<double> quer;     // cross folds from the left edge (y)
    std::multiset<double> querx;    // cross folds from the top edge (x)
  };
  const std::vector<Fall> faelle = {
      {420, 297, false, true, {125, 230}, {}, {}, {}},
      {297, 210, false, false, {}, {}, {}, {}},
      {841, 594, false, true, {210, 400, 651, 525.5}, {}, {297}, {}},
      {1189, 841, false, true, {210, 400, 590, 780, 999, 889.5}, {}, {544, 247}, {}},
      {210, 297, false, true, {}, {}, {}, {}},  // A4 portrait: binding margin left
      {297, 420, false, false, {}, {125, 230}, {}, {}},
      {420, 594, false, false, {}, {210, 402}, {}, {297}},
      {297, 210, true, true, {}, {}, {}, {}},
      {594, 841, true, true, {210, 402}, {}, {544, 247}, {}},
      {430, 300, false, true, {}, {}, {}, {}},  // between the width ranges
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(std::to_string(c.b) + " x " + std::to_string(c.h));
    const kv::app::Blattrahmen r = blattrahmenberechnen(0, 0, c.b, c.h, c.heftrand);
    EXPECT_EQ(r.heftrandlinks, c.links);
    EXPECT_EQ(r.links, c.links ? 20 : 5);
    EXPECT_EQ(r.oben, c.links ? 5 : 20);
    EXPECT_EQ(r.rechts, c.b - 5);
    EXPECT_EQ(r.unten, c.h - 5);
    std::multiset<double> oben, unten, seiten, rechts, quer, querx, querunten;
    for (const Blattlinie& m : r.faltmarken) {
      if (m.x1 == m.x2 && m.y1 == 0) {
        (m.y2 == 5 ? oben : querx).insert(m.x1);
        EXPECT_TRUE(m.y2 == 5 || m.y2 == 20);
      } else if (m.x1 == m.x2 && m.y1 == c.h) {
        EXPECT_EQ(m.y2, c.h - 5);
        (c.querx.count(m.x1) ? querunten : unten).insert(m.x1);
      } else if (m.y1 == m.y2 && m.x1 == 0) {
        (m.x2 == 5 ? seiten : quer).insert(m.y1);
        EXPECT_TRUE(m.x2 == 5 || m.x2 == 20);
      } else if (m.y1 == m.y2 && m.x1 == c.b) {
        EXPECT_EQ(m.x2, c.b - 5);
        rechts.insert(m.y1);
      } else {
        ADD_FAILURE() << "unexpected mark " << m.x1 << "," << m.y1 << " " << m.x2 << "," << m.y2;
      }
    }
    EXPECT_EQ(oben, c.oben);
    EXPECT_EQ(unten, c.oben);
    EXPECT_EQ(seiten, c.seiten);
    EXPECT_EQ(quer, c.quer);
    EXPECT_EQ(querx, c.querx);
    EXPECT_EQ(querunten, c.querx);
    std::multiset<double> rechtserwartet = c.seiten;
    rechtserwartet.insert(c.quer.begin(), c.quer.end());
    EXPECT_EQ(rechts, rechtserwartet);
  }
}

TEST_F(Neuzeichnen, SheetFrameIsDrawnInTheLayoutView) {
  Layoutansicht = Blattrandanzeige = 1;
  Zoomfaktor = 2;
  Bildursprungx = -11;
  Bildursprungy = -12;
  f.zeichenflaechengroesse(230, 170);
  f.Zeichenpufferbild.resize(240, 180);
  struct Fall {
    int32_t b, h;
    std::vector<std::pair<int32_t, int32_t>> schwarz, weiss;
  };
  const std::vector<Fall> faelle = {
      // 420 x 297: frame 20 mm from the left (pixel 16), fold mark at 125 mm (pixel 68) from the top edge (6) down to 8
      {420, 297, {{16, 50}, {68, 6}, {68, 7}, {68, 8}, {6, 50}}, {{8, 50}, {67, 7}, {68, 9}, {69, 7}}},
      // 297 x 210: binding margin at the top (row 16), frame left at 5 mm (pixel 8), no fold marks
      {297, 210, {{100, 16}, {8, 50}}, {{16, 50}, {68, 7}, {100, 9}}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(std::to_string(c.b));
    Blattbreite = c.b;
    Blatthoehe = c.h;
    f.Figurzeichnen();
    for (auto [x, y] : c.schwarz) EXPECT_EQ(px(x, y), Schwarz) << x << "," << y;
    for (auto [x, y] : c.weiss) EXPECT_EQ(px(x, y), Weiss) << x << "," << y;
  }
  // without the switch no frame
  Blattrandanzeige = 0;
  Blattbreite = 420;
  Blatthoehe = 297;
  f.Figurzeichnen();
  EXPECT_EQ(px(16, 50), Weiss);
  EXPECT_EQ(px(68, 7), Weiss);
}

TEST_F(Neuzeichnen, PointBufferOfAToolInProgressSurvivesTheRepaint) {
  // a polyline entry: the renderer builds it in the point buffer
  auto& s = kv::test::eintrag(Polygonliste, &punktlistentabelleerweitern, artPolygon);
  s.punktex = {10, 60, 60, 10, 10};
  s.punktey = {10, 10, 60, 60, 10};
  s.anzahl = 5;
  s.linienart = 1;
  s.stift = 1;
  s.farbe = int32_t(Blau);
  Punktanzahl = 3;
  for (int32_t k = 1; k <= 4; ++k) {
    Punktx[size_t(k)] = 100 + k;
    Punkty[size_t(k)] = 200 + k;
  }
  Gummibandaktiv = 1;
  f.Figurzeichnen();
  EXPECT_EQ(px(30, 10), Blau);  // the polyline was drawn
  EXPECT_EQ(Punktanzahl, 3);
  for (int32_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(Punktx[size_t(k)], 100 + k);
    EXPECT_EQ(Punkty[size_t(k)], 200 + k);
  }
  EXPECT_EQ(Gummibandaktiv, 1);
}

TEST_F(Neuzeichnen, AFailingStepStillRestoresTheStateAndShowsThePicture) {
  Bildaufbauzeitanzeige = 1;
  kv::render::fortschrittgeaendert = [] { throw 1; };
  Punktanzahl = 2;
  Punktx[1] = 7;
  Gummibandaktiv = 1;
  Rahmensichtbar = 1;
  Bewegungssperre = 1;
  f.Figurzeichnen();
  EXPECT_EQ(px(50, 50), Weiss);
  EXPECT_EQ(Punktanzahl, 2);
  EXPECT_EQ(Punktx[1], 7);
  EXPECT_EQ(Gummibandaktiv, 1);
  EXPECT_EQ(Rahmensichtbar, 0);
  EXPECT_EQ(Neuzeichnenaktiv, 0);
  EXPECT_EQ(Bewegungssperre, 0);
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_TRUE(f.Timer2.Enabled());
}

TEST_F(Neuzeichnen, SheetButtonsFollowTheActiveSheet) {
  struct Fall {
    int32_t blatt, anzahl;
    bool zurueck, vor;
  };
  for (const Fall& c : std::vector<Fall>{{1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}}) {
    aktuellesBlatt = c.blatt;
    Blattanzahl = c.anzahl;
    f.Figurzeichnen();
    EXPECT_EQ(f.el("SpeedButton63").Enabled, c.zurueck) << c.blatt << "/" << c.anzahl;
    EXPECT_EQ(f.el("SpeedButton64").Enabled, c.vor) << c.blatt << "/" << c.anzahl;
  }
}

TEST_F(Neuzeichnen, OptimisedRepaintRedrawsOnlyThePendingFrame) {
  Optimierterbildaufbau = 1;
  linie(0, 40, 119, 40, int32_t(Blau));
  f.Figurzeichnen();  // drawn whole once: the line is no longer new
  fuellen(bildschirm(), Rot);
  Rahmensichtbar = 1;
  Auswahlrahmen = {40, 30, 60, 50};  // with the 20 pixels around: 20..80 x 10..70
  f.Figurzeichnen();
  EXPECT_EQ(Rahmensichtbar, 0);
  EXPECT_EQ(px(50, 30), Weiss);
  EXPECT_EQ(px(50, 40), Blau);
  EXPECT_EQ(px(20, 10), Weiss);
  EXPECT_EQ(px(79, 69), Weiss);
  EXPECT_EQ(px(10, 40), Rot);  // outside the frame the screen is left alone
  EXPECT_EQ(px(85, 40), Rot);
  EXPECT_EQ(px(50, 5), Rot);

  // an entry the drawing took since the last repaint (an unmarked copy) is
  // drawn where it lies, beyond the frame too
  fuellen(bildschirm(), Rot);
  linie(105, 60, 115, 70, int32_t(Blau));
  Rahmensichtbar = 1;
  Auswahlrahmen = {40, 30, 60, 50};
  f.Figurzeichnen();
  EXPECT_EQ(px(110, 65), Blau);
  EXPECT_EQ(px(100, 40), Blau);
  EXPECT_EQ(px(10, 40), Rot);

  // a frame beyond the coordinate range repaints the whole area
  fuellen(bildschirm(), Rot);
  Rahmensichtbar = 1;
  Auswahlrahmen = {-100000, 0, 10, 10};
  f.Figurzeichnen();
  EXPECT_EQ(px(10, 40), Blau);
  EXPECT_EQ(px(100, 80), Weiss);
  EXPECT_EQ(Rahmensichtbar, 0);
}

TEST_F(Neuzeichnen, DirectDrawingInAPaintEventKeepsTheAnchorForTheCross) {
  f.bereich.schnellerrefresh = 0;
  Fadenkreuzan = 1;  // the cross runs across the whole area
  Malereignis = 1;
  Ankerx = Ankery = 30;
  f.Figurzeichnen();
  EXPECT_EQ(Ankerx, 30);
  EXPECT_EQ(Ankery, 30);
  EXPECT_NE(px(30, 50), Weiss);  // the cross at the anchor
  EXPECT_EQ(px(60, 50), Weiss);  // the area itself was painted straight onto the screen

  Malereignis = 0;
  f.Figurzeichnen();
  Fadenkreuzan = 0;
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
}

TEST_F(Neuzeichnen, SingleEntryDrawsOverThePictureWithoutTheBackground) {
  const int32_t l = linie(10, 20, 50, 20, int32_t(Blau));
  fuellen(f.Zeichenpufferbild, Fenstergrau);
  std::vector<int32_t> uebersicht;
  fensterdienste().uebersichtobjektzeichnen = [&](int32_t i) { uebersicht.push_back(i); };

  // cross flag 0: into the back buffer only
  f.objektzeichnen(l, 0);
  EXPECT_EQ(f.Zeichenpufferbild.pixel(30, 20), Blau);
  EXPECT_EQ(f.Zeichenpufferbild.pixel(30, 30), Fenstergrau);
  EXPECT_EQ(px(30, 20), Rot);
  EXPECT_TRUE(uebersicht.empty());
  EXPECT_EQ(Neuzeichnenaktiv, 0);

  // cross flag 1: the buffer goes to the screen; the overview draws it too
  Uebersichtoffen = 1;
  Ankerx = Ankery = 5;
  f.objektzeichnen(l, 1);
  EXPECT_EQ(px(30, 20), Blau);
  EXPECT_EQ(px(30, 30), Fenstergrau);
  EXPECT_EQ(uebersicht, std::vector<int32_t>{l});
  EXPECT_EQ(Ankerx, -1);

  // nothing inside a macro paint block
  const int32_t m = linie(10, 60, 50, 60, int32_t(Blau));
  Makrozeichenblock = 1;
  f.objektzeichnen(m, 1);
  EXPECT_EQ(f.Zeichenpufferbild.pixel(30, 60), Fenstergrau);
  Makrozeichenblock = 0;
}

}  // namespace
