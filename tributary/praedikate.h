#pragma once
// Small geometric tests of the tributary-area module: whether a point lies in
// or on the slab (input), the crossing-number tests of the calculation, and
// the shortening of a wall. Pure functions of their arguments.
#include <array>
#include <cstdint>
#include <vector>

namespace kv::tributary {

struct Punkt {
  double x = 0, y = 0;
};

// True when the integer point lies within 2.0 of the segment A-B, its foot
// point on the segment or at most 1.0 beyond the segment's box.
bool linientest(int32_t x, int32_t y, Punkt a, Punkt b);
// The slab test: on the boundary (linientest against every edge, the list
// taken as closed) or inside by the even-odd rule (a pixel's left and top
// edges belong to it, its right and bottom edges do not).
bool polygontest(const std::vector<std::array<int32_t, 2>>& polygon, int32_t x, int32_t y);

// Even-odd crossing test against p[0..n-1] (closed): half-open in y,
// horizontal edges never count.
bool punktinpolygon(const Punkt* p, int32_t n, double x, double y);
inline bool punktinpolygon(const std::vector<Punkt>& p, double x, double y) {
  return punktinpolygon(p.data(), int32_t(p.size()), x, y);
}

// Pulls the chosen ends of the wall P1-P2 towards its centre by 0.5 when half
// its length exceeds 0.5.
void liniekuerzen(bool anfang, bool ende, double& x1, double& y1, double& x2, double& y2);

}  // namespace kv::tributary
