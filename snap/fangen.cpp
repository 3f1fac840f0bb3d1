#include "snap/fangen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fenster_dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "core/verlauf.h"
#include "platform/cursor.h"
#include "platform/system.h"
#include "snap/hilfslinien.h"
#include "snap/kandidatenliste.h"
#include "snap/koordinateneingabe.h"
#include "snap/raster.h"
#include "snap/schnittpunkte.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;
using core::Objektanzahl;

namespace {

Fangumgebung systemumgebung() {
  return {[] { return platform::cursorPos(); }, [] { return platform::tickCount(); }};
}

}  // namespace

Fangumgebung& fangumgebung() {
  static Fangumgebung u = systemumgebung();
  return u;
}

std::array<int32_t, 2> Fangumgebung::maus() const { return mausposition ? mausposition() : platform::cursorPos(); }

uint32_t Fangumgebung::uhr() const { return zeit ? zeit() : platform::tickCount(); }

void bogenpunkt(double mx, double my, double rx, double ry, float phi, double a, double& x, double& y) {
  const double u = rx * core::cosinusgrad(float(a));
  const double v = -ry * core::sinusgrad(float(a));
  const double c = core::cosinusgrad(phi), s = core::sinusgrad(phi);
  x = mx + u * c + v * s;
  y = my + v * c - u * s;
}

namespace {

// One search: the mouse position, the capture radius and the result.
struct Suche {
  double X, Y;  // mouse, pixels
  double R;     // capture radius, pixels
  double& Px;
  double& Py;

  double abstand(double x, double y) const { return std::hypot(x - X, y - Y); }
  void nehmen(double x, double y) {
    Px = x;
    Py = y;
  }
  // Rule N: the nearest point within the radius.
  bool naechster(double x, double y) {
    const double d = abstand(x, y);
    if (d < Fangabstand && d <= R) {
      Fangabstand = d;
      nehmen(x, y);
      return true;
    }
    return false;
  }
  // Rule P: a placeholder that later points must beat by R - 1.
  bool platzhalter(double x, double y) {
    const double d = abstand(x, y);
    if (d < Fangabstand && d <= R) {
      Fangabstand = R - 1;
      nehmen(x, y);
      return true;
    }
    return false;
  }
  // Rule E: an edge foot counts as at least R - 1 away.
  bool kante(double x, double y) {
    const double d = std::max(abstand(x, y), R - 1);
    if (d < Fangabstand && d <= R) {
      Fangabstand = R - 1;
      nehmen(x, y);
      return true;
    }
    return false;
  }
  // The foot on the segment (pixels) under rule E, when it lies within the
  // segment's box widened by a pixel.
  bool lot(double x1, double y1, double x2, double y2) {
    double fx = 0, fy = 0;
    core::lotfusspunkt(x1, y1, x2, y2, X, Y, fx, fy);
    if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1 || fy < std::min(y1, y2) - 1 ||
        fy > std::max(y1, y2) + 1)
      return false;
    return kante(fx, fy);
  }
};

using core::pixelx;
using core::pixely;

bool einer(uint16_t code, std::initializer_list<uint16_t> liste) {
  return std::find(liste.begin(), liste.end(), code) != liste.end();
}

bool modus(uint8_t flag) { return flag == 1; }

bool punktmodus() {
  return modus(Fangendpunkte) || modus(Fangmittelpunkte) || modus(Fangquadrantenpunkte) || modus(Fangkanten);
}
bool schnittmodus() {
  return modus(Fangschnittlinielinie) || modus(Fangschnittliniekreis) || modus(Fangschnittkreiskreis) ||
         modus(Fangschnittliniepolygon) || modus(Fangschnittpolygonpolygon);
}

// The inner frame of the sheet (world): first corner and far corner.
void innenrahmen(double& x1, double& y1, double& x2, double& y2) {
  const int32_t W = Blattbreite, H = Blatthoehe;
  const bool klein = W < 300 && H < 300;
  const bool links = ((W > H) != klein) != (klein && H <= W && Heftrandlinks == 1);
  x1 = Blattx + (links ? 20 : 5);
  y1 = Blatty + (links ? 5 : 20);
  x2 = double(Blattx) + W - 5;
  y2 = double(Blatty) + H - 5;
}

// Edge feet on the rectangle (world corners) in the order: first y, first x, far y, far x.
void rechteckkanten(Suche& s, double x1, double y1, double x2, double y2) {
  const double l = pixelx(x1), o = pixely(y1), r = pixelx(x2), u = pixely(y2);
  s.lot(l, o, r, o);
  s.lot(l, o, l, u);
  s.lot(l, u, r, u);
  s.lot(r, o, r, u);
}

