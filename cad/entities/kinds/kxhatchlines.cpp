#include "cad/entities/kinds/kxhatchlines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxsegments.h"

namespace kv::cad {

namespace {

constexpr int64_t kxhatchFamilyLineBytes = 52;
constexpr int64_t kxhatchPointBytes = 48;
constexpr int64_t kxhatchClipBytes = 4;
constexpr int64_t kxhatchDashPointBytes = 24;
// Line numbers beyond this no longer step by one in a double: a base point
// that far from the area gives no family.
constexpr double kxhatchMaxStep = 1e15;

void kxhatchCount(int64_t& Counter, int64_t Add) {
  Counter += Add;
  if (Counter > HatchMemoryLimit) throw EkxLimitMemoryUsesException();
}

bool kxhatchFinite(const TFPoint& P) { return std::isfinite(P.X) && std::isfinite(P.Y); }

double kxhatchCross(double AX, double AY, double BX, double BY) { return AX * BY - AY * BX; }

}  // namespace

EkxLimitMemoryUsesException::EkxLimitMemoryUsesException()
    : std::runtime_error(std::string(messages::HatchMemoryLimit)) {}

void TkxHatchPatternLine::SetDashes(const std::vector<double>& D) {
  if (D.empty()) {
    Dashes.reset();
    DashCount = 0;
    HasDashes = false;
    return;
  }
  Dashes = std::make_unique<TkxDoubleList>();
  Dashes->SetCapacity(int32_t(D.size()));
  for (double d : D) Dashes->Add(d);
  DashCount = int32_t(D.size());
  HasDashes = true;
}

std::unique_ptr<TkxHatchPatternLine> TkxHatchPatternLine::Clone() const {
  auto r = std::make_unique<TkxHatchPatternLine>();
  r->Angle = Angle;
  r->BasePoint = BasePoint;
  r->Offset = Offset;
  r->DashCount = DashCount;
  r->HasDashes = HasDashes;
  if (Dashes) r->Dashes = TkxBaseList::CreateCopy<TkxDoubleList>(*Dashes);
  return r;
}

// ---- inside tests by height ----

TkxHatchLoopIndex::TkxHatchLoopIndex(const std::vector<const TF2DPointList*>& ALoops,
                                     const std::vector<TFRect>& ABoxes) {
  Loops.resize(ALoops.size());
  for (std::size_t l = 0; l < ALoops.size(); ++l) {
    TLoop& lp = Loops[l];
    lp.Points = ALoops[l];
    lp.Box = l < ABoxes.size() ? ABoxes[l] : EmptyFRect;
    if (!lp.Points || lp.Points->GetCount() <= 2) continue;
    const int32_t n = lp.Points->GetCount();
    const TF2DPoint* p = lp.Points->GetList();
    // The heights at which an edge can cross a point's ray or carry the
    // point: its own, widened by what the point-on-segment test tolerates.
    std::vector<double> lo(static_cast<std::size_t>(n)), hi(static_cast<std::size_t>(n));
    double y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (int32_t i = 0; i < n; ++i) {
      const TF2DPoint a = p[i], b = p[i + 1 < n ? i + 1 : 0];
      const double len = std::hypot(b.X - a.X, b.Y - a.Y);
      const double near = len > 0 ? std::min(len, 1e-15 / len) : 0;
      const double m = near + 1e-9 * (1 + std::fabs(a.Y) + std::fabs(b.Y));
      lo[std::size_t(i)] = std::min(a.Y, b.Y) - m;
      hi[std::size_t(i)] = std::max(a.Y, b.Y) + m;
      y0 = std::min(y0, lo[std::size_t(i)]);
      y1 = std::max(y1, hi[std::size_t(i)]);
    }
    if (!std::isfinite(y0) || !std::isfinite(y1)) {
      // One bucket holding every edge: the plain test.
      lp.Buckets = 1;
      lp.Y0 = -HUGE_VAL;
      lp.Start = {0, n};
      lp.Edges.resize(std::size_t(n));
      for (int32_t i = 0; i < n; ++i) lp.Edges[std::size_t(i)] = i;
      continue;
    }
    // As many buckets as edges, fewer when long edges would fill too many.
    auto bucketOf = [&](double Y, int32_t B, double H) {
      // An edge with a coordinate that is not a number never counts.
      const double k = std::floor((Y - y0) / H);
      return !(k >= 0) ? 0 : k >= B ? B - 1 : int32_t(k);
    };
    int32_t b = n;
    double h = 1;
    for (;;) {
      h = (y1 - y0) / b;
      if (!(h > 0)) {
        b = 1;
        h = 1;
        break;
      }
      int64_t cover = 0;
      for (int32_t i = 0; i < n; ++i)
        cover += bucketOf(hi[std::size_t(i)], b, h) - bucketOf(lo[std::size_t(i)], b, h) + 1;
      if (cover <= 8 * int64_t(n) + 2 * int64_t(b) || b == 1) break;
      b /= 2;
    }
    lp.Buckets = b;
    lp.Y0 = y0;
    lp.Height = h;
    lp.Start.assign(std::size_t(b) + 1, 0);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = bucketOf(lo[std::size_t(i)], b, h); k <= bucketOf(hi[std::size_t(i)], b, h); ++k)
        ++lp.Start[std::size_t(k) + 1];
    for (int32_t k = 0; k < b; ++k) lp.Start[std::size_t(k) + 1] += lp.Start[std::size_t(k)];
    lp.Edges.resize(std::size_t(lp.Start[std::size_t(b)]));
    std::vector<int32_t> fill(lp.Start.begin(), lp.Start.end() - 1);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t k = bucketOf(lo[std::size_t(i)], b, h); k <= bucketOf(hi[std::size_t(i)], b, h); ++k)
        lp.Edges[std::size_t(fill[std::size_t(k)]++)] = i;
  }
}

