// File commands: names, save with backup and autosave copy, save as, open
// through the dialog and by name, new drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <cstdio>
#include <utility>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/attribute.h"
#include "core/undo.h"
#include "core/texte.h"
#include "core/systemtexte.h"
#include "app/dateibefehle.h"
#include "files/dateiflags.h"
#include "files/dateinamen.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "files/oeffnendialog.h"
#include "files/zeichnungsdatei.h"
#include "core/projektdaten.h"
#include "layers/ebenen.h"
#include "layers/ebenendienste.h"
#include "platform/filedialog.h"
#include "platform/grossspeicher.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"
#include "tests/eigenerprozess.h"
#include "tests/app/einstellungstest.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;

namespace {

// Answers the file dialogs: with the next name, or Cancel when none is left.
class Dialogantwort : public platform::DialogHandler {
 public:
  Dialogantwort() { vorher_ = platform::setDialogHandler(this); }
  ~Dialogantwort() override { platform::setDialogHandler(vorher_); }
  bool fileDialog(platform::FileDialog& d) override {
    titel.push_back(d.Title);
    vorschlaege.push_back(d.FileName);
    startordner.push_back(d.InitialDir);
    if (namen.empty()) return false;
    d.FileName = namen.front();
    namen.erase(namen.begin());
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
  std::vector<std::string> namen, titel, vorschlaege, startordner;

 private:
  platform::DialogHandler* vorher_;
};

std::string inhalt(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class Dateibefehle : public testhilfe::Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Dateibefehle() : Einstellungstest("kvdateibefehle") {}
  void SetUp() override {
    grundstand_.sichern(Planteilname, Folienname);  // an opened drawing names its own layers
    // and what the set-up and the commands set besides
    grundstand_.sichern(Dateiliste, Geaendert, Beschaeftigt, Dateizugriff, Autosavelaeuft, Sicherheitskopie,
                        Autosaveverzeichnis, Autosavepfad, Autosavedatei, Autosavebackup, Autosaveloeschen,
                        Speichernabgebrochen, Zeichnungeinfuegen, Allesverwerfen, Ladefehler, Nurplanteil, Nurfolie,
                        Zwischenablagekopie, Bewegungssperre, Dezimalanzeige, Letzterzeichnungsordner);
    Einstellungstest::SetUp();
    test::leerezeichnung();
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    app::Fenster = &f;
    core::Programmtitel = "Kartevo";
    core::Neuzeichnungstitel = "Kartevo - <Neue Zeichnung>";
    core::Ladefehlertext = "Die gewählte Datei ist defekt und kann nicht verwendet werden.";
    core::Planteilpraefix = "Ebene ";
    core::Folienpraefix = "Unterebene ";
    core::SaveDialog1.FileName.clear();
    core::Tinfo = {};
    Dateiliste.fill("");
    Geaendert = 1;
    Beschaeftigt = 0;
    Dateizugriff = 0;  // no other file operation running: the commands would refuse
    Stiftbreite.fill(0.25);  // widths a drawing may carry: a saved drawing reads back without a pen warning
    Autosavelaeuft = 0;
    Sicherheitskopie = 1;
    Autosaveverzeichnis = 0;
    Autosavepfad.clear();
    Autosavedatei.clear();
    Autosavebackup.clear();
    Autosaveloeschen = 0;
    Speichernabgebrochen = 0;
    Zeichnungeinfuegen = 0;
    Allesverwerfen = 0;
    Ladefehler = 0;
    Nurplanteil = Nurfolie = Zwischenablagekopie = 0;
    files::OpenDAZDialog1().anzeige = nullptr;
    files::OpenDAZDialog1().FilterIndex = 1;
    app::Speicherdialog().FilterIndex = 1;
    for (auto& z : core::Projektdaten.Zellen) z[1].clear();
    app::dateibefehleinstallieren();
    // A writer that writes safely, or fails as told; a reader that fails as told.
    auto& d = app::dateibefehlsdienste();
    d.zeichnungschreiben = [this] {
      geschrieben.push_back(core::SaveDialog1.FileName);
      if (schreibfehler) return false;
      return platform::dateisicherschreiben(core::SaveDialog1.FileName, "neu");
    };
    d.zeichnungladen = [this](const std::string& datei) {
      gelesen.push_back(datei);
      if (lesefehler) Ladefehler = 1;
    };
    d.fvgimport = [this] { gelesen.push_back("fvg"); };
    d.dvgimport = [this] { gelesen.push_back("zor"); };
    d.vazladen = [this](const std::string& datei) { gelesen.push_back("vaz " + datei); };
  }
  void TearDown() override {
    app::dateibefehlsdienste() = {};
    app::Teilgeladen.clear();
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    app::Fenster = nullptr;
    core::Tinfo = {};
    core::SaveDialog1.FileName.clear();
    test::leerezeichnung();
    Einstellungstest::TearDown();
  }
  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }
  void anlegen(const std::string& name, const std::string& text) const {
    std::ofstream(ordner_ / name, std::ios::binary) << text;
  }

