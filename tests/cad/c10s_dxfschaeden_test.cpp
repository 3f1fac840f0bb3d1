// Files of other programs that the reader once misread: what the drawing
// holds afterwards (model space, written as text with world coordinates)
// and what the load report tells the caller (damage, stray end marks,
// entities read, blocks that insert themselves), one row per fault.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "c9_dxfpaare.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c10s_dxfschaeden {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

std::string zahl(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return b;
}

std::string punkt(const TFPoint& p) { return zahl(p.X) + "," + zahl(p.Y); }

// The model space as text: units when not the default, then one entry per
// entity.
std::string zeichnung(TkxDXFConverter& C) {
  std::string s;
  if (C.GetHeadVarStruct().InsUnits != 4) s += "units " + std::to_string(C.GetHeadVarStruct().InsUnits) + " | ";
  TkxDXFLayout* model = C.GetModelLayout();
  for (int32_t i = 0; model && i < model->GetEntityCount(); ++i) {
    TkxDXFEntity* e = model->GetEntity(i);
    if (i) s += "; ";
    if (auto* m = kx_cast<TkxDXFMText>(e))
      s += "MTEXT " + punkt(m->GetPoint()) + " dir " + punkt(m->GetDirection()) + " h" + zahl(m->GetTextHeight()) +
           " '" + m->GetContents() + "'";
    else if (auto* t = kx_cast<TkxDXFText>(e))
      s += "TEXT " + punkt(t->GetPoint()) + " '" + t->GetText() + "'";
    else if (auto* l = kx_cast<TkxDXFLine>(e))
      s += "LINE " + punkt(l->GetPoint()) + " " + punkt(l->Point1);
    else if (auto* n = kx_cast<TkxDXFInsert>(e))
      s += "INSERT " + (n->GetBlock() ? n->GetBlock()->GetName() : std::string("?"));
    else
      s += e->GetEntName();
  }
  return s;
}

// The load report as text.
std::string bericht(const TkxLoadReport& r) {
  std::string s = r.Damaged() ? "damaged" : "sound";
  if (r.BadGroupCodeLines) s += ", bad code lines " + std::to_string(r.BadGroupCodeLines);
  if (r.CutOff) s += ", cut off";
  if (r.TooDeep) s += ", too deep";
  if (r.StrayEndMarks) s += ", stray end marks " + std::to_string(r.StrayEndMarks);
  if (r.BadNumbers) s += ", bad numbers " + std::to_string(r.BadNumbers);
  if (!r.SelfInsertingBlocks.empty()) {
    s += ", self-inserting";
    for (const std::string& b : r.SelfInsertingBlocks) s += " " + b;
  }
  s += ", read";
  for (const auto& [name, n] : r.EntitiesRead) s += " " + name + ":" + std::to_string(n);
  return s;
}

std::string abschnitt(const char* Name, const Pairs& Inhalt) {
  Pairs p{{0, "SECTION"}, {2, Name}};
  p.insert(p.end(), Inhalt.begin(), Inhalt.end());
  p.push_back({0, "ENDSEC"});
  return c9_dxfpaare::dxfPairsText(p);
}

const Pairs linie{{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}};

std::string entities(const Pairs& P) { return abschnitt("ENTITIES", P) + "0\nEOF\n"; }

