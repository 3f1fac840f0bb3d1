// The short functions that share the pointer tool's entries: the zoom window
// (107), the colour and property pickers (130, 131), the origins (132) and
// the reference point (134), the property transfer (140), the parallel
// rotation to a reference line (142), mirroring about two clicks (601, 602)
// and the radial and rotation copies (604, 605, while their dialog runs).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/attribute.h"
#include "core/auswahl.h"
#include "core/dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/anwaehlen.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/eigenschaftspuffer.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "tools/pfeilfunktionen.h"
#include "tools/pfeilintern.h"
#include "tools/transformvorschau.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace pfeil;

namespace {

// Polygon edges of the two lines of the parallel rotation.
uint16_t segment1 = 0, segment2 = 0;

// Gives nullptr while there is no element set, so callers test the pointer before they touch the
// element.
core::Steuerelement* pfeilelement(const char* name) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? &(*el)(name) : nullptr;
}

// Turns a click into an object number that can be used as an index: e starts at 0, and anything
// outside 1..Objektanzahl also comes back as 0, which the callers read as "nothing hit".
int32_t picken(int32_t X, int32_t Y) {
  int32_t e = 0;
  edit::objektanwaehlen(X, Y, e);
  return e > 0 && e <= core::Objektanzahl ? e : 0;
}

// ---- zoom window (107) ----

void zoomklick1() {
  const Pfeildienste& d = pfeildienste();
  // Modes 2 and 3 are done with this one click. In the other modes nothing changes here, so the
  // stage goes on and zoomklick2 ends the window.
  if (Zoommodus == 2 || Zoommodus == 3) {
    if (Zoommodus == 2)
      dienst(d.hineinzoomen, 2.0);
    else
      dienst(d.herauszoomen, 2.0);
    stufenzuruecksetzen();
  }
}

void zoomklick2(int32_t X, int32_t Y) {
  const Pfeildienste& d = pfeildienste();
  // The old zoom factor and scroll position are kept before either branch below changes the view.
  Vorzoomfaktor = Zoomfaktor;
  if (d.scrollpositionen) Vorzoomposition = d.scrollpositionen();
  Punkt2x = X;
  Punkt2y = Y;
  // In mode 1 the first click is the centre, so the opposite corner is found by mirroring: centre
  // 100 and second click 130 give a window from 70 to 130. The rubber band in kurz_gummiband2
  // computes the same corner.
  if (Zoommodus == 1) {
    Punkt1x = 2 * Punkt1x - Punkt2x;
    Punkt1y = 2 * Punkt1y - Punkt2y;
  }
  // A window without width or height is widened to one pixel, so neither branch gets an empty one.
  if (Punkt2x == Punkt1x) Punkt2x = Punkt1x + 1;
  if (Punkt2y == Punkt1y) Punkt2y = Punkt1y + 1;
  if (Strgtaste == 0) {
    dienst(d.ausschnittzoomen, weltx(Punkt1x), welty(Punkt1y), weltx(Punkt2x), welty(Punkt2y));
  } else {
    // Zoom out so that the present view fits into the window, about its centre.
    int32_t breite = 0, hoehe = 0;
    const auto& groesse = core::hauptfenster().zeichenflaechengroesse;
    if (groesse && groesse(breite, hoehe) && breite > 0 && hoehe > 0) {
      // The larger share decides, so the view fits in both directions. A 200 x 100 window in an
      // 800 x 600 area gives 0.25 and about 0.17; q is 0.25 and Zoomfaktor grows fourfold.
      const double q = std::max(std::fabs(Punkt2x - Punkt1x) / breite, std::fabs(Punkt2y - Punkt1y) / hoehe);
      if (q > 0 && std::isfinite(q)) {
        Zoomfaktor /= q;
        figurzeichnen();
      }
    }
  }
  stufenzuruecksetzen();
}

// ---- pickers ----

