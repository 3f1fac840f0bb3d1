// Cutting out a frame.
#include "edit/rahmenheraustrennen.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/clipping.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "edit/auswahlfilter.h"
#include "platform/graphics.h"
#include "render/renderer.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

struct Rechteck {
  double links, oben, rechts, unten;
};

// The drawing attributes the adders use, given back at the end.
struct Zeichenattribute {
  int32_t farbe = Zeichenfarbe;
  int16_t linienstil = Zeichenlinienstil;
  int8_t stift = Zeichenstift;
  ~Zeichenattribute() {
    Zeichenfarbe = farbe;
    Zeichenlinienstil = linienstil;
    Zeichenstift = stift;
  }
};

bool punktart(uint8_t art) {
  return art == artLinie || art == artPolygon || art == artBezier || art == artSpline || art == artBogen;
}
bool ganzart(uint8_t art) {
  return art == artBitmap || art == artFuellung || art == artMetafile || art == artBemassung || art == artText ||
         art == artKommentar;
}

// The entry's outline as a point list in the buffer (world units, closed);
// returns the count, 0 when there is none.
int32_t umrisslesen(int32_t i) {
  const uint8_t art = Objektart[i];
  int32_t n = 0;
  if (art == artPolygon) {
    n = std::min(holepolygonpunkte(i), Punktlistenmaximum - 1);
  } else if (art == artBezier || art == artSpline) {
    uint8_t kurvenart = 0;
    if (art == artBezier) {
      holebezier(i, Punktx[1], Punkty[1], Punktx[2], Punkty[2], Punktx[3], Punkty[3], Punktx[4], Punkty[4]);
      n = 4;
    } else {
      n = holepolygonpunkte(i);
      kurvenart = holesplinedefinition(i);
    }
    if (n < 2) return 0;
    static platform::Image bild(1, 1);
    static platform::RasterCanvas leinwand(bild);
    const uint8_t test = Treffertestmodus;
    Treffertestmodus = 1;  // the curve is only computed into Polygonx/Polygony
    Punktanzahl = uint16_t(std::min(n, 65535));
    render::kurvezeichnen(leinwand, std::min(n, 1000), 3, holeobjektstift(i), holelinienart(i), 0, "", 0, 0, 0,
                          kurvenart);
    Treffertestmodus = test;
    n = std::clamp(Polygonpunktanzahl - 1, 0, int32_t(Polygonx.size()) - 1);
    n = std::min(n, Punktlistenmaximum - 1);
    for (int32_t k = 1; k <= n; ++k) {
      Punktx[size_t(k)] = Polygonx[size_t(k)];
      Punkty[size_t(k)] = Polygony[size_t(k)];
    }
  } else if (art == artBogen) {
    double mx, my, rx, ry;
    float a, e, r;
    holebogen(i, mx, my, rx, ry, a, e, r);
    if (e <= a) e += 360;
    const double cr = std::cos(r * M_PI / 180), sr = std::sin(r * M_PI / 180);
    auto punkt = [&](double t) {
      const double ct = std::cos(t * M_PI / 180), st = std::sin(t * M_PI / 180);
      ++n;
      Punktx[size_t(n)] = mx + rx * ct * cr - ry * st * sr;
      Punkty[size_t(n)] = my - ry * st * cr - rx * ct * sr;
    };
    // Every 5 degrees from the start, plus the end point.
    for (int32_t k = 0; a + 5.0 * k < e - 5; ++k) punkt(a + 5.0 * k);
    punkt(e);
  }
  if (n < 2) return 0;
  if (Punktx[size_t(n)] != Punktx[1] || Punkty[size_t(n)] != Punkty[1]) {
    ++n;
    Punktx[size_t(n)] = Punktx[1];
    Punkty[size_t(n)] = Punkty[1];
  }
  return n;
}

// The clipped outline of entry i in the buffer; its count of distinct points.
int32_t umrissclippen(int32_t i, const Rechteck& r) {
  const int32_t n = umrisslesen(i);
  if (n < 2) return 0;
  // An outline that stays outside the rectangle would leave corner points
  // of it behind: no piece then, nor for a single remaining point.
  double minx = Punktx[1], maxx = Punktx[1], miny = Punkty[1], maxy = Punkty[1];
  for (int32_t k = 2; k <= n; ++k) {
    minx = std::min(minx, Punktx[size_t(k)]), maxx = std::max(maxx, Punktx[size_t(k)]);
    miny = std::min(miny, Punkty[size_t(k)]), maxy = std::max(maxy, Punkty[size_t(k)]);
  }
  if (maxx <= r.links || minx >= r.rechts || maxy <= r.oben || miny >= r.unten) return 0;
  int32_t m = 0;
  punktlisteclippen(n, m, r.links, r.oben, r.rechts, r.unten);
  return m >= 2 ? m : 0;
}

// A new polygon from the clipped buffer points with the source's colour,
// style and, for filled shapes, hatch and border.
int32_t polygonstueck(int32_t i, int32_t m) {
  const int32_t punkte = std::min<int32_t>(m + 1, Punktlistenmaximum);
  for (int32_t k = 1; k <= punkte; ++k) {
    Punktx[size_t(k)] = core::pixelx(Punktx[size_t(k)]);
    Punkty[size_t(k)] = core::pixely(Punkty[size_t(k)]);
  }
  Punktanzahl = uint16_t(punkte);
  int32_t farbe = Zeichenfarbe;
  holefarbe(i, farbe);
  const int16_t stil = holelinienart(i);
  std::string schraffur;
  uint8_t rand = 0;
  int32_t randfarbe = 0;
  if (stil < 0) {
    holeschraffur(i, schraffur);
    holerand(i, rand);
    holerandfarbe(i, randfarbe);
  }
  Zeichenfarbe = farbe;
  Zeichenlinienstil = stil;
  const int32_t vorher = Objektanzahl;
  polygonanlegen(farbe, 0);
  if (Objektanzahl == vorher) return 0;
  const int32_t p = Objektanzahl;
  setzeschraffur(p, schraffur);
  setzerand(p, rand);
  setzerandfarbe(p, randfarbe);
  return p;
}

