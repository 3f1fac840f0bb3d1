/*
 * Puts guarded calls in front of the mesh-building library and implements the few B-rep tree
 * methods that need code. Each wrapper reads its entry from MeshBuilderCalls when called, so
 * entries may be bound at any time, and a missing or throwing one becomes an error value. Faces
 * rely on this when they release their contexts on destruction.
 */
#include "cad/entities/kinds/kxacisservices.h"

#include <utility>

namespace kv::cad {

namespace kxacisservices {
// Runs a library entry; -1 when it is not bound or raises.
template <class F, class... A>
int32_t guarded(F Entry, A&&... Args) {
  // Callers cannot tell a missing entry from one that threw, as both give -1.
  if (!Entry) return -1;
  try {
    return Entry(std::forward<A>(Args)...);
  } catch (...) {
    return -1;
  }
}
}  // namespace kxacisservices

// Counts faces without a surface too, so the result can exceed the number of meshed faces.
int32_t TkxBrepRoot::FaceCount() const {
  int32_t n = 0;
  for (const auto& b : Bodies)
    for (const auto& l : b.Lumps)
      for (const auto& s : l.Shells) n += int32_t(s.Faces.size());
  return n;
}

namespace kxacisservices {
std::vector<double> repeatKnots(const std::vector<double>& Knots, const std::vector<int32_t>& Mults) {
  std::vector<double> out;
  for (std::size_t i = 0; i < Knots.size(); ++i) {
    // Knots {0, 1} with multiplicities {4, 4} give 0 four times, then 1 four times. A knot without
    // a multiplicity is taken once; one with 0 or less is left out.
    const int32_t m = i < Mults.size() ? Mults[i] : 1;
    for (int32_t k = 0; k < m; ++k) out.push_back(Knots[i]);
  }
  return out;
}
}  // namespace kxacisservices

std::vector<double> TkxBrepBs3Curve::KnotVector() const { return kxacisservices::repeatKnots(Knots, Multiplicities); }
std::vector<double> TkxBrepBs3Surface::KnotVector() const { return kxacisservices::repeatKnots(Knots, Multiplicities); }

TkxBrepFace::~TkxBrepFace() {
  // Faces cannot be copied, so each context has one owner. The guarded call also keeps a library
  // exception from leaving the destructor.
  if (Context.IsValid()) MeshBuilderFreeContext(Context);
}

// Has its own guard because the shared one reports failure as -1, which would turn into true as a
// bool.
bool MeshBuilderIsAvailable() {
  if (!MeshBuilderCalls.IsAvailable) return false;
  try {
    return MeshBuilderCalls.IsAvailable();
  } catch (...) {
    return false;
  }
}

int32_t MeshBuilderInitContext(TkxMeshContext& C) { return kxacisservices::guarded(MeshBuilderCalls.InitContext, C); }
int32_t MeshBuilderFreeContext(TkxMeshContext& C) { return kxacisservices::guarded(MeshBuilderCalls.FreeContext, C); }
int32_t MeshBuilderInitParser(TkxMeshContext& C, uintptr_t P) {
  return kxacisservices::guarded(MeshBuilderCalls.InitParser, C, P);
}
int32_t MeshBuilderBeginMakeShape(TkxMeshContext& C, const TkxMeshShapeParams& P) {
  return kxacisservices::guarded(MeshBuilderCalls.BeginMakeShape, C, P);
}
int32_t MeshBuilderEndMakeShape(TkxMeshContext& C, const TkxEndShapeRecord& R) {
  return kxacisservices::guarded(MeshBuilderCalls.EndMakeShape, C, R);
}
int32_t MeshBuilderBeginWire(TkxMeshContext& C) { return kxacisservices::guarded(MeshBuilderCalls.BeginWire, C); }
int32_t MeshBuilderEndWire(TkxMeshContext& C, int32_t Loop, int32_t Edge) {
  return kxacisservices::guarded(MeshBuilderCalls.EndWire, C, Loop, Edge);
}
int32_t MeshBuilderFile3DVectFile(TkxMeshContext& C, const TkxVectFileRecord1& A, const TkxVectFileRecord2& B) {
  return kxacisservices::guarded(MeshBuilderCalls.File3DVectFile, C, A, B);
}

}  // namespace kv::cad
