/*
 * Checks how a bitmap becomes line vectors and how those become lines of the drawing, from the
 * single steps up to the whole command. One extractor for line art and one for filled areas write
 * into a Vektorliste; vektorphasen then joins entries by marking the absorbed ones as geloescht,
 * and vektorenuebertragen scales the remaining ones into line objects. Results are held against
 * exact expected vectors, against the true geometry within a tolerance, and against a plain
 * all-pairs merge. The abort flag and the bitmap status are global, so the fixtures reset them
 * around each test, and the derived fixture adds an empty drawing.
 */
#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "raster/bitmaprahmen.h"
#include "raster/vektorisierer.h"
#include "testzeichnung.h"

namespace vektorisierertest {

using kv::platform::Image;
using kv::raster::Vektor;
using kv::raster::Vektorliste;

constexpr uint32_t schwarz = 0x000000, weiss = 0xFFFFFF;

// Paints the background explicitly, because the tests treat each pixel that differs from weiss as
// drawn.
Image weissesbild(int32_t w, int32_t h) {
  Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, weiss);
  return b;
}

struct Punkt {
  double x, y;
};

// Projects p onto the line through a and b and clamps the foot to the segment, so that beyond an
// end the distance to that end counts. With a = (0,0) and b = (10,0), p = (5,3) gives t = 0.5 and
// distance 3, while p = (13,4) gives t = 1.3, clamped to 1, and distance 5.
double abstandzurstrecke(Punkt p, Punkt a, Punkt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  // A segment of no length has l2 = 0; t = 0 then avoids the division and yields the distance to
  // the point a.
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A shape as the true geometry (distance of a point to it) and its pixels
// (drawn one pixel wide, each pixel centre nearest to the curve).
struct Form {
  std::string name;
  std::function<double(Punkt)> abstand;
  std::function<void(Image&)> zeichnen;
  size_t hoechstens;  // lines after merging
  double toleranz;    // pixels
};

void streckezeichnen(Image& b, Punkt a, Punkt e, uint32_t farbe = schwarz) {
  const double l = std::hypot(e.x - a.x, e.y - a.y);
  // About four samples per pixel of length keep neighbouring samples less than half a pixel apart,
  // so the stroke has no gaps. The minimum of 1 keeps t defined for strokes shorter than a quarter
  // pixel.
  const int32_t n = std::max(1, int32_t(l * 4));
  for (int32_t k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    b.setPixel(int32_t(std::lround(a.x + t * (e.x - a.x))), int32_t(std::lround(a.y + t * (e.y - a.y))), farbe);
  }
}

// Each drawn pixel centre lies within half a pixel diagonal (0.71) of the
// stroke it was drawn for, and a line between two such centres stays as
// close; one pixel leaves room for the rounding of the drawing.
constexpr double geradentoleranz = 1.0;
// Merging joins runs of similar length along an arc into one chord; at a
// radius of 60 pixels the chord's middle may leave the arc by about two
// pixels, and the gap between the end of one chord and the next pixel as much.
constexpr double bogentoleranz = 3.0;

Form streckenzug(std::string name, std::vector<std::pair<Punkt, Punkt>> strecken, size_t hoechstens) {
  return Form{std::move(name),
              [strecken](Punkt p) {
                // The shape is the union of its strokes, so the nearest stroke decides. The start
                // value only has to exceed any distance within the small test images.
                double d = 1e9;
                for (auto& s : strecken) d = std::min(d, abstandzurstrecke(p, s.first, s.second));
                return d;
              },
              [strecken](Image& b) {
                for (auto& s : strecken) streckezeichnen(b, s.first, s.second);
              },
              hoechstens, geradentoleranz};
}

Form kreis(Punkt m, double r, size_t hoechstens) {
  return Form{"Kreis",
              [m, r](Punkt p) { return std::fabs(std::hypot(p.x - m.x, p.y - m.y) - r); },
              [m, r](Image& b) {
                // Forty samples per pixel of radius: at r = 60 these are 2400 points on a
                // circumference of about 377 pixels, far closer than one pixel. The loop stops
                // before k = n, which would be the first point again.
                const int32_t n = int32_t(r * 40);
                for (int32_t k = 0; k < n; ++k) {
                  const double w = 2 * M_PI * k / n;
                  b.setPixel(int32_t(std::lround(m.x + r * std::cos(w))), int32_t(std::lround(m.y + r * std::sin(w))),
                             schwarz);
                }
              },
              hoechstens, bogentoleranz};
}

// Walks along the vector in steps of about half a pixel, both ends included, and returns the
// largest distance from the shape. Checking the ends alone would miss a chord whose middle leaves
// the arc. A vector of no length is sampled at its one point.
double groessterabstand(const Form& f, const Vektor& v) {
  double d = 0;
  const double l = std::hypot(v.endx - v.startx, v.endy - v.starty);
  const int32_t n = std::max(1, int32_t(l * 2));
  for (int32_t k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    d = std::max(d, f.abstand({v.startx + t * (v.endx - v.startx), v.starty + t * (v.endy - v.starty)}));
  }
  return d;
}

class Vektorisierer : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::global::Abbruchwunsch = 0;
    kv::raster::bitmapstatus() = {};
  }
  void TearDown() override {
    // The progress callback may hold references to locals of the test body, so it is dropped here,
    // before another test could trigger it.
    kv::raster::bitmapstatus() = {};
    kv::global::Abbruchwunsch = 0;
  }
};

