#pragma once
// Main window life cycle and timers: shared state they need beyond
// app/fenster.h, the command-line interpretation of the first activation,
// and hooks into parts of the window that do not exist without one.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layers/ebenen.h"
#include "properties/linestyles/linienauswahl.h"

namespace kv::global {

// Bereit: in core/global/fenster.h
// Schriftfeldebene: in layers/ebenen.h
// The foreign-drawing import converts points plainly (set at the first showing).
inline uint8_t Importpunktkonvertierung{};

}  // namespace kv::global

namespace kv::app {

class TFenster;

// A tool window of the main window (layer manager, views manager).
struct Werkzeugfensterzustand {
  bool Visible = false;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
inline Werkzeugfensterzustand Ebenenmanagerfenster, Projektmanagerfenster;

struct Lebenshooks {
  // The printer's page in pixels and its resolution in dots per inch; false
  // when there is no printer.
  std::function<bool(int32_t& breite, int32_t& hoehe, int32_t& dpix, int32_t& dpiy)> druckerseite;
  // The active layer carries a title block (default: Schriftfeldebene).
  std::function<bool()> schriftfeldvorhanden;
  // Whether the current object takes a line colour and an area colour.
  std::function<void(bool& linienfarbe, bool& flaechenfarbe)> farbanwendbarkeit;
  // The main window accepts input (true) or not (false).
  std::function<void(bool)> fensterfreigeben;
  // Tick count in milliseconds (default platform::tickCount).
  std::function<uint32_t()> tickzaehler;
  // The tool windows were shown or hidden by the first showing.
  std::function<void()> werkzeugfenstergeaendert;
  // Closes the help viewer's windows (window destroyed).
  std::function<void()> hilfeschliessen;
  // Refreshes the system-core debugger window (Debugtimer).
  std::function<void()> debuggeraktualisieren;
  // The mouse cursor's screen position (default platform::cursorPos).
  std::function<std::array<int32_t, 2>()> cursorposition;
};
Lebenshooks& lebenshooks();

// The line-style dialog's check list: its items (pictures, no text) and
// which are checked.
using Linienstilauswahlliste = properties::Linienstilauswahlliste;
inline Linienstilauswahlliste& Linienstilauswahl = properties::Linienstilauswahl;
// Checks every item, then applies the file "Linien2.dat" (`datei`; empty:
// there is none, every item stays checked; entries the file does not list
// are not offered; a damaged file offers every style) and the dialog's OK.
void linienstilauswahlladen(const std::string& datei);

// The tick count through the hook.
uint32_t tickzahl();

// The folder part of a path: up to its last "\", "/" or ":", without a
// trailing separator unless it is a root ("C:\", "/").
std::string ordnerteil(const std::string& pfad);

// The command line of the first activation (parameters 1..n). Returns false
// when the program is to end (a file, folder or template is missing; the
// message was shown and the application told to terminate).
bool kommandozeileinterpretieren(TFenster& f, const std::vector<std::string>& parameter);

// The three numbers after "-s" (exact) among the parameters; nothing when
// "-s" is absent or one of the values is no whole number.
std::optional<std::array<int32_t, 3>> sparameter(const std::vector<std::string>& parameter);

}  // namespace kv::app
