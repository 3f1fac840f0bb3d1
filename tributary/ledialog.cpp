/*
 * Turns the window's events into changes of the tributary-area system and keeps the state the
 * window shows. FormShow saves the unit settings, switches to metres, looks up the system's layers
 * and chooses between the state for an existing system and the one for an empty drawing; FormClose
 * gives the settings back and so needs a FormShow before it. The handlers change the drawing
 * through the module's input and table functions, with the input flags shared in lezustand() and
 * the selected object in letabellen(). The crosshair and rubber band are drawn straight onto the
 * canvas, and xor_ remembers them so that they can be erased.
 */
#include "tributary/ledialog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "edit/markieren.h"
#include "layers/ebenenschalten.h"
#include "macro/maschine.h"
#include "macro/makrozustand.h"
#include "platform/canvas.h"
#include "render/bezugspunkt.h"
#include "tributary/bedienung.h"
#include "tributary/bericht.h"
#include "tributary/eingabe.h"
#include "tributary/ledateien.h"
#include "tributary/lesystem.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

namespace {

constexpr int32_t Zeile_vorbemerkung1 = 70, Zeile_schlussbemerkung1 = 85;

structural::Modulbeschreibung lebeschreibung() {
  structural::Modulbeschreibung m;
  m.kuerzel = "LE";
  m.caption = "Lasteinzugsfläche";
  m.systemebene = LESystemname;
  m.folien = {LEPlattename, LELagername, LELasteinzugname, LEAussparungsname, LETextname};
  // The frame gets the address of LESystemaktiv, not its value at this moment, so the two share
  // one variable.
  m.flagge = &LESystemaktiv;
  m.endung = "kxz";
  m.exporttitel = "LE-System exportieren";
  m.nurmitflagge = true;
  m.escabbrechen = false;
  return m;
}

// Guarded phases: a failing phase shows its message, and the next one runs.
template <class F>
void phase(const LEDialog& d, const char* meldung, F&& f) {
  // Whatever f did before it threw stays done, and the message is lost when no hint service is
  // set. A later phase must therefore cope with the values a broken one leaves behind.
  try {
    f();
  } catch (...) {
    if (d.hinweis) d.hinweis(meldung);
  }
}

// An object number above Objektanzahl no longer names an object of the drawing. It is dropped
// without touching a mark, and 0 then means that nothing is selected.
void selektionaus() {
  auto& t = letabellen();
  if (t.objekt > 0) {
    if (t.objekt <= Objektanzahl) setzemarkierung(t.objekt, 0);
    t.objekt = 0;
  }
}

// Rounds to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35. The unit text is the
// current global one, so it reads "m²" only after FormShow has set "m".
std::string flaechentext(double m2) { return gleitkommatext(std::round(m2 * 100) / 100) + " " + Einheitentext + "²"; }

}  // namespace

LEDialog::LEDialog() : Systemrahmen(lebeschreibung()) {}

LEDialog& LEDialoglogik() {
  // Built at the first call and the same object at each later one, so the entries outlive a
  // closing of the window.
  static LEDialog d;
  return d;
}

// ---------------------------------------------------------------- showing

