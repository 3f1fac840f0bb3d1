/*
 * Draws arcs, ellipses, round rectangles, poly figures and rectangle fills on a content device and
 * compares the PDF operators it writes with expected text. A BogenGeraet holds a device that is
 * ready to draw, and its neu() cuts out the text that one drawing step added; small helpers then
 * count operators in that text or read a curve's start and end point. The last test works on
 * pictures instead: it records figures in a metafile, writes this as a PDF page, renders the page
 * and compares its inked pixels with those of the raster canvas playing the same metafile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/stroeme.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "tests/pdf/pdfausgabe.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;

namespace {

// A content device at 72 dpi: one logical unit is one point, y is written as -y.
struct BogenGeraet {
  // The order of these members matters: strom is built with the address of ausgabe, and d is
  // handed the address of strom, so each one is constructed after what it points to and destroyed
  // before it.
  kv::testhilfe::Pdfausgabe ausgabe;
  TKPPDFStream strom{&ausgabe, kpStreamContent};
  TKPGenericPSDevice d;
  BogenGeraet() {
    // The setup runs before a test measures anything, so whatever it writes stays out of the
    // results of neu(). The pen and the white brush selected here are what a case draws with
    // unless it selects others.
    d.Stack.SetResolution(72, 72);
    d.StartOutput(&strom);
    d.SelectObject(d.CreatePen(0, 1, 0));
    d.SelectObject(d.CreateBrush(0, 0xFFFFFF, 0));
    d.BeginPathOutput(false);
    d.SelectFigureState(true, true);
  }
  // BufferText() holds the text written so far, so its length before f marks where the new text
  // begins. One device can thus run several steps in a row: the current point and other state
  // carry on, while each result holds just the operators of its own step.
  std::string neu(const std::function<void(TKPGenericPSDevice&)>& f) {
    const size_t vorher = d.BufferText().size();
    f(d);
    return d.BufferText().substr(vorher);
  }
};

// Resumes one character after each hit, so overlapping occurrences count separately. Callers pass
// an operator with the space before it, so that letters inside other words are not counted. teil
// must not be empty, as an empty string is found at each position.
size_t zaehle(const std::string& s, const std::string& teil) {
  size_t n = 0;
  for (size_t p = s.find(teil); p != std::string::npos; p = s.find(teil, p + 1)) ++n;
  return n;
}

// Splits at spaces only: runs of spaces give no empty words, but a line break would stay part of a
// word.
std::vector<std::string> woerter(const std::string& s) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) w.push_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

// The numbers of the first "m" of a content text.
std::pair<double, double> ersterPunkt(const std::string& s) {
  const auto w = woerter(s);
  // Starts at 2 because the two words before the operator are its operands x and y.
  for (size_t i = 2; i < w.size(); ++i)
    if (w[i] == "m") return {std::stod(w[i - 2]), std::stod(w[i - 1])};
  // Without an "m" this far-off point makes the callers' EXPECT_NEAR checks fail instead of
  // passing for a coordinate.
  return {1e9, 1e9};
}

// The two numbers before the last "c".
std::pair<double, double> letzterPunkt(const std::string& s) {
  const auto w = woerter(s);
  // The condition compares i before decrementing it, so the body sees w.size() - 1 down to 2. With
  // fewer than three words the body never runs, and the wrapped unsigned index is not used.
  for (size_t i = w.size(); i-- > 2;)
    if (w[i] == "c") return {std::stod(w[i - 2]), std::stod(w[i - 1])};
  return {1e9, 1e9};
}

// Arc takes the bounding box, then one point each on the start and the end radial, and runs
// counter-clockwise by default. Example: the box 0..201 has its centre near (100, 100), so radials
// through (200, 100) and (100, 0) enclose the quarter from the right to the top, which the pie
// case draws with one curve. The text pieces pin down how a figure is closed and painted.
TEST(Boegen, FiguresBecomeBezierSegments) {
  struct Fall {
    const char* name;
    std::function<void(TKPGenericPSDevice&)> zeichnen;
    size_t kurven;                 // "c" operators
    std::pair<double, double> start;  // first "m", page coordinates
    const char* enthalten;         // a piece the content must hold
    const char* nicht = nullptr;   // a piece it must not hold
  } faelle[] = {
      {"ellipse: four quarters from the rightmost point, closed and filled",
       [](auto& g) { g.Ellipse(0, 0, 101, 51, true); }, 4, {100.501, -25.499}, "h b* "},
      {"arc with start = end: the full ellipse in three segments from that point",
       [](auto& g) { g.Arc(0, 0, 101, 101, 100, 50, 100, 50, false); }, 3, {100, -50}, " c S "},
      {"arc of 10 degrees: one segment",
       [](auto& g) { g.Arc(0, 0, 201, 201, 200, 100, 200, 83, false); }, 1, {200, -100}, " c S "},
      {"arc of 100 degrees: three segments",
       [](auto& g) { g.Arc(0, 0, 201, 201, 200, 100, 83, 0, false); }, 3, {200, -100}, " c S ", " h "},
      {"arc in the second quadrant", [](auto& g) { g.Arc(0, 0, 201, 201, 100, 0, 0, 100, false); }, 1,
       {100, 0}, " c S "},
      {"half arc through the bottom", [](auto& g) { g.Arc(0, 0, 201, 201, 0, 100, 200, 100, false); }, 3,
       {0, -100}, "-187 c "},
      {"clockwise arc starts at the start radial",
       [](auto& g) {
         // Clockwise from the right (200, 100) to the top (100, 0) leads through the bottom and
         // the left, 270 degrees, hence three curves where the default direction needs one.
         g.SetArcDirection(2);
         g.Arc(0, 0, 201, 201, 200, 100, 100, 0, false);
       },
       3, {200, -100}, " c S "},
      {"arc under R2_NOP: only a move to its end",
       [](auto& g) {
         // Nothing visible is drawn in this mode, yet the position still moves on: the expected
         // text has no curve but a move to 100 -1, within a unit of the end radial's point (100,
         // 0).
         g.SetROP2(11);
         g.Arc(0, 0, 201, 201, 200, 100, 100, 0, false);
       },
       0, {200, -100}, "100 -1 m S "},
      {"pie: centre, line to the arc, the arc, back to the centre",
       [](auto& g) { g.Pie(0, 0, 201, 201, 200, 100, 100, 0); }, 1, {100, -100},
       "100 -100 l b* "},
      {"chord: the arc closed by its chord", [](auto& g) { g.Chord(0, 0, 201, 201, 200, 100, 100, 0); }, 1,
       {200, -100}, " c h b* "},
      {"round rectangle of corner 3: square corners",
       [](auto& g) { g.RoundRect(10, 10, 50, 30, 3, 3); }, 4, {10, -10}, "50 -10 50 -10 50 -10 c "},
      {"round rectangle of corner 40",
       [](auto& g) { g.RoundRect(10, 10, 110, 60, 40, 20); }, 4, {30, -10},
       "90 -10 l 100 -10 110 -15 110 -20 c "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A device of its own for each case keeps an arc direction or raster mode set by one case away
    // from the next.
    BogenGeraet g;
    const std::string ops = g.neu(f.zeichnen);
    EXPECT_EQ(zaehle(ops, " c "), f.kurven) << ops;
    const auto p = ersterPunkt(ops);
    // The tolerance of just over one unit takes in rounding and the question whether the box edge
    // belongs to the figure: the ellipse in the box 0..101 may start at x = 100 or 101.
    EXPECT_NEAR(p.first, f.start.first, 1.001) << ops;
    EXPECT_NEAR(p.second, f.start.second, 1.001) << ops;
    EXPECT_NE(ops.find(f.enthalten), std::string::npos) << ops;
    if (f.nicht) EXPECT_EQ(ops.find(f.nicht), std::string::npos) << ops;
  }
}

// Both directions of the same arc end where GDI ends them: at the end radial.
TEST(Boegen, ArcEndsAtTheEndRadialInBothDirections) {
  // The arc goes from the right (200, 100) to the bottom (100, 200). Direction 1 takes 270 degrees
  // over the top and the left, direction 2 the direct quarter, and both must finish at (100, -200)
  // on the page.
  for (int richtung : {1, 2}) {
    SCOPED_TRACE(richtung);
    BogenGeraet g;
    const std::string ops = g.neu([&](auto& d) {
      d.SetArcDirection(richtung);
      d.Arc(0, 0, 201, 201, 200, 100, 100, 200, false);
    });
    const auto e = letzterPunkt(ops);
    EXPECT_NEAR(e.first, 100, 1.001) << ops;
    EXPECT_NEAR(e.second, -200, 1.001) << ops;
    // counter-clockwise 270 degrees run through the top, clockwise a quarter does not
    EXPECT_EQ(ops.find(" -1 c ") == std::string::npos && ops.find(" 0 c ") == std::string::npos, richtung == 2)
        << ops;
  }
}

TEST(Boegen, AngleArcRunsFromTheCurrentPointAndLeavesItAtItsEnd) {
  BogenGeraet g;
  std::string ops = g.neu([](auto& d) {
    d.MoveTo(0, 0, nullptr);
    d.AngleArc(100, 100, 50, 0, 100);
  });
  // the line from the current point to the arc, a quarter and 10 degrees, stroked
  EXPECT_NE(ops.find("0 0 m 150 -100 l "), std::string::npos) << ops;
  EXPECT_EQ(zaehle(ops, " c "), 2u) << ops;
  EXPECT_NE(ops.find(" c S "), std::string::npos) << ops;
  // A "b" operator would fill as well as stroke, but this figure is an open line.
  EXPECT_EQ(ops.find(" b"), std::string::npos) << ops;
  // a following line starts at the arc's end, counter-clockwise on the page
  // (100 degrees: x = 100 + 50 cos 100°, y = 100 - 50 sin 100°)
  ops = g.neu([](auto& d) { d.LineTo(0, 200); });
  // In numbers: 100 - 8.7 = 91.3 is written as 91, and 100 - 49.2 = 50.8 as -51 after the change
  // of sign.
  EXPECT_NE(ops.find("91 -51 m 0 -200 l S "), std::string::npos) << ops;
  // a negative sweep of -90 degrees draws 270 degrees counter-clockwise
  ops = g.neu([](auto& d) {
    // (150, 100) is the circle's point at angle 0, so no connecting line is needed. The end at -90
    // degrees is y = 100 + 50 = 150, or -150 on the page; getting there counter-clockwise takes
    // three quarters.
    d.MoveTo(150, 100, nullptr);
    d.AngleArc(100, 100, 50, 0, -90);
  });
  EXPECT_EQ(zaehle(ops, " c "), 3u) << ops;
  EXPECT_NEAR(letzterPunkt(ops).first, 100, 1.001) << ops;
  EXPECT_NEAR(letzterPunkt(ops).second, -150, 1.001) << ops;
}

// A record's angles may be anything a float holds: the sweep goes at most
// twice round (eight quarters, ending where it began), as the screen's player
// bounds it, and angles that are no numbers draw nothing.
TEST(Boegen, AngleArcOfAnySweepGoesAtMostTwiceRound) {
  // The ceiling is 720 / 90 = 8 segments. 2.3e20 is finite and is cut down to it, whereas infinity
  // and NaN, as start or as sweep, give none.
  struct Fall {
    const char* name;
    float start, sweep;
    size_t segmente;
  } faelle[] = {
      {"a sweep of 2.3e20 degrees", 0, 2.3e20f, 8},
      {"a sweep of 720 degrees", 0, 720, 8},
      {"an infinite sweep", 0, std::numeric_limits<float>::infinity(), 0},
      {"a sweep that is no number", 0, std::numeric_limits<float>::quiet_NaN(), 0},
      {"a start that is no number", std::numeric_limits<float>::quiet_NaN(), 90, 0},
      {"an infinite start", -std::numeric_limits<float>::infinity(), 90, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    BogenGeraet g;
    const std::string ops = g.neu([&](auto& d) {
      d.MoveTo(150, 100, nullptr);
      d.AngleArc(100, 100, 50, f.start, f.sweep);
    });
    EXPECT_EQ(zaehle(ops, " c "), f.segmente) << ops;
    // Without a curve letzterPunkt() would return its 1e9 marker, so there is no end point to
    // check.
    if (f.segmente == 0) continue;
    EXPECT_NEAR(letzterPunkt(ops).first, 150, 1.001) << ops;
    EXPECT_NEAR(letzterPunkt(ops).second, -100, 1.001) << ops;
  }
}

// Inside the bracket the figures are only collected, and PaintPath paints them together. Four
// curves of the ellipse and four corners make 8; the single "b" shows that neither figure was also
// painted by itself.
TEST(Boegen, FiguresInsideAPathBracketArePaintedOnceAtItsEnd) {
  BogenGeraet g;
  const std::string ops = g.neu([](auto& d) {
    d.BeginPath(0);
    d.Ellipse(0, 0, 101, 101, true);
    d.RoundRect(200, 0, 300, 100, 20, 20);
    d.EndPath();
    d.PaintPath(true, true);
  });
  EXPECT_EQ(zaehle(ops, " b"), 1u) << ops;
  EXPECT_EQ(zaehle(ops, " c "), 8u) << ops;
}

// A fill is one "re" between q and Q, so its colour does not leak into later drawing. Page y runs
// the other way, therefore y and height both change sign: (10, 20, 30, 40) becomes 10 -20 30 -40.
TEST(Boegen, RectangleFillsAndBlits) {
  struct Fall {
    const char* name;
    std::function<void(TKPGenericPSDevice&)> zeichnen;
    // The complete new text, compared for equality; an empty string means that nothing at all may
    // be written.
    const char* ops;
  } faelle[] = {
      {"whiteness", [](auto& d) { d.PatBlt(10, 20, 30, 40, 0xFF0062); }, "q 1 g 10 -20 30 -40 re f Q "},
      {"blackness", [](auto& d) { d.PatBlt(10, 20, 30, 40, 0x42); }, "q 0 g 10 -20 30 -40 re f Q "},
      {"whiteness with a transparent white brush",
       [](auto& d) {
         d.SetModes(d.Modes | modeBit(kpWhiteBrushIsTransparent));
         d.PatBlt(10, 20, 30, 40, 0xFF0062);
       },
       ""},
      {"pattern copy with the brush colour",
       [](auto& d) {
         // Red sits in the lowest byte of the colour, so 0x0000FF comes out as 1 0 0 rg.
         d.SelectObject(d.CreateBrush(0, 0x0000FF, 0));
         d.PatBlt(1, 2, 3, 4, 0xF00021);
       },
       "q 1 0 0 rg 1 -2 3 -4 re f Q "},
      {"pattern copy without rectangle fills",
       [](auto& d) {
         d.SetModes(d.Modes | modeBit(kpNoBITBLTFillRect));
         d.PatBlt(1, 2, 3, 4, 0xF00021);
       },
       ""},
      {"other raster operations draw nothing", [](auto& d) { d.PatBlt(1, 2, 3, 4, 0x5A0049); }, ""},
      {"tenth units keep their fractions",
       [](auto& d) {
         // Position and size are both divided by ten: 15, 25, 305, 41 give 1.5 -2.5 30.5 -4.1.
         d.Stack.TenthUnits = true;
         d.PatBlt(15, 25, 305, 41, 0x42);
       },
       "q 0 g 1.5 -2.5 30.5 -4.1 re f Q "},
      {"tenth units fill with the brush colour",
       [](auto& d) {
         d.Stack.TenthUnits = true;
         d.SelectObject(d.CreateBrush(0, 0x00FF00, 0));
         d.PatBlt(10, 20, 30, 40, 0xF00021);
       },
       "q 0 1 0 rg 1 -2 3 -4 re f Q "},
      {"tenth units and other raster operations",
       [](auto& d) {
         d.Stack.TenthUnits = true;
         d.PatBlt(10, 20, 30, 40, 0xA000C9);
       },
       ""},
      {"a bitmap with SRCPAINT draws nothing",
       [](auto& d) {
         const uint8_t info[44] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
         const uint8_t bits[4] = {0, 0, 255, 0};
         d.StretchDIBits(0, 0, 10, 10, 0, 0, 1, 1, bits, info, 0, 0xEE0086, false);
       },
       ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    BogenGeraet g;
    EXPECT_EQ(g.neu(f.zeichnen), f.ops);
  }
}

// As the expectations show, type 6 moves, 2 draws a line, 4 takes part in a curve of three points,
// and one more (3 or 5) also closes the figure. Closing writes a line back to the start before the
// h: the triangle's last point 30 -30 is followed by 0 0 l and h.
TEST(Boegen, PolyDrawWritesItsFiguresAndClosesThemBackToTheirStart) {
  using P = TKPGenericPSDevice::Pt;
  struct Fall {
    const char* name;
    std::vector<P> punkte;
    std::vector<uint8_t> typen;
    bool imPfad;
    std::vector<const char*> erwartet;  // in this order
    const char* nicht;
  } faelle[] = {
      {"lines from a move", {{10, 10}, {50, 10}, {50, 40}}, {6, 2, 2}, false, {"10 -10 m ", "50 -10 l ", "50 -40 l ", "S"}, " h "},
      {"closed triangle", {{0, 0}, {30, 0}, {30, 30}}, {6, 2, 3}, false, {"0 0 m ", "30 -30 l ", "0 0 l ", "h ", "S"}, nullptr},
      {"curve closed by its last point", {{0, 0}, {10, 20}, {30, 20}, {40, 0}}, {6, 4, 4, 5}, false,
       {"0 0 m ", "10 -20 30 -20 40 0 c ", "0 0 l ", "h "}, nullptr},
      {"inside a path bracket nothing is painted", {{5, 5}, {25, 5}}, {6, 2}, true, {"5 -5 m ", "25 -5 l "}, "S"},
      {"an unknown type ends the walk", {{0, 0}, {10, 0}, {20, 0}}, {6, 9, 2}, false, {"0 0 m "}, "20 0 l"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    BogenGeraet g;
    const std::string ops = g.neu([&](auto& d) {
      if (f.imPfad) d.BeginPath(0);
      d.PolyDraw(f.punkte.data(), f.typen.data(), int32_t(f.punkte.size()));
    });
    size_t p = 0;
    for (const char* e : f.erwartet) {
      // Searching on from the last hit enforces the order. It also avoids false hits: in the
      // triangle, "0 0 l " is contained in the earlier "30 0 l " and must be found after "30 -30 l
      // ".
      const size_t q = ops.find(e, p);
      ASSERT_NE(q, std::string::npos) << e << " in " << ops;
      p = q;
    }
    if (f.nicht) EXPECT_EQ(ops.find(f.nicht), std::string::npos) << ops;
  }
}

TEST(Boegen, ColourCommentSetsTheOverrideRecordAndWritesNothing) {
  BogenGeraet g;
  uint8_t c[28] = {};
  const int32_t kopf[3] = {-3, 291100, 1};
  // The record is three 32-bit integers followed at offset 12 by four floats, 28 bytes in all. The
  // first integer picks the slot: -3 reaches the fill record, and the stroke record has to stay
  // untouched.
  std::memcpy(c, kopf, 12);
  const float farbe[4] = {0.25f, 0.5f, 0.75f, 0};
  std::memcpy(c + 12, farbe, 16);
  EXPECT_EQ(g.neu([&](auto& d) { d.Comment(28, c); }), "");
  EXPECT_EQ(g.d.FillColorRec.Kind, 1);
  EXPECT_FLOAT_EQ(g.d.FillColorRec.C[1], 0.5f);
  EXPECT_EQ(g.d.StrokeColorRec.Kind, 0);
  // a slot out of range and a record of another size change nothing
  const int32_t falsch[1] = {4};
  // Replaces just the slot, so the rest of the record is the same one that was accepted above.
  std::memcpy(c, falsch, 4);
  g.d.Comment(28, c);
  EXPECT_EQ(g.d.TextColorRec.Kind, 0);
}

// ---------------------------------------------------------------- against the raster canvas

namespace fs = std::filesystem;
using kv::platform::Image;

// Looks at the darkest of the three channels: the blue brush rgb(0, 0, 200) has a 0 and counts as
// ink, white has 255 and does not. Hue plays no part, so the comparison is about places, not
// colours.
bool tinte(uint32_t c) {
  return std::min({c & 255, (c >> 8) & 255, (c >> 16) & 255}) < 140;
}

// Pixels of a that have no inked pixel of b within two pixels: the picture's
// integer coordinates name pixel corners on the page and pixels on the canvas
// (half a pixel), and the renderer widens thin lines by up to a pixel.
int ohnePartner(const Image& a, const Image& b) {
  // Works in one direction only: ink in b that a lacks goes unnoticed, which is why the caller
  // runs it both ways. The search covers 5 x 5 pixels and stops at the first partner.
  int n = 0;
  for (int32_t y = 0; y < a.height(); ++y)
    for (int32_t x = 0; x < a.width(); ++x) {
      if (!tinte(a.pixel(x, y))) continue;
      bool da = false;
      for (int32_t dy = -2; dy <= 2 && !da; ++dy)
        for (int32_t dx = -2; dx <= 2 && !da; ++dx) {
          const int32_t u = x + dx, v = y + dy;
          // The bounds are checked against b, so a and b may differ in size and pixels at the
          // border have fewer candidates.
          da = u >= 0 && v >= 0 && u < b.width() && v < b.height() && tinte(b.pixel(u, v));
        }
      n += !da;
    }
  return n;
}

TEST(BoegenDatei, CurvedFiguresRenderWhereTheRasterCanvasDrawsThem) {
  if (!kv::pdftest::befehl("qpdf --version").ok || !kv::pdftest::befehl("pdftoppm -v").ok)
    GTEST_SKIP() << "qpdf/poppler missing";
  using namespace kv::platform;
  struct Fall {
    const char* name;
    std::function<void(Canvas&)> zeichnen;
  } faelle[] = {
      {"ellipse", [](Canvas& c) { c.ellipse(20, 30, 221, 151); }},
      {"circle", [](Canvas& c) { c.ellipse(250, 50, 351, 151); }},
      {"arcs of every quadrant",
       [](Canvas& c) {
         c.arc(20, 20, 181, 181, 180, 100, 100, 20);   // first quadrant
         c.arc(200, 20, 361, 181, 280, 20, 200, 100);  // second
         c.arc(20, 100, 181, 261, 20, 180, 100, 260);  // third
         c.arc(200, 100, 361, 261, 280, 260, 360, 180);  // fourth
       }},
      {"arcs of a quarter and of three quarters",
       [](Canvas& c) {
         c.arc(20, 20, 201, 141, 200, 80, 110, 20);
         c.arc(220, 20, 381, 181, 300, 20, 380, 100);
       }},
      {"pie and chord",
       [](Canvas& c) {
         c.pie(20, 20, 181, 181, 180, 100, 20, 40);
         c.chord(200, 20, 381, 181, 380, 60, 220, 160);
       }},
      {"round rectangle", [](Canvas& c) { c.roundRect(30, 40, 331, 231, 40, 40); }},
      {"bitmaps, a part of a bitmap and a pattern blit",
       [](Canvas& c) {
         // Both colours of the chequered bitmap have a channel at 0, so tinte() sees the whole
         // bitmap as ink and the case tests where it lands.
         Image bild(4, 3);
         for (int32_t y = 0; y < 3; ++y)
           for (int32_t x = 0; x < 4; ++x) bild.setPixel(x, y, (x + y) % 2 ? rgb(200, 0, 0) : rgb(0, 0, 160));
         c.stretchDIBits(20, 30, 120, 90, 0, 0, 4, 3, bild, SRCCOPY);
         c.stretchBlt(200, 30, 100, 100, bild, 1, 1, 2, 2, SRCCOPY);
         c.patBlt(40, 200, 250, 40, PATCOPY);
       }},
  };
  const fs::path dir = kv::pdftest::tempOrdner("kvboegen");
  ASSERT_FALSE(dir.empty());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Metafile mf;
    {
      MetafileCanvas c(mf, 400, 300);
      Pen pen;
      pen.width = 1;
      c.setPen(pen);
      Brush b;
      b.color = rgb(0, 0, 200);
      c.setBrush(b);
      f.zeichnen(c);
      // The recording is finished, and the canvas gone, before mf.bytes() is read below.
      c.finish();
    }
    const std::string pfad = (dir / "bogen.pdf").string();
    // 400 x 300 units at 96 dpi are 300 x 225 points (400 * 72 / 96 = 300), so rendering at 96 dpi
    // gives one pixel per unit again.
    ASSERT_TRUE(kv::pdftest::metafileseite(pfad, mf.bytes(), 300, 225));
    const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
    EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
    std::string fehler;
    // With smoothing off, thin lines are not blended into light greys that would miss the
    // threshold of tinte().
    const Image pdf = kv::pdftest::seiterendern(pfad, 1, 96, &fehler, {}, "-aa no -aaVector no");
    ASSERT_GE(pdf.width(), 400) << fehler;
    Image raster(pdf.width(), pdf.height());
    {
      RasterCanvas rc(raster);
      Brush weiss;
      weiss.color = rgb(255, 255, 255);
      // A white ground makes sure that only what the metafile draws can count as ink.
      rc.fillRect(Rect{0, 0, raster.width(), raster.height()}, weiss);
      ASSERT_TRUE(playMetafile(rc, mf, Rect{0, 0, 400, 300}));
    }
    int tinteRaster = 0;
    for (int32_t y = 0; y < raster.height(); ++y)
      for (int32_t x = 0; x < raster.width(); ++x) tinteRaster += tinte(raster.pixel(x, y));
    // An empty raster picture would have no pixel without a partner, so the comparison needs proof
    // that something was drawn.
    ASSERT_GT(tinteRaster, 100);
    // The first check finds ink that the PDF has in excess, the second ink that it lacks.
    EXPECT_EQ(ohnePartner(pdf, raster), 0);
    EXPECT_EQ(ohnePartner(raster, pdf), 0);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
