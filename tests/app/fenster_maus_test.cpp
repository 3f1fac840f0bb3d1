// The drawing area's mouse handlers: refusal, double click, right button and
// context menus, freehand tracing, panning, macro resume, clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/dienste.h"
#include "core/gruppieren.h"
#include "core/linien.h"
#include "core/strukturpruefung.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::app;
using namespace kv::global;

namespace {

constexpr auto L = Maustaste::mbLeft;
constexpr auto R = Maustaste::mbRight;
constexpr auto M = Maustaste::mbMiddle;

class Mauseingabe : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  TFenster f;
  std::vector<std::string> log;  // tool entries and services, in call order
  uint32_t uhr = 1000;
  int auffrischungen = 0;  // the mouse was set to its own position
  std::deque<bool> tasten;       // left-button states the poll reads (empty: up)
  std::vector<std::string> menues;
  std::vector<std::pair<int32_t, int32_t>> menuepositionen;
  // what the set-up and the tests set goes back as it was (a refusal flag or a
  // protected layer left behind would refuse the next test's clicks)
  test::Globalsicherung sicherung_;

  Mauseingabe() {
    sicherung_.sichern(Fenster, Funktionscode, Klick1, Klick2, Klick3, Klick4, Klick5, Punkt1x, Punkt1y, Punkt2x,
                       Punkt2y, Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty, Eingabepunktx, Eingabepunkty,
                       Bereit, Beschaeftigt, Punktfixiert, Bewegungssperre, Druckjobaktiv, Makrobefehlaktiv,
                       Dateizugriff, Schutznichtzeichnen, Planteilschutz, Folienschutz, Markierungaktiv,
                       Einzelobjektaktiv, Punktmarkensichtbar, aktuellesObjekt, Bereichsfunktionen, Punktfest,
                       Tastaturklick, Kontextmenuklick, Uebersichtklick, Fangsuche, Freihandaktiv, Panaktiv,
                       Symbolziehen, Zahlfeldaktiv, Werkzeugauswahlanzahl, Textobjekt, Auswahlbehalten,
                       Teilverschieben, Fadenkreuzan, Layoutansicht, Blattrandmodus, Makrorahmenmodus, Makrolaeuft,
                       Klickpunktanzeige, Gruppeneinzelwahl, Umschalttaste, Strgtaste, Alttaste, Fuellart,
                       Fuellartmodus, Zeichenfarbe, Zweitfarbe, Stiftbreite, Zeichenflaechencursorstand, Ankerx, Ankery,
                       Notsicherungerfolgt, Symbolziehenaktiv, Nachklickbewegt, Messziehen, Mausknopfwert,
                       Markierungunterdrueckt, Blattx, Blatty, Blattbreite, Blatthoehe);
  }

  void SetUp() override {
    log.clear();
    tasten.clear();
    menues.clear();
    menuepositionen.clear();
    test::leerezeichnung();
    core::undozuruecksetzen();
    Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) {
      Werkzeugeintraege& e = werkzeugeintraege(Werkzeugeinheit(u));
      e = Werkzeugeintraege{};
      const std::string n = std::to_string(u);
      for (int s = 0; s < 5; ++s) {
        e.klick[size_t(s)] = [this, n, s](int32_t, int32_t) {
          log.push_back(n + ":k" + std::to_string(s + 1) + "/" + std::to_string(Funktionscode));
        };
        e.bewegung[size_t(s)] = [this, n, s](int32_t, int32_t) { log.push_back(n + ":b" + std::to_string(s + 1)); };
      }
      e.abbruch = [this, n] { log.push_back(n + ":abbruch"); };
      e.clr = [this, n] { log.push_back(n + ":clr"); };
    }
    core::fensterdienste() = core::Fensterdienste{};
    mausdienste() = Mausdienste{};
    // A clock that moves 10 ms a reading, and a scripted left button.
    mausdienste().tickzahl = [this] { return uhr += 10; };
    mausdienste().tastenzustand = [this](int) -> int16_t {
      if (tasten.empty()) return 0;
      const bool unten = tasten.front();
      tasten.pop_front();
      return unten ? int16_t(0x8000) : 0;
    };
    mausdienste().cursorauffrischen = [this] { ++auffrischungen; };
    f.ansicht.kontextmenu = [this](const std::string& name, int32_t x, int32_t y) {
      menues.push_back(name);
      menuepositionen.push_back({x, y});
    };
    f.ansicht.zeichenflaechenursprung = [] { return std::array<int32_t, 2>{100, 50}; };

