// The program's units hand their services to the main window.
#include "app/bildexport_form.h"
#include "app/oeffnendialog_form.h"
#include "app/programm.h"
#include "app/schraffurdienste.h"
#include "app/sysdebugger.h"
#include "app/werkzeugeinheiten.h"
#include "app/zeichenknoepfe.h"
#include "app/messknoepfe.h"
#include "app/zeigerauswahl.h"
#include "app/dateibefehle.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "snap/fangen.h"
#include "properties/texts/texteditorfenster.h"
#include "app/einstellungen_stifte.h"
#include "app/fenster_start.h"
#include "core/global.h"
#include "properties/linestyles/linien_form.h"
#include "properties/linestyles/linienmuster.h"
#include "properties/linestyles/linienstileinstallieren.h"
#include "properties/pens/stiftauswahl.h"
#include "properties/pens/stifteinstallieren.h"
#include "app/vermassung_form.h"
#include "app/verlaufknoepfe.h"
#include "app/wandbefehle.h"
#include "app/freihand_form.h"
#include "app/hilfslinien_knoepfe.h"
#include "app/infobefehle.h"
#include "properties/info/infoformulare_form.h"
#include "app/textknoepfe.h"
#include "app/ebenenbefehle_ansichten.h"
#include "app/infobefehle2.h"
#include "app/uebersichtbefehle.h"
#include "properties/info/infoformulare2_form.h"

namespace kv::app {

// Runs straight through without checking a result, so an installer that fails can show it here
// only by throwing, and the steps after it are then skipped. Four hooks are set in this body
// itself: two form builders registered by component name and two function variables.
void einheiteninstallieren() {
  files::zeichnungsdateiinstallieren();
  files::symboldateiinstallieren();
  app::dateibefehleinstallieren();
  app::dateianzeigeinstallieren();
  oeffnendialoginstallieren();
  bilddialogregistrieren();
  vermassungregistrieren();
  vermassungmakroanbinden();
  druckeninstallieren();
  sysdebuggerinstallieren();
  snap::fangeninstallieren();
  auswahlinstallieren();
  werkzeugeinheiteninstallieren();
  zeichenknoepferegistrieren();
  messknoepferegistrieren();
  wandbefehleinstallieren();
  verlaufknoepfeinstallieren();
  freihandinstallieren();
  hilfslinienknoepferegistrieren();
  // Text tools, text properties, symbol information and the parts list.
  textknoepferegistrieren();
  schraffurdiensteinstallieren();
  // The lambda wraps the call, so what is registered is a way to build the editor and not a
  // finished form.
  startformularregistrieren("TfTextEditor", [] { properties::texteditoranlegen(); });
  // Pens and line styles.
  properties::stifteinstallieren();
  properties::linienstileinstallieren();
  // The qualifier in the body matters: the plain name is the function variable being assigned
  // here, so without it the lambda would call itself without end.
  linienmusterladen = [] { properties::linienmusterladen(); };
  // The lambda captures nothing and reads the global pen widths, colours and switch when it is
  // called. Pen changes made after start-up are therefore what gets written, and the caller
  // receives the result of stifteschreiben.
  properties::stifteschreibendienst = [] {
    return stifteschreiben(global::Stiftbreite, 255, global::Stiftfarbe, 24, global::Normstiftschalter);
  };
  // Same pattern as the text editor: the line form is built when the registered function runs.
  startformularregistrieren("Tlinien_form", [] { properties::linienformerzeugen(); });
  // The information dialogs: their operations, the double click, "Information...".
  infobefehleinstallieren();
  properties::infoformulareinstallieren();
  // Layer manager, sub-layer dialogs, saved views, drawing options.
  ebenenansichteninstallieren();
  // Polygon, Bézier, picture and gradient information.
  infobearbeitung2installieren();
  properties::infoformulare2installieren();
  // The overview window.
  uebersichtinstallieren();
}

}  // namespace kv::app
