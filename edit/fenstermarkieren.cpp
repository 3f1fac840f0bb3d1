#include "edit/fenstermarkieren.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/clipping.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/markierung.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "edit/auswahlfilter.h"
#include "edit/gruppenklammern.h"
#include "edit/objektpunkte.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

struct Fenster {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool innen(double x, double y) const { return xmin < x && x < xmax && ymin < y && y < ymax; }
  // The frame accumulators lie inside.
  bool boxinnen() const {
    return xmin < Rahmenlinks && Rahmenrechts < xmax && ymin < Rahmenunten && Rahmenoben < ymax;
  }
};

Fenster weltfenster(double x1, double y1, double x2, double y2) {
  Fenster f;
  f.xmin = core::weltx(std::min(x1, x2));
  f.xmax = core::weltx(std::max(x1, x2));
  f.ymin = core::welty(std::min(y1, y2));
  f.ymax = core::welty(std::max(y1, y2));
  return f;
}

void rahmenleeren() {
  Rahmenlinks = 10000000;
  Rahmenunten = 10000000;
  Rahmenrechts = -10000000;
  Rahmenoben = -10000000;
}

bool symbolgruppe(const std::string& name) {
  std::string g = name;
  for (char& c : g)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return g.find("SYM") != std::string::npos || g.find("KXS") != std::string::npos ||
         g.find("SY2") != std::string::npos || g.find("DET") != std::string::npos;
}

// The segment has an end strictly inside or crosses the window.
bool streckeberuehrt(const Fenster& f, double x1, double y1, double x2, double y2) {
  if (f.innen(x1, y1) || f.innen(x2, y2)) return true;
  return streckeclippen(x1, y1, f.xmin, f.ymin, f.xmax, f.ymax, x2, y2);
}

// Whether the closed polygon (points rounded to whole units) touches the
// window (its corners rounded likewise): an edge meets it, or the window
// lies inside the polygon by the winding rule.
bool polygonberuehrt(const Fenster& f, const std::vector<double>& xs, const std::vector<double>& ys) {
  const size_t n = xs.size();
  if (n == 0) return false;
  const double l = std::nearbyint(f.xmin), r = std::nearbyint(f.xmax);
  const double o = std::nearbyint(f.ymin), u = std::nearbyint(f.ymax);
  if (!(l < r && o < u)) return false;
  for (size_t k = 0; k < n; ++k) {
    double ax = std::nearbyint(xs[k]), ay = std::nearbyint(ys[k]);
    double bx = std::nearbyint(xs[(k + 1) % n]), by = std::nearbyint(ys[(k + 1) % n]);
    if (ax >= l && ax < r && ay >= o && ay < u) return true;
    if (streckeclippen(ax, ay, l, o, r - 1e-9, u - 1e-9, bx, by)) return true;
  }
  // No edge meets the window: it lies wholly inside or wholly outside.
  const double px = (l + r) / 2, py = (o + u) / 2;
  int32_t umlauf = 0;
  for (size_t k = 0; k < n; ++k) {
    const double ax = std::nearbyint(xs[k]), ay = std::nearbyint(ys[k]);
    const double bx = std::nearbyint(xs[(k + 1) % n]), by = std::nearbyint(ys[(k + 1) % n]);
    const double kreuz = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
    if (ay <= py) {
      if (by > py && kreuz > 0) ++umlauf;
    } else if (by <= py && kreuz < 0) {
      --umlauf;
    }
  }
  return umlauf != 0;
}

void viereckholen(int32_t i, std::vector<double>& xs, std::vector<double>& ys) {
  double x1, y1, x2, y2, x3, y3;
  const uint8_t art = Objektart[i];
  if (art == artText || art == artKommentar) {
    double p[8];
    holetextrahmen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    xs = {p[0], p[2], p[4], p[6]};
    ys = {p[1], p[3], p[5], p[7]};
    return;
  }
  bildlage(i, x1, y1, x2, y2, x3, y3);
  xs = {x1, x2, x2 - x1 + x3, x3};
  ys = {y1, y2, y2 - y1 + y3, y3};
}

