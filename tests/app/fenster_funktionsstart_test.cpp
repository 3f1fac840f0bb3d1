// Function start of the main window (option controls, structure check,
// autosave, dropping a single object, hidden kinds) and the command states of
// marked sets and single objects.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// Every control the function start shows or hides by the tool code.
const std::vector<std::string> Optionssteuerelemente = {
    "CheckBox17",   "CheckBox26",    "FSpinEdit21", "Label72",     "ComboBox6",   "ComboBox27",  "ComboBox28",
    "TrackBar5",    "CheckBox20",    "CheckBox21",  "CheckBox22",  "FSpinEdit20", "Label68",     "winkelpanel",
    "Winkelpanel2", "Teilerpanel",   "Anzahlpanel", "Teilerpanel2", "Anzahlpanel2", "Abstandpanel", "Abstandpanel2",
    "fasenpanel",   "CheckBox15",    "Abrundenpanel", "CheckBox30", "teilerpanel3", "ComboBox10",  "RadioButton7",
    "RadioButton8", "ComboBox11",    "Panel22",     "TrackBar7",   "CheckBox16",  "CheckBox32",  "CheckBox33",
    "CheckBox29"};

// Twelve codes that SetUp copies into Letzteswerkzeug. The array type fixes the length at twelve,
// so adding a code here means changing the size too.
constexpr std::array<int32_t, 12> Startcodes = {1, 802, 9, 200, 101, 301, 132, 400, 450, 500, 701, 40};

// The code under test works on globals, so the fixture puts them into a known state before each
// test body and records effects through hooks: the clock reads uhr, autosave counts in autosaves,
// and button clicks collect in knoepfe. Members are destroyed in reverse order, so f is gone
// before the two guards declared first.
class Funktionsstart : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  void SetUp() override {
    test::leerezeichnung();
    // The three service tables are emptied before the hooks go in. Emptying one afterwards would
    // also wipe the hooks set here.
    core::fensterdienste() = {};
    app::befehlsdienste() = {};
    app::lebenshooks() = {};
    // The hook reads uhr through this at call time, so a test moves the clock simply by assigning
    // uhr.
    app::lebenshooks().tickzaehler = [this] { return uhr; };
    app::befehlsdienste().autosave = [this] { ++autosaves; };
    core::fensterdienste().knopfklick = [this](const std::string& k) { knoepfe.push_back(k); };
    app::Fenster = &f;
    f.el("Koordinateneingabe").Visible = false;
    // Gives each test the same starting table, whatever tools an earlier test has started.
    Letzteswerkzeug = Startcodes;
    // No time has passed since the last check, so the structure check is not due unless a test
    // moves the clock.
    Strukturpruefzeit = int32_t(uhr);
    Einzelobjektaktiv = Auswahlbehalten = Ursprungsetzen = Polygonauswahlerweitern = 0;
    Zeichnensperre = Beschaeftigt = Mehrfachpolygonzugaktiv = 0;
    // All kinds start out visible. Otherwise starting a tool group could click a show button and
    // add entries to knoepfe that a test does not expect.
    Hilfslinienanzeige = Verlaufanzeige = Textanzeige = Bemassungsanzeige = Bitmapanzeige = 1;
    Flaechenanzeige = Schraffuranzeige = 1;
    Fuellart = 1;
    Befehlsstatussperre = Bereichsfunktionen = Teilverschieben = 0;
    Transformsperre = Drehsperre = 0;
    Markiertanzahl = Markiertgruppen = 0;
    Markiertverlauf = Markiertflaeche = Markiertschraffur = Markierungaktiv = Rahmenanzeige = 0;
    Rahmensichtbar = 0;
    aktuellesObjekt = 0;
  }
  // The hooks capture this, and app::Fenster points at the member f. Both must be cleared before
  // the fixture is destroyed, or the globals would keep dangling references into it. Hooks that a
  // test body installs with references to its own locals go the same way.
  void TearDown() override {
    core::fensterdienste() = {};
    app::befehlsdienste() = {};
    app::lebenshooks() = {};
    app::Fenster = nullptr;
    test::leerezeichnung();
  }
  // startparameter takes no argument and reads the tool from the global Funktionscode, so the code
  // has to be set first.
  void starten(uint16_t code) {
    Funktionscode = code;
    f.startparameter();
  }
  // Looks only at the names in Optionssteuerelemente, so a control missing from that list is never
  // noticed. The result is a set, so the order of the names in an expectation does not matter.
  std::set<std::string> sichtbare() {
    std::set<std::string> s;
    for (const auto& n : Optionssteuerelemente)
      if (f.el(n).Visible) s.insert(n);
    return s;
  }
  app::TFenster f;
  // In milliseconds, as the structure check test shows with 15000 for 15 s.
  uint32_t uhr = 200000;
  int autosaves = 0;
  std::vector<std::string> knoepfe;
};

