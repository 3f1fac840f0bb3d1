#include "edit/anwaehlen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswahlfilter.h"
#include "edit/auswerten.h"
#include "edit/gruppenklammern.h"
#include "edit/markieren.h"
#include "edit/objektpunkte.h"
#include "platform/ereignisse.h"
#include "platform/graphics.h"
#include "platform/region.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

constexpr double Grad = 3.14159265358979323846 / 180.0;

double radius() { return double(std::clamp<int>(Fangradius, 1, 20)); }

int32_t pixelrunden(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9)));
}

// A pixel frame: screen pixels (origin subtracted) or plane pixels.
struct Rahmen {
  bool ebene = false;  // plane pixels: the view origin is not subtracted
  double x(double w) const { return ebene ? core::pixellaenge(w) : core::pixelx(w); }
  double y(double w) const { return ebene ? core::pixellaenge(w) : core::pixely(w); }
  double weltx(double p) const { return ebene ? core::weltlaenge(p) : core::weltx(p); }
  double welty(double p) const { return ebene ? core::weltlaenge(p) : core::welty(p); }
  double ursprungx() const { return ebene ? 0 : core::ursprungpixelx(); }
  double ursprungy() const { return ebene ? 0 : core::ursprungpixely(); }
};

Rahmen bildschirm() { return {false}; }
Rahmen ebene() { return {true}; }

// The state of one walk: the running best and the candidates' bookkeeping.
struct Suche {
  int32_t x = 0, y = 0;  // the click
  double r = 1;
  double beste = 1;
  int32_t ergebnis = 0;
  int32_t eintrag = 0;   // the entry under test
  int32_t t = 0, t2 = 0;  // nesting counters
  int32_t tiefe = 0;      // depth of the best
  bool liste = true;      // hits go to Trefferliste
  bool strikt = false;    // segments count only below r (the single-entry test)
  bool getroffen = false; // the entry under test yielded a candidate

  bool istbestes() const { return ergebnis == eintrag; }

  void listen(bool ja) {
    if (!ja || !liste || t != 0 || Trefferanzahl >= 5000) return;
    Trefferliste[Trefferanzahl] = eintrag;
    ++Trefferanzahl;
  }
  void bester(double d) {
    beste = d;
    ergebnis = eintrag;
    tiefe = t;
    Gruppenauswahltiefe = t2;
  }
  // Segment candidate in the frame's pixels.
  void strecke(double x1, double y1, double x2, double y2, bool linie = false) {
    if (!streckegetroffen(x, y, x1, y1, x2, y2)) return;
    const double d = Trefferabstand;
    if (strikt && !(d < r)) return;
    getroffen = true;
    if (d < beste && d <= r) bester(d);
    listen(linie ? d <= r : d < r);
  }
  // Area candidate over Punktx/Punkty 1..n (world units).
  void flaeche(int32_t n, bool inliste = true) {
    if (!punktinpolygon(n, x, y)) return;
    getroffen = true;
    if (r / 2 < beste) bester(r / 2);
    if (inliste) listen(true);
  }
};

void punkt(int32_t k, double x, double y) {
  Punktx[size_t(k)] = x;
  Punkty[size_t(k)] = y;
}

// Arc, circle, ellipse: 36 chords, or the filled area.
void bogentesten(Suche& s, int32_t i, const Rahmen& f) {
  double cx, cy, rx, ry;
  float a1, a2, a3;
  holebogen(i, cx, cy, rx, ry, a1, a2, a3);
  const double schritt = (double(a2) - a1) / 36;
  if (holelinienart(i) >= 0) {
    double px, py;
    bogenpunkt(cx, cy, rx, ry, a3, a1, px, py);
    for (int k = 1; k <= 36 && !s.istbestes(); ++k) {
      double qx, qy;
      bogenpunkt(cx, cy, rx, ry, a3, a1 + k * schritt, qx, qy);
      s.strecke(f.x(px), f.y(py), f.x(qx), f.y(qy));
      px = qx;
      py = qy;
    }
    return;
  }
  const bool voll = double(a2) - a1 == 360;
  int32_t n = 0;
  if (!voll) punkt(++n, cx, cy);
  double a = a1;
  double px, py;
  if (schritt > 0) {
    while (a < double(a2) - schritt && n < Punktlistenmaximum - 3) {
      bogenpunkt(cx, cy, rx, ry, a3, a, px, py);
      punkt(++n, px, py);
      a += schritt;
    }
  }
  bogenpunkt(cx, cy, rx, ry, a3, a2, px, py);
  punkt(++n, px, py);
  if (!voll) punkt(++n, cx, cy);
  s.flaeche(n);
}

