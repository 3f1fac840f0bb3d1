/*
 * Holds one drawing: its tables, blocks and layouts, the source it is read from, and the index
 * that finds entities by handle. Table entries come from FindOrCreateTableEntry, which makes an
 * absent table or entry through CreateEntry and finishes it through Loads. SetLoading(true) opens
 * a load, during which entities without a handle wait in a queue while handles from the file raise
 * the counter. SetLoading(false) adds the standard entries, finishes the tables, drops empty
 * layouts and then gives the waiting entities their handles. ClearDrawing empties the drawing but
 * keeps the two standard layouts; the destructor builds on it.
 */
#include "cad/entities/model/kxconverter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

KX_CLASS_DEF_NAMED(TkxDXFConverter, TkxListObject, "Drawing")

namespace {
// createTable takes the name of a table from here by its kind, so the order has to follow the sk
// constants.
constexpr std::string_view kindNames[13] = {"TABLES", "BLOCKS", "",         "LTYPE",       "LAYER",
                                            "STYLE",  "DIMSTYLE", "BLOCK_RECORD", "VPORT", "MLINESTYLES",
                                            "IMAGEDEFS", "LAYOUTS", "TABLESTYLE"};

// The entry class of a kind; null where the entry classes are not part of
// this library.
const TkxClass* entryClassOf(int32_t Kind) {
  // A kind without a case, such as skImageDefs, gets null; FindOrCreateTableEntry then still finds
  // entries of that kind but makes none.
  switch (Kind) {
    case skTables: return &TkxDXFTable::ClassInfo;
    case skBlocks: return &TkxDXFBlock::ClassInfo;
    case skEntities: return &TkxDXFEntity::ClassInfo;
    case skLType: return &TkxDXFLineType::ClassInfo;
    case skLayer: return &TkxDXFLayer::ClassInfo;
    case skStyle: return &TextStyleClass();
    case skDimStyle: return &DimensionStyleClass();
    case skBlockRecord: return &TkxDXFBlockRecord::ClassInfo;
    case skVPort: return &TkxDXFVport::ClassInfo;
    case skLayouts: return &TkxDXFLayout::ClassInfo;
    case skTableStyle: return &TableStyleClass();
    case skMLineStyles: return &MLineStyleClass();
    default: return nullptr;
  }
}
}  // namespace

const TkxClass* TableEntryClass(int32_t Kind) { return entryClassOf(Kind); }

TkxDXFConverter::TkxDXFConverter(const TkxConverterParams& Params) : Name(Params.Name) {
  if (Params.UseHandles) {
    // The queue's existence is itself a switch: without it, RegisterHandle gives out handles at
    // once even during a load. AssignPendingHandles uses the queue up, so it serves one load.
    PendingHandles = std::make_unique<std::vector<TkxDXFEntity*>>();
    PendingHandles->reserve(2032);
  }
  ConverterList = GlobalConverterList;
  if (!ConverterList) {
    ConverterList = TkxReferenceList::Create();
    ConverterList->SetDuplicates(TkxBaseList::dupIgnore);
    ConverterList->SetSorted(true);
  }
  ConverterList->Add(this);
  // These are made without an owner, so they belong to this object. TABLES and BLOCKS enter the
  // list of sections only through LinkSections.
  Tables = static_cast<TkxDXFSection*>(CreateEntry(nullptr, TkxDXFSection::ClassInfo, "TABLES"));
  Blocks = static_cast<TkxDXFSection*>(CreateEntry(nullptr, TkxDXFSection::ClassInfo, "BLOCKS"));
  MLineStyles = static_cast<TkxDXFTable*>(CreateEntry(nullptr, TkxDXFTable::ClassInfo, "MLINESTYLES"));
  Layouts = static_cast<TkxDXFGroup*>(CreateEntry(nullptr, TkxDXFGroup::ClassInfo, "LAYOUTS"));
  ImageDefs = static_cast<TkxDXFTable*>(CreateEntry(nullptr, TkxDXFTable::ClassInfo, "IMAGEDEFS"));
  NumberOfPartsInSpline = GetSplinePartsCount();
  NumberOfPartsInCircle = GetCirclePartsCount();
  // The order counts: index 0 is the model layout and index 1 the first paper layout.
  // GetLayoutBlock and PlaceLayout choose block names and places by these indices.
  AddLayout(new TkxDXFLayout());
  auto* paper = new TkxDXFLayout();
  paper->SetName("Layout1");
  paper->LayoutKind = 2;
  AddLayout(paper);
  FontSubstitution = GlobalFontSubstitution;
  SHXSearchPath = JoinShapeFontPath(SearchAutoCADSupportPaths ? &AutoCADSupportFolders : nullptr,
                                    GlobalSHXSearchPath);
  InitializeSections();
}

std::string JoinShapeFontPath(const std::vector<std::string>* SupportFolders, std::string_view SearchPath) {
  std::string path;
  if (SupportFolders)
    for (const std::string& f : *SupportFolders) path += f + ";";
  path += SearchPath;
  // Runs of semicolons shrink to one, so at most one is left in front for the next step. Folders
  // "a" and "b;" with the search path ";c" give "a;b;;;c", then "a;b;c", and at the end "a;b;c;".
  // An empty result stays empty.
  for (std::size_t i; (i = path.find(";;")) != std::string::npos;) path.erase(i, 1);
  if (!path.empty() && path.front() == ';') path.erase(0, 1);
  if (!path.empty() && path.back() != ';') path += ';';
  return path;
}

std::string TkxDXFConverter::SubstituteFont(TkxDXFEntity* Text, bool Unicode, void* Data) {
  std::string name = Unicode ? "Arial Unicode MS" : "Arial";
  // The callback gets the name by reference and may replace it; if it leaves the name alone, the
  // default above stands.
  if (FontSubstitution) FontSubstitution(Text, *this, Unicode, name, Data);
  return name;
}

TkxDXFConverter* TkxDXFConverter::CreateNamed(std::string_view AName) {
  auto* c = new TkxDXFConverter();
  c->Name = AName;
  return c;
}

void TkxDXFConverter::InitializeSections() {
  Sections = static_cast<TkxDXFSection*>(CreateEntry(nullptr, TkxDXFSection::ClassInfo, "SECTIONS"));
}

TkxDXFConverter::~TkxDXFConverter() {
  BeforeDestroy();
  // Dropped first: entities that go during ClearDrawing then need no search through the queue.
  PendingHandles.reset();
  ClearDrawing();
  if (ConverterList) ConverterList->Remove(this);
  // Set after ClearDrawing, which ends by putting the state back to ready or loading.
  State = csDestroying;
  releaseSource();
  delete Tables;
  delete Blocks;
  delete MLineStyles;
  delete ImageDefs;
  delete TableStyles;
  delete Sections;
  if (Layouts) {
    // Index 1 goes before index 0, so that taking one out does not shift the other. ClearDrawing
    // has left no more than these two.
    for (int32_t i : {1, 0})
      if (i < Layouts->GetEntityCount()) delete Layouts->ExtractEntity(i);
    delete Layouts;
  }
  FreeCustomData();
}

