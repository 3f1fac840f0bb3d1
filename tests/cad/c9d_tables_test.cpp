// Table cells, cell styles, table styles and tables: a cell's text height,
// colours and borders resolved through the cell, the table and the linked
// table style; overrides recorded only where a value differs; the grid's
// sizes, defaults, merges and cell geometry; block names and copies.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxtablecells.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace c9d_tables {
using namespace kv::cad;

// A table of 3 columns and 4 rows linked to a table style whose three cell
// styles differ in every property.
struct C9dLinkedTable {
  TkxDXFAcadTableStyle Style;
  TkxDXFAcadTable Table;
  TkxDXFStyle TextA, TextB;
  C9dLinkedTable() {
    for (int k = 0; k < 3; ++k) {
      TkxAcadTableCellStyle& cs = Style.GetCellStyle(k);
      cs.SetTextHeight(1.0 + k);
      cs.SetTextColor(TkxColorCAD(0, 10 + k));
      cs.SetFillColor(TkxColorCAD(0, 20 + k));
      cs.SetFillEnabled(k == 1);
      cs.SetAlignment(4 + k);
      cs.SetTextStyle(k == 2 ? &TextB : &TextA);
      for (int b = 0; b < 6; ++b) {
        cs.SetBorderColor(b, TkxColorCAD(0, 30 + k));
        cs.SetBorderLineWeight(b, 0.1 * (k + 1));
        cs.SetBorderVisible(b, k != 2);
      }
    }
    Table.SetSize(3, 4);
    Table.SetTableStyle(&Style);
  }
};

TEST(C9dTables, CellStyleDefaultsAndAssignment) {
  TkxDXFAcadTableStyle ts;
  EXPECT_DOUBLE_EQ(ts.GetHorzMargin(), 0.06);
  EXPECT_DOUBLE_EQ(ts.GetVertMargin(), 0.06);
  for (int k = 0; k < 3; ++k) {
    const TkxAcadTableCellStyle& cs = ts.GetCellStyle(k);
    EXPECT_EQ(cs.GetKind(), k);
    EXPECT_EQ(cs.GetOwner(), &ts);
    EXPECT_EQ(cs.GetAlignment(), 2);
    EXPECT_FALSE(cs.GetFillEnabled());
    EXPECT_EQ(cs.GetFillColor().Value, 7);
    EXPECT_EQ(cs.GetTextColor().Value, 0);
    EXPECT_DOUBLE_EQ(cs.GetTextHeight(), 0.18);
    EXPECT_EQ(cs.GetBorderCount(), 6);
    for (int b = 0; b < 6; ++b) {
      EXPECT_EQ(cs.GetBorderColor(b).Value, 0);
      EXPECT_DOUBLE_EQ(cs.GetBorderLineWeight(b), -2);
      EXPECT_TRUE(cs.GetBorderVisible(b));
    }
  }
  // Out-of-range borders and override numbers are harmless.
  TkxAcadTableCellStyle& d = ts.GetCellStyle(0);
  d.SetBorderColor(6, TkxColorCAD(0, 3));
  d.SetBorderVisible(-1, false);
  EXPECT_TRUE(d.GetBorderVisible(-1));
  d.SetOverridden(8, true);
  EXPECT_FALSE(d.IsOverridden(8));
  d.SetOverridden(5, true);
  EXPECT_TRUE(d.IsOverridden(5));
  // Assignment takes everything but the kind.
  d.SetTextHeight(2.5);
  ts.AssignCellStyle(1, d);
  EXPECT_DOUBLE_EQ(ts.GetCellStyle(1).GetTextHeight(), 2.5);
  EXPECT_TRUE(ts.GetCellStyle(1).IsOverridden(5));
  EXPECT_EQ(ts.GetCellStyle(1).GetKind(), 1);
}

