#include "edit/objektsuche.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/attribute.h"
#include "core/auswahl.h"
#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "edit/anwaehlen.h"
#include "edit/auswahlfilter.h"
#include "edit/objektpunkte.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

using core::pixelx;
using core::pixely;
int32_t trefferpixel(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9)));
}
double radius() { return double(std::clamp<int>(Fangradius, 1, 20)); }

void fangboxsetzen(double x, double y, double r) { Fangbox = {x - r, x + r, y - r, y + r}; }

// Sets Auswahlunbeschraenkt for one search and clears it at the end.
struct Unbeschraenkt {
  explicit Unbeschraenkt(uint8_t wert) { Auswahlunbeschraenkt = wert == 1 ? 1 : 0; }
  ~Unbeschraenkt() { Auswahlunbeschraenkt = 0; }
};

// The common walk from the top: calls `pruefen(i)` for every entry of the
// kinds wanted that passes the filter at its group depth, until it returns true.
template <class F>
void durchsuchen(F&& pruefen) {
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  int32_t tiefe = 0;
  for (int32_t i = n; i >= 1; --i) {
    const uint8_t art = Objektart[i];
    if (art == artGruppenende && imzeichnungsstand(i)) ++tiefe;
    if (art == artGruppenanfang && imzeichnungsstand(i)) --tiefe;
    if (!objektwaehlbar(i, tiefe)) continue;
    if (pruefen(i, art)) return;
  }
}

// The finders' segment test in pixels: the foot of the perpendicular must lie
// in the segment's box widened by one pixel; the distance to it.
bool segmentabstand(double x, double y, double x1, double y1, double x2, double y2, double& d) {
  double fx = 0, fy = 0;
  lotfusspunkt(x1, y1, x2, y2, x, y, fx, fy);
  if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1) return false;
  if (fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1) return false;
  d = std::hypot(fx - x, fy - y);
  return true;
}

bool bildsuchen(int32_t x, int32_t y, int32_t i, bool metafile) {
  double x1, y1, x2, y2, x4, y4;
  if (metafile)
    holemetafilelage(i, x1, y1, x2, y2, x4, y4);
  else
    holebitmaplage(i, x1, y1, x2, y2, x4, y4);
  Punktx[1] = x1;
  Punkty[1] = y1;
  Punktx[2] = x2;
  Punkty[2] = y2;
  Punktx[3] = x2 + x4 - x1;
  Punkty[3] = y2 + y4 - y1;
  Punktx[4] = x4;
  Punkty[4] = y4;
  return punktinpolygon(4, x, y);
}

}  // namespace

void textanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt) {
  ergebnis = 0;
  if (Objektanzahl <= 0) return;
  Unbeschraenkt u(unbeschraenkt);
  fangboxsetzen(x, y, radius());
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artText) return false;
    double p[8];
    holetextrahmen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    for (int k = 0; k < 4; ++k) {
      Punktx[size_t(k + 1)] = p[2 * k];
      Punkty[size_t(k + 1)] = p[2 * k + 1];
    }
    Punktx[5] = p[0];
    Punkty[5] = p[1];
    if (punktinpolygon(5, x, y)) ergebnis = i;  // on down: the lowest-numbered hit stays
    return false;
  });
}

void bemassungstextanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt) {
  ergebnis = 0;
  if (Objektanzahl <= 0) return;
  Unbeschraenkt u(unbeschraenkt);
  fangboxsetzen(x, y, radius());
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artBemassung) return false;
    double p[8];
    uint8_t typ = 0;
    holebemassung(i, Bildursprungx, Bildursprungy, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], typ);
    bemassungstextrahmen(typ, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    if (punktinpolygon(5, x, y)) ergebnis = i;
    return false;
  });
}

void kurveanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t unbeschraenkt) {
  ergebnis = 0;
  if (Objektanzahl <= 0) return;
  Unbeschraenkt u(unbeschraenkt);
  fangboxsetzen(x, y, radius());
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artBezier && art != artSpline) return false;
    const int32_t c = kurveberechnen(i);
    const int32_t anzahl = c + 1;  // Polygonpunktanzahl
    if (anzahl <= 3) return false;
    double breite = 1;
    if (Stiftanzeige == 1) {
      const int stift = std::clamp<int>(holeobjektstift(i), 0, int(Stiftbreite.size()) - 1);
      breite = std::max(1, trefferpixel(Stiftbreite[size_t(stift)] / core::zoomteiler() / 2));
    }
    fangboxsetzen(x, y, 1 + breite);
    for (int32_t j = 1; j <= anzahl - 2; ++j) {
      if (streckegetroffen(x, y, trefferpixel(pixelx(Polygonx[size_t(j)])), trefferpixel(pixely(Polygony[size_t(j)])),
                           trefferpixel(pixelx(Polygonx[size_t(j + 1)])), trefferpixel(pixely(Polygony[size_t(j + 1)])))) {
        ergebnis = i;
        return true;
      }
    }
    return false;
  });
  fangboxsetzen(x, y, radius());
}

