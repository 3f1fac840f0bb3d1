// The clicks of the measuring and dimensioning tools: picking the measured
// objects, committing the constructions of the rubber bands, and creating
// the dimensions (one undo step each), with or without a fifth click that
// places the value text by hand.
#include "tools/messfunktionen.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "tools/messflaechen.h"
#include "core/auswahl.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "snap/hilfslinien.h"
#include "snap/wertetexte.h"
#include "core/global/wertetexte.h"
#include "tools/messgemeinsam.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace messen;

namespace {

// Rubber bands are drawn in XOR so that a second drawing erases them. Anything meant to stay is
// drawn after this switch to the copying pen; without a canvas the call does nothing.
void messstiftkopieren() {
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
}
void messstiftxor() {
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Xor);
}

// Only stage `stufe` is set.
void messstufesetzen(int stufe) {
  // Clearing the other flags in the same pass matters because messen_clr redraws the figure of
  // each stage whose flag is 1; a leftover flag would draw a figure that is not on the screen.
  for (int s = 1; s <= 5; ++s) klickstufe(s) = s == stufe ? 1 : 0;
}

// The decision how the value text is placed: builds the text (for the
// extent of the placement preview) and tells whether the dimension waits for
// a fifth click.
bool textwarten(const std::function<void(std::string&)>& bilden) {
  // Masszahlmanuell decides everything here. 0 builds no text and goes on at once, 1 measures the
  // text, drops it and waits, 2 builds and keeps it without waiting, 3 measures, keeps and waits.
  if (Masszahlmanuell > 0) {
    bilden(Eingabetext);
    if (Masszahlmanuell == 1 || Masszahlmanuell == 3) snap::textausdehnungmessen();
  }
  if (Masszahlmanuell < 2) Eingabetext.clear();
  return !(Masszahlmanuell == 0 || Masszahlmanuell == 2);
}

// The points are captured by value and the text is built only when textwarten calls the function,
// so mode 0 costs nothing and later changes to the globals cannot reach it.
std::function<void(std::string&)> strecke(uint8_t art, double x1, double y1, double x2, double y2) {
  return [=](std::string& t) { snap::streckentextbilden(t, art, x1, y1, x2, y2); };
}

// Creates a dimension: world points L1, L2, M1, M2; the text position T in
// pixels (0, 0 = none). One undo step; nothing is stamped or drawn when the
// store added nothing.
void bemassungerzeugen(uint8_t art, double tx, double ty, double l1x, double l1y, double l2x, double l2y, double m1x,
                       double m1y, double m2x, double m2y, bool zusatztexte = true, bool m2alsgroesse = false) {
  // The order counts: the undo step is opened before the store grows, and the object count is
  // taken before the store is called so that angelegt can tell whether an entry was added. The new
  // entry is then addressed as the last one, core::Objektanzahl.
  messstiftkopieren();
  core::undoschrittanlegen();
  Eingabetext.clear();
  const int32_t vorher = core::Objektanzahl;
  // With m2alsgroesse the second M pair is a size and not a place, so it is converted as a length.
  // The angle symbol size from winkelmitsymbolerzeugen comes this way.
  const double p4x = m2alsgroesse ? core::pixellaenge(m2x) : pixelx(m2x);
  const double p4y = m2alsgroesse ? core::pixellaenge(m2y) : pixely(m2y);
  core::bemassunganlegen(art, Messfunktionsfarbe, pixelx(l1x), pixely(l1y), pixelx(l2x), pixely(l2y), pixelx(m1x),
                         pixely(m1y), p4x, p4y, tx, ty);
  if (!angelegt(vorher)) return;
  const int32_t i = core::Objektanzahl;
  // the world points themselves, not their pixels multiplied back
  core::setzebemassungspunkte(i, l1x, l1y, l2x, l2y, m1x, m1y, m2x, m2y);
  if (zusatztexte) core::setzemasszusatztexte(i, Vortext, Nachtextaktiv, Vortextaktiv, Nachtext);
  core::setzemesstextfarbe(i, Massfarbe);
  objektfertig(i, true);
}

