#pragma once
// The mesher of B-rep faces: surfaces evaluated and inverted, edges turned
// into point chains, and a face's loops triangulated in the surface's
// parameter space (ear clipping with holes bridged in), then refined so that
// curved faces follow their surface. Plane faces are exact; cones,
// cylinders, spheres and tori are meshed on their parameter grids trimmed by
// the loops; spline surfaces in their knot domain, the loops' points put
// into it by inversion (a face whose loops leave the surface or cross its
// seam is meshed from its boundary in its best plane).

#include <cstdint>
#include <vector>

#include "cad/entities/kinds/kxacisservices.h"

namespace kv::cad {

struct TkxMeshTriangle {
  int32_t A, B, C;
};

// The mesh of one face in model space (the body's placement not applied).
struct TkxFaceMesh {
  std::vector<TFPoint> Vertices;
  std::vector<TF2DPoint> Params;  // the vertices in parameter space
  std::vector<TkxMeshTriangle> Triangles;
  // The area of the surface over the parameter triangles (numerically
  // integrated), as against the area of the flat triangles; 0 unless asked.
  double SurfaceArea = 0;
  double FlatArea() const;
};

// The points of an edge from its start to its end point along its curve
// (in the edge's own direction); Step is the largest angle step in radians.
std::vector<TFPoint> SampleEdge(const TkxBrepEdge& Edge, double Step);

// A point of a B-spline curve at parameter T (within the knot domain).
TFPoint EvalBs3Curve(const TkxBrepBs3Curve& Curve, double T);

// The largest angle step of curved surfaces in radians (7.5 degrees).
inline constexpr double BrepMeshStep = 0.1309;

// Meshes one face; false (and an empty mesh) when the face cannot be meshed.
// Step: the largest angle step of curved surfaces in radians; WithArea: the
// surface area integrated as well (seven points a triangle).
bool MeshBrepFace(const TkxBrepFace& Face, TkxFaceMesh& Mesh, double Step = BrepMeshStep, bool WithArea = true);

// Triangulates a polygon with holes (outer ring and hole rings, any
// orientation) by ear clipping; answers triangles over the concatenated
// points (outer first, then each hole). False when it fails.
bool TriangulatePolygon(const std::vector<std::vector<TF2DPoint>>& Rings, std::vector<TkxMeshTriangle>& Triangles);

}  // namespace kv::cad
