// Main window keys: shift flags, Enter, Esc, Space cycling of the tool
// options, navigation keys and the key lock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/qtanwendung.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_tasten.h"
#include "app/werkzeugeinheiten.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/ereignisse.h"
#include "tests/app/apptesthilfen.h"
#include "tests/testzeichnung.h"
#include "tools/pfeilziehen.h"

using namespace kv;
using namespace kv::global;
using app::TFenster;
namespace vk = platform::vk;

namespace {

// The units whose cancel hook the fixture replaces by a recorder. Saving, installing and clearing
// all run over this list, so a unit that Esc can cancel has to be in it for the cancel to show up
// in abbrueche_.
constexpr app::Werkzeugeinheit Tasteneinheiten[] = {
    app::Werkzeugeinheit::zeichnen, app::Werkzeugeinheit::flaeche,  app::Werkzeugeinheit::pfeil,
    app::Werkzeugeinheit::werkzeug, app::Werkzeugeinheit::konstruktion, app::Werkzeugeinheit::messen,
    app::Werkzeugeinheit::verlauf,  app::Werkzeugeinheit::bitmapwerkzeug, app::Werkzeugeinheit::text,
    app::Werkzeugeinheit::wand};

// Sends keys straight to the window's handlers and watches the outcome in two ways: the global
// state, and three recorders for button and command calls, cancelled units and requested pauses.
class Tasten : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  // the keys reach the buttons through the window's route (knopfklick below),
  // not through handlers some unit registered
  kv::test::Registrierungsstand registrierungen_;
  void SetUp() override {
    app::knopfbefehle().clear();
    // what the keys and this fixture change goes back as it was
    grundstand_.sichern(Umschalttaste, Strgtaste, Alttaste, Tastensperre, Zahlfeldaktiv, Kontextmenuklick,
                        Bewegungssperre, Zahlfeldwerte, Werkzeugauswahlanzahl, Funktionscode, Klick1, Klick2, Klick3,
                        Klick4, Klick5, Makrorahmenmodus, Einfuegebezug, Fangbeibewegung, Wiederholbewegung, Ankerx,
                        Ankery, Mausx, Mausy, Fuehrungspunktwechsel, core::fensterdienste(), app::Tastenpause,
                        app::Fenster);
    for (auto e : Tasteneinheiten) grundstand_.sichern(app::werkzeugeintraege(e));
    test::leerezeichnung();
    zuruecksetzen();
    core::fensterdienste().knopfklick = [this](const std::string& n) { knoepfe_.push_back(n); };
    core::fensterdienste().NchsterPlanteil1Click = [this] { knoepfe_.push_back("naechste Ebene"); };
    core::fensterdienste().VorherigerPlanteil1Click = [this] { knoepfe_.push_back("vorherige Ebene"); };
    core::fensterdienste().Button2Click = [this] { knoepfe_.push_back("Button2"); };
    core::fensterdienste().pfeil_gummiband2 = [this] { knoepfe_.push_back("gummiband"); };
    for (auto e : Tasteneinheiten) app::werkzeugeintraege(e).abbruch = [this, e] { abbrueche_.push_back(e); };
    // Records the requested pause instead of waiting, which keeps the tests fast and lets them
    // check the 100 ms.
    app::Tastenpause = [this](int32_t ms) { pausen_.push_back(ms); };
    app::Fenster = &f_;
    // The scroll distances expected below are derived from this size.
    f_.zeichenflaechengroesse(800, 600);
    // The third value is the position. 5000 lies far enough from both ends of the range that no
    // step in these tests is cut off.
    f_.zoom.hscrollbar = {0, 100000, 5000, 0, 10, 1};
    f_.zoom.vscrollbar = {0, 100000, 5000, 0, 10, 1};
    // The hidden edit. Navigation keys act while it has the focus, so the tests start from there.
    f_.Fokus = "dummy";
  }
  void TearDown() override {
    // The hooks capture this fixture and app::Fenster points at its member, so both are cleared
    // before the fixture is destroyed.
    app::Tastenpause = nullptr;
    core::fensterdienste() = {};
    for (auto e : Tasteneinheiten) app::werkzeugeintraege(e) = {};
    app::Fenster = nullptr;
    zuruecksetzen();
    test::leerezeichnung();
  }
  static void zuruecksetzen() {
    Umschalttaste = Strgtaste = Alttaste = 0;
    Tastensperre = Zahlfeldaktiv = Kontextmenuklick = Bewegungssperre = 0;
    Zahlfeldwerte = {};
    Werkzeugauswahlanzahl = 0;
    Funktionscode = 0;
    // One click stage is set at a time. Klick1 means that the tool is waiting for its first click.
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Makrorahmenmodus = 0;
    Einfuegebezug = 0;
    Fangbeibewegung = 0;
    Wiederholbewegung = 0;
    // Any value but -1 will do, so that a key which drops the anchor can be seen to do it.
    Ankerx = Ankery = 5;
    Mausx = Mausy = 0;
    Fuehrungspunktwechsel = 0;
  }
  void taste(int32_t key, app::Shiftzustand shift = 0) { f_.FormKeyDown(key, shift); }
  void loslassen(int32_t key, app::Shiftzustand shift = 0) { f_.FormKeyUp(key, shift); }

