/*
 * Runs the common part of the structural input dialogs: zoom, sheet painting, snapped mouse input,
 * layer choice, undo, deletion and export, parameterised by a Modulbeschreibung. FormShow points
 * the global view origin and zoom at the dialog's own sheet, and FormClose puts the saved origin
 * back. Mouse moves pass through the snap search into Punkt1 or Punkt2 and are shown as XOR lines,
 * whose last position is kept in Ankerx and Ankery so that they can be erased. Entered members go
 * through gliedbeginnen, which opens an undo step and then selects the layer and sublayer.
 * Undogrenze holds the step below which the dialog's undo does not go.
 */
#include "structural/systemrahmen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "files/export.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/region.h"
#include "platform/system.h"
#include "render/renderer.h"
#include "snap/fangen.h"
#include "structural/partnerdatei.h"
#include "structural/projektdaten.h"
#include "structural/statikdaten.h"

namespace kv::structural {

using namespace kv::global;

// The three snap arrays share one index with fangflagge and Fangknopf: entry 0 is the end point
// snap in each of them. Reordering one means reordering the others and the switch.
const std::array<const char*, Fangknopfanzahl> Fanghinweise = {
    "Fangen auf Endpunkten",
    "Fangen auf Mittelpunkten",
    "Fangen auf Quadrantenpunkten",
    "Fangen auf Schnittpunkten Linie-Linie",
    "Fangen auf Schnittpunkten Linie-Kreis",
    "Fangen auf Schnittpunkten Kreis-Kreis",
    "Fangen auf Schnittpunkten Linie-Polygon",
    "Fangen auf Schnittpunkten Polygon-Polygon",
    "Fangen auf Kanten"};
const std::array<const char*, Fangknopfanzahl> Fanghauptknoepfe = {
    "ToolButton24", "ToolButton25", "ToolButton26", "ToolButton44", "ToolButton45",
    "ToolButton46", "ToolButton194", "ToolButton195", "ToolButton47"};
const std::array<const char*, Fangknopfanzahl> Fangbilder = {
    "fang_endpunkt",      "fang_mittelpunkt",   "fang_quadrant",        "fang_linie_linie", "fang_linie_kreis",
    "fang_kreis_kreis",   "fang_linie_polygon", "fang_polygon_polygon", "fang_kante"};
// Same order as SpeedButton1Click to SpeedButton5Click.
const std::array<const char*, 5> Zoombilder = {"zoom_verkleinern", "zoom_vergroessern", "zoom_originalgroesse",
                                               "zoom_breite", "zoom_alles"};

namespace {

// Hands out the global flag itself, so that Fangknopfklick can flip it through the reference. A
// number outside 0 to 8 yields a static dummy byte, since a reference has to refer to something.
uint8_t& fangflagge(int knopf) {
  static uint8_t leer = 0;
  switch (knopf) {
    case 0: return Fangendpunkte;
    case 1: return Fangmittelpunkte;
    case 2: return Fangquadrantenpunkte;
    case 3: return Fangschnittlinielinie;
    case 4: return Fangschnittliniekreis;
    case 5: return Fangschnittkreiskreis;
    case 6: return Fangschnittliniepolygon;
    case 7: return Fangschnittpolygonpolygon;
    case 8: return Fangkanten;
    default: return leer;
  }
}

platform::Color farbcode(uint8_t code) {
  switch (code) {
    case 0: return platform::clAqua;
    case 1: return platform::clFuchsia;
    case 2: return platform::clYellow;
    default: return platform::clWhite;
  }
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t runde(double v) { return int32_t(std::lround(v)); }

platform::Pen stift(platform::Color farbe, platform::PenMode modus) {
  platform::Pen p;
  p.color = farbe;
  p.width = 1;
  p.style = platform::PenStyle::Solid;
  p.mode = modus;
  return p;
}

platform::Brush pinsel(platform::Color farbe, platform::BrushStyle art) {
  platform::Brush b;
  b.color = farbe;
  b.style = art;
  return b;
}

void listenfuellen() {
  auto& d = layers::ebenendienste();
  if (d.ebenenlistefuellen) d.ebenenlistefuellen();
  if (d.unterebenenlistefuellen) d.unterebenenlistefuellen();
}

// Keeps the shared point buffer (the polygon being entered lives in it in
// some modules) across a service that fills it for its own work: the snap
// search reads polygons through it, the renderer draws through it.
class Punktpuffersicherung {
 public:
  // The shared buffer counts from 1, so element 0 is skipped and at most size - 1 points are
  // copied.
  Punktpuffersicherung() : anzahl_(core::Punktanzahl) {
    const size_t n = std::min<size_t>(anzahl_, core::Punktx.size() - 1);
    x_.assign(core::Punktx.begin() + 1, core::Punktx.begin() + 1 + long(n));
    y_.assign(core::Punkty.begin() + 1, core::Punkty.begin() + 1 + long(n));
  }
  // Restores the points and the count when the scope ends, also when the guarded call throws.
  ~Punktpuffersicherung() {
    std::copy(x_.begin(), x_.end(), core::Punktx.begin() + 1);
    std::copy(y_.begin(), y_.end(), core::Punkty.begin() + 1);
    core::Punktanzahl = anzahl_;
  }
  Punktpuffersicherung(const Punktpuffersicherung&) = delete;
  Punktpuffersicherung& operator=(const Punktpuffersicherung&) = delete;

 private:
  uint16_t anzahl_;
  std::vector<double> x_, y_;
};

// The window's own zoom. The last point entered in the main view is held as
// world coordinate / zoom and offered by the snap search: it keeps its place
// in the drawing under the window's zoom (the main window puts it back as it
// was with its own zoom).
void zoomsetzen(double neu) {
  // Without a valid old zoom and a finite, positive new one the entered point cannot be converted,
  // so the value is just stored.
  if (!core::zoomgueltig() || !std::isfinite(neu) || neu <= 0) {
    Zoomfaktor = neu;
    return;
  }
  // Both conversions read the global Zoomfaktor, so the world position must be taken before it
  // changes. A point at pixel 100 under zoom 2 lies at world 200; under zoom 4 it becomes pixel
  // 50.
  const double weltx = core::weltlaenge(Eingabepunktx), welty = core::weltlaenge(Eingabepunkty);
  Zoomfaktor = neu;
  Eingabepunktx = core::pixellaenge(weltx);
  Eingabepunkty = core::pixellaenge(welty);
}

// y of the last sheet's frame (the paint box reaches down to its bottom).
double letztesblattoben() { return Blattanzahl >= 1 ? Blattdaten[size_t(std::min(Blattanzahl, 128))][1] : Blatty; }

}  // namespace

// The table is filled at once because zeileanhaengen and nachundo index Tabelle[0] and Tabelle[1]
// without checking that they exist.
Systemrahmen::Systemrahmen(Modulbeschreibung beschreibung) : modul_(std::move(beschreibung)) { tabelleleeren(); }

Systemrahmen::~Systemrahmen() = default;

// The list index counts from 0 and the radius from 1; a radius of 0 also selects the first entry.
// ComboBox1Change is the inverse.
void Systemrahmen::FormCreate() { Fangradiusindex = std::max(0, Fangradius - 1); }

void Systemrahmen::tabelleleeren() {
  std::vector<std::string> kopf = tabellenkopf();
  // Row 0 is the heading and row 1 a blank placeholder of the same width. Tabellenzeilen counts
  // the real rows, so it can be 0 while Tabelle has two.
  Tabelle.assign(2, std::vector<std::string>(kopf.size()));
  Tabelle[0] = kopf;
}

void Systemrahmen::systemzustand(bool vorhanden) {
  Systemloeschensichtbar = vorhanden;
  Exportaktiv = vorhanden;
}

void Systemrahmen::FormShow() {
  Eingabemodus = 0;
  Tabellenzeilen = 0;
  if (modul_.vorherebene && flaggegesetzt()) *modul_.vorherebene = aktuellesPlanteil;
  for (int k = 0; k < Fangknopfanzahl; ++k) Fangknopf[size_t(k)] = fangflagge(k) != 0;
  tabelleleeren();
  // The main window's origin has to be saved before the next two lines replace it with the sheet's
  // corner; FormClose and SpeedButton7Click read it back.
  Hauptursprungx = Bildursprungx;
  Hauptursprungy = Bildursprungy;
  Bildursprungx = Blattx;
  Bildursprungy = Blatty;
  if (Bildschirmdpi <= 0) Bildschirmdpi = 72;
  // Millimetres per screen pixel, 25.4 / 72 = 0.353 at 72 dpi. Used as Zoomfaktor it means 100 %,
  // which is why the percentage is Pixelmm / Zoomfaktor * 100.
  Pixelmm = 1.0 / (Bildschirmdpi / 25.4);
  Paintboxbreite = std::max(1, Scrollbreite - 20);
  // Fits the sheet's width into the paint box. With Scrollbreite 620 the box is 600 wide; a sheet
  // 210 wide gives zoom 0.35 and the text "101".
  zoomsetzen(double(std::max(Blattbreite, 1)) / Paintboxbreite);
  Zoomtext = std::to_string(runde(Pixelmm / Zoomfaktor * 100));
  Paintboxhoehe = runde(core::pixellaenge(letztesblattoben() + Blatthoehe - Blatty));
  Paintboxlinks = 0;
  Grafikursprungx = Blattx;
  Grafikursprungy = Blatty;
  Ankerx = Ankery = -1;

  uint8_t ebene = 0, folie = 0;
  if (!modul_.nurmitflagge || flaggegesetzt()) {
    ebene = ebenesuchen(modul_.systemebene);
    if (ebene) folie = foliesuchen(ebene, modul_.folien.front());
  }
  // A system counts as present when both its layer and the module's first sublayer are found. A
  // layer without that sublayer is treated like no system at all.
  if (ebene && folie) {
    if (modul_.ebeneaktivieren) setlayer(modul_.systemebene);
    Systemplanteil = ebene;
    // The limit equals the current step, so the first member added to an existing system can be
    // undone, but nothing from before the dialog opened.
    Undogrenze = core::Undoschritt;
    systemzustand(true);
    Schrittzuruecksichtbar = false;
    Eingabemodus = 0;
    tabelleaufbauen(ebene, folie);
  } else {
    // One above the current step: at step 7 the limit is 8. The first step of a new system brings
    // the count to 8, which SpeedButton25Click still refuses; from step 9 on it goes back as far
    // as 8.
    Undogrenze = core::Undoschritt + 1;
    systemzustand(false);
    Schrittzuruecksichtbar = false;
    Systemplanteil = 0;
    tabelleleeren();
  }
  Fangradiusindex = std::max(0, Fangradius - 1);
}

void Systemrahmen::FormClose() {
  if (modul_.vorherebene) *modul_.vorherebene = 0;
  Bildursprungx = Hauptursprungx;
  Bildursprungy = Hauptursprungy;
}

// ---------------------------------------------------------------- zoom

void Systemrahmen::zoomanwenden(double neuerzoom, bool zentrieren, bool angepasst) {
  // The entered points are held in pixels of the old zoom. They are turned into world lengths
  // before zoomsetzen and back afterwards, otherwise a half-entered polygon would shift against
  // the drawing.
  Punkt1x = core::weltlaenge(Punkt1x);
  Punkt1y = core::weltlaenge(Punkt1y);
  for (auto& p : Punkte) {
    p[0] = core::weltlaenge(p[0]);
    p[1] = core::weltlaenge(p[1]);
  }
  const int32_t altbreite = Paintboxbreite, althoehe = Paintboxhoehe;
  zoomsetzen(neuerzoom);
  Paintboxbreite = runde(core::pixellaenge(Blattbreite));
  Paintboxhoehe = runde(core::pixellaenge(letztesblattoben() + Blatthoehe - Blatty));
  // The fitted width starts at 1. Otherwise a box narrower than the visible area is centred:
  // Scrollbreite 620 and box 400 give (620 - 400 - 20) / 2 = 100. A wider box starts at 0 and is
  // scrolled.
  if (angepasst)
    Paintboxlinks = 1;
  else
    Paintboxlinks = Paintboxbreite < Scrollbreite - 20 ? runde((Scrollbreite - Paintboxbreite - 20) / 2.0) : 0;
  Zoomtext = std::to_string(runde(Pixelmm / Zoomfaktor * 100));
  neuzeichnen();
  // Scrolling by half the growth keeps the middle of the view in place: from 600 to 800 pixels
  // wide it moves by 100.
  if (zentrieren && scrollen) scrollen((Paintboxbreite - altbreite) / 2, (Paintboxhoehe - althoehe) / 2);
  Punkt1x = core::pixellaenge(Punkt1x);
  Punkt1y = core::pixellaenge(Punkt1y);
  for (auto& p : Punkte) {
    p[0] = core::pixellaenge(p[0]);
    p[1] = core::pixellaenge(p[1]);
  }
  // The repaint removes the crosshair, so no old position may remain; erasing it by XOR would draw
  // it anew.
  Ankerx = Ankery = -1;
}

namespace {
// Unreadable text counts as 100; numbers are held between 25 and 400.
int32_t zoomprozent(const std::string& text) {
  int32_t p = 0;
  if (!core::ganzzahlversuchen(text, p)) return 100;
  return std::clamp(p, 25, 400);
}
}  // namespace

// Steps down by 25 points but not below 25: 110 becomes 85, 60 becomes 35 and 40 becomes 25. A
// larger percentage means a smaller Zoomfaktor, hence the division by p.
void Systemrahmen::SpeedButton1Click() {
  int32_t p = zoomprozent(Zoomtext);
  p = p >= 50 ? p - 25 : 25;
  zoomanwenden(Pixelmm * 100 / p, true, false);
}

void Systemrahmen::SpeedButton2Click() {
  const int32_t p = std::min(zoomprozent(Zoomtext) + 25, 400);
  zoomanwenden(Pixelmm * 100 / p, true, false);
}

void Systemrahmen::SpeedButton3Click() { zoomanwenden(Pixelmm, false, false); }

void Systemrahmen::SpeedButton4Click() {
  zoomanwenden(double(std::max(Blattbreite, 1)) / std::max(1, Scrollbreite), false, true);
}

void Systemrahmen::SpeedButton5Click() {
  zoomanwenden(double(std::max(Blatthoehe, 1)) / std::max(1, Scrollhoehe), false, false);
}

// The typed value is clamped first and zoomanwenden rewrites Zoomtext from the resulting zoom, so
// an entry of 1000 turns into 400.
void Systemrahmen::Edit4Exit() { zoomanwenden(Pixelmm * 100 / zoomprozent(Zoomtext), false, false); }

// ---------------------------------------------------------------- drawing

void Systemrahmen::neuzeichnen() {
  if (neuzeichnenanfordern) neuzeichnenanfordern();
}

void Systemrahmen::PaintBox1Paint(platform::Canvas& l) {
  l.setPen(stift(platform::clBlack, platform::PenMode::Copy));
  l.setBrush(pinsel(platform::clWhite, platform::BrushStyle::Solid));
  const double blatt1y = Blattanzahl >= 1 ? Blattdaten[1][1] : Blatty;
  const int32_t oben = runde(core::pixellaenge(blatt1y - Blatty));
  l.rectangle(0, oben, runde(core::pixellaenge(Blattbreite)), oben + runde(core::pixellaenge(Blatthoehe)));
  // Has to live until the drawing is done, as its destructor puts the point buffer back.
  const Punktpuffersicherung sicherung;
  try {
    render::objektbereichzeichnen(l, 0, core::Objektanzahl, runde(Grafikursprungx), runde(Grafikursprungy),
                                  Paintboxbreite, Paintboxhoehe, 0, 0, Paintboxbreite, Paintboxhoehe, Zoomfaktor,
                                  Massstab);
  } catch (...) {
    // the picture stays as far as it was drawn
  }
  // Leaves the canvas with the XOR pen, since gummibandzeichnen sets no pen of its own.
  startparameter(l);
}

void Systemrahmen::startparameter(platform::Canvas& l) const {
  l.setPen(stift(farbcode(Zeichenfarbmodus), platform::PenMode::Xor));
  l.setBrush(pinsel(platform::clWhite, platform::BrushStyle::Clear));
}

// Takes y before x. Drawn in XOR, a second call at the same position and with the same settings
// erases the first, which the altepositionloeschen methods rely on. The closing startparameter
// restores the pen for the rubber band.
void Systemrahmen::fadenkreuz(platform::Canvas& l, double yy, double xx) const {
  const int32_t x = runde(xx), y = runde(yy);
  l.setPen(stift(farbcode(Fadenkreuzfarbe), platform::PenMode::Xor));
  if (Fadenkreuzaktiv == 1) {
    l.moveTo(0, y);
    l.lineTo(Paintboxbreite, y);
    l.moveTo(x, 0);
    l.lineTo(x, Paintboxhoehe);
  } else {
    l.moveTo(x - 5, y);
    l.lineTo(x + 6, y);
    l.moveTo(x, y - 5);
    l.lineTo(x, y + 6);
  }
  startparameter(l);
}

void Systemrahmen::gummibandzeichnen(platform::Canvas& l, double x, double y) {
  l.moveTo(runde(Punkt1x), runde(Punkt1y));
  l.lineTo(runde(x), runde(y));
}

void Systemrahmen::altepositionloeschen1() {
  platform::Canvas* l = leinwand ? leinwand() : nullptr;
  if (l && (Ankerx > 0 || Ankery > 0)) fadenkreuz(*l, Ankery, Ankerx);
  Ankerx = Ankery = -1;
}

// Erases by drawing crosshair and rubber band again at the anchor. This works as long as Punkt1
// has not moved since they were drawn, because the band starts there.
void Systemrahmen::altepositionloeschen2() {
  platform::Canvas* l = leinwand ? leinwand() : nullptr;
  if (l) {
    fadenkreuz(*l, Ankery, Ankerx);
    gummibandzeichnen(*l, Ankerx, Ankery);
  }
  Ankerx = Ankery = -1;
}

void Systemrahmen::MausbewegenPunkt1(int32_t X, int32_t Y) {
  // The old crosshair goes first, even when no input mode is active; otherwise it would stay on
  // the sheet after the mode ends.
  if (Ankerx != -1 || Ankery != -1) altepositionloeschen1();
  if (Eingabemodus <= 0) return;
  {
    const Punktpuffersicherung sicherung;
    snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  }
  if (platform::Canvas* l = leinwand ? leinwand() : nullptr) fadenkreuz(*l, Punkt1y, Punkt1x);
  Ankerx = Punkt1x;
  Ankery = Punkt1y;
}

// Moves the second point while Punkt1 stays as the fixed start of the rubber band. The snapped
// position becomes the anchor that the next move erases.
void Systemrahmen::MausbewegenPunkt2(int32_t X, int32_t Y) {
  if (Ankerx != -1 || Ankery != -1) altepositionloeschen2();
  {
    const Punktpuffersicherung sicherung;
    snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  }
  if (platform::Canvas* l = leinwand ? leinwand() : nullptr) {
    fadenkreuz(*l, Punkt2y, Punkt2x);
    gummibandzeichnen(*l, Punkt2x, Punkt2y);
  }
  Ankerx = Punkt2x;
  Ankery = Punkt2y;
}

void Systemrahmen::PaintBox1MouseMove(int32_t X, int32_t Y) {
  if (Erstpunkt == 1) MausbewegenPunkt1(X, Y);
  // The input mode is checked here because MausbewegenPunkt2 does not check it; MausbewegenPunkt1
  // does so itself after erasing.
  if (Gummiband == 1 && Eingabemodus > 0) MausbewegenPunkt2(X, Y);
}

void Systemrahmen::PaintBox1MouseDown(Maustaste taste, int32_t, int32_t) {
  if (taste == Maustaste::Rechts) abbrechen();
}

// Goes back to waiting for a first point. Eingabemodus is left alone, so the chosen mode stays
// active, and members already stored are not touched.
void Systemrahmen::abbrechen() {
  neuzeichnen();
  Ankerx = Ankery = -1;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkt1x = Punkt1y = 0;
  Punkte.clear();
}

// Arrows and number pad digits scroll in steps of 10, the corner digits diagonally; Num0 fits the
// sheet's height. Esc acts only for modules that set escabbrechen.
void Systemrahmen::FormKeyDown(Rahmentaste taste) {
  auto s = [this](int32_t dx, int32_t dy) {
    if (scrollen) scrollen(dx, dy);
  };
  switch (taste) {
    case Rahmentaste::Links:
    case Rahmentaste::Num4: s(-10, 0); break;
    case Rahmentaste::Rechts:
    case Rahmentaste::Num6: s(10, 0); break;
    case Rahmentaste::Hoch:
    case Rahmentaste::Num8: s(0, -10); break;
    case Rahmentaste::Runter:
    case Rahmentaste::Num2: s(0, 10); break;
    case Rahmentaste::Num7: s(-10, -10); break;
    case Rahmentaste::Num9: s(10, -10); break;
    case Rahmentaste::Num1: s(-10, 10); break;
    case Rahmentaste::Num3: s(10, 10); break;
    case Rahmentaste::Num0: SpeedButton5Click(); break;
    case Rahmentaste::Plus: SpeedButton2Click(); break;
    case Rahmentaste::Minus: SpeedButton1Click(); break;
    case Rahmentaste::Esc:
      if (modul_.escabbrechen) abbrechen();
      break;
  }
}

void Systemrahmen::Fangknopfklick(int knopf) {
  if (knopf < 0 || knopf >= Fangknopfanzahl) return;
  uint8_t& f = fangflagge(knopf);
  f = f ? 0 : 1;
  Fangknopf[size_t(knopf)] = f != 0;
  // The main window has its own button for the same flag and must follow; before its controls
  // exist there is nothing to update.
  if (core::Steuerelemente* e = core::hauptfensterelemente()) (*e)(Fanghauptknoepfe[size_t(knopf)]).Down = f != 0;
}

void Systemrahmen::ComboBox1Change(int eintrag) {
  // List entries 0 to 17 stand for the radii 1 to 18.
  Fangradiusindex = std::clamp(eintrag, 0, 17);
  Fangradius = int8_t(Fangradiusindex + 1);
}

// ---------------------------------------------------------------- layers

uint8_t Systemrahmen::ebenesuchen(const std::string& name) {
  // Numbers run from 1 to 250 and 0 means not found. The search does not stop at a hit, so of
  // several layers with the same name the highest number wins.
  uint8_t gefunden = 0;
  for (int a = 1; a <= 250; ++a)
    if (!Planteilname[size_t(a)].empty() && Planteilname[size_t(a)] == name) gefunden = uint8_t(a);
  return gefunden;
}

uint8_t Systemrahmen::foliesuchen(uint8_t ebene, const std::string& name) {
  uint8_t gefunden = 0;
  if (ebene == 0) return 0;
  for (int b = 1; b <= 250; ++b)
    if (!Folienname[ebene][size_t(b)].empty() && Folienname[ebene][size_t(b)] == name) gefunden = uint8_t(b);
  return gefunden;
}

bool Systemrahmen::setlayer(const std::string& name) {
  if (uint8_t a = ebenesuchen(name)) {
    // An existing layer comes back with the sublayer last used in it, remembered in Planteilfolie.
    aktuellesPlanteil = a;
    aktuelleFolie = Planteilfolie[a];
    listenfuellen();
    if (flaggegesetzt()) Systemplanteil = a;
    return true;
  }
  // A new layer takes the first number without a name; with 250 names in use the method returns
  // false and changes nothing.
  int j = 1;
  while (j <= 250 && !Planteilname[size_t(j)].empty()) ++j;
  if (j > 250) return false;
  Planteilname[size_t(j)] = name;
  aktuellesPlanteil = uint8_t(j);
  // Sublayer names left over under this number are cleared, so that foliesuchen cannot find them
  // in the new layer.
  for (int b = 1; b <= 250; ++b) Folienname[size_t(j)][size_t(b)].clear();
  if (name == modul_.systemebene && !modul_.folien.empty()) Folienname[size_t(j)][1] = modul_.folien.front();
  aktuelleFolie = 1;
  Planteilfolie[size_t(j)] = 1;
  Planteilmassstab[size_t(j)] = Massstab;
  listenfuellen();
  return true;
}

// Works inside aktuellesPlanteil, so setlayer has to come first. A missing sublayer is created in
// the first free slot; false means no current layer or no free slot.
bool Systemrahmen::setsublayer(const std::string& name) {
  const uint8_t a = aktuellesPlanteil;
  if (a == 0) return false;
  uint8_t b = foliesuchen(a, name);
  if (b == 0) {
    int k = 1;
    while (k <= 250 && !Folienname[a][size_t(k)].empty()) ++k;
    if (k > 250) return false;
    Folienname[a][size_t(k)] = name;
    b = uint8_t(k);
  }
  aktuelleFolie = b;
  Planteilfolie[a] = b;
  listenfuellen();
  if (flaggegesetzt() && Planteilname[a] == modul_.systemebene) Systemplanteil = a;
  return true;
}

void Systemrahmen::gliedbeginnen(const std::string& folie) {
  // The count before the new step shows whether steps were merged. From 100 the next count should
  // be 101; if it is 91, Undogrenze drops by 10, so 12 becomes 2. A positive limit does not fall
  // below 1, and 0 stays 0.
  const int32_t vorher = core::Undoschritt;
  core::undoschrittanlegen();
  // Past the undo depth the store merges the oldest ten steps and counts
  // ten lower: the limit of "Schritt zurück" moves with them, so that the
  // steps before the dialog opened stay out of its reach.
  if (core::Undoschritt < vorher + 1) Undogrenze = std::max<int32_t>(Undogrenze - (vorher + 1 - core::Undoschritt), Undogrenze > 0 ? 1 : Undogrenze);
  setlayer(modul_.systemebene);
  setsublayer(folie);
}

void Systemrahmen::zeileanhaengen(std::vector<std::string> zellen) {
  ++Tabellenzeilen;
  // Cuts or pads the row to the number of headings, so that the table stays rectangular.
  zellen.resize(Tabelle[0].size());
  // The first real row replaces the blank placeholder; later ones are appended.
  if (Tabellenzeilen > 1 || Tabelle.size() < 2)
    Tabelle.push_back(std::move(zellen));
  else
    Tabelle[1] = std::move(zellen);
}

// ---------------------------------------------------------------- undo, delete

void Systemrahmen::nachundo() {
  // Takes back one table row per undo step. The last remaining row is blanked instead of removed,
  // which keeps Tabelle[1] available.
  Tabellenzeilen = std::max(0, Tabellenzeilen - 1);
  if (Tabelle.size() < 3) {
    for (auto& z : Tabelle[1]) z.clear();
  } else {
    Tabelle.pop_back();
  }
}

void Systemrahmen::SpeedButton25Click() {
  // At or below the limit nothing happens, even if the button is still shown.
  if (Undogrenze >= core::Undoschritt) return;
  core::undoausfuehren();
  nachundo();
  neuzeichnen();
  if (core::Undoschritt == Undogrenze) Schrittzuruecksichtbar = false;
}

void Systemrahmen::SpeedButton7Click() {
  // The layer services below run with the main window's origin; the dialog's own is set again
  // after them.
  Bildursprungx = Hauptursprungx;
  Bildursprungy = Hauptursprungy;
  // Only the module's own layer goes: a layer number that no longer names
  // the system (the layers were renumbered meanwhile) is looked up again.
  uint8_t ebene = Systemplanteil;
  if (ebene == 0 || Planteilname[ebene] != modul_.systemebene) ebene = ebenesuchen(modul_.systemebene);
  if (ebene != 0) {
    layers::Planteilaktivierenklick(ebene);
    // Deletes just when the activation really made this layer the current one, since the deletion
    // works on the current layer and would otherwise hit another.
    if (aktuellesPlanteil == ebene) layers::AktuellenPlanteillschen1Click(false);
  }
  Systemplanteil = 0;
  Bildursprungx = Blattx;
  Bildursprungy = Blatty;
  systemzustand(false);
  Schrittzuruecksichtbar = false;
  // Same limit as for a new system in FormShow, so the deletion cannot be undone from the dialog.
  Undogrenze = core::Undoschritt + 1;
  SpeedButton5Click();
  Tabellenzeilen = 0;
  tabelleleeren();
  nachsystemloeschen();
}

// ---------------------------------------------------------------- export

void Systemrahmen::Button2Click() {
  try {
    files::systemexportieren(modul_.exporttitel);
    Rahmensichtbar = 0;
  } catch (...) {
    // the drawing export reports its own failures
  }
  // Reached after success and failure alike, because the exception ends above. Both switches are
  // global and would otherwise stay set after the export.
  Systemexportaktiv = 0;
  Nurplanteil = 0;
}

std::string Systemrahmen::offsetverlassen(const std::string& text) {
  try {
    return anzeigezahl(core::textzuzahl(text));
  } catch (...) {
    return "0";
  }
}

// Computes the shift that brings the smallest coordinate to the wanted offset: smallest 3.5 and
// offset "1" give 2.5. Without shifting both results are 0. An unreadable offset1 ends the
// calculation with both smallest values as shifts; an unreadable offset2 affects the second alone.
void exportverschiebung(bool verschieben, double kleinste1, double kleinste2, const std::string& offset1,
                        const std::string& offset2, double& verschiebung1, double& verschiebung2) {
  verschiebung1 = verschiebung2 = 0;
  if (!verschieben) return;
  verschiebung1 = kleinste1;
  verschiebung2 = kleinste2;
  try {
    verschiebung1 = kleinste1 - core::textzuzahl(offset1);
  } catch (...) {
    return;
  }
  try {
    verschiebung2 = kleinste2 - core::textzuzahl(offset2);
  } catch (...) {
  }
}

bool Systemrahmen::partnerexport(const std::function<std::string()>& inhalt) {
  // The project data come first because the proposed file name is built from them.
  projektdatenabfragen();
  platform::SaveDialog d;
  d.Filter = modul_.filter;
  d.Title = modul_.titel;
  d.InitialDir = partnerordner();
  d.FileName = partnervorschlag(Quendadaten().Edit2, Quendadaten().Edit3, modul_.endung);
  if (!d.Execute()) return false;
  const std::string name = endungerzwingen(platform::fromWindowsPath(d.FileName), modul_.endung);
  std::string fehler;
  try {
    // The content is produced after a file name has been chosen, so cancelling costs nothing, and
    // an exception from inhalt is reported like a write error. Exportdatei changes only on
    // success.
    if (!partnertextschreiben(name, inhalt(), fehler)) {
      platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
      return false;
    }
  } catch (const std::exception& e) {
    platform::messageBox(std::string("Die Datei „") + name + "“ wurde nicht geschrieben: " + e.what(),
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  Exportdatei = name;
  return true;
}

// ---------------------------------------------------------------- outline test

bool Systemrahmen::linientest(double x, double y, double x1, double y1, double x2, double y2) {
  // A line without length has no direction for a perpendicular, so the distance to its single
  // point decides.
  if (x1 == x2 && y1 == y2) return std::hypot(x - x1, y - y1) <= 2;
  double fx = 0, fy = 0;
  core::lotfusspunkt(x1, y1, x2, y2, x, y, fx, fy);
  // The foot may lie up to 1 beyond the ends, and the distance may be up to 2. For a line from
  // (0,0) to (10,0), (5,2) and (11,0) hit, while (5,3) and (12,0) miss.
  if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1) return false;
  if (fy < std::min(y1, y2) - 1 || fy > std::max(y1, y2) + 1) return false;
  return std::hypot(x - fx, y - fy) <= 2;
}

bool Systemrahmen::polygontest(double x, double y, size_t von, size_t bis) const {
  // Both indices belong to the outline, so at least two points are needed. The edge loop stops
  // before bis because it reads k + 1; no edge from bis back to von is tested there.
  if (bis >= Umrisspunkte.size() || von >= bis) return false;
  for (size_t k = von; k < bis; ++k)
    if (linientest(x, y, Umrisspunkte[k][0], Umrisspunkte[k][1], Umrisspunkte[k + 1][0], Umrisspunkte[k + 1][1]))
      return true;
  std::vector<platform::Point> punkte;
  for (size_t k = von; k <= bis; ++k) punkte.push_back({Umrisspunkte[k][0], Umrisspunkte[k][1]});
  const platform::Region r =
      platform::Region::fromPolygon(punkte.data(), int32_t(punkte.size()), platform::FillMode::Alternate);
  // Points off the edges are decided by the filled region. With alternate filling, an area that
  // the outline encloses twice counts as outside.
  return r.contains(int32_t(std::lround(x)), int32_t(std::lround(y)));
}

}  // namespace kv::structural
