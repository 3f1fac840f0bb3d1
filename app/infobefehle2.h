#pragma once
// The polygon, Bézier, picture and gradient information dialogs in the main
// window: the operations of the layers above that they call.
namespace kv::app {

void infobearbeitung2installieren();

}  // namespace kv::app
