#include "cad/readers/dxf/dxfobjects.h"

#include <algorithm>
#include <cstdio>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfobjects {

using dxfshared::make;

using dxfshared::hexHandle;

TkxDXFEntity* firstWaiting(TdxfReader& R, uint64_t Handle, const TkxDXFEntity* Self) {
  for (TkxDXFEntity* e : R.WaitingList(Handle))
    if (e && e != Self) return e;
  return nullptr;
}

// The root waits under this key, so that the reader's lists tell whether it
// went away during the load (a freed entity leaves an empty place).
constexpr uint64_t RootDictionaryKey = 0xD1C7000000000001ull;

TkxDXFDictionary* liveRoot(TdxfReader& R) {
  if (!R.RootDictionary) return nullptr;
  for (TkxDXFEntity* e : R.WaitingList(RootDictionaryKey))
    if (e && e == R.RootDictionary) return kx_cast<TkxDXFDictionary>(e);
  R.RootDictionary = nullptr;
  R.RootDictionaryChildren.clear();
  return nullptr;
}

}  // namespace dxfobjects

using namespace dxfobjects;

void RegisterDXFDictionaryReaders() {
  static const bool done = [] {
    RegisterDXFObject("DICTIONARY", &TkxDXFDictionary::ClassInfo, &make<TdxfDictionary>);
    RegisterDXFObject("DICTIONARYVAR", &TkxDXFDictionaryVar::ClassInfo, &make<TdxfDictionaryVar>);
    RegisterDXFObject("SORTENTSTABLE", &TkxDXFSortEntsTable::ClassInfo, &make<TdxfSortEntsTable>);
    RegisterDXFObject("MLINESTYLE", &TkxMLineStyle::ClassInfo, &make<TdxfMLStyle>);
    RegisterDXFObject("MLINE", &TkxCADMLine::ClassInfo, &make<TdxfMLine>);
    return true;
  }();
  (void)done;
}

TkxDXFEntity* DXFRootDictionary(TdxfReader& R) { return liveRoot(R); }

uint64_t DXFPlaceholderKey(const TkxDXFEntity* Placeholder) {
  return uint64_t(reinterpret_cast<std::uintptr_t>(Placeholder)) ^ 0xA5C3000000000000ull;
}

// ---------------------------------------------------------------- DICTIONARY

void TdxfDictionary::ReadProperty(TdxfReader& R) {
  const bool bracket = InBracket;
  TdxfObject::ReadProperty(R);
  switch (R.Code) {
    case 3: LastName = R.GetString(); break;
    case 350: SoftNames.push_back(LastName); break;
    case 360:
      if (!bracket) HardNames.push_back(LastName);
      break;
    default: break;
  }
}

void TdxfDictionary::becomeRoot(TdxfReader& R) {
  auto* root = kx_cast<TkxDXFDictionary>(Entity);
  if (!root) return;
  TkxDXFConverter& C = R.GetConverter();
  R.RootDictionary = root;
  R.RootDictionaryChildren.clear();
  R.AddWaiting(root, RootDictionaryKey);
  root->SetName("DICTIONARY");
  const std::size_t n = std::min(SoftNames.size(), SoftOwners.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto* d = new TkxDXFDictionary;
    d->SetName(SoftNames[i]);
    d->SetHandle(SoftOwners[i]);
    R.NotifyCreated(d);
    if (root->AddEntity(d) < 0) {
      R.FreeEntity(d);
      continue;
    }
    d->Parent = root;
    R.RootDictionaryChildren.emplace(SoftOwners[i], d);
    C.Loads(d);
  }
}

