// Dividing a line into equal pieces, turning an arc into its full circle,
// and cutting the part between two picks out of a line or a circle.
#include <cmath>
#include <utility>
#include <vector>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/objektdaten.h"
#include "core/undo.h"
#include "edit/ausrichten.h"
#include "edit/objektsuche.h"
#include "tools/werkzeug_intern.h"
#include "tools/werkzeugfunktionen.h"
#include "tools/zeichenfunktionen_intern.h"  // feldwert
#include "core/sichttransformation.h"

namespace kv::tools::werkzeug {

using namespace kv::global;

namespace {

// World millimetres to drawing-area pixels (the adders take pixels).
using core::pixelx;
using core::pixely;

bool loeschenaktiv() {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  const core::Steuerelement* b = el ? el->finden("RadioButton8") : nullptr;
  return !(b && b->Checked);
}

// The drawing attributes while the pieces are added: first those of the
// picked object, afterwards the user's own again.
class Attribute {
 public:
  explicit Attribute(int32_t i) {
    int32_t f = 0;
    core::holefarbe(i, f);
    Zeichenfarbe = f;
    Zeichenstift = core::holeobjektstift(i);
    Zeichenlinienstil = core::holelinienart(i);
    aktuellesPlanteil = core::holeebene(i);
    aktuelleFolie = core::holeunterebene(i);
  }
  ~Attribute() { zurueck(); }
  void zurueck() {
    Zeichenfarbe = farbe_;
    Zeichenstift = stift_;
    Zeichenlinienstil = stil_;
  }
  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;

 private:
  int32_t farbe_ = Zeichenfarbe;
  int8_t stift_ = Zeichenstift;
  int16_t stil_ = Zeichenlinienstil;
};

// The picked entry marked and deleted in one undo step. Opening the step may
// renumber the entries: i follows its entry.
void loeschen(int32_t& i) {
  const core::Eintragsfolge folge{&i};
  core::setzemarkierung(i, 1);
  core::markierteloeschenundo();
}

// The last added entry stamped in the current step and drawn.
void stempeln(int32_t i) {
  core::setzeerstellstempel(i, core::Undoschritt);
  core::setzesicherungsstempel(i, 0);
  objektneu(i);
}

// Pieces are inserted at `einfuege` (moving it on); the final count is set
// by the caller.
// The adder places its entry behind the count; with the count set to
// `einfuege` it lands right there and the entries after it move up.
template <class Anlegen>
void einfuegen(int32_t& einfuege, Anlegen&& anlegen) {
  const int32_t vorher = core::Objektanzahl;
  core::Objektanzahl = einfuege;
  anlegen();
  if (core::Objektanzahl == einfuege + 1) {
    ++einfuege;
    stempeln(einfuege);
    core::Objektanzahl = vorher + 1;
  } else {
    core::Objektanzahl = vorher;
  }
}

void linie(int32_t& einfuege, double x1, double y1, double x2, double y2) {
  einfuegen(einfuege, [&] { core::linieanlegen(Zeichenfarbe, 0, x1, y1, x2, y2, 0); });
}

void bogen(int32_t& einfuege, double mx, double my, double rx, double ry, double s, double e) {
  einfuegen(einfuege, [&] { core::bogenanlegen(Zeichenfarbe, 0, mx, my, rx, ry, float(s), float(e), 0.0f, 0); });
}

// The foot of the perpendicular from (px, py) on the line (x1, y1)-(x2, y2).
void lotfusspunkt(double x1, double y1, double x2, double y2, double px, double py, double& fx, double& fy) {
  if (x1 == x2) {
    fx = x1, fy = py;
  } else if (y1 == y2) {
    fx = px, fy = y1;
  } else {
    const double k = (y2 - y1) / (x2 - x1), b = y1 - k * x1;
    const double b2 = py + px / k;
    fx = (b2 - b) / (k + 1 / k);
    fy = k * fx + b;
  }
}

double winkelzu(double cx, double cy, double px, double py) {
  float w = 0;
  core::winkelberechnengedreht(cx, cy, px, py, w);
  return w;
}

// World millimetres as the view while it lives (the chain collector hands
// its points over divided by the zoom).
class Weltansicht {
 public:
  Weltansicht() {
    Zoomfaktor = 1;
    Bildursprungx = 0;
    Bildursprungy = 0;
  }
  ~Weltansicht() {
    Zoomfaktor = zoom_;
    Bildursprungx = x_;
    Bildursprungy = y_;
  }
  Weltansicht(const Weltansicht&) = delete;
  Weltansicht& operator=(const Weltansicht&) = delete;

