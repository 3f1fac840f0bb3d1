// Raster image entities drawn by the CAD image onto a small raster canvas:
// a 2 x 2 pixel picture written to a temporary file is placed scaled,
// turned, slanted and mirrored; clipped by its boundary (with and without
// frame); with a transparent colour; as a monochrome picture on a black
// background; and with its picture file missing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"

namespace c10i_rasterimages {
using namespace kv::cad;
namespace pf = kv::platform;
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080, kMagenta = 0xFF00FF;

// A folder of its own for the picture files of one test.
struct C10iFolder {
  fs::path Dir;
  explicit C10iFolder(const std::string& Name) : Dir(fs::temp_directory_path() / ("c10i_" + Name)) {
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  ~C10iFolder() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  std::string Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const {
    const fs::path p = Dir / Name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    return p.string();
  }
};

// The 2 x 2 picture: top row red, green; bottom row blue, yellow (or the
// four colours given).
std::vector<uint8_t> c10iPng(uint32_t TL = kRed, uint32_t TR = kGreen, uint32_t BL = kBlue, uint32_t BR = kYellow) {
  pf::Image img(2, 2);
  img.setPixel(0, 0, TL);
  img.setPixel(1, 0, TR);
  img.setPixel(0, 1, BL);
  img.setPixel(1, 1, BR);
  return pf::pngEncode(img, 6);
}

// A 1-bit BMP of 2 x 2 pixels: the top-left pixel white, the others black.
std::vector<uint8_t> c10iMonoBmp() {
  std::vector<uint8_t> b(62 + 8, 0);
  auto put32 = [&](size_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) b[At + size_t(i)] = uint8_t(V >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 62);
  put32(14, 40);
  put32(18, 2);
  put32(22, 2);
  b[26] = 1;
  b[28] = 1;
  put32(34, 8);
  put32(46, 2);
  // colour table: 0 black, 1 white
  b[58] = b[59] = b[60] = 0xFF;
  // rows bottom-up: bottom row both black, top row white then black
  b[62] = 0x00;
  b[66] = 0x80;
  return b;
}

// An image whose extents run from -10 to 110 in X and Y: on a 120 x 120
// canvas drawing point (x, y) lands on pixel (x + 10, 110 - y).
class C10iImage : public TkxCADImage {
 public:
  C10iImage() {
    SetBorderType(bkAbsolute);
    SetBorderSize(0);
  }
  void Finish() {
    RefreshCurrentLayout();
    SelectLayout(LayoutAt(0));
    SetExtents(TFRect{-10, 110, 0, 110, -10, 0});
  }
};

struct C10iDrawing {
  std::vector<std::unique_ptr<TkxDXFImageDef>> Defs;  // outlive the image
  C10iImage Image;
  pf::Image Bits{120, 120};

  TkxDXFConverter& Conv() { return *Image.Converter(); }
  TkxDXFImageEnt* AddImage(const std::string& File, const TFPoint& At, const TFPoint& U, const TFPoint& V) {
    auto def = std::make_unique<TkxDXFImageDef>();
    def->SetFileName(File);
    def->Loaded(&Conv());
    auto* img = new TkxDXFImageEnt();
    img->SetPoint(At);
    img->UVector = U;
    img->VVector = V;
    img->Size = {2, 2, 0};
    img->SetColorCAD(TkxColorCAD(1, int32_t(kMagenta)));
    img->SetImageDef(def.get());
    Defs.push_back(std::move(def));
    Conv().GetModelLayout()->AddEntity(img);
    return img;
  }
  void AddLine(const TFPoint& A, const TFPoint& B, uint32_t Colour) {
    auto* l = new TkxDXFLine();
    l->SetPoint(A);
    l->Point1 = B;
    l->SetColorCAD(TkxColorCAD(1, int32_t(Colour)));
    Conv().GetModelLayout()->AddEntity(l);
  }
  void Draw() {
    TkxDXFLayout* model = Conv().GetModelLayout();
    for (int32_t i = 0; i < model->GetEntityCount(); ++i) Conv().Loads(model->GetEntity(i));
    Image.Finish();
    pf::RasterCanvas canvas(Bits);
    canvas.fillRect(pf::Rect{0, 0, 120, 120}, pf::Brush{kGrey, pf::BrushStyle::Solid, nullptr});
    Image.Draw(canvas, pf::Rect{0, 0, 120, 120});
  }
  uint32_t At(double X, double Y) const { return Bits.pixel(int32_t(X + 10), int32_t(110 - Y)); }
};

// The halftone stretch of an enlarged picture blends a little across the
// edges of its pixels: colours count as equal within a few steps.
::testing::AssertionResult c10iSameColour(uint32_t Got, uint32_t Want) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((Got >> shift) & 0xFF) - int((Want >> shift) & 0xFF)) > 24) {
      char text[64];
      std::snprintf(text, sizeof text, "%06X is not %06X", unsigned(Got), unsigned(Want));
      return ::testing::AssertionFailure() << text;
    }
  return ::testing::AssertionSuccess();
}

