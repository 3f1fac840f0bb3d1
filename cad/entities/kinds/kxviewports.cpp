/*
 * Places model space into a paper-space viewport and walks it with the caller's callbacks. Loaded
 * derives the rectangle and the model-to-paper matrix from the view settings; Iterate reports the
 * viewport itself, then installs that matrix, the clip box and the frozen-layer marks, walks the
 * model layout and puts the walker's state back. A viewport lying in the model-space block itself
 * is kept switched off and without a frame. The clip boundary is looked up by handle when it is
 * asked for.
 */
#include "cad/entities/kinds/kxviewports.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFViewport, TkxDXFPenEntity)

// ---- state ----

bool TkxDXFViewport::inModelSpaceBlock(const TkxDXFConverter* C) const {
  // Layout 0 is taken as model space. Without an owner, a converter or any layouts the answer is
  // false.
  if (!Owner || !C || C->GetLayoutsCount() < 1) return false;
  TkxDXFLayout* model = C->GetLayout(0);
  return model && static_cast<TkxDXFEntity*>(model->GetBlock()) == Owner;
}

bool TkxDXFViewport::InModelSpaceBlock() const { return inModelSpaceBlock(Converter); }

// The test needs Owner and Converter, so both should be set before this call for the model-space
// rule to take effect.
void TkxDXFViewport::SetFrameFlag(uint8_t V) { FrameFlag = InModelSpaceBlock() ? 0 : V; }

void TkxDXFViewport::SetOff(bool Off) {
  // In the model-space block a request to switch on is turned into off. The status bit and Status
  // change together, so the two do not contradict each other.
  bool off = Off || InModelSpaceBlock();
  StatusFlags = off ? StatusFlags | 0x20000u : StatusFlags & ~0x20000u;
  Status = off ? 0 : -1;
}

bool TkxDXFViewport::IsActive() const {
  if (IsOff()) return false;
  // With an owner the index alone decides. Without one the status must be positive, and the
  // viewport with ID 1 also needs a positive index.
  if (Owner) return Index > 0;
  return Status > 0 && (ViewportID != 1 || Index > 0);
}

void TkxDXFViewport::GetBox(TFRect& ABox) const {
  // A switched-off viewport (Status 0) still reports its rectangle; other inactive ones give a bad
  // rectangle, so callers have to test for it.
  if (IsActive() || Status == 0)
    ABox = Box;
  else
    SetBadRect(ABox);
}

// ---- clipping boundary ----

TkxDXFEntity* TkxDXFViewport::ResolveClipBoundary(TkxDXFConverter* AConverter) {
  if (ClipBoundary || !AConverter) return ClipBoundary;
  if (ClipBoundaryHandle == 0) return nullptr;
  if (Owner) {
    int32_t i = Owner->IndexOfHandle(uint64_t(ClipBoundaryHandle));
    if (i < 0) return nullptr;
    ClipBoundary = Owner->GetEntity(i);
    // The pointer now replaces the handle, so later calls return at the top without a search.
    ClipBoundaryHandle = 0;
    return ClipBoundary;
  }
  // Without an owner the result is not stored and the handle stays, so each call searches again.
  TkxDXFEntity* entities = AConverter->GetSection(skEntities);
  return entities ? entities->FindEntityByHandle(uint64_t(ClipBoundaryHandle)) : nullptr;
}

TkxDXFEntity* TkxDXFViewport::GetClipBoundary(TkxDXFConverter* AConverter) {
  TkxDXFEntity* e = ResolveClipBoundary(AConverter);
  if (!e) return nullptr;
  // A polyline needs at least three points to enclose an area, and a region at least one child
  // entity.
  if (auto* p = kx_cast<TkxCADBasePolyline>(e)) return p->GetPointCount() > 2 ? e : nullptr;
  if (e->GetEntType() == ceRegion && e->GetEntityCount() >= 1) return e;
  return nullptr;
}

// ---- loading ----

TFMatrix TkxDXFViewport::BuildMatrix() {
  // Zero heights fall back so that the division holds: a missing view height gives scale 1.
  double psHeight = PSpaceHeight == 0 ? 1.0 : PSpaceHeight;
  double vHeight = ViewHeight == 0 ? psHeight : ViewHeight;
  double s = psHeight / vHeight;
  // The default is stored in the member, so GetStyleOverrides later writes the corrected direction
  // too.
  if (ViewDirection.X == 0 && ViewDirection.Y == 0 && ViewDirection.Z == 0) ViewDirection = DefaultExtrusion;
  TFMatrix v = MakeViewDirectionMatrix(ViewDirection, TwistAngle);
  TFPoint p = TransformPointByMatrix(ViewTarget, v);
  // MSpaceCenter is measured in the view plane, so it is added to the target only after the target
  // was turned. Seen from above with target 0, a paper height of 10 and a view height of 100 give
  // s = 0.1; with centres (50, 20) in model and (5, 5) in paper space t is (0, 3), and model point
  // (50, 20) lands on (5, 5).
  TFPoint t{PSpaceCenter.X - (p.X + MSpaceCenter.X) * s, PSpaceCenter.Y - (p.Y + MSpaceCenter.Y) * s,
            PSpaceCenter.Z - p.Z * s};
  return MultiplyMatrices(v, MakeScaleMatrix({s, s, s}, t));
}

