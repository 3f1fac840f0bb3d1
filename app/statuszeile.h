#pragma once
// The status line along the bottom edge of the main window: cursor
// coordinates and the sizes of the figure being drawn, composed from five
// short text fields. Its caption is render::statusanzeige, which the main
// window shows (left-aligned, Verdana 12 pixels) and repaints when
// render::fortschrittgeaendert is called.
#include <cstdint>
#include <functional>
#include <string>

#include "snap/statusmasse.h"

namespace kv::app {

// Text field 1..5 of the status line (Koordinatentextx, Koordinatentexty,
// Statusfeld3, Statusfeld4, Statusfeld5), each at most 23 characters.
// Throws std::out_of_range for another number.
std::string& statusfeld(int nummer);

// Rebuilds the caption when a coordinate display or the size information is
// switched on, and refreshes the coordinate-entry panel when it is shown.
void statuszeileaktualisieren();

// The caption from the five fields: two blanks, then the fields with three
// blanks between them, each piece cut so that a full field starts at a fixed
// column (3, 26, 49, 72, 95); at most 114 characters.
std::string statuszeilentext(const std::string& feld1, const std::string& feld2, const std::string& feld3,
                             const std::string& feld4, const std::string& feld5);

// The first `anzahl` characters (not bytes) of a UTF-8 text.
std::string zeichenkuerzen(const std::string& text, size_t anzahl);

// The sizes of the figure at click stage 1..4 into fields 3 to 5, and the
// refresh of the coordinate-entry panel's edit fields (replaceable, e.g. by tests).
inline std::function<void()> groessenangabe1 = snap::groessenangabenklick1;
inline std::function<void()> groessenangabe2 = snap::groessenangabenklick2;
inline std::function<void()> groessenangabe3 = snap::groessenangabenklick3;
inline std::function<void()> groessenangabe4 = snap::groessenangabenklick4;
struct Koordinatenpanel {
  bool Visible = false;
};
inline Koordinatenpanel Koordinateneingabe;  // the coordinate-entry panel
inline std::function<void()> koordinatenfelderaktualisieren = [] { snap::koordinatenfelderaktualisieren(); };

// Check marks of the menu items under "Koordinaten" ("Keine", "Kartesisch",
// "Polar") and of "Größenangaben", as the main window shows them.
struct Statusmenue {
  bool Keine = true;
  bool Kartesisch = false;
  bool Polar = false;
  bool Groessenangaben = false;
};
inline Statusmenue Statusmenuepunkte;

// The three items under "Koordinaten" set Koordinatenanzeige (0, 1, 2) and
// check themselves exclusively; "Größenangaben" toggles Groessenangaben.
void koordinatenanzeigewaehlen(uint8_t modus);
void groessenangabenumschalten();
// The check marks from Koordinatenanzeige and Groessenangaben (after the
// settings are read).
void statusmenueabgleichen();

}  // namespace kv::app