void LEDialog::FormShow() {
  // The order of the phases counts: the old units are saved before metres are set, the layer
  // numbers are cleared before they are looked up, and the tables are filled only when the input
  // flags are settled.
  auto& z = lezustand();
  phase(*this, "Fehler beim Dialogaufbau", [&] {
    Edit4 = gleitkommatext(LELastg());
    Edit6 = gleitkommatext(LELastq());
    Edit1 = "10";
    // Kept from the first showing until FormClose writes it back, by the same rule as the units
    // further down.
    if (!offen_) zeichenlinienstil_ = int16_t(Zeichenlinienstil);
    readhistory();
    LEDruckerformat() = 0;
    z.LERechnunglaeuft = 0;
    Textfarbe = rgb(255, 128, 0);
    z.LEaktuelleAussparung = 0;
    Tabellenwahl = Tabellenart::Decke;
    Pausetext = "Pause";
    Seite = 0;
  });
  phase(*this, "Fehler beim Auslesen der Winkelwerte", [&] {
    // Unlike Edit1, the two angle fields are not reset above, so angles from an earlier showing
    // are read again here.
    z.LEWandwinkel = textzuzahl(Edit2);
    z.LEStuetzenwinkel = textzuzahl(Edit3);
  });
  phase(*this, "Fehler beim Zuweisen", [&] {
    // shown again while open (a file opened, the report's drawing read
    // back): what closing gives back was saved at the first showing
    if (!offen_) {
      einheitenfaktor_ = Einheitenfaktor;
      einheitentext_ = Einheitentext;
      masseinheit_ = Masseinheit;
    }
    // flaechentext prints Einheitentext behind its number, so the unit has to be set before
    // slabsuchen writes the area label below.
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
    Masseinheit = 3;
  });
  phase(*this, "Fehler beim Ergebnislöschen", [&] { Ergebnisverwerfen(); });
  phase(*this, "Fehler bei der Größenanpassung des Dialoges", [&] {
    z.LELageranzahl = 0;
    z.LEEingabemodus = 0;
    // With the slab's sublayer at 0, a lookup phase that fails leads into the branch without a
    // system and not to numbers from an earlier drawing.
    z.LELagerfolie = z.LEAussparungsfolie = z.LEPlattefolie = 0;
    funktionaus();
  });
  phase(*this, "Fehler bei der Prüfung, ob ein System vorhanden ist", [&] {
    // When the dialog is already open, the main window's origin is put back after the frame's
    // FormShow, because SpeedButton7Click takes the picture origin from it.
    const int32_t hx = Hauptursprungx, hy = Hauptursprungy;
    Systemrahmen::FormShow();
    if (offen_) Hauptursprungx = hx, Hauptursprungy = hy;
    offen_ = true;
    z.LEEbene = lesystemebene();
    z.LEPlattefolie = unterebenesuchen(z.LEEbene, LEPlattename);
    z.LELagerfolie = unterebenesuchen(z.LEEbene, LELagername);
    z.LELasteinzugfolie = unterebenesuchen(z.LEEbene, LELasteinzugname);
    z.LEAussparungsfolie = unterebenesuchen(z.LEEbene, LEAussparungsname);
    z.LETextfolie = unterebenesuchen(z.LEEbene, LETextname);
  });
  // A system counts as present only with both its layer and the slab's sublayer. A layer without
  // that sublayer is treated like an empty drawing.
  if (z.LEEbene != 0 && z.LEPlattefolie != 0) {
    phase(*this, "Fehler in der routine für vorhandenes System", [&] {
      Ergebnisverwerfen();
      Rechnenaktiv = true;
      z.LEUndostart = Undoschritt;
      Systemloeschensichtbar = true;
      Exportaktiv = true;
      z.aussparungseingabe = true;
      Schrittzuruecksichtbar = false;
      setlayer(LESystemname);
      setsublayer(LEPlattename);
      // Slab input is opened first, and slabsuchen closes it again when it finds a slab polygon. A
      // system that has lost its slab can thus get a new one.
      z.deckeeingabe = true;
      slabsuchen();
      z.lagereingabe = true;
    });
  } else {
    phase(*this, "Fehler in der Routine für nicht  vorhandenes System", [&] {
      z.deckeeingabe = true;
      z.aussparungseingabe = false;
      z.lagereingabe = false;
      // The start lies one step ahead, so that the step creating the system is not offered for
      // undoing. With Undoschritt 4 it becomes 5, and after an undo SpeedButton25Click keeps its
      // button only while the step is 6 or more.
      z.LEUndostart = int8_t(Undoschritt + 1);
      Systemloeschensichtbar = false;
      Exportaktiv = false;
      Schrittzuruecksichtbar = false;
      Rechnenaktiv = false;
      Label100.clear();
    });
  }
  phase(*this, "Fehler beim Füllen der Tabellen", [&] { Tabellenneu(); });
  // Runs outside the guarded phases. It takes effect only because the first phase has set
  // LERechnunglaeuft to 0; otherwise zoomen would return at once.
  zoomen(5);
}

