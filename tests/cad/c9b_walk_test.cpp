// Walking layouts: inserts expanded into their blocks with the accumulated
// matrix and the insert path, attributes and their definitions, multiple
// inserts, the clip filter, and blocks that insert themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {
// A small attribute (or attribute definition) with what the walk asks.
class TkxC9bAttrib : public TkxDXFCustomVertex, public IkxInsertAttribute {
  KX_CLASS_DECL(TkxC9bAttrib)
  uint8_t GetEntType() const override { return Definition ? ceAttdef : ceAttrib; }
  std::string GetTag() const override { return Tag; }
  bool IsConstant() const override { return Constant; }
  bool IsInvisible() const override { return Invisible; }
  void SetHasValue(bool V) override { HasValue = V; }
  double GetRotation() const override { return Rotation; }
  void SetRotation(double V) override { Rotation = V; }
  // The inherited part is copied first, whatever the source is. The fields of this class follow
  // only when the source is itself a TkxC9bAttrib, because kx_cast gives null for another kind.
  // The copy made in TurningAnInsertTurnsItsAttributes relies on Tag arriving here.
  void AssignEntity(const TkxDXFEntity* Source) override {
    TkxDXFCustomVertex::AssignEntity(Source);
    if (auto* s = kx_cast<TkxC9bAttrib>(Source)) {
      Tag = s->Tag;
      Definition = s->Definition;
      Invisible = s->Invisible;
    }
  }
  std::string Tag;
  // Definition decides the type code that GetEntType answers, so one class plays both roles.
  // HasValue is not set by the tests: the walk sets it through SetHasValue on a definition for
  // which it found an attribute.
  bool Definition = false, Constant = false, Invisible = false, HasValue = false;
  // In degrees: turning the insert by 90 leaves 90 here.
  double Rotation = 0;
};
KX_CLASS_DEF(TkxC9bAttrib, TkxDXFCustomVertex)
}  // namespace kv::cad

namespace c9b_walk {
using namespace kv::cad;

// The static_cast is unchecked; it holds because the entry is asked for with the class info of
// TkxDXFBlock.
TkxDXFBlock* c9bWalkBlock(TkxDXFConverter& C, const std::string& Name) {
  return static_cast<TkxDXFBlock*>(C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, Name));
}

// The tests do not delete the line once AddEntity has taken it. A line that the owner refuses
// stays with the caller, as the last test of this file shows.
TkxDXFLine* c9bWalkLine(TkxDXFEntity* Owner, const TFPoint& A, const TFPoint& B) {
  auto* l = new TkxDXFLine();
  l->SetPoint(A);
  l->Point1 = B;
  Owner->AddEntity(l);
  return l;
}

// RebuildMatrix has to follow the four setters, since the matrix is made from the block, point,
// scale and angle they leave behind. The angle is in degrees. A caller that changes the insert
// afterwards has to rebuild the matrix itself.
TkxDXFInsert* c9bWalkInsert(TkxDXFEntity* Owner, TkxDXFBlock* Block, const TFPoint& P,
                            const TFPoint& Scale = {1, 1, 1}, float Angle = 0) {
  auto* i = new TkxDXFInsert();
  i->SetBlock(Block);
  i->SetPoint(P);
  i->SetScale(Scale);
  i->SetAngle(Angle);
  i->RebuildMatrix();
  Owner->AddEntity(i);
  return i;
}

// The attribute belongs to nobody yet. The caller hands it to a block when it is a definition, or
// to an insert when it is a value.
TkxC9bAttrib* c9bWalkAttrib(const std::string& Tag, bool Definition, bool Invisible = false) {
  auto* a = new TkxC9bAttrib();
  a->Tag = Tag;
  a->Definition = Definition;
  a->Invisible = Invisible;
  return a;
}

// What the callbacks saw, in order: "P:" or "F:" with the entity's name.
struct TC9bLog {
  std::vector<std::string> Calls;
  // End points of the lines in world coordinates, already taken through the walk's matrix.
  std::vector<TFPoint> Starts, Ends;
  // The insert the walk was in at each call; for nested inserts this is the innermost one.
  std::vector<TkxDXFInsert*> Current;
};

