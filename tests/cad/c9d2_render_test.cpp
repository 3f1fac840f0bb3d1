// Drawing a CAD image onto a raster canvas: a small drawing built here
// (lines, a circle, a wide polyline, a dashed line, a block inserted twice,
// layers switched off, a paper-space viewport) is drawn onto a small bitmap
// and chosen pixels are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrender.h"
#include "platform/rastercanvas.h"

namespace c9d2_render {
using namespace kv::cad;
namespace pf = kv::platform;

// Colours keep red in the lowest byte and blue in the highest of the three. Pixels read back from
// the bitmap compare directly with these values.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The image whose extents the test sets: -10 .. 110 in X and Y, so that on a
// 120 x 120 canvas a drawing point (x, y) lands on pixel (x + 10, 110 - y).
class C9d2Image : public TkxCADImage {
 public:
  // An absolute border of 0 keeps the extents exactly as set. With the default border they would
  // grow, as ViewMatrixFillsTheTarget shows, and the pixel positions would no longer fit.
  C9d2Image() {
    SetBorderType(bkAbsolute);
    SetBorderSize(0);
  }
  // Call this once the entities are added and loaded. The extents are set last, so that the fixed
  // box is the one in force for the chosen layout. Layout 0 is the model space; the tests use 1
  // for the paper.
  void Finish(int32_t Layout) {
    RefreshCurrentLayout();
    SelectLayout(LayoutAt(Layout));
    SetExtents(TFRect{-10, 110, 0, 110, -10, 0});
  }
  TkxDXFConverter& Conv() { return *Converter(); }
};

TkxDXFLine* c9d2Line(TkxDXFEntity* Owner, const TFPoint& A, const TFPoint& B, int32_t Color) {
  auto* l = new TkxDXFLine();
  l->SetPoint(A);
  l->Point1 = B;
  // The first argument, 1, marks a direct colour value; with 0 the second argument is a colour
  // index, as in ColourAgainstTheBackground.
  l->SetColorCAD(TkxColorCAD(1, Color));
  Owner->AddEntity(l);
  return l;
}

TkxDXFLayer* c9d2Layer(TkxDXFConverter& C, const char* Name) {
  return kx_cast<TkxDXFLayer>(C.FindOrCreateTableEntry(Name, skLayer));
}

// The picture: white, drawn onto a 120 x 120 bitmap at 96 dots per inch.
struct C9d2Picture {
  // Bits has to stay ahead of Canvas: members are initialised in the order of declaration and the
  // canvas is built on the bitmap.
  pf::Image Bits{120, 120};
  pf::RasterCanvas Canvas{Bits};
  void Draw(TkxCADImage& Image) {
    // The canvas starts out grey, so white found later was painted by the image, and grey that is
    // left shows where it painted no background.
    Canvas.fillRect(pf::Rect{0, 0, 120, 120}, pf::Brush{0x808080, pf::BrushStyle::Solid});
    Image.Draw(Canvas, pf::Rect{0, 0, 120, 120});
  }
  // The pixel of drawing point (x, y).
  uint32_t At(double X, double Y) const { return Bits.pixel(int32_t(X + 10), int32_t(110 - Y)); }
};

// A model space with one entity of each linear kind in its own colour.
struct C9d2ModelDrawing {
  C9d2Image Image;
  TkxDXFLayer* Off;
  C9d2ModelDrawing() {
    TkxDXFConverter& c = Image.Conv();
    TkxDXFLayout* model = c.GetModelLayout();
    Off = c9d2Layer(c, "AUS");
    Off->SetIsVisible(false);

    c9d2Line(model, {10, 20, 0}, {90, 20, 0}, kRed);
    c9d2Line(model, {10, 30, 0}, {90, 30, 0}, kGreen)->SetLayer(Off);

    auto* circle = new TkxDXFCircle();
    circle->SetPoint({50, 60, 0});
    circle->SetRadius(10);
    circle->SetColorCAD(TkxColorCAD(1, kBlue));
    model->AddEntity(circle);

    auto* wide = new TkxDXFLWPolyline();
    // A width of 6 around Y 100 covers about 97 to 103, so probes 2 units off the centre are still
    // green and one 5 units off is white.
    for (double x : {10.0, 90.0}) {
      auto* v = new TkxDXFVertex();
      v->Point = {x, 100, 0};
      wide->InsertEntity(wide->GetVertexCount(), v);
    }
    wide->ConstantWidth = 6;
    wide->SetColorCAD(TkxColorCAD(1, kGreen));
    model->AddEntity(wide);

    // A block of one short line, inserted plainly and turned and scaled.
    auto* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "KURZ"));
    c9d2Line(block, {0, 0, 0}, {10, 0, 0}, kRed);
    // The plain insert shows the line from (0, 80) to (10, 80). The other doubles its length to 20
    // and turns it upwards, from (100, 70) to (100, 90).
    for (auto [p, s, a] : {std::tuple{TFPoint{0, 80, 0}, 1.0, 0.0f}, std::tuple{TFPoint{100, 70, 0}, 2.0, 90.0f}}) {
      auto* ins = new TkxDXFInsert();
      ins->SetBlock(block);
      ins->SetPoint(p);
      ins->SetScale({s, s, s});
      ins->SetAngle(a);
      ins->RebuildMatrix();
      model->AddEntity(ins);
    }
    for (int32_t i = 0; i < model->GetEntityCount(); ++i) c.Loads(model->GetEntity(i));
    // The block's line is not among the entities of the model space, so it has to be loaded
    // separately.
    for (int32_t i = 0; i < block->GetEntityCount(); ++i) c.Loads(block->GetEntity(i));
    // The layout is selected only now, when every entity is in place and loaded.
    Image.Finish(0);
  }
};

