/*
 * Fills the hook table that the engineering panel consults, so that its buttons open the
 * structural and tributary dialogs. It has to run before a click, since the panel reports an empty
 * hook as a module that is not installed. The beam import's two hooks are not set here.
 */
#include "commands/befehle.h"
#include "commands/ingenieurpanel.h"
#include "app/einstellungsdatei.h"
#include "structural/systemdialog_form.h"
#include "tributary/ledateien.h"
#include "tributary/ledialog_form.h"

namespace kv::commands {

// The structural modules behind the engineering panel's buttons.
void ingenieurmoduleinstallieren() {
  structural::statikformeninstallieren();
  auto& ingenieur = ingenieurdienste();
  ingenieur.AKDialog = [] { structural::AKDialogzeigen(); };
  ingenieur.DQDialog = [] { structural::DQDialogzeigen(); };
  ingenieur.SWDialog = [] { structural::SWDialogzeigen(); };
  ingenieur.FKDialog = [] { structural::FKDialogzeigen(); };
  ingenieur.BQDialog = [] { structural::BQDialogzeigen(); };
  ingenieur.FEDialog = [] { structural::FEDialogzeigen(); };
  // the timber-diaphragm mode shows the plate's button "Scheibe definieren"
  ingenieur.GEDialog = [](const Grundrissvorgaben& v) { structural::GEDialogzeigen(v.sichtbar[1]); };
  tributary::leformeninstallieren();
  // Passed as a function, so the settings file name is asked for at the time of use and not fixed
  // at installation.
  tributary::ledateidienste().inidatei = [] { return app::inidateiname(); };
  ingenieur.LEDialog = [] { tributary::LEDialogzeigen(); };
}

}  // namespace kv::commands
