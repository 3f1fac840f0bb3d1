// Windows BMP files of the bitmaps' transparency masks inside drawing files.
#include <cstring>

#include "files/objektsaetze_intern.h"

namespace kv::files::intern {

namespace {

uint32_t u32an(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16an(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::string bmpbilden(const platform::Image& bild) {
  const uint32_t zeile = uint32_t(bild.stride());
  const uint32_t bilddaten = zeile * uint32_t(bild.height());
  Dateischreiber s;
  s.byte('B');
  s.byte('M');
  s.u32(54 + bilddaten);
  s.u32(0);
  s.u32(54);
  s.u32(40);
  s.i32(bild.width());
  s.i32(bild.height());  // bottom-up
  s.u16(1);
  s.u16(24);
  s.u32(0);  // no compression
  s.u32(bilddaten);
  s.i32(0);
  s.i32(0);
  s.u32(0);
  s.u32(0);
  for (int32_t y = bild.height() - 1; y >= 0; --y)
    s.bytes(std::string_view(reinterpret_cast<const char*>(bild.scanLine(y)), zeile));
  return std::move(s.daten());
}

bool bmplesen(Dateileser& leser, platform::Image& bild) {
  const std::string_view kopf = leser.bytes(14);
  const auto* k = reinterpret_cast<const uint8_t*>(kopf.data());
  if (k[0] != 'B' || k[1] != 'M') return false;
  const uint32_t laenge = u32an(k + 2);
  const uint32_t versatz = u32an(k + 10);
  if (laenge < 26 || laenge - 14 > leser.rest()) throw Dateiende();
  leser.ueberspringen(laenge - 14);
  const uint8_t* d = k;  // the whole file lies in the reader's bytes; offsets from its start
  const size_t n = laenge;

  const uint32_t kopfgroesse = u32an(d + 14);
  int64_t breite, hoehe;
  uint16_t bits;
  uint32_t kompression = 0, farben = 0;
  size_t palettenschritt;
  if (kopfgroesse == 12) {
    breite = u16an(d + 18);
    hoehe = u16an(d + 20);
    bits = u16an(d + 24);
    palettenschritt = 3;
  } else if (kopfgroesse >= 40 && 14 + size_t(kopfgroesse) <= n) {
    breite = int32_t(u32an(d + 18));
    hoehe = int32_t(u32an(d + 22));
    bits = u16an(d + 28);
    kompression = u32an(d + 30);
    farben = u32an(d + 46);
    palettenschritt = 4;
  } else {
    return false;
  }
  if (14 + size_t(kopfgroesse) > n) return false;
  const bool vonoben = hoehe < 0;
  if (vonoben) hoehe = -hoehe;
  if (kompression != 0 || breite <= 0 || hoehe <= 0 || breite > 65535 || hoehe > 65535) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const size_t zeile = ((size_t(breite) * bits + 31) / 32) * 4;
  if (versatz > n || zeile * size_t(hoehe) > n - versatz) return false;

  // Palette of the indexed depths.
  uint32_t palette[256] = {};
  if (bits <= 8) {
    const size_t anzahl = farben == 0 || farben > (1u << bits) ? (1u << bits) : farben;
    const size_t anfang = 14 + kopfgroesse;
    if (anfang + anzahl * palettenschritt > n) return false;
    for (size_t f = 0; f < anzahl; ++f) {
      const uint8_t* q = d + anfang + f * palettenschritt;
      palette[f] = uint32_t(q[2]) | uint32_t(q[1]) << 8 | uint32_t(q[0]) << 16;
    }
  }

  platform::Image ergebnis{int32_t(breite), int32_t(hoehe)};
  for (int64_t r = 0; r < hoehe; ++r) {
    const uint8_t* q = d + versatz + size_t(r) * zeile;
    const int32_t y = int32_t(vonoben ? r : hoehe - 1 - r);
    uint8_t* z = ergebnis.scanLine(y);
    for (int64_t x = 0; x < breite; ++x) {
      if (bits == 24 || bits == 32) {
        const uint8_t* px = q + x * (bits / 8);
        z[3 * x] = px[0];
        z[3 * x + 1] = px[1];
        z[3 * x + 2] = px[2];
      } else {
        const size_t bit = size_t(x) * bits;
        const uint8_t byte = q[bit / 8];
        const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        ergebnis.setPixel(int32_t(x), y, palette[index]);
      }
    }
  }
  bild = std::move(ergebnis);
  return true;
}

}  // namespace kv::files::intern
