#pragma once
// Curves over the point buffer: the clamped B-spline of the points (curve
// kind 0, "Kontrollpunkte") or the natural cubic spline through them (any
// other kind, "durchlaufene Punkte"), drawn with line style, pen, two colours
// or fill.
//
// kurvezeichnen, splinezeichnen and bezierzeichnen are declared in
// renderer.h. kurvezeichnen reads Punktx/Punkty 1..n (n at most 1000; it
// writes point n + 1 as a copy of point n) and leaves the curve's polyline in
// global::Polygonx/Polygony 1..c with global::Polygonpunktanzahl = c + 1.
// While global::Treffertestmodus is 1 it only computes that polyline (and,
// for filled styles, the closed outline in the point buffer) and paints
// nothing.
#include <cstdint>

#include "render/renderer.h"

namespace kv::render {

// Number of parameter steps for a curve of n points (n already cut to 1000)
// with style `linienart`, from the curve settings and the control polygon
// Punktx/Punkty 1..n; 0 when the curve is too short to be drawn.
int32_t kurvensegmente(int32_t n, int16_t linienart);

// The curve's polyline into Polygonx/Polygony 1..c (point 1 first, point n
// last); returns c. Expects point n + 1 to be set.
int32_t kurvenpunkteberechnen(int32_t n, int32_t ordnung, int32_t segmente, uint8_t kurvenart);

}  // namespace kv::render
