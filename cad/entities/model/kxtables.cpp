/*
 * Keeps child entities in ordered lists and finds them by name, in named tables through a hash
 * index. An insertion into a section passes down through the table to the group, and the upper
 * levels filter it or add their bookkeeping. Edits other than appending call Changed, which in a
 * table drops the index and draws a new Generation; an append extends a valid index instead.
 * Look-ups rebuild the index lazily, when it was dropped or when NameChangeCount shows that an
 * indexed entry was renamed.
 */
#include "cad/entities/model/kxtables.h"

#include <algorithm>
#include <stdexcept>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFGroup, TkxDXFObjectEntity)
KX_CLASS_DEF(TkxDXFGroupName, TkxDXFGroup)
KX_CLASS_DEF(TkxDXFTable, TkxDXFGroupName)
KX_CLASS_DEF(TkxDXFSeqend, TkxDXFObjectEntity)
KX_CLASS_DEF(TkxCADRasterVariables, TkxDXFObjectEntity)
KX_CLASS_DEF(TkxDXFSection, TkxDXFTable)
KX_CLASS_DEF(TkxDXFNamedEntity, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxDXFLineType, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxDXFLayer, TkxDXFPenTableItem)

TkxDXFGroup::~TkxDXFGroup() { Clear(true); }

TkxDXFEntity* TkxDXFGroup::GetEntity(int32_t Index) const {
  return Index >= 0 && Index < int32_t(Entities.size()) ? Entities[std::size_t(Index)] : nullptr;
}

bool TkxDXFGroup::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (!Entity || Index < 0 || Index > int32_t(Entities.size())) return false;
  // Taken before the insertion, which changes the size. An append moves no child and skips
  // Changed, so a table can extend its index instead of dropping it at each new entry.
  bool atEnd = Index == int32_t(Entities.size());
  Entities.insert(Entities.begin() + Index, Entity);
  if (!atEnd) Changed();
  return true;
}

// Ownership passes to the caller, and the children behind the extracted one move down one place.
TkxDXFEntity* TkxDXFGroup::ExtractEntity(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Entities.size())) return nullptr;
  TkxDXFEntity* e = Entities[std::size_t(Index)];
  Entities.erase(Entities.begin() + Index);
  // The main viewport is one of the children; one taken out is none.
  if (e == MainViewport) MainViewport = nullptr;
  Changed();
  return e;
}

int32_t TkxDXFGroup::IndexOfEntity(const TkxDXFEntity* Entity) const {
  auto it = std::find(Entities.begin(), Entities.end(), Entity);
  return it == Entities.end() ? -1 : int32_t(it - Entities.begin());
}

void TkxDXFGroup::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (Index < 0 || Index >= int32_t(Entities.size())) return;
  Entities[std::size_t(Index)] = Entity;
  Changed();
}

int32_t TkxDXFGroup::IndexOfName(std::string_view Name) const {
  // The last child of that name wins.
  for (std::size_t i = Entities.size(); i-- > 0;)
    if (Entities[i] && CompareStringsCase(Entities[i]->GetName(), Name, false) == 0) return int32_t(i);
  return -1;
}

void TkxDXFGroup::NumberViewport(TkxDXFEntity* Viewport, bool SetOwner) {
  auto* vp = dynamic_cast<IkxNumberedViewport*>(Viewport);
  if (!vp) return;
  ++ViewportCounter;
  vp->SetViewportNumber(ViewportCounter);
  if (SetOwner) vp->SetViewportOwner(this);
  if (ViewportCounter == 0) {
    MainViewport = Viewport;
    return;
  }
  auto* main = dynamic_cast<IkxNumberedViewport*>(MainViewport);
  // The handle must be set before the viewport is numbered. Handles 40, 50 and 30 added in that
  // order get 0, 1 and 2; the third then trades numbers with the first, leaving 30 with 0 and 40
  // with 2.
  if (main && Viewport->GetHandle() < MainViewport->GetHandle()) {
    int32_t n = main->GetViewportNumber();
    main->SetViewportNumber(vp->GetViewportNumber());
    vp->SetViewportNumber(n);
    MainViewport = Viewport;
  }
}

void TkxDXFGroup::AddCopiesOf(const TkxDXFEntity* Source, TkxDXFConverter* AConverter) {
  if (!Source) return;
  TkxDXFConverter* conv = AConverter ? AConverter : Converter;
  // The count is read once, so copying a group into itself does not copy the new children again.
  for (int32_t i = 0, n = Source->GetEntityCount(); i < n; ++i) {
    const TkxDXFEntity* child = Source->GetEntity(i);
    if (!child || !child->GetClass().Create) continue;
    auto* copy = static_cast<TkxDXFEntity*>(child->GetClass().Create());
    copy->AssignEntity(child);
    if (AddEntity(copy) < 0) {
      delete copy;
      continue;
    }
    if (conv) conv->Loads(copy);
  }
}

void TkxDXFGroup::SortByHandle() {
  // Null places count as handle 0 and move to the front; the stable sort keeps children with equal
  // handles in their order.
  SortEntities([](const TkxDXFEntity* a, const TkxDXFEntity* b) {
    return (a ? a->GetHandle() : 0) < (b ? b->GetHandle() : 0);
  });
}

