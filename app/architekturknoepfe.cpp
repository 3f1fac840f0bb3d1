// The architecture panel: the wall tool buttons, the thickness and width
// boxes, the pen and style boxes, the side of a new wall ("Bezugspunkt",
// "Mauerseite wechseln"), the fill choice and the background switch.
#include "app/architekturknoepfe.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/befehlsrahmen.h"
#include "app/einstellungenladen.h"
#include "app/knopfbefehle.h"
#include "app/werkzeuggruppen.h"
#include "core/dienste.h"
#include "core/einstellungen.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "core/zahlformat.h"
#include "files/zahltext.h"
#include "walls/architektur_unit.h"

namespace kv::app {

using namespace kv::global;

namespace {

uint16_t letztesArchitekturwerkzeug = 701;

core::Steuerelement* element(const char* name) {
  core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? &(*el)(name) : nullptr;
}

// The box's value in the display unit as millimetres; `vorgabe` when it
// cannot be read.
double boxwert(const char* name, double vorgabe, double bisher) {
  core::Steuerelement* b = element(name);
  if (!b) return vorgabe;
  if (b->ItemIndex >= 0 && b->ItemIndex < int32_t(b->Items.size())) b->Text = b->itemText();
  if (b->Text.empty()) return bisher;  // an emptied box keeps the value
  try {
    const double mm = files::textzuzahlstreng(b->Text) / Einheitenfaktor;
    if (std::isfinite(mm) && mm > 0) return mm;
  } catch (...) {
  }
  return vorgabe;
}

void boxfuellen(const char* name, std::initializer_list<double> mm, double wert, const char* hinweis) {
  core::Steuerelement* b = element(name);
  if (!b) return;
  b->Items.clear();
  for (double m : mm) b->Items.push_back(core::zahlallgemein(m * Einheitenfaktor));
  b->Hint = std::string(hinweis) + " in " + Einheitentext;
  b->Text = core::zahlallgemein(wert * Einheitenfaktor);
  b->ItemIndex = -1;
  for (size_t i = 0; i < b->Items.size(); ++i)
    if (b->Items[i] == b->Text) b->ItemIndex = int32_t(i);
}

int32_t auswahl(const char* name) {
  const core::Steuerelement* b = element(name);
  return b ? b->ItemIndex : -1;
}

void waehlen(const char* name, int32_t index) {
  if (core::Steuerelement* b = element(name)) b->setItemIndex(index);
}

bool wand() { return Funktionscode == 701 || Funktionscode == 702; }

void fuellwahlsetzen(bool schraffiert) {
  ladefelder.schraffiert = schraffiert;
  if (core::Steuerelement* b = element("RadioButton5")) b->Checked = !schraffiert;
  if (core::Steuerelement* b = element("RadioButton6")) b->Checked = schraffiert;
  if (core::Steuerelement* b = element("CheckBox23")) b->Enabled = schraffiert;
}

// The pen and style boxes show the values of the running tool.
void boxenwaehlen() {
  const uint16_t c = Funktionscode;
  int8_t stift = Zeichenstift;
  if (c == 701 || c == 702) stift = Wandstift;
  if (c == 704) stift = Tuerstift;
  if (c == 705) stift = Fensterstift;
  waehlen("ComboBox15", stift);
  if (c == 701 || c == 702) waehlen("ComboBox18", Wandstil - 1);
  waehlen("ComboBox19", Bruestungsstift);
  if (core::Steuerelement* b = element("CheckBox23")) b->Visible = wand();
}

void werkzeugstarten(uint16_t code) {
  core::dienstaufrufen(core::hauptfenster().clr);
  Funktionscode = code;
  letztesArchitekturwerkzeug = code;
  archi_init();
  boxenwaehlen();
  core::dienstaufrufen(core::hauptfenster().startparameter);
}

}  // namespace

const std::vector<const char*>& architekturknoepfe() {
  static const std::vector<const char*> t = {"ToolButton135", "ToolButton145", "ToolButton148",
                                             "ToolButton147", "ToolButton157", "ToolButton153",
                                             "ToolButton168", "ToolButton210", "Raumknopf"};
  return t;
}

void archi_init() {
  if (Wandstaerkevorgabe == 0) Wandstaerkevorgabe = 365;
  boxfuellen("ComboBox14", {365, 300, 240, 200, 175, 115, 100}, Wandstaerkevorgabe, "Wandstärke");
  boxfuellen("ComboBox16", {1135, 1010, 885, 760, 635}, Tuerbreite, "Türbreite");
  boxfuellen("ComboBox17", {2010, 1885, 1760, 1635, 1510, 1385, 1260, 1135, 1010, 885, 760, 635, 510, 385},
             Fensterbreite, "Femnsterbreite");
  fuellwahlsetzen(ladefelder.schraffiert);
  // the side list shows the side new walls take ("Mitte" at the start)
  static constexpr int32_t seiteneintrag[3] = {1, 0, 2};
  waehlen("RadioGroup1", seiteneintrag[Mauerseite % 3]);
  // the wall background as the wall fills take it
  if (core::Steuerelement* b = element("CheckBox23")) b->Checked = Hintergrundschalter != 0;
  if (core::Steuerelement* p = element("HFpanel")) p->Color = platform::Color(uint32_t(Hintergrundfarbe));
}

void architekturknoepfeinstallieren() {
  struct Knopf {
    const char* name;
    uint16_t code;
    int32_t tag;  // help topic
  };
  // code 0: the button only goes down (the wall niche has no tool of its own)
  for (const Knopf k : {Knopf{"ToolButton135", 701, 1701}, Knopf{"ToolButton145", 702, 1702},
                        Knopf{"ToolButton148", 703, 1703}, Knopf{"ToolButton147", 0, 1704},
                        Knopf{"ToolButton157", 704, 1705}, Knopf{"ToolButton153", 704, 1705},
                        Knopf{"ToolButton168", 705, 1706}, Knopf{"ToolButton210", 706, 1707},
                        Knopf{"Raumknopf", 700, 1701}})
    knopfbefehlregistrieren(k.name, [name = k.name, code = k.code, tag = k.tag] {
      if (knopfhilfe(tag)) return;
      if (core::Steuerelemente* el = core::hauptfensterelemente())
        for (const char* n : architekturknoepfe()) (*el)(n).Down = std::strcmp(n, name) == 0;
      if (code != 0) werkzeugstarten(code);
    });
  knopfbefehlregistrieren("ToolButton76", [] { werkzeugstarten(letztesArchitekturwerkzeug); });

  knopfbefehlregistrieren("ComboBox14", [] { Wandstaerkevorgabe = boxwert("ComboBox14", 365, Wandstaerkevorgabe); });
  knopfbefehlregistrieren("ComboBox16", [] { Tuerbreite = boxwert("ComboBox16", 1010, Tuerbreite); });
  knopfbefehlregistrieren("ComboBox17", [] { Fensterbreite = boxwert("ComboBox17", 1260, Fensterbreite); });
  knopfbefehlregistrieren("ComboBox15", [] {
    const int32_t i = auswahl("ComboBox15");
    if (i < 0) return;
    const int8_t stift = int8_t(i);
    switch (Funktionscode) {
      case 701:
      case 702: Wandstift = stift; break;
      case 703: Nischenstift = stift; break;
      case 704: Tuerstift = stift; break;
      case 705: Fensterstift = stift; break;
      case 706: Daemmungstift = stift; break;
      default: break;
    }
  });
  knopfbefehlregistrieren("ComboBox19", [] {
    const int32_t i = auswahl("ComboBox19");
    if (i < 0) return;
    if (Funktionscode == 705)
      Bruestungsstift = int8_t(i);
    else
      Tuerbogenstift = int8_t(i);
  });
  knopfbefehlregistrieren("ComboBox18", [] {
    const int32_t i = auswahl("ComboBox18");
    if (i < 0) return;
    const int16_t stil = int16_t(i + 1);
    switch (Funktionscode) {
      case 701:
      case 702: Wandstil = stil; break;
      case 703: Nischenstil = stil; break;
      case 704: Tuerstil = stil; break;
      case 705: Fensterstil = stil; break;
      default: break;
    }
  });
  // "Links", "Mitte", "Rechts"
  knopfbefehlregistrieren("RadioGroup1", [] {
    static constexpr uint8_t seiten[3] = {1, 0, 2};
    const int32_t i = auswahl("RadioGroup1");
    if (i >= 0 && i < 3) walls::mauerseitesetzen(seiten[i]);
  });
  knopfbefehlregistrieren("Mauerseitewechsell1", [] {
    if (!walls::mauerseitesetzen(uint8_t((Mauerseite + 1) % 3))) return;
    static constexpr int32_t eintrag[3] = {1, 0, 2};  // the radio item of each side
    waehlen("RadioGroup1", eintrag[Mauerseite % 3]);
  });
  // hatched walls show the hatch list beside the drawing area
  knopfbefehlregistrieren("RadioButton5", [] {
    fuellwahlsetzen(false);
    if (core::Steuerelement* p = element("Schraffurpanel")) p->Visible = false;
    if (formresize) formresize();
  });
  knopfbefehlregistrieren("RadioButton6", [] {
    fuellwahlsetzen(true);
    if (core::Steuerelement* p = element("Schraffurpanel")) p->Visible = true;
    if (formresize) formresize();
  });
  knopfbefehlregistrieren("CheckBox23", [] {
    const core::Steuerelement* b = element("CheckBox23");
    Hintergrundschalter = b && b->Checked ? 1 : 0;
  });
}

}  // namespace kv::app
