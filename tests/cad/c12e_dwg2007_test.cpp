// The container of R2007 DWG files from hand-built bytes: Reed-Solomon
// blocks with correctable and uncorrectable errors, interleaving, the page
// compression with its literal order and match forms, and whole small
// containers (coded header, page map, section map, plain, compressed and
// coded data pages) rebuilt into the R2000 layout, also when they lie.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/readers/dwg/dwg2007.h"
#include "c12_dwgbau2007.h"

namespace c12e_dwg2007 {

using namespace kv::cad;
using Bytes = std::vector<uint8_t>;

using namespace c12_dwgbau2007;

// The record of the rebuilt image: offset and size (0, 0 when empty).
std::pair<uint32_t, uint32_t> satz(std::span<const uint8_t> Bild, int K) {
  const uint8_t* r = Bild.data() + 25 + 9 * K;
  uint32_t o = 0, s = 0;
  for (int i = 3; i >= 0; --i) {
    o = o << 8 | r[1 + i];
    s = s << 8 | r[5 + i];
  }
  return {o, s};
}

Bytes satzDaten(std::span<const uint8_t> Bild, int K) {
  const auto [o, s] = satz(Bild, K);
  return Bytes(Bild.begin() + o, Bild.begin() + o + s);
}

std::vector<Abschnitt> dreiAbschnitte() {
  Bytes kopf = folge(300, 0x10);
  Bytes klassen = folge(600, 0x40);
  klassen.resize(900, 0);
  return {
      {"AcDb:Header", 1, {{kopf, true}}},
      // Coded pages, one compressed and one stored as it is.
      {"AcDb:Classes", 4, {{klassen, true}, {folge(40, 3), false}}},
      {"AcDb:Preview", 1, {{folge(64), false}}},
      // The name in capitals is the same section.
      {"ACDB:HANDLES", 1, {{folge(100, 9), true}}},
      {"AcDb:AcDbObjects", 1, {{folge(0x7400, 5), true}, {folge(0x1C00, 6), true}}},
  };
}

// ------------------------------------------------------------ tests

TEST(Dwg2007, ReedSolomonCorrectsUpToItsBoundAndNoticesMore) {
  std::mt19937 zufall(7);
  struct Fall {
    const TkxRSCoder* Coder;
    int Fehler;
    bool Korrigierbar;
  } faelle[] = {{&HeaderCoder2007(), 0, true},  {&HeaderCoder2007(), 1, true}, {&HeaderCoder2007(), 8, true},
                {&HeaderCoder2007(), 9, false}, {&DataCoder2007(), 2, true},   {&DataCoder2007(), 1, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Coder->GetDataSize()) + " data bytes, " + std::to_string(f.Fehler) + " errors");
    for (int runde = 0; runde < 20; ++runde) {
      Bytes daten(std::size_t(f.Coder->GetDataSize()));
      for (uint8_t& x : daten) x = uint8_t(zufall());
      const Bytes richtig = rsKodieren(*f.Coder, daten);
      Bytes b = richtig;
      // Errors at distinct places, parity bytes included.
      std::vector<int> orte(255);
      for (int i = 0; i < 255; ++i) orte[std::size_t(i)] = i;
      std::shuffle(orte.begin(), orte.end(), zufall);
      for (int e = 0; e < f.Fehler; ++e) b[std::size_t(orte[std::size_t(e)])] ^= uint8_t(1 + zufall() % 255);
      const int r = f.Coder->DecodeBlock(b.data());
      if (f.Korrigierbar) {
        EXPECT_EQ(r, f.Fehler);
        EXPECT_EQ(b, richtig);
      } else {
        EXPECT_LT(r, 0);
      }
    }
  }
  EXPECT_EQ(HeaderCoder2007().GetDataSize(), 239);
  EXPECT_EQ(DataCoder2007().GetDataSize(), 251);
}

