// The engineering panel: label macros run quietly from the engineering
// folder, module dialogs give the view and the active layer back, and
// modules that are not installed are reported.
#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "commands/benutzermenues.h"
#include "commands/ingenieurpanel.h"
#include "core/global/ansicht.h"
#include "core/global/dateien.h"
#include "core/global/ebenen.h"
#include "core/global/fenster.h"
#include "core/global/status.h"
#include "core/global/werkzeug.h"
#include "macro/maschine.h"
#include "tests/commands/befehlstest.h"
#include "tests/dateiwahl.h"
#include "commands/befehle.h"
#include "tests/import/binder_dateien.h"
#include "core/objektspeicher.h"
#include "core/global.h"

namespace d3_ingenieurpanel_test {

using namespace kv;
using namespace kv::commands;

// Presses the panel's buttons by name and compares the global state during a run with the state
// after it. SetUp puts a hook in the place of the macro runner; it only records the macro file,
// the paths and the quiet flag as they stand at the moment of the call. Module dialogs are reached
// through the functions in ingenieurdienste(), which start out empty and which a test fills with
// its own lambda. These lambdas refer to the fixture or to locals of a test, so TearDown empties
// both sets of hooks.
class Ingenieurpaneltest : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    ingenieurdienste() = {};
    global::Ingpfad = (ordner_ / "ing").string() + "/";
    global::Makropfad = "/makros/";
    global::gesicherterMakropfad.clear();
    global::Makrolaeuft = 0;
    global::stilleAusfuehrung = 0;
    f.el("Makropanel").Visible = false;
    // The values are recorded before the throw, so a failing run still leaves one entry in each
    // list and can be counted.
    benutzermenuehaken().makrolauf = [this] {
      datei.push_back(macro::Makrodatei);
      pfad.push_back(global::Makropfad);
      gesichert.push_back(global::gesicherterMakropfad);
      still.push_back(global::stilleAusfuehrung);
      if (werfen) throw std::runtime_error("Lauf");
    };
  }
  void TearDown() override {
    ingenieurdienste() = {};
    benutzermenuehaken() = {};
    global::Ingpfad.clear();
    global::Makropfad.clear();
    global::gesicherterMakropfad.clear();
    macro::Makrodatei.clear();
    Befehlstest::TearDown();
  }
  // The macro file of a label button in the engineering folder.
  std::string makroanlegen(int knopf) {
    // ingenieurmakro gives a path relative to Ingpfad that may contain a subfolder, such as
    // "Werkzeuge/Hoehenkote.mak" for button 102. The folder has to be made first, because an
    // ofstream does not create one.
    const std::string p = global::Ingpfad + ingenieurmakro(knopf);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // button is pressed. Its content does not matter, as the hook never reads it.
    std::ofstream(p) << "#\r\n";
    return p;
  }
  std::vector<std::string> datei, pfad, gesichert;
  std::vector<uint8_t> still;
  bool werfen = false;
};

TEST_F(Ingenieurpaneltest, LabelButtonsRunTheirMacroQuietly) {
  struct Fall {
    int knopf;
    const char* datei;
  };
  const Fall faelle[] = {{97, "Positionssymbole/positionssymbol-1.mak"},
                         {100, "Positionssymbole/positionssymbol-4.mak"},
                         {102, "Werkzeuge/Hoehenkote.mak"},
                         {105, "Werkzeuge/Achssystem.mak"}};
  for (const Fall& fall : faelle) {
    // Only this list is emptied, so its size counts the runs of one pass; the others keep growing
    // and are read with back(). Makropfad has to be set again because the button before left it at
    // its own macro's folder.
    datei.clear();
    global::Makropfad = "/makros/";
    const std::string erwartet = global::Ingpfad + fall.datei;
    EXPECT_EQ(makroanlegen(fall.knopf), erwartet);
    ausfuehren("SpeedButton" + std::to_string(fall.knopf));
    ASSERT_EQ(datei.size(), 1u) << fall.knopf;
    EXPECT_EQ(datei[0], erwartet);
    EXPECT_EQ(still.back(), 1);
    EXPECT_EQ(gesichert.back(), "/makros/");
    // Makropfad is not put back after the run: for button 97 it stays at the "Positionssymbole/"
    // folder, the path up to and including the last slash. The former path is found in
    // gesicherterMakropfad.
    EXPECT_EQ(global::Makropfad, erwartet.substr(0, erwartet.rfind('/') + 1));
    EXPECT_EQ(global::stilleAusfuehrung, 0);
    EXPECT_FALSE(f.el("Makropanel").Visible);
  }
  EXPECT_TRUE(meldungen.shown.empty());
}

