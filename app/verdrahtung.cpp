#include "app/verdrahtung.h"

#include <algorithm>
#include <cstring>

namespace kv::app {

const std::vector<Leererhaken>& absichtlichleerehaken() {
  static const std::vector<Leererhaken> liste = {
      {"Ansichtsdienste", "ebeneaktivieren", "ohne ihn aktiviert die Ansicht die Ebene selbst"},
      {"Ansichtsdienste", "fensterlayout", "das Fenster ordnet sich selbst, wenn die Ansichtenleiste erscheint"},
      {"Auswahldienste", "ebenenanzeige", "das Hauptfenster zeigt am Ende einer Auswahl nichts Neues an"},
      {"Auswahldienste", "loeschkuerzelsetzen", "„&Löschen“ trägt „Entf“ von Anfang an"},
      {"Auswahldienste", "tickzahl", "ohne ihn gilt die Systemzeit; Tests setzen ihn"},
      {"Cadbilddienste", "dwgversionpruefen", "ohne ihn wird jede Version angenommen; die Leser weisen ab, was sie nicht lesen"},
      {"Exportdienste", "statustext", "ohne ihn geht der Text in die Fortschrittsanzeige"},
      {"Fensterdienste", "uebersichtobjektzeichnen", "füllt das Übersichtsfenster, solange es offen ist"},
      {"Interaktionsdienste", "datum", "ohne ihn TT.MM.JJJJ"},
      {"Interaktionsdienste", "uhrzeit", "ohne ihn hh:mm:ss"},
      {"Schnellzugriffdienste", "holestift", "ohne ihn gelten die Felder der Zeichenfunktionen"},
      {"Schnellzugriffdienste", "setzestift", "ohne ihn gelten die Felder der Zeichenfunktionen"},
      {"Schraffureditordienste", "kennungschreiben", "ohne ihn in die Einstellungen (Schraffur, Kennzahl)"},
      {"Schraffureditordienste", "namefragen", "füllt der Schraffureditor, solange er offen ist"},
      {"Texturdialogdienste", "ordnerwaehlen", "füllt der Texturdialog, solange er offen ist"},
      {"Vazleserdienste", "bmpladen", "ohne ihn liest der eigene BMP-Leser"},
      {"core/dienste.h", "auswahlbereichneuzeichnen", "ohne ihn wird die Figur neu gezeichnet"},
      {"Befehlsdienste", "autosave", "ohne ihn sichert TFenster::autosave; Tests setzen ihn"},
      {"Lebenshooks", "cursorposition", "ohne ihn gilt die Mausposition der Plattform; Tests setzen ihn"},
      {"Lebenshooks", "hilfeschliessen", "auf diesem System gibt es keinen Hilfebetrachter"},
      {"Lebenshooks", "schriftfeldvorhanden", "ohne ihn gilt Schriftfeldebene der aktuellen Ebene"},
      {"Lebenshooks", "tickzaehler", "ohne ihn gilt die Systemzeit; Tests setzen ihn"},
      {"Mausdienste", "cursorauffrischen", "ohne ihn setzt die Plattform die Maus auf ihre Stelle"},
      {"Mausdienste", "tastenzustand", "ohne ihn gilt der Tastenzustand der Plattform; Tests setzen ihn"},
      {"Mausdienste", "tickzahl", "ohne ihn gilt die Systemzeit; Tests setzen ihn"},
      {"cad/entities/model/kxconverter.h", "GlobalFontSubstitution",
       "ohne ihn gelten „Arial“ und „Arial Unicode MS“ als Ersatzschriften"},
      {"cad/image/kximage.h", "ImageTickCount", "ohne ihn gilt die Systemzeit; Tests setzen ihn"},
      {"cad/entities/kinds/kxfills.h", "FillMetafileHook",
       "nichts baut die Bildgruppe einer Füllung (MakeDrawGroup ruft niemand); Füllungen zeichnet das CAD-Bild selbst"},
      {"cad/entities/kinds/kxacisservices.h", "MeshBuilderCalls.File3DVectFile",
       "nur ACIS-Körper rufen den Vernetzer, mit eigenem BuildFromParams; Körpergruppen (TkxBrepGroup) entstehen nirgends"},
  };
  return liste;
}

const std::vector<Leererhaken>& offenehaken() {
  static const std::vector<Leererhaken> liste = {};
  return liste;
}

const std::vector<std::string>& offeneknoepfe() {
  static const std::vector<std::string> liste = {"Menü Aufreihen1"};
  return liste;
}

namespace {

bool namegleich(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

std::vector<std::string> verdrahtungsfehler(const std::vector<Haken>& haken) {
  std::vector<std::string> fehler;
  const std::vector<Leererhaken>& leer = absichtlichleerehaken();
  const std::vector<Leererhaken>& offen = offenehaken();
  auto in = [](const std::vector<Leererhaken>& liste, const Haken& h) {
    for (const Leererhaken& l : liste)
      if (namegleich(l.tabelle, h.tabelle) && namegleich(l.name, h.name)) return true;
    return false;
  };
  auto gelistet = [&](const Haken& h) { return in(leer, h) || in(offen, h); };
  for (const Haken& h : haken) {
    if (!h.gefuellt && !gelistet(h))
      fehler.push_back(std::string("leer: ") + h.tabelle + "." + h.name);
    else if (h.gefuellt && gelistet(h))
      fehler.push_back(std::string("als leer gelistet, aber gefüllt: ") + h.tabelle + "." + h.name);
  }
  for (const auto* liste : {&leer, &offen})
    for (const Leererhaken& l : *liste) {
      bool da = false;
      for (const Haken& h : haken) da = da || (namegleich(l.tabelle, h.tabelle) && namegleich(l.name, h.name));
      if (!da) fehler.push_back(std::string("gelistet, aber nicht vorhanden: ") + l.tabelle + "." + l.name);
    }
  return fehler;
}

}  // namespace kv::app

namespace kv::app {

std::vector<std::string> knopffehler(const std::vector<std::string>& ohnebefehl) {
  std::vector<std::string> fehler;
  const std::vector<std::string>& offen = offeneknoepfe();
  for (const std::string& k : ohnebefehl)
    if (std::find(offen.begin(), offen.end(), k) == offen.end()) fehler.push_back(k + " ohne Befehl");
  for (const std::string& k : offen)
    if (std::find(ohnebefehl.begin(), ohnebefehl.end(), k) == ohnebefehl.end())
      fehler.push_back(k + " hat jetzt einen Befehl: aus der Liste der offenen nehmen");
  return fehler;
}

}  // namespace kv::app
