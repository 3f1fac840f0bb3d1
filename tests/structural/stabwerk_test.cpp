// The plane frame driven as its dialog drives it: bars entered with two
// clicks each (snapped onto bar ends), split at T-junctions wherever the
// sheet lies, supports placed on bar ends, and the ".a01" file compared with
// the partner's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "modulumgebung.h"
#include "structural/stabwerk.h"

namespace kv::test {
namespace {

using structural::Maustaste;
using structural::TSWDialog;

class Stabwerktest : public Modultest {
 protected:
  TSWDialog& oeffnen(int32_t scrollbreite) {
    global::SWSystemaktiv = 1;
    auto& d = structural::SWDialog();
    anschliessen(d, scrollbreite);
    d.FormCreate();
    d.FormShow();
    return d;
  }
  // A point in metres, z upwards from the sheet's lower edge.
  static std::array<int32_t, 2> p(double x, double z) { return pixel(x, z, 1000, -1); }
  void klick(TSWDialog& d, std::array<int32_t, 2> q, Maustaste t = Maustaste::Links) {
    d.PaintBox1MouseMove(q[0], q[1]);
    d.PaintBox1MouseDown(t, q[0], q[1]);
  }
  void stab(TSWDialog& d, double x1, double z1, double x2, double z2) {
    d.SpeedButton17Click();
    klick(d, p(x1, z1));
    klick(d, p(x2, z2));
  }
  // The table rows as numbers, sorted.
  static std::vector<std::array<double, 4>> staebe(const TSWDialog& d) {
    std::vector<std::array<double, 4>> s;
    for (const auto& z : d.tabellenstaebe())
      s.push_back({core::textzuzahl(z[0]), core::textzuzahl(z[1]), core::textzuzahl(z[2]), core::textzuzahl(z[3])});
    std::sort(s.begin(), s.end());
    return s;
  }
  static std::vector<std::array<uint8_t, 2>> auflager() {
    std::vector<std::array<uint8_t, 2>> a;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie && core::liniensatz(i).attribut2 >= 30)
        a.push_back({core::liniensatz(i).attribut1, core::liniensatz(i).attribut2});
    return a;
  }
};

class Stablagen : public Stabwerktest, public ::testing::WithParamInterface<Blattlage> {};

// A bar ending on the middle of another splits it, also where the sheet
// lies left of and above the world origin; one step back restores it whole.
TEST_P(Stablagen, TStossTeiltDenDurchgehendenStab) {
  const Blattlage lage = GetParam();
  blatt(lage);
  auto& d = oeffnen(lage.scrollbreite);
  EXPECT_FALSE(d.Auflagersichtbar);
  stab(d, 1, 1, 1, 3);
  EXPECT_TRUE(d.Auflagersichtbar);
  stab(d, 3, 2, 1, 2);
  ASSERT_EQ(d.Tabellenzeilen, 3);
  const auto s = staebe(d);
  EXPECT_EQ(s[0], (std::array<double, 4>{1, 1, 1, 2}));
  EXPECT_EQ(s[1], (std::array<double, 4>{1, 2, 1, 3}));
  EXPECT_EQ(s[2], (std::array<double, 4>{3, 2, 1, 2}));
  // crossing in the middles and meeting at a corner: no split
  stab(d, 2, 0.5, 2, 2.5);
  EXPECT_EQ(d.Tabellenzeilen, 4);
  stab(d, 3, 2, 3, 4);
  EXPECT_EQ(d.Tabellenzeilen, 5);
  d.SpeedButton25Click();
  d.SpeedButton25Click();
  d.SpeedButton25Click();
  ASSERT_EQ(d.Tabellenzeilen, 1);
  EXPECT_EQ(staebe(d)[0], (std::array<double, 4>{1, 1, 1, 3}));
}

INSTANTIATE_TEST_SUITE_P(Blatt, Stablagen,
                         ::testing::Values(Blattlage{1000, 500, 100, 860}, Blattlage{-3000, -2000, 50, 440},
                                           Blattlage{-900, 40, 200, 1700}));

// A bar drawn right after "Schritt zurück" (of one bar or of several): its
// step removes the bars taken back for good, and the drawing holds the bars
// the table lists.
TEST_F(Stabwerktest, StabNachSchrittZurueck) {
  struct Fall {
    int vorher, zurueck;
  };
  const Fall faelle[] = {{2, 1}, {3, 1}, {3, 2}, {2, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.vorher) + " Stäbe, " + std::to_string(f.zurueck) + " zurück");
    leerezeichnungimschritt1();
    for (int a = 2; a <= 250; ++a) global::Planteilname[size_t(a)].clear();
    blatt({1000, 500, 100, 860});
    auto& d = oeffnen(860);
    auto linien = [] {
      int32_t n = 0;
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        n += core::imzeichnungsstand(i) && core::Objektart[i] == core::artLinie ? 1 : 0;
      return n;
    };
    const int32_t ohne = linien();
    for (int k = 0; k < f.vorher; ++k) stab(d, 1 + k, 1, 1 + k, 3);
    for (int k = 0; k < f.zurueck; ++k) d.SpeedButton25Click();
    const int bleiben = f.vorher - f.zurueck;
    ASSERT_EQ(d.Tabellenzeilen, bleiben);
    stab(d, 5, 1, 5, 2);
    EXPECT_EQ(d.Tabellenzeilen, bleiben + 1);
    EXPECT_EQ(linien() - ohne, bleiben + 1);
    const auto s = staebe(d);
    ASSERT_EQ(s.size(), size_t(bleiben + 1));
    EXPECT_EQ(s.back(), (std::array<double, 4>{5, 1, 5, 2}));
  }
}

