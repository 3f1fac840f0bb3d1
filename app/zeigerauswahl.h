#pragma once
// The selection services of the main window: the hooks through which the
// store, the selection routines, the debugger and the pointer tool reach the
// window. The pointer tool itself is the tool unit of tools/pfeilfunktionen.
#include <cstdint>

namespace kv::app {

// Installs the selection's hooks and the pointer tool's services.
void auswahlinstallieren();

// "Polygonförmig markieren" (0) and "Auswahl polygonförmig erweitern" (1):
// the next clicks set the corners of a fence (code 139), the right button
// closes it.
void polygonauswahlstarten(uint8_t erweitern);

}  // namespace kv::app
