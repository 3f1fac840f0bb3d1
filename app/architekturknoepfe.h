#pragma once
// The architecture panel of the main window and its handlers.

#include <vector>

namespace kv::app {

// Fills the thickness, door and window boxes with their standard lengths in
// the display unit and shows the current values.
void archi_init();
// The panel's tool buttons, one check set; the first is down at start.
const std::vector<const char*>& architekturknoepfe();
// Registers the handlers of the panel's buttons and boxes.
void architekturknoepfeinstallieren();

}  // namespace kv::app
