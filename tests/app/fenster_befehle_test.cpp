// Core commands of the main window: new drawing, open, print, select all,
// delete, bring to front / send to back, the context help and the marker.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "core/formularfabrik.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/gruppieren.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "tests/app/einstellungstest.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

const char* const Frage = "Wollen Sie die aktuelle Zeichnung jetzt speichern?";

class Befehle : public testhilfe::Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Befehle() : Einstellungstest("kvbefehle") {}
  void SetUp() override {
    // what the set-up and the commands set goes back as it was (an open left
    // "in file access" refuses the next test's file commands)
    grundstand_.sichern(core::Speichernfragetext, Geaendert, Dateizugriff, Markierungaktiv, Einzelobjektaktiv,
                        Autostartmakro, Makrostill, Autosicherungloeschen, Notsicherungerfolgt,
                        Letzterzeichnungsordner, Blattanzahl, aktuellesBlatt, Strukturpruefzeit, Funktionscode,
                        Cursorbegrenzung, Optimierterbildaufbau, Rahmenanzeige, Bereichsfunktionen, aktuellesObjekt,
                        objektpunktanzahl, core::Punktanzahl, Ankerx, Ankery, Planteileingeklappt,
                        app::Ebenenmanagerfenster.Visible, Speichernabgebrochen, Bewegungssperre);
    Einstellungstest::SetUp();
    test::leerezeichnung();
    core::Undoschritt = 1;
    core::Redoschritt = 1;
    core::fensterdienste() = {};
    app::befehlsdienste() = {};
    app::lebenshooks() = {};
    app::lebenshooks().tickzaehler = [this] { return uhr; };
    app::Fenster = &f;
    core::Speichernfragetext = Frage;
    auto& d = core::fensterdienste();
    // a save that writes makes the drawing unchanged, as the real one does
    d.Sichern1Click = [this] {
      aufrufe.push_back("Sichern1Click");
      if (!speicherfehler) Geaendert = 0;
    };
    d.speichernunterdialog = [this] {
      aufrufe.push_back("speichernunterdialog");
      Speichernabgebrochen = dialogabbruch ? 1 : 0;
      if (!dialogabbruch && !speicherfehler) Geaendert = 0;
    };
    d.neuezeichnung = [this] { aufrufe.push_back("neuezeichnung"); };
    d.zeichnungoeffnen = [this] {
      aufrufe.push_back("zeichnungoeffnen");
      core::Tinfo.OpenDAZDialog1.FileName = "/daten/plaene/haus.kxz";
    };
    app::befehlsdienste().projektdatenzelle = [this](int32_t s, int32_t z, const std::string& t) {
      aufrufe.push_back("datum " + std::to_string(s) + "," + std::to_string(z));
      datum = t;
    };
    Geaendert = 0;
    Dateizugriff = 0;
    Markierungaktiv = Einzelobjektaktiv = 0;
    Autostartmakro.clear();
    Makrostill = 0;
    Autosicherungloeschen = 0;
    Notsicherungerfolgt = 0;
    Letzterzeichnungsordner = "/alt/";
    core::Tinfo.OpenDAZDialog1.FileName.clear();
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Strukturpruefzeit = 0;
    Funktionscode = 0;
    Cursorbegrenzung = 0;
    Optimierterbildaufbau = 0;
    Rahmenanzeige = Bereichsfunktionen = 0;
    aktuellesObjekt = 0;
    objektpunktanzahl = 0;
    core::Punktanzahl = 0;
    Ankerx = Ankery = -1;
    Planteileingeklappt.fill(0);
    app::Ebenenmanagerfenster.Visible = false;
  }
  void TearDown() override {
    core::fensterdienste() = {};
    app::befehlsdienste() = {};
    app::lebenshooks() = {};
    app::Fenster = nullptr;
    core::Tinfo = {};
    Autostartmakro.clear();
    test::leerezeichnung();
    Einstellungstest::TearDown();
  }
  int32_t linie(double x1, double y1, double x2, double y2) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return core::Objektanzahl;
  }
  app::TFenster f;
  platform::MessageBoxRecorder boxen;
  uint32_t uhr = 500000;
  std::vector<std::string> aufrufe;
  bool dialogabbruch = false;
  bool speicherfehler = false;
  std::string datum;
};