void viereckeladen(double x1, double y1, double x2, double y2, double x3, double y3) {
  punkt(1, x1, y1);
  punkt(2, x2, y2);
  punkt(3, x2 + x3 - x1, y2 + y3 - y1);
  punkt(4, x3, y3);
}

// A curve flattened in Polygonx/Polygony 1..c; `welt` tells whether the
// points are world units (else pixels of frame f).
void kurvetesten(Suche& s, int32_t c, bool gefuellt, bool welt, const Rahmen& f) {
  const int32_t n = c + 1;  // Polygonpunktanzahl
  if (n <= 3) return;
  if (gefuellt) {
    const int32_t m = std::min(c, Punktlistenmaximum - 1);
    for (int32_t k = 1; k <= m; ++k) {
      const double px = welt ? Polygonx[size_t(k)] : f.weltx(Polygonx[size_t(k)]);
      const double py = welt ? Polygony[size_t(k)] : f.welty(Polygony[size_t(k)]);
      punkt(k, px, py);
    }
    punkt(m + 1, Punktx[1], Punkty[1]);
    s.flaeche(m + 1);
    return;
  }
  for (int32_t j = 1; j <= n - 2; ++j) {
    double x1 = Polygonx[size_t(j)], y1 = Polygony[size_t(j)];
    double x2 = Polygonx[size_t(j + 1)], y2 = Polygony[size_t(j + 1)];
    if (welt) {
      x1 = f.x(x1);
      y1 = f.y(y1);
      x2 = f.x(x2);
      y2 = f.y(y2);
    }
    s.strecke(x1, y1, x2, y2);
  }
}

// Chords of 1 degree of the arc about (cx, cy) with radius rr (pixels) from a1 while a < a2 - 1.
void winkelbogentesten(Suche& s, double cx, double cy, double rr, double a1, double a2, bool fruehende) {
  double a = a1;
  double px = cx + rr * std::cos(a * Grad), py = cy - rr * std::sin(a * Grad);
  int schritte = 0;
  while (a < a2 - 1 && schritte < 720) {
    if (fruehende && s.istbestes()) return;
    a += 1;
    ++schritte;
    const double qx = cx + rr * std::cos(a * Grad), qy = cy - rr * std::sin(a * Grad);
    s.strecke(px, py, qx, qy);
    px = qx;
    py = qy;
  }
}

enum class Textgriff { keiner, gegriffen };

// The value-text frame of dimension i; a click inside grabs it when the
// dimension is in the selection scope.
Textgriff masstexttesten(Suche& s, int32_t i, uint8_t art, const double* wx, const double* wy, bool vollneuzeichnen) {
  bemassungstextrahmen(art, wx[0], wy[0], wx[1], wy[1], wx[2], wy[2], wx[3], wy[3]);
  if (!punktinpolygon(5, s.x, s.y)) return Textgriff::keiner;
  const uint8_t L = holeebene(i), F = holeunterebene(i);
  const bool imbereich = (L == aktuellesPlanteil && F == aktuelleFolie) ||
                         (L == aktuellesPlanteil && Auswahlfolien == 1) || Auswahlplanteile == 1;
  if (!imbereich) {
    if (Trefferanzahl < 5000) {
      Trefferliste[Trefferanzahl] = i;
      ++Trefferanzahl;
    }
    return Textgriff::keiner;
  }
  for (int k = 1; k <= 5; ++k) {
    Masstextrahmenx[size_t(k)] = Punktx[size_t(k)];
    Masstextrahmeny[size_t(k)] = Punkty[size_t(k)];
  }
  Auswahldienste& d = auswahldienste();
  core::dienstaufrufen(d.clr);
  Ankerx = -1;
  Ankery = -1;
  markierungaufheben();
  aktuellesObjekt = i;
  Rahmenlinks = 1000000;
  Rahmenunten = 1000000;
  Rahmenrechts = -1000000;
  Rahmenoben = -1000000;
  for (int k = 1; k <= 4; ++k) grenzenerweitern(Masstextrahmenx[size_t(k)], Masstextrahmeny[size_t(k)]);
  Markierungaktiv = 1;
  Auswahlrahmen = {pixelrunden(core::pixellaenge(Rahmenlinks) - 10), pixelrunden(core::pixellaenge(Rahmenunten) - 10),
                   pixelrunden(core::pixellaenge(Rahmenrechts) + 10), pixelrunden(core::pixellaenge(Rahmenoben) + 10)};
  Rahmensichtbar = 1;
  Bereichsfunktionen = 1;
  Markierungunterdrueckt = 1;
  if (vollneuzeichnen) core::dienstaufrufen(d.Figurzeichnen);
  core::dienstaufrufen(d.rahmenzeichnen);
  s.ergebnis = i;
  return Textgriff::gegriffen;
}