TEST(C9dTables, CellReadsThroughTheLinkedTableStyle) {
  C9dLinkedTable f;
  // Row 0 title (cell style 1), row 1 header (2), rows 2.. data (0).
  const std::vector<std::pair<int, int>> rowKind = {{0, 1}, {1, 2}, {2, 0}, {3, 0}};
  for (auto [row, kind] : rowKind) {
    SCOPED_TRACE(row);
    TkxAcadTableCell* c = f.Table.GetCell(1, row);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetKind(), kind);
    EXPECT_DOUBLE_EQ(c->GetTextHeight(), 1.0 + kind);
    EXPECT_EQ(c->GetTextColor().Value, 10 + kind);
    EXPECT_EQ(c->GetFillColor().Value, 20 + kind);
    EXPECT_EQ(c->IsFillEnabled(), kind == 1);
    EXPECT_EQ(c->GetAlignment(), 4 + kind);
    EXPECT_EQ(c->GetTextStyle(), kind == 2 ? &f.TextB : &f.TextA);
    for (int b : {cbTop, cbRight, cbBottom, cbLeft}) {
      EXPECT_EQ(c->GetBorderColor(b).Value, 30 + kind);
      EXPECT_DOUBLE_EQ(c->GetBorderLineWeight(b), 0.1 * (kind + 1));
      EXPECT_EQ(c->GetBorderVisible(b), kind != 2);
    }
    // Borders 0 and 3 are no edges: always the cell's own values.
    EXPECT_EQ(c->GetBorderColor(0).Value, 0);
    EXPECT_DOUBLE_EQ(c->GetBorderLineWeight(3), -2);
  }
  // The same value as the style records no override.
  TkxAcadTableCell* header = f.Table.GetCell(0, 1);
  header->SetTextHeight(3.0);
  EXPECT_EQ(header->GetOverrideFlags() & cfTextHeight, 0u);
  header->SetTextHeight(5.0);
  EXPECT_EQ(header->GetOverrideFlags() & cfTextHeight, cfTextHeight);
  EXPECT_DOUBLE_EQ(header->GetTextHeight(), 5.0);
  EXPECT_DOUBLE_EQ(f.Style.GetCellStyle(2).GetTextHeight(), 3.0);
  // A changed table style reaches every cell that does not override.
  f.Style.GetCellStyle(2).SetTextHeight(4.0);
  EXPECT_DOUBLE_EQ(f.Table.GetCell(2, 1)->GetTextHeight(), 4.0);
  EXPECT_DOUBLE_EQ(header->GetTextHeight(), 5.0);
}

