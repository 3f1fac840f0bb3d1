#include "edit/ausrichten.h"

#include <cstdlib>
#include <vector>

#include "core/global.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "edit/satzzugriff.h"
#include "edit/verschieben.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

void objekteausrichten(uint8_t art) {
  if (art < ausrichtenlinks || art > ausrichtenvertikal) return;
  const double L = Rahmenlinks, R = Rahmenrechts, T = Rahmenunten, B = Rahmenoben;
  markierungsichern();
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 0;
  int32_t tiefe = 0;
  double links = 0, oben = 0, rechts = 0, unten = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiertkopie[i] != 1) continue;
    const uint8_t objektart = Objektart[i];
    if (tiefe == 0) {
      // The bounds of this one entry (a group's stored box), straight from
      // its record rather than by evaluating the whole selection for each.
      if (objektart == artGruppenanfang) {
        if (auto* g = satzvon(Gruppenliste, i)) links = g->x1, oben = g->y1, rechts = g->x2, unten = g->y2;
      } else {
        grenzenzuruecksetzen();
        eintraggrenzenerweitern(i);
        links = Rahmenlinks, oben = Rahmenunten, rechts = Rahmenrechts, unten = Rahmenoben;
      }
    }
    if (objektart == artGruppenende) --tiefe;
    double dx = 0, dy = 0;
    switch (art) {
      case ausrichtenlinks: dx = L - links; break;
      case ausrichtenoben: dy = T - oben; break;
      case ausrichtenrechts: dx = R - rechts; break;
      case ausrichtenunten: dy = B - unten; break;
      case ausrichtenhorizontal: dx = (L + R) / 2 - (links + rechts) / 2; break;
      default: dy = (T + B) / 2 - (oben + unten) / 2; break;
    }
    // An entry without extent gives empty bounds; it stays where it is.
    if (!(std::abs(dx) < 1e10) || !(std::abs(dy) < 1e10)) dx = dy = 0;
    eintragverschieben(i, dx, dy, false);
    if (objektart == artGruppenanfang) ++tiefe;
  }
  markierungwiederherstellen();
  Rahmenlinks = L, Rahmenrechts = R, Rahmenunten = T, Rahmenoben = B;
}

namespace {

tliniendaten* linieim(int32_t i) {
  const uint8_t a = Objektart[i];
  if (a != artLinie) return nullptr;
  return satzvon(Linienliste, i);
}

}  // namespace

void linienzugsammeln() {
  Punktanzahl = 0;
  const int32_t a = aktuellesObjekt;
  if (a < 1 || a > Objektanzahl) return;
  tliniendaten* aktuell = linieim(a);
  if (!aktuell || !core::zoomgueltig()) return;
  double sx = aktuell->x1, sy = aktuell->y1;
  int32_t anfang = a;
  for (int32_t i = a - 1; i >= 1; --i) {
    if (!imzeichnungsstand(i)) continue;
    tliniendaten* l = linieim(i);
    if (!l || l->x2 != sx || l->y2 != sy) break;
    sx = l->x1, sy = l->y1;
    l->farbe = 0x8000;
    anfang = i;
  }
  tliniendaten* erste = linieim(anfang);
  // the point list holds pixels of the view, as the shape adders read it back
  int32_t n = 0;
  Punktx[size_t(++n)] = core::pixelx(erste->x1);
  Punkty[size_t(n)] = core::pixely(erste->y1);
  Punktx[size_t(++n)] = core::pixelx(erste->x2);
  Punkty[size_t(n)] = core::pixely(erste->y2);
  Markiert[anfang] = 1;
  double ex = erste->x2, ey = erste->y2;
  for (int32_t i = anfang + 1; i <= Objektanzahl && n < Punktlistenmaximum; ++i) {
    if (!imzeichnungsstand(i)) continue;
    tliniendaten* l = linieim(i);
    if (!l || l->x1 != ex || l->y1 != ey) break;
    ex = l->x2, ey = l->y2;
    Punktx[size_t(++n)] = core::pixelx(ex);
    Punkty[size_t(n)] = core::pixely(ey);
    Markiert[i] = 1;
  }
  Punktanzahl = uint16_t(n);
}

void polygoninlinienzerlegen(int32_t i) {
  if (i < 1 || i > Objektanzahl) return;
  const uint8_t art = Objektart[i];
  if (art != artPolygon && art != artSpline && art != artVerlauf) return;
  Tpolygondaten* p = satzvon(Polygonliste, i);
  if (!p) return;
  const size_t n = std::min<size_t>({size_t(p->anzahl), p->punktex.size(), p->punktey.size()});
  if (n < 2 || !core::zoomgueltig()) return;
  // The points are read first: the adders may move the record tables.
  const std::vector<double> xs(p->punktex.begin(), p->punktex.begin() + long(n));
  const std::vector<double> ys(p->punktey.begin(), p->punktey.begin() + long(n));
  for (size_t k = 0; k + 1 < n; ++k) {
    const int32_t vorher = Objektanzahl;
    linieanlegen(Zeichenfarbe, 0, core::pixelx(xs[k]), core::pixely(ys[k]),
                 core::pixelx(xs[k + 1]), core::pixely(ys[k + 1]), 0);
    if (Objektanzahl == vorher) return;
    const int32_t neu = Objektanzahl;
    setzelinie(neu, xs[k], ys[k], xs[k + 1], ys[k + 1]);  // exact world points, no round trip through pixels
    Erstellstufe[neu] = Undoschritt;
    Sicherungsstufe[neu] = 0;
  }
}

void formschliessen(int32_t i) {
  if (i < 1 || i > Eintraganzahl) return;
  switch (Objektart[i]) {
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i)) s->linienart = int16_t(-std::abs(s->linienart));
      break;
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i)) s->linienart = int16_t(-std::abs(s->linienart));
      break;
    case artSpline:
      if (auto* s = satzvon(Polygonliste, i)) s->linienart = int16_t(-std::abs(s->linienart));
      break;
    default:
      break;
  }
}

void formoeffnen(int32_t i) {
  if (i < 1 || i > Eintraganzahl) return;
  switch (Objektart[i]) {
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i)) s->linienart = 1;
      break;
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i)) s->linienart = int16_t(std::abs(s->linienart));
      break;
    case artSpline:
      if (auto* s = satzvon(Polygonliste, i)) s->linienart = int16_t(std::abs(s->linienart));
      break;
    default:
      break;
  }
}

}  // namespace kv::edit
