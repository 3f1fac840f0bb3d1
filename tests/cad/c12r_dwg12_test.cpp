// DWG files up to R12 from hand-built bytes: the header with its section
// addresses and table descriptors, layers, line types, blocks and the entity
// records with their common data; the choice of the reader by the version
// identifier; and damaged files: cut anywhere, lying lengths and counts,
// any byte changed. A damaged file loads what lies before the damage or is
// refused with EdwgError; it never crashes or hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dwg/dwgimage.h"

namespace c12r_dwg12 {

using namespace kv::cad;

struct TDatei {
  std::vector<uint8_t> b;
  std::size_t pos() const { return b.size(); }
  TDatei& rc(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  TDatei& rs(int v) { return rc(uint8_t(v)).rc(uint8_t(v >> 8)); }
  TDatei& rl(uint32_t v) { return rs(int(v & 0xFFFF)).rs(int(v >> 16)); }
  TDatei& rd(double d) {
    uint8_t x[8];
    std::memcpy(x, &d, 8);
    for (uint8_t c : x) rc(c);
    return *this;
  }
  TDatei& name(const std::string& s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) rc(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
  void setRL(std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
  }
  void setRS(std::size_t at, int v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  }
  void descriptor(std::size_t at, int size, int count, uint32_t addr) {
    setRS(at, size);
    setRS(at + 2, count);
    setRL(at + 6, addr);
  }
  // A record header; its length is set by `ende`.
  std::size_t satz(uint8_t typ, uint8_t flags) {
    const std::size_t p = pos();
    rc(typ).rc(flags).rs(0);
    return p;
  }
  void ende(std::size_t p) { setRS(p + 2, int(pos() - p)); }
  // The header's addresses of the entity and the blocks section.
  TDatei& abschnitte(std::size_t Ent, std::size_t EntEnd, std::size_t Blk, std::size_t BlkEnd) {
    setRL(0x14, uint32_t(Ent));
    setRL(0x18, uint32_t(EntEnd));
    setRL(0x1C, uint32_t(Blk));
    setRL(0x24, uint32_t(BlkEnd));
    return *this;
  }
};

// An R12 drawing: layers "0" and "Wand" (off, colour 3), a line type
// announcing 15 dashes, block "Tür" holding a line, and in model space a
// 3D line, a line at the elevation, a circle at elevation 5, an insert of
// "Tür" scaled 2 x 3, and a closed polyline of three vertices.
TDatei r12Zeichnung(std::size_t* EntityStart = nullptr) {
  TDatei d;
  d.name("AC1009", 6);
  d.b.resize(0x100, 0);
  // Layers: entries of 1 + 34 + 2 + 2 bytes; 32 bytes after the last.
  const std::size_t layers = d.pos();
  d.rc(0).name("0", 34).rs(7).rs(0);
  d.rc(0).name("Wand", 34).rs(-3).rs(0);
  d.b.resize(d.pos() + 32, 0);
  d.descriptor(0x36, 39, 2, uint32_t(layers));
  // Line types: one entry announcing 15 dashes, holding 12 and the length.
  const std::size_t ltypes = d.pos();
  d.rc(0).name("STRICH", 34);
  d.b.resize(d.pos() + 49, 0);
  d.rc(15).rd(1.2);
  for (int i = 0; i < 12; ++i) d.rd(i % 2 ? -0.05 : 0.05);
  const int ltSize = int(d.pos() - ltypes);
  d.b.resize(d.pos() + 32, 0);
  d.descriptor(0x4A, ltSize, 1, uint32_t(ltypes));
  // Block table: "Tür" at offset 0 of the blocks section.
  const std::size_t blocks = d.pos();
  d.rc(0).name("T\xFCr", 34).rl(0x40000000);
  d.b.resize(d.pos() + 32, 0);
  d.descriptor(0x2C, 39, 1, uint32_t(blocks));
  // Entity section.
  const std::size_t ent = d.pos();
  if (EntityStart) *EntityStart = ent;
  std::size_t s = d.satz(1, 0);  // LINE, 3D points
  d.rs(0).rs(0).rd(1).rd(2).rd(3).rd(4).rd(5).rd(6);
  d.ende(s);
  s = d.satz(1, 4);  // LINE, flag 4: 2D points (no elevation read in R12)
  d.rs(1).rs(0).rd(10).rd(10).rd(20).rd(10);
  d.ende(s);
  s = d.satz(3, 4 | 1);  // CIRCLE with colour 5 and elevation 5
  d.rs(0).rs(0).rc(5).rd(5.0).rd(30).rd(30).rd(2.5);
  d.ende(s);
  s = d.satz(14, 0);  // INSERT of block 0, X and Y scale
  d.rs(0).rs(1 | 2).rs(0).rd(50).rd(60).rd(2).rd(3);
  d.ende(s);
  s = d.satz(19, 0);  // POLYLINE, closed
  d.rs(1).rs(1).rc(1);
  d.ende(s);
  for (int i = 0; i < 3; ++i) {
    s = d.satz(20, 0);
    d.rs(1).rs(0).rd(70 + i).rd(i * i);
    d.ende(s);
  }
  s = d.satz(17, 0);
  d.ende(s);
  const std::size_t entEnd = d.pos();
  // Blocks section: BLOCK, a line, the end of the block.
  const std::size_t blk = d.pos();
  s = d.satz(12, 0);
  d.rs(0).rs(0).rd(0).rd(0);
  d.ende(s);
  s = d.satz(1, 4);
  d.rs(0).rs(0).rd(0).rd(0).rd(1).rd(1);
  d.ende(s);
  s = d.satz(13, 0);
  d.ende(s);
  d.abschnitte(ent, entEnd, blk, d.pos());
  return d;
}

TkxDXFBlock* modell(TkxDXFConverter& c) { return c.GetLayoutBlock(c.GetModelLayout()); }

TEST(Dwg12Reader, ReadsTablesEntitiesAndBlocks) {
  const TDatei d = r12Zeichnung();
  TkxDXFConverter c;
  LoadDwgFromBytes(c, d.b);
  EXPECT_FALSE(c.LoadReport.Damaged());
  EXPECT_EQ(c.GetHeadVarStruct().Version, 3);
  TkxDXFLayer* wand = c.LayerByName("Wand");
  ASSERT_NE(wand, nullptr);
  EXPECT_FALSE(wand->IsVisible());
  EXPECT_EQ(wand->GetColorCAD().Value, 3);
  EXPECT_NE(c.LineTypeByName("STRICH"), nullptr);

  TkxDXFBlock* m = modell(c);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->GetEntityCount(), 5);
  struct {
    const char* Name;
    const char* Layer;
    double Left, Top, Z1, Right, Bottom;
  } erwartet[] = {
      {"LINE", "0", 1, 5, 3, 4, 2},
      {"LINE", "Wand", 10, 10, 0, 20, 10},
      {"CIRCLE", "0", 27.5, 32.5, 5, 32.5, 27.5},
  };
  // The database orders the model space by the elevation of the entities:
  // find each one by its kind and layer.
  for (const auto& k : erwartet) {
    bool gefunden = false;
    for (int32_t i = 0; i < m->GetEntityCount() && !gefunden; ++i) {
      TkxDXFEntity* e = m->GetEntity(i);
      TFRect r;
      e->GetBox(r);
      if (e->GetName() != k.Name || !e->GetLayer() || e->GetLayer()->GetName() != k.Layer ||
          std::fabs(r.Left - k.Left) > 1e-9)
        continue;
      gefunden = true;
      EXPECT_NEAR(r.Top, k.Top, 1e-9) << k.Name;
      EXPECT_NEAR(r.Z1, k.Z1, 1e-9) << k.Name;
      EXPECT_NEAR(r.Right, k.Right, 1e-9) << k.Name;
      EXPECT_NEAR(r.Bottom, k.Bottom, 1e-9) << k.Name;
      if (std::string(k.Name) == "CIRCLE") EXPECT_EQ(e->GetColorCAD().Value, 5);
    }
    EXPECT_TRUE(gefunden) << k.Name << " on " << k.Layer;
  }
  // The insert finds its block by index, with its line; the polyline holds
  // its three vertices.
  bool insert = false, polyline = false;
  for (int32_t i = 0; i < m->GetEntityCount(); ++i) {
    TkxDXFEntity* e = m->GetEntity(i);
    if (auto* ins = kx_cast<TkxDXFInsert>(e)) {
      insert = true;
      ASSERT_NE(ins->GetBlock(), nullptr);
      EXPECT_EQ(ins->GetBlock()->GetName(), "T\xC3\xBCr");
      EXPECT_EQ(ins->GetBlock()->GetEntityCount(), 1);
      TFRect r;
      ins->GetBox(r);
      EXPECT_NEAR(r.Left, 50, 1e-9);
      EXPECT_NEAR(r.Right, 52, 1e-9);
      EXPECT_NEAR(r.Top, 63, 1e-9);
    }
    if (e->GetName() == "POLYLINE") {
      polyline = true;
      EXPECT_EQ(e->GetEntityCount(), 3);
    }
  }
  EXPECT_TRUE(insert);
  EXPECT_TRUE(polyline);
}

// An R12 drawing of `Ebenen` layers ("E0", "E1", ..., colour 1 + i % 200)
// and `Linien` lines, line i on layer i % Ebenen from (i, 2i, 0) to
// (i, 2i, 1): its pairs take more room than its records.
TDatei r12Viele(int Ebenen, int Linien) {
  TDatei d;
  d.name("AC1009", 6);
  d.b.resize(0x100, 0);
  const std::size_t layers = d.pos();
  for (int i = 0; i < Ebenen; ++i) d.rc(0).name("E" + std::to_string(i), 34).rs(1 + i % 200).rs(0);
  d.b.resize(d.pos() + 32, 0);
  d.descriptor(0x36, 39, Ebenen, uint32_t(layers));
  const std::size_t ent = d.pos();
  for (int i = 0; i < Linien; ++i) {
    const std::size_t s = d.satz(1, 0);
    d.rs(i % Ebenen).rs(0).rd(i).rd(2.0 * i).rd(0).rd(i).rd(2.0 * i).rd(1);
    d.ende(s);
  }
  d.abschnitte(ent, d.pos(), d.pos(), d.pos());
  return d;
}

// The pairs of a drawing are written into stores that grow as they fill:
// every layer and every line arrives, with its own data, from a drawing of
// a few records to one of thousands.
TEST(Dwg12Reader, EveryLayerAndLineOfALargeDrawingArrives) {
  struct Fall {
    int Ebenen, Linien;
  };
  for (const Fall f : {Fall{1, 3}, Fall{40, 200}, Fall{300, 5000}}) {
    SCOPED_TRACE(std::to_string(f.Ebenen) + " layers, " + std::to_string(f.Linien) + " lines");
    const TDatei d = r12Viele(f.Ebenen, f.Linien);
    TkxDXFConverter c;
    LoadDwgFromBytes(c, d.b);
    EXPECT_FALSE(c.LoadReport.Damaged());
    for (int i = 0; i < f.Ebenen; ++i) {
      TkxDXFLayer* l = c.LayerByName("E" + std::to_string(i));
      ASSERT_NE(l, nullptr) << i;
      EXPECT_EQ(l->GetColorCAD().Value, 1 + i % 200) << i;
    }
    TkxDXFBlock* m = modell(c);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetEntityCount(), f.Linien);
    // Each line once, by its place, on its layer.
    std::vector<int> gesehen(std::size_t(f.Linien), 0);
    for (int32_t k = 0; k < m->GetEntityCount(); ++k) {
      TkxDXFEntity* e = m->GetEntity(k);
      TFRect r;
      e->GetBox(r);
      const int i = int(std::lround(r.Left));
      ASSERT_TRUE(i >= 0 && i < f.Linien);
      ++gesehen[std::size_t(i)];
      EXPECT_NEAR(r.Top, 2.0 * i, 1e-9);
      ASSERT_NE(e->GetLayer(), nullptr);
      EXPECT_EQ(e->GetLayer()->GetName(), "E" + std::to_string(i % f.Ebenen));
    }
    EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), 1), f.Linien);
  }
}