void TkxDXFGroupName::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFGroup::AssignEntity(Source);
  // Name is read directly because GetName would turn an empty name into the entity name.
  if (auto* s = kx_cast<TkxDXFGroupName>(Source)) SetName(s->Name);
}

void TkxDXFGroup::FreeEntities() {
  // Children are freed from the last; a child that looks itself up in this
  // group while it goes finds the places behind it already empty.
  for (std::size_t i = Entities.size(); i-- > 0;) {
    TkxDXFEntity* e = Entities[i];
    Entities[i] = nullptr;
    delete e;
  }
  Changed();
}

// Without FreeChildren the children are only forgotten and stay alive. When the destructor calls
// this, Changed is the empty version of this class, since the part of a derived table is already
// gone.
void TkxDXFGroup::Clear(bool FreeChildren) {
  if (FreeChildren) FreeEntities();
  Entities.clear();
  // The viewports are numbered again from the first one added next.
  MainViewport = nullptr;
  ViewportCounter = -1;
  Changed();
}

void TkxDXFGroup::GetBox(TFRect& Box) const {
  SetBadRect(Box);
  for (TkxDXFEntity* e : Entities) {
    if (!e || !e->GetVisible()) continue;
    TFRect b;
    e->GetBox(b);
    // The strict comparisons let flat boxes through: a vertical line with Left and Right both 5
    // still counts. If no child contributes, Box stays the bad rectangle.
    if (b.Right < b.Left || b.Top < b.Bottom || b.Z2 < b.Z1) continue;
    Box.Left = std::min(Box.Left, b.Left);
    Box.Top = std::max(Box.Top, b.Top);
    Box.Z1 = std::min(Box.Z1, b.Z1);
    Box.Right = std::max(Box.Right, b.Right);
    Box.Bottom = std::min(Box.Bottom, b.Bottom);
    Box.Z2 = std::max(Box.Z2, b.Z2);
  }
}

// ---- tables ----

namespace {

// Renamings of an entry in a name index count from now on (NoteRename).
void markIndexed(TkxDXFEntity* E) {
  if (auto* p = kx_cast<TkxDXFPenTableItem>(E)) p->IndexedByName = true;
  else if (auto* b = kx_cast<TkxDXFBlock>(E)) b->IndexedByName = true;
  else if (auto* g = kx_cast<TkxDXFGroupName>(E)) g->IndexedByName = true;
}

}  // namespace

bool TkxDXFTable::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (!Entity || Entity->GetEntType() == ceSeqend) return false;
  if (Entity->GetEntType() == ceViewport) NumberViewport(Entity, false);
  bool atEnd = Index == GetEntityCount();
  if (!TkxDXFGroup::InsertEntity(Index, Entity)) return false;
  Generation = ++TableGenerations;
  if (atEnd && IndexValid) {
    // An entry already under the key is kept, so of two children named Wall and WALL the first is
    // found, just as after a full rebuild. TkxDXFGroup::IndexOfName returns the last one instead.
    NameIndex.try_emplace(UpperCase(Entity->GetName()), Entity);
    if (HasNameIndex()) markIndexed(Entity);
  }
  return true;
}

void TkxDXFTable::rebuildIndex() const {
  ++Builds;
  NameIndex.clear();
  for (TkxDXFEntity* e : Entities)
    if (e) {
      NameIndex.try_emplace(UpperCase(e->GetName()), e);
      markIndexed(e);
    }
  IndexValid = true;
  // The count is shared by all tables, so a rename in one makes the others rebuild on their next
  // look-up too.
  IndexedAt = NameChangeCount;
}

void TkxDXFTable::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFGroupName::AssignEntity(Source);
  Changed();
}

TkxDXFEntity* TkxDXFTable::FindEntityByName(std::string_view N) const {
  if (!HasNameIndex()) return TkxDXFEntity::FindEntityByName(N);
  if (!IndexValid || IndexedAt != NameChangeCount) rebuildIndex();
  // A name without small letters and without bytes beyond ASCII ("0",
  // "CONTINUOUS", the names most drawings use) is its own capital form.
  auto grossSchon = [](std::string_view s) {
    for (const char c : s)
      if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
  };
  std::string key = grossSchon(N) ? std::string(N) : UpperCase(N);
  auto it = NameIndex.find(key);
  if (it == NameIndex.end()) return nullptr;
  // Catches a name that changed without being counted: an entry indexed as A and now called B is
  // still hit under A, but its name no longer matches the key.
  const std::string name = it->second->GetName();
  if ((grossSchon(name) ? name : UpperCase(name)) == key) return it->second;
  // An entry renamed since it was indexed: the index is built again.
  rebuildIndex();
  it = NameIndex.find(key);
  return it == NameIndex.end() ? nullptr : it->second;
}

int32_t TkxDXFTable::IndexOfName(std::string_view N) const {
  if (!HasNameIndex()) return TkxDXFGroup::IndexOfName(N);
  // The hash finds the entry, but its position still takes a linear search.
  TkxDXFEntity* e = FindEntityByName(N);
  return e ? IndexOfEntity(e) : -1;
}

bool TkxDXFSection::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  // The section neither stores nor owns the layout, so true does not mean that the child count
  // grew.
  if (kx_cast<TkxDXFLayout>(Entity)) return true;
  return TkxDXFTable::InsertEntity(Index, Entity);
}

}  // namespace kv::cad