// The dimension line of a distance placed in stage 3: P3 + O1, P3 + O2.
void masslinie3(double& x1, double& y1, double& x2, double& y2) {
  // With P3 = (10, 5) and offsets (0, 0) and (4, 0) the line runs from (10, 5) to (14, 5).
  // messen_klick5 calls this again for a waiting distance, so P3 and the offsets must stay
  // unchanged between the third and the fifth click.
  x1 = Messpunkt3x + Lotversatz1x;
  y1 = Messpunkt3y + Lotversatz1y;
  x2 = Messpunkt3x + Lotversatz2x;
  y2 = Messpunkt3y + Lotversatz2y;
}

// Reads a picked line (polygon edge `segment`), construction lines clipped.
void linielesen(int32_t i, int32_t segment, double& x1, double& y1, double& x2, double& y2) {
  // The edge number reaches the store through this global and not as an argument, so it must be
  // set before holelinie. With two picked lines it has to be set anew for each.
  core::Polygonsegment = uint16_t(segment);
  core::holelinie(i, x1, y1, x2, y2);
  snap::hilfslinieclippen(i, x1, y1, x2, y2);
}

// Whether v lies strictly between a and b.
bool messzwischen(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

// The arrow dimensions (types 7, 8, 9): measured object from the first
// click, leader knee P2, leader end (P3x, P2y).
void pfeilerzeugen() {
  // The dimension type is the code less 300, so 307 gives 7 and 309 gives 9. Code 308 starts at
  // the arc's centre, the others at the first dimension point.
  const uint16_t code = Funktionscode;
  const uint8_t art = uint8_t(code - 300);
  const double l1x = code == 308 ? Bogenmittex : Bemassungspunkt1x;
  const double l1y = code == 308 ? Bogenmittey : Bemassungspunkt1y;
  bemassungerzeugen(art, 0, 0, l1x, l1y, Bemassungspunkt2x, Bemassungspunkt2y, Anfangspunktx, Anfangspunkty,
                    Messpunkt3x, Anfangspunkty);
}

// Chooses the first point by the same rule as pfeilerzeugen; if the two differ, the previewed text
// no longer matches the dimension that is created.
std::function<void(std::string&)> pfeiltext() {
  const uint16_t code = Funktionscode;
  const double x1 = code == 308 ? Bogenmittex : Bemassungspunkt1x;
  const double y1 = code == 308 ? Bogenmittey : Bemassungspunkt1y;
  return strecke(uint8_t(code - 300), x1, y1, Bemassungspunkt2x, Bemassungspunkt2y);
}

// Unlike strecke this captures nothing and reads the globals when it runs. That works because
// textwarten calls it immediately, while the points of stage 2 are still current.
std::function<void(std::string&)> bogenlaengetext() {
  return [](std::string& t) {
    snap::bogenlaengetextbilden(t, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y,
                                Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x, Bemassungspunkt4y);
  };
}

// The third point serves as the text position and is therefore handed over in pixels, while the
// vertex and the leg ends go in as world points.
void winkelmitsymbolerzeugen() {
  bemassungerzeugen(10, pixelx(Messpunkt3x), pixely(Messpunkt3y), Bogenmittex, Bogenmittey, Bemassungspunkt1x,
                    Bemassungspunkt1y, Bemassungspunkt3x, Bemassungspunkt3y, Winkelsymbolgroesse, 0, true, true);
}

// Here the third point is passed as a real M2 point in world units, and the text position stays
// (0, 0), meaning none.
void winkelmitbogenerzeugen() {
  bemassungerzeugen(14, 0, 0, Bogenmittex, Bogenmittey, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt3x,
                    Bemassungspunkt3y, Messpunkt3x, Messpunkt3y);
}

// The nearest multiple of 15 degrees to the direction from the picked arc's
// centre to the first point (halves going up).
float fuenfzehngrad() {
  // Needs Messpunkt in world units already. A direction of 52 gives 59.5 / 15, floored to 3, so
  // 45; 52.5 gives exactly 4, so 60. A direction of 355 yields 360, not 0.
  float a = 0;
  core::winkelberechnen(Bogenmittex, Bogenmittey, Messpunktx, Messpunkty, a);
  return float(std::floor((double(a) + 7.5) / 15) * 15);
}

// Whether the two picked lines are parallel (no vertex).
bool parallel(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  // The cross product is compared with the product of both lengths, so the limit is one on the
  // sine of the angle and does not depend on the drawing's scale. A line of zero length gives 0 >
  // 0, which is false, and so counts as parallel.
  const double kreuz = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  const double masz = std::hypot(x2 - x1, y2 - y1) * std::hypot(x4 - x3, y4 - y3);
  return !(std::fabs(kreuz) > masz * 1e-12);
}

// Whether (0, 0) lies on the line through (x1, y1)-(x2, y2).
bool durchursprung(double x1, double y1, double x2, double y2) {
  // The added 1 keeps the tolerance above zero for short lines or points near the origin. For (0,
  // 1)-(1, 1) the cross product is -1, far beyond the limit, so the answer is no.
  const double kreuz = x1 * (y2 - y1) - y1 * (x2 - x1);
  return std::fabs(kreuz) <= 1e-9 * (1 + std::hypot(x2 - x1, y2 - y1) * std::hypot(x1, y1));
}

// A typed point (coordinate-entry panel) arrives in Punkt1x .. Punkt4x
// instead of the stage's own point; the picks then look under it.
void getippterpunkt(int stufe, double& px, double& py, int32_t& X, int32_t& Y) {
  // Without a typed point the arguments stay as they are. The table's row 0 is a filler so that
  // the stage is the index; it ends at 4, so stage 5 must not be passed.
  if (Tastaturklick != 1) return;
  const double* q[5][2] = {{nullptr, nullptr}, {&Punkt1x, &Punkt1y}, {&Punkt2x, &Punkt2y}, {&Punkt3x, &Punkt3y},
                           {&Punkt4x, &Punkt4y}};
  px = *q[stufe][0];
  py = *q[stufe][1];
  // The searches take X and Y rather than the point itself, so both must follow the typed
  // position.
  X = ganz(px);
  Y = ganz(py);
}

}  // namespace

