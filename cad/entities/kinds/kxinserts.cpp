/*
 * Places blocks, or entities an insert holds itself, in a drawing and walks their contents with
 * the right matrix, colour and lines. Loaded finishes the block, rebuilds the matrix and computes
 * the box; GetBox repeats this later while BoxConverter is set. Iterate asks the callback, then
 * walkInside sets the shared iterate state, walks the contents and the attributes, and puts all of
 * it back. Clipped inserts narrow the box, and multiple inserts repeat the walk with a shifted
 * point. Two functions at the end examine the nesting of blocks without walking them: one finds
 * circles, the other counts what an expansion would yield.
 */
#include "cad/entities/kinds/kxinserts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFInsert, TkxDXFCustomVertex)
KX_CLASS_DEF(TkxCADClipInsert, TkxDXFInsert)
KX_CLASS_DEF(TkxCADMInsert, TkxDXFInsert)

namespace {

// Inserts nested deeper than this are not entered: distinct blocks nested
// this deep do not occur in real drawings, and the stack stays bounded. SVG
// drawings nest a block for every element: the XML reader's 256 levels, the
// outermost element and the copies of use elements fit.
constexpr int kMaxInsertDepth = 320;
// Counts the inserts being walked on this thread, across all drawings; walkInside raises it and
// TRestore lowers it.
thread_local int insertDepth = 0;


TFPoint addPoints(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TFPoint subPoints(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }

TkxDXFCustomVertex* attribVertex(TkxDXFEntity* E) { return dynamic_cast<TkxDXFCustomVertex*>(E); }
IkxInsertAttribute* attribOf(TkxDXFEntity* E) { return dynamic_cast<IkxInsertAttribute*>(E); }
const IkxInsertAttribute* attribOf(const TkxDXFEntity* E) { return dynamic_cast<const IkxInsertAttribute*>(E); }

// An entity without the attribute interface counts as visible.
bool isInvisibleAttrib(const TkxDXFEntity* E) {
  const IkxInsertAttribute* a = attribOf(E);
  return a && a->IsInvisible();
}

}  // namespace

// ---- construction ----

TkxDXFInsert::TkxDXFInsert() = default;

// The attributes are owned and deleted; the block is not, but must drop its reference to this
// insert or it would keep a dangling pointer.
TkxDXFInsert::~TkxDXFInsert() {
  for (TkxDXFEntity* a : Attributes) delete a;
  Attributes.clear();
  SetBlock(nullptr);
}

// Keeps AddReference and RemoveReference in pairs. The early return matters: setting the same
// block again must not touch its references.
void TkxDXFInsert::SetBlock(TkxDXFBlock* ABlock) {
  if (ABlock == Block) return;
  if (Block) Block->RemoveReference(this);
  Block = ABlock;
  if (Block) Block->AddReference(this);
}

// Lets go of the pointer without calling RemoveReference, unlike SetBlock(nullptr). Another
// block's notice is ignored.
void TkxDXFInsert::BlockDestroyed(TkxDXFBlock* ABlock) {
  if (Block == ABlock) Block = nullptr;
}

// A hit clears the waiting name. A miss stores the name so that a later attempt can find the
// block, but does not overwrite a name already waiting.
TkxDXFBlock* TkxDXFInsert::FindBlockByName(TkxDXFConverter* AConverter, std::string_view AName) {
  TkxDXFBlock* b = AConverter ? AConverter->BlockByName(AName) : nullptr;
  if (b)
    BlockName.clear();
  else if (BlockName.empty())
    BlockName = AName;
  return b;
}

// True just when this call found the block; an insert that already had one gives false.
bool TkxDXFInsert::ResolveBlock(TkxDXFConverter& AConverter) {
  if (Block) return false;
  if (!BlockName.empty()) {
    // A copy, because the lookup takes a view of the name and may clear BlockName.
    std::string name = BlockName.str();
    SetBlock(FindBlockByName(&AConverter, name));
  }
  return Block != nullptr;
}

// ---- properties and children ----

std::unique_ptr<TkxListAutoDeleted> TkxDXFInsert::CreatePropertyList() const {
  auto l = TkxDXFCustomVertex::CreatePropertyList();
  l->Add(std::make_unique<TkxBlockName>(Block ? Block->GetName() : std::string()));
  l->Add(std::make_unique<TkxExtrusion>(Extrusion));
  l->Add(std::make_unique<TkxAngle>(double(Angle)));
  l->Add(std::make_unique<TkxScale>(Scale));
  return l;
}

bool TkxDXFInsert::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFCustomVertex::ApplyProperty(Prop)) return true;
  if (auto* a = kx_cast<TkxAngle>(&Prop)) {
    SetAngle(float(a->Value));
    return true;
  }
  if (auto* n = kx_cast<TkxBlockName>(&Prop)) {
    // An unknown name leaves the present block in place, yet the property counts as handled.
    if (TkxDXFBlock* b = FindBlockByName(Converter, n->Value)) SetBlock(b);
    return true;
  }
  if (auto* e = kx_cast<TkxExtrusion>(&Prop)) {
    TFPoint p = Extrusion;
    e->MergeInto(p, p);
    // Goes through the setter so that a merged result of all zeros becomes the default extrusion.
    SetExtrusion(p);
    return true;
  }
  if (auto* s = kx_cast<TkxScale>(&Prop)) {
    s->MergeInto(Scale, Scale);
    return true;
  }
  return false;
}

