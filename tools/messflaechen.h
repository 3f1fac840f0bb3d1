#pragma once
// Area measuring (code 313, "Flächenbemaßung") and adding dimensions (code
// 316, "Maße addieren") inside the measuring unit's stage machine.
//
// How the unit's entries use them for these two codes: the first click runs
// the unit's common first-click part (stage 2, P1 in world units, the
// first-stage cross-hair erased) and then flaechenmessen_klick(1, …) or
// masseaddieren_klick(1, …); the first stage's cross-hair is the unit's own.
// Every later stage is left to these routines as a whole (erasing their
// rubber band, the stage change, the anchor), because the two tools keep
// or leave their stages differently from the dimension tools. The end of a
// step (right button, Esc, abort) calls flaechenmessen_beenden and
// masseaddieren_beenden before the unit's common end.
#include <cstdint>
#include <string>

#include "tools/messfunktionen.h"

namespace kv::tools {

// The area tool's button "Flächenbemaßung": its image (1 polygon, 24
// rectangle) carries the mode. A click takes the mode from the image; a
// right-button press toggles the mode and gives the image to show.
void flaechenmodusausbild(int32_t bild);
int32_t flaechenmodusumschalten();

// The end of a step for code 313: an open polygon (stage 2) is finished and
// measured (the label then waits in stage 5); true when that happened.
bool flaechenmessen_beenden();

// The end of a step for code 316: nothing marked, the selection frame
// hidden, the drawing repainted; the read-out keeps its total.
void masseaddieren_beenden();

// Measures the Punktanzahl corners of the point buffer (drawing-area pixel
// units) into Flaechentext, Umfangtext and Wohnflaechentext with the
// measuring panel's choices, and raises stage 5 for the label.
void flaechemessen();

// The choices of the measuring panel: "Umfang angeben", "Mit Putzabzug "
// and "Putzstärke in cm" (0 to 20); without a main window none ticked and 2.
struct Flaechenwahl {
  bool umfang = false;
  bool putzabzug = false;
  double putzstaerke = 2;
};
Flaechenwahl flaechenwahl();

// The texts of an area and a perimeter given as fixed-point values (display
// units times 10000) with the dimension style's decimals and unit.
std::string flaechenzahltext(int64_t a, bool zusatztexte);
std::string umfangzahltext(int64_t u);

// The value of dimension entry i in display units, as "Maße addieren" counts
// it; false for the angle and level types and for entries without a record.
bool bemassungswert(int32_t i, double& wert);

// The text of the sum read-out ("Masanzeige"); a stand-in string without a
// main window.
std::string& summenanzeige();

// The frame step of "Maße addieren" on its own: marks the dimensions inside
// the drawing-area pixel rectangle and returns the sum of their values and
// the number of values counted.
double bemassungenimrahmensummieren(double x1, double y1, double x2, double y2, int32_t& gezaehlt);

}  // namespace kv::tools