// Merging leaves absorbed vectors in the list and only flags them; this copies out the others in
// their old order.
std::vector<Vektor> uebrige(const Vektorliste& l) {
  std::vector<Vektor> r;
  for (auto& v : l)
    if (!v.geloescht) r.push_back(v);
  return r;
}

TEST_F(Vektorisierer, ShapesBecomeFewLinesCloseToTheirGeometry) {
  // The last argument limits the number of lines left after merging, so it tests the merging too.
  // The stroke "Diagonale" covers 176 columns in 77 rows, about 2.3 pixels per row, and is
  // therefore extracted as many short runs; two lines can only remain if these are joined.
  const Form formen[] = {
      streckenzug("Rechteck", {{{10, 10}, {150, 10}}, {{150, 10}, {150, 90}}, {{150, 90}, {10, 90}}, {{10, 90}, {10, 10}}}, 4),
      streckenzug("Diagonale", {{{5, 7}, {180, 83}}}, 2),
      streckenzug("Steile", {{{20, 5}, {41, 95}}}, 2),
      kreis({100, 100}, 60, 60),
      // letter-like strokes: "E", "A", "Z"
      streckenzug("Schrift",
                  {{{10, 10}, {10, 40}}, {{10, 10}, {30, 10}}, {{10, 25}, {25, 25}}, {{10, 40}, {30, 40}},
                   {{40, 40}, {50, 10}}, {{50, 10}, {60, 40}}, {{44, 28}, {56, 28}},
                   {{70, 10}, {95, 10}}, {{95, 10}, {70, 40}}, {{70, 40}, {95, 40}}},
                  20),
  };
  for (const Form& f : formen) {
    SCOPED_TRACE(f.name);
    Image b = weissesbild(200, 200);
    f.zeichnen(b);
    Vektorliste l;
    kv::raster::linienvektorenerzeugen(b, l);
    kv::raster::vektorphasen(l);
    const auto rest = uebrige(l);
    // Closeness is measured both ways. This first measure finds lines that stray from the shape,
    // but would stay 0 if there were no lines at all; the second, from pixel to line, finds parts
    // of the shape left uncovered.
    double hoechsterabstand = 0;
    for (auto& v : rest) hoechsterabstand = std::max(hoechsterabstand, groessterabstand(f, v));
    // every drawn pixel lies near some line
    double luecke = 0;
    for (int32_t y = 0; y < b.height(); ++y)
      for (int32_t x = 0; x < b.width(); ++x) {
        if (b.pixel(x, y) == weiss) continue;
        // Without any remaining line this value survives and makes the gap check fail.
        double d = 1e9;
        for (auto& v : rest)
          d = std::min(d, abstandzurstrecke({double(x), double(y)}, {double(v.startx), double(v.starty)},
                                            {double(v.endx), double(v.endy)}));
        luecke = std::max(luecke, d);
      }
    EXPECT_LE(hoechsterabstand, f.toleranz);
    EXPECT_LE(luecke, f.toleranz);
    EXPECT_GE(rest.size(), 1u);
    EXPECT_LE(rest.size(), f.hoechstens);
  }
}