std::unique_ptr<std::vector<TkxObject*>> TkxDXFInsert::CreateChildList() const {
  // The list is new, but its pointers are borrowed: the insert still owns the attributes.
  return std::make_unique<std::vector<TkxObject*>>(Attributes.begin(), Attributes.end());
}

TkxDXFEntity* TkxDXFInsert::GetEntity(int32_t Index) const {
  return Index >= 0 && Index < int32_t(Attributes.size()) ? Attributes[std::size_t(Index)] : nullptr;
}

// An index equal to the count appends. On true the insert owns the entity; on false the caller
// keeps it.
bool TkxDXFInsert::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (!Entity || Entity->GetEntType() != ceAttrib || Index < 0 || Index > int32_t(Attributes.size())) return false;
  Attributes.insert(Attributes.begin() + Index, Entity);
  return true;
}

// Hands the attribute over to the caller, who then has to delete it.
TkxDXFEntity* TkxDXFInsert::ExtractEntity(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Attributes.size())) return nullptr;
  TkxDXFEntity* e = Attributes[std::size_t(Index)];
  Attributes.erase(Attributes.begin() + Index);
  return e;
}

int32_t TkxDXFInsert::IndexOfEntity(const TkxDXFEntity* Entity) const {
  auto it = std::find(Attributes.begin(), Attributes.end(), Entity);
  return it == Attributes.end() ? -1 : int32_t(it - Attributes.begin());
}

// Unlike InsertEntity this takes an entity of any type, and null as well, which is one reason why
// loops over Attributes must allow for null entries.
void TkxDXFInsert::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (Index < 0 || Index >= int32_t(Attributes.size())) return;
  TkxDXFEntity*& slot = Attributes[std::size_t(Index)];
  // The insert owns its attributes: the one replaced goes.
  if (slot != Entity) delete slot;
  slot = Entity;
}

void TkxDXFInsert::SetExtrusion(const TFPoint& P) {
  // A zero vector has no direction and could not define a plane.
  Extrusion = P.X == 0 && P.Y == 0 && P.Z == 0 ? DefaultExtrusion : P;
}

std::string TkxDXFInsert::GetName() const { return Block ? Block->GetName() : std::string(); }

std::string TkxDXFInsert::GetEntName() const {
  std::string n = TkxDXFCustomVertex::GetEntName();
  if (Block) {
    n += ' ';
    n += Block->GetName();
  }
  return n;
}

// ---- placement ----

TFPoint TkxDXFInsert::GetBlockBasePoint() const {
  if (!Block) return {0, 0, 0};
  TFPoint p = Block->BasePoint;
  // For an external reference the hook, when one is set, supplies a further shift that is added to
  // the block's own base point.
  if (Block->IsXrefBlock() && Block->Xref && XrefInsBaseHook) p = addPoints(p, XrefInsBaseHook(*Block->Xref));
  return p;
}

// Builds the matrix afresh from the present values. ResetMatrix has to come first, as Matrix is
// also an input of the call. SetAngle, SetScale and SetExtrusion do not call this, so the matrix
// lags behind them until the next rebuild. The base point goes in negated, to bring it to the
// insertion point.
void TkxDXFInsert::RebuildMatrix() {
  ResetMatrix();
  TFPoint base = GetBlockBasePoint();
  Matrix = MakeInsertMatrix(Point, Scale, Extrusion, {-base.X, -base.Y, -base.Z}, Angle, Matrix);
}

// Attributes are stored in drawing coordinates and not relative to the insert, so they have to be
// moved along with it. The second point is moved only where the attribute has one.
void TkxDXFInsert::MoveAttributes(const TFPoint& Delta) {
  for (TkxDXFEntity* e : Attributes) {
    if (TkxDXFCustomVertex* v = attribVertex(e)) v->SetPoint(addPoints(v->GetPoint(), Delta));
    if (IkxInsertAttribute* a = attribOf(e); a && a->HasPoint1()) a->SetPoint1(addPoints(a->GetPoint1(), Delta));
  }
}

void TkxDXFInsert::SetPoint(const TFPoint& P) {
  // Must run before Point changes, since the shift is taken from the old position.
  MoveAttributes(subPoints(P, Point));
  TkxDXFCustomVertex::SetPoint(P);
}

// Turns the attributes about the insertion point by the difference from the old angle, not by the
// new angle itself: going from 30 to 90 turns them by a further 60. Their own rotation grows by
// the same amount.
void TkxDXFInsert::SetAngle(float A) {
  double d = double(A) - double(Angle);
  Angle = A;
  if (d == 0) return;
  auto turn = [&](const TFPoint& P) { return addPoints(Point, RotateFPointXY(subPoints(P, Point), d)); };
  for (TkxDXFEntity* e : Attributes) {
    if (TkxDXFCustomVertex* v = attribVertex(e)) v->SetPoint(turn(v->GetPoint()));
    if (IkxInsertAttribute* a = attribOf(e)) {
      if (a->HasPoint1()) a->SetPoint1(turn(a->GetPoint1()));
      a->SetRotation(a->GetRotation() + d);
    }
  }
}

