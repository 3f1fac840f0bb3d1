#pragma once
// Shared by the files of the modify-tool unit.
#include <cstdint>

namespace kv::tools::werkzeug {

// The polygon edges the two picks found (0 for a plain line); a polygon
// picked as a line is read with its own edge.
extern uint16_t Segment1, Segment2;

// objektneu draws entry i normally; objektweg draws it in the blink phase,
// which takes it off the screen.
void objektneu(int32_t i);
void objektweg(int32_t i);

}  // namespace kv::tools::werkzeug

namespace kv::tools::werkzeug {

// Dividing lines and editing parts of lines and circles (werkzeug_teilen.cpp).
// The first-click operations pick under (X, Y); the second-click ones use
// aktuellesObjekt and the picks (Messpunktx/y), (Anfangspunktx/y).
void linieteilen(int32_t X, int32_t Y);
void bogenzuvollkreis(int32_t X, int32_t Y);
void linienteilstueck(int32_t X, int32_t Y);
void kreisteilstueck(int32_t X, int32_t Y);
// "Form schließen": a chain of lines joined end to start under the pick becomes
// one polygon in the picked line's attributes; a picked Bézier curve, arc or
// spline becomes a closed shape. One undo step.
void formschliessenklick(int32_t X, int32_t Y);
// "Form öffnen": a picked polygon falls apart into its edges as single lines in
// the polygon's attributes; a picked closed Bézier curve, arc or spline becomes
// an open one. One undo step.
void formoeffnenklick(int32_t X, int32_t Y);

// Cutting a hole into a polygon (werkzeug_loch.cpp).
bool lochbeginnen(int32_t X, int32_t Y);
void lochpunkt(double px, double py);
void lochgummiband();
void lochabschliessen();

}  // namespace kv::tools::werkzeug
