#pragma once
// The wall commands of the main window.

namespace kv::app {

// Registers "Wände berechnen" and hands the wall join computation to the
// layer activation.
void wandbefehleinstallieren();

}  // namespace kv::app
