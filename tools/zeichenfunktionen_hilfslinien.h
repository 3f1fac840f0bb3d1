#pragma once
// Guide lines, markers, the rotation of the user coordinate system and the
// macro's point requests: the tools of the open-figure unit that create guide
// objects or nothing at all. Entered from the unit's click and cancel entries
// after the common start of a click (snap, panel, band erased).
#include <cstdint>

namespace kv::tools {

// Whether the code is one of these tools (39, 54, 135, 800..802, 810,
// 813..817).
bool hilfscode(uint16_t code);

// The line style of guide segments and round guide lines (50 + index) and of
// infinite guide lines (60 + index); the index is kept to 0..9 so that the
// style stays in its reserved range.
int16_t hilfsstil(bool unendlich);

// The clicks of these tools at stage 1..3 (the point of the stage is set;
// X, Y the click pixel).
void hilfsklick1(int32_t X, int32_t Y);
void hilfsklick2(int32_t X, int32_t Y);
void hilfsklick3(int32_t X, int32_t Y);

// A macro point request cancelled: Cursorergebnis := `ergebnis` (2 right
// button, Esc or the abort button), the picked line forgotten when lines were
// asked for, and the macro resumed.
void makrocursorabbruch(uint8_t ergebnis);

}  // namespace kv::tools
