#pragma once
// Cells of a table entity and cell styles. Formatting lives in a cell style:
// every cell owns one, every table style owns three (data, title, header).
// A cell's value of a property is its own style's when the cell overrides
// that property or its table has no linked table style; otherwise it is the
// value of the linked table style's cell style for the cell's kind. Setting
// a property on a cell records an override only when the new value differs
// from the inherited one.

#include <array>
#include <cstdint>
#include <string>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

class TkxDXFAcadTable;
class TkxDXFAcadTableStyle;
class TkxDXFField;
class TkxDXFStyle;

// Cell style kinds.
enum : uint8_t { ckData = 0, ckTitle = 1, ckHeader = 2 };

// Cell style property numbers of the override set.
enum : int32_t {
  cpAlignment = 0,
  cpFillEnabled = 1,
  cpTextStyle = 2,
  cpTextColor = 3,
  cpFillColor = 5,
};

// Border property numbers.
enum : int32_t { bpColor = 0, bpLineWeight = 1, bpVisible = 2 };

// Border indices follow the DXF group numbering; in a cell 5 is the top
// edge, 1 the right, 2 the bottom and 4 the left edge; 0 and 3 are no edges.
inline constexpr int32_t CellBorderCount = 6;
enum : int32_t { cbTop = 5, cbRight = 1, cbBottom = 2, cbLeft = 4 };

// A cell's override flag of its text height.
inline constexpr uint32_t cfTextHeight = 0x20;

struct TkxCellBorderParam {
  TkxColorCAD Color{0, 0};
  double LineWeight = -2;  // by block
  uint8_t Visible = 1;
};

class TkxAcadTableCellStyle {
 public:
  TkxAcadTableCellStyle(TkxDXFAcadTableStyle* AOwner, uint8_t AKind);
  TkxAcadTableCellStyle(const TkxAcadTableCellStyle&) = delete;
  TkxAcadTableCellStyle& operator=(const TkxAcadTableCellStyle&) = delete;

  // Everything but the kind.
  void Assign(const TkxAcadTableCellStyle& Source);

  TkxDXFAcadTableStyle* GetOwner() const { return Owner; }
  void SetOwner(TkxDXFAcadTableStyle* O) { Owner = O; }
  uint8_t GetKind() const { return Kind; }
  bool GetFillEnabled() const { return FillEnabled; }
  void SetFillEnabled(bool V) { FillEnabled = V; }
  int32_t GetBorderCount() const { return CellBorderCount; }
  // An index outside 0..5 reads the defaults and is not written.
  TkxColorCAD GetBorderColor(int32_t I) const;
  double GetBorderLineWeight(int32_t I) const;
  bool GetBorderVisible(int32_t I) const;
  void SetBorderColor(int32_t I, const TkxColorCAD& C);
  void SetBorderLineWeight(int32_t I, double W);
  void SetBorderVisible(int32_t I, bool V);
  // 1 top left .. 9 bottom right.
  int32_t GetAlignment() const { return Alignment; }
  void SetAlignment(int32_t V) { Alignment = V; }
  int32_t GetDataType() const { return DataType; }
  void SetDataType(int32_t V) { DataType = V; }
  const TkxColorCAD& GetFillColor() const { return FillColor; }
  void SetFillColor(const TkxColorCAD& C) { FillColor = C; }
  const TkxColorCAD& GetTextColor() const { return TextColor; }
  void SetTextColor(const TkxColorCAD& C) { TextColor = C; }
  double GetTextHeight() const { return TextHeight; }
  void SetTextHeight(double V) { TextHeight = V; }
  TkxDXFStyle* GetTextStyle() const { return TextStyle; }
  void SetTextStyle(TkxDXFStyle* S) { TextStyle = S; }
  int32_t GetUnitType() const { return UnitType; }
  void SetUnitType(int32_t V) { UnitType = V; }
  // Membership of N in the override set; numbers above 7 are never members.
  bool IsOverridden(int32_t N) const { return N >= 0 && N <= 7 && ((OverrideSet >> N) & 1u); }
  void SetOverridden(int32_t N, bool Flag);