void rechteckecken(Suche& s, double x1, double y1, double x2, double y2) {
  const double l = pixelx(x1), o = pixely(y1), r = pixelx(x2), u = pixely(y2);
  s.platzhalter(l, o);
  s.platzhalter(r, o);
  s.platzhalter(l, u);
  s.platzhalter(r, u);
}

bool istlinie(uint8_t art) { return art == core::artLinie || art == core::artWandumriss; }

// Nearest whole degree, halves to even.
double ganzgrad(float w) { return std::nearbyint(double(w)); }

// Step 4: the candidate bytes, and the list of the entries set to 1.
void kandidatendurchlauf() {
  const bool ziehen = Funktionscode == 119;
  Kandidatenpruefung pruefen;
  std::vector<int32_t>& liste = fangkandidaten().eintraege;
  liste.clear();
  const double ymin = Fangsuchrahmen[0], ymax = Fangsuchrahmen[1], xmax = Fangsuchrahmen[2],
               xmin = Fangsuchrahmen[3];
  const int32_t linienkapazitaet = core::Linienliste.kapazitaet();
  const int32_t bearbeitet = aktuellesObjekt;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    const uint8_t art = core::holeobjektart(i);
    uint8_t k = 1;
    // A line beside the frame is no candidate whatever the filter says; that
    // test is the cheaper one and goes first.
    if (istlinie(art)) {
      const int32_t index = core::Objektindex[i];
      const core::tliniendaten* r =
          index > 0 && index <= linienkapazitaet ? core::Linienliste[index] : nullptr;
      if (r && r->linienart < 50 && i != bearbeitet) {
        // An ordinary line: its stored points are the ones the snap uses.
        if ((r->y1 < ymin && r->y2 < ymin) || (r->y1 > ymax && r->y2 > ymax) || (r->x1 < xmin && r->x2 < xmin) ||
            (r->x1 > xmax && r->x2 > xmax))
          k = 0;
      } else {
        double x1, y1, x2, y2;
        if (!liniegeclippt(i, x1, y1, x2, y2) || !linieimsuchrahmen(x1, y1, x2, y2)) k = 0;
      }
    }
    if (k == 1) k = pruefen(i);
    if (k == 1 && ((ziehen && core::holemarkierung(i) == 1) || art == core::artText)) k = 0;
    core::setzesnapkandidat(i, k);
    if (k == 1) liste.push_back(i);
  }
}

// Edges of entry i (step 5.3).
void kanten(Suche& s, int32_t i, uint8_t art, double cwx, double cwy) {
  if (istlinie(art)) {
    double x1, y1, x2, y2;
    if (!liniegeclippt(i, x1, y1, x2, y2)) return;
    const double a = pixelx(x1), b = pixely(y1), c = pixelx(x2), d = pixely(y2);
    if (s.lot(a, b, c, d)) {
      Kantentrefferx = s.Px;
      Kantentreffery = s.Py;
      Kantenlinie = {a, b, c, d};
    }
  } else if (art == core::artBogen) {
    double mx, my, rx, ry;
    float w1, w2, phi;
    core::holebogen(i, mx, my, rx, ry, w1, w2, phi);
    if (!punktnahebogen(cwx, cwy, mx, my, rx, ry)) return;
    const double ende = ganzgrad(w2);
    double a = ganzgrad(w1);
    int schritte = 0;
    do {
      double x, y;
      bogenpunkt(mx, my, rx, ry, phi, a, x, y);
      s.platzhalter(pixelx(x), pixely(y));
      a += 1;
    } while (a < ende && ++schritte < 3600);
  } else if (art == core::artBitmap) {
    double w[6];
    core::holebitmaplage(i, w[0], w[1], w[2], w[3], w[4], w[5]);
    const double ax = pixelx(w[0]), ay = pixely(w[1]), bx = pixelx(w[2]), by = pixely(w[3]);
    const double dx = pixelx(w[4]), dy = pixely(w[5]);
    const double cx = bx + dx - ax, cy = by + dy - ay;
    s.lot(ax, ay, bx, by);
    s.lot(bx, by, cx, cy);
    s.lot(dx, dy, cx, cy);
    s.lot(dx, dy, ax, ay);
  } else if (art == core::artPolygon || art == core::artVerlauf) {
    if (art == core::artVerlauf) {
      uint8_t typ = 0, hls = 0, gegen = 0;
      core::holeverlaufsart(i, typ, hls, gegen);
      if (typ == 4) return;
    }
    const int32_t n = core::holepolygonpunkte2(i);
    Fangpunktanzahl = uint16_t(n);
    for (int32_t k = 1; k < n; ++k)
      s.lot(pixelx(core::Punktx2[k]), pixely(core::Punkty2[k]), pixelx(core::Punktx2[k + 1]),
            pixely(core::Punkty2[k + 1]));
  }
}

