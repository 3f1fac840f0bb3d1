#include "core/kurven.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/satzecken.h"

namespace kv::core {

using namespace kv::global;

namespace {

// Start = end is a full circle; the end lies above the start by at most one turn.
void winkelnormieren(float& s, float& e) {
  if (s == e) {
    s = 0;
    e = 360;
  }
  if (!std::isfinite(s) || !std::isfinite(e)) return;  // the loops below would not end
  // Angles far outside a few turns are first brought near the circle in one
  // step: adding 360 to a huge float changes nothing, and the loops would not end.
  constexpr float weit = 360.0f * 1000.0f;
  if (std::fabs(s) > weit || std::fabs(e) > weit) {
    const float spanne = (s > e) ? 360.0f - std::fmod(s - e, 360.0f) : std::fmod(e - s, 360.0f);
    s = std::fmod(s, 360.0f);
    if (s < 0) s += 360.0f;
    e = s + (spanne == 0 ? 360.0f : spanne);
  }
  while (s > e) e += 360;
  while (s >= 360 && e >= 360) {
    s -= 360;
    e -= 360;
  }
  // A whole turn whose end lies a float step beyond start + 360 stays whole:
  // taking off a turn would leave a sliver of one float step.
  while (e - s > 360 && !ganzeumdrehung(s, e)) e -= 360;
  umdrehunghalten(s, e);
}

tbogendaten* bogeneintrag() {
  auto* satz = satzholen<tbogendaten>();
  if (eintraganlegen(Bogenliste, &boegentabelleerweitern, suchstart(artBogen), artBogen, satz) == 0) return nullptr;
  return satz;
}

Tpolygondaten* polygoneintrag(uint8_t art) {
  auto* satz = satzholen<Tpolygondaten>();
  if (eintraganlegen(Polygonliste, &punktlistentabelleerweitern, 1, art, satz) == 0) return nullptr;
  return satz;
}

// Points of the buffer that a new list takes.
int32_t pufferanzahl() { return std::min<int32_t>(Punktanzahl, Punktlistenmaximum); }

// Stores the first n buffer points (converted to world units or not) with room for one more.
void punkteuebernehmen(Tpolygondaten& s, int32_t n, bool umrechnen) {
  s.punktex.assign(size_t(n) + 1, 0.0);
  s.punktey.assign(size_t(n) + 1, 0.0);
  for (int32_t k = 1; k <= n; ++k) {
    s.punktex[k - 1] = umrechnen ? weltx(Punktx[k]) : Punktx[k];
    s.punktey[k - 1] = umrechnen ? welty(Punkty[k]) : Punkty[k];
  }
  s.anzahl = uint16_t(n);
}

// Line style, pen, layer and plan part of a new record are the current ones.
template <class Satz>
void aktuelleattribute(Satz& s) {
  s.linienart = Zeichenlinienstil;
  s.stift = Zeichenstift;
  s.folie = aktuelleFolie;
  s.planteil = aktuellesPlanteil;
}

void kennungsetzen(Tpolygondaten& s, bool raumwerkzeug) {
  // the walls of the wall tools and of a room carry the wall background
  if (Dateizugriff || (raumwerkzeug && (Funktionscode >= 700 && Funktionscode <= 702))) {
    s.kennwert = Objektkennwert;
    s.kennbyte = Objektkennbyte;
  } else if (Funktionscode == 40 || Funktionscode == 41) {
    s.kennwert = 555999;
    s.kennbyte = 0;
  }
}

// A doubled last point (the double click that ends the input) is dropped; the arrays keep their size.
void doppeltesendeentfernen(Tpolygondaten& s) {
  uint16_t n = s.anzahl;
  if (n >= 2 && s.punktex[n - 1] == s.punktex[n - 2] && s.punktey[n - 1] == s.punktey[n - 2]) s.anzahl = n - 1;
}

// Copies the points of entry i into the given buffer; returns the count.
int32_t punktekopieren(int32_t i, Punktpuffer& px, Punktpuffer& py, Tpolygondaten*& satz) {
  satz = Polygonliste[Objektindex[i]];
  if (!satz) return 0;
  int32_t n = std::min<int32_t>(satz->anzahl, Punktpuffergroesse);
  n = std::min<int32_t>(n, int32_t(std::min(satz->punktex.size(), satz->punktey.size())));
  for (int32_t k = 1; k <= n; ++k) {
    px[k] = satz->punktex[k - 1];
    py[k] = satz->punktey[k - 1];
  }
  return n;
}

// Texture (a negative number and a scaling of 0 keep the old one), hatch and transparency.
template <class Satz>
void flaechenuebernehmen(Satz& s, int16_t textur, uint8_t texturskalierung, int16_t texturdrehung,
                         const std::string& schraffur, float schraffurdrehung, uint8_t transparenz) {
  if (textur >= 0) s.textur = textur;
  if (texturskalierung != 0) s.texturskalierung = texturskalierung;
  s.texturdrehung = texturdrehung;
  s.schraffur = schraffur;
  s.schraffurdrehung = schraffurdrehung;
  s.transparenz = transparenz;
}

// A spline of the buffer points (converted to world units or not), or nullptr.
Tpolygondaten* splineauspuffer(int32_t farbe, uint8_t zweifarbig, bool umrechnen) {
  Tpolygondaten* s = polygoneintrag(artSpline);
  if (!s) return nullptr;
  punkteuebernehmen(*s, pufferanzahl(), umrechnen);
  doppeltesendeentfernen(*s);
  s->farbe = farbe;
  s->zweifarbig = zweifarbig;
  aktuelleattribute(*s);
  kennungsetzen(*s, false);
  return s;
}

}  // namespace

void bogenanlegen(int32_t farbe, int32_t farbe2, double mx, double my, double rx, double ry, float startwinkel,
                  float endwinkel, float drehung, uint8_t zweifarbig) {
  if (rx == 0 || ry == 0) return;
  tbogendaten* s = bogeneintrag();
  if (!s) return;
  winkelnormieren(startwinkel, endwinkel);
  s->mx = weltx(mx);
  s->my = welty(my);
  s->rx = std::fabs(weltlaenge(rx));
  s->ry = std::fabs(weltlaenge(ry));
  s->startwinkel = startwinkel;
  s->endwinkel = endwinkel;
  s->drehung = drehung;
  s->farbe = farbe;
  s->farbe2 = farbe2;
  s->zweifarbig = zweifarbig;
  aktuelleattribute(*s);
}

void bogenanlegenerweitert(int32_t farbe, uint8_t mitrand, double mx, double my, double rx, double ry,
                           float startwinkel, float endwinkel, float drehung, int32_t randfarbe, int16_t textur,
                           uint8_t texturskalierung, int16_t texturdrehung, const std::string& schraffur,
                           float schraffurdrehung, uint8_t transparenz, uint8_t zweifarbig) {
  int32_t vorher = Objektanzahl;
  bogenanlegen(farbe, randfarbe, mx, my, rx, ry, startwinkel, endwinkel, drehung, zweifarbig);
  if (Objektanzahl == vorher) return;
  tbogendaten& s = bogensatz(Objektanzahl);
  s.mitrand = mitrand;
  flaechenuebernehmen(s, textur, texturskalierung, texturdrehung, schraffur, schraffurdrehung, transparenz);
}

void leerenbogenanlegen() { bogeneintrag(); }

void polygonanlegen(int32_t farbe, uint8_t zweifarbig) {
  Tpolygondaten* s = polygoneintrag(artPolygon);
  if (s) {
    int32_t n = pufferanzahl();
    punkteuebernehmen(*s, n, true);
    if (n >= 1 && Zeichenlinienstil < 1 &&
        (s->punktex[n - 1] != s->punktex[0] || s->punktey[n - 1] != s->punktey[0])) {
      s->punktex[n] = s->punktex[0];  // the arrays hold n+1 elements
      s->punktey[n] = s->punktey[0];
      s->punktex.push_back(0.0);
      s->punktey.push_back(0.0);
      s->anzahl = uint16_t(n + 1);
    }
    s->farbe = farbe;
    s->zweifarbig = zweifarbig;
    aktuelleattribute(*s);
    kennungsetzen(*s, true);
  }
  Punktanzahl = 0;
}

void splineanlegen(int32_t farbe, uint8_t zweifarbig) { splineauspuffer(farbe, zweifarbig, true); }

void splineanlegenerweitert(int32_t farbe, uint8_t definition, uint8_t mitrand, int32_t randfarbe, int16_t textur,
                            uint8_t texturskalierung, int16_t texturdrehung, const std::string& schraffur,
                            float schraffurdrehung, uint8_t transparenz, uint8_t zweifarbig) {
  int32_t vorher = Objektanzahl;
  splineanlegen(farbe, zweifarbig);
  if (Objektanzahl == vorher) return;
  Tpolygondaten& s = polygonsatz(Objektanzahl);
  s.splinedefinition = definition;
  s.mitrand = mitrand;
  s.farbe2 = randfarbe;
  flaechenuebernehmen(s, textur, texturskalierung, texturdrehung, schraffur, schraffurdrehung, transparenz);
}

void splinekopieanlegen(int32_t farbe, uint8_t definition, const std::string& schraffur, float schraffurdrehung,
                        uint8_t mitrand, int32_t randfarbe, uint8_t zweifarbig) {
  Tpolygondaten* s = splineauspuffer(farbe, zweifarbig, false);
  if (!s) return;
  s->splinedefinition = definition;
  s->schraffur = schraffur;
  s->schraffurdrehung = schraffurdrehung;
  s->mitrand = mitrand;
  s->farbe2 = randfarbe;
}

void bezieranlegen(int32_t farbe, int32_t farbe2, double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4, uint8_t zweifarbig) {
  auto* s = satzholen<Tbezierdaten>();
  if (eintraganlegen(Bezierliste, &beziertabelleerweitern, 1, artBezier, s) == 0) return;
  viereckensetzen(*s, weltx(x1), welty(y1), weltx(x2), welty(y2), weltx(x3), welty(y3), weltx(x4), welty(y4));
  s->farbe = farbe;
  s->farbe2 = farbe2;
  s->zweifarbig = zweifarbig;
  aktuelleattribute(*s);
}

void holebogen(int32_t i, double& mx, double& my, double& rx, double& ry, float& startwinkel, float& endwinkel,
               float& drehung) {
  const tbogendaten& s = bogensatz(i);
  mx = s.mx;
  my = s.my;
  rx = s.rx;
  ry = s.ry;
  startwinkel = s.startwinkel;
  endwinkel = s.endwinkel;
  drehung = s.drehung;
}

float holebogendrehung(int32_t i) { return bogensatz(i).drehung; }

void setzebogen(int32_t i, double mx, double my, double rx, double ry, float startwinkel, float endwinkel,
                float drehung) {
  tbogendaten& s = bogensatz(i);
  winkelnormieren(startwinkel, endwinkel);
  s.mx = mx;
  s.my = my;
  s.rx = std::fabs(rx);
  s.ry = std::fabs(ry);
  s.startwinkel = startwinkel;
  s.endwinkel = endwinkel;
  s.drehung = drehung;
}

bool ganzeumdrehung(float startwinkel, float endwinkel) {
  if (!std::isfinite(startwinkel) || !std::isfinite(endwinkel)) return false;
  // two float steps of the larger angle: start + 360 rounded once, and once
  // more by a turn or a mirror of both angles
  const float groesser = std::max({std::fabs(startwinkel), std::fabs(endwinkel), 360.0f});
  const double schritt = double(std::nextafter(groesser, INFINITY)) - double(groesser);
  return std::fabs(double(endwinkel) - double(startwinkel) - 360.0) <= 2 * schritt;
}

void umdrehunghalten(float& startwinkel, float& endwinkel) {
  if (!ganzeumdrehung(startwinkel, endwinkel)) return;
  // x − 360 and x + 360 are exact in float where the result is not larger
  // than x: the end from the start above −180, the start from the end below.
  if (startwinkel >= -180) {
    endwinkel = float(double(startwinkel) + 360);
    startwinkel = endwinkel - 360;
  } else {
    endwinkel = startwinkel + 360;
  }
}

void setzebogenwinkel(int32_t i, float startwinkel, float endwinkel, float drehung) {
  tbogendaten& s = bogensatz(i);
  s.startwinkel = startwinkel;
  s.endwinkel = endwinkel;
  s.drehung = drehung;
}

int32_t holepolygonpunkte(int32_t i) {
  Tpolygondaten* s;
  int32_t n = punktekopieren(i, Punktx, Punkty, s);
  if (s) {
    Objektkennbyte = s->kennbyte;
    Objektkennwert = s->kennwert;
    Objektattribut1 = s->attribut1;
    Objektattribut2 = s->attribut2;
  }
  return n;
}

int32_t holepunkteundfarbe(int32_t i) {
  Tpolygondaten* s;
  int32_t n = punktekopieren(i, Punktx, Punkty, s);
  if (s) Objektfarbe = s->farbe;
  return n;
}

int32_t holepolygonpunkte2(int32_t i) {
  Tpolygondaten* s;
  int32_t n = punktekopieren(i, Punktx2, Punkty2, s);
  if (s) Objektfarbe = s->farbe;
  return n;
}

uint16_t holezweitepunktanzahl(int32_t i) {
  const Tpolygondaten* s = Polygonliste[Objektindex[i]];
  return s ? s->anzahl2 : 0;
}

void setzepolygonpunkte(int32_t i, int32_t n) {
  Tpolygondaten* s = Polygonliste[Objektindex[i]];
  if (!s) return;
  n = std::clamp<int32_t>(n, 0, Punktpuffergroesse);
  punkteuebernehmen(*s, n, false);
}

void vollelisteuebernehmen(int32_t i, int32_t n) {
  if (n <= Punktlistenmaximum || n > Punktpuffergroesse) return;
  for (int32_t k = 1; k <= n; ++k) {
    Punktx[k] = weltx(Punktx[k]);
    Punkty[k] = welty(Punkty[k]);
  }
  setzepolygonpunkte(i, n);
}

void setzesplinedefinition(int32_t i, uint8_t definition) {
  if (Objektart[i] == artSpline) polygonsatz(i).splinedefinition = definition;
}

uint8_t holesplinedefinition(int32_t i) {
  if (Objektart[i] != artSpline) return 0;
  return polygonsatz(i).splinedefinition;
}

void holebezier(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                double& y4) {
  viereckenholen(beziersatz(i), x1, y1, x2, y2, x3, y3, x4, y4);
}

void setzebezier(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  viereckensetzen(beziersatz(i), x1, y1, x2, y2, x3, y3, x4, y4);
}

bool punktinpolygonwelt(int32_t n, double x, double y) {
  if (n <= 0) return false;
  n = std::min(n, Punktpuffergroesse);
  for (int32_t k = 1; k <= n; ++k)
    if (std::fabs(Punktx[k] - x) < 0.1 && std::fabs(Punkty[k] - y) < 0.1) return true;
  bool innen = false;
  for (int32_t k = 1, j = n; k <= n; j = k++) {
    double xa = Punktx[j], ya = Punkty[j];  // previous vertex
    double xb = Punktx[k], yb = Punkty[k];
    if (ya == yb) continue;
    if ((y >= ya && y < yb) || (y >= yb && y < ya)) {
      double xs = xa + (y - ya) * (xb - xa) / (yb - ya);
      if (x < xs) innen = !innen;
    }
  }
  return innen;
}

void polygonsegment(int32_t i, int32_t k, double& x1, double& y1, double& x2, double& y2) {
  x1 = y1 = x2 = y2 = 0;
  const Tpolygondaten* s = Polygonliste[Objektindex[i]];
  if (!s || k < 1 || k + 1 > s->anzahl) return;
  x1 = s->punktex[k - 1];
  y1 = s->punktey[k - 1];
  x2 = s->punktex[k];
  y2 = s->punktey[k];
}

void polygonmarkersetzen(int32_t i, uint8_t attribut1, uint8_t attribut2) {
  Tpolygondaten* s = Polygonliste[Objektindex[i]];
  if (!s) return;
  s->attribut1 = attribut1;
  s->attribut2 = attribut2;
}

}  // namespace kv::core