void bemassungholen(int32_t i, double* x, double* y, uint8_t& art) {
  holebemassung(i, Bildursprungx, Bildursprungy, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art);
}

// The window rule's extent of a dimension into the frame accumulators.
void bemassungsrahmen(int32_t i, bool fensterregel) {
  double x[4], y[4];
  uint8_t art = 0;
  bemassungholen(i, x, y, art);
  if (art == 10 && fensterregel) {
    winkelbemassunggrenzenerweitern(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    return;
  }
  bemassungsausdehnung(art, x, y, fensterregel, [](double px, double py) { grenzenerweitern(px, py); });
}

// The window selection's test of one entry (not group starts).
void fenstertesten(const Fenster& f, int32_t i) {
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      grenzenerweitern(x1, y1);
      grenzenerweitern(x2, y2);
      if (f.boxinnen())
        Markiert[i] = 1;
      else if (streckeberuehrt(f, x1, y1, x2, y2))
        Rahmenmarkiert[i] = 1;
      if (Kreuzendaktiv == 1 && global::Hilfsgerade == 1 && Hilfsgeradennichtmarkieren == 1) Markiert[i] = 0;
      return;
    }
    case artBitmap:
    case artFuellung:
    case artMetafile:
    case artText:
    case artKommentar: {
      std::vector<double> xs, ys;
      viereckholen(i, xs, ys);
      for (size_t k = 0; k < xs.size(); ++k) grenzenerweitern(xs[k], ys[k]);
      if (f.boxinnen()) Markiert[i] = 1;
      return;
    }
    case artBemassung:
      bemassungsrahmen(i, true);
      if (f.boxinnen()) Markiert[i] = 1;
      return;
    case artPolygon:
    case artVerlauf: {
      const int32_t n = std::min(holepolygonpunkte(i), Punktpuffergroesse);
      for (int32_t k = 1; k <= n; ++k) {
        if (f.innen(Punktx[size_t(k)], Punkty[size_t(k)])) Rahmenmarkiert[i] = 1;
        grenzenerweitern(Punktx[size_t(k)], Punkty[size_t(k)]);
      }
      if (n > 0 && f.boxinnen()) Markiert[i] = 1;
      return;
    }
    case artBezier:
    case artSpline: {
      int32_t n = 4;
      if (Objektart[i] == artBezier)
        holebezier(i, Punktx[1], Punkty[1], Punktx[2], Punkty[2], Punktx[3], Punkty[3], Punktx[4], Punkty[4]);
      else
        n = holepunkteundfarbe(i);
      for (int32_t k = 1; k <= n; ++k)
        if (f.innen(Punktx[size_t(k)], Punkty[size_t(k)])) Rahmenmarkiert[i] = 1;
      const int32_t c = kurveberechnen(i);
      for (int32_t k = 1; k <= c; ++k) grenzenerweitern(Polygonx[size_t(k)], Polygony[size_t(k)]);
      if (c > 0 && f.boxinnen()) Markiert[i] = 1;
      return;
    }
    case artBogen:
      bogenabtasten(i, true, true, [](double x, double y) { grenzenerweitern(x, y); });
      if (f.boxinnen()) Markiert[i] = 1;
      return;
    default: return;
  }
}

