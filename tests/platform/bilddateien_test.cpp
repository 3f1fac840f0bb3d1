// Picture files of every import format: pictures made here with the formats'
// own libraries (or written byte by byte where the format is that simple)
// must read back pixel for pixel; damaged, truncated and oversized files must
// be refused with the German message, never decoded.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>

#include <Magick++.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bilddateien.h"
#include "platform/jpeg.h"
#include "tempordner.h"

namespace kv::platform {
namespace bilddateien_test {

using Bytes = std::vector<uint8_t>;

// A test picture of 3 x 2 blocks of `s` pixels in six distinct colours (RGB 0x00BBGGRR).
constexpr uint32_t kFarben[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0x000000, 0xFFFFFF, 0x336699}};
// JPEG codes blocks of 8 x 8 pixels, so at this size a colour's edges fall on the edges of such
// blocks. The default picture is 24 x 16 pixels.
constexpr int kBlock = 8;

// Integer division picks the colour: with s = 8 the pixel (17, 9) lies in column 2 and row 1 and
// gets 0x336699. A larger s scales the picture without changing its layout.
Image testbild(int s = kBlock) {
  Image b(3 * s, 2 * s);
  for (int y = 0; y < 2 * s; ++y)
    for (int x = 0; x < 3 * s; ++x) b.setPixel(x, y, kFarben[y / s][x / s]);
  return b;
}

// Writes in place without a bounds check, so the buffer must already reach to i + 1. Bits above
// the lowest 16 are dropped.
void le16(Bytes& b, size_t i, uint32_t v) {
  b[i] = uint8_t(v);
  b[i + 1] = uint8_t(v >> 8);
}
// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
void le32(Bytes& b, size_t i, uint32_t v) {
  le16(b, i, v & 0xFFFF);
  le16(b, i + 2, v >> 16);
}
// High byte first, as PSD headers and PNG chunks store their numbers.
void be32(Bytes& b, size_t i, uint32_t v) {
  b[i] = uint8_t(v >> 24);
  b[i + 1] = uint8_t(v >> 16);
  b[i + 2] = uint8_t(v >> 8);
  b[i + 3] = uint8_t(v);
}

// A 24-bit BMP, rows bottom up, with the given horizontal and vertical resolution.
Bytes bmp(const Image& bild, uint32_t ppm) {
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get 16, while the
  // 24 pixels of the test picture fill 72 without padding.
  const uint32_t zeile = (uint32_t(bild.width()) * 3 + 3) & ~3u;
  Bytes b(54 + zeile * uint32_t(bild.height()), 0);
  b[0] = 'B';
  b[1] = 'M';
  le32(b, 2, uint32_t(b.size()));
  // The pixels start behind the file header of 14 bytes and the info header of 40, whose own size
  // goes into the next field.
  le32(b, 10, 54);
  le32(b, 14, 40);
  le32(b, 18, uint32_t(bild.width()));
  le32(b, 22, uint32_t(bild.height()));
  le16(b, 26, 1);
  le16(b, 28, 24);
  le32(b, 34, zeile * uint32_t(bild.height()));
  le32(b, 38, ppm);
  le32(b, 42, ppm);
  // A positive height means that the lowest row comes first, so row 0 is copied to the last place.
  // The bytes are taken over unchanged, so scanLine has to give blue, green and red in that order.
  for (int y = 0; y < bild.height(); ++y)
    std::memcpy(&b[54 + zeile * uint32_t(bild.height() - 1 - y)], bild.scanLine(y), size_t(bild.width()) * 3);
  return b;
}

// The buffer writes straight into the byte array, so the finished file is in memory and needs no
// temporary file.
Bytes qtpng(const QImage& q) {
  QByteArray a;
  QBuffer puffer(&a);
  puffer.open(QIODevice::WriteOnly);
  q.save(&puffer, "PNG");
  return Bytes(a.begin(), a.end());
}

// The pixel value has red in its low byte, so 0x336699 becomes red 0x99, green 0x66, blue 0x33.
// RGB32 carries no alpha, which is why a reader must report none for these files.
Bytes png(const Image& bild) {
  QImage q(bild.width(), bild.height(), QImage::Format_RGB32);
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const uint32_t c = bild.pixel(x, y);
      q.setPixel(x, y, qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }
  return qtpng(q);
}

// The highest quality keeps the colour errors small enough for the tolerance in the round trip
// test.
Bytes jpeg(const Image& bild) {
  const std::string s = jpegEncode(bild, 100);
  return Bytes(s.begin(), s.end());
}

// The library's output callback: UserData is the pointer handed to EGifOpen. It must return the
// full count, since the library takes fewer bytes as a failed write.
int gifschreiben(GifFileType* g, const GifByteType* d, int n) {
  auto* ziel = static_cast<Bytes*>(g->UserData);
  ziel->insert(ziel->end(), d, d + n);
  return n;
}

// A GIF of the picture's colours (each a palette entry).
Bytes gif(const Image& bild) {
  Bytes ziel;
  int f = 0;
  GifFileType* g = EGifOpen(&ziel, gifschreiben, &f);
  // A GIF colour table has a power of two as its length, so the six test colours go into eight
  // entries and the last two stay black.
  GifColorType farben[8] = {};
  std::vector<uint32_t> palette;
  // Gives a colour's place in the palette and appends the colour when it is new, so the same
  // colour gets the same number in both passes over the picture.
  const auto index = [&palette](uint32_t c) {
    for (size_t i = 0; i < palette.size(); ++i)
      if (palette[i] == c) return GifPixelType(i);
    palette.push_back(c);
    return GifPixelType(palette.size() - 1);
  };
  // This first pass only fills the palette. The colour table is written with the screen
  // descriptor, before any row, so the colours must be known by then.
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) index(bild.pixel(x, y));
  for (size_t i = 0; i < palette.size() && i < 8; ++i)
    farben[i] = {GifByteType(palette[i]), GifByteType(palette[i] >> 8), GifByteType(palette[i] >> 16)};
  ColorMapObject* karte = GifMakeMapObject(8, farben);
  EGifPutScreenDesc(g, bild.width(), bild.height(), 8, 0, karte);
  // Without a colour table of its own the image uses the one of the screen descriptor.
  EGifPutImageDesc(g, 0, 0, bild.width(), bild.height(), false, nullptr);
  std::vector<GifPixelType> zeile(size_t(bild.width()));
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) zeile[size_t(x)] = index(bild.pixel(x, y));
    EGifPutLine(g, zeile.data(), bild.width());
  }
  // Closing writes the end of the file into ziel and frees g, so it has to come before the return.
  // The library works with its own copy of the colour table, so karte is freed separately.
  EGifCloseFile(g, &f);
  GifFreeMapObject(karte);
  return ziel;
}

