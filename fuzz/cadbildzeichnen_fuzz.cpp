// Raster image entities as a drawing may place them: any insertion point,
// pixel vectors and size (also not finite), any clip boundary, transparency
// and picture bytes. The CAD image draws them onto a small raster canvas and
// into a metafile, which must play back; with a clip boundary nothing may be
// drawn outside the boundary's device box. The seeds that place a picture
// with finite numbers draw ink on the grey (counted while the replay feeds
// the seeds).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"
#include "fuzz/fuzzpruefung.h"
#include "fuzz/tinte.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

using kv::fuzz::pruefe;

namespace cadbildzeichnen_fuzz {

struct Leser {
  const uint8_t* p;
  size_t rest;
  uint8_t byte() {
    if (rest == 0) return 0;
    --rest;
    return *p++;
  }
  double zahl() {
    double d = 0;
    if (rest >= 8) {
      std::memcpy(&d, p, 8);
      p += 8;
      rest -= 8;
    }
    return d;
  }
};

}  // namespace cadbildzeichnen_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  namespace pf = kv::platform;
  cadbildzeichnen_fuzz::Leser in{data, size};
  const uint8_t schalter = in.byte();
  const TFPoint punkt{in.zahl(), in.zahl(), 0}, u{in.zahl(), in.zahl(), 0}, v{in.zahl(), in.zahl(), 0};
  const TFPoint groesse{in.zahl(), in.zahl(), 0};
  const int punkte = in.byte() % 16;

  TkxCADImage image;
  image.ProgressEnabled = false;
  image.ImageQuality = uint8_t(schalter >> 6);
  image.SetBackgroundColor((schalter & 8) ? 0 : 0xFFFFFF);
  TkxDXFConverter& c = *image.Converter();
  auto* bild = new TkxDXFImageEnt();
  bild->SetPoint(punkt);
  bild->UVector = u;
  bild->VVector = v;
  bild->Size = groesse;
  bild->ClipType = (schalter & 2) ? 2 : 1;
  for (int i = 0; i < punkte; ++i) bild->AddClipPoint(in.zahl(), in.zahl());
  bild->SetTransparency(schalter & 1);
  TkxPicture bytes;
  const uint8_t art = in.byte();
  const bool mitbild = bytes.LoadFromBytes(in.p, in.rest, uint8_t(art % 10)) && bytes.GetGraphic();
  if (mitbild) bild->SetGraphic(*bytes.GetGraphic());
  if (schalter & 32) {
    auto* vars = new TkxCADRasterVariables();
    vars->ImageFrame = 0;
    c.GetObjectsSection()->AddEntity(vars);
  }
  c.GetModelLayout()->AddEntity(bild);
  c.Loads(bild);
  image.SetBorderType(bkAbsolute);
  image.SetBorderSize(0);
  image.RefreshCurrentLayout();
  image.SelectLayout(image.LayoutAt(0));
  image.SetExtents(TFRect{-10, 54, 0, 54, -10, 0});

  // 64 x 64 pixels for -10 .. 54: drawing point (x, y) is pixel (x + 10, 54 - y).
  pf::Image pixel(64, 64);
  {
    pf::RasterCanvas leinwand(pixel);
    leinwand.fillRect(pf::Rect{0, 0, 64, 64}, pf::Brush{0x808080, pf::BrushStyle::Solid, nullptr});
    image.Transparent = true;
    image.Draw(leinwand, pf::Rect{0, 0, 64, 64});
  }
  if (kv::fuzz::Saatlauf && mitbild) {
    bool endlich = true;
    for (const TFPoint& q : {punkt, u, v, groesse}) endlich = endlich && std::isfinite(q.X) && std::isfinite(q.Y);
    kv::fuzz::saattinte(endlich, kv::fuzz::tinte(pixel, 0x808080));
  }
  // With a clip boundary of finite, moderate points nothing lands outside
  // their box (one pixel of slack for the frame's rounding).
  const TFPointList& rand = bild->GetPoints();
  if (bild->GetClipPointCount() > 1 && rand.GetCount() > 0) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool endlich = true;
    for (int32_t i = 0; i < rand.GetCount(); ++i) {
      const TFPoint q = rand.GetPoint(i);
      if (!std::isfinite(q.X) || !std::isfinite(q.Y) || std::fabs(q.X) > 1e6 || std::fabs(q.Y) > 1e6) endlich = false;
      x0 = std::min(x0, q.X + 10);
      x1 = std::max(x1, q.X + 10);
      y0 = std::min(y0, 54 - q.Y);
      y1 = std::max(y1, 54 - q.Y);
    }
    if (endlich)
      for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
          if (x < x0 - 2 || x > x1 + 2 || y < y0 - 2 || y > y1 + 2) pruefe(pixel.pixel(x, y) == 0x808080);
  }

  image.Transparent = false;
  const pf::Metafile mf = image.RenderToMetafile(1693, 1693);
  pruefe(!mf.empty() && mf.mmWidth() == 1693 && mf.mmHeight() == 1693);
  pf::RasterCanvas leinwand(pixel);
  pruefe(pf::playMetafile(leinwand, mf, pf::Rect{0, 0, 64, 64}));
  return 0;
}
