#pragma once
// "Projektdaten": the partner project data asked for right before a partner
// file is written. Closing the form, however it closes, stores project,
// position, date, remark and folder in the shared state and in the print-form
// variables of the macro language.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::structural {

struct TQuendadaten {
  // The controls as plain state.
  int32_t ComboBox1index = -1;  // selected project entry (project = index + 1); -1 none
  std::string Edit1 = "C:\\Quenda-Statik\\Testprojekt\\";  // "Pfad: "
  std::string Edit2;                                          // "Position: "
  std::string Edit3;                                          // "Bemerkung: "
  std::string Edit4 = "19.06.2019";                           // "Datum:"

  // The project list's entries (the names of projects 1..Statikprojektanzahl).
  std::vector<std::string> projektliste() const;
  // "Zurück zum Hauptfenster" and every other way of closing.
  void SpeedButton1Click();
  void FormCloseQuery() { SpeedButton1Click(); }
  // Project choice; `ausliste`: the change came from the list itself.
  void ComboBox1Change(bool ausliste = true);
  // "Aktuelles Projekt setzen".
  void SpeedButton2Click();
  // "Datum aktuell setzen".
  void SpeedButton3Click();
};
TQuendadaten& Quendadaten();

// Shows the form modally (the window's form installs it); without a window
// the fields are stored as they are.
inline std::function<void()> Quendadatenzeigen;
// The modal showing every export goes through: the form, then the storing.
void projektdatenabfragen();

// Today's date in the short German format "TT.MM.JJJJ".
std::string heutigesdatum();

}  // namespace kv::structural
