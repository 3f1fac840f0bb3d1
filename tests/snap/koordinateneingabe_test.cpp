// The coordinate-entry panel: groups, captions and active fields by tool and
// click stage, and the typed point.
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>

#include "core/global.h"
#include "core/steuerelemente.h"
#include "snap/koordinateneingabe.h"
#include "globalsicherung.h"
#include "testansichten.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Koordinateneingabe : public ::testing::Test {
 protected:
  // what the tests set, put back when they end
  test::Zeichnungsgrundstand grundstand;
  test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(Ankerx, Ankery, Bezugspunktx, Bezugspunkty, Eingabepunktx, Eingabepunkty, Fangkanten,
                      Funktionscode, Klick1, Klick2, Klick3, Klick4, Klick5, Koordinatenursprungsetzen,
                      Koordinatenwinkel, Massstab, Mausx, Mausy, Punktfest, Punktfixiert, Rasterursprungsetzen);
    snap::koordinateneingabeanlegen(el);
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Punktfest = {};
    Punktfixiert = 0;
    Funktionscode = 1;
  }
  void einrichten(uint16_t code) {
    Funktionscode = code;
    snap::koordinateneingabeeinrichten(el);
  }
  void stufe(int n) {
    Klick1 = n == 1;
    Klick2 = n == 2;
    Klick3 = n == 3;
    Klick4 = n == 4;
  }
  core::Steuerelemente el;
};

TEST_F(Koordinateneingabe, GruppenUndKnoepfeNachWerkzeug) {
  struct {
    uint16_t code;
    const char* gruppe1;
    bool gruppe2, gruppe3;
    int32_t knopflinks;
  } faelle[] = {
      {1, "1.) Startpunkt", true, false, 332},
      {2, "1.) Mittelpunkt", true, false, 332},
      {5, "1.) Mittelpunkt", true, true, 496},
      {15, "1.) Erster Punkt", true, true, 496},
      {36, "1.) Mittelpunkt", true, false, 332},
      {105, "1.) Ersten Kreis wählen", true, false, 332},
      {100, "Selektieren", false, false, 168},
      {999, "Funktion ausführen", false, false, 168},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    einrichten(f.code);
    EXPECT_TRUE(el("Koordinateneingabe").Visible);
    EXPECT_EQ(el("GroupBox1").Caption, f.gruppe1);
    EXPECT_EQ(el("GroupBox2").Visible, f.gruppe2);
    EXPECT_EQ(el("GroupBox3").Visible, f.gruppe3);
    EXPECT_EQ(el("Button2").Left, f.knopflinks);
    EXPECT_EQ(el("BitBtn2").Left, f.knopflinks);
  }
  // The origin tools name the origin they place.
  Rasterursprungsetzen = 1;
  Koordinatenursprungsetzen = 0;
  einrichten(132);
  EXPECT_EQ(el("GroupBox1").Caption, "Rasternullpunkt");
  Rasterursprungsetzen = 0;
  einrichten(134);
  EXPECT_EQ(el("GroupBox1").Caption, "Referenzpunkt");
}

TEST_F(Koordinateneingabe, NurMitDerMaus) {
  // A tool whose first point is picked: the mouse-only label, no OK while it waits.
  for (uint16_t code : {100, 101, 119, 200, 206, 606, 999}) {
    SCOPED_TRACE(code);
    stufe(1);
    einrichten(code);
    EXPECT_TRUE(el("Label3").Visible);
    EXPECT_FALSE(el("x1eingabe").Visible);
    EXPECT_FALSE(el("Button2").Visible);
    EXPECT_FALSE(el("BitBtn2").Visible);
  }
  // The next tool shows them again.
  einrichten(1);
  EXPECT_FALSE(el("Label3").Visible);
  EXPECT_TRUE(el("x1eingabe").Visible);
  EXPECT_TRUE(el("Button2").Visible);
}

TEST_F(Koordinateneingabe, AktiveGruppeNachKlickstufe) {
  stufe(2);
  Punktfest[2] = 1;
  einrichten(1);
  EXPECT_FALSE(el("x1eingabe").Enabled);
  EXPECT_TRUE(el("x2eingabe").Enabled);
  EXPECT_EQ(el("x2eingabe").Color, platform::clWindow);
  EXPECT_EQ(el("x1eingabe").Color, platform::clBtnFace);
  EXPECT_EQ(Punktfixiert, 1);

  // Arcs: the third stage takes the start angle, the fourth the end angle.
  stufe(3);
  einrichten(5);
  EXPECT_TRUE(el("x3eingabe").Enabled);
  EXPECT_FALSE(el("y3eingabe").Enabled);
  EXPECT_EQ(el("Label21").Caption, "w1:");
  stufe(4);
  Punktfest[4] = 1;
  einrichten(5);
  EXPECT_FALSE(el("x3eingabe").Enabled);
  EXPECT_TRUE(el("y3eingabe").Enabled);
  EXPECT_EQ(Punktfixiert, 1);

  // Polylines at the third stage: OK disabled but shown.
  stufe(3);
  einrichten(10);
  EXPECT_TRUE(el("Button2").Visible);
  EXPECT_FALSE(el("Button2").Enabled);
}

TEST_F(Koordinateneingabe, BeschriftungNachRelativUndPolar) {
  struct {
    bool relativ, polar;
    const char *x, *y;
  } faelle[] = {{false, false, "x:", "y:"}, {true, false, "dx:", "dy:"}, {false, true, "D:", "Phi:"},
                {true, true, "d:", "phi:"}};
  for (const auto& f : faelle) {
    el("CheckBox1").Checked = f.relativ;
    el("CheckBox3").Checked = f.polar;
    einrichten(1);
    EXPECT_EQ(el("Label17").Caption, f.x);
    EXPECT_EQ(el("Label18").Caption, f.y);
  }
}

