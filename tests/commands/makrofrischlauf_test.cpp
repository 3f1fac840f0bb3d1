// Macro runs started as the program starts them (with the commands' own
// connection of the macro machine): a fresh run begins without what the run
// before it left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "macro/datenmaske.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "macro/makrolauf.h"
#include "properties/symbols/stueckliste.h"
#include "tests/commands/befehlstest.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

class Makrofrischlauf : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    ordner = fs::temp_directory_path() / ("kv_frischlauf_" + std::to_string(::getpid()));
    fs::create_directories(ordner / "attribute");
    global::Symbolinfopfad = (ordner / "attribute").string() + "/";
    properties::stueckliste() = properties::Stuecklistenlogik{};
    macro::Stuecklisteerzeugt = false;
  }
  void TearDown() override {
    fs::remove_all(ordner);
    global::Symbolinfopfad.clear();
    properties::stueckliste() = properties::Stuecklistenlogik{};
    macro::Stuecklisteerzeugt = false;
    macro::Makrodatei.clear();
    // the error of the second run is no state for the tests after this one
    macro::Letzterfehlercode = 0;
    macro::Letztefehlermeldung.clear();
    Befehlstest::TearDown();
  }
  // Runs the items (one a line, as the editor stores a macro) as a macro file
  // of its own, as a run from outside the editor does.
  void laufen(const std::string& name, const std::vector<std::string>& zeilen) {
    const std::string datei = (ordner / name).string();
    {
      std::ofstream aus(datei, std::ios::binary);
      for (const std::string& z : zeilen) aus << z << "\r\n";
      aus << "#\r\n#\r\n";  // the end marks of a macro file
    }
    macro::makrodateiausfuehren(datei);
  }
  fs::path ordner;
};

TEST_F(Makrofrischlauf, EinNeuerLaufKenntDieStuecklisteDesVorigenNicht) {
  // the first run builds a parts list and reads it
  laufen("erster.mak", {"$@§Alle Symbole", "CREATESYMLIST"});
  ASSERT_TRUE(macro::Stuecklisteerzeugt) << "the first run builds its list";
  ASSERT_TRUE(meldungen.shown.empty()) << meldungen.shown.front().text;
  // the next run has built none: reading one is error 16, not the list of the run before
  laufen("zweiter.mak", {"$@§Anzahl", "1", "GETLISTINFO"});
  EXPECT_EQ(macro::Letzterfehlercode, 16);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  // a run from outside the editor names the code only
  EXPECT_EQ(meldungen.shown.front().text, "Es ist ein Fehler aufgetreten. Fehlercode: 16");
}

}  // namespace
