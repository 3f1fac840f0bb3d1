/*
 * Registers the pen dialog with the form factory and fills four service slots with lambdas,
 * through which the pen dialog, quick-access window and pen macros can be reached.
 */
#include "properties/pens/stifteinstallieren.h"

#include "core/fenster_dienste.h"
#include "properties/pens/schnellzugriff.h"
#include "properties/pens/schnellzugriff_form.h"
#include "properties/pens/stifte_form.h"

namespace kv::properties {

void stifteinstallieren() {
  stifteformregistrieren();
  auto& d = core::fensterdienste();
  d.Zeichenstiftedialog = [] { stiftedialogzeigen(); };
  d.stiftmakrosspeichern = [] { stiftmakrosbeimschliessenmelden(); };
  d.Schnellzugriffzeigen = [](bool an) { schnellzugriffzeigen(an); };
  d.resetstifte = [] { resetstifte(); };
}

}  // namespace kv::properties
