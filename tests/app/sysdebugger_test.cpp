/*
 * Checks the debugger panel, which lists the drawing's objects and offers a few direct actions on
 * the drawing. The tests place objects in the global tables, set the view switches and then read
 * either single rows and visibility answers or the list kept by the shared panel state. A refresh
 * walks the objects in order, tracks the group depth and asks replaceable services whether an
 * object can be snapped or selected. Because tables, switches and panel state are global, the
 * fixture resets them around each test. The last test attaches the Qt window and checks that state
 * and window follow each other.
 */
#include "app/sysdebugger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/fenster_leben.h"
#include "app/programm.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "testzeichnung.h"
#include "tests/app/apptesthilfen.h"
#include "../platform/tempordner.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;
using app::sysdebugger;

namespace {

// Starts from an empty drawing with the first sublayer remembered for each layer and no layer or
// sublayer selected. SetUp is also called inside a test to begin again between cases.
class Sysdebugger : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Registrierungsstand registrierungen_;  // the start form the unit registers
  void SetUp() override {
    test::leerezeichnung();
    Undoschritt = Redoschritt = 1;
    sysdebugger() = {};
    app::sysdebuggerdienste() = {};
    Anzeigemodus = 0;
    Planteilauswahl.fill(0);
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    for (auto& f : Folienauswahl) f.fill(0);
    // All display switches are on, so a case that turns one off shows the effect of that switch
    // alone.
    Linienanzeige = Flaechenanzeige = Textanzeige = Hilfslinienanzeige = Markerpunktanzeige = 1;
    Polygonanzeige = Schraffuranzeige = Bemassungsanzeige = Bitmapanzeige = Verlaufanzeige = 1;
    Einfuegenziehen = 0;
    Einfuegeanfang = 0;
    aktuellesObjekt = zweitesObjekt = 0;
  }
  void TearDown() override {
    test::leerezeichnung();
    sysdebugger() = {};
    app::sysdebuggerdienste() = {};
  }
};

// Adds a line and returns its table record so that a test can change it further. The defaults put
// it on layer 1, sublayer 1.
tliniendaten& linie(uint8_t ebene = 1, uint8_t folie = 1, int16_t stil = 1) {
  auto& l = test::eintrag(Linienliste, linientabelleerweitern, artLinie, ebene, folie);
  l.x2 = 10;
  l.linienart = stil;
  return l;
}

// A closed shape. The tests use style -1 for one without an outline, which leaves only fill or
// hatch to be seen.
tbogendaten& kreis(int16_t stil) {
  auto& b = test::eintrag(Bogenliste, boegentabelleerweitern, artBogen);
  b.rx = b.ry = 1;
  b.linienart = stil;
  return b;
}

// Group brackets are entries in the object list without a record in a shape table, hence index 0.
// Erstellstufe 1 makes the entry a current one.
void gruppenklammer(Objektarten art) {
  int32_t e = eintragplatzieren();
  Objektart[e] = art;
  Objektindex[e] = 0;
  Erstellstufe[e] = 1;
}

TEST_F(Sysdebugger, ListenzeileInIhrerReihenfolge) {
  linie();
  linie(2).linienart = 7;
  Sicherungsstufe[2] = -1;
  Markiert[1] = 1;
  Rahmenmarkiert[1] = 1;
  aktuellesObjekt = 1;
  zweitesObjekt = 2;
  app::sysdebuggerdienste().objektfangbar = [](int32_t i) { return i == 1; };
  // The second argument is the group depth passed to debuggerzeile; the S appears only if it
  // arrives here as 0.
  app::sysdebuggerdienste().objektwaehlbar = [](int32_t i, int32_t tiefe) { return i == 1 && tiefe == 0; };
  // After the numbers come the marks, then S1 for the current object, the line style, layer and
  // sublayer. In the row for object 2 the missing marks are left out altogether, not replaced by
  // blanks, so the rest moves to the left.
  EXPECT_EQ(app::debuggerzeile(1, 0), "1    1    1    0     *+BFS S1 ST 1 E: 1 UE: 1   ");
  // Another layer is not drawn while only the active layer is shown.
  EXPECT_EQ(app::debuggerzeile(2, 0), "2    1    1    -1      S2 ST 7 E: 2 UE: 1   ");
}

