// The bitmap tools driven by clicks as the input dispatch drives them, on a
// bitmap placed in a zoomed and scrolled view: every pixel of the test image
// covers 10 x 10 pixels of the drawing area.
#include "raster/bitmapwerkzeuge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "raster/bitmaprahmen.h"
#include "tools/werkzeugtest.h"

namespace kv::raster {
namespace bitmapwerkzeuge_test {

using namespace kv::global;

// Zoom 2, view origin (10, 20): drawing-area pixel (x, y) is world (2x + 10, 2y + 20).
constexpr double Zoom = 2, Ursprungx = 10, Ursprungy = 20;

// An image whose pixels all differ: red = column + 1, green = row + 1.
platform::Image musterbild(int32_t w, int32_t h) {
  platform::Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, uint32_t(x + 1) | (uint32_t(y + 1) << 8));
  return b;
}

platform::Image graubild(int32_t w, int32_t h, uint8_t g) {
  platform::Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, g | (g << 8) | (g << 16));
  return b;
}

uint8_t wert(const platform::Image& m, int32_t x, int32_t y) { return uint8_t(m.pixel(x, y) & 0xFF); }

struct Lagewerte {
  double x0, y0, x1, y1, x2, y2;
};

class Bitmapwerkzeuge : public ::testing::Test {
 protected:
  test::Werkzeugumgebung u;

  void SetUp() override {
    test::zeigerauswahleinstellungen();
    Bitmapanzeige = 1;
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Maskenaus = 0;
    Koordinatenwinkel = 0;
    Zoomfaktor = Zoom;
    Bildursprungx = int32_t(Ursprungx);
    Bildursprungy = int32_t(Ursprungy);
    Alphatrackbarposition = 10;
    markierteBitmap = 0;
    markiertesMetafile = 0;
    core::Punktanzahl = 0;
  }
  void TearDown() override { Funktionscode = 0; }

  // A bitmap of w x h image pixels whose first pixel's corner lies at the
  // drawing-area pixel (20, 10), each image pixel 10 x 10 drawing-area pixels.
  static int32_t bitmap(const platform::Image& bild, const platform::Image* maske = nullptr) {
    const double x0 = 20 * Zoom + Ursprungx, y0 = 10 * Zoom + Ursprungy;
    const double bx = bild.width() * 10 * Zoom, hy = bild.height() * 10 * Zoom;
    // the adder multiplies the corners by the zoom
    core::bitmapanlegen(0, bild, x0 / Zoom, y0 / Zoom, (x0 + bx) / Zoom, y0 / Zoom, x0 / Zoom, (y0 + hy) / Zoom, 0);
    const int32_t n = core::Objektanzahl;
    core::setzeerstellstempel(n, 1);
    core::setzesicherungsstempel(n, 0);
    if (maske) core::setzebitmapmaske(n, maske);
    return n;
  }

  // The one bitmap of the drawing as it stands.
  static int32_t lebendebitmap() {
    int32_t e = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artBitmap) {
        EXPECT_EQ(e, 0) << "more than one bitmap in the drawing";
        e = i;
      }
    return e;
  }
  static platform::Image bild() {
    double a, b, c, d, e, f;
    uint8_t m;
    platform::Image i;
    core::holebitmap(lebendebitmap(), a, b, c, d, e, f, m, i);
    return i;
  }
  static platform::Image maske() { return core::holebitmapmaske(lebendebitmap()); }
  static Lagewerte lage() {
    Lagewerte l{};
    core::holebitmaplage(lebendebitmap(), l.x0, l.y0, l.x1, l.y1, l.x2, l.y2);
    return l;
  }

  // A left click: the dispatch puts the point into the stage's exchange point.
  static void klick(double x, double y) {
    switch (tools::aktuellestufe()) {
      case 1: Punkt1x = x, Punkt1y = y, bitmapwerkzeug_klick1(int32_t(x), int32_t(y)); break;
      case 2: Punkt2x = x, Punkt2y = y, bitmapwerkzeug_klick2(int32_t(x), int32_t(y)); break;
      case 3: Punkt3x = x, Punkt3y = y, bitmapwerkzeug_klick3(int32_t(x), int32_t(y)); break;
      case 4: Punkt4x = x, Punkt4y = y, bitmapwerkzeug_klick4(int32_t(x), int32_t(y)); break;
      default: FAIL() << "no stage";
    }
  }
  static void rechtsklick() { bitmapwerkzeug_abbruch(); }

  static void werkzeug(uint16_t code) {
    Funktionscode = code;
    tools::stufenzuruecksetzen();
  }
};

