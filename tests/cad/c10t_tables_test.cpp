// Table entities, table styles and fields read from DXF text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "c9_dxfpaare.h"
#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c10t_tables {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

// Builds small DXF drawings from lists of group code and value pairs, loads them and checks the
// tables, table styles and fields that come out. The pairs are concatenated strictly in the order
// given, and that order carries meaning: a group belongs to whatever entity, cell or cell style
// was opened before it. A fixed frame of text styles and blocks surrounds the pairs of a test, and
// a common head opens the table entities. Most tests load through a small holder that keeps the
// converter alive, because the checks follow pointers into the loaded drawing. Handles such as 40,
// 50 and 60 tie tables, styles and fields together across the sections.
Pairs join(std::initializer_list<Pairs> Parts) {
  Pairs p;
  for (const Pairs& x : Parts) p.insert(p.end(), x.begin(), x.end());
  return p;
}

// Text styles "Standard" and "Fett", block records "Symbol" (30) and "*T1"
// (31) with their blocks (a line each), then the given blocks, entities and
// objects.
Pairs tblDrawing(const Pairs& Entities, const Pairs& Objects, const Pairs& Blocks = {}) {
  // Blocks lands inside the open BLOCKS section, so it has to bring its own BLOCK and ENDBLK
  // pairs. Objects follows Entities, so a table naming style 40 or field 50 refers forward to
  // something not read yet, and the link can only be made later. With all three arguments empty
  // the result is still a complete drawing with two blocks.
  return join({{{0, "SECTION"}, {2, "TABLES"},
                {0, "TABLE"}, {2, "STYLE"},
                {0, "STYLE"}, {5, "11"}, {2, "Standard"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt"},
                {0, "STYLE"}, {5, "12"}, {2, "Fett"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt"},
                {0, "ENDTAB"},
                {0, "TABLE"}, {2, "BLOCK_RECORD"},
                {0, "BLOCK_RECORD"}, {5, "30"}, {2, "Symbol"},
                {0, "BLOCK_RECORD"}, {5, "31"}, {2, "*T1"},
                {0, "ENDTAB"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "BLOCKS"},
                {0, "BLOCK"}, {5, "32"}, {330, "30"}, {2, "Symbol"}, {70, "0"}, {10, "0"}, {20, "0"},
                {0, "LINE"}, {5, "33"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"},
                {0, "BLOCK"}, {5, "34"}, {330, "31"}, {2, "*T1"}, {70, "1"}, {10, "0"}, {20, "0"},
                {0, "LINE"}, {5, "35"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"}, {0, "ENDBLK"}},
               Blocks,
               {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}},
               Entities,
               {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}},
               Objects,
               {{0, "ENDSEC"}, {0, "EOF"}}});
}

// The head of a table entity up to its cells: Extra comes after the table
// part's marker.
Pairs tblHead(std::string_view Handle, const Pairs& Extra) {
  // The head stops right after the AcDbTable marker, so whatever a caller adds is read as table
  // data and not as part of the block reference. This matters for codes such as 66 and 67, which
  // mean something else outside the table part.
  return join({{{0, "ACAD_TABLE"}, {5, std::string(Handle)}, {100, "AcDbEntity"}, {8, "0"},
                {100, "AcDbBlockReference"}, {10, "5"}, {20, "7"}, {30, "0"}, {100, "AcDbTable"}},
               Extra});
}

// A table of 2 columns and 3 rows with a title merged over both columns,
// texts, a field cell and a block cell; its style and its field follow.
const Pairs tblEntities = join({tblHead("60", {{342, "40"}, {40, "0.1"}, {41, "0.2"}, {90, "22"}, {91, "3"},
                                               {92, "2"}, {93, "1"}, {94, "1"}}),
                                {{141, "1.5"}, {141, "1.0"}, {141, "0.9"}, {142, "4.0"}, {142, "2.5"},
                                 // (0,0): the title over both columns
                                 {171, "1"}, {172, "0"}, {173, "0"}, {174, "0"}, {175, "2"}, {176, "1"},
                                 {91, "0"}, {1, "Titel"},
                                 // (1,0): covered
                                 {171, "1"}, {173, "1"}, {175, "0"}, {176, "0"},
                                 {171, "1"}, {1, "A"}, {7, "Fett"}, {140, "0.35"},
                                 {171, "1"}, {3, "B-"}, {1, "Teil"}, {63, "3"}, {170, "5"},
                                 // (0,2): the text of a field
                                 {171, "1"}, {344, "50"}, {1, "alt"},
                                 // (1,2): a block
                                 {171, "2"}, {340, "30"}, {144, "0.5"}, {145, "90"}, {179, "1"}, {331, "70"},
                                 {300, "Wert"}}});

// Handles form two chains here. Dictionary C leads to dictionary 3F, whose entry "Mein Stil"
// points at style 40, so the style's name comes from the dictionary while its own group 3 is only
// the description. Field 50 names field 51 as its child through group 360. Inside the style each
// group 7 opens the next cell style, so the heights 0.25, 0.5 and 0.3 belong to cell styles 0, 1
// and 2.
const Pairs tblObjects{
    {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {3, "ACAD_TABLESTYLE"}, {350, "3F"},
    {0, "DICTIONARY"}, {5, "3F"}, {330, "C"}, {3, "Mein Stil"}, {350, "40"},
    {0, "TABLESTYLE"}, {5, "40"}, {102, "{ACAD_REACTORS"}, {330, "3F"}, {102, "}"}, {330, "3F"},
    {100, "AcDbTableStyle"}, {3, "Beschreibung"}, {70, "0"}, {71, "0"}, {40, "0.06"}, {41, "0.06"},
    {280, "0"}, {281, "0"},
    {7, "Standard"}, {140, "0.25"}, {170, "2"}, {62, "1"}, {63, "7"}, {283, "0"}, {274, "50"}, {284, "1"},
    {7, ""}, {140, "0.5"}, {170, "5"},
    {7, "Fett"}, {140, "0.3"}, {62, "5"},
    {0, "FIELDLIST"}, {5, "4F"}, {100, "AcDbIdSet"}, {90, "2"}, {330, "50"}, {330, "51"},
    {0, "FIELD"}, {5, "50"}, {330, "60"}, {100, "AcDbField"}, {1, "_text"}, {2, "%<\\_FldIdx 0>%"},
    {90, "1"}, {360, "51"}, {97, "0"}, {91, "63"}, {92, "0"}, {94, "59"}, {93, "0"},
    {7, "ACFD_FIELD_VALUE"}, {90, "2"}, {1, "Feldwert"}, {98, "0"},
    {0, "FIELD"}, {5, "51"}, {330, "50"}, {100, "AcDbField"}, {1, "AcVar"}, {2, "\\AcVar Date"},
    {93, "1"}, {6, "ACFD_FIELDTEXT_CHECKSUM"}, {90, "2"}, {92, "4"}, {310, "DEADBEEF"},
    {7, "ACFD_FIELD_VALUE"}, {90, "4"}, {140, "2.5"}, {301, "Feldwert"}, {98, "8"}};

// Only EDxfReadError is turned into text; any other exception leaves the constructor and fails the
// test. After a read error the converter still holds whatever was loaded, so a test that needs a
// clean read has to check that Error is empty.
struct TblLoaded {
  TkxDXFConverter C;
  std::string Error;
  explicit TblLoaded(const Pairs& P) {
    try {
      LoadDXFFromText(C, c9_dxfpaare::dxfPairsText(P));
    } catch (const EDxfReadError& e) {
      Error = e.what();
    }
  }
  // Looks only at the direct entities of the model layout, so a table inside a block is not found
  // here and has to be reached through its block. Without a model layout the list is empty.
  std::vector<TkxDXFAcadTable*> Tables() {
    std::vector<TkxDXFAcadTable*> r;
    TkxDXFLayout* l = C.GetModelLayout();
    for (int32_t i = 0; l && i < l->GetEntityCount(); ++i)
      if (auto* t = kx_cast<TkxDXFAcadTable>(l->GetEntity(i))) r.push_back(t);
    return r;
  }
  // Returns null when the model has no table, so callers assert on the result before they go on.
  TkxDXFAcadTable* Table() {
    auto t = Tables();
    return t.empty() ? nullptr : t.front();
  }
};

// Gives a missing style a printable name, so that a cell without a text style shows up as a failed
// comparison and not as a crash.
std::string tblStyleName(TkxDXFStyle* S) { return S ? S->GetName() : std::string("(keiner)"); }

TEST(C10tTables, CellsSizesStyleAndFieldOfATable) {
  TblLoaded d(tblDrawing(tblEntities, tblObjects));
  ASSERT_EQ(d.Error, "");
  TkxDXFAcadTable* t = d.Table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetHandle(), 0x60u);
  ASSERT_EQ(t->GetColumnCount(), 2);
  ASSERT_EQ(t->GetRowCount(), 3);
  EXPECT_DOUBLE_EQ(t->GetRowHeight(0), 1.5);
  EXPECT_DOUBLE_EQ(t->GetRowHeight(2), 0.9);
  EXPECT_DOUBLE_EQ(t->GetColumnWidth(0), 4.0);
  EXPECT_DOUBLE_EQ(t->GetColumnWidth(1), 2.5);
  EXPECT_DOUBLE_EQ(t->GetStyle().GetHorzMargin(), 0.1);
  EXPECT_DOUBLE_EQ(t->GetStyle().GetVertMargin(), 0.2);
  EXPECT_EQ(t->GetValueFlags(), 22u);
  EXPECT_EQ(t->GetOverrideFlags(), 3) << "groups 93 and 94 are bits 0 and 1";

  // Expected values show which cell style a row falls back to: row 0 takes cell style 1 (height
  // 0.5), row 1 takes cell style 2 ("Fett", 0.3) and row 2 takes cell style 0 (0.25). Values in
  // the cell itself win over the style, which is why cell (0,1) has 0.35 from its own group 140
  // while its neighbour (1,1) keeps 0.3.
  struct Expected {
    int32_t Column, Row;
    const char* Text;
    bool Covered, IsText;
    const char* TextStyle;
    double TextHeight;
  };
  // The field cell shows the value of its field's child; the cell text of
  // the file ("alt") is replaced when the block is made.
  const Expected cells[] = {
      {0, 0, "Titel", false, true, "Standard", 0.5},
      {1, 0, "", true, true, "Standard", 0.5},
      {0, 1, "A", false, true, "Fett", 0.35},
      {1, 1, "B-Teil", false, true, "Fett", 0.3},
      {0, 2, "Feldwert", false, true, "Standard", 0.25},
      {1, 2, "", false, false, "Standard", 0.25},
  };
  for (const Expected& e : cells) {
    SCOPED_TRACE(testing::Message() << "cell " << e.Column << "," << e.Row);
    // GetCell takes the column first and the row second, the reverse of the order in which the
    // file lists cells. Swapping them would go unnoticed on a square table.
    TkxAcadTableCell* c = t->GetCell(e.Column, e.Row);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(), e.Text);
    EXPECT_EQ(!c->IsNotCovered(), e.Covered);
    EXPECT_EQ(c->GetIsText(), e.IsText);
    EXPECT_EQ(tblStyleName(c->GetTextStyle()), e.TextStyle);
    EXPECT_DOUBLE_EQ(c->GetTextHeight(), e.TextHeight);
  }
  TkxAcadTableCell* title = t->GetCell(0, 0);
  EXPECT_EQ(title->GetSpanColumns(), 2);
  EXPECT_EQ(title->GetColumnMergeDistance(), 1);
  EXPECT_TRUE(t->GetCell(1, 1)->IsFillEnabled()) << "a fill colour other than 7 turns the fill on";
  EXPECT_EQ(t->GetCell(1, 1)->GetAlignment(), 5);
  TkxAcadTableCell* block = t->GetCell(1, 2);
  // Handles are hexadecimal text in the file, so "30" is compared with 0x30 and not with 30.
  EXPECT_EQ(block->GetBlockHandle(), 0x30u);
  EXPECT_FLOAT_EQ(block->GetBlockScale(), 0.5f);
  EXPECT_FLOAT_EQ(block->GetRotation(), 90.0f);
  EXPECT_EQ(block->GetAttDefCount(), 1);
  EXPECT_EQ(block->GetAttDefHandle(), 0x70u);
  EXPECT_EQ(block->GetAttDefText(), "Wert");

  // The style: named by its dictionary entry, three cell styles in order.
  TkxDXFAcadTableStyle* style = t->GetTableStyle();
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetName(), "Mein Stil");
  EXPECT_EQ(style->GetDescription(), "Beschreibung");
  ASSERT_NE(d.C.TableStyles, nullptr);
  EXPECT_EQ(d.C.TableStyles->GetName(), "TABLESTYLE");
  EXPECT_EQ(d.C.TableStyles->GetEntityCount(), 1);
  EXPECT_NE(style->GetDictionary(), nullptr);
  EXPECT_DOUBLE_EQ(style->GetCellStyle(0).GetTextHeight(), 0.25);
  // Group 274 holds the line weight in hundredths, so 50 in the file is read as 0.5.
  EXPECT_DOUBLE_EQ(style->GetCellStyle(0).GetBorderLineWeight(0), 0.5);
  EXPECT_EQ(style->GetCellStyle(0).GetTextColor().Value, 1);
  EXPECT_EQ(tblStyleName(style->GetCellStyle(1).GetTextStyle()), "Standard") << "an empty name means STANDARD";
  EXPECT_EQ(style->GetCellStyle(2).GetTextColor().Value, 5);

  // The fields: both in the list, the second a child of the first.
  TkxDXFField* field = t->GetCell(0, 2)->GetFieldObject();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetHandle(), 0x50u);
  EXPECT_EQ(field->Evaluator, "_text");
  // Field 50 states handle 60 as its owner in the file, yet after loading its owner is the field
  // list that names it.
  auto* list = kx_cast<TkxDXFFieldList>(field->GetOwner());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetName(), "FIELDLIST");
  EXPECT_EQ(list->GetEntityCount(), 2);
  ASSERT_EQ(field->ChildFields.size(), 1u);
  TkxDXFField* child = field->ChildFields[0];
  EXPECT_EQ(child->GetHandle(), 0x51u);
  // The child is owned by its parent field but still listed in the field list, at index 1.
  // Membership in the list therefore does not tell who the owner is.
  EXPECT_EQ(child->GetOwner(), field);
  EXPECT_EQ(list->IndexOfEntity(child), 1);
  // Data part: the key, the type and 4 bytes; value part: its items by group.
  ASSERT_EQ(child->FieldData.GetCount(), 3);
  // Five groups make up the data part, but only three become items: 6, 90 and 310. The count in
  // group 93 and the byte length in group 92 are used up while reading.
  EXPECT_EQ(child->FieldData.GetDataString(0), "ACFD_FIELDTEXT_CHECKSUM");
  EXPECT_EQ(child->FieldData.GetDataCode(2), 310);
  EXPECT_EQ(child->FieldData.GetDataType(2), xdBinary);
  // A binary item starts with its length in one byte and the data follows from index 1, so
  // DEADBEEF is stored as 4, 0xDE and so on. That single length byte limits an item to 255 bytes.
  EXPECT_EQ(child->FieldData.GetData(2)[0], 4) << "the length of the bytes";
  EXPECT_EQ(child->FieldData.GetData(2)[1], 0xDE);
  // Comparing the whole list of codes checks the order of the items as well as their number. Index
  // 2, read as a double below, is the group 140 in this list.
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < child->ValueData.GetCount(); ++i) codes.push_back(child->ValueData.GetDataCode(i));
  EXPECT_EQ(codes, (std::vector<int32_t>{7, 90, 140, 301, 98}));
  EXPECT_DOUBLE_EQ(child->ValueData.GetDataDouble(2), 2.5);

  // The block made from the cells: a fill, the four texts and the grid.
  TkxDXFBlock* b = t->GetBlock();
  ASSERT_NE(b, nullptr);
  // Searching backwards from position 0 can only match at the very start, so this is a test for
  // the prefix; the rest of the generated name is left open.
  EXPECT_EQ(b->GetName().rfind("*TkxTbl", 0), 0u) << b->GetName();
  EXPECT_EQ(d.C.BlockByName(b->GetName()), b);
  // A multiset ignores the order in which the block was filled but still notices a text that was
  // written twice. The covered cell and the block cell must add no text, and the field cell must
  // add "Feldwert" instead of "alt".
  std::multiset<std::string> texts;
  int32_t fills = 0, lines = 0;
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
    TkxDXFEntity* e = b->GetEntity(i);
    if (auto* m = kx_cast<TkxDXFMText>(e)) texts.insert(m->GetContents());
    else if (kx_cast<TkxDXFSolid>(e)) ++fills;
    else if (kx_cast<TkxDXFLine>(e)) ++lines;
  }
  EXPECT_EQ(texts, (std::multiset<std::string>{"A", "B-Teil", "Feldwert", "Titel"}));
  EXPECT_EQ(fills, 1);
  EXPECT_GT(lines, 0);
}

