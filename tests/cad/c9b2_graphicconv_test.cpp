// Pictures converted into bitmaps and into the raster picture: icons, plain
// bitmaps, other pictures, decoded PNG and BMP bytes, temporary files and
// the picture record of the raster image entities.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cad/entities/kinds/kxrasterpicture.h"
#include "cad/image/kxbitmap.h"
#include "cad/image/kxgraphicconv.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"

namespace c9b2_graphicconv {
using namespace kv::cad;
using kv::platform::Image;

// Raised by the constructor and lowered by the destructor, so it is zero only when no painted
// picture is left. It is shared by all tests here, so a picture leaked by one of them would also
// upset the zero check in FailuresGiveNullAndFreeEverything.
int c9b2Alive = 0;

// A picture of any size that paints its rectangle in one colour, or fails.
class C9b2Painted : public TkxGraphic {
 public:
  C9b2Painted(int32_t W, int32_t H, uint32_t Colour, bool Fails = false) : W(W), H(H), Colour(Colour), Fails(Fails) {
    ++c9b2Alive;
  }
  ~C9b2Painted() override { --c9b2Alive; }
  void Draw(kv::platform::Canvas& C, const kv::platform::Rect& R) override {
    // Throws before the canvas is touched. The size stays valid, so a conversion reaches the
    // drawing step and fails there rather than at an emptiness check.
    if (Fails) throw std::runtime_error("cannot draw");
    kv::platform::Brush b;
    b.color = Colour;
    C.fillRect(R, b);
  }
  bool GetEmpty() const override { return W == 0 || H == 0; }
  int32_t GetWidth() const override { return W; }
  int32_t GetHeight() const override { return H; }
  void SetWidth(int32_t V) override { W = V; }
  void SetHeight(int32_t V) override { H = V; }
  // Streaming does nothing, so the pixels of this picture can only be obtained by calling Draw.
  void LoadFromStream(std::istream&) override {}
  void SaveToStream(std::ostream&) const override {}
  int32_t W, H;
  uint32_t Colour;
  bool Fails;
};

// Gives every pixel a value made from its position, so swapped rows, columns or channels show up
// in a comparison. Pixel (2, 1) is 80 | 60 << 8 | 0x300000, which is 0x303C50. Keep W at 7 or less
// and H at 5 or less, otherwise x * 40 or y * 60 outgrows its byte and spills into the next one.
Image c9b2Pattern(int32_t W, int32_t H) {
  Image img(W, H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) img.setPixel(x, y, uint32_t(x * 40) | (uint32_t(y * 60) << 8) | 0x300000u);
  return img;
}

TEST(C9b2GraphicConv, AssignsDecodedPngAndBmp) {
  const Image pattern = c9b2Pattern(5, 3);
  const std::vector<uint8_t> png = kv::platform::pngEncode(pattern, 6);
  TkxRasterBitmap fromPng;
  {
    // Built from an iterator range because PNG data contains zero bytes, at which a string made
    // from a plain char pointer would end.
    std::istringstream in(std::string(png.begin(), png.end()));
    fromPng.LoadFromStream(in);
  }
  TkxBitmap b;
  b.Assign(fromPng);
  EXPECT_EQ(b.GetPixelFormat(), pf24bit);
  EXPECT_EQ(b.GetRasterOp(), 0x00CC0020u);
  EXPECT_EQ(b.ToImage(), pattern);

  // A BMP written by a plain bitmap, read through the platform.
  std::ostringstream bmp;
  fromPng.SaveToStream(bmp);
  TkxRasterBitmap fromBmp;
  std::istringstream in(bmp.str());
  fromBmp.LoadFromStream(in);
  TkxBitmap c;
  c.Assign(fromBmp);
  EXPECT_EQ(c.ToImage(), pattern);

  std::istringstream junk("not a picture");
  TkxRasterBitmap none;
  // Unknown bytes must raise an error and not quietly leave an empty picture.
  EXPECT_THROW(none.LoadFromStream(junk), EkxGraphicFileError);
}

TEST(C9b2GraphicConv, IndexedFormatsBuildTheirColourTable) {
  // One bit allows two table entries, and the first two pixels fill them. The third colour is 15
  // away from 0x0000FF in one channel but far from 0xFFFFFF in all three, so it reads back as
  // 0x0000FF.
  Image img(3, 1);
  img.setPixel(0, 0, 0x0000FF);
  img.setPixel(1, 0, 0xFFFFFF);
  img.setPixel(2, 0, 0x0000F0);  // a third colour: the nearest entry in one bit
  TkxRasterBitmap src;
  src.Pixels = img;
  src.PixelFormat = pf1bit;
  TkxBitmap b;
  b.Assign(src);
  EXPECT_EQ(b.GetPixelFormat(), pf1bit);
  EXPECT_EQ(b.GetPixelColor(0, 0), 0x0000FFu);
  EXPECT_EQ(b.GetPixelColor(1, 0), 0xFFFFFFu);
  EXPECT_EQ(b.GetPixelColor(2, 0), 0x0000FFu);
  // Eight bits have room for all three colours, so nothing is rounded. The same target is assigned
  // again, so its two-colour table has to be replaced.
  src.PixelFormat = pf8bit;
  b.Assign(src);
  EXPECT_EQ(b.ToImage(), img);
  // The device format becomes 24 bits.
  src.PixelFormat = pfDevice;
  b.Assign(src);
  EXPECT_EQ(b.GetPixelFormat(), pf24bit);
}

TEST(C9b2GraphicConv, DrawnBitmapSizes) {
  struct Case {
    int32_t W, H, EW, EH;
  };
  // The longer side is limited to 4096 and the other shrinks by the same factor: 5000 * 4096 /
  // 10000 is 2048, and 3 * 4096 / 9000 is about 1.4 and becomes 1. Zero and negative sides become
  // 1.
  const Case cases[] = {{10000, 5000, 4096, 2048}, {1, 0, 1, 1},       {100, 50, 100, 50},
                        {4096, 4096, 4096, 4096}, {3, 9000, 1, 4096}, {-5, 7, 1, 7}};
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    kxDrawnBitmapSize(c.W, c.H, w, h);
    EXPECT_EQ(w, c.EW) << c.W << "x" << c.H;
    EXPECT_EQ(h, c.EH) << c.W << "x" << c.H;
  }
  C9b2Painted big(10000, 5000, 0x123456);
  auto bmp = DrawGraphicToBitmap(big);
  EXPECT_EQ(bmp->GetWidth(), 4096);
  EXPECT_EQ(bmp->GetHeight(), 2048);
  // The last pixel shows that the drawing was fitted to the reduced size and fills it to the far
  // corner.
  EXPECT_EQ(bmp->Pixels.pixel(4095, 2047), 0x123456u);
}