void TkxDXFConverter::StopLoading() {
  SourcePos = GetSourceStart();
  StreamPos = 0;
}

void TkxDXFConverter::Release() {
  // A drawing whose count was never raised is deleted by its first Release; the test keeps the
  // count from falling below zero.
  if (RefCount > 0) --RefCount;
  if (RefCount > 0) return;
  // A drawing in the middle of a load is not deleted, since the reader still works on it. Its
  // position goes back to the start, and the object lives on with a count of zero.
  if (State == csLoading) {
    StopLoading();
    State = csReady;
    return;
  }
  delete this;
}

void TkxDXFConverter::ClearDrawing() {
  uint8_t was = State;
  try {
    if (ConverterList) ConverterList->Remove(this);
    // In this state UnindexHandle only clears an entity's mark and IndexHandle takes nothing in.
    // The index can therefore be emptied in one go below instead of entity by entity.
    State = csClearing;
    LoadedCount = 0;
    LoadReport = TkxLoadReport{};
    HandleIndex.clear();
    HandleIndexHoles.clear();
    HandleIndexSorted = true;
    if (Layouts) {
      for (int32_t i = 0; i < 2 && i < Layouts->GetEntityCount(); ++i) Layouts->GetEntity(i)->Clear(true);
      while (Layouts->GetEntityCount() > 2) delete Layouts->ExtractEntity(Layouts->GetEntityCount() - 1);
    }
    if (Blocks) Blocks->Clear(true);
    // The blocks have just been freed, so the layouts that remain must not keep pointing at them.
    // GetLayoutBlock finds or makes a block again when one is asked for.
    for (int32_t i = 0; i < GetLayoutsCount(); ++i) GetLayout(i)->SetBlock(nullptr);
    for (int32_t k = skLType; k <= skVPort; ++k)
      if (TkxDXFEntity* t = GetSection(k)) {
        // The member is emptied and the table taken out of TABLES before the delete; otherwise
        // Tables->Clear below would free it a second time.
        SetSection(k, nullptr);
        if (Tables) Tables->RemoveEntity(t);
        delete t;
      }
    if (Tables) Tables->Clear(true);
    // The table styles refer to the text styles just freed.
    if (TableStyles) TableStyles->Clear(true);
    if (Sections) {
      // BLOCKS and TABLES are members of this object and live on. Left in the list, they would be
      // freed by the Clear that follows.
      Sections->RemoveEntity(Blocks);
      Sections->RemoveEntity(Tables);
      Sections->Clear(true);
    }
    // Both point to entities freed above, the section with Sections and the viewport with its
    // table. Emptied, they are looked up afresh by their getters.
    ObjectsSection = nullptr;
    ActiveVPort = nullptr;
    FreeSortEntsTables();
  } catch (...) {
    // A drawing partly cleared is still a drawing; the caller goes on.
  }
  // A clear in the middle of a load leaves the load open; from other states the drawing ends up
  // ready.
  State = was == csLoading ? csLoading : csReady;
}

void TkxDXFConverter::ClearBlocksKeepLayouts() {
  uint8_t was = State;
  State = csClearing;
  LoadedCount = 0;
  HandleIndex.clear();
  HandleIndexHoles.clear();
  HandleIndexSorted = true;
  if (Blocks) {
    std::vector<TkxDXFEntity*> keep;
    for (int32_t i = 0; i < GetLayoutsCount(); ++i)
      if (TkxDXFBlock* b = GetLayout(i)->GetBlock()) {
        // Clear also turns off the block's loaded mark, without which InsertEntity would refuse
        // the entities that come next.
        b->Clear(true);
        keep.push_back(b);
      }
    // Walked from the end, so that an extraction does not shift the entries still to be visited.
    for (int32_t i = Blocks->GetEntityCount(); i-- > 0;) {
      TkxDXFEntity* b = Blocks->GetEntity(i);
      if (std::find(keep.begin(), keep.end(), b) == keep.end()) delete Blocks->ExtractEntity(i);
    }
    Blocks->NamesChanged();
  }
  State = was;
}

// ---- sections and tables ----

TkxDXFEntity* TkxDXFConverter::GetSection(int32_t Kind) {
  // skEntities stands for the block of the current layout, and asking for it may create that
  // block. The other kinds are plain lookups that may give null.
  switch (Kind) {
    case skTables: return Tables;
    case skBlocks: return Blocks;
    case skEntities: return GetCurrentLayoutBlock();
    case skLType: return LineTypes;
    case skLayer: return Layers;
    case skStyle: return Styles;
    case skDimStyle: return DimStyles;
    case skBlockRecord: return BlockRecords;
    case skVPort: return VPorts;
    case skMLineStyles: return MLineStyles;
    case skImageDefs: return ImageDefs;
    case skLayouts: return Layouts;
    case skTableStyle: return TableStyles;
    default: return nullptr;
  }
}

void TkxDXFConverter::SetSection(int32_t Kind, TkxDXFEntity* Table) {
  auto table = [&]() -> TkxDXFTable* {
    // The type is tested before the member changes, so a wrong table throws and leaves the old one
    // in place. The table replaced is not freed here; that is up to the caller, as in
    // ClearDrawing.
    if (Table && !Table->IsA(TkxDXFTable::ClassInfo)) throw std::bad_cast();
    return static_cast<TkxDXFTable*>(Table);
  };
  switch (Kind) {
    case skTables:
    case skBlocks:
      if (Table && !Table->IsA(TkxDXFSection::ClassInfo)) throw std::bad_cast();
      (Kind == skTables ? Tables : Blocks) = static_cast<TkxDXFSection*>(Table);
      break;
    case skLType: LineTypes = table(); break;
    case skLayer: Layers = table(); break;
    case skStyle: Styles = table(); break;
    case skDimStyle: DimStyles = table(); break;
    case skBlockRecord:
      if (Table && !Table->IsA(TkxDXFBlockRecords::ClassInfo)) throw std::bad_cast();
      BlockRecords = static_cast<TkxDXFBlockRecords*>(Table);
      break;
    case skVPort: VPorts = table(); break;
    case skImageDefs: ImageDefs = table(); break;
    case skTableStyle: TableStyles = table(); break;
    default: break;
  }
}

int32_t TkxDXFConverter::GetCount(int32_t Kind) {
  TkxDXFEntity* s = GetSection(Kind);
  return s ? s->GetEntityCount() : 0;
}

namespace {
template <class T>
T* entryAt(TkxDXFEntity* Table, int32_t Index) {
  // An entry of another class gives null just as an absent table does, so callers have to test the
  // result even for an index in range.
  return Table ? kx_cast<T>(Table->GetEntity(Index)) : nullptr;
}
}  // namespace

