#pragma once
// The main window's commands of grouping, drawing order, select by
// criterion, fixing and cutting out a frame, and their menu items. The
// dialogs are shown through the hooks of Auswahldialoge (the Qt window
// installs them), so that the commands run without a window in tests.
#include <functional>
#include <map>
#include <string>

#include "edit/eingabefenster.h"
#include "edit/gruppendialoge.h"

namespace kv::app {

class TFenster;

struct Auswahldialoge {
  std::function<void(edit::TGruppendialog&)> gruppendialog;  // modal; its "&OK" groups
  std::function<bool(edit::Tgruppenauswahl&)> gruppenauswahl; // modal; true after "&OK"
  std::function<void(edit::TEingabefenster&)> eingabefenster; // modal; result in Eingabewert
};
Auswahldialoge& auswahldialoge();

// Adds the menu items of these commands (once) and their handlers to the
// window's command table; installs the edit unit's hooks into the window.
void auswahlbefehleeinrichten(std::map<std::string, std::function<void()>>& befehle, TFenster& f);

// "Gruppieren...", the group button: `modifizierer` is the state of Ctrl
// (menu) or Shift (button).
void gruppierenClick(TFenster& f, bool modifizierer);
// "Gruppe auflösen" (`untergruppen` false) and "... inkl. Untergruppen".
void gruppeaufloesenClick(TFenster& f, bool untergruppen, bool menue);
// "Auswahl" > "&Gruppe...".
void gruppeauswaehlenClick(TFenster& f);
// "Rahmen heraustrennen" > "&Kopieren" (`ausschneiden` false) / "&Ausschneiden".
void rahmenheraustrennenClick(TFenster& f, bool ausschneiden);
// Runs a select routine as "Auswahl aller sichtbaren" does (tool code 143
// unless `ohnecode`), evaluates and shows the selection.
void auswahlallersichtbaren(TFenster& f, void (*routine)(), bool ohnecode = false);
// "Auswahl aufheben für alle" / "... außer für alle": the routine, then evaluation and frame.
void auswahleinschraenken(TFenster& f, const std::function<void()>& routine);
// "Auswahl &umkehren".
void auswahlumkehrenClick(TFenster& f);
// "Löschen aller sichtbaren": the select routine, then the marked entries are deleted with undo.
void loeschenallersichtbaren(TFenster& f, const std::function<void()>& markieren);
// "Fixierung temporär deaktivieren".
void fixierungdeaktivierenClick(TFenster& f);
// The window's published handler that marks the last element.
void LetztesElement2Click(TFenster& f);

}  // namespace kv::app
