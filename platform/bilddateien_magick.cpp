// PSD, PCD and PCX pictures through GraphicsMagick, kept apart from the other
// readers because the library's C names share the global namespace.
#include "platform/bilddateien_magick.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <magick/api.h>

namespace kv::platform {

namespace {

bool scheitern(std::string& fehler, const char* text) {
  fehler = text;
  return false;
}

bool groesseerlaubt(int64_t breite, int64_t hoehe) {
  return breite > 0 && hoehe > 0 && breite <= Bildseitengrenze && hoehe <= Bildseitengrenze &&
         breite * hoehe <= Bildpixelgrenze;
}

void magickstarten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    ExceptionInfo ausnahme;
    GetExceptionInfo(&ausnahme);
    InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &ausnahme);
    DestroyExceptionInfo(&ausnahme);
    // Hostile headers must not make the library allocate without bound or
    // spill its pixel cache onto the disk.
    SetMagickResourceLimit(WidthResource, Bildseitengrenze);
    SetMagickResourceLimit(HeightResource, Bildseitengrenze);
    SetMagickResourceLimit(PixelsResource, Bildpixelgrenze);
    SetMagickResourceLimit(MemoryResource, int64_t(2) * 1024 * 1024 * 1024);
    SetMagickResourceLimit(MapResource, 0);
    SetMagickResourceLimit(DiskResource, 0);
  });
}

// Whether the bytes begin the way a file of that kind must.
bool magickkopf(Bildart art, const uint8_t* d, size_t n) {
  switch (art) {
    case Bildart::PSD:
      return n >= 26 && std::memcmp(d, "8BPS", 4) == 0;
    case Bildart::PCX:
      return n >= 128 && d[0] == 0x0A && d[2] <= 1;
    case Bildart::PCD:
      return n >= 0x800 + 7 && std::memcmp(d + 0x800, "PCD_IPI", 7) == 0;
    default:
      return false;
  }
}

// The size the header states (PSD and PCX); 0 by 0 for PCD, whose sizes are fixed.
void kopfgroesse(Bildart art, const uint8_t* d, int64_t& breite, int64_t& hoehe) {
  const auto be32 = [d](size_t i) { return int64_t(d[i]) << 24 | int64_t(d[i + 1]) << 16 | int64_t(d[i + 2]) << 8 | d[i + 3]; };
  const auto le16 = [d](size_t i) { return int64_t(d[i]) | int64_t(d[i + 1]) << 8; };
  breite = hoehe = 0;
  if (art == Bildart::PSD) {
    hoehe = be32(14);
    breite = be32(18);
  } else if (art == Bildart::PCX) {
    breite = le16(8) - le16(4) + 1;
    hoehe = le16(10) - le16(6) + 1;
  }
}

const char* magickname(Bildart art) { return art == Bildart::PSD ? "PSD" : art == Bildart::PCX ? "PCX" : "PCD"; }

}  // namespace

bool magicklesbar(Bildart art) {
  if (art != Bildart::PSD && art != Bildart::PCX && art != Bildart::PCD) return false;
  magickstarten();
  ExceptionInfo ausnahme;
  GetExceptionInfo(&ausnahme);
  const MagickInfo* info = GetMagickInfo(magickname(art), &ausnahme);
  DestroyExceptionInfo(&ausnahme);
  return info && info->decoder;
}

bool magickdekodieren(Bildart art, const uint8_t* daten, size_t groesse, Image& ergebnis, std::string& fehler) {
  if (!magickkopf(art, daten, groesse)) return scheitern(fehler, Bildbeschaedigt);
  int64_t kb = 0, kh = 0;
  kopfgroesse(art, daten, kb, kh);
  if (art != Bildart::PCD) {
    if (kb <= 0 || kh <= 0) return scheitern(fehler, Bildbeschaedigt);
    if (!groesseerlaubt(kb, kh)) return scheitern(fehler, Bildzugross);
  }
  if (!magicklesbar(art)) return scheitern(fehler, Bildformatfehlt);
  const char* name = magickname(art);
  ImageInfo* info = CloneImageInfo(nullptr);
  if (!info) return scheitern(fehler, Bildzugross);
  // The prefix fixes the reader: the bytes cannot pick another one.
  std::snprintf(info->filename, sizeof info->filename, "%s:", name);
  std::snprintf(info->magick, sizeof info->magick, "%s", name);
  info->subimage = 0;
  info->subrange = 1;
  ExceptionInfo ausnahme;
  GetExceptionInfo(&ausnahme);
  ::Image* bildliste = BlobToImage(info, daten, groesse, &ausnahme);
  const bool speicher = ausnahme.severity == ResourceLimitError;
  bool ok = false;
  if (!bildliste) {
    fehler = speicher ? Bildzugross : Bildbeschaedigt;
  } else if (!groesseerlaubt(int64_t(bildliste->columns), int64_t(bildliste->rows))) {
    fehler = Bildzugross;
  } else {
    const int32_t w = int32_t(bildliste->columns), h = int32_t(bildliste->rows);
    Image bild{w, h};
    ok = true;
    for (int32_t y = 0; y < h && ok; ++y)
      ok = DispatchImage(bildliste, 0, y, unsigned(w), 1, "BGR", CharPixel, bild.scanLine(y),
                                    &ausnahme) != MagickFail;
    if (ok)
      ergebnis = std::move(bild);
    else
      fehler = Bildbeschaedigt;
  }
  if (bildliste) DestroyImageList(bildliste);
  DestroyExceptionInfo(&ausnahme);
  DestroyImageInfo(info);
  return ok;
}

}  // namespace kv::platform
