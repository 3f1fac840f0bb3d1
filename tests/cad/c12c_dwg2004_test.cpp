// The container of DWG files from R2004 on, from hand-built bytes: the page
// compression opcode by opcode (literal runs, the three match forms, long
// counts, overlapping copies, the output bound, references before the
// start), the descrambled file header, the section map walk and a whole
// small container rebuilt into the R2000 layout, also when its maps lie.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "c12_dwgbau2004.h"
#include "cad/readers/dwg/dwg2004.h"

namespace c12c_dwg2004 {

using namespace kv::cad;
using Bytes = std::vector<uint8_t>;

Bytes entpacken(const Bytes& In, std::size_t N, std::size_t* Geschrieben = nullptr) {
  Bytes out(N, 0xEE);
  const std::size_t n = Decompress2004(In, out);
  if (Geschrieben) *Geschrieben = n;
  out.resize(n);
  return out;
}

Bytes folge(std::size_t n, uint8_t start = 1) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = uint8_t(start + i);
  return b;
}

TEST(Dwg2004, LiteralRunsAndLongCounts) {
  // 0x05: 8 literals.
  Bytes in{0x05};
  const Bytes acht = folge(8);
  in.insert(in.end(), acht.begin(), acht.end());
  EXPECT_EQ(entpacken(in, 100), acht);
  // 0x00 0x00 0x05: 18 + 255 + 5 = 278 literals.
  Bytes lang{0x00, 0x00, 0x05};
  const Bytes viele = folge(278);
  lang.insert(lang.end(), viele.begin(), viele.end());
  EXPECT_EQ(entpacken(lang, 1000), viele);
}

TEST(Dwg2004, MatchFormsCopyFromBehind) {
  // 21 literals (0x00 then count 3), then 0x42 0x05: 3 bytes from distance
  // 21 and 2 trailing literals.
  Bytes in{0x00, 0x03};
  const Bytes a = folge(21, 0x30);
  in.insert(in.end(), a.begin(), a.end());
  in.insert(in.end(), {0x42, 0x05, 0xA1, 0xA2});
  Bytes soll = a;
  soll.insert(soll.end(), {0x30, 0x31, 0x32, 0xA1, 0xA2});
  EXPECT_EQ(entpacken(in, 100), soll);

  // 0x21..0x3F: length (op & 0x1F) + 2, v = distance-1 << 2 | literals.
  // 0x23: length 5 from distance 1 (a run), one trailing literal.
  Bytes run{0x01, 'x', 'y', 'z', 'w', 0x23, 0x01, 0x00, 'q'};
  EXPECT_EQ(entpacken(run, 100), (Bytes{'x', 'y', 'z', 'w', 'w', 'w', 'w', 'w', 'w', 'q'}));

  // 0x20 with a long count: 33 + 2 = 35 bytes from distance 4.
  Bytes lang{0x01, 'a', 'b', 'c', 'd', 0x20, 0x02, 0x0C, 0x00};
  const Bytes l = entpacken(lang, 100);
  ASSERT_EQ(l.size(), 4u + 35u);
  for (std::size_t i = 4; i < l.size(); ++i) EXPECT_EQ(l[i], l[i - 4]) << i;

  // 0x11..0x1F: distance (v >> 2) + 0x4000: a reference 16 KB back.
  Bytes weit{0x00, 0x00, 0x00};
  Bytes kette(0x4000 + 2, 0);
  for (std::size_t i = 0; i < kette.size(); ++i) kette[i] = uint8_t(i * 7);
  // 18 + 255 * k + rest literals = 0x4002 bytes.
  weit.assign({0x00});
  std::size_t rest = kette.size() - 18;
  while (rest > 255) {
    weit.push_back(0x00);
    rest -= 255;
  }
  weit.push_back(uint8_t(rest));
  weit.insert(weit.end(), kette.begin(), kette.end());
  weit.insert(weit.end(), {0x12, 0x04, 0x00});  // length 4, distance 1 + 0x4000
  const Bytes w = entpacken(weit, 0x5000);
  ASSERT_EQ(w.size(), kette.size() + 4);
  for (std::size_t i = kette.size(); i < w.size(); ++i) EXPECT_EQ(w[i], w[i - 0x4001]) << i;
}

