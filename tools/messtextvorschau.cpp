// The fifth stage of the dimensioning tools: while the value text is placed
// by hand, the finished dimension's main line (or leader, or arc) and the
// outline of the text where the next click puts it, in XOR. All points of
// this stage are drawing-area pixels.
#include <cmath>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/global/wertetexte.h"
#include "core/trigonometrie.h"
#include "platform/canvas.h"
#include "snap/fangen.h"
#include "tools/messfunktionen.h"
#include "tools/messgemeinsam.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace messen;

namespace {

// The text outline: corner Q, reading step e, across step n (pixels).
void textrahmen(double qx, double qy, double ex, double ey, double nx, double ny) {
  const double b = Textbreite, h = Texthoehe;
  const double xs[5] = {qx, qx + b * ex, qx + b * ex + h * nx, qx + h * nx, qx};
  const double ys[5] = {qy, qy + b * ey, qy + b * ey + h * ny, qy + h * ny, qy};
  for (int k = 0; k < 4; ++k) linie(xs[k], ys[k], xs[k + 1], ys[k + 1]);
}

// The reading direction of a line from (x1, y1) to (x2, y2) in pixels,
// turned so that the text never stands upside down.
float leserichtung(double x1, double y1, double x2, double y2) {
  float d = 0;
  core::winkelberechnen(x1, y1, x2, y2, d);
  if (d > 90 && d < 271) d += 180;
  return d;
}

// A straight main line from D1 to D2 (pixels, kept in Vorschaupunkte) and the
// text outline with its corner at the cursor.
void geradefigur(bool mitlinie, double x1, double y1, double x2, double y2, double qx, double qy) {
  float d = 0;
  if (mitlinie) {
    Vorschaupunkte[0] = ganz(x1);
    Vorschaupunkte[1] = ganz(y1);
    Vorschaupunkte[2] = ganz(x2);
    Vorschaupunkte[3] = ganz(y2);
    linie(Vorschaupunkte[0], Vorschaupunkte[1], Vorschaupunkte[2], Vorschaupunkte[3]);
    d = leserichtung(Vorschaupunkte[0], Vorschaupunkte[1], Vorschaupunkte[2], Vorschaupunkte[3]);
  }
  Messwinkel1 = d;
  Messwinkel2 = float((double(d) + 90) * M_PI / 180);
  double s = 0, c = 0;
  core::sinuskosinusgrad(d, s, c);
  textrahmen(qx, qy, c, -s, s, c);
}

// The arc kinds (306, 310): the arc of radius r, the line from the centre to
// the cursor and the text outline centred on the arc where the cursor points.
void bogenfigur(double r, float start, float ende, float drehung, double qx, double qy) {
  bogen(Bogenmittex, Bogenmittey, r, start, ende, drehung);
  const double cx = pixelx(Bogenmittex), cy = pixely(Bogenmittey);
  linie(cx, cy, qx, qy);
  float t = 0;
  core::winkelberechnen(cx, cy, qx, qy, t);
  float tau = t + 270;
  if (tau > 360) tau -= 360;
  Textversatz = t;
  Versatzrichtung = tau;
  const bool kopf = tau > 135 && tau < 315;
  double rho = r;
  if (Masszahlposition != 0)
    rho += core::weltlaenge(0.5 * Texthoehe);
  else
    rho += core::weltlaenge((kopf ? -0.1 : 1.1) * Texthoehe);
  double ex = 0, ey = 0;
  richtung(t, ex, ey);
  const double ax = pixelx(Bogenmittex + ex * rho), ay = pixely(Bogenmittey + ey * rho);
  double s = 0, c = 0, s9 = 0, c9 = 0;
  core::sinuskosinusgrad(t, s, c);
  core::sinuskosinusgrad(t + 90, s9, c9);
  textrahmen(ax - s * Textbreite / 2, ay - c * Textbreite / 2, s, c, -s9, -c9);
}

}  // namespace

