#include "cad/readers/dxf/dxfacadtables.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxfobjects.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfacadtables {

using dxfshared::make;

// The field list and the tables shown through generated blocks wait under
// these keys, so that the reader's lists tell whether they went away during
// the load.
constexpr uint64_t FieldListKey = 0xF1E1D11570000001ull;
constexpr uint64_t GeneratedTablesKey = 0xF1E1D11570000002ull;

// A table never gets more cell places than this, nor more than a file of
// its size can describe (every cell takes at least three bytes), however
// large the counts it claims.
constexpr int64_t MaxCells = int64_t(1) << 20;

struct TCellPlace {
  int32_t Column, Row;
};

// The cells of one table that wait for fields, by field handle.
struct TTableWaits {
  std::unordered_map<uint64_t, std::vector<TCellPlace>> ByField;
};

// Entry names of a dictionary by the handles they name.
struct TDictionaryNames {
  int32_t Count = -1;
  std::unordered_map<uint64_t, std::string> Names;
};

struct TState {
  // Keyed by tables that are alive when they are found in the reader's
  // waiting lists; a new table at the address of a freed one drops the
  // entries left behind first.
  std::unordered_map<const TkxDXFEntity*, TTableWaits> Tables;
  // The TABLESTYLE table's entries by upper-case name, and the styles read
  // by their handles.
  std::unordered_map<std::string, TkxDXFAcadTableStyle*> StyleNames;
  const TkxDXFEntity* StyleNamesOf = nullptr;
  std::unordered_map<uint64_t, TkxDXFAcadTableStyle*> StylesByHandle;
  // Fields in the field list by handle (the first of a handle).
  std::unordered_map<uint64_t, TkxDXFField*> ListedFields;
  // Handles whose waiting cells were served: a later field of the same
  // handle finds none (and does not walk the waiting tables again).
  std::unordered_set<uint64_t> ServedFields;
  std::unordered_map<const TkxDXFEntity*, TDictionaryNames> Dictionaries;
  bool EndStepAdded = false;
};

TState& state(TdxfReader& R) {
  if (!R.AcadTableState) R.AcadTableState = std::make_shared<TState>();
  return *static_cast<TState*>(R.AcadTableState.get());
}

int64_t cellLimit(TdxfReader& R) {
  const int64_t bytes = int64_t(R.DataSize());
  return std::min<int64_t>(MaxCells, bytes / 3 + 64);
}

TkxDXFFieldList* fieldList(TdxfReader& R) {
  for (TkxDXFEntity* e : R.WaitingList(FieldListKey))
    if (auto* l = kx_cast<TkxDXFFieldList>(e)) return l;
  return nullptr;
}

// The OBJECTS section (the only home of fields and of the field list).
bool isObjectsSection(const TkxDXFEntity* E) {
  return kx_cast<TkxDXFSection>(E) && DxfUpper(E->GetName()) == "OBJECTS";
}

double lineWeight(int32_t V) { return V > 0 ? V / 100.0 : double(V); }

TkxColorCAD indexColor(TdxfReader& R) { return TkxColorCAD(0, R.GetInteger()); }

using dxfshared::hexHandle;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name of the dictionary entry that names Handle; empty when none.
std::string entryName(TdxfReader& R, TkxDXFEntity* Dictionary, uint64_t Handle) {
  TDictionaryNames& d = state(R).Dictionaries[Dictionary];
  if (d.Count != Dictionary->GetEntityCount()) {
    d.Names.clear();
    d.Count = Dictionary->GetEntityCount();
    for (int32_t i = 0; i < d.Count; ++i)
      if (auto* item = kx_cast<TkxDXFDictionaryItem>(Dictionary->GetEntity(i)))
        d.Names.try_emplace(item->GetHandle(), item->GetName());
  }
  auto it = d.Names.find(Handle);
  return it == d.Names.end() ? std::string() : it->second;
}