void lagegleich(const Lagewerte& ist, const Lagewerte& soll) {
  EXPECT_DOUBLE_EQ(ist.x0, soll.x0);
  EXPECT_DOUBLE_EQ(ist.y0, soll.y0);
  EXPECT_DOUBLE_EQ(ist.x1, soll.x1);
  EXPECT_DOUBLE_EQ(ist.y1, soll.y1);
  EXPECT_DOUBLE_EQ(ist.x2, soll.x2);
  EXPECT_DOUBLE_EQ(ist.y2, soll.y2);
}

// The placement starts at world P0 (50, 40), P1 (210, 40), P2 (50, 120).
TEST_F(Bitmapwerkzeuge, FitScalesAboutTheFirstCornerAndMovesTheReferencePointOntoItsTarget) {
  struct Fall {
    const char* name;
    double ax, ay, bx, by, zax, zay, zbx, zby;
    Lagewerte soll;
  };
  const Fall faelle[] = {
      // references 50 pixels apart across, targets 25: half the width
      {"halbe Breite", 30, 20, 80, 20, 40, 30, 65, 30, {80, 60, 160, 60, 80, 140}},
      // a vertical pair whose first target lies on the second reference's x: both axes alike
      {"senkrecht gleichmaessig", 30, 20, 30, 40, 30, 25, 30, 35, {60, 60, 140, 60, 60, 100}},
      // a vertical pair elsewhere: only the height changes
      {"senkrecht nur Hoehe", 30, 20, 30, 40, 50, 25, 50, 35, {90, 60, 250, 60, 90, 100}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::leerezeichnungimschritt1();
    SetUp();
    bitmap(musterbild(8, 4));
    const Lagewerte vorher = lage();
    werkzeug(450);
    const int32_t schritt = core::Undoschritt;
    klick(f.ax, f.ay);
    klick(f.bx, f.by);
    EXPECT_EQ(Klick3, 1);
    klick(f.zax, f.zay);
    EXPECT_EQ(Klick4, 1);
    klick(f.zbx, f.zby);
    EXPECT_EQ(Klick1, 1);
    lagegleich(lage(), f.soll);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    core::undoausfuehren();
    lagegleich(lage(), vorher);
  }
}

TEST_F(Bitmapwerkzeuge, AClickBesideTheBitmapKeepsTheToolAtItsFirstStage) {
  bitmap(musterbild(8, 4));
  for (uint16_t code : {450, 451, 452, 455, 457}) {
    werkzeug(code);
    const int32_t schritt = core::Undoschritt;
    klick(150, 150);
    EXPECT_EQ(Klick1, 1) << code;
    EXPECT_EQ(core::Undoschritt, schritt) << code;
  }
}

// Image 8 x 4, on the drawing area from (20, 10) to (100, 50).
TEST_F(Bitmapwerkzeuge, CropKeepsThePixelsBetweenTheClicksWhicheverCornersAreClicked) {
  struct Fall {
    double x1, y1, x2, y2;
  };
  // every click order spans columns 2..5 and rows 1..2
  const Fall faelle[] = {{40, 20, 80, 40}, {80, 40, 40, 20}, {80, 20, 40, 40}, {40, 40, 80, 20}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.x1 << "," << f.y1 << " -> " << f.x2 << "," << f.y2);
    test::leerezeichnungimschritt1();
    SetUp();
    const platform::Image alt = musterbild(8, 4);
    platform::Image altmaske = graubild(8, 4, 0);
    altmaske.setPixel(3, 2, 0x777777);
    bitmap(alt, &altmaske);
    werkzeug(451);
    const int32_t schritt = core::Undoschritt;
    klick(f.x1, f.y1);
    klick(f.x2, f.y2);
    EXPECT_EQ(Klick1, 1);
    const platform::Image neu = bild();
    ASSERT_EQ(neu.width(), 4);
    ASSERT_EQ(neu.height(), 2);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(neu.pixel(x, y), alt.pixel(x + 2, y + 1)) << x << "," << y;
    const platform::Image m = maske();
    ASSERT_EQ(m.width(), 4);
    ASSERT_EQ(m.height(), 2);
    EXPECT_EQ(wert(m, 1, 1), 0x77);
    EXPECT_EQ(wert(m, 0, 0), 0);
    // world corners of the clicked rectangle: P0 at (40, 20), P1 at (80, 20), P2 at (40, 40)
    lagegleich(lage(), {90, 60, 170, 60, 90, 100});
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    core::undoausfuehren();
    EXPECT_EQ(bild(), alt);
    EXPECT_EQ(maske(), altmaske);
  }
}

