// File menu, recent files, About box with the configuration backup, and the
// drawing statistics.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/dateibefehle.h"
#include "app/einstellungsdatei.h"
#include "app/fenster_befehle.h"
#include "commands/datei_befehle.h"
#include "commands/fangen_befehle.h"
#include "commands/info_konfiguration.h"
#include "commands/info_statistik.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/undo.h"
#include "files/export.h"
#include "layers/ebenen.h"
#include "platform/fehlendedienste.h"
#include "tests/commands/befehlstest.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;
using platform::MsgResult;

namespace {

std::string inhalt(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The DWG converter: records what it was started with.
class Konverter : public platform::Converter {
 public:
  Konverter() : Converter("") { vorher_ = platform::setDwgConverter(this); }
  ~Konverter() override { platform::setDwgConverter(vorher_); }
  bool available() const override { return true; }
  bool start(const std::vector<std::string>& args) override {
    starts.push_back(args);
    return true;
  }
  std::vector<std::vector<std::string>> starts;

 private:
  Converter* vorher_;
};

class Dateibefehle : public testhilfe::Befehlstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and what closing the drawing sets besides
  void SetUp() override {
    Befehlstest::SetUp();
    stand_.sichern(Bezugspunktx, Bezugspunkty, Bezugspunktvorgabex, Bezugspunktvorgabey, Eingabepunktx, Eingabepunkty,
                   Blattx, Blatty, Blattanzahl, aktuellesBlatt, Koordinatenwinkel, Rasterwinkel);
    core::Speichernfragetext = "Wollen Sie die aktuelle Zeichnung jetzt speichern?";
    core::Planteilpraefix = "Ebene ";
    core::Folienpraefix = "Unterebene ";
    core::SaveDialog1.FileName.clear();
    Dateiliste.fill("");
    Programmpfad = (ordner_ / "").string();
    Geaendert = 0;
    Dateizugriff = 0;
    Speichernabgebrochen = 0;
    Autosaveloeschen = 0;
    Einstellungenschreiben = 1;
    ringspeichersperre = 0;
    app::befehlsdienste().projektdatenzelle = [this](int32_t s, int32_t z, const std::string& t) {
      zellen.push_back(std::to_string(s) + "," + std::to_string(z) + " " + t);
    };
  }
  void TearDown() override {
    app::befehlsdienste() = {};
    files::exportdienste().vazschreiben = nullptr;
    commands::dateibefehlshaken() = {};
    Einstellungenschreiben = 1;
    Befehlstest::TearDown();
  }
  std::vector<std::string> zellen;
};

// In help mode every File menu command shows its topic and does nothing else.
TEST_F(Dateibefehle, DateimenueImHilfemodus) {
  const std::pair<const char*, int32_t> faelle[] = {
      {"PlanSchlieen1", 10103}, {"DXF2", 10110},         {"DXFexportieren1", 10110}, {"WMF3", 10111},
      {"DWG1", 10127},          {"DWGexportieren1", 10127}, {"Daz1", 10120},        {"Schriftfeld1", 10130},
      {"NeuesSchriftfeld1", 10129}, {"Projektoptionen1", 526},
  };
  core::linieanlegen(0, 0, 0, 0, 10, 10, 0);
  Geaendert = 1;
  Planteilname.fill("");
  for (const auto& [name, thema] : faelle) {
    SCOPED_TRACE(name);
    themen.clear();
    hilfemodus = true;
    ausfuehren(name);
    EXPECT_EQ(themen, std::vector<int32_t>{thema});
    EXPECT_FALSE(hilfemodus);
  }
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(core::Objektanzahl, 1);
  EXPECT_TRUE(Planteilname[1].empty());
  EXPECT_EQ(DWGexportaktiv, 0);
}

// "Zeichnung schließen": unchanged drawings go without a question, "No"
// discards without a second one, "Cancel", a cancelled save and a save that
// wrote nothing (full disk) keep all.
TEST_F(Dateibefehle, ZeichnungSchliessen) {
  struct Fall {
    const char* name;
    uint8_t geaendert;
    std::vector<MsgResult> antworten;
    bool speichernabbrechen;
    size_t fragen;
    bool geschlossen;
    bool schreibfehler = false;
  };
  const Fall faelle[] = {
      {"unveraendert", 0, {}, false, 0, true},
      {"nein", 1, {MsgResult::No}, false, 1, true},
      {"abbrechen", 1, {MsgResult::Cancel}, false, 1, false},
      {"ja, Speichern abgebrochen", 1, {MsgResult::Yes}, true, 1, false},
      {"ja, gespeichert", 1, {MsgResult::Yes}, false, 1, true},
      {"ja, Speichern schlägt fehl", 1, {MsgResult::Yes}, false, 1, false, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    test::leerezeichnungimschritt1();
    core::linieanlegen(0, 0, 0, 0, 10, 10, 0);
    zellen.clear();
    meldungen.shown.clear();
    meldungen.answers.assign(fall.antworten.begin(), fall.antworten.end());
    Geaendert = fall.geaendert;
    f.el("Sichern1").Enabled = false;
    int32_t gespeichert = 0;
    core::fensterdienste().speichernunterdialog = [&] {
      ++gespeichert;
      Speichernabgebrochen = fall.speichernabbrechen ? 1 : 0;
      if (!fall.speichernabbrechen && !fall.schreibfehler) Geaendert = 0;
    };
    ausfuehren("PlanSchlieen1");
    EXPECT_EQ(meldungen.shown.size(), fall.fragen);
    if (fall.fragen) EXPECT_EQ(meldungen.shown[0].text, core::Speichernfragetext);
    EXPECT_EQ(gespeichert, fall.antworten == std::vector<MsgResult>{MsgResult::Yes} ? 1 : 0);
    EXPECT_EQ(core::Objektanzahl, fall.geschlossen ? 0 : 1);
    if (fall.geschlossen)
      EXPECT_EQ(zellen, std::vector<std::string>{"1,10 " + app::heute()});
    else
      EXPECT_TRUE(zellen.empty());
  }
}

TEST_F(Dateibefehle, DwgExportUebergibtDieVazDateiDemKonverter) {
  Konverter konverter;
  std::vector<std::string> geschrieben;
  files::exportdienste().vazschreiben = [&] {
    EXPECT_EQ(DWGexportaktiv, 1);
    EXPECT_EQ(DWGexportmodus, 1);
    geschrieben.push_back(core::SaveDialog1.FileName);
  };
  // never saved: the program's DWGExport folder
  ausfuehren("DWG1");
  const std::string neu = Programmpfad + "DWGExport/Neue_Zeichnung.vaz";
  EXPECT_EQ(geschrieben, std::vector<std::string>{neu});
  EXPECT_EQ(core::SaveDialog1.FileName, neu);
  ASSERT_EQ(konverter.starts.size(), 1u);
  EXPECT_EQ(konverter.starts[0], std::vector<std::string>{neu});
  EXPECT_EQ(DWGexportaktiv, 0);
  EXPECT_EQ(DWGexportmodus, 0);

  // a named drawing: the VAZ file lies next to it
  core::SaveDialog1.FileName = "/daten/plan.kxz";
  ausfuehren("DWGexportieren1");
  EXPECT_EQ(geschrieben.back(), "/daten/plan.vaz");
  EXPECT_EQ(konverter.starts.back(), std::vector<std::string>{"/daten/plan.vaz"});

  // a VAZ file that cannot be written is not handed on
  files::exportdienste().vazschreiben = [] { throw std::runtime_error("voll"); };
  ausfuehren("DWG1");
  EXPECT_EQ(konverter.starts.size(), 2u);
  EXPECT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(DWGexportaktiv, 0);
}

TEST_F(Dateibefehle, NeuesSchriftfeldInDerErstenFreienEbene) {
  std::string antwort;
  std::vector<std::string> fragen;
  commands::dateibefehlshaken().dateneingabe = [&](commands::TDateneingabe& d) {
    fragen.push_back(d.Caption + "|" + d.Frage);
    d.Antwort = antwort;
  };
  Planteilname.fill("");
  Planteilname[1] = "Grundriss";
  Planteilname[2] = "Schnitt";
  Massstab = 50;
  Folienname[3][7] = "alt";
  antwort = "Kopf";
  ausfuehren("NeuesSchriftfeld1");
  EXPECT_EQ(fragen, std::vector<std::string>{"Neues Schriftfeld erstellen|Bitte geben Sie den Namen für das neue "
                                             "Schriftfeld ein."});
  EXPECT_EQ(Planteilname[3], "Kopf");
  EXPECT_EQ(aktuellesPlanteil, 3);
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(Planteilfolie[3], 1);
  EXPECT_EQ(Planteilmassstab[3], 50);
  EXPECT_EQ(Schriftfeldebene[3], 1);
  EXPECT_TRUE(Folienname[3][7].empty());

  antwort.clear();
  ausfuehren("NeuesSchriftfeld1");
  EXPECT_EQ(Planteilname[4], "Neues Schriftfeld");

  // every layer in use: nothing happens
  Planteilname.fill("belegt");
  aktuellesPlanteil = 1;
  ausfuehren("NeuesSchriftfeld1");
  EXPECT_EQ(aktuellesPlanteil, 1);
  Planteilname.fill("");
  Schriftfeldebene.fill(0);
}

// The reference size of the measure panel stays the same in millimetres when
// the drawing options change the display unit.
TEST_F(Dateibefehle, ZeichnungsoptionenHaltenDieBezugsgroesse) {
  f.el("CheckBox20").Visible = true;
  f.el("FSpinEdit20").Text = "250";
  Einheitenfaktor = 1;
  Einheitentext = "mm";
  commands::dateibefehlshaken().projektoptionen = [] {
    Einheitenfaktor = 0.1;
    Einheitentext = "cm";
    return true;
  };
  ausfuehren("Projektoptionen1");
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(f.el("FSpinEdit20").Text, "25");
  EXPECT_EQ(f.el("Label68").Caption, "cm");
}

// The recent-files list: the most recent first, six at most.
TEST_F(Dateibefehle, ZuletztGeoeffneteDateien) {
  auto liste = [] { return std::vector<std::string>(Dateiliste.begin() + 1, Dateiliste.end()); };
  for (const char* d : {"/f", "/e", "/d", "/c", "/b", "/a"}) f.ringspeicher(d);
  EXPECT_EQ(liste(), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e", "/f"}));
  EXPECT_TRUE(f.el("Datei61").Visible);
  EXPECT_TRUE(f.el("N14").Visible);

  f.ringspeicher("/A");  // entry 1 again: unchanged, its letter case too
  EXPECT_EQ(liste(), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e", "/f"}));
  f.ringspeicher("/D");  // entry 4 moves up, 5 and 6 stay
  EXPECT_EQ(liste(), (std::vector<std::string>{"/D", "/a", "/b", "/c", "/e", "/f"}));
  f.ringspeicher("/g");  // a seventh drops the oldest
  EXPECT_EQ(liste(), (std::vector<std::string>{"/g", "/D", "/a", "/b", "/c", "/e"}));

  ringspeichersperre = 1;  // a template opened on start-up does not enter
  f.ringspeicher("/vorlage");
  EXPECT_EQ(Dateiliste[1], "/g");
  ringspeichersperre = 0;
}

TEST(Konfigurationssicherung, NameDerSicherung) {
  EXPECT_EQ(commands::konfigurationssicherungsname("/home/a/app_user.ini"), "/home/a/app_user.DAT");
  EXPECT_EQ(commands::konfigurationssicherungsname(""), "");
}

// Backup, restore and reset of the settings file in the About box.
TEST_F(Dateibefehle, KonfigurationSichernWiederherstellenZuruecksetzen) {
  std::vector<std::vector<std::string>> starts;
  auto vorher = commands::neustartstarter();
  commands::neustartstarter() = [&](const std::string& p, const std::vector<std::string>& a) {
    starts.push_back({p});
    starts.back().insert(starts.back().end(), a.begin(), a.end());
    return true;
  };
  const std::string dat = commands::konfigurationssicherungsname(datei_);
  commands::Tinfo info;

  // no settings file yet: the backup fails with a warning
  info.Button3Click();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text,
            "Sicherung der Konfiguration gescheitert. Die Datei \"" + datei_ + "\" kann nicht gelesen werden.");
  info.FormShow();
  EXPECT_FALSE(info.Wiederherstellenaktiv);

  dateischreiben("[Dateien]\nDatei0=/a.kxz\n");
  info.Button3Click();
  EXPECT_EQ(meldungen.shown.back().text, "Konfiguration erfolgreiche gesichert.");
  EXPECT_TRUE(info.Wiederherstellenaktiv);
  EXPECT_EQ(inhalt(dat), "[Dateien]\nDatei0=/a.kxz\n");
  commands::Tinfo neu;
  neu.FormShow();
  EXPECT_TRUE(neu.Wiederherstellenaktiv);

  // cancelled confirmations change nothing
  dateischreiben("[Dateien]\nDatei0=/b.kxz\n");
  meldungen.answers = {MsgResult::Cancel, MsgResult::Cancel};
  info.Button4Click();
  info.Button5Click();
  EXPECT_EQ(dateilesen(), "[Dateien]\nDatei0=/b.kxz\n");
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Einstellungenschreiben, 1);

  // confirmed, but the restart stops at the changed drawing's save, which
  // writes nothing: the settings file stays, and the exit will write it
  Aufbaufertig = 1;
  Geaendert = 1;
  meldungen.answers = {MsgResult::OK, MsgResult::OK};
  info.Button4Click();
  info.Button5Click();
  EXPECT_EQ(dateilesen(), "[Dateien]\nDatei0=/b.kxz\n");
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Einstellungenschreiben, 1);
  Geaendert = 0;

  // restore: the backup over the settings, which the restart leaves alone
  Aufbaufertig = 1;
  meldungen.answers = {MsgResult::OK};
  info.Button4Click();
  EXPECT_EQ(dateilesen(), "[Dateien]\nDatei0=/a.kxz\n");
  EXPECT_EQ(Einstellungenschreiben, 0);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].back(), "RESET");
  EXPECT_EQ(meldungen.shown.back().text,
            "Nach der Wiederherstellung der Grundeinstellung wird das Programm neu gestartet.");

  // reset: the settings file goes
  Einstellungenschreiben = 1;
  meldungen.answers = {MsgResult::OK};
  info.Button5Click();
  EXPECT_FALSE(fs::exists(datei_));
  EXPECT_EQ(Einstellungenschreiben, 0);
  EXPECT_EQ(starts.size(), 2u);
  Aufbaufertig = 0;
  commands::neustartstarter() = vorher;
}

