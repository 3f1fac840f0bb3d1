#pragma once
// The line renderer: one straight segment in target pixels with a pen, a line
// style and a colour. Home of the line-style vocabulary: pen widths, the
// window-system styles of the auxiliary lines, dash patterns, symbol line
// types and band pens. The stencils and strokes of the symbol elements are
// shared with the arc and curve renderers.
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/canvas.h"

namespace kv::global {

// Line-pattern tables beside Linienstildaten and Linienstilflags; filled by the
// line-pattern loader and edited in the line-style dialog.
struct tlinienstilperiode {
  double summe = 0;   // sum of the pattern's values
  double anzahl = 0;  // number of values used (0..12), stored as f64 and used rounded
};
inline std::array<tlinienstilperiode, 32> Linienstilperiode{};  // [1..31] by pattern index
// The same rows as the line-style file and the drawing files know them: per
// row the total length and the number of segments; rows 12..31 are the
// user-defined styles 1..20.
inline auto& Linienmusterlaengen = Linienstilperiode;
// Symbol line types 12..31 (complex pattern n = type - 11, 1..20): 1 = each
// element spans the fixed section length, 0 = section from the pen width.
inline std::array<uint8_t, 21> Festeabschnittslaenge{};
inline std::array<float, 21> Abschnittslaenge{};  // [1..20] fixed section length in mm

}  // namespace kv::global

namespace kv::render {

// Draws the segment (x1, y1)-(x2, y2) (pixels, not rounded). Pens: 1..24,
// band pens 101..127, 0 the guide-line pen, 98 and 99 the preview pens of the
// line-style dialog. Leaves the pen colour and width set on the canvas.
void linienzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                    int16_t linienart, int32_t farbe);

// Width in pixels a segment of this pen and style is drawn with.
int32_t linienpixelbreite(int8_t stift, int16_t linienart);

// Fills Linienmustercodes[91..124] with the element flags of the built-in
// symbol line types (start-up).
void linienmustercodesvorbelegen();

// ---------------------------------------------------------------- helpers

// A pixel value rounded to the nearest whole pixel, halves to even; values
// beyond the 32-bit range are held at its ends, NaN gives 0.
inline int32_t pixelrunden(double wert) {
  if (!(wert == wert)) return 0;
  if (wert >= 2147483647.0) return 2147483647;
  if (wert <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(std::nearbyint(wert));
}

// The pixels a line can show itself in, grown by `rand` on each side: the
// clip box of the canvas (a picture, a band, a page). A metafile keeps what
// is drawn beyond its frame, so there the window reaches a million pixels
// further. The pattern routines walk only the part of a line within it.
struct Sichtfenster {
  double links, oben, rechts, unten;
};
Sichtfenster sichtfenster(const platform::Canvas& leinwand, double rand);

// The part [von, bis] of 0..l of the ray (x, y) + t·(ux, uy) within the
// window; false when none of it is.
bool strahlimfenster(const Sichtfenster& f, double x, double y, double ux, double uy, double l, double& von,
                     double& bis);

// Direction angle in degrees [0, 360) of the segment as seen on the target
// (counterclockwise, y growing downwards); 0 for equal points.
float bildschirmwinkel(double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------- symbol elements

// The stencil of one symbol element: points P1..P37 as offsets from the
// element's centre (index 0 unused). P17..P37 exist for types 120 and 121 only.
struct Symbolschablone {
  std::array<platform::Point, 38> p{};
  float q = 1;  // half-size in pixels
};

// Stencil for half-size `q` (pixels) and the stencil angle `winkel` in
// degrees (the line's direction angle + 90, so that P1 points ahead).
void symbolschabloneberechnen(Symbolschablone& s, int16_t typ, double winkel, float q);

// Flags of element e (1..12) of symbol type 12..31 or 91..124; 0 elsewhere.
uint16_t symbolflags(int16_t typ, int32_t e);

// The element centre shifted to the side as the types 100, 102, 122, 124
// (by P7) and 120, 121, 123 (by P3) ask, unless the pen is 99.
platform::Point symbolzentrum(const Symbolschablone& s, int16_t typ, int16_t stift, platform::Point c);

// Draws the strokes of element flags f around centre c with the current pen;
// n and b are the flags of the next and of the previous element. Filled
// shapes get a solid brush in `farbe` when bit 0x1 is set, else a clear one.
void symbolelementzeichnen(platform::Canvas& leinwand, const Symbolschablone& s, platform::Point c, uint16_t f,
                           uint16_t n, uint16_t b, int32_t farbe);

// Half-size from the fixed section length of types 12..31 (mm × 0.5 / zoom,
// zoom = Ausgabezoom or Zoomfaktor when that is 0); false when the type has
// no fixed section length.
bool symbolfestehalbgroesse(int16_t typ, float& q);

}  // namespace kv::render
