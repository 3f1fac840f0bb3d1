#include "platform/bildvorschau.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/bilddateien.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/system.h"

namespace kv::platform {

namespace {

std::string vorschauendung(const std::string& datei) {
  std::string e = std::filesystem::path(datei).extension().string();
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return e;
}

std::map<std::string, Vorschaulader>& vorschaulader() {
  static std::map<std::string, Vorschaulader> lader;
  return lader;
}

Vorschaugrenzen& laufendegrenzen() {
  static Vorschaugrenzen grenzen;
  return grenzen;
}

bool metafilevorschau(const std::string& datei, Image& bild, int32_t& breite, int32_t& hoehe, std::string& fehler) {
  Metafile mf;
  if (!mf.loadFromFile(datei, &fehler)) return false;
  breite = mf.width();
  hoehe = mf.height();
  if (breite <= 0 || hoehe <= 0) {
    fehler = "Das Metafile hat keine Fläche.";
    return false;
  }
  int32_t b = 0, h = 0;
  vorschaumass(breite, hoehe, Vorschaumetafilegrenze, Vorschaumetafilegrenze, b, h);
  bild.resize(b, h);
  RasterCanvas canvas(bild);
  canvas.setBrushColor(clWhite);
  canvas.fillRect(Rect{0, 0, b, h});
  return playMetafile(canvas, mf, Rect{0, 0, b, h}, &fehler);
}

}  // namespace

void vorschauladersetzen(const std::string& endung, Vorschaulader lader) {
  const std::string e = vorschauendung("x" + endung);
  if (lader)
    vorschaulader()[e] = std::move(lader);
  else
    vorschaulader().erase(e);
}

bool vorschaubar(const std::string& datei) {
  const std::string e = vorschauendung(datei);
  if (vorschaulader().count(e)) return true;
  if (e == ".WMF" || e == ".EMF") return true;
  const Bildart art = bildartausname(datei);
  return art != Bildart::unbekannt && bildartlesbar(art);
}

const Vorschaugrenzen& vorschaugrenzen() { return laufendegrenzen(); }

int64_t vorschauzeit(const Vorschaugrenzen& grenzen) {
  if (grenzen.uhr) return grenzen.uhr();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Bildvorschau bildvorschauladen(const std::string& datei, Vorschaugrenzen grenzen) {
  Bildvorschau v;
  if (datei.empty()) return v;
  // A reader may be left for a newer preview (the poll processes the
  // dialog's messages): the limits of this one come back afterwards.
  struct Grenzenzurueck {
    Vorschaugrenzen alt;
    ~Grenzenzurueck() { laufendegrenzen() = std::move(alt); }
  } zurueck{std::exchange(laufendegrenzen(), std::move(grenzen))};
  const std::string pfad = fromWindowsPath(datei);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(pfad, ec)) return v;
  const std::string e = vorschauendung(pfad);
  bool ok = false;
  try {
    const auto lader = vorschaulader().find(e);
    if (lader != vorschaulader().end()) {
      ok = lader->second(pfad, v.bild, v.fehler);
      v.breite = v.bild.width();
      v.hoehe = v.bild.height();
    } else if (e == ".WMF" || e == ".EMF") {
      ok = metafilevorschau(pfad, v.bild, v.breite, v.hoehe, v.fehler);
    } else if (bildartausname(pfad) != Bildart::unbekannt) {
      Bilddatei b;
      ok = bilddateilesen(pfad, b, v.fehler);
      v.bild = std::move(b.bild);
      v.breite = v.bild.width();
      v.hoehe = v.bild.height();
    } else {
      v.fehler = Bildformatunbekannt;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    v.fehler = Bildzugross;
  } catch (const std::exception&) {
    ok = false;
    if (v.fehler.empty()) v.fehler = Bildnichtlesbar;
  }
  if (!ok || v.bild.empty()) {
    if (ok) v.fehler = Bildnichtlesbar;
    v.bild = Image();
    v.breite = v.hoehe = 0;
    return v;
  }
  v.fehler.clear();
  v.gueltig = true;
  v.beschriftung = "Bild (" + std::to_string(v.breite) + " × " + std::to_string(v.hoehe) + ")";
  return v;
}

void vorschaumass(int32_t b, int32_t h, int32_t flaecheb, int32_t flaecheh, int32_t& ergebnisb,
                  int32_t& ergebnish) {
  ergebnisb = ergebnish = 0;
  if (b <= 0 || h <= 0 || flaecheb <= 0 || flaecheh <= 0) return;
  if (b <= flaecheb && h <= flaecheh) {
    ergebnisb = b;
    ergebnish = h;
    return;
  }
  // The side that touches the pane first decides.
  if (int64_t(b) * flaecheh >= int64_t(h) * flaecheb) {
    ergebnisb = flaecheb;
    ergebnish = int32_t(std::max<int64_t>(1, (int64_t(h) * flaecheb + b / 2) / b));
  } else {
    ergebnish = flaecheh;
    ergebnisb = int32_t(std::max<int64_t>(1, (int64_t(b) * flaecheh + h / 2) / h));
  }
}

Image vorschauskalieren(const Image& bild, int32_t flaecheb, int32_t flaecheh) {
  int32_t b = 0, h = 0;
  vorschaumass(bild.width(), bild.height(), flaecheb, flaecheh, b, h);
  if (b == 0) return Image();
  if (b == bild.width() && h == bild.height()) return bild;
  Image aus(b, h);
  const int64_t qb = bild.width(), qh = bild.height();
  // Each target pixel covers the source pixels [x0, x1) × [y0, y1); with the
  // picture at most shrunk, every such span holds at least one pixel.
  std::vector<uint64_t> summe(size_t(b) * 3);
  std::vector<uint32_t> spalte0(size_t(b) + 1);
  for (int32_t x = 0; x <= b; ++x) spalte0[size_t(x)] = uint32_t(int64_t(x) * qb / b);
  for (int32_t y = 0; y < h; ++y) {
    const int64_t y0 = int64_t(y) * qh / h, y1 = std::max(y0 + 1, int64_t(y + 1) * qh / h);
    std::fill(summe.begin(), summe.end(), 0);
    for (int64_t qy = y0; qy < y1; ++qy) {
      const uint8_t* zeile = bild.scanLine(int32_t(qy));
      for (int32_t x = 0; x < b; ++x) {
        const uint32_t x0 = spalte0[size_t(x)], x1 = std::max(x0 + 1, spalte0[size_t(x) + 1]);
        uint64_t s0 = 0, s1 = 0, s2 = 0;
        for (uint32_t qx = x0; qx < x1; ++qx) {
          s0 += zeile[qx * 3];
          s1 += zeile[qx * 3 + 1];
          s2 += zeile[qx * 3 + 2];
        }
        summe[size_t(x) * 3] += s0;
        summe[size_t(x) * 3 + 1] += s1;
        summe[size_t(x) * 3 + 2] += s2;
      }
    }
    uint8_t* ziel = aus.scanLine(y);
    for (int32_t x = 0; x < b; ++x) {
      const uint32_t x0 = spalte0[size_t(x)], x1 = std::max(x0 + 1, spalte0[size_t(x) + 1]);
      const uint64_t n = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      for (int k = 0; k < 3; ++k) ziel[x * 3 + k] = uint8_t((summe[size_t(x) * 3 + size_t(k)] + n / 2) / n);
    }
  }
  return aus;
}

}  // namespace kv::platform
