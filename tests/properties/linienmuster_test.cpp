// Line patterns: the tables' defaults, the pattern file ".klm", the master
// list of line styles and the line-style selection "Linien2.dat".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/einstellungen.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "properties/linestyles/linienauswahl.h"
#include "properties/linestyles/linienini.h"
#include "properties/linestyles/linienmuster.h"
#include "render/linienrenderer.h"
#include "tests/properties/ordnertest.h"

using namespace kv;
using namespace kv::global;
using properties::Klmmodus;

namespace {

class Linienmuster : public testhilfe::Stildateitest {
 protected:
  Linienmuster() : Stildateitest("kv_linienmuster_") {}
  void SetUp() override {
    Stildateitest::SetUp();
    core::setzedezimaltrennzeichen(',');
    properties::linienmusterladen(daten());
  }
  void TearDown() override {
    properties::linienmusterzuruecksetzen();
    Stildateitest::TearDown();
  }
  // Tables with a value in every field that a pattern file holds.
  static void tabellenfuellen() {
    for (size_t k = 1; k <= 20; ++k) {
      Linienmusternamen[k - 1] = "Komplex Größe " + std::to_string(k);
      Linienmusternamen[19 + k] = "Einfach " + std::to_string(k);
      Festeabschnittslaenge[k] = k % 2;
      Abschnittslaenge[k] = 0.1f * float(k);
      for (size_t j = 1; j <= 12; ++j) {
        Linienstilflags[11 + k][j] = uint8_t(k * 13 + j);
        Linienstildaten[11 + k][j] = 0.25 * double(j) + double(k) / 3.0;
      }
      Linienstilperiode[11 + k] = {double(k) * 1.5, double(k % 13)};
      LinienstilDXF[k] = uint8_t(k % 10);
    }
  }
  // A pattern file with the given lines replaced (line numbers from 1).
  static std::string datei(const std::vector<std::pair<int, std::string>>& ersetzt) {
    tabellenfuellen();
    std::string text = properties::klmtext();
    std::vector<std::string> zeilen;
    size_t a = 0;
    while (a < text.size()) {
      const size_t e = text.find("\r\n", a);
      zeilen.push_back(text.substr(a, e - a));
      a = e + 2;
    }
    for (const auto& [nr, z] : ersetzt) zeilen[size_t(nr - 1)] = z;
    std::string t;
    for (const auto& z : zeilen) t += z + "\r\n";
    properties::linienmusterladen(daten0());
    LinienstilDXF.fill(0);
    return t;
  }
  static platform::UserData daten0() { return platform::UserData("/nicht/vorhanden", "/nicht/vorhanden2"); }
};

// Line of the length of complex pattern k, element j of it, value j of simple pattern k.
int laengenzeile(int k) { return 1 + 15 * (k - 1) + 3; }
int elementzeile(int k, int j) { return 1 + 15 * (k - 1) + 3 + j; }
int einfachzeile(int k, int j) { return 1 + 300 + 15 * (k - 1) + 3 + j; }
int dxfzeile(int k) { return 601 + k; }

}  // namespace

TEST_F(Linienmuster, VorgabenOhneDateien) {
  EXPECT_EQ(Zeichenlinienstil, 1);
  // Built-in dash patterns in pen widths.
  EXPECT_EQ(Linienstilperiode[2].anzahl, 2);
  EXPECT_EQ(Linienstildaten[2][1], 8);
  EXPECT_EQ(Linienstildaten[2][2], 6);
  EXPECT_EQ(Linienstilperiode[9].anzahl, 6);
  EXPECT_EQ(Linienstilperiode[9].summe, 8 + 9 + 1 + 9 + 1 + 9);
  EXPECT_EQ(Linienstildaten[4][1], 0);  // code 4: dots
  // Simple patterns 2 mm six times, complex ones empty with pen-dependent sections.
  for (size_t k = 1; k <= 20; ++k) {
    EXPECT_EQ(Linienstilperiode[11 + k].summe, 12);
    EXPECT_EQ(Linienstilperiode[11 + k].anzahl, 6);
    EXPECT_EQ(Linienstildaten[11 + k][6], 2);
    EXPECT_EQ(Linienstildaten[11 + k][7], 0);
    EXPECT_EQ(Festeabschnittslaenge[k], 0);
    EXPECT_EQ(Abschnittslaenge[k], 1.0f);
    EXPECT_EQ(Linienstilflags[11 + k][1], 0);
  }
  EXPECT_EQ(Selbstdefiniertnamen[20], "Selbstdefiniert 20");
  EXPECT_EQ(Linienmusternamen[0], "Komplexes Muster 1");
  EXPECT_EQ(Linienmusternamen[39], "Einfaches Muster 20");
  EXPECT_EQ(properties::linienstilzeile(5), 5);
  EXPECT_EQ(properties::linienstilzeile(71), 12);
  EXPECT_EQ(properties::linienstilzeile(90), 31);
  EXPECT_EQ(properties::linienstilzeile(12), 0);
}