TEST(C9dTables, CellSettersRecordOverridesOnlyWhereTheyDiffer) {
  C9dLinkedTable f;
  TkxAcadTableCell* c = f.Table.GetCell(2, 3);  // a data cell
  TkxAcadTableCellStyle& own = c->GetOwnStyle();

  c->SetAlignment(4);
  EXPECT_FALSE(own.IsOverridden(cpAlignment));
  c->SetAlignment(9);
  EXPECT_TRUE(own.IsOverridden(cpAlignment));
  EXPECT_EQ(c->GetAlignment(), 9);
  c->SetTextColor(TkxColorCAD(0, 10));
  EXPECT_FALSE(own.IsOverridden(cpTextColor));
  c->SetTextColor(TkxColorCAD(1, 0x123456));
  EXPECT_TRUE(own.IsOverridden(cpTextColor));
  EXPECT_EQ(c->GetTextColor().Value, 0x123456);
  c->SetTextStyle(&f.TextB);
  EXPECT_TRUE(own.IsOverridden(cpTextStyle));
  c->SetTextStyle(&f.TextA);
  EXPECT_FALSE(own.IsOverridden(cpTextStyle));

  // Border 5 (top): colour bit 0x40 and edge bit 1, both cleared again by
  // the style's value.
  c->SetBorderColor(cbTop, TkxColorCAD(0, 99));
  EXPECT_EQ(c->GetOverrideFlags(), 0x40u);
  EXPECT_EQ(c->GetFlags(), 1u);
  EXPECT_EQ(c->GetBorderColor(cbTop).Value, 99);
  c->SetBorderColor(cbTop, TkxColorCAD(0, 30));
  EXPECT_EQ(c->GetOverrideFlags(), 0u);
  EXPECT_EQ(c->GetFlags(), 0u);
  // The bits of each border property.
  struct BorderCase {
    int Border;
    uint32_t Weight, Visible, Edge;
  };
  for (BorderCase b : {BorderCase{cbTop, 0x400, 0x4000, 1}, BorderCase{cbRight, 0x800, 0x8000, 2},
                       BorderCase{cbBottom, 0x1000, 0x10000, 4}, BorderCase{cbLeft, 0x2000, 0x20000, 8}}) {
    SCOPED_TRACE(b.Border);
    c->SetBorderLineWeight(b.Border, 0.7);
    EXPECT_EQ(c->GetOverrideFlags(), b.Weight);
    EXPECT_EQ(c->GetFlags(), b.Edge);
    c->SetBorderVisible(b.Border, false);
    EXPECT_EQ(c->GetOverrideFlags(), b.Weight | b.Visible);
    EXPECT_FALSE(c->GetBorderVisible(b.Border));
    c->SetBorderLineWeight(b.Border, 0.1);
    c->SetBorderVisible(b.Border, true);
    EXPECT_EQ(c->GetOverrideFlags(), 0u);
    EXPECT_EQ(c->GetFlags(), 0u);
  }

  // Fill colour index 7 disables the fill; another colour enables it.
  c->SetFillColor(TkxColorCAD(0, 3));
  EXPECT_TRUE(c->IsFillEnabled());
  EXPECT_TRUE(own.IsOverridden(cpFillColor));
  c->SetFillColor(TkxColorCAD(0, 7));
  EXPECT_FALSE(c->IsFillEnabled());
  EXPECT_FALSE(own.IsOverridden(cpFillEnabled)) << "false is the data style's own value";

  // Two cells' borders compare by their resolved values.
  TkxAcadTableCell* other = f.Table.GetCell(1, 3);
  EXPECT_TRUE(c->BordersEqual(cbTop, *other, cbBottom));
  other->SetBorderColor(cbBottom, TkxColorCAD(0, 1));
  EXPECT_FALSE(c->BordersEqual(cbTop, *other, cbBottom));
}

TEST(C9dTables, CellWithoutTableStyleKeepsItsOverrides) {
  TkxDXFAcadTable t;
  t.SetSize(2, 2);
  TkxAcadTableCell* c = t.GetCell(0, 0);
  EXPECT_FALSE(c->HasTableStyle());
  EXPECT_EQ(c->GetKind(), ckData) << "the stored kind";
  EXPECT_EQ(c->GetTableCellStyle(), nullptr);
  c->SetTextHeight(0.18);
  EXPECT_EQ(c->GetOverrideFlags(), cfTextHeight);
  c->SetAlignment(2);
  c->SetTextColor(TkxColorCAD(0, 0));
  c->SetBorderVisible(cbLeft, true);
  EXPECT_TRUE(c->GetOwnStyle().IsOverridden(cpAlignment));
  EXPECT_TRUE(c->GetOwnStyle().IsOverridden(cpTextColor));
  EXPECT_EQ(c->GetOverrideFlags(), cfTextHeight | 0x20000u);
  EXPECT_EQ(c->GetFlags(), 8u);
  c->SetFillEnabled(true);
  EXPECT_TRUE(c->GetOwnStyle().IsOverridden(cpFillEnabled));
  c->SetFillEnabled(false);
  EXPECT_FALSE(c->GetOwnStyle().IsOverridden(cpFillEnabled));
  c->SetTextHeight(2);
  EXPECT_DOUBLE_EQ(c->GetTextHeight(), 2);
  EXPECT_EQ(c->GetOwnStyle().GetOwner(), &t.GetStyle());
  // A cell outside any table.
  TkxAcadTableCell loose(nullptr, ckTitle, 0, 0);
  EXPECT_EQ(loose.GetOwnStyle().GetOwner(), nullptr);
  EXPECT_EQ(loose.GetOwnStyle().GetKind(), ckTitle);
  TFRect r;
  EXPECT_FALSE(loose.GetRect(r));
}

