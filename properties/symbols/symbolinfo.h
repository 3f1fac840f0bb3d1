#pragma once
// The symbol information "Symbolinformationen": the ten fields of the symbol
// Symbolinfoname with their labels, the input-mask choice and the editing of
// a mask. This is the dialog's state and its handlers without a window; the
// form (symbolinfo_form) shows it, and the macro language drives it directly.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "properties/symbols/symbolattribute.h"

namespace kv::properties {

class Symbolinfologik {
 public:
  // The attribute folder (Symbolinfopfad when empty).
  std::string ordner;

  // Components, by their names: Label1..10, Edit1..10 (values),
  // SpeedButton1..10 (link buttons), Edit11..20 (label editors), ComboBox3
  // (masks, sorted) with its selection (-1 none), Edit21 (mask name).
  Feldtexte Label, Edit, Labeleditor;
  std::array<bool, Symbolfelder> Editsichtbar{}, Linksichtbar{};
  std::vector<std::string> Masken;
  int32_t Maskenwahl = -1;
  std::string Edit21;
  bool Maskenbearbeitung = false;  // labels edited: OK and "Abbrechen" disabled
  bool Button5Enabled = false;     // "Maske speichern"
  std::string Panel1;              // the status line
  std::string meldung;             // a German message about a damaged file, empty when none
  bool schreibfehler = false;      // the last "OK" wrote nothing (meldung says why)

  // FormShow: the mask list and the symbol's fields from the files.
  void FormShow();
  // ComboBox3Change: the labels of the selected mask. False (meldung set,
  // the labels as they were) when the mask could not be read.
  bool ComboBox3Change();
  // Button3Click "Maske anpassen". False when no mask is selected (the mode
  // is entered, the name field keeps its text).
  bool Button3Click();
  // Button5Click "Maske speichern". False when the mask could not be written.
  bool Button5Click();
  // Button1Click "OK": labels, values (unless Maskenzuweisung) and mask
  // into the attribute file, in one write. False when nothing was written
  // (schreibfehler, meldung with the reason; the file stays as it was) or no
  // mask is selected.
  bool Button1Click();
  // FormCloseQuery.
  bool schliessenerlaubt() const { return !Maskenbearbeitung; }
  // EditNChange (n 0..9): the value changed.
  void Editaendern(int n, const std::string& text);
  // Edit(11+n)Change: the label editor changed.
  void Labeleditoraendern(int n, const std::string& text);
  // Edit21Change.
  void Edit21aendern(const std::string& text);
  // SpeedButtonNClick: hands the value to `oeffnen` (the desktop's "open").
  void Linkoeffnen(int n, const std::function<void(const std::string&)>& oeffnen) const;

  // What the macro language does with the dialog.
  // Selects the mask whose name equals `name` without regard to case.
  bool maskewaehlen(const std::string& name);
  // The value of the last field whose label equals `feld` without regard to case; "-" when none.
  std::string feldwert(const std::string& feld) const;
  // Sets every value whose label equals `feld` without regard to case.
  void feldsetzen(const std::string& feld, const std::string& wert);

  // A value that begins with "HTTP" in any case.
  static bool istlink(const std::string& wert);

 private:
  std::string pfad() const;
  void sichtbarkeit();
};

// The dialog of the program (made on first use).
Symbolinfologik& symbolinfo();

// Creates the mask `name` with the given labels (the macro language's order
// of calls on the dialog); false when it could not be written.
bool maskeanlegen(const std::string& name, const std::vector<std::string>& beschriftungen);
// Gives the symbol `ziel` the labels and mask name of `maske` and keeps its
// values; false when there is no such mask.
bool maskezuweisen(const std::string& maske, const std::string& ziel);

}  // namespace kv::properties
