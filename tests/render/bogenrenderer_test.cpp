#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/bogenrenderer.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "zeichenbild.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::platform::BrushStyle;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::PenStyle;
using kv::platform::Point;

namespace {

using kv::test::Weiss;
using kv::test::Schwarz;
using kv::test::Rot;

using kv::test::abstand;
using kv::test::Pixelmenge;

// A raster canvas that also notes what reaches the primitives.
class Protokollleinwand : public kv::platform::RasterCanvas {
 public:
  explicit Protokollleinwand(Image& bild) : RasterCanvas(bild) {}
  struct Zug {
    std::vector<Point> punkte;
    kv::platform::Pen stift;
  };
  std::vector<Zug> zuege;
  std::vector<std::vector<Point>> vielecke;
  std::vector<kv::platform::Rect> ellipsen;
  std::vector<std::pair<Point, bool>> schritte;  // lineTo (true) and moveTo (false)

  void polyline(const Point* p, int32_t n) override {
    zuege.push_back({std::vector<Point>(p, p + n), pen()});
    RasterCanvas::polyline(p, n);
  }
  void polygon(const Point* p, int32_t n) override {
    vielecke.emplace_back(p, p + n);
    RasterCanvas::polygon(p, n);
  }
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
    ellipsen.push_back({l, t, r, b});
    RasterCanvas::ellipse(l, t, r, b);
  }
  void moveTo(int32_t x, int32_t y) override {
    schritte.push_back({{x, y}, false});
    RasterCanvas::moveTo(x, y);
  }
  void lineTo(int32_t x, int32_t y) override {
    schritte.push_back({{x, y}, true});
    RasterCanvas::lineTo(x, y);
  }
};

class Bogenrenderer : public kv::test::Zeichenbild<Protokollleinwand> {
 protected:
  void SetUp() override {
    Zeichenbild::SetUp();
    Mittelpunktmarkierung = 0;
  }

  void bogen(double mx, double my, double rx, double ry, float start, float ende, float drehung = 0,
             int16_t stil = 1, int32_t farbe = 0, int16_t stift = 1, const std::string& schraffur = "",
             uint8_t transparenz = 0) {
    bogenzeichnen(leinwand, stift, mx, my, rx, ry, start, ende, drehung, stil, farbe, schraffur, 0, 0, transparenz);
  }

  Pixelmenge gezeichnet() const {
    Pixelmenge m;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (bild.pixel(x, y) != Weiss) m.insert({x, y});
    return m;
  }
};

struct Rahmen {
  int links, oben, rechts, unten;
  bool operator==(const Rahmen&) const = default;
};
Rahmen umgebung(const Pixelmenge& m) {
  Rahmen r{1000, 1000, -1000, -1000};
  for (auto [x, y] : m) {
    r.links = std::min(r.links, x);
    r.rechts = std::max(r.rechts, x);
    r.oben = std::min(r.oben, y);
    r.unten = std::max(r.unten, y);
  }
  return r;
}


TEST_F(Bogenrenderer, KreisHatSeinenUmfangUndIstSymmetrisch) {
  bogen(32, 32, 20, 20, 0, 360);
  const Pixelmenge p = farbig(Schwarz);
  EXPECT_EQ(umgebung(p), (Rahmen{12, 12, 52, 52}));
  for (auto [x, y] : p) {
    const double r = std::hypot(x - 32.0, y - 32.0);
    EXPECT_GT(r, 18.9) << x << "," << y;
    EXPECT_LT(r, 21.1) << x << "," << y;
    // mirrored about both axes the circle is (to the pixel) the same
    EXPECT_LE(abstand(p, 64 - x, y), 1.0) << x << "," << y;
    EXPECT_LE(abstand(p, x, 64 - y), 1.0) << x << "," << y;
  }
  // closed: every direction meets the ring
  for (int w = 0; w < 360; w += 5) {
    const double a = w * M_PI / 180;
    EXPECT_LE(abstand(p, 32 + 20 * std::cos(a), 32 - 20 * std::sin(a)), 1.0) << w;
  }
}

