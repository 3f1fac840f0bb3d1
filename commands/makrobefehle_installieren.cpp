#include "app/einstellungsdatei.h"
#include "app/fenster_befehle.h"
#include "app/fenster_maus.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "macro/makroeditor.h"
#include "macro/makroeditor_form.h"
#include "macro/makrodialog_form.h"
#include "macro/maschine.h"
#include "macro/warten.h"

namespace kv::commands {

namespace {

// Makros > "&Editor...": the editor for the sources, not for a macro file.
void Editor1Click() {
  if (app::kontexthilfe(19999)) return;
  macro::Makrodatei.clear();
  macro::makroeditorzurueckholen();
  macro::makroeditorzeigen();
}

}  // namespace

void makrobefehleinstallieren() {
  auto& editor = macro::makroeditor();
  editor.inidatei = [] { return app::inidateiname(); };
  macro::makroeditorforminstallieren();
  macro::makrodialogforminstallieren();
  app::knopfbefehlregistrieren("Editor1", [] { Editor1Click(); });
  auto& d = core::fensterdienste();
  d.makroeditorzeigen = [] { macro::makroeditorzeigen(); };
  d.makrofortsetzen = [] { macro::makroeditor().fortsetzen(); };
  // A middle click while the run waits for an object answers "none".
  app::mausdienste().makropickmodus = [] { return macro::makropickmodus(); };
}

}  // namespace kv::commands
