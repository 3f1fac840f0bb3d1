// The linear entities on the canvas: points, lines, solids and traces, 3D
// faces, circles, arcs, ellipses, splines, leaders and polylines (with wide
// segments and polygon meshes), each through the view matrix, thinned to
// half a pixel and drawn with the entity's line pattern.

#include <algorithm>
#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrender.h"

namespace kv::cad {

namespace kxcurves {

// Compares axis by axis, not by distance, and a difference equal to T does not count. With T =
// 0.5, (0, 0, 0) and (0.5, 0.5, 0) are the same point here.
bool differsBy(const TFPoint& A, const TFPoint& B, double T) {
  return std::fabs(A.X - B.X) > T || std::fabs(A.Y - B.Y) > T || std::fabs(A.Z - B.Z) > T;
}

TFPoint scaled(const TFPoint& P, const TFPoint& S) { return {P.X * S.X, P.Y * S.Y, P.Z * S.Z}; }

// Undoes scaled, so no component of S may be 0. ApplyPattern replaces such components by 1 before
// it calls either function.
TFPoint unscaled(const TFPoint& P, const TFPoint& S) { return {P.X / S.X, P.Y / S.Y, P.Z / S.Z}; }

// Restores a pattern's scale when it goes out of scope.
struct TScaleGuard {
  // Not owned, and may be null when the entity has no line pattern; the guard then does nothing.
  TkxLines* Lines;
  double Old;
  // The guard has to exist before PatternVisible runs, because that method multiplies the
  // pattern's scale in place. Without the restore, the factors of one entity would carry over into
  // the next one drawn with the same pattern.
  explicit TScaleGuard(TkxLines* L) : Lines(L), Old(L ? L->GetScale() : 1.0) {}
  ~TScaleGuard() {
    if (Lines) Lines->SetScale(Old);
  }
};

}  // namespace kxcurves

using namespace kxcurves;

// Picks the drawing method by the type code. Where the type is shared by several classes a cast
// decides again, so an entity of another class under that code draws nothing, as does a code
// without a case. The result is 0 in every case.
int32_t TkxRenderer::DrawLinear(TkxDXFEntity* E, uint8_t Type) {
  switch (Type) {
    case cePoint:
      DrawPoint(E);
      break;
    case ceLine:
      DrawLine(E);
      break;
    case ceSolid:
    case ceTrace:
      DrawSolid(E);
      break;
    case ce3dFace:
      Draw3dFace(E);
      break;
    case cePolyline:
    case ceLWPolyline:
    case 39:
      if (auto* p = kx_cast<TkxCADBasePolyline>(E)) DrawPolyline(p);
      break;
    case ceCircle:
    case ceArc:
    case ceEllipse:
    case ceSpline:
    case ceHelix:
    case ceLeader:
      if (auto* p = kx_cast<TkxCADBasePolyline>(E)) DrawCurve(p);
      break;
    case ceFlatPoly:
      if (auto* f = kx_cast<TkxFlatPoly>(E)) DrawFlatPoly(f);
      break;
    default:
      break;
  }
  return 0;
}

// ---- flat polylines ----

void TkxRenderer::DrawFlatPoly(TkxFlatPoly* E) {
  const TkxIntegerList& parts = E->GetParts();
  const int32_t count = E->GetPointCount();
  // Index of the first point of the current part. All parts lie one after another in one point
  // list: with 5 points and the counts 3 and 2, the figures are points 0 to 2 and 3 to 4.
  int32_t at = 0;
  for (int32_t k = 0; k < parts.GetCount(); ++k) {
    const int32_t n = parts.GetItem(k);
    // A part count that does not fit the points ends the drawing.
    if (n < 0 || n > count - at) break;
    Figure.clear();
    for (int32_t i = 0; i < n; ++i) Figure.push_back(ToDevice(E->GetPoint(at + i)));
    OutPolyline(Figure.data(), n);
    at += n;
  }
}

// ---- points ----

void TkxRenderer::DrawPoint(TkxDXFEntity* E) {
  auto* p = kx_cast<TkxDXFPenLine>(E);
  if (!p) return;
  platform::Point d[2];
  d[0] = ToDevice(p->GetPoint());
  const double t = p->GetThickness();
  if (t != 0) {
    const TFPoint ext = E->GetExtrusion();
    d[1] = ToDevice({p->GetPoint().X + ext.X * t, p->GetPoint().Y + ext.Y * t, p->GetPoint().Z + ext.Z * t});
    // Seen along its extrusion the point's two ends fall on one pixel; moving one end a pixel to
    // the right keeps a segment to draw.
    if (d[1] == d[0]) ++d[1].x;
  } else {
    // A flat point becomes a horizontal step of one pixel, since two equal ends would give a
    // segment of no length.
    d[1] = {d[0].x + 1, d[0].y};
  }
  OutPolyline(d, 2);
}

// ---- lines ----

void TkxRenderer::DrawLine(TkxDXFEntity* E) {
  auto* l = kx_cast<TkxDXFLine>(E);
  if (!l) return;
  const double t = l->GetThickness();
  if (t != 0) {
    // A box outline for the line, or for each dash of a patterned line.
    const TFPoint ext = E->GetExtrusion();
    const TFPoint up{ext.X * t, ext.Y * t, ext.Z * t};
    // ApplyPattern appends to the list, so the dashes of the previous entity must go first.
    Dashes.Clear();
    TScaleGuard guard(CurrentLines);
    if (CurrentLines && !CurrentLines->IsSolid() && PatternVisible(E)) {
      ApplyPattern(E, nullptr, false, Dashes);
    } else {
      // The undashed line goes in as one single dash, so the loop below builds the boxes for both
      // cases.
      Dashes.Add(l->GetPoint());
      Dashes.Add(l->Point1);
    }
    DashPoints.clear();
    DashCounts.clear();
    // The list holds start and end points in pairs; an odd point at the end would be left out.
    for (int32_t i = 0; i + 1 < Dashes.GetCount(); i += 2) {
      const TFPoint a = Dashes.GetPoint(i), b = Dashes.GetPoint(i + 1);
      const platform::Point box[5] = {ToDevice(a), ToDevice(b), ToDevice(AddFPoints(b, up)), ToDevice(AddFPoints(a, up)),
                                      ToDevice(a)};
      // A box whose corners all fall on one pixel is put out as that pixel and adds no figure, so
      // DashCounts gets no entry for it.
      if (std::all_of(box, box + 5, [&](const platform::Point& q) { return q == box[0]; })) {
        OutPixel(box[0], EntityColor);
        continue;
      }
      DashPoints.insert(DashPoints.end(), box, box + 5);
      DashCounts.push_back(5);
    }
    OutPolyPolyline(DashPoints, DashCounts);
    return;
  }
  const bool solid = !CurrentLines || CurrentLines->IsSolid();
  if (!solid) {
    // The scale stays changed until this block ends because DrawDashes reads it too. If the
    // pattern is too fine to see, control leaves the block with the old scale restored and the
    // line is drawn plain below.
    TScaleGuard guard(CurrentLines);
    if (PatternVisible(E)) {
      Dashes.Clear();
      ApplyPattern(E, nullptr, false, Dashes);
      DrawDashes(E, Dashes);
      return;
    }
  }
  platform::Point d[3];
  // Device points collected earlier are reused only for a solid line type and only if there are
  // exactly two; otherwise the ends are transformed here.
  if (solid && DrawableFromPoints && DevCount == 2) {
    d[0] = DevPoints[0];
    d[1] = DevPoints[1];
  } else {
    d[0] = ToDevice(l->GetPoint());
    d[1] = ToDevice(l->Point1);
  }
  if (d[0] == d[1]) {
    OutPixel(d[0], EntityColor);
    return;
  }
  int32_t n = 2;
  // A thin pen gets a tail of one pixel downwards: a line ending at (10, 20) continues to (10,
  // 21). This is why d has room for three points.
  if (ThinPen()) d[n++] = {d[1].x, d[1].y + 1};
  OutPolyline(d, n);
}

// ---- solids, traces and faces ----

void TkxRenderer::DrawSolid(TkxDXFEntity* E) {
  auto* s = kx_cast<TkxDXFSolid>(E);
  if (!s) return;
  SetPenWidth(1);
  SetCanvasColor(EntityColor, ctBrush);
  std::array<TFPoint, 4> c;
  s->GetCorners(c);
  platform::Point d[4];
  if (DrawableFromPoints && DevCount == 4) {
    // The collected points come as first, second, fourth, third.
    for (int i = 0; i < 4; ++i) d[i] = DevPoints[size_t(i)];
  } else {
    for (int i = 0; i < 4; ++i) d[i] = ToDevice(c[size_t(i)]);
  }
  // With thickness the solid is drawn as a wire frame, not filled: two closed outlines of 5 points
  // and four edges of 2, which makes 18 points in 6 figures. The counts must add up to the points,
  // as the figures are cut from one list.
  const double t = s->GetThickness();
  if (t != 0) {
    const TFPoint ext = E->GetExtrusion();
    const TFPoint up{ext.X * t, ext.Y * t, ext.Z * t};
    DashPoints.clear();
    DashCounts.clear();
    platform::Point top[4];
    for (int i = 0; i < 4; ++i) top[i] = ToDevice(AddFPoints(c[size_t(i)], up));
    DashPoints.insert(DashPoints.end(), {d[0], d[1], d[2], d[3], d[0]});
    DashPoints.insert(DashPoints.end(), {top[0], top[1], top[2], top[3], top[0]});
    DashCounts.insert(DashCounts.end(), {5, 5});
    for (int i = 0; i < 4; ++i) {
      DashPoints.insert(DashPoints.end(), {d[i], top[i]});
      DashCounts.push_back(2);
    }
    OutPolyPolyline(DashPoints, DashCounts);
    return;
  }
  OutPolygon(d, 4);
}

// Draws the four sides separately, since each can be hidden or dashed on its own. Side i runs from
// corner i to corner (i + 1) % 4, and bit i of InvisibleEdges hides it: the value 5 hides the
// sides 0-1 and 2-3 and leaves 1-2 and 3-0.
void TkxRenderer::Draw3dFace(TkxDXFEntity* E) {
  auto* f = kx_cast<TkxDXF3dFace>(E);
  if (!f) return;
  const TFPoint c[4] = {f->GetPoint(), f->Point1, f->GetPoint2(), f->GetPoint3()};
  const bool patterned = CurrentLines && !CurrentLines->IsSolid();
  TScaleGuard guard(CurrentLines);
  // Asked once before the loop. Each call multiplies the scale again, so asking for every side
  // would stretch the pattern from side to side.
  const bool dashed = patterned && PatternVisible(E);
  for (int i = 0; i < 4; ++i) {
    if (f->InvisibleEdges & (1 << i)) continue;
    const TFPoint& a = c[i];
    const TFPoint& b = c[(i + 1) % 4];
    if (dashed) {
      Dashes.Clear();
      CurrentLines->GetDashedLine(a, b, Dashes);
      DrawDashes(E, Dashes);
      continue;
    }
    platform::Point d[3] = {ToDevice(a), ToDevice(b)};
    if (d[0] == d[1]) {
      OutPixel(d[0], EntityColor);
      continue;
    }
    int32_t n = 2;
    if (ThinPen()) d[n++] = {d[1].x, d[1].y + 1};
    OutPolyline(d, n);
  }
}

// ---- curves and polylines ----

void TkxRenderer::DrawCurve(TkxCADBasePolyline* E) {
  // A spline drawn through its fit points takes the polyline path. It is no TkxDXFPolyline unless
  // its class says so, and DrawPolyline then passes over its mesh and width steps.
  if (auto* s = kx_cast<TkxDXFSpline>(E); s && s->UseFitPoints()) {
    DrawPolyline(E);
    return;
  }
  const bool closed = E->GetClosed();
  if (CurrentLines && !CurrentLines->IsSolid()) {
    TScaleGuard guard(CurrentLines);
    if (PatternVisible(E)) {
      Dashes.Clear();
      // Only a circle is passed to the pattern as closed; for the other curves the dashes run
      // along the listed points without a closing segment.
      ApplyPattern(E, &E->GetPoints(), closed && (E->GetEntType() == ceCircle), Dashes);
      DrawDashes(E, Dashes);
      return;
    }
  }
  // Reached for solid line types and also for patterns too fine to be seen at this zoom.
  DrawPointList(E, E->GetPoints(), closed);
}

void TkxRenderer::DrawPolyline(TkxCADBasePolyline* E) {
  auto* pl = kx_cast<TkxDXFPolyline>(E);
  const TFPointList& pts = E->GetPoints();

  // A polygon mesh: every row and every column of its grid.
  if (pl && pl->IsPolygonMesh() && pl->MCount > 0 && pl->NCount > 0 &&
      int64_t(pl->MCount) * pl->NCount <= pts.GetCount()) {
    // The vertices are stored row by row, so row i, column j is at i * n + j: in a 3 x 4 grid, row
    // 2, column 1 is point 9. That grid gives 3 + 4 = 7 figures. A mesh with fewer points than its
    // grid needs does not get here.
    const int32_t m = pl->MCount, n = pl->NCount;
    const bool closedM = E->GetClosed(), closedN = E->GetClosedN();
    DashPoints.clear();
    DashCounts.clear();
    for (int32_t i = 0; i < m; ++i) {
      for (int32_t j = 0; j < n; ++j) DashPoints.push_back(ToDevice(pts.GetPoint(i * n + j)));
      // A grid closed along N repeats the first point of each row; closed along M, each column
      // repeats its point of row 0. The counts grow by one to match.
      if (closedN) DashPoints.push_back(ToDevice(pts.GetPoint(i * n)));
      DashCounts.push_back(n + (closedN ? 1 : 0));
    }
    for (int32_t j = 0; j < n; ++j) {
      for (int32_t i = 0; i < m; ++i) DashPoints.push_back(ToDevice(pts.GetPoint(i * n + j)));
      if (closedM) DashPoints.push_back(ToDevice(pts.GetPoint(j)));
      DashCounts.push_back(m + (closedM ? 1 : 0));
    }
    OutPolyPolyline(DashPoints, DashCounts);
    return;
  }

  // A polyface mesh: the visible edges of every face, each a figure of its
  // own. Indices count from 1; a negative start hides an edge, 0 ends the
  // face; indices outside the vertex list are left out.
  if (pl && pl->IsPolyFaceMesh()) {
    const std::vector<int32_t>& faces = *pl->GetFaceList();
    const int32_t count = pts.GetCount();
    DashPoints.clear();
    DashCounts.clear();
    for (size_t f = 0; f + 4 <= faces.size(); f += 4) {
      int32_t k = 0;
      while (k < 4 && faces[f + size_t(k)] != 0) ++k;
      // k is the number of corners before the first 0, and a face needs at least two. For the
      // entries 1, -2, 3, 0 there are three corners: edge 1-2 is drawn, 2-3 is hidden by the minus
      // sign, and 3-1 closes the face.
      for (int32_t i = 0; i < k && k >= 2; ++i) {
        const int32_t a = faces[f + size_t(i)], b = faces[f + size_t((i + 1) % k)];
        if (a < 0) continue;
        // The sign of b belongs to the edge that starts there, so only its absolute value counts
        // as the end of this one.
        const int32_t ia = a - 1, ib = std::abs(b) - 1;
        if (ia < 0 || ia >= count || ib < 0 || ib >= count) continue;
        DashPoints.insert(DashPoints.end(), {ToDevice(pts.GetPoint(ia)), ToDevice(pts.GetPoint(ib))});
        DashCounts.push_back(2);
      }
    }
    OutPolyPolyline(DashPoints, DashCounts);
    return;
  }

  const bool closed = E->GetClosed();

  // A polyline with thickness: bottom and top outlines and the edges between.
  if (const double t = E->GetThickness(); t != 0 && pts.GetCount() >= 2) {
    const TFPoint ext = E->GetExtrusion();
    const TFPoint up{ext.X * t, ext.Y * t, ext.Z * t};
    const int32_t n = pts.GetCount();
    DashPoints.clear();
    DashCounts.clear();
    // The first pass has no shift and gives the bottom outline, the second gives the top. A closed
    // polyline of 3 points ends with the counts 4, 4, 2, 2, 2, the last three being the upright
    // edges. This branch returns, so neither the line pattern nor the wide segments are drawn for
    // it.
    for (const TFPoint& shift : {TFPoint{0, 0, 0}, up}) {
      for (int32_t i = 0; i < n; ++i) DashPoints.push_back(ToDevice(AddFPoints(pts.GetPoint(i), shift)));
      if (closed) DashPoints.push_back(ToDevice(AddFPoints(pts.GetPoint(0), shift)));
      DashCounts.push_back(n + (closed ? 1 : 0));
    }
    for (int32_t i = 0; i < n; ++i) {
      DashPoints.insert(DashPoints.end(), {ToDevice(pts.GetPoint(i)), ToDevice(AddFPoints(pts.GetPoint(i), up))});
      DashCounts.push_back(2);
    }
    OutPolyPolyline(DashPoints, DashCounts);
    return;
  }

  const bool solid = !CurrentLines || CurrentLines->IsSolid();
  // The collected device points stand in for the vertices only if their number is the same;
  // otherwise DrawPointList transforms and thins the vertices.
  if (solid && DrawableFromPoints && DevCount == pts.GetCount() && DevCount >= 2) {
    Figure.assign(DevPoints.begin(), DevPoints.begin() + DevCount);
    if (closed && DevCount > 2) {
      // Drawn as a path because closeFigure adds the segment back to the first point and joins it
      // there like any other corner. Figure therefore does not repeat its first point.
      Canvas.beginPath();
      Canvas.polyline(Figure.data(), int32_t(Figure.size()));
      Canvas.closeFigure();
      Canvas.endPath();
      Canvas.strokePath();
    } else {
      // The tail differs from the point before it, so the single-pixel case below can only arise
      // when the pen is not thin.
      if (ThinPen()) Figure.push_back({Figure.back().x, Figure.back().y + 1});
      if (std::all_of(Figure.begin(), Figure.end(), [&](const platform::Point& q) { return q == Figure[0]; }))
        OutPixel(Figure[0], EntityColor);
      else
        OutPolyline(Figure.data(), int32_t(Figure.size()));
    }
  } else if (solid) {
    DrawPointList(E, pts, closed);
  } else {
    // Covers DrawDashes as well, which compares the scaled pattern length with the pixel size.
    TScaleGuard guard(CurrentLines);
    if (PatternVisible(E)) {
      Dashes.Clear();
      ApplyPattern(E, &pts, closed, Dashes);
      DrawDashes(E, Dashes);
    } else {
      DrawPointList(E, pts, closed);
    }
  }

  // Wide segments: their quadrilaterals filled in the entity colour.
  if (pl) {
    const TFPointList* wide = pl->GetWidthOutline();
    if (wide && wide->GetCount() > 3) {
      SetCanvasColor(EntityColor, ctBrush);
      Figure.clear();
      for (int32_t i = 0; i < wide->GetCount(); ++i) Figure.push_back(ToDevice(wide->GetPoint(i)));
      // Four points make one quadrilateral, so an incomplete group at the end is dropped: 10
      // points leave 8.
      Figure.resize(Figure.size() / 4 * 4);
      OutQuads(Figure);
    }
  }
}

// Draws the list as one plain figure. A point is taken when it lies more than the tolerance away
// from the last taken one, on some axis; the last point passed over in between is added as well.
// Fewer than two points draw nothing, and two points are drawn without thinning, whether closed or
// not.
void TkxRenderer::DrawPointList(TkxDXFEntity*, const TFPointList& Points, bool Closed) {
  const int32_t n = Points.GetCount();
  if (n < 2) return;
  Figure.clear();
  if (n == 2) {
    const platform::Point a = ToDevice(Points.GetPoint(0)), b = ToDevice(Points.GetPoint(1));
    if (a == b) {
      OutPixel(a, EntityColor);
      return;
    }
    Figure.insert(Figure.end(), {a, b});
    if (ThinPen()) Figure.push_back({b.x, b.y + 1});
    OutPolyline(Figure.data(), int32_t(Figure.size()));
    return;
  }
  // The thinning compares points before they are transformed, so the half pixel is needed in the
  // units of the drawing.
  const double t = PixelTolerance(0.5);
  TFPoint last = Points.GetPoint(0);
  Figure.push_back(ToDevice(last));
  int32_t passed = -1;  // the last point passed over since the last taken one
  for (int32_t i = 1; i < n; ++i) {
    const TFPoint p = Points.GetPoint(i);
    // Measured from the last taken point, not from the previous one, so many tiny steps add up
    // until one is taken. With a tolerance of 0.5 and X values 0, 0.3, 0.4 and 2, the figure gets
    // 0, then 0.4 and 2.
    if (!differsBy(p, last, t)) {
      passed = i;
      continue;
    }
    if (passed >= 0) {
      // Keeps the corner the thinning would lose.
      const platform::Point q = ToDevice(Points.GetPoint(passed));
      if (!(q == Figure.back())) Figure.push_back(q);
      passed = -1;
    }
    Figure.push_back(ToDevice(p));
    last = p;
  }
  // The list ended on points passed over; the last of them is added so that the line reaches its
  // real end.
  if (passed >= 0) {
    const platform::Point q = ToDevice(Points.GetPoint(passed));
    if (!(q == Figure.back())) Figure.push_back(q);
  }
  if (Closed) {
    Figure.push_back(Figure.front());
  } else if (ThinPen()) {
    Figure.push_back({Figure.back().x, Figure.back().y + 1});
  }
  if (Figure.size() >= 2) OutPolyline(Figure.data(), int32_t(Figure.size()));
}

// List holds the dashes as pairs of points in drawing coordinates. The caller must keep its scale
// guard alive during this call, since the current scale enters the test below.
void TkxRenderer::DrawDashes(TkxDXFEntity* E, const TFPointList& List) {
  // A polyline whose whole outline is smaller than its pattern is drawn as it is.
  if (auto* pl = kx_cast<TkxDXFPolyline>(E)) {
    const double tol = PixelTolerance(1.5);
    const bool small = !CurrentLines || CurrentLines->IsSolid() ||
                       CurrentLines->GetPatternLength() * CurrentLines->GetScale() < tol;
    if (small) {
      const TFPointList& pts = pl->GetPoints();
      bool near = true;
      for (int32_t i = 1; i < pts.GetCount() && near; ++i) {
        // Each segment is tested by itself, in X and Y only; one segment longer than the tolerance
        // is enough to keep the dashes.
        const TFPoint a = pts.GetPoint(i - 1), b = pts.GetPoint(i);
        near = std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
      }
      if (near) {
        DrawPointList(E, pts, pl->GetClosed());
        return;
      }
    }
  }
  DashPoints.clear();
  DashCounts.clear();
  DotPoints.clear();
  DotCounts.clear();
  const bool thin = ThinPen();
  for (int32_t i = 0; i + 1 < List.GetCount(); i += 2) {
    const platform::Point a = ToDevice(List.GetPoint(i)), b = ToDevice(List.GetPoint(i + 1));
    if (a == b) {
      // A dash that shrinks to one pixel becomes an upright step of one pixel. Dots have lists of
      // their own because their figures always have two points, while dashes have three with a
      // thin pen.
      DotPoints.insert(DotPoints.end(), {a, {a.x, a.y + 1}});
      DotCounts.push_back(2);
      continue;
    }
    if (thin) {
      DashPoints.insert(DashPoints.end(), {a, b, {b.x, b.y + 1}});
      DashCounts.push_back(3);
    } else {
      DashPoints.insert(DashPoints.end(), {a, b});
      DashCounts.push_back(2);
    }
  }
  if (thin) {
    OutPolyPolyline(DashPoints, DashCounts);
  } else {
    // Without a thin pen every dash holds exactly two points, so dash i starts at 2 * i.
    for (size_t i = 0; i < DashCounts.size(); ++i) OutPolyline(DashPoints.data() + 2 * i, 2);
  }
  OutPolyPolyline(DotPoints, DotCounts);
}

// Tells whether one pattern length covers more than 1.5 pixels, and as a side effect leaves the
// pattern's scale multiplied by the drawing's and the entity's. With a pattern scale of 0.5, a
// drawing scale of 2 and an entity scale of 3 it becomes 3; a second call would make it 18. Call
// it once under each TScaleGuard, before ApplyPattern.
bool TkxRenderer::PatternVisible(TkxDXFEntity* E) {
  if (!CurrentLines) return false;
  const TkxDXFConverter* conv = Image.Converter();
  const double lt = conv ? conv->GetLineTypeScale() : 1.0;
  CurrentLines->SetScale(lt * CurrentLines->GetScale() * E->GetLineTypeScale());
  // In DWG and DXF drawings the plain view matrix is used, which fits ApplyPattern: there the
  // dashes do not grow or shrink with the block reference.
  const TFMatrix& m = Image.IsDWGOrDXF() ? Image.GetViewMatrix() : State.Matrix;
  return CurrentLines->GetPatternLength() * CurrentLines->GetScale() > PixelTolerance(1.5, m);
}

// Appends the dashes to Out as pairs of points. Points may be null for a line, whose ends are read
// from the entity; other entities without Points add nothing. In a block reference the geometry is
// enlarged by the block's scale, dashed, and reduced again: at scale 2 a dash of length 1 is
// stored with length 0.5, and the reference brings it back to 1.
void TkxRenderer::ApplyPattern(TkxDXFEntity* E, const TFPointList* Points, bool Closed, TFPointList& Out) {
  if (!CurrentLines) return;
  // Inside scaled block references of DWG and DXF drawings the dashes keep
  // their size in the drawing.
  TFPoint s{1, 1, 1};
  const bool blockScale = Image.IsDWGOrDXF() && State.CurrentInsert;
  if (blockScale) {
    s = GetMatrixScale(State.InsertMatrix, 1e-100);
    // The negated test catches NaN as well as values near 0, either of which would spoil the
    // division in unscaled.
    for (double* v : {&s.X, &s.Y, &s.Z})
      if (!(std::fabs(*v) >= 1e-100)) *v = 1;
  }
  // Out may already hold points; only those from this index on are scaled back at the end.
  const int32_t first = Out.GetCount();
  if (auto* l = kx_cast<TkxDXFLine>(E); l && E->GetEntType() == ceLine) {
    CurrentLines->GetDashedLine(scaled(l->GetPoint(), s), scaled(l->Point1, s), Out);
  } else if (Points) {
    TFPointList copy;
    if (blockScale)
      for (int32_t i = 0; i < Points->GetCount(); ++i) copy.Add(scaled(Points->GetPoint(i), s));
    const TFPointList& pts = blockScale ? copy : *Points;
    // Polylines start the pattern again at every vertex unless they ask for
    // one running on (honoured in DWG and DXF drawings).
    auto* pl = kx_cast<TkxDXFPolyline>(E);
    const uint8_t type = E->GetEntType();
    // For a polyline the part list tells where the pattern starts anew. A continuous line type in
    // a DWG or DXF drawing, and any other curve, goes through GetDashedPolyline as one run.
    if (pl && (type == cePolyline || type == ceLWPolyline) &&
        !(pl->GetContinuousLineType() && Image.IsDWGOrDXF())) {
      if (kx_cast<TkxCADPointPolyline>(pl)) {
        // Each point a part of its own.
        TkxIntegerList parts;
        parts.SetCapacity(pl->GetPointCount());
        for (int32_t i = 0; i < pl->GetPointCount(); ++i) parts.Add(1);
        CurrentLines->GetDashedPolylineSegments(pts, parts, Closed, Out);
      } else {
        CurrentLines->GetDashedPolylineSegments(pts, pl->GetPartList(), Closed, Out);
      }
    } else
      CurrentLines->GetDashedPolyline(pts, &Out, Closed);
  }
  if (blockScale)
    for (int32_t i = first; i < Out.GetCount(); ++i) Out.SetPoint(i, unscaled(Out.GetPoint(i), s));
}

}  // namespace kv::cad
