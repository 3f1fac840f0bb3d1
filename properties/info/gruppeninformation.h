#pragma once
// "Gruppeninformation": one group's name, the position of its bounding box
// and its width and height (optionally keeping the proportions). The group
// is aktuellesObjekt and marked; the opener has filled the fields.
#include <cstdint>
#include <string>

namespace kv::properties {

class TGruppeninformation {
 public:
  std::string Caption = "Gruppeninformation";
  std::string einheit;
  std::string name;                  // "Name:"
  bool nameaktiv = true;             // editable
  std::string x1, y1;                // " Koordinaten "
  std::string breite, hoehe;         // " Maße "
  bool proportionen = true;          // "Originalproportionen erhalten"
  bool proportionenaktiv = true;
  bool zusatzsichtbar = true;        // "Zusatzinformationen anzeigen"
  bool zusatzaktiv = true;
  std::string flaeche;               // a load area's "Fläche: ..."
  double grenzex = 0, grenzey = 0;   // the spin fields' bounds

  bool geaendert = false;
  bool groessegeaendert = false;
  bool hoehezuletzt = false;  // the height was the dimension entered last
  double ebenenmassstab = 1;

  void FormShow();
  void NameChange();
  void NameExit();
  void x1Change() { geaendert = true; }
  void y1Change() { geaendert = true; }
  void breiteChange() { geaendert = groessegeaendert = true; }
  void hoeheChange() { geaendert = groessegeaendert = true; }
  void breiteEnter() { hoehezuletzt = false; }
  void hoeheEnter() { hoehezuletzt = true; }
  void x1Exit();
  void y1Exit();
  void breiteExit();
  void hoeheExit();
  void breiteUpDownClick();
  void hoeheUpDownClick();
  void Button1Click();      // "Zusatzinformationen anzeigen"
  void SpeedButton2Click();  // "Löschen" (after the form has closed)
  void BitBtn1Click();      // OK
  void BitBtn2Click();      // "Abbrechen"
  int32_t hilfethema() const { return 538; }
  void FormClose();

 private:
  void pruefen(std::string& feld, double grenze);
};

}  // namespace kv::properties
