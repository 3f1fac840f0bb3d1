#pragma once
// Shared inside the open-figure unit: the options it reads from the main
// window's controls and the small steps its figures are built from.
#include <cstdint>
#include <vector>

namespace kv::tools::zeichnen {

// A point of the drawing area (pixels).
struct Punkt {
  double x = 0, y = 0;
};

// The selected item of a radio group of the main window; `vorgabe` when the
// control is missing or selects nothing.
int32_t auswahl(const char* name, int32_t vorgabe);
// The number in a field of the main window; `vorgabe` when the field is
// missing or holds no number.
double feldwert(const char* name, double vorgabe);

// "Erzeugen als" (RadioGroup2): 0 group of lines, 1 polyline, 2 lines.
int32_t erzeugungsart();

// Whether every coordinate is a finite number.
bool endlich(const std::vector<Punkt>& punkte);

// Screen direction of angle a (degrees): (cos a, −sin a).
Punkt richtung(double winkel);

// One line in the drawing colours from a to b; the new entry, 0 when none.
int32_t linie(Punkt a, Punkt b);

// A closed figure by its corners, created the way "Erzeugen als" says (group
// of lines, one closed polyline, or separate lines), inside the undo step the
// caller opened. False when nothing could be created.
bool eckfigur(const std::vector<Punkt>& ecken);

// The tools of the unit, one per click that does more than advance.
void linienklick2();
void mehrfachlinieklick2();
void linienkreuzklick2();
// Point 2 becomes point 1 and joins the point buffer (multi-click tools).
void punktanhaengen();
void polygonzugklick2();
void polygonzugbeenden();
void mehrfachpolygonzugbeenden();

void rechteckklick2();
void vieleckklick2();
void achsenpunkt2();  // the second click's point onto the nearest axis (44, 45)
void parallelogrammklick3();
void konusklick3();
void sternklick3();

void festerkreisklick1();
void kreisklick2();
void ellipseklick2();
void durchmesserklick2();
void rechteckellipseklick2();
void dreipunktklick3();
void bogenklick4();

void bezierklick4();
void splineklick();
void splinebeenden();

}  // namespace kv::tools::zeichnen
