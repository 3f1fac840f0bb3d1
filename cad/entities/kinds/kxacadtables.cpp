#include "cad/entities/kinds/kxacadtables.h"

#include <algorithm>
#include <string>

#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFAcadTableStyle, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxDXFAcadTable, TkxDXFInsert)

const TkxClass& TableStyleClass() { return TkxDXFAcadTableStyle::ClassInfo; }

// ---- table style ----

TkxDXFAcadTableStyle::TkxDXFAcadTableStyle() {
  for (uint8_t k = 0; k < 3; ++k) CellStyles[k] = std::make_unique<TkxAcadTableCellStyle>(this, k);
}

TkxDXFAcadTableStyle::~TkxDXFAcadTableStyle() = default;

TkxAcadTableCellStyle& TkxDXFAcadTableStyle::GetCellStyle(int32_t Index) const {
  return *CellStyles[Index >= 0 && Index < 3 ? std::size_t(Index) : 0];
}

void TkxDXFAcadTableStyle::AssignCellStyle(int32_t Index, const TkxAcadTableCellStyle& Source) {
  if (Index >= 0 && Index < 3) CellStyles[std::size_t(Index)]->Assign(Source);
}

void TkxDXFAcadTableStyle::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFPenTableItem::Loaded(AConverter);
  if (!Converter) return;
  for (auto& s : CellStyles)
    if (!s->GetTextStyle()) s->SetTextStyle(Converter->StyleByName("STANDARD"));
}

void TkxDXFAcadTableStyle::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFAcadTableStyle>(Source);
  if (!s || s == this) return;
  for (std::size_t i = 0; i < CellStyles.size(); ++i) CellStyles[i]->Assign(*s->CellStyles[i]);
  SuppressHeader = s->SuppressHeader;
  Description = s->Description;
  FlowDirection = s->FlowDirection;
  HorzMargin = s->HorzMargin;
  Dictionary = s->Dictionary;
  SuppressTitle = s->SuppressTitle;
  VertMargin = s->VertMargin;
}

// ---- table ----

TkxDXFAcadTable::TkxDXFAcadTable() : OwnStyle(std::make_unique<TkxDXFAcadTableStyle>()) {}

TkxDXFAcadTable::~TkxDXFAcadTable() { Clear(true); }

void TkxDXFAcadTable::Clear(bool) {
  sizesChanged();
  ColumnWidths.clear();
  RowHeights.clear();
  Rows.clear();
}

double TkxDXFAcadTable::GetDrawingTextSize() const {
  return Converter ? Converter->GetHeadVarStruct().TextSize : DefaultHeadVarStruct.TextSize;
}

double TkxDXFAcadTable::GetRowHeight(int32_t I) const {
  if (I < 0) return 0;
  if (RowHeights.empty()) return GetDrawingTextSize() + 0.12;
  return RowHeights[std::min(std::size_t(I), RowHeights.size() - 1)];
}

double TkxDXFAcadTable::GetColumnWidth(int32_t I) const {
  if (I < 0) return 0;
  if (ColumnWidths.empty()) return (GetDrawingTextSize() + 0.12) * 10;
  return ColumnWidths[std::min(std::size_t(I), ColumnWidths.size() - 1)];
}

void TkxDXFAcadTable::SetRowHeight(int32_t I, double V) {
  if (I >= 0 && I < GetRowCount()) RowHeights[std::size_t(I)] = V;
  sizesChanged();
}

void TkxDXFAcadTable::SetColumnWidth(int32_t I, double V) {
  if (I >= 0 && I < GetColumnCount()) ColumnWidths[std::size_t(I)] = V;
  sizesChanged();
}

namespace {

// The sum of the first I sizes, the last size standing for those beyond the
// list and Default for all when the list is empty.
double kxtablesOffset(const std::vector<double>& Sizes, std::vector<double>& Sums, int32_t I, double Default) {
  if (I <= 0) return 0;
  if (Sizes.empty()) return I * Default;
  if (Sums.size() != Sizes.size() + 1) {
    Sums.assign(Sizes.size() + 1, 0.0);
    for (std::size_t k = 0; k < Sizes.size(); ++k) Sums[k + 1] = Sums[k] + Sizes[k];
  }
  if (std::size_t(I) < Sums.size()) return Sums[std::size_t(I)];
  return Sums.back() + double(std::size_t(I) - Sizes.size()) * Sizes.back();
}

}  // namespace

double TkxDXFAcadTable::GetColumnOffset(int32_t I) const {
  return kxtablesOffset(ColumnWidths, ColumnOffsets, I, GetColumnWidth(0));
}

double TkxDXFAcadTable::GetRowOffset(int32_t I) const {
  return kxtablesOffset(RowHeights, RowOffsets, I, GetRowHeight(0));
}

void TkxDXFAcadTable::SetRowCount(int32_t N) {
  if (N != GetRowCount()) SetSize(GetColumnCount(), N);
}

