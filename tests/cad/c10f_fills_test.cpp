// Filled areas drawn by the CAD image onto a small raster canvas: solid
// fills with holes, pattern hatches and hatch brushes, two-colour gradients,
// transparent fills, wipeouts, multi-polygons, flat filled sets and the
// style fills of SVG drawings (gradients with stops, tiled patterns).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kxfillpaint.h"
#include "cad/image/kximage.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

namespace c10f_fills {
using namespace kv::cad;
namespace pf = kv::platform;

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kTranslucentKey = 0x123456;

// Extents -10 .. 110 on a 120 x 120 canvas: drawing point (x, y) is pixel
// (x + 10, 110 - y). Smooth off takes the paths without the smooth painter;
// Winding makes the image fill loops by the winding rule as SVG drawings do.
class C10fImage : public TkxCADImage {
 public:
  explicit C10fImage(bool Smooth = true, bool Winding = false) : Winding(Winding) {
    GdiPlusAvailable = Smooth;
    SetBorderType(bkAbsolute);
    SetBorderSize(0);
  }
  int32_t GetPolyFillMode() const override { return Winding ? 2 : 1; }
  // As a format image with colours of its own: entities coloured
  // kTranslucentKey are drawn in red with the transparency byte 0x80.
  int32_t GetEntityColor(TkxDXFEntity* Entity, TkxDXFInsert* Insert) const override {
    const int32_t c = TkxCADImage::GetEntityColor(Entity, Insert);
    return c == kTranslucentKey ? int32_t(0x800000FFu) : c;
  }
  void Finish() {
    RefreshCurrentLayout();
    SelectLayout(LayoutAt(0));
    SetExtents(TFRect{-10, 110, 0, 110, -10, 0});
  }
  TkxDXFConverter& Conv() { return *Converter(); }
  TkxDXFLayout* Model() { return Converter()->GetModelLayout(); }
  // Adds E to model space and finishes it.
  template <class T>
  T* Add(T* E) {
    Model()->AddEntity(E);
    Conv().Loads(E);
    return E;
  }

 private:
  bool Winding;
};

struct C10fPicture {
  pf::Image Bits{120, 120};
  pf::RasterCanvas Canvas{Bits};
  void Draw(TkxCADImage& Image) { Image.Draw(Canvas, pf::Rect{0, 0, 120, 120}); }
  uint32_t At(double X, double Y) const { return Bits.pixel(int32_t(X + 10), int32_t(110 - Y)); }
};

Tkx2DPolyline* c10fSquare(double X0, double Y0, double X1, double Y1) {
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{X0, Y0}, TF2DPoint{X1, Y0}, TF2DPoint{X1, Y1}, TF2DPoint{X0, Y1}}) pl->AddVertex(v);
  return pl;
}

// An area with one boundary path per square.
template <class T>
T* c10fArea(std::initializer_list<std::array<double, 4>> Squares, int32_t Color) {
  auto* a = new T();
  for (const auto& s : Squares) a->AddBoundary(1)->AddCurve(c10fSquare(s[0], s[1], s[2], s[3]));
  a->SetColorCAD(TkxColorCAD(1, Color));
  return a;
}

TkxDXFLine* c10fLine(const TFPoint& A, const TFPoint& B, int32_t Color) {
  auto* l = new TkxDXFLine();
  l->SetPoint(A);
  l->Point1 = B;
  l->SetColorCAD(TkxColorCAD(1, Color));
  return l;
}

int c10fChannel(uint32_t C, int Shift) { return int((C >> Shift) & 0xFF); }

// ---- solid fills ----

