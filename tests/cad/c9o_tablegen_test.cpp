// The table generator: grid lines (merged cells, invisible borders, equal
// neighbouring borders), cell fills, cell texts placed by their alignment,
// field values, and the block that is reused or left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtablegen.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxtables.h"

namespace c9o_tablegen {
using namespace kv::cad;

// Changes cells of a small table, runs the generator and reads back the entities in the block it
// returns, sorted out by their type. Lines are flattened into plain records so that a whole grid
// is compared in one go, order included. The case tables take a new drawing per case, because a
// change to a cell stays in its table. The last test instead keeps one drawing through several
// runs, so its steps depend on their order.
constexpr double c9ogEps = 1e-6;

// A 3 x 3 table: columns 10, 20, 30 wide, rows 5, 6, 7 high; the top two
// cells of row 0 merged, the right cells of rows 1 and 2 merged.
//
//   y   0 +---------+--------+
//         |  (0,0)           | (2,0) |
//      -5 +---------+--------+-------+
//         | (0,1)   | (1,1)  | (2,1) |
//     -11 +---------+--------+       |
//         | (0,2)   | (1,2)  |       |
//     -18 +---------+--------+-------+
//         0        10        30      60
struct TkxC9ogDrawing {
  // Members are destroyed in reverse order, so the fake fonts, declared first, are there before
  // the converter and the table and outlast both.
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  // Must stand before Own, whose initializer reads this pointer. Own deletes the table while the
  // converter still exists.
  TkxDXFAcadTable* Table = new TkxDXFAcadTable();
  std::unique_ptr<TkxDXFAcadTable> Own{Table};
  TkxC9ogDrawing() {
    Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans";
    Table->SetSize(3, 3);
    // All six sizes differ, so a mixed-up row or column shows as a wrong coordinate. The sums 60
    // and 18 are the outer bounds in the expected lines.
    const double w[] = {10, 20, 30}, h[] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
      Table->SetColumnWidth(i, w[i]);
      Table->SetRowHeight(i, h[i]);
    }
    // GetCell takes the column first, then the row.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) Table->GetCell(c, r)->SetTextHeight(1);
    // The last two arguments are extra columns and rows, not an end cell: (0, 0, 1, 0) adds one
    // column to cell (0,0), and (2, 1, 0, 1) adds one row to cell (2,1).
    Table->SetMergeRange(0, 0, 1, 0);
    Table->SetMergeRange(2, 1, 0, 1);
  }
  // The generator lives for one call, so whatever a second run finds again is kept in the table or
  // the converter. The result is null when the table already has a block that was not generated.
  TkxDXFBlock* Generate() {
    TkxAcadTableGenerator g(&Conv, Table);
    return g.Generate();
  }
};

// Start and end are kept apart, so a line drawn the other way round does not compare equal.
struct TkxC9ogLine {
  double X1, Y1, X2, Y2;
  int32_t Color;
  std::string Layer;
  // Colour and layer must match exactly, the coordinates to within c9ogEps each.
  bool operator==(const TkxC9ogLine& O) const {
    return std::tie(Color, Layer) == std::tie(O.Color, O.Layer) && std::abs(X1 - O.X1) < c9ogEps &&
           std::abs(Y1 - O.Y1) < c9ogEps && std::abs(X2 - O.X2) < c9ogEps && std::abs(Y2 - O.Y2) < c9ogEps;
  }
};

// Found by googletest through the namespace of the type; without it a failed comparison would
// print the raw bytes of the records.
std::ostream& operator<<(std::ostream& S, const TkxC9ogLine& L) {
  return S << "(" << L.X1 << "," << L.Y1 << ")-(" << L.X2 << "," << L.Y2 << ") colour " << L.Color << " layer '"
           << L.Layer << "'";
}

// Keeps the order of the block, which the expected lists rely on, and leaves out fills and texts.
std::vector<TkxC9ogLine> c9ogLines(const TkxDXFBlock& B) {
  std::vector<TkxC9ogLine> out;
  for (int32_t i = 0; i < B.GetEntityCount(); ++i) {
    TkxDXFEntity* e = B.GetEntity(i);
    if (e->GetEntType() != ceLine) continue;
    auto* l = kx_cast<TkxDXFLine>(e);
    // A line without a layer gets an empty name, which matches neither "0" nor "DEFPOINTS" and so
    // fails the comparison.
    out.push_back({l->GetPoint().X, l->GetPoint().Y, l->Point1.X, l->Point1.Y, l->GetColorCAD().Value,
                   l->GetLayer() ? l->GetLayer()->GetName() : std::string()});
  }
  return out;
}