// A file that can't be opened gives an empty vector, not an error.
Bytes dateibytes(const std::string& name) {
  std::ifstream ein(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// TIFFOpen works on a named file, so this picture takes the way over the disk, and the caller
// chooses a name in its temporary folder.
Bytes tiff(const Image& bild, const std::string& name) {
  TIFF* t = TIFFOpen(name.c_str(), "w");
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(bild.width()));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(bild.height()));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // One row per strip, so each scanline written below is a strip of its own.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1);
  std::vector<uint8_t> zeile(size_t(bild.width()) * 3);
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      const uint32_t c = bild.pixel(x, y);
      zeile[3 * size_t(x)] = uint8_t(c);
      zeile[3 * size_t(x) + 1] = uint8_t(c >> 8);
      zeile[3 * size_t(x) + 2] = uint8_t(c >> 16);
    }
    TIFFWriteScanline(t, zeile.data(), uint32_t(y), 0);
  }
  // Closing writes the directory behind the rows. Reading the file back before this would give one
  // without width, height or strip positions.
  TIFFClose(t);
  return dateibytes(name);
}

// A raw RGB PSD: header, three empty sections, planar channels.
Bytes psd(const Image& bild) {
  // The header starts as zeros and only the other fields are set: version 1, three channels, 8
  // bits per channel, colour mode 3 for RGB.
  Bytes b(26, 0);
  std::memcpy(b.data(), "8BPS", 4);
  b[5] = 1;
  b[13] = 3;
  be32(b, 14, uint32_t(bild.height()));
  be32(b, 18, uint32_t(bild.width()));
  b[23] = 8;
  b[25] = 3;
  b.resize(26 + 12 + 2, 0);  // colour data, resources, layers: empty; compression 0
  // The channel is the outermost loop because PSD stores whole planes: all red values, then all
  // green, then all blue. For 24 x 16 pixels that is 3 * 384 = 1152 bytes behind the 40 written so
  // far.
  for (int k = 0; k < 3; ++k)
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x) b.push_back(uint8_t(bild.pixel(x, y) >> (8 * k)));
  return b;
}

