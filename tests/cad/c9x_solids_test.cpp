// The handle map and the clip-region stack; B-rep entities and ACIS solids
// with the ACIS side and the mesh builder absent, and with small stand-ins
// that record what they are asked.

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/base/kxobjectsmap.h"
#include "cad/entities/kinds/kxacis.h"
#include "cad/entities/kinds/kxbrep.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

namespace c9x_solids {
using namespace kv::cad;

// ---- handle map ----

std::vector<int64_t> c9xHandles(const TkxObjectsMap& M) {
  // Reads the handles by index, so the result shows the order in which the map holds them.
  std::vector<int64_t> r;
  for (int32_t i = 0; i < M.GetCount(); ++i) {
    TkxObjectsMapEntry e;
    EXPECT_TRUE(M.GetEntry(i, e));
    // Signed, so that the handle with all bits set reads as -1 in the expected lists.
    r.push_back(int64_t(e.Handle));
  }
  return r;
}

TEST(C9xObjectsMap, SortedEntriesKeepHandleOrderAndTheirCounters) {
  TkxObjectsMap m;
  TkxDXFLine a, b;
  m.AddEntry(5);
  // All bits set is the largest unsigned value, yet it must sort to the front: the map orders
  // handles as signed numbers.
  m.AddEntry(uint64_t(-1));
  const int32_t three = m.AddEntry(3);
  // Setting an object brings the entry's counter to 1 and the set count to 1; entries without an
  // object show -1.
  ASSERT_TRUE(m.SetObject(three, &a));
  EXPECT_EQ(m.GetSetCount(), 1);
  // Sorting moves entries, so an index obtained earlier, such as three, is stale from here on and
  // IndexOf has to be used.
  m.Sort();
  EXPECT_EQ(c9xHandles(m), (std::vector<int64_t>{-1, 3, 5}));
  // The counter of handle 3 moved with it.
  EXPECT_EQ(m.GetMark(m.IndexOf(3)), 1);
  EXPECT_EQ(m.GetMark(m.IndexOf(5)), -1);

  // Added and removed entries keep the order; counters stay with entries.
  const int32_t four = m.AddEntry(4);
  EXPECT_EQ(c9xHandles(m), (std::vector<int64_t>{-1, 3, 4, 5}));
  EXPECT_EQ(m.GetMark(four), -1);
  ASSERT_TRUE(m.SetObject(m.IndexOf(5), &b));
  m.AddEntry(1);
  EXPECT_EQ(c9xHandles(m), (std::vector<int64_t>{-1, 1, 3, 4, 5}));
  // Handle 3 had an object, so removing it lowers the set count from 2 to 1, leaving the one of
  // handle 5.
  ASSERT_TRUE(m.DeleteEntry(m.IndexOf(3)));
  EXPECT_EQ(c9xHandles(m), (std::vector<int64_t>{-1, 1, 4, 5}));
  EXPECT_EQ(m.GetSetCount(), 1);
  TkxObjectsMapEntry e;
  ASSERT_TRUE(m.GetEntry(m.IndexOf(5), e));
  EXPECT_EQ(e.Object, &b);
  EXPECT_EQ(m.GetMark(m.IndexOf(5)), 1);
  EXPECT_EQ(m.IndexOf(3), -1);
  // The highest valid index, one less than the four entries left.
  EXPECT_EQ(m.GetHigh(), 3);
}

TEST(C9xObjectsMap, IndexChecks) {
  TkxObjectsMap m;
  m.AddEntry(7);
  m.AddEntry(8);
  struct Case {
    int32_t Index;
    bool InRange;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}, {1000, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(m.IndexInRange(c.Index), c.InRange) << c.Index;
    TkxObjectsMapEntry e{99, nullptr};
    EXPECT_EQ(m.GetEntry(c.Index, e), c.InRange) << c.Index;
    // Null is accepted as an object; the answer depends on the index alone.
    EXPECT_EQ(m.SetObject(c.Index, nullptr), c.InRange) << c.Index;
  }
  // An index equal to the count is already outside, and the refusal must leave both entries in
  // place.
  EXPECT_FALSE(m.DeleteEntry(2));
  EXPECT_EQ(m.GetCount(), 2);
}

TEST(C9xStackRegions, PopsInReverseAndClears) {
  using kv::platform::Region;
  TkxStackRegions s;
  // Popping an empty stack gives null and does not throw.
  EXPECT_EQ(s.Pop(), nullptr);
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.Push(std::make_unique<Region>(Region::fromRect(0, 0, 10, 10))), 0);
  EXPECT_EQ(s.Push(std::make_unique<Region>(Region::fromRect(5, 5, 6, 6))), 1);
  // A null region is stored like any other and takes index 2. Pop then returns null for it too, so
  // only GetCount tells it from an empty stack.
  EXPECT_EQ(s.Push(nullptr), 2);
  EXPECT_EQ(s.Pop(), nullptr);
  auto second = s.Pop();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->contains(5, 5));
  // The first region would contain (0, 0), so this shows that the later one came off first.
  EXPECT_FALSE(second->contains(0, 0));
  s.Push(std::move(second));
  s.Clear();
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.Pop(), nullptr);
}