// Moves and resizes the attributes by the ratio of new to old factors, measured from the insertion
// point. Going from 2 to 6 on X takes an attribute 5 units right of the point to 15 units.
void TkxDXFInsert::SetScale(const TFPoint& S) {
  if (!Attributes.empty()) {
    // An old factor of 0 gives no usable ratio: that axis stays as it is.
    auto ratio = [](double New, double Old) { return Old != 0 ? New / Old : 1.0; };
    TFPoint r{ratio(S.X, Scale.X), ratio(S.Y, Scale.Y), ratio(S.Z, Scale.Z)};
    auto scaled = [&](const TFPoint& P) {
      return TFPoint{Point.X + (P.X - Point.X) * r.X, Point.Y + (P.Y - Point.Y) * r.Y,
                     Point.Z + (P.Z - Point.Z) * r.Z};
    };
    for (std::size_t i = Attributes.size(); i-- > 0;) {
      TkxDXFEntity* e = Attributes[i];
      if (IkxInsertAttribute* a = attribOf(e)) {
        double oldH = a->GetHeight();
        double newH = oldH * r.Y;
        a->SetHeight(newH);
        // The height follows Y, so the width factor must make up for it to let the width follow X.
        // With ratios 2 in X and 3 in Y, a height of 5 becomes 15 and a factor of 1 becomes 2 * 5
        // / 15, about 0.67: the width grows from 5 to 10 units. A new height of 0 would divide by
        // zero.
        if (newH != 0) a->SetWidthFactor(a->GetWidthFactor() * r.X * oldH / newH);
        if (a->HasPoint1()) a->SetPoint1(scaled(a->GetPoint1()));
      }
      if (TkxDXFCustomVertex* v = attribVertex(e)) v->SetPoint(scaled(v->GetPoint()));
    }
  }
  // Stored last, because the ratios above are taken against the old factors.
  Scale = S;
}

// ---- loading and boxes ----

bool TkxDXFInsert::HasDrawableBlock() {
  if (!Block) return false;
  // Asking may finish the loading of the block, so this is more than a query. While PendingIndex
  // is 0 or more the block is not ready, and BoxConverter stays set for a later attempt by GetBox.
  if (!Block->IsLoaded()) Block->FinishLoading(Converter);
  if (Block->PendingIndex < 0) BoxConverter = nullptr;
  // A block without entities still counts when the insert has attributes to show.
  return (Block->GetEntityCount() > 0 || !Attributes.empty()) && Block->PendingIndex < 0;
}

// Takes the box of the contents in their own coordinates, transforms it by the rebuilt matrix, and
// only then adds the attributes, which already are in drawing coordinates. Each early return
// leaves the box empty and the matrix untouched.
void TkxDXFInsert::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFCustomVertex::Loaded(AConverter);
  Box = EmptyFRect;
  if (HoldsEntities()) {
    // The held entities' box, as a block takes the box of its visible children.
    const int32_t n = GetHeldCount();
    if (n == 0 && Attributes.empty()) return;
    TFRect held = EmptyFRect;
    for (int32_t i = 0; i < n; ++i) {
      const TkxDXFEntity* e = GetHeld(i);
      if (!e || !e->GetVisible()) continue;
      TFRect b;
      e->GetBox(b);
      UnionFRect(held, b);
    }
    Box = held;
    RebuildMatrix();
    if (n > 0 && !IsBadRect(Box)) TransformRect(Box, Matrix);
  } else {
    if (!HasDrawableBlock()) return;
    if (Block->Xref && Converter) {
      // The drawing's list of external references takes each one once, however many inserts use
      // it.
      auto& x = Converter->Xrefs;
      if (std::find(x.begin(), x.end(), Block->Xref) == x.end()) x.push_back(Block->Xref);
    }
    Block->GetBox(Box);
    RebuildMatrix();
    if (Block->GetEntityCount() > 0 && !IsBadRect(Box)) TransformRect(Box, Matrix);
  }
  for (TkxDXFEntity* a : Attributes) {
    if (!a || isInvisibleAttrib(a)) continue;
    TFRect b;
    a->GetBox(b);
    UnionFRect(Box, b);
  }
  // An entity that names no layer falls on layer 0.
  if (!Layer && Converter) Layer = Converter->LayerByName("0");
}

// Makes up for a box that could not be computed at loading time: tries a waiting block name again,
// finishes the block, then runs Loaded once more.
void TkxDXFInsert::UpdateBox() {
  TkxDXFConverter* c = BoxConverter;
  if (!BlockName.empty()) SetBlock(FindBlockByName(c, BlockName.str()));
  if (Block) {
    // Set aside while the block is finished, so that the block meeting this
    // insert again does not start over.
    BoxConverter = nullptr;
    if (!Block->IsLoaded()) Block->FinishLoading(c);
    // Still not ready: the converter is put back so that the next GetBox tries again.
    if (Block->PendingIndex >= 0) BoxConverter = c;
  }
  Loaded(c);
}

