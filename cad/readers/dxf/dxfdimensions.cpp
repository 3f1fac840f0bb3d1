#include "cad/readers/dxf/dxfdimensions.h"

#include <cmath>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxtolerance.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfdimensions {

using dxfshared::make;

std::string trimmedText(const std::string& S) {
  std::size_t b = S.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = S.find_last_not_of(" \t\r\n");
  return S.substr(b, e - b + 1);
}

}  // namespace dxfdimensions

using namespace dxfdimensions;

void RegisterDXFDimensionReaders() {
  static const bool done = [] {
    RegisterDXFObject("DIMENSION", &TkxDXFDimension::ClassInfo, &make<TdxfDimension>);
    RegisterDXFObject("LEADER", &TkxDXFLeader::ClassInfo, &make<TdxfLeader>);
    RegisterDXFObject("TOLERANCE", &TkxDXFTolerance::ClassInfo, &make<TdxfTolerance>);
    RegisterDXFObject("DIMASSOC", nullptr, &make<TdxfDimAssoc>);
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- DIMENSION

TdxfDimension::TdxfDimension() = default;
TdxfDimension::~TdxfDimension() = default;

void TdxfDimension::ReadProperty(TdxfReader& R) {
  switch (R.Code) {
    case 1005: {
      const uint64_t h = R.GetHandle();
      switch (DimKey) {
        case 340: TextStyleHandle = h; return;
        case 341: ArrowHandles[1] = h; return;
        case 342: ArrowHandles[0] = h; return;
        case 343: ArrowHandles[2] = h; return;
        case 344: ArrowHandles[3] = h; return;
        default: break;
      }
      break;
    }
    case 1040: {
      const double v = std::fabs(R.GetFloat());
      switch (DimKey) {
        case 41: ArrowSize = std::make_unique<double>(v); return;
        case 140: TextHeight = std::make_unique<double>(v); return;
        case 144: LinearScale = v; return;
        default: break;
      }
      break;
    }
    case 1070: {
      const int32_t v = R.GetInteger();
      switch (DimKey) {
        case 77: TextAbove = uint8_t(v); break;
        case 173: SeparateArrows = v; break;
        case 174: TextInside = std::make_unique<int32_t>(v); break;
        case 271: DecimalPlaces = v; break;
        default: DimKey = v; return;
      }
      DimKey = 0;
      return;
    }
    default: break;
  }
  TdxfInsert::ReadProperty(R);
}

void TdxfDimension::Apply(TdxfReader& R) {
  // The block is inserted without the group-50 angle: the dimension's own
  // rotation is group 54.
  Floats[50 - 40] = Float(54);
  TdxfInsert::Apply(R);
  auto* d = kx_cast<TkxDXFDimension>(Entity);
  if (!d) return;
  TkxDXFConverter& C = R.GetConverter();

  std::string styleName = trimmedText(Texts[2]);
  if (styleName.empty()) styleName = C.GetHeadVarStruct().DimStyleName;
  if (TkxDXFDimensionStyle* style = C.DimStyleByName(styleName)) {
    R.ResolveArrowsOf(style);
    d->SetStyle(style);
  }
  d->SetScale(TFPoint{1, 1, 1});

  d->SetDefPoint(Points[0]);
  d->TextMidPoint = Points[1];
  d->SetPoint(Points[2]);
  d->SetDefPoint3(Points[3]);
  d->SetDefPoint4(Points[4]);
  d->SetDefPoint5(Points[5]);
  d->SetArcDefPoint(Points[6]);
  d->DimType = uint8_t(Int(70) & 0xFF);
  d->SetTextOverride(Texts[0]);
  d->SetTextRotation(Float(53));

  d->SetTextAbove(TextAbove);
  if (TextInside) d->SetTextInside(*TextInside);
  if (ArrowSize) d->SetArrowSize(*ArrowSize);
  if (TextHeight) d->SetTextHeight(*TextHeight);
  if (DecimalPlaces >= 0) d->SetDecimalPlaces(DecimalPlaces);
  if (LinearScale != 0) d->SetLinearScale(LinearScale);
  if (TextStyleHandle) d->SetTextStyle(R.StyleByHandle(TextStyleHandle));
  if (SeparateArrows >= 0) d->SetSeparateArrows(SeparateArrows == 1);

  // Slots 1..4 are DIMBLK, DIMBLK1, DIMBLK2, DIMLDRBLK.
  const uint64_t handles[4] = {ArrowHandles[0], ArrowHandles[2], ArrowHandles[3], ArrowHandles[1]};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    const uint64_t h = handles[slot - 1];
    const uint32_t low = uint32_t(h & 0xFFFFFFFFu);
    if (low == 1) continue;
    if (low == 0) d->GetProperties()->SetArrowType(slot, 1);
    else d->GetProperties()->SetArrowBlock(slot, R.BlockOfRecordHandle(h));
  }
}

// ---------------------------------------------------------------- LEADER

TdxfLeader::TdxfLeader() { Ints[71 - 60] = 1; }

void TdxfLeader::ReadProperty(TdxfReader& R) {
  switch (R.Code) {
    case 40: AnnotationHeight = R.GetFloat(); return;
    case 41: AnnotationWidth = R.GetFloat(); return;
    case 73: AnnotationType = R.GetInteger(); return;
    case 74: HookDirection = R.GetInteger(); return;
    case 75: HookFlag = R.GetInteger(); return;
    case 211: Horizontal.X = R.GetFloat(); return;
    case 221: Horizontal.Y = R.GetFloat(); return;
    case 231: Horizontal.Z = R.GetFloat(); return;
    case 340: AnnotationHandle = R.GetHandle(); return;
    case 1005:
      if (Key == 341) ArrowHandle = R.GetHandle();
      return;
    case 1040:
      if (Key == 40) DimScale = std::fabs(R.GetFloat());
      else if (Key == 41) ArrowSize = std::fabs(R.GetFloat());
      else if (Key == 147) Gap = R.GetFloat();
      return;
    case 1070:
      if (Key == 77) {
        TextAbove = R.GetInteger();
        Key = 0;
      } else {
        Key = R.GetInteger();
      }
      return;
    default: TdxfSpline::ReadProperty(R);
  }
}

void TdxfLeader::ApplyFinish(TdxfReader&) {
  if (auto* l = kx_cast<TkxDXFLeader>(Entity)) l->ArrowHeadFlag = Int(71) != 0;
}

void TdxfLeader::Apply(TdxfReader& R) {
  TdxfSpline::Apply(R);
  auto* l = kx_cast<TkxDXFLeader>(Entity);
  if (!l) return;
  TkxDXFConverter& C = R.GetConverter();
  l->PathType = Int(72) == 1;
  TkxDXFDimensionStyle* style = C.DimStyleByName(trimmedText(Texts[2]));
  if (style) {
    R.ResolveArrowsOf(style);
    l->SetStyle(style);
  }
  const uint32_t low = uint32_t(ArrowHandle & 0xFFFFFFFFu);
  if (low == 0) {
    l->SetArrowType(1);
  } else if (low != 1) {
    const std::string name = C.BlockRecordNameByHandle(ArrowHandle);
    if (!name.empty()) {
      l->SetArrowType(GetDimArrowType(name, 1));
      l->GetProperties()->SetArrowBlockByName(4, name, &C);
    }
  }
  if (ArrowSize != 0) l->SetArrowSize(ArrowSize);
  if (DimScale != 0) l->SetDimScale(DimScale);
  if (TextAbove < 0 && l->GetStyle()) TextAbove = l->GetStyle()->GetTextAbove();
  if (AnnotationType != 3)
    l->AddHookLine(true, HookDirection, AnnotationWidth, Gap, TextAbove < 0 ? 0 : TextAbove, Horizontal);
}

// ---------------------------------------------------------------- TOLERANCE

void TdxfTolerance::ReadProperty(TdxfReader& R) {
  auto* t = kx_cast<TkxDXFTolerance>(Entity);
  switch (R.Code) {
    case 11:
    case 21:
    case 31:
      DirectionGiven = true;
      break;
    case 1005:
      if (Key == 340 && t) t->SetStyle(R.StyleByHandle(R.GetHandle()));
      return;
    case 1040:
      if (!t) return;
      if (Key == 40) t->SetDimScale(float(std::fabs(R.GetFloat())));
      else if (Key == 140) t->SetTextHeight(std::fabs(R.GetFloat()));
      return;
    case 1070:
      if (Key == 176) {
        if (t) t->SetDimLineColor(TkxColorCAD(0, R.GetInteger()));
        Key = 0;
      } else {
        Key = R.GetInteger();
      }
      return;
    default: break;
  }
  TdxfEntity::ReadProperty(R);
}

void TdxfTolerance::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* t = kx_cast<TkxDXFTolerance>(Entity);
  if (!t) return;
  t->SetContents(Texts[0]);
  t->SetPoint(Points[0]);
  if (DirectionGiven) t->SetDirection(Points[1]);
  t->SetExtrusion(Extrusion);
  t->SetDimStyle(R.GetConverter().DimStyleByName(Texts[2]));
}

