#include "app/werkzeuggruppen.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include <cstring>
#include <utility>

#include "app/architekturknoepfe.h"
#include "app/befehlsrahmen.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/steuerelemente.h"

namespace kv::app {

using namespace kv::global;

namespace {

std::string aktivegruppe;

bool gleich(const char* a, const std::string& b) {
  core::Namenvergleich kleiner;
  return !kleiner(a, b) && !kleiner(b, a);
}

template <class F>
void gruppendienstaufrufen(const F& f) {
  if (f) f();
}

// The colour swatches of the panels show the line and the area colour.
void farbfelder(core::Steuerelemente& el, int32_t erste = -1) {
  el("Primaerfarbe").Color = platform::Color(erste >= 0 ? erste : Zeichenfarbe);
  el("Sekundaerfarbe").Color = platform::Color(Zweitfarbe);
}

// Hides the side panel when it shows; true when it did.
bool seitenpanelschliessen(core::Steuerelemente& el, const char* panel) {
  core::Steuerelement& p = el(panel);
  if (!p.Visible) return false;
  p.Visible = false;
  return true;
}

void knoepfeabgleichen(core::Steuerelemente& el) {
  for (const Werkzeuggruppenknopf& g : werkzeuggruppen()) el(g.name).Down = gleich(g.name, aktivegruppe);
}

}  // namespace

const std::vector<Werkzeuggruppenknopf>& werkzeuggruppen() {
  static const std::vector<Werkzeuggruppenknopf> t = {
      {"Toolbutton158", "Bearbeitungsfunktionen", 1100, "pfeilpanel", -1, 100},
      {"Toolbutton23", "Zoomfunktionen", 1150, "Lupenpanel", -1, 107},
      {"Toolbutton159", "Nullpunktfunktionen", 1200, "Nullpunktpanel", wgPfeiloptionen, 0},
      {"Toolbutton160", "Hilfslinienfunktionen", 1250, "Hilfslinienpanel", wgHilfslinien, 0},
      {"Toolbutton161", "Zeichenfunktionen", 1300, "Linienpanel", wgLinien, 0},
      {"Toolbutton163", "Flächenfunktionen", 1350, "Flaechen1panel", wgFlaechen, 0},
      {"Toolbutton165", "Konstruktionsfunktionen", 1400, "Konstruieren1panel", wgKonstruktion, 0},
      {"Toolbutton166", "Werkzeugfunktionen", 1450, "werkzeug1panel", wgBearbeiten, 0},
      {"Toolbutton164", "Farbverlaufsfunktionen", 1500, "Verlaufpanel", wgVerlaeufe, 0},
      {"Toolbutton35", "Bitmapfunktionen", 1550, "Bitmappanel", wgBitmap, 0},
      {"Toolbutton162", "Textfunktionen", 1600, "Textpanel", wgText, 0},
      {"Toolbutton167", "Bemaßungsfunktionen", 1650, "Messen1panel", wgMessen, 0},
      // the architecture group always starts the single wall
      {"Toolbutton76", "Architekturfunktionen", 1700, "Architekturpanel", -1, 701},
      {"SpeedButton96", "Ingenieur-Funktionen", 0, "Ing1panel", -1, 0},
  };
  return t;
}

const std::vector<const char*>& werkzeugpanels() {
  static const std::vector<const char*> t = {
      "pfeilpanel",     "Lupenpanel",         "Nullpunktpanel", "Hilfslinienpanel", "Linienpanel",
      "Flaechen1panel", "Konstruieren1panel", "werkzeug1panel", "Verlaufpanel",     "Bitmappanel",
      "Textpanel",      "Messen1panel",       "Architekturpanel", "Makro1panel",    "Ing1panel"};
  return t;
}

const std::string& aktivewerkzeuggruppe() { return aktivegruppe; }

void gruppenknopfklick(core::Steuerelemente& el, const std::string& knopf) {
  const Werkzeuggruppenknopf* g = zeilesuchen(werkzeuggruppen(), knopf);
  if (!g) return;
  const std::string name = g->name;
  const bool ingenieur = name == "SpeedButton96";
  if (!ingenieur && knopfhilfe(g->tag)) {
    // help only: the bar keeps showing the group that runs
    knoepfeabgleichen(el);
    return;
  }
  const bool ingwarsichtbar = el("Ing1panel").Visible;
  const auto& h = core::hauptfenster();

  // the group's own preparations
  if (name == "Toolbutton158") {
    for (const char* k : {"Toolbutton9", "Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton144",
                          "Toolbutton146", "SpeedButton61", "toolbutton124", "Toolbutton134", "Toolbutton136",
                          "Toolbutton137"})
      el(k).Visible = true;
    // the pen lists of the pointer panel and of the note's leader line
    const std::vector<std::string> stifte = el("ComboBox9").Items;
    el("ComboBox12").Items = stifte;
    el("ComboBox29").Items = stifte;
  } else if (name == "Toolbutton167") {
    Massdarstellungflag = 0;
  } else if (name == "Toolbutton76") {
    archi_init();
  }
  if (name == "Toolbutton160")
    farbfelder(el, Hilfslinienfarbe);
  else if (!ingenieur && name != "Toolbutton162")
    farbfelder(el);

  // only the group's panel shows
  for (const char* p : werkzeugpanels()) {
    const bool eigenes = std::strcmp(p, g->panel) == 0;
    if (std::strcmp(p, "Makro1panel") == 0 && (name == "Toolbutton23" || ingenieur)) continue;
    if (std::strcmp(p, "Lupenpanel") == 0 && eigenes) continue;  // shown after the layout below
    el(p).Visible = eigenes;
  }
  if (ingenieur || ingwarsichtbar) gruppendienstaufrufen(formresize);  // 38 pixels of panel against 32
  if (name == "Toolbutton23") el("Lupenpanel").Visible = true;

  // the side panels
  if (name == "Toolbutton163") {
    const int32_t fuellung = el("ComboBox1").ItemIndex;
    if (fuellung == 2) {
      el("Texturpanel").Visible = true;
      gruppendienstaufrufen(formresize);
    } else if (fuellung == 1 && !el("Schraffurpanel").Visible) {
      el("Schraffurpanel").Visible = true;
      gruppendienstaufrufen(formresize);
    }
  } else if (name == "Toolbutton76") {
    if (seitenpanelschliessen(el, "Texturpanel")) gruppendienstaufrufen(formresize);
    if (!el("Schraffurpanel").Visible) {
      if (el("RadioButton6").Checked) el("Schraffurpanel").Visible = true;
      gruppendienstaufrufen(formresize);
    }
  } else if (name == "Toolbutton164" || name == "Toolbutton35") {
    if (seitenpanelschliessen(el, "Texturpanel")) gruppendienstaufrufen(formresize);
  } else if (!ingenieur) {
    if (seitenpanelschliessen(el, "Texturpanel")) gruppendienstaufrufen(formresize);
    if (seitenpanelschliessen(el, "Schraffurpanel")) gruppendienstaufrufen(formresize);
  }

  // the quick pens belong to the lines and the construction group
  el("panel28").Visible = name == "Toolbutton161" || name == "Toolbutton165";
  if (name == "Toolbutton158") el("CheckBox16").Visible = false;

  aktivegruppe = name;
  knoepfeabgleichen(el);

  // the architecture group starts the single wall through its button, which
  // also fills the panel's lists and chooses the wall's pens
  if (name == "Toolbutton76" && knopfbefehlvorhanden("ToolButton135")) {
    knopfbefehlausfuehren("ToolButton135");
    for (const char* k : architekturknoepfe()) el(k).Down = std::strcmp(k, "ToolButton135") == 0;
    el("CheckBox23").Enabled = !el("RadioButton5").Checked;
    farbfelder(el);
    return;
  }

  // the group's tool
  const uint16_t code = g->slot >= 0 ? uint16_t(Letzteswerkzeug[size_t(g->slot)]) : g->code;
  const bool starten = !(name == "Toolbutton158" && Bereichsfunktionen != 0);
  if (starten) gruppendienstaufrufen(h.clr);
  if (name == "Toolbutton167") gruppendienstaufrufen(core::fensterdienste().refreshpalette);
  Funktionscode = code;
  if (name == "Toolbutton161") {
    el("Radiuspanel").Visible = code == 55;
    if (code == 1 && Mehrfachlinie == 0) el("RadioGroup12").Visible = true;
  }
  if (name == "Toolbutton163") el("fradiuspanel").Visible = code == 56;
  if (name == "Toolbutton76") {
    for (const char* k : architekturknoepfe()) el(k).Down = std::strcmp(k, "ToolButton135") == 0;
  }
  if (starten) gruppendienstaufrufen(h.startparameter);
  if (name == "Toolbutton158") el("Toolbutton9").Down = true;
  if (name == "Toolbutton163") core::Punktanzahl = 0;
  if (name == "Toolbutton76") {
    // the wall fill follows the panel's choice
    el("CheckBox23").Enabled = !el("RadioButton5").Checked;
  }
  if (name == "Toolbutton158" || name == "Toolbutton23" || name == "Toolbutton159") farbfelder(el);
  if (name == "Toolbutton160") farbfelder(el, Hilfslinienfarbe);
}

void werkzeugpanelslayout(core::Steuerelemente& el) {
  for (const char* p : werkzeugpanels()) {
    core::Steuerelement& s = el(p);
    s.Height = std::strcmp(p, "Ing1panel") == 0 ? 38 : 32;
    s.Visible = std::strcmp(p, "pfeilpanel") == 0;
  }
  // the side panels open with the fill modes that need them
  el("Texturpanel").Visible = false;
  el("Schraffurpanel").Visible = false;
  // the option controls show with the tools that need them
  for (int i = 2; i <= 21; ++i) el("RadioGroup" + std::to_string(i)).Visible = false;
  for (const char* p : {"Eckenpanel1", "Eckenpanel2", "Eckenpanel3", "Radiuspanel", "fradiuspanel", "kdrehpanel",
                        "CheckBox32", "CheckBox33", "CheckBox27", "CheckBox28", "TrackBar7", "TrackBar8", "Panel30",
                        "Panel25", "CheckBox16"})
    el(p).Visible = false;
}

bool fangleistentrenner(core::Steuerelemente& el, int32_t fensterhoehe) {
  const bool zeigen = fensterhoehe >= Trennerfensterhoehe;
  bool geaendert = false;
  for (const char* t : fangleistentrennerliste()) {
    const core::Steuerelement* s = el.finden(t);
    if (s && s->Visible == zeigen) continue;
    el(t).Visible = zeigen;
    geaendert = true;
  }
  return geaendert;
}

bool vieleckgruppeplatzieren(core::Steuerelemente& el, int32_t gruppelinks, int32_t gruppebreite,
                             int32_t rechterteillinks, int32_t funktionscode) {
  // Written only when something changes: every write counts as a change of
  // the controls, which the window mirrors again.
  const core::Steuerelement* g = el.finden("RadioGroup4");
  const core::Steuerelement* r = el.finden("Panel26");
  const bool vorher = g && g->Visible;
  bool sichtbar = vorher;
  if (gruppelinks + gruppebreite + 4 > rechterteillinks)
    sichtbar = false;
  else if (funktionscode == 37)
    sichtbar = true;
  if (!g || g->Left != gruppelinks || g->Width != gruppebreite || g->Visible != sichtbar) {
    core::Steuerelement& gruppe = el("RadioGroup4");
    gruppe.Left = gruppelinks;
    gruppe.Width = gruppebreite;
    gruppe.Visible = sichtbar;
  }
  if (!r || r->Left != rechterteillinks) el("Panel26").Left = rechterteillinks;
  return sichtbar != vorher;
}

bool leistefreigegeben(const core::Steuerelemente& el, const std::string& leiste, const std::string& element) {
  const core::Steuerelement* l = el.finden(leiste);
  if (l && !l->Enabled) return false;
  // the file bar: the file, print, undo, clipboard and help buttons at the
  // front of the main bar, before its layer and sheet controls
  static const std::set<std::string, core::Namenvergleich> dateileiste = {
      "ToolButton1",       "ToolButton2", "toolbutton3",   "ToolButton4",   "ToolButton21",  "ToolButton22",
      "Panel_undoanzeige", "Panel_redoanzeige", "TrackBar2", "ToolButton138", "ToolButton139", "ToolButton140",
      "ToolButton50"};
  if (dateileiste.count(element)) {
    const core::Steuerelement* t = el.finden("ToolBar1");
    if (t && !t->Enabled) return false;
  }
  return true;
}

const std::vector<const char*>& fangleistentrennerliste() {
  static const std::vector<const char*> t = {"Panel2", "Panel14", "Panel4"};
  return t;
}

std::string optionspanel(const std::string& element) {
  static const std::pair<const char*, std::vector<const char*>> t[] = {
      {"Eckenpanel1", {"Label54", "FSpinEdit16"}},
      {"Eckenpanel2", {"Label55", "FSpinEdit17"}},
      {"Eckenpanel3", {"Label56", "FSpinEdit19"}},
      {"Radiuspanel", {"FSpinEdit22"}},
      {"fradiuspanel", {"FSpinEdit23", "Label85"}},
      {"kdrehpanel", {"FSpinEdit4", "SpeedButton8", "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton13",
                      "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12"}},
      {"winkelpanel", {"Label_hilfslinienwinkel", "FSpinEdit1"}},
      {"Abstandpanel", {"Label_hilfslinienabstand", "FSpinEdit3", "Label26"}},
      {"Teilerpanel", {"Label_hilfslinienteilung", "FSpinEdit2"}},
      {"Anzahlpanel", {"Label_hilfslinienanzahl", "hlanzahl"}},
      {"Winkelpanel2", {"Label_konstruktionswinkel", "FSpinEdit6"}},
      {"Abstandpanel2", {"Label_konstruktionsabstand", "FSpinEdit5", "Label28"}},
      {"Teilerpanel2", {"Label_konstruktionsteilung", "FSpinEdit7"}},
      {"Anzahlpanel2", {"Label_konstruktionsanzahl", "lanzahl"}},
      {"fasenpanel", {"Label35", "FSpinEdit8", "Label36"}},
      {"Abrundenpanel", {"Label37", "FSpinEdit9", "Label38"}},
      {"teilerpanel3", {"FSpinEdit10"}},
      {"panel28", {"SpeedButton92"}},
      // the sheet bar on the main tool bar: shown with two sheets or more
      {"Blattpanel", {"SpeedButton63", "Edit2", "Label74", "SpeedButton64"}},
      // the alpha track bar of the bitmap panel's mask tool
      {"maskenpanel1", {"Label207", "alphatrackbar", "Label257"}},
      // the pointer panel's transform panels, the area panel's transparency
      {"Drehpanel", {"FSpinEdit11", "Label40", "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17",
                     "SpeedButton18", "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton22", "CheckBox12",
                     "CheckBox19", "SpeedButton93", "SpeedButton23", "SpeedButton24", "Image15"}},
      {"Verschiebenpanel", {"FSpinEdit12", "Label42", "FSpinEdit13", "Label44", "CheckBox13", "SpeedButton73",
                            "SpeedButton25", "SpeedButton26"}},
      {"Skalierenpanel", {"FSpinEdit14", "Label46", "FSpinEdit15", "Label48", "RadioButton3", "RadioButton4",
                          "SpeedButton31", "CheckBox14", "SpeedButton94", "SpeedButton27", "SpeedButton28", "Image16"}},
      {"Spiegelnpanel", {"Image17", "CheckBox8", "SpeedButton29", "SpeedButton30"}},
      {"Transparenzpanel", {"TrackBar1"}},
      // the pointer panel's pen and style, transparency; the note's leader line
      {"Parameterpanel", {"ComboBox12", "ComboBox13"}},
      {"Pfeiltransparenzpanel", {"SpinEdit3", "SpeedButton39"}},
      {"Panel25", {"ComboBox29", "ComboBox30", "ComboBox31", "TrackBar6"}},
      {"Panel30", {"Label76", "Label77", "Edit4"}},
  };
  // each element's panel, the first that holds it, found by name
  static const std::map<std::string_view, const char*, core::Namenvergleich> panele = [] {
    std::map<std::string_view, const char*, core::Namenvergleich> m;
    for (const auto& [panel, inhalt] : t)
      for (const char* e : inhalt) m.emplace(e, panel);
    return m;
  }();
  const auto it = panele.find(element);
  return it == panele.end() ? std::string() : std::string(it->second);
}

bool elementsichtbar(const core::Steuerelemente& el, const std::string& element) {
  const core::Steuerelement* s = el.finden(element);
  if (!s || !s->Visible) return false;
  const std::string panel = optionspanel(element);
  if (panel.empty()) return true;
  const core::Steuerelement* p = el.finden(panel);
  return !p || p->Visible;
}

std::string leistenpanel(const std::string& leiste) {
  static const std::pair<const char*, const char*> t[] = {
      {"Zeiger", "pfeilpanel"},
      {"ToolBar19_lupenfunktion", "Lupenpanel"},
      {"ToolBar11_nullpunkt", "Nullpunktpanel"},
      {"Hilfslinienpanel", "Hilfslinienpanel"},
      {"ToolBar3_Linien", "Linienpanel"},
      {"ToolBar7_flaechen", "Flaechen1panel"},
      {"ToolBar_konstruktion", "Konstruieren1panel"},
      {"ToolBar9_werkzeug", "werkzeug1panel"},
      {"ToolBar16_verlaeufe", "Verlaufpanel"},
      {"ToolBar17_bitmap", "Bitmappanel"},
      {"ToolBar4_text", "Textpanel"},
      {"ToolBar10_messen", "Messen1panel"},
      {"Architekturpanel", "Architekturpanel"},
      {"Ing1panel", "Ing1panel"},
  };
  for (const auto& [l, p] : t)
    if (leiste == l) return p;
  return {};
}

const std::vector<const Leistenelement*>& leistenfolge() {
  static const std::vector<const Leistenelement*> folge = [] {
    const std::vector<Leistenelement>& t = leistenelemente();
    auto knopf = [](const Leistenelement& e) {
      return e.art == Leistenart::Knopf || e.art == Leistenart::Umschalter || e.art == Leistenart::Trenner;
    };
    // the last button of each tool panel's bar
    std::map<std::string, size_t> letzterknopf;
    for (size_t i = 0; i < t.size(); ++i)
      if (knopf(t[i]) && !leistenpanel(t[i].leiste).empty()) letzterknopf[t[i].leiste] = i;
    auto rang = [&](size_t i) {
      const auto it = letzterknopf.find(t[i].leiste);
      if (it == letzterknopf.end() || knopf(t[i])) return 0;
      return i > it->second ? 1 : 2;
    };
    std::vector<size_t> reihe(t.size());
    for (size_t i = 0; i < t.size(); ++i) reihe[i] = i;
    std::stable_sort(reihe.begin(), reihe.end(), [&](size_t a, size_t b) { return rang(a) < rang(b); });
    std::vector<const Leistenelement*> ergebnis;
    ergebnis.reserve(t.size());
    for (size_t i : reihe) ergebnis.push_back(&t[i]);
    return ergebnis;
  }();
  return folge;
}

std::vector<std::string> refreshpanels(const core::Steuerelemente& el) {
  std::vector<std::string> neu;
  for (const char* p : {"Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel", "Konstruieren1panel",
                        "werkzeug1panel", "Messen1panel", "Verlaufpanel", "Bitmappanel", "Architekturpanel"}) {
    const core::Steuerelement* s = el.finden(p);
    if (s && s->Visible) neu.emplace_back(p);
  }
  neu.emplace_back("Panel3");
  return neu;
}

void Panel21MouseMove(core::Zeitgeber& Timer6) {
  Timer6.setEnabled(true);
  Befehlsstatusfaellig = 1;
}

void Panel3MouseMove(core::Zeitgeber& Timer6) { Panel21MouseMove(Timer6); }

int32_t GetTaskbarHeight(const platform::ScreenMetrics& m) {
  const platform::ScreenRect& a = m.workArea;
  if (m.height <= 0 || a.height <= 0) return -1;
  const int32_t unten = m.height - (a.top + a.height);
  if (unten > 0) return unten;
  if (a.top > 0) return a.top;
  return -1;
}

int32_t GetTaskbarHeight() { return GetTaskbarHeight(platform::screenMetrics()); }

}  // namespace kv::app