TEST_F(Bitmapwerkzeuge, CropToNothingChangesNothing) {
  const platform::Image alt = musterbild(8, 4);
  bitmap(alt);
  werkzeug(451);
  const int32_t schritt = core::Undoschritt;
  klick(40, 20);
  klick(42, 40);  // same column
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(bild(), alt);
}

TEST_F(Bitmapwerkzeuge, MirrorTurnsImageAndMaskOverInOneUndoStep) {
  struct Fall {
    uint16_t code;
    bool horizontal;
  };
  for (const Fall f : {Fall{452, true}, Fall{453, false}}) {
    SCOPED_TRACE(f.code);
    test::leerezeichnungimschritt1();
    SetUp();
    const platform::Image alt = musterbild(3, 2);
    platform::Image altmaske = graubild(3, 2, 255);
    altmaske.setPixel(0, 0, 0x101010);
    bitmap(alt, &altmaske);
    werkzeug(f.code);
    const int32_t schritt = core::Undoschritt;
    klick(25, 15);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    const platform::Image neu = bild(), m = maske();
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 3; ++x) {
        const int32_t qx = f.horizontal ? 2 - x : x, qy = f.horizontal ? y : 1 - y;
        EXPECT_EQ(neu.pixel(x, y), alt.pixel(qx, qy)) << x << "," << y;
        EXPECT_EQ(m.pixel(x, y), altmaske.pixel(qx, qy)) << x << "," << y;
      }
    klick(25, 15);
    EXPECT_EQ(bild(), alt);
    EXPECT_EQ(maske(), altmaske);
    core::undoausfuehren();
    core::undoausfuehren();
    EXPECT_EQ(bild(), alt);
    EXPECT_EQ(core::Undoschritt, schritt);
  }
}

TEST(Bitmapwerkzeugrechnung, TurnBringsTheLineToTheNearestAxis) {
  struct Fall {
    double winkel, drehung;
  };
  const Fall faelle[] = {{30, -30}, {60, 30}, {45, -45}, {90, 0}, {0, 0},    {120, -30},
                         {135, -45}, {150, 30}, {180, 0}, {210, -30}, {300, -30}, {330, 30}};
  for (const Fall& f : faelle) EXPECT_DOUBLE_EQ(drehungfuer(f.winkel), f.drehung) << f.winkel;
}

TEST(Bitmapwerkzeugrechnung, MaskValueFollowsTheTrackBar) {
  struct Fall {
    int32_t position;
    uint8_t wert;
  };
  // 256 - 2 x 12.75 = 230.5 goes to the even 230
  const Fall faelle[] = {{0, 255}, {1, 243}, {2, 230}, {10, 128}, {20, 1}};
  for (const Fall& f : faelle) EXPECT_EQ(maskenwertfuer(f.position), f.wert) << f.position;
}

