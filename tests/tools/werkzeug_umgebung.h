#pragma once
// Set-up of the modify-tool tests: the tool environment in the standard
// view, nothing snapped, every layer selectable; the mouse goes through the
// main window's dispatch.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/global.h"
#include "core/global_lebensdauer.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/steuerelemente.h"
#include "core/undo.h"
#include "platform/messagebox.h"
#include "tools/werkzeugfunktionen.h"
#include "werkzeugtest.h"

namespace kv::test {

using Strecke = std::array<double, 4>;

class Werkzeugtest : public ::testing::Test {
 protected:
  Werkzeugumgebung u;
  core::Steuerelemente& el = u.fenster->el;  // the main window's controls
  platform::MessageBoxRecorder boxen;
  int blinkstarts = 0;

  void SetUp() override {
    using namespace kv::global;
    // The tool state a previous test left (clicks, points, current objects).
    werkzeugzustandzuruecksetzen();
    u.grundstand.sichern(Hilfslinienanzeige, Polygonanzeige, Flaechenanzeige, Fangenaktiv, Rasteraktiv, Winkelraster,
                         Laengenraster, Suchtoleranzaktiv, Koordinatenwinkel, Trimmvariante, Mehrfachtrimmen,
                         Abrundvariante, Fasenvariante, Kreistrimmvariante, Gruppenliste2, Gruppenliste2aktiv,
                         Blinkende, Abrundungsradius, Fasenlaenge, Zeichenfarbe);
    zeigerauswahleinstellungen(u.grundstand);
    core::hauptfenster().elemente = [this] { return &el; };
    tools::werkzeugdienste().blinken = [this](bool an) {
      if (an) ++blinkstarts;
    };
    Hilfslinienanzeige = Polygonanzeige = Flaechenanzeige = 1;
    Fangenaktiv = Rasteraktiv = Winkelraster = Laengenraster = 0;
    Suchtoleranzaktiv = 0;
    Koordinatenwinkel = 0;
    Trimmvariante = Mehrfachtrimmen = Abrundvariante = Fasenvariante = Kreistrimmvariante = 0;
    Gruppenliste2.clear();
    Gruppenliste2aktiv = 0;
    Blinkende = 0;
    Abrundungsradius = 20;
    Fasenlaenge = 20;
    Zeichenfarbe = 0x112233;
    Zeichenstift = 1;
    Zeichenlinienstil = 1;
  }
  void TearDown() override {
    core::hauptfenster().elemente = nullptr;
    tools::werkzeugdienste() = tools::Werkzeugdienste{};
    global::werkzeugzustandzuruecksetzen();
  }

  void start(uint16_t code) {
    global::Funktionscode = code;
    tools::stufenzuruecksetzen();
    tools::ankerloeschen();
  }

  // A line between pixel points of the view (the adder takes pixels), in
  // the drawing since step 1.
  static int32_t linie(double x1, double y1, double x2, double y2) {
    core::linieanlegen(global::Zeichenfarbe, 0, x1, y1, x2, y2, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }
  // A circle or arc about a pixel point of the view, its radii in pixels.
  static int32_t bogen(double mx, double my, double rx, double ry, float start = 0, float ende = 360) {
    core::bogenanlegen(global::Zeichenfarbe, 0, mx, my, rx, ry, start, ende, 0.0f, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }

  // A click and a right click of the mouse at the pixel of the drawing area
  // nearest to (x, y), through the main window's mouse dispatch.
  void klick(double x, double y) { u.klicken(int32_t(std::lround(x)), int32_t(std::lround(y))); }
  void rechtsklick(double x, double y) { u.rechtsklicken(int32_t(std::lround(x)), int32_t(std::lround(y))); }

  // The entries of a kind that form the drawing now, in drawing order.
  static std::vector<int32_t> eintraege(uint8_t art) {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == art) v.push_back(i);
    return v;
  }
  // The lines' ends in pixels of the view.
  static std::vector<Strecke> linien() {
    std::vector<Strecke> v;
    for (int32_t i : eintraege(core::artLinie)) {
      Strecke s;
      core::holelinie(i, s[0], s[1], s[2], s[3]);
      s = {core::pixelx(s[0]), core::pixely(s[1]), core::pixelx(s[2]), core::pixely(s[3])};
      v.push_back(s);
    }
    return v;
  }
};

inline void erwartestrecke(const Strecke& ist, const Strecke& soll, double toleranz = 1e-6) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(ist[size_t(k)], soll[size_t(k)], toleranz) << "coordinate " << k;
}

}  // namespace kv::test
