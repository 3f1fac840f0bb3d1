#include "app/knopfbefehle.h"

#include <map>

#include "core/steuerelemente.h"

namespace kv::app {

namespace {

Knopfbefehle& tabelle() {
  static Knopfbefehle t;
  return t;
}

}  // namespace

Knopfbefehle& knopfbefehle() { return tabelle(); }

void knopfbefehlregistrieren(const std::string& name, std::function<void()> befehl) {
  tabelle()[name] = std::move(befehl);
}

bool knopfbefehlausfuehren(const std::string& name) {
  auto it = tabelle().find(name);
  if (it == tabelle().end() || !it->second) return false;
  it->second();
  return true;
}

bool knopfbefehlvorhanden(const std::string& name) {
  auto it = tabelle().find(name);
  return it != tabelle().end() && it->second;
}

}  // namespace kv::app
