#include "walls/waende.h"

#include "core/attribute.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"

namespace kv::walls {

using namespace kv::core;

bool vorhanden(int32_t i) { return i >= 1 && i <= Eintraganzahl && imzeichnungsstand(i); }

bool istwandlinie(int32_t i) { return i >= 1 && i <= Eintraganzahl && Objektart[i] == artWandlinie; }

bool istumrisslinie(int32_t i) { return vorhanden(i) && Objektart[i] == artWandumriss; }

bool istwandhilfslinie(int32_t i) { return istumrisslinie(i) && holelinienart(i) >= Hilfslinienstil; }

bool istwandgruppe(int32_t c, uint8_t ebene) {
  if (!vorhanden(c) || Objektart[c] != artGruppenanfang) return false;
  if (c + Fuellpolygon > Eintraganzahl) return false;
  if (holeebene(c) != ebene || holegruppenname(c) != Wandgruppenname) return false;
  // A group of that name in another order is left alone: the computation
  // reads its members by position.
  return Objektart[c + FlaecheA] == artWandlinie && Objektart[c + FlaecheB] == artWandlinie &&
         Objektart[c + Achse] == artWandlinie && Objektart[c + Fuellpolygon] == artPolygon;
}

Wandlinien wandlinienlesen(int32_t c) {
  Wandlinien w;
  holelinie(c + FlaecheA, w.a1x, w.a1y, w.a2x, w.a2y);
  holelinie(c + FlaecheB, w.b1x, w.b1y, w.b2x, w.b2y);
  holelinie(c + Achse, w.c1x, w.c1y, w.c2x, w.c2y);
  return w;
}

}  // namespace kv::walls