TkxDXFLayer* TkxDXFConverter::GetLayer(int32_t I) const { return entryAt<TkxDXFLayer>(Layers, I); }
TkxDXFLineType* TkxDXFConverter::GetLineType(int32_t I) const { return entryAt<TkxDXFLineType>(LineTypes, I); }
TkxDXFStyle* TkxDXFConverter::GetStyle(int32_t I) const { return Styles ? AsTextStyle(Styles->GetEntity(I)) : nullptr; }
TkxDXFBlock* TkxDXFConverter::GetBlock(int32_t I) const { return entryAt<TkxDXFBlock>(Blocks, I); }
TkxDXFEntity* TkxDXFConverter::GetEntity(int32_t I) {
  TkxDXFBlock* b = GetCurrentLayoutBlock();
  return b ? b->GetEntity(I) : nullptr;
}

TkxDXFLayer* TkxDXFConverter::LayerByName(std::string_view N) {
  // The last answer is used again only while the table, its generation, the count of renamings and
  // the spelling all match what was noted with it. A name in other letter case merely takes the
  // longer way below.
  if (LastLayer.Layer && Layers == LastLayer.Table && Layers->GetGeneration() == LastLayer.Generation &&
      NameChangeCount == LastLayer.Renames && N == LastLayer.Name)
    return LastLayer.Layer;
  auto* l = static_cast<TkxDXFLayer*>(FindOrCreateTableEntry(N, skLayer));
  // Kept only where the table's index found it by name: an entry the
  // index has not taken in may be renamed without a count.
  if (l && Layers && !N.empty() && l->IndexedByName && Layers->HasNameIndex()) {
    LastLayer.Table = Layers;
    LastLayer.Generation = Layers->GetGeneration();
    LastLayer.Renames = NameChangeCount;
    LastLayer.Layer = l;
    LastLayer.Name.assign(N);
  } else {
    LastLayer.Layer = nullptr;
  }
  return l;
}
// DimStyleByName is defined with the dimension styles.
TkxDXFStyle* TkxDXFConverter::StyleByName(std::string_view N) {
  // An empty name asks for STANDARD. Others are put in upper case first, so a style created here
  // for "Notes" is named "NOTES".
  std::string n = N.empty() ? std::string("STANDARD") : UpperCase(N);
  return AsTextStyle(FindOrCreateTableEntry(n, skStyle));
}
TkxDXFBlockRecord* TkxDXFConverter::BlockRecordByName(std::string_view N) {
  return static_cast<TkxDXFBlockRecord*>(FindOrCreateTableEntry(N, skBlockRecord));
}
TkxDXFLineType* TkxDXFConverter::LineTypeByName(std::string_view N) const {
  // Unlike LayerByName and StyleByName this only looks: a name that is not there gives null and
  // adds no entry.
  return LineTypes ? kx_cast<TkxDXFLineType>(LineTypes->FindEntityByName(N)) : nullptr;
}
TkxDXFBlock* TkxDXFConverter::BlockByName(std::string_view N) const {
  return Blocks ? kx_cast<TkxDXFBlock>(Blocks->FindEntityByName(N)) : nullptr;
}

TkxDXFTable* TkxDXFConverter::createTable(int32_t Kind) {
  TkxDXFEntity* t;
  // The owner decides who frees the table: the ordinary tables go into TABLES, while the table
  // styles and the two sections get no owner and are deleted by the destructor.
  if (Kind == skBlockRecord) t = CreateEntry(Tables, TkxDXFBlockRecords::ClassInfo, kindNames[Kind]);
  else if (Kind == skTableStyle) t = CreateEntry(nullptr, TkxDXFTable::ClassInfo, kindNames[Kind]);
  else if (Kind == skTables || Kind == skBlocks) t = CreateEntry(nullptr, TkxDXFSection::ClassInfo, kindNames[Kind]);
  else t = CreateEntry(Tables, TkxDXFTable::ClassInfo, kindNames[Kind]);
  if (!t) return nullptr;
  Loads(t);
  SetSection(Kind, t);
  return static_cast<TkxDXFTable*>(t);
}

TkxDXFEntity* TkxDXFConverter::FindOrCreateTableEntry(std::string_view N, int32_t Kind) {
  // Entities are not entries found by name, so their kind is refused, as is a number outside the
  // range of kindNames.
  if (Kind < 0 || Kind > skTableStyle || Kind == skEntities) return nullptr;
  TkxDXFEntity* t = GetSection(Kind);
  if (!t) t = createTable(Kind);
  if (!t) return nullptr;
  // An entry already there is returned as it is. Only a new one passes through Loads, which
  // finishes it and adds it to the loaded count.
  if (TkxDXFEntity* e = t->FindEntityByName(N)) return e;
  const TkxClass* cls = entryClassOf(Kind);
  if (!cls) return nullptr;
  TkxDXFEntity* e = CreateEntry(t, *cls, N);
  if (e) Loads(e);
  return e;
}

TkxDXFEntity* TkxDXFConverter::CreateEntry(TkxDXFEntity* Owner, const TkxClass& EntryClass, std::string_view N) {
  // An entry of that name of another kind (a damaged file may name a
  // viewport like a block) is not the one asked for, and none is made
  // beside it.
  if (Owner)
    if (TkxDXFEntity* e = Owner->FindEntityByName(N)) return e->IsA(EntryClass) ? e : nullptr;
  std::unique_ptr<TkxObject> obj = CreateObject(EntryClass);
  // A class CreateObject makes nothing of, or one that is no entity, ends here with a message
  // rather than with a bad pointer further on.
  if (!obj || !obj->IsA(TkxDXFEntity::ClassInfo))
    throw std::runtime_error(std::string("Cannot create ") + EntryClass.Name + " directly");
  auto* e = static_cast<TkxDXFEntity*>(obj.release());
  DoCreateEntity(e);
  e->SetConverter(this);
  // Converter and name are set before the entry is added, so the owner takes it in under its final
  // name.
  e->SetName(N);
  // An owner that refuses the entry has not taken it over, so it is freed here. With no owner the
  // caller holds the new entity.
  if (Owner && Owner->AddEntity(e) < 0) {
    delete e;
    return nullptr;
  }
  return e;
}

void TkxDXFConverter::CreateTables() {
  // Calling this again makes no second set: for a name TABLES already holds, CreateEntry returns
  // the table that is there.
  for (int32_t k = skLType; k <= skVPort; ++k) createTable(k);
  LinkSections();
}

void TkxDXFConverter::LinkSections() {
  if (!Sections) return;
  // The index test keeps a section from being listed twice. Once linked, both also lie in
  // Sections, which is why ClearDrawing takes them out before it empties that list.
  for (TkxDXFEntity* s : {static_cast<TkxDXFEntity*>(Tables), static_cast<TkxDXFEntity*>(Blocks)})
    if (s && Sections->IndexOfEntity(s) < 0) Sections->AddEntity(s);
}

