/*
 * Renders the drawing into a picture, encodes pictures as BMP, GIF, JPEG, PNG or TIFF bytes,
 * decodes such bytes again, and runs the dialog that drives this. The dialog puts the wanted size
 * into global Bildbreite and Bildhoehe; bildrendern works out the zoom, zeichnunginbild draws into
 * one shared buffer, and bildkodieren picks the codec. The preview sends its result through a
 * temporary file and bilddekodieren, while saving writes it to the chosen name. Encoders throw on
 * failure, decoders return false. A rendered picture is handed out by reference and must be used
 * or copied before the next rendering.
 */
#include "files/bildexport.h"

#include "platform/jpeg.h"

#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include <gif_lib.h>
#include <tiffio.h>
#include <zlib.h>

#include "core/fenster_dienste.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "files/dateinamen.h"
#include "files/datenstrom.h"
#include "platform/messagebox.h"
#include "platform/png.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/renderer.h"

namespace kv::files {

using platform::Image;

namespace {

// zeichnunginbild applies the same limit to rendered pictures. 16384 x 16384 is exactly 2^28 and
// still allowed.
constexpr int64_t kHoechstpixel = int64_t(1) << 28;  // decoders refuse larger pictures

// Halves go away from zero: 640.5 becomes 641.
int32_t runden(double v) { return int32_t(std::lround(v)); }

// Low byte first, whatever the byte order of the machine; bits above the sixteenth are dropped.
void le16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
void le32(std::vector<uint8_t>& o, uint32_t v) {
  le16(o, v & 0xFFFF);
  le16(o, v >> 16);
}
// Neither reader checks a length, so the caller must have tested the buffer size first.
uint32_t lies16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t lies32(const uint8_t* p) { return lies16(p) | (lies16(p + 2) << 16); }

// Red sits in the lowest byte: 0x0080FF is red 255, green 128, blue 0.
uint8_t rot(uint32_t c) { return uint8_t(c); }
uint8_t gruen(uint32_t c) { return uint8_t(c >> 8); }
uint8_t blau(uint32_t c) { return uint8_t(c >> 16); }
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The 3-3-2 palette entry of an index and the index of a colour.
uint32_t palette332(uint32_t i) { return rgb(((i >> 5) & 7) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3); }
// Adding 127 before dividing by 255 rounds to the nearest level. Red 128 gives (896 + 127) / 255 =
// 4, which palette332 turns back into 145.
uint8_t index332(uint32_t c) {
  uint32_t r = (rot(c) * 7 + 127) / 255, g = (gruen(c) * 7 + 127) / 255, b = (blau(c) * 3 + 127) / 255;
  return uint8_t((r << 5) | (g << 2) | b);
}

// The 16 colours of the standard Windows palette.
constexpr uint32_t kVgafarben[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// Smallest squared distance in red, green and blue. The strict comparison lets the lower index win
// a tie.
uint8_t naechstevga(uint32_t c) {
  int32_t best = 0;
  int64_t bestd = INT64_MAX;
  for (int32_t i = 0; i < 16; ++i) {
    int64_t dr = int(rot(c)) - int(rot(kVgafarben[i])), dg = int(gruen(c)) - int(gruen(kVgafarben[i])),
            db = int(blau(c)) - int(blau(kVgafarben[i]));
    int64_t d = dr * dr + dg * dg + db * db;
    if (d < bestd) bestd = d, best = i;
  }
  return uint8_t(best);
}

// Called first by the encoders, so that the code after it can count on at least one pixel.
void pruefen(const Image& bild) {
  if (bild.empty()) throw std::runtime_error("Das Bild ist leer.");
}

}  // namespace

// ---------------------------------------------------------------- BMP

std::vector<uint8_t> bmpkodieren(const Image& bild, int32_t bits) {
  pruefen(bild);
  // An unknown depth falls back to 24 bits, the one depth here that needs no palette.
  if (bits != 24 && bits != 8 && bits != 4 && bits != 1) bits = 24;
  const int32_t w = bild.width(), h = bild.height();
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indizes;
  if (bits == 8) {
    gifpalette(bild, palette, indizes);
    // gifpalette may return fewer colours; filling up with black gives the header a full table of
    // 256 entries.
    palette.resize(256, 0);
  } else if (bits == 4) {
    palette.assign(std::begin(kVgafarben), std::end(kVgafarben));
    indizes.resize(size_t(w) * size_t(h));
    // Remembers colours already matched, so the search through 16 entries runs once per distinct
    // colour instead of once per pixel.
    std::unordered_map<uint32_t, uint8_t> schon;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        uint32_t c = bild.pixel(x, y);
        auto it = schon.find(c);
        if (it == schon.end()) it = schon.emplace(c, naechstevga(c)).first;
        indizes[size_t(y) * w + x] = it->second;
      }
  } else if (bits == 1) {
    palette = {0x000000, 0xFFFFFF};
    indizes.resize(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        uint32_t c = bild.pixel(x, y);
        // The weights add up to 1000, so white stays 255. Pure green gives 149 and turns white,
        // pure red gives 76 and turns black.
        uint32_t hell = (rot(c) * 299 + gruen(c) * 587 + blau(c) * 114) / 1000;
        indizes[size_t(y) * w + x] = hell >= 128 ? 1 : 0;
      }
  }
  // BMP rows are padded to a multiple of four bytes. Five pixels at 24 bits need 15 bytes: (120 +
  // 31) / 32 * 4 = 16.
  const uint32_t zeile = uint32_t(((int64_t(w) * bits + 31) / 32) * 4);
  const uint32_t kopf = 14 + 40 + uint32_t(palette.size()) * 4;
  // Summed in 64 bits because the file header has only 32 for the size; the test also keeps the
  // later 32-bit product of row length and height from overflowing.
  const uint64_t gesamt = uint64_t(kopf) + uint64_t(zeile) * uint64_t(h);
  if (gesamt > 0xFFFFFFFFull) throw std::runtime_error("Das Bild ist zu groß.");
  std::vector<uint8_t> o;
  o.reserve(size_t(gesamt));
  o.push_back('B');
  o.push_back('M');
  le32(o, uint32_t(gesamt));
  le32(o, 0);
  le32(o, kopf);
  le32(o, 40);
  le32(o, uint32_t(w));
  le32(o, uint32_t(h));  // bottom-up
  le16(o, 1);
  le16(o, uint32_t(bits));
  le32(o, 0);  // BI_RGB
  le32(o, zeile * uint32_t(h));
  le32(o, 3780);  // 96 DPI
  le32(o, 3780);
  le32(o, uint32_t(palette.size()));
  le32(o, 0);
  // The table stores blue, green, red and a zero byte, the reverse of the colour value used here.
  for (uint32_t c : palette) {
    o.push_back(blau(c));
    o.push_back(gruen(c));
    o.push_back(rot(c));
    o.push_back(0);
  }
  // A positive height in the header means the bottom row comes first.
  for (int32_t y = h - 1; y >= 0; --y) {
    size_t anfang = o.size();
    if (bits == 24) {
      // The scan line already has the blue, green, red order of the file, so it is copied as it
      // is; tiffkodieren has to swap it.
      const uint8_t* p = bild.scanLine(y);
      o.insert(o.end(), p, p + size_t(w) * 3);
    } else {
      const uint8_t* idx = indizes.data() + size_t(y) * w;
      const int32_t proByte = 8 / bits;
      for (int32_t x = 0; x < w; x += proByte) {
        uint8_t b = 0;
        for (int32_t k = 0; k < proByte; ++k) {
          // The leftmost pixel ends up in the highest bits. The shift also runs past the right
          // edge: with 4 bits and width 3 the last byte is the third index shifted left by four.
          b = uint8_t(b << bits);
          if (x + k < w) b |= idx[x + k];
        }
        o.push_back(b);
      }
    }
    // Fills the row up to its padded length with zeros.
    o.resize(anfang + zeile, 0);
  }
  return o;
}

namespace {

bool bmpdekodieren(const std::vector<uint8_t>& d, Image& bild) {
  // 54 bytes are the file header of 14 and the smallest accepted info header of 40, so the fixed
  // offsets below can be read.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  const uint32_t daten = lies32(&d[10]), kopf = lies32(&d[14]);
  const int32_t w = int32_t(lies32(&d[18]));
  int32_t h = int32_t(lies32(&d[22]));
  const uint32_t bits = lies16(&d[28]), kompression = lies32(&d[30]);
  uint32_t farben = lies32(&d[46]);
  // INT32_MIN has no positive counterpart and would overflow when the sign of a top-down height is
  // turned.
  if (kopf < 40 || kompression != 0 || w <= 0 || h == 0 || h == INT32_MIN) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  const bool obenzuerst = h < 0;
  if (obenzuerst) h = -h;
  if (int64_t(w) * h > kHoechstpixel) return false;
  // A count of zero stands for the full table of the depth, 16 entries at 4 bits.
  if (bits <= 8 && farben == 0) farben = 1u << bits;
  // The count is limited before the palette is allocated, and the sum runs in 64 bits so that a
  // huge header length cannot wrap around.
  if (farben > 256 || 14 + uint64_t(kopf) + uint64_t(farben) * 4 > d.size()) return false;
  std::vector<uint32_t> palette(farben);
  for (uint32_t i = 0; i < farben; ++i) {
    const uint8_t* p = &d[14 + kopf + i * 4];
    palette[i] = rgb(p[2], p[1], p[0]);
  }
  const uint64_t zeile = ((uint64_t(w) * bits + 31) / 32) * 4;
  // With the end of the last row inside the data, the row loop needs no further length tests.
  if (uint64_t(daten) + zeile * uint64_t(h) > d.size()) return false;
  bild.resize(w, h);
  for (int32_t z = 0; z < h; ++z) {
    const uint8_t* q = &d[daten + zeile * uint64_t(z)];
    // Rows are stored bottom first unless the height was negative.
    const int32_t y = obenzuerst ? z : h - 1 - z;
    for (int32_t x = 0; x < w; ++x) {
      if (bits == 24) {
        bild.setPixel(x, y, rgb(q[x * 3 + 2], q[x * 3 + 1], q[x * 3]));
        continue;
      }
      const uint32_t bitpos = uint32_t(x) * bits;
      // Reads the index from the top of the byte down. At 4 bits, pixel 2 starts at bit 8 and is
      // shifted by 4, pixel 3 starts at bit 12 and is shifted by 0.
      const uint32_t idx = (q[bitpos / 8] >> (8 - bits - bitpos % 8)) & ((1u << bits) - 1);
      // An index behind a shortened palette becomes black instead of reading past the table.
      bild.setPixel(x, y, idx < farben ? palette[idx] : 0);
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- GIF

void gifpalette(const Image& bild, std::vector<uint32_t>& palette, std::vector<uint8_t>& indizes) {
  // Tries an exact palette first, numbering colours in the order they appear. The 257th distinct
  // colour ends the attempt, and the whole picture falls back to the fixed 3-3-2 palette.
  const int32_t w = bild.width(), h = bild.height();
  palette.clear();
  indizes.assign(size_t(w) * size_t(h), 0);
  std::unordered_map<uint32_t, uint8_t> nummer;
  bool genau = true;
  for (int32_t y = 0; y < h && genau; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t c = bild.pixel(x, y);
      auto it = nummer.find(c);
      if (it == nummer.end()) {
        // The test comes before the cast below, so the new number is at most 255 and fits a byte.
        if (palette.size() == 256) {
          // The break leaves the inner loop alone; the outer one stops because it tests genau as
          // well.
          genau = false;
          break;
        }
        it = nummer.emplace(c, uint8_t(palette.size())).first;
        palette.push_back(c);
      }
      indizes[size_t(y) * w + x] = it->second;
    }
  if (genau) return;
  // The indexes written so far belong to the abandoned palette, so every one is set anew below.
  palette.resize(256);
  for (uint32_t i = 0; i < 256; ++i) palette[i] = palette332(i);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) indizes[size_t(y) * w + x] = index332(bild.pixel(x, y));
}

namespace {

int gifschreiben(GifFileType* gif, const GifByteType* daten, int anzahl) {
  // UserData is the vector given to EGifOpen. giflib takes a count below the one asked for as a
  // write error, hence the full count is returned.
  auto* ziel = static_cast<std::vector<uint8_t>*>(gif->UserData);
  ziel->insert(ziel->end(), daten, daten + anzahl);
  return anzahl;
}

// Read position in borrowed bytes, which must outlive the open GIF. pos cannot pass the end,
// because giflesen advances by what it has copied.
struct Gifleser {
  const std::vector<uint8_t>* daten;
  size_t pos = 0;
};
int giflesen(GifFileType* gif, GifByteType* ziel, int anzahl) {
  auto* l = static_cast<Gifleser*>(gif->UserData);
  // A request beyond the end is cut short; giflib sees the smaller count and reports the failure.
  size_t n = std::min(size_t(anzahl > 0 ? anzahl : 0), l->daten->size() - l->pos);
  std::memcpy(ziel, l->daten->data() + l->pos, n);
  l->pos += n;
  return int(n);
}

// Takes the first image of the file and ignores further frames. The result is kept in ok so that
// an opened GIF is closed on the way out, whether or not its content was usable.
bool gifdekodieren(const std::vector<uint8_t>& d, Image& bild) {
  Gifleser l{&d};
  int fehler = 0;
  GifFileType* gif = DGifOpen(&l, giflesen, &fehler);
  if (!gif) return false;
  bool ok = false;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0 &&
      int64_t(gif->SWidth) * gif->SHeight <= kHoechstpixel) {
    const SavedImage& s = gif->SavedImages[0];
    // A colour map of the image itself goes before the one shared by the file.
    const ColorMapObject* karte = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& ds = s.ImageDesc;
    // The image may be smaller than the screen but must lie inside it, otherwise setPixel would be
    // called outside the picture.
    if (karte && ds.Left >= 0 && ds.Top >= 0 && ds.Width >= 0 && ds.Height >= 0 &&
        ds.Left + ds.Width <= gif->SWidth && ds.Top + ds.Height <= gif->SHeight) {
      bild.resize(gif->SWidth, gif->SHeight);
      for (int y = 0; y < ds.Height; ++y)
        for (int x = 0; x < ds.Width; ++x) {
          int idx = s.RasterBits[size_t(y) * ds.Width + x];
          if (idx < karte->ColorCount) {
            const GifColorType& c = karte->Colors[idx];
            bild.setPixel(ds.Left + x, ds.Top + y, rgb(c.Red, c.Green, c.Blue));
          }
        }
      ok = true;
    }
  }
  DGifCloseFile(gif, &fehler);
  return ok;
}

}  // namespace

std::vector<uint8_t> gifkodieren(const Image& bild) {
  pruefen(bild);
  // GIF stores its edges in 16 bits.
  if (bild.width() > 65535 || bild.height() > 65535) throw std::runtime_error("Das Bild ist zu groß.");
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indizes;
  gifpalette(bild, palette, indizes);
  // giflib accepts colour maps only with a power of two as size. Five colours need 8 entries, a
  // single colour needs 2; the spare entries stay black.
  int groesse = 2;
  while (groesse < int(palette.size())) groesse *= 2;
  std::vector<GifColorType> farben(size_t(groesse), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i)
    farben[i] = GifColorType{rot(palette[i]), gruen(palette[i]), blau(palette[i])};
  std::vector<uint8_t> out;
  int fehler = 0;
  GifFileType* gif = EGifOpen(&out, gifschreiben, &fehler);
  if (!gif) throw std::runtime_error("GIF-Kodierer nicht verfügbar.");
  ColorMapObject* karte = GifMakeMapObject(groesse, farben.data());
  // The first failing step ends the chain, and the row loop below then does not start.
  bool ok = karte && EGifPutScreenDesc(gif, bild.width(), bild.height(), 8, 0, karte) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, bild.width(), bild.height(), false, nullptr) == GIF_OK;
  for (int32_t y = 0; ok && y < bild.height(); ++y)
    ok = EGifPutLine(gif, indizes.data() + size_t(y) * bild.width(), bild.width()) == GIF_OK;
  if (karte) GifFreeMapObject(karte);
  // Closing writes the end of the file, so its failure counts too. It must also run after an
  // earlier error to release the encoder.
  if (EGifCloseFile(gif, &fehler) != GIF_OK) ok = false;
  if (!ok) throw std::runtime_error("GIF-Kodierung fehlgeschlagen.");
  return out;
}

// ---------------------------------------------------------------- JPEG

namespace {

bool jpegdekodieren(const std::vector<uint8_t>& d, Image& bild) {
  // The view lends the bytes to the decoder without copying them.
  return platform::jpegDecode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()), bild);
}

}  // namespace

