// Settings file name, INI lists, version check, save options, leftover files.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

class Einstellungsdatei : public ::testing::Test {
 protected:
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    ordner_ = fs::temp_directory_path() / ("kv_einst_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ / "Cad");
    const char* x = std::getenv("XDG_CONFIG_HOME");
    xdg_ = x ? x : "";
    hatxdg_ = x != nullptr;
    setenv("XDG_CONFIG_HOME", (ordner_ / "konfig").c_str(), 1);
    app::programmdateisetzen((ordner_ / "Cad" / "prog.exe").string());
    app::benutzernamequelle = [] { return std::string("maier"); };
    app::kommandozeilesetzen(std::vector<std::string>{});
    app::inidateinamezuruecksetzen();
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner_);
    app::programmdateisetzen("");
    app::benutzernamequelle = nullptr;
    app::kommandozeilesetzen(std::vector<std::string>{});
    app::inidateinamezuruecksetzen();
    if (hatxdg_) setenv("XDG_CONFIG_HOME", xdg_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(ordner_);
  }
  std::string cad() const { return (ordner_ / "Cad").string() + "/"; }
  fs::path ordner_;
  char trenner_ = '.';
  std::string xdg_;
  bool hatxdg_ = false;
};

}  // namespace

TEST_F(Einstellungsdatei, DateinameNebenDemProgramm) {
  EXPECT_EQ(app::inidateiname(), cad() + "prog_maier.ini");
  app::benutzernamequelle = [] { return std::string(); };
  EXPECT_EQ(app::inidateiname(), cad() + "prog.ini");
  // A program without extension keeps its whole name.
  app::programmdateisetzen(cad() + "kartevo");
  EXPECT_EQ(app::inidateiname(), cad() + "kartevo.ini");
}

TEST_F(Einstellungsdatei, SchalterIBestimmtDenOrdner) {
  struct Fall {
    std::vector<std::string> parameter;
    std::string ordner;
  };
  const std::vector<Fall> faelle = {
      {{"-i", "/cfg/"}, "/cfg/"},
      {{"-I", "/cfg/"}, "/cfg/"},
      {{"-i", "/cfg"}, "/cfg/"},  // folder without its separator
      {{"zeichnung.kxz", "-i", "/a/", "-i", "/b/"}, "/b/"},
      {{"-i", "/a/", "-i"}, "/a/"},  // a last "-i" without folder changes nothing
      {{"-x", "/a/"}, ""},
  };
  for (const auto& f : faelle) {
    app::inidateinamezuruecksetzen();
    app::kommandozeilesetzen(f.parameter);
    EXPECT_EQ(app::inidateiname(), (f.ordner.empty() ? cad() : f.ordner) + "prog_maier.ini") << f.parameter[0];
  }
  // The command line counts on the first call only.
  app::inidateinamezuruecksetzen();
  app::kommandozeilesetzen({"-i", "/erst/"});
  EXPECT_EQ(app::inidateiname(), "/erst/prog_maier.ini");
  app::kommandozeilesetzen({"-i", "/spaeter/"});
  EXPECT_EQ(app::inidateiname(), "/erst/prog_maier.ini");
}

TEST_F(Einstellungsdatei, NichtBeschreibbarerProgrammordner) {
  app::programmdateisetzen((ordner_ / "fehlt" / "prog").string());
  EXPECT_EQ(app::inidateiname(), (ordner_ / "konfig").string() + "/kartevo/prog_maier.ini");
  // "-i" wins over the configuration folder.
  app::inidateinamezuruecksetzen();
  app::kommandozeilesetzen({"-i", "/cfg/"});
  EXPECT_EQ(app::inidateiname(), "/cfg/prog_maier.ini");
}

TEST_F(Einstellungsdatei, ListenSchreibenUndLesen) {
  core::setzedezimaltrennzeichen(',');
  const std::array<double, 3> z = {1.5, 2, -0.125};
  EXPECT_EQ(app::zahlenzuiniliste(z, 2), "1,50;2,00;");
  EXPECT_EQ(app::zahlenzuiniliste(z, 9), "1,50;2,00;-0,13;");
  const std::array<int32_t, 3> g = {5, 3, 0};
  EXPECT_EQ(app::ganzzahlenzuiniliste(g, 3), "5;3;0;");

  // Written in a German locale, read in an English one.
  const std::string liste = app::zahlenzuiniliste(z, 2);
  core::setzedezimaltrennzeichen('.');
  std::array<double, 4> gelesen = {9, 9, 9, 9};
  EXPECT_TRUE(app::inilistezuzahlen(liste, gelesen));
  EXPECT_EQ(gelesen, (std::array<double, 4>{1.5, 2, 9, 9}));
  EXPECT_TRUE(app::inilistezuzahlen(";2.5;", gelesen));
  EXPECT_EQ(gelesen[0], 0);
  EXPECT_EQ(gelesen[1], 2.5);
  EXPECT_THROW(app::inilistezuzahlen("1;x;", gelesen), core::Konvertierungsfehler);
}

