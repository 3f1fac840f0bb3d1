#include "cad/acis/kxbrepmesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace kv::cad {

namespace kxbrepmesh {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// Rings longer than this are not triangulated (ear clipping is quadratic).
constexpr std::size_t kMaxRingPoints = 20000;

TFPoint add(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TFPoint sub(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TFPoint mul(const TFPoint& A, double F) { return {A.X * F, A.Y * F, A.Z * F}; }
double dot(const TFPoint& A, const TFPoint& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
TFPoint cross(const TFPoint& A, const TFPoint& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
double len(const TFPoint& A) { return std::sqrt(dot(A, A)); }
TFPoint unit(const TFPoint& A, const TFPoint& Fallback = {0, 0, 1}) {
  const double l = len(A);
  return l > 1e-300 && std::isfinite(l) ? mul(A, 1 / l) : Fallback;
}
bool same(const TFPoint& A, const TFPoint& B, double Tol = 1e-9) {
  return std::fabs(A.X - B.X) <= Tol && std::fabs(A.Y - B.Y) <= Tol && std::fabs(A.Z - B.Z) <= Tol;
}
bool finite(const TFPoint& A) { return std::isfinite(A.X) && std::isfinite(A.Y) && std::isfinite(A.Z); }

// A unit vector at right angles to N.
TFPoint anyPerpendicular(const TFPoint& N) {
  const TFPoint a = std::fabs(N.X) < 0.9 ? TFPoint{1, 0, 0} : TFPoint{0, 1, 0};
  return unit(cross(N, a));
}

// U made perpendicular to N and of unit length.
TFPoint orthoUnit(const TFPoint& U, const TFPoint& N) {
  const TFPoint u = sub(U, mul(N, dot(U, N)));
  const double l = len(u);
  return l > 1e-12 ? mul(u, 1 / l) : anyPerpendicular(N);
}

// ---- surfaces as parameter maps ----

struct SurfaceMap {
  uint8_t Kind = bgkNone;
  TFPoint C{0, 0, 0}, N{0, 0, 1}, U{1, 0, 0}, V{0, 1, 0};
  double A = 1, B = 1;     // cone: the base ellipse's radii
  double Slope = 0;        // cone: change of the radius per unit of height
  double R = 1, Rm = 0.5;  // sphere radius; torus major and minor radius
  bool Periodic = false;   // u is an angle
  bool VAngle = false;     // v is an angle too (sphere, torus)
  // Spline surface: its data, the padded knot vectors and the domain.
  const TkxBrepExactSplineSurface* Spline = nullptr;
  std::vector<double> KU, KV;
  double U0 = 0, U1 = 1, V0 = 0, V1 = 1;

  TFPoint evalSpline(double u, double v) const;

  TFPoint eval(double u, double v) const {
    switch (Kind) {
      case bgkPlane:
        return add(C, add(mul(U, u), mul(V, v)));
      case bgkCone: {
        const double rho = 1 + Slope * v / A;
        return add(add(C, mul(N, v)), mul(add(mul(U, A * std::cos(u)), mul(V, B * std::sin(u))), rho));
      }
      case bgkSphere: {
        const TFPoint eq = add(mul(U, std::cos(u)), mul(V, std::sin(u)));
        return add(C, mul(add(mul(eq, std::cos(v)), mul(N, std::sin(v))), R));
      }
      case bgkTorus: {
        const TFPoint eq = add(mul(U, std::cos(u)), mul(V, std::sin(u)));
        return add(C, add(mul(eq, R + Rm * std::cos(v)), mul(N, Rm * std::sin(v))));
      }
      case bgkSpline:
        return evalSpline(u, v);
      default:
        return C;
    }
  }

  TF2DPoint invert(const TFPoint& P) const {
    const TFPoint d = sub(P, C);
    switch (Kind) {
      case bgkPlane:
        return {dot(d, U), dot(d, V)};
      case bgkCone: {
        const double h = dot(d, N);
        return {std::atan2(dot(d, V) / B, dot(d, U) / A), h};
      }
      case bgkSphere: {
        const double s = std::clamp(dot(d, N) / R, -1.0, 1.0);
        return {std::atan2(dot(d, V), dot(d, U)), std::asin(s)};
      }
      case bgkTorus: {
        const double x = dot(d, U), y = dot(d, V), z = dot(d, N);
        return {std::atan2(y, x), std::atan2(z, std::hypot(x, y) - R)};
      }
      default:
        return {0, 0};
    }
  }
};

bool splineUsable(const TkxBrepExactSplineSurface& S, std::vector<double>& KU, std::vector<double>& KV);

bool makeMap(const TkxBrepSurface& S, SurfaceMap& M) {
  M.Kind = S.GetGeometryKind();
  switch (M.Kind) {
    case bgkPlane: {
      const auto& p = static_cast<const TkxBrepPlaneSurface&>(S);
      M.C = p.RootPoint;
      M.N = unit(p.Normal);
      M.U = orthoUnit(p.UDirection, M.N);
      M.V = cross(M.N, M.U);
      return finite(M.C);
    }
    case bgkCone: {
      const auto& c = static_cast<const TkxBrepConeSurface&>(S);
      M.C = c.Base.Centre;
      M.N = unit(c.Base.Normal);
      M.A = len(c.Base.MajorAxis);
      M.U = orthoUnit(c.Base.MajorAxis, M.N);
      M.V = cross(M.N, M.U);
      M.B = M.A * std::fabs(c.Base.Ratio);
      if (!(M.A > 1e-12) || !(M.B > 1e-12) || !std::isfinite(M.A) || !std::isfinite(M.B)) return false;
      if (!(std::fabs(c.CosHalfAngle) > 1e-12)) return false;
      M.Slope = c.SinHalfAngle / c.CosHalfAngle;
      M.Periodic = true;
      return finite(M.C) && std::isfinite(M.Slope);
    }
    case bgkSphere: {
      const auto& s = static_cast<const TkxBrepSphereSurface&>(S);
      M.C = s.Centre;
      M.R = std::fabs(s.Radius);
      M.N = unit(s.PoleDirection);
      M.U = orthoUnit(s.UDirection, M.N);
      M.V = cross(M.N, M.U);
      M.Periodic = M.VAngle = true;
      return M.R > 1e-12 && std::isfinite(M.R) && finite(M.C);
    }
    case bgkTorus: {
      const auto& t = static_cast<const TkxBrepTorusSurface&>(S);
      M.C = t.Centre;
      M.N = unit(t.Normal);
      M.U = orthoUnit(t.UDirection, M.N);
      M.V = cross(M.N, M.U);
      M.R = t.MajorRadius;
      M.Rm = std::fabs(t.MinorRadius);
      M.Periodic = M.VAngle = true;
      return M.Rm > 1e-12 && std::isfinite(M.R) && std::isfinite(M.Rm) && finite(M.C);
    }
    case bgkSpline: {
      const auto& sp = static_cast<const TkxBrepExactSplineSurface&>(S);
      if (!splineUsable(sp, M.KU, M.KV)) return false;
      M.Spline = &sp;
      M.U0 = M.KU[std::size_t(sp.U.Degree)];
      M.U1 = M.KU[std::size_t(sp.UCount)];
      M.V0 = M.KV[std::size_t(sp.V.Degree)];
      M.V1 = M.KV[std::size_t(sp.VCount)];
      return true;
    }
    default:
      return false;
  }
}

// The cone's radius may grow either way along its axis: the side that
// fits the loop's points is taken.
void fitConeSlope(SurfaceMap& M, const std::vector<TFPoint>& Points) {
  if (M.Kind != bgkCone || M.Slope == 0) return;
  double errPlus = 0, errMinus = 0;
  for (const TFPoint& p : Points) {
    const TFPoint d = sub(p, M.C);
    const double h = dot(d, M.N);
    const TF2DPoint uv = M.invert(p);
    const double s = M.Slope;
    M.Slope = std::fabs(s);
    errPlus += len(sub(M.eval(uv.X, h), p));
    M.Slope = -std::fabs(s);
    errMinus += len(sub(M.eval(uv.X, h), p));
    M.Slope = s;
  }
  M.Slope = errPlus <= errMinus ? std::fabs(M.Slope) : -std::fabs(M.Slope);
}

// ---- B-splines ----

std::vector<double> paddedKnots(std::vector<double> K) {
  if (K.empty()) return K;
  K.insert(K.begin(), K.front());
  K.push_back(K.back());
  return K;
}

// De Boor's algorithm over homogeneous points; Knots padded. A curve of
// fewer than D + 1 control points has no span of degree D: its first
// control point stands for it.
TFPoint deBoor(int D, const std::vector<double>& Knots, const std::vector<TFPoint>& P,
               const std::vector<double>& W, double T) {
  const int n = int(P.size());
  if (n == 0) return {0, 0, 0};
  if (D < 1 || n < D + 1 || int(Knots.size()) < n + D + 1) return P.front();
  const double lo = Knots[std::size_t(D)], hi = Knots[std::size_t(n)];
  T = std::clamp(T, lo, hi);
  int k = D;
  while (k < n - 1 && !(T < Knots[std::size_t(k) + 1])) ++k;
  std::vector<double> x(std::size_t(D) + 1), y(x.size()), z(x.size()), w(x.size());
  for (int j = 0; j <= D; ++j) {
    const int i = std::clamp(k - D + j, 0, n - 1);
    const double wi = W.size() == P.size() && W[std::size_t(i)] > 0 ? W[std::size_t(i)] : 1.0;
    x[std::size_t(j)] = P[std::size_t(i)].X * wi;
    y[std::size_t(j)] = P[std::size_t(i)].Y * wi;
    z[std::size_t(j)] = P[std::size_t(i)].Z * wi;
    w[std::size_t(j)] = wi;
  }
  for (int r = 1; r <= D; ++r)
    for (int j = D; j >= r; --j) {
      const int i = k - D + j;
      const double den = Knots[std::size_t(i + D - r + 1)] - Knots[std::size_t(i)];
      const double a = den > 0 ? (T - Knots[std::size_t(i)]) / den : 0;
      x[std::size_t(j)] = (1 - a) * x[std::size_t(j) - 1] + a * x[std::size_t(j)];
      y[std::size_t(j)] = (1 - a) * y[std::size_t(j) - 1] + a * y[std::size_t(j)];
      z[std::size_t(j)] = (1 - a) * z[std::size_t(j) - 1] + a * z[std::size_t(j)];
      w[std::size_t(j)] = (1 - a) * w[std::size_t(j) - 1] + a * w[std::size_t(j)];
    }
  const double wd = w[std::size_t(D)] != 0 ? w[std::size_t(D)] : 1;
  return {x[std::size_t(D)] / wd, y[std::size_t(D)] / wd, z[std::size_t(D)] / wd};
}

// The knot span of T: the K with Knots[K] <= T < Knots[K + 1], D <= K < N.
int knotSpan(int D, int N, const std::vector<double>& Knots, double T) {
  int lo = D, hi = N - 1;
  if (!(T < Knots[std::size_t(hi) + 1])) return hi;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (Knots[std::size_t(mid)] <= T) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// De Boor's scheme over D + 1 homogeneous points (x w, y w, z w, w) of
// the span K; the result is left in P[D].
void deBoorLocal(int D, int K, const std::vector<double>& Knots, double T, std::array<std::array<double, 4>, 27>& P) {
  for (int r = 1; r <= D; ++r)
    for (int j = D; j >= r; --j) {
      const int i = K - D + j;
      const double den = Knots[std::size_t(i + D - r + 1)] - Knots[std::size_t(i)];
      const double a = den > 0 ? (T - Knots[std::size_t(i)]) / den : 0;
      for (int c = 0; c < 4; ++c) P[std::size_t(j)][std::size_t(c)] = (1 - a) * P[std::size_t(j) - 1][std::size_t(c)] + a * P[std::size_t(j)][std::size_t(c)];
    }
}

// Whether the spline surface can be evaluated: degrees the parser allows,
// knot vectors that fit the control net and rise, a domain of some size.
bool splineUsable(const TkxBrepExactSplineSurface& S, std::vector<double>& KU, std::vector<double>& KV) {
  const int du = S.U.Degree, dv = S.V.Degree, nu = S.UCount, nv = S.VCount;
  if (du < 1 || dv < 1 || du > 25 || dv > 25 || nu < 2 || nv < 2) return false;
  if (int64_t(nu) * nv != int64_t(S.ControlPoints.size())) return false;
  if (!S.Weights.empty() && S.Weights.size() != S.ControlPoints.size()) return false;
  KU = paddedKnots(S.U.KnotVector());
  KV = paddedKnots(S.V.KnotVector());
  if (int(KU.size()) != nu + du + 1 || int(KV.size()) != nv + dv + 1) return false;
  for (const auto* k : {&KU, &KV})
    for (std::size_t i = 0; i < k->size(); ++i)
      if (!std::isfinite((*k)[i]) || (i > 0 && (*k)[i] < (*k)[i - 1])) return false;
  if (!(KU[std::size_t(nu)] - KU[std::size_t(du)] > 1e-12) || !(KV[std::size_t(nv)] - KV[std::size_t(dv)] > 1e-12)) return false;
  for (const TFPoint& p : S.ControlPoints)
    if (!finite(p)) return false;
  for (double w : S.Weights)
    if (!(w > 0) || !std::isfinite(w)) return false;
  return true;
}

TFPoint SurfaceMap::evalSpline(double u, double v) const {
  const TkxBrepExactSplineSurface& S = *Spline;
  const int du = S.U.Degree, dv = S.V.Degree, nu = S.UCount, nv = S.VCount;
  // Outside the domain the end spans go on (a difference quotient at
  // the boundary needs that).
  const int ku = knotSpan(du, nu, KU, u), kv = knotSpan(dv, nv, KV, v);
  std::array<std::array<double, 4>, 27> rows{}, col{};
  for (int a = 0; a <= du; ++a) {
    const int i = ku - du + a;
    for (int b = 0; b <= dv; ++b) {
      const std::size_t k = std::size_t(i) * std::size_t(nv) + std::size_t(kv - dv + b);
      const TFPoint& p = S.ControlPoints[k];
      const double w = S.Weights.empty() ? 1.0 : S.Weights[k];
      col[std::size_t(b)] = {p.X * w, p.Y * w, p.Z * w, w};
    }
    deBoorLocal(dv, kv, KV, v, col);
    rows[std::size_t(a)] = col[std::size_t(dv)];
  }
  deBoorLocal(du, ku, KU, u, rows);
  const auto& r = rows[std::size_t(du)];
  const double w = r[3] != 0 ? r[3] : 1;
  return {r[0] / w, r[1] / w, r[2] / w};
}

const TkxBrepBs3Curve* splineOf(const TkxBrepCurve* C) {
  if (!C) return nullptr;
  if (C->GetGeometryKind() == bgkExact) return &static_cast<const TkxBrepExactCurve*>(C)->Spline;
  if (C->GetGeometryKind() == bgkBSpline) return static_cast<const TkxBrepBs3Curve*>(C);
  return nullptr;
}

std::vector<TFPoint> sampleSpline(const TkxBrepBs3Curve& S, const TkxBrepEdge& E) {
  std::vector<TFPoint> out;
  const std::vector<double> knots = paddedKnots(S.KnotVector());
  const int n = int(S.ControlPoints.size()), d = S.Degree;
  if (n < 2 || d < 1 || n < d + 1 || int(knots.size()) < n + d + 1) return {E.StartPoint, E.EndPoint};
  const double lo = knots[std::size_t(d)], hi = knots[std::size_t(n)];
  const int m = std::clamp(n * 8, 16, 1024);
  std::vector<TFPoint> samples(std::size_t(m) + 1);
  for (int i = 0; i <= m; ++i) samples[std::size_t(i)] = deBoor(d, knots, S.ControlPoints, S.Weights, lo + (hi - lo) * i / m);
  auto nearest = [&](const TFPoint& p) {
    int best = 0;
    double bd = 1e300;
    for (int i = 0; i <= m; ++i) {
      const double dd = len(sub(samples[std::size_t(i)], p));
      if (dd < bd) bd = dd, best = i;
    }
    return best;
  };
  const bool closedCurve = same(samples.front(), samples.back(), 1e-9 * (1 + len(samples.front())));
  const bool fullEdge = same(E.StartPoint, E.EndPoint);
  int is = nearest(E.StartPoint), ie = nearest(E.EndPoint);
  const int dir = E.Reversed ? -1 : 1;
  out.push_back(E.StartPoint);
  if (fullEdge && closedCurve) {
    for (int k = 1; k < m; ++k) out.push_back(samples[std::size_t(((is + dir * k) % m + m) % m)]);
  } else if (closedCurve) {
    int i = is;
    for (int k = 0; k < m; ++k) {
      i = ((i + dir) % m + m) % m;
      if (i == ie % m) break;
      out.push_back(samples[std::size_t(i)]);
    }
  } else {
    // Start and end at the same sample of an open curve: nothing between.
    const int step = ie >= is ? 1 : -1;
    if (is != ie)
      for (int i = is + step; i != ie; i += step) out.push_back(samples[std::size_t(i)]);
  }
  out.push_back(E.EndPoint);
  return out;
}

// ---- polygons ----

double signedArea(const std::vector<TF2DPoint>& R) {
  double a = 0;
  for (std::size_t i = 0, n = R.size(); i < n; ++i) {
    const TF2DPoint& p = R[i];
    const TF2DPoint& q = R[(i + 1) % n];
    a += p.X * q.Y - q.X * p.Y;
  }
  return a / 2;
}

double cross2(const TF2DPoint& O, const TF2DPoint& A, const TF2DPoint& B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

bool segmentsCross(const TF2DPoint& A, const TF2DPoint& B, const TF2DPoint& C, const TF2DPoint& D) {
  const double d1 = cross2(C, D, A), d2 = cross2(C, D, B), d3 = cross2(A, B, C), d4 = cross2(A, B, D);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool pointInTriangle(const TF2DPoint& P, const TF2DPoint& A, const TF2DPoint& B, const TF2DPoint& C) {
  const double e = 1e-14;
  return cross2(A, B, P) > e && cross2(B, C, P) > e && cross2(C, A, P) > e;
}

struct RingPoint {
  TF2DPoint P;
  int32_t Index;
};

}  // namespace kxbrepmesh

using namespace kxbrepmesh;

double TkxFaceMesh::FlatArea() const {
  double a = 0;
  for (const auto& t : Triangles) {
    const TFPoint& p = Vertices[std::size_t(t.A)];
    a += len(cross(sub(Vertices[std::size_t(t.B)], p), sub(Vertices[std::size_t(t.C)], p))) / 2;
  }
  return a;
}

TFPoint EvalBs3Curve(const TkxBrepBs3Curve& Curve, double T) {
  return deBoor(Curve.Degree, paddedKnots(Curve.KnotVector()), Curve.ControlPoints, Curve.Weights, T);
}

std::vector<TFPoint> SampleEdge(const TkxBrepEdge& E, double Step) {
  if (!(Step > 1e-4)) Step = 1e-4;
  const TkxBrepCurve* c = E.Curve.get();
  if (c && c->GetGeometryKind() == bgkEllipse) {
    const auto& el = static_cast<const TkxBrepEllipsCurve&>(*c);
    const TFPoint n = unit(el.Normal);
    const double a = len(el.MajorAxis);
    const double b = a * std::fabs(el.Ratio);
    if (a > 1e-12 && b > 1e-12 && std::isfinite(a) && std::isfinite(b)) {
      const TFPoint u = orthoUnit(el.MajorAxis, n), v = cross(n, u);
      auto param = [&](const TFPoint& p) {
        const TFPoint d = sub(p, el.Centre);
        return std::atan2(dot(d, v) / b, dot(d, u) / a);
      };
      const double t0 = param(E.StartPoint), t1 = param(E.EndPoint);
      double sweep;
      if (same(E.StartPoint, E.EndPoint)) {
        sweep = kTwoPi;
      } else {
        sweep = std::fmod(t1 - t0, kTwoPi);
        if (sweep <= 0) sweep += kTwoPi;
      }
      if (E.Reversed) sweep = sweep - kTwoPi == 0 ? -kTwoPi : sweep - kTwoPi;
      const int n = std::clamp(int(std::ceil(std::fabs(sweep) / Step)), 1, 4096);
      std::vector<TFPoint> out;
      out.reserve(std::size_t(n) + 1);
      out.push_back(E.StartPoint);
      for (int i = 1; i < n; ++i) {
        const double t = t0 + sweep * i / n;
        out.push_back(add(el.Centre, add(mul(u, a * std::cos(t)), mul(v, b * std::sin(t)))));
      }
      out.push_back(E.EndPoint);
      return out;
    }
  }
  if (const TkxBrepBs3Curve* s = splineOf(c)) return sampleSpline(*s, E);
  return {E.StartPoint, E.EndPoint};
}

bool TriangulatePolygon(const std::vector<std::vector<TF2DPoint>>& Rings, std::vector<TkxMeshTriangle>& Triangles) {
  Triangles.clear();
  if (Rings.empty() || Rings[0].size() < 3) return false;
  std::size_t total = 0;
  for (const auto& r : Rings) total += r.size();
  if (total > kMaxRingPoints) return false;
  // Rings as indexed points: the outer one anticlockwise, holes clockwise.
  std::vector<std::vector<RingPoint>> rings;
  int32_t next = 0;
  for (std::size_t k = 0; k < Rings.size(); ++k) {
    std::vector<RingPoint> r;
    for (const TF2DPoint& p : Rings[k]) {
      if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
      r.push_back({p, next++});
    }
    if (r.size() < 3) continue;
    const double a = signedArea(Rings[k]);
    if ((k == 0) != (a > 0)) std::reverse(r.begin(), r.end());
    rings.push_back(std::move(r));
  }
  if (rings.empty()) return false;
  std::vector<RingPoint> poly = rings[0];
  std::vector<std::vector<RingPoint>> holes(rings.begin() + 1, rings.end());
  // Holes from the rightmost on, each joined to the outer ring by a bridge
  // that crosses no edge.
  std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
    auto mx = [](const auto& r) {
      double m = -1e300;
      for (const auto& p : r) m = std::max(m, p.P.X);
      return m;
    };
    return mx(a) > mx(b);
  });
  for (std::size_t h = 0; h < holes.size(); ++h) {
    const auto& hole = holes[h];
    std::size_t hm = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
      if (hole[i].P.X > hole[hm].P.X) hm = i;
    const TF2DPoint m = hole[hm].P;
    std::vector<std::size_t> order(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const double da = std::hypot(poly[a].P.X - m.X, poly[a].P.Y - m.Y);
      const double db = std::hypot(poly[b].P.X - m.X, poly[b].P.Y - m.Y);
      return da < db;
    });
    // A bridge may neither cross an edge nor run through a corner.
    auto crossesRing = [&](const std::vector<RingPoint>& r, const TF2DPoint& a, const TF2DPoint& b) {
      const double l2 = (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
      for (std::size_t i = 0, n = r.size(); i < n; ++i) {
        if (segmentsCross(a, b, r[i].P, r[(i + 1) % n].P)) return true;
        const TF2DPoint& v = r[i].P;
        if ((v.X == a.X && v.Y == a.Y) || (v.X == b.X && v.Y == b.Y)) continue;
        const double t = ((v.X - a.X) * (b.X - a.X) + (v.Y - a.Y) * (b.Y - a.Y)) / (l2 > 0 ? l2 : 1);
        if (t > 0 && t < 1 && std::fabs(cross2(a, b, v)) <= 1e-12 * (l2 + 1)) return true;
      }
      return false;
    };
    std::size_t chosen = order.empty() ? 0 : order[0];
    const std::size_t tries = std::min<std::size_t>(order.size(), 400);
    for (std::size_t k = 0; k < tries; ++k) {
      const TF2DPoint& p = poly[order[k]].P;
      bool ok = !crossesRing(poly, m, p);
      for (std::size_t g = h; ok && g < holes.size(); ++g) ok = !crossesRing(holes[g], m, p);
      if (ok) {
        chosen = order[k];
        break;
      }
    }
    std::vector<RingPoint> merged;
    merged.reserve(poly.size() + hole.size() + 2);
    merged.insert(merged.end(), poly.begin(), poly.begin() + std::ptrdiff_t(chosen) + 1);
    for (std::size_t i = 0; i <= hole.size(); ++i) merged.push_back(hole[(hm + i) % hole.size()]);
    merged.push_back(poly[chosen]);
    merged.insert(merged.end(), poly.begin() + std::ptrdiff_t(chosen) + 1, poly.end());
    poly = std::move(merged);
  }
  // Ear clipping.
  std::vector<std::size_t> idx(poly.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::size_t i = 0, guard = 0;
  while (idx.size() > 3) {
    const std::size_t n = idx.size();
    const std::size_t ia = idx[(i + n - 1) % n], ib = idx[i % n], ic = idx[(i + 1) % n];
    const TF2DPoint &a = poly[ia].P, &b = poly[ib].P, &c = poly[ic].P;
    bool ear = cross2(a, b, c) > 0;
    if (ear)
      for (std::size_t k = 0; k < n && ear; ++k) {
        const std::size_t j = idx[k];
        if (j == ia || j == ib || j == ic) continue;
        const TF2DPoint& p = poly[j].P;
        if ((p.X == a.X && p.Y == a.Y) || (p.X == b.X && p.Y == b.Y) || (p.X == c.X && p.Y == c.Y)) continue;
        if (pointInTriangle(p, a, b, c)) ear = false;
      }
    // After a full round without an ear (rounding, touching rings) the
    // vertex is cut anyway, so that the loop always ends.
    if (ear || guard > n) {
      if (cross2(a, b, c) > 0 || guard > 2 * n)
        Triangles.push_back({poly[ia].Index, poly[ib].Index, poly[ic].Index});
      idx.erase(idx.begin() + std::ptrdiff_t(i % n));
      guard = 0;
      if (i >= idx.size()) i = 0;
    } else {
      i = (i + 1) % n;
      ++guard;
    }
  }
  if (idx.size() == 3 && cross2(poly[idx[0]].P, poly[idx[1]].P, poly[idx[2]].P) > 0)
    Triangles.push_back({poly[idx[0]].Index, poly[idx[1]].Index, poly[idx[2]].Index});
  // Points in a straight run of a ring were cut without a triangle: each
  // splits the triangle on whose side it lies, so that every point of the
  // loops is a corner (no gap where the next face meets the side).
  {
    std::vector<TF2DPoint> at(static_cast<std::size_t>(next));
    std::vector<bool> used(static_cast<std::size_t>(next));
    for (const auto& r : rings)
      for (const RingPoint& q : r) at[std::size_t(q.Index)] = q.P;
    for (const TkxMeshTriangle& t : Triangles) used[std::size_t(t.A)] = used[std::size_t(t.B)] = used[std::size_t(t.C)] = true;
    std::size_t dropped = 0;
    for (bool u : used) dropped += u ? 0 : 1;
    if (dropped > 0 && double(dropped) * double(Triangles.size()) <= 4e6)
      for (int32_t k = 0; k < next; ++k) {
        if (used[std::size_t(k)]) continue;
        const TF2DPoint& p = at[std::size_t(k)];
        for (std::size_t j = 0; j < Triangles.size(); ++j) {
          TkxMeshTriangle& t = Triangles[j];
          const int32_t c[3] = {t.A, t.B, t.C};
          int side = -1;
          for (int e = 0; e < 3 && side < 0; ++e) {
            const TF2DPoint& a = at[std::size_t(c[e])];
            const TF2DPoint& b = at[std::size_t(c[(e + 1) % 3])];
            const double l2 = (b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y);
            if (!(l2 > 0)) continue;
            const double u = ((p.X - a.X) * (b.X - a.X) + (p.Y - a.Y) * (b.Y - a.Y)) / l2;
            if (u > 0 && u < 1 && std::fabs(cross2(a, b, p)) <= 1e-9 * l2) side = e;
          }
          if (side < 0) continue;
          const int32_t a = c[side], b = c[(side + 1) % 3], o = c[(side + 2) % 3];
          if (!(cross2(at[std::size_t(a)], p, at[std::size_t(o)]) > 0) || !(cross2(p, at[std::size_t(b)], at[std::size_t(o)]) > 0))
            continue;
          t = {a, k, o};
          Triangles.push_back({k, b, o});
          used[std::size_t(k)] = true;
          break;
        }
      }
  }
  return !Triangles.empty();
}

namespace kxbrepmesh {

// The loop's points in its coedges' direction, without repeated points.
std::vector<TFPoint> loopPoints(const TkxBrepLoop& L, double Step) {
  std::vector<TFPoint> out;
  for (const TkxBrepCoedge& co : L.Coedges)
    for (const TkxBrepEdge& e : co.Edges) {
      std::vector<TFPoint> pts = SampleEdge(e, Step);
      if (co.Reversed) std::reverse(pts.begin(), pts.end());
      for (const TFPoint& p : pts)
        if (out.empty() || !same(out.back(), p)) out.push_back(p);
    }
  while (out.size() > 1 && same(out.front(), out.back())) out.pop_back();
  return out;
}

// The area element |Su x Sv| at (u, v).
double areaElement(const SurfaceMap& M, double u, double v) {
  const double h = 1e-6;
  const TFPoint su = mul(sub(M.eval(u + h, v), M.eval(u - h, v)), 0.5 / h);
  const TFPoint sv = mul(sub(M.eval(u, v + h), M.eval(u, v - h)), 0.5 / h);
  return len(cross(su, sv));
}

// Seven-point rule of degree five over a parameter triangle.
double integrateTriangle(const SurfaceMap& M, const TF2DPoint& A, const TF2DPoint& B, const TF2DPoint& C) {
  static const double w[7] = {0.225, 0.132394152788506, 0.132394152788506, 0.132394152788506,
                              0.125939180544827, 0.125939180544827, 0.125939180544827};
  static const double l[7][3] = {{1.0 / 3, 1.0 / 3, 1.0 / 3},
                                 {0.059715871789770, 0.470142064105115, 0.470142064105115},
                                 {0.470142064105115, 0.059715871789770, 0.470142064105115},
                                 {0.470142064105115, 0.470142064105115, 0.059715871789770},
                                 {0.797426985353087, 0.101286507323456, 0.101286507323456},
                                 {0.101286507323456, 0.797426985353087, 0.101286507323456},
                                 {0.101286507323456, 0.101286507323456, 0.797426985353087}};
  const double area = std::fabs(cross2(A, B, C)) / 2;
  double s = 0;
  for (int k = 0; k < 7; ++k) {
    const double u = l[k][0] * A.X + l[k][1] * B.X + l[k][2] * C.X;
    const double v = l[k][0] * A.Y + l[k][1] * B.Y + l[k][2] * C.Y;
    s += w[k] * areaElement(M, u, v);
  }
  return s * area;
}

// Unwrapped parameters of a loop (u continuous, v continuous for angles);
// Winding: full turns in u.
std::vector<TF2DPoint> unwrapLoop(const SurfaceMap& M, const std::vector<TFPoint>& P, int& Winding) {
  std::vector<TF2DPoint> uv;
  uv.reserve(P.size());
  for (const TFPoint& p : P) uv.push_back(M.invert(p));
  Winding = 0;
  if (!M.Periodic || uv.empty()) return uv;
  // At a sphere's pole the angle is taken from the neighbour.
  if (M.Kind == bgkSphere)
    for (std::size_t i = 0; i < uv.size(); ++i)
      if (std::fabs(std::fabs(uv[i].Y) - kPi / 2) < 1e-9 && uv.size() > 1)
        uv[i].X = uv[(i + 1) % uv.size()].X;
  auto wrap = [](double d) {
    while (d > kPi) d -= kTwoPi;
    while (d < -kPi) d += kTwoPi;
    return d;
  };
  for (std::size_t i = 1; i < uv.size(); ++i) {
    uv[i].X = uv[i - 1].X + wrap(uv[i].X - uv[i - 1].X);
    if (M.Kind == bgkTorus) uv[i].Y = uv[i - 1].Y + wrap(uv[i].Y - uv[i - 1].Y);
  }
  const double close = uv.back().X + wrap(uv.front().X - uv.back().X);
  Winding = int(std::lround((close - uv.front().X) / kTwoPi));
  return uv;
}

// A winding loop as a chain from U0 to U0 + 2 pi (Dir +1) or back (Dir -1).
std::vector<TF2DPoint> cutAt(const std::vector<TF2DPoint>& L, int Winding, double U0, int Dir) {
  std::vector<TF2DPoint> ring = L;
  // Closed by the first point shifted by the winding.
  ring.push_back({L.front().X + Winding * kTwoPi, L.front().Y});
  if (Winding != Dir) {
    std::reverse(ring.begin(), ring.end());
  }
  // Now u runs in the direction Dir. Repeat a turn so that a crossing of
  // U0 (mod 2 pi) is found wherever the chain starts.
  std::vector<TF2DPoint> twice = ring;
  for (std::size_t i = 1; i < ring.size(); ++i) twice.push_back({ring[i].X + Dir * kTwoPi, ring[i].Y});
  const double base = U0 + (Dir > 0 ? 0 : kTwoPi);
  // Find the first segment crossing base + k * 2 pi.
  for (std::size_t i = 0; i + 1 < twice.size(); ++i) {
    const double a = twice[i].X, b = twice[i + 1].X;
    const double k = Dir > 0 ? std::ceil((a - base) / kTwoPi) : std::floor((a - base) / kTwoPi);
    const double target = base + k * kTwoPi;
    const bool hit = Dir > 0 ? (a <= target && target < b) : (a >= target && target > b);
    if (!hit) continue;
    const double t = b != a ? (target - a) / (b - a) : 0;
    const double v = twice[i].Y + t * (twice[i + 1].Y - twice[i].Y);
    const double shift = base - target;
    std::vector<TF2DPoint> out{{base, v}};
    for (std::size_t j = i + 1; j < twice.size() && out.size() < ring.size() + 1; ++j) {
      const double x = twice[j].X + shift;
      if (Dir > 0 ? x >= base + kTwoPi : x <= base - kTwoPi) break;
      out.push_back({x, twice[j].Y});
    }
    out.push_back({base + Dir * kTwoPi, v});
    return out;
  }
  return {};
}

// Points of a spline surface on a grid, for the first guess of an
// inversion.
struct SplineGrid {
  int NU = 0, NV = 0;
  std::vector<TFPoint> P;
  double Size = 0;  // the diagonal of the control net's box
};

SplineGrid splineGrid(const SurfaceMap& M) {
  SplineGrid g;
  const auto& S = *M.Spline;
  g.NU = std::clamp(S.UCount * 3, 8, 64);
  g.NV = std::clamp(S.VCount * 3, 8, 64);
  for (int j = 0; j <= g.NV; ++j)
    for (int i = 0; i <= g.NU; ++i)
      g.P.push_back(M.eval(M.U0 + (M.U1 - M.U0) * i / g.NU, M.V0 + (M.V1 - M.V0) * j / g.NV));
  TFPoint lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
  for (const TFPoint& p : S.ControlPoints) {
    lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
    hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
  }
  g.Size = len(sub(hi, lo));
  return g;
}

// Newton steps on the distance from P, starting at UV and kept in the
// domain; answers the distance left.
double newtonOnSpline(const SurfaceMap& M, const TFPoint& P, TF2DPoint& UV) {
  const double hu = 1e-7 * (M.U1 - M.U0), hv = 1e-7 * (M.V1 - M.V0);
  TFPoint s = M.eval(UV.X, UV.Y);
  double dist = len(sub(s, P));
  for (int it = 0; it < 30 && dist > 0; ++it) {
    const TFPoint su = mul(sub(M.eval(UV.X + hu, UV.Y), M.eval(UV.X - hu, UV.Y)), 0.5 / hu);
    const TFPoint sv = mul(sub(M.eval(UV.X, UV.Y + hv), M.eval(UV.X, UV.Y - hv)), 0.5 / hv);
    const TFPoint r = sub(s, P);
    const double a = dot(su, su), b = dot(su, sv), c = dot(sv, sv), ru = dot(su, r), rv = dot(sv, r);
    const double det = a * c - b * b;
    if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) break;
    TF2DPoint next{std::clamp(UV.X - (c * ru - b * rv) / det, M.U0, M.U1),
                   std::clamp(UV.Y - (a * rv - b * ru) / det, M.V0, M.V1)};
    const TFPoint s2 = M.eval(next.X, next.Y);
    const double d2 = len(sub(s2, P));
    if (!(d2 < dist)) break;
    const bool still = std::fabs(next.X - UV.X) > 1e-15 * (M.U1 - M.U0) || std::fabs(next.Y - UV.Y) > 1e-15 * (M.V1 - M.V0);
    UV = next, s = s2, dist = d2;
    if (!still) break;
  }
  return dist;
}

// The loop's points in the spline's parameters; false when a point lies
// off the surface or the loop jumps across the domain (a seam).
bool splineLoop(const SurfaceMap& M, const SplineGrid& G, const std::vector<TFPoint>& P, std::vector<TF2DPoint>& UV) {
  UV.clear();
  const double tol = 1e-4 * (G.Size + 1e-9);
  TF2DPoint guess{0, 0};
  bool have = false;
  for (const TFPoint& p : P) {
    TF2DPoint uv = guess;
    double d = have ? newtonOnSpline(M, p, uv) : 1e300;
    if (!(d <= tol)) {
      std::size_t best = 0;
      double bd = 1e300;
      for (std::size_t k = 0; k < G.P.size(); ++k) {
        const double dd = len(sub(G.P[k], p));
        if (dd < bd) bd = dd, best = k;
      }
      const int gi = int(best % std::size_t(G.NU + 1)), gj = int(best / std::size_t(G.NU + 1));
      uv = {M.U0 + (M.U1 - M.U0) * gi / G.NU, M.V0 + (M.V1 - M.V0) * gj / G.NV};
      d = newtonOnSpline(M, p, uv);
      if (!(d <= tol)) return false;
    }
    // On a closed surface a step across half the domain crosses its seam.
    const bool closedU = M.Spline->U.Closure != 0, closedV = M.Spline->V.Closure != 0;
    if (!UV.empty() && ((closedU && std::fabs(uv.X - UV.back().X) > (M.U1 - M.U0) / 2) ||
                        (closedV && std::fabs(uv.Y - UV.back().Y) > (M.V1 - M.V0) / 2)))
      return false;
    UV.push_back(uv);
    guess = uv;
    have = true;
  }
  return true;
}

// Lawson's flips over the triangles in the measure (SX u, SY v): an edge
// between two triangles turns to the quad's other diagonal while the far
// corner lies inside the other triangle's circumcircle. The loops' edges
// (one triangle each) stay; the number of rounds is bounded.
void delaunayFlips(const std::vector<TF2DPoint>& P, std::vector<TkxMeshTriangle>& T, double SX, double SY) {
  auto at = [&](int32_t i) { return TF2DPoint{P[std::size_t(i)].X * SX, P[std::size_t(i)].Y * SY}; };
  auto corner = [](const TkxMeshTriangle& t, int k) { return k == 0 ? t.A : k == 1 ? t.B : t.C; };
  auto key = [](int32_t a, int32_t b) { return uint64_t(uint32_t(std::min(a, b))) << 32 | uint32_t(std::max(a, b)); };
  const std::size_t rounds = std::clamp<std::size_t>(T.size(), 64, 1000);
  // Each round: the edges sorted (edge, triangle), so that an edge between
  // two triangles shows as two neighbours; one list for all rounds.
  std::vector<std::pair<uint64_t, int32_t>> list;
  list.reserve(T.size() * 3);
  std::vector<bool> touched;
  for (std::size_t round = 0; round < rounds; ++round) {
    list.clear();
    for (std::size_t i = 0; i < T.size(); ++i)
      for (int k = 0; k < 3; ++k) list.emplace_back(key(corner(T[i], k), corner(T[i], (k + 1) % 3)), int32_t(i));
    std::sort(list.begin(), list.end());
    touched.assign(T.size(), false);
    bool flipped = false;
    for (std::size_t e = 0; e + 1 < list.size(); ++e) {
      // Exactly two triangles on the edge.
      if (list[e].first != list[e + 1].first || (e > 0 && list[e - 1].first == list[e].first) ||
          (e + 2 < list.size() && list[e + 2].first == list[e].first))
        continue;
      const uint64_t k2 = list[e].first;
      const std::array<int32_t, 2> tt{list[e].second, list[e + 1].second};
      if (touched[std::size_t(tt[0])] || touched[std::size_t(tt[1])]) continue;
      TkxMeshTriangle& t1 = T[std::size_t(tt[0])];
      TkxMeshTriangle& t2 = T[std::size_t(tt[1])];
      // t1 = (a, b, c) with the edge a-b; t2 must hold it as b-a with d.
      int32_t a = -1, b = -1, c = -1, d = -1;
      for (int k = 0; k < 3; ++k)
        if (key(corner(t1, k), corner(t1, (k + 1) % 3)) == k2) a = corner(t1, k), b = corner(t1, (k + 1) % 3), c = corner(t1, (k + 2) % 3);
      for (int k = 0; k < 3; ++k)
        if (corner(t2, k) == b && corner(t2, (k + 1) % 3) == a) d = corner(t2, (k + 2) % 3);
      if (a < 0 || d < 0 || c == d) continue;
      const TF2DPoint pa = at(a), pb = at(b), pc = at(c), pd = at(d);
      if (!(cross2(pa, pb, pc) > 0) || !(cross2(pb, pa, pd) > 0)) continue;
      // d inside the circle through a, b, c (counter-clockwise)?
      const double ax = pa.X - pd.X, ay = pa.Y - pd.Y, bx = pb.X - pd.X, by = pb.Y - pd.Y, cx = pc.X - pd.X, cy = pc.Y - pd.Y;
      const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                         (cx * cx + cy * cy) * (ax * by - bx * ay);
      const double scale = (ax * ax + ay * ay + bx * bx + by * by + cx * cx + cy * cy);
      if (!(det > 1e-12 * scale * scale)) continue;
      // The new triangles (a, d, c) and (d, b, c) must both keep their turn.
      if (!(cross2(pa, pd, pc) > 0) || !(cross2(pd, pb, pc) > 0)) continue;
      t1 = {a, d, c};
      t2 = {d, b, c};
      touched[std::size_t(tt[0])] = touched[std::size_t(tt[1])] = true;
      flipped = true;
    }
    if (!flipped) break;
  }
}

}  // namespace kxbrepmesh

bool MeshBrepFace(const TkxBrepFace& Face, TkxFaceMesh& Mesh, double Step, bool WithArea) {
  Mesh = TkxFaceMesh{};
  if (!Face.Surface) return false;
  if (!(Step > 0.005)) Step = 0.005;
  std::vector<std::vector<TFPoint>> loops3d;
  std::size_t total = 0;
  for (const TkxBrepLoop& l : Face.Loops) {
    std::vector<TFPoint> pts = loopPoints(l, Step);
    total += pts.size();
    if (total > kMaxRingPoints) return false;
    if (pts.size() >= 2) loops3d.push_back(std::move(pts));
  }
  SurfaceMap M;
  bool mapped = makeMap(*Face.Surface, M);
  // A spline face in its parameters: the loops' points inverted onto it.
  std::vector<std::vector<TF2DPoint>> splineRings;
  if (mapped && M.Kind == bgkSpline) {
    const SplineGrid grid = splineGrid(M);
    for (const auto& l : loops3d) {
      std::vector<TF2DPoint> uv;
      if (!splineLoop(M, grid, l, uv)) {
        mapped = false;
        break;
      }
      if (uv.size() >= 3) splineRings.push_back(std::move(uv));
    }
    // A face without loops is the whole patch.
    if (mapped && loops3d.empty())
      splineRings.push_back({{M.U0, M.V0}, {M.U1, M.V0}, {M.U1, M.V1}, {M.U0, M.V1}});
    if (mapped && splineRings.empty()) mapped = false;
  }
  if (!mapped) {
    // A spline surface (or another the mesher cannot invert): the outer
    // boundary triangulated in its own best plane.
    if (loops3d.empty()) return false;
    TFPoint nrm{0, 0, 0};
    for (const auto& l : loops3d)
      for (std::size_t i = 0; i < l.size(); ++i) {
        const TFPoint& a = l[i];
        const TFPoint& b = l[(i + 1) % l.size()];
        nrm = add(nrm, {(a.Y - b.Y) * (a.Z + b.Z), (a.Z - b.Z) * (a.X + b.X), (a.X - b.X) * (a.Y + b.Y)});
      }
    if (len(nrm) < 1e-300) return false;
    SurfaceMap plane;
    plane.Kind = bgkPlane;
    plane.C = loops3d[0][0];
    plane.N = unit(nrm);
    plane.U = anyPerpendicular(plane.N);
    plane.V = cross(plane.N, plane.U);
    std::vector<std::vector<TF2DPoint>> rings;
    for (const auto& l : loops3d) {
      rings.emplace_back();
      for (const TFPoint& p : l) {
        rings.back().push_back(plane.invert(p));
        Mesh.Vertices.push_back(p);
        Mesh.Params.push_back(rings.back().back());
      }
    }
    // The largest ring first.
    std::size_t outer = 0;
    for (std::size_t i = 1; i < rings.size(); ++i)
      if (std::fabs(signedArea(rings[i])) > std::fabs(signedArea(rings[outer]))) outer = i;
    if (outer != 0) {
      std::vector<std::vector<TF2DPoint>> r2{rings[outer]};
      std::vector<std::vector<TFPoint>> l2{loops3d[outer]};
      for (std::size_t i = 0; i < rings.size(); ++i)
        if (i != outer) r2.push_back(rings[i]), l2.push_back(loops3d[i]);
      rings = r2;
      Mesh.Vertices.clear();
      Mesh.Params.clear();
      for (std::size_t i = 0; i < l2.size(); ++i)
        for (std::size_t k = 0; k < l2[i].size(); ++k) Mesh.Vertices.push_back(l2[i][k]), Mesh.Params.push_back(r2[i][k]);
    }
    if (!TriangulatePolygon(rings, Mesh.Triangles)) return (Mesh = TkxFaceMesh{}), false;
    Mesh.SurfaceArea = Mesh.FlatArea();
    return true;
  }
  for (const auto& l : loops3d) fitConeSlope(M, l);

  // The rings of the face's domain in parameter space.
  std::vector<std::vector<TF2DPoint>> rings;
  std::vector<std::vector<TF2DPoint>> open;  // loops that do not wind
  std::vector<std::pair<std::vector<TF2DPoint>, int>> winding;
  if (M.Kind == bgkSpline) open = std::move(splineRings);
  else
    for (const auto& l : loops3d) {
      int w = 0;
      std::vector<TF2DPoint> uv = unwrapLoop(M, l, w);
      if (w != 0) winding.emplace_back(std::move(uv), w);
      else if (uv.size() >= 3) open.push_back(std::move(uv));
    }
  // A periodic surface's straight boundary, Step apart.
  auto straight = [&](std::vector<TF2DPoint>& R, TF2DPoint A, TF2DPoint B) {
    const double d = std::max(std::fabs(B.X - A.X), M.VAngle ? std::fabs(B.Y - A.Y) : 0.0);
    const int n = std::clamp(int(std::ceil(d / Step)), 1, 4096);
    for (int i = 0; i < n; ++i) R.push_back({A.X + (B.X - A.X) * i / n, A.Y + (B.Y - A.Y) * i / n});
  };
  double u0 = 0;
  if (winding.empty() && open.empty()) {
    // A closed surface without loops: the whole of it, on a regular grid.
    if (M.Kind != bgkSphere && M.Kind != bgkTorus) return false;
    const double v0 = M.Kind == bgkSphere ? -kPi / 2 : -kPi, v1 = M.Kind == bgkSphere ? kPi / 2 : kPi;
    const int nu = std::clamp(int(std::ceil(kTwoPi / Step)), 3, 4096);
    const int nv = std::clamp(int(std::ceil((v1 - v0) / Step)), 2, 4096);
    for (int j = 0; j <= nv; ++j)
      for (int i = 0; i <= nu; ++i) {
        const TF2DPoint p{kTwoPi * i / nu, v0 + (v1 - v0) * j / nv};
        Mesh.Params.push_back(p);
        Mesh.Vertices.push_back(M.eval(p.X, p.Y));
      }
    auto at = [&](int i, int j) { return int32_t(j * (nu + 1) + i); };
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const TkxMeshTriangle t1{at(i, j), at(i + 1, j), at(i + 1, j + 1)}, t2{at(i, j), at(i + 1, j + 1), at(i, j + 1)};
        for (const TkxMeshTriangle& t : {t1, t2}) {
          Mesh.Triangles.push_back(t);
          if (WithArea)
            Mesh.SurfaceArea += integrateTriangle(M, Mesh.Params[std::size_t(t.A)], Mesh.Params[std::size_t(t.B)],
                                                Mesh.Params[std::size_t(t.C)]);
        }
      }
    return true;
  } else if (winding.empty()) {
    std::size_t outer = 0;
    for (std::size_t i = 1; i < open.size(); ++i)
      if (std::fabs(signedArea(open[i])) > std::fabs(signedArea(open[outer]))) outer = i;
    rings.push_back(open[outer]);
    double lo = 1e300;
    for (const auto& p : open[outer]) lo = std::min(lo, p.X);
    u0 = lo;
    for (std::size_t i = 0; i < open.size(); ++i)
      if (i != outer) rings.push_back(open[i]);
  } else if (winding.size() == 2) {
    u0 = winding[0].first.front().X;
    std::vector<TF2DPoint> a = cutAt(winding[0].first, winding[0].second, u0, 1);
    std::vector<TF2DPoint> b = cutAt(winding[1].first, winding[1].second, u0, -1);
    if (a.size() < 2 || b.size() < 2) return false;
    // Loop A from u0 to u0 + 2 pi, the seam, loop B back to u0, the seam.
    std::vector<TF2DPoint> r(a.begin(), a.end() - 1);
    straight(r, a.back(), b.front());
    r.insert(r.end(), b.begin(), b.end() - 1);
    straight(r, b.back(), a.front());
    rings.push_back(std::move(r));
    for (auto& h : open) rings.push_back(std::move(h));
  } else if (winding.size() == 1) {
    // A cap: closed at the pole or the apex on the face's side.
    double pole;
    if (M.Kind == bgkSphere) {
      bool flip = Face.Reversed != (static_cast<const TkxBrepSphereSurface&>(*Face.Surface).Reverse != 0);
      const bool north = (winding[0].second > 0) != flip;
      pole = north ? kPi / 2 : -kPi / 2;
    } else if (M.Kind == bgkCone && M.Slope != 0) {
      pole = -M.A / M.Slope;
    } else {
      return false;
    }
    u0 = winding[0].first.front().X;
    std::vector<TF2DPoint> a = cutAt(winding[0].first, winding[0].second, u0, 1);
    if (a.size() < 2) return false;
    std::vector<TF2DPoint> r(a.begin(), a.end() - 1);
    straight(r, a.back(), {u0 + kTwoPi, pole});
    straight(r, {u0 + kTwoPi, pole}, {u0, pole});
    straight(r, {u0, pole}, a.front());
    rings.push_back(std::move(r));
    for (auto& h : open) rings.push_back(std::move(h));
  } else {
    return false;
  }
  // Holes on periodic surfaces are moved into the outer ring's turn.
  if (M.Periodic)
    for (std::size_t i = 1; i < rings.size(); ++i) {
      double c = 0;
      for (const auto& p : rings[i]) c += p.X;
      c /= double(rings[i].size());
      const double shift = std::floor((c - u0) / kTwoPi) * kTwoPi;
      for (auto& p : rings[i]) p.X -= shift;
    }
  std::vector<TF2DPoint> flat;
  for (const auto& r : rings) flat.insert(flat.end(), r.begin(), r.end());
  std::vector<TkxMeshTriangle> coarse;
  if (!TriangulatePolygon(rings, coarse)) return false;
  // The triangles must cover the domain exactly once; a failed
  // triangulation (crossing loops) leaves the face without a mesh.
  {
    double domain = std::fabs(signedArea(rings[0])), covered = 0;
    for (std::size_t i = 1; i < rings.size(); ++i) domain -= std::fabs(signedArea(rings[i]));
    for (const TkxMeshTriangle& t : coarse)
      covered += std::fabs(cross2(flat[std::size_t(t.A)], flat[std::size_t(t.B)], flat[std::size_t(t.C)])) / 2;
    if (!(std::fabs(covered - domain) <= 1e-6 * std::fabs(domain) + 1e-12)) return false;
  }

  // Each triangle halved across its longest side until every side stays
  // within the step (angles in radians). A cone is straight along its
  // axis: only the turn about it counts.
  double us = 1.0, vs = M.VAngle ? 1.0 : 0.0;
  if (M.Kind == bgkSpline) {
    // A side may span an eighth of a knot span (the whole span at degree 1).
    auto pieces = [](const std::vector<double>& K, int D, int N) {
      int spans = 0;
      for (int i = D; i < N; ++i) spans += K[std::size_t(i) + 1] > K[std::size_t(i)] ? 1 : 0;
      return std::clamp(spans * (D > 1 ? 8 : 1), 1, 256);
    };
    us = Step * pieces(M.KU, M.Spline->U.Degree, M.Spline->UCount) / (M.U1 - M.U0);
    vs = Step * pieces(M.KV, M.Spline->V.Degree, M.Spline->VCount) / (M.V1 - M.V0);
  }
  // The coarse triangles made round in the step's measure (the loops'
  // points joined as Delaunay would), so that halving makes no slivers.
  if (M.Kind != bgkPlane) delaunayFlips(flat, coarse, us, M.Kind == bgkCone ? 1.0 / std::max(M.A, M.B) : vs);

  // The points met so far, by their rounded parameters.
  std::unordered_map<uint64_t, int32_t> seen;
  seen.reserve(coarse.size() * 4);
  auto vertexAt = [&](const TF2DPoint& p) {
    const uint64_t key = uint64_t(std::llround(p.X * 1e9)) * 0x9E3779B97F4A7C15ull ^ uint64_t(std::llround(p.Y * 1e9));
    auto it = seen.find(key);
    if (it != seen.end() && Mesh.Params[std::size_t(it->second)].X == p.X && Mesh.Params[std::size_t(it->second)].Y == p.Y)
      return it->second;
    const int32_t i = int32_t(Mesh.Vertices.size());
    Mesh.Vertices.push_back(M.eval(p.X, p.Y));
    Mesh.Params.push_back(p);
    seen[key] = i;
    return i;
  };
  auto metric = [&](const TF2DPoint& p, const TF2DPoint& q) {
    if (M.Kind == bgkPlane) return 0.0;
    return std::max(us * std::fabs(q.X - p.X), vs * std::fabs(q.Y - p.Y));
  };
  struct Piece {
    TF2DPoint A, B, C;
    int Depth;
  };
  std::vector<Piece> work;
  const std::size_t maxTriangles = 400000;
  for (const TkxMeshTriangle& t : coarse) {
    work.push_back({flat[std::size_t(t.A)], flat[std::size_t(t.B)], flat[std::size_t(t.C)], 0});
    // A needle (one side within the step, two long ones) becomes a ladder:
    // its long sides divided into steps, the rungs zipped between them.
    // Halving alone would make some three times as many triangles.
    if (M.Kind != bgkPlane) {
      const Piece pc = work.back();
      const TF2DPoint q[3] = {pc.A, pc.B, pc.C};
      int shortSide = -1;
      for (int k = 0; k < 3; ++k) {
        const TF2DPoint &a = q[k], &b = q[(k + 1) % 3], &c = q[(k + 2) % 3];
        if (metric(a, b) <= Step && metric(b, c) > 2 * Step && metric(c, a) > 2 * Step) shortSide = k;
      }
      if (shortSide >= 0) {
        // The short side a-b, the apex c; chains a..c and b..c.
        const TF2DPoint a = q[shortSide], b = q[(shortSide + 1) % 3], c = q[(shortSide + 2) % 3];
        const int n1 = std::clamp(int(std::ceil(metric(a, c) / Step)), 1, 4096);
        const int n2 = std::clamp(int(std::ceil(metric(b, c) / Step)), 1, 4096);
        auto onChain = [](const TF2DPoint& From, const TF2DPoint& To, int I, int N) {
          return I == N ? To : TF2DPoint{From.X + (To.X - From.X) * I / N, From.Y + (To.Y - From.Y) * I / N};
        };
        work.pop_back();
        int i = 0, j = 0;
        // Triangles keep the turn of (a, b, c): a chain point, its next, and
        // the other chain's point.
        while (i < n1 - 1 || j < n2 - 1) {
          const bool alongA = j >= n2 - 1 || (i < n1 - 1 && double(i + 1) / n1 <= double(j + 1) / n2);
          if (alongA) {
            work.push_back({onChain(a, c, i + 1, n1), onChain(a, c, i, n1), onChain(b, c, j, n2), 1});
            ++i;
          } else {
            work.push_back({onChain(a, c, i, n1), onChain(b, c, j, n2), onChain(b, c, j + 1, n2), 1});
            ++j;
          }
        }
        work.push_back({onChain(a, c, i, n1), onChain(b, c, j, n2), c, 1});
      }
    }
    while (!work.empty()) {
      const Piece pc = work.back();
      work.pop_back();
      const double m = std::max({metric(pc.A, pc.B), metric(pc.B, pc.C), metric(pc.C, pc.A)});
      if (m > Step && pc.Depth < 40 && Mesh.Triangles.size() + work.size() < maxTriangles) {
        auto mid = [](const TF2DPoint& p, const TF2DPoint& q) { return TF2DPoint{(p.X + q.X) / 2, (p.Y + q.Y) / 2}; };
        // The side to halve: the longest in the step's measure, as a
        // distance (halving by the largest coordinate difference alone
        // leaves slivers that go on halving).
        auto length = [&](const TF2DPoint& p, const TF2DPoint& q) { return std::hypot(us * (q.X - p.X), vs * (q.Y - p.Y)); };
        const double ab = length(pc.A, pc.B), bc = length(pc.B, pc.C), ca = length(pc.C, pc.A);
        const double longest = std::max({ab, bc, ca});
        if (longest == ab) {
          const TF2DPoint x = mid(pc.A, pc.B);
          work.push_back({pc.A, x, pc.C, pc.Depth + 1});
          work.push_back({x, pc.B, pc.C, pc.Depth + 1});
        } else if (longest == bc) {
          const TF2DPoint x = mid(pc.B, pc.C);
          work.push_back({pc.A, pc.B, x, pc.Depth + 1});
          work.push_back({pc.A, x, pc.C, pc.Depth + 1});
        } else {
          const TF2DPoint x = mid(pc.C, pc.A);
          work.push_back({pc.A, pc.B, x, pc.Depth + 1});
          work.push_back({x, pc.B, pc.C, pc.Depth + 1});
        }
        continue;
      }
      Mesh.Triangles.push_back({vertexAt(pc.A), vertexAt(pc.B), vertexAt(pc.C)});
      if (WithArea) Mesh.SurfaceArea += integrateTriangle(M, pc.A, pc.B, pc.C);
    }
  }
  return !Mesh.Triangles.empty();
}

}  // namespace kv::cad