  app::TFenster f;
  platform::MessageBoxRecorder meldungen;
  Dialogantwort dialoge;
  std::vector<std::string> geschrieben, gelesen;
  bool schreibfehler = false, lesefehler = false;
};

TEST(Dateinamen, EndungenSicherungAutosaveUndVorschlag) {
  struct Fall {
    const char* name;
    const char* zeichnung;
    const char* vorschlag;
  };
  const Fall faelle[] = {
      {"/p/plan", "/p/plan.KXZ", "/p/plan.kxz"},
      {"/p/plan.kxz", "/p/plan.kxz", "/p/plan.kxz"},
      {"/p/plan.bild", "/p/plan.KXZ", "/p/plan.kxz"},
      {"/p/Projekt.alt/Haus.kxz", "/p/Projekt.alt/Haus.kxz", "/p/Projekt.alt/Haus.kxz"},
      {"/p/Projekt.alt/Haus", "/p/Projekt.alt/Haus.KXZ", "/p/Projekt.alt/Haus.kxz"},
      {"", ".KXZ", "Neue Zeichnung.kxz"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(app::zeichnungsname(fall.name), fall.zeichnung) << fall.name;
    EXPECT_EQ(app::speichernvorschlag(fall.name), fall.vorschlag) << fall.name;
  }
  EXPECT_EQ(app::autosavename("/Plan/Haus.kxz", ""), "/Plan/Haus_autosave.KXZ");
  EXPECT_EQ(app::autosavename("/Plan/Haus.kxz", "/Kopien"), "/Kopien/Haus_autosave.KXZ");
  EXPECT_EQ(app::autosavename("/Plan/Haus.KXZ", "/Kopien/"), "/Kopien/Haus_autosave.KXZ");
  EXPECT_EQ(app::sicherungsname("/Plan/Haus.kxz"), "/Plan/Haus.BAK");
  EXPECT_EQ(app::sicherungsname("/Plan/Haus_autosave.KXZ"), "/Plan/Haus_autosave.BAK");
}

// The save dialogs propose the drawing's name in their format; a dialog
// that was used before starts from its last name.
TEST(Dateinamen, VorschlagDerSpeicherdialoge) {
  struct Fall {
    const char* bisher;
    const char* zeichnung;
    const char* endung;
    const char* vorschlag;
  };
  const Fall faelle[] = {
      {"", "/p/Haus.kxz", ".pdf", "/p/Haus.pdf"},
      {"", "/p/Haus.KXZ", ".png", "/p/Haus.png"},
      {"", "/p/Projekt.alt/Haus", ".jpg", "/p/Projekt.alt/Haus.jpg"},
      {"", "", ".pdf", "Neue Zeichnung.pdf"},
      {"", "", ".bmp", "Neue Zeichnung.bmp"},
      {"/q/Ansicht.pdf", "/p/Haus.kxz", ".pdf", "/q/Ansicht.pdf"},
      {"/q/Ansicht", "/p/Haus.kxz", ".gif", "/q/Ansicht.gif"},
      {"/q/Ansicht", "", ".png", "/q/Ansicht.png"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(files::dateivorschlag(f.bisher, f.zeichnung, f.endung), f.vorschlag)
        << f.bisher << " | " << f.zeichnung << " | " << f.endung;
}

// The drawing choice of the open dialog and the save dialog's filter read alike.
TEST_F(Dateibefehle, OeffnenUndSpeichernNennenZeichnungenGleich) {
  const auto oeffnen = platform::parseFilter(files::OpenDAZDialog1().Filter);
  const auto speichern = platform::parseFilter(app::Speicherdialog().Filter);
  ASSERT_FALSE(oeffnen.empty());
  ASSERT_EQ(speichern.size(), 1u);
  EXPECT_EQ(oeffnen[0].description, "Kartevo-Zeichnung (*.kxz)");
  EXPECT_EQ(speichern[0].description, oeffnen[0].description);
  EXPECT_TRUE(platform::filterMatches("/p/Haus.KXZ", oeffnen[0]));
  EXPECT_TRUE(platform::filterMatches("/p/Haus.kxz", speichern[0]));
  EXPECT_EQ(platform::nameFilters(files::OpenDAZDialog1().Filter)[0].rfind("Kartevo-Zeichnung (*.kxz) (", 0), 0u);
}

TEST_F(Dateibefehle, SichernErzwingtEndungUndMachtDieZeichnungGespeichert) {
  core::SaveDialog1.FileName = pfad("plan");
  ASSERT_TRUE(app::zeichnungsichern());
  const std::string ziel = pfad("plan.KXZ");
  EXPECT_EQ(geschrieben, std::vector<std::string>{ziel});
  EXPECT_EQ(inhalt(ziel), "neu");
  EXPECT_EQ(core::SaveDialog1.FileName, ziel);
  EXPECT_EQ(core::Tinfo.OpenDAZDialog1.FileName, ziel);
  EXPECT_EQ(f.Caption, "Kartevo - " + ziel);
  EXPECT_EQ(Dateiliste[1], ziel);
  EXPECT_TRUE(f.el("Sichern1").Enabled);
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(Beschaeftigt, 0);
  EXPECT_FALSE(fs::exists(pfad("plan.BAK")));  // the first save of a name makes no backup
}

TEST_F(Dateibefehle, SicherheitskopieNurMitSchalterUndAeltereWirdErsetzt) {
  for (const uint8_t schalter : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(schalter));
    Sicherheitskopie = schalter;
    anlegen("haus.kxz", "erste");
    anlegen("haus.BAK", "uralt");
    core::SaveDialog1.FileName = pfad("haus.kxz");
    ASSERT_TRUE(app::zeichnungsichern());
    EXPECT_EQ(inhalt(pfad("haus.kxz")), "neu");
    EXPECT_EQ(inhalt(pfad("haus.BAK")), schalter ? "erste" : "uralt");
  }
}

TEST_F(Dateibefehle, FehlgeschlagenesSichernLaesstDateiUndAenderungsmarke) {
  anlegen("haus.kxz", "vorher");
  core::SaveDialog1.FileName = pfad("haus.kxz");
  schreibfehler = true;
  EXPECT_FALSE(app::zeichnungsichern());
  // The previous version is still in place (and also in the backup).
  EXPECT_EQ(inhalt(pfad("haus.kxz")), "vorher");
  EXPECT_EQ(inhalt(pfad("haus.BAK")), "vorher");
  EXPECT_EQ(Geaendert, 1);
  EXPECT_TRUE(Dateiliste[1].empty());
  EXPECT_EQ(Beschaeftigt, 0);
}

TEST_F(Dateibefehle, EchterSchreiberMeldetFehlerUndZeichnungBleibtUngespeichert) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  core::SaveDialog1.FileName = pfad("fehlt/haus.kxz");
  EXPECT_FALSE(app::zeichnungsichern());
  ASSERT_FALSE(meldungen.shown.empty());
  EXPECT_NE(meldungen.shown.back().text.find("ist fehlgeschlagen!"), std::string::npos);
  EXPECT_EQ(Geaendert, 1);

  meldungen.shown.clear();
  core::SaveDialog1.FileName = pfad("haus.kxz");
  EXPECT_TRUE(app::zeichnungsichern());
  EXPECT_TRUE(meldungen.shown.empty());
  std::string daten;
  ASSERT_TRUE(files::dateilesen(pfad("haus.kxz"), daten));
  EXPECT_EQ(daten.substr(0, 7), std::string("\6ZEI.01"));
  EXPECT_EQ(Geaendert, 0);
}

// "Beenden", "Ja" through the window's close path and the real writer: a save
// that writes nothing (here a missing folder; a full disk or a read-only file
// fail the same way) keeps the program open with the drawing unsaved; once
// the save works the program ends.
TEST_F(Dateibefehle, BeendenBleibtOffenWennDasSpeichernScheitert) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  Programmende = 1;  // ask
  f.el("Sichern1").Enabled = true;
  core::SaveDialog1.FileName = pfad("fehlt/haus.kxz");
  meldungen.answers.push_back(platform::MsgResult::Yes);
  f.Beenden1Click();
  EXPECT_FALSE(f.Beendet);
  EXPECT_EQ(Geaendert, 1);
  ASSERT_GE(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[0].buttons, platform::MsgButtons::YesNoCancelHelp);
  EXPECT_NE(meldungen.shown.back().text.find("ist fehlgeschlagen!"), std::string::npos);

  meldungen.shown.clear();
  core::SaveDialog1.FileName = pfad("haus.kxz");
  meldungen.answers.push_back(platform::MsgResult::Yes);
  f.Beenden1Click();
  EXPECT_TRUE(f.Beendet);
  EXPECT_EQ(Geaendert, 0);
  EXPECT_TRUE(fs::exists(pfad("haus.kxz")));
}

// A drawing of `n` lines in step 1, changed.
static void zeichnungmitlinien(int n) {
  app::neuezeichnung();
  core::Undoschritt = 1;
  for (int k = 0; k < n; ++k) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.x1 = k;
    l.x2 = k + 100;
    l.y2 = 50;
    core::Erstellstufe[core::Objektanzahl] = 1;
  }
  Geaendert = 1;
}

