#pragma once
// Table styles (entries of the TABLESTYLE table) and table entities. A
// table is a block reference whose block shows the table, plus its grid:
// row heights, column widths and a matrix of cells. It keeps two styles: the
// linked TABLESTYLE entry (shared) and a style of its own with the values
// read from the entity itself (margins, flow direction, suppression flags).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

class TkxDXFAcadTableStyle : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxDXFAcadTableStyle)
  // Cell styles 0 data, 1 title, 2 header; both margins 0.06.
  TkxDXFAcadTableStyle();
  ~TkxDXFAcadTableStyle() override;

  // Every cell style without a text style gets the drawing's "STANDARD".
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  // Index 0..2; an index outside gives the data style.
  TkxAcadTableCellStyle& GetCellStyle(int32_t Index) const;
  void AssignCellStyle(int32_t Index, const TkxAcadTableCellStyle& Source);

  const std::string& GetDescription() const { return Description; }
  void SetDescription(std::string_view V) { Description = V; }
  int32_t GetFlowDirection() const { return FlowDirection; }
  void SetFlowDirection(int32_t V) { FlowDirection = V; }
  bool GetSuppressHeader() const { return SuppressHeader; }
  void SetSuppressHeader(bool V) { SuppressHeader = V; }
  double GetHorzMargin() const { return HorzMargin; }
  void SetHorzMargin(double V) { HorzMargin = V; }
  TkxDXFEntity* GetDictionary() const { return Dictionary; }
  void SetDictionary(TkxDXFEntity* D) { Dictionary = D; }
  bool GetSuppressTitle() const { return SuppressTitle; }
  void SetSuppressTitle(bool V) { SuppressTitle = V; }
  double GetVertMargin() const { return VertMargin; }
  void SetVertMargin(double V) { VertMargin = V; }

 private:
  std::array<std::unique_ptr<TkxAcadTableCellStyle>, 3> CellStyles;
  std::string Description;
  int32_t FlowDirection = 0;
  bool SuppressHeader = false;
  double HorzMargin = 0.06;
  TkxDXFEntity* Dictionary = nullptr;  // not owned
  bool SuppressTitle = false;
  double VertMargin = 0.06;
};

// The table generator: builds the block of a table from its cells and
// returns it (null when it made none); set by the generator.
inline std::function<TkxDXFBlock*(TkxDXFConverter& Converter, TkxDXFAcadTable& Table)> TableBlockGenerator;

// A rectangle of column and row indices, both corners included.
struct TkxCellRange {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The ACAD_TABLE entity: an insert of the block that shows the table.
class TkxDXFAcadTable : public TkxDXFInsert {
  KX_CLASS_DECL(TkxDXFAcadTable)
  TkxDXFAcadTable();
  ~TkxDXFAcadTable() override;

  uint8_t GetEntType() const override { return ceAcadTable; }
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Frees the heights, widths, rows and cells (the table owns its cells).
  void Clear(bool FreeChildren) override;
  void SetValueFlags(uint32_t V) { ValueFlags = V; }
  uint32_t GetValueFlags() const { return ValueFlags; }

  // ---- the block shown ----
  // No block, or one whose name begins with "*TkxTbl".
  bool IsGeneratedBlock() const;
  // A new block with a fresh name, appended to BLOCKS and shown by the table.
  TkxDXFBlock* CreateBlock(TkxDXFConverter* AConverter);
  // "*TkxTbl" and the converter's next table-block number not yet taken.
  static std::string MakeBlockName(TkxDXFConverter* AConverter);
  bool GetGenerationSwitch() const { return GenerationSwitch; }
  void SetGenerationSwitch(bool V) { GenerationSwitch = V; }

  // ---- size ----
  int32_t GetRowCount() const { return int32_t(RowHeights.size()); }
  int32_t GetColumnCount() const { return int32_t(ColumnWidths.size()); }
  void SetRowCount(int32_t N);
  void SetColumnCount(int32_t N);
  void SetSize(int32_t Columns, int32_t Rows);
  // The index is limited to 0..count.
  void InsertRow(int32_t Index);
  void InsertColumn(int32_t Index);
  void DeleteRow(int32_t Index);
  void DeleteColumn(int32_t Index);
  // Below 0: 0; at or beyond the count: the last value, or the default from
  // the drawing's text size when none is stored.
  double GetRowHeight(int32_t I) const;
  double GetColumnWidth(int32_t I) const;
  double GetRowOrColumnSize(bool IsRow, int32_t I) const { return IsRow ? GetRowHeight(I) : GetColumnWidth(I); }
  void SetRowHeight(int32_t I, double V);
  void SetColumnWidth(int32_t I, double V);
  // The sum of the widths of the columns before column I (of the heights of
  // the rows above row I), defaults included; answered from running sums.
  double GetColumnOffset(int32_t I) const;
  double GetRowOffset(int32_t I) const;

  // ---- cells ----
  // Indices limited to the table; a missing cell is made. Null for a table
  // without rows or columns.
  TkxAcadTableCell* GetCell(int32_t Column, int32_t Row);
  // The cell at that place takes the source's values but keeps its place.
  void SetCell(int32_t Column, int32_t Row, const TkxAcadTableCell& Source);
  using TkxCellCallback = std::function<bool(void* Data, int32_t Column, int32_t Row, TkxDXFAcadTable& Table)>;
  // Rows from top to bottom, each from left to right; false from the
  // callback stops the walk. True when not stopped (and without callback).
  bool ForEachCell(const TkxCellCallback& Callback, void* Data);
  bool ForEachCellInRect(const TkxCellRange& Range, const TkxCellCallback& Callback, void* Data);
  // The first cell becomes the origin of the merge, the others are covered.
  // The rectangle is limited to the table.
  void SetMergeRange(int32_t Column, int32_t Row, int32_t ExtraColumns, int32_t ExtraRows);

  // ---- styles ----
  TkxDXFAcadTableStyle& GetStyle() const { return *OwnStyle; }
  void AssignStyle(const TkxDXFAcadTableStyle* Style) { OwnStyle->AssignEntity(Style); }
  TkxDXFAcadTableStyle* GetTableStyle() const { return TableStyle; }
  // Links the style; each cell whose own style does not override the text
  // style takes the text style of the table style's cell style of its kind.
  void SetTableStyle(TkxDXFAcadTableStyle* Style);
  uint8_t GetOverrideFlags() const { return OverrideFlags; }
  void SetOverrideFlags(uint8_t V) { OverrideFlags = V; }

  // The text size of the table's drawing (the built-in one without).
  double GetDrawingTextSize() const;

 private:
  std::vector<double> ColumnWidths;
  uint32_t ValueFlags = 0;
  uint8_t OverrideFlags = 0;
  std::unique_ptr<TkxDXFAcadTableStyle> OwnStyle;
  std::vector<double> RowHeights;
  std::vector<std::vector<std::unique_ptr<TkxAcadTableCell>>> Rows;
  TkxDXFAcadTableStyle* TableStyle = nullptr;
  bool GenerationSwitch = false;
  // Running sums of the widths and heights; rebuilt after any change.
  mutable std::vector<double> ColumnOffsets, RowOffsets;
  void sizesChanged() {
    ColumnOffsets.clear();
    RowOffsets.clear();
  }
};

}  // namespace kv::cad
