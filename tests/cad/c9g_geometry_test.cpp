// The blocks of generated dimensions: extension lines, the two halves of the
// dimension line, the text and the arrowheads for each kind of dimension and
// for the style variables that shape them; the fit of text and arrows, the
// leader to an outside text, suppressed lines and colours.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxdimgeometry.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace c9g_geometry {
using namespace kv::cad;

constexpr double c9gEps = 1e-6;

// Texts of the fake TrueType face: characters 0.5 h wide and h high, the box
// from the baseline up; the default text height is 0.18.
struct TkxC9gGeoDrawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9gGeoDrawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }
  TkxDXFDimension* generate(uint8_t Type, TFPoint P3, TFPoint P4, TFPoint DP, TFPoint TM,
                            const std::function<void(TkxDXFDimension&)>& Setup = {}) {
    auto* d = new TkxDXFDimension();
    Conv.GetCurrentLayoutBlock()->AddEntity(d);
    d->DimType = Type;
    d->SetStyle(Conv.DimStyleByName("STANDARD"));
    d->SetDefPoint3(P3);
    d->SetDefPoint4(P4);
    d->SetDefPoint(DP);
    d->TextMidPoint = TM;
    if (Setup) Setup(*d);
    Conv.Loads(d);
    return d;
  }
};

// The parts of a generated block: leader lines, the four lines (extension
// lines at DefPoint4 and DefPoint3, then the two halves), the text and the
// inserts (two arrows, then the ticks).
struct TkxC9gParts {
  std::vector<TkxDXFPoint*> Points;
  std::vector<TkxDXFLine*> Leader;
  std::vector<TkxDXFLine*> Lines;
  TkxDXFText* Text = nullptr;
  std::vector<TkxDXFInsert*> Inserts;
};

TkxC9gParts c9gParts(TkxDXFDimension& D) {
  TkxC9gParts p;
  TkxDXFBlock* b = D.GetBlock();
  if (!b) return p;
  std::vector<TkxDXFLine*> lines;
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
    TkxDXFEntity* e = b->GetEntity(i);
    if (auto* pt = kx_cast<TkxDXFPoint>(e)) p.Points.push_back(pt);
    else if (auto* t = kx_cast<TkxDXFText>(e)) p.Text = t;
    else if (auto* n = kx_cast<TkxDXFInsert>(e)) p.Inserts.push_back(n);
    else if (auto* l = kx_cast<TkxDXFLine>(e)) lines.push_back(l);
  }
  if (lines.size() >= 4) {
    p.Leader.assign(lines.begin(), lines.end() - 4);
    p.Lines.assign(lines.end() - 4, lines.end());
  }
  return p;
}

void c9gExpectPoint(const TFPoint& Got, const TFPoint& Want, const char* What) {
  EXPECT_NEAR(Got.X, Want.X, c9gEps) << What;
  EXPECT_NEAR(Got.Y, Want.Y, c9gEps) << What;
}
void c9gExpectLine(const TkxDXFLine* L, const TFPoint& S, const TFPoint& E, const char* What) {
  ASSERT_NE(L, nullptr) << What;
  c9gExpectPoint(L->Point, S, What);
  c9gExpectPoint(L->Point1, E, What);
}
double c9gTurn(double A) {
  double r = std::fmod(A, 360);
  return r < -1e-9 ? r + 360 : (r > 360 - 1e-6 ? r - 360 : r);
}
void c9gExpectInsert(const TkxDXFInsert* I, const char* Block, const TFPoint& At, double Rotation, double Scale,
                     const char* What) {
  ASSERT_NE(I, nullptr) << What;
  ASSERT_NE(I->GetBlock(), nullptr) << What;
  EXPECT_EQ(I->GetBlock()->GetName(), Block) << What;
  c9gExpectPoint(I->GetPoint(), At, What);
  EXPECT_NEAR(c9gTurn(I->GetAngle()), c9gTurn(Rotation), 1e-4) << What;
  EXPECT_NEAR(I->GetScale().X, Scale, c9gEps) << What;
  EXPECT_NEAR(I->GetScale().Y, Scale, c9gEps) << What;
}