// A 24-bit PCX (three 8-bit planes, run-length coded).
Bytes pcx(const Image& bild) {
  // PCX wants an even number of bytes per row and plane, so a width of 5 is stored as 6.
  const int bpl = (bild.width() + 1) & ~1;
  Bytes b(128, 0);
  b[0] = 0x0A;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  // The header holds the last column and row, not the size: 23 and 15 for a picture of 24 x 16.
  le16(b, 8, uint32_t(bild.width() - 1));
  le16(b, 10, uint32_t(bild.height() - 1));
  le16(b, 12, 72);
  le16(b, 14, 72);
  b[65] = 3;
  le16(b, 66, uint32_t(bpl));
  le16(b, 68, 1);
  for (int y = 0; y < bild.height(); ++y)
    for (int k = 0; k < 3; ++k)
      for (int x = 0; x < bpl; ++x) {
        // The byte that fills up an odd width is 0; reading the picture there would go past its
        // last column.
        const uint8_t v = x < bild.width() ? uint8_t(bild.pixel(x, y) >> (8 * k)) : 0;
        // A byte with both top bits set would be read as a run length. Such a value is written as
        // a run of one, so 0xFF becomes C1 FF, while smaller values stand for themselves.
        if (v >= 0xC0) b.push_back(0xC1);
        b.push_back(v);
      }
  return b;
}

// verlustfrei decides how a picture read back is compared: pixel for pixel, or by the middle of
// each block within a tolerance.
struct Format {
  const char* name;
  Bildart art;
  bool verlustfrei;
};

// The kinds that erzeugen can make. Photo CD is not among them and has its own test.
const Format kFormate[] = {{"BMP", Bildart::BMP, true}, {"PNG", Bildart::PNG, true},  {"JPEG", Bildart::JPEG, false},
                           {"GIF", Bildart::GIF, true}, {"TIFF", Bildart::TIFF, true}, {"PSD", Bildart::PSD, true},
                           {"PCX", Bildart::PCX, true}};

class Bilddateientest : public ::testing::Test {
 protected:
  // Makes a file of the given kind in memory; only TIFF passes through the test's folder. A kind
  // without a writer gives no bytes at all.
  Bytes erzeugen(Bildart art, const Image& bild) {
    switch (art) {
      case Bildart::BMP:
        return bmp(bild, 0);
      case Bildart::PNG:
        return png(bild);
      case Bildart::JPEG:
        return jpeg(bild);
      case Bildart::GIF:
        return gif(bild);
      case Bildart::TIFF:
        return tiff(bild, ordner.datei("bild.tif"));
      case Bildart::PSD:
        return psd(bild);
      case Bildart::PCX:
        return pcx(bild);
      default:
        return {};
    }
  }
  testhilfe::Tempordner ordner;
};

