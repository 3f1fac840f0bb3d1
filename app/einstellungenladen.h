#pragma once
// Loading the settings at start-up: the group readers in their fixed order,
// what they return handed on to the shared state and the main window, the
// start values that the settings file does not hold, and the section
// "Architektur" (wall, door and window defaults).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/global/texte.h"  // Textzeilenabstand
#include "core/global/werkzeug.h"  // the trim modes of the modify tools

namespace kv::global {

inline uint8_t Fangsuche{};  // the snap search is on
inline uint8_t Linealplatzierung{};  // where the rulers and the coordinate panel go (0, 1, 2)
inline uint8_t Blinkmodus{};  // picked objects blink (else they are coloured with Blinkfarbe)

}  // namespace kv::global

namespace kv::core {
class Steuerelemente;
}

namespace kv::app {

// Main-window items that the loading sets; the main window shows them.
struct Ladefelder {
  // Hints of the library buttons: symbol libraries 1..5, then texture
  // libraries 1..5. A library with a folder shows the folder.
  std::array<std::string, 10> Bibliothekshinweise = {
      "Erste Symbolbibliothek", "Zweite Symbolbibliothek", "Dritte Symbolbibliothek",
      "Vierte Symbolbibliothek", "Fünfte Symbolbibliothek", "Erste Texturbibliothek",
      "Zweite Texturbibliothek", "Dritte Texturbibliothek", "Vierte Texturbibliothek",
      "Fünfte Texturbibliothek"};
  // Refreshes the texture list (installed by the main window).
  std::function<void()> refreshtexturen;
  bool Winkelraster = false;  // tool button "Winkelraster" down
  // Speed buttons "Auswahl auf der aktiven Unterebene der aktiven Ebene",
  // "Auswahl auf sichtbaren inaktiven Unterebenen der aktiven Ebene",
  // "Auswahl auf allen sichtbaren inaktiven Ebenen" down.
  std::array<bool, 3> Auswahlknoepfe{};
  // The architecture boxes, in centimetres ("Wandstärke in cm", "Türbreite
  // in cm", "Fensterbreite in cm"), and the choice "schraffiert" (else
  // "gefüllt").
  std::string Wandstaerkefeld;
  std::string Tuerbreitefeld;
  std::string Fensterbreitefeld;
  bool schraffiert = true;
};
inline Ladefelder ladefelder;

// Start-up: reads every settings group in its order and sets the start values.
void einstellungenladen();

// The main window's controls that the settings groups fill (the options of
// the tool bars, the drawing options, the marker and freehand controls, the
// construction and guide-line fields) show what the readers gave: called
// once every group of the start-up is read.
void einstellungenzeigen(core::Steuerelemente& el);
// The other way, before the settings are written at exit: what the user
// set in those controls goes into the groups' fields.
void einstellungenuebernehmen(const core::Steuerelemente& el);

// The drawing aids and display switches of the moment, as the settings
// file keeps them (section "Zeichenhilfen").
struct TZeichenhilfenOpt;
TZeichenhilfenOpt zeichenhilfenausglobalen();

// Writes the section "Architektur" (at exit).
void architekturspeichern();

}  // namespace kv::app