std::vector<uint8_t> jpegkodieren(const Image& bild, int32_t qualitaet, bool graustufen) {
  pruefen(bild);
  // 65500 is the longest edge libjpeg accepts, a little below what the format's 16-bit fields
  // could hold.
  if (bild.width() > 65500 || bild.height() > 65500) throw std::runtime_error("Das Bild ist zu groß.");
  const std::string daten = platform::jpegEncode(bild, qualitaet, graustufen);
  if (daten.empty()) throw std::runtime_error("JPEG-Kodierung fehlgeschlagen.");
  return std::vector<uint8_t>(daten.begin(), daten.end());
}

// ---------------------------------------------------------------- PNG

std::vector<uint8_t> pngkodieren(const Image& bild, int32_t kompression, bool transparent) {
  pruefen(bild);
  // Levels outside 0 to 9, the range of zlib, are pulled to the nearest end.
  std::vector<uint8_t> png = platform::pngEncode(bild, std::clamp(kompression, 0, 9));
  // 33 bytes are the signature of 8 and the header chunk of 25, the part the transparent branch
  // reads and inserts behind.
  if (png.size() < 33) throw std::runtime_error("PNG-Kodierung fehlgeschlagen.");
  if (!transparent) return png;
  // White becomes transparent: a tRNS chunk naming the one transparent
  // colour of a truecolour picture, right behind the header chunk.
  if (png[24] != 8 || png[25] != 2) throw std::runtime_error("PNG-Kodierung fehlgeschlagen.");
  // Data length 6, the chunk name, then three samples of 16 bits with the high byte first, each
  // 255.
  std::vector<uint8_t> chunk = {0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 255, 0, 255, 0, 255};
  // A PNG checksum covers name and data but not the four length bytes, and is stored high byte
  // first.
  uLong crc = crc32(0L, chunk.data() + 4, uInt(chunk.size() - 4));
  for (int i = 3; i >= 0; --i) chunk.push_back(uint8_t(crc >> (8 * i)));
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

// ---------------------------------------------------------------- TIFF

namespace {

// A file in memory for libtiff's callbacks. Reading uses the borrowed vector behind lesen, which
// must outlive the open TIFF; writing fills daten. One position serves both.
struct Tiffspeicher {
  std::vector<uint8_t> daten;
  const std::vector<uint8_t>* lesen = nullptr;  // read-only source
  uint64_t pos = 0;
  const std::vector<uint8_t>& quelle() const { return lesen ? *lesen : daten; }
};
tmsize_t tiffread(thandle_t h, void* p, tmsize_t n) {
  auto* s = static_cast<Tiffspeicher*>(h);
  const auto& q = s->quelle();
  // At or behind the end nothing is read; before it, a request is cut to the bytes left.
  if (n <= 0 || s->pos >= q.size()) return 0;
  tmsize_t k = tmsize_t(std::min<uint64_t>(uint64_t(n), q.size() - s->pos));
  std::memcpy(p, q.data() + s->pos, size_t(k));
  s->pos += uint64_t(k);
  return k;
}
tmsize_t tiffwrite(thandle_t h, void* p, tmsize_t n) {
  auto* s = static_cast<Tiffspeicher*>(h);
  if (s->lesen || n < 0) return -1;
  // Grows only when the write passes the end. libtiff goes back to fill in offsets: 4 bytes at
  // position 10 of 100 overwrite in place and keep the length.
  if (s->pos + uint64_t(n) > s->daten.size()) s->daten.resize(size_t(s->pos + uint64_t(n)));
  std::memcpy(s->daten.data() + s->pos, p, size_t(n));
  s->pos += uint64_t(n);
  return n;
}
toff_t tiffseek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<Tiffspeicher*>(h);
  uint64_t basis = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->quelle().size() : 0;
  // The offset is unsigned, so a step back works by wrapping: position 100 with -20 gives 80. A
  // step before the start wraps to a huge number and is refused by the limit of 4 GiB.
  uint64_t neu = basis + off;
  if (neu > (uint64_t(1) << 32)) return toff_t(-1);
  s->pos = neu;
  return s->pos;
}
// Nothing to release; the bytes belong to the caller, and tiffkodieren still needs them after
// closing.
int tiffclose(thandle_t) { return 0; }
toff_t tiffsize(thandle_t h) { return static_cast<Tiffspeicher*>(h)->quelle().size(); }
// Zero says that no mapping is available, so libtiff goes through tiffread.
int tiffmap(thandle_t, void**, toff_t*) { return 0; }
void tiffunmap(thandle_t, void*, toff_t) {}
void tiffstill(const char*, const char*, va_list) {}

// libtiff's handlers apply to the whole process, so the former ones are put back at the end of the
// scope. Declare it before opening the file, so that messages from opening and closing are
// silenced too.
struct Tiffmeldungenaus {
  TIFFErrorHandler fehler, warnung;
  Tiffmeldungenaus() : fehler(TIFFSetErrorHandler(tiffstill)), warnung(TIFFSetWarningHandler(tiffstill)) {}
  ~Tiffmeldungenaus() {
    TIFFSetErrorHandler(fehler);
    TIFFSetWarningHandler(warnung);
  }
};

bool tiffdekodieren(const std::vector<uint8_t>& d, Image& bild) {
  // A TIFF header alone takes 8 bytes.
  if (d.size() < 8) return false;
  Tiffmeldungenaus still;
  Tiffspeicher s;
  s.lesen = &d;
  TIFF* t = TIFFClientOpen("bild", "r", &s, tiffread, tiffwrite, tiffseek, tiffclose, tiffsize, tiffmap, tiffunmap);
  if (!t) return false;
  uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  bool ok = false;
  // A missing size tag leaves 0 and is rejected here, before memory for the raster is requested.
  if (w > 0 && h > 0 && int64_t(w) * h <= kHoechstpixel && w < 0x7FFFFFFF && h < 0x7FFFFFFF) {
    std::vector<uint32_t> raster(size_t(w) * h);
    // The orientation puts the top row first, matching Image. The final 0 lets libtiff carry on
    // past damaged data instead of stopping.
    if (TIFFReadRGBAImageOriented(t, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
      bild.resize(int32_t(w), int32_t(h));
      for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          uint32_t p = raster[size_t(y) * w + x];
          bild.setPixel(int32_t(x), int32_t(y), rgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)));
        }
      ok = true;
    }
  }
  TIFFClose(t);
  return ok;
}

}  // namespace

