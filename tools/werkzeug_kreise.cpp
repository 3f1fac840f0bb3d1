// Trimming lines against circles, ellipses and curves, circles against each
// other, and arcs against lines.
#include <cmath>

#include "core/auswahl.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "snap/trimmschnitte.h"
#include "tools/werkzeug_intern.h"
#include "tools/werkzeugfunktionen.h"

namespace kv::tools {

using namespace kv::global;
using namespace werkzeug;

namespace {

struct Bogen {
  double mx = 0, my = 0, rx = 0, ry = 0;
  float start = 0, ende = 0, drehung = 0;
};

Bogen bogenlesen(int32_t i) {
  Bogen b;
  core::holebogen(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
  return b;
}

void undokopie() {
  core::setzemarkierung(aktuellesObjekt, 1);
  core::setzemarkierung(zweitesObjekt, 1);
  core::undokopieanlegen();
  core::setzemarkierung(aktuellesObjekt, 0);
  core::setzemarkierung(zweitesObjekt, 0);
}

// Angles about an arc's centre in the arc's own frame: its rotation stands
// in for the user coordinate rotation while they are computed, and its radii
// make them parameter angles of an ellipse.
class Bogenrahmen {
 public:
  explicit Bogenrahmen(const Bogen& b) : b_(b) {
    Koordinatenwinkel = b.drehung;
    Deltax = b.rx;
    Deltay = b.ry;
  }
  ~Bogenrahmen() {
    Koordinatenwinkel = winkel_;
    Deltax = dx_;
    Deltay = dy_;
  }
  Bogenrahmen(const Bogenrahmen&) = delete;
  Bogenrahmen& operator=(const Bogenrahmen&) = delete;
  float winkel(double x, double y) const {
    float w = 0;
    core::winkelberechnengedreht(b_.mx, b_.my, x, y, w);
    return w;
  }

 private:
  Bogen b_;
  decltype(Koordinatenwinkel) winkel_ = Koordinatenwinkel;
  double dx_ = Deltax, dy_ = Deltay;
};

double rest360(double w) {
  w = std::fmod(w, 360.0);
  return w < 0 ? w + 360 : w;
}

// Of the two arcs between the angles w1 and w2 the one that holds wp:
// counter-clockwise from w1 to w2 when wp lies on that way, else from w2 to
// w1; the end is above the start.
void teilbogen(double w1, double w2, double wp, float& start, float& ende) {
  const double lauf = rest360(w2 - w1);
  if (rest360(wp - w1) < lauf) {
    start = float(w1);
    ende = float(w1 + lauf);
  } else {
    start = float(w2);
    ende = float(w2 + 360 - lauf);
  }
}

double abstand(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

void linienende(int32_t i, double mx, double my, double hx, double hy) {
  double x1, y1, x2, y2;
  core::Polygonsegment = Segment1;
  core::holelinie(i, x1, y1, x2, y2);
  if (ersteendebleibt(x1, y1, mx, my, hx, hy))
    core::setzelinie(i, x1, y1, hx, hy);
  else
    core::setzelinie(i, hx, hy, x2, y2);
}

// The intersection nearer to the first pick point.
void naeher(double& hx, double& hy) {
  if (abstand(Messpunktx, Messpunkty, Hilfspunkt1x, Hilfspunkt1y) >=
      abstand(Messpunktx, Messpunkty, Hilfspunkt2x, Hilfspunkt2y)) {
    hx = Hilfspunkt2x;
    hy = Hilfspunkt2y;
  } else {
    hx = Hilfspunkt1x;
    hy = Hilfspunkt1y;
  }
}

}  // namespace

bool linieankreistrimmen() {
  Schnittpunktanzahl = 0;
  snap::schnittpunktliniebogen(aktuellesObjekt, zweitesObjekt);
  const int32_t n = Schnittpunktanzahl;
  if (n < 1) return false;
  double hx = Hilfspunkt1x, hy = Hilfspunkt1y;
  if (n == 2) naeher(hx, hy);
  undokopie();
  linienende(aktuellesObjekt, Messpunktx, Messpunkty, hx, hy);
  return true;
}

bool linieankurvetrimmen() {
  Schnittpunktanzahl = 0;
  snap::schnittpunktliniekurve(aktuellesObjekt, zweitesObjekt);
  const int32_t n = Schnittpunktanzahl;
  if (n < 1) return false;
  if (n == 2) {
    // a pick between the two intersections keeps the piece inside the curve
    const double ux = Hilfspunkt2x - Hilfspunkt1x, uy = Hilfspunkt2y - Hilfspunkt1y;
    const double t = ((Messpunktx - Hilfspunkt1x) * ux + (Messpunkty - Hilfspunkt1y) * uy) / (ux * ux + uy * uy);
    if (t >= 0 && t <= 1) {
      undokopie();
      core::setzelinie(aktuellesObjekt, Hilfspunkt1x, Hilfspunkt1y, Hilfspunkt2x, Hilfspunkt2y);
      return true;
    }
  }
  double hx = Hilfspunkt1x, hy = Hilfspunkt1y;
  if (n == 2) naeher(hx, hy);
  undokopie();
  linienende(aktuellesObjekt, Messpunktx, Messpunkty, hx, hy);
  return true;
}

bool kreisetrimmen() {
  Schnittpunktanzahl = 0;
  snap::schnittpunktebogenbogen(aktuellesObjekt, zweitesObjekt);
  if (Schnittpunktanzahl != 2) return false;
  const Bogen a = bogenlesen(aktuellesObjekt), b = bogenlesen(zweitesObjekt);
  if (a.rx != a.ry || b.rx != b.ry) return false;
  const double h1x = Hilfspunkt1x, h1y = Hilfspunkt1y, h2x = Hilfspunkt2x, h2y = Hilfspunkt2y;

  auto neu = [&](const Bogen& k, double px, double py, float& start, float& ende) {
    Bogenrahmen rahmen(k);
    teilbogen(rahmen.winkel(h1x, h1y), rahmen.winkel(h2x, h2y), rahmen.winkel(px, py), start, ende);
  };
  float s1, e1, s2 = 0, e2 = 0;
  neu(a, Messpunktx, Messpunkty, s1, e1);
  if (Kreistrimmvariante == 1) neu(b, Anfangspunktx, Anfangspunkty, s2, e2);
  undokopie();
  core::setzebogenwinkel(aktuellesObjekt, s1, e1, a.drehung);
  if (Kreistrimmvariante == 1) core::setzebogenwinkel(zweitesObjekt, s2, e2, b.drehung);
  return true;
}

bool bogenanlinietrimmen() {
  const Bogen b = bogenlesen(aktuellesObjekt);
  Schnittpunktanzahl = 0;
  snap::schnittpunktliniebogen(zweitesObjekt, aktuellesObjekt);
  if (Schnittpunktanzahl != 2) return false;
  float start = b.start, ende = b.ende;
  if (std::fabs(double(b.ende) - double(b.start)) >= 360) {
    Bogenrahmen rahmen(b);
    teilbogen(rahmen.winkel(Hilfspunkt1x, Hilfspunkt1y), rahmen.winkel(Hilfspunkt2x, Hilfspunkt2y),
              rahmen.winkel(Messpunktx, Messpunkty), start, ende);
  } else {
    double hx, hy;
    if (abstand(Messpunktx, Messpunkty, Hilfspunkt1x, Hilfspunkt1y) <
        abstand(Messpunktx, Messpunkty, Hilfspunkt2x, Hilfspunkt2y)) {
      hx = Hilfspunkt1x;
      hy = Hilfspunkt1y;
    } else {
      hx = Hilfspunkt2x;
      hy = Hilfspunkt2y;
    }
    double wp, wh;
    {
      Bogenrahmen rahmen(b);
      wp = rahmen.winkel(Messpunktx, Messpunkty);
      wh = rahmen.winkel(hx, hy);
    }
    const double s = b.start, e = b.ende, lauf = e - s;
    // the pick as a way from the start along the arc
    const double p = rest360(wp - s);
    if (!(p > 0 && p < lauf)) return false;
    const double h = rest360(wh - s);
    if (h == p) return false;
    if (h < p) {
      start = float(s + h);  // cut at H before the pick
    } else if (h < lauf) {
      ende = float(s + h);  // cut at H after the pick
    } else if (h - lauf <= 360 - h) {
      ende = float(s + h);  // H beyond the end: extended there
    } else {
      start = float(s - (360 - h));  // H before the start
      if (start < 0) {
        start += 360;
        ende = float(e + 360);
      }
    }
  }
  undokopie();
  core::setzebogenwinkel(aktuellesObjekt, start, ende, b.drehung);
  return true;
}

}  // namespace kv::tools
