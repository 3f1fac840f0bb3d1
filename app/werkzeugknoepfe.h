#pragma once
// The buttons of the modify tool bar and the blink timer of the modify tools.

namespace kv::app {

// Registers the handlers of the modify tool bar's buttons and hands the
// modify tools the main window's blink timer.
void werkzeugknoepfeinstallieren();

}  // namespace kv::app
