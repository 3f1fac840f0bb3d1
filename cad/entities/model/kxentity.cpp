#include "cad/entities/model/kxentity.h"

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFEntity, TkxListObject)
KX_CLASS_DEF(TkxDXFObjectEntity, TkxDXFEntity)
KX_CLASS_DEF(TkxDXFObjectEntityColor, TkxDXFObjectEntity)

bool TkxDXFEntity::RemoveEntity(TkxDXFEntity* Entity) {
  bool found = false;
  for (int32_t i = IndexOfEntity(Entity); i >= 0; i = IndexOfEntity(Entity)) {
    if (!ExtractEntity(i)) break;  // a list that does not give it up
    found = true;
  }
  return found;
}

bool TkxDXFEntity::IsVisible() const {
  if (const TkxDXFLayer* l = GetLayer()) {
    if (l->IsFrozen() || !l->IsVisible()) return false;
  }
  return GetVisible();
}

void TkxDXFEntity::AssignHandle(TkxDXFConverter* Converter) {
  if (Converter) Converter->RegisterHandle(this);
}

void TkxDXFEntity::AssignEntity(const TkxDXFEntity* Source) {
  if (!Source) return;
  SetLineWeight(Source->GetLineWeight());
  SetLineTypeScale(Source->GetLineTypeScale());
}

TkxDXFEntity* TkxDXFEntity::FindEntityByName(std::string_view Name) const {
  int32_t i = IndexOfName(Name);
  return i < 0 ? nullptr : GetEntity(i);
}

std::string TkxDXFEntity::GetEntName() const {
  std::string s = UpperCase(ClassName());
  if (s.rfind("TKX", 0) == 0) s.erase(0, 6);
  return s;
}

bool TkxDXFEntity::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  TFRect b;
  GetBox(b);
  return EnumBoxCorners(b, AllCorners, Proc);
}

bool TkxDXFEntity::EnumBoxCorners(const TFRect& b, bool AllCorners, const std::function<void(const TFPoint&)>& Proc) {
  if (b.Right < b.Left || b.Top < b.Bottom || b.Z2 < b.Z1) return false;
  Proc({b.Left, b.Top, b.Z1});
  Proc({b.Right, b.Bottom, b.Z2});
  if (AllCorners) {
    Proc({b.Left, b.Top, b.Z2});
    Proc({b.Left, b.Bottom, b.Z1});
    Proc({b.Left, b.Bottom, b.Z2});
    Proc({b.Right, b.Top, b.Z1});
    Proc({b.Right, b.Top, b.Z2});
    Proc({b.Right, b.Bottom, b.Z1});
  }
  return false;
}

void TkxDXFEntity::FinishLoading(TkxDXFConverter* Converter) {
  AssignHandle(Converter);
  Loaded(Converter);
}

void TkxDXFEntity::AssignWithHandle(const TkxDXFEntity* Source) {
  AssignEntity(Source);
  if (Source) SetHandle(Source->GetHandle());
}

int32_t TkxDXFEntity::IndexOfHandle(uint64_t Handle) const {
  for (int32_t i = 0, n = GetEntityCount(); i < n; ++i)
    if (TkxDXFEntity* e = GetEntity(i); e && e->GetHandle() == Handle) return i;
  return -1;
}

TkxDXFEntity* TkxDXFEntity::FindEntityByHandle(uint64_t Handle) const {
  int32_t i = IndexOfHandle(Handle);
  return i < 0 ? nullptr : GetEntity(i);
}

void TkxDXFEntity::SetLineTypeChecked(TkxObject* Object) { SetLineType(kx_cast<TkxDXFLineType>(Object)); }

// ---- object entities ----

TkxDXFObjectEntity::~TkxDXFObjectEntity() {
  FreeDrawGroup();
  if (Converter) Converter->ForgetEntity(this);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFObjectEntity::CreatePropertyList() const {
  auto l = TkxDXFEntity::CreatePropertyList();
  l->Add(std::make_unique<TkxHandle>(Handle));
  l->AddReference(Layer);
  return l;
}

bool TkxDXFObjectEntity::ApplyProperty(TkxObject& Prop) {
  if (auto* l = kx_cast<TkxDXFLayer>(&Prop)) {
    SetLayer(l);
    return true;
  }
  if (auto* n = kx_cast<TkxLayerName>(&Prop)) {
    if (Converter) SetLayer(Converter->LayerByName(n->Value));
    return true;
  }
  return TkxDXFEntity::ApplyProperty(Prop);
}

void TkxDXFObjectEntity::SetConverter(TkxDXFConverter* AConverter) {
  if (AConverter == Converter) return;
  if (Converter) Converter->ForgetEntity(this);
  Converter = AConverter;
  if (Converter) Converter->AddPending(this);
}

void TkxDXFObjectEntity::JoinConverter(TkxDXFConverter* AConverter) {
  if (AConverter == Converter) return;
  if (Converter) Converter->ForgetEntity(this);
  Converter = AConverter;
}

void TkxDXFObjectEntity::SetHandle(uint64_t AHandle) {
  if (AHandle == Handle) return;
  if (InHandleIndex() && Converter) {
    Converter->UnindexHandle(this);
    Handle = AHandle;
    Converter->IndexHandle(this);
  } else {
    Handle = AHandle;
  }
  // An entity whose handle is taken during a load waits for a new one.
  if (AHandle == 0 && Converter) Converter->AddPending(this);
}

void TkxDXFObjectEntity::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFEntity::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFObjectEntity>(Source);
  if (!s) return;
  SetConverter(s->GetConverter());
  Layer = s->GetLayer();
  // The index and queue bits stay this entity's own.
  Flags = uint8_t((s->Flags & ~0x06) | (Flags & 0x06));
  PenStyleFlags = s->PenStyleFlags;
}

void TkxDXFObjectEntity::FreeDrawGroup() {
  if (!HasDrawGroup() || !DrawGroup) return;
  TkxDXFGroup* g = DrawGroup;
  DrawGroup = nullptr;
  if (DrawGroupOwnsEntities()) g->FreeEntities();
  g->ReleaseEntities();
  delete g;
}

bool TkxDXFObjectEntity::MakeDrawGroup(TkxDXFConverter* AConverter) {
  if (!HasDrawGroup()) return false;
  FreeDrawGroup();
  DrawGroup = new TkxDXFGroup();
  return FillDrawGroup(AConverter);
}

bool TkxDXFObjectEntity::FillDrawGroup(TkxDXFConverter* AConverter) {
  if (!DrawGroup) return false;
  if (DrawGroup->GetEntityCount() > 0) return true;
  for (int32_t i = 0, n = GetEntityCount(); i < n; ++i)
    if (TkxDXFEntity* e = GetEntity(i); e && e->GetHandle() != 0) DrawGroup->AddEntity(e);
  return DrawGroup->GetEntityCount() > 0;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFObjectEntityColor::CreatePropertyList() const {
  auto l = TkxDXFObjectEntity::CreatePropertyList();
  l->Add(std::make_unique<TkxCADColor>(Color));
  return l;
}

bool TkxDXFObjectEntityColor::ApplyProperty(TkxObject& Prop) {
  if (auto* c = kx_cast<TkxCADColor>(&Prop)) {
    SetColorCAD(c->Value);
    return true;
  }
  return TkxDXFObjectEntity::ApplyProperty(Prop);
}

void TkxDXFObjectEntityColor::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFObjectEntityColor>(Source)) Color = s->Color;
}

}  // namespace kv::cad