TEST_F(Linienmuster, SchreibenLesenSchreibenGibtDieselbenBytes) {
  for (char trenner : {',', '.'}) {
    SCOPED_TRACE(trenner);
    core::setzedezimaltrennzeichen(trenner);
    tabellenfuellen();
    const std::string a = properties::klmtext();
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 621);
    properties::linienmusterladen(daten0());
    const auto erg = properties::klmlesen(a, Klmmodus::Start);
    EXPECT_TRUE(erg.vollstaendig) << erg.fehler;
    EXPECT_EQ(properties::klmtext(), a);
    EXPECT_EQ(Abschnittslaenge[3], 0.3f);
    EXPECT_EQ(Linienmusternamen[0], "Komplex Größe 1");
  }
  // Through a file: written beside the target and renamed over it.
  tabellenfuellen();
  const auto pfad = (ordner_ / "muster.klm").string();
  ASSERT_TRUE(properties::klmdateischreiben(pfad));
  EXPECT_FALSE(std::filesystem::exists(pfad + ".tmp"));
  EXPECT_EQ(lesen(pfad), properties::klmtext());
  EXPECT_FALSE(properties::klmdateischreiben((ordner_ / "fehlt" / "x.klm").string()));
}

TEST_F(Linienmuster, LesenBeimStart) {
  // Header compared exactly: nothing is taken.
  EXPECT_FALSE(properties::klmlesen("klm\r\nA\r\n", Klmmodus::Start).kopf);
  EXPECT_EQ(Linienmusternamen[0], "Komplexes Muster 1");

  // Flags in any letter case, element codes by their leading digits as a byte,
  // a length that is no number keeps its default.
  const auto erg = properties::klmlesen(datei({{3, "false"},
                                               {18, "yes"},
                                               {laengenzeile(1), "viel"},
                                               {elementzeile(1, 1), "300"},
                                               {elementzeile(1, 2), "12abc"},
                                               {elementzeile(1, 3), "x7"}}),
                                        Klmmodus::Start);
  EXPECT_TRUE(erg.vollstaendig) << erg.fehler;
  EXPECT_EQ(Festeabschnittslaenge[1], 0);
  EXPECT_EQ(Festeabschnittslaenge[2], 1);
  EXPECT_EQ(Abschnittslaenge[1], 1.0f);
  EXPECT_EQ(Linienstilflags[12][1], 44);  // 300 modulo 256: across, oblique, square
  EXPECT_EQ(Linienstilflags[12][2], 12);
  EXPECT_EQ(Linienstilflags[12][3], 0);
  EXPECT_EQ(Linienstilflags[12][4], uint8_t(13 + 4));
}