std::string c9bWalkName(TkxDXFEntity* E) {
  if (auto* a = kx_cast<TkxC9bAttrib>(E)) return (a->Definition ? "def " : "att ") + a->Tag;
  if (E->IsInsert()) return "insert " + E->GetName();
  return "line";
}

// Traced for the line (1, 0) to (2, 0) in C. The insert of C mirrors X and adds (1, 1), giving (0,
// 1) to (-1, 1). The insert of B doubles that, turns it by 90 degrees and adds 5, giving (3, 0) to
// (3, -2). The insert of A triples it and adds 100, giving (109, 0) to (109, -6).
TEST(C9bWalk, ThreeNestedInsertsGiveWorldPoints) {
  TkxDXFConverter conv;
  // With this set the walk enters inserts without asking the entity callback, so the callback
  // below may insist on seeing lines only.
  conv.ExpandInserts = true;
  TkxDXFBlock* c = c9bWalkBlock(conv, "C");
  c9bWalkLine(c, {1, 0, 0}, {2, 0, 0});
  TkxDXFBlock* b = c9bWalkBlock(conv, "B");
  TkxDXFInsert* insC = c9bWalkInsert(b, c, {1, 1, 0}, {-1, 1, 1});  // mirrored
  TkxDXFBlock* a = c9bWalkBlock(conv, "A");
  TkxDXFInsert* insB = c9bWalkInsert(a, b, {5, 0, 0}, {2, 2, 1}, 90);  // scaled and turned
  TkxDXFLayout* model = conv.GetModelLayout();
  TkxDXFInsert* insA = c9bWalkInsert(model, a, {100, 0, 0}, {3, 3, 3});

  struct Case {
    // The matrix the walk starts with. It applies after all placements: doubling (109, -6) and
    // adding 1 in Y gives (218, -11). Row 3 of the matrix holds the translation.
    TFMatrix Walker;
    TFPoint Start, End;
  } cases[] = {
      {IdentityMatrix, {109, 0, 0}, {109, -6, 0}},
      {{{{2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, 1, 0}}}, {218, 1, 0}, {218, -11, 0}},  // the walker's last
  };
  for (const Case& t : cases) {
    TkxIterateState state;
    state.Matrix = t.Walker;
    // While the scope lives, the converter's IterateState is this state, so the callback can read
    // through conv what the walk accumulates. The matrix has to be filled in before the walk
    // starts.
    TkxIterateStateScope scope(&conv, &state);
    TC9bLog log;
    TkxDXFInsert* ownerOfB = nullptr;
    int32_t r = WalkLayoutEntities(model, &conv, [&](TkxDXFEntity* e) {
      auto* l = kx_cast<TkxDXFLine>(e);
      EXPECT_NE(l, nullptr);
      if (!l) return 1;
      log.Starts.push_back(TransformPointByMatrix(l->GetPoint(), conv.IterateState->Matrix));
      log.Ends.push_back(TransformPointByMatrix(l->Point1, conv.IterateState->Matrix));
      log.Current.push_back(conv.IterateState->CurrentInsert);
      // The owner links describe the current path of inserts, so they are read from inside the
      // callback and compared after the walk.
      ownerOfB = insB->OwnerInsert;
      EXPECT_EQ(insC->OwnerInsert, insB);
      return 1;
    }, nullptr);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(log.Starts.size(), 1u);
    // The same two checks serve both ends: the address of the logged point tells whether the
    // expected start or the expected end applies. The tolerance allows for the rounding in the 90
    // degree turn.
    for (const TFPoint* p : {&log.Starts[0], &log.Ends[0]}) {
      const TFPoint& want = p == &log.Starts[0] ? t.Start : t.End;
      EXPECT_NEAR(p->X, want.X, 1e-9);
      EXPECT_NEAR(p->Y, want.Y, 1e-9);
    }
    EXPECT_EQ(log.Current[0], insC);
    EXPECT_EQ(ownerOfB, insA);
    // Everything is put back afterwards.
    EXPECT_EQ(state.CurrentInsert, nullptr);
    EXPECT_EQ(insC->WalkLink, nullptr);
    EXPECT_EQ(conv.GetMatrix().M[3][0], 0);
  }
}