// Saving over what lies at the name: a link is followed and stays a link, a
// read-only file is refused and kept with its mode, a replaced file keeps its
// mode, and the temporary files that killed saves of the same drawing left
// behind are removed (those of running saves and of other drawings stay).
TEST_F(Dateibefehle, SpeichernFolgtVerknuepfungenUndAchtetDenSchreibschutz) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  zeichnungmitlinien(3);
  fs::create_directories(ordner_ / "echt");
  anlegen("echt/plan.kxz", "alt");
  fs::create_symlink(ordner_ / "echt" / "plan.kxz", ordner_ / "plan.kxz");
  core::SaveDialog1.FileName = pfad("plan.kxz");
  EXPECT_TRUE(app::zeichnungsichern());
  EXPECT_TRUE(fs::is_symlink(ordner_ / "plan.kxz"));
  EXPECT_EQ(inhalt(ordner_ / "echt" / "plan.kxz").substr(0, 7), std::string("\6ZEI.01"));
  EXPECT_EQ(Geaendert, 0);
  // the backup beside the link keeps the old drawing itself
  EXPECT_FALSE(fs::is_symlink(ordner_ / "plan.BAK"));
  EXPECT_EQ(inhalt(ordner_ / "plan.BAK"), "alt");
  Sicherheitskopie = 0;

  // a link whose file is not there yet: the file is made where it points
  fs::create_symlink(ordner_ / "echt" / "neu.kxz", ordner_ / "neu.kxz");
  Geaendert = 1;
  core::SaveDialog1.FileName = pfad("neu.kxz");
  EXPECT_TRUE(app::zeichnungsichern());
  EXPECT_TRUE(fs::is_symlink(ordner_ / "neu.kxz"));
  EXPECT_TRUE(fs::is_regular_file(ordner_ / "echt" / "neu.kxz"));

  // read-only: refused, said so, kept as it was
  anlegen("fest.kxz", "alt");
  fs::permissions(ordner_ / "fest.kxz", fs::perms::owner_read | fs::perms::group_read);
  meldungen.shown.clear();
  Geaendert = 1;
  core::SaveDialog1.FileName = pfad("fest.kxz");
  EXPECT_FALSE(app::zeichnungsichern());
  EXPECT_EQ(inhalt(ordner_ / "fest.kxz"), "alt");
  EXPECT_EQ(fs::status(ordner_ / "fest.kxz").permissions(), fs::perms::owner_read | fs::perms::group_read);
  ASSERT_FALSE(meldungen.shown.empty());
  EXPECT_NE(meldungen.shown.back().text.find("schreibgeschützt"), std::string::npos) << meldungen.shown.back().text;
  EXPECT_EQ(Geaendert, 1);

  // a writable file keeps its mode; stale temporary files go
  anlegen("haus.kxz", "alt");
  const auto modus = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(ordner_ / "haus.kxz", modus);
  const std::string tot = "kartevo-99999999-Ab3dE6gH9jK0.tmp";  // no such process
  anlegen("haus.kxz." + tot, std::string(1000, 'x'));
  anlegen("haus.kxz.tmp99999999", "x");  // a user's file, named as older versions named theirs
  anlegen("haus.kxz.tmp1", "x");
  anlegen("anders.kxz." + tot, "x");  // another drawing's
  anlegen("haus.kxz.tmpfremd", "x");
  core::SaveDialog1.FileName = pfad("haus.kxz");
  EXPECT_TRUE(app::zeichnungsichern());
  EXPECT_EQ(fs::status(ordner_ / "haus.kxz").permissions(), modus);
  EXPECT_FALSE(fs::exists(ordner_ / ("haus.kxz." + tot)));
  EXPECT_TRUE(fs::exists(ordner_ / "haus.kxz.tmp99999999"));
  EXPECT_TRUE(fs::exists(ordner_ / "haus.kxz.tmp1"));
  EXPECT_TRUE(fs::exists(ordner_ / ("anders.kxz." + tot)));
  EXPECT_TRUE(fs::exists(ordner_ / "haus.kxz.tmpfremd"));
  for (const auto& e : fs::directory_iterator(ordner_))
    EXPECT_EQ(e.path().filename().string().find(".kartevo-" + std::to_string(::getpid())), std::string::npos);
}


// A full disk: the save says so, and the drawing stays unsaved. The disk is a
// small memory file system in a mount namespace of a child process; where
// the system allows none the test is skipped.
TEST_F(Dateibefehle, VollerDatentraegerWirdGenannt) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  zeichnungmitlinien(4000);
  const fs::path klein = ordner_ / "klein";
  fs::create_directories(klein);
  const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=64k") != 0) {
      ende = 77;
      return std::string();
    }
    meldungen.shown.clear();
    core::SaveDialog1.FileName = (klein / "plan.kxz").string();
    const bool gespeichert = app::zeichnungsichern();
    std::string b = std::string(gespeichert ? "1" : "0") + std::to_string(int(Geaendert)) + "|";
    for (const auto& m : meldungen.shown) b += m.text + "|";
    bool leer = true;
    for (const auto& e : fs::directory_iterator(klein)) leer = leer && e.path().filename().empty();
    b += leer ? "leer" : "nicht leer";
    return b;
  });
  if (code == 77) GTEST_SKIP() << "no mount namespace here";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(bericht.substr(0, 3), "01|");  // not saved, still changed
  EXPECT_NE(bericht.find("Der Datenträger ist voll"), std::string::npos) << bericht;
  EXPECT_NE(bericht.find("leer"), std::string::npos) << bericht;  // no temporary file left
  EXPECT_EQ(bericht.find("nicht leer"), std::string::npos) << bericht;
}