// The circle of radius 10 around (50, 60) is expected at (60, 60) and (50, 70) but not at its
// centre, so it is drawn as an outline. The probe at (105, 70) catches the second insert being
// drawn unturned.
TEST(C9d2Render, ModelSpaceEntitiesAtTheirPixels) {
  C9d2ModelDrawing d;
  C9d2Picture pic;
  pic.Draw(d.Image);
  struct Case {
    const char* What;
    double X, Y;
    uint32_t Colour;
  } cases[] = {
      {"line centre", 50, 20, kRed},
      {"line start", 10, 20, kRed},
      {"beside the line", 50, 22, kWhite},
      {"line on a layer that is off", 50, 30, kWhite},
      {"circle right", 60, 60, kBlue},
      {"circle top", 50, 70, kBlue},
      {"circle centre", 50, 60, kWhite},
      {"wide polyline centre", 50, 100, kGreen},
      {"wide polyline, 2 below", 50, 98, kGreen},
      {"wide polyline, 2 above", 50, 102, kGreen},
      {"beyond the width", 50, 105, kWhite},
      {"plain insert", 5, 80, kRed},
      {"turned and scaled insert", 100, 80, kRed},
      {"turned insert end", 100, 89, kRed},
      {"where the plain block would be", 105, 70, kWhite},
      {"background", 30, 45, kWhite},
  };
  for (const Case& t : cases) EXPECT_EQ(pic.At(t.X, t.Y), t.Colour) << t.What;
}

// At (30, 45) there is no entity, so the grey from C9d2Picture::Draw must still be there. The red
// line shows that the drawing was painted nonetheless.
TEST(C9d2Render, NothingWithoutLayoutAndTransparentKeepsTheCanvas) {
  C9d2ModelDrawing d;
  d.Image.Transparent = true;
  C9d2Picture pic;
  pic.Draw(d.Image);
  EXPECT_EQ(pic.At(30, 45), 0x808080u) << "transparent: no background fill";
  EXPECT_EQ(pic.At(50, 20), uint32_t(kRed));
}

// The pen width in pixels is the weight in millimetres times the resolution over 25.4, rounded up
// and at least 1. The line runs horizontally, so the red pixels in one column across it give that
// width directly.
TEST(C9d2Render, LineWeightsWidenLines) {
  struct Case {
    double WeightMM;
    bool Shown;
    int32_t Dpi;
    int32_t Painted;  // pixels painted in the column across the line
  } cases[] = {
      {0, true, 96, 1},
      {-3, true, 96, 1},       // the default weight
      {1.0, true, 96, 4},      // 1 mm at 96 dpi: 3.78 px, a 4-pixel pen
      {2.0, true, 96, 8},      // 7.56 px
      {2.0, false, 96, 1},     // weights not shown
      {0.5, true, 254, 5},     // 0.1 mm a pixel: 5 px
      {0.5, true, 101, 2},     // about 0.25 mm a pixel: 1.99 px
      {0.3, true, 101, 2},     // 1.19 px, rounded up
      {20.0, true, 96, 34},    // at most 8.875 mm: 33.5 px
  };
  for (const Case& t : cases) {
    C9d2Image image;
    TkxDXFConverter& c = image.Conv();
    TkxDXFLine* l = c9d2Line(c.GetModelLayout(), {10, 50, 0}, {90, 50, 0}, kRed);
    l->SetLineWeight(t.WeightMM);
    c.Loads(l);
    image.Finish(0);
    image.SetLineWeightsShown(t.Shown);
    C9d2Picture pic;
    // The resolution is set before drawing because the width of the pen depends on it. The scale
    // of the drawing stays at one unit per pixel in all cases.
    pic.Canvas.setResolution(t.Dpi, t.Dpi);
    pic.Draw(image);
    int32_t painted = 0;
    for (int32_t y = 0; y < 120; ++y) painted += pic.Bits.pixel(60, y) == uint32_t(kRed);
    EXPECT_EQ(painted, t.Painted) << t.WeightMM << " mm at " << t.Dpi << " dpi, shown " << t.Shown;
  }
}

// Widths as the SVG and CGM images take them: weight over a scale.
class C9d2ScaledWidths : public C9d2Image {
 public:
  double Scale = 1;
  bool ByScale = false;
  // The width returned by the last call. It starts at -1, which no case expects, so an override
  // that is never reached shows up.
  int32_t Got = -1;
  void ApplyEntityPenWidth(TkxDXFEntity* Entity) override {
    // Renderer is the state of the drawing in progress, so this works only when called from within
    // Draw.
    Got = Renderer->ApplyPenWidthScaled(Entity, ByScale, Scale);
  }
};

