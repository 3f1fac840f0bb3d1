// The shared routines of the macro commands: hit tests on segments and
// areas, the number form of dialog number fields, the digits test and the
// recursive file search.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/kurven.h"
#include "core/zahlformat.h"
#include "macro/unterstuetzung.h"
#include "tests/ordnertest.h"

namespace kv::macro {
namespace m3_unterstuetzung {

namespace fs = std::filesystem;

TEST(Linientest, PunkteAufUndNebenStrecken) {
  struct Fall {
    double x, y, xa, ya, xb, yb;
    bool auf;
  } faelle[] = {
      {5, 0, 0, 0, 10, 0, true},        // horizontal
      {5, 0.001, 0, 0, 10, 0, false},
      {11, 0, 0, 0, 10, 0, false},
      {0, 5, 0, 10, 0, 0, true},        // vertical, either direction
      {0.001, 5, 0, 0, 0, 10, false},
      {0, 10, 0, 0, 0, 10, true},       // end point included
      {5, 5.4, 0, 0, 10, 10, true},     // 0.28 from the diagonal
      {5, 6, 0, 0, 10, 10, false},      // 0.71 from it
      {10.3, 10.3, 0, 0, 10, 10, false},  // on the line, beyond the end
      {3, 3.15, 3, 3, 3, 3, true},      // a segment of one point: within 0.2
      {3, 3.25, 3, 3, 3, 3, false},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(linientest(f.x, f.y, f.xa, f.ya, f.xb, f.yb), f.auf)
        << f.x << "," << f.y << " / " << f.xa << "," << f.ya << "-" << f.xb << "," << f.yb;
}

class Flaechentest : public ::testing::Test {
 protected:
  void setzen(const std::vector<std::pair<double, double>>& punkte) {
    for (size_t i = 0; i < punkte.size(); ++i) {
      core::Punktx[i + 1] = punkte[i].first;
      core::Punkty[i + 1] = punkte[i].second;
    }
    Makropunktanzahl = uint16_t(punkte.size());
  }
};

TEST_F(Flaechentest, OffenesQuadratWirdGeschlossen) {
  setzen({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(polygontest(5, 5));
  EXPECT_EQ(Makropunktanzahl, 5);
  EXPECT_EQ(core::Punktx[5], 0);
  EXPECT_EQ(core::Punkty[5], 0);
  struct Fall {
    double x, y;
    bool innen;
  } faelle[] = {{10, 5, true}, {0, 5, true}, {5, 10, true}, {11, 5, false}, {5, -1, false}, {1.5, 8.5, true}};
  for (const auto& f : faelle) EXPECT_EQ(polygontest(f.x, f.y), f.innen) << f.x << "," << f.y;
  EXPECT_EQ(Makropunktanzahl, 5);  // already closed: nothing more appended
}

TEST_F(Flaechentest, UeberkreuzteFlaecheNachGeraderRegel) {
  // A pentagram: its middle is covered twice and so lies outside.
  setzen({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
  EXPECT_FALSE(polygontest(50, 50));
  EXPECT_TRUE(polygontest(50, 10));
  EXPECT_FALSE(polygontest(5, 80));
}

TEST_F(Flaechentest, ZuVielePunkteGebenFalsch) {
  std::vector<std::pair<double, double>> punkte;
  for (int i = 0; i < Flaechentestmaximum; ++i) punkte.push_back({double(i % 2 ? 100 : 0), double(i)});
  setzen(punkte);  // closing makes it one point too many
  EXPECT_FALSE(polygontest(50, 50));
  EXPECT_FALSE(polygontest(0, 0));
}

TEST(Zahlfeldformat, FesteNachkommastellenMitKomma) {
  const char alt = core::dezimaltrennzeichen();
  struct Fall {
    std::string text;
    int32_t nachkomma;
    std::string erwartet;
  } faelle[] = {
      {"3.14159", 2, "3,14"}, {"3,14159", 2, "3,14"}, {"", 0, "0"},   {",5", 1, "0,5"},
      {".5", 1, "0,5"},       {"2", 3, "2,000"},      {"2", 4, ""},   {"2", -1, ""},
      {"-1.25", 0, "-1"},
  };
  for (char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) EXPECT_EQ(formatiereZahl(f.text, f.nachkomma), f.erwartet) << f.text << " " << trenner;
    EXPECT_THROW(formatiereZahl("abc", 1), core::Konvertierungsfehler);
  }
  core::setzedezimaltrennzeichen(alt);
}

TEST(Ziffernpruefung, NurZiffern) {
  EXPECT_TRUE(IsValidInteger("0123"));
  EXPECT_TRUE(IsValidInteger(""));
  for (const char* t : {"-1", "1.5", " 1", "1a", "²"}) EXPECT_FALSE(IsValidInteger(t)) << t;
}

class Dateisuche : public testhilfe::Ordnertest {
 protected:
  Dateisuche() : Ordnertest("kv_m3_suche_") {}
  void anlegen(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
};

TEST_F(Dateisuche, DurchsuchtUnterordnerOhneVersteckte) {
  anlegen(ordner_ / "a.sym");
  anlegen(ordner_ / "b.txt");
  anlegen(ordner_ / "sub" / "c.sym");
  anlegen(ordner_ / "sub" / "tief" / "E.SYM");
  anlegen(ordner_ / ".versteckt" / "d.sym");
  fs::create_directories(ordner_ / "ordner.sym");  // a folder matching the pattern is no file
  fs::create_directory_symlink(ordner_, ordner_ / "sub" / "schleife");  // must not run forever

  std::vector<std::string> liste{"vorher"};
  std::string muster = ordner_.string() + "/*.sym";
  std::replace(muster.begin(), muster.end(), '/', '\\');
  GetAllFiles(muster, liste);
  const std::string o = ordner_.string();
  std::vector<std::string> erwartet{"vorher", o + "/a.sym", o + "/sub/c.sym", o + "/sub/tief/E.SYM"};
  EXPECT_EQ(liste, erwartet);

  liste.clear();
  GetAllFiles(ordner_.string() + "/gibtsnicht/*.sym", liste);
  EXPECT_TRUE(liste.empty());
}

}  // namespace m3_unterstuetzung
}  // namespace kv::macro
