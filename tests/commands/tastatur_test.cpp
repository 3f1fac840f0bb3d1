// Keyboard coordinate input: a point typed into the coordinate-entry panel
// and confirmed with Enter reaches the running line tool as the click on the
// same point would; the panel's switches and cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "app/koordinateneingabe_uebernehmen.h"
#include "app/werkzeugeinheiten.h"
#include "commands/bearbeiten.h"
#include "commands/befehle.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "snap/koordinateneingabe.h"
#include "tests/testzeichnung.h"
#include "tools/zeichenfunktionen.h"

using namespace kv;
using namespace kv::global;

namespace {

struct Linie {
  double x1, y1, x2, y2;
};

class Tastatur : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    commands::befehleinstallieren();
    test::leerezeichnungimschritt1();
    app::werkzeugeinheiteninstallieren();
    app::Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    snap::koordinateneingabeanlegen(f.el);
    Zoomfaktor = 2;
    Bildursprungx = 100;
    Bildursprungy = -50;
    Bezugspunktx = 300;
    Bezugspunkty = 200;
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Koordinatenwinkel = 0;
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Tastaturklick = 0;
    Punktfixiert = 0;
    Mehrfachlinienmodus = 0;
    Ankerx = Ankery = -1;
    linienwerkzeug();
    f.el("Koordinateneingabe").Visible = true;
  }
  void TearDown() override {
    app::Fenster = nullptr;
    test::leerezeichnung();
  }
  static void linienwerkzeug() {
    Funktionscode = 1;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = 0;
  }
  // The first point clicked as the input dispatch does it (with the panel
  // shown a click only fills its fields).
  void ersterklick(int32_t x, int32_t y) {
    core::Steuerelement& panel = f.el("Koordinateneingabe");
    const bool gezeigt = panel.Visible;
    panel.Visible = false;
    tools::zeichnen_bewegung1(x, y);
    Punkt1x = x, Punkt1y = y;
    Eingabepunktx = x + Bildursprungx / Zoomfaktor;
    Eingabepunkty = y + Bildursprungy / Zoomfaktor;
    tools::zeichnen_klick1(x, y);
    panel.Visible = gezeigt;
  }
  Linie geklickt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    core::Steuerelement& panel = f.el("Koordinateneingabe");
    const bool gezeigt = panel.Visible;
    panel.Visible = false;
    linienwerkzeug();
    ersterklick(x1, y1);
    tools::zeichnen_bewegung2(x2, y2);
    Punkt2x = x2, Punkt2y = y2;
    tools::zeichnen_klick2(x2, y2);
    panel.Visible = gezeigt;
    return letzte();
  }
  static Linie letzte() {
    Linie l{};
    core::holelinie(core::Objektanzahl, l.x1, l.y1, l.x2, l.y2);
    return l;
  }
  // The second point typed into group 2 and confirmed with Enter.
  Linie getippt(const std::string& x, const std::string& y, bool relativ, bool polar) {
    linienwerkzeug();
    ersterklick(120, 90);
    EXPECT_EQ(Klick2, 1);
    snap::koordinateneingabeeinrichten(f.el);
    const snap::Punktgruppe& g = snap::Punktgruppen[1];
    f.el(g.xfeld).Text = x;
    f.el(g.yfeld).Text = y;
    f.el(g.relativ).Checked = relativ;
    f.el(g.polar).Checked = polar;
    const int32_t vorher = core::Objektanzahl;
    EXPECT_TRUE(app::knopfbefehlausfuehren("Tastatur1"));
    EXPECT_EQ(core::Objektanzahl, vorher + 1);
    return letzte();
  }

  app::TFenster f;
};