// Strg+S and the automatic save where nothing can be written name why: a
// folder without the right to write (a read-only disk in a mount namespace
// of a child process, or a folder without write permission for a user who
// is not root) as the folder, also when the file in it could be written; a
// folder that is gone as such. The drawing stays unsaved, the file as it was.
TEST_F(Dateibefehle, NichtGeschriebenSagtWarum) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  zeichnungmitlinien(3);
  const fs::path fest = ordner_ / "fest";
  fs::create_directories(fest);
  std::ofstream(fest / "plan.kxz", std::ios::binary) << "alt";
  const struct {
    const char* name;
    bool nurlesen;      // the folder "fest" is made read-only
    uint8_t autosave;   // the automatic save, its copies in the folder below
    fs::path autosaveordner;
    std::string erwartet;
  } faelle[] = {
      {"Autosave in einen Ordner, den es nicht mehr gibt", false, 1, ordner_ / "weg",
       "Die Datei \"" + (ordner_ / "weg" / "plan_autosave.KXZ").string() +
           "\" kann nicht geschrieben werden. Der Ordner existiert nicht."},
      {"Strg+S im schreibgeschützten Ordner", true, 0, {},
       "Der Ordner \"" + fest.string() + "\" ist schreibgeschützt: Die Datei \"" + (fest / "plan.kxz").string() +
           "\" kann dort nicht gespeichert werden."},
      {"Autosave im schreibgeschützten Ordner", true, 1, fest, "Der Ordner \"" + fest.string() + "\" ist schreibgeschützt"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
      if (fall.nurlesen) {
        const bool root = ::geteuid() == 0;
        if (root ? (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount(fest.c_str(), fest.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                    ::mount(nullptr, fest.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                 : ::chmod(fest.c_str(), 0555) != 0) {
          ende = 77;
          return std::string();
        }
      }
      meldungen.shown.clear();
      Geaendert = 1;
      Autosavelaeuft = fall.autosave;
      Autosaveverzeichnis = fall.autosave;
      Autosavepfad = fall.autosaveordner.string();
      core::SaveDialog1.FileName = (fest / "plan.kxz").string();
      const bool gespeichert = app::zeichnungsichern();
      std::string b = std::string(gespeichert ? "1" : "0") + std::to_string(int(Geaendert)) + "|";
      for (const auto& m : meldungen.shown) b += m.text + "|";
      if (!fall.nurlesen || ::geteuid() == 0) return b;
      (void)::chmod(fest.c_str(), 0755);
      return b;
    });
    if (code == 77) GTEST_SKIP() << "no read-only folder here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(bericht.substr(0, 3), "01|");  // not saved, still changed
    EXPECT_NE(bericht.find(fall.erwartet), std::string::npos) << bericht;
    EXPECT_EQ(bericht.find("Die Datei \"" + (fest / "plan.kxz").string() + "\" ist schreibgeschützt"), std::string::npos)
        << bericht;
    EXPECT_EQ(inhalt(fest / "plan.kxz"), "alt");
  }
}

// Objects that could not be written (here: memory runs out for a large
// picture) leave an incomplete drawing. It does not replace the complete file
// of the last save: it goes beside it, the message names both, and the
// drawing stays unsaved.
TEST_F(Dateibefehle, UnvollstaendigeZeichnungErsetztDieDateiNicht) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  zeichnungmitlinien(3);
  auto& b = test::eintrag(core::Bitmapliste, &core::bitmaptabelleerweitern, core::artBitmap);
  b.x2 = 100, b.y3 = 100;
  b.bildstrom.assign(size_t(96) << 20, 7);  // 96 MB that the writer cannot copy under the limit below
  core::Erstellstufe[core::Objektanzahl] = 1;
  auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
  l.linienart = 1;
  l.x2 = 5;
  core::Erstellstufe[core::Objektanzahl] = 1;
  anlegen("plan.kxz", "vollstaendig");
  Sicherheitskopie = 0;
  const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long seiten = 0;
    if (!f || std::fscanf(f, "%lu", &seiten) != 1) {
      ende = 77;
      return std::string();
    }
    std::fclose(f);
    rlimit grenze{};
    ::getrlimit(RLIMIT_AS, &grenze);
    grenze.rlim_cur = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(48) << 20);
    if (::setrlimit(RLIMIT_AS, &grenze) != 0) {
      ende = 77;
      return std::string();
    }
    meldungen.shown.clear();
    core::SaveDialog1.FileName = pfad("plan.kxz");
    const bool gespeichert = app::zeichnungsichern();
    std::string r = std::string(gespeichert ? "1" : "0") + std::to_string(int(Geaendert)) + "|";
    for (const auto& m : meldungen.shown) r += m.text + "|";
    return r;
  });
  if (code == 77) GTEST_SKIP() << "no address-space limit here";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(bericht.substr(0, 3), "01|");  // not saved, still changed
  EXPECT_NE(bericht.find("Speichern unvollständig: 1 Objekt konnte nicht gespeichert werden!"), std::string::npos)
      << bericht;
  EXPECT_NE(bericht.find("Die Datei " + pfad("plan.kxz") + " wurde nicht ersetzt."), std::string::npos) << bericht;
  EXPECT_EQ(inhalt(pfad("plan.kxz")), "vollstaendig");
  const std::string daneben = pfad("plan_unvollständig.kxz");
  EXPECT_NE(bericht.find(daneben), std::string::npos) << bericht;
  ASSERT_TRUE(fs::exists(daneben));
  EXPECT_EQ(inhalt(daneben).substr(0, 7), std::string("\6ZEI.01"));
}

