// MText entities: their own block placed by the attachment point, rotation
// and direction, walked like an insert; copies, properties and the MTexts
// that stand in for underlined texts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace c9m_mtext {
using namespace kv::cad;

constexpr double c9mmEps = 1e-6;

// Fake is declared before Conv, so the fake font service is in place before the converter is built
// and goes away only after it. With "Fake Sans" behind STANDARD, every expected number below
// follows from characters half as wide as high.
struct TkxC9mmDrawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9mmDrawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }
};

// "AB" of height 1: a block box 1 wide from y 0 down to -1.
TkxDXFMText* c9mmMake(const char* Contents = "AB", uint8_t Attachment = 1, float Width = 0) {
  // The caller owns the raw pointer. The text is not loaded yet: its block gets its pieces in
  // Loaded or ParseContents, so a test can still change fields first.
  auto* m = new TkxDXFMText();
  m->Contents = Contents;
  m->TextHeight = 1;
  m->Attachment = Attachment;
  m->RectWidth = Width;
  m->SetPoint({10, 20, 0});
  return m;
}

TFRect c9mmBox(const TkxDXFEntity& E) {
  TFRect b;
  E.GetBox(b);
  return b;
}

TEST(C9mMText, AttachmentPointsMoveTheBlock) {
  struct Case {
    uint8_t Attachment;
    float Width;
    // Expected left and top edge of the box around the letters. With attachment 5 the box of 1 by
    // 1 is centred on (10, 20), which gives 9.5 and 20.5. With width 4 the reference box runs from
    // 8 to 12 and the centred line starts 1.5 inside it, again at 9.5.
    double Left, Top;
  } cases[] = {
      {1, 0, 10, 20},     {2, 0, 9.5, 20},    {3, 0, 9, 20},      {4, 0, 10, 20.5}, {5, 0, 9.5, 20.5},
      {6, 0, 9, 20.5},    {7, 0, 10, 21},     {8, 0, 9.5, 21},    {9, 0, 9, 21},
      // The reference width widens the box whose centre or right edge lands
      // on the insertion point; the line moves inside it.
      {5, 4, 9.5, 20.5},  {3, 4, 9, 20},      {1, 4, 10, 20},
      // A converted text: its base line on the insertion point.
      {10, 0, 10, 21},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.Attachment) << " width " << k.Width);
    TkxC9mmDrawing d;
    std::unique_ptr<TkxDXFMText> m(c9mmMake("AB", k.Attachment, k.Width));
    m->Loaded(&d.Conv);
    const TFRect b = c9mmBox(*m);
    EXPECT_NEAR(b.Left, k.Left, c9mmEps);
    EXPECT_NEAR(b.Top, k.Top, c9mmEps);
    // Stays 1 even for the cases of width 4: the box covers the letters, not the reference width.
    EXPECT_NEAR(b.Right - b.Left, 1, c9mmEps);
    EXPECT_NEAR(b.Top - b.Bottom, 1, c9mmEps);
  }
}

// In the single-byte conversion a text with a diameter sign is laid out as
// an MText; the pieces of an MText with that sign must not start another
// MText each, endlessly.
TEST(C9mMText, DiameterSignInTheSingleByteConversionEnds) {
  for (const char* contents : {"\\U+2205", "A\\U+00D8B", "%%c10", "\\S1#\\U+2205;", "x%%v\\U+2205", "\\S1!\x02\\U+5U+0#02\\U+2205"}) {
    for (bool frames : {false, true}) {
      SCOPED_TRACE(testing::Message() << contents << (frames ? " in frames" : ""));
      TkxC9mmDrawing d;
      d.Conv.ConversionMode = 1;
      // Guards the setup: in another text mode the loop would pass without touching the case it is
      // meant for.
      ASSERT_TRUE(d.Conv.UsesAnsiText());
      std::unique_ptr<TkxDXFMText> m(c9mmMake(contents));
      m->TextHeight = 4;
      m->RectWidth = 11.25f;
      m->Attachment = 6;
      m->TableCellText = 1;
      m->LineSpacingStyle = 2;
      // Both ways of building the pieces are run: directly with a list that collects frames, and
      // through the normal load. The collected frame entities belong to the caller, hence the
      // delete loop.
      if (frames) {
        std::vector<TkxDXFEntity*> made;
        m->ParseContents(&d.Conv, &made, 1.5, TkxColorCAD());
        for (TkxDXFEntity* e : made) delete e;
      } else {
        m->Loaded(&d.Conv);
      }
      // Returning at all is half of the result; the count shows that the nesting was not ended by
      // dropping the pieces.
      EXPECT_GT(m->GetBlock()->GetEntityCount(), 0);
    }
  }
}

