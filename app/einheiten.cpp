// The program's units hand their services to the main window.
#include "app/bildexport_form.h"
#include "app/oeffnendialog_form.h"
#include "app/programm.h"
#include "app/sysdebugger.h"
#include "files/dateibefehle.h"
#include "files/symboldatei.h"
#include "files/vazleser.h"
#include "files/zeichnungsdatei.h"
#include "render/drucken.h"

namespace kv::app {

void einheiteninstallieren() {
  files::zeichnungsdateiinstallieren();
  files::vazleserinstallieren();
  files::symboldateiinstallieren();
  files::dateibefehleinstallieren();
  oeffnendialoginstallieren();
  bilddialogregistrieren();
  render::druckeninstallieren();
  sysdebuggerinstallieren();
}

}  // namespace kv::app