// Memory runs out while a step adds lines: the emergency save takes the
// step back and writes every finished step to "Notsicherung.kxz", without
// room for the whole file beside the drawing. The drawing fills the memory
// of a child process under an address-space limit.
TEST_F(Dateibefehle, NotsicherungSchreibtAuchOhneSpeicher) {
#if defined(KV_ADRESSPRUEFUNG)
  GTEST_SKIP() << "the checked build's address space cannot be limited";
#endif
  app::dateibefehleinstallieren();  // the drawing writer itself
  files::zeichnungsdateiinstallieren();  // and the emergency save through it
  test::leerezeichnungimschritt1();
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  constexpr int32_t Erster = 2000, Zweiter = 1000;
  // lines as a tool adds them: stamped with the step they belong to
  auto linie = [](int32_t farbe, double x1, double y1, double x2, double y2) {
    core::linieanlegen(farbe, 0, x1, y1, x2, y2, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  };
  for (int32_t k = 0; k < Erster; ++k) linie(0x0000FF, k, 0, k, 10);
  core::undoschrittanlegen();
  for (int32_t k = 0; k < Zweiter; ++k) linie(0x00FF00, k, 20, k + 0.5, 30);
  core::undoschrittanlegen();  // the step that memory ends
  core::SaveDialog1.FileName = pfad("plan.kxz");
  Notsicherungerfolgt = 0;
  const auto [code, bericht] = testhilfe::imkindprozess([&](int& ende) {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long seiten = 0;
    if (!f || std::fscanf(f, "%lu", &seiten) != 1) {
      ende = 77;
      return std::string();
    }
    std::fclose(f);
    rlimit grenze{};
    ::getrlimit(RLIMIT_AS, &grenze);
    grenze.rlim_cur = rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
    if (::setrlimit(RLIMIT_AS, &grenze) != 0) {
      ende = 77;
      return std::string();
    }
    meldungen.shown.clear();
    int64_t n = 0;
    while (Notsicherungerfolgt == 0 && n < 100000000) {
      linie(0xFF0000, double(n % 1000), 40, double(n % 1000), 50);
      ++n;
    }
    std::string r = std::to_string(int(Notsicherungerfolgt)) + "|" + std::to_string(n) + "|";
    for (const auto& m : meldungen.shown) r += m.text + "|";
    return r;
  });
  if (code == 77) GTEST_SKIP() << "no address-space limit here";
  ASSERT_EQ(code, 0);
  ASSERT_EQ(bericht.substr(0, 2), "1|") << bericht;
  EXPECT_EQ(bericht.find("Fehler beim Speichern"), std::string::npos) << bericht;
  EXPECT_EQ(bericht.find("fehlgeschlagen"), std::string::npos) << bericht;
  const std::string kopie = pfad("Notsicherung.kxz");
  ASSERT_TRUE(fs::exists(kopie)) << bericht;
  for (const auto& e : fs::directory_iterator(ordner_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

  // Every line of the two finished steps, none of the step memory ended.
  test::leerezeichnungimschritt1();
  Notsicherungerfolgt = 0;
  meldungen.shown.clear();
  app::dateioeffnen(kopie);
  EXPECT_TRUE(meldungen.shown.empty());
  int32_t blau = 0, gruen = 0, rot = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artLinie) continue;
    int32_t farbe = 0;
    core::holefarbe(i, farbe);
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    if (farbe == 0x0000FF && y1 == 0 && y2 == 10 && x1 == x2 && x1 == blau) ++blau;
    if (farbe == 0x00FF00 && y1 == 20 && y2 == 30 && x2 == x1 + 0.5 && x1 == gruen) ++gruen;
    if (farbe == 0xFF0000) ++rot;
  }
  EXPECT_EQ(blau, Erster);
  EXPECT_EQ(gruen, Zweiter);
  EXPECT_EQ(rot, 0);
  core::zeichnungspeichern = nullptr;
}

TEST_F(Dateibefehle, GespeicherteZeichnungWiederGeoeffnet) {
  app::dateibefehleinstallieren();  // the drawing reader and writer themselves
  app::neuezeichnung();
  auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
  l.linienart = 1;
  l.x2 = 100;
  l.y2 = 50;
  core::Undoschritt = 1;
  core::Erstellstufe[core::Objektanzahl] = 1;
  Geaendert = 1;
  dialoge.namen = {pfad("runde.kxz")};
  app::speichernunterdialog();
  ASSERT_TRUE(fs::exists(pfad("runde.kxz")));
  EXPECT_EQ(Geaendert, 0);
  app::neuezeichnung();
  ASSERT_EQ(core::Objektanzahl, 0);
  app::dateioeffnen(pfad("runde.kxz"));
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(f.Caption, "Kartevo - " + pfad("runde.kxz"));
  EXPECT_TRUE(f.el("Sichern1").Enabled);
  EXPECT_EQ(Planteilname[1], "Ebene 1");
  // The same again through the open dialog, with a preview to show.
  app::neuezeichnung();
  dialoge.namen = {pfad("runde.kxz")};
  app::zeichnungoeffnen();
  EXPECT_EQ(core::Objektanzahl, 1);
  EXPECT_TRUE(files::vorschaulesen(pfad("runde.kxz")).has_value());
}

// A drawing file cut short: the user is told what was read, and the save
// item is off, so that a plain save asks for a name instead of putting the
// stump over the original.
TEST_F(Dateibefehle, AbgeschnitteneZeichnungWirdGemeldetUndNichtUeberschrieben) {
  app::dateibefehleinstallieren();  // the drawing reader and writer themselves
  app::neuezeichnung();
  core::Undoschritt = 1;
  for (int k = 0; k < 5; ++k) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.x2 = 10 + k;
    l.y2 = 50;
    core::Erstellstufe[core::Objektanzahl] = 1;
  }
  dialoge.namen = {pfad("ganz.kxz")};
  app::speichernunterdialog();
  const std::string ganz = inhalt(pfad("ganz.kxz"));
  const size_t letztessatzende = ganz.rfind("{|}");  // closes the last line
  ASSERT_NE(letztessatzende, std::string::npos);
  struct Fall {
    size_t laenge;   // bytes kept
    int objekte;     // lines read
    bool dialog;     // through the open dialog, else by name
  };
  const Fall faelle[] = {
      {letztessatzende - 10, 4, false},  // inside the last line
      {letztessatzende - 10, 4, true},
      {1000, 0, false},  // inside the preview
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.laenge) + (fall.dialog ? " dialog" : " name"));
    anlegen("stumpf.kxz", ganz.substr(0, fall.laenge));
    app::neuezeichnung();
    meldungen.shown.clear();
    f.el("Sichern1").Enabled = true;
    const std::string datei = pfad("stumpf.kxz");
    if (fall.dialog) {
      dialoge.namen = {datei};
      app::zeichnungoeffnen();
    } else {
      app::dateioeffnen(datei);
    }
    EXPECT_EQ(core::Objektanzahl, fall.objekte);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    const std::string& text = meldungen.shown[0].text;
    EXPECT_NE(text.find("Die Zeichnung " + datei + " ist unvollständig oder beschädigt."), std::string::npos)
        << text;
    EXPECT_NE(text.find("Gelesen wurden " + std::to_string(fall.objekte) + " Objekte."), std::string::npos) << text;
    EXPECT_FALSE(f.el("Sichern1").Enabled);
    EXPECT_EQ(core::SaveDialog1.FileName, datei);
  }

  // Saving before the next command goes through save-as; cancelled, the file stays as it was.
  Geaendert = 1;
  meldungen.answers = {platform::MsgResult::Yes};
  dialoge.titel.clear();
  dialoge.vorschlaege.clear();
  dialoge.namen.clear();
  f.ffnen1Click();
  ASSERT_FALSE(dialoge.titel.empty());
  EXPECT_EQ(dialoge.titel[0], "Zeichnung speichern");
  // not the file's own name, which one "Ja" would replace with the part
  EXPECT_EQ(dialoge.vorschlaege[0], pfad("stumpf_unvollständig.kxz"));
  EXPECT_EQ(inhalt(pfad("stumpf.kxz")), ganz.substr(0, 1000));

  // The automatic save puts the part into the autosave copy without a
  // dialog; the file stays, and so does the save item's state.
  dialoge.titel.clear();
  Autosaveaktiv = 1;
  Autosavestart = 0;
  Autosaveintervall = -1;
  Geaendert = 1;
  Klick1 = 1;
  Symbolziehenaktiv = 0;
  f.autosave();
  EXPECT_TRUE(dialoge.titel.empty());
  EXPECT_TRUE(fs::exists(pfad("stumpf_autosave.KXZ")));
  EXPECT_EQ(inhalt(pfad("stumpf.kxz")), ganz.substr(0, 1000));
  EXPECT_FALSE(f.el("Sichern1").Enabled);
  EXPECT_EQ(core::SaveDialog1.FileName, pfad("stumpf.kxz"));
  EXPECT_TRUE(app::teilzeichnung());

  // A whole file opens without a word and can be saved under its name.
  meldungen.shown.clear();
  app::dateioeffnen(pfad("ganz.kxz"));
  EXPECT_EQ(core::Objektanzahl, 5);
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_TRUE(f.el("Sichern1").Enabled);
  EXPECT_FALSE(app::teilzeichnung());
}

// Lines with a coordinate that is no number or infinite are written as they
// are, but the reader cannot take them: the open says how many it left out.
TEST_F(Dateibefehle, UngueltigeKoordinatenWerdenBeimOeffnenGenannt) {
  app::dateibefehleinstallieren();  // the drawing reader and writer themselves
  app::neuezeichnung();
  core::Undoschritt = 1;
  const double nan = std::numeric_limits<double>::quiet_NaN(), unendlich = std::numeric_limits<double>::infinity();
  const double werte[][4] = {{0, 0, 10, 10}, {nan, 0, 10, 10}, {0, 0, -unendlich, 10}, {1e9, -2e8, 5, 5}};
  for (const auto& w : werte) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.x1 = w[0], l.y1 = w[1], l.x2 = w[2], l.y2 = w[3];
    core::Erstellstufe[core::Objektanzahl] = 1;
  }
  dialoge.namen = {pfad("plan.kxz")};
  app::speichernunterdialog();
  app::neuezeichnung();
  meldungen.shown.clear();
  app::dateioeffnen(pfad("plan.kxz"));
  EXPECT_EQ(core::Objektanzahl, 2);
  ASSERT_EQ(meldungen.shown.size(), 1u) << meldungen.shown.front().text;
  const std::string& text = meldungen.shown[0].text;
  EXPECT_NE(text.find("Objekte mit ungültigen Koordinaten (unendlich oder keine Zahl) wurden weggelassen: 2"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Gelesen wurden 2 Objekte."), std::string::npos) << text;
  EXPECT_FALSE(f.el("Sichern1").Enabled);  // a plain save does not put the rest over the file
}

TEST_F(Dateibefehle, AutosaveSchreibtKopieUndBehaeltDenNamen) {
  struct Fall {
    uint8_t verzeichnisaktiv;
    std::string verzeichnis;
    std::string kopie;
  };
  fs::create_directories(ordner_ / "kopien");
  const Fall faelle[] = {
      {0, pfad("kopien"), pfad("haus_autosave.KXZ")},
      {1, "", pfad("haus_autosave.KXZ")},
      {1, pfad("kopien"), pfad("kopien/haus_autosave.KXZ")},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.kopie);
    fs::remove(fall.kopie);
    Autosaveverzeichnis = fall.verzeichnisaktiv;
    Autosavepfad = fall.verzeichnis;
    Autosavelaeuft = 1;
    const std::string name = pfad("haus.kxz");
    core::SaveDialog1.FileName = name;
    f.Caption = "Kartevo - " + name;
    geschrieben.clear();
    ASSERT_TRUE(app::zeichnungsichern());
    EXPECT_EQ(geschrieben, std::vector<std::string>{fall.kopie});
    EXPECT_EQ(Autosavedatei, fall.kopie);
    EXPECT_EQ(core::SaveDialog1.FileName, name);
    EXPECT_EQ(f.Caption, "Kartevo - " + name);
    EXPECT_FALSE(fs::exists(name));
  }
  // A second autosave moves the first copy aside and names the backup.
  Autosaveverzeichnis = 0;
  anlegen("haus_autosave.KXZ", "erste Kopie");
  core::SaveDialog1.FileName = pfad("haus.kxz");
  ASSERT_TRUE(app::zeichnungsichern());
  EXPECT_EQ(Autosavebackup, pfad("haus_autosave.BAK"));
  EXPECT_EQ(inhalt(pfad("haus_autosave.BAK")), "erste Kopie");
}