// The tolerance of the junction: 0.05 mm short still splits, 0.2 mm not.
TEST_F(Stabwerktest, ToleranzDesStosses) {
  for (const double kurz : {0.05, 0.2}) {
    SCOPED_TRACE(kurz);
    leerezeichnungimschritt1();
    for (int a = 2; a <= 250; ++a) global::Planteilname[size_t(a)].clear();
    blatt({1000, 500, 100, 860});
    auto& d = oeffnen(860);
    stab(d, 1, 1, 1, 3);
    stab(d, 3, 2, 2, 2);
    // the second bar's end pulled to `kurz` millimetres before the first bar
    const int32_t n = core::Objektanzahl;
    double x1, y1, x2, y2, ax1, ay1, ax2, ay2;
    core::holelinie(n, x1, y1, x2, y2);
    core::holelinie(n - 1, ax1, ay1, ax2, ay2);
    core::setzelinie(n, x1, y1, ax1 + kurz, y2);
    d.sucheschnittpunkte();
    d.refreshtabelle();
    EXPECT_EQ(d.Tabellenzeilen, kurz < 0.1 ? 3 : 2);
  }
}

// Supports only on bar ends, with their size and kind in the marker bytes.
TEST_F(Stabwerktest, AuflagerNurAufStabenden) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(860);
  stab(d, 1, 1, 5, 1);
  d.TrackBar1 = -2;
  d.Auflagerknopf(1);
  klick(d, p(3, 1));
  EXPECT_TRUE(auflager().empty());
  klick(d, p(1, 1));
  d.TrackBar1 = 2;
  d.Auflagerknopf(5);
  klick(d, p(1, 1));
  const auto a = auflager();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], (std::array<uint8_t, 2>{21, 30}));
  EXPECT_EQ(a[1], (std::array<uint8_t, 2>{25, 34}));
  EXPECT_EQ(d.Tabellenzeilen, 1);
  d.SpeedButton7Click();
  EXPECT_FALSE(d.Auflagersichtbar);
  EXPECT_TRUE(auflager().empty());
}

// The file of a frame with no bars: the 113 fixed lines exactly.
TEST_F(Stabwerktest, LeeresSystemFesteZeilen) {
  structural::Quendadaten().Edit2 = "P";
  structural::Quendadaten().Edit3 = "R";
  global::Statikprojekt = "";
  const std::string text = structural::a01text({}, {}, true, "0", "0");
  structural::Quendadaten().SpeedButton1Click();
  const std::string t = structural::a01text({}, {}, true, "0", "0");
  const std::string erwartet =
      crlf({"1", "0", "0", "0", "\"Nadelholz C24\"", "1100", "200", "6666.666", "1666.67", "666.666", "666.666", "200",
            "11", "1", "", "10", "20", "", "", "", "", "5.77350240322112", "2.88675423269803", "4", "4", "2"}) +
      wiederholt("", 37) + crlf({"0", "0", "\"\",\"P\",\"19.06.2019\"", "\"R\"", "\"\"", "\"\"", "\"\""}) +
      wiederholt("0", 17) + crlf({"1,0", "1", "1", ",2.5,2.5,#TRUE#,#FALSE#,1", "#TRUE#,#TRUE#,#TRUE#,1,1.1,30",
                                  ",1,1,0,0,1.2", "1.3,1.25,1,#TRUE#,#TRUE#,#TRUE#,#TRUE#,", "100", "#FALSE#", ".6",
                                  ".7", ".8", ".9", "1.1", ".6", ".7", ".8", ".9", "1.1", ".5", ".55", ".65", ".7",
                                  ".8", "50,50,#FALSE#", "#TRUE#,#FALSE#,#FALSE#"});
  EXPECT_EQ(t, erwartet);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 113);
}

