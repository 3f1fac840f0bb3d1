// External references: finding the referenced file, loading it through the
// reader hook, walking its model space through the insert of its block;
// missing, cyclic, nested and shared references, damaged files.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"

namespace c9v_xref {
using namespace kv::cad;
namespace fs = std::filesystem;

// What a drawing file holds, by its bare file name: lines in model space and
// references (path, insertion point, scale) placed in model space.
struct TC9vXrefRef {
  std::string Path;
  TFPoint At{0, 0, 0};
  TFPoint Scale{1, 1, 1};
  float Angle = 0;
  uint8_t Flags = 4;  // 4 attached, 4 + 8 overlay
};
struct TC9vXrefDrawing {
  std::vector<std::pair<TFPoint, TFPoint>> Lines;
  std::vector<TC9vXrefRef> Refs;
  TFPoint InsBase{0, 0, 0};
  bool Damaged = false;   // the reader throws
  bool NoDrawing = false; // the reader makes nothing of it
};

// Fills a drawing as a reader would: entities finished one by one, every
// reference a block of its own (flag 4) inserted once.
void c9vXrefBuild(TkxDXFConverter& C, const TC9vXrefDrawing& D) {
  TkxDXFLayout* model = C.GetModelLayout();
  for (const auto& [a, b] : D.Lines) {
    auto* l = new TkxDXFLine();
    l->SetPoint(a);
    l->Point1 = b;
    model->AddEntity(l);
    C.Loads(l);
  }
  C.GetHeadVarStruct().InsBase = D.InsBase;
  int n = 0;
  for (const TC9vXrefRef& r : D.Refs) {
    auto* block = static_cast<TkxDXFBlock*>(
        C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, "XREF" + std::to_string(++n)));
    block->BlockFlags = r.Flags;
    block->XrefPath = r.Path;
    auto* ins = new TkxDXFInsert();
    ins->SetBlock(block);
    ins->SetPoint(r.At);
    ins->SetScale(r.Scale);
    ins->SetAngle(r.Angle);
    model->AddEntity(ins);
    C.Loads(ins);
  }
  model->UpdateBox();
}

// A folder of drawing files (empty on disk: the reader builds each drawing
// from the table by the file's name) and the hooks set for the test.
class C9vXref : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    Dir = fs::temp_directory_path() / ("c9v_xref_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(Dir);
    SavedLoad = LoadXrefHook;
    SavedBase = XrefInsBaseHook;
    SavedName = XrefBlockNameOf;
    SavedReader = XrefDrawingReader;
    InstallXrefHooks();
    XrefDrawingReader = [this](const std::string& P, TkxDXFConverter& C) {
      ++Reads[fs::path(P).filename().string()];
      auto it = Drawings.find(fs::path(P).filename().string());
      if (it == Drawings.end() || it->second.NoDrawing) return false;
      if (it->second.Damaged) throw std::runtime_error("damaged file");
      c9vXrefBuild(C, it->second);
      return true;
    };
  }
  void TearDown() override {
    LoadXrefHook = SavedLoad;
    XrefInsBaseHook = SavedBase;
    XrefBlockNameOf = SavedName;
    XrefDrawingReader = SavedReader;
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  std::string File(const std::string& Name) {
    std::ofstream(Dir / Name) << "0\nEOF\n";
    return (Dir / Name).string();
  }
  // The top drawing, built from the table entry of its name.
  std::unique_ptr<TkxDXFConverter> Top(const std::string& Name) {
    auto c = std::make_unique<TkxDXFConverter>(TkxConverterParams{true, File(Name)});
    c->ExpandInserts = true;
    c9vXrefBuild(*c, Drawings[Name]);
    return c;
  }
  // The lines a walk of the model layout reaches, in world coordinates.
  static std::vector<std::pair<TFPoint, TFPoint>> WalkLines(TkxDXFConverter& C, int* Xrefs = nullptr) {
    std::vector<std::pair<TFPoint, TFPoint>> out;
    TkxIterateState state;
    TkxIterateStateScope scope(&C, &state);
    WalkLayoutEntities(C.GetModelLayout(), &C, [&](TkxDXFEntity* e) {
      if (e->GetEntType() == ceXref && Xrefs) ++*Xrefs;
      if (auto* l = kx_cast<TkxDXFLine>(e))
        out.push_back({TransformPointByMatrix(l->GetPoint(), C.IterateState->Matrix),
                       TransformPointByMatrix(l->Point1, C.IterateState->Matrix)});
      return 1;
    }, nullptr);
    return out;
  }
  static TkxDXFXref* XrefOf(TkxDXFConverter& C, const std::string& Block) {
    TkxDXFBlock* b = C.BlockByName(Block);
    return b ? kx_cast<TkxDXFXref>(b->Xref) : nullptr;
  }

  fs::path Dir;
  std::map<std::string, TC9vXrefDrawing> Drawings;
  std::map<std::string, int> Reads;
  TkxDXFEntity* (*SavedLoad)(TkxDXFBlock&, TkxDXFConverter&) = nullptr;
  TFPoint (*SavedBase)(TkxDXFEntity&) = nullptr;
  std::function<std::string(const TkxDXFEntity*)> SavedName;
  TkxXrefDrawingReader SavedReader;
};