// The drawing point of the centre of picture pixel (column, row from the
// top) of a 2 x 2 picture placed at At with the pixel vectors U and V.
TFPoint c10iCellCentre(const TFPoint& At, const TFPoint& U, const TFPoint& V, int Column, int Row) {
  const double a = Column + 0.5, b = 2 - Row - 0.5;
  return {At.X + a * U.X + b * V.X, At.Y + a * U.Y + b * V.Y, 0};
}

TEST(C10iRasterImages, PicturePixelsLandWherePlaced) {
  C10iFolder folder("placed");
  const std::string file = folder.Write("bild.png", c10iPng());
  const double s = 20 / std::sqrt(2.0);
  struct Case {
    const char* What;
    TFPoint At, U, V;
  } cases[] = {
      {"on the axes, 20 units a pixel (stretched)", {20, 20, 0}, {20, 0, 0}, {0, 20, 0}},
      {"wider than high", {10, 30, 0}, {40, 0, 0}, {0, 15, 0}},
      {"turned a quarter", {80, 20, 0}, {0, 20, 0}, {-20, 0, 0}},
      {"turned 45 degrees", {50, 10, 0}, {s, s, 0}, {-s, s, 0}},
      {"mirrored upside down", {20, 80, 0}, {20, 0, 0}, {0, -20, 0}},
      {"slanted", {10, 20, 0}, {20, 0, 0}, {10, 20, 0}},
  };
  const uint32_t colours[2][2] = {{kRed, kGreen}, {kBlue, kYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    C10iDrawing d;
    d.AddImage(file, c.At, c.U, c.V);
    d.Draw();
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 2; ++col) {
        const TFPoint p = c10iCellCentre(c.At, c.U, c.V, col, row);
        EXPECT_TRUE(c10iSameColour(d.At(p.X, p.Y), colours[row][col])) << "pixel " << col << "," << row;
      }
    // Beyond the picture's far corner the background stays.
    const TFPoint far = c10iCellCentre(c.At, c.U, c.V, 3, -1);
    if (far.X > -10 && far.X < 110 && far.Y > -10 && far.Y < 110)
      EXPECT_TRUE(c10iSameColour(d.At(far.X, far.Y), kWhite));
  }
}

TEST(C10iRasterImages, ClipBoundaryKeepsTheRestUntouched) {
  C10iFolder folder("clip");
  const std::string file = folder.Write("bild.png", c10iPng());
  struct Case {
    const char* What;
    bool FrameShown;
    bool Turned;
  } cases[] = {{"frame shown", true, false}, {"frame hidden", false, false}, {"turned, frame shown", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    C10iDrawing d;
    // 20 .. 60 on both axes; turned: the same square, U pointing up.
    const TFPoint at = c.Turned ? TFPoint{60, 20, 0} : TFPoint{20, 20, 0};
    const TFPoint u = c.Turned ? TFPoint{0, 20, 0} : TFPoint{20, 0, 0};
    const TFPoint v = c.Turned ? TFPoint{-20, 0, 0} : TFPoint{0, 20, 0};
    TkxDXFImageEnt* img = d.AddImage(file, at, u, v);
    // Only the left column of the picture.
    img->ClipType = 1;
    img->AddClipPoint(-0.5, -0.5);
    img->AddClipPoint(0.5, 1.5);
    if (!c.FrameShown) {
      auto* vars = new TkxCADRasterVariables();
      vars->ImageFrame = 0;
      d.Conv().GetObjectsSection()->AddEntity(vars);
    }
    // Drawn after the image: the canvas's clip must be back.
    d.AddLine({-5, 90, 0}, {105, 90, 0}, kBlue);
    d.Draw();
    const TFPoint inside[2] = {c10iCellCentre(at, u, v, 0, 0), c10iCellCentre(at, u, v, 0, 1)};
    const TFPoint outside[2] = {c10iCellCentre(at, u, v, 1, 0), c10iCellCentre(at, u, v, 1, 1)};
    EXPECT_TRUE(c10iSameColour(d.At(inside[0].X, inside[0].Y), kRed));
    EXPECT_TRUE(c10iSameColour(d.At(inside[1].X, inside[1].Y), kBlue));
    for (const TFPoint& p : outside) EXPECT_TRUE(c10iSameColour(d.At(p.X, p.Y), kWhite));
    EXPECT_TRUE(c10iSameColour(d.At(100, 90), kBlue));
    EXPECT_TRUE(c10iSameColour(d.At(-5, 90), kBlue));
    // The frame runs along the boundary, through the middle of the edge
    // between the picture's two columns.
    const TFPoint onFrame = {at.X + u.X + v.X, at.Y + u.Y + v.Y, 0};
    bool frame = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (d.At(onFrame.X + dx, onFrame.Y + dy) == kMagenta) frame = true;
    EXPECT_EQ(frame, c.FrameShown);
  }
}

TEST(C10iRasterImages, TransparentColourShowsWhatLiesBelow) {
  C10iFolder folder("transparent");
  // The top-left pixel gives the transparent colour.
  const std::string file = folder.Write("bild.png", c10iPng(kWhite, kGreen, kBlue, kWhite));
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    C10iDrawing d;
    d.Image.SetBackgroundColor(int32_t(kGrey));
    TkxDXFImageEnt* img = d.AddImage(file, {20, 20, 0}, {20, 0, 0}, {0, 20, 0});
    img->SetTransparency(transparent);
    d.Draw();
    EXPECT_TRUE(c10iSameColour(d.At(30, 50), transparent ? kGrey : kWhite));
    EXPECT_TRUE(c10iSameColour(d.At(50, 30), transparent ? kGrey : kWhite));
    EXPECT_TRUE(c10iSameColour(d.At(50, 50), kGreen));
    EXPECT_TRUE(c10iSameColour(d.At(30, 30), kBlue));
  }
}

