#pragma once
// Driving the open-figure tools through the main window's mouse dispatch: a
// move to the point, the press, the release. Snapping is off, so the snapped
// point is the clicked pixel itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/undo.h"
#include "tools/zeichenfunktionen.h"
#include "testansichten.h"
#include "werkzeugtest.h"

namespace kv::test {

using Ansicht = Testansicht;
inline constexpr auto& Ansichten = Testansichten;

struct Zeichenwerkzeug : ::testing::Test {
  Werkzeugumgebung u;
  core::Steuerelemente& el = u.fenster->el;  // the main window's controls
  int32_t vorher = 0;

  void SetUp() override {
    using namespace kv::global;
    u.grundstand.sichern(Abbruchlaeuft, Gummibandaktiv);
    core::hauptfenster().elemente = [this] { return &el; };
    u.grundstand.sichern(Zeichenfarbe, Zweitfarbe, Zeichenzweifarbig, Koordinatenwinkel, Mehrfachlinienmodus,
                         Mehrfachgeschlossen, Linienanfang, Linienende, Fangenaktiv, Rasteraktiv, Winkelraster,
                         Laengenraster);
    frisch();
  }
  // An empty drawing in undo step 1 with the test's drawing attributes.
  void frisch() {
    using namespace kv::global;
    leerezeichnungimschritt1();
    Zeichenfarbe = 0x123456;
    Zweitfarbe = 0x654321;
    Zeichenzweifarbig = 0;
    Zeichenstift = 3;
    Zeichenlinienstil = 2;
    aktuellesPlanteil = 4;
    aktuelleFolie = 7;
    Koordinatenwinkel = 0;
    Mehrfachlinienmodus = 0;
    Mehrfachgeschlossen = 0;
    Linienanfang = Linienende = 0;
    Abbruchlaeuft = 0;
    Gummibandaktiv = 0;
    Fangenaktiv = 0;
    Rasteraktiv = Winkelraster = Laengenraster = 0;
    core::Punktanzahl = 0;
    vorher = core::Objektanzahl;
  }
  void TearDown() override {
    sicht.sicht.reset();
    core::hauptfenster().elemente = nullptr;
  }

  // the view, with the active layer's scale and the drawing's unit
  Ansichtshalter sicht;
  void ansicht(const Ansicht& a) { sicht.setzen(a); }

  void start(uint16_t code) {
    global::Funktionscode = code;
    tools::stufenzuruecksetzen();
    tools::ankerloeschen();
  }

  // A move and a click at a pixel of the drawing area, through the main
  // window's mouse dispatch, at the click stage `stufe` the test expects the
  // tool to be in.
  void bewegung(int stufe, double x, double y) {
    EXPECT_EQ(tools::aktuellestufe(), stufe) << "move to " << x << ", " << y;
    u.bewegen(int32_t(std::lround(x)), int32_t(std::lround(y)));
  }
  void klick(int stufe, double x, double y) {
    EXPECT_EQ(tools::aktuellestufe(), stufe) << "click at " << x << ", " << y;
    u.klicken(int32_t(std::lround(x)), int32_t(std::lround(y)));
  }

  // The clicks of a figure in order, stage 1 first.
  void figur(std::initializer_list<std::pair<double, double>> punkte) {
    int stufe = 1;
    for (const auto& [x, y] : punkte) klick(stufe++, x, y);
  }

  // The entries added since the test began.
  int32_t neue() const { return core::Objektanzahl - vorher; }
  // The entries of the drawing at the current undo step.
  static int32_t sichtbare() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
  static double wx(double px) { return px * global::Zoomfaktor + global::Bildursprungx; }
  static double wy(double py) { return py * global::Zoomfaktor + global::Bildursprungy; }
};

// A line entry's points are the world points of the two pixels.
inline ::testing::AssertionResult linieist(int32_t i, double x1, double y1, double x2, double y2,
                                           double tol = 1e-7) {
  if (core::holeobjektart(i) != 1) return ::testing::AssertionFailure() << "entry " << i << " is no line";
  double a, b, c, d;
  core::holelinie(i, a, b, c, d);
  auto nah = [&](double p, double q) { return std::fabs(p - q) <= tol * std::max(1.0, std::fabs(q)); };
  const double X1 = Zeichenwerkzeug::wx(x1), Y1 = Zeichenwerkzeug::wy(y1), X2 = Zeichenwerkzeug::wx(x2),
               Y2 = Zeichenwerkzeug::wy(y2);
  if (nah(a, X1) && nah(b, Y1) && nah(c, X2) && nah(d, Y2)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "line " << i << " is (" << a << ", " << b << ")-(" << c << ", " << d
                                       << "), expected (" << X1 << ", " << Y1 << ")-(" << X2 << ", " << Y2 << ")";
}

}  // namespace kv::test
