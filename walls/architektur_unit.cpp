// The clicks, the cancel and the clear of the wall tool unit: reading the
// architecture panel, picking a wall for the openings, creating walls, wall
// chains and rooms, and starting the join computation afterwards.
#include "walls/architektur_unit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/einstellungen.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "edit/gruppebilden.h"
#include "edit/objektsuche.h"
#include "files/zahltext.h"
#include "platform/canvas.h"
#include "properties/hatches/schraffureditor.h"
#include "walls/waende.h"
#include "walls/wandverschnitt.h"
#include "walls/wandvorschau.h"
#include "core/sichttransformation.h"

namespace kv::walls {

using namespace kv::global;

namespace {

// Gives null when the main window has no controls yet or no control of this name, so a caller must
// test the pointer before using it.
core::Steuerelement* feld(const char* name) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el || !el->vorhanden(name)) return nullptr;
  return &(*el)(name);
}

// The unit passes 1 while a figure waits for its next click and 0 once it is finished or
// cancelled.
void cursorclip(uint8_t wert) { core::dienstaufrufen(core::hauptfenster().cursorclip, wert); }

// Ends the XOR mode of the rubber band. It must follow the last erasing draw, because a figure
// drawn again in copy mode would stay on the screen.
void stiftkopieren() {
  if (platform::Canvas* c = tools::gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
}

// A length field in the display unit as millimetres (see wandstaerkelesen).
double laengenfeld(const char* name, double vorgabe, double bisher) {
  // Einheitenfaktor is display units per millimetre: with 0.1 the text "36.5" gives 36.5 / 0.1 =
  // 365 mm, and a default of 365 is written back as 36.5.
  core::Steuerelement* f = feld(name);
  // The comparison is false for NaN, so an unusable kept value also ends in the default.
  if (!f) return bisher > 0 && std::isfinite(bisher) ? bisher : vorgabe;
  double mm = -1;
  try {
    mm = files::textzuzahlstreng(f->Text) / Einheitenfaktor;
  } catch (...) {
    // The negative value sends a text that cannot be read into the same branch as zero, negative
    // and infinite lengths.
    mm = -1;
  }
  if (!(std::isfinite(mm) && mm > 0)) {
    mm = vorgabe;
    f->Text = core::zahlallgemein(vorgabe * Einheitenfaktor);
  }
  return mm;
}

// The stamps and the mark of a new entry; false when the adder made none.
bool neuerEintrag(int32_t vorher) {
  // `vorher` must be the object count taken just before the adder ran. The stamps below go to the
  // entry at the end of the list, so without this test a failed adder would have an older object
  // stamped and marked.
  if (!tools::angelegt(vorher)) return false;
  const int32_t n = core::Objektanzahl;
  // The stamp takes the current undo step, so undoschrittanlegen() has to run before the first
  // entry of a figure is made.
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  // The mark is what gruppieren() later works on: everything made since the marks were last
  // cleared ends up in one group.
  core::setzemarkierung(n, 1);
  return true;
}

// `umriss` chooses between the two kinds of line: the outline around the wall, or the lines for
// face A, face B and axis.
void wandlinie(bool umriss, int32_t farbe, double x1, double y1, double x2, double y2) {
  const int32_t vorher = core::Objektanzahl;
  if (umriss)
    core::wandlinie12anlegen(farbe, x1, y1, x2, y2);
  else
    core::wandlinie11anlegen(farbe, x1, y1, x2, y2);
  neuerEintrag(vorher);
}

// The fill polygon of a wall (six points), filled or hatched as the panel says.
void fuellpolygon(const Wandseiten& w) {
  // The order runs along face A, across the end at P2, back along face B and across the end at P1.
  // The two extra points are the middles of the wall ends, which lie on the axis for every
  // Mauerseite, since the axis offset is the mean of the face offsets.
  const double px[6] = {w.a1x, w.a2x, (w.a2x + w.b2x) / 2, w.b2x, w.b1x, (w.b1x + w.a1x) / 2};
  const double py[6] = {w.a1y, w.a2y, (w.a2y + w.b2y) / 2, w.b2y, w.b1y, (w.b1y + w.a1y) / 2};
  for (size_t k = 0; k < 6; ++k) {
    // The shared point list counts from 1, hence the shift by one.
    core::Punktx[k + 1] = px[k];
    core::Punkty[k + 1] = py[k];
  }
  core::Punktanzahl = 6;
  // under 701 and 702 the adder gives the polygon the wall background
  const uint8_t kennbyte0 = Objektkennbyte;
  const int32_t kennwert0 = Objektkennwert;
  Objektkennbyte = Hintergrundschalter;
  Objektkennwert = Hintergrundfarbe;
  const int16_t stil0 = Zeichenlinienstil;
  Zeichenlinienstil = int16_t(-Zeichenlinienstil);
  const int32_t vorher = core::Objektanzahl;
  core::polygonanlegen(Zweitfarbe, 0);
  Zeichenlinienstil = stil0;
  Objektkennbyte = kennbyte0;
  Objektkennwert = kennwert0;
  if (!neuerEintrag(vorher)) return;
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzetextur(n, 0, 0, 0);
  const core::Steuerelement* schraffiert = feld("RadioButton6");
  if (schraffiert && schraffiert->Checked) {
    if (const render::TMBSchraffur* s = properties::aktuelleschraffur(); s && !s->bezeichnung.empty())
      core::setzeschraffur(n, s->bezeichnung);
    // A missing, unreadable or non-finite angle leaves the hatch unrotated; others are limited to
    // one turn either way, so "400" becomes 360.
    float drehung = 0;
    if (const core::Steuerelement* w = feld("SpinEdit4")) {
      try {
        const double d = files::textzuzahlstreng(w->Text);
        if (std::isfinite(d)) drehung = float(std::clamp(d, -360.0, 360.0));
      } catch (...) {
        drehung = 0;
      }
    }
    core::setzeschraffurdrehung(n, drehung);
  } else {
    core::setzeschraffur(n, "");
  }
  core::setzerandfarbe(n, Zweitfarbe);
}

// Groups whatever is marked at the moment of the call, so the caller has to clear foreign marks
// first. The name reaches gruppebilden() through a global and must be set before it.
void gruppieren(const char* name) {
  edit::markierungauswerten();
  Importmarkieren = 1;
  neuerGruppenname = name;
  edit::gruppebilden();
}

// Both ends are included and entries count from 1; an empty range marks nothing.
void markieren(int32_t von, int32_t bis) {
  for (int32_t i = std::max(von, 1); i <= bis; ++i) core::setzemarkierung(i, 1);
}

// A chain segment may not fold back onto the previous one: its far end must
// not lie on the wall lines of the last wall.
bool faltetzurueck(const Wandseiten& w) {
  int32_t letzte = 0;
  // Stopping at 3 keeps `letzte - 2` a valid entry number, because the three wall lines of a
  // segment stand next to each other in the list.
  for (int32_t i = std::min(core::Objektanzahl, core::Eintraganzahl); i >= 3; --i)
    if (core::Objektart[i] == core::artWandlinie && core::imzeichnungsstand(i)) {
      letzte = i;
      break;
    }
  if (letzte == 0) return false;
  int32_t r1 = 0, r2 = 0, r3 = 0;
  if (!Wandtest(aktuellesPlanteil, 0, 0, 0, tools::weltx(w.a2x), tools::welty(w.a2y), tools::weltx(w.b2x),
                tools::welty(w.b2y), tools::weltx(w.c2x), tools::welty(w.c2y), r1, r2, r3))
    return false;
  // The hit counts only on the last segment: with `letzte` = 12 the entries 10, 11 and 12 mean
  // folding back, while a hit on entry 7 belongs to another wall and is allowed. Zero means no
  // hit.
  for (int32_t r : {r1, r2, r3})
    if (r != 0 && r >= letzte - 2 && r <= letzte) return true;
  return false;
}

// The marks are cleared only after the join, so entries the caller left marked are still marked
// while Verschmelzen runs.
void verschmelzenundzeichnen() {
  Verschmelzen(aktuellesPlanteil);
  core::markierungaufheben();
  core::dienstaufrufen(core::hauptfenster().figurzeichnen);
}

// Wall and wall-chain segment from point 1 to point 2.
void wandanlegen() {
  Wandzustand& z = wandzustand();
  const bool kette = Funktionscode == 702;
  const int16_t stil0 = Zeichenlinienstil;
  Zeichenlinienstil = Wandstil;
  Wandseiten w{};
  bool anlegen = wandseitenberechnen(Punkt1x, Punkt1y, Punkt2x, Punkt2y, z.h, Mauerseite, w);
  // The first segment has no predecessor in this chain, so it is not compared with walls drawn
  // earlier.
  if (anlegen && kette && z.segmente > 0 && faltetzurueck(w)) anlegen = false;
  if (!anlegen) {
    // A refused chain segment keeps the old start point and waits at stage 2 for another end
    // point. No undo step has been made by then.
    if (kette) {
      Klick1 = 0;
      Klick2 = 1;
    }
  } else {
    core::markierungaufheben();
    core::undoschrittanlegen();
    const int32_t n0 = core::Objektanzahl;
    // The three wall lines must be made one directly after the other, because faltetzurueck()
    // looks for them as three neighbouring entry numbers.
    wandlinie(false, Zeichenfarbe, w.a1x, w.a1y, w.a2x, w.a2y);
    wandlinie(false, Zeichenfarbe, w.b1x, w.b1y, w.b2x, w.b2y);
    wandlinie(false, Zeichenfarbe, w.c1x, w.c1y, w.c2x, w.c2y);
    fuellpolygon(w);
    wandlinie(true, Zeichenfarbe, w.a1x, w.a1y, w.a2x, w.a2y);
    wandlinie(true, Zeichenfarbe, w.a2x, w.a2y, w.b2x, w.b2y);
    wandlinie(true, Zeichenfarbe, w.b1x, w.b1y, w.b2x, w.b2y);
    wandlinie(true, Zeichenfarbe, w.b1x, w.b1y, w.a1x, w.a1y);
    gruppieren(Wandgruppenname);
    core::markierungaufheben();
    // Marks the whole new wall again for the join that follows.
    markieren(n0 + 1, core::Objektanzahl);
    cursorclip(0);
    if (kette) {
      Klick1 = 0;
      Klick2 = 1;
      // The end of this segment becomes the start of the next, so each further click adds one
      // wall.
      Punkt1x = Punkt2x;
      Punkt1y = Punkt2y;
      ++z.segmente;
    }
  }
  verschmelzenundzeichnen();
  // Restored only after the join, so Verschmelzen still runs under Wandstil.
  Zeichenlinienstil = stil0;
}

// Room: four sides, each a wall as the wall tool draws it (outer face A,
// inner face B, axis, fill polygon, outline), in a side group of its own; the
// last side group is "Mauer", the whole room "Raum". Wall lines alone are
// never drawn nor picked: a room of wall lines alone stood in the drawing
// unseen. As walls the sides show, answer a click and are joined at their
// corners like a wall chain with the same settings.
void raumanlegen() {
  const Raumrechtecke r =
      raumrechteckeberechnen(Punkt1x, Punkt1y, Punkt2x, Punkt2y, wandzustand().h, Mauerseite);
  const int16_t stil0 = Zeichenlinienstil;
  Zeichenlinienstil = Wandstil;
  core::markierungaufheben();
  // One undo step is opened for the whole room, so all four sides carry the same creation stamp.
  core::undoschrittanlegen();
  const int32_t n0 = core::Objektanzahl;
  struct Seite {
    double x1, y1, x2, y2;  // of the axis; the faces are offset across it
    bool waagerecht;
    double aussen, innen, achse;
  };
  // The axes form a closed path: along y = cy1 from cx2 to cx1, along x = cx1 to cy2, along y =
  // cy2 to cx2 and along x = cx2 back to cy1. Each side ends where the next begins, which gives
  // the join its common corners. The coordinate a side does not use is 0.
  const Seite seiten[4] = {
      {r.cx2, 0, r.cx1, 0, true, r.oy1, r.iy1, r.cy1},
      {0, r.cy1, 0, r.cy2, false, r.ox1, r.ix1, r.cx1},
      {r.cx1, 0, r.cx2, 0, true, r.oy2, r.iy2, r.cy2},
      {0, r.cy2, 0, r.cy1, false, r.ox2, r.ix2, r.cx2},
  };
  for (int k = 0; k < 4; ++k) {
    const Seite& s = seiten[k];
    // Taken before the side's first line, so that the outer side group covers exactly the entries
    // of this side.
    const int32_t anfang = core::Objektanzahl + 1;
    // face A outside, face B inside, both running with the axis
    Wandseiten w{};
    if (s.waagerecht)
      w = {s.x1, s.aussen, s.x2, s.aussen, s.x1, s.innen, s.x2, s.innen, s.x1, s.achse, s.x2, s.achse};
    else
      w = {s.aussen, s.y1, s.aussen, s.y2, s.innen, s.y1, s.innen, s.y2, s.achse, s.y1, s.achse, s.y2};
    wandlinie(false, Zeichenfarbe, w.a1x, w.a1y, w.a2x, w.a2y);
    wandlinie(false, Zeichenfarbe, w.b1x, w.b1y, w.b2x, w.b2y);
    wandlinie(false, Zeichenfarbe, w.c1x, w.c1y, w.c2x, w.c2y);
    fuellpolygon(w);
    wandlinie(true, Zeichenfarbe, w.a1x, w.a1y, w.a2x, w.a2y);
    wandlinie(true, Zeichenfarbe, w.a2x, w.a2y, w.b2x, w.b2y);
    wandlinie(true, Zeichenfarbe, w.b1x, w.b1y, w.b2x, w.b2y);
    wandlinie(true, Zeichenfarbe, w.b1x, w.b1y, w.a1x, w.a1y);
    gruppieren(Wandgruppenname);
    core::markierungaufheben();
    markieren(anfang, core::Objektanzahl);
    // Second level of grouping: the wall group made just above is enclosed in the side group, and
    // after the loop the four side groups are enclosed in the room.
    gruppieren(k == 3 ? "Mauer" : "");
    core::markierungaufheben();
  }
  markieren(n0 + 1, core::Objektanzahl);
  gruppieren(Raumgruppenname);
  core::markierungaufheben();
  cursorclip(0);
  verschmelzenundzeichnen();
  Zeichenlinienstil = stil0;
}

// Picks the wall under (x, y) for the openings: face A, T and c.
bool wandwaehlen(double x, double y) {
  Wandzustand& z = wandzustand();
  core::markierungaufheben();
  int32_t partner = 0, erste = 0;
  edit::wandliniensuchen(int32_t(std::lround(x)), int32_t(std::lround(y)), partner, erste);
  if (erste == 0 || partner == 0) return false;
  double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
  core::holelinie(erste, a1x, a1y, a2x, a2y);
  core::holelinie(partner, b1x, b1y, b2x, b2y);
  double fx = 0, fy = 0;
  // The foot of B's first point on line A gives thickness and direction together. With A along y =
  // 0 and b1 = (0, 365) the foot is (0, 0), so the thickness is 365 and the normal (0, -1),
  // pointing from B to A.
  core::lotfusspunkt(a1x, a1y, a2x, a2y, b1x, b1y, fx, fy);
  const double t = std::hypot(fx - b1x, fy - b1y);
  // Two lines that coincide would give a division by zero below; the negated comparison also
  // catches NaN.
  if (!(t > 0) || !std::isfinite(t)) return false;
  core::setzemarkierung(erste, 1);
  core::setzemarkierung(partner, 1);
  aktuellesObjekt = erste;
  zweitesObjekt = partner;
  z.eintrag = erste;
  z.a1x = a1x, z.a1y = a1y, z.a2x = a2x, z.a2y = a2y;
  z.dicke = t;
  z.cx = (fx - b1x) / t;
  z.cy = (fy - b1y) / t;
  // The stored far face is face A moved by the thickness, not the partner line itself, whose ends
  // may lie elsewhere along the wall.
  z.b1x = a1x - t * z.cx, z.b1y = a1y - t * z.cy;
  z.b2x = a2x - t * z.cx, z.b2y = a2y - t * z.cy;
  return true;
}


// ---- openings: a covering polygon and lines of their own over the wall ----

constexpr int32_t Weiss = 16777215;

// A world point or vector, so that the openings can be written as steps along and across the wall.
struct W {
  double x, y;
};
W operator+(W a, W b) { return {a.x + b.x, a.y + b.y}; }
W operator-(W a, W b) { return {a.x - b.x, a.y - b.y}; }
W operator*(double f, W a) { return {f * a.x, f * a.y}; }

// World point to drawing-area pixels (what the adders take).
W pixel(W w) {
  return {core::pixelx(w.x), core::pixely(w.y)};
}

// Foot of `p` on the line of the picked face A; needs a wall stored by wandwaehlen().
W fusspunkt(W p) {
  const Wandzustand& z = wandzustand();
  W f{};
  core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, p.x, p.y, f.x, f.y);
  return f;
}