 private:
  TkxDXFAcadTableStyle* Owner;
  bool FillEnabled = false;
  std::array<TkxCellBorderParam, CellBorderCount> Borders{};
  int32_t Alignment = 2;
  uint8_t Kind;
  int32_t DataType = 0;
  TkxColorCAD FillColor{0, 7};
  uint8_t OverrideSet = 0;
  TkxColorCAD TextColor{0, 0};
  double TextHeight;
  TkxDXFStyle* TextStyle = nullptr;
  int32_t UnitType = 0;
};

class TkxAcadTableCell {
 public:
  // The own style belongs to the table's own style (none without a table).
  TkxAcadTableCell(TkxDXFAcadTable* ATable, uint8_t AKind, int32_t ARow, int32_t AColumn);
  TkxAcadTableCell(const TkxAcadTableCell&) = delete;
  TkxAcadTableCell& operator=(const TkxAcadTableCell&) = delete;
  ~TkxAcadTableCell();

  // Content, place, merge data and the own style (assigned, its owner kept);
  // then the edge flags are brought up to date.
  void Assign(const TkxAcadTableCell& Source);

  // ---- plain data ----
  TkxDXFAcadTable* GetTable() const { return Table; }
  uint64_t GetAttDefHandle() const { return AttDefHandle; }
  void SetAttDefHandle(uint64_t V) { AttDefHandle = V; }
  const std::string& GetAttDefText() const { return AttDefText; }
  void SetAttDefText(const std::string& V) { AttDefText = V; }
  bool GetAutoFit() const { return AutoFit; }
  void SetAutoFit(bool V) { AutoFit = V; }
  uint64_t GetBlockHandle() const { return BlockHandle; }
  void SetBlockHandle(uint64_t V) { BlockHandle = V; }
  float GetBlockScale() const { return BlockScale; }
  void SetBlockScale(float V) { BlockScale = V; }
  TkxAcadTableCellStyle& GetOwnStyle() { return OwnStyle; }
  const TkxAcadTableCellStyle& GetOwnStyle() const { return OwnStyle; }
  int32_t GetColumn() const { return Column; }
  int32_t GetRow() const { return Row; }
  void SetPlace(int32_t AColumn, int32_t ARow) {
    Column = AColumn;
    Row = ARow;
  }
  TkxDXFField* GetFieldObject() const { return FieldObject; }
  void SetFieldObject(TkxDXFField* F) { FieldObject = F; }
  // Bit 1 top, 2 right, 4 bottom, 8 left: set while a property of that edge
  // is overridden.
  uint32_t GetFlags() const { return EdgeFlags; }
  void SetFlags(uint32_t V) { EdgeFlags = V; }
  bool GetIsText() const { return IsText; }
  void SetIsText(bool V) { IsText = V; }
  int32_t GetSpanRows() const { return SpanRows; }
  void SetSpanRows(int32_t V) { SpanRows = V; }
  int32_t GetSpanColumns() const { return SpanColumns; }
  void SetSpanColumns(int32_t V) { SpanColumns = V; }
  int32_t GetMerged() const { return Merged; }
  void SetMerged(int32_t V) { Merged = V; }
  // Not covered (merged 0) when the flag is set, covered otherwise.
  void SetMergeOrigin(bool Flag) { Merged = Flag ? 0 : 1; }
  int32_t GetAttDefCount() const { return AttDefCount; }
  void SetAttDefCount(int32_t V) { AttDefCount = V; }
  uint32_t GetOverrideFlags() const { return OverrideFlags; }
  void SetOverrideFlags(uint32_t V) { OverrideFlags = V; }
  float GetRotation() const { return Rotation; }
  void SetRotation(float V) { Rotation = V; }
  int32_t GetColumnMergeDistance() const { return ColumnMergeDistance; }
  int32_t GetRowMergeDistance() const { return RowMergeDistance; }
  void SetMergeDistances(int32_t Columns, int32_t Rows) {
    ColumnMergeDistance = Columns;
    RowMergeDistance = Rows;
  }
  const std::string& GetText() const { return Text; }
  void SetText(const std::string& V) { Text = V; }
  bool GetVirtualEdge() const { return VirtualEdge; }
  void SetVirtualEdge(bool V) { VirtualEdge = V; }
  // A plain cell or a merge origin.
  bool IsNotCovered() const { return Merged == 0; }
  bool IsInMerge() const { return ColumnMergeDistance > 0 || RowMergeDistance > 0; }

