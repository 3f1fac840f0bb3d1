// The wall tools driven by pixel clicks and moves as the input dispatch sends
// them: the wall group they create at different zooms and layer scales, the
// join with a neighbour in one undo step, the chain, the room, the panel
// fields and the XOR rubber bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../tools/werkzeugtest.h"
#include "testansichten.h"
#include "edit/objektsuche.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/sichttransformation.h"
#include "walls/architektur_unit.h"
#include "walls/waende.h"
#include "walls/wandplan.h"
#include "walls/wandverschnitt.h"

namespace kv::walls {
namespace {

using namespace kv::global;
using Texte = std::vector<std::string>;

struct Wandwerkzeug : ::testing::Test {
  test::Werkzeugumgebung u;  // an empty drawing in the standard view
  test::Globalsicherung sicherung;
  core::Steuerelemente el;

  void SetUp() override {
    sicherung.sichern(Funktionscode, Mauerseite, Umschalttaste, Wandabstand, Waendegeaendert, Wandstift, Wandstil,
                      Zeichenfarbe, Zweitfarbe, Wandstaerkevorgabe, Einheitenfaktor);
    Funktionscode = 701;
    Mauerseite = 0;
    Umschalttaste = 0;
    Wandabstand = 0;
    Waendegeaendert.fill(0);
    Wandstift = 5;
    Wandstil = 3;
    Zeichenfarbe = 255;
    Zweitfarbe = 0x00FF00;
    Wandstaerkevorgabe = 100;
    wandzustand() = {};
    Wanduhr = [] { return uint32_t(0); };
  }
  void TearDown() override {
    core::hauptfenster().elemente = nullptr;
    Wanduhr = nullptr;
  }

  // The architecture panel with the thickness field in the display unit.
  void panel(const std::string& dicke, double einheitenfaktor) {
    Einheitenfaktor = einheitenfaktor;
    el("ComboBox14").Text = dicke;
    el("ComboBox16").Text = "1010";
    el("ComboBox17").Text = "1260";
    core::hauptfenster().elemente = [this] { return &el; };
  }