TEST_F(Funktionsstart, ShowsExactlyTheOptionControlsOfTheTool) {
  struct Fall {
    uint16_t code;
    std::set<std::string> sichtbar;
  };
  const Fall faelle[] = {
      {100, {"ComboBox6", "Panel22"}},
      // the plaster controls are left alone for 313
      {313, {"CheckBox17", "CheckBox26", "FSpinEdit21", "Label72", "ComboBox6"}},
      {314, {"ComboBox6", "CheckBox20", "CheckBox21", "CheckBox22", "FSpinEdit20", "Label68"}},
      {315, {"ComboBox6", "CheckBox20", "CheckBox21", "CheckBox22", "FSpinEdit20", "Label68"}},
      {1, {"ComboBox6", "ComboBox27", "ComboBox28", "TrackBar5"}},
      {53, {"ComboBox6", "ComboBox27", "ComboBox28", "TrackBar5"}},
      // the marker tool keeps its size bar and has no line style
      {54, {"TrackBar7"}},
      {102, {"ComboBox6", "Abrundenpanel", "CheckBox15", "CheckBox30", "ComboBox10", "ComboBox11"}},
      {103, {"ComboBox6", "fasenpanel", "CheckBox15", "ComboBox10", "ComboBox11"}},
      {126, {"ComboBox6", "ComboBox10", "ComboBox11", "RadioButton7", "RadioButton8"}},
      {123, {"ComboBox6", "teilerpanel3"}},
      {144, {"ComboBox6", "CheckBox29"}},
      {209, {"ComboBox6", "Winkelpanel2"}},
      {804, {"ComboBox6", "winkelpanel"}},
      {806, {"ComboBox6", "Teilerpanel", "Anzahlpanel"}},
      {210, {"ComboBox6", "Teilerpanel2", "Anzahlpanel2"}},
      {812, {"ComboBox6", "Abstandpanel"}},
      {213, {"ComboBox6", "Abstandpanel2"}},
      {2, {"ComboBox6"}},
  };
  for (const Fall& fall : faelle) {
    // Everything is switched on beforehand, so a control counts as hidden only if the start really
    // hides it. The reverse is not proven: a control that the start leaves alone also stays in the
    // result, which is why the row for 313 lists the plaster controls.
    for (const auto& n : Optionssteuerelemente) f.el(n).Visible = true;
    starten(fall.code);
    EXPECT_EQ(sichtbare(), fall.sichtbar) << "code " << fall.code;
  }
}

TEST_F(Funktionsstart, OptionControlsTakeTheirValuesAndPlaces) {
  Einheitentext = "cm";
  starten(314);
  EXPECT_EQ(f.el("Label68").Caption, "cm");

  // The angle is entered in the form field first; starting tool 209 takes it over into
  // Konstruktionswinkel.
  app::konstruktionsfelder.FSpinEdit6 = 30;
  starten(209);
  EXPECT_EQ(Konstruktionswinkel, 30);

  // The hooks log their calls in order, so the comparison checks which panel is set up and also
  // that none is set up twice. Code 1 comes last in the loop and must add nothing.
  std::vector<std::string> panels;
  app::befehlsdienste().initabstandpanel = [&] { panels.push_back("abstand"); };
  app::befehlsdienste().initabstandpanel2 = [&] { panels.push_back("abstand2"); };
  app::befehlsdienste().initfasenpanel = [&] { panels.push_back("fasen"); };
  app::befehlsdienste().initabrundenpanel = [&] { panels.push_back("abrunden"); };
  // Left and Width are set before the loop because the start of 102 computes the check box places
  // from them.
  f.el("Abrundenpanel").Left = 100;
  f.el("Abrundenpanel").Width = 200;
  f.el("CheckBox15").Width = 50;
  for (uint16_t code : {807, 208, 103, 102, 1}) starten(code);
  EXPECT_EQ(panels, (std::vector<std::string>{"abstand", "abstand2", "fasen", "abrunden"}));
  // fillet: the two check boxes follow the panel, 8 pixels apart
  EXPECT_EQ(f.el("CheckBox15").Left, 308);
  // Traced: 100 + 200 + 8 = 308 for CheckBox15, then 308 + 50 + 8 = 366 for CheckBox30.
  EXPECT_EQ(f.el("CheckBox30").Left, 366);
}

