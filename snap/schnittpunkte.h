#pragma once
// Intersection snapping: intersection points of pairs of objects near the
// cursor (lines, arcs, circles, ellipses, polygon edges), in drawing units
// inside the capture box Fangbox. The searches are quadratic in the nearby
// objects; they give up when the mouse has moved on by more than the capture
// radius, or when the snap search has run too long.
#include <cstdint>

namespace kv::snap {

// The longest the snap search of one mouse move may spend before its
// intersection searches give up, in milliseconds, whether or not the mouse
// moves.
constexpr uint32_t Schnittsuchehoechstdauer = 250;

// When the intersection searches of one snap search give up: the mouse has
// moved on by more than the capture radius from where it stood as the snap
// search began (Fangcursorstart), or the snap search has run for
// Schnittsuchehoechstdauer. Made as the snap search begins and shared by both
// searches, so that the bound holds for the whole mouse move. The clock is
// read at the first checkpoint and then about every Uhrschritte steps of work,
// not at every pair: a clock read costs as much as several pairs.
class Schnittabbruch {
 public:
  Schnittabbruch();
  // A checkpoint after `arbeit` steps of work (pairs looked at, chords or
  // edges intersected, points read) of a search that reads the mouse when
  // more than `takt` milliseconds have passed since the last read: true when
  // the search is to end now.
  bool pruefen(uint32_t takt, uint64_t arbeit = 1) {
    if (beendet_) return true;
    schritte_ += arbeit;
    return schritte_ >= Uhrschritte && uhrpruefen(takt);
  }
  bool beendet() const { return beendet_; }

 private:
  static constexpr uint64_t Uhrschritte = 256;
  bool uhrpruefen(uint32_t takt);
  uint32_t start_ = 0, letzte_ = 0;
  uint64_t schritte_ = Uhrschritte;  // the first checkpoint reads the clock
  bool beendet_ = false;
};

// Intersections line-line (Fangschnittlinielinie), line-arc
// (Fangschnittliniekreis) and arc-arc (Fangschnittkreiskreis) near the cursor
// point (cx, cy), world units. A point is taken when it is strictly nearer
// than Fangabstand (here in world units) and strictly inside Fangradiuswelt;
// then Fangabstand := its distance and Px, Py := it in drawing-area pixels.
void schnittpunktelinienkreise(double cx, double cy, double& Px, double& Py, Schnittabbruch& abbruch);
// Intersections of lines with polygon edges and of polygon edges with each
// other (Fangschnittlinielinie, Fangschnittliniepolygon,
// Fangschnittpolygonpolygon); same acceptance.
void schnittpunktepolygone(double cx, double cy, double& Px, double& Py, Schnittabbruch& abbruch);
// The cursor (world) lies near the ring of the arc with centre (mx, my) and
// radii rx, ry, within the capture radius; false for arcs below 2 pixels.
bool punktnahebogen(double cx, double cy, double mx, double my, double rx, double ry);
// The box pre-test of a segment against Fangbox.
bool linieinfangbox(double ax, double ay, double bx, double by);
bool sehneinfangbox(double ax, double ay, double bx, double by);

}  // namespace kv::snap