TkxDXFSection* TkxDXFConverter::GetObjectsSection() {
  // The section is made on the first request and remembered until ClearDrawing. A caller that must
  // not change the drawing should look it up itself, as GetImageFrame does.
  if (ObjectsSection) return ObjectsSection;
  if (!Sections) return nullptr;
  ObjectsSection = kx_cast<TkxDXFSection>(Sections->FindEntityByName("OBJECTS"));
  if (!ObjectsSection)
    ObjectsSection = static_cast<TkxDXFSection*>(CreateEntry(Sections, TkxDXFSection::ClassInfo, "OBJECTS"));
  return ObjectsSection;
}

bool TkxDXFConverter::DeleteBlock(TkxDXFBlock* Block, bool Free) {
  if (!Blocks || Blocks->GetEntityCount() == 0 || !Block || Blocks->IndexOfEntity(Block) < 0) return false;
  Blocks->RemoveEntity(Block);
  // A layout that draws from the block lets go of it before it may be freed. With Free false the
  // block is only taken out and stays with the caller.
  for (int32_t i = 0; i < GetLayoutsCount(); ++i)
    if (GetLayout(i)->GetBlock() == Block) GetLayout(i)->SetBlock(nullptr);
  if (Free) delete Block;
  return true;
}

// ---- layouts ----

TkxDXFLayout* TkxDXFConverter::GetLayout(int32_t Index) const {
  if (!Layouts || Index < 0 || Index >= Layouts->GetEntityCount()) return nullptr;
  return static_cast<TkxDXFLayout*>(Layouts->GetEntity(Index));
}

TkxDXFLayout* TkxDXFConverter::LayoutByName(std::string_view N) const {
  // The walk starts at the end, so of two layouts that match the name the later one is returned.
  for (int32_t i = GetLayoutsCount(); i-- > 0;)
    if (CompareStringsCase(GetLayout(i)->GetName(), N, false) == 0) return GetLayout(i);
  return nullptr;
}

int32_t TkxDXFConverter::AddLayout(TkxDXFLayout* Layout) {
  if (!Layout || !Layouts) return -1;
  Layout->SetConverter(this);
  return Layouts->AddEntity(Layout);
}

TkxDXFBlock* TkxDXFConverter::GetLayoutBlock(TkxDXFLayout* Layout) {
  if (!Layout) return nullptr;
  if (Layout->GetBlock()) return Layout->GetBlock();
  if (!Blocks) return nullptr;
  int32_t index = Layouts ? Layouts->IndexOfEntity(Layout) : -1;
  // Index 0 gives "*MODEL_SPACE", 1 "*PAPER_SPACE", 2 "*PAPER_SPACE0" and 3 "*PAPER_SPACE1".
  std::string n = index == 0 ? "*MODEL_SPACE" : index == 1 ? "*PAPER_SPACE" : "*PAPER_SPACE" + std::to_string(index - 2);
  auto* b = kx_cast<TkxDXFBlock>(Blocks->FindEntityByName(n));
  if (!b) {
    b = static_cast<TkxDXFBlock*>(CreateEntry(Blocks, TkxDXFBlock::ClassInfo, n));
    // A layout block goes on taking entities after it is finished.
    if (b) {
      Loads(b);
      b->SetLoaded(false);
    }
  }
  // Remembered in the layout, so the next call returns at once without a search by name. It may be
  // null when no block could be made.
  Layout->SetBlock(b);
  return b;
}

TkxDXFBlock* TkxDXFConverter::GetCurrentLayoutBlock() { return GetLayoutBlock(GetLayout(CurrentLayout)); }

void TkxDXFConverter::PlaceLayout(TkxDXFLayout* Layout) {
  if (!Layout || !Layouts) return;
  Layout->SetConverter(this);
  // The name of the block, not of the layout, picks the first two places. For other blocks a
  // layout of the same name at index 2 or above is replaced; a match at 0 or 1 does not count, and
  // the layout is appended.
  std::string blockName = Layout->GetBlock() ? UpperCase(Layout->GetBlock()->GetName()) : std::string();
  int32_t index = -1;
  if (blockName == "*MODEL_SPACE") {
    index = 0;
  } else {
    Layout->LayoutKind = 2;
    if (blockName == "*PAPER_SPACE") {
      index = 1;
    } else {
      for (int32_t i = GetLayoutsCount(); i-- > 0;)
        if (CompareStringsCase(GetLayout(i)->GetName(), Layout->GetName(), false) == 0) {
          index = i >= 2 ? i : -1;
          break;
        }
    }
  }
  // The paper layout may have been dropped by an earlier load, as postLoadFixUp does with an empty
  // one. The new layout is then appended.
  if (index >= GetLayoutsCount()) index = -1;
  // A block belongs to one layout: one that another layout already draws
  // from stays that layout's, and this one gets a block of its own.
  if (TkxDXFBlock* own = Layout->GetBlock())
    for (int32_t i = GetLayoutsCount(); i-- > 0;)
      if (i != index && GetLayout(i)->GetBlock() == own) {
        Layout->SetBlock(nullptr);
        break;
      }
  if (index < 0) {
    Layouts->AddEntity(Layout);
    return;
  }
  TkxDXFLayout* old = GetLayout(index);
  if (old == Layout) return;
  if (TkxDXFBlock* oldBlock = old->GetBlock()) {
    TkxDXFBlock* own = Layout->GetBlock();
    if (own && own != oldBlock) {
      // The two blocks exchange handles before the new one is deleted. With 1F on the old block
      // and 2A on the new one, the block that stays ends up with 2A, the handle its layout's own
      // block came with.
      uint64_t h = own->GetHandle();
      own->SetHandle(oldBlock->GetHandle());
      oldBlock->SetHandle(h);
      if (Blocks) Blocks->RemoveEntity(own);
      // The old block keeps the entities drawn so far; the new one's go. A
      // reader that still holds the block (or is reading it) lets go first.
      if (OnForgetEntity) {
        OnForgetEntity(own->GetBlockRecord());
        OnForgetEntity(own);
      }
      delete own;
    }
    Layout->SetBlock(oldBlock);
    // The old layout gives up the block before it is deleted, because the new layout now draws
    // from it.
    old->SetBlock(nullptr);
  }
  Layouts->SetEntity(index, Layout);
  delete old;
}

TkxDXFVport* TkxDXFConverter::GetActiveVPort() {
  // Made on the first request when the drawing has no "*ACTIVE" viewport, so this may add a table
  // entry. It sets the pointer alone; ViewMatrix changes only in SetActiveVPort.
  if (!ActiveVPort) ActiveVPort = kx_cast<TkxDXFVport>(FindOrCreateTableEntry("*ACTIVE", skVPort));
  return ActiveVPort;
}

