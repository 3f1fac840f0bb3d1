#include "properties/info/infodialoge.h"

namespace kv::properties {

// Placeholder frame: the real protocol follows.
int32_t infostilcode(int32_t eintrag) { return eintrag; }
int32_t infostileintrag(int32_t code) { return code < 0 ? -code : code; }

Infobestaetigung::Infobestaetigung(int32_t eintrag)
    : eintrag_(eintrag), stift_(0), linienstil_(0), farbe_(0), folie_(0) {}
Infobestaetigung::~Infobestaetigung() {
  if (!fertig_) abschliessen();
}
void Infobestaetigung::stift(int8_t) {}
void Infobestaetigung::linienstil(int16_t) {}
void Infobestaetigung::farbe(int32_t) {}
void Infobestaetigung::folie(uint8_t) {}
void Infobestaetigung::abschliessen() { fertig_ = true; }

Infoformulare& infoformulare() {
  static Infoformulare f;
  return f;
}

}  // namespace kv::properties
