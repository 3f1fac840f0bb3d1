#include "commands/fuellung.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/einstellungen_ordner.h"
#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "app/schraffurdienste.h"
#include "commands/farben.h"
#include "commands/farbenhilfe.h"
#include "commands/stifte.h"
#include "core/fenster_dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/attributzuweisung.h"
#include "edit/auswerten.h"
#include "platform/filedialog.h"
#include "platform/inifile.h"
#include "properties/hatches/schraffureditor.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;

uint8_t fuellart(int32_t modus, bool rand) {
  switch (modus) {
    case 1: return rand ? 2 : 3;
    case 2: return rand ? 6 : 5;
    default: return rand ? 4 : 1;
  }
}

std::string transparenzhinweis(int32_t position) { return "Transparenz " + std::to_string(5 * position) + "%"; }

int16_t texturdrehungrunden(double grad) {
  return int16_t(std::clamp(std::nearbyint(grad / 90.0) * 90.0, -270.0, 270.0));
}

namespace {

// Runs a display switch's command (the button of the view bar).
void druecken(const char* knopf) {
  if (!app::knopfbefehlausfuehren(knopf)) core::dienstaufrufen(core::fensterdienste().knopfklick, std::string(knopf));
}

bool sichtbar(const char* name) {
  const core::Steuerelement* e = elemente().finden(name);
  return e && e->Visible;
}

void eckenplatzieren() {
  // the corner panel follows the last visible control; the "Definition über"
  // group follows it, and the window, which knows the panel's pixels, keeps
  // the group clear of the panel's right part when it lays the panel out
  // again (app::vieleckgruppeplatzieren)
  const char* letzte = element("Randcheckbox").Checked ? "ComboBox20" : "Randcheckbox";
  if (sichtbar("Transparenzpanel")) letzte = "Transparenzpanel";
  const core::Steuerelement& l = element(letzte);
  core::Steuerelement& ecke = element("Eckenpanel2");
  ecke.Left = l.Left + l.Width + 8;
}

}  // namespace

void ComboBox1Change() {
  const int32_t modus = std::max(element("ComboBox1").ItemIndex, 0);
  const bool rand = element("Randcheckbox").Checked;
  Fuellmodus = modus;
  Fuellart = fuellart(modus, rand);
  const bool schraffur0 = sichtbar("Schraffurpanel"), textur0 = sichtbar("Texturpanel");
  core::Steuerelement& schraffur = element("Schraffurpanel");
  core::Steuerelement& textur = element("Texturpanel");
  if (modus == 1) {
    textur.Visible = false;
    schraffur.Visible = true;
    if (Schraffuranzeige == 0) druecken("ToolButton15");
    const auto& dialog = properties::schraffur_dlg();
    core::Steuerelement& liste = element("schraffurlistbox");
    liste.Items = dialog.bezeichnung_combo.Items;
    liste.ItemIndex = dialog.bezeichnung_combo.ItemIndex;
  } else if (modus == 2) {
    textur.Visible = true;
    if (Texturanzeige == 0) druecken("ToolButton178");
    schraffur.Visible = false;
  } else {
    textur.Visible = false;
    schraffur.Visible = false;
  }
  core::Steuerelement& transparenz = element("Transparenzpanel");
  transparenz.Visible = modus == 3;
  if (modus == 3) {
    const core::Steuerelement& links = element(rand ? "ComboBox20" : "Randcheckbox");
    transparenz.Left = links.Left + links.Width + 8;
  }
  if ((schraffur0 != schraffur.Visible || textur0 != textur.Visible) && app::Fenster)
    app::Fenster->zeichenflaechengroesse(app::Fenster->ClientWidth(), app::Fenster->ClientHeight());
  if ((Fuellart == 1 || Fuellart == 4 || Fuellart == 5 || Fuellart == 6) && Flaechenanzeige == 0) druecken("ToolButton14");
  if ((Fuellart == 2 || Fuellart == 3) && Schraffuranzeige == 0) druecken("ToolButton15");
  eckenplatzieren();
}

void RandcheckboxClick() {
  ComboBox1Change();
  const bool rand = element("Randcheckbox").Checked;
  element("ComboBox3").Visible = rand;
  element("ComboBox20").Visible = rand;
  eckenplatzieren();
  if (Funktionscode == 41) {
    const core::Steuerelement& combo = element(rand ? "ComboBox3" : "Randcheckbox");
    element("CheckBox30").Left = combo.Left + combo.Width + 8;
    element("ComboBox20").Visible = false;
  }
  refreshpalette();
}

namespace {
// A track bar shown as a number field carries its position as text.
void transparenzregler(const char* name) {
  core::Steuerelement& t = element(name);
  int32_t wert = 0;
  if (!t.Text.empty() && core::ganzzahlversuchen(t.Text, wert)) t.Position = std::clamp(wert, 0, 20);
  t.Hint = transparenzhinweis(t.Position);
}
}  // namespace

void TrackBar1Change() { transparenzregler("TrackBar1"); }
void TrackBar3Change() { transparenzregler("TrackBar3"); }

void SpinEdit2Change() {
  int32_t wert = 0;
  if (core::ganzzahlversuchen(element("SpinEdit2").Text, wert) && wert >= 1 && wert <= 250)
    Texturskalierung = uint8_t(wert);
}

void FSpinEdit18Change() {
  std::string t = element("FSpinEdit18").Text;
  std::replace(t.begin(), t.end(), ',', '.');
  long double w = 0;
  // an unreadable entry keeps the rotation
  if (core::zahlversuchen(t, w, '.') && std::isfinite(double(w))) Texturdrehung = texturdrehungrunden(double(w));
}