TEST(C9bWalk, InsertsInsideTheBlockCarryThePlacement) {
  TkxDXFConverter conv;
  TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
  c9bWalkLine(blk, {0, 0, 0}, {1, 0, 0});
  TkxDXFLayout* model = conv.GetModelLayout();
  TkxDXFInsert* ins = c9bWalkInsert(model, blk, {7, 0, 0});
  ins->SetConverter(&conv);
  TkxIterateState state;
  TkxIterateStateScope scope(&conv, &state);
  // Both start as all zeros, so the checks for 7 fail if the callback never gets to the line
  // inside the block.
  TFMatrix inside{}, insertMatrix{};
  WalkLayoutEntities(model, &conv, [&](TkxDXFEntity* e) {
    // Should the insert itself be reported, answering 1 makes the walk enter its block, so the
    // line is reached whatever the expand setting is.
    if (e->IsInsert()) return 1;
    inside = conv.GetMatrix();
    insertMatrix = conv.IterateState->InsertMatrix;
    return 1;
  }, nullptr);
  EXPECT_EQ(inside.M[3][0], 7);  // the drawing's matrix holds the current placement
  EXPECT_EQ(insertMatrix.M[3][0], 7);
  // The placement is in force only during the walk: the 7 seen from inside has to be gone again
  // here.
  EXPECT_EQ(conv.GetMatrix().M[3][0], 0);
  EXPECT_EQ(ins->OwnerInsert, nullptr);
}

// The walk protocol: which callbacks run for an insert with attributes,
// depending on the expand setting and the entity callback's answer.
TEST(C9bWalk, CallbackDecidesPerInsert) {
  struct Case {
    const char* What;
    bool Expand;
    // What the entity callback returns for the insert: 0 skips it with no finish call, 1 enters
    // the block and 2 walks only the attributes. When the drawing expands by itself, the callback
    // is not asked about the insert and the value is unused, but the finish call still comes.
    int32_t InsertAnswer;
    // The order is part of the protocol: entities of the block, then attributes in the order of
    // the insert, then the definitions, then the finish of the insert. Lines and attributes get no
    // finish call. D appears in none of the lists, being invisible and without a definition.
    std::vector<std::string> Calls;
  } cases[] = {
      {"expanded by the drawing", true, 0,
       {"P:line", "P:line", "P:line", "P:att A", "P:att C", "P:att B", "P:def A", "P:def B", "F:insert B"}},
      {"entered on request", false, 1,
       {"P:insert B", "P:line", "P:line", "P:line", "P:att A", "P:att C", "P:att B", "P:def A", "P:def B",
        "F:insert B"}},
      // The block is not entered, so no definitions are collected and the
      // invisible attributes stay unwalked.
      {"attributes only", false, 2, {"P:insert B", "P:att A", "P:att C", "F:insert B"}},
      {"skipped", false, 0, {"P:insert B"}},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    conv.ExpandInserts = t.Expand;
    TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
    for (int i = 0; i < 3; ++i) c9bWalkLine(blk, {0, 0, 0}, {1, double(i), 0});
    blk->AddEntity(c9bWalkAttrib("A", true));
    TkxC9bAttrib* defB = c9bWalkAttrib("B", true);
    // Being constant does not keep this definition out of the walk here, because the insert has
    // attributes. ConstantDefinitionsNeedAttributesToBeWalked covers an insert that has none.
    defB->Constant = true;
    blk->AddEntity(defB);
    TkxDXFLayout* model = conv.GetModelLayout();
    TkxDXFInsert* ins = c9bWalkInsert(model, blk, {0, 0, 0});
    ins->AddEntity(c9bWalkAttrib("A", false));
    ins->AddEntity(c9bWalkAttrib("C", false));                // visible, no definition
    ins->AddEntity(c9bWalkAttrib("D", false, true));          // invisible, no definition
    ins->AddEntity(c9bWalkAttrib("B", false, true));          // invisible, matching: walked
    TkxIterateState state;
    TkxIterateStateScope scope(&conv, &state);
    TC9bLog log;
    WalkLayoutEntities(
        model, &conv,
        [&](TkxDXFEntity* e) {
          log.Calls.push_back("P:" + c9bWalkName(e));
          // Attributes and definitions alike are reported with their insert as the current one,
          // although the definitions belong to the block.
          if (kx_cast<TkxC9bAttrib>(e)) EXPECT_EQ(conv.IterateState->CurrentInsert, ins);
          return e->IsInsert() ? t.InsertAnswer : 1;
        },
        [&](TkxDXFEntity* e) {
          log.Calls.push_back("F:" + c9bWalkName(e));
          return 1;
        });
    const std::vector<std::string>& want = t.Calls;
    EXPECT_EQ(log.Calls, want) << t.What;
  }
}

