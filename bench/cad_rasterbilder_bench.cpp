/*
 * Measures drawing a raster image onto a canvas and rendering many lines into a metafile. The
 * first benchmark takes its drawing from a fixture that writes a PNG, loads it into an image
 * definition and places an entity referring to it; the second builds its lines itself. Both add
 * entities to the model layout, pass them to the converter's Loads, refresh and select the layout,
 * and only then start the timed loop. The layout is deselected before the drawing is destroyed.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"
#include "platform/metafile.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"

using namespace kv::cad;
namespace pf = kv::platform;

namespace cad_rasterbilder_bench {

// A drawing of one raster image of N x N pixels (a colour ramp with a white
// corner) on a 100 x 100 unit square, placed by mode: 0 on the axes
// (stretched), 1 turned by 30 degrees, 2 on the axes with its white
// transparent.
struct Bildzeichnung {
  // Declared before Image so that it is destroyed after it: the image entity in the drawing holds
  // a plain pointer to this definition.
  std::unique_ptr<TkxDXFImageDef> Def = std::make_unique<TkxDXFImageDef>();
  TkxCADImage Image;

  Bildzeichnung(int32_t N, int Mode) {
    pf::Image pic(N, N);
    // The third colour byte stays 0 in the ramp, so the corner set below is the only white pixel.
    for (int32_t y = 0; y < N; ++y)
      for (int32_t x = 0; x < N; ++x) pic.setPixel(x, y, uint32_t(x * 255 / N) | uint32_t(y * 255 / N) << 8);
    pic.setPixel(0, 0, 0xFFFFFF);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cad_rasterbilder_" + std::to_string(N) + ".png");
    const std::vector<uint8_t> png = pf::pngEncode(pic, 1);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    TkxDXFConverter& c = *Image.Converter();
    Def->SetFileName(file.string());
    Def->Loaded(&c);
    // The file is gone before the first draw, so no draw can include reading it.
    std::filesystem::remove(file);
    auto* img = new TkxDXFImageEnt();
    // U and V are the steps of one pixel, with Size in pixels: for N = 256, s is 0.390625 and 256
    // * s gives the side of 100. V is U turned by 90 degrees, so the picture is not sheared.
    const double s = 100.0 / N, a = Mode == 1 ? M_PI / 6 : 0;
    img->SetPoint({Mode == 1 ? 25.0 : 0.0, 0, 0});
    img->UVector = {s * std::cos(a), s * std::sin(a), 0};
    img->VVector = {-s * std::sin(a), s * std::cos(a), 0};
    img->Size = {double(N), double(N), 0};
    img->SetImageDef(Def.get());
    img->SetTransparency(Mode == 2);
    c.GetModelLayout()->AddEntity(img);
    c.Loads(img);
    Image.SetBorderType(bkAbsolute);
    Image.SetBorderSize(0);
    Image.RefreshCurrentLayout();
    Image.SelectLayout(Image.LayoutAt(0));
    // Fixed extents give every size and mode the same view, whatever box the turned picture has.
    Image.SetExtents(TFRect{-10, 130, 0, 130, -10, 0});
  }
  ~Bildzeichnung() { Image.SelectLayout(nullptr); }
};

// Draws the image onto a 512 x 512 canvas; items are the picture's pixels.
void BM_CadRasterbildZeichnen(benchmark::State& state) {
  const auto n = int32_t(state.range(0));
  Bildzeichnung d(n, int(state.range(1)));
  pf::Image bits(512, 512);
  pf::RasterCanvas canvas(bits);
  for (auto _ : state) {
    d.Image.Draw(canvas, pf::Rect{0, 0, 512, 512});
    benchmark::DoNotOptimize(bits.pixel(256, 256));
  }
  // Items are source pixels, so the rate changes with N although the canvas stays the same.
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_CadRasterbildZeichnen)
    ->ArgsProduct({{64, 256, 1024}, {0, 1, 2}})
    ->ArgNames({"N", "Lage"})
    ->Unit(benchmark::kMicrosecond);

// N lines rendered into a metafile of 8 x 4 m; items are lines.
void BM_CadMetafileRendern(benchmark::State& state) {
  const auto n = int32_t(state.range(0));
  TkxCADImage image;
  TkxDXFConverter& c = *image.Converter();
  TkxDXFLayout* model = c.GetModelLayout();
  for (int32_t i = 0; i < n; ++i) {
    auto* l = new TkxDXFLine();
    const double t = double(i) / n;
    l->SetPoint({t * 1000, 0, 0});
    // Each line has its midpoint at (500, 250), so all of them cross there.
    l->Point1 = {1000 - t * 1000, 500, 0};
    // The product wraps at 32 bits. As the factor is odd, the low 24 bits differ for all lines up
    // to 2^24, so no two lines share a colour value.
    l->SetColorCAD(TkxColorCAD(1, int32_t(i * 2654435761u & 0xFFFFFF)));
    model->AddEntity(l);
    c.Loads(l);
  }
  image.RefreshCurrentLayout();
  image.SelectLayout(image.LayoutAt(0));
  size_t bytes = 0;
  for (auto _ : state) {
    // The 2:1 format matches the drawing's 1000 x 500 units.
    const pf::Metafile mf = image.RenderToMetafile(800000, 400000);
    bytes = mf.bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Linie"] = double(bytes) / n;
  image.SelectLayout(nullptr);
}
BENCHMARK(BM_CadMetafileRendern)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace cad_rasterbilder_bench
