#pragma once
// What the solid entities need of the ACIS side and of the mesh-building
// library, reached through hook tables that are empty by default:
// - the binary-to-text conversion of ACIS data, the SAT parser, its region
//   mode and the surface and edge hand-over of the B-rep root;
// - the mesh-building library, loaded at run time by whoever provides it.
// A missing hook makes its call fail: the conversion and parse report
// false, every mesh-builder call reports -1, and MeshBuilderIsAvailable is
// false. The solids then keep their data and build no meshes.
//
// The B-rep tree below is the shape the SAT parser fills under an ACIS
// entity: bodies, lumps, shells and faces, each face with its loops of
// coedges and edges and its own mesh context. The geometry of surfaces and
// curves belongs to the parser; the tree only carries it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFACISEntity;

// The mesh builder's context of one group or face: the second value is
// non-zero once the context is initialised.
struct TkxMeshContext {
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 0;
  bool IsValid() const { return Value2 != 0; }
  void Reset() { *this = TkxMeshContext{}; }
};

// The record that ends a face's shape; all zero on the failure path.
struct TkxEndShapeRecord {
  std::array<uint8_t, 20> Bytes{};
};

// What starts a face's shape: the body's placement (four rows of three
// values), two values of the body and whether the face has more than 50
// loops.
struct TkxMeshShapeParams {
  std::array<std::array<double, 3>, 4> Matrix{};
  int32_t BodyValue1 = 0;
  int32_t BodyValue2 = 0;
  bool LargeFace = false;
  double Scale = 1;  // the body's scale
};

// The converter parameters the SAT parser fills for the mesh build: a record
// of fourteen fields (field N of the record is Fields[N - 1]).
struct TkxBrepConverterParams {
  std::array<uintptr_t, 14> Fields{};
  uintptr_t Field(int N) const { return Fields[std::size_t(N - 1)]; }
};

// The context record a B-rep entity hands to its build step: eight fields.
using TkxBrepContextRecord = std::array<uintptr_t, 8>;

// The two records of the mesh builder's vector-file call.
struct TkxVectFileRecord1 {
  std::array<uintptr_t, 4> Fields{};
};
struct TkxVectFileRecord2 {
  uintptr_t Field1 = 0;
  const uintptr_t* Reference = nullptr;  // a copy of one parameter field
  uintptr_t Field3 = 0, Field4 = 0, Field5 = 0;
};

// ---- the B-rep tree ----

// The kind of a surface or curve.
enum TkxBrepGeometryKind : uint8_t {
  bgkNone = 0, bgkCone = 3, bgkPlane = 4, bgkSphere = 5, bgkTorus = 6, bgkSpline = 7,
  bgkEllipse = 8, bgkExact = 9, bgkBSpline = 10, bgkStraight = 11
};

// Range bounds that stand for "no bound".
inline constexpr double BrepNoRangeStart = 5e-324;
inline constexpr double BrepNoRangeEnd = 1.7e308;

class TkxEntityBrep {
 public:
  virtual ~TkxEntityBrep() = default;
  virtual uint8_t GetGeometryKind() const { return bgkNone; }
};

class TkxBrepEntityGeometry : public TkxEntityBrep {};
class TkxBrepSurface : public TkxBrepEntityGeometry {};

class TkxBrepInterval : public TkxBrepEntityGeometry {
 public:
  double RangeStart = BrepNoRangeStart;
  double RangeEnd = BrepNoRangeEnd;
  bool HasRange() const { return RangeStart != BrepNoRangeStart && RangeEnd != BrepNoRangeEnd; }
};
class TkxBrepCurve : public TkxBrepInterval {};

// B-spline data of a curve or of one direction of a surface: the knots are
// kept once each with their multiplicities.
class TkxBrepBs3Curve : public TkxBrepCurve {
 public:
  uint8_t GetGeometryKind() const override { return bgkBSpline; }
  int32_t Degree = 0;
  int32_t Closure = 0;  // open 0, closed 1, periodic 2
  std::vector<TFPoint> ControlPoints;
  std::vector<double> Knots;
  std::vector<int32_t> Multiplicities;
  std::vector<double> Weights;  // empty: not rational
  // The knots, each repeated by its multiplicity.
  std::vector<double> KnotVector() const;
};