    Funktionscode = 1;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Punkt1x = Punkt1y = Punkt2x = Punkt2y = 0;
    Messpunktx = Messpunkty = Anfangspunktx = Anfangspunkty = 0;
    Eingabepunktx = Eingabepunkty = 0;
    Bereit = 1;
    Beschaeftigt = 0;
    Punktfixiert = 0;
    Bewegungssperre = Druckjobaktiv = Makrobefehlaktiv = Dateizugriff = 0;
    Schutznichtzeichnen = 0;
    Planteilschutz.fill(0);
    for (auto& z : Folienschutz) z.fill(0);
    Markierungaktiv = Einzelobjektaktiv = Punktmarkensichtbar = 0;
    aktuellesObjekt = 0;
    Bereichsfunktionen = 0;
    Punktfest.fill(0);
    Tastaturklick = 0;
    Kontextmenuklick = Uebersichtklick = 0;
    Fangsuche = 1;
    Freihandaktiv = Panaktiv = 0;
    Symbolziehen.clear();
    Zahlfeldaktiv = 0;
    Werkzeugauswahlanzahl = 0;
    Textobjekt = 0;
    Auswahlbehalten = Teilverschieben = Fadenkreuzan = Layoutansicht = Blattrandmodus = 0;
    Makrorahmenmodus = Makrolaeuft = 0;
    Klickpunktanzeige = 0;
    Gruppeneinzelwahl = 0;
    Umschalttaste = Strgtaste = Alttaste = 0;
    Fuellart = Fuellartmodus = 0;
    Zeichenfarbe = 0x0000FF;
    Zweitfarbe = 0x00FF00;
    Stiftbreite.fill(0.25);
    Zeichenncursor();
  }
  void TearDown() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) werkzeugeintraege(Werkzeugeinheit(u)) = Werkzeugeintraege{};
    core::fensterdienste() = core::Fensterdienste{};
    mausdienste() = Mausdienste{};
    Fenster = nullptr;
  }
  static void Zeichenncursor() { Zeichenflaechencursorstand = platform::crDefault; }

  void klick(Maustaste b, int32_t x, int32_t y, Shiftzustand s = ssLeft) { f.ZeichenflaecheMouseDown(b, s, x, y); }
  void bewegen(int32_t x, int32_t y, Shiftzustand s = 0) { f.ZeichenflaecheMouseMove(s, x, y); }
  void loslassen(Maustaste b, int32_t x, int32_t y) { f.ZeichenflaecheMouseUp(b, 0, x, y); }
};

using V = std::vector<std::string>;

TEST_F(Mauseingabe, RefusalFlagsStopClicksAndMoves) {
  struct Fall {
    const char* name;
    void (*setzen)(TFenster&);
  };
  const Fall faelle[] = {
      {"Bereit 0", [](TFenster&) { Bereit = 0; }},
      {"Beschaeftigt", [](TFenster&) { Beschaeftigt = 1; }},
      {"Punktfixiert", [](TFenster&) { Punktfixiert = 1; }},
      {"Fortschrittsanzeige", [](TFenster& w) { w.el("Fortschrittsanzeige").Visible = true; }},
      {"Schutz der Unterebene", [](TFenster&) {
         Schutznichtzeichnen = 1;
         Folienschutz[1][1] = 1;
       }},
      {"Schutz der Ebene", [](TFenster&) {
         Schutznichtzeichnen = 1;
         Planteilschutz[1] = 1;
       }},
  };
  for (const Fall& fall : faelle) {
    SetUp();
    fall.setzen(f);
    klick(L, 10, 10);
    bewegen(20, 20);
    EXPECT_TRUE(log.empty()) << fall.name << ": " << (log.empty() ? "" : log.front());
    TearDown();
  }
  // Without a refusal the same input reaches the tool; a hidden gauge or a
  // protected layer with "nicht zeichnen" off refuses nothing.
  SetUp();
  f.el("Fortschrittsanzeige").Visible = false;
  Planteilschutz[1] = 1;
  klick(L, 10, 10);
  bewegen(20, 20);
  EXPECT_EQ(log, (V{"0:k1/1", "0:b1"}));
}