void LEDialog::slabsuchen() {
  // The loop does not stop at the first hit. With slab polygons 3 and 7, object 7 is refreshed
  // first and 3 last, so the label keeps the area found after 3.
  auto& z = lezustand();
  for (int32_t i = Objektanzahl; i >= 1; --i) {
    if (Objektart[i] != artPolygon || !imsystem(i, z.LEEbene, z.LEPlattefolie)) continue;
    z.deckeeingabe = false;
    refreshdeckenrahmen(i, holepolygonpunkte(i));
    Label100 = flaechentext(z.LEDeckenflaeche);
  }
}

void LEDialog::FormClose() {
  // Without a FormShow before it, this would write the factor 0 and an empty unit text into the
  // globals. offen_ is cleared at the end, so the next showing saves the settings afresh.
  Einheitenfaktor = einheitenfaktor_;
  Einheitentext = einheitentext_;
  Masseinheit = masseinheit_;
  Zeichenlinienstil = zeichenlinienstil_;
  funktionaus();
  selektionaus();
  Systemrahmen::FormClose();
  offen_ = false;
}

// ---------------------------------------------------------------- control graphic

void LEDialog::PaintBox1Paint(platform::Canvas& l) {
  Systemrahmen::PaintBox1Paint(l);
  // The tables count from the reference point: the engineer sees where.
  render::bezugspunktsymbol(l, core::pixellaenge(Bezugspunktx - Grafikursprungx),
                            core::pixellaenge(Bezugspunkty - Grafikursprungy), Koordinatenwinkel);
  startparameter(l);
}

void LEDialog::bildmalen() {
  // Reads nothing but xor_, so a second call repeats the same lines. Mode 3 draws from the first
  // point to the cursor, the others through the buffered polygon points and on to the cursor. No
  // pen is set here: the lines use what the canvas holds after fadenkreuz.
  platform::Canvas* l = leinwand ? leinwand() : nullptr;
  if (!l) return;
  fadenkreuz(*l, xor_.y, xor_.x);
  if (!xor_.band) return;
  if (xor_.modus == 3) {
    l->moveTo(int32_t(std::lround(xor_.p1x)), int32_t(std::lround(xor_.p1y)));
  } else if (!xor_.puffer.empty()) {
    l->moveTo(int32_t(std::lround(xor_.puffer[0][0])), int32_t(std::lround(xor_.puffer[0][1])));
    for (size_t k = 1; k < xor_.puffer.size(); ++k)
      l->lineTo(int32_t(std::lround(xor_.puffer[k][0])), int32_t(std::lround(xor_.puffer[k][1])));
  } else {
    // A band without a buffered point has no place to start from, so only the crosshair is drawn.
    return;
  }
  l->lineTo(int32_t(std::lround(xor_.x)), int32_t(std::lround(xor_.y)));
}

void LEDialog::bildloeschen() {
  // Without this test a call with nothing on the canvas would draw a picture where it ought to
  // remove one.
  if (!xor_.da) return;
  bildmalen();  // XOR: the same picture again erases it
  xor_.da = false;
}

void LEDialog::bildzeichnen() {
  const auto& z = lezustand();
  const Eingabestand& s = eingabestand();
  // No input mode, or an anchor of -1 in both coordinates, leaves the canvas without a cross.
  if (z.LEEingabemodus == 0 || (s.ankerx == -1 && s.ankery == -1)) return;
  xor_.x = s.ankerx;
  xor_.y = s.ankery;
  xor_.modus = z.LEEingabemodus;
  // Mode 2, the column, gets the crosshair alone. The other modes need a first point before the
  // band appears.
  xor_.band = z.LEPunktgesetzt == 1 && (xor_.modus == 1 || xor_.modus == 3 || xor_.modus == 4);
  xor_.p1x = s.punkt1x;
  xor_.p1y = s.punkt1y;
  // The points are copied, because the picture must still be erased with these values after the
  // input buffer has changed.
  xor_.puffer = eingabepuffer();
  bildmalen();
  xor_.da = true;
}

void LEDialog::PaintBox1MouseMove(int32_t X, int32_t Y) {
  // Erase, move, draw: bildzeichnen overwrites xor_, so an older picture not erased before it
  // would stay on the canvas.
  bildloeschen();
  mausbewegen(X, Y);
  Punkt1x = eingabestand().punkt1x;
  Punkt1y = eingabestand().punkt1y;
  bildzeichnen();
}