TEST_F(Funktionsstart, LineEndAttributesFollowTheBoxesAndTheSizeBar) {
  struct Fall {
    int32_t position;
    uint8_t groesse;
  };
  // The size part is a multiple of 32 added to the box index, and it does not rise with the bar
  // position: the middle gives 0, while -2 gives 32 and -1 gives 64. With index 3 and position 1
  // the attribute is 3 + 96 = 99.
  const Fall faelle[] = {{-2, 32}, {-1, 64}, {0, 0}, {1, 96}, {2, 128}};
  f.el("ComboBox27").ItemIndex = 3;
  f.el("ComboBox28").ItemIndex = 5;
  for (const Fall& fall : faelle) {
    f.el("TrackBar5").Position = fall.position;
    starten(7);
    EXPECT_EQ(Zeichenattribut1, 3 + fall.groesse) << fall.position;
    EXPECT_EQ(Zeichenattribut2, 5 + fall.groesse) << fall.position;
  }
  // no line ends in multi-polyline mode, nor for a tool without them
  Mehrfachpolygonzugaktiv = 1;
  // The boxes still hold 3 and 5 here, so the zeros come from the mode and not from an empty
  // choice.
  starten(7);
  EXPECT_FALSE(f.el("ComboBox27").Visible);
  EXPECT_EQ(Zeichenattribut1, 0);
  EXPECT_EQ(Zeichenattribut2, 0);
  Mehrfachpolygonzugaktiv = 0;
  // Starting 7 again brings the attribute back to 3 + 128 = 131, as the bar is still at 2. Only
  // then does the zero after tool 2 show that the start resets it.
  starten(7);
  starten(2);
  EXPECT_EQ(Zeichenattribut1, 0);
}

TEST_F(Funktionsstart, StructureCheckRunsAtMostEvery15Seconds) {
  // Strukturpruefzeit is the only trace of the check that is looked at: it takes the current time
  // when the check runs and otherwise stays. The first start comes 14999 ms after the last check,
  // so nothing happens.
  Strukturpruefzeit = 100000;
  uhr = 114999;
  starten(1);
  EXPECT_EQ(Strukturpruefzeit, 100000);
  uhr = 115000;  // not yet: more than 15 s are needed
  starten(2);
  EXPECT_EQ(Strukturpruefzeit, 100000);
  uhr = 115001;
  starten(3);
  EXPECT_EQ(Strukturpruefzeit, 115001);
  // Counted from the new time this is only 4999 ms, although 20000 ms have passed since the first
  // value. The interval restarts with each check that runs.
  uhr = 120000;
  starten(4);
  EXPECT_EQ(Strukturpruefzeit, 115001);
}

TEST_F(Funktionsstart, AutosaveIsSkippedForPointerMacroDragAndWhileLocked) {
  struct Fall {
    uint16_t code;
    uint8_t sperre, beschaeftigt;
    int autosave;
  };
  // The first three rows have no lock set, so it is the code alone that prevents the save. The
  // last two use code 1, which saves in the fourth row, so there either lock is enough on its own.
  const Fall faelle[] = {{100, 0, 0, 0}, {119, 0, 0, 0}, {39, 0, 0, 0}, {1, 0, 0, 1},
                         {500, 0, 0, 1}, {1, 1, 0, 0},   {1, 0, 1, 0}};
  for (const Fall& fall : faelle) {
    autosaves = 0;
    Zeichnensperre = fall.sperre;
    Beschaeftigt = fall.beschaeftigt;
    starten(fall.code);
    EXPECT_EQ(autosaves, fall.autosave) << "code " << fall.code;
  }
}