// A rectangle of four bars with two pinned supports at the lower corners,
// entered with the mouse and written through the dialogs.
TEST_F(Stabwerktest, RechteckMitAuflagernAlsA01) {
  blatt({-700, 250, 50, 440});
  auto& d = oeffnen(440);
  stab(d, 0, 0, 4, 0);
  stab(d, 4, 0, 4, 3);
  stab(d, 4, 3, 0, 3);
  stab(d, 0, 3, 0, 0);
  d.Auflagerknopf(1);
  klick(d, p(0, 0));
  klick(d, p(4, 0));
  ASSERT_EQ(d.Tabellenzeilen, 4);
  structural::Quendadaten().Edit2 = "Pos";
  structural::Quendadaten().Edit3 = "Rahmen";
  struct Fall {
    std::string name, datei;
    bool verschieben;
    std::string ox, oz, erster;
  };
  const Fall faelle[] = {{"Rahmen.txt", "Rahmen.a01", true, "0", "0", "0\r\n0\r\n"},
                         {"Rahmen", "Rahmen.a01", true, "1", "2,5", "1\r\n2.5\r\n"},
                         {"Rahmen.A01", "Rahmen.a01", false, "1", "2", "0\r\n0\r\n"},
                         {"R2.a01", "R2.a01", true, "x", "2", "0\r\n0\r\n"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    d.Ursprungverschieben = f.verschieben;
    d.Offset1 = f.ox;
    d.Offset2 = f.oz;
    dateiwahl.antwort = (ordner_ / f.name).string();
    ASSERT_TRUE(d.Button1Click());
    EXPECT_EQ(d.Exportdatei, (ordner_ / f.datei).string());
    EXPECT_EQ(dateiwahl.vorschlag, ordner_.string() + "/Pos-Rahmen.a01");
    const std::string t = lesen(d.Exportdatei);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 113 + 9 * 4 + 22 * 4);
    const std::string kopf = "\r\n20\r\n\r\n\r\n\r\n\r\n5.77350240322112\r\n2.88675423269803\r\n4\r\n4\r\n2\r\n" +
                             wiederholt("", 37) + "0\r\n";
    const size_t k = t.find(kopf);
    ASSERT_NE(k, std::string::npos);
    // nodes: both lower ones held in x and z, the upper ones free
    const std::string erwartet =
        f.erster + "0\r\n0\r\n1\r\n" + (f.erster == "1\r\n2.5\r\n" ? "5\r\n2.5\r\n" : "4\r\n0\r\n") +
        "0\r\n0\r\n1\r\n" + (f.erster == "1\r\n2.5\r\n" ? "5\r\n5.5\r\n" : "4\r\n3\r\n") + "1\r\n1\r\n1\r\n" +
        (f.erster == "1\r\n2.5\r\n" ? "1\r\n5.5\r\n" : "0\r\n3\r\n") + "1\r\n1\r\n1\r\n" + "1\r\n2\r\n1\r\n" +
        wiederholt("0", 6) + "2\r\n3\r\n1\r\n" + wiederholt("0", 6) + "3\r\n4\r\n1\r\n" + wiederholt("0", 6) +
        "4\r\n1\r\n1\r\n" + wiederholt("0", 6) + "0\r\n\"\",\"Pos\",\"19.06.2019\"\r\n\"Rahmen\"\r\n";
    EXPECT_EQ(t.substr(k + kopf.size(), erwartet.size()), erwartet);
    EXPECT_EQ(t.substr(0, 9), "1\r\n4\r\n4\r\n");
  }
  // a bar cell that is no number: a message before any dialog, no file
  d.Tabelle[1][1] = "x1";
  const int vorher = dateiwahl.aufrufe;
  EXPECT_FALSE(d.Button1Click());
  EXPECT_EQ(dateiwahl.aufrufe, vorher);
  EXPECT_EQ(meldungen.shown.size(), 1u);
}

}  // namespace
}  // namespace kv::test