 private:
  double zoom_ = Zoomfaktor;
  int32_t x_ = Bildursprungx, y_ = Bildursprungy;
};

// The colours of the lines the chain collector walks back over (it paints
// them as it goes): they are given back, since undo restores those lines.
std::vector<std::pair<int32_t, int32_t>> kettenfarben(int32_t a) {
  std::vector<std::pair<int32_t, int32_t>> farben;
  const core::tliniendaten& l0 = core::liniensatz(a);
  double sx = l0.x1, sy = l0.y1;
  for (int32_t j = a - 1; j >= 1; --j) {
    if (!core::imzeichnungsstand(j)) continue;
    if (core::Objektart[j] != core::artLinie || core::Objektindex[j] == 0) break;
    const core::tliniendaten& l = core::liniensatz(j);
    if (l.x2 != sx || l.y2 != sy) break;
    farben.emplace_back(j, l.farbe);
    sx = l.x1, sy = l.y1;
  }
  return farben;
}

// The Bézier curve, arc or spline under the pick closed or opened in one undo
// step; one that is so already is left without an empty step.
void formumschalten(int32_t X, int32_t Y, bool schliessen) {
  int32_t i = 0;
  edit::bogenanwaehlen(X, Y, i, 0);
  if (i == 0) edit::kurveanwaehlen(X, Y, i, 0);
  if (i == 0) return;
  const uint8_t art = core::holeobjektart(i);
  if (art != core::artBogen && art != core::artBezier && art != core::artSpline) return;
  if ((core::holelinienart(i) < 0) == schliessen) return;
  objektweg(i);
  i = core::undokopieanlegen(i);  // opening the step may renumber the object
  if (i == 0) return;
  if (schliessen)
    edit::formschliessen(i);
  else
    edit::formoeffnen(i);
  objektneu(i);
}

}  // namespace

void formschliessenklick(int32_t X, int32_t Y) {
  int32_t i = 0;
  edit::liniesuchen(X, Y, i, 0);
  if (i == 0 || core::holeobjektart(i) != core::artLinie) {
    formumschalten(X, Y, true);  // a Bézier curve, arc or spline is closed in place
    return;
  }

  // A chain of lines, joined end to start, becomes one polygon.
  Weltansicht welt;
  core::markierungaufheben();
  const auto farben = kettenfarben(i);
  aktuellesObjekt = i;
  edit::linienzugsammeln();
  for (const auto& [j, farbe] : farben) core::liniensatz(j).farbe = farbe;
  const int32_t n = core::Punktanzahl;
  if (n <= 2) {
    core::markierungaufheben();
    core::Punktanzahl = 0;
    return;
  }
  const std::vector<double> xs(core::Punktx.begin() + 1, core::Punktx.begin() + 1 + n);
  const std::vector<double> ys(core::Punkty.begin() + 1, core::Punkty.begin() + 1 + n);
  Attribute attribute(i);
  core::markierteloeschenundo();  // the chain's lines go in the step, undo brings them back
  for (int32_t k = 1; k <= n; ++k) {
    core::Punktx[size_t(k)] = xs[size_t(k - 1)];
    core::Punkty[size_t(k)] = ys[size_t(k - 1)];
  }
  core::Punktanzahl = uint16_t(n);
  const int32_t vorher = core::Objektanzahl;
  core::polygonanlegen(Zeichenfarbe, 0);
  if (core::Objektanzahl == vorher + 1) {
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    core::setzesicherungsstempel(core::Objektanzahl, 0);
  }
  aktuellesObjekt = 0;
  const auto& f = core::hauptfenster().figurzeichnen;
  if (f) f();
}

void formoeffnenklick(int32_t X, int32_t Y) {
  int32_t i = 0;
  edit::liniesuchen(X, Y, i, 1);  // polygon edges count
  if (i != 0 && core::holeobjektart(i) == core::artPolygon) {
    if (core::holepolygonpunkte(i) < 2) return;
    Attribute attribute(i);
    // a filled polygon's style is negative; its edges take the outline's style
    Zeichenlinienstil = int16_t(std::abs(Zeichenlinienstil));
    core::markierungaufheben();
    loeschen(i);  // opens the step; the polygon goes into it
    edit::polygoninlinienzerlegen(i);
    aktuellesObjekt = 0;
    const auto& f = core::hauptfenster().figurzeichnen;
    if (f) f();
    return;
  }
  formumschalten(X, Y, false);
}

void linieteilen(int32_t X, int32_t Y) {
  int32_t i = 0;
  edit::liniesuchen(X, Y, i, 0);
  if (i == 0) return;
  Blinkende = 1;
  objektneu(i);
  const double wert = zeichnen::feldwert("FSpinEdit10", 2);
  if (!std::isfinite(wert)) return;
  const long n = std::lround(wert);
  if (n < 2 || n > 100) return;
  double x1, y1, x2, y2;
  core::holelinie(i, x1, y1, x2, y2);
  Attribute attribute(i);
  const double dx = (x2 - x1) / double(n), dy = (y2 - y1) / double(n);
  objektweg(i);
  loeschen(i);
  for (long k = 0; k < n; ++k) {
    int32_t ende = core::Objektanzahl;
    // the adder takes pixels
    linie(ende, pixelx(x1 + dx * double(k)), pixely(y1 + dy * double(k)), pixelx(x1 + dx * double(k + 1)),
          pixely(y1 + dy * double(k + 1)));
  }
}

void bogenzuvollkreis(int32_t X, int32_t Y) {
  int32_t i = 0;
  edit::bogenanwaehlen(X, Y, i, 0);
  if (i == 0) return;
  double mx, my, rx, ry;
  float s, e, r;
  core::holebogen(i, mx, my, rx, ry, s, e, r);
  objektweg(i);
  i = core::undokopieanlegen(i);  // opening the step may renumber the arc
  if (i == 0) return;
  core::setzebogenwinkel(i, 0, 360, r);
  objektneu(i);
}

void linienteilstueck(int32_t X, int32_t Y) {
  int32_t l = aktuellesObjekt;
  zweitesObjekt = 0;
  edit::liniesuchen(X, Y, zweitesObjekt, 0);
  Blinkende = 1;
  if (l == 0 || zweitesObjekt == 0) return;
  const double p1x = pixelx(Messpunktx), p1y = pixely(Messpunkty);
  const double p2x = pixelx(Anfangspunktx), p2y = pixely(Anfangspunkty);
  if (zweitesObjekt != l) {
    // overlapping lines: both picks must agree on one of them
    int32_t o1 = 0, o2 = 0;
    edit::andereliniesuchen(int32_t(std::lround(p1x)), int32_t(std::lround(p1y)), o1, l);
    if (o1 == zweitesObjekt) {
      l = zweitesObjekt;
    } else {
      edit::andereliniesuchen(int32_t(std::lround(p2x)), int32_t(std::lround(p2y)), o2, zweitesObjekt);
      if (o2 == l) {
      } else if (o2 != 0 && o2 == o1) {
        l = o1;
      } else {
        return;
      }
    }
  }
  double x1, y1, x2, y2;
  core::holelinie(l, x1, y1, x2, y2);
  x1 = pixelx(x1), y1 = pixely(y1), x2 = pixelx(x2), y2 = pixely(y2);
  double f1x, f1y, f2x, f2y;
  lotfusspunkt(x1, y1, x2, y2, p1x, p1y, f1x, f1y);
  lotfusspunkt(x1, y1, x2, y2, p2x, p2y, f2x, f2y);
  if (std::hypot(x1 - f1x, y1 - f1y) > std::hypot(x1 - f2x, y1 - f2y)) {
    std::swap(f1x, f2x);
    std::swap(f1y, f2y);
  }
  Attribute attribute(l);
  objektweg(l);
  loeschen(l);
  const int32_t vorher = core::Objektanzahl;
  int32_t einfuege = l;
  auto verschieden = [](double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) > 0.001 || std::fabs(ay - by) > 0.001;
  };
  if (verschieden(x1, y1, f1x, f1y)) linie(einfuege, x1, y1, f1x, f1y);
  if (verschieden(f2x, f2y, x2, y2)) linie(einfuege, f2x, f2y, x2, y2);
  attribute.zurueck();
  if (!loeschenaktiv()) linie(einfuege, f1x, f1y, f2x, f2y);
  core::Objektanzahl = vorher + (einfuege - l);
  aktuellesObjekt = 0;
}