void TkxDXFInsert::GetBox(TFRect& ABox) const {
  // The box is computed on demand, so this const method can change the insert, its matrix and its
  // block reference.
  if (BoxConverter) const_cast<TkxDXFInsert*>(this)->UpdateBox();
  ABox = Box;
}

// ---- copying ----

void TkxDXFInsert::AssignAttribute(TkxDXFEntity* NewAttribute, const TkxDXFEntity* Source) {
  if (NewAttribute) NewAttribute->AssignEntity(Source);
}

// Copies the attributes as new objects of the same classes, while the block is shared and gains a
// reference.
void TkxDXFInsert::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFCustomVertex::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFInsert>(Source);
  // Without the test for itself, the deletion below would destroy the very attributes to be
  // copied.
  if (!s || s == this) return;
  // Written directly and not through SetAngle: the copied attributes already stand turned.
  Angle = s->Angle;
  for (TkxDXFEntity* a : Attributes) delete a;
  Attributes.clear();
  Attributes.reserve(s->Attributes.size());
  for (TkxDXFEntity* src : s->Attributes) {
    if (!src) continue;
    std::unique_ptr<TkxObject> o = CreateObject(src->GetClass());
    auto* a = dynamic_cast<TkxDXFEntity*>(o.get());
    if (!a) continue;
    // From here the raw pointer carries the ownership, which the list takes over.
    o.release();
    AssignAttribute(a, src);
    Attributes.push_back(a);
    a->FinishLoading(Converter);
  }
  SetBlock(s->Block);
  Extrusion = s->Extrusion;
  SetLineType(s->GetLineType());
  Matrix = s->Matrix;
  BlockName = s->BlockName;
  OwnerInsert = s->OwnerInsert;
  BoxConverter = s->BoxConverter;
  Scale = s->Scale;
  Box = s->Box;
}

// ---- layers ----

TkxDXFLayer* TkxDXFInsert::GetEffectiveLayer(const TkxDXFEntity* Entity) {
  // Climbs from an insert on layer 0, or on none, to the insert that holds it, until a layer with
  // another name turns up. An insert on 0 inside one on Walls gives Walls. An entity that is no
  // insert yields its own layer at once, even if that is 0. When the climb finds no other name,
  // the outermost insert's layer is the answer and may be null.
  TkxDXFLayer* found = nullptr;
  // The owner chain is finite, but a bound keeps a damaged one from looping.
  for (int guard = 0; Entity && guard < 1024; ++guard) {
    // A layer with a host is replaced before its name is tested, so the host's name decides.
    TkxDXFLayer* layer = Entity->GetLayer();
    if (layer)
      if (TkxDXFLayer* host = layer->GetHostLayer()) layer = host;
    found = layer;
    if (layer && layer->GetName() != "0") return layer;
    auto* ins = kx_cast<TkxDXFInsert>(Entity);
    if (!ins || !ins->OwnerInsert) return found;
    Entity = ins->OwnerInsert;
  }
  return found;
}

// ---- the walk ----

void TkxDXFInsert::EnterInsertState(TkxIterateState& State) const {
  // Sets what the contents inherit from this insert. The caller must have put the parent's Lines
  // in State beforehand, since an insert with line type BYBLOCK lets them pass through unchanged.
  State.CurrentInsert = const_cast<TkxDXFInsert*>(this);
  State.InheritedColor = GetColorRGB();
  State.XScale = 0;
  State.YScale = 0;
  TkxDXFLineType* lt = GetOwnLineType();
  if (!(lt && lt->GetName() == "BYBLOCK")) State.Lines = GetLines();
}

int32_t TkxDXFInsert::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                              const TkxIterateProc& FinishProc) {
  return iterateOnce(AConverter, Proc, FinishProc);
}

// The callback's result steers the walk: 0 skips the insert together with its finish callback, 1
// walks contents and attributes, and another value walks the attributes alone. An expanded insert
// is not shown to Proc but still reaches FinishProc. Without a Proc an insert that is not expanded
// is skipped.
int32_t TkxDXFInsert::iterateOnce(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                                  const TkxIterateProc& FinishProc) {
  // 1. The entity callback decides, unless inserts are expanded by themselves.
  bool expand = AConverter && AConverter->ExpandInserts && PlacesEntities();
  int32_t r = 1;
  if (!expand) {
    r = Proc ? Proc(this) : 0;
    if (r == 0) return 0;
  }
  // 2.-7.
  walkInside(AConverter, Proc, FinishProc, r);
  // 8. The finish callback runs after everything inside the insert.
  return FinishProc ? FinishProc(this) : r;
}

namespace {

// The definition an attribute belongs to: the first of the same tag. Few
// definitions are searched in order; many are looked up through an index.
class TDefinitionFinder {
 public:
  explicit TDefinitionFinder(const std::vector<TkxDXFEntity*>& Defs) : Defs(Defs) {}
  // The index is built at the first search, so the list must be complete by then and must outlive
  // the finder.
  TkxDXFEntity* Find(const std::string& Tag) {
    if (Defs.size() <= 8) {
      for (TkxDXFEntity* d : Defs)
        if (const IkxInsertAttribute* a = attribOf(d); a && a->GetTag() == Tag) return d;
      return nullptr;
    }
    if (Index.empty())
      for (TkxDXFEntity* d : Defs)
        if (const IkxInsertAttribute* a = attribOf(d)) Index.emplace(a->GetTag(), d);  // the first one stays
    auto it = Index.find(Tag);
    return it == Index.end() ? nullptr : it->second;
  }

