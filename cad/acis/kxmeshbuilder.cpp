/*
 * Turns the surfaces and loops of a solid's faces into drawing entities, or draws its edges as a
 * wire frame while meshing is off. BuildACISGeometry parses the data, then lets the entity drive
 * the hooks that InstallACIS registers. Per face these fill a context found by its handle:
 * beginMakeShape must come before the surface and edges, because it drops the old ones, and
 * endMakeShape meshes what has gathered. The result reaches the creator through a TkxMeshOutput,
 * and the creator puts it into the innermost open block. EndBlock and Finish then hand the pieces
 * to the database, inner ones first.
 */
#include "cad/acis/kxmeshbuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>

#include "cad/acis/kxbrepmesh.h"
#include "cad/acis/kxsatbin.h"
#include "cad/acis/kxsatparser.h"
#include "cad/acis/kxwireframe.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

namespace kxmeshbuilder {

// A depth, not a flag: each DisableMeshing on this thread needs its own EnableMeshing. The switch
// below it holds for all threads, and isAvailable wants both clear.
thread_local int meshingOff = 0;
std::atomic<bool> meshingSwitchedOff{false};
double meshStep = BrepMeshStep;
int blockNumber = 0;

// The state of one face in the mesher.
struct MeshContext {
  const TkxMeshOutput* Output = nullptr;
  std::array<std::array<double, 3>, 4> Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
  double Scale = 1;
  std::shared_ptr<TkxBrepSurface> Surface;
  bool Reversed = false;
  std::vector<TkxBrepLoop> Wires;
};

std::map<int32_t, std::unique_ptr<MeshContext>>& contexts() {
  static std::map<int32_t, std::unique_ptr<MeshContext>> table;
  return table;
}
// Handles count up from 1, so a context whose Value2 is 0 is found nowhere and the hooks answer it
// with -1 or false.
int32_t nextContext = 1;

MeshContext* find(const TkxMeshContext& C) {
  auto it = contexts().find(C.Value2);
  return it == contexts().end() ? nullptr : it->second.get();
}

// The point is a row vector: the first three matrix rows carry the axes and the fourth the offset.
// Scale acts before the offset, which is therefore not scaled. With unit axes, Scale 2 and offset
// (10, 0, 0), the point (1, 2, 3) lands on (12, 4, 6).
TFPoint place(const MeshContext& C, const TFPoint& P) {
  const auto& m = C.Matrix;
  return {C.Scale * (P.X * m[0][0] + P.Y * m[1][0] + P.Z * m[2][0]) + m[3][0],
          C.Scale * (P.X * m[0][1] + P.Y * m[1][1] + P.Z * m[2][1]) + m[3][1],
          C.Scale * (P.X * m[0][2] + P.Y * m[1][2] + P.Z * m[2][2]) + m[3][2]};
}


bool isAvailable() { return meshingOff == 0 && !meshingSwitchedOff.load(); }

int32_t initContext(TkxMeshContext& C) {
  C.Value2 = nextContext++;
  if (nextContext <= 0) nextContext = 1;
  contexts()[C.Value2] = std::make_unique<MeshContext>();
  return 0;
}

int32_t freeContext(TkxMeshContext& C) {
  contexts().erase(C.Value2);
  return 0;
}

int32_t initParser(TkxMeshContext& C, uintptr_t P) {
  MeshContext* m = find(C);
  if (!m) return -1;
  // The output is borrowed, not owned, and must outlive its use in endMakeShape. Passing 0
  // detaches it; the face is then still meshed but reported to nobody.
  m->Output = reinterpret_cast<const TkxMeshOutput*>(P);
  return 0;
}

int32_t beginMakeShape(TkxMeshContext& C, const TkxMeshShapeParams& P) {
  MeshContext* m = find(C);
  if (!m) return -1;
  m->Matrix = P.Matrix;
  // A scale of zero, infinity or NaN counts as 1, since it would collapse or spoil every placed
  // vertex. Negative scales pass through and mirror.
  m->Scale = std::isfinite(P.Scale) && P.Scale != 0 ? P.Scale : 1;
  // Without this reset a face whose surface is refused would be meshed with the surface and loops
  // of the face before it. Reversed needs no reset, as it is set together with the surface.
  m->Surface.reset();
  m->Wires.clear();
  return 0;
}

int32_t beginWire(TkxMeshContext& C) {
  MeshContext* m = find(C);
  if (!m) return -1;
  m->Wires.emplace_back();
  return 0;
}

// There is nothing to close: edges go to the last wire until beginWire appends another. The answer
// just tells whether the context exists.
int32_t endWire(TkxMeshContext& C, int32_t, int32_t) { return find(C) ? 0 : -1; }

int32_t endMakeShape(TkxMeshContext& C, const TkxEndShapeRecord&) {
  MeshContext* m = find(C);
  if (!m) return -1;
  if (!m->Surface) return 0;  // the failure path of a refused surface
  // The mesh is made anew each time and not kept: a solid's meshes live in
  // its entities, and a context holding them too would double the memory of
  // large solids.
  TkxFaceMesh mesh;
  {
    TkxBrepFace face;
    face.Surface = m->Surface;
    face.Reversed = m->Reversed;
    face.Loops = m->Wires;
    // The last argument leaves out the surface area, which nothing here reads. A face that cannot
    // be meshed gives -1 and reports no triangles.
    if (!MeshBrepFace(face, mesh, meshStep, false)) return -1;
  }
  if (m->Output && m->Output->Mesh) {
    // The whole face at once, its vertices placed in the drawing.
    for (TFPoint& p : mesh.Vertices) p = place(*m, p);
    // The mesh receiver takes precedence: when both are set, Segment is not called.
    m->Output->Mesh(mesh.Vertices, mesh.Triangles, m->Output->Creator);
    return 0;
  }
  // Each triangle as a closed outline.
  if (m->Output && m->Output->Segment)
    for (const TkxMeshTriangle& t : mesh.Triangles) {
      const TFPoint a = place(*m, mesh.Vertices[std::size_t(t.A)]);
      const TFPoint b = place(*m, mesh.Vertices[std::size_t(t.B)]);
      const TFPoint c = place(*m, mesh.Vertices[std::size_t(t.C)]);
      // Each side starts where the one before ended, which NewOrContinuePolyline needs to join
      // them: a-b makes a line, b-c turns it into a polyline of three vertices, and c-a adds the
      // fourth, which closes it.
      m->Output->Segment(a, b, m->Output->Creator);
      m->Output->Segment(b, c, m->Output->Creator);
      m->Output->Segment(c, a, m->Output->Creator);
    }
  return 0;
}

// A kind outside this list leaves the context without a surface, so endMakeShape later returns 0
// and makes no mesh.
bool addFaceSurface(TkxBrepRoot&, TkxMeshContext& C, TkxBrepFace& Face) {
  MeshContext* m = find(C);
  if (!m || !Face.Surface) return false;
  switch (Face.Surface->GetGeometryKind()) {
    case bgkPlane: case bgkCone: case bgkSphere: case bgkTorus: case bgkSpline:
      m->Surface = Face.Surface;
      m->Reversed = Face.Reversed;
      return true;
    default:
      return false;
  }
}

bool addEdge(TkxBrepRoot&, TkxMeshContext& C, TkxBrepEdge& Edge, int32_t CoedgeReversed) {
  MeshContext* m = find(C);
  if (!m) return false;
  // An edge that comes before any beginWire opens the first loop itself, as back() on an empty
  // list is undefined.
  if (m->Wires.empty()) m->Wires.emplace_back();
  TkxBrepCoedge co;
  co.Reversed = CoedgeReversed != 0;
  co.Edges.push_back(Edge);
  m->Wires.back().Coedges.push_back(std::move(co));
  // The answer speaks of the curve's kind only. The edge has been stored by now, so even one
  // answered with false, such as an edge without a curve, takes part in the loop.
  const uint8_t k = Edge.Curve ? Edge.Curve->GetGeometryKind() : uint8_t(bgkNone);
  return k == bgkEllipse || k == bgkExact || k == bgkStraight;
}

bool convertBinary(const std::string& Data, uint8_t Sep, uint8_t Term, std::string& Text) {
  TkxSATBinToTxtConv conv(Data.data(), Data.size());
  if (!conv.Convert(char(Sep), char(Term))) return false;
  // Text is written only after a successful conversion; on data that is not binary the caller's
  // string stays as it was.
  Text = conv.GetText();
  return !Text.empty();
}

// The two byte arguments are ignored, because BuildACISGeometry reads the separator and terminator
// from the entity's own ParamByte1 and ParamByte2.
bool parseEntity(TkxDXFConverter* Database, TkxDXFACISEntity& Entity, uint8_t, uint8_t) {
  return BuildACISGeometry(Database, Entity);
}

void regionOn() { DisableMeshing(); }
void regionOff() { EnableMeshing(); }

}  // namespace kxmeshbuilder

