/*
 * Decodes picture files of several formats into a Bilddatei: the pixels, and for some pictures an
 * alpha plane and a resolution. bilddateilesen picks the format by the extension and loads the
 * whole file; bilddekodieren hands the bytes to the reader of that format. The readers here check
 * the first bytes themselves, so a misnamed file fails as damaged, and test the stated size
 * against the limits before they allocate the pixels. They fail through scheitern, which sets the
 * text and returns false. bilddekodieren also catches exceptions and clears the result after a
 * failure, so a reader may stop halfway.
 */
#include "platform/bilddateien.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gif_lib.h>
#include <jerror.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

#include <jpeglib.h>

#include "platform/bilddateien_magick.h"
#include "platform/jpeg.h"

namespace kv::platform {

namespace {

bool scheitern(std::string& fehler, const char* text) {
  fehler = text;
  return false;
}

// Puts the value together byte by byte, so that neither the alignment of p nor the machine's byte
// order matters; four bytes must be there.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Whether a picture of that size may be allocated.
bool groesseerlaubt(int64_t breite, int64_t hoehe) {
  return breite > 0 && hoehe > 0 && breite <= Bildseitengrenze && hoehe <= Bildseitengrenze &&
         breite * hoehe <= Bildpixelgrenze;
}

// ------------------------------------------------------------ BMP and PNG (Qt)

bool qtlesen(const char* format, const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler,
             bool mitalpha) {
  if (groesse > size_t(std::numeric_limits<int>::max())) return scheitern(fehler, Bildzugross);
  // The bytes are not copied: daten must stay valid as long as leser reads, which ends with this
  // function.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(daten), qsizetype(groesse));
  QBuffer puffer;
  puffer.setData(bytes);
  puffer.open(QIODevice::ReadOnly);
  QImageReader leser(&puffer, format);
  // Otherwise the reader could choose a handler by the content and decode a format whose checks
  // the caller has not made.
  leser.setDecideFormatFromContent(false);
  // The size from the header, before any pixel is allocated.
  const QSize s = leser.size();
  if (!s.isValid() || s.isEmpty()) return scheitern(fehler, Bildbeschaedigt);
  if (!groesseerlaubt(s.width(), s.height())) return scheitern(fehler, Bildzugross);
  leser.setAllocationLimit(512);  // megabytes: a picture at the pixel limit in 32 bits
  QImage q;
  if (!leser.read(&q) || q.isNull()) return scheitern(fehler, Bildbeschaedigt);
  if (!groesseerlaubt(q.width(), q.height())) return scheitern(fehler, Bildzugross);
  const int w = q.width(), h = q.height();
  Image bild(w, h);
  if (mitalpha && q.hasAlphaChannel()) {
    // This format is not premultiplied, so the colours keep their full values and the transparency
    // goes into its own plane. The plane stays empty for a picture without alpha channel, which
    // maskenbild takes as opaque.
    const QImage argb = q.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return scheitern(fehler, Bildzugross);
    ergebnis.alpha.assign(size_t(w) * size_t(h), 255);
    for (int y = 0; y < h; ++y) {
      const QRgb* zeile = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      uint8_t* z = bild.scanLine(y);
      uint8_t* a = ergebnis.alpha.data() + size_t(y) * size_t(w);
      for (int x = 0; x < w; ++x) {
        z[3 * x] = uint8_t(qBlue(zeile[x]));
        z[3 * x + 1] = uint8_t(qGreen(zeile[x]));
        z[3 * x + 2] = uint8_t(qRed(zeile[x]));
        a[x] = uint8_t(qAlpha(zeile[x]));
      }
    }
  } else {
    // Same byte order as in the branch above, so whole rows can be copied. They go one by one with
    // w * 3 bytes each, because QImage pads its rows to a multiple of four bytes.
    const QImage bgr = q.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) return scheitern(fehler, Bildzugross);
    for (int y = 0; y < h; ++y) std::memcpy(bild.scanLine(y), bgr.constScanLine(y), size_t(w) * 3);
  }
  ergebnis.bild = std::move(bild);
  return true;
}

bool bmplesen(const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  // 14 bytes of file header and the 12 of the shortest info header: from here on the offsets up to
  // 25 can be read.
  if (groesse < 26 || daten[0] != 'B' || daten[1] != 'M') return scheitern(fehler, Bildbeschaedigt);
  // The size the header states, looked at before the reader allocates.
  const uint32_t kopf = le32(daten + 14);
  int64_t w = 0, h = 0;
  // The 12-byte header has unsigned sides of 16 bits, the longer ones signed sides of 32. Any
  // other length, or a file too short for byte 33, leaves w and h at 0 and fails below.
  if (kopf == 12) {
    w = int64_t(daten[18]) | int64_t(daten[19]) << 8;
    h = int64_t(daten[20]) | int64_t(daten[21]) << 8;
  } else if (kopf >= 40 && groesse >= 34) {
    w = int32_t(le32(daten + 18));
    h = int32_t(le32(daten + 22));
    if (h < 0) h = -h;  // top-down rows
  }
  if (w <= 0 || h <= 0) return scheitern(fehler, Bildbeschaedigt);
  if (!groesseerlaubt(w, h)) return scheitern(fehler, Bildzugross);
  // Uncompressed rows must all be there: a few bytes must not stand for a
  // picture of millions of pixels.
  const uint32_t bits = kopf == 12 ? uint32_t(daten[24] | daten[25] << 8) : uint32_t(daten[28] | daten[29] << 8);
  const uint32_t kompression = kopf >= 40 ? le32(daten + 30) : 0;
  if (kompression == 0 || kompression == 3 || kompression == 6) {
    // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    const uint64_t zeile = (uint64_t(w) * bits + 31) / 32 * 4;
    if (uint64_t(le32(daten + 10)) + zeile * uint64_t(h) > groesse) return scheitern(fehler, Bildbeschaedigt);
  }
  if (!qtlesen("bmp", daten, groesse, ergebnis, fehler, false)) return false;
  // The resolution of an info header (40 bytes or more), offset 38 of the file.
  if (groesse >= 46 && le32(daten + 14) >= 40) {
    const int32_t ppm = int32_t(le32(daten + 38));
    ergebnis.pixelprometer = ppm > 0 ? ppm : 0;
  }
  return true;
}

bool pnglesen(const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  static const uint8_t signatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (groesse < sizeof signatur || std::memcmp(daten, signatur, sizeof signatur) != 0)
    return scheitern(fehler, Bildbeschaedigt);
  return qtlesen("png", daten, groesse, ergebnis, fehler, true);
}

// ------------------------------------------------------------ JPEG

struct Jpegkopffehler {
  jpeg_error_mgr mgr;
  std::jmp_buf sprung;
};

void jpegkopfabbruch(j_common_ptr info) { std::longjmp(reinterpret_cast<Jpegkopffehler*>(info->err)->sprung, 1); }
void jpegkopfstill(j_common_ptr, int) {}

// The picture size from the JPEG header alone; false for a damaged header.
bool jpeggroesse(const uint8_t* daten, size_t groesse, int64_t& breite, int64_t& hoehe) {
  jpeg_decompress_struct info;
  Jpegkopffehler fehler;
  info.err = jpeg_std_error(&fehler.mgr);
  fehler.mgr.error_exit = jpegkopfabbruch;
  fehler.mgr.emit_message = jpegkopfstill;
  // Set before the first libjpeg call that can fail. The jump runs no destructors, so no object
  // that owns memory may be added to this function.
  if (setjmp(fehler.sprung)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, daten, static_cast<unsigned long>(groesse));
  const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
  breite = info.image_width;
  hoehe = info.image_height;
  jpeg_destroy_decompress(&info);
  return ok;
}

bool jpeglesen(const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  // jpeg_mem_src takes the length as unsigned long, which has 32 bits on some platforms; a longer
  // block would be cut.
  if (groesse < 4 || daten[0] != 0xFF || daten[1] != 0xD8 || groesse > std::numeric_limits<unsigned long>::max())
    return scheitern(fehler, Bildbeschaedigt);
  int64_t w = 0, h = 0;
  if (!jpeggroesse(daten, groesse, w, h)) return scheitern(fehler, Bildbeschaedigt);
  // A side of 0 is reported as damage, since too large would be the wrong message.
  if (!groesseerlaubt(w, h)) return scheitern(fehler, w > 0 && h > 0 ? Bildzugross : Bildbeschaedigt);
  if (!jpegDecode(std::string_view(reinterpret_cast<const char*>(daten), groesse), ergebnis.bild))
    return scheitern(fehler, Bildbeschaedigt);
  return true;
}

// ------------------------------------------------------------ GIF

struct Gifquelle {
  const uint8_t* daten;
  size_t groesse, pos;
};

int gifbytes(GifFileType* gif, GifByteType* ziel, int anzahl) {
  auto* q = static_cast<Gifquelle*>(gif->UserData);
  const size_t n = std::min(size_t(std::max(anzahl, 0)), q->groesse - q->pos);
  std::memcpy(ziel, q->daten + q->pos, n);
  q->pos += n;
  return int(n);
}

struct Gifschliessen {
  void operator()(GifFileType* gif) const {
    int f = 0;
    DGifCloseFile(gif, &f);
  }
};

// The first picture of the file on its logical screen (white where the
// picture leaves the screen uncovered or is transparent).
bool giflesen(const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  if (groesse < 6 || std::memcmp(daten, "GIF", 3) != 0) return scheitern(fehler, Bildbeschaedigt);
  Gifquelle quelle{daten, groesse, 0};
  int f = 0;
  std::unique_ptr<GifFileType, Gifschliessen> gif(DGifOpen(&quelle, gifbytes, &f));
  if (!gif) return scheitern(fehler, Bildbeschaedigt);
  int transparent = -1;
  for (;;) {
    GifRecordType typ;
    if (DGifGetRecordType(gif.get(), &typ) == GIF_ERROR) return scheitern(fehler, Bildbeschaedigt);
    if (typ == TERMINATE_RECORD_TYPE) return scheitern(fehler, Bildbeschaedigt);  // no picture at all
    if (typ == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return scheitern(fehler, Bildbeschaedigt);
      // ext[0] is the length of the block. Bit 0 of ext[1] says whether ext[4] names a transparent
      // index: 1 and 7 make index 7 transparent. Each such block replaces the last one, so the one
      // nearest before the picture counts.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) transparent = (ext[1] & 1) ? int(ext[4]) : -1;
      // The sub-blocks must be read to the end before the next record can be asked for; ext
      // becomes null after the last.
      while (ext) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return scheitern(fehler, Bildbeschaedigt);
      }
      continue;
    }
    if (typ != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return scheitern(fehler, Bildbeschaedigt);
    const GifImageDesc& d = gif->Image;
    int64_t bw = gif->SWidth, bh = gif->SHeight;
    // Without a usable screen size the picture's own right and lower edge serve: Left 10 and Width
    // 90 give 100.
    if (bw <= 0 || bh <= 0) {
      bw = int64_t(d.Left) + d.Width;
      bh = int64_t(d.Top) + d.Height;
    }
    if (d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0) return scheitern(fehler, Bildbeschaedigt);
    // The picture is tested besides the screen, because it may be larger and the row buffer has
    // its width.
    if (!groesseerlaubt(bw, bh) || !groesseerlaubt(d.Width, d.Height)) return scheitern(fehler, Bildzugross);
    const ColorMapObject* farben = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!farben || !farben->Colors) return scheitern(fehler, Bildbeschaedigt);
    Image bild{int32_t(bw), int32_t(bh)};
    for (int32_t y = 0; y < bild.height(); ++y) std::memset(bild.scanLine(y), 255, size_t(bild.width()) * 3);
    std::vector<GifPixelType> zeile(size_t(d.Width));
    // Interlaced pictures come in four passes.
    static const int start[4] = {0, 4, 2, 1}, schritt[4] = {8, 8, 4, 2};
    const int durchgaenge = d.Interlace ? 4 : 1;
    for (int p = 0; p < durchgaenge; ++p) {
      const int y0 = d.Interlace ? start[p] : 0, dy = d.Interlace ? schritt[p] : 1;
      for (int y = y0; y < d.Height; y += dy) {
        if (DGifGetLine(gif.get(), zeile.data(), d.Width) == GIF_ERROR) return scheitern(fehler, Bildbeschaedigt);
        const int64_t zy = int64_t(d.Top) + y;
        // Tested only after reading the row: the rows follow one another in one compressed stream
        // and none can be left out.
        if (zy >= bh) continue;
        uint8_t* z = bild.scanLine(int32_t(zy));
        for (int x = 0; x < d.Width; ++x) {
          const int i = zeile[size_t(x)];
          const int64_t zx = int64_t(d.Left) + x;
          // Such pixels keep the white; an index beyond the table must not reach Colors.
          if (i == transparent || i >= farben->ColorCount || zx >= bw) continue;
          const GifColorType& c = farben->Colors[i];
          z[3 * zx] = c.Blue;
          z[3 * zx + 1] = c.Green;
          z[3 * zx + 2] = c.Red;
        }
      }
    }
    ergebnis.bild = std::move(bild);
    return true;
  }
}