 private:
  const std::vector<TkxDXFEntity*>& Defs;
  std::unordered_map<std::string, TkxDXFEntity*> Index;
};

}  // namespace

// Runs in a fixed order: save the state, place the insert, walk the contents, then the attributes,
// then the definitions set aside. R is the callback's answer from iterateOnce.
void TkxDXFInsert::walkInside(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                              const TkxIterateProc& FinishProc, int32_t R) {
  // A walker that set no state walks with one of its own.
  TkxIterateState own;
  std::unique_ptr<TkxIterateStateScope> scope;
  if (AConverter && !AConverter->IterateState) scope = std::make_unique<TkxIterateStateScope>(AConverter, &own);
  TkxIterateState* p = AConverter ? AConverter->IterateState : &own;

  // Everything below is put back when the insert has been walked, also when
  // a callback throws.
  struct TRestore {
    TkxDXFInsert* Self;
    TkxIterateState* P;
    // A full copy of the state on entry. It also serves as the parent's link in the path, so
    // WalkLink is valid no longer than this frame.
    TkxIterateState Parent;
    TkxIterateState* OldLink;
    TkxDXFConverter* Top = nullptr;
    TFMatrix TopMatrix{};
    TkxDXFBlock* BusyBlock = nullptr;
    // Runs before the scope and the own state above are destroyed, as it was declared after them,
    // so P still points to a living state. Parent has to be put back before OwnerInsert is read
    // from it.
    ~TRestore() {
      if (BusyBlock) BusyBlock->Busy = false;
      --insertDepth;
      Self->WalkLink = OldLink;
      *P = Parent;
      Self->OwnerInsert = P->CurrentInsert;
      if (Top) Top->SetMatrix(TopMatrix);
    }
  } restore{this, p, *p, WalkLink};
  // Follows directly on the guard, whose destructor takes it back; a throw between the two would
  // unbalance the count.
  ++insertDepth;

  // 2. The placement of the current insert, kept in the topmost drawing.
  if (Converter) {
    TFMatrix m;
    Converter->AccumulateOwnerMatrices(m);
    restore.Top = Converter->GetTopConverter();
    // Saved before the matrix is replaced, for nested inserts change the same topmost drawing and
    // each must find its parent's value on return.
    restore.TopMatrix = restore.Top->GetMatrix();
    restore.Top->SetMatrix(MultiplyMatrices(Matrix, m));
  }

  // 3. The path through the inserts.
  WalkLink = &restore.Parent;
  OwnerInsert = restore.Parent.CurrentInsert;

  // 4. The block. A block already on the path (one that inserts itself,
  // directly or through others) is not entered again. Held entities belong
  // to this insert alone and cannot lie on its path.
  std::vector<TkxDXFEntity*> defs;
  // Declared outside the branch because the definitions need the same state again after the
  // attributes.
  TkxIterateState inner;
  const bool held = HoldsEntities();
  // Failing any of these conditions bars the contents only; the attributes below are still walked.
  bool walkBlock = R == 1 && (held || (Block && !Block->Busy)) && insertDepth <= kMaxInsertDepth;
  if (walkBlock) {
    const TkxIterateState& parent = restore.Parent;
    inner.SpaceMatrix = parent.SpaceMatrix;
    inner.Matrix = MultiplyMatrices(Matrix, parent.Matrix);
    inner.IsRotated = IsRotatedMatrix(inner.Matrix);
    // The operands stand in the opposite order to the line for Matrix above. Matrix products
    // depend on order, so the two lines must not be made alike.
    inner.InsertMatrix = MultiplyMatrices(parent.InsertMatrix, Matrix);
    inner.Lines = parent.Lines;
    EnterInsertState(inner);
    if (!held) {
      // The mark sits on the block, so another insert of the same block deeper down is stopped
      // too.
      Block->Busy = true;
      restore.BusyBlock = Block;
    }
    *p = inner;
    // The count is read once: entities that a callback appends are not visited in this walk.
    for (int32_t i = 0, n = held ? GetHeldCount() : Block->GetEntityCount(); i < n; ++i) {
      TkxDXFEntity* e = held ? GetHeld(i) : Block->GetEntity(i);
      if (!e) continue;
      // Definitions wait until the attributes are done. They are walked further below, and not at
      // all when the insert has no attributes.
      if (e->GetEntType() == ceAttdef) {
        defs.push_back(e);
        continue;
      }
      e->Iterate(AConverter, Proc, FinishProc);
    }
  }

  // 5. The attributes, under the parent's matrix with this insert's values.
  if (!Attributes.empty()) {
    *p = restore.Parent;
    EnterInsertState(*p);
    TDefinitionFinder finder(defs);
    for (TkxDXFEntity* a : Attributes) {
      if (!a) continue;
      const IkxInsertAttribute* attr = attribOf(a);
      TkxDXFEntity* def = !defs.empty() && attr ? finder.Find(attr->GetTag()) : nullptr;
      // A matching definition lets the attribute through without the visibility test that one
      // without a definition has to pass.
      if (def) {
        // A definition with a value of its own is drawn by its attribute.
        if (IkxInsertAttribute* da = attribOf(def); da && !da->IsConstant()) da->SetHasValue(true);
        a->Iterate(AConverter, Proc, FinishProc);
      } else if (!isInvisibleAttrib(a)) {
        a->Iterate(AConverter, Proc, FinishProc);
      }
    }
    if (!defs.empty()) {
      *p = inner;
      // Comes after the attributes so that the definitions already carry the value marks set
      // above, and under the state of the block's contents.
      for (TkxDXFEntity* d : defs) d->Iterate(AConverter, Proc, FinishProc);
    }
  }
  // 6.-7. The definitions' list goes with this frame; TRestore puts back the
  // state, the path and the topmost matrix.
}