TEST_F(Bogenrenderer, BogenLaeuftGegenDenUhrzeigersinnMitYNachUnten) {
  struct Fall {
    float start, ende;
    int xmin, xmax, ymin, ymax;  // quadrant the arc must stay in
    double ax, ay, ex, ey;       // start and end point
  };
  const Fall faelle[] = {
      {0, 90, 32, 63, 0, 32, 52, 32, 32, 12},     // upper right
      {90, 180, 0, 32, 0, 32, 32, 12, 12, 32},    // upper left
      {180, 270, 0, 32, 32, 63, 12, 32, 32, 52},  // lower left
      {270, 360, 32, 63, 32, 63, 32, 52, 52, 32}, // lower right
  };
  for (const Fall& f : faelle) {
    SetUp();
    bogen(32, 32, 20, 20, f.start, f.ende);
    const Pixelmenge p = farbig(Schwarz);
    ASSERT_FALSE(p.empty());
    for (auto [x, y] : p) {
      EXPECT_GE(x, f.xmin) << f.start;
      EXPECT_LE(x, f.xmax) << f.start;
      EXPECT_GE(y, f.ymin) << f.start;
      EXPECT_LE(y, f.ymax) << f.start;
    }
    EXPECT_EQ(p.count({int(f.ax), int(f.ay)}), 1u) << f.start;
    // the end pixel itself is left out, as by every line primitive
    EXPECT_LE(abstand(p, f.ex, f.ey), 1.0) << f.start;
  }
}

TEST_F(Bogenrenderer, EllipseWirdGedreht) {
  bogen(32, 32, 20, 8, 0, 360, 0);
  EXPECT_EQ(umgebung(farbig(Schwarz)), (Rahmen{12, 24, 52, 40}));

  SetUp();
  bogen(32, 32, 20, 8, 0, 360, 90);
  EXPECT_EQ(umgebung(farbig(Schwarz)), (Rahmen{24, 12, 40, 52}));

  // 45 degrees: the major axis runs from lower left to upper right
  SetUp();
  bogen(32, 32, 20, 8, 0, 360, 45);
  const Pixelmenge p = farbig(Schwarz);
  EXPECT_LE(abstand(p, 32 + 14.14, 32 - 14.14), 1.0);
  EXPECT_LE(abstand(p, 32 - 14.14, 32 + 14.14), 1.0);
  EXPECT_GT(abstand(p, 32 + 14.14, 32 + 14.14), 6.0);
  // the start point of the parameter angle 0 lies on the turned axis
  ASSERT_FALSE(leinwand.zuege.empty());
  EXPECT_EQ(leinwand.zuege.back().punkte.front(), (Point{46, 18}));
}

TEST_F(Bogenrenderer, SehnenschrittNachUmfang) {
  struct Fall {
    const char* name;
    double r;
    float start, ende;
    uint8_t makro;
    size_t minpunkte, maxpunkte;
  };
  const Fall faelle[] = {
      // a span of 1 degree or less: one chord
      {"ein Grad", 1000, 10, 11, 0, 2, 2},
      // below one pixel of circumference: 20-degree steps, equal pixels once
      {"winzig", 0.1, 0, 360, 0, 2, 2},
      // large circle: at least 0.1 degrees, so 1800 chords for a half circle
      {"gross", 10000, 0, 180, 0, 1800, 1802},
      // inside a macro paint block at least 1 degree
      {"gross im Makro", 10000, 0, 180, 1, 180, 182},
      // radius 100: a chord about every 3 pixels (1080 / 628 = 1.72 degrees)
      {"mittel", 100, 0, 360, 0, 205, 211},
  };
  for (const Fall& f : faelle) {
    SetUp();
    Makrozeichenblock = f.makro;
    leinwand.zuege.clear();
    bogen(32, 32, f.r, f.r, f.start, f.ende);
    ASSERT_EQ(leinwand.zuege.size(), 1u) << f.name;
    const auto& punkte = leinwand.zuege[0].punkte;
    EXPECT_GE(punkte.size(), f.minpunkte) << f.name;
    EXPECT_LE(punkte.size(), f.maxpunkte) << f.name;
  }
}

TEST_F(Bogenrenderer, KurzerBogenAufKleinemKreisSchiesstNichtUeberDasEndeHinaus) {
  // radius 5: step 1080 / 31.4 = 34 -> 20 degrees; the arc spans only 10
  bogen(32, 32, 5, 5, 0, 10);
  ASSERT_EQ(leinwand.zuege.size(), 1u);
  EXPECT_EQ(leinwand.zuege[0].punkte, (std::vector<Point>{{37, 32}, {37, 31}}));
}

