// Colour palette files: the written bytes, reading back, the count byte and
// damaged files, which leave the palette as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "properties/palettendatei.h"
#include "tests/ordnertest.h"

using kv::properties::Palette;
using kv::properties::palettenbytes;
using kv::properties::palettelesen;

namespace {

Palette bunt() {
  Palette p{};
  for (int i = 1; i <= 45; ++i) p[size_t(i)] = int32_t(0x01020300u * uint32_t(i) + uint32_t(i));
  p[7] = -16;  // a system colour travels as it is
  return p;
}

std::string kopf(uint8_t anzahl) { return std::string("\x05KWPAL\0\0", 8) + char(anzahl); }

std::string farbe(uint32_t c) {
  return std::string{char(c & 0xFF), char(c >> 8 & 0xFF), char(c >> 16 & 0xFF), char(c >> 24 & 0xFF)};
}

class Palettendatei : public kv::testhilfe::Ordnertest {
 protected:
  Palettendatei() : Ordnertest("kvpalette") {}
};

}  // namespace

TEST(Palettenbytes, KopfAnzahlUndFarbenInDateiordnung) {
  const Palette p = bunt();
  const std::string b = palettenbytes(p);
  ASSERT_EQ(b.size(), 8u + 1u + 45u * 4u);
  EXPECT_EQ(b.substr(0, 9), kopf(45));
  EXPECT_EQ(b.substr(9, 4), farbe(uint32_t(p[1])));
  EXPECT_EQ(b.substr(9 + 6 * 4, 4), farbe(uint32_t(-16)));
  EXPECT_EQ(b.substr(9 + 44 * 4, 4), farbe(uint32_t(p[45])));
}

TEST(Palettenbytes, StandardpaletteBeginntSchwarzUndEndetViolett) {
  const Palette p = kv::properties::standardpalette();
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[5], 0xFFFFFF);
  EXPECT_EQ(p[9], 0x0000FF);   // red in the low byte
  EXPECT_EQ(p[45], 0x8000FF);  // (255, 0, 128)
}

TEST_F(Palettendatei, SchreibenLesenSchreibenGibtDieselbenBytes) {
  const std::string datei = (ordner_ / "farben.kxp").string();
  ASSERT_TRUE(kv::properties::palettespeichern(datei, bunt()));
  Palette gelesen = kv::properties::standardpalette();
  const auto e = kv::properties::paletteladen(datei, gelesen);
  EXPECT_TRUE(e.gelesen);
  EXPECT_TRUE(e.fehler.empty());
  EXPECT_EQ(e.farben, 45);
  EXPECT_EQ(gelesen, bunt());
  const std::string zweite = (ordner_ / "zweite.kxp").string();
  ASSERT_TRUE(kv::properties::palettespeichern(zweite, gelesen));
  std::ifstream a(datei, std::ios::binary), b(zweite, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(Palettendatei, FehlendeDateiUndUnbeschreibbarerOrt) {
  Palette p = bunt();
  const auto e = kv::properties::paletteladen((ordner_ / "gibtesnicht.kxp").string(), p);
  EXPECT_FALSE(e.gelesen);
  EXPECT_EQ(e.fehler, "Die gewählte Datei ist keine gültige Farbpalette.");
  EXPECT_EQ(p, bunt());
  EXPECT_FALSE(kv::properties::palettespeichern((ordner_ / "fehlt" / "x.kxp").string(), p));
}

// The count byte decides how many cells change; the rest keep their colours.
TEST(Palettelesen, AnzahlBestimmtDieGelesenenZellen) {
  struct Fall {
    uint8_t anzahl;
    int32_t farbenimstrom;
    int32_t erwartet;
  };
  for (const Fall f : {Fall{0, 0, 0}, Fall{3, 3, 3}, Fall{45, 45, 45}, Fall{200, 45, 45}, Fall{200, 60, 45}}) {
    std::string b = kopf(f.anzahl);
    for (int32_t i = 1; i <= f.farbenimstrom; ++i) b += farbe(0xAB0000u + uint32_t(i));
    Palette p = kv::properties::standardpalette();
    const auto e = palettelesen(b, p);
    EXPECT_TRUE(e.gelesen) << int(f.anzahl);
    EXPECT_EQ(e.farben, f.erwartet) << int(f.anzahl);
    for (int32_t i = 1; i <= 45; ++i)
      EXPECT_EQ(p[size_t(i)], i <= f.erwartet ? int32_t(0xAB0000 + i) : kv::properties::standardpalette()[size_t(i)])
          << int(f.anzahl) << " Zelle " << i;
  }
}

// A damaged file changes no cell at all (also not the cells before the damage)
// and yields the message.
TEST(Palettelesen, BeschaedigteDateiLaesstDiePaletteUnveraendert) {
  const std::string gut = palettenbytes(bunt());
  const std::string faelle[] = {
      "",
      std::string("\x05KWPAL", 6),          // header cut short
      std::string("\x05KWPXL\0\0", 8) + gut.substr(8),  // foreign name
      std::string("\x04KWPAL\0\0", 8) + gut.substr(8),  // wrong length byte
      gut.substr(0, 8),                     // no count
      gut.substr(0, 9 + 10 * 4 + 2),        // colours end inside cell 11
      kopf(5) + farbe(1) + farbe(2),        // fewer colours than counted
  };
  for (const std::string& b : faelle) {
    Palette p = kv::properties::standardpalette();
    const auto e = palettelesen(b, p);
    EXPECT_FALSE(e.gelesen) << b.size();
    EXPECT_EQ(e.fehler, "Die gewählte Datei ist keine gültige Farbpalette.") << b.size();
    EXPECT_EQ(p, kv::properties::standardpalette()) << b.size();
  }
}

// Filler bytes of another writer are ignored.
TEST(Palettelesen, FuellbytesSindBeliebig) {
  std::string b = palettenbytes(bunt());
  b[6] = 'x';
  b[7] = char(0xFF);
  Palette p{};
  EXPECT_TRUE(palettelesen(b, p).gelesen);
  EXPECT_EQ(p, bunt());
}