TEST(C9mMText, RotationAndDirection) {
  struct Case {
    float Angle;
    TFPoint Direction;
    // Fields run left, top, z, right, bottom, z. Turned by 90 degrees, the block's x from 0 to 1
    // becomes y from 20 to 21, and its y from 0 to -1 becomes x from 10 to 11. The direction (-2,
    // 0, 0) turns by 180 degrees, and its length does not scale the box.
    TFRect Box;
  } cases[] = {
      {0, UnsetFPoint, {10, 20, 0, 11, 19, 0}},
      {90, UnsetFPoint, {10, 21, 0, 11, 20, 0}},
      // The direction wins over the rotation.
      {0, {0, 1, 0}, {10, 21, 0, 11, 20, 0}},
      {90, {1, 0, 0}, {10, 20, 0, 11, 19, 0}},
      {0, {-2, 0, 0}, {9, 21, 0, 10, 20, 0}},
  };
  for (const Case& k : cases) {
    TkxC9mmDrawing d;
    std::unique_ptr<TkxDXFMText> m(c9mmMake());
    // The angle has to be set first, because SetAngle drops a stored direction and the direction
    // cases would then test nothing.
    m->SetAngle(k.Angle);
    m->SetDirection(k.Direction);
    m->Loaded(&d.Conv);
    const TFRect b = c9mmBox(*m);
    EXPECT_NEAR(b.Left, k.Box.Left, c9mmEps);
    EXPECT_NEAR(b.Top, k.Box.Top, c9mmEps);
    EXPECT_NEAR(b.Right, k.Box.Right, c9mmEps);
    EXPECT_NEAR(b.Bottom, k.Box.Bottom, c9mmEps);
  }
  // Setting the rotation drops a stored direction.
  std::unique_ptr<TkxDXFMText> m(c9mmMake());
  m->SetDirection({0, 1, 0});
  EXPECT_TRUE(m->HasDirection());
  m->SetAngle(30);
  EXPECT_FALSE(m->HasDirection());
}

TEST(C9mMText, BlankContentsGiveNoBox) {
  for (const char* c : {"", "   ", "{}", "\\P\\P", "{\\H2; }"}) {
    SCOPED_TRACE(c);
    TkxC9mmDrawing d;
    std::unique_ptr<TkxDXFMText> m(c9mmMake(c));
    m->Loaded(&d.Conv);
    // Without pieces the box is marked bad instead of being an empty one at the insertion point
    // (10, 20).
    EXPECT_TRUE(IsBadRect(c9mmBox(*m)));
    EXPECT_EQ(m->GetBlock()->GetEntityCount(), 0);
  }
}

TEST(C9mMText, WithoutADrawingNothingIsMeasured) {
  c9t_fake::TkxFakeFontsScope fake;
  std::unique_ptr<TkxDXFMText> m(c9mmMake("A\\PB"));
  // Without a converter the load must return quietly and leave the box bad, although "A\PB" would
  // otherwise give two pieces.
  m->Loaded(nullptr);
  EXPECT_TRUE(IsBadRect(c9mmBox(*m)));
  m->ParseContents(nullptr, nullptr, 0, TkxColorCAD());
  EXPECT_TRUE(IsBadRect(c9mmBox(*m)));
}