struct TkxC9gSeg {
  TFPoint S, E;
};

struct TkxC9gGeoCase {
  const char* Name;
  uint8_t Type;
  TFPoint P3, P4, DP, TM;
  std::function<void(TkxDXFDimension&)> Setup;
  TkxC9gSeg L0, L1, L2, L3;
  const char* Text;
  TFPoint TextAt;
  const char* Arrow1;
  TFPoint A1;
  double Rot1;
  const char* Arrow2;
  TFPoint A2;
  double Rot2;
  double ArrowScale;
  double TickScale;  // the ticks lie at the arrows, turned like the second
};

TEST(C9gGeometry, KindsAndStyleVariablesShapeTheBlock) {
  const TFPoint o{0, 0, 0};
  const double y = 19.82;  // DefPoint's Y less DIMEXE
  const char* cf = "_CLOSEDFILLED";
  // Horizontal 100 long, DefPoint3 at the origin, the line through Y 20.
  auto hor = [&](const char* Name, uint8_t Type, std::function<void(TkxDXFDimension&)> Setup, double Exo,
                 double Line, const char* Text, double W, double H, double As, double Exe) {
    return TkxC9gGeoCase{Name, Type, o, {100, 0, 0}, {100, 20, 0}, {50, 20, 0}, std::move(Setup),
                         {{100, Exo, 0}, {100, 20, 0}}, {{0, Exo, 0}, {0, 20, 0}},
                         {{100, Line, 0}, {50 + W / 2, Line, 0}}, {{0, Line, 0}, {50 - W / 2, Line, 0}},
                         Text, {50 - W / 2, Line - H / 2, 0},
                         cf, {0, Line, 0}, 180, cf, {100, Line, 0}, 0, As, Exe};
  };
  const TkxC9gGeoCase cases[] = {
      hor("linear, defaults", dtRotated, {}, 0.0625, y, "100,0000", 0.72, 0.18, 0.18, 0.18),
      hor("ordinate without block", dtOrdinate | dtOrdinateX, {}, 0.0625, y, "100,0000", 0.72, 0.18, 0.18, 0.18),
      hor("angular without block", dtAngular, {}, 0.0625, y, "100,0000", 0.72, 0.18, 0.18, 0.18),
      hor("diametric without block", dtDiameter, {}, 0.0625, y, "100,0000", 0.72, 0.18, 0.18, 0.18),
      hor("arrow size", dtRotated, [](TkxDXFDimension& D) { D.SetArrowSize(0.5); }, 0.0625, y, "100,0000", 0.72,
          0.18, 0.5, 0.18),
      hor("extension offset and extension", dtRotated,
          [](TkxDXFDimension& D) {
            D.GetProperties()->SetExtLineOffset(1);
            D.GetProperties()->SetExtLineExtension(2);
          },
          1, 18, "100,0000", 0.72, 0.18, 0.18, 2),
      hor("text height", dtRotated, [](TkxDXFDimension& D) { D.SetTextHeight(1); }, 0.0625, y, "100,0000", 4, 1,
          0.18, 0.18),
      hor("linear scale", dtRotated, [](TkxDXFDimension& D) { D.SetLinearScale(0.5); }, 0.0625, y, "50,0000",
          0.63, 0.18, 0.18, 0.18),
      hor("decimal places", dtRotated, [](TkxDXFDimension& D) { D.SetDecimalPlaces(2); }, 0.0625, y, "100,00",
          0.54, 0.18, 0.18, 0.18),
      hor("text override", dtRotated, [](TkxDXFDimension& D) { D.SetTextOverride("ABC"); }, 0.0625, y, "ABC",
          0.27, 0.18, 0.18, 0.18),
      // Text above: its box stands on the line, which runs unbroken.
      {"text above", dtRotated, o, {100, 0, 0}, {100, 20, 0}, {50, 20, 0},
       [](TkxDXFDimension& D) { D.SetTextAbove(1); },
       {{100, 0.0625, 0}, {100, 20, 0}}, {{0, 0.0625, 0}, {0, 20, 0}},
       {{100, y, 0}, {0, y, 0}}, {{0, y, 0}, {0, y, 0}},
       "100,0000", {49.64, y, 0}, cf, {0, y, 0}, 180, cf, {100, y, 0}, 0, 0.18, 0.18},
      // A wide gap leaves no room for the text between the arrows: they
      // move outside and point in.
      {"text gap", dtRotated, o, {2, 0, 0}, {2, 20, 0}, {1, 20, 0},
       [](TkxDXFDimension& D) { D.GetProperties()->SetTextGap(0.5); },
       {{2, 0.0625, 0}, {2, 20, 0}}, {{0, 0.0625, 0}, {0, 20, 0}},
       {{0, y, 0}, {0, y, 0}}, {{2, y, 0}, {2, y, 0}},
       "2,0000", {1 - 0.27, y - 0.09, 0}, cf, {0, y, 0}, 0, cf, {2, y, 0}, 180, 0.18, 0.18},
      // Aligned: the line is parallel to DefPoint3-DefPoint4 (3-4-5).
      {"aligned", dtAligned, o, {30, 40, 0}, {22, 46, 0}, {15, 26, 0}, {},
       {{29.95, 40.0375, 0}, {22, 46, 0}}, {{-0.05, 0.0375, 0}, {-8, 6, 0}},
       {{22.144, 45.892, 0}, {7.2115, 25.982, 0}}, {{-7.856, 5.892, 0}, {7.0765, 25.802, 0}},
       "50,0000", {6.829, 25.802, 0}, cf, {-7.856, 5.892, 0}, 233.130102, cf, {22.144, 45.892, 0}, 53.130102,
       0.18, 0.18},
      // Radial with DefPoint on DefPoint4: the dimension line runs from
      // DefPoint4 to DefPoint3, the extension lines shrink to points.
      {"radial on its definition point", dtRadius, o, {10, 0, 0}, {10, 0, 0}, {5, 3, 0},
       [](TkxDXFDimension& D) { D.SetArrowType1(akOblique); },
       {{10, 0, 0}, {10, 0, 0}}, {o, o}, {{10, 0, 0}, {5.315, 0, 0}}, {o, {4.685, 0, 0}},
       "10,0000", {4.685, -0.09, 0}, "_OBLIQUE", o, 180, "_OBLIQUE", {10, 0, 0}, 0, 0.18, 0.18},
      // Separate arrows: the first at the tip next to DefPoint3.
      {"separate arrows", dtRotated, o, {100, 0, 0}, {100, 20, 0}, {50, 20, 0},
       [](TkxDXFDimension& D) {
         D.SetSeparateArrows(true);
         D.SetArrowType2(akDot);
         D.SetArrowType3(akOpen);
       },
       {{100, 0.0625, 0}, {100, 20, 0}}, {{0, 0.0625, 0}, {0, 20, 0}},
       {{100, y, 0}, {50.36, y, 0}}, {{0, y, 0}, {49.64, y, 0}},
       "100,0000", {49.64, 19.73, 0}, "_DOT", {0, y, 0}, 180, "_OPEN", {100, y, 0}, 0, 0.18, 0.18},
  };
  for (const TkxC9gGeoCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TkxC9gGeoDrawing d;
    TkxDXFDimension* dim = d.generate(k.Type, k.P3, k.P4, k.DP, k.TM, k.Setup);
    TkxC9gParts p = c9gParts(*dim);
    ASSERT_EQ(p.Lines.size(), 4u);
    ASSERT_NE(p.Text, nullptr);
    c9gExpectLine(p.Lines[0], k.L0.S, k.L0.E, "extension line at DefPoint4");
    c9gExpectLine(p.Lines[1], k.L1.S, k.L1.E, "extension line at DefPoint3");
    c9gExpectLine(p.Lines[2], k.L2.S, k.L2.E, "first half");
    c9gExpectLine(p.Lines[3], k.L3.S, k.L3.E, "second half");
    EXPECT_EQ(p.Text->GetText(), k.Text);
    c9gExpectPoint(p.Text->GetPoint(), k.TextAt, "text");
    ASSERT_EQ(p.Inserts.size(), 4u);
    c9gExpectInsert(p.Inserts[0], k.Arrow1, k.A1, k.Rot1, k.ArrowScale, "first arrow");
    c9gExpectInsert(p.Inserts[1], k.Arrow2, k.A2, k.Rot2, k.ArrowScale, "second arrow");
    c9gExpectInsert(p.Inserts[2], "kxCLOSEDFILEDLINE", k.A1, k.Rot2, k.TickScale, "first tick");
    c9gExpectInsert(p.Inserts[3], "kxCLOSEDFILEDLINE", k.A2, k.Rot2, k.TickScale, "second tick");
    EXPECT_TRUE(p.Leader.empty());
    ASSERT_EQ(p.Points.size(), 2u);
    c9gExpectPoint(p.Points[0]->GetPoint(), k.P4, "definition point 4");
    c9gExpectPoint(p.Points[1]->GetPoint(), k.P3, "definition point 3");
  }
}

