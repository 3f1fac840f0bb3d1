#pragma once
// Set-up of the area and dimension-sum tests: the tool environment with the
// main window's controls (the measuring panel's check boxes and read-out),
// a German decimal separator, no snapping, and the first click's common part.
#include <string>

#include "core/global.h"
#include "core/global/wertetexte.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "core/zahlformat.h"
#include "tools/messflaechen.h"
#include "werkzeugtest.h"

namespace kv::test {

struct Messflaechenumgebung : Werkzeugumgebung {
  core::Steuerelemente el;
  char trenner = core::dezimaltrennzeichen();

  Messflaechenumgebung() {
    using namespace kv::global;
    grundstand.sichern(Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Nachkommastellen, Vortextaktiv,
                       Nachtextaktiv, Vortext, Nachtext, Massschriftart, Masstexthoehe, Rechteckmodus, Summenrahmen);
    core::hauptfenster().elemente = [this] { return &el; };
    core::setzedezimaltrennzeichen(',');
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Winkelraster = 0;
    Laengenraster = 0;
    Nachkommastellen = 2;
    Vortextaktiv = Nachtextaktiv = 0;
    Vortext = "ca.";
    Nachtext = "netto";
    Massschriftart = "Arial";
    Masstexthoehe = 3.5f;
    Rechteckmodus = 0;
    Summenrahmen = 0;
    Mausbewegt = 0;
  }
  ~Messflaechenumgebung() {
    core::hauptfenster().elemente = nullptr;
    core::setzedezimaltrennzeichen(trenner);
  }

  // What the unit does at every first click before the tool's own part:
  // stage 2, P1 in world units, no anchor.
  void ersterklick(uint16_t code, int32_t X, int32_t Y) {
    using namespace kv::global;
    Funktionscode = code;
    Mausbewegt = 0;
    Klick1 = 0;
    Klick2 = 1;
    Ankerx = Ankery = -1;
    Messpunktx = tools::weltx(X);
    Messpunkty = tools::welty(Y);
    if (code == 313)
      tools::flaechenmessen_klick(1, X, Y);
    else
      tools::masseaddieren_klick(1, X, Y);
  }
};

}  // namespace kv::test
