#include "macro/makrofehler.h"

#include "macro/maschine.h"

namespace kv::macro {

std::string fehlermeldung(int32_t code, const std::string& name) {
  switch (code) {
    case 1: return "Zuwenig Parameter für " + name;
    case 9: return "Divison durch 0 bei " + name;
    case 13: return "Schwerer Fehler bei " + name;
    case 7: return name + " innerhalb von Dialogdefintionen nicht erlaubt";
    case 8: return name + " außerhalb von Dialogdefintionen nicht erlaubt";
    case 32: return "Endframe ohne Beginframe.";
    case 33: return "Endpanel ohne Beginpanel.";
    case 34: return "Verschachtelte Frames oder Panels sind nicht möglich.";
    case 35: return name + " zwischen SHOWLIVEDIALOG und ENDDIALOG nicht erlaubt.";
    case 36: return "Alias " + name + " ist nicht definiert.";
    case 38: return "Die Zahl " + name + " ist als Aliasname nicht zulässig. Eventuell wurde ein Alias doppelt verwendet.";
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