TEST(C9gGeometry, FitOfTextAndArrows) {
  struct Case {
    double DimLen, ArrowSize, TextSpan, Gap, Direction;
    int32_t Fit;
  } cases[] = {
      {10, 0.18, 2, 0.0625, 0, dfInside},     {0.5, 0.18, 2, 0.0625, 0, dfNothingFits},
      {0.54, 0.18, 2, 0.0625, 0, dfNothingFits}, {0.7, 0.18, 2, 0.0625, 0, dfArrowsInside},
      {3, 0.18, 5, 0.0625, 0, dfTextInside},  {0.9, 0.18, 5, 0.0625, 70, dfTextInside},
      {0.9, 0.18, 5, 0.0625, 190, dfTextInside}, {0.9, 0.18, 5, 0.0625, 90, dfArrowsInside},
      {0, 0, 1, 0.0625, 0, dfNothingFits},
  };
  for (const Case& k : cases)
    EXPECT_EQ(DimensionFit(k.DimLen, k.ArrowSize, k.TextSpan, k.Gap, k.Direction), k.Fit)
        << k.DimLen << " " << k.TextSpan << " " << k.Direction;
}

TEST(C9gGeometry, TextTurnsToReadUpright) {
  struct Case {
    uint8_t Alignment;
    double Angle, Text;
  } cases[] = {{1, 135, 315}, {0, 135, 0}, {1, 180, 0}, {1, 270, 90}, {1, 300, 300}, {1, 45, 45}, {2, 200, 20}};
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(NormalizeTextAngle(k.Alignment, k.Angle), k.Text) << k.Angle;

  // An aligned text along a 3-4-5 line, turned about its middle.
  TkxC9gGeoDrawing d;
  TkxDXFDimension* dim = d.generate(dtAligned, {0, 0, 0}, {30, 40, 0}, {22, 46, 0}, {15, 26, 0},
                                    [](TkxDXFDimension& D) {
                                      D.GetProperties()->SetTextInsideHorizontal(false);
                                      D.GetProperties()->SetTextOutsideHorizontal(false);
                                    });
  TkxC9gParts p = c9gParts(*dim);
  ASSERT_NE(p.Text, nullptr);
  EXPECT_NEAR(p.Text->GetRotation(), 53.130102, 1e-4);
  c9gExpectPoint(p.Text->GetPoint(), {7.027, 25.586, 0}, "turned text");
  // A given text rotation wins.
  TkxDXFDimension* fixed = d.generate(dtAligned, {0, 0, 0}, {30, 40, 0}, {22, 46, 0}, {15, 26, 0},
                                      [](TkxDXFDimension& D) { D.SetTextRotation(10); });
  EXPECT_NEAR(c9gParts(*fixed).Text->GetRotation(), 10, 1e-6);
}