// ---- context help --------------------------------------------------------------

TEST_F(Befehle, HelpModeShowsTheTopicInsteadOfRunning) {
  std::vector<int32_t> themen;
  int aus = 0;
  auto& d = core::fensterdienste();
  d.hilfemodus = [] { return true; };
  d.hilfezeigen = [&](int32_t t) { themen.push_back(t); };
  d.hilfemodusaus = [&] { ++aus; };
  d.druckdialog = [&](int32_t&, int32_t&, int32_t&) {
    aufrufe.push_back("druckdialog");
    return true;
  };
  d.druckereinrichtendialog = [&] {
    aufrufe.push_back("einrichten");
    return true;
  };
  int geschlossen = 0;
  f.ansicht.schliessen = [&] { ++geschlossen; };
  Geaendert = 1;
  const std::pair<std::function<void()>, int32_t> faelle[] = {
      {[&] { f.Neu1Click(); }, 10101},
      {[&] { f.ffnen1Click(); }, 10102},
      {[&] { f.Sichernunter1Click(); }, 10105},
      {[&] { f.DruckerInstallation1Click(); }, 10113},
      {[&] { f.Drucken1Click("Drucken1"); }, 10112},
      {[&] { f.Drucken1Click("Angepastdrucken1"); }, 10115},
      {[&] { f.Beenden1Click(); }, 10114},
      {[&] { f.Farben1Click(); }, 10804},
      {[&] { f.Zeichenstifte1Click(); }, 530},
      {[&] { f.Alles1Click(); }, 10601},
      {[&] { f.MarkiertenBereich1Click(); }, 10209},
  };
  for (const auto& [handler, thema] : faelle) {
    themen.clear();
    aus = 0;
    handler();
    EXPECT_EQ(themen, std::vector<int32_t>{thema});
    EXPECT_EQ(aus, 1) << thema;
  }
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_EQ(geschlossen, 0);
  EXPECT_EQ(Markierungaktiv, 0);

  // without the help mode the window closes
  d.hilfemodus = [] { return false; };
  f.Beenden1Click();
  EXPECT_EQ(geschlossen, 1);
  EXPECT_EQ(themen, std::vector<int32_t>{10209});
}

// ---- new drawing and open ----------------------------------------------------------

TEST_F(Befehle, NewDrawingAsksToSaveAndAlwaysResetsTheState) {
  struct Fall {
    const char* name;
    uint8_t geaendert;
    MsgResult antwort;
    bool sichern1;
    bool abbruch;
    std::vector<std::string> aufrufe;
    bool speicherfehler = false;  // the save writes nothing
  };
  const Fall faelle[] = {
      {"unchanged", 0, MsgResult::OK, true, false, {"datum 1,10", "neuezeichnung"}},
      // a failed save keeps the drawing: no new one over it
      {"yes, save fails", 1, MsgResult::Yes, true, false, {"Sichern1Click"}, true},
      {"yes, save as fails", 1, MsgResult::Yes, false, false, {"speichernunterdialog"}, true},
      {"yes, save", 1, MsgResult::Yes, true, false, {"Sichern1Click", "neuezeichnung"}},
      {"yes, save as", 1, MsgResult::Yes, false, false, {"speichernunterdialog", "neuezeichnung"}},
      {"yes, save as cancelled", 1, MsgResult::Yes, false, true, {"speichernunterdialog"}},
      {"no", 1, MsgResult::No, true, false, {"datum 1,10", "neuezeichnung"}},
      {"cancel", 1, MsgResult::Cancel, true, false, {}},
  };
  schreiben("Speichern", "Automatisch speichern", "0");
  for (const Fall& fall : faelle) {
    aufrufe.clear();
    boxen.shown.clear();
    boxen.answers = {fall.antwort};
    Geaendert = fall.geaendert;
    f.el("Sichern1").Enabled = fall.sichern1;
    dialogabbruch = fall.abbruch;
    speicherfehler = fall.speicherfehler;
    Autosaveaktiv = 1;
    Strukturpruefzeit = 0;
    Funktionscode = 1;
    Befehlsstatussperre = 1;
    f.el("Blattpanel").Visible = true;
    f.Neu1Click();
    EXPECT_EQ(aufrufe, fall.aufrufe) << fall.name;
    ASSERT_EQ(boxen.shown.size(), fall.geaendert) << fall.name;
    if (fall.geaendert) {
      EXPECT_EQ(boxen.shown[0].text, Frage);
      EXPECT_EQ(boxen.shown[0].buttons, MsgButtons::YesNoCancel);
    }
    // in every case: save options reread, structure check, pointer tool
    EXPECT_EQ(Autosaveaktiv, 0) << fall.name;
    EXPECT_EQ(Strukturpruefzeit, int32_t(uhr)) << fall.name;
    EXPECT_EQ(Funktionscode, 100) << fall.name;
    EXPECT_EQ(Kotensymbolgroesse, 5.0) << fall.name;
    EXPECT_EQ(Befehlsstatussperre, 0) << fall.name;
    EXPECT_FALSE(f.el("Blattpanel").Visible) << fall.name;
  }
  EXPECT_EQ(datum.size(), 10u);  // dd.mm.yyyy
}