// ---- stand-ins of the ACIS side and the mesh builder ----

struct C9xMeshLog {
  std::vector<std::string> Calls;
  // Contexts are numbered from 1 in the order of their creation, so an entry such as free 2 tells
  // which one was released.
  int32_t NextContext = 1;
  // Faces (by order of BeginMakeShape) whose shape end fails.
  std::vector<int> FailingEnds;
  // Raised by BeginMakeShape, so it is 1 during the first shape; FailingEnds is compared with it.
  int Shapes = 0;
  // Pairs of loop index and edge index, as passed to EndWire.
  std::vector<std::pair<int32_t, int32_t>> WireEnds;
  TkxVectFileRecord1 First;
  // The value behind the record's pointer, read during the call, so that the test need not follow
  // the pointer later.
  uintptr_t SecondReference = 0;
  TkxVectFileRecord2 Second;
  uintptr_t ParserArgument = 0;
};
// The hooks capture nothing and reach the log through this pointer, which is set just while a
// C9xHooks object lives.
C9xMeshLog* c9xLog = nullptr;

// Installs the stand-ins while it lives and restores the empty tables after.
struct C9xHooks {
  // Without the mesh builder: both tables empty, whatever another test
  // installed; either way the tables as they were come back at the end.
  explicit C9xHooks(bool WithMeshBuilder) : OldCalls(MeshBuilderCalls), OldServices(ACISServices) {
    c9xLog = &Log;
    // The member initialisers have already saved the previous tables, so they can be overwritten
    // here.
    MeshBuilderCalls = TkxMeshBuilderCalls{};
    ACISServices = TkxACISServices{};
    if (WithMeshBuilder) {
      MeshBuilderCalls.IsAvailable = [] { return true; };
      MeshBuilderCalls.InitContext = [](TkxMeshContext& c) {
        c9xLog->Calls.push_back("init");
        c.Value2 = c9xLog->NextContext++;
        return 0;
      };
      MeshBuilderCalls.FreeContext = [](TkxMeshContext& c) {
        c9xLog->Calls.push_back("free " + std::to_string(c.Value2));
        return 0;
      };
      MeshBuilderCalls.InitParser = [](TkxMeshContext&, uintptr_t p) {
        c9xLog->Calls.push_back("parser");
        c9xLog->ParserArgument = p;
        return 0;
      };
      MeshBuilderCalls.BeginMakeShape = [](TkxMeshContext&, const TkxMeshShapeParams& p) {
        c9xLog->Calls.push_back(p.LargeFace ? "begin large" : "begin");
        ++c9xLog->Shapes;
        return 0;
      };
      MeshBuilderCalls.EndMakeShape = [](TkxMeshContext&, const TkxEndShapeRecord& r) {
        // The parser below sets the first byte of each face's record to 1, so a zero shows that a
        // blank record was passed in its place.
        c9xLog->Calls.push_back(r.Bytes[0] ? "end" : "end zeroed");
        // Shapes rises in BeginMakeShape alone. Ending an earlier shape again is therefore judged
        // by the number of the shape begun last.
        for (int f : c9xLog->FailingEnds)
          if (f == c9xLog->Shapes) return -1;
        return 0;
      };
      MeshBuilderCalls.BeginWire = [](TkxMeshContext&) {
        c9xLog->Calls.push_back("wire");
        return 0;
      };
      MeshBuilderCalls.EndWire = [](TkxMeshContext&, int32_t l, int32_t e) {
        c9xLog->WireEnds.emplace_back(l, e);
        return 0;
      };
      MeshBuilderCalls.File3DVectFile = [](TkxMeshContext&, const TkxVectFileRecord1& a,
                                           const TkxVectFileRecord2& b) {
        c9xLog->Calls.push_back("vectfile");
        c9xLog->First = a;
        c9xLog->Second = b;
        c9xLog->SecondReference = b.Reference ? *b.Reference : 0;
        return 0;
      };
    }
  }
  // The tests declare the hooks before their entities, so entities are destroyed first and release
  // their contexts while the hooks are still installed.
  ~C9xHooks() {
    MeshBuilderCalls = OldCalls;
    ACISServices = OldServices;
    c9xLog = nullptr;
  }
  // A copy would put the tables back a second time, and c9xLog points into this very object.
  C9xHooks(const C9xHooks&) = delete;
  C9xHooks& operator=(const C9xHooks&) = delete;
  TkxMeshBuilderCalls OldCalls;
  TkxACISServices OldServices;
  C9xMeshLog Log;
};