// Many definitions: each attribute still finds the first of its tag.
TEST(C9bWalk, AttributesFindTheirDefinitionsAmongMany) {
  TkxDXFConverter conv;
  conv.ExpandInserts = true;
  TkxDXFBlock* blk = c9bWalkBlock(conv, "Viele");
  std::vector<TkxC9bAttrib*> defs;
  for (int i = 0; i < 20; ++i) defs.push_back(c9bWalkAttrib("T" + std::to_string(i), true));
  // This one lands at index 20, behind the T5 at index 5. The HasValue checks at the end tell the
  // two apart.
  defs.push_back(c9bWalkAttrib("T5", true));  // a second T5: not the one found
  for (TkxC9bAttrib* d : defs) blk->AddEntity(d);
  TkxDXFLayout* model = conv.GetModelLayout();
  TkxDXFInsert* ins = c9bWalkInsert(model, blk, {0, 0, 0});
  ins->AddEntity(c9bWalkAttrib("T5", false, true));
  ins->AddEntity(c9bWalkAttrib("T19", false));
  ins->AddEntity(c9bWalkAttrib("X", false, true));
  std::vector<std::string> attribs;
  int32_t definitions = 0;
  WalkLayoutEntities(model, &conv, [&](TkxDXFEntity* e) {
    auto* a = kx_cast<TkxC9bAttrib>(e);
    // Definitions are reported whether or not an attribute uses them, hence 21: T0 to T19 and the
    // second T5.
    if (a && a->Definition) ++definitions;
    else if (a) attribs.push_back(a->Tag);
    return 1;
  }, nullptr);
  EXPECT_EQ(attribs, (std::vector<std::string>{"T5", "T19"}));
  EXPECT_EQ(definitions, 21);
  EXPECT_TRUE(defs[5]->HasValue);
  EXPECT_FALSE(defs[20]->HasValue);
  EXPECT_TRUE(defs[19]->HasValue);
  EXPECT_FALSE(defs[0]->HasValue);
}

// The insert gets no attributes, so the constant definition in its block is passed over and the
// line is the only entity reported.
TEST(C9bWalk, ConstantDefinitionsNeedAttributesToBeWalked) {
  TkxDXFConverter conv;
  conv.ExpandInserts = true;
  TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
  TkxC9bAttrib* def = c9bWalkAttrib("K", true);
  def->Constant = true;
  blk->AddEntity(def);
  c9bWalkLine(blk, {0, 0, 0}, {1, 0, 0});
  TkxDXFLayout* model = conv.GetModelLayout();
  c9bWalkInsert(model, blk, {0, 0, 0});
  int32_t calls = 0;
  WalkLayoutEntities(model, &conv, [&](TkxDXFEntity* e) {
    EXPECT_EQ(kx_cast<TkxC9bAttrib>(e), nullptr);
    ++calls;
    return 1;
  }, nullptr);
  EXPECT_EQ(calls, 1);
}