TEST_F(Koordinateneingabe, EingabepunktBerechnen) {
  Zoomfaktor = 2;
  Einheitenfaktor = 1;
  Massstab = 1;
  aktuellesPlanteil = 1;
  Planteilmassstab[1] = 0;  // the layer takes the drawing's scale
  Koordinatenwinkel = 0;
  Bezugspunktx = 100;
  Bezugspunkty = 200;
  Eingabepunktx = 5;  // the previous input point (10, 20) divided by the zoom
  Eingabepunkty = 10;
  // a later point of the figure: relative to the previous input point
  Klick1 = 0;
  Klick2 = 1;
  double X, Y;
  snap::eingabepunktberechnen("3", "4", false, false, X, Y);
  EXPECT_DOUBLE_EQ(X, 103);
  EXPECT_DOUBLE_EQ(Y, 196);  // a typed y grows upwards
  snap::eingabepunktberechnen("3", "4", true, false, X, Y);
  EXPECT_DOUBLE_EQ(X, 13);
  EXPECT_DOUBLE_EQ(Y, 16);
  snap::eingabepunktberechnen("10", "90", true, true, X, Y);
  EXPECT_NEAR(X, 10, 1e-9);
  EXPECT_NEAR(Y, 10, 1e-9);

  // A rotated system: cartesian (10, 0) and polar (10, 0) give the same point, 30 degrees up.
  Koordinatenwinkel = 30;
  double X2, Y2;
  snap::eingabepunktberechnen("10", "0", true, false, X, Y);
  snap::eingabepunktberechnen("10", "0", true, true, X2, Y2);
  EXPECT_NEAR(X, 10 + 10 * std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(Y, 20 - 10 * std::sin(M_PI / 6), 1e-6);
  EXPECT_NEAR(X, X2, 1e-6);
  EXPECT_NEAR(Y, Y2, 1e-6);

  // The first point of a figure: relative to the previous input point too,
  // wherever the mouse was; before any input point (both held as 0, as a new
  // drawing leaves them) relative to the coordinate origin. At any view.
  Koordinatenwinkel = 0;
  Klick1 = 1;
  Klick2 = 0;
  Mausx = 7;
  Mausy = 9;
  // the typed values are display units of the active layer's scale
  for (const test::Testansicht& a : test::Testansichten) {
    const test::Ansichtsetzen sicht(a);
    const double je = 1 / a.faktor / a.massstab;  // drawing units per typed unit
    Eingabepunktx = 30 / Zoomfaktor;  // the input point (30, 40)
    Eingabepunkty = 40 / Zoomfaktor;
    snap::eingabepunktberechnen("3", "4", true, false, X, Y);
    EXPECT_NEAR(X, 30 + 3 * je, 1e-9) << a;
    EXPECT_NEAR(Y, 40 - 4 * je, 1e-9) << a;
    Eingabepunktx = Eingabepunkty = 0;
    snap::eingabepunktberechnen("3", "4", true, false, X, Y);
    EXPECT_NEAR(X, 100 + 3 * je, 1e-9) << a;
    EXPECT_NEAR(Y, 200 - 4 * je, 1e-9) << a;
    snap::eingabepunktberechnen("5", "90", true, true, X, Y);
    EXPECT_NEAR(X, 100, 1e-6 * (1 + 5 * je)) << a;
    EXPECT_NEAR(Y, 200 - 5 * je, 1e-6 * (1 + 5 * je)) << a;
    // the same as the absolute point
    double AX, AY;
    snap::eingabepunktberechnen("3", "4", false, false, AX, AY);
    snap::eingabepunktberechnen("3", "4", true, false, X, Y);
    EXPECT_EQ(X, AX) << a;
    EXPECT_EQ(Y, AY) << a;
  }
  Zoomfaktor = 2;
  Bildursprungx = Bildursprungy = 0;
  Mausx = Mausy = 0;
  Eingabepunktx = 5;
  Eingabepunkty = 10;

  // Display units and the layer's own scale: 1 cm at 1:50 is 0.2 drawing units.
  Einheitenfaktor = 0.1;
  Planteilmassstab[1] = 50;
  snap::eingabepunktberechnen("1", "0", false, false, X, Y);
  EXPECT_NEAR(X, 100 + 0.2, 1e-9);
}

TEST_F(Koordinateneingabe, UmschaltenUndFangknoepfe) {
  Ankerx = Ankery = 5;
  EXPECT_TRUE(snap::numerischeeingabeumschalten(el));
  EXPECT_TRUE(el("Koordinateneingabe").Visible);
  EXPECT_EQ(Ankerx, -1);
  Punktfixiert = 1;
  EXPECT_FALSE(snap::numerischeeingabeumschalten(el));
  EXPECT_FALSE(el("Koordinateneingabe").Visible);
  EXPECT_EQ(Punktfixiert, 0);

  Fangkanten = 0;
  EXPECT_TRUE(snap::fangknopfschalten("ToolButton47", true));
  EXPECT_EQ(Fangkanten, 1);
  EXPECT_TRUE(snap::fangknopfschalten("ToolButton47", false));
  EXPECT_EQ(Fangkanten, 0);
  EXPECT_FALSE(snap::fangknopfschalten("ToolButton99", true));
}

}  // namespace