using namespace kxmeshbuilder;

void DisableMeshing() { ++meshingOff; }
void EnableMeshing() {
  // The depth must not fall below zero: at -1 the tests against 0 would report meshing as off, and
  // the next DisableMeshing would turn it on.
  if (meshingOff > 0) --meshingOff;
}
bool MeshingEnabled() { return meshingOff == 0; }
void SwitchMeshingOff(bool Off) { meshingSwitchedOff.store(Off); }
bool MeshingSwitchedOff() { return meshingSwitchedOff.load(); }
void SetMeshAngleStep(double Step) { meshStep = std::isfinite(Step) && Step > 0 ? std::clamp(Step, 0.005, 1.5) : BrepMeshStep; }
double MeshAngleStep() { return meshStep; }
std::size_t LiveMeshContexts() { return contexts().size(); }

// ---- the packed polyface mesh ----

KX_CLASS_DEF(TkxBrepFaceMesh, TkxDXFPolyline)

void TkxBrepFaceMesh::SetMesh(const std::vector<TFPoint>& V, std::vector<int32_t> Faces) {
  Clear(true);
  SetFlags32(pfPolyface);
  Points.Clear();
  Points.AppendPoints(V);
  PartList.Clear();
  // What reading the vertex entities would give: a part of one point per
  // vertex, of four indices per face record.
  for (std::size_t i = 0; i < V.size(); ++i) PartList.Add(1);
  // Incomplete records at the end are not counted. Four vertices and two triangles (eight indices)
  // give the parts 1, 1, 1, 1, 4, 4, with MCount 4 and NCount 2.
  for (std::size_t i = 0; i + 4 <= Faces.size(); i += 4) PartList.Add(4);
  MCount = int32_t(V.size());
  // The count must be taken before Faces is moved into FaceList below, which leaves the parameter
  // without its contents.
  NCount = int32_t(Faces.size() / 4);
  FaceList = std::make_unique<std::vector<int32_t>>(std::move(Faces));
  UpdateBox();
}

