// Rubber bands of the measuring and dimensioning tools, stages 1 to 4: each
// move handler snaps, erases the figure drawn at the anchor, computes the new
// construction and draws it in XOR; each draw routine repeats the figure of
// its stage for the anchor, so that a second call takes it off the screen.
// Stage 1 keeps its anchor in pixels, stages 2 to 4 keep the world point the
// cursor stood on (before the construction moved it), so that the erase
// recomputes exactly the same pixels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/global/wertetexte.h"
#include "core/trigonometrie.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "snap/fangen.h"
#include "tools/messfunktionen.h"
#include "tools/messgemeinsam.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;

namespace messen {


void bogenmasspunkte() {
  double bx = 0, by = 0, gx = 0, gy = 0;
  richtung(Messwinkel1 + Messwinkel3, bx, by);
  richtung(Messwinkel2 + Messwinkel3, gx, gy);
  Bemassungspunkt1x = Bogenmittex + Bogenradius * bx;
  Bemassungspunkt1y = Bogenmittey + Bogenradius * by;
  Bemassungspunkt2x = Bogenmittex + Bogenradius2 * bx;
  Bemassungspunkt2y = Bogenmittey + Bogenradius2 * by;
  Bemassungspunkt3x = Bogenmittex + Bogenradius * gx;
  Bemassungspunkt3y = Bogenmittey + Bogenradius * gy;
  Bemassungspunkt4x = Bogenmittex + Bogenradius2 * gx;
  Bemassungspunkt4y = Bogenmittey + Bogenradius2 * gy;
}

int32_t ganz(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
  return int32_t(std::nearbyint(v));
}

void richtung(double grad, double& ex, double& ey) {
  double s = 0, c = 0;
  core::sinuskosinusgrad(float(grad), s, c);
  ex = c;
  ey = -s;
}

void linie(double x1, double y1, double x2, double y2) {
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  c->moveTo(ganz(x1), ganz(y1));
  c->lineTo(ganz(x2), ganz(y2));
}

void weltlinie(double x1, double y1, double x2, double y2) { linie(pixelx(x1), pixely(y1), pixelx(x2), pixely(y2)); }

void kreuz(double px, double py) {
  const auto& f = core::hauptfenster().fadenkreuzzeichnen;
  if (f) f(px, py);
}

void bogen(double mx, double my, double r, float start, float ende, float drehung) {
  platform::Canvas* c = gummibandleinwand();
  if (!c || !core::zoomgueltig()) return;
  const uint8_t vorher = Gummibandaktiv;
  Gummibandaktiv = 1;
  const double rp = core::pixellaenge(r);
  render::bogenzeichnen(*c, 0, pixelx(mx), pixely(my), rp, rp, start, ende, drehung, 1, Objektfarbe, std::string(), 0,
                        0, 0);
  Gummibandaktiv = vorher;
  gummibandleinwand();  // the lines after the arc keep the rubber-band pen
}

}  // namespace messen

using namespace messen;