std::vector<uint8_t> tiffkodieren(const Image& bild) {
  pruefen(bild);
  Tiffmeldungenaus still;
  Tiffspeicher s;
  TIFF* t = TIFFClientOpen("bild", "w", &s, tiffread, tiffwrite, tiffseek, tiffclose, tiffsize, tiffmap, tiffunmap);
  if (!t) throw std::runtime_error("TIFF-Kodierung fehlgeschlagen.");
  const uint32_t w = uint32_t(bild.width()), h = uint32_t(bild.height());
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  // Must follow the size and sample tags, because libtiff derives the default strip size from the
  // length of a row.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  std::vector<uint8_t> zeile(size_t(w) * 3);
  bool ok = true;
  for (uint32_t y = 0; ok && y < h; ++y) {
    const uint8_t* p = bild.scanLine(int32_t(y));
    for (uint32_t x = 0; x < w; ++x) {
      // Image keeps blue first, TIFF wants red first, so the outer bytes change places.
      zeile[x * 3] = p[x * 3 + 2];
      zeile[x * 3 + 1] = p[x * 3 + 1];
      zeile[x * 3 + 2] = p[x * 3];
    }
    ok = TIFFWriteScanline(t, zeile.data(), y, 0) >= 0;
  }
  // Closing writes the directory, so the bytes are complete only after this call. It also runs
  // after a failed row.
  TIFFClose(t);
  if (!ok) throw std::runtime_error("TIFF-Kodierung fehlgeschlagen.");
  // A member of a local object is not moved by itself; without the move the whole file would be
  // copied.
  return std::move(s.daten);
}

