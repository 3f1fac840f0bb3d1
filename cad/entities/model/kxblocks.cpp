/*
 * Keeps a block, its record and its referrers linked to one another, and shows the records as a
 * BLOCK_RECORD table that stores no entries of its own. The block owns its record; referrers
 * register through AddReference and are told by DetachReferences when the block goes. Loaded
 * finishes a block in a fixed order: external drawing, attribute flag, children, box. An insert
 * whose box still waits leaves the block unfinished, so that a later call can complete it. The
 * table's lookups and changes go to the BLOCKS section of its converter, so its indices are the
 * section's, and without a converter it has nothing to show.
 */
#include "cad/entities/model/kxblocks.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFBlock, TkxDXFGroup)
KX_CLASS_DEF_ABSTRACT(TkxDXFBlockRecord, TkxDXFObjectEntity)
KX_CLASS_DEF(TkxDXFBlockRecords, TkxDXFTable)

// ---- block record ----

TkxDXFBlockRecord::~TkxDXFBlockRecord() {
  // Whichever of the two goes first, no stale pointer stays: a record deleted on its own clears
  // the block's pointer, and the block's destructor then deletes null.
  if (Block && Block->BlockRecord == this) Block->BlockRecord = nullptr;
  Block = nullptr;
}

std::string TkxDXFBlockRecord::GetName() const { return Block ? Block->GetName() : std::string(); }

void TkxDXFBlockRecord::SetName(std::string_view N) {
  if (Block) Block->SetName(N);
}

std::string TkxDXFBlockRecord::GetEntName() const {
  std::string n = GetName();
  return n.empty() ? TkxDXFObjectEntity::GetEntName() : n;
}

// ---- block ----

TkxDXFBlock::TkxDXFBlock() {
  BlockRecord = new TkxDXFBlockRecord();
  BlockRecord->Block = this;
}

