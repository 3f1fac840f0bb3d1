/*
 * Checks how a button click, sent by its name through knopfbefehlausfuehren, changes the panel
 * shown, the code in Funktionscode, the tool its group remembers and the help topic. The fixture
 * puts counting hooks into the main window and registers the button units, so a test clicks, then
 * reads counters, globals and the controls in el. Many tests keep state from one click or table
 * row to the next, so the order of rows matters. Later tests cover the cancel dispatch, waiting,
 * option fields, repaint lists, window height and locked bars, some of them without the fixture.
 */
#include "app/werkzeuggruppen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/architekturknoepfe.h"
#include "platform/qtanwendung.h"
#include "app/einstellungen_zeichnung.h"
#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/fenster_leben.h"
#include "app/hilfslinien_knoepfe.h"
#include "app/knopfbefehle.h"
#include "app/konstruktionsknoepfe.h"
#include "app/menues_form.h"
#include "app/messknoepfe.h"
#include "app/verlaufknoepfe.h"
#include "app/werkzeugeinheiten.h"
#include "app/werkzeuggruppen_knoepfe.h"
#include "app/werkzeuggruppen_optionen.h"
#include "app/werkzeugknoepfe.h"
#include "app/zeichenknoepfe.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/steuerelemente.h"
#include "core/zahlformat.h"
#include "core/global_lebensdauer.h"
#include "platform/ereignisse.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/werkzeugfunktionen.h"
#include "tests/app/apptesthilfen.h"

namespace kv::app {
namespace {

using namespace kv::global;

// The remembered tool of each group before a test clicks anything. SetUp copies it into
// Letzteswerkzeug, which is why a group button clicked without further preparation gives one of
// these codes, such as 701 for the architecture group or 802 for the guide lines.
constexpr std::array<int32_t, 12> Startwerkzeuge = {1, 802, 9, 200, 101, 301, 132, 400, 450, 500, 701, 40};

// A window-less main window: its controls as the form designs them, the
// function start and the rubber-band clear counted, help shown into a list.
struct Werkzeuggruppen : ::testing::Test {
  // the handlers the units register and the hooks and settings the buttons
  // change go back as they were; the state of the tool at work goes back to
  // the start
  test::Registrierungsstand registrierungen;
  // Declared after registrierungen and therefore destroyed before it. Both outlive TearDown, since
  // the test framework destroys the fixture only after TearDown has run.
  test::Globalsicherung sicherung;
  // The hooks set in SetUp hand out a pointer to this member, so they must be cleared before the
  // fixture goes.
  core::Steuerelemente el;
  // Raised only by the hooks from SetUp. Each test gets a new fixture object, so they start at 0;
  // tests with several clicks compare against a copy taken before the click.
  int starts = 0, loeschungen = 0, neuzeichnungen = 0, layouts = 0;
  // Funktionscode as it stood at the moment of each start, not after the click. The difference
  // shows whether a button sets its code before or after it starts the function.
  std::vector<uint16_t> startcodes;
  std::vector<int32_t> werkzeugbeimstart;  // letzteWerkzeugfunktion when the function starts
  // Topics in the order they were shown; a comparison with a one-element list also proves that
  // nothing else was shown.
  std::vector<int32_t> hilfe;

  // The order counts: the globals are saved before the first hook replaces them, the controls get
  // their designed values before the units register, and the tool state is set last so that
  // nothing done by the registration is left in it.
  void SetUp() override {
    sicherung.sichern(core::hauptfenster(), core::fensterdienste(), formresize, tools::konstruktionsdienste(),
                      tools::werkzeugdienste(), Letzteswerkzeug, Funktionscode, Bereichsfunktionen, Klick1, Klick2,
                      Klick3, Zahlenfeldaktiv, Zahlenfeldwerte, Hilfekontext, core::Punktanzahl, Trimmvariante,
                      Konstruktionswinkel, Konstruktionsteilung, konstruktionsfelder);
    steuerelementevorbelegen(el);
    auto& h = core::hauptfenster();
    h.elemente = [this]() -> core::Steuerelemente* { return &el; };
    // Stands in for the real function start and only records. No tool begins to run, so what a
    // test finds in the globals afterwards comes from the button handler itself.
    h.startparameter = [this] {
      ++starts;
      startcodes.push_back(Funktionscode);
      werkzeugbeimstart.push_back(letzteWerkzeugfunktion);
    };
    h.clr = [this] { ++loeschungen; };
    h.figurzeichnen = [this] { ++neuzeichnungen; };
    zeichenknoepferegistrieren();
    hilfslinienknoepferegistrieren();
    messknoepferegistrieren();
    verlaufknoepfeinstallieren();
    konstruktionsknoepfeinstallieren();
    werkzeugknoepfeinstallieren();
    werkzeuggruppeninstallieren();
    // Set after the install calls above, so the recording hook is the one in place whatever they
    // registered.
    core::fensterdienste().hilfezeigen = [this](int32_t thema) { hilfe.push_back(thema); };
    // Counts requests to lay the window out again. The tests expect 1 after the first side panel
    // opens, so the panel layout on the next line must not raise it.
    formresize = [this] { ++layouts; };
    werkzeugpanelslayout(el);
    Letzteswerkzeug = Startwerkzeuge;
    // The pointer's code. No line, area or other drawing tool counts as running when a test
    // begins.
    Funktionscode = 100;
    Bereichsfunktionen = 0;
    Mehrfachlinie = 0;
    Klick1 = 1;
    Klick2 = Klick3 = 0;
    Zahlenfeldaktiv = 0;
    Zahlenfeldwerte = {};
  }
  // The lambdas in these hooks hold this fixture's address. They are emptied here, while the
  // object still exists, so that no later call can reach a destroyed fixture.
  void TearDown() override {
    auto& h = core::hauptfenster();
    h.elemente = nullptr;
    h.startparameter = nullptr;
    h.clr = nullptr;
    h.figurzeichnen = nullptr;
    core::fensterdienste() = {};
    formresize = nullptr;
    Letzteswerkzeug = Startwerkzeuge;
    Funktionscode = 0;
    global::werkzeugzustandzuruecksetzen();
  }

