// The data storage of DWG 2013 drawings from hand-built bytes: segment
// index, data index and data segment give records found by key, with their
// kinds (ACIS binary data, PNG pictures, others) and records without data;
// data kept in pages of their own is joined; headers with wrong check
// bytes, indexes that point outside, sizes that lie and page references
// that do not hold are refused or bounded. With the sample drawings at hand, the
// solids of the 2013 drawing find their data in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dwg/dwg2004.h"
#include "cad/readers/dwg/dwgdatastorage.h"
#include "cad/readers/dwg/dwgimage.h"

namespace c12s_dwgdatenspeicher {

using namespace kv::cad;
using Bytes = std::vector<uint8_t>;

void rl(Bytes& b, std::size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4, 0);
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
}

// A segment: its header (signature, name, id, size, check bytes), the
// payload, filled up to Size.
Bytes segment(const char* Name, uint32_t Id, uint32_t Size, const Bytes& Payload) {
  Bytes s{0xAC, 0xD5};
  s.insert(s.end(), Name, Name + 6);
  rl(s, 8, Id);
  rl(s, 16, Size);
  rl(s, 24, 2);
  s.resize(40, 0);
  s.resize(48, 0x55);
  s.insert(s.end(), Payload.begin(), Payload.end());
  if (s.size() < Size) s.resize(Size, 0x70);
  return s;
}

struct Satz {
  uint64_t Key;
  Bytes Daten;  // empty: a record without data
};

struct Speicher {
  Bytes b;
  std::size_t datenSegment = 0;  // file place of the data segment
};

// File header, segment index at 0x80, data index at 0x180, the data
// segment at 0x200.
Speicher baue(const std::vector<Satz>& Saetze, uint32_t DatenIndexNr = 2) {
  Bytes kopfe, daten;
  for (std::size_t i = 0; i < Saetze.size(); ++i) {
    rl(kopfe, 20 * i, 20);
    rl(kopfe, 20 * i + 4, 1);
    rl(kopfe, 20 * i + 8, uint32_t(Saetze[i].Key));
    rl(kopfe, 20 * i + 12, uint32_t(Saetze[i].Key >> 32));
    rl(kopfe, 20 * i + 16, uint32_t(daten.size()));
    rl(daten, daten.size(), uint32_t(Saetze[i].Daten.size()));
    daten.insert(daten.end(), Saetze[i].Daten.begin(), Saetze[i].Daten.end());
  }
  Bytes nutz = kopfe;
  nutz.insert(nutz.end(), daten.begin(), daten.end());
  const uint32_t datenGroesse = uint32_t((48 + nutz.size() + 0x7F) & ~std::size_t(0x7F));
  Bytes di;
  rl(di, 0, uint32_t(Saetze.size()));
  rl(di, 4, 0);
  for (std::size_t i = 0; i < Saetze.size(); ++i) {
    rl(di, 8 + 12 * i, 3);
    rl(di, 12 + 12 * i, uint32_t(20 * i));
    rl(di, 16 + 12 * i, 1);
  }
  Bytes si;
  const uint32_t eintraege[4][2] = {{0, 0}, {0x80, 0x100}, {0x180, 0x80}, {0x200, datenGroesse}};
  for (int i = 0; i < 4; ++i) {
    rl(si, 12 * std::size_t(i), eintraege[i][0]);
    rl(si, 12 * std::size_t(i) + 8, eintraege[i][1]);
  }
  Speicher s;
  s.b.assign(0x80, 0);
  std::memcpy(s.b.data(), "jard", 4);
  rl(s.b, 24, 0x80);
  rl(s.b, 32, 4);
  rl(s.b, 40, DatenIndexNr);
  const Bytes a = segment("segidx", 1, 0x100, si), d = segment("datidx", 2, 0x80, di),
              e = segment("_data_", 3, datenGroesse, nutz);
  s.b.insert(s.b.end(), a.begin(), a.end());
  s.b.insert(s.b.end(), d.begin(), d.end());
  s.datenSegment = s.b.size();
  s.b.insert(s.b.end(), e.begin(), e.end());
  return s;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::vector<Satz> vierSaetze() {
  Bytes png{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 1, 2, 3};
  return {{0x2E1, text("ACIS BinaryFile(....)")}, {0x22, png}, {0x176, {}}, {0x1234567890ULL, text("andere Daten")},
          {0x30, {}}};
}

TEST(DwgDatenspeicher, RecordsAreFoundByKeyWithTheirKinds) {
  const Speicher s = baue(vierSaetze());
  TkxSegmentedFile f(s.b);
  f.Open();
  ASSERT_EQ(f.RecordCount(), 5);
  ASSERT_EQ(f.Segments().size(), 4u);
  EXPECT_EQ(f.Segments()[3].Kind, skdsData);
  EXPECT_EQ(f.Segments()[2].Kind, skdsDatIdx);
  EXPECT_EQ(f.Segments()[0].Kind, skdsUnknown);
  struct Fall {
    uint64_t Key;
    uint8_t Kind;
    std::string Anfang;
    int32_t OhneDaten;
  } faelle[] = {{0x2E1, 1, "ACIS BinaryFile", -1},
                {0x22, 3, "\x89PNG", -1},
                {0x1234567890ULL, 0, "andere", -1},
                {0x176, 0, "", 0},
                {0x30, 0, "", 1}};
  for (const Fall& k : faelle) {
    SCOPED_TRACE(k.Key);
    TkxDataRecord r;
    ASSERT_TRUE(f.GetRecord(f.FindRecord(k.Key), r));
    EXPECT_EQ(r.Key, k.Key);
    EXPECT_EQ(r.Kind, k.Kind);
    EXPECT_EQ(r.NoDataIndex, k.OhneDaten);
    if (k.Anfang.empty()) {
      EXPECT_EQ(r.Data, nullptr);
    } else {
      ASSERT_NE(r.Data, nullptr);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data), k.Anfang.size()), k.Anfang);
    }
  }
  EXPECT_EQ(f.FindRecord(0x23), -1);
  TkxDataRecord r;
  EXPECT_FALSE(f.GetRecord(-1, r));
  EXPECT_FALSE(f.GetRecord(5, r));
}

