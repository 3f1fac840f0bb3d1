// Trimming, filleting and chamfering two lines at their intersection.
#include <cmath>
#include <string>

#include "core/attribute.h"
#include "core/auswahl.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/undo.h"
#include "platform/messagebox.h"
#include "tools/werkzeug_intern.h"
#include "tools/werkzeugfunktionen.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace werkzeug;

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Strecke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Strecke lesen(int32_t i, uint16_t segment) {
  Strecke s;
  core::Polygonsegment = segment;
  core::holelinie(i, s.x1, s.y1, s.x2, s.y2);
  return s;
}

bool zwischen(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

void parallelmeldung() {
  const std::string& t = core::Parallelfehlertext;
  platform::messageBox(t.empty() ? "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."
                                 : t,
                       platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// The intersection of the two lines; false (with the message) when there is
// none, which the intersection routine reports as (0, 0).
bool schnittpunkt(const Strecke& a, const Strecke& b, double& sx, double& sy) {
  core::schnittpunktberechnen(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, sx, sy);
  if (sx == 0 && sy == 0) {
    parallelmeldung();
    return false;
  }
  return true;
}

// Both objects marked, one undo copy of them, unmarked again.
void undokopie(int32_t a, int32_t b) {
  core::setzemarkierung(a, 1);
  core::setzemarkierung(b, 1);
  core::undokopieanlegen();
  // the copy may have renumbered the entries; the tool's two objects follow
  core::setzemarkierung(aktuellesObjekt, 0);
  core::setzemarkierung(zweitesObjekt, 0);
}

// The line cut or extended to S on the side of the pick point M.
void kuerzen(int32_t i, const Strecke& l, double mx, double my, double sx, double sy) {
  if (ersteendebleibt(l.x1, l.y1, mx, my, sx, sy))
    core::setzelinie(i, l.x1, l.y1, sx, sy);
  else
    core::setzelinie(i, sx, sy, l.x2, l.y2);
}

// The end of the line that the pick point keeps.
void bleibendesende(const Strecke& l, double mx, double my, double sx, double sy, double& kx, double& ky) {
  const bool erstes = ersteendebleibt(l.x1, l.y1, mx, my, sx, sy);
  kx = erstes ? l.x1 : l.x2;
  ky = erstes ? l.y1 : l.y2;
}

// The direction from S to K in degrees, counter-clockwise on the screen.
double richtung(double sx, double sy, double kx, double ky) {
  const double dx = std::fabs(kx - sx), dy = std::fabs(ky - sy);
  double a;
  if (dx == 0) {
    a = ky < sy ? 90 : 270;
  } else {
    const double w = std::atan(dy / dx) * 180 / Pi;
    if (kx < sx && ky < sy)
      a = 180 - w;
    else if (kx < sx && ky > sy)
      a = w + 180;
    else if (kx > sx && ky > sy)
      a = 360 - w;
    else
      a = w;
  }
  if (dy == 0 && kx < sx) a = 180;
  return a;
}

double gerundet(double v) { return std::nearbyint(v * 10000) / 10000; }

// The new arc or chamfer line takes colour, line style and pen of the first
// line while "Eigenschaften übernehmen" is checked; the drawing attributes
// come back afterwards.
class Eigenschaften {
 public:
  explicit Eigenschaften(int32_t linie) {
    const core::Steuerelemente* el = core::hauptfensterelemente();
    const core::Steuerelement* box = el ? el->finden("CheckBox15") : nullptr;
    aktiv_ = box && box->Checked;
    if (!aktiv_) return;
    int32_t farbe = 0;
    core::holefarbe(linie, farbe);
    Zeichenfarbe = farbe;
    Zeichenlinienstil = core::holelinienart(linie);
    Zeichenstift = core::holeobjektstift(linie);
  }
  ~Eigenschaften() {
    if (!aktiv_) return;
    Zeichenfarbe = farbe_;
    Zeichenlinienstil = stil_;
    Zeichenstift = stift_;
  }
  Eigenschaften(const Eigenschaften&) = delete;
  Eigenschaften& operator=(const Eigenschaften&) = delete;

 private:
  bool aktiv_ = false;
  int32_t farbe_ = Zeichenfarbe;
  int16_t stil_ = Zeichenlinienstil;
  int8_t stift_ = Zeichenstift;
};

// Adds the new object right behind line `nach` in the drawing order with
// `anlegen`, stamps it in the current step and draws it.
void einfuegennach(int32_t nach, void (*anlegen)(const double*), const double* punkte) {
  const int32_t gemerkt = core::Objektanzahl;
  core::Objektanzahl = nach;
  anlegen(punkte);
  const bool neu = core::Objektanzahl == nach + 1;
  core::Objektanzahl = neu ? gemerkt + 1 : gemerkt;
  if (!neu) return;
  core::setzeerstellstempel(nach + 1, core::Undoschritt);
  core::setzesicherungsstempel(nach + 1, 0);
  objektneu(nach + 1);
}

// The undo step of the fillet and chamfer: a new one when no line changes,
// else the copy of both lines.
void undovorbereiten(uint8_t variante) {
  if (variante == 0)
    core::undoschrittanlegen();
  else
    undokopie(aktuellesObjekt, zweitesObjekt);
}

}  // namespace

bool ersteendebleibt(double x1, double y1, double mx, double my, double sx, double sy) {
  return zwischen(mx, x1, sx) || zwischen(my, y1, sy);
}

bool linientrimmen() {
  const Strecke a = lesen(aktuellesObjekt, Segment1);
  const Strecke b = lesen(zweitesObjekt, Segment2);
  double sx = 0, sy = 0;
  if (!schnittpunkt(a, b, sx, sy)) return false;
  if (Mehrfachtrimmen != 1) undokopie(aktuellesObjekt, zweitesObjekt);
  kuerzen(aktuellesObjekt, a, Messpunktx, Messpunkty, sx, sy);
  if (Trimmvariante == 1 && Mehrfachtrimmen != 1) kuerzen(zweitesObjekt, b, Anfangspunktx, Anfangspunkty, sx, sy);
  return true;
}

bool linienabrunden() {
  Strecke a = lesen(aktuellesObjekt, Segment1);
  Strecke b = lesen(zweitesObjekt, Segment2);
  for (Strecke* s : {&a, &b}) {
    s->x1 = gerundet(s->x1);
    s->y1 = gerundet(s->y1);
    s->x2 = gerundet(s->x2);
    s->y2 = gerundet(s->y2);
  }
  double sx = 0, sy = 0;
  if (!schnittpunkt(a, b, sx, sy)) return false;
  Fangpunktx = sx;
  Fangpunkty = sy;
  double k1x, k1y, k2x, k2y;
  bleibendesende(a, Messpunktx, Messpunkty, sx, sy, k1x, k1y);
  bleibendesende(b, Anfangspunktx, Anfangspunkty, sx, sy, k2x, k2y);
  const double a1 = richtung(sx, sy, k1x, k1y), a2 = richtung(sx, sy, k2x, k2y);
  double a3 = (a1 + a2) / 2;
  if (std::fabs(a1 - a2) > 180) a3 += 180;
  if (a3 > 360) a3 -= 360;
  Winkel1 = float(a1);
  Winkel2 = float(a2);
  Winkel3 = float(a3);
  const double r = Abrundungsradius;
  const double w = std::fabs(a1 - a3) * Pi / 180;
  const double dc = std::fabs(r / std::sin(w));
  const double dt = std::fabs(r * std::cos(w) / std::sin(w));
  // a kept end on the intersection gives no opening angle
  if (!std::isfinite(dc) || !std::isfinite(dt)) return false;
  const double b1 = a1 * Pi / 180, b2 = a2 * Pi / 180, b3 = a3 * Pi / 180;
  const double p[6] = {sx + dt * std::cos(b1), sy - dt * std::sin(b1),
                       sx + std::fabs(dc - r) * std::cos(b3), sy - std::fabs(dc - r) * std::sin(b3),
                       sx + dt * std::cos(b2), sy - dt * std::sin(b2)};

  undovorbereiten(Abrundvariante);
  if (Abrundvariante > 0) core::setzelinie(aktuellesObjekt, k1x, k1y, p[0], p[1]);
  if (Abrundvariante == 2) core::setzelinie(zweitesObjekt, k2x, k2y, p[4], p[5]);
  Eigenschaften eigenschaften(aktuellesObjekt);
  einfuegennach(aktuellesObjekt, [](const double* q) { core::bogendurchdreipunkteanlegen(q[0], q[1], q[2], q[3], q[4], q[5]); },
                p);
  return true;
}

bool linienbefasen() {
  const Strecke a = lesen(aktuellesObjekt, Segment1);
  const Strecke b = lesen(zweitesObjekt, Segment2);
  double sx = 0, sy = 0;
  if (!schnittpunkt(a, b, sx, sy)) return false;
  Fangpunktx = sx;
  Fangpunkty = sy;
  double k1x, k1y, k2x, k2y;
  bleibendesende(a, Messpunktx, Messpunkty, sx, sy, k1x, k1y);
  bleibendesende(b, Anfangspunktx, Anfangspunkty, sx, sy, k2x, k2y);
  float w1 = 0, w2 = 0;
  core::winkelberechnen(sx, sy, k1x, k1y, w1);
  core::winkelberechnen(sx, sy, k2x, k2y, w2);
  Winkel1 = w1;
  Winkel2 = w2;
  const double theta = std::fabs(double(w1) - double(w2));
  const core::Steuerelemente* el = core::hauptfensterelemente();
  const core::Steuerelement* label = el ? el->finden("Label35") : nullptr;
  const bool abstand = label && label->Caption == "Abstand: ";
  const double d = abstand ? Fasenlaenge : Fasenlaenge / 2 / std::sin(theta / 360 * Pi);
  if (!std::isfinite(d)) return false;
  const double b1 = (double(w1) + 90) * Pi / 180, b2 = (double(w2) + 90) * Pi / 180;
  const double p[4] = {sx + d * std::sin(b1), sy + d * std::cos(b1), sx + d * std::sin(b2), sy + d * std::cos(b2)};

  undovorbereiten(Fasenvariante);
  if (Fasenvariante > 0) core::setzelinie(aktuellesObjekt, k1x, k1y, p[0], p[1]);
  if (Fasenvariante == 2) core::setzelinie(zweitesObjekt, k2x, k2y, p[2], p[3]);
  Eigenschaften eigenschaften(aktuellesObjekt);
  einfuegennach(aktuellesObjekt,
                [](const double* q) {
                  const int32_t vorher = core::Objektanzahl;
                  core::linieanlegen(Zeichenfarbe, 0, core::pixelx(q[0]), core::pixely(q[1]),
                                     core::pixelx(q[2]), core::pixely(q[3]), 0);
                  // the chamfer's own world ends, not their pixels multiplied back
                  if (core::Objektanzahl != vorher) core::setzelinie(core::Objektanzahl, q[0], q[1], q[2], q[3]);
                },
                p);
  return true;
}

}  // namespace kv::tools