// A weight of 1 over a scale of 0.25 gives 4. When weights are not shown the returned width is 0.
TEST(C9d2Render, PenWidthsScaledForVectorFormats) {
  struct Case {
    double WeightMM, Scale;
    bool ByScale, Shown;
    int32_t Width;
  } cases[] = {
      {1, 0.25, false, true, 4},
      {1, 0, false, true, 1},      // a zero scale counts as 1
      {0, 1, false, true, 1},      // at least one pixel
      {2, 1, true, true, 2},       // the view's X scale is 1 here
      {3, 1, false, false, 0},     // weights not shown
  };
  for (const Case& t : cases) {
    C9d2ScaledWidths image;
    image.Scale = t.Scale;
    image.ByScale = t.ByScale;
    TkxDXFConverter& c = image.Conv();
    TkxDXFLine* l = c9d2Line(c.GetModelLayout(), {10, 50, 0}, {90, 50, 0}, kRed);
    l->SetLineWeight(t.WeightMM);
    c.Loads(l);
    image.Finish(0);
    image.SetLineWeightsShown(t.Shown);
    C9d2Picture pic;
    pic.Draw(image);
    EXPECT_EQ(image.Got, t.Width) << t.WeightMM << " / " << t.Scale;
    int32_t painted = 0;
    for (int32_t y = 0; y < 120; ++y) painted += pic.Bits.pixel(60, y) == uint32_t(kRed);
    // A width of 0 still paints a line one pixel thick, hence the lower limit of 1.
    EXPECT_EQ(painted, std::max(t.Width, 1)) << t.WeightMM << " / " << t.Scale;
  }
}

TEST(C9d2Render, DashedLinesLeaveGaps) {
  struct Case {
    const char* What;
    // A positive length is a dash and a negative one a gap. The pattern 0.5, -0.5 is one pixel
    // long and falls below the limit; with a scale of 20 it becomes 10 on and 10 off.
    double Dash, Gap, LTScale;
    bool Gaps;
  } cases[] = {
      {"10 on, 10 off", 10, -10, 1, true},
      {"pattern below a pixel and a half is drawn solid", 0.5, -0.5, 1, false},
      {"the drawing's line-type scale enlarges it", 0.5, -0.5, 20, true},
  };
  for (const Case& t : cases) {
    C9d2Image image;
    TkxDXFConverter& c = image.Conv();
    auto* lt = kx_cast<TkxDXFLineType>(c.FindOrCreateTableEntry("GESTRICHELT", skLType));
    ASSERT_NE(lt, nullptr);
    lt->GetLines()->AddDash(t.Dash);
    lt->GetLines()->AddDash(t.Gap);
    // Loaded follows the dashes, so that the line type is finished with its whole pattern.
    lt->Loaded(&c);
    c.SetLineTypeScale(t.LTScale);
    TkxDXFLine* l = c9d2Line(c.GetModelLayout(), {0, 50, 0}, {100, 50, 0}, kRed);
    l->SetLineType(lt);
    c.Loads(l);
    image.Finish(0);
    C9d2Picture pic;
    pic.Draw(image);
    int32_t painted = 0, blank = 0;
    // The line covers pixels 10 to 110, and counting keeps a little clear of its ends. With equal
    // dashes and gaps about 48 of the 96 pixels are of each kind, so the limit of 20 does not
    // depend on where the pattern starts.
    for (int32_t x = 12; x < 108; ++x) {
      const uint32_t p = pic.Bits.pixel(x, 60);
      painted += p == uint32_t(kRed);
      blank += p == kWhite;
    }
    EXPECT_GT(painted, 20) << t.What;
    if (t.Gaps) {
      EXPECT_GT(blank, 20) << t.What;
    } else {
      EXPECT_EQ(blank, 0) << t.What;
    }
    // The pattern belongs to the line type, which other entities may share, so a scale left behind
    // would change how they are drawn.
    EXPECT_EQ(lt->GetLines()->GetScale(), 1.0) << t.What << ": the pattern's scale is put back";
  }
}