TEST(DwgDatenspeicher, BrokenHeadersAndIndexesAreRefused) {
  const Speicher gut = baue(vierSaetze());
  auto meldung = [](const Bytes& b) -> std::string {
    TkxSegmentedFile f(b);
    try {
      f.Open();
    } catch (const TkxDataSegFileError& e) {
      return e.what();
    }
    return "";
  };
  Bytes pruefbytes = gut.b;
  pruefbytes[gut.datenSegment + 44] = 0x54;
  Bytes indexOrt = gut.b;
  rl(indexOrt, 24, 0x7FFFFF00);
  EXPECT_EQ(meldung({}), "Data segment file in not initialized");
  EXPECT_EQ(meldung(pruefbytes), "Indexes header read error");
  EXPECT_EQ(meldung(indexOrt), "Indexes header read error");
  EXPECT_EQ(meldung(Bytes(gut.b.begin(), gut.b.begin() + 40)), "Indexes header read error");
  EXPECT_EQ(meldung(baue(vierSaetze(), 4).b), "Segment index is invalid");
  EXPECT_EQ(meldung(baue(vierSaetze(), 0xFFFFFFFF).b), "Segment index is invalid");
  EXPECT_EQ(meldung(gut.b), "");
}

TEST(DwgDatenspeicher, SizesThatLieAreBoundedBySegmentAndFile) {
  Speicher s = baue(vierSaetze());
  // The first record's data size (at the data area's start, after five
  // 20-byte record headers) larger than its segment: no data.
  const std::size_t flaeche = s.datenSegment + 48 + 5 * 20;
  rl(s.b, flaeche, 0x7FFFFFF0);
  // The data index claims far more entries than it holds.
  rl(s.b, 0x180 + 48, 0x0FFFFFFF);
  TkxSegmentedFile f(s.b);
  f.Open();
  TkxDataRecord r;
  ASSERT_TRUE(f.GetRecord(f.FindRecord(0x2E1), r));
  EXPECT_EQ(r.Data, nullptr);
  // The others are whole.
  ASSERT_TRUE(f.GetRecord(f.FindRecord(0x22), r));
  ASSERT_NE(r.Data, nullptr);
  EXPECT_EQ(r.Size, 11u);
  // A segment index that claims more entries than it holds meets its
  // filler bytes as segment places: refused.
  Bytes mehr = s.b;
  rl(mehr, 32, 0x7FFFFFFF);
  TkxSegmentedFile m(mehr);
  EXPECT_THROW(m.Open(), TkxDataSegFileError);
  // Cut anywhere: refused or read within the file.
  for (std::size_t n = 0; n < s.b.size(); n += 7) {
    const Bytes b(s.b.begin(), s.b.begin() + std::ptrdiff_t(n));
    TkxSegmentedFile g(b);
    try {
      g.Open();
    } catch (const TkxDataSegFileError&) {
      continue;
    }
    for (int32_t i = 0; i < g.RecordCount(); ++i) {
      ASSERT_TRUE(g.GetRecord(i, r));
      EXPECT_LE(r.Size, n);
    }
  }
}