  // Declared after grundstand_, so it is destroyed first and the saved globals are put back when
  // the window is already gone.
  TFenster f_;
  std::vector<std::string> knoepfe_;
  std::vector<app::Werkzeugeinheit> abbrueche_;
  std::vector<int32_t> pausen_;
};

// ---- shift flags -------------------------------------------------------------

TEST_F(Tasten, ShiftFlagsOnlyByExactSet) {
  // Each flag is set only if the shift state is exactly that one key. Shift with Ctrl, or Shift
  // with the left mouse button, leaves all three at 0.
  struct Fall {
    app::Shiftzustand shift;
    uint8_t umschalt, strg, alt;
  };
  const Fall faelle[] = {
      {app::ssShift, 1, 0, 0},          {app::ssCtrl, 0, 1, 0},
      {app::ssAlt, 0, 0, 1},            {app::ssShift | app::ssCtrl, 0, 0, 0},
      {app::ssCtrl | app::ssAlt, 0, 0, 0}, {app::ssShift | app::ssLeft, 0, 0, 0},
      {0, 0, 0, 0},
  };
  for (const Fall& c : faelle) {
    // All flags start at 1, so the zeros in the table prove that the handler clears them and does
    // not merely leave them alone.
    Umschalttaste = Strgtaste = Alttaste = 1;
    Tastensperre = 1;  // keeps the navigation path out
    taste(vk::SHIFT, c.shift);
    EXPECT_EQ(Umschalttaste, c.umschalt) << int(c.shift);
    EXPECT_EQ(Strgtaste, c.strg) << int(c.shift);
    EXPECT_EQ(Alttaste, c.alt) << int(c.shift);
  }
}

TEST_F(Tasten, KeyUpKeepsOnlyTheExactlyHeldFlagAndFreesTheLock) {
  struct Fall {
    app::Shiftzustand shift;
    uint8_t umschalt, strg, alt;
  };
  // The flags are worked out again from what is still held when some key goes up: Shift alone
  // keeps its flag, Shift with Alt keeps none.
  const Fall faelle[] = {{app::ssShift, 1, 0, 0}, {app::ssCtrl, 0, 1, 0}, {app::ssAlt, 0, 0, 1},
                         {app::ssShift | app::ssAlt, 0, 0, 0}, {0, 0, 0, 0}};
  for (const Fall& c : faelle) {
    Umschalttaste = Strgtaste = Alttaste = 1;
    Tastensperre = 1;
    loslassen(vk::KEY_A, c.shift);
    EXPECT_EQ(Umschalttaste, c.umschalt) << int(c.shift);
    EXPECT_EQ(Strgtaste, c.strg) << int(c.shift);
    EXPECT_EQ(Alttaste, c.alt) << int(c.shift);
    // The lock opens on the release of an unrelated key and whatever shift state goes with it.
    EXPECT_EQ(Tastensperre, 0);
  }
}