// The model line at Y 50 passes through the middle of the viewport and far beyond it on both
// sides. Red must therefore appear on paper between 30 and 70 and be missing at 20 and 80.
TEST(C9d2Render, ViewportClipsItsModelView) {
  struct Probe {
    double X, Y;
    uint32_t Colour;
  };
  struct Case {
    const char* What;
    bool Triangle;  // a polyline boundary instead of the rectangle
    std::vector<Probe> Probes;
    bool ClipInsertFirst = false;  // a clip insert in model space before the line
  } cases[] = {
      {"a clip insert inside the viewport gives back the viewport's clip", false,
       {{50, 50, uint32_t(kRed)}, {20, 50, kWhite}, {80, 50, kWhite}}, true},
      {"rectangle", false,
       {{50, 50, uint32_t(kRed)}, {40, 50, uint32_t(kRed)}, {20, 50, kWhite}, {80, 50, kWhite},
        {30, 40, uint32_t(kBlue)}, {50, 70, uint32_t(kBlue)}}},
      {"triangle", true,
       {{50, 50, uint32_t(kRed)}, {35, 50, kWhite}, {65, 50, kWhite}, {30, 40, kWhite}, {50, 30, uint32_t(kGreen)}}},
  };
  for (const Case& t : cases) {
    C9d2Image image;
    TkxDXFConverter& c = image.Conv();
    // The clip insert comes before the red line and is drawn first. If its end removed the clip
    // altogether instead of going back to the viewport's, the red line would spill over to 20 and
    // 80 on the paper.
    if (t.ClipInsertFirst) {
      auto* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "B"));
      c9d2Line(block, {0, 0, 0}, {10, 0, 0}, kGreen);
      auto* ins = new TkxCADClipInsert();
      ins->SetBlock(block);
      ins->SetPoint({45, 45, 0});
      ins->SetClipBox(TFRect{44, 50, 0, 56, 40, 0});
      ins->RebuildMatrix();
      c.GetModelLayout()->AddEntity(ins);
      for (int32_t i = 0; i < block->GetEntityCount(); ++i) c.Loads(block->GetEntity(i));
      c.Loads(ins);
    }
    // A model line across everything; the viewport shows model 40 .. 60 at
    // scale 2 on paper 30 .. 70.
    c.Loads(c9d2Line(c.GetModelLayout(), {-100, 50, 0}, {200, 50, 0}, kRed));
    TkxDXFLayout* paper = c.GetLayout(1);
    // This first viewport has the lower handle and covers the whole paper. The white probes
    // outside the second viewport require that it shows no model entities itself.
    auto* main = new TkxDXFViewport();
    main->SetHandle(0x10);
    main->SetPSpaceCenter({50, 50, 0});
    main->SetPSpaceWidth(200);
    main->SetPSpaceHeight(200);
    auto* view = new TkxDXFViewport();
    view->SetHandle(0x20);
    view->SetPSpaceCenter({50, 50, 0});
    view->SetPSpaceWidth(40);
    view->SetPSpaceHeight(40);
    // A height of 20 in the model on 40 units of paper gives the scale of 2. Model X 45, for
    // example, lands on paper at 50 + (45 - 50) * 2 = 40.
    view->ViewHeight = 20;
    view->SetMSpaceCenter({50, 50, 0});
    // Blue shows up as the frame of the rectangular viewport, at (30, 40) and (50, 70). With a
    // polyline boundary the blue frame is gone and (30, 40) is white.
    view->SetColorCAD(TkxColorCAD(1, kBlue));
    view->SetLayer(c9d2Layer(c, "0"));
    paper->AddEntity(main);
    paper->AddEntity(view);
    if (t.Triangle) {
      auto* pl = new TkxDXFLWPolyline();
      // At Y 50 the sides of this triangle stand at X 40 and 60. The probes at 35 and 65 lie
      // within the viewport's rectangle but outside the triangle, so they show which of the two
      // does the clipping.
      for (TFPoint p : {TFPoint{30, 30, 0}, TFPoint{70, 30, 0}, TFPoint{50, 70, 0}}) {
        auto* v = new TkxDXFVertex();
        v->Point = p;
        pl->InsertEntity(pl->GetVertexCount(), v);
      }
      pl->SetClosed(true);
      pl->SetColorCAD(TkxColorCAD(1, kGreen));
      // The boundary is an entity of the paper as well and is drawn there in its own green, which
      // the probe at (50, 30) on its lower side finds. The viewport only refers to it.
      paper->AddEntity(pl);
      c.Loads(pl);
      view->SetClipBoundary(pl);
    }
    c.Loads(main);
    c.Loads(view);
    image.Finish(1);
    C9d2Picture pic;
    pic.Draw(image);
    for (const Probe& p : t.Probes) EXPECT_EQ(pic.At(p.X, p.Y), p.Colour) << t.What << " at " << p.X << ", " << p.Y;
    // After the viewport the canvas has no clip again.
    EXPECT_FALSE(pic.Canvas.hasClip()) << t.What;
  }
}

// An entity whose colour index resolves to the background colour would be invisible, so it is
// drawn in the background's grey. A direct colour is kept even when it equals the background.
TEST(C9d2Render, ColourAgainstTheBackground) {
  struct Case {
    const char* What;
    TkxColorCAD Colour;
    bool Gray;          // drawn in the background's grey
    int32_t Expected;   // otherwise
  } cases[] = {
      {"index 255 resolving to the white background", TkxColorCAD(0, 255), true, 0},
      {"true-colour white stays", TkxColorCAD(1, 0xFFFFFF), false, 0xFFFFFF},
      {"index 1 stays red", TkxColorCAD(0, 1), false, kRed},
  };
  for (const Case& t : cases) {
    C9d2Image image;
    // Going through black first makes the second call a real change, whatever colour the image
    // started with.
    image.SetBackgroundColor(0);
    image.SetBackgroundColor(0xFFFFFF);
    // If the grey were white too, the first case could not be told from the second.
    ASSERT_NE(image.GetBackgroundGray(), 0xFFFFFF);
    TkxDXFConverter& c = image.Conv();
    TkxDXFLine* l = c9d2Line(c.GetModelLayout(), {10, 50, 0}, {90, 50, 0}, 0);
    l->SetColorCAD(t.Colour);
    c.Loads(l);
    image.Finish(0);
    // The colour is checked twice: as the image answers it for the line, and below as it arrives
    // in the bitmap.
    EXPECT_EQ(image.GetEntityColor(l, nullptr), t.Gray ? image.GetBackgroundGray() : t.Expected) << t.What;
    C9d2Picture pic;
    pic.Draw(image);
    EXPECT_EQ(pic.At(50, 50), uint32_t(t.Gray ? image.GetBackgroundGray() : t.Expected)) << t.What;
  }
}

// An image of a DWG or DXF drawing: dashes in scaled blocks keep their size.
class C9d2DwgImage : public C9d2Image {
 public:
  bool IsDWGOrDXF() const override { return true; }
};