void messen_klick1(int32_t X, int32_t Y) {
  getippterpunkt(1, Messpunktx, Messpunkty, X, Y);
  Mausbewegt = 0;
  // The band has to be erased while stage 1 and its anchor still stand, before stufeweiter moves
  // on.
  messen_gummiband1();
  aktuellesObjekt = 0;
  zweitesObjekt = 0;
  Liniensegment1 = 0;
  Liniensegment2 = 0;
  Kettenglied = 0;
  stufeweiter(1);
  // From here on the point is in world units, while the searches below still take the pixel
  // position X, Y. A failed pick goes back to the first stage.
  Messpunktx = weltx(Messpunktx);
  Messpunkty = welty(Messpunkty);
  const uint16_t code = Funktionscode;
  switch (code) {
    case 307:
    case 310:
    case 319:
    case 318: {
      int32_t i = 0;
      edit::liniesuchen(X, Y, i, 1);
      if (i == 0) {
        stufenzuruecksetzen();
        if (code == 318) Punktfest[1] = 0;
        return;
      }
      aktuellesObjekt = i;
      // The search leaves the hit polygon edge in this global. It is saved at once because the
      // next search or linielesen overwrites it.
      Liniensegment1 = core::Polygonsegment;
      linielesen(i, Liniensegment1, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y);
      if (code == 318) {
        Bezugslinie = {Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y};
        core::lotfusspunkt(Bezugslinie[0], Bezugslinie[1], Bezugslinie[2], Bezugslinie[3], Messpunktx, Messpunkty,
                           Bezugsfusspunktx, Bezugsfusspunkty);
        // The optional marker callback runs once with the old input point and once after the point
        // has moved to the foot of the perpendicular.
        const auto& marke = core::hauptfenster().klickpunktzeichnen;
        if (marke) marke();
        Eingabepunktx = core::pixellaenge(Bezugsfusspunktx);
        Eingabepunkty = core::pixellaenge(Bezugsfusspunkty);
        if (marke) marke();
      }
      break;
    }
    case 304:
    case 305:
    case 306:
    case 308:
    case 309: {
      int32_t i = 0;
      edit::bogenanwaehlen(X, Y, i, 0);
      if (i == 0) {
        stufenzuruecksetzen();
        return;
      }
      aktuellesObjekt = i;
      core::holebogen(i, Bogenmittex, Bogenmittey, Bogenradius, Bogenradius2, Messwinkel1, Messwinkel2, Messwinkel3);
      if (Bogenradius != Bogenradius2) {  // an ellipse
        stufenzuruecksetzen();
        return;
      }
      if (code == 306) {
        // A full circle has no arc length between two ends, so equal angles or a difference of 360
        // are refused. The return on the next line also keeps the picked angles from being
        // overwritten by the 15-degree direction below.
        if (Messwinkel2 == Messwinkel1 || Messwinkel2 == Messwinkel1 + 360) stufenzuruecksetzen();
        return;
      }
      const float a = fuenfzehngrad();
      double ex = 0, ey = 0;
      richtung(a, ex, ey);
      const double r = Bogenradius;
      // The radius is complete with this one click: from the centre to the circle in the rounded
      // direction. It is either created immediately or waits in stage 5 for its text.
      if (code == 305) {
        Bemassungspunkt1x = Bogenmittex;
        Bemassungspunkt1y = Bogenmittey;
        Bemassungspunkt2x = Bogenmittex + r * ex;
        Bemassungspunkt2y = Bogenmittey + r * ey;
        messstiftkopieren();
        if (textwarten(strecke(6, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y))) {
          messstufesetzen(5);
          messstiftxor();
          return;
        }
        bemassungerzeugen(6, 0, 0, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y,
                          Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y);
        stufenzuruecksetzen();
        return;
      }
      // The two values use different units: Messwinkel1 is the direction in degrees, Messwinkel2
      // the perpendicular in radians. A direction of 30 gives 120 degrees, about 2.094.
      Messwinkel1 = a;
      Messwinkel2 = float((double(a) + 90) * M_PI / 180);
      // The diameter's ends lie opposite each other, the second on the side of the click. With
      // centre (50, 50), radius 10 and direction 0 they are (60, 50) and (40, 50).
      Bemassungspunkt2x = Bogenmittex + r * ex;
      Bemassungspunkt2y = Bogenmittey + r * ey;
      Bemassungspunkt1x = Bogenmittex - r * ex;
      Bemassungspunkt1y = Bogenmittey - r * ey;
      break;
    }
    case 312:
      Mehrfachmasszaehler = 0;  // a new multiple dimension starts with the first spacing
      break;
    case 313:
      flaechenmessen_klick(1, X, Y);
      break;
    case 316:
      masseaddieren_klick(1, X, Y);
      break;
    default:
      break;
  }
}