// Anzeigemodus 0 shows the active layer, 1 all layers and 2 the selected ones. Folienmodus makes
// the same choice for the sublayers of one layer, with Planteilfolie naming the remembered
// sublayer in mode 0. Style 55 ignores the active layer but has a switch of its own.
TEST_F(Sysdebugger, GezeichnetUnterDerAnsicht) {
  aktuellesPlanteil = 1;
  struct Fall {
    const char* name;
    uint8_t ebene, folie;
    int16_t stil;
    void (*ansicht)();
    bool gezeichnet;
  };
  const Fall faelle[] = {
      {"aktive Ebene", 1, 1, 1, [] {}, true},
      {"andere Ebene", 2, 1, 1, [] {}, false},
      {"alle Ebenen", 2, 1, 1, [] { Anzeigemodus = 1; }, true},
      {"ausgewählte Ebene", 2, 1, 1, [] { Anzeigemodus = 2, Planteilauswahl[2] = 1; }, true},
      {"nicht ausgewählte Ebene", 2, 1, 1, [] { Anzeigemodus = 2, Planteilauswahl[3] = 1; }, false},
      {"Hilfslinie auf anderer Ebene", 2, 1, 55, [] {}, true},
      {"Hilfslinien aus", 1, 1, 55, [] { Hilfslinienanzeige = 0; }, false},
      {"andere Unterebene", 1, 2, 1, [] {}, false},
      {"alle Unterebenen", 1, 2, 1, [] { Folienmodus[1] = 1; }, true},
      {"ausgewählte Unterebene", 1, 2, 1, [] { Folienmodus[1] = 2, Folienauswahl[1][2] = 1; }, true},
      {"gemerkte Unterebene", 1, 2, 1, [] { Planteilfolie[1] = 2; }, true},
      {"Linien aus", 1, 1, 1, [] { Linienanzeige = 0; }, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case changes global switches, so everything is reset first; otherwise one case would
    // leak into the next.
    SetUp();
    aktuellesPlanteil = 1;
    linie(f.ebene, f.folie, f.stil);
    f.ansicht();
    EXPECT_EQ(app::debuggergezeichnet(1), f.gezeichnet);
  }

  // Closed shapes: filled by the fill or hatch switch, outlines by the line switch.
  SetUp();
  aktuellesPlanteil = 1;
  // Object 1 is a plain fill, object 2 a hatch and object 3 an outline, so each depends on a
  // different switch.
  kreis(-1);
  kreis(-1).schraffur = "ANSI31";
  kreis(1);
  Flaechenanzeige = 0;
  EXPECT_FALSE(app::debuggergezeichnet(1));
  EXPECT_TRUE(app::debuggergezeichnet(2));
  Schraffuranzeige = 0;
  Flaechenanzeige = 1;
  EXPECT_TRUE(app::debuggergezeichnet(1));
  EXPECT_FALSE(app::debuggergezeichnet(2));
  Linienanzeige = 0;
  EXPECT_FALSE(app::debuggergezeichnet(3));

  // Retired entries and the entries of a paste being dragged are not drawn.
  Linienanzeige = 1;
  // The line switch is on again, so it is this value alone that hides object 3.
  Erstellstufe[3] = -1;
  EXPECT_FALSE(app::debuggergezeichnet(3));
  Einfuegenziehen = 1;
  Einfuegeanfang = 2;
  EXPECT_TRUE(app::debuggergezeichnet(1));
  EXPECT_FALSE(app::debuggergezeichnet(2));
}

TEST_F(Sysdebugger, AktualisierungMitGruppentiefe) {
  auto& d = sysdebugger();
  // The list becomes line, group start, line, group end, group start, numbered 1 to 5.
  linie();
  gruppenklammer(artGruppenanfang);
  linie();
  gruppenklammer(artGruppenende);
  gruppenklammer(artGruppenanfang);  // left open
  Undoschritt = 3;
  Redoschritt = 5;
  std::vector<int32_t> tiefen;
  app::sysdebuggerdienste().objektwaehlbar = [&](int32_t, int32_t t) {
    tiefen.push_back(t);
    return false;
  };

  d.FormCreate();
  EXPECT_EQ(d.Objektliste.size(), 5u);
  d.FormActivate();  // automatic refresh off: the labels only
  // FormCreate makes one row per object, and without automatic refresh they keep their
  // placeholder.
  EXPECT_EQ(d.Objektliste[0], "-");
  EXPECT_EQ(d.Label1, "3");
  EXPECT_EQ(d.Label2, "5");
  EXPECT_EQ(d.Label3, "1");

  d.CheckBox1 = true;
  d.FormActivate();
  ASSERT_EQ(d.Objektliste.size(), 5u);
  // rfind with position 0 tests for a prefix, so just the object number and kind are compared.
  EXPECT_EQ(d.Objektliste[2].rfind("3    1    ", 0), 0u);
  // One query per object. A start bracket is reported at the depth outside its group and so is the
  // end bracket; only the line between them has depth 1. The open group at the end does no harm.
  EXPECT_EQ(tiefen, (std::vector<int32_t>{0, 0, 1, 0, 0}));

  d.CheckBox11 = true;
  d.FormActivate();
  ASSERT_EQ(d.Objektliste.size(), 3u);
  // With CheckBox11 on only brackets are listed. The rows keep their object numbers, so row index
  // and object number no longer match.
  EXPECT_EQ(d.Objektliste[0].rfind("2    8    ", 0), 0u);
  EXPECT_EQ(d.Objektliste[1].rfind("4    9    ", 0), 0u);
}

TEST_F(Sysdebugger, ZeigenSchliessenUndZeitgeber) {
  app::TFenster fenster;
  // The global points at a local object and is therefore cleared again before the test ends.
  app::Fenster = &fenster;
  auto& d = sysdebugger();
  Massstab = 50;
  Schutznichtzeichnen = 1;
  d.CheckBox1 = true;
  d.Show();
  EXPECT_TRUE(d.Visible);
  EXPECT_TRUE(fenster.Debugtimer.Enabled());
  EXPECT_EQ(d.Edit1, "50");
  // The check box shows the opposite of Schutznichtzeichnen; closing with it checked writes 0
  // back.
  EXPECT_FALSE(d.CheckBox13);

  // The installed refresh runs on every tick of the Debugtimer.
  app::sysdebuggerinstallieren();
  linie();
  fenster.Debugtimer.ausloesen();
  // The drawing was empty at Show, so this row was brought in by the timer tick.
  EXPECT_EQ(d.Objektliste.size(), 1u);

  d.CheckBox1 = false;
  d.CheckBox1Click();
  EXPECT_FALSE(fenster.Debugtimer.Enabled());

  d.CheckBox4 = true;
  d.CheckBox13 = true;
  d.FormClose();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(Bildaufbauzeitanzeige, 1);
  EXPECT_EQ(Schutznichtzeichnen, 0);
  app::lebenshooks().debuggeraktualisieren = nullptr;
  app::Fenster = nullptr;
  Bildaufbauzeitanzeige = 0;

  bool registriert = false;
  for (const auto& k : app::startformularenerzeugen()) registriert |= k == "Tsysdebugger";
  EXPECT_TRUE(registriert);
}

TEST_F(Sysdebugger, MassstabAendern) {
  auto& d = sysdebugger();
  struct Fall {
    const char* text;
    double massstab;
  };
  // Comma and point both work as separator. Unreadable, empty, zero or negative input leaves the
  // scale at its earlier 100.
  const Fall faelle[] = {{"250", 250}, {"12,5", 12.5}, {"0.5", 0.5}, {"abc", 100}, {"0", 100}, {"-20", 100}, {"", 100}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    Massstab = 100;
    d.Edit1 = f.text;
    d.Button1Click();
    EXPECT_DOUBLE_EQ(Massstab, f.massstab);
  }
}

TEST_F(Sysdebugger, EbenenSchalter) {
  Planteilmassstab[7] = 20;
  Planteilmassstab[250] = 5;
  sysdebugger().Button3Click();
  EXPECT_EQ(Planteilmassstab[7], 0);
  EXPECT_EQ(Planteilmassstab[250], 0);

  sysdebugger().Button2Click();
  EXPECT_EQ(Planteilauswahl[1], 1);
  EXPECT_EQ(Planteilauswahl[250], 1);
  EXPECT_EQ(Folienauswahl[3][250], 1);
}

TEST_F(Sysdebugger, ZeichnungAufsBlatt) {
  Blattx = 100;
  Blatty = 200;
  Blatthoehe = 297;
  // An empty drawing has no extent to align.
  sysdebugger().Button4Click();  // empty drawing: nothing moves, nothing breaks
  auto& a = linie();
  a.x1 = -30, a.y1 = 10, a.x2 = 20, a.y2 = 40;
  auto& b = linie();
  b.x1 = 0, b.y1 = -5, b.x2 = 5, b.y2 = 0;
  // The two lines span x -30 to 20 and y -5 to 40. The shift is 100 + 30 = 130 in x and 200 + 297
  // - 40 = 457 in y, the same for both, so b.y1 becomes -5 + 457 = 452.
  sysdebugger().Button4Click();
  EXPECT_DOUBLE_EQ(a.x1, 100);  // left edge on the sheet's left edge
  EXPECT_DOUBLE_EQ(a.y2, 497);  // top on the sheet's top
  EXPECT_DOUBLE_EQ(b.x1, 130);
  EXPECT_DOUBLE_EQ(b.y1, 452);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 100);
}