// The dashes are appended to the entry found under this name. A second call for the same converter
// would lengthen the existing pattern, so each drawing calls this once.
TkxDXFLineType* c9d2Dashed(TkxDXFConverter& C, double Dash, double Gap) {
  auto* lt = kx_cast<TkxDXFLineType>(C.FindOrCreateTableEntry("STRICH", skLType));
  lt->GetLines()->AddDash(Dash);
  lt->GetLines()->AddDash(Gap);
  lt->Loaded(&C);
  return lt;
}

TEST(C9d2Render, LinearEntitiesPixelByPixel) {
  struct Probe {
    double X, Y;
    bool Red;
  };
  struct Case {
    const char* What;
    bool Dwg;
    // Adds the entities to the model layout and loads them. The loop at the end then finishes,
    // draws and probes the image.
    std::function<void(TkxDXFConverter&, TkxDXFLayout*)> Build;
    std::vector<Probe> Probes;
    // With -2 the line is dashed, and the count has to lie between the limits checked in the loop.
    int32_t RedCount;  // -1: not counted
  };
  const std::vector<Case> cases = {
      {"a line within one pixel paints exactly that pixel", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) { c.Loads(c9d2Line(m, {50, 50, 0}, {50.2, 50.1, 0}, kRed)); },
       {{50, 50, true}}, 1},
      {"a line reaching far beyond the canvas draws its visible part", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) { c.Loads(c9d2Line(m, {-1e12, 50, 0}, {1e12, 50, 0}, kRed)); },
       {{-9, 50, true}, {50, 50, true}, {109, 50, true}, {50, 51, false}}, 120},
      {"a point paints its pixel", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* p = new TkxDXFPoint();
         p->SetPoint({50, 50, 0});
         p->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(p);
         c.Loads(p);
       },
       {{50, 50, true}}, 1},
      {"no points with point display mode 1", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* p = new TkxDXFPoint();
         p->SetPoint({50, 50, 0});
         p->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(p);
         c.Loads(p);
         // The mode belongs to the drawing and is set after the point is loaded; it has to take
         // effect all the same.
         c.SetPointDisplayMode(1);
       },
       {}, 0},
      {"a thin polyline paints its last pixel", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* pl = new TkxDXFLWPolyline();
         // The last vertex at X 90 must be painted and X 91 must not, which catches a stroke that
         // leaves out its final pixel or runs one too far.
         for (TFPoint p : {TFPoint{10, 50, 0}, TFPoint{50, 50, 0}, TFPoint{90, 50, 0}}) {
           auto* v = new TkxDXFVertex();
           v->Point = p;
           pl->InsertEntity(pl->GetVertexCount(), v);
         }
         pl->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(pl);
         c.Loads(pl);
       },
       {{10, 50, true}, {50, 50, true}, {90, 50, true}, {91, 50, false}}, -1},
      {"3DFACE with invisible edges 1 and 4 (flags 5)", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* f = new TkxDXF3dFace();
         f->SetPoint({20, 20, 0});
         f->Point1 = {80, 20, 0};
         f->SetPoint2({80, 80, 0});
         f->SetPoint3({20, 80, 0});
         // 5 is 1 + 4, one bit for each hidden edge. Hidden are the first edge, from (20, 20) to
         // (80, 20), and the third, from (80, 80) to (20, 80). The sides at X 80 and X 20 stay
         // visible.
         f->InvisibleEdges = 5;
         f->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(f);
         c.Loads(f);
       },
       {{50, 20, false}, {80, 50, true}, {50, 80, false}, {20, 50, true}}, -1},
      {"polyface face 1, -2, 3, 0: the edges from 1 and from 3 only", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* pl = new TkxDXFPolyline();
         pl->SetFlags32(TkxCADBasePolyline::pfPolyface);
         // The vertices go in ahead of the faces, which refer to them by number starting at 1.
         for (TFPoint p : {TFPoint{20, 20, 0}, TFPoint{80, 20, 0}, TFPoint{80, 80, 0}}) {
           auto* v = new TkxDXFVertex();
           v->Point = p;
           // The flags tell the two kinds of vertex apart: 192 (128 + 64) is a position and 128
           // alone is a face record.
           v->Flags = 192;
           pl->InsertEntity(pl->GetVertexCount(), v);
         }
         // A face with an index far outside the vertices is left out.
         for (std::array<int32_t, 4> f : {std::array<int32_t, 4>{1, -2, 3, 0}, std::array<int32_t, 4>{1, 99, -7, 0}}) {
           auto* face = new TkxDXFVertex();
           face->Flags = 128;
           // A negative index hides the edge that starts at that vertex, and 0 means there is no
           // such corner. So 1, -2, 3, 0 draws 1 to 2, hides 2 to 3 and draws 3 back to 1, the
           // diagonal through (50, 50).
           face->SetFaceIndex1(f[0]);
           face->SetFaceIndex2(f[1]);
           face->SetFaceIndex3(f[2]);
           face->SetFaceIndex4(f[3]);
           pl->InsertEntity(pl->GetVertexCount(), face);
         }
         pl->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(pl);
         c.Loads(pl);
       },
       {{50, 20, true}, {80, 50, false}, {50, 50, true}, {20, 50, false}}, -1},
      {"a flat polyline draws each of its parts", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* flat = new TkxFlatPoly();
         for (double y : {50.0, 60.0}) {
           // Each part is a local that ends with its pass of the loop, whereas flat lives on in
           // the layout. The part is coloured and loaded before it is appended.
           TkxDXFLWPolyline pl;
           for (double x : {10.0, 90.0}) {
             auto* v = new TkxDXFVertex();
             v->Point = {x, y, 0};
             pl.InsertEntity(pl.GetVertexCount(), v);
           }
           pl.SetColorCAD(TkxColorCAD(1, kRed));
           pl.Loaded(&c);
           flat->AppendPolyline(pl);
         }
         m->AddEntity(flat);
         c.Loads(flat);
       },
       {{50, 50, true}, {50, 60, true}, {50, 55, false}}, -1},
      {"SOLID filled between its corners", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* s = new TkxDXFSolid();
         s->SetPoint({20, 20, 0});
         s->Point1 = {80, 20, 0};
         // The corners go crosswise: the third lies above the first and the fourth above the
         // second. Taken as a ring in this order, the sides would cross in the middle instead of
         // bounding a square.
         s->SetPoint2({20, 80, 0});  // third corner
         s->SetPoint3({80, 80, 0});  // fourth corner
         s->SetColorCAD(TkxColorCAD(1, kRed));
         m->AddEntity(s);
         c.Loads(s);
       },
       {{50, 50, true}, {25, 75, true}, {10, 50, false}}, -1},
      {"an insert on a layer that is off still shows children on visible layers", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         TkxDXFLayer* off = c9d2Layer(c, "AUS");
         off->SetIsVisible(false);
         TkxDXFLayer* on = c9d2Layer(c, "SICHTBAR");
         auto* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "B"));
         // This line has a visible layer of its own, so it appears at Y 40 although its insert
         // lies on a layer that is off.
         c9d2Line(block, {0, 0, 0}, {10, 0, 0}, kRed)->SetLayer(on);
         c9d2Line(block, {0, 5, 0}, {10, 5, 0}, kRed);  // layer "0": the insert's layer, off
         auto* ins = new TkxDXFInsert();
         ins->SetBlock(block);
         ins->SetPoint({40, 40, 0});
         ins->RebuildMatrix();
         ins->SetLayer(off);
         m->AddEntity(ins);
         for (int32_t i = 0; i < block->GetEntityCount(); ++i) c.Loads(block->GetEntity(i));
         c.Loads(ins);
       },
       {{45, 40, true}, {45, 45, false}}, -1},
      {"a clip insert shows its block within its box only, edges included", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         auto* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "B"));
         c9d2Line(block, {0, 0, 0}, {100, 0, 0}, kRed);
         auto* ins = new TkxCADClipInsert();
         ins->SetBlock(block);
         ins->SetPoint({0, 50, 0});
         // Left 30, top 60, right 70, bottom 40. The block's line would run from 0 to 100; the
         // probes at exactly 30 and 70 must be red, those at 25 and 80 must not.
         ins->SetClipBox(TFRect{30, 60, 0, 70, 40, 0});
         ins->RebuildMatrix();
         m->AddEntity(ins);
         // Drawn after the clip insert: the clip is gone again.
         TkxDXFLine* after = c9d2Line(m, {0, 20, 0}, {100, 20, 0}, kRed);
         for (int32_t i = 0; i < block->GetEntityCount(); ++i) c.Loads(block->GetEntity(i));
         c.Loads(ins);
         c.Loads(after);
       },
       {{50, 50, true}, {30, 50, true}, {70, 50, true}, {25, 50, false}, {80, 50, false}, {5, 20, true},
        {95, 20, true}},
       -1},
      {"a dashed polyline leaves gaps along every segment", false,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         TkxDXFLineType* lt = c9d2Dashed(c, 10, -10);
         auto* pl = new TkxDXFLWPolyline();
         // Two segments of 40 units each, so a pattern of 10 on and 10 off fits twice into both.
         for (double x : {10.0, 50.0, 90.0}) {
           auto* v = new TkxDXFVertex();
           v->Point = {x, 50, 0};
           pl->InsertEntity(pl->GetVertexCount(), v);
         }
         pl->SetColorCAD(TkxColorCAD(1, kRed));
         pl->SetLineType(lt);
         m->AddEntity(pl);
         c.Loads(pl);
       },
       {}, -2},
      {"a dashed line in a block scaled by 10 keeps its dash length", true,
       [](TkxDXFConverter& c, TkxDXFLayout* m) {
         TkxDXFLineType* lt = c9d2Dashed(c, 10, -10);
         auto* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "B"));
         // The line of 8 units becomes 80 on the canvas. If the dash grew with the insert it would
         // be 100 long, the line would be solid and the count would exceed the upper limit of 60.
         c9d2Line(block, {0, 0, 0}, {8, 0, 0}, kRed)->SetLineType(lt);
         auto* ins = new TkxDXFInsert();
         ins->SetBlock(block);
         ins->SetPoint({10, 50, 0});
         ins->SetScale({10, 10, 10});
         ins->RebuildMatrix();
         m->AddEntity(ins);
         for (int32_t i = 0; i < block->GetEntityCount(); ++i) c.Loads(block->GetEntity(i));
         c.Loads(ins);
       },
       {}, -2},
  };
  for (const Case& t : cases) {
    std::unique_ptr<C9d2Image> image = t.Dwg ? std::make_unique<C9d2DwgImage>() : std::make_unique<C9d2Image>();
    t.Build(image->Conv(), image->Conv().GetModelLayout());
    image->Finish(0);
    C9d2Picture pic;
    pic.Draw(*image);
    for (const Probe& p : t.Probes)
      EXPECT_EQ(pic.At(p.X, p.Y) == uint32_t(kRed), p.Red) << t.What << " at " << p.X << ", " << p.Y;
    // Counted over the whole bitmap, so stray pixels away from the probes are noticed as well. The
    // line reaching far beyond the canvas must fill its row exactly: 120 pixels.
    int32_t red = 0;
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 120; ++x) red += pic.Bits.pixel(x, y) == uint32_t(kRed);
    if (t.RedCount >= 0) EXPECT_EQ(red, t.RedCount) << t.What;
    if (t.RedCount == -2) {
      // About half of the 80 pixels between the ends, in dashes of about 10.
      EXPECT_GT(red, 25) << t.What;
      EXPECT_LT(red, 60) << t.What;
    }
  }
}

