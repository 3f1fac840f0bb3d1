#include "raster/bitmapoperationen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/global/status.h"
#include "core/hauptfenster.h"
#include "core/texte.h"
#include "core/undo.h"
#include "raster/bitmaprahmen.h"
#include "render/verlaufrenderer.h"

namespace kv::raster {

using global::Abbruchwunsch;
using global::Beschaeftigt;

namespace {

constexpr uint32_t kWeiss = 0xFFFFFF;

uint8_t begrenzt(double v, double unten = 0, double oben = 255) {
  return uint8_t(naechste(std::clamp(v, unten, oben)));
}

void hls(uint8_t& r, uint8_t& g, uint8_t& b, float dH, float dL, float dS) {
  uint16_t h = 0;
  uint8_t l = 0, s = 0;
  render::rgbzuhls(r, g, b, h, l, s);
  float hn = float(h) + dH;
  if (hn > 360) hn -= 360;
  if (hn < 0) hn += 360;
  const float ln = std::clamp(float(l) + dL, 0.0f, 255.0f);
  const float sn = std::clamp(float(s) + dS, 0.0f, 255.0f);
  render::hlszurgb(uint16_t(naechste(hn)), uint8_t(naechste(ln)), uint8_t(naechste(sn)), r, g, b);
}

// The mask pixel (x, y) under a pure white image pixel becomes transparent.
void weissausstanzen(const platform::Image& bild, platform::Image& maske) {
  const int32_t w = std::min(bild.width(), maske.width()), h = std::min(bild.height(), maske.height());
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = bild.scanLine(y);
    uint8_t* m = maske.scanLine(y);
    for (int32_t x = 0; x < w; ++x, s += 3, m += 3)
      if (s[0] == 255 && s[1] == 255 && s[2] == 255) m[0] = m[1] = m[2] = 0;
  }
}

platform::Image weissemaske(int32_t w, int32_t h) {
  platform::Image m(w, h);
  for (int32_t y = 0; y < h; ++y) std::memset(m.scanLine(y), 255, size_t(m.stride()));
  return m;
}

// The object's mask, or a new white one of the image's size.
platform::Image maskeoderneu(int32_t i, const platform::Image& bild) {
  if (core::bitmaphatmaske(i)) {
    platform::Image m = core::holebitmapmaske(i);
    if (!m.empty()) return m;
  }
  return weissemaske(bild.width(), bild.height());
}

platform::Image bilddekodieren(int32_t i, uint8_t& transparent) {
  double x1, y1, x2, y2, x3, y3;
  platform::Image bild;
  core::holebitmap(i, x1, y1, x2, y2, x3, y3, transparent, bild);
  return bild;
}

// The shared steps 1 and 8 with the guard around an operation of its own order.
template <class F>
void eigenerrahmen(F&& koerper) {
  const int32_t i = markierteBitmap;
  if (!bitmapeintrag(i)) return;
  Beschaeftigt = 1;
  core::dienstaufrufen(core::wartecursor, uint8_t(1));
  bitmapschutz([&] { koerper(i); });
  Beschaeftigt = 0;
  core::dienstaufrufen(core::wartecursor, uint8_t(0));
  core::dienstaufrufen(core::hauptfenster().werkzeugcursor);
}

void figurzeichnen() { core::dienstaufrufen(core::hauptfenster().figurzeichnen); }

}  // namespace

// ---- Rows ----

Bytetabelle stufentabelle() {
  Bytetabelle t{};
  for (int32_t v = 0; v < 256; ++v) t[v] = uint8_t(std::min(255, 16 * naechste(v / 16.0 + 0.5)));
  return t;
}

Bytetabelle kontrasttabelle(double x) {
  const double k = 1 + x / 100;
  Bytetabelle t{};
  for (int32_t v = 0; v < 256; ++v) t[v] = uint8_t(std::clamp(naechste((v - 128) * k) + 128, 0, 255));
  return t;
}

Bytetabelle verschiebungstabelle(double d) {
  Bytetabelle t{};
  for (int32_t v = 0; v < 256; ++v) t[v] = begrenzt(v + d);
  return t;
}

