#pragma once
// Arcs for the drawing and import side: the parameters for drawing a
// circle, arc or ellipse natively under the walk's matrix, the walk's cached
// scale and rotation, and builders that add arc vertices to polylines or
// make arcs and ellipses from points.

#include <cstdint>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/model/kxresolve.h"

namespace kv::cad {

class TkxDXFEntity;
class TkxDXFArc;
class TkxDXFEllipse;
class TkxDXFPolyline;
class TkxDXFVertex;
class TkxList;
struct TkxIterateState;

// Fills XScale, YScale and Rotation of the state once (nothing when one of
// the scales is already set): the lengths of the first two matrix rows, the
// X scale negative for mirrored axes, the rotation of the X row in degrees.
void UpdateMatrixScaleAngle(TkxIterateState& R);
// Fills Out for a circle, arc or ellipse seen through R's matrix (centre,
// box and end points in world coordinates); Out.Valid is 0 for an extrusion
// other than (0, 0, 1) and (0, 0, -1), an ellipse whose major axis is
// not parallel to an axis, an entity without flattened points or a
// degenerate matrix.
void CalcArcDrawParams(const TkxDXFEntity* E, const TkxIterateState& R, TkxArcDrawParams& Out);

// Curve polygons always; with Polylines set any polyline kind, else splines.
bool IsCurveEntity(const TkxDXFEntity* E, bool Polylines);

// N + 1 vertices on the circle through A, B and C3 (the whole circle when
// Full, else the arc from A towards C3, at most a half circle); false for
// collinear points.
bool AddArcVerticesByThreePoints(TkxDXFPolyline* P, const TFPoint& A, const TFPoint& B, bool Full, int32_t N,
                                 const TFPoint& C3);
// N + 1 vertices C + Radius * (cos t * U + sin t * W), W = unit(Normal x U),
// t from 0 to Sweep (radians).
bool AddArcVerticesByAxes(TkxDXFPolyline* P, const TFPoint& C, const TFPoint& Normal, int32_t N, const TFPoint& U,
                          double Sweep, double Radius);
// A full ellipse about C with the longer of A - C and B - C as major axis
// (B on a tie); start and end angle from StartPt and EndPt when given. Null
// when either axis is 1e-9 or shorter. The caller owns it.
TkxDXFEllipse* MakeEllipseEntity(const TFPoint& C, const TFPoint& A, const TFPoint& B, const TFPoint* EndPt,
                                 const TFPoint* StartPt);
// The arc from P1 to P2 with the bulge, angles in 0..360 degrees.
void SetArcFromBulge(TkxDXFArc* Arc, const TFPoint& P1, const TFPoint& P2, double Bulge);
// A new vertex at P (bulge stored when non-zero) added to the list or the
// polyline; returns it.
TkxDXFVertex* AddVertexToTList(TkxList& L, const TFPoint& P, double Bulge);
TkxDXFVertex* AddVertexToPolyline(TkxDXFPolyline* E, const TFPoint& P, double Bulge);
// The point callback of the curve flattener: bulge 0; Data is a TkxList.
void AddVertexCallback(void* Data, const TFPoint& P);

}  // namespace kv::cad