void farbwahl(int32_t X, int32_t Y) {
  const int32_t e = picken(X, Y);
  if (e > 0) {
    const uint8_t art = core::holeobjektart(e);
    // For these types the colour is read from the screen at the click, so it depends on the spot
    // hit; for the others it comes from the object. Only the low 24 bits of the pixel are kept.
    if (art == core::artBitmap || art == core::artFuellung || art == core::artMetafile || art == core::artVerlauf) {
      platform::Canvas* c = gummibandleinwand();
      if (c) Zeichenfarbe = int32_t(uint32_t(c->pixel(X, Y)) & 0xFFFFFF);
    } else {
      core::holefarbe(e, Zeichenfarbe);
    }
    Zweitfarbe = Zeichenfarbe;
    if (core::Steuerelement* p = pfeilelement("Primaerfarbe")) p->Color = platform::Color(uint32_t(Zeichenfarbe));
    if (core::Steuerelement* p = pfeilelement("Sekundaerfarbe")) p->Color = platform::Color(uint32_t(Zweitfarbe));
    dienst(pfeildienste().farbpanelsneu);
    core::setzemarkierung(e, 0);
  }
  // Runs after a miss too: the colour picker ends with its first click either way and hands over
  // to the pointer tool.
  aktuellesObjekt = 0;
  pfeilaktivieren();
  stufenzuruecksetzen();
}

// The stage is reset before the hit is tested, so a miss changes no property and the next click is
// a first click again. Unlike farbwahl, this does not activate the pointer tool itself.
void eigenschaftenwahl(int32_t X, int32_t Y) {
  const int32_t e = picken(X, Y);
  stufenzuruecksetzen();
  if (e == 0) return;
  core::holefarbe(e, Zeichenfarbe);
  const uint8_t art = core::holeobjektart(e);
  if (art == core::artText) {
    std::string schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, benutzer = 0, abstand = 0;
    core::holetextformat(e, schrift, hoehe, breite, winkel, ausrichtung, stil1, stil2, benutzer, abstand);
    // The names shift by one here: ausrichtung goes to Textattribut1, stil1 to Textattribut2 and
    // stil2 to Textattribut3. breite, winkel and benutzer are fetched but not taken over.
    Textprozent = abstand;
    Textattribut1 = ausrichtung;
    Textattribut2 = stil1;
    Textattribut3 = stil2;
    if (core::Steuerelement* h = pfeilelement("TexthoeheCL")) {
      char text[64];
      std::snprintf(text, sizeof text, "%g", double(hoehe));
      h->Text = text;
    }
    if (core::Steuerelement* f = pfeilelement("FontlistCL")) {
      f->Text = schrift;
      // A font that is not in the list gets index -1, while its name still stands in the text
      // field; the third entry would give 2.
      const auto it = std::find(f->Items.begin(), f->Items.end(), schrift);
      f->ItemIndex = it == f->Items.end() ? -1 : int32_t(it - f->Items.begin());
    }
  } else if (art != core::artBitmap) {
    core::holefarbe(e, Zeichenfarbe);
    // Reached by types other than text and bitmap; a bitmap hands over nothing but its colour.
    aktuelleFolie = core::holeunterebene(e);
    dienst(pfeildienste().unterebenenlistefuellen);
    Zeichenlinienstil = core::holelinienart(e);
    Zeichenstift = core::holeobjektstift(e);
  }
}

// ---- origins and reference point ----

void ursprungklick() {
  const double wx = weltx(Punkt1x), wy = welty(Punkt1y);
  if (Funktionscode == 132) {
    // The two switches are independent, so one click can set both origins to the same world point.
    if (Ursprungsetzen == 1) {
      Bezugspunktx = wx;
      Bezugspunkty = wy;
    }
    if (Rasterursprungsetzen == 1) {
      Bezugspunktvorgabex = wx;
      Bezugspunktvorgabey = wy;
    }
  } else {
    const auto& h = core::hauptfenster();
    dienst(h.klickpunktzeichnen);
    // The two calls must stay on either side of the assignment: the first sees the old input
    // point, the second the new one. Adding the pixel origin makes the point relative to the
    // drawing instead of the window.
    Eingabepunktx = Punkt1x + core::ursprungpixelx();
    Eingabepunkty = Punkt1y + core::ursprungpixely();
    dienst(h.klickpunktzeichnen);
  }
  stufenzuruecksetzen();
  Rahmensichtbar = 0;
  figurzeichnen();
  dienst(core::hauptfenster().startparameter);
}