  // Names of the tool panels whose own Visible flag is set, in the order of werkzeugpanels() and
  // not in the order they were shown. A name without a control is passed over.
  std::vector<std::string> sichtbarepanels() const {
    std::vector<std::string> v;
    for (const char* p : werkzeugpanels()) {
      const core::Steuerelement* s = el.finden(p);
      if (s && s->Visible) v.push_back(p);
    }
    return v;
  }
};

// ---- the tool-group bar -------------------------------------------------------

TEST_F(Werkzeuggruppen, AGroupButtonShowsItsPanelOnlyAndRestartsItsRememberedTool) {
  // Different from the start value 1, so code 28 after the click can only come from the remembered
  // tool.
  letzteLinienfunktion = 28;  // the ellipse by its rectangle was used last
  letzteBemassungsfunktion = 316;
  struct Fall {
    const char* knopf;
    const char* panel;
    uint16_t code;
    bool panel28;
  } faelle[] = {
      {"Toolbutton161", "Linienpanel", 28, true},          {"Toolbutton158", "pfeilpanel", 100, false},
      {"Toolbutton23", "Lupenpanel", 107, false},          {"Toolbutton159", "Nullpunktpanel", 132, false},
      {"Toolbutton160", "Hilfslinienpanel", 802, false},   {"Toolbutton163", "Flaechen1panel", 9, false},
      {"Toolbutton165", "Konstruieren1panel", 200, true},  {"Toolbutton166", "werkzeug1panel", 101, false},
      {"Toolbutton164", "Verlaufpanel", 400, false},       {"Toolbutton35", "Bitmappanel", 450, false},
      {"Toolbutton162", "Textpanel", 500, false},          {"Toolbutton167", "Messen1panel", 316, false},
      {"Toolbutton76", "Architekturpanel", 701, false},    {"SpeedButton96", "Ing1panel", 0, false},
  };
  // The rows share one window. Comparing the whole list of visible panels with a single name
  // therefore also proves that the panel of the row before was hidden.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.knopf);
    const int vorher = starts;
    ASSERT_TRUE(knopfbefehlausfuehren(f.knopf));
    EXPECT_EQ(sichtbarepanels(), std::vector<std::string>{f.panel});
    EXPECT_EQ(Funktionscode, f.code);
    // A start happens for every group, also for SpeedButton96, whose code is 0.
    EXPECT_EQ(starts, vorher + 1);
    EXPECT_EQ(el("panel28").Visible, f.panel28);
    // Exactly one group button may be down; the one pressed by the previous row has to come up
    // again.
    for (const Werkzeuggruppenknopf& g : werkzeuggruppen())
      EXPECT_EQ(el(g.name).Down, std::string(g.name) == f.knopf) << g.name;
  }
  // the group buttons only read the remembered tools
  EXPECT_EQ(letzteLinienfunktion, 28);
  // Never set in this test: 701 is still the value from Startwerkzeuge.
  EXPECT_EQ(letzteArchitekturfunktion, 701);
}

// The group button must set up the option controls as the tool's own button would, because the
// user can come back to a group without clicking the tool again. Code 55 needs the radius panel,
// code 1 the mode group.
TEST_F(Werkzeuggruppen, TheLinesGroupShowsTheOptionsOfItsRememberedTool) {
  letzteLinienfunktion = 55;
  knopfbefehlausfuehren("Toolbutton161");
  EXPECT_TRUE(el("Radiuspanel").Visible);
  letzteLinienfunktion = 1;
  // Hidden by hand first, so that finding it visible below proves the click showed it.
  el("RadioGroup12").Visible = false;
  knopfbefehlausfuehren("Toolbutton161");
  EXPECT_FALSE(el("Radiuspanel").Visible);
  EXPECT_TRUE(el("RadioGroup12").Visible);
  letzteFlaechenfunktion = 56;
  // Any value but 0 would do; it makes the reset to 0 by the area group visible.
  core::Punktanzahl = 4;
  knopfbefehlausfuehren("Toolbutton163");
  EXPECT_TRUE(el("fradiuspanel").Visible);
  EXPECT_EQ(core::Punktanzahl, 0);
}

// A layout is expected only when the space taken by the panels changes: texture panel opened (1),
// closed (2), engineering panel entered (3) and left (4). The last click goes between two panels
// of ordinary height, and the count stays at 4.
TEST_F(Werkzeuggruppen, SidePanelsAndTheEngineeringPanelLayTheWindowOutAgain) {
  // the area group with "mit Textur" opens the texture panel; the text group closes it
  el("ComboBox1").ItemIndex = 2;
  knopfbefehlausfuehren("Toolbutton163");
  EXPECT_TRUE(el("Texturpanel").Visible);
  EXPECT_EQ(layouts, 1);
  knopfbefehlausfuehren("Toolbutton162");
  EXPECT_FALSE(el("Texturpanel").Visible);
  EXPECT_EQ(layouts, 2);
  // the engineering panel is higher than the others: leaving it lays out again
  knopfbefehlausfuehren("SpeedButton96");
  EXPECT_EQ(layouts, 3);
  knopfbefehlausfuehren("Toolbutton166");
  EXPECT_EQ(layouts, 4);
  knopfbefehlausfuehren("Toolbutton165");
  EXPECT_EQ(layouts, 4);
}

// While Bereichsfunktionen is set, the click changes the panel but neither starts a function nor
// clears the rubber band. Both counters have to stay at 0; with Bereichsfunktionen at 0 the same
// button does start, as the table of group buttons shows.
TEST_F(Werkzeuggruppen, ThePointerGroupLeavesARunningAreaFunctionAlone) {
  Bereichsfunktionen = 1;
  knopfbefehlausfuehren("Toolbutton158");
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(loeschungen, 0);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_TRUE(el("Toolbutton9").Down);
  EXPECT_EQ(sichtbarepanels(), std::vector<std::string>{"pfeilpanel"});
}

// The lines group is opened first, so there is a panel, a code and a pressed button that the help
// click could wrongly change. Code 1 is the remembered line tool from Startwerkzeuge.
TEST_F(Werkzeuggruppen, InHelpModeAGroupButtonOnlyShowsItsTopic) {
  knopfbefehlausfuehren("Toolbutton161");
  const int vorher = starts;
  el("ToolButton50").Down = true;
  knopfbefehlausfuehren("Toolbutton167");
  EXPECT_EQ(hilfe, std::vector<int32_t>{1650});
  EXPECT_EQ(Hilfekontext, 1650);
  EXPECT_EQ(Funktionscode, 1);
  EXPECT_EQ(starts, vorher);
  EXPECT_EQ(sichtbarepanels(), std::vector<std::string>{"Linienpanel"});
  EXPECT_TRUE(el("Toolbutton161").Down);
  EXPECT_FALSE(el("Toolbutton167").Down);
  EXPECT_TRUE(el("ToolButton50").Down);  // help mode stays on
  // the engineering button has no help test
  knopfbefehlausfuehren("SpeedButton96");
  // Help mode is still on here, yet the code falls from 1 to 0: this button acts as in normal use.
  EXPECT_EQ(Funktionscode, 0);
}

// ---- the tool buttons ---------------------------------------------------------

struct Knopffall {
  // Name given to knopfbefehlausfuehren, and the trace text when a row fails.
  const char* knopf;
  // Help topic of the button. A normal click leaves it in Hilfekontext; in help mode it is the one
  // topic shown.
  int32_t tag;
  const char* gruppe;  // mode group set to `eintrag` first; "" none
  int32_t eintrag;
  // Expected Funktionscode. Where a mode group is named, the code belongs to the chosen entry:
  // RadioGroup12 at entry 1 gives 7, at entry 0 it gives 1.
  uint16_t code;
  // Points at the live global, not at a copy, so it is read after the click and then compared with
  // code.
  int32_t* gemerkt;  // the group's remembered tool; nullptr none
  // Called after the click. It gets the controls as an argument because the table is built outside
  // the fixture and cannot reach el.
  std::function<bool(core::Steuerelemente&)> auch;  // the mode variables and options
};

// Rows for both the normal and the help-mode test. Their order has a use: neighbours often want
// opposite values, such as Mehrfachlinie 0, 1, 1, 0 in the first four, or Trimmenbeide 1 and then
// 0. A handler that forgot to set its flag would be caught by what the row before left behind.
std::vector<Knopffall> knopffaelle() {
  auto wahr = [](core::Steuerelemente&) { return true; };
  return {
      {"ToolButton119", 1301, "RadioGroup12", 1, 7, &letzteLinienfunktion, [](core::Steuerelemente&) { return Mehrfachlinie == 0; }},
      {"ToolButton20", 1303, "", 0, 1, &letzteLinienfunktion, [](core::Steuerelemente&) { return Mehrfachlinie == 1; }},
      {"ToolButton49", 1305, "RadioGroup10", 1, 8, &letzteLinienfunktion,
       [](core::Steuerelemente& el) { return Mehrfachlinie == 1 && Mehrfachpolygongeschlossen == 1 && el("RadioGroup2").Visible; }},
      {"ToolButton122", 1304, "", 0, 8, &letzteLinienfunktion,
       [](core::Steuerelemente&) { return Mehrfachlinie == 0 && Mehrfachpolygongeschlossen == 0; }},
      {"ToolButton207", 13010, "", 0, 46, &letzteLinienfunktion,
       [](core::Steuerelemente& el) { return el("Label54").Caption == "Zacken:" && el("Eckenpanel1").Visible; }},
      {"ToolButton28", 1311, "RadioGroup5", 3, 55, &letzteLinienfunktion,
       [](core::Steuerelemente& el) { return el("Radiuspanel").Visible; }},
      {"ToolButton85", 1316, "RadioGroup9", 1, 25, &letzteLinienfunktion,
       [](core::Steuerelemente&) { return Liniensplineart == 1 && core::Punktanzahl == 0; }},
      {"ToolButton184", 1318, "", 0, 40, &letzteLinienfunktion,
       [](core::Steuerelemente& el) { return !el("ComboBox6").Visible && el("CheckBox32").Visible; }},
      {"ToolButton37", 1317, "", 0, 54, &letzteLinienfunktion, wahr},
      {"ToolButton64", 1357, "RadioGroup14", 3, 56, &letzteFlaechenfunktion,
       [](core::Steuerelemente& el) { return el("fradiuspanel").Visible; }},
      {"ToolButton79", 1361, "RadioGroup17", 1, 22, &letzteFlaechenfunktion, wahr},
      {"ToolButton127", 1365, "RadioGroup18", 1, 35, &letzteFlaechenfunktion,
       [](core::Steuerelemente&) { return Flaechensplineart == 1; }},
      {"ToolButton212", 1366, "", 0, 41, &letzteFlaechenfunktion, wahr},
      {"ToolButton40", 1251, "", 0, 802, &letzteHilfslinienfunktion,
       [](core::Steuerelemente& el) { return el("RadioButton1").Enabled && el("ComboBox2").Enabled; }},
      {"ToolButton180", 1260, "RadioGroup20", 2, 814, &letzteHilfslinienfunktion,
       [](core::Steuerelemente& el) { return !el("RadioButton2").Enabled && el("RadioGroup20").Visible; }},
      {"ToolButton67", 1264, "", 0, 817, &letzteHilfslinienfunktion,
       [](core::Steuerelemente& el) { return !el("ComboBox2").Enabled; }},
      {"ToolButton53", 1401, "", 0, 200, &letzteKonstruktionsfunktion, wahr},
      {"ToolButton60", 1409, "", 0, 125, &letzteKonstruktionsfunktion, wahr},
      {"ToolButton59", 1412, "", 0, 205, &letzteKonstruktionsfunktion, wahr},
      {"ToolButton89", 1451, "", 0, 101, &letzteWerkzeugfunktion,
       [](core::Steuerelemente&) { return Trimmenbeide == 1 && Trimmenmehrfach == 0; }},
      {"ToolButton172", 1460, "", 0, 101, &letzteWerkzeugfunktion,
       [](core::Steuerelemente&) { return Trimmenbeide == 0 && Trimmenmehrfach == 1 && Trimmanzahl == 0; }},
      {"ToolButton94", 1452, "", 0, 103, &letzteWerkzeugfunktion, [](core::Steuerelemente&) { return Fasentrimmung == 2; }},
      {"ToolButton96", 1453, "", 0, 102, &letzteWerkzeugfunktion, [](core::Steuerelemente&) { return Abrundentrimmung == 1; }},
      {"ToolButton130", 1457, "", 0, 105, &letzteWerkzeugfunktion, [](core::Steuerelemente&) { return Kreistrimmenbeide == 1; }},
      {"ToolButton211", 1462, "", 0, 144, &letzteWerkzeugfunktion, wahr},
      {"ToolButton214", 1463, "", 0, 128, &letzteWerkzeugfunktion, wahr},  // "Form schließen"
      {"ToolButton215", 1464, "", 0, 129, &letzteWerkzeugfunktion, wahr},  // "Form öffnen"
      {"ToolButton100", 1652, "", 0, 311, &letzteBemassungsfunktion,
       [](core::Steuerelemente&) { return Masskettehorizontal == 0 && Masskettevertikal == 0 && Masszusatzflag == 0; }},
      {"ToolButton196", 1664, "", 0, 301, &letzteBemassungsfunktion, [](core::Steuerelemente&) { return Masszusatzflag == 1; }},
      {"ToolButton198", 1665, "", 0, 316, &letzteBemassungsfunktion,
       [](core::Steuerelemente& el) { return el("Masanzeige").Visible && el("maslabel").Visible && !el("Panel30").Visible; }},
      {"ToolButton190", 1669, "", 0, 313, &letzteBemassungsfunktion,
       [](core::Steuerelemente& el) { return el("Panel30").Visible && !el("Masanzeige").Visible; }},
      {"ToolButton13", 1503, "", 0, 406, &letzteVerlaufsfunktion,
       [](core::Steuerelemente& el) { return el("Eckenpanel3").Visible; }},
      {"ToolButton151", 1507, "", 0, 403, &letzteVerlaufsfunktion,
       [](core::Steuerelemente& el) { return !el("Eckenpanel3").Visible; }},
      {"ToolButton199", 1604, "", 0, 504, &letzteTextfunktion,
       [](core::Steuerelemente& el) { return el("Panel25").Visible && el("ToolButton7").Down; }},
      {"textwiederholen", 1606, "", 0, 506, &letzteTextfunktion,
       [](core::Steuerelemente& el) { return !el("Panel25").Visible && el("RadioButton9").Visible; }},
      {"Kommentar", 1608, "", 0, 508, &letzteTextfunktion, [](core::Steuerelemente& el) { return el("Kommentar").Down; }},
      {"ToolButton105", 1201, "", 0, 132, &letzteNullpunktfunktion,
       [](core::Steuerelemente& el) { return Ursprungsetzen == 1 && Rasterursprungsetzen == 0 && !el("kdrehpanel").Visible; }},
      {"ToolButton111", 1205, "", 0, 135, &letzteNullpunktfunktion,
       [](core::Steuerelemente& el) {
         // The row for ToolButton105 wants kdrehpanel hidden, so the panel seen here was opened by
         // later clicks. The hint tells the user that the angle field turns the grid together with
         // the coordinates.
         return Rasterwinkelmitdrehen == 1 && el("kdrehpanel").Visible &&
                el("FSpinEdit4").Hint == "Koordinaten- und Rasterwinkel";
       }},
      {"ToolButton109", 1206, "", 0, 134, &letzteNullpunktfunktion,
       [](core::Steuerelemente&) { return Ursprungsetzen == 0 && Rasterursprungsetzen == 0 && Ursprungstart == 0; }},
      {"ToolButton91", 1053, "", 0, 107, nullptr, [](core::Steuerelemente&) { return Zoomart == 2 && Zoomstart == 0; }},
  };
}

// Runs every row of knopffaelle in one window without resetting the controls in between; only the
// values set at the top of the loop start afresh.
TEST_F(Werkzeuggruppen, EachToolButtonSetsItsCodeModesAndRememberedTool) {
  for (const Knopffall& f : knopffaelle()) {
    SCOPED_TRACE(f.knopf);
    // No row expects 100, so a button that leaves the code alone cannot pass.
    Funktionscode = 100;
    // Not 0, so that rows which want a counter at 0 prove the click cleared it: ToolButton85 for
    // the points, ToolButton172 for Trimmanzahl.
    core::Punktanzahl = 7;
    Trimmanzahl = 5;
    // Tests the first character: an empty name means the button has no mode group. The entry is
    // chosen before the click because the handler derives the code from it.
    if (*f.gruppe) el(f.gruppe).setItemIndex(f.eintrag);
    const int vorher = starts;
    ASSERT_TRUE(knopfbefehlausfuehren(f.knopf));
    EXPECT_EQ(Funktionscode, f.code);
    // ToolButton91, a zoom button, has a null pointer here: its code is not remembered by any
    // group.
    if (f.gemerkt) EXPECT_EQ(*f.gemerkt, f.code);
    EXPECT_EQ(starts, vorher + 1);
    EXPECT_TRUE(f.auch(el));
    EXPECT_EQ(Hilfekontext, f.tag);
  }
}

// Funktionscode and the remembered tool end up the same either way, so only the values recorded by
// the startparameter hook can show the order. Code run by the start sees the old or the new value
// depending on it.
TEST_F(Werkzeuggruppen, ButtonsSetCodeAndRememberedToolBeforeOrAfterTheStart) {
  Funktionscode = 100;
  knopfbefehlausfuehren("ToolButton106");
  ASSERT_EQ(startcodes.size(), 1u);
  // The start still saw the 100 set above, while the code is 132 after the click: ToolButton106
  // starts first and sets its code afterwards.
  EXPECT_EQ(startcodes[0], 100);
  EXPECT_EQ(Funktionscode, 132);
  knopfbefehlausfuehren("ToolButton105");
  EXPECT_EQ(startcodes.back(), 132);
  // "Linien trimmen (beide)" is remembered before its start, the other modify tools after
  letzteWerkzeugfunktion = 144;
  knopfbefehlausfuehren("ToolButton88");
  // ToolButton88 starts while 144 is still remembered; ToolButton89 below, from the same 144, has
  // already stored 101 when it starts.
  EXPECT_EQ(werkzeugbeimstart.back(), 144);
  letzteWerkzeugfunktion = 144;
  knopfbefehlausfuehren("ToolButton89");
  EXPECT_EQ(werkzeugbeimstart.back(), 101);
}

// The same rows as in normal use, now with the help button down. The code, all remembered tools
// and both counters must stay as they were, and only the row's topic may appear.
TEST_F(Werkzeuggruppen, InHelpModeAToolButtonChangesNothing) {
  el("ToolButton50").Down = true;
  for (const Knopffall& f : knopffaelle()) {
    SCOPED_TRACE(f.knopf);
    // 77 is not the code of any row, so a button that set its code in help mode would be noticed.
    Funktionscode = 77;
    Letzteswerkzeug = Startwerkzeuge;
    // Emptied for each row, as the comparison below allows exactly one topic.
    hilfe.clear();
    ASSERT_TRUE(knopfbefehlausfuehren(f.knopf));
    EXPECT_EQ(Funktionscode, 77);
    EXPECT_EQ(Letzteswerkzeug, Startwerkzeuge);
    EXPECT_EQ(hilfe, std::vector<int32_t>{f.tag});
    // Needed by the next row too: if a click ended help mode, the rows after it would act as
    // normal clicks.
    EXPECT_TRUE(el("ToolButton50").Down);
  }
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(loeschungen, 0);
}

// A mode group picks the variant of a tool. If the tool runs, its code, glyph and remembered value
// follow at once, but without a start, which would begin the function anew in the middle of its
// use.
TEST_F(Werkzeuggruppen, AModeGroupChangesTheRunningToolWithoutStartingItAgain) {
  el("RadioGroup12").setItemIndex(0);
  knopfbefehlausfuehren("ToolButton119");
  ASSERT_EQ(Funktionscode, 1);
  const int vorher = starts;
  el("RadioGroup12").setItemIndex(2);
  // Setting the index does not run the handler here; the group's command is sent separately. Entry
  // 0 gave code 1, entry 2 gives 42.
  knopfbefehlausfuehren("RadioGroup12");
  EXPECT_EQ(Funktionscode, 42);
  EXPECT_EQ(el("ToolButton119").ImageIndex, 28);
  EXPECT_EQ(letzteLinienfunktion, 42);
  EXPECT_EQ(starts, vorher);
  EXPECT_TRUE(el("ToolButton119").Down);

  // the right mouse button on a button whose tool does not run only steps its group
  el("RadioGroup5").setItemIndex(3);
  // Some glyph other than the expected one, so that the change to 3 is seen.
  el("ToolButton28").ImageIndex = 40;
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton28MouseDown"));
  // Entry 3 steps on to 0: the right button goes round the group instead of stopping at its end.
  EXPECT_EQ(el("RadioGroup5").ItemIndex, 0);
  EXPECT_EQ(el("ToolButton28").ImageIndex, 3);
  // Code 42 still runs. The new entry of RadioGroup5 is only kept for the next click on
  // ToolButton28, which is not pressed by the right button.
  EXPECT_EQ(Funktionscode, 42);
  EXPECT_FALSE(el("ToolButton28").Down);

  // the round guide line steps its definition while it runs
  el("RadioGroup20").setItemIndex(2);
  knopfbefehlausfuehren("ToolButton180");
  ASSERT_EQ(Funktionscode, 814);
  knopfbefehlausfuehren("ToolButton180MouseDown");
  EXPECT_EQ(el("RadioGroup20").ItemIndex, 0);
  // Here the button's own tool is running, so the step from entry 2 to entry 0 changes the code as
  // well, from 814 to 810.
  EXPECT_EQ(Funktionscode, 810);

  // the polygon's kind is read by its tool: the code stays, the glyph follows
  knopfbefehlausfuehren("ToolButton48");
  el("RadioGroup3").setItemIndex(2);
  knopfbefehlausfuehren("RadioGroup3");
  EXPECT_EQ(Funktionscode, 36);
  EXPECT_EQ(el("ToolButton48").ImageIndex, 23);
}

// Option controls come and go with the tool that needs them: the field beside "Zacken:" shows for
// ToolButton207 and is gone after ToolButton28, another line tool.
TEST_F(Werkzeuggruppen, ControlsOfAnOptionPanelShowWithIt) {
  knopfbefehlausfuehren("ToolButton207");
  EXPECT_TRUE(elementsichtbar(el, "FSpinEdit16"));
  EXPECT_TRUE(elementsichtbar(el, "Label54"));
  knopfbefehlausfuehren("ToolButton28");
  EXPECT_FALSE(elementsichtbar(el, "FSpinEdit16"));
  knopfbefehlausfuehren("ToolButton107");
  EXPECT_TRUE(elementsichtbar(el, "SpeedButton10"));
  knopfbefehlausfuehren("ToolButton105");
  // ToolButton105 needs no angle, so the field goes while the button itself, on the bar of the
  // same group, stays visible.
  EXPECT_FALSE(elementsichtbar(el, "FSpinEdit4"));
  EXPECT_TRUE(elementsichtbar(el, "ToolButton105"));
}

TEST_F(Werkzeuggruppen, MarkerButtonsStepThroughTheirSymbols) {
  // The first symbol. The nine steps below run through glyphs 32 to 39 and back to 31, so the loop
  // covers the whole cycle including the wrap.
  el("ToolButton37").ImageIndex = 31;
  // The code of ToolButton37, so its tool counts as running while the symbol is changed.
  Funktionscode = 54;
  std::vector<int32_t> bilder;
  for (int i = 0; i < 9; ++i) {
    knopfbefehlausfuehren("ToolButton37MouseDown");
    bilder.push_back(el("ToolButton37").ImageIndex);
  }
  EXPECT_EQ(bilder, (std::vector<int32_t>{32, 33, 34, 35, 36, 37, 38, 39, 31}));
  EXPECT_FALSE(el("TrackBar7").Visible);  // the first symbol has no size
  knopfbefehlausfuehren("ToolButton37MouseDown");
  EXPECT_TRUE(el("TrackBar7").Visible);
}

// ToolButton187 has no function of its own: it goes down, but code 301 stays and nothing is
// started.
TEST_F(Werkzeuggruppen, EmptyMeasuringButtonsOnlyGoDown) {
  Funktionscode = 301;
  knopfbefehlausfuehren("ToolButton187");
  EXPECT_EQ(Funktionscode, 301);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(el("ToolButton187").Down);
}

// ---- the cancel dispatch ------------------------------------------------------

TEST(Funktionsabbruch, CallsTheCancelEntryOfTheUnitThatOwnsTheCode) {
  using E = Werkzeugeinheit;
  // All units except keine, which must never be called.
  const E einheiten[] = {E::zeichnen, E::flaeche, E::pfeil,          E::werkzeug, E::konstruktion,
                         E::messen,   E::verlauf, E::bitmapwerkzeug, E::text,     E::wand};
  std::vector<E> gerufen;
  // A copy taken inside the callback. Abbruchlaeuft is set only while the cancel entry runs and is
  // 0 again when funktionsabbruch returns, so it cannot be checked from outside.
  uint8_t abbruchlaeuft = 0;
  for (E e : einheiten)
    werkzeugeintraege(e).abbruch = [&gerufen, &abbruchlaeuft, e] {
      // The unit is captured by value because the loop variable is gone when the entry is called;
      // the two locals are captured by reference.
      gerufen.push_back(e);
      abbruchlaeuft = Abbruchlaeuft;
    };
  // These codes are not the ones geroutet accepts for Ereignis::abbruch. 120 and 600 reach the
  // pointer unit here although geroutet refuses them, and 39 is refused here although geroutet
  // takes it. The two ways to cancel have to be kept apart when either is changed.
  const std::pair<uint16_t, E> faelle[] = {
      {1, E::zeichnen},     {42, E::zeichnen},   {135, E::zeichnen},      {816, E::zeichnen},  {9, E::flaeche},
      {52, E::flaeche},     {100, E::pfeil},     {120, E::pfeil},         {600, E::pfeil},     {606, E::pfeil},
      {101, E::werkzeug},   {144, E::werkzeug},  {200, E::konstruktion},  {812, E::konstruktion},
      {316, E::messen},     {407, E::verlauf},   {450, E::bitmapwerkzeug}, {508, E::text},
      {0, E::keine},        {13, E::keine},      {39, E::keine},          {55, E::keine},      {132, E::keine},
      {205, E::keine},      {300, E::keine},     {315, E::keine},         {501, E::keine},     {603, E::keine},
      {701, E::keine},      {817, E::keine},
  };
  for (const auto& [code, einheit] : faelle) {
    SCOPED_TRACE(code);
    gerufen.clear();
    Funktionscode = code;
    // The return value tells the caller whether a unit took the cancel; it is false exactly where
    // no entry was called.
    EXPECT_EQ(funktionsabbruch(), einheit != E::keine);
    if (einheit == E::keine) {
      EXPECT_TRUE(gerufen.empty());
    } else {
      EXPECT_EQ(gerufen, std::vector<E>{einheit});
      EXPECT_EQ(abbruchlaeuft, 1);
    }
    // Holds for refused codes too: the flag never stays set after the dispatch.
    EXPECT_EQ(Abbruchlaeuft, 0);
  }
  // The entries refer to locals of this test and would outlive them. There is no fixture here to
  // empty them, so it is done by hand.
  for (E e : einheiten) werkzeugeintraege(e) = {};
  Funktionscode = 0;
}

// ---- help mode, shortcuts, pause ------------------------------------------------

TEST_F(Werkzeuggruppen, HelpButtonAndMenuCommandsSwitchHelpModeAndCursor) {
  std::vector<platform::CursorId> cursor;
  formularcursorsetzen = [&cursor](platform::CursorId c) { cursor.push_back(c); };
  // The click handler reads Down and does not toggle it. The state is therefore set before each
  // call, as the button would have it after a real click.
  el("ToolButton50").Down = true;
  knopfbefehlausfuehren("ToolButton50");
  EXPECT_TRUE(hilfemodus());
  EXPECT_EQ(Formularcursor, platform::crHelp);
  // a menu command in help mode shows its topic and ends help mode
  EXPECT_TRUE(kontexthilfe(10209));
  EXPECT_EQ(hilfe, std::vector<int32_t>{10209});
  EXPECT_FALSE(el("ToolButton50").Down);
  EXPECT_EQ(Formularcursor, platform::crDefault);
  // With help mode over, the same command returns false, which lets the menu command do its normal
  // work.
  EXPECT_FALSE(kontexthilfe(10209));
  // releasing the button by hand gives the arrow back
  el("ToolButton50").Down = true;
  // Called directly instead of by name; pressed gives the help cursor, released gives the default
  // one, and the last cursor recorded has to be the default.
  ToolButton50Click();
  el("ToolButton50").Down = false;
  ToolButton50Click();
  EXPECT_EQ(cursor.back(), platform::crDefault);
  el("Toolbutton161").Down = true;
  Helprefresh("Toolbutton161");
  EXPECT_FALSE(el("Toolbutton161").Down);
  // The hook refers to the local list, which ends with this test.
  formularcursorsetzen = nullptr;
}

TEST_F(Werkzeuggruppen, ShortcutsGoWhileTextOrNumbersAreTyped) {
  // Makes sure there is something to remove; otherwise the checks for empty shortcuts below would
  // pass without menuaus doing anything.
  for (const char* m : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1"}) ASSERT_FALSE(el(m).Shortcut.empty()) << m;
  el("GesamteZeichnung2").Shortcut = "F5";
  menuaus();
  for (const char* m : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1", "GesamteZeichnung2"})
    EXPECT_TRUE(el(m).Shortcut.empty()) << m;
  shortcutsein();
  // shortcutsein is not the full reverse of menuaus: "Entf" comes back, while Tastatur1 stays
  // without its shortcut.
  EXPECT_EQ(el("MarkiertenBereich1").Shortcut, "Entf");
  EXPECT_TRUE(el("Tastatur1").Shortcut.empty());
}

TEST(Pause, HandlesMessagesUntilTheTimeHasPassed) {
  // A clock made by the test, so the number of rounds does not depend on the machine. Only the
  // message hook moves it, by 3 for each round.
  uint32_t tick = 1000;
  lebenshooks().tickzaehler = [&tick] { return tick; };
  int runden = 0;
  nachrichtenverarbeiten = [&] {
    ++runden;
    tick += 3;
  };
  // A wait of 0 must return without handling a single message.
  pause(0);
  EXPECT_EQ(runden, 0);
  pause(10);
  EXPECT_EQ(runden, 4);  // 3, 6, 9 are short of 10
  // a clock that jumps back ends the wait instead of waiting for ever
  nachrichtenverarbeiten = [&] { tick -= 50; };
  // The clock goes from 1012 to 962, behind the start of the wait, and would need many more rounds
  // of that kind to reach the end; returning at all is the check.
  pause(100);
  // Both hooks refer to locals here, and the next test requires them to be empty.
  nachrichtenverarbeiten = nullptr;
  lebenshooks().tickzaehler = nullptr;
}

// The same wait with the clock and the message pump the start leaves in
// place (it installs neither): it lasts its time by the system's clock, and
// the window system's messages are handled meanwhile.
TEST(Pause, WithTheProgramsOwnClockAndPumpHandlesMessagesMeanwhile) {
  // With a hook left over from another test this one would not reach the program's own clock and
  // pump, so it stops at once.
  ASSERT_FALSE(nachrichtenverarbeiten);
  ASSERT_FALSE(lebenshooks().tickzaehler);
  QApplication& anwendung = testhilfe::qtAnwendung();
  bool behandelt = false;
  // A timer of 0 ms fires only when Qt next handles events. Nothing but pause does so here, so the
  // flag proves that messages were handled during the wait.
  QTimer::singleShot(0, &anwendung, [&behandelt] { behandelt = true; });
  QElapsedTimer uhr;
  uhr.start();
  pause(20);
  EXPECT_TRUE(behandelt);
  // One millisecond less than asked, as elapsed counts whole milliseconds and this clock is not
  // the one pause reads.
  EXPECT_GE(uhr.elapsed(), 19);
}

// ---- numeric option fields ----------------------------------------------------

TEST_F(Werkzeuggruppen, OptionFieldsKeepTheirValueOnEntryAndTakeItOnExit) {
  // Units per millimetre. With the layer's scale at 0 the drawing scale of 1:100 applies to
  // lengths, as the row for FSpinEdit8 shows.
  Einheitenfaktor = 0.001;  // metres
  Massstab = 100;
  aktuellesPlanteil = 1;
  Planteilmassstab[1] = 0;
  el("FSpinEdit6").Text = "30";
  zahlfeldbetreten("FSpinEdit6");
  // The value on entry is kept in the field's slot, so that Esc can bring it back later.
  EXPECT_EQ(Zahlenfeldwerte[5], 30);
  EXPECT_EQ(Zahlenfeldaktiv, 1);
  // The Del shortcut has to go while a number is typed, or the key would delete the marked area
  // instead of a digit.
  EXPECT_TRUE(el("MarkiertenBereich1").Shortcut.empty());

  struct Fall {
    const char* feld;
    const char* text;
    // Text after leaving the field: limited to its range and written in its number of decimals, so
    // "400" becomes "360.00" and the comma in "12,5" a point.
    const char* danach;
    std::function<double()> global;
    // Value of the global, which for lengths is in millimetres on paper: 0 is raised to 0.001 m,
    // that is 1 mm, and at 1:100 this gives 0.01.
    double wert;
  } faelle[] = {
      {"FSpinEdit6", "400", "360.00", [] { return Konstruktionswinkel; }, 360},
      {"FSpinEdit1", "-500", "-360.00", [] { return double(Hilfslinienwinkel); }, -360},
      {"FSpinEdit7", "150", "100.00", [] { return Konstruktionsteilung; }, 100},
      {"FSpinEdit2", "12,5", "12.50", [] { return double(Hilfslinienteilung); }, 12.5},
      {"FSpinEdit8", "5", "5.0000", [] { return Fasenlaenge; }, 50},  // 5 m on 1:100 are 50 mm
      {"FSpinEdit9", "0", "0.0010", [] { return Abrundungsradius; }, 0.01},
      {"FSpinEdit10", "7.6", "8", [] { return 0.0; }, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.feld);
    zahlfeldbetreten(f.feld);
    el(f.feld).Text = f.text;
    zahlfeldverlassen(el, f.feld);
    EXPECT_EQ(Zahlenfeldaktiv, 0);
    EXPECT_EQ(el("MarkiertenBereich1").Shortcut, "Entf");
    EXPECT_EQ(el(f.feld).Text, f.danach);
    // FSpinEdit10 has no global in this table; for it only the rounding of 7.6 to 8 is checked.
    if (std::string(f.feld) != "FSpinEdit10") EXPECT_NEAR(f.global(), f.wert, 1e-9);
  }
  // the radius fields keep the Del shortcut
  zahlfeldbetreten("FSpinEdit22");
  EXPECT_EQ(Zahlenfeldaktiv, 0);
  EXPECT_EQ(el("MarkiertenBereich1").Shortcut, "Entf");
}

TEST_F(Werkzeuggruppen, EscGivesTheEnteredFieldItsValueBack) {
  TFenster f;
  Fenster = &f;
  auto& h = core::hauptfenster();
  // Replaces the hook from SetUp, since FormKeyDown works on the window's own controls and the
  // field functions must see the same ones.
  h.elemente = [&f]() -> core::Steuerelemente* { return &f.el; };
  f.el("FSpinEdit7").Text = "40";
  zahlfeldbetreten("FSpinEdit7");
  f.el("FSpinEdit7").Text = "75";
  f.Fokus = "FSpinEdit7";
  int32_t taste = platform::vk::ESCAPE;
  f.FormKeyDown(taste, 0);
  // The 40 from entry is back, not the typed 75, and it is written in the general number format.
  EXPECT_EQ(f.el("FSpinEdit7").Text, core::zahlallgemein(40));
  EXPECT_EQ(Zahlenfeldaktiv, 0);
  // The focus has to leave the field, or further keys would still go into it after the entry has
  // ended.
  EXPECT_EQ(f.Fokus, "dummy");
  // a field without a slot keeps what was typed
  f.el("FSpinEdit4").Text = "10";
  zahlfeldbetreten("FSpinEdit4");
  f.el("FSpinEdit4").Text = "20";
  f.Fokus = "FSpinEdit4";
  taste = platform::vk::ESCAPE;
  f.FormKeyDown(taste, 0);
  EXPECT_EQ(f.el("FSpinEdit4").Text, "20");
  EXPECT_EQ(Zahlenfeldaktiv, 0);
  // The window is a local of this test, so the global pointer must not keep its address.
  Fenster = nullptr;
}

TEST_F(Werkzeuggruppen, LengthFieldsFollowTheLayerScaleAndUnit) {
  Einheitenfaktor = 0.1;  // cm
  Einheitentext = "cm";
  Massstab = 100;
  aktuellesPlanteil = 3;
  // The layer's own scale is set and goes before the drawing scale of 100.
  Planteilmassstab[3] = 50;
  initabstandpanel(el);
  initabstandpanel2(el);
  EXPECT_DOUBLE_EQ(feldbereich("FSpinEdit3").unten, -500000);
  EXPECT_DOUBLE_EQ(feldbereich("FSpinEdit3").oben, 500000);
  EXPECT_DOUBLE_EQ(feldbereich("FSpinEdit5").oben, 50000);
  EXPECT_EQ(el("Label26").Caption, "cm");
  Fasenlaenge = 20;  // mm
  initfasenpanel(el);
  // 20 mm at 1:50 are 1000 mm, times 0.1 gives 100 cm. With the drawing scale it would have been
  // 200.
  EXPECT_EQ(el("FSpinEdit8").Text, "100");  // 20 mm at 1:50 in cm
  // SetUp does not hand these two to sichern, so they are put back by hand. A scale of 0 means the
  // layer has none of its own.
  Planteilmassstab[3] = 0;
  aktuellesPlanteil = 1;
}

// With more than one division the ratio has no effect, so its field is locked and grey; back at a
// count of 1 it can be edited again.
TEST_F(Werkzeuggruppen, CountsGreyTheDivisionRatio) {
  el("FSpinEdit2").Text = "30";
  el("hlanzahl").Text = "3";
  knopfbefehlausfuehren("hlanzahl");
  EXPECT_FALSE(el("FSpinEdit2").Enabled);
  EXPECT_EQ(el("FSpinEdit2").Fontcolor, platform::Color(12632256));
  // Cleared so that the 30 checked at the end must have been read back from the field's text when
  // the count returned to 1.
  Hilfslinienteilung = 0;
  el("hlanzahl").Text = "1";
  knopfbefehlausfuehren("hlanzahl");
  EXPECT_TRUE(el("FSpinEdit2").Enabled);
  EXPECT_EQ(el("FSpinEdit2").Fontcolor, platform::clBlack);
  EXPECT_EQ(Hilfslinienteilung, 30);
}

TEST_F(Werkzeuggruppen, AnglePresetTurnsCoordinatesGridAndSwitchesTheRulersOff) {
  int lineale = 0;
  linealumschalten = [&lineale] { ++lineale; };
  Linealanzeige = 1;
  // Chooses the tool that turns the grid with the coordinates, so the 45 degrees of the next
  // button reach both angles.
  knopfbefehlausfuehren("ToolButton111");
  knopfbefehlausfuehren("SpeedButton10");
  EXPECT_EQ(Koordinatenwinkel, 45);
  EXPECT_EQ(Rasterwinkel, 45);
  // Rulers are shown, so the turn switches them once, and their command is locked as long as the
  // angle is not 0.
  EXPECT_EQ(lineale, 1);
  EXPECT_FALSE(el("Lineal1").Enabled);
  // Set by the test because its hook only counts and does not switch the rulers itself.
  Linealanzeige = 0;
  knopfbefehlausfuehren("SpeedButton13");
  EXPECT_EQ(Koordinatenwinkel, 0);
  EXPECT_TRUE(el("Lineal1").Enabled);
  // the coordinate system alone leaves the grid
  knopfbefehlausfuehren("ToolButton107");
  knopfbefehlausfuehren("SpeedButton11");
  EXPECT_EQ(Koordinatenwinkel, 90);
  // Still the 0 from SpeedButton13: after ToolButton107 only the coordinate angle changes.
  EXPECT_EQ(Rasterwinkel, 0);
  linealumschalten = nullptr;
  Koordinatenwinkel = Rasterwinkel = 0;
}

TEST_F(Werkzeuggruppen, WallWidthsKeepAnEmptyBoxAndFallBackOnText) {
  // SetUp does not register this unit.
  architekturknoepfeinstallieren();
  Einheitenfaktor = 0.1;
  Wandstaerke = 240;
  core::Steuerelement& box = el("ComboBox14");
  // No list entry is chosen, so the typed text decides.
  box.ItemIndex = -1;
  // The rows build on each other. The empty text keeps 240; "17,5" cm at 0.1 cm per mm gives 175
  // mm; "0" then gives 365 and not 175, so the fallback is a fixed width and not the last one.
  const std::pair<const char*, double> faelle[] = {{"", 240}, {"abc", 365}, {"17,5", 175}, {"0", 365}};
  for (const auto& [text, mm] : faelle) {
    box.Text = text;
    knopfbefehlausfuehren("ComboBox14");
    EXPECT_DOUBLE_EQ(Wandstaerke, mm) << text;
  }
  // hatched walls show the hatch list
  knopfbefehlausfuehren("RadioButton6");
  EXPECT_TRUE(el("Schraffurpanel").Visible);
  knopfbefehlausfuehren("RadioButton5");
  EXPECT_FALSE(el("Schraffurpanel").Visible);
  // One layout for showing the hatch list and one for hiding it; the wall widths above cause none.
  EXPECT_EQ(layouts, 2);
}

// ---- repaint of the panels and the command-state update ---------------------------

TEST_F(Werkzeuggruppen, TheRepaintTakesTheVisibleToolPanelsAndAlwaysTheMainToolBar) {
  // the pointer panel shows after creation: only the main tool bar
  EXPECT_EQ(refreshpanels(el), std::vector<std::string>{"Panel3"});
  knopfbefehlausfuehren("Toolbutton161");
  EXPECT_EQ(refreshpanels(el), (std::vector<std::string>{"Linienpanel", "Panel3"}));
  // the zoom and text panels hold no option controls to repaint
  for (const char* gruppe : {"Toolbutton23", "Toolbutton162"}) {
    // The group's panel is visible after this click, yet it must not appear in the list.
    knopfbefehlausfuehren(gruppe);
    EXPECT_EQ(refreshpanels(el), std::vector<std::string>{"Panel3"}) << gruppe;
  }
  // in the order of the list, whatever order they were shown in
  el("Architekturpanel").Visible = true;
  el("Nullpunktpanel").Visible = true;
  EXPECT_EQ(refreshpanels(el), (std::vector<std::string>{"Nullpunktpanel", "Architekturpanel", "Panel3"}));
}

TEST(Befehlsstatus, TheMouseOverTheGroupBarOrTheMainToolBarStartsTheUpdate) {
  for (auto* bewegung : {&Panel21MouseMove, &Panel3MouseMove}) {
    core::Zeitgeber Timer6{100, true};
    // Created running and then stopped, so that Enabled afterwards proves the mouse handler
    // started it.
    Timer6.setEnabled(false);
    Befehlsstatusfaellig = 0;
    bewegung(Timer6);
    EXPECT_TRUE(Timer6.Enabled());
    EXPECT_EQ(Befehlsstatusfaellig, 1);
  }
  Befehlsstatusfaellig = 0;
}

// ---- window size and task bar ---------------------------------------------------

TEST(Taskleiste, HeightOfThePanelBesideTheWorkArea) {
  struct Fall {
    // Screen height, then top and height of the work area. The result is the screen height less
    // the work area's height, 1024 - 996 = 28, wherever the panel lies; a difference of 0 gives
    // -1.
    int32_t hoehe, oben, arbeitshoehe, ergebnis;
  } faelle[] = {
      {1024, 0, 984, 40},   // panel at the bottom
      {1024, 28, 996, 28},  // panel at the top
      {1024, 0, 1024, -1},  // no panel
      {0, 0, 0, -1},        // no screen
  };
  for (const Fall& f : faelle) {
    platform::ScreenMetrics m;
    m.height = f.hoehe;
    m.workArea = {0, f.oben, 1280, f.arbeitshoehe};
    EXPECT_EQ(GetTaskbarHeight(m), f.ergebnis) << f.hoehe << " " << f.oben << " " << f.arbeitshoehe;
  }
}

TEST_F(Werkzeuggruppen, TheSnapBarSeparatorsNeedAWindowOf800PixelsHeight) {
  // the separators stand in the snap bar, between its groups of buttons
  std::vector<std::string> fangleiste;
  for (const Leistenelement& e : leistenelemente())
    if (std::string(e.leiste) == "Fangen") fangleiste.push_back(e.name);
  const auto stelle = [&](const char* n) {
    return std::find(fangleiste.begin(), fangleiste.end(), n) - fangleiste.begin();
  };
  // For an unknown name stelle returns the size of the list, so a smaller result means the
  // separator was found in the snap bar.
  for (const char* t : fangleistentrennerliste()) EXPECT_LT(stelle(t), std::ssize(fangleiste)) << t;
  EXPECT_LT(stelle("ToolButton26"), stelle("Panel2"));
  EXPECT_LT(stelle("Panel2"), stelle("ToolButton44"));
  EXPECT_LT(stelle("ToolButton195"), stelle("Panel14"));
  EXPECT_LT(stelle("Panel4"), stelle("ToolButton185"));
  // a window made smaller and larger again, across the limit and along it
  struct Fall {
    int32_t hoehe;
    // geaendert is the expected return value: true only when this height changed the visibility.
    // It depends on the row before, so 799 gives true and the still lower height after it gives
    // false.
    bool sichtbar, geaendert;
  } faelle[] = {
      {917, true, false},  // the designed height: shown already
      {799, false, true},  {Mindesthoehe, false, false}, {800, true, true},
      {1600, true, false}, {600, false, true},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(fangleistentrenner(el, f.hoehe), f.geaendert) << f.hoehe;
    for (const char* t : fangleistentrennerliste()) EXPECT_EQ(el(t).Visible, f.sichtbar) << t << " " << f.hoehe;
  }
}

// The polygon's "Definition über" group on a panel made narrower and wider:
// it gives way once its right edge + 4 passes the right part, comes back with
// room only while the polygon tool runs, and never shows for another tool.
TEST(Werkzeugleisten, VieleckgruppeWeichtDemRechtenTeil) {
  core::Steuerelemente el;
  // Shown at first, so the first row finds nothing to change.
  el("RadioGroup4").Visible = true;
  struct Fall {
    int32_t links, breite, rechterteil, code;
    // Example for the limit: 600 + 120 + 4 = 724, which still fits a right part at 724 but not one
    // at 723.
    bool sichtbar, geaendert;
  } faelle[] = {
      {600, 120, 900, 37, true, false},   // room to spare
      {600, 120, 724, 37, true, false},   // exactly 4 pixels apart
      {600, 120, 723, 37, false, true},   // one pixel closer
      {600, 120, 500, 37, false, false},  // under the right part
      {600, 120, 1400, 41, false, false}, // room again, but another tool
      {600, 120, 1400, 37, true, true},   // the polygon tool again
      {640, 130, 770, 37, false, true},   // the controls before it grew
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(vieleckgruppeplatzieren(el, f.links, f.breite, f.rechterteil, f.code), f.geaendert)
        << f.links << " " << f.rechterteil << " " << f.code;
    EXPECT_EQ(el("RadioGroup4").Visible, f.sichtbar) << f.links << " " << f.rechterteil << " " << f.code;
    // The positions are set in every row, also when the group is hidden, so it stands in the right
    // place once it comes back.
    EXPECT_EQ(el("RadioGroup4").Left, f.links);
    EXPECT_EQ(el("RadioGroup4").Width, f.breite);
    EXPECT_EQ(el("Panel26").Left, f.rechterteil);
  }
}

// A bar locked as a whole locks its controls: the line bar by its own name,
// the file bar at the front of the main bar by "ToolBar1"; the main bar's
// layer controls stay usable.
TEST(Werkzeugleisten, GesperrteLeisteSperrtIhreElemente) {
  core::Steuerelemente el;
  struct Fall {
    const char* leiste;
    const char* element;
    // Expected while ToolBar1 and the line bar are locked. On Panel3 the answer depends on the
    // control: ToolButton1 is locked with the file bar, SpeedButton74 is not.
    bool frei;
  } faelle[] = {
      {"Panel3", "ToolButton1", false},   {"Panel3", "toolbutton3", false},
      {"Panel3", "ToolButton50", false},  {"Panel3", "SpeedButton74", true},
      {"ToolBar3_Linien", "ToolButton119", false}, {"ToolBar7_flaechen", "ToolButton62", true},
  };
  // Checked before anything is locked, so that a false below comes from the bars.
  for (const Fall& f : faelle) EXPECT_TRUE(leistefreigegeben(el, f.leiste, f.element)) << f.element;
  el("ToolBar1").Enabled = false;
  el("ToolBar3_Linien").Enabled = false;
  for (const Fall& f : faelle) EXPECT_EQ(leistefreigegeben(el, f.leiste, f.element), f.frei) << f.element;
  // The lock lives only in the bar's own flag: setting it again frees the controls without
  // touching them one by one.
  el("ToolBar1").Enabled = true;
  el("ToolBar3_Linien").Enabled = true;
  for (const Fall& f : faelle) EXPECT_TRUE(leistefreigegeben(el, f.leiste, f.element)) << f.element;
}

TEST(Werkzeugleisten, EachToolBarBelongsToAPanelOfTheGroupBar) {
  std::vector<std::string> leisten;
  for (const Leistenelement& e : leistenelemente()) {
    const std::string panel = leistenpanel(e.leiste);
    // A bar that stands outside the tool panels, such as Panel3, has an empty name here and is not
    // checked.
    if (panel.empty()) continue;
    bool bekannt = false;
    for (const char* p : werkzeugpanels()) bekannt = bekannt || panel == p;
    EXPECT_TRUE(bekannt) << e.leiste;
  }
  EXPECT_EQ(leistenpanel("ToolBar3_Linien"), "Linienpanel");
  EXPECT_EQ(leistenpanel("Panel3"), "");
}

}  // namespace
}  // namespace kv::app