namespace {

// The foot of a pixel-sized overshoot: the unit step of the pixel direction
// from (x1, y1) to (x2, y2); zero for equal points.
void einheit(double x1, double y1, double x2, double y2, double& ex, double& ey) {
  const double l = std::hypot(x2 - x1, y2 - y1);
  ex = l > 0 ? (x2 - x1) / l : 0;
  ey = l > 0 ? (y2 - y1) / l : 0;
}

// The dimension line between the pixel points D1 and D2, both ends extended
// by the style's overshoot.
void masslinie(double x1, double y1, double x2, double y2) {
  double ex = 0, ey = 0;
  einheit(x1, y1, x2, y2, ex, ey);
  const double u = core::pixellaenge(double(Masslinienueberstand));
  linie(x1 - ex * u, y1 - ey * u, x2 + ex * u, y2 + ey * u);
}

// The extension line at the pixel point D, u pointing from the measured
// object to the dimension line.
void messhilfslinie(double dx, double dy, double ux, double uy) {
  const double a = core::pixellaenge(double(Masshilfslinienueberstand));
  const double b = core::pixellaenge(double(Masshilfslinienlaenge));
  linie(dx + ux * a, dy + uy * a, dx - ux * b, dy - uy * b);
}

// The dimension line placed at the world point (x, y) with the offsets V1, V2
// and its extension lines toward the direction `winkel`.
void masslinieanpunkt(double x, double y, double winkel) {
  const double d1x = pixelx(x + Lotversatz1x), d1y = pixely(y + Lotversatz1y);
  const double d2x = pixelx(x + Lotversatz2x), d2y = pixely(y + Lotversatz2y);
  if (Abstand != 0) {
    double ux = 0, uy = 0;
    richtung(winkel, ux, uy);
    messhilfslinie(d1x, d1y, ux, uy);
    messhilfslinie(d2x, d2y, ux, uy);
  }
  masslinie(d1x, d1y, d2x, d2y);
}

// The base point of a leader: the midpoint of the picked line (307) or the
// point on the arc (308, 309).
void leiterbasis(double& x, double& y) {
  if (Funktionscode == 307) {
    x = (Bemassungspunkt1x + Bemassungspunkt2x) / 2;
    y = (Bemassungspunkt1y + Bemassungspunkt2y) / 2;
  } else {
    x = Bemassungspunkt2x;
    y = Bemassungspunkt2y;
  }
}

// Whether the dimension-line offset of the stage-3 figure on the screen was
// taken to whole units (Ctrl and the snap may change before it is erased).
bool abstandganz3 = true;

// What the last move of stages 2 to 4 left in the stage's point (world) and
// the pixel point it came from: a point fixed by the coordinate-entry panel
// is not snapped again, and must not be converted a second time either.
struct Gemerkt {
  double weltx = std::numeric_limits<double>::quiet_NaN(), welty = weltx, px = 0, py = 0;
};
Gemerkt gemerkt[5];

// The stage's point in pixels: snapped at the mouse, or the fixed point.
void punktsuchen(int stufe, int32_t X, int32_t Y, double& px, double& py) {
  if (Punktfixiert != 1)
    snap::fangpunktsuchen(X, Y, px, py);
  else
    alspixel(stufe, px, py);
}

void merken(int stufe, double px, double py, double wx, double wy) { gemerkt[stufe] = {wx, wy, px, py}; }

void messkoordinatenzeigen() {
  const auto& f = core::hauptfenster().koordinaten;
  if (f) f();
}

// The figure of stage 2 for the world point (x, y) as the cursor gave it;
// the point is left where the construction put it.
void figur2(double& x, double& y) {
  stufe2rechnen(x, y);
  const uint16_t code = Funktionscode;
  if (code != 304) kreuz(pixelx(x), pixely(y));
  switch (code) {
    case 301:
    case 312:
      weltlinie(Messpunktx, Messpunkty, x, y);
      break;
    case 311:
      if (Kettehorizontal == 1)
        weltlinie(Messpunktx, Messpunkty, x, Messpunkty);
      else if (Kettevertikal == 1)
        weltlinie(Messpunktx, Messpunkty, Messpunktx, y);
      else
        weltlinie(Messpunktx, Messpunkty, x, y);
      break;
    case 318:
      weltlinie(x, y, Fangpunktx, Fangpunkty);
      break;
    case 304:
      kreuz(pixelx(x), pixely(y));
      masslinieanpunkt(x, y, Messwinkel1);
      break;
    case 306: {
      bogen(Bogenmittex, Bogenmittey, Bogenradius2, Messwinkel1, Messwinkel2, Messwinkel3);
      for (const float w : {Messwinkel1 + Messwinkel3, Messwinkel2 + Messwinkel3}) {
        double ex = 0, ey = 0;
        richtung(w, ex, ey);
        const double a = Bogenradius2 + double(Masshilfslinienueberstand);
        const double b = Bogenradius2 - double(Masshilfslinienlaenge);
        weltlinie(std::nearbyint(Bogenmittex + a * ex), std::nearbyint(Bogenmittey + a * ey),
                  std::nearbyint(Bogenmittex + b * ex), std::nearbyint(Bogenmittey + b * ey));
      }
      break;
    }
    case 307:
    case 308:
    case 309: {
      double bx = 0, by = 0;
      leiterbasis(bx, by);
      weltlinie(bx, by, x, y);
      break;
    }
    default:
      break;  // 310, 319: the cross only
  }
}

// The figure of stage 3, the point likewise.
void figur3(double& x, double& y, bool neu) {
  const uint16_t code = Funktionscode;
  const bool linear = code == 301 || code == 311 || code == 312 || code == 318;
  const bool leiter = code == 307 || code == 308 || code == 309;
  if (!linear && !leiter) kreuz(pixelx(x), pixely(y));
  stufe3rechnen(x, y, neu);
  if (linear) {
    kreuz(pixelx(x), pixely(y));
    masslinieanpunkt(x, y, Messwinkel1);
  } else if (leiter) {
    kreuz(pixelx(x), pixely(y));
    double bx = 0, by = 0;
    leiterbasis(bx, by);
    weltlinie(bx, by, Anfangspunktx, Anfangspunkty);
    weltlinie(Anfangspunktx, Anfangspunkty, x, Anfangspunkty);
  } else if (code == 310) {
    for (const float w : {Messwinkel1, Messwinkel2}) {
      double ex = 0, ey = 0;
      richtung(w, ex, ey);
      weltlinie(x, y, x + Winkelsymbolgroesse * ex, y + Winkelsymbolgroesse * ey);
    }
  } else if (code == 319) {
    bogen(Bogenmittex, Bogenmittey, Abstand, Messwinkel1, Messwinkel2, 0);
  }
}

// The figure of stage 4 (chains and multiple dimensions).
void figur4(double x, double y) {
  kreuz(pixelx(x), pixely(y));
  stufe4rechnen(x, y);
  if (Funktionscode == 312) {
    const double sx = std::sin(double(Versatzrichtung)), sy = std::cos(double(Versatzrichtung));
    weltlinie(Fangpunktx + Hilfslinienbeginn * sx, Fangpunkty + Hilfslinienbeginn * sy, Bemassungspunkt4x,
              Bemassungspunkt4y);
    weltlinie(Messpunktx + Hilfslinienbeginn * sx, Messpunkty + Hilfslinienbeginn * sy, Bemassungspunkt3x,
              Bemassungspunkt3y);
  }
  weltlinie(Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x, Bemassungspunkt4y);
}

}  // namespace