TEST_F(Mauseingabe, ClickRoutesByStageAndMovesTheSnappedInputPoint) {
  // Measuring at stage 2, zoom 2, origin (100, 40): the search starts from the
  // mouse (the stage's point holds world units after a move); the input point
  // is pixel + origin / zoom.
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = 40;
  Funktionscode = 301;
  Klick1 = 0;
  Klick2 = 1;
  Anfangspunktx = 30.4;
  Anfangspunkty = 19.6;
  std::vector<std::pair<int32_t, int32_t>> gesucht;
  core::fensterdienste().fangpunktsuchen = [&](int32_t x, int32_t y, double& px, double& py) {
    gesucht.push_back({x, y});
    EXPECT_EQ(Fangsuche, 0);  // a nested mouse-down skips its own search
    px = 33;
    py = 21;
  };
  klick(L, 5, 5);
  EXPECT_EQ(gesucht, (std::vector<std::pair<int32_t, int32_t>>{{5, 5}}));
  EXPECT_EQ(Fangsuche, 1);
  EXPECT_DOUBLE_EQ(Eingabepunktx, 33 + 50);
  EXPECT_DOUBLE_EQ(Eingabepunkty, 21 + 20);
  EXPECT_EQ(log, (V{"5:k2/301"}));

  // The drawing tools start from their stage's point, which the move snapped.
  log.clear();
  gesucht.clear();
  Funktionscode = 1;
  Punkt2x = 30.4;
  Punkt2y = 19.6;
  klick(L, 5, 5);
  EXPECT_EQ(gesucht, (std::vector<std::pair<int32_t, int32_t>>{{30, 20}}));

  // A search already running: no second one; a code without a stage-3 click is not routed.
  log.clear();
  gesucht.clear();
  Fangsuche = 0;
  Funktionscode = 1;
  Klick2 = 0;
  Klick3 = 1;
  klick(L, 5, 5);
  EXPECT_TRUE(gesucht.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(Mauseingabe, DoubleClickRunsThePickWithCode120AndReturnsTo100) {
  Funktionscode = 100;
  Markierungaktiv = 1;
  Umschalttaste = 0;
  uint8_t gruppenwahlimaufruf = 9;
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0] = [&](int32_t, int32_t) {
    log.push_back("pfeil_klick1/" + std::to_string(Funktionscode));
    gruppenwahlimaufruf = Gruppeneinzelwahl;
  };
  tasten = {true, true, false, false, true};  // still down, up, down again: a double click
  klick(L, 40, 40, ssShift | ssLeft);
  EXPECT_EQ(log, (V{"2:clr", "pfeil_klick1/120"}));
  EXPECT_EQ(gruppenwahlimaufruf, 1);  // Shift: the pick ignores group brackets
  EXPECT_EQ(Gruppeneinzelwahl, 0);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Markierungaktiv, 0);

  // A pick that switched the tool keeps its code.
  log.clear();
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0] = [](int32_t, int32_t) { Funktionscode = 119; };
  tasten = {false, true};
  klick(L, 40, 40);
  EXPECT_EQ(Funktionscode, 119);
}

// The window system reports the second press of a double click as such: the
// pick runs on that note alone, whatever the button reads meanwhile.
TEST_F(Mauseingabe, TheWindowSystemsDoubleClickRunsThePick) {
  Funktionscode = 100;
  uint8_t gruppenwahlimaufruf = 9;
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0] = [&](int32_t, int32_t) {
    log.push_back("pfeil_klick1/" + std::to_string(Funktionscode));
    gruppenwahlimaufruf = Gruppeneinzelwahl;
  };
  klick(L, 40, 40, ssLeft | ssDouble);  // the button reads up throughout
  EXPECT_EQ(log, (V{"2:clr", "pfeil_klick1/120"}));
  EXPECT_EQ(gruppenwahlimaufruf, 0);
  EXPECT_EQ(Funktionscode, 100);
  log.clear();
  klick(L, 40, 40, ssShift | ssLeft | ssDouble);  // Shift: the pick ignores group brackets
  EXPECT_EQ(log, (V{"2:clr", "pfeil_klick1/120"}));
  EXPECT_EQ(gruppenwahlimaufruf, 1);
  EXPECT_EQ(Gruppeneinzelwahl, 0);
  EXPECT_EQ(Funktionscode, 100);
  // another tool takes it as a press; refused input is no double click
  log.clear();
  Funktionscode = 1;
  klick(L, 40, 40, ssLeft | ssDouble);
  Funktionscode = 100;
  Beschaeftigt = 1;
  klick(L, 40, 40, ssLeft | ssDouble);
  EXPECT_EQ(log, (V{"0:k1/1"}));
  EXPECT_EQ(Funktionscode, 100);
}