// Rows 19..21 of a 41 x 41 image are white. A line clicked at 30 degrees
// turns the content by -30 degrees (clockwise on the screen): the right half
// of the white band comes to lie below the centre.
TEST_F(Bitmapwerkzeuge, TurnByClickedLineMovesTheContentAndBlackensTheCorners) {
  platform::Image alt(41, 41);
  for (int32_t y = 19; y <= 21; ++y)
    for (int32_t x = 0; x < 41; ++x) alt.setPixel(x, y, 0xFFFFFF);
  bitmap(alt);
  werkzeug(454);
  const int32_t schritt = core::Undoschritt;
  klick(100, 100);
  klick(100 + 34.641016, 80);  // 30 degrees
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  const platform::Image neu = bild();
  ASSERT_EQ(neu.width(), 41);
  ASSERT_EQ(neu.height(), 41);
  int oben = 0, unten = 0;
  for (int32_t y = 0; y < 41; ++y)
    for (int32_t x = 26; x < 41; ++x)
      if (neu.pixel(x, y) == 0xFFFFFF) (y < 20 ? oben : unten)++;
  EXPECT_EQ(oben, 0);
  EXPECT_GT(unten, 20);
  EXPECT_EQ(neu.pixel(20, 20), 0xFFFFFFu);
  EXPECT_EQ(neu.pixel(0, 20), 0u);  // the band's left end went up and out of that row
  core::undoausfuehren();
  EXPECT_EQ(bild(), alt);

  // an upright line changes nothing
  werkzeug(454);
  const int32_t schritt2 = core::Undoschritt;
  klick(100, 100);
  klick(100, 60);
  EXPECT_EQ(core::Undoschritt, schritt2);
  EXPECT_EQ(bild(), alt);
}

// The polygon covers columns 2..5 and rows 1..2 of the 8 x 4 image.
constexpr double Viereck[][2] = {{40, 20}, {80, 20}, {80, 40}, {40, 40}};

TEST_F(Bitmapwerkzeuge, MaskPolygonPaintsTheTrackBarTransparencyInside) {
  struct Fall {
    int32_t position;
    bool altemaske;
    uint8_t innen, aussen;
  };
  const Fall faelle[] = {{10, false, 128, 255}, {20, false, 1, 255}, {0, false, 255, 255}, {10, true, 128, 60}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.position << (f.altemaske ? " mit Maske" : ""));
    test::leerezeichnungimschritt1();
    SetUp();
    const platform::Image altmaske = graubild(8, 4, 60);
    bitmap(musterbild(8, 4), f.altemaske ? &altmaske : nullptr);
    Alphatrackbarposition = f.position;
    werkzeug(455);
    const int32_t schritt = core::Undoschritt;
    for (const auto& p : Viereck) {
      klick(p[0], p[1]);
      EXPECT_EQ(Klick2, 1);
    }
    rechtsklick();
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    const platform::Image m = maske();
    ASSERT_EQ(m.width(), 8);
    ASSERT_EQ(m.height(), 4);
    EXPECT_EQ(wert(m, 3, 1), f.innen);
    EXPECT_EQ(wert(m, 4, 2), f.innen);
    EXPECT_EQ(wert(m, 0, 0), f.aussen);
    EXPECT_EQ(wert(m, 7, 3), f.aussen);
    EXPECT_EQ(wert(m, 0, 3), f.aussen);
    core::undoausfuehren();
    if (f.altemaske) {
      EXPECT_EQ(maske(), altmaske);
    } else {
      EXPECT_EQ(core::bitmapsatz(lebendebitmap()).hatmaske, 0);
    }
  }
}

TEST_F(Bitmapwerkzeuge, PolygonalCropMakesTheOutsideTransparentAndKeepsTheInside) {
  for (bool altemaske : {false, true}) {
    SCOPED_TRACE(altemaske);
    test::leerezeichnungimschritt1();
    SetUp();
    const platform::Image altmaske = graubild(8, 4, 90);
    const platform::Image alt = musterbild(8, 4);
    bitmap(alt, altemaske ? &altmaske : nullptr);
    werkzeug(456);
    const int32_t schritt = core::Undoschritt;
    for (const auto& p : Viereck) klick(p[0], p[1]);
    rechtsklick();
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    const platform::Image m = maske();
    const uint8_t innen = altemaske ? 90 : 255;
    EXPECT_EQ(wert(m, 3, 1), innen);
    EXPECT_EQ(wert(m, 4, 2), innen);
    EXPECT_EQ(wert(m, 0, 0), 0);
    EXPECT_EQ(wert(m, 7, 3), 0);
    EXPECT_EQ(bild(), alt);
    core::undoausfuehren();
    EXPECT_EQ(core::bitmapsatz(lebendebitmap()).hatmaske, altemaske ? 1 : 0);
  }
}