bool TkxHatchLoopIndex::Inside(const TFPoint& P) const {
  int32_t count = 0;
  for (const TLoop& lp : Loops) {
    if (lp.Buckets == 0 || !IsPointInFRect2D(lp.Box, P)) continue;
    int32_t k = 0;
    if (lp.Y0 != -HUGE_VAL) {
      const double f = std::floor((P.Y - lp.Y0) / lp.Height);
      if (!(f >= 0 && f < lp.Buckets)) continue;  // no edge at this height
      k = int32_t(f);
    }
    const TF2DPoint* p = lp.Points->GetList();
    const int32_t n = lp.Points->GetCount();
    bool inside = false, onEdge = false;
    for (int32_t j = lp.Start[std::size_t(k)]; j < lp.Start[std::size_t(k) + 1]; ++j) {
      const int32_t i = lp.Edges[std::size_t(j)];
      const TFPoint a = F2DPointToFPoint(p[i]), b = F2DPointToFPoint(p[i + 1 < n ? i + 1 : 0]);
      const int32_t c = ClassifyEdgeCrossing(P, a, b, 1e-15);
      if (c == 0) {
        onEdge = true;
        break;
      }
      if (c == 1) inside = !inside;
    }
    if (inside && !onEdge) ++count;
  }
  return count % 2 == 1;
}

// ---- clipping one line against the loops ----

TkxParserLineHatch::TkxParserLineHatch(const std::vector<const TF2DPointList*>& ABoundaries,
                                       std::vector<TF2DPoint>& AOutput, const std::vector<TFRect>* ABoxes,
                                       const TkxHatchLoopIndex* AIndex)
    : SharedBoxes(ABoxes), Index(AIndex), Boundaries(ABoundaries), Output(AOutput) {}

const std::vector<TFRect>* TkxParserLineHatch::loopBoxes() {
  // The loops' boxes, unless the caller computed them once for all lines.
  if (SharedBoxes && SharedBoxes->size() == Boundaries.size()) return SharedBoxes;
  BoundaryBoxes.assign(Boundaries.size(), EmptyFRect);
  for (std::size_t b = 0; b < Boundaries.size(); ++b) {
    if (!Boundaries[b]) continue;
    for (int32_t i = 0; i < Boundaries[b]->GetCount(); ++i)
      ExpandFRect2D(BoundaryBoxes[b], F2DPointToFPoint(Boundaries[b]->GetPoint(i)));
    BoundaryBoxes[b].Z1 = BoundaryBoxes[b].Z2 = 0;
  }
  return &BoundaryBoxes;
}