TEST_F(Befehle, NewDrawingStartsTheAutostartMacro) {
  std::vector<std::string> makros;
  core::fensterdienste().makrostarten = [&](const std::string& m) { makros.push_back(m); };
  int gelesen = 0;
  app::befehlsdienste().ebenenmanagerlesedaten = [&] { ++gelesen; };
  Autostartmakro = "start.kmk";
  f.el("Makropanel").Visible = false;
  Makrostill = 1;
  f.Neu1Click();
  EXPECT_EQ(makros, std::vector<std::string>{"start.kmk"});
  EXPECT_FALSE(f.el("Makropanel").Visible);
  EXPECT_EQ(gelesen, 0);

  Makrostill = 0;
  app::Ebenenmanagerfenster.Visible = true;
  f.Neu1Click();
  EXPECT_TRUE(f.el("Makropanel").Visible);
  EXPECT_EQ(gelesen, 1);
}

TEST_F(Befehle, OpenByAnswerAndItsFollowUp) {
  struct Fall {
    uint8_t geaendert;
    MsgResult antwort;
    std::vector<std::string> aufrufe;
    bool speicherfehler = false, sichern1 = true, dialogabbruch = false;
  };
  const Fall faelle[] = {
      {0, MsgResult::OK, {"zeichnungoeffnen"}},
      {1, MsgResult::Yes, {"Sichern1Click", "zeichnungoeffnen"}},
      {1, MsgResult::No, {"zeichnungoeffnen"}},
      {1, MsgResult::Cancel, {}},
      // a save that wrote nothing or was cancelled keeps the changed drawing
      {1, MsgResult::Yes, {"Sichern1Click"}, true},
      {1, MsgResult::Yes, {"speichernunterdialog"}, true, false},
      {1, MsgResult::Yes, {"speichernunterdialog"}, false, false, true},
      {1, MsgResult::Yes, {"speichernunterdialog", "zeichnungoeffnen"}, false, false},
  };
  for (const Fall& fall : faelle) {
    aufrufe.clear();
    boxen.answers = {fall.antwort};
    Geaendert = fall.geaendert;
    speicherfehler = fall.speicherfehler;
    dialogabbruch = fall.dialogabbruch;
    Speichernabgebrochen = 1;  // left over from an earlier cancel
    Letzterzeichnungsordner = "/alt/";
    core::Tinfo.OpenDAZDialog1.FileName.clear();
    Strukturpruefzeit = 0;
    Planteileingeklappt[7] = 1;
    f.el("Sichern1").Enabled = fall.sichern1;
    f.el("Undo1").Enabled = true;
    f.ffnen1Click();
    const bool geoeffnet = !fall.aufrufe.empty() && fall.aufrufe.back() == "zeichnungoeffnen";
    EXPECT_EQ(aufrufe, fall.aufrufe);
    EXPECT_EQ(Letzterzeichnungsordner, geoeffnet ? "/daten/plaene/" : "/alt/");
    EXPECT_EQ(Strukturpruefzeit, geoeffnet ? int32_t(uhr) : 0);
    EXPECT_EQ(f.el("Undo1").Enabled, !geoeffnet);
    EXPECT_EQ(Planteileingeklappt[7], 0);  // in every case
  }
  // nothing at all while a file is being accessed
  Dateizugriff = 1;
  aufrufe.clear();
  Planteileingeklappt[7] = 1;
  f.ffnen1Click();
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(Planteileingeklappt[7], 1);
}