void LEDialog::PaintBox1MouseDown(structural::Maustaste taste, int32_t X, int32_t Y) {
  if (taste == structural::Maustaste::Mitte) return;
  bildloeschen();
  if (taste == structural::Maustaste::Rechts) {
    // the right button finishes a polygon
    mausbewegen(X, Y);
    abbrechen();
    return;
  }
  // A click that adds opens a step, which after an undo removes the undone
  // entries: the count before follows them out.
  int32_t vorher = Objektanzahl;
  {
    const core::Anzahlfolge folge{&vorher};
    mausklick(1, X, Y);
  }
  // A changed object count shows that the click added something or that undone entries were cut
  // off; other clicks need no new tables.
  if (Objektanzahl != vorher) {
    Schrittzuruecksichtbar = false;
    Tabellenneu();
    if (lezustand().LEEingabemodus == 2) Tabellenwahl = Tabellenart::Stuetzen;
  }
  neuzeichnen();
  // The full repaint has removed the cross. A flag left on would make the next bildloeschen draw
  // lines onto the fresh picture.
  xor_.da = false;
}

void LEDialog::abbrechen() {
  bildloeschen();
  // The mode is kept from before the call, as the call may end the input that the slab branch
  // below asks about.
  const int32_t modus = lezustand().LEEingabemodus;
  // The namespace is needed: the plain name would call this method again without end.
  tributary::abbrechen();
  if (modus == 1) {
    const auto& z = lezustand();
    // Only a finished slab, with slab input closed and points present, enables deleting, export
    // and calculation. A broken-off slab leaves them as they were.
    if (!z.deckeeingabe && !z.LEDeckenpolygon.empty()) {
      Label100 = flaechentext(z.LEDeckenflaeche);
      Systemloeschensichtbar = true;
      Exportaktiv = true;
      Rechnenaktiv = true;
    }
  }
  Tabellenneu();
  neuzeichnen();
  xor_.da = false;
}

void LEDialog::zoomnach(double alt) {
  // Buffered input points are in pixels of the old zoom. The value passed is old by new: from
  // factor 2 to 4 it is 0.5. A factor of 0 is skipped, which also avoids the division.
  if (Zoomfaktor > 0) eingabeskalieren(alt / Zoomfaktor);
  xor_.da = false;
}

void LEDialog::zoomen(int32_t knopf) {
  if (lezustand().LERechnunglaeuft && knopf != 6) return;
  // Read before a button handler changes it. The two passes of button 5 therefore count as one
  // change, from the first factor to the last.
  const double alt = Zoomfaktor;
  switch (knopf) {
    case 1: SpeedButton1Click(); break;
    case 2: SpeedButton2Click(); break;
    case 3: SpeedButton3Click(); break;
    case 4: SpeedButton4Click(); break;
    case 5:
      // twice: the second pass sees the final scroll bars
      SpeedButton5Click();
      SpeedButton5Click();
      break;
    // The frame is named because this class has an Edit4Exit of its own, which belongs to the load
    // g.
    case 6: Systemrahmen::Edit4Exit(); break;
    default: return;
  }
  zoomnach(alt);
}

void LEDialog::Tastatur(structural::Rahmentaste taste) {
  using T = structural::Rahmentaste;
  if (taste == T::Esc) return;
  // These three keys go through zoomen and not straight to the frame, so the lock during a
  // calculation and the rescaling of the buffered points hold for them too.
  if (taste == T::Num0) return zoomen(5);
  if (taste == T::Plus) return zoomen(2);
  if (taste == T::Minus) return zoomen(1);
  FormKeyDown(taste);
}

// ---------------------------------------------------------------- input buttons