void TkxParserLineHatch::visitEdge(const TFPoint& A, const TFPoint& B) {
  TFPoint q;
  if (IsSegmentsIntersect(LineStart, LineEnd, A, B, &q))
    Output.push_back({q.X, q.Y});
  else if (IsParallelSegments(A, B, LineStart, LineEnd, 1e-6))
    OnLineEdges.push_back({A, B});
}

void TkxParserLineHatch::ParseLineEdges(const TF2DPoint& AStart, const TF2DPoint& AEnd,
                                        const TkxHatchEdge* const* Edges, std::size_t Count) {
  if (Boundaries.empty()) return;
  FirstIndex = Output.size();
  LineStart = F2DPointToFPoint(AStart);
  LineEnd = F2DPointToFPoint(AEnd);
  OnLineEdges.clear();
  for (std::size_t i = 0; i < Count; ++i) visitEdge(Edges[i]->A, Edges[i]->B);
  finishLine(loopBoxes());
}

void TkxParserLineHatch::ParseLine(const TF2DPoint& AStart, const TF2DPoint& AEnd) {
  if (Boundaries.empty()) return;
  FirstIndex = Output.size();
  LineStart = F2DPointToFPoint(AStart);
  LineEnd = F2DPointToFPoint(AEnd);
  OnLineEdges.clear();
  const std::vector<TFRect>* boxes = loopBoxes();

  // A loop whose box the line's box does not meet has no edge to cross and
  // no edge the line could run along.
  const double tol = 1e-6;
  const double lx0 = std::min(AStart.X, AEnd.X) - tol, lx1 = std::max(AStart.X, AEnd.X) + tol;
  const double ly0 = std::min(AStart.Y, AEnd.Y) - tol, ly1 = std::max(AStart.Y, AEnd.Y) + tol;

  for (std::size_t b = 0; b < Boundaries.size(); ++b) {
    const TF2DPointList* loop = Boundaries[b];
    if (!loop || loop->GetCount() == 0) continue;
    const TFRect& bb = (*boxes)[b];
    if (bb.Right < lx0 || bb.Left > lx1 || bb.Top < ly0 || bb.Bottom > ly1) continue;
    const int32_t n = loop->GetCount();
    const TF2DPoint* pts = loop->GetList();
    TF2DPoint prev = pts[n - 1];
    for (int32_t i = 0; i < n; ++i) {
      const TF2DPoint cur = pts[i];
      if (std::fabs(cur.X - prev.X) <= tol && std::fabs(cur.Y - prev.Y) <= tol) continue;
      visitEdge(F2DPointToFPoint(prev), F2DPointToFPoint(cur));
      prev = cur;
    }
  }
  finishLine(boxes);
}

