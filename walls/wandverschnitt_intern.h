#pragma once
// Inside the wall join computation. The computation reads the wall lines
// from the store but builds the new outline in memory: the lines of every
// wall in the order the store will hold them, cut and merged there, and
// written back in one pass at the end. That keeps a run over a large layer
// from shifting the store's entries once per new line.
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::walls::intern {

// The direction angle as the wall computation needs it: always the plain
// angle, also while an ellipse tool would scale it.
float richtung(double x1, double y1, double x2, double y2);

// An outline line in the making, in world units.
struct Umriss {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t stil = 1;
  int32_t farbe = 0;
  int8_t stift = 1;
  uint8_t folie = 1;
  int8_t erstellstufe = 0, sicherungsstufe = 0;
  // The entry behind which the line goes: its wall's fill polygon.
  int32_t anker = 0;
};

// A uniform grid of boxes for the searches of the computation; a query
// reports every item whose cells meet the query box (an item may come more
// than once; the caller filters).
class Raster {
 public:
  // The grid over the box (x1, y1)-(x2, y2) for about `anzahl` items.
  void aufbauen(double x1, double y1, double x2, double y2, size_t anzahl);
  void eintragen(int32_t id, double x1, double y1, double x2, double y2);
  void abfragen(double x1, double y1, double x2, double y2, const std::function<void(int32_t)>& f) const;

 private:
  void zellen(double x1, double y1, double x2, double y2, int32_t& i1, int32_t& j1, int32_t& i2, int32_t& j2) const;
  double x0_ = 0, y0_ = 0, zelle_ = 1;
  int32_t nx_ = 1, ny_ = 1;
  std::vector<std::vector<int32_t>> inhalt_;
};

// The search for the wall lines at three points (the semantics of the store's
// wandlinienanpunkten): per point the first line in entry order whose start
// or end coincides with it, else the nearest line whose perpendicular foot
// lies in its box widened by 1 and whose distance is below 2 and at most a
// third of the wall thickness.
using Suchfunktion =
    std::function<void(const int32_t (&aus)[6], const double (&px)[3], const double (&py)[3], int32_t (&r)[3])>;

// The same search over the present wall lines of one layer, through a grid
// built once; the lines must not change while it is used.
class Nachbarsuche {
 public:
  explicit Nachbarsuche(uint8_t ebene);
  void suchen(const int32_t (&aus)[6], const double (&px)[3], const double (&py)[3], int32_t (&r)[3]) const;

 private:
  struct Linie {
    int32_t eintrag;
    double x1, y1, x2, y2;
  };
  std::vector<Linie> linien_;  // in entry order
  Raster raster_;
  mutable std::vector<uint32_t> gesehen_;
  mutable uint32_t lauf_ = 0;
};

// Wandtest over a given search.
bool wandtest(const Suchfunktion& suche, int32_t aus1, int32_t aus2, int32_t aus3, double p1x, double p1y,
              double p2x, double p2y, double p3x, double p3y, int32_t& r1, int32_t& r2, int32_t& r3);

// The wall whose ends are being joined: its attributes and stamps, where its
// lines go, and the two corners of its fill polygon set by a chamfer.
struct Wandkontext {
  int32_t c = 0;  // group start
  int32_t farbe = 0;
  int16_t stil = 1;
  int8_t stift = 1;
  uint8_t folie = 1;
  int8_t erstellstufe = 0, sicherungsstufe = 0;
  std::vector<Umriss>* ziel = nullptr;
  bool punkt3gesetzt = false, punkt6gesetzt = false;
  // Adds a visible line or, with `hilfe`, an auxiliary line.
  void linie(double x1, double y1, double x2, double y2, bool hilfe) const;
};

// Finishes one end: SA and SB (the end points of face A and B there) may
// move to the joined position; caps, mitre and chamfer lines are added.
void Wandende(Wandkontext& k, double& sax, double& say, double iax, double iay, double ibx, double iby, double& sbx,
              double& sby, double fax, double fay, double fbx, double fby, bool abschraegen);

// Joins the start (anfang) or the end of the wall in hand: its points
// (pa, pb) are moved as the join decides.
void endeverbinden(Wandkontext& k, const Suchfunktion& suche, uint8_t ebene, bool anfang, double& pax, double& pay,
                   double& pbx, double& pby, double pcx, double pcy, double fax, double fay, double fbx, double fby);

// The result of removing the part between P and Q from a line S-E.
struct Segmentschnitt {
  bool geaendert = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the line afterwards
  bool stueck = false;                     // a second piece remains
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
};
Segmentschnitt segmentschnitt(double sx, double sy, double ex, double ey, double px, double py, double qx,
                              double qy);

// A wall as the crossing pass sees it: its two faces.
struct Wandflaechen {
  double ax1, ay1, ax2, ay2;
  double bx1, by1, bx2, by2;
};

// The crossing pass and the overlap pass over the outline lines of one
// layer (in store order), within the budget counted from `start`. The lines
// are changed and pieces inserted in place.
void bereinigen(std::vector<Umriss>& linien, const std::vector<Wandflaechen>& waende,
                const std::function<uint32_t()>& uhr, uint32_t start, uint32_t budget);

}  // namespace kv::walls::intern