// ---- Enter -------------------------------------------------------------------

TEST_F(Tasten, EnterConfirmsTheCoordinatePanelOnlyWhileItIsShown) {
  f_.el("Koordinateneingabe").Visible = true;
  taste(vk::RETURN);
  EXPECT_EQ(knoepfe_, std::vector<std::string>{"Button2"});
  // The panel has used up the key, so it neither locks the keyboard nor goes on to the navigation
  // path.
  EXPECT_EQ(Tastensperre, 0);

  knoepfe_.clear();
  f_.el("Koordinateneingabe").Visible = false;
  taste(vk::RETURN);
  EXPECT_TRUE(knoepfe_.empty());
  EXPECT_EQ(Tastensperre, 1);  // an ordinary key of the navigation path
  EXPECT_EQ(pausen_, std::vector<int32_t>{100});
  EXPECT_EQ(Bewegungssperre, 0);
}

// ---- Esc ---------------------------------------------------------------------

TEST_F(Tasten, OptionFieldSlots) {
  // The slot is the number in the name less one, so FSpinEdit19 uses slot 18 of Zahlfeldwerte.
  // Some numbers have no slot, and a missing number, trailing characters or another control name
  // also give -1.
  const std::pair<const char*, int32_t> faelle[] = {
      {"FSpinEdit1", 0},   {"FSpinEdit2", 1},   {"FSpinEdit3", 2},   {"FSpinEdit4", -1},  {"FSpinEdit5", 4},
      {"FSpinEdit11", 10}, {"FSpinEdit12", -1}, {"FSpinEdit15", -1}, {"FSpinEdit16", 15}, {"FSpinEdit17", 16},
      {"FSpinEdit18", -1}, {"FSpinEdit19", 18}, {"FSpinEdit20", -1}, {"FSpinEdit", -1},   {"FSpinEdit1x", -1},
      {"ComboBox6", -1},   {"dummy", -1},
  };
  for (const auto& [name, slot] : faelle) EXPECT_EQ(app::zahlfeldslot(name), slot) << name;
}

TEST_F(Tasten, EscRestoresTheEditedOptionFieldAndKeepsTheTool) {
  // The tool is in its second stage, so a cancel that went too far would be noticed in Klick2 or
  // in abbrueche_.
  Funktionscode = 5;
  Klick1 = 0;
  Klick2 = 1;
  Zahlfeldaktiv = 1;
  Zahlfeldwerte[4] = 12.5;
  Zahlfeldwerte[5] = 99;
  // 77 stands for unfinished typing. FSpinEdit5 maps to slot 4, so Esc must bring back 12.5;
  // FSpinEdit6 keeps its 66 although slot 5 holds 99, because it does not have the focus.
  f_.el("FSpinEdit5").Text = "77";
  f_.el("FSpinEdit6").Text = "66";
  f_.Fokus = "FSpinEdit5";
  taste(vk::ESCAPE);
  // Compared through the program's own number format, so the test does not depend on how 12.5 is
  // written.
  EXPECT_EQ(f_.el("FSpinEdit5").Text, core::zahlallgemein(12.5));
  EXPECT_EQ(f_.el("FSpinEdit6").Text, "66");
  EXPECT_EQ(Zahlfeldaktiv, 0);
  EXPECT_EQ(f_.Fokus, "dummy");
  EXPECT_EQ(Funktionscode, 5);
  EXPECT_EQ(Klick2, 1);
  EXPECT_TRUE(abbrueche_.empty());
  EXPECT_EQ(Tastensperre, 0);
}

TEST_F(Tasten, EscCancelsTheFirstVisibleTransformPanel) {
  // The first panel is hidden and two are visible. Just one cancel button may be pressed, the one
  // for the moving panel, or a single Esc would end two operations.
  f_.el("Drehpanel").Visible = false;
  f_.el("Verschiebenpanel").Visible = true;
  f_.el("Spiegelnpanel").Visible = true;
  Funktionscode = 608;
  taste(vk::ESCAPE);
  EXPECT_EQ(knoepfe_, std::vector<std::string>{"SpeedButton26"});
  // The anchor is dropped as well, while the tool code stays.
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  EXPECT_TRUE(abbrueche_.empty());
  EXPECT_EQ(Funktionscode, 608);
}