void LEDialog::Eingabeknopf(int32_t modus, Lasteinzugsart art) {
  const auto& z = lezustand();
  if ((modus == 1 && !z.deckeeingabe) || (modus == 4 && !z.aussparungseingabe) ||
      ((modus == 2 || modus == 3) && !z.lagereingabe))
    return;
  bildloeschen();
  selektionaus();
  eingabemodussetzen(modus, art);
  // The frame's own copy of the mode. Tabellenneu sets it back to 0 once LEEingabemodus shows that
  // the input has ended.
  Eingabemodus = modus;
  switch (modus) {
    case 1: Tabellenwahl = Tabellenart::Decke; break;
    case 2: Tabellenwahl = Tabellenart::Stuetzen; break;
    case 3: Tabellenwahl = Tabellenart::Waende; break;
    case 4: Tabellenwahl = Tabellenart::Aussparungen; break;
    default: break;
  }
  neuzeichnen();
}

bool LEDialog::Deckeknopf() const { return lezustand().deckeeingabe; }
bool LEDialog::Aussparungsknopf() const { return lezustand().aussparungseingabe; }
bool LEDialog::Lagerknoepfe() const { return lezustand().lagereingabe; }

// ---------------------------------------------------------------- tables

void LEDialog::Tabellenneu() {
  refreshtabellen();
  auto& z = lezustand();
  // After a deletion the current opening may lie past the end: opening 3 with two left becomes 2,
  // and with none left 0.
  if (z.LEaktuelleAussparung > z.LEAussparungsanzahl) z.LEaktuelleAussparung = z.LEAussparungsanzahl;
  if (z.LEEingabemodus == 0) Eingabemodus = 0;
}

void LEDialog::Radioknopf(Tabellenart art) {
  selektionaus();
  Tabellenwahl = art;
  neuzeichnen();
}

void LEDialog::PageControl2Change(int32_t aussparung) {
  selektionaus();
  auto& z = lezustand();
  if (aussparung < 1 || aussparung > int32_t(z.LEAussparungspunkte.size())) return;
  z.LEaktuelleAussparung = aussparung;
  auto& a = letabellen().Atabelle;
  // Row 0 is the heading and stays; the points are appended behind it.
  a.zeilen.resize(1);
  int32_t k = 0;
  for (const auto& p : z.LEAussparungspunkte[size_t(aussparung - 1)]) {
    std::string tx, ty;
    koordinatenzutext(p[0], p[1], tx, ty);
    ++k;
    // A point outside the slab shows "!" in place of its number, but the count goes on: with the
    // second of three outside, the column reads 1, !, 3. The test wants pixels, hence the
    // conversion.
    const bool drin = checkplatte(core::pixelx(p[0]), core::pixely(p[1])) == 1;
    a.zeilen.push_back({drin ? std::to_string(k) : "  !  ", tx, ty});
  }
  neuzeichnen();
}

void LEDialog::Zellewaehlen(int32_t zeile, int32_t spalte) {
  // Graphic input and a selected cell exclude each other: choosing a cell ends the input, just as
  // Eingabeknopf drops the selection.
  if (lezustand().LEEingabemodus != 0) {
    funktionaus();
    Eingabemodus = 0;
  }
  zelleauswaehlen(Tabellenwahl, zeile, spalte);
  neuzeichnen();
}

void LEDialog::Zelleaendern(const std::string& text) {
  // Taken before the change, since the area label depends on what was selected when the text
  // arrived.
  const int32_t objekt = letabellen().objekt;
  zelleaendern(Tabellenwahl, text);
  if (Tabellenwahl == Tabellenart::Decke && objekt > 0) Label100 = flaechentext(lezustand().LEDeckenflaeche);
  // The result was calculated from the old coordinates and no longer fits.
  Ergebnisverwerfen();
  neuzeichnen();
}

void LEDialog::Nummernklick(int32_t zeile) {
  // Row 0 is the heading; numbers past the last data row are ignored as well.
  if (zeile < 1 || zeile > tabelle(Tabellenwahl).datenzeilen()) return;
  Zellewaehlen(zeile, 0);
}

void LEDialog::Kopfhaken(int32_t zeile, bool anfang, bool an) { wandkopfsetzen(zeile, anfang, an); }

void LEDialog::SpeedButton24Click() {
  const bool lager = Tabellenwahl == Tabellenart::Waende || Tabellenwahl == Tabellenart::Stuetzen;
  if (lager && !lezustand().lagereingabe) return;
  tabelleneu(Tabellenwahl);
  Schrittzuruecksichtbar = false;
  if (lager) {
    // The number is carried across the rebuild of the tables, so the new support stays selected
    // and can be edited at once.
    const int32_t neu = letabellen().objekt;
    Tabellenneu();
    letabellen().objekt = neu;
  }
  Ergebnisverwerfen();
  neuzeichnen();
}