TEST(C10fFills, SolidFillLeavesItsHoleEmpty) {
  struct Case {
    std::string Name;
    bool Smooth, Winding;
  } cases[] = {{"smooth painter", true, false},
               {"without the smooth painter", false, false},
               {"winding rule of SVG drawings", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    C10fImage image(c.Smooth, c.Winding);
    // A solid hatch as the DXF reader makes it, and a poly-polygon.
    image.Add(c10fArea<TkxCADCurvePolygon>({{10, 10, 50, 90}, {20, 40, 40, 60}}, kRed));
    auto* pp = new TkxCADPolyPolygon();
    for (const auto& s : {std::array<double, 4>{60, 10, 100, 90}, std::array<double, 4>{70, 40, 90, 60}}) {
      TF2DPointList* l = pp->AddPolygon();
      for (TF2DPoint p : {TF2DPoint{s[0], s[1]}, TF2DPoint{s[2], s[1]}, TF2DPoint{s[2], s[3]}, TF2DPoint{s[0], s[3]}})
        l->Add(p);
    }
    pp->SetColorCAD(TkxColorCAD(1, kGreen));
    image.Add(pp);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    EXPECT_EQ(pic.At(15, 50), uint32_t(kRed)) << "inside the outer loop";
    EXPECT_EQ(pic.At(30, 20), uint32_t(kRed));
    EXPECT_EQ(pic.At(30, 50), kWhite) << "in the hole";
    EXPECT_EQ(pic.At(5, 50), kWhite) << "outside";
    EXPECT_EQ(pic.At(65, 50), uint32_t(kGreen));
    EXPECT_EQ(pic.At(80, 50), kWhite) << "in the poly-polygon's hole";
    EXPECT_EQ(pic.At(55, 50), kWhite) << "between the areas";
  }
}

// A colour with the transparency byte 0x80 is painted at opacity 127 by the
// smooth painter and opaque without it.
TEST(C10fFills, TransparentFillBlendsWithWhatLiesBelow) {
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smooth" : "without the smooth painter");
    C10fImage image(smooth);
    image.Add(c10fArea<TkxCADCurvePolygon>({{10, 10, 60, 60}}, kBlue));
    image.Add(c10fArea<TkxCADCurvePolygon>({{40, 40, 90, 90}}, kTranslucentKey));
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    EXPECT_EQ(pic.At(20, 20), uint32_t(kBlue));
    const uint32_t over = pic.At(50, 50), alone = pic.At(80, 80);
    if (smooth) {
      // 127 of 255 red over blue, over white.
      EXPECT_NEAR(c10fChannel(over, 0), 127, 1);
      EXPECT_NEAR(c10fChannel(over, 16), 128, 1);
      EXPECT_EQ(c10fChannel(over, 8), 0);
      EXPECT_NEAR(c10fChannel(alone, 0), 255, 0);
      EXPECT_NEAR(c10fChannel(alone, 8), 128, 1);
    } else {
      EXPECT_EQ(over, uint32_t(kRed));
      EXPECT_EQ(alone, uint32_t(kRed));
    }
    EXPECT_EQ(pic.At(95, 95), kWhite);
  }
}

// A metafile cannot be read back: there the transparent colour is recorded
// opaque, and the gradient as a picture.
TEST(C10fFills, FillsAreRecordedIntoMetafiles) {
  C10fImage image;
  image.Add(c10fArea<TkxCADCurvePolygon>({{10, 10, 40, 90}, {20, 40, 30, 60}}, kBlue));
  image.Add(c10fArea<TkxCADCurvePolygon>({{45, 10, 60, 90}}, kTranslucentKey));
  auto* g = c10fArea<TkxCADCurvePolygon>({{65, 10, 95, 90}}, kGreen);
  g->SetGradientName("LINEAR");
  g->SetGradientColor(0, TkxColorCAD(1, kRed));
  g->SetGradientColor(1, TkxColorCAD(1, kBlue));
  image.Add(g);
  image.Finish();
  pf::Metafile meta;
  {
    pf::MetafileCanvas recorder(meta, 120, 120);
    image.Draw(recorder, pf::Rect{0, 0, 120, 120});
    recorder.finish();
  }
  C10fPicture pic;
  pic.Canvas.fillRect(pf::Rect{0, 0, 120, 120}, pf::Brush{0x808080, pf::BrushStyle::Solid, {}});
  ASSERT_TRUE(pf::playMetafile(pic.Canvas, meta, pf::Rect{0, 0, 120, 120}));
  EXPECT_EQ(pic.At(15, 50), uint32_t(kBlue));
  EXPECT_EQ(pic.At(25, 50), kWhite) << "hole";
  EXPECT_EQ(pic.At(50, 50), uint32_t(kRed)) << "opaque in a metafile";
  EXPECT_GT(c10fChannel(pic.At(67, 50), 0), 200);
  EXPECT_LT(c10fChannel(pic.At(93, 50), 0), 55);
  EXPECT_EQ(pic.At(100, 50), kWhite);
}

