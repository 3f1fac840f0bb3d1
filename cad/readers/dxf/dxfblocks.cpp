#include "cad/readers/dxf/dxfblocks.h"

#include <algorithm>
#include <unordered_set>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxregistry.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfblocks {

using dxfshared::make;

using dxfshared::upper;

using dxfshared::trim;

bool isSvgElement(const TkxDXFEntity* E) { return E && (E->GetEntTypeEx() & 0xFF) == 2; }

}  // namespace dxfblocks

using namespace dxfblocks;

void RegisterDXFBlockReaders() {
  RegisterDXFObject("BLOCK", &TkxDXFBlock::ClassInfo, &make<TdxfBlock>);
  RegisterDXFObject("INSERT", &TkxDXFInsert::ClassInfo, &make<TdxfInsert>);
}

// ---------------------------------------------------------------- reader lists

void TdxfReader::AddLoadedBlock(TkxDXFBlock* Block) {
  if (!Block) return;
  std::string name = upper(Block->GetName());
  if (LoadedBlockNames.count(Block)) return;
  if (LoadedBlocks.emplace(name, Block).second) LoadedBlockNames.emplace(Block, std::move(name));
}

void TdxfReader::AddDeferred(TkxDXFEntity* Entity) {
  if (!Entity || !DeferredPlaces.emplace(Entity, DeferredBlocks.size()).second) return;
  DeferredBlocks.push_back(Entity);
}

void TdxfReader::AddWaitingInsert(TkxDXFEntity* Insert) {
  if (!Insert || !WaitingInsertPlaces.emplace(Insert, WaitingInserts.size()).second) return;
  WaitingInserts.push_back(Insert);
}

void TdxfReader::ForgetBlockEntries(TkxDXFEntity* Entity) {
  if (auto n = LoadedBlockNames.find(Entity); n != LoadedBlockNames.end()) {
    LoadedBlocks.erase(n->second);
    LoadedBlockNames.erase(n);
  }
  if (auto d = DeferredPlaces.find(Entity); d != DeferredPlaces.end()) {
    if (d->second < DeferredBlocks.size()) DeferredBlocks[d->second] = nullptr;
    DeferredPlaces.erase(d);
  }
  if (auto w = WaitingInsertPlaces.find(Entity); w != WaitingInsertPlaces.end()) {
    if (w->second < WaitingInserts.size() && WaitingInserts[w->second] == Entity) WaitingInserts[w->second] = nullptr;
    WaitingInsertPlaces.erase(w);
  }
}

void TdxfReader::ForgetDescendants(TkxDXFEntity* Entity) {
  if (!Entity) return;
  std::vector<TkxDXFEntity*> stack;
  for (int32_t i = 0, n = Entity->GetEntityCount(); i < n; ++i)
    if (TkxDXFEntity* c = Entity->GetEntity(i)) stack.push_back(c);
  while (!stack.empty()) {
    TkxDXFEntity* e = stack.back();
    stack.pop_back();
    ForgetWaiting(e);
    if (kx_cast<TkxDXFBlockRecords>(e)) continue;
    for (int32_t i = 0, n = e->GetEntityCount(); i < n; ++i)
      if (TkxDXFEntity* c = e->GetEntity(i)) stack.push_back(c);
  }
}

// Nested blocks are finished before the blocks that insert them; a block on
// the current path (one that inserts itself) is not entered again, and each
// entity is finished once, so that shared blocks do not multiply the work.
// The walk keeps its own stack: a long chain of blocks cannot exhaust the
// program's.
void TdxfReader::FinishPendingBlocks() {
  if (DeferredBlocks.empty()) return;
  for (TkxDXFEntity* e : DeferredBlocks)
    if (auto* b = kx_cast<TkxDXFBlock>(e)) b->SetLoaded(false);
  std::unordered_set<TkxDXFEntity*> path, finished;
  struct TFrame {
    TkxDXFEntity* E;
    int32_t Stage;
    int32_t Child;
  };
  std::vector<TFrame> stack;
  // The table may be changed by the end-of-load steps: indices, not iterators.
  for (std::size_t i = 0; i < DeferredBlocks.size(); ++i) {
    if (!DeferredBlocks[i]) continue;
    stack.push_back({DeferredBlocks[i], 0, 0});
    while (!stack.empty()) {
      TFrame& f = stack.back();
      TkxDXFEntity* e = f.E;
      if (f.Stage == 0) {
        f.Stage = 1;
        if (auto* ins = kx_cast<TkxDXFInsert>(e); ins && ins->GetBlock()) {
          stack.push_back({ins->GetBlock(), 0, 0});
          continue;
        }
      }
      if (f.Stage == 1) {
        auto* b = kx_cast<TkxDXFBlock>(e);
        if ((b && b->IsLoaded()) || path.count(e) || finished.count(e)) {
          stack.pop_back();
          continue;
        }
        path.insert(e);
        f.Stage = 2;
      }
      if (f.Child < e->GetEntityCount()) {
        TkxDXFEntity* c = e->GetEntity(f.Child++);
        if (c) stack.push_back({c, 0, 0});
        continue;
      }
      stack.pop_back();
      finished.insert(e);
      e->FinishLoading(&Converter);
      path.erase(e);
    }
  }
  DeferredPlaces.clear();
  DeferredBlocks.clear();
}