// Expected vectors: start, end, direction, length, colour.
struct Erwartet {
  int32_t sx, sy, ex, ey;
  // 1 runs to the right, 2 downwards, 3 down to the right and 4 down to the left.
  uint8_t richtung;
  // Length as the line art extractor gives it: the distance between the end pixels, cut to a whole
  // number. Ten pixels in a row give 9; seven on a diagonal give 6 * 1.414 = 8.49, thus 8. The
  // area cases expect 0 throughout.
  int32_t laenge;
  uint32_t farbe = schwarz;
};

void vergleichen(const Vektorliste& l, const std::vector<Erwartet>& e) {
  // A fatal failure leaves this helper before the loop could index past the shorter list; the
  // calling test goes on with its next case. The comparison is by position, so the order of
  // extraction is part of the expectation.
  ASSERT_EQ(l.size(), e.size());
  for (size_t k = 0; k < e.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(l[k].startx, e[k].sx);
    EXPECT_EQ(l[k].starty, e[k].sy);
    EXPECT_EQ(l[k].endx, e[k].ex);
    EXPECT_EQ(l[k].endy, e[k].ey);
    EXPECT_EQ(l[k].richtung, e[k].richtung);
    EXPECT_EQ(l[k].laenge, e[k].laenge);
    EXPECT_EQ(uint32_t(l[k].farbe), e[k].farbe);
  }
}

struct Pixel {
  int32_t x, y;
  uint32_t farbe = schwarz;
};

// n pixels starting at (x, y), each offset by (dx, dy) from the one before: reihe(3, 4, 1, 0, 10)
// covers x = 3 to 12 in row 4.
std::vector<Pixel> reihe(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t n, uint32_t farbe = schwarz) {
  std::vector<Pixel> r;
  for (int32_t k = 0; k < n; ++k) r.push_back({x + k * dx, y + k * dy, farbe});
  return r;
}

// Pixels may occur twice, as where two rows cross; bildaus sets them in order, so the last colour
// would win.
std::vector<Pixel> verbinden(std::initializer_list<std::vector<Pixel>> teile) {
  std::vector<Pixel> r;
  for (auto& t : teile) r.insert(r.end(), t.begin(), t.end());
  return r;
}

struct Extraktionsfall {
  const char* name;
  std::vector<Pixel> pixel;
  std::vector<Erwartet> erwartet;
};

Image bildaus(const std::vector<Pixel>& pixel, int32_t w = 16, int32_t h = 16) {
  Image b = weissesbild(w, h);
  for (auto& p : pixel) b.setPixel(p.x, p.y, p.farbe);
  return b;
}

// Red sits in the lowest byte and blue in the third one, which is also how the greys with a raised
// red part further down are built.
constexpr uint32_t rot = 0x0000FF, blau = 0xFF0000;

