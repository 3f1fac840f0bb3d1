// The point handles of a single marked object and the dragging of one of its
// points (code 606): the list is changed live while the mouse moves, the
// object is rewritten from it at the release in one undo step.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "tools/pfeilfunktionen.h"
#include "tools/pfeilintern.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace pfeil;
using core::objektpunkteX;
using core::objektpunkteY;

namespace {

// Highest valid index of the 1-based handle list. Counts are clamped to it before loops, and the
// setters ignore an index outside 1 to Listengrenze.
constexpr int32_t Listengrenze = core::Punktpuffergroesse;

// The world point each list entry was made from, with the entry as made. The
// list holds world ÷ Zoomfaktor; the release writes an entry the drag left
// alone back as its world point, since multiplying it back would move the
// points the user did not touch by their last bits.
struct Weltpunkt {
  // False means that no world point is known, so the entry is converted through the zoom.
  bool gueltig = false;
  double listex = 0, listey = 0, weltx = 0, welty = 0;
};
std::array<Weltpunkt, size_t(Listengrenze) + 1> weltpunkte{};

// For computed positions such as a dependent corner. It drops the stored world point, so functions
// that know one must call this first and fill in the record afterwards.
void setzen(int32_t k, double x, double y) {
  if (k < 1 || k > Listengrenze) return;
  objektpunkteX[size_t(k)] = x;
  objektpunkteY[size_t(k)] = y;
  weltpunkte[size_t(k)].gueltig = false;
}

// List entry k from the world point (wx, wy).
void weltsetzen(int32_t k, double wx, double wy) {
  // The check is repeated here because the record is written directly below, where the early
  // return in setzen would not protect it.
  if (k < 1 || k > Listengrenze) return;
  setzen(k, core::pixellaenge(wx), core::pixellaenge(wy));
  // The list values are read back instead of computed again, so the later equality test compares
  // exactly what the list holds.
  weltpunkte[size_t(k)] = {true, objektpunkteX[size_t(k)], objektpunkteY[size_t(k)], wx, wy};
}

// List entry k at the cursor's pixel (Punkt2x, Punkt2y), whose world point
// is converted once.
void gezogensetzen(int32_t k) {
  if (k < 1 || k > Listengrenze) return;
  // The list counts from the world origin and the cursor from the drawing area. With an origin of
  // 1000 a cursor at 250 is listed as 1250, and px gives 250 again.
  setzen(k, Punkt2x + core::ursprungpixelx(), Punkt2y + core::ursprungpixely());
  weltpunkte[size_t(k)] = {true, objektpunkteX[size_t(k)], objektpunkteY[size_t(k)], core::weltx(Punkt2x),
                           core::welty(Punkt2y)};
}

// The world point of list entry k: the one it was made from while it holds
// what it was made as, else the entry times the zoom.
double weltvonx(int32_t k) {
  const Weltpunkt& w = weltpunkte[size_t(k)];
  // Exact comparison is intended. Both coordinates are tested, so an entry whose y alone has
  // changed also gets its x through the zoom. The index is not checked here.
  const bool unberuehrt = w.gueltig && w.listex == objektpunkteX[size_t(k)] && w.listey == objektpunkteY[size_t(k)];
  return unberuehrt ? w.weltx : core::weltlaenge(objektpunkteX[size_t(k)]);
}
double weltvony(int32_t k) {
  const Weltpunkt& w = weltpunkte[size_t(k)];
  const bool unberuehrt = w.gueltig && w.listex == objektpunkteX[size_t(k)] && w.listey == objektpunkteY[size_t(k)];
  return unberuehrt ? w.welty : core::weltlaenge(objektpunkteY[size_t(k)]);
}

double ox() { return core::ursprungpixelx(); }
double oy() { return core::ursprungpixely(); }
// A list point in drawing-area pixels.
double px(int32_t k) { return objektpunkteX[size_t(k)] - ox(); }
double py(int32_t k) { return objektpunkteY[size_t(k)] - oy(); }

// The kind of the list: handles for dimensions depend on the type.
uint8_t bemassungstyp() { return core::holebemassungsart(aktuellesObjekt); }

bool einzelobjektgueltig() { return aktuellesObjekt > 0 && aktuellesObjekt <= core::Objektanzahl; }

}  // namespace

