// Picture helpers: loading a picture file with the bare-name fallback, OLE
// extents in screen pixels, reduced previews, clip kinds of raster images and
// the gradient test of areas.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpictures.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "platform/image.h"

namespace c9p_pictures {
using namespace kv::cad;

// A 24-bit BMP file of Width x 1 pixels, all of one colour (0x00BBGGRR).
std::string c9pBmp(int32_t Width, uint32_t Color) {
  // A row is padded to a multiple of four bytes: Width 3 needs 9 bytes and takes 12, so the file
  // has 54 + 12 = 66.
  const int32_t row = (Width * 3 + 3) & ~3;
  const int32_t size = 54 + row;
  std::string b(std::size_t(size), '\0');
  // Writes the number low byte first, whatever the byte order of the machine.
  auto put32 = [&](int32_t At, uint32_t V) {
    for (int i = 0; i < 4; ++i) b[std::size_t(At + i)] = char((V >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(Width));
  put32(22, 1);
  b[26] = 1;
  b[28] = 24;
  put32(34, uint32_t(row));
  for (int32_t x = 0; x < Width; ++x) {
    // The file wants blue first and Color holds blue in its top used byte, so the shifts fall from
    // 16 to 0: 0x0000FF is written as 00 00 FF, pure red.
    b[std::size_t(54 + x * 3)] = char(Color >> 16);
    b[std::size_t(54 + x * 3 + 1)] = char(Color >> 8);
    b[std::size_t(54 + x * 3 + 2)] = char(Color);
  }
  return b;
}

TEST(C9pPictures, LoadingFallsBackToTheBareName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "c9p_pictures_bilder";
  fs::create_directories(dir);
  {
    std::ofstream(dir / "kachel.bmp", std::ios::binary) << c9pBmp(3, 0x0000FF);
    // These 13 bytes carry the BMP letters but end before the 14-byte file header does, so the
    // file is found and fails on its content.
    std::ofstream(dir / "kaputt.bmp", std::ios::binary) << "BM nicht mehr";
  }
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  // The bare name is looked up in the working directory, which is why the test moves there. The
  // Windows path must be cut at its backslashes, which are ordinary name characters on other
  // systems.
  struct Case {
    std::string Name, Path;
    bool Loaded;
  } cases[] = {
      {"full path", (dir / "kachel.bmp").string(), true},
      {"bare name of a path that does not exist", "/gibt/es/nicht/kachel.bmp", true},
      {"Windows path", "C:\\Zeichnungen\\kachel.bmp", true},
      {"missing", "/gibt/es/nicht/fehlt.bmp", false},
      {"damaged", (dir / "kaputt.bmp").string(), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxPicture p;
    EXPECT_EQ(LoadPictureFromFile(p, c.Path), c.Loaded);
    if (c.Loaded) {
      EXPECT_EQ(p.GetWidth(), 3);
      EXPECT_EQ(p.GetHeight(), 1);
    }
  }
  // The working directory belongs to the whole process, so it is restored before the folder under
  // it is removed. The checks above are EXPECT, not ASSERT, so that a failed one still reaches
  // this cleanup.
  fs::current_path(before);
  fs::remove_all(dir);
}

// Fills in Width and Height even when it reports failure, so a caller that ignores the result
// would show up with numbers it must not use.
struct C9pExtent : TkxOleObject {
  bool Gives = true;
  int32_t W = 0, H = 0;
  bool GetExtent(uint32_t, int32_t& Width, int32_t& Height) const override {
    Width = W;
    Height = H;
    return Gives;
  }
  bool Draw(uint32_t, kv::platform::Image&) override { return false; }
};

// Extents come in hundredths of a millimetre, 2540 to the inch, and are turned into pixels at 96
// per inch: 40 * 96 / 2540 = 1.51 gives 2, and 13 gives 0.49 and so 0.
TEST(C9pPictures, OleExtentInScreenPixels) {
  struct Case {
    std::string Name;
    bool Gives;
    int32_t W, H;
    bool Ok;
    int32_t PW, PH;
  } cases[] = {
      {"one inch by half an inch", true, 2540, 1270, true, 96, 48},
      {"rounded to the nearest pixel", true, 40, 13, true, 2, 0},
      {"no extent", false, 2540, 2540, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    C9pExtent o;
    o.Gives = c.Gives;
    o.W = c.W;
    o.H = c.H;
    // The -1 shows in the last case that a failed call leaves both results untouched.
    int32_t w = -1, h = -1;
    EXPECT_EQ(GetPictureSizeInPixels(&o, 1, w, h), c.Ok);
    EXPECT_EQ(w, c.PW);
    EXPECT_EQ(h, c.PH);
  }
  int32_t w = 0, h = 0;
  EXPECT_FALSE(GetPictureSizeInPixels(nullptr, 1, w, h));
}

// Each side is divided by the factor and held at one pixel or more. 40000 x 8000 by 4 is 10000 x
// 2000; the longer side is then cut to 4096 and the other follows, 2000 * 4096 / 10000 = 819.
TEST(C9pPictures, ReducedPreviews) {
  struct Case {
    std::string Name;
    int32_t W, H, Factor;
    int32_t RW, RH;
  } cases[] = {
      {"a quarter", 640, 480, 4, 160, 120},
      {"an eighth", 640, 480, 8, 80, 60},
      {"never below one pixel", 3, 2, 4, 1, 1},
      {"longer side cut to 4096", 40000, 8000, 4, 4096, 819},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxRasterGraphic g(TkxGraphicKind::Other, c.W, c.H, pf8bit);
    auto r = MakeReducedBitmap(g, c.Factor);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width, c.RW);
    EXPECT_EQ(r->Height, c.RH);
    EXPECT_EQ(r->PixelFormat, pf8bit);
    EXPECT_TRUE(r->IsBitmap());
  }
  EXPECT_EQ(MakeReducedBitmap(TkxRasterGraphic(), 4), nullptr);

  // The pixels are drawn down, not dropped.
  kv::platform::Image red(8, 8);
  // One colour throughout keeps the expected pixel independent of how neighbours are mixed; factor
  // 4 leaves 2 x 2 pixels, of which (1, 1) is the last.
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) red.setPixel(x, y, 0x0000FF);
  auto r = MakeReducedBitmap(TkxRasterGraphic(TkxGraphicKind::Bitmap, red, pf24bit), 4);
  ASSERT_NE(r->GetPixels(), nullptr);
  EXPECT_EQ(r->GetPixels()->pixel(1, 1), 0x0000FFu);
}

// A definition decides first and gives 0, then request -1 gives 1 whatever the direction. Request
// 1 gives 1 if both vectors lie on the axes, quarter turns included, and 2 otherwise.
TEST(C9pPictures, ClipKindPerImageState) {
  const double s = std::sqrt(0.5);
  struct Case {
    std::string Name;
    bool Definition;
    TFPoint U, V;
    int32_t Request, Kind;
  } cases[] = {
      {"with a definition", true, {1, 0, 0}, {0, 1, 0}, 1, 0},
      {"request -1", false, {s, s, 0}, {-s, s, 0}, -1, 1},
      {"turned by 45 degrees", false, {s, s, 0}, {-s, s, 0}, 1, 2},
      {"on the axes, request 1", false, {1, 0, 0}, {0, 1, 0}, 1, 1},
      {"turned a quarter, request 1", false, {0, 2, 0}, {-2, 0, 0}, 1, 1},
      {"on the axes, request 0", false, {1, 0, 0}, {0, 1, 0}, 0, 2},
      {"sheared: V off the axes", false, {1, 0, 0}, {s, s, 0}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFImageDef def;
    TkxDXFImageEnt img;
    img.SetPoint({3, 4, 0});
    img.Size = {10, 10, 1};
    img.UVector = c.U;
    img.VVector = c.V;
    if (c.Definition) img.SetImageDef(&def);
    EXPECT_EQ(GetImageClipKind(img, c.Request), c.Kind);
    // The image lets go of the definition before either of them is destroyed.
    img.SetImageDef(nullptr);
  }
}

// The flag follows the gradient name, for polygons and hatches alike; an entity of another kind
// and a null pointer both give false.
TEST(C9pPictures, GradientFlag) {
  TkxCADGradientPolygon g;
  EXPECT_FALSE(IsGradientPolygonFlagged(&g));
  g.SetGradientName("LINEAR");
  EXPECT_TRUE(IsGradientPolygonFlagged(&g));
  TkxCADHatch h;
  h.SetGradientName("CURVED");
  EXPECT_TRUE(IsGradientPolygonFlagged(&h));
  TkxDXFLine l;
  EXPECT_FALSE(IsGradientPolygonFlagged(&l));
  EXPECT_FALSE(IsGradientPolygonFlagged(nullptr));
}

}  // namespace c9p_pictures
