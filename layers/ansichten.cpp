/*
 * Empties the view slots 1 to Ansichtenmax, then calls ansichtengeaendert if set.
 */
#include "layers/ansichten.h"

namespace kv::layers {

void ansichtenloeschen() {
  for (int n = 1; n <= Ansichtenmax; ++n) {
    Ansichtsnamen[n].clear();
    Ansichtsblatt[n] = 0;
  }
  if (ansichtengeaendert) ansichtengeaendert();
}

}  // namespace kv::layers