void TkxDXFAcadTable::SetColumnCount(int32_t N) {
  if (N != GetColumnCount()) SetSize(N, GetRowCount());
}

void TkxDXFAcadTable::SetSize(int32_t Columns, int32_t Rows_) {
  Columns = std::max(Columns, 0);
  Rows_ = std::max(Rows_, 0);
  while (GetRowCount() > Rows_) DeleteRow(GetRowCount() - 1);
  if (Rows_ > GetRowCount()) {
    RowHeights.reserve(std::size_t(Rows_));
    Rows.reserve(std::size_t(Rows_));
  }
  while (GetRowCount() < Rows_) InsertRow(GetRowCount());
  while (GetColumnCount() > Columns) DeleteColumn(GetColumnCount() - 1);
  if (Columns > GetColumnCount()) {
    ColumnWidths.reserve(std::size_t(Columns));
    for (auto& r : Rows) r.reserve(std::size_t(Columns));
  }
  while (GetColumnCount() < Columns) InsertColumn(GetColumnCount());
}

void TkxDXFAcadTable::InsertRow(int32_t Index) {
  Index = std::clamp(Index, 0, GetRowCount());
  double h = GetRowHeight(Index);
  std::vector<std::unique_ptr<TkxAcadTableCell>> row(ColumnWidths.size());
  Rows.insert(Rows.begin() + Index, std::move(row));
  RowHeights.insert(RowHeights.begin() + Index, h);
  sizesChanged();
  // The cells below move down one row.
  for (int32_t r = Index + 1; r < GetRowCount(); ++r)
    for (auto& c : Rows[std::size_t(r)])
      if (c) c->SetPlace(c->GetColumn(), r);
}

void TkxDXFAcadTable::InsertColumn(int32_t Index) {
  Index = std::clamp(Index, 0, GetColumnCount());
  double w = GetColumnWidth(Index);
  for (auto& row : Rows) {
    row.insert(row.begin() + Index, nullptr);
    for (std::size_t c = std::size_t(Index) + 1; c < row.size(); ++c)
      if (row[c]) row[c]->SetPlace(int32_t(c), row[c]->GetRow());
  }
  ColumnWidths.insert(ColumnWidths.begin() + Index, w);
  sizesChanged();
}

void TkxDXFAcadTable::DeleteRow(int32_t Index) {
  if (Index < 0 || Index >= GetRowCount()) return;
  Rows.erase(Rows.begin() + Index);
  RowHeights.erase(RowHeights.begin() + Index);
  sizesChanged();
  for (int32_t r = Index; r < GetRowCount(); ++r)
    for (auto& c : Rows[std::size_t(r)])
      if (c) c->SetPlace(c->GetColumn(), r);
}

void TkxDXFAcadTable::DeleteColumn(int32_t Index) {
  if (Index < 0 || Index >= GetColumnCount()) return;
  for (auto& row : Rows) {
    row.erase(row.begin() + Index);
    for (std::size_t c = std::size_t(Index); c < row.size(); ++c)
      if (row[c]) row[c]->SetPlace(int32_t(c), row[c]->GetRow());
  }
  ColumnWidths.erase(ColumnWidths.begin() + Index);
  sizesChanged();
}

TkxAcadTableCell* TkxDXFAcadTable::GetCell(int32_t Column, int32_t Row) {
  if (Rows.empty() || ColumnWidths.empty()) return nullptr;
  Column = std::clamp(Column, 0, GetColumnCount() - 1);
  Row = std::clamp(Row, 0, GetRowCount() - 1);
  std::unique_ptr<TkxAcadTableCell>& slot = Rows[std::size_t(Row)][std::size_t(Column)];
  if (!slot) {
    uint8_t kind = Row == 0 ? ckTitle : Row == 1 ? ckHeader : ckData;
    slot = std::make_unique<TkxAcadTableCell>(this, kind, Row, Column);
  }
  return slot.get();
}

void TkxDXFAcadTable::SetCell(int32_t Column, int32_t Row, const TkxAcadTableCell& Source) {
  TkxAcadTableCell* c = GetCell(Column, Row);
  if (!c) return;
  int32_t col = c->GetColumn(), row = c->GetRow();
  c->Assign(Source);
  c->SetPlace(col, row);
}

bool TkxDXFAcadTable::ForEachCell(const TkxCellCallback& Callback, void* Data) {
  return ForEachCellInRect({0, 0, GetColumnCount() - 1, GetRowCount() - 1}, Callback, Data);
}

bool TkxDXFAcadTable::ForEachCellInRect(const TkxCellRange& Range, const TkxCellCallback& Callback, void* Data) {
  if (!Callback) return true;
  const int32_t left = std::max(Range.Left, 0), top = std::max(Range.Top, 0);
  const int32_t right = std::min(Range.Right, GetColumnCount() - 1);
  const int32_t bottom = std::min(Range.Bottom, GetRowCount() - 1);
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c)
      if (!Callback(Data, c, r, *this)) return false;
  return true;
}

