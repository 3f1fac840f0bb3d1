/*
 * Keeps the rarely changed pen values of drawing entities in an optional record and resolves line
 * types and layers to the dash pattern to draw with. Setters create the record through extra()
 * only for a value that needs it and then let dropExtraWhenDefault() remove it, while getters
 * answer defaults when it is absent. Property lists and assignments run down the class chain, each
 * level handling its own values and leaving the rest to its base. Loading finishes what was read:
 * points move to world coordinates, patterns are prepared, and layer colours and line types are
 * normalised.
 */
#include "cad/entities/model/kxpens.h"

#include <cmath>
#include <cstdlib>

#include "cad/entities/base/kxocs.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFPenEntity, TkxDXFObjectEntityColor)
KX_CLASS_DEF(TkxDXFPenTableItem, TkxDXFPenEntity)
KX_CLASS_DEF(TkxDXFObjectEntityLineType, TkxDXFPenEntity)
KX_CLASS_DEF(TkxDXFPenLine, TkxDXFObjectEntityLineType)

TkxDXFPenEntity::TkxPenExtra& TkxDXFPenEntity::extra() {
  if (!Extra) Extra = std::make_unique<TkxPenExtra>();
  return *Extra;
}

// The record goes only when every value in it is at its default, so a new field must be tested
// here too or its value would be lost. Extrusion is judged by OwnExtrusion alone. Extra may be
// null after this call.
void TkxDXFPenEntity::dropExtraWhenDefault() {
  if (Extra && Extra->LineTypeScale == 1.0 && !Extra->OwnExtrusion && Extra->Thickness == 0 && !Extra->LineType &&
      Extra->LineWeight == lwByLayer)
    Extra.reset();
}

void TkxDXFPenEntity::SetLineTypeScale(double V) {
  // Without a record the scale already reads as 1.0, so nothing is allocated for it.
  if (V == 1.0 && !Extra) return;
  extra().LineTypeScale = V;
  dropExtraWhenDefault();
}

bool TkxDXFPenEntity::IsSolidLine() const {
  // No pattern at all counts as solid.
  const TkxLines* l = GetLines();
  return !l || l->IsSolid();
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFPenEntity::CreatePropertyList() const {
  auto l = TkxDXFObjectEntityColor::CreatePropertyList();
  l->Add(std::make_unique<TkxLineTypeScale>(GetLineTypeScale()));
  return l;
}

bool TkxDXFPenEntity::ApplyProperty(TkxObject& Prop) {
  if (auto* s = kx_cast<TkxLineTypeScale>(&Prop)) {
    SetLineTypeScale(s->Value);
    return true;
  }
  return TkxDXFObjectEntityColor::ApplyProperty(Prop);
}

void TkxDXFPenTableItem::SetName(std::string_view N) {
  // Must run while Name still holds the old name, since both names are passed on.
  NoteRename(IndexedByName, Name, N);
  Name = N;
}

void TkxDXFPenTableItem::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFPenTableItem>(Source)) {
    TableFlags = s->TableFlags;
    // Goes through SetName so that a rename of an indexed entry is noted. IndexedByName is not
    // copied, because it describes this object's place in a table, not the source's.
    SetName(s->Name);
  }
}

// ---- entities with a line type ----

TkxDXFLineType* TkxDXFObjectEntityLineType::GetLineType() const {
  if (TkxDXFLineType* own = GetOwnLineType()) return own;
  return Converter ? Converter->LineTypeByName("BYLAYER") : nullptr;
}

void TkxDXFObjectEntityLineType::SetLineType(TkxDXFLineType* L) {
  // BYLAYER is stored as null. The exact comparison is enough for names set through
  // TkxDXFLineType::SetName, which upper-cases the reserved ones.
  if (L && L->GetName() == "BYLAYER") L = nullptr;
  if (!L && !Extra) return;
  extra().LineType = L;
  dropExtraWhenDefault();
}

