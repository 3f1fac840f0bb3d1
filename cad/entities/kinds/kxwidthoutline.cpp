/*
 * Turns a polyline with widths into a list of quadrilateral corners, which is stored in the
 * polyline itself. Build settles the widths, walks the vertices and takes from the part list how
 * many steps of the flattened point list belong to each segment. Each segment is cut into quads,
 * directly or through the dash pattern, and its first quad is mitred against the last quad of the
 * segment before. PointIndex, First and Last carry the position and the open ends from segment to
 * segment, so segments must be handled in order.
 */
#include "cad/entities/kinds/kxwidthoutline.h"

#include <cmath>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

namespace {

// Treats both pairs as endless lines, so R may lie outside either segment. Lines (0,1)-(10,1) and
// (9,0)-(9,10) give d = 100, t = 0.9 and R = (9,1). Near-parallel lines return false and leave R
// untouched.
bool widthLinesIntersect(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, TFPoint& R) {
  const double dx1 = P2.X - P1.X, dy1 = P2.Y - P1.Y, dx2 = P4.X - P3.X, dy2 = P4.Y - P3.Y;
  const double d = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(d) < 1e-15) return false;
  const double t = ((P3.X - P1.X) * dy2 - (P3.Y - P1.Y) * dx2) / d;
  R = {P1.X + t * dx1, P1.Y + t * dy1, P1.Z};
  return true;
}

bool widthPointsDiffer2D(const TFPoint& A, const TFPoint& B) {
  return std::fabs(A.X - B.X) > 1e-9 || std::fabs(A.Y - B.Y) > 1e-9;
}

TFPoint widthMid(const TFPoint& A, const TFPoint& B) { return {(A.X + B.X) / 2, (A.Y + B.Y) / 2, (A.Z + B.Z) / 2}; }

}  // namespace

// The points, parts and pattern are borrowed and must outlive this object. With a null polyline
// Source and Parts stay null, and Build returns at once.
TkxCreatorSegments::TkxCreatorSegments(TkxDXFPolyline* APolyline, const TFMatrix* AMatrix, TkxLines* APattern)
    : Polyline(APolyline), Matrix(AMatrix) {
  if (!Polyline) return;
  Source = &Polyline->GetPoints();
  Parts = &Polyline->GetPartList();
  Closed = Polyline->GetClosed();
  JoinAlways = Polyline->GetFlag9();
  HasExtrusion = Polyline->HasExtrusion();
  if (HasExtrusion) Extrusion = Polyline->GetExtrusion();
  Pattern = APattern;
  Polyline->DashPattern = APattern;
  Solid = !(APattern && !APattern->IsSolid());
}

// A uniform positive width is moved into ConstantWidth, which Build prefers to the vertex widths.
// One differing width leaves ConstantWidth as it was. The polyline's StartWidth is a fallback only
// when the first vertex has no positive start width.
void TkxCreatorSegments::UnifyWidths() {
  const int32_t count = Polyline->GetVertexCount();
  if (count > 0 && Polyline->GetVertex(0)->StartWidth > 0) {
    const double w = Polyline->GetVertex(0)->StartWidth;
    for (int32_t i = 0; i <= count - 2; ++i) {
      const TkxDXFVertex* v = Polyline->GetVertex(i);
      if (v->StartWidth != w || v->EndWidth != w) return;
    }
    Polyline->ConstantWidth = w;
    return;
  }
  if (Polyline->ConstantWidth == 0) Polyline->ConstantWidth = Polyline->StartWidth;
}

