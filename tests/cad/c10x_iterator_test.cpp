// The entity pass over all layouts of a CAD image: visiting order and
// placement through nested block references, the processor's say over
// entering blocks, the drawing's walk record kept; and the turning of
// raster pictures placed at quarter turns.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/image/kxiterator.h"

namespace c10x_iterator {
using namespace kv::cad;

constexpr double c10xiEps = 1e-9;

// Writes down every entity with the place of its point.
class C10xRecorder : public TkxIteratorProc {
 public:
  struct Visit {
    std::string What;
    TFPoint At;
  };
  std::vector<Visit> Visits;
  std::vector<std::string> Ends;
  bool EnterBlocks = true;
  int32_t ProcessEntity(TkxDXFEntity* E) override {
    const uint8_t type = E->GetEntType();
    std::string what = type == ceLine ? "line" : type == cePoint ? "point" : type == ceInsert ? "insert" : "other";
    TFPoint p{0, 0, 0};
    if (auto* v = kx_cast<TkxDXFCustomVertex>(E)) p = v->GetPoint();
    if (auto* l = kx_cast<TkxDXFLine>(E)) p = l->GetPoint();
    if (auto* i = kx_cast<TkxDXFInsert>(E)) p = i->GetPoint();
    Visits.push_back({what, TransformPoint(p)});
    return type == ceInsert && !EnterBlocks ? 0 : 1;
  }
  int32_t ProcessEnd(TkxDXFEntity* E) override {
    Ends.push_back(E->GetEntType() == ceInsert ? "insert" : "other");
    return 1;
  }
};

TkxDXFBlock* c10xiBlock(TkxDXFConverter& C, const char* Name) {
  return static_cast<TkxDXFBlock*>(C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, Name));
}

TkxDXFInsert* c10xiInsert(TkxDXFEntity* Owner, TkxDXFBlock* Block, TFPoint P, double Scale, float Angle) {
  auto* ins = new TkxDXFInsert();
  ins->SetBlock(Block);
  ins->SetPoint(P);
  ins->SetScale({Scale, Scale, Scale});
  ins->SetAngle(Angle);
  ins->RebuildMatrix();
  Owner->AddEntity(ins);
  return ins;
}

// Model space: a line at (1, 1) and an insert of A at (100, 0), doubled.
// A: a line at (5, 0) and an insert of B at (10, 0) turned by 90 degrees.
// B: a point at (1, 0), which lands at (100, 0) + 2 x ((10, 0) + (0, 1)).
// A second layout holds one line at (7, 7).
struct C10xiNested {
  TkxCADImage Image;
  TkxDXFConverter& C = *Image.Converter();
  C10xiNested() {
    TkxDXFBlock* model = C.GetLayoutBlock(C.GetModelLayout());
    TkxDXFBlock* a = c10xiBlock(C, "A");
    TkxDXFBlock* b = c10xiBlock(C, "B");
    auto line = [](TkxDXFEntity* Owner, TFPoint P) {
      auto* l = new TkxDXFLine();
      l->SetPoint(P);
      l->Point1 = {P.X + 1, P.Y, 0};
      Owner->AddEntity(l);
    };
    auto* pt = new TkxDXFPoint();
    pt->SetPoint({1, 0, 0});
    b->AddEntity(pt);
    line(a, {5, 0, 0});
    c10xiInsert(a, b, {10, 0, 0}, 1, 90);
    line(model, {1, 1, 0});
    c10xiInsert(model, a, {100, 0, 0}, 2, 0);
    if (C.GetLayoutsCount() < 2) C.AddLayout(new TkxDXFLayout());
    line(C.GetLayoutBlock(C.GetLayout(1)), {7, 7, 0});
    Image.RefreshCurrentLayout();
  }
};

TEST(C10xIterator, VisitsEveryLayoutThroughNestedInserts) {
  C10xiNested d;
  C10xRecorder rec;
  TkxIteratorBase it(&rec);
  EXPECT_EQ(rec.GetIterator(), &it);
  ASSERT_TRUE(it.Iterate(&d.Image));
  struct Expected {
    const char* What;
    double X, Y;
  } expected[] = {{"line", 1, 1},    {"insert", 100, 0}, {"line", 110, 0},
                  {"insert", 120, 0}, {"point", 120, 2},  {"line", 7, 7}};
  const size_t layouts = size_t(d.Image.GetLayoutsCount());
  ASSERT_EQ(rec.Visits.size(), std::size(expected) + (layouts - 2)) << "one line per extra layout";
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rec.Visits[i].What, expected[i].What);
    EXPECT_NEAR(rec.Visits[i].At.X, expected[i].X, c10xiEps);
    EXPECT_NEAR(rec.Visits[i].At.Y, expected[i].Y, c10xiEps);
  }
  EXPECT_EQ(rec.Ends, (std::vector<std::string>{"insert", "insert"}));
  // The drawing walks with its own record again; the processor still
  // answers from the last one.
  EXPECT_EQ(d.C.IterateState, nullptr);
  EXPECT_EQ(rec.GetConverter(), &d.C);
}

