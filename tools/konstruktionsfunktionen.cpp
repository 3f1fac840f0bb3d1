// The frame of the construction unit: the stage-1 cross, the pick of the
// reference line, the stage moves with their constrained point and bands,
// the common parts of the clicks, cancel and clear, and the fixed distance.
#include "tools/konstruktionsfunktionen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/auswahl.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "snap/koordinateneingabe.h"
#include "tools/konstruktion_intern.h"
#include "tools/zeichenfunktionen_hilfslinien.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace konstruktion;

Konstruktionsdienste& konstruktionsdienste() {
  static Konstruktionsdienste d;
  return d;
}

namespace konstruktion {

// One instance serves every construction, and it is not reset between them: values set by one
// click stay for the next stage, and a later construction overwrites the fields it uses.
Zustand& zustand() {
  static Zustand z;
  return z;
}

// The bisector 212 picks a line too but is left out, because its first click keeps that line in
// erstelinie and not in Bezugslinie. 210 builds its own reference at the second click.
bool liniencode(uint16_t code) {
  return code == 200 || code == 201 || code == 204 || code == 208 || code == 209;
}

Punkt welt(Punkt p) { return {weltx(p.x), welty(p.y)}; }
Punkt pixel(Punkt w) { return {core::pixelx(w.x), core::pixely(w.y)}; }

// The sine is negated because y grows downwards: 90 degrees gives (0, −1), a step up the screen.
Punkt richtung(double grad) {
  const double r = grad * M_PI / 180;
  return {std::cos(r), -std::sin(r)};
}

float winkel(Punkt a, Punkt b) {
  if (a.x == b.x && a.y == b.y) return 0;
  // The y difference is negated to match richtung: from (0, 0) to (0, 10), which is downwards,
  // atan2 gives −90, and this becomes 270.
  double w = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI;
  if (w < 0) w += 360;
  // A tiny negative angle can round to exactly 360 when 360 is added; this takes it back to 0.
  if (w >= 360) w -= 360;
  return float(w);
}

// Reads the global Bezugslinie, so the reference has to be stored before the call.
Punkt fuss(Punkt q) {
  Punkt f;
  core::lotfusspunkt(Bezugslinie[0], Bezugslinie[1], Bezugslinie[2], Bezugslinie[3], q.x, q.y, f.x, f.y);
  return f;
}

bool schnitt(Punkt a1, Punkt a2, Punkt b1, Punkt b2, Punkt& s) {
  const Punkt u = a2 - a1, v = b2 - b1;
  const double kreuz = u.x * v.y - u.y * v.x;
  const double masz = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
  // kreuz / masz is the sine of the angle between the lines, so the limit does not depend on their
  // lengths. A line of no length gives 0 > 0 and fails as well, which keeps the division below
  // from a zero divisor.
  if (!(std::fabs(kreuz) > masz * 1e-9)) return false;
  const Punkt w = b1 - a1;
  // t runs along a1-a2 and may lie outside 0..1, as the lines count as infinite. For (0, 0)-(10,
  // 0) and (4, −5)-(4, 5), kreuz is 100, t is 40 / 100 = 0.4 and s is (4, 0).
  const double t = (w.x * v.y - w.y * v.x) / kreuz;
  s = a1 + u * t;
  return std::isfinite(s.x) && std::isfinite(s.y);
}

namespace {
int32_t konstruktionsganz(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamped before the cast, since converting a double outside the int32_t range is undefined.
  return int32_t(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}
}  // namespace

// Drawn in XOR, so a second call with the same points takes the line off again. The bands rely on
// this: they are erased by repeating them with unchanged values.
void linie(Punkt a, Punkt b) {
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  c->moveTo(konstruktionsganz(a.x), konstruktionsganz(a.y));
  c->lineTo(konstruktionsganz(b.x), konstruktionsganz(b.y));
}

void kreuz(Punkt p) {
  const auto& f = core::hauptfenster().fadenkreuzzeichnen;
  if (f) f(p.x, p.y);
}

bool linieerzeugen(Punkt a, Punkt b, bool& schrittoffen, bool letzte) {
  if (zustand().hilfs) return hilfslinieanlegen(a, b, hilfslinienstil(), schrittoffen, letzte);
  // Tested before the undo step is opened, so a line of no length leaves no empty step. The
  // negated comparison also turns away NaN.
  if (!(core::weltlaenge(std::hypot(b.x - a.x, b.y - a.y)) > 1e-9)) return false;
  // The caller keeps the flag over all lines of one figure, so the three sides of the
  // parallelogram share one undo step.
  if (!schrittoffen) {
    core::undoschrittanlegen();
    schrittoffen = true;
  }
  const int32_t vorher = core::Objektanzahl;
  core::linieanlegen(Zeichenfarbe, 0, a.x, a.y, b.x, b.y, 0);
  if (!angelegt(vorher)) return false;
  objektfertig(core::Objektanzahl, letzte);
  return true;
}

void blinkenbeenden() {
  // 0 means that no object was picked, so there is nothing to redraw.
  if (aktuellesObjekt != 0) {
    const auto& z = core::hauptfenster().objektzeichnen;
    if (z) z(aktuellesObjekt, 0);
  }
  Blinkende = 1;
  if (konstruktionsdienste().blinken) konstruktionsdienste().blinken(false);
}

}  // namespace konstruktion

namespace {

// Calls a callback only if it is set, so a service nobody has installed is skipped silently.
template <class F, class... A>
void konstruktionsdienst(const F& f, A... a) {
  if (f) f(a...);
}

void stiftkopieren() {
  // gummibandleinwand selects the XOR pen, so the copy mode has to be set after it. The clicks
  // switch to it before they create objects and return with stiftxor.
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
}
void stiftxor() { gummibandleinwand(); }

core::Steuerelemente* elemente() { return core::hauptfensterelemente(); }

bool panelgezeigt() {
  core::Steuerelemente* el = elemente();
  const core::Steuerelement* p = el ? el->finden("Koordinateneingabe") : nullptr;
  return p && p->Visible;
}



// The point of stage `stufe` (pixels).
Punkt stufenpunkt(int stufe) {
  switch (stufe) {
    case 1: return {Punkt1x, Punkt1y};
    case 2: return {Punkt2x, Punkt2y};
    case 3: return {Punkt3x, Punkt3y};
    default: return {Punkt4x, Punkt4y};
  }
}
void stufenpunktsetzen(int stufe, Punkt p) {
  // Valid for stages 1 to 4 only, as the stage directly indexes the tables.
  double* x[] = {&Punkt1x, &Punkt2x, &Punkt3x, &Punkt4x};
  double* y[] = {&Punkt1y, &Punkt2y, &Punkt3y, &Punkt4y};
  *x[stufe - 1] = p.x;
  *y[stufe - 1] = p.y;
}

// Snaps the cursor into the point of the stage, unless the point is fixed.
void fangen(int stufe, int32_t X, int32_t Y) {
  if (Punktfixiert == 1) return;
  Punkt p = stufenpunkt(stufe);
  snap::fangpunktsuchen(X, Y, p.x, p.y);
  stufenpunktsetzen(stufe, p);
}

void koordinatenzeigen() { konstruktionsdienst(core::hauptfenster().koordinaten); }

// The click-point marker moves to the world point w.
void markeverschieben(Punkt w) {
  const auto& marke = core::hauptfenster().klickpunktzeichnen;
  // This call still sees the old Eingabepunkt and takes the marker off there; the call after the
  // assignments draws it at the new place.
  konstruktionsdienst(marke);
  Eingabepunktx = core::pixellaenge(w.x);
  Eingabepunkty = core::pixellaenge(w.y);
  konstruktionsdienst(marke);
}

// The line under the pixel point (reference mode): the entry, its polygon
// edge and its two points (world; an infinite guide line as far as it shows).
bool linieunter(int32_t X, int32_t Y, int32_t& i, int32_t& segment, std::array<double, 4>& l) {
  i = 0;
  edit::liniesuchen(X, Y, i, 1);
  if (i == 0) return false;
  // The search reports the polygon edge only through this global, so it is copied before anything
  // else runs.
  segment = core::Polygonsegment;
  core::holelinie(i, l[0], l[1], l[2], l[3]);
  snap::hilfslinieclippen(i, l[0], l[1], l[2], l[3]);
  return true;
}

// Picks the reference line of 200, 201, 204, 208, 209 at (X, Y).
bool bezugwaehlen(int32_t X, int32_t Y) {
  int32_t i = 0, segment = 0;
  std::array<double, 4> l{};
  if (!linieunter(X, Y, i, segment, l)) return false;
  // Stored before fuss below, which reads it, and only after a hit, so a miss leaves the previous
  // reference alone.
  Bezugslinie = l;
  Zustand& z = zustand();
  z.a1 = winkel({l[0], l[1]}, {l[2], l[3]});
  z.F1 = fuss({Messpunktx, Messpunkty});
  return true;
}

void zurstufe1() {
  stufenzuruecksetzen();
  ankerloeschen();
}

// While a guide-line code is served, the unit runs the construction it
// repeats: the code, the angle and the ratio are the construction's, and
// the guide panel's afterwards (the middle lines 210/211 as 806/808).
// Nested entries leave it to the outermost.
class Hilfsbau {
 public:
  Hilfsbau() {
    const uint16_t bau = bauweise(Funktionscode);
    // Ordinary construction codes have no bauweise and pass through with aktiv_ false, so the
    // destructor then changes nothing.
    if (bau == 0 || zustand().hilfs) return;
    aktiv_ = true;
    code_ = Funktionscode;
    winkel_ = Konstruktionswinkel;
    teilung_ = Konstruktionsteilung;
    Konstruktionswinkel = Hilfslinienwinkel;
    Konstruktionsteilung = Hilfslinienteilung;
    zustand().hilfs = true;
    zustand().hilfscode = code_;
    Funktionscode = bau;
  }
  ~Hilfsbau() {
    if (!aktiv_) return;
    // The ratio is handed back because the middle lines may recompute it: three lines set it to
    // 100 / 4 = 25. The angle is only read, so it needs no such return.
    Hilfslinienteilung = float(Konstruktionsteilung);
    Konstruktionswinkel = winkel_;
    Konstruktionsteilung = teilung_;
    // The second click of the middle lines switches 210 to 211, and the next one switches back.
    // The guide code has to follow, so code_ alone would lose the step from 806 to 808.
    if (Funktionscode == 211)
      Funktionscode = 808;
    else if (Funktionscode == 210)
      Funktionscode = 806;
    else
      Funktionscode = code_;
    zustand().hilfs = false;
  }
  Hilfsbau(const Hilfsbau&) = delete;
  Hilfsbau& operator=(const Hilfsbau&) = delete;

