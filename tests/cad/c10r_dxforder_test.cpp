// The draw order of a DXF file: its SORTENTSTABLE objects reorder the
// entities of the block they name once the file is read.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c10r_dxforder {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

Pairs orderLine(const char* Handle, const char* Owner, const char* Z = "0") {
  return {{0, "LINE"}, {5, Handle}, {330, Owner}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbLine"},
          {10, "0"}, {20, "0"}, {30, Z}, {11, "1"}, {21, "1"}, {31, Z}};
}

// Three lines in model space and three in paper space; the sort tables
// given name the block record whose entities they order.
std::string orderDrawing(const Pairs& SortTables, const char* ModelZ = "0") {
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"},
          {0, "BLOCK_RECORD"}, {5, "1F"}, {330, "1"}, {2, "*Model_Space"},
          {0, "BLOCK_RECORD"}, {5, "1B"}, {330, "1"}, {2, "*Paper_Space"},
          {0, "ENDTAB"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "BLOCKS"},
          {0, "BLOCK"}, {5, "20"}, {330, "1F"}, {2, "*Model_Space"}, {70, "0"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"},
          {0, "BLOCK"}, {5, "1C"}, {330, "1B"}, {2, "*Paper_Space"}, {70, "0"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"},
          {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}};
  for (const char* h : {"30", "31", "32"}) {
    const Pairs l = orderLine(h, "1F", ModelZ);
    p.insert(p.end(), l.begin(), l.end());
  }
  for (const char* h : {"40", "41", "42"}) {
    Pairs l = orderLine(h, "1B");
    l.insert(l.begin() + 4, {67, "1"});
    p.insert(p.end(), l.begin(), l.end());
  }
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}});
  p.insert(p.end(), SortTables.begin(), SortTables.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return c9_dxfpaare::dxfPairsText(p);
}

Pairs orderTable(const char* Handle, const char* Record, const std::vector<std::pair<const char*, const char*>>& Pairs_) {
  Pairs t{{0, "SORTENTSTABLE"}, {5, Handle}, {102, "{ACAD_REACTORS"}, {330, "99"}, {102, "}"},
          {330, "99"}, {100, "AcDbSortentsTable"}, {330, Record}};
  for (const auto& [entity, sort] : Pairs_) {
    t.push_back({331, entity});
    t.push_back({5, sort});
  }
  return t;
}

std::vector<uint64_t> orderHandles(const TkxDXFLayout* Layout) {
  std::vector<uint64_t> out;
  for (int32_t i = 0; Layout && i < Layout->GetEntityCount(); ++i) out.push_back(Layout->GetEntity(i)->GetHandle());
  return out;
}

TEST(C10rDxfOrder, ASortTableReordersTheEntitiesOfItsBlock) {
  struct Case {
    const char* Name;
    Pairs Tables;
    std::vector<uint64_t> Model, Paper;
  } cases[] = {
      {"no sort table", {}, {0x30, 0x31, 0x32}, {0x40, 0x41, 0x42}},
      // Line 30 is drawn where 33 would be, after the others; 32 first.
      {"model space",
       orderTable("50", "1F", {{"30", "33"}, {"32", "2F"}}),
       {0x32, 0x31, 0x30},
       {0x40, 0x41, 0x42}},
      {"paper space",
       orderTable("51", "1B", {{"40", "43"}}),
       {0x30, 0x31, 0x32},
       {0x41, 0x42, 0x40}},
      {"a block record that does not exist", orderTable("52", "77", {{"30", "33"}}), {0x30, 0x31, 0x32},
       {0x40, 0x41, 0x42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    ASSERT_NO_THROW(LoadDXFFromText(conv, orderDrawing(c.Tables)));
    ASSERT_GE(conv.GetLayoutsCount(), 2);
    EXPECT_EQ(orderHandles(conv.GetModelLayout()), c.Model);
    EXPECT_EQ(orderHandles(conv.GetLayout(1)), c.Paper);
  }
}

// Entities that share a handle, and a table that names an entity twice:
// the order may stay as it is, but every entity stays in its block once
// (found by the fuzzer: the drawing held one line twice and lost another).
TEST(C10rDxfOrder, SharedHandlesKeepEveryEntityOnce) {
  struct Case {
    const char* Name;
    std::vector<const char*> Handles;
    Pairs Table;
  } cases[] = {
      {"two lines with one handle", {"30", "31", "31"}, orderTable("50", "1F", {{"30", "33"}})},
      {"a table naming a line twice", {"30", "31", "32"}, orderTable("50", "1F", {{"30", "33"}, {"30", "2F"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string text = orderDrawing(c.Table);
    // Give the model lines the handles of the case.
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string from = "5\n" + std::to_string(30 + i) + "\n330\n1F";
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, from.size(), std::string("5\n") + c.Handles[i] + "\n330\n1F");
    }
    TkxDXFConverter conv;
    ASSERT_NO_THROW(LoadDXFFromText(conv, text));
    TkxDXFLayout* model = conv.GetModelLayout();
    ASSERT_EQ(model->GetEntityCount(), 3);
    std::set<const TkxDXFEntity*> seen;
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(seen.insert(model->GetEntity(i)).second) << i;
  }
}

}  // namespace c10r_dxforder
