#include "core/gruppieren.h"

#include "core/global.h"
#include "core/texte.h"

namespace kv::core {

using namespace kv::global;

void gruppenanfanganfuegen() {
  auto* s = satzholen<tgruppendaten>();
  if (eintraganlegen(Gruppenliste, &gruppentabelleerweitern, 1, artGruppenanfang, s) == 0) return;
  s->x1 = Rahmenlinks;
  s->y1 = Rahmenunten;
  s->x2 = Rahmenrechts;
  s->y2 = Rahmenoben;
  s->folie = aktuelleFolie;
  s->planteil = aktuellesPlanteil;
  s->name = neuerGruppenname;
}

void gruppenendeanfuegen() {
  int32_t i = eintragplatzieren();
  if (i == 0) return;
  Objektart[i] = artGruppenende;
  Objektindex[i] = 0;
  Geaendert = 1;
}

}  // namespace kv::core
