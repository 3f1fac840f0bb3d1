#pragma once
// What the selection routines need of the main window: enabling commands,
// drawing one entry or the frame, activating a layer. The main window
// installs these when it is made; until then every call does nothing.
#include <cstdint>
#include <functional>

namespace kv::edit {

struct Auswahldienste {
  std::function<void()> bereichsfunktionen_aktiv;    // commands that act on the marked area on
  std::function<void()> bitmapfunktionen_aktiv;      // bitmap commands on (for Bitmapeintrag)
  std::function<void()> bitmapfunktionen_inaktiv;    // bitmap commands off
  std::function<void()> loeschkuerzelsetzen;         // "&Löschen" gets its shortcut "Entf"
  std::function<void(int32_t i)> objektzeichnen;     // draws entry i in its marked state
  std::function<void()> Figurzeichnen;               // full repaint
  std::function<void()> rahmenzeichnen;              // shows the selection frame Auswahlrahmen
  std::function<void()> clr;                         // erases the current tool's rubber band
  std::function<void(double x, double y)> fadenkreuzzeichnen;  // the XOR cursor cross at a drawing-area pixel
  std::function<void()> pfeilaktiv;                  // makes the pointer tool current
  std::function<void()> ebenenanzeige;               // end of a pick
  std::function<void(uint8_t ebene)> Planteilaktivierenklick;   // activates a layer
  std::function<void(uint8_t folie)> folieaktivierenKlick;      // activates a sub-layer of the active layer
  std::function<bool()> koordinateneingabesichtbar;  // the coordinate-entry panel is shown
  std::function<void()> koordinateneingabeeinrichten;
  // Draws the marked objects as the current transform would place them at
  // (dx, dy) pixels (the evaluation times it at (0, 0)).
  std::function<void(double dx, double dy)> transformvorschau;
  std::function<uint32_t()> tickzahl;                // milliseconds; the system's tick count when not installed
};

inline Auswahldienste& auswahldienste() {
  static Auswahldienste d;
  return d;
}

}  // namespace kv::edit
