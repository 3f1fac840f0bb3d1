#pragma once
// The tool unit of measuring and dimensioning (codes 300..319): distance,
// chain, multiple, diameter, radius, arc-length, arrow and angle dimensions,
// area labels and the sum of dimension values.
#include <cstdint>

#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// Ends the running measurement: rubber bands erased, stage 1, anchor none.
void messenbeenden();

// Area measuring (code 313) and adding dimensions (code 316): what the
// unit's entries do for these codes at click stage `stufe` (1..5). The
// entries do the common part first: a click has erased the rubber band of
// its stage where the common part says so; a move has snapped the stage's
// point, erased the figure at the anchor and drawn the cursor cross, and
// the code's figure follows; a draw routine draws the code's figure for the
// anchor (the cross is the unit's).
void flaechenmessen_klick(int stufe, int32_t X, int32_t Y);
void flaechenmessen_bewegung(int stufe, int32_t X, int32_t Y);
void flaechenmessen_gummiband(int stufe);
void masseaddieren_klick(int stufe, int32_t X, int32_t Y);
void masseaddieren_bewegung(int stufe, int32_t X, int32_t Y);
void masseaddieren_gummiband(int stufe);

// Area measuring: the polygon of the second stage is finished (right button
// or Esc), measured, and the label waits for its position.
void flaechenmessenbeenden();

// The entries per click stage: clicks, moves (X, Y: drawing-area pixels;
// the dispatcher has snapped the stage's point, in pixels, before a click)
// and the draw routines that repeat the figure of their stage at the anchor.
void messen_klick1(int32_t X, int32_t Y);
void messen_klick2(int32_t X, int32_t Y);
void messen_klick3(int32_t X, int32_t Y);
void messen_klick4(int32_t X, int32_t Y);
void messen_klick5(int32_t X, int32_t Y);
void messen_bewegung1(int32_t X, int32_t Y);
void messen_bewegung2(int32_t X, int32_t Y);
void messen_bewegung3(int32_t X, int32_t Y);
void messen_bewegung4(int32_t X, int32_t Y);
void messen_bewegung5(int32_t X, int32_t Y);
void messen_gummiband1();
void messen_gummiband2();
void messen_gummiband3();
void messen_gummiband4();
void messen_gummiband5();
// Erases the rubber band of every stage whose flag is set; the stage stays.
void messen_clr();

// The unit's entries for the main window's routing table.
Einheiteneintraege messen_eintraege();

}  // namespace kv::tools