Pairs mit(Pairs a, const Pairs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A binary file of 2013 and later: $REQUIREDVERSIONS is a 64-bit number, a
// line carries its layout name (410) and plot style handle (390).
std::string binaer2013(bool Abgeschnitten) {
  Pairs p{{0, "SECTION"}, {2, "HEADER"},      {9, "$ACADVER"}, {1, "AC1027"}, {9, "$REQUIREDVERSIONS"},
          {160, "4294967297"}, {9, "$INSUNITS"}, {70, "6"},      {0, "ENDSEC"}, {0, "SECTION"},
          {2, "ENTITIES"},     {0, "LINE"},      {8, "0"},        {410, "Model"}, {390, "F"},
          {10, "2"},           {20, "3"},        {11, "4"},       {21, "5"},     {0, "ENDSEC"},
          {0, "EOF"}};
  std::string s = c9_dxfpaare::dxfPairsBinary(p);
  if (Abgeschnitten) s = s.substr(0, s.find("Model") + 36);
  return s;
}

struct Fall {
  const char* Was;
  std::string Daten;
  const char* Zeichnung;
  const char* Bericht;
};

TEST(C10sDxfSchaeden, FilesOfOtherProgramsAreReadAsTheyAreMeant) {
  const std::string header = abschnitt("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}});
  const Fall faelle[] = {
      {"an MTEXT of 2018 with an embedded object keeps its own place, direction and height",
       entities({{0, "MTEXT"}, {8, "0"}, {10, "5"}, {20, "6"}, {40, "2.5"}, {41, "30"}, {71, "1"}, {1, "Spalten"},
                 {11, "1"}, {21, "0"}, {101, "Embedded Object"}, {70, "1"}, {10, "0"}, {20, "1"}, {11, "500"},
                 {21, "600"}, {40, "9"}, {41, "7"}, {42, "3"}, {71, "2"}, {72, "1"}, {44, "4"}, {45, "5"},
                 {73, "1"}, {74, "0"}, {46, "8"}}),
       "MTEXT 5,6 dir 1,0 h2.5 'Spalten'", "sound, read MTEXT:1"},
      {"an ENDSEC too many in the header loses neither variables nor entities",
       c9_dxfpaare::dxfPairsText({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"},
                                  {9, "$INSUNITS"}, {70, "6"}, {0, "ENDSEC"}}) +
           entities(linie),
       "units 6 | LINE 0,0 1,1", "sound, stray end marks 1, read LINE:1"},
      {"two end marks after the header", header + "0\nENDSEC\n" + entities(linie), "LINE 0,0 1,1",
       "sound, stray end marks 1, read LINE:1"},
      {"binary of 2013 with 64-bit numbers", binaer2013(false), "units 6 | LINE 2,3 4,5", "sound, read LINE:1"},
      {"a text broken over two lines keeps the entities behind it",
       entities(mit({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {40, "1"}, {1, "Zeile 1\nZeile zwei"}}, linie)),
       "TEXT 1,2 'Zeile 1'; LINE 0,0 1,1", "damaged, bad code lines 1, read TEXT:1 LINE:1"},
      {"a line added in the middle of an entity",
       "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\nx\n20\n2\n1\nT\n" + c9_dxfpaare::dxfPairsText(linie) +
           "0\nENDSEC\n0\nEOF\n",
       "TEXT 1,2 'T'; LINE 0,0 1,1", "damaged, bad code lines 1, read TEXT:1 LINE:1"},
      {"a file cut off in an entity", abschnitt("ENTITIES", linie).substr(0, abschnitt("ENTITIES", linie).find("21")),
       "LINE 0,0 1,0", "damaged, cut off, read LINE:1"},
      {"a binary file cut off in a number", binaer2013(true), "units 6 | LINE 2,3 0,0", "damaged, cut off, read LINE:1"},
      {"a byte-order mark and an empty line before the first pair", "\xEF\xBB\xBF\n" + entities(linie),
       "LINE 0,0 1,1", "sound, read LINE:1"},
      {"a number that is none is no damage",
       entities({{0, "LINE"}, {10, "nan"}, {20, "0"}, {11, "1"}, {21, "1"}}), "LINE 0,0 1,1",
       "sound, bad numbers 1, read LINE:1"},
      {"blocks that insert themselves, directly and through each other",
       abschnitt("BLOCKS", {{0, "BLOCK"}, {2, "A"}, {70, "0"}, {0, "INSERT"}, {2, "A"}, {0, "ENDBLK"},
                            {0, "BLOCK"}, {2, "B"}, {70, "0"}, {0, "INSERT"}, {2, "C"}, {0, "ENDBLK"},
                            {0, "BLOCK"}, {2, "C"}, {70, "0"}, {0, "INSERT"}, {2, "B"}, {0, "ENDBLK"},
                            {0, "BLOCK"}, {2, "D"}, {70, "0"}, {0, "INSERT"}, {2, "A"}, {0, "LINE"}, {0, "ENDBLK"}}) +
           entities({{0, "INSERT"}, {2, "D"}, {0, "INSERT"}, {2, "B"}}),
       "INSERT D; INSERT B", "sound, self-inserting A B C, read INSERT:2"},
  };
  for (const Fall& f : faelle) {
    TkxDXFConverter c;
    std::string fehler;
    try {
      LoadDXFFromText(c, f.Daten);
    } catch (const EDxfReadError& e) {
      fehler = e.what();
    }
    EXPECT_EQ(fehler, "") << f.Was;
    EXPECT_EQ(zeichnung(c), f.Zeichnung) << f.Was;
    EXPECT_EQ(bericht(c.LoadReport), f.Bericht) << f.Was;
  }
}

// The report belongs to the last load: a sound file read after a damaged
// one into the same drawing reports no damage.
TEST(C10sDxfSchaeden, TheReportBelongsToTheLastLoad) {
  TkxDXFConverter c;
  LoadDXFFromText(c, abschnitt("ENTITIES", linie).substr(0, 30));
  EXPECT_TRUE(c.LoadReport.Damaged());
  EXPECT_GT(c.LoadReport.FirstDamageOffset, 0);
  LoadDXFFromText(c, entities(linie));
  EXPECT_FALSE(c.LoadReport.Damaged());
  EXPECT_EQ(c.LoadReport.FirstDamageOffset, -1);
  EXPECT_EQ(c.LoadReport.EntitiesReadCount(), 1);
}

// A damaged file may put an entry of another kind under the name of a
// layout's block (a viewport named "*Model_Space" among the blocks): the
// layout does not take it for its block.
TEST(C10sDxfSchaeden, ALayoutTakesOnlyABlockForItsBlock) {
  for (const char* art : {"VPORT", "LAYER", "STYLE"}) {
    SCOPED_TRACE(art);
    TkxDXFConverter c;
    try {
      LoadDXFFromText(c, std::string("0\nSECTION\n2\nBLOCKS\n0\n") + art +
                             "\n2\n*Model_Space\n0\nBLOCK\n2\n*Model_Space\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n");
    } catch (const EDxfReadError&) {
    }
    for (int32_t i = 0; i < c.GetLayoutsCount(); ++i) {
      TkxDXFEntity* b = c.GetLayoutBlock(c.GetLayout(i));
      EXPECT_TRUE(!b || kx_cast<TkxDXFBlock>(b) == b) << i;
    }
  }
}

// A few KB of blocks, each inserting the next four times, expand to
// millions of entities: the count is known before any walk, in linear time,
// and stops at the caller's limit.
TEST(C10sDxfSchaeden, ExpansionIsCountedBeforeTheWalk) {
  // Levels F0 .. F<n>: F<k> inserts F<k+1> four times, the last holds a line
  // and an insert of F0 (a circle the walk does not follow).
  auto faecher = [](int Stufen, bool Mehrfach) {
    Pairs b;
    for (int k = 0; k < Stufen; ++k) {
      b.insert(b.end(), {{0, "BLOCK"}, {2, "F" + std::to_string(k)}, {70, "0"}});
      for (int i = 0; i < 4; ++i) b.insert(b.end(), {{0, "INSERT"}, {2, "F" + std::to_string(k + 1)}});
      b.push_back({0, "ENDBLK"});
    }
    b.insert(b.end(), {{0, "BLOCK"}, {2, "F" + std::to_string(Stufen)}, {70, "0"}});
    b.insert(b.end(), linie.begin(), linie.end());
    b.insert(b.end(), {{0, "INSERT"}, {2, "F0"}, {0, "ENDBLK"}});
    Pairs einfuegen{{0, "INSERT"}, {2, "F0"}};
    // Three columns and two rows.
    if (Mehrfach) einfuegen.insert(einfuegen.end(), {{70, "3"}, {71, "2"}, {44, "1"}, {45, "1"}});
    return abschnitt("BLOCKS", b) + entities(einfuegen);
  };
  struct Fall {
    int Stufen;
    bool Mehrfach;
    int64_t Grenze;
    int64_t Anzahl;
  } faelle[] = {
      {3, false, 1000000, 64},
      {10, false, 100000000, 1048576},
      {3, true, 1000000, 6 * 64},
      {40, false, 50000000, 50000000},
      {10, false, 1000, 1000},
  };
  for (const Fall& f : faelle) {
    TkxDXFConverter c;
    LoadDXFFromText(c, faecher(f.Stufen, f.Mehrfach));
    ASSERT_NE(c.GetModelLayout(), nullptr);
    EXPECT_EQ(CountExpandedEntities(*c.GetModelLayout(), f.Grenze), f.Anzahl)
        << f.Stufen << " " << f.Mehrfach << " " << f.Grenze;
    EXPECT_EQ(c.LoadReport.SelfInsertingBlocks.size(), std::size_t(f.Stufen + 1)) << "every level is on the circle";
  }
}

// A misaligned file stays linear: thousands of lines that are no group
// codes are passed over one by one.
TEST(C10sDxfSchaeden, ManyBrokenLinesArePassedOver) {
  std::string muell;
  for (int i = 0; i < 20000; ++i) muell += "kein Code " + std::to_string(i) + "\n";
  TkxDXFConverter c;
  LoadDXFFromText(c, "0\nSECTION\n2\nENTITIES\n" + muell + c9_dxfpaare::dxfPairsText(linie) + "0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(zeichnung(c), "LINE 0,0 1,1");
  EXPECT_EQ(c.LoadReport.BadGroupCodeLines, 20000);
  EXPECT_EQ(c.LoadReport.FirstDamageLine, 5);
}

}  // namespace c10s_dxfschaeden