 private:
  bool aktiv_ = false;
  uint16_t code_ = 0;
  double winkel_ = 0, teilung_ = 0;
};

// The arcs of 811/812 take the guide attributes.
class Hilfsbogen {
 public:
  // Arcs are created from the drawing attributes directly, without the guide branch that
  // linieerzeugen has, so the globals are exchanged. Both members are initialised before this body
  // runs and therefore hold the user's values.
  Hilfsbogen() : farbe_(Zeichenfarbe) {
    if (!zustand().hilfs) return;
    Zeichenfarbe = Hilfslinienfarbe;
    Zeichenstift = 0;
    Zeichenlinienstil = hilfsstil(false);
  }
  ~Hilfsbogen() { Zeichenfarbe = farbe_; }
  Hilfsbogen(const Hilfsbogen&) = delete;
  Hilfsbogen& operator=(const Hilfsbogen&) = delete;

 private:
  Stiftsicherung stift_;
  int32_t farbe_;
};

}  // namespace

// ---- stage 1 ----

void konstruktion_gummiband1() {
  // Serves for drawing and erasing alike, as all of it is XOR; hilfsband1 adds the infinite line
  // only while gerade is set.
  Hilfsbau hb;
  if (ankersichtbar()) kreuz({Ankerx, Ankery});
  hilfsband1();
}

void konstruktion_bewegung1(int32_t X, int32_t Y) {
  Hilfsbau hb;
  fangen(1, X, Y);
  // Takes off the old cross and preview, which still hang on the old anchor and on gerade; both
  // may change only after this.
  konstruktion_gummiband1();
  zustand().gerade = false;
  const auto& h = core::hauptfenster();
  if (Cursorbegrenzung != 1) konstruktionsdienst(h.cursorclip, uint8_t(1));
  int32_t cx = 0, cy = 0;
  bool innen = true;  // without a screen position the cross is shown
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    Cursorposition = {cx, cy};
    // The border itself counts as outside: with a frame from 0 to 100, cx from 1 to 98 is inside.
    innen = Cursorrahmen[0] < cx && cx < Cursorrahmen[2] - 1 && Cursorrahmen[1] < cy && cy < Cursorrahmen[3] - 1;
  }
  if (innen) {
    kreuz({Punkt1x, Punkt1y});
    // The anchor records where the cross was drawn, so the next move can erase it there. Outside
    // the frame nothing is drawn, and the anchor is cleared to match.
    ankersetzen(Punkt1x, Punkt1y);
  } else {
    ankerloeschen();
    konstruktionsdienst(h.cursorclip, uint8_t(0));
  }
  if (hilfsgeradenmodus()) {
    hilfsbewegung1(X, Y);
    if (zustand().gerade) markeverschieben(zustand().F1);
  }
  koordinatenzeigen();
}