// A recent file opens after the save question as "Öffnen" does: never over a
// changed drawing whose save was cancelled or wrote nothing.
TEST_F(Befehle, RecentFileByAnswer) {
  std::vector<std::string> geoeffnet;
  core::fensterdienste().dateioeffnen = [&](const std::string& datei) { geoeffnet.push_back(datei); };
  Dateiliste[2] = "/daten/plaene/b.kxz";
  struct Fall {
    uint8_t geaendert;
    MsgResult antwort;
    bool speicherfehler;
    std::vector<std::string> aufrufe;
    bool offen;
  };
  const Fall faelle[] = {
      {0, MsgResult::OK, false, {}, true},
      {1, MsgResult::No, false, {}, true},
      {1, MsgResult::Cancel, false, {}, false},
      {1, MsgResult::Yes, false, {"Sichern1Click"}, true},
      {1, MsgResult::Yes, true, {"Sichern1Click"}, false},
  };
  for (const Fall& fall : faelle) {
    aufrufe.clear();
    geoeffnet.clear();
    boxen.answers = {fall.antwort};
    Geaendert = fall.geaendert;
    speicherfehler = fall.speicherfehler;
    f.el("Sichern1").Enabled = true;
    f.DateilisteClick(2);
    EXPECT_EQ(aufrufe, fall.aufrufe);
    EXPECT_EQ(geoeffnet, fall.offen ? std::vector<std::string>{"/daten/plaene/b.kxz"} : std::vector<std::string>{});
  }
  core::fensterdienste().dateioeffnen = nullptr;
  Dateiliste[2].clear();
}

TEST_F(Befehle, OpenShowsTheSheetsAndDropsTheAutosaveCopies) {
  const std::string kopie = (ordner_ / "auto.kxz").string(), backup = (ordner_ / "auto.bak").string();
  Autosicherungsdatei = kopie;
  Autosicherungsbackup = backup;
  auto anlegen = [&] {
    std::ofstream(kopie) << "x";
    std::ofstream(backup) << "y";
  };
  struct Fall {
    uint8_t loeschen, notsicherung;
    bool weg;
  };
  for (const Fall& fall : {Fall{1, 0, true}, Fall{0, 0, false}, Fall{1, 1, false}}) {
    anlegen();
    Autosicherungloeschen = fall.loeschen;
    Notsicherungerfolgt = fall.notsicherung;
    f.ffnen1Click();
    EXPECT_EQ(!std::filesystem::exists(kopie), fall.weg);
    EXPECT_EQ(!std::filesystem::exists(backup), fall.weg);
  }

  Blattanzahl = 3;
  aktuellesBlatt = 2;
  Markierungaktiv = 1;
  f.ffnen1Click();
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(f.el("Edit2").Text, "2");
  EXPECT_EQ(f.el("Label74").Caption, "/ 3");
  EXPECT_TRUE(f.el("Blattpanel").Visible);
  Blattanzahl = 1;
  f.ffnen1Click();
  EXPECT_FALSE(f.el("Blattpanel").Visible);
}

// ---- printing ----------------------------------------------------------------

class Drucken : public Befehle {
 protected:
  void SetUp() override {
    Befehle::SetUp();
    for (int32_t b = 1; b <= 3; ++b) Blattdaten[size_t(b)] = {0, 0, 210, 297};
    auto& d = core::fensterdienste();
    d.druckdialog = [this](int32_t& b, int32_t& v, int32_t& bis) {
      voreinstellung = {b, v, bis};
      if (!druckenja) return false;
      b = bereich;
      v = von;
      bis = bisseite;
      return true;
    };
    d.blattdrucken = [this](int32_t v, int32_t b) {
      gedruckt.push_back({v, b});
      ausgabe = Druckausgabe;
      aktuellesBlatt = b;  // printing switches sheets
    };
    d.druckername = [] { return std::string("PDF-Drucker"); };
  }
  bool druckenja = true;
  int32_t bereich = 0, von = 1, bisseite = 1;
  std::array<int32_t, 3> voreinstellung{};
  std::vector<std::pair<int32_t, int32_t>> gedruckt;
  uint8_t ausgabe = 0;
};

