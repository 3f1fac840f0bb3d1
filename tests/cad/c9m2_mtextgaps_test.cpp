// Multi-line text layout: table cells wrapped word by word, and the "\$"
// code that returns to the insertion point x of its group's first piece.
// Measured through the font service with fixed metrics (characters 0.5 h
// wide and h high).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxmtextlayout.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace c9m2_mtextgaps {
using namespace kv::cad;

constexpr double c9m2Eps = 1e-6;

struct TkxC9m2Drawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9m2Drawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }
  std::unique_ptr<TkxDXFMText> load(const std::string& Contents, float Width, bool Cell) {
    auto m = std::make_unique<TkxDXFMText>();
    m->Contents = Contents;
    m->TextHeight = 1;
    m->RectWidth = Width;
    m->Attachment = 1;
    m->TableCellText = Cell;
    m->Loaded(&Conv);
    return m;
  }
};

struct C9m2Piece {
  const char* Text;
  double X, Y;
};

void c9m2Expect(const TkxDXFMText& M, const std::vector<C9m2Piece>& Want) {
  std::vector<TkxDXFText*> got;
  for (int32_t i = 0; i < M.GetBlock()->GetEntityCount(); ++i)
    if (auto* t = kx_cast<TkxDXFText>(M.GetBlock()->GetEntity(i))) got.push_back(t);
  ASSERT_EQ(got.size(), Want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i);
    EXPECT_EQ(got[i]->GetText(), Want[i].Text);
    EXPECT_NEAR(got[i]->GetPoint1().X, Want[i].X, c9m2Eps);
    EXPECT_NEAR(got[i]->GetPoint1().Y, Want[i].Y, c9m2Eps);
    // A piece starts a line exactly when it stands at the left edge.
    EXPECT_EQ(MTextPieceRecord(*got[i]).StartsLine != 0, i == 0 || Want[i].Y != Want[i - 1].Y);
  }
}

struct C9m2Case {
  const char* Contents;
  float Width;
  bool Cell;
  std::vector<C9m2Piece> Pieces;
};

void c9m2Run(const std::vector<C9m2Case>& Cases) {
  for (const C9m2Case& k : Cases) {
    SCOPED_TRACE(testing::Message() << k.Contents << " width " << k.Width << (k.Cell ? " cell" : ""));
    TkxC9m2Drawing d;
    auto m = d.load(k.Contents, k.Width, k.Cell);
    c9m2Expect(*m, k.Pieces);
  }
}

TEST(C9m2CellWrap, EveryWordIsAPieceOfItsOwn) {
  c9m2Run({
      // Each word keeps the blanks after it and follows the one before.
      {"aaa bbb ccc", 100, true, {{"aaa ", 0, 0}, {"bbb ", 2, 0}, {"ccc", 4, 0}}},
      {"aaa  bb", 100, true, {{"aaa  ", 0, 0}, {"bb", 2.5, 0}}},
      // A word after a tab is tabbed once, the words after it follow it.
      {"a^Ibb cc", 100, true, {{"a", 0, 0}, {"bb ", 4, 0}, {"cc", 5.5, 0}}},
      // Ordinary texts keep their pieces whole.
      {"aaa bbb ccc", 100, false, {{"aaa bbb ccc", 0, 0}}},
  });
}

TEST(C9m2CellWrap, WordsWrapAndCutOneByOne) {
  c9m2Run({
      {"aaa bbb ccc ddd", 4, true, {{"aaa ", 0, 0}, {"bbb ", 2, 0}, {"ccc ", 0, -1}, {"ddd", 2, -1}}},
      // A word joined to the one before by a format change is cut where the
      // line ends; its rest starts the next line.
      {"aaa bbb{\\C1;ccc}", 4, true, {{"aaa ", 0, 0}, {"bbb", 2, 0}, {"c", 3.5, 0}, {"cc", 0, -1}}},
      // A long word moves to a line of its own and is cut there; a cut on a
      // blank keeps one blank.
      {"aa bbbbbbbb cc", 2, true, {{"aa ", 0, 0}, {"bbbb", 0, -1}, {"bbbb ", 0, -2}, {"cc", 0, -3}}},
      // Blanks that would begin a new line are dropped with their piece.
      {"aaa {\\C1;   }b", 2, true, {{"aaa ", 0, 0}, {"b", 0, -1}}},
      // A word wider than the cell is cut even at the start of the text.
      {"aaaaa", 1, true, {{"aa", 0, 0}, {"aa", 0, -1}, {"a", 0, -2}}},
  });
}

// The rest of a wrapped piece that followed a tab starts its line at the
// left edge, not at the next tab stop.
TEST(C9m2Wrap, WrappedRestRepeatsNoTab) {
  c9m2Run({
      {"a^Ibbb ccc", 6, false, {{"a", 0, 0}, {"bbb", 4, 0}, {"ccc", 0, -1}}},
      {"a^Ibbbbbbb", 3, true, {{"a", 0, 0}, {"bbbbb", 4, 0}, {"bb", 0, -1}}},
  });
}

TEST(C9m2Dollar, BackToTheGroupsFirstPiece) {
  c9m2Run({
      // The group's first piece starts its line: so does the piece after "\$".
      {"AB\\$CD", 0, false, {{"AB", 0, 0}, {"CD", 0, -1}}},
      {"AB\\$CD\\$EF", 0, false, {{"AB", 0, 0}, {"CD", 0, -1}, {"EF", 0, -2}}},
      {"AB\\$CD", 100, true, {{"AB", 0, 0}, {"CD", 0, -1}}},
      // Inside a line the piece stays on it ...
      {"X {AB \\$CD}", 0, false, {{"X ", 0, 0}, {"AB ", 1, 0}, {"CD", 2.5, 0}}},
      // ... but reaches back to where its group began, so it wraps sooner.
      {"X {AB \\$CD}", 4, false, {{"X ", 0, 0}, {"AB ", 1, 0}, {"CD", 0, -1}}},
      {"X {AB \\$CD}", 5, false, {{"X ", 0, 0}, {"AB ", 1, 0}, {"CD", 2.5, 0}}},
      // Without a group before it the code does nothing.
      {"\\$CD", 0, false, {{"CD", 0, 0}}},
  });
}

}  // namespace c9m2_mtextgaps