void LEDialog::SpeedButton26Click() {
  auto& t = letabellen();
  if (t.objekt <= 0) return;
  // A slab down to its last point is not emptied point by point: the whole system is deleted
  // instead, through the confirmation in SpeedButton7Click.
  if (Tabellenwahl == Tabellenart::Decke && t.Ptabelle.datenzeilen() < 2) {
    SpeedButton7Click();
    return;
  }
  tabelleloeschen(Tabellenwahl);
  if (Tabellenwahl == Tabellenart::Decke) Label100 = flaechentext(lezustand().LEDeckenflaeche);
  Tabellenneu();
  Ergebnisverwerfen();
  neuzeichnen();
}

void LEDialog::SpeedButton28Click() {
  if (Tabellenwahl != Tabellenart::Aussparungen) return;
  aussparungloeschen();
  Tabellenneu();
  Ergebnisverwerfen();
  neuzeichnen();
}

void LEDialog::SpeedButton29Click() {
  auto& z = lezustand();
  if (Tabellenwahl == Tabellenart::Decke) {
    // There is one slab per system, so a second one is refused until the first is gone.
    if (!z.deckeeingabe) return;
    tabellepolygonneu(Tabellenart::Decke);
    z.deckeeingabe = false;
    z.aussparungseingabe = true;
    Systemloeschensichtbar = true;
    Exportaktiv = true;
    Rechnenaktiv = true;
    Tabellenneu();
    slabsuchen();
    z.LEEbene = lesystemebene();
    z.LEPlattefolie = unterebenesuchen(z.LEEbene, LEPlattename);
    selektionaus();
  } else if (Tabellenwahl == Tabellenart::Aussparungen) {
    if (!z.aussparungseingabe) return;
    tabellepolygonneu(Tabellenart::Aussparungen);
    const int32_t neu = letabellen().objekt;
    Tabellenneu();
    letabellen().objekt = neu;
  } else {
    return;
  }
  Schrittzuruecksichtbar = false;
  Ergebnisverwerfen();
  neuzeichnen();
}

void LEDialog::Timer2Timer() {
  // Starts with all five buttons off. A selected object turns all on; without one only the "new"
  // button of the chosen table is left. With a slab and the wall table that is neu, with the slab
  // table none.
  Tabellenknoepfe k;
  const bool aussparung = lezustand().aussparungseingabe;
  if (letabellen().objekt >= 1) {
    k = {true, true, true, true, true};
  } else if (Tabellenwahl == Tabellenart::Decke) {
    k.polygonneu = !aussparung;
  } else if (Tabellenwahl == Tabellenart::Aussparungen) {
    k.polygonneu = aussparung;
  } else {
    k.neu = aussparung;
  }
  Knoepfe = k;
}

// ---------------------------------------------------------------- fields

void LEDialog::Edit1Exit() { kopflaengefeld(Edit1); }
void LEDialog::Edit2Exit() { lezustand().LEWandwinkel = winkelfeld(Edit2); }
void LEDialog::Edit3Exit() { lezustand().LEStuetzenwinkel = winkelfeld(Edit3); }
// The prefix reaches the free function; inside the class the plain name finds only this method.
void LEDialog::Edit4Exit() { tributary::Edit4Exit(Edit4); }
void LEDialog::Edit6Exit() { tributary::Edit6Exit(Edit6); }

// ---------------------------------------------------------------- pages, calculation, results

void LEDialog::PageControl1Change(int32_t seite) {
  Seite = seite == 0 ? 0 : 1;
  if (Seite == 1) selektionaus();
  seitenwechsel(Seite);
  neuzeichnen();
}

