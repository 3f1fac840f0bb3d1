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
// unit's entries do for these codes at click stage `stufe` (1..5).
void flaechenmessen_klick(int stufe, int32_t X, int32_t Y);
void flaechenmessen_bewegung(int stufe, int32_t X, int32_t Y);
void flaechenmessen_gummiband(int stufe);
void masseaddieren_klick(int stufe, int32_t X, int32_t Y);
void masseaddieren_bewegung(int stufe, int32_t X, int32_t Y);
void masseaddieren_gummiband(int stufe);

// The unit's entries for the main window's routing table.
Einheiteneintraege messen_eintraege();

}  // namespace kv::tools
