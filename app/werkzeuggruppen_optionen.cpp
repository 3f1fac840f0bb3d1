#include "app/werkzeuggruppen_optionen.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "app/befehlsrahmen.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "app/werkzeuggruppen.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "files/zahltext.h"
#include "tools/werkzeugrahmen.h"

namespace kv::app {

using namespace kv::global;

namespace {

// Bounds the init routines set for the active layer.
std::map<std::string, Feldgrenzen, core::Namenvergleich>& laengengrenzen() {
  static std::map<std::string, Feldgrenzen, core::Namenvergleich> g;
  return g;
}

bool gleich(const std::string& a, const char* b) {
  core::Namenvergleich kleiner;
  return !kleiner(a, b) && !kleiner(b, a);
}

// The fields of the panels with what leaving them does.
enum class Ziel : uint8_t {
  keins,
  hilfslinienwinkel,
  hilfslinienteilung,
  konstruktionswinkel,
  konstruktionsteilung,
  fasenlaenge,
  abrundenradius,
  teilstuecke,
};

struct Feld {
  const char* name;
  Ziel ziel;
  uint8_t stellen;       // decimals the field shows
  const char* pruefen;   // the field that is validated and stored ("" this one)
};

const Feld kFelder[] = {
    {"FSpinEdit16", Ziel::keins, 0, ""},
    {"FSpinEdit17", Ziel::keins, 0, ""},
    {"FSpinEdit19", Ziel::keins, 0, ""},
    {"FSpinEdit22", Ziel::keins, 3, ""},
    {"FSpinEdit23", Ziel::keins, 3, ""},
    {"FSpinEdit1", Ziel::hilfslinienwinkel, 2, ""},
    {"FSpinEdit2", Ziel::hilfslinienteilung, 2, ""},
    {"hlanzahl", Ziel::hilfslinienteilung, 2, "FSpinEdit2"},
    {"FSpinEdit3", Ziel::keins, 4, ""},
    {"FSpinEdit5", Ziel::keins, 4, ""},
    {"FSpinEdit6", Ziel::konstruktionswinkel, 2, ""},
    {"FSpinEdit7", Ziel::konstruktionsteilung, 2, ""},
    {"lanzahl", Ziel::hilfslinienteilung, 2, "FSpinEdit2"},
    {"FSpinEdit8", Ziel::fasenlaenge, 4, ""},
    {"FSpinEdit9", Ziel::abrundenradius, 4, ""},
    {"FSpinEdit10", Ziel::teilstuecke, 0, ""},
    {"FSpinEdit4", Ziel::keins, 2, ""},
    {"FSpinEdit20", Ziel::keins, 2, ""},
    {"FSpinEdit21", Ziel::keins, 2, ""},
};

const Feld* feldsuchen(const std::string& name) {
  for (const Feld& f : kFelder)
    if (gleich(name, f.name)) return &f;
  return nullptr;
}

double zahl(const core::Steuerelemente& el, const char* name, double vorgabe) {
  const core::Steuerelement* s = el.finden(name);
  if (!s) return vorgabe;
  const core::Zahlfeldergebnis e = spineingabepruefen(s->Text, core::Spinfeldeinstellung{}, 0, 0);
  return e.fokus ? vorgabe : e.wert;
}

void laengenfeld(core::Steuerelemente& el, const char* feld, const char* einheit, double unten, double oben) {
  el(einheit).Caption = Einheitentext;
  laengengrenzen()[feld] = {unten, oben};
}

// Rounds to the nearest whole number, halves to the even neighbour.
double ganz(double wert) { return std::nearbyint(wert); }

template <class F>
void optionsdienstaufrufen(const F& f) {
  if (f) f();
}

}  // namespace

double ebenenmassstab() {
  const double eigener = Planteilmassstab[aktuellesPlanteil];
  return eigener != 0 ? eigener : Massstab;
}

Feldgrenzen feldgrenzen(const std::string& feld) {
  const double e = Einheitenfaktor;
  if (gleich(feld, "FSpinEdit22") || gleich(feld, "FSpinEdit23")) return {-1e6 * e * Massstab, 1e6 * e * Massstab};
  if (gleich(feld, "FSpinEdit1") || gleich(feld, "FSpinEdit6")) return {-360, 360};
  if (gleich(feld, "FSpinEdit2") || gleich(feld, "hlanzahl") || gleich(feld, "lanzahl")) return {0, 100000};
  if (gleich(feld, "FSpinEdit7")) return {0, 100};
  if (gleich(feld, "FSpinEdit8") || gleich(feld, "FSpinEdit9")) return {0.01 * e * Massstab, 10000 * e * Massstab};
  if (gleich(feld, "FSpinEdit10")) return {2, 100};
  // the distance fields take any number when they are left
  return {};
}

Feldgrenzen feldbereich(const std::string& feld) {
  const auto it = laengengrenzen().find(feld);
  return it == laengengrenzen().end() ? Feldgrenzen{} : it->second;
}

void initabstandpanel(core::Steuerelemente& el) {
  const double g = 100000 * Einheitenfaktor * ebenenmassstab();
  laengenfeld(el, "FSpinEdit3", "Label26", -g, g);
}

void initabstandpanel2(core::Steuerelemente& el) {
  const double g = 10000 * Einheitenfaktor * ebenenmassstab();
  laengenfeld(el, "FSpinEdit5", "Label28", -g, g);
}

void initfasenpanel(core::Steuerelemente& el) {
  const double s = ebenenmassstab();
  laengenfeld(el, "FSpinEdit8", "Label36", 0.01 * Einheitenfaktor * s, 1000 * Einheitenfaktor * s);
  el("FSpinEdit8").Text = core::zahlallgemein(s * Fasenlaenge * Einheitenfaktor);
}

void initabrundenpanel(core::Steuerelemente& el) {
  const double s = ebenenmassstab();
  laengenfeld(el, "FSpinEdit9", "Label38", 0.01 * Einheitenfaktor * s, 1000 * Einheitenfaktor * s);
  el("FSpinEdit9").Text = core::zahlallgemein(s * Abrundungsradius * Einheitenfaktor);
}

bool istoptionsfeld(const std::string& feld) { return feldsuchen(feld) != nullptr; }

void zahlfeldbetreten(const std::string& feld) {
  // the radius fields keep the Del shortcut
  if (gleich(feld, "FSpinEdit22") || gleich(feld, "FSpinEdit23")) return;
  FSpinEdit1Enter(feld);
}

void zahlfeldverlassen(core::Steuerelemente& el, const std::string& name) {
  const Feld* f = feldsuchen(name);
  if (!f) return;
  shortcutsein();
  const std::string feld = *f->pruefen ? f->pruefen : f->name;
  const Feldgrenzen g = feldgrenzen(feld);
  core::Spinfeldeinstellung einstellung;
  einstellung.Precision = f->stellen;
  core::Steuerelement& s = el(feld);
  const core::Zahlfeldergebnis e = spineingabepruefen(s.Text, einstellung, g.unten, g.oben);
  if (e.schreiben) s.Text = e.text;
  if (e.fokus) return;  // no number: the tool keeps its value
  const double s_ = ebenenmassstab();
  switch (f->ziel) {
    case Ziel::keins: break;
    case Ziel::hilfslinienwinkel: Hilfslinienwinkel = float(e.wert); break;
    case Ziel::hilfslinienteilung: Hilfslinienteilung = float(e.wert); break;
    case Ziel::konstruktionswinkel: Konstruktionswinkel = e.wert; break;
    case Ziel::konstruktionsteilung: Konstruktionsteilung = e.wert; break;
    case Ziel::fasenlaenge:
      if (s_ != 0 && Einheitenfaktor != 0) Fasenlaenge = e.wert / s_ / Einheitenfaktor;
      break;
    case Ziel::abrundenradius:
      if (s_ != 0 && Einheitenfaktor != 0) Abrundungsradius = e.wert / s_ / Einheitenfaktor;
      break;
    case Ziel::teilstuecke: s.Text = core::zahlallgemein(ganz(e.wert)); break;
  }
}

void setflaechenschalterpos(core::Steuerelemente& el) {
  const core::Steuerelement& rand = el("Randcheckbox");
  const core::Steuerelement& transparenz = el("transparenzpanel");
  const core::Steuerelement& box20 = el("ComboBox20");
  int32_t links;
  if (transparenz.Visible)
    links = transparenz.Left + transparenz.Width + 8;
  else if (rand.Checked)
    links = box20.Left + box20.Width + 8;
  else
    links = rand.Left + rand.Width + 8;
  for (const char* g : {"RadioGroup13", "RadioGroup14", "RadioGroup15", "RadioGroup16", "RadioGroup17",
                        "RadioGroup18"})
    el(g).Left = links;
  core::Steuerelement& radius = el("fradiuspanel");
  const core::Steuerelement& g14 = el("RadioGroup14");
  radius.Top = 2;
  radius.Left = g14.Left + g14.Width + 8;
  el("Label85").Caption = Einheitentext;
}

bool optionsteuerelement(core::Steuerelemente& el, const std::string& name) {
  auto ist = [&](const char* n) { return gleich(name, n); };
  if (ist("FSpinEdit4")) {
    const double w = zahl(el, "FSpinEdit4", Koordinatenwinkel);
    Koordinatenwinkel = float(w);
    if (Rasterwinkelmitdrehen == 1) Rasterwinkel = float(w);
    // the rulers cannot follow a turned coordinate system
    if (w != 0 && Linealanzeige == 1) optionsdienstaufrufen(linealumschalten);
    el("Lineal1").Enabled = w == 0;
    optionsdienstaufrufen(core::hauptfenster().figurzeichnen);
    return true;
  }
  static const std::pair<const char*, const char*> vorgaben[] = {
      {"SpeedButton8", "-180"}, {"SpeedButton5", "-90"}, {"SpeedButton6", "-45"},
      {"SpeedButton7", "-30"},  {"SpeedButton13", "0"},  {"SpeedButton9", "30"},
      {"SpeedButton10", "45"},  {"SpeedButton11", "90"}, {"SpeedButton12", "180"}};
  for (const auto& [knopf, wert] : vorgaben)
    if (ist(knopf)) {
      el("FSpinEdit4").Text = wert;
      return optionsteuerelement(el, "FSpinEdit4");
    }
  if (ist("hlanzahl") || ist("lanzahl")) {
    const bool hilfs = ist("hlanzahl");
    const char* teilung = hilfs ? "FSpinEdit2" : "FSpinEdit7";
    const bool eins = zahl(el, name.c_str(), 1) == 1;
    core::Steuerelement& t = el(teilung);
    t.Enabled = eins;
    t.Fontcolor = eins ? platform::clBlack : platform::Color(12632256);
    if (eins) {
      const double w = zahl(el, teilung, 50);
      hilfs ? (Hilfslinienteilung = float(w)) : (Konstruktionsteilung = w);
    }
    return true;
  }
  if (ist("Hilfsliniencheckbox")) {
    Hilfslinienverschiebbar = el("Hilfsliniencheckbox").Checked ? 1 : 0;
    return true;
  }
  if (ist("CheckBox10")) {
    Rahmensichtbar = 0;
    optionsdienstaufrufen(core::hauptfenster().figurzeichnen);
    return true;
  }
  if (ist("CheckBox32") || ist("CheckBox33")) {
    // lines and areas share one smoothing switch
    const bool an = el(name).Checked;
    el(ist("CheckBox32") ? "CheckBox33" : "CheckBox32").Checked = an;
    return true;
  }
  if (ist("Label35")) {
    core::Steuerelement& l = el("Label35");
    l.Caption = l.Caption == "Abstand: " ? "Fasenlänge: " : "Abstand: ";
    l.Hint = "Umschaltung Länge/Abstand";
    return true;
  }
  if (ist("TrackBar7") || ist("TrackBar8")) {
    core::Steuerelement& t = el(name);
    if (!t.Text.empty()) t.Position = std::atoi(t.Text.c_str());
    markergroessezeigen(el, name);
    pause(1);
    return true;
  }
  if (ist("CheckBox17")) {
    const bool an = el("CheckBox17").Checked;
    el("Edit4").Visible = el("Label77").Visible = an;
    return true;
  }
  if (ist("CheckBox26")) {
    el("Label76").Caption = el("CheckBox26").Checked ? "WFl.:" : "Fläche:";
    return true;
  }
  if (ist("ComboBox22")) {
    try {
      Breitenfaktor = files::textzuzahlstreng(el("ComboBox22").Text);
    } catch (...) {
      Breitenfaktor = 1;
    }
    return true;
  }
  return false;
}

void markergroessezeigen(core::Steuerelemente& el, const std::string& name) {
  static const char* const prozent[] = {"50%", "75%", "100%", "150%", "200%"};
  core::Steuerelement& t = el(name);
  const int32_t i = t.Position + 2;
  if (i >= 0 && i <= 4)
    t.Hint = std::string(name == "TrackBar7" ? "Größe der Marker " : "Größe der Hilfsmarker ") + prozent[i];
}

void optionenregistrieren() {
  for (const char* name : {"FSpinEdit4", "SpeedButton8", "SpeedButton5", "SpeedButton6", "SpeedButton7",
                           "SpeedButton13", "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12",
                           "hlanzahl", "lanzahl", "Hilfsliniencheckbox", "CheckBox10", "CheckBox32", "CheckBox33",
                           "Label35", "TrackBar7", "TrackBar8", "CheckBox17", "CheckBox26", "ComboBox22"}) {
    const std::string n = name;
    knopfbefehlregistrieren(n, [n] {
      if (core::Steuerelemente* el = core::hauptfensterelemente()) optionsteuerelement(*el, n);
    });
  }
  auto mit = [](void (*f)(core::Steuerelemente&)) {
    return [f] {
      if (core::Steuerelemente* el = core::hauptfensterelemente()) f(*el);
    };
  };
  Befehlsdienste& b = befehlsdienste();
  b.initabstandpanel = mit(initabstandpanel);
  b.initabstandpanel2 = mit(initabstandpanel2);
  b.initfasenpanel = mit(initfasenpanel);
  b.initabrundenpanel = mit(initabrundenpanel);
}

}  // namespace kv::app