TEST(C9gGeometry, OutsideTextGetsALeader) {
  TkxC9gGeoDrawing d;
  const double y = 19.82;
  // Horizontal, 0.7 long: arrows inside, the text left of the DefPoint3
  // side behind a stub of one arrow size.
  TkxDXFDimension* h = d.generate(dtRotated, {0, 0, 0}, {0.7, 0, 0}, {0.7, 20, 0}, {0.35, 20, 0});
  TkxC9gParts p = c9gParts(*h);
  ASSERT_EQ(p.Leader.size(), 1u);
  c9gExpectLine(p.Leader[0], {0, y, 0}, {-0.18, y, 0}, "stub");
  c9gExpectPoint(p.Text->GetPoint(), {-0.18 - 0.0625 - 0.54, y - 0.09, 0}, "text");
  c9gExpectLine(p.Lines[2], {0.7, y, 0}, {0, y, 0}, "first half");
  c9gExpectLine(p.Lines[3], {0, y, 0}, {0.7, y, 0}, "second half");
  c9gExpectInsert(p.Inserts[0], "_CLOSEDFILLED", {0, y, 0}, 180, 0.18, "first arrow");

  // Text above: raised by half its height and the gap; the stub runs under
  // the whole text.
  TkxDXFDimension* above =
      d.generate(dtRotated, {0, 0, 0}, {0.7, 0, 0}, {0.7, 20, 0}, {0.35, 20, 0},
                 [](TkxDXFDimension& D) { D.SetTextAbove(1); });
  p = c9gParts(*above);
  ASSERT_EQ(p.Leader.size(), 1u);
  c9gExpectPoint(p.Text->GetPoint(), {-0.7825, y - 0.09 + 0.09 + 0.0625, 0}, "raised text");
  c9gExpectLine(p.Leader[0], {0, y, 0}, {-0.7825, y, 0}, "long stub");

  // Vertical, 0.7 long: the stub goes on along the line, a landing turns
  // to the text; the arrows point up and down.
  TkxDXFDimension* v = d.generate(dtRotated, {0, 0, 0}, {0, 0.7, 0}, {-10, 0.7, 0}, {-10, 0.35, 0});
  p = c9gParts(*v);
  ASSERT_EQ(p.Leader.size(), 2u);
  c9gExpectLine(p.Leader[0], {-9.82, 0, 0}, {-9.82, -0.18, 0}, "stub");
  c9gExpectLine(p.Leader[1], {-9.82, -0.18, 0}, {-9.64, -0.18, 0}, "landing");
  c9gExpectPoint(p.Text->GetPoint(), {-9.5775, -0.27, 0}, "text");
  c9gExpectInsert(p.Inserts[0], "_CLOSEDFILLED", {-9.82, 0, 0}, -90, 0.18, "first arrow");
  c9gExpectInsert(p.Inserts[1], "_CLOSEDFILLED", {-9.82, 0.7, 0}, 90, 0.18, "second arrow");
}

