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
#include <vector>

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

struct TDevicePoint {
  double X, Y;
};

// The polygon cut to the box one side at a time. Inside the box the cut
// polygon winds around every point as often as the polygon did, so its
// region there is the same; outside it is empty. A boundary reaching far
// off the canvas then never makes a region of millions of rows.
std::vector<TDevicePoint> cutToBox(std::vector<TDevicePoint> P, double L, double T, double R, double B) {
  std::vector<TDevicePoint> out;
  auto side = [&](auto inside, auto cross) {
    out.clear();
    for (size_t i = 0, n = P.size(); i < n; ++i) {
      const TDevicePoint& a = P[(i + n - 1) % n];
      const TDevicePoint& b = P[i];
      const bool ia = inside(a), ib = inside(b);
      if (ia != ib) out.push_back(cross(a, b));
      if (ib) out.push_back(b);
    }
    P.swap(out);
  };
  auto atX = [](const TDevicePoint& a, const TDevicePoint& b, double X) {
    return TDevicePoint{X, a.Y + (b.Y - a.Y) * (X - a.X) / (b.X - a.X)};
  };
  auto atY = [](const TDevicePoint& a, const TDevicePoint& b, double Y) {
    return TDevicePoint{a.X + (b.X - a.X) * (Y - a.Y) / (b.Y - a.Y), Y};
  };
  using Q = const TDevicePoint&;
  side([L](Q q) { return q.X >= L; }, [&](Q a, Q b) { return atX(a, b, L); });
  side([R](Q q) { return q.X <= R; }, [&](Q a, Q b) { return atX(a, b, R); });
  side([T](Q q) { return q.Y >= T; }, [&](Q a, Q b) { return atY(a, b, T); });
  side([B](Q q) { return q.Y <= B; }, [&](Q a, Q b) { return atY(a, b, B); });
  return P;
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
  std::vector<kxrenderimages::TDevicePoint> device;
  device.reserve(size_t(std::max(boundary.GetCount(), 0)));
  for (int32_t i = 0; i < boundary.GetCount(); ++i) {
    const platform::Point d = r->ToDevice(boundary.GetPoint(i));
    device.push_back({double(d.x), double(d.y)});
  }
  // Only the part of the boundary over the drawable area matters.
  const platform::Rect box = r->ClipBox;
  device = kxrenderimages::cutToBox(std::move(device), box.left - 2.0, box.top - 2.0, box.right + 2.0,
                                    box.bottom + 2.0);
  r->Figure.clear();
  for (const kxrenderimages::TDevicePoint& d : device)
    r->Figure.push_back({int32_t(std::lround(d.X)), int32_t(std::lround(d.Y))});
  const platform::Region region =
      platform::Region::fromPolygon(r->Figure.data(), int32_t(r->Figure.size()), platform::FillMode::Winding);
  {
    // The clip box comes back as it was: while a metafile is recorded it is
    // the target rectangle, which the canvas's clip box is not.
    struct TRestoreClip {
      TkxRenderer& R;
      platform::Rect Box;
      std::optional<platform::Region> Previous;
      ~TRestoreClip() {
        if (Previous) R.Canvas.selectClipRegion(&*Previous);
        else R.Canvas.selectClipRegion(nullptr);
        R.ClipBox = Box;
      }
    } restore{*r, r->ClipBox, SetClipRegion(img, region, false)};
    DrawPicture(img);
  }
  if (Converter() && Converter()->GetImageFrame() != 0) r->DrawPolyline(img);
}

