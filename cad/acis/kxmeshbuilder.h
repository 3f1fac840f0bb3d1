#pragma once
// The mesh builder of the ACIS solids behind the entity model's hooks: it
// takes a face's surface and the wires of its loops and meshes the face when
// its shape ends. The creator makes of each meshed face one polyface mesh
// (its triangles over shared vertices, an edge between two triangles drawn
// once) inside nested blocks ("kxBrepBlock_" and a number), one block per
// shell and one per meshed face, referenced by inserts under the solid. An
// output without the mesh receiver gets the triangles' outlines as segments,
// which the creator joins into lines and 3D polylines. Without the mesher
// (switched off, or for regions) the parser draws the edges as a wire frame.

#include <cstdint>
#include <string>
#include <vector>

#include "cad/acis/kxbrepmesh.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

class TkxDXFBlock;
class TkxDXFInsert;

// Where the mesher reports a face: its whole mesh (vertices placed in the
// drawing, triangles over them) when Mesh is set, else the outline segments
// of its triangles.
struct TkxMeshOutput {
  void (*Segment)(const TFPoint& A, const TFPoint& B, void* Creator) = nullptr;
  void (*Mesh)(const std::vector<TFPoint>& Vertices, const std::vector<TkxMeshTriangle>& Triangles,
               void* Creator) = nullptr;
  void* Creator = nullptr;
  double Tolerance = 0.001;
};

// The polyface mesh of one meshed face: a POLYLINE whose vertices and face
// records are kept packed (its points and face list filled at once) rather
// than as one vertex entity each; drawn, measured and copied like any
// polyface mesh.
class TkxBrepFaceMesh : public TkxDXFPolyline {
  KX_CLASS_DECL(TkxBrepFaceMesh)
  // The vertices and the face records (four indices each, counted from 1,
  // negative before an edge not drawn, 0 after the last corner).
  void SetMesh(const std::vector<TFPoint>& Vertices, std::vector<int32_t> Faces);
  // The packed points stay (vertex entities, when added, are read as usual).
  void BuildPoints() override;
  void AssignEntity(const TkxDXFEntity* Source) override;
};

// The creator of drawing entities from meshes and wire frames.
class TkxSatCreatorEntity : public IkxBrepFaceCreator {
 public:
  TkxSatCreatorEntity(TkxDXFConverter* Database, TkxDXFACISEntity* Target);
  ~TkxSatCreatorEntity();

  // -1: a new shell block (the previous ones closed); otherwise a block
  // with an index face for that face.
  void BeginFace(int32_t Index) override;
  void EndFace() override;
  void BeginBlock(int32_t FaceIndex);
  void EndBlock();
  // To the current index face, else the current block, else the target.
  void AddEntity(TkxDXFEntity* Entity);
  // A new entity with the target's layer and line type, its colour in the
  // target and BYBLOCK inside blocks.
  void Prepare(TkxDXFEntity* Entity);
  // A segment continues the last polyline (or line) of the current block
  // when it starts where that ends; otherwise it is a new line.
  void NewOrContinuePolyline(const TFPoint& A, const TFPoint& B);
  // One polyface mesh of the triangles (indices into the vertices); an
  // edge that two triangles share is drawn by one of them only. Triangles
  // with an index outside the vertices are left out.
  void AddMesh(const std::vector<TFPoint>& Vertices, const std::vector<TkxMeshTriangle>& Triangles);
  // Entities made in the solid itself (wire frame, inserts of the shell
  // blocks) finished through the database.
  void Finish();

 private:
  TkxDXFEntity* container() const;

  TkxDXFConverter* Database;
  TkxDXFACISEntity* Target;
  std::vector<TkxDXFBlock*> Stack;  // the open blocks, innermost last
  std::vector<TkxDXFInsert*> Inserts;  // the insert of each open block
  std::vector<TkxDXFEntity*> IndexFaces;
  std::vector<TkxDXFEntity*> Made;  // entities added to the target directly
};

// The mesher's callback: a segment with a point that is not finite or lies
// beyond 9e9 on some axis is ignored.
void AddMeshSegment(const TFPoint& A, const TFPoint& B, void* Creator);
// The mesher's callback for a whole face: vertices that are not finite or
// lie beyond 9e9 on some axis leave out the triangles that use them.
void AddFaceMesh(const std::vector<TFPoint>& Vertices, const std::vector<TkxMeshTriangle>& Triangles, void* Creator);

// Meshing switched off on this thread (regions are drawn as wire frames).
void DisableMeshing();
void EnableMeshing();
bool MeshingEnabled();
// Meshing switched off for every solid loaded from now on (they show their
// wire frames); on again with false.
void SwitchMeshingOff(bool Off);
bool MeshingSwitchedOff();
// The largest angle step of the meshes of curved faces and of the wire
// frame's arcs, in radians (BrepMeshStep unless set; 0.005 to 1.5).
void SetMeshAngleStep(double Step);
double MeshAngleStep();
// The number of live mesher contexts (for tests).
std::size_t LiveMeshContexts();

// Parses the entity's data and builds its meshes or its wire frame.
bool BuildACISGeometry(TkxDXFConverter* Database, TkxDXFACISEntity& Entity);

// Fills the entity model's hooks: the binary converter, the parser, the
// region mode and the mesher (again on every call).
void InstallACIS();

}  // namespace kv::cad