TEST(Dwg12Reader, ReleasesChooseTheirReader) {
  struct {
    const char* Id;
    TdwgReaderKind Kind;
  } cases[] = {{"AC1009", TdwgReaderKind::R12},       {"AC1006", TdwgReaderKind::UpToR11},
               {"AC2.10", TdwgReaderKind::UpToR11},   {"AC1004", TdwgReaderKind::UpToR11},
               {"AC1012", TdwgReaderKind::R13Later},  {"AC1015", TdwgReaderKind::R13Later},
               {"AC1027", TdwgReaderKind::R13Later}};
  for (const auto& k : cases) EXPECT_EQ(DwgReaderKindOf(DwgReleaseOf(k.Id)), k.Kind) << k.Id;
  struct {
    const char* Id;
    bool New, Old;
  } refused[] = {{"AC1032", true, false},  {"XY1015", false, false}, {"AC2.99", false, true},
                 {"AC", false, false},     {"AC1.40", false, true},  {"AC1.50", false, true},
                 {"AC1.2\0", false, true}, {"MC0.0\0", false, true}};
  for (const auto& k : refused) {
    try {
      DwgReleaseOf(k.Id);
      ADD_FAILURE() << k.Id << " was taken";
    } catch (const EdwgError& e) {
      EXPECT_EQ(IsUnsupportedNewDwg(e), k.New) << e.what();
      EXPECT_EQ(IsUnsupportedOldDwg(e), k.Old) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + k.Id), std::string::npos) << e.what();
    }
  }
  // Drawings of R13 to R2013 go to the object reader, which finds neither
  // an object map nor a container in the bytes of an R12 file: refused as a
  // whole, nothing half read.
  for (const char* id : {"AC1021", "AC1027", "AC1015", "AC1018"}) {
    SCOPED_TRACE(id);
    TDatei d = r12Zeichnung();
    std::memcpy(d.b.data(), id, 6);
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, d.b);
      ADD_FAILURE() << "an R12 file under a newer release id was read";
    } catch (const EdwgError& e) {
      EXPECT_FALSE(IsUnsupportedNewDwg(e)) << e.what();
    }
    EXPECT_EQ(c.GetLayoutBlock(c.GetModelLayout())->GetEntityCount(), 0);
  }
}