void kreisteilstueck(int32_t X, int32_t Y) {
  int32_t b = aktuellesObjekt;
  int32_t i = 0;
  edit::bogenanwaehlen(X, Y, i, 0);
  Blinkende = 1;
  objektneu(b);
  if (b == 0 || i != b) return;
  double mx, my, rx, ry;
  float sf, ef, rf;
  core::holebogen(b, mx, my, rx, ry, sf, ef, rf);
  if (rx != ry) return;  // ellipses stay as they are
  double s = sf, e = ef;
  if (rf != 0) {
    if (std::fabs(e - s) == 360) {
      s = 0, e = 360;
    } else {
      s += rf, e += rf;
    }
  }
  const double cx = pixelx(mx), cy = pixely(my), r = core::pixellaenge(rx);
  const double p1x = pixelx(Messpunktx), p1y = pixely(Messpunkty);
  const double p2x = pixelx(Anfangspunktx), p2y = pixely(Anfangspunkty);
  Attribute attribute(b);
  objektweg(b);
  loeschen(b);
  const int32_t vorher = core::Objektanzahl;
  int32_t einfuege = b;
  double a1 = winkelzu(cx, cy, p1x, p1y), a2 = winkelzu(cx, cy, p2x, p2y);
  const bool vollkreis = s == 0 && e == 360;
  if (vollkreis) {
    if (a1 < a2) a1 += 360;
    if (a2 != a1) bogen(einfuege, cx, cy, r, r, a2, a1);
  } else {
    if (e > 360) {
      if (a1 < e - 360) a1 += 360;
      if (a2 < e - 360) a2 += 360;
    }
    if (s < a1 && a1 < e && s < a2 && a2 < e && a2 < a1) std::swap(a1, a2);
    if (s != a1) bogen(einfuege, cx, cy, r, r, s, a1);
    if (a2 != e) bogen(einfuege, cx, cy, r, r, a2, e);
  }
  attribute.zurueck();
  // the removed part back with the user's attributes
  if (!loeschenaktiv() && a1 != a2) bogen(einfuege, cx, cy, r, r, vollkreis && a1 > a2 ? a1 - 360 : a1, a2);
  core::Objektanzahl = vorher + (einfuege - b);
  aktuellesObjekt = 0;
}

}  // namespace kv::tools::werkzeug