void konstruktion_klick1(int32_t X, int32_t Y) {
  Hilfsbau hb;
  // Picks of an earlier construction are dropped, since the second click compares its pick with
  // aktuellesObjekt.
  aktuellesObjekt = 0;
  zweitesObjekt = 0;
  const uint16_t code = Funktionscode;
  Zustand& z = zustand();
  const Punkt p1{Punkt1x, Punkt1y};
  if (Tastaturklick == 1) {  // a typed point: the picks look under it
    X = int32_t(std::nearbyint(std::clamp(p1.x, -1e9, 1e9)));
    Y = int32_t(std::nearbyint(std::clamp(p1.y, -1e9, 1e9)));
  }

  if (hilfsgeradenmodus()) {  // one click, the tool stays at stage 1
    // The preview is erased first, because hilfsklick1 clears gerade and the band could no longer
    // be found.
    konstruktion_gummiband1();
    hilfsklick1();
    ankerloeschen();
    return;
  }

  konstruktion_gummiband1();
  Punktfest[1] = 0;
  // Set before the picks below: bezugwaehlen drops its foot point from here, and the arcs use it
  // to choose between two tangents.
  Messpunktx = weltx(p1.x);
  Messpunkty = welty(p1.y);
  // The stage advances before the pick is known to succeed; zurstufe1 takes it back on a miss.
  stufeweiter(1);

  bool gefunden = true;
  if (code == 200 || code == 209) {
    gefunden = bezugwaehlen(X, Y);
    if (gefunden) markeverschieben(z.F1);
  } else if (liniencode(code)) {
    gefunden = bezugwaehlen(X, Y);
  } else if (code == 212) {
    int32_t i = 0, segment = 0;
    gefunden = linieunter(X, Y, i, segment, z.erstelinie);
    if (gefunden) {
      aktuellesObjekt = i;
      // The edge is kept beside the object so that two edges of one polygon can form a bisector,
      // while the same edge twice is refused.
      z.erstessegment = segment;
      Blinkende = 0;
      konstruktionsdienst(konstruktionsdienste().blinken, true);
    }
  } else if (code == 210) {
    z.p1 = p1;
  } else if (kreiscode(code)) {
    gefunden = bogenwaehlen(X, Y);
  } else {
    gefunden = false;
  }
  if (!gefunden) {
    zurstufe1();
    return;
  }
  if (Klick2 == 1) konstruktionsdienst(core::hauptfenster().cursorclip, uint8_t(1));
  if (panelgezeigt()) snap::koordinateneingabeeinrichten();
}