// The XOR marks of 132 (large cross and circle) and 134 (small ones).
void ursprungmarke(double ax, double ay) {
  platform::Canvas* c = xorstift();
  if (!c) return;
  static const platform::Color farben[] = {platform::Color(0xFFFF00), platform::Color(0xFF00FF),
                                           platform::Color(0x00FFFF), platform::Color(0xFFFFFF)};
  // Modes above 3 share the last colour, which keeps the index inside the table.
  c->setPenColor(farben[std::min<int>(Zeichenfarbmodus, 3)]);
  const int32_t x = runden(ax), y = runden(ay);
  const int32_t arm = Funktionscode == 132 ? 10 : 7;
  const int32_t r = Funktionscode == 132 ? 6 : 3;
  // The far ends are passed one pixel further: with x = 50 and arm = 10 the line runs from 40 to
  // 61, which gives equal arms when the end pixel itself is not drawn.
  c->moveTo(x - arm, y);
  c->lineTo(x + arm + 1, y);
  c->moveTo(x, y - arm);
  c->lineTo(x, y + arm + 1);
  c->ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

// ---- property transfer (140) ----

void pipette(const char* bild) { dienst(pfeildienste().pipettebild, bild); }

// The reset comes first, so a miss leaves the function waiting for a source. Only a hit then moves
// the stage to the second click; resetting afterwards would undo that.
void uebertragungquelle(int32_t X, int32_t Y) {
  stufenzuruecksetzen();
  const int32_t e = picken(X, Y);
  if (e == 0) {
    pipette("pipette_leer");
    return;
  }
  core::setzemarkierung(e, 0);
  edit::objekteigenschaftenholen(e);
  pipette("pipette_voll");
  Klick1 = 0;
  Klick2 = 1;
}

// The stage is set to the second click again before anything can return, so the fetched properties
// can be given to one target after another until kurz_abbruch ends the series.
void uebertragungziel(int32_t X, int32_t Y) {
  Klick1 = 0;
  Klick2 = 1;
  int32_t e = picken(X, Y);
  if (e == 0) return;
  // The target is marked before the frame is taken and the undo copy is made, since both go by the
  // marking. The mark is removed again after the transfer.
  core::setzemarkierung(e, 1);
  edit::markierungsgrenzenberechnen();
  Auswahlrahmen = markierungsrahmen();
  {
    const core::Eintragsfolge folge{&e};  // opening the step may renumber the target
    core::undokopieanlegen();
  }
  // The number is tested again because folge may have changed e while the step was opened.
  if (e == 0) return;
  edit::objekteigenschaftensetzen(e);
  core::setzemarkierung(e, 0);
  Markierungaktiv = 0;
  Punktmarkensichtbar = 0;
  Rahmensichtbar = 0;
  figurzeichnen();
}

// ---- parallel rotation (142) ----

void parallelklick1(int32_t X, int32_t Y) {
  // The search leaves the edge it hit in core::Polygonsegment, which the next search overwrites.
  // It is therefore saved in segment1 for paralleldrehen.
  int32_t e = 0;
  edit::liniesuchen(X, Y, e, 1);
  aktuellesObjekt = e;
  segment1 = core::Polygonsegment;
  if (e <= 0) {
    stufenzuruecksetzen();
    return;
  }
  Linieblinkt = 0;
  dienst(pfeildienste().blinken, true);
}

void parallelklick2(int32_t X, int32_t Y) {
  int32_t e = 0;
  edit::liniesuchen(X, Y, e, 1);
  zweitesObjekt = e;
  segment2 = core::Polygonsegment;
  Linieblinkt = 1;
  dienst(pfeildienste().blinken, false);
  // the first line must still be part of the drawing (an undo between the
  // clicks starts the function again; this holds whatever else came between)
  const bool erstelebt = aktuellesObjekt > 0 && aktuellesObjekt <= core::Objektanzahl &&
                         core::imzeichnungsstand(aktuellesObjekt);
  if (erstelebt) dienst(core::hauptfenster().objektzeichnen, aktuellesObjekt, uint8_t(0));
  // Two edges of the same object are refused, since the lines must belong to different objects.
  // The click point goes along because it chooses the direction of the turn.
  if (erstelebt && zweitesObjekt > 0 && zweitesObjekt != aktuellesObjekt) paralleldrehen(weltx(X), welty(Y));
  stufenzuruecksetzen();
}

// ---- mirroring about two clicks (601, 602) ----

void spiegelband() {
  xorlinie(Punkt1x, Punkt1y, Ankerx, Ankery);
  if (Rahmenvorschauspiegeln == 1) {
    // The corners run round the frame, so that joining them in order gives its outline and not its
    // diagonals. They are mirrored in world units and only then converted to pixels.
    double ex[4] = {Rahmenlinks, Rahmenrechts, Rahmenrechts, Rahmenlinks};
    double ey[4] = {Rahmenunten, Rahmenunten, Rahmenoben, Rahmenoben};
    platform::Point p[5];
    for (int k = 0; k < 4; ++k) {
      edit::punktspiegeln(ex[k], ey[k], weltx(Punkt1x), welty(Punkt1y), weltx(Ankerx), welty(Ankery));
      p[k] = {runden(core::pixelx(ex[k])), runden(core::pixely(ey[k]))};
    }
    p[4] = p[0];
    if (platform::Canvas* c = xorstift()) c->polyline(p, 5);
    return;
  }
  // Without the frame preview the objects themselves are shown; transformvorschau gets no shift,
  // so the axis has to be stored first.
  Spiegelachse = {weltx(Punkt1x), welty(Punkt1y), weltx(Ankerx), welty(Ankery)};
  transformvorschau(0, 0);
  xorstift();
}

void spiegelklick2() {
  const bool einzel = Punktmarkensichtbar == 1;
  if (einzel) edit::objektgrenzenberechnen();
  // The frame before mirroring is kept in r and later widened by the new bounds, so Auswahlrahmen
  // covers both the old and the new place when the figure is redrawn.
  std::array<int32_t, 4> r = markierungsrahmen();
  const double x1 = weltx(Punkt1x), y1 = welty(Punkt1y), x2 = weltx(Punkt2x), y2 = welty(Punkt2y);
  if (Funktionscode == 601) {
    core::undokopieanlegen();
  } else {
    // 602 adds objects, so it opens a step and duplicates before mirroring; 601 changes existing
    // objects and needs a copy of them.
    core::undoschrittanlegen();
    edit::markierteduplizieren();
  }
  edit::objektespiegeln(x1, y1, x2, y2);
  if (einzel)
    edit::objektgrenzenberechnen();
  else
    edit::markierungauswerten();
  rahmenerweitern(r, Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben);
  Auswahlrahmen = r;
  Rahmensichtbar = 0;
  figurzeichnen();
  // Remembered here because Funktionscode is overwritten in the next line.
  const bool mitkopie = Funktionscode == 602;
  Funktionscode = 100;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = 0;
  if (mitkopie && Markierungaktiv == 1) rahmenzeichnen();
}

}  // namespace