TkxLines* TkxDXFObjectEntityLineType::GetLines() const {
  // Asks for the own line type, not GetLineType(), whose BYLAYER entry would hide the layer's
  // pattern.
  TkxDXFLineType* own = GetOwnLineType();
  if (own) return own->GetLines();
  if (Layer) return Layer->GetLines();
  return ContinuousLines;
}

void TkxDXFObjectEntityLineType::Loaded(TkxDXFConverter* AConverter) {
  // Without a line type of its own the entity answers the drawing's BYLAYER
  // entry; nothing to store.
  TkxDXFPenEntity::Loaded(AConverter);
}

void TkxDXFPenLine::SetExtrusion(const TFPoint& P) {
  constexpr double eps = 1e-9;
  // For example (0, 0, 0.9999999995) is off by 5e-10 and counts as the default, so the record can
  // be dropped.
  if (std::fabs(P.X) <= eps && std::fabs(P.Y) <= eps && std::fabs(P.Z - 1) <= eps) {
    if (Extra) {
      Extra->OwnExtrusion = false;
      Extra->Extrusion = DefaultExtrusion;
      dropExtraWhenDefault();
    }
    return;
  }
  // extra() makes the record if needed, which is why the next line may use Extra directly.
  extra().Extrusion = P;
  Extra->OwnExtrusion = true;
}

void TkxDXFObjectEntityLineType::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFObjectEntityLineType>(Source)) SetLineType(s->GetOwnLineType());
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFObjectEntityLineType::CreatePropertyList() const {
  auto l = TkxDXFPenEntity::CreatePropertyList();
  if (TkxDXFLineType* own = GetOwnLineType()) l->AddReference(own);
  return l;
}

bool TkxDXFObjectEntityLineType::ApplyProperty(TkxObject& Prop) {
  if (auto* lt = kx_cast<TkxDXFLineType>(&Prop)) {
    SetLineType(lt);
    return true;
  }
  return TkxDXFPenEntity::ApplyProperty(Prop);
}

TkxDXFPenLine::TkxDXFPenLine() {
  // With a global default weight other than lwByLayer, each new pen line starts with a record.
  if (DefaultLineWeight != lwByLayer) extra().LineWeight = DefaultLineWeight;
}

void TkxDXFPenLine::SetLineWeight(double V) {
  if (V == lwByLayer && !Extra) return;
  extra().LineWeight = V;
  dropExtraWhenDefault();
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFPenLine::CreatePropertyList() const {
  auto l = TkxDXFObjectEntityLineType::CreatePropertyList();
  if (OffersBasePoint()) l->Add(std::make_unique<TkxBasePoint>(Point));
  return l;
}

bool TkxDXFPenLine::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxBasePoint>(&Prop)) {
    p->MergeInto(Point, Point);
    return true;
  }
  return TkxDXFObjectEntityLineType::ApplyProperty(Prop);
}

void TkxDXFPenLine::SetThickness(double T) {
  if (T == 0 && !Extra) return;
  extra().Thickness = T;
  dropExtraWhenDefault();
}

void TkxDXFPenLine::InitLineWeight(int32_t HundredthsOfMM) {
  // A weight already set is kept; otherwise 25 becomes 0.25.
  if (GetLineWeight() == lwByLayer) SetLineWeight(HundredthsOfMM / 100.0);
}

void TkxDXFPenLine::ensureLayer(TkxDXFConverter* AConverter) {
  if (!Layer && AConverter) Layer = AConverter->LayerByName("0");
}

void TkxDXFPenLine::loadedWithoutOCS(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntityLineType::Loaded(AConverter);
  ensureLayer(AConverter);
}

void TkxDXFPenLine::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntityLineType::Loaded(AConverter);
  // Converts the point in place while the extrusion stays set, so a second call would convert it
  // again.
  if (HasExtrusion()) PointOCSToWCS(Point, Extra->Extrusion);
}