TEST(C10iRasterImages, MonochromePictureOnBlackIsInverted) {
  C10iFolder folder("mono");
  const std::string file = folder.Write("bild.bmp", c10iMonoBmp());
  for (uint32_t background : {kWhite, kBlack}) {
    SCOPED_TRACE(background == kWhite ? "white background" : "black background");
    C10iDrawing d;
    d.Image.SetBackgroundColor(int32_t(background));
    TkxDXFImageEnt* img = d.AddImage(file, {20, 20, 0}, {20, 0, 0}, {0, 20, 0});
    ASSERT_TRUE(img->IsMonochrome());
    d.Draw();
    const bool inverted = background == kBlack;
    EXPECT_TRUE(c10iSameColour(d.At(30, 50), inverted ? kBlack : kWhite));
    EXPECT_TRUE(c10iSameColour(d.At(50, 50), inverted ? kWhite : kBlack));
    EXPECT_TRUE(c10iSameColour(d.At(30, 30), inverted ? kWhite : kBlack));
  }
}

// A picture whose file is missing shows its frame, with or without a clip
// boundary, so that the drawing says where it belongs.
TEST(C10iRasterImages, MissingPictureDrawsItsFrame) {
  C10iFolder folder("missing");
  const std::string file = (folder.Dir / "fehlt.png").string();
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "with a clip boundary" : "without one");
    C10iDrawing d;
    TkxDXFImageEnt* img = d.AddImage(file, {20, 20, 0}, {20, 0, 0}, {0, 20, 0});
    EXPECT_EQ(img->GetPicture(), nullptr);
    if (clipped) {
      img->AddClipPoint(-0.5, -0.5);
      img->AddClipPoint(1.5, 1.5);
    }
    d.Draw();
    // Nothing inside; the frame on its edge.
    EXPECT_TRUE(c10iSameColour(d.At(30, 30), kWhite));
    EXPECT_TRUE(c10iSameColour(d.At(50, 50), kWhite));
    int32_t framePixels = 0;
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 120; ++x) framePixels += d.Bits.pixel(x, y) == kMagenta;
    EXPECT_GT(framePixels, 100);
  }
}

// An OLE object of a single colour, or one that fails to draw.
class C10iOleObject : public TkxOleObject {
 public:
  explicit C10iOleObject(bool Works) : FWorks(Works) {}
  bool GetExtent(uint32_t, int32_t&, int32_t&) const override { return false; }
  bool Draw(uint32_t, pf::Image& Target) override {
    if (!FWorks) return false;
    for (int32_t y = 0; y < Target.height(); ++y)
      for (int32_t x = 0; x < Target.width(); ++x) Target.setPixel(x, y, kGreen);
    return true;
  }

 private:
  bool FWorks;
};