// 65535 × 65535 copies, as a damaged file may ask, would keep the walk busy
// for hours; it stops at the limit of copies.
TEST(C9bWalk, AHugeMultipleInsertEndsAtTheLimitOfCopies) {
  TkxDXFConverter conv;
  conv.ExpandInserts = true;
  TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
  c9bWalkLine(blk, {0, 0, 0}, {1, 0, 0});
  auto* m = new TkxCADMInsert();
  m->SetBlock(blk);
  // The full grid would have 4,294,836,225 copies, a product that does not fit into an int32_t.
  m->SetRowCount(65535);
  m->SetColumnCount(65535);
  m->RebuildMatrix();
  conv.GetModelLayout()->AddEntity(m);
  int64_t lines = 0;
  WalkLayoutEntities(conv.GetModelLayout(), &conv, [&](TkxDXFEntity* e) {
    // The block holds one line, so the number of lines equals the number of copies walked.
    lines += kx_cast<TkxDXFLine>(e) ? 1 : 0;
    return 1;
  }, nullptr);
  EXPECT_EQ(lines, MaxMInsertCopies);
}

// Columns run fastest: the first row gives X offsets 0, 10 and 20 at Y 0, then the second row
// repeats them at Y 5. The finish callback runs once for each of the 2 x 3 copies.
TEST(C9bWalk, MultipleInsertWalksEveryCopy) {
  TkxDXFConverter conv;
  conv.ExpandInserts = true;
  TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
  c9bWalkLine(blk, {0, 0, 0}, {1, 0, 0});
  TkxDXFLayout* model = conv.GetModelLayout();
  auto* m = new TkxCADMInsert();
  m->SetBlock(blk);
  m->SetPoint({100, 200, 0});
  m->SetRowCount(2);
  m->SetColumnCount(3);
  m->SetColumnSpacing(10);
  m->SetRowSpacing(5);
  m->RebuildMatrix();
  model->AddEntity(m);
  std::vector<std::pair<double, double>> seen;
  int32_t finishes = 0;
  WalkLayoutEntities(
      model, &conv,
      [&](TkxDXFEntity* e) {
        // The block's origin taken through the matrix is the insertion point of the current copy.
        // No state is installed by this test, yet the callback finds one on the converter, so the
        // walk provides it.
        TFPoint p = TransformPointByMatrix({0, 0, 0}, conv.IterateState->Matrix);
        seen.emplace_back(p.X - 100, p.Y - 200);
        return 1;
      },
      [&](TkxDXFEntity*) { return ++finishes; });
  std::vector<std::pair<double, double>> want{{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(finishes, 6);
  // The walk moves the insert from copy to copy, so both the point and the matrix must be back at
  // (100, 200) once it returns.
  EXPECT_EQ(m->GetPoint().X, 100);
  EXPECT_EQ(m->GetPoint().Y, 200);
  EXPECT_EQ(m->GetMatrix().M[3][0], 100);

  // An error in the middle still puts the insertion point back.
  EXPECT_THROW(WalkLayoutEntities(model, &conv, [&](TkxDXFEntity*) -> int32_t { throw std::runtime_error("x"); },
                                  nullptr),
               std::runtime_error);
  EXPECT_EQ(m->GetPoint().X, 100);
  EXPECT_EQ(m->GetMatrix().M[3][1], 200);
}

// A turned multiple insert turns its rows and columns with it: the copies
// stand where the turned grid puts them, and the box holds them.
TEST(C9bWalk, MultipleInsertTurnsItsRowsAndColumns) {
  struct Case {
    float Angle;
    std::vector<std::pair<double, double>> Copies;  // insertion points less (100, 200)
    double Left, Bottom, Right, Top;                // box less (100, 200)
  } cases[] = {
      {0, {{0, 0}, {10, 0}, {0, 5}, {10, 5}}, 0, 0, 11, 5},
      {90, {{0, 0}, {0, 10}, {-5, 0}, {-5, 10}}, -5, 0, 0, 11},
      {180, {{0, 0}, {-10, 0}, {0, -5}, {-10, -5}}, -11, -5, 0, 0},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    conv.ExpandInserts = true;
    TkxDXFBlock* blk = c9bWalkBlock(conv, "B");
    c9bWalkLine(blk, {0, 0, 0}, {1, 0, 0});
    TkxDXFLayout* model = conv.GetModelLayout();
    auto* m = new TkxCADMInsert();
    m->SetBlock(blk);
    m->SetPoint({100, 200, 0});
    m->SetAngle(t.Angle);
    m->SetRowCount(2);
    m->SetColumnCount(2);
    m->SetColumnSpacing(10);
    m->SetRowSpacing(5);
    m->RebuildMatrix();
    model->AddEntity(m);
    std::vector<std::pair<double, double>> seen;
    WalkLayoutEntities(model, &conv, [&](TkxDXFEntity*) {
      TFPoint p = TransformPointByMatrix({0, 0, 0}, conv.IterateState->Matrix);
      seen.emplace_back(p.X - 100, p.Y - 200);
      return 1;
    }, nullptr);
    // The sizes must agree before the loop below indexes the expected copies.
    ASSERT_EQ(seen.size(), t.Copies.size()) << t.Angle;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i].first, t.Copies[i].first, 1e-6) << t.Angle << " copy " << i;
      EXPECT_NEAR(seen[i].second, t.Copies[i].second, 1e-6) << t.Angle << " copy " << i;
    }
    // The box is asked for only after the insert has been finished with Loaded.
    m->Loaded(&conv);
    TFRect box;
    m->GetBox(box);
    EXPECT_NEAR(box.Left - 100, t.Left, 1e-6) << t.Angle;
    EXPECT_NEAR(box.Bottom - 200, t.Bottom, 1e-6) << t.Angle;
    EXPECT_NEAR(box.Right - 100, t.Right, 1e-6) << t.Angle;
    EXPECT_NEAR(box.Top - 200, t.Top, 1e-6) << t.Angle;
  }
}

