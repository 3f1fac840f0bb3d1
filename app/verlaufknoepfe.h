#pragma once
// The buttons and option controls of the gradient tool bar.

namespace kv::app {

// Registers the handlers of "ToolBar16_verlaeufe": the eight gradient tools,
// the colour model, the hue direction and the transparency of new gradients.
void verlaufknoepfeinstallieren();

}  // namespace kv::app