// Loads the list from the record, then either switches the single-object state on or falls back to
// the ordinary evaluation of the marking. The list may hold more entries than n: those beyond n
// cannot be grabbed but still take part in the drawing and the release.
void einzelobjektgriffe() {
  const int32_t i = aktuellesObjekt;
  if (!einzelobjektgueltig()) {
    edit::markierungauswerten();
    return;
  }
  bool griffe = true;
  bool bemassungohnegriffe = false;
  int32_t n = 0;
  switch (core::holeobjektart(i)) {
    case core::artLinie: {
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      const int16_t stil = core::holelinienart(i);
      weltsetzen(1, x1, y1);
      weltsetzen(2, x2, y2);
      // Styles 60 to 69 get no handle at all, yet the object still enters the single-object state.
      // With attribute 21 to 29 there is one handle, and the release writes that point to both
      // ends.
      if (stil >= 60 && stil <= 69)
        n = 0;
      else if (Objektattribut1 >= 21 && Objektattribut1 <= 29)
        n = 1;
      else
        n = 2;
      break;
    }
    case core::artBezier: {
      double x1, y1, x2, y2, x3, y3, x4, y4;
      core::holebezier(i, x1, y1, x2, y2, x3, y3, x4, y4);
      // End points go to entries 1 and 2, control points to 3 and 4. The rubber band and the
      // release undo this order, so all three places must change together.
      weltsetzen(1, x1, y1);
      weltsetzen(2, x4, y4);
      weltsetzen(3, x2, y2);
      weltsetzen(4, x3, y3);
      n = 4;
      break;
    }
    case core::artBitmap:
    case core::artMetafile: {
      double x1, y1, x2, y2, x3, y3;
      if (core::holeobjektart(i) == core::artBitmap)
        core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
      else
        core::holemetafilelage(i, x1, y1, x2, y2, x3, y3);
      weltsetzen(1, x1, y1);
      weltsetzen(2, x2, y2);
      weltsetzen(3, x3, y3);
      // Only three corners are stored; the fourth completes the parallelogram. Corners (0,0),
      // (10,0) and (0,5) give (10,5).
      weltsetzen(4, x2 + x3 - x1, y2 + y3 - y1);
      n = 4;
      break;
    }
    case core::artPolygon:
    case core::artSpline:
    case core::artVerlauf: {
      // The call returns the count and leaves the points in the shared buffer Punktx/Punkty, so
      // they are copied before anything else can reuse it.
      n = std::clamp(core::holepolygonpunkte(i), 0, Listengrenze);
      for (int32_t k = 1; k <= n; ++k) weltsetzen(k, core::Punktx[size_t(k)], core::Punkty[size_t(k)]);
      // Splines and gradients leave the old value standing, so a reader must check the object kind
      // before using it.
      if (core::holeobjektart(i) == core::artPolygon) Griffpolygonlinienstil = core::holelinienart(i);
      break;
    }
    case core::artBemassung: {
      double x1, y1, x2, y2, x3, y3, x4, y4;
      uint8_t typ = 0;
      core::holebemassung(i, runden(Bildursprungx), runden(Bildursprungy), x1, y1, x2, y2, x3, y3, x4, y4, typ);
      if (typ <= 6) {
        weltsetzen(1, x3, y3);
        weltsetzen(2, x4, y4);
        weltsetzen(3, x1, y1);
        weltsetzen(4, x2, y2);
        n = 3;
        // In list units: ends 30 world units apart at Zoomfaktor 2 give 15.
        Griffmasslaenge = core::pixellaenge(std::hypot(x3 - x1, y3 - y1));
        float a = 0, b = 0;
        core::winkelberechnen(x1, y1, x2, y2, a);
        core::winkelberechnen(x1, y1, x3, y3, b);
        Griffmasswinkel = a - b;
      } else if (typ <= 9) {
        weltsetzen(1, x3, y3);
        weltsetzen(2, x4, y4);
        weltsetzen(3, x1, y1);
        weltsetzen(4, x2, y2);
        n = 2;
        // For these types the variable holds a signed x span, not an angle: entries at x 100 and
        // 130 give 30. It is read from the list, so the entries must be set first.
        Griffmasswinkel = float(objektpunkteX[2] - objektpunkteX[1]);
      } else if (typ == 12 || typ == 13) {
        weltsetzen(1, x1, y1);
        weltsetzen(2, x3, y3);
        weltsetzen(3, x4, y4);
        n = 3;
      } else {
        // Other dimension types have no handles but still need their frame drawn below, which the
        // second flag tells apart from the remaining object kinds.
        griffe = false;
        bemassungohnegriffe = true;
      }
      break;
    }
    default:
      griffe = false;
      break;
  }

  if (griffe) {
    objektpunktanzahl = n;
    Einzelobjektaktiv = 1;
    edit::objektgrenzenberechnen();
    dienst(pfeildienste().einzelelementfunktionen_aktiv);
    dienst(pfeildienste().punktmarkenzeichnen);
    Punktmarkensichtbar = 1;
    xorstift();
    return;
  }
  // Must run before Markierungaktiv is read. Kinds without handles end here; only a dimension goes
  // on to the frame.
  edit::markierungauswerten();
  if (!bemassungohnegriffe) return;
  if (Markierungaktiv == 1) {
    Auswahlrahmen = markierungsrahmen();
    Rahmensichtbar = 1;
    figurzeichnen();
  }
  rahmenzeichnen();
}