// The first line, at 0 to 1, lies outside the box of 40 to 60 and the second, at 50 to 51, inside.
// Shifted by 45 they lie at 45 to 46 and 95 to 96, so the result is reversed.
TEST(C9bWalk, ClipFilterDropsEntitiesOutsideTheBox) {
  TkxDXFConverter conv;
  TkxDXFLayout* model = conv.GetModelLayout();
  c9bWalkLine(model, {0, 0, 0}, {1, 1, 0});
  c9bWalkLine(model, {50, 50, 0}, {51, 51, 0});
  conv.ConversionMode = 1;
  conv.ClipByBox = true;
  // The order is left, top, Z, right, bottom, Z, so the larger Y comes first.
  conv.ClipBox = {40, 60, -1, 60, 40, 1};
  TkxIterateState state;
  TkxIterateStateScope scope(&conv, &state);
  std::vector<double> xs;
  auto proc = [&](TkxDXFEntity* e) {
    xs.push_back(static_cast<TkxDXFLine*>(e)->GetPoint().X);
    return 1;
  };
  WalkLayoutEntities(model, &conv, proc, nullptr);
  EXPECT_EQ(xs, std::vector<double>{50});
  // Through the walk's matrix the first line moves into the box instead.
  xs.clear();
  state.Matrix = MakeTranslateMatrix({45, 45, 0});
  WalkLayoutEntities(model, &conv, proc, nullptr);
  // The callback reads the line's own point, which the matrix does not change; hence 0 and not 45.
  EXPECT_EQ(xs, std::vector<double>{0});
}