TkxDXFBlock::~TkxDXFBlock() {
  // The referrers are told while the block still has its name and its record, since BlockDestroyed
  // receives this block and may look at it.
  DetachReferences();
  delete BlockRecord;
  BlockRecord = nullptr;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFBlock::CreatePropertyList() const {
  auto l = TkxDXFObjectEntity::CreatePropertyList();
  l->Add(std::make_unique<TkxName>(Name));
  return l;
}

std::string TkxDXFBlock::GetEntName() const { return Name.empty() ? TkxDXFGroup::GetEntName() : Name; }

void TkxDXFBlock::SetName(std::string_view N) {
  if (Name == N) return;
  // The BLOCKS section's name index is rebuilt after a renaming of a block
  // it holds; a new block named before it is added changes no index.
  NoteRename(IndexedByName, Name, N);
  Name = N;
  if (IndexedByName && Converter && Converter->Blocks) Converter->Blocks->NamesChanged();
  // "$" in front reads as "*"; the stored name stays as it is.
  std::string n = Name;
  // "$MODEL_SPACE" is compared as "*MODEL_SPACE" and marks the block. The flag is only set here: a
  // later change to another name leaves it on.
  if (!n.empty() && n[0] == '$') n[0] = '*';
  if (n == "*MODEL_SPACE" || n == "*PAPER_SPACE") SetIsLayoutBlock(true);
}

bool TkxDXFBlock::IsTableBlock() const {
  if (!IsAnonymous() || Name.size() < 3) return false;
  // Tested ahead of the digit rule, which such a name would fail: its third character is "k".
  // "*T12" passes the rule below with "T" and "1".
  if (Name.rfind("*TkxTbl", 0) == 0) return true;
  return (Name[1] == 'T' || Name[1] == 't') && std::isdigit(static_cast<unsigned char>(Name[2]));
}

bool TkxDXFBlock::IsModelLayoutBlock() const {
  if (!Converter || Converter->GetLayoutsCount() < 1) return false;
  TkxDXFLayout* model = Converter->GetModelLayout();
  return model && model->GetBlock() == this;
}

namespace {
// Referrers found by a walk through the list up to this many; more get
// the index.
constexpr std::size_t WenigeVerweise = 16;
}  // namespace

std::size_t TkxDXFBlock::TReferences::find(TkxDXFEntity* E) const {
  // Both branches answer List.size() for a referrer that is not listed; the callers test for that
  // value.
  if (Indexed) {
    auto it = Place.find(E);
    return it == Place.end() ? List.size() : it->second;
  }
  return std::size_t(std::find(List.begin(), List.end(), E) - List.begin());
}

void TkxDXFBlock::TReferences::setPlace(std::size_t I) {
  if (Indexed) Place[List[I]] = I;
}

TkxDXFBlock::TReferences& TkxDXFBlock::referenceList() {
  if (!References) References = std::make_unique<TReferences>();
  // SoleReference is filled only while there is no list, so the list is empty when the referrer
  // moves in, and a single entry is in order. From here on the list alone holds the referrers.
  if (SoleReference) {
    References->List.push_back(SoleReference);
    References->setPlace(References->List.size() - 1);
    SoleReference = nullptr;
  }
  return *References;
}

std::vector<TkxDXFEntity*>& TkxDXFBlock::GetReferences() {
  TReferences& r = referenceList();
  if (!r.Sorted) {
    // The order is by address. Sorting moves the entries, so the index has to be given their new
    // places before the next find or removal.
    std::sort(r.List.begin(), r.List.end());
    for (std::size_t i = 0; i < r.List.size(); ++i) r.setPlace(i);
    r.Sorted = true;
  }
  return r.List;
}

void TkxDXFBlock::AddReference(TkxDXFEntity* Referrer) {
  if (!Referrer || Referrer == SoleReference) return;
  if (!References) {
    // The first referrer stays in SoleReference; the second falls through, and referenceList then
    // moves the first one into a new list ahead of it.
    if (!SoleReference) {
      SoleReference = Referrer;
      return;
    }
  } else if (References->List.empty() && !SoleReference) {
    // An emptied list: the one referrer goes without it again.
    References.reset();
    SoleReference = Referrer;
    return;
  }
  TReferences& r = referenceList();
  if (r.Indexed) {
    // The insertion into the index is also the test for a duplicate. The place noted is the size
    // before the push_back below, which is where the referrer will land.
    if (!r.Place.emplace(Referrer, r.List.size()).second) return;
  } else {
    if (r.find(Referrer) != r.List.size()) return;
    // With 16 referrers listed, the 17th builds the index: places 0 to 15 for those present and 16
    // for the new one.
    if (r.List.size() >= WenigeVerweise) {
      r.Indexed = true;
      r.Place.reserve(r.List.size() + 1);
      for (std::size_t i = 0; i < r.List.size(); ++i) r.Place.emplace(r.List[i], i);
      r.Place.emplace(Referrer, r.List.size());
    }
  }
  // Appending in rising address order keeps the list sorted. One lower address clears the mark,
  // and GetReferences sorts when it is next asked.
  if (!r.List.empty() && r.List.back() > Referrer) r.Sorted = false;
  r.List.push_back(Referrer);
}

void TkxDXFBlock::RemoveReference(TkxDXFEntity* Referrer) {
  if (Referrer && Referrer == SoleReference) {
    SoleReference = nullptr;
    return;
  }
  if (!References) return;
  TReferences& r = *References;
  const std::size_t i = r.find(Referrer);
  if (i >= r.List.size()) return;
  // Erased before the last entry is moved, so that the index never names a place for a referrer
  // that has gone. Removing B from A, B, C, D leaves A, D, C with D noted at place 1.
  if (r.Indexed) r.Place.erase(Referrer);
  if (i + 1 != r.List.size()) {
    // The last one takes the free place; the order is restored on request.
    r.List[i] = r.List.back();
    r.setPlace(i);
    r.Sorted = false;
  }
  r.List.pop_back();
}

void TkxDXFBlock::DetachReferences() {
  if (!References && !SoleReference) return;
  // Each referrer takes itself out; work on a copy so that no removal
  // disturbs the walk through the list.
  std::vector<TkxDXFEntity*> refs = std::move(GetReferences());
  // With the list gone, a referrer that calls RemoveReference from its BlockDestroyed finds
  // nothing to remove and returns at once.
  References.reset();
  for (std::size_t i = refs.size(); i-- > 0;)
    if (auto* r = dynamic_cast<IkxBlockReferrer*>(refs[i])) r->BlockDestroyed(this);
}

static bool attdefIsConstant(const TkxDXFEntity* E) {
  // An attribute definition that does not implement the interface counts as variable here, and as
  // showing no value in the test for the box.
  auto* a = dynamic_cast<const IkxInsertAttribute*>(E);
  return a && a->IsConstant();
}

// An attribute definition adds to the block's box only when it shows a value.
static bool attdefCountsInBox(const TkxDXFEntity* E) {
  auto* a = dynamic_cast<const IkxInsertAttribute*>(E);
  return a && a->GetAttribFlags() != 0 && !a->IsInvisible() && !a->GetValue().empty();
}

static bool insertBoxPending(const TkxDXFEntity* E) {
  const IkxBlockReferrer* r = E->AsBlockReferrer();
  return r && r->IsBoxPending();
}

bool TkxDXFBlock::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (!Entity) return false;
  if (Entity->GetEntType() == ceViewport) NumberViewport(Entity, true);
  // A loaded block takes no more children, so code that refills one has to turn the flag off
  // first, as Clear does.
  if (IsLoaded() || Entity->GetEntType() == ceSeqend) return false;
  if (!TkxDXFGroup::InsertEntity(Index, Entity)) return false;
  // The definition inserted last decides the bit here. UpdateAttribFlag, run on extraction and in
  // Loaded, looks at the children together: one constant definition is enough to clear it.
  if (Entity->GetEntType() == ceAttdef)
    BlockFlags = uint8_t(attdefIsConstant(Entity) ? BlockFlags & ~2 : BlockFlags | 2);
  return true;
}

