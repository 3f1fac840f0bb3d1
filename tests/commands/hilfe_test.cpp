// Help menu, command-line search and the symbol drop target.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/befehlsrahmen.h"
#include "app/kommandozeile.h"
#include "commands/hilfe_befehle.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tests/commands/befehlstest.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;

namespace {

class Hilfebefehle : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    symbol_ = (ordner_ / "Tür 80.kxs").string();
    std::ofstream(symbol_) << "x";
    Symbolziehen.clear();
    Symbolziehenaktiv = 0;
    Symboleinfuegepunkt = 0;
    Symbolwinkel = 0;
  }
  void TearDown() override {
    commands::hilfehaken() = {};
    Symbolziehen.clear();
    Symbolziehenaktiv = 0;
    Befehlstest::TearDown();
  }
  std::string symbol_;
};

TEST_F(Hilfebefehle, HilfemenueZeigtSeineThemen) {
  int32_t statistik = 0, info = 0;
  commands::hilfehaken().statistik = [&] { ++statistik; };
  commands::hilfehaken().info = [&] { ++info; };
  Hilfekontext = 0;
  ausfuehren("ToolButton19");  // the last button clicked names the F1 topic
  ausfuehren("Hilfethemen1");
  ausfuehren("Tastenbelegung1");
  ausfuehren("NeuesindieserVersion1");
  ausfuehren("Kontexthilfe1");
  EXPECT_EQ(themen, (std::vector<int32_t>{1, 2, 8, 10709}));
  ausfuehren("Zeichnungsstatistik1");
  ausfuehren("Info1");
  EXPECT_EQ(statistik, 1);
  EXPECT_EQ(info, 1);
  // in help mode they show their topics instead
  themen.clear();
  for (const char* name : {"Zeichnungsstatistik1", "Info1", "InQuarneinbinden1"}) {
    hilfemodus = true;
    ausfuehren(name);
  }
  EXPECT_EQ(themen, (std::vector<int32_t>{546, 10904, 10905}));
  EXPECT_EQ(statistik, 1);
  EXPECT_EQ(info, 1);
}

TEST_F(Hilfebefehle, ParameterSuche) {
  app::kommandozeilesetzen(std::vector<std::string>{"-a", "RESET", "reset"});
  EXPECT_EQ(commands::IsInCommandLine(app::programmdatei()), 0);
  EXPECT_EQ(commands::IsInCommandLine("RESET"), 2);
  EXPECT_EQ(commands::IsInCommandLine("reset"), 3);
  EXPECT_EQ(commands::IsInCommandLine("Reset"), -1);
  EXPECT_EQ(commands::IsInCommandLine("-A"), -1);
}

// The dragged text: file name, insertion point and rotation; only an
// existing symbol file named by a plain full path is taken.
TEST_F(Hilfebefehle, GezogenerText) {
  const std::string anderedatei = (ordner_ / "plan.kxz").string();
  std::ofstream(anderedatei) << "x";
  fs::create_directories(ordner_ / "sub");
  const std::string umweg = (ordner_ / "sub" / ".." / "Tür 80.kxs").string();
  struct Fall {
    std::string text;
    bool gilt;
    uint8_t modus;
    float winkel;
  };
  const std::vector<Fall> faelle = {
      {symbol_ + "\n2\n45\n", true, 2, 45.0f},
      {symbol_ + "  \r\n1\n12,5\r", true, 1, 12.5f},  // blanks and CR at the name's end
      {symbol_ + "\n5\n0\n", true, 5, 0.0f},
      {symbol_ + "\n3\nschief\n", true, 3, 0.0f},  // no number: unrotated
      {symbol_ + "\n3", true, 3, 0.0f},            // no third line
      {symbol_ + "\nx\n45\n", false, 0, 0},        // no digit
      {symbol_ + "\n0\n45\n", false, 0, 0},        // no insertion point 0
      {symbol_, false, 0, 0},                      // one line only
      {anderedatei + "\n1\n0\n", false, 0, 0},     // no symbol file
      {umweg + "\n1\n0\n", false, 0, 0},           // a detour through ".."
      {"Tür 80.kxs\n1\n0\n", false, 0, 0},         // no full path
      {(ordner_ / "fehlt.kxs").string() + "\n1\n0\n", false, 0, 0},
      {symbol_.substr(0, 3) + "\x01" + symbol_.substr(3) + "\n1\n0\n", false, 0, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    commands::Ziehtext z;
    ASSERT_EQ(commands::ziehtextlesen(fall.text, z), fall.gilt);
    if (!fall.gilt) continue;
    EXPECT_EQ(z.datei, symbol_);
    EXPECT_EQ(z.modus, fall.modus);
    EXPECT_FLOAT_EQ(z.winkel, fall.winkel);
  }
  // a refused text takes nothing
  Symboleinfuegepunkt = 4;
  EXPECT_FALSE(commands::DropTextTarget1Enter(anderedatei + "\n1\n0\n"));
  EXPECT_TRUE(Symbolziehen.empty());
  EXPECT_EQ(Symboleinfuegepunkt, 4);
  EXPECT_TRUE(commands::DropTextTarget1Enter(symbol_ + "\n2\n90\n"));
  EXPECT_EQ(Symbolziehen, symbol_);
  EXPECT_EQ(Symboleinfuegepunkt, 2);
  EXPECT_FLOAT_EQ(Symbolwinkel, 90.0f);
  // leaving before anything was placed forgets the file
  commands::DropTextTarget1Leave();
  EXPECT_TRUE(Symbolziehen.empty());
}

// Leaving the window after the symbol was inserted takes it out again: the
// drawing and the undo steps are as before.
TEST_F(Hilfebefehle, VerlassenNimmtDasEingefuegteSymbolZurueck) {
  core::linieanlegen(0, 0, 0, 0, 10, 0, 0);
  core::setzeerstellstempel(1, 1);
  // the insertion as the drawing area's mouse move does it
  Ziehundoschritt = core::Undoschritt;
  Ziehredoschritt = core::Redoschritt;
  core::undoschrittanlegen();
  for (double y : {5.0, 9.0}) {
    core::linieanlegen(0, 0, 0, y, 10, y, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    core::setzemarkierung(core::Objektanzahl, 1);
  }
  Markierungaktiv = 1;
  Symbolziehenaktiv = 1;
  Ablagemodus = 1;
  commands::DropTextTarget1Leave();
  EXPECT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(core::Redoschritt, 1);
  EXPECT_EQ(Symbolziehenaktiv, 0);
  EXPECT_EQ(Ablagemodus, 0);
  EXPECT_EQ(core::holeerstellstempel(1), 1);
}

}  // namespace