// Only the colour is passed, so callers set Zeichenstift and Zeichenlinienstil beforehand.
void strecke(int32_t farbe, W a, W b) {
  const W p = pixel(a), q = pixel(b);
  const int32_t vorher = core::Objektanzahl;
  core::linieanlegen(farbe, 0, p.x, p.y, q.x, q.y, 0);
  neuerEintrag(vorher);
}

// The white filled polygon through four corners that hides the wall below.
void deckpolygon(std::initializer_list<W> ecken, int16_t stil) {
  size_t k = 1;
  for (W e : ecken) {
    const W p = pixel(e);
    core::Punktx[k] = p.x;
    core::Punkty[k] = p.y;
    ++k;
  }
  // The first corner is repeated to close the outline, so four corners give a Punktanzahl of 5.
  core::Punktx[k] = core::Punktx[1];
  core::Punkty[k] = core::Punkty[1];
  core::Punktanzahl = int32_t(k);
  const int32_t farbe0 = Zeichenfarbe;
  const int16_t stil0 = Zeichenlinienstil;
  Zeichenfarbe = Weiss;
  Zeichenlinienstil = stil;
  const int32_t vorher = core::Objektanzahl;
  core::polygonanlegen(Weiss, 0);
  Zeichenfarbe = farbe0;
  Zeichenlinienstil = stil0;
  if (!neuerEintrag(vorher)) return;
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzeschraffur(n, "");
  core::setzerandfarbe(n, 0);
  core::setzetextur(n, 0, 0, 0);
  core::setzetransparenz(n, 0);
}

