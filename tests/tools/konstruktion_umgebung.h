#pragma once
// Set-up of the construction tool tests: the tool environment with snapping
// off (the clicked pixel is the point), a cursor cross that really draws in
// XOR, the main window's controls, a stand-in for the value dialog and the
// blink timer; clicks and moves go through the main window's mouse dispatch.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "tools/konstruktionsfunktionen.h"
#include "stufenwerkzeug.h"
#include "werkzeugtest.h"

namespace kv::test {

struct Konstruktionsumgebung : Werkzeugumgebung {
  tools::Einheiteneintraege e = tools::konstruktion_eintraege();
  core::Steuerelemente& el = fenster->el;  // the main window's controls
  // The dialog's answer: a value with "&OK", nothing for "A&bbrechen".
  std::optional<std::string> antwort;
  std::vector<edit::TEingabefenster> dialoge;  // as they were shown
  std::vector<bool> blinkschalter;

  explicit Konstruktionsumgebung(uint16_t code) {
    using namespace kv::global;
    grundstand.sichern(Zeichenfarbe, Konstruktionswinkel, Konstruktionsteilung, Parallelabstand, Bezugslinie);
    stufenwerkzeugsetzen(code, grundstand);
    Zeichenfarbe = 0x123456;
    Zeichenstift = 3;
    Zeichenlinienstil = 2;
    Konstruktionswinkel = 45;
    Konstruktionsteilung = 50;
    Parallelabstand = 0;
    Bezugslinie = {};
    core::hauptfenster().elemente = [this] { return &el; };
    core::hauptfenster().fadenkreuzzeichnen = fadenkreuzxor;
    tools::konstruktionsdienste().eingabefenster = [this](edit::TEingabefenster& f) {
      dialoge.push_back(f);
      if (!antwort) {
        f.AbbrechenClick();
        return false;
      }
      f.Edit1 = *antwort;
      return f.OKClick();
    };
    tools::konstruktionsdienste().blinken = [this](bool an) { blinkschalter.push_back(an); };
  }
  ~Konstruktionsumgebung() {
    core::hauptfenster().elemente = nullptr;
    core::hauptfenster().fadenkreuzzeichnen = nullptr;
    tools::konstruktionsdienste() = {};
  }
  // The mouse: bewegen, klicken, rechtsklicken of the tool environment, through
  // the main window's dispatch.
};

}  // namespace kv::test
