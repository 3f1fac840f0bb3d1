// The pointer tool: its entries, the selection by click, Shift-click, frame
// and polygon, and the information dialog of a double click.
#include "tools/pfeilfunktionen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/auswahl.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/attribute.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "edit/anwaehlen.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"
#include "edit/markieren.h"
#include "edit/polygonmarkieren.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "snap/fangen.h"
#include "snap/koordinateneingabe.h"
#include "tools/pfeilintern.h"
#include "tools/pfeilziehen.h"
#include "tools/pixelfuellung.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using namespace pfeil;

// Turns presses, moves and releases of the pointer tool into selections, drags and dialogs. The
// dispatcher receives the entry functions in a table; a press branches on Funktionscode and may
// change it (100 becomes 119, 606 or a grip's code), so that the following moves and the release
// take the matching path. Klick1 and Klick2 hold the stage, and the anchor holds the point the XOR
// figure was drawn at, so a handler must erase there before it moves or clears the anchor. A
// selection sets marks first, has them evaluated, and only then computes the frame kept in
// Auswahlrahmen.
Pfeildienste& pfeildienste() {
  static Pfeildienste d;
  return d;
}

// ---- helpers shared by the pointer tool's files ----

namespace pfeil {

// Non-finite input gives 0. The limit of 2.0e9 lies below the int32_t maximum of 2147483647, so
// the cast stays in range and callers can still add their margin of 10: 3e9 becomes 2000000000.
// Halves round away from zero, so -2.5 becomes -3.
int32_t runden(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}

// In XOR a second identical stroke restores the pixels, which is what lets the same routine draw
// and erase. The clear brush keeps rectangles to their outline. Handlers also call this at their
// end without using the result, just to leave the pen ready for the next band; without a canvas it
// returns null.
platform::Canvas* xorstift() {
  platform::Canvas* c = gummibandleinwand();
  if (c) {
    c->setPenMode(platform::PenMode::Xor);
    c->setPenWidth(1);
    c->setBrushStyle(platform::BrushStyle::Clear);
  }
  return c;
}

void cursorfassen() { dienst(core::hauptfenster().cursorclip, uint8_t(1)); }
void cursorfreigeben() { dienst(core::hauptfenster().cursorclip, uint8_t(0)); }
void fadenkreuz(double x, double y) { dienst(core::hauptfenster().fadenkreuzzeichnen, x, y); }
void koordinaten() { dienst(core::hauptfenster().koordinaten); }
void figurzeichnen() { dienst(core::hauptfenster().figurzeichnen); }
void rahmenzeichnen() { dienst(edit::auswahldienste().rahmenzeichnen); }
void rahmenloeschen() { dienst(edit::rahmenloeschen); }

// An installed pfeilaktiv service replaces the whole fallback, so anything the fallback sets (code
// 100, first stage, no anchor) is then that service's business.
void pfeilaktivieren() {
  if (edit::auswahldienste().pfeilaktiv) {
    edit::auswahldienste().pfeilaktiv();
    return;
  }
  Funktionscode = 100;
  stufenzuruecksetzen();
  ankerloeschen();
}

bool koordinateneingabesichtbar() {
  const auto& f = edit::auswahldienste().koordinateneingabesichtbar;
  return f && f();
}

// Only ever widens r. The two corners may come in either order: with one pixel per unit, x1 = 300
// and x2 = 100 pull r[0] down to at most 90 and r[2] up to at least 310, the 10 being the margin
// in pixels. Without a valid zoom r stays as it is.
void rahmenerweitern(std::array<int32_t, 4>& r, double x1, double y1, double x2, double y2) {
  if (!core::zoomgueltig()) return;
  r[0] = std::min(r[0], runden(core::pixellaenge(std::min(x1, x2))) - 10);
  r[1] = std::min(r[1], runden(core::pixellaenge(std::min(y1, y2))) - 10);
  r[2] = std::max(r[2], runden(core::pixellaenge(std::max(x1, x2))) + 10);
  r[3] = std::max(r[3], runden(core::pixellaenge(std::max(y1, y2))) + 10);
}

void xorrechteck(double x1, double y1, double x2, double y2) {
  platform::Canvas* c = xorstift();
  if (!c) return;
  const int32_t a = runden(x1), b = runden(y1), d = runden(x2), e = runden(y2);
  // The corners are sorted because a drag may run in any direction: from (50, 40) to (20, 10) the
  // call is 20, 10, 51, 41. The added 1 gives even a drag of zero size an extent of one pixel.
  c->rectangle(std::min(a, d), std::min(b, e), std::max(a, d) + 1, std::max(b, e) + 1);
}

void xorlinie(double x1, double y1, double x2, double y2) {
  platform::Canvas* c = xorstift();
  if (!c) return;
  c->moveTo(runden(x1), runden(y1));
  c->lineTo(runden(x2), runden(y2));
}

}  // namespace pfeil

