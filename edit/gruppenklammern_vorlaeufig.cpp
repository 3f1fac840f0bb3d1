// Temporary short form of marking the enclosing group, until the group
// bracket routines replace it.
#include "edit/gruppenklammern.h"

#include "core/objektspeicher.h"

namespace kv::edit {

using namespace kv::core;

void umgebendegruppemarkieren(int32_t i, int32_t d, int32_t& s, uint8_t v) {
  const int32_t d0 = d;
  for (int32_t k = i - 1; k >= 1 && i > 1; --k) {
    if (!imzeichnungsstand(k)) continue;
    Markiert[k] = v;
    if (Objektart[k] == artGruppenanfang && --d == 0) {
      s = k;
      break;
    }
    if (Objektart[k] == artGruppenende) ++d;
  }
  d = d0;
  for (int32_t k = i + 1; k <= Objektanzahl && i < Objektanzahl; ++k) {
    if (!imzeichnungsstand(k)) continue;
    Markiert[k] = v;
    if (Objektart[k] == artGruppenanfang) ++d;
    if (Objektart[k] == artGruppenende && --d == 0) break;
  }
}

}  // namespace kv::edit