Textgriff bemassungtesten(Suche& s, int32_t i, const Rahmen& f, bool einzeltest) {
  double wx[4], wy[4];
  uint8_t art = 0;
  holebemassung(i, Bildursprungx, Bildursprungy, wx[0], wy[0], wx[1], wy[1], wx[2], wy[2], wx[3], wy[3], art);
  if (Funktionscode == 316 && art == 2 && Kotendarstellung == 1) return Textgriff::keiner;
  double x[4], y[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = pixelrunden(f.x(wx[k]));
    y[k] = pixelrunden(f.y(wy[k]));
  }
  const bool textfrei = !einzeltest && Umschalttaste == 0 && Funktionscode != 316;
  if (art >= 1 && art <= 6) {
    s.strecke(x[0], y[0], x[1], y[1]);
    if (textfrei) return masstexttesten(s, i, art, wx, wy, true);
    return Textgriff::keiner;
  }
  switch (art) {
    case 12:
    case 13: {
      const bool vorher = s.getroffen;
      s.getroffen = false;
      s.strecke(x[2], y[2], x[3], y[3]);
      if (!s.getroffen && !einzeltest) {
        const double S = Massymbolgroesse;
        const double h = std::sqrt(std::max(0.0, S * S - (S / 2) * (S / 2)));
        const double ay = wy[3] <= wy[2] ? wy[2] - h : wy[2] + h;
        punkt(1, wx[3], ay);
        punkt(2, wx[3] + S / 2, ay);
        punkt(3, wx[3] - S / 2, ay);
        punkt(4, wx[3], wy[2]);
        s.flaeche(4);
      }
      s.getroffen = s.getroffen || vorher;
      if (textfrei) return masstexttesten(s, i, art, wx, wy, false);
      return Textgriff::keiner;
    }
    case 10: {
      // The legs from the value-text position.
      const double cx = pixelrunden(f.x(Masstextpositionx + Bildursprungx));
      const double cy = pixelrunden(f.y(Masstextpositiony + Bildursprungy));
      float a1 = 0, a2 = 0;
      winkelberechnen(wx[0], wy[0], wx[1], wy[1], a1);
      winkelberechnen(wx[0], wy[0], wx[2], wy[2], a2);
      const double L = wx[3];
      for (float a : {a1, a2})
        s.strecke(cx, cy, cx + pixelrunden(core::pixellaenge(std::cos(a * Grad) * L)),
                  cy - pixelrunden(core::pixellaenge(std::sin(a * Grad) * L)));
      return Textgriff::keiner;
    }
    case 11: {
      double vx = 0, vy = 0;
      schnittpunktberechnen(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], vx, vy);
      float a1 = 0, a2 = 0;
      winkelberechnengedreht(vx, vy, x[0], y[0], a1);
      winkelberechnengedreht(vx, vy, x[2], y[2], a2);
      double e = a2;
      if (e < a1) e += 360;
      winkelbogentesten(s, vx, vy, std::hypot(x[3] - vx, y[3] - vy), a1, e, Funktionscode != 316);
      s.strecke(x[0], y[0], x[1], y[1]);
      s.strecke(x[2], y[2], x[3], y[3]);
      return Textgriff::keiner;
    }
    case 14: {
      float a1 = 0, a2 = 0;
      winkelberechnengedreht(x[0], y[0], x[1], y[1], a1);
      winkelberechnengedreht(x[0], y[0], x[2], y[2], a2);
      double e = a2;
      if (e < a1) e += 360;
      winkelbogentesten(s, x[0], y[0], std::hypot(x[3] - x[0], y[3] - y[0]), a1, e, false);
      return Textgriff::keiner;
    }
    case 7:
      s.strecke(x[2], y[2], x[3], y[3]);
      s.strecke(x[2], y[2], (x[0] + x[1]) / 2, (y[0] + y[1]) / 2);
      return Textgriff::keiner;
    case 8:
    case 9:
      s.strecke(x[2], y[2], x[3], y[3]);
      s.strecke(x[2], y[2], x[1], y[1]);
      return Textgriff::keiner;
    default: return Textgriff::keiner;
  }
}