void TkxParserLineHatch::finishLine(const std::vector<TFRect>* boxes) {
  const double tol = 1e-6;
  auto first = Output.begin() + std::ptrdiff_t(FirstIndex);
  std::sort(first, Output.end(), [](const TF2DPoint& A, const TF2DPoint& B) {
    return A.Y < B.Y || (A.Y == B.Y && A.X < B.X);
  });

  // Of two points equal within the tolerance the first goes; then a point
  // whose following span has the same class as the span before it goes.
  // Both in one pass each, compacting in place.
  std::size_t w = FirstIndex;
  for (std::size_t i = FirstIndex; i < Output.size(); ++i) {
    if (i + 1 < Output.size() && std::fabs(Output[i].X - Output[i + 1].X) <= tol &&
        std::fabs(Output[i].Y - Output[i + 1].Y) <= tol)
      continue;
    Output[w++] = Output[i];
  }
  Output.resize(w);

  std::vector<const IkxFPointArray*> polys;
  std::vector<const TFRect*> polyBoxes;
  if (!Index) {
    polys.reserve(Boundaries.size());
    polyBoxes.reserve(Boundaries.size());
    for (std::size_t b = 0; b < Boundaries.size(); ++b) {
      polys.push_back(Boundaries[b]);
      polyBoxes.push_back(&(*boxes)[b]);
    }
  }
  bool before = false;  // outside before the first point
  w = FirstIndex;
  const std::size_t m = Output.size();
  for (std::size_t i = FirstIndex; i < m; ++i) {
    if (i + 1 == m) {
      Output[w++] = Output[i];
      break;
    }
    const TFPoint mid{(Output[i].X + Output[i + 1].X) / 2, (Output[i].Y + Output[i + 1].Y) / 2, 0};
    bool inside = false;
    bool onEdge = false;
    for (const TEdge& e : OnLineEdges)
      if (IsPointOnSegment(mid, e.A, e.B, Epsilon)) {
        onEdge = true;
        break;
      }
    if (!onEdge) inside = Index ? Index->Inside(mid) : PointInPolyPolygon(polys, mid, &polyBoxes, 1e-15);
    if (inside == before) continue;
    before = inside;
    Output[w++] = Output[i];
  }
  Output.resize(w);
}

void ClipHatchLine(const std::vector<const TF2DPointList*>& Boundaries, const TF2DPoint& Start, const TF2DPoint& End,
                   std::vector<TF2DPoint>& Output) {
  TkxParserLineHatch p(Boundaries, Output);
  p.ParseLine(Start, End);
}

// ---- the family of one record ----

