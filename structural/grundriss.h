#pragma once
// The floor plan of the horizontal-load and timber-diaphragm programs: the
// outline (or plate) with its walls in the module's local metres, the tests
// of where a wall may end, and the partner files ".a03" and ".h17".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "structural/fe_datei.h"

namespace kv::structural {

enum class GEModus : uint8_t { HLast, Deckenscheibe };

struct GEPunkt {
  double x = 0, y = 0;
};

// The stored base figure: the outline's points in whole drawing units
// (closed, the last repeating the first) and its extremes.
struct GEUmriss {
  std::vector<std::array<int32_t, 2>> punkte;  // without the closing point
  double links = 0, rechts = 0, oben = 0, unten = 0;  // smallest x, largest x, smallest y, largest y
  double massstab = 100;  // scale denominator of the system layer
  // local origin in metres
  double ursprungx() const { return links * 0.001 * massstab; }
  double ursprungy() const { return unten * 0.001 * massstab; }
};

// The base figure from the points of the stored polygon (drawing units),
// closing point included or not.
GEUmriss geumriss(const std::vector<GEPunkt>& punkte, double massstab);

// Local metres of a drawing point: x to the right from the smallest x, y
// upwards from the largest drawing y.
GEPunkt gelokal(const GEUmriss& u, double x, double y);
// A metre value as the tables show it: rounded to the thousandth (ties to
// even), in the user's number format.
std::string gemetertext(double meter);
// bx and by in metres.
double gebreite(const GEUmriss& u);
double gehoehe(const GEUmriss& u);

// The edge test: is (px, py) within 2 drawing units of the edge (x1, y1)-(x2, y2)?
bool gelinientest(int32_t px, int32_t py, double x1, double y1, double x2, double y2);
// The outline test: on an edge (edge test) or inside under the even-odd rule.
bool gepolygontest(const GEUmriss& u, int32_t px, int32_t py);
// May a wall end at the paint-box point (x, y)? Horizontal-load mode: the
// outline test; timber-diaphragm mode: the plate box widened by 0.2.
bool gewandende(GEModus modus, const GEUmriss& u, double x, double y, double zoomfaktor, double ursprungx,
                double ursprungy);

// What the writer reads: the wall table (xa, ya, xe, ye as the cells hold
// them), the outline table (x, y), bx and by, the project data.
struct GEDateieingabe {
  GEModus modus = GEModus::HLast;
  std::vector<std::array<std::string, 4>> waende;
  std::vector<std::array<std::string, 2>> umriss;
  std::string bx, by;
  FEProjektangaben projekt;
};

// ".a03" or ".h17".
const char* geendung(GEModus modus);

// The bytes of the mode's file; false with a German message when bx or by
// holds no number.
bool gedateitext(const GEDateieingabe& e, std::string& bytes, std::string& fehler);

}  // namespace kv::structural