  static void klick(int stufe, double x, double y) {
    if (stufe == 1) {
      wand_bewegung1(int32_t(x), int32_t(y));
      wand_klick1(int32_t(x), int32_t(y));
    } else {
      wand_bewegung2(int32_t(x), int32_t(y));
      wand_klick2(int32_t(x), int32_t(y));
    }
  }
  static void wand(double x1, double y1, double x2, double y2) {
    klick(1, x1, y1);
    klick(2, x2, y2);
  }
};

// The tools in every shared view: figures in world units, clicked at their
// pixels, thicknesses typed in the view's unit at the layer's scale.
struct WandwerkzeugInAnsichten : Wandwerkzeug, ::testing::WithParamInterface<test::Testansicht> {
  void SetUp() override {
    Wandwerkzeug::SetUp();
    test::ansichtanwenden(GetParam());
  }
  // A click of stage 1 or 2 at the pixel of a world point.
  static void weltklick(int stufe, double x, double y) {
    klick(stufe, double(std::lround(core::pixelx(x))), double(std::lround(core::pixely(y))));
  }
  static void weltwand(double x1, double y1, double x2, double y2) {
    weltklick(1, x1, y1);
    weltklick(2, x2, y2);
  }
  // The panel with a wall thickness of `dicke` world units in the view's unit.
  void weltpanel(double dicke) {
    const test::Testansicht& a = GetParam();
    panel(std::to_string(dicke * a.massstab * a.faktor), a.faktor);
  }
};

// The group starts of present wall groups on layer 1, in their order.
std::vector<int32_t> wandgruppen() {
  std::vector<int32_t> r;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (istwandgruppe(i, 1)) r.push_back(i);
  return r;
}

struct Linie {
  double x1, y1, x2, y2;
};
Linie linie(int32_t i) {
  Linie l{};
  core::holelinie(i, l.x1, l.y1, l.x2, l.y2);
  return l;
}

TEST_F(Wandwerkzeug, ZweiKlicksErgebenMauerlinienInWeltmassenBeiJedemZoomUndMassstab) {
  struct Fall {
    double zoom;
    uint8_t ebenenmassstab;  // 0: the drawing's scale
    uint8_t seite;
    // face A, face B, axis at these y offsets (world) from the clicked line
    double a, b, c;
  };
  // 240 mm at 1:100 are 2.4 drawing units, at 1:50 4.8; face A lies to the
  // right of the drawing direction (+y on the screen)
  const Fall faelle[] = {
      {1, 0, 0, 1.2, -1.2, 0},   {0.5, 0, 0, 1.2, -1.2, 0},  {2, 50, 0, 2.4, -2.4, 0},
      {1, 50, 1, 4.8, 0, 2.4},   {0.25, 0, 2, 0, -2.4, -1.2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Zoom " << f.zoom << " Seite " << int(f.seite));
    test::leerezeichnungimschritt1();
    Zoomfaktor = f.zoom;
    Bildursprungx = 1000;
    Bildursprungy = 2000;
    Massstab = 100;
    Planteilmassstab[1] = f.ebenenmassstab;
    Mauerseite = f.seite;
    panel("24", 0.1);  // cm
    wand(40, 80, 240, 80);
    ASSERT_EQ(wandgruppen().size(), 1u);
    const int32_t c = wandgruppen()[0];
    EXPECT_EQ(core::holegruppenname(c), "Mauerlinien");
    EXPECT_DOUBLE_EQ(Wandstaerkevorgabe, 240);
    const double y = 2000 + 80 * f.zoom;
    const double x1 = 1000 + 40 * f.zoom, x2 = 1000 + 240 * f.zoom;
    const double erwartet[3] = {f.a, f.b, f.c};
    for (int k = 0; k < 3; ++k) {
      const int32_t i = c + 1 + k;
      ASSERT_EQ(core::Objektart[i], core::artWandlinie);
      const Linie l = linie(i);
      EXPECT_NEAR(l.x1, x1, 1e-9);
      EXPECT_NEAR(l.x2, x2, 1e-9);
      EXPECT_NEAR(l.y1, y + erwartet[k], 1e-9);
      EXPECT_NEAR(l.y2, y + erwartet[k], 1e-9);
      EXPECT_EQ(core::holeobjektstift(i), 5);
      EXPECT_EQ(core::holelinienart(i), 3);
    }
    ASSERT_EQ(core::Objektart[c + Fuellpolygon], core::artPolygon);
    EXPECT_EQ(core::holeobjektstift(c + Fuellpolygon), 5);
    EXPECT_LT(core::holelinienart(c + Fuellpolygon), 1);  // filled
    // the joined outline: two faces and two caps
    EXPECT_EQ(test::umrissvon(c).size(), 4u);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Zeichenstift, 1);  // the pen the tool found
  }
}

TEST_P(WandwerkzeugInAnsichten, WandAnNachbarnIstEinUndoschrittUndUndoGibtDemNachbarnSeinenUmriss) {
  weltpanel(10);
  Massstab = 1;
  const int32_t nachbar = test::weltwandanlegen(0, 0, 100, 0, 10);
  Verschmelzen(1);
  const Texte frei = test::umrisstexte();
  const int8_t schritt = core::Undoschritt;
  weltwand(100, 0, 100, 100);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(test::umrissvon(nachbar).size(), 3u);  // the corner is open
  const Texte ecke = {"0,-5-0,5", "0,-5-105,-5", "0,5-95,5", "105,-5-105,100", "95,100-105,100", "95,5-95,100"};
  EXPECT_EQ(test::umrisstexte(), ecke);
  core::undoausfuehren();
  EXPECT_EQ(wandgruppen().size(), 1u);  // the whole new group is gone at once
  Verschmelzen(1);
  EXPECT_EQ(test::umrisstexte(), frei);
}

TEST_P(WandwerkzeugInAnsichten, WandzugSetztAmLetztenKlickFortUndVerweigertZurueckfalten) {
  weltpanel(10);
  Massstab = 1;
  Funktionscode = 702;
  weltklick(1, 0, 0);
  weltklick(2, 100, 0);
  weltklick(2, 100, 100);
  ASSERT_EQ(wandgruppen().size(), 2u);
  EXPECT_EQ(Klick2, 1);
  const Linie achse1 = linie(wandgruppen()[0] + Achse), achse2 = linie(wandgruppen()[1] + Achse);
  EXPECT_DOUBLE_EQ(achse1.x2, achse2.x1);
  EXPECT_DOUBLE_EQ(achse1.y2, achse2.y1);
  // back along the last segment: refused, the band goes on from (100, 100)
  const int32_t vorher = core::Objektanzahl;
  const int8_t schritt = core::Undoschritt;
  weltklick(2, 100, 50);
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(Klick2, 1);
  EXPECT_NEAR(Punkt1y, core::pixely(100), 1e-9);
  // a click on the start point creates nothing; the chain stays open
  weltklick(2, 100, 100);
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(Klick2, 1);
  wand_abbruch();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  EXPECT_EQ(wandgruppen().size(), 2u);  // no closing segment

  // insulation: two clicks, then it waits at stage 3 until cancelled
  Funktionscode = 706;
  weltwand(10, 10, 50, 50);
  EXPECT_EQ(Klick3, 1);
  EXPECT_EQ(core::Objektanzahl, vorher);
  wand_abbruch();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick3, 0);