// Turns about the crossing of the two lines until the first lies along the second. (x, y) is a
// world point near the second line; it decides which of its two directions is meant.
void paralleldrehen(double x, double y) {
  double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
  // holelinie takes the polygon edge from this global, so it must be set before each of the two
  // calls.
  core::Polygonsegment = segment1;
  core::holelinie(aktuellesObjekt, a1x, a1y, a2x, a2y);
  core::Polygonsegment = segment2;
  core::holelinie(zweitesObjekt, b1x, b1y, b2x, b2y);
  double sx = 0, sy = 0;
  core::schnittpunktberechnen(a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, sx, sy);
  if (sx == 0 && sy == 0) {
    // (0, 0) also stands for "no crossing": parallel lines, or a crossing far
    // outside the drawing. Lines that really cross at the origin still turn.
    const double ax = a2x - a1x, ay = a2y - a1y, bx = b2x - b1x, by = b2y - b1y;
    const double kreuz = ax * by - ay * bx;
    const double masse = std::hypot(ax, ay) * std::hypot(bx, by);
    // Comparing with the product of the lengths makes the limit independent of the lines' size.
    // The negated form also returns for NaN and for a line of length zero.
    if (!(std::fabs(kreuz) > 1e-12 * masse)) return;  // parallel: nothing turns
    // t is the position along the first line. For (-1,-1)-(1,1) and (-1,1)-(1,-1), kreuz is -8 and
    // t is 0.5, which gives (0, 0): a real crossing, so the turn goes on.
    const double t = ((b1x - a1x) * by - (b1y - a1y) * bx) / kreuz;
    const double ex = a1x + t * ax, ey = a1y + t * ay;
    if (!(std::hypot(ex, ey) < 1e-6)) return;  // far outside: nothing turns
  }
  // The end farther from the crossing gives the direction, because the nearer one may coincide
  // with it and then has none.
  const bool erstes = std::hypot(a1x - sx, a1y - sy) > std::hypot(a2x - sx, a2y - sy);
  float alpha1 = 0, alpha2 = 0;
  core::winkelberechnengedreht(sx, sy, erstes ? a1x : a2x, erstes ? a1y : a2y, alpha1);
  double fx = 0, fy = 0;
  // The click is dropped onto the second line. A click on the other side of the crossing gives the
  // opposite direction and so a turn that differs by half a circle.
  core::lotfusspunkt(b1x, b1y, b2x, b2y, x, y, fx, fy);
  core::winkelberechnen(sx, sy, fx, fy, alpha2);
  // Opened only after the early returns, so lines that cannot be turned leave no undo step behind.
  core::undokopieanlegen();
  edit::objektedrehen(0, sx, sy, double(alpha2) - double(alpha1));
  if (Punktmarkensichtbar == 1)
    edit::objektgrenzenberechnen();
  else
    edit::markierungauswerten();
  Rahmensichtbar = 0;
  figurzeichnen();
  pfeilaktivieren();
}