void c9vXrefExpectNear(const TFPoint& A, const TFPoint& B) {
  EXPECT_NEAR(A.X, B.X, 1e-9);
  EXPECT_NEAR(A.Y, B.Y, 1e-9);
  EXPECT_NEAR(A.Z, B.Z, 1e-9);
}

TEST_F(C9vXref, WalkGivesTheReferencedModelSpaceThroughTheInsert) {
  struct Case {
    TFPoint At, Scale;
    float Angle;
    TFPoint InsBase;
    TFPoint Start, End;
  } cases[] = {
      {{100, 0, 0}, {1, 1, 1}, 0, {0, 0, 0}, {101, 0, 0}, {102, 0, 0}},
      {{100, 50, 0}, {2, 3, 1}, 0, {0, 0, 0}, {102, 50, 0}, {104, 50, 0}},
      {{0, 0, 0}, {1, 1, 1}, 90, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
      // The referenced drawing's insertion base lands on the insertion point.
      {{10, 10, 0}, {1, 1, 1}, 0, {1, 0, 0}, {10, 10, 0}, {11, 10, 0}},
  };
  for (const Case& t : cases) {
    Drawings.clear();
    Reads.clear();
    File("B.dxf");
    Drawings["B.dxf"] = {{{{1, 0, 0}, {2, 0, 0}}}, {}, t.InsBase};
    Drawings["A.dxf"] = {{}, {{(Dir / "B").string(), t.At, t.Scale, t.Angle}}};
    auto a = Top("A.dxf");
    TkxDXFXref* x = XrefOf(*a, "XREF1");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetState(), TkxXrefState::Loaded);
    EXPECT_EQ(x->Path, (Dir / "B.dxf").string());  // the extension found was added
    EXPECT_EQ(x->Name, "B");
    ASSERT_NE(x->GetImage(), nullptr);
    EXPECT_EQ(x->GetImage()->OwnerConverter, a.get());
    EXPECT_TRUE(x->GetImage()->IsXref);
    EXPECT_EQ(x->Box.Left, 1);  // the referenced model space's box
    EXPECT_EQ(x->Box.Right, 2);
    ASSERT_EQ(a->Xrefs.size(), 1u);  // the insert lists the reference in use
    int xrefs = 0;
    auto lines = WalkLines(*a, &xrefs);
    ASSERT_EQ(lines.size(), 1u);
    c9vXrefExpectNear(lines[0].first, t.Start);
    c9vXrefExpectNear(lines[0].second, t.End);
    EXPECT_EQ(xrefs, 1);  // the reference itself goes to the callback first
    // The walk leaves the loaded drawing as it was.
    EXPECT_EQ(x->GetImage()->OwnerConverter, a.get());
    EXPECT_FALSE(x->GetImage()->GetModelLayout()->GetBlock()->Busy);
  }
}