// Entries in the drawing and entries kept only for undo and redo.
TEST_F(Dateibefehle, ZeichnungsstatistikZaehltNachArtUndStufe) {
  // a line created in the current step
  auto linie = [](double y) {
    core::linieanlegen(0, 0, 0, y, 10, y, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  };
  linie(0);
  linie(5);
  // the first line deleted: it stays for undo
  core::setzemarkierung(1, 1);
  core::markierteloeschenundo();
  // a third line in a step that is undone again
  core::undoschrittanlegen();
  linie(9);
  core::undoausfuehren();

  commands::TZeichnungsstatistik s;
  s.FormShow();
  EXPECT_EQ(s.anzeige[0], (std::array<std::string, 4>{"", "Zeichnung", "Undo-/Redospeicher", "Gesamt"}));
  EXPECT_EQ(s.anzeige[7], (std::array<std::string, 4>{"Linien", "1", "2", "3"}));
  EXPECT_EQ(s.anzeige[1], (std::array<std::string, 4>{"Bemaßungen", "0", "0", "0"}));
  EXPECT_EQ(s.anzeige[14], (std::array<std::string, 4>{"Gesamt", "1", "2", "3"}));
  EXPECT_EQ(s.anzeige[13][0], "Wandobjekte");
}

// A move keeps the former places for undo: by a whole copy or, for plain
// lines, a position list; the statistics count both alike.
TEST_F(Dateibefehle, ZeichnungsstatistikZaehltVerschobeneLinienEinmal) {
  for (void (*kopie)() : {static_cast<void (*)()>(&core::undokopieanlegen), &core::undolagekopieanlegen}) {
    test::leerezeichnungimschritt1();
    core::undoschrittanlegen();
    for (double y : {0.0, 5.0, 9.0}) {
      core::linieanlegen(0, 0, 0, y, 10, y, 0);
      core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    }
    core::setzemarkierung(1, 1);
    core::setzemarkierung(3, 1);
    kopie();
    commands::TZeichnungsstatistik s;
    s.FormShow();
    EXPECT_EQ(s.anzeige[7], (std::array<std::string, 4>{"Linien", "3", "2", "5"}));
    EXPECT_EQ(s.anzeige[14], (std::array<std::string, 4>{"Gesamt", "3", "2", "5"}));
    // and again after the move was undone
    core::undoausfuehren();
    s.FormShow();
    EXPECT_EQ(s.anzeige[7], (std::array<std::string, 4>{"Linien", "3", "2", "5"}));
  }
}

}  // namespace
