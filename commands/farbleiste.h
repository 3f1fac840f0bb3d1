#pragma once
// Connects the window's colour column, gradient preview and picker pictures
// (app/farbleiste.h) with the colour, gradient and pointer-panel handlers.
namespace kv::commands {

void farbleisteinstallieren();

}  // namespace kv::commands