void polygonanwaehlen(uint8_t unbeschraenkt, int32_t& ergebnis, double x, double y) {
  ergebnis = 0;
  if (Objektanzahl <= 0) return;
  Unbeschraenkt u(unbeschraenkt);
  fangboxsetzen(x, y, radius());
  const double wx = core::weltx(x), wy = core::welty(y);
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artPolygon) return false;
    const int32_t n = std::min(holepolygonpunkte(i), Punktlistenmaximum);
    if (n >= 3 && punktinpolygonwelt(n, wx, wy)) {
      ergebnis = i;
      return true;
    }
    return false;
  });
}

void liniesuchen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t erweitert) {
  ergebnis = 0;
  Unbeschraenkt u(erweitert);
  if (Objektanzahl < 1) return;
  double beste = radius();
  const double toleranz = Suchtoleranzaktiv == 1 && Suchtoleranz > 0 ? Suchtoleranz / core::zoomteiler() : 1;
  auto pruefen = [&](int32_t i, double x1, double y1, double x2, double y2) {
    double d = 0;
    if (!segmentabstand(x, y, pixelx(x1), pixely(y1), pixelx(x2), pixely(y2), d)) return false;
    d /= toleranz;
    if (d < beste && d <= radius()) {
      beste = d;
      ergebnis = i;
      return true;
    }
    return false;
  };
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art == artPolygon && erweitert == 1) {
      const int32_t n = std::min(holepolygonpunkte(i), Punktlistenmaximum);
      for (int32_t j = 1; j < n; ++j)
        if (pruefen(i, Punktx[size_t(j)], Punkty[size_t(j)], Punktx[size_t(j + 1)], Punkty[size_t(j + 1)]))
          Polygonsegment = uint16_t(j);
      return false;
    }
    if (art != artLinie && art != artWandumriss) return false;
    double x1, y1, x2, y2;
    sichtbarelinie(i, x1, y1, x2, y2);
    const int16_t stil = holelinienart(i);
    if (stil >= 60 && stil <= 69 && erweitert != 1) return false;
    pruefen(i, x1, y1, x2, y2);
    return false;
  });
}

void andereliniesuchen(int32_t x, int32_t y, int32_t& ergebnis, int32_t ausgenommen) {
  ergebnis = 0;
  Auswahlunbeschraenkt = 0;
  if (Objektanzahl < 1) return;
  double beste = radius();
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artLinie || i == ausgenommen) return false;
    double x1, y1, x2, y2;
    sichtbarelinie(i, x1, y1, x2, y2);
    double d = 0;
    if (segmentabstand(x, y, pixelx(x1), pixely(y1), pixelx(x2), pixely(y2), d) && d < beste && d <= radius()) {
      beste = d;
      ergebnis = i;
    }
    return false;
  });
  Auswahlunbeschraenkt = 0;
}

void bogenanwaehlen(int32_t x, int32_t y, int32_t& ergebnis, uint8_t erweitert) {
  ergebnis = 0;
  Unbeschraenkt u(erweitert);
  if (Objektanzahl < 1) return;
  fangboxsetzen(x, y, radius());
  double beste = 9999999;
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artBogen) return false;
    double cx, cy, rx, ry;
    float s, e, r;
    holebogen(i, cx, cy, rx, ry, s, e, r);
    double w = 1;
    if (Stiftanzeige == 1) {
      const int stift = std::clamp<int>(holeobjektstift(i), 0, int(Stiftbreite.size()) - 1);
      w = std::max(1, trefferpixel(Stiftbreite[size_t(stift)] / core::zoomteiler() / 2));
    }
    fangboxsetzen(x, y, w + 1);
    const double schritt = bogenschritt(rx, ry);
    double px, py;
    if (holelinienart(i) >= 0) {
      bogenpunkt(cx, cy, rx, ry, r, s, px, py);
      double a = s;
      int schritte = 0;
      auto sehne = [&](double qx, double qy) {
        if (streckegetroffen(x, y, trefferpixel(pixelx(px)), trefferpixel(pixely(py)), trefferpixel(pixelx(qx)),
                             trefferpixel(pixely(qy))) &&
            Trefferabstand < beste) {
          beste = Trefferabstand;
          ergebnis = i;
        }
        px = qx;
        py = qy;
      };
      while (double(e) - schritt > a && ergebnis != i && schritte < 400) {
        a += schritt;
        ++schritte;
        double qx, qy;
        bogenpunkt(cx, cy, rx, ry, r, a, qx, qy);
        sehne(qx, qy);
      }
      double qx, qy;
      bogenpunkt(cx, cy, rx, ry, r, e, qx, qy);
      sehne(qx, qy);
      return false;
    }
    rx += Fangradius * core::zoomteiler();
    ry += Fangradius * core::zoomteiler();
    const bool voll = double(e) - s == 360;
    int32_t n = 0;
    auto punkt = [&n](double qx, double qy) {
      ++n;
      Punktx[size_t(n)] = qx;
      Punkty[size_t(n)] = qy;
    };
    if (!voll) punkt(cx, cy);
    double a = s;
    int schritte = 0;
    do {
      bogenpunkt(cx, cy, rx, ry, r, a, px, py);
      punkt(px, py);
      a += schritt;
      ++schritte;
    } while (a < e && schritte < 400);
    bogenpunkt(cx, cy, rx, ry, r, e, px, py);
    punkt(px, py);
    if (!voll) punkt(cx, cy);
    if (punktinpolygon(n, x, y)) ergebnis = i;
    return false;
  });
  fangboxsetzen(x, y, radius());
}