TEST_F(Dateibefehle, ProgrammbenannteDateiOhneSicherungUndTitel) {
  const std::string programmdatei = pfad("kartevo.KXZ");
  ASSERT_EQ(app::programmzeichnungsname(), programmdatei);
  anlegen("kartevo.KXZ", "alt");
  f.Caption = "vorher";
  core::Tinfo.OpenDAZDialog1.FileName = "/offen.kxz";
  core::SaveDialog1.FileName = programmdatei;
  ASSERT_TRUE(app::zeichnungsichern());
  EXPECT_EQ(f.Caption, "vorher");
  EXPECT_EQ(core::Tinfo.OpenDAZDialog1.FileName, "/offen.kxz");
  EXPECT_FALSE(fs::exists(pfad("kartevo.BAK")));
}

TEST_F(Dateibefehle, ZwischenablagekopieLaesstTitelUndDateiliste) {
  Zwischenablagekopie = 1;
  f.Caption = "vorher";
  core::SaveDialog1.FileName = pfad("temp.kxz");
  ASSERT_TRUE(app::zeichnungsichern());
  EXPECT_EQ(f.Caption, "vorher");
  EXPECT_TRUE(Dateiliste[1].empty());
  EXPECT_EQ(Geaendert, 1);
}

TEST_F(Dateibefehle, SpeichernUnterAbgebrochenLaesstAllesUngespeichert) {
  core::SaveDialog1.FileName = pfad("plan.bild");
  f.Caption = "Kartevo - " + pfad("plan.bild");
  app::speichernunterdialog();
  EXPECT_EQ(Speichernabgebrochen, 1);
  EXPECT_EQ(dialoge.vorschlaege, std::vector<std::string>{pfad("plan.kxz")});
  EXPECT_EQ(core::SaveDialog1.FileName, pfad("plan.bild"));
  EXPECT_EQ(f.Caption, "Kartevo - " + pfad("plan.bild"));
  EXPECT_TRUE(geschrieben.empty());
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(Beschaeftigt, 0);
}

// "Speichern unter" into a folder the program cannot write (here one that
// does not exist; no right to write or a full disk fail the same way),
// through the window's command and the real writer: the message comes, and
// the drawing keeps its old name, title and project names, so that the next
// Strg+S and "Beenden, Ja" save where it was saved before.
TEST_F(Dateibefehle, FehlgeschlagenesSpeichernUnterBehaeltNamenUndTitel) {
  app::dateibefehleinstallieren();  // the drawing writer itself
  anlegen("haus.kxz", "vorher");
  core::SaveDialog1.FileName = pfad("haus.kxz");
  core::Tinfo.OpenDAZDialog1.FileName = pfad("haus.kxz");
  core::Projektdaten.Zellen[11][1] = "haus.kxz";
  f.Caption = "Kartevo - " + pfad("haus.kxz");
  f.el("Sichern1").Enabled = true;
  dialoge.namen = {pfad("fehlt/neu.kxz")};
  f.Sichernunter1Click();
  ASSERT_FALSE(meldungen.shown.empty());
  EXPECT_NE(meldungen.shown.back().text.find("ist fehlgeschlagen!"), std::string::npos);
  EXPECT_EQ(f.Caption, "Kartevo - " + pfad("haus.kxz"));
  EXPECT_EQ(core::SaveDialog1.FileName, pfad("haus.kxz"));
  EXPECT_EQ(core::Tinfo.OpenDAZDialog1.FileName, pfad("haus.kxz"));
  EXPECT_EQ(core::Projektdaten.Zellen[11][1], "haus.kxz");
  EXPECT_TRUE(core::Projektdaten.Zellen[28][1].empty());
  EXPECT_TRUE(Dateiliste[1].empty());
  EXPECT_EQ(Geaendert, 1);

  // Strg+S now saves under the old name
  meldungen.shown.clear();
  Programmende = 1;
  meldungen.answers.push_back(platform::MsgResult::Yes);
  f.Beenden1Click();
  EXPECT_TRUE(f.Beendet);
  EXPECT_TRUE(meldungen.shown.size() == 1u) << meldungen.shown.back().text;
  EXPECT_EQ(Geaendert, 0);
  std::string daten;
  ASSERT_TRUE(files::dateilesen(pfad("haus.kxz"), daten));
  EXPECT_EQ(daten.substr(0, 7), std::string("\6ZEI.01"));
}

