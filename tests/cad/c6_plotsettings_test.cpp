// Plot settings: defaults of a new page setup, the scale in both paper
// units, margins and boxes under rotation, the plot area cut to a window,
// and the setup for printing a box.

#include <gtest/gtest.h>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/model/kxplotsettings.h"

namespace c6_plotsettings {
using namespace kv::cad;

// The expected numbers are the values a new object holds before any setter runs. 688 is 512 + 128
// + 32 + 16, so bit 16, which SetupFromBox below also looks for, is already set in a new object.
TEST(C6PlotSettings, Defaults) {
  TkxDXFPlotSettings s;
  const TkxPlotSettingsData& d = *s.GetData();
  EXPECT_EQ(d.PlotLayoutFlags, 688);
  EXPECT_EQ(d.PaperUnits, 1);
  EXPECT_EQ(d.StandardScaleType, 16);
  EXPECT_EQ(d.PlotType, 5);
  EXPECT_EQ(d.ShadePlotCustomDPI, 100);
  EXPECT_DOUBLE_EQ(d.NumeratorOfCustomScale, 1);
  EXPECT_DOUBLE_EQ(d.DenominatorOfCustomScale, 1);
  EXPECT_DOUBLE_EQ(d.StandardScaleFactor, 1);
  // While the page setup has no name, GetEntName falls back to the type name. Once PageSetupName
  // is written straight into the data, both getters return it without any further call.
  EXPECT_EQ(s.GetEntName(), "PLOTSETTINGS");
  s.GetData()->PageSetupName = "A3 quer";
  EXPECT_EQ(s.GetName(), "A3 quer");
  EXPECT_EQ(s.GetEntName(), "A3 quer");
  TkxDXFPlotSettings copy;
  // AssignEntity has to carry the data across, since the name was written through GetData and not
  // through a setter.
  copy.AssignEntity(&s);
  EXPECT_EQ(copy.GetName(), "A3 quer");
}

TEST(C6PlotSettings, Scale) {
  // The scale is denominator over numerator, so 1:100 gives 100 and 2:1 gives 0.5. With units 0
  // the quotient is also divided by 25.4, which turns 1:25.4 into 1. A zero numerator gives 1 in
  // both units instead of a division by zero, and that 1 is not divided by 25.4.
  const struct {
    uint8_t Units;
    double Num, Den, Scale;
  } cases[] = {{1, 1, 1, 1}, {0, 1, 25.4, 1}, {1, 1, 100, 100}, {1, 2, 1, 0.5}, {1, 0, 5, 1}, {0, 0, 5, 1}};
  for (const auto& k : cases) {
    TkxDXFPlotSettings s;
    s.GetData()->PaperUnits = k.Units;
    s.SetCustomScale(k.Num, k.Den);
    EXPECT_DOUBLE_EQ(GetPlotScale(s), k.Scale) << int(k.Units) << " " << k.Num << ":" << k.Den;
  }
}

TEST(C6PlotSettings, MarginsAndBoxesUnderRotation) {
  // Stored margins left 5, top 1, right 2, bottom 3 on A4 landscape, 1:1.
  const struct {
    // Each rotation step moves the margins on by one side: the new left is the old top, the new
    // top the old right, the new right the old bottom and the new bottom the old left. Step 1
    // therefore turns 5, 1, 2, 3 into 1, 2, 3, 5.
    uint8_t Rotation;
    double L, T, R, B;  // margins after rotation
    // Compared with the size p2 - p1 and not with p2 itself, because the paper box starts at
    // negative coordinates. Odd rotations exchange 297 and 210.
    TFPoint Paper2;     // far corner of the paper box
  } cases[] = {
      {0, 5, 1, 2, 3, {297, 210, 0}}, {1, 1, 2, 3, 5, {210, 297, 0}}, {2, 2, 3, 5, 1, {297, 210, 0}},
      {3, 3, 5, 1, 2, {210, 297, 0}}, {7, 5, 1, 2, 3, {297, 210, 0}},  // out of range reads as 0
  };
  for (const auto& k : cases) {
    TkxDXFPlotSettings s;
    TkxPlotSettingsData& d = *s.GetData();
    d.PaperWidth = 297;
    d.PaperHeight = 210;
    d.LeftMargin = 5;
    d.TopMargin = 1;
    d.RightMargin = 2;
    d.BottomMargin = 3;
    d.PlotRotation = k.Rotation;
    double l, t, r, b;
    GetPlotMargins(s, l, t, r, b);
    EXPECT_EQ((std::array{l, t, r, b}), (std::array{k.L, k.T, k.R, k.B})) << int(k.Rotation);
    TFPoint p1, p2, q1, q2;
    // For rotation 0 the paper runs from (-5, -3) to (292, 207), and the printable box from (0, 0)
    // to (290, 206).
    GetPlotPaperBox(s, p1, p2);
    EXPECT_DOUBLE_EQ(p2.X - p1.X, k.Paper2.X) << int(k.Rotation);
    EXPECT_DOUBLE_EQ(p2.Y - p1.Y, k.Paper2.Y) << int(k.Rotation);
    GetPlotPrintableBox(s, q1, q2);
    // The printable box starts at the printable origin, inside the paper by
    // the left and bottom margins.
    EXPECT_DOUBLE_EQ(q1.X, 0);
    EXPECT_DOUBLE_EQ(q1.Y, 0);
    EXPECT_DOUBLE_EQ(p1.X, -k.L);
    EXPECT_DOUBLE_EQ(p1.Y, -k.B);
    // The margins subtracted here are the rotated ones. For rotation 1 this gives 210 - 1 - 3 =
    // 206 wide and 297 - 2 - 5 = 290 high.
    EXPECT_DOUBLE_EQ(q2.X, k.Paper2.X - k.L - k.R);
    EXPECT_DOUBLE_EQ(q2.Y, k.Paper2.Y - k.T - k.B);
  }
}

// With all margins zero the paper box and the printable box must coincide and start at the origin.
// Rotation then shows only in the exchange of width and height.
TEST(C6PlotSettings, PaperWithoutMargins) {
  for (uint8_t rot : {0, 1}) {
    TkxDXFPlotSettings s;
    s.GetData()->PaperWidth = 297;
    s.GetData()->PaperHeight = 210;
    s.GetData()->PlotRotation = rot;
    TFPoint p1, p2, q1, q2;
    GetPlotPaperBox(s, p1, p2);
    GetPlotPrintableBox(s, q1, q2);
    const TFPoint far = rot ? TFPoint{210, 297, 0} : TFPoint{297, 210, 0};
    for (const TFPoint* p : {&p1, &q1}) EXPECT_TRUE(p->X == 0 && p->Y == 0) << int(rot);
    for (const TFPoint* p : {&p2, &q2}) EXPECT_TRUE(p->X == far.X && p->Y == far.Y) << int(rot);
  }
}

TEST(C6PlotSettings, OriginsScaledAndRotated) {
  const struct {
    uint8_t Units, Rotation;
    double Den;
    // Printable is Origin minus the paper image origin (7, 8).
    TF2DPoint Origin, Printable;
  } cases[] = {
      {1, 0, 2, {-20, -40}, {-20 - 7, -40 - 8}},
      {1, 1, 2, {-40, -20}, {-40 - 7, -20 - 8}},
      {0, 0, 25.4, {-10, -20}, {-10 - 7 / 25.4, -20 - 8 / 25.4}},  // image origin not scaled
  };
  // The plot origin is negated and multiplied by the plot scale: 10 and 20 at 1:2 become -20 and
  // -40, and rotation 1 exchanges the two. The image origin is neither multiplied by the scale nor
  // exchanged. With units 0 it is only divided by 25.4, while the scale 25.4 / 25.4 = 1 leaves the
  // plot origin at -10, -20.
  for (const auto& k : cases) {
    TkxDXFPlotSettings s;
    TkxPlotSettingsData& d = *s.GetData();
    d.PaperUnits = k.Units;
    d.PlotRotation = k.Rotation;
    s.SetCustomScale(1, k.Den);
    d.PlotOriginX = 10;
    d.PlotOriginY = 20;
    d.PaperImageOriginX = 7;
    d.PaperImageOriginY = 8;
    TF2DPoint o, p;
    GetPlotOrigin(s, o);
    GetPlotPrintableOrigin(s, p);
    EXPECT_DOUBLE_EQ(o.X, k.Origin.X);
    EXPECT_DOUBLE_EQ(o.Y, k.Origin.Y);
    EXPECT_DOUBLE_EQ(p.X, k.Printable.X);
    EXPECT_DOUBLE_EQ(p.Y, k.Printable.Y);
  }
}

TEST(C6PlotSettings, PlotAreaCutToTheWindow) {
  const struct {
    uint8_t Type;
    double X1, Y1, X2, Y2;  // window corners, in any order
    double L, B, R, T;
  } cases[] = {
      {4, -50, -50, 500, 500, 0, 0, 297, 210},  // larger window: the printable box
      {4, 10, 20, 100, 80, 10, 20, 100, 80},
      {4, 100, 80, 10, 20, 10, 20, 100, 80},     // corners exchanged
      {4, 200, 100, 400, 300, 200, 100, 297, 210},
      {5, 10, 20, 100, 80, 0, 0, 297, 210},      // not a window plot
  };
  // The window counts only for plot type 4. Its corners are put in order first, then it is
  // intersected with the printable box, which is the whole 297 x 210 sheet because no margins are
  // set. The window 200..400 by 100..300 is thus cut to 200..297 by 100..210.
  for (const auto& k : cases) {
    TkxDXFPlotSettings s;
    TkxPlotSettingsData& d = *s.GetData();
    d.PaperWidth = 297;
    d.PaperHeight = 210;
    d.PlotType = k.Type;
    d.WindowLowerLeftX = k.X1;
    d.WindowLowerLeftY = k.Y1;
    d.WindowUpperRightX = k.X2;
    d.WindowUpperRightY = k.Y2;
    TFRect r;
    GetPlotArea(s, r);
    EXPECT_EQ((std::array{r.Left, r.Bottom, r.Right, r.Top}), (std::array{k.L, k.B, k.R, k.T}))
        << int(k.Type) << " " << k.X1 << "," << k.Y1;
  }
}

TEST(C6PlotSettings, SetupFromBox) {
  const struct {
    // The boxes measure 400 x 100 and 100 x 480. The second one starts at (10, 20), so an origin
    // that is not zero is covered too.
    TFRect Box;
    bool Ok;
  } cases[] = {
      {{0, 100, 0, 400, 0, 0}, true},    // landscape box
      {{10, 500, 0, 110, 20, 0}, true},  // portrait box
  };
  for (const auto& k : cases) {
    TkxDXFPlotSettings s;
    ASSERT_EQ(s.SetupFromBox(k.Box), k.Ok);
    const TkxPlotSettingsData& d = *s.GetData();
    EXPECT_EQ(d.PlotType, 1);
    EXPECT_EQ(d.PrinterName, "None");
    EXPECT_EQ(d.PaperUnits, 1);
    EXPECT_EQ(d.StandardScaleType, 0);
    EXPECT_TRUE(d.PlotLayoutFlags & 16);
    EXPECT_FALSE(d.PaperSizeName.empty());
    EXPECT_DOUBLE_EQ(d.PaperImageOriginX, -k.Box.Left);
    // The image origin is the negated lower-left corner. As the printable origin subtracts it, the
    // second box's -10 and -20 bring the printable box back to (10, 20), which the last two checks
    // of the loop confirm.
    EXPECT_DOUBLE_EQ(d.PaperImageOriginY, -k.Box.Bottom);
    // The box fits into the printable area and fills it in one direction.
    TFPoint a, b;
    GetPlotPrintableBox(s, a, b);
    const double bw = k.Box.Right - k.Box.Left, bh = k.Box.Top - k.Box.Bottom;
    const double pw = b.X - a.X, ph = b.Y - a.Y;
    EXPECT_LE(bw, pw + 1e-9);
    EXPECT_LE(bh, ph + 1e-9);
    // One matching direction is enough, since the sheet need not have the proportions of the box.
    // The tolerance absorbs rounding in the differences.
    EXPECT_TRUE(std::abs(bw - pw) < 1e-9 || std::abs(bh - ph) < 1e-9) << bw << "x" << bh << " in " << pw << "x" << ph;
    // The box's lower-left corner lies at the printable origin.
    EXPECT_DOUBLE_EQ(a.X, k.Box.Left);
    EXPECT_DOUBLE_EQ(a.Y, k.Box.Bottom);
  }
  TkxDXFPlotSettings bad;
  TFRect empty;
  SetBadRect(empty);
  // A scale other than 1:1 is set first to show that a refused box still changes the object:
  // SetupFromBox returns false, yet 3:7 has become 1:1.
  bad.SetCustomScale(3, 7);
  EXPECT_FALSE(bad.SetupFromBox(empty));
  EXPECT_DOUBLE_EQ(bad.GetData()->NumeratorOfCustomScale, 1);
  EXPECT_DOUBLE_EQ(bad.GetData()->DenominatorOfCustomScale, 1);
}

}  // namespace c6_plotsettings
