#include "app/konstruktionsknoepfe.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/auswahlbefehle.h"
#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "tools/konstruktionsfunktionen.h"

namespace kv::app {

using namespace kv::global;

namespace {

struct Knopf {
  const char* name;
  uint16_t code;
};

constexpr Knopf kKnoepfe[] = {
    {"Konstruktionsknopf200", 200}, {"Konstruktionsknopf209", 209}, {"Konstruktionsknopf201", 201},
    {"Konstruktionsknopf208", 208}, {"Konstruktionsknopf204", 204}, {"Konstruktionsknopf210", 210},
    {"Konstruktionsknopf212", 212}, {"Konstruktionsknopf202", 202}, {"Konstruktionsknopf203", 203},
    {"Konstruktionsknopf205", 205}, {"Konstruktionsknopf206", 206}, {"Konstruktionsknopf213", 213},
};

double feldwert(const char* name, double vorgabe) {
  Steuerelemente* el = core::hauptfensterelemente();
  if (!el || !el->vorhanden(name)) return vorgabe;
  const Zahlfeldergebnis e = eingabepruefen((*el)(name).Text, -1e12, 1e12);
  return e.fokus ? vorgabe : e.wert;
}

// The option fields show what the settings hold.
void felderzeigen() {
  Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  (*el)("FSpinEdit5").Text = core::zahlallgemein(konstruktionsfelder.FSpinEdit5);
  (*el)("FSpinEdit6").Text = core::zahlallgemein(konstruktionsfelder.FSpinEdit6);
  (*el)("FSpinEdit7").Text = core::zahlallgemein(konstruktionsfelder.FSpinEdit7);
}

void starten(uint16_t code) {
  felderzeigen();
  Konstruktionsteilung = konstruktionsfelder.FSpinEdit7;
  Funktionscode = code;
  const auto& start = core::hauptfenster().startparameter;
  if (start) start();
}

}  // namespace

void konstruktionsknoepfeinstallieren() {
  tools::Konstruktionsdienste& d = tools::konstruktionsdienste();
  d.eingabefenster = [](edit::TEingabefenster& f) {
    if (!auswahldialoge().eingabefenster) return false;
    // "&OK" clears the error text, "A&bbrechen" leaves it
    f.Fehlertext = "A&bbrechen";
    auswahldialoge().eingabefenster(f);
    return f.Fehlertext.empty();
  };
  d.blinken = [](bool an) {
    if (Fenster) Fenster->Timer5.setEnabled(an);
  };
  for (const Knopf& k : kKnoepfe) knopfbefehlregistrieren(k.name, [code = k.code] { starten(code); });
  knopfbefehlregistrieren("FSpinEdit5", [] { konstruktionsfelder.FSpinEdit5 = feldwert("FSpinEdit5", 1); });
  knopfbefehlregistrieren("FSpinEdit6", [] {
    konstruktionsfelder.FSpinEdit6 = feldwert("FSpinEdit6", 45);
    Konstruktionswinkel = konstruktionsfelder.FSpinEdit6;
  });
  knopfbefehlregistrieren("FSpinEdit7", [] {
    konstruktionsfelder.FSpinEdit7 = feldwert("FSpinEdit7", 50);
    Konstruktionsteilung = konstruktionsfelder.FSpinEdit7;
  });
}

}  // namespace kv::app
