// The program's units hand their services to the main window.
#include "app/bildexport_form.h"
#include "app/oeffnendialog_form.h"
#include "app/programm.h"
#include "app/schraffurdienste.h"
#include "app/sysdebugger.h"
#include "app/zeigerauswahl.h"
#include "app/dateibefehle.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "snap/fangen.h"
#include "properties/texts/texteditorfenster.h"

namespace kv::app {

void einheiteninstallieren() {
  files::zeichnungsdateiinstallieren();
  files::symboldateiinstallieren();
  files::dateibefehleinstallieren();
  oeffnendialoginstallieren();
  bilddialogregistrieren();
  druckeninstallieren();
  sysdebuggerinstallieren();
  snap::fangeninstallieren();
  auswahlinstallieren();
  schraffurdiensteinstallieren();
  startformularregistrieren("TfTextEditor", [] { properties::texteditoranlegen(); });
}

}  // namespace kv::app
