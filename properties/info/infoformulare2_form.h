#pragma once
// The Qt windows of the polygon, Bézier, picture and gradient information
// dialogs: they show the logic's state modally and hand the user's changes
// to its handlers.
namespace kv::properties {

// Installs the show hooks of the four dialogs.
void infoformulare2installieren();

}  // namespace kv::properties