// ---- clipped inserts ----

void TkxCADClipInsert::GetBox(TFRect& ABox) const {
  // Cuts the box down to the clip box; Top is the larger Y. A box of 0 to 10 with a clip of 4 to
  // 20 gives 4 to 10. One lying wholly outside comes out reversed: a clip of 20 to 30 gives Left
  // 20 and Right 10. The Z range is not cut.
  TkxDXFInsert::GetBox(ABox);
  if (ABox.Left < ClipBox.Left) ABox.Left = ClipBox.Left;
  if (ABox.Right > ClipBox.Right) ABox.Right = ClipBox.Right;
  if (ABox.Top > ClipBox.Top) ABox.Top = ClipBox.Top;
  if (ABox.Bottom < ClipBox.Bottom) ABox.Bottom = ClipBox.Bottom;
}

void TkxCADClipInsert::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFInsert::AssignEntity(Source);
  if (auto* s = kx_cast<TkxCADClipInsert>(Source)) ClipBox = s->ClipBox;
}

void TkxCADClipInsert::SetPoint(const TFPoint& P) {
  // Taken before the base class changes Point, so that the clip box travels with the insert.
  TFPoint d = subPoints(P, Point);
  ClipBox.Left += d.X;
  ClipBox.Right += d.X;
  ClipBox.Top += d.Y;
  ClipBox.Bottom += d.Y;
  ClipBox.Z1 += d.Z;
  ClipBox.Z2 += d.Z;
  TkxDXFInsert::SetPoint(P);
}

// ---- multiple inserts ----

std::unique_ptr<TkxListAutoDeleted> TkxCADMInsert::CreatePropertyList() const {
  auto l = TkxDXFInsert::CreatePropertyList();
  l->Add(std::make_unique<TkxColumnCount>(int32_t(ColumnCount)));
  l->Add(std::make_unique<TkxRowCount>(int32_t(RowCount)));
  l->Add(std::make_unique<TkxColSpacing>(ColumnSpacing));
  l->Add(std::make_unique<TkxRowSpacing>(RowSpacing));
  return l;
}

bool TkxCADMInsert::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFInsert::ApplyProperty(Prop)) return true;
  // The low 16 bits; a count of 0 would leave nothing to draw and is kept
  // out as the setters keep it out.
  if (auto* c = kx_cast<TkxColumnCount>(&Prop)) {
    // 65537 becomes 1 this way, while 65536 becomes 0 and is left to the setter to keep out.
    SetColumnCount(int32_t(uint16_t(c->Value)));
    return true;
  }
  if (auto* r = kx_cast<TkxRowCount>(&Prop)) {
    SetRowCount(int32_t(uint16_t(r->Value)));
    return true;
  }
  if (auto* s = kx_cast<TkxColSpacing>(&Prop)) {
    ColumnSpacing = s->Value;
    return true;
  }
  if (auto* s = kx_cast<TkxRowSpacing>(&Prop)) {
    RowSpacing = s->Value;
    return true;
  }
  return false;
}

// The offset of the copy in that column and row: the rows and columns turn
// with the insert (in the plane of its extrusion).
TFPoint TkxCADMInsert::CopyOffset(int32_t Column, int32_t Row) const {
  // With spacings of 10 and 5, column 2 of row 1 lies at (20, 5) before the turn. The insert's
  // scale plays no part.
  return RotateFPointXY(TFPoint{Column * ColumnSpacing, Row * RowSpacing, 0}, double(Angle));
}

// The copies form an even grid, so the first copy and those at the other three corners bound all
// the rest.
void TkxCADMInsert::GetBox(TFRect& ABox) const {
  TkxDXFInsert::GetBox(ABox);
  if (IsBadRect(ABox)) return;
  const TFRect one = ABox;
  const int32_t c = int32_t(ColumnCount) - 1, r = int32_t(RowCount) - 1;
  const std::pair<int32_t, int32_t> corners[3] = {{c, 0}, {0, r}, {c, r}};
  for (auto [col, row] : corners) {
    TFPoint d = CopyOffset(col, row);
    // The box is in drawing coordinates, so the offset must be brought there too. Iterate needs no
    // such step: it adds the offset to Point, which enters the matrix together with the extrusion.
    if (IsNonDefaultExtrusion(Extrusion)) PointOCSToWCS(d, Extrusion);
    TFRect moved{one.Left + d.X, one.Top + d.Y, one.Z1 + d.Z, one.Right + d.X, one.Bottom + d.Y, one.Z2 + d.Z};
    UnionFRect(ABox, moved);
  }
}

