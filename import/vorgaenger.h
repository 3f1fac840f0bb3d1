#pragma once
// The readers of the predecessor products' files: FVG drawings, ZOR drawings
// and ZUVIRI ZUZUDA symbols. They add to whatever the store holds (the open
// commands empty it first) and leave Ladefehler 1 after a failure. A file
// of another kind gets "Datei enthält keine gültige Zeichnung oder ist
// defekt!"; a file of the right kind that cannot be read whole (cut short,
// impossible values) gets a message that says why. Either way the reason
// has been shown, which Allesverwerfen = 1 tells the open commands.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::import {

// The FVG drawing named in the drawing open dialog (Tinfo.OpenDAZDialog1).
void fvgimport();
// The same from the file's bytes; pictures named in the file are looked for
// in `ordner`.
void fvgausdaten(std::string_view daten, const std::string& ordner);

// The ZOR drawing named in the drawing open dialog.
void dvgimport();
void dvgausdaten(std::string_view daten);

// The ZUVIRI ZUZUDA symbol named in the symbol open dialog (Tinfo.OpenDialog2):
// its objects are added marked, in a new undo step, with the smallest corner
// of their box at the origin. A file of another kind adds nothing, silently.
void designsymbolladen();
void designsymbolausdaten(std::string_view daten);

// The fonts of the last ZOR or symbol file read, by their index in the file.
const std::string& dvgschrift(uint8_t index);

// A file cut short or holding values no drawing can have: the reader stops
// with this, its text the German reason.
struct Vorgaengerfehler {
  std::string grund;
};

}  // namespace kv::import
