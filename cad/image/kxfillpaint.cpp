#include "cad/image/kxfillpaint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv::cad {

namespace kxfillpaint {

constexpr uint32_t kNoColor = 0x1FFFFFFF;
constexpr uint32_t kByLayer = 0x2FFFFFFF;
constexpr uint32_t kByBlock = 0x3FFFFFFF;

// At most this many pixels are computed at a time.
constexpr int64_t kBandPixels = int64_t(1) << 20;

uint8_t mixByte(uint8_t A, uint8_t B, double T) {
  const double v = A + (double(B) - A) * T;
  return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Src over the pixel at P (blue, green, red bytes).
inline void blendOver(uint8_t* P, const TkxPaintColor& Src) {
  if (Src.A == 255) {
    P[0] = Src.B;
    P[1] = Src.G;
    P[2] = Src.R;
    return;
  }
  const uint32_t a = Src.A, na = 255 - a;
  P[0] = uint8_t((Src.B * a + P[0] * na + 127) / 255);
  P[1] = uint8_t((Src.G * a + P[1] * na + 127) / 255);
  P[2] = uint8_t((Src.R * a + P[2] * na + 127) / 255);
}

// A canvas without pixels of its own (a metafile, whose units may be far
// finer than any output shows) gets the area as one picture of at most this
// many pixels a side, stretched over the area.
constexpr int32_t kUnrasteredSide = 2048;

// Calls Shade(x, y, pixel) for every pixel of R within the canvas's clip
// box (x, y the pixel's top-left corner), the pixel holding what the canvas
// shows there (raster canvases; black elsewhere), and copies the result onto
// the canvas through its clip. Opaque: every pixel is overwritten, nothing
// needs reading.
template <class TShade>
void paintPixels(platform::Canvas& Canvas, const platform::Rect& R, bool Opaque, TShade&& Shade) {
  const platform::Rect r = platform::intersect(R, Canvas.clipBox());
  if (r.empty()) return;
  const platform::Image* shown = Canvas.image();
  if (!shown && std::max(r.width(), r.height()) > kUnrasteredSide) {
    // Each picture pixel is shaded at the centre of the area it covers.
    const double f = double(std::max(r.width(), r.height())) / kUnrasteredSide;
    const int32_t w = std::clamp(int32_t(std::ceil(r.width() / f)), 1, kUnrasteredSide);
    const int32_t h = std::clamp(int32_t(std::ceil(r.height() / f)), 1, kUnrasteredSide);
    const double fx = double(r.width()) / w, fy = double(r.height()) / h;
    platform::Image picture(w, h);
    for (int32_t j = 0; j < h; ++j) {
      uint8_t* row = picture.scanLine(j);
      const double y = r.top + (j + 0.5) * fy - 0.5;
      for (int32_t i = 0; i < w; ++i) Shade(r.left + (i + 0.5) * fx - 0.5, y, row + size_t(i) * 3);
    }
    Canvas.stretchBlt(r.left, r.top, r.width(), r.height(), picture, 0, 0, w, h, platform::SRCCOPY);
    return;
  }
  const int32_t w = r.width();
  const int32_t rows = int32_t(std::clamp<int64_t>(kBandPixels / w, 1, r.height()));
  platform::Image band(w, rows);
  for (int32_t top = r.top; top < r.bottom; top += rows) {
    const int32_t h = std::min(rows, r.bottom - top);
    if (band.height() != h) band.resize(w, h);
    for (int32_t j = 0; j < h; ++j) {
      uint8_t* row = band.scanLine(j);
      const int32_t y = top + j;
      if (!Opaque && shown && y >= 0 && y < shown->height() && r.left >= 0 && r.right <= shown->width())
        std::memcpy(row, shown->scanLine(y) + size_t(r.left) * 3, size_t(w) * 3);
      for (int32_t i = 0; i < w; ++i) Shade(r.left + i, y, row + size_t(i) * 3);
    }
    Canvas.bitBlt(r.left, top, w, h, band, 0, 0, platform::SRCCOPY);
  }
}

// What the canvas cannot blend it gets opaque.
TkxPaintColor forCanvas(const platform::Canvas& Canvas, TkxPaintColor C) {
  if (!Canvas.image()) C.A = 255;
  return C;
}

// The ramp's colours in a table of fixed steps, so that a pixel costs one
// look-up.
struct TRampTable {
  static constexpr int32_t Steps = 1024;
  TkxPaintColor Colors[Steps + 1];
  bool Opaque = true;
  TRampTable(const TkxColorRamp& Ramp, bool ForceOpaque) {
    for (int32_t i = 0; i <= Steps; ++i) {
      Colors[i] = Ramp.At(double(i) / Steps);
      if (ForceOpaque) Colors[i].A = 255;
      Opaque = Opaque && Colors[i].A == 255;
    }
  }
  const TkxPaintColor& At(double T) const {
    if (!(T > 0)) return Colors[0];
    if (T >= 1) return Colors[Steps];
    return Colors[int32_t(T * Steps + 0.5)];
  }
};

}  // namespace kxfillpaint

using namespace kxfillpaint;

TkxPaintColor PaintColorOf(int32_t Color, int32_t Default) {
  uint32_t c = uint32_t(Color);
  if (c == kNoColor || c == kByLayer || c == kByBlock) c = uint32_t(Default) & 0xFFFFFF;
  return TkxPaintColor{uint8_t(255 - (c >> 24)), uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
}

TkxPaintColor MixPaintColors(const TkxPaintColor& A, const TkxPaintColor& B, double T) {
  return TkxPaintColor{mixByte(A.A, B.A, T), mixByte(A.R, B.R, T), mixByte(A.G, B.G, T), mixByte(A.B, B.B, T)};
}

TkxColorRamp::TkxColorRamp(const TkxPaintColor& C0, const TkxPaintColor& C1) {
  Add(0, C0);
  Add(1, C1);
}

void TkxColorRamp::Add(double Position, const TkxPaintColor& Color) {
  if (!(Position == Position)) Position = Positions.empty() ? 0 : Positions.back();
  if (!Positions.empty() && Position < Positions.back()) Position = Positions.back();
  Positions.push_back(Position);
  Colors.push_back(Color);
}

TkxPaintColor TkxColorRamp::At(double T) const {
  if (Colors.empty()) return {};
  if (!(T > Positions.front())) return Colors.front();
  if (T >= Positions.back()) return Colors.back();
  const size_t k = size_t(std::upper_bound(Positions.begin(), Positions.end(), T) - Positions.begin());
  // Positions[k - 1] <= T < Positions[k]
  const double span = Positions[k] - Positions[k - 1];
  return MixPaintColors(Colors[k - 1], Colors[k], span > 0 ? (T - Positions[k - 1]) / span : 1.0);
}

void TkxColorRamp::MakeOpaque() {
  for (TkxPaintColor& c : Colors) c.A = 255;
}

namespace KxPaint {

void Solid(platform::Canvas& Canvas, const platform::Rect& R, const TkxPaintColor& Color) {
  const TkxPaintColor c = forCanvas(Canvas, Color);
  if (c.A == 255) {
    Canvas.fillRect(R, platform::Brush{platform::Color(c.R | c.G << 8 | c.B << 16), platform::BrushStyle::Solid, {}});
    return;
  }
  if (c.A == 0) return;
  paintPixels(Canvas, R, false, [&c](double, double, uint8_t* P) { blendOver(P, c); });
}

void Linear(platform::Canvas& Canvas, const platform::Rect& R, const platform::PointF& P0,
            const platform::PointF& P1, const TkxColorRamp& Ramp) {
  if (Ramp.Empty()) return;
  const double dx = P1.x - P0.x, dy = P1.y - P0.y, len2 = dx * dx + dy * dy;
  if (!(len2 > 1e-18) || !std::isfinite(len2)) {
    Solid(Canvas, R, Ramp.First());
    return;
  }
  const TRampTable table(Ramp, !Canvas.image());
  const double ux = dx / len2, uy = dy / len2;
  paintPixels(Canvas, R, table.Opaque, [&](double X, double Y, uint8_t* P) {
    const double t = (X + 0.5 - P0.x) * ux + (Y + 0.5 - P0.y) * uy;
    blendOver(P, table.At(t));
  });
}

void Radial(platform::Canvas& Canvas, const platform::Rect& R, const TkxPaintColor& Base,
            const platform::PointF& Centre, double RX, double RY, const TkxColorRamp& EdgeToCentre) {
  const TkxPaintColor base = forCanvas(Canvas, Base);
  if (EdgeToCentre.Empty() || !(RX > 0 && RY > 0) || !std::isfinite(RX) || !std::isfinite(RY)) {
    Solid(Canvas, R, base);
    return;
  }
  const TRampTable table(EdgeToCentre, !Canvas.image());
  const double ix = 1 / RX, iy = 1 / RY;
  paintPixels(Canvas, R, table.Opaque && base.A == 255, [&](double X, double Y, uint8_t* P) {
    blendOver(P, base);
    const double u = (X + 0.5 - Centre.x) * ix, v = (Y + 0.5 - Centre.y) * iy;
    const double d2 = u * u + v * v;
    if (d2 <= 1) blendOver(P, table.At(1 - std::sqrt(d2)));
  });
}

}  // namespace KxPaint

}  // namespace kv::cad