void TkxCreatorSegments::Build(bool NoDashesFlag) {
  if (!Polyline || !Source || !Parts || Polyline->GetVertexCount() == 0) return;
  NoDashes = NoDashesFlag;
  UnifyWidths();
  PointIndex = 0;
  First = TQuad{};
  Last = TQuad{};
  const int32_t nv = std::min(Polyline->GetVertexCount(), Parts->GetCount());
  int32_t first = 0;
  while (first < nv && Parts->GetItem(first) == -1) ++first;
  int32_t count = nv;
  while (count > 0 && Parts->GetItem(count - 1) == -1) --count;
  Outline = &Polyline->EnsureWidthOutline();
  Outline->Clear();
  if (Solid || NoDashes) Polyline->DashPattern = nullptr;
  if (Source->GetCount() == 0) return;
  try {
    // With four usable vertices a closed polyline has segments 0 to 3, the last one leading back
    // to the first vertex, and an open one has segments 0 to 2.
    const int32_t last = Closed ? count - 1 : count - 2;
    for (int32_t i = first; i <= last; ++i) {
      const int32_t parts = Parts->GetItem(i);
      if (parts == -1) continue;
      const TkxDXFVertex* v = Polyline->GetVertex(i);
      const TkxDXFVertex* next = Polyline->GetVertex(i + 1 < count ? i + 1 : first);
      double w0, w1;
      if (Polyline->ConstantWidth == 0 && v->StartWidth == 0 && v->EndWidth == 0) {
        // A segment without width adds no quads, but its points must still be skipped or later
        // segments would read the wrong ones. Clearing Last prevents a mitre across the gap.
        Last = TQuad{};
        PointIndex = (PointIndex + parts) % Source->GetCount();
        continue;
      }
      if (Polyline->ConstantWidth != 0) {
        w0 = w1 = Polyline->ConstantWidth;
      } else {
        w0 = v->StartWidth;
        w1 = v->EndWidth;
      }
      StartHalfWidth = w0 / 2;
      EndHalfWidth = w1 / 2;
      TFPoint centre;
      const TFPoint* c = nullptr;
      if (parts > 1) {
        centre = GetBulgeCenter(v->Point, next->Point, v->Bulge);
        c = &centre;
        TFPoint p0 = Source->GetPoint(PointIndex % Source->GetCount());
        if (HasExtrusion) PointWCSToOCS(p0, Extrusion);
        const double r = DistanceFPoint2D(centre, p0);
        // Keeps the inner edge of an arc from passing its centre: at radius 3 a width of 10 gives
        // a half width of 3, not 5.
        if (r > 1e-9) {
          StartHalfWidth = std::min(StartHalfWidth, r);
          EndHalfWidth = std::min(EndHalfWidth, r);
        }
      }
      BuildSegment(parts, c, Closed && i == last);
    }
    // Quads and mitres are worked out in the flat object plane, so the corners go back to world
    // coordinates only after the last join.
    if (HasExtrusion)
      for (int32_t i = 0; i < Outline->GetCount(); ++i) {
        TFPoint p = Outline->GetPoint(i);
        PointOCSToWCS(p, Extrusion);
        Outline->SetPoint(i, p);
      }
  } catch (...) {
    Outline->Clear();
    throw;
  }
}

void TkxCreatorSegments::BuildSegment(int32_t PartCount, const TFPoint* Center, bool Closing) {
  const int32_t n = Source->GetCount();
  SegmentPoints.Clear();
  SegmentLength = 0;
  SegmentNormal = {0, 0, 0};
  for (int32_t k = 0; k <= PartCount; ++k) {
    // The wrap lets the closing segment end at the first point: with n = 4, PointIndex 3 and one
    // part it reads points 3 and 0. Neighbouring segments share their end point, hence PartCount +
    // 1 points but an advance of PartCount.
    TFPoint p = Source->GetPoint((PointIndex + k) % n);
    if (HasExtrusion) PointWCSToOCS(p, Extrusion);
    if (SegmentPoints.GetCount() > 0) SegmentLength += DistanceFPoint2D(SegmentPoints.GetLast(), p);
    SegmentPoints.Add(p);
  }
  PointIndex = (PointIndex + PartCount) % n;
  // All dashes of a straight segment share this normal, so even a dash of no length has a
  // direction to be widened in.
  if (SegmentPoints.GetCount() == 2) {
    const TFPoint a = SegmentPoints.GetPoint(0), b = SegmentPoints.GetPoint(1);
    const double len = DistanceFPoint2D(a, b);
    if (len > 0) {
      SegmentNormal = {(b.X - a.X) / len, (b.Y - a.Y) / len, 0};
      PerpendicularF2D(SegmentNormal);
    }
  }
  if (solidish()) {
    MakeQuads(SegmentPoints, Center, false);
  } else {
    DashPoints.Clear();
    TkxIntegerList counts;
    counts.Add(SegmentPoints.GetCount());
    Pattern->GetDashedPolylineSegments(SegmentPoints, counts, false, DashPoints);
    if (DashPoints.GetCount() > 0 && DashPoints.GetCount() <= MaxPatternRepeats) {
      MakeQuads(DashPoints, Center, true);
    } else {
      // Too many dashes, or none, switch the rest of this build to solid quads, not just this
      // segment.
      NoDashes = true;
      MakeQuads(SegmentPoints, Center, false);
    }
  }
  SegmentPoints.Clear();
  if (Closing && solidish()) Join(Last, First);
}