TEST(C9gGeometry, SuppressedLinesColoursAndDefinitionPoints) {
  TkxC9gGeoDrawing d;
  d.Conv.SetPointDisplayMode(3);
  TkxDXFDimension* dim = d.generate(dtRotated, {0, 0, 0}, {100, 0, 0}, {100, 20, 0}, {50, 20, 0},
                                    [](TkxDXFDimension& D) {
                                      TkxDXFDimensionProperties* o = D.GetProperties();
                                      o->SetSuppressExtLine1(true);
                                      o->SetSuppressDimLine1(true);
                                      o->SetDimLineColor(TkxColorCAD(0, 1));
                                      o->SetExtLineColor(TkxColorCAD(0, 3));
                                      o->SetTextColor(TkxColorCAD(0, 5));
                                      o->SetDimLineWeight(0.5);
                                    });
  TkxC9gParts p = c9gParts(*dim);
  ASSERT_EQ(p.Lines.size(), 4u);
  // DIMSE1 and DIMSD1 act on the side of DefPoint4.
  EXPECT_FALSE(p.Lines[0]->GetVisible());
  EXPECT_TRUE(p.Lines[1]->GetVisible());
  EXPECT_FALSE(p.Lines[2]->GetVisible());
  EXPECT_TRUE(p.Lines[3]->GetVisible());
  ASSERT_EQ(p.Inserts.size(), 4u);
  EXPECT_TRUE(p.Inserts[0]->GetVisible());   // at DefPoint3
  EXPECT_FALSE(p.Inserts[1]->GetVisible());  // at DefPoint4
  EXPECT_TRUE(p.Inserts[2]->GetVisible());
  EXPECT_FALSE(p.Inserts[3]->GetVisible());
  for (int i : {0, 1}) EXPECT_EQ(p.Lines[std::size_t(i)]->GetColorCAD().Value, 3);
  for (int i : {2, 3}) {
    EXPECT_EQ(p.Lines[std::size_t(i)]->GetColorCAD().Value, 1);
    EXPECT_DOUBLE_EQ(p.Lines[std::size_t(i)]->GetLineWeight(), 0.5);
  }
  for (TkxDXFInsert* i : p.Inserts) EXPECT_EQ(i->GetColorCAD().Value, 1);
  EXPECT_EQ(p.Text->GetColorCAD().Value, 5);

  TkxDXFLayer* defpoints = d.Conv.LayerByName("DEFPOINTS");
  ASSERT_EQ(p.Points.size(), 2u);
  for (TkxDXFPoint* pt : p.Points) {
    EXPECT_EQ(pt->GetLayer(), defpoints);
    EXPECT_EQ(pt->GetColorCAD().Value, 0);
  }
  EXPECT_FALSE(defpoints->IsVisible());
  EXPECT_EQ(d.Conv.GetPointDisplayMode(), 3);
}

