// The table generator: fills, cell texts and grid lines of a table's block.
#include "cad/entities/kinds/kxtablegen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"

namespace kv::cad {

namespace {

// The comma expression runs the installation while this namespace-scope constant is initialised,
// so the hook is in place without an explicit call. Calling InstallTableGeneratorHooks again only
// stores the same function once more.
[[maybe_unused]] const bool kxtablegenHooksInstalled = (InstallTableGeneratorHooks(), true);

// Frees what was not handed over to the block.
struct TkxTableGenPending {
  // These lists own their entities until the block takes them. Generate nulls each slot as it
  // hands the entity on, so an early exit or an exception frees just the remainder, and deleting a
  // null slot does nothing.
  std::vector<TkxDXFEntity*> Fills, Texts, Lines;
  ~TkxTableGenPending() {
    for (auto* l : {&Fills, &Texts, &Lines})
      for (TkxDXFEntity* e : *l) delete e;
  }
};

// The child-field index written after "_FldIdx" and one separator; false
// without the marker or without digits there.
bool kxtablegenFieldIndex(const std::string& Code, std::size_t& Index) {
  const std::size_t k = Code.find("_FldIdx");
  if (k == std::string::npos) return false;
  // The marker has seven characters and the separator one, hence 8: "_FldIdx 12" yields 12. The
  // separator itself is not checked, only that a digit follows it.
  std::size_t i = k + 8;
  if (i >= Code.size() || Code[i] < '0' || Code[i] > '9') return false;
  std::size_t v = 0;
  for (; i < Code.size() && Code[i] >= '0' && Code[i] <= '9'; ++i) {
    v = v * 10 + std::size_t(Code[i] - '0');
    // Stopping above 2^40 keeps the next multiplication by ten from overflowing on an endless
    // digit string. Index is left untouched on every false return.
    if (v > (std::size_t(1) << 40)) return false;
  }
  Index = v;
  return true;
}

}  // namespace

void InstallTableGeneratorHooks() {
  // The generator lives on the stack for one call, so its edge grid is gone afterwards and only
  // the returned block remains.
  TableBlockGenerator = [](TkxDXFConverter& C, TkxDXFAcadTable& T) -> TkxDXFBlock* {
    TkxAcadTableGenerator g(&C, &T);
    return g.Generate();
  };
}

TkxAcadTableGenerator::TkxAcadTableGenerator(TkxDXFConverter* AConverter, TkxDXFAcadTable* ATable)
    : Table(ATable), Converter(AConverter) {
  // Ranges are inclusive, so a table of 3 columns and 2 rows gets 2 and 1. Without a table they
  // stay at 0 to -1, which is empty.
  if (Table) {
    RangeLast[0] = Table->GetColumnCount() - 1;
    RangeLast[1] = Table->GetRowCount() - 1;
  }
}

TkxAcadTableGenerator::~TkxAcadTableGenerator() = default;

// ---- the walk ----

void TkxAcadTableGenerator::AddEdge(int32_t Axis, TkxAcadTableCell* Cell, int32_t BorderIndex,
                                    int32_t MergeDistance) {
  TkxTableEdge& e = GetEdge(Axis);
  e = TkxTableEdge{0, Cell, BorderIndex, MergeDistance};
}

TkxAcadTableGenerator::TkxTableEdge& TkxAcadTableGenerator::GetEdge(int32_t Axis) {
  const int32_t a = Axis == 0 ? 0 : 1;
  // The first index is the line number along Axis, the second the element of the other axis.
  // Position must therefore lie inside the grid that fillEdgeGrid has just sized.
  return EdgeGrid[std::size_t(Position[a])][std::size_t(Position[1 - a])];
}

TkxAcadTableCell* TkxAcadTableGenerator::GetCellAt(int32_t Axis, bool Back) {
  int32_t p[2] = {Position[0], Position[1]};
  if (Back) p[Axis == 0 ? 0 : 1] -= 1;
  return Table->GetCell(p[0], p[1]);
}

double TkxAcadTableGenerator::GetSizeAt(int32_t Axis) const {
  return Axis == 0 ? Table->GetColumnWidth(Position[0]) : Table->GetRowHeight(Position[1]);
}

// ---- grid lines ----

void TkxAcadTableGenerator::fillEdgeGrid(int32_t A, int32_t First, int32_t Second) {
  const int32_t b = 1 - A;
  const int32_t countA = RangeLast[A] - RangeFirst[A] + 1;
  const int32_t countB = RangeLast[b] - RangeFirst[b] + 1;
  // There is one line more than there are elements, as both outer borders count. A table of 3 rows
  // and 2 columns gives 4 horizontal lines of 2 edges each.
  EdgeGrid.assign(std::size_t(countA + 1), std::vector<TkxTableEdge>(std::size_t(countB)));
  for (int32_t k = 0; k <= countA; ++k)
    for (int32_t s = 0; s < countB; ++s) {
      Position[A] = k;
      Position[b] = s;
      if (k == 0) {
        AddEdge(A, GetCellAt(A, false), First, 0);
      } else if (k == countA) {
        // The last line lies past the last cell, so its edge can come only from the cell before
        // it.
        AddEdge(A, GetCellAt(A, true), Second, 0);
      } else {
        TkxAcadTableCell* before = GetCellAt(A, true);
        TkxAcadTableCell* after = GetCellAt(A, false);
        const int32_t merge = A == 1 ? before->GetRowMergeDistance() : before->GetColumnMergeDistance();
        // Two cells share an inner line. The later cell's border wins unless it is invisible while
        // the earlier one's is visible; when both are invisible the later cell's is stored and the
        // edge becomes part of an invisible run.
        if (!after->GetBorderVisible(First) && before->GetBorderVisible(Second))
          AddEdge(A, before, Second, merge);
        else
          AddEdge(A, after, First, merge);
      }
    }
}

void TkxAcadTableGenerator::markRuns() {
  // Numbering continues from line to line, so a positive id occurs in one line only.
  int32_t next = 0;
  for (auto& line : EdgeGrid) {
    const TkxTableEdge* runStart = nullptr;  // first edge of the open drawn run
    bool invisibleOpen = false;
    for (TkxTableEdge& e : line) {
      // The merge test comes before the visibility test, so an edge inside a merged span is
      // dropped whatever its border settings, and it also ends the open run.
      if (e.MergeDistance > 0) {
        e.RunId = 0;
        runStart = nullptr;
        invisibleOpen = false;
        continue;
      }
      if (!e.Cell->GetBorderVisible(e.BorderIndex)) {
        e.RunId = -1;
        runStart = nullptr;
        invisibleOpen = true;
        continue;
      }
      invisibleOpen = false;
      // Each edge is compared with the first of its run rather than with its neighbour, since
      // makeLines takes colour and weight from that first edge. The pointer stays valid because
      // the line is not resized here.
      if (runStart && runStart->Cell->BordersEqual(runStart->BorderIndex, *e.Cell, e.BorderIndex)) {
        e.RunId = runStart->RunId;
      } else {
        e.RunId = ++next;
        runStart = &e;
      }
    }
    (void)invisibleOpen;
  }
}

void TkxAcadTableGenerator::makeLines(std::vector<TkxDXFEntity*>& Output, int32_t A) {
  // Positions of the lines along A and of the segment ends along the other
  // axis, from the table's running sums.
  auto along = [&](int32_t Axis, int32_t I) {
    // Row offsets grow downwards while Y grows upwards, hence the minus sign.
    return Axis == 0 ? Table->GetColumnOffset(I) : -Table->GetRowOffset(I);
  };
  const int32_t b = 1 - A;
  for (std::size_t k = 0; k < EdgeGrid.size(); ++k) {
    const auto& line = EdgeGrid[k];
    const double at = along(A, int32_t(k));
    for (std::size_t s = 0; s < line.size();) {
      const TkxTableEdge& first = line[s];
      std::size_t e = s + 1;
      if (first.RunId == 0) {
        s = e;
        continue;
      }
      // An invisible run goes on as long as the edges are invisible; a drawn
      // one as long as they carry its id.
      while (e < line.size() && line[e].RunId == first.RunId) ++e;
      // e is one past the last edge of the run, so its offset is the far end. Run ids 1, 1, 0, 2
      // give one line from offset 0 to 2 and another from 3 to 4.
      const double from = along(b, int32_t(s)), to = along(b, int32_t(e));
      auto* l = new TkxDXFLine();
      if (A == 1) {
        l->SetPoint({from, at, 0});
        l->Point1 = {to, at, 0};
      } else {
        l->SetPoint({at, from, 0});
        l->Point1 = {at, to, 0};
      }
      l->SetLineWeight(first.Cell->GetBorderLineWeight(first.BorderIndex));
      if (first.RunId < 0) {
        // Invisible borders still become entities, set apart by a fixed colour and the DEFPOINTS
        // layer, which CAD programs by convention do not plot.
        l->SetColorCAD(TkxColorCAD(0, 8));
        if (Converter) l->SetLayer(Converter->LayerByName("DEFPOINTS"));
      } else {
        l->SetColorCAD(first.Cell->GetBorderColor(first.BorderIndex));
      }
      Output.push_back(l);
      s = e;
    }
  }
}

void TkxAcadTableGenerator::MakeGridLines(std::vector<TkxDXFEntity*>& Output, int32_t Axis) {
  if (!Table || Table->GetRowCount() <= 0 || Table->GetColumnCount() <= 0) return;
  const int32_t a = Axis == 0 ? 0 : 1;
  Direction[a] = 1;
  Direction[1 - a] = -1;
  if (a == 1) fillEdgeGrid(1, cbTop, cbBottom);
  else fillEdgeGrid(0, cbLeft, cbRight);
  // The order is fixed: markRuns needs the filled grid and makeLines needs the run ids. Each call
  // replaces the grid of the previous axis.
  markRuns();
  makeLines(Output, a);
}

// ---- cells ----

TkxDXFSolid* TkxAcadTableGenerator::MakeCellFill(const TkxAcadTableCell& Cell, const TFRect& R) {
  auto* s = new TkxDXFSolid();
  s->SetColorCAD(Cell.GetFillColor());
  // A solid's corners run in Z order, the third lying below the first. Going round the rectangle
  // instead would draw a bow tie.
  s->SetPoint({R.Left, R.Top, 0});
  s->Point1 = {R.Right, R.Top, 0};
  s->Point2 = {R.Left, R.Bottom, 0};
  s->Point3 = {R.Right, R.Bottom, 0};
  return s;
}

TkxDXFMText* TkxAcadTableGenerator::MakeCellText(TkxAcadTableCell& Cell, bool Notify, bool Load) {
  auto* m = new TkxDXFMText();
  m->SetTableCellText(1);
  m->SetTextHeight(Cell.GetTextHeight());
  m->SetContents(Cell.GetText());
  const int32_t align = Cell.GetAlignment();
  m->SetAttachment(uint8_t(align));
  m->SetStyle(Cell.GetTextStyle());
  m->SetColorCAD(Cell.GetTextColor());
  m->SetAngle(Cell.GetRotation());

  TFRect r;
  Cell.GetRect(r);
  // The margins shrink the rectangle on all four sides, with Y growing upwards. Width and point
  // must be set before loading, as the layout depends on them.
  if (!IsBadRect(r)) {
    const TkxDXFAcadTableStyle& st = Table->GetStyle();
    r.Left += st.GetHorzMargin();
    r.Right -= st.GetHorzMargin();
    r.Top -= st.GetVertMargin();
    r.Bottom += st.GetVertMargin();
    m->SetRectWidth(float(r.Right - r.Left));
    m->SetPoint(GetBoxAttachmentPoint(align, r, m->GetTextHeight()));
  }
  if (Converter) Converter->Loads(m);
  else m->FinishLoading(nullptr);

  // The laid-out text's attachment point onto the cell's.
  TFRect box;
  m->GetBox(box);
  if (!IsBadRect(box)) {
    const TFPoint b = GetBoxAttachmentPoint(align, box, m->GetTextHeight());
    const TFPoint p = m->GetPoint();
    // The point moves by the opposite of the error: with the wanted X at 10 and the laid-out one
    // at 12, it is set to 8. Generate loads the entity again later, after this shift.
    m->SetPoint({p.X + (p.X - b.X), p.Y + (p.Y - b.Y), p.Z + (p.Z - b.Z)});
  }
  if (Notify && Converter) Converter->DoCreateEntity(m);
  if (Load && Converter) Converter->Loads(m);
  return m;
}

TkxDXFBlock* TkxAcadTableGenerator::Generate() {
  if (!Table || !Table->IsGeneratedBlock()) return nullptr;
  TkxDXFBlock* block = Table->GetBlock();
  if (block) {
    block->Clear(true);
    // The old block object is emptied and reused, and the table lets go of it before the refill;
    // the caller gets it as the return value.
    Table->SetBlock(nullptr);
  } else {
    block = Table->CreateBlock(Converter);
    if (!block) return nullptr;
  }

  TkxTableGenPending made;
  const int32_t rows = Table->GetRowCount(), cols = Table->GetColumnCount();
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t col = 0; col < cols;) {
      TkxAcadTableCell* cell = Table->GetCell(col, row);
      if (!cell->IsNotCovered()) {
        ++col;
        continue;
      }
      // A span reaching past the table ends the row.
      const int32_t span = std::max(cell->GetSpanColumns(), 1);
      // The column advances before the cell is handled, because the field branch below uses
      // continue. Comparing with cols - col avoids overflow on a huge span: with 5 columns, a span
      // of 4 at column 3 ends the row.
      col = span >= cols - col ? cols : col + span;
      if (cell->IsFillEnabled()) {
        TFRect r;
        cell->GetRect(r);
        made.Fills.push_back(MakeCellFill(*cell, r));
      }
      if (TkxDXFField* f = cell->GetFieldObject()) {
        std::size_t index = 0;
        if (!kxtablegenFieldIndex(f->FieldCode, index)) continue;
        // A damaged index leaves the cell without text instead of ending
        // the whole table.
        if (index >= f->ChildFields.size() || !f->ChildFields[index]) continue;
        const TkxCADExtendedData& v = f->ChildFields[index]->ValueData;
        // The first string under code 301 replaces the cell's own text. If there is none, the text
        // already in the cell is used.
        for (int32_t i = 0; i < v.GetCount(); ++i)
          if (v.GetDataCode(i) == 301) {
            cell->SetText(v.GetDataString(i));
            break;
          }
        // Notify and Load are false because the final loop does both for every entity; passing
        // true would do them twice.
        made.Texts.push_back(MakeCellText(*cell, false, false));
      } else if (cell->GetIsText() && !cell->GetText().empty()) {
        made.Texts.push_back(MakeCellText(*cell, false, false));
      }
    }
  MakeGridLines(made.Lines, 1);
  MakeGridLines(made.Lines, 0);

  // Fills go in first, then texts, then lines, so the block's entity order has the backgrounds
  // ahead of what lies over them.
  for (auto* l : {&made.Fills, &made.Texts, &made.Lines}) {
    for (TkxDXFEntity*& e : *l) {
      if (Converter) {
        Converter->DoCreateEntity(e);
        Converter->Loads(e);
      }
      // A negative result means the block did not take the entity, so it is freed here. Nulling
      // the slot then keeps the destructor of made from freeing it again.
      if (block->AddEntity(e) < 0) delete e;
      e = nullptr;
    }
    l->clear();
  }
  if (Converter) Converter->Loads(block);
  return block;
}

}  // namespace kv::cad
