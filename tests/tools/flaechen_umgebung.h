#pragma once
// The area tools under test: the tool environment with the main window's
// controls that the area panel reads; the mouse goes through the main
// window's dispatch.
#include <cstdint>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/steuerelemente.h"
#include "files/dokumentsaetze.h"
#include "properties/hatches/texturendialog.h"
#include "render/fuellung.h"
#include "tools/flaechenfunktionen.h"
#include "tools/flaechenzustand.h"
#include "werkzeugtest.h"

namespace kv::test {

struct Flaechenumgebung : Werkzeugumgebung {
  core::Steuerelemente& el = fenster->el;  // the main window's controls

  Flaechenumgebung() {
    using namespace kv::global;
    grundstand.sichern(Abbruchlaeuft, Funktionscode, Gummibandaktiv, Punktfest);
    grundstand.sichern(Fuellart, Fuellartmodus, Zweitfarbe, Zeichenfarbe, Koordinatenwinkel, Bezugspunktx,
                       Bezugspunkty, Cursorbegrenzung, Eckenzahl, Flaechensplinedefinition, Texturfaktor,
                       Texturdrehung, Texturanzahl);
    core::hauptfenster().elemente = [this] { return &el; };
    Funktionscode = 0;
    Fuellart = 1;
    Fuellartmodus = 0;
    Zweitfarbe = 0x00FF00;
    Zeichenfarbe = 0x0000FF;
    Zeichenlinienstil = 3;
    Koordinatenwinkel = 0;
    Bezugspunktx = Bezugspunkty = 0;
    Gummibandaktiv = 0;
    Abbruchlaeuft = 0;
    Cursorbegrenzung = 0;
    Eckenzahl = 6;
    Flaechensplinedefinition = 0;
    Texturfaktor = 100;
    Texturdrehung = 0;
    Texturanzahl = 0;
    Punktfest.fill(0);
    core::Punktanzahl = 0;
    files::bildtexturnamen.clear();
    render::Texturliste.clear();
    tools::flaechenzustand() = {};
    el("FSpinEdit17").Text = "6";
    el("TrackBar1").Position = 10;
    el("Koordinateneingabe").Visible = false;
  }
  ~Flaechenumgebung() {
    using namespace kv::global;
    core::hauptfenster().elemente = nullptr;
    properties::texturdialogdienste().texturbild = nullptr;
    files::bildtexturnamen.clear();
    render::Texturliste.clear();
    Gummibandaktiv = 0;
    Funktionscode = 0;
  }

  void werkzeug(uint16_t code) {
    using namespace kv::global;
    Funktionscode = code;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = 0;
    Ankerx = Ankery = -1;
  }

  static int stufe() { return tools::aktuellestufe(); }

  // Move to the point, then click there, through the main window's dispatch.
  void setzen(int32_t x, int32_t y) { klicken(x, y); }
};

}  // namespace kv::test
