#include "cad/entities/kinds/kxpenbase.h"

#include <cmath>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF_ABSTRACT(TkxKindsPenLine, TkxDXFObjectEntityColor)

TkxKindsPenLine::~TkxKindsPenLine() = default;

TkxLines* TkxKindsPenLine::GetLines() const {
  if (LineType && LineType->GetName() != "BYLAYER") return LineType->GetLines();
  if (Layer) return Layer->GetLines();
  return ContinuousLines;
}

void TkxKindsPenLine::InitLineWeight(int32_t HundredthsOfMM) {
  if (LineWeight == float(lwByLayer)) LineWeight = float(HundredthsOfMM / 100.0);
}

void TkxKindsPenLine::SetExtrusion(const TFPoint& P) {
  if (std::fabs(P.X) <= 1e-9 && std::fabs(P.Y) <= 1e-9 && std::fabs(P.Z - 1) <= 1e-9) {
    ExtrusionPtr.reset();
    return;
  }
  if (ExtrusionPtr)
    *ExtrusionPtr = P;
  else
    ExtrusionPtr = std::make_unique<TFPoint>(P);
}

void TkxKindsPenLine::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntityColor::AssignEntity(Source);
  if (!Source) return;
  LineTypeScale = float(Source->GetLineTypeScale());
  if (auto* s = dynamic_cast<const TkxKindsPenLine*>(Source)) {
    Layer = s->GetLayer();
    LineType = s->GetLineType();
    LineWeight = s->LineWeight;
    Point = s->Point;
    Thickness = s->Thickness;
    if (s->ExtrusionPtr)
      SetExtrusion(*s->ExtrusionPtr);
    else
      ExtrusionPtr.reset();
  }
}

void TkxKindsPenLine::ensureLayer(TkxDXFConverter* AConverter) {
  if (!Layer && AConverter) Layer = AConverter->LayerByName("0");
}

void TkxKindsPenLine::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFObjectEntityColor::Loaded(AConverter);
  ensureLayer(AConverter);
}

}  // namespace kv::cad