TEST_F(Tasten, EscAfterAContextMenuOnlyClearsItsFlag) {
  // Code 311 in its second stage would normally be cancelled through its unit, as the next test
  // shows. The flag uses up this one Esc, and the tool stays where it was.
  Kontextmenuklick = 1;
  Funktionscode = 311;
  Klick1 = 0;
  Klick2 = 1;
  taste(vk::ESCAPE);
  EXPECT_EQ(Kontextmenuklick, 0);
  EXPECT_TRUE(abbrueche_.empty());
  EXPECT_EQ(Klick2, 1);
}

TEST_F(Tasten, EscCancelsTheToolByItsCode) {
  struct Fall {
    uint16_t code;
    std::vector<app::Werkzeugeinheit> abbruch;
  };
  using E = app::Werkzeugeinheit;
  // Esc picks the unit to cancel from the tool code. Codes with an empty list have no unit of
  // their own here, and Esc resets their click stages directly.
  const Fall faelle[] = {{25, {E::zeichnen}}, {39, {E::zeichnen}}, {311, {E::messen}}, {9, {E::flaeche}},
                         {35, {E::flaeche}},  {702, {E::wand}},    {107, {E::pfeil}},  {5, {}},
                         {300, {}},           {101, {}}};
  for (const Fall& c : faelle) {
    abbrueche_.clear();
    Funktionscode = c.code;
    Klick1 = 0;
    Klick2 = 1;  // waits for its second click: the tool is not left
    taste(vk::ESCAPE);
    // The whole list is compared, so a second unit cancelled by mistake would fail too.
    EXPECT_EQ(abbrueche_, c.abbruch) << c.code;
    EXPECT_EQ(Funktionscode, c.code);
    // Checked for these rows alone, because the recording hooks leave the click stages untouched.
    if (c.abbruch.empty()) {
      // the clear path: back to the first click, no later stage left set
      EXPECT_EQ(Klick1, 1) << c.code;
      EXPECT_EQ(Klick2, 0) << c.code;
    }
  }
}

TEST_F(Tasten, EscAtTheFirstClickOfAMacroRequestCancelsWithoutLeavingTheTool) {
  // At the first click Esc can also leave the tool, as with code 800 below. Code 39 is cancelled
  // but stays selected.
  Funktionscode = 39;
  Klick1 = 1;
  taste(vk::ESCAPE);
  EXPECT_EQ(abbrueche_, std::vector<app::Werkzeugeinheit>{app::Werkzeugeinheit::zeichnen});
  EXPECT_EQ(Funktionscode, 39);
}

TEST_F(Tasten, EscAtTheFirstClickOfCursorInputCancelsItAndLeavesTheTool) {
  // Both things happen here: the unit is told to cancel, and then the pointer tool takes over,
  // ready for its first click.
  Funktionscode = 800;
  Klick1 = 1;
  taste(vk::ESCAPE);
  EXPECT_EQ(abbrueche_, std::vector<app::Werkzeugeinheit>{app::Werkzeugeinheit::zeichnen});
  EXPECT_EQ(Funktionscode, 100);  // the pointer tool
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Tasten, EscEndsAPendingMultiplePick) {
  Funktionscode = 101;
  Klick1 = 1;
  // Collected objects come before leaving the tool: this Esc discards the three picks and keeps
  // code 101.
  Werkzeugauswahlanzahl = 3;
  taste(vk::ESCAPE);
  EXPECT_EQ(Funktionscode, 101);  // the tool stays while objects were collected
  EXPECT_EQ(Werkzeugauswahlanzahl, 0);
  EXPECT_EQ(Klick1, 1);
  EXPECT_TRUE(abbrueche_.empty());
}

// ---- Space -----------------------------------------------------------------

