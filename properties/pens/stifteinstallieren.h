#pragma once
// The pen unit hands its services to the main window: the pen dialog, the
// quick-access window and its file.
namespace kv::properties {

void stifteinstallieren();

}  // namespace kv::properties