// The first point is the click on pixel (120, 90), world (340, 130); the
// reference point is (300, 200); y grows downwards in the drawing and
// upwards in what is typed.
TEST_F(Tastatur, GetippterPunktWieDerKlickDorthin) {
  struct Fall {
    const char* name;
    const char* x;
    const char* y;
    bool relativ, polar;
    int32_t klickx, klicky;  // the equivalent second click
  } faelle[] = {
      {"absolut", "60", "-10", false, false, 130, 130},
      {"absolut mit Formeln", "2*(3+27)", "-(5*2)", false, false, 130, 130},
      {"absolut mit Komma", "60,0", "-9,5-0,5", false, false, 130, 130},
      {"relativ", "30", "40", true, false, 135, 70},
      {"relativ polar @100<90", "100", "90", true, true, 120, 40},
      {"relativ polar mit Formeln", "2*25", "90-36.86989764584402", true, true, 135, 70},
      {"polar vom Bezugspunkt", "40", "180", false, true, 80, 125},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Linie t = getippt(fall.x, fall.y, fall.relativ, fall.polar);
    const Linie k = geklickt(120, 90, fall.klickx, fall.klicky);
    // a polar angle passes through single precision
    EXPECT_NEAR(t.x1, k.x1, 1e-5);
    EXPECT_NEAR(t.y1, k.y1, 1e-5);
    EXPECT_NEAR(t.x2, k.x2, 1e-5);
    EXPECT_NEAR(t.y2, k.y2, 1e-5);
  }
}