  Funktionscode = 701;
  weltwand(10, 10, 10, 10);
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(Klick1, 1);
}

TEST_P(WandwerkzeugInAnsichten, RaumIstVergroessertUndBestehtAusVierWaenden) {
  weltpanel(10);
  Massstab = 1;
  Funktionscode = 700;
  Mauerseite = 2;  // the clicked rectangle is the outer face; at least 6h = 30
  weltwand(0, 0, 20, 50);
  int32_t raum = 0, mauer = 0, gruppen = 0, wandlinien = 0, polygone = 0;
  double xmax = -1e9, ymax = -1e9;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    if (core::Objektart[i] == core::artGruppenanfang) {
      ++gruppen;
      if (core::holegruppenname(i) == "Raum") raum = i;
      if (core::holegruppenname(i) == "Mauer") mauer = i;
    }
    polygone += core::Objektart[i] == core::artPolygon;
    if (core::Objektart[i] == core::artWandlinie) {
      ++wandlinien;
      const Linie l = linie(i);
      xmax = std::max({xmax, l.x1, l.x2});
      ymax = std::max({ymax, l.y1, l.y2});
    }
  }
  EXPECT_EQ(raum, 1);
  EXPECT_NE(mauer, 0);
  EXPECT_EQ(gruppen, 9);  // the room, four sides, four walls
  EXPECT_EQ(wandlinien, 12);
  EXPECT_EQ(polygone, 4);
  EXPECT_EQ(wandgruppen().size(), 4u);
  EXPECT_NEAR(xmax, 30, 1e-9);  // enlarged to exactly 6h
  EXPECT_NEAR(ymax, 50, 1e-9);
}

// A room shows and answers a click as the walls of a wall chain around the
// same axis rectangle do, drawn with the same settings: the same joined
// outline (what the drawing shows of a wall), filled polygons in the area
// colour, and a click on a side finds it, at each of the shared views.
TEST_F(Wandwerkzeug, RaumZeigtSichUndAntwortetWieEinWandzug) {
  test::zeigerauswahleinstellungen(sicherung);  // what the click on a side may pick
  Funktionscode = 701;
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Ansichtsetzen sicht(a);
    Mauerseite = 0;  // the axis on the clicks
    // walls 10 pixels thick, typed in the display unit at the layer's scale
    panel(std::to_string(10 * a.zoom * a.massstab * a.faktor), a.faktor);
    auto zeichnen = [&](bool alsraum) {
      test::leerezeichnungimschritt1();
      test::ansichtanwenden(a);  // emptying the drawing left the view
      if (alsraum) {
        Funktionscode = 700;
        wand(100, 60, 300, 200);
      } else {
        Funktionscode = 702;
        klick(1, 100, 60);
        for (auto [x, y] : {std::pair{300, 60}, {300, 200}, {100, 200}, {100, 60}}) klick(2, x, y);
        wand_abbruch();
      }
      return test::umrisstexte();
    };
    const Texte wandzug = zeichnen(false);
    ASSERT_FALSE(wandzug.empty());
    const Texte raum = zeichnen(true);
    auto sortiert = [](Texte t) {
      std::sort(t.begin(), t.end());
      return t;
    };
    EXPECT_EQ(sortiert(raum), sortiert(wandzug));
    for (int32_t c : wandgruppen()) {
      const int32_t p = c + Fuellpolygon;
      int32_t flaeche = 0, linienfarbe = 0;
      core::holefarbe(p, flaeche);
      core::holefarbe(c + FlaecheA, linienfarbe);
      EXPECT_EQ(flaeche, Zweitfarbe);
      EXPECT_LT(core::holelinienart(p), 1);  // filled
      EXPECT_EQ(core::holeobjektstift(c + FlaecheA), Wandstift);
      EXPECT_EQ(linienfarbe, Zeichenfarbe);
    }
    // a click on the middle of a side's outer face finds the wall
    ASSERT_EQ(wandgruppen().size(), 4u);
    const Linie aussen = linie(wandgruppen()[0] + FlaecheA);
    int32_t partner = 0, erste = 0;
    edit::wandliniensuchen(int32_t(std::lround(core::pixelx((aussen.x1 + aussen.x2) / 2))),
                           int32_t(std::lround(core::pixely((aussen.y1 + aussen.y2) / 2))), partner, erste);
    EXPECT_NE(erste, 0);
  }
}