struct C9xCreator : IkxBrepFaceCreator {
  void BeginFace(int32_t Index) override { Events.push_back(Index); }
  // -100 marks an end and cannot be mistaken for a face index or for -1, which is also passed to
  // BeginFace.
  void EndFace() override { Events.push_back(-100); }
  std::vector<int32_t> Events;
};

// A parser stand-in: one body, one lump, one shell; faces described by the
// text "faces:<surface flags>", each face with two loops of two edges.
bool c9xParse(TkxDXFConverter*, TkxDXFACISEntity& E, uint8_t, uint8_t) {
  const std::string& d = E.GetModelerData();
  // Searching backwards from position 0 tests just the start of the text. Empty or other data is
  // refused before the tree is touched.
  if (d.rfind("faces:", 0) != 0) return false;
  TkxBrepRoot& root = E.BrepRootForParser();
  TkxBrepBody body;
  body.Lumps.emplace_back();
  body.Lumps[0].Shells.emplace_back();
  // One face per character, in order: faces:1021 gives a plane, no surface, a sphere and a plane.
  for (char c : d.substr(6)) {
    auto f = std::make_unique<TkxBrepFace>();
    // '1' a plane, '2' a sphere, '0' no surface.
    if (c == '1') f->Surface = std::make_shared<TkxBrepPlaneSurface>();
    if (c == '2') f->Surface = std::make_shared<TkxBrepSphereSurface>();
    // A mark by which the EndMakeShape hook recognises the parser's own record.
    f->EndShape.Bytes[0] = 1;
    f->Loops.resize(2);
    for (auto& loop : f->Loops) {
      loop.Coedges.resize(2);
      // One edge per coedge, so a face has two loops of two edges, four in all.
      for (auto& co : loop.Coedges) co.Edges.resize(1);
    }
    body.Lumps[0].Shells[0].Faces.push_back(std::move(f));
  }
  root.Bodies.push_back(std::move(body));
  return true;
}

// ---- B-rep entities ----

TEST(C9xBrep, ColourReachesEveryChild) {
  TkxBrepEntity e;
  auto* line = new TkxDXFLine();
  auto* face = new TkxBrepIndexFace();
  e.AddEntity(line);
  e.AddEntity(face);
  // Both kinds of children must follow, the plain line as well as the nested B-rep face.
  e.SetColorCAD(TkxColorCAD(0, 3));
  EXPECT_EQ(e.GetColorCAD().Value, 3);
  EXPECT_EQ(line->GetColorCAD().Value, 3);
  EXPECT_EQ(face->GetColorCAD().Value, 3);
  // The build step applies the entity's colour again.
  line->SetColorCAD(TkxColorCAD(1, 0x123456));
  e.BuildFromParams({}, {});
  EXPECT_EQ(line->GetColorCAD().Kind, 0);
  EXPECT_EQ(line->GetColorCAD().Value, 3);
}

