// Free-form curves of the open-figure unit: the cubic Bézier curve of four
// clicks and the spline of any number of clicks, finished by the right
// button.
#include <cmath>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "tools/zeichenfunktionen.h"
#include "tools/zeichenfunktionen_intern.h"

namespace kv::tools::zeichnen {

using namespace kv::global;

void bezierklick4() {
  figurbeginnen();
  Gummibandaktiv = 0;
  if (endlich({{Punkt1x, Punkt1y}, {Punkt2x, Punkt2y}, {Punkt3x, Punkt3y}, {Punkt4x, Punkt4y}})) {
    const int32_t vorher = core::Objektanzahl;
    // start, first control point, second control point, end
    core::bezieranlegen(Zeichenfarbe, Zweitfarbe, Punkt1x, Punkt1y, Punkt3x, Punkt3y, Punkt4x, Punkt4y, Punkt2x,
                        Punkt2y, Zeichenzweifarbig);
    if (angelegt(vorher)) objektfertig(core::Objektanzahl, true);
  }
  figurabschliessen();
}

// Each click adds a point and the tool stays at stage 2.
void splineklick() { punktanhaengen(); }

void splinebeenden() {
  // A single clicked point makes no spline.
  if (core::Punktanzahl < 2) return;
  // The point where the rubber band ends is the last point.
  if (core::Punktanzahl < core::Punktlistenmaximum - 1) {
    core::Punktanzahl = uint16_t(core::Punktanzahl + 1);
    core::Punktx[core::Punktanzahl] = Punkt2x;
    core::Punkty[core::Punktanzahl] = Punkt2y;
  }
  for (int32_t i = 1; i <= core::Punktanzahl; ++i)
    if (!std::isfinite(core::Punktx[size_t(i)]) || !std::isfinite(core::Punkty[size_t(i)])) {
      core::Punktanzahl = 0;
      return;
    }
  figurbeginnen();
  Gummibandaktiv = 0;
  const int32_t vorher = core::Objektanzahl;
  core::splineanlegen(Zeichenfarbe, Zeichenzweifarbig);
  if (angelegt(vorher)) {
    const int32_t e = core::Objektanzahl;
    if (Zeichenzweifarbig == 1) core::setzerandfarbe(e, Zweitfarbe);
    core::setzesplinedefinition(e, Splineart);
    objektfertig(e, true);
  }
  core::Punktanzahl = 0;
  figurabschliessen();
}

}  // namespace kv::tools::zeichnen