template <class T>
int32_t satzkopie(Satztabelle<T>& tabelle, void (*erweitern)(), int32_t i) {
  const T* satz = tabelle[Objektindex[i]];
  if (!satz) return 0;
  return eintraganlegen(tabelle, erweitern, 1, Objektart[i], new T(*satz)) != 0 ? Objektanzahl : 0;
}

// A whole copy of entry i; its number, 0 when none was made.
int32_t ganzkopie(int32_t i) {
  const int32_t vorher = Objektanzahl;
  switch (Objektart[i]) {
    case artBitmap:
    case artFuellung: return satzkopie(Bitmapliste, &bitmaptabelleerweitern, i);
    case artText:
    case artKommentar: return satzkopie(Textliste, &textetabelleerweitern, i);
    case artMetafile: metafilekopieren(i); break;
    case artBemassung: bemassungkopieren(i); break;
    default: break;
  }
  return Objektanzahl != vorher ? Objektanzahl : 0;
}

// Whether entry i reaches into the rectangle.
bool reichtinsrechteck(int32_t i, const Rechteck& r) {
  const uint8_t art = Objektart[i];
  if (art == artLinie) {
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    return streckeclippen(x1, y1, r.links, r.oben, r.rechts, r.unten, x2, y2);
  }
  return punktart(art) && umrissclippen(i, r) > 0;
}

// The piece of entry i inside the rectangle; its number, 0 when none.
int32_t stueckmachen(int32_t i, const Rechteck& r, bool ganzkopien) {
  const uint8_t art = Objektart[i];
  if (art == artLinie) {
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    if (!streckeclippen(x1, y1, r.links, r.oben, r.rechts, r.unten, x2, y2)) return 0;
    const int32_t p = satzkopie(Linienliste, &linientabelleerweitern, i);
    if (p == 0) return 0;
    tliniendaten& s = liniensatz(p);
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    return p;
  }
  if (punktart(art)) {
    const int32_t m = umrissclippen(i, r);
    return m > 0 ? polygonstueck(i, m) : 0;
  }
  if (ganzkopien && ganzart(art) && Markiert[i] != 0) return ganzkopie(i);
  return 0;
}

bool objektlebt(int32_t i) { return imzeichnungsstand(i); }

void stempeln(int32_t p) {
  Erstellstufe[p] = Undoschritt;
  Sicherungsstufe[p] = 0;
}

// Visits entries 1..n with the group depth and the filter; `f` gets each
// accepted entry.
template <class F>
void durchlaufen(int32_t n, F&& f) {
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (objektlebt(i) && Objektart[i] == artGruppenanfang) --tiefe;
    if (objektlebt(i) && Objektart[i] == artGruppenende) ++tiefe;
    Rahmenmarkiert[i] = 0;
    if (!objektwaehlbar(i, tiefe)) continue;
    f(i);
  }
}

}  // namespace

void rahmenkopieren(double x1, double y1, double x2, double y2) {
  Zeichenattribute attribute;
  const int32_t n = Objektanzahl;
  const Rechteck r{x1, y1, x2, y2};
  durchlaufen(n, [&](int32_t i) {
    const int32_t p = stueckmachen(i, r, true);
    if (p == 0) return;
    Markiert[p] = 1;
    stempeln(p);
  });
  for (int32_t i = 1; i <= n; ++i) {
    Markiert[i] = 0;
    Rahmenmarkiert[i] = 0;
  }
  Geaendert = 1;
}

void rahmenausschneiden(double x1, double y1, double x2, double y2) {
  Zeichenattribute attribute;
  const int32_t n = Objektanzahl;
  const double w = Zeichnungsbreite, h = Zeichnungshoehe;
  const Rechteck fenster{x1, y1, x2, y2};
  const Rechteck streifen[4] = {{x1, y2, x2, h}, {x1, 0, x2, y1}, {x2, 0, w, h}, {0, 0, x1, h}};
  // Only what reaches into the window is cut: an object wholly outside it
  // would otherwise be doubled by its strip pieces.
  std::vector<uint8_t> betroffen(size_t(n) + 1, 0);
  durchlaufen(n, [&](int32_t i) { betroffen[size_t(i)] = reichtinsrechteck(i, fenster) ? 1 : 0; });
  for (const Rechteck& r : streifen)
    durchlaufen(n, [&](int32_t i) {
      if (!betroffen[size_t(i)]) return;
      const int32_t p = stueckmachen(i, r, false);
      if (p == 0) return;
      Markiert[p] = 0;
      stempeln(p);
    });
  durchlaufen(n, [&](int32_t i) {
    const int32_t p = stueckmachen(i, fenster, true);
    if (p == 0) return;
    // The object itself leaves the drawing in this undo step.
    Sicherungsstufe[i] = Erstellstufe[i];
    Erstellstufe[i] = int8_t(-Undoschritt);
    Markiert[i] = 0;
    Rahmenmarkiert[i] = 0;
    Markiert[p] = 1;
    stempeln(p);
  });
  Geaendert = 1;
}

}  // namespace kv::edit