TEST_F(Sysdebugger, Patch) {
  EXPECT_EQ(app::debuggerpatch("a-7-7b-7"), "a 7 7b-7");
  EXPECT_EQ(app::debuggerpatch("-7"), "-7");  // the first byte stands alone
  EXPECT_EQ(app::debuggerpatch(""), "");

  testhilfe::Tempordner ordner;
  const std::string alt = Programmpfad;
  Programmpfad = ordner.str();
  EXPECT_FALSE(sysdebugger().Button5Click());  // no file
  std::string daten("x-7\0-7-", 7);
  // The temporary stream closes at the end of this statement, so the data is on disk before the
  // button reads it. Binary mode and the explicit length keep the zero byte.
  std::ofstream(ordner.datei("ccon.txt"), std::ios::binary) << daten;
  EXPECT_TRUE(sysdebugger().Button5Click());
  std::ifstream ein(ordner.datei("ccon2.txt"), std::ios::binary);
  std::string kopie((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kopie, std::string("x 7\0-7-", 7));
  Programmpfad = alt;
}

}  // namespace

#include <QCheckBox>
#include <QListWidget>

#include "app/sysdebugger_form.h"
#include "tests/platform/qtanwendung.h"

namespace {

TEST_F(Sysdebugger, FensterFolgtDemZustand) {
  testhilfe::qtAnwendung();
  linie();
  linie();
  auto& d = sysdebugger();
  d.CheckBox1 = true;
  // Creates the window hidden; Show on the state is what brings it up.
  app::sysdebuggerfensteranlegen();
  auto* f = app::sysdebuggerfenster();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isVisible());
  d.Show();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle().toStdString(), "Systemkern-Debugger");
  auto* liste = f->findChild<QListWidget*>();
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->count(), 2);
  EXPECT_EQ(liste->item(1)->text().toStdString(), d.Objektliste[1]);
  // "Nur Gruppen" clicked in the window reaches the state.
  for (auto* c : f->findChildren<QCheckBox*>())
    if (c->text() == QString::fromUtf8("Nur Gruppen")) c->setChecked(true);
  // The check box in the window was switched, not the state, so this proves the way from window to
  // state.
  EXPECT_TRUE(d.CheckBox11);
  f->close();
  EXPECT_FALSE(d.Visible);
  EXPECT_FALSE(f->isVisible());
  // The state object outlives this test, so its change callback is dropped here.
  d.geaendert = nullptr;
}

}  // namespace