TEST_F(Einstellungsdatei, GanzzahllistenLesen) {
  std::array<int32_t, 6> w;
  w.fill(7);
  EXPECT_TRUE(app::inilistezuganzzahlen("1;x;3;", w, 5));
  EXPECT_EQ(w, (std::array<int32_t, 6>{1, 0, 3, 0, 0, 7}));
  w.fill(7);
  app::inilistezuganzzahlen("1;;3;", w, 3);
  EXPECT_EQ(w, (std::array<int32_t, 6>{1, 0, 3, 7, 7, 7}));

  // A last value of one character without ";" is ignored, a longer one taken.
  w.fill(7);
  app::inilistezulangzahlen("5;3;0", w);
  EXPECT_EQ(w, (std::array<int32_t, 6>{5, 3, 7, 7, 7, 7}));
  app::inilistezulangzahlen("5;30", w);
  EXPECT_EQ(w[1], 30);
  EXPECT_THROW(app::inilistezulangzahlen("1;x;", w), core::Konvertierungsfehler);
  EXPECT_THROW(app::inilistezulangzahlen("1;;2;", w), core::Konvertierungsfehler);

  // Never past the end of the array.
  std::array<int32_t, 2> klein = {0, 0};
  app::inilistezuganzzahlen("1;2;3;4;", klein, 10);
  EXPECT_EQ(klein, (std::array<int32_t, 2>{1, 2}));
  app::inilistezulangzahlen("1;2;3;4;", klein);
  std::array<double, 1> eine{};
  app::inilistezuzahlen("1;2;", eine);
  EXPECT_EQ(eine[0], 1);

  std::array<uint8_t, 4> b{};
  app::inilistezubytes("300;1;255;", b);
  EXPECT_EQ(b, (std::array<uint8_t, 4>{44, 1, 255, 0}));
  app::inilistezuschaltern("1;2;0;-1;", b);
  EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 0, 0, 0}));
  EXPECT_THROW(app::inilistezuschaltern("1;a;", b), core::Konvertierungsfehler);
}

TEST_F(Einstellungsdatei, InitextZuZahl) {
  for (char t : {',', '.'}) {
    core::setzedezimaltrennzeichen(t);
    EXPECT_EQ(app::initextzuzahl("1.5"), 1.5);
    EXPECT_EQ(app::initextzuzahl("1,5"), 1.5);
    EXPECT_EQ(app::initextzuzahl(""), 0);
    EXPECT_THROW(app::initextzuzahl("1.5.5"), core::Konvertierungsfehler);
    EXPECT_THROW(app::initextzuzahl("abc"), core::Konvertierungsfehler);
  }
}

TEST_F(Einstellungsdatei, Versionspruefung) {
  const std::string datei = cad() + "linien.ini";
  EXPECT_FALSE(app::iniversionpruefen(datei, "Linien", "Version", "1.03"));
  EXPECT_TRUE(app::iniversionpruefen(datei, "Linien", "Version", "keine Version"));
  platform::IniFile ini(datei);
  ASSERT_TRUE(ini.WriteString("Linien", "Version", "1.03"));
  EXPECT_TRUE(app::iniversionpruefen(datei, "Linien", "Version", "1.03"));
  EXPECT_TRUE(app::iniversionpruefen(datei, "linien", "version", "1.03"));
  EXPECT_FALSE(app::iniversionpruefen(datei, "Linien", "Version", "1.04"));
  EXPECT_FALSE(app::iniversionpruefen(datei, "Linien", "Stand", "1.03"));
  EXPECT_TRUE(app::iniversionpruefen(datei, "Linien", "Stand", "keine Version"));
}

TEST_F(Einstellungsdatei, SpeicheroptionenLaden) {
  global::Autosaveaktiv = 0;
  global::Autosaveintervall = 0;
  global::Autosavestart = -1;
  app::speicheroptionenladen();  // no file yet: the defaults
  EXPECT_EQ(global::Autosaveaktiv, 1);
  EXPECT_EQ(global::Autosaveintervall, 600000);
  EXPECT_GE(global::Autosavestart, 0);

  platform::IniFile ini(app::inidateiname());
  ASSERT_TRUE(ini.WriteString("Speichern", "Automatisch speichern", "0"));
  ASSERT_TRUE(ini.WriteString("Speichern", "Alle", "120000"));
  app::speicheroptionenladen();
  EXPECT_EQ(global::Autosaveaktiv, 0);
  EXPECT_EQ(global::Autosaveintervall, 120000);
}

TEST_F(Einstellungsdatei, SicherungsdateienLoeschen) {
  // The program lies in a folder whose name holds a point; only its own
  // leftovers go, not a file named after the folder's first point.
  fs::create_directories(ordner_ / "v1.2");
  app::programmdateisetzen((ordner_ / "v1.2" / "prog.exe").string());
  const std::vector<fs::path> weg = {ordner_ / "v1.2" / "prog.bkp", ordner_ / "v1.2" / "prog_1.png"};
  const std::vector<fs::path> bleibt = {ordner_ / "v1_1.png", ordner_ / "v1.2" / "prog.ini"};
  for (const auto& p : weg) std::ofstream(p) << "x";
  for (const auto& p : bleibt) std::ofstream(p) << "x";
  app::sicherungsdateienloeschen();
  for (const auto& p : weg) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : bleibt) EXPECT_TRUE(fs::exists(p)) << p;
  app::sicherungsdateienloeschen();  // missing files are no error
}