TEST(Dwg2004, OutputBoundAndDamagedReferences) {
  // A match that would pass the end fills exactly the output.
  Bytes in{0x01, 'a', 'b', 'c', 'd', 0x3F, 0x00, 0x00};
  std::size_t n = 0;
  const Bytes o = entpacken(in, 10, &n);
  EXPECT_EQ(n, 10u);
  // A reference before the start ends the page.
  Bytes falsch{0x01, 'a', 'b', 'c', 'd', 0x21, 0xFC, 0x00};
  EXPECT_EQ(entpacken(falsch, 100).size(), 4u);
  // Literal runs longer than the input copy what is there.
  Bytes kurz{0x0F, 'a', 'b'};
  EXPECT_EQ(entpacken(kurz, 100), (Bytes{'a', 'b'}));
  // A long count of nothing but zero bytes ends with the input.
  Bytes nullen(5000, 0);
  EXPECT_LE(entpacken(nullen, 1 << 20).size(), 5000u);
}

void rl(Bytes& b, std::size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4, 0);
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(Dwg2004, HeaderDescrambles) {
  Bytes klar(128, 0);
  std::memcpy(klar.data(), "AcFssFcAJMB", 11);
  rl(klar, 0x54, 0x1234);
  Bytes datei(0x80, 0);
  const Bytes v = c12_dwgbau2004::b4Verwuerfelt(klar);
  datei.insert(datei.end(), v.begin(), v.end());
  const Bytes h = DescrambleHeader2004(datei);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h.data()), 12), std::string("AcFssFcAJMB\0", 12));
  EXPECT_EQ(h[0x54], 0x34);
  EXPECT_EQ(h[0x55], 0x12);
  // A file cut inside the header gives what is there and no more.
  datei.resize(0x90);
  EXPECT_EQ(DescrambleHeader2004(datei).size(), 128u);
}

// A section description: size, page count, name, pages.
void beschreibung(Bytes& m, uint32_t Groesse, const std::string& Name, const std::vector<std::pair<uint32_t, uint32_t>>& Seiten) {
  const std::size_t p = m.size();
  m.resize(p + 96 + 16 * Seiten.size(), 0);
  rl(m, p, Groesse);
  rl(m, p + 8, uint32_t(Seiten.size()));
  rl(m, p + 12, dwg2004PageSize);
  std::memcpy(m.data() + p + 32, Name.data(), std::min<std::size_t>(Name.size(), 63));
  for (std::size_t i = 0; i < Seiten.size(); ++i) {
    rl(m, p + 96 + 16 * i, Seiten[i].first);
    rl(m, p + 96 + 16 * i + 4, Seiten[i].second);
  }
}

TEST(Dwg2004, SectionMapWalkWithAGapAndALyingCount) {
  Bytes m(20, 0);
  beschreibung(m, 0, "", {});  // the first description has no pages
  m.resize(116, 0);
  beschreibung(m, 0x9000, "AcDb:AcDbObjects", {{7, 100}, {9, 200}});  // pages 7 and 9: 8 is missing
  beschreibung(m, 50, "AcDb:Header", {{3, 40}});
  beschreibung(m, 10, "AcDb:Lying", {{4, 10}});
  rl(m, m.size() - 96 - 16 + 8, 0x7FFFFFFF);  // claims two billion pages
  const auto s = FindSections2004(m);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Name, "AcDbObjects");
  ASSERT_EQ(s[0].Pages.size(), 2u);
  EXPECT_EQ(s[0].Pages[1].Number, 9u);
  EXPECT_EQ(s[1].Name, "Header");
  // The lying count gives only the pages the map holds.
  EXPECT_LE(s[2].Pages.size(), 1u);
}