TEST_F(Mauseingabe, NoDoubleClickWhenTheButtonStaysOrComesBackLate) {
  Funktionscode = 100;
  // held down beyond 150 ms
  tasten = std::deque<bool>(40, true);
  klick(L, 40, 40);
  // released, but not pressed again within 250 ms
  tasten = {false};
  klick(L, 40, 40);
  // while a file is read the poll is left out
  Dateizugriff = 1;
  tasten = {false, true};
  klick(L, 40, 40);
  EXPECT_EQ(log, (V{"2:k1/100", "2:k1/100", "2:k1/100"}));
  // and refused input never becomes a double click
  log.clear();
  Dateizugriff = 0;
  Beschaeftigt = 1;
  tasten = {false, true};
  klick(L, 40, 40);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Funktionscode, 100);
}

TEST_F(Mauseingabe, RightButtonCancelsALaterStage) {
  struct Fall {
    uint16_t code;
    V erwartet;
  };
  const Fall faelle[] = {
      {5, {"0:abbruch"}},
      {54, {}},  // the marker tool has no cancel entry
      {316, {"5:abbruch"}},
      {451, {"7:abbruch"}},
  };
  for (const Fall& fall : faelle) {
    log.clear();
    Funktionscode = fall.code;
    Klick1 = 0;
    Klick2 = 1;
    klick(R, 10, 10, ssRight);
    EXPECT_EQ(log, fall.erwartet) << fall.code;
    EXPECT_TRUE(menues.empty());
  }
}