void TkxBrepFaceMesh::BuildPoints() {
  if (GetVertexCount() > 0) TkxDXFPolyline::BuildPoints();
}

void TkxBrepFaceMesh::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPolyline::AssignEntity(Source);
  auto* s = dynamic_cast<const TkxBrepFaceMesh*>(Source);
  // The packed data is copied only from a mesh that has no vertex entities. With them, the base
  // class's copy is left as it is.
  if (!s || s->GetVertexCount() > 0) return;
  Points.Clear();
  Points.AppendList(s->Points);
  PartList.Clear();
  for (int32_t i = 0; i < s->PartList.GetCount(); ++i) PartList.Add(s->PartList.GetItem(i));
  // The list has a single owner, so the copy gets a vector of its own and later changes to one
  // mesh do not reach the other.
  FaceList = s->FaceList ? std::make_unique<std::vector<int32_t>>(*s->FaceList) : nullptr;
  UpdateBox();
}

// ---- the creator ----

TkxSatCreatorEntity::TkxSatCreatorEntity(TkxDXFConverter* ADatabase, TkxDXFACISEntity* ATarget)
    : Database(ADatabase), Target(ATarget) {}

TkxSatCreatorEntity::~TkxSatCreatorEntity() {
  while (!Stack.empty()) EndBlock();
}