std::vector<uint8_t> bildkodieren(const Image& bild, const Bildkodierung& k) {
  // Each codec gets just the settings it knows; a BMP ignores the JPEG quality, for example.
  switch (k.format) {
    case Bilddateiformat::BMP: return bmpkodieren(bild, k.bmpbits);
    case Bilddateiformat::GIF: return gifkodieren(bild);
    case Bilddateiformat::JPG: return jpegkodieren(bild, k.jpegqualitaet, k.graustufen);
    case Bilddateiformat::PNG: return pngkodieren(bild, k.pngkompression, k.transparent);
    case Bilddateiformat::TIF: return tiffkodieren(bild);
  }
  return {};
}

// Recognises the format by the leading bytes, so a wrong file extension does no harm. Exceptions
// from the decoders count as unreadable data.
bool bilddekodieren(const std::vector<uint8_t>& d, Image& bild) {
  try {
    if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return bmpdekodieren(d, bild);
    if (d.size() >= 3 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') return gifdekodieren(d, bild);
    if (d.size() >= 2 && d[0] == 0xFF && d[1] == 0xD8) return jpegdekodieren(d, bild);
    if (d.size() >= 4 && ((d[0] == 'I' && d[1] == 'I') || (d[0] == 'M' && d[1] == 'M'))) return tiffdekodieren(d, bild);
    if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P') return platform::pngDecode(d.data(), d.size(), bild);
  } catch (const std::exception&) {
  }
  return false;
}

bool bildformatausname(const std::string& datei, Bilddateiformat& format) {
  // Case does not matter, but the spelling does: .JPG is accepted while .JPEG is not. When false
  // is returned, format is unchanged.
  std::string endung = std::filesystem::path(datei).extension().string();
  for (char& c : endung) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (endung == ".BMP") format = Bilddateiformat::BMP;
  else if (endung == ".GIF") format = Bilddateiformat::GIF;
  else if (endung == ".JPG") format = Bilddateiformat::JPG;
  else if (endung == ".PNG") format = Bilddateiformat::PNG;
  else if (endung == ".TIF") format = Bilddateiformat::TIF;
  else return false;
  return true;
}

// ---------------------------------------------------------------- rendering

void zeichenflaechengroesse(int32_t& breite, int32_t& hoehe) {
  const auto& flaeche = core::hauptfenster().zeichenflaechengroesse;
  // The size in the globals is the fallback when no service is set or the service reports failure.
  if (!flaeche || !flaeche(breite, hoehe)) {
    breite = global::Zeichenflaechenbreite;
    hoehe = global::Zeichenflaechenhoehe;
  }
  if (breite < 1) breite = 1;
  if (hoehe < 1) hoehe = 1;
}

void bildgroesse(int32_t& breite, int32_t& hoehe) {
  // An edge of 0 means as large as the view, the pair that size button 1 sets.
  if (global::Bildbreite != 0 && global::Bildhoehe != 0) {
    breite = global::Bildbreite;
    hoehe = global::Bildhoehe;
  } else {
    zeichenflaechengroesse(breite, hoehe);
  }
}

double bildzoom(bool blatt, int32_t breite, int32_t hoehe, int32_t flaechebreite, int32_t flaechehoehe) {
  if (blatt) return breite > 0 ? double(global::Blattbreite) / breite : global::Zoomfaktor;
  if (global::Bildbreite == 0 || global::Bildhoehe == 0 || breite <= 0 || hoehe <= 0) return global::Zoomfaktor;
  // The zoom is world units per pixel, and the larger value makes the whole view fit. A view of
  // 800 x 600 at 0.5 in a picture of 400 x 400 needs 0.75 for the height and 1.0 for the width, so
  // 1.0 is taken.
  return std::max(flaechehoehe * global::Zoomfaktor / hoehe, flaechebreite * global::Zoomfaktor / breite);
}

namespace {

// Zoom and view origin given back when the rendering ends, also by an exception.
struct Ansichtsicherung {
  double zoom = global::Zoomfaktor;
  int32_t x = global::Bildursprungx, y = global::Bildursprungy;
  ~Ansichtsicherung() {
    global::Zoomfaktor = zoom;
    global::Bildursprungx = x;
    global::Bildursprungy = y;
  }
};

// The hidden picture without a main window.
Image ersatzbild;

// The main window's hidden picture; nullptr without one. Its canvas is the
// band bitmap of printing and picture export: the renderer gives it a work
// bitmap of its size, so transparent areas, gradients and masked bitmaps
// appear as on the printed page (on any other canvas they are lost).
Image* zweitpufferbild() {
  const auto& bild = core::hauptfenster().zweitpufferbild;
  return bild ? bild() : nullptr;
}

void zeichnungzeichnen(Image& bild) {
  platform::RasterCanvas c(bild, platform::CanvasRole::PrintBand);
  platform::Pen stift;
  // Pen and brush are both white so that the background rectangle leaves no visible border; black
  // is set for the drawing afterwards.
  stift.color = platform::clWhite;
  stift.width = 1;
  c.setPen(stift);
  c.setBrushColor(platform::clWhite);
  c.setBrushStyle(platform::BrushStyle::Solid);
  c.rectangle(0, 0, bild.width(), bild.height());
  c.setPenColor(platform::clBlack);
  global::Gummibandaktiv = 0;
  if (core::Objektanzahl >= 1)
    render::objektbereichzeichnen(c, 0, core::Objektanzahl, global::Bildursprungx, global::Bildursprungy,
                                  bild.width(), bild.height(), 0, 0, bild.width(), bild.height(),
                                  global::Zoomfaktor, global::Massstab);
}

}  // namespace

// Draws the view or, with blatt, the sheet from its own origin. The view values are changed
// globally for this time, because the drawing routines read them from there.
const Image& bildrendern(bool blatt) {
  int32_t b = 0, h = 0, fb = 0, fh = 0;
  bildgroesse(b, h);
  zeichenflaechengroesse(fb, fh);
  // Must stand before the first change of zoom or origin, otherwise the altered values would be
  // given back.
  Ansichtsicherung sicherung;
  const double zoom = bildzoom(blatt, b, h, fb, fh);
  if (blatt) {
    global::Bildursprungx = global::Blattx;
    global::Bildursprungy = global::Blatty;
  }
  // A zero, negative or non-finite zoom is passed over and the current one kept.
  if (zoom > 0 && std::isfinite(zoom)) global::Zoomfaktor = zoom;
  return zeichnunginbild(b, h);
}

const Image& zeichnunginbild(int32_t breite, int32_t hoehe) {
  if (breite < 1 || hoehe < 1 || int64_t(breite) * hoehe > kHoechstpixel) throw std::runtime_error("Bildgröße");
  if (Image* zweitpuffer = zweitpufferbild()) {
    // The buffer gets its size before the drawing service is called, since that call receives no
    // size.
    zweitpuffer->resize(breite, hoehe);
    core::dienstaufrufen(core::hauptfenster().zeichnunginbildzeichnen);
    return *zweitpuffer;
  }
  ersatzbild.resize(breite, hoehe);
  zeichnungzeichnen(ersatzbild);
  return ersatzbild;
}

// Shrinks the buffer to one pixel to give back its memory. References from an earlier rendering
// then show that pixel.
void bildfreigeben() {
  if (Image* zweitpuffer = zweitpufferbild())
    zweitpuffer->resize(1, 1);
  else
    ersatzbild.resize(1, 1);
}

// ---------------------------------------------------------------- dialog logic

Bildoptionendienste& bildoptionendienste() {
  static Bildoptionendienste d;
  return d;
}

namespace {

// The index is the button number. (0, 0) means as large as the view, and -1 marks a button without
// a fixed size.
constexpr int32_t kVorgaben[15][2] = {{-1, -1},  {0, 0},     {320, 240},  {640, 480},   {800, 600},
                                      {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1400, 1050},
                                      {1600, 1200}, {-1, -1},  {-1, -1},   {-1, -1},     {-1, -1}};
// An empty text hides the button, and FormShow and RadioButtonClick then refuse it.
constexpr const char* kVorgabetexte[15] = {"",         "wie Ansicht", "320*200",   "640*480",
                                           "800*600",  "1024*768",    "1152*864",  "1280*960",
                                           "1280*1024", "1400*1050",  "1600*1200", "",
                                           "",         "",            "beliebiges Format"};
// The tables down to kEndungen are read by list index, so their order must match the items the
// dialog fills in. JPEG entry 0, minimum compression, is quality 100.
constexpr int32_t kDpi[8] = {75, 100, 150, 200, 300, 400, 500, 600};
constexpr int32_t kJpegqualitaet[5] = {100, 90, 80, 60, 30};
constexpr int32_t kPngstufe[3] = {1, 5, 9};
constexpr int32_t kBmpbits[4] = {24, 8, 4, 1};
constexpr const char* kEndungen[4] = {".BMP", ".GIF", ".JPG", ".PNG"};

// The value of a spin edit's text, limited to 100..4800 and rounded.
int32_t kantenwert(const std::string& text) {
  // A comma counts as decimal point and text after the number is ignored: "640,5" gives 641,
  // "5000" gives 4800, and text without a number gives 100.
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  char* ende = nullptr;
  double v = std::strtod(t.c_str(), &ende);
  if (ende == t.c_str() || !std::isfinite(v)) v = 100;
  return runden(std::clamp(v, 100.0, 4800.0));
}

// Sets the busy flag and the wait cursor together; a call with 1 needs a later call with 0.
void besetzt(uint8_t wert) {
  global::Beschaeftigt = wert;
  core::dienstaufrufen(core::wartecursor, wert);
}

std::string meldungstext() {
  return core::Bildspeicherfehlertext.empty()
             ? "Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer "
               "kleineren Bitmapgröße."
             : core::Bildspeicherfehlertext;
}

}  // namespace

void bildvorgabe(int32_t knopf, int32_t& breite, int32_t& hoehe) {
  if (knopf < 0 || knopf > 14) knopf = 0;
  breite = kVorgaben[knopf][0];
  hoehe = kVorgaben[knopf][1];
}

int32_t blattpixel(int32_t millimeter, int32_t aufloesungsindex) {
  // 25.4 mm make an inch. 210 mm at index 3, 200 DPI, are 1653.5 and so 1654 pixels.
  return runden(millimeter / 25.4 * kDpi[std::clamp(aufloesungsindex, 0, 7)]);
}

platform::Color aufloesungsfarbe(int32_t breite, int32_t hoehe) {
  // Counts three bytes per pixel in 64 bits. 4000 x 3000 makes 36000000 bytes and falls into the
  // orange range.
  const int64_t bytes = int64_t(breite) * hoehe * 3;
  if (bytes <= 16793599) return platform::clBlack;
  if (bytes > 67108863) return platform::clRed;
  return 0x0080FF;  // orange
}

// 640 x 480 in truecolour are 921600 bytes, shown as 900 KByte.
std::string kbytetext(double bytes) { return std::to_string(std::llround(bytes / 1024.0)) + " KByte"; }

TBilddialog::TBilddialog() {
  GroupBox1.Caption = "Größe";
  for (int32_t k = 1; k <= 14; ++k) {
    RadioButton[k].Name = "RadioButton" + std::to_string(k);
    RadioButton[k].Caption = kVorgabetexte[k];
    RadioButton[k].Visible = kVorgabetexte[k][0] != 0;
  }
  RadioButton[1].Checked = true;
  edit2.Name = "edit2";
  edit3.Name = "edit3";
  ComboBox1.Items = {"BMP", "GIF", "JPG", "PNG"};
  GroupBox4.Caption = "Qualität";
  CheckBox1.Caption = "Blatt speichern";
  CheckBox2.Caption = "transparent";
  CheckBox2.Visible = false;
  RadioGroup1.Caption = "Auflösung";
  RadioGroup1.Items = {"75 DPI", "100 DPI", "150 DPI", "200 DPI", "300 DPI", "400 DPI", "500 DPI", "600 DPI"};
  RadioGroup1.ItemIndex = 0;
  // The sheet controls start hidden, and CheckBox1Click swaps them with the size buttons.
  for (auto* l : {&RadioGroup1, &Label9, &Label10, &Label11, &Label12}) l->Visible = false;
  Label9.Caption = "Breite: ";
  Label10.Caption = "Höhe:";
}

void TBilddialog::FormCreate() {
  // The format must be chosen before listenfuellen, which builds the other lists from it.
  ComboBox1.ItemIndex = 0;
  listenfuellen();
  ComboBox2.ItemIndex = 0;
  ComboBox3.ItemIndex = 0;
  edit2.Text = Letztebreite.empty() ? "400" : Letztebreite;
  edit3.Text = Letztehoehe.empty() ? "400" : Letztehoehe;
}

// Puts the controls into their common state first; each format then changes what differs. Both
// selections return to the first item, so stored choices have to be set after this call.
void TBilddialog::listenfuellen() {
  CheckBox2.Visible = false;
  Vorschautransparent = false;
  ComboBox3.Enabled = true;
  ComboBox2.Enabled = true;
  GroupBox4.Caption = "Qualität";
  switch (ComboBox1.ItemIndex) {
    case 1:
      ComboBox2.Items = {"256 Farben"};
      ComboBox2.Enabled = false;
      ComboBox3.Items = {};
      ComboBox3.Enabled = false;
      break;
    case 2:
      ComboBox2.Items = {"Truecolor", "Graustufen"};
      ComboBox3.Items = {"Minimum", "Niedrig", "Mittel", "Hoch", "Maximum"};
      GroupBox4.Caption = "Kompression";
      break;
    case 3:
      ComboBox2.Items = {"Truecolor"};
      ComboBox3.Items = {"Niedrig", "Mittel", "Hoch"};
      GroupBox4.Caption = "Kompression";
      CheckBox2.Visible = true;
      Vorschautransparent = CheckBox2.Checked;
      break;
    default:
      ComboBox2.Items = {"Truecolor", "256 Farben", "16 Farben", "Monochrom"};
      ComboBox3.Items = {};
      ComboBox3.Enabled = false;
      break;
  }
  ComboBox2.ItemIndex = 0;
  ComboBox3.ItemIndex = 0;
}

// Turns the list positions into codec values. No selection counts as the first item, and the upper
// limits keep the index inside the tables: JPG with item 2 gives quality 80.
Bildkodierung TBilddialog::kodierung() const {
  Bildkodierung k;
  const int32_t farbe = std::max(ComboBox2.ItemIndex, 0), qualitaet = std::max(ComboBox3.ItemIndex, 0);
  switch (ComboBox1.ItemIndex) {
    case 1: k.format = Bilddateiformat::GIF; break;
    case 2:
      k.format = Bilddateiformat::JPG;
      k.graustufen = farbe == 1;
      k.jpegqualitaet = kJpegqualitaet[std::min(qualitaet, 4)];
      break;
    case 3:
      k.format = Bilddateiformat::PNG;
      k.pngkompression = kPngstufe[std::min(qualitaet, 2)];
      k.transparent = CheckBox2.Checked;
      break;
    default: k.format = Bilddateiformat::BMP; k.bmpbits = kBmpbits[std::min(farbe, 3)]; break;
  }
  return k;
}

int32_t TBilddialog::groessenknopf() const {
  for (int32_t k = 1; k <= 14; ++k)
    if (RadioButton[k].Checked) return k;
  return 1;
}

void TBilddialog::kantenuebernehmen() {
  global::Bildbreite = kantenwert(edit2.Text);
  global::Bildhoehe = kantenwert(edit3.Text);
}

void TBilddialog::FormShow() {
  core::TBildSpeichernOpt opt;
  core::dienstaufrufen(bildoptionendienste().lesen, opt);
  edit2.Text = std::to_string(opt.Breite);
  edit3.Text = std::to_string(opt.Hoehe);
  kantenuebernehmen();
  // Remembered before a size button or the sheet changes them, so that Button2Click can put them
  // back.
  gezeigtbreite_ = global::Bildbreite;
  gezeigthoehe_ = global::Bildhoehe;
  int32_t knopf = opt.Aufloesung;
  // A stored button that is out of range or hidden would be ignored by RadioButtonClick, so the
  // first one is used.
  if (knopf < 1 || knopf > 14 || !RadioButton[knopf].Visible) knopf = 1;
  RadioButtonClick(knopf);
  // The format goes first, because ComboBox1Change refills the colour and quality lists and resets
  // their selections.
  ComboBox1.ItemIndex = std::min<int32_t>(opt.Format, 3);
  ComboBox1Change();
  if (opt.Farben < ComboBox2.Items.size()) ComboBox2.ItemIndex = opt.Farben;
  // A list may be shorter than the stored index, or empty as for GIF; then the selection from
  // listenfuellen stays.
  if (opt.Qualitaet < ComboBox3.Items.size()) ComboBox3.ItemIndex = opt.Qualitaet;
  CheckBox1.Checked = opt.AlsBlatt;
  RadioGroup1.setItemIndex(std::min<int32_t>(opt.DPI, 7));
  CheckBox1Click();
  vorschau2();
}

void TBilddialog::ComboBox1Change() {
  listenfuellen();
  vorschau2();
}
// Colours and quality change the encoding but not the drawing, so the rendered picture is used
// again.
void TBilddialog::ComboBox2Change() { vorschau2(); }
void TBilddialog::ComboBox3Change() { vorschau2(); }
void TBilddialog::CheckBox2Click() { Vorschautransparent = CheckBox2.Checked; }

void TBilddialog::CheckBox1Click() {
  const bool blatt = CheckBox1.Checked;
  GroupBox1.Visible = !blatt;
  for (auto* l : {&RadioGroup1, &Label9, &Label10, &Label11, &Label12}) l->Visible = blatt;
  // Either branch ends in vorschau, since RadioGroup1Click calls it after setting the sheet's
  // size.
  if (blatt)
    RadioGroup1Click();
  else
    vorschau();
}

void TBilddialog::RadioGroup1Click() {
  const int32_t index = std::max(RadioGroup1.ItemIndex, 0);
  global::Bildbreite = blattpixel(global::Blattbreite, index);
  global::Bildhoehe = blattpixel(global::Blatthoehe, index);
  Label11.Caption = std::to_string(global::Bildbreite);
  Label12.Caption = std::to_string(global::Bildhoehe);
  Label11.Fontcolor = Label12.Fontcolor = aufloesungsfarbe(global::Bildbreite, global::Bildhoehe);
  vorschau();
}

void TBilddialog::RadioButtonClick(int32_t knopf) {
  if (knopf < 1 || knopf > 14 || !RadioButton[knopf].Visible) return;
  // The buttons have no group of their own here, so the others are unchecked by hand.
  for (int32_t k = 1; k <= 14; ++k) RadioButton[k].Checked = k == knopf;
  const bool frei = knopf == 14;
  for (auto* e : {&edit2, &edit3}) {
    e->Enabled = frei;
    e->Color = frei ? platform::clWindow : platform::clBtnFace;
  }
  // Button 14 takes the typed sizes; the others read the table and lock the fields.
  if (frei) {
    kantenuebernehmen();
  } else {
    bildvorgabe(knopf, global::Bildbreite, global::Bildhoehe);
  }
  vorschau();
}

void TBilddialog::edit2Exit() {
  kantenuebernehmen();
  vorschau();
}
void TBilddialog::edit3Exit() {
  kantenuebernehmen();
  vorschau();
}

void TBilddialog::vorschau() {
  besetzt(1);
  try {
    // Copies the picture out of the shared buffer, which the next rendering overwrites.
    Pmultiimage1 = bildrendern(CheckBox1.Checked);
    Pmultiimage2.resize(Pmultiimage1.width(), Pmultiimage1.height());
    vorschau2();
  } catch (const std::exception&) {
    // a failed preview ends silently
  }
  // Reached after a failed preview as well, so the wait cursor does not remain.
  besetzt(0);
}

// Encodes the rendered picture with the current settings, writes it to a temporary file and
// decodes it again. The second picture thus shows the real loss of the format, and Label8 the real
// file size.
void TBilddialog::vorschau2() {
  const int32_t format = std::clamp(ComboBox1.ItemIndex, 0, 3);
  const std::string datei = global::Tempordner + "0X1Y2Z3A" + kEndungen[format];
  Label7.Caption = kbytetext(double(Pmultiimage1.width()) * Pmultiimage1.height() * 3);
  if (Pmultiimage1.empty()) return;
  try {
    std::vector<uint8_t> daten = bildkodieren(Pmultiimage1, kodierung());
    if (!platform::dateisicherschreiben(datei, std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size())))
      return;
    std::string gelesen;
    if (dateilesen(datei, gelesen)) {
      std::vector<uint8_t> bytes(gelesen.begin(), gelesen.end());
      Image zurueck;
      // When decoding fails, the picture shown before stays.
      if (bilddekodieren(bytes, zurueck)) Pmultiimage2 = std::move(zurueck);
      Label8.Caption = kbytetext(double(gelesen.size()));
    }
    std::error_code fehler;
    std::filesystem::remove(datei, fehler);
  } catch (const std::exception&) {
    // Encoding or reading may fail after the file exists, so it is removed here too; with an error
    // code the removal does not throw.
    std::error_code fehler;
    std::filesystem::remove(datei, fehler);
  }
}