TEST_F(Mauseingabe, RightButtonAtTheFirstStagePicksAndOpensTheMenus) {
  // An object under the cursor gets handles and the object menu.
  auto& p = test::eintrag(core::Polygonliste, &core::punktlistentabelleerweitern, core::artPolygon);
  (void)p;
  const int32_t nummer = core::Objektanzahl;
  core::fensterdienste().objektanwaehlen = [&](int32_t, int32_t) { return nummer; };
  core::fensterdienste().einzelobjektgriffe = [this] { log.push_back("griffe"); };
  Funktionscode = 1;
  klick(R, 30, 20, ssRight);
  EXPECT_EQ(aktuellesObjekt, nummer);
  EXPECT_EQ(core::Markiert[size_t(nummer)], 1);
  EXPECT_EQ(Punktmarkensichtbar, 1);
  EXPECT_EQ(menues, (V{"Kontextmenu"}));
  EXPECT_EQ(menuepositionen.back(), (std::pair<int32_t, int32_t>{130, 70}));
  EXPECT_EQ(Kontextmenuklick, 1);
  EXPECT_DOUBLE_EQ(Punkt1x, 30);
  EXPECT_NE(std::find(log.begin(), log.end(), "griffe"), log.end());

  // Empty paper with nothing marked: only "Einfügen".
  Kontextmenuklick = 0;
  Punktmarkensichtbar = 0;
  Markierungaktiv = 0;
  aktuellesObjekt = 0;
  core::fensterdienste().objektanwaehlen = [](int32_t, int32_t) { return 0; };
  klick(R, 30, 20, ssRight);
  EXPECT_EQ(menues, (V{"Kontextmenu", "Kontextmenu2"}));

  // The left click that closes the menu is consumed; the next one reaches the tool.
  log.clear();
  Funktionscode = 1;
  Klick1 = 1;
  klick(L, 30, 20);
  EXPECT_EQ(Kontextmenuklick, 0);
  EXPECT_TRUE(log.empty());
  klick(L, 30, 20);
  EXPECT_EQ(log, (V{"0:k1/1"}));
  // The same for the click that leaves the overview window.
  log.clear();
  Uebersichtklick = 1;
  klick(L, 30, 20);
  EXPECT_EQ(Uebersichtklick, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Mauseingabe, RightButtonAtTheFirstStageOfSpecialCodes) {
  struct Fall {
    uint16_t code;
    uint16_t auswahl;
    V erwartet;
  };
  const Fall faelle[] = {
      {132, 0, {"2:clr", "2:abbruch"}},
      {134, 0, {"2:abbruch"}},
      {39, 0, {"0:abbruch"}},              // the macro's click wait
      {101, 2, {"3:clr", "3:k2/101"}},     // completes the multiple pick
  };
  for (const Fall& fall : faelle) {
    log.clear();
    menues.clear();
    Funktionscode = fall.code;
    Werkzeugauswahlanzahl = fall.auswahl;
    klick(R, 10, 10, ssRight);
    EXPECT_EQ(log, fall.erwartet) << fall.code;
    EXPECT_TRUE(menues.empty()) << fall.code;
    EXPECT_EQ(Kontextmenuklick, 0);
  }
}

TEST_F(Mauseingabe, FreehandAddsAVertexOnlyWhereTheStrokeTurnsMoreThan3Degrees) {
  EXPECT_FALSE(freihandknick(0, 0, 100, 0, 200, 5));  // 2.9 degrees
  EXPECT_TRUE(freihandknick(0, 0, 100, 0, 200, 6));   // 3.4 degrees
  EXPECT_TRUE(freihandknick(0, 0, 10, 0, 10, 10));
  EXPECT_FALSE(freihandknick(0, 0, 10, 0, 20, 0));

  Funktionscode = 40;
  klick(L, 10, 100);
  EXPECT_EQ(Freihandaktiv, 1);
  bewegen(110, 100);  // second point
  bewegen(210, 105);  // turns by 2.9 degrees: the point slides
  EXPECT_EQ(core::Punktanzahl, 2);
  EXPECT_DOUBLE_EQ(core::Punktx[2], 210);
  bewegen(210, 200);  // a real turn: new vertex
  EXPECT_EQ(core::Punktanzahl, 3);
  bewegen(210, 200);  // the same point adds nothing
  EXPECT_EQ(core::Punktanzahl, 3);
}

TEST_F(Mauseingabe, FreehandEndCreatesAPolygonOrSplineInOneUndoStep) {
  struct Fall {
    uint16_t code;
    bool glaetten;
    uint8_t art;
    int16_t linienart;
    int32_t farbe;
  };
  const Fall faelle[] = {
      {40, false, core::artPolygon, 1, 0x0000FF},
      {40, true, core::artSpline, 1, 0x0000FF},
      {41, false, core::artPolygon, -1, 0x00FF00},
  };
  for (const Fall& fall : faelle) {
    SetUp();
    Zeichenlinienstil = 7;
    Funktionscode = fall.code;
    f.el("CheckBox32").Checked = fall.glaetten;
    const int8_t schritt = core::Undoschritt;
    klick(L, 10, 10);
    bewegen(50, 10);
    bewegen(50, 60);
    loslassen(L, 10, 60);
    ASSERT_EQ(core::Objektanzahl, 1) << fall.code;
    EXPECT_EQ(core::holeobjektart(1), fall.art);
    const core::Tpolygondaten& s = core::polygonsatz(1);
    EXPECT_EQ(s.linienart, fall.linienart);
    EXPECT_EQ(s.farbe, fall.farbe);
    EXPECT_EQ(s.kennwert, 555999);
    EXPECT_GE(s.anzahl, 4);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
    EXPECT_EQ(core::holesicherungsstempel(1), 0);
    EXPECT_EQ(Zeichenlinienstil, 7);  // restored
    EXPECT_EQ(Freihandaktiv, 0);
    TearDown();
  }
}

TEST_F(Mauseingabe, FreehandAreaTakesHatchBorderAndTransparencyOfTheFillPanel) {
  Funktionscode = 41;
  Fuellart = 2;
  Fuellartmodus = 3;
  f.el("SpinEdit4").Text = "12,5";
  f.el("TrackBar1").Position = 4;
  mausdienste().aktuelleschraffur = [] { return std::string("ANSI31"); };
  klick(L, 10, 10);
  bewegen(60, 10);
  bewegen(60, 60);
  loslassen(L, 60, 60);
  ASSERT_EQ(core::Objektanzahl, 1);
  const core::Tpolygondaten& s = core::polygonsatz(1);
  EXPECT_FALSE(s.schraffur.empty());
  EXPECT_FLOAT_EQ(s.schraffurdrehung, 12.5f);
  EXPECT_EQ(s.mitrand, 1);
  EXPECT_EQ(s.transparenz, 205);  // 256 - 4 x 12.75
  EXPECT_EQ(s.farbe2, 0x0000FF);

  // Unreadable angle: 0; a track bar at 0 cannot overflow the byte.
  SetUp();
  Funktionscode = 41;
  Fuellart = 3;
  Fuellartmodus = 3;
  f.el("SpinEdit4").Text = "abc";
  f.el("TrackBar1").Position = 0;
  klick(L, 10, 10);
  bewegen(60, 10);
  loslassen(L, 60, 60);
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_FLOAT_EQ(core::polygonsatz(1).schraffurdrehung, 0.0f);
  EXPECT_EQ(core::polygonsatz(1).mitrand, 0);
  EXPECT_EQ(core::polygonsatz(1).transparenz, 255);
}

TEST_F(Mauseingabe, FreehandOnAProtectedLayerOrASinglePointCreatesNothing) {
  Funktionscode = 40;
  Schutznichtzeichnen = 1;
  Folienschutz[1][1] = 1;
  klick(L, 10, 10);
  bewegen(50, 50);
  loslassen(L, 50, 50);
  EXPECT_EQ(core::Objektanzahl, 0);
  Folienschutz[1][1] = 0;
  klick(L, 10, 10);
  loslassen(L, 10, 10);  // a click without a stroke
  EXPECT_EQ(core::Objektanzahl, 0);
  EXPECT_EQ(Freihandaktiv, 0);
}

TEST_F(Mauseingabe, MiddleButtonPansTheScrollBars) {
  Zoomfaktor = 2;
  f.zoom.hscrollbar = {0, 100000, 5000, 0, 10, 1};
  f.zoom.vscrollbar = {0, 100000, 5000, 0, 10, 1};
  klick(M, 100, 100, ssMiddle);
  EXPECT_EQ(Panaktiv, 1);
  EXPECT_TRUE(f.pantimer.Enabled());
  bewegen(110, 95, ssMiddle);
  EXPECT_EQ(f.zoom.hscrollbar.Position, 4980);
  EXPECT_EQ(f.zoom.vscrollbar.Position, 5010);
  EXPECT_EQ(Bewegungssperre, 1);
  bewegen(110, 95, ssMiddle);  // no step: nothing moves
  EXPECT_EQ(f.zoom.hscrollbar.Position, 4980);
  EXPECT_EQ(Panletztx, 110);
  loslassen(M, 110, 95);
  EXPECT_EQ(Panaktiv, 0);
  EXPECT_FALSE(f.pantimer.Enabled());
  EXPECT_TRUE(log.empty());  // neither clicks nor moves reached a tool
}

TEST_F(Mauseingabe, MiddleClickResumesAWaitingMacroUnlessItMoved) {
  core::fensterdienste().makrofortsetzen = [this] { log.push_back("fortsetzen"); };
  core::fensterdienste().makroeditorzeigen = [this] { log.push_back("editor"); };
  mausdienste().makropickmodus = [] { return true; };
  Funktionscode = 39;
  Makrolaeuft = 1;
  Klick1 = 0;
  Klick2 = 1;
  aktuellesObjekt = 5;
  klick(M, 50, 50, ssMiddle);
  loslassen(M, 51, 49);
  EXPECT_EQ(log, (V{"fortsetzen"}));
  EXPECT_EQ(Mausknopfwert, 3);
  EXPECT_EQ(Cursorergebnis, 3);  // the macro learns it was the middle button
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  EXPECT_EQ(aktuellesObjekt, 0);

  // No macro runs: the editor opens.
  log.clear();
  Makrolaeuft = 0;
  klick(M, 50, 50, ssMiddle);
  loslassen(M, 50, 50);
  EXPECT_EQ(log, (V{"editor"}));

  // Moved by 2 pixels: it was a pan.
  log.clear();
  Mausknopfwert = 0;
  klick(M, 50, 50, ssMiddle);
  loslassen(M, 52, 50);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Mausknopfwert, 0);
}