// The per-kind test of one entry. `einzeltest`: the single-entry hit test
// (plane pixels, rounded points, polygons as areas, no value texts).
Textgriff eintragtesten(Suche& s, int32_t i, bool einzeltest) {
  const Rahmen f = einzeltest ? ebene() : bildschirm();
  auto px = [&](double w) { return einzeltest ? double(pixelrunden(f.x(w))) : f.x(w); };
  auto py = [&](double w) { return einzeltest ? double(pixelrunden(f.y(w))) : f.y(w); };
  switch (Objektart[i]) {
    case artLinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      s.strecke(px(x1), py(y1), px(x2), py(y2), true);
      return Textgriff::keiner;
    }
    case artPolygon: {
      const int32_t n = std::min(holepolygonpunkte(i), Punktlistenmaximum);
      if (einzeltest || holelinienart(i) < 0) {
        s.flaeche(n);
        return Textgriff::keiner;
      }
      for (int32_t k = 1; k < n; ++k)
        s.strecke(px(Punktx[size_t(k)]), py(Punkty[size_t(k)]), px(Punktx[size_t(k + 1)]), py(Punkty[size_t(k + 1)]));
      return Textgriff::keiner;
    }
    case artVerlauf: {
      const int32_t n = std::min(holepolygonpunkte(i), Punktlistenmaximum);
      s.flaeche(n);
      if (einzeltest) return Textgriff::keiner;
      uint8_t art = 0, hls = 0, gegen = 0;
      holeverlaufsart(i, art, hls, gegen);
      if (art == 6) {
        const int32_t h = pixelrunden(n / 2.0);
        for (int32_t k = 1; k <= h && h + k <= n; ++k) punkt(k, Punktx[size_t(h + k)], Punkty[size_t(h + k)]);
        s.flaeche(std::min(h, n - h));
      } else if (art >= 3 && art <= 5) {
        s.flaeche(n - 1);
      } else if (art == 2 && n >= 8) {
        s.flaeche(4);
        for (int32_t k = 1; k <= 4; ++k) punkt(k, Punktx[size_t(k + 4)], Punkty[size_t(k + 4)]);
        s.flaeche(4, false);
      }
      return Textgriff::keiner;
    }
    case artBogen:
      bogentesten(s, i, f);
      return Textgriff::keiner;
    case artBitmap:
    case artFuellung:
    case artMetafile: {
      double x1, y1, x2, y2, x3, y3;
      bildlage(i, x1, y1, x2, y2, x3, y3);
      viereckeladen(x1, y1, x2, y2, x3, y3);
      s.flaeche(4);
      return Textgriff::keiner;
    }
    case artText:
    case artKommentar: {
      double x[4], y[4];
      holetextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
      for (int k = 0; k < 4; ++k) punkt(k + 1, x[k], y[k]);
      punkt(5, x[0], y[0]);
      s.flaeche(5);
      return Textgriff::keiner;
    }
    case artBezier: {
      double b[8];
      holebezier(i, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
      for (int k = 0; k < 4; ++k) punkt(k + 1, px(b[2 * k]), py(b[2 * k + 1]));
      const int32_t c = kurvepunkteberechnen(4, 0);
      kurvetesten(s, c, holelinienart(i) < 0, false, f);  // the flattened points are pixels of f
      return Textgriff::keiner;
    }
    case artSpline: {
      const int32_t n = holepunkteundfarbe(i);
      if (n < 1) return Textgriff::keiner;
      const int32_t c = kurvepunkteberechnen(n, holesplinedefinition(i));
      kurvetesten(s, c, holelinienart(i) < 0, true, f);
      return Textgriff::keiner;
    }
    case artBemassung: return bemassungtesten(s, i, f, einzeltest);
    default: return Textgriff::keiner;
  }
}

// A line far from the click cannot be hit; construction lines are clipped
// first and so are always tested.
bool linieweitweg(int32_t i, const Suche& s) {
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > Linienliste.kapazitaet()) return false;
  const tliniendaten* l = Linienliste[slot];
  if (!l) return false;
  if (l->linienart >= 60 && l->linienart <= 69) return false;
  const double ax = core::pixelx(l->x1), bx = core::pixelx(l->x2);
  const double ay = core::pixely(l->y1), by = core::pixely(l->y2);
  const double rand = s.r + 1;
  return (ax < s.x - rand && bx < s.x - rand) || (ax > s.x + rand && bx > s.x + rand) ||
         (ay < s.y - rand && by < s.y - rand) || (ay > s.y + rand && by > s.y + rand);
}