void TkxDXFPenLine::AssignEntity(const TkxDXFEntity* Source) {
  // The base step already sets the line type, but for a pen line source the whole record is
  // replaced below by a copy of its own, never shared. Any other source leaves just what the base
  // copied.
  TkxDXFObjectEntityLineType::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFPenLine>(Source);
  if (!s) return;
  Layer = s->GetLayer();
  Point = s->Point;
  // Line type, line weight, extrusion and thickness all live in the record.
  if (s->Extra)
    Extra = std::make_unique<TkxPenExtra>(*s->Extra);
  else
    Extra.reset();
}

// ---- line types ----

void TkxDXFLineType::SetName(std::string_view N) {
  // The three reserved names are stored in upper case whatever their spelling, so "ByLayer"
  // becomes "BYLAYER"; other names keep their case.
  std::string up = UpperCase(N);
  if (up == "BYLAYER" || up == "BYBLOCK" || up == "CONTINUOUS")
    TkxDXFPenTableItem::SetName(up);
  else
    TkxDXFPenTableItem::SetName(N);
}

void TkxDXFLineType::SetLineTypeScale(double V) {
  TkxDXFPenTableItem::SetLineTypeScale(V);
  // The pattern holds a scale of its own, which has to follow the entity's.
  Lines.SetScale(V);
}

void TkxDXFLineType::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFPenTableItem::Loaded(AConverter);
  Lines.Prepare(AConverter);
  // A CONTINUOUS line type draws solid whatever its file says.
  if (UpperCase(Name) == "CONTINUOUS") Lines.ClearElements();
}

void TkxDXFLineType::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFLineType>(Source)) Lines.Assign(s->Lines);
}

// ---- layers ----

TkxLines* TkxDXFLayer::GetLines() const { return LineType ? LineType->GetLines() : ContinuousLines; }

// DEFPOINTS is excluded in any letter case, even when Plottable is set. On is not considered here.
bool TkxDXFLayer::IsDrawable() const { return Plottable && UpperCase(Name) != "DEFPOINTS"; }

void TkxDXFLayer::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFPenTableItem::Loaded(AConverter);
  // A negative colour marks a layer that is off.
  if (Color.Value < 0) {
    // -7 becomes colour 7 with the layer off. INT32_MIN has no positive counterpart and negating
    // it would overflow, so it becomes INT32_MAX.
    Color.Value = Color.Value == INT32_MIN ? INT32_MAX : -Color.Value;
    On = false;
  }
  if (LineType) {
    std::string lt = UpperCase(LineType->GetName());
    // A layer is what BYLAYER refers to, so it cannot take its own pattern from there. If no
    // CONTINUOUS entry is found, null still draws continuous through GetLines().
    if (lt == "BYLAYER" || lt == "BYBLOCK") LineType = Converter ? Converter->LineTypeByName("CONTINUOUS") : nullptr;
  }
}

void TkxDXFLayer::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFLayer>(Source)) {
    On = s->On;
    FrozenInViewport = s->FrozenInViewport;
    Plottable = s->IsDrawable();
  }
}

// Finds the layer of the outermost drawing that stands for this layer of an external reference.
// Null when the drawing is not a reference, has no owner, or the outermost one has no such layer.
TkxDXFLayer* TkxDXFLayer::GetHostLayer() const {
  if (!Converter || !Converter->IsXref) return nullptr;
  TkxDXFConverter* top = Converter->OwnerConverter;
  if (!top) return nullptr;
  while (top->OwnerConverter) top = top->OwnerConverter;
  std::string name = Name;
  // Layer WALLS shown by block PLAN is looked up as "PLAN|WALLS"; layer 0 keeps its plain name, as
  // does any layer whose block name is unknown.
  if (Name != "0" && Converter->OwnerXref && XrefBlockNameOf) {
    std::string block = XrefBlockNameOf(Converter->OwnerXref);
    if (!block.empty()) name = block + "|" + Name;
  }
  TkxDXFTable* layers = top->Layers;
  return layers ? kx_cast<TkxDXFLayer>(layers->FindEntityByName(name)) : nullptr;
}

}  // namespace kv::cad