TEST_F(Mauseingabe, MovesRouteByStageOrShowTheCoordinates) {
  // A code without a unit keeps the point for the status line.
  Funktionscode = 0;
  bewegen(33, 44);
  EXPECT_DOUBLE_EQ(Punkt1x, 33);
  EXPECT_DOUBLE_EQ(Punkt1y, 44);
  EXPECT_EQ(Mausx, 33);
  // Stage 2 of construction tool 207 has no move entry; 208 has.
  Funktionscode = 207;
  Klick1 = 0;
  Klick2 = 1;
  bewegen(10, 10);
  Funktionscode = 208;
  bewegen(10, 10);
  // Outside the area, while moves are locked or a print job runs: nothing.
  bewegen(0, 10);
  bewegen(10, 300);
  Bewegungssperre = 1;
  bewegen(10, 10);
  Bewegungssperre = 0;
  Druckjobaktiv = 1;
  bewegen(10, 10);
  EXPECT_EQ(log, (V{"4:b2"}));
}

TEST_F(Mauseingabe, FirstStageMoveOfADrawingToolDropsTheMarks) {
  Markierungaktiv = 1;
  Funktionscode = 100;  // the pointer keeps them
  bewegen(10, 10);
  EXPECT_EQ(Markierungaktiv, 1);
  Funktionscode = 1;
  bewegen(10, 10);
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(log, (V{"2:b1", "0:b1"}));
}