TkxDXFEntity* TkxDXFBlock::ExtractEntity(int32_t Index) {
  TkxDXFEntity* e = TkxDXFGroup::ExtractEntity(Index);
  if (e && e->GetEntType() == ceAttdef) UpdateAttribFlag();
  return e;
}

void TkxDXFBlock::UpdateAttribFlag() {
  bool any = false, constant = false;
  for (TkxDXFEntity* e : Entities) {
    if (!e || e->GetEntType() != ceAttdef) continue;
    any = true;
    if (attdefIsConstant(e)) {
      constant = true;
      break;
    }
  }
  BlockFlags = uint8_t(any && !constant ? BlockFlags | 2 : BlockFlags & ~2);
}


void TkxDXFBlock::UpdateBox() {
  Box = EmptyFRect;
  // -1 says that the box is complete. Otherwise the index names the first visible insert whose box
  // waits, and Box stays empty rather than covering just the children before it.
  PendingIndex = -1;
  for (std::size_t i = 0; i < Entities.size(); ++i) {
    TkxDXFEntity* e = Entities[i];
    if (!e || !e->GetVisible()) continue;
    if (e->GetEntType() == ceAttdef && !attdefCountsInBox(e)) continue;
    if (e->IsInsert() && insertBoxPending(e)) {
      Box = EmptyFRect;
      PendingIndex = int32_t(i);
      return;
    }
    TFRect b;
    e->GetBox(b);
    UnionFRect(Box, b);
  }
}