void TdxfDictionary::fill(TdxfReader& R) {
  TkxDXFDictionary* root = liveRoot(R);
  if (!root || !Entity) return;
  TkxDXFConverter& C = R.GetConverter();
  const std::vector<std::string>* names = &HardNames;
  const std::vector<uint64_t>* handles = &HardOwners;
  TkxDXFDictionary* dict = nullptr;
  auto known = Handle ? R.RootDictionaryChildren.find(Handle) : R.RootDictionaryChildren.end();
  if (known != R.RootDictionaryChildren.end() && known->second != Entity) {
    // Made when the root was read: that one is filled.
    dict = kx_cast<TkxDXFDictionary>(known->second);
    if (!dict) return;
    if (OwnsEntity) R.FreeEntity(Entity);
    Entity = dict;
    OwnsEntity = false;
    dict->Parent = root;
    names = &SoftNames;
    handles = &SoftOwners;
  } else {
    dict = kx_cast<TkxDXFDictionary>(Entity);
    if (!dict || dict == root) return;
    std::string name = "$";
    name += hexHandle(Handle);
    dict->SetName(name);
    if (root->AddEntity(dict) < 0) return;
    OwnsEntity = false;
    if (Handle) R.RootDictionaryChildren.emplace(Handle, dict);
    C.Loads(dict);
    TkxDXFEntity* owner = Handle ? firstWaiting(R, Handle, dict) : nullptr;
    if (!owner && !Owners.empty())
      if (auto o = R.RootDictionaryChildren.find(Owners.front()); o != R.RootDictionaryChildren.end() && o->second != dict)
        owner = o->second;
    // Listed in the root; an owning dictionary or group is kept as its parent.
    dict->Parent = kx_cast<TkxDXFGroup>(owner) ? owner : root;
  }
  const std::size_t n = std::min(names->size(), handles->size());
  for (std::size_t i = 0; i < n; ++i) {
    auto* item = new TkxDXFDictionaryItem;
    item->SetName((*names)[i]);
    item->SetHandle((*handles)[i]);
    item->SetOwner(dict);
    if (dict->AddEntity(item) < 0) delete item;
  }
}

void TdxfDictionary::Apply(TdxfReader& R) {
  ApplyHandle(R);
  if (!Entity) return;
  if (liveRoot(R)) {
    fill(R);
    // Kept by the root (or freed): not added to the section again.
    DetachEntity();
    return;
  }
  if (!SoftOwners.empty()) becomeRoot(R);
}

// ---------------------------------------------------------------- DICTIONARYVAR

void TdxfDictionaryVar::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  if (auto* v = kx_cast<TkxDXFDictionaryVar>(Entity)) v->Value = Texts[0];
}

// ---------------------------------------------------------------- SORTENTSTABLE

void TdxfSortEntsTable::ReadProperty(TdxfReader& R) {
  auto* t = kx_cast<TkxDXFSortEntsTable>(Entity);
  switch (R.Code) {
    case 100: InSortentsTable = R.GetString() == "AcDbSortentsTable"; return;
    case 5:
      if (InSortentsTable) {
        if (t) t->SortHandles.Add(int64_t(R.GetHandle()));
      } else {
        Handle = R.GetHandle();
        ApplyHandle(R);
      }
      return;
    case 331:
      if (!InBracket) {
        if (t) t->EntityHandles.Add(int64_t(R.GetHandle()));
        return;
      }
      break;
    default: break;
  }
  TdxfObject::ReadProperty(R);
}

void TdxfSortEntsTable::Apply(TdxfReader& R) {
  ApplyHandle(R);
  if (!Entity) return;
  // The database keeps the table with the block record it orders.
  R.GetConverter().AddSortEntsTable(DetachEntity(), Owners.empty() ? 0 : Owners.back());
}

// ---------------------------------------------------------------- MLINESTYLE

void TdxfMLStyle::addElement(TdxfReader& R) {
  auto* s = kx_cast<TkxMLineStyle>(Entity);
  if (!s) return;
  s->AddEntry(HasTrueColor ? TkxColorCAD(1, TrueColor) : TkxColorCAD(0, Int(62)), LineTypeOf(R), Float(49));
  Texts[5].clear();
  Ints[62 - 60] = 0;
  HasTrueColor = false;
  TrueColor = 0x1FFFFFFF;
}