// ---- stage 2 ----

void konstruktion_gummiband2() {
  Hilfsbau hb;
  // the anchor is a world point here, which may lie left of or above the origin
  if (!ankergesetzt()) return;
  band2({Ankerx, Ankery});
}

void konstruktion_bewegung2(int32_t X, int32_t Y) {
  Hilfsbau hb;
  fangen(2, X, Y);
  Anfangspunktx = weltx(Punkt2x);
  Anfangspunkty = welty(Punkt2y);
  // For 200 with a horizontal reference at y = 0 and F1 = (3, 0), a cursor at (7, −4) has its foot
  // at (7, 0) and is moved to (3, −4), square above F1.
  const Punkt A = stufe2zwang({Anfangspunktx, Anfangspunkty});
  const Punkt p2 = pixel(A);
  Punkt2x = p2.x;
  Punkt2y = p2.y;
  Anfangspunktx = A.x;
  Anfangspunkty = A.y;
  // The old band goes before stufe2werte, which may change the count and ratio of the middle
  // lines; erasing with new values would leave the old lines standing.
  konstruktion_gummiband2();
  stufe2werte(A);
  band2(A);
  koordinatenzeigen();
  // Stage 2 anchors the world point, unlike the other stages, which anchor pixels;
  // konstruktion_gummiband2 expects it so.
  ankersetzen(A.x, A.y);
}

