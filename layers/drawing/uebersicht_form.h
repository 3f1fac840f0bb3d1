#pragma once
// The Qt window of the overview: a floating tool window, always on top, with
// the area choice, "Blätter darstellen", the two rulers and the paint box.
namespace kv::layers {

// Installs the window behind uebersichtfenster().
void uebersichtformularinstallieren();

}  // namespace kv::layers
