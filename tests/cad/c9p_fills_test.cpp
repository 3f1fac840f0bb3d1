// Fill styles (gradient stops, matrices, view boxes, references, copies) and
// filled areas: shared and owned styles, the tiled pattern bitmap over the
// area's device box, and the image entity of the draw group.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace c9p_fills {
using namespace kv::cad;

// Checks fill styles on their own first and then through filled areas that use them. Gradient
// stops are put in raw and read back after Prepare or GetStops. Areas get a rectangle as boundary
// and are loaded through a converter before a tile bitmap or an image is asked for. Rendering goes
// through two global hooks that the tests fill with small lambdas; these refer to local objects,
// so a hook has to be cleared before the objects it uses are gone.
constexpr uint32_t c9pRed = 0x0000FF, c9pBlue = 0xFF0000, c9pGreen = 0x00FF00;

// Pairs colour and offset in stop order, so one comparison covers values, order and count.
std::vector<std::pair<uint32_t, float>> c9pStops(const TkxCADStyleGradient& G) {
  std::vector<std::pair<uint32_t, float>> r;
  for (int32_t i = 0; i < G.GetStopCount(); ++i) r.emplace_back(G.GetStopColor(i), G.GetStopOffset(i));
  return r;
}

TEST(C9pFills, NormalizedStops) {
  using Stops = std::vector<std::pair<uint32_t, float>>;
  // Offsets that all lie within 0 to 1 count as fractions and are multiplied by 100. In the first
  // case 0.2 and 0.5 become 20 and 50, then the outer colours are repeated at 0 and 100. The
  // second case has values above 1, so its offsets are percentages and are only clamped.
  struct Case {
    std::string Name;
    Stops In, Out;
  } cases[] = {
      {"fractions, unsorted", {{c9pRed, 0.5f}, {c9pBlue, 0.2f}},
       {{c9pBlue, 0}, {c9pBlue, 20}, {c9pRed, 50}, {c9pRed, 100}}},
      {"percentages clamped", {{c9pRed, -5}, {c9pGreen, 40}, {c9pBlue, 120}},
       {{c9pRed, 0}, {c9pGreen, 40}, {c9pBlue, 100}}},
      {"equal offsets keep their order", {{c9pRed, 0.5f}, {c9pGreen, 0}, {c9pBlue, 0.5f}, {c9pRed, 1}},
       {{c9pGreen, 0}, {c9pRed, 50}, {c9pBlue, 50}, {c9pRed, 100}}},
      {"a single stop stays", {{c9pGreen, 0.3f}}, {{c9pGreen, 0.3f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxCADStyleGradient g;
    for (const auto& [color, offset] : c.In) g.AddStop(color, offset);
    // Prepare sorts and scales the stops in place; AddStop takes them in any order and range.
    g.Prepare();
    EXPECT_EQ(c9pStops(g), c.Out);
  }
}

TEST(C9pFills, StopsForTheRenderer) {
  std::vector<float> pos;
  std::vector<uint32_t> col;
  TkxCADStyleGradient radial;
  radial.AddStop(c9pRed, 0);
  radial.AddStop(c9pBlue, 100);
  radial.GetStops(pos, col);
  // Offsets in percent come out as positions from 0 to 1. For a radial gradient the direction
  // turns round, so blue at 100 lands at position 0.
  EXPECT_EQ(pos, (std::vector<float>{0, 1}));
  EXPECT_EQ(col, (std::vector<uint32_t>{c9pBlue, c9pRed}));  // from the outside in

  // A linear gradient without stops uses its reference's, in stop order.
  TkxCADStyleGradient linear;
  linear.SetLinear(true);
  linear.SetReference(&radial);
  linear.GetStops(pos, col);
  EXPECT_EQ(col, (std::vector<uint32_t>{c9pRed, c9pBlue}));

  // A single stop gives one of each.
  TkxCADStyleGradient one;
  one.AddStop(c9pGreen, 0.4);
  one.Prepare();
  one.GetStops(pos, col);
  ASSERT_EQ(pos.size(), 1u);
  // Prepare leaves a lone stop unscaled at 0.4, and GetStops still divides by 100, which gives
  // 0.004.
  EXPECT_FLOAT_EQ(pos[0], 0.004f);

  // References that go round in a ring give nothing and end.
  TkxCADStyleGradient a, b;
  a.SetReference(&b);
  b.SetReference(&a);
  // The vectors still hold the previous result; they are emptied here so that finding them empty
  // afterwards shows the ring added nothing.
  pos.clear();
  col.clear();
  a.GetStops(pos, col);
  EXPECT_TRUE(pos.empty());
  EXPECT_TRUE(col.empty());

  // Only a gradient can be a gradient's reference, only a pattern a pattern's.
  TkxCADStylePattern pattern;
  // The gradient still refers to b at this point. A style of the wrong kind clears the reference
  // instead of leaving the old one.
  a.SetReference(&pattern);
  EXPECT_EQ(a.GetReference(), nullptr);
  pattern.SetReference(&b);
  EXPECT_EQ(pattern.GetReference(), nullptr);
  TkxCADStyleFill plain;
  plain.SetReference(&pattern);
  EXPECT_EQ(plain.GetReference(), &pattern);
}

TEST(C9pFills, MatricesViewBoxesAndCopies) {
  TkxCADStylePattern p;
  p.SetMatrix(MakeTranslateMatrixXYZ(3, 4, 0));
  EXPECT_TRUE(p.HasMatrix());
  // The translation sits in the last row of the matrix, so M[3][1] is the shift in y.
  EXPECT_EQ(p.GetMatrix().M[3][1], 4);
  // Setting the identity counts as having no matrix, while GetMatrix still returns a usable one.
  p.SetMatrix(IdentityMatrix);
  EXPECT_FALSE(p.HasMatrix());
  EXPECT_EQ(p.GetMatrix().M[0][0], 1);

  // The values after the first are x, y, width and height, with y as the bottom edge: right is 10
  // + 30 = 40 and top is 20 + 40 = 60.
  p.SetViewBox({1, 10, 20, 30, 40});
  TFRect b = p.GetBox();
  EXPECT_EQ(b.Left, 10);
  EXPECT_EQ(b.Bottom, 20);
  EXPECT_EQ(b.Right, 40);
  EXPECT_EQ(b.Top, 60);
  // A view box of zero width is refused and also removes the earlier one. With no items yet,
  // nothing is left to give a box.
  p.SetViewBox({1, 10, 20, 0, 40});
  EXPECT_EQ(p.GetViewBox(), nullptr);
  EXPECT_TRUE(IsBadRect(p.GetBox()));

  auto* line = new TkxDXFLine();
  line->Point1 = {2, 3, 0};
  EXPECT_EQ(p.AddItem(line), 0);
  TkxDXFConverter conv;
  // Without a view box the box comes from the items, which have to be loaded before it is read.
  p.LoadItems(&conv);
  EXPECT_EQ(p.GetBox().Right, 2);
  p.SetMatrix(MakeTranslateMatrixXYZ(3, 4, 0));
  p.SetEndX(8);
  p.SetBoundingBoxUnits(true);

  // Create makes a new style of the same kind and Assign fills it, so a pattern stays a pattern
  // even when handled through the base class.
  std::unique_ptr<TkxCADStyleFill> copy = p.Create();
  copy->Assign(p);
  auto* q = dynamic_cast<TkxCADStylePattern*>(copy.get());
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->GetCount(), 1);
  // The items are copied as well: the copy holds a line of its own with the same points.
  EXPECT_NE(q->GetItem(0), line);
  EXPECT_EQ(kx_cast<TkxDXFLine>(q->GetItem(0))->Point1.Y, 3);
  EXPECT_EQ(q->GetEndX(), 8);
  EXPECT_TRUE(q->GetBoundingBoxUnits());
  EXPECT_EQ(q->GetMatrix().M[3][0], 3);
  EXPECT_TRUE(IsBadRect(q->PatternBox));  // boxes are not copied
}

// A closed rectangle area.
void c9pRectangle(TkxCADFill& F, double X0, double Y0, double X1, double Y1) {
  // The boundary receives the polyline, so it is not deleted here. Four corners are enough; the
  // first one is not repeated.
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{X0, Y0}, TF2DPoint{X1, Y0}, TF2DPoint{X1, Y1}, TF2DPoint{X0, Y1}}) pl->AddVertex(v);
  F.AddBoundary(1)->AddCurve(pl);
}

