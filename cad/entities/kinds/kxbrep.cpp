/*
 * Holds a solid's drawable pieces as groups that share one pen line, and runs the mesh builder for
 * the groups that have a context. RunMeshBuilder packs converter parameters and two values into a
 * context record and passes it to the virtual BuildFromParams, which recolours children in the
 * base entity and calls the parser and vector-file reader in a group. Copying goes up the class
 * chain first, then each level adds its own fields. Parent and owner pointers are shared by
 * copies, not owned.
 */
#include "cad/entities/kinds/kxbrep.h"

namespace kv::cad {

KX_CLASS_DEF(TkxBrepEntity, TkxDXFGroup)
KX_CLASS_DEF(TkxBrepGroup, TkxBrepEntity)
KX_CLASS_DEF(TkxBrepGroupChild, TkxBrepGroup)
KX_CLASS_DEF(TkxBrepIndexFace, TkxBrepGroupChild)
KX_CLASS_DEF(TkxDXFACISIndexFace, TkxBrepEntity)

TkxBrepEntity::TkxBrepEntity() : PenLine(std::make_unique<TkxDXFPenLine>()) {}

TkxBrepEntity::~TkxBrepEntity() {
  // The base class cannot free the draw group any more: by then it no longer
  // sees that this class has one. Its entities are not owned by it.
  if (TkxDXFGroup* g = DrawGroup) {
    DrawGroup = nullptr;
    g->ReleaseEntities();
    delete g;
  }
}

// The colour is read back through GetColorCAD, which answers from the pen line, so the children
// get what the pen line holds after the change.
void TkxBrepEntity::SetColorCAD(const TkxColorCAD& Color) {
  PenLine->SetColorCAD(Color);
  TkxDXFGroup::SetColorCAD(Color);
  const TkxColorCAD c = GetColorCAD();
  for (TkxDXFEntity* e : Entities)
    if (e) e->SetColorCAD(c);
}

void TkxBrepEntity::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFGroup::AssignEntity(Source);
  if (auto* s = kx_cast<TkxBrepEntity>(Source)) PenLine->AssignEntity(s->PenLine.get());
}

int32_t TkxBrepEntity::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                               const TkxIterateProc& FinishProc) {
  // The destructor of this local runs on return and on an exception alike, after the result of the
  // children has been computed.
  struct Finish {
    const TkxIterateProc& F;
    TkxBrepEntity* E;
    ~Finish() {
      if (F) F(E);
    }
  } finish{FinishProc, this};
  if (Proc) Proc(this);
  return IterateEntities(AConverter, Proc, FinishProc);
}

void TkxBrepEntity::BuildFromParams(const TkxBrepContextRecord&, const TkxBrepConverterParams&) {
  SetColorCAD(GetColorCAD());
}

void TkxBrepEntity::RunMeshBuilder(const TkxBrepConverterParams& Params, uintptr_t Value1, uintptr_t Value2) {
  if (!MeshBuilderIsAvailable()) return;
  TkxBrepContextRecord context{};
  context = {Params.Field(8), Params.Field(9), Params.Field(4), Params.Field(5),
             Params.Field(6), Params.Field(12), Value1,          Value2};
  BuildFromParams(context, Params);
}

TkxBrepGroup::~TkxBrepGroup() {
  // The children go first (the group's destruction), the context after.
  FreeEntities();
  // Whatever the list still refers to is dropped before the base destructors run.
  ReleaseEntities();
  if (MeshContext.IsValid()) MeshBuilderFreeContext(MeshContext);
}

void TkxBrepGroup::AssignEntity(const TkxDXFEntity* Source) {
  TkxBrepEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxBrepGroup>(Source);
  if (!s) return;
  Name = s->Name;
  // Children are copied only between objects of exactly the same class. A related class passes on
  // just its name and the base settings. MeshContext is left out here, so the copy initialises and
  // frees one of its own.
  if (&s->GetClass() == &GetClass()) {
    Clear(true);
    AddCopiesOf(s, nullptr);
  }
}

void TkxBrepGroup::BuildFromParams(const TkxBrepContextRecord& Context, const TkxBrepConverterParams& Params) {
  // Value2 of zero marks a context that is not initialised yet, so repeated calls reuse the first
  // one.
  if (MeshContext.Value2 == 0) MeshBuilderInitContext(MeshContext);
  MeshBuilderInitParser(MeshContext, reinterpret_cast<uintptr_t>(&Context));
  const TkxVectFileRecord1 first{{Params.Field(1), Params.Field(2), Params.Field(3), Params.Field(8)}};
  // The second record keeps the address of this local, so it must not be used after this call
  // returns.
  const uintptr_t copy = Params.Field(10);
  const TkxVectFileRecord2 second{Params.Field(7), &copy, Params.Field(11), Params.Field(13), Params.Field(14)};
  MeshBuilderFile3DVectFile(MeshContext, first, second);
}

void TkxBrepGroupChild::AssignEntity(const TkxDXFEntity* Source) {
  TkxBrepGroup::AssignEntity(Source);
  if (auto* s = kx_cast<TkxBrepGroupChild>(Source)) Parent = s->Parent;
}

void TkxBrepIndexFace::AssignEntity(const TkxDXFEntity* Source) {
  TkxBrepGroupChild::AssignEntity(Source);
  if (auto* s = kx_cast<TkxBrepIndexFace>(Source)) Index = s->Index;
}

void TkxDXFACISIndexFace::AssignEntity(const TkxDXFEntity* Source) {
  TkxBrepEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFACISIndexFace>(Source)) {
    Index = s->Index;
    Owner = s->Owner;
  }
}

std::unique_ptr<TkxObject> TkxStackObject::Pop() {
  if (Items.empty()) return nullptr;
  // Ownership moves out first, so pop_back destroys only an empty pointer.
  std::unique_ptr<TkxObject> r = std::move(Items.back());
  Items.pop_back();
  return r;
}

}  // namespace kv::cad