TEST(C9xBrep, WalkReportsEntityBeforeChildrenAndAlwaysFinishes) {
  TkxBrepEntity e;
  auto* first = new TkxDXFLine();
  auto* inner = new TkxBrepIndexFace();
  auto* innerChild = new TkxDXFLine();
  inner->AddEntity(innerChild);
  e.AddEntity(first);
  e.AddEntity(inner);
  std::vector<TkxDXFEntity*> seen, finished;
  // The first callback is called before an entity's children, the second after them. The lines are
  // not reported to the second one, and the inner face is finished before the entity around it.
  const int32_t r = e.Iterate(
      nullptr, [&](TkxDXFEntity* x) { seen.push_back(x); return 7; },
      [&](TkxDXFEntity* x) { finished.push_back(x); return 0; });
  EXPECT_EQ(seen, (std::vector<TkxDXFEntity*>{&e, first, inner, innerChild}));
  EXPECT_EQ(finished, (std::vector<TkxDXFEntity*>{inner, &e}));
  // The result comes from the first callback; the 0 returned by the second does not replace it.
  EXPECT_EQ(r, 7);

  finished.clear();
  // The innermost child raises. Both open entities must still be finished, from the inside out,
  // before the exception reaches the caller.
  EXPECT_THROW(e.Iterate(
                   nullptr, [&](TkxDXFEntity* x) -> int32_t { if (x == innerChild) throw std::runtime_error("x"); return 1; },
                   [&](TkxDXFEntity* x) { finished.push_back(x); return 0; }),
               std::runtime_error);
  EXPECT_EQ(finished, (std::vector<TkxDXFEntity*>{inner, &e}));

  TkxBrepEntity empty;
  // Missing callbacks are allowed; the result is then -1.
  EXPECT_EQ(empty.Iterate(nullptr, nullptr, nullptr), -1);
}

TEST(C9xBrep, IndexFacesCopyTheirLinksAndUseTheParentContext) {
  TkxBrepGroup parent;
  TkxBrepIndexFace face;
  // An index face has no context of its own, so without a parent there is none to give.
  EXPECT_EQ(face.GetMeshContext(), nullptr);
  face.Parent = &parent;
  face.Index = 4;
  EXPECT_EQ(face.GetMeshContext(), parent.GetMeshContext());
  EXPECT_EQ(face.GetEntType(), ceBrepIndexFace);
  face.SetColorCAD(TkxColorCAD(0, 5));

  TkxBrepIndexFace copy;
  copy.AssignEntity(&face);
  // The copy refers to the same parent; the link is copied, not the group behind it.
  EXPECT_EQ(copy.Parent, &parent);
  EXPECT_EQ(copy.Index, 4);
  EXPECT_EQ(copy.GetColorCAD().Value, 5);

  TkxDXF3dSolid owner;
  TkxDXFACISIndexFace af;
  af.Owner = &owner;
  af.Index = 9;
  TkxDXFACISIndexFace afCopy;
  afCopy.AssignEntity(&af);
  EXPECT_EQ(afCopy.Owner, &owner);
  EXPECT_EQ(afCopy.Index, 9);
  // Although it is an index face, it reports the type of a solid.
  EXPECT_EQ(afCopy.GetEntType(), ce3dSolid);
}

TEST(C9xBrep, GroupCopyTakesNameAndCopiesOfChildren) {
  TkxBrepGroup a;
  a.Name = "kxBrepBlock_1";
  auto* l = new TkxDXFLine();
  l->Point1 = {1, 2, 3};
  a.AddEntity(l);
  TkxBrepGroup b;
  // These two lines must disappear: assigning replaces the children and does not add to them,
  // which leaves one.
  b.AddEntity(new TkxDXFLine());
  b.AddEntity(new TkxDXFLine());
  b.AssignEntity(&a);
  EXPECT_EQ(b.Name, "kxBrepBlock_1");
  ASSERT_EQ(b.GetEntityCount(), 1);
  // A different object with the same coordinates, so each group has its own child.
  EXPECT_NE(b.GetEntity(0), l);
  EXPECT_EQ(static_cast<TkxDXFLine*>(b.GetEntity(0))->Point1.Y, 2);
}