void TBilddialog::Button3Click() {
  core::TBildSpeichernOpt opt;
  // Stores list positions rather than their meaning, so reordering a list changes what stored
  // options select.
  opt.Breite = kantenwert(edit2.Text);
  opt.Hoehe = kantenwert(edit3.Text);
  opt.Aufloesung = uint8_t(groessenknopf());
  opt.Format = uint8_t(std::max(ComboBox1.ItemIndex, 0));
  opt.Farben = uint8_t(std::max(ComboBox2.ItemIndex, 0));
  opt.Qualitaet = uint8_t(std::max(ComboBox3.ItemIndex, 0));
  opt.AlsBlatt = CheckBox1.Checked;
  opt.DPI = uint8_t(std::max(RadioGroup1.ItemIndex, 0));
  core::dienstaufrufen(bildoptionendienste().schreiben, opt);
}

void TBilddialog::Button1Click() {
  Button3Click();
  // Takes over a typed size even if the field was not left; in sheet mode the size computed from
  // the sheet must stay.
  if (!CheckBox1.Checked && RadioButton[14].Checked) kantenuebernehmen();
  Letztebreite = edit2.Text;
  Letztehoehe = edit3.Text;
  global::Bildformat = uint8_t(std::clamp(ComboBox1.ItemIndex, 0, 3));
  // alsbildspeichern has no parameters and reads format, coding and sheet mode from these
  // variables, so they are set before the call.
  Bildspeicherkodierung = kodierung();
  Bildalsblatt = CheckBox1.Checked;
  alsbildspeichern();
  OK = true;
}