TEST_F(Bilddateientest, JedesFormatGibtSeinBildZurueck) {
  const Image vorlage = testbild();
  for (const Format& f : kFormate) {
    SCOPED_TRACE(f.name);
    const Bytes bytes = erzeugen(f.art, vorlage);
    Bilddatei d;
    std::string fehler;
    ASSERT_TRUE(bildartlesbar(f.art));
    ASSERT_TRUE(bilddekodieren(f.art, bytes.data(), bytes.size(), d, fehler)) << fehler;
    // None of the writers stores transparency, and a reader must say so by an empty alpha list
    // rather than one full of 255.
    EXPECT_TRUE(d.alpha.empty());
    if (f.verlustfrei) {
      EXPECT_EQ(d.bild, vorlage);
      continue;
    }
    ASSERT_EQ(d.bild.width(), vorlage.width());
    ASSERT_EQ(d.bild.height(), vorlage.height());
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        // JPEG: the middle of each block within a few steps of its colour
        const uint32_t soll = kFarben[y][x], ist = d.bild.pixel(x * kBlock + kBlock / 2, y * kBlock + kBlock / 2);
        // The shifts 0, 8 and 16 pick red, green and blue, and each may be off by 12. The point
        // compared is 4 pixels inside its block, away from the edges where JPEG blurs.
        for (int k = 0; k < 24; k += 8) EXPECT_NEAR(int((ist >> k) & 0xFF), int((soll >> k) & 0xFF), 12) << x << "," << y;
      }
  }
}

// The picture written by the reading library itself into a file of `art`
// ("PSD", "PCX", "PCD"), as true colour or with a palette.
Bytes magickdatei(const Image& bild, const char* art, Magick::ImageType typ) {
  // The pixels are laid out as red, green, blue bytes without row padding, as the "RGB" map and
  // the character type of the constructor below expect.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) {
      const uint32_t c = bild.pixel(x, y);
      rgb.insert(rgb.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
    }
  Magick::Image m(size_t(bild.width()), size_t(bild.height()), "RGB", MagickCore::CharPixel, rgb.data());
  m.depth(8);
  m.type(typ);
  // A blob has no file name from which the library could take the format, so it must be set before
  // the write.
  m.magick(art);
  Magick::Blob blob;
  m.write(&blob);
  // The blob owns its memory and ends with this function, so the bytes are copied out.
  const auto* p = static_cast<const uint8_t*>(blob.data());
  return Bytes(p, p + blob.length());
}

// Six colours fit into a palette without loss, so the palette file too must come back exactly.
TEST_F(Bilddateientest, DateienDerBildbibliothekKommenFarbtreuZurueck) {
  const Image vorlage = testbild();
  const struct {
    const char* name;
    Bildart art;
    Magick::ImageType typ;
  } faelle[] = {{"PSD", Bildart::PSD, Magick::TrueColorType},
                {"PCX", Bildart::PCX, Magick::TrueColorType},
                {"PCX", Bildart::PCX, Magick::PaletteType}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + (f.typ == Magick::PaletteType ? " mit Palette" : ""));
    const Bytes bytes = magickdatei(vorlage, f.name, f.typ);
    Bilddatei d;
    std::string fehler;
    ASSERT_TRUE(bilddekodieren(f.art, bytes.data(), bytes.size(), d, fehler)) << fehler;
    EXPECT_EQ(d.bild, vorlage);
  }
}

