#pragma once
// Arcs, circles and ellipses (also elliptic arcs, sectors, rotated shapes) in
// target pixels: solid, dashed, with symbol elements, as freehand or dot
// strokes, or filled. The dash walk and the symbol half-size are shared with
// the curve renderer.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "render/renderer.h"

namespace kv::render {

// bogenzeichnen (declared in renderer.h): centre (mx, my), radii rx, ry,
// parameter angles startwinkel < endwinkel (0 and 360: the whole ellipse),
// rotation `drehung`, all in pixels and degrees. The point at angle a is
//   u = rx cos a, v = -ry sin a,
//   (mx + u cos d + v sin d, my + v cos d - u sin d)   (d = drehung).
// Negative styles fill the shape (a partial arc as a sector).

// The point of the ellipse at parameter angle `winkel`, unrounded.
struct Ellipsenbahn {
  double mx = 0, my = 0, rx = 0, ry = 0;
  double cosd = 1, sind = 0;  // of the rotation
  Ellipsenbahn(double mx, double my, double rx, double ry, float drehung);
  platform::PointF punkt(double winkel) const;
  platform::Point pixel(double winkel) const;
};

// ---------------------------------------------------------------- dash walk

// The dash pattern a style uses: 70..90 take pattern style - 59, every other
// style its own number.
int32_t strichmusternummer(int16_t linienart);

// Walks a dash pattern along a polyline: feed it each chord's length after
// the chord; `stiftunten` says whether the chord is drawn. Dashes of
// patterns below 10 are `breite` times their table length, from 10 up the
// table length in drawing units (divided by the render zoom).
class Strichlauf {
 public:
  Strichlauf(int32_t muster, int32_t breite);
  bool stiftunten() const { return unten_; }
  void weiter(double sehne);

 private:
  double strichlaenge() const;
  int32_t muster_;
  int32_t breite_;
  int32_t anzahl_;  // dash entries of the pattern
  double zoom_;
  int32_t k_ = 1;
  bool unten_ = true;
  double lauf_ = 0;
};

// ---------------------------------------------------------------- symbol elements

// Half-size in pixels of the symbol elements along arcs and curves: the fixed
// section length of types 12..31 that have one, else twice the pen width;
// never below half a pixel.
float symbolhalbgroessebogen(int16_t typ, int32_t breite);

}  // namespace kv::render
