#include "app/wandbefehle.h"

#include "app/knopfbefehle.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "walls/wandverschnitt.h"

namespace kv::app {

void wandbefehleinstallieren() {
  walls::wandverschnittinstallieren();
  // Test > "Wände berechnen": every layer's walls afresh.
  knopfbefehlregistrieren("Wndeberechnen1", [] {
    global::Waendegeaendert.fill(1);
    walls::waendeverschneiden();
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
  });
}

}  // namespace kv::app
