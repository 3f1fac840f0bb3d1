/*
 * Draws a leader as a spline entity with an owned insert for its arrowhead. Loaded finds the tip,
 * the arrow's angle and, for a spline path, the knots, lets the spline load, then has
 * placeArrowHead size, bind and show or hide the insert; Iterate walks the path first and the
 * insert after it. A new arrow size, arrow block or copied leader therefore reaches the arrowhead
 * only with the next Loaded.
 */
#include "cad/entities/kinds/kxleaders.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxresolve.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFLeader, TkxDXFSpline)

namespace kxleaders {

double Distance(const TFPoint& A, const TFPoint& B) {
  const double dx = A.X - B.X, dy = A.Y - B.Y, dz = A.Z - B.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A variable read from the overrides when it is not 0 there, else from the
// style.
double OwnOrStyle(const TkxDXFDimensionProperties* P, const TkxDXFDimensionStyle* S, double TkxDimStyle::*Field) {
  if (P && P->GetValues().*Field != 0) return P->GetValues().*Field;
  return S ? S->GetValues().*Field : 0;
}

}  // namespace kxleaders

TkxDXFLeader::TkxDXFLeader() : ArrowInsert(std::make_unique<TkxDXFInsert>()) {}

TkxDXFLeader::~TkxDXFLeader() = default;

// A call leaves the leader with overrides of its own, so code that only reads, such as AddHookLine
// and CreatePropertyList, tests Properties and falls back to Style instead.
TkxDXFDimensionProperties* TkxDXFLeader::GetProperties() {
  if (!Properties) {
    Properties = std::make_unique<TkxDXFDimensionProperties>();
    Properties->SetParentStyle(Style);
    if (Converter) Properties->SetConverter(Converter);
  }
  return Properties.get();
}

void TkxDXFLeader::SetStyle(TkxDXFDimensionStyle* S) {
  Style = S;
  if (Properties) Properties->SetParentStyle(S);
}

// placeArrowHead multiplies scale by size: under a style scale of 2, a size of 3 would be drawn as
// 6, while with the scale at 1 it stays 3.
void TkxDXFLeader::SetArrowSize(double V) {
  TkxDXFDimensionProperties* p = GetProperties();
  p->SetArrowSize(V);
  p->SetScale(1);
}

void TkxDXFLeader::SetArrowBlock4(TkxDXFBlock* B) {
  GetProperties()->SetArrowBlock4(B);
  // placeArrowHead asks the overrides for a block only while the insert has none, so a block left
  // here would hide the new one.
  ArrowInsert->SetBlock(nullptr);
}

// Works at the last vertex. Without Hook, a vertex one scaled arrow size along the direction is
// put before it; with TextAbove at least 1, the end then moves back by Width + Gap. With the end
// at (10, 0), direction (1, 0), arrow size 2, Width 5 and Gap 1, the path first ends (12, 0), (10,
// 0) and then (12, 0), (4, 0).
void TkxDXFLeader::AddHookLine(bool Hook, int32_t HookDirection, double Width, double Gap, double TextAbove,
                               const TFPoint& HorizontalDirection) {
  if (Hook && TextAbove < 1) return;
  const int32_t n = ControlPoints.GetCount();
  if (n == 0) return;
  const double l = kxleaders::OwnOrStyle(Properties.get(), Style, &TkxDimStyle::ArrowSize) *
                   kxleaders::OwnOrStyle(Properties.get(), Style, &TkxDimStyle::Scale);
  TFPoint dir = HorizontalDirection;
  if (HookDirection != 1) dir = {-dir.X, -dir.Y, -dir.Z};
  if (!Hook) {
    const TFPoint last = ControlPoints.GetPoint(n - 1);
    ControlPoints.Add(last);
    ControlPoints.SetPoint(n - 1, {last.X + l * dir.X, last.Y + l * dir.Y, last.Z + l * dir.Z});
  }
  if (TextAbove < 1) return;
  const int32_t m = ControlPoints.GetCount();
  TFPoint last = ControlPoints.GetPoint(m - 1);
  // A segment that changes Y keeps its end vertex and the underline gets a new one; a level
  // segment is only lengthened.
  if (m >= 2 && std::fabs(ControlPoints.GetPoint(m - 2).Y - last.Y) > 1e-9) ControlPoints.Add(last);
  const double d = Width + Gap;
  ControlPoints.SetLast({last.X - d * dir.X, last.Y - d * dir.Y, last.Z - d * dir.Z});
}

bool TkxDXFLeader::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "ACAD", 1000);
  Data.AddString(1000, "DSTYLE", 1000);
  Data.AddString(1002, "{", 1002);
  return true;
}

