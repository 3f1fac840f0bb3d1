#include "platform/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/platform/canvas_testbild.h"

using namespace kv::platform;

namespace {

const std::string kMeldung = "Das Bild ist beschädigt oder hat kein PNG-Format.";

using kvtest::zufallsbild;

// Few colours in long runs: compresses well.
Image streifenbild(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, ((x / 7 + y / 5) % 3) * 0x405060 + (x * y % 11 == 0 ? 0x10 : 0));
  return img;
}

void chunk(std::vector<uint8_t>& out, const char* typ, const std::vector<uint8_t>& daten) {
  const auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
  };
  be32(uint32_t(daten.size()));
  const size_t ab = out.size();
  out.insert(out.end(), typ, typ + 4);
  out.insert(out.end(), daten.begin(), daten.end());
  be32(uint32_t(crc32(0, out.data() + ab, uInt(out.size() - ab))));
}

// A PNG built by hand: 8 bits per sample, the given colour type (6 RGBA,
// 4 grey + alpha, 2 RGB) and raw rows (filter byte 0 added here).
std::vector<uint8_t> handpng(uint32_t w, uint32_t h, uint8_t farbtyp, const std::vector<uint8_t>& pixel) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
  ihdr.insert(ihdr.end(), {8, farbtyp, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  const size_t kanaele = farbtyp == 6 ? 4 : farbtyp == 4 ? 2 : 3;
  std::vector<uint8_t> roh;
  for (uint32_t y = 0; y < h && !pixel.empty(); ++y) {
    roh.push_back(0);
    roh.insert(roh.end(), pixel.begin() + ptrdiff_t(y * w * kanaele), pixel.begin() + ptrdiff_t((y + 1) * w * kanaele));
  }
  uLongf laenge = compressBound(uLong(roh.size()));
  std::vector<uint8_t> idat(laenge);
  compress(idat.data(), &laenge, roh.data(), uLong(roh.size()));
  idat.resize(laenge);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace

TEST(Png, HinUndZurueck) {
  const struct {
    int w, h;
  } groessen[] = {{1, 1}, {3, 2}, {17, 5}, {64, 33}};
  for (const auto& g : groessen)
    for (int stufe : {0, 1, 6, 9}) {
      SCOPED_TRACE(std::to_string(g.w) + "x" + std::to_string(g.h) + " Stufe " + std::to_string(stufe));
      const Image original = zufallsbild(g.w, g.h, unsigned(g.w * 100 + stufe));
      const std::vector<uint8_t> png = pngEncode(original, stufe);
      ASSERT_FALSE(png.empty());
      Image zurueck;
      std::string fehler;
      ASSERT_TRUE(pngDecode(png.data(), png.size(), zurueck, &fehler)) << fehler;
      EXPECT_EQ(zurueck, original);
    }
}

TEST(Png, KompressionsstufeWirkt) {
  const Image bild = streifenbild(300, 200);
  const size_t s0 = pngEncode(bild, 0).size(), s1 = pngEncode(bild, 1).size(), s9 = pngEncode(bild, 9).size();
  EXPECT_GT(s0, s1);
  EXPECT_GT(s1, s9);
  // levels out of range are clamped, not refused
  EXPECT_EQ(pngEncode(bild, 42).size(), s9);
  EXPECT_EQ(pngEncode(bild, -3).size(), s0);
  Image zurueck;
  const auto png9 = pngEncode(bild, 9);
  ASSERT_TRUE(pngDecode(png9.data(), png9.size(), zurueck));
  EXPECT_EQ(zurueck, bild);
}

TEST(Png, LeeresBildGibtKeinenStrom) { EXPECT_TRUE(pngEncode(Image(), 1).empty()); }

TEST(Png, AlphaWirdAufWeissGelegt) {
  // RGBA: fully transparent red, opaque blue, half transparent black, a quarter opaque green
  const std::vector<uint8_t> rgba = {255, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 128, 0, 255, 0, 64};
  std::vector<uint8_t> png = handpng(4, 1, 6, rgba);
  Image bild;
  ASSERT_TRUE(pngDecode(png.data(), png.size(), bild));
  ASSERT_EQ(bild.width(), 4);
  ASSERT_EQ(bild.height(), 1);
  EXPECT_EQ(bild.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(bild.pixel(1, 0), 0xFF0000u);  // 0x00BBGGRR: blue
  EXPECT_EQ(bild.pixel(2, 0), 0x7F7F7Fu);  // 255 * 127 / 255
  EXPECT_EQ(bild.pixel(3, 0), 0xBFFFBFu);  // green 255, red and blue 255 * 191 / 255

  // grey with alpha
  png = handpng(2, 1, 4, {0, 0, 100, 255});
  ASSERT_TRUE(pngDecode(png.data(), png.size(), bild));
  EXPECT_EQ(bild.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(bild.pixel(1, 0), 0x646464u);
}

TEST(Png, BeschaedigteDatenWerdenAbgewiesen) {
  const Image vorher = zufallsbild(5, 4, 7);
  const std::vector<uint8_t> gut = pngEncode(zufallsbild(20, 20, 3), 6);
  ASSERT_FALSE(gut.empty());

  std::vector<std::vector<uint8_t>> boese = {
      {},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},   // signature only
      {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0},  // another format
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
      std::vector<uint8_t>(1000, 0xFF),
  };
  // cut after the header and in the middle of the image data
  boese.emplace_back(gut.begin(), gut.begin() + 33);
  boese.emplace_back(gut.begin(), gut.begin() + ptrdiff_t(gut.size() / 2));
  // image data bytes changed (the checksum no longer fits)
  {
    std::vector<uint8_t> v = gut;
    for (size_t i = 50; i < 60 && i < v.size(); ++i) v[i] ^= 0x5A;
    boese.push_back(v);
  }
  // a header that claims 100000 x 100000 pixels
  boese.push_back(handpng(100000, 100000, 2, {}));
  // a header with an impossible colour type
  boese.push_back(handpng(2, 2, 5, {}));

  for (size_t i = 0; i < boese.size(); ++i) {
    SCOPED_TRACE(i);
    Image bild = vorher;
    std::string fehler;
    EXPECT_FALSE(pngDecode(boese[i].data(), boese[i].size(), bild, &fehler));
    EXPECT_EQ(fehler, kMeldung);
    EXPECT_EQ(bild, vorher);  // untouched
  }
  Image bild;
  EXPECT_FALSE(pngDecode(nullptr, 0, bild));
  EXPECT_FALSE(pngDecode(nullptr, 100, bild));
}

TEST(Png, JedesAbgeschnitteneStueckIstSicher) {
  const Image original = zufallsbild(9, 7, 11);
  const std::vector<uint8_t> gut = pngEncode(original, 9);
  // the image data ends with the IDAT checksum, 12 bytes before the end (IEND)
  for (size_t n = 0; n < gut.size(); ++n) {
    Image bild;
    const bool ok = pngDecode(gut.data(), n, bild);
    if (n < gut.size() - 12) EXPECT_FALSE(ok) << n;
    if (ok) EXPECT_EQ(bild, original) << n;
  }
}