namespace messen {

void alspixel(int stufe, double& x, double& y) {
  if (stufe < 2 || stufe > 4) return;
  const Gemerkt& g = gemerkt[stufe];
  if (x == g.weltx && y == g.welty) {
    x = g.px;
    y = g.py;
  }
}

void stufe2rechnen(double& x, double& y) {
  switch (Funktionscode) {
    case 318: {
      // held on the perpendicular to the reference line through the first point
      core::lotfusspunkt(Bezugslinie[0], Bezugslinie[1], Bezugslinie[2], Bezugslinie[3], x, y, Hilfspunkt2x,
                         Hilfspunkt2y);
      Lotversatz1x = Hilfspunkt2x - Bezugsfusspunktx;
      Lotversatz1y = Hilfspunkt2y - Bezugsfusspunkty;
      Bemassungspunkt2x = pixelx(x) - core::pixellaenge(Lotversatz1x);
      Bemassungspunkt2y = pixely(y) - core::pixellaenge(Lotversatz1y);
      x = weltx(Bemassungspunkt2x);
      y = welty(Bemassungspunkt2y);
      core::lotfusspunkt(Bezugslinie[0], Bezugslinie[1], Bezugslinie[2], Bezugslinie[3], x, y, Fangpunktx,
                         Fangpunkty);
      break;
    }
    case 304: {
      core::lotfusspunkt(Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y, x, y, Fangpunktx,
                         Fangpunkty);
      Lotversatz1x = Bemassungspunkt1x - Fangpunktx;
      Lotversatz1y = Bemassungspunkt1y - Fangpunkty;
      Lotversatz2x = Bemassungspunkt2x - Fangpunktx;
      Lotversatz2y = Bemassungspunkt2y - Fangpunkty;
      Abstand = std::nearbyint(std::hypot(x - Fangpunktx, y - Fangpunkty));
      float a = 0;
      core::winkelberechnen(Fangpunktx, Fangpunkty, x, y, a);
      Messwinkel1 = a;
      double ex = 0, ey = 0;
      richtung(a, ex, ey);
      x = Fangpunktx + Abstand * ex;
      y = Fangpunkty + Abstand * ey;
      break;
    }
    case 306: {
      double d = std::nearbyint(std::hypot(x - Bogenmittex, y - Bogenmittey) - Bogenradius);
      if (!(d > 0)) d = 0;
      Abstand = d;
      Bogenradius2 = Bogenradius + d;
      bogenmasspunkte();
      break;
    }
    default:
      break;
  }
}

void stufe3rechnen(double& x, double& y, bool neu) {
  switch (Funktionscode) {
    case 301:
    case 311:
    case 312:
    case 318: {
      core::lotfusspunkt(Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty, x, y, Fangpunktx, Fangpunkty);
      Lotversatz1x = Messpunktx - Fangpunktx;
      Lotversatz1y = Messpunkty - Fangpunkty;
      Lotversatz2x = Anfangspunktx - Fangpunktx;
      Lotversatz2y = Anfangspunkty - Fangpunkty;
      if (neu) abstandganz3 = !(Strgtaste == 1 || Fangpunktgefunden == 1);
      Abstand = std::hypot(x - Fangpunktx, y - Fangpunkty);
      if (abstandganz3) Abstand = std::nearbyint(Abstand);
      float a = 0;
      core::winkelberechnen(Fangpunktx, Fangpunkty, x, y, a);
      Messwinkel1 = a;
      Messwinkel2 = float((double(a) + 90) * M_PI / 180);  // the offset direction in radians
      double ex = 0, ey = 0;
      richtung(a, ex, ey);
      x = Fangpunktx + Abstand * ex;
      y = Fangpunkty + Abstand * ey;
      break;
    }
    case 307:
    case 308:
    case 309: {
      Abstand = 10 * std::nearbyint((x - Anfangspunktx) / 10);  // the shoulder, in steps of 10 units
      x = Anfangspunktx + Abstand;
      break;
    }
    case 319:
      Abstand = std::nearbyint(std::hypot(Bogenmittex - x, Bogenmittey - y));
      break;
    default:
      break;
  }
}

void stufe4rechnen(double x, double y) {
  core::lotfusspunkt(Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty, x, y, Fangpunktx, Fangpunkty);
  Messwinkel2 = Versatzrichtung;
  const double sx = std::sin(double(Versatzrichtung)), sy = std::cos(double(Versatzrichtung));
  const double ax = Funktionscode == 312 ? Messpunktx : Anfangspunktx;
  const double ay = Funktionscode == 312 ? Messpunkty : Anfangspunkty;
  Bemassungspunkt3x = ax + Abstand * sx;
  Bemassungspunkt3y = ay + Abstand * sy;
  Bemassungspunkt4x = Fangpunktx + Abstand * sx;
  Bemassungspunkt4y = Fangpunkty + Abstand * sy;
}

}  // namespace messen

