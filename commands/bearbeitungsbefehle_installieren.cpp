/*
 * Keeps the single shared set of sheet-dialog hooks and calls the installs of the five editing
 * areas in turn.
 */
#include "commands/bearbeiten.h"
#include "commands/befehle.h"

namespace kv::commands {

Bearbeitungsdialoge& bearbeitungsdialoge() {
  static Bearbeitungsdialoge d;
  return d;
}

void bearbeitungsbefehleinstallieren() {
  tastaturbefehleinstallieren();
  ebenenbefehleinstallieren();
  auswahlbefehleinstallieren();
  bearbeitenbefehleinstallieren();
  kontextbefehleinstallieren();
}

}  // namespace kv::commands