// Points of entry i (step 5.3).
void punkte(Suche& s, int32_t i, uint8_t art) {
  const bool ende = modus(Fangendpunkte), mitte = modus(Fangmittelpunkte);
  if (istlinie(art)) {
    if (!ende && !mitte) return;
    double x1, y1, x2, y2;
    if (!liniegeclippt(i, x1, y1, x2, y2)) return;
    if (ende) {
      s.naechster(pixelx(x1), pixely(y1));
      s.naechster(pixelx(x2), pixely(y2));
    }
    if (mitte) s.naechster(pixelx((x1 + x2) / 2), pixely((y1 + y2) / 2));
    return;
  }
  switch (art) {
    case core::artBemassung:
      if (ende) {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        uint8_t typ = 0;
        core::holebemassung(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, typ);
        s.naechster(pixelx(x1), pixely(y1));
        s.naechster(pixelx(x2), pixely(y2));
        if (typ > 11) {
          s.naechster(pixelx(x3), pixely(y2));
          s.naechster(pixelx(x4), pixely(y2));
        }
      }
      break;
    case core::artBitmap:
      if (ende) {
        double w[6];
        core::holebitmaplage(i, w[0], w[1], w[2], w[3], w[4], w[5]);
        s.naechster(pixelx(w[0]), pixely(w[1]));
        s.naechster(pixelx(w[2]), pixely(w[3]));
        s.naechster(pixelx(w[4]), pixely(w[5]));
        s.naechster(pixelx(w[2] + w[4] - w[0]), pixely(w[3] + w[5] - w[1]));
      }
      break;
    case core::artBogen: {
      double mx, my, rx, ry;
      float w1, w2, phi;
      core::holebogen(i, mx, my, rx, ry, w1, w2, phi);
      double x, y;
      if (ende && w1 + 360.0f != w2) {
        bogenpunkt(mx, my, rx, ry, phi, w1, x, y);
        s.naechster(pixelx(x), pixely(y));
        bogenpunkt(mx, my, rx, ry, phi, w2, x, y);
        s.naechster(pixelx(x), pixely(y));
      }
      if (mitte) s.naechster(pixelx(mx), pixely(my));
      if (modus(Fangquadrantenpunkte)) {
        const double bis = ganzgrad(w2);
        double a = ganzgrad(w1);
        int schritte = 0;
        do {
          bogenpunkt(mx, my, rx, ry, phi, a, x, y);
          s.naechster(pixelx(x), pixely(y));
          a += 90;
        } while (a < bis && ++schritte < 8);
      }
      break;
    }
    case core::artPolygon:
    case core::artSpline:
    case core::artVerlauf: {
      if (!ende && !(mitte && art == core::artPolygon)) break;
      const int32_t n = core::holepolygonpunkte2(i);
      Fangpunktanzahl = uint16_t(n);
      if (ende)
        for (int32_t k = 1; k <= n; ++k) s.naechster(pixelx(core::Punktx2[k]), pixely(core::Punkty2[k]));
      if (mitte && art == core::artPolygon)
        for (int32_t k = 1; k < n; ++k)
          s.naechster(pixelx((core::Punktx2[k] + core::Punktx2[k + 1]) / 2),
                      pixely((core::Punkty2[k] + core::Punkty2[k + 1]) / 2));
      break;
    }
    case core::artBezier:
      if (ende) {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        core::holebezier(i, x1, y1, x2, y2, x3, y3, x4, y4);
        s.naechster(pixelx(x1), pixely(y1));
        s.naechster(pixelx(x4), pixely(y4));
      }
      break;
    default: break;
  }
}

}  // namespace