void zeilegraustufen(uint8_t* p, int32_t breite) {
  for (int32_t x = 0; x < breite; ++x, p += 3) p[0] = p[1] = p[2] = luminanz(p[2], p[1], p[0]);
}

void zeileinvertieren(uint8_t* p, int32_t breite) {
  for (int32_t n = 0; n < 3 * breite; ++n) p[n] = uint8_t(255 - p[n]);
}

void zeiletabelle(uint8_t* p, int32_t breite, const Bytetabelle& t) {
  for (int32_t n = 0; n < 3 * breite; ++n) p[n] = t[p[n]];
}

void zeilergb(uint8_t* p, int32_t breite, const Bytetabelle& rot, const Bytetabelle& gruen, const Bytetabelle& blau) {
  for (int32_t x = 0; x < breite; ++x, p += 3) {
    p[0] = blau[p[0]];
    p[1] = gruen[p[1]];
    p[2] = rot[p[2]];
  }
}

void zeilehls(uint8_t* p, int32_t breite, double dH, double dL, double dS) {
  // The conversion costs far more than a look-up: results are kept in a
  // direct-mapped cache of 64K colours for as long as the deltas stay.
  struct Zwischenspeicher {
    double dH = 0, dL = 0, dS = 0;
    bool gueltig = false;
    std::vector<uint32_t> schluessel, wert;  // colour + 1 (0: empty), result
  };
  thread_local Zwischenspeicher z;
  if (!z.gueltig || z.dH != dH || z.dL != dL || z.dS != dS) {
    z.schluessel.assign(65536, 0);
    z.wert.assign(65536, 0);
    z.dH = dH;
    z.dL = dL;
    z.dS = dS;
    z.gueltig = true;
  }
  for (int32_t x = 0; x < breite; ++x, p += 3) {
    const uint32_t c = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    const uint32_t platz = ((c * 2654435761u) >> 16) & 0xFFFF;
    uint32_t ergebnis;
    if (z.schluessel[platz] == c + 1) {
      ergebnis = z.wert[platz];
    } else {
      uint8_t r = p[2], g = p[1], b = p[0];
      hls(r, g, b, float(dH), float(dL), float(dS));
      ergebnis = uint32_t(b) | (uint32_t(g) << 8) | (uint32_t(r) << 16);
      z.schluessel[platz] = c + 1;
      z.wert[platz] = ergebnis;
    }
    p[0] = uint8_t(ergebnis);
    p[1] = uint8_t(ergebnis >> 8);
    p[2] = uint8_t(ergebnis >> 16);
  }
}

void zeilealpha(uint8_t* p, int32_t breite, double d) {
  Bytetabelle t{};
  for (int32_t v = 0; v < 256; ++v) t[v] = begrenzt(v + d, 1, 255);
  for (int32_t x = 0; x < breite; ++x, p += 3) {
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
    p[0] = t[p[0]];
    p[1] = t[p[1]];
    p[2] = t[p[2]];
  }
}