TEST_F(Tasten, CycleStep) {
  // The second argument is the last index, not the count. 0 goes to 1, the last index wraps to 0,
  // an index beyond it stays as it is, and -1 for no choice becomes 0.
  EXPECT_EQ(app::tastenzyklus(0, 2), 1);
  EXPECT_EQ(app::tastenzyklus(2, 2), 0);
  EXPECT_EQ(app::tastenzyklus(3, 2), 3);
  EXPECT_EQ(app::tastenzyklus(-1, 1), 0);
}

TEST_F(Tasten, SpaceCyclesTheDefinitionOptions) {
  struct Fall {
    const char* gruppe;
    const char* panel;
    // How many entries the group gets. A step to an index without an entry is not carried out.
    int32_t items;
    int32_t vorher;
    int32_t stufe;  // click stage 1..4
    int32_t nachher;
    // Whether the group's click handler must run. It also runs where the index stays the same, as
    // for RadioGroup5 at 3; in this table it is left out at stage 3.
    bool handler;
  };
  // The stage decides how far a group cycles. RadioGroup6 goes from 1 to 2 at stage 1, does
  // nothing at stage 3, and at stage 4 swaps between its first two entries only, so 1 goes to 0
  // and 2 stays.
  const Fall faelle[] = {
      {"RadioGroup12", "Linienpanel", 3, 0, 1, 1, true},
      {"RadioGroup12", "Linienpanel", 3, 2, 2, 0, true},
      {"RadioGroup19", "Linienpanel", 2, 1, 1, 0, true},
      {"RadioGroup10", "Linienpanel", 2, 0, 1, 1, true},
      {"RadioGroup3", "Linienpanel", 3, 2, 1, 0, true},
      {"RadioGroup3", "Linienpanel", 2, 1, 1, 1, true},  // a third item is missing: refused
      {"RadioGroup5", "Linienpanel", 4, 2, 1, 0, true},
      {"RadioGroup5", "Linienpanel", 4, 3, 1, 3, true},  // "Radius" stays
      {"RadioGroup5", "Linienpanel", 4, 0, 3, 0, false},
      {"RadioGroup20", "Hilfslinienpanel", 3, 2, 2, 0, true},
      {"RadioGroup21", "Hilfslinienpanel", 2, 0, 1, 1, true},
      {"RadioGroup21", "Hilfslinienpanel", 2, 0, 3, 0, false},
      {"RadioGroup6", "Linienpanel", 3, 1, 1, 2, true},
      {"RadioGroup6", "Linienpanel", 3, 2, 2, 0, true},
      {"RadioGroup6", "Linienpanel", 3, 1, 3, 1, false},
      {"RadioGroup6", "Linienpanel", 3, 1, 4, 0, true},
      {"RadioGroup6", "Linienpanel", 3, 2, 4, 2, true},
      {"RadioGroup9", "Linienpanel", 2, 1, 4, 0, true},
      {"RadioGroup13", "Flaechen1panel", 2, 0, 1, 1, true},
      {"RadioGroup4", "Flaechen1panel", 3, 2, 1, 0, true},
      {"RadioGroup14", "Flaechen1panel", 4, 3, 1, 3, true},
      {"RadioGroup14", "Flaechen1panel", 4, 1, 3, 1, false},
      {"RadioGroup15", "Flaechen1panel", 3, 1, 2, 2, true},
      {"RadioGroup15", "Flaechen1panel", 3, 1, 4, 0, true},
      {"RadioGroup18", "Flaechen1panel", 2, 1, 1, 0, true},
  };
  for (const Fall& c : faelle) {
    // A new window for each row, so panels shown for earlier rows cannot answer the key as well.
    TFenster f;
    knoepfe_.clear();
    Klick1 = c.stufe == 1;
    Klick2 = c.stufe == 2;
    Klick3 = c.stufe == 3;
    Klick4 = c.stufe == 4;
    f.el(c.panel).Visible = true;
    auto& g = f.el(c.gruppe);
    // The number of entries matters for the step, not their text.
    g.Items.assign(size_t(c.items), "x");
    g.ItemIndex = c.vorher;
    int32_t key = vk::SPACE;
    f.FormKeyDown(key, 0);
    const std::string fall = std::string(c.gruppe) + " " + std::to_string(c.vorher) + " Stufe " + std::to_string(c.stufe);
    EXPECT_EQ(g.ItemIndex, c.nachher) << fall;
    EXPECT_EQ(knoepfe_, c.handler ? std::vector<std::string>{c.gruppe} : std::vector<std::string>{}) << fall;
    // Space is used up before the navigation path, so no lock is left behind.
    EXPECT_EQ(Tastensperre, 0) << fall;
  }
}