TEST_F(Bogenrenderer, MakroblockZeichnetVollkreisMitDerEllipse) {
  Makrozeichenblock = 1;
  bogen(32, 32, 20, 20, 0, 360);
  ASSERT_EQ(leinwand.ellipsen.size(), 1u);
  EXPECT_EQ(leinwand.ellipsen[0], (kv::platform::Rect{12, 12, 52, 52}));
  EXPECT_TRUE(leinwand.zuege.empty());
  // turned or partial: chords
  leinwand.ellipsen.clear();
  bogen(32, 32, 20, 20, 0, 360, 10);
  bogen(32, 32, 20, 20, 0, 180);
  EXPECT_TRUE(leinwand.ellipsen.empty());
}

TEST_F(Bogenrenderer, HilfslinienstileMitFensterstiftInBreiteEins) {
  Stiftanzeige = 1;
  Stiftpixelbreite[1] = 3;
  const std::pair<int16_t, PenStyle> faelle[] = {
      {61, PenStyle::Solid}, {62, PenStyle::Dash}, {53, PenStyle::Dot}, {64, PenStyle::DashDot},
      {55, PenStyle::DashDotDot}};
  for (auto [stil, stiftstil] : faelle) {
    leinwand.zuege.clear();
    bogen(32, 32, 20, 20, 0, 360, 0, stil);
    ASSERT_EQ(leinwand.zuege.size(), 1u) << stil;
    EXPECT_EQ(leinwand.zuege[0].stift.style, stiftstil) << stil;
    EXPECT_EQ(leinwand.zuege[0].stift.width, 1) << stil;
    // afterwards solid again
    EXPECT_EQ(leinwand.pen().style, PenStyle::Solid) << stil;
    EXPECT_EQ(leinwand.brush().style, BrushStyle::Solid) << stil;
  }
  // an ordinary style takes the pen width
  leinwand.zuege.clear();
  bogen(32, 32, 20, 20, 0, 360, 0, 1);
  EXPECT_EQ(leinwand.zuege[0].stift.width, 3);
}

// Lengths of the drawn runs of a dash walk (sum of the lineTo chords).
std::vector<double> strichlaengen(const std::vector<std::pair<Point, bool>>& schritte) {
  std::vector<double> laengen;
  double lauf = 0;
  Point vorher{};
  for (auto [p, gezogen] : schritte) {
    if (gezogen) {
      lauf += std::hypot(p.x - vorher.x, p.y - vorher.y);
    } else if (lauf > 0) {
      laengen.push_back(lauf);
      lauf = 0;
    }
    vorher = p;
  }
  return laengen;
}

TEST_F(Bogenrenderer, StrichmusterWaechstMitDerStiftbreite) {
  // pattern 2: dash 6, gap 4 pen widths; a run ends with the chord that
  // makes it longer, a chord being about one pen width
  size_t striche[2] = {};
  const int breiten[2] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    SetUp();
    Linienstildaten[2][1] = 6;
    Linienstildaten[2][2] = 4;
    Linienstilperiode[2].anzahl = 2;
    Stiftanzeige = 1;
    Stiftpixelbreite[1] = breiten[i];
    leinwand.schritte.clear();
    bogenzeichnen(leinwand, 1, 32, 32, 1000, 1000, 0, 360, 0, 2, 0, "", 0, 0, 0);
    striche[i] = strichlaengen(leinwand.schritte).size();
  }
  // circumference 6283 pixels, a period of about 12 pixels at width 1 and 36 at width 3
  EXPECT_GT(striche[0], 6283u / 14);
  EXPECT_LT(striche[0], 6283u / 10);
  EXPECT_GT(striche[1], 6283u / 42);
  EXPECT_LT(striche[1], 6283u / 30);
}

TEST_F(Bogenrenderer, ZweifarbigesStrichmusterZeigtDieZweitfarbeInDenLuecken) {
  Linienstildaten[3][1] = 6;
  Linienstildaten[3][2] = 6;
  Linienstilperiode[3].anzahl = 2;
  fuellschalter = 1;
  Objektfuellfarbe = Rot;
  bogen(32, 32, 20, 20, 0, 360, 0, 3, Schwarz);
  EXPECT_GT(farbig(Rot).size(), 20u);
  EXPECT_GT(farbig(Schwarz).size(), 20u);
  EXPECT_EQ(fuellschalter, 0);
  // without two colours the gaps stay empty
  SetUp();
  Linienstildaten[3][1] = 6;
  Linienstildaten[3][2] = 6;
  Linienstilperiode[3].anzahl = 2;
  bogen(32, 32, 20, 20, 0, 360, 0, 3, Schwarz);
  EXPECT_TRUE(farbig(Rot).empty());
  const size_t gestrichelt = farbig(Schwarz).size();
  SetUp();
  bogen(32, 32, 20, 20, 0, 360, 0, 1, Schwarz);
  EXPECT_LT(gestrichelt, farbig(Schwarz).size() * 3 / 4);
}