TEST(C9pFills, SharedAndOwnedStyles) {
  TkxDXFConverter conv;
  TkxCADStyleGradient shared;
  shared.AddStop(c9pRed, 0);
  // Both fills are on the heap so that one can be deleted while the other still uses the style.
  auto* a = new TkxCADFill();
  auto* b = new TkxCADFill();
  a->SetStyle(&shared);
  b->SetStyle(&shared);
  EXPECT_EQ(a->GetStyle(), &shared);
  delete a;  // the shared style lives on
  EXPECT_EQ(b->GetStyle()->GetStartX(), 0);
  EXPECT_EQ(shared.GetStopCount(), 1);
  c9pRectangle(*b, 0, 0, 1, 1);
  conv.Loads(b);
  // Loading derives the gradient type from the style: 10 with this gradient, and 0 when loaded
  // again without a style.
  EXPECT_EQ(b->GradientType, 10);
  b->SetStyle(nullptr);
  b->Loaded(&conv);
  EXPECT_EQ(b->GradientType, 0);
  delete b;

  TkxCADStyleGradient owned;
  // The mark on the style decides what SetStyle does: an owned style is copied into the fill, any
  // other is only pointed to.
  owned.SetOwned(true);
  owned.AddStop(c9pBlue, 50);
  TkxCADFill f;
  f.SetStyle(&owned);
  ASSERT_NE(f.GetStyle(), &owned);
  auto* g = dynamic_cast<TkxCADStyleGradient*>(f.GetStyle());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetStopColor(0), c9pBlue);
  // Changed from its default so that the copy below can show that this setting is carried over
  // too.
  f.SetDrawStyle(false);
  EXPECT_FALSE(f.IsFlag0Clear());

  // A copy of the fill makes its own copy of an owned style.
  TkxCADFill copy;
  copy.AssignEntity(&f);
  EXPECT_NE(copy.GetStyle(), f.GetStyle());
  EXPECT_NE(dynamic_cast<TkxCADStyleGradient*>(copy.GetStyle()), nullptr);
  EXPECT_FALSE(copy.IsFlag0Clear());
}

