#pragma once
// The windows of the line, arc, marker and group information dialogs over
// their logic. Each shows the logic's state, hands every edit to the logic's
// handler and shows the result; "&OK" ends the modal loop with a confirmed
// result, and the opener applies it.
namespace kv::properties {

// Installs the four windows into infoformulare().
void infoformulareinstallieren();

}  // namespace kv::properties