TEST(Dwg2007, CoderSetUpIsChecked) {
  TkxRSCoder c;
  try {
    c.Init(0x1D, 7, 2);
    ADD_FAILURE();
  } catch (const EkxRSCoderError& e) {
    EXPECT_STREQ(e.what(), "Block size error");
  }
  try {
    c.Init(0x1D, 8, 9);
    ADD_FAILURE();
  } catch (const EkxRSCoderError& e) {
    EXPECT_STREQ(e.what(), "The number of errors cannot be more than 8");
  }
}

TEST(Dwg2007, InterleavedBlocksAreCorrectedEachAndCutToTheOutput) {
  const Bytes daten = folge(3 * 239);
  Bytes v = rsVerschraenken(HeaderCoder2007(), daten, 3);
  // Eight errors in every block: byte j + 3i belongs to block j.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 8; ++i) v[std::size_t(j + 3 * (i * 30 + j))] ^= 0x5A;
  EXPECT_EQ(DecodeInterleaved2007(v, 3, HeaderCoder2007(), daten.size()), daten);
  // The last block gives only what the output still takes.
  const Bytes kurz = DecodeInterleaved2007(v, 3, HeaderCoder2007(), 500);
  EXPECT_EQ(kurz, Bytes(daten.begin(), daten.begin() + 500));
  // Input too short for the last block: the decoding ends before it.
  EXPECT_EQ(DecodeInterleaved2007(Bytes(v.begin(), v.end() - 1), 3, HeaderCoder2007(), daten.size()).size(), 2u * 239);
  // A ninth error in the second block: that block cannot be corrected.
  v[std::size_t(1 + 3 * 250)] ^= 0x33;
  try {
    DecodeInterleaved2007(v, 3, HeaderCoder2007(), daten.size());
    ADD_FAILURE();
  } catch (const EkxRSCoderError& e) {
    EXPECT_STREQ(e.what(), "RS decoder error. DWG file is corrupted!");
  }
}

// Runs of many blocks are checked sixteen at a time: clean blocks and
// blocks with errors side by side, at the edges of those groups, with the
// output cut inside a block and the input ending inside a group.
TEST(Dwg2007, LongInterleavedRunsGiveEveryBlockInOrder) {
  struct Fall {
    const TkxRSCoder* Coder;
    std::size_t Bloecke;
    std::vector<std::size_t> Fehlerhaft;  // blocks with as many errors as the code corrects
    std::size_t Ausgabe;                  // bytes asked for; 0: all
    std::size_t Abgeschnitten;            // input bytes missing at the end
  } faelle[] = {
      {&DataCoder2007(), 1, {0}, 0, 0},
      {&DataCoder2007(), 16, {}, 0, 0},
      {&DataCoder2007(), 16, {15}, 0, 0},
      {&DataCoder2007(), 17, {15, 16}, 0, 0},
      {&DataCoder2007(), 40, {0, 16, 31, 39}, 0, 0},
      {&DataCoder2007(), 40, {5, 33}, 20 * 251 + 7, 0},
      {&DataCoder2007(), 40, {2, 20}, 0, 5},
      {&HeaderCoder2007(), 35, {1, 17, 33}, 0, 0},
      {&HeaderCoder2007(), 33, {32}, 0, 1},
  };
  std::mt19937 zufall(11);
  for (const Fall& f : faelle) {
    const std::size_t k = std::size_t(f.Coder->GetDataSize());
    const int t = (255 - int(k)) / 2;
    SCOPED_TRACE(std::to_string(f.Bloecke) + " blocks of " + std::to_string(k) + ", cut " +
                 std::to_string(f.Abgeschnitten));
    Bytes daten(f.Bloecke * k);
    for (uint8_t& x : daten) x = uint8_t(zufall());
    Bytes v = rsVerschraenken(*f.Coder, daten, f.Bloecke);
    // The errors lie on distinct rows of the 255 of each code word.
    for (std::size_t j : f.Fehlerhaft)
      for (int e = 0; e < t; ++e) v[j + std::size_t((e * 37 + 3) % 255) * f.Bloecke] ^= uint8_t(0x11 + e);
    v.resize(v.size() - f.Abgeschnitten);
    const std::size_t ausgabe = f.Ausgabe ? f.Ausgabe : daten.size();
    // Blocks whose last byte is cut off are not read, nor those after them.
    const std::size_t ganze = f.Abgeschnitten ? f.Bloecke - f.Abgeschnitten : f.Bloecke;
    const Bytes erwartet(daten.begin(), daten.begin() + std::ptrdiff_t(std::min(ausgabe, ganze * k)));
    EXPECT_EQ(DecodeInterleaved2007(v, f.Bloecke, *f.Coder, ausgabe), erwartet);
    // One error more than the code corrects in the last block is met (with
    // eight correctable errors, nine are never taken for another word).
    if (f.Coder == &HeaderCoder2007() && f.Abgeschnitten == 0 && f.Ausgabe == 0) {
      for (int e = 0; e <= t; ++e) v[(f.Bloecke - 1) + std::size_t((e * 29 + 1) % 255) * f.Bloecke] ^= uint8_t(0x21 + e);
      EXPECT_THROW(DecodeInterleaved2007(v, f.Bloecke, *f.Coder, ausgabe), EkxRSCoderError);
    }
  }
}

