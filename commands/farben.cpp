#include "commands/farben.h"

#include <array>
#include <cmath>
#include <string>

#include "app/befehlsrahmen.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "commands/farbenhilfe.h"
#include "commands/verlauf.h"
#include "core/einstellungen.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/undo.h"
#include "edit/attributzuweisung.h"
#include "edit/auswerten.h"
#include "platform/canvas.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "properties/palettendatei.h"

namespace kv::commands {

using app::Maustaste;
using namespace kv::global;

namespace {

constexpr int32_t Hilfe = 4;

void resetstifte() { core::dienstaufrufen(core::fensterdienste().resetstifte); }

// The first tool-group button that is down, by its place in the group bar.
enum class Gruppe { keine, bearbeiten, zoom, nullpunkt, hilfslinien, zeichnen, flaechen, konstruktion, werkzeug,
                    verlauf, bitmap, text, bemassung, architektur };

Gruppe aktivegruppe() {
  static const std::pair<const char*, Gruppe> knoepfe[] = {
      {"Toolbutton158", Gruppe::bearbeiten},   {"Toolbutton23", Gruppe::zoom},
      {"Toolbutton159", Gruppe::nullpunkt},    {"Toolbutton160", Gruppe::hilfslinien},
      {"Toolbutton161", Gruppe::zeichnen},     {"Toolbutton163", Gruppe::flaechen},
      {"Toolbutton165", Gruppe::konstruktion}, {"Toolbutton166", Gruppe::werkzeug},
      {"Toolbutton164", Gruppe::verlauf},      {"Toolbutton35", Gruppe::bitmap},
      {"Toolbutton162", Gruppe::text},         {"Toolbutton167", Gruppe::bemassung},
      {"Toolbutton76", Gruppe::architektur}};
  for (const auto& [name, g] : knoepfe)
    if (const core::Steuerelement* e = elemente().finden(name); e && e->Down) return g;
  return Gruppe::keine;
}

bool linienfeldfrei() { return Farbfeldzustand[1][0] == 1; }
bool flaechenfeldfrei() { return Farbfeldzustand[1][1] == 1; }

}  // namespace

void farbenanwenden(const std::function<void()>& zuweisungen) {
  if (Markierungaktiv != 1 && Einzelobjektaktiv != 1) return;
  if (Einzelobjektaktiv == 1) edit::objektgrenzenberechnen();
  const uint16_t code = Funktionscode;
  Funktionscode = 901;
  struct Zurueck {
    uint16_t code;
    ~Zurueck() {
      Objektbearbeitung = 0;
      Funktionscode = code;
    }
  } zurueck{code};
  zuweisungen();
  Objektbearbeitung = 0;
  Funktionscode = code;
  neuzeichnen();
}

// Each assignment after the first one stays in the undo step of the first.
namespace {
template <class F>
void weiter(F&& f) {
  f();
  Objektbearbeitung = 1;
}
}  // namespace

void PrimaerfarbeClick() {
  if (app::knopfhilfe(Hilfe)) return;
  verlaufberechnen();
  farbenanwenden([] {
    weiter([] { edit::farbezuweisen(); });
    weiter([] { edit::verlaufsfarbenzuweisen(Zeichenfarbe, -1); });
  });
  verlaufsvorschauauffrischen();
}

void SekundaerfarbeClick() {
  if (app::knopfhilfe(Hilfe)) return;
  farbenanwenden([] {
    weiter([] { edit::verlaufsfarbenzuweisen(-1, Zweitfarbe); });
    weiter([] { edit::fuellfarbezuweisen(Zweitfarbe); });
  });
  verlaufsvorschauauffrischen();
}

namespace {
void feldrechtsklick(Maustaste taste, const char* feld, int32_t& global) {
  if (taste != Maustaste::mbRight) return;
  int32_t farbe = feldfarbe(feld);
  if (farbdialog(farbe)) feldfarbesetzen(feld, farbe);
  global = feldfarbe(feld);
  verlaufsvorschauauffrischen();
  farbenanwenden([] {
    weiter([] { edit::farbezuweisen(); });
    weiter([] { edit::verlaufsfarbenzuweisen(feldfarbe("Primaerfarbe"), feldfarbe("Sekundaerfarbe")); });
  });
}
}  // namespace

void PrimaerfarbeMouseDown(Maustaste taste) { feldrechtsklick(taste, "Primaerfarbe", Zeichenfarbe); }
void SekundaerfarbeMouseDown(Maustaste taste) { feldrechtsklick(taste, "Sekundaerfarbe", Zweitfarbe); }

void SpeedButton3Click() {
  if (app::knopfhilfe(Hilfe)) return;
  const int32_t linie = feldfarbe("Primaerfarbe"), flaeche = feldfarbe("Sekundaerfarbe");
  Zeichenfarbe = flaeche;
  Zweitfarbe = linie;
  feldfarbesetzen("Primaerfarbe", Zeichenfarbe);
  feldfarbesetzen("Sekundaerfarbe", Zweitfarbe);
  verlaufsvorschauauffrischen();
  farbenanwenden([] { edit::farbentauschen(); });
}

int32_t palettenzeile(int32_t y) {
  // round half to even, as the rows were always counted
  const int32_t k = int32_t(std::nearbyint(double(y) / 13.0)) + 1;
  return k >= 1 && k <= properties::Palettenzellen ? k : 0;
}

void palettezeichnen(platform::Canvas& c) {
  platform::Pen stift = c.pen();
  stift.color = platform::clSilver;
  stift.style = platform::PenStyle::Solid;
  stift.width = 1;
  stift.mode = platform::PenMode::Copy;
  c.setPen(stift);
  c.setBrushStyle(platform::BrushStyle::Solid);
  for (int32_t spalte = 0; spalte < 2; ++spalte) {
    const bool frei = spalte == 0 ? linienfeldfrei() : flaechenfeldfrei();
    for (int32_t i = 1; i <= properties::Palettenzellen; ++i) {
      c.setBrushColor(frei ? platform::Color(uint32_t(Palettenfarben[size_t(i)])) : platform::clBtnFace);
      c.rectangle(30 * spalte, 13 * i - 15, 30 * spalte + 30, 13 * i);
    }
  }
}

std::function<void()>& paletteneuzeichnen() {
  static std::function<void()> f;
  return f;
}

namespace {
void palettebox() { core::dienstaufrufen(paletteneuzeichnen()); }
}  // namespace

void PaintBox2MouseDown(Maustaste taste, int32_t x, int32_t y) {
  resetstifte();
  const Gruppe g = aktivegruppe();
  const bool sondergruppe = g == Gruppe::text || g == Gruppe::bemassung || g == Gruppe::hilfslinien;
  const int32_t linie0 = Zeichenfarbe, flaeche0 = Zweitfarbe;
  const int32_t k = palettenzeile(y);
  if (k == 0) return;
  bool linie = false, flaeche = false;
  if (taste == Maustaste::mbLeft) {
    if (x <= 30 && linienfeldfrei()) {
      Zeichenfarbe = Palettenfarben[size_t(k)];
      linie = true;
    } else if (x >= 31 && flaechenfeldfrei()) {
      Zweitfarbe = Palettenfarben[size_t(k)];
      flaeche = true;
    }
  } else if (taste == Maustaste::mbRight) {
    int32_t farbe = Palettenfarben[size_t(k)];
    if (farbdialog(farbe)) Palettenfarben[size_t(k)] = farbe;
    palettebox();
  }
  if (app::Fenster) app::Fenster->Timer6Timer();
  if (linie) {
    feldfarbesetzen("Primaerfarbe", Zeichenfarbe);
    element("Primaerfarbe").Visible = true;
    Primaerfarbesichtbar = 1;
  }
  if (flaeche) {
    feldfarbesetzen("Sekundaerfarbe", Zweitfarbe);
    element("Sekundaerfarbe").Visible = true;
    Sekundaerfarbesichtbar = 1;
  }
  if (linie || flaeche) {
    const int32_t l = Zeichenfarbe, f = Zweitfarbe;
    farbenanwenden([linie, flaeche, l, f] {
      if (linie) weiter([] { edit::farbezuweisen(); });
      weiter([&] { edit::verlaufsfarbenzuweisen(linie ? l : -1, flaeche ? f : -1); });
      if (flaeche) {
        weiter([f] { edit::fuellfarbezuweisen(f); });
        weiter([f] { edit::zweitfarbezuweisen(f); });
      }
    });
  }
  verlaufsvorschauauffrischen();
  if (sondergruppe) {
    if (g == Gruppe::text) {
      if (linie) Textfarbe1 = Zeichenfarbe;
      if (flaeche) Textfarbe2 = Zweitfarbe;
    } else if (g == Gruppe::bemassung) {
      if (linie) Bemassungsfarbe = Zeichenfarbe;
    } else if (linie) {
      Hilfslinienfarbe = Zeichenfarbe;
      feldfarbesetzen("hlfarbenpanel", Hilfslinienfarbe);
    }
    Zeichenfarbe = linie0;
    Zweitfarbe = flaeche0;
  }
  resetstifte();
}

void SpeedButton2Click() {
  if (app::knopfhilfe(Hilfe)) return;
  platform::SaveDialog d;
  d.Title = "Farbpalette speichern";
  d.Filter = "Kartevo Farbpalette (*.KXP)|*.kxp";
  d.DefaultExt = "kxp";
  if (!d.Execute()) return;
  properties::Palette p{};
  for (size_t i = 1; i < p.size(); ++i) p[i] = Palettenfarben[i];
  std::string fehler;
  if (!properties::palettespeichern(d.FileName, p, &fehler))
    platform::messageBox(fehler, platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

void SpeedButton1Click() {
  if (app::knopfhilfe(Hilfe)) return;
  platform::OpenDialog d;
  d.Title = "Farbpalette laden";
  d.Filter = "Kartevo Farbpaletten (*.KXP)|*.kxp";
  d.DefaultExt = "kxp";
  if (d.Execute()) {
    properties::Palette p{};
    for (size_t i = 1; i < p.size(); ++i) p[i] = Palettenfarben[i];
    const properties::Palettenergebnis e = properties::paletteladen(d.FileName, p);
    if (e.gelesen)
      for (size_t i = 1; i < p.size(); ++i) Palettenfarben[i] = p[i];
    else
      platform::messageBox(e.fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
  }
  palettebox();
}

void refreshpalette() {
  const Gruppe g = aktivegruppe();
  std::array<uint8_t, 4> z = Farbfeldzustand[0];
  switch (g) {
    case Gruppe::keine: break;
    case Gruppe::bearbeiten: case Gruppe::verlauf: case Gruppe::architektur: z = {1, 1, 0, 0}; break;
    case Gruppe::zoom: case Gruppe::nullpunkt: case Gruppe::bitmap: z = {0, 0, 0, 0}; break;
    case Gruppe::hilfslinien: case Gruppe::konstruktion: case Gruppe::werkzeug: z = {1, 0, 0, 0}; break;
    case Gruppe::zeichnen: {
      const bool zweifarbig = element("CheckBox31").Checked;
      z = {1, uint8_t(zweifarbig), 0, 0};
      Zeichenzweifarbig = zweifarbig ? 1 : 0;
      break;
    }
    case Gruppe::flaechen:
      z = {uint8_t(element("Randcheckbox").Checked), uint8_t(element("ComboBox1").ItemIndex != 2), 0, 0};
      break;
    case Gruppe::text: z = {1, 1, 1, 0}; break;
    case Gruppe::bemassung: z = {1, 0, 0, 1}; break;
  }
  Farbfeldzustand[0] = z;
  if (z == Farbfeldzustand[1]) {
    palettebox();
    return;
  }
  core::Steuerelement& linie = element("Primaerfarbe");
  core::Steuerelement& flaeche = element("Sekundaerfarbe");
  linie.Enabled = z[0] == 1;
  flaeche.Enabled = z[1] == 1;
  const int32_t linienfarbe = z[2] == 1 ? Textfarbe1
                              : z[3] == 1 ? Bemassungsfarbe
                              : g == Gruppe::hilfslinien ? Hilfslinienfarbe
                                                         : Zeichenfarbe;
  linie.Color = z[0] == 1 ? platform::Color(uint32_t(linienfarbe)) : platform::clBtnFace;
  flaeche.Color = z[1] == 1 ? platform::Color(uint32_t(z[2] == 1 ? Textfarbe2 : Zweitfarbe)) : platform::clBtnFace;
  Farbfeldzustand[1] = z;
  palettebox();
}

void CheckBox31Click() {
  refreshpalette();
  Zeichenzweifarbig = element("CheckBox31").Checked ? 1 : 0;
  if (Markierungaktiv != 1 && Einzelobjektaktiv != 1) return;
  if (Einzelobjektaktiv == 1) edit::objektgrenzenberechnen();
  const uint16_t code = Funktionscode;
  Funktionscode = 901;
  // The two-colour switch rewrites the marked records: it needs its undo copy
  // like every other change, else the step before would change with it.
  core::undokopieanlegen();
  edit::zweifarbigzuweisen();
  Funktionscode = code;
  neuzeichnen();
}

void hlfarbenpanelMouseDown() {
  int32_t farbe = feldfarbe("hlfarbenpanel");
  if (farbdialog(farbe)) feldfarbesetzen("hlfarbenpanel", farbe);
  Hilfslinienfarbe = feldfarbe("hlfarbenpanel");
  feldfarbesetzen("Primaerfarbe", Hilfslinienfarbe);
}

// The wall background is the one the wall fills take and the settings keep.
void HFpanelClick() {
  int32_t farbe = Hintergrundfarbe;
  if (farbdialog(farbe)) Hintergrundfarbe = farbe;
  feldfarbesetzen("HFpanel", Hintergrundfarbe);
}

void Farbesuchen1Click() {
  if (app::kontexthilfe(10215)) return;
  if (app::Fenster) app::Fenster->funktionaus();
  Funktionscode = 130;
  if (app::Fenster) app::Fenster->startparameter();
}

// The property picker: a click takes colour, pen, line style and sub-layer
// (of a text its font and height) from the object hit.
void Eigenschaftenauswhlen1Click() {
  if (app::Fenster) app::Fenster->funktionaus();
  Funktionscode = 131;
  if (app::Fenster) app::Fenster->startparameter();
}

void farbbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  knopfbefehlregistrieren("Primaerfarbe", [] { PrimaerfarbeClick(); });
  knopfbefehlregistrieren("Sekundaerfarbe", [] { SekundaerfarbeClick(); });
  knopfbefehlregistrieren("SpeedButton3", [] { SpeedButton3Click(); });
  knopfbefehlregistrieren("SpeedButton1", [] { SpeedButton1Click(); });
  knopfbefehlregistrieren("SpeedButton2", [] { SpeedButton2Click(); });
  knopfbefehlregistrieren("CheckBox31", [] { CheckBox31Click(); });
  knopfbefehlregistrieren("hlfarbenpanel", [] { hlfarbenpanelMouseDown(); });
  knopfbefehlregistrieren("HFpanel", [] { HFpanelClick(); });
  knopfbefehlregistrieren("Farbesuchen1", [] { Farbesuchen1Click(); });
  knopfbefehlregistrieren("Eigenschaftenauswhlen1", [] { Eigenschaftenauswhlen1Click(); });
  core::fensterdienste().refreshpalette = [] { refreshpalette(); };
}

}  // namespace kv::commands
