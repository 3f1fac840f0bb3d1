/*
 * Walks the entities of a layout and keeps the layout's block, plot settings and bounding box. A
 * layout has no entity list of its own: its list operations go to its block, which is created on
 * first need when the drawing has a block table. WalkLayoutEntities prepares the walk state held
 * by the converter and hands over to the block, and entities then run the callback if they pass
 * the clip filter. Loaded completes the block record and plot settings before it computes the box.
 */
#include "cad/entities/model/kxlayouts.h"

#include <algorithm>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFLayout, TkxDXFObjectEntity)

bool IsRotatedMatrix(const TFMatrix& M) {
  // The comparison with zero is exact. A quarter turn about Z has entries off the diagonal and
  // counts as rotated, while scaling, mirroring and an exact half turn, with -1, -1, 1 on the
  // diagonal, do not.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (r != c && M.M[r][c] != 0) return true;
  return false;
}

// ---- the walk steps of entities and groups ----

int32_t TkxDXFEntity::Iterate(TkxDXFConverter* Converter, const TkxIterateProc& Proc, const TkxIterateProc&) {
  if (!PassesIterateFilter(Converter)) return 0;
  return Proc ? Proc(this) : 0;
}

// Outside conversion mode 1, or without clipping, everything passes. With clipping on, an entity
// without a valid box is left out, and so is everything if the clip box itself is bad.
bool TkxDXFEntity::PassesIterateFilter(TkxDXFConverter* Converter) const {
  if (!Converter || Converter->ConversionMode != 1 || !Converter->ClipByBox) return true;
  TFRect box;
  GetBox(box);
  if (IsBadRect(box) || IsBadRect(Converter->ClipBox)) return false;
  // GetBox answers in the entity's own coordinates, so inside a block the box must be carried
  // through the walk's matrix before it is compared with the clip box.
  if (Converter->IterateState) TransformRect(box, Converter->IterateState->Matrix);
  // TransformRect gives a normalised box.
  return CompareFRects(Converter->ClipBox, box) != -1;
}

int32_t TkxDXFGroup::IterateEntities(TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                                     const TkxIterateProc& FinishProc) {
  // The result is that of the last child that is not null, or -1 if there is none. Results of
  // earlier children don't stop the loop.
  int32_t r = -1;
  // A child's callback may not change the list it is walked from; indices
  // keep the walk safe should it do so anyway.
  for (std::size_t i = 0; i < Entities.size(); ++i)
    if (TkxDXFEntity* e = Entities[i]) r = e->Iterate(Converter, Proc, FinishProc);
  return r;
}

// ---- walk state scope ----

TkxIterateStateScope::TkxIterateStateScope(TkxDXFConverter* AConverter, TkxIterateState* State)
    : Converter(AConverter), Previous(AConverter ? AConverter->IterateState : nullptr) {
  // The converter keeps only the pointer, so the state must outlive this scope. Nested scopes
  // restore one another in reverse order.
  if (Converter) Converter->IterateState = State;
}

TkxIterateStateScope::~TkxIterateStateScope() {
  if (Converter) Converter->IterateState = Previous;
}

int32_t WalkLayoutEntities(TkxDXFLayout* Layout, TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                           const TkxIterateProc& FinishProc) {
  if (!Layout) return 0;
  TkxDXFBlock* block = Layout->GetPaperSpaceBlock();
  if (!block) return 0;
  // A walker that set no state walks with one of its own (identity).
  TkxIterateState own;
  std::unique_ptr<TkxIterateStateScope> scope;
  // The scope is declared after the state, so it is destroyed first and the converter never points
  // to a dead state. A state set by the walker is used as it is.
  if (Converter && !Converter->IterateState) scope = std::make_unique<TkxIterateStateScope>(Converter, &own);
  if (Converter) {
    // Resets what an earlier insert may have left behind. Matrix is not touched, so a placement
    // chosen by the walker still applies to the clip filter.
    TkxIterateState& s = *Converter->IterateState;
    s.CurrentInsert = nullptr;
    s.InsertMatrix = IdentityMatrix;
    s.InheritedColor = 0x2FFFFFFF;
    s.XScale = 0;
    s.YScale = 0;
    s.Lines = ContinuousLines;
  }
  return block->IterateEntities(Converter, Proc, FinishProc);
}

// ---- layout ----

TkxDXFLayout::TkxDXFLayout() : Name("Model"), PlotSettings(std::make_unique<TkxDXFPlotSettings>()) {}

TkxDXFLayout::~TkxDXFLayout() = default;

// Reading, replacing, extracting and clearing use the block only if it exists; asking a layout for
// its count never creates one.
int32_t TkxDXFLayout::GetEntityCount() const { return Block ? Block->GetEntityCount() : 0; }
TkxDXFEntity* TkxDXFLayout::GetEntity(int32_t Index) const { return Block ? Block->GetEntity(Index) : nullptr; }
TkxDXFEntity* TkxDXFLayout::ExtractEntity(int32_t Index) { return Block ? Block->ExtractEntity(Index) : nullptr; }
int32_t TkxDXFLayout::IndexOfEntity(const TkxDXFEntity* Entity) const {
  return Block ? Block->IndexOfEntity(Entity) : -1;
}
int32_t TkxDXFLayout::IndexOfName(std::string_view N) const { return Block ? Block->IndexOfName(N) : -1; }
void TkxDXFLayout::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (Block) Block->SetEntity(Index, Entity);
}
void TkxDXFLayout::Clear(bool FreeChildren) {
  if (Block) Block->Clear(FreeChildren);
}

