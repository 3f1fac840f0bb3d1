#include "core/linien.h"

#include <cmath>

#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/kurven.h"
#include "core/satzecken.h"
#include "core/auswahl.h"

namespace kv::core {

using namespace kv::global;

namespace {

// Adds a kind-1 entry and returns its record, or nullptr when the store could not grow.
tliniendaten* linieneintrag() {
  auto* satz = satzholen<tliniendaten>();
  if (eintraganlegen(Linienliste, &linientabelleerweitern, suchstart(artLinie), artLinie, satz) == 0)
    return nullptr;
  return satz;
}

void attributesetzen(tliniendaten& s) {
  if (Zeichenlinienstil < 1) Zeichenlinienstil = 1;
  s.linienart = Zeichenlinienstil;
  s.stift = Zeichenstift;
  s.folie = aktuelleFolie;
  s.planteil = aktuellesPlanteil;
}

// A stored z value outside the usable range reads as 0.
double zlesen(double z) {
  double b = std::fabs(z);
  if (!(b >= 0.00001 && b <= 100000000.0)) return 0;
  return z;
}

}  // namespace

void linieanlegen(int32_t farbe, int32_t farbe2, double x1, double y1, double x2, double y2, uint8_t zweifarbig) {
  tliniendaten* s = linieneintrag();
  if (!s) return;
  s->x1 = weltx(x1);
  s->y1 = welty(y1);
  s->x2 = weltx(x2);
  s->y2 = welty(y2);
  s->farbe = farbe;
  s->farbe2 = farbe2;
  s->zweifarbig = zweifarbig;
  attributesetzen(*s);
}

void linie3danlegen(int32_t farbe, double x1, double y1, double z1, double x2, double y2, double z2) {
  tliniendaten* s = linieneintrag();
  if (!s) return;
  s->x1 = weltx(x1);
  s->y1 = welty(y1);
  s->z1 = weltz(z1);
  s->x2 = weltx(x2);
  s->y2 = welty(y2);
  s->z2 = weltz(z2);
  s->farbe = farbe;
  s->attribut1 = Zeichenattribut1;
  s->attribut2 = Zeichenattribut2;
  attributesetzen(*s);
}

void wandlinie11anlegen(int32_t farbe, double x1, double y1, double x2, double y2) {
  int32_t vorher = Objektanzahl;
  linieanlegen(farbe, 0, x1, y1, x2, y2, 0);
  if (Objektanzahl != vorher) Objektart[Objektanzahl] = artWandlinie;
}

void wandlinie12anlegen(int32_t farbe, double x1, double y1, double x2, double y2) {
  int32_t vorher = Objektanzahl;
  linieanlegen(farbe, 0, x1, y1, x2, y2, 0);
  if (Objektanzahl != vorher) Objektart[Objektanzahl] = artWandumriss;
}

void leerelinieanlegen() { linieneintrag(); }

bool istmarkerpunkt(int32_t i) {
  if (Objektart[i] != artLinie) return false;
  uint8_t a = liniensatz(i).attribut1;
  return a >= 21 && a <= 29;
}

void holelinie(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  if (Objektart[i] == artPolygon) {
    polygonsegment(i, core::Polygonsegment, x1, y1, x2, y2);
    return;
  }
  const tliniendaten& s = liniensatz(i);
  x1 = s.x1;
  y1 = s.y1;
  x2 = s.x2;
  y2 = s.y2;
  Objektattribut1 = s.attribut1;
  Objektattribut2 = s.attribut2;
}

void holelinie3d(int32_t i, double& x1, double& y1, double& z1, double& x2, double& y2, double& z2) {
  const tliniendaten& s = liniensatz(i);
  x1 = s.x1;
  y1 = s.y1;
  x2 = s.x2;
  y2 = s.y2;
  z1 = zlesen(s.z1);
  z2 = zlesen(s.z2);
  Objektattribut1 = s.attribut1;
  Objektattribut2 = s.attribut2;
}

void setzelinie(int32_t i, double x1, double y1, double x2, double y2) {
  tliniendaten& s = liniensatz(i);
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
}

void setzemarker(int32_t i, uint8_t attribut1, uint8_t attribut2) {
  uint8_t art = Objektart[i];
  if (art == artLinie) {
    tliniendaten& s = liniensatz(i);
    s.attribut1 = attribut1;
    s.attribut2 = attribut2;
  } else if (art == artPolygon) {
    polygonmarkersetzen(i, attribut1, attribut2);
  }
}

}  // namespace kv::core
