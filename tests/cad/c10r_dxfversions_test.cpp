// DXF files as the releases from R12 to 2018 write them, as text and binary,
// with their code pages, unicode escapes and nested blocks: each gives the
// same drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c10r_dxfversions {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

// What distinguishes the releases in the groups they write.
struct TRelease {
  const char* Name;
  // Written as $ACADVER in the header; the reader has to derive Version from it.
  const char* AcadVer;
  // Handles, subclass markers, the BLOCK_RECORD table, layout blocks, the
  // OBJECTS section and LWPOLYLINE (R13 and later).
  bool Modern;
  // Texts in UTF-8 (2007 and later); before, in the header's code page.
  bool Utf8;
  // The release code the drawing gets.
  int Version;
};

// AC1027 and AC1032 share the release code 10, so Version alone does not tell 2013 from 2018.
const TRelease versionsReleases[] = {
    {"R12", "AC1009", false, false, 3},  {"2000", "AC1015", true, false, 6}, {"2004", "AC1018", true, false, 7},
    {"2007", "AC1021", true, true, 8},   {"2010", "AC1024", true, true, 9},  {"2013", "AC1027", true, true, 10},
    {"2018", "AC1032", true, true, 10},
};

// A small drawing: layer "Wände", a block "Tür" holding a circle, and in
// model space a line, a text "Grüße", an insert of "Tür" and a polyline of
// three vertices.
Pairs versionsDrawing(const TRelease& V) {
  // Before 2007 the umlauts are single bytes of code page 1252, which the header names; from 2007
  // on they are UTF-8, although the header still names the same code page.
  const std::string wall = V.Utf8 ? "Wände" : "W\xE4nde";
  const std::string door = V.Utf8 ? "Tür" : "T\xFCr";
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows: "\xDFe" would be read as one value too large for a char.
  const std::string text = V.Utf8 ? "Grüße" : "Gr\xFC\xDF" "e";
  const bool m = V.Modern;
  Pairs p{{999, "written by hand"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, V.AcadVer},
          {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}};
  if (m) p.insert(p.end(), {{9, "$HANDSEED"}, {5, "100"}});
  p.insert(p.end(), {{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {30, "0"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}});
  // Starts a table entry and leaves its own groups to the caller. Handle, owner and subclass
  // markers are dropped for R12, so the arguments given for them have no effect there.
  auto entry = [&](const char* Kind, const char* Handle, const char* Owner, const char* Sub) {
    p.push_back({0, Kind});
    if (m) p.insert(p.end(), {{5, Handle}, {330, Owner}, {100, "AcDbSymbolTableRecord"}, {100, Sub}});
  };
  auto table = [&](const char* Name, const char* Handle) {
    p.insert(p.end(), {{0, "TABLE"}, {2, Name}});
    if (m) p.insert(p.end(), {{5, Handle}, {330, "0"}, {100, "AcDbSymbolTable"}});
    // Every table announces 1 entry, yet LAYER holds two and BLOCK_RECORD three. The expected
    // drawing comes out only if entries are read up to ENDTAB, whatever this number says.
    p.push_back({70, "1"});
  };
  table("VPORT", "8");
  entry("VPORT", "29", "8", "AcDbViewportTableRecord");
  p.insert(p.end(), {{2, "*ACTIVE"}, {70, "0"}, {12, "5"}, {22, "5"}, {40, "20"}, {0, "ENDTAB"}});
  table("LTYPE", "5");
  entry("LTYPE", "14", "5", "AcDbLinetypeTableRecord");
  p.insert(p.end(), {{2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0"},
                     {0, "ENDTAB"}});
  table("LAYER", "2");
  entry("LAYER", "10", "2", "AcDbLayerTableRecord");
  p.insert(p.end(), {{2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}});
  entry("LAYER", "11", "2", "AcDbLayerTableRecord");
  p.insert(p.end(), {{2, wall}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}, {0, "ENDTAB"}});
  table("STYLE", "3");
  entry("STYLE", "12", "3", "AcDbTextStyleTableRecord");
  p.insert(p.end(), {{2, "Standard"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt"}, {0, "ENDTAB"}});
  // The handles given here are used again further down: 1F owns the model's entities, 1B the paper
  // space block and 30 the block "Tür". Changing one means changing each 330 group that refers to
  // it.
  if (m) {
    table("BLOCK_RECORD", "1");
    entry("BLOCK_RECORD", "1F", "1", "AcDbBlockTableRecord");
    p.push_back({2, "*Model_Space"});
    entry("BLOCK_RECORD", "1B", "1", "AcDbBlockTableRecord");
    p.push_back({2, "*Paper_Space"});
    entry("BLOCK_RECORD", "30", "1", "AcDbBlockTableRecord");
    p.insert(p.end(), {{2, door}, {0, "ENDTAB"}});
  }
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}});
  auto block = [&](const std::string& Name, const char* Handle, const char* Record) {
    p.push_back({0, "BLOCK"});
    // The layer stands between the two subclass markers in the newer form and directly after the
    // type in R12. The name is written twice, as groups 2 and 3.
    if (m) p.insert(p.end(), {{5, Handle}, {330, Record}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"}});
    else p.push_back({8, "0"});
    p.insert(p.end(), {{2, Name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, Name}});
  };
  auto endblk = [&](const char* Handle, const char* Record) {
    p.push_back({0, "ENDBLK"});
    if (m) p.insert(p.end(), {{5, Handle}, {330, Record}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockEnd"}});
  };
  // Writes the groups common to all entities, in file order: type, handle, owner, layer, marker.
  // Sub may be null for kinds that are written only for R12, where no marker follows anyway.
  auto entity = [&](const char* Kind, const char* Handle, const char* Owner, const char* Sub,
                    const std::string& Layer) {
    p.push_back({0, Kind});
    if (m) p.insert(p.end(), {{5, Handle}, {330, Owner}, {100, "AcDbEntity"}});
    p.push_back({8, Layer});
    if (m && Sub) p.push_back({100, Sub});
  };
  // Both layout blocks are empty. The entities of the model stand in the ENTITIES section and
  // belong to it through owner 1F.
  if (m) {
    block("*Model_Space", "20", "1F");
    endblk("21", "1F");
    block("*Paper_Space", "1C", "1B");
    endblk("1D", "1B");
  }
  block(door, "31", "30");
  // The only entity of the block, which is why the expected text says "holding 1".
  entity("CIRCLE", "32", "30", "AcDbCircle", "0");
  p.insert(p.end(), {{10, "0"}, {20, "0"}, {30, "0"}, {40, "0.5"}});
  endblk("33", "30");
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  entity("LINE", "40", "1F", "AcDbLine", wall);
  p.insert(p.end(), {{10, "0"}, {20, "0"}, {30, "0"}, {11, "10"}, {21, "5"}, {31, "0"}});
  entity("TEXT", "41", "1F", "AcDbText", "0");
  p.insert(p.end(), {{10, "1"}, {20, "2"}, {30, "0"}, {40, "2.5"}, {1, text}});
  // A TEXT carries its marker a second time after the string, so the reader must cope with the
  // same marker twice in one entity.
  if (m) p.push_back({100, "AcDbText"});
  entity("INSERT", "42", "1F", "AcDbBlockReference", wall);
  p.insert(p.end(), {{2, door}, {10, "4"}, {20, "4"}, {30, "0"}});
  // The same closed triangle (0,0), (5,0), (5,5) in two forms. LWPOLYLINE keeps its points as
  // repeated 10/20 pairs in one entity, with their number in group 90. The R12 form announces
  // vertices with group 66, writes an entity for each and ends with SEQEND.
  if (m) {
    entity("LWPOLYLINE", "43", "1F", "AcDbPolyline", "0");
    p.insert(p.end(), {{90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}});
  } else {
    entity("POLYLINE", "43", "1F", nullptr, "0");
    p.insert(p.end(), {{66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "1"}});
    const char* vertices[3][2] = {{"0", "0"}, {"5", "0"}, {"5", "5"}};
    for (const auto& xy : vertices) {
      // The repeated handle 44 never reaches the file, since this branch runs only for R12 and
      // entity() then leaves handles out.
      entity("VERTEX", "44", "1F", nullptr, "0");
      p.insert(p.end(), {{10, xy[0]}, {20, xy[1]}, {30, "0"}});
    }
    p.push_back({0, "SEQEND"});
  }
  p.insert(p.end(), {{0, "ENDSEC"}});
  if (m)
    p.insert(p.end(), {{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {330, "0"},
                       {100, "AcDbDictionary"}, {3, "ACAD_GROUP"}, {350, "D"}, {0, "DICTIONARY"}, {5, "D"},
                       {330, "C"}, {100, "AcDbDictionary"}, {0, "ENDSEC"}});
  p.push_back({0, "EOF"});
  return p;
}

// Loads in the constructor and keeps a read error as text, so a test can compare it with "". After
// an error C holds whatever was read up to then, so Error is checked first. Exceptions of other
// types pass through to the test.
struct TVersionsLoaded {
  TkxDXFConverter C;
  std::string Error;
  explicit TVersionsLoaded(const std::string& Data) {
    try {
      LoadDXFFromText(C, Data);
    } catch (const EDxfReadError& e) {
      Error = e.what();
    }
  }
};

// The drawing every release must give, as text.
std::string versionsDescribe(TkxDXFConverter& C) {
  // The text names the release code, then the layers in table order, then the model's entities in
  // drawing order. A change in either order therefore fails the comparison as well.
  std::string s = "version " + std::to_string(C.GetHeadVarStruct().Version) + "\n";
  for (int32_t i = 0; i < C.GetCount(skLayer); ++i) s += "layer " + C.GetLayer(i)->GetName() + "\n";
  TkxDXFLayout* model = C.GetModelLayout();
  // A drawing without a model layout gives no entity lines instead of a crash; the comparison then
  // shows what is absent.
  for (int32_t i = 0; model && i < model->GetEntityCount(); ++i) {
    TkxDXFEntity* e = model->GetEntity(i);
    s += std::string(e->ClassName()) + " on " + (e->GetLayer() ? e->GetLayer()->GetName() : "-");
    if (auto* t = kx_cast<TkxDXFText>(e)) s += " '" + t->GetText() + "'";
    // An insert whose block was not found prints no " of ..." part, so an unresolved name shows up
    // as a difference in the text.
    if (auto* ins = kx_cast<TkxDXFInsert>(e); ins && ins->GetBlock())
      s += " of " + ins->GetBlock()->GetName() + " holding " + std::to_string(ins->GetBlock()->GetEntityCount());
    // Also taken by TkxDXFLWPolyline, as the expected text asks for a vertex count in both forms.
    if (auto* pl = kx_cast<TkxDXFPolyline>(e)) s += " with " + std::to_string(pl->GetVertexCount()) + " vertices";
    s += "\n";
  }
  return s;
}

TEST(C10rDxfVersions, EveryReleaseGivesTheSameDrawing) {
  for (const TRelease& v : versionsReleases) {
    SCOPED_TRACE(v.Name);
    const Pairs pairs = versionsDrawing(v);
    // The class of the polyline and the release code are all that may differ between releases; the
    // names are expected in UTF-8 even where the file held code page bytes.
    const std::string polyline = v.Modern ? "TkxDXFLWPolyline" : "TkxDXFPolyline";
    const std::string expected = "version " + std::to_string(v.Version) +
                                 "\nlayer 0\nlayer Wände\nTkxDXFLine on Wände\nTkxDXFText on 0 'Grüße'\n"
                                 "TkxDXFInsert on Wände of Tür holding 1\n" +
                                 polyline + " on 0 with 3 vertices\n";
    TVersionsLoaded text(c9_dxfpaare::dxfPairsText(pairs));
    EXPECT_EQ(text.Error, "");
    EXPECT_EQ(versionsDescribe(text.C), expected);
    // Line ends of Windows files, and (from R13 on) the binary form.
    TVersionsLoaded crlf(c9_dxfpaare::dxfPairsText(pairs, "\r\n"));
    EXPECT_EQ(crlf.Error, "");
    EXPECT_EQ(versionsDescribe(crlf.C), expected);
    if (v.Modern) {
      Pairs binary(pairs.begin() + 1, pairs.end());  // a binary file begins with its first section
      TVersionsLoaded bin(c9_dxfpaare::dxfPairsBinary(binary));
      EXPECT_EQ(bin.Error, "");
      EXPECT_EQ(versionsDescribe(bin.C), expected);
    }
  }
}

// Texts of the layer table and of TEXT entities in another code page, and
// unicode escapes, all come out as UTF-8.
TEST(C10rDxfVersions, CodePagesAndEscapesOfLayersAndTexts) {
  // Version decides how the bytes are read. The first row holds Cyrillic as single bytes of code
  // page 1251. The second needs escapes, because code page 1252 has no U+0416. The third names
  // 1251 but is UTF-8 from AC1021 on, so the code page must be ignored while the escape \U+2205 is
  // still resolved.
  struct Case {
    const char* Version;
    const char* CodePage;
    std::string Layer, Text;
    std::string ExpectedLayer, ExpectedText;
  } cases[] = {
      {"AC1015", "ANSI_1251", "\xD1\xF2\xE5\xED\xE0", "\xCF\xF0\xE8\xE2\xE5\xF2", "Стена", "Привет"},
      {"AC1018", "ANSI_1252", "Gr\\U+00FC\\U+00DFe", "\\U+0416\\U+00FCrich", "Grüße", "Жürich"},
      {"AC1021", "ANSI_1251", "Стена", "\xE2\x88\x85 \\U+2205", "Стена", "∅ ∅"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.CodePage);
    TVersionsLoaded d(c9_dxfpaare::dxfPairsText(
        {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.Version}, {9, "$DWGCODEPAGE"}, {3, c.CodePage},
         {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, c.Layer},
         {62, "3"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, c.Layer},
         {10, "0"}, {20, "0"}, {40, "1"}, {1, c.Text}, {0, "ENDSEC"}, {0, "EOF"}}));
    // Stops here on a read error, since the checks below use the table and the model without
    // looking at Error again.
    ASSERT_EQ(d.Error, "");
    ASSERT_NE(d.C.Layers, nullptr);
    // A failed lookup prints the whole drawing, which shows how the layer name was decoded
    // instead.
    EXPECT_NE(d.C.Layers->FindEntityByName(c.ExpectedLayer), nullptr) << versionsDescribe(d.C);
    ASSERT_EQ(d.C.GetModelLayout()->GetEntityCount(), 1);
    auto* t = kx_cast<TkxDXFText>(d.C.GetModelLayout()->GetEntity(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText(), c.ExpectedText);
    ASSERT_NE(t->GetLayer(), nullptr);
    // The layer name is read twice, in the table and in group 8 of the text. Both must be decoded
    // alike, or the text would land on a layer other than the one in the table.
    EXPECT_EQ(t->GetLayer()->GetName(), c.ExpectedLayer);
  }
}

// Blocks nested three deep, each read before the block it inserts: the
// model's insert reaches the innermost line through all three placements.
TEST(C10rDxfVersions, BlocksNestedThreeDeep) {
  // A inserts B at (10, 0) with scale 2, B inserts C at (1, 0) turned by 90 degrees, and C holds a
  // line from (0, 0) to (1, 0). When A is read, B does not exist yet, so its insert can only be
  // tied to the block later.
  const Pairs blocks{
      {0, "BLOCK"}, {2, "A"}, {70, "0"}, {10, "0"}, {20, "0"},
      {0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "0"}, {41, "2"}, {42, "2"}, {0, "ENDBLK"},
      {0, "BLOCK"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"},
      {0, "INSERT"}, {2, "C"}, {10, "1"}, {20, "0"}, {50, "90"}, {0, "ENDBLK"},
      {0, "BLOCK"}, {2, "C"}, {70, "0"}, {10, "0"}, {20, "0"},
      {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {0, "ENDBLK"}};
  Pairs p{{0, "SECTION"}, {2, "BLOCKS"}};
  p.insert(p.end(), blocks.begin(), blocks.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "A"}, {10, "100"},
                     {20, "0"}, {0, "ENDSEC"}, {0, "EOF"}});
  TVersionsLoaded d(c9_dxfpaare::dxfPairsText(p));
  ASSERT_EQ(d.Error, "");
  for (const char* name : {"A", "B", "C"}) {
    TkxDXFBlock* b = d.C.BlockByName(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_EQ(b->GetEntityCount(), 1) << name;
  }
  EXPECT_EQ(kx_cast<TkxDXFInsert>(d.C.BlockByName("A")->GetEntity(0))->GetBlock(), d.C.BlockByName("B"));
  EXPECT_EQ(kx_cast<TkxDXFInsert>(d.C.BlockByName("B")->GetEntity(0))->GetBlock(), d.C.BlockByName("C"));

  // Each line adds its start and then its end, both in world space, so index 0 is the start and
  // index 1 the end.
  std::vector<TFPoint> ends;
  TkxIterateState state;
  TkxIterateStateScope scope(&d.C, &state);
  WalkLayoutEntities(d.C.GetModelLayout(), &d.C, [&](TkxDXFEntity* e) {
    if (auto* l = kx_cast<TkxDXFLine>(e)) {
      ends.push_back(TransformPointByMatrix(l->GetPoint(), d.C.IterateState->Matrix));
      ends.push_back(TransformPointByMatrix(l->Point1, d.C.IterateState->Matrix));
    }
    return 1;
  }, nullptr);
  // Exactly one line may be reached, and the indexing below needs both points. Traced from the
  // inside, (0,0)-(1,0) becomes (1,0)-(1,1) in B, (12,0)-(12,2) in A and (112,0)-(112,2) in the
  // model.
  ASSERT_EQ(ends.size(), 2u);
  // C turns the line upright at (1, 0); B doubles it and moves it by 10; A
  // moves it by 100.
  EXPECT_NEAR(ends[0].X, 112, 1e-9);
  // Compared with a tolerance because the sine and cosine of a quarter turn are not exact in
  // floating point.
  EXPECT_NEAR(ends[0].Y, 0, 1e-9);
  EXPECT_NEAR(ends[1].X, 112, 1e-9);
  EXPECT_NEAR(ends[1].Y, 2, 1e-9);
  TFRect box;
  // The box is in A's own coordinates, so the insert at 100 plays no part, and the line there
  // reaches from Y 0 to Y 2. A box taken as soon as A was read would have found B still empty.
  d.C.BlockByName("A")->GetBox(box);
  EXPECT_NEAR(box.Top, 2, 1e-9) << "the outer block is finished after the blocks it holds";
}

}  // namespace c10r_dxfversions