void TkxDXFConverter::SetActiveVPort(TkxDXFVport* VPort) {
  ActiveVPort = VPort;
  ViewMatrix = VPort ? MakeViewDirectionMatrix(VPort->ViewDirection, VPort->TwistAngle) : IdentityMatrix;
  if (!NoMirror) ViewMatrix = MultiplyMatrices(ViewMatrix, MirrorYMatrix);
}

TFPoint TkxDXFConverter::GetActiveViewDirection() {
  TkxDXFVport* v = GetActiveVPort();
  return v ? v->ViewDirection : DefaultExtrusion;
}

float TkxDXFConverter::GetActiveTwistAngle() {
  // Taken round the circle before it becomes a float: a twist of 1e87
  // degrees would otherwise turn every point into no number. The view
  // matrix of the picture turns by the same angle.
  TkxDXFVport* v = GetActiveVPort();
  if (!v || !std::isfinite(v->TwistAngle)) return 0;
  // The remainder keeps its sign: 725 degrees become 5, and -450 become -90.
  return float(std::fmod(v->TwistAngle, 360.0));
}

bool TkxDXFConverter::IsActiveView3D() {
  // Only a view along the Z axis counts as flat, from above or from below: both have X and Y zero.
  TFPoint d = GetActiveViewDirection();
  return d.X != 0 || d.Y != 0;
}

bool TkxDXFConverter::CheckActiveViewHeight(double Size) {
  TkxDXFVport* v = GetActiveVPort();
  if (!v) return false;
  // Zero is tested first because the next test divides by it. A Size of 1 against a height of 1e11
  // gives 1e-11, below the limit, so the viewport is let go and true is returned.
  if (v->ViewHeight == 0 || Size / v->ViewHeight < 1e-10) {
    SetActiveVPort(nullptr);
    return true;
  }
  return false;
}

bool TkxDXFConverter::IsPaperSpaceActive() {
  // A negative value means not yet decided. The answer is kept after the first call, so a later
  // change of TileMode or of the layouts does not alter it.
  if (PaperSpaceActive < 0) PaperSpaceActive = HeadVars.TileMode == 0 && GetLayoutsCount() >= 2 ? 1 : 0;
  return PaperSpaceActive == 1;
}

void TkxDXFConverter::AccumulateOwnerMatrices(TFMatrix& M) const {
  M = Matrix;
  // Each owner's matrix is multiplied in from the left, from the nearest outwards. For C inside B
  // inside A the result is A times B times C.
  for (const TkxDXFConverter* o = OwnerConverter; o; o = o->OwnerConverter) M = MultiplyMatrices(o->Matrix, M);
}

void TkxDXFConverter::SetNumberOfPartsInCircle(int32_t Count) {
  if (Count == NumberOfPartsInCircle) return;
  // A count of 1 or less asks for the general default. The curves are built again only after the
  // new number is in place; the flag tells circles (true) from splines (false).
  NumberOfPartsInCircle = Count <= 1 ? GetCirclePartsCount() : Count;
  if (ReloadCurves) ReloadCurves(*this, true);
}

void TkxDXFConverter::SetNumberOfPartsInSpline(int32_t Count) {
  if (Count == NumberOfPartsInSpline) return;
  NumberOfPartsInSpline = Count <= 1 ? GetSplinePartsCount() : Count;
  if (ReloadCurves) ReloadCurves(*this, false);
}

void TkxDXFConverter::AttachXrefConverter(TkxDXFConverter* X, TkxDXFEntity* Xref) {
  if (!X) return;
  // TkxDXFBlock::Loaded reads this mark to leave overlay references out, so it has to be set
  // before the blocks of X are finished to have that effect.
  X->IsXref = true;
  X->OwnerConverter = this;
  X->OwnerXref = Xref;
  // X leaves the list it joined in its constructor before its pointer changes to this drawing's
  // list; afterwards the old list could no longer be reached from here.
  if (X->ConverterList) X->ConverterList->Remove(X);
  X->ConverterList = ConverterList;
  ConverterList->Add(X);
}

std::unique_ptr<std::vector<TkxObject*>> TkxDXFConverter::CreateChildList() const {
  auto l = std::make_unique<std::vector<TkxObject*>>();
  auto* self = const_cast<TkxDXFConverter*>(this);
  // Entries are in order of kind and may be null. The cast away from const is needed because
  // GetSection can create the current layout's block.
  for (int32_t k = 0; k <= skTableStyle; ++k) l->push_back(self->GetSection(k));
  return l;
}

// ---- loading ----

void TkxDXFConverter::releaseSource() {
  Source.clear();
  Source.shrink_to_fit();
  // Both pointers lead into the buffer just released, so they must not outlive it.
  SourcePos = SourceEnd = nullptr;
  Streamed = false;
  StreamSize = StreamPos = 0;
}

void TkxDXFConverter::SetStreamedSource(bool Flag, std::size_t Size) {
  // Goes first, because it also resets the streaming fields that the next two lines set.
  releaseSource();
  Streamed = Flag;
  StreamSize = Flag ? Size : 0;
}

void TkxDXFConverter::SetOwnsSource(bool Flag) {
  if (Flag != OwnsSource) releaseSource();
  OwnsSource = Flag;
}

bool TkxDXFConverter::LoadSourceFromStream(std::istream& Stream) {
  std::vector<char> data;
  // Read in blocks, with room for the whole rest when the stream tells its
  // size: a large file is copied once, not byte by byte.
  const std::istream::pos_type here = Stream.tellg();
  if (here != std::istream::pos_type(-1) && Stream.seekg(0, std::ios::end)) {
    const std::istream::pos_type end = Stream.tellg();
    if (end != std::istream::pos_type(-1) && end >= here) data.reserve(std::size_t(end - here) + 4);
  }
  // Measuring may have left the stream in a failed state, which would block both the seek back and
  // the reading.
  Stream.clear();
  if (here != std::istream::pos_type(-1)) Stream.seekg(here);
  char block[1 << 16];
  while (Stream.read(block, sizeof block), Stream.gcount() > 0) data.insert(data.end(), block, block + Stream.gcount());
  // A read error returns before the drawing's present source is touched.
  if (Stream.bad()) return false;
  Stream.clear();
  SetOwnsSource(true);
  releaseSource();
  std::size_t n = data.size();
  // The end marker lies beyond SourceEnd: 100 bytes read make a buffer of 104 with SourceEnd at
  // 100. A scan for a line end or a zero byte thus stops inside the buffer even when the last line
  // is unfinished.
  data.insert(data.end(), {'\r', '\n', '\0', '\0'});
  Source = std::move(data);
  SourceEnd = Source.data() + n;
  return true;
}