// ---- hatches ----

TEST(C10fFills, PatternHatchDrawsItsLinesAtAngleAndSpacing) {
  struct Case {
    std::string Name;
    double Angle, Spacing;
    bool Vertical;  // lines run up and down
  } cases[] = {{"horizontal, 10 apart", 0, 10, false},
               {"horizontal, 20 apart", 0, 20, false},
               {"vertical, 10 apart", 90, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    C10fImage image;
    auto* h = c10fArea<TkxCADHatch>({{0, 0, 100, 100}}, kRed);
    TkxHatchPatternLine* line = h->AddPatternLine({5, 5, 0}, c.Spacing, c.Angle);
    // The offset from line to line is kept in drawing coordinates.
    if (c.Vertical) line->Offset = {-c.Spacing, 0, 0};
    image.Add(h);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    // Across the lines, 2 .. 98: a line at 5 + k x spacing, nothing between.
    std::vector<int> found, want;
    for (int k = 0; 5 + k * c.Spacing < 98; ++k) want.push_back(int(5 + k * c.Spacing));
    for (int v = 2; v < 98; ++v) {
      const uint32_t p = c.Vertical ? pic.At(v, 50) : pic.At(50, v);
      if (p == uint32_t(kRed)) found.push_back(v);
      else EXPECT_EQ(p, kWhite) << v;
    }
    EXPECT_EQ(found, want);
    // Along a line it runs through the area and stops at its edge.
    EXPECT_EQ(c.Vertical ? pic.At(25, 30) : pic.At(30, 25), uint32_t(kRed));
    EXPECT_EQ(c.Vertical ? pic.At(25, 103) : pic.At(103, 25), kWhite);
  }
}

TEST(C10fFills, HatchBrushesStayInsideTheArea) {
  struct Case {
    uint8_t Kind;
    bool Drawn;
  } cases[] = {{2, true}, {3, true}, {6, true}, {7, true}, {1, false}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    C10fImage image;
    auto* h = c10fArea<TkxCADHatch>({{20, 20, 80, 80}, {40, 40, 60, 60}}, kRed);
    h->SetHatchStyleRaw(c.Kind);
    image.Add(h);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    int inside = 0, hole = 0, outside = 0;
    for (int y = -9; y <= 110; ++y)
      for (int x = -10; x < 110; ++x) {
        if (pic.At(x, y) != uint32_t(kRed)) continue;
        const bool inOuter = x >= 20 && x < 80 && y > 20 && y <= 80;
        const bool inHole = x >= 40 && x < 60 && y > 40 && y <= 60;
        (inHole ? hole : inOuter ? inside : outside)++;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(hole, 0);
    if (c.Drawn) {
      EXPECT_GT(inside, 3200 / 10);  // some of the 3200 pixels, as lines of the brush
      EXPECT_LT(inside, 3200 / 2);
    } else {
      EXPECT_EQ(inside, 0);
    }
  }
}

// ---- two-colour gradients ----

// The red channel along a row (left to right) or a column (bottom to top).
std::vector<int> c10fReds(const C10fPicture& P, bool AlongX, double At) {
  std::vector<int> r;
  for (int v = 12; v <= 88; v += 4) r.push_back(c10fChannel(AlongX ? P.At(v, At) : P.At(At, v), 0));
  return r;
}

TEST(C10fFills, LinearGradientVariesAlongItsAxis) {
  struct Case {
    std::string Name;
    double Angle;
    bool Smooth;
    bool AlongX;    // the colour changes from left to right, else from bottom to top
    bool RedFirst;  // red at the left or at the bottom
  } cases[] = {{"angle 0: red left", 0, true, true, true},
               {"angle 180: red right", 180, true, true, false},
               {"angle 90: red below", 90, true, false, true},
               {"without the smooth painter: red on top", 0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    C10fImage image(c.Smooth);
    auto* g = c10fArea<TkxCADCurvePolygon>({{10, 10, 90, 90}}, kGreen);
    g->SetGradientName("LINEAR");
    g->SetGradientColor(0, TkxColorCAD(1, kRed));
    g->SetGradientColor(1, TkxColorCAD(1, kBlue));
    g->SetGradientAngle(c.Angle);
    image.Add(g);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    const std::vector<int> along = c10fReds(pic, c.AlongX, 50), across = c10fReds(pic, !c.AlongX, 50);
    for (size_t i = 1; i < along.size(); ++i) {
      if (c.RedFirst) EXPECT_LT(along[i], along[i - 1]) << i;
      else EXPECT_GT(along[i], along[i - 1]) << i;
    }
    EXPECT_GT(std::abs(along.front() - along.back()), 200);
    for (int v : across) EXPECT_NEAR(v, across[across.size() / 2], 1);
    // Red and blue only, no green; nothing outside.
    EXPECT_EQ(c10fChannel(pic.At(50, 50), 8), 0);
    EXPECT_EQ(pic.At(5, 50), kWhite);
    EXPECT_EQ(pic.At(50, 95), kWhite);
  }
}

// Kinds 6 to 9 are kinds 1 to 4 with the colours exchanged.
TEST(C10fFills, InvertedGradientKindsExchangeTheColours) {
  struct Case {
    const char *Name, *Inverted;
  } cases[] = {{"CURVED", "INVCURVED"}, {"HEMISPHERICAL", "INVHEMISPHERICAL"}, {"SPHERICAL", "INVSPHERICAL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto draw = [](const char* Name, int32_t A, int32_t B) {
      C10fImage image;
      auto* g = c10fArea<TkxCADCurvePolygon>({{10, 10, 90, 70}}, kGreen);
      g->SetGradientName(Name);
      g->SetGradientColor(0, TkxColorCAD(1, A));
      g->SetGradientColor(1, TkxColorCAD(1, B));
      g->SetGradientAngle(30);
      image.Add(g);
      image.Finish();
      auto pic = std::make_unique<C10fPicture>();
      pic->Draw(image);
      return pic;
    };
    const auto plain = draw(c.Name, kRed, kBlue), inverted = draw(c.Inverted, kBlue, kRed);
    EXPECT_TRUE(plain->Bits == inverted->Bits);
    // And it is a gradient: more than the two colours.
    EXPECT_NE(plain->At(50, 40), uint32_t(kRed));
    EXPECT_NE(plain->At(50, 40), uint32_t(kBlue));
  }
}

TEST(C10fFills, SphericalGradientHasItsSecondColourInTheMiddle) {
  C10fImage image;
  auto* g = c10fArea<TkxCADCurvePolygon>({{10, 10, 90, 90}}, kGreen);
  g->SetGradientName("SPHERICAL");
  g->SetGradientColor(0, TkxColorCAD(1, kRed));
  g->SetGradientColor(1, TkxColorCAD(1, kBlue));
  image.Add(g);
  image.Finish();
  C10fPicture pic;
  pic.Draw(image);
  EXPECT_LE(c10fChannel(pic.At(50, 50), 0), 8) << "centre nearly blue";
  EXPECT_EQ(pic.At(11, 11), uint32_t(kRed)) << "corner outside the circle: the first colour";
  EXPECT_GT(c10fChannel(pic.At(30, 50), 0), c10fChannel(pic.At(40, 50), 0));
}

// ---- wipeouts, multi-polygons, flat filled sets ----

TEST(C10fFills, WipeoutHidesWhatLiesUnderIt) {
  for (bool hideFrames : {false, true}) {
    SCOPED_TRACE(hideFrames ? "frames hidden" : "frames shown");
    C10fImage image;
    image.SetBackgroundColor(0xE0E0E0);
    image.Add(c10fLine({0, 50, 0}, {100, 50, 0}, kRed));
    auto* w = new TkxCADWipeout();
    w->SetPoint({30, 30, 0});
    w->UVector = {40, 0, 0};
    w->VVector = {0, 40, 0};
    w->ClipType = 1;
    w->AddClipPoint(-0.5, -0.5);
    w->AddClipPoint(0.5, 0.5);
    w->SetColorCAD(TkxColorCAD(1, kBlue));
    image.Add(w);
    image.Add(c10fLine({0, 60, 0}, {100, 60, 0}, kGreen));  // drawn after: stays
    image.Conv().HideWipeoutFrames = hideFrames;
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    EXPECT_EQ(pic.At(10, 50), uint32_t(kRed)) << "beside the wipeout";
    EXPECT_EQ(pic.At(50, 50), 0xE0E0E0u) << "under the wipeout: background";
    EXPECT_EQ(pic.At(50, 60), uint32_t(kGreen));
    EXPECT_EQ(pic.At(50, 30), hideFrames ? 0xE0E0E0u : uint32_t(kBlue)) << "frame";
  }
}

TEST(C10fFills, MultiPolygonFillsInItsFillColourAndOutlinesInItsOwn) {
  C10fImage image;
  auto* m = c10fArea<TkxCADMPolygon>({{20, 20, 80, 80}, {40, 40, 60, 60}}, kRed);
  m->SetSolidFill(true);
  m->SetFillColor(TkxColorCAD(1, kGreen));
  image.Add(m);
  image.Finish();
  C10fPicture pic;
  pic.Draw(image);
  EXPECT_EQ(pic.At(30, 50), uint32_t(kGreen));
  EXPECT_EQ(pic.At(50, 50), kWhite);
  EXPECT_EQ(pic.At(20, 50), uint32_t(kRed)) << "outer outline";
  EXPECT_EQ(pic.At(40, 50), uint32_t(kRed)) << "inner outline";
}

TEST(C10fFills, FlatFilledSetDrawsEachPolygon) {
  C10fImage image;
  auto* flat = new TkxFlatHatch();
  for (const auto& s : {std::array<double, 4>{10, 10, 40, 40}, std::array<double, 4>{60, 60, 90, 90}}) {
    TkxCADPolyPolygon p;
    TF2DPointList* l = p.AddPolygon();
    for (TF2DPoint q : {TF2DPoint{s[0], s[1]}, TF2DPoint{s[2], s[1]}, TF2DPoint{s[2], s[3]}, TF2DPoint{s[0], s[3]}})
      l->Add(q);
    l = p.AddPolygon();  // a hole in each
    for (TF2DPoint q : {TF2DPoint{s[0] + 10, s[1] + 10}, TF2DPoint{s[2] - 10, s[1] + 10},
                        TF2DPoint{s[2] - 10, s[3] - 10}, TF2DPoint{s[0] + 10, s[3] - 10}})
      l->Add(q);
    p.SetColorCAD(TkxColorCAD(1, kBlue));
    p.Loaded(&image.Conv());
    flat->AppendPolygon(p);
  }
  flat->SetLayer(kx_cast<TkxDXFLayer>(image.Conv().FindOrCreateTableEntry("0", skLayer)));
  image.Add(flat);
  image.Finish();
  C10fPicture pic;
  pic.Draw(image);
  EXPECT_EQ(pic.At(15, 25), uint32_t(kBlue));
  EXPECT_EQ(pic.At(25, 25), kWhite) << "hole";
  EXPECT_EQ(pic.At(85, 75), uint32_t(kBlue));
  EXPECT_EQ(pic.At(50, 50), kWhite);
}

// Areas far beyond the canvas, degenerate ones and broken gradient values
// are drawn without harm: what lies inside the canvas is painted, nothing else.
TEST(C10fFills, HugeAndDegenerateAreas) {
  C10fImage image;
  auto* huge = c10fArea<TkxCADCurvePolygon>({{-1e15, 20, 1e15, 30}}, kGreen);
  huge->SetGradientName("CYLINDER");
  huge->SetGradientAngle(45);
  huge->SetGradientColor(0, TkxColorCAD(1, kRed));
  huge->SetGradientColor(1, TkxColorCAD(1, kRed));
  image.Add(huge);
  auto* thin = c10fArea<TkxCADCurvePolygon>({{50, 50, 50, 90}}, kBlue);  // no width
  thin->SetGradientName("LINEAR");
  thin->SetGradientAngle(std::nan(""));
  image.Add(thin);
  auto* h = c10fArea<TkxCADHatch>({{-1e12, 60, 1e12, 80}}, kBlue);
  h->AddPatternLine({0, 0, 0}, 1e-9, 0);  // far too fine: left out by the entity model
  image.Add(h);
  image.Finish();
  C10fPicture pic;
  pic.Draw(image);
  EXPECT_EQ(pic.At(50, 25), uint32_t(kRed));
  EXPECT_EQ(pic.At(-5, 25), uint32_t(kRed));
  EXPECT_EQ(pic.At(50, 40), kWhite);
  EXPECT_EQ(pic.At(50, 70), kWhite);
}

// ---- style fills ----

TEST(C10fFills, LinearStyleGradientFollowsItsPoints) {
  struct Case {
    std::string Name;
    double X1, X2;
    bool Varies;
  } cases[] = {{"from left to right", 0, 100, true}, {"both points equal: the first colour", 50, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    C10fImage image;
    TkxCADStyleGradient style;
    style.SetLinear(true);
    style.SetBoundingBoxUnits(true);
    style.SetStartX(c.X1);
    style.SetEndX(c.X2);
    style.AddStop(kRed, 0);
    style.AddStop(kBlue, 100);
    style.Prepare();
    auto* f = c10fArea<TkxCADFill>({{10, 10, 90, 90}}, kGreen);
    f->SetStyle(&style);
    image.Add(f);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    if (c.Varies) {
      EXPECT_GT(c10fChannel(pic.At(12, 50), 0), 240);
      EXPECT_LT(c10fChannel(pic.At(88, 50), 0), 15);
      EXPECT_NEAR(c10fChannel(pic.At(50, 50), 0), 128, 4);
    } else {
      EXPECT_EQ(pic.At(12, 50), uint32_t(kRed));
      EXPECT_EQ(pic.At(88, 50), uint32_t(kRed));
    }
    EXPECT_EQ(pic.At(5, 50), kWhite);
  }
}

// A pattern tile 10 wide with a mark 2 right of its left edge, tiled from
// x = -5 over an area 0 .. 100: the marks at 7, 17 .. 97, the last one in
// the tile that starts at 95.
TEST(C10fFills, PatternTilesCoverTheWholeArea) {
  struct Case {
    std::string Name;
    bool Smooth;
    bool DrawStyle;  // the fill's flag bit 0 clear
    double Right;    // of the area
  } cases[] = {{"walk through the tiles", false, true, 100},
               {"walk with the flag bit set", true, false, 100},
               {"one bitmap for the area", true, true, 100},
               {"bitmaps per tile for a large area", true, true, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    C10fImage image(c.Smooth);
    TkxCADStylePattern pattern;
    pattern.SetStartX(-5);
    pattern.SetStartY(0);
    pattern.SetEndX(10);
    pattern.SetEndY(10);
    pattern.SetViewBox(TFlaggedQuad{0, 0, 0, 10, 10});
    auto* mark = new TkxCADPolyPolygon();
    TF2DPointList* l = mark->AddPolygon();
    for (TF2DPoint q : {TF2DPoint{2, 2}, TF2DPoint{4, 2}, TF2DPoint{4, 8}, TF2DPoint{2, 8}}) l->Add(q);
    mark->SetColorCAD(TkxColorCAD(1, kRed));
    pattern.AddItem(mark);
    pattern.LoadItems(&image.Conv());
    auto* f = c10fArea<TkxCADFill>({{0, 0, c.Right, 10}}, kGreen);
    f->SetStyle(&pattern);
    f->SetDrawStyle(c.DrawStyle);
    image.Add(f);
    image.Finish();
    C10fPicture pic;
    pic.Draw(image);
    std::vector<int> marks;
    for (int x = 0; x < 100; ++x)
      if (pic.At(x, 5) == uint32_t(kRed) && pic.At(x - 1, 5) != uint32_t(kRed)) marks.push_back(x);
    EXPECT_EQ(marks, (std::vector<int>{7, 17, 27, 37, 47, 57, 67, 77, 87, 97}));
    EXPECT_EQ(pic.At(5, 5), kWhite) << "between the marks the area shows through";
  }
}

// ---- the smooth painter ----

TEST(C10fFills, ColourRampsAndPaintColours) {
  const TkxPaintColor red{255, 255, 0, 0}, blue{255, 0, 0, 255};
  TkxColorRamp ramp;
  ramp.Add(0, red);
  ramp.Add(0.5, blue);
  ramp.Add(1, red);
  EXPECT_EQ(ramp.At(-1), red);
  EXPECT_EQ(ramp.At(0.5), blue);
  EXPECT_EQ(ramp.At(2), red);
  EXPECT_EQ(ramp.At(0.25).R, 128);
  EXPECT_EQ(ramp.At(0.75).B, 128);
  // The transparency byte, and the markers that take the default colour.
  EXPECT_EQ(PaintColorOf(int32_t(0x800000FFu), 0), (TkxPaintColor{127, 255, 0, 0}));
  EXPECT_EQ(PaintColorOf(0x1FFFFFFF, kBlue), (TkxPaintColor{255, 0, 0, 255}));
  EXPECT_EQ(PaintColorOf(0x2FFFFFFF, kGreen), (TkxPaintColor{255, 0, 255, 0}));
  EXPECT_EQ(PaintColorOf(kRed, 0), red);
}

// The painter paints only what the canvas's clip lets through.
TEST(C10fFills, PainterKeepsToTheClip) {
  pf::Image bits(20, 20);
  pf::RasterCanvas canvas(bits);
  canvas.fillRect(pf::Rect{0, 0, 20, 20}, pf::Brush{0xFFFFFF, pf::BrushStyle::Solid, {}});
  const pf::Region clip = pf::Region::fromRect(5, 5, 15, 15);
  canvas.selectClipRegion(&clip);
  KxPaint::Linear(canvas, pf::Rect{0, 0, 20, 20}, {0, 0}, {20, 0},
                  TkxColorRamp(TkxPaintColor{255, 255, 0, 0}, TkxPaintColor{255, 0, 0, 255}));
  EXPECT_EQ(bits.pixel(2, 10), 0xFFFFFFu);
  EXPECT_EQ(bits.pixel(17, 10), 0xFFFFFFu);
  EXPECT_NE(bits.pixel(6, 10), 0xFFFFFFu);
  EXPECT_GT(c10fChannel(bits.pixel(6, 10), 0), c10fChannel(bits.pixel(13, 10), 0));
}

}  // namespace c10f_fills
