// Raster images and OLE frames in the CAD image: the picture of an IMAGE
// entity placed on its parallelogram, clipped by the entity's clip
// boundary, drawn from a reduced copy when it is shown much smaller than its
// pixel size, stretched when it lies on the axes and mapped onto the
// parallelogram otherwise (also for transparency, by a colour key); then the
// frame. An OLE frame shows what its object draws into a bitmap.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxrasterpicture.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrender.h"
#include "platform/canvas.h"

namespace kv::cad {

namespace kxrenderimages {

// Direction of a device vector in drawing terms (Y up), 0 <= angle < 360.
double directionAngle(const TFPoint& D) {
  double a = std::atan2(-D.Y, D.X) * 180.0 / M_PI;
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

bool isQuarterTurn(double Degrees) {
  const double q = Degrees / 90.0;
  return std::fabs(q - std::round(q)) * 90.0 < 1e-9;
}

bool sameAngle(double A, double B) { return std::fabs(A - B) < 1e-9; }

TFPoint deviceVector(const TFPoint& From, const TFPoint& To, const TFMatrix& M) {
  const TFPoint a = TransformPointByMatrix(From, M), b = TransformPointByMatrix(To, M);
  return {b.X - a.X, b.Y - a.Y, 0};
}

// White where the picture's pixel is not the key colour: the pixels the
// parallelogram drawing copies.
platform::Image keyMask(const platform::Image& Pixels, uint32_t Key) {
  platform::Image mask(Pixels.width(), Pixels.height());
  const uint8_t kb = uint8_t(Key >> 16), kg = uint8_t(Key >> 8), kr = uint8_t(Key);
  for (int32_t y = 0; y < Pixels.height(); ++y) {
    const uint8_t* s = Pixels.scanLine(y);
    uint8_t* m = mask.scanLine(y);
    for (int32_t x = 0; x < Pixels.width(); ++x, s += 3, m += 3)
      if (s[0] != kb || s[1] != kg || s[2] != kr) m[0] = m[1] = m[2] = 0xFF;
  }
  return mask;
}

}  // namespace kxrenderimages

// ---- IMAGE ----

void TkxCADImage::DrawRasterImage(TkxDXFEntity* Entity) { DrawImageEntity(Entity); }

void TkxCADImage::DrawImageEntity(TkxDXFEntity* Entity) {
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  TkxRenderer* r = Renderer;
  if (!img || !r) return;
  if (img->GetClipPointCount() <= 1) {
    DrawPicture(img);
    return;
  }
  // The boundary as the canvas's clip while the picture is drawn; the clip
  // before comes back also when drawing throws.
  const TFPointList& boundary = img->GetPoints();
  r->Figure.clear();
  for (int32_t i = 0; i < boundary.GetCount(); ++i) r->Figure.push_back(r->ToDevice(boundary.GetPoint(i)));
  const platform::Region region =
      platform::Region::fromPolygon(r->Figure.data(), int32_t(r->Figure.size()), platform::FillMode::Winding);
  {
    struct TRestoreClip {
      TkxRenderer& R;
      std::optional<platform::Region> Previous;
      ~TRestoreClip() {
        if (Previous) R.Canvas.selectClipRegion(&*Previous);
        else R.Canvas.selectClipRegion(nullptr);
        R.RefreshClipBox();
      }
    } restore{*r, SetClipRegion(img, region, false)};
    DrawPicture(img);
  }
  if (Converter() && Converter()->GetImageFrame() != 0) r->DrawPolyline(img);
}

void TkxCADImage::DrawPicture(TkxDXFEntity* Entity) {
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  TkxRenderer* r = Renderer;
  if (!img || !r) return;
  TkxPicture* picture = img->GetPicture();
  if (!picture || !picture->HasGraphic()) return;
  const TkxRasterGraphic* graphic = picture->GetGraphic();

  const TFMatrix& m = r->State.Matrix;
  const TFPoint ins = img->GetPoint(), uc = img->GetUCorner(), vc = img->GetVCorner(), oc = img->GetOppositeCorner();
  const platform::Point outline[5] = {r->ToDevice(ins), r->ToDevice(uc), r->ToDevice(oc), r->ToDevice(vc),
                                      r->ToDevice(ins)};
  const TFPoint du = kxrenderimages::deviceVector(ins, uc, m), dv = kxrenderimages::deviceVector(ins, vc, m);
  const double uAngle = kxrenderimages::directionAngle(du), vAngle = kxrenderimages::directionAngle(dv);
  const bool metafile = graphic->Kind == TkxGraphicKind::Metafile;

  // A picture shown far smaller than its pixel size is drawn from a copy
  // reduced by 4 (or 8 at the higher quality).
  const TkxRasterGraphic* drawn = graphic;
  if (!metafile && (ImageQuality == 1 || ImageQuality == 2)) {
    const double u = std::hypot(du.X, du.Y), v = std::hypot(dv.X, dv.Y);
    int32_t factor = 0;
    if (ImageQuality == 2 && u <= graphic->Width / 8 && v <= graphic->Height / 8) factor = 8;
    else if (u <= graphic->Width / 4 && v <= graphic->Height / 4) factor = 4;
    if (factor != 0) {
      if (factor != img->GetReductionFactor() && (!img->GetReducedBitmap() || graphic->IsMonochrome())) {
        img->PrepareReducedBitmap(factor);
        graphic = picture->GetGraphic();
        drawn = graphic;
      }
      if (img->GetReducedBitmap()) drawn = img->GetReducedBitmap();
    }
  }

  const bool onAxes = kxrenderimages::sameAngle(uAngle, 0) && kxrenderimages::sameAngle(vAngle, 90);
  const bool parallelogram = ImageRasterParallelogram && (!kxrenderimages::isQuarterTurn(uAngle) || metafile ||
                                                          img->GetTransparency() || !onAxes);
  if (!parallelogram) {
    platform::Rect dest = r->DevBox;
    dest.right += 1;
    dest.bottom += 1;
    if (kxrenderimages::isQuarterTurn(uAngle)) DrawRasterGraphic(img, *drawn, dest);
    else r->OutPolyline(outline, 5);
    return;
  }

  try {
    const std::shared_ptr<const platform::Image> pixels = img->GetGDIPlusImage();
    if (!pixels || pixels->empty()) {
      r->OutPolyline(outline, 5);
      return;
    }
    graphic = picture->GetGraphic();
    // Upper left, upper right, lower left: the picture's top row lies along
    // the V corner's side.
    const platform::Point dest[3] = {outline[3], outline[2], outline[0]};
    std::optional<platform::Image> mask;
    if (graphic && graphic->IsBitmap() && (img->GetTransparency() || graphic->RasterOp != RasterOpSrcCopy))
      mask = kxrenderimages::keyMask(*pixels, uint32_t(img->GetTransparentColor()) & 0xFFFFFF);
    r->Canvas.plgBlt(dest, *pixels, 0, 0, pixels->width(), pixels->height(), mask ? &*mask : nullptr, 0, 0);
  } catch (...) {
    // Nothing more is drawn for this picture.
  }
}

void TkxCADImage::DrawRasterGraphic(TkxDXFEntity* Entity, const TkxRasterGraphic& Graphic, const platform::Rect& Dest) {
  TkxRenderer* r = Renderer;
  if (!r) return;
  // A metafile picture keeps no drawing here, only its size: nothing to show.
  const platform::Image* pixels = Graphic.GetPixels();
  if (!pixels || pixels->empty() || Dest.width() <= 0 || Dest.height() <= 0) return;
  const platform::Rop3 rop = Graphic.RasterOp != 0 ? Graphic.RasterOp : platform::SRCCOPY;
  r->Canvas.stretchDIBits(Dest.left, Dest.top, Dest.width(), Dest.height(), 0, 0, pixels->width(), pixels->height(),
                          *pixels, rop);
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  if (img && img->IsMonochrome() && GetBackgroundColor() == 0)
    r->Canvas.patBlt(Dest.left, Dest.top, Dest.width(), Dest.height(), platform::DSTINVERT);
}

// ---- stretch mode ----

void TkxCADImage::SetStretchMode(int32_t Mode) {
  if (Renderer && Mode >= 1 && Mode <= 4) Renderer->Canvas.setStretchBltMode(platform::StretchMode(Mode));
}

int32_t TkxCADImage::GetStretchMode() const {
  return Renderer ? int32_t(Renderer->Canvas.stretchBltMode()) : 0;
}

// ---- OLE frames ----

void TkxCADImage::DrawOleFrame(TkxDXFEntity* Entity) {
  auto* frame = kx_cast<TkxDXFOle2Frame>(Entity);
  TkxRenderer* r = Renderer;
  if (!frame || !r || !frame->HasOleObject()) return;
  platform::Canvas& c = r->Canvas;
  const platform::Point a = r->ToDevice(frame->GetPoint()), b = r->ToDevice(frame->Point1);
  const platform::Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const platform::Brush oldBrush = c.brush();
  const uint32_t oldAlign = c.textAlign();
  c.setTextAlign(0);
  platform::Brush window;
  window.color = platform::colorToRGB(platform::clWindow);
  c.fillRect(rect, window);
  bool drawn = false;
  try {
    platform::Image bitmap;
    if (frame->DrawToBitmap(rect.width(), rect.height(), bitmap, rect.width(), rect.height()) && !bitmap.empty()) {
      c.stretchDIBits(rect.left, rect.top, rect.width(), rect.height(), 0, 0, bitmap.width(), bitmap.height(), bitmap,
                      platform::SRCCOPY);
      drawn = true;
    }
  } catch (...) {
  }
  if (!drawn) {
    platform::Brush hollow = c.brush();
    hollow.style = platform::BrushStyle::Clear;
    c.setBrush(hollow);
    c.rectangle(rect.left, rect.top, rect.right, rect.bottom);
  }
  c.setBrush(oldBrush);
  c.setTextAlign(oldAlign);
}

}  // namespace kv::cad
