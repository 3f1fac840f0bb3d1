#pragma once
// How a wall lives in the object store. A wall is no kind of its own but a
// group "Mauerlinien" of ordinary entries in a fixed order:
//
//   c      group start (kind 8)
//   c+1    wall line of face A (kind 11), A1 -> A2
//   c+2    wall line of face B (kind 11), B1 -> B2
//   c+3    axis (kind 11), C1 -> C2, midway between the faces
//   c+4    fill polygon (kind 3)
//   c+5..  outline lines (kind 12), as many as the join computation made
//          (four, the plain rectangle, as the wall tool creates it)
//   last   group end (kind 9)
//
// All three wall lines run from the wall's start to its end. The outline is
// derived: the join computation deletes and rebuilds it from the wall lines.
// Outline lines of line style 127 and above are auxiliary lines of that
// computation and never outlive one run. A room ("Raum") holds wall lines
// only, in side groups, without polygon and outline.
#include <cstdint>

namespace kv::walls {

inline constexpr const char* Wandgruppenname = "Mauerlinien";
inline constexpr const char* Raumgruppenname = "Raum";
// Line style of the auxiliary outline lines (this value and above).
inline constexpr int16_t Hilfslinienstil = 127;

// Offsets of the members behind the group start.
inline constexpr int32_t FlaecheA = 1, FlaecheB = 2, Achse = 3, Fuellpolygon = 4;

// The entry is part of the drawing in the current undo step.
bool vorhanden(int32_t i);
// Entry i exists (1..Eintraganzahl) and is a wall line (kind 11).
bool istwandlinie(int32_t i);
// Entry i is a present outline line (kind 12); an auxiliary one for
// istwandhilfslinie.
bool istumrisslinie(int32_t i);
bool istwandhilfslinie(int32_t i);
// Entry c is a present group start named "Mauerlinien" on layer `ebene`,
// followed by three wall lines and a polygon.
bool istwandgruppe(int32_t c, uint8_t ebene);

// The three wall lines of the wall whose group starts at c.
struct Wandlinien {
  double a1x = 0, a1y = 0, a2x = 0, a2y = 0;
  double b1x = 0, b1y = 0, b2x = 0, b2y = 0;
  double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
};
Wandlinien wandlinienlesen(int32_t c);

}  // namespace kv::walls