TEST(Dwg2007, LiteralRunsKeepTheirOrder) {
  // 37 literals: one 32-byte block with its four groups reversed, then the
  // pattern of 5 (the fifth byte first, then the first four).
  Bytes in{0x0F, 37 - 0x17};
  const Bytes s = folge(37);
  in.insert(in.end(), s.begin(), s.end());
  Bytes out(37);
  ASSERT_EQ(Decompress2007(in, out), 37u);
  Bytes soll;
  for (int g = 3; g >= 0; --g) soll.insert(soll.end(), s.begin() + 8 * g, s.begin() + 8 * g + 8);
  soll.insert(soll.end(), {s[36], s[32], s[33], s[34], s[35]});
  EXPECT_EQ(out, soll);

  // A handful of rest lengths against their pieces.
  struct Fall {
    std::size_t n;
    std::vector<int> quelle;  // destination byte i comes from source quelle[i]
  } faelle[] = {
      {1, {0}},
      {2, {1, 0}},
      {3, {2, 1, 0}},
      {7, {6, 5, 1, 2, 3, 4, 0}},
      {16, {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7}},
      {19, {18, 17, 16, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7}},
      {31, {30, 26, 27, 28, 29, 18, 19, 20, 21, 22, 23, 24, 25, 10, 11, 12,
            13, 14, 15, 16, 17, 2,  3,  4,  5,  6,  7,  8,  9,  1,  0}},
  };
  for (const Fall& f : faelle) {
    const Bytes q = folge(f.n, 100);
    Bytes d(f.n);
    CopyLiterals2007(q.data(), d.data(), f.n);
    for (std::size_t i = 0; i < f.n; ++i) EXPECT_EQ(d[i], q[std::size_t(f.quelle[i])]) << f.n << " at " << i;
  }
  // The opening form 0x2_: two bytes passed over, the third's low bits
  // give the run.
  Bytes auf{0x20, 0xAA, 0xBB, 0x03, 'c', 'b', 'a'};
  Bytes drei(3);
  ASSERT_EQ(Decompress2007(auf, drei), 3u);
  EXPECT_EQ(drei, (Bytes{'a', 'b', 'c'}));
}