  // ---- inherited properties ----
  bool HasTableStyle() const;
  // With a linked table style by the row (1 title, 2 header, 0 data),
  // else the stored kind.
  uint8_t GetKind() const;
  // The linked table style's cell style of the cell's kind; null without.
  TkxAcadTableCellStyle* GetTableCellStyle() const;
  // The own style when it overrides N or there is no linked table style.
  const TkxAcadTableCellStyle& GetStyleFor(int32_t N) const;
  int32_t GetAlignment() const { return GetStyleFor(cpAlignment).GetAlignment(); }
  bool IsFillEnabled() const { return GetStyleFor(cpFillEnabled).GetFillEnabled(); }
  TkxDXFStyle* GetTextStyle() const { return GetStyleFor(cpTextStyle).GetTextStyle(); }
  TkxColorCAD GetTextColor() const { return GetStyleFor(cpTextColor).GetTextColor(); }
  TkxColorCAD GetFillColor() const { return GetStyleFor(cpFillColor).GetFillColor(); }
  double GetTextHeight() const;
  // The border's bit for the property is set, or the border is 0 or 3.
  bool IsBorderOverridden(int32_t Property, int32_t Border) const;
  TkxColorCAD GetBorderColor(int32_t Border) const;
  double GetBorderLineWeight(int32_t Border) const;
  bool GetBorderVisible(int32_t Border) const;
  bool BordersEqual(int32_t Border, const TkxAcadTableCell& Other, int32_t OtherBorder) const;
  void UpdateEdgeFlag(int32_t Border);

  // ---- setters that record overrides ----
  void SetAlignment(int32_t V);
  void SetFillEnabled(bool V);
  void SetTextStyle(TkxDXFStyle* S);
  void SetTextColor(const TkxColorCAD& C);
  // Also enables the fill unless the colour is index 7.
  void SetFillColor(const TkxColorCAD& C);
  void SetTextHeight(double V);
  void SetBorderColor(int32_t Border, const TkxColorCAD& C);
  void SetBorderLineWeight(int32_t Border, double W);
  void SetBorderVisible(int32_t Border, bool V);

  // The cell's rectangle in table coordinates (the insertion point top left,
  // X to the right, Y downwards negative), spans included; false and an
  // empty box for a cell covered by a merge or without a table.
  bool GetRect(TFRect& R) const;

  // The override flag of a border property; 0 for borders 0 and 3.
  static uint32_t BorderFlag(int32_t Property, int32_t Border);

 private:
  void setBorderFlag(int32_t Property, int32_t Border, bool Overridden);

  TkxDXFAcadTable* Table;
  uint64_t AttDefHandle = 0;
  std::string AttDefText;
  bool AutoFit = false;
  uint64_t BlockHandle = 0;
  float BlockScale = 0;
  TkxAcadTableCellStyle OwnStyle;
  uint8_t StoredKind = ckData;
  int32_t Column;
  TkxDXFField* FieldObject = nullptr;
  uint32_t EdgeFlags = 0;
  bool IsText = true;
  int32_t SpanRows = 1;
  int32_t Merged = 0;
  int32_t SpanColumns = 1;
  int32_t AttDefCount = 0;
  uint32_t OverrideFlags = 0;
  float Rotation = 0;
  int32_t Row;
  int32_t ColumnMergeDistance = 0;
  int32_t RowMergeDistance = 0;
  std::string Text;
  bool VirtualEdge = false;
};

}  // namespace kv::cad
