/*
 * Samples curves at parameter or angle steps, or halves them until flat in the case of quadratic
 * curves, and passes the points on one at a time. An output has to be set first: it fixes Mode,
 * and emit later switches on Mode to deliver each point. The member functions that produce points
 * take the lock and then call emit, which takes none itself. The mutex is recursive, so a caller
 * can hold Lock around several curves and keep their points together. EllipsePoints and
 * EvaluateNURBS work apart from this path, returning points to the caller without touching the
 * output.
 */
#include "cad/entities/base/kxflatten.h"

#include <cmath>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

namespace {

// Scale of the subdivision accuracy by level; a larger scale subdivides finer.
constexpr double LevelScale[7] = {1.0, 1e-6, 0.005, 0.1, 1.0, 5.0, 10.0};

// One span of a clamped cubic: its basis functions are the Bernstein polynomials.
constexpr double CubicBezierKnots[8] = {0, 0, 0, 0, 1, 1, 1, 1};

using Guard = std::lock_guard<std::recursive_mutex>;

double knotAt(const TkxSingleList& Knots, int32_t I) { return double(Knots.GetItem(I)); }

}  // namespace

// Recursion on the degree, with each half dropped when its knot difference is 0. Because degree 0
// excludes the right end of its span, all functions are 0 at the last knot; callers therefore stop
// before it and emit the end point themselves.
double BasisFunction(const double* Knots, int32_t KnotCount, int32_t I, int32_t P, double T) {
  if (I < 0 || I + P + 1 >= KnotCount) return 0;
  if (P == 0) return Knots[I] <= T && T < Knots[I + 1] ? 1 : 0;
  double result = 0;
  const double d1 = Knots[I + P] - Knots[I];
  if (d1 != 0) result += (T - Knots[I]) / d1 * BasisFunction(Knots, KnotCount, I, P - 1, T);
  const double d2 = Knots[I + P + 1] - Knots[I + 1];
  if (d2 != 0) result += (Knots[I + P + 1] - T) / d2 * BasisFunction(Knots, KnotCount, I + 1, P - 1, T);
  return result;
}

TkxGeneratorShapeEdge::TkxGeneratorShapeEdge() { SetLevel(0); }

// Levels above 6 count as 6. DistanceTolerance is a squared distance, hence the squared scale,
// while ManhattanTolerance is a plain length. Level 5 has scale 5 and gives 0.5 / 25 = 0.02 and 4
// / 5 = 0.8.
void TkxGeneratorShapeEdge::SetLevel(uint32_t L) {
  Level = L > 6 ? 6 : L;
  RecursionLimit = 16;
  const double s = LevelScale[Level];
  DistanceTolerance = 0.5 / (s * s);
  ManhattanTolerance = 4 / s;
}

void TkxGeneratorShapeEdge::SetOutput(void* Data, TOutputProc Proc, TOutputFunc Func) {
  Guard g(CriticalSection);
  Mode = Data ? modeCallback : modeNone;
  Output = Data;
  OutputProc = Proc;
  OutputFunc = Func;
}

// The codes of the three accepted list kinds equal the mode numbers, so the low seven bits of the
// item type serve directly as Mode. Only the bare pointer is kept: the list must outlive its use
// as output.
void TkxGeneratorShapeEdge::SetOutputList(TkxBaseList* List) {
  Guard g(CriticalSection);
  Output = List;
  OutputProc = nullptr;
  OutputFunc = nullptr;
  const uint8_t code = List ? uint8_t(List->GetItemType() & 0x7F) : 0;
  // Only the three point-carrying list kinds can take points.
  Mode = (code == modeFPoints || code == modeF2DPoints || code == modeDoubles) ? code : uint8_t(modeNone);
}

bool TkxGeneratorShapeEdge::IsActive() const {
  if (!Output) return false;
  if (Mode == modeCallback) return OutputProc || OutputFunc;
  return Mode != modeNone;
}

