/*
 * Runs the installs of the command areas once per process and then publishes the hook list for the
 * wiring check.
 */
#include "commands/befehle.h"

namespace kv::commands {

void befehleinstallieren() {
  static bool installiert = false;
  if (installiert) return;
  // Set before the installs, so a nested call returns too.
  installiert = true;
  werkzeuggruppeninstallieren();
  dateibefehleinstallieren();
  ansichtsbefehleinstallieren();
  bearbeitungsbefehleinstallieren();
  eigenschaftsbefehleinstallieren();
  symbolbefehleinstallieren();
  bitmapbefehleinstallieren();
  importbefehleinstallieren();
  makrobefehleinstallieren();
  makrolaufanbinden();
  benutzermenuesinstallieren();
  ingenieurmoduleinstallieren();
  app::hakenlesen = hakenliste;
}

}  // namespace kv::commands
