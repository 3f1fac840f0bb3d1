/*
 * Turns snapped mouse positions into entries of the system, as a state machine over the shared
 * stand, gedrueckt and puffer plus LEKlickstufe and LEPunktgesetzt in lezustand().
 * eingabemodussetzen picks a mode and drops pending points; mausklick first runs mausbewegen for
 * the snapped position, then starts a polygon or wall, adds a corner, or places a support. The
 * right button finishes polygons through abbrechen. Pending points stay in pixels and become world
 * units when they are tested against the slab or entered.
 */
#include "tributary/eingabe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/clipping.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tributary/praedikate.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

namespace {

Eingabestand stand;
Lasteinzugsart gedrueckt = Lasteinzugsart::stark;
// the pending polygon in pixels
std::vector<std::array<double, 2>> puffer;

void melden(const std::function<void()>& f) {
  if (f) f();
}

// Leaves the mode alone, so after a column or wall the next click can start another one of the
// same kind.
void eingabezuruecksetzen() {
  stand.ankerx = stand.ankery = -1;
  auto& z = lezustand();
  z.LEKlickstufe = 1;
  z.LEPunktgesetzt = 0;
  stand.punkt1x = stand.punkt1y = 0;
  puffer.clear();
}

// Must run after the support has been entered, because it compares the current count: input ends
// as soon as LELageranzahl reaches LEMaxlager.
void lagergezaehlt() {
  auto& z = lezustand();
  if (z.LELageranzahl > LEMaxlager - 1) {
    z.LEEingabemodus = 0;
    z.lagereingabe = false;
    melden(eingabedienste().knoepfegeaendert);
  }
}

}  // namespace

Eingabedienste& eingabedienste() {
  static Eingabedienste d;
  return d;
}

const Eingabestand& eingabestand() { return stand; }
Lasteinzugsart eingabeart() { return gedrueckt; }
const std::vector<std::array<double, 2>>& eingabepuffer() { return puffer; }

// The anchor is dropped instead of scaled; the next mouse move sets it again. Example: Zoomfaktor
// going from 2 to 1 gives faktor 2, so pixel 50 becomes 100 and still stands for 100 world units
// from the origin.
void eingabeskalieren(double faktor) {
  stand.punkt1x *= faktor;
  stand.punkt1y *= faktor;
  stand.punkt2x *= faktor;
  stand.punkt2y *= faktor;
  for (auto& p : puffer) p[0] *= faktor, p[1] *= faktor;
  stand.ankerx = stand.ankery = -1;
}

void eingabemodussetzen(int32_t modus, Lasteinzugsart art) {
  auto& z = lezustand();
  z.LEEingabemodus = modus;
  gedrueckt = art;
  eingabezuruecksetzen();
}

void funktionaus() {
  lezustand().LEEingabemodus = 0;
  eingabezuruecksetzen();
}

// Rounds to whole world units because LEDeckenpolygon holds rounded corners too. Without an active
// system the answer is 0.
int32_t checkplatte(double x, double y) {
  if (LESystemaktiv != 1) return 0;
  const auto& z = lezustand();
  return polygontest(z.LEDeckenpolygon, int32_t(std::nearbyint(core::weltx(x))),
                     int32_t(std::nearbyint(core::welty(y))))
             ? 1
             : 0;
}

void mausbewegen(double x, double y) {
  auto& z = lezustand();
  double sx = x, sy = y;
  if (eingabedienste().fangen) eingabedienste().fangen(x, y, sx, sy);
  // Stage 1 means no first point is fixed yet, so the move carries punkt1; after the first click
  // the stage is 0 and punkt2 follows the mouse.
  if (z.LEKlickstufe == 1) {
    if (z.LEEingabemodus == 0) return;
    stand.punkt1x = sx;
    stand.punkt1y = sy;
    stand.ankerx = sx;
    stand.ankery = sy;
    return;
  }
  if (z.LEPunktgesetzt == 1 && z.LEEingabemodus != 0) {
    stand.punkt2x = sx;
    stand.punkt2y = sy;
    stand.ankerx = sx;
    stand.ankery = sy;
  }
}

