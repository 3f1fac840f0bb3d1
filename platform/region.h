#pragma once
// Regions: sets of device pixels, kept as horizontal bands of x intervals.
// A pixel (x, y) belongs to a polygon region when the point (x, y) lies inside
// the polygon, points on a left or top edge counting as inside and points on a
// right or bottom edge as outside; so the rectangle (l, t, r, b) holds the
// pixels l .. r - 1 and t .. b - 1, the same as the polygon of its corners.
// Polygon regions keep the rows -65536 .. 65535 (x is kept in full), so that
// a polygon reaching far outside every device stays small.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics.h"

namespace kv::platform {

class Region {
 public:
  // Rows top .. bottom - 1 holding the pixels [xs[0], xs[1]), [xs[2], xs[3]) ...
  struct Band {
    int32_t top = 0, bottom = 0;
    std::vector<int32_t> xs;
    bool operator==(const Band&) const = default;
  };

  Region() = default;  // empty
  static Region fromRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  static Region fromRect(const Rect& r) { return fromRect(r.left, r.top, r.right, r.bottom); }
  static Region fromPolygon(const Point* points, int32_t count, FillMode mode);
  static Region fromPolyPolygon(const Point* points, const int32_t* counts, int32_t polygons,
                                FillMode mode);
  // Polygons with real coordinates (paths): the same edge rule.
  static Region fromPolygonsF(const std::vector<std::vector<PointF>>& polygons, FillMode mode);
  static Region combined(const Region& a, const Region& b, CombineMode mode);

  // this := a <mode> b (a or b may be this); returns the kind of the result.
  int combine(const Region& a, const Region& b, CombineMode mode);

  bool contains(int32_t x, int32_t y) const;  // point in region
  bool intersects(const Rect& r) const;
  bool empty() const { return bands_.empty(); }
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int kind() const;
  Rect bounds() const;
  void offset(int32_t dx, int32_t dy);
  std::vector<Rect> rects() const;  // row-major rectangles, as the window system lists them
  const std::vector<Band>& bands() const { return bands_; }
  bool operator==(const Region& o) const { return bands_ == o.bands_; }

 private:
  std::vector<Band> bands_;  // sorted, disjoint, no empty band, neighbours with equal xs merged
  void normalize();
  friend class RegionBuilder;
};

// Pixel spans of a polygon under the edge rule above, row by row: calls
// span(y, x0, x1) for x0 <= x < x1 in increasing y. Only rows in
// [clipTop, clipBottom) are visited.
void scanPolygons(const std::vector<std::vector<PointF>>& polygons, FillMode mode,
                  int32_t clipTop, int32_t clipBottom,
                  const std::function<void(int32_t y, int32_t x0, int32_t x1)>& span);

}  // namespace kv::platform