// The 500 pixels of the target over the extents give 500 / 250 = 2 in X and 500 / 125 = 4 in Y.
// With Stretch both are used; without it the smaller one serves both directions.
TEST(C9d2Render, ViewMatrixFillsTheTarget) {
  // A 200 x 100 drawing; the default border makes the extents 250 x 125.
  struct Case {
    bool Stretch;
    double SX, SY;
    double CentreY;  // device Y of the drawing's centre
  } cases[] = {{true, 2, 4, 250}, {false, 2, 2, 250}};
  for (const Case& t : cases) {
    // The plain image class is used here, since C9d2Image would remove the border this test needs.
    TkxCADImage image;
    TkxDXFConverter& c = *image.Converter();
    c.Loads(c9d2Line(c.GetModelLayout(), {0, 0, 0}, {200, 100, 0}, kRed));
    image.RefreshCurrentLayout();
    image.SetStretch(t.Stretch);
    ASSERT_DOUBLE_EQ(image.GetExtentsBox().Right - image.GetExtentsBox().Left, 250);
    pf::Image bits(500, 500);
    pf::RasterCanvas canvas(bits);
    image.Draw(canvas, pf::Rect{0, 0, 500, 500});
    const TFMatrix& m = image.GetViewMatrix();
    EXPECT_DOUBLE_EQ(m.M[0][0], t.SX) << t.Stretch;
    // The scale in Y is negative because device rows grow downwards.
    EXPECT_DOUBLE_EQ(m.M[1][1], -t.SY) << t.Stretch;
    const TFPoint centre = TransformPointByMatrix({100, 50, 0}, m);
    EXPECT_NEAR(centre.X, 250, 1e-9) << t.Stretch;
    EXPECT_NEAR(centre.Y, t.CentreY, 1e-9) << t.Stretch;
    // The drawing's corners: the whole height with Stretch, centred without.
    const TFPoint low = TransformPointByMatrix({0, image.GetExtentsBox().Bottom, 0}, m);
    // The lower edge of the extents lies 62.5 units below the centre. At 4 pixels a unit that is
    // 250 pixels, down to the edge at 500; at 2 it is 125, so the picture ends at 375 with free
    // space below.
    EXPECT_NEAR(low.Y, t.Stretch ? 500 : 250 + 62.5 * 2, 1e-9) << t.Stretch;
  }
}