// Loads a table shown through a generated block and builds the block anew
// from its cells.
void loadGenerated(TdxfReader& R, TkxDXFAcadTable& T) {
  TkxDXFConverter& C = R.GetConverter();
  // Merges and edge flags first: the generator reads them.
  C.Loads(&T);
  if (!T.IsGeneratedBlock() || T.GetGenerationSwitch() || !TableBlockGenerator) return;
  // The entities of the block the generator empties leave the reader's
  // lists first.
  if (TkxDXFBlock* old = T.GetBlock()) R.ForgetDescendants(old);
  if (TkxDXFBlock* b = TableBlockGenerator(C, T)) {
    T.SetBlock(b);
    C.Loads(&T);
  }
}

// At the end of the walk, with every style and field read, the blocks of
// the tables without one are made.
void generateAtEnd(TdxfReader& R) {
  const TkxReactors tables = R.WaitingList(GeneratedTablesKey);
  for (TkxDXFEntity* e : tables)
    if (auto* t = kx_cast<TkxDXFAcadTable>(e)) loadGenerated(R, *t);
}

}  // namespace dxfacadtables

using namespace dxfacadtables;

void RegisterDXFAcadTableReaders() {
  static const bool done = [] {
    RegisterDXFObject("ACAD_TABLE", &TkxDXFAcadTable::ClassInfo, &make<TdxfAcadTable>);
    RegisterDXFObject("TABLESTYLE", &TkxDXFAcadTableStyle::ClassInfo, &make<TdxfAcadTableStyle>);
    RegisterDXFObject("FIELD", &TkxDXFField::ClassInfo, &make<TdxfField>);
    RegisterDXFObject("FIELDLIST", &TkxDXFFieldList::ClassInfo, &make<TdxfFieldList>);
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- ACAD_TABLE

TkxDXFAcadTable* TdxfAcadTable::table() const { return kx_cast<TkxDXFAcadTable>(Entity); }

TkxAcadTableCell* TdxfAcadTable::cell() {
  TkxDXFAcadTable* t = table();
  return t ? t->GetCell(CurrentColumn, CurrentRow) : nullptr;
}

void TdxfAcadTable::forgetStaleState(TdxfReader& R) {
  if (StateChecked || !Entity) return;
  StateChecked = true;
  if (R.AcadTableState) state(R).Tables.erase(Entity);
}

// Counts beyond what the file can hold are cut, and the work all resizing
// of one table may take is bounded, so that counts that change back and
// forth cannot keep the reader busy.
void TdxfAcadTable::resize(TdxfReader& R, int32_t Columns, int32_t Rows) {
  TkxDXFAcadTable* t = table();
  if (!t) return;
  const int64_t limit = cellLimit(R);
  const int64_t c0 = t->GetColumnCount(), r0 = t->GetRowCount();
  int64_t c = std::clamp<int64_t>(Columns, 0, limit), r = std::clamp<int64_t>(Rows, 0, limit);
  if (r != r0) r = std::min(r, limit / std::max<int64_t>(c, 1));
  else c = std::min(c, limit / std::max<int64_t>(r, 1));
  const int64_t work = std::abs(r - r0) * (std::max(c0, c) + 1) + std::abs(c - c0) * (std::max(r0, r) + 1) + 1;
  if (ResizeWork + work > 4 * limit) return;
  ResizeWork += work;
  t->SetSize(int32_t(c), int32_t(r));
}

void TdxfAcadTable::ReadProperty(TdxfReader& R) {
  forgetStaleState(R);
  TkxDXFAcadTable* t = table();
  if (!t) {
    TdxfInsert::ReadProperty(R);
    return;
  }
  const int32_t c = R.Code;
  TkxDXFConverter& C = R.GetConverter();
  TkxDXFAcadTableStyle& own = t->GetStyle();
  switch (c) {
    case 40: own.SetHorzMargin(R.GetFloat()); return;
    case 41: own.SetVertMargin(R.GetFloat()); return;
    case 70: own.SetFlowDirection(R.GetInteger()); return;
    case 90: t->SetValueFlags(uint32_t(R.GetInteger())); return;
    case 91:
      if (!ColumnsComplete) resize(R, t->GetColumnCount(), R.GetInteger());
      return;
    case 92:
      // Outside the table part it is the entity's proxy graphics size.
      if (!InAcDbTable || ColumnsComplete) break;
      resize(R, R.GetInteger(), t->GetRowCount());
      return;
    case 93:
    case 94:
    case 95:
    case 96:
      if (!ColumnsComplete)
        t->SetOverrideFlags(uint8_t(t->GetOverrideFlags() | (uint32_t(R.GetInteger()) << (c - 93))));
      return;
    case 100:
      InAcDbTable = R.GetString() == "AcDbTable";
      // The table part's 66 and 67 are border colours of cells.
      FlagGroupsAreData = InAcDbTable;
      return;
    case 141: {
      const int32_t n = t->GetRowCount();
      t->SetRowHeight(CurrentRow, R.GetFloat());
      CurrentRow = CurrentRow + 1 < n ? CurrentRow + 1 : 0;
      return;
    }
    case 142: {
      const int32_t n = t->GetColumnCount();
      t->SetColumnWidth(CurrentColumn, R.GetFloat());
      if (CurrentColumn + 1 < n) {
        ++CurrentColumn;
      } else {
        CurrentColumn = -1;
        ColumnsComplete = true;
      }
      return;
    }
    case 171:
      // The next cell in row order; past the last row the last cell stays.
      if (CurrentColumn + 1 < t->GetColumnCount()) {
        ++CurrentColumn;
      } else {
        CurrentColumn = 0;
        if (CurrentRow < t->GetRowCount()) ++CurrentRow;
      }
      if (TkxAcadTableCell* x = cell()) x->SetIsText(R.GetInteger() == 1);
      return;
    case 280: own.SetSuppressTitle(R.GetInteger() == 1); return;
    case 281: own.SetSuppressHeader(R.GetInteger() == 1); return;
    case 342: TableStyleHandle = R.GetHandle(); return;
    case 343: BlockRecordHandle = R.GetHandle(); return;
    case 331:
      if (InBracket) break;
      if (TkxAcadTableCell* x = cell()) x->SetAttDefHandle(R.GetHandle());
      return;
    default: break;
  }
  const bool cellGroup = c == 1 || c == 3 || c == 7 || (c >= 63 && c <= 69) || c == 140 || c == 144 || c == 145 ||
                         (c >= 170 && c <= 179) || (c >= 274 && c <= 279) || (c >= 283 && c <= 289) || c == 300 ||
                         c == 340 || c == 344;
  if (!cellGroup) {
    TdxfInsert::ReadProperty(R);
    return;
  }
  TkxAcadTableCell* x = cell();
  if (!x) return;
  switch (c) {
    case 1:
    case 3:
      // Collected here and handed to the cell once: appending to the cell's
      // text piece by piece would copy it again for every piece.
      CellTexts[(uint64_t(uint32_t(x->GetColumn())) << 32) | uint32_t(x->GetRow())] += R.GetString();
      return;
    case 7: x->SetTextStyle(C.StyleByName(DxfTrim(R.GetString()))); return;
    case 63: x->SetFillColor(indexColor(R)); return;
    case 64: x->SetTextColor(indexColor(R)); return;
    case 140: x->SetTextHeight(R.GetFloat()); return;
    case 144: x->SetBlockScale(DXFSingle(R.GetFloat())); return;
    case 145: x->SetRotation(DXFSingle(R.GetFloat())); return;
    case 170: x->SetAlignment(R.GetInteger()); return;
    case 172: x->SetFlags(uint32_t(R.GetInteger())); return;
    case 173: x->SetMerged(R.GetInteger()); return;
    case 174: x->SetAutoFit(R.GetInteger() == 1); return;
    // Spans beyond any table are cut, so that no walk over them overflows.
    case 175: x->SetSpanColumns(int32_t(std::clamp<int64_t>(R.GetInteger(), 0, MaxCells))); return;
    case 176: x->SetSpanRows(int32_t(std::clamp<int64_t>(R.GetInteger(), 0, MaxCells))); return;
    case 177: x->SetOverrideFlags(uint32_t(R.GetInteger())); return;
    case 178: x->SetVirtualEdge(R.GetInteger() == 1); return;
    case 179: x->SetAttDefCount(R.GetInteger()); return;
    case 283: x->SetFillEnabled(R.GetInteger() == 1); return;
    case 300: x->SetAttDefText(R.GetString()); return;
    case 340: x->SetBlockHandle(R.GetHandle()); return;
    case 344: {
      const uint64_t h = R.GetHandle();
      if (!h) return;
      state(R).Tables[t].ByField[h].push_back({x->GetColumn(), x->GetRow()});
      R.AddWaiting(t, h);
      return;
    }
    default: break;
  }
  if (c >= 65 && c <= 69) x->SetBorderColor(c - 64, indexColor(R));
  else if (c >= 274 && c <= 279) x->SetBorderLineWeight(c - 274, lineWeight(R.GetInteger()));
  else if (c >= 284 && c <= 289) x->SetBorderVisible(c - 284, R.GetInteger() == 1);
}

void TdxfAcadTable::Apply(TdxfReader& R) {
  forgetStaleState(R);
  TdxfInsert::Apply(R);
  // A table has no children, whatever group 66 says.
  ReadsChildren = false;
  TkxDXFAcadTable* t = table();
  if (!t) return;
  // Never the block being read around the table (a table that inserts its
  // own block).
  for (const TdxfObject* o = Parent; o && t->GetBlock(); o = o->Parent)
    if (o->Entity == t->GetBlock()) t->SetBlock(nullptr);
  for (auto& [key, text] : CellTexts)
    if (TkxAcadTableCell* x = t->GetCell(int32_t(key >> 32), int32_t(key & 0xFFFFFFFFu)))
      x->SetText(x->GetText() + text);
  CellTexts.clear();
  if (TableStyleHandle) {
    // A style read before the table (a file that does not keep the usual
    // order) is linked at once.
    TState& st = state(R);
    if (auto s = st.StylesByHandle.find(TableStyleHandle); s != st.StylesByHandle.end()) t->SetTableStyle(s->second);
    else R.AddWaiting(t, TableStyleHandle);
  }
  if (!t->GetBlock() && BlockRecordHandle) {
    TkxDXFBlock* b = R.BlockOfRecordHandle(BlockRecordHandle);
    // Never the block being read around the table.
    for (const TdxfObject* o = Parent; o && b; o = o->Parent)
      if (o->Entity == b) b = nullptr;
    if (b) {
      t->SetBlock(b);
      t->BlockName.clear();
      auto loaded = R.LoadedBlocks.find(DxfUpper(b->GetName()));
      if (loaded != R.LoadedBlocks.end() && loaded->second == b) {
        Deferred = false;
        R.ForgetBlockEntries(t);
      }
    }
  }
  if (!t->GetBlock()) {
    // No block in the file: one is made from the cells when the table is
    // loaded, instead of waiting for a block by name.
    GeneratesBlock = true;
    Deferred = false;
    t->BlockName.clear();
    R.ForgetBlockEntries(t);
  }
}

void TdxfAcadTable::Loaded(TdxfReader& R, TkxDXFEntity* E) {
  auto* t = kx_cast<TkxDXFAcadTable>(E);
  if (!GeneratesBlock || !t) {
    TdxfInsert::Loaded(R, E);
    return;
  }
  TState& st = state(R);
  if (!st.EndStepAdded) {
    R.EndOfWalkSteps.push_back(&generateAtEnd);
    st.EndStepAdded = true;
  }
  R.AddWaiting(t, GeneratedTablesKey);
  // The block is built once, at the end of the walk: building it earlier
  // and again would free every entity of the first one (each leaving the
  // drawing's handle index on its own).
  R.GetConverter().Loads(t);
}

// ---------------------------------------------------------------- TABLESTYLE

void TdxfAcadTableStyle::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  auto* s = kx_cast<TkxDXFAcadTableStyle>(Entity);
  if (!s) return;
  const int32_t c = R.Code;
  switch (c) {
    case 7:
      // A fourth cell style has no place: its groups are dropped instead
      // of overwriting the data style.
      if (CellStyleIndex < 3) ++CellStyleIndex;
      if (CellStyleIndex <= 2)
        s->GetCellStyle(CellStyleIndex).SetTextStyle(R.GetConverter().StyleByName(DxfTrim(R.GetString())));
      return;
    case 40: s->SetHorzMargin(R.GetFloat()); return;
    case 41: s->SetVertMargin(R.GetFloat()); return;
    case 70: s->SetFlowDirection(R.GetInteger()); return;
    case 71: s->SetTableFlags(uint8_t(R.GetInteger())); return;
    case 280: s->SetSuppressTitle(R.GetInteger() == 1); return;
    case 281: s->SetSuppressHeader(R.GetInteger() == 1); return;
    default: break;
  }
  const bool styleGroup = (c >= 62 && c <= 69) || c == 90 || c == 91 || c == 140 || c == 170 ||
                          (c >= 274 && c <= 279) || (c >= 283 && c <= 289);
  if (!styleGroup) return;
  if (CellStyleIndex < 0) CellStyleIndex = 0;
  if (CellStyleIndex > 2) return;
  TkxAcadTableCellStyle& cs = s->GetCellStyle(CellStyleIndex);
  switch (c) {
    case 62: cs.SetTextColor(indexColor(R)); return;
    case 63: cs.SetFillColor(indexColor(R)); return;
    case 90: cs.SetDataType(R.GetInteger()); return;
    case 91: cs.SetUnitType(R.GetInteger()); return;
    case 140: cs.SetTextHeight(R.GetFloat()); return;
    case 170: cs.SetAlignment(R.GetInteger()); return;
    case 283: cs.SetFillEnabled(R.GetInteger() == 1); return;
    default: break;
  }
  if (c >= 64 && c <= 69) cs.SetBorderColor(c - 64, indexColor(R));
  else if (c >= 274 && c <= 279) cs.SetBorderLineWeight(c - 274, lineWeight(R.GetInteger()));
  else if (c >= 284 && c <= 289) cs.SetBorderVisible(c - 284, R.GetInteger() == 1);
}

void TdxfAcadTableStyle::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* s = kx_cast<TkxDXFAcadTableStyle>(Entity);
  if (!s) return;
  TkxDXFConverter& C = R.GetConverter();
  TState& st = state(R);

  // The name the owning dictionary gives the style.
  if (DXFRootDictionary(R) && !Owners.empty() && Owners.back())
    if (auto d = R.RootDictionaryChildren.find(Owners.back()); d != R.RootDictionaryChildren.end() && d->second) {
      s->SetDictionary(d->second);
      if (std::string n = entryName(R, d->second, Handle); !n.empty()) s->SetName(n);
    }

  TkxDXFTable* table = C.TableStyles;
  if (!table) {
    table = new TkxDXFTable;
    table->SetName("TABLESTYLE");
    R.NotifyCreated(table);
    C.Loads(table);
    C.SetSection(skTableStyle, table);
  }
  if (st.StyleNamesOf != table) {
    st.StyleNames.clear();
    for (int32_t i = 0, n = table->GetEntityCount(); i < n; ++i)
      if (auto* e = kx_cast<TkxDXFAcadTableStyle>(table->GetEntity(i)); e && !e->GetRawName().empty())
        st.StyleNames.try_emplace(DxfUpper(e->GetRawName()), e);
    st.StyleNamesOf = table;
  }

  TkxDXFAcadTableStyle* target = s;
  std::string name = s->GetRawName();
  auto existing = name.empty() ? st.StyleNames.end() : st.StyleNames.find(DxfUpper(name));
  if (existing != st.StyleNames.end() && existing->second != s) {
    // The style of that name takes over what was read; this one goes.
    target = existing->second;
    target->AssignEntity(s);
    if (OwnsEntity) R.FreeEntity(s);
    Entity = nullptr;
    OwnsEntity = false;
  } else {
    if (name.empty()) {
      if (table->GetEntityCount() == 0) {
        name = "STANDARD";
      } else {
        const std::string stem = "kxTableStyle_" + hexHandle(Handle) + "_";
        for (int64_t k = table->GetEntityCount();; ++k) {
          name = stem + std::to_string(k);
          if (!st.StyleNames.count(DxfUpper(name))) break;
        }
      }
      s->SetName(name);
    }
    if (table->AddEntity(s) < 0) return;
    DetachEntity();
    st.StyleNames.emplace(DxfUpper(name), s);
  }
  // Cell styles without a text style get "STANDARD"; the handle is known.
  C.Loads(target);
  // Only the first style of a handle serves the tables waiting for it: a
  // file repeating the handle cannot make every table load again and again.
  if (Handle && st.StylesByHandle.try_emplace(Handle, target).second) {
    const TkxReactors waiting = R.WaitingList(Handle);
    for (TkxDXFEntity* e : waiting)
      if (auto* t = kx_cast<TkxDXFAcadTable>(e)) {
        t->SetTableStyle(target);
        C.Loads(t);
      }
  }
  target->SetDescription(Texts[2]);
}

