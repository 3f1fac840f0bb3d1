// A CAD image rendered into a metafile of a requested size: the size limit
// of the reference device, a small drawing whose metafile played back gives
// the pixels of drawing it directly, the unpainted background of a
// transparent image, and a DXF file loaded as a picture for the program's
// picture import.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "c9_dxfpaare.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kxgraphic.h"
#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"
#include "cad/readers/dxf/dxfpicture.h"
#include "cad/readers/dxf/dxfreader.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"

namespace c10i_metafile {
using namespace kv::cad;
namespace pf = kv::platform;
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kGrey = 0x808080;

TEST(C10iMetafile, TargetSizeKeepsWithinTheDevice) {
  struct Case {
    const char* What;
    int32_t W, H;
    int32_t WantW, WantH, PixelsW, PixelsH;
  } cases[] = {
      {"below the limit", 800000, 400000, 800000, 400000, 32000, 16000},
      {"wide, cut to the limit (ties to even)", 1000000, 500000, 819125, 409562, 32765, 16382},
      {"tall, cut to the limit", 400000, 1000000, 327650, 819125, 13106, 32765},
      {"height 0 counts as a square", 900000, 0, 819125, 819125, 32765, 32765},
      {"height 0 below the limit", 1000, 0, 1000, 0, 40, 0},
      {"negative sides count as 0", -5, 100, 0, 100, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TkxMetafileTarget t = kxMetafileTarget(c.W, c.H, 0.25, 0.25);
    EXPECT_EQ(t.Width, c.WantW);
    EXPECT_EQ(t.Height, c.WantH);
    EXPECT_EQ(t.Pixels.left, 0);
    EXPECT_EQ(t.Pixels.top, 0);
    EXPECT_EQ(t.Pixels.right, c.PixelsW);
    EXPECT_EQ(t.Pixels.bottom, c.PixelsH);
  }
}

// A drawing from -10 to 110 on both axes: two lines, a circle and three
// 2 x 2 pictures: turned by 30 degrees, clipped, on the axes.
struct C10iMetaDrawing {
  fs::path Dir = fs::temp_directory_path() / "c10i_metafile";
  std::unique_ptr<TkxDXFImageDef> Def = std::make_unique<TkxDXFImageDef>();
  TkxCADImage Image;

  C10iMetaDrawing() {
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    pf::Image pic(2, 2);
    pic.setPixel(0, 0, kRed);
    pic.setPixel(1, 0, 0x00FF00);
    pic.setPixel(0, 1, kBlue);
    pic.setPixel(1, 1, 0x00FFFF);
    const std::vector<uint8_t> png = pf::pngEncode(pic, 6);
    const fs::path file = Dir / "bild.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    TkxDXFConverter& c = *Image.Converter();
    TkxDXFLayout* model = c.GetModelLayout();
    auto line = [&](TFPoint A, TFPoint B, uint32_t Colour) {
      auto* l = new TkxDXFLine();
      l->SetPoint(A);
      l->Point1 = B;
      l->SetColorCAD(TkxColorCAD(1, int32_t(Colour)));
      model->AddEntity(l);
    };
    line({0, 0, 0}, {100, 100, 0}, kRed);
    line({0, 90, 0}, {100, 10, 0}, kBlue);
    auto* circle = new TkxDXFCircle();
    circle->SetPoint({50, 50, 0});
    circle->SetRadius(30);
    circle->SetColorCAD(TkxColorCAD(1, int32_t(kBlue)));
    model->AddEntity(circle);
    Def->SetFileName(file.string());
    Def->Loaded(&c);
    // The turned picture, a clipped one (its left column) and one on the
    // axes drawn after it, outside its clip.
    struct Placement {
      TFPoint At, U, V;
      bool Clipped;
    } placements[] = {{{60, 5, 0}, {13, 7.5, 0}, {-7.5, 13, 0}, false},
                      {{5, 60, 0}, {10, 0, 0}, {0, 10, 0}, true},
                      {{30, 62, 0}, {12, 0, 0}, {0, 12, 0}, false}};
    for (const Placement& p : placements) {
      auto* img = new TkxDXFImageEnt();
      img->SetPoint(p.At);
      img->UVector = p.U;
      img->VVector = p.V;
      img->Size = {2, 2, 0};
      img->SetImageDef(Def.get());
      if (p.Clipped) {
        img->AddClipPoint(-0.5, -0.5);
        img->AddClipPoint(0.5, 1.5);
      }
      model->AddEntity(img);
    }
    for (int32_t i = 0; i < model->GetEntityCount(); ++i) c.Loads(model->GetEntity(i));
    Image.SetBorderType(bkAbsolute);
    Image.SetBorderSize(0);
    Image.RefreshCurrentLayout();
    Image.SelectLayout(Image.LayoutAt(0));
    Image.SetExtents(TFRect{-10, 110, 0, 110, -10, 0});
  }
  ~C10iMetaDrawing() {
    Image.SelectLayout(nullptr);
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

// Colours within a few steps of each other (the halftone stretch blends a
// little at the edges of enlarged picture pixels).
bool c10iMetaNear(uint32_t A, uint32_t B) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > 24) return false;
  return true;
}

pf::Image c10iGrey(int32_t W, int32_t H) {
  pf::Image img(W, H);
  pf::RasterCanvas c(img);
  c.fillRect(pf::Rect{0, 0, W, H}, pf::Brush{kGrey, pf::BrushStyle::Solid, nullptr});
  return img;
}

TEST(C10iMetafile, PlayedBackAsDrawnDirectly) {
  C10iMetaDrawing d;
  pf::Image direct = c10iGrey(120, 120);
  {
    pf::RasterCanvas c(direct);
    d.Image.Draw(c, pf::Rect{0, 0, 120, 120});
  }
  // 120 reference pixels are 3175 hundredths of a millimetre.
  const pf::Metafile mf = d.Image.RenderToMetafile(3175, 3175);
  ASSERT_FALSE(mf.empty());
  EXPECT_EQ(mf.mmWidth(), 3175);
  EXPECT_EQ(mf.mmHeight(), 3175);
  EXPECT_EQ(mf.width(), 120);
  EXPECT_EQ(mf.height(), 120);
  const pf::Rect b = mf.bounds();
  EXPECT_GE(b.left, 0);
  EXPECT_GE(b.top, 0);
  EXPECT_LE(b.right, 119);
  EXPECT_LE(b.bottom, 119);

  pf::Image played = c10iGrey(120, 120);
  {
    pf::RasterCanvas c(played);
    ASSERT_TRUE(pf::playMetafile(c, mf, pf::Rect{0, 0, 120, 120}));
  }
  int32_t differing = 0;
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 120; ++x) differing += direct.pixel(x, y) != played.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // and the drawing is really there: a line, the turned picture, the last
  // picture's bottom right pixel
  EXPECT_EQ(played.pixel(30, 90), kRed);
  EXPECT_EQ(played.pixel(78, 74), 0x00FF00u);
  EXPECT_TRUE(c10iMetaNear(played.pixel(58, 42), 0x00FFFF));
}

TEST(C10iMetafile, LargeRequestsAreCutAndTheImageStaysUsable) {
  C10iMetaDrawing d;
  // The reference device has 25.4 / 96 mm a pixel: the limit is 866,907.
  const pf::Metafile mf = d.Image.RenderToMetafile(2000000, 1000000);
  EXPECT_EQ(mf.mmWidth(), 866907);
  EXPECT_EQ(mf.mmHeight(), 433454);
  EXPECT_LE(mf.bounds().right, 32765);
  // The image draws onto ordinary canvases as before.
  pf::Image direct = c10iGrey(120, 120);
  pf::RasterCanvas c(direct);
  d.Image.Draw(c, pf::Rect{0, 0, 120, 120});
  EXPECT_EQ(direct.pixel(30, 90), kRed);
  EXPECT_EQ(direct.pixel(2, 2), kWhite);
}

TEST(C10iMetafile, TransparentImageLeavesTheBackgroundUnpainted) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    C10iMetaDrawing d;
    d.Image.Transparent = transparent;
    const pf::Metafile mf = d.Image.RenderToMetafile(3175, 3175);
    pf::Image played = c10iGrey(120, 120);
    pf::RasterCanvas c(played);
    ASSERT_TRUE(pf::playMetafile(c, mf, pf::Rect{0, 0, 120, 120}));
    EXPECT_EQ(played.pixel(2, 2), transparent ? kGrey : kWhite);
    EXPECT_EQ(played.pixel(30, 90), kRed);
  }
}