TEST(C9xBrep, MeshContextIsFreedOnlyWhenInitialised) {
  C9xHooks hooks(true);
  { TkxBrepGroup never; }
  // No context was initialised, so the destructor has nothing to release.
  EXPECT_TRUE(hooks.Log.Calls.empty());
  {
    TkxBrepGroup g;
    TkxBrepConverterParams p;
    // Field n, counted from 1, holds 100 + n, so a value in the records below names the field it
    // came from.
    for (int i = 0; i < 14; ++i) p.Fields[std::size_t(i)] = uintptr_t(100 + i + 1);
    g.RunMeshBuilder(p, 55, 66);
    EXPECT_TRUE(g.GetMeshContext()->IsValid());
    // The vector-file records: fields 1, 2, 3, 8; then 7, a copy of 10, 11, 13, 14.
    EXPECT_EQ(hooks.Log.First.Fields, (std::array<uintptr_t, 4>{101, 102, 103, 108}));
    EXPECT_EQ(hooks.Log.Second.Field1, 107u);
    // The second record refers to this field by pointer; the hook has read the value behind it.
    EXPECT_EQ(hooks.Log.SecondReference, 110u);
    EXPECT_EQ(hooks.Log.Second.Field3, 111u);
    EXPECT_EQ(hooks.Log.Second.Field4, 113u);
    EXPECT_EQ(hooks.Log.Second.Field5, 114u);
    EXPECT_NE(hooks.Log.ParserArgument, 0u);
    // A second build keeps the context.
    g.RunMeshBuilder(p, 55, 66);
  }
  // One init for two builds, while the parser and the vector file run each time. The release comes
  // from the group's destructor at the end of the block.
  EXPECT_EQ(hooks.Log.Calls,
            (std::vector<std::string>{"init", "parser", "vectfile", "parser", "vectfile", "free 1"}));
}

TEST(C9xBrep, WithoutMeshBuilderNothingRuns) {
  C9xHooks hooks(false);
  EXPECT_FALSE(MeshBuilderIsAvailable());
  TkxMeshContext c;
  // A hook that is not installed counts as a failure, -1, so callers need not test the table
  // first.
  EXPECT_EQ(MeshBuilderInitContext(c), -1);
  EXPECT_EQ(MeshBuilderEndMakeShape(c, {}), -1);
  EXPECT_FALSE(c.IsValid());
  TkxBrepGroup g;
  g.RunMeshBuilder({}, 0, 0);
  EXPECT_FALSE(g.GetMeshContext()->IsValid());
  // A library call that raises counts as a failure.
  MeshBuilderCalls.BeginWire = [](TkxMeshContext&) -> int32_t { throw std::runtime_error("crash"); };
  // The wrapper catches the exception, so callers see the same -1 as for a missing hook.
  EXPECT_EQ(MeshBuilderBeginWire(c), -1);
}

TEST(C9xBrep, StackOfObjects) {
  TkxStackObject s;
  EXPECT_EQ(s.Pop(), nullptr);
  auto* a = new TkxBrepGroup();
  auto* b = new TkxBrepGroup();
  s.Push(std::unique_ptr<TkxObject>(a));
  s.Push(std::unique_ptr<TkxObject>(b));
  // Pop hands over ownership and the result is a temporary, so b is destroyed at the end of this
  // statement.
  EXPECT_EQ(s.Pop().get(), b);
  // Top leaves the object on the stack, which Clear then empties.
  EXPECT_EQ(s.Top(), a);
  s.Clear();
  EXPECT_EQ(s.GetCount(), 0);
}

// ---- ACIS entities ----