void mausklick(int32_t knopf, double x, double y) {
  auto& z = lezustand();
  mausbewegen(x, y);
  // Handled before the mode test; abbrechen itself ignores modes other than 1 and 4, so a right
  // click does not end column or wall input.
  if (knopf == 2) {
    abbrechen();
    return;
  }
  if (knopf != 1 || z.LEEingabemodus == 0) return;
  melden(eingabedienste().ergebnisverwerfen);
  const int32_t modus = z.LEEingabemodus;
  if (z.LEPunktgesetzt != 1) {
    // Filled before the slab test below. If an opening starts outside the slab, LEPunktgesetzt
    // stays 0 and the next click clears the buffer again.
    if (modus == 1 || modus == 4) {
      puffer.clear();
      puffer.push_back({stand.punkt1x, stand.punkt1y});
    }
    if (modus == 2 && checkplatte(stand.punkt1x, stand.punkt1y) == 1) {
      const int winkel = int(std::nearbyint(z.LEStuetzenwinkel));
      stuetzeanlegen(core::weltx(stand.punkt1x), core::welty(stand.punkt1y), gedrueckt, winkel);
      melden(eingabedienste().neuzeichnen);
      melden(eingabedienste().tabellenneu);
      lagergezaehlt();
      eingabezuruecksetzen();
      // the next click places the next column, wherever the graphic's
      // corner pixel lies
      return;
    }
    if (modus == 2) return;
    // The slab's own first corner is exempt, since it cannot lie in a slab that is still to be
    // drawn.
    if (checkplatte(stand.punkt1x, stand.punkt1y) == 1 || modus == 1) {
      z.LEPunktgesetzt = 1;
      z.LEKlickstufe = 0;
    }
    return;
  }
  if (modus == 1 || modus == 4) {
    const auto& letzter = puffer.back();
    // A repeated click on the same pixel, as in a double click, would add an edge of length zero.
    if (stand.punkt2x == letzter[0] && stand.punkt2y == letzter[1]) return;
    if (modus == 4 && checkplatte(stand.punkt2x, stand.punkt2y) != 1) return;
    puffer.push_back({stand.punkt2x, stand.punkt2y});
    stand.punkt1x = stand.punkt2x;
    stand.punkt1y = stand.punkt2y;
    return;
  }
  // A second point outside the slab changes nothing: the first point stays and another click can
  // finish the wall.
  if (modus == 3 && checkplatte(stand.punkt2x, stand.punkt2y) == 1) {
    const int winkel = int(std::nearbyint(z.LEWandwinkel));
    wandanlegen(core::weltx(stand.punkt1x), core::welty(stand.punkt1y), core::weltx(stand.punkt2x),
                core::welty(stand.punkt2y), gedrueckt, winkel);
    melden(eingabedienste().neuzeichnen);
    melden(eingabedienste().tabellenneu);
    lagergezaehlt();
    eingabezuruecksetzen();
  }
}

// Expects the corners in Punktx and Punkty from index 1 to anzahl, as holepolygonpunkte leaves
// them for the callers.
void refreshdeckenrahmen(int32_t eintrag, int32_t anzahl) {
  auto& z = lezustand();
  z.LEDeckenflaeche = polygonflaeche(eintrag, anzahl);
  z.LEDeckenpolygon.clear();
  // Order is largest x, smallest x, largest y, smallest y. A slab from (20, 20) to (120, 80) gives
  // {120, 20, 80, 20}, and at scale 100 the origin {2, 8}.
  z.LEDeckenrahmen = {-10000000, 10000000, -10000000, 10000000};
  for (int32_t i = 1; i <= anzahl; ++i) {
    z.LEDeckenpolygon.push_back({int32_t(std::nearbyint(Punktx[i])), int32_t(std::nearbyint(Punkty[i]))});
    z.LEDeckenrahmen[0] = std::max(z.LEDeckenrahmen[0], Punktx[i]);
    z.LEDeckenrahmen[1] = std::min(z.LEDeckenrahmen[1], Punktx[i]);
    z.LEDeckenrahmen[2] = std::max(z.LEDeckenrahmen[2], Punkty[i]);
    z.LEDeckenrahmen[3] = std::min(z.LEDeckenrahmen[3], Punkty[i]);
  }
  double s = Planteilmassstab[z.LEEbene];
  if (s == 0) s = Massstab;
  z.LEDeckenursprung = {z.LEDeckenrahmen[1] * 0.001 * s, z.LEDeckenrahmen[2] * 0.001 * s};
}

void abbrechen() {
  auto& z = lezustand();
  const int32_t modus = z.LEEingabemodus;
  if (modus != 1 && modus != 4) return;
  // Fewer than three corners enclose no area, so such a polygon is discarded and just the reset
  // below runs.
  if (puffer.size() > 2) {
    std::vector<std::array<double, 2>> welt;
    for (const auto& p : puffer) welt.push_back({core::weltx(p[0]), core::welty(p[1])});
    if (modus == 1) {
      const int32_t i = deckeanlegen(welt);
      if (i > 0) {
        refreshdeckenrahmen(i, holepolygonpunkte(i));
        z.aussparungseingabe = true;
        z.lagereingabe = z.LELageranzahl < LEMaxlager;
      }
    } else {
      aussparunganlegen(welt);
      ++z.LEAussparungsanzahl;
      melden(eingabedienste().ergebnisverwerfen);
    }
    melden(eingabedienste().tabellenneu);
  }
  eingabezuruecksetzen();
  // Slab input ends here even without a usable polygon, while opening input keeps its mode for the
  // next opening.
  if (modus == 1) {
    z.LEEingabemodus = 0;
    z.deckeeingabe = false;
  }
  melden(eingabedienste().knoepfegeaendert);
  melden(eingabedienste().neuzeichnen);
}

}  // namespace kv::tributary