void fangpunktsuchen(int32_t X, int32_t Y, double& Px, double& Py) {
  Px = X;
  Py = Y;
  Fangpunktgefunden = 0;
  Fangcursorstart = fangumgebung().maus();
  // the time of the whole search counts towards the bound of its intersection searches
  Schnittabbruch abbruch;
  Fangradiuswelt = core::weltlaenge(Fangradius);

  const uint16_t code = Funktionscode;
  const bool neunaus = !punktmodus() && !schnittmodus();
  const bool objektfang = modus(Fangenaktiv) && !einer(code, {101, 102, 103, 104, 105, 107, 140}) &&
                          (code != 100 || Markierungaktiv == 1 || Einzelobjektaktiv == 1) &&
                          !(Rasteraktiv == 0 && neunaus) && core::zoomgueltig();
  if (!objektfang) {
    linealraster(X, Y, Px, Py);
    winkelraster(Px, Py);
    mauerlaengen(Px, Py);
    return;
  }

  Suche s{double(X), double(Y), double(Fangradius), Px, Py};
  Fangabstand = Nichtgefunden;
  const double cwx = core::weltx(X);
  const double cwy = core::welty(Y);

  // The candidate list serves the passes below and no one after the search.
  Fangkandidatengueltig liste;
  fangkandidaten().eintraege.clear();
  if (!neunaus) {
    const double r = Fangradiuswelt;
    Fangsuchrahmen = {cwy - r, cwy + r, cwx + r, cwx - r};
    kandidatendurchlauf();
  }

  if (punktmodus()) {
    const bool blatt = Layoutansicht == 1 && Blattrandanzeige == 1;
    if (modus(Fangkanten) && blatt) {
      rechteckkanten(s, Blattx, Blatty, double(Blattx) + Blattbreite, double(Blatty) + Blatthoehe);
      double x1, y1, x2, y2;
      innenrahmen(x1, y1, x2, y2);
      rechteckkanten(s, x1, y1, x2, y2);
    }
    if (modus(Fangendpunkte) && core::Punktanzahl > 0 &&
        (code == 8 || code == 9 || (FKSystemaktiv == 1 && FKEingabestufe > 1)))
      for (int32_t k = 1; k <= core::Punktanzahl; ++k) s.naechster(core::Punktx[k], core::Punkty[k]);
    for (const int32_t i : fangkandidaten().eintraege) {
      if (core::holesnapkandidat(i) != 1) continue;
      const uint8_t art = core::holeobjektart(i);
      if (modus(Fangkanten)) kanten(s, i, art, cwx, cwy);
      punkte(s, i, art);
    }
  }

  if (schnittmodus()) {
    if (Fangabstand != Nichtgefunden) Fangabstand = core::weltlaenge(Fangabstand);
    if (modus(Fangschnittlinielinie) || modus(Fangschnittliniekreis) || modus(Fangschnittkreiskreis))
      schnittpunktelinienkreise(cwx, cwy, Px, Py, abbruch);
    if (modus(Fangschnittlinielinie) || modus(Fangschnittliniepolygon) || modus(Fangschnittpolygonpolygon))
      schnittpunktepolygone(cwx, cwy, Px, Py, abbruch);
    if (Fangabstand != Nichtgefunden) Fangabstand = core::pixellaenge(Fangabstand);
  }

  // Fixed points of the view.
  s.platzhalter(pixelx(Bezugspunktx), pixely(Bezugspunkty));
  s.platzhalter(Eingabepunktx - core::ursprungpixelx(), Eingabepunkty - core::ursprungpixely());
  if (Layoutansicht == 1 && Blattrandanzeige == 1) {
    rechteckecken(s, Blattx, Blatty, double(Blattx) + Blattbreite, double(Blatty) + Blatthoehe);
    double x1, y1, x2, y2;
    innenrahmen(x1, y1, x2, y2);
    rechteckecken(s, x1, y1, x2, y2);
  }

  if (Rasteraktiv == 1) rasterknoten(X, Y, Px, Py);

  if (Markierungaktiv == 1 && code == 100) {
    const double L = Rahmenlinks, B = Rahmenunten, R = Rahmenrechts, T = Rahmenoben;
    const double mx = (L + R) / 2, my = (B + T) / 2;
    const double griffe[9][2] = {{L, B}, {L, T}, {R, B}, {R, T}, {L, my}, {mx, T}, {mx, B}, {R, my}, {mx, my}};
    for (const auto& g : griffe) s.platzhalter(pixelx(g[0]), pixely(g[1]));
  }

  if (Fangabstand != Nichtgefunden) {
    Fangpunktgefunden = 1;
  } else {
    Px = X;
    Py = Y;
    Fangpunktgefunden = 0;
  }
  winkelraster(Px, Py);
  mauerlaengen(Px, Py);
}

void fangeninstallieren() {
  fangumgebung() = systemumgebung();
  core::fensterdienste().fangpunktsuchen = [](int32_t X, int32_t Y, double& px, double& py) {
    fangpunktsuchen(X, Y, px, py);
  };
  core::fensterdienste().koordinateneingabeeinrichten = [] { koordinateneingabeeinrichten(); };
}

}  // namespace kv::snap
