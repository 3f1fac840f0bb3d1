#include "core/strukturpruefung.h"

#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/messagebox.h"

namespace kv::core {

using namespace kv::global;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

template <class T>
bool satzda(const Satztabelle<T>& tabelle, int32_t slot) {
  return slot >= 1 && slot <= tabelle.kapazitaet() && tabelle[slot] != nullptr;
}

void eckpanelmelden() { dienstaufrufen(eckpanelgeaendert); }

// A bracket whose partner was retired without it leaves the drawing's groups
// unbalanced: it takes its partner's stamps and so leaves (and comes back
// with undo) together with it. The brackets pair among the live entries only
// (what the drawing shows): undo copies and retired entries lie between them
// and may cross them. A live bracket left without a live partner looks for
// its retired one on the side of the missing bracket, not beyond the live
// group around it; retired brackets on the way pair among themselves. A
// partner found inside a live group on the way belongs to that group's
// nearer bracket instead (the retired start of a nested group leaves its live
// end behind): that bracket is mended, and the half pairs with the group's
// other one.
void halbegruppenheilen() {
  std::vector<int32_t> offen, halb;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    const uint8_t art = Objektart[i];
    if ((art != artGruppenanfang && art != artGruppenende) || !imzeichnungsstand(i)) continue;
    if (art == artGruppenanfang) {
      offen.push_back(i);
    } else if (offen.empty()) {
      halb.push_back(i);
    } else {
      offen.pop_back();
    }
  }
  halb.insert(halb.end(), offen.begin(), offen.end());
  for (const int32_t lebend : halb) {
    if (!imzeichnungsstand(lebend)) continue;  // mended already for an earlier half
    // walking away from the half, `oeffnend` opens a bracket pair and `schliessend` closes one
    const bool anfang = Objektart[lebend] == artGruppenanfang;
    const int32_t richtung = anfang ? 1 : -1;
    const uint8_t oeffnend = anfang ? artGruppenanfang : artGruppenende;
    const uint8_t schliessend = anfang ? artGruppenende : artGruppenanfang;
    std::vector<int32_t> lebendoffen;  // the live groups opened on the way
    int32_t ausgemustert = 0, partner = 0;
    for (int32_t j = lebend + richtung; j >= 1 && j <= Objektanzahl && partner == 0; j += richtung) {
      const uint8_t art = Objektart[j];
      if (art != oeffnend && art != schliessend) continue;
      if (imzeichnungsstand(j)) {
        if (art == oeffnend) {
          lebendoffen.push_back(j);
        } else if (lebendoffen.empty()) {
          break;
        } else {
          lebendoffen.pop_back();
        }
      } else if (art == oeffnend) {
        ++ausgemustert;
      } else if (ausgemustert > 0) {
        --ausgemustert;
      } else {
        partner = j;
      }
    }
    if (partner == 0) continue;
    const int32_t geheilt = lebendoffen.empty() ? lebend : lebendoffen.back();
    Erstellstufe[geheilt] = Erstellstufe[partner];
    Sicherungsstufe[geheilt] = Sicherungsstufe[partner];
    Markiert[geheilt] = 0;
  }
  Geaendert = 1;
}

}  // namespace

std::string notsicherungsdateiname() {
  const std::string& datei = SaveDialog1.FileName;
  size_t ende = datei.find_last_of("/\\");
  std::string ordner = ende == std::string::npos ? std::string() : datei.substr(0, ende + 1);
  return ordner + "Notsicherung.kxz";
}

