#include "app/hilfslinien_knoepfe.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "app/befehlsrahmen.h"
#include "app/einstellungen_stifte.h"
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
  int32_t tag;          // help topic
};

const std::vector<Knopf>& knoepfe() {
  static const std::vector<Knopf> t = {
      {"ToolButton40", 802, "", true, 1251},
      {"ToolButton38", 801, "", true, 1252},
      {"ToolButton39", 800, "", true, 1253},
      {"ToolButton66", 0, "RadioGroup21", true, 1263},
      {"ToolButton67", 817, "", false, 1264},
      {"ToolButton41", 805, "", true, 1254},
      {"ToolButton42", 807, "", true, 1255},
      {"ToolButton179", 809, "", true, 1259},
      {"ToolButton78", 806, "", true, 1256},
      {"ToolButton43", 803, "", true, 1257},
      {"ToolButton51", 804, "", true, 1258},
      {"ToolButton180", 0, "RadioGroup20", false, 1260},
      {"ToolButton181", 811, "", false, 1261},
      {"ToolButton182", 812, "", false, 1262},
      // the marker point of the lines panel
      {"ToolButton37", 54, "", false, 1317},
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

uint16_t hilfsknopfcode(const core::Steuerelemente& el, const std::string& name) {
  const Knopf* k = knopfsuchen(name);
  if (!k) return 0;
  if (k->code != 0) return k->code;
  const std::vector<uint16_t> codes = gruppencodes(k->gruppe);
  const core::Steuerelement* g = el.finden(k->gruppe);
  const int32_t i = g ? g->ItemIndex : 0;
  return codes[i >= 0 && size_t(i) < codes.size() ? size_t(i) : 0];
}

void hilfsknopfklick(core::Steuerelemente& el, const std::string& name) {
  const Knopf* k = knopfsuchen(name);
  if (!k) return;
  const bool marker = std::string(k->name) == "ToolButton37";
  if (knopfhilfe(k->tag)) return;
  core::dienstaufrufen(core::hauptfenster().clr);
  Funktionscode = hilfsknopfcode(el, name);
  if (marker) {
    if (Markerpunktanzeige == 0) {
      // the new marker points are to be seen
      Markerpunktanzeige = 1;
      el("ToolButton73").Down = true;
      core::dienstaufrufen(core::hauptfenster().figurzeichnen);
    }
  } else {
    el("RadioButton1").Enabled = k->strecken;
    el("RadioButton2").Enabled = k->strecken;
    el("ComboBox2").Enabled = Funktionscode != 817;
    for (const char* option : {"RadioGroup20", "RadioGroup21", "TrackBar8"}) el(option).Visible = false;
    if (*k->gruppe) el(k->gruppe).Visible = true;
  }
  for (const Knopf& b : knoepfe())
    if ((std::string(b.name) == "ToolButton37") == marker) el(b.name).Down = b.name == k->name;
  startparameter();
  (marker ? letzteLinienfunktion : letzteHilfslinienfunktion) = Funktionscode;
  // the marker size shows for the marker symbols beyond the first
  if (Funktionscode == 817) el("TrackBar8").Visible = el("ToolButton67").ImageIndex > 13;
  if (Funktionscode == 54) el("TrackBar7").Visible = el("ToolButton37").ImageIndex > 31;
}

void markerknopfrechtsklick(core::Steuerelemente& el, const std::string& knopf) {
  const bool hilfsmarker = knopf == "ToolButton67";
  const int32_t erstes = hilfsmarker ? 13 : 31, letztes = hilfsmarker ? 21 : 39;
  const uint16_t code = hilfsmarker ? 817 : 54;
  core::Steuerelement& k = el(knopf);
  k.ImageIndex = k.ImageIndex < erstes || k.ImageIndex >= letztes ? erstes : k.ImageIndex + 1;
  // the marker tools draw the kind shown; it is kept at exit
  (hilfsmarker ? stiftfelder.ToolButton67 : stiftfelder.ToolButton37) = k.ImageIndex;
  k.Down = Funktionscode == code;
  el(hilfsmarker ? "TrackBar8" : "TrackBar7").Visible = k.ImageIndex > erstes && Funktionscode == code;
}

void hilfsoptionklick(core::Steuerelemente& el, const std::string& name) {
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
      if (core::Steuerelemente* el = elemente()) hilfsknopfklick(*el, name);
    });
  }
  // the right mouse button on the cross and the round guide line steps their definition
  for (const auto& [knopf, gruppe, anzahl] : {std::tuple{"ToolButton66", "RadioGroup21", 2},
                                              std::tuple{"ToolButton180", "RadioGroup20", 3}}) {
    const std::string k = knopf, g = gruppe;
    const int32_t n = anzahl;
    knopfbefehlregistrieren(k + "MouseDown", [g, n, elemente] {
      core::Steuerelemente* el = elemente();
      if (!el) return;
      core::Steuerelement& r = (*el)(g);
      r.setItemIndex(r.ItemIndex + 1 >= n || r.ItemIndex < 0 ? 0 : r.ItemIndex + 1);
      hilfsoptionklick(*el, g);
    });
  }
  for (const char* marker : {"ToolButton37", "ToolButton67"}) {
    const std::string name = marker;
    knopfbefehlregistrieren(name + "MouseDown", [name, elemente] {
      if (core::Steuerelemente* el = elemente()) markerknopfrechtsklick(*el, name);
    });
  }
  // the options of the constructed guide lines, read at their next click
  auto feld = [elemente](const char* name, double vorgabe) {
    core::Steuerelemente* el = elemente();
    if (!el || !el->vorhanden(name)) return vorgabe;
    const core::Zahlfeldergebnis e = core::eingabepruefen((*el)(name).Text, -1e12, 1e12);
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
      if (core::Steuerelemente* el = elemente()) hilfsoptionklick(*el, name);
    });
  }
}

}  // namespace kv::app
