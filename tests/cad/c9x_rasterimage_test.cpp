// Raster image definitions and entities: pictures loaded from files (and
// refused when missing, damaged or on the web), the frame outline from a
// clip rectangle or polygon, reduction and tiling of huge pictures, and
// quarter-turn rotation.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"

namespace c9x_rasterimage {
using namespace kv::cad;
namespace fs = std::filesystem;

// Builds small bitmap files byte by byte, places them in a temporary current folder and checks
// what image definitions and image entities make of them. A definition gets its picture from
// SetFileName followed by Loaded; an entity then either refers to that picture through SetImageDef
// or owns a graphic handed to it with SetGraphic. The frame, tiling and rotation tests need no
// files and set vectors, clip points or graphics directly. Many tests run one body over a table of
// cases, and the case name or value is streamed into each message to tell which one failed.
void c9xPut16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Low half first, so the bytes come out little-endian as the bitmap format needs: 54 becomes 36 00
// 00 00 in hexadecimal.
void c9xPut32(std::vector<uint8_t>& b, uint32_t v) {
  c9xPut16(b, v & 0xFFFF);
  c9xPut16(b, v >> 16);
}

// A bottom-up bitmap file of 24 or 1 bits per pixel; Colour gives 0x00BBGGRR
// for (x, y), y counted from the top (1-bit files: non-zero is white).
std::vector<uint8_t> c9xBitmapFile(int32_t W, int32_t H, int Bits, uint32_t (*Colour)(int32_t, int32_t)) {
  // Bitmap rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits, (72 +
  // 31) / 32 = 3 words, so 12 bytes of which 9 carry pixels.
  const uint32_t stride = ((uint32_t(W) * Bits + 31) / 32) * 4;
  // A 1-bit file needs two palette entries of four bytes each; 24-bit pixels hold their colour
  // themselves.
  const uint32_t palette = Bits == 1 ? 8 : 0;
  // The pixels start after the 14-byte file header, the 40-byte info header and the palette: at 54
  // for 24 bits, at 62 for 1 bit.
  const uint32_t offset = 14 + 40 + palette;
  std::vector<uint8_t> b{'B', 'M'};
  c9xPut32(b, offset + stride * uint32_t(H));
  c9xPut32(b, 0);
  c9xPut32(b, offset);
  c9xPut32(b, 40);
  c9xPut32(b, uint32_t(W));
  // A positive height declares the rows bottom-up, which the row loop below has to match.
  c9xPut32(b, uint32_t(H));
  c9xPut16(b, 1);
  c9xPut16(b, uint32_t(Bits));
  c9xPut32(b, 0);
  c9xPut32(b, stride * uint32_t(H));
  c9xPut32(b, 2835);
  c9xPut32(b, 2835);
  // The number of palette entries must agree with the two colours written below for 1-bit files.
  c9xPut32(b, Bits == 1 ? 2 : 0);
  c9xPut32(b, 0);
  if (Bits == 1) {
    c9xPut32(b, 0x000000);
    c9xPut32(b, 0xFFFFFF);
  }
  for (int32_t y = H - 1; y >= 0; --y) {
    // Starting from zeros keeps the padding bytes zero and lets the 1-bit branch set just the
    // white pixels.
    std::vector<uint8_t> row(stride, 0);
    for (int32_t x = 0; x < W; ++x) {
      const uint32_t c = Colour(x, y);
      if (Bits == 1) {
        // The leftmost pixel sits in the highest bit: x = 10 goes to byte 1 with mask 0x80 >> 2 =
        // 0x20.
        if (c) row[std::size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
      } else {
        // Colour has red in its low byte while the file stores blue, green, red, so 0x0000FF is
        // written as 00 00 FF.
        row[std::size_t(x) * 3] = uint8_t(c >> 16);
        row[std::size_t(x) * 3 + 1] = uint8_t(c >> 8);
        row[std::size_t(x) * 3 + 2] = uint8_t(c);
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// One red pixel at the top left of a green picture, so that swapped channels or rows in the wrong
// order change the colour read there.
uint32_t c9xRedCorner(int32_t x, int32_t y) { return x == 0 && y == 0 ? 0x0000FF : 0x00FF00; }
uint32_t c9xStripes(int32_t x, int32_t) { return x % 2 ? 0xFFFFFF : 0; }

// A folder of its own, which is the current folder while the test runs.
struct C9xFolder {
  C9xFolder() {
    Previous = fs::current_path();
    // The process id keeps test processes that run at the same time out of each other's folder.
    Path = fs::temp_directory_path() / ("c9x_raster_" + std::to_string(::getpid()));
    fs::create_directories(Path / "sub");
    fs::current_path(Path);
  }
  ~C9xFolder() {
    // The folder is left before it is deleted, so the process does not stand in a removed
    // directory.
    fs::current_path(Previous);
    std::error_code ec;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    fs::remove_all(Path, ec);
  }
  // Binary mode keeps the bytes as they are on every platform. Name may contain the folder sub,
  // which the constructor has already made.
  void Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const {
    std::ofstream(Path / Name, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                       std::streamsize(Bytes.size()));
  }
  fs::path Previous, Path;
};

TEST(C9xImageDef, PicturesLoadOnlyFromReadableLocalFiles) {
  C9xFolder folder;
  folder.Write("pic.bmp", c9xBitmapFile(3, 2, 24, c9xRedCorner));
  folder.Write("mono.bmp", c9xBitmapFile(16, 4, 1, c9xStripes));
  // This is a valid picture that does exist in the folder, so its refusal below can come from its
  // name alone.
  folder.Write("www.pic.bmp", c9xBitmapFile(3, 2, 24, c9xRedCorner));
  std::vector<uint8_t> truncated = c9xBitmapFile(40, 40, 24, c9xRedCorner);
  // The whole file would take 54 + 40 * 120 = 4854 bytes. At 100 bytes both headers are intact and
  // 46 bytes of pixels remain, so the damage shows only in the pixel data.
  truncated.resize(100);
  folder.Write("cut.bmp", truncated);
  // Just the first four of the eight PNG signature bytes are right, so the extension and the start
  // of the file look plausible.
  folder.Write("noise.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7});
  folder.Write("sub/pic.txt", {'h', 'i'});
  struct Case {
    std::string File;
    // Width 0 marks a file that must be refused; Format is then not compared.
    int32_t Width, Height;
    TkxPixelFormatKind Format;
  } cases[] = {
      {"pic.bmp", 3, 2, pf24bit},
      {(folder.Path / "pic.bmp").string(), 3, 2, pf24bit},
      {"C:\\Plans\\Scans\\pic.bmp", 3, 2, pf24bit},  // the bare name in the current folder
      {"/no/such/folder/mono.bmp", 16, 4, pf1bit},
      {"sub\\..\\pic.bmp", 3, 2, pf24bit},
      {"www.pic.bmp", 0, 0, pf24bit},                // a web address is never read
      {"http://example.org/pic.bmp", 0, 0, pf24bit},
      {"missing.bmp", 0, 0, pf24bit},
      {"cut.bmp", 0, 0, pf24bit},
      {"noise.png", 0, 0, pf24bit},
      {"sub/pic.txt", 0, 0, pf24bit},
      {"", 0, 0, pf24bit},
  };
  TkxDXFConverter conv;
  for (const auto& c : cases) {
    TkxDXFImageDef def;
    def.SetFileName(c.File);
    def.Loaded(&conv);
    TkxPicture* p = def.GetPicture();
    // A refused file still leaves a picture object in the definition; HasGraphic tells whether
    // anything was loaded into it.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->HasGraphic(), c.Width > 0) << c.File;
    EXPECT_EQ(p->GetWidth(), c.Width) << c.File;
    EXPECT_EQ(p->GetHeight(), c.Height) << c.File;
    // Without a graphic there is nothing behind GetGraphic to look at.
    if (!p->HasGraphic()) continue;
    EXPECT_EQ(p->GetGraphic()->Kind, TkxGraphicKind::SgBitmap) << c.File;
    EXPECT_EQ(p->GetGraphic()->PixelFormat, c.Format) << c.File;
  }
}

TEST(C9xImageDef, NameAndPropertiesFollowTheFileName) {
  TkxDXFImageDef def;
  EXPECT_EQ(def.GetEntName(), "IMAGEDEF");
  def.SetFileName("C:\\Plans\\Lageplan.Scan.png");
  // Backslashes count as folder separators on this platform too, and just the last extension is
  // cut, so the inner dot stays.
  EXPECT_EQ(def.GetEntName(), "Lageplan.Scan");
  TkxFileName f("grundriss.bmp");
  EXPECT_TRUE(def.ApplyProperty(f));
  EXPECT_EQ(def.GetFileName(), "grundriss.bmp");
  TkxDXFImageDef copy;
  copy.AssignEntity(&def);
  EXPECT_EQ(copy.GetFileName(), "grundriss.bmp");
  // The copy takes the file name, but Loaded has run on neither definition, so there is no graphic
  // yet.
  EXPECT_FALSE(copy.GetPicture()->HasGraphic());
}

TEST(C9xImageEnt, MissingOrDamagedPictureLeavesTheImageEmpty) {
  C9xFolder folder;
  std::vector<uint8_t> cut = c9xBitmapFile(8, 8, 24, c9xRedCorner);
  // 60 bytes leave the 54 header bytes and 6 of the 192 pixel bytes.
  cut.resize(60);
  folder.Write("cut.bmp", cut);
  TkxDXFConverter conv;
  for (const char* name : {"missing.bmp", "cut.bmp"}) {
    TkxDXFImageDef def;
    def.SetFileName(name);
    def.Loaded(&conv);
    TkxDXFImageEnt img;
    img.SetImageDef(&def);
    img.Size = {8, 8, 1};
    img.FinishLoading(&conv);
    // The definition does hold an empty picture object; the entity reports null for it, so callers
    // need not test for a graphic as well.
    EXPECT_EQ(img.GetPicture(), nullptr) << name;
    EXPECT_EQ(img.GetEntName(), "IMAGEENT") << name;
    EXPECT_EQ(img.GetTileCount(), 0) << name;
    EXPECT_FALSE(img.HasDrawGroup()) << name;
    EXPECT_EQ(img.GetGDIPlusImage(), nullptr) << name;
    // Asking for a reduction without a picture must be harmless and leave no copy behind.
    img.PrepareReducedBitmap(4);
    EXPECT_EQ(img.GetReducedBitmap(), nullptr) << name;
    // The quarter turn is accepted even though there are no pixels to turn.
    EXPECT_TRUE(img.RotateBy90(&conv, 90)) << name;
    // White is the answer when there is no pixel to take the colour from.
    EXPECT_EQ(img.GetTransparentColor(), 0xFFFFFF) << name;
  }
}

TEST(C9xImageEnt, SharesTheDefinitionsPictureOrOwnsAGivenOne) {
  C9xFolder folder;
  folder.Write("pic.bmp", c9xBitmapFile(3, 2, 24, c9xRedCorner));
  folder.Write("mono.bmp", c9xBitmapFile(16, 4, 1, c9xStripes));
  TkxDXFConverter conv;
  // Declared before the images that refer to them, so the definitions are destroyed after those
  // images.
  TkxDXFImageDef def, mono;
  def.SetFileName("pic.bmp");
  def.Loaded(&conv);
  mono.SetFileName("mono.bmp");
  mono.Loaded(&conv);

  TkxDXFImageEnt img;
  EXPECT_EQ(img.GetTransparentColor(), 0xFFFFFF);
  img.SetImageDef(&def);
  // The same pointer, not a copy: the definition stays the owner of the picture.
  EXPECT_EQ(img.GetPicture(), def.GetPicture());
  EXPECT_FALSE(img.IsOwnPicture());
  EXPECT_FALSE(img.IsMonochrome());
  EXPECT_EQ(img.GetTransparentColor(), 0x0000FF);  // the top-left pixel
  EXPECT_EQ(img.GetEntName(), "IMAGEENT 3 x 2");
  // Linking another definition must also refresh what was derived from the first picture, here the
  // monochrome flag and the transparent colour.
  img.SetImageDef(&mono);
  EXPECT_TRUE(img.IsMonochrome());
  // The stripes start with a black column, so the top-left pixel is 0.
  EXPECT_EQ(img.GetTransparentColor(), 0);

  // A copy shares the same definition.
  TkxDXFImageEnt copy;
  copy.AssignEntity(&img);
  EXPECT_EQ(copy.GetPicture(), mono.GetPicture());
  EXPECT_TRUE(copy.IsMonochrome());

  // A picture given directly belongs to the image, and so does the copy's.
  TkxDXFImageEnt given;
  kv::platform::Image pixels(2, 2);
  pixels.setPixel(0, 0, 0x123456);
  given.SetGraphic(TkxRasterGraphic(TkxGraphicKind::Other, pixels, pf24bit));
  EXPECT_TRUE(given.IsOwnPicture());
  EXPECT_EQ(given.GetImageDef(), nullptr);
  EXPECT_EQ(given.GetTransparentColor(), 0x123456);
  given.SetTransparency(true);
  TkxDXFImageEnt givenCopy;
  givenCopy.AssignEntity(&given);
  ASSERT_NE(givenCopy.GetPicture(), nullptr);
  // Two different picture objects, because each image owns its own; sharing one would leave two
  // owners.
  EXPECT_NE(givenCopy.GetPicture(), given.GetPicture());
  EXPECT_TRUE(givenCopy.IsOwnPicture());
  EXPECT_TRUE(givenCopy.GetTransparency());
  EXPECT_EQ(givenCopy.GetPicture()->GetWidth(), 2);

  // Loaded hands transparency to the picture and builds the drawing cache lazily.
  given.Loaded(&conv);
  // SetTransparency above changed the entity; Loaded is what carries the flag on into the graphic.
  EXPECT_TRUE(given.GetPicture()->GetGraphic()->Transparent);
  auto cache = given.GetGDIPlusImage();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->pixel(0, 0), 0x123456u);
  // The second call returns the cache that the first one built.
  EXPECT_EQ(given.GetGDIPlusImage(), cache);
  // The graphic was handed over as kind Other and has become an SgBitmap by now.
  EXPECT_EQ(given.GetPicture()->GetGraphic()->Kind, TkxGraphicKind::SgBitmap);
}

TEST(C9xImageEnt, ClipBoundaryGivesTheFrameOutline) {
  struct Case {
    const char* Name;
    uint8_t ClipType;
    // Clip points are in pixels with y running down and pixel centres on whole numbers, so the
    // single pixel spans -0.5 to 0.5. With insertion (10, 20), U = 4 and V = 3, the point (-0.5,
    // -0.5) is the top-left corner (10, 23) and (0.5, 0.5) the bottom-right corner (14, 20).
    std::vector<TF2DPoint> Clip;
    std::vector<TFPoint> Outline;
  } cases[] = {
      {"rectangle", 1, {{-0.5, -0.5}, {0.5, 0.5}}, {{10, 23, 0}, {14, 23, 0}, {14, 20, 0}, {10, 20, 0}}},
      {"rectangle, one point", 1, {{-0.5, -0.5}}, {}},
      {"rectangle, no points", 1, {}, {}},
      {"polygon", 2, {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}}, {{10, 23, 0}, {14, 23, 0}, {10, 20, 0}}},
  };
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    TkxDXFImageEnt img;
    img.SetPoint({10, 20, 0});
    img.UVector = {4, 0, 0};
    img.VVector = {0, 3, 0};
    img.Size = {1, 1, 1};
    img.ClipType = c.ClipType;
    // The points have to be in place before FinishLoading, after which the outline is read.
    for (const auto& p : c.Clip) img.AddClipPoint(p.X, p.Y);
    img.FinishLoading(&conv);
    const TFPointList& o = img.GetPoints();
    // A rectangle needs two opposite points and grows to four corners; with fewer it has no
    // outline. A polygon keeps one corner per clip point.
    ASSERT_EQ(std::size_t(o.GetCount()), c.Outline.size()) << c.Name;
    for (int32_t i = 0; i < o.GetCount(); ++i) {
      EXPECT_NEAR(o.GetPoint(i).X, c.Outline[std::size_t(i)].X, 1e-9) << c.Name << " " << i;
      EXPECT_NEAR(o.GetPoint(i).Y, c.Outline[std::size_t(i)].Y, 1e-9) << c.Name << " " << i;
    }
    TFRect box;
    // The box covers the full frame, so it is the same for the triangle and even for the empty
    // outlines.
    img.GetBox(box);
    EXPECT_DOUBLE_EQ(box.Left, 10) << c.Name;
    EXPECT_DOUBLE_EQ(box.Right, 14) << c.Name;
    EXPECT_DOUBLE_EQ(box.Bottom, 20) << c.Name;
    EXPECT_DOUBLE_EQ(box.Top, 23) << c.Name;
  }
  // Corners in the order insertion, U, V, opposite; width and height scale together.
  TkxDXFImageEnt img;
  img.SetPoint({10, 20, 0});
  img.UVector = {4, 0, 0};
  img.VVector = {0, 3, 0};
  std::vector<TFPoint> corners;
  EXPECT_FALSE(img.EnumPoints(false, [&](const TFPoint& p) { corners.push_back(p); }));
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_DOUBLE_EQ(corners[1].X, 14);
  EXPECT_DOUBLE_EQ(corners[2].Y, 23);
  EXPECT_DOUBLE_EQ(corners[3].X, 14);
  EXPECT_DOUBLE_EQ(corners[3].Y, 23);
  // Going from 4 to 8 doubles both vectors, so the height goes from 3 to 6.
  img.SetWidth(8);
  EXPECT_DOUBLE_EQ(img.GetHeight(), 6);
  // The negative factor reverses the vectors, but width is a length: 8 * 0.5 = 4.
  img.ScaleVectors(-0.5);
  EXPECT_DOUBLE_EQ(img.GetWidth(), 4);
  // A zero vector cannot be scaled to a width. SetWidth has to leave it at zero and must not spoil
  // V with a division by zero.
  img.UVector = {0, 0, 0};
  img.SetWidth(5);
  EXPECT_DOUBLE_EQ(img.GetWidth(), 0);
  EXPECT_TRUE(std::isfinite(img.VVector.Y));
}

TEST(C9xImageEnt, HugePicturesGetAReducedCopy) {
  struct Case {
    const char* Name;
    TkxGraphicKind Kind;
    int32_t W, H;
    TkxPixelFormatKind Format;
    int32_t Factor;
    // 1-bit pictures follow the factor when it is 4 or 8: 6000 / 4 = 1500. Other pictures ignore
    // it and are fitted to 4096 on the longer side, 4000 * 4096 / 6000 = 2730 with the fraction
    // cut. The strip would still be 15000 wide after division by 4, so it is fitted as well but
    // keeps factor 4. The small case has a side above 4096 and still gets no copy.
    int32_t RW, RH, RFactor;  // RW 0: no reduced copy
  } cases[] = {
      {"1-bit by 4", TkxGraphicKind::Bitmap, 6000, 4000, pf1bit, 4, 1500, 1000, 4},
      {"1-bit by 8", TkxGraphicKind::SgBitmap, 6000, 4000, pf1bit, 8, 750, 500, 8},
      {"1-bit by 3", TkxGraphicKind::Bitmap, 6000, 4000, pf1bit, 3, 0, 0, 0},
      {"1-bit long strip", TkxGraphicKind::Bitmap, 60000, 400, pf1bit, 4, 4096, 27, 4},
      {"24-bit", TkxGraphicKind::Bitmap, 6000, 4000, pf24bit, 4, 4096, 2730, 0},
      {"other format", TkxGraphicKind::Other, 4000, 6000, pf24bit, 0, 2730, 4096, 0},
      {"small", TkxGraphicKind::Bitmap, 4000, 5000, pf24bit, 4, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    TkxDXFImageEnt img;
    img.SetGraphic(TkxRasterGraphic(c.Kind, c.W, c.H, c.Format));
    // Set before the reduction, because the reduced copy is expected to carry the flag.
    img.SetTransparency(true);
    img.PrepareReducedBitmap(c.Factor);
    const TkxRasterGraphic* r = img.GetReducedBitmap();
    // Compared before the early exit, so that cases without a copy must also report factor 0.
    EXPECT_EQ(img.GetReductionFactor(), c.RFactor) << c.Name;
    if (c.RW == 0) {
      EXPECT_EQ(r, nullptr) << c.Name;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.Name;
    EXPECT_EQ(r->Width, c.RW) << c.Name;
    EXPECT_EQ(r->Height, c.RH) << c.Name;
    EXPECT_TRUE(r->Transparent) << c.Name;
    // Loaded drops the copy.
    img.Loaded(&conv);
    EXPECT_EQ(img.GetReducedBitmap(), nullptr) << c.Name;
  }
}

TEST(C9xImageEnt, ReductionAveragesPixels) {
  kv::platform::Image src(4, 2);
  for (int32_t x = 0; x < 4; ++x) {
    src.setPixel(x, 0, x % 2 ? 0xFFFFFF : 0);
    src.setPixel(x, 1, 0x0000FF);
  }
  TkxRasterGraphic g(TkxGraphicKind::SgBitmap, src, pf24bit);
  // Exactly half of each side, so one target pixel covers a whole block of 2 by 2 source pixels.
  auto r = g.Scaled(TkxGraphicKind::SgBitmap, 2, 1, pf24bit);
  ASSERT_NE(r->GetPixels(), nullptr);
  // Two black-and-white pixels and two red ones per target pixel.
  EXPECT_EQ(r->GetPixels()->pixel(0, 0), 0x4040BFu);
  EXPECT_EQ(r->GetPixels()->pixel(1, 0), 0x4040BFu);
}

TEST(C9xImageEnt, HugePicturesAreTiled) {
  struct Case {
    const char* Name;
    TkxGraphicKind Kind;
    int32_t W, H;
    TkxPixelFormatKind Format;
    uint32_t MetafileBytes;
    // The counts fit quartering a picture until a tile is below 7340032 bytes. 10000 by 10000 at
    // 24 bits is 300000000 bytes: 16 tiles would still have 18750000 each, 64 have 4687500. At 1
    // bit the 12500000 bytes need 4 tiles. 1024 * 2389 * 3 = 7339008 stays just below the limit. A
    // metafile is tested by MetafileBytes first and gives 0 tiles when it is small.
    int32_t Tiles;
  } cases[] = {
      {"24-bit 10000 square", TkxGraphicKind::Bitmap, 10000, 10000, pf24bit, 0, 64},
      {"exactly one tile", TkxGraphicKind::Bitmap, 1024, 2389, pf24bit, 0, 1},
      {"1-bit 10000 square", TkxGraphicKind::Bitmap, 10000, 10000, pf1bit, 0, 4},
      {"custom format", TkxGraphicKind::Bitmap, 10000, 10000, pfCustom, 0, 1},
      {"other format counts 24 bits", TkxGraphicKind::Other, 10000, 10000, pf8bit, 0, 64},
      {"small metafile", TkxGraphicKind::Metafile, 10000, 10000, pf24bit, 7340031, 0},
      {"large metafile", TkxGraphicKind::Metafile, 2000, 2000, pf24bit, 7340032, 4},
  };
  TkxDXFConverter conv;
  for (const auto& c : cases) {
    TkxRasterGraphic g(c.Kind, c.W, c.H, c.Format);
    g.MetafileBytes = c.MetafileBytes;
    TkxDXFImageEnt img;
    img.SetGraphic(g);
    EXPECT_EQ(img.GetTileCount(), c.Tiles) << c.Name;
    // A single tile is no reason for a group, so the count has to be above 1.
    EXPECT_EQ(img.HasDrawGroup(), c.Tiles > 1) << c.Name;
    if (c.Tiles <= 1) continue;
    ASSERT_TRUE(img.MakeDrawGroup(&conv)) << c.Name;
    EXPECT_EQ(img.GetDrawGroup()->GetEntityCount(), c.Tiles) << c.Name;
    EXPECT_TRUE(kx_cast<TkxDXFPoint>(img.GetDrawGroup()->GetEntity(0))) << c.Name;
    // Without a converter the call fails, even though the group was made a moment ago.
    EXPECT_FALSE(img.MakeDrawGroup(nullptr)) << c.Name;
  }
  // With a definition the picture is drawn whole.
  TkxDXFImageDef def;
  def.GetPicture()->SetGraphic(std::make_unique<TkxRasterGraphic>(TkxGraphicKind::SgBitmap, 10000, 10000, pf24bit));
  TkxDXFImageEnt linked;
  linked.SetImageDef(&def);
  // The count depends on the picture alone and is still 64; it is the link to a definition that
  // rules out the group.
  EXPECT_EQ(linked.GetTileCount(), 64);
  EXPECT_FALSE(linked.HasDrawGroup());
}

TEST(C9xImageEnt, RotatesByQuarterTurnsAboutTheCentre) {
  struct Case {
    // The angle need not be exact: 89.6 passes as 90 while 89.4 is refused. Whole turns drop out,
    // so 450 acts as 90 and -270 as one quarter, whereas -90 is three quarters.
    double Angle;
    bool Turned;
    int32_t Quarter;  // counter-clockwise quarter turns of the frame
  } cases[] = {{45, false, 0}, {0, false, 0}, {89.4, false, 0}, {89.6, true, 1}, {90, true, 1},
               {450, true, 1}, {-90, true, 3}, {180, true, 2},  {-270, true, 1}, {-359, true, 1}};
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    TkxDXFImageDef def;
    kv::platform::Image px(3, 2);
    // One marked corner in a picture with unequal sides gives each quarter turn a different
    // result.
    px.setPixel(2, 0, 0x0000FF);  // top right
    def.GetPicture()->SetGraphic(std::make_unique<TkxRasterGraphic>(TkxGraphicKind::SgBitmap, px, pf24bit));
    TkxDXFImageEnt img;
    img.SetImageDef(&def);
    img.SetPoint({0, 0, 0});
    // U and V are steps per pixel, so the frame is 3 * 2 = 6 wide and 2 * 2 = 4 high, with its
    // centre at (3, 2).
    img.Size = {3, 2, 1};
    img.UVector = {2, 0, 0};
    img.VVector = {0, 2, 0};
    img.AddClipPoint(-0.5, -0.5);
    // Together with the point before, this clips to the whole picture: from -0.5 to 2.5 across and
    // to 1.5 down.
    img.AddClipPoint(2.5, 1.5);
    EXPECT_EQ(img.RotateBy90(&conv, c.Angle), c.Turned) << c.Angle;
    // A refused angle must leave the image as it was, still sharing the definition's picture.
    if (!c.Turned) {
      EXPECT_FALSE(img.IsOwnPicture()) << c.Angle;
      EXPECT_DOUBLE_EQ(img.UVector.X, 2) << c.Angle;
      continue;
    }
    // The definition's picture is left alone; the image turned a copy.
    EXPECT_TRUE(img.IsOwnPicture()) << c.Angle;
    EXPECT_EQ(def.GetPicture()->GetWidth(), 3) << c.Angle;
    const bool odd = c.Quarter % 2 == 1;
    EXPECT_EQ(img.GetPicture()->GetWidth(), odd ? 2 : 3) << c.Angle;
    EXPECT_DOUBLE_EQ(img.Size.X, odd ? 2 : 3) << c.Angle;
    EXPECT_DOUBLE_EQ(img.Size.Y, odd ? 3 : 2) << c.Angle;
    // The centre (3, 2) stays where it was.
    const TFPoint u = img.GetUCorner(), v = img.GetVCorner();
    EXPECT_NEAR((u.X + v.X) / 2, 3, 1e-9) << c.Angle;
    EXPECT_NEAR((u.Y + v.Y) / 2, 2, 1e-9) << c.Angle;
    // The clip rectangle follows a change of width.
    EXPECT_DOUBLE_EQ(img.GetClipPoint(1).X, odd ? 1.5 : 2.5) << c.Angle;
    EXPECT_EQ(img.GetPoints().GetCount(), 4) << c.Angle;
    // The red top-right pixel after the turn: the picture turns against
    // the frame, so that it keeps its place in the drawing.
    const kv::platform::Image* p = img.GetPicture()->GetGraphic()->GetPixels();
    ASSERT_NE(p, nullptr);
    // Indexed by Quarter. One counter-clockwise turn of the frame turns the 3 by 2 picture
    // clockwise into 2 by 3, which brings the top-right pixel to the bottom right, (1, 2).
    const int32_t corner[4][2] = {{2, 0}, {1, 2}, {0, 1}, {0, 0}};
    EXPECT_EQ(p->pixel(corner[c.Quarter][0], corner[c.Quarter][1]), 0x0000FFu) << c.Angle;
  }
}

TEST(C9xImageEnt, FileNamePropertyLinksAnOwnDefinition) {
  C9xFolder folder;
  folder.Write("pic.bmp", c9xBitmapFile(3, 2, 24, c9xRedCorner));
  TkxDXFConverter conv;
  TkxDXFImageEnt img;
  img.FinishLoading(&conv);
  TkxFileName f("pic.bmp");
  // No definition was linked before; the property makes one and its picture is available at once.
  EXPECT_TRUE(img.ApplyProperty(f));
  ASSERT_NE(img.GetImageDef(), nullptr);
  EXPECT_EQ(img.GetImageDef()->GetFileName(), "pic.bmp");
  ASSERT_NE(img.GetPicture(), nullptr);
  EXPECT_EQ(img.GetPicture()->GetWidth(), 3);
  auto props = img.CreatePropertyList();
  bool found = false;
  // The cast lets just the file name items through.
  for (int32_t i = 0; i < props->GetCount(); ++i)
    if (auto* p = kx_cast<TkxFileName>(props->GetItem(i))) found = p->GetValueAsString() == "pic.bmp";
  EXPECT_TRUE(found);
  // A copy does not depend on the definition the source made for itself.
  auto copy = std::make_unique<TkxDXFImageEnt>();
  {
    // The source is gone at the end of this block, so a copy that pointed to the source's own
    // definition would be left with a dangling pointer in the checks below.
    TkxDXFImageEnt source;
    source.AssignEntity(&img);
    copy->AssignEntity(&source);
  }
  ASSERT_NE(copy->GetImageDef(), nullptr);
  EXPECT_EQ(copy->GetImageDef()->GetFileName(), "pic.bmp");
  EXPECT_EQ(copy->GetPicture()->GetWidth(), 3);
  EXPECT_EQ(copy->GetEntName(), "IMAGEENT 3 x 2");
  TkxWidth w(12);
  EXPECT_TRUE(img.ApplyProperty(w));
  EXPECT_DOUBLE_EQ(img.GetWidth(), 12);
}

}  // namespace c9x_rasterimage