// Unlike a wall, an opening is not followed by a join; it is only grouped, unmarked and redrawn.
void oeffnunggruppieren(const char* name) {
  gruppieren(name);
  core::markierungaufheben();
  cursorclip(0);
  core::dienstaufrufen(core::hauptfenster().figurzeichnen);
}

// Direction of the world vector v in degrees, counter-clockwise on the screen.
float richtung(W v) {
  // World y grows downward on the screen, hence the minus sign: (0, -1) gives 90 degrees, and (0,
  // 1) gives -90, which becomes 270.
  double a = std::atan2(-v.y, v.x) * 180 / 3.14159265358979323846;
  if (a < 0) a += 360;
  return float(a);
}

// Builds all three openings from the stored wall. Points on face A are moved by `- t * c` to reach
// the far face and by multiples of `e` to go along the wall.
void oeffnunganlegen(uint16_t code) {
  const Wandzustand& z = wandzustand();
  const double s = tools::aktuellerMassstab != 0 ? tools::aktuellerMassstab : 1;
  const int32_t flaeche = z.eintrag;
  const int32_t zweitfarbe0 = Zweitfarbe;
  const int32_t farbe0 = Zeichenfarbe;
  const int16_t stil0 = Zeichenlinienstil;
  const int8_t stift0 = Zeichenstift;
  int8_t k = 0;
  int32_t wandfarbe = Zweitfarbe;
  int16_t wandstil = 1;
  if (flaeche >= 1 && flaeche <= core::Objektanzahl) {
    // The picked line lends its pen, colour and style to the new edges, so that they match the
    // wall around them.
    k = core::holeobjektstift(flaeche);
    core::holefarbe(flaeche, wandfarbe);
    wandstil = core::holelinienart(flaeche);
  }
  Zweitfarbe = wandfarbe;
  const double t = z.dicke;
  const W c{z.cx, z.cy}, e{-z.cy, z.cx};
  // Margin by which the cover reaches past a face: half the pen width plus two pixels in world
  // units, so that the old outline is hidden across its full width.
  const double g = Stiftbreite[size_t(uint8_t(k))] / 2 + core::weltlaenge(2);
  const W p2{tools::weltx(Punkt2x), tools::welty(Punkt2y)};
  // Clears the marks wandwaehlen() put on the two wall lines; otherwise these would be drawn into
  // the opening's group.
  core::markierungaufheben();
  core::undoschrittanlegen();
  if (code == 703) {
    const W f1 = fusspunkt({tools::weltx(Punkt1x), tools::welty(Punkt1y)}), f2 = fusspunkt(p2);
    // The distance of the second click from face A sets the depth, limited to the thickness. In a
    // wall of 365, a click 120 away makes a recess 120 deep, and one 400 away gives 365 and breaks
    // through.
    const double tiefe = std::min(std::hypot(p2.x - f2.x, p2.y - f2.y), t);
    const bool durch = tiefe >= t;
    // Only a breakthrough adds the margin at the back; the cover of a recess ends at its depth, so
    // the far face stays visible.
    const double hinten = durch ? tiefe + g : tiefe;
    deckpolygon({f2 + g * c, f1 + g * c, f1 - hinten * c, f2 - hinten * c}, int16_t(-Zeichenlinienstil));
    Zeichenstift = k;
    Zeichenlinienstil = durch ? wandstil : int16_t(1);
    // For a breakthrough this line lies on the far face and is white to hide the outline there;
    // for a recess it is the visible back wall.
    strecke(durch ? Weiss : Zweitfarbe, f1 - tiefe * c, f2 - tiefe * c);
    Zeichenlinienstil = 1;
    strecke(Zweitfarbe, f1, f1 - tiefe * c);
    strecke(Zweitfarbe, f2 - tiefe * c, f2);
    oeffnunggruppieren("Mauerdurchbruch");
  } else {
    const bool tuer = code == 704;
    // Millimetres of the building become world units: 1010 mm at a scale of 50 is 20.2.
    const double l = (tuer ? Tuerbreite : Fensterbreite) / s;
    W a{};
    const W f = fusspunkt(p2);
    oeffnungplatzieren(f.x, f.y, l, a.x, a.y);
    const W ende = a + l * e;
    const W a2 = a - t * c, ende2 = ende - t * c;
    if (tuer) {
      deckpolygon({a + g * c, ende + g * c, ende2 - g * c, a2 - g * c}, -1);
      Zeichenstift = k;
      Zeichenlinienstil = Tuerstil;
      strecke(Zweitfarbe, ende, ende2);
      strecke(Zweitfarbe, a2, a);
      Zeichenstift = Tuerstift;
      // The open leaf stands at right angles to face A on its outer side and is as long as the
      // opening is wide.
      const W q = a + l * c;
      strecke(Zeichenfarbe, a, q);
      Zeichenstift = Tuerbogenstift;
      float a1 = richtung(ende - a), a2w = richtung(q - a);
      // Keeps the end angle above the start angle, so the arc is the quarter between opening and
      // leaf. With c = (1, 0) the opening points to 270 and the leaf to 0, which becomes 360.
      if (a2w < a1) a2w += 360;
      const W m = pixel(a);
      const double r = core::pixellaenge(l);
      const int32_t vorher = core::Objektanzahl;
      core::bogenanlegen(Zeichenfarbe, 0, m.x, m.y, r, r, a1, a2w, 0, 0);
      neuerEintrag(vorher);
      oeffnunggruppieren("Tür");
    } else {
      // Distance between the two middle lines: 100 mm of the building, but at most half the wall.
      // At a scale of 50 a 365 mm wall is 7.3 thick, so p = 2 and the lines lie 2.65 and 4.65
      // behind face A.
      const double p = std::min(t / 2, 100 / s);
      deckpolygon({a + g * c, ende + g * c, ende2 - g * c, a2 - g * c}, int16_t(-Zeichenlinienstil));
      Zeichenstift = Bruestungsstift;
      strecke(Zeichenfarbe, a, ende);
      strecke(Zeichenfarbe, ende2, a2);
      Zeichenstift = Fensterstift;
      Zeichenlinienstil = Fensterstil;
      const double da = t / 2 - p / 2, db = t / 2 + p / 2, rahmen = 120 / s;
      strecke(Zeichenfarbe, a - da * c, ende - da * c);
      strecke(Zeichenfarbe, a - db * c, ende - db * c);
      strecke(Zeichenfarbe, a - da * c + rahmen * e, a - db * c + rahmen * e);
      strecke(Zeichenfarbe, ende - da * c - rahmen * e, ende - db * c - rahmen * e);
      Zeichenstift = k;
      strecke(Zweitfarbe, ende, ende2);
      strecke(Zweitfarbe, a2, a);
      oeffnunggruppieren("Fenster");
    }
  }
  // The drawing settings were changed along the way and go back here for all three kinds.
  // Zeichenstift returns to the value wand_klick2() had set, which restores the user's pen itself.
  Zeichenfarbe = farbe0;
  Zeichenlinienstil = stil0;
  Zeichenstift = stift0;
  Zweitfarbe = zweitfarbe0;
}
}  // namespace

