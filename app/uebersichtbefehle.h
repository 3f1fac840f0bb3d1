#pragma once
// The overview window in the main window: the menu entry
// "&Zeichnungsübersicht..." and its tool button, and the view operations the
// overview calls.
namespace kv::app {

void uebersichtinstallieren();

}  // namespace kv::app
