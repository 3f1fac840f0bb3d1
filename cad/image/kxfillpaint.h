#pragma once
// The smooth painter of the CAD image's fills: solid colours with an
// opacity, linear gradients and elliptic gradients over device rectangles.
// The canvas knows only opaque brushes, so these are computed here pixel by
// pixel and handed to the canvas as a bitmap, which the canvas clips by its
// clip region. On a raster canvas the colours are blended with what the
// canvas shows; any other canvas (a printer, a metafile) cannot be read back
// and gets the colours opaque.

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace kv::cad {

// A colour with its opacity (255 opaque).
struct TkxPaintColor {
  uint8_t A = 255, R = 0, G = 0, B = 0;
  bool operator==(const TkxPaintColor&) const = default;
};

// The colour of a CAD colour value 0xTTBBGGRR, whose high byte is a
// transparency (opacity = 255 - TT); the no-colour, by-layer and by-block
// markers take Default, opaque.
TkxPaintColor PaintColorOf(int32_t Color, int32_t Default);
// A + (B - A) x T for each channel, opacity included.
TkxPaintColor MixPaintColors(const TkxPaintColor& A, const TkxPaintColor& B, double T);

// Colours at ascending positions from 0 to 1, linear in between; before the
// first position the first colour, after the last the last one.
class TkxColorRamp {
 public:
  TkxColorRamp() = default;
  // C0 at 0, C1 at 1.
  TkxColorRamp(const TkxPaintColor& C0, const TkxPaintColor& C1);
  // Positions must not decrease; a smaller one is raised to the last.
  void Add(double Position, const TkxPaintColor& Color);
  bool Empty() const { return Colors.empty(); }
  const TkxPaintColor& First() const { return Colors.front(); }
  TkxPaintColor At(double T) const;
  // Every colour opaque.
  void MakeOpaque();

 private:
  std::vector<double> Positions;
  std::vector<TkxPaintColor> Colors;
};

namespace KxPaint {

// R filled with Color.
void Solid(platform::Canvas& Canvas, const platform::Rect& R, const TkxPaintColor& Color);
// R painted with the ramp's colour at the projection of each pixel centre
// onto the way from P0 (0) to P1 (1), held at the ends. P0 = P1 paints the
// first colour.
void Linear(platform::Canvas& Canvas, const platform::Rect& R, const platform::PointF& P0,
            const platform::PointF& P1, const TkxColorRamp& Ramp);
// R filled with Base, then, inside the ellipse about Centre with the radii
// RX and RY, the ramp from the ellipse's edge (0) to its centre (1) over it.
void Radial(platform::Canvas& Canvas, const platform::Rect& R, const TkxPaintColor& Base,
            const platform::PointF& Centre, double RX, double RY, const TkxColorRamp& EdgeToCentre);

}  // namespace KxPaint

}  // namespace kv::cad