// A walk over an empty block answers -1, while a layout walked without a converter answers 0. The
// counter is shared by the three walks and has to stay at 0.
TEST(C9bWalk, EmptyBlocksAndNewLayouts) {
  TkxDXFConverter conv;
  TkxDXFBlock* empty = c9bWalkBlock(conv, "Leer");
  int32_t calls = 0;
  auto count = [&](TkxDXFEntity*) { return ++calls; };
  EXPECT_EQ(empty->IterateEntities(&conv, count, nullptr), -1);
  auto* sheet = new TkxDXFLayout();
  sheet->SetName("Sheet");
  conv.AddLayout(sheet);
  EXPECT_EQ(sheet->GetBlock(), nullptr);
  // Walking a layout that has no block yet creates one, named after the layout and found under
  // that name in the converter.
  EXPECT_EQ(WalkLayoutEntities(sheet, &conv, count, nullptr), -1);
  ASSERT_NE(sheet->GetBlock(), nullptr);
  EXPECT_EQ(sheet->GetBlock()->GetName(), "*[Sheet]");
  EXPECT_TRUE(sheet->GetBlock()->IsLayoutBlock());
  EXPECT_EQ(conv.BlockByName("*[Sheet]"), sheet->GetBlock());
  TkxDXFLayout detached;
  EXPECT_EQ(WalkLayoutEntities(&detached, nullptr, count, nullptr), 0);
  EXPECT_EQ(calls, 0);
}

// A block that inserts itself, directly or through another, is walked once
// on each path and never entered again on it.
TEST(C9bWalk, SelfInsertingBlocksEnd) {
  struct Case {
    const char* What;
    int Blocks;  // a ring of this many blocks, each inserting the next
  } cases[] = {{"itself", 1}, {"through another", 2}, {"ring of five", 5}};
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    conv.ExpandInserts = true;
    std::vector<TkxDXFBlock*> ring;
    for (int i = 0; i < t.Blocks; ++i) {
      ring.push_back(c9bWalkBlock(conv, "R" + std::to_string(i)));
      c9bWalkLine(ring.back(), {0, 0, 0}, {1, 0, 0});
    }
    // The remainder closes the ring: the last block inserts the first, and with a single block it
    // inserts itself. Each block holds one line, so a walk that stops at the repeated block counts
    // as many lines as there are blocks.
    for (int i = 0; i < t.Blocks; ++i) c9bWalkInsert(ring[i], ring[(i + 1) % t.Blocks], {1, 0, 0});
    TkxDXFLayout* model = conv.GetModelLayout();
    TkxDXFInsert* top = c9bWalkInsert(model, ring[0], {0, 0, 0});
    int32_t lines = 0;
    WalkLayoutEntities(model, &conv, [&](TkxDXFEntity*) { return ++lines; }, nullptr);
    EXPECT_EQ(lines, t.Blocks) << t.What;
    // Finishing such a block ends too.
    conv.Loads(top);
    TFRect box;
    top->GetBox(box);
    EXPECT_FALSE(IsBadRect(box)) << t.What;
  }
}

// Inside an insert, BYBLOCK line types resolve to the dash pattern of the
// insert; an insert whose own line type is BYBLOCK passes its parent's on.
TEST(C9bWalk, DashPatternInheritedThroughInserts) {
  TkxDXFConverter conv;
  // Nothing in this test creates BYBLOCK or CONTINUOUS. The loading phase is run through first,
  // and the ASSERT below makes sure that both are then found.
  conv.SetLoading(true);
  conv.SetLoading(false);
  conv.ExpandInserts = true;
  auto* dashed = static_cast<TkxDXFLineType*>(conv.FindOrCreateTableEntry("GESTRICHELT", skLType));
  TkxDXFLineType* byBlock = conv.LineTypeByName("BYBLOCK");
  TkxDXFLineType* continuous = conv.LineTypeByName("CONTINUOUS");
  ASSERT_TRUE(dashed && byBlock && continuous);
  // Inner is the line type of the nested insert, Want the pattern in force at the line within it.
  // BYBLOCK gives way to the dashes of the outer insert, while CONTINUOUS keeps its own pattern.
  struct Case {
    TkxDXFLineType* Inner;
    TkxLines* Want;
  } cases[] = {{byBlock, dashed->GetLines()}, {continuous, continuous->GetLines()}};
  for (const Case& t : cases) {
    // The line type's name is part of the block and layout names, which keeps the two cases apart
    // within the one converter.
    TkxDXFBlock* inner = c9bWalkBlock(conv, "Innen" + t.Inner->GetName());
    c9bWalkLine(inner, {0, 0, 0}, {1, 0, 0});
    TkxDXFBlock* outer = c9bWalkBlock(conv, "Aussen" + t.Inner->GetName());
    c9bWalkInsert(outer, inner, {0, 0, 0})->SetLineType(t.Inner);
    auto* sheet = new TkxDXFLayout();
    sheet->SetName("Blatt" + t.Inner->GetName());
    conv.AddLayout(sheet);
    c9bWalkInsert(sheet, outer, {0, 0, 0})->SetLineType(dashed);
    std::vector<TkxLines*> seen;
    WalkLayoutEntities(sheet, &conv, [&](TkxDXFEntity*) {
      seen.push_back(conv.IterateState->Lines);
      return 1;
    }, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], t.Want) << t.Inner->GetName();
  }
}