void TkxDXFLeader::EndStyleOverrides(TkxCADExtendedData& Data) { Data.AddString(1002, "}", 1002); }

bool TkxDXFLeader::GetStyleOverrides(TkxCADExtendedData& Data) const {
  auto* self = const_cast<TkxDXFLeader*>(this);
  const int32_t before = Data.GetCount();
  self->BeginStyleOverrides(Data);
  // Read through the overrides when there are any; asking makes none.
  TkxDXFDimensionStyle* from = Properties ? static_cast<TkxDXFDimensionStyle*>(Properties.get()) : Style;
  // Each variable is a pair: its group code under 1070, then its value. The bracket opened by
  // BeginStyleOverrides must be closed after the last pair.
  Data.AddInt16(1070, 40, 1070);
  Data.AddDouble(1040, from ? from->GetScale() : 1.0, 1040);
  Data.AddInt16(1070, 41, 1070);
  Data.AddDouble(1040, from ? from->GetArrowSize() : 0.0, 1040);
  if (TkxDXFBlock* b = ArrowInsert->GetBlock(); b && Converter)
    if (TkxDXFBlockRecord* r = b->GetBlockRecord()) {
      Data.AddInt16(1070, 341, 1070);
      Data.AddInt64(1005, r->GetHandle(), 1005);
    }
  self->EndStyleOverrides(Data);
  return Data.GetCount() > before;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFLeader::CreatePropertyList() const {
  auto l = TkxDXFSpline::CreatePropertyList();
  const TkxClass* dropped[] = {&TkxDegree::ClassInfo,    &TkxFPoint::ClassInfo,  &TkxControlPoints::ClassInfo,
                               &TkxFitPoints::ClassInfo, &TkxKnots::ClassInfo,   &TkxWeights::ClassInfo,
                               &TkxStartTangentVector::ClassInfo, &TkxEndTangentVector::ClassInfo};
  // Runs from the end so that extracting an item does not shift those still to be looked at.
  for (int32_t i = l->GetCount(); i-- > 0;) {
    TkxObject* o = l->GetItem(i);
    if (!o) continue;
    for (const TkxClass* c : dropped)
      if (&o->GetClass() == c) {
        l->Extract(i);
        break;
      }
  }
  const double size = Properties ? Properties->GetArrowSize() : (Style ? Style->GetArrowSize() : 0);
  l->Add(std::make_unique<TkxArrowSize>(size));
  return l;
}

bool TkxDXFLeader::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFSpline::ApplyProperty(Prop)) return true;
  if (auto* a = kx_cast<TkxArrowSize>(&Prop)) {
    SetArrowSize(a->Value);
    return true;
  }
  return false;
}

int32_t TkxDXFLeader::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                              const TkxIterateProc& FinishProc) {
  const int32_t r = TkxDXFSpline::Iterate(AConverter, Proc, FinishProc);
  if (!GetVisible() || !ArrowInsert->GetVisible()) return r;
  if (!AConverter) {
    ArrowInsert->Iterate(AConverter, Proc, FinishProc);
    return r;
  }
  // Puts the flag back on leaving the function, even when a callback throws, since the converter
  // is shared with the rest of the walk.
  struct TExpand {
    TkxDXFConverter* C;
    bool Old;
    ~TExpand() { C->ExpandInserts = Old; }
  } expand{AConverter, AConverter->ExpandInserts};
  AConverter->ExpandInserts = true;
  ArrowInsert->Iterate(AConverter, Proc, FinishProc);
  return r;
}