void zeileeinzelpixel(const platform::Image& bild, platform::Image& kopie, int32_t y) {
  const int32_t w = bild.width();
  for (int32_t x = 1; x < w - 1; ++x) {
    const uint32_t r = bild.pixel(x - 1, y - 1);
    if (bild.pixel(x, y) == r) continue;
    bool allegleich = true;
    for (int32_t dy = -1; dy <= 1 && allegleich; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if ((dx != 0 || dy != 0) && bild.pixel(x + dx, y + dy) != r) {
          allegleich = false;
          break;
        }
    if (allegleich) kopie.setPixel(x, y, r);
  }
}

void zeileumrisse(const platform::Image& bild, platform::Image& kopie, int32_t y) {
  const int32_t w = bild.width();
  for (int32_t x = 1; x < w - 1; ++x) {
    const uint32_t c = bild.pixel(x, y);
    if (c == kWeiss) continue;
    const int32_t s4 = (bild.pixel(x - 1, y) == c) + (bild.pixel(x + 1, y) == c) + (bild.pixel(x, y - 1) == c) +
                       (bild.pixel(x, y + 1) == c);
    if (s4 != 4) continue;
    const int32_t s8 = s4 + (bild.pixel(x - 1, y - 1) == c) + (bild.pixel(x + 1, y - 1) == c) +
                       (bild.pixel(x - 1, y + 1) == c) + (bild.pixel(x + 1, y + 1) == c);
    if (s8 >= 7) kopie.setPixel(x, y, kWeiss);
  }
}

bool weicherrandzeichnen(platform::Image& maske, int32_t n) {
  const int32_t w = maske.width(), h = maske.height();
  if (n > w / 3.0) n = naechste(w / 3.0);
  if (n > h / 3.0) n = naechste(h / 3.0);
  if (n <= 0) return false;
  auto setzen = [&](int32_t x, int32_t y, uint8_t g) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = maske.scanLine(y) + 3 * x;
    p[0] = p[1] = p[2] = g;
  };
  for (int32_t i = 0; i <= n; ++i) {
    const uint8_t g = uint8_t(std::clamp(naechste(255.0 / n * i), 0, 255));
    // the closed outline (i, i) (w-i, i) (w-i, h-i) (i, h-i), each side
    // without its end pixel
    for (int32_t x = i; x < w - i; ++x) setzen(x, i, g);
    for (int32_t y = i; y < h - i; ++y) setzen(w - i, y, g);
    for (int32_t x = w - i; x > i; --x) setzen(x, h - i, g);
    for (int32_t y = h - i; y > i; --y) setzen(i, y, g);
  }
  return true;
}

platform::Image gestreckt(const platform::Image& bild, int32_t breite, int32_t hoehe) {
  platform::Image neu(breite, hoehe);
  const int32_t w = bild.width(), h = bild.height();
  if (w <= 0 || h <= 0) return neu;
  std::vector<int32_t> spalte(size_t(std::max(breite, 0)));
  for (int32_t x = 0; x < breite; ++x) spalte[x] = int32_t(int64_t(x) * w / breite);
  for (int32_t y = 0; y < hoehe; ++y) {
    const uint8_t* s = bild.scanLine(int32_t(int64_t(y) * h / hoehe));
    uint8_t* d = neu.scanLine(y);
    for (int32_t x = 0; x < breite; ++x, d += 3) {
      const uint8_t* q = s + 3 * spalte[x];
      d[0] = q[0];
      d[1] = q[1];
      d[2] = q[2];
    }
  }
  return neu;
}

void reduziertegroesse(int32_t w, int32_t h, int32_t n, int32_t& breite, int32_t& hoehe) {
  breite = std::max(1, naechste(w / 100.0 * n));
  hoehe = std::max(1, naechste(h / 100.0 * n));
}

// ---- Colour values ----