TEST_F(C9vXref, NestedReferencesMultiplyTheirInserts) {
  File("C.dxf");
  File("B.dxf");
  Drawings["C.dxf"] = {{{{1, 0, 0}, {2, 0, 0}}}};
  Drawings["B.dxf"] = {{{{0, 0, 0}, {0, 1, 0}}}, {{(Dir / "C.dxf").string(), {10, 0, 0}, {2, 2, 1}}}};
  Drawings["A.dxf"] = {{}, {{(Dir / "B.dxf").string(), {100, 0, 0}}}};
  auto a = Top("A.dxf");
  auto lines = WalkLines(*a);
  ASSERT_EQ(lines.size(), 2u);
  c9vXrefExpectNear(lines[0].first, {100, 0, 0});  // B's own line
  c9vXrefExpectNear(lines[0].second, {100, 1, 0});
  c9vXrefExpectNear(lines[1].first, {112, 0, 0});  // C's line through both inserts
  c9vXrefExpectNear(lines[1].second, {114, 0, 0});
  TkxDXFXref* b = XrefOf(*a, "XREF1");
  ASSERT_TRUE(b && b->GetImage());
  TkxDXFXref* c = XrefOf(*b->GetImage(), "XREF1");
  ASSERT_TRUE(c && c->GetImage());
  EXPECT_EQ(c->GetImage()->OwnerConverter, b->GetImage());
  EXPECT_EQ(c->GetImage()->GetTopConverter(), a.get());
  EXPECT_EQ(a->ConverterList->GetCount(), 3);  // all three drawings in one list
}

TEST_F(C9vXref, MissingAndBrokenReferencesLoadWithAClearState) {
  File("bad.dxf");
  File("empty.dxf");
  Drawings["bad.dxf"] = {};
  Drawings["bad.dxf"].Damaged = true;
  Drawings["empty.dxf"] = {};
  Drawings["empty.dxf"].NoDrawing = true;
  Drawings["A.dxf"] = {{{{0, 0, 0}, {1, 1, 0}}},
                       {{(Dir / "nowhere").string()},
                        {(Dir / "missing.dxf").string()},
                        {"//server/share/plan.dxf"},
                        {(Dir / "bad.dxf").string()},
                        {(Dir / "empty").string()}}};
  auto a = Top("A.dxf");  // loads although its references do not
  struct Case {
    const char* Block;
    TkxXrefState State;
  } cases[] = {
      {"XREF1", TkxXrefState::NotFound}, {"XREF2", TkxXrefState::NotFound}, {"XREF3", TkxXrefState::NotFound},
      {"XREF4", TkxXrefState::Failed},   {"XREF5", TkxXrefState::NoDrawing},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.Block);
    TkxDXFXref* x = XrefOf(*a, t.Block);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetState(), t.State);
    EXPECT_EQ(x->GetImage(), nullptr);
  }
  EXPECT_EQ(XrefOf(*a, "XREF4")->ErrorText, "damaged file");
  // A reference without a drawing walks nothing, not even itself.
  int xrefs = 0;
  auto lines = WalkLines(*a, &xrefs);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(xrefs, 0);
  EXPECT_EQ(a->ConverterList->GetCount(), 1);  // the failed drawings are gone
}