TEST(C9b2GraphicConv, GraphicToBitmapByKindRawAndCopied) {
  TkxIcon icon;
  icon.Color = c9b2Pattern(4, 4);
  icon.Mask = Image(4, 4);  // black: every pixel opaque
  // White marks this pixel as transparent. The pattern holds 0x300000 here, so it has to be
  // blackened as well before icon.Color can serve as the expected result.
  icon.Mask.setPixel(0, 0, 0xFFFFFF);
  icon.Color.setPixel(0, 0, 0);  // a transparent pixel shows the black bitmap
  TkxRasterBitmap plain;
  plain.Pixels = c9b2Pattern(3, 2);
  TkxRasterBitmap device;
  device.Pixels = c9b2Pattern(3, 2);
  device.PixelFormat = pfDevice;
  C9b2Painted painted(6, 2, 0x00AA00);
  Image paintedPixels(6, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) paintedPixels.setPixel(x, y, 0x00AA00);

  struct Case {
    const char* Name;
    const TkxGraphic* Source;
    Image Expected;
  };
  const Case cases[] = {{"icon", &icon, icon.Color},
                        {"plain bitmap", &plain, plain.Pixels},
                        {"device bitmap", &device, device.Pixels},
                        {"other picture", &painted, paintedPixels}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The flag chooses the class of the result: true gives a TkxRasterBitmap, false a TkxBitmap. A
    // dynamic_cast of null is null too, so each assertion covers both a failed conversion and a
    // wrong class.
    auto raw = GraphicToBitmap(c.Source, true);
    auto* rb = dynamic_cast<TkxRasterBitmap*>(raw.get());
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Pixels, c.Expected);
    // Matters for the device bitmap, which goes in as pfDevice and must come out with a definite
    // format.
    EXPECT_NE(rb->PixelFormat, pfDevice);
    auto copied = GraphicToBitmap(c.Source, false);
    auto* kb = dynamic_cast<TkxBitmap*>(copied.get());
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->ToImage(), c.Expected);
  }
  auto iconBmp = IconToBitmap(icon);
  EXPECT_EQ(iconBmp->Mask, icon.Mask);
  // TkxBitmap takes any picture by conversion.
  TkxBitmap b;
  b.Assign(painted);
  EXPECT_EQ(b.ToImage(), paintedPixels);
}