// A whole container: header, page map, section map, two data pages of the
// "AcDbObjects" section (0x9000 bytes: 0x7400 + 0x1C00) and a header page.
struct Container {
  Bytes Datei;
  Bytes Objekte, Kopf;
  Bytes KopfKlar;  // the file header before scrambling
};

constexpr std::pair<std::size_t, uint32_t> festeFelder[] = {{12, 0},    {16, 0x6C}, {20, 4},
                                                             {68, 0x20}, {72, 0x80}, {76, 0x40}};

Container container() {
  Container c;
  c.Objekte.resize(0x9000);
  for (std::size_t i = 0; i < c.Objekte.size(); ++i) c.Objekte[i] = uint8_t(i * 13 + (i >> 8));
  c.Kopf = folge(50, 0x40);
  Bytes& d = c.Datei;
  d.assign(0x100, 0);
  std::memcpy(d.data(), "AC1018", 6);
  struct Seite {
    uint32_t Nummer;
    Bytes Daten;  // compressed data, stored 32 bytes after the page start
    bool System;
    uint32_t Entpackt;
  };
  std::vector<Seite> seiten;
  seiten.push_back({1, c12_dwgbau2004::b4Literale(Bytes(c.Objekte.begin(), c.Objekte.begin() + dwg2004PageSize)), false, 0});
  seiten.push_back({2, c12_dwgbau2004::b4Literale(Bytes(c.Objekte.begin() + dwg2004PageSize, c.Objekte.end())), false, 0});
  seiten.push_back({3, c12_dwgbau2004::b4Literale(c.Kopf), false, 0});
  Bytes karte(20, 0);
  beschreibung(karte, 0, "", {});
  karte.resize(116, 0);
  beschreibung(karte, 0x9000, "AcDb:AcDbObjects",
               {{1, uint32_t(seiten[0].Daten.size())}, {2, uint32_t(seiten[1].Daten.size())}});
  beschreibung(karte, 50, "AcDb:Header", {{3, uint32_t(seiten[2].Daten.size())}});
  karte.resize(karte.size() + 96, 0);
  seiten.push_back({4, c12_dwgbau2004::b4Literale(karte), true, uint32_t(karte.size())});
  // Pages: each at its address, data 32 bytes after the start; system pages
  // carry their 20-byte header there instead.
  Bytes seitenKarte;
  for (const Seite& s : seiten) {
    const std::size_t start = d.size();
    if (s.System) {
      d.resize(start + 20, 0);
      rl(d, start, 0x4163003B);
      rl(d, start + 4, s.Entpackt);
      rl(d, start + 8, uint32_t(s.Daten.size() + 3));
      d.insert(d.end(), s.Daten.begin(), s.Daten.end());
      d.resize(start + 32 + s.Daten.size(), 0);
    } else {
      // The data page header's first word, scrambled with the address.
      d.resize(start + 32, 0);
      rl(d, start, dwg2004DataPageType ^ 0x4164536Bu ^ uint32_t(start));
      d.insert(d.end(), s.Daten.begin(), s.Daten.end());
    }
    const uint32_t groesse = uint32_t(d.size() - start);
    seitenKarte.resize(seitenKarte.size() + 8);
    rl(seitenKarte, seitenKarte.size() - 8, s.Nummer);
    rl(seitenKarte, seitenKarte.size() - 4, groesse);
  }
  const std::size_t kartenStart = d.size();
  const Bytes gepackt = c12_dwgbau2004::b4Literale(seitenKarte);
  d.resize(kartenStart + 20, 0);
  rl(d, kartenStart, 0x41630E3B);
  rl(d, kartenStart + 4, uint32_t(seitenKarte.size()));
  rl(d, kartenStart + 8, uint32_t(gepackt.size() + 3));
  d.insert(d.end(), gepackt.begin(), gepackt.end());
  Bytes klar(128, 0);
  std::memcpy(klar.data(), "AcFssFcAJMB", 11);
  rl(klar, 0x54, uint32_t(kartenStart - 0x100));
  rl(klar, 0x5C, 4);
  // The fixed fields the decoder of R2010 and later checks.
  for (auto [ort, wert] : festeFelder) rl(klar, ort, wert);
  c.KopfKlar = klar;
  const Bytes v = c12_dwgbau2004::b4Verwuerfelt(klar);
  std::copy(v.begin(), v.end(), d.begin() + 0x80);
  return c;
}

