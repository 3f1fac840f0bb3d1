#pragma once
// The printed report of a tributary-area system ("Ausdruck"): built as
// drawing objects on A4 sheets (or sheets of the printer's page) below the
// drawing: title block, position, slab, openings, walls and columns each
// with a small numbered picture and its coordinate table, the whole drawing
// with the areas, the colour legend, the loads of the supports and the
// closing remarks. The print dialog shows and prints the sheets; afterwards
// the drawing is read back from the copy saved before.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::tributary {

struct Berichtsdienste {
  std::function<void()> projektdaten;  // the partner project-data dialog, modal
  // The print dialog over sheets 1..Blattanzahl; true when it printed.
  std::function<bool()> druckdialog;
  // The printer's page in millimetres (width, height); false without a printer.
  std::function<bool(double& breite, double& hoehe)> druckerseite;
  std::function<void()> dialogneuaufbauen;  // the dialog rebuilt from the restored drawing
  std::string version = "32.1";             // the program's version text
  std::string nummerierung = "1";           // CheckBox10: "1" on
};
Berichtsdienste& berichtsdienste();

// 1 after "Drucker einrichten": report pages take the printer's paper size.
uint8_t& LEDruckerformat();

// Builds the report, shows it in the print dialog and restores the drawing.
void berichtdrucken();

// "12" → "12.0" (or "12,0" by the user's separator); "12.5" stays.
std::string Nachkommastelle(const std::string& text);
// Rows per legend column for n areas and the index after which the third
// column starts: (R, B) as the legend lays them out.
void legendenzeilen(int32_t n, int32_t& zeilen, int32_t& zweiterumbruch, int32_t& erstezeilen);

}  // namespace kv::tributary