void konstruktion_klick2(int32_t X, int32_t Y) {
  Hilfsbau hb;
  if (Tastaturklick == 1) {  // a typed point: the second pick looks under it
    X = int32_t(std::nearbyint(std::clamp(Punkt2x, -1e9, 1e9)));
    Y = int32_t(std::nearbyint(std::clamp(Punkt2y, -1e9, 1e9)));
  }
  Punktfest[2] = 0;
  konstruktion_gummiband2();
  // Must come before the operation below, which may set Klick2 or Klick3 to go on to a further
  // stage.
  stufenzuruecksetzen();
  stiftkopieren();
  // The constraint is applied again because a typed point has not passed through the move. A point
  // already on the construction stays where it is.
  const Punkt A = stufe2zwang(welt({Punkt2x, Punkt2y}));
  Anfangspunktx = A.x;
  Anfangspunkty = A.y;
  // True also covers a cancelled distance entry, so the ordinary construction does not run after
  // it.
  if (!hilfsklick2(A, X, Y)) {
    Hilfsbogen bogen;
    klick2linien(A, X, Y);
  }
  stiftxor();
  ankerloeschen();
  if (Klick1 == 1) konstruktionsdienst(core::hauptfenster().cursorclip, uint8_t(0));
}

// ---- stages 3 and 4 (the bisector) ----

void konstruktion_gummiband3() {
  Hilfsbau hb;
  if (ankergesetzt()) band34(3, {Ankerx, Ankery});
}
void konstruktion_gummiband4() {
  Hilfsbau hb;
  if (ankergesetzt()) band34(4, {Ankerx, Ankery});
}

namespace {

void bewegung34(int stufe, int32_t X, int32_t Y) {
  fangen(stufe, X, Y);
  const Punkt q = stufenpunkt(stufe);
  if (stufe == 3)
    konstruktion_gummiband3();
  else
    konstruktion_gummiband4();
  band34(stufe, q);
  // The stage point becomes the point on the bisector, at the same distance from the start: with
  // direction 0, a cursor 3 right and 4 up gives a point 5 to the right, not 3.
  stufenpunktsetzen(stufe, halbierendenpunkt(stufe, q));
  koordinatenzeigen();
  // The anchor keeps the cursor point q, from which the band can be recomputed exactly for
  // erasing.
  ankersetzen(q.x, q.y);
}

}  // namespace

void konstruktion_bewegung3(int32_t X, int32_t Y) {
  Hilfsbau hb;
  bewegung34(3, X, Y);
}
void konstruktion_bewegung4(int32_t X, int32_t Y) {
  Hilfsbau hb;
  bewegung34(4, X, Y);
}

void konstruktion_klick3(int32_t, int32_t) {
  Hilfsbau hb;
  Punktfest[3] = 0;
  konstruktion_gummiband3();
  stiftkopieren();
  // For the bisector this click only fixes the start of the line, and the first object goes on
  // blinking until stage 4. The guide parallels end here with their segment.
  if (Funktionscode == 212) {
    zustand().A0 = halbierendenpunkt(3, {Punkt3x, Punkt3y});
    Klick3 = 0;
    Klick4 = 1;
  } else {
    hilfsklick3({Punkt3x, Punkt3y});
    zurstufe1();
  }
  stiftxor();
  ankerloeschen();
  if (Klick1 == 1) konstruktionsdienst(core::hauptfenster().cursorclip, uint8_t(0));
}

void konstruktion_klick4(int32_t, int32_t) {
  Hilfsbau hb;
  Punktfest[4] = 0;
  konstruktion_gummiband4();
  stufenzuruecksetzen();
  stiftkopieren();
  if (Funktionscode == 212) {
    const Punkt p4 = halbierendenpunkt(4, {Punkt4x, Punkt4y});
    blinkenbeenden();
    bool offen = false;
    linieerzeugen(zustand().A0, p4, offen, true);
  }
  stiftxor();
  ankerloeschen();
  konstruktionsdienst(core::hauptfenster().cursorclip, uint8_t(0));
}

// ---- cancel and clear ----

void konstruktion_clr() {
  Hilfsbau hb;
  switch (aktuellestufe()) {
    case 1: konstruktion_gummiband1(); break;
    case 2: konstruktion_gummiband2(); break;
    case 3: konstruktion_gummiband3(); break;
    case 4: konstruktion_gummiband4(); break;
    default: break;
  }
  // Cleared only after the erasing above, which needs it to find the preview.
  zustand().gerade = false;
  ankerloeschen();
}