void messen_gummiband1() {
  if (ankersichtbar()) kreuz(Ankerx, Ankery);
}

void messen_bewegung1(int32_t X, int32_t Y) {
  Summenrahmen = 0;
  punktsuchen(1, X, Y, Messpunktx, Messpunkty);
  messen_gummiband1();
  if (Funktionscode == 316) masseaddieren_bewegung(1, X, Y);
  if (Funktionscode == 313) flaechenmessen_bewegung(1, X, Y);
  const auto& h = core::hauptfenster();
  if (Cursorbegrenzung != 1 && h.cursorclip) h.cursorclip(1);
  int32_t cx = 0, cy = 0;
  bool innen = true;  // without a screen position the cross is shown
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    Cursorposition = {cx, cy};
    innen = Cursorrahmen[0] < cx && cx < Cursorrahmen[2] - 1 && Cursorrahmen[1] < cy && cy < Cursorrahmen[3] - 1;
  }
  if (innen) {
    kreuz(Messpunktx, Messpunkty);
    ankersetzen(Messpunktx, Messpunkty);
  } else {
    ankerloeschen();
    if (h.cursorclip) h.cursorclip(0);
  }
  messkoordinatenzeigen();
}

// Stages 2 to 4 erase whenever an anchor is set: their anchors are world
// points, which may well lie left of or above the origin.
void messen_gummiband2() {
  // area measuring and adding dimensions draw their second stage themselves
  if (Funktionscode == 313) return flaechenmessen_gummiband(2);
  if (Funktionscode == 316) return masseaddieren_gummiband(2);
  if (!ankergesetzt()) return;
  double x = Ankerx, y = Ankery;
  figur2(x, y);
}

void messen_bewegung2(int32_t X, int32_t Y) {
  if (Funktionscode == 313) return flaechenmessen_bewegung(2, X, Y);
  if (Funktionscode == 316) return masseaddieren_bewegung(2, X, Y);
  Mausbewegt = 1;
  punktsuchen(2, X, Y, Anfangspunktx, Anfangspunkty);
  const double pxx = Anfangspunktx, pxy = Anfangspunkty;
  const double wx = weltx(pxx), wy = welty(pxy);
  messen_gummiband2();
  double x = wx, y = wy;
  figur2(x, y);
  Anfangspunktx = x;
  Anfangspunkty = y;
  merken(2, pxx, pxy, x, y);
  messkoordinatenzeigen();
  ankersetzen(wx, wy);
}

void messen_gummiband3() {
  if (!ankergesetzt()) return;
  double x = Ankerx, y = Ankery;
  figur3(x, y, false);
}

void messen_bewegung3(int32_t X, int32_t Y) {
  punktsuchen(3, X, Y, Messpunkt3x, Messpunkt3y);
  const double pxx = Messpunkt3x, pxy = Messpunkt3y;
  const double wx = weltx(pxx), wy = welty(pxy);
  messen_gummiband3();
  double x = wx, y = wy;
  figur3(x, y, true);
  Messpunkt3x = x;
  Messpunkt3y = y;
  merken(3, pxx, pxy, x, y);
  messkoordinatenzeigen();
  ankersetzen(wx, wy);
}

void messen_gummiband4() {
  if (ankergesetzt()) figur4(Ankerx, Ankery);
}

void messen_bewegung4(int32_t X, int32_t Y) {
  punktsuchen(4, X, Y, Messpunkt4x, Messpunkt4y);
  const double pxx = Messpunkt4x, pxy = Messpunkt4y;
  const double wx = weltx(pxx), wy = welty(pxy);
  messen_gummiband4();
  figur4(wx, wy);
  Messpunkt4x = wx;
  Messpunkt4y = wy;
  merken(4, pxx, pxy, wx, wy);
  messkoordinatenzeigen();
  ankersetzen(wx, wy);
}

}  // namespace kv::tools
