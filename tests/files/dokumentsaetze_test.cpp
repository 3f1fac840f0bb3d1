#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/global.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/stiftsuche.h"
#include "core/ansichten.h"
#include "platform/ereignisse.h"
#include "platform/image.h"

using namespace kv;
using namespace kv::files;
using namespace kv::global;

namespace {

TEST(Stiftsuche, NaechsterStift) {
  Stiftbreite.fill(0);
  Stiftbreite[1] = 0.25;
  Stiftbreite[2] = 0.5;
  Stiftbreite[3] = 0.5;
  Stiftbreite[4] = 1.0;
  Stiftbreite[6] = 2.0;
  Stiftbreite[24] = 4.0;  // pens 5 and 7..23 have width 0
  struct Fall {
    double breite;
    uint8_t stift;
  };
  const Fall faelle[] = {
      {0.0, 0},       // no pen, even though pens of width 0 exist
      {0.5, 2},       // equal widths: the lowest number
      {0.75, 2},      // exactly between pens 2/3 and pen 4: the lowest number
      {1.5, 4},       // exactly between pen 4 and pen 6
      {20000, 1},     // farther than 10,000 from every pen
      {-0.125, 5},    // negative: the plain distance; nearest is width 0
      {3.9, 24},
  };
  for (const Fall& f : faelle) EXPECT_EQ(naechsterstift(f.breite), f.stift) << f.breite;
}

TEST(Ladeabbruch, KnoepfeSetzenDieFlags) {
  struct Fall {
    void (TLadenabbruch::*knopf)();
    uint8_t folgendes, alles;
    bool geschlossen;
  };
  const Fall faelle[] = {
      {&TLadenabbruch::Button1Click, 1, 0, true},
      {&TLadenabbruch::Button2Click, 0, 0, true},
      {&TLadenabbruch::Button3Click, 0, 1, true},
      {&TLadenabbruch::Button4Click, 0, 0, false},
  };
  for (const Fall& f : faelle) {
    Folgendesverwerfen = Allesverwerfen = 0;
    TLadenabbruch d;
    (d.*f.knopf)();
    EXPECT_EQ(Folgendesverwerfen, f.folgendes);
    EXPECT_EQ(Allesverwerfen, f.alles);
    EXPECT_EQ(d.Geschlossen, f.geschlossen);
  }
  // The poll clears the flags and asks only while Esc is down.
  int gefragt = 0;
  ladenabbruchzeigen = [&] { ++gefragt; };
  Allesverwerfen = 1;
  escgedrueckt = [] { return false; };
  ladenabbruchpruefen();
  EXPECT_EQ(Allesverwerfen, 0);
  EXPECT_EQ(gefragt, 0);
  escgedrueckt = [] { return true; };
  ladenabbruchpruefen();
  EXPECT_EQ(gefragt, 1);
  // The same with the key as the program reads it (the platform's key table,
  // which the input filter feeds): a press before the load is dropped; one
  // pressed and let go since the last look asks once, a held one at every look.
  escgedrueckt = nullptr;
  platform::KeyStateTable& tasten = platform::keyStates();
  tasten.press(platform::vk::ESCAPE);
  tasten.release(platform::vk::ESCAPE);
  ladenabbruchvorbereiten();
  ladenabbruchpruefen();
  EXPECT_EQ(gefragt, 1);
  tasten.press(platform::vk::ESCAPE);
  tasten.release(platform::vk::ESCAPE);
  ladenabbruchpruefen();
  ladenabbruchpruefen();
  EXPECT_EQ(gefragt, 2);
  tasten.press(platform::vk::ESCAPE);
  ladenabbruchpruefen();
  ladenabbruchpruefen();
  EXPECT_EQ(gefragt, 4);
  tasten.release(platform::vk::ESCAPE);
  platform::asyncKeyState(platform::vk::ESCAPE);
  ladenabbruchzeigen = nullptr;
}

TEST(Vorschau, BmpHinUndZurueck) {
  platform::Image bild(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bild.setPixel(x, y, uint32_t(x * 40 + y * 0x010000 + 7));
  const std::string bmp = bmpkodieren(bild);
  EXPECT_EQ(bmp.size(), 54u + 16u * 3u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  platform::Image zurueck;
  ASSERT_TRUE(bmpdekodieren(bmp, zurueck));
  EXPECT_TRUE(zurueck == bild);
  EXPECT_EQ(bmpkodieren(platform::Image(168, 168)).size(), 54u + 504u * 168u);
  // Hostile headers: short, lying sizes, other formats.
  for (size_t n = 0; n < bmp.size(); ++n) EXPECT_FALSE(bmpdekodieren(std::string_view(bmp).substr(0, n), zurueck));
  std::string falsch = bmp;
  falsch[18] = char(0xFF);  // width far beyond the pixels
  EXPECT_FALSE(bmpdekodieren(falsch, zurueck));
  falsch = bmp;
  falsch[28] = 8;  // 8 bits per pixel
  EXPECT_FALSE(bmpdekodieren(falsch, zurueck));
}

TEST(Ansichten, KompaktUndVoll) {
  std::string voll(Ansichtsgroesse, '\0');
  const double zoom = 2.5;
  std::memcpy(voll.data() + ansicht::Zoom, &zoom, 8);
  voll[ansicht::Schalter + 10] = 1;
  voll[ansicht::ebene(64)] = 1;
  voll[ansicht::folie(64, 64)] = 1;
  voll[ansicht::folie(3, 1)] = 1;
  voll[ansicht::Anzeigemodus] = 2;
  voll[ansicht::folienmodus(64)] = 2;
  voll[ansicht::planteilfolie(1)] = 5;
  voll[ansicht::AktiveFolie] = 4;
  voll[ansicht::Markerpunkte] = 1;
  voll[ansicht::Linienstile] = 1;
  const std::string k = ansichtkompakt(voll);
  ASSERT_EQ(k.size(), Ansichtkompaktgroesse);
  EXPECT_EQ(k[26 + 64], 1);
  EXPECT_EQ(k[26 + 64 * 64 + 64], 1);
  EXPECT_EQ(k[4187], 2);
  EXPECT_EQ(k[4316], 4);
  EXPECT_EQ(ansichtvoll(k), voll);
  // The compact layout carries no line-style switch: it reads as 1.
  voll[ansicht::Linienstile] = 0;
  EXPECT_EQ(ansichtvoll(ansichtkompakt(voll))[ansicht::Linienstile], 1);
}

// Single records read from hand-built bytes.
TEST(Dokumentsaetze, ZustandssaetzeLesen) {
  Ladezustand z;
  z.magie = "vO1.02";
  // "-" carries three bytes after the flag in every magic.
  Dateischreiber s;
  s.i32(0x112233);
  s.byte(1);
  s.bytes("abc");
  s.byte('X');
  Dateileser l(s.daten());
  ASSERT_TRUE(dokumentsatzlesen('-', l, z));
  EXPECT_EQ(l.position(), 8u);
  EXPECT_EQ(Objektfuellfarbe, 0x112233);
  EXPECT_EQ(fuellschalter, 1);
  EXPECT_FALSE(z.beschaedigt);
  // "N" with a byte other than 0 or 1 gives it back.
  const std::string sieben("\x07", 1);
  Dateileser ln(sieben);
  ASSERT_TRUE(dokumentsatzlesen('N', ln, z));
  EXPECT_EQ(ln.position(), 0u);
  // Not a document record.
  Dateileser lx("L");
  EXPECT_FALSE(dokumentsatzlesen('L', lx, z));
}

TEST(Dokumentsaetze, EbenenblockMitLeererListe) {
  Ladezustand z;
  z.magie = "ZEI.01";
  z.satzenden = true;
  Planteilname[1] = "alt";
  const std::string block("\x01\x00\x07\x03{|}", 7);
  Dateileser l(block);
  ebenenblocklesen(l, z);
  EXPECT_FALSE(z.beschaedigt);
  EXPECT_TRUE(Planteilname[1].empty());
  EXPECT_EQ(Anzeigemodus, 1);
  EXPECT_EQ(aktuellesPlanteil, 1);  // layer 7 has no name
  EXPECT_EQ(aktuelleFolie, 1);
  // 251 layer entries: the 251st byte must be the terminator.
  Dateischreiber s;
  s.byte(0);
  for (int e = 0; e < 251; ++e) {
    s.text("E");
    s.byte(0);
    s.f64(0);
    s.byte(0);
    s.byte(0);
    s.byte(0);
  }
  s.byte(0);
  s.byte(1);
  s.byte(1);
  Dateileser l2(s.daten());
  ebenenblocklesen(l2, z);
  EXPECT_TRUE(z.beschaedigt);
  EXPECT_EQ(Planteilname[250], "E");
}

// Layer and sub-layer numbers at the edges of the tables. A number with no
// named layer or sub-layer behind it becomes 1: 0, and 251 to 255, which lie
// beyond the 250 entries of the tables.
class Ebenennummern : public ::testing::Test {
 protected:
  void SetUp() override { leeren(); }
  void TearDown() override { leeren(); }
  static void leeren() {
    for (int e = 0; e <= 250; ++e) {
      Planteilname[e].clear();
      Planteilfolie[e] = 0;
      for (int f = 0; f <= 250; ++f) Folienname[e][f].clear();
    }
    aktuellesPlanteil = aktuelleFolie = 1;
  }
  // Every layer named; layers 1 and 250 with 250 sub-layers, the others with one.
  static int unterebenen(int e) { return e == 1 || e == 250 ? 250 : 1; }
  static void tabellenfuellen() {
    for (int e = 1; e <= 250; ++e) {
      Planteilname[e] = "E" + std::to_string(e);
      for (int f = 1; f <= unterebenen(e); ++f) Folienname[e][f] = "U" + std::to_string(f);
    }
  }
};

TEST_F(Ebenennummern, ZustandssaetzeHUndE) {
  tabellenfuellen();
  struct Fall {
    uint8_t wert, erwartet;
  };
  const Fall faelle[] = {{0, 1}, {1, 1}, {250, 250}, {251, 1}, {255, 1}};
  Ladezustand z;
  z.magie = "ZEI.01";
  for (const Fall& f : faelle) {
    const std::string satz(1, char(f.wert));
    aktuellesPlanteil = 7;
    Dateileser lh(satz);
    ASSERT_TRUE(dokumentsatzlesen('H', lh, z));
    EXPECT_EQ(aktuellesPlanteil, f.erwartet) << "H " << int(f.wert);
    for (const uint8_t ebene : {uint8_t(1), uint8_t(250)}) {
      aktuellesPlanteil = ebene;
      aktuelleFolie = 7;
      Dateileser le(satz);
      ASSERT_TRUE(dokumentsatzlesen('E', le, z));
      EXPECT_EQ(aktuelleFolie, f.erwartet) << "E " << int(f.wert) << " on layer " << int(ebene);
    }
    EXPECT_FALSE(z.beschaedigt);
  }
}

TEST_F(Ebenennummern, EbenenblockAktiveUndGemerkteUnterebene) {
  // The remembered sub-layers of layers 1 to 5; beyond the table it becomes 1.
  const uint8_t gemerkt[] = {0, 1, 250, 251, 255};
  const uint8_t gemerkterwartet[] = {0, 1, 250, 1, 1};
  auto block = [&](uint8_t aktiv, uint8_t folie) {
    Dateischreiber s;
    s.byte(1);
    for (int e = 1; e <= 250; ++e) {
      s.text("E" + std::to_string(e));
      s.byte(0);
      s.f64(0);
      s.byte(0);
      s.byte(e <= 5 ? gemerkt[e - 1] : 1);
      for (int f = 1; f <= unterebenen(e); ++f) {
        s.text("U" + std::to_string(f));
        s.byte(1);
      }
      s.byte(0);
    }
    s.byte(0);
    s.byte(aktiv);
    s.byte(folie);
    s.satzende();
    return s.daten();
  };
  struct Fall {
    uint8_t aktiv, folie, aktivjetzt, foliejetzt;
  };
  const Fall faelle[] = {
      {0, 0, 1, 1},     {1, 1, 1, 1},     {250, 250, 250, 250}, {251, 250, 1, 250},
      {255, 255, 1, 1}, {250, 251, 250, 1}, {1, 255, 1, 1},     {2, 250, 2, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.aktiv) + "/" + std::to_string(f.folie));
    Ladezustand z;
    z.magie = "ZEI.01";
    z.satzenden = true;
    const std::string daten = block(f.aktiv, f.folie);
    Dateileser l(daten);
    ebenenblocklesen(l, z);
    EXPECT_FALSE(z.beschaedigt);
    EXPECT_TRUE(l.amende());
    EXPECT_EQ(aktuellesPlanteil, f.aktivjetzt);
    EXPECT_EQ(aktuelleFolie, f.foliejetzt);
    for (int e = 1; e <= 5; ++e) EXPECT_EQ(Planteilfolie[e], gemerkterwartet[e - 1]) << "layer " << e;
  }
}

// Opening a drawing replaces every layer and sub-layer name the one before
// left (the table is full: layers 1 and 250 with 250 sub-layers); inserting
// a drawing keeps them and adds its own behind.
TEST_F(Ebenennummern, EbenenblockErsetztAlleNamen) {
  Dateischreiber s;
  s.byte(1);
  for (int e = 1; e <= 2; ++e) {
    s.text("Neu" + std::to_string(e));
    s.byte(0);
    s.f64(0);
    s.byte(0);
    s.byte(1);
    s.text("Folie");
    s.byte(1);
    s.byte(0);
  }
  s.byte(0);
  s.byte(1);
  s.byte(1);
  s.satzende();
  const std::string daten = s.daten();
  for (const bool einfuegen : {false, true}) {
    SCOPED_TRACE(einfuegen ? "insert" : "open");
    tabellenfuellen();
    Ladezustand z;
    z.magie = "ZEI.01";
    z.satzenden = true;
    z.einfuegen = einfuegen;
    z.ebenenversatz = einfuegen ? 10 : 0;
    Dateileser l(daten);
    ebenenblocklesen(l, z);
    EXPECT_FALSE(z.beschaedigt);
    const int neu = einfuegen ? 11 : 1;
    for (int e = 1; e <= 250; ++e) {
      const bool gelesen = e == neu || e == neu + 1;
      const std::string name = gelesen ? "Neu" + std::to_string(e - neu + 1) : einfuegen ? "E" + std::to_string(e) : "";
      EXPECT_EQ(Planteilname[e], name) << "layer " << e;
      EXPECT_EQ(Folienname[e][1], gelesen ? "Folie" : einfuegen ? "U1" : "") << "layer " << e;
      for (int f : {2, 250})
        EXPECT_EQ(Folienname[e][f], einfuegen && f <= unterebenen(e) ? "U" + std::to_string(f) : "")
            << "layer " << e << ", sub-layer " << f;
    }
  }
}

// The sheet of a view lies in the sheet table; a number beyond it means the
// first sheet (0).
TEST_F(Ebenennummern, BlattEinerAnsicht) {
  struct Fall {
    uint8_t blatt, erwartet;
  };
  const Fall faelle[] = {{0, 0}, {1, 1}, {128, 128}, {129, 0}, {255, 0}};
  for (const Fall& f : faelle) {
    std::string ansicht(Ansichtsgroesse, '\0');
    const double zoom = 1;
    std::memcpy(ansicht.data() + ansicht::Zoom, &zoom, 8);
    ansicht[ansicht::AktivesBlatt] = char(f.blatt);
    Dateischreiber s;
    s.text("A");
    s.i32(int32_t(ansicht.size()));
    s.bytes(ansicht);
    s.satzende();
    Ladezustand z;
    z.magie = "ZEI.01";
    z.satzenden = true;
    Dateileser l(s.daten());
    ASSERT_TRUE(dokumentsatzlesen('4', l, z));
    EXPECT_FALSE(z.beschaedigt);
    EXPECT_EQ(core::Ansichtsblatt[1], f.erwartet) << int(f.blatt);
  }
  core::ansichtenloeschen();
  for (auto& a : Ansichtsspeicher) a.clear();
}

}  // namespace