TEST_F(Mauseingabe, CursorFollowsToolAndSheetEdge) {
  std::vector<platform::CursorId> cursor;
  f.ansicht.zeichenflaechencursor = [&](platform::CursorId c) { cursor.push_back(c); };
  const int vorher = auffrischungen;
  Funktionscode = 107;
  bewegen(10, 10);
  bewegen(11, 10);  // unchanged: set once
  Punktfixiert = 1;
  bewegen(12, 10);
  Punktfixiert = 0;
  Layoutansicht = 1;
  Funktionscode = 100;
  // the sheet where the view shows it between the pixels (50, 20) and (150, 220)
  const test::Testansicht& a = test::Standardansicht();
  Blattx = int32_t(a.weltx(50));
  Blatty = int32_t(a.welty(20));
  Blattbreite = int32_t(100 * a.zoom);
  Blatthoehe = int32_t(200 * a.zoom);
  bewegen(51, 100);  // left edge
  Blattrandmodus = 1;
  bewegen(80, 100);  // inside the sheet: arrow, the edge mode ends
  EXPECT_EQ(cursor, (std::vector<platform::CursorId>{9, platform::crNo, 6, platform::crArrow}));
  EXPECT_EQ(auffrischungen - vorher, 4);
  EXPECT_EQ(Blattrandmodus, 0);

  // The bands: left and top-left corner reach 2 pixels beyond, right only along the edge.
  EXPECT_TRUE(blattrandband(49, 19, 50, 20, 150, 220));
  EXPECT_FALSE(blattrandband(48, 100, 50, 20, 150, 220));
  EXPECT_TRUE(blattrandband(151, 100, 50, 20, 150, 220));
  EXPECT_FALSE(blattrandband(151, 20, 50, 20, 150, 220));
  EXPECT_TRUE(blattrandband(100, 221, 50, 20, 150, 220));
  EXPECT_FALSE(blattrandband(100, 100, 50, 20, 150, 220));
}

TEST_F(Mauseingabe, SymbolDragStartsOnlyWithAButtonDown) {
  Symbolziehen = "tuer.sym";
  bewegen(20, 20);  // no button: the choice is dropped
  EXPECT_TRUE(Symbolziehen.empty());
  EXPECT_EQ(Funktionscode, 1);
  Symbolziehen = "tuer.sym";
  core::Undoschritt = 3;
  bewegen(20, 20, ssLeft);
  EXPECT_TRUE(Symbolziehen.empty());
  EXPECT_EQ(Funktionscode, 119);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(Klick1, 0);
  EXPECT_EQ(Symbolziehenaktiv, 1);
  EXPECT_EQ(Ziehundoschritt, 3);
  Symbolziehenaktiv = 0;
}

TEST_F(Mauseingabe, ReleaseCompletesSecondStageDrags) {
  struct Fall {
    uint16_t code;
    uint8_t bewegt;
    uint8_t messziehen;
    V erwartet;
  };
  const Fall faelle[] = {
      {100, 0, 0, {"2:k2/100"}},  {606, 0, 0, {"2:k2/606"}}, {112, 1, 0, {"2:k2/112"}},
      {112, 0, 0, {"2:abbruch"}}, {316, 1, 1, {"5:k3/316"}}, {316, 0, 1, {"5:abbruch"}},
      {316, 1, 0, {}},            {5, 1, 0, {}},
  };
  for (const Fall& fall : faelle) {
    log.clear();
    Funktionscode = fall.code;
    Klick1 = 0;
    Klick2 = 1;
    Nachklickbewegt = fall.bewegt;
    Messziehen = fall.messziehen;
    loslassen(L, 10, 10);
    EXPECT_EQ(log, fall.erwartet) << fall.code;
  }
  // Inside a long operation the release completes nothing.
  log.clear();
  Funktionscode = 100;
  Beschaeftigt = 1;
  loslassen(L, 10, 10);
  EXPECT_TRUE(log.empty());
}