void messen_klick2(int32_t X, int32_t Y) {
  getippterpunkt(2, Anfangspunktx, Anfangspunkty, X, Y);
  const uint16_t code = Funktionscode;
  if (code == 313) {
    flaechenmessen_klick(2, X, Y);
    return;
  }
  if (code == 316) {
    masseaddieren_klick(2, X, Y);
    return;
  }
  messen_gummiband2();
  stufeweiter(2);
  // The last move may have left the point in world units; without this step weltx and welty would
  // convert it a second time.
  alspixel(2, Anfangspunktx, Anfangspunkty);
  double x = weltx(Anfangspunktx), y = welty(Anfangspunkty);
  stufe2rechnen(x, y);
  Anfangspunktx = x;
  Anfangspunkty = y;
  switch (code) {
    case 304: {
      messstiftkopieren();
      // The dimension line is the picked diameter shifted by the offsets that stufe2rechnen has
      // just set, so it must be computed after that call.
      const double d1x = x + Lotversatz1x, d1y = y + Lotversatz1y, d2x = x + Lotversatz2x, d2y = y + Lotversatz2y;
      if (textwarten(strecke(5, d1x, d1y, d2x, d2y))) {
        messstufesetzen(5);
        messstiftxor();
        return;
      }
      bemassungerzeugen(5, 0, 0, d1x, d1y, d2x, d2y, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x,
                        Bemassungspunkt2y);
      stufenzuruecksetzen();
      break;
    }
    case 306:
      messstiftkopieren();
      if (textwarten(bogenlaengetext())) {
        messstufesetzen(5);
        messstiftxor();
        return;
      }
      bemassungerzeugen(11, 0, 0, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y,
                        Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x, Bemassungspunkt4y, false);
      stufenzuruecksetzen();
      break;
    case 310:
    case 319: {
      int32_t i = 0;
      edit::liniesuchen(X, Y, i, 1);
      zweitesObjekt = i;
      Liniensegment2 = core::Polygonsegment;
      // Two edges of one polygon are allowed as legs; only the same edge of the same object is
      // refused.
      if (i == 0 || (i == aktuellesObjekt && Liniensegment2 == Liniensegment1)) {
        stufenzuruecksetzen();
        return;
      }
      linielesen(aktuellesObjekt, Liniensegment1, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x,
                 Bemassungspunkt2y);
      linielesen(zweitesObjekt, Liniensegment2, Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x,
                 Bemassungspunkt4y);
      const double a1x = Bemassungspunkt1x, a1y = Bemassungspunkt1y, a2x = Bemassungspunkt2x, a2y = Bemassungspunkt2y;
      const double b1x = Bemassungspunkt3x, b1y = Bemassungspunkt3y, b2x = Bemassungspunkt4x, b2y = Bemassungspunkt4y;
      // Parallel legs have no vertex; (0, 0) from the intersection is a real
      // vertex only when both lines pass through the origin.
      if (parallel(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y)) {
        stufenzuruecksetzen();
        return;
      }
      core::schnittpunktberechnen(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, Bogenmittex, Bogenmittey);
      if (Bogenmittex == 0 && Bogenmittey == 0 &&
          !(durchursprung(a1x, a1y, a2x, a2y) && durchursprung(b1x, b1y, b2x, b2y))) {
        stufenzuruecksetzen();
        return;
      }
      const double sx = Bogenmittex, sy = Bogenmittey;
      // The first click chooses the side of the vertex. With the vertex at (0, 0), ends (-4, 0)
      // and (6, 0) and a click at (3, 0), 3 is not between 0 and -4, so the leg ends at (6, 0).
      // Testing both axes covers horizontal and vertical lines.
      if (!(messzwischen(Messpunktx, sx, a1x) || messzwischen(Messpunkty, sy, a1y))) {
        Bemassungspunkt1x = a2x;
        Bemassungspunkt1y = a2y;
      }
      if (!(messzwischen(Anfangspunktx, sx, b1x) || messzwischen(Anfangspunkty, sy, b1y))) {
        Bemassungspunkt3x = b2x;
        Bemassungspunkt3y = b2y;
      }
      float w1 = 0, w2 = 0;
      core::winkelberechnen(sx, sy, Bemassungspunkt1x, Bemassungspunkt1y, w1);
      core::winkelberechnen(sx, sy, Bemassungspunkt3x, Bemassungspunkt3y, w2);
      // The end angle must not lie below the start, or the sweep would be negative: 350 and 20
      // become 350 and 380, a sweep of 30.
      if (w2 < w1) w2 += 360;
      Messwinkel1 = w1;
      Messwinkel2 = w2;
      break;
    }
    case 311:
      // A horizontal chain takes the height of the first point and a vertical one its x, so the
      // measured distance runs along one axis.
      if (Kettehorizontal == 1) Anfangspunkty = Messpunkty;
      if (Kettevertikal == 1) Anfangspunktx = Messpunktx;
      break;
    default:
      break;
  }
}