TEST(Dwg2007, MatchFormsCopyFromBehind) {
  // 8 literals, a short match (0x47: 4 bytes from 8 back, then the low bits
  // of 0x02 ask for 2 literals), then 0x12 0x03 0x00: 5 bytes from 4 back.
  Bytes in{0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x47, 0x02, 'y', 'x', 0x12, 0x03, 0x00};
  Bytes out(64, 0xEE);
  const std::size_t n = Decompress2007(in, out);
  EXPECT_EQ(std::string(out.begin(), out.begin() + std::ptrdiff_t(n)), "ABCDEFGHABCDxyCDxyC");

  // A long match: 0x28 with b3 = 1, b4 = 0: 8 + 0 + 0x100 bytes from
  // offset (b1 | b2 << 8) + 1 = 2; then 0xF3 (high nibble F, so 0x03):
  // 3 + 19 bytes from offset 1 + 1.
  Bytes lang{0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x28, 0x01, 0x00, 0x01, 0x00, 0xF3, 0x01, 0x00};
  Bytes o2(1000, 0xEE);
  const std::size_t n2 = Decompress2007(lang, o2);
  ASSERT_EQ(n2, 8u + 264u + 22u);
  for (std::size_t i = 8; i < n2; ++i) EXPECT_EQ(o2[i], o2[i - 2]) << i;

  // The output bound: the same stream into 100 bytes fills them and
  // writes nothing after.
  Bytes o3(120, 0xEE);
  EXPECT_EQ(Decompress2007(lang, std::span<uint8_t>(o3.data(), 100)), 100u);
  for (std::size_t i = 100; i < o3.size(); ++i) EXPECT_EQ(o3[i], 0xEE);

  // A reference before the start ends the page; a literal run longer than
  // the input is not copied.
  Bytes vorn{0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x4F, 0x08};
  Bytes o4(64, 0);
  EXPECT_EQ(Decompress2007(vorn, o4), 8u);
  Bytes kurz{0x0F, 0x50, 1, 2, 3};
  EXPECT_EQ(Decompress2007(kurz, o4), 0u);
}

TEST(Dwg2007, ContainerIsRebuiltInTheLayoutOfR2000) {
  const std::vector<Abschnitt> a = dreiAbschnitte();
  const Datei2007 d = baue(a);
  int verloren = -1;
  const TdwgBild bild = DecodeContainer2007(d.b, &verloren);
  EXPECT_EQ(verloren, 0);
  ASSERT_GE(bild.size(), 88u);
  EXPECT_EQ(std::string(bild.begin(), bild.begin() + 6), "AC1021");
  EXPECT_EQ(bild[21], 6);
  Bytes klassen = a[1].Seiten[0].Daten;
  klassen.insert(klassen.end(), a[1].Seiten[1].Daten.begin(), a[1].Seiten[1].Daten.end());
  Bytes objekte = a[4].Seiten[0].Daten;
  objekte.insert(objekte.end(), a[4].Seiten[1].Daten.begin(), a[4].Seiten[1].Daten.end());
  EXPECT_EQ(satzDaten(bild, 0), a[0].Seiten[0].Daten);
  EXPECT_EQ(satzDaten(bild, 1), klassen);
  EXPECT_EQ(satzDaten(bild, 2), a[3].Seiten[0].Daten);
  EXPECT_EQ(satzDaten(bild, 3), objekte);
  // Sections the file does not have stay empty under their own number (no
  // second record numbered 0 beside the header's); records follow in order.
  EXPECT_EQ(satz(bild, 4).second, 0u);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bild[25 + 9 * std::size_t(k)], k);
  EXPECT_EQ(satz(bild, 0).first, 88u);
  EXPECT_EQ(bild.size(), 88 + 300 + klassen.size() + 100 + objekte.size());
}

// The image holds the sections in the order of their records whatever the
// order of the section map; a second section of a name taken is passed over.
TEST(Dwg2007, SectionsTakeTheirRecordsPlacesWhateverTheMapOrder) {
  const std::vector<Abschnitt> a = dreiAbschnitte();
  const TdwgBild gut = DecodeContainer2007(baue(a).b);
  std::vector<Abschnitt> r(a.rbegin(), a.rend());
  r.push_back({"AcDb:Header", 1, {{folge(50, 0x77), true}}});
  int verloren = -1;
  EXPECT_EQ(DecodeContainer2007(baue(r).b, &verloren), gut);
  EXPECT_EQ(verloren, 0);
}