TEST(C10xIterator, ProcessorKeepsBlocksClosed) {
  C10xiNested d;
  C10xRecorder rec;
  rec.EnterBlocks = false;
  TkxIteratorBase it(&rec);
  ASSERT_TRUE(it.Iterate(&d.Image));
  ASSERT_GE(rec.Visits.size(), 3u);
  EXPECT_EQ(rec.Visits[0].What, "line");
  EXPECT_EQ(rec.Visits[1].What, "insert");
  EXPECT_EQ(rec.Visits[2].What, "line");
  EXPECT_NEAR(rec.Visits[2].At.X, 7, c10xiEps) << "the next layout follows";
}

TEST(C10xIterator, RefusesWithoutImageOrProcessorAndKeepsTheWalkRecord) {
  C10xiNested d;
  TkxIterateState outer;
  d.C.IterateState = &outer;
  TkxIteratorBase none(nullptr);
  EXPECT_FALSE(none.Iterate(&d.Image));
  C10xRecorder rec;
  {
    TkxIteratorBase it(&rec);
    EXPECT_FALSE(it.Iterate(nullptr));
    EXPECT_TRUE(it.Iterate(&d.Image));
    EXPECT_EQ(d.C.IterateState, &outer);
  }
  // The iterator is gone: the processor answers without one.
  EXPECT_EQ(rec.GetIterator(), nullptr);
  EXPECT_EQ(rec.GetMatrix(), nullptr);
  EXPECT_EQ(rec.TransformPoint({3, 4, 0}).X, 3);
  d.C.IterateState = nullptr;
}

// ---- turning raster pictures ----

// A 3 x 2 picture with a red pixel at its top right, framed by U and V.
struct C10xiPicture {
  TkxDXFImageDef Def;
  C10xiPicture() {
    kv::platform::Image px(3, 2);
    px.setPixel(2, 0, 0x0000FF);
    Def.GetPicture()->SetGraphic(std::make_unique<TkxRasterGraphic>(TkxGraphicKind::SgBitmap, px, pf24bit));
  }
  TkxDXFImageEnt* Place(TkxDXFEntity* Owner, TFPoint P, TFPoint U, TFPoint V) {
    auto* img = new TkxDXFImageEnt();
    img->SetImageDef(&Def);
    img->SetPoint(P);
    img->Size = {3, 2, 1};
    img->UVector = U;
    img->VVector = V;
    Owner->AddEntity(img);
    return img;
  }
};

// Where the centre of picture pixel (x, y) (rows from the top) lands.
TFPoint c10xiPixelAt(const TkxDXFImageEnt& Img, double X, double Y) {
  const double a = X + 0.5, b = Img.Size.Y - Y - 0.5;
  const TFPoint p = Img.GetPoint();
  return {p.X + a * Img.UVector.X + b * Img.VVector.X, p.Y + a * Img.UVector.Y + b * Img.VVector.Y, 0};
}

// The red pixel of the image's picture.
bool c10xiRedPixel(const TkxDXFImageEnt& Img, int32_t& X, int32_t& Y) {
  const kv::platform::Image* p = Img.GetPicture()->GetGraphic()->GetPixels();
  for (Y = 0; p && Y < p->height(); ++Y)
    for (X = 0; X < p->width(); ++X)
      if (p->pixel(X, Y) == 0x0000FFu) return true;
  return false;
}