TEST(C10iRasterImages, OleFrameShowsItsObjectOrItsOutline) {
  struct Case {
    const char* What;
    int Object;  // 0 none, 1 drawing, 2 failing
    uint32_t Inside;
    bool Outline;
  } cases[] = {{"no object", 0, kWhite, true}, {"object draws", 1, kGreen, false}, {"object fails", 2, kWhite, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    C10iDrawing d;
    d.Image.SetBackgroundColor(int32_t(kGrey));
    auto* f = new TkxDXFOle2Frame();
    f->SetPoint({20, 60, 0});
    f->Point1 = {60, 20, 0};
    f->SetColorCAD(TkxColorCAD(1, int32_t(kMagenta)));
    d.Conv().GetModelLayout()->AddEntity(f);
    d.Conv().Loads(f);
    if (c.Object) f->AttachOleObject(std::make_unique<C10iOleObject>(c.Object == 1));
    d.Image.Finish();
    pf::RasterCanvas canvas(d.Bits);
    d.Image.Draw(canvas, pf::Rect{0, 0, 120, 120});
    EXPECT_TRUE(c10iSameColour(d.At(40, 40), c.Object == 0 ? kGrey : c.Inside));
    EXPECT_EQ(d.At(20, 40) == kMagenta, c.Outline);
  }
}

// A 1-bit picture of 6000 x 4000 pixels (known by its size only) shown far
// smaller than that is drawn from a copy reduced by 4, or by 8 at the
// higher quality; shown a pixel wider than a quarter of its width it keeps
// the full picture.
TEST(C10iRasterImages, PicturesShownSmallUseTheirReducedCopy) {
  struct Case {
    const char* What;
    double Wide, High;  // device pixels of the U and V sides
    uint8_t Quality;
    int32_t Factor, ReducedWidth;
  } cases[] = {
      {"a quarter of its size", 1500, 1000, 1, 4, 1500},
      {"one pixel wider than a quarter", 1501, 1000, 1, 0, 0},
      {"an eighth, high quality", 750, 500, 2, 8, 750},
      {"a quarter, high quality", 1500, 1000, 2, 4, 1500},
      {"an eighth, draft quality", 750, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    C10iDrawing d;
    d.Image.ImageQuality = c.Quality;
    auto* img = new TkxDXFImageEnt();
    img->SetPoint({0, 0, 0});
    img->Size = {6000, 4000, 0};
    img->UVector = {c.Wide / 6000, 0, 0};
    img->VVector = {0, c.High / 4000, 0};
    img->SetGraphic(TkxRasterGraphic(TkxGraphicKind::Bitmap, 6000, 4000, pf1bit));
    ASSERT_TRUE(img->IsMonochrome());
    d.Conv().GetModelLayout()->AddEntity(img);
    d.Draw();
    EXPECT_EQ(img->GetReductionFactor(), c.Factor);
    const TkxRasterGraphic* reduced = img->GetReducedBitmap();
    EXPECT_EQ(reduced ? reduced->Width : 0, c.ReducedWidth);
  }
}

// A picture a million units a pixel, clipped by a boundary reaching far
// beyond the canvas: the boundary is cut to the canvas before it becomes a
// region, and the part over the canvas clips as before.
TEST(C10iRasterImages, FarReachingBoundaryClipsOverTheCanvas) {
  C10iFolder folder("far");
  const std::string file = folder.Write("bild.png", c10iPng());
  struct Case {
    const char* What;
    uint8_t ClipType;
    std::vector<TF2DPoint> Clip;
    uint32_t At80x20, At20x80, At50xMinus5, AtMinus5x50;
  } cases[] = {
      {"the whole picture", 1, {{-0.5, -0.5}, {1.5, 1.5}}, kGreen, kGreen, kYellow, kRed},
      // the triangle below the diagonal x = y of the drawing
      {"a triangle", 2, {{-0.5, 1.5}, {1.5, -0.5}, {1.5, 1.5}}, kGreen, kWhite, kYellow, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    C10iDrawing d;
    TkxDXFImageEnt* img = d.AddImage(file, {-1e6, -1e6, 0}, {1e6, 0, 0}, {0, 1e6, 0});
    img->ClipType = c.ClipType;
    for (const TF2DPoint& p : c.Clip) img->AddClipPoint(p.X, p.Y);
    d.Draw();
    EXPECT_TRUE(c10iSameColour(d.At(80, 20), c.At80x20));
    EXPECT_TRUE(c10iSameColour(d.At(20, 80), c.At20x80));
    EXPECT_TRUE(c10iSameColour(d.At(50, -5), c.At50xMinus5));
    EXPECT_TRUE(c10iSameColour(d.At(-5, 50), c.AtMinus5x50));
  }
}

}  // namespace c10i_rasterimages