void TkxDXFViewport::Loaded(TkxDXFConverter* AConverter) {
  // Top is the larger Y here, Bottom the smaller.
  Box = {PSpaceCenter.X - PSpaceWidth / 2, PSpaceCenter.Y + PSpaceHeight / 2, 0,
         PSpaceCenter.X + PSpaceWidth / 2, PSpaceCenter.Y - PSpaceHeight / 2, 0};
  FrameRect = Box;
  Matrix = BuildMatrix();
  // The passed converter is asked first, which the setters cannot do as they know only the stored
  // one; hence the fields are set directly. FrameRect keeps the real rectangle while Box becomes
  // empty.
  if (inModelSpaceBlock(AConverter ? AConverter : Converter)) {
    StatusFlags |= 0x20000u;
    Status = 0;
    FrameFlag = 0;
    Box = EmptyFRect;
  }
  TkxDXFObjectEntity::Loaded(AConverter);
}

void TkxDXFViewport::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFViewport>(Source);
  if (!s || s == this) return;
  BackClip = s->BackClip;
  // The copy refers to the same boundary entity and the same owner; neither is cloned. Box and
  // FrameRect are not set here, as Loaded derives them.
  ClipBoundary = s->ClipBoundary;
  ClipBoundaryHandle = s->ClipBoundaryHandle;
  StatusFlags = s->StatusFlags;
  FrontClip = s->FrontClip;
  FrozenLayers.Assign(s->FrozenLayers);
  Matrix = s->Matrix;
  MSpaceCenter = s->MSpaceCenter;
  ViewHeight = s->ViewHeight;
  Index = s->Index;
  Owner = s->Owner;
  PSpaceCenter = s->PSpaceCenter;
  PSpaceHeight = s->PSpaceHeight;
  PSpaceWidth = s->PSpaceWidth;
  Status = s->Status;
  ViewportID = s->ViewportID;
  ViewDirection = s->ViewDirection;
  ViewTarget = s->ViewTarget;
  TwistAngle = s->TwistAngle;
  FrameFlag = s->FrameFlag;
  XDataAppName = s->XDataAppName;
}

// ---- style overrides ----

bool TkxDXFViewport::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "ACAD", 1000);
  Data.AddString(1000, "MVIEW", 1000);
  Data.AddString(1002, "{", 1000);
  return true;
}

void TkxDXFViewport::EndStyleOverrides(TkxCADExtendedData& Data) { Data.AddString(1002, "}", 1000); }

bool TkxDXFViewport::GetStyleOverrides(TkxCADExtendedData& Data) const {
  auto* self = const_cast<TkxDXFViewport*>(this);
  self->BeginStyleOverrides(Data);
  Data.AddInt16(1070, 16, 1070);
  // The values carry no labels, so a reader tells them apart by position alone and their order
  // must not change.
  Data.AddPoint(1010, ViewTarget, 1010);
  Data.AddPoint(1010, ViewDirection, 1010);
  Data.AddDouble(1040, TwistAngle, 1040);
  Data.AddDouble(1040, ViewHeight, 1040);
  Data.AddDouble(1040, MSpaceCenter.X, 1040);
  Data.AddDouble(1040, MSpaceCenter.Y, 1040);
  Data.AddDouble(1040, 50.0, 1040);  // lens length
  Data.AddDouble(1040, FrontClip, 1040);
  Data.AddDouble(1040, BackClip, 1040);
  self->EndStyleOverrides(Data);
  return Data.GetCount() > 0;
}

// ---- walking model space ----

namespace {

// Marks the layers frozen in the viewport and clears exactly those marks
// again; layers an enclosing walk had marked keep their mark.
class TFrozenMarks {
 public:
  TFrozenMarks(TkxDXFConverter* C, const TkxInt64List& Handles) {
    if (!C || !C->Layers || Handles.GetCount() == 0) return;
    // One pass over the layers against a set of the handles.
    std::unordered_set<int64_t> frozen(Handles.GetList(), Handles.GetList() + Handles.GetCount());
    for (int32_t i = 0, n = C->Layers->GetEntityCount(); i < n; ++i) {
      auto* l = kx_cast<TkxDXFLayer>(C->Layers->GetEntity(i));
      // A layer marked already belongs to an enclosing walk. Leaving it out of Marked keeps the
      // destructor from clearing it too early.
      if (!l || l->FrozenInViewport || !frozen.count(int64_t(l->GetHandle()))) continue;
      l->FrozenInViewport = true;
      Marked.push_back(l);
    }
  }
  ~TFrozenMarks() {
    for (TkxDXFLayer* l : Marked) l->FrozenInViewport = false;
  }
  // A copy would clear the same marks a second time, perhaps while the walk still needs them.
  TFrozenMarks(const TFrozenMarks&) = delete;
  TFrozenMarks& operator=(const TFrozenMarks&) = delete;

