#include "edit/gruppenklammern.h"

#include "core/global.h"
#include "core/objektspeicher.h"

namespace kv::edit {

using namespace kv::core;

void umgebendegruppemarkieren(int32_t i, int32_t d, int32_t& s, uint8_t v) {
  const int32_t n = Objektanzahl;
  if (d < 1 || i < 1 || i > n) return;
  // Backwards to the enclosing start at level d.
  int32_t tiefe = d;
  for (int32_t k = i - 1; k >= 1; --k) {
    if (!imzeichnungsstand(k)) continue;
    Markiert[k] = v;
    if (Objektart[k] == artGruppenanfang) {
      if (--tiefe == 0) {
        s = k;
        break;
      }
    } else if (Objektart[k] == artGruppenende) {
      ++tiefe;
    }
  }
  // Forwards to its end.
  tiefe = d;
  for (int32_t k = i + 1; k <= n; ++k) {
    if (!imzeichnungsstand(k)) continue;
    Markiert[k] = v;
    if (Objektart[k] == artGruppenanfang)
      ++tiefe;
    else if (Objektart[k] == artGruppenende && --tiefe == 0)
      break;
  }
}

}  // namespace kv::edit
