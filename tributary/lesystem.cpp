#include "tributary/lesystem.h"

#include <algorithm>
#include <cmath>

#include "core/attribute.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/gruppebilden.h"
#include "edit/markieren.h"
#include "files/dokumentsaetze.h"
#include "files/stiftsuche.h"
#include "macro/maschine.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

int32_t lasteinzugfarbe(Lasteinzugsart art, int winkel) {
  switch (art) {
    case Lasteinzugsart::stark: return LEStarkfarbe;
    case Lasteinzugsart::schwach: return LESchwachfarbe;
    case Lasteinzugsart::vorgegeben: return rgb(255, std::clamp(winkel, 45, 60), 128);
  }
  return LESchwachfarbe;
}

Lasteinzug lasteinzugaus(int32_t farbe) {
  if (farbe == LEStarkfarbe) return {Lasteinzugsart::stark, 60};
  if (rotanteil(farbe) == 255 && blauanteil(farbe) == 128) return {Lasteinzugsart::vorgegeben, gruenanteil(farbe)};
  return {Lasteinzugsart::schwach, 45};
}

Lasteinzug lasteinzugauswinkel(double winkel) {
  const int w = std::clamp(int(std::trunc(std::isfinite(winkel) ? winkel : 50.0)), 45, 60);
  if (w == 60) return {Lasteinzugsart::stark, 60};
  if (w == 45) return {Lasteinzugsart::schwach, 45};
  return {Lasteinzugsart::vorgegeben, w};
}

LEZustand& lezustand() {
  static LEZustand z;
  return z;
}

double& LEKopflaenge() { return files::LEoptionen[0]; }
double& LELastg() { return files::LEoptionen[1]; }
double& LELastq() { return files::LEoptionen[2]; }

uint8_t lesystemebene() {
  if (LESystemaktiv != 1) return 0;
  uint8_t r = 0;
  for (int e = 1; e <= 250; ++e)
    if (Planteilname[size_t(e)] == LESystemname) r = uint8_t(e);
  return r;
}

uint8_t unterebenesuchen(uint8_t ebene, const std::string& name) {
  if (ebene == 0) return 0;
  uint8_t r = 0;
  for (int f = 1; f <= 250; ++f)
    if (Folienname[ebene][size_t(f)] == name) r = uint8_t(f);
  return r;
}

bool imsystem(int32_t i, uint8_t ebene, uint8_t folie) {
  if (ebene == 0 || folie == 0 || !imzeichnungsstand(i)) return false;
  // A group end has no layer of its own (it would read as the active one):
  // it goes and moves with its start.
  if (Objektart[i] == artGruppenende) return false;
  return holeebene(i) == ebene && holeunterebene(i) == folie;
}

void setlayer(const std::string& name) {
  int gefunden = 0;
  for (int e = 1; e <= 250; ++e)
    if (Planteilname[size_t(e)] == name) gefunden = e;
  if (gefunden > 0) {
    aktuellesPlanteil = uint8_t(gefunden);
    aktuelleFolie = Planteilfolie[size_t(gefunden)] > 0 ? Planteilfolie[size_t(gefunden)] : 1;
  } else {
    int frei = 0;
    for (int e = 1; e <= 250 && frei == 0; ++e)
      if (Planteilname[size_t(e)].empty()) frei = e;
    if (frei > 0) {
      Planteilname[size_t(frei)] = name;
      for (auto& f : Folienname[size_t(frei)]) f.clear();
      if (name == LESystemname) Folienname[size_t(frei)][1] = LEPlattename;
      aktuellesPlanteil = uint8_t(frei);
      aktuelleFolie = 1;
      Planteilfolie[size_t(frei)] = 1;
      Planteilmassstab[size_t(frei)] = Massstab;
      Folienmodus[size_t(frei)] = 1;
    }
  }
  lezustand().LEEbene = aktuellesPlanteil;
  LEPlanteil = aktuellesPlanteil;
}

void setsublayer(const std::string& name) {
  const uint8_t e = aktuellesPlanteil;
  if (e == 0) return;
  int gefunden = 0;
  for (int f = 1; f <= 250; ++f)
    if (Folienname[e][size_t(f)] == name) gefunden = f;
  if (gefunden == 0) {
    for (int f = 1; f <= 250 && gefunden == 0; ++f)
      if (Folienname[e][size_t(f)].empty()) {
        Folienname[e][size_t(f)] = name;
        gefunden = f;
      }
    if (gefunden == 0) return;
  }
  aktuelleFolie = uint8_t(gefunden);
  Planteilfolie[e] = uint8_t(gefunden);
  auto& z = lezustand();
  if (LESystemaktiv == 1) {
    z.LEEbene = e;
    LEPlanteil = e;
  }
  uint8_t* ziel = nullptr;
  if (name == LELagername) ziel = &z.LELagerfolie;
  if (name == LEPlattename) ziel = &z.LEPlattefolie;
  if (name == LELasteinzugname) ziel = &z.LELasteinzugfolie;
  if (name == LEAussparungsname) ziel = &z.LEAussparungsfolie;
  if (name == LETextname) ziel = &z.LETextfolie;
  if (ziel) {
    *ziel = uint8_t(gefunden);
    Folienauswahl[e][size_t(gefunden)] = 1;
  }
}

std::vector<int32_t> systemeintraege(const char* folienname, uint8_t art) {
  std::vector<int32_t> r;
  const uint8_t e = lesystemebene();
  const uint8_t f = unterebenesuchen(e, folienname);
  if (f == 0) return r;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Objektart[i] == art && imsystem(i, e, f)) r.push_back(i);
  return r;
}