TEST(C9mMText, LoadingAgainRebuildsThePieces) {
  TkxC9mmDrawing d;
  std::unique_ptr<TkxDXFMText> m(c9mmMake("A\\PB"));
  m->Loaded(&d.Conv);
  EXPECT_EQ(m->GetBlock()->GetEntityCount(), 2);
  EXPECT_EQ(m->GetStyle(), d.Conv.StyleByName("STANDARD"));
  // No layer was assigned; loading falls back to layer "0", as it does to the style STANDARD.
  ASSERT_NE(m->GetLayer(), nullptr);
  EXPECT_EQ(m->GetLayer()->GetName(), "0");
  m->Contents = "XYZ";
  m->Loaded(&d.Conv);
  // One piece, not three: a new load replaces the old pieces rather than adding to them.
  ASSERT_EQ(m->GetBlock()->GetEntityCount(), 1);
  EXPECT_EQ(kx_cast<TkxDXFText>(m->GetBlock()->GetEntity(0))->GetText(), "XYZ");
  // Three characters of 0.5 starting at x 10.
  EXPECT_NEAR(c9mmBox(*m).Right, 11.5, c9mmEps);
}

TEST(C9mMText, WalkedAsAnInsertGivingWorldPoints) {
  TkxC9mmDrawing d;
  d.Conv.ExpandInserts = true;
  TkxDXFMText* m = c9mmMake("A\\PB{\\H2x;C}");
  m->SetAngle(90);
  TkxDXFLayout* model = d.Conv.GetModelLayout();
  model->AddEntity(m);
  // Loading builds the pieces, so it has to come before the walk.
  d.Conv.Loads(m);
  TkxIterateState state;
  TkxIterateStateScope scope(&d.Conv, &state);
  std::vector<std::string> texts;
  std::vector<TFPoint> points;
  WalkLayoutEntities(model, &d.Conv, [&](TkxDXFEntity* e) {
    auto* t = kx_cast<TkxDXFText>(e);
    // Returning 1 lets the walk go on, for skipped entities too.
    if (!t) return 1;
    EXPECT_EQ(d.Conv.IterateState->CurrentInsert, m);
    texts.push_back(t->GetText());
    // Pieces keep their points in block coordinates; the matrix of the current insert takes them
    // to the drawing.
    points.push_back(TransformPointByMatrix(t->GetPoint1(), d.Conv.IterateState->Matrix));
    return 1;
  }, nullptr);
  ASSERT_EQ(texts, (std::vector<std::string>{"A", "B", "C"}));
  // Block (x, y) turned by 90 degrees: (10 - y, 20 + x).
  const TFPoint want[] = {{10, 20, 0}, {12, 20, 0}, {11, 20.5, 0}};
  // In the block, B stands at (0, -2), because C is twice as high and both share a base line, and
  // C stands at (0.5, -1). Turned, they land on (12, 20) and (11, 20.5).
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_NEAR(points[i].X, want[i].X, c9mmEps);
    EXPECT_NEAR(points[i].Y, want[i].Y, c9mmEps);
  }
}

TEST(C9mMText, CopiesKeepTheirOwnBlock) {
  TkxC9mmDrawing d;
  std::unique_ptr<TkxDXFMText> a(c9mmMake("First", 5, 7));
  a->LineSpacingFactor = 1.5f;
  a->LineSpacingStyle = 2;
  a->SetDirection({0, 1, 0});
  a->Loaded(&d.Conv);
  std::unique_ptr<TkxDXFMText> b(new TkxDXFMText());
  b->AssignEntity(a.get());
  EXPECT_NE(b->GetBlock(), a->GetBlock());
  EXPECT_EQ(b->GetBlock()->GetEntityCount(), 0);  // rebuilt at the next load
  EXPECT_EQ(b->Contents, "First");
  EXPECT_EQ(b->Attachment, 5);
  EXPECT_EQ(b->RectWidth, 7);
  EXPECT_EQ(b->LineSpacingFactor, 1.5f);
  EXPECT_EQ(b->LineSpacingStyle, 2);
  EXPECT_TRUE(b->HasDirection());
  b->Loaded(&d.Conv);
  const TFRect before = c9mmBox(*b);
  a->Contents = "Changed afterwards";
  a->Loaded(&d.Conv);
  // Loading the copy again after the source has changed would bring in the new contents if the two
  // shared anything.
  b->Loaded(&d.Conv);
  EXPECT_EQ(kx_cast<TkxDXFText>(b->GetBlock()->GetEntity(0))->GetText(), "First");
  EXPECT_EQ(c9mmBox(*b).Left, before.Left);
  // Freeing the source leaves the copy whole.
  a.reset();
  // This load must not reach back to the freed source.
  b->Loaded(&d.Conv);
  EXPECT_EQ(b->GetBlock()->GetEntityCount(), 1);
}