TEST(C9dTables, SizesAndDefaults) {
  TkxDXFAcadTable t;
  t.SetSize(3, 4);
  EXPECT_EQ(t.GetColumnCount(), 3);
  EXPECT_EQ(t.GetRowCount(), 4);
  // Nothing stored yet: the defaults from the text size 0.18.
  TkxDXFAcadTable empty;
  for (int i : {0, 1, 7}) {
    EXPECT_NEAR(empty.GetRowHeight(i), 0.3, 1e-12);
    EXPECT_NEAR(empty.GetColumnWidth(i), 3.0, 1e-12);
  }
  EXPECT_EQ(empty.GetRowHeight(-1), 0);
  EXPECT_EQ(empty.GetCell(0, 0), nullptr) << "no rows, no cell";
  // The drawing's text size counts.
  TkxDXFConverter conv;
  conv.GetHeadVarStruct().TextSize = 2.5;
  empty.Loaded(&conv);
  EXPECT_NEAR(empty.GetRowHeight(0), 2.62, 1e-12);

  t.SetRowHeight(0, 1.0);
  t.SetRowHeight(3, 4.0);
  t.SetColumnWidth(1, 7.0);
  EXPECT_DOUBLE_EQ(t.GetRowHeight(9), 4.0) << "beyond the count: the last";
  EXPECT_DOUBLE_EQ(t.GetRowOrColumnSize(false, 1), 7.0);
  // Inserting copies the height of the row at that place.
  t.GetCell(0, 3)->SetText("unten");
  t.InsertRow(3);
  EXPECT_EQ(t.GetRowCount(), 5);
  EXPECT_DOUBLE_EQ(t.GetRowHeight(3), 4.0);
  EXPECT_EQ(t.GetCell(0, 4)->GetText(), "unten");
  EXPECT_EQ(t.GetCell(0, 4)->GetRow(), 4);
  t.InsertColumn(0);
  EXPECT_EQ(t.GetColumnCount(), 4);
  EXPECT_DOUBLE_EQ(t.GetColumnWidth(2), 7.0);
  EXPECT_EQ(t.GetCell(1, 4)->GetText(), "unten");
  t.DeleteColumn(0);
  t.DeleteRow(0);
  EXPECT_EQ(t.GetCell(0, 3)->GetText(), "unten");
  EXPECT_EQ(t.GetCell(0, 3)->GetColumn(), 0);
  t.DeleteRow(17);  // outside: nothing
  EXPECT_EQ(t.GetRowCount(), 4);
  t.SetRowCount(2);
  t.SetColumnCount(5);
  EXPECT_EQ(t.GetRowCount(), 2);
  EXPECT_EQ(t.GetColumnCount(), 5);

  // Indices are limited to the table; a new cell gets the kind of its row.
  TkxDXFAcadTable g;
  g.SetSize(3, 4);
  TkxAcadTableCell* c = g.GetCell(5, -1);
  EXPECT_EQ(c->GetColumn(), 2);
  EXPECT_EQ(c->GetRow(), 0);
  EXPECT_EQ(c->GetOwnStyle().GetKind(), ckTitle);
  EXPECT_EQ(g.GetCell(2, 0), c);
  EXPECT_EQ(g.GetCell(0, 1)->GetOwnStyle().GetKind(), ckHeader);
  EXPECT_EQ(g.GetCell(0, 99)->GetOwnStyle().GetKind(), ckData);
}