TEST_F(Funktionsstart, AFailingStartStillSetsTheOptionControls) {
  // Code 1 with both locks off is a case that does save, so the throwing hook is really reached.
  // The exception must not leave startparameter: it would fail the test, and the option controls
  // would not be set.
  app::befehlsdienste().autosave = [] { throw std::runtime_error("kaputt"); };
  // Both controls are preset to the opposite of what tool 1 needs, so the checks fail if the
  // control step is skipped.
  f.el("ComboBox27").Visible = false;
  f.el("Panel22").Visible = true;
  starten(1);
  EXPECT_TRUE(f.el("ComboBox27").Visible);
  EXPECT_FALSE(f.el("Panel22").Visible);
}

TEST_F(Funktionsstart, PreparesTheFirstClickAndTheCoordinatePanel) {
  int panel = 0;
  core::fensterdienste().koordinateneingabeeinrichten = [&] { ++panel; };
  // The values are preset to something other than the expected ones, so each check proves that the
  // start wrote them.
  Klick1 = 0;
  Ankerx = Ankery = 7;
  Bitmapsausblenden = Bereichsfunktionen = 1;
  starten(1);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  EXPECT_EQ(Bitmapsausblenden, 0);
  EXPECT_EQ(Bereichsfunktionen, 0);
  EXPECT_EQ(f.zeichenflaeche().pen().mode, platform::PenMode::Xor);
  EXPECT_EQ(f.zeichenflaeche().pen().width, 1);
  EXPECT_EQ(panel, 0);
  // SetUp hides the panel, so the first start did not set it up. Once it is visible, a start calls
  // the hook exactly once.
  f.el("Koordinateneingabe").Visible = true;
  starten(2);
  EXPECT_EQ(panel, 1);
}

TEST_F(Funktionsstart, SingleObjectIsDroppedUnlessTheToolWorksOnIt) {
  // Stands in for the real frame calculation and delivers fixed bounds in drawing units, which the
  // start then divides by Zoomfaktor.
  core::fensterdienste().objektgrenzenberechnen = [] {
    Rahmenlinks = 100;
    Rahmenunten = 40;
    Rahmenrechts = 201;
    Rahmenoben = 80;
  };
  Zoomfaktor = 2;
  struct Fall {
    uint16_t code;
    uint8_t ursprung, erweitern;
    bool verworfen;
  };
  // Code 139 keeps the object only while Polygonauswahlerweitern is set, and code 1 keeps it only
  // while Ursprungsetzen is set. The other kept rows depend on the code alone.
  const Fall faelle[] = {{1, 0, 0, true},    {100, 0, 0, false}, {142, 0, 0, false}, {601, 0, 0, false},
                         {132, 0, 0, false}, {139, 0, 1, false}, {139, 0, 0, true},  {1, 1, 0, false}};
  for (const Fall& fall : faelle) {
    // The state is built anew in each round, because a dropped object leaves Markierungaktiv at 0
    // and a filled Auswahlrahmen behind.
    Einzelobjektaktiv = 1;
    Markierungaktiv = 1;
    Auswahlrahmen = {};
    Ursprungsetzen = fall.ursprung;
    Polygonauswahlerweitern = fall.erweitern;
    starten(fall.code);
    EXPECT_EQ(Markierungaktiv == 0, fall.verworfen) << "code " << fall.code;
    // the repaint covers the object's frame; 201 / 2 = 100.5 rounds to the even 100
    using Rahmen = std::array<int32_t, 4>;
    // The order is left, bottom, right, top, with a margin of 10 on each side after dividing by
    // the zoom: 100 / 2 - 10 = 40, 40 / 2 - 10 = 10, 100 + 10 = 110 and 80 / 2 + 10 = 50. If the
    // object is kept, the frame stays all zero.
    const Rahmen rahmen = fall.verworfen ? Rahmen{40, 10, 110, 50} : Rahmen{};
    EXPECT_EQ(Auswahlrahmen, rahmen) << "code " << fall.code;
  }
}

