#include "app/messknoepfe.h"

#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "core/global.h"
#include "core/hauptfenster.h"

namespace kv::app {

using namespace kv::global;

namespace {

struct Messknopf {
  const char* hinweis;
  uint16_t code;
  uint8_t horizontal, vertikal, ohnemasslinie;
};

constexpr Messknopf kKnoepfe[] = {
    {"Strecken messen", 301, 0, 0, 0},
    {"Strecken messen ohne Maßlinie", 301, 0, 0, 1},
    {"Durchmesserbemaßung", 304, 0, 0, 0},
    {"Radiusbemaßung", 305, 0, 0, 0},
    {"Bogenlänge messen", 306, 0, 0, 0},
    {"Maßpfeil für Länge", 307, 0, 0, 0},
    {"Maßpfeil für Radius", 308, 0, 0, 0},
    {"Maßpfeil für Durchmesser", 309, 0, 0, 0},
    {"Winkelbemaßung mit Symbol", 310, 0, 0, 0},
    {"Maßkette horizontal", 311, 1, 0, 0},
    {"Maßkette vertikal", 311, 0, 1, 0},
    {"Maßkette diagonal", 311, 0, 0, 0},
    {"Mehrfachbemaßung", 312, 0, 0, 0},
    {"Flächenbemaßung", 313, 0, 0, 0},
    {"Maße addieren", 316, 0, 0, 0},
    {"Maßkette senkrecht zur Referenzlinie", 318, 0, 0, 0},
    {"Winkelbemaßung mit Bogen", 319, 0, 0, 0},
};

void starten(uint16_t code) {
  Funktionscode = code;
  // the sum read-out belongs to "Maße addieren" only
  if (Steuerelemente* el = core::hauptfensterelemente()) {
    (*el)("Masanzeige").Visible = code == 316;
    (*el)("maslabel").Visible = code == 316;
  }
  const auto& start = core::hauptfenster().startparameter;
  if (start) start();
  Messfunktionscode = code;
}

}  // namespace

bool messknopfgedrueckt(const std::string& hinweis) {
  for (const Messknopf& k : kKnoepfe) {
    if (hinweis != k.hinweis) continue;
    Kettehorizontal = k.horizontal;
    Kettevertikal = k.vertikal;
    Masszusatzflag = k.ohnemasslinie;
    starten(k.code);
    return true;
  }
  return false;
}

void bemassungsfunktionen() { starten(Messfunktionscode); }

void messknoepferegistrieren() {
  for (const Leistenelement& e : leistenelemente()) {
    if (std::string(e.leiste) != "ToolBar10_messen" || e.art != Leistenart::Knopf) continue;
    const std::string name = e.name, hinweis = e.text;
    knopfbefehlregistrieren(name, [name, hinweis] {
      if (!messknopfgedrueckt(hinweis)) return;
      Steuerelemente* el = core::hauptfensterelemente();
      if (!el) return;
      for (const Leistenelement& k : leistenelemente())
        if (std::string(k.leiste) == "ToolBar10_messen" && k.art == Leistenart::Knopf) (*el)(k.name).Down = k.name == name;
    });
  }
}

}  // namespace kv::app