void TkxDXFBlock::Loaded(TkxDXFConverter* AConverter) {
  // A block met again while it is being finished (a block inserting
  // itself) keeps what it has so far.
  if (IsLoaded() || Busy) return;
  Busy = true;
  // Resets Busy on every way out, an exception from a file reader included; a block left busy
  // would be turned away by each later call.
  struct TBusyReset {
    bool& B;
    ~TBusyReset() { B = false; }
  } reset{Busy};
  // Flag 8 with 4 gives 12, an overlay: it is loaded in the drawing opened itself, but left out
  // when that drawing is in turn a reference of another.
  if (!XrefPath.empty() && IsXrefBlock() && AConverter &&
      !((BlockFlags & 8) && AConverter->IsXref)) {
    // The loader refuses a drawing that is being read on the way here (a
    // reference back to it) and shares one already loaded for another block.
    LoadXref();
  }
  UpdateAttribFlag();
  TkxDXFGroup::Loaded(AConverter);
  UpdateBox();
  // The block counts as loaded only when its box is complete. With an insert pending, the next
  // Loaded call passes the test at the top and computes the box again.
  SetLoaded(PendingIndex == -1);
  if (BlockRecord) BlockRecord->FinishLoading(AConverter);
}

void TkxDXFBlock::dropXref() {
  if (!Xref) return;
  // Taken out of the children and the drawing's list before the delete, so that neither keeps a
  // pointer to the freed entity.
  RemoveEntity(Xref);
  if (Converter) {
    auto& x = Converter->Xrefs;
    x.erase(std::remove(x.begin(), x.end(), Xref), x.end());
  }
  delete Xref;
  Xref = nullptr;
}

bool TkxDXFBlock::LoadXref() {
  dropXref();
  BasePoint = {0, 0, 0};
  if (!LoadXrefHook || !Converter) return false;
  TkxDXFEntity* x = LoadXrefHook(*this, *Converter);
  if (!x) return false;
  // Clear turns the loaded flag off, so it is kept here and put back after the insertion. Until
  // the hook has returned an entity the block's other children are untouched; only the old
  // reference and the base point are gone by then.
  bool wasLoaded = IsLoaded();
  Clear(true);
  x->FinishLoading(Converter);
  TkxDXFGroup::InsertEntity(GetEntityCount(), x);
  SetLoaded(wasLoaded);
  // Set after Clear, which empties this pointer.
  Xref = x;
  return true;
}

void TkxDXFBlock::Clear(bool FreeChildren) {
  TkxDXFGroup::Clear(FreeChildren);
  SetLoaded(false);
  Box = EmptyFRect;
  Xref = nullptr;
  BlockFlags = uint8_t(BlockFlags & ~2);
}

void TkxDXFBlock::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFBlock>(Source);
  if (!s || s == this) return;
  dropXref();
  BlockFlags = s->BlockFlags;
  // The copy starts as not loaded, whatever the source was, so its own Loaded runs later and can
  // load the copied XrefPath. The layout bit is taken over.
  LoadFlags = uint8_t(s->LoadFlags & ~1);
  PendingIndex = s->PendingIndex;
  Name = s->GetName();
  BasePoint = s->BasePoint;
  XrefPath = s->XrefPath;
  if (BlockRecord && s->BlockRecord) BlockRecord->AssignEntity(s->BlockRecord);
}

// ---- BLOCK_RECORD view ----

TkxDXFSection* TkxDXFBlockRecords::blocks() const { return Converter ? Converter->Blocks : nullptr; }

int32_t TkxDXFBlockRecords::GetEntityCount() const {
  TkxDXFSection* b = blocks();
  return b ? b->GetEntityCount() : 0;
}

static TkxDXFBlockRecord* recordOf(TkxDXFEntity* E) {
  // An entry of BLOCKS that is not a block yields null, so GetEntity may return null for an index
  // below GetEntityCount.
  auto* b = kx_cast<TkxDXFBlock>(E);
  return b ? b->GetBlockRecord() : nullptr;
}

TkxDXFEntity* TkxDXFBlockRecords::GetEntity(int32_t Index) const {
  TkxDXFSection* b = blocks();
  return b ? recordOf(b->GetEntity(Index)) : nullptr;
}