void bitmapsuchen(int32_t x, int32_t y, int32_t& ergebnis) {
  if (Objektanzahl <= 0) return;
  ergebnis = 0;
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artBitmap || !bildsuchen(x, y, i, false)) return false;
    ergebnis = i;
    return true;
  });
}

void metafilesuchen(int32_t x, int32_t y, int32_t& ergebnis) {
  if (Objektanzahl <= 0) return;
  ergebnis = 0;
  durchsuchen([&](int32_t i, uint8_t art) {
    if (art != artMetafile || !bildsuchen(x, y, i, true)) return false;
    ergebnis = i;
    return true;
  });
}

void wandliniensuchen(int32_t x, int32_t y, int32_t& partner, int32_t& erstelinie) {
  erstelinie = 0;
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  if (n < 1) return;
  fangboxsetzen(x, y, radius());
  for (int32_t i = n; i >= 1; --i) {
    if (Objektart[i] != artWandumriss || !objektwaehlbar(i, 0)) continue;
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    if (streckegetroffen(x, y, trefferpixel(pixelx(x1)), trefferpixel(pixely(y1)), trefferpixel(pixelx(x2)), trefferpixel(pixely(y2)))) {
      erstelinie = i;
      break;
    }
  }
  if (erstelinie == 0) return;
  partner = 0;
  double ax, ay, bx, by;
  holelinie(erstelinie, ax, ay, bx, by);
  float w1 = 0;
  winkelberechnengedreht(ax, ay, bx, by, w1);
  auto passt = [&](int32_t k) {
    if (k == erstelinie || Objektart[k] != artWandumriss || !objektwaehlbar(k, 0)) return false;
    double x1, y1, x2, y2;
    holelinie(k, x1, y1, x2, y2);
    float w2 = 0;
    winkelberechnengedreht(x1, y1, x2, y2, w2);
    const double dw = std::fabs(double(w1) - w2);
    if (!(dw < 1 || std::fabs(dw - 180) < 1 || std::fabs(dw - 360) < 1)) return false;
    double fx = 0, fy = 0;
    lotfusspunkt(ax, ay, bx, by, x1, y1, fx, fy);
    return std::hypot(fx - x1, fy - y1) > 0.1;
  };
  for (int32_t k = erstelinie - 1; k >= 1 && Objektart[k] != artGruppenanfang; --k)
    if (passt(k)) {
      partner = k;
      return;
    }
  for (int32_t k = erstelinie + 1; k <= n && Objektart[k] != artGruppenende; ++k)
    if (passt(k)) {
      partner = k;
      return;
    }
}

void wandlinienanpunkten(uint8_t ebene, const int32_t (&ausgenommen)[6], const double (&px)[3],
                         const double (&py)[3], int32_t (&ergebnis)[3]) {
  double beste[3] = {2, 2, 2};
  for (int32_t& e : ergebnis) e = 0;
  const uint32_t start = platform::tickCount();
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  auto gleich = [](double x1, double y1, double x2, double y2) {
    const double g = Wandabstand / 10;
    return std::fabs(x1) <= 200000 && std::fabs(y1) <= 200000 && std::fabs(x2) <= 200000 &&
           std::fabs(y2) <= 200000 && std::fabs(x1 - x2) < g && std::fabs(y1 - y2) < g;
  };
  for (int32_t i = 1; i <= n; ++i) {
    if (beste[0] <= 0 && beste[1] <= 0 && beste[2] <= 0) break;
    if (Objektart[i] != artWandlinie || !imzeichnungsstand(i) || holeebene(i) != ebene) continue;
    if (std::find(std::begin(ausgenommen), std::end(ausgenommen), i) != std::end(ausgenommen)) continue;
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    for (int k = 0; k < 3; ++k) {
      if (!(beste[k] > 0)) continue;
      if (gleich(px[k], py[k], x1, y1) || gleich(px[k], py[k], x2, y2)) {
        ergebnis[k] = i;
        beste[k] = 0;
        continue;
      }
      double fx = 0, fy = 0;
      lotfusspunkt(x1, y1, x2, y2, px[k], py[k], fx, fy);
      if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1 || fy < std::min(y1, y2) - 1 ||
          fy > std::max(y1, y2) + 1)
        continue;
      const double d = std::hypot(fx - px[k], fy - py[k]);
      if (d < beste[k] && d <= Wandabstand / 3) {
        beste[k] = d;
        ergebnis[k] = i;
      }
    }
  }
  const uint32_t ende = platform::tickCount();
  Wandlaufzeit += std::fabs(double(int32_t(ende)) - double(int32_t(start)));
}

}  // namespace kv::edit