void abschluss() {
  Nurberechnen = 0;
  core::dienstaufrufen(auswahldienste().ebenenanzeige);
  Zeigerauswahl = 0;
}

}  // namespace

bool streckegetroffen(int32_t x, int32_t y, double x1, double y1, double x2, double y2) {
  // The pick radius; a finder that widened the capture box round this very
  // point for a thick pen widens it too. A box of another search (elsewhere,
  // or in world units) does not count.
  const double box = (Fangbox[1] - Fangbox[0]) / 2;
  const bool hier = (Fangbox[0] + Fangbox[1]) / 2 == double(x) && (Fangbox[2] + Fangbox[3]) / 2 == double(y);
  const double r = hier && box > radius() && box < 1e6 ? box : radius();
  Trefferabstand = 2 * r;
  double d;
  if (x1 == x2 && y1 == y2) {
    d = std::hypot(x - x1, y - y1);
  } else {
    double fx = 0, fy = 0;
    lotfusspunkt(x1, y1, x2, y2, x, y, fx, fy);
    const bool inx = (x1 - 1 <= fx && fx <= x2 + 1) || (x2 - 1 <= fx && fx <= x1 + 1);
    const bool iny = (y1 - 1 <= fy && fy <= y2 + 1) || (y2 - 1 <= fy && fy <= y1 + 1);
    if (!inx || !iny) return false;
    d = std::hypot(x - fx, y - fy);
  }
  if (!(d <= r)) return false;
  Trefferabstand = d;
  return true;
}

bool punktinpolygon(int32_t n, int32_t x, int32_t y) {
  n = std::min(n, Punktlistenmaximum);
  if (n < 1) return false;
  const Rahmen f = bildschirm();
  const double r = radius();
  double l = f.x(Punktx[1]), re = l, u = f.y(Punkty[1]), o = u;
  for (int32_t k = 2; k <= n; ++k) {
    const double px = f.x(Punktx[size_t(k)]), py = f.y(Punkty[size_t(k)]);
    l = std::min(l, px);
    re = std::max(re, px);
    u = std::min(u, py);
    o = std::max(o, py);
  }
  if (!(l - r < x && x < re + r && u - r < y && y < o + r)) return false;
  std::vector<platform::Point> p;
  p.reserve(size_t(n) + 1);
  for (int32_t k = 1; k <= n; ++k)
    p.push_back({pixelrunden(f.x(Punktx[size_t(k)])), pixelrunden(f.y(Punkty[size_t(k)]))});
  if (!(p.back() == p.front())) p.push_back(p.front());
  const platform::Region bereich =
      platform::Region::fromPolygon(p.data(), int32_t(p.size()), platform::FillMode::Alternate);
  return bereich.contains(x, y);
}