int32_t TkxDXFBlockRecords::AddEntity(TkxDXFEntity* Entity) {
  TkxDXFSection* b = blocks();
  auto* r = kx_cast<TkxDXFBlockRecord>(Entity);
  // What enters BLOCKS is the record's block, not the record itself. A record without a block has
  // nothing to add and is refused.
  if (!b || !r || !r->GetBlock()) return -1;
  return b->AddEntity(r->GetBlock());
}

bool TkxDXFBlockRecords::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  TkxDXFSection* b = blocks();
  auto* r = kx_cast<TkxDXFBlockRecord>(Entity);
  if (!b || !r || !r->GetBlock()) return false;
  return b->InsertEntity(Index, r->GetBlock());
}

void TkxDXFBlockRecords::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  TkxDXFSection* b = blocks();
  auto* r = kx_cast<TkxDXFBlockRecord>(Entity);
  if (b && r && r->GetBlock()) b->SetEntity(Index, r->GetBlock());
}

TkxDXFEntity* TkxDXFBlockRecords::ExtractEntity(int32_t Index) {
  TkxDXFSection* b = blocks();
  if (!b) return nullptr;
  // The block leaves the section together with its record. The caller gets the record, but the
  // block still owns it: the block's destructor deletes it.
  TkxDXFEntity* e = b->ExtractEntity(Index);
  return recordOf(e);
}

int32_t TkxDXFBlockRecords::IndexOfEntity(const TkxDXFEntity* Entity) const {
  TkxDXFSection* b = blocks();
  auto* r = kx_cast<TkxDXFBlockRecord>(Entity);
  return b && r && r->GetBlock() ? b->IndexOfEntity(r->GetBlock()) : -1;
}

int32_t TkxDXFBlockRecords::IndexOfName(std::string_view N) const {
  TkxDXFSection* b = blocks();
  return b ? b->IndexOfName(N) : -1;
}

TkxDXFEntity* TkxDXFBlockRecords::FindEntityByName(std::string_view N) const {
  TkxDXFSection* b = blocks();
  return b ? recordOf(b->FindEntityByName(N)) : nullptr;
}

std::unique_ptr<std::vector<TkxObject*>> TkxDXFBlockRecords::CreateChildList() const {
  auto l = std::make_unique<std::vector<TkxObject*>>();
  // Entries without a record are skipped, so a place in this list need not equal the index in the
  // table.
  for (int32_t i = 0, n = GetEntityCount(); i < n; ++i)
    if (TkxDXFEntity* e = GetEntity(i)) l->push_back(e);
  return l;
}

}  // namespace kv::cad

namespace kv::cad {

// ---- the drawing's side ----

TkxDXFConverter* TkxDXFConverter::GetTopConverter() {
  TkxDXFConverter* c = this;
  // A chain that loops (never meant to) ends at the converter met again.
  for (int guard = 0; c->OwnerConverter && c->OwnerConverter != this && guard < 1024; ++guard) c = c->OwnerConverter;
  return c;
}

void TkxDXFConverter::LinkBlockRecords() {
  if (!Blocks) return;
  // The BLOCK_RECORD table is a view of the blocks: every block's own record
  // is its entry. Bind each block to this drawing and keep the record's
  // name (which is the block's) in step.
  for (int32_t i = Blocks->GetEntityCount(); i-- > 0;) {
    auto* b = kx_cast<TkxDXFBlock>(Blocks->GetEntity(i));
    if (!b) continue;
    b->SetConverter(this);
    if (TkxDXFBlockRecord* r = b->GetBlockRecord()) r->SetConverter(this);
  }
  // The view finds BLOCKS through its converter; without this binding it would report no entries
  // although the blocks are there.
  if (BlockRecords && !BlockRecords->GetConverter()) BlockRecords->SetConverter(this);
}

}  // namespace kv::cad