TEST(C9oTableGen, GridLinesFollowMergesColoursAndVisibility) {
  // Borders default to colour 0 (by block); the generated lines keep it.
  // Lines go horizontal first (top to bottom), then vertical (left to
  // right), each from its start to its end along the table.
  const std::vector<TkxC9ogLine> plain = {
      {0, 0, 60, 0, 0, "0"},       {0, -5, 60, -5, 0, "0"},    {0, -11, 30, -11, 0, "0"},
      {0, -18, 60, -18, 0, "0"},   {0, 0, 0, -18, 0, "0"},     {10, -5, 10, -18, 0, "0"},
      {30, 0, 30, -18, 0, "0"},    {60, 0, 60, -18, 0, "0"},
  };
  // Change is a plain function pointer, so the lambdas in the table cannot capture anything and
  // work on the table passed in.
  struct Case {
    const char* Name;
    void (*Change)(TkxDXFAcadTable&);
    std::vector<TkxC9ogLine> Lines;
  } cases[] = {
      {"merged cells hide the lines inside them", [](TkxDXFAcadTable&) {}, plain},
      {"three colours along the bottom line give three lines",
       [](TkxDXFAcadTable& T) {
         // The bottom line breaks where the colour changes: cell (0,2) keeps 0 from x 0 to 10,
         // (1,2) gives 1 up to 30, and (2,2) gives 2 up to 60.
         T.GetCell(1, 2)->SetBorderColor(cbBottom, TkxColorCAD(0, 1));
         // The bottom edge shows the cells of the last row, covered or not.
         T.GetCell(2, 2)->SetBorderColor(cbBottom, TkxColorCAD(0, 2));
       },
       {{0, 0, 60, 0, 0, "0"},
        {0, -5, 60, -5, 0, "0"},
        {0, -11, 30, -11, 0, "0"},
        {0, -18, 10, -18, 0, "0"},
        {10, -18, 30, -18, 1, "0"},
        {30, -18, 60, -18, 2, "0"},
        {0, 0, 0, -18, 0, "0"},
        {10, -5, 10, -18, 0, "0"},
        {30, 0, 30, -18, 0, "0"},
        {60, 0, 60, -18, 0, "0"}}},
      {"a border hidden on both sides goes to DEFPOINTS in colour 8",
       [](TkxDXFAcadTable& T) {
         // An inner border belongs to two cells, as the right of one and the left of the next, so
         // both have to be hidden. The line at x 10 then splits at -11, because its lower piece
         // stays visible on layer "0".
         T.GetCell(0, 1)->SetBorderVisible(cbRight, false);
         T.GetCell(1, 1)->SetBorderVisible(cbLeft, false);
       },
       {{0, 0, 60, 0, 0, "0"},
        {0, -5, 60, -5, 0, "0"},
        {0, -11, 30, -11, 0, "0"},
        {0, -18, 60, -18, 0, "0"},
        {0, 0, 0, -18, 0, "0"},
        {10, -5, 10, -11, 8, "DEFPOINTS"},
        {10, -11, 10, -18, 0, "0"},
        {30, 0, 30, -18, 0, "0"},
        {60, 0, 60, -18, 0, "0"}}},
      {"a border hidden on one side only shows the other side's",
       [](TkxDXFAcadTable& T) {
         // The right border of (0,1) is still visible, so its colour 4 is what shows between -5
         // and -11.
         T.GetCell(1, 1)->SetBorderVisible(cbLeft, false);
         T.GetCell(0, 1)->SetBorderColor(cbRight, TkxColorCAD(0, 4));
       },
       {{0, 0, 60, 0, 0, "0"},
        {0, -5, 60, -5, 0, "0"},
        {0, -11, 30, -11, 0, "0"},
        {0, -18, 60, -18, 0, "0"},
        {0, 0, 0, -18, 0, "0"},
        {10, -5, 10, -11, 4, "0"},
        {10, -11, 10, -18, 0, "0"},
        {30, 0, 30, -18, 0, "0"},
        {60, 0, 60, -18, 0, "0"}}},
      {"the outer edge invisible over two rows is one invisible line",
       [](TkxDXFAcadTable& T) {
         // An outer border has a cell on one side only, so one hidden flag per row is enough. Rows
         // 0 and 1 are 5 and 6 high and join into one piece from 0 to -11.
         T.GetCell(0, 0)->SetBorderVisible(cbLeft, false);
         T.GetCell(0, 1)->SetBorderVisible(cbLeft, false);
       },
       {{0, 0, 60, 0, 0, "0"},
        {0, -5, 60, -5, 0, "0"},
        {0, -11, 30, -11, 0, "0"},
        {0, -18, 60, -18, 0, "0"},
        {0, 0, 0, -11, 8, "DEFPOINTS"},
        {0, -11, 0, -18, 0, "0"},
        {10, -5, 10, -18, 0, "0"},
        {30, 0, 30, -18, 0, "0"},
        {60, 0, 60, -18, 0, "0"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    TkxC9ogDrawing d;
    k.Change(*d.Table);
    TkxDXFBlock* b = d.Generate();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(c9ogLines(*b), k.Lines);
  }
}

TEST(C9oTableGen, LineWeightAndEqualNeighboursMakeOneLine) {
  // A 2 x 2 table without merges: three lines each way, whole length.
  TkxC9ogDrawing d;
  // The first two columns and rows keep their sizes, which makes the table 10 + 20 = 30 wide and 5
  // + 6 = 11 high.
  d.Table->SetSize(2, 2);
  d.Table->SetMergeRange(0, 0, 0, 0);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      // The fixture merged (0,0) with (1,0), so the cells are put back to one-cell spans by hand,
      // whatever the resize kept of that merge.
      TkxAcadTableCell* cell = d.Table->GetCell(c, r);
      cell->SetMergeDistances(0, 0);
      cell->SetMergeOrigin(true);
      cell->SetSpanColumns(1);
      cell->SetSpanRows(1);
      // All four borders get the same weight, so the two sides of a shared border agree and
      // neighbouring pieces can join into one line.
      for (int32_t e : {cbTop, cbRight, cbBottom, cbLeft}) cell->SetBorderLineWeight(e, 0.35);
    }
  TkxDXFBlock* b = d.Generate();
  ASSERT_NE(b, nullptr);
  const auto lines = c9ogLines(*b);
  ASSERT_EQ(lines.size(), 6u);
  // Indices 0 to 2 are the horizontal lines, 3 to 5 the vertical ones. Vertical lines run
  // downwards, hence Y1 - Y2 for a positive length.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines[i].X2 - lines[i].X1, 30, c9ogEps);
    EXPECT_NEAR(lines[3 + i].Y1 - lines[3 + i].Y2, 11, c9ogEps);
  }
  // The flattened records carry no line weight, so it is read from the entities themselves.
  for (int32_t i = 0; i < b->GetEntityCount(); ++i)
    if (b->GetEntity(i)->GetEntType() == ceLine) EXPECT_DOUBLE_EQ(b->GetEntity(i)->GetLineWeight(), 0.35);
}

TEST(C9oTableGen, FillsAndTextsArePlacedInTheirCells) {
  TkxC9ogDrawing d;
  TkxDXFAcadTable& t = *d.Table;
  t.GetCell(0, 0)->SetText("Titel");  // merged over two columns
  t.GetCell(0, 0)->SetFillColor(TkxColorCAD(0, 3));
  t.GetCell(2, 1)->SetText("M");  // merged over two rows
  // The alignment comes back as the attachment of the text. With 5 the box is centred in the
  // merged cell: x (30 + 60) / 2 = 45, y (-5 - 18) / 2 = -11.5.
  t.GetCell(2, 1)->SetAlignment(5);
  t.GetCell(2, 1)->SetFillColor(TkxColorCAD(0, 1));
  t.GetCell(0, 2)->SetText("XY");
  t.GetCell(0, 2)->SetAlignment(9);
  t.GetCell(1, 2)->SetText("L");
  t.GetCell(1, 2)->SetAlignment(4);
  t.GetCell(1, 2)->SetTextColor(TkxColorCAD(0, 6));
  t.GetCell(1, 0)->SetText("covered");  // under the merge: never shown
  t.GetCell(1, 1)->SetText("keine");
  t.GetCell(1, 1)->SetIsText(false);  // not a text cell
  TkxDXFBlock* b = d.Generate();
  ASSERT_NE(b, nullptr);

  std::vector<uint8_t> kinds;
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) kinds.push_back(b->GetEntity(i)->GetEntType());
  // Fills first, then the texts (rows from the top, columns from the left),
  // then the lines.
  ASSERT_GE(kinds.size(), 6u);
  // Six cells were given a text but four texts come out: the covered cell and the one that is not
  // a text cell drop out.
  EXPECT_EQ(std::vector<uint8_t>(kinds.begin(), kinds.begin() + 6),
            (std::vector<uint8_t>{ceSolid, ceSolid, ceMText, ceMText, ceMText, ceMText}));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ceLine), 8);

  // The rectangles span the whole merge: the first is 10 + 20 wide, the second reaches over rows 1
  // and 2 from -5 to -18.
  struct FillCase {
    int32_t Color;
    TFRect Rect;
  } fills[] = {{3, {0, 0, 0, 30, -5, 0}}, {1, {30, -5, 0, 60, -18, 0}}};
  for (int i = 0; i < 2; ++i) {
    auto* s = kx_cast<TkxDXFSolid>(b->GetEntity(i));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetColorCAD().Value, fills[i].Color);
    const TFRect& r = fills[i].Rect;
    // The corners of a solid go left to right along the top, then left to right again along the
    // bottom, not around the outline.
    const TFPoint want[4] = {{r.Left, r.Top, 0}, {r.Right, r.Top, 0}, {r.Left, r.Bottom, 0}, {r.Right, r.Bottom, 0}};
    const TFPoint got[4] = {s->GetPoint(), s->Point1, s->Point2, s->Point3};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k].X, want[k].X, c9ogEps);
      EXPECT_NEAR(got[k].Y, want[k].Y, c9ogEps);
    }
  }

  // Text boxes: characters 0.5 wide and 1 high; margins 0.06 inside the
  // cell. The laid-out text's attachment point lands on the cell's.
  struct TextCase {
    // The box follows from the cell edge, the margin and half the text size. "XY" is 1 wide at the
    // bottom right of its cell, so its centre is at 10 - 0.06 - 0.5 = 9.44 and -18 + 0.06 + 0.5 =
    // -17.44.
    const char* Text;
    uint8_t Attachment;
    int32_t Color;
    double CX, CY;  // box centre
    double W;       // box width
  } texts[] = {
      {"Titel", 2, 0, 15, -0.06 - 0.5, 2.5},
      {"M", 5, 0, 45, -11.5, 0.5},
      {"XY", 9, 0, 10 - 0.06 - 0.5, -18 + 0.06 + 0.5, 1},
      {"L", 4, 6, 10 + 0.06 + 0.25, -14.5, 0.5},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(texts[i].Text);
    // The two fills come first in the block, so the texts start at index 2.
    auto* m = kx_cast<TkxDXFMText>(b->GetEntity(2 + i));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetContents(), texts[i].Text);
    EXPECT_EQ(m->GetAttachment(), texts[i].Attachment);
    EXPECT_EQ(m->GetTableCellText(), 1);
    EXPECT_EQ(m->GetColorCAD().Value, texts[i].Color);
    EXPECT_DOUBLE_EQ(m->GetTextHeight(), 1);
    TFRect box;
    m->GetBox(box);
    EXPECT_NEAR((box.Left + box.Right) / 2, texts[i].CX, c9ogEps);
    EXPECT_NEAR((box.Top + box.Bottom) / 2, texts[i].CY, c9ogEps);
    EXPECT_NEAR(box.Right - box.Left, texts[i].W, c9ogEps);
  }
}