TEST_F(Tasten, SpaceLeavesGroupsOfAHiddenPanelAlone) {
  // Three cases in one key press: a group on a hidden panel, a group that can be seen, and a group
  // that is hidden itself. Only the middle one may move from 0 to 1 and have its handler called.
  f_.el("Linienpanel").Visible = false;
  f_.el("Flaechen1panel").Visible = true;
  f_.el("RadioGroup12").Items = {"Endpunkte", "Achsen", "Mittelpunkt"};
  f_.el("RadioGroup12").ItemIndex = 0;
  f_.el("RadioGroup13").Items = {"Eckpunkte", "Mittelpunkt"};
  f_.el("RadioGroup13").ItemIndex = 0;
  f_.el("RadioGroup16").Items = {"Mittelpunkt", "Rechteck"};
  f_.el("RadioGroup16").ItemIndex = 1;
  f_.el("RadioGroup16").Visible = false;
  taste(vk::SPACE);
  EXPECT_EQ(f_.el("RadioGroup12").ItemIndex, 0);
  EXPECT_EQ(f_.el("RadioGroup13").ItemIndex, 1);
  EXPECT_EQ(f_.el("RadioGroup16").ItemIndex, 1);
  EXPECT_EQ(knoepfe_, std::vector<std::string>{"RadioGroup13"});
}

TEST_F(Tasten, SpaceStepsTheMarkerKinds) {
  struct Fall {
    uint16_t code;
    const char* panel;
    const char* knopf;
    int32_t vorher, nachher;
  };
  // The picture index stands for the marker kind. Code 54 wraps from 39 to 31, code 817 goes from
  // 20 to 21 and then to 13, and code 1 is no marker tool and changes nothing.
  const Fall faelle[] = {{54, "Linienpanel", "ToolButton37", 31, 32},
                         {54, "Linienpanel", "ToolButton37", 39, 31},
                         {817, "Hilfslinienpanel", "ToolButton67", 20, 21},
                         {817, "Hilfslinienpanel", "ToolButton67", 21, 13},
                         {1, "Linienpanel", "ToolButton37", 35, 35}};
  for (const Fall& c : faelle) {
    TFenster f;
    Funktionscode = c.code;
    f.el(c.panel).Visible = true;
    f.el(c.knopf).ImageIndex = c.vorher;
    f.el(c.knopf).Down = false;
    int32_t key = vk::SPACE;
    f.FormKeyDown(key, 0);
    EXPECT_EQ(f.el(c.knopf).ImageIndex, c.nachher) << c.code << " " << c.vorher;
    // The button is pressed down only if the kind was stepped.
    EXPECT_EQ(f.el(c.knopf).Down, c.vorher != c.nachher) << c.code;
  }
}

// ---- navigation ---------------------------------------------------------------