TEST_F(Linienmuster, BeschaedigteDateiEndetDasLesen) {
  struct Fall {
    const char* name;
    int zeile;
    Klmmodus modus;
    int komplexegelesen;  // complex patterns taken
    int einfachegelesen;  // simple patterns taken
    bool dxfgelesen;
  };
  const Fall faelle[] = {
      {"Laenge beim Laden", laengenzeile(3), Klmmodus::Laden, 2, 0, false},
      {"Wert eines einfachen Musters", einfachzeile(5, 7), Klmmodus::Start, 20, 4, false},
      {"Wert beim Laden", einfachzeile(1, 1), Klmmodus::Laden, 20, 0, false},
      {"DXF-Liste", dxfzeile(20), Klmmodus::Start, 20, 20, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string text = datei({{f.zeile, "kaputt"}});
    const auto erg = properties::klmlesen(text, f.modus);
    EXPECT_FALSE(erg.vollstaendig);
    EXPECT_NE(erg.fehler.find("Zeile " + std::to_string(f.zeile)), std::string::npos) << erg.fehler;
    for (int k = 1; k <= 20; ++k) {
      EXPECT_EQ(Linienmusternamen[size_t(k - 1)] == "Komplex Größe " + std::to_string(k), k <= f.komplexegelesen)
          << k;
      EXPECT_EQ(Linienmusternamen[size_t(19 + k)] == "Einfach " + std::to_string(k), k <= f.einfachegelesen) << k;
    }
    EXPECT_EQ(LinienstilDXF[1] == 1, f.dxfgelesen || f.einfachegelesen == 20);
  }
  // A file that ends early keeps the blocks read in full.
  std::string text = datei({});
  size_t ende = 0;
  for (int z = 0; z < 100; ++z) ende = text.find("\r\n", ende) + 2;  // 6 complex blocks and a half
  text.resize(ende);
  const auto erg = properties::klmlesen(text, Klmmodus::Start);
  EXPECT_NE(erg.fehler.find("unvollständig"), std::string::npos);
  EXPECT_EQ(Linienmusternamen[5], "Komplex Größe 6");
  EXPECT_EQ(Linienmusternamen[6], "Komplexes Muster 7");
  // A long damaged value is quoted by its first 40 bytes and an ellipsis.
  const auto lang = properties::klmlesen(datei({{laengenzeile(3), std::string(60, 'x')}}), Klmmodus::Laden);
  EXPECT_NE(lang.fehler.find("(„" + std::string(40, 'x') + "…“)"), std::string::npos) << lang.fehler;
}

TEST_F(Linienmuster, StandarddateiDesBenutzersVorDerMitgelieferten) {
  const std::string mitgeliefert = datei({{2, "Mitgeliefert"}});
  mitliefern("standard.klm", mitgeliefert);
  properties::linienmusterladen(daten());
  EXPECT_EQ(Linienmusternamen[0], "Mitgeliefert");
  EXPECT_EQ(Linienstilflags[12][1], 14);

  std::ofstream(ordner_ / "benutzer" / "standard.klm", std::ios::binary) << datei({{2, "Eigenes"}});
  properties::linienmusterladen(daten());
  EXPECT_EQ(Linienmusternamen[0], "Eigenes");
}

TEST_F(Linienmuster, HauptlisteDerLinienstile) {
  const std::pair<int, int> paare[] = {{0, 1},   {10, 11},  {11, 12},  {30, 31},  {31, 71},
                                       {50, 90}, {51, 91},  {79, 119}, {80, 41},  {81, 42},
                                       {82, 120}, {86, 124}};
  for (const auto& [eintrag, code] : paare) {
    EXPECT_EQ(properties::linienstilcode(eintrag), code) << eintrag;
    EXPECT_EQ(properties::linienstileintrag(code), eintrag) << code;
  }
  EXPECT_EQ(properties::linienstileintrag(0), -1);
  EXPECT_EQ(properties::linienstileintrag(-5), -1);
  EXPECT_EQ(properties::linienstileintrag(35), -1);
}

TEST(Linienauswahl, Linien2LesenUndSchreiben) {
  struct Fall {
    const char* inhalt;
    bool gelesen;
    std::vector<uint8_t> markiert;
  };
  const Fall faelle[] = {
      {"KXLA\r\n5\r\n1\r\n0\r\n1\r\n1\r\n0\r\n", true, {1, 0, 1, 1, 0}},
      {"KXLA\r\n2\r\n1\r\n1\r\n", true, {1, 1, 0, 0, 0}},      // fewer entries: the rest is not offered
      {"egal\n9\n1\n0\n1\n1\n1\n1\n1\n", true, {1, 0, 1, 1, 1}},  // beyond the list ends the reading
      {"KXLA\r\n3\r\nja\r\n 1\r\n1", true, {0, 0, 1, 0, 0}},   // exactly "1"
      {"KXLA\r\nviele\r\n1\r\n", false, {7, 7, 7, 7, 7}},       // no count: nothing changes
      {"", false, {7, 7, 7, 7, 7}},
      {"KXLA\r\n-3\r\n", false, {7, 7, 7, 7, 7}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.inhalt);
    std::vector<uint8_t> m(5, 7);
    const auto erg = properties::linien2lesen(f.inhalt, m);
    EXPECT_EQ(erg.gelesen, f.gelesen);
    EXPECT_EQ(erg.fehler.empty(), f.gelesen);
    EXPECT_EQ(m, f.markiert);
  }
  const std::vector<uint8_t> m{1, 0, 0, 1};
  const std::string t = properties::linien2text(m);
  EXPECT_EQ(t, "KXLA\r\n4\r\n1\r\n0\r\n0\r\n1\r\n");
  std::vector<uint8_t> zurueck(4, 9);
  properties::linien2lesen(t, zurueck);
  EXPECT_EQ(zurueck, m);
  EXPECT_EQ(properties::linien2text(zurueck), t);
}

// The files shipped in daten/ are sound.
TEST(MitgelieferteDateien, SindVollstaendigLesbar) {
  namespace fs = std::filesystem;
  const fs::path daten = fs::path(KV_QUELLORDNER) / "daten";
  ASSERT_TRUE(fs::exists(daten / "standard.klm"));
  const auto klm = properties::klmdateilesen((daten / "standard.klm").string(), Klmmodus::Laden);
  EXPECT_TRUE(klm.vollstaendig) << klm.fehler;
  EXPECT_EQ(Linienmusternamen[0], "Punktlinie");
  EXPECT_EQ(Linienmusternamen[20], "Strich 10/5");

  const platform::UserData nurmitgeliefert(daten.string(), "/nicht/vorhanden");
  EXPECT_TRUE(properties::linieninilesen(nurmitgeliefert));
  EXPECT_EQ(Selbstdefiniertnamen[1], "Grenze");
  EXPECT_EQ(Linienstildaten[12][1], 12);
  properties::linienmusterzuruecksetzen();
}
