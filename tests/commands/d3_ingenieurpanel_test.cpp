// The engineering panel: label macros run quietly from the engineering
// folder, module dialogs give the view and the active layer back, and
// modules that are not installed are reported.
#include <array>
#include <stdexcept>
#include <string>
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

namespace d3_ingenieurpanel_test {

using namespace kv;
using namespace kv::commands;

class Ingenieurpaneltest : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    ingenieurdienste() = {};
    global::Ingpfad = "/ing/";
    global::Makropfad = "/makros/";
    global::gesicherterMakropfad.clear();
    global::Makrolaeuft = 0;
    global::stilleAusfuehrung = 0;
    f.el("Makropanel").Visible = false;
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
  std::vector<std::string> datei, pfad, gesichert;
  std::vector<uint8_t> still;
  bool werfen = false;
};

TEST_F(Ingenieurpaneltest, LabelButtonsRunTheirMacroQuietly) {
  struct Fall {
    int knopf;
    const char* datei;
  };
  const Fall faelle[] = {{97, "/ing/Positionssymbole/positionssymbol-1.mak"},
                         {100, "/ing/Positionssymbole/positionssymbol-4.mak"},
                         {102, "/ing/Werkzeuge/Hoehenkote.mak"},
                         {105, "/ing/Werkzeuge/Achssystem.mak"}};
  for (const Fall& fall : faelle) {
    datei.clear();
    global::Makropfad = "/makros/";
    ausfuehren("SpeedButton" + std::to_string(fall.knopf));
    ASSERT_EQ(datei.size(), 1u) << fall.knopf;
    EXPECT_EQ(datei[0], fall.datei);
    EXPECT_EQ(still.back(), 1);
    EXPECT_EQ(gesichert.back(), "/makros/");
    EXPECT_EQ(global::Makropfad, std::string(fall.datei).substr(0, std::string(fall.datei).rfind('/') + 1));
    EXPECT_EQ(global::stilleAusfuehrung, 0);
    EXPECT_FALSE(f.el("Makropanel").Visible);
  }
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Ingenieurpaneltest, FailingRunIsSwallowedAndAClickDuringARunIsIgnored) {
  werfen = true;
  ausfuehren("SpeedButton101");
  EXPECT_EQ(datei.size(), 1u);
  EXPECT_EQ(global::stilleAusfuehrung, 0);
  werfen = false;
  global::Makrolaeuft = 1;
  ausfuehren("SpeedButton98");
  EXPECT_EQ(datei.size(), 1u);
  global::Makrolaeuft = 0;
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Ingenieurpaneltest, ModulesThatAreNotInstalledAreReported) {
  global::Funktionscode = 100;
  global::aktuellesPlanteil = 3;
  for (int knopf = 106; knopf <= 115; ++knopf) {
    meldungen.shown.clear();
    ausfuehren("SpeedButton" + std::to_string(knopf));
    ASSERT_EQ(meldungen.shown.size(), 1u) << knopf;
    EXPECT_NE(meldungen.shown[0].text.find("ist nicht installiert"), std::string::npos) << knopf;
    EXPECT_EQ(global::Funktionscode, 100);
  }
  EXPECT_EQ(meldungen.shown[0].text, "Das Modul „Import von Brettschichtholzbindern“ ist nicht installiert.");
  EXPECT_TRUE(datei.empty());
}

TEST_F(Ingenieurpaneltest, ModuleDialogGetsToolCodeOneAndGivesViewAndLayerBack) {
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
    EXPECT_EQ(Ingenieurebenen[imSW].planteil, 3);
    EXPECT_EQ(Ingenieurebenen[imSW].folie, 2);
    // the dialog works on its own view and layer
    global::Bildursprungx = 0;
    global::Bildursprungy = 0;
    global::Zoomfaktor = 1;
    global::aktuellesPlanteil = 7;
    global::aktuelleFolie = 1;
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
  ingenieurdienste().BSimportieren = [&] { folge += "lesen,"; };
  ingenieurdienste().BSzeichnungerzeugen = [&] { folge += "zeichnen"; };
  ausfuehren("SpeedButton115");
  EXPECT_EQ(folge, "lesen,zeichnen");
}

}  // namespace d3_ingenieurpanel_test
