#pragma once
// The wall join computation: rebuilds the outline of every wall of a layer so
// that walls that meet are joined (mitred corners, open T-junctions,
// chamfered acute corners, caps on free ends), cuts outline lines open where
// they run through another wall and removes collinear overlaps. It opens no
// undo step: new outline lines carry the stamps of their wall's face A, so
// undo and redo of the wall hide and show them with it.
#include <cstdint>
#include <functional>

namespace kv::walls {

// Recomputes the layers 1..64 whose Waendegeaendert flag is 1 and that hold
// wall lines; clears the flags of layers 1..64 afterwards.
void waendeverschneiden();
// Recomputes all walls of layer `ebene` (1..250). Reports its own failure in
// a message box; the caller repaints.
void Verschmelzen(uint8_t ebene);

// The coincidence test of all wall computations: both coordinate differences
// below a tenth of the current wall thickness (Wandabstand); false for any
// coordinate beyond ±200000.
bool punktgleich(double x1, double y1, double x2, double y2);
// P lies in the axis-parallel box of segment AB, widened by 0.001; false for
// any coordinate beyond ±200000.
bool Punktauflinie(double px, double py, double ax, double ay, double bx, double by);

// The neighbour test at one wall end (also used by the wall tools): the wall
// lines of layer `ebene` at P1 (face A), P2 (face B) and P3 (axis), none of
// the three excluded entries, into r1..r3. When the first line found belongs
// to a wall parallel to this one, the search is repeated without that wall.
// True when any line was found.
bool Wandtest(uint8_t ebene, int32_t aus1, int32_t aus2, int32_t aus3, double p1x, double p1y, double p2x,
              double p2y, double p3x, double p3y, int32_t& r1, int32_t& r2, int32_t& r3);

// Whether segment H lies on segment G (same line, both ends of H in G's box).
bool Ueberlappung(double g1x, double g1y, double g2x, double g2y, double h1x, double h1y, double h2x, double h2y);
// Removes the part between P and Q from outline line i; a remaining second
// piece is inserted directly behind i with i's attributes and stamps.
void Wandsegmentloeschen(int32_t i, double px, double py, double qx, double qy);

// The clock of the clean-up budget in milliseconds (the system tick count
// unless replaced) and the budget itself, shared by the crossing and the
// overlap pass.
inline std::function<uint32_t()> Wanduhr;
inline uint32_t Bereinigungsbudget = 2000;

// Hands the driver to the layer activation.
void wandverschnittinstallieren();

}  // namespace kv::walls
