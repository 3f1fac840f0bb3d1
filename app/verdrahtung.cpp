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
      {"Benutzermenuehaken", "jetzt", "ohne ihn gilt die Ortszeit; Tests setzen ihn"},
      {"Benutzermenuehaken", "makrolauf", "ohne ihn startet der Lauf der Makroeinheit (makrolaufstarten); Tests setzen ihn"},
      {"LEDialog", "Rueckmeldung.eckezeichnen",
       "der Kreis um eine Ecke erscheint nur mit „virtuelle Stützen zeigen“, das der Dialog verbirgt; die Pause danach hält die Rechnung selbst"},
      {"LEDialog", "Rueckmeldung.bildzeigen", "füllt der Dialog der Lasteinzugsflächen, solange er offen ist"},
      {"LEDialog", "Rueckmeldung.pause", "füllt der Dialog der Lasteinzugsflächen, solange er offen ist"},
      {"LEDialog", "Rueckmeldung.ringzeichnen", "füllt der Dialog der Lasteinzugsflächen, solange er offen ist"},
      {"LEDialog", "Rueckmeldung.sekundenzeigen", "füllt der Dialog der Lasteinzugsflächen, solange er offen ist"},
      {"LEDialog", "Rueckmeldung.uhr", "ohne ihn gilt die stetige Uhr des Systems; Tests setzen ihn"},
      {"LEDialog", "hinweis", "füllt der Dialog der Lasteinzugsflächen, solange er offen ist"},
      {"Makroeditor", "ansicht.auswahlanzeigen", "füllt der Makroeditor, solange er offen ist"},
      {"Makroeditor", "ansicht.farbenloeschen", "füllt der Makroeditor, solange er offen ist"},
      {"Makroeditor", "ansicht.fehlerstelleanzeigen", "füllt der Makroeditor, solange er offen ist"},
      {"Makroeditor", "ansicht.textanzeigen", "füllt der Makroeditor, solange er offen ist"},
      {"Makroeditor", "ansicht.zeileeinfaerben", "füllt der Makroeditor, solange er offen ist"},
      {"Makroeditor", "ansicht.zwischenablagehattext", "füllt der Makroeditor, solange er offen ist; ohne ihn ist „Einfügen“ gesperrt"},
      {"Stiftfelder", "TrackBar7Change", "den Hinweis der Markergröße setzt das Laden der Einstellungen selbst (markergroessezeigen)"},
      {"Stiftfelder", "TrackBar8Change", "den Hinweis der Hilfsmarkergröße setzt das Laden der Einstellungen selbst (markergroessezeigen)"},
      {"Stuecklistenlogik", "sichtbar", "füllt die Stückliste, solange sie offen ist"},
      {"TAnsichtendrucken", "schliessen", "füllt der Dialog „Ansichten drucken“, solange er offen ist"},
      {"TEbenenmanager", "Kopfbreite", "füllt der Ebenenmanager, solange er offen ist"},
      {"TEbenenmanager", "Leistenbreite", "füllt der Ebenenmanager, solange er offen ist"},
      {"TFEDialog", "wertabfragen", "füllt der Dialog der FE-Platte, solange er offen ist"},
      {"TFenster", "Konfigurationswechsel", "nur während eines Neustarts mit anderer Konfiguration gesetzt"},
      {"TFenster", "zoom.freieansicht", "setzt das erste Öffnen des Ansichtenmanagers; davor gibt es keine Ansicht zu lösen"},
      {"TMathParser", "OnGetVar", "das Programm setzt keinen: Namen außer den Funktionen und MOD sind Fehler"},
      {"TMathParser", "OnParseError", "das Programm setzt keinen: ein Fehler gibt dem Feld den Wert 0, ohne Meldung"},
      {"Textdienste", "datum", "ohne ihn TT.MM.JJJJ"},
      {"Textdienste", "uhrzeit", "ohne ihn hh:mm:ss"},
      {"Tpdfexport", "anzeigen", "füllt der Dialog der PDF-Ausgabe, solange er offen ist"},
      {"Tpdfexport", "schliessen", "füllt der Dialog der PDF-Ausgabe, solange er offen ist"},
      {"Zustandsdienste", "unterebenen_aus", "ohne ihn schaltet TFenster die Unterebenen-Steuerelemente selbst"},
      {"Zustandsdienste", "unterebenen_ein", "ohne ihn schaltet TFenster die Unterebenen-Steuerelemente selbst"},
      {"app/befehlsrahmen.h", "nachrichtenverarbeiten", "ohne ihn läuft die Nachrichtenschleife der Plattform; Tests setzen ihn"},
      {"app/einstellungsdatei.h", "benutzernamequelle", "ohne ihn gilt der Benutzername des Systems; Tests setzen ihn"},
      {"app/fenster_start.h", "druckerschriften", "ohne ihn gelten die installierten Schriftfamilien"},
      {"app/fenster_tasten.h", "Tastenpause", "ohne ihn wartet die Pause der Plattform; Tests setzen ihn"},
      {"commands/import.h", "cadimporttreiber", "ohne ihn importiert der Dialog des CAD-Imports; Tests setzen ihn"},
      {"commands/import.h", "dateikonverterzeigen", "ohne ihn zeigt das Fenster der Import-Formulare (import::dateikonverterformzeigen) sich; Tests setzen ihn"},
      {"commands/import.h", "importdateiwahl", "ohne ihn zeigt der Dateidialog sich selbst; Tests setzen ihn"},
      {"core/benutzereinheiten.h", "FKEinheit", "füllt der Dialog der Flächenkennwerte, solange er offen ist"},
      {"core/dwgimport.h", "importfensterpruefen", "nur während eines CAD-Imports mit Ausschnitt gesetzt; ohne ihn gilt jeder Punkt"},
      {"edit/skalieren.h", "textneuumbrechen", "ohne ihn bricht textneuumbrechenstandard um; Tests setzen ihn"},
      {"files/ladeabbruch.h", "escgedrueckt", "ohne ihn gilt der Tastenzustand der Plattform; Tests setzen ihn"},
      {"files/symboldatei.h", "zeichenflaechenhinweis", "ohne ihn erscheint der Hinweis auf der Zeichenfläche des Hauptfensters"},
      {"pdf/export/engine.h", "EngineDebugOutput", "Fehlersuche: ohne ihn gehen die Zeilen nirgends hin"},
      {"properties/info/infodialoge.h", "verlaufinfovorschau",
       "füllt der Informationsdialog eines Farbverlaufs, solange er offen ist; ohne ihn malt das Hauptfenster seine Verlaufsleiste"},
      {"render/bitmaprenderer.h", "druckerbitmap64", "ohne ihn nimmt der Drucker Bitmaps über 64 KB am Stück"},
      {"render/drucken.h", "Bandausgabe", "Tests sehen damit die Bänder einer gedruckten Seite"},
      {"render/freihand.h", "freihandstartwert", "ohne ihn gilt ein zufälliger Startwert; Tests setzen ihn"},
      {"render/schraffur.h", "schraffurstrichschreiben", "setzt die VAZ-Ausgabe, solange sie schreibt"},
      {"walls/wandverschnitt.h", "Wanduhr", "ohne ihn gilt die Systemzeit; Tests setzen ihn"},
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