TEST(C9mMText, PropertiesAndNames) {
  // No drawing is needed: properties are read from and written to the fields without a load.
  std::unique_ptr<TkxDXFMText> m(c9mmMake("Inhalt"));
  m->TextHeight = 2.5;
  m->RectWidth = 30;
  auto l = m->CreatePropertyList();
  bool scale = false, height = false, width = false, value = false;
  for (int32_t i = 0; i < l->GetCount(); ++i) {
    TkxObject* o = l->GetItem(i);
    scale |= kx_cast<TkxScale>(o) != nullptr;
    if (auto* h = kx_cast<TkxHeight>(o)) height = h->Value == 2.5;
    if (auto* w = kx_cast<TkxWidth>(o)) width = w->Value == 30;
    if (auto* v = kx_cast<TkxTextValue>(o)) value = v->Value == "Inhalt";
  }
  EXPECT_FALSE(scale);
  EXPECT_TRUE(height && width && value);
  TkxHeight h(4);
  EXPECT_TRUE(m->ApplyProperty(h));
  EXPECT_EQ(m->TextHeight, 4);
  TkxTextValue v("Neu");
  EXPECT_TRUE(m->ApplyProperty(v));
  EXPECT_EQ(m->Contents, "Neu");
  EXPECT_EQ(m->GetEntType(), ceMText);
  EXPECT_NE(m->GetEntName().find("Neu"), std::string::npos);
  m->SetLineWeight(0);
  m->InitLineWeight(35);
  // Weights are given in hundredths and drawn as 35 / 100 = 0.35.
  EXPECT_DOUBLE_EQ(m->GetDrawLineWeight(), 0.35);
  m->InitLineWeight(50);  // only a weight of 0 is set
  EXPECT_DOUBLE_EQ(m->GetDrawLineWeight(), 0.35);
}

TEST(C9mMText, UnderlinedTextBecomesAnMText) {
  TkxC9mmDrawing d;
  InstallMTextHooks();
  TkxDXFText t;
  t.SetText("%%uAB%%u");
  t.SetHeight(1);
  t.SetPoint({10, 20, 0});
  t.Loaded(&d.Conv);
  auto* m = kx_cast<TkxDXFMText>(t.GetMTextProxy());
  ASSERT_NE(m, nullptr);
  // The first "%%u" switches the underline on and becomes "\L", the second switches it off and
  // becomes "\l".
  EXPECT_EQ(m->Contents, "\\LAB\\l");
  EXPECT_EQ(m->Attachment, 10);
  ASSERT_EQ(m->GetBlock()->GetEntityCount(), 1);
  auto* piece = kx_cast<TkxDXFText>(m->GetBlock()->GetEntity(0));
  EXPECT_TRUE(piece->GetFont().GetStyle() & kxMTextUnderline);
  // The base line stays where the text had it.
  const TFRect b = c9mmBox(t);
  EXPECT_NEAR(b.Left, 10, c9mmEps);
  EXPECT_NEAR(b.Bottom, 20, c9mmEps);
  EXPECT_NEAR(b.Top, 21, c9mmEps);
}

}  // namespace c9m_mtext