TEST_F(Tasten, NavigationKeysScrollByAnEighthOfTheArea) {
  // The expected changes of the two scrollbar positions. The corner digits of the numeric pad move
  // both at once.
  struct Fall {
    int32_t key;
    int32_t dx, dy;
  };
  // 800 x 600 pixels at one unit a pixel: 100 and 75 units
  const Fall faelle[] = {
      {vk::LEFT, -100, 0},          {vk::NUMPAD0 + 4, -100, 0},   {vk::RIGHT, 100, 0},
      {vk::NUMPAD0 + 6, 100, 0},    {vk::UP, 0, -75},             {vk::NUMPAD0 + 8, 0, -75},
      {vk::DOWN, 0, 75},            {vk::NUMPAD0 + 2, 0, 75},     {vk::NUMPAD0 + 7, -100, -75},
      {vk::NUMPAD0 + 9, 100, -75},  {vk::NUMPAD0 + 1, -100, 75},  {vk::NUMPAD0 + 3, 100, 75},
  };
  for (const Fall& c : faelle) {
    Zoomfaktor = 1;
    f_.zoom.hscrollbar.Position = 5000;
    f_.zoom.vscrollbar.Position = 5000;
    // Opened by hand in place of a key up, otherwise the rows after the first would be ignored.
    Tastensperre = 0;
    Bewegungssperre = 0;
    // Set beforehand so that the clearing by the navigation key becomes visible.
    Fangbeibewegung = 1;
    pausen_.clear();
    taste(c.key);
    EXPECT_EQ(f_.zoom.hscrollbar.Position, 5000 + c.dx) << c.key;
    EXPECT_EQ(f_.zoom.vscrollbar.Position, 5000 + c.dy) << c.key;
    EXPECT_EQ(Bewegungssperre, 1) << c.key;
    EXPECT_EQ(Tastensperre, 1) << c.key;
    EXPECT_EQ(Fangbeibewegung, 0) << c.key;
    EXPECT_EQ(pausen_, std::vector<int32_t>{100}) << c.key;
  }
}

// The same key with the pause the start leaves in place (it installs no
// Tastenpause): the platform's wait of 100 ms, window messages handled
// meanwhile, then the scroll.
TEST_F(Tasten, NavigationKeyWithTheProgramsOwnPause) {
  app::Tastenpause = nullptr;
  // Needed before the timer below, since Qt delivers timer events through the application.
  QApplication& anwendung = testhilfe::qtAnwendung();
  bool behandelt = false;
  // Fires as soon as events are processed. If the pause simply slept, the flag would still be
  // false afterwards.
  QTimer::singleShot(0, &anwendung, [&behandelt] { behandelt = true; });
  Zoomfaktor = 1;
  QElapsedTimer uhr;
  uhr.start();
  taste(vk::RIGHT);
  // The clock reports whole milliseconds, so one is allowed for rounding.
  EXPECT_GE(uhr.elapsed(), 99);
  EXPECT_TRUE(behandelt);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5100);
  EXPECT_EQ(Tastensperre, 1);
}

TEST_F(Tasten, KeyScrollingMovesAtLeastOneUnit) {
  Zoomfaktor = 0.001;  // an eighth of the area is 0.1 units
  taste(vk::LEFT);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 4999);
  // Without the key up the lock would swallow the next key.
  loslassen(vk::LEFT);
  // This key moves right and down by the minimum of one: 4999 becomes 5000 and 5000 becomes 5001.
  taste(vk::NUMPAD0 + 3);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5000);
  EXPECT_EQ(f_.zoom.vscrollbar.Position, 5001);
}

TEST_F(Tasten, ASecondNavigationKeyWaitsForTheKeyUp) {
  Zoomfaktor = 1;
  // The lock holds back any further key, not just a repeat of the same one. Of three presses one
  // scrolls and one pause is requested; after the key up another press adds its 100 to reach 5200.
  taste(vk::RIGHT);
  taste(vk::RIGHT);
  taste(vk::DOWN);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5100);
  EXPECT_EQ(f_.zoom.vscrollbar.Position, 5000);
  EXPECT_EQ(pausen_.size(), 1u);
  loslassen(vk::RIGHT);
  taste(vk::RIGHT);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5200);
}

TEST_F(Tasten, NavigationOnlyWhileTheHiddenEditHasTheFocus) {
  Zoomfaktor = 1;
  // With the focus in another control the key belongs to that control, so scrolling, lock, snap
  // flag and pause must all stay untouched.
  f_.Fokus = "ComboBox6";
  Fangbeibewegung = 1;
  taste(vk::LEFT);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5000);
  EXPECT_EQ(Tastensperre, 0);
  EXPECT_EQ(Fangbeibewegung, 1);
  EXPECT_TRUE(pausen_.empty());
}

