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

struct TkxBrepEdge {
  std::shared_ptr<void> Curve;  // the parser's curve data
};
struct TkxBrepCoedge {
  std::vector<TkxBrepEdge> Edges;
};
struct TkxBrepLoop {
  std::vector<TkxBrepCoedge> Coedges;
};
struct TkxBrepFace {
  std::shared_ptr<void> Surface;  // null: the face has no surface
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
  std::array<std::array<double, 3>, 4> Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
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
  bool (*AddEdge)(TkxBrepRoot& Root, TkxMeshContext& Context, TkxBrepEdge& Edge, int32_t Loop) = nullptr;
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