// Layer "0" inside a block takes the layer of the enclosing insert, up the
// path of inserts until one is found.
TEST(C9bWalk, EffectiveLayerClimbsThePath) {
  TkxDXFConverter conv;
  TkxDXFLayer* zero = conv.LayerByName("0");
  TkxDXFLayer* walls = conv.LayerByName("Waende");
  TkxDXFInsert outer, middle, inner;
  outer.SetLayer(walls);
  middle.SetLayer(zero);
  inner.SetLayer(zero);
  // The path is linked by hand here, since no walk runs that would set the owners.
  middle.OwnerInsert = &outer;
  inner.OwnerInsert = &middle;
  EXPECT_EQ(TkxDXFInsert::GetEffectiveLayer(&inner), walls);
  EXPECT_EQ(TkxDXFInsert::GetEffectiveLayer(&outer), walls);
  outer.SetLayer(zero);
  EXPECT_EQ(TkxDXFInsert::GetEffectiveLayer(&inner), zero);  // "0" all the way up
  outer.SetLayer(nullptr);
  EXPECT_EQ(TkxDXFInsert::GetEffectiveLayer(&inner), nullptr);
  // A path that runs in a circle (never built by a walk) still ends.
  outer.OwnerInsert = &inner;
  TkxDXFLayer* ring = TkxDXFInsert::GetEffectiveLayer(&inner);
  // Either answer will do for a circle; what matters is that the call returns.
  EXPECT_TRUE(ring == nullptr || ring == zero);
}

// The attribute stands one unit to the right of the insertion point (10, 0). Turning by 90 degrees
// puts it one unit above, at (10, 1), and moving the insert to (20, 5) carries it along to (20,
// 6).
TEST(C9bWalk, TurningAnInsertTurnsItsAttributes) {
  TkxDXFInsert ins;
  ins.SetPoint({10, 0, 0});
  TkxC9bAttrib* a = c9bWalkAttrib("A", false);
  a->SetPoint({11, 0, 0});
  ins.AddEntity(a);
  ins.SetAngle(90);
  EXPECT_NEAR(a->GetPoint().X, 10, 1e-12);
  EXPECT_NEAR(a->GetPoint().Y, 1, 1e-12);
  EXPECT_DOUBLE_EQ(a->Rotation, 90);
  ins.SetPoint({20, 5, 0});
  EXPECT_NEAR(a->GetPoint().X, 20, 1e-12);
  EXPECT_NEAR(a->GetPoint().Y, 6, 1e-12);
  // Only attributes are taken as children.
  auto* line = new TkxDXFLine();
  // An answer of -1 means the line was not taken, so it still belongs to the test and has to be
  // deleted here.
  EXPECT_EQ(ins.AddEntity(line), -1);
  delete line;
  TkxDXFInsert copy;
  copy.AssignEntity(&ins);
  ASSERT_EQ(copy.GetEntityCount(), 1);
  // The copy holds an attribute of its own rather than sharing the one in ins.
  EXPECT_NE(copy.GetEntity(0), a);
  EXPECT_EQ(static_cast<TkxC9bAttrib*>(copy.GetEntity(0))->Tag, "A");
}

}  // namespace c9b_walk