TEST(Dwg12Reader, EmptyStreamGivesAnEmptyPicture) {
  TkxDWGImage bild;
  std::istringstream leer;
  EXPECT_NO_THROW(bild.LoadFromStream(leer));
  std::istringstream zeichnung(std::string(reinterpret_cast<const char*>(r12Zeichnung().b.data()),
                                           r12Zeichnung().b.size()));
  TkxDWGImage voll;
  voll.LoadFromStream(zeichnung);
  ASSERT_NE(voll.Converter(), nullptr);
  EXPECT_EQ(modell(*voll.Converter())->GetEntityCount(), 5);
}

TEST(Dwg12Reader, LyingRecordLengthKeepsWhatCameBefore) {
  std::size_t ent = 0;
  TDatei d = r12Zeichnung(&ent);
  // The third record (the circle) claims 65535 bytes: the section ends
  // there, the two lines stay, the damage is reported.
  std::size_t p = ent;
  for (int i = 0; i < 2; ++i) p += std::size_t(d.b[p + 2] | (d.b[p + 3] << 8));
  d.setRS(p + 2, 0xFFFF);
  TkxDXFConverter c;
  LoadDwgFromBytes(c, d.b);
  EXPECT_TRUE(c.LoadReport.Damaged());
  EXPECT_EQ(c.LoadReport.FirstDamageOffset, int64_t(p));
  EXPECT_EQ(modell(c)->GetEntityCount(), 2);
  // The block section is read all the same.
  ASSERT_NE(c.BlockByName("T\xC3\xBCr"), nullptr);
  EXPECT_EQ(c.BlockByName("T\xC3\xBCr")->GetEntityCount(), 1);
}