TEST(Dwg2007, HeaderErrorsAreCorrectedUpToEightABlock) {
  Datei2007 d = baue(dreiAbschnitte());
  const TdwgBild gut = DecodeContainer2007(d.b);
  // Eight bytes changed in the first header block (block 0 holds the
  // bytes 0x80 + 3i) are corrected.
  for (int i = 0; i < 8; ++i) d.b[0x80 + 3 * std::size_t(10 + 20 * i)] ^= 0xA5;
  EXPECT_EQ(DecodeContainer2007(d.b), gut);
  // A ninth: the load fails with the decoder's message.
  d.b[0x80 + 3 * 200] ^= 0x17;
  try {
    DecodeContainer2007(d.b);
    ADD_FAILURE();
  } catch (const EkxRSCoderError& e) {
    EXPECT_STREQ(e.what(), "RS decoder error. DWG file is corrupted!");
  }
}

TEST(Dwg2007, ADataPageThatCannotBeCorrectedIsLostAlone) {
  const std::vector<Abschnitt> a = dreiAbschnitte();
  Datei2007 d = baue(a);
  // The first page of the classes (coded, its blocks interleaved): three
  // errors in its first block are beyond the data code.
  const std::size_t ort = d.seitenOrt[1];
  const std::size_t h = ((packen(a[1].Seiten[0].Daten).size() + 7) / 8 * 8 + 250) / 251;
  for (int i = 0; i < 3; ++i) d.b[ort + h * std::size_t(5 + 40 * i)] ^= 0xC3;
  int verloren = 0;
  const TdwgBild bild = DecodeContainer2007(d.b, &verloren);
  EXPECT_EQ(verloren, 1);
  // The section keeps its size: the lost page reads as zeros, the next
  // page stays in its place; the other sections are whole.
  const Bytes klassen = satzDaten(bild, 1);
  ASSERT_EQ(klassen.size(), 940u);
  EXPECT_EQ(Bytes(klassen.begin(), klassen.begin() + 900), Bytes(900, 0));
  EXPECT_EQ(Bytes(klassen.begin() + 900, klassen.end()), a[1].Seiten[1].Daten);
  EXPECT_EQ(satzDaten(bild, 0), a[0].Seiten[0].Daten);
}

TEST(Dwg2007, LyingHeadersAndMapsAreRefusedOrBounded) {
  const Datei2007 gut = baue(dreiAbschnitte());
  // Rewrites one field of the header and codes it again.
  auto mitKopf = [&](std::size_t Feld, uint64_t Wert, int32_t Gepackt = 0) {
    Datei2007 d = gut;
    Bytes roh = DecodeInterleaved2007(std::span<const uint8_t>(d.b).subspan(0x80, 0x400), 3, HeaderCoder2007(), 717);
    Bytes kopf(0x110, 0);
    Decompress2007(std::span<const uint8_t>(roh.data() + 32, d.kopfGepackt), kopf);
    le64(kopf, Feld, Wert);
    const Bytes kp = packen(kopf);
    std::fill(roh.begin() + 32, roh.end(), 0);
    std::memcpy(roh.data() + 32, kp.data(), kp.size());
    const int32_t g = Gepackt ? Gepackt : int32_t(kp.size());
    for (int i = 0; i < 4; ++i) roh[24 + std::size_t(i)] = uint8_t(uint32_t(g) >> (8 * i));
    const Bytes k = rsVerschraenken(HeaderCoder2007(), roh, 3);
    std::memcpy(d.b.data() + 0x80, k.data(), k.size());
    return d.b;
  };
  struct Fall {
    const char* Was;
    Bytes Datei;
    std::string Meldung;
  } faelle[] = {
      {"compressed header larger than it can be", mitKopf(0x00, 0x70, 0x111), "Error in DWG 2007 header"},
      {"page map beyond the file", mitKopf(0x38, uint64_t(1) << 40), "DWG file header is corrupted"},
      {"page map that expands without bound", mitKopf(0x58, uint64_t(1) << 40), "DWG file header is corrupted"},
      {"correction factor past the file", mitKopf(0x18, uint64_t(1) << 33), "DWG file header is corrupted"},
      {"section map id not in the page map", mitKopf(0xC0, 77), "DWG file header is corrupted"},
      {"a file cut after its header", Bytes(gut.b.begin(), gut.b.begin() + 0x480), "DWG file header is corrupted"},
      {"a file of its first bytes", Bytes(gut.b.begin(), gut.b.begin() + 0x90), "DWG file header is corrupted"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Was);
    try {
      DecodeContainer2007(f.Datei);
      ADD_FAILURE() << "taken";
    } catch (const EdwgError& e) {
      EXPECT_EQ(e.what(), f.Meldung);
    }
  }
  // A highest page id below the data pages' ids: their records are
  // missing, the pages lost, the sections present but zero.
  int verloren = 0;
  const TdwgBild bild = DecodeContainer2007(mitKopf(0x68, 2), &verloren);
  EXPECT_GT(verloren, 0);
}