void TdxfMLStyle::ReadProperty(TdxfReader& R) {
  if (R.Code == 49 && ElementsBegun > 0) addElement(R);
  TdxfEntity::ReadProperty(R);
  if (R.Code == 49) {
    ++ElementsBegun;
  } else if (R.Code == 71) {
    if (Entity) Entity->SetColorCAD(HasTrueColor ? TkxColorCAD(1, TrueColor) : TkxColorCAD(0, Int(62)));
  }
}

void TdxfMLStyle::Apply(TdxfReader& R) {
  ApplyHandle(R);
  auto* s = kx_cast<TkxMLineStyle>(Entity);
  if (!s) return;
  if (ElementsBegun > 0) addElement(R);
  s->SetName(TrimmedName());
  s->Flags = int16_t(Int(70));
  TkxDXFConverter& C = R.GetConverter();
  TkxDXFEntity* table = C.GetSection(skMLineStyles);
  if (!table) return;
  if (auto* old = kx_cast<TkxMLineStyle>(table->FindEntityByName(s->GetName()));
      old && old->Flags == TkxMLineStyle::msPlaceholder) {
    const uint64_t key = DXFPlaceholderKey(old);
    const TkxReactors waiting = R.WaitingList(key);
    for (TkxDXFEntity* e : waiting)
      if (auto* m = kx_cast<TkxCADMLine>(e)) {
        R.ForgetWaiting(m);
        m->SetStyle(s);
        C.Loads(m);
      }
    table->RemoveEntity(old);
    R.FreeEntity(old);
  }
  if (table->AddEntity(s) >= 0) DetachEntity();
}

// ---------------------------------------------------------------- MLINE

TdxfMLine::TdxfMLine() = default;
TdxfMLine::~TdxfMLine() = default;

void TdxfMLine::finishVertex(bool BeginNext) {
  if (Vertex) {
    Vertex->CompleteParams();
    Vertex->Position = Points[1];
    Vertex->Direction = Points[2];
    Vertex->Miter = Points[3];
    if (auto* m = kx_cast<TkxCADMLine>(Entity); m && m->AddEntity(Vertex.get()) >= 0) (void)Vertex.release();
    Vertex.reset();
  }
  if (BeginNext) Vertex = std::make_unique<TkxMVertex>();
}

void TdxfMLine::ReadProperty(TdxfReader& R) {
  if (R.Code == 11) finishVertex(true);
  TdxfEntity::ReadProperty(R);
  if (!Vertex) return;
  if (R.Code == 41) Vertex->AddParam(float(R.GetFloat()));
  else if (R.Code == 74) Vertex->NewParamList();
}

void TdxfMLine::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* m = kx_cast<TkxCADMLine>(Entity);
  if (!m) return;
  finishVertex(false);
  m->StartPoint = Points[0];
  m->SetExtrusion(Extrusion);
  m->SetScale(Float(40));
  m->SetJustification(uint8_t(Int(70) & 0xFF));
  m->Flags = uint16_t(Int(71));
  TkxDXFConverter& C = R.GetConverter();
  TkxDXFEntity* table = C.GetSection(skMLineStyles);
  if (!table) return;
  const std::string name = TrimmedName();
  auto* style = kx_cast<TkxMLineStyle>(table->FindEntityByName(name));
  if (!style) {
    auto* placeholder = new TkxMLineStyle;
    placeholder->SetName(name);
    placeholder->Flags = TkxMLineStyle::msPlaceholder;
    R.NotifyCreated(placeholder);
    if (table->AddEntity(placeholder) < 0) {
      R.FreeEntity(placeholder);
      return;
    }
    style = placeholder;
  }
  if (style->Flags == TkxMLineStyle::msPlaceholder) R.AddWaiting(m, DXFPlaceholderKey(style));
  else m->SetStyle(style);
}

}  // namespace kv::cad