// Computes the frame without storing it; callers assign it to Auswahlrahmen themselves. Without a
// valid zoom the last stored frame comes back. With Rahmenanzeige at 1 the result also encloses
// the frame the user dragged and, with active grips, the second frame.
std::array<int32_t, 4> markierungsrahmen() {
  if (!core::zoomgueltig()) return Auswahlrahmen;
  std::array<int32_t, 4> r = {runden(core::pixellaenge(Rahmenlinks)) - 10, runden(core::pixellaenge(Rahmenunten)) - 10,
                              runden(core::pixellaenge(Rahmenrechts)) + 10, runden(core::pixellaenge(Rahmenoben)) + 10};
  if (Rahmenanzeige == 1) {
    rahmenerweitern(r, AufgezogenerRahmen[0], AufgezogenerRahmen[1], AufgezogenerRahmen[2], AufgezogenerRahmen[3]);
    if (Griffpunkteaktiv == 1) rahmenerweitern(r, Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben);
  }
  return r;
}

namespace {

bool codein(uint16_t code, std::initializer_list<uint16_t> liste) {
  return std::find(liste.begin(), liste.end(), code) != liste.end();
}

// Clears the marks only. Markierungaktiv and the frame bounds are not touched here, so callers run
// markierungauswerten once the new marks are set.
void allemarkierungenloeschen() {
  std::fill(core::Markiert.begin(), core::Markiert.end(), uint8_t(0));
  std::fill(core::Rahmenmarkiert.begin(), core::Rahmenmarkiert.end(), uint8_t(0));
}

void einzelobjektbeenden() {
  if (Punktmarkensichtbar == 1) dienst(core::punktmarkenloeschen);
  Punktmarkensichtbar = 0;
  Einzelobjektaktiv = 0;
}

// Shift-click: the object under the cursor changes its mark, the others keep theirs.
void umschaltklick(int32_t X, int32_t Y) {
  if (Punktmarkensichtbar == 1) {
    einzelobjektbeenden();
    dienst(pfeildienste().einzelelementfunktionen_inaktiv);
  }
  Einzelobjektaktiv = 0;
  rahmenloeschen();
  int32_t e = 0;
  edit::objektanwaehlen(X, Y, e);
  stufenzuruecksetzen();
  // A Shift-click on empty space leaves e at 0: the marks stay and nothing is redrawn.
  if (e > 0) {
    edit::markierungauswerten();
    if (Markierungaktiv == 1) Auswahlrahmen = markierungsrahmen();
    Rahmensichtbar = 0;
    figurzeichnen();
    rahmenzeichnen();
  }
  xorstift();
}

// The sheet border in the layout view: true when the press grabbed it.
bool blattgegriffen(int32_t X, int32_t Y) {
  if (Layoutansicht != 1 || !core::zoomgueltig()) return false;
  if (core::Steuerelemente* el = core::hauptfensterelemente()) {
    const core::Steuerelement* k = el->finden("CheckBox11");
    // The border can be grabbed only while this box is unchecked; a control that cannot be found
    // does not block the grab.
    if (k && k->Checked) return false;
  }
  const double L = core::pixelx(Blattx), R = core::pixelx(double(Blattx) + Blattbreite);
  const double T = core::pixely(Blatty), B = core::pixely(double(Blatty) + Blatthoehe);
  const double x = X, y = Y;
  // Each edge is a narrow strip with exclusive limits, and the left one reaches further outwards:
  // for L = 100 the x values 96 to 101 hit, while for R = 400 only 399 to 401 do.
  const bool links = L - 5 < x && x < L + 2 && T - 2 < y && y < B + 2;
  const bool rechts = R - 2 < x && x < R + 2 && T - 2 < y && y < B + 2;
  const bool oben = L - 2 < x && x < R + 2 && T - 2 < y && y < T + 2;
  const bool unten = L - 2 < x && x < R + 2 && B - 2 < y && y < B + 2;
  return links || rechts || oben || unten;
}

void markierenklick1(int32_t X, int32_t Y) {
  Messpunktx = Punkt1x;
  Messpunkty = Punkt1y;
  // The order of the tests sets their priority: sheet border, Shift-click, single object, range
  // frame, then grips of the marked objects. The border comes first, so a press on it drags the
  // sheet even with Shift held.
  if (blattgegriffen(X, Y)) {
    Blattverschieben = 1;
    Funktionscode = 119;
    snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
    Messpunktx = Punkt1x;
    Messpunkty = Punkt1y;
    return;
  }
  if (Umschalttaste == 1) {
    umschaltklick(X, Y);
    return;
  }
  if (Einzelobjektaktiv == 1) {
    // Alt skips the grip test, so the press moves the object as a whole even on top of a grip.
    Griffindex = Alttaste == 1 ? 0 : griffpunkttreffer(Messpunktx, Messpunkty);
    if (Griffindex > 0) {
      edit::objektgrenzenberechnen();
      Auswahlrahmen = markierungsrahmen();
      Funktionscode = 606;
      return;
    }
    Hilfsgeradegeclippt = 0;
    if (Alttaste == 1) {
      Funktionscode = 119;
    } else {
      // Messpunktx and Messpunkty lack the view's origin, which is added for the hit test. A press
      // that misses the object leaves code 100 in place, and the release then selects by click or
      // frame.
      const int32_t px = runden(Messpunktx + core::ursprungpixelx()), py = runden(Messpunkty + core::ursprungpixely());
      if (aktuellesObjekt > 0 && aktuellesObjekt <= core::Objektanzahl &&
          edit::objekttreffertest(px, py, aktuellesObjekt))
        Funktionscode = 119;
    }
    return;
  }
  if (Bereichsfunktionen == 1) {
    const Rahmenpixel p = rahmenpixel(true);
    // The frame counts as hit up to one pixel outside its edges. Alt starts the drag from
    // anywhere.
    const bool innen = p.links - 1 <= Messpunktx && Messpunktx <= p.rechts + 1 && p.oben - 1 <= Messpunkty &&
                       Messpunkty <= p.unten + 1;
    if (Alttaste == 1 || innen) {
      Funktionscode = 119;
      return;
    }
    rahmenloeschen();
    if (Markierungunterdrueckt == 0) core::markierungaufheben();
    // Must be cleared before the release: markierenklick2 would otherwise treat a plain click as a
    // frame, and klickauswahl would return before selecting. The suppression flag is read above
    // and reset only afterwards.
    Bereichsfunktionen = 0;
    Markierungunterdrueckt = 0;
    xorstift();
    cursorfreigeben();
    return;  // code 100 at stage 2: the release selects anew
  }
  if (Markierungaktiv == 1) {
    // A result other than 0 becomes the tool code itself, so the following moves and the release
    // run under the grip that was hit.
    const uint16_t code = griffcode(Messpunktx, Messpunkty);
    if (code != 0) {
      Funktionscode = code;
      return;
    }
    // A press outside the marked objects only deselects.
    edit::markierungauswerten();
    core::markierungaufheben();
    rahmenloeschen();
    xorstift();
    cursorfreigeben();
    // pfeil_klick1 has already switched to stage 2; resetting it here keeps the release from
    // selecting, unlike the range branch above, which leaves stage 2 standing.
    stufenzuruecksetzen();
  }
}

// Release after a drag of code 100: the frame selects by window or crossing.
void rahmenauswahl() {
  bool rahmenvorher = false;
  // The old frame is taken before any mark changes, because afterwards its extent could no longer
  // be computed.
  std::array<int32_t, 4> alt = Auswahlrahmen;
  if (Markierungaktiv == 1) {
    alt = markierungsrahmen();
    rahmenvorher = true;
  }
  if (Einzelobjektaktiv == 1) {
    edit::objektgrenzenberechnen();
    Auswahlrahmen = markierungsrahmen();
    Markierungaktiv = 1;
    Einzelobjektaktiv = 0;
  }
  // Without Shift the new frame replaces the selection; with Shift the marks stay and the frame
  // adds to them.
  if (Umschalttaste == 0) allemarkierungenloeschen();
  // Kept in world units, whereas the marking calls below work with the pixel points;
  // markierungsrahmen scales it back to pixels.
  AufgezogenerRahmen = {weltx(Punkt1x), welty(Punkt1y), weltx(Punkt2x), welty(Punkt2y)};
  // The horizontal direction picks the mode: left to right marks by window only, right to left by
  // window and crossing. A strictly vertical drag, with equal x values, falls into the second
  // case.
  if (Punkt2x > Punkt1x) {
    edit::fenstermarkieren(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
  } else {
    struct Zurueck {
      // The destructor takes the crossing flag back even if one of the marking calls throws.
      ~Zurueck() { Kreuzendaktiv = 0; }
    } zurueck;
    Kreuzendaktiv = 1;
    edit::fenstermarkieren(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
    edit::kreuzendmarkieren(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
  }
  edit::markierungauswerten();
  if (Markierungaktiv == 1 || rahmenvorher) {
    std::array<int32_t, 4> r = markierungsrahmen();
    if (rahmenvorher) {
      // The redraw has to cover both the old and the new selection: an old frame from 10 to 110
      // and a new one from 200 to 260 give 10 to 260.
      r[0] = std::min(r[0], alt[0]);
      r[1] = std::min(r[1], alt[1]);
      r[2] = std::max(r[2], alt[2]);
      r[3] = std::max(r[3], alt[3]);
    }
    Auswahlrahmen = r;
    Rahmensichtbar = 0;
    figurzeichnen();
    rahmenzeichnen();
  }
  if (Markierungaktiv == 0) dienst(core::bereichsbefehledeaktivieren);
}

// Decides in klickauswahl whether a clicked object gets grips as a single object or the ordinary
// selection frame. Gradients qualify only with the kinds 3, 4, 5 and 7.
bool griffart(int32_t e) {
  switch (core::holeobjektart(e)) {
    case core::artLinie:
    case core::artPolygon:
    case core::artSpline:
    case core::artBezier:
    case core::artBemassung:
    case core::artBitmap:
    case core::artMetafile:
      return true;
    case core::artVerlauf: {
      uint8_t art = 0, hls = 0, gegen = 0;
      core::holeverlaufsart(e, art, hls, gegen);
      return art == 3 || art == 4 || art == 5 || art == 7;
    }
    default:
      return false;
  }
}

// Release without a drag: the object under the cursor becomes the selection.
void klickauswahl(int32_t X, int32_t Y) {
  edit::markierungauswerten();
  core::markierungaufheben();
  rahmenloeschen();
  int32_t e = 0;
  edit::objektanwaehlen(X, Y, e);
  // Assigned even when nothing was hit, so a click on empty space leaves no current object.
  aktuellesObjekt = e;
  Trefferposition = 1;
  if (Bereichsfunktionen != 0 || e <= 0) return;
  if (griffart(e)) {
    einzelobjektgriffe();
    if (core::holeobjektart(e) != core::artVerlauf) dienst(edit::auswahldienste().bitmapfunktionen_aktiv);
    return;
  }
  // The evaluation at the top dealt with the old marks; this second one takes in the object just
  // picked, before the frame is computed from it.
  edit::markierungauswerten();
  Auswahlrahmen = markierungsrahmen();
  Rahmensichtbar = 0;
  figurzeichnen();
  rahmenzeichnen();
}

void markierenklick2(int32_t X, int32_t Y) {
  Punkt2x = X;
  Punkt2y = Y;
  // Measured from the raw press point, not the snapped one: press at (100, 100) and release at
  // (101, 101) is a click, release at (102, 100) a frame. An active range or sheet drag counts as
  // a frame at any distance.
  const bool rahmen = std::abs(X - Druckpunktx) >= 2 || std::abs(Y - Druckpunkty) >= 2 || Bereichsfunktionen == 1 ||
                      Blattverschieben == 1;
  if (rahmen)
    rahmenauswahl();
  else
    klickauswahl(X, Y);
  xorstift();
  cursorfreigeben();
}

// ---- double click: the information dialog of the object ----

void benutzerermitteln() {
  // Looks up the current user in rows 1 to 20, name in column 0 and addition in column 1. The
  // search does not stop at a hit, so with the name in rows 3 and 7 the number is 7. An unknown
  // user gets the number of the first empty row, or 0 if none is empty.
  const Pfeildienste& d = pfeildienste();
  Aktuellerbenutzer = d.benutzername ? d.benutzername() : std::string();
  auto zelle = [&](int32_t spalte, int32_t zeile) {
    return d.benutzerzelle ? d.benutzerzelle(spalte, zeile) : std::string();
  };
  bool gefunden = false;
  for (int32_t zeile = 1; zeile <= 20; ++zeile) {
    if (zelle(0, zeile) == Aktuellerbenutzer) {
      Benutzernummer = zeile;
      Benutzerzusatz = zelle(1, zeile);
      gefunden = true;
    }
  }
  if (gefunden) return;
  Benutzernummer = 0;
  for (int32_t zeile = 1; zeile <= 20; ++zeile) {
    if (zelle(0, zeile).empty()) {
      Benutzernummer = zeile;
      break;
    }
  }
}

void infozeigen(int32_t e) {
  const Pfeildienste& d = pfeildienste();
  const uint8_t art = core::holeobjektart(e);
  auto hilfsstil = [&] {
    const int16_t stil = core::holelinienart(e);
    return stil >= 50 && stil <= 69;
  };
  switch (art) {
    case core::artLinie:
    case core::artWandumriss: {
      double x1, y1, x2, y2;
      core::holelinie(e, x1, y1, x2, y2);
      // The attribute is tested before the line style, so a line with attribute 25 and style 55
      // opens the marker dialog, not the one for auxiliary lines.
      if (Objektattribut1 >= 21 && Objektattribut1 <= 35)
        dienst(d.markerinfozeigen);
      else if (hilfsstil())
        dienst(d.hilfslinieninfozeigen);
      else
        dienst(d.linieninfozeigen);
      break;
    }
    case core::artBogen:
      if (hilfsstil())
        dienst(d.hilfsboegeninfozeigen);
      else
        dienst(d.bogeninfozeigen);
      break;
    case core::artBezier: dienst(d.bezierinfozeigen); break;
    case core::artPolygon:
    case core::artSpline: dienst(d.polygoninfozeigen); break;
    case core::artVerlauf: dienst(d.verlaufinfozeigen); break;
    case core::artText:
      Textobjekt = e;
      dienst(d.textbearbeitenstarten);
      break;
    case core::artKommentar: {
      // Sets Benutzernummer, which the author stored with the comment is compared with below; only
      // a match opens the editor.
      benutzerermitteln();
      std::string schrift;
      float hoehe = 0, breite = 0, winkel = 0;
      uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, autor = 0, abstand = 0;
      core::holetextformat(e, schrift, hoehe, breite, winkel, ausrichtung, stil1, stil2, autor, abstand);
      if (int32_t(autor) == Benutzernummer) {
        Textobjekt = e;
        dienst(d.kommentarbearbeitenstarten);
      } else {
        platform::messageBox("Kommentare andere Benutzer können nicht editiert werden.",
                             platform::MsgIcon::Information, platform::MsgButtons::OK);
      }
      break;
    }
    case core::artBemassung: dienst(d.vermassunginfozeigen); break;
    case core::artGruppenanfang: dienst(d.gruppeninfozeigen); break;
    case core::artMetafile: dienst(d.metafileinfozeigen); break;
    case core::artBitmap:
    case core::artFuellung: dienst(d.bitmapinfozeigen); break;
    default: break;
  }
}

void doppelklick(int32_t X, int32_t Y) {
  Textobjekt = 0;
  int32_t e = 0;
  {
    struct Zurueck {
      ~Zurueck() { Gruppeninnenauswahl = 0; }
    } zurueck;
    // Picking inside groups applies to this one pick. The guard resets it at the end of the block,
    // even after an exception, so later clicks are unaffected.
    Gruppeninnenauswahl = Gruppeneinzelwahl;
    edit::objektanwaehlen(X, Y, e);
  }
  stufenzuruecksetzen();
  if (e <= 0 || e > core::Objektanzahl) return;
  core::setzemarkierung(e, 1);
  edit::markierungauswerten();
  // The evaluation makes the first marked entry current: the start of the
  // group a member was picked in, unless the member was picked alone.
  if (aktuellesObjekt < 1 || aktuellesObjekt > core::Objektanzahl) aktuellesObjekt = e;
  infozeigen(aktuellesObjekt);
}

// ---- polygon selection (code 139) ----

void polygonabschliessen() {
  if (Markierungaktiv == 1) Auswahlrahmen = markierungsrahmen();
  if (Einzelobjektaktiv == 1) {
    edit::objektgrenzenberechnen();
    Auswahlrahmen = markierungsrahmen();
    Markierungaktiv = 1;
    Einzelobjektaktiv = 0;
  }
  // When extending, the earlier marks stay and the polygon adds to them.
  if (Polygonauswahlerweitern != 1) allemarkierungenloeschen();
  AufgezogenerRahmen = {std::min(weltx(Punkt1x), weltx(Punkt2x)), std::min(welty(Punkt1y), welty(Punkt2y)),
                        std::max(weltx(Punkt1x), weltx(Punkt2x)), std::max(welty(Punkt1y), welty(Punkt2y))};
  edit::polygonmarkieren(core::Punktx[1], core::Punkty[1], core::Punktx[2], core::Punkty[2]);
  edit::markierungauswerten();
  if (Markierungaktiv == 1) Auswahlrahmen = markierungsrahmen();
  Rahmensichtbar = 1;
  figurzeichnen();
  rahmenzeichnen();
  // With a hit the tool returns to the pointer; without one code 139 remains, and the next press
  // starts a new polygon.
  if (Markierungaktiv == 1)
    pfeilaktivieren();
  else
    dienst(core::bereichsbefehledeaktivieren);
  stufenzuruecksetzen();
  xorstift();
  cursorfreigeben();
}

// Adds a corner to the list, which counts from 1: pfeil_klick1 filled slot 1, so the first release
// writes slot 2. The caller must have erased the band before this, since polygonband draws from
// the list and a longer list would no longer match the pixels on the screen.
void polygonpunkt() {
  Punkt1x = Punkt2x;
  Punkt1y = Punkt2y;
  const int32_t n = core::Punktanzahl;
  if (n < core::Punktlistenmaximum) {  // a full buffer takes no further corner
    core::Punktanzahl = uint16_t(n + 1);
    core::Punktx[size_t(n + 1)] = Punkt2x;
    core::Punkty[size_t(n + 1)] = Punkt2y;
  }
  // Undoes the stage change made by pfeil_klick2, so that every further click adds another corner
  // instead of starting anew.
  Klick1 = 0;
  Klick2 = 1;
  xorstift();
  ankerloeschen();
}

// Runs from the first corner through the others to the anchor and stays open. Erasing works only
// while list and anchor are the same as when it was drawn.
void polygonband() {
  platform::Canvas* c = xorstift();
  const int32_t n = core::Punktanzahl;
  if (!c || n < 1) return;
  c->moveTo(runden(core::Punktx[1]), runden(core::Punkty[1]));
  for (int32_t k = 2; k <= n; ++k) c->lineTo(runden(core::Punktx[size_t(k)]), runden(core::Punkty[size_t(k)]));
  c->lineTo(runden(Ankerx), runden(Ankery));
}

bool ziehcode(uint16_t code) { return code >= 110 && code <= 119 && code != 113; }

}  // namespace

// ---- entries ----

void pfeil_klick1(int32_t X, int32_t Y) {
  massstabberechnen();
  const uint16_t code = Funktionscode;
  // Under this code a press only cancels the rotation and repaints; stage and press point stay as
  // they were.
  if (code == 600) {
    dienst(pfeildienste().drehungabbrechen);
    Rahmensichtbar = 0;
    figurzeichnen();
    return;
  }
  Nachklickbewegt = 0;
  // Takes the crosshair off at the old anchor, so it has to come before ankerloeschen. The stage
  // is switched before the dispatch below, which lets single branches reset it.
  pfeil_gummiband1();
  Klick2 = 1;
  Klick1 = 0;
  ankerloeschen();
  Druckpunktx = X;
  Druckpunkty = Y;
  xorstift();
  if (!codein(code, {130, 131, 132, 134, 141})) cursorfassen();
  // Only a press on the sheet border starts a sheet drag: a grab that ended
  // without its drag (a click on the border, a cancel) leaves nothing.
  Blattverschieben = 0;

  switch (code) {
    case 100: markierenklick1(X, Y); break;
    case 120: doppelklick(X, Y); break;
    case 139:
      core::Punktanzahl = 1;
      core::Punktx[1] = Punkt1x;
      core::Punkty[1] = Punkt1y;
      break;
    case 141:
      flaechefuellen(X, Y);
      stufenzuruecksetzen();  // every further click fills again
      break;
    default: kurz_klick1(X, Y); break;
  }

  // Stands after the dispatch because the handlers there set or clear both flags.
  if (Bereichsfunktionen == 1 || Blattverschieben == 1) Rahmenvorschauverschieben = 1;
  Fuehrungspunktindex = 0;  // the F8 cycle starts afresh
  if (koordinateneingabesichtbar()) snap::koordinateneingabeeinrichten();
  if (pfeildienste().zweitpufferkopieren) {
    try {
      pfeildienste().zweitpufferkopieren();
      // After the copy no band is taken to be on the screen: the anchor is dropped, and the
      // selection frame and the point marks are drawn afresh.
      ankerloeschen();
      if (Markierungaktiv == 1 && Funktionscode != 120 && Zeichnensperre == 0) rahmenzeichnen();
      Punktmarkensichtbar = 0;
      if (Einzelobjektaktiv == 1) dienst(pfeildienste().punktmarkenzeichnen);
    } catch (...) {
      // the click counts all the same
    }
  }
}

void pfeil_klick2(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  if (Punktfest.size() > 2) Punktfest[2] = 0;
  // Erases while the code, the stage and the corner list still are those the band was drawn with.
  if (ankergesetzt()) pfeil_gummiband2();
  // Back to stage 1 before the dispatch, so that polygonpunkt can override it.
  Klick2 = 0;
  Klick1 = 1;
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);

  if (code == 100) {
    markierenklick2(X, Y);
  } else if (code == 139) {
    polygonpunkt();
  } else if (ziehcode(code)) {
    ziehenklick(X, Y);
  } else if (code == 606) {
    punktklick();
  } else {
    kurz_klick2(X, Y);
  }

  xorstift();
  cursorfreigeben();
  ankerloeschen();
}

void pfeil_bewegung1(int32_t X, int32_t Y) {
  massstabberechnen();
  if (Punktfixiert == 0) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  // Punkt1x and Punkt1y are already new here, but the crosshair is erased at the anchor, which
  // still holds the old position.
  pfeil_gummiband1();
  if (Cursorbegrenzung == 0) cursorfassen();
  xorstift();
  bool innen = true;
  int32_t cx = 0, cy = 0;
  const auto& position = core::hauptfenster().cursorposition;
  if (position && position(cx, cy))
    innen = Cursorrahmen[0] < cx && cx < Cursorrahmen[2] - 1 && Cursorrahmen[1] < cy && cy < Cursorrahmen[3] - 1;
  // Outside the frame the cursor is released and the anchor cleared, so that the next move does
  // not try to erase a crosshair that was never drawn. For a frame of 0, 0, 800, 600 the inside
  // runs from 1 to 798 in x.
  if (!innen) {
    ankerloeschen();
    cursorfreigeben();
    koordinaten();
    return;
  }
  if (Funktionscode == 130) {  // no mark: only the pen colour is prepared
    static const platform::Color farben[] = {platform::Color(0xFFFF00), platform::Color(0xFF00FF),
                                             platform::Color(0x00FFFF), platform::Color(0xFFFFFF)};
    if (platform::Canvas* c = gummibandleinwand()) c->setPenColor(farben[std::min<int>(Zeichenfarbmodus, 3)]);
  }
  ankersetzen(Punkt1x, Punkt1y);
  pfeil_gummiband1();
  koordinaten();
}

void pfeil_gummiband1() {
  if (!ankersichtbar()) return;
  const uint16_t code = Funktionscode;
  if (codein(code, {130, 132, 134})) {
    kurz_gummiband1();
    return;
  }
  fadenkreuz(Ankerx, Ankery);
}

void pfeil_bewegung2(int32_t X, int32_t Y) {
  Nachklickbewegt = 1;
  const uint16_t code = Funktionscode;
  if (ziehcode(code)) {
    ziehenbewegung(X, Y);
    return;
  }
  massstabberechnen();
  if (Punktfixiert == 0) snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  // The order matters: erase at the old anchor, move the anchor, let code 606 update its geometry,
  // then draw. Calling punktbewegung earlier would change the figure before it is erased.
  if (ankergesetzt()) pfeil_gummiband2();
  ankersetzen(Punkt2x, Punkt2y);
  if (code == 606) punktbewegung();
  pfeil_gummiband2();
  koordinaten();
}

void pfeil_gummiband2() {
  const uint16_t code = Funktionscode;
  // Drag codes branch off before the anchor test; ziehengummiband decides for itself what to draw.
  if (ziehcode(code)) {
    ziehengummiband();
    return;
  }
  if (!ankersichtbar()) return;
  fadenkreuz(Ankerx, Ankery);
  switch (code) {
    case 100: xorrechteck(Punkt1x, Punkt1y, Ankerx, Ankery); break;
    case 139: polygonband(); break;
    case 606: punktgummiband(); break;
    default: kurz_gummiband2(); break;
  }
}

void pfeil_abbruch() {
  Zeichnensperre = 0;
  // The band is erased under the code and stage it was drawn with, hence before the switch below
  // changes either. Stage 1 needs no test here, since pfeil_gummiband1 checks the anchor itself.
  if (aktuellestufe() == 1)
    pfeil_gummiband1();
  else if (ankergesetzt())
    pfeil_gummiband2();
  ankerloeschen();
  cursorfreigeben();
  Blattverschieben = 0;  // a cancelled sheet drag must not turn the next drag into one
  switch (Funktionscode) {
    case 139: polygonabschliessen(); break;
    case 100: break;  // only the band goes; the release still completes
    case 107:
    case 140: kurz_abbruch(); break;
    default:
      Klick1 = 1;
      Klick2 = Klick3 = Klick4 = 0;
      pfeilaktivieren();
      break;
  }
  if (koordinateneingabesichtbar()) {
    // Points fixed through the coordinate panel are released before the panel is set up again.
    Punktfest.fill(0);
    snap::koordinateneingabeeinrichten();
  }
}

// Removes the band and nothing else: code, stage and selection survive, unlike in pfeil_abbruch.
void pfeil_clr() {
  if (aktuellestufe() == 1)
    pfeil_gummiband1();
  else if (aktuellestufe() == 2)
    pfeil_gummiband2();
  ankerloeschen();
}

void polygonauswahlstarten(uint8_t erweitern) {
  // Must run while Funktionscode still belongs to the previous tool.
  dienst(core::hauptfenster().clr);  // the band of whatever tool ran
  Polygonauswahlerweitern = erweitern;
  // With no corner in the list polygonband draws nothing until the first press enters one.
  core::Punktanzahl = 0;
  Funktionscode = 139;
  stufenzuruecksetzen();
}

// Index 0 serves the first stage (press), index 1 the second (release); the pointer tool fills no
// further stages.
Einheiteneintraege pfeil_eintraege() {
  Einheiteneintraege e;
  e.klick[0] = pfeil_klick1;
  e.klick[1] = pfeil_klick2;
  e.bewegung[0] = pfeil_bewegung1;
  e.bewegung[1] = pfeil_bewegung2;
  e.abbruch = pfeil_abbruch;
  e.clr = pfeil_clr;
  return e;
}

}  // namespace kv::tools