void TkxDXFLeader::Loaded(TkxDXFConverter* AConverter) {
  // Overrides made before the style was known stay as they are.
  if (!Style && AConverter) Style = AConverter->DimStyleByName("STANDARD");
  const int32_t n = ControlPoints.GetCount();
  if (n < 2) {
    TkxDXFSpline::Loaded(AConverter);
    return;
  }
  ArrowPoint = ControlPoints.GetPoint(0);
  LastPoint = ControlPoints.GetPoint(n - 1);

  // The arrow points from the first vertex away from the tip to the tip.
  int32_t b = 1;
  double a = 0;
  for (int32_t i = 1; i < n; ++i) {
    const TFPoint p = ControlPoints.GetPoint(i);
    const double d = kxleaders::Distance(ArrowPoint, p);
    if (d < 1e-6) continue;
    b = i;
    // acos gives only 0 to 180 degrees, so the sign comes from Y: a tip at (0, 0) with the next
    // vertex at (0, 5) gives 90, then -90. The clamp keeps rounding from pushing the cosine out of
    // range, which would give NaN.
    a = std::acos(std::clamp((ArrowPoint.X - p.X) / d, -1.0, 1.0)) * 180 / M_PI;
    if (ArrowPoint.Y - p.Y < 0) a = -a;
    break;
  }

  // The knots are the path length at each vertex, n + 4 in all, as a cubic with n control points
  // needs. Three vertices at lengths 0, 3 and 7 give 0, 0, 3, 7, 7, 7, 7.
  if (PathType) {
    Knots.Clear();
    Knots.Add(0.0f);
    Knots.Add(0.0f);
    double length = 0;
    for (int32_t i = 1; i < n; ++i) {
      length += kxleaders::Distance(ControlPoints.GetPoint(i - 1), ControlPoints.GetPoint(i));
      Knots.Add(float(length));
    }
    for (int k = 0; k < 3; ++k) Knots.Add(float(length));
  }
  TkxDXFSpline::Loaded(AConverter);
  placeArrowHead(AConverter, b, a);
}

void TkxDXFLeader::placeArrowHead(TkxDXFConverter* AConverter, int32_t B, double A) {
  ArrowInsert->SetLayer(GetLayer());
  if (!ArrowHeadFlag) {
    ArrowInsert->SetVisible(false);
    return;
  }
  TkxDXFDimensionProperties* props = GetProperties();
  if (AConverter) props->SetConverter(AConverter);
  const double s = props->GetScale() * props->GetArrowSize();
  // The arrow may take up at most half of its segment: size 2.5 at scale 2 gives s = 5 and needs a
  // segment of at least 10.
  const bool visible = kxleaders::Distance(ArrowPoint, ControlPoints.GetPoint(B)) / 2 >= s;
  ArrowInsert->SetVisible(visible);
  if (!visible) return;
  if (!ArrowInsert->GetBlock()) {
    TkxDXFBlock* block = props->GetArrowBlock4();
    if (!block) {
      // The type keeps its value; it is set again so that the overrides can supply a block for it,
      // which is then asked for once more.
      props->SetArrowType(4, props->GetArrowType4());
      block = props->GetArrowBlock4();
    }
    ArrowInsert->SetBlock(block);
  }
  ArrowInsert->SetAngle(float(A));
  ArrowInsert->SetScale(TFPoint{s, s, s});
  ArrowInsert->SetColorCAD(GetColorCAD());
  ArrowInsert->SetPoint(ArrowPoint);
  ArrowInsert->FinishLoading(AConverter);
  TFRect box;
  // Taken only after the insert has its angle, scale, point and block, since all of them shape the
  // box.
  ArrowInsert->GetBox(box);
  UnionFRect(Box, box);
}

void TkxDXFLeader::SetColorCAD(const TkxColorCAD& C) {
  TkxDXFSpline::SetColorCAD(C);
  ArrowInsert->SetColorCAD(C);
}

void TkxDXFLeader::SetVisible(bool V) {
  TkxDXFSpline::SetVisible(V);
  ArrowInsert->SetVisible(V);
}

void TkxDXFLeader::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFSpline::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFLeader>(Source);
  if (!s || s == this) return;
  // The insert itself is not copied. Dropping its block lets the next Loaded bind the one that
  // belongs to the copied overrides, and that load also renews the tip and the placement.
  ArrowInsert->SetBlock(nullptr);
  ArrowHeadFlag = s->ArrowHeadFlag;
  SetStyle(s->Style);
  PathType = s->PathType;
  if (s->Properties) {
    if (!Properties) Properties = std::make_unique<TkxDXFDimensionProperties>();
    Properties->AssignEntity(s->Properties.get());
  } else {
    Properties.reset();
  }
}

}  // namespace kv::cad
