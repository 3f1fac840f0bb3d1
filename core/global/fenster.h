#pragma once
// Eingabezustand und Ablauf des Hauptfensters
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/global/dateien.h"
#include "core/global/status.h"

namespace kv::global {

inline uint8_t Bereit{};          // [Lauf] the drawing area takes mouse input (the application is active and settled)
// The marked-area frame to repaint (left, top, right, bottom): pixel + origin / Zoomfaktor,
// converted to pixels by the repaint.
inline std::array<int32_t, 4> Auswahlrahmen{};  // [Lauf]
inline uint8_t Neuzeichnensperre{};  // [Lauf] while 1, macro commands that insert symbols leave the repaint to their caller
inline uint8_t Erstanzeige{};     // [Lauf] the main window's first-showing work has been done
inline uint8_t Aufbaufertig{};    // [Lauf] the settings may be written at exit (set by the first complete repaint)
inline uint8_t Dateivorgang{};    // [Lauf] a drawing, symbol or VAZ file is being read or written
inline uint8_t Makrolaeuft{};     // [Lauf] a macro runs
inline uint8_t Funktionhalten{};  // [Lauf] the running function is kept when the cursor leaves the drawing area
inline uint8_t Pfeilmodus{};      // [Lauf] the pointer tool is active
inline int32_t Strukturpruefzeit{};  // [Lauf] tick count (absolute) of the last structure check
inline uint8_t Autosavelaeuft{};  // [Lauf] the automatic save runs
inline uint8_t Tastensperre{};    // [Lauf] a navigation key was handled; more key-downs wait for a key-up or mouse-down
inline uint8_t Freihandaktiv{};   // [Lauf] a freehand trace is in progress
inline uint8_t Panaktiv{};        // [Lauf] middle-button panning
inline int32_t Pandruckx{}, Pandrucky{}, Panstartx{}, Panstarty{}, Panletztx{}, Panletzty{};  // [Lauf]
inline uint8_t Symbolziehenaktiv{};  // [Lauf] a symbol from the symbol list is being dragged
inline int32_t Ziehundoschritt{}, Ziehredoschritt{};  // [Lauf] undo counters when the symbol drag began
inline uint8_t Malereignis{};     // [Lauf] the repaint runs inside a paint event without the back buffer
inline int32_t Zeichenflaechenbreite{}, Zeichenflaechenhoehe{};  // [Lauf] drawing-area size at the last repaint
// Printer's unprintable margins of the sheet in mm.
inline int32_t Druckrandoben{}, Druckrandunten{}, Druckrandlinks{}, Druckrandrechts{};  // [Lauf]
// Blinking of the picked objects.
inline uint8_t Blinkumschalter{}, Hervorhebung{}, Blinkende{};  // [Lauf]
// Entries picked by modify tool 101 with its list flag (first field: entry number).
struct Gruppenlisteneintrag {
  double Nummer = 0;
};
inline std::vector<Gruppenlisteneintrag> Gruppenliste2{};  // [Lauf]
inline uint8_t Gruppenliste2aktiv{};  // [Lauf] the list flag of tool 101
// Start-up findings.
inline uint8_t DWGkonverteraktiv{};     // [Lauf] "dwgexport\vaz2dwg.exe" lies in the program folder
inline uint8_t Partnerprogrammaktiv{};  // [Lauf] the partner folder's parent holds "a11.exe"
// Clipboard formats registered by name: "KXC-Format", "KXZ-Format", "FVG-Format".
inline std::array<uint32_t, 3> Zwischenablageformate{};  // [Lauf]

// Save options as the main window keeps them (section "Speichern").
inline uint8_t Programmende{1};        // [Einstellung] at exit: 0 save without asking, 1 ask, 2 do not save
inline uint8_t Sicherheitskopie{1};    // [Einstellung] keep a backup copy when saving
inline uint8_t Autosaveverzeichnis{};  // [Einstellung] autosave copies go to Autosavepfad
inline std::string Autosavepfad{};  // [Einstellung]
// The same switches and names under the names the window's life cycle uses.
inline uint8_t& Autosaveloeschen = Autosicherungloeschen;  // [Einstellung]
inline std::string& Autosavedatei = Autosicherungsdatei;  // [Einstellung]
inline std::string& Autosavebackup = Autosicherungsbackup;  // [Einstellung]
inline uint8_t& Notsicherungaktiv = Notsicherungerfolgt;  // [Lauf]

}  // namespace kv::global