void griffpunkteskalieren(float faktor) {
  const int32_t n = std::clamp(objektpunktanzahl, 0, Listengrenze);
  for (int32_t k = 1; k <= n; ++k) {
    Weltpunkt& w = weltpunkte[size_t(k)];
    // Has to be decided before the entry is scaled. The remembered list values then take the
    // scaled result, so the entry still counts as untouched: world 30 listed as 15 becomes 30 with
    // factor 2, and the world point stays as it was.
    const bool unberuehrt = w.gueltig && w.listex == objektpunkteX[size_t(k)] && w.listey == objektpunkteY[size_t(k)];
    objektpunkteX[size_t(k)] *= faktor;
    objektpunkteY[size_t(k)] *= faktor;
    if (unberuehrt) {
      w.listex = objektpunkteX[size_t(k)];
      w.listey = objektpunkteY[size_t(k)];
    }
  }
}

namespace pfeil {

// Returns 0 for a miss. The field reaches 4 pixels to each side, so a handle at 100 is hit from 96
// to 104. Where handles overlap, the highest index wins; a polygon whose last point lies on its
// first is therefore grabbed at the last.
int32_t griffpunkttreffer(double x, double y) {
  int32_t treffer = 0;
  const int32_t n = std::clamp(objektpunktanzahl, 0, Listengrenze);
  for (int32_t k = 1; k <= n; ++k) {
    const double gx = runden(px(k)), gy = runden(py(k));
    if (gx - 4 <= x && x <= gx + 4 && gy - 4 <= y && y <= gy + 4) treffer = k;
  }
  return treffer;
}

// Changes only the list: the dragged entry and those that depend on it. Drawing is left to
// punktgummiband and writing the object to punktklick.
void punktbewegung() {
  const int32_t g = Griffindex;
  if (g < 1 || g > Listengrenze || !einzelobjektgueltig()) return;
  const double nx = Punkt2x + ox(), ny = Punkt2y + oy();
  // A scaled-world value on a whole pixel.
  auto pixelx = [](double v) { return double(runden(v - ox())) + ox(); };
  auto pixely = [](double v) { return double(runden(v - oy())) + oy(); };
  switch (core::holeobjektart(aktuellesObjekt)) {
    case core::artBitmap:
    case core::artMetafile:
      gezogensetzen(g);
      // The corner opposite the dragged one gives way, or for corner 4 the first one does. With 2
      // at (10,0) and 3 at (0,5), dragging 4 to (12,6) puts 1 at (-2,-1).
      if (g <= 3)
        setzen(4, objektpunkteX[2] + objektpunkteX[3] - objektpunkteX[1],
               objektpunkteY[2] + objektpunkteY[3] - objektpunkteY[1]);
      else
        setzen(1, objektpunkteX[2] + objektpunkteX[3] - objektpunkteX[4],
               objektpunkteY[2] + objektpunkteY[3] - objektpunkteY[4]);
      return;
    case core::artBemassung: {
      const uint8_t typ = bemassungstyp();
      if (typ <= 6 && (g == 1 || g == 2)) {
        // The dimension line keeps its distance and angle to the measured direction.
        const double a1x = objektpunkteX[1], a1y = objektpunkteY[1];
        // The offset and the old direction must be taken before setzen overwrites entry g, as they
        // describe the position before this move.
        const double vx = objektpunkteX[3] - a1x, vy = objektpunkteY[3] - a1y;
        const double alt = std::atan2(objektpunkteY[2] - a1y, objektpunkteX[2] - a1x);
        // With 1 at (0,0), 2 at (10,0) and 3 at (0,5), phi is 90 degrees. Dragging 2 to (0,10)
        // turns the direction to 90, so the offset points to 180 degrees: 3 lands on (-5,0) and 4
        // on (-5,10).
        const double phi = std::atan2(vy, vx) - alt;
        setzen(g, nx, ny);
        const double neu = std::atan2(objektpunkteY[2] - objektpunkteY[1], objektpunkteX[2] - objektpunkteX[1]);
        // The kept length is used because entry 3 is rounded to a whole pixel on each move;
        // measuring it again would let the distance drift.
        const double d = Griffmasslaenge;
        const double dx = d * std::cos(neu + phi), dy = d * std::sin(neu + phi);
        setzen(3, pixelx(objektpunkteX[1] + dx), pixely(objektpunkteY[1] + dy));
        setzen(4, pixelx(objektpunkteX[2] + dx), pixely(objektpunkteY[2] + dy));
        return;
      }
      if (typ <= 6 && g == 3) {
        // Parallel to the measured points, at the cursor's distance.
        double fx = 0, fy = 0;
        // The vector from the foot of the perpendicular to the cursor is added to both measured
        // points, which keeps the dimension line parallel to them.
        core::lotfusspunkt(objektpunkteX[1], objektpunkteY[1], objektpunkteX[2], objektpunkteY[2], nx, ny, fx, fy);
        double dx = nx - fx, dy = ny - fy;
        const double d = std::hypot(dx, dy);
        // Without Ctrl the distance snaps to whole pixels, 12.4 becoming 12. The test for d > 0
        // avoids a division by zero when the cursor lies on the measured line.
        if (Strgtaste == 0 && d > 0) {
          const double r = std::round(d);
          dx *= r / d;
          dy *= r / d;
        }
        setzen(3, objektpunkteX[1] + dx, objektpunkteY[1] + dy);
        setzen(4, objektpunkteX[2] + dx, objektpunkteY[2] + dy);
        return;
      }
      if (typ >= 7 && typ <= 9) {
        if (g == 1) {
          // Dragging entry 1 takes entry 2 along at the fixed span, both at the cursor's height.
          setzen(1, nx, ny);
          setzen(2, nx + Griffmasswinkel, ny);
        } else {
          setzen(2, nx, ny);
          // Entry 1 keeps its x and only follows in height, so the line stays horizontal. This
          // bypasses setzen; the changed y is what marks the entry as moved.
          objektpunkteY[1] = ny;
        }
        return;
      }
      gezogensetzen(g);
      return;
    }
    default:
      gezogensetzen(g);
      return;
  }
}

// Draws just the parts that change with point g. With an XOR pen a second identical call erases
// the first, so the list must not change between the two.
void punktgummiband() {
  const int32_t g = Griffindex;
  const int32_t n = std::clamp(objektpunktanzahl, 0, Listengrenze);
  if (g < 1 || g > Listengrenze || !einzelobjektgueltig()) return;
  platform::Canvas* c = xorstift();
  if (!c) return;
  auto punkt = [](int32_t k) { return platform::Point{runden(px(k)), runden(py(k))}; };
  auto linie = [&](int32_t a, int32_t b) {
    c->moveTo(punkt(a).x, punkt(a).y);
    c->lineTo(punkt(b).x, punkt(b).y);
  };
  const uint8_t art = core::holeobjektart(aktuellesObjekt);
  switch (art) {
    case core::artLinie:
      // There is no other end to draw towards, so a small square at the anchor stands for the
      // line.
      if (n <= 1) {
        const int32_t x = runden(Ankerx), y = runden(Ankery);
        c->rectangle(x - 3, y - 3, x + 4, y + 4);
      } else {
        linie(g, g == 1 ? 2 : 1);
      }
      return;
    case core::artPolygon:
    case core::artVerlauf: {
      // Gradients count as closed, polygons only with a negative style. For g = 1 of 5 points a
      // closed outline draws 5, 1, 2 and an open one just 1, 2.
      const bool geschlossen = art == core::artVerlauf || Griffpolygonlinienstil < 0;
      const int32_t vor = g > 1 ? g - 1 : (geschlossen ? n : 0);
      const int32_t nach = g < n ? g + 1 : (geschlossen ? 1 : 0);
      platform::Point p[3];
      int32_t m = 0;
      if (vor > 0) p[m++] = punkt(vor);
      p[m++] = punkt(g);
      if (nach > 0) p[m++] = punkt(nach);
      if (m > 1) c->polyline(p, m);
      return;
    }
    case core::artBezier: {
      // List order 1, 4, 2, 3 of the record: end points first.
      const platform::Point p[4] = {punkt(1), punkt(3), punkt(4), punkt(2)};
      // Raised only around the drawing call and lowered before the return, so that later drawing
      // does not run in this mode.
      Gummibandaktiv = 1;
      c->polyBezier(p, 4);
      Gummibandaktiv = 0;
      return;
    }
    case core::artSpline: {
      // The curve routine takes its points from the shared buffer, here in whole pixels. That
      // overwrites its contents, which is why the release fills it again from the list.
      const int32_t m = std::min(n, core::Punktlistenmaximum - 1);
      for (int32_t k = 1; k <= m; ++k) {
        core::Punktx[size_t(k)] = runden(px(k));
        core::Punkty[size_t(k)] = runden(py(k));
      }
      Gummibandaktiv = 1;
      render::kurvezeichnen(*c, m, 3, 0, 1, 0xFFFFFF, std::string(), 0, 0, 0,
                            core::holesplinedefinition(aktuellesObjekt));
      Gummibandaktiv = 0;
      // Selects the XOR pen again after the renderer has used the canvas.
      xorstift();
      return;
    }
    case core::artBitmap:
    case core::artMetafile: {
      // Corner 4 lies opposite corner 1, so the outline runs 1, 2, 4, 3; plain list order would
      // cross itself.
      const platform::Point p[5] = {punkt(1), punkt(2), punkt(4), punkt(3), punkt(1)};
      c->polyline(p, 5);
      return;
    }
    case core::artBemassung: {
      const uint8_t typ = bemassungstyp();
      if (typ <= 6) {
        linie(3, 4);
      } else if (typ <= 9) {
        linie(1, 2);
        // Type 7 joins entry 2 to the midpoint between entries 3 and 4, types 8 and 9 join it to
        // entry 4.
        if (typ == 7) {
          c->moveTo(punkt(2).x, punkt(2).y);
          c->lineTo(runden((px(3) + px(4)) / 2), runden((py(3) + py(4)) / 2));
        } else {
          linie(2, 4);
        }
      } else if (typ == 12 || typ == 13) {
        if (g > 1) linie(g - 1, g);
        if (g < n) linie(g, g + 1);
      }
      return;
    }
    default:
      return;
  }
}

// Ends the drag: opens the undo step, widens the selection frame by the old bounds, then writes
// the list back in the record's own point order.
void punktklick() {
  int32_t i = aktuellesObjekt;
  const int32_t n = std::clamp(objektpunktanzahl, 0, Listengrenze);
  // Set before the checks, so the code changes even if the object is no longer valid.
  Funktionscode = 100;
  if (!einzelobjektgueltig()) return;
  auto X = [](int32_t k) { return weltvonx(k); };
  auto Y = [](int32_t k) { return weltvony(k); };

  // the single object is what the undo copy keeps; opening the step may renumber it
  i = core::undokopieanlegen(i, true);
  // Without an undo step the object stays unchanged. Otherwise aktuellesObjekt has to take the new
  // number at once, since bemassungstyp reads it further down.
  if (i == 0) return;
  aktuellesObjekt = i;
  // Must come before any coordinate is written, so that Auswahlrahmen also covers the place the
  // object is leaving.
  edit::objektgrenzenberechnen();
  std::array<int32_t, 4> r = Auswahlrahmen;
  rahmenerweitern(r, Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  Auswahlrahmen = r;
  Rahmensichtbar = 1;

  auto punkteschreiben = [&](int32_t m) {
    for (int32_t k = 1; k <= m; ++k) {
      core::Punktx[size_t(k)] = X(k);
      core::Punkty[size_t(k)] = Y(k);
    }
  };
  switch (core::holeobjektart(i)) {
    case core::artLinie:
      if (n <= 1)
        core::setzelinie(i, X(1), Y(1), X(1), Y(1));
      else
        core::setzelinie(i, X(1), Y(1), X(2), Y(2));
      break;
    case core::artBitmap:
    case core::artFuellung: core::setzebitmaplage(i, X(1), Y(1), X(2), Y(2), X(3), Y(3)); break;
    case core::artMetafile: core::setzemetafilelage(i, X(1), Y(1), X(2), Y(2), X(3), Y(3)); break;
    case core::artBemassung: {
      const uint8_t typ = bemassungstyp();
      // Reverses the loading order: the dimension line's ends go first, the measured points after
      // them.
      if (typ < 10)
        core::setzebemassungspunkte(i, X(3), Y(3), X(4), Y(4), X(1), Y(1), X(2), Y(2));
      else if (typ == 12 || typ == 13)
        core::setzebemassungspunkte(i, X(1), Y(1), X(1), Y(2), X(2), Y(2), X(3), Y(3));
      // The bounds are taken again after writing, so the frame covers both the old and the new
      // position.
      edit::objektgrenzenberechnen();
      r = Auswahlrahmen;
      rahmenerweitern(r, Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
      Auswahlrahmen = r;
      Rahmensichtbar = 0;
      figurzeichnen();
      return;
    }
    // The record's order of start, two controls and end corresponds to list entries 1, 3, 4, 2.
    case core::artBezier: core::setzebezier(i, X(1), Y(1), X(3), Y(3), X(4), Y(4), X(2), Y(2)); break;
    case core::artSpline:
      punkteschreiben(n);
      core::setzepolygonpunkte(i, n);
      break;
    case core::artVerlauf:
      // The first point is repeated at the end, which needs room for n + 1 entries; at the limit
      // the outline is left as it was.
      if (n >= core::Punktlistenmaximum) break;
      punkteschreiben(n);
      core::Punktx[size_t(n + 1)] = core::Punktx[1];
      core::Punkty[size_t(n + 1)] = core::Punkty[1];
      core::setzepolygonpunkte(i, n + 1);
      break;
    case core::artPolygon:
      // A closed polygon's first point follows its dragged last one. The world record is copied
      // after setzen, which would otherwise clear it, and both come before the points are written.
      if (Griffindex == n && n > 0 && Griffpolygonlinienstil < 0) {
        setzen(1, objektpunkteX[size_t(n)], objektpunkteY[size_t(n)]);
        weltpunkte[1] = weltpunkte[size_t(n)];  // the closing point is the dragged one, bit for bit
      }
      punkteschreiben(n);
      core::setzepolygonpunkte(i, n);
      break;
    default: break;
  }
  figurzeichnen();
}

}  // namespace pfeil

}  // namespace kv::tools