TEST_P(WandwerkzeugInAnsichten, UnlesbareWandstaerkeGibtDieVorgabeUndZeigtSie) {
  Massstab = 100;
  for (const char* text : {"abc", "", "-5", "0"}) {
    SCOPED_TRACE(text);
    test::leerezeichnungimschritt1();
    test::ansichtanwenden(GetParam());
    Planteilmassstab.fill(0);  // every layer at the drawing's 1:100
    panel(text, 0.1);
    weltwand(0, 0, 100, 0);
    ASSERT_EQ(wandgruppen().size(), 1u);
    const int32_t c = wandgruppen()[0];
    EXPECT_NEAR(linie(c + FlaecheA).y1 - linie(c + FlaecheB).y1, 3.65, 1e-9);
    EXPECT_EQ(el("ComboBox14").Text, "36.5");
  }
}

TEST_P(WandwerkzeugInAnsichten, UmschalttasteMachtDieWandWaagerechtOderSenkrecht) {
  weltpanel(10);
  Massstab = 1;
  Umschalttaste = 1;
  weltwand(50, 50, 80, 60);
  weltwand(200, 50, 210, 80);
  ASSERT_EQ(wandgruppen().size(), 2u);
  const Linie waagerecht = linie(wandgruppen()[0] + Achse), senkrecht = linie(wandgruppen()[1] + Achse);
  EXPECT_NEAR(waagerecht.y2, 50, 1e-9);
  EXPECT_NEAR(waagerecht.x2, 80, 1e-9);
  EXPECT_NEAR(senkrecht.x2, 200, 1e-9);
  EXPECT_NEAR(senkrecht.y2, 80, 1e-9);
}

TEST_P(WandwerkzeugInAnsichten, GummibaenderHinterlassenKeineSpur) {
  weltpanel(core::weltlaenge(20));  // 20 pixels thick
  Massstab = 10;
  struct Fall {
    uint16_t code;
    uint8_t seite;
  };
  for (const Fall f : {Fall{701, 0}, Fall{702, 1}, Fall{700, 0}, Fall{700, 2}, Fall{706, 0}}) {
    SCOPED_TRACE(f.code);
    Funktionscode = f.code;
    Mauerseite = f.seite;
    wand_bewegung1(100, 100);
    klick(1, 100, 100);
    wand_bewegung2(250, 150);
    EXPECT_GT(u.gesetztepixel(), 0);
    wand_bewegung2(180, 260);
    if (f.code == 701 || f.code == 702) {
      // the band moves to the other side without a trace of the old one
      ASSERT_TRUE(mauerseitesetzen(2));
      el("ComboBox14").Text = std::to_string(core::weltlaenge(10) * GetParam().massstab * GetParam().faktor);  // at the next move
      wand_bewegung2(300, 120);
    }
    EXPECT_GT(u.gesetztepixel(), 0);
    wand_abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0);
    weltpanel(core::weltlaenge(20));
  }
  Funktionscode = 703;
  EXPECT_FALSE(mauerseitesetzen(1));
}

INSTANTIATE_TEST_SUITE_P(Ansichten, WandwerkzeugInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
}  // namespace kv::walls
