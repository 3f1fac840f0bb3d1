#pragma once
// The windows of the interaction commands: the data-input dialog
// "Dateneingabe" and the picture window; fills their hooks.
namespace kv::macro {

void interaktionsforminstallieren();

}  // namespace kv::macro