// Records which entities reach DrawEntity and draws nothing itself.
class C9d2Recorder : public C9d2Image {
 public:
  int32_t DrawEntity(TkxDXFEntity* Entity) override {
    // The entity is noted before the inherited DrawEntity runs, so it counts as reached whatever
    // that call answers.
    Seen.push_back(Entity);
    return C9d2Image::DrawEntity(Entity);
  }
  std::vector<TkxDXFEntity*> Seen;
};

// The cases that expect no entry require the entity to be sorted out before DrawEntity is called.
// A line with both ends outside still has to arrive if it crosses the canvas.
TEST(C9d2Render, WhichEntitiesAreDrawn) {
  struct Case {
    const char* What;
    std::function<void(TkxDXFConverter&, TkxDXFLine&)> Change;
    bool Drawn;
  } cases[] = {
      {"a plain line", [](TkxDXFConverter&, TkxDXFLine&) {}, true},
      {"hidden entity", [](TkxDXFConverter&, TkxDXFLine& l) { l.SetVisible(false); }, false},
      {"layer off", [](TkxDXFConverter& c, TkxDXFLine& l) {
         TkxDXFLayer* off = c9d2Layer(c, "AUS");
         off->SetIsVisible(false);
         l.SetLayer(off);
       }, false},
      {"layer frozen", [](TkxDXFConverter& c, TkxDXFLine& l) {
         TkxDXFLayer* frozen = c9d2Layer(c, "EIS");
         frozen->SetFrozen(true);
         l.SetLayer(frozen);
       }, false},
      {"wholly left of the canvas", [](TkxDXFConverter&, TkxDXFLine& l) {
         l.SetPoint({-500, 50, 0});
         l.Point1 = {-400, 50, 0};
       }, false},
      {"crossing the canvas from outside", [](TkxDXFConverter&, TkxDXFLine& l) {
         l.SetPoint({-500, 50, 0});
         l.Point1 = {500, 50, 0};
       }, true},
  };
  for (const Case& t : cases) {
    C9d2Recorder image;
    TkxDXFConverter& c = image.Conv();
    TkxDXFLine* l = c9d2Line(c.GetModelLayout(), {10, 50, 0}, {90, 50, 0}, kRed);
    c.Loads(l);
    image.Finish(0);
    // The change comes after loading and finishing and nothing is loaded again, so drawing has to
    // go by the state of the line and its layer at that moment.
    t.Change(c, *l);
    C9d2Picture pic;
    pic.Draw(image);
    EXPECT_EQ(image.Seen.size(), t.Drawn ? 1u : 0u) << t.What;
  }
}