std::size_t TkxDXFConverter::GetSourcePosition() const {
  if (Streamed) return StreamPos;
  return SourcePos && !Source.empty() ? std::size_t(SourcePos - Source.data()) : 0;
}

void TkxDXFConverter::zeroTableHandles(TkxDXFEntity* E) {
  // Goes down through the children too. Their handles are then free to be set from the file or
  // given out when the load ends.
  E->SetHandle(0);
  for (int32_t i = 0, n = E->GetEntityCount(); i < n; ++i)
    if (TkxDXFEntity* c = E->GetEntity(i)) zeroTableHandles(c);
}

void TkxDXFConverter::SetLoading(bool Flag, std::ptrdiff_t Position) {
  if (Flag) {
    // Only the step into a load clears the handles. A repeated call during it just moves the
    // position, and handles read so far stay.
    if (State != csLoading && PendingHandles)
      for (int32_t k = 0; k <= skTableStyle; ++k)
        if (k != skEntities)
          if (TkxDXFEntity* s = GetSection(k)) zeroTableHandles(s);
    State = csLoading;
  } else {
    // The state changes before the fix-up: entities registered while it runs get their handles at
    // once instead of joining the queue.
    State = csReady;
    postLoadFixUp();
  }
  // The reader's position stays inside the source (its end marker included).
  if (Streamed) StreamPos = Position < 0 ? 0 : std::size_t(Position) + 1;
  // Position 0 sets the pointer to offset 1, and a negative one to null. A position past the end
  // is cut to the buffer's size.
  if (Position < 0 || Source.empty()) SourcePos = nullptr;
  else SourcePos = Source.data() + std::min<std::size_t>(std::size_t(Position) + 1, Source.size());
}

void TkxDXFConverter::postLoadFixUp() {
  if (!LineTypes) createTable(skLType);
  // These entries are looked for before they are made, so line types that came with the file are
  // kept as they are.
  for (std::string_view n : {"BYLAYER", "BYBLOCK", "CONTINUOUS"}) FindOrCreateTableEntry(n, skLType);
  StyleByName(HeadVars.TextStyleName);
  if (TkxDXFDimensionStyle* d = DimStyleByName(HeadVars.DimStyleName))
    GiveDimStyleTextStyle(*d, *this, HeadVars.DimTextStyleName);
  StyleByName("STANDARD");
  DimStyleByName("STANDARD");
  // Kinds the file did not bring get an empty table here, so later lookups in this range find one.
  for (int32_t k = 0; k <= skVPort; ++k) {
    if (k == skEntities) continue;
    TkxDXFEntity* t = GetSection(k);
    if (!t) t = createTable(k);
    if (t) t->FinishLoading(this);
  }
  TkxDXFLineType* continuous = LineTypeByName("CONTINUOUS");
  // Done after the tables are finished, so that a layer which has its line type by then keeps it.
  for (int32_t i = 0; i < GetCount(skLayer); ++i)
    if (TkxDXFLayer* l = GetLayer(i); l && !l->GetLineType()) l->SetLineType(continuous);
  if (GetLayoutsCount() >= 2) {
    // Goes downwards because each extraction shifts the layouts behind it. Index 1 is tested last,
    // and the model layout stays even when it is empty.
    for (int32_t i = GetLayoutsCount(); i-- > 2;)
      if (GetLayout(i)->GetEntityCount() == 0) delete Layouts->ExtractEntity(i);
    if (GetLayout(1)->GetEntityCount() == 0) delete Layouts->ExtractEntity(1);
  }
  // Last of the steps, because those above may still create entries. By now the counter has passed
  // the handles that were registered from the file.
  AssignPendingHandles();
}

void TkxDXFConverter::Loads(TkxDXFEntity* Entity) {
  if (!Entity) return;
  Entity->FinishLoading(this);
  ++LoadedCount;
}

void TkxDXFConverter::LoadChildren(TkxDXFEntity* Entity) {
  if (!Entity) return;
  // Handles come first, so a child's Loaded already finds its siblings registered. The number of
  // children is read once: those a Loaded call appends are not visited here.
  RegisterChildHandles(Entity);
  int32_t n = Entity->GetEntityCount();
  for (int32_t i = 0; i < n; ++i)
    if (TkxDXFEntity* c = Entity->GetEntity(i)) c->Loaded(this);
  LoadedCount += n;
}

void TkxDXFConverter::LoadEntities() {
  for (int32_t i = 0; i < GetLayoutsCount(); ++i) GetLayout(i)->FinishLoading(this);
}

int64_t TkxDXFConverter::GetProgressTotal() const {
  // During a load the total is in bytes, without the end marker; otherwise it is the number of
  // loaded entities. It is at least 1, so a caller can divide by it.
  int64_t n = State == csLoading ? Streamed ? int64_t(StreamSize)
                                            : int64_t(SourceEnd && !Source.empty() ? SourceEnd - Source.data() : 0)
                                 : int64_t(LoadedCount);
  return n == 0 ? 1 : n;
}

bool TkxDXFConverter::ResolveInsertBlocks(const std::vector<TkxDXFEntity*>* List) {
  // The hook when set; otherwise each insert binds the block of its name.
  auto resolve = [this](TkxDXFEntity* e) {
    if (ResolveInsertBlock) return ResolveInsertBlock(*this, e);
    auto* r = dynamic_cast<IkxBlockReferrer*>(e);
    // An insert that already has its block answers false, so the result tells whether this pass
    // bound something new, not whether everything is bound.
    return r && r->ResolveBlock(*this);
  };
  bool any = false;
  if (List) {
    // The walk goes on after the first success; stopping there would leave the later inserts
    // unbound.
    for (TkxDXFEntity* e : *List)
      if (e && resolve(e)) any = true;
    return any;
  }
  for (int32_t b = 0; b < GetCount(skBlocks); ++b)
    if (TkxDXFBlock* block = GetBlock(b))
      for (int32_t i = 0; i < block->GetEntityCount(); ++i)
        if (TkxDXFEntity* e = block->GetEntity(i); e && resolve(e)) any = true;
  return any;
}

void TkxDXFConverter::AddSortEntsTable(TkxDXFEntity* Table, uint64_t BlockRecordHandle) {
  // The table belongs to the drawing from here on: FreeSortEntsTables deletes it.
  if (Table) SortEntsTables.push_back({Table, BlockRecordHandle});
}

void TkxDXFConverter::FreeSortEntsTables() {
  for (TkxSortEntsEntry& t : SortEntsTables) delete t.Table;
  SortEntsTables.clear();
}