TEST_F(Drucken, AllPagesOfThreeSheetsReturnToTheActiveSheet) {
  Blattanzahl = 3;
  aktuellesBlatt = 2;
  f.Drucken1Click("Drucken1");
  EXPECT_TRUE(app::PrintDialog1.Seitenzahlen);
  EXPECT_FALSE(app::PrintDialog1.Auswahl);
  EXPECT_EQ(app::PrintDialog1.MinPage, 1);
  EXPECT_EQ(app::PrintDialog1.MaxPage, 3);
  EXPECT_EQ(voreinstellung[1], 2);  // preset to the active sheet
  EXPECT_EQ(voreinstellung[2], 2);
  EXPECT_EQ(gedruckt, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
  EXPECT_EQ(aktuellesBlatt, 2);
  EXPECT_TRUE(f.el("Blattmenue2").Checked);
  EXPECT_EQ(ausgabe, 1);
  EXPECT_EQ(Druckausgabe, 0);
  EXPECT_EQ(Seitenstossmarken, 1);
  EXPECT_EQ(platform::IniFile(datei_).ReadString("Druckereinstellungen", "Aktiver Drucker)", ""), "PDF-Drucker");
}

TEST_F(Drucken, RangesAndSwitchesFollowTheDialog) {
  struct Fall {
    int32_t blaetter;
    uint8_t markiert;
    int32_t bereich, von, bis;
    std::pair<int32_t, int32_t> gedruckt;
    uint8_t auswahl;
  };
  const Fall faelle[] = {
      {3, 0, 2, 2, 3, {2, 3}, 0},
      {3, 1, 1, 1, 1, {1, 1}, 1},  // selection: sheet 1 only, no sheet switched
      {1, 0, 0, 1, 1, {1, 1}, 0},
      {3, 0, 2, 0, 9, {1, 3}, 0},  // only sheets that exist
  };
  for (const Fall& fall : faelle) {
    gedruckt.clear();
    Blattanzahl = fall.blaetter;
    aktuellesBlatt = 1;
    Markierungaktiv = fall.markiert;
    bereich = fall.bereich;
    von = fall.von;
    bisseite = fall.bis;
    f.Drucken1Click("Drucken1");
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0], fall.gedruckt);
    EXPECT_EQ(Auswahldrucken, fall.auswahl);
    EXPECT_EQ(Markierungdrucken, fall.auswahl);
    EXPECT_EQ(app::PrintDialog1.Auswahl, fall.markiert == 1);
  }
}

TEST_F(Drucken, FittedPrintSwitchAndCancelledDialog) {
  f.Drucken1Click("Angepastdrucken1");
  EXPECT_EQ(Angepasstdrucken, 1);
  f.Drucken1Click("Drucken1");
  EXPECT_EQ(Angepasstdrucken, 0);
  EXPECT_EQ(gedruckt.size(), 2u);

  druckenja = false;
  f.Drucken1Click("Angepastdrucken1");
  EXPECT_EQ(gedruckt.size(), 2u);
  EXPECT_EQ(Angepasstdrucken, 0);
  EXPECT_EQ(Druckausgabe, 0);
}

TEST_F(Drucken, PrinterSetupStoresTheChosenPrinter) {
  int eingerichtet = 0;
  core::fensterdienste().druckereinrichtendialog = [&] {
    ++eingerichtet;
    return true;
  };
  f.DruckerInstallation1Click();
  EXPECT_EQ(eingerichtet, 1);
  EXPECT_EQ(platform::IniFile(datei_).ReadString("Druckereinstellungen", "Aktiver Drucker)", ""), "PDF-Drucker");
}

