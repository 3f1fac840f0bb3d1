#pragma once
// Set-up of the measuring tool tests: the tool environment with snapping off
// (the clicked pixel is the point), a cursor cross that really draws in XOR,
// the dimension style of the tests; clicks and moves go through the main
// window's mouse dispatch.
#include <cstdint>
#include <string>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/global/wertetexte.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "snap/wertetexte.h"
#include "tools/messfunktionen.h"
#include "stufenwerkzeug.h"
#include "werkzeugtest.h"

namespace kv::test {

struct Messumgebung : Werkzeugumgebung {
  tools::Einheiteneintraege e = tools::messen_eintraege();
  int kreuze = 0;

  explicit Messumgebung(uint16_t code = 301) {
    using namespace kv::global;
    grundstand.sichern(Messfunktionscode);
    grundstand.sichern(Messfunktionsfarbe, Massfarbe, Masszahlmanuell, Masszahlformat, Masszusatzflag,
                       Masslinienueberstand, Masshilfslinienueberstand, Masshilfslinienlaenge, Mehrfachmassabstand,
                       Mehrfachmasszaehler, Winkelsymbolgroesse, Kettehorizontal, Kettevertikal, Vortextaktiv,
                       Nachtextaktiv, Vortext, Nachtext, Masstexthoehe, Massschriftart, Textbreite, Texthoehe,
                       Objektfarbe, Bezugslinie);
    stufenwerkzeugsetzen(code, grundstand);
    Messfunktionscode = code;
    Messfunktionsfarbe = 0x123456;
    Massfarbe = 0x0000FF;
    Masszahlmanuell = 0;
    Masszahlformat = 2;
    Masszusatzflag = 0;
    Masslinienueberstand = 2;
    Masshilfslinienueberstand = 2;
    Masshilfslinienlaenge = 6;
    Mehrfachmassabstand = 10;
    Mehrfachmasszaehler = 0;
    Winkelsymbolgroesse = 20;
    Kettehorizontal = Kettevertikal = 0;
    Vortextaktiv = Nachtextaktiv = 0;
    Vortext = "ca. ";
    Nachtext = " mm";
    Masstexthoehe = 3.5;
    Massschriftart = "Arial";
    Textbreite = Texthoehe = 0;
    Objektfarbe = 0xFFFFFF;
    Bezugslinie = {};
    core::hauptfenster().fadenkreuzzeichnen = [this](double x, double y) {
      ++kreuze;
      fadenkreuzxor(x, y);
    };
  }
  ~Messumgebung() { core::hauptfenster().fadenkreuzzeichnen = nullptr; }

  // The mouse: bewegen, klicken, rechtsklicken of the tool environment, through
  // the main window's dispatch.

  // The last entry's dimension record.
  static const core::tmessdaten& letzte() { return core::bemassungssatz(core::Objektanzahl); }
};

// The extent Textbreite of `text` as a value text at the current zoom.
inline int32_t textbreitevon(const std::string& text) {
  const std::string alt = global::Eingabetext;
  global::Eingabetext = text;
  snap::textausdehnungmessen();
  global::Eingabetext = alt;
  return global::Textbreite;
}

}  // namespace kv::test