// The innermost index face comes first, then its block, and the target once no block is open. A
// shell block has a null index face, so the inserts of its face blocks land in the shell block
// itself.
TkxDXFEntity* TkxSatCreatorEntity::container() const {
  if (!IndexFaces.empty() && IndexFaces.back()) return IndexFaces.back();
  if (!Stack.empty()) return Stack.back();
  return Target;
}

void TkxSatCreatorEntity::Prepare(TkxDXFEntity* E) {
  if (!Target) return;
  E->SetLayer(Target->GetLayer());
  E->SetLineType(Target->GetLineType());
  E->SetLineTypeScale(Target->GetLineTypeScale());
  E->SetColorCAD(Stack.empty() ? Target->GetColorCAD() : TkxColorCAD(0, 0));
}

// Takes ownership: an entity that finds no container or is refused is deleted here, so callers
// must not touch it afterwards.
void TkxSatCreatorEntity::AddEntity(TkxDXFEntity* E) {
  TkxDXFEntity* c = container();
  if (!c || c->AddEntity(E) < 0) {
    delete E;
    return;
  }
  // Only direct children of the target are remembered for Finish; those inside blocks are finished
  // when EndBlock closes their block.
  if (c == Target) Made.push_back(E);
}

void TkxSatCreatorEntity::BeginBlock(int32_t FaceIndex) {
  TkxDXFEntity* section = Database ? Database->GetSection(skBlocks) : nullptr;
  if (!section || !Target) {
    // Without a database the pieces stay under the solid itself.
    Stack.push_back(nullptr);
    Inserts.push_back(nullptr);
    IndexFaces.push_back(nullptr);
    return;
  }
  auto* block = new TkxDXFBlock();
  Database->DoCreateEntity(block);
  std::string name;
  // The counter runs on across solids, and names already taken are passed over: if the drawing
  // holds kxBrepBlock_1, the first block made becomes kxBrepBlock_2.
  do name = "kxBrepBlock_" + std::to_string(++blockNumber);
  while (Database->BlockByName(name));
  block->SetName(name);
  block->SetColorCAD(TkxColorCAD(0, 0));
  if (section->AddEntity(block) < 0) {
    delete block;
    Stack.push_back(nullptr);
    Inserts.push_back(nullptr);
    IndexFaces.push_back(nullptr);
    return;
  }
  auto* insert = new TkxDXFInsert();
  // Prepared while the new block is not yet on the stack: a shell's insert thus takes the target's
  // colour, and a face's insert inside a shell takes BYBLOCK, which passes that colour down.
  Prepare(insert);
  insert->SetBlock(block);
  // The container must be asked for before the push below; afterwards it would be the new block,
  // and the insert would sit inside the block it refers to.
  TkxDXFEntity* outer = container();
  if (!outer || outer->AddEntity(insert) < 0) {
    delete insert;
    insert = nullptr;
  } else if (outer == Target) {
    Made.push_back(insert);
  }
  // Stack, Inserts and IndexFaces grow by one entry on every path, null where something failed,
  // because EndBlock pops all three together.
  Stack.push_back(block);
  Inserts.push_back(insert);
  if (FaceIndex >= 0) {
    auto* face = new TkxDXFACISIndexFace();
    face->AssignEntity(Target);
    face->SetColorCAD(TkxColorCAD(0, 0));
    face->Owner = Target;
    face->Index = FaceIndex;
    if (block->AddEntity(face) < 0) {
      delete face;
      // With a null index face the face's pieces go straight into the block.
      face = nullptr;
    }
    IndexFaces.push_back(face);
  } else {
    IndexFaces.push_back(nullptr);
  }
}