// ---- marks -------------------------------------------------------------------------

TEST_F(Befehle, SelectAllMarksEverythingAndFramesIt) {
  linie(10, 20, 50, 60);
  linie(-10, 0, 30, 100);
  Zoomfaktor = 2;
  f.Alles1Click();
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(core::Markiert[1], 1);
  EXPECT_EQ(core::Markiert[2], 1);
  EXPECT_EQ(AufgezogenerRahmen, (std::array<double, 4>{-10, 0, 50, 100}));
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{-15, -10, 35, 60}));
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Rahmengezeichnet, 1);
}

TEST_F(Befehle, DeleteRemovesTheMarkedObjectsAsOneStep) {
  const int32_t a = linie(0, 0, 10, 10);
  const int32_t b = linie(20, 0, 40, 10);
  const int32_t c = linie(0, 50, 10, 60);
  core::Markiert[a] = core::Markiert[b] = 1;
  Markierungaktiv = 1;
  Rahmenlinks = 0;
  Rahmenunten = 0;
  Rahmenrechts = 40;
  Rahmenoben = 10;
  int zurueckgesetzt = 0;
  core::fensterdienste().markierungzuruecksetzen = [&] { ++zurueckgesetzt; };
  Ankerx = 5;
  Ankery = -1;
  Klick1 = 0;
  Klick2 = 1;
  const int8_t schritt = core::Undoschritt;
  f.MarkiertenBereich1Click();
  EXPECT_FALSE(core::imzeichnungsstand(a));
  EXPECT_FALSE(core::imzeichnungsstand(b));
  EXPECT_TRUE(core::imzeichnungsstand(c));
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(zurueckgesetzt, 1);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  // the frame to repaint: the marked box in pixels from the world origin, 10 pixels wider each way
  const auto z = [](double welt) { return int32_t(std::lround(welt / Zoomfaktor)); };
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{z(0) - 10, z(0) - 10, z(40) + 10, z(10) + 10}));

  // nothing while a file is being accessed
  core::Markiert[c] = 1;
  Dateizugriff = 1;
  f.MarkiertenBereich1Click();
  EXPECT_TRUE(core::imzeichnungsstand(c));
}

TEST_F(Befehle, DeleteInVertexEditingRemovesTheCurrentVertex) {
  struct Fall {
    core::Objektarten art;
    int32_t punkte, nummer;
    std::vector<double> danach;  // x of the points afterwards
  };
  const Fall faelle[] = {
      {core::artPolygon, 4, 2, {1, 3, 4}},
      {core::artSpline, 5, 1, {2, 3, 4, 5}},
      {core::artVerlauf, 4, 4, {3, 2, 3}},  // the last: the first takes the new last point
      {core::artPolygon, 3, 2, {1, 2, 3}},  // three points stay
      {core::artPolygon, 4, 0, {1, 2, 3, 4}},  // no current vertex
  };
  for (const Fall& fall : faelle) {
    test::leerezeichnung();
    auto& p = test::eintrag(core::Polygonliste, &core::punktlistentabelleerweitern, fall.art);
    (void)p;
    aktuellesObjekt = core::Objektanzahl;
    Funktionscode = 606;
    objektpunktanzahl = fall.punkte;
    core::Punktanzahl = uint16_t(fall.punkte);
    for (int32_t k = 1; k <= fall.punkte; ++k) {
      core::objektpunkteX[k] = k;
      core::objektpunkteY[k] = 10 * k;
    }
    Objektpunktnummer = fall.nummer;
    Klick1 = 1;
    Klick2 = 0;
    f.MarkiertenBereich1Click();
    std::vector<double> x, y;
    for (int32_t k = 1; k <= objektpunktanzahl; ++k) {
      x.push_back(core::objektpunkteX[k]);
      y.push_back(core::objektpunkteY[k] / 10);
    }
    EXPECT_EQ(x, fall.danach) << fall.punkte << "/" << fall.nummer;
    EXPECT_EQ(y, fall.danach) << fall.punkte << "/" << fall.nummer;
    EXPECT_EQ(core::Punktanzahl, fall.danach.size());
    if (fall.punkte > 3) {
      EXPECT_EQ(Klick1, 0);  // the pointer tool waits for its second click
      EXPECT_EQ(Klick2, 1);
    }
  }
}

