#pragma once
// Set-up of the area and dimension-sum tests: the tool environment with the
// main window's controls (the measuring panel's check boxes and read-out),
// a German decimal separator, no snapping; the mouse goes through the main
// window's dispatch.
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
  core::Steuerelemente& el = fenster->el;  // the main window's controls
  char trenner = core::dezimaltrennzeichen();

  Messflaechenumgebung() {
    using namespace kv::global;
    grundstand.sichern(Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Nachkommastellen, Vortextaktiv,
                       Nachtextaktiv, Vortext, Nachtext, Massschriftart, Masstexthoehe, Rechteckmodus, Summenrahmen,
                       Messfunktionscode, Mausbewegt);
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

  // The tool `code` chosen, then the first click at the pixel (X, Y) through
  // the main window's mouse dispatch.
  void ersterklick(uint16_t code, int32_t X, int32_t Y) {
    werkzeugwaehlen(code);
    klicken(X, Y);
  }
  // The tool `code` chosen, at its first click.
  void werkzeugwaehlen(uint16_t code) {
    using namespace kv::global;
    Funktionscode = code;
    Messfunktionscode = code;
    Mausbewegt = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Ankerx = Ankery = -1;
  }
};

}  // namespace kv::test
