#pragma once
// The construction tools (codes 200..213): perpendicular, line at an angle,
// parallels, parallelogram, middle lines and bisector on a picked reference
// line. They pick the reference in reference mode (guide lines, polygon
// edges and protected objects count), constrain the second point to the
// construction and create the new lines in one undo step per click.
#include <cstdint>
#include <functional>

#include "edit/eingabefenster.h"
#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// What the unit needs of the main window beyond its common hooks.
struct Konstruktionsdienste {
  // Shows the value dialog modally; true when it was closed with "&OK"
  // (the value then in Eingabewert).
  std::function<bool(edit::TEingabefenster&)> eingabefenster;
  // Starts (true) or stops (false) the blink timer of the picked object.
  std::function<void(bool an)> blinken;
};
Konstruktionsdienste& konstruktionsdienste();

void konstruktion_klick1(int32_t X, int32_t Y);
void konstruktion_klick2(int32_t X, int32_t Y);
void konstruktion_klick3(int32_t X, int32_t Y);
void konstruktion_klick4(int32_t X, int32_t Y);
void konstruktion_bewegung1(int32_t X, int32_t Y);
void konstruktion_bewegung2(int32_t X, int32_t Y);
void konstruktion_bewegung3(int32_t X, int32_t Y);
void konstruktion_bewegung4(int32_t X, int32_t Y);
// Each repeats the figure of its stage at the anchor (a second call erases it).
void konstruktion_gummiband1();
void konstruktion_gummiband2();
void konstruktion_gummiband3();
void konstruktion_gummiband4();
// Cancel: band erased, stage 1, blinking ends, 211 back to 210.
void konstruktion_abbruch();
// Erases the band of the current stage; the stage stays.
void konstruktion_clr();

// The fixed distance of 208 (world units) from "FSpinEdit5", or from the
// value dialog when the field holds 0 or Ctrl was held. False when nothing
// is to be created (dialog cancelled, a value of 0).
bool festerabstand(uint16_t code, double& abstand);

// The unit's entries for the main window's routing table.
Einheiteneintraege konstruktion_eintraege();

}  // namespace kv::tools