// ------------------------------------------------------------ TIFF

struct Tiffquelle {
  const uint8_t* daten;
  uint64_t groesse, pos;
};

tmsize_t tifflesen(thandle_t h, void* ziel, tmsize_t n) {
  auto* q = static_cast<Tiffquelle*>(h);
  if (n <= 0 || q->pos >= q->groesse) return 0;
  const uint64_t k = std::min<uint64_t>(uint64_t(n), q->groesse - q->pos);
  std::memcpy(ziel, q->daten + q->pos, size_t(k));
  q->pos += k;
  return tmsize_t(k);
}
tmsize_t tiffschreiben(thandle_t, void*, tmsize_t) { return 0; }
toff_t tiffsuchen(thandle_t h, toff_t ziel, int woher) {
  auto* q = static_cast<Tiffquelle*>(h);
  uint64_t basis = woher == SEEK_CUR ? q->pos : woher == SEEK_END ? q->groesse : 0;
  const uint64_t neu = basis + ziel;
  // toff_t is unsigned: a sum that runs over comes out smaller than basis and is refused, with pos
  // left as it was.
  if (neu < basis) return toff_t(-1);
  q->pos = neu;
  return neu;
}
int tiffschliessen(thandle_t) { return 0; }
toff_t tiffgroesse(thandle_t h) { return static_cast<Tiffquelle*>(h)->groesse; }
int tiffabbilden(thandle_t, void**, toff_t*) { return 0; }
void tiffabbildweg(thandle_t, void*, toff_t) {}
// A result other than 0 marks the message as dealt with, so libtiff does not pass it on to its
// global handlers.
int tiffstill(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct Tiffschliessen {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

bool tiffeinlesen(const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  if (groesse < 8 || !((daten[0] == 'I' && daten[1] == 'I') || (daten[0] == 'M' && daten[1] == 'M')))
    return scheitern(fehler, Bildbeschaedigt);
  // Declared before tif and so destroyed after it: the handle works through this address until it
  // is closed.
  Tiffquelle quelle{daten, groesse, 0};
  TIFFOpenOptions* optionen = TIFFOpenOptionsAlloc();
  if (!optionen) return scheitern(fehler, Bildzugross);
  // No single allocation of the library beyond what our largest picture needs.
  TIFFOpenOptionsSetMaxSingleMemAlloc(optionen, tmsize_t(Bildpixelgrenze) * 4);
  TIFFOpenOptionsSetErrorHandlerExtR(optionen, tiffstill, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(optionen, tiffstill, nullptr);
  std::unique_ptr<TIFF, Tiffschliessen> tif(TIFFClientOpenExt("bild.tif", "rm", &quelle, tifflesen, tiffschreiben,
                                                              tiffsuchen, tiffschliessen, tiffgroesse, tiffabbilden,
                                                              tiffabbildweg, optionen));
  TIFFOpenOptionsFree(optionen);
  if (!tif) return scheitern(fehler, Bildbeschaedigt);
  uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h) || w == 0 ||
      h == 0)
    return scheitern(fehler, Bildbeschaedigt);
  if (!groesseerlaubt(w, h)) return scheitern(fehler, Bildzugross);
  char meldung[1024] = {};
  // Tells beforehand whether the RGBA conversion can handle this kind of TIFF; the buffer of 1024
  // characters is what libtiff asks for, its text is dropped.
  if (!TIFFRGBAImageOK(tif.get(), meldung)) return scheitern(fehler, Bildbeschaedigt);
  std::vector<uint32_t> rgba(size_t(w) * size_t(h));
  // libtiff's plain RGBA call puts the bottom row first; the orientation asked for here gives the
  // top row first. The 1 stops at the first error, so that a picture read in part is not taken for
  // whole.
  if (!TIFFReadRGBAImageOriented(tif.get(), w, h, rgba.data(), ORIENTATION_TOPLEFT, 1))
    return scheitern(fehler, Bildbeschaedigt);
  Image bild{int32_t(w), int32_t(h)};
  for (uint32_t y = 0; y < h; ++y) {
    uint8_t* z = bild.scanLine(int32_t(y));
    const uint32_t* q = rgba.data() + size_t(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      // Transparent parts are laid onto white.
      const unsigned a = TIFFGetA(q[x]);
      const auto mische = [a](unsigned c) { return uint8_t((c * a + 255u * (255u - a) + 127u) / 255u); };
      z[3 * x] = mische(TIFFGetB(q[x]));
      z[3 * x + 1] = mische(TIFFGetG(q[x]));
      z[3 * x + 2] = mische(TIFFGetR(q[x]));
    }
  }
  ergebnis.bild = std::move(bild);
  return true;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string grossbuchstaben(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

Bildart bildartausname(const std::string& datei) {
  const size_t schnitt = datei.find_last_of("/\\");
  // The folder is cut off first, so that a dot in its name is not taken for the extension:
  // "a.png/b" has none.
  const std::string name = schnitt == std::string::npos ? datei : datei.substr(schnitt + 1);
  const size_t punkt = name.rfind('.');
  if (punkt == std::string::npos) return Bildart::unbekannt;
  const std::string ext = grossbuchstaben(name.substr(punkt));
  struct Eintrag {
    const char* ext;
    Bildart art;
  };
  static const Eintrag tabelle[] = {{".BMP", Bildart::BMP},  {".GIF", Bildart::GIF},  {".JPG", Bildart::JPEG},
                                    {".JPEG", Bildart::JPEG}, {".PCD", Bildart::PCD}, {".PCX", Bildart::PCX},
                                    {".PNG", Bildart::PNG},  {".PSD", Bildart::PSD},  {".TIF", Bildart::TIFF},
                                    {".TIFF", Bildart::TIFF}};
  for (const Eintrag& e : tabelle)
    if (ext == e.ext) return e.art;
  return Bildart::unbekannt;
}

bool bildartlesbar(Bildart art) {
  switch (art) {
    case Bildart::unbekannt:
      return false;
    case Bildart::PSD:
    case Bildart::PCD:
    case Bildart::PCX:
      return magicklesbar(art);
    // A new Bildart would land here and count as readable; it then needs a case in bilddekodieren
    // as well.
    default:
      return true;
  }
}

bool bilddekodieren(Bildart art, const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler) {
  ergebnis = Bilddatei{};
  fehler.clear();
  if (art == Bildart::unbekannt) return scheitern(fehler, Bildformatunbekannt);
  if (!daten || groesse == 0) return scheitern(fehler, Bildbeschaedigt);
  bool ok = false;
  try {
    switch (art) {
      case Bildart::BMP:
        ok = bmplesen(daten, groesse, ergebnis, fehler);
        break;
      case Bildart::PNG:
        ok = pnglesen(daten, groesse, ergebnis, fehler);
        break;
      case Bildart::JPEG:
        ok = jpeglesen(daten, groesse, ergebnis, fehler);
        break;
      case Bildart::GIF:
        ok = giflesen(daten, groesse, ergebnis, fehler);
        break;
      case Bildart::TIFF:
        ok = tiffeinlesen(daten, groesse, ergebnis, fehler);
        break;
      case Bildart::PSD:
      case Bildart::PCD:
      case Bildart::PCX:
        ok = magickdekodieren(art, daten, groesse, ergebnis.bild, fehler);
        break;
      case Bildart::unbekannt:
        break;
    }
  } catch (const std::bad_alloc&) {
    ok = scheitern(fehler, Bildzugross);
  } catch (...) {
    ok = scheitern(fehler, Bildbeschaedigt);
  }
  if (ok && ergebnis.bild.empty()) ok = scheitern(fehler, Bildbeschaedigt);
  if (!ok) {
    ergebnis = Bilddatei{};
    if (fehler.empty()) fehler = Bildbeschaedigt;
  }
  return ok;
}

bool bilddateilesen(const std::string& datei, Bilddatei& ergebnis, std::string& fehler) {
  ergebnis = Bilddatei{};
  const Bildart art = bildartausname(datei);
  // Decided by the name before the file is opened, so an unknown extension is reported even when
  // the file is missing.
  if (art == Bildart::unbekannt) return scheitern(fehler, Bildformatunbekannt);
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return scheitern(fehler, Bildnichtlesbar);
  std::vector<uint8_t> bytes;
  try {
    ein.seekg(0, std::ios::end);
    const std::streamoff laenge = ein.tellg();
    if (laenge < 0) return scheitern(fehler, Bildnichtlesbar);
    // A file this large cannot be a picture we would keep.
    if (uint64_t(laenge) > uint64_t(Bildpixelgrenze) * 8) return scheitern(fehler, Bildzugross);
    bytes.resize(size_t(laenge));
    ein.seekg(0);
    // An empty file passes here, as reading 0 bytes succeeds, and is refused by bilddekodieren as
    // damaged.
    if (!ein.read(reinterpret_cast<char*>(bytes.data()), laenge)) return scheitern(fehler, Bildnichtlesbar);
  } catch (const std::bad_alloc&) {
    return scheitern(fehler, Bildzugross);
  }
  return bilddekodieren(art, bytes.data(), bytes.size(), ergebnis, fehler);
}

Image maskenbild(const Bilddatei& datei) {
  Image maske(datei.bild.width(), datei.bild.height());
  const int32_t w = maske.width(), h = maske.height();
  // Without a plane of the right size each pixel counts as opaque and the mask is 255 throughout;
  // otherwise the alpha value goes into all three bytes, 128 as 128, 128, 128.
  const bool mitalpha = datei.alpha.size() == size_t(w) * size_t(h);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* z = maske.scanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t a = mitalpha ? datei.alpha[size_t(y) * size_t(w) + size_t(x)] : 255;
      z[3 * x] = z[3 * x + 1] = z[3 * x + 2] = a;
    }
  }
  return maske;
}

}  // namespace kv::platform