void TkxSatCreatorEntity::EndBlock() {
  if (Stack.empty()) return;
  TkxDXFBlock* block = Stack.back();
  TkxDXFInsert* insert = Inserts.back();
  // The pops come first so that container() below names the outer container again, the one that
  // received this block's insert.
  Stack.pop_back();
  Inserts.pop_back();
  IndexFaces.pop_back();
  if (!block) return;
  // Empty index faces go; inserts of empty blocks go with their blocks.
  for (int32_t i = block->GetEntityCount() - 1; i >= 0; --i) {
    TkxDXFEntity* e = block->GetEntity(i);
    if (!e) continue;
    auto* ins = kx_cast<TkxDXFInsert>(e);
    const bool emptyFace = kx_cast<TkxDXFACISIndexFace>(e) && e->GetEntityCount() == 0;
    const bool emptyInsert = ins && (!ins->GetBlock() || ins->GetBlock()->GetEntityCount() == 0);
    if (emptyFace || emptyInsert) {
      // The inner block is noted before its insert is deleted, as it can't be asked for
      // afterwards.
      TkxDXFBlock* inner = ins ? ins->GetBlock() : nullptr;
      delete block->ExtractEntity(i);
      if (inner && Database) Database->DeleteBlock(inner, true);
      continue;
    }
    if (Database) {
      // Entities under an index face are finished before the index face, and both before the block
      // that holds them.
      for (int32_t k = 0, n = e->GetEntityCount(); k < n && kx_cast<TkxDXFACISIndexFace>(e); ++k)
        Database->Loads(e->GetEntity(k));
      Database->Loads(e);
    }
  }
  // A face that gave no mesh ends here: its block held just an index face without children, which
  // the loop above removed, so the block is empty and goes too.
  if (block->GetEntityCount() == 0 && insert) {
    // Nothing came into the block: it goes with its insert.
    TkxDXFEntity* outer = container();
    const int32_t at = outer ? outer->IndexOfEntity(insert) : -1;
    if (at >= 0) {
      delete outer->ExtractEntity(at);
      // The deleted insert may still stand in Made; left there, Finish would pass a dangling
      // pointer to the database.
      for (auto& m : Made)
        if (m == insert) m = nullptr;
      if (Database) Database->DeleteBlock(block, true);
      return;
    }
  }
  if (Database) Database->Loads(block);
}

// A typical run is -1, 0, EndFace, 1, EndFace, -1: the faces 0 and 1 get blocks inside the first
// shell's block, and the second -1 closes that shell before it opens the next.
void TkxSatCreatorEntity::BeginFace(int32_t Index) {
  if (Index < 0)
    while (!Stack.empty()) EndBlock();
  BeginBlock(Index);
}

void TkxSatCreatorEntity::EndFace() {
  // Closes one level only, so the shell block stays open for its next face.
  if (!Stack.empty()) EndBlock();
}

void TkxSatCreatorEntity::NewOrContinuePolyline(const TFPoint& A, const TFPoint& B) {
  TkxDXFEntity* c = container();
  if (!c) return;
  auto near = [](const TFPoint& P, const TFPoint& Q) {
    return std::fabs(P.X - Q.X) <= 1e-9 && std::fabs(P.Y - Q.Y) <= 1e-9 && std::fabs(P.Z - Q.Z) <= 1e-9;
  };
  TkxDXFEntity* last = nullptr;
  int32_t lastIndex = -1;
  // Inserts and index faces are skipped, as they may stand behind the last drawn piece without
  // being part of the outline.
  for (int32_t i = c->GetEntityCount() - 1; i >= 0; --i) {
    TkxDXFEntity* e = c->GetEntity(i);
    if (e && !kx_cast<TkxDXFInsert>(e) && !kx_cast<TkxDXFACISIndexFace>(e)) {
      last = e;
      lastIndex = i;
      break;
    }
  }
  if (auto* poly = kx_cast<TkxDXFPolyline>(last)) {
    const int32_t n = poly->GetVertexCount();
    // A closed triangle outline (four vertices) is not continued: chains
    // across a whole face would grow one polyline without end.
    if (n > 0 && n < 4 && near(poly->GetVertex(n - 1)->Point, A)) {
      auto* v = new TkxDXFVertex();
      v->Point = B;
      poly->AddEntity(v);
      return;
    }
  } else if (auto* line = kx_cast<TkxDXFLine>(last); line && !kx_cast<TkxDXFSolid>(last)) {
    // Only the end of the last piece is compared with A, so a segment given the other way round
    // starts a new line. A line (0,0)-(1,0) followed by (1,0)-(1,1) becomes a polyline of three
    // vertices.
    if (near(line->Point1, A)) {
      // The line becomes a 3D polyline with its two points and the new one.
      const int32_t at = lastIndex;
      auto* poly = new TkxDXFPolyline();
      poly->AssignEntity(line);
      poly->SetFlags32(poly->GetFlags32() | TkxCADBasePolyline::pf3D);
      for (const TFPoint& p : {line->Point, line->Point1, B}) {
        auto* v = new TkxDXFVertex();
        v->Point = p;
        poly->AddEntity(v);
      }
      if (at >= 0) {
        // The polyline takes the line's place in the container, and Made must follow it, or Finish
        // would load the line that was replaced.
        c->SetEntity(at, poly);
        if (c == Target)
          for (auto& m : Made)
            if (m == line) m = poly;
        return;
      }
      delete poly;
    }
  }
  auto* line = new TkxDXFLine();
  Prepare(line);
  line->Point = A;
  line->Point1 = B;
  AddEntity(line);
}