TEST_F(Funktionsstart, HiddenKindsBecomeVisibleWhenTheirGroupStarts) {
  struct Fall {
    uint16_t code;
    uint8_t* anzeige;
    uint8_t fuellart;
    std::vector<std::string> knoepfe;
  };
  // For code 9 the fill mode decides which flag counts: mode 4 looks at the areas, mode 3 at the
  // hatches. One flag is hidden per row, so a click on a wrong button shows up in the comparison.
  const Fall faelle[] = {
      {802, &Hilfslinienanzeige, 1, {"ToolButton12"}},
      {400, &Verlaufanzeige, 1, {"ToolButton152"}},
      {500, &Textanzeige, 1, {"ToolButton16"}},
      {301, &Bemassungsanzeige, 1, {"ToolButton17"}},
      {450, &Bitmapanzeige, 1, {"ToolButton18"}},
      {9, &Flaechenanzeige, 4, {"ToolButton14"}},
      {9, &Flaechenanzeige, 2, {}},  // hatch mode: areas do not matter
      {9, &Schraffuranzeige, 3, {"ToolButton15"}},
      {502, &Textanzeige, 1, {}},  // not the group's start code
  };
  for (const Fall& fall : faelle) {
    knoepfe.clear();
    Fuellart = fall.fuellart;
    *fall.anzeige = 0;
    starten(fall.code);
    // The hook only records the click and does not switch the kind on, so the flag is set back by
    // hand afterwards. That lets the second start show that a visible kind causes no click, and it
    // leaves all kinds visible for the next row.
    EXPECT_EQ(knoepfe, fall.knoepfe) << "code " << fall.code;
    *fall.anzeige = 1;
    knoepfe.clear();
    starten(fall.code);
    EXPECT_TRUE(knoepfe.empty()) << "code " << fall.code;
  }
}

// ---- command states -------------------------------------------------------------

TEST_F(Funktionsstart, GroupCommandsFollowTheMarkedSet) {
  struct Fall {
    int32_t anzahl, gruppen;
    bool gruppieren, aufloesen;
  };
  // Grouping needs at least two marked objects, whether or not a group is among them. Ungrouping
  // needs the group to be the only marked object, so 2/1 allows grouping but not ungrouping.
  const Fall faelle[] = {{1, 1, false, true}, {2, 0, true, false}, {2, 1, true, false}, {1, 0, false, false}};
  for (const Fall& fall : faelle) {
    Markiertanzahl = fall.anzahl;
    Markiertgruppen = fall.gruppen;
    f.bereichsfunktionen_aktiv();
    EXPECT_EQ(f.el("Gruppieren2").Enabled, fall.gruppieren) << fall.anzahl << "/" << fall.gruppen;
    EXPECT_EQ(f.el("Gruppeauflsen2").Enabled, fall.aufloesen) << fall.anzahl << "/" << fall.gruppen;
  }
}

