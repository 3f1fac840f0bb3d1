#pragma once
// Natural cubic spline with unit spacing: interpolates y0 .. ym at the
// parameters 0 .. m (curves through points and their rubber bands).
#include <vector>

namespace kv::render {

// Segment i covers the parameters i .. i + 1 as a polynomial in
// t = x - i - 1 (t from -1 at y(i) to 0 at y(i+1)):
// value = ((d t + c) t + b) t + a.
struct Splinekoeffizient {
  long double a = 0, b = 0, c = 0, d = 0;
};

// One record per segment (m records for m + 1 values), newly allocated.
// Fewer than two values give no segment; two values a straight segment.
void splinekoeffizienten(const std::vector<long double>& werte, std::vector<Splinekoeffizient>& koeffizienten);

// The spline's value at x (0 <= x <= m). The segment is the integer part of x,
// truncated toward zero and kept inside the segments, so x = m gives ym.
// No segment at all gives 0.
long double splinewert(const std::vector<Splinekoeffizient>& koeffizienten, long double x);

}  // namespace kv::render