TEST(Dwg12Reader, HeaderAndTablesThatLie) {
  struct {
    const char* What;
    void (*Change)(TDatei&);
    bool Refused;
  } cases[] = {
      {"entity section beyond the file", [](TDatei& d) { d.setRL(0x14, 0x7FFFFFF0); }, true},
      {"entity end before its start", [](TDatei& d) { d.setRL(0x18, 0x10); }, true},
      {"entity end beyond the file", [](TDatei& d) { d.setRL(0x18, 0xFFFFFFFF); }, false},
      {"blocks end 0 reads up to the end", [](TDatei& d) { d.setRL(0x24, 0); }, false},
      {"layer count 65535", [](TDatei& d) { d.setRS(0x38, 0xFFFF); }, false},
      {"layer table beyond the file", [](TDatei& d) { d.setRL(0x3C, 0xFFFFFF00); }, false},
      {"line-type entries of size 0", [](TDatei& d) { d.setRS(0x4A, 0); }, false},
      {"block table pointing at the layers", [](TDatei& d) { d.setRL(0x2C + 6, 0x100); }, false},
  };
  for (const auto& k : cases) {
    TDatei d = r12Zeichnung();
    k.Change(d);
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, d.b);
      EXPECT_FALSE(k.Refused) << k.What;
    } catch (const EdwgError&) {
      EXPECT_TRUE(k.Refused) << k.What;
    }
  }
}