void TkxDXFAcadTable::SetMergeRange(int32_t Column, int32_t Row, int32_t ExtraColumns, int32_t ExtraRows) {
  if (Column < 0 || Row < 0 || Column >= GetColumnCount() || Row >= GetRowCount()) return;
  const int32_t right = std::clamp(Column + std::max(ExtraColumns, 0), Column, GetColumnCount() - 1);
  const int32_t bottom = std::clamp(Row + std::max(ExtraRows, 0), Row, GetRowCount() - 1);
  for (int32_t r = Row; r <= bottom; ++r)
    for (int32_t c = Column; c <= right; ++c) {
      TkxAcadTableCell* cell = GetCell(c, r);
      if (c == Column && r == Row) {
        cell->SetMergeOrigin(true);
        cell->SetSpanColumns(right - Column + 1);
        cell->SetSpanRows(bottom - Row + 1);
        cell->SetMergeDistances(right - Column, bottom - Row);
      } else {
        cell->SetMergeOrigin(false);
        cell->SetSpanColumns(1);
        cell->SetSpanRows(1);
        cell->SetMergeDistances(right - c, bottom - r);
      }
    }
}

void TkxDXFAcadTable::SetTableStyle(TkxDXFAcadTableStyle* Style) {
  TableStyle = Style;
  if (!Style) return;
  for (auto& row : Rows)
    for (auto& c : row)
      if (c && !c->GetOwnStyle().IsOverridden(cpTextStyle))
        c->GetOwnStyle().SetTextStyle(Style->GetCellStyle(c->GetKind()).GetTextStyle());
}

bool TkxDXFAcadTable::IsGeneratedBlock() const { return !Block || Block->GetName().rfind("*TkxTbl", 0) == 0; }

std::string TkxDXFAcadTable::MakeBlockName(TkxDXFConverter* AConverter) {
  if (!AConverter) return "*TkxTbl";
  std::string name;
  do {
    ++AConverter->TableBlockCounter;
    name = "*TkxTbl" + std::to_string(AConverter->TableBlockCounter);
  } while (AConverter->BlockByName(name));
  return name;
}

TkxDXFBlock* TkxDXFAcadTable::CreateBlock(TkxDXFConverter* AConverter) {
  if (!AConverter) return nullptr;
  TkxDXFEntity* blocks = AConverter->GetSection(skBlocks);
  if (!blocks) return nullptr;
  auto* b = new TkxDXFBlock();
  AConverter->DoCreateEntity(b);
  b->SetName(MakeBlockName(AConverter));
  if (blocks->AddEntity(b) < 0) {
    delete b;
    return nullptr;
  }
  SetBlock(b);
  return b;
}

void TkxDXFAcadTable::Loaded(TkxDXFConverter* AConverter) {
  // A table is never scaled or turned.
  Scale = {1, 1, 1};
  Angle = 0;
  // Merges, row by row from the top, each row from the left.
  for (int32_t r = 0; r < GetRowCount(); ++r)
    for (int32_t c = 0; c < GetColumnCount();) {
      TkxAcadTableCell* cell = GetCell(c, r);
      if (cell->IsNotCovered()) {
        int32_t spanC = std::max(cell->GetSpanColumns(), 1), spanR = std::max(cell->GetSpanRows(), 1);
        SetMergeRange(c, r, spanC - 1, spanR - 1);
        c += spanC;
      } else {
        ++c;
      }
    }
  for (auto& row : Rows)
    for (auto& cell : row)
      if (cell)
        for (int32_t b = 0; b < CellBorderCount; ++b) cell->UpdateEdgeFlag(b);
  if (AConverter && AConverter->GetState() != csLoading && IsGeneratedBlock() && !GenerationSwitch &&
      TableBlockGenerator)
    if (TkxDXFBlock* b = TableBlockGenerator(*AConverter, *this)) SetBlock(b);
  TkxDXFInsert::Loaded(AConverter);
}

void TkxDXFAcadTable::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFBlock* before = Block;
  TkxDXFInsert::AssignEntity(Source);
  // A generated block belongs to its table alone.
  if (IsGeneratedBlock()) SetBlock(before);
  auto* s = kx_cast<TkxDXFAcadTable>(Source);
  if (!s || s == this) return;
  TableStyle = s->TableStyle;
  OwnStyle->AssignEntity(s->OwnStyle.get());
  SetSize(s->GetColumnCount(), s->GetRowCount());
  RowHeights = s->RowHeights;
  ColumnWidths = s->ColumnWidths;
  sizesChanged();
  for (int32_t r = 0; r < GetRowCount(); ++r)
    for (int32_t c = 0; c < GetColumnCount(); ++c) {
      const auto& src = s->Rows[std::size_t(r)][std::size_t(c)];
      if (src) GetCell(c, r)->Assign(*src);
      else Rows[std::size_t(r)][std::size_t(c)].reset();
    }
}

}  // namespace kv::cad