namespace {

// Stamps a new entry and gives it a fill without border and texture.
void neuerstempel(int32_t i, bool flaeche) {
  if (flaeche) {
    setzerand(i, 0);
    setzerandfarbe(i, 0);
    setzetextur(i, 0, 0, 0);
    setzetransparenz(i, 0);
  }
  setzeerstellstempel(i, Undoschritt);
  setzesicherungsstempel(i, 0);
}

// Creates a polygon from world points on the active layer and sub-layer.
int32_t polygonausweltpunkten(const std::vector<std::array<double, 2>>& punkte, int32_t farbe) {
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  const uint8_t fuell = Fuellart;
  Zeichenstift = 0;
  Zeichenlinienstil = -1;
  Fuellart = 1;
  const int32_t n = int32_t(std::min<size_t>(punkte.size(), Punktpuffergroesse - 1));
  for (int32_t k = 1; k <= n; ++k) {
    Punktx[k] = core::pixelx(punkte[size_t(k - 1)][0]);
    Punkty[k] = core::pixely(punkte[size_t(k - 1)][1]);
  }
  Punktanzahl = uint16_t(n);
  const int32_t vorher = Objektanzahl;
  polygonanlegen(farbe, 0);
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
  Fuellart = fuell;
  if (Objektanzahl == vorher) return 0;
  const int32_t i = Objektanzahl;
  // the world points as given, closed as the store closes them
  for (int32_t k = 1; k <= n; ++k) {
    Punktx[k] = punkte[size_t(k - 1)][0];
    Punkty[k] = punkte[size_t(k - 1)][1];
  }
  int32_t m = n;
  if (n >= 1 && (Punktx[n] != Punktx[1] || Punkty[n] != Punkty[1])) {
    ++m;
    Punktx[m] = Punktx[1];
    Punkty[m] = Punkty[1];
  }
  setzepolygonpunkte(i, m);
  neuerstempel(i, true);
  geaendertmelden();
  return i;
}

}  // namespace

int32_t deckeanlegen(const std::vector<std::array<double, 2>>& punkte) {
  undoschrittanlegen();
  setlayer(LESystemname);
  setsublayer(LEPlattename);
  const int32_t gemerkt = Objektanzahl;
  Objektanzahl = 0;  // inserted as entry 1, beneath everything
  const int32_t i = polygonausweltpunkten(punkte, lezustand().LEPlattenfarbe);
  Objektanzahl = gemerkt + (i > 0 ? 1 : 0);
  return i;
}

int32_t aussparunganlegen(const std::vector<std::array<double, 2>>& punkte) {
  undoschrittanlegen();
  setlayer(LESystemname);
  setsublayer(LEAussparungsname);
  const int32_t i = polygonausweltpunkten(punkte, LEAussparungsfarbe);
  if (i == 0) return 0;
  // openings, then the slab, to the back: slab first, openings after it
  int32_t neu = i;
  for (const char* name : {LEAussparungsname, LEPlattename}) {
    const uint8_t e = lesystemebene();
    const uint8_t f = unterebenesuchen(e, name);
    if (f == 0) continue;
    core::markierungzuruecksetzen();
    for (int32_t k = 1; k <= Objektanzahl; ++k)
      if (imsystem(k, e, f)) setzemarkierung(k, 1);
    edit::nachhintenbringen();
    core::markierungzuruecksetzen();
  }
  // the new opening is the last live polygon of its sub-layer
  const auto alle = systemeintraege(LEAussparungsname, artPolygon);
  if (!alle.empty()) neu = alle.back();
  return neu;
}

int32_t stuetzeanlegen(double x, double y, Lasteinzugsart art, int winkel) {
  setlayer(LESystemname);
  setsublayer(LELagername);
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  const uint8_t fuell = Fuellart;
  Zeichenstift = 1;
  Zeichenlinienstil = -1;
  Fuellart = 1;
  undoschrittanlegen();
  const int32_t vorher = Objektanzahl;
  bogenanlegen(lasteinzugfarbe(art, winkel), 0, core::pixelx(x), core::pixely(y), core::pixellaenge(1.2),
               core::pixellaenge(1.2), 0, 360, 0, 0);
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
  Fuellart = fuell;
  if (Objektanzahl == vorher) return 0;
  const int32_t i = Objektanzahl;
  setzebogen(i, x, y, 1.2, 1.2, 0, 360, 0);
  neuerstempel(i, true);
  geaendertmelden();
  ++lezustand().LELageranzahl;
  return i;
}

int32_t wandanlegen(double x1, double y1, double x2, double y2, Lasteinzugsart art, int winkel, bool kopfanfang,
                    bool kopfende) {
  setlayer(LESystemname);
  setsublayer(LELagername);
  const int16_t stil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenstift = int8_t(files::naechsterstift(0.7));
  Zeichenlinienstil = 0;
  undoschrittanlegen();
  const int32_t vorher = Objektanzahl;
  linieanlegen(lasteinzugfarbe(art, winkel), 0, core::pixelx(x1), core::pixely(y1), core::pixelx(x2), core::pixely(y2),
               0);
  Zeichenlinienstil = stil;
  Zeichenstift = stift;
  if (Objektanzahl == vorher) return 0;
  const int32_t i = Objektanzahl;
  setzelinie(i, x1, y1, x2, y2);
  setzemarker(i, kopfanfang ? 31 : 0, kopfende ? 31 : 0);
  neuerstempel(i, false);
  geaendertmelden();
  ++lezustand().LELageranzahl;
  return i;
}

void geaendertmelden() { macro::systemvariablesetzen(macro::Zeile_qs_aenderung, "1"); }

bool geaendert() {
  const size_t z = size_t(macro::Zeile_qs_aenderung);
  return z < macro::Variablen.size() && !macro::Variablen[z].wert.empty() && macro::Variablen[z].wert != "0";
}

}  // namespace kv::tributary
