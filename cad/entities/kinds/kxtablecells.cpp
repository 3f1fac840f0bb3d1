#include "cad/entities/kinds/kxtablecells.h"

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

namespace {

bool validBorder(int32_t I) { return I >= 0 && I < CellBorderCount; }

// The shift of a border's override bits; -1 for borders 0 and 3.
int32_t borderShift(int32_t Border) {
  switch (Border) {
    case cbTop: return 0;
    case cbRight: return 1;
    case cbBottom: return 2;
    case cbLeft: return 3;
    default: return -1;
  }
}

}  // namespace

// ---- cell style ----

TkxAcadTableCellStyle::TkxAcadTableCellStyle(TkxDXFAcadTableStyle* AOwner, uint8_t AKind)
    : Owner(AOwner), Kind(AKind), TextHeight(DefaultHeadVarStruct.TextSize) {}

void TkxAcadTableCellStyle::Assign(const TkxAcadTableCellStyle& S) {
  if (&S == this) return;
  Owner = S.Owner;
  FillEnabled = S.FillEnabled;
  Borders = S.Borders;
  Alignment = S.Alignment;
  DataType = S.DataType;
  FillColor = S.FillColor;
  OverrideSet = S.OverrideSet;
  TextStyle = S.TextStyle;
  TextColor = S.TextColor;
  TextHeight = S.TextHeight;
  UnitType = S.UnitType;
}

TkxColorCAD TkxAcadTableCellStyle::GetBorderColor(int32_t I) const {
  return validBorder(I) ? Borders[std::size_t(I)].Color : TkxCellBorderParam{}.Color;
}
double TkxAcadTableCellStyle::GetBorderLineWeight(int32_t I) const {
  return validBorder(I) ? Borders[std::size_t(I)].LineWeight : TkxCellBorderParam{}.LineWeight;
}
bool TkxAcadTableCellStyle::GetBorderVisible(int32_t I) const {
  return validBorder(I) ? Borders[std::size_t(I)].Visible != 0 : true;
}
void TkxAcadTableCellStyle::SetBorderColor(int32_t I, const TkxColorCAD& C) {
  if (validBorder(I)) Borders[std::size_t(I)].Color = C;
}
void TkxAcadTableCellStyle::SetBorderLineWeight(int32_t I, double W) {
  if (validBorder(I)) Borders[std::size_t(I)].LineWeight = W;
}
void TkxAcadTableCellStyle::SetBorderVisible(int32_t I, bool V) {
  if (validBorder(I)) Borders[std::size_t(I)].Visible = V ? 1 : 0;
}

void TkxAcadTableCellStyle::SetOverridden(int32_t N, bool Flag) {
  if (N < 0 || N > 7) return;
  if (Flag) OverrideSet = uint8_t(OverrideSet | (1u << N));
  else OverrideSet = uint8_t(OverrideSet & ~(1u << N));
}

// ---- cell ----

TkxAcadTableCell::TkxAcadTableCell(TkxDXFAcadTable* ATable, uint8_t AKind, int32_t ARow, int32_t AColumn)
    : Table(ATable), OwnStyle(ATable ? &ATable->GetStyle() : nullptr, AKind), Column(AColumn), Row(ARow) {}

TkxAcadTableCell::~TkxAcadTableCell() { FieldObject = nullptr; }

void TkxAcadTableCell::Assign(const TkxAcadTableCell& S) {
  if (&S == this) return;
  AutoFit = S.AutoFit;
  BlockHandle = S.BlockHandle;
  BlockScale = S.BlockScale;
  FieldObject = S.FieldObject;
  EdgeFlags = S.EdgeFlags;
  IsText = S.IsText;
  SpanRows = S.SpanRows;
  Merged = S.Merged;
  SpanColumns = S.SpanColumns;
  AttDefCount = S.AttDefCount;
  OverrideFlags = S.OverrideFlags;
  Rotation = S.Rotation;
  Text = S.Text;
  AttDefHandle = S.AttDefHandle;
  VirtualEdge = S.VirtualEdge;
  Column = S.Column;
  Row = S.Row;
  ColumnMergeDistance = S.ColumnMergeDistance;
  RowMergeDistance = S.RowMergeDistance;
  // The own style stays with this cell's table.
  TkxDXFAcadTableStyle* owner = OwnStyle.GetOwner();
  OwnStyle.Assign(S.OwnStyle);
  OwnStyle.SetOwner(owner);
  for (int32_t b = 0; b < CellBorderCount; ++b) UpdateEdgeFlag(b);
}

bool TkxAcadTableCell::HasTableStyle() const { return Table && Table->GetTableStyle(); }

uint8_t TkxAcadTableCell::GetKind() const {
  if (!HasTableStyle()) return StoredKind;
  return Row == 0 ? ckTitle : Row == 1 ? ckHeader : ckData;
}

TkxAcadTableCellStyle* TkxAcadTableCell::GetTableCellStyle() const {
  return HasTableStyle() ? &Table->GetTableStyle()->GetCellStyle(GetKind()) : nullptr;
}

const TkxAcadTableCellStyle& TkxAcadTableCell::GetStyleFor(int32_t N) const {
  if (OwnStyle.IsOverridden(N) || !HasTableStyle()) return OwnStyle;
  return *GetTableCellStyle();
}

double TkxAcadTableCell::GetTextHeight() const {
  if ((OverrideFlags & cfTextHeight) || !HasTableStyle()) return OwnStyle.GetTextHeight();
  return GetTableCellStyle()->GetTextHeight();
}