void TkxCreatorSegments::MakeQuads(const TFPointList& List, const TFPoint* Center, bool Dashed) {
  const int32_t n = List.GetCount();
  if (n < 2) return;
  const double diff = EndHalfWidth - StartHalfWidth;
  // Undashed, the width grows by equal steps per point: half widths 1 to 3 over five points give a
  // step of 0.5. Dashed points are unevenly spaced, so there it grows with the distance from the
  // first point.
  const double step = Dashed ? (SegmentLength > 0 ? diff / SegmentLength : 0) : diff / (n - 1);
  const TFPoint origin = List.GetPoint(0);
  auto widthAt = [&](int32_t k) {
    if (!Dashed) return StartHalfWidth + step * k;
    const TFPoint p = List.GetPoint(k);
    const double d2 = DistanceFPoint2DSqr(origin, p);
    return StartHalfWidth + step * (d2 < 1e-9 ? 0 : std::sqrt(d2));
  };
  // Dash points come in start and end pairs, while undashed points form a chain in which each end
  // starts the next piece.
  const int32_t stride = Dashed ? 2 : 1;
  const int32_t pieces = Dashed ? n / 2 : n - 1;
  TQuad listFirst, listLast;
  for (int32_t k = 0; k + 1 < n; k += stride) {
    TQuad q = MakeQuad(Center, List.GetPoint(k), List.GetPoint(k + 1), widthAt(k), widthAt(k + 1));
    // Zero-length pieces inside a chain are dropped. A lone one is kept as an empty quad, and Join
    // refuses it on either side.
    if (q.IsEmpty() && !Dashed && pieces != 1) continue;
    if (listFirst.IsNone()) listFirst = q;
    listLast = q;
  }
  if (solidish() || JoinAlways) Join(Last, listFirst);
  Last = listLast;
  if (First.IsNone()) First = listFirst;
}

TkxCreatorSegments::TQuad TkxCreatorSegments::MakeQuad(const TFPoint* Center, const TFPoint& A, const TFPoint& B,
                                                      double WA, double WB) {
  TQuad q;
  q.Straight = Center == nullptr;
  if (solidish() && !widthPointsDiffer2D(A, B)) {
    for (auto& i : q.I) i = -1;
    return q;
  }
  TFPoint na, nb;
  if (!Center) {
    TFPoint n = SegmentNormal;
    if (n.X == 0 && n.Y == 0) {
      const double len = DistanceFPoint2D(A, B);
      n = len > 0 ? TFPoint{(B.X - A.X) / len, (B.Y - A.Y) / len, 0} : TFPoint{0, 0, 0};
      PerpendicularF2D(n);
    }
    na = nb = n;
  } else {
    const double aa = std::atan2(Center->Y - A.Y, Center->X - A.X);
    const double ab = std::atan2(Center->Y - B.Y, Center->X - B.X);
    na = {std::cos(aa), std::sin(aa), 0};
    nb = {std::cos(ab), std::sin(ab), 0};
  }
  // Corners run start, end, end, start. From (0,0) to (10,0) with half widths of 1 and normal
  // (0,1) they are (0,1), (10,1), (10,-1), (0,-1). Join relies on this order.
  const TFPoint pts[4] = {{A.X + WA * na.X, A.Y + WA * na.Y, A.Z},
                          {B.X + WB * nb.X, B.Y + WB * nb.Y, B.Z},
                          {B.X - WB * nb.X, B.Y - WB * nb.Y, B.Z},
                          {A.X - WA * na.X, A.Y - WA * na.Y, A.Z}};
  for (int i = 0; i < 4; ++i) q.I[i] = Outline->Add(pts[i]);
  return q;
}

