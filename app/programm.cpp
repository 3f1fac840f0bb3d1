#include "app/programm.h"

#include <map>

namespace kv::app {

namespace {

std::map<std::string, std::function<void()>>& erzeuger() {
  static std::map<std::string, std::function<void()>> m;
  return m;
}

}  // namespace

std::map<std::string, std::function<void()>>& startformularerzeuger() { return erzeuger(); }

const std::vector<Startformular>& startformulare() {
  static const std::vector<Startformular> tabelle = {
      {"TFenster", "Kartevo 14.0", true},
      {"TProjektmanager", "Ansichtenmanager", false},
      {"TProjektdaten", "Zeichnungsinformationen", false},
      {"TPlanteilaktivieren", "Ebene aktivieren", false},
      {"Tplanteil_name", "Ebenen zusammenfassen", true},
      {"TEingabefenster", "", false},
      {"Tfreihand_form", "Freihandlinien", true},
      {"TMakroeditor", "Makroeditor", true},
      {"TDateneingabe", "Dateneingabe", false},
      {"Tschraffur_dlg", "Schraffuren", true},
      {"TDWG2007Dialog", "DWG/DXF-Importieren", true},
      {"TSymbolinfo", "Symbolinformationen", false},
      {"TAuswahldialog", "Auswahl", false},
      {"TBitmapstatus", "Bitmapstatus", false},
      {"TfTextEditor", "Texteditor", true},
      {"TTexturendialog", "Texturen", false},
      {"Tschraffur_name", "Neue Schraffur", true},
      {"TStueckliste", "Stückliste", false},
      {"TAnsichtendrucken", "Ansichten drucken", false},
      {"Tsysdebugger", "Systemkern-Debugger", true},
      {"Timportformat", "Import anpassen", true},
      {"TTextEigenschaften", "Texteigenschaften", false},
      {"Tschraffurfehler", "Fehlende Schraffuren", false},
      {"TSchnellzugriff", "Schnellzugriff", true},
      {"TEbenenmanager", "Ebenenmanager", false},
      {"TVerlaufinformation", "Verlaufinformation", true},
      {"Tlinien_form", "Linienstile", true},
      {"TFEDialog", "FEDialog", true},
      {"TGEDialog", "Grundrisseingabe", true},
      {"TAKDialog", "Dateneingabe Aussteiffungskern", true},
      {"TDQDialog", "Dateneingabe Dünnwandige Querschnitte", true},
      {"TSWDialog", "Dateneingabe  Ebenes Stabwerk", true},
      {"TFKDialog", "Dateneingabe Flächenkennwerte", true},
      {"TBQDialog", "Dateineingabe polygonale Betonquerschnitte", true},
      {"TBSimport", "floattostr(stuetzweot", false},
      {"TLEDialog", "Lasteinzugsfläche", true},
      {"Tinfo", "2", true},
      {"Tpdfexport", "Speichern als PDF", true},
      {"TFormatliste", "Formatliste", false},
      {"TMarkerpunkte", "Markerpunkte", false},
      {"Tdxfoptionen", "Im- und Export", false},
      {"Tpdfimport", "PDF-Datei importieren", true},
      {"TQuendainfo", "Quendainfo", false},
      {"TQuendadaten", "Projektdaten", false},
  };
  return tabelle;
}

bool startformularregistrieren(const std::string& klasse, std::function<void()> erzeugen) {
  for (const Startformular& f : startformulare())
    if (klasse == f.klasse) {
      erzeuger()[klasse] = std::move(erzeugen);
      return true;
    }
  return false;
}

std::vector<std::string> startformularenerzeugen() {
  std::vector<std::string> erzeugt;
  const auto& tabelle = startformulare();
  for (size_t i = 1; i < tabelle.size(); ++i) {
    auto it = erzeuger().find(tabelle[i].klasse);
    if (it == erzeuger().end() || !it->second) continue;
    it->second();
    erzeugt.push_back(tabelle[i].klasse);
  }
  return erzeugt;
}

}  // namespace kv::app