// ---------------------------------------------------------------- FIELD

void TdxfField::addBinary() {
  auto* f = kx_cast<TkxDXFField>(Entity);
  if (!f || ExpectedSize <= 0) return;
  TkxCADExtendedData* d = ValuePart ? &f->ValueData : DataPart ? &f->FieldData : nullptr;
  const std::size_t size = std::min(Bytes.size(), std::size_t(ExpectedSize));
  // An item holds at most 255 bytes: longer data comes in several.
  for (std::size_t off = 0; d && off < size; off += 255) {
    const std::size_t n = std::min<std::size_t>(255, size - off);
    d->AddBinaryData(310, uint8_t(n), 1004, Bytes.data() + off);
  }
  Bytes.clear();
}

void TdxfField::ReadProperty(TdxfReader& R) {
  TdxfObject::ReadProperty(R);
  auto* f = kx_cast<TkxDXFField>(Entity);
  if (!f) return;
  const int32_t c = R.Code;
  const auto code = int16_t(c);
  TkxCADExtendedData* part = ValuePart ? &f->ValueData : DataPart ? &f->FieldData : nullptr;
  switch (c) {
    case 1:
      if (DataPart) f->FieldData.AddString(code, R.GetString(), 1000);
      else if (ValuePart) f->ValueData.AddString(code, R.GetString(), 1000);
      else f->Evaluator = R.GetString();
      break;
    case 2: f->FieldCode = DxfTrim(R.GetString()); break;
    case 3:
    case 4: f->Format = R.GetString(); break;
    case 6: f->FieldData.AddString(code, R.GetString(), 1000); break;
    case 7:
      ValuePart = true;
      DataPart = false;
      f->ValueData.AddString(code, R.GetString(), 1000);
      break;
    case 9:
    case 301:
      if (ValuePart) f->ValueData.AddString(code, R.GetString(), 1000);
      break;
    case 90:
    case 91:
      if (part) part->AddInteger(code, R.GetInteger(), 1071);
      break;
    case 92:
      if (ValuePart || DataPart) {
        ExpectedSize = R.GetInteger();
        Bytes.clear();
      }
      break;
    case 93: DataPart = R.GetInteger() > 0; break;
    case 98:
      if (ValuePart) f->ValueData.AddInteger(code, R.GetInteger(), 1071);
      break;
    case 100: InAcDbField = R.GetString() == "AcDbField"; break;
    case 140:
      if (part) part->AddDouble(code, R.GetFloat(), 1040);
      break;
    case 310: {
      const std::string hex = R.GetString();
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) break;
        Bytes += char((hi << 4) | lo);
      }
      if (ExpectedSize > 0 && Bytes.size() >= std::size_t(ExpectedSize)) addBinary();
      break;
    }
    case 330:
      if (InBracket) {
        if (!Bracket330.empty()) BracketHandle = Bracket330.back();
      } else if (!InAcDbField) {
        if (!Owners.empty()) OwnerHandle = Owners.back();
        Owners.clear();
      } else if (part && !Owners.empty()) {
        part->AddInt64(code, Owners.back(), 1005);
      }
      break;
    default: break;
  }
}

