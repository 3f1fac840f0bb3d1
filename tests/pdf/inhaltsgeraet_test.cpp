/*
 * Checks the PDF operators a content device writes for pens, brushes, transforms, clips and text,
 * by comparing its buffer text or the finished stream. Most tests share a fixture that opens the
 * device on a stream; they select pens and brushes and compare what one painted shape adds. The
 * device remembers the state already written, so the expected text depends on the order of the
 * calls before it. Output has to be started before drawing and ended before the stream data is
 * read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/stroeme.h"
#include "tests/pdf/pdfausgabe.h"

using namespace kv::pdf;

namespace {

// Content device that records the pattern fills it is asked for.
struct Mustergeraet : TKPGenericPSDevice {
  std::vector<std::vector<int32_t>> muster;
  // Records the request and writes nothing, so the buffer shows no pattern operators. The colour
  // is kept as its raw number.
  void SetPatternFill(TKPPDFDeviceWorkBuffer*, int32_t Pattern, int32_t Hatch, TColor Color) override {
    muster.push_back({Pattern, Hatch, int32_t(Color)});
  }
};

// An open device at 72 dpi: one logical unit is one point.
struct Inhalt : ::testing::Test {
  // The order matters: the stream takes the address of this output when it is initialised, and the
  // device is destroyed before both.
  kv::testhilfe::Pdfausgabe ausgabe;
  TKPPDFStream strom{&ausgabe, kpStreamContent};
  Mustergeraet d;
  void SetUp() override {
    d.Stack.SetResolution(72, 72);
    ASSERT_TRUE(d.StartOutput(&strom));
  }
  void stift(uint32_t style, int32_t width, TColor color) {
    d.SelectObject(d.CreatePen(style, width, color));
  }
  void pinsel(uint32_t style, TColor color, uint32_t hatch = 0) {
    d.SelectObject(d.CreateBrush(style, color, hatch));
  }
  // Operators written by one painted shape.
  std::string form(bool stroke, bool fill) {
    // Taking the length first leaves out earlier output. No path points are added, so the result
    // holds just state changes and the paint operator.
    const size_t vorher = d.BufferText().size();
    d.BeginPathOutput(false);
    d.PaintShape(stroke, fill);
    return d.BufferText().substr(vorher);
  }
};

TEST(Inhaltsgeraet, OpenAndCloseWithNothingDrawn) {
  kv::testhilfe::Pdfausgabe ausgabe;
  TKPPDFStream strom(&ausgabe, kpStreamContent);
  TKPGenericPSDevice d;
  EXPECT_THROW(d.EndOutput(), std::logic_error);
  // A refused start leaves the device closed: the text and path calls below still throw, and a
  // later start with a stream succeeds.
  EXPECT_THROW(d.StartOutput(nullptr), std::logic_error);
  int32_t x = 0, y = 0;
  EXPECT_THROW(d.BeginText(x, y, 0, 0), std::logic_error);
  EXPECT_THROW(d.BeginPathOutput(false), std::logic_error);
  ASSERT_TRUE(d.StartOutput(&strom));
  EXPECT_THROW(d.StartOutput(&strom), std::logic_error);
  // popping beyond the first level writes nothing
  d.PopClipState();
  d.EndOutput();
  ASSERT_TRUE(strom.Data.has_value());
  EXPECT_EQ(*strom.Data, "q Q ");
  EXPECT_FALSE(d.OutputOpen);
}

TEST_F(Inhalt, ResetAndClipLevelsKeepQInStep) {
  d.PushClipState();
  d.PushClipState();
  EXPECT_EQ(d.WriterDepth(), 3);
  d.Reset();  // a new page: exactly one level again
  EXPECT_EQ(d.WriterDepth(), 1);
  d.PopClipState();
  d.EndOutput();
  // The start writes one q and the two pushes two more. Reset closes all three and opens a new
  // one, the pop at the base level adds nothing, and the end writes the last Q.
  EXPECT_EQ(*strom.Data, "q q q Q Q Q q Q ");
}

TEST_F(Inhalt, SamePenAndBrushAreWrittenOnce) {
  stift(0, 2, 0x0000FF);
  pinsel(0, 0x00FF00);
  // TColor holds red in its lowest byte, so 0x0000FF is a red pen, "1 0 0 RG". The star in "b*" is
  // the even-odd rule, which winding mode removes below.
  EXPECT_EQ(form(true, true), "0 1 0 rg 1 0 0 RG 2 w 1 J 1 j [] 0 d b* ");
  EXPECT_EQ(form(true, true), "b* ");
  d.SetPolyFillMode(2);  // winding
  EXPECT_EQ(form(false, true), "f ");
  // only what changed is written again
  pinsel(0, 0xFF0000);
  EXPECT_EQ(form(true, true), "0 0 1 rg b ");
  stift(0, 3, 0x0000FF);  // a newly selected pen writes its whole state
  EXPECT_EQ(form(true, false), "1 0 0 RG 3 w 1 J 1 j [] 0 d S ");
}

TEST_F(Inhalt, PenStylesCapsAndJoins) {
  // 72 dpi: dash unit 0.1 point; width 2
  struct Fall {
    // The low values choose the dash pattern, 0x100 and 0x200 the line cap, 0x1000 and 0x2000 the
    // join. In style 3 the gaps grow with the pen, 1.4 here against 0.45 at width 1, while the
    // dash stays 1 and the dot 0.1.
    uint32_t style;
    const char* ops;
  } faelle[] = {
      {0, "0 G 2 w 1 J 1 j [] 0 d S "},
      {1, "0 G 2 w 1 J 1 j [1 2] 0 d S "},
      {2, "0 G 2 w 1 J 1 j [1 8] 0 d S "},
      {3, "0 G 2 w 1 J 1 j [1 1.4 0.1 1.4] 0 d S "},
      {4, "0 G 2 w 1 J 1 j [0.7 2 1 2 1 2] 0 d S "},
      {0x100, "0 G 2 w 2 J 1 j [] 0 d S "},
      {0x200 | 0x2000, "0 G 2 w 0 J 10 M 0 j [] 0 d S "},
      {0x1000, "0 G 2 w 1 J 2 j [] 0 d S "},
  };
  form(false, true);  // the brush is written once
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.style);
    stift(f.style, 2, 0);
    EXPECT_EQ(form(true, false), f.ops);
  }
  // a solid pen after a dashed one ends the dash array
  stift(1, 2, 0);
  form(true, false);
  // The flag records that a dash array is in force in the output, so that it can be ended later.
  EXPECT_TRUE(d.DashWritten);
  stift(0, 2, 0);
  EXPECT_NE(form(true, false).find("[] 0 d "), std::string::npos);
  EXPECT_FALSE(d.DashWritten);
  // a null pen strokes nothing and writes no dash
  stift(5, 2, 0);
  const std::string n = form(true, false);
  EXPECT_EQ(n.find(" d "), std::string::npos);
  EXPECT_EQ(n.substr(n.size() - 2), "n ");
}

TEST_F(Inhalt, ZeroWidthAndContentDivisor) {
  stift(0, 0, 0);
  EXPECT_EQ(form(true, false), "0 g 0 G 0 w 1 J 1 j [] 0 d S ");
  EXPECT_EQ(form(true, false), "S ");
  // The two divisors and the buffer's own are set to the same value. Width 20 divided by 10 is
  // then written as "2 w".
  d.DefaultContentDivisor = 10;
  d.ContentDivisor = 10;
  d.Buffer.Divisor = 10;
  stift(0, 20, 0);
  form(true, false);
  // with a divisor the width goes again before every stroke
  const std::string zweite = form(true, false);
  EXPECT_NE(zweite.find("2 w "), std::string::npos) << zweite;
}

TEST_F(Inhalt, NullBrushEndsPatternFill) {
  stift(5, 0, 0);
  pinsel(2, 0x0000FF, 3);  // hatch 3
  form(false, true);
  ASSERT_EQ(d.muster.size(), 1u);
  // The hatch number arrives as the first argument, the pattern, and the hatch argument itself
  // stays 0.
  EXPECT_EQ(d.muster[0], (std::vector<int32_t>{3, 0, 0x0000FF}));
  EXPECT_EQ(d.CurrentWriterState().FillKind, 4);
  pinsel(1, 0);  // null brush
  const std::string ops = form(false, true);
  ASSERT_EQ(d.muster.size(), 2u);
  // A call with three zeros ends the pattern, and no fill operator follows.
  EXPECT_EQ(d.muster[1], (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(ops.find(" f"), std::string::npos);
}

TEST_F(Inhalt, PaintOperatorOptions) {
  stift(0, 1, 0);
  pinsel(0, 0xFFFFFF);
  d.SetModes(modeBit(kpWhiteBrushIsTransparent));
  std::string ops = form(true, true);
  EXPECT_EQ(ops.substr(ops.size() - 2), "S ");
  d.SetModes(modeBit(kpNeverFill));
  pinsel(0, 0x00FF00);
  ops = form(false, true);
  // With this mode a requested fill turns into a stroke, even though no stroke was asked for.
  EXPECT_EQ(ops.substr(ops.size() - 2), "S ");
  // null pen and null brush: a pure path is ended only when a clip made it pending
  d.SetModes(modeBit(kpClipRectSupport));
  stift(5, 0, 0);
  pinsel(1, 0);
  d.BeginPathOutput(false);
  const size_t vorher = d.BufferText().size();
  d.WritePaintOperator(true, true, false);
  EXPECT_EQ(d.BufferText().substr(vorher).find("n "), std::string::npos);
  const size_t v2 = d.BufferText().size();
  d.WritePaintOperator(false, false, true);
  EXPECT_EQ(d.BufferText().substr(v2), "W* n ");
}

TEST_F(Inhalt, TransformWrittenOnlyWhenChanged) {
  stift(0, 1, 0);
  d.SetViewportOrg(100, 0);
  std::string ops = form(true, false);
  // rfind with position 0 tests for a prefix: the matrix must come before the pen state and the
  // painting.
  EXPECT_EQ(ops.rfind("1 0 0 1 100 0 cm ", 0), 0u) << ops;
  ops = form(true, false);
  EXPECT_EQ(ops.find(" cm "), std::string::npos) << ops;
  // a scale is written relative to the level's matrix
  d.SetWorldTransform(2, 0, 0, 2, 0, 0);
  ops = form(true, false);
  EXPECT_NE(ops.find(" cm "), std::string::npos) << ops;
}

TEST_F(Inhalt, RebuildRepeatsClipRectangles) {
  d.SetModes(modeBit(kpDontStackWorldModifications));
  stift(0, 1, 0);
  d.PushClipState();
  auto& w = d.CurrentWriterState();
  // The clips are put straight into the writer state. The last field selects the form: with 0,
  // corners 10,20 and 40,60 become "10 20 30 40 re"; with 1, the four corners are written as a
  // closed path.
  w.ClipCount = 2;
  w.Clips[0] = {10, 20, 40, 60, 0};
  w.Clips[1] = {1, 2, 3, 4, 1};
  d.SetWorldTransform(2, 0, 0, 2, 0, 0);
  const std::string ops = form(true, false);
  // A PDF clip or matrix can be undone only by Q, so both levels are closed and reopened, and then
  // the recorded clips are repeated before the new matrix.
  EXPECT_EQ(ops.rfind("Q Q q q 10 20 30 40 re W n 1 2 m 3 2 l 3 4 l 1 4 l h W n ", 0), 0u) << ops;
  EXPECT_NE(ops.find(" cm "), std::string::npos);
  EXPECT_EQ(d.WriterDepth(), 2);
}

TEST_F(Inhalt, TextEndsPathBeforeBT) {
  stift(0, 1, 0);
  d.BeginPathOutput(false);
  // Stands in for a path still waiting for its stroke. PDF allows no path painting inside a text
  // object, so "S" has to come before "BT".
  d.PendingPaint = 1;
  int32_t x = 5, y = 6;
  d.BeginText(x, y, 0, 0);
  const std::string t = d.BufferText();
  const size_t s = t.find("S "), bt = t.find("\nBT ");
  ASSERT_NE(s, std::string::npos);
  ASSERT_NE(bt, std::string::npos);
  EXPECT_LT(s, bt);
  EXPECT_NE(t.find(" Tm\n"), std::string::npos);
  d.EndOutput();
  // Ending the output also closes the open text object, before the level's Q.
  EXPECT_EQ(strom.Data->substr(strom.Data->size() - 5), "ET Q ");
}

TEST_F(Inhalt, WriteDashFromCurrentPoint) {
  stift(3, 1, 0);
  d.WriteDash(&d.Buffer);
  // The leading q comes from starting the output. The buffer is not cleared between calls, so each
  // expectation repeats the text so far.
  EXPECT_EQ(d.BufferText(), "q [1 0.45 0.1 0.45] 0 d ");
  stift(0, 1, 0);
  d.WriteDash(&d.Buffer);
  EXPECT_EQ(d.BufferText(), "q [1 0.45 0.1 0.45] 0 d [] 0 d ");
  d.WriteDash(&d.Buffer);  // nothing changed
  EXPECT_EQ(d.BufferText(), "q [1 0.45 0.1 0.45] 0 d [] 0 d ");
}

}  // namespace
