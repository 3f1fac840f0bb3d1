#pragma once
// The architecture panel of the main window and its handlers.

namespace kv::app {

// Fills the thickness, door and window boxes with their standard lengths in
// the display unit and shows the current values.
void archi_init();
// Registers the handlers of the panel's buttons and boxes.
void architekturknoepfeinstallieren();

}  // namespace kv::app