// The crossing selection's test of one entry; true when it marked it.
bool kreuzendtesten(const Fenster& f, int32_t i) {
  const uint8_t art = Objektart[i];
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      if (streckeberuehrt(f, x1, y1, x2, y2)) Markiert[i] = 1;
      if (global::Hilfsgerade == 1 && Hilfsgeradennichtmarkieren == 1) Markiert[i] = 0;
      break;
    }
    case artBitmap:
    case artFuellung:
    case artMetafile:
    case artText:
    case artKommentar: {
      std::vector<double> xs, ys;
      viereckholen(i, xs, ys);
      if (polygonberuehrt(f, xs, ys)) Markiert[i] = 1;
      break;
    }
    case artBemassung: {
      double x[4], y[4];
      uint8_t typ = 0;
      bemassungholen(i, x, y, typ);
      if (typ >= 7 && typ <= 11) {
        bemassungsrahmen(i, true);
        const std::vector<double> xs = {Rahmenlinks, Rahmenrechts, Rahmenrechts, Rahmenlinks};
        const std::vector<double> ys = {Rahmenunten, Rahmenunten, Rahmenoben, Rahmenoben};
        if (Rahmenlinks <= Rahmenrechts && polygonberuehrt(f, xs, ys)) Markiert[i] = 1;
      } else if (typ == 12 || typ == 13) {
        if (streckeberuehrt(f, x[2], y[1], x[3], y[1])) Markiert[i] = 1;
      } else if (streckeberuehrt(f, x[0], y[0], x[1], y[1])) {
        Markiert[i] = 1;
      }
      break;
    }
    case artPolygon:
    case artVerlauf: {
      const int32_t n = std::min(holepolygonpunkte(i), Punktpuffergroesse);
      if (n < 1) break;
      if (art == artVerlauf || holelinienart(i) < 0) {
        for (int32_t k = 1; k <= n; ++k)
          if (f.innen(Punktx[size_t(k)], Punkty[size_t(k)])) {
            Markiert[i] = 1;
            break;
          }
        if (Markiert[i] != 1) {
          std::vector<double> xs(Punktx.begin() + 1, Punktx.begin() + 1 + n);
          std::vector<double> ys(Punkty.begin() + 1, Punkty.begin() + 1 + n);
          if (polygonberuehrt(f, xs, ys)) Markiert[i] = 1;
        }
      } else {
        if (n == 1 && f.innen(Punktx[1], Punkty[1])) Markiert[i] = 1;
        for (int32_t k = 1; k < n; ++k)
          if (streckeberuehrt(f, Punktx[size_t(k)], Punkty[size_t(k)], Punktx[size_t(k + 1)], Punkty[size_t(k + 1)])) {
            Markiert[i] = 1;
            break;
          }
      }
      break;
    }
    case artBezier:
    case artSpline: {
      const int32_t c = kurveberechnen(i);
      for (int32_t k = 1; k <= c; ++k)
        if (f.innen(Polygonx[size_t(k)], Polygony[size_t(k)])) {
          Markiert[i] = 1;
          break;
        }
      if (Markiert[i] != 1 && c > 0 && holelinienart(i) < 0) {
        std::vector<double> xs(Polygonx.begin() + 1, Polygonx.begin() + 1 + c);
        std::vector<double> ys(Polygony.begin() + 1, Polygony.begin() + 1 + c);
        if (polygonberuehrt(f, xs, ys)) Markiert[i] = 1;
      }
      break;
    }
    case artBogen: {
      std::vector<double> xs, ys;
      bool innen = false;
      bogenabtasten(i, true, false, [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
        if (f.innen(x, y)) innen = true;
      });
      if (innen) {
        Markiert[i] = 1;
      } else if (holelinienart(i) < 0) {
        double cx, cy, rx, ry;
        float a1, a2, a3;
        holebogen(i, cx, cy, rx, ry, a1, a2, a3);
        xs.push_back(cx);
        ys.push_back(cy);
        if (polygonberuehrt(f, xs, ys)) Markiert[i] = 1;
      }
      break;
    }
    default: break;
  }
  return Markiert[i] == 1;
}

// Runs `lauf(f, n)` over the frame (x1, y1)-(x2, y2) as world window f and
// the entries 1..n in calculation mode; a damaged store ends the walk and is checked.
template <class Lauf>
void fensterlauf(double x1, double y1, double x2, double y2, Lauf lauf) {
  aktuellesObjekt = 0;
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  if (n < 1) return;
  const Fenster f = weltfenster(x1, y1, x2, y2);
  Nurberechnen = 1;
  try {
    lauf(f, n);
  } catch (...) {
    Nurberechnen = 0;
    datenstrukturpruefen();
  }
  Nurberechnen = 0;
}

}  // namespace

int32_t gruppenende(int32_t anfang) {
  const int32_t n = Objektanzahl;
  int32_t tiefe = 0;
  for (int32_t k = anfang; k <= n; ++k) {
    if (!imzeichnungsstand(k)) continue;
    if (Objektart[k] == artGruppenanfang) ++tiefe;
    if (Objektart[k] == artGruppenende && --tiefe == 0) return k;
  }
  return 0;
}