// One shared instance: the first click fills it, and the second click and the cancel work on the
// same data.
Wandzustand& wandzustand() {
  static Wandzustand z;
  return z;
}

// Uses the scale as it stands, so tools::massstabberechnen() has to run first. At scale 50 and
// zoom 0.1, 365 mm are 365 / 5 = 73 pixels; a scale or zoom of zero gives 0 instead of infinity.
double mminpixel(double mm) {
  const double teiler = tools::aktuellerMassstab * Zoomfaktor;
  if (teiler == 0 || !std::isfinite(teiler)) return 0;
  const double p = mm / teiler;
  return std::isfinite(p) ? p : 0;
}

// The result is also stored in the global, which is the value used next time if the panel is
// missing.
double wandstaerkelesen() { return Wandstaerkevorgabe = laengenfeld("ComboBox14", 365, Wandstaerkevorgabe); }
double tuerbreitelesen() { return Tuerbreite = laengenfeld("ComboBox16", 1010, Tuerbreite); }
double fensterbreitelesen() { return Fensterbreite = laengenfeld("ComboBox17", 1260, Fensterbreite); }

// Moves P1 and P2 along the unit normal n. For (0, 0) to (100, 0) and h = 10, n is (0, 1): side 0
// puts A at y = 10 and B at -10, side 1 puts them at 20 and 0, side 2 at 0 and -20. The faces are
// 2h apart each time, and `w` is untouched on false.
bool wandseitenberechnen(double p1x, double p1y, double p2x, double p2y, double h, uint8_t seite, Wandseiten& w) {
  const double l = std::hypot(p2x - p1x, p2y - p1y);
  if (p1x == p2x && p1y == p2y) return false;
  if (!std::isfinite(l) || l == 0) return false;
  const double nx = -(p2y - p1y) / l, ny = (p2x - p1x) / l;
  // offsets of face A, face B and the axis along n, in half thicknesses
  double fa = 1, fb = -1, fc = 0;
  if (seite == 1) fa = 2, fb = 0, fc = 1;
  if (seite == 2) fa = 0, fb = -2, fc = -1;
  w.a1x = p1x + fa * h * nx, w.a1y = p1y + fa * h * ny;
  w.a2x = p2x + fa * h * nx, w.a2y = p2y + fa * h * ny;
  w.b1x = p1x + fb * h * nx, w.b1y = p1y + fb * h * ny;
  w.b2x = p2x + fb * h * nx, w.b2y = p2y + fb * h * ny;
  w.c1x = p1x + fc * h * nx, w.c1y = p1y + fc * h * ny;
  w.c2x = p2x + fc * h * nx, w.c2y = p2y + fc * h * ny;
  return true;
}