// The caller holds the lock. In callback mode the function wins over the procedure when both are
// set, and Output must then really be a std::vector<void*>, since the cast is unchecked.
void TkxGeneratorShapeEdge::emit(const TFPoint& P) {
  switch (Mode) {
    case modeCallback:
      if (OutputFunc)
        static_cast<std::vector<void*>*>(Output)->push_back(OutputFunc(P.X, P.Y, P.Z));
      else if (OutputProc)
        OutputProc(Output, P);
      break;
    case modeFPoints: {
      auto* l = static_cast<TFPointList*>(Output);
      // A sorted list, or one that does not accept duplicates, must decide itself where and
      // whether the point goes in, so it gets the point through Add.
      if (l->GetSorted() || l->GetDuplicates() != TkxBaseList::dupAccept) {
        l->Add(P);
      } else {
        // The plain case without the list's generic item copy.
        l->Grow();
        l->SetLast(P);
      }
      break;
    }
    case modeF2DPoints:
      static_cast<TF2DPointList*>(Output)->Add(TF2DPoint{P.X, P.Y});
      break;
    case modeDoubles: {
      auto* l = static_cast<TkxDoubleList*>(Output);
      l->Add(P.X);
      l->Add(P.Y);
      l->Add(P.Z);
      break;
    }
    default:
      break;
  }
}

void TkxGeneratorShapeEdge::AddPoint(const TFPoint& P) {
  Guard g(CriticalSection);
  // Output can be set while Mode is modeNone, after a list of another kind was handed over; emit
  // then drops the point.
  if (Output) emit(P);
}

