#pragma once
// Plates and openings of the FE slab as rectangles: the partner's mesh is a
// tensor grid over the plate's bounding rectangle, so a drawn polygon is cut
// along its own x and y values into cells; a plate keeps its bounding
// rectangle and gets the cells outside the polygon as openings, an opening
// becomes the cells inside it. Neighbouring cells are merged, first along x,
// then along y. Coordinates are paint-box units throughout.
#include <vector>

#include "structural/fe_netz.h"

namespace kv::structural {

// A cell: x1 < x2, y1 > y2 (the y values run downwards in the order built).
struct FEZelle {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const FEZelle&) const = default;
};

// Does the cell, its corners rounded to whole pixels, share a pixel with the
// polygon's interior (non-zero winding, corners rounded to whole pixels)?
bool fezelleinnen(const std::vector<FEPunkt>& umriss, const FEZelle& zelle);

// The cells of a closed point list (first point repeated last), filtered and
// merged: `innen` keeps the cells inside the polygon (an opening), otherwise
// those outside it (the parts of a plate's bounding rectangle to cut away).
// `toleranz` is the distance under which two values count as one.
std::vector<FEZelle> fezerlegen(const std::vector<FEPunkt>& punkte, bool innen, double toleranz);

// Is a paint-box point on the plate while the user enters the system: the
// point converted to drawing coordinates lies in the plate box (border
// included); for supports, axes, edges and points (input modes above 4) it
// must not lie strictly inside the box of an opening.
bool feaufplatte_eingabe(const FEBox& platte, const std::vector<FEBox>& aussparungen, int eingabemodus, double x,
                         double y, double zoomfaktor, double ursprungx, double ursprungy);

}  // namespace kv::structural