bool eintraglesbar(int32_t i) {
  int32_t slot = Objektindex[i];
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      return satzda(Linienliste, slot);
    case artBogen:
      return satzda(Bogenliste, slot);
    case artPolygon:
    case artSpline:
    case artVerlauf:
      return satzda(Polygonliste, slot);
    case artBezier:
      return satzda(Bezierliste, slot);
    case artBemassung:
      return satzda(Massliste, slot);
    case artGruppenanfang:
      return satzda(Gruppenliste, slot);
    case artGruppenende:
      return true;
    case artBitmap:
    case artFuellung:
      return satzda(Bitmapliste, slot);
    case artText:
    case artKommentar:
      return satzda(Textliste, slot);
    case artMetafile:
      return satzda(Metafileliste, slot);
    default:
      return false;
  }
}

void datenstrukturpruefen() {
  Strukturpruefung = 1;
  Notsicherungsdatei = notsicherungsdateiname();

  bool lesefehler = false;
  bool gruppenfehler = false;
  if (Beschaeftigt == 0 && Dateizugriff == 0 && Objektanzahl > 0) {
    // Retired entries count like live ones: their brackets pair up as well.
    // The live ones alone are what the renderer counts.
    int32_t tiefe = 0, lebendtiefe = 0;
    bool lebendfehler = false;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      if (!eintraglesbar(i)) {
        lesefehler = true;
        break;
      }
      uint8_t art = Objektart[i];
      if (art == artGruppenanfang) {
        ++tiefe;
        lebendtiefe += imzeichnungsstand(i) ? 1 : 0;
      } else if (art == artGruppenende) {
        if (--tiefe < 0) gruppenfehler = true;
        if (imzeichnungsstand(i) && --lebendtiefe < 0) lebendfehler = true;
      }
    }
    if (tiefe != 0) gruppenfehler = true;
    if (!lesefehler && !gruppenfehler && (lebendfehler || lebendtiefe != 0)) halbegruppenheilen();
  }

  if (lesefehler) {
    if (Strukturfehlergemeldet == 0)
      platform::messageBox("Schwerer Fehler in der Datenstruktur! Der Plan wird unter " + Notsicherungsdatei +
                               " gespeichert und das Programm beendet",
                           MsgIcon::Warning, MsgButtons::OK);
    Eckpanel.Hint = "Störung: schwerer Fehler in der Datenstruktur";
    eckpanelmelden();
    Strukturfehlergemeldet = 1;
    notsicherung(false);
  } else if (gruppenfehler) {
    if (Strukturfehlergemeldet == 0)
      platform::messageBox("Die Gruppenstruktur der Zeichnung ist defekt! Die Zeichnung wird unter " +
                               Notsicherungsdatei + " gespeichert und das Programm beendet",
                           MsgIcon::Warning, MsgButtons::OK);
    Eckpanel.Hint = "Störung: Gruppenstruktur defekt";
    eckpanelmelden();
    Strukturfehlergemeldet = 1;
    notsicherung(false);
    dienstaufrufen(hauptfensterschliessen);
  } else {
    Strukturfehlergemeldet = 0;
  }

  if (Strukturfehlergemeldet) {
    Eckpanel.Color = 255;
  } else {
    Eckpanel.Hint.clear();
  }
  eckpanelmelden();
  Strukturpruefung = 0;
}

void notsicherung(bool schrittoffen) {
  if (Notsicherungerfolgt) return;
  Notsicherungerfolgt = 1;
  // The step in which the failure happened is unfinished: it is undone as a
  // whole, so that the changed entries show their state before it again.
  if (schrittoffen && Undoschritt > 0) undoausfuehren();
  Abbruchwunsch = 1;
  Notsicherungsdatei = notsicherungsdateiname();
  if (Strukturfehlergemeldet == 0)
    platform::messageBox("Schwerwiegender Systemfehler! Der Plan wird unter " + Notsicherungsdatei +
                             " gespeichert und das Programm beendet!",
                         MsgIcon::Warning, MsgButtons::OK);
  SaveDialog1.FileName = Notsicherungsdatei;
  dienstaufrufen(zeichnungspeichern);
  Geaendert = 0;
  Abbruchwunsch = 1;
  dienstaufrufen(hauptfensterschliessen);
}

}  // namespace kv::core