TEST(C9xACIS, DataIsKeptConvertedOrDropped) {
  // The space after \x03 matters: b is a hexadecimal digit and would otherwise become part of the
  // escape.
  const std::string binary = std::string(BinaryAcisSignature) + "\x01\x02\x03 body";
  struct Case {
    const char* Name;
    std::string Data;
    bool WithConverter;
    std::string Expected;
  } cases[] = {
      {"text", "700 0 1 0\nbody $-1 -1 $-1 $1 $-1 $2 #", false, "700 0 1 0\nbody $-1 -1 $-1 $1 $-1 $2 #"},
      {"binary, no converter", binary, false, ""},
      {"binary, converted", binary, true, "converted 127 35"},
      {"empty", "", true, ""},
      {"only the signature", std::string(BinaryAcisSignature), true, std::string(BinaryAcisSignature)},
  };
  for (const auto& c : cases) {
    // Empty tables, so that a case without a converter really has none.
    C9xHooks hooks(false);
    if (c.WithConverter)
      ACISServices.ConvertBinaryToText = [](const std::string& d, uint8_t p1, uint8_t p2, std::string& t) {
        // The case with the bare signature has no body to convert, and its data is expected to
        // stay as it is.
        if (d.find("body") == std::string::npos) return false;
        // The two byte parameters go into the text, so Expected also fixes the values the entity
        // passes, 127 and 35.
        t = "converted " + std::to_string(p1) + " " + std::to_string(p2);
        return true;
      };
    TkxDXF3dSolid s;
    s.LoadModelerDataFromBuffer(c.Data.data(), c.Data.size(), 2);
    EXPECT_EQ(s.GetModelerData(), c.Expected) << c.Name;
    // Binary data that cannot be converted is dropped and treated like no data at all: the flag
    // and the mode then stay 0, although 2 was passed.
    EXPECT_EQ(s.LoadedFromStream, c.Expected.empty() ? 0 : 1) << c.Name;
    EXPECT_EQ(s.Mode, c.Expected.empty() ? 0 : 2) << c.Name;
    // Loading the same data again gives the same text.
    s.LoadModelerDataFromBuffer(c.Data.data(), c.Data.size(), 2);
    EXPECT_EQ(s.GetModelerData(), c.Expected) << c.Name;
  }
}

TEST(C9xACIS, StreamIsReadWholeAndItsPositionKept) {
  std::istringstream in("faces:11");
  // Starting in the middle shows both rules: the data is read from the beginning, and the caller's
  // position is put back afterwards.
  in.seekg(3);
  TkxDXFBody b;
  b.LoadModelerData(in, 0);
  EXPECT_EQ(b.GetModelerData(), "faces:11");
  EXPECT_EQ(in.tellg(), std::streampos(3));
}

TEST(C9xACIS, ParseOnLoadAndAgainAfterNewData) {
  C9xHooks hooks(false);
  // Static, so that the hook can count without capturing; set to zero below for the case that the
  // test runs again in the same process.
  static int parses;
  parses = 0;
  ACISServices.ParseEntity = [](TkxDXFConverter* c, TkxDXFACISEntity& e, uint8_t a, uint8_t b) {
    ++parses;
    return c9xParse(c, e, a, b);
  };
  TkxDXFConverter conv;
  TkxDXF3dSolid s;
  s.SetModelerData("faces:11");
  s.Loaded(&conv);
  ASSERT_NE(s.GetBrepRoot(), nullptr);
  EXPECT_EQ(s.GetBrepRoot()->FaceCount(), 2);
  EXPECT_EQ(s.GetParseConverter(), &conv);
  EXPECT_NE(s.GetLayer(), nullptr);
  s.Loaded(&conv);
  // The tree from the first call is still valid for the same data, so the parser must not run
  // again.
  EXPECT_EQ(parses, 1);
  s.SetModelerData("faces:111");
  // New text makes the old tree meaningless, so it is dropped at once and built by the next
  // Loaded.
  EXPECT_EQ(s.GetBrepRoot(), nullptr);
  s.Loaded(&conv);
  EXPECT_EQ(parses, 2);
  EXPECT_EQ(s.GetBrepRoot()->FaceCount(), 3);
  // Loading data from a stream resets the tree too.
  s.LoadModelerDataFromBuffer("faces:1", 7, 0);
  EXPECT_EQ(s.GetBrepRoot(), nullptr);

  TkxDXF3dSolid copy;
  s.Value = 5;
  s.ParamByte1 = 9;
  copy.AssignEntity(&s);
  EXPECT_EQ(copy.GetModelerData(), "faces:1");
  EXPECT_EQ(copy.Value, 5);
  EXPECT_EQ(copy.ParamByte1, 9);
  // The copy has the text and the values but no tree, as the source has had none since it was
  // reloaded; Loaded would have to parse it.
  EXPECT_EQ(copy.GetBrepRoot(), nullptr);
}