void LEDialog::Berechnungstarten() {
  auto& z = lezustand();
  // The window's messages run during a calculation, so a second start can arrive while the first
  // is still on the call stack.
  if (z.LERechnunglaeuft) return;
  bildloeschen();
  funktionaus();
  Eingabemodus = 0;
  selektionaus();
  // The field is evaluated before its text goes into the settings, so the calculation gets what
  // Edit1Exit left there.
  Edit1Exit();
  Einstellungen.kopflaenge = Edit1;
  // An abort or pause left from an earlier run must not reach the new one.
  z.LEAbbruch = 0;
  z.LEPause = 0;
  Pausetext = "Pause";
  Meldung = berechnungstarten(Einstellungen, Rueckmeldung);
  Pausetext = "Pause";
  // A text means the calculation was refused. A finished one may still carry a hint, shown after
  // the preview is filled.
  if (!Meldung.empty()) {
    if (hinweis) hinweis(Meldung);
    Vorschau.clear();
  } else {
    Ergebnisanzeigen();
    if (hinweis && !leergebnisse().hinweis.empty()) hinweis(leergebnisse().hinweis);
  }
  neuzeichnen();
}

void LEDialog::Button1Click() {
  auto& z = lezustand();
  z.LEAbbruch = 1;
  // The pause is lifted with the abort, so a paused run can go on and end.
  z.LEPause = 0;
  Pausetext = "Pause";
}

void LEDialog::Button5Click() {
  auto& z = lezustand();
  z.LEPause = z.LEPause ? 0 : 1;
  Pausetext = z.LEPause ? "Weiter" : "Pause";
  Abbruchwunsch = 0;
}

bool LEDialog::Ergebnisvorhanden() const { return lezustand().LELasteinzugfolie != 0 && !Vorschau.empty(); }

void LEDialog::Ergebnisanzeigen() {
  if (lezustand().LELasteinzugfolie == 0) return;
  // The window has LEMaxlager preview places, so no more lines than that are built.
  const int32_t n = std::min(leergebnisse().LEFlaechenanzahl, LEMaxlager);
  Vorschau = Ergebniszeigen(n, Nummerierung, Grosseschrift, Textfarbe);
  neuzeichnen();
}

void LEDialog::Ergebnisverwerfen() {
  // Does not repaint: the callers do that once at the end, after their other changes.
  berechnungloeschen();
  Vorschau.clear();
}

void LEDialog::SpeedButton30Click() {
  Ergebnisverwerfen();
  neuzeichnen();
}

// ---------------------------------------------------------------- system commands

void LEDialog::SpeedButton7Click() {
  bildloeschen();
  selektionaus();
  Bildursprungx = Hauptursprungx;
  Bildursprungy = Hauptursprungy;
  // the main window's "Aktuelle Ebene löschen", with its confirmation; only
  // the system's own layer, looked up by name
  if (const uint8_t e = lesystemebene()) {
    layers::Planteilaktivierenklick(e);
    // The delete command works on the current layer, so it runs only when the activation has
    // really made the system's layer current.
    if (aktuellesPlanteil == e) layers::AktuellenPlanteillschen1Click(true);
  }
  Systemplanteil = 0;
  Bildursprungx = Blattx;
  Bildursprungy = Blatty;
  systemzustand(false);
  Schrittzuruecksichtbar = false;
  Undogrenze = Undoschritt + 1;
  zoomen(5);
  nachsystemloeschen();
}

void LEDialog::nachsystemloeschen() {
  // Brings the input back to the state FormShow sets for a drawing without a system: no layer
  // numbers, only slab input open and the undo start one step ahead.
  auto& z = lezustand();
  z.LEEbene = 0;
  z.LEPlattefolie = z.LELagerfolie = z.LEAussparungsfolie = z.LELasteinzugfolie = z.LETextfolie = 0;
  z.LELageranzahl = 0;
  z.LEAussparungsanzahl = z.LEaktuelleAussparung = 0;
  z.LEDeckenpolygon.clear();
  z.LEDeckenflaeche = 0;
  z.deckeeingabe = true;
  z.aussparungseingabe = false;
  z.lagereingabe = false;
  z.LEUndostart = int8_t(Undoschritt + 1);
  funktionaus();
  Eingabemodus = 0;
  Rechnenaktiv = false;
  Label100.clear();
  Vorschau.clear();
  Tabellenwahl = Tabellenart::Decke;
  Tabellenneu();
  xor_.da = false;
}