namespace pfeil {

void kurz_klick1(int32_t X, int32_t Y) {
  switch (Funktionscode) {
    case 107: zoomklick1(); break;
    case 130: farbwahl(X, Y); break;
    case 131: eigenschaftenwahl(X, Y); break;
    case 132:
    case 134: ursprungklick(); break;
    case 140: uebertragungquelle(X, Y); break;
    case 142: parallelklick1(X, Y); break;
    default: break;  // 601, 602: point 1 is the first axis point; 604, 605: nothing more
  }
}

// 130, 131, 132 and 134 have no case here because their first click already resets the stage.
void kurz_klick2(int32_t X, int32_t Y) {
  switch (Funktionscode) {
    case 107: zoomklick2(X, Y); break;
    case 140: uebertragungziel(X, Y); break;
    case 142: parallelklick2(X, Y); break;
    case 601:
    case 602: spiegelklick2(); break;
    default: break;
  }
}

void kurz_gummiband1() {
  if (Funktionscode == 132 || Funktionscode == 134) ursprungmarke(Ankerx, Ankery);
}

void kurz_gummiband2() {
  switch (Funktionscode) {
    case 107:
      if (Zoommodus == 1) {
        // The opposite corner goes into Punkt3 so that Punkt1 stays the centre for the next mouse
        // move; only zoomklick2 overwrites Punkt1.
        Punkt3x = 2 * Punkt1x - Ankerx;
        Punkt3y = 2 * Punkt1y - Ankery;
        xorrechteck(Ankerx, Ankery, Punkt3x, Punkt3y);
      } else {
        xorrechteck(Punkt1x, Punkt1y, Ankerx, Ankery);
      }
      break;
    case 601:
    case 602: spiegelband(); break;
    default: break;
  }
}

void kurz_abbruch() {
  // The transfer drops its source but keeps its function code, so another source can be clicked.
  // Other codes fall through to the end of the zoom window.
  if (Funktionscode == 140) {
    stufenzuruecksetzen();
    pipette("pipette_leer");
    return;
  }
  // 107: the zoom window ends, no function is left.
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = 0;
  if (core::Steuerelement* k = pfeilelement("ToolButton7")) k->Down = false;
  Funktionscode = 0;
  dienst(core::hauptfenster().startparameter);
}

}  // namespace pfeil

}  // namespace kv::tools