void konstruktion_abbruch() {
  Hilfsbau hb;
  const uint16_t code = Funktionscode;
  // Worked out before the stages are reset, as the Klick flags tell whether the first object is
  // still blinking.
  const bool blinkt = (code == 212 && (Klick2 == 1 || Klick3 == 1 || Klick4 == 1)) ||
                      ((code == 203 || code == 205) && Klick2 == 1);
  // Erases the band of the current stage, so it has to run before stufenzuruecksetzen.
  konstruktion_clr();
  stufenzuruecksetzen();
  konstruktionsdienst(core::hauptfenster().cursorclip, uint8_t(0));
  ankerloeschen();
  if (blinkt)
    blinkenbeenden();
  else
    Blinkende = 1;
  // A cancelled placing of middle lines returns to choosing the segment; for guide lines, hb then
  // turns 210 into 806.
  if (Funktionscode == 211) Funktionscode = 210;
}

// ---- the fixed distance ----

namespace {

double konstruktionsfeldwert(const char* name) {
  core::Steuerelemente* el = elemente();
  const core::Steuerelement* f = el ? el->finden(name) : nullptr;
  if (!f) return 0;
  const core::Zahlfeldergebnis e = core::eingabepruefen(f->Text, -1e300, 1e300);
  // 0 stands for a missing, rejected or non-finite entry, and festerabstand then asks with the
  // window.
  return e.fokus || !std::isfinite(e.wert) ? 0 : e.wert;
}

}  // namespace

bool festerabstand(uint16_t code, double& abstand) {
  Hilfsbau hb;
  // the guide lines keep their own field, and the concentric guide arcs
  // their own last distance
  const bool hilfs = zustand().hilfs;
  double& gemerkt = hilfs && code == 213 ? Konzentrischabstand : Parallelabstand;
  const double massstab = massstabberechnen();
  if (Einheitenfaktor == 0 || massstab == 0) return false;
  const double feld = konstruktionsfeldwert(hilfs ? "FSpinEdit3" : "FSpinEdit5");
  // A held Ctrl key opens the window even when the field has a value.
  if (feld != 0 && Strgtaste != 1) {
    abstand = feld / Einheitenfaktor / massstab;
    if (code == 213) gemerkt = abstand;
    return true;
  }
  const bool bogen = code == 213;
  edit::TEingabefenster f;
  f.Caption = bogen ? "Abstand konzentrischer Bögen" : "Abstand paralleler Linien";
  f.Label1 = bogen ? "Abstand zum Referenzbogen" : "Abstand zur Referenzlinie";
  f.Label2 = Einheitentext;
  const double grenze = 10000 * Einheitenfaktor * massstab;
  f.Eingabeuntergrenze = -grenze;
  f.Eingabeobergrenze = grenze;
  // The two remembered values differ in scale: with a unit factor of 10 and a massstab of 0.5, an
  // entry of 50 gives the distance 10. Parallels remember 5 and show 5 · 10; arcs remember 10 and
  // show 10 · 10 · 0.5.
  f.Edit1 = core::zahlallgemein(gemerkt * Einheitenfaktor * (bogen ? massstab : 1));
  const auto& zeigen = konstruktionsdienste().eingabefenster;
  const bool ok = zeigen && zeigen(f);
  Strgtaste = 0;
  if (!ok) return false;
  double v = f.Eingabewert;
  if (!bogen) {
    // Rounded to four decimals before the test, so 0.00004 counts as 0 and is refused. Arcs accept
    // 0.
    v = std::round(v * 10000) / 10000;
    if (v == 0) return false;
  }
  abstand = v / Einheitenfaktor / massstab;
  gemerkt = bogen ? abstand : v / Einheitenfaktor;
  return true;
}

Einheiteneintraege konstruktion_eintraege() {
  Einheiteneintraege e;
  // Ordered by stage, with the first entry for stage 1; the constructions have no fifth stage.
  e.klick = {konstruktion_klick1, konstruktion_klick2, konstruktion_klick3, konstruktion_klick4, nullptr};
  e.bewegung = {konstruktion_bewegung1, konstruktion_bewegung2, konstruktion_bewegung3, konstruktion_bewegung4,
                nullptr};
  e.abbruch = konstruktion_abbruch;
  e.clr = konstruktion_clr;
  return e;
}

}  // namespace kv::tools