// Row heights and column widths come first; each group 171 steps to the next
// cell in row order. A table of hundreds of cells keeps every one of them,
// from a stream as from a text in memory.
TEST(C10tTables, CellsAreFilledInRowOrder) {
  struct Groesse {
    int32_t Rows, Columns;
  };
  // The small size is easy to follow when a check fails; the large one has 480 cells, enough to
  // show cells lost or reordered while the table grows.
  for (const Groesse g : {Groesse{3, 2}, Groesse{40, 12}}) {
    Pairs e = tblHead("60", {{91, std::to_string(g.Rows)}, {92, std::to_string(g.Columns)}});
    // Heights run 1, 2, 3 and widths 5, 6, 7, all different, so an offset computed from the wrong
    // rows or columns gives a wrong sum.
    for (int32_t r = 0; r < g.Rows; ++r) e.push_back({141, std::to_string(r + 1)});
    for (int32_t c = 0; c < g.Columns; ++c) e.push_back({142, std::to_string(c + 5)});
    std::string expected;
    for (int32_t r = 0; r < g.Rows; ++r)
      for (int32_t c = 0; c < g.Columns; ++c) {
        // The slash and the semicolon keep the joined string unambiguous: without them row 1,
        // column 11 and row 11, column 1 would both read 111.
        const std::string text = std::to_string(r) + "/" + std::to_string(c) + ";";
        e.insert(e.end(), {{171, "1"}, {1, text}});
        expected += text;
      }
    const Pairs p = tblDrawing(e, {});
    // Runs all four combinations of text or binary file and stream or memory over the same pairs,
    // each with a new converter so that nothing is carried over from the run before.
    for (bool binary : {false, true})
      for (bool stream : {false, true}) {
        SCOPED_TRACE(std::to_string(g.Rows) + " rows, " + (binary ? "binary" : "text") + (stream ? ", stream" : ""));
        TkxDXFConverter c;
        const std::string file = binary ? c9_dxfpaare::dxfPairsBinary(p) : c9_dxfpaare::dxfPairsText(p);
        if (stream) {
          std::istringstream s(file);
          LoadDXFFromStream(c, s);
        } else {
          LoadDXFFromText(c, file);
        }
        TkxDXFAcadTable* t = c.GetModelLayout() ? kx_cast<TkxDXFAcadTable>(c.GetModelLayout()->GetEntity(0)) : nullptr;
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->GetRowCount(), g.Rows);
        ASSERT_EQ(t->GetColumnCount(), g.Columns);
        std::string order;
        for (int32_t r = 0; r < g.Rows; ++r)
          for (int32_t col = 0; col < g.Columns; ++col) order += t->GetCell(col, r)->GetText();
        EXPECT_EQ(order, expected);
        // Offset 2 is the sum of the first two sizes: 1 + 2 = 3 for the rows and 5 + 6 = 11 for
        // the columns. In the table of two columns, index 2 is one past the last column, so the
        // offset there is the full width and has to be available too.
        EXPECT_DOUBLE_EQ(t->GetRowOffset(2), 3.0);
        EXPECT_DOUBLE_EQ(t->GetColumnOffset(2), 11.0);
      }
  }
}

