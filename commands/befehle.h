#pragma once
// The main window's commands: each area registers the handlers of its menu
// items, buttons and panel controls by component name (app/knopfbefehle.h)
// and fills the hooks it serves. The program calls befehleinstallieren once
// at start-up, before the main window is built; tests call it too.
#include <vector>

#include "app/verdrahtung.h"

namespace kv::commands {

void befehleinstallieren();
// Every hook of the lower folders' tables with its state (the wiring check).
std::vector<app::Haken> hakenliste();

// The areas, each in its own file.
void werkzeuggruppeninstallieren();   // tool groups, tool buttons, option panels
void dateibefehleinstallieren();      // file, recent files, help, About, statistics, small dialogs
void ansichtsbefehleinstallieren();   // view commands, display and snap switches, options, tests
void bearbeitungsbefehleinstallieren();  // scrolling, layers and sheets, keyboard input, selection, edit, context menus
void eigenschaftsbefehleinstallieren();  // pointer panels, clipboard, colours, gradients, pens, fills
void symbolbefehleinstallieren();     // symbol catalogue, symbols menu, parts lists
void bitmapbefehleinstallieren();     // bitmap menu, colour submenu, bitmap panel
void importbefehleinstallieren();     // picture import and scanning
void makrobefehleinstallieren();      // macro editor and macro runs of the main window
void makrolaufanbinden();             // the interpreter's window hooks and the window's macro entry points
void benutzermenuesinstallieren();    // Macros menu, user menus, autostart, engineering panel
void ingenieurmoduleinstallieren();   // the structural modules behind the engineering panel's buttons

}  // namespace kv::commands
