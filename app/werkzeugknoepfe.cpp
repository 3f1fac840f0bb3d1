#include "app/werkzeugknoepfe.h"

#include <cstdint>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "core/dienste.h"
#include "core/geometrie.h"  // CheckBox30
#include "render/renderer_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "tools/werkzeugfunktionen.h"

namespace kv::app {

namespace {

using namespace kv::global;

// A modify tool starts like every tool: its code becomes the tool group's
// remembered tool, then the function starts afresh.
void starten(uint16_t code) {
  Funktionscode = code;
  Letzteswerkzeug[wgBearbeiten] = code;
  core::dienstaufrufen(core::hauptfenster().startparameter);
}

void registrieren(const char* knopf, uint16_t code, void (*varianten)()) {
  knopfbefehlregistrieren(knopf, [code, varianten] {
    if (varianten) varianten();
    starten(code);
  });
}

}  // namespace

void werkzeugknoepfeinstallieren() {
  tools::werkzeugdienste().blinken = [](bool an) {
    if (Fenster) Fenster->Timer5.setEnabled(an);
  };
  registrieren("ToolButton88", 101, [] { Trimmvariante = 0, Mehrfachtrimmen = 0; });
  registrieren("ToolButton89", 101, [] { Trimmvariante = 1, Mehrfachtrimmen = 0; });
  registrieren("ToolButton172", 101, [] { Trimmvariante = 0, Mehrfachtrimmen = 1, Trimmanzahl = 0; });
  registrieren("ToolButton90", 103, [] { Fasenvariante = 0; });
  registrieren("ToolButton93", 103, [] { Fasenvariante = 1; });
  registrieren("ToolButton94", 103, [] { Fasenvariante = 2; });
  registrieren("ToolButton95", 102, [] { Abrundvariante = 0; });
  registrieren("ToolButton96", 102, [] { Abrundvariante = 1; });
  registrieren("ToolButton97", 102, [] { Abrundvariante = 2; });
  registrieren("ToolButton128", 104, nullptr);
  registrieren("ToolButton129", 105, [] { Kreistrimmvariante = 0; });
  registrieren("ToolButton130", 105, [] { Kreistrimmvariante = 1; });
  registrieren("ToolButton5", 106, nullptr);
  registrieren("ToolButton173", 137, nullptr);
  registrieren("Werkzeugknopf123", 123, nullptr);
  registrieren("Werkzeugknopf125", 125, nullptr);
  registrieren("Werkzeugknopf126", 126, nullptr);
  registrieren("Werkzeugknopf127", 127, nullptr);
  registrieren("Werkzeugknopf144", 144, nullptr);
  // "Löschen" and "Ändern" exclude each other; "Löschen" holds while neither is checked.
  knopfbefehlregistrieren("RadioButton7", [] {
    if (Fenster && Fenster->el("RadioButton7").Checked) Fenster->el("RadioButton8").Checked = false;
  });
  knopfbefehlregistrieren("RadioButton8", [] {
    if (Fenster && Fenster->el("RadioButton8").Checked) Fenster->el("RadioButton7").Checked = false;
  });
  // "Negativ abrunden" is read by the fillet's arc adder.
  knopfbefehlregistrieren("CheckBox30", [] {
    if (Fenster) core::CheckBox30.Checked = Fenster->el("CheckBox30").Checked;
  });
  // "Ankerlinien anzeigen": while a hole is cut the renderer draws the outline
  // of every polygon, so that the bridge edges can be seen.
  knopfbefehlregistrieren("CheckBox29", [] {
    if (!Fenster) return;
    render::Ankerlinienanzeigen = Fenster->el("CheckBox29").Checked;
    Fenster->Figurzeichnen();
  });
}

}  // namespace kv::app
