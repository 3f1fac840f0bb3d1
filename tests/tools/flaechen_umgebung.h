#pragma once
// The area tools under test: the tool environment with the main window's
// controls that the area panel reads, and helpers that drive the unit the
// way the input dispatch does (the point of the stage is set, then the
// entry of the current stage is called).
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
  core::Steuerelemente el;

  Flaechenumgebung() {
    using namespace kv::global;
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

  // A mouse move at the current stage.
  void bewegen(int32_t x, int32_t y) {
    switch (stufe()) {
      case 1: tools::flaeche_bewegung1(x, y); break;
      case 2: tools::flaeche_bewegung2(x, y); break;
      case 3: tools::flaeche_bewegung3(x, y); break;
      case 4: tools::flaeche_bewegung4(x, y); break;
      default: break;
    }
  }

  // A left click at the current stage, as the dispatch makes it: the point
  // of the stage holds the click, then the click entry runs.
  void klicken(double x, double y) {
    using namespace kv::global;
    const int32_t X = int32_t(x), Y = int32_t(y);
    switch (stufe()) {
      case 1: Punkt1x = x, Punkt1y = y, tools::flaeche_klick1(X, Y); break;
      case 2: Punkt2x = x, Punkt2y = y, tools::flaeche_klick2(X, Y); break;
      case 3: Punkt3x = x, Punkt3y = y, tools::flaeche_klick3(X, Y); break;
      case 4: Punkt4x = x, Punkt4y = y, tools::flaeche_klick4(X, Y); break;
      default: break;
    }
  }

  // Move to the point, then click there.
  void setzen(int32_t x, int32_t y) {
    bewegen(x, y);
    klicken(x, y);
  }
};

}  // namespace kv::test
