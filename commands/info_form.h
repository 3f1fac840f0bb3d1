#pragma once
// The windows of the About box "Info", the drawing statistics and the
// one-line input "Dateneingabe". Installed as the hooks the Help menu and
// the file commands show them through.
namespace kv::commands {

void infoformulareinstallieren();

}  // namespace kv::commands