// P comes before T, and their corners are moved in place in Outline. Equal first indices mean a
// closed outline of a single quad, which can't be joined to itself.
void TkxCreatorSegments::Join(const TQuad& P, const TQuad& T) {
  if (P.IsNone() || T.IsNone() || P.IsEmpty() || T.IsEmpty() || P.I[0] == T.I[0]) return;
  auto pt = [&](int32_t i) { return Outline->GetPoint(i); };
  // Keeps each corner's own Z, because the intersection carries only the height of its first line.
  auto setXY = [&](int32_t i, const TFPoint& R) {
    TFPoint p = Outline->GetPoint(i);
    p.X = R.X;
    p.Y = R.Y;
    Outline->SetPoint(i, p);
  };
  if (P.Straight && T.Straight) {
    const TFPoint p0 = pt(P.I[0]), p1 = pt(P.I[1]), p2 = pt(P.I[2]), p3 = pt(P.I[3]);
    const TFPoint t0 = pt(T.I[0]), t1 = pt(T.I[1]), t2 = pt(T.I[2]), t3 = pt(T.I[3]);
    const TFPoint pa = widthMid(p0, p3), pb = widthMid(p1, p2), ta = widthMid(t0, t3), tb = widthMid(t1, t2);
    const double lp = DistanceFPoint2D(pa, pb), lt = DistanceFPoint2D(ta, tb);
    if (lp > 0 && lt > 0) {
      const double cross = ((pb.X - pa.X) * (tb.Y - ta.Y) - (pb.Y - pa.Y) * (tb.X - ta.X)) / (lp * lt);
      // The value is the sine of the angle between the two centre lines. Parallel neighbours have
      // no usable intersection and need no mitre.
      if (std::fabs(cross) <= 1e-6) return;
    }
    TFPoint r, l;
    if (!widthLinesIntersect(p0, p1, t1, t0, r) || !widthLinesIntersect(p3, p2, t2, t3, l)) return;
    // Both sides must pass, or both quads keep their square ends. For centre lines
    // (0,0)-(10,0)-(10,10) and half widths of 1 the shared corners become (9,1) and (11,-1).
    if (GetAngleByCosineLaw(r, p0, t1) > 29 && GetAngleByCosineLaw(l, p3, t2) > 29 && widthPointsDiffer2D(p0, r) &&
        widthPointsDiffer2D(p3, l)) {
      setXY(P.I[1], r);
      setXY(T.I[0], r);
      setXY(P.I[2], l);
      setXY(T.I[3], l);
    }
    return;
  }
  if (!P.Straight && !T.Straight) return;
  int32_t s[4], c[4];
  // Reorders the corners so that indices 0 and 3 lie at the joint and 1 and 2 at the far end,
  // whichever of the two quads is straight.
  if (P.Straight) {
    s[0] = P.I[1], s[1] = P.I[0], s[2] = P.I[3], s[3] = P.I[2];
    for (int i = 0; i < 4; ++i) c[i] = T.I[i];
  } else {
    for (int i = 0; i < 4; ++i) s[i] = T.I[i];
    c[0] = P.I[1], c[1] = P.I[0], c[2] = P.I[3], c[3] = P.I[2];
  }
  TFPoint r, l;
  if (!widthLinesIntersect(pt(c[0]), pt(c[3]), pt(s[1]), pt(s[0]), r) ||
      !widthLinesIntersect(pt(c[0]), pt(c[3]), pt(s[2]), pt(s[3]), l))
    return;
  if (GetAngleByCosineLaw(r, pt(s[0]), pt(c[0])) >= 14.5 && GetAngleByCosineLaw(l, pt(s[3]), pt(c[3])) >= 14.5) {
    // Only the straight quad is trimmed or extended, to the line of the arc's end edge; moving the
    // arc's corners would break its fit with its next piece.
    setXY(s[0], r);
    setXY(s[3], l);
  }
}

}  // namespace kv::cad