TEST_F(Funktionsstart, AreaCommandsHonourTheLocksAndTheRunningAreaFunction) {
  // Two marked objects with all locks off give the full set of commands, the baseline for the
  // sections below. Each section sets one flag and clears it again before the next, so that the
  // effects do not mix.
  Markiertanzahl = 2;
  f.bereichsfunktionen_aktiv();
  for (const char* n : {"Drehen1", "Spiegeln1", "Kopieren1", "ToolButton139", "Toolbutton72", "SpeedButton16"})
    EXPECT_TRUE(f.el(n).Enabled) << n;
  EXPECT_FALSE(f.el("FSpinEdit11").ReadOnly);
  EXPECT_TRUE(f.el("SpeedButton40").Visible);
  EXPECT_FALSE(f.el("SpeedButton52").Visible);

  // may be moved and scaled but not rotated
  Drehsperre = 1;
  f.bereichsfunktionen_aktiv();
  EXPECT_FALSE(f.el("Drehen1").Enabled);
  EXPECT_FALSE(f.el("Spiegeln1").Enabled);
  EXPECT_FALSE(f.el("SpeedButton16").Enabled);
  EXPECT_TRUE(f.el("FSpinEdit11").ReadOnly);
  Drehsperre = 0;
  // Rotating depends on Drehsperre alone in this case, while mirroring is blocked by either lock.
  Transformsperre = 1;
  f.bereichsfunktionen_aktiv();
  EXPECT_TRUE(f.el("Drehen1").Enabled);
  EXPECT_FALSE(f.el("Spiegeln1").Enabled);
  Transformsperre = 0;

  // stretch mode: only moving
  Teilverschieben = 1;
  f.bereichsfunktionen_aktiv();
  EXPECT_TRUE(f.el("Toolbutton36").Enabled);
  for (const char* n : {"Toolbutton72", "Kopieren1", "Gruppieren2", "Drehen1", "MarkiertenBereich1"})
    EXPECT_FALSE(f.el(n).Enabled) << n;
  Teilverschieben = 0;

  // an area function runs: cut, copy and delete only
  Bereichsfunktionen = 1;
  f.bereichsfunktionen_aktiv();
  for (const char* n : {"Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "MarkiertenBereich1"})
    EXPECT_TRUE(f.el(n).Enabled) << n;
  for (const char* n : {"Gruppieren2", "Drehen1", "Toolbutton36", "Duplizieren1"}) EXPECT_FALSE(f.el(n).Enabled) << n;
  Bereichsfunktionen = 0;

  // locked: nothing changes
  Befehlsstatussperre = 1;
  // Each preset is the opposite of what the following call would set: bereichsfunktionen_aktiv
  // would enable copying for two marked objects, and bereichsfunktionen_inaktiv would disable it.
  // An unchanged value therefore proves that the lock held.
  f.el("Kopieren1").Enabled = false;
  f.bereichsfunktionen_aktiv();
  EXPECT_FALSE(f.el("Kopieren1").Enabled);
  f.el("Kopieren1").Enabled = true;
  f.bereichsfunktionen_inaktiv();
  EXPECT_TRUE(f.el("Kopieren1").Enabled);
  Befehlsstatussperre = 0;

  // With the lock gone, the same call now takes effect, even though two objects are still counted
  // as marked.
  f.bereichsfunktionen_inaktiv();
  for (const char* n : {"Kopieren1", "Drehen1", "Toolbutton36", "SpeedButton61", "Farben1", "Gruppieren2"})
    EXPECT_FALSE(f.el(n).Enabled) << n;
  EXPECT_FALSE(f.el("Parameterpanel").Visible);
  EXPECT_FALSE(f.el("SpeedButton40").Visible);
  EXPECT_TRUE(f.el("SpeedButton56").Visible);
}

TEST_F(Funktionsstart, ParameterPanelsAreLaidOutSideBySide) {
  f.el("Parameterpanel").Left = 100;
  f.el("Parameterpanel").Width = 200;
  f.el("Pfeiltransparenzpanel").Width = 50;
  f.el("CheckBox18").Width = 120;
  f.el("CheckBox24").Width = 90;
  Markierungaktiv = 1;
  Markiertflaeche = 1;
  Markiertschraffur = 1;
  // A value other than zero, so that the reset to "0" can be seen.
  f.el("SpinEdit3").Text = "12";
  f.bereichsfunktionen_aktiv();
  EXPECT_TRUE(f.el("Pfeiltransparenzpanel").Visible);
  // Each control starts 8 pixels after the right edge of the one before: 100 + 200 + 8 = 308, 308
  // + 50 + 8 = 366, 366 + 120 + 8 = 494 and 494 + 90 + 8 = 592. A changed width moves everything
  // to its right.
  EXPECT_EQ(f.el("Pfeiltransparenzpanel").Left, 308);
  EXPECT_EQ(f.el("CheckBox18").Left, 366);
  EXPECT_EQ(f.el("CheckBox24").Left, 494);
  // State 2 is the grayed third state beside off and on, which is why AllowGrayed must be set as
  // well.
  EXPECT_EQ(f.el("CheckBox24").State, 2);
  EXPECT_TRUE(f.el("CheckBox24").AllowGrayed);
  EXPECT_EQ(f.el("hfpanel2").Left, 592);
  EXPECT_EQ(f.el("hfpanel2").Caption, "X");
  EXPECT_EQ(f.el("SpinEdit3").Text, "0");

  // without a gradient or a filled shape the group check box moves left
  Markiertflaeche = 0;
  Markiertschraffur = 0;
  // The hidden panel takes up no room, so CheckBox18 gets its place at 308.
  f.bereichsfunktionen_aktiv();
  EXPECT_FALSE(f.el("Pfeiltransparenzpanel").Visible);
  EXPECT_EQ(f.el("CheckBox18").Left, 308);
  EXPECT_FALSE(f.el("CheckBox24").Visible);
  EXPECT_FALSE(f.el("hfpanel2").Visible);
}

TEST_F(Funktionsstart, LineStyleIndexOfTheChangeBox) {
  // The index does not follow the style number evenly: 1 and 31 drop by 1, 50 and 119 drop by 40,
  // while 41, 42 and 120 come behind them at 80, 81 and 82. Style 32, zero and negative numbers
  // give -1.
  const std::pair<int32_t, int32_t> faelle[] = {{1, 0},  {31, 30}, {41, 80},  {42, 81}, {50, 10},
                                                {32, -1}, {119, 79}, {120, 82}, {-3, -1}, {0, -1}};
  for (auto [stil, index] : faelle) EXPECT_EQ(app::linienstilindex(stil), index) << stil;
}

TEST_F(Funktionsstart, SingleObjectCommandsShowItsPenAndStyle) {
  // The helper returns a reference to the new table entry, so the pen and style set next land in
  // the drawing itself.
  auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
  l.stift = 5;
  l.linienart = 3;
  // The object just added has the highest number, which equals the object count.
  aktuellesObjekt = core::Objektanzahl;
  // Enabled beforehand, so the check below shows that a single object really switches grouping
  // off.
  f.el("Gruppieren2").Enabled = true;
  f.einzelelementfunktionen_aktiv();
  EXPECT_EQ(f.el("ComboBox12").ItemIndex, 5);
  // The pen is used directly as the index, but style 3 becomes index 2, in line with
  // linienstilindex, where style 1 is index 0.
  EXPECT_EQ(f.el("ComboBox13").ItemIndex, 2);
  EXPECT_FALSE(f.el("Gruppieren2").Enabled);
  EXPECT_FALSE(f.el("Ausrichten1").Enabled);
  EXPECT_TRUE(f.el("Drehen1").Enabled);
  EXPECT_TRUE(f.el("Toolbutton137").Enabled);
  EXPECT_TRUE(f.el("Parameterpanel").Visible);

  // For a single object Transformsperre also blocks rotating, unlike for a marked set, where
  // Drehen1 stays enabled. Cutting goes too, but copying stays because it leaves the object as it
  // is.
  Transformsperre = 1;
  f.einzelelementfunktionen_aktiv();
  for (const char* n : {"Drehen1", "Spiegeln1", "Ausschneiden1", "ToolButton138", "ToolButton139"})
    EXPECT_FALSE(f.el(n).Enabled) << n;
  EXPECT_TRUE(f.el("Kopieren1").Enabled);

  f.einzelelementfunktionen_inaktiv();
  for (const char* n : {"Kopieren1", "Texturen1", "Toolbutton36", "SpeedButton61"}) EXPECT_FALSE(f.el(n).Enabled) << n;
  EXPECT_FALSE(f.el("panel28").Visible);
  EXPECT_TRUE(f.el("SpeedButton52").Visible);
}

}  // namespace

// Leaving a marked bitmap (the selection is dropped) disables the commands of
// the Bitmaps menu that work on it; the picture import stays.
TEST_F(Funktionsstart, BitmapCommandsEndWithTheSelection) {
  const char* befehle[] = {"UmwandelninGraustufen1", "Stufenreduzieren1", "Invertieren1", "Al1", "WeicherRand1",
                           "Aushhlen1", "Filtern1", "auflsungndern1", "Vektorisieren1"};
  // All commands are enabled first, including Bitmap2, so the test can tell the ones that are
  // switched off from the one that is left alone.
  for (const char* n : befehle) f.el(n).Enabled = true;
  f.el("Bitmap2").Enabled = true;
  f.bitmapfunktionen_inaktiv();
  for (const char* n : befehle) EXPECT_FALSE(f.el(n).Enabled) << n;
  EXPECT_TRUE(f.el("Bitmap2").Enabled);
}