void FSpinEdit18Exit() { element("FSpinEdit18").Text = std::to_string(Texturdrehung); }

void schraffurlistboxClick() {
  core::Steuerelement& liste = element("schraffurlistbox");
  const std::string name = liste.itemText();
  if (name.empty()) return;
  auto& dialog = properties::schraffur_dlg();
  dialog.Schraffurobjekt.laden(name + "()" + Schraffurkennung);
  liste.Hint = name;
  dialog.bezeichnung_combo.ItemIndex = liste.ItemIndex;
  try {
    platform::IniFile ini(app::inidateiname());
    ini.WriteInteger("Schraffuren", "Standard", liste.ItemIndex);
  } catch (...) {
  }
}

void texturListBoxClick() {
  const std::string name = element("texturListBox").itemText();
  element("Label9").Caption = name;
}

namespace {
void ablegen(int32_t x, int32_t y, bool schraffur) {
  const int16_t stil = Zeichenlinienstil;
  const uint16_t code = Funktionscode;
  Ablegeauswahl = 1;
  struct Zurueck {
    int16_t stil;
    uint16_t code;
    ~Zurueck() {
      Ablegeauswahl = 0;
      Objektbearbeitung = 0;
      Zeichenlinienstil = stil;
      Funktionscode = code;
    }
  } zurueck{stil, code};
  const auto& anwaehlen = core::fensterdienste().objektanwaehlen;
  int32_t i = anwaehlen ? anwaehlen(x, y) : 0;
  if (i < 1 || i > core::Objektanzahl) return;
  const uint8_t art = core::Objektart[size_t(i)];
  if (art == core::artBogen || art == core::artPolygon || art == core::artBezier || art == core::artSpline) {
    aktuellesObjekt = i;
    i = core::undokopieanlegen(i, true);  // opening the step may renumber the object
    if (i == 0) return;
    if (schraffur) {
      core::setzeschraffur(i, element("schraffurlistbox").itemText());
      Zeichenlinienstil = -101;
    } else {
      core::dienstaufrufen(core::fensterdienste().texturzuweisen);
      Zeichenlinienstil = -1;
    }
    Funktionscode = 120;
    Objektbearbeitung = 1;
    edit::linienstilzuweisen();
  }
  edit::markierungauswerten();
  Auswahlrahmen = {int32_t(std::nearbyint(core::pixellaenge(Rahmenlinks))) - 10,
                   int32_t(std::nearbyint(core::pixellaenge(Rahmenunten))) - 10,
                   int32_t(std::nearbyint(core::pixellaenge(Rahmenrechts))) + 10,
                   int32_t(std::nearbyint(core::pixellaenge(Rahmenoben))) + 10};
  core::setzemarkierung(i, 0);
  Rahmensichtbar = 1;
  Markierungaktiv = 0;
  neuzeichnen();
}
}  // namespace

void schraffurablegen(int32_t x, int32_t y) { ablegen(x, y, true); }
void texturablegen(int32_t x, int32_t y) { ablegen(x, y, false); }

namespace {
void texturordnersetzen(const std::string& ordner) {
  Texturpfad = ordner;
  app::refreshtexturen();
}
}  // namespace

void SpeedButton4Click() {
  platform::OpenDialog d;
  d.Title = "Verzeichnis für Texturkatalog wählen";
  d.InitialDir = Texturpfad;
  if (!d.Execute()) return;
  texturordnersetzen(std::filesystem::path(d.FileName).parent_path().string());
}

void texturbibliothekklick(int32_t k, bool rechts) {
  static constexpr const char* knoepfe[6] = {"", "SpeedButton36", "SpeedButton37", "SpeedButton38", "SpeedButton67",
                                             "SpeedButton68"};
  if (k < 1 || k > 5) return;
  std::string& ordner = Texturbibliotheken[size_t(k)];
  if (rechts) {
    ordner = Texturpfad;
    if (k == 2) element(knoepfe[k]).Hint = ordner;
    return;
  }
  if (ordner.empty()) return;
  texturordnersetzen(ordner);
  if (k != 2) element(knoepfe[k]).Hint = ordner;
}

void fuellungsbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  knopfbefehlregistrieren("ComboBox1", [] { ComboBox1Change(); });
  knopfbefehlregistrieren("Randcheckbox", [] { RandcheckboxClick(); });
  knopfbefehlregistrieren("TrackBar1", [] { TrackBar1Change(); });
  knopfbefehlregistrieren("TrackBar3", [] { TrackBar3Change(); });
  knopfbefehlregistrieren("SpinEdit2", [] { SpinEdit2Change(); });
  knopfbefehlregistrieren("FSpinEdit18", [] { FSpinEdit18Change(); });
  knopfbefehlregistrieren("schraffurlistbox", [] { schraffurlistboxClick(); });
  knopfbefehlregistrieren("texturListBox", [] { texturListBoxClick(); });
  knopfbefehlregistrieren("SpeedButton4", [] { SpeedButton4Click(); });
  const char* knoepfe[] = {"SpeedButton36", "SpeedButton37", "SpeedButton38", "SpeedButton67", "SpeedButton68"};
  for (int32_t k = 1; k <= 5; ++k) {
    knopfbefehlregistrieren(knoepfe[k - 1], [k] { texturbibliothekklick(k, false); });
    // the right mouse button stores the folder shown now
    knopfbefehlregistrieren(std::string(knoepfe[k - 1]) + "MouseDown", [k] { texturbibliothekklick(k, true); });
  }
}

}  // namespace kv::commands
