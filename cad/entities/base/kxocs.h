#pragma once
// Object coordinate systems of extrusion vectors, placement matrices of
// inserted blocks and view matrices.

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

// The arbitrary-axis rule of CAD drawings: the OCS axes of the extrusion N.
void GetOCSAxes(const TFPoint& N, TFPoint& AX, TFPoint& AY, TFPoint& AZ);
// In place: world point to OCS and back.
void PointWCSToOCS(TFPoint& P, const TFPoint& N);
void PointOCSToWCS(TFPoint& P, const TFPoint& N);
void CopyPointOCSToWCS(const TFPoint& P, const TFPoint& N, TFPoint& Q);
// Exact comparison with (0, 0, 1).
bool IsNonDefaultExtrusion(const TFPoint& N);
// Rows are the OCS axes: maps OCS points to world points.
TFMatrix MakeExtrusionMatrix(const TFPoint& N);
// A turn about the OCS Z axis by Angle degrees, then OCS to world.
TFMatrix MakeExtrusionRotationMatrix(const TFPoint& N, double Angle);
// Base, then a move by Offset, a scale by Scale, the turn by Angle degrees in
// the OCS of N and a move to the insertion point P (given in the OCS).
TFMatrix MakeInsertMatrix(const TFPoint& P, const TFPoint& Scale, const TFPoint& N, const TFPoint& Offset,
                          double Angle, const TFMatrix& Base);
// V turned about Axis by Angle radians (right-hand rule).
TFPoint RotateVectorAboutAxis(const TFPoint& V, const TFPoint& Axis, double Angle);
// World to view coordinates for a view direction and a twist in degrees.
TFMatrix MakeViewDirectionMatrix(const TFPoint& Dir, double Twist);

}  // namespace kv::cad