TEST_F(C9vXref, CyclicReferencesStopAtTheDrawingOnTheWay) {
  File("B.dxf");
  File("C.dxf");
  struct Case {
    const char* Name;
    std::map<std::string, TC9vXrefDrawing> Set;
    size_t Lines;
  } cases[] = {
      // A refers to itself.
      {"self", {{"A.dxf", {{{{0, 0, 0}, {1, 0, 0}}}, {{(Dir / "A.dxf").string()}}}}}, 1},
      // A refers to B, B back to A.
      {"two",
       {{"A.dxf", {{{{0, 0, 0}, {1, 0, 0}}}, {{(Dir / "B.dxf").string(), {10, 0, 0}}}}},
        {"B.dxf", {{{{0, 0, 0}, {0, 1, 0}}}, {{(Dir / "A").string()}}}}},
       2},
      // A to B to C, and C back to B.
      {"three",
       {{"A.dxf", {{}, {{(Dir / "B.dxf").string()}}}},
        {"B.dxf", {{{{0, 0, 0}, {0, 1, 0}}}, {{(Dir / "C.dxf").string()}}}},
        {"C.dxf", {{{{0, 0, 0}, {2, 0, 0}}}, {{(Dir / "B.dxf").string()}}}}},
       2},
  };
  for (Case& t : cases) {
    SCOPED_TRACE(t.Name);
    Drawings = t.Set;
    Reads.clear();
    auto a = Top("A.dxf");
    EXPECT_EQ(WalkLines(*a).size(), t.Lines);
    for (auto& [name, n] : Reads) EXPECT_EQ(n, 1) << name;  // every file read once
    // The innermost reference says why it stays empty.
    TkxDXFConverter* d = a.get();
    TkxDXFXref* x = XrefOf(*d, "XREF1");
    while (x && x->GetImage()) x = XrefOf(*x->GetImage(), "XREF1");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetState(), TkxXrefState::Cyclic);
  }
}

TEST_F(C9vXref, AFileReferencedTwiceIsLoadedOnceAndShared) {
  File("B.dxf");
  File("C.dxf");
  File("D.dxf");
  Drawings["D.dxf"] = {{{{1, 0, 0}, {2, 0, 0}}}};
  Drawings["B.dxf"] = {{}, {{(Dir / "D.dxf").string(), {10, 0, 0}}}};
  Drawings["C.dxf"] = {{}, {{(Dir / "D.dxf").string(), {20, 0, 0}}}};
  // Two blocks of A for B, and B and C both referring to D.
  Drawings["A.dxf"] = {{},
                       {{(Dir / "B.dxf").string()},
                        {(Dir / "B").string(), {0, 100, 0}},
                        {(Dir / "C.dxf").string(), {0, 200, 0}}}};
  auto a = Top("A.dxf");
  EXPECT_EQ(Reads["B.dxf"], 1);
  EXPECT_EQ(Reads["D.dxf"], 1);
  TkxDXFXref* b1 = XrefOf(*a, "XREF1");
  TkxDXFXref* b2 = XrefOf(*a, "XREF2");
  TkxDXFXref* c = XrefOf(*a, "XREF3");
  ASSERT_TRUE(b1 && b2 && c && b1->GetImage() && c->GetImage());
  EXPECT_EQ(b1->GetImage(), b2->GetImage());
  EXPECT_EQ(b2->GetState(), TkxXrefState::Loaded);
  EXPECT_EQ(XrefOf(*b1->GetImage(), "XREF1")->GetImage(), XrefOf(*c->GetImage(), "XREF1")->GetImage());
  auto lines = WalkLines(*a);
  ASSERT_EQ(lines.size(), 3u);
  c9vXrefExpectNear(lines[0].first, {11, 0, 0});
  c9vXrefExpectNear(lines[1].first, {11, 100, 0});
  c9vXrefExpectNear(lines[2].first, {21, 200, 0});
  EXPECT_EQ(a->ConverterList->GetCount(), 4);  // A, B, C, D
  // Dropping one block keeps the shared drawing for the other.
  TkxDXFConverter* shared = b1->GetImage();
  b1->FreeImage();
  EXPECT_EQ(b2->GetImage(), shared);
  EXPECT_EQ(shared->GetRefCount(), 1);
}