TEST_F(Tasten, PageKeysChangeTheLayerWithoutTheMoveLock) {
  taste(vk::PRIOR);
  EXPECT_EQ(Bewegungssperre, 0);
  loslassen(vk::PRIOR);
  taste(vk::NEXT);
  EXPECT_EQ(Bewegungssperre, 0);
  // Page Up goes to the next layer and Page Down to the previous one.
  EXPECT_EQ(knoepfe_, (std::vector<std::string>{"naechste Ebene", "vorherige Ebene"}));
}

TEST_F(Tasten, OtherKeysOnlyLockAndWait) {
  Zoomfaktor = 1;
  taste(vk::KEY_A);
  EXPECT_EQ(Tastensperre, 1);
  EXPECT_EQ(pausen_, std::vector<int32_t>{100});
  EXPECT_EQ(Bewegungssperre, 0);
  EXPECT_EQ(f_.zoom.hscrollbar.Position, 5000);
  EXPECT_TRUE(knoepfe_.empty());
}

TEST_F(Tasten, NumericMultiplyAndDivideZoomAboutTheMouse) {
  // The plane size is changed for this test and put back at its end.
  const auto breite = Zeichnungsbreite;
  const auto hoehe = Zeichnungshoehe;
  Zoomfaktor = 1;
  Zeichnungsbreite = 100000;
  Zeichnungshoehe = 100000;
  taste(vk::MULTIPLY);
  // Zoomfaktor counts units per pixel, so multiply enlarges the picture by making the factor
  // smaller, 1 to about 0.707. Divide multiplies by 1.414 again and returns to 1.
  EXPECT_NEAR(Zoomfaktor, 1 / 1.414, 1e-9);
  EXPECT_EQ(Bewegungssperre, 1);
  loslassen(vk::MULTIPLY);
  Bewegungssperre = 0;
  taste(vk::DIVIDE);
  EXPECT_NEAR(Zoomfaktor, 1, 1e-9);
  EXPECT_EQ(Bewegungssperre, 1);
  Zeichnungsbreite = breite;
  Zeichnungshoehe = hoehe;
}

TEST_F(Tasten, F8StepsTheMacroFrameHandle) {
  // Handles 0 to 4 form the cycle: 3 goes to 4, 4 wraps to 0, and 5 lies outside and stays.
  const std::pair<int16_t, int16_t> faelle[] = {{0, 1}, {3, 4}, {4, 0}, {5, 5}};
  Funktionscode = 39;
  Makrorahmenmodus = 1;
  for (const auto& [vorher, nachher] : faelle) {
    Einfuegebezug = vorher;
    Tastensperre = 0;
    // Function key codes are consecutive, so F1 + 7 is F8.
    taste(vk::F1 + 7);
    EXPECT_EQ(Einfuegebezug, nachher) << vorher;
    EXPECT_EQ(Bewegungssperre, 0);
  }
  // without the frame mode nothing steps
  Makrorahmenmodus = 0;
  Einfuegebezug = 2;
  Tastensperre = 0;
  taste(vk::F1 + 7);
  EXPECT_EQ(Einfuegebezug, 2);
}

TEST_F(Tasten, F8RepeatsTheDragMove) {
  // In the second click stage of this tool F8 starts the rubber band again, drops the old anchor
  // and marks the move as a repetition.
  Funktionscode = 119;
  Klick1 = 0;
  Klick2 = 1;
  taste(vk::F1 + 7);
  EXPECT_EQ(knoepfe_, std::vector<std::string>{"gummiband"});
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  EXPECT_EQ(Wiederholbewegung, 1);
}

TEST_F(Tasten, KeyPressOnTheHiddenEditClearsSnapOnMove) {
  Fangbeibewegung = 1;
  char32_t z = U'a';
  // The same character is sent twice. With a number field focused it is ordinary typing and the
  // flag stays; on the hidden edit it is cleared.
  f_.Fokus = "FSpinEdit1";
  f_.FormKeyPress(z);
  EXPECT_EQ(Fangbeibewegung, 1);
  f_.Fokus = "dummy";
  f_.FormKeyPress(z);
  EXPECT_EQ(Fangbeibewegung, 0);
}

}  // namespace