// Adding is what brings a missing block into being. It fails with -1 if there is no drawing or
// block table to create it in.
int32_t TkxDXFLayout::AddEntity(TkxDXFEntity* Entity) {
  TkxDXFBlock* b = GetPaperSpaceBlock();
  return b ? b->AddEntity(Entity) : -1;
}

bool TkxDXFLayout::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  TkxDXFBlock* b = GetPaperSpaceBlock();
  return b && b->InsertEntity(Index, Entity);
}

TkxDXFBlock* TkxDXFLayout::GetPaperSpaceBlock() {
  // Returns the present block, which may be null when nothing can be created.
  if (Block || !Converter || !Converter->Blocks) return Block;
  auto* b = kx_cast<TkxDXFBlock>(
      Converter->CreateEntry(Converter->Blocks, TkxDXFBlock::ClassInfo, GetDefaultBlockName()));
  if (!b) return nullptr;
  b->SetIsLayoutBlock(true);
  // Both the block and its record are registered by handle, as each is an entity of its own.
  Converter->RegisterHandle(b);
  Converter->RegisterHandle(b->GetBlockRecord());
  Block = b;
  return b;
}

void TkxDXFLayout::SetPaperSpaceBlock(TkxDXFBlock* B) {
  // The old mark is cleared before the new one is set; in the other order, passing the current
  // block again would leave it unmarked.
  if (Block) Block->SetIsLayoutBlock(false);
  Block = B;
  if (Block) Block->SetIsLayoutBlock(true);
}

void TkxDXFLayout::SetPlotSettings(const TkxDXFPlotSettings* S) {
  // Copies the contents, so the caller keeps its object. PlotSettings exists from the constructor
  // on and is used without a null test.
  if (S && S != PlotSettings.get()) PlotSettings->AssignEntity(S);
}

// The drawing's first layout is the model; a layout that belongs to no drawing counts as one too.
bool TkxDXFLayout::IsModel() const { return !Converter || Converter->GetLayout(0) == this; }

void TkxDXFLayout::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  // A source of another class gives only the base data. The block is not copied, so the entities
  // stay with the source layout.
  auto* s = kx_cast<TkxDXFLayout>(Source);
  if (!s || s == this) return;
  Name = s->Name;
  PlotSettings->AssignEntity(s->PlotSettings.get());
}

// Whether the entity counts for the layout's box.
static bool countsInLayoutBox(const TkxDXFEntity* E, const TkxDXFConverter* C) {
  uint8_t t = E->GetEntType();
  if (t == ceNone || !E->GetVisible()) return false;
  if (t == cePoint && C && const_cast<TkxDXFConverter*>(C)->GetPointDisplayMode() != 0) return false;
  // Decided before the layer is looked at, so a viewport counts even on a layer that is off or
  // frozen.
  if (t == ceViewport) return true;
  TkxDXFLayer* layer = E->GetLayer();
  if (!layer || (layer->IsVisible() && !layer->IsFrozen())) return true;
  // Frozen hides an insert with its contents, whereas off leaves the children to be asked.
  if (layer->IsFrozen() || !E->IsInsert()) return false;
  // An insert on a layer that is off still shows the children of its block
  // (or the entities it holds) that lie on visible layers.
  auto shows = [](const TkxDXFEntity* c) {
    TkxDXFLayer* l = c ? c->GetLayer() : nullptr;
    return l && l->IsVisible() && !l->IsFrozen() && !l->FrozenInViewport;
  };
  auto* referrer = dynamic_cast<const IkxBlockReferrer*>(E);
  // Held entities take the place of the block: if none of them shows, the block is not tried.
  if (referrer && referrer->HoldsEntities()) {
    for (int32_t i = 0, n = referrer->GetHeldCount(); i < n; ++i)
      if (shows(referrer->GetHeld(i))) return true;
    return false;
  }
  const TkxDXFBlock* blockEnt = referrer ? referrer->GetReferredBlock() : nullptr;
  if (!blockEnt) return false;
  for (int32_t i = 0, n = blockEnt->GetEntityCount(); i < n; ++i)
    if (shows(blockEnt->GetEntity(i))) return true;
  return false;
}

void TkxDXFLayout::UpdateBox() {
  if (Block) Block->SetLoaded(false);
  // Starts from the empty box, which remains if no entity counts. One visible child is enough to
  // bring in the whole box of its insert.
  Box = EmptyFRect;
  for (int32_t i = 0, n = GetEntityCount(); i < n; ++i) {
    TkxDXFEntity* e = GetEntity(i);
    if (!e || !countsInLayoutBox(e, Converter)) continue;
    TFRect b;
    e->GetBox(b);
    UnionFRect(Box, b);
  }
}

void TkxDXFLayout::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFConverter* c = AConverter ? AConverter : Converter;
  if (Block && Block->GetBlockRecord()) Block->GetBlockRecord()->FinishLoading(c);
  std::string ps = PlotSettings->GetName();
  // Named settings are looked up among the drawing's objects and copied into the layout's own,
  // unless the name leads back to those settings or to the layout itself.
  if (!ps.empty() && c)
    if (TkxDXFSection* objects = c->GetObjectsSection())
      if (auto* other = kx_cast<TkxDXFPlotSettings>(objects->FindEntityByName(ps));
          other && other != PlotSettings.get() && static_cast<TkxDXFEntity*>(other) != this)
        PlotSettings->AssignEntity(other);
  // The converter must be set before UpdateBox, which asks it for the point display mode.
  if (AConverter) SetConverter(AConverter);
  UpdateBox();
  TkxDXFObjectEntity::Loaded(AConverter);
}

}  // namespace kv::cad