void GenerateHatchFamily(const TkxHatchPatternLine& Line, const TFRect& Box, std::vector<TkxHatchSegment>& Family,
                         int64_t& Counter) {
  const double left = Box.Left, top = Box.Top, right = Box.Right, bottom = Box.Bottom;
  if (right - left == 0 || top - bottom == 0) return;
  if (!std::isfinite(Line.Angle) || !kxhatchFinite(Line.BasePoint) || !kxhatchFinite(Line.Offset) ||
      !std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
    return;
  const double th = DegreeToRadian(Line.Angle);
  const double ox = Line.Offset.X, oy = Line.Offset.Y;
  // Offsets running along the lines give no family. The direction counts
  // modulo a half turn.
  const double halfTurns = th - Pi * std::floor(th / Pi);
  const bool vertical90 = std::fabs(halfTurns - Pi / 2) < 1e-6;
  if (ox != 0) {
    if (!vertical90 && std::fabs(oy / ox - std::tan(th)) < 1e-5) return;
  } else if (vertical90 || oy == 0) {
    return;
  }
  const double dx = std::cos(th), dy = std::sin(th);
  const double olen = std::hypot(ox, oy);
  const double oCrossD = kxhatchCross(ox, oy, dx, dy);
  if (!(std::fabs(oCrossD) > 1e-12 * olen)) return;

  // Move the base point next to the family line through the top left corner,
  // by whole offsets and (with dashes) whole pattern lengths.
  const double cx = left, cy = top;
  double bx = Line.BasePoint.X, by = Line.BasePoint.Y;
  const double t = kxhatchCross(cx - bx, cy - by, dx, dy) / oCrossD;
  const double rx = bx + t * ox, ry = by + t * oy;
  const double k0 = std::floor(std::fabs(t));
  const double sgn = t < 0 ? -1 : 1;
  bx += sgn * k0 * ox;
  by += sgn * k0 * oy;
  double patternLength = 0;
  if (Line.HasDashes && Line.Dashes)
    for (int32_t i = 0; i < Line.Dashes->GetCount(); ++i) patternLength += std::fabs(Line.Dashes->GetItem(i));
  if (patternLength != 0 && std::isfinite(patternLength)) {
    const double along = (cx - rx) * dx + (cy - ry) * dy;
    const double m = std::floor(std::fabs(along) / patternLength);
    const double s = along < 0 ? -1 : 1;
    bx += s * m * patternLength * dx;
    by += s * m * patternLength * dy;
  }
  if (!std::isfinite(bx) || !std::isfinite(by)) return;

  const double xmin = std::min(left, right), xmax = std::max(left, right);
  const double ymin = std::min(top, bottom), ymax = std::max(top, bottom);
  // A family whose lines alone would pass the limit is stopped before it is
  // built; otherwise its room is taken at once.
  auto reserve = [&](double Lines) {
    if (!(Lines > 0)) return;
    if (double(Counter) + double(kxhatchFamilyLineBytes) * (Lines - 2) > double(HatchMemoryLimit))
      throw EkxLimitMemoryUsesException();
    Family.reserve(Family.size() + std::size_t(Lines) + 2);
  };
  auto add = [&](const TF2DPoint& A, const TF2DPoint& B, const TF2DPoint& R) {
    kxhatchCount(Counter, kxhatchFamilyLineBytes);
    Family.push_back({A, B, R});
  };

  if (std::fabs(dx) < 0.001) {
    const double ax = std::fabs(ox);
    if (ax <= 1e-6) return;
    const double s = ox * oy >= 0 ? 1 : -1;
    const double g = 2 * std::ceil((xmax - bx) / (2 * ax));
    if (!(std::fabs(g) < kxhatchMaxStep)) return;
    reserve(g - std::ceil((xmin - bx) / ax) + 1);
    for (double k = g;; k -= 1) {
      const double x = bx + k * ax;
      if (!(x >= xmin)) break;
      add({x, bottom}, {x, top}, {x, by + k * std::fabs(oy) * s});
    }
    return;
  }
  if (std::fabs(dy) < 0.001) {
    const double ay = std::fabs(oy);
    if (ay <= 1e-6) return;
    const double s = ox * oy >= 0 ? 1 : -1;
    const double g = 2 * std::ceil((ymax - by) / (2 * ay));
    if (!(std::fabs(g) < kxhatchMaxStep)) return;
    reserve(g - 1 - std::ceil((ymin - by) / ay) + 1);
    for (double k = g - 1;; k -= 1) {
      const double y = by + k * ay;
      if (!(y >= ymin)) break;
      add({left, y}, {right, y}, {bx + k * std::fabs(ox) * s, y});
    }
    return;
  }

  // Other directions: the lines B + k O that meet the box, found from the
  // distances of the box corners along the lines' normal; the start line
  // first, then upward by +O, then downward by -O.
  const double nx = -dy, ny = dx;
  const double dB = nx * bx + ny * by, dO = nx * ox + ny * oy;
  double dmin = nx * xmin + ny * ymin, dmax = dmin;
  for (const TF2DPoint c : {TF2DPoint{xmax, ymin}, TF2DPoint{xmin, ymax}, TF2DPoint{xmax, ymax}}) {
    const double d = nx * c.X + ny * c.Y;
    dmin = std::min(dmin, d);
    dmax = std::max(dmax, d);
  }
  const double ka = (dmin - dB) / dO, kb = (dmax - dB) / dO;
  const double klo = std::ceil(std::min(ka, kb)), khi = std::floor(std::max(ka, kb));
  if (!(std::fabs(klo) < kxhatchMaxStep && std::fabs(khi) < kxhatchMaxStep)) return;
  reserve(khi - klo + 1);
  auto clip = [&](double k) {
    const double px = bx + k * ox, py = by + k * oy;
    double s0 = -HUGE_VAL, s1 = HUGE_VAL;
    auto slab = [&](double p, double d, double lo, double hi) {
      double a = (lo - p) / d, b = (hi - p) / d;
      if (a > b) std::swap(a, b);
      s0 = std::max(s0, a);
      s1 = std::min(s1, b);
    };
    slab(px, dx, xmin, xmax);
    slab(py, dy, ymin, ymax);
    if (!(s0 <= s1)) return;
    add({px + s0 * dx, py + s0 * dy}, {px + s1 * dx, py + s1 * dy}, {px, py});
  };
  if (klo <= 0 && 0 <= khi) clip(0);
  for (double k = std::max(1.0, klo); k <= khi; k += 1) clip(k);
  for (double k = std::min(-1.0, khi); k >= klo; k -= 1) clip(k);
}

// ---- dashes ----

void ApplyHatchDashes(const TkxDoubleList& Dashes, const TFPoint& Start, TFPointList& Output, const TFPoint& Reference,
                      const TFPoint& End) {
  const int32_t n = Dashes.GetCount() & ~1;
  double l = 0;
  for (int32_t i = 0; i < n; ++i) l += std::fabs(Dashes.GetItem(i));
  const double h = std::hypot(End.X - Start.X, End.Y - Start.Y);
  if (h < 1e-4 || l == 0 || !std::isfinite(l) || !std::isfinite(h) || !(h / l <= MaxPatternRepeats)) {
    Output.Add({Start.X, Start.Y, 0});
    Output.Add({End.X, End.Y, 0});
    return;
  }
  // The pattern runs upward (for a horizontal piece: to the right) from its
  // anchor, moved by whole pattern lengths to at or before the lower end.
  TFPoint s = Start, e = End;
  const bool startIsLower = Start.Y < End.Y || (Start.Y == End.Y && Start.X <= End.X);
  if (!startIsLower) std::swap(s, e);
  const double ux = (e.X - s.X) / h, uy = (e.Y - s.Y) / h;
  const double p = (s.X - Reference.X) * ux + (s.Y - Reference.Y) * uy;
  double wpos = p - std::floor(p / l) * l;
  // Far from its anchor the phase is lost in rounding: start the pattern at
  // the segment then.
  if (!std::isfinite(wpos) || wpos < 0 || wpos >= l || SameValueEps(wpos, l, l * 1e-15)) wpos = 0;

  // Without a change between drawn and gap the walk would only run through
  // the rounds: all drawn is one piece, all gaps nothing.
  bool drawn = false, gap = false, dot = false;
  for (int32_t k = 0; k < n; ++k) {
    const double d = Dashes.GetItem(k);
    (d > 0 ? drawn : d < 0 ? gap : dot) = true;
  }
  if (!dot && !(drawn && gap)) {
    if (drawn) {
      Output.Add({s.X, s.Y, 0});
      Output.Add({e.X, e.Y, 0});
    }
    return;
  }
  auto emit = [&](double pos) {
    if (pos > h) pos = h;
    if (pos < 0) pos = 0;
    Output.Add({s.X + (e.X - s.X) * pos / h, s.Y + (e.Y - s.Y) * pos / h, 0});
  };
  const double endTol = 1e-6;
  // Find the entry the start lies in.
  int32_t i = 0;
  double pos = -wpos;  // where entry i begins, measured from the segment start
  while (i < n && pos + std::fabs(Dashes.GetItem(i)) <= 0 && Dashes.GetItem(i) != 0) {
    pos += std::fabs(Dashes.GetItem(i));
    ++i;
  }
  if (i == n) return;
  bool open = false;
  // h / l is at most MaxPatternRepeats: the walk passes the end within that
  // many rounds of the pattern.
  for (int64_t steps = int64_t(n) * (int64_t(MaxPatternRepeats) + 3); steps > 0; --steps) {
    const double d = Dashes.GetItem(i);
    const double a = pos, b = pos + std::fabs(d);
    if (d > 0 && b <= 0) {
      // wholly before the start
    } else if (d > 0) {
      if (!open) {
        emit(std::max(a, 0.0));
        open = true;
      }
      if (b >= h - endTol) {
        emit(h);
        return;
      }
    } else if (d == 0) {
      if (a >= h - endTol) {
        if (open) emit(h);
        else if (a <= h + endTol) {
          emit(h);
          emit(h);
        }
        return;
      }
      if (open) {
        emit(a);
        open = false;
      }
      if (a >= 0) {
        emit(a);
        emit(a);
      }
    } else {
      if (open) {
        emit(a);
        open = false;
      }
      if (b >= h - endTol) return;
    }
    pos = b;
    if (++i == n) i = 0;
  }
  if (open) emit(h);
}

// ---- all records ----

namespace {

// For every line of a family, the boundary edges that can meet it or carry
// a point of it: the lines are parallel, so an edge concerns the lines whose
// distance along their normal lies within the edge's own, widened by what
// the crossing and point-on-segment tests tolerate. False when the family
// does not lend itself (or would need too many entries): then every line
// looks at every edge.
bool kxhatchCandidates(const std::vector<TkxHatchSegment>& Family, const std::vector<TkxHatchEdge>& Edges,
                       std::vector<int32_t>& Start, std::vector<const TkxHatchEdge*>& List) {
  const std::size_t n = Family.size();
  if (n < 8 || Edges.empty()) return false;
  double dx = 0, dy = 0;
  for (const TkxHatchSegment& f : Family) {
    const double l = std::hypot(f.End.X - f.Start.X, f.End.Y - f.Start.Y);
    if (l > 0 && std::isfinite(l)) {
      dx = (f.End.X - f.Start.X) / l;
      dy = (f.End.Y - f.Start.Y) / l;
      break;
    }
  }
  if (dx == 0 && dy == 0) return false;
  const double nx = -dy, ny = dx;
  std::vector<std::pair<double, int32_t>> lines(n);
  for (std::size_t j = 0; j < n; ++j) {
    lines[j] = {nx * Family[j].Start.X + ny * Family[j].Start.Y, int32_t(j)};
    if (!std::isfinite(lines[j].first)) return false;
  }
  std::sort(lines.begin(), lines.end());
  std::vector<std::pair<int32_t, int32_t>> ranges(Edges.size());
  std::vector<int32_t> count(n + 1, 0);
  int64_t total = 0;
  constexpr int64_t cap = 4 << 20;
  for (std::size_t e = 0; e < Edges.size(); ++e) {
    const TkxHatchEdge& g = Edges[e];
    const double da = nx * g.A.X + ny * g.A.Y, db = nx * g.B.X + ny * g.B.Y;
    const double len = std::hypot(g.B.X - g.A.X, g.B.Y - g.A.Y);
    const double m = (len > 0 ? std::min(len, 1e-9 / len) : 0) + 2e-9 * len + 1e-9 * (1 + std::fabs(da) + std::fabs(db));
    const double lo = std::min(da, db) - m, hi = std::max(da, db) + m;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    const auto p = std::lower_bound(lines.begin(), lines.end(), std::make_pair(lo, INT32_MIN));
    const auto q = std::upper_bound(lines.begin(), lines.end(), std::make_pair(hi, INT32_MAX));
    ranges[e] = {int32_t(p - lines.begin()), int32_t(q - lines.begin())};
    total += q - p;
    if (total > cap) return false;
    for (auto it = p; it < q; ++it) ++count[std::size_t(it->second) + 1];
  }
  for (std::size_t j = 0; j < n; ++j) count[j + 1] += count[j];
  Start.assign(count.begin(), count.end());
  List.resize(std::size_t(total));
  for (std::size_t e = 0; e < Edges.size(); ++e)
    for (int32_t k = ranges[e].first; k < ranges[e].second; ++k)
      List[std::size_t(count[std::size_t(lines[std::size_t(k)].second)]++)] = &Edges[e];
  return true;
}

}  // namespace

void GenerateHatchPattern(const std::vector<std::unique_ptr<TkxHatchPatternLine>>& Lines,
                          const std::vector<const TF2DPointList*>& Boundaries, const TFRect& Box,
                          TFPointList& Output, TkxHatchPatternStats* Stats) {
  int64_t counter = 0;
  struct Report {
    TkxHatchPatternStats* S;
    const int64_t& C;
    ~Report() {
      if (S) S->Bytes = C;
    }
  };
  std::vector<TkxHatchSegment> family, segments;
  std::vector<TF2DPoint> points;
  std::vector<TFRect> boxes(Boundaries.size(), EmptyFRect);
  for (std::size_t b = 0; b < Boundaries.size(); ++b) {
    if (!Boundaries[b]) continue;
    for (int32_t i = 0; i < Boundaries[b]->GetCount(); ++i)
      ExpandFRect2D(boxes[b], F2DPointToFPoint(Boundaries[b]->GetPoint(i)));
    boxes[b].Z1 = boxes[b].Z2 = 0;
  }
  const TkxHatchLoopIndex index(Boundaries, boxes);
  // The edges as the clipper walks them: from the last point round, without
  // points repeating their predecessor.
  std::vector<TkxHatchEdge> edges;
  for (const TF2DPointList* loop : Boundaries) {
    if (!loop || loop->GetCount() == 0) continue;
    const int32_t n = loop->GetCount();
    const TF2DPoint* pts = loop->GetList();
    TF2DPoint prev = pts[n - 1];
    for (int32_t i = 0; i < n; ++i) {
      const TF2DPoint cur = pts[i];
      if (std::fabs(cur.X - prev.X) <= 1e-6 && std::fabs(cur.Y - prev.Y) <= 1e-6) continue;
      edges.push_back({F2DPointToFPoint(prev), F2DPointToFPoint(cur)});
      prev = cur;
    }
  }
  std::vector<int32_t> candStart;
  std::vector<const TkxHatchEdge*> candList;
  TFPointList scratch;
  Report report{Stats, counter};
  for (const auto& rec : Lines) {
    if (!rec) continue;
    family.clear();
    segments.clear();
    struct FamilyCount {
      TkxHatchPatternStats* S;
      const std::vector<TkxHatchSegment>& F;
      ~FamilyCount() {
        if (S) S->Lines += int64_t(F.size());
      }
    } familyCount{Stats, family};
    GenerateHatchFamily(*rec, Box, family, counter);
    const bool candidates = kxhatchCandidates(family, edges, candStart, candList);
    for (std::size_t j = 0; j < family.size(); ++j) {
      const TkxHatchSegment& f = family[j];
      points.clear();
      TkxParserLineHatch parser(Boundaries, points, &boxes, &index);
      if (candidates)
        parser.ParseLineEdges(f.Start, f.End, candList.data() + candStart[j],
                              std::size_t(candStart[j + 1] - candStart[j]));
      else
        parser.ParseLine(f.Start, f.End);
      kxhatchCount(counter, kxhatchPointBytes * int64_t(points.size()) + kxhatchClipBytes);
      for (std::size_t i = 0; i + 1 < points.size(); i += 2) segments.push_back({points[i], points[i + 1], f.Reference});
    }
    const bool dashed = rec->HasDashes && rec->Dashes;
    if (dashed) {
      if (segments.empty()) continue;
      // Families pointing backwards lay their dashes out in reverse.
      const double a = rec->Angle - 360 * std::floor(rec->Angle / 360);
      TkxDoubleList reversed;
      const TkxDoubleList* dashes = rec->Dashes.get();
      if (a >= 180) {
        reversed.Assign(*rec->Dashes);
        ReverseList(reversed);
        dashes = &reversed;
      }
      for (const TkxHatchSegment& s : segments) {
        const TFPoint p0 = F2DPointToFPoint(s.Start), p1 = F2DPointToFPoint(s.End);
        if (dashes->GetCount() < 2) {
          Output.Add(p0);
          Output.Add(p1);
          continue;
        }
        scratch.Clear();
        ApplyHatchDashes(*dashes, p0, scratch, F2DPointToFPoint(s.Reference), p1);
        kxhatchCount(counter, kxhatchDashPointBytes * scratch.GetCount());
        Output.AppendList(scratch);
      }
    } else {
      for (const TkxHatchSegment& s : segments) {
        Output.Add(F2DPointToFPoint(s.Start));
        Output.Add(F2DPointToFPoint(s.End));
      }
    }
    if (Output.GetCount() > HatchPointLimit) throw EkxLimitMemoryUsesException();
  }
}

}  // namespace kv::cad