// ---------------------------------------------------------------- BLOCK

TkxDXFBlock* TdxfBlock::recordBlock(TdxfReader& R) const {
  if (Owners.empty() || Owners.back() == 0) return nullptr;
  TkxDXFBlock* b = R.BlockOfRecordHandle(Owners.back());
  for (const TdxfObject* o = Parent; o && b; o = o->Parent)
    if (o->Entity == b) return nullptr;
  return b;
}

void TdxfBlock::ReadProperty(TdxfReader& R) {
  if (R.Code == 2 && FoundExisting) return;
  TdxfEntity::ReadProperty(R);
  if (R.Code != 330 || InBracket || FoundExisting) return;
  TkxDXFBlock* b = recordBlock(R);
  if (!b || b == Entity) return;
  FoundExisting = true;
  Texts[1] = b->GetName();
  if (OwnsEntity && Entity) R.FreeEntity(Entity);
  Entity = b;
  OwnsEntity = false;
}

bool TdxfBlock::HoldsDrawingEntities() const {
  const std::string n = DxfUpper(Entity ? Entity->GetName() : TrimmedName());
  return n.rfind("*MODEL_SPACE", 0) == 0 || n.rfind("*PAPER_SPACE", 0) == 0;
}

TkxDXFEntity* TdxfBlock::FindExisting(TdxfReader& R) {
  if (TkxDXFEntity* e = TdxfEntity::FindExisting(R)) return e;
  TkxDXFBlock* b = recordBlock(R);
  if (b) Texts[1] = b->GetName();
  return b;
}

bool TdxfBlock::AddChild(TdxfReader& R, TdxfObject& Child) {
  // Sections, tables, their entries and other blocks are no block content
  // (a damaged file may put them between BLOCK and ENDBLK).
  const TkxDXFEntity* c = Child.Entity;
  if (Child.FoundExisting || kx_cast<TkxDXFTable>(c) || kx_cast<TkxDXFBlock>(c) || kx_cast<TkxDXFBlockRecord>(c) ||
      kx_cast<TkxDXFPenTableItem>(c))
    return false;
  if (!TdxfEntity::AddChild(R, Child)) return false;
  auto* b = kx_cast<TkxDXFBlock>(Entity);
  if (b && b->IsTableBlock())
    if (auto* m = kx_cast<TkxDXFMText>(Child.Entity)) m->SetTableCellText(1);
  return true;
}

void TdxfBlock::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* b = kx_cast<TkxDXFBlock>(Entity);
  if (!b) return;
  b->XrefPath = trim(Texts[0]);
  b->SetName(TrimmedName());
  b->BasePoint = Points[0];
  b->BlockFlags = uint8_t(Int(70) & 0xFF);
}

void TdxfBlock::Loaded(TdxfReader& R, TkxDXFEntity* E) {
  auto* b = kx_cast<TkxDXFBlock>(E);
  if (Deferred) {
    R.AddDeferred(E);
  } else {
    R.GetConverter().Loads(E);
    R.AddLoadedBlock(b);
  }
  if (b) b->SetLoaded(false);
}

// ---------------------------------------------------------------- INSERT

TdxfInsert::TdxfInsert() {
  Floats[41 - 40] = Floats[42 - 40] = Floats[43 - 40] = 1.0;
}

TdxfInsert::~TdxfInsert() = default;

void TdxfInsert::ReadProperty(TdxfReader& R) {
  const int32_t c = R.Code;
  auto lastPoint = [&](bool Flat) -> TItem* {
    if (!Items.empty() && (Items.back().Kind == 5 || Items.back().Kind == 6)) return &Items.back();
    (void)Flat;
    return nullptr;
  };
  switch (c) {
    case 1000:
      if (Key == 0) RecordName = upper(R.GetString());
      else if (Key >= 470 && Key <= 474) Items.push_back({int16_t(Key), 0, R.GetString()});
      return;
    case 1001: AppName = upper(R.GetString()); return;
    case 1010:
    case 1020:
    case 1030: {
      const int32_t k = (c - 1010) / 10;
      const double v = R.GetFloat();
      if (Key >= 10 && Key <= 19) {
        const bool flat = Key >= 16;
        if (k == 0 || !lastPoint(flat)) Items.push_back({int16_t(Key), uint8_t(flat ? 5 : 6), {}});
        TItem& it = Items.back();
        if (k == 0) it.Point.X = v;
        else if (k == 1) it.Point.Y = v;
        else {
          it.Point.Z = v;
          it.Kind = 6;
        }
      }
      return;
    }
    case 1040:
      if (Key >= 120 && Key <= 127) Items.push_back({int16_t(Key), 2, {}, R.GetFloat()});
      else if (Key == 130 || Key == 131) Items.push_back({int16_t(Key), 3, {}, R.GetFloat()});
      return;
    case 1070: {
      const int32_t v = R.GetInteger();
      if ((Key >= 60 && Key <= 69) || (Key >= 71 && Key <= 74)) {
        Items.push_back({int16_t(Key), 1, {}, double(v)});
        Key = 0;
      } else if (Key == 70) {
        RecordType = v;
        Key = 0;
      } else {
        Key = v;
      }
      return;
    }
    case 1071:
      if (Key >= 440 && Key <= 448) Items.push_back({int16_t(Key), 4, {}, double(R.GetInteger())});
      return;
    case 1005:
    case 1041:
    case 1042: return;
    default: TdxfEntity::ReadProperty(R);
  }
}