TEST(Dwg2007, SectionMapWalkPassesOverWhatItCannotUse) {
  Bytes m;
  auto beschreibung = [&](const char* Name, uint64_t Seiten, uint64_t Groesse) {
    const std::size_t p = m.size();
    le64(m, p, Groesse);
    le64(m, p + 32, Name ? (std::strlen(Name) + 1) * 2 : 0);
    le64(m, p + 56, Seiten);
    if (Name) {
      for (const char* c = Name; *c; ++c) m.insert(m.end(), {uint8_t(*c), 0});
      m.insert(m.end(), {0, 0});
    }
    for (uint64_t i = 0; i < Seiten && Seiten < 100; ++i) {
      const std::size_t q = m.size();
      le64(m, q + 16, 3 + i);
      le64(m, q + 24, 10);
      le64(m, q + 48, 0);
    }
  };
  beschreibung(nullptr, 0, 0);                            // empty: skipped
  beschreibung("AcDb:Header", 2, 20);
  beschreibung("AcDb:Ohne", 0, 0);                        // no pages: passed over
  beschreibung("AcDb:Classes", 1, 10);
  const std::vector<Tdwg2007Section> s = FindSections2007(m, 10);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].Name, "AcDb:Header");
  ASSERT_EQ(s[0].Pages.size(), 2u);
  EXPECT_EQ(s[0].Pages[1].Id, 4);
  EXPECT_EQ(s[1].Name, "AcDb:Classes");
  // More pages than the highest page id allows: passed over; a count past
  // the map's end gives the pages that are there and ends the walk.
  for (const Tdwg2007Section& x : FindSections2007(m, 0)) EXPECT_NE(x.Name, "AcDb:Header");
  Bytes lang;
  std::swap(m, lang);
  beschreibung("AcDb:Header", 1000, 20);
  const auto t = FindSections2007(m, 5000);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Pages.size(), 0u);
}

TEST(Dwg2007, DamagedContainersNeverReadOutsideTheFile) {
  const Datei2007 gut = baue(dreiAbschnitte());
  // Cut anywhere and with single bytes changed: a rebuilt image bounded by
  // the file, or EdwgError.
  for (std::size_t n = 0; n < gut.b.size(); n += 97) {
    Bytes b(gut.b.begin(), gut.b.begin() + std::ptrdiff_t(n));
    try {
      const TdwgBild bild = DecodeContainer2007(b);
      EXPECT_LE(bild.size(), 88 + 6 * (64 * b.size() + 4096));
    } catch (const EdwgError&) {
    }
  }
  std::mt19937 zufall(3);
  for (int i = 0; i < 300; ++i) {
    Bytes b = gut.b;
    for (int k = 0; k < 4; ++k) b[0x480 + zufall() % (b.size() - 0x480)] = uint8_t(zufall());
    try {
      const TdwgBild bild = DecodeContainer2007(b);
      EXPECT_LE(bild.size(), 88 + 6 * (64 * b.size() + 4096));
    } catch (const EdwgError&) {
    }
  }
}

}  // namespace c12e_dwg2007