TEST_F(Befehle, BringToFrontAsksForPartlyMarkedGroups) {
  linie(0, 0, 1, 1);                  // 1
  kv::core::gruppenanfanganfuegen();  // 2
  core::setzeerstellstempel(core::Objektanzahl, 1);
  const int32_t glied = linie(0, 0, 2, 2);  // 3
  kv::core::gruppenendeanfuegen();          // 4
  core::setzeerstellstempel(core::Objektanzahl, 1);
  std::vector<std::string> bewegt;
  core::fensterdienste().nachvornebringen = [&] { bewegt.push_back("vorne"); };
  core::fensterdienste().nachhintenbringen = [&] { bewegt.push_back("hinten"); };

  core::Markiert[glied] = 1;
  Markierungaktiv = 1;
  boxen.answers = {MsgResult::No};
  const int8_t schritt = core::Undoschritt;
  f.Nachvornebringen1Click();
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text,
            "Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\r"
            "Bei Ausführung der Funktion werden die markierten Objekte aus der Gruppe gelöst.\n\r"
            "Wollen Sie die Funktion trotzdem ausführen?");
  EXPECT_EQ(boxen.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(bewegt.empty());
  EXPECT_EQ(core::Undoschritt, schritt);

  boxen.answers = {MsgResult::Yes};
  f.Nachhintenbringen1Click();
  EXPECT_EQ(bewegt, std::vector<std::string>{"hinten"});
  EXPECT_EQ(core::Undoschritt, schritt + 1);

  // a whole group: no question
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Markiert[i] = 0;
  core::Markiert[1] = 1;
  boxen.shown.clear();
  f.Nachvornebringen1Click();
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_EQ(bewegt, (std::vector<std::string>{"hinten", "vorne"}));
}

TEST_F(Befehle, PenDialogOnlyWhenItsFormWasMade) {
  struct Stifteform {};
  static Stifteform* Stifte = nullptr;
  int gezeigt = 0;
  core::fensterdienste().Zeichenstiftedialog = [&] { ++gezeigt; };
  core::formularfabrik().registrieren("stifte", {});
  f.Zeichenstifte1Click();
  EXPECT_EQ(gezeigt, 0);
  core::formularregistrieren<Stifteform>("stifte", Stifte);
  global::Ankerx = global::Ankery = 40;  // a rubber band is on the screen
  core::fensterdienste().Zeichenstiftedialog = [&] {
    ++gezeigt;
    EXPECT_EQ(global::Ankerx, -1);  // erased before the dialog shows
  };
  f.Zeichenstifte1Click();
  EXPECT_EQ(gezeigt, 1);
  EXPECT_NE(Stifte, nullptr);
  core::formularfreigeben();
  core::formularfabrik().registrieren("stifte", {});
}

// ---- small drawing services -------------------------------------------------------

TEST_F(Befehle, MarkerIsADiagonalCrossOf11PixelStrokes) {
  f.zeichenflaechengroesse(40, 40);
  platform::Canvas& c = f.zeichenflaeche();
  c.setPenMode(platform::PenMode::Not);
  c.setPenWidth(1);
  c.setPenStyle(platform::PenStyle::Solid);
  std::vector<uint32_t> vorher;
  auto lesen = [&] {
    std::vector<uint32_t> v;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) v.push_back(c.pixel(x, y));
    return v;
  };
  vorher = lesen();
  Zoomfaktor = 2;
  f.marker(20.9, 41);  // pixel (10.45, 20.5): (10, 20), halves to even
  const std::vector<uint32_t> nachher = lesen();
  std::set<std::pair<int, int>> geaendert, erwartet;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (vorher[size_t(y * 40 + x)] != nachher[size_t(y * 40 + x)]) geaendert.insert({x, y});
  for (int i = 0; i <= 10; ++i) {
    erwartet.insert({5 + i, 15 + i});
    erwartet.insert({16 - i, 15 + i});
  }
  EXPECT_EQ(geaendert, erwartet);
}

}  // namespace
