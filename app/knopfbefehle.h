#pragma once
// Handlers of buttons, radio groups and option controls by component name.
// The units register theirs at start-up; the main window runs the handler of
// a control it does not handle itself from here before it asks
// Fensterdienste::knopfklick.
#include <functional>
#include <string>

namespace kv::app {

// Registers (or replaces) the handler of the control `name`.
void knopfbefehlregistrieren(const std::string& name, std::function<void()> befehl);
// Runs the handler of `name`; false when none is registered.
bool knopfbefehlausfuehren(const std::string& name);
bool knopfbefehlvorhanden(const std::string& name);

}  // namespace kv::app