// Renders each tile with a black pixel at its top left corner.
struct C9pMarkTiles {
  int32_t Calls = 0;
  C9pMarkTiles() {
    // The lambda holds the address of this object, so the object must stay where it is until the
    // destructor clears the hook.
    PatternRenderHook = [this](const TkxCADStylePattern&, kv::platform::Image& T, const TFMatrix&, const TkxClass*) {
      ++Calls;
      T.setPixel(0, 0, 0);
    };
  }
  ~C9pMarkTiles() { PatternRenderHook = nullptr; }
};

std::vector<std::pair<int32_t, int32_t>> c9pBlackPixels(const kv::platform::Image& I) {
  std::vector<std::pair<int32_t, int32_t>> r;
  // Goes row by row, so the pixels come out sorted by y and then x, as the expected lists are
  // written.
  for (int32_t y = 0; y < I.height(); ++y)
    for (int32_t x = 0; x < I.width(); ++x)
      if (I.pixel(x, y) == 0) r.emplace_back(x, y);
  return r;
}

TEST(C9pFills, PatternTilesCoverTheAreaFromTheOrigin) {
  using Pixels = std::vector<std::pair<int32_t, int32_t>>;
  // X1 and Y1 are the origin of the tiles, X2 and Y2 their size. An origin of -7 with size 4 puts
  // marks at -7, -3, 1, 5 and 9, of which the last three fall into the 10 wide area. In box units
  // 50 means half of 10 by 6, so a tile is 5 by 3.
  struct Case {
    std::string Name;
    bool BoxUnits;
    double X1, Y1, X2, Y2;
    Pixels Black;
  } cases[] = {
      {"tiles on the origin", false, 0, 0, 4, 4, {{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}}},
      {"origin inside the area", false, 1, 2, 4, 4, {{1, 2}, {5, 2}, {9, 2}}},
      {"origin left of the area", false, -7, -1, 4, 4, {{1, 3}, {5, 3}, {9, 3}}},
      {"box units: half the area's size", true, 0, 0, 50, 50, {{0, 0}, {5, 0}, {0, 3}, {5, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    C9pMarkTiles marks;
    TkxDXFConverter conv;
    TkxCADStylePattern pattern;
    pattern.SetBoundingBoxUnits(c.BoxUnits);
    pattern.SetStartX(c.X1);
    pattern.SetStartY(c.Y1);
    pattern.SetEndX(c.X2);
    pattern.SetEndY(c.Y2);
    TkxCADFill f;
    f.SetStyle(&pattern);
    c9pRectangle(f, 0, 0, 10, 6);
    conv.Loads(&f);
    // With the identity matrix one drawing unit is one pixel, so the 10 by 6 area gives a bitmap
    // of that size.
    ASSERT_TRUE(f.PreparePatternBitmap(IdentityMatrix, nullptr));
    const TkxTileBitmap* t = f.GetTileBitmap();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Image.width(), 10);
    EXPECT_EQ(t->Image.height(), 6);
    EXPECT_TRUE(t->Transparent);
    EXPECT_EQ(t->TransparentColor, 0xFFFFFFu);
    EXPECT_EQ(c9pBlackPixels(t->Image), c.Black);
    EXPECT_EQ(marks.Calls, 1);  // one tile rendered, copied over the area
    // The same device size: the bitmap is reused.
    ASSERT_TRUE(f.PreparePatternBitmap(MakeTranslateMatrixXYZ(20, 0, 0), nullptr));
    EXPECT_EQ(marks.Calls, 1);
    // The position is updated even though the bitmap itself was not rendered again.
    EXPECT_EQ(f.DeviceLeft, 20);
  }
}

TEST(C9pFills, TooLargeAreasAndTilesAreNotCached) {
  // The area case comes to 10 x 500 = 5000 pixels. For tiles the limit lies between the last two
  // cases: 4095 still works, 4096 is refused.
  struct Case {
    std::string Name;
    double Scale;
    double TileW;
    bool Expected;
  } cases[] = {
      {"area 5000 pixels wide", 500, 1, false},
      {"tile 4096 pixels wide", 1, 4096, false},
      {"tile 4095 pixels wide", 1, 4095, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    TkxCADStylePattern pattern;
    pattern.SetEndX(1);
    pattern.SetEndY(1);
    TkxCADFill f;
    f.SetStyle(&pattern);  // shared: changes reach the fill
    c9pRectangle(f, 0, 0, 10, 6);
    conv.Loads(&f);
    // A bitmap is cached first; a refusal drops it.
    ASSERT_TRUE(f.PreparePatternBitmap(IdentityMatrix, nullptr));
    pattern.SetEndX(c.TileW);
    TFMatrix m = IdentityMatrix;
    m.M[0][0] = m.M[1][1] = c.Scale;
    EXPECT_EQ(f.PreparePatternBitmap(m, nullptr), c.Expected);
    // After a refusal the fill must not keep the earlier bitmap, which no longer matches the
    // requested size or tile.
    EXPECT_EQ(f.GetTileBitmap() != nullptr, c.Expected);
  }
  // Without a pattern there is nothing to tile.
  TkxCADFill plain;
  EXPECT_FALSE(plain.PreparePatternBitmap(IdentityMatrix, nullptr));
}

TEST(C9pFills, PatternBitmapsAreCutTo4096) {
  TkxCADStylePattern pattern;
  // The width is cut from 10000 to 4096, the height of 3 stays. No render hook is set here, so the
  // pixels keep the white background.
  auto b = pattern.CreateBitmap(10000, 3, IdentityMatrix, nullptr);
  EXPECT_EQ(b->Image.width(), 4096);
  EXPECT_EQ(b->Image.height(), 3);
  EXPECT_EQ(b->Image.pixel(5, 1), 0xFFFFFFu);
  EXPECT_TRUE(b->Transparent);
}

TEST(C9pFills, DrawGroupImageCoversTheFill) {
  TkxDXFConverter conv;
  TkxCADStyleGradient g;
  TkxCADFill f;
  f.SetStyle(&g);
  c9pRectangle(f, 2, 1, 12, 6);
  conv.Loads(&f);
  // Without a renderer there is no image.
  EXPECT_EQ(f.CreateImageEntity(&conv), nullptr);

  std::pair<int32_t, int32_t> asked;
  // Starts as true, so the check for false below also proves that the hook ran.
  bool flagDuringRender = true;
  // The returned graphic is 400 by 200, which has no bearing on the placed size; the image is
  // fitted to the box of the fill.
  FillMetafileHook = [&](TkxCADFill& Fill, int32_t W, int32_t H) {
    asked = {W, H};
    flagDuringRender = Fill.IsFlag0Clear();
    return std::make_unique<TkxRasterGraphic>(TkxGraphicKind::Metafile, 400, 200, pf24bit);
  };
  ASSERT_TRUE(f.MakeDrawGroup(&conv));
  FillMetafileHook = nullptr;
  // The area is 10 by 5, and the requested size keeps that ratio of 2 to 1.
  EXPECT_EQ(asked, (std::pair<int32_t, int32_t>{4096000, 2048000}));
  EXPECT_FALSE(flagDuringRender);
  EXPECT_TRUE(f.IsFlag0Clear());  // restored
  ASSERT_EQ(f.GetDrawGroup()->GetEntityCount(), 1);
  auto* img = kx_cast<TkxDXFImageEnt>(f.GetDrawGroup()->GetEntity(0));
  ASSERT_NE(img, nullptr);
  TFRect b;
  img->GetBox(b);
  EXPECT_NEAR(b.Left, 2, 1e-9);
  EXPECT_NEAR(b.Bottom, 1, 1e-9);
  EXPECT_NEAR(b.Right, 12, 1e-9);
  EXPECT_NEAR(b.Top, 6, 1e-9);
}

}  // namespace c9p_fills