TEST(C9gGeometry, UserPlacedTextMovesTheLineAndDropsTheTicks) {
  TkxC9gGeoDrawing d;
  TkxDXFDimension* dim = d.generate(dtUserText, {0, 0, 0}, {100, 0, 0}, {100, 20, 0}, {150, 30, 0});
  TkxC9gParts p = c9gParts(*dim);
  ASSERT_EQ(p.Lines.size(), 4u);
  c9gExpectLine(p.Lines[0], {100, 0.0625, 0}, {100, 30, 0}, "extension line at DefPoint4");
  c9gExpectLine(p.Lines[1], {0, 0.0625, 0}, {0, 30, 0}, "extension line at DefPoint3");
  EXPECT_NEAR(p.Lines[2]->Point.Y, 29.82, c9gEps);
  EXPECT_EQ(p.Text->GetText(), "100,0000");
  ASSERT_EQ(p.Inserts.size(), 2u);
  for (TkxDXFInsert* i : p.Inserts) EXPECT_EQ(i->GetBlock()->GetName(), "_CLOSEDFILLED");
}

}  // namespace c9g_geometry

namespace c9g_geometry {

// Odd input as a reader may hand it over: coinciding points, points on
// DefPoint4, infinite and undefined coordinates, negative and zero sizes.
// Every kind still gets a block with its lines, text and arrows.
TEST(C9gGeometry, OddInputStillGivesABlock) {
  const double nan = std::nan(""), inf = INFINITY;
  const TFPoint o{0, 0, 0};
  struct Case {
    TFPoint P3, P4, DP, TM;
  } cases[] = {
      {o, o, o, {1, 1, 0}},
      {o, {10, 0, 0}, {10, 0, 0}, {5, 3, 0}},
      {o, {10, 0, 0}, {10, 0, 0}, {5, -3, 0}},
      {o, {0, 10, 0}, {0, 10, 0}, {-3, 5, 0}},
      {o, {10, 10, 0}, {10, 10, 0}, {20, 5, 0}},
      {o, {1e300, 0, 0}, {1e300, 1e300, 0}, {1, 1, 0}},
      {o, {nan, 0, 0}, {nan, 5, 0}, {1, 1, 0}},
      {o, {inf, 0, 0}, {inf, 5, 0}, {1, 1, 0}},
      {{5, 5, 0}, {5, 5, 0}, {5, 6, 0}, {5, 7, 0}},
  };
  const uint8_t types[] = {0, 1, 2, 3, 4, 5, 6, 32, 64, 70, 128, 129, 130, 160};
  for (const Case& k : cases)
    for (uint8_t type : types)
      for (int sizes = 0; sizes < 2; ++sizes) {
        SCOPED_TRACE(testing::Message() << int(type) << " " << k.P4.X << "," << k.P4.Y << " sizes " << sizes);
        TkxC9gGeoDrawing d;
        TkxDXFDimension* dim = d.generate(type, k.P3, k.P4, k.DP, k.TM, [&](TkxDXFDimension& D) {
          if (!sizes) return;
          D.SetArrowSize(-1);
          D.GetProperties()->SetTextGap(0);
          D.GetProperties()->SetExtLineExtension(0);
          D.SetDecimalPlaces(1000);
          D.SetTextAbove(1);
          D.GetProperties()->SetTextInsideHorizontal(false);
        });
        TkxC9gParts p = c9gParts(*dim);
        ASSERT_EQ(p.Lines.size(), 4u);
        ASSERT_NE(p.Text, nullptr);
        EXPECT_GE(p.Inserts.size(), 2u);
      }
}

}  // namespace c9g_geometry