void TkxSatCreatorEntity::AddMesh(const std::vector<TFPoint>& Vertices, const std::vector<TkxMeshTriangle>& Triangles) {
  const std::size_t nv = Vertices.size();
  // Polyface indices count from 1 in 32 bits; the mesher makes far fewer.
  if (nv < 3 || Triangles.empty() || nv >= std::size_t(INT32_MAX) || Triangles.size() >= std::size_t(INT32_MAX)) return;
  auto usable = [](const TFPoint& P) {
    return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z) && std::fabs(P.X) <= 9e9 &&
           std::fabs(P.Y) <= 9e9 && std::fabs(P.Z) <= 9e9;
  };
  std::vector<bool> ok(nv);
  for (std::size_t i = 0; i < nv; ++i) ok[i] = usable(Vertices[i]);
  // Each undirected edge is drawn by the first triangle that has it.
  std::unordered_set<uint64_t> drawn;
  drawn.reserve(Triangles.size() * 3);
  auto firstTime = [&](int32_t A, int32_t B) {
    // The smaller index goes into the upper half of the key, so 2-5 and 5-2 are the same edge. The
    // result is true for the first triangle that brings it.
    const uint64_t lo = uint32_t(std::min(A, B)), hi = uint32_t(std::max(A, B));
    return drawn.insert(lo << 32 | hi).second;
  };
  std::vector<int32_t> records;
  records.reserve(Triangles.size() * 4);
  for (const TkxMeshTriangle& t : Triangles) {
    const int32_t c[3] = {t.A, t.B, t.C};
    bool good = true;
    // The range test stands before the lookup in ok, which a negative or too large index would
    // read out of bounds.
    for (int32_t k : c) good = good && k >= 0 && std::size_t(k) < nv && ok[std::size_t(k)];
    // Dropped triangles leave before they claim their edges; otherwise an edge would be hidden in
    // the neighbour that is really drawn.
    if (!good || t.A == t.B || t.B == t.C || t.C == t.A) continue;
    for (int k = 0; k < 3; ++k) {
      const int32_t from = c[k], to = c[(k + 1) % 3];
      // The sign belongs to the edge that starts at this corner. Triangles (0,1,2) and (0,2,3)
      // give 1, 2, 3, 0 and -1, 3, 4, 0: the shared edge 0-2 was drawn by the first.
      records.push_back(firstTime(from, to) ? from + 1 : -(from + 1));
    }
    records.push_back(0);
  }
  if (records.empty()) return;
  // A vertex no face uses stands on a usable one, so that the extents stay.
  std::vector<TFPoint> points = Vertices;
  // Records exist, so at least one vertex is usable and the search can't run off the end. Bad
  // points are replaced rather than removed, because the records already hold positions in this
  // list.
  const std::size_t good = std::size_t(std::find(ok.begin(), ok.end(), true) - ok.begin());
  for (std::size_t i = 0; i < nv; ++i)
    if (!ok[i]) points[i] = Vertices[good];
  auto* mesh = new TkxBrepFaceMesh();
  Prepare(mesh);
  mesh->SetMesh(points, std::move(records));
  AddEntity(mesh);
}

// Entries set to null by EndBlock are passed over, and the list is emptied so that a second call
// finishes nothing twice.
void TkxSatCreatorEntity::Finish() {
  // The inserts of the shell blocks too, now that their blocks are closed:
  // an insert not finished has no box and is never drawn.
  if (Database)
    for (TkxDXFEntity* e : Made)
      if (e) Database->Loads(e);
  Made.clear();
}

