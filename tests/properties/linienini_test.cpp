// The line-style definition file "Linien.ini".
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "properties/linestyles/linienini.h"
#include "core/einstellungen.h"
#include "core/global.h"
#include "render/linienrenderer.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/sicherdatei.h"
#include "tests/properties/ordnertest.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

class Linienini : public testhilfe::Stildateitest {
 protected:
  Linienini() : Stildateitest("kv_linienini_") {}
  void SetUp() override {
    Stildateitest::SetUp();
    tabellenfuellen(-1);
  }
  void TearDown() override {
    tabellenfuellen(0);
    Stildateitest::TearDown();
  }
  // Every entry of the tables the reader fills.
  static void tabellenfuellen(double wert) {
    for (size_t i = 1; i <= 20; ++i) {
      global::Linienstilnamen[i] = wert == 0 ? "" : "alt";
      global::LinienstilDXF[i] = wert < 0 ? 255 : uint8_t(wert);
      for (size_t j = 1; j <= 12; ++j) global::Linienstildaten[i + 11][j] = wert;
      global::Linienmusterlaengen[i + 11] = {wert, wert};
    }
  }
  // The shipped file; UTF-8 with its byte order mark.
  void mitliefern(const std::string& inhalt, const std::string& name = "Linien.ini") const {
    std::ofstream(ordner_ / "programm" / name, std::ios::binary) << "\xEF\xBB\xBF" << inhalt;
  }
  static bool unveraendert() {
    for (size_t i = 1; i <= 20; ++i)
      if (global::Linienstilnamen[i] != "alt" || global::Linienstildaten[i + 11][1] != -1 ||
          global::Linienmusterlaengen[i + 11].summe != -1 || global::LinienstilDXF[i] != 255)
        return false;
    return true;
  }
};

std::string kopf(const std::string& version = "1.03") { return "[Linien]\r\nVersion=" + version + "\r\n"; }

}  // namespace

TEST_F(Linienini, FehlendeDateiOderFalscheVersion) {
  global::Linienstildatei = 1;
  EXPECT_FALSE(properties::linieninilesen(daten()));
  EXPECT_EQ(global::Linienstildatei, 0);
  EXPECT_TRUE(unveraendert());

  // The file exists, but without the version "1.03" (exactly) nothing is added.
  for (const std::string inhalt : {std::string("[Namen]\r\nA=1\r\n"), kopf("1.02") + "[Namen]\r\nA=1\r\n",
                                   kopf("1.030") + "[Namen]\r\nA=1\r\n", kopf("keine Version")}) {
    mitliefern(inhalt);
    global::Linienstildatei = 0;
    EXPECT_FALSE(properties::linieninilesen(daten()));
    EXPECT_EQ(global::Linienstildatei, 1);
    EXPECT_TRUE(unveraendert());
  }
}

TEST_F(Linienini, ZuVieleOderKeineNamen) {
  std::string namen = "[Namen]\r\n";
  for (int i = 1; i <= 21; ++i) namen += "Stil" + std::to_string(i) + "=1\r\n";
  for (const std::string inhalt : {kopf() + namen, kopf() + "[Namen]\r\n", kopf()}) {
    mitliefern(inhalt);
    EXPECT_TRUE(properties::linieninilesen(daten()));
    EXPECT_TRUE(unveraendert());
  }
}

TEST_F(Linienini, StileInDerReihenfolgeDerNamen) {
  core::setzedezimaltrennzeichen(',');
  mitliefern(kopf() +
             "[Namen]\r\nZaun=x\r\nGrenze=x\r\nohne Abschnitt=x\r\nBöschung=x\r\n"
             // 2.5 and 3.5 round to the even neighbours 2 and 4.
             "[Zaun]\r\nAbstand=2.5;3,5;10;1;0,4;6;\r\nDXF=12\r\n"
             // Only three values: segments 4 to 6 stay those of the style before.
             "[Grenze]\r\nAbstand=7;8;9;\r\nDXF=3\r\n"
             "[Böschung]\r\nAbstand=1;2;3;4;5;6;7;8;\r\nDXF=300\r\n");
  ASSERT_TRUE(properties::linieninilesen(daten()));
  EXPECT_EQ(global::Linienstildatei, 1);
  struct Erwartet {
    const char* name;
    std::array<double, 6> segmente;
    double summe;
    uint8_t dxf;
  };
  const std::array<Erwartet, 4> erwartet = {{
      {"Zaun", {2, 4, 10, 1, 0, 6}, 23, 12},
      {"Grenze", {7, 8, 9, 1, 0, 6}, 31, 3},
      {"ohne Abschnitt", {2, 3, 4, 5, 6, 7}, 27, 0},  // the default segments
      {"Böschung", {1, 2, 3, 4, 5, 6}, 21, 0},  // extra values ignored; a code beyond a byte is 0
  }};
  for (size_t i = 1; i <= 4; ++i) {
    const auto& e = erwartet[i - 1];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(global::Linienstilnamen[i], e.name);
    for (size_t j = 1; j <= 6; ++j) EXPECT_EQ(global::Linienstildaten[i + 11][j], e.segmente[j - 1]) << j;
    EXPECT_EQ(global::Linienstildaten[i + 11][7], -1);  // columns beyond 6 untouched
    EXPECT_EQ(global::Linienmusterlaengen[i + 11].summe, e.summe);
    EXPECT_EQ(global::Linienmusterlaengen[i + 11].anzahl, 6);
    EXPECT_EQ(global::LinienstilDXF[i], e.dxf);
  }
  // Styles the file does not define keep their values.
  EXPECT_EQ(global::Linienstilnamen[5], "alt");
  EXPECT_EQ(global::Linienstildaten[16][1], -1);
}

