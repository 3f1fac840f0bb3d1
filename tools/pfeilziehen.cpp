/*
 * Carries a drag with the pointer tool from the press to the finished change. griffcode tells
 * which handle or move a press means, ziehenbewegung previews it at the snapped point, and
 * ziehenklick applies it by scaling (110 to 118 without 113) or moving (119). The steps share
 * global state: Punkt1 is the start, Punkt2 the current point, and the anchor is where the preview
 * was last drawn. Drawing the same figure again at the anchor erases it, so this must happen
 * before Punkt1 or Funktionscode changes. Applying gathers the old and new places in Auswahlrahmen
 * before the redraw.
 */
#include "tools/pfeilziehen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/ansichten.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "edit/duplizieren.h"
#include "edit/markieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "platform/canvas.h"
#include "render/linienrenderer.h"
#include "snap/fangen.h"
#include "tools/transformvorschau.h"
#include "tools/werkzeugrahmen.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;

namespace {

// Services are optional: one that is not set is skipped silently.
template <class F, class... A>
void pfeildienst(const F& f, A... a) {
  if (f) f(a...);
}

// 113 lies inside the range but is no handle; ziehenklick applies nothing for it.
bool istgriff(uint16_t code) { return code >= 110 && code <= 118 && code != 113; }

// ---- the selection frame Auswahlrahmen (scaled world units, 10 pixels outside) ----

void rahmenberechnen(double l, double u, double r, double o) {
  // Starts the frame afresh from bounds given as minimum and maximum. A left side at pixel length
  // 200 becomes 190, a right side at 200 becomes 210.
  Auswahlrahmen = {render::pixelrunden(core::pixellaenge(l)) - 10, render::pixelrunden(core::pixellaenge(u)) - 10,
                   render::pixelrunden(core::pixellaenge(r)) + 10, render::pixelrunden(core::pixellaenge(o)) + 10};
}

// Only ever grows the frame, so rahmenberechnen has to run first with the old place; this then
// adds the new one.
void rahmenerweitern(double l, double u, double r, double o) {
  Auswahlrahmen[0] = std::min(Auswahlrahmen[0], render::pixelrunden(core::pixellaenge(l)) - 10);
  Auswahlrahmen[1] = std::min(Auswahlrahmen[1], render::pixelrunden(core::pixellaenge(u)) - 10);
  Auswahlrahmen[2] = std::max(Auswahlrahmen[2], render::pixelrunden(core::pixellaenge(r)) + 10);
  Auswahlrahmen[3] = std::max(Auswahlrahmen[3], render::pixelrunden(core::pixellaenge(o)) + 10);
}

void aufgezogenenrahmenerweitern() {
  if (Rahmenanzeige != 1) return;
  // The corners of the drawn frame lie in the order in which it was dragged, so minimum and
  // maximum are sorted out here.
  rahmenerweitern(std::min(AufgezogenerRahmen[0], AufgezogenerRahmen[2]),
                  std::min(AufgezogenerRahmen[1], AufgezogenerRahmen[3]),
                  std::max(AufgezogenerRahmen[0], AufgezogenerRahmen[2]),
                  std::max(AufgezogenerRahmen[1], AufgezogenerRahmen[3]));
}

// Empty bounds have their minimum above their maximum, so the first point added within a million
// units replaces both sides.
void grenzenleeren() {
  Rahmenlinks = 1000000;
  Rahmenunten = 1000000;
  Rahmenrechts = -1000000;
  Rahmenoben = -1000000;
}

// The old frame goes: a single object's point markers, otherwise the frame.
void rahmenwegnehmen() {
  if (Einzelobjektaktiv == 1 && core::punktmarkenloeschen)
    core::punktmarkenloeschen();
  else
    pfeildienst(edit::rahmenloeschen);
}
void neuzeichnen() { pfeildienst(edit::auswahldienste().Figurzeichnen); }

// ---- the preview ----

void rechteck(platform::Canvas& c, double x1, double y1, double x2, double y2) {
  const platform::Point p[5] = {{render::pixelrunden(x1), render::pixelrunden(y1)},
                                {render::pixelrunden(x2), render::pixelrunden(y1)},
                                {render::pixelrunden(x2), render::pixelrunden(y2)},
                                {render::pixelrunden(x1), render::pixelrunden(y2)},
                                {render::pixelrunden(x1), render::pixelrunden(y1)}};
  c.polyline(p, 5);
}

// The corner of a handle and the corner that stays, in pixels.
struct Ecken {
  double griffx, griffy, festx, festy;
};

// The fixed corner is the one diagonally opposite the handle. The pairing must agree with fx and
// fy in griffanwenden, or the result would differ from the preview.
Ecken eckenvon(uint16_t code, const Rahmenpixel& r) {
  switch (code) {
    case 111: return {r.links, r.oben, r.rechts, r.unten};
    case 114: return {r.rechts, r.oben, r.links, r.unten};
    case 110: return {r.links, r.unten, r.rechts, r.oben};
    default: return {r.rechts, r.unten, r.links, r.oben};  // 112
  }
}

// The figure of the current code with the cursor at (x, y).
void figur(double x, double y) {
  // The crosshair is part of the figure, so the repeated call that erases the figure takes the
  // crosshair along.
  pfeildienst(core::hauptfenster().fadenkreuzzeichnen, double(render::pixelrunden(x)), double(render::pixelrunden(y)));
  const uint16_t code = Funktionscode;
  // The objects themselves are previewed here, shifted by the distance from the start point; a
  // plain frame is drawn only when Rahmenvorschauverschieben is 1.
  if (code == 119 && Rahmenvorschauverschieben != 1) {
    transformvorschau(x - Punkt1x, y - Punkt1y);
    return;
  }
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  // Unrounded on purpose: the proportions are computed exactly and rounding comes last, in
  // rechteck.
  const Rahmenpixel r = rahmenpixel(false);
  switch (code) {
    case 110:
    case 111:
    case 112:
    case 114: {
      // The rectangle keeps the frame's proportions: its height follows the width.
      const Ecken e = eckenvon(code, r);
      const double breite = e.griffx - e.festx;
      // A frame without width has no proportions to keep, and the next line divides by it.
      if (breite == 0) return;
      // Only the cursor's x counts. With the fixed corner (100, 100), the handle (300, 200) and x
      // = 200, neuy is 100 + 100 * 100 / 200 = 150.
      const double neuy = e.festy + (x - e.festx) * (e.griffy - e.festy) / breite;
      rechteck(*c, e.festx, e.festy, x, neuy);
      return;
    }
    case 115: rechteck(*c, r.links, y, r.rechts, r.unten); return;
    case 116: rechteck(*c, r.links, r.oben, r.rechts, y); return;
    case 117: rechteck(*c, x, r.oben, r.rechts, r.unten); return;
    case 118: rechteck(*c, r.links, r.oben, x, r.unten); return;
    case 119: {
      const double dx = x - Punkt1x, dy = y - Punkt1y;
      rechteck(*c, r.links + dx, r.oben + dy, r.rechts + dx, r.unten + dy);
      return;
    }
    default: return;
  }
}

// ---- the F8 cycle of the drag's reference point ----

void naechsterfuehrungspunkt() {
  // The start point is remembered when the cycle begins, so that it can be restored after the last
  // reference point.
  if (Fuehrungspunktindex == 0) {
    Griffpunktx = Punkt1x;
    Griffpunkty = Punkt1y;
  }
  if (Einzelobjektaktiv == 1) {
    const int32_t n = objektpunktanzahl;
    if (Fuehrungspunktindex >= n || n < 1) {
      Punkt1x = Griffpunktx;
      Punkt1y = Griffpunkty;
      Fuehrungspunktindex = 0;
      return;
    }
    // The object's points are world ÷ Zoomfaktor; as whole pixels.
    const size_t k = size_t(Fuehrungspunktindex + 1);
    Punkt1x = render::pixelrunden(core::objektpunkteX[k] - core::ursprungpixelx());
    Punkt1y = render::pixelrunden(core::objektpunkteY[k] - core::ursprungpixely());
    ++Fuehrungspunktindex;
    return;
  }
  const Rahmenpixel r = rahmenpixel(false);
  const double mx = (r.links + r.rechts) / 2, my = (r.oben + r.unten) / 2;
  // Clockwise from the top left corner with the side centres in between, then the middle. The
  // tenth step finds index 9 and returns to the start point.
  const double punkte[9][2] = {{r.links, r.oben},   {mx, r.oben},     {r.rechts, r.oben},
                               {r.rechts, my},      {r.rechts, r.unten}, {mx, r.unten},
                               {r.links, r.unten},  {r.links, my},    {mx, my}};
  if (Fuehrungspunktindex >= 9 || Fuehrungspunktindex < 0) {
    Punkt1x = Griffpunktx;
    Punkt1y = Griffpunkty;
    Fuehrungspunktindex = 0;
    return;
  }
  Punkt1x = punkte[Fuehrungspunktindex][0];
  Punkt1y = punkte[Fuehrungspunktindex][1];
  ++Fuehrungspunktindex;
}

// ---- applying ----

// Scales about the fixed side of handle `code` by the release point Punkt2.
void griffanwenden(uint16_t code) {
  // Local copies, because markierungauswerten overwrites the globals while the old bounds are
  // still needed to find the fixed side.
  const double l = Rahmenlinks, u = Rahmenunten, r = Rahmenrechts, o = Rahmenoben;
  rahmenberechnen(l, u, r, o);
  rahmenwegnehmen();
  // The handle code was passed as a parameter, so the tool can go back to 100 here.
  Funktionscode = 100;
  const double breite = r - l, hoehe = o - u;
  const double xw = core::weltx(Punkt2x);
  const double yw = core::welty(Punkt2y);
  double s = 0;
  bool inx = true, iny = true;  // the directions that scale
  double fx = 0, fy = 0;        // the fixed corner or side (world)
  // s is the distance of the release point from the fixed side divided by the old size. With
  // bounds 0 to 100 and handle 117, a release at 50 gives 0.5; one at 150 gives -0.5, which
  // mirrors. The corner handles take s from the width alone, as the preview does.
  switch (code) {
    case 111: s = breite != 0 ? (r - xw) / breite : 0; fx = r; fy = o; break;
    case 114: s = breite != 0 ? (xw - l) / breite : 0; fx = l; fy = o; break;
    case 110: s = breite != 0 ? (r - xw) / breite : 0; fx = r; fy = u; break;
    case 112: s = breite != 0 ? (xw - l) / breite : 0; fx = l; fy = u; break;
    case 117: s = breite != 0 ? (r - xw) / breite : 0; fx = r; iny = false; break;
    case 118: s = breite != 0 ? (xw - l) / breite : 0; fx = l; iny = false; break;
    case 115: s = hoehe != 0 ? (o - yw) / hoehe : 0; fy = o; inx = false; break;
    case 116: s = hoehe != 0 ? (yw - u) / hoehe : 0; fy = u; inx = false; break;
    default: break;
  }
  // s is 0 when the frame has no extent in that direction or the release lies exactly on the fixed
  // side. Then nothing is scaled and no undo step is opened.
  if (s != 0 && std::isfinite(s)) {
    core::undokopieanlegen();
    edit::objekteskalieren(inx ? s : 1, iny ? s : 1);
    edit::markierungauswerten();
    // Where the fixed side went: the same side of the new bounds, or the
    // opposite one when the drag crossed it (a negative factor).
    auto bild = [s](double fest, double klein, double gross, double altklein) {
      // With old bounds 0 to 100, fixed side 100 and s = 0.5, the new maximum is taken; with s =
      // -0.5 the objects lie beyond the fixed side and the new minimum is taken.
      const bool kleinseite = fest == altklein;
      return (s > 0) == kleinseite ? klein : gross;
    };
    const double bx = inx ? bild(fx, Rahmenlinks, Rahmenrechts, l) : 0;
    const double by = iny ? bild(fy, Rahmenunten, Rahmenoben, u) : 0;
    // Scaling need not leave the fixed side in place, so the objects are moved back. If they span
    // 20 to 70 after s = 0.5 and the fixed side was 100, the shift is 30 and they end at 50 to
    // 100.
    edit::objekteverschieben(inx ? fx - bx : 0, iny ? fy - by : 0);
    edit::markierungauswerten();
    rahmenerweitern(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  }
  Rahmensichtbar = 0;
  neuzeichnen();
}

void blattanwenden(double dx, double dy) {
  if (Einzelobjektaktiv == 1) {
    for (int32_t k = 1; k <= objektpunktanzahl && k < core::Punktpuffergroesse; ++k) {
      // The point buffer is in pixels, so it takes dx directly, while the drawing below needs the
      // distance as a world length.
      core::objektpunkteX[size_t(k)] -= dx;
      core::objektpunkteY[size_t(k)] -= dy;
    }
  }
  // The whole drawing moves the other way, guide lines included: the sheet
  // moves against the drawing, not against a part of it. No undo step.
  core::markierungsichern();
  // Everything is marked only so that the move reaches it; the user's marking is saved before and
  // put back after.
  edit::allesmarkieren();
  edit::eingelesenesverschieben(core::weltlaenge(-dx), core::weltlaenge(-dy));
  core::markierungwiederherstellen();
  // The view and sheet origins are shifted by whole units, so the distance is rounded once and
  // used for both.
  const int32_t rx = render::pixelrunden(core::weltlaenge(dx)), ry = render::pixelrunden(core::weltlaenge(dy));
  for (int v = 1; v <= core::Ansichtenmax; ++v) {
    if (core::Ansichtsnamen[size_t(v)].empty()) continue;
    std::string& satz = core::Ansichten[size_t(v)];
    // A record too short to hold the y origin's four bytes is skipped, which keeps the copies
    // below inside the string. memcpy is used because the offset need not be aligned.
    if (satz.size() < core::ansicht::Ursprungy + 4) continue;
    for (size_t off : {core::ansicht::Ursprungx, core::ansicht::Ursprungy}) {
      int32_t wert = 0;
      std::memcpy(&wert, satz.data() + off, 4);
      wert -= off == core::ansicht::Ursprungx ? rx : ry;
      std::memcpy(satz.data() + off, &wert, 4);
    }
  }
  for (int32_t b = 1; b <= Blattanzahl && b < int32_t(Blattdaten.size()); ++b) {
    // The current sheet keeps its origin while the drawing and the other sheets move the opposite
    // way; that is what makes it appear moved.
    if (b == aktuellesBlatt) continue;
    Blattdaten[size_t(b)][0] -= rx;
    Blattdaten[size_t(b)][1] -= ry;
  }
  Bezugspunktx -= core::weltlaenge(dx);
  Bezugspunkty -= core::weltlaenge(dy);
  Blattverschieben = 0;
  if (Einzelobjektaktiv == 1) {
    Markierungaktiv = 0;
    grenzenleeren();
  } else {
    edit::markierungauswerten();
  }
  Zeichnensperre = 0;
  neuzeichnen();
  Funktionscode = 100;
}

void masstextanwenden(double wx, double wy) {
  int32_t i = aktuellesObjekt;
  if (i >= 1 && i <= core::Objektanzahl) {
    // Marked only while the undo copy is made, so that the copy includes the dimension; the mark
    // goes again below.
    core::Markiert[size_t(i)] = 1;
    Sicherungsfunktionscode = -1;
    {
      const core::Eintragsfolge folge{&i};  // opening the step may renumber the dimension
      core::undokopieanlegen();
    }
    if (i > 0) {
      core::Markiert[size_t(i)] = 0;
      // Must run before the loop that adds wx and wy to the text box, otherwise the text would
      // move by twice the distance.
      edit::setzemasstextposition(i, Masstextrahmenx[1] + wx, Masstextrahmeny[1] + wy);
    }
  }
  grenzenleeren();
  // The text box is measured twice, before and after its shift, so that Auswahlrahmen covers both
  // places. Its corners are numbered 1 to 4.
  for (int k = 1; k <= 4; ++k) core::grenzenerweitern(Masstextrahmenx[size_t(k)], Masstextrahmeny[size_t(k)]);
  rahmenberechnen(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  for (int k = 1; k <= 4; ++k) {
    Masstextrahmenx[size_t(k)] += wx;
    Masstextrahmeny[size_t(k)] += wy;
  }
  grenzenleeren();
  for (int k = 1; k <= 4; ++k) core::grenzenerweitern(Masstextrahmenx[size_t(k)], Masstextrahmeny[size_t(k)]);
  rahmenerweitern(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  Rahmensichtbar = 1;
  neuzeichnen();
  Funktionscode = 100;
}

void objekteanwenden(double wx, double wy, double pdx, double pdy) {
  // Stretching applies to a drawn frame with partial moving switched on, but not to a freshly
  // loaded symbol, which moves as a whole.
  const bool strecken = Rahmenanzeige == 1 && Teilverschieben == 1 && Symbolgeladen == 0;
  const int32_t n = std::min(core::Objektanzahl, core::Eintraganzahl);
  if (strecken) {
    // The snapshot takes the partly marked entries along.
    core::markierungsichern();
    for (int32_t i = 1; i <= n; ++i)
      if (core::Rahmenmarkiert[size_t(i)] == 1) core::Markiert[size_t(i)] = 1;
  }
  // Placing a loaded symbol opens no undo step here.
  if (Symbolgeladen != 1) {
    // Every drag is its own undo step, also right after another drag.
    Sicherungsfunktionscode = -1;
    core::undolagekopieanlegen();  // the drag changes places only
  }
  // The marks added for the snapshot are taken off again before duplicating and moving, so partly
  // marked entries are not treated as wholly marked.
  if (strecken) core::markierungwiederherstellen();
  // With Ctrl the copy is made before the move, while both still lie in the same place, and after
  // the undo step, so that undoing covers it.
  if (Strgtaste == 1) edit::markierteduplizieren();
  if (Einzelobjektaktiv == 1) edit::objektgrenzenberechnen();
  if (strecken)
    rahmenberechnen(Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben);
  else
    rahmenberechnen(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  aufgezogenenrahmenerweitern();
  // The old frame must go before the move changes the bounds it was drawn from.
  rahmenwegnehmen();
  Funktionscode = 100;
  if (strecken)
    edit::teilmarkierteverschieben(wx, wy);
  else
    edit::objekteverschieben(wx, wy);
  if (Einzelobjektaktiv == 1) {
    for (int32_t k = 1; k <= objektpunktanzahl && k < core::Punktpuffergroesse; ++k) {
      core::objektpunkteX[size_t(k)] += pdx;
      core::objektpunkteY[size_t(k)] += pdy;
    }
    edit::objektgrenzenberechnen();
  } else {
    edit::markierungauswerten();
  }
  if (strecken)
    rahmenerweitern(Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben);
  else
    rahmenerweitern(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  aufgezogenenrahmenerweitern();
  // A loaded symbol has no old place in the drawing to clear, so the frame is started again from
  // the new bounds alone.
  if (Symbolgeladen == 1) rahmenberechnen(Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  Symbolgeladen = 0;
  Rahmensichtbar = 1;
  if (Hilfslinieverlaengert == 1) {
    // An infinite guide line among the marked: its bounds were cut to the view.
    Rahmensichtbar = 0;
    Hilfslinieverlaengert = 0;
  }
  neuzeichnen();
}

void ziehenanwenden() {
  // The distance is kept in both units: world lengths for the stored objects, pixels for the point
  // buffer.
  const double pdx = Punkt2x - Punkt1x, pdy = Punkt2y - Punkt1y;
  const double wx = core::weltlaenge(pdx), wy = core::weltlaenge(pdy);
  // A drag that did not move, or to no usable point, changes nothing.
  if (!std::isfinite(wx) || !std::isfinite(wy) || (wx == 0 && wy == 0)) {
    Blattverschieben = 0;
    Funktionscode = 100;
    neuzeichnen();
    return;
  }
  // The order decides: a sheet drag wins over a dimension text, and that over the marked objects.
  // Each of the three branches sets Funktionscode back to 100 itself.
  if (Blattverschieben == 1) {
    blattanwenden(pdx, pdy);
    return;
  }
  if (Markierungunterdrueckt == 1) {
    masstextanwenden(wx, wy);
    return;
  }
  objekteanwenden(wx, wy, pdx, pdy);
}

}  // namespace

// Takes the frame from the sheet, the drawn rectangle or the marked bounds, in that order of
// precedence, so preview and hit test work on the same one.
Rahmenpixel rahmenpixel(bool runden) {
  double l, u, r, o;
  if (Blattverschieben == 1) {
    l = Blattx;
    u = Blatty;
    r = double(Blattx) + Blattbreite;
    o = double(Blatty) + Blatthoehe;
  } else if (Rahmenanzeige == 1) {
    l = std::min(AufgezogenerRahmen[0], AufgezogenerRahmen[2]);
    u = std::min(AufgezogenerRahmen[1], AufgezogenerRahmen[3]);
    r = std::max(AufgezogenerRahmen[0], AufgezogenerRahmen[2]);
    o = std::max(AufgezogenerRahmen[1], AufgezogenerRahmen[3]);
  } else {
    l = Rahmenlinks;
    u = Rahmenunten;
    r = Rahmenrechts;
    o = Rahmenoben;
  }
  // The smallest world y becomes oben. Handles at the top therefore move Rahmenunten, and
  // Rahmenoben stays fixed.
  Rahmenpixel p{core::pixelx(l), core::pixely(u), core::pixelx(r), core::pixely(o)};
  if (runden) {
    p.links = render::pixelrunden(p.links);
    p.oben = render::pixelrunden(p.oben);
    p.rechts = render::pixelrunden(p.rechts);
    p.unten = render::pixelrunden(p.unten);
  }
  return p;
}

uint16_t griffcode(double x, double y) {
  // With Alt held, a press anywhere moves, even on a handle or outside the frame.
  if (Alttaste == 1) return 119;
  const Rahmenpixel p = rahmenpixel(true);
  const double J = p.links, K = p.oben, L = p.rechts, Q = p.unten;
  const bool breit = Rahmenrechts - Rahmenlinks != 0;
  const bool hoch = Rahmenoben - Rahmenunten != 0;
  // Both limits are exclusive: with mitte = 100, unter = 3 and ueber = 4, whole pixels from 98 to
  // 103 hit.
  auto in = [](double v, double mitte, double unter, double ueber) { return v > mitte - unter && v < mitte + ueber; };
  if (breit && hoch) {
    // Corners are tested before sides, so in a small frame, where the zones overlap, the corner
    // wins. Without width or height there is no corner to scale by.
    if (in(x, J, 3, 4) && in(y, K, 3, 4)) return 111;
    if (in(x, L, 3, 4) && in(y, K, 3, 4)) return 114;
    if (in(x, J, 3, 4) && in(y, Q, 3, 4)) return 110;
    if (in(x, L, 3, 4) && in(y, Q, 3, 4)) return 112;
  }
  // With text marked the side handles are left out, since they would stretch it in one direction
  // only.
  if (Textmarkiert == 0) {
    const double mx = (J + L) / 2, my = (K + Q) / 2;
    if (hoch) {
      if (in(x, mx, 3, 4) && in(y, K, 3, 4)) return 115;
      if (in(x, mx, 3, 4) && in(y, Q, 4, 4)) return 116;
    }
    if (breit) {
      if (in(x, J, 3, 4) && in(y, my, 3, 4)) return 117;
      if (in(x, L, 3, 4) && in(y, my, 3, 4)) return 118;
    }
  }
  // One pixel around the frame still counts as inside. A press farther out gives 0, meaning
  // neither handle nor move.
  if (x >= J - 1 && x <= L + 1 && y >= K - 1 && y <= Q + 1) return 119;
  return 0;
}

void ziehengummiband() {
  // Drawn wherever the snapped point lay, so erased wherever it lies.
  if (!ankergesetzt()) return;
  figur(Ankerx, Ankery);
}

void ziehenbewegung(int32_t X, int32_t Y) {
  // A fixed point keeps the Punkt2 it already has; otherwise snapping sets it from the mouse
  // position.
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  // The old figure is erased first, because naechsterfuehrungspunkt below changes Punkt1, from
  // which the figure of a move is computed.
  if (ankergesetzt()) ziehengummiband();
  ankerloeschen();
  if (Funktionscode == 119 && Fuehrungspunktwechsel == 1) {
    Fuehrungspunktwechsel = 0;
    Strgtaste = 0;  // a copy drag becomes a plain move
    naechsterfuehrungspunkt();
  }
  // The anchor is already cleared here, so after an unusable point the next call does not try to
  // erase a figure that was not drawn.
  if (!std::isfinite(Punkt2x) || !std::isfinite(Punkt2y)) return;
  figur(Punkt2x, Punkt2y);
  pfeildienst(core::hauptfenster().statuszeileaktualisieren);
  // Records the exact point just drawn; erasing works only with the same coordinates.
  ankersetzen(Punkt2x, Punkt2y);
}

// Only sets the request. The step to the next reference point happens in the following
// ziehenbewegung, and the figure is erased here while Punkt1 is still the old one.
void fuehrungspunktweiter() {
  if (ankergesetzt()) ziehengummiband();
  ankerloeschen();
  Fuehrungspunktwechsel = 1;
}

void ziehenklick(int32_t, int32_t) {
  if (ankergesetzt()) ziehengummiband();
  ankerloeschen();
  stufenzuruecksetzen();
  // Read once into a local, because the functions called below set Funktionscode back to 100.
  const uint16_t code = Funktionscode;
  if (code == 119)
    ziehenanwenden();
  else if (istgriff(code))
    griffanwenden(code);
  ankerloeschen();
  if (platform::Canvas* c = gummibandleinwand()) c->setPenWidth(1);
  pfeildienst(core::hauptfenster().cursorclip, uint8_t(0));
}

}  // namespace kv::tools