class TkxBrepBs3Surface : public TkxEntityBrep {
 public:
  int32_t Degree = 0;
  int32_t Closure = 0;      // open 0, closed 1, periodic 2
  int32_t Singularity = 0;  // none 0, low 1, high 2, both 3
  std::vector<double> Knots;
  std::vector<int32_t> Multiplicities;
  std::vector<double> KnotVector() const;
};

class TkxBrepEllipsCurve : public TkxBrepCurve {
 public:
  uint8_t GetGeometryKind() const override { return bgkEllipse; }
  TFPoint Centre{0, 0, 0};
  TFPoint Normal{0, 0, 1};
  TFPoint MajorAxis{1, 0, 0};  // its length is the major radius
  double Ratio = 1;
};

class TkxBrepStraightCurve : public TkxBrepCurve {
 public:
  uint8_t GetGeometryKind() const override { return bgkStraight; }
  TFPoint Direction{1, 0, 0};
  TFPoint RootPoint{0, 0, 0};
};

class TkxBrepIntCurve : public TkxBrepCurve {};

class TkxBrepExactCurve : public TkxBrepIntCurve {
 public:
  uint8_t GetGeometryKind() const override { return bgkExact; }
  TkxBrepBs3Curve Spline;
};

class TkxBrepPlaneSurface : public TkxBrepSurface {
 public:
  uint8_t GetGeometryKind() const override { return bgkPlane; }
  TFPoint RootPoint{0, 0, 0};
  TFPoint Normal{0, 0, 1};
  TFPoint UDirection{1, 0, 0};
  uint8_t Reverse = 0;
};

class TkxBrepConeSurface : public TkxBrepSurface {
 public:
  uint8_t GetGeometryKind() const override { return bgkCone; }
  TkxBrepEllipsCurve Base;
  double CosHalfAngle = 1;
  double SinHalfAngle = 0;
  uint8_t Reverse = 0;
  double UScale = 1;
};

class TkxBrepSphereSurface : public TkxBrepSurface {
 public:
  uint8_t GetGeometryKind() const override { return bgkSphere; }
  TFPoint Centre{0, 0, 0};
  double Radius = 1;
  TFPoint UDirection{1, 0, 0};
  TFPoint PoleDirection{0, 0, 1};
  uint8_t Reverse = 0;
};

class TkxBrepTorusSurface : public TkxBrepSurface {
 public:
  uint8_t GetGeometryKind() const override { return bgkTorus; }
  TFPoint Centre{0, 0, 0};
  TFPoint Normal{0, 0, 1};
  double MajorRadius = 1;
  double MinorRadius = 0.5;
  TFPoint UDirection{1, 0, 0};
  uint8_t Reverse = 0;
};

class TkxBrepSplineSurface : public TkxBrepSurface {};

// Control points u-major: point (i, j) is ControlPoints[i * VCount + j].
class TkxBrepExactSplineSurface : public TkxBrepSplineSurface {
 public:
  uint8_t GetGeometryKind() const override { return bgkSpline; }
  TkxBrepBs3Surface U, V;
  int32_t UCount = 0, VCount = 0;
  std::vector<TFPoint> ControlPoints;
  std::vector<double> Weights;  // empty: not rational
};

struct TkxBrepEdge {
  TFPoint StartPoint{0, 0, 0};
  TFPoint EndPoint{0, 0, 0};
  double RangeStart = BrepNoRangeStart;
  double RangeEnd = BrepNoRangeEnd;
  bool Reversed = false;
  std::shared_ptr<TkxBrepCurve> Curve;  // null: no curve the program knows
};
struct TkxBrepCoedge {
  bool Reversed = false;
  std::vector<TkxBrepEdge> Edges;
};
struct TkxBrepLoop {
  std::vector<TkxBrepCoedge> Coedges;
};
struct TkxBrepFace {
  TkxBrepFace() = default;
  TkxBrepFace(const TkxBrepFace&) = delete;
  TkxBrepFace& operator=(const TkxBrepFace&) = delete;
  // Frees a live mesh context.
  ~TkxBrepFace();
  bool Reversed = false;
  std::shared_ptr<TkxBrepSurface> Surface;  // null: the face has no surface
  std::vector<TkxBrepLoop> Loops;
  TkxMeshContext Context;
  TkxEndShapeRecord EndShape;
  bool HasSurface() const { return Surface != nullptr; }
};
struct TkxBrepShell {
  std::vector<std::unique_ptr<TkxBrepFace>> Faces;
};
struct TkxBrepLump {
  std::vector<TkxBrepShell> Shells;
};
struct TkxBrepBody {
  // Rows: the three axes and the translation; a point p becomes
  // Scale * (p.X * row 0 + p.Y * row 1 + p.Z * row 2) + row 3.
  std::array<std::array<double, 3>, 4> Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
  double Scale = 1;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  std::vector<TkxBrepLump> Lumps;
};
// The root of a B-rep tree, owned by its ACIS entity.
class TkxBrepRoot {
 public:
  std::vector<TkxBrepBody> Bodies;
  int32_t FaceCount() const;
};