// Halves the curve at its middle m until a piece is flat, then emits that piece's middle. A split
// point is not emitted itself, and the left half goes first so that the points run from P0 to P2.
void TkxGeneratorShapeEdge::subdivideQuadratic(const TFPoint& P0, const TFPoint& P1, int32_t Depth,
                                               const TFPoint& P2) {
  const TFPoint m01{(P0.X + P1.X) / 2, (P0.Y + P1.Y) / 2, 0};
  const TFPoint m12{(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2, 0};
  const TFPoint m{(m01.X + m12.X) / 2, (m01.Y + m12.Y) / 2, 0};
  const double dx = P2.X - P0.X, dy = P2.Y - P0.Y;
  const double ex = P1.X - P2.X, ey = P1.Y - P2.Y;
  // Twice the area of the triangle P0 P1 P2, which is the chord length times the distance of P1
  // from the chord.
  const double c = std::fabs(ex * dy - ey * dx);
  bool flach;
  if (c <= 1e-30) {
    // With the three points in line, or P0 equal to P2, the area says nothing about how far P1
    // overshoots. The test uses twice the offset of P1 from the chord's middle instead.
    const double bx = (P1.X - P0.X) + (P1.X - P2.X), by = (P1.Y - P0.Y) + (P1.Y - P2.Y);
    flach = std::fabs(bx) + std::fabs(by) <= ManhattanTolerance;
  } else {
    // Both sides carry the squared chord length, so this compares the squared distance of P1 with
    // the tolerance without a division. For (0,0), (1,0.5), (2,0) at level 0, c is 1 and 4 * 0.5 =
    // 2 >= 1: flat, and (1,0.25) is emitted.
    flach = (dx * dx + dy * dy) * DistanceTolerance >= c * c;
  }
  if (flach) {
    // A piece still not flat at the recursion limit emits nothing.
    emit(m);
  } else if (Depth + 1 <= RecursionLimit) {
    subdivideQuadratic(P0, m01, Depth + 1, m);
    subdivideQuadratic(m, m12, Depth + 1, P2);
  }
}

void TkxGeneratorShapeEdge::AddQuadraticCurve(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2) {
  Guard g(CriticalSection);
  if (!IsActive()) return;
  subdivideQuadratic(P0, P1, 0, P2);
}

void TkxGeneratorShapeEdge::AddCubicCurve(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2,
                                          const TFPoint& P3) {
  Guard g(CriticalSection);
  if (!IsActive()) return;
  emit(P0);
  const TFPoint p[4] = {P0, P1, P2, P3};
  const double step = 1.0 / NumberOfPartsInSpline;
  // t = 0 yields P0 a second time. t = 1 must stay out, as all four basis functions are 0 there
  // and the point would fall on the origin.
  for (double t = 0; t < 1; t += step) {
    TFPoint q{0, 0, 0};
    for (int32_t k = 0; k < 4; ++k) {
      const double b = BasisFunction(CubicBezierKnots, 8, k, 3, t);
      q.X += b * p[k].X;
      q.Y += b * p[k].Y;
      q.Z += b * p[k].Z;
    }
    emit(q);
  }
  emit(P3);
}

namespace {

// The N + 1 points of an elliptical arc, each handed to Put: the angle
// advances by a fixed step, turning (cos, sin) on instead of calling the
// trigonometric functions per point; after 255 steps the drift stays near
// the rounding of doubles. The last point takes the end angle itself.
template <class TPut>
void ellipseSteps(const TFPoint& C, const TFPoint& Major, double Ratio, double Start, double End, int32_t n,
                  TPut&& Put) {
  const double l = std::sqrt(Major.X * Major.X + Major.Y * Major.Y);
  // A major axis of no length has no direction; this fixed one avoids dividing by zero.
  double cosA = 0, sinA = 1;
  if (!IsNearZero(l)) {
    cosA = Major.X / l;
    sinA = Major.Y / l;
  }
  const double r1 = l, r2 = l * Ratio;
  // Brings the angles into rising order. 350 to 10 becomes -10 to 10, a sweep of 20 degrees; 90 to
  // 45 keeps its start and ends at 405, a sweep of 315. Angles already in order stay as they are,
  // so 0 to 360 is a full turn.
  if (Start > End) Start -= 360 * std::nearbyint(Start / 360);
  if (End < Start) End += 360;
  const double s = DegreeToRadian(Start), e = DegreeToRadian(End);
  const double step = (e - s) / n;
  const double dc = std::cos(step), ds = std::sin(step);
  double ca = std::cos(s), sa = std::sin(s);
  for (int32_t k = 0; k <= n; ++k) {
    if (k == n) {
      ca = std::cos(e);
      sa = std::sin(e);
    }
    Put(TFPoint{C.X + cosA * r1 * ca - sinA * r2 * sa, C.Y + sinA * r1 * ca + cosA * r2 * sa, C.Z});
    // The new cosine waits in c2 because the sine below still needs the old one.
    const double c2 = ca * dc - sa * ds;
    sa = sa * dc + ca * ds;
    ca = c2;
  }
}

}  // namespace

void TkxGeneratorShapeEdge::AddEllipse(const TFPoint& C, const TFPoint& Major, double Ratio, double Start,
                                       double End) {
  Guard g(CriticalSection);
  if (!IsActive()) return;
  ellipseSteps(C, Major, Ratio, Start, End, NumberOfPartsInCircle, [this](const TFPoint& P) { emit(P); });
}

void TkxGeneratorShapeEdge::EllipsePoints(const TFPoint& C, const TFPoint& Major, double Ratio, double Start,
                                          double End, int32_t Parts, TF2DPoint* Out) {
  // Out is captured by reference so that the pointer moves on with each point. Parts of 2 is
  // clamped to 3 and writes 4 points.
  ellipseSteps(C, Major, Ratio, Start, End, ClampParts(Parts), [&Out](const TFPoint& P) { *Out++ = {P.X, P.Y}; });
}

void TkxGeneratorShapeEdge::AddBulgeArc(const TFPoint& P1, const TFPoint& P2, TkxArc& Arc, double Bulge) {
  // Comes before the test for an output, so the caller gets the arc record even when no points are
  // wanted.
  GetBulgeArc(P1, P2, Bulge, false, Arc);
  if (Mode == modeNone) return;
  Guard g(CriticalSection);
  if (!IsActive()) return;
  // The directions of P1 and P2 from the centre as the arc record holds
  // them: a counter-clockwise arc runs from P1, a clockwise one to P1.
  double s = DegreeToRadian(Bulge > 0 ? Arc.StartAngle : Arc.EndAngle);
  double e = DegreeToRadian(Bulge > 0 ? Arc.EndAngle : Arc.StartAngle);
  const int32_t n = NumberOfPartsInCircle;
  emit(P1);
  // The plain difference of the angles, with no wrap at 360: 350 to 370 sweeps 20 degrees, but 350
  // to 10 would run 340 degrees backwards. A clockwise arc gets its negative step from the swapped
  // angles.
  const double step = -(s - e) / n;
  const double dc = std::cos(step), ds = std::sin(step);
  double ca = std::cos(s), sa = std::sin(s);
  for (int32_t k = 1; k < n; ++k) {
    const double c2 = ca * dc - sa * ds;
    sa = sa * dc + ca * ds;
    ca = c2;
    // Z runs evenly from P1 to P2. The ends are emitted as given, not computed, so they meet
    // neighbouring segments exactly.
    emit({Arc.Center.X + Arc.Radius * ca, Arc.Center.Y + Arc.Radius * sa, P1.Z + (P2.Z - P1.Z) * k / n});
  }
  emit(P2);
}

void TkxGeneratorShapeEdge::AddBSpline(const TFPointList& Controls, TkxSingleList& Knots, double Factor,
                                       const TkxSingleList* Weights) {
  Guard g(CriticalSection);
  const int32_t n = Controls.GetCount();
  // An empty list needs one value before the padding can repeat the last. This happens even
  // without an output, so Knots may change although nothing is emitted.
  if (Knots.GetCount() == 0) Knots.Add(0.0f);
  while (Knots.GetCount() < n + 4) Knots.Add(Knots.GetLast());
  if (n == 0 || !IsActive()) return;
  // A step of 0 would never leave a span: fall back to the parts setting.
  if (!(Factor > 0)) Factor = 1.0 / NumberOfPartsInSpline;
  std::vector<double> k(Knots.GetCount());
  for (int32_t i = 0; i < Knots.GetCount(); ++i) k[i] = knotAt(Knots, i);
  const int32_t kc = int32_t(k.size());
  const int32_t wc = Weights ? Weights->GetCount() : 0;
  // Fewer than four control points give just the first and the last one; a single point is emitted
  // twice.
  emit(Controls.GetPoint(0));
  if (n >= 4) {
    // Span r lies between knots r and r + 1 and is shaped by control points r - 3 to r. With
    // Factor 0.25, a span from 0 to 2 is sampled at 0, 0.5, 1 and 1.5; a span of no length is
    // skipped.
    for (int32_t r = 3; r <= n - 1; ++r) {
      const double step = std::fabs(k[r + 1] - k[r]) * Factor;
      for (double t = k[r]; k[r + 1] > t;) {
        TFPoint q{0, 0, 0};
        double wsum = 0;
        for (int32_t j = r - 3; j <= r; ++j) {
          const double w = j < wc ? double(Weights->GetItem(j)) : 1.0;
          const double b = BasisFunction(k.data(), kc, j, 3, t) * w;
          const TFPoint c = Controls.GetPoint(j);
          q.X += b * c.X;
          q.Y += b * c.Y;
          q.Z += b * c.Z;
          wsum += b;
        }
        // Weights that cancel out leave no point to divide by: the span is
        // drawn without them.
        if (wc > 0 && std::isfinite(wsum) && std::fabs(wsum) > 1e-12) {
          q = MultiplyFPoint(q, 1 / wsum);
        } else if (wc > 0) {
          q = TFPoint{0, 0, 0};
          for (int32_t j = r - 3; j <= r; ++j) {
            const double b = BasisFunction(k.data(), kc, j, 3, t);
            const TFPoint c = Controls.GetPoint(j);
            q.X += b * c.X;
            q.Y += b * c.Y;
            q.Z += b * c.Z;
          }
        }
        emit(q);
        const double next = t + step;
        if (!(next > t)) break;  // a step below the resolution of t
        t = next;
      }
    }
  }
  emit(Controls.GetPoint(n - 1));
}

void TkxGeneratorShapeEdge::AddSpline(const TFPointList& Controls, const TkxSingleList& Knots, int32_t Degree,
                                      const TkxSingleList* Weights) {
  if (Degree >= 0 && Degree < 10 && Degree != 3) AddNURBS(Controls, Knots, Degree, Weights);
}

// Finds the knot span of T, computes the P + 1 basis functions that matter there and sums the
// control points with them. Point is written only on success.
bool TkxGeneratorShapeEdge::EvaluateNURBS(const TFPointList& Controls, const TkxSingleList& Knots,
                                          TFPoint& Point, double T, int32_t P,
                                          const TkxSingleList* Weights) const {
  if (P < 0 || P > 9) return false;
  const int32_t kc = Knots.GetCount();
  int32_t i = 0;
  // Searches from the top with both ends included. For knots 0 0 0 1 2 2 2, T = 1 belongs to the
  // upper span, and T = 2 still finds span 3, so the curve's end can be evaluated.
  for (int32_t n = kc - 2; n >= 1; --n) {
    const double a = knotAt(Knots, n), b = knotAt(Knots, n + 1);
    if (a < b && a <= T && T <= b) {
      i = n;
      break;
    }
  }
  // Keeps i - P from going negative below. A T outside the knots also lands here and is evaluated
  // with the polynomial of span P.
  if (i < P) i = P;
  const int32_t nc = Controls.GetCount();
  // The triangular scheme reads knots i - p + 1 .. i + p.
  if (i - P + 1 < 0 || i + P >= kc || i >= nc) return false;
  TFPoint pts[10];
  double w[10];
  bool hatGewicht[10];
  for (int32_t k = 0; k <= P; ++k) {
    const int32_t idx = i - P + k;
    pts[k] = Controls.GetPoint(idx);
    hatGewicht[k] = Weights && idx < Weights->GetCount();
    w[k] = hatGewicht[k] ? double(Weights->GetItem(idx)) : 1;
    if (hatGewicht[k]) pts[k] = MultiplyFPoint(pts[k], w[k]);
  }
  double basis[10], left[10], right[10];
  basis[0] = 1;
  // After round j, basis[0..j] holds the degree j functions, and saved carries the share passed to
  // the next entry. Degree 1, knots 0 0 1 1 and T = 0.25 give left 0.25 and right 0.75, so the
  // basis is 0.75 and 0.25.
  for (int32_t j = 1; j <= P; ++j) {
    left[j] = T - knotAt(Knots, i + 1 - j);
    right[j] = knotAt(Knots, i + j) - T;
    double saved = 0;
    for (int32_t r = 0; r < j; ++r) {
      const double denom = right[r + 1] + left[j - r];
      const double temp = denom == 0 ? 0 : basis[r] / denom;
      basis[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    basis[j] = saved;
  }
  TFPoint q{0, 0, 0};
  double wsum = 0;
  for (int32_t k = 0; k <= P; ++k) {
    q.X += basis[k] * pts[k].X;
    q.Y += basis[k] * pts[k].Y;
    q.Z += basis[k] * pts[k].Z;
    if (hatGewicht[k]) wsum += basis[k] * w[k];
  }
  // An empty weight list leaves wsum at 0, and the plain sum stands.
  if (Weights && !IsNearZero(wsum)) q = MultiplyFPoint(q, 1 / wsum);
  Point = q;
  return true;
}

void TkxGeneratorShapeEdge::AddNURBS(const TFPointList& Controls, const TkxSingleList& Knots, int32_t Degree,
                                     const TkxSingleList* Weights) {
  Guard g(CriticalSection);
  if (Degree < 0 || Degree > 9 || !IsActive()) return;
  bool fehler = false;
  const int32_t parts = NumberOfPartsInSpline;
  for (int32_t c = 0; c + 1 < Knots.GetCount(); ++c) {
    const double k0 = knotAt(Knots, c), k1 = knotAt(Knots, c + 1);
    if (k1 - k0 == 0) continue;
    const double d = (k1 - k0) / parts;
    // Both ends of a span are sampled, so an inner knot is emitted twice: knots 0 0 0 1 2 2 2 with
    // 24 parts give two spans of 25 points.
    for (int32_t j = 0; j <= parts; ++j) {
      TFPoint p;
      if (EvaluateNURBS(Controls, Knots, p, k0 + j * d, Degree, Weights))
        emit(p);
      else
        fehler = true;
    }
  }
  // Where some points could not be evaluated, the last control point is added once so that the
  // line still reaches its end.
  if (fehler && Controls.GetCount() >= 2) emit(Controls.GetLast());
}

}  // namespace kv::cad