void TdxfField::Apply(TdxfReader& R) {
  ApplyHandle(R);
  auto* f = kx_cast<TkxDXFField>(Entity);
  if (!f) return;
  TkxDXFConverter& C = R.GetConverter();
  if (BracketHandle && DXFRootDictionary(R))
    if (auto d = R.RootDictionaryChildren.find(BracketHandle); d != R.RootDictionaryChildren.end())
      f->ObjectLink = d->second;
  C.Loads(f);
  // The field gets its home now, before cells point to it: the field list,
  // or without one the OBJECTS section it is read in. A field that finds neither
  // is freed with its reader object and linked nowhere.
  TkxDXFFieldList* list = fieldList(R);
  TkxDXFEntity* home = list;
  if (!home && Parent && isObjectsSection(Parent->Entity)) home = Parent->Entity;
  if (!home || home->AddEntity(f) < 0) return;
  DetachEntity();
  TState& st = state(R);
  if (list) {
    f->SetOwner(list);
    if (OwnerHandle)
      if (auto o = st.ListedFields.find(OwnerHandle); o != st.ListedFields.end() && o->second != f) {
        f->SetOwner(o->second);
        o->second->ChildFields.push_back(f);
      }
    if (Handle) st.ListedFields.try_emplace(Handle, f);
  }
  for (uint64_t h : SoftPointers)
    if (TkxDXFEntity* e = R.EntryByHandle(h)) f->ReferencedObjects.push_back(e);
  if (!Handle || !st.ServedFields.insert(Handle).second) return;
  const TkxReactors waiting = R.WaitingList(Handle);
  for (TkxDXFEntity* e : waiting) {
    auto* t = kx_cast<TkxDXFAcadTable>(e);
    auto w = t ? st.Tables.find(t) : st.Tables.end();
    if (w == st.Tables.end()) continue;
    auto cells = w->second.ByField.find(Handle);
    if (cells == w->second.ByField.end()) continue;
    for (const TCellPlace& p : cells->second)
      if (TkxAcadTableCell* x = t->GetCell(p.Column, p.Row)) x->SetFieldObject(f);
    w->second.ByField.erase(cells);
  }
}

// ---------------------------------------------------------------- FIELDLIST

void TdxfFieldList::Apply(TdxfReader& R) {
  ApplyHandle(R);
  auto* l = kx_cast<TkxDXFFieldList>(Entity);
  if (!l || fieldList(R)) return;
  // Only a list of the OBJECTS section: the fields it will own must not go
  // with a block the file drops.
  if (!Parent || !isObjectsSection(Parent->Entity)) return;
  l->SetName("FIELDLIST");
  R.AddWaiting(l, FieldListKey);
}

}  // namespace kv::cad
