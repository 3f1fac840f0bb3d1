// Damaged DXF files that give the reader a table or an entry in an odd place:
// every entity must end up with exactly one owner, or freeing the drawing
// frees it twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dxf/dxfreader.h"
#include "c9_dxfpaare.h"

namespace c10r_dxfowners {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

std::string ownersText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

// How often each entity below the drawing's sections is held. The block
// record table is a view of the blocks and holds none of them.
void countHeld(const TkxDXFEntity* E, std::map<const TkxDXFEntity*, int>& Held, int Depth = 0) {
  if (!E || Depth > 32) return;
  if (kx_cast<TkxDXFBlockRecords>(E)) return;
  for (int32_t i = 0; i < E->GetEntityCount(); ++i)
    if (const TkxDXFEntity* c = E->GetEntity(i)) {
      ++Held[c];
      countHeld(c, Held, Depth + 1);
    }
}

// Empty when every entity has one owner and every table of the database is
// a table of its kind in the TABLES section; else what is wrong.
std::string ownersProblems(TkxDXFConverter& C) {
  std::string out;
  std::map<const TkxDXFEntity*, int> held;
  if (C.Sections) countHeld(C.Sections, held);
  for (auto& [e, n] : held)
    if (n > 1) out += std::string(e->ClassName()) + " '" + e->GetName() + "' held " + std::to_string(n) + " times\n";
  for (int32_t k = skLType; k <= skVPort; ++k) {
    TkxDXFEntity* t = C.GetSection(k);
    if (!t) continue;
    const TkxClass& cls = k == skBlockRecord ? TkxDXFBlockRecords::ClassInfo : TkxDXFTable::ClassInfo;
    if (!t->IsA(cls)) out += "table of kind " + std::to_string(k) + " is a " + t->ClassName() + "\n";
    if (!C.Tables || C.Tables->IndexOfEntity(t) < 0) out += "table of kind " + std::to_string(k) + " not in TABLES\n";
  }
  return out;
}

std::string ownersLoad(TkxDXFConverter& C, std::string_view Data) {
  try {
    LoadDXFFromText(C, Data);
  } catch (const EDxfReadError& e) {
    return e.what();
  }
  return {};
}

const Pairs ownersTables{
    {0, "SECTION"}, {2, "TABLES"},
    {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"}, {0, "ENDTAB"},
    {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "0"}, {62, "7"}, {0, "LAYER"}, {2, "A"}, {62, "1"}, {0, "ENDTAB"},
    {0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {5, "11"}, {2, "Norm"}, {3, "txt"}, {0, "ENDTAB"},
    {0, "TABLE"}, {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
    {0, "BLOCK_RECORD"}, {5, "20"}, {2, "B"}, {0, "ENDTAB"},
    {0, "ENDSEC"}};

Pairs ownersJoin(std::initializer_list<Pairs> Parts) {
  Pairs p;
  for (const Pairs& part : Parts) p.insert(p.end(), part.begin(), part.end());
  p.push_back({0, "EOF"});
  return p;
}

TEST(C10rDxfOwners, TablesAndEntriesInOddPlacesHaveOneOwner) {
  const Pairs line{{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}};
  struct Case {
    const char* Name;
    Pairs Data;
  } cases[] = {
      // The fuzzer's find: an entry named like its table stands beside the
      // table; the table must not take the entry for itself.
      {"entry named like the table before it",
       ownersJoin({{{0, "VPORT"}, {2, "VPORT"}, {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"},
                    {0, "ENDTAB"}}})},
      {"entry named like the table in a section read twice",
       ownersJoin({{{0, "SECTION"}, {2, "FOO"}, {0, "STYLE"}, {2, "STYLE"}, {3, "txt"}, {0, "ENDSEC"},
                    {0, "SECTION"}, {2, "FOO"}, {0, "TABLE"}, {2, "STYLE"}, {0, "ENDTAB"}, {0, "ENDSEC"}}})},
      {"the TABLES section twice", ownersJoin({ownersTables, ownersTables})},
      {"the same entries twice",
       ownersJoin({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"},
                    {0, "LAYER"}, {2, "A"}, {0, "LAYER"}, {2, "a"}, {0, "ENDTAB"}, {0, "TABLE"},
                    {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, "20"}, {2, "B"}, {0, "BLOCK_RECORD"},
                    {5, "21"}, {2, "B"}, {0, "ENDTAB"}, {0, "ENDSEC"}}})},
      {"tables among the entities",
       ownersJoin({ownersTables,
                   {{0, "SECTION"}, {2, "ENTITIES"}},
                   line,
                   {{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "X"}, {0, "ENDTAB"}, {0, "TABLE"},
                    {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, "30"}, {2, "Q"}, {0, "ENDTAB"}},
                   line,
                   {{0, "ENDSEC"}}})},
      {"tables among the entities before the TABLES section",
       ownersJoin({{{0, "SECTION"}, {2, "ENTITIES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "X"},
                    {0, "ENDTAB"}, {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"}, {0, "ENDTAB"},
                    {0, "ENDSEC"}},
                   ownersTables})},
      {"a handle used by several entries",
       ownersJoin({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, "10"},
                    {2, "A"}, {0, "LAYER"}, {5, "10"}, {2, "B"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "STYLE"},
                    {0, "STYLE"}, {5, "10"}, {2, "S"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "BLOCK_RECORD"},
                    {0, "BLOCK_RECORD"}, {5, "10"}, {2, "B1"}, {0, "BLOCK_RECORD"}, {5, "10"}, {2, "B2"},
                    {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, "10"},
                    {330, "10"}, {2, "B1"}, {0, "LINE"}, {5, "10"}, {0, "ENDBLK"}, {0, "BLOCK"}, {330, "10"},
                    {2, "B2"}, {0, "ENDBLK"}, {0, "ENDSEC"}}})},
      {"a table inside a table",
       ownersJoin({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"},
                    {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "B"}, {0, "ENDTAB"}, {0, "LAYER"}, {2, "C"},
                    {0, "ENDTAB"}, {0, "ENDSEC"}}})},
      {"the record table twice",
       ownersJoin({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"},
                    {5, "20"}, {2, "A"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"},
                    {5, "21"}, {2, "B"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"},
                    {0, "BLOCK"}, {330, "20"}, {2, "A"}, {0, "ENDBLK"}, {0, "BLOCK"}, {330, "21"}, {2, "B"},
                    {0, "ENDBLK"}, {0, "ENDSEC"}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto conv = std::make_unique<TkxDXFConverter>();
    ownersLoad(*conv, ownersText(c.Data));
    EXPECT_EQ(ownersProblems(*conv), "");
    // Loading again clears the drawing first; then it goes away.
    ownersLoad(*conv, ownersText(c.Data));
    EXPECT_EQ(ownersProblems(*conv), "");
    conv.reset();
  }
}

TEST(C10rDxfOwners, ATableNamedLikeAnEntryStaysATable) {
  TkxDXFConverter c;
  ownersLoad(c, ownersText(ownersJoin({{{0, "VPORT"}, {2, "VPORT"}, {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"},
                                        {2, "*ACTIVE"}, {40, "12"}, {0, "ENDTAB"}}})));
  ASSERT_NE(c.VPorts, nullptr);
  EXPECT_TRUE(c.VPorts->IsA(TkxDXFTable::ClassInfo));
  ASSERT_EQ(c.VPorts->GetEntityCount(), 1);
  EXPECT_NE(c.GetActiveVPort(), nullptr);
}

// An entry straight in the TABLES section, named like a table: the drawing
// looks its tables up there by name and must not find the entry.
TEST(C10rDxfOwners, AnEntryAmongTheTablesIsNoTable) {
  TkxDXFConverter c;
  const std::string error = ownersLoad(
      c, ownersText(ownersJoin({{{0, "SECTION"}, {2, "TABLES"}, {0, "LAYER"}, {2, "LAYER"}, {0, "ENDSEC"},
                                 {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "X"}, {10, "0"}, {20, "0"},
                                 {11, "1"}, {21, "1"}, {0, "INSERT"}, {8, "Y"}, {2, "Später"}, {0, "ENDSEC"}}})));
  EXPECT_EQ(error, "");
  EXPECT_EQ(ownersProblems(c), "");
  ASSERT_NE(c.Layers, nullptr);
  EXPECT_TRUE(c.Layers->IsA(TkxDXFTable::ClassInfo));
  EXPECT_NE(c.Layers->FindEntityByName("X"), nullptr);
  EXPECT_NE(c.Layers->FindEntityByName("Y"), nullptr);
  ASSERT_NE(c.GetModelLayout(), nullptr);
  EXPECT_EQ(c.GetModelLayout()->GetEntityCount(), 2);
}

// The database frees the block of a layout that replaces the model layout;
// the reader must let go of that block and its record (found by the fuzzer:
// the second layout of the record looked up the freed record).
TEST(C10rDxfOwners, ABlockTheDatabaseFreesLeavesTheReader) {
  const Pairs layout1{{0, "LAYOUT"}, {5, "40"}, {330, "1F"}, {100, "AcDbLayout"}, {1, "Model"}};
  const Pairs layout2{{0, "LAYOUT"}, {5, "41"}, {330, "1F"}, {100, "AcDbLayout"}, {1, "Model"}};
  TkxDXFConverter c;
  const std::string error = ownersLoad(
      c, ownersText(ownersJoin({{{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"},
                                 {21, "1"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
                                 {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
                                 {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},
                                 {330, "1F"}, {2, "*Model_Space"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"},
                                 {2, "OBJECTS"}},
                                layout1, layout2, {{0, "ENDSEC"}}})));
  EXPECT_EQ(error, "");
  EXPECT_EQ(ownersProblems(c), "");
  ASSERT_NE(c.GetModelLayout(), nullptr);
  EXPECT_EQ(c.GetModelLayout()->GetEntityCount(), 1) << "the model keeps the line read before its layout";
}

// A layout inside the block it names: placing the layout frees that block
// while the block is still being read (found by the fuzzer).
TEST(C10rDxfOwners, ABlockFreedWhileItIsReadIsLetGo) {
  TkxDXFConverter c;
  const std::string error = ownersLoad(
      c, ownersText(ownersJoin({{{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"},
                                 {21, "1"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
                                 {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
                                 {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},
                                 {330, "1F"}, {2, "*Model_Space"}, {0, "LAYOUT"}, {5, "40"}, {330, "1F"},
                                 {100, "AcDbLayout"}, {1, "Model"}, {0, "LINE"}, {10, "5"}, {20, "5"}, {11, "6"},
                                 {21, "6"}, {0, "ENDBLK"}, {0, "ENDSEC"}}})));
  EXPECT_EQ(error, "");
  EXPECT_EQ(ownersProblems(c), "");
  ASSERT_NE(c.GetModelLayout(), nullptr);
  EXPECT_EQ(c.GetModelLayout()->GetEntityCount(), 1);
}

// A block read twice: the second clears the first, whose viewport was the
// block's main viewport (found by the fuzzer: the freed viewport was
// compared with the next one).
TEST(C10rDxfOwners, ABlockReadAgainForgetsItsMainViewport) {
  const Pairs viewport1{{0, "VIEWPORT"}, {5, "40"}, {10, "0"}, {20, "0"}, {40, "10"}, {41, "10"}, {69, "1"}};
  const Pairs viewport2{{0, "VIEWPORT"}, {5, "41"}, {10, "5"}, {20, "0"}, {40, "10"}, {41, "10"}, {69, "2"}};
  TkxDXFConverter c;
  const std::string error = ownersLoad(
      c, ownersText(ownersJoin({{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}}, viewport1,
                                {{0, "ENDBLK"}, {0, "BLOCK"}, {2, "B"}}, viewport2,
                                {{0, "ENDBLK"}, {0, "ENDSEC"}}})));
  EXPECT_EQ(error, "");
  TkxDXFBlock* b = c.BlockByName("B");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->GetEntityCount(), 1);
  EXPECT_EQ(b->GetMainViewport(), b->GetEntity(0));
  auto* vp = kx_cast<TkxDXFViewport>(b->GetEntity(0));
  ASSERT_NE(vp, nullptr);
  EXPECT_EQ(vp->GetViewportNumber(), 0) << "the block's viewports are numbered as in a new block";
}

}  // namespace c10r_dxfowners