TEST(C9xACIS, RegionModeIsClearedAlsoWhenParsingRaises) {
  C9xHooks hooks(false);
  static int depth;
  static bool seenInParse;
  depth = 0;
  seenInParse = false;
  // A counter in place of a flag also shows a mode that is set twice or cleared once too often.
  ACISServices.SetSATRegionMode = [] { ++depth; };
  ACISServices.ClearSATRegionMode = [] { --depth; };
  ACISServices.ParseEntity = [](TkxDXFConverter*, TkxDXFACISEntity&, uint8_t, uint8_t) -> bool {
    seenInParse = depth == 1;
    throw std::runtime_error("damaged");
  };
  TkxDXFConverter conv;
  TkxDXFRegion r;
  r.SetModelerData("x");
  // The exception from the parser must not leave Loaded; otherwise the test would end here.
  r.Loaded(&conv);
  EXPECT_TRUE(seenInParse);
  // Left switched on, region mode would affect the entities that are parsed afterwards.
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(r.GetEntType(), ceRegion);
  TkxDXFBody b;
  b.SetModelerData("x");
  b.Loaded(&conv);
  // A body goes through the same failing parser and must leave the counter balanced as well.
  EXPECT_EQ(depth, 0);
}

TEST(C9xACIS, EmptySolidBuildsNoMeshes) {
  C9xHooks hooks(true);
  ACISServices.ParseEntity = c9xParse;
  TkxDXFConverter conv;
  TkxDXF3dSolid s;
  s.Loaded(&conv);
  // Without data the root exists but has no bodies, so the build has a tree to walk and finds
  // nothing in it.
  ASSERT_NE(s.GetBrepRoot(), nullptr);
  EXPECT_TRUE(s.GetBrepRoot()->Bodies.empty());
  C9xCreator creator;
  // -1 asks for all faces. The creator gets one begin with -1 and one end around the empty build,
  // and the mesh builder is not called.
  s.BuildMeshes(0, {&creator, -1});
  EXPECT_EQ(creator.Events, (std::vector<int32_t>{-1, -100}));
  EXPECT_TRUE(s.GetFaceList()->empty());
  EXPECT_TRUE(hooks.Log.Calls.empty());
}

TEST(C9xACIS, WithoutMeshBuilderFacesStayUnmeshed) {
  C9xHooks hooks(false);
  ACISServices.ParseEntity = c9xParse;
  TkxDXFConverter conv;
  TkxDXF3dSolid s;
  s.SetModelerData("faces:101");
  s.Loaded(&conv);
  s.SetColorCAD(TkxColorCAD(0, 2));
  C9xCreator creator;
  // The request travels through RunMeshBuilder as an integer holding its address, so it must stay
  // alive until that call returns.
  TkxBrepBuildRequest request{&creator, -1};
  // Through the mesh-builder entry nothing happens at all.
  s.RunMeshBuilder({}, 0, reinterpret_cast<uintptr_t>(&request));
  EXPECT_TRUE(creator.Events.empty());
  // Built directly, every face fails and none is listed.
  s.BuildMeshes(0, request);
  // A second begin with -1 comes once there is a body to walk. No face reports itself, since none
  // got a shape.
  EXPECT_EQ(creator.Events, (std::vector<int32_t>{-1, -1, -100}));
  EXPECT_TRUE(s.GetFaceList()->empty());
  for (auto& f : s.GetBrepRoot()->Bodies[0].Lumps[0].Shells[0].Faces) EXPECT_FALSE(f->Context.IsValid());
  // The failed build must not touch the entity's text or colour.
  EXPECT_EQ(s.GetModelerData(), "faces:101");
  EXPECT_EQ(s.GetColorCAD().Value, 2);
}