// "@100<45": a length of 100 at 45 degrees from the first point, which no
// whole pixel reaches.
TEST_F(Tastatur, PolarZwischenDenPixeln) {
  const Linie t = getippt("100", "45", true, true);
  EXPECT_NEAR(t.x1, 340, 1e-9);
  EXPECT_NEAR(t.y1, 130, 1e-9);
  EXPECT_NEAR(t.x2, 340 + 100 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(t.y2, 130 - 100 / std::sqrt(2.0), 1e-4);
  // the layer scale divides a typed length: 1:50 and metres
  Planteilmassstab[1] = 50;
  Einheitenfaktor = 0.001;
  const Linie m = getippt("2", "0", true, true);
  EXPECT_NEAR(m.x2 - m.x1, 2 / 0.001 / 50, 1e-6);
  EXPECT_NEAR(m.y2 - m.y1, 0, 1e-6);
}

TEST_F(Tastatur, EnterOhnePanelLegtNichtsAn) {
  f.el("Koordinateneingabe").Visible = false;
  ersterklick(120, 90);
  const int32_t vorher = core::Objektanzahl;
  app::knopfbefehlausfuehren("Tastatur1");
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(Klick2, 1);
}

TEST_F(Tastatur, PanelEinUndAusUndAbbrechen) {
  f.el("Koordinateneingabe").Visible = false;
  Ankerx = Ankery = 7;
  Bewegungssperre = 0;
  app::knopfbefehlausfuehren("Tastatureingabanaus1");  // F2
  EXPECT_TRUE(f.el("Koordinateneingabe").Visible);
  EXPECT_TRUE(f.el("ToolButton83").Down);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  EXPECT_EQ(Bewegungssperre, 1);
  Punktfixiert = 1;
  app::knopfbefehlausfuehren("ToolButton83");
  EXPECT_FALSE(f.el("Koordinateneingabe").Visible);
  EXPECT_FALSE(f.el("ToolButton83").Down);
  EXPECT_EQ(Punktfixiert, 0);

  // "Abbrechen" with a line begun: the line is dropped, no point is held
  f.el("Koordinateneingabe").Visible = true;
  ersterklick(120, 90);
  Punktfest.fill(1);
  const int32_t vorher = core::Objektanzahl;
  app::knopfbefehlausfuehren("BitBtn2");
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(Klick1, 1);
  for (uint8_t p : Punktfest) EXPECT_EQ(p, 0);
}

// Leaving a field evaluates what was typed and keeps it within its bounds;
// Tab stays within a point's two fields.
TEST_F(Tastatur, FeldVerlassen) {
  snap::koordinateneingabeeinrichten(f.el);
  struct {
    const char* getippt;
    const char* danach;
  } texte[] = {{"2*(3+4)", "14"}, {"1/0", "0"}, {"Wand", "0"}, {"20000000", "10000000"},
               {"-3e9", "-10000000"}, {"12,5", "12.5"}};
  for (const auto& t : texte) {
    SCOPED_TRACE(t.getippt);
    app::x1eingabeEnter(f, "x1eingabe");
    EXPECT_EQ(f.el("x1eingabe").Color, platform::rgb(0, 255, 255));
    f.el("x1eingabe").Text = t.getippt;
    app::x1eingabeExit(f, "x1eingabe", "y1eingabe");
    EXPECT_EQ(f.el("x1eingabe").Text, t.danach);
    EXPECT_EQ(f.el("x1eingabe").Color, platform::clWindow);
  }

  f.el("y2eingabe").Visible = true;
  struct {
    const char* feld;
    const char* neuerfokus;
    const char* ziel;
  } wege[] = {{"y1eingabe", "x2eingabe", "x1eingabe"}, {"y2eingabe", "x3eingabe", "x2eingabe"},
              {"y1eingabe", "Button2", ""},            {"x1eingabe", "y1eingabe", ""},
              {"y1eingabe", "", ""}};
  for (const auto& w : wege) {
    SCOPED_TRACE(std::string(w.feld) + " -> " + w.neuerfokus);
    f.el("x1eingabe").Visible = f.el("x1eingabe").Enabled = true;
    f.el("x2eingabe").Visible = f.el("x2eingabe").Enabled = true;
    f.el("GroupBox1").Visible = f.el("GroupBox2").Visible = true;
    EXPECT_EQ(app::x1eingabeExit(f, w.feld, w.neuerfokus), w.ziel);
  }
  // a point with one field: leaving it goes to OK
  f.el("y2eingabe").Visible = false;
  EXPECT_EQ(app::x1eingabeExit(f, "x2eingabe", "x3eingabe"), "Button2");
}

// The focus field gives the focus back to the last point field that can
// take it; leaving the panel erases the rubber band of a typed point.
TEST_F(Tastatur, FokusZurueckUndPanelVerlassen) {
  snap::koordinateneingabeeinrichten(f.el);
  for (const char* g : {"GroupBox1", "GroupBox2", "GroupBox3"}) f.el(g).Visible = true;
  for (const char* e : {"x1eingabe", "x2eingabe", "x3eingabe"}) f.el(e).Visible = f.el(e).Enabled = true;
  EXPECT_EQ(app::dummyExit(f.el), "x3eingabe");
  f.el("GroupBox3").Visible = false;
  EXPECT_EQ(app::dummyExit(f.el), "x2eingabe");
  f.el("x2eingabe").Enabled = false;
  EXPECT_EQ(app::dummyExit(f.el), "x1eingabe");
  f.el("Koordinateneingabe").Visible = false;
  EXPECT_EQ(app::dummyExit(f.el), "");

  ersterklick(120, 90);
  ASSERT_EQ(Klick2, 1);
  Ankerx = 120;
  Ankery = 90;
  app::KoordinateneingabeExit(f);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
}

// Both points of a line typed: after each Enter the next point's x field
// has the focus, and the Del key belongs to "&Löschen" again.
TEST_F(Tastatur, ZweiPunkteGetipptFokusWandert) {
  snap::koordinateneingabeeinrichten(f.el);
  const snap::Punktgruppe& g1 = snap::Punktgruppen[0];
  f.el(g1.xfeld).Text = "10";
  f.el(g1.yfeld).Text = "20";
  f.el(g1.relativ).Checked = false;
  f.el(g1.polar).Checked = false;
  Zahlenfeldaktiv = 1;
  const int32_t vorher = core::Objektanzahl;
  app::knopfbefehlausfuehren("Tastatur1");
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(f.fokusname(), "x2eingabe");
  EXPECT_EQ(Zahlenfeldaktiv, 0);  // the Del shortcut is back

  const snap::Punktgruppe& g2 = snap::Punktgruppen[1];
  f.el(g2.xfeld).Text = "50";
  f.el(g2.yfeld).Text = "0";
  f.el(g2.relativ).Checked = true;
  f.el(g2.polar).Checked = false;
  app::knopfbefehlausfuehren("Tastatur1");
  ASSERT_EQ(core::Objektanzahl, vorher + 1);
  const Linie l = letzte();
  EXPECT_NEAR(l.x1, 310, 1e-9);  // reference point (300, 200), y upwards
  EXPECT_NEAR(l.y1, 180, 1e-9);
  EXPECT_NEAR(l.x2, 360, 1e-9);
  EXPECT_NEAR(l.y2, 180, 1e-9);
  EXPECT_EQ(f.fokusname(), "x1eingabe");
}

}  // namespace