void TkxCADImage::DrawPicture(TkxDXFEntity* Entity) {
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  TkxRenderer* r = Renderer;
  if (!img || !r) return;
  TkxPicture* picture = img->GetPicture();
  const TFPoint ins = img->GetPoint(), uc = img->GetUCorner(), vc = img->GetVCorner(), oc = img->GetOppositeCorner();
  const platform::Point outline[5] = {r->ToDevice(ins), r->ToDevice(uc), r->ToDevice(oc), r->ToDevice(vc),
                                      r->ToDevice(ins)};
  // A picture that could not be loaded (its file is missing) shows its
  // frame, so that the drawing says where it belongs.
  if (!picture || !picture->HasGraphic()) {
    r->OutPolyline(outline, 5);
    return;
  }
  const TkxRasterGraphic* graphic = picture->GetGraphic();

  const TFMatrix& m = r->State.Matrix;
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
  // A picture enlarged far beyond the visible area (zoomed in closely) is
  // stretched only by the source pixels that cover the visible area, each
  // to where it lies in the whole picture.
  const platform::Rect seen{r->ClipBox.left - 1, r->ClipBox.top - 1, r->ClipBox.right + 1, r->ClipBox.bottom + 1};
  platform::Rect dest = Dest;
  int32_t sx = 0, sy = 0, sw = pixels->width(), sh = pixels->height();
  auto crop = [](int32_t From, int32_t Length, int32_t SeenFrom, int32_t SeenTo, int32_t Pixels, int32_t& Start,
                 int32_t& Count, int32_t& DestFrom, int32_t& DestTo) {
    if (From >= SeenFrom && From + int64_t(Length) <= SeenTo) return;
    const double perPixel = double(Length) / Pixels;
    const double a = std::clamp(std::floor((SeenFrom - double(From)) / perPixel), 0.0, double(Pixels));
    const double b = std::clamp(std::ceil((SeenTo - double(From)) / perPixel), 0.0, double(Pixels));
    Start = int32_t(a);
    Count = std::max(int32_t(b) - Start, 0);
    DestFrom = From + int32_t(std::lround(a * perPixel));
    DestTo = From + int32_t(std::lround(b * perPixel));
  };
  crop(Dest.left, Dest.width(), seen.left, seen.right, pixels->width(), sx, sw, dest.left, dest.right);
  crop(Dest.top, Dest.height(), seen.top, seen.bottom, pixels->height(), sy, sh, dest.top, dest.bottom);
  if (sw <= 0 || sh <= 0 || dest.width() <= 0 || dest.height() <= 0) return;
  const int64_t seenArea = int64_t(seen.width()) * seen.height();
  if (int64_t(dest.width()) * dest.height() > 4 * seenArea && seenArea > 0) {
    // Still far larger (single picture pixels wider than the view): the
    // visible part is made pixel by pixel, each from the picture pixel under
    // its centre, and copied as it is.
    const platform::Rect v{std::max(dest.left, seen.left), std::max(dest.top, seen.top),
                           std::min(dest.right, seen.right), std::min(dest.bottom, seen.bottom)};
    if (v.width() <= 0 || v.height() <= 0) return;
    dest = v;
    platform::Image part(v.width(), v.height());
    const double fx = double(pixels->width()) / Dest.width(), fy = double(pixels->height()) / Dest.height();
    std::vector<int32_t> column(size_t(v.width()));
    for (int32_t x = 0; x < v.width(); ++x)
      column[size_t(x)] = std::clamp(int32_t(std::floor((v.left + x + 0.5 - Dest.left) * fx)), 0, pixels->width() - 1);
    for (int32_t y = 0; y < v.height(); ++y) {
      const int32_t row = std::clamp(int32_t(std::floor((v.top + y + 0.5 - Dest.top) * fy)), 0, pixels->height() - 1);
      const uint8_t* from = pixels->scanLine(row);
      uint8_t* to = part.scanLine(y);
      for (int32_t x = 0; x < v.width(); ++x) std::copy_n(from + size_t(column[size_t(x)]) * 3, 3, to + size_t(x) * 3);
    }
    r->Canvas.stretchDIBits(v.left, v.top, v.width(), v.height(), 0, 0, v.width(), v.height(), part, rop);
  } else {
    r->Canvas.stretchDIBits(dest.left, dest.top, dest.width(), dest.height(), sx, sy, sw, sh, *pixels, rop);
  }
  auto* img = kx_cast<TkxDXFImageEnt>(Entity);
  if (img && img->IsMonochrome() && GetBackgroundColor() == 0)
    r->Canvas.patBlt(dest.left, dest.top, dest.width(), dest.height(), platform::DSTINVERT);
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
  if (!frame || !r) return;
  if (!frame->HasOleObject()) {
    // Without OLE services the object cannot draw itself: its frame shows
    // where it lies.
    const TFPoint p = frame->GetPoint(), q = frame->Point1;
    const platform::Point rand[5] = {r->ToDevice(p), r->ToDevice({q.X, p.Y, p.Z}), r->ToDevice(q),
                                     r->ToDevice({p.X, q.Y, p.Z}), r->ToDevice(p)};
    r->OutPolyline(rand, 5);
    return;
  }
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
