/*
 * Answers an entity's pen questions from its own Extras block where one exists and from layer,
 * converter or constants otherwise. Setters create the block only for a value that differs from
 * the default, but once it exists they also write defaults into it, so that an earlier value
 * cannot linger. CreatePropertyList and ApplyProperty are the two directions of one exchange: what
 * the first offers, the second takes back.
 */
#include "cad/entities/kinds/kxpenbase.h"

#include <cmath>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF_ABSTRACT(TkxKindsPenLine, TkxDXFObjectEntityColor)

TkxKindsPenLine::~TkxKindsPenLine() = default;

TkxDXFLineType* TkxKindsPenLine::GetLineType() const {
  if (Extras && Extras->LineType) return Extras->LineType;
  return Converter ? Converter->LineTypeByName("BYLAYER") : nullptr;
}

// BYLAYER is held as null; GetLineType then looks the entry up by name, and GetLines falls through
// to the layer's pattern.
void TkxKindsPenLine::SetLineType(TkxDXFLineType* L) {
  if (L && L->GetName() == "BYLAYER") L = nullptr;
  if (Extras || L) extras().LineType = L;
}

TkxLines* TkxKindsPenLine::GetLines() const {
  if (Extras && Extras->LineType) return Extras->LineType->GetLines();
  if (Layer) return Layer->GetLines();
  return ContinuousLines;
}

// A weight already set on the entity wins; otherwise 25 becomes 0.25.
void TkxKindsPenLine::InitLineWeight(int32_t HundredthsOfMM) {
  if (GetLineWeight() == lwByLayer) SetLineWeight(HundredthsOfMM / 100.0);
}

void TkxKindsPenLine::SetExtrusion(const TFPoint& P) {
  if (std::fabs(P.X) <= 1e-9 && std::fabs(P.Y) <= 1e-9 && std::fabs(P.Z - 1) <= 1e-9) {
    // The block itself stays, since it may still hold a line type, weight, scale or thickness.
    if (Extras) {
      Extras->HasExtrusion = false;
      Extras->Extrusion = DefaultExtrusion;
    }
    return;
  }
  extras().Extrusion = P;
  Extras->HasExtrusion = true;
}

void TkxKindsPenLine::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntityColor::AssignEntity(Source);
  if (!Source) return;
  SetLineTypeScale(Source->GetLineTypeScale());
  if (auto* s = dynamic_cast<const TkxKindsPenLine*>(Source)) {
    Layer = s->GetLayer();
    // The block is copied, not shared, and brings the scale with it; the call above serves sources
    // of other classes.
    if (s->Extras)
      Extras = std::make_unique<TExtras>(*s->Extras);
    else
      Extras.reset();
    Point = s->Point;
  }
}

std::unique_ptr<TkxListAutoDeleted> TkxKindsPenLine::CreatePropertyList() const {
  auto l = TkxDXFObjectEntityColor::CreatePropertyList();
  l->Add(std::make_unique<TkxLineTypeScale>(GetLineTypeScale()));
  if (Extras && Extras->LineType) l->AddReference(Extras->LineType);
  if (OffersBasePoint()) l->Add(std::make_unique<TkxBasePoint>(Point));
  return l;
}

bool TkxKindsPenLine::ApplyProperty(TkxObject& Prop) {
  if (auto* s = kx_cast<TkxLineTypeScale>(&Prop)) {
    SetLineTypeScale(s->Value);
    return true;
  }
  if (auto* t = kx_cast<TkxDXFLineType>(&Prop)) {
    SetLineType(t);
    return true;
  }
  if (auto* p = kx_cast<TkxBasePoint>(&Prop)) {
    p->MergeInto(Point, Point);
    return true;
  }
  return TkxDXFObjectEntityColor::ApplyProperty(Prop);
}

void TkxKindsPenLine::ensureLayer(TkxDXFConverter* AConverter) {
  if (!Layer && AConverter) Layer = AConverter->LayerByName("0");
}

void TkxKindsPenLine::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntityColor::Loaded(AConverter);
  ensureLayer(AConverter);
}

}  // namespace kv::cad