TEST(Dwg12Reader, CutAnywhereOrAnyByteChanged) {
  const TDatei d = r12Zeichnung();
  for (std::size_t n = 0; n < d.b.size(); ++n) {
    std::vector<uint8_t> kurz(d.b.begin(), d.b.begin() + std::ptrdiff_t(n));
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, kurz);
      EXPECT_LE(modell(c)->GetEntityCount(), 5) << n;
    } catch (const EdwgError&) {
    }
  }
  for (std::size_t i = 0; i < d.b.size(); ++i)
    for (uint8_t x : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x80)}) {
      std::vector<uint8_t> b = d.b;
      b[i] = x;
      TkxDXFConverter c;
      try {
        LoadDwgFromBytes(c, b);
      } catch (const EdwgError&) {
      }
    }
}

}  // namespace c12r_dwg12

namespace c12r_dwg12 {

// Everything a drawing holds: entities with their children (vertices,
// attributes) in every block and layout, layers, line types and blocks.
// The sample drawings of R12 and older that lie beside the project (the
// shared folder next to the source or one level up), by their path there;
// none where they are missing.
std::vector<std::pair<std::string, std::vector<uint8_t>>> r12Proben() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> proben;
  for (const char* ordner : {"/../shared/", "/../../shared/"})
    for (const char* rel : {"samples/dwg/libredwg-test-data/r2.10/entities.dwg",
                            "samples/dwg/libredwg-test-data/r9/entities.dwg",
                            "samples/dwg/libredwg-test-data/r10/entities.dwg",
                            "samples/dwg/libredwg-test-data/r11/entities-2d.dwg"}) {
      std::ifstream f(std::string(KV_QUELLORDNER) + ordner + rel, std::ios::binary);
      if (f) proben.emplace_back(rel, std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}));
    }
  return proben;
}

int64_t c12rAlles(TkxDXFConverter& c) {
  auto zaehlen = [](auto& selbst, TkxDXFEntity* e) -> int64_t {
    int64_t n = 0;
    for (int32_t i = 0; e && i < e->GetEntityCount(); ++i)
      if (TkxDXFEntity* k = e->GetEntity(i)) n += 1 + selbst(selbst, k);
    return n;
  };
  int64_t n = c.GetCount(skLayer) + c.GetCount(skLType) + c.GetCount(skBlocks);
  for (int32_t i = 0; i < c.GetCount(skBlocks); ++i) n += zaehlen(zaehlen, c.GetBlock(i));
  return n;
}

