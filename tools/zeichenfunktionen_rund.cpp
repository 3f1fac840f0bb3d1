// Round figures of the open-figure unit: circles by centre, diameter, three
// points or a typed radius, ellipses by centre or bounding box, circular and
// elliptic arcs. Each is one arc entry; the radii, centres and angles are
// those the rubber band of the stage last showed.
#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "tools/zeichenfunktionen.h"
#include "tools/zeichenfunktionen_intern.h"

namespace kv::tools::zeichnen {

using namespace kv::global;

namespace {

// One arc entry in the drawing colours inside the open undo step, stamped and
// drawn; nothing for a zero, negative or unusable radius or centre.
void bogen(double mx, double my, double rx, double ry, double start, double ende, double drehung) {
  Gummibandaktiv = 0;
  const bool brauchbar = std::isfinite(mx) && std::isfinite(my) && std::isfinite(rx) && std::isfinite(ry) &&
                         std::isfinite(start) && std::isfinite(ende) && std::isfinite(drehung) && rx > 0 && ry > 0;
  if (brauchbar) {
    const int32_t vorher = core::Objektanzahl;
    core::bogenanlegen(Zeichenfarbe, Zweitfarbe, mx, my, rx, ry, float(start), float(ende), float(drehung),
                       Zeichenzweifarbig);
    if (angelegt(vorher)) objektfertig(core::Objektanzahl, true);
  }
  figurabschliessen();
}

}  // namespace

void festerkreisklick1() {
  // The radius the stage-1 band shows, from the typed real-world radius.
  Abstand = laengeinpixel(std::clamp(feldwert("FSpinEdit22", 1), 1e-7, 1e9));
  Deltax = Deltay = Abstand;
  figurbeginnen();
  bogen(Punkt1x, Punkt1y, Abstand, Abstand, 0, 360, Koordinatenwinkel);
}

void kreisklick2() {
  figurbeginnen();
  bogen(Punkt1x, Punkt1y, Deltax, Deltay, 0, 360, Koordinatenwinkel);
}

void ellipseklick2() {
  figurbeginnen();
  bogen(Punkt1x, Punkt1y, Deltax, Deltay, 0, 360, Koordinatenwinkel);
}

void durchmesserklick2() {
  figurbeginnen();
  bogen(Kreismittex, Kreismittey, Abstand, Abstand, 0, 360, 0);
  Punkt1x = Kreismittex;
  Punkt1y = Kreismittey;
  Deltax = Deltay = Abstand;
}

void rechteckellipseklick2() {
  figurbeginnen();
  bogen(Kreismittex, Kreismittey, Deltax, Deltay, 0, 360, 0);
}

void dreipunktklick3() {
  figurbeginnen();
  // Three points on one straight line have no circle: nothing is created.
  const double kreuz = (Punkt2x - Punkt1x) * (Punkt3y - Punkt1y) - (Punkt2y - Punkt1y) * (Punkt3x - Punkt1x);
  if (kreuz == 0 || !std::isfinite(kreuz)) {
    Gummibandaktiv = 0;
    figurabschliessen();
    return;
  }
  if (Funktionscode == 15) {
    bogen(Kreismittex, Kreismittey, Abstand, Abstand, 0, 360, 0);
  } else {
    bogen(Kreismittex, Kreismittey, Abstand, Abstand, Winkel1, Winkel3, 0);
    Winkel2 = Winkel3;
  }
  Punkt1x = Kreismittex;
  Punkt1y = Kreismittey;
  Deltax = Deltay = Abstand;
}

void bogenklick4() {
  figurbeginnen();
  const bool gegenuhrzeiger = Funktionscode == 5 || Funktionscode == 6;
  const double start = gegenuhrzeiger ? Winkel1 : Winkel2;
  const double ende = gegenuhrzeiger ? Winkel2 : Winkel1;
  bogen(Punkt1x, Punkt1y, Deltax, Deltay, start, ende, Koordinatenwinkel);
}

}  // namespace kv::tools::zeichnen