Raumrechtecke raumrechteckeberechnen(double p1x, double p1y, double p2x, double p2y, double h, uint8_t seite) {
  double x1 = std::min(p1x, p2x), x2 = std::max(p1x, p2x);
  double y1 = std::min(p1y, p2y), y2 = std::max(p1y, p2y);
  // the inner face lies `innen` half thicknesses inside the clicked rectangle
  const double innen = seite == 1 ? 0 : seite == 2 ? 2 : 1;
  // The smallest size leaves an inner width of 2h, one wall thickness, on each side setting. With
  // h = 10, side 0 and clicks at x = 0 and 20, x2 becomes 40: inner face 10 to 30, outer face -10
  // to 50, axis 0 to 40.
  const double mindest = seite == 1 ? 2 * h : seite == 2 ? 6 * h : 4 * h;
  // The corner with the smaller coordinates stays fixed and the rectangle grows from there,
  // whichever corner was clicked first.
  if (x2 - x1 < mindest) x2 = x1 + mindest;
  if (y2 - y1 < mindest) y2 = y1 + mindest;
  Raumrechtecke r{};
  r.ix1 = x1 + innen * h, r.iy1 = y1 + innen * h, r.ix2 = x2 - innen * h, r.iy2 = y2 - innen * h;
  r.ox1 = r.ix1 - 2 * h, r.oy1 = r.iy1 - 2 * h, r.ox2 = r.ix2 + 2 * h, r.oy2 = r.iy2 + 2 * h;
  r.cx1 = r.ix1 - h, r.cy1 = r.iy1 - h, r.cx2 = r.ix2 + h, r.cy2 = r.iy2 + h;
  return r;
}