// With the paper shown, the area around it is grey and the sheet white; switched off, both are
// white. The outline is a setting of its own.
TEST(C9d2Render, PaperOnAGreySurround) {
  struct Case {
    const char* What;
    bool Shown;
    bool Outline;
  } cases[] = {{"paper and outline", true, true}, {"paper only", true, false}, {"switched off", false, false}};
  for (const Case& t : cases) {
    C9d2Image image;
    TkxDXFConverter& c = image.Conv();
    TkxDXFLayout* paper = c.GetLayout(1);
    ASSERT_NE(paper->GetPlotSettings(), nullptr);
    TkxPlotSettingsData& d = *paper->GetPlotSettings()->GetData();
    d.PaperWidth = 80;
    d.PaperHeight = 60;
    // Margins of 5 on all sides leave 70 x 50 of the 80 x 60 paper printable.
    d.LeftMargin = d.RightMargin = d.TopMargin = d.BottomMargin = 5;
    image.PaperShown = t.Shown;
    image.PaperOutlineShown = t.Outline;
    image.Finish(1);
    C9d2Picture pic;
    pic.Draw(image);
    TFPoint p1, p2, q1, q2;
    GetPlotPaperBox(*paper->GetPlotSettings(), p1, p2);
    GetPlotPrintableBox(*paper->GetPlotSettings(), q1, q2);
    ASSERT_GT(p2.X - p1.X, 70) << t.What;
    const double mx = (p1.X + p2.X) / 2, my = (p1.Y + p2.Y) / 2;
    EXPECT_EQ(pic.At(mx, my), kWhite) << t.What << ": the paper";
    // Drawing point (-9, 109) is pixel (1, 1), in the corner of the canvas and clear of the paper.
    EXPECT_EQ(pic.At(-9, 109), t.Shown ? 0xC0C0C0u : kWhite) << t.What << ": the surround";
    // The printable area's lower edge: dashes in black.
    int32_t black = 0;
    // One unit is one pixel, so this steps along the edge pixel by pixel. Dashes make some of them
    // black but fewer than the whole length.
    for (double x = q1.X; x < q2.X; x += 1) black += pic.At(x, q1.Y) == 0;
    if (t.Outline) {
      EXPECT_GT(black, 10) << t.What;
      EXPECT_LT(black, int32_t(q2.X - q1.X)) << t.What << ": dashed";
    } else {
      EXPECT_EQ(black, 0) << t.What;
    }
  }
}

// An entity that only answers its type code.
class C9d2Kind : public TkxDXFObjectEntity {
 public:
  explicit C9d2Kind(uint8_t T) : Type(T) {}
  uint8_t GetEntType() const override { return Type; }
  uint8_t Type;
};

// Calls the dispatch with a drawing state of its own.
class C9d2Dispatch : public C9d2Image {
 public:
  // The members are built in the order of their declaration: the bitmap, the canvas on it, then
  // the state that needs the canvas. A bitmap of 4 x 4 is enough because no pixel is checked.
  C9d2Dispatch() : Bits(4, 4), Canvas(Bits), State(*this, Canvas) { Renderer = &State; }
  // Renderer is cleared while State still exists. The members are destroyed after this body and
  // the base class after them, so the base would otherwise be left with a pointer to a destroyed
  // object.
  ~C9d2Dispatch() override { Renderer = nullptr; }
  pf::Image Bits;
  pf::RasterCanvas Canvas;
  TkxRenderer State;
};

// DrawEntity answers 1 when the solid is entered and 0 when it is not. While one solid is open,
// others are refused, whichever of the listed kinds opened it.
TEST(C9d2Render, SolidsAreEnteredOneAtATime) {
  for (uint8_t outer : {uint8_t(ce3dSolid), uint8_t(ceBrepIndexFace), uint8_t(ceProxy)}) {
    // A new dispatch for each kind, so that no solid left open by one pass affects the next.
    C9d2Dispatch d;
    C9d2Kind solid(outer), region(ceRegion), later(ceBody);
    EXPECT_EQ(d.DrawEntity(&solid), 1) << int(outer);
    EXPECT_EQ(d.DrawEntity(&region), 0) << int(outer) << ": not entered inside an open solid";
    // The end of an entity that was never entered must not close the outer solid; the refusal of
    // the next one shows that it is still open.
    d.DrawEntityEnd(&region);
    EXPECT_EQ(d.DrawEntity(&later), 0) << int(outer) << ": the outer solid is still open";
    d.DrawEntityEnd(&solid);
    EXPECT_EQ(d.DrawEntity(&later), 1) << int(outer) << ": closed again at its end";
  }
}

}  // namespace c9d2_render