 private:
  std::vector<TkxDXFLayer*> Marked;
};

}  // namespace

int32_t TkxDXFViewport::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                                const TkxIterateProc& FinishProc) {
  // Set while model space is being walked; a walk that comes back to this viewport ends here
  // instead of recursing.
  if (Busy) return 0;
  if (!IsActive()) {
    // A switched-off viewport is still reported itself, but its model space is not walked. Other
    // inactive ones are skipped without any callback.
    if (Status != 0) return 0;
    int32_t r = TkxDXFEntity::Iterate(AConverter, Proc, FinishProc);
    return FinishProc ? FinishProc(this) : r;
  }
  int32_t r = TkxDXFEntity::Iterate(AConverter, Proc, FinishProc);
  TkxDXFConverter* c = AConverter ? AConverter : Converter;
  if (!c) return FinishProc ? FinishProc(this) : r;

  // A walker without a state of its own walks with one here.
  TkxIterateState own;
  std::unique_ptr<TkxIterateStateScope> scope;
  // The scope is declared outside the block below, so a state made here still exists when the
  // restore writes to it.
  if (!c->IterateState) scope = std::make_unique<TkxIterateStateScope>(c, &own);
  TkxIterateState& state = *c->IterateState;

  {
    // Everything set below is put back when model space has been walked,
    // also when a callback throws.
    struct TRestore {
      TkxDXFViewport* Self;
      TkxDXFConverter* C;
      TkxIterateState& State;
      TkxIterateState Saved;
      TkxDXFConverter* Top = nullptr;
      TFMatrix TopMatrix{};
      ~TRestore() {
        // The whole state is put back at once, which also undoes the matrices and the rotation
        // flag set further down.
        State = Saved;
        Self->Busy = 0;
        C->ClipBox = EmptyFRect;
        C->ClipByBox = false;
        if (Top) Top->SetMatrix(TopMatrix);
      }
    } restore{this, c, state, state};

    // The placement into paper space, kept in the topmost drawing.
    if (Converter) {
      // Top and its matrix are stored before the matrix is changed, so the destructor has the
      // right one to put back. The left factor applies first: model to paper, then the drawing's
      // own matrix.
      restore.Top = Converter->GetTopConverter();
      restore.TopMatrix = restore.Top->GetMatrix();
      restore.Top->SetMatrix(MultiplyMatrices(Matrix, restore.TopMatrix));
    }

    // Clip to the viewport's rectangle as the walker sees it.
    TFRect clip = Box;
    if (!IsBadRect(clip)) {
      // The rectangle lies in paper space, so it must be transformed before the viewport's matrix
      // is multiplied into the state below.
      TFPoint a = TransformPointByMatrix({clip.Left, clip.Top, clip.Z1}, state.Matrix);
      TFPoint b = TransformPointByMatrix({clip.Right, clip.Bottom, clip.Z2}, state.Matrix);
      // A mirroring matrix swaps the corners: Left 0 and Right 10 under an X scale of -1 become 0
      // and -10, which are sorted back to Left -10 and Right 0. Y is sorted the other way round,
      // as Top is the larger value.
      clip = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::min(a.Z, b.Z),
              std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Z, b.Z)};
    }
    c->ClipByBox = true;
    c->ClipBox = clip;

    // Must live until the walk has ended, as its destructor takes the marks away.
    TFrozenMarks marks(Converter ? Converter : c, FrozenLayers);

    state.Matrix = MultiplyMatrices(Matrix, state.Matrix);
    state.SpaceMatrix = MultiplyMatrices(Matrix, state.SpaceMatrix);
    // Computed from the combined matrix, so a turn in the viewport or in the walker's own
    // placement counts.
    state.IsRotated = IsNotSimpleMatrix(state.Matrix, false);

    Busy = 1;
    WalkLayoutEntities(c->GetModelLayout(), c, Proc, FinishProc);
  }
  // By now the walker is back in the state it came with, so the finishing call sees paper space
  // again. Its result, when given, replaces that of the first call.
  return FinishProc ? FinishProc(this) : r;
}

}  // namespace kv::cad
