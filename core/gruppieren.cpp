#include "core/gruppieren.h"

#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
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

void klammermarkenangleichen() {
  std::vector<int32_t> offen;
  const int32_t n = Objektanzahl;
  for (int32_t i = 1; i <= n; ++i) {
    const uint8_t art = Objektart[i];
    if (art != artGruppenanfang && art != artGruppenende) continue;
    if (!imzeichnungsstand(i)) continue;
    if (art == artGruppenanfang) {
      offen.push_back(i);
    } else if (!offen.empty()) {
      Markiert[i] = Markiert[offen.back()];
      offen.pop_back();
    }
  }
}

}  // namespace kv::core
