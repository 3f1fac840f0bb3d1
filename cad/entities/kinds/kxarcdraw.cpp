/*
 * Works out what is needed to draw a circle, arc or ellipse natively under a walk's matrix, and
 * builds arcs, ellipses and polyline vertices from points, axes or a bulge. CalcArcDrawParams
 * gathers box, end points, centre, radii and angles in world coordinates, and takes the mirror
 * sign from UpdateMatrixScaleAngle. The two arc builders reduce their input to a centre, two
 * directions and a sweep, sample that sweep evenly and hand the points to AddVertexToPolyline. The
 * vector helpers in kxarcdraw serve both sides. Angles are radians here, except for the walk's
 * rotation and the entities' start and end angles, which are degrees.
 */
#include "cad/entities/kinds/kxarcdraw.h"

#include <cmath>
#include <utility>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlists.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxlayouts.h"

namespace kv::cad {

namespace kxarcdraw {

TFPoint sub(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TFPoint add(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TFPoint mul(const TFPoint& A, double S) { return {A.X * S, A.Y * S, A.Z * S}; }
double dot(const TFPoint& A, const TFPoint& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
TFPoint cross(const TFPoint& A, const TFPoint& B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
double length(const TFPoint& A) { return std::sqrt(dot(A, A)); }
// The unit vector; the zero vector stays zero.
TFPoint unit(const TFPoint& A) {
  const double l = length(A);
  return l > 0 ? mul(A, 1 / l) : TFPoint{0, 0, 0};
}
bool finite(const TFPoint& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

// Angle of P about C in 0..2 pi.
double angleAbout(const TFPoint& P, const TFPoint& C) {
  const double dy = P.Y - C.Y;
  // atan2 gives -pi..pi, so a point below the centre gets a full turn in two halves: (0, -1) about
  // the origin goes from -pi/2 to 3 pi/2.
  double a = std::atan2(dy, P.X - C.X);
  if (a < 0) {
    a += M_PI;
    if (dy < 0) a += M_PI;
  }
  return a;
}

// With N = 0 the single vertex sits at the start and nothing is divided by zero. For N = 4 and a
// sweep of pi, K = 1 gives pi/4.
double parameterAt(int32_t K, int32_t N, double Sweep) { return N == 0 ? 0 : K * Sweep / N; }

}  // namespace kxarcdraw


void UpdateMatrixScaleAngle(TkxIterateState& R) {
  // A non-zero scale marks the cached values as computed. Whoever changes Matrix must zero both
  // scales, or the old values stay.
  if (R.XScale != 0 || R.YScale != 0) return;
  const TFPoint x{R.Matrix.M[0][0], R.Matrix.M[0][1], R.Matrix.M[0][2]};
  const TFPoint y{R.Matrix.M[1][0], R.Matrix.M[1][1], R.Matrix.M[1][2]};
  double sx = kxarcdraw::length(x), sy = kxarcdraw::length(y);
  if (!std::isfinite(sx) || sx < 1e-10) sx = 0;
  if (!std::isfinite(sy)) sy = 0;
  // The sign of the 2D cross product of the rows shows mirroring, and the X scale alone carries
  // it. Rows (1, 0, 0) and (0, -1, 0) compare 0 > -1, which gives XScale -1, YScale 1 and rotation
  // 0.
  if (x.Y * y.X > x.X * y.Y) sx = -sx;
  R.XScale = ClampToSingle(sx);
  R.YScale = ClampToSingle(sy);
  const double rot = std::atan2(x.Y, x.X) * 180 / M_PI;
  R.Rotation = std::isfinite(rot) ? float(rot) : 0.0f;
}

void CalcArcDrawParams(const TkxDXFEntity* E, const TkxIterateState& R, TkxArcDrawParams& Out) {
  // Valid turns 1 only at the very end. A degenerate matrix is found after box and end points are
  // written, so the other fields mean nothing while Valid is 0.
  Out.Valid = 0;
  auto* circle = kx_cast<TkxDXFCircle>(E);
  if (!circle) return;
  // Upright and mirrored figures (extrusion (0, 0, -1), the mirrored parts
  // of real drawings) are drawn natively; tilted ones are not.
  const TFPoint ext = circle->GetExtrusion();
  if (ext.X != 0 || ext.Y != 0 || (ext.Z != 1 && ext.Z != -1)) return;
  TFRect box;
  SetBadRect(box);
  const TFPoint c = circle->GetPoint();
  std::pair<double, double> axes[2];
  if (auto* ellipse = kx_cast<TkxDXFEllipse>(E)) {
    const TFPoint m = ellipse->GetMajorAxis();
    if (m.X != 0 && m.Y != 0) return;
    const double ratio = ellipse->GetRatio();
    axes[0] = {m.X, m.Y};
    // The minor axis is the major one with its components exchanged and scaled. Its sign doesn't
    // matter, as the loop below visits both ends: major (4, 0) with ratio 0.5 gives (0, 2).
    axes[1] = {ratio * m.Y, ratio * m.X};
  } else {
    const double r = circle->GetRadius();
    axes[0] = {r, 0};
    axes[1] = {0, r};
  }
  for (const auto& [a, b] : axes)
    for (double sign : {1.0, -1.0}) {
      TFPoint p{c.X + sign * a, c.Y + sign * b, c.Z};
      // The axis ends lie in the entity's own plane, so the extrusion has to be applied before the
      // walk's matrix.
      PointOCSToWCS(p, ext);
      ExpandFRect(box, TransformPointByMatrix(p, R.Matrix));
    }
  const TFPointList& points = circle->GetPoints();
  if (points.GetCount() == 0) return;  // not loaded: no start or end point
  Out.Box = box;
  Out.EndPoint = TransformPointByMatrix(points.GetLast(), R.Matrix);
  Out.StartPoint = TransformPointByMatrix(points.GetFirst(), R.Matrix);
  // R is read-only and UpdateMatrixScaleAngle writes into its argument, so it works on a copy.
  // Scales already cached in R are taken over.
  TkxIterateState copy = R;
  UpdateMatrixScaleAngle(copy);
  if (copy.XScale == 0) return;
  // A mirror reverses the sense of the arc, whether it comes from the extrusion or from the
  // matrix. Two mirrors cancel: with extrusion Z -1 and XScale -2 both tests are true and the
  // points stay. The angles below depend on this order.
  if ((ext.Z < 0) != (copy.XScale < 0)) std::swap(Out.StartPoint, Out.EndPoint);
  TFPoint centre = c;
  PointOCSToWCS(centre, ext);
  Out.Center = TransformPointByMatrix(centre, R.Matrix);
  Out.RadiusX = std::fabs(Out.Box.Right - Out.Box.Left) / 2;
  Out.RadiusY = std::fabs(Out.Box.Bottom - Out.Box.Top) / 2;
  Out.StartAngle = kxarcdraw::angleAbout(Out.StartPoint, Out.Center);
  Out.EndAngle = kxarcdraw::angleAbout(Out.EndPoint, Out.Center);
  Out.Valid = 1;
}

bool IsCurveEntity(const TkxDXFEntity* E, bool Polylines) {
  if (!E) return false;
  if (E->GetEntType() == ceCurvePolygon) return true;
  return Polylines ? kx_cast<TkxCADBasePolyline>(E) != nullptr : kx_cast<TkxDXFSpline>(E) != nullptr;
}

bool AddArcVerticesByThreePoints(TkxDXFPolyline* P, const TFPoint& A, const TFPoint& B, bool Full, int32_t N,
                                 const TFPoint& C3) {
  if (!P) return false;
  const TFPoint ab = kxarcdraw::sub(B, A), ac = kxarcdraw::sub(C3, A);
  const TFPoint u = kxarcdraw::unit(ab);
  const TFPoint normal = kxarcdraw::unit(kxarcdraw::cross(ab, ac));
  // p lies in the plane of the circle at right angles to AB, q likewise to AC. For collinear
  // points the normal is zero, so p and q are too, and no pair below can be solved.
  const TFPoint p = kxarcdraw::unit(kxarcdraw::cross(u, normal));
  const TFPoint q = kxarcdraw::unit(kxarcdraw::cross(ac, normal));
  // The centre lies on both perpendicular bisectors: midAB + m p = midAC + k q.
  const TFPoint midAB = kxarcdraw::mul(kxarcdraw::add(A, B), 0.5), midAC = kxarcdraw::mul(kxarcdraw::add(A, C3), 0.5);
  const TFPoint d = kxarcdraw::sub(midAC, midAB);
  const double pc[3] = {p.X, p.Y, p.Z}, qc[3] = {q.X, q.Y, q.Z}, dc[3] = {d.X, d.Y, d.Z};
  static constexpr int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  bool solved = false;
  double m = 0;
  for (const auto& [i, j] : pairs) {
    // Two of the three coordinates suffice for m, but a pair is useless when the plane is seen
    // edge-on in it, so the next is tried. A (1, 0, 0), B (0, 1, 0), C3 (-1, 0, 0) solve in X and
    // Y with m = -0.707, which puts the centre at the origin.
    const double det = -pc[i] * qc[j] + qc[i] * pc[j];
    if (std::fabs(det) < 1e-15) continue;
    m = (-dc[i] * qc[j] + qc[i] * dc[j]) / det;
    solved = true;
    break;
  }
  if (!solved) return false;
  const TFPoint centre = kxarcdraw::add(midAB, kxarcdraw::mul(p, m));
  const double radius = kxarcdraw::length(kxarcdraw::sub(A, centre));
  double sweep;
  TFPoint first, second;
  if (Full) {
    sweep = 2 * M_PI;
    // A full circle starts in the direction of p, not at A, and its last vertex falls on the
    // first.
    first = p;
    second = u;
  } else {
    first = kxarcdraw::unit(kxarcdraw::sub(A, centre));
    sweep = ArcCosSafe(kxarcdraw::dot(first, kxarcdraw::unit(kxarcdraw::sub(C3, centre))));
    second = kxarcdraw::unit(kxarcdraw::cross(normal, first));
  }
  // Checked before the first vertex is added, so a call that returns false leaves the polyline as
  // it was.
  if (!kxarcdraw::finite(centre) || !std::isfinite(radius) || !std::isfinite(sweep)) return false;
  for (int32_t k = 0; k <= N; ++k) {
    const double t = kxarcdraw::parameterAt(k, N, sweep);
    AddVertexToPolyline(P, kxarcdraw::add(centre, kxarcdraw::mul(kxarcdraw::add(kxarcdraw::mul(first, std::cos(t)), kxarcdraw::mul(second, std::sin(t))), radius)), 0);
  }
  return true;
}

bool AddArcVerticesByAxes(TkxDXFPolyline* P, const TFPoint& C, const TFPoint& Normal, int32_t N, const TFPoint& U,
                          double Sweep, double Radius) {
  if (!P) return false;
  // U is used as given: the points form a circle of the given radius only if U is a unit vector at
  // right angles to Normal. Normal (0, 0, 1) and U (1, 0, 0) give w (0, 1, 0), a counterclockwise
  // turn.
  const TFPoint w = kxarcdraw::unit(kxarcdraw::cross(Normal, U));
  for (int32_t k = 0; k <= N; ++k) {
    const double t = kxarcdraw::parameterAt(k, N, Sweep);
    AddVertexToPolyline(P, kxarcdraw::add(C, kxarcdraw::mul(kxarcdraw::add(kxarcdraw::mul(U, std::cos(t)), kxarcdraw::mul(w, std::sin(t))), Radius)), 0);
  }
  return true;
}

TkxDXFEllipse* MakeEllipseEntity(const TFPoint& C, const TFPoint& A, const TFPoint& B, const TFPoint* EndPt,
                                 const TFPoint* StartPt) {
  const double a = kxarcdraw::length(kxarcdraw::sub(A, C)), b = kxarcdraw::length(kxarcdraw::sub(B, C));
  // Written as negated comparisons so that NaN lengths are turned away as well.
  if (!(a > 1e-9) || !(b > 1e-9)) return nullptr;
  auto* e = new TkxDXFEllipse();
  e->SetPoint(C);
  // Taking the longer axis as major keeps the ratio at 1 or below: lengths 2 and 5 give 0.4.
  if (a > b) {
    e->SetMajorAxis(kxarcdraw::sub(A, C));
    e->SetRatio(b / a);
  } else {
    e->SetMajorAxis(kxarcdraw::sub(B, C));
    e->SetRatio(a / b);
  }
  e->SetStartAngle(0);
  e->SetEndAngle(360);
  // Major axis and ratio must be set by now, since the angles are computed from them.
  if (StartPt) e->SetStartAngle(GetEllipseParamAngle(C, e->GetMajorAxis(), *StartPt, false, e->GetRatio()));
  if (EndPt) e->SetEndAngle(GetEllipseParamAngle(C, e->GetMajorAxis(), *EndPt, false, e->GetRatio()));
  return e;
}

void SetArcFromBulge(TkxDXFArc* Arc, const TFPoint& P1, const TFPoint& P2, double Bulge) {
  if (!Arc) return;
  TkxArc a{};
  GetBulgeArc(P1, P2, Bulge, false, a);
  // fmod keeps the sign of its argument, so negative results are lifted by a turn: -90 becomes
  // 270, 450 becomes 90 and 360 becomes 0.
  auto into360 = [](double v) {
    v = std::fmod(v, 360);
    return v < 0 ? v + 360 : v;
  };
  Arc->SetPoint(a.Center);
  Arc->SetRadius(a.Radius);
  Arc->SetStartAngle(into360(a.StartAngle));
  Arc->SetEndAngle(into360(a.EndAngle));
}

TkxDXFVertex* AddVertexToTList(TkxList& L, const TFPoint& P, double Bulge) {
  auto* v = new TkxDXFVertex();
  v->Point = P;
  if (Bulge != 0) v->Bulge = Bulge;
  L.Add(v);
  return v;
}

TkxDXFVertex* AddVertexToPolyline(TkxDXFPolyline* E, const TFPoint& P, double Bulge) {
  if (!E) return nullptr;
  auto* v = new TkxDXFVertex();
  v->Point = P;
  if (Bulge != 0) v->Bulge = Bulge;
  // A negative result means the polyline refused the vertex, which is then still owned here and
  // has to be freed.
  if (E->AddEntity(v) < 0) {
    delete v;
    return nullptr;
  }
  return v;
}

void AddVertexCallback(void* Data, const TFPoint& P) {
  if (Data) AddVertexToTList(*static_cast<TkxList*>(Data), P, 0);
}

}  // namespace kv::cad