TEST_F(Bogenrenderer, StrichmusterInZeichnungseinheiten) {
  // style 72 uses pattern 13 with lengths in mm: 10 mm at 0.5 mm per pixel = 20 pixels
  Linienstildaten[13][1] = 10;
  Linienstildaten[13][2] = 10;
  Linienstilperiode[13].anzahl = 2;
  kv::core::Bildaufbauzoom = 0.5;
  bogenzeichnen(leinwand, 1, 32, 32, 1000, 1000, 0, 360, 0, 72, 0, "", 0, 0, 0);
  // a period of about 42 pixels on 6283
  const size_t striche = strichlaengen(leinwand.schritte).size();
  EXPECT_GT(striche, 6283u / 46);
  EXPECT_LT(striche, 6283u / 38);
}

TEST_F(Bogenrenderer, GefuellterHalbkreisIstEineHalbscheibe) {
  bogen(32, 32, 20, 20, 0, 180, 0, -1, Rot);
  ASSERT_EQ(leinwand.vielecke.size(), 1u);
  EXPECT_TRUE(leinwand.ellipsen.empty());
  EXPECT_EQ(leinwand.vielecke[0].front(), (Point{32, 32}));  // the centre first and last
  EXPECT_EQ(leinwand.vielecke[0].back(), (Point{32, 32}));
  const Pixelmenge p = farbig(Rot);
  EXPECT_EQ(p.count({32, 20}), 1u);
  EXPECT_EQ(p.count({20, 30}), 1u);
  EXPECT_EQ(p.count({44, 30}), 1u);
  EXPECT_EQ(p.count({32, 36}), 0u);
  for (auto [x, y] : p) EXPECT_LE(y, 32);
  EXPECT_EQ(umgebung(p).oben, 12);
}

TEST_F(Bogenrenderer, GefuellterVollkreisNimmtDieEllipse) {
  bogen(32, 32, 20, 20, 0, 360, 0, -1, Rot);
  ASSERT_EQ(leinwand.ellipsen.size(), 1u);
  EXPECT_EQ(leinwand.ellipsen[0], (kv::platform::Rect{12, 12, 52, 52}));
  EXPECT_TRUE(leinwand.vielecke.empty());
  EXPECT_EQ(bild.pixel(32, 32), Rot);
  // turned it is a polygon without the centre
  SetUp();
  leinwand.ellipsen.clear();
  bogen(32, 32, 20, 10, 0, 360, 30, -1, Rot);
  EXPECT_TRUE(leinwand.ellipsen.empty());
  ASSERT_EQ(leinwand.vielecke.size(), 1u);
  EXPECT_EQ(leinwand.vielecke[0].front(), leinwand.vielecke[0].back());
  EXPECT_NE(leinwand.vielecke[0].front(), (Point{32, 32}));
  EXPECT_EQ(bild.pixel(32, 32), Rot);
}

TEST_F(Bogenrenderer, TransparenteFuellungGehtUeberDenPunktpuffer) {
  // a transparent sector is handed to the fill renderer as its closed outline
  // (in a macro paint block the fill leaves the buffer unclipped)
  Makrozeichenblock = 1;
  bogen(32, 32, 20, 20, 0, 90, 0, -1, Rot, 1, "", 128);
  EXPECT_TRUE(leinwand.ellipsen.empty());
  EXPECT_DOUBLE_EQ(kv::core::Punktx[1], 32);
  EXPECT_DOUBLE_EQ(kv::core::Punkty[1], 32);
  EXPECT_DOUBLE_EQ(kv::core::Punktx[2], 52);
  EXPECT_DOUBLE_EQ(kv::core::Punkty[2], 32);
  // 90 degrees at a step of 360 / 125.7 = 2.9: start, 31 samples, end, centre
  int32_t letzter = 0;
  for (int32_t i = 3; i < 100; ++i)
    if (kv::core::Punktx[size_t(i)] == 32 && kv::core::Punkty[size_t(i)] == 32) {
      letzter = i;
      break;
    }
  EXPECT_EQ(letzter, 35);
  EXPECT_NEAR(kv::core::Punktx[34], 32, 1e-9);
  EXPECT_NEAR(kv::core::Punkty[34], 12, 1e-9);
}