TEST(C9dTables, MergesWalksAndGeometry) {
  TkxDXFAcadTable t;
  t.SetSize(4, 3);
  t.SetColumnWidth(0, 3);
  t.SetColumnWidth(1, 1);
  t.SetColumnWidth(2, 2);
  t.SetColumnWidth(3, 5);
  t.SetRowHeight(0, 0.5);
  t.SetRowHeight(1, 0.25);
  t.SetRowHeight(2, 1);
  TkxAcadTableCell* origin = t.GetCell(1, 0);
  origin->SetSpanColumns(2);
  t.Loaded(nullptr);  // the spans become merges
  EXPECT_TRUE(origin->IsNotCovered());
  EXPECT_TRUE(origin->IsInMerge());
  EXPECT_EQ(origin->GetColumnMergeDistance(), 1);
  EXPECT_FALSE(t.GetCell(2, 0)->IsNotCovered());
  EXPECT_EQ(t.GetCell(2, 0)->GetColumnMergeDistance(), 0);
  TFRect r;
  ASSERT_TRUE(origin->GetRect(r));
  EXPECT_DOUBLE_EQ(r.Left, 3);
  EXPECT_DOUBLE_EQ(r.Right, 6);
  EXPECT_DOUBLE_EQ(r.Top, 0);
  EXPECT_DOUBLE_EQ(r.Bottom, -0.5);
  EXPECT_FALSE(t.GetCell(2, 0)->GetRect(r)) << "a covered cell has no rectangle";
  // Offsets beyond the stored columns continue with the last width; a
  // changed width is seen at once.
  EXPECT_DOUBLE_EQ(t.GetColumnOffset(6), 21);
  t.SetColumnWidth(0, 4);
  EXPECT_DOUBLE_EQ(t.GetColumnOffset(2), 5);
  t.SetColumnWidth(0, 3);

  // A merge of two rows and three columns, limited to the table.
  t.SetMergeRange(2, 1, 5, 1);
  TkxAcadTableCell* m = t.GetCell(2, 1);
  EXPECT_EQ(m->GetSpanColumns(), 2);
  EXPECT_EQ(m->GetSpanRows(), 2);
  EXPECT_EQ(t.GetCell(2, 2)->GetRowMergeDistance(), 0);
  EXPECT_EQ(t.GetCell(2, 2)->GetColumnMergeDistance(), 1);
  EXPECT_EQ(t.GetCell(3, 1)->GetRowMergeDistance(), 1);
  ASSERT_TRUE(m->GetRect(r));
  EXPECT_DOUBLE_EQ(r.Left, 4);
  EXPECT_DOUBLE_EQ(r.Right, 11);
  EXPECT_DOUBLE_EQ(r.Top, -0.5);
  EXPECT_DOUBLE_EQ(r.Bottom, -1.75);

  // Spans as read from a file may be nonsense: none or too many.
  TkxDXFAcadTable odd;
  odd.SetSize(2, 2);
  odd.GetCell(0, 0)->SetSpanColumns(-3);
  odd.GetCell(1, 0)->SetSpanRows(50);
  odd.Loaded(nullptr);
  EXPECT_EQ(odd.GetCell(0, 0)->GetSpanColumns(), 1);
  EXPECT_TRUE(odd.GetCell(0, 0)->IsNotCovered());
  EXPECT_EQ(odd.GetCell(1, 0)->GetSpanRows(), 2);
  EXPECT_FALSE(odd.GetCell(1, 1)->IsNotCovered());
  EXPECT_TRUE(odd.GetCell(0, 1)->IsNotCovered());

  // The walk: rows top to bottom, columns left to right, stoppable.
  std::vector<std::pair<int, int>> seen;
  auto note = [&](void*, int32_t c, int32_t row, TkxDXFAcadTable&) {
    seen.emplace_back(c, row);
    return seen.size() < 5;
  };
  EXPECT_FALSE(t.ForEachCell(note, nullptr));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}}));
  seen.clear();
  EXPECT_TRUE(t.ForEachCellInRect({1, 1, 2, 9}, note, nullptr));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
  EXPECT_TRUE(t.ForEachCell(nullptr, nullptr));
}