// The label macros are not shipped with the program: a button whose macro
// is missing says so and names the file it belongs in, and runs nothing.
TEST_F(Ingenieurpaneltest, MissingLabelMacroIsNamedWithItsPlace) {
  const std::pair<int, const char*> knoepfe[] = {
      {97, "Positionsbezeichnung 1"}, {98, "Positionsbezeichnung 2"}, {99, "Positionsbezeichnung 3"},
      {100, "Positionsbezeichnung 4"}, {101, "Schnittbezeichnung"},   {102, "Höhenkote"},
      {103, "Bauteilbezeichnung"},     {104, "Dämmung"},               {105, "Achssystem"}};
  for (const auto& [knopf, name] : knoepfe) {
    meldungen.shown.clear();
    ausfuehren("SpeedButton" + std::to_string(knopf));
    ASSERT_EQ(meldungen.shown.size(), 1u) << knopf;
    const std::string& text = meldungen.shown[0].text;
    // A search with rfind from position 0 can match only at the very start, so the result is 0 for
    // a text with this beginning and npos otherwise.
    EXPECT_EQ(text.rfind(std::string("Das Makro „") + name + "“ ist nicht installiert.", 0), 0u) << text;
    EXPECT_NE(text.find("„" + global::Ingpfad + ingenieurmakro(knopf) + "“"), std::string::npos) << text;
    EXPECT_EQ(text.find("konnte nicht gelesen werden"), std::string::npos) << text;
  }
  EXPECT_TRUE(datei.empty());
  // Without an engineering folder the place is the program folder.
  global::Ingpfad.clear();
  meldungen.shown.clear();
  ausfuehren("SpeedButton104");
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("„" + global::Programmpfad + ingenieurmakro(104) + "“"), std::string::npos);
  EXPECT_TRUE(datei.empty());
}

TEST_F(Ingenieurpaneltest, FailingRunIsSwallowedAndAClickDuringARunIsIgnored) {
  makroanlegen(101);
  makroanlegen(98);
  // The hook throws after recording. The exception must not leave the click, and the quiet flag
  // must be back at 0 although the run did not end normally.
  werfen = true;
  ausfuehren("SpeedButton101");
  EXPECT_EQ(datei.size(), 1u);
  EXPECT_EQ(global::stilleAusfuehrung, 0);
  werfen = false;
  // Button 98 has its macro file, so the running flag alone keeps the click from reaching the
  // hook, and the count stays at 1.
  global::Makrolaeuft = 1;
  ausfuehren("SpeedButton98");
  EXPECT_EQ(datei.size(), 1u);
  global::Makrolaeuft = 0;
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Ingenieurpaneltest, ModulesThatAreNotInstalledAreReported) {
  global::Funktionscode = 100;
  global::aktuellesPlanteil = 3;
  // SetUp left ingenieurdienste() empty, so these ten buttons find no function to call. The tool
  // code must not change on that path.
  for (int knopf = 106; knopf <= 115; ++knopf) {
    meldungen.shown.clear();
    ausfuehren("SpeedButton" + std::to_string(knopf));
    ASSERT_EQ(meldungen.shown.size(), 1u) << knopf;
    EXPECT_NE(meldungen.shown[0].text.find("ist nicht installiert"), std::string::npos) << knopf;
    EXPECT_EQ(global::Funktionscode, 100);
  }
  // The messages are cleared in each pass, so what is left here belongs to button 115.
  EXPECT_EQ(meldungen.shown[0].text, "Das Modul „Import von Brettschichtholzbindern“ ist nicht installiert.");
  EXPECT_TRUE(datei.empty());
}

TEST_F(Ingenieurpaneltest, ModuleDialogGetsToolCodeOneAndGivesViewAndLayerBack) {
  // The starting values differ from those the dialog sets below, so a value that is not given back
  // shows up.
  global::Funktionscode = 100;
  global::Bildursprungx = 120;
  global::Bildursprungy = -40;
  global::Zoomfaktor = 2.5;
  global::aktuellesPlanteil = 3;
  global::aktuelleFolie = 2;
  global::SWSystemaktiv = 0;
  int aufrufe = 0;
  ingenieurdienste().SWDialog = [&] {
    ++aufrufe;
    EXPECT_EQ(global::Funktionscode, 1);
    EXPECT_EQ(global::SWSystemaktiv, 1);
    // While the dialog is open, its entry holds the layer and sub-layer that were active at the
    // click, here 3 and 2; afterwards both are 0 again.
    EXPECT_EQ(Ingenieurebenen[imSW].planteil, 3);
    EXPECT_EQ(Ingenieurebenen[imSW].folie, 2);
    // the dialog works on its own view and layer
    global::Bildursprungx = 0;
    global::Bildursprungy = 0;
    global::Zoomfaktor = 1;
    global::aktuellesPlanteil = 7;
    global::aktuelleFolie = 1;
    // Leaving by an exception shows that everything is given back after a failed dialog too, and
    // that the click itself does not throw.
    throw std::runtime_error("Modul");
  };
  ausfuehren("SpeedButton111");
  EXPECT_EQ(aufrufe, 1);
  EXPECT_EQ(global::Funktionscode, 100);
  EXPECT_EQ(global::Bildursprungx, 120);
  EXPECT_EQ(global::Bildursprungy, -40);
  EXPECT_EQ(global::Zoomfaktor, 2.5);
  EXPECT_EQ(global::aktuellesPlanteil, 3);
  EXPECT_EQ(global::aktuelleFolie, 2);
  EXPECT_EQ(global::SWSystemaktiv, 0);
  EXPECT_EQ(Ingenieurebenen[imSW].planteil, 0);
  EXPECT_EQ(Ingenieurebenen[imSW].folie, 0);
}