TEST_F(Bitmapwerkzeuge, PolygonOfTooFewVerticesIsDropped) {
  bitmap(musterbild(8, 4));
  werkzeug(456);
  const int32_t schritt = core::Undoschritt;
  klick(40, 20);
  klick(80, 40);
  rechtsklick();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(core::bitmapsatz(lebendebitmap()).hatmaske, 0);
}

// The ellipse of the clicks (21, 11) and (219, 109) nearly touches the
// middle of each side of the 20 x 10 image.
TEST_F(Bitmapwerkzeuge, EllipticCropLeavesTheCornersTransparent) {
  for (bool altemaske : {false, true}) {
    SCOPED_TRACE(altemaske);
    test::leerezeichnungimschritt1();
    SetUp();
    const platform::Image altmaske = graubild(20, 10, 70);
    bitmap(musterbild(20, 10), altemaske ? &altmaske : nullptr);
    werkzeug(457);
    const int32_t schritt = core::Undoschritt;
    klick(21, 11);
    klick(219, 109);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    const platform::Image m = maske();
    const uint8_t innen = altemaske ? 70 : 255;
    for (auto [x, y] : {std::pair{10, 5}, {5, 4}, {1, 5}, {18, 5}, {10, 1}, {10, 8}})
      EXPECT_EQ(wert(m, x, y), innen) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 9}, {19, 9}, {1, 1}, {18, 1}, {1, 8}})
      EXPECT_EQ(wert(m, x, y), 0) << x << "," << y;
    core::undoausfuehren();
    if (altemaske) EXPECT_EQ(maske(), altmaske);
  }
}

// Moving at the second stage: the point follows the mouse inside the picture only.
TEST_F(Bitmapwerkzeuge, SecondPointStaysOnThePicture) {
  bitmap(musterbild(8, 4));
  werkzeug(451);
  klick(40, 20);
  bitmapwerkzeug_bewegung2(60, 30);
  EXPECT_DOUBLE_EQ(Punkt2x, 60);
  EXPECT_DOUBLE_EQ(Punkt2y, 30);
  bitmapwerkzeug_bewegung2(150, 150);
  EXPECT_DOUBLE_EQ(Punkt2x, 60);
  EXPECT_DOUBLE_EQ(Punkt2y, 30);
  // the cancel erases the band: nothing is left on the drawing area
  rechtsklick();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

// Another marked entry in front of the bitmap must not shift the changed entry.
TEST_F(Bitmapwerkzeuge, OtherMarkedEntriesDoNotRedirectTheChange) {
  platform::Image anderes = musterbild(2, 2);
  const int32_t erste = bitmap(anderes);
  // an unmarked entry between the two keeps the runs of marked entries apart
  core::linieanlegen(0, 0, 0, 0, 5, 5, 0);
  core::setzeerstellstempel(core::Objektanzahl, 1);
  core::setzesicherungsstempel(core::Objektanzahl, 0);
  // the second bitmap lies below the first on the drawing area
  const double x0 = 20 * Zoom + Ursprungx, y0 = 70 * Zoom + Ursprungy;
  core::bitmapanlegen(0, musterbild(3, 2), x0 / Zoom, y0 / Zoom, (x0 + 60) / Zoom, y0 / Zoom, x0 / Zoom,
                      (y0 + 40) / Zoom, 0);
  const int32_t zweite = core::Objektanzahl;
  core::setzeerstellstempel(zweite, 1);
  core::setzesicherungsstempel(zweite, 0);
  core::setzemarkierung(erste, 1);
  werkzeug(452);
  klick(25, 75);
  int32_t gespiegelt = 0, unveraendert = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artBitmap) continue;
    double a, b, c, d, e, f;
    uint8_t m;
    platform::Image b2;
    core::holebitmap(i, a, b, c, d, e, f, m, b2);
    if (b2 == anderes) {
      ++unveraendert;
      EXPECT_EQ(core::Markiert[size_t(i)], 1);
    } else if (b2 == bildspiegeln(musterbild(3, 2), true)) {
      ++gespiegelt;
    }
  }
  EXPECT_EQ(unveraendert, 1);
  EXPECT_EQ(gespiegelt, 1);
}

}  // namespace bitmapwerkzeuge_test
}  // namespace kv::raster