int32_t waehlbaresmitglied(int32_t anfang) {
  const int32_t n = Objektanzahl;
  int32_t tiefe = 1;
  for (int32_t k = anfang + 1; k <= n; ++k) {
    const uint8_t art = Objektart[k];
    const bool lebt = imzeichnungsstand(k);
    if (art == artGruppenanfang) {
      if (lebt) ++tiefe;
    } else if (art == artGruppenende) {
      if (lebt && --tiefe == 0) return 0;
    } else if (objektwaehlbar(k, 0)) {
      return k;
    }
  }
  return 0;
}

void fenstermarkieren(double x1, double y1, double x2, double y2) {
  fensterlauf(x1, y1, x2, y2, [](const Fenster& f, int32_t n) {
    int32_t i = 1;
    while (i <= n) {
      rahmenleeren();
      const uint8_t art = Objektart[i];
      const bool gruppe = art == artGruppenanfang && imzeichnungsstand(i) && satzvorhanden(i) &&
                          (Eintragsbyte[i] == 0 || Fixierungaus == 1);
      if (!objektwaehlbar(i, 0) && !gruppe) {
        ++i;
        continue;
      }
      if (art != artGruppenanfang) {
        fenstertesten(f, i);
        ++i;
        continue;
      }
      if (Rahmenanzeige == 1) {  // members one by one
        ++i;
        continue;
      }
      double gx1, gy1, gx2, gy2;
      holegruppe(i, gx1, gy1, gx2, gy2);
      grenzenerweitern(gx1, gy1);
      grenzenerweitern(gx2, gy2);
      const bool waehlbar = Symbolanzeige != 0 || !symbolgruppe(holegruppenname(i));
      const int32_t ende = gruppenende(i);
      if (f.boxinnen() && waehlbar && waehlbaresmitglied(i) != 0) {
        const int32_t bis = ende > 0 ? ende : n;
        Markiert[i] = 1;
        for (int32_t k = i + 1; k <= bis; ++k)
          if (imzeichnungsstand(k)) Markiert[k] = 1;
      }
      i = ende > 0 ? ende + 1 : n + 1;
    }
  });
}

void kreuzendmarkieren(double x1, double y1, double x2, double y2) {
  fensterlauf(x1, y1, x2, y2, [](const Fenster& f, int32_t n) {
    int32_t tiefe = 0;
    for (int32_t i = n; i >= 1; --i) {
      const uint8_t art = Objektart[i];
      const bool lebt = imzeichnungsstand(i);
      if (lebt && art == artGruppenende) ++tiefe;
      if (lebt && art == artGruppenanfang) --tiefe;
      rahmenleeren();
      if (!lebt || !objektwaehlbar(i, 0)) continue;
      if (Markiert[i] != 1 && (Eintragsbyte[i] == 0 || Fixierungaus == 1)) kreuzendtesten(f, i);
      if (art != artGruppenanfang && art != artGruppenende && Markiert[i] == 1 && tiefe > 0) {
        int32_t anfang = i;
        umgebendegruppemarkieren(i, tiefe, anfang, 1);
        i = anfang;  // on just before the group's start
        tiefe = 0;
      }
    }
  });
}

void bemassungenimfenstermarkieren(double x1, double y1, double x2, double y2) {
  fensterlauf(x1, y1, x2, y2, [](const Fenster& f, int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
      if (Objektart[i] != artBemassung || !imzeichnungsstand(i) || !objektwaehlbar(i, 0)) continue;
      const int32_t slot = Objektindex[i];
      if (slot < 1 || slot > Massliste.kapazitaet() || !Massliste[slot]) continue;
      const tmessdaten& m = bemassungssatz(i);
      if (m.art == 2 && m.textposition == 2) continue;  // number below the dimension line
      rahmenleeren();
      bemassungsrahmen(i, m.art != 14);  // type 14 by P1 and P2 here
      if (f.boxinnen()) Markiert[i] = 1;
    }
  });
}

}  // namespace kv::edit