TEST_F(Vektorisierer, LineArtRunsTakeTheLongestDirection) {
  // In the L case both arms measure 5 from the corner (3,3). The rightward run wins the tie and
  // uses up the corner, so the downward one starts at (3,4) with length 4. In the crossing case
  // the vertical run is found first, yet the horizontal one passes through the used pixel (6,5)
  // and keeps its full length of 8.
  const Extraktionsfall faelle[] = {
      {"single pixel", {{5, 5}}, {{5, 5, 5, 5, 1, 0}}},
      {"horizontal", reihe(3, 4, 1, 0, 10), {{3, 4, 12, 4, 1, 9}}},
      {"falling diagonal", reihe(2, 2, 1, 1, 7), {{2, 2, 8, 8, 3, 8}}},
      {"rising-left stops before column 2", reihe(6, 1, -1, 1, 6), {{6, 1, 2, 5, 4, 5}, {1, 6, 1, 6, 1, 0}}},
      {"L: the tie keeps the rightward run", verbinden({reihe(3, 3, 1, 0, 6), reihe(3, 4, 0, 1, 5)}),
       {{3, 3, 8, 3, 1, 5}, {3, 4, 3, 8, 2, 4}}},
      {"row 0 and column 0 start nothing", verbinden({{{0, 5}, {5, 0}}, reihe(4, 0, 0, 1, 6)}), {{4, 1, 4, 5, 2, 4}}},
      {"a run crosses pixels already used", verbinden({reihe(6, 2, 0, 1, 8), reihe(2, 5, 1, 0, 9)}),
       {{6, 2, 6, 9, 2, 7}, {2, 5, 10, 5, 1, 8}}},
      {"colours split runs", {{2, 2, rot}, {3, 2, rot}, {4, 2, blau}}, {{2, 2, 3, 2, 1, 1, rot}, {4, 2, 4, 2, 1, 0, blau}}},
      {"white image", {}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Vektorliste l;
    kv::raster::linienvektorenerzeugen(bildaus(f.pixel), l);
    vergleichen(l, f.erwartet);
  }
}

TEST_F(Vektorisierer, AreaRunsJoinAlikeColoursAndKeepCrossings) {
  constexpr uint32_t grau = 0x646464;     // 100, 100, 100
  constexpr uint32_t grau23 = 0x64647B;   // red 123
  constexpr uint32_t grau24 = 0x64647C;   // red 124
  // A run keeps the colour of its first pixel even when slightly different ones join it.
  // Horizontal vectors come first in the list and vertical ones after them, which is why the pixel
  // at (5,4) follows the run in row 5 although it lies above it.
  const Extraktionsfall faelle[] = {
      {"red differs by 23: one run", verbinden({reihe(3, 5, 1, 0, 3, grau), reihe(6, 5, 1, 0, 3, grau23)}),
       {{3, 5, 8, 5, 1, 0, grau}}},
      {"red differs by 24: two runs", verbinden({reihe(3, 5, 1, 0, 3, grau), reihe(6, 5, 1, 0, 3, grau24)}),
       {{3, 5, 5, 5, 1, 0, grau}, {6, 5, 8, 5, 1, 0, grau24}}},
      {"a one-pixel horizontal run becomes a vertical vector", verbinden({reihe(3, 5, 1, 0, 6), {{5, 4}}}),
       {{3, 5, 8, 5, 1, 0}, {5, 4, 5, 4, 2, 0}}},
      {"a crossing pixel stays for the vertical line", verbinden({reihe(2, 5, 1, 0, 9), reihe(6, 2, 0, 1, 8)}),
       {{2, 5, 10, 5, 1, 0}, {6, 2, 6, 9, 2, 0}}},
      {"a lone pixel is smoothed away", {{7, 7}}, {}},
      {"white image", {}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Vektorliste l;
    kv::raster::flaechenvektorenerzeugen(bildaus(f.pixel), l);
    vergleichen(l, f.erwartet);
  }
}

TEST_F(Vektorisierer, AQuarterOfColouredPixelsChoosesTheAreaExtractor) {
  struct {
    int32_t farbig;
    bool flaeche;
  } faelle[] = {{0, false}, {20, false}, {25, false}, {26, true}, {30, true}};
  // With 100 pixels in the image the count is also the percentage. 25 is still line art and 26 is
  // an area, so exactly a quarter is not enough.
  for (auto f : faelle) {
    Image b = weissesbild(10, 10);
    // Fills row by row: k = 25 lands at column 5 of row 2.
    for (int32_t k = 0; k < f.farbig; ++k) b.setPixel(k % 10, k / 10, 0x123456);
    const int64_t n = kv::raster::nichtweissepixelzaehlen(b);
    EXPECT_EQ(n, f.farbig);
    EXPECT_EQ(kv::raster::flaechenbild(n, b), f.flaeche) << f.farbig;
  }
}

// The length is passed separately and need not fit the end points; the merge tests use this to
// steer the length comparison on its own.
Vektor vektor(int32_t sx, int32_t sy, int32_t ex, int32_t ey, uint8_t r, int32_t laenge, int32_t farbe = 0) {
  return Vektor{sx, sy, ex, ey, r, laenge, farbe, 0};
}

// A later vector that continues an earlier one takes over its start, and the earlier one is
// flagged. In the staircase the second becomes (1,1)-(10,2) and then hands its start to the third,
// giving (1,1)-(15,3). The length stays that of the last step, 4, so long chains keep matching.
// Lengths must differ by less than 3, hence 5 and 8 stay apart. One vector may be continued by
// several later ones, as the last case shows.
TEST_F(Vektorisierer, MergingJoinsStaircasesOfSimilarRunsOfOneColour) {
  struct {
    const char* name;
    Vektorliste liste;
    std::vector<Erwartet> uebrig;
  } faelle[] = {
      {"staircase",
       {vektor(1, 1, 5, 1, 1, 4), vektor(6, 2, 10, 2, 1, 4), vektor(11, 3, 15, 3, 1, 4)},
       {{1, 1, 15, 3, 1, 4}}},
      {"lengths 5 and 8 stay apart", {vektor(1, 1, 6, 1, 1, 5), vektor(7, 2, 15, 2, 1, 8)},
       {{1, 1, 6, 1, 1, 5}, {7, 2, 15, 2, 1, 8}}},
      {"colours stay apart", {vektor(1, 1, 5, 1, 1, 4, 1), vektor(6, 2, 10, 2, 1, 4, 2)},
       {{1, 1, 5, 1, 1, 4, 1}, {6, 2, 10, 2, 1, 4, 2}}},
      {"vertical steps to the left", {vektor(9, 1, 9, 5, 2, 4), vektor(8, 6, 8, 10, 2, 4)}, {{9, 1, 8, 10, 2, 4}}},
      {"two later runs take over from one", {vektor(1, 1, 5, 1, 1, 4), vektor(5, 2, 9, 2, 1, 4), vektor(6, 2, 10, 2, 1, 4)},
       {{1, 1, 9, 2, 1, 4}, {1, 1, 10, 2, 1, 4}}},
  };
  // Taken by reference because vektorphasen changes the list in place.
  for (auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::raster::vektorphasen(f.liste);
    vergleichen(uebrige(f.liste), f.uebrig);
  }
}

// The merge passes as plain comparisons of every vector with every later
// one, to hold the indexed search against.
void einfachephasen(Vektorliste& l) {
  struct Regel {
    uint8_t richtung;
    // Tells whether the later vector j touches i in the way this rule joins; direction, colour and
    // length are compared outside.
    std::function<bool(const Vektor& i, const Vektor& j)> ort;
    // false: j takes over the start of i. true: j takes over its end, for staircases that go down
    // to the left. There i = (6,1)-(10,1) and j = (1,2)-(5,2) meet at j's end and give
    // (1,2)-(10,1).
    bool ende;
  };
  auto in = [](int32_t w, int32_t a, int32_t b) { return w == a || w == b; };
  // One entry per pass, and each pass runs over the whole list before the next begins. The order
  // matters, since a later pass sees the end points changed by earlier ones.
  const Regel regeln[] = {
      {1, [&](auto& i, auto& j) { return j.starty == i.endy + 1 && in(j.startx, i.endx, i.endx + 1); }, false},
      {1, [&](auto& i, auto& j) { return j.endy == i.starty + 1 && in(j.endx, i.startx, i.startx - 1); }, true},
      {2, [&](auto& i, auto& j) { return j.startx == i.endx + 1 && in(j.starty, i.endy, i.endy + 1); }, false},
      {2, [&](auto& i, auto& j) { return j.startx == i.endx - 1 && in(j.starty, i.endy, i.endy + 1); }, false},
      {3, [&](auto& i, auto& j) { return in(j.startx, i.endx, i.endx + 1) && in(j.starty, i.endy, i.endy + 1); }, false},
      {3, [&](auto& i, auto& j) { return in(j.startx, i.endx, i.endx + 1) && in(j.starty, i.endy, i.endy - 1); }, false},
      {4, [&](auto& i, auto& j) { return in(j.startx, i.endx, i.endx - 1) && in(j.starty, i.endy, i.endy + 1); }, false},
      {3, [&](auto& i, auto& j) { return in(j.startx, i.endx, i.endx - 1) && in(j.starty, i.endy, i.endy - 1); }, false},
  };
  // The bound is written as i + 1 < size so that an empty list does not wrap around the unsigned
  // size.
  for (auto& r : regeln)
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      if (l[i].richtung != r.richtung || l[i].geloescht) continue;
      const Vektor vi = l[i];
      for (size_t j = i + 1; j < l.size(); ++j) {
        Vektor& vj = l[j];
        if (vj.geloescht || vj.richtung != r.richtung || vj.farbe != vi.farbe || std::abs(vj.laenge - vi.laenge) >= 3 ||
            !r.ort(vi, vj))
          continue;
        if (r.ende)
          vj.endx = vi.endx, vj.endy = vi.endy;
        else
          vj.startx = vi.startx, vj.starty = vi.starty;
        // The search goes on after a match, so further vectors can still take over from the same
        // i. Being flagged only keeps i from starting a search or being matched in later passes.
        l[i].geloescht = 1;
      }
    }
}

TEST_F(Vektorisierer, IndexedMergingMatchesComparingAllPairs) {
  // The fixed seed repeats the same lists on each run of a build, so a round and index named in a
  // failure can be found again.
  std::mt19937 zufall(7);
  for (int runde = 0; runde < 40; ++runde) {
    // Crowded lists on a small grid, so that chains, shared places and
    // repeated take-overs are frequent.
    Vektorliste l;
    std::uniform_int_distribution<int32_t> ort(0, 9), richtung(1, 4), laenge(0, 5), farbe(0, 1);
    for (int k = 0; k < 300; ++k) {
      // Dividing by 3 limits the extent to 0 to 3 in x and y, independent of direction and length;
      // the merge rules look only at end points and the stored values, so such vectors are valid
      // input.
      const int32_t sx = ort(zufall), sy = ort(zufall);
      l.push_back(vektor(sx, sy, sx + ort(zufall) / 3, sy + ort(zufall) / 3, uint8_t(richtung(zufall)), laenge(zufall),
                         farbe(zufall)));
    }
    // Copied before either merge runs, since both work in place and must start from the same list.
    Vektorliste erwartet = l;
    einfachephasen(erwartet);
    const int32_t zusammen = kv::raster::vektorphasen(l);
    ASSERT_EQ(l.size(), erwartet.size());
    int32_t geloescht = 0;
    for (size_t k = 0; k < l.size(); ++k) {
      ASSERT_EQ(l[k].startx, erwartet[k].startx) << runde << " " << k;
      ASSERT_EQ(l[k].starty, erwartet[k].starty) << runde << " " << k;
      ASSERT_EQ(l[k].endx, erwartet[k].endx) << runde << " " << k;
      ASSERT_EQ(l[k].endy, erwartet[k].endy) << runde << " " << k;
      ASSERT_EQ(l[k].geloescht, erwartet[k].geloescht) << runde << " " << k;
      geloescht += l[k].geloescht;
    }
    // The return value counts flagged vectors, not take-overs: one that hands its start to two
    // others counts once.
    EXPECT_EQ(zusammen, geloescht);
  }
}

TEST_F(Vektorisierer, AnAbortDuringThePassesKeepsWhatWasMergedSoFar) {
  Vektorliste l;
  // One long staircase: vector k ends at (5 + 5k, 1 + k) and the next starts one pixel right and
  // one down. Undisturbed merging would flag 199 of the 200.
  for (int32_t k = 0; k < 200; ++k) l.push_back(vektor(1 + 5 * k, 1 + k, 5 + 5 * k, 1 + k, 1, 4));
  kv::global::Abbruchwunsch = 1;  // an old request does not stop the first pass
  // Requests the abort from inside the run, once progress reaches 6, so that some but not all
  // joins are done. Each join flags exactly one vector here, so the remaining count still has to
  // add up.
  kv::raster::bitmapstatus().fortschritt = [](int32_t p) {
    if (p >= 6) kv::global::Abbruchwunsch = 1;
  };
  const int32_t zusammen = kv::raster::vektorphasen(l);
  EXPECT_GT(zusammen, 0);
  EXPECT_LT(zusammen, 199);
  EXPECT_EQ(uebrige(l).size(), l.size() - size_t(zusammen));
}

// --- with the object store ---------------------------------------------

class Vektoruebertragung : public Vektorisierer {
 protected:
  kv::test::Zeichnungsgrundstand grundstand;
  // The base part runs first here and last in TearDown, so the drawing is set up and cleared while
  // the abort flag and status are in their reset state.
  void SetUp() override {
    Vektorisierer::SetUp();
    kv::test::leerezeichnungimschritt1();
    kv::global::Funktionscode = 0;
    kv::global::Fuellungschalter = 0;
    // A recognisable drawing colour, so that a test can tell whether the command left it as it
    // was.
    kv::global::Zeichenfarbe = 0x123456;
  }
  void TearDown() override {
    kv::test::leerezeichnung();
    Vektorisierer::TearDown();
  }
  // A bitmap of the image placed axis-aligned at (x0, y0), b × h world units
  // (the adder takes pixels counted from the world origin).
  int32_t bitmap(const Image& bild, double x0, double y0, double b, double h) {
    using kv::core::pixellaenge;
    // Three corners fix the placement: the origin corner, the one at the end of the width and the
    // one at the end of the height.
    kv::core::bitmapanlegen(0, bild, pixellaenge(x0), pixellaenge(y0), pixellaenge(x0 + b), pixellaenge(y0),
                            pixellaenge(x0), pixellaenge(y0 + h), 0);
    // Relies on the new object being the last in the table.
    const int32_t i = kv::core::Objektanzahl;
    // Assigns the bitmap to step 1, so that undoing the later step with the lines leaves it in the
    // drawing.
    kv::core::Erstellstufe[i] = 1;
    return i;
  }
  // The lines of the drawing as it stands.
  std::vector<kv::core::tliniendaten> linien() const {
    std::vector<kv::core::tliniendaten> r;
    // Objects are numbered from 1. The filter by drawing state matters after an undo, when a line
    // must no longer count.
    for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
      if (kv::core::Objektart[i] == kv::core::artLinie && kv::core::imzeichnungsstand(i))
        r.push_back(kv::core::liniensatz(i));
    return r;
  }
};

TEST_F(Vektoruebertragung, VectorsBecomeScaledLinesOfOneUndoStep) {
  const int32_t b = bitmap(weissesbild(100, 100), 20, 30, 50, 50);  // 0.5 world units per pixel
  Vektorliste l{vektor(10, 1, 20, 1, 1, 10, 0x0000FF), vektor(3, 3, 9, 9, 3, 8)};
  // A vector flagged by merging must not become a line, so only one transfer is expected.
  l[1].geloescht = 1;
  const int8_t schritt = kv::core::Undoschritt;
  EXPECT_EQ(kv::raster::vektorenuebertragen(l, b), 1);
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(kv::core::Undoschritt, schritt + 1);
  auto ls = linien();
  ASSERT_EQ(ls.size(), 1u);
  // Pixel positions are scaled and then shifted by the placement: x = 20 + 10 * 0.5 = 25 and y =
  // 30 + 1 * 0.5 = 30.5.
  EXPECT_DOUBLE_EQ(ls[0].x1, 25);
  EXPECT_DOUBLE_EQ(ls[0].y1, 30.5);
  EXPECT_DOUBLE_EQ(ls[0].x2, 30);
  EXPECT_DOUBLE_EQ(ls[0].y2, 30.5);
  EXPECT_EQ(ls[0].farbe, 0x0000FF);
  kv::core::undoausfuehren();
  EXPECT_TRUE(linien().empty());
  EXPECT_TRUE(kv::core::imzeichnungsstand(b));

  Vektorliste leer;  // nothing to transfer still opens a step
  const int8_t vorher = kv::core::Undoschritt;
  EXPECT_EQ(kv::raster::vektorenuebertragen(leer, b), 0);
  EXPECT_EQ(kv::core::Undoschritt, vorher + 1);
  EXPECT_TRUE(linien().empty());
}

TEST_F(Vektoruebertragung, TheCommandTurnsTheMarkedBitmapIntoLines) {
  Image rechteck = weissesbild(40, 30);
  // The vertical sides leave out the corner pixels, which belong to the horizontal ones. 100 of
  // 1200 pixels are coloured, about 8 percent, so the line art extractor is used.
  for (auto& p : verbinden({reihe(5, 5, 1, 0, 31), reihe(5, 25, 1, 0, 31), reihe(5, 6, 0, 1, 19), reihe(35, 6, 0, 1, 19)}))
    rechteck.setPixel(p.x, p.y, p.farbe);
  struct {
    const char* name;
    Image bild;
    bool abbrechen;
    size_t linien;
  } faelle[] = {
      {"white", weissesbild(40, 30), false, 0},
      {"rectangle", rechteck, false, 4},
      {"aborted while analysing", rechteck, true, 0},
  };
  for (auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case starts from an empty drawing, as the lines and bitmaps counted below would
    // otherwise include those of the case before.
    kv::test::leerezeichnungimschritt1();
    const int32_t b = bitmap(f.bild, 0, 0, 80, 60);  // 2 world units per pixel
    // Replaced in each round because it refers to the current case. The abort comes during the
    // analysis, and then no line at all may reach the drawing.
    kv::raster::bitmapstatus().fortschritt = [&](int32_t p) {
      if (f.abbrechen && p >= 50) kv::global::Abbruchwunsch = 1;
    };
    // The command takes no argument; it works on the bitmap named by markierteBitmap, so the
    // marking and this index must be set first.
    kv::core::setzemarkierung(b, 1);
    kv::raster::markierteBitmap = b;
    kv::raster::bitmapanalysieren();
    // The busy state has to be released after an abort as well.
    EXPECT_EQ(kv::global::Beschaeftigt, 0);
    const auto ls = linien();
    ASSERT_EQ(ls.size(), f.linien);
    // Either end may come first, hence min and max. The outline spans pixels 5 to 35 and 5 to 25,
    // which the factor 2 turns into 10 to 70 and 10 to 50; the vertical sides may end short of the
    // corners.
    for (auto& l : ls) {  // on the outline, scaled
      const bool waagerecht = l.y1 == l.y2 && (l.y1 == 10 || l.y1 == 50) && std::min(l.x1, l.x2) >= 10 &&
                              std::max(l.x1, l.x2) <= 70;
      const bool senkrecht = l.x1 == l.x2 && (l.x1 == 10 || l.x1 == 70) && std::min(l.y1, l.y2) >= 10 &&
                             std::max(l.y1, l.y2) <= 50;
      EXPECT_TRUE(waagerecht || senkrecht) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    }
    // the bitmap stays, unmarked and with its image
    int32_t bitmaps = 0;
    // Scans the whole table instead of looking at b alone, so that a lost bitmap and an additional
    // one both show in the count.
    for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
      if (kv::core::Objektart[i] != kv::core::artBitmap || !kv::core::imzeichnungsstand(i)) continue;
      ++bitmaps;
      EXPECT_EQ(kv::core::Markiert[i], 0);
      double x1, y1, x2, y2, x3, y3;
      uint8_t m;
      Image bild;
      kv::core::holebitmap(i, x1, y1, x2, y2, x3, y3, m, bild);
      EXPECT_EQ(bild, f.bild);
    }
    EXPECT_EQ(bitmaps, 1);
  }
}