void AddMeshSegment(const TFPoint& A, const TFPoint& B, void* Creator) {
  auto ok = [](const TFPoint& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); };
  if (!ok(A) || !ok(B) || !Creator) return;
  // Both ends must lie beyond the limit on the same axis for the segment to go: X values of 1e10
  // and 2e10 drop it, 1e10 and 0 keep it.
  auto far = [](double a, double b) { return std::fabs(a) > 9e9 && std::fabs(b) > 9e9; };
  if (far(A.X, B.X) || far(A.Y, B.Y) || far(A.Z, B.Z)) return;
  static_cast<TkxSatCreatorEntity*>(Creator)->NewOrContinuePolyline(A, B);
}

void AddFaceMesh(const std::vector<TFPoint>& Vertices, const std::vector<TkxMeshTriangle>& Triangles, void* Creator) {
  if (Creator) static_cast<TkxSatCreatorEntity*>(Creator)->AddMesh(Vertices, Triangles);
}

// ---- the parse with its wire frame or meshes ----

bool BuildACISGeometry(TkxDXFConverter* Database, TkxDXFACISEntity& Entity) {
  if (Entity.GetModelerData().empty()) return false;
  TkxSATParser parser(Database);
  TkxSATOptions options;
  options.Separator = char(Entity.ParamByte1);
  options.Terminator = char(Entity.ParamByte2);
  TkxBrepRoot& root = Entity.BrepRootForParser();
  bool ok = false;
  try {
    // A false result does not stop the build: whatever the root holds is still drawn, and the
    // result is returned at the end. An exception, by contrast, clears the entity.
    ok = parser.ParseText(Entity.GetModelerData(), options, root);
  } catch (...) {
    Entity.Clear(true);
    return false;
  }
  if (Database)
    for (const std::string& m : parser.GetMessages()) Database->LoadReport.SolidMessages.push_back(m);
  TkxSatCreatorEntity creator(Database, &Entity);
  if (MeshBuilderIsAvailable()) {
    TkxMeshOutput output;
    // The output, the request and the creator live on this stack frame, and the contexts keep the
    // output's address beyond the run; hence the reset to 0 afterwards.
    output.Segment = &AddMeshSegment;
    output.Mesh = &AddFaceMesh;
    output.Creator = &creator;
    TkxBrepBuildRequest request{&creator, -1};
    Entity.RunMeshBuilder({}, reinterpret_cast<uintptr_t>(&output), reinterpret_cast<uintptr_t>(&request));
    // Later re-emissions find no output any more.
    if (Entity.GetFaceList())
      for (TkxBrepFace* f : *Entity.GetFaceList())
        if (f && f->Context.IsValid()) MeshBuilderInitParser(f->Context, 0);
  } else {
    // The wire frame: a region keeps each loop whole (its outlines are read
    // back loop by loop), a solid draws an edge of two faces once.
    BuildWireFrame(root, creator, meshStep, kx_cast<TkxDXFRegion>(&Entity) != nullptr);
  }
  creator.Finish();
  return ok;
}

// Plain assignments: a repeated call writes the same pointers again and replaces whatever else was
// put into these hooks.
void InstallACIS() {
  {
    ACISServices.ConvertBinaryToText = &convertBinary;
    ACISServices.ParseEntity = &parseEntity;
    ACISServices.SetSATRegionMode = &regionOn;
    ACISServices.ClearSATRegionMode = &regionOff;
    ACISServices.AddFaceSurface = &addFaceSurface;
    ACISServices.AddEdge = &addEdge;
    MeshBuilderCalls.IsAvailable = &isAvailable;
    MeshBuilderCalls.InitContext = &initContext;
    MeshBuilderCalls.FreeContext = &freeContext;
    MeshBuilderCalls.InitParser = &initParser;
    MeshBuilderCalls.BeginMakeShape = &beginMakeShape;
    MeshBuilderCalls.EndMakeShape = &endMakeShape;
    MeshBuilderCalls.BeginWire = &beginWire;
    MeshBuilderCalls.EndWire = &endWire;
  }
}

}  // namespace kv::cad
