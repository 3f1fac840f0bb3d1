#include "platform/region.h"

#include "platform/polygonzeilen.h"

#include <algorithm>
#include <optional>
#include <climits>
#include <cmath>

namespace kv::platform {

namespace {

// Polygon regions hold the rows -65536 .. 65535; x is kept in full.
constexpr int32_t kRowLimit = 65536;

// x interval lists combined by a boolean operation
std::vector<int32_t> combineSpans(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                                  CombineMode mode) {
  std::vector<int32_t> out;
  size_t i = 0, j = 0;
  bool inA = false, inB = false, inOut = false;
  auto test = [mode](bool x, bool y) {
    switch (mode) {
      case CombineMode::And: return x && y;
      case CombineMode::Or: return x || y;
      case CombineMode::Xor: return x != y;
      case CombineMode::Diff: return x && !y;
      case CombineMode::Copy: return x;
    }
    return false;
  };
  while (i < a.size() || j < b.size()) {
    int32_t x;
    if (j >= b.size() || (i < a.size() && a[i] <= b[j])) x = a[i];
    else x = b[j];
    while (i < a.size() && a[i] == x) {
      inA = !inA;
      ++i;
    }
    while (j < b.size() && b[j] == x) {
      inB = !inB;
      ++j;
    }
    bool now = test(inA, inB);
    if (now != inOut) {
      out.push_back(x);
      inOut = now;
    }
  }
  return out;
}

}  // namespace

void scanPolygons(const std::vector<std::vector<PointF>>& polygons, FillMode mode,
                  int32_t clipTop, int32_t clipBottom,
                  const std::function<void(int32_t y, int32_t x0, int32_t x1)>& span) {
  polygonzeilen::zeilen(polygons, mode, clipTop, clipBottom, span);
}

Region Region::fromRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Region r;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (left < right && top < bottom) r.bands_.push_back(Band{top, bottom, {left, right}});
  return r;
}

Region Region::fromPolygonsF(const std::vector<std::vector<PointF>>& polygons, FillMode mode) {
  Region r;
  std::vector<int32_t> row;
  int32_t rowY = INT32_MIN;
  auto flush = [&]() {
    if (rowY == INT32_MIN) return;
    // spans of one row may overlap (winding) or touch: merge them
    std::vector<std::pair<int32_t, int32_t>> s;
    for (size_t k = 0; k + 1 < row.size(); k += 2) s.push_back({row[k], row[k + 1]});
    std::sort(s.begin(), s.end());
    std::vector<int32_t> xs;
    for (auto& iv : s) {
      if (!xs.empty() && iv.first <= xs.back()) xs.back() = std::max(xs.back(), iv.second);
      else {
        xs.push_back(iv.first);
        xs.push_back(iv.second);
      }
    }
    if (!xs.empty()) {
      if (!r.bands_.empty() && r.bands_.back().bottom == rowY && r.bands_.back().xs == xs)
        r.bands_.back().bottom = rowY + 1;
      else
        r.bands_.push_back(Band{rowY, rowY + 1, std::move(xs)});
    }
    row.clear();
  };
  scanPolygons(polygons, mode, -kRowLimit, kRowLimit, [&](int32_t y, int32_t x0, int32_t x1) {
    if (y != rowY) {
      flush();
      rowY = y;
    }
    row.push_back(x0);
    row.push_back(x1);
  });
  flush();
  return r;
}

Region Region::fromPolygon(const Point* points, int32_t count, FillMode mode) {
  return fromPolyPolygon(points, &count, 1, mode);
}

Region Region::fromPolyPolygon(const Point* points, const int32_t* counts, int32_t polygons,
                               FillMode mode) {
  std::vector<std::vector<PointF>> polys;
  if (!points || !counts) return Region();
  const Point* p = points;
  for (int32_t i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return Region();
    std::vector<PointF> poly;
    for (int32_t k = 0; k < counts[i]; ++k) poly.push_back({double(p[k].x), double(p[k].y)});
    p += counts[i];
    polys.push_back(std::move(poly));
  }
  return fromPolygonsF(polys, mode);
}

Region Region::combined(const Region& a, const Region& b, CombineMode mode) {
  Region r;
  r.combine(a, b, mode);
  return r;
}

int Region::combine(const Region& a, const Region& b, CombineMode mode) {
  if (mode == CombineMode::Copy) {
    if (this != &a) bands_ = a.bands_;
    return kind();
  }
  std::vector<int32_t> ys;
  for (const Band& bd : a.bands_) {
    ys.push_back(bd.top);
    ys.push_back(bd.bottom);
  }
  for (const Band& bd : b.bands_) {
    ys.push_back(bd.top);
    ys.push_back(bd.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<Band> out;
  static const std::vector<int32_t> none;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int32_t y0 = ys[k], y1 = ys[k + 1];
    while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
    while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
    const auto& xa = (ia < a.bands_.size() && a.bands_[ia].top <= y0) ? a.bands_[ia].xs : none;
    const auto& xb = (ib < b.bands_.size() && b.bands_[ib].top <= y0) ? b.bands_[ib].xs : none;
    auto xs = combineSpans(xa, xb, mode);
    if (xs.empty()) continue;
    if (!out.empty() && out.back().bottom == y0 && out.back().xs == xs) out.back().bottom = y1;
    else out.push_back(Band{y0, y1, std::move(xs)});
  }
  bands_ = std::move(out);
  return kind();
}

void Region::normalize() {
  std::vector<Band> out;
  for (Band& b : bands_) {
    if (b.xs.empty() || b.top >= b.bottom) continue;
    if (!out.empty() && out.back().bottom == b.top && out.back().xs == b.xs) out.back().bottom = b.bottom;
    else out.push_back(std::move(b));
  }
  bands_ = std::move(out);
}

bool Region::contains(int32_t x, int32_t y) const {
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int32_t v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || y < it->top) return false;
  auto xi = std::upper_bound(it->xs.begin(), it->xs.end(), x);
  return ((xi - it->xs.begin()) & 1) != 0;
}

bool Region::intersects(const Rect& r) const {
  if (r.empty()) return false;
  for (const Band& b : bands_) {
    if (b.bottom <= r.top) continue;
    if (b.top >= r.bottom) break;
    for (size_t k = 0; k + 1 < b.xs.size(); k += 2)
      if (b.xs[k] < r.right && b.xs[k + 1] > r.left) return true;
  }
  return false;
}

int Region::kind() const {
  if (bands_.empty()) return NULLREGION;
  if (bands_.size() == 1 && bands_[0].xs.size() == 2) return SIMPLEREGION;
  return COMPLEXREGION;
}

Rect Region::bounds() const {
  if (bands_.empty()) return Rect{};
  Rect r{INT32_MAX, bands_.front().top, INT32_MIN, bands_.back().bottom};
  for (const Band& b : bands_) {
    r.left = std::min(r.left, b.xs.front());
    r.right = std::max(r.right, b.xs.back());
  }
  return r;
}

void Region::offset(int32_t dx, int32_t dy) {
  for (Band& b : bands_) {
    b.top += dy;
    b.bottom += dy;
    for (int32_t& x : b.xs) x += dx;
  }
}

std::vector<Rect> Region::rects() const {
  std::vector<Rect> out;
  for (const Band& b : bands_)
    for (size_t k = 0; k + 1 < b.xs.size(); k += 2) out.push_back(Rect{b.xs[k], b.top, b.xs[k + 1], b.bottom});
  return out;
}

}  // namespace kv::platform