// "Zeichnung öffnen" starts in the folder last used: the one a drawing was
// opened from, or the one "Speichern unter" put it into since; a save-as
// that failed leaves the folder of the open.
TEST_F(Dateibefehle, OeffnenBeginntImZuletztBenutztenOrdner) {
  fs::create_directories(ordner_ / "a");
  fs::create_directories(ordner_ / "b");
  anlegen("a/plan.kxz", "vorher");
  const struct {
    const char* name;
    bool geoeffnet;  // a drawing of folder a opened first
    const char* gespeichert;
    const char* start;
  } faelle[] = {
      {"aus a geöffnet, nach b gespeichert", true, "b/neu.kxz", "b/"},
      {"nur nach b gespeichert", false, "b/neu.kxz", "b/"},
      {"aus a geöffnet, Speichern in einen fehlenden Ordner gescheitert", true, "fehlt/neu.kxz", "a/"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Letzterzeichnungsordner.clear();
    Geaendert = 0;
    if (fall.geoeffnet) {
      dialoge.namen = {pfad("a/plan.kxz")};
      f.ffnen1Click();
      ASSERT_EQ(gelesen.back(), pfad("a/plan.kxz"));
    }
    dialoge.namen = {pfad(fall.gespeichert)};
    f.Sichernunter1Click();
    meldungen.shown.clear();
    Geaendert = 0;
    dialoge.startordner.clear();
    f.ffnen1Click();  // cancelled
    ASSERT_EQ(dialoge.startordner.size(), 1u);
    EXPECT_EQ(dialoge.startordner[0], pfad(fall.start));
  }
}

TEST_F(Dateibefehle, SpeichernUnterBeimAutosaveSpeichertNormal) {
  Autosavelaeuft = 1;
  dialoge.namen = {pfad("neu.kxz")};
  app::speichernunterdialog();
  EXPECT_EQ(dialoge.titel, std::vector<std::string>{"Automatisches Speichern..."});
  EXPECT_EQ(dialoge.vorschlaege, std::vector<std::string>{"Neue Zeichnung.kxz"});
  EXPECT_EQ(app::Speicherdialog().Title, "Zeichnung speichern");
  EXPECT_EQ(Autosavelaeuft, 0);
  EXPECT_EQ(geschrieben, std::vector<std::string>{pfad("neu.kxz")});  // no "_autosave"
  EXPECT_EQ(Speichernabgebrochen, 0);
  EXPECT_EQ(core::Projektdaten.Zellen[11][1], "neu.kxz");
  EXPECT_EQ(Geaendert, 0);
  // Saved as once more: the project's first name stays, the current one follows.
  dialoge.namen = {pfad("zwei.kxz")};
  app::speichernunterdialog();
  EXPECT_EQ(core::Projektdaten.Zellen[11][1], "neu.kxz");
  EXPECT_EQ(core::Projektdaten.Zellen[28][1], "zwei.kxz");
}

TEST_F(Dateibefehle, OeffnenNachEndung) {
  struct Fall {
    const char* name;
    std::vector<std::string> gelesen;  // "*" = the file itself
    bool sichern1;
    bool meldung;
  };
  const Fall faelle[] = {
      {"a.kxz", {"*"}, true, false},  {"a.ZEI", {"*"}, true, false},  {"a.daz", {"*"}, true, false},
      {"a.A11", {"*"}, true, false},  {"a.bak", {"*"}, false, false}, {"a.fvg", {"fvg"}, false, false},
      {"a.zor", {"zor"}, false, false}, {"a.xyz", {}, false, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string datei = pfad(fall.name);
    gelesen.clear();
    meldungen.shown.clear();
    Geaendert = 1;
    f.el("Sichern1").Enabled = !fall.sichern1;
    dialoge.namen = {datei};
    app::zeichnungoeffnen();
    std::vector<std::string> erwartet;
    for (const std::string& g : fall.gelesen) erwartet.push_back(g == "*" ? datei : g);
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_EQ(f.el("Sichern1").Enabled, fall.sichern1);
    EXPECT_EQ(Geaendert, 0);
    EXPECT_EQ(Beschaeftigt, 0);
    EXPECT_EQ(Ladefehler, 0);
    if (fall.meldung) {
      ASSERT_EQ(meldungen.shown.size(), 1u);
      EXPECT_EQ(meldungen.shown[0].text, "Datei enthält keine gültige Zeichnung oder ist defekt!");
      EXPECT_EQ(f.Caption, core::Neuzeichnungstitel);  // an empty drawing
      EXPECT_TRUE(core::SaveDialog1.FileName.empty());
    } else {
      EXPECT_TRUE(meldungen.shown.empty());
      EXPECT_EQ(f.Caption, "Kartevo - " + datei);
      EXPECT_EQ(core::SaveDialog1.FileName, datei);
      EXPECT_EQ(Dateiliste[1], datei);
    }
  }
  gelesen.clear();
  dialoge.namen = {pfad("a.vaz")};
  app::zeichnungoeffnen();
  EXPECT_EQ(gelesen, std::vector<std::string>{"vaz " + pfad("a.vaz")});
}

TEST_F(Dateibefehle, OeffnenAbgebrochenAendertNichts) {
  core::SaveDialog1.FileName = "/alt.kxz";
  f.Caption = "Kartevo - /alt.kxz";
  app::zeichnungoeffnen();
  EXPECT_TRUE(gelesen.empty());
  EXPECT_EQ(core::SaveDialog1.FileName, "/alt.kxz");
  EXPECT_EQ(f.Caption, "Kartevo - /alt.kxz");
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(Beschaeftigt, 0);
  EXPECT_TRUE(files::OpenDAZDialog1().FileName.empty());  // the dialog opened with nothing selected
}

TEST_F(Dateibefehle, DefekteDateiGibtMeldungUndLeereZeichnung) {
  lesefehler = true;
  for (const uint8_t verworfen : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(verworfen));
    for (int weg = 0; weg < 2; ++weg) {
      meldungen.shown.clear();
      Allesverwerfen = verworfen;
      Geaendert = 1;
      f.el("Sichern1").Enabled = true;
      if (weg == 0) {
        dialoge.namen = {pfad("kaputt.kxz")};
        app::zeichnungoeffnen();
      } else {
        app::dateioeffnen(pfad("kaputt.kxz"));
      }
      if (verworfen) {
        EXPECT_TRUE(meldungen.shown.empty());
      } else {
        ASSERT_EQ(meldungen.shown.size(), 1u);
        EXPECT_EQ(meldungen.shown[0].text, core::Ladefehlertext);
      }
      // Never left named after the file that was not read.
      EXPECT_TRUE(core::SaveDialog1.FileName.empty());
      EXPECT_FALSE(f.el("Sichern1").Enabled);
      EXPECT_EQ(f.Caption, core::Neuzeichnungstitel);
      EXPECT_EQ(Geaendert, 0);
      EXPECT_EQ(Ladefehler, 0);
      EXPECT_TRUE(Dateiliste[1].empty());
    }
  }
}

TEST_F(Dateibefehle, EinfuegenFehlgeschlagenBehaeltDieZeichnung) {
  core::SaveDialog1.FileName = pfad("haus.kxz");
  Planteilname[1] = "Grundriss";
  Zeichnungeinfuegen = 1;
  lesefehler = true;
  dialoge.namen = {pfad("teil.kxz")};
  app::zeichnungoeffnen();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(core::SaveDialog1.FileName, pfad("haus.kxz"));
  EXPECT_EQ(Planteilname[1], "Grundriss");
  EXPECT_EQ(Geaendert, 1);
  // A successful insert leaves the drawing changed too.
  lesefehler = false;
  meldungen.shown.clear();
  dialoge.namen = {pfad("teil.kxz")};
  app::zeichnungoeffnen();
  EXPECT_TRUE(meldungen.shown.empty());
  EXPECT_EQ(core::SaveDialog1.FileName, pfad("haus.kxz"));
  EXPECT_EQ(Geaendert, 1);
}

TEST_F(Dateibefehle, DateioeffnenNachEndungUndDateiliste) {
  struct Fall {
    const char* name;
    bool gelesen;
    bool sichern1;
  };
  const Fall faelle[] = {
      {"b.kxz", true, true}, {"b.bak", true, false}, {"b.fvg", true, true},
      {"b.zor", true, true}, {"b.A11", false, false}, {"b.txt", false, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string datei = pfad(fall.name);
    gelesen.clear();
    meldungen.shown.clear();
    Geaendert = 1;
    f.el("Sichern1").Enabled = !fall.sichern1;
    app::dateioeffnen(datei);
    EXPECT_EQ(!gelesen.empty(), fall.gelesen);
    EXPECT_EQ(f.el("Sichern1").Enabled, fall.sichern1);
    EXPECT_TRUE(meldungen.shown.empty());
    EXPECT_EQ(Dateiliste[1], datei);
    EXPECT_EQ(core::Tinfo.OpenDAZDialog1.FileName, datei);
    EXPECT_EQ(f.Caption, "Kartevo - " + datei);
    EXPECT_EQ(Geaendert, 0);
    EXPECT_EQ(Beschaeftigt, 0);
  }
  // Opened twice: one entry, at the front.
  app::dateioeffnen(pfad("b.kxz"));
  EXPECT_EQ(Dateiliste[1], pfad("b.kxz"));
  EXPECT_EQ(Dateiliste[2], pfad("b.txt"));
  EXPECT_NE(Dateiliste[6], pfad("b.kxz"));
}

TEST_F(Dateibefehle, GeoeffneteZeichnungAktiviertIhreGespeicherteEbene) {
  layers::ebenendienste().ebenenlistefuellen = [this] { f.ebenenlistefuellen(); };
  layers::ebenendienste().unterebenenlistefuellen = [this] { f.unterebenenlistefuellen(); };
  app::dateibefehlsdienste().zeichnungladen = [](const std::string&) {
    for (auto& name : Planteilname) name.clear();  // a drawing of exactly two layers
    for (int l = 1; l <= 2; ++l) {
      Planteilname[size_t(l)] = "Ebene " + std::to_string(l);
      Folienname[size_t(l)][1] = "A";
      Folienname[size_t(l)][2] = "B";
    }
    aktuellesPlanteil = 2;
    aktuelleFolie = 2;
  };
  app::dateioeffnen(pfad("plan.kxz"));
  layers::ebenendienste() = {};
  EXPECT_EQ(f.el("ComboBox5").Items.size(), 2u);
  EXPECT_EQ(f.el("ComboBox5").ItemIndex, 1);
  EXPECT_EQ(f.el("ComboBox8").ItemIndex, 1);
  EXPECT_EQ(Planteilfolie[2], 2);
  layers::ebenennamenloeschen();
}

TEST_F(Dateibefehle, OeffnenMitAenderungenFragtVorher) {
  core::Tinfo = {};
  Geaendert = 1;
  core::Speichernfragetext = "Wollen Sie die aktuelle Zeichnung jetzt speichern?";
  meldungen.answers = {platform::MsgResult::Cancel, platform::MsgResult::No};
  dialoge.namen = {pfad("x.kxz")};
  f.ffnen1Click();  // Cancel: nothing opened
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, core::Speichernfragetext);
  EXPECT_TRUE(gelesen.empty());
  f.ffnen1Click();  // No: opened without saving
  EXPECT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(gelesen, std::vector<std::string>{pfad("x.kxz")});
  EXPECT_TRUE(geschrieben.empty());
}

TEST_F(Dateibefehle, NeueZeichnungIstLeerUndUnbenannt) {
  core::SaveDialog1.FileName = pfad("alt.kxz");
  f.el("Sichern1").Enabled = true;
  test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
  Planteilname[7] = "Alt";
  Folienname[1][3] = "Alt";
  Zeichnungsbreite = 10000;
  Zeichnungshoehe = 8000;
  Blattanzahl = 1;
  Blattbreite = 297;
  Blatthoehe = 210;
  Blattdaten[1] = {0, 0, 297, 210};
  app::neuezeichnung();
  EXPECT_EQ(core::Objektanzahl, 0);
  EXPECT_TRUE(core::SaveDialog1.FileName.empty());
  EXPECT_EQ(f.Caption, core::Neuzeichnungstitel);
  EXPECT_FALSE(f.el("Sichern1").Enabled);
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(Planteilname[1], "Ebene 1");
  EXPECT_TRUE(Planteilname[7].empty());
  EXPECT_EQ(Folienname[1][1], "Unterebene 1");
  EXPECT_TRUE(Folienname[1][3].empty());
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(Blattanzahl, 1);
  EXPECT_EQ(Blattx, 4852);  // 5000 - 148.5, to the nearest
  EXPECT_EQ(Blatty, 3895);
  EXPECT_EQ(Bezugspunktx, Blattx + 20);
  EXPECT_EQ(Bezugspunkty, Blatty + 210 - 20);
  EXPECT_FALSE(core::Projektdaten.Zellen[10][1].empty());  // today's date
}

TEST_F(Dateibefehle, HakenDesHauptfensters) {
  auto& d = core::fensterdienste();
  ASSERT_TRUE(d.neuezeichnung && d.dateioeffnen && d.zeichnungoeffnen && d.Sichern1Click && d.speichernunterdialog);
  core::SaveDialog1.FileName = pfad("h.kxz");
  d.Sichern1Click();
  EXPECT_EQ(geschrieben, std::vector<std::string>{pfad("h.kxz")});
  d.dateioeffnen(pfad("h.kxz"));
  EXPECT_EQ(gelesen, std::vector<std::string>{pfad("h.kxz")});
}

}  // namespace