TEST(C9xACIS, MeshBuildWalksFacesLoopsAndEdges) {
  C9xHooks hooks(true);
  ACISServices.ParseEntity = c9xParse;
  // The sphere is refused here, after its shape has begun, so the build has to close that shape
  // and release the context.
  ACISServices.AddFaceSurface = [](TkxBrepRoot&, TkxMeshContext&, TkxBrepFace& f) {
    return f.Surface->GetGeometryKind() != bgkSphere;
  };
  // Only the second edge of each loop is taken.
  static int edges;
  edges = 0;
  // The counter runs across loops and faces. A meshed face asks for four edges, an even number, so
  // the odd counts stay on the second edge of each loop.
  ACISServices.AddEdge = [](TkxBrepRoot&, TkxMeshContext&, TkxBrepEdge&, int32_t) { return edges++ % 2 == 1; };
  TkxDXFConverter conv;
  TkxDXF3dSolid s;
  // Faces: meshed, no surface, refused surface, meshed but its end fails.
  s.SetModelerData("faces:1021");
  s.Loaded(&conv);
  // Faces 0, 2 and 3 begin shapes 1, 2 and 3, as face 1 has no surface and begins none. Shape 3 is
  // therefore the last face.
  hooks.Log.FailingEnds = {3};
  C9xCreator creator;
  TkxBrepBuildRequest request{&creator, -1};
  s.RunMeshBuilder({}, 42, reinterpret_cast<uintptr_t>(&request));
  // Meshed faces are numbered by their place in the face list, so the fourth face of the shell
  // reports 1. The last -100 closes the whole build.
  EXPECT_EQ(creator.Events, (std::vector<int32_t>{-1, -1, 0, -100, 1, -100, -100}));
  auto& faces = s.GetBrepRoot()->Bodies[0].Lumps[0].Shells[0].Faces;
  ASSERT_EQ(s.GetFaceList()->size(), 2u);
  EXPECT_EQ((*s.GetFaceList())[0], faces[0].get());
  // The last face stays in the list although its end failed; just its context is gone, as the
  // check on faces[3] shows.
  EXPECT_EQ((*s.GetFaceList())[1], faces[3].get());
  EXPECT_TRUE(faces[0]->Context.IsValid());
  EXPECT_FALSE(faces[3]->Context.IsValid());
  EXPECT_EQ(hooks.Log.ParserArgument, 42u);
  // Two loops per meshed face; the first edge taken is edge 1 of each loop.
  EXPECT_EQ(hooks.Log.WireEnds, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {0, 1}, {1, 1}}));
  const std::vector<std::string> expected{
      "init", "parser", "begin", "wire", "wire", "end",                   // face 0
      "init", "parser", "begin", "end zeroed", "free 2",                  // face 2, refused
      "init", "parser", "begin", "wire", "wire", "end", "free 3"};         // face 3, end fails
  EXPECT_EQ(hooks.Log.Calls, expected);

  // One face by index: only that face's shape is ended again.
  hooks.Log.Calls.clear();
  s.BuildMeshes(42, {&creator, 0});
  // Shapes is still 3, so the hook answers -1 to this repeated end. No release follows: a face
  // that is already meshed keeps its context.
  EXPECT_EQ(hooks.Log.Calls, (std::vector<std::string>{"parser", "end"}));
  hooks.Log.Calls.clear();
  s.BuildMeshes(42, {&creator, 1});  // its context was released
  s.BuildMeshes(42, {&creator, 7});
  // Index 7 lies beyond the two listed faces and is ignored without any call.
  EXPECT_TRUE(hooks.Log.Calls.empty());

  // A second build only ends the meshed face's shape again; the refused
  // face is tried afresh.
  hooks.Log.Calls.clear();
  s.BuildMeshes(42, request);
  // The last face is meshed from the start again, as its context was released. It is now shape 5,
  // which is not in FailingEnds, so its end succeeds and no release follows.
  EXPECT_EQ(hooks.Log.Calls, (std::vector<std::string>{"parser", "end", "init", "parser", "begin", "end zeroed",
                                                       "free 4", "init", "parser", "begin", "wire", "wire",
                                                       "end"}));
}

}  // namespace c9x_solids