// A file cut short loses what lay behind the cut, and says so: each copy
// cut anywhere is refused, or loads all the whole file holds, or its load
// report says the file is damaged. The hand-built drawing is cut at every
// byte, the samples of R12 and older at many places.
TEST(Dwg12Reader, AFileCutShortSaysItIsDamaged) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> dateien{{"built", r12Zeichnung().b}};
  for (auto& probe : r12Proben()) dateien.push_back(std::move(probe));
  for (const auto& [name, ganz] : dateien) {
    SCOPED_TRACE(name);
    TkxDXFConverter voll;
    LoadDwgFromBytes(voll, ganz);
    ASSERT_FALSE(voll.LoadReport.Damaged());
    const int64_t alles = c12rAlles(voll);
    // Every byte for small files, some 400 places for the others.
    const std::size_t schritt = std::max<std::size_t>(1, ganz.size() / 400);
    int schaeden = 0;
    for (std::size_t n = 0x60; n < ganz.size(); n += schritt) {
      const std::vector<uint8_t> kurz(ganz.begin(), ganz.begin() + std::ptrdiff_t(n));
      TkxDXFConverter c;
      try {
        LoadDwgFromBytes(c, kurz);
      } catch (const EdwgError&) {
        continue;
      }
      if (c.LoadReport.Damaged()) {
        ++schaeden;
        continue;
      }
      EXPECT_EQ(c12rAlles(c), alles) << "cut at " << n << " of " << ganz.size() << ": lost without a word";
    }
    EXPECT_GT(schaeden, 0);
  }
}

}  // namespace c12r_dwg12

namespace c12r_dwg12 {

// Records of kinds the reader has no form for are passed over and named in
// the load report by their kind as a DXF file names it (by their type code
// where no release gives the type a kind), never lost without a word: the
// drawing built here holds one such record between its lines.
TEST(Dwg12Reader, RecordsOfUnknownKindsAreNamedInTheLoadReport) {
  const struct {
    uint8_t typ;
    const char* name;
  } faelle[] = {{21, "3DLINE"}, {4, "SHAPE"}, {10, "LOAD"}, {30, "DWG-Satzart 30"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(int(f.typ));
    std::size_t ent = 0;
    TDatei d = r12Zeichnung(&ent);
    // The first record (a 3D line of 52 bytes) becomes one of that type.
    ASSERT_EQ(d.b[ent], 1);
    d.b[ent] = f.typ;
    TkxDXFConverter c;
    LoadDwgFromBytes(c, d.b);
    EXPECT_FALSE(c.LoadReport.Damaged());
    EXPECT_EQ(modell(c)->GetEntityCount(), 4);
    const std::vector<std::pair<std::string, int32_t>> erwartet{{f.name, 1}};
    EXPECT_EQ(c.LoadReport.EntitiesPassedOver, erwartet);
  }
  // The whole drawing names nothing.
  TkxDXFConverter voll;
  LoadDwgFromBytes(voll, r12Zeichnung().b);
  EXPECT_TRUE(voll.LoadReport.EntitiesPassedOver.empty());
}

}  // namespace c12r_dwg12

namespace c12r_dwg12 {

// Erased records (the type byte with the high bit set) stay in a file but
// are no part of its drawing: the hand-built drawing with its first line
// erased loads the rest and names nothing passed over, and the samples of
// R12 and older, which hold an erased line and an erased attribute
// definition, name no kind the drawing takes.
TEST(Dwg12Reader, ErasedRecordsAreNeitherLoadedNorNamed) {
  std::size_t ent = 0;
  TDatei d = r12Zeichnung(&ent);
  ASSERT_EQ(d.b[ent], 1);
  d.b[ent] = 0x81;
  TkxDXFConverter c;
  LoadDwgFromBytes(c, d.b);
  EXPECT_FALSE(c.LoadReport.Damaged());
  EXPECT_EQ(modell(c)->GetEntityCount(), 4);
  EXPECT_TRUE(c.LoadReport.EntitiesPassedOver.empty());
  const auto proben = r12Proben();
  for (const auto& [rel, bytes] : proben) {
    SCOPED_TRACE(rel);
    TkxDXFConverter s;
    LoadDwgFromBytes(s, bytes);
    for (const auto& [art, n] : s.LoadReport.EntitiesPassedOver) {
      EXPECT_NE(art, "LINE") << n;
      EXPECT_NE(art, "ATTDEF") << n;
    }
  }
  if (proben.empty()) std::printf("Die Beispieldateien fehlen.\n");
}

}  // namespace c12r_dwg12