#include "import/vorgaenger_dateien.h"

namespace {

// The open command hands FVG and ZOR drawings to their readers: a drawing of
// the kind opens, a file of another kind gets the one message that it holds
// no drawing, a drawing cut short gets the one message saying so.
TEST_F(Dateibefehle, VorgaengerzeichnungenOeffnenMitIhrenLesern) {
  namespace v = vorgaenger_test;
  app::dateibefehleinstallieren();
  const fs::path ordner = fs::temp_directory_path() / "kv_vorgaengeroeffnen";
  fs::create_directories(ordner);
  const std::string fvg = v::fvgkopf() + v::Fvg().tag('L').f64({0, 0, 10, 10}).tag('Z').daten();
  const std::string zor = v::zorkopf() + v::Zor().op('L').k(0).k(0).k(1000).k(0).d;
  struct Fall {
    const char* name;
    std::string inhalt;
    const char* meldung;  // nullptr: none
    int32_t objekte;
  };
  const char* keine = "Datei enthält keine gültige Zeichnung oder ist defekt!";
  const Fall faelle[] = {
      {"plan.fvg", fvg, nullptr, 1},
      {"PLAN2.FVG", fvg, nullptr, 1},
      {"bild.fvg", std::string("\x89PNG\r\n\x1a\n", 8), keine, 0},
      {"kurz.fvg", fvg.substr(0, fvg.size() - 5), "unvollständig", 0},
      {"plan.zor", zor, nullptr, 1},
      {"text.zor", "Hallo\r\n", keine, 0},
      {"kurz.zor", zor.substr(0, zor.size() - 2), "unvollständig", 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    test::leerezeichnung();
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    const fs::path datei = ordner / fall.name;
    std::ofstream(datei, std::ios::binary) << fall.inhalt;
    platform::MessageBoxRecorder boxen;
    app::dateioeffnen(datei.string());
    int32_t lebend = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) lebend += core::imzeichnungsstand(i) ? 1 : 0;
    if (!fall.meldung) {
      EXPECT_EQ(Ladefehler, 0);
      EXPECT_TRUE(boxen.shown.empty()) << boxen.shown[0].text;
      EXPECT_EQ(lebend, fall.objekte);
      continue;
    }
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find(fall.meldung), std::string::npos) << boxen.shown[0].text;
    if (std::string(fall.meldung) != keine) EXPECT_EQ(boxen.shown[0].text.find("defekt"), std::string::npos);
  }
}

}  // namespace