TEST_F(C9vXref, OverlaysAreNotFollowedIntoReferencedDrawings) {
  File("B.dxf");
  File("C.dxf");
  Drawings["C.dxf"] = {{{{0, 0, 0}, {2, 0, 0}}}};
  Drawings["B.dxf"] = {{{{0, 0, 0}, {0, 1, 0}}}, {{(Dir / "C.dxf").string(), {}, {1, 1, 1}, 0, 12}}};
  // A itself shows its overlay of C; B's overlay of C stays unloaded.
  Drawings["A.dxf"] = {{}, {{(Dir / "B.dxf").string()}, {(Dir / "C.dxf").string(), {50, 0, 0}, {1, 1, 1}, 0, 12}}};
  auto a = Top("A.dxf");
  EXPECT_EQ(Reads["C.dxf"], 1);
  TkxDXFXref* b = XrefOf(*a, "XREF1");
  ASSERT_TRUE(b && b->GetImage());
  EXPECT_EQ(XrefOf(*b->GetImage(), "XREF1"), nullptr);
  ASSERT_NE(XrefOf(*a, "XREF2"), nullptr);
  EXPECT_EQ(XrefOf(*a, "XREF2")->GetState(), TkxXrefState::Loaded);
  EXPECT_EQ(WalkLines(*a).size(), 2u);
}

TEST_F(C9vXref, FindFileCompletesAndTestsPaths) {
  std::string base = (Dir / "base").string();
  struct Case {
    std::vector<std::string> OnDisk;
    std::string Path;
    bool Found;
    std::string Result;
  } cases[] = {
      {{"base.dxf"}, base, true, base + ".dxf"},
      {{"base.dxf", "base.dwg"}, base, true, base + ".dwg"},  // ".dwg" first
      {{"base.dxf"}, base + ".dwg", false, base + ".dwg"},     // an extension is not replaced
      {{}, base, false, base},
      {{}, "//server/share/base.dxf", false, "//server/share/base.dxf"},
      {{}, "\\\\server\\share\\base.dxf", false, "\\\\server\\share\\base.dxf"},
  };
  for (const Case& t : cases) {
    for (const char* e : {"base.dxf", "base.dwg"}) fs::remove(Dir / e);
    for (const std::string& f : t.OnDisk) File(f);
    std::string p = t.Path;
    EXPECT_EQ(TkxDXFXref::FindFile(p), t.Found) << t.Path;
    EXPECT_EQ(p, t.Result);
  }
  EXPECT_FALSE(TkxDXFXref::IsLocalFile(Dir.string()));  // a folder is no drawing
}

TEST_F(C9vXref, SearchFoldersFindTheBareFileName) {
  fs::create_directories(Dir / "lib");
  std::ofstream(Dir / "lib" / "Part.dxf") << "0\nEOF\n";
  Drawings["Part.dxf"] = {{{{0, 0, 0}, {3, 0, 0}}}};
  TkxDXFConverter a(TkxConverterParams{true, File("A.dxf")});
  struct Case {
    std::vector<std::string> Folders;
    bool Given;
    bool Found;
  } cases[] = {
      {{(Dir / "nothing").string(), (Dir / "lib").string()}, true, true},
      {{(Dir / "lib").string() + "/"}, true, true},
      {{(Dir / "lib").string()}, false, true},  // the drawing's own list
      {{(Dir / "nothing").string()}, true, false},
  };
  for (const Case& t : cases) {
    TkxDXFXref x;
    a.XrefLoaderData = t.Given ? std::vector<std::string>{} : t.Folders;
    // A Windows path whose folder does not exist here.
    bool ok = x.Load(&a, "C:\\plans\\Part.dxf", t.Given ? &t.Folders : nullptr);
    EXPECT_EQ(ok, t.Found);
    EXPECT_EQ(x.GetState(), t.Found ? TkxXrefState::Loaded : TkxXrefState::NotFound);
    if (t.Found) EXPECT_EQ(fs::path(x.Path).lexically_normal(), (Dir / "lib" / "Part.dxf").lexically_normal());
  }
}

}  // namespace c9v_xref