uint32_t TkxAcadTableCell::BorderFlag(int32_t Property, int32_t Border) {
  int32_t shift = borderShift(Border);
  if (shift < 0 || Property < bpColor || Property > bpVisible) return 0;
  return (64u << (4 * Property)) << shift;
}

bool TkxAcadTableCell::IsBorderOverridden(int32_t Property, int32_t Border) const {
  uint32_t f = BorderFlag(Property, Border);
  return f == 0 || (OverrideFlags & f) != 0;
}

TkxColorCAD TkxAcadTableCell::GetBorderColor(int32_t Border) const {
  if (IsBorderOverridden(bpColor, Border) || !HasTableStyle()) return OwnStyle.GetBorderColor(Border);
  return GetTableCellStyle()->GetBorderColor(Border);
}

double TkxAcadTableCell::GetBorderLineWeight(int32_t Border) const {
  if (IsBorderOverridden(bpLineWeight, Border) || !HasTableStyle()) return OwnStyle.GetBorderLineWeight(Border);
  return GetTableCellStyle()->GetBorderLineWeight(Border);
}

bool TkxAcadTableCell::GetBorderVisible(int32_t Border) const {
  if (IsBorderOverridden(bpVisible, Border) || !HasTableStyle()) return OwnStyle.GetBorderVisible(Border);
  return GetTableCellStyle()->GetBorderVisible(Border);
}

bool TkxAcadTableCell::BordersEqual(int32_t Border, const TkxAcadTableCell& Other, int32_t OtherBorder) const {
  return GetBorderVisible(Border) == Other.GetBorderVisible(OtherBorder) &&
         IsSameColorCAD(GetBorderColor(Border), Other.GetBorderColor(OtherBorder)) &&
         GetBorderLineWeight(Border) == Other.GetBorderLineWeight(OtherBorder);
}

void TkxAcadTableCell::UpdateEdgeFlag(int32_t Border) {
  int32_t shift = borderShift(Border);
  if (shift < 0) return;
  const uint32_t edge = 1u << shift;
  bool any = false;
  for (int32_t p = bpColor; p <= bpVisible; ++p) any = any || (OverrideFlags & BorderFlag(p, Border));
  EdgeFlags = any ? EdgeFlags | edge : EdgeFlags & ~edge;
}

void TkxAcadTableCell::SetAlignment(int32_t V) {
  OwnStyle.SetAlignment(V);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  OwnStyle.SetOverridden(cpAlignment, !(s && s->GetAlignment() == V));
}

void TkxAcadTableCell::SetFillEnabled(bool V) {
  OwnStyle.SetFillEnabled(V);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  bool inherited = s ? s->GetFillEnabled() : false;
  OwnStyle.SetOverridden(cpFillEnabled, V != inherited);
}

void TkxAcadTableCell::SetTextStyle(TkxDXFStyle* S) {
  OwnStyle.SetTextStyle(S);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  OwnStyle.SetOverridden(cpTextStyle, !(s && s->GetTextStyle() == S));
}

void TkxAcadTableCell::SetTextColor(const TkxColorCAD& C) {
  OwnStyle.SetTextColor(C);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  OwnStyle.SetOverridden(cpTextColor, !(s && IsSameColorCAD(s->GetTextColor(), C)));
}

void TkxAcadTableCell::SetFillColor(const TkxColorCAD& C) {
  OwnStyle.SetFillColor(C);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  OwnStyle.SetOverridden(cpFillColor, !(s && IsSameColorCAD(s->GetFillColor(), C)));
  SetFillEnabled(!(C.Kind == 0 && C.Value == clForeground));
}

void TkxAcadTableCell::SetTextHeight(double V) {
  OwnStyle.SetTextHeight(V);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  if (s && s->GetTextHeight() == V) OverrideFlags &= ~cfTextHeight;
  else OverrideFlags |= cfTextHeight;
}

void TkxAcadTableCell::setBorderFlag(int32_t Property, int32_t Border, bool Overridden) {
  uint32_t f = BorderFlag(Property, Border);
  OverrideFlags = Overridden ? OverrideFlags | f : OverrideFlags & ~f;
  UpdateEdgeFlag(Border);
}

void TkxAcadTableCell::SetBorderColor(int32_t Border, const TkxColorCAD& C) {
  OwnStyle.SetBorderColor(Border, C);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  setBorderFlag(bpColor, Border, !(s && IsSameColorCAD(s->GetBorderColor(Border), C)));
}

void TkxAcadTableCell::SetBorderLineWeight(int32_t Border, double W) {
  OwnStyle.SetBorderLineWeight(Border, W);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  setBorderFlag(bpLineWeight, Border, !(s && s->GetBorderLineWeight(Border) == W));
}

void TkxAcadTableCell::SetBorderVisible(int32_t Border, bool V) {
  OwnStyle.SetBorderVisible(Border, V);
  TkxAcadTableCellStyle* s = GetTableCellStyle();
  setBorderFlag(bpVisible, Border, !(s && s->GetBorderVisible(Border) == V));
}

bool TkxAcadTableCell::GetRect(TFRect& R) const {
  SetBadRect(R);
  if (!Table || !IsNotCovered()) return false;
  const double left = Table->GetColumnOffset(Column);
  const double top = -Table->GetRowOffset(Row);
  const double width = Table->GetColumnOffset(Column + std::max(SpanColumns, 1)) - left;
  const double height = Table->GetRowOffset(Row + std::max(SpanRows, 1)) + top;
  R = {left, top, 0, left + width, top - height, 0};
  return true;
}

}  // namespace kv::cad