TEST(C9oTableGen, FieldValuesBecomeCellTexts) {
  TkxC9ogDrawing d;
  TkxDXFField parent, child0, child1;
  // Only child1 gets a value. The index in the field code counts from 0, so 1 picks this child and
  // 0 the empty one.
  child1.ValueData.AddString(301, "42,5", 1000);
  parent.ChildFields = {&child0, &child1};
  TkxDXFField noIndex, badIndex;
  noIndex.FieldCode = "%<\\AcVar Date>%";
  badIndex.FieldCode = "%<\\_FldIdx 7>%";
  badIndex.ChildFields = {&child1};
  struct Case {
    const char* Code;
    TkxDXFField* Field;
    const char* Text;  // null: no text
  } cases[] = {
      {"%<\\_FldIdx 1>%", &parent, "42,5"},
      // A child without a value keeps the cell's own text.
      {"%<\\_FldIdx 0>%", &parent, "alt"},
      {nullptr, &noIndex, nullptr},
      // An index beyond the children leaves the cell empty, the rest of
      // the table is still built.
      {nullptr, &badIndex, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Field->FieldCode + (k.Code ? k.Code : ""));
    // The first two cases share the parent field and overwrite its code; a null Code leaves the
    // code set above in place.
    if (k.Code) k.Field->FieldCode = k.Code;
    TkxC9ogDrawing t;
    TkxAcadTableCell* cell = t.Table->GetCell(0, 1);
    // The cell's own text tells the outcomes apart: it is replaced by a value, kept when the child
    // has none, and dropped when the field leads to no child.
    cell->SetText("alt");
    cell->SetFieldObject(k.Field);
    TkxDXFBlock* b = t.Generate();
    ASSERT_NE(b, nullptr);
    std::vector<std::string> contents;
    int lines = 0;
    for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
      if (auto* m = kx_cast<TkxDXFMText>(b->GetEntity(i))) contents.push_back(m->GetContents());
      lines += b->GetEntity(i)->GetEntType() == ceLine;
    }
    EXPECT_EQ(lines, 8);
    if (k.Text) EXPECT_EQ(contents, std::vector<std::string>{k.Text});
    else EXPECT_TRUE(contents.empty());
  }
}