// Photo CD pictures have fixed sizes: the reader gives the base size. (The
// library's own writer does not keep colours, so they are not compared.)
TEST_F(Bilddateientest, PcdDerBildbibliothekGibtDieGrundgroesse) {
  Bytes bytes = magickdatei(testbild(64), "PCD", Magick::TrueColorType);
  // The first bytes of a Photo CD file are not looked at; here they look like
  // another kind of picture, which must not take over the reading.
  ASSERT_GT(bytes.size(), 8u);
  std::memcpy(bytes.data(), "\x89PNG\r\n\x1a\n", 8);
  Bilddatei d;
  std::string fehler;
  ASSERT_TRUE(bilddekodieren(Bildart::PCD, bytes.data(), bytes.size(), d, fehler)) << fehler;
  // The source has 192 x 128 pixels, so 768 x 512 shows that the size comes from the format and
  // not from the picture.
  EXPECT_EQ(d.bild.width(), 768);
  EXPECT_EQ(d.bild.height(), 512);
  // cut short: refused, not half read
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(bilddekodieren(Bildart::PCD, bytes.data(), bytes.size(), d, fehler));
  EXPECT_EQ(fehler, Bildbeschaedigt);
}

TEST_F(Bilddateientest, KaputteUndAbgeschnitteneDateienGebenDieMeldung) {
  for (const Format& f : kFormate) {
    SCOPED_TRACE(f.name);
    const Bytes gut = erzeugen(f.art, testbild());
    const Bytes kopf(gut.begin(), gut.begin() + 12);  // cut inside the header
    Bytes wirr = gut;                                   // the signature kept, the rest scrambled
    // A fixed formula keeps a failure repeatable: byte 4 becomes 4 * 37 + 165 = 313, stored as 57.
    for (size_t i = 4; i < wirr.size(); ++i) wirr[i] = uint8_t(i * 37 + 0xA5);
    const Bytes leer;
    // These three must give some message, whichever it is, since scrambled header fields can be
    // refused for different reasons. The halved files further down must give exactly
    // Bildbeschaedigt.
    for (const Bytes* b : std::initializer_list<const Bytes*>{&kopf, &wirr, &leer}) {
      Bilddatei d;
      std::string fehler;
      EXPECT_FALSE(bilddekodieren(f.art, b->data(), b->size(), d, fehler));
      EXPECT_FALSE(fehler.empty());
      EXPECT_TRUE(d.bild.empty());
    }
  }
  // rows missing at the end
  for (Bildart art : {Bildart::BMP, Bildart::GIF, Bildart::TIFF}) {
    Bytes halb = erzeugen(art, testbild());
    // Half of the BMP is 603 of 1206 bytes: the header is whole and promises 16 rows, but only 7
    // complete rows of 72 bytes follow. The reader must notice this and not return a partly filled
    // picture.
    halb.resize(halb.size() / 2);
    Bilddatei d;
    std::string fehler;
    EXPECT_FALSE(bilddekodieren(art, halb.data(), halb.size(), d, fehler));
    EXPECT_EQ(fehler, Bildbeschaedigt);
  }
  // a picture of one kind is not taken as another
  const Bytes p = png(testbild());
  Bilddatei d;
  std::string fehler;
  // The caller's kind decides: valid PNG bytes passed as GIF are refused and not recognised by
  // their signature.
  EXPECT_FALSE(bilddekodieren(Bildart::GIF, p.data(), p.size(), d, fehler));
  EXPECT_EQ(fehler, Bildbeschaedigt);
}

// PNG's IHDR with a new size and its checksum made right again.
Bytes pnggroesse(Bytes b, uint32_t w, uint32_t h) {
  // The chunk's type stands at byte 12, its 13 data bytes from 16 on, its checksum at 29. The
  // checksum covers type and data, hence 17 bytes; with the old one the file could be refused as
  // damaged before its size is looked at.
  be32(b, 16, w);
  be32(b, 20, h);
  be32(b, 29, uint32_t(crc32(0, b.data() + 12, 17)));
  return b;
}

