#include "app/befehlsrahmen.h"

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"

namespace kv::app {

bool knopfhilfe(int32_t tag) {
  global::Hilfekontext = tag;
  const Fensterdienste& d = fensterdienste();
  if (!d.hilfemodus || !d.hilfemodus()) return false;
  if (d.hilfezeigen) d.hilfezeigen(tag);
  return true;
}

void wartecursor(uint8_t an) {
  if (core::wartecursor) core::wartecursor(an);
}

Langerbefehl::Langerbefehl() : vorher_(global::Beschaeftigt) {
  global::Beschaeftigt = 1;
  wartecursor(1);
}

Langerbefehl::~Langerbefehl() {
  wartecursor(0);
  global::Beschaeftigt = vorher_;
}

void menuaus() {}
void shortcutsaus() {}
void shortcutsein() { global::Zahlenfeldaktiv = 0; }

}  // namespace kv::app