void farbehlsaendern(int32_t& farbe, double dH, double dL, double dS) {
  uint8_t r = uint8_t(farbe), g = uint8_t(farbe >> 8), b = uint8_t(farbe >> 16);
  hls(r, g, b, float(dH), float(dL), float(dS));
  farbe = int32_t(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}

void farbergbaendern(int32_t& farbe, double dR, double dG, double dB) {
  const uint8_t r = begrenzt(uint8_t(farbe) + dR), g = begrenzt(uint8_t(farbe >> 8) + dG),
                b = begrenzt(uint8_t(farbe >> 16) + dB);
  farbe = int32_t(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}

// ---- Single-bitmap operations ----

void bitmapgraustufen() {
  bitmapoperation("Umwandeln in Graustufen", Laufart::pixel,
                  [](int32_t r, platform::Image& b, platform::Image&) { zeilegraustufen(b.scanLine(r), b.width()); });
}

void bitmapinvertieren() {
  bitmapoperation("Invertieren", Laufart::pixel,
                  [](int32_t r, platform::Image& b, platform::Image&) { zeileinvertieren(b.scanLine(r), b.width()); });
}

void bitmapstufenreduzieren() {
  const Bytetabelle t = stufentabelle();
  bitmapoperation("Stufen reduzieren", Laufart::pixel,
                  [&t](int32_t r, platform::Image& b, platform::Image&) { zeiletabelle(b.scanLine(r), b.width(), t); });
}

void bitmapeinzelpixel() {
  bitmapoperation("Einzelpixel entfernen", Laufart::nachbarn,
                  [](int32_t r, platform::Image& b, platform::Image& k) { zeileeinzelpixel(b, k, r); });
}

void bitmapumrisse() {
  bitmapoperation("Flächen in Umrisse umwandeln", Laufart::nachbarn,
                  [](int32_t r, platform::Image& b, platform::Image& k) { zeileumrisse(b, k, r); });
}

void bitmapalphatransparenz(double d) {
  eigenerrahmen([d](int32_t i) {
    uint8_t transparent = 0;
    const platform::Image bild = bilddekodieren(i, transparent);
    const bool hatte = core::bitmaphatmaske(i);
    platform::Image maske = maskeoderneu(i, bild);
    if (!hatte && transparent != 0) weissausstanzen(bild, maske);
    Abbruchwunsch = 0;
    core::dienstaufrufen(bitmapstatus().zeigen, std::string("Alphatransparenz ändern"));
    const int32_t h = maske.height();
    if (!zeilenlauf(0, h, h, [&](int32_t r) { zeilealpha(maske.scanLine(r), maske.width(), d); })) return;
    core::dienstaufrufen(bitmapstatus().schliessen);
    i = undoschnappschuss(i);
    core::setzebitmapmaske(i, &maske);
    figurzeichnen();
  });
}

void bitmapweicherrand(int32_t n) {
  eigenerrahmen([n](int32_t i) {
    uint8_t transparent = 0;
    const platform::Image bild = bilddekodieren(i, transparent);
    platform::Image maske = maskeoderneu(i, bild);
    if (!weicherrandzeichnen(maske, n)) return;
    if (transparent != 0) weissausstanzen(bild, maske);
    i = undoschnappschuss(i);
    core::setzebitmapmaske(i, &maske);
    figurzeichnen();
  });
}

void bitmapaufloesungreduzieren(int32_t n) {
  eigenerrahmen([n](int32_t i) {
    uint8_t transparent = 0;
    const platform::Image bild = bilddekodieren(i, transparent);
    int32_t breite = 0, hoehe = 0;
    reduziertegroesse(bild.width(), bild.height(), n, breite, hoehe);
    platform::Image neu = gestreckt(bild, breite, hoehe);
    // the mask is read before anything is stored, so that a damaged one
    // leaves the object as it was
    const bool hatmaske = core::bitmaphatmaske(i);
    platform::Image maske;
    if (hatmaske) maske = gestreckt(core::holebitmapmaske(i), breite, hoehe);
    i = undoschnappschuss(i);
    core::setzebitmap(i, std::move(neu));
    if (hatmaske) core::setzebitmapmaske(i, &maske);
    core::dienstaufrufen(core::hauptfenster().objektzeichnen, i, uint8_t(1));
  });
}

// ---- Colour operations on all marked entries ----

void bitmapfarbenhls(double dH, double dL, double dS) {
  bitmapfarboperation(
      "Farben ändern",
      [=](int32_t r, platform::Image& b, platform::Image&) { zeilehls(b.scanLine(r), b.width(), dH, dL, dS); },
      [=](int32_t& farbe) { farbehlsaendern(farbe, dH, dL, dS); });
}

void bitmapkontrast(double x) {
  const Bytetabelle t = kontrasttabelle(x);
  bitmapfarboperation(
      "Kontrast ändern",
      [&t](int32_t r, platform::Image& b, platform::Image&) { zeiletabelle(b.scanLine(r), b.width(), t); },
      [&t](int32_t& farbe) {
        farbe = int32_t(uint32_t(t[uint8_t(farbe)]) | (uint32_t(t[uint8_t(farbe >> 8)]) << 8) |
                        (uint32_t(t[uint8_t(farbe >> 16)]) << 16));
      });
}

void bitmapfarbenrgb(double dR, double dG, double dB) {
  const Bytetabelle rot = verschiebungstabelle(dR), gruen = verschiebungstabelle(dG),
                    blau = verschiebungstabelle(dB);
  bitmapfarboperation(
      "Farben ändern",
      [&](int32_t r, platform::Image& b, platform::Image&) { zeilergb(b.scanLine(r), b.width(), rot, gruen, blau); },
      [=](int32_t& farbe) { farbergbaendern(farbe, dR, dG, dB); });
}

}  // namespace kv::raster