// The TIFF's width and length entries in its first directory set to `n`.
Bytes tiffgroesse(Bytes b, uint16_t n) {
  // Bytes 4 to 7 hold the position of the directory, low byte first. This fits a file written on a
  // little-endian machine, since the library writes in the machine's own order.
  const uint32_t ifd = uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24;
  const uint16_t anzahl = uint16_t(b[ifd] | b[ifd + 1] << 8);
  for (uint32_t i = 0; i < anzahl; ++i) {
    // Behind the two bytes of the count each entry takes 12: tag, type, number of values, value.
    // Tag 256 is the width and 257 the length.
    const size_t e = ifd + 2 + 12 * i;
    const uint16_t tag = uint16_t(b[e] | b[e + 1] << 8);
    if (tag == 256 || tag == 257) {
      // The entry may have been written with another type, so type and value are set together.
      // 60000 still fits the 16 bits of a SHORT.
      le16(b, e + 2, 3);  // SHORT
      le32(b, e + 8, n);
    }
  }
  return b;
}

// The JPEG's frame header with a new size.
Bytes jpeggroesse(Bytes b, uint16_t w, uint16_t h) {
  // The search starts behind the two bytes of the start marker, and i + 8 < size keeps the writes
  // inside the buffer. Behind the frame marker come two bytes of length and one of precision, then
  // the height before the width: 60000 is stored as EA 60.
  for (size_t i = 2; i + 8 < b.size(); ++i)
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC1 || b[i + 1] == 0xC2)) {
      b[i + 5] = uint8_t(h >> 8);
      b[i + 6] = uint8_t(h);
      b[i + 7] = uint8_t(w >> 8);
      b[i + 8] = uint8_t(w);
      break;
    }
  return b;
}

TEST_F(Bilddateientest, RiesigeAngabenImKopfGebenZuGross) {
  const Image klein = testbild();
  constexpr uint16_t n = 60000;  // 3.6 billion pixels, in bytes of a few dozen
  Bytes b = bmp(klein, 0);
  le32(b, 18, n);
  le32(b, 22, n);
  Bytes g = gif(klein);
  // Only the logical screen grows; the image descriptor still says 24 x 16. The screen size alone
  // must be enough for the refusal.
  le16(g, 6, n);
  le16(g, 8, n);
  Bytes p = psd(klein);
  be32(p, 14, n);
  be32(p, 18, n);
  Bytes x = pcx(klein);
  // These fields hold the last column and row, so the picture claims 60001 pixels each way.
  le16(x, 8, n);
  le16(x, 10, n);
  const struct {
    const char* name;
    Bildart art;
    Bytes bytes;
  } faelle[] = {{"BMP", Bildart::BMP, b},
                {"PNG", Bildart::PNG, pnggroesse(png(klein), n, n)},
                {"JPEG", Bildart::JPEG, jpeggroesse(jpeg(klein), n, n)},
                {"GIF", Bildart::GIF, g},
                {"TIFF", Bildart::TIFF, tiffgroesse(tiff(klein, ordner.datei("gross.tif")), n)},
                {"PSD", Bildart::PSD, p},
                {"PCX", Bildart::PCX, x}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bilddatei d;
    std::string fehler;
    EXPECT_FALSE(bilddekodieren(f.art, f.bytes.data(), f.bytes.size(), d, fehler));
    // The pixel data is far too short for the claimed size as well, so this message and not
    // Bildbeschaedigt shows that the size is judged first.
    EXPECT_EQ(fehler, Bildzugross);
  }
}