int32_t TkxCADMInsert::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                               const TkxIterateProc& FinishProc) {
  // Point is set directly for each copy, not through SetPoint, which would shift the attributes as
  // well. The guard restores point and matrix even when a callback throws.
  const TFPoint p0 = Point;
  struct TPutBack {
    TkxCADMInsert* Self;
    TFPoint P0;
    ~TPutBack() {
      Self->Point = P0;
      Self->RebuildMatrix();
    }
  } putBack{this, p0};
  int32_t r = 0;
  int64_t copies = 0;
  for (int32_t row = 0; row < RowCount; ++row)
    for (int32_t col = 0; col < ColumnCount; ++col) {
      // Beyond the limit the remaining copies are left out, and the last copy's result is
      // returned.
      if (++copies > MaxMInsertCopies) return r;
      const TFPoint d = CopyOffset(col, row);
      Point = {p0.X + d.X, p0.Y + d.Y, p0.Z};
      RebuildMatrix();
      // A result of 0 ends this copy alone; the loop goes on with the next one.
      r = TkxDXFInsert::Iterate(AConverter, Proc, FinishProc);
    }
  return r;
}

void TkxCADMInsert::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFInsert::AssignEntity(Source);
  if (auto* s = kx_cast<TkxCADMInsert>(Source)) {
    ColumnCount = s->ColumnCount;
    RowCount = s->RowCount;
    ColumnSpacing = s->ColumnSpacing;
    RowSpacing = s->RowSpacing;
  }
}

// Reports the blocks that reach themselves through inserts. If A inserts B, B inserts A and C
// inserts A, then A and B are reported; C merely leads into the circle and is not.
std::vector<TkxDXFBlock*> FindSelfInsertingBlocks(TkxDXFConverter& Drawing) {
  // The blocks as nodes, the inserts of each block's own entities as edges.
  std::vector<TkxDXFBlock*> nodes;
  std::unordered_map<TkxDXFBlock*, int32_t> number;
  auto node = [&](TkxDXFBlock* b) {
    auto [it, made] = number.emplace(b, int32_t(nodes.size()));
    if (made) nodes.push_back(b);
    return it->second;
  };
  for (int32_t i = 0, n = Drawing.GetCount(skBlocks); i < n; ++i)
    if (TkxDXFBlock* b = Drawing.GetBlock(i)) node(b);
  std::vector<std::vector<int32_t>> inserts;
  // The size is read anew each round, because node() appends blocks met only through inserts. They
  // get their turn as well, which keeps inserts parallel to nodes.
  for (std::size_t v = 0; v < nodes.size(); ++v) {
    std::vector<int32_t> targets;
    TkxDXFBlock* b = nodes[v];
    for (int32_t i = 0, n = b->GetEntityCount(); i < n; ++i)
      if (auto* ins = kx_cast<TkxDXFInsert>(b->GetEntity(i)); ins && ins->GetBlock())
        targets.push_back(node(ins->GetBlock()));
    inserts.push_back(std::move(targets));
  }
  // Strongly connected parts (Tarjan), with a stack of its own: a long
  // chain of blocks cannot exhaust the program's.
  const int32_t count = int32_t(nodes.size());
  // Order is the time of the first visit, -1 before it; low is the earliest order known to be
  // reachable within the open part.
  std::vector<int32_t> order(std::size_t(count), -1), low(std::size_t(count), 0);
  std::vector<char> onStack(std::size_t(count), 0), onCircle(std::size_t(count), 0);
  std::vector<int32_t> stack;
  struct TFrame {
    int32_t V;
    std::size_t Next;
  };
  std::vector<TFrame> walk;
  int32_t counter = 0;
  for (int32_t start = 0; start < count; ++start) {
    if (order[std::size_t(start)] >= 0) continue;
    walk.push_back({start, 0});
    order[std::size_t(start)] = low[std::size_t(start)] = counter++;
    stack.push_back(start);
    onStack[std::size_t(start)] = 1;
    while (!walk.empty()) {
      TFrame& f = walk.back();
      const auto v = std::size_t(f.V);
      if (f.Next < inserts[v].size()) {
        // Next advances before the descent, so the frame resumes with its following edge. Pushing
        // a frame may move the vector, so f must not be used after that.
        const int32_t w = inserts[v][f.Next++];
        const auto wi = std::size_t(w);
        // A block inserting itself directly forms a part of one node, which the size test below
        // would miss.
        if (w == f.V) onCircle[v] = 1;
        if (order[wi] < 0) {
          order[wi] = low[wi] = counter++;
          stack.push_back(w);
          onStack[wi] = 1;
          walk.push_back({w, 0});
        } else if (onStack[wi]) {
          // Nodes off the stack belong to a finished part and must not lower the value, or
          // separate parts would merge.
          low[v] = std::min(low[v], order[wi]);
        }
        continue;
      }
      // No earlier node is reachable, so everything above v on the stack forms one part with it.
      if (low[v] == order[v]) {
        std::vector<int32_t> part;
        for (;;) {
          const int32_t w = stack.back();
          stack.pop_back();
          onStack[std::size_t(w)] = 0;
          part.push_back(w);
          if (w == f.V) break;
        }
        if (part.size() > 1)
          for (int32_t w : part) onCircle[std::size_t(w)] = 1;
      }
      const int32_t done = f.V;
      walk.pop_back();
      if (!walk.empty()) {
        const auto u = std::size_t(walk.back().V);
        // Does on return what a recursive version would do after its call: passes the child's
        // result up.
        low[u] = std::min(low[u], low[std::size_t(done)]);
      }
    }
  }
  std::vector<TkxDXFBlock*> result;
  for (int32_t v = 0; v < count; ++v)
    if (onCircle[std::size_t(v)]) result.push_back(nodes[std::size_t(v)]);
  return result;
}