TEST_F(Bogenrenderer, OhneStrichartNurDieMittelpunktmarke) {
  const std::pair<uint8_t, Pixelmenge> marken[] = {
      {1, {{32, 32}}},
      {2, {{32, 29}, {32, 30}, {32, 31}, {32, 32}, {32, 33}, {32, 34}, {32, 35}, {29, 32}, {30, 32}, {31, 32},
           {33, 32}, {34, 32}, {35, 32}}},
      {3, {{29, 29}, {30, 30}, {31, 31}, {32, 32}, {33, 33}, {34, 34}, {35, 35}, {35, 29}, {34, 30}, {33, 31},
           {31, 33}, {30, 34}, {29, 35}}},
  };
  for (int16_t stil : {0, 32, 45, 49, 125}) {
    for (const auto& [marke, erwartet] : marken) {
      SetUp();
      Mittelpunktmarkierung = marke;
      bogen(32, 32, 20, 20, 0, 360, 0, stil, Rot);
      EXPECT_EQ(farbig(Rot), erwartet) << stil << " " << int(marke);
      EXPECT_EQ(gezeichnet().size(), erwartet.size()) << stil;
    }
  }
  // the mark comes with a drawn circle too, but never in a rubber band
  SetUp();
  Mittelpunktmarkierung = 2;
  Gummibandaktiv = 1;
  bogen(32, 32, 20, 20, 0, 360, 0, 0, Rot);
  EXPECT_EQ(farbig(Rot).count({32, 32}), 0u);
  EXPECT_EQ(farbig(Rot).count({52, 32}), 1u);  // drawn as style 1
}

TEST_F(Bogenrenderer, GummibandZeichntDuennUndVoll) {
  Stiftanzeige = 1;
  Stiftpixelbreite[1] = 4;
  Gummibandaktiv = 1;
  Linienstilperiode[2].anzahl = 2;
  Linienstildaten[2][1] = 2;
  Linienstildaten[2][2] = 2;
  for (int16_t stil : {2, -1, 103}) {
    leinwand.zuege.clear();
    bogen(32, 32, 20, 20, 0, 360, 0, stil);
    ASSERT_EQ(leinwand.zuege.size(), 1u) << stil;
    EXPECT_EQ(leinwand.zuege[0].stift.width, 1) << stil;
  }
  EXPECT_TRUE(leinwand.vielecke.empty());
}

TEST_F(Bogenrenderer, SymbolelementeLiegenAufDemBogen) {
  // type 103: a line piece and a filled diamond in turn, half-size 2 pen widths
  bogen(32, 32, 20, 20, 0, 360, 0, 103, Rot);
  const Pixelmenge p = farbig(Rot);
  ASSERT_GT(p.size(), 40u);
  for (auto [x, y] : p) {
    const double r = std::hypot(x - 32.0, y - 32.0);
    EXPECT_GT(r, 16.0) << x << "," << y;
    EXPECT_LT(r, 24.0) << x << "," << y;
  }
  for (int w = 0; w < 360; w += 30) {
    const double a = w * M_PI / 180;
    EXPECT_LE(abstand(p, 32 + 20 * std::cos(a), 32 - 20 * std::sin(a)), 3.0) << w;
  }
  // a pattern of restart flags only draws nothing, and the walk ends
  SetUp();
  Linienmustercodes[95].fill(0x8000);
  bogen(32, 32, 20, 20, 0, 360, 0, 95, Rot);
  EXPECT_TRUE(farbig(Rot).empty());
}

TEST_F(Bogenrenderer, FreihandUndMusterpunkteFolgenDerEllipse) {
  for (int16_t stil : {11, 41}) {
    SetUp();
    bogen(32, 32, 24, 10, 0, 360, 0, stil, Rot);
    const Pixelmenge p = gezeichnet();
    ASSERT_GT(p.size(), 30u) << stil;
    const Rahmen r = umgebung(p);
    EXPECT_NEAR(r.links, 8, 3) << stil;
    EXPECT_NEAR(r.rechts, 56, 3) << stil;
    EXPECT_NEAR(r.oben, 22, 3) << stil;
    EXPECT_NEAR(r.unten, 42, 3) << stil;
  }
}

TEST_F(Bogenrenderer, BeschaedigteWerteHaltenDenBogenNichtAuf) {
  const double unendlich = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int16_t stil : {1, 2, 103, -1}) {
    bogen(32, 32, unendlich, 5, 0, 360, 0, stil);
    bogen(32, 32, nan, nan, 0, 360, 0, stil);
    bogen(nan, 32, 5, 5, 0, 360, 0, stil);
    bogen(32, 32, 1e12, 1e12, 0, 90, 0, stil);
  }
  SUCCEED();
}

}  // namespace