// Data kept in pages: a "blob01" segment per page (its head: the whole
// size, the page's place in the whole, its number, the number of pages, its
// size; then its bytes), entered in the segment index after the four
// segments there.
struct Seite {
  uint64_t Gesamt, Platz;
  Bytes Daten;
};

void rll(Bytes& b, std::size_t at, uint64_t v) {
  rl(b, at, uint32_t(v));
  rl(b, at + 4, uint32_t(v >> 32));
}

void seitenAnhaengen(Speicher& S, const std::vector<Seite>& Seiten) {
  for (std::size_t i = 0; i < Seiten.size(); ++i) {
    Bytes kopf;
    rll(kopf, 0, Seiten[i].Gesamt);
    rll(kopf, 8, Seiten[i].Platz);
    rl(kopf, 16, uint32_t(i));
    rl(kopf, 20, uint32_t(Seiten.size()));
    rll(kopf, 24, Seiten[i].Daten.size());
    kopf.insert(kopf.end(), Seiten[i].Daten.begin(), Seiten[i].Daten.end());
    const uint32_t groesse = uint32_t((48 + kopf.size() + 0x7F) & ~std::size_t(0x7F));
    const std::size_t ort = S.b.size();
    const Bytes seg = segment("blob01", uint32_t(4 + i), groesse, kopf);
    S.b.insert(S.b.end(), seg.begin(), seg.end());
    rll(S.b, 0x80 + 48 + 12 * (4 + i), ort);
    rl(S.b, 0x80 + 48 + 12 * (4 + i) + 8, groesse);
  }
  rl(S.b, 32, uint32_t(4 + Seiten.size()));
}

// The reference a record holds instead of its data: the whole size, the
// number of pages, four values, then each page's segment and size.
Bytes verweis(uint64_t Gesamt, const std::vector<std::pair<uint32_t, uint32_t>>& Seiten) {
  Bytes v;
  rll(v, 0, Gesamt);
  rl(v, 8, uint32_t(Seiten.size()));
  rl(v, 12, 0x40);
  rl(v, 16, 0x100);
  rl(v, 20, 0x20);
  rl(v, 24, 0);
  rl(v, 28, 0);
  for (const auto& [seg, groesse] : Seiten) {
    rl(v, v.size(), seg);
    rl(v, v.size(), groesse);
  }
  return v;
}

// ACIS data of 300 bytes in two pages of 180 and 120: the second page's
// segment comes first in the segment index.
Bytes acisDaten() {
  Bytes d = text("ACIS BinaryFile");
  for (int i = 0; d.size() < 300; ++i) d.push_back(uint8_t(i * 7));
  return d;
}

TEST(DwgDatenspeicher, DataInPagesIsJoinedInItsPlaces) {
  const Bytes d = acisDaten();
  std::vector<Satz> saetze = vierSaetze();
  saetze.push_back({0x3A0, verweis(300, {{5, 180}, {4, 120}})});
  Speicher s = baue(saetze);
  seitenAnhaengen(s, {{300, 180, Bytes(d.begin() + 180, d.end())}, {300, 0, Bytes(d.begin(), d.begin() + 180)}});
  TkxSegmentedFile f(s.b);
  f.Open();
  ASSERT_EQ(f.Segments().size(), 6u);
  EXPECT_EQ(f.Segments()[4].Kind, skdsBlob);
  TkxDataRecord r;
  ASSERT_TRUE(f.GetRecord(f.FindRecord(0x3A0), r));
  ASSERT_NE(r.Data, nullptr);
  ASSERT_EQ(r.Size, 300u);
  EXPECT_EQ(r.Kind, 1);
  EXPECT_TRUE(std::equal(d.begin(), d.end(), r.Data));
  // The records kept in the data segment are as they were.
  ASSERT_TRUE(f.GetRecord(f.FindRecord(0x22), r));
  EXPECT_EQ(r.Kind, 3);
  EXPECT_EQ(r.Size, 11u);
}