TEST(C9oTableGen, TheBlockIsReusedOrLeftAlone) {
  TkxC9ogDrawing d;
  d.Table->GetCell(0, 1)->SetText("A");
  TkxDXFBlock* first = d.Generate();
  ASSERT_NE(first, nullptr);
  // rfind with position 0 can only match at the start, so this is a prefix test. The prefix marks
  // a generated block.
  EXPECT_EQ(first->GetName().rfind("*TkxTbl", 0), 0u);
  EXPECT_EQ(d.Table->GetBlock(), first);
  const int32_t n = first->GetEntityCount();
  // One text and the eight grid lines of the unchanged table.
  EXPECT_EQ(n, 9);
  // Generating again fills the same block anew; every new entity passes
  // the drawing's creation event.
  d.Table->GetCell(1, 1)->SetText("B");
  std::vector<TkxDXFEntity*> created;
  // The handler refers to the local vector, which is destroyed before the drawing, so the handler
  // is taken off again right after the run.
  d.Conv.OnCreateEntity = [&](TkxDXFEntity* E) { created.push_back(E); };
  TkxDXFBlock* again = d.Generate();
  d.Conv.OnCreateEntity = nullptr;
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetEntityCount(), n + 1);
  // An entity left over from the first run would be missing in the list, so this shows that the
  // block was emptied and refilled.
  for (int32_t i = 0; i < again->GetEntityCount(); ++i)
    EXPECT_NE(std::find(created.begin(), created.end(), again->GetEntity(i)), created.end()) << i;

  // A cell text made on its own goes to the event only when asked to.
  created.clear();
  d.Conv.OnCreateEntity = [&](TkxDXFEntity* E) { created.push_back(E); };
  {
    TkxAcadTableGenerator g(&d.Conv, d.Table);
    // The caller owns the returned text. Both flags change together between the two calls, so the
    // test does not show which of them asks for the event.
    std::unique_ptr<TkxDXFMText> quiet(g.MakeCellText(*d.Table->GetCell(0, 1), false, false));
    EXPECT_EQ(std::find(created.begin(), created.end(), quiet.get()), created.end());
    std::unique_ptr<TkxDXFMText> told(g.MakeCellText(*d.Table->GetCell(0, 1), true, true));
    EXPECT_NE(std::find(created.begin(), created.end(), told.get()), created.end());
  }
  d.Conv.OnCreateEntity = nullptr;

  // A block the drawing brought along is not generated.
  TkxDXFBlock brought;
  // The name lacks the prefix of generated blocks, so the generator returns null and adds nothing
  // to the block.
  brought.SetName("TABELLE");
  d.Table->SetBlock(&brought);
  EXPECT_EQ(d.Generate(), nullptr);
  EXPECT_EQ(brought.GetEntityCount(), 0);
  // The block is a local that is destroyed before the drawing, so the table must let go of it
  // first.
  d.Table->SetBlock(nullptr);

  // Loading a table runs the generator through the installed hook.
  InstallTableGeneratorHooks();
  TkxDXFAcadTable* t = new TkxDXFAcadTable();
  std::unique_ptr<TkxDXFAcadTable> owned(t);
  t->SetSize(2, 1);
  t->GetCell(0, 0)->SetText("x");
  t->Loaded(&d.Conv);
  ASSERT_NE(t->GetBlock(), nullptr);
  EXPECT_NE(t->GetBlock(), first);
  // One text, two horizontal lines for the single row and three vertical ones for the two columns.
  EXPECT_EQ(t->GetBlock()->GetEntityCount(), 1 + 2 + 3);
}

}  // namespace c9o_tablegen