// ---------------------------------------------------------------- DIMASSOC

void TdxfDimAssoc::Apply(TdxfReader& R) {
  if (Owners.empty() || SoftPointers.empty()) return;
  const uint64_t owner = Owners.front(), target = SoftPointers.front();
  if (!owner || !target) return;
  TkxDXFBlock* block = R.GetConverter().GetCurrentLayoutBlock();
  if (!block) return;
  // One index for all associations: a search per association would be
  // quadratic.
  if (R.LayoutEntitiesOf != block || R.LayoutEntitiesCount != block->GetEntityCount()) {
    R.LayoutEntitiesByHandle.clear();
    for (int32_t i = 0, n = block->GetEntityCount(); i < n; ++i)
      if (TkxDXFEntity* e = block->GetEntity(i); e && e->GetHandle())
        R.LayoutEntitiesByHandle.emplace(e->GetHandle(), e);
    R.LayoutEntitiesOf = block;
    R.LayoutEntitiesCount = block->GetEntityCount();
  }
  auto d = R.LayoutEntitiesByHandle.find(owner);
  auto e = R.LayoutEntitiesByHandle.find(target);
  if (d == R.LayoutEntitiesByHandle.end() || e == R.LayoutEntitiesByHandle.end()) return;
  if (auto* dim = kx_cast<TkxDXFDimension>(d->second)) dim->AssociatedEntity = e->second;
}

}  // namespace kv::cad
