// Temporary short form of the selection filter (fixing, life, layer and
// sub-layer protection and visibility, the selection scope), until the full
// filter replaces it.
#include "edit/auswahlfilter.h"

#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

bool objektwaehlbar(int32_t i, int32_t /*t*/) {
  if (i < 1 || i > Objektanzahl) return false;
  const bool frei = Auswahlunbeschraenkt == 1 || Fixierungaus == 1;
  if (Eintragsbyte[i] != 0 && !frei) return false;
  if (!imzeichnungsstand(i)) return false;
  const uint8_t art = Objektart[i];
  if (art == artGruppenende) return true;
  const uint8_t l = holeebene(i);
  if (Planteilschutz[l] != 0 && !frei) return false;
  const bool ebenesichtbar = Anzeigemodus == 1 || (Anzeigemodus == 2 && Planteilauswahl[l] == 1) || Allesichtbarmodus == 1;
  const bool hilfslinie = (art == artLinie || art == artBogen) && isthilfslinie(i);
  if (l != aktuellesPlanteil && !hilfslinie &&
      !((Zeigerauswahl == 1 || Auswahlunbeschraenkt == 1 || Auswahlsichtbareebenen == 1 ||
         (Funktionscode == 143 && Auswahlbereichausnahme == 1)) &&
        ebenesichtbar))
    return false;
  if (hilfslinie) return true;
  const uint8_t f = holeunterebene(i);
  if (Folienschutz[l][f] != 0 && !frei) return false;
  if (!(Funktionscode == 143 && Auswahlbereichausnahme == 1)) {
    bool bereich;
    if (l == aktuellesPlanteil && f == aktuelleFolie)
      bereich = Auswahlaktivefolie == 1 || Auswahlunbeschraenkt == 1;
    else if (l == aktuellesPlanteil)
      bereich = Auswahlsichtbarefolien == 1 || Auswahlunbeschraenkt == 1 || Zeigerauswahl == 1;
    else
      bereich = Auswahlsichtbareebenen == 1 || Auswahlunbeschraenkt == 1 || Zeigerauswahl == 1;
    if (!bereich && art != artKommentar) return false;
  }
  return Planteilfolie[l] == f || Folienmodus[l] == 1 || Allesichtbarmodus == 1 ||
         (Folienmodus[l] == 2 && Folienauswahl[l][f] == 1) || art == artKommentar;
}

}  // namespace kv::edit