void messen_klick3(int32_t X, int32_t Y) {
  getippterpunkt(3, Messpunkt3x, Messpunkt3y, X, Y);
  const uint16_t code = Funktionscode;
  if (code == 316) {
    masseaddieren_klick(3, X, Y);
    return;
  }
  messen_gummiband3();
  // Everything goes back to the first stage here. The branches below that wait for a text or go on
  // as a chain set stage 5 or 4 again; the others are finished.
  stufenzuruecksetzen();
  ankerloeschen();
  messstiftkopieren();
  alspixel(3, Messpunkt3x, Messpunkt3y);
  double x = weltx(Messpunkt3x), y = welty(Messpunkt3y);
  stufe3rechnen(x, y, true);
  Messpunkt3x = x;
  Messpunkt3y = y;
  switch (code) {
    case 301:
    case 318:
    case 311:
    case 312: {
      double d1x = 0, d1y = 0, d2x = 0, d2y = 0;
      masslinie3(d1x, d1y, d2x, d2y);
      const bool kette = code != 301;
      if (code == 311 || code == 312) Hilfslinienbeginn = Abstand - double(Masshilfslinienlaenge);
      if (kette) Versatzrichtung = Messwinkel2;
      const bool warten = textwarten(strecke(2, d1x, d1y, d2x, d2y));
      // Only the global changes; the local code stays 318 for the rest of this call. The fourth
      // and fifth clicks then take the chain branches, and messenbeenden restores the code.
      if (code == 318) Funktionscode = 311;  // further clicks continue as a chain
      if (warten) {
        if (kette) {
          // The fifth click creates the link from this buffer: the line's ends, then the previous
          // and the next measured point, then the placement point.
          Kettenpuffer = {d1x, d1y, d2x, d2y, Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty, x, y};
          Kettenglied = 1;
          // the placement preview shows the pending dimension line
          Bemassungspunkt3x = d1x;
          Bemassungspunkt3y = d1y;
          Bemassungspunkt4x = d2x;
          Bemassungspunkt4y = d2y;
        }
        messstufesetzen(5);
      } else {
        bemassungerzeugen(2, 0, 0, d1x, d1y, d2x, d2y, Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty);
        if (kette) {
          messstufesetzen(4);
          messstiftxor();
        }
      }
      // Moved only after this dimension has used the old distance, and also when it still waits
      // for its text. With 50 and a spacing of 10 the next line lies at 60.
      if (code == 312) Abstand += Mehrfachmassabstand;
      break;
    }
    case 307:
    case 308:
    case 309:
      if (textwarten(pfeiltext())) {
        messstufesetzen(5);
        break;
      }
      pfeilerzeugen();
      break;
    case 310:
      // always made now: its text stands at the third point
      if (Masszahlmanuell > 0) {
        snap::winkeltextbilden(Eingabetext, Bogenmittex, Bogenmittey, Bemassungspunkt1x, Bemassungspunkt1y,
                               Bemassungspunkt3x, Bemassungspunkt3y);
        if (Masszahlmanuell == 1 || Masszahlmanuell == 3) snap::textausdehnungmessen();
      }
      winkelmitsymbolerzeugen();
      break;
    case 319:
      // No text position is defined for this type: made now whatever the
      // text mode says.
      winkelmitbogenerzeugen();
      break;
    default:
      break;
  }
}