void TkxDXFConverter::ApplySortEntsTables() {
  // There are three sources of order, and the first that applies is the only one used: tables
  // collected from the file, then the tables behind the hook, then the heights of the entities.
  if (!SortEntsTables.empty()) {
    for (const TkxSortEntsEntry& t : SortEntsTables) {
      std::string name = BlockRecordNameByHandle(t.BlockRecordHandle);
      if (name.empty()) continue;
      TkxDXFEntity* block = nullptr;
      if (name == "*MODEL_SPACE") block = GetLayoutBlock(GetModelLayout());
      else if (name == "*PAPER_SPACE") block = GetLayoutsCount() >= 2 ? GetLayoutBlock(GetLayout(1)) : nullptr;
      else block = BlockByName(name);
      // A table that gives no order, or a handle that leads to no group, is passed over and the
      // others are still applied.
      if (auto* order = dynamic_cast<IkxGroupOrder*>(t.Table); order && kx_cast<TkxDXFGroup>(block))
        order->ApplyToGroup(block);
    }
    return;
  }
  if (SortEntsTableCount > 0 && SortEntsTable) {
    for (int32_t t = 0; t < SortEntsTableCount; ++t) {
      uint64_t owner = 0;
      if (SortEntsTableOwner) SortEntsTableOwner(*this, t, owner);
      std::string name = BlockRecordNameByHandle(owner);
      if (name.empty()) continue;
      TkxDXFGroup* block = nullptr;
      if (name == "*MODEL_SPACE") block = GetLayoutBlock(GetModelLayout());
      else if (name == "*PAPER_SPACE") block = GetLayoutsCount() >= 2 ? GetLayoutBlock(GetLayout(1)) : nullptr;
      else block = BlockByName(name);
      if (block) SortEntsTable(*this, t, *block);
    }
    return;
  }
  TkxDXFBlock* block = GetCurrentLayoutBlock();
  if (!block || block->GetEntityCount() < 2) return;
  // An entity is placed by the middle of its box in Z: from 0 to 4 it counts as 2. If no middle
  // differs from the first by more than 1e-6, the entities keep their order.
  auto middleZ = [](const TkxDXFEntity* e) {
    TFRect b;
    e->GetBox(b);
    return (b.Z1 + b.Z2) / 2;
  };
  double first = middleZ(block->GetEntity(0));
  bool differs = false;
  for (int32_t i = 1; i < block->GetEntityCount() && !differs; ++i)
    differs = std::abs(middleZ(block->GetEntity(i)) - first) > 1e-6;
  if (!differs) return;
  block->SortEntities([&](const TkxDXFEntity* a, const TkxDXFEntity* b) { return middleZ(a) < middleZ(b); });
}

// ---- handles ----

bool TkxDXFConverter::AssignNextHandle(uint64_t& H) {
  // Two jobs in one: 0 is replaced by the next free number, while a given handle only raises the
  // counter, so that later numbers lie above it. With the counter at 5, a handle 32 moves it to
  // 32, and the next 0 becomes 33.
  if (H == 0) {
    // 0 stands for "no handle": a counter that runs over starts at 1.
    if (++HandleCounter == 0) ++HandleCounter;
    H = HandleCounter;
    return true;
  }
  if (H > HandleCounter) HandleCounter = H;
  return false;
}

void TkxDXFConverter::RegisterHandle(TkxDXFEntity* Entity) {
  if (!Entity) return;
  auto* obj = kx_cast<TkxDXFObjectEntity>(Entity);
  uint64_t h = Entity->GetHandle();
  // An entity is listed only in the index of the drawing it belongs to. One
  // with a handle is indexed below and need not wait in the queue (a file's
  // entities mostly bring their handles).
  if (obj && obj->GetConverter() != this && Entity->IsRegistered()) {
    if (h != 0) obj->JoinConverter(this);
    else obj->SetConverter(this);
  }
  // Outside a load no more handles from a file are expected, so the entity gets its number now and
  // is indexed with it.
  if (State != csLoading || !PendingHandles) {
    if (AssignNextHandle(h)) Entity->SetHandle(h);
    if (obj && Entity->GetHandle() != 0) IndexHandle(obj);
    return;
  }
  if (h != 0) {
    AssignNextHandle(h);
    if (obj) IndexHandle(obj);
  } else if (Entity->IsRegistered()) {
    Entity->SetConverter(this);
    AddPending(Entity);
  }
}

void TkxDXFConverter::RegisterChildHandles(TkxDXFEntity* Entity) {
  if (!Entity) return;
  int32_t n = Entity->GetEntityCount();
  if (n == 0) return;
  if (State != csLoading || !PendingHandles) {
    for (int32_t i = 0; i < n; ++i) RegisterHandle(Entity->GetEntity(i));
    return;
  }
  // The first child speaks for its siblings: without a handle there, they go straight into the
  // queue. One that does have a handle keeps it, since AssignPendingHandles gives numbers only to
  // those with 0.
  TkxDXFEntity* first = Entity->GetEntity(0);
  if (first && first->GetHandle() != 0) {
    for (int32_t i = 0; i < n; ++i) RegisterHandle(Entity->GetEntity(i));
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    TkxDXFEntity* c = Entity->GetEntity(i);
    if (!c || !c->IsRegistered()) continue;
    c->SetConverter(this);
    AddPending(c);
  }
}

// The queue is kept in order of arrival; an entity's queued bit keeps it
// from entering twice and spares the search for entities never queued. It is
// put in address order once, when the handles are given out.
void TkxDXFConverter::AddPending(TkxDXFEntity* Entity) {
  if (!PendingHandles || !Entity) return;
  auto* obj = kx_cast<TkxDXFObjectEntity>(Entity);
  if (obj) {
    if (obj->IsQueued()) return;
    obj->SetQueued(true);
  } else if (std::find(PendingHandles->begin(), PendingHandles->end(), Entity) != PendingHandles->end()) {
    return;
  }
  PendingHandles->push_back(Entity);
}

void TkxDXFConverter::ForgetPending(TkxDXFEntity* Entity) {
  if (!Entity) return;
  auto* obj = kx_cast<TkxDXFObjectEntity>(Entity);
  if (obj) {
    if (!obj->IsQueued()) return;
    obj->SetQueued(false);
  }
  if (!PendingHandles) return;
  auto& v = *PendingHandles;
  // Entities that go during a load are mostly the ones made last.
  for (std::size_t i = v.size(); i-- > 0;)
    if (v[i] == Entity) {
      // The last entry fills the gap. That changes the order of the queue, which does not matter,
      // as it is sorted before the handles are given out.
      v[i] = v.back();
      v.pop_back();
      return;
    }
}

void TkxDXFConverter::AssignPendingHandles() {
  if (!PendingHandles) return;
  // The queue is taken away before the walk, so from here on RegisterHandle numbers entities
  // directly, in later loads too.
  std::unique_ptr<std::vector<TkxDXFEntity*>> pending = std::move(PendingHandles);
  std::sort(pending->begin(), pending->end(), std::less<>());
  for (TkxDXFEntity* e : *pending) {
    auto* obj = kx_cast<TkxDXFObjectEntity>(e);
    if (obj) obj->SetQueued(false);
    // The handle is tested again, as the entity may have been given one while it waited. A new
    // number is above those the counter has seen.
    if (uint64_t h = 0; e->GetHandle() == 0 && AssignNextHandle(h)) e->SetHandle(h);
    if (obj && obj->GetConverter() == this) IndexHandle(obj);
  }
}