TEST(C9b2GraphicConv, FailuresGiveNullAndFreeEverything) {
  EXPECT_EQ(GraphicToBitmap(nullptr, true), nullptr);
  {
    // Lives in an inner scope so that it is destroyed before the counter is read below.
    C9b2Painted failing(4, 4, 0, true);
    EXPECT_EQ(GraphicToBitmap(&failing, true), nullptr);
    EXPECT_EQ(GraphicToBitmap(&failing, false), nullptr);
    // It cannot be cloned either (no virtual constructor, no drawing).
    EXPECT_EQ(CloneGraphic(failing), nullptr);
    TkxBitmap b;
    // Assign reports by exception the failure that GraphicToBitmap reports as null, and the target
    // stays empty.
    EXPECT_THROW(b.Assign(failing), EkxGraphicAssignError);
    EXPECT_TRUE(b.GetEmpty());
  }
  EXPECT_EQ(c9b2Alive, 0);
}

TEST(C9b2GraphicConv, CloneKeepsTheClassOrFallsBackToABitmap) {
  TkxBitmap b;
  b.AssignFromImage(c9b2Pattern(2, 2));
  auto copy = CloneGraphic(b);
  auto* kb = dynamic_cast<TkxBitmap*>(copy.get());
  ASSERT_NE(kb, nullptr);
  // Cloning a TkxBitmap shares the pixel data instead of copying it.
  EXPECT_TRUE(kb->SharesImageWith(b));
  C9b2Painted painted(2, 3, 0x0000FF);
  auto fallback = CloneGraphic(painted);
  auto* rb = dynamic_cast<TkxRasterBitmap*>(fallback.get());
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Pixels.pixel(1, 2), 0x0000FFu);
}

TEST(C9b2GraphicConv, LoadsPictureBytesThroughATemporaryFile) {
  const Image pattern = c9b2Pattern(4, 3);
  const std::vector<uint8_t> png = kv::platform::pngEncode(pattern, 6);
  // Rebuilds the name the loader is expected to use: prefix, stream address in upper-case hex,
  // extension. It must follow the loader's naming, since the checks below only prove that a file
  // of this name is absent. The address takes at most 16 digits, so 32 characters are enough.
  auto tempName = [](const std::istream& s, const std::string& ext) {
    char id[32];
    std::snprintf(id, sizeof id, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&s)));
    return std::filesystem::temp_directory_path() / ("c9b2_" + std::string(id) + "." + ext);
  };
  {
    std::istringstream in(std::string(png.begin(), png.end()));
    auto g = LoadGraphicViaTempFile(in, "c9b2_", "png");
    auto* rb = dynamic_cast<TkxRasterBitmap*>(g.get());
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Pixels, pattern);
    EXPECT_FALSE(std::filesystem::exists(tempName(in, "png")));
  }
  // Bad bytes under a known and an unknown extension: both give null, and the temporary file must
  // be gone after a failure too.
  for (const char* ext : {"png", "xyz"}) {
    std::istringstream in("these are no picture bytes");
    EXPECT_EQ(LoadGraphicViaTempFile(in, "c9b2_", ext), nullptr) << ext;
    EXPECT_FALSE(std::filesystem::exists(tempName(in, ext))) << ext;
  }
}

TEST(C9b2GraphicConv, TravelsToAndFromTheEntityPictureRecord) {
  TkxBitmap b;
  b.AssignFromImage(c9b2Pattern(3, 2), pf8bit);
  b.Transparent = true;
  b.SetRopIndex(0x88);
  // A quarter turn swaps the sides, so the 3 x 2 pattern arrives in the record as 2 x 3. The
  // pixels are therefore compared with b.ToImage() and not with the pattern.
  b.Rotate(90);
  auto g = BitmapToRasterGraphic(b);
  EXPECT_EQ(g->Kind, TkxGraphicKind::SgBitmap);
  EXPECT_EQ(g->Width, 2);
  EXPECT_EQ(g->Height, 3);
  EXPECT_EQ(g->PixelFormat, pf8bit);
  EXPECT_TRUE(g->Transparent);
  // The index 0x88 set above reappears in bits 16 to 23 of the full code.
  EXPECT_EQ(g->RasterOp, 0x008800C6u);
  ASSERT_NE(g->GetPixels(), nullptr);
  EXPECT_EQ(*g->GetPixels(), b.ToImage());
  auto back = RasterGraphicToBitmap(*g);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToImage(), b.ToImage());
  EXPECT_EQ(back->GetPixelFormat(), pf8bit);
  EXPECT_TRUE(back->Transparent);
  EXPECT_EQ(back->GetRasterOp(), 0x008800C6u);
  // A record that knows its size but holds no pixels gives null, not a blank bitmap.
  TkxRasterGraphic sizeOnly(TkxGraphicKind::Other, 4, 4, pf24bit);
  EXPECT_EQ(RasterGraphicToBitmap(sizeOnly), nullptr);
}

}  // namespace c9b2_graphicconv