void messen_klick4(int32_t X, int32_t Y) {
  getippterpunkt(4, Messpunkt4x, Messpunkt4y, X, Y);
  messen_gummiband4();
  ankerloeschen();
  messstiftkopieren();
  const uint16_t code = Funktionscode;
  if (code != 311 && code != 312) return;
  alspixel(4, Messpunkt4x, Messpunkt4y);
  const double fx = weltx(Messpunkt4x), fy = welty(Messpunkt4y);
  stufe4rechnen(fx, fy);
  Messpunkt4x = fx;
  Messpunkt4y = fy;
  // The next measured point is read from Fangpunkt, which makes sense only after stufe4rechnen has
  // run for this click.
  const double nx = Fangpunktx, ny = Fangpunkty;
  const double b3x = Bemassungspunkt3x, b3y = Bemassungspunkt3y, b4x = Bemassungspunkt4x, b4y = Bemassungspunkt4y;
  if (textwarten(strecke(2, b3x, b3y, b4x, b4y))) {
    // A chain link starts where the last one ended; a multiple dimension measures each time from
    // the first point.
    const double vx = code == 311 ? Anfangspunktx : Messpunktx;
    const double vy = code == 311 ? Anfangspunkty : Messpunkty;
    Kettenpuffer = {b3x, b3y, b4x, b4y, vx, vy, nx, ny, 0, 0};
    ++Kettenglied;
    messstufesetzen(5);
  } else {
    if (code == 311) {
      bemassungerzeugen(2, 0, 0, b3x, b3y, b4x, b4y, Anfangspunktx, Anfangspunkty, nx, ny);
      // The chain's start moves on only once the link exists. For a waiting link messen_klick5
      // does this instead, using the buffered next point.
      Anfangspunktx = nx;
      Anfangspunkty = ny;
    } else {
      bemassungerzeugen(2, 0, 0, b3x, b3y, b4x, b4y, Messpunktx, Messpunkty, nx, ny);
    }
    messstiftxor();
  }
  if (code == 312) Abstand += Mehrfachmassabstand;
}