void TBilddialog::Button2Click() {
  global::Bildbreite = gezeigtbreite_;
  global::Bildhoehe = gezeigthoehe_;
  OK = false;
}

void TBilddialog::Button4Click() {
  if (core::fensterdienste().hilfezeigen) core::fensterdienste().hilfezeigen(Hilfethema);
}

// ---------------------------------------------------------------- save

void alsbildspeichern() {
  static const char* const kFilter[4] = {"Windows-Bitmaps (*.bmp)|*.BMP", "GIF (*.gif)|*.gif", "JPEG (*.jpg)|*.jpg",
                                         "PNG (*.png)|*.PNG"};
  static const char* const kStandard[4] = {"BMP", "GIF", "JPG", "PNG"};
  static const char* const kEndung[4] = {".bmp", ".gif", ".jpg", ".png"};
  besetzt(1);
  const int32_t format = std::min<int32_t>(global::Bildformat, 3);
  SaveDialog3.Title = "Als Bild oder fürs Web speichern";
  // The previous name without its extension (a dot in a folder name stays).
  const size_t ordner = SaveDialog3.FileName.find_last_of("/\\");
  // The search starts behind the last slash: "D:/a.b/haus.png" becomes "D:/a.b/haus".
  const size_t punkt = SaveDialog3.FileName.find('.', ordner == std::string::npos ? 0 : ordner + 1);
  if (punkt != std::string::npos) SaveDialog3.FileName.erase(punkt);
  // Shown with the format's extension; the first time the drawing's name.
  SaveDialog3.FileName = dateivorschlag(SaveDialog3.FileName, core::SaveDialog1.FileName, kEndung[format]);
  SaveDialog3.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  SaveDialog3.DefaultExt = kStandard[format];
  SaveDialog3.Filter = kFilter[format];
  SaveDialog3.FilterIndex = 1;
  if (SaveDialog3.Execute()) {
    const std::string datei = SaveDialog3.FileName;
    Bilddateiformat art;
    // The extension of the final name decides the codec, whatever was chosen in the dialog.
    if (bildformatausname(datei, art)) {
      std::string fehler;
      bool geschrieben = true;
      try {
        Bildkodierung k = Bildspeicherkodierung;
        if (k.format != art) k = Bildkodierung{};  // a typed extension takes that codec's defaults
        k.format = art;
        // The line above may have dropped the transparency wish, so it is taken from the dialog's
        // coding again, for PNG alone.
        k.transparent = art == Bilddateiformat::PNG && Bildspeicherkodierung.transparent;
        // Refers to the shared buffer, so it is encoded at once.
        const Image& bild = bildrendern(Bildalsblatt);
        std::vector<uint8_t> daten = bildkodieren(bild, k);
        geschrieben = platform::dateisicherschreiben(
            datei, std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()), &fehler);
      } catch (const std::exception&) {
        // Rendering and encoding failures end here with geschrieben still true, so the second
        // message does not follow.
        platform::messageBox(meldungstext(), platform::MsgIcon::Warning, platform::MsgButtons::OK);
      }
      // A write that failed is a disk fault, not a lack of memory.
      if (!geschrieben)
        platform::messageBox(fehler.empty() ? "Die Datei " + datei + " konnte nicht geschrieben werden." : fehler,
                             platform::MsgIcon::Warning, platform::MsgButtons::OK);
    }
  }
  // Cancelling, an unknown extension and handled errors all come through here, so the busy state
  // ends.
  besetzt(0);
}

}  // namespace kv::files