// One opaque, one half transparent and one clear pixel go through the PNG reader and then through
// maskenbild, which turns each alpha value into a grey: 128 is 0x80 and gives 0x808080.
TEST_F(Bilddateientest, PngBehaeltSeinenAlphakanalAlsMaske) {
  QImage q(3, 1, QImage::Format_ARGB32);
  q.setPixel(0, 0, qRgba(255, 0, 0, 255));
  q.setPixel(1, 0, qRgba(0, 255, 0, 128));
  q.setPixel(2, 0, qRgba(0, 0, 255, 0));
  const Bytes bytes = qtpng(q);
  Bilddatei d;
  std::string fehler;
  ASSERT_TRUE(bilddekodieren(Bildart::PNG, bytes.data(), bytes.size(), d, fehler)) << fehler;
  EXPECT_EQ(d.alpha, (std::vector<uint8_t>{255, 128, 0}));
  EXPECT_EQ(d.bild.pixel(0, 0), 0x0000FFu);  // colours kept as they are, not laid onto white
  EXPECT_EQ(d.bild.pixel(1, 0), 0x00FF00u);
  const Image maske = maskenbild(d);
  ASSERT_EQ(maske.width(), 3);
  ASSERT_EQ(maske.height(), 1);
  EXPECT_EQ(maske.pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(maske.pixel(1, 0), 0x808080u);
  EXPECT_EQ(maske.pixel(2, 0), 0x000000u);

  // without alpha the mask is fully opaque
  const Bytes ohne = png(testbild());
  // d still holds the three alpha values of the first picture, so the reader has to empty the list
  // itself.
  ASSERT_TRUE(bilddekodieren(Bildart::PNG, ohne.data(), ohne.size(), d, fehler));
  EXPECT_TRUE(d.alpha.empty());
  const Image weiss = maskenbild(d);
  ASSERT_EQ(weiss.width(), 3 * kBlock);
  for (int y = 0; y < weiss.height(); ++y)
    for (int x = 0; x < weiss.width(); ++x) ASSERT_EQ(weiss.pixel(x, y), 0xFFFFFFu);
}

TEST_F(Bilddateientest, BmpGibtSeineAufloesung) {
  Bilddatei d;
  std::string fehler;
  // d is kept over the rounds, so the 0 of the second file must replace the 11811 of the first
  // rather than leave it standing.
  for (uint32_t ppm : {11811u, 0u, 100000u}) {
    const Bytes b = bmp(testbild(), ppm);
    ASSERT_TRUE(bilddekodieren(Bildart::BMP, b.data(), b.size(), d, fehler)) << fehler;
    EXPECT_EQ(d.pixelprometer, int32_t(ppm));
  }
}

TEST_F(Bilddateientest, DateienNachIhrerEndung) {
  // Letter case does not matter, and only an ending of the file name itself counts: the dot in
  // "ordner.png/datei" belongs to the folder.
  const struct {
    const char* name;
    Bildart art;
  } faelle[] = {{"a.bmp", Bildart::BMP},       {"/x/B.JPEG", Bildart::JPEG}, {"c.Jpg", Bildart::JPEG},
                {"d.tif", Bildart::TIFF},      {"e.TIFF", Bildart::TIFF},    {"f.pcd", Bildart::PCD},
                {"g.Pcx", Bildart::PCX},       {"h.psd", Bildart::PSD},      {"i.gif", Bildart::GIF},
                {"j.png", Bildart::PNG},       {"k.wmf", Bildart::unbekannt}, {"ordner.png/datei", Bildart::unbekannt},
                {"ohne", Bildart::unbekannt}};
  for (const auto& f : faelle) EXPECT_EQ(bildartausname(f.name), f.art) << f.name;

  // a file read by its name; a missing file and an unknown kind give their messages
  const Bytes b = bmp(testbild(), 0);
  const std::string name = ordner.datei("Bild.BMP");
  // The stream is a temporary and closes at the end of the statement, so the file is complete on
  // disk before it is read.
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  Bilddatei d;
  std::string fehler;
  ASSERT_TRUE(bilddateilesen(name, d, fehler)) << fehler;
  EXPECT_EQ(d.bild, testbild());
  EXPECT_FALSE(bilddateilesen(ordner.datei("fehlt.png"), d, fehler));
  EXPECT_EQ(fehler, Bildnichtlesbar);
  // This file does not exist either, yet the message is the one for an unknown kind: the ending is
  // judged before the file is opened.
  EXPECT_FALSE(bilddateilesen(ordner.datei("text.txt"), d, fehler));
  EXPECT_EQ(fehler, Bildformatunbekannt);
}

}  // namespace bilddateien_test
}  // namespace kv::platform
