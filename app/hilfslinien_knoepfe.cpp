#include "app/hilfslinien_knoepfe.h"

#include <cmath>
#include <vector>

#include "app/einstellungen_werkzeuge.h"
#include "app/knopfbefehle.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "core/zahlfelder.h"

namespace kv::app {

using namespace kv::global;

namespace {

struct Knopf {
  const char* name;
  uint16_t code;        // 0: by the group
  const char* gruppe;   // definition group, "" without
  bool strecken;        // enables "Hilfstrecken"/"Hilfsgeraden"
  uint8_t rastermit;    // 135: the grid turns as well (1), or not (0)
};

const std::vector<Knopf>& knoepfe() {
  static const std::vector<Knopf> t = {
      {"HilfslinieHorizontal", 800, "", true, 0},
      {"HilfslinieVertikal", 801, "", true, 0},
      {"HilfslinieBeliebig", 802, "", true, 0},
      {"Hilfslinienkreuz", 0, "RadioGroup21", true, 0},
      {"RundeHilfslinie", 0, "RadioGroup20", false, 0},
      {"ToolButton67", 817, "", false, 0},
      {"ToolButton37", 54, "", false, 0},
      {"Koordinatensystemdrehen", 135, "", false, 0},
      {"RasterundKoordinatensystemdrehen", 135, "", false, 1},
      {"ToolButton43", 803, "", true, 0},
      {"ToolButton51", 804, "", true, 0},
      {"ToolButton41", 805, "", true, 0},
      {"ToolButton42", 807, "", true, 0},
      {"ToolButton78", 806, "", true, 0},
      {"ToolButton179", 809, "", true, 0},
      {"ToolButton181", 811, "", false, 0},
      {"ToolButton182", 812, "", false, 0},
  };
  return t;
}

const Knopf* knopfsuchen(const std::string& name) { return zeilesuchen(knoepfe(), name); }

std::vector<uint16_t> gruppencodes(const std::string& gruppe) {
  if (gruppe == "RadioGroup20") return {810, 813, 814};
  if (gruppe == "RadioGroup21") return {815, 816};
  return {};
}

void startparameter() { core::dienstaufrufen(core::hauptfenster().startparameter); }

}  // namespace

uint16_t hilfsknopfcode(const Steuerelemente& el, const std::string& name) {
  const Knopf* k = knopfsuchen(name);
  if (!k) return 0;
  if (k->code != 0) return k->code;
  const std::vector<uint16_t> codes = gruppencodes(k->gruppe);
  const Steuerelement* g = el.finden(k->gruppe);
  const int32_t i = g ? g->ItemIndex : 0;
  return codes[i >= 0 && size_t(i) < codes.size() ? size_t(i) : 0];
}

void hilfsknopfklick(Steuerelemente& el, const std::string& name) {
  const Knopf* k = knopfsuchen(name);
  if (!k) return;
  const auto& f = fensterdienste();
  if (f.hilfemodus && f.hilfemodus()) return;
  core::dienstaufrufen(core::hauptfenster().clr);
  Funktionscode = hilfsknopfcode(el, name);
  if (Funktionscode == 135) Rastermitdrehen = k->rastermit;
  el("RadioButton1").Enabled = k->strecken;
  el("RadioButton2").Enabled = k->strecken;
  if (Funktionscode == 54 && Markerpunktanzeige == 0) {
    // the new marker points are to be seen
    Markerpunktanzeige = 1;
    el("ToolButton73").Down = true;
    core::dienstaufrufen(core::hauptfenster().figurzeichnen);
  }
  for (const Knopf& b : knoepfe()) el(b.name).Down = b.name == k->name;
  startparameter();
}

void hilfsoptionklick(Steuerelemente& el, const std::string& name) {
  if (name == "RadioButton1" || name == "RadioButton2") {
    // read at the next click of the running tool
    Hilfsgeraden = name == "RadioButton2" ? 1 : 0;
    el("RadioButton2").Checked = el("RadioButton2").Down = Hilfsgeraden == 1;
    el("RadioButton1").Checked = el("RadioButton1").Down = Hilfsgeraden == 0;
    return;
  }
  // only while its tool runs does the group change the running code
  for (const Knopf& k : knoepfe()) {
    if (name != k.gruppe) continue;
    const std::vector<uint16_t> codes = gruppencodes(k.gruppe);
    for (uint16_t c : codes)
      if (c == Funktionscode) {
        hilfsknopfklick(el, k.name);
        return;
      }
  }
}

void hilfslinienknoepferegistrieren() {
  Hilfsgeraden = 1;  // the program starts with infinite guide lines
  auto elemente = [] { return core::hauptfensterelemente(); };
  for (const Knopf& k : knoepfe()) {
    const std::string name = k.name;
    knopfbefehlregistrieren(name, [name, elemente] {
      if (Steuerelemente* el = elemente()) hilfsknopfklick(*el, name);
    });
  }
  // the options of the constructed guide lines, read at their next click
  auto feld = [elemente](const char* name, double vorgabe) {
    Steuerelemente* el = elemente();
    if (!el || !el->vorhanden(name)) return vorgabe;
    const Zahlfeldergebnis e = eingabepruefen((*el)(name).Text, -1e12, 1e12);
    return e.fokus || !std::isfinite(e.wert) ? vorgabe : e.wert;
  };
  knopfbefehlregistrieren("FSpinEdit1", [feld] {
    hilfslinienfelder.FSpinEdit1 = feld("FSpinEdit1", 45);
    Hilfslinienwinkel = float(hilfslinienfelder.FSpinEdit1);
  });
  knopfbefehlregistrieren("FSpinEdit2", [feld] {
    hilfslinienfelder.FSpinEdit2 = feld("FSpinEdit2", 50);
    Hilfslinienteilung = float(hilfslinienfelder.FSpinEdit2);
  });
  for (const char* option : {"RadioButton1", "RadioButton2", "RadioGroup20", "RadioGroup21"}) {
    const std::string name = option;
    knopfbefehlregistrieren(name, [name, elemente] {
      if (Steuerelemente* el = elemente()) hilfsoptionklick(*el, name);
    });
  }
}

}  // namespace kv::app