inline TkxMeshContext& GetFaceMeshContext(TkxBrepFace& Face) { return Face.Context; }

// ---- hooks of the ACIS side ----

struct TkxACISServices {
  // Binary ACIS data to SAT text with the two parameter bytes; false when
  // the data is empty or its header check fails.
  bool (*ConvertBinaryToText)(const std::string& Data, uint8_t Param1, uint8_t Param2, std::string& Text) = nullptr;
  // Parses the entity's modeler data into the tree under its B-rep root.
  bool (*ParseEntity)(TkxDXFConverter* Converter, TkxDXFACISEntity& Entity, uint8_t Param1, uint8_t Param2) = nullptr;
  // The parser reads the following data as a region (planar faces).
  void (*SetSATRegionMode)() = nullptr;
  void (*ClearSATRegionMode)() = nullptr;
  // Hands the face's surface, or an edge's curve, to the mesh builder.
  bool (*AddFaceSurface)(TkxBrepRoot& Root, TkxMeshContext& Context, TkxBrepFace& Face) = nullptr;
  // CoedgeReversed: the sense of the coedge the edge belongs to.
  bool (*AddEdge)(TkxBrepRoot& Root, TkxMeshContext& Context, TkxBrepEdge& Edge, int32_t CoedgeReversed) = nullptr;
};
inline TkxACISServices ACISServices;

// ---- the mesh-building library ----

struct TkxMeshBuilderCalls {
  // Loads the library on first use; true when its parser entry is bound.
  bool (*IsAvailable)() = nullptr;
  int32_t (*InitContext)(TkxMeshContext& Context) = nullptr;
  int32_t (*FreeContext)(TkxMeshContext& Context) = nullptr;
  // With a parameter record (its address) or a mode value.
  int32_t (*InitParser)(TkxMeshContext& Context, uintptr_t ParamsOrMode) = nullptr;
  int32_t (*BeginMakeShape)(TkxMeshContext& Context, const TkxMeshShapeParams& Params) = nullptr;
  int32_t (*EndMakeShape)(TkxMeshContext& Context, const TkxEndShapeRecord& Record) = nullptr;
  int32_t (*BeginWire)(TkxMeshContext& Context) = nullptr;
  int32_t (*EndWire)(TkxMeshContext& Context, int32_t Loop, int32_t Edge) = nullptr;
  int32_t (*File3DVectFile)(TkxMeshContext& Context, const TkxVectFileRecord1& First,
                            const TkxVectFileRecord2& Second) = nullptr;
};
inline TkxMeshBuilderCalls MeshBuilderCalls;

// Each call is guarded: -1 (false) when the entry is missing or the call throws.
bool MeshBuilderIsAvailable();
int32_t MeshBuilderInitContext(TkxMeshContext& Context);
int32_t MeshBuilderFreeContext(TkxMeshContext& Context);
int32_t MeshBuilderInitParser(TkxMeshContext& Context, uintptr_t ParamsOrMode);
int32_t MeshBuilderBeginMakeShape(TkxMeshContext& Context, const TkxMeshShapeParams& Params);
int32_t MeshBuilderEndMakeShape(TkxMeshContext& Context, const TkxEndShapeRecord& Record);
int32_t MeshBuilderBeginWire(TkxMeshContext& Context);
int32_t MeshBuilderEndWire(TkxMeshContext& Context, int32_t Loop, int32_t Edge);
int32_t MeshBuilderFile3DVectFile(TkxMeshContext& Context, const TkxVectFileRecord1& First,
                                  const TkxVectFileRecord2& Second);

}  // namespace kv::cad