void objektanwaehlen(int32_t x, int32_t y, int32_t& ergebnis) {
  Gruppenauswahltiefe = 0;
  ergebnis = 0;
  Trefferanzahl = 1;
  Klickpunktx = x;
  Klickpunkty = y;
  const uint8_t bereichvorher = Bereichsfunktionen;
  Bereichsfunktionen = 0;
  Markierungunterdrueckt = 0;
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  if (n < 1) {
    abschluss();
    return;
  }
  Suche s;
  s.x = x;
  s.y = y;
  s.r = radius();
  s.beste = s.r;
  Fangbox = {x - s.r, x + s.r, y - s.r, y + s.r};
  Nurberechnen = 1;
  Zeigerauswahl = Funktionscode == 100 ? 1 : 0;
  const uint16_t code = Funktionscode;
  const bool zaehlen = Ablegeauswahl == 0 && code != 130 && code != 316;
  try {
    for (int32_t i = n; i >= 1; --i) {
      const uint8_t art = Objektart[i];
      if (zaehlen && (art == artGruppenende || art == artGruppenanfang) && imzeichnungsstand(i)) {
        const int32_t schritt = art == artGruppenende ? 1 : -1;
        if (Gruppeninnenauswahl != 1) s.t += schritt;
        s.t2 += schritt;
      }
      if ((art == artLinie || art == artWandumriss) && linieweitweg(i, s)) continue;
      if (art == artGruppenanfang || art == artGruppenende || art == artWandlinie) {
        objektwaehlbar(i, s.t);  // keeps Filtergruppenname
        continue;
      }
      if (!objektwaehlbar(i, s.t)) continue;
      if (code == 316 && art != artBemassung) continue;
      s.eintrag = i;
      s.getroffen = false;
      try {
        if (eintragtesten(s, i, false) == Textgriff::gegriffen) {
          ergebnis = s.ergebnis;
          Nurberechnen = 0;
          Zeigerauswahl = 0;
          return;
        }
      } catch (...) {
        if (art != artLinie) throw;
        platform::pause(1);  // a damaged line record: on with the next entry
      }
    }
  } catch (...) {
    platform::pause(1);  // the walk ends; the best hit so far counts
  }
  ergebnis = s.ergebnis;

  if ((code == 140 && Klick2 == 0) || ergebnis == 0) {
    abschluss();
    return;
  }
  const int32_t e = ergebnis;
  const uint8_t L = holeebene(e), F = holeunterebene(e);
  const bool imbereich = (L == aktuellesPlanteil && F == aktuelleFolie) ||
                         (L == aktuellesPlanteil && Auswahlfolien == 1) || Auswahlplanteile == 1 || isthilfslinie(e);
  Auswahldienste& d = auswahldienste();
  if (imbereich) {
    Markiert[e] = Markiert[e] == 1 ? 0 : 1;
    Nurberechnen = 0;
    if (Ablegeauswahl == 0 && code != 130 && Markierfarbmodus < 3) core::dienstaufrufen(d.objektzeichnen, e);
    if (s.tiefe > 0) {
      int32_t anfang = 0;
      umgebendegruppemarkieren(e, s.tiefe, anfang, Markiert[e]);
    }
  } else if (bereichvorher == 0) {
    if (Anklickenaktivieren == 1 && Umschalttaste == 0 && L >= 1 && L <= 250 && F >= 1 && F <= 250) {
      Klickaktivierung = Graustufenebenen == 1 ? 0 : 1;
      Planteilfolie[L] = F;
      core::dienstaufrufen(d.Planteilaktivierenklick, L);
      core::dienstaufrufen(d.folieaktivierenKlick, F);
      Klickaktivierung = 0;
    }
    ergebnis = 0;
  } else {
    Ankerx = -1;
    Ankery = -1;
    ebenemarkieren(L, 0);
    markierungauswerten();
    if (Markierungaktiv == 1) {
      Auswahlrahmen = {pixelrunden(core::pixellaenge(Rahmenlinks) - 10),
                       pixelrunden(core::pixellaenge(Rahmenunten) - 10),
                       pixelrunden(core::pixellaenge(Rahmenrechts) + 10),
                       pixelrunden(core::pixellaenge(Rahmenoben) + 10)};
      Rahmensichtbar = 1;
      Bereichsfunktionen = 1;
      core::dienstaufrufen(d.Figurzeichnen);
      core::dienstaufrufen(d.rahmenzeichnen);
    }
    if (Ablegeauswahl == 0 && code != 130) core::dienstaufrufen(d.pfeilaktiv);
    if (d.koordinateneingabesichtbar && d.koordinateneingabesichtbar())
      core::dienstaufrufen(d.koordinateneingabeeinrichten);
  }
  abschluss();
}

bool objekttreffertest(int32_t x, int32_t y, int32_t eintrag) {
  bool treffer = false;
  if (eintrag >= 1 && eintrag <= std::min(Objektanzahl, Eintraganzahl) && satzvorhanden(eintrag)) {
    Suche s;
    s.x = x;
    s.y = y;
    s.r = radius();
    s.beste = s.r;
    s.liste = false;
    s.strikt = true;
    s.eintrag = eintrag;
    Fangbox = {x - s.r, x + s.r, y - s.r, y + s.r};
    Nurberechnen = 1;
    // Areas are tested in screen pixels.
    const Rahmen f = bildschirm();
    s.x = x;
    s.y = y;
    try {
      const uint8_t art = Objektart[eintrag];
      const bool flaechenart = art == artPolygon || art == artVerlauf || art == artBitmap || art == artFuellung ||
                               art == artMetafile || art == artText || art == artKommentar ||
                               ((art == artBogen || art == artBezier || art == artSpline) && holelinienart(eintrag) < 0);
      if (flaechenart) {
        s.x = pixelrunden(x - f.ursprungx());
        s.y = pixelrunden(y - f.ursprungy());
      }
      eintragtesten(s, eintrag, true);
      treffer = s.getroffen;
    } catch (...) {
      treffer = false;
    }
  }
  Nurberechnen = 0;
  Zeigerauswahl = 0;
  return treffer;
}

}  // namespace kv::edit