TEST(C10iMetafile, DxfFileAsPicture) {
  const fs::path dir = fs::temp_directory_path() / "c10i_metafile_dxf";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0\n30\n0\n11\n200\n21\n100\n31\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::ofstream(dir / "plan.dxf", std::ios::binary) << dxf;
  std::ofstream(dir / "kaputt.dxf", std::ios::binary)
      << c9_dxfpaare::dxfPairsBinary({{0, "SECTION"}, {2, "HEADER"}}) + "\xE7\x03kaputt";

  std::unique_ptr<TkxMetafilePicture> p = LoadDXFPicture((dir / "plan.dxf").string());
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->Height(), 0);
  EXPECT_NEAR(p->Width() / p->Height(), 2.0, 0.05);
  // As the picture import asks: the longer side 8 m.
  pf::Metafile mf;
  ASSERT_TRUE(p->RenderToMetafile(800000, 400000, mf));
  EXPECT_EQ(mf.mmWidth(), 800000);
  EXPECT_EQ(mf.mmHeight(), 400000);
  pf::Image played = c10iGrey(200, 100);
  {
    pf::RasterCanvas c(played);
    ASSERT_TRUE(pf::playMetafile(c, mf, pf::Rect{0, 0, 200, 100}));
  }
  int32_t red = 0;
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 200; ++x) red += played.pixel(x, y) == kRed;
  EXPECT_GT(red, 100);
  EXPECT_EQ(played.pixel(190, 95), kWhite);

  EXPECT_THROW(LoadDXFPicture((dir / "fehlt.dxf").string()), EkxGraphicFileError);
  EXPECT_THROW(LoadDXFPicture((dir / "kaputt.dxf").string()), EDxfReadError);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace c10i_metafile