void TdxfInsert::buildExtendedData() {
  if (Items.empty()) return;
  if (!ExtData) ExtData = std::make_unique<TkxCADExtendedData>();
  for (const TItem& it : Items) {
    switch (it.Kind) {
      case 0: ExtData->AddString(it.Key, it.Text, 1000); break;
      case 1: ExtData->AddByte(it.Key, uint8_t(int32_t(it.Value)), 1070); break;
      case 2: ExtData->AddSingle(it.Key, DXFSingle(it.Value), 1040); break;
      case 3: ExtData->AddDouble(it.Key, it.Value, 1040); break;
      case 4: ExtData->AddInteger(it.Key, int32_t(it.Value), 1071); break;
      case 5: ExtData->AddPoint2D(it.Key, TF2DPoint{it.Point.X, it.Point.Y}, 1010); break;
      default: ExtData->AddPoint(it.Key, it.Point, 1010); break;
    }
  }
  Items.clear();
}

void TdxfInsert::Apply(TdxfReader& R) {
  TkxDXFConverter& C = R.GetConverter();
  const int32_t columns = Int(70), rows = Int(71);
  if (IsPlainInsert() && kx_cast<TkxDXFInsert>(Entity) && !kx_cast<TkxCADMInsert>(Entity) &&
      ((columns > 0 && rows > 1) || (columns > 1 && rows > 0))) {
    auto* m = new TkxCADMInsert;
    m->AssignWithHandle(Entity);
    if (OwnsEntity) R.FreeEntity(Entity);
    Entity = m;
    OwnsEntity = true;
    R.NotifyCreated(m);
  }
  TdxfEntity::Apply(R);
  auto* ins = kx_cast<TkxDXFInsert>(Entity);
  if (!ins) return;
  ins->SetConverter(&C);
  ins->SetPoint(Points[0]);
  ins->SetExtrusion(Extrusion);
  ins->SetScale(TFPoint{Float(41), Float(42), Float(43)});
  ins->SetAngle(DXFSingle(Float(50)));
  const std::string name = TrimmedName();
  auto found = R.LoadedBlocks.find(upper(name));
  if (found != R.LoadedBlocks.end()) {
    ins->SetBlock(found->second);
  } else {
    if (Parent) Parent->Deferred = true;
    ins->BlockName = name;
  }
  ins->SetConverter(&C);
  buildExtendedData();
  if (ExtData && RecordName == "SVG" && !AppName.empty() &&
      R.LastComment().find(AppName) != std::string::npos) {
    if (TkxDXFEntity* n = CreateRegisteredEntity(RecordName, RecordType, &C, *ExtData)) {
      if (auto* own = kx_cast<TkxDXFInsert>(n); own && own->GetBlock()) {
        TkxDXFBlock* b = own->GetBlock();
        own->SetBlock(nullptr);
        if (C.Blocks) C.Blocks->RemoveEntity(b);
        R.ForgetWaiting(b);
        delete b;
      }
      n->AssignWithHandle(Entity);
      if (auto* own = kx_cast<TkxDXFInsert>(n)) {
        own->SetBlock(ins->GetBlock());
        own->BlockName = ins->BlockName;
      }
      if (OwnsEntity) R.FreeEntity(Entity);
      Entity = n;
      OwnsEntity = true;
      ins = kx_cast<TkxDXFInsert>(n);
    }
  }
  if (auto* m = kx_cast<TkxCADMInsert>(Entity)) {
    m->SetColumnCount(columns);
    m->SetRowCount(rows);
    m->SetColumnSpacing(Float(44));
    m->SetRowSpacing(Float(45));
  }
  Deferred = !isSvgElement(Entity) && ins && !ins->GetBlock();
  if (Deferred) R.AddWaitingInsert(Entity);
}

void TdxfInsert::Loaded(TdxfReader& R, TkxDXFEntity* E) {
  if (isSvgElement(E) || !Deferred) {
    R.GetConverter().Loads(E);
    return;
  }
  // A waiting insert outside a block is finished with the deferred blocks.
  if (!dynamic_cast<TdxfBlock*>(Parent)) R.AddDeferred(E);
}

}  // namespace kv::cad