TEST_F(Vektoruebertragung, AFilledImageIsTakenApartInRows) {
  // 144 of 400 pixels exceed a quarter, which selects the area extractor. At one world unit per
  // pixel each of the 12 rows yields a line from x = 4 to 15.
  Image flaeche = weissesbild(20, 20);
  for (int32_t y = 4; y < 16; ++y)
    for (int32_t x = 4; x < 16; ++x) flaeche.setPixel(x, y, 0x808080);  // 36 % coloured
  const int32_t b = bitmap(flaeche, 0, 0, 20, 20);
  kv::core::setzemarkierung(b, 1);
  kv::raster::markierteBitmap = b;
  kv::raster::bitmapanalysieren();
  const auto ls = linien();
  ASSERT_EQ(ls.size(), 12u);
  for (size_t k = 0; k < ls.size(); ++k) {
    EXPECT_EQ(ls[k].y1, ls[k].y2);
    EXPECT_EQ(std::min(ls[k].x1, ls[k].x2), 4);
    EXPECT_EQ(std::max(ls[k].x1, ls[k].x2), 15);
    EXPECT_EQ(ls[k].farbe, 0x808080);
  }
  // The lines carry the colour of the image, while the user's drawing colour must be the same as
  // before the command.
  EXPECT_EQ(kv::global::Zeichenfarbe, 0x123456);
}

}  // namespace vektorisierertest