TEST_F(Linienini, FremdeWerteGebenDieVorgabeDesStils) {
  mitliefern(kopf() +
             "[Namen]\r\nA=\r\nB=\r\nC=\r\n"
             "[A]\r\nAbstand=1;x;3;\r\nDXF=zwölf\r\n"
             "[B]\r\nAbstand=1;-2;3;\r\nDXF=-1\r\n"
             "[C]\r\nAbstand=1e300;1;\r\nDXF=4\r\n");
  ASSERT_TRUE(properties::linieninilesen(daten()));
  for (size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    for (size_t j = 1; j <= 6; ++j) EXPECT_EQ(global::Linienstildaten[i + 11][j], double(j + 1));
    EXPECT_EQ(global::Linienmusterlaengen[i + 11].summe, 27);
  }
  EXPECT_EQ(global::LinienstilDXF[1], 0);
  EXPECT_EQ(global::LinienstilDXF[2], 0);
  EXPECT_EQ(global::LinienstilDXF[3], 4);

  // A file of junk reads as a file without a version.
  std::string muell;
  for (int i = 0; i < 4096; ++i) muell += char((i * 7919) & 0xFF);
  std::ofstream(ordner_ / "programm" / "Linien.ini", std::ios::binary) << muell;
  tabellenfuellen(-1);
  EXPECT_FALSE(properties::linieninilesen(daten()));
  EXPECT_TRUE(unveraendert());
}

TEST_F(Linienini, NameOhneRuecksichtAufGrossschreibungUndKopieDesBenutzers) {
  mitliefern(kopf() + "[Namen]\r\nMitgeliefert=\r\n", "LINIEN.INI");
  ASSERT_TRUE(properties::linieninilesen(daten()));
  EXPECT_EQ(global::Linienstilnamen[1], "Mitgeliefert");

  std::ofstream(ordner_ / "benutzer" / "linien.ini", std::ios::binary) << kopf() << "[Namen]\r\nEigener=\r\n";
  ASSERT_TRUE(properties::linieninilesen(daten()));
  EXPECT_EQ(global::Linienstilnamen[1], "Eigener");
}

// A user who deleted the last styles leaves his copy a start of the shipped
// file, written as every command of the program writes (the shipped file
// copied whole into his folder, then the new text through the safe writer).
// The next reads and writes (the next start) take his copy as he left it:
// neither the shipped file nor its deleted styles come back.
TEST_F(Linienini, VomBenutzerGekuerzteKopieBleibtWieErSieLiess) {
  const std::string geliefert = kopf() +
                                "[Grenze]\r\nAbstand=12;3;2;3;2;3;\r\nDXF=6\r\n"
                                "[Achse]\r\nAbstand=15;3;3;3;15;3;\r\nDXF=6\r\n"
                                "[Verdeckt]\r\nAbstand=4;2;4;2;4;2;\r\nDXF=3\r\n"
                                "[Namen]\r\nGrenze=\r\nAchse=\r\nVerdeckt=\r\n";
  mitliefern(geliefert);
  const std::string gekuerzt = "\xEF\xBB\xBF" + geliefert.substr(0, geliefert.find("Achse=\r\n"));
  const std::string pfad = daten().writePath("Linien.ini");
  ASSERT_EQ(pfad, (ordner_ / "benutzer" / "Linien.ini").string());
  ASSERT_EQ(lesen(pfad), "\xEF\xBB\xBF" + geliefert);
  ASSERT_TRUE(platform::dateisicherschreiben(pfad, gekuerzt));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    tabellenfuellen(-1);
    ASSERT_TRUE(properties::linieninilesen(daten()));
    EXPECT_EQ(global::Linienstilnamen[1], "Grenze");
    EXPECT_EQ(global::Linienstilnamen[2], "alt") << "a deleted style came back";
    EXPECT_EQ(global::Linienstilnamen[3], "alt");
    EXPECT_EQ(daten().writePath("Linien.ini"), pfad);
    EXPECT_EQ(lesen(pfad), gekuerzt);
  }
}
