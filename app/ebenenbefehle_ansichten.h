#pragma once
// The main window's side of the layer manager, the sub-layer dialogs, the
// saved views with the views manager and the views bar, and the drawing
// options: the services those units expect of the window, and the commands
// that open them (registered by component name).
#include <cstdint>
#include <string>

namespace kv::app {

// Installs the services and registers the commands; called at start-up.
void ebenenansichteninstallieren();

// The drawing options dialog (`blattname` nullptr) or, with a sheet name, the
// same form as the sheet dialog ("&Neues Blatt...", "Aktuelles Blatt
// &bearbeiten"): the name is shown and, on OK, taken back. True on OK.
bool projektoptionenzeigen(std::string* blattname);

// The layer manager and the views manager shown or closed (the menu items
// "&Ebenenmanager..." and "Ansichten&manager...." follow).
void ebenenmanagerzeigen(bool zeigen);
void ansichtsmanagerzeigen(bool zeigen);

}  // namespace kv::app