TEST_F(Mauseingabe, ClearRoutesAndEndsAreaFunctions) {
  Funktionscode = 5;
  Punktfest[2] = 1;
  Ankerx = 4;
  Bereichsfunktionen = 1;
  Markierungaktiv = 1;
  Markierungunterdrueckt = 1;
  f.clr();
  EXPECT_EQ(log, (V{"0:clr"}));
  EXPECT_EQ(Punktfest[2], 0);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Blinkstopp, 1);
  EXPECT_EQ(Bereichsfunktionen, 0);
  EXPECT_EQ(Markierungunterdrueckt, 0);
  EXPECT_EQ(Markierungaktiv, 0);

  // The macro's click wait has no clear entry; a typed click keeps the area function.
  log.clear();
  Funktionscode = 39;
  Bereichsfunktionen = 1;
  Tastaturklick = 1;
  f.clr();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Bereichsfunktionen, 1);

  // While a text is edited in place nothing is cleared.
  Tastaturklick = 0;
  Funktionscode = 5;
  Textobjekt = 3;
  Ankerx = 4;
  f.clr();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Ankerx, 4);
}

TEST_F(Mauseingabe, AFaultingToolEndsTheHandlerQuietly) {
  werkzeugeintraege(Werkzeugeinheit::zeichnen).klick[0] = [](int32_t, int32_t) { throw std::runtime_error("x"); };
  werkzeugeintraege(Werkzeugeinheit::zeichnen).bewegung[0] = [](int32_t, int32_t) { throw std::runtime_error("x"); };
  EXPECT_NO_THROW(klick(L, 10, 10));
  EXPECT_NO_THROW(bewegen(10, 10));
  // A fault of the double-click pick leaves the pointer tool, not code 120.
  Funktionscode = 100;
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0] = [](int32_t, int32_t) { throw std::runtime_error("x"); };
  tasten = {false, true};
  EXPECT_NO_THROW(klick(L, 10, 10));
  EXPECT_EQ(Funktionscode, 100);
}

// A tool's fault stays silent, but what it left behind is checked: a damaged
// drawing goes to the emergency copy, a sound one is left alone.
TEST_F(Mauseingabe, AFaultingToolIsFollowedByTheStructureCheck) {
  struct Fall {
    const char* name;
    bool bewegung;  // the fault comes in a move, not a click
    bool beschaedigen;
  };
  const Fall faelle[] = {
      {"click, damaged", false, true},
      {"move, damaged", true, true},
      {"click, sound", false, false},
      {"move, sound", true, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    SetUp();
    Notsicherungerfolgt = 0;
    core::Strukturfehlergemeldet = 0;
    core::SaveDialog1.FileName = "/plaene/haus.kxz";
    std::vector<std::string> gesichert;
    core::zeichnungspeichern = [&] { gesichert.push_back(core::SaveDialog1.FileName); };
    core::hauptfensterschliessen = [] {};
    core::leerelinieanlegen();
    auto fehler = [&](int32_t, int32_t) {
      if (fall.beschaedigen) core::gruppenanfanganfuegen();  // a group the tool never closed
      throw std::runtime_error("x");
    };
    Werkzeugeintraege& e = werkzeugeintraege(Werkzeugeinheit::zeichnen);
    (fall.bewegung ? e.bewegung[0] : e.klick[0]) = fehler;
    platform::MessageBoxRecorder boxen;
    if (fall.bewegung)
      EXPECT_NO_THROW(bewegen(10, 10));
    else
      EXPECT_NO_THROW(klick(L, 10, 10));
    if (fall.beschaedigen) {
      EXPECT_EQ(gesichert, V{"/plaene/Notsicherung.kxz"});
      ASSERT_EQ(boxen.shown.size(), 1u);  // the check's own message; the fault itself says nothing
      EXPECT_NE(boxen.shown[0].text.find("Gruppenstruktur"), std::string::npos);
    } else {
      EXPECT_TRUE(gesichert.empty());
      EXPECT_TRUE(boxen.shown.empty());
    }
    core::zeichnungspeichern = nullptr;
    core::hauptfensterschliessen = nullptr;
    Notsicherungerfolgt = 0;
    core::Strukturfehlergemeldet = 0;
  }
}

}  // namespace