TEST_F(Ingenieurpaneltest, FloorPlanButtonsOpenOneDialogInTwoModes) {
  std::vector<Grundrissvorgaben> gesehen;
  std::vector<uint8_t> hl, ds;
  ingenieurdienste().GEDialog = [&](const Grundrissvorgaben& v) {
    gesehen.push_back(v);
    // The flags have to be read inside the dialog, since both are off again once the button's
    // command returns.
    hl.push_back(global::HLSystemaktiv);
    ds.push_back(global::DSSystemaktiv);
  };
  ausfuehren("SpeedButton107");
  ausfuehren("SpeedButton108");
  ASSERT_EQ(gesehen.size(), 2u);
  EXPECT_EQ(gesehen[0].caption, "Grundrisseingabe H-Last-Programm");
  EXPECT_EQ(gesehen[0].Label1, "Grundrissbreite bx");
  EXPECT_EQ(gesehen[0].Button1, "Speichern als Datei H-Lastverteilung (*.a03)");
  EXPECT_EQ(gesehen[0].sichtbar, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(gesehen[1].caption, "Grundrisseingabe Deckenscheibe-Holz");
  EXPECT_EQ(gesehen[1].Label2, "Scheibenhöhe by");
  EXPECT_EQ(gesehen[1].Button1, "Speichern als Datei Deckenscheibe Holz (*.h17)");
  EXPECT_EQ(gesehen[1].sichtbar, (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(gesehen[1].knopftop, 80);
  EXPECT_EQ(hl, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(ds, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(global::HLSystemaktiv + global::DSSystemaktiv, 0);
}

TEST_F(Ingenieurpaneltest, BeamImportReadsThenDraws) {
  std::string folge;
  // Each step appends its word, so the string proves the order and that each ran once; a second
  // reading would give "lesen,lesen,zeichnen".
  ingenieurdienste().BSimportieren = [&] { folge += "lesen,"; };
  ingenieurdienste().BSzeichnungerzeugen = [&] { folge += "zeichnen"; };
  ausfuehren("SpeedButton115");
  EXPECT_EQ(folge, "lesen,zeichnen");
}

// The beam button with its installed readers: the chosen ".d15" file is
// drawn; a cancelled dialog draws nothing, also after an earlier beam.
TEST_F(Ingenieurpaneltest, BeamButtonDrawsTheChosenFile) {
  // Without this call the services would still be empty and button 115 would only report its
  // module as missing.
  benutzermenuesinstallieren();
  global::Massstab = 1;
  global::Planteilmassstab.fill(0);
  global::Einheitenfaktor = 1;
  // This local name hides the fixture's list of macro files for the rest of the test.
  const std::string datei = (ordner_ / "binder.d15").string();
  binder_test::D15 d;
  d.typ = "3";
  d.hap = "120";
  std::ofstream(datei, std::ios::binary) << d.text();
  // Counts the entries that stand in the drawing, not Objektanzahl itself, which may include
  // others. Entries are numbered from 1.
  auto lebend = [] {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  };
  const int32_t vorher = lebend();
  {
    test::Dateiwahl wahl;
    wahl.antwort = datei;
    ausfuehren("SpeedButton115");
  }
  EXPECT_TRUE(meldungen.shown.empty());
  // Outline, two supports, six dimensions, two texts.
  EXPECT_EQ(lebend() - vorher, 11);
  const int32_t danach = lebend();
  {
    // No answer is set, which stands for a cancelled dialog. The call count proves that the dialog
    // did open, so the unchanged drawing is not due to a click without effect.
    test::Dateiwahl abbruch;
    ausfuehren("SpeedButton115");
    EXPECT_EQ(abbruch.aufrufe, 1);
  }
  EXPECT_EQ(lebend(), danach);
}

}  // namespace d3_ingenieurpanel_test
