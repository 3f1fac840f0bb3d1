#pragma once
// Shared set-up of the snap tests: an empty drawing in the standard view of
// the tests, a drawing tool awaiting its first point, snapping
// on with radius 10 and every mode off, the mouse standing still.
#include <array>
#include <cstdint>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "ersterpunktfangen.h"
#include "snap/fangen.h"
#include "testansichten.h"
#include "testzeichnung.h"

namespace kv::test {

inline std::array<int32_t, 2> Testmaus{0, 0};
inline uint32_t Testzeit = 0;
inline uint32_t Testzeitschritt = 0;

inline void fangeinstellungen(void (*leeren)() = [] { leerezeichnung(); }) {
  using namespace kv::global;
  leeren();
  core::undozuruecksetzen();
  core::undoschrittanlegen();
  ersterpunktfangen();
  Fangaktiveunterebene = 1;
  Fangsichtbareunterebenen = Fangsichtbareebenen = 0;
  Anzeigemodus = 0;
  Alleebenensichtbar = 0;
  Linienanzeige = Flaechenanzeige = Schraffuranzeige = Polygonanzeige = Bemassungsanzeige = 1;
  Bitmapanzeige = Verlaufanzeige = Textanzeige = Hilfslinienanzeige = 1;
  Markierungaktiv = Einzelobjektaktiv = 0;
  Rasteraktiv = Linealanzeige = Winkelraster = Laengenraster = Orthogonalmodus = Winkelrasterimmer = 0;
  Layoutansicht = Blattrandanzeige = 0;
  Koordinatenwinkel = 0;
  Hilfslinienclipsperre = 0;
  aktuellesObjekt = 0;
  // the reference and input points far away, so that they do not compete
  Bezugspunktx = Bezugspunkty = -100000;
  Eingabepunktx = Eingabepunkty = -100000;
  Zeichenflaechenbreite = 800;
  Zeichenflaechenhoehe = 600;
  core::Punktanzahl = 0;
  Testmaus = {0, 0};
  Testzeit = 0;
  Testzeitschritt = 0;
  snap::fangumgebung().mausposition = [] { return Testmaus; };
  snap::fangumgebung().zeit = [] { return Testzeit += Testzeitschritt; };
}

// The same in the view `a`: its zoom, origin, scale of the active layer and unit.
inline void fangeinstellungen(const Testansicht& a) {
  fangeinstellungen();
  ansichtanwenden(a);
}

// The globals fangeinstellungen sets, kept when made and put back when gone:
// a snap fixture holds one as a member.
struct Fanggrundstand : Zeichnungsgrundstand {
  Fanggrundstand() {
    using namespace kv::global;
    sichern(Funktionscode, Klick1, Klick2, Klick3, Klick4, Klick5, Fangenaktiv, Fangradius, Fangendpunkte,
            Fangmittelpunkte, Fangquadrantenpunkte, Fangkanten, Fangschnittlinielinie, Fangschnittliniekreis,
            Fangschnittkreiskreis, Fangschnittliniepolygon, Fangschnittpolygonpolygon, Fangaktiveunterebene,
            Fangsichtbareunterebenen, Fangsichtbareebenen, Anzeigemodus, Alleebenensichtbar, Linienanzeige,
            Flaechenanzeige, Schraffuranzeige, Polygonanzeige, Bemassungsanzeige, Bitmapanzeige, Verlaufanzeige,
            Textanzeige, Hilfslinienanzeige, Markierungaktiv, Einzelobjektaktiv, Rasteraktiv, Linealanzeige,
            Winkelraster, Laengenraster, Orthogonalmodus, Winkelrasterimmer, Layoutansicht, Blattrandanzeige,
            Koordinatenwinkel, Hilfslinienclipsperre, aktuellesObjekt, Bezugspunktx, Bezugspunkty, Eingabepunktx,
            Eingabepunkty, Zeichenflaechenbreite, Zeichenflaechenhoehe);
    sichern(snap::fangumgebung().mausposition, snap::fangumgebung().zeit);
  }
};

// Adders of the snap tests, in pixels of the view; each entry is part of the drawing.
inline int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1) {
  global::Zeichenlinienstil = stil;
  core::linieanlegen(0, 0, x1, y1, x2, y2, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  global::Zeichenlinienstil = 1;
  return core::Objektanzahl;
}
inline int32_t bogen(double mx, double my, double rx, double ry, float w1 = 0, float w2 = 360, float phi = 0) {
  core::bogenanlegen(0, 0, mx, my, rx, ry, w1, w2, phi, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  return core::Objektanzahl;
}
// A polygon through the given points (style: below 1 filled).
inline int32_t polygon(const std::vector<std::array<double, 2>>& punkte, int16_t stil = 1) {
  core::Punktanzahl = 0;
  for (const auto& p : punkte) {
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = p[0];
    core::Punkty[core::Punktanzahl] = p[1];
  }
  global::Zeichenlinienstil = stil;
  core::polygonanlegen(0, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  global::Zeichenlinienstil = 1;
  core::Punktanzahl = 0;
  return core::Objektanzahl;
}

// The same adders in world units, whatever the view: for the tests whose
// figures are world geometry.
namespace welt {
inline int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1) {
  return test::linie(core::pixelx(x1), core::pixely(y1), core::pixelx(x2), core::pixely(y2), stil);
}
inline int32_t bogen(double mx, double my, double rx, double ry, float w1 = 0, float w2 = 360, float phi = 0) {
  return test::bogen(core::pixelx(mx), core::pixely(my), core::pixellaenge(rx), core::pixellaenge(ry), w1, w2, phi);
}
inline int32_t polygon(std::initializer_list<std::array<double, 2>> punkte, int16_t stil = 1) {
  std::vector<std::array<double, 2>> pixel;
  for (const auto& p : punkte) pixel.push_back({core::pixelx(p[0]), core::pixely(p[1])});
  return test::polygon(pixel, stil);
}
}  // namespace welt

}  // namespace kv::test