TEST(C10xRotateImage, QuarterTurnedPicturesBecomeAxisAlignedInPlace) {
  struct Case {
    const char* What;
    TFPoint U, V;
    bool Turned;
  } cases[] = {
      {"U down (aU 270)", {0, -2, 0}, {2, 0, 0}, true},
      {"U up (aU 90)", {0, 2, 0}, {-2, 0, 0}, true},
      {"U left (aU 180)", {-2, 0, 0}, {0, -2, 0}, true},
      {"upright", {2, 0, 0}, {0, 2, 0}, false},
      {"mirrored (aU 0, aV 270)", {2, 0, 0}, {0, -2, 0}, false},
      {"turned by 30 degrees", {std::sqrt(3.0), 1, 0}, {-1, std::sqrt(3.0), 0}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    TkxCADImage image;
    TkxDXFConverter& c = *image.Converter();
    C10xiPicture pic;
    TkxDXFImageEnt* img = pic.Place(c.GetLayoutBlock(c.GetModelLayout()), {40, 30, 0}, k.U, k.V);
    img->FinishLoading(&c);
    image.RefreshCurrentLayout();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(c10xiRedPixel(*img, x, y));
    const TFPoint red = c10xiPixelAt(*img, x, y);
    const TFPoint centre{(img->GetUCorner().X + img->GetVCorner().X) / 2,
                         (img->GetUCorner().Y + img->GetVCorner().Y) / 2, 0};

    image.RotateImages();

    EXPECT_EQ(img->IsOwnPicture(), k.Turned);
    EXPECT_EQ(pic.Def.GetPicture()->GetWidth(), 3) << "the definition's picture is left alone";
    if (k.Turned) {
      // Axis-aligned: U along +X, V along +Y.
      EXPECT_GT(img->UVector.X, 0);
      EXPECT_NEAR(img->UVector.Y, 0, c10xiEps);
      EXPECT_NEAR(img->VVector.X, 0, c10xiEps);
      EXPECT_GT(img->VVector.Y, 0);
      const bool quarter = std::fabs(k.U.X) < c10xiEps;
      EXPECT_EQ(img->GetPicture()->GetWidth(), quarter ? 2 : 3);
      EXPECT_EQ(img->GetPicture()->GetHeight(), quarter ? 3 : 2);
      EXPECT_DOUBLE_EQ(img->Size.X, quarter ? 2 : 3);
    } else {
      EXPECT_DOUBLE_EQ(img->UVector.X, k.U.X);
      EXPECT_DOUBLE_EQ(img->VVector.Y, k.V.Y);
    }
    // The picture keeps its place: the same centre, the red pixel on the
    // same spot of the drawing.
    EXPECT_NEAR((img->GetUCorner().X + img->GetVCorner().X) / 2, centre.X, c10xiEps);
    EXPECT_NEAR((img->GetUCorner().Y + img->GetVCorner().Y) / 2, centre.Y, c10xiEps);
    ASSERT_TRUE(c10xiRedPixel(*img, x, y));
    const TFPoint now = c10xiPixelAt(*img, x, y);
    EXPECT_NEAR(now.X, red.X, c10xiEps);
    EXPECT_NEAR(now.Y, red.Y, c10xiEps);
  }
}

TEST(C10xRotateImage, PlacementThroughABlockReferenceCounts) {
  // Upright in its block, the block inserted turned by -90 degrees: U runs
  // down the drawing and the picture is turned.
  TkxCADImage image;
  TkxDXFConverter& c = *image.Converter();
  C10xiPicture pic;
  TkxDXFBlock* block = c10xiBlock(c, "BILD");
  TkxDXFImageEnt* img = pic.Place(block, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  img->FinishLoading(&c);
  c10xiInsert(c.GetLayoutBlock(c.GetModelLayout()), block, {10, 10, 0}, 1, 270);
  image.RefreshCurrentLayout();
  image.RotateImages();
  EXPECT_TRUE(img->IsOwnPicture());
  EXPECT_EQ(img->GetPicture()->GetWidth(), 2);
  // In the block U now runs up, which the insert turns to +X.
  EXPECT_NEAR(img->UVector.X, 0, c10xiEps);
  EXPECT_NEAR(img->UVector.Y, 1, c10xiEps);
}

TEST(C10xRotateImage, DrawingWithoutImagesIsLeftAlone) {
  C10xiNested d;
  d.Image.RotateImages();
  C10xRecorder rec;
  TkxIteratorBase it(&rec);
  ASSERT_TRUE(it.Iterate(&d.Image));
  ASSERT_GE(rec.Visits.size(), 5u);
  EXPECT_NEAR(rec.Visits[4].At.X, 120, c10xiEps);
  EXPECT_NEAR(rec.Visits[4].At.Y, 2, c10xiEps);
}

}  // namespace c10x_iterator
