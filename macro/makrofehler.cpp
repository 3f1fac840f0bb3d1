#include "macro/makrofehler.h"

#include "core/global.h"
#include "macro/makrodienste.h"
#include "macro/makroeditor.h"
#include "macro/maschine.h"

namespace kv::macro {

namespace {

const std::string Anfuehrung = "\"";

// The descriptive text of an error as the editor shows it, without the
// subroutine suffix.
std::string meldungstext(int32_t code, const std::string& name) {
  switch (code) {
    case 1: return "Zuwenig Parameter für " + name;
    case 2: return "Unterprogramm " + Anfuehrung + name + Anfuehrung + " nicht gefunden";
    case 3: return "RETURN ohne CALL";
    case 4: return "ENDGROUP ohne GROUP";
    case 5: return "Ungültiger Parameter bei " + name;
    case 6: return "Es fehlt folgende Datei: " + name;
    case 7: return name + " innerhalb von Dialogdefintionen nicht erlaubt";
    case 8: return name + " außerhalb von Dialogdefintionen nicht erlaubt";
    case 9: return "Divison durch 0 bei " + name;
    case 10: return name + " nur innerhalb von Schleifen erlaubt";
    case 11: return "Schleifende ohne Schleifenanfang";
    case 12: return name + " ohne IF";
    case 13: return "Schwerer Fehler bei " + name;
    case 14: return "Datenmaske " + name + " nicht vorhanden";
    case 15: return "Die Stückliste " + Anfuehrung + name + Anfuehrung + " kann nicht erzeugt werden";
    case 16: return "Es wurde noch keine Stückliste erzeugt.";
    case 17:
      return "Der Eintrag " + Anfuehrung + name + Anfuehrung + " ist in der aktuellen Stückliste nicht vorhanden";
    case 18: return "Zugriffsfehler auf die Stückliste bei " + name + ".";
    case 19: return "Die gewählte Stückliste enthält keine Einträge";
    case 20: return "Das Symbol " + name + " konnte nicht gefunden werden.";
    case 21: return "Unerlaubter rekursiver Aufruf von " + name + ".";
    case 22: return "Die aufgerufene Datei " + name + " konnte nicht gestartet werden.";
    case 23: return "Das eingebundene Makro " + name + " konnte nicht gefunden werden.";
    case 24: return "Die Datei " + name + " ist kein Makro";
    case 25:
      return "Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann nicht angelegt werden.";
    case 26:
      return "Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue Unterebene kann nicht angelegt "
             "werden.";
    case 27: return "Es ist bereits eine Datei zum Speichern geöffnet.";
    case 28: return "Es ist bereits eine Datei zum Laden geöffnet.";
    case 29: return "Es ist keine Datei zum Laden geöffnet.";
    case 30: return "Es ist keine Datei zum Speichern geöffnet.";
    case 31: return "Das Bemaßungsprofil " + name + " konnte nicht gefunden werden.";
    case 32: return "Endframe ohne Beginframe.";
    case 33: return "Endpanel ohne Beginpanel.";
    case 34: return "Verschachtelte Frames oder Panels sind nicht möglich.";
    case 35: return name + " zwischen SHOWLIVEDIALOG und ENDDIALOG nicht erlaubt.";
    case 36: return "Alias " + name + " ist nicht definiert.";
    case 37: return "Die Zahl " + name + " ist als Variablenname nicht zulässig.";
    case 38:
      return "Die Zahl " + name +
             " ist als Aliasname nicht zulässig. Eventuell wurde ein Alias doppelt verwendet.";
    // limits of the machine that a hostile macro would otherwise exceed
    case 39: return "Der Stapel ist voll (" + std::to_string(Stapelgrenze) + " Einträge) bei " + name;
    case 40: return "Zu viele verschachtelte Schleifen bei " + name;
    case 97:
      return "Unbekannter Fehler führte zum Abbruch bei " + name + "  " + Fehleroperand1 + "   " + Fehleroperand2 +
             "  ";
    case 98: return "Unbekannter Fehler führte zum Abbruch bei " + name;
    case 99: return "Unbekannter Fehler bei " + name;
    case 101: return "Die Datei " + name + " konnte nicht gelesen werden.";
    case 102: return "Der Befehl " + name + " konnte nicht ausgeführt werden.";
    case 103: return "Der Dialog " + name + " konnte nicht angelegt werden.";
    default: return "Unbekannter Fehler bei " + name;
  }
}

}  // namespace

std::string fehlermeldung(int32_t code, const std::string& name) {
  if (!Makrodatei.empty() && code != 6) {
    const std::string kopf = "Es ist ein Fehler aufgetreten. Fehlercode: ";
    if (code == 13) return kopf + "13 bei " + name;
    std::string text = kopf + std::to_string(code);
    if (code >= 27 && code <= 30) text += "  " + Makrodatendatei;
    if (code > 100) text += "  " + name;
    return text;
  }
  std::string text = meldungstext(code, name);
  if (!Unterprogrammnamen[0].empty()) text += " in " + Unterprogrammnamen[0] + "#";
  return text;
}

void psfehler(int32_t code, const std::string& name, const std::string& grund) {
  // a run from outside the editor passes over the errors commands catch themselves
  if (code == 99 && !Makrodatei.empty()) return;
  Letzterfehlercode = code;
  Letztefehlermeldung = fehlermeldung(code, name);
  if (!grund.empty()) Letztefehlermeldung += "\r\n\r\n" + grund;
  const bool editorlauf = Makrodatei.empty();
  if (editorlauf || code == 6) {
    Fehlerposition = Programmzeiger;
    if (makrodienste().dialogformfreigeben) makrodienste().dialogformfreigeben();
  }
  // the editor shows the failing item and its line
  if (editorlauf) makroeditor().fehlerstellezeigen();
  if (Fehlerbox) Fehlerbox(Letztefehlermeldung);
  Makroabbruch = 1;
  global::Makrorahmenmodus = 0;
}

}  // namespace kv::macro
