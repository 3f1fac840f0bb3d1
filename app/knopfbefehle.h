#pragma once
// Handlers of buttons, radio groups and option controls by component name.
// The units register theirs at start-up; the main window runs the handler of
// a control it does not handle itself from here before it asks
// Fensterdienste::knopfklick.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/steuerelemente.h"

namespace kv::app {

// Registers (or replaces) the handler of the control `name`.
void knopfbefehlregistrieren(const std::string& name, std::function<void()> befehl);
// Runs the handler of `name`; false when none is registered.
bool knopfbefehlausfuehren(const std::string& name);
bool knopfbefehlvorhanden(const std::string& name);
// Every registered handler by control name: kept whole and put back by whoever
// registers for a while only (the tests of the units).
using Knopfbefehle = std::map<std::string, std::function<void()>, core::Namenvergleich>;
Knopfbefehle& knopfbefehle();

// The row of a control table whose `name` is `name` (compared like
// component names, without regard to case); nullptr when there is none.
template <class Zeile>
const Zeile* zeilesuchen(const std::vector<Zeile>& tabelle, const std::string& name) {
  core::Namenvergleich kleiner;
  for (const Zeile& z : tabelle)
    if (!kleiner(name, z.name) && !kleiner(z.name, name)) return &z;
  return nullptr;
}

}  // namespace kv::app