void wand_klick1(int32_t, int32_t) {
  Wandzustand& z = wandzustand();
  const uint16_t code = Funktionscode;
  Punktfest[1] = 0;
  // Drawing the XOR cross-hair a second time erases it; without an anchor there is nothing to
  // erase.
  if (tools::ankergesetzt()) wand_gummiband1();
  tools::stufeweiter(1);
  // Must come before the conversions below, which divide by the scale.
  tools::massstabberechnen();
  z.fensterbreite = mminpixel(fensterbreitelesen());
  z.tuerbreite = mminpixel(tuerbreitelesen());
  if (code == 700 || code == 701 || code == 702) z.h = mminpixel(wandstaerkelesen()) / 2;
  if (code == 702) z.segmente = 0;
  // The openings need a wall under the first click; without one the tool returns to stage 1 and
  // waits for another try.
  if (code >= 703 && code <= 705 && !wandwaehlen(Punkt1x, Punkt1y)) {
    Klick1 = 1;
    Klick2 = 0;
  }
  if (code == 701 || code == 702) Klick3 = 0;
  cursorclip(1);
}

void wand_klick2(int32_t, int32_t) {
  const uint16_t code = Funktionscode;
  Punktfest[2] = 0;
  const int8_t stift0 = Zeichenstift;
  // The tool's own pen is set before the band is drawn again and stays in force while the entries
  // are made; the user's pen comes back at the end.
  if (code >= 700 && code <= 702) Zeichenstift = Wandstift;  // the room's sides are walls too
  if (code == 704) Zeichenstift = Tuerstift;
  if (code == 705) Zeichenstift = Fensterstift;
  tools::massstabberechnen();
  // Erases the figure while the pen is still in XOR mode, hence before stiftkopieren().
  wand_gummiband2();
  // Stage 1 is the default outcome and is set before the branches, so that a chain can return to
  // stage 2 and code 706 can go on to stage 3.
  Klick2 = 0;
  Klick1 = 1;
  stiftkopieren();
  switch (code) {
    case 700: raumanlegen(); break;
    case 701:
    case 702: wandanlegen(); break;
    case 706:
      Klick1 = 0;
      Klick2 = 0;
      Klick3 = 1;
      break;
    case 703:
    case 704:
    case 705: oeffnunganlegen(code); break;
    default: break;
  }
  if (platform::Canvas* c = tools::gummibandleinwand()) c->setPenWidth(1);
  tools::ankerloeschen();
  // A figure that is still running needs the clip again, since wandanlegen() releases it after
  // each segment.
  if (Klick2 == 1 || Klick3 == 1) cursorclip(1);
  Zeichenstift = stift0;
}

void wand_abbruch() {
  core::markierungaufheben();
  // The stage flags tell which figure is on the screen, so it has to be erased before they are
  // reset.
  if (Klick1 == 1) wand_gummiband1();
  if (Klick2 == 1) wand_gummiband2();
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = 0;
  tools::ankerloeschen();
  cursorclip(0);
  if (Funktionscode == 702) {
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
    core::markierungaufheben();
  }
  wandzustand().segmente = 0;
  core::Punktanzahl = 0;
}

// Leaves the stage flags and the chain's segment count alone, unlike wand_abbruch().
void wand_clr() {
  if (Klick1 == 1) wand_gummiband1();
  if (Klick2 == 1) wand_gummiband2();
  tools::ankerloeschen();
}

tools::Einheiteneintraege wand_eintraege() {
  tools::Einheiteneintraege e;
  e.klick[0] = wand_klick1;
  // The index is the stage minus one, for clicks and moves alike.
  e.klick[1] = wand_klick2;
  e.bewegung[0] = wand_bewegung1;
  e.bewegung[1] = wand_bewegung2;
  e.abbruch = wand_abbruch;
  e.clr = wand_clr;
  return e;
}

}  // namespace kv::walls