void TkxDXFConverter::ReserveEntities(TkxDXFGroup* List, std::size_t Count) {
  // A file of many gigabytes takes no more ahead than for 64 M entities.
  Count = std::min<std::size_t>(Count, std::size_t(1) << 26);
  try {
    HandleIndex.reserve(HandleIndex.size() + Count);
    if (List) List->Reserve(std::size_t(List->GetEntityCount()) + Count);
  } catch (const std::bad_alloc&) {
    // the lists grow step by step instead
  } catch (const std::length_error&) {
  }
}

void TkxDXFConverter::IndexHandle(TkxDXFObjectEntity* E) {
  if (E->InHandleIndex() || E->GetHandle() == 0 || State >= csClearing) return;
  // A handle below the last one only clears the mark: after 10 and 20, a 15 is appended, and the
  // sort waits for the next lookup. Equal handles do not disturb the order.
  if (!HandleIndex.empty() && E->GetHandle() < handleAt(HandleIndex.size() - 1)) HandleIndexSorted = false;
  HandleIndex.push_back(E);
  E->SetInHandleIndex(true);
}

uint64_t TkxDXFConverter::handleAt(std::size_t Place) const {
  // An emptied place still answers with the handle it had, so the index stays in order for the
  // binary search. Each null in HandleIndex therefore needs its entry in HandleIndexHoles; the
  // line below relies on it.
  if (const TkxDXFObjectEntity* e = HandleIndex[Place]) return e->GetHandle();
  return HandleIndexHoles.find(Place)->second;
}

std::size_t TkxDXFConverter::firstHandlePlace(uint64_t Handle) const {
  // Finds the first place whose handle is not below the one sought, or the size when there is
  // none. In 3, 5, 5, 9 a search for 5 ends at place 1, so callers can walk on through equal
  // handles.
  std::size_t lo = 0, hi = HandleIndex.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (handleAt(mid) < Handle)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

void TkxDXFConverter::closeHandleIndexHoles() const {
  if (HandleIndexHoles.empty()) return;
  HandleIndex.erase(std::remove(HandleIndex.begin(), HandleIndex.end(), nullptr), HandleIndex.end());
  // The places behind a hole have moved up, so the noted positions no longer hold and go together.
  HandleIndexHoles.clear();
}

void TkxDXFConverter::sortHandleIndex() const {
  if (HandleIndexSorted) return;
  // The holes go first because the comparison reads the entries. The sort is stable, so of equal
  // handles the one indexed first stays in front and is the one EntityByHandle returns.
  closeHandleIndexHoles();
  std::stable_sort(HandleIndex.begin(), HandleIndex.end(),
                   [](const TkxDXFObjectEntity* A, const TkxDXFObjectEntity* B) { return A->GetHandle() < B->GetHandle(); });
  HandleIndexSorted = true;
}

void TkxDXFConverter::UnindexHandle(TkxDXFObjectEntity* E) {
  if (!E->InHandleIndex()) return;
  E->SetInHandleIndex(false);
  // While the drawing is being cleared the index is already empty or about to go as a whole; the
  // entity's mark is all there is to undo.
  if (State >= csClearing || HandleIndex.empty()) return;
  if (HandleIndexSorted) {
    const uint64_t h = E->GetHandle();
    // Handles may occur twice, so the walk compares the entity itself among those with the same
    // handle.
    for (std::size_t i = firstHandlePlace(h); i < HandleIndex.size() && handleAt(i) == h; ++i) {
      if (HandleIndex[i] != E) continue;
      if (i + 1 < HandleIndex.size()) {
        // Its place is emptied, not closed (see HandleIndexHoles).
        HandleIndex[i] = nullptr;
        HandleIndexHoles.emplace(i, h);
        // Holes are closed when there are more than 64 and they exceed an eighth of the index.
        // With 1000 places that happens at the 126th hole (1008 against 1000), with 400 places at
        // the 65th.
        if (HandleIndexHoles.size() > 64 && HandleIndexHoles.size() * 8 > HandleIndex.size()) closeHandleIndexHoles();
        return;
      }
      // The last one goes, and the places emptied before it.
      HandleIndex.pop_back();
      // Keeps the last place filled, and drops the note of each hole removed so that an entry
      // appended there later is not taken for one.
      while (!HandleIndex.empty() && !HandleIndex.back()) {
        HandleIndexHoles.erase(HandleIndex.size() - 1);
        HandleIndex.pop_back();
      }
      return;
    }
  }
  // Not in handle order (its handle changed behind the index, or the index
  // waits for a sort): looked for one by one.
  closeHandleIndexHoles();
  auto it = std::find(HandleIndex.begin(), HandleIndex.end(), E);
  if (it != HandleIndex.end()) HandleIndex.erase(it);
}

void TkxDXFConverter::ForgetEntity(TkxDXFObjectEntity* E) {
  // The hook runs first, while the entity is still in the queue and the index.
  if (OnForgetEntity) OnForgetEntity(E);
  ForgetPending(E);
  UnindexHandle(E);
}

TkxDXFEntity* TkxDXFConverter::EntityByHandle(uint64_t H) const {
  if (H == 0) return nullptr;
  // A lookup may sort the whole index although the method is const. Lookups mixed with handles
  // added out of order pay for that sort each time.
  sortHandleIndex();
  for (std::size_t i = firstHandlePlace(H); i < HandleIndex.size() && handleAt(i) == H; ++i)
    if (HandleIndex[i]) return HandleIndex[i];
  return nullptr;
}

std::string TkxDXFConverter::BlockRecordNameByHandle(uint64_t H) const {
  if (!BlockRecords) return {};
  TkxDXFEntity* e = BlockRecords->FindEntityByHandle(H);
  // In upper case because ApplySortEntsTables compares the name with "*MODEL_SPACE" and
  // "*PAPER_SPACE". An unknown handle gives an empty name, which it skips.
  return e ? UpperCase(e->GetName()) : std::string();
}

int32_t TkxDXFConverter::GetImageFrame() const {
  // Looked up, never made: drawing must not add an OBJECTS section.
  const TkxDXFSection* objects = ObjectsSection;
  if (!objects && Sections) objects = kx_cast<TkxDXFSection>(Sections->FindEntityByName("OBJECTS"));
  const auto* vars = objects ? kx_cast<TkxCADRasterVariables>(objects->FindEntityByName("RASTERVARIABLES")) : nullptr;
  // 1 is the answer when the drawing has no such object.
  return vars ? vars->ImageFrame : 1;
}

}  // namespace kv::cad