namespace messen {

void stufe5figur(double qx, double qy) {
  switch (Funktionscode) {
    case 301:
    case 318:
      geradefigur(true, pixelx(Messpunkt3x + Lotversatz1x), pixely(Messpunkt3y + Lotversatz1y),
                  pixelx(Messpunkt3x + Lotversatz2x), pixely(Messpunkt3y + Lotversatz2y), qx, qy);
      break;
    case 304:
      geradefigur(true, pixelx(Anfangspunktx + Lotversatz1x), pixely(Anfangspunkty + Lotversatz1y),
                  pixelx(Anfangspunktx + Lotversatz2x), pixely(Anfangspunkty + Lotversatz2y), qx, qy);
      break;
    case 311:
    case 312:
      Eingabetext.clear();
      geradefigur(true, pixelx(Bemassungspunkt3x), pixely(Bemassungspunkt3y), pixelx(Bemassungspunkt4x),
                  pixely(Bemassungspunkt4y), qx, qy);
      break;
    case 305:
      geradefigur(true, pixelx(Bemassungspunkt1x), pixely(Bemassungspunkt1y), pixelx(Bemassungspunkt2x),
                  pixely(Bemassungspunkt2y), qx, qy);
      break;
    case 313:
      geradefigur(false, 0, 0, 0, 0, qx, qy);
      break;
    case 307:
    case 308:
    case 309: {
      Eingabetext.clear();
      const double bx = Funktionscode == 307 ? (Bemassungspunkt1x + Bemassungspunkt2x) / 2 : Bemassungspunkt2x;
      const double by = Funktionscode == 307 ? (Bemassungspunkt1y + Bemassungspunkt2y) / 2 : Bemassungspunkt2y;
      Vorschaupunkte[0] = ganz(pixelx(Anfangspunktx));
      Vorschaupunkte[1] = ganz(pixely(Anfangspunkty));
      Vorschaupunkte[2] = ganz(pixelx(Messpunkt3x));
      Vorschaupunkte[3] = Vorschaupunkte[1];
      Vorschaupunkte[4] = ganz(pixelx(bx));
      Vorschaupunkte[5] = ganz(pixely(by));
      linie(Vorschaupunkte[4], Vorschaupunkte[5], Vorschaupunkte[0], Vorschaupunkte[1]);
      linie(Vorschaupunkte[0], Vorschaupunkte[1], Vorschaupunkte[2], Vorschaupunkte[3]);
      core::lotfusspunkt(Vorschaupunkte[0], Vorschaupunkte[1], Vorschaupunkte[2], Vorschaupunkte[3], qx, qy,
                         Hilfspunkt2x, Hilfspunkt2y);
      linie(qx, qy, Hilfspunkt2x, Hilfspunkt2y);
      const float d = leserichtung(Vorschaupunkte[0], Vorschaupunkte[1], Vorschaupunkte[2], Vorschaupunkte[3]);
      Messwinkel1 = d;
      Messwinkel2 = float((double(d) + 90) * M_PI / 180);
      const double k = Masszahlposition == 0 ? 1.1 : Masszahlposition == 1 ? 0.5 : -0.1;
      double s = 0, c = 0;
      core::sinuskosinusgrad(d, s, c);
      textrahmen(Hilfspunkt2x - k * Texthoehe * s, Hilfspunkt2y - k * Texthoehe * c, c, -s, s, c);
      break;
    }
    case 306: {
      bogenfigur(Bogenradius2, Messwinkel1, Messwinkel2, Messwinkel3, qx, qy);
      // the radial lines at the ends of the dimension arc
      bogenmasspunkte();
      weltlinie(Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y);
      weltlinie(Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x, Bemassungspunkt4y);
      break;
    }
    case 310:
      bogenfigur(Abstand, Messwinkel1, Messwinkel2, 0, qx, qy);
      break;
    default:
      break;  // 319: the cross only
  }
}

}  // namespace messen

void messen_gummiband5() {
  if (!ankersichtbar()) return;
  kreuz(Ankerx, Ankery);
  stufe5figur(Ankerx, Ankery);
}

void messen_bewegung5(int32_t X, int32_t Y) {
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Xor);
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Messpunkt5x, Messpunkt5y);
  messen_gummiband5();
  kreuz(Messpunkt5x, Messpunkt5y);
  stufe5figur(Messpunkt5x, Messpunkt5y);
  const auto& f = core::hauptfenster().koordinaten;
  if (f) f();
  ankersetzen(Messpunkt5x, Messpunkt5y);
}

}  // namespace kv::tools
