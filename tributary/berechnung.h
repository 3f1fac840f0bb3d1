#pragma once
// The tributary-area calculation: the system read from the layer
// "LE-System" into calculation coordinates ((world − view origin) × 10), one
// front per support (walls with heads give up to three), and the growth of
// the fronts until they meet the slab edge, the openings and each other.
// Where a front passes a corner of an opening or of the slab, a virtual
// front starts there, so that the area behind an obstacle is reached around
// it. The recorded rings at the end are the outlines of the areas.
//
// The calculation runs in the window thread; it lets pending window
// messages run through `pause` at least every 50 ms of work, so that "Pause"
// and "Abbrechen" act at once, and it ends after a bounded number of steps.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tributary/praedikate.h"

namespace kv::tributary {

// Accuracy ("Genauigkeit" 0 grob, 1 normal, 2 fein, 3 sehr fein, 4 finest).
struct Genauigkeit {
  int32_t richtungen = 720;  // directions per full turn D
  double schritt = 1.0;      // growth per iteration
  double teilung = 1.0;      // wall subdivision length
  double eckbox = 2.0;       // half size of a corner's box
};
Genauigkeit genauigkeit(int32_t stufe);

struct Front {
  Punkt p1, p2;
  float winkel = 0;  // direction A (degrees)
  bool wand = false;
  int32_t n = 0;     // subdivisions of a wall front
  double faktorlaengs = 0, faktorquer = 0;
  double r1 = 0, r2 = 0;
  int32_t m = 0;     // ring places in use
  int32_t warten = 0;
  bool fertig = false;
  int32_t wurzel = 0;       // the support front a virtual front descends from (1-based; 0 = own)
  int32_t lagernummer = 0;  // wall number, or 100 + column number
  std::vector<Punkt> b, c;  // recorded and current ring
  std::vector<uint8_t> aktiv;
};

struct Ecke {
  Punkt p;
  int32_t besitzer = 0;  // opening 1..n, 0 for a slab vertex
  bool gefangen = false;
};

// The system in calculation coordinates.
struct Rechensystem {
  std::vector<Punkt> platte;                     // closed: last point = first
  std::vector<std::vector<Punkt>> aussparungen;  // closed, already moved at slab and neighbour edges
  std::vector<Ecke> ecken;
  std::vector<Front> fronten;                    // the support fronts 1..e0 (index 0-based)
  double plattenflaeche = 0;                     // m², openings taken off
  uint8_t plattenfolie = 0;                      // the slab's sub-layer as found
};

// What the window around the calculation offers; every hook may be empty.
struct Rechenrueckmeldung {
  // Waits ms milliseconds (0: none) while pending window messages run.
  std::function<void(int32_t ms)> pause;
  // Milliseconds of a steady clock (the default reads the system's).
  std::function<int64_t()> uhr;
  // Animation: a front's recorded ring drawn in its colour; a captured corner
  // (virtual: a front starts there); the working picture shown.
  std::function<void(const Front& f, int32_t farbe)> ringzeichnen;
  std::function<void(const Ecke& e, bool virtuell)> eckezeichnen;
  std::function<void()> bildzeigen;
  std::function<void(int32_t sekunden)> sekundenzeigen;
  bool animation = false;
  int32_t geschwindigkeit = 2;  // 0 langsam, 1 normal, 2 schnell
};

// Reads slab, openings and supports of the "LE-System" layer at the present
// view origin. Returns the German message when no calculation is possible
// (the system is then left as it is).
std::string systemlesen(Rechensystem& s, const Genauigkeit& g, double kopflaenge_cm);

// Checks the outlines before anything is computed: an open or self-crossing
// slab outline or opening, a support outside the slab, overlapping openings.
// Empty when sound.
std::string systempruefen();

// Two supports on one spot: two columns on one point, or two walls lying on
// one another along a stretch. Their fronts would be the same ring, neither
// stopping the other, and each would take the whole neighbourhood. Supports
// merely close to each other are told apart by the growth, however close.
// The German message naming the first such pair; empty when there is none.
std::string lageraufeinanderpruefen(const Rechensystem& s);

// A column standing on a wall (its centre within the drawn column's radius of
// the wall's line) is a sound system, but the wall's front, as fast as the
// column's or faster, reaches the slab first all around it, and the column
// takes nothing. The columns on walls (owner codes), each with the first
// wall it stands on, in the order of the fronts.
struct Stuetzeaufwand {
  int32_t stuetze = 0, wand = 0;
};
std::vector<Stuetzeaufwand> stuetzenaufwaenden(const Rechensystem& s);
// The German notice for such a column that took no area.
std::string stuetzeaufwandtext(const Stuetzeaufwand& p);

// Grows the fronts of `s` until none moves, "Abbrechen" (LEAbbruch) is
// pressed or the step limit is reached. Returns the number of iterations.
int32_t fronten_wachsen(Rechensystem& s, const Genauigkeit& g, Rechenrueckmeldung& r);

// The area (in calculation units²) of a front's recorded ring.
double ringflaeche(const Front& f);

}  // namespace kv::tributary
