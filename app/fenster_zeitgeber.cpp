// Main window: timers and input-state routines (cursor holding, pointer
// tool, paint event, blinking, command states, panning end, arrow-key
// scrolling, automatic save).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/auswahlrahmen.h"
#include "app/dateibefehle.h"
#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/lineal.h"
#include "app/menues_form.h"
#include "app/zoom.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/bildschirm.h"
#include "platform/cursor.h"
#include "platform/ereignisse.h"
#include "platform/zwischenablage.h"
#include "core/sichtbarkeit.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;

namespace {

// An empty hook is skipped, since calling an empty std::function would throw
// std::bad_function_call. A result of the hook is dropped, so this suits calls made for their
// effect only.
template <class F, class... A>
void zeitgeberdienst(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

// True while the drawn crosshair takes the place of the system pointer; codes 130 to 132 keep the
// pointer even then. cursorclip asks this both when it hides the pointer and when it shows it
// again.
bool ohnesystemcursor() {
  return Fadenkreuzanzeige == 1 && Funktionscode != 130 && Funktionscode != 131 && Funktionscode != 132;
}

// Left, top, right, bottom, the same order in which cursorclip fills Cursorrahmen for the drawing
// area.
std::array<int32_t, 4> ganzerbildschirm() {
  const auto sm = platform::screenMetrics();
  return {0, 0, sm.width, sm.height};
}

// |tick count| as a 32-bit signed count.
int32_t zeitgeberbetragticks() {
  // The conversion wraps for large counts: 3000000000 becomes -1294967296 and is returned as
  // 1294967296.
  const int32_t t = int32_t(tickzahl());
  // The smallest 32-bit value has no positive counterpart and std::abs of it is undefined, so it
  // is mapped to the largest value.
  return t == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(t);
}

// Enabled state of a control without creating or touching it.
bool istfrei(const core::Steuerelemente& el, const std::string& name) {
  const core::Steuerelement* e = el.finden(name);
  // A control that does not exist counts as enabled. Callers that compare with this therefore
  // write to it only when the wanted state is disabled.
  return e ? e->Enabled : true;
}

// Writes only where the state differs or the control is not there yet, so repeated timer passes
// leave controls alone that are already right.
void freigeben(core::Steuerelemente& el, std::initializer_list<const char*> namen, bool wert) {
  for (const char* n : namen) {
    const core::Steuerelement* e = el.finden(n);
    if (!e || e->Enabled != wert) el(n).Enabled = wert;
  }
}

void sichtbarsetzen(core::Steuerelemente& el, const char* name, bool wert) {
  const core::Steuerelement* e = el.finden(name);
  if (!e || e->Visible != wert) el(name).Visible = wert;
}

void beschriften(core::Steuerelemente& el, const char* name, const std::string& text) {
  const core::Steuerelement* e = el.finden(name);
  if (!e || e->Caption != text) el(name).Caption = text;
}

// An eighth of the given screen length in world units, at least 1: a window width that spans 4000
// units gives a step of 500.
int32_t zeitgeberschritt(int32_t pixel) {
  const double s = std::round(core::weltlaenge(double(pixel)) / 8);
  // The negated comparison also catches NaN, which a plain s < 1 would let through to the cast.
  if (!(s >= 1)) return 1;
  // The cap keeps the cast inside the range of int32_t; a larger double would make it undefined.
  return s > 1e9 ? 1000000000 : int32_t(s);
}

// The sum is formed in 64 bits and then clamped, so 2147483600 + 1000 stops at 2147483647 instead
// of overflowing.
int32_t zeitgeberverschoben(int32_t position, int32_t delta) {
  const int64_t p = int64_t(position) + delta;
  return int32_t(std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The census of the command-state update.
enum Kategorie : uint8_t {
  // The values index the flag array that zaehlen fills, and kAnzahl is its size. A new kind must
  // therefore go before kAnzahl.
  kLinien, kMarkerpunkte, kHilfslinien, kKreise, kPolygone, kSplines, kVerlaeufe, kBemassungen, kHoehenkoten,
  kWaende, kTueren, kFenster, kDaemmungen, kSymbole, kFreihand, kBitmaps, kTexte, kKommentare, kMetafiles,
  kFuellungen, kSchraffuren, kFlaechen, kTexturen, kTransparenzen, kAnzahl
};

// The select, deselect, keep-only and delete items of one kind, as the
// selection commands name them ("SichtbareSchraffuren1", "AbwaehlenSchraffuren1",
// "BehaltenSchraffuren1", "LoeschenSchraffuren1"), and the kind's search for
// doubles.
struct Kategoriereihe {
  Kategorie k;
  const char* art;
  // Stays null for kinds without a search for doubles; kategoriemenues tests for that before it
  // looks the name up.
  const char* doppelte = nullptr;
};
constexpr Kategoriereihe kReihen[] = {
    {kLinien, "Linien", "DoppeltenLinien1"},   {kMarkerpunkte, "Markerpunkte"},
    {kHilfslinien, "Hilfslinien"},              {kKreise, "Kreise", "DoppeltenKreiseEllipsen1"},
    {kPolygone, "Polygone", "DoppeltenPolygone1"}, {kSplines, "Kurven"},
    {kVerlaeufe, "Verlaeufe"},                  {kBemassungen, "Bemassungen"},
    {kHoehenkoten, "Hoehenkoten"},              {kWaende, "Waende"},
    {kTueren, "Tueren"},                        {kFenster, "Fenster"},
    {kDaemmungen, "Daemmungen"},                {kSymbole, "Symbole"},
    {kFreihand, "Freihand"},                    {kBitmaps, "Bitmaps"},
    {kTexte, "Texte"},                          {kKommentare, "Kommentare"},
    {kMetafiles, "Metafiles"},                  {kFuellungen, "Fuellungen"},
    {kSchraffuren, "Schraffuren"},              {kFlaechen, "Flaechen"},
    {kTexturen, "Texturen"},                    {kTransparenzen, "Transparenzen"},
};

struct Kategorieeintraege {
  Kategorie k;
  std::vector<std::string> eintraege;  // the first decides whether they change
};

// The items of each kind that are in the menus (made again when the
// selection commands have added theirs).
const std::vector<Kategorieeintraege>& kategoriemenues() {
  // The table is kept between calls and rebuilt only when the number of menu entries has changed.
  // A rename that leaves the number as it was is not noticed. The returned reference is to this
  // one table, so a later rebuild changes what an earlier caller holds.
  static std::vector<Kategorieeintraege> t;
  static size_t zeilen = 0;
  if (zeilen == menuebaum().size()) return t;
  zeilen = menuebaum().size();
  t.clear();
  for (const Kategoriereihe& r : kReihen) {
    Kategorieeintraege e{r.k, {}};
    // For "Kreise" this tries "SichtbareKreise1", "AbwaehlenKreise1", "BehaltenKreise1" and
    // "LoeschenKreise1", and keeps the names that menueeintrag finds.
    for (const char* vorn : {"Sichtbare", "Abwaehlen", "Behalten", "Loeschen"})
      if (const std::string n = vorn + std::string(r.art) + "1"; menueeintrag(n)) e.eintraege.push_back(n);
    if (r.doppelte && menueeintrag(r.doppelte)) e.eintraege.emplace_back(r.doppelte);
    // Kinds with no menu entry are left out, so Timer6Timer may call front() on each list without
    // testing for an empty one.
    if (!e.eintraege.empty()) t.push_back(std::move(e));
  }
  return t;
}

bool hilfslinienstil(int16_t s) { return s >= 50 && s <= 70; }

// The name is taken by value because it is turned to upper case here. The endings are looked for
// anywhere in the name, so "tor.sym" and "tor.sym (2)" both match.
bool symboldatei(std::string name) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which bytes of umlauts can be where char is signed.
  for (auto& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* e : {".SYM", ".SY2", ".KXS", ".DET"})
    if (name.find(e) != std::string::npos) return true;
  return false;
}

// Sets the flags of the kinds object i belongs to and clears none, so the caller starts with an
// array of false values. One object can set several flags.
void zaehlen(int32_t i, std::array<bool, kAnzahl>& da) {
  using namespace kv::core;
  const uint8_t art = Objektart[size_t(i)];
  // Objects outside the range from artLinie to artSpline keep the neutral style 1. The range tests
  // here and below depend on the numeric order of the art constants.
  int16_t stil = 1;
  if (art >= artLinie && art <= artSpline) stil = holelinienart(i);
  switch (art) {
    case artLinie:
      // The guide-line style is tested first, so a marker point drawn in a style from 50 to 70
      // counts as a guide line only.
      if (hilfslinienstil(stil)) da[kHilfslinien] = true;
      else if (istmarkerpunkt(i)) da[kMarkerpunkte] = true;
      else da[kLinien] = true;
      break;
    case artBogen:
      if (hilfslinienstil(stil)) da[kHilfslinien] = true;
      else da[kKreise] = true;
      break;
    case artPolygon: da[kPolygone] = true; break;
    case artBezier:
    case artSpline: da[kSplines] = true; break;
    case artVerlauf: da[kVerlaeufe] = true; break;
    case artBemassung: {
      da[kBemassungen] = true;
      // Types 11 and 12 are counted twice, as dimension and as height mark, so the menu entries of
      // both kinds become available.
      const uint8_t typ = holebemassungsart(i);
      if (typ == 11 || typ == 12) da[kHoehenkoten] = true;
      break;
    }
    case artGruppenanfang: {
      // Groups are told apart by their exact name, so these texts must match what is stored in the
      // group record. Members of the group are counted on their own when the census reaches them.
      const std::string& name = gruppensatz(i).name;
      if (name == "Mauerlinien") da[kWaende] = true;
      else if (name == "Tür") da[kTueren] = true;
      else if (name == "Fenster") da[kFenster] = true;
      else if (name == "Wärmedämmung") da[kDaemmungen] = true;
      if (symboldatei(name)) da[kSymbole] = true;
      break;
    }
    case artBitmap: da[kBitmaps] = true; break;
    case artText: da[kTexte] = true; break;
    case artKommentar: da[kKommentare] = true; break;
    case artMetafile: da[kMetafiles] = true; break;
    case artFuellung: da[kFuellungen] = true; break;
    default: break;
  }
  // Freehand is an additional mark on a polygon or spline record, recognised by both values
  // together; the object has already set its polygon or spline flag above.
  if (art == artPolygon || art == artSpline) {
    const auto& p = polygonsatz(i);
    if (p.kennwert == 555999 && p.kennbyte == 0) da[kFreihand] = true;
  }
  // Only a negative style leads to the fill kinds. With style -1, an empty hatch name and texture
  // number 3, the object sets kFlaechen and kTexturen as well as its shape flag.
  if (art >= artBogen && art <= artSpline && stil < 0) {
    std::string schraffur;
    holeschraffur(i, schraffur);
    if (schraffur.empty()) da[kFlaechen] = true;
    else da[kSchraffuren] = true;
    int16_t nummer = 0, drehung = 0;
    uint8_t skalierung = 0;
    holetextur(i, nummer, drehung, skalierung);
    if (nummer > 0) da[kTexturen] = true;
  }
}

}  // namespace

// 1 confines the pointer to the drawing area, any other value releases it. Work is done only on a
// change of state, so repeated calls do not disturb the show count of the pointer.
void TFenster::cursorclip(uint8_t wert) {
  if (wert == 1) {
    if (Cursorbegrenzung != 1) {
      const auto o = zeichenflaechenursprung();
      Cursorrahmen = {o[0], o[1], o[0] + ClientWidth(), o[1] + ClientHeight()};
      Cursorbegrenzung = 1;
      // The show call returns a running count and the pointer is hidden only below zero, so one
      // call may not be enough. The release below loops the other way, until the count is zero or
      // more.
      if (ohnesystemcursor())
        while (platform::showCursor(false) >= 0) {
        }
    }
  } else if (Cursorbegrenzung == 1) {
    Cursorrahmen = ganzerbildschirm();
    Cursorbegrenzung = 0;
    if (ohnesystemcursor())
      while (platform::showCursor(true) < 0) {
      }
  }
  // A fixed point outranks the confinement: even right after wert 1 the frame is the whole screen,
  // while Cursorbegrenzung stays 1.
  if (Punktfixiert == 1) Cursorrahmen = ganzerbildschirm();
}

// Does nothing unless the pointer is confined. After the release a held tool (Funktionhalten) goes
// on running; otherwise it is cancelled and the anchor is reset to -1.
void TFenster::toolboxcursor() {
  if (Cursorbegrenzung != 1) return;
  cursorclip(0);
  if (Funktionhalten == 1) return;
  zeitgeberdienst(core::fensterdienste().funktionsabbruch);
  Ankerx = -1;
  Ankery = -1;
}

// The hook runs first and the fields are set after it, so code 100 and the first click stage hold
// whatever the hook left behind.
void TFenster::pfeilaktiv() {
  zeitgeberdienst(core::fensterdienste().ToolButton158Click);
  el("ToolButton9").Down = true;
  el("ToolButton158").Down = true;
  Funktionscode = 100;
  Klick1 = 1;
  Klick2 = 0;
  Klick3 = 0;
  Klick4 = 0;
  Klick5 = 0;
  Pfeilmodus = 1;
}

void TFenster::funktionaus() { Funktionscode = 0; }

void TFenster::setdummyfocus() { fokussieren("dummy"); }

void TFenster::autosave() {
  if (Autosaveaktiv != 1) return;
  // The sum is taken in 64 bits so that it cannot overflow. With a start of 600000 and an interval
  // of 300000, saving begins only once the count exceeds 900000.
  if (int64_t(Autosavestart) + Autosaveintervall >= int64_t(zeitgeberbetragticks())) return;
  // Saves only a changed drawing, and only between actions: at the first click stage and with no
  // symbol being dragged.
  if (Geaendert != 1 || Klick1 != 1 || Symbolziehenaktiv != 0) return;

  // The flags go back even when the save fails.
  struct Zuruecksetzen {
    ~Zuruecksetzen() {
      Geaendert = 1;  // an automatic save never marks the drawing as saved
      Beschaeftigt = 0;
      Autosavelaeuft = 0;
      // The interval starts anew from the end of the attempt, so a slow or failed save is not
      // repeated at once.
      Autosavestart = zeitgeberbetragticks();
    }
  } zuruecksetzen;
  Beschaeftigt = 1;
  Autosavelaeuft = 1;
  auto& h = lebenshooks();
  // A part of a file (a load cut short) goes to its autosave copy too: the
  // copy's name is not the file's, and no dialog comes in the middle of work.
  if (el("Sichern1").Enabled || teilzeichnung()) {
    zeitgeberdienst(h.fensterfreigeben, false);
    try {
      zeitgeberdienst(core::fensterdienste().Sichern1Click);
    } catch (...) {
      // The hook must get true on the failure path as well, or the window would stay locked; the
      // exception is then passed on.
      zeitgeberdienst(h.fensterfreigeben, true);
      throw;
    }
    zeitgeberdienst(h.fensterfreigeben, true);
  } else {
    // Releases the pointer before the save-as command, because it may still be confined to the
    // drawing area.
    toolboxcursor();
    Sichernunter1Click();
  }
}

void TFenster::ZeichenflaechePaint() {
  if (bereich.schnellerrefresh == 1) {
    // Quick path: the picture is not drawn here but copied from the buffer by repainttimerTimer
    // when the timer fires. The rulers are drawn right away, since that copy covers only the
    // drawing area.
    repainttimer.setEnabled(true);
    Ankerx = -1;
    Ankery = -1;
    if (Linealanzeige == 1) linealausgabe(lineale);
    return;
  }
  // Marks the redraw as caused by a paint event, and is taken back on an exception too, so later
  // redraws are not mistaken for one.
  Malereignis = 1;
  try {
    Figurzeichnen();
  } catch (...) {
    Malereignis = 0;
    throw;
  }
  Malereignis = 0;
}

void TFenster::Timer2Timer() { Timer2.setEnabled(false); }

void TFenster::Timer3Timer() {
  const core::Steuerelement* liste = el.finden("Symbollistbox");
  // A list box that does not exist counts as no choice, so both buttons are disabled.
  const bool gewaehlt = liste && liste->ItemIndex >= 0;
  freigeben(el, {"Button1", "SpeedButton60"}, gewaehlt);
}

void TFenster::Timer5Timer() {
  const uint8_t schnell = bereich.schnellerrefresh;
  // Switched off so that the blink draws go straight to the screen; the caller's value is put back
  // at the end.
  bereich.schnellerrefresh = 0;
  Blinkumschalter = Blinkumschalter ? 0 : 1;

  // With tool 101 and an active Gruppenliste2 the whole list blinks instead of the current object.
  // Tools 212 and 809 add the second object when there is one.
  auto zeichnen = [this] {
    if (Funktionscode == 101 && Gruppenliste2aktiv == 1) {
      for (const auto& e : Gruppenliste2) objektzeichnen(int32_t(e.Nummer), 0);
    } else {
      objektzeichnen(aktuellesObjekt, 0);
    }
    if ((Funktionscode == 212 || Funktionscode == 809) && zweitesObjekt != 0) objektzeichnen(zweitesObjekt, 0);
  };

  if (aktuellesObjekt != 0) {
    if (Blinkmodus == 1) {
      if (Blinkumschalter == 1) {
        Blinkphase = 1;
        zeichnen();
        Blinkphase = 0;
        // The interval set here is how long the state just drawn stays: 50 ms in phase 1, then 350
        // ms in phase 0, which makes a cycle of 400 ms.
        Timer5.setInterval(50);
      } else {
        Blinkphase = 0;
        zeichnen();
        Timer5.setInterval(350);
      }
    } else {
      Hervorhebung = 1;
      zeichnen();
      Hervorhebung = 0;
    }
    if (Blinkende == 1) {
      Hervorhebung = 0;
      Blinkphase = 0;
      // The blink drew straight onto the screen, over what lies above the
      // object (and in white into it). The last draw goes into the back
      // buffer: the area it touches is drawn afresh there in drawing order
      // and shown, so an arc a fillet added after the line stays on top.
      bereich.schnellerrefresh = schnell;
      zeichnen();
    }
  }
  // Stop also when the picked object went away meanwhile.
  if (Blinkende == 1) {
    Timer5.setEnabled(false);
    Blinkende = 0;
  }
  bereich.schnellerrefresh = schnell;
}

void TFenster::Timer6Timer() {
  // Returns with the timer still running, so the update is tried again on the next tick once the
  // file operation or macro is over.
  if (Dateivorgang == 1 || Makrolaeuft == 1) return;
  using namespace kv::core;
  undozaehlerschreiben();

  Timer6.setEnabled(false);
  Befehlsstatusfaellig = 0;

  einfuegenabgleichen();

  // Delete the current layer / sub-layer.
  const size_t ebene = aktuellesPlanteil, folie = aktuelleFolie;
  // Index 1 is the second layer: without a name there, only one layer exists and it must stay. A
  // protected layer cannot be deleted either.
  const bool ebeneloeschen = !Planteilname[1].empty() && Planteilschutz[ebene] == 0;
  if (ebeneloeschen != istfrei(el, "AktuellenPlanteillschen1"))
    freigeben(el, {"AktuellenPlanteillschen1", "SpeedButton48"}, ebeneloeschen);
  // The last sub-layer of a layer may go only if another layer exists; otherwise the current layer
  // needs a second sub-layer.
  const bool folieloeschen =
      (!Planteilname[1].empty() || !Folienname[ebene][1].empty()) && Folienschutz[ebene][folie] == 0;
  if (folieloeschen != istfrei(el, "AktuelleFolielschen1"))
    freigeben(el, {"AktuelleFolielschen1", "SpeedButton51"}, folieloeschen);

  zeitgeberdienst(fensterdienste().fixstatus);

  // Census of the visible entries. The pass keeps its own group state and
  // leaves the current object's values as they were.
  std::array<bool, kAnzahl> da{};
  {
    const int32_t tiefe = core::Gruppentiefe;
    const uint8_t gruppesichtbar = core::Gruppesichtbar;
    const uint8_t folie0 = Objektfolie;
    const int16_t stil0 = Objektlinienstil;
    // The pass starts outside any group, since it begins at the first object whatever the current
    // group depth was.
    core::Gruppentiefe = 0;
    core::Gruppesichtbar = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      uint8_t e = 0;
      const bool sichtbar = core::objektsichtbar(i, core::Leinwandrolle::Zeichenflaeche, e) == 1;
      // Comments are counted even when they are not visible, so their menu entries stay usable.
      if (sichtbar || Objektart[size_t(i)] == artKommentar) zaehlen(i, da);
    }
    core::Gruppentiefe = tiefe;
    core::Gruppesichtbar = gruppesichtbar;
    Objektfolie = folie0;
    Objektlinienstil = stil0;
  }
  transparenzpruefen(core::Leinwandrolle::Zeichenflaeche);
  da[kTransparenzen] = Transparenzvorhanden == 1;
  for (const auto& m : kategoriemenues()) {
    const bool vorhanden = da[m.k];
    // The first entry stands for the whole list, so entries of one kind must be switched together;
    // switching only another one elsewhere would go unnoticed here.
    if (vorhanden == istfrei(el, m.eintraege.front())) continue;
    for (const std::string& n : m.eintraege) el(n).Enabled = vorhanden;
  }

  const auto& h = lebenshooks();
  const bool schriftfeld =
      h.schriftfeldvorhanden ? h.schriftfeldvorhanden() : Schriftfeldebene[aktuellesPlanteil] == 1;
  if (schriftfeld != istfrei(el, "Schriftfeld1")) el("Schriftfeld1").Enabled = schriftfeld;

  switch (Funktionscode) {
    case 9: case 16: case 17: case 18: case 19: case 21: case 30: case 31: case 34: case 35: case 37: case 38: {
      bool linie = true, flaeche = true;
      // Both colour fields are shown by default. The hook narrows this only when there is a
      // selection or a single object to judge.
      if ((Markierungaktiv == 1 || Einzelobjektaktiv == 1) && h.farbanwendbarkeit) h.farbanwendbarkeit(linie, flaeche);
      sichtbarsetzen(el, "Primaerfarbe", linie);
      sichtbarsetzen(el, "Sekundaerfarbe", flaeche);
      break;
    }
    default: break;
  }

  zeitgeberdienst(fensterdienste().refreshpalette);
  // The states are up to date. The timer rests until a click, a key, a
  // command or a change of the clipboard asks again: the census visits every
  // object, and an idle window must not do that ten times a second.
  Befehlsstatusfaellig = 0;
}

void TFenster::einfuegenabgleichen() {
  bool einfuegen = platform::clipboardHasFormat(platform::CF_BITMAP) ||
                   platform::clipboardHasFormat(platform::CF_ENHMETAFILE);
  // Tried only if neither standard picture format is there; a 0 in the list is no usable format
  // and is skipped.
  for (uint32_t f : Zwischenablageformate)
    if (!einfuegen && f != 0 && platform::clipboardHasFormat(f)) einfuegen = true;
  if (einfuegen != istfrei(el, "Einfgen1")) freigeben(el, {"Einfgen1", "Einfgen4", "ToolButton140"}, einfuegen);
}

void TFenster::undozaehlerschreiben() {
  using namespace kv::core;
  // Undoschritt 3 with Redoschritt 5 shows 2 undo and 2 redo steps. Up to Redoschritt 1 the undo
  // number is shown without the deduction.
  beschriften(el, "Panel_undoanzeige", std::to_string(Redoschritt > 1 ? Undoschritt - 1 : Undoschritt));
  beschriften(el, "Panel_redoanzeige", std::to_string(Redoschritt - Undoschritt));
}

// Requests only start the timer, so many of them in quick succession end in a single census.
void TFenster::befehlsstatusanfordern() {
  Befehlsstatusfaellig = 1;
  Timer6.setEnabled(true);
}

void TFenster::Timer7Timer() {}

void TFenster::Timer8Timer() {
  if (Bereit == 0 && anwendungaktiv() && istaktivesformular()) Bereit = 1;
}

void TFenster::DebugtimerTimer() { zeitgeberdienst(lebenshooks().debuggeraktualisieren); }

void TFenster::repainttimerTimer() {
  repainttimer.setEnabled(false);
  // Comes before the size test, so the test and the copy below see the buffer as this call leaves
  // it.
  pufferaenderungzeigen();
  const int32_t b = ClientWidth(), h = ClientHeight();
  // the buffer's picture is one of this size of the area: one of another
  // size has its edges elsewhere (and no picture of a grown part)
  if (Pufferbildbreite != b || Pufferbildhoehe != h || !Zeichenpuffer) {
    Figurzeichnen();
    return;
  }
  zeichenflaeche().bitBlt(0, 0, b, h, *Zeichenpuffer, 0, 0, platform::SRCCOPY);
  Rahmengezeichnet = 0;  // the copy took the frame away
  Ankerx = -1;
  Ankery = -1;
  // Frame and point marks are not taken from the buffer but drawn over the copy, so they must
  // follow it.
  if (Markierungaktiv == 1 && Funktionscode != 120 && Zeichnensperre == 0) rahmenzeichnen();
  if (Einzelobjektaktiv == 1) {
    // The copy has wiped the marks from the screen, so they are noted as not shown before they are
    // drawn again.
    Punktmarkensichtbar = 0;
    punktmarkenzeichnen(bereich);
  }
  zeitgeberdienst(ansicht.zeichenflaechezeigen);
}

void TFenster::pantimerTimer() {
  const auto& h = lebenshooks();
  const auto p = h.cursorposition ? h.cursorposition() : platform::cursorPos();
  const auto o = zeichenflaechenursprung();
  const bool innen = p[0] >= o[0] && p[0] <= o[0] + ClientWidth() && p[1] >= o[1] && p[1] <= o[1] + ClientHeight();
  // Panning goes on while the pointer is inside, edges included. Once it has left the area, the
  // mode ends and the timer stops itself.
  if (innen) return;
  Panmodus = 0;
  pantimer.setEnabled(false);
}

void TFenster::cursortimerTimer() {
  // Scrolls only with the pointer tool, so held arrow keys do not move the view while another tool
  // runs.
  if (Dateivorgang != 0 || Funktionscode != 100 || !dummyhatfokus()) return;
  const auto& k = platform::keyStates();
  // One direction is served per tick, in the order left, right, up, down; with left and up both
  // held, only left scrolls.
  if (k.isDown(platform::vk::LEFT)) {
    hscrollbarsetzen(zoom, zeitgeberverschoben(zoom.hscrollbar.Position, -zeitgeberschritt(ClientWidth())));
  } else if (k.isDown(platform::vk::RIGHT)) {
    hscrollbarsetzen(zoom, zeitgeberverschoben(zoom.hscrollbar.Position, zeitgeberschritt(ClientWidth())));
  } else if (k.isDown(platform::vk::UP)) {
    vscrollbarsetzen(zoom, zeitgeberverschoben(zoom.vscrollbar.Position, -zeitgeberschritt(ClientHeight())));
  } else if (k.isDown(platform::vk::DOWN)) {
    vscrollbarsetzen(zoom, zeitgeberverschoben(zoom.vscrollbar.Position, zeitgeberschritt(ClientHeight())));
  } else {
    return;
  }
  // Set after the scrolling, as in the key handling, because the repaint clears the lock. Without
  // an arrow key the return above leaves it untouched.
  Bewegungssperre = 1;
}

}  // namespace kv::app
