#pragma once
// The tool unit of the modify tools: trimming, extending, filleting and
// chamfering lines, and trimming lines and circles against circles, curves
// and lines. The first click picks the object to change (it blinks until the
// second click), the second click picks the object to measure against and
// runs the operation inside one undo step.
#include <cstdint>
#include <functional>

#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// What the unit needs of the main window. Missing hooks do nothing.
struct Werkzeugdienste {
  // The blink timer of the first pick, on or off.
  std::function<void(bool an)> blinken;
};
Werkzeugdienste& werkzeugdienste();

// The unit's entries for the main window's routing table.
Einheiteneintraege werkzeug_eintraege();

void werkzeug_klick1(int32_t X, int32_t Y);
void werkzeug_klick2(int32_t X, int32_t Y);
void werkzeug_bewegung1(int32_t X, int32_t Y);
void werkzeug_bewegung2(int32_t X, int32_t Y);
void werkzeug_gummiband1();
void werkzeug_gummiband2();
void werkzeug_abbruch();
void werkzeug_clr();

// Where a line E1-E2 is cut or extended to the point S, the pick point M on
// it decides which end survives: E1 when M lies strictly between E1 and S in
// x or in y, else E2. World coordinates.
bool ersteendebleibt(double x1, double y1, double mx, double my, double sx, double sy);

// The operations on aktuellesObjekt and zweitesObjekt with the pick points
// (Messpunktx, Messpunkty) and (Anfangspunktx, Anfangspunkty). Each takes
// its own undo step (the line trim not while several lines are trimmed at
// once); the callers erase and redraw the objects. False when nothing was
// changed.
bool linientrimmen();
bool linienabrunden();
bool linienbefasen();
bool linieankreistrimmen();
bool linieankurvetrimmen();
bool kreisetrimmen();
bool bogenanlinietrimmen();

}  // namespace kv::tools
