#include "macro/makrofehler.h"

#include "macro/maschine.h"

namespace kv::macro {

std::string fehlermeldung(int32_t code, const std::string& name) {
  switch (code) {
    case 1: return "Zuwenig Parameter für " + name;
    case 9: return "Divison durch 0 bei " + name;
    case 13: return "Schwerer Fehler bei " + name;
    default: return "Es ist ein Fehler aufgetreten. Fehlercode: " + std::to_string(code);
  }
}

void psfehler(int32_t code, const std::string& name) {
  Letzterfehlercode = code;
  Letztefehlermeldung = fehlermeldung(code, name);
  if (Fehlerbox) Fehlerbox(Letztefehlermeldung);
  Makroabbruch = 1;
}

}  // namespace kv::macro