TEST(DwgDatenspeicher, ReferencesToPagesThatDoNotHoldLeaveNoData) {
  const Bytes d = acisDaten();
  const Bytes a(d.begin(), d.begin() + 180), b(d.begin() + 180, d.end());
  struct Fall {
    const char* Was;
    Bytes Verweis;
    std::vector<Seite> Seiten;
  } faelle[] = {
      {"page size other than the page's own", verweis(300, {{4, 180}, {5, 100}}), {{300, 0, a}, {300, 180, b}}},
      {"pages overlap", verweis(300, {{4, 180}, {5, 120}}), {{300, 0, a}, {300, 100, b}}},
      {"a gap before the end", verweis(400, {{4, 180}, {5, 120}}), {{400, 0, a}, {400, 180, b}}},
      {"one segment twice", verweis(360, {{4, 180}, {4, 180}}), {{360, 0, a}, {360, 180, b}}},
      {"page past the whole", verweis(300, {{4, 180}, {5, 120}}), {{300, 0, a}, {300, 250, b}}},
      {"whole larger than the file", verweis(0xFFFFFFFFFFFFULL, {{4, 180}, {5, 120}}),
       {{0xFFFFFFFFFFFFULL, 0, a}, {0xFFFFFFFFFFFFULL, 180, b}}},
      {"page larger than its segment", verweis(300, {{4, 180}, {5, 0x7FFFFFF0}}), {{300, 0, a}, {300, 180, b}}},
  };
  for (Fall& k : faelle) {
    SCOPED_TRACE(k.Was);
    std::vector<Satz> saetze = vierSaetze();
    saetze.push_back({0x3A0, k.Verweis});
    Speicher s = baue(saetze);
    seitenAnhaengen(s, k.Seiten);
    if (std::string(k.Was) == "page larger than its segment") rll(s.b, s.b.size() - 0x100 + 48 + 24, 0x7FFFFFF0);
    TkxSegmentedFile f(s.b);
    f.Open();
    TkxDataRecord r;
    ASSERT_TRUE(f.GetRecord(f.FindRecord(0x3A0), r));
    EXPECT_EQ(r.Data, nullptr);
    EXPECT_EQ(r.Size, 0u);
    ASSERT_TRUE(f.GetRecord(f.FindRecord(0x2E1), r));
    EXPECT_EQ(r.Kind, 1);
  }
  // Data that merely has the size of a reference, naming a segment that is
  // no page, stays as it is.
  std::vector<Satz> saetze = vierSaetze();
  saetze.push_back({0x3A0, verweis(300, {{3, 180}, {2, 120}})});
  const Speicher s = baue(saetze);
  TkxSegmentedFile f(s.b);
  f.Open();
  TkxDataRecord r;
  ASSERT_TRUE(f.GetRecord(f.FindRecord(0x3A0), r));
  ASSERT_NE(r.Data, nullptr);
  EXPECT_EQ(r.Size, 48u);
  EXPECT_EQ(r.Kind, 0);
}

std::filesystem::path c12sBeispiele() {
  if (const char* w = std::getenv("KV_BEISPIELORDNER")) return w;
  for (const auto& p : {std::filesystem::path(KV_QUELLORDNER) / ".." / "shared" / "samples",
                        std::filesystem::path(KV_QUELLORDNER) / ".." / ".." / "shared" / "samples"}) {
    std::error_code f;
    if (std::filesystem::is_directory(p, f)) return p;
  }
  return {};
}

TEST(DwgDatenspeicher, TheSolidsOfThe2013SampleFindTheirData) {
  const auto ordner = c12sBeispiele() / "dwg" / "libredwg-test-data";
  std::error_code f;
  if (!std::filesystem::exists(ordner / "example_2013.dwg", f)) GTEST_SKIP() << "no DWG samples here";
  std::ifstream s(ordner / "example_2013.dwg", std::ios::binary);
  const Bytes dwg{std::istreambuf_iterator<char>(s), std::istreambuf_iterator<char>()};
  // The rebuilt image's seventh record is the data storage.
  const TdwgBild bild = DecodeContainer2004(dwg, true, true);
  ASSERT_GE(bild.size(), 88u);
  ASSERT_EQ(bild[21], 7);
  const uint8_t* r = bild.data() + 25 + 9 * 6;
  ASSERT_EQ(r[0], 6);
  uint32_t ort = 0, groesse = 0;
  for (int i = 3; i >= 0; --i) {
    ort = ort << 8 | r[1 + i];
    groesse = groesse << 8 | r[5 + i];
  }
  ASSERT_LE(uint64_t(ort) + groesse, bild.size());
  TkxSegmentedFile d(std::span<const uint8_t>(bild.data() + ort, groesse));
  d.Open();
  // The drawing's 3D solid (handle 2E1) and region (37D) keep their ACIS
  // data there.
  for (const uint64_t h : {0x2E1ULL, 0x37DULL}) {
    TkxDataRecord satz;
    ASSERT_TRUE(d.GetRecord(d.FindRecord(h), satz)) << h;
    EXPECT_EQ(satz.Kind, 1) << h;
    EXPECT_GT(satz.Size, 1000u) << h;
  }
  // The drawing loads with it, undamaged.
  TkxDXFConverter c;
  LoadDwgFromBytes(c, dwg);
  EXPECT_FALSE(c.LoadReport.Damaged());
}

}  // namespace c12s_dwgdatenspeicher
