#pragma once
// The program entry's order: the forms that live as long as the program, in
// the order they are created after the main window. Each form's unit
// registers how it is made; the entry creates them in this order once the
// main window's creation handler has run, so that a later form may use the
// main window and every form above it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv::app {

struct Startformular {
  const char* klasse;   // form class, e.g. "TProjektmanager"
  const char* caption;  // caption stored with the form
  bool erzeugungshandler;  // it has a creation handler of its own
};

// The 44 forms of the program, the main window first.
const std::vector<Startformular>& startformulare();

// Registers how the form of a class is made (its creation handler included).
// False for a class that is not in the table.
bool startformularregistrieren(const std::string& klasse, std::function<void()> erzeugen);
// What is registered by class: kept whole and put back by whoever registers
// for a while only (the tests of the units).
std::map<std::string, std::function<void()>>& startformularerzeuger();

// Creates the registered forms of rows 2..44 in the table's order and
// returns the classes created. A failure while creating a form is not
// caught: it ends the program.
std::vector<std::string> startformularenerzeugen();

// Installs what the units of drawing files, printing, export and the
// diagnostics window offer the main window (hooks, forms, dialogs); once,
// before the main window is created.
void einheiteninstallieren();

// Installs the printing services of the main window (print, print dialog,
// printer set-up, printer name, printer page and orientation, the printer
// choice of the settings reader) and registers the print settings dialog.
void druckeninstallieren();

}  // namespace kv::app