// Counts the entities that expanding the inserts would yield. An insert entered here does not
// count itself but gives its copies times the sum of contents and attributes: 2 by 5 copies of a
// block of 3 entities with 2 attributes make 50.
int64_t CountExpandedEntities(const TkxDXFEntity& Container, int64_t Limit) {
  if (Limit <= 0) return 0;
  // Sums and products stop at the limit.
  auto plus = [Limit](int64_t a, int64_t b) { return a >= Limit - b ? Limit : a + b; };
  auto times = [Limit](int64_t a, int64_t b) -> int64_t {
    if (a == 0 || b == 0) return 0;
    // The division tests the product before it is formed: with a limit of 100, 30 times 4 stops
    // because 30 exceeds 25.
    return a > Limit / b ? Limit : std::min(Limit, a * b);
  };
  struct TFrame {
    const TkxDXFEntity* E;
    int32_t Child;
    int64_t Sum;
    int64_t Copies;  // of the insert whose block is counted above this frame
    int64_t Attributes;
    // E is an insert whose held entities are counted.
    const TkxDXFInsert* Held = nullptr;
    // For an insert GetEntityCount gives the attributes, so held entities need calls of their own.
    int32_t count() const { return Held ? Held->GetHeldCount() : E->GetEntityCount(); }
    const TkxDXFEntity* child(int32_t I) const { return Held ? Held->GetHeld(I) : E->GetEntity(I); }
  };
  // Totals of finished blocks. A block inserted many times is counted once, which keeps deep
  // nesting from multiplying the work.
  std::unordered_map<const TkxDXFEntity*, int64_t> counted;
  std::unordered_set<const TkxDXFEntity*> onPath{&Container};
  std::vector<TFrame> stack{{&Container, 0, 0, 0, 0}};
  for (;;) {
    TFrame& f = stack.back();
    if (f.Child < f.count() && f.Sum < Limit) {
      const TkxDXFEntity* c = f.child(f.Child++);
      if (!c) continue;
      auto* ins = kx_cast<TkxDXFInsert>(c);
      const bool held = ins && ins->HoldsEntities();
      const TkxDXFBlock* b = ins && !held ? ins->GetBlock() : nullptr;
      // An entity without contents counts as one, and so does an insert nested too deep to be
      // entered.
      if ((!b && !held) || stack.size() > std::size_t(kMaxInsertDepth)) {
        f.Sum = plus(f.Sum, 1);
        continue;
      }
      if (held) {
        // Its entities are its own: counted once, never met again.
        f.Copies = 1;
        f.Attributes = ins->GetEntityCount();
        stack.push_back({ins, 0, 0, 0, 0, ins});
        continue;
      }
      int64_t copies = 1;
      if (auto* m = kx_cast<TkxCADMInsert>(c))
        copies = std::min<int64_t>(int64_t(m->GetColumnCount()) * m->GetRowCount(), MaxMInsertCopies);
      const int64_t attributes = ins->GetEntityCount();
      // A block already on the path is not entered again, as in walkInside, but its insert's
      // attributes still count.
      if (onPath.count(b)) {
        f.Sum = plus(f.Sum, times(copies, attributes));
      } else if (auto known = counted.find(b); known != counted.end()) {
        f.Sum = plus(f.Sum, times(copies, plus(known->second, attributes)));
      } else {
        // Stored in the waiting frame before the push, which may move the stack and leave f
        // dangling.
        f.Copies = copies;
        f.Attributes = attributes;
        onPath.insert(b);
        stack.push_back({b, 0, 0, 0, 0});
      }
      continue;
    }
    const int64_t total = f.Sum;
    const TkxDXFEntity* e = f.E;
    const bool held = f.Held != nullptr;
    onPath.erase(e);
    stack.pop_back();
    if (stack.empty()) return std::min(total, Limit);
    if (!held) counted[e] = total;
    TFrame& up = stack.back();
    // The finished contents go to the frame that was waiting, with the copies and attributes it
    // noted before the descent.
    up.Sum = plus(up.Sum, times(up.Copies, plus(total, up.Attributes)));
  }
}

}  // namespace kv::cad