TEST(C9dTables, TableStylesAndBlocks) {
  TkxDXFConverter conv;
  // Loading a table style gives its cell styles the standard text style.
  auto* ts = static_cast<TkxDXFAcadTableStyle*>(conv.FindOrCreateTableEntry("Tabelle", skTableStyle));
  ASSERT_NE(ts, nullptr);
  EXPECT_NE(kx_cast<TkxDXFAcadTableStyle>(ts), nullptr);
  TkxDXFStyle* standard = conv.StyleByName("STANDARD");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ts->GetCellStyle(k).GetTextStyle(), standard);

  // Linking a style hands its text styles to cells that keep none of their own.
  TkxDXFStyle* romans = conv.StyleByName("ROMANS");
  ts->GetCellStyle(ckHeader).SetTextStyle(romans);
  TkxDXFAcadTable t;
  t.SetSize(2, 3);
  TkxAcadTableCell* own = t.GetCell(1, 1);
  own->SetTextStyle(standard);  // no linked style yet: an override
  t.GetCell(0, 1);
  t.SetTableStyle(ts);
  EXPECT_EQ(t.GetCell(0, 1)->GetOwnStyle().GetTextStyle(), romans);
  EXPECT_EQ(own->GetOwnStyle().GetTextStyle(), standard);

  // Block names skip names in use; the counter follows.
  conv.TableBlockCounter = 4;
  auto* taken = new TkxDXFBlock();
  taken->SetName("*TkxTbl5");
  conv.GetSection(skBlocks)->AddEntity(taken);
  EXPECT_EQ(TkxDXFAcadTable::MakeBlockName(&conv), "*TkxTbl6");
  EXPECT_EQ(conv.TableBlockCounter, 6);
  EXPECT_TRUE(t.IsGeneratedBlock());
  TkxDXFBlock* b = t.CreateBlock(&conv);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetName(), "*TkxTbl7");
  EXPECT_EQ(conv.BlockByName("*TkxTbl7"), b);
  EXPECT_TRUE(t.IsGeneratedBlock());

  // A copy keeps its own (generated) block but takes grid, cells and styles.
  t.SetRowHeight(2, 9);
  t.GetCell(1, 2)->SetText("Wert");
  t.GetStyle().SetHorzMargin(0.5);
  TkxDXFAcadTable copy;
  copy.AssignEntity(&t);
  EXPECT_EQ(copy.GetBlock(), nullptr);
  EXPECT_EQ(copy.GetTableStyle(), ts);
  EXPECT_DOUBLE_EQ(copy.GetStyle().GetHorzMargin(), 0.5);
  EXPECT_EQ(copy.GetRowCount(), 3);
  EXPECT_DOUBLE_EQ(copy.GetRowHeight(2), 9);
  EXPECT_EQ(copy.GetCell(1, 2)->GetText(), "Wert");
  EXPECT_NE(copy.GetCell(1, 2), t.GetCell(1, 2));
  EXPECT_EQ(copy.GetCell(1, 2)->GetTable(), &copy);
  EXPECT_EQ(copy.GetCell(1, 2)->GetOwnStyle().GetOwner(), &copy.GetStyle());
  // A drawing's own block is shared by a copy.
  b->SetName("Tabelle1");
  EXPECT_FALSE(t.IsGeneratedBlock());
  TkxDXFAcadTable copy2;
  copy2.AssignEntity(&t);
  EXPECT_EQ(copy2.GetBlock(), b);

  // SetCell copies the values but the cell stays where it is.
  t.SetCell(0, 0, *t.GetCell(1, 2));
  EXPECT_EQ(t.GetCell(0, 0)->GetText(), "Wert");
  EXPECT_EQ(t.GetCell(0, 0)->GetRow(), 0);
  EXPECT_EQ(t.GetCell(0, 0)->GetKind(), ckTitle);
}

TEST(C9dTables, LoadingRunsTheGeneratorOnlyWhenReady) {
  TkxDXFConverter conv;
  int runs = 0;
  // The program's generator comes back after the test, whatever happens.
  struct Restore {
    decltype(TableBlockGenerator) Saved = TableBlockGenerator;
    ~Restore() { TableBlockGenerator = Saved; }
  } restore;
  TableBlockGenerator = [&](TkxDXFConverter& c, TkxDXFAcadTable& t) {
    ++runs;
    return t.CreateBlock(&c);
  };
  TkxDXFAcadTable t;
  t.SetSize(1, 1);
  conv.SetLoading(true);
  t.Loaded(&conv);
  EXPECT_EQ(runs, 0) << "not while the drawing loads";
  conv.SetLoading(false);
  t.Loaded(&conv);
  EXPECT_EQ(runs, 1);
  ASSERT_NE(t.GetBlock(), nullptr);
  t.SetGenerationSwitch(true);
  t.Loaded(&conv);
  EXPECT_EQ(runs, 1);
}

}  // namespace c9d_tables
