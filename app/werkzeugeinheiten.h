#pragma once
// The interactive tool units of the drawing area and the routing of mouse
// events to them. Each unit has a click and a move entry per click stage, a
// cancel entry and a clear entry; the units install their entries here when
// they are built (drawing tools, modify tools, measuring, text, walls ...).
// An entry that is not installed does nothing: the dispatch routes to it
// all the same.
//
// Which code reaches which entry is fixed by the routing table: a unit gets
// only some of its codes at the later click stages (a line is done after two
// clicks, a polyline goes on), and a few codes have no cancel or clear entry.
#include <array>
#include <cstdint>
#include <functional>

namespace kv::app {

enum class Werkzeugeinheit : int8_t {
  keine = -1,
  zeichnen = 0,   // open figures, guide lines, markers, macro input
  flaeche,        // closed figures
  pfeil,          // pointer tool and transforms
  werkzeug,       // trim, fillet, chamfer, divide
  konstruktion,   // construction tools
  messen,         // measuring and dimensioning
  verlauf,        // colour gradients
  bitmapwerkzeug, // bitmap tools
  text,           // text tools
  wand,           // walls and openings
};
constexpr int Werkzeugeinheitenanzahl = 10;

// The entries of one unit; stage 1..5 at index 0..4. X, Y are pixels of the
// drawing area.
struct Werkzeugeintraege {
  std::array<std::function<void(int32_t X, int32_t Y)>, 5> klick;
  std::array<std::function<void(int32_t X, int32_t Y)>, 5> bewegung;
  std::function<void()> abbruch;
  std::function<void()> clr;
};

// The installed entries of a unit (never for `keine`).
Werkzeugeintraege& werkzeugeintraege(Werkzeugeinheit einheit);

// The events the table routes.
enum class Ereignis : uint8_t { klick, bewegung, abbruch, clr };

// The unit that owns a tool code; `keine` for every code without one (0, the
// freehand codes 40 and 41, the panel-driven modes 608 to 610 ...).
Werkzeugeinheit werkzeugeinheitfuer(uint16_t code);

// Whether the table sends the event of click stage `stufe` (1..5; not looked
// at for abbruch and clr) with tool code `code` to `einheit`.
bool geroutet(Werkzeugeinheit einheit, Ereignis ereignis, int stufe, uint16_t code);
// The same for the unit that owns the code.
bool geroutet(Ereignis ereignis, int stufe, uint16_t code);

// Call the entry the table routes to. False when the code is not routed
// (nothing is called); an entry that is not installed counts as routed.
bool werkzeugklick(int stufe, uint16_t code, int32_t X, int32_t Y);
bool werkzeugbewegung(int stufe, uint16_t code, int32_t X, int32_t Y);
bool werkzeugabbruch(uint16_t code);
bool werkzeugclr(uint16_t code);

// Installs the entries of the tool units (after the selection's).
void werkzeugeinheiteninstallieren();

}  // namespace kv::app