uint32_t lesen32(std::span<const uint8_t> b, std::size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(Dwg2004, ContainerIsRebuiltInTheR2000Layout) {
  const Container c = container();
  const TdwgBild bild = DecodeContainer2004(c.Datei);
  ASSERT_GE(bild.size(), 88u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bild.data()), 6), "AC1018");
  EXPECT_EQ(bild[21], 6);
  // Record 0 (Header) and record 3 (objects: 0x7400 from the first page,
  // 0x1C00 from the second).
  const uint32_t kopfAn = lesen32(bild, 25 + 1), kopfGroesse = lesen32(bild, 25 + 5);
  ASSERT_EQ(kopfGroesse, 50u);
  EXPECT_EQ(Bytes(bild.begin() + kopfAn, bild.begin() + kopfAn + 50), c.Kopf);
  const uint32_t objAn = lesen32(bild, 25 + 27 + 1), objGroesse = lesen32(bild, 25 + 27 + 5);
  EXPECT_EQ(bild[25 + 27], 3);
  ASSERT_EQ(objGroesse, 0x9000u);
  EXPECT_TRUE(std::equal(c.Objekte.begin(), c.Objekte.end(), bild.begin() + objAn));
  // Missing sections stay empty.
  EXPECT_EQ(lesen32(bild, 25 + 9 + 5), 0u);
}

// From R2010 on the header's fixed fields are checked, and a section with a
// page whose header is no data page's is dropped, not read.
TEST(Dwg2004, ChecksOfR2010AndLater) {
  const Container c = container();
  EXPECT_TRUE(HeaderValid2010(DescrambleHeader2004(c.Datei)));
  for (auto [ort, wert] : festeFelder) {
    Bytes k = c.KopfKlar;
    rl(k, ort, wert + 1);
    EXPECT_FALSE(HeaderValid2010(k)) << ort;
  }
  Bytes k = c.KopfKlar;
  k[3] = 'x';
  EXPECT_FALSE(HeaderValid2010(k));

  const TdwgBild gut = DecodeContainer2004(c.Datei, true);
  EXPECT_EQ(lesen32(gut, 25 + 27 + 5), 0x9000u);
  // The second objects page's header spoilt: the objects are dropped, the
  // header section stays.
  Bytes d = c.Datei;
  const std::size_t zweite = 0x100 + 32 + c12_dwgbau2004::b4Literale(Bytes(dwg2004PageSize)).size();
  d[zweite] ^= 0x01;
  const TdwgBild ohne = DecodeContainer2004(d, true);
  EXPECT_EQ(lesen32(ohne, 25 + 27 + 5), 0u);
  EXPECT_EQ(lesen32(ohne, 25 + 5), 50u);
  // The lenient decoder of R2004 reads it.
  EXPECT_EQ(lesen32(DecodeContainer2004(d), 25 + 27 + 5), 0x9000u);
}

TEST(Dwg2004, LyingMapsStayBounded) {
  const Container c = container();
  // Every byte of the page and section maps and page headers changed, and
  // the file cut anywhere: the image never exceeds 64 times the file plus
  // its header.
  for (std::size_t i = 0x80; i < c.Datei.size(); i += 7)
    for (uint8_t x : {uint8_t(0xFF), uint8_t(0x00)}) {
      Bytes d = c.Datei;
      d[i] = x;
      EXPECT_LE(DecodeContainer2004(d).size(), 88 + 5 * 64 * d.size()) << i;
    }
  for (std::size_t n = 0; n < c.Datei.size(); n += 97) {
    const Bytes d(c.Datei.begin(), c.Datei.begin() + std::ptrdiff_t(n));
    EXPECT_LE(DecodeContainer2004(d).size(), 88 + 5 * 64 * d.size()) << n;
  }
}

}  // namespace c12c_dwg2004