void LEDialog::SpeedButton25Click() {
  bildloeschen();
  schrittzurueck();
  Schrittzuruecksichtbar = Undoschritt > lezustand().LEUndostart;
  Vorschau.clear();
  Tabellenneu();
  neuzeichnen();
}

void LEDialog::SpeedButton100Click() {
  nullpunktsetzen();
  // The coordinates are shown relative to the reference point, so moving it changes the table
  // texts though no object moves.
  Tabellenneu();
  neuzeichnen();
}

void LEDialog::Button2Click() {
  bildloeschen();
  selektionaus();
  neuzeichnen();
  xor_.da = false;
  // only the active layer is written: the system's
  if (lesystemebene() != 0) setlayer(LESystemname);
  Systemrahmen::Button2Click();
}

void LEDialog::Timer1Timer(const std::string& datum, const std::string& zeit) {
  // Cuts the seconds off: "14:05:33" becomes "14:05", and a shorter text stays whole.
  Statuspanels = {"Lasteinzugsfläche", berichtsdienste().version, datum, zeit.substr(0, 5)};
}

// ---------------------------------------------------------------- tool panel

void LEDialog::Druckereinrichten(bool drucker, double breitemm, double hoehemm) {
  int32_t b = 210, h = 297;
  // Without a printer, or with a size that is zero, negative or not finite, the sheet stays 210 ×
  // 297. A page of 210 × 297 reported by a printer gives 208 × 303.
  if (drucker && breitemm > 0 && hoehemm > 0 && std::isfinite(breitemm) && std::isfinite(hoehemm)) {
    b = int32_t(std::lround(breitemm)) - 2;
    h = int32_t(std::lround(hoehemm)) + 6;
  }
  Blattbreite = b;
  Blatthoehe = h;
  // Centres the sheet: with a drawing 1000 wide and a sheet of 208 the left edge lies at 500 - 104
  // = 396.
  Blattx = int32_t(std::lround(Zeichnungsbreite / 2.0 - b / 2.0));
  Blatty = int32_t(std::lround(Zeichnungshoehe / 2.0 - h / 2.0));
  layers::setblatt();
  Bildursprungx = Blattx;
  Bildursprungy = Blatty;
  LEDruckerformat() = 1;
  macro::papiervariablensetzen(true);
  zoomen(5);
}

bool LEDialog::Projektmanager(const std::function<bool(const std::string& pfad)>& starten) {
  // The name is appended directly, so Programmpfad has to end with a separator. The test with an
  // error code reports a failing lookup as "not found" and throws nothing; a missing or failing
  // starter ends in the same message.
  const std::string pfad = Programmpfad + "vud.exe";
  std::error_code f;
  if (std::filesystem::is_regular_file(pfad, f) && starten && starten(pfad)) return true;
  if (hinweis) hinweis("Programm nicht gefunden");
  return false;
}

std::array<std::string, 11> LEDialog::Bemerkungen() {
  // Entries 0..2 are the preliminary lines and 3..10 the closing ones, so row 92 lands in entry
  // 10. A row beyond the end of the variables gives an empty line.
  std::array<std::string, 11> z;
  auto wert = [](int32_t zeile) {
    return size_t(zeile) < macro::Variablen.size() ? macro::Variablen[size_t(zeile)].wert : std::string();
  };
  for (int32_t k = 0; k < 3; ++k) z[size_t(k)] = wert(Zeile_vorbemerkung1 + k);
  for (int32_t k = 0; k < 8; ++k) z[size_t(3 + k)] = wert(Zeile_schlussbemerkung1 + k);
  return z;
}

void LEDialog::Bemerkungenuebernehmen(const std::array<std::string, 11>& zeilen) {
  for (int32_t k = 0; k < 3; ++k) macro::systemvariablesetzen(Zeile_vorbemerkung1 + k, zeilen[size_t(k)]);
  for (int32_t k = 0; k < 8; ++k) macro::systemvariablesetzen(Zeile_schlussbemerkung1 + k, zeilen[size_t(3 + k)]);
  // Reported in any case, also when the eleven lines are the same as before.
  geaendertmelden();
}

}  // namespace kv::tributary