// Inside the table part, groups 66 and 67 are cell border colours: a cell
// with them keeps its table in the model space and reads no children.
TEST(C10tTables, CellBorderColoursAreNotFlags) {
  Pairs e = tblHead("60", {{91, "1"}, {92, "1"}, {141, "1"}, {142, "5"}});
  // Border b has its colour in group 64 + b, and each value equals its border number, so a shifted
  // mapping would fail in the loop at the end.
  e.insert(e.end(), {{171, "1"}, {1, "x"}, {65, "1"}, {66, "2"}, {67, "3"}, {68, "4"}});
  // This line follows the table directly. If group 66 were taken to announce attached entities, it
  // would be read into the table and be missing from the model.
  e.insert(e.end(), {{0, "LINE"}, {5, "61"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
  TkxDXFConverter c;
  LoadDXFFromText(c, c9_dxfpaare::dxfPairsText(tblDrawing(e, {})));
  TkxDXFLayout* m = c.GetModelLayout();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetEntityCount(), 2) << "the table and the line after it, both in the model";
  auto* t = kx_cast<TkxDXFAcadTable>(m->GetEntity(0));
  ASSERT_NE(t, nullptr);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(t->GetCell(0, 0)->GetBorderColor(b).Value, b) << "border " << b;
}

TEST(C10tTables, BlockFromTheFileOrMadeFromTheCells) {
  struct Case {
    const char* Name;
    Pairs Extra;
    const char* Block;  // null: a generated one
  };
  const Case cases[] = {
      {"by name", {{2, "*T1"}}, "*T1"},
      {"by block record", {{343, "31"}}, "*T1"},
      {"named block missing", {{2, "*T9"}}, nullptr},
      {"record of no block", {{343, "99"}}, nullptr},
      {"neither", {}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    Pairs head = tblHead("60", k.Extra);
    // The name of the block reference belongs before the table part.
    Pairs e = join({head, {{91, "1"}, {92, "1"}, {141, "1"}, {142, "2"}, {171, "1"}, {1, "x"}}});
    TblLoaded d(tblDrawing(e, {}));
    ASSERT_EQ(d.Error, "");
    TkxDXFAcadTable* t = d.Table();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->GetBlock(), nullptr);
    if (k.Block) {
      EXPECT_EQ(t->GetBlock()->GetName(), k.Block);
      // Block "*T1" holds a single line in the file, so a count of 1 shows that nothing made from
      // the cells was added to it.
      EXPECT_EQ(t->GetBlock()->GetEntityCount(), 1) << "the file's block is kept as it is";
    } else {
      EXPECT_TRUE(t->IsGeneratedBlock());
      bool text = false;
      // Each text found overwrites the flag, so the last one decides; the table has one cell and
      // therefore one text to expect.
      for (int32_t i = 0; i < t->GetBlock()->GetEntityCount(); ++i)
        if (auto* m = kx_cast<TkxDXFMText>(t->GetBlock()->GetEntity(i))) text = m->GetContents() == "x";
      EXPECT_TRUE(text);
    }
    // The extents must be usable whether the block came from the file or was made from the cells.
    TFRect box;
    t->GetBox(box);
    EXPECT_FALSE(IsBadRect(box));
  }
}

TEST(C10tTables, StylesWithoutNameAndStylesOfOneName) {
  // Two styles without name (no dictionary names them).
  {
    const Pairs objects{{0, "TABLESTYLE"}, {5, "41"}, {100, "AcDbTableStyle"}, {3, "eins"},
                        {0, "TABLESTYLE"}, {5, "42"}, {100, "AcDbTableStyle"}, {3, "zwei"}, {7, "Fett"}};
    TblLoaded d(tblDrawing({}, objects));
    ASSERT_NE(d.C.TableStyles, nullptr);
    ASSERT_EQ(d.C.TableStyles->GetEntityCount(), 2);
    auto* first = kx_cast<TkxDXFAcadTableStyle>(d.C.TableStyles->GetEntity(0));
    auto* second = kx_cast<TkxDXFAcadTableStyle>(d.C.TableStyles->GetEntity(1));
    ASSERT_TRUE(first && second);
    // File order decides here: the first nameless style becomes STANDARD, and the later one gets a
    // generated name that contains its handle 42, which keeps the two apart.
    EXPECT_EQ(first->GetName(), "STANDARD");
    EXPECT_EQ(second->GetName(), "kxTableStyle_42_1");
    EXPECT_EQ(second->GetDescription(), "zwei");
    // The first style has no group 7 at all, so its three cell styles must get their text style
    // without one being read.
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_NE(first->GetCellStyle(k).GetTextStyle(), nullptr) << "every cell style gets STANDARD";
    EXPECT_EQ(tblStyleName(second->GetCellStyle(0).GetTextStyle()), "Fett");
  }
  // Two styles the dictionary gives one name: the first takes over the
  // second, and the table that waits for the second gets the first.
  {
    // Both entries of dictionary 3F are called "Gleich", one for style 40 and one for style 43.
    // Only one style object is left after loading, and it carries the content of 43: the
    // description "neu" and the height 0.7, which follows the second group 7 and so belongs to
    // cell style 1.
    const Pairs objects{{0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_TABLESTYLE"}, {350, "3F"},
                        {0, "DICTIONARY"}, {5, "3F"}, {330, "C"}, {3, "Gleich"}, {350, "40"}, {3, "Gleich"},
                        {350, "43"},
                        {0, "TABLESTYLE"}, {5, "40"}, {330, "3F"}, {3, "alt"},
                        {0, "TABLESTYLE"}, {5, "43"}, {330, "3F"}, {3, "neu"}, {7, "Standard"}, {7, "Fett"},
                        {140, "0.7"}};
    const Pairs table = join({tblHead("60", {{342, "43"}, {91, "1"}, {92, "1"}}), {{171, "1"}, {1, "x"}}});
    TblLoaded d(tblDrawing(table, objects));
    ASSERT_NE(d.C.TableStyles, nullptr);
    ASSERT_EQ(d.C.TableStyles->GetEntityCount(), 1);
    auto* s = kx_cast<TkxDXFAcadTableStyle>(d.C.TableStyles->GetEntity(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), "Gleich");
    EXPECT_EQ(s->GetDescription(), "neu");
    EXPECT_DOUBLE_EQ(s->GetCellStyle(1).GetTextHeight(), 0.7);
    ASSERT_NE(d.Table(), nullptr);
    // The table asked for handle 43, whose own object did not stay in the list. Comparing the
    // pointers shows that the table was led to the surviving style.
    EXPECT_EQ(d.Table()->GetTableStyle(), s);
    // The first row takes cell style 1.
    EXPECT_EQ(tblStyleName(d.Table()->GetCell(0, 0)->GetTextStyle()), "Fett");
  }
}

// Hostile files: whatever they claim, the read ends soon, keeps the table
// within what the file can describe, and leaves a drawing that can be used.
TEST(C10tTables, HostileTablesAndFields) {
  Pairs flipping = tblHead("60", {});
  // Each round claims 200000 x 200000 = 40 billion cells and then takes the rows back to 0. A
  // reader that made cells from the claim, even for a moment, would run out of memory or time long
  // before the 300 rounds are over.
  for (int i = 0; i < 300; ++i) flipping.insert(flipping.end(), {{91, "200000"}, {92, "200000"}, {91, "0"}});
  Pairs manyTexts = tblHead("60", {{91, "1"}, {92, "1"}, {171, "1"}});
  // Only one cell exists, so these 300 further cells have no place of their own. Their texts are
  // appended to the last cell: 300 times 10 characters gives the 3000 checked below.
  for (int i = 0; i < 300; ++i) manyTexts.insert(manyTexts.end(), {{171, "1"}, {1, "0123456789"}});
  struct Case {
    const char* Name;
    Pairs Entities, Objects, Blocks;
    int32_t Columns, Rows;  // -1: not checked
  };
  // Negative or absent counts must give a table of 0 by 0, and surplus cells or huge spans must
  // not enlarge it. Where -1 stands, the exact size is left open and only the bound by file size
  // applies.
  const Case cases[] = {
      {"lying counts",
       join({tblHead("60", {{91, "2000000000"}, {92, "2000000000"}}), {{141, "1"}, {142, "1"}, {171, "1"}, {1, "x"}}}),
       {}, {}, -1, -1},
      {"counts changing back and forth", flipping, {}, {}, -1, -1},
      {"negative counts", tblHead("60", {{91, "-5"}, {92, "-7"}, {141, "1"}, {171, "1"}, {1, "x"}}), {}, {}, 0, 0},
      {"no counts", tblHead("60", {{141, "1"}, {142, "1"}, {171, "1"}, {1, "x"}, {344, "50"}}), {}, {}, 0, 0},
      {"values that are no numbers",
       tblHead("60", {{91, "2"}, {92, "2"}, {141, "nan"}, {141, "1e999"}, {142, "inf"}, {171, "1"}, {140, "nan"}}),
       {}, {}, 2, 2},
      {"spans beyond every table",
       tblHead("60", {{91, "2"}, {92, "2"}, {171, "1"}, {175, "2147483647"}, {176, "2147483647"}, {171, "1"},
                      {175, "-2147483647"}}),
       {}, {}, 2, 2},
      {"more cells than the table has", manyTexts, {}, {}, 1, 1},
      {"a table that inserts its own block", {},
       {},
       join({{{0, "BLOCK"}, {5, "36"}, {2, "*T2"}, {70, "1"}},
             tblHead("61", {{2, "*T2"}, {343, "34"}, {91, "1"}, {92, "1"}}),
             {{0, "ENDBLK"}, {0, "BLOCK"}, {5, "37"}, {330, "31"}, {2, "*T1"}},
             tblHead("62", {{2, "*T1"}, {343, "31"}}),
             {{0, "ENDBLK"}}}),
       -1, -1},
      {"fields that lie",
       tblHead("60", {{91, "1"}, {92, "1"}, {171, "1"}, {344, "50"}, {344, "52"}, {344, "53"}}),
       {{0, "FIELD"}, {5, "52"}, {330, "52"}, {100, "AcDbField"}, {93, "1"}, {92, "2000000000"}, {310, "0102XYZ"},
        {7, "v"}, {92, "-1"}, {310, "FF"}, {330, "52"}, {92, "600"},
        {0, "FIELDLIST"}, {5, "4F"},
        {0, "FIELD"}, {5, "53"}, {330, "53"}, {100, "AcDbField"}, {7, "v"}, {92, "600"}},
       {}, 1, 1},
      {"styles and fields repeating a handle",
       tblHead("60", {{342, "40"}, {91, "1"}, {92, "1"}, {171, "1"}, {344, "50"}}),
       {{0, "FIELDLIST"}, {5, "4F"},
        {0, "TABLESTYLE"}, {5, "40"}, {3, "erster"}, {0, "TABLESTYLE"}, {5, "40"}, {3, "zweiter"},
        {0, "FIELD"}, {5, "50"}, {1, "erstes"}, {0, "FIELD"}, {5, "50"}, {1, "zweites"}},
       {}, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    const Pairs& entities = k.Entities;
    // A copy is needed because one case gets more pairs appended. They continue the last object in
    // the list, field 53, which has announced 600 bytes; six strings of 200 hex digits are 100
    // bytes each and fill exactly that. Field 53 therefore has to stay last.
    Pairs objects = k.Objects;
    // 600 bytes: items of at most 255 bytes each.
    if (k.Name == std::string_view("fields that lie"))
      for (int i = 0; i < 6; ++i) objects.push_back({310, std::string(200, 'A')});
    TblLoaded d(tblDrawing(entities, objects, k.Blocks));
    // The length of the file text is the measure for the limits below: a text of 3000 bytes allows
    // at most 1000 + 64 cells.
    const std::size_t bytes = c9_dxfpaare::dxfPairsText(tblDrawing(entities, objects, k.Blocks)).size();
    for (TkxDXFAcadTable* t : d.Tables()) {
      // The product is formed in 64 bits so that large counts cannot overflow the check itself.
      // Counting at least one row keeps the columns limited even when the table has no rows.
      EXPECT_LE(int64_t(t->GetColumnCount()) * std::max(t->GetRowCount(), 1), int64_t(bytes / 3 + 64));
      EXPECT_LE(t->GetRowCount(), int64_t(bytes / 3 + 64));
      // Visits each cell the table claims to have. The rectangles are not compared; the point is
      // that every cell within the counts exists and can be measured after odd sizes and spans.
      for (int32_t r = 0; r < t->GetRowCount(); ++r)
        for (int32_t c = 0; c < t->GetColumnCount(); ++c) {
          TFRect box;
          t->GetCell(c, r)->GetRect(box);
        }
      if (k.Columns >= 0) EXPECT_EQ(t->GetColumnCount(), k.Columns);
      if (k.Rows >= 0) EXPECT_EQ(t->GetRowCount(), k.Rows);
      EXPECT_NE(t->GetBlock(), nullptr);
    }
    if (k.Name == std::string_view("a table that inserts its own block")) {
      // These tables sit inside blocks, so the loop over the model's tables above does not see
      // them. A table whose block is the one it stands in would send anything that walks the
      // drawing round in a circle.
      for (const char* name : {"*T1", "*T2"}) {
        TkxDXFBlock* b = d.C.BlockByName(name);
        ASSERT_NE(b, nullptr);
        for (int32_t i = 0; i < b->GetEntityCount(); ++i)
          if (auto* t = kx_cast<TkxDXFAcadTable>(b->GetEntity(i))) EXPECT_NE(t->GetBlock(), b) << name;
      }
    }
    if (k.Name == std::string_view("more cells than the table has"))
      EXPECT_EQ(d.Table()->GetCell(0, 0)->GetText().size(), 3000u) << "the surplus cells all land in the last";
    if (k.Name == std::string_view("styles and fields repeating a handle")) {
      // The first of a handle serves the table.
      TkxDXFAcadTable* t = d.Table();
      ASSERT_NE(t, nullptr);
      ASSERT_NE(t->GetTableStyle(), nullptr);
      EXPECT_EQ(t->GetTableStyle()->GetDescription(), "erster");
      ASSERT_NE(t->GetCell(0, 0)->GetFieldObject(), nullptr);
      EXPECT_EQ(t->GetCell(0, 0)->GetFieldObject()->Evaluator, "erstes");
    }
    if (k.Name == std::string_view("fields that lie")) {
      // The cell names fields 50, 52 and 53 in turn. There is no object 50, and the last
      // reference, 53, is the one the cell ends up with.
      TkxDXFAcadTable* t = d.Table();
      ASSERT_NE(t, nullptr);
      // Field 52 came before the list: it stays in the OBJECTS section and
      // is no child of itself; field 53 is in the list.
      TkxDXFField* f = t->GetCell(0, 0)->GetFieldObject();
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->GetHandle(), 0x53u);
      // Field 53 gives its own handle as owner. It must not be entered among its own children, and
      // its owner becomes the field list instead.
      EXPECT_TRUE(f->ChildFields.empty());
      EXPECT_NE(kx_cast<TkxDXFFieldList>(f->GetOwner()), nullptr);
      // Six groups of 100 bytes are repacked into items of at most 255 bytes: 255 + 255 + 90 =
      // 600, hence three chunks. The lengths are added up from the first byte of each item.
      int32_t chunks = 0, total = 0;
      for (int32_t i = 0; i < f->ValueData.GetCount(); ++i)
        if (f->ValueData.GetDataType(i) == xdBinary) {
          ++chunks;
          total += f->ValueData.GetData(i)[0];
        }
      EXPECT_EQ(chunks, 3);
      EXPECT_EQ(total, 600);
    }
  }
}

// A table read before its style (OBJECTS first) and a load into a drawing
// that held table styles before.
TEST(C10tTables, StyleBeforeTheTableAndASecondLoad) {
  // Cell style 1 serves the first row.
  const Pairs style{{0, "TABLESTYLE"}, {5, "40"}, {100, "AcDbTableStyle"}, {7, "Standard"}, {7, "Fett"}};
  const Pairs table = join({tblHead("60", {{342, "40"}, {91, "1"}, {92, "1"}}), {{171, "1"}, {1, "x"}}});
  // A section with the style is put in front of a whole drawing, whose own OBJECTS section stays
  // empty. The style is thus already there when the table names handle 40, the reverse of the
  // usual order.
  Pairs p = join({{{0, "SECTION"}, {2, "OBJECTS"}}, style, {{0, "ENDSEC"}}});
  Pairs rest = tblDrawing(table, {});
  p.insert(p.end(), rest.begin(), rest.end());
  TblLoaded d(p);
  ASSERT_NE(d.Table(), nullptr);
  ASSERT_NE(d.Table()->GetTableStyle(), nullptr);
  // Cell style 0 has "Standard" and cell style 1 has "Fett", so this result can only come from the
  // linked style being applied to row 0.
  EXPECT_EQ(tblStyleName(d.Table()->GetCell(0, 0)->GetTextStyle()), "Fett");
  // Loads a drawing without tables or styles into the same converter. Pointers taken from the
  // first load must not be used after this line.
  LoadDXFFromText(d.C, c9_dxfpaare::dxfPairsText(tblDrawing({}, {})));
  EXPECT_EQ(d.C.TableStyles ? d.C.TableStyles->GetEntityCount() : 0, 0) << "the styles of the drawing before are gone";
}

}  // namespace c10t_tables
