#pragma once
// The construction tool bar: its tool buttons and option fields, and the
// value dialog and blink timer the construction tools use.

namespace kv::app {

void konstruktionsknoepfeinstallieren();

}  // namespace kv::app