void messen_klick5(int32_t X, int32_t Y) {
  messen_gummiband5();
  stufenzuruecksetzen();
  messstiftkopieren();
  ankerloeschen();
  // The text position stays in pixels, as bemassungerzeugen expects it, while the other points are
  // world units.
  const double tx = Messpunkt5x, ty = Messpunkt5y;
  switch (Funktionscode) {
    case 301:
    case 318: {
      double d1x = 0, d1y = 0, d2x = 0, d2y = 0;
      masslinie3(d1x, d1y, d2x, d2y);
      bemassungerzeugen(2, tx, ty, d1x, d1y, d2x, d2y, Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty);
      break;
    }
    case 304:
      bemassungerzeugen(5, tx, ty, Anfangspunktx + Lotversatz1x, Anfangspunkty + Lotversatz1y,
                        Anfangspunktx + Lotversatz2x, Anfangspunkty + Lotversatz2y, Bemassungspunkt1x,
                        Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y);
      break;
    case 305:
      bemassungerzeugen(6, tx, ty, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y,
                        Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y);
      break;
    case 311:
    case 312: {
      const Kettendimension k = Kettenpuffer;
      bemassungerzeugen(2, tx, ty, k.linie1x, k.linie1y, k.linie2x, k.linie2y, k.vorherx, k.vorhery, k.naechsterx,
                        k.naechstery);
      if (Funktionscode == 311) {
        Anfangspunktx = k.naechsterx;
        Anfangspunkty = k.naechstery;
      }
      // The reset above has cleared the stages, so the chain must be put back into stage 4 to
      // accept its next point.
      messstufesetzen(4);
      messstiftxor();
      break;
    }
    case 307:
    case 308:
    case 309: {
      // the text slides along the shoulder to the foot of the click
      const double kx = std::nearbyint(pixelx(Anfangspunktx)), ky = std::nearbyint(pixely(Anfangspunkty));
      const double ex = std::nearbyint(pixelx(Messpunkt3x));
      double hx = 0, hy = 0;
      core::lotfusspunkt(kx, ky, ex, ky, tx, ty, hx, hy);
      // The offset counts from the shoulder's outer end, less the text width when the shoulder
      // runs right. With knee 100, end 200, width 40 and foot 150 it is 150 - 160 = -10; with end
      // 50 and foot 70 it is 20.
      Massversatz = hx - (ex > kx ? ex - Textbreite : ex);
      pfeilerzeugen();
      break;
    }
    case 306:
      // For the arc length the offset is an angle in degrees, the direction from the centre to the
      // cursor that the preview left in Textversatz, and not a pixel distance as for the arrows.
      Massversatz = Textversatz;
      bemassungerzeugen(11, 0, 0, Bemassungspunkt1x, Bemassungspunkt1y, Bemassungspunkt2x, Bemassungspunkt2y,
                        Bemassungspunkt3x, Bemassungspunkt3y, Bemassungspunkt4x, Bemassungspunkt4y);
      break;
    case 310:
      winkelmitsymbolerzeugen();
      break;
    case 319:
      winkelmitbogenerzeugen();
      break;
    case 313:
      flaechenmessen_klick(5, X, Y);
      break;
    default:
      break;
  }
}

void messen_clr() {
  for (int s = 1; s <= 5; ++s) {
    if (klickstufe(s) != 1) continue;
    switch (s) {
      case 1: messen_gummiband1(); break;
      case 2: messen_gummiband2(); break;
      case 3: messen_gummiband3(); break;
      case 4: messen_gummiband4(); break;
      default: messen_gummiband5(); break;
    }
  }
  // The anchor goes last because the draw routines above need it to find the figure they erase.
  ankerloeschen();
}

void messenbeenden() {
  // an open area polygon is measured and its label waits for a position; a
  // cancel from outside (an undo, a dialog) drops it
  if (Funktionscode == 313 && Abbruchlaeuft != 1 && flaechenmessen_beenden()) return;
  // Reached when no area label was left waiting. The band must be erased before the stages are
  // reset, since the stage selects the routine.
  switch (aktuellestufe()) {
    case 1: messen_gummiband1(); break;
    case 2: messen_gummiband2(); break;
    case 3: messen_gummiband3(); break;
    case 4: messen_gummiband4(); break;
    case 5: messen_gummiband5(); break;
    default: break;
  }
  stufenzuruecksetzen();
  ankerloeschen();
  Kettenglied = 0;
  figurabschliessen();
  if (Funktionscode == 316) masseaddieren_beenden();
  // Set last because the test for 316 above still needs the running code. This also turns a 318
  // that continued as 311 back into the chosen tool.
  Funktionscode = Messfunktionscode;
}

Einheiteneintraege messen_eintraege() {
  Einheiteneintraege e;
  // The position in each list is the click stage less one. Of the two cancel entries, abbruch ends
  // the measurement while clr only erases and leaves the stage as it is.
  e.klick = {messen_klick1, messen_klick2, messen_klick3, messen_klick4, messen_klick5};
  e.bewegung = {messen_bewegung1, messen_bewegung2, messen_bewegung3, messen_bewegung4, messen_bewegung5};
  e.abbruch = messenbeenden;
  e.clr = messen_clr;
  return e;
}

}  // namespace kv::tools