namespace c9g_geometry {

// A rotated dimension whose DefPoint lies on DefPoint4 and whose text lies
// beside the measured segment: it measures from DefPoint along the line to
// its text, DefPoint4 moving to the foot from DefPoint3.
TEST(C9gGeometry, DefPointOnDefPoint4MeasuresTowardsTheText) {
  TkxC9gGeoDrawing d;
  TkxDXFDimension* dim = d.generate(dtRotated, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {5, 5, 0});
  c9gExpectPoint(dim->GetDefPoint4(), {5, 5, 0}, "moved DefPoint4");
  TkxC9gParts p = c9gParts(*dim);
  ASSERT_EQ(p.Lines.size(), 4u);
  const double r = std::sqrt(0.5);
  c9gExpectLine(p.Lines[0], {10, 0, 0}, {10, 0, 0}, "collapsed extension line");
  c9gExpectLine(p.Lines[1], {0.0625 * r, 0.0625 * r, 0}, {5 + 0.18 * r, 5 + 0.18 * r, 0}, "extension line");
  EXPECT_EQ(p.Text->GetText(), "7,0711");
  c9gExpectPoint(p.Lines[2]->Point, {5, 5, 0}, "first tip");
  c9gExpectPoint(p.Lines[3]->Point, {10, 0, 0}, "second tip");
  ASSERT_EQ(p.Inserts.size(), 4u);
  c9gExpectInsert(p.Inserts[0], "_CLOSEDFILLED", {5, 5, 0}, 135, 0.18, "first arrow");
  c9gExpectInsert(p.Inserts[1], "_CLOSEDFILLED", {10, 0, 0}, 315, 0.18, "second arrow");
  // On the segment's line nothing moves: the line runs from DefPoint4 to
  // DefPoint3.
  TkxDXFDimension* on = d.generate(dtRotated, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0});
  c9gExpectPoint(on->GetDefPoint4(), {10, 0, 0}, "DefPoint4");
  EXPECT_EQ(c9gParts(*on).Text->GetText(), "10,0000");
}

}  // namespace c9g_geometry
