#pragma once
// The drawing information ("Zeichnungsinformationen"): the title-block
// variable table's names and descriptions (init), clearing its values for a
// new or opened drawing (clear), and the dialog TProjektdaten that edits the
// client, project, author and change entries, as plain state and handlers.
// The table itself is core/projektdaten.h; the Qt form is
// layers/drawing/zeichnungsinformationen_form.h.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kv::layers {

// The macro language's version text, the value of row 32 ("$PSVersion").
inline constexpr const char* Makroversion = "17.0";

// The variable name and the description of every row 0..57.
struct Variablenzeile {
  const char* name;
  const char* beschreibung;
};
const std::array<Variablenzeile, 58>& titelblockvariablen();

// A date as day.month.year with two-digit day and month and a four-digit year.
std::string punktdatum(int32_t jahr, int32_t monat, int32_t tag);
// Today as such a date.
std::string heutepunktdatum();

// A name field of the dialog: locked once it holds a name.
struct Namensfeld {
  std::string Text;
  bool Enabled = true;  // locked: disabled, silver background, bold
};

// One change entry ("1. Änderung" ... "4. Änderung").
struct Aenderungsgruppe {
  bool Visible = false;
  Namensfeld Name;
  std::string Anrede;  // "Frau", "Herr", "Firma" or empty
  std::string Datum;   // read-only label
};

struct TProjektdaten {
  std::string Caption = "Zeichnungsinformationen";
  int32_t Hilfethema = 524;

  // tab "Auftrag vergeben von:"
  std::string Edit9, ComboBox1 = "Frau", Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16;
  // tab "Projektdaten:"
  std::string Edit1, Label11, Label30, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8;
  // tab "Erstellt von:"
  Namensfeld Edit17;
  std::string ComboBox2 = "Frau", Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24;
  // tab "Geändert von:"
  std::array<Aenderungsgruppe, 4> Aenderungen;

  // Today's date for the change stamps and row 34; replaceable for tests.
  std::function<std::string()> heute = heutepunktdatum;

  // TProjektdaten.init: names and descriptions of all rows, row 32 the version.
  void init();
  // TProjektdaten.clear: empties the values of rows 0..46.
  void clear();
  // Fills the fields from the table.
  void FormShow();
  // "&OK": the fields into the table, new change entries stamped, repaint.
  void Button1Click();
};

// The one drawing-information form (made at program start).
TProjektdaten& Projektdatendialog();

}  // namespace kv::layers
