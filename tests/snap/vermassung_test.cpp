// The dimension style as control values: taking the controls over into the
// style of new dimensions, showing it, and choosing a profile of the program
// folder.
#include <gtest/gtest.h>

#include <fstream>

#include "core/bemassung.h"
#include "core/global.h"
#include "ordnertest.h"
#include "platform/benutzerdaten.h"
#include "snap/vermassung.h"

using namespace kv;
using namespace kv::global;
using snap::Bemassungsprofil;

namespace {

// Moves dimension profiles between control values, the global style variables and profile files,
// and checks each direction. Every test gets its own program and user folder, because SetUp points
// the process-wide user data at them. SetUp then takes a default profile over, so a test starts
// from that style and not from what an earlier one set. TearDown puts the previous user data back.
class Vermassungsstil : public testhilfe::Ordnertest {
 protected:
  Vermassungsstil() : Ordnertest("kv_vermassung") {}
  void SetUp() override {
    Ordnertest::SetUp();
    vorher_ = platform::userData();
    std::filesystem::create_directories(ordner_ / "programm");
    std::filesystem::create_directories(ordner_ / "benutzer");
    platform::userData() = platform::UserData((ordner_ / "programm").string(), (ordner_ / "benutzer").string());
    // Must precede the takeover, which divides the reference size by this factor.
    Einheitenfaktor = 1;
    snap::vermassungstiluebernehmen(Bemassungsprofil{});
  }
  void TearDown() override {
    // Restored first, so the global no longer points below ordner_ when the base class tears down.
    platform::userData() = vorher_;
    Ordnertest::TearDown();
  }
  platform::UserData vorher_{"", ""};
};

TEST_F(Vermassungsstil, LinienstilListenpositionen) {
  struct Fall {
    int index, stil;
  };
  // The pairs mark the ends of runs with a constant offset: 0 to 30 add 1, 31 to 79 add 40, 80 and
  // 81 subtract 39, and from 82 on 38 is added, so 100 gives 138.
  for (auto [index, stil] : {Fall{0, 1}, Fall{30, 31}, Fall{31, 71}, Fall{79, 119}, Fall{80, 41}, Fall{81, 42},
                             Fall{82, 120}, Fall{100, 138}}) {
    EXPECT_EQ(snap::linienstilausindex(index), stil) << index;
    EXPECT_EQ(snap::linienstilindex(stil), index) << stil;
  }
  // 35 lies in the gap between 31 and 41, and 0 lies below the first style; neither has a list
  // position.
  EXPECT_EQ(snap::linienstilindex(35), -1);
  EXPECT_EQ(snap::linienstilindex(0), -1);
}

TEST_F(Vermassungsstil, UebernehmenUndZeigen) {
  Bemassungsprofil p;
  p.Begrenzung = 2;
  p.Position = 1;
  // Not 4, which would empty the tolerance text checked below.
  p.Nachkomma = 2;
  // Heights are rounded to two decimals on takeover: 3.456 becomes 3.46 and 2.004 becomes 2.
  p.Masstexthoehe = 3.456;
  p.Toleranztexthoehe = 2.004;
  p.Toleranzoben = "+0,1";
  p.Begrenzungsstift = 7;
  p.Schriftart = "Verdana";
  p.Kursiv = p.Hintergrund = true;
  p.Linienstilindex = 80;
  p.Bezugsgroesse = 250;
  // The typed 250 is stored as 250 / 0.1 = 2500, and showing it multiplies back to 250.
  Einheitenfaktor = 0.1;  // shown in cm
  snap::vermassungstiluebernehmen(p);
  EXPECT_EQ(Begrenzungsart, 2);
  EXPECT_EQ(Masszahlposition, 1);
  EXPECT_EQ(Nachkommastellen, 2);
  EXPECT_FLOAT_EQ(Masstexthoehe, 3.46f);
  EXPECT_FLOAT_EQ(Toleranztexthoehe, 2.0f);
  EXPECT_EQ(Vorgabetoleranzoben, "+0,1");
  EXPECT_EQ(Begrenzungsstift, 7);
  EXPECT_EQ(Massschriftart, "Verdana");
  EXPECT_EQ(Bemassungsschriftstil, 2 | 16);
  EXPECT_EQ(Masslinienstil, 41);
  EXPECT_DOUBLE_EQ(Bezugsgroesse, 2500);

  const Bemassungsprofil z = snap::vermassungstilzeigen();
  EXPECT_EQ(z.Begrenzung, 2);
  // The height went through a float, so the expected value is the widened 3.46f; a plain 3.46
  // would differ.
  EXPECT_DOUBLE_EQ(z.Masstexthoehe, double(3.46f));
  EXPECT_EQ(z.Linienstilindex, 80);
  EXPECT_TRUE(z.Kursiv && z.Hintergrund && !z.Fett);
  EXPECT_DOUBLE_EQ(z.Bezugsgroesse, 250);
}

TEST_F(Vermassungsstil, ArchitektLeertToleranzenKeinKnopfBehaelt) {
  Bemassungsprofil p;
  // Four decimals select the architect style, which clears both tolerance texts.
  p.Nachkomma = 4;
  p.Toleranzoben = "+1";
  p.Toleranzunten = "-1";
  snap::vermassungstiluebernehmen(p);
  EXPECT_EQ(Vorgabetoleranzoben, "");
  EXPECT_EQ(Vorgabetoleranzunten, "");

  // no checked button, no list selection: the settings stay
  p.Begrenzung = p.Position = p.Nachkomma = -1;
  p.Masslinienstift = -1;
  p.Linienstilindex = -1;
  // Set after the first takeover to values of their own, so an overwrite by -1 or by a default
  // would show.
  Begrenzungsart = 3;
  Masslinienstift = 9;
  Masslinienstil = 5;
  snap::vermassungstiluebernehmen(p);
  EXPECT_EQ(Begrenzungsart, 3);
  EXPECT_EQ(Nachkommastellen, 4);
  EXPECT_EQ(Masslinienstift, 9);
  EXPECT_EQ(Masslinienstil, 5);
}

// A profile chosen in the main window's box becomes the current style.
TEST_F(Vermassungsstil, ProfilWaehlen) {
  Bemassungsprofil p = snap::vermassungstilzeigen();
  p.Begrenzung = 1;
  p.Masstexthoehe = 5;
  p.Schriftart = "Courier New";
  ASSERT_TRUE(snap::bemassungsprofilspeichern((ordner_ / "programm" / "Plan.kxb").string(), p));
  {
    // The temporary stream closes at the end of the statement, so the file exists before the
    // listing that must leave it out.
    std::ofstream((ordner_ / "programm" / "notiz.txt").string()) << "x";
  }
  EXPECT_EQ(snap::bemassungsprofilelisten(), std::vector<std::string>{"Plan"});

  EXPECT_TRUE(snap::bemassungsprofilwaehlen("plan"));
  EXPECT_EQ(Begrenzungsart, 1);
  EXPECT_FLOAT_EQ(Masstexthoehe, 5);
  EXPECT_EQ(Massschriftart, "Courier New");

  EXPECT_FALSE(snap::bemassungsprofilwaehlen("fehlt"));
  // Refused although Plan.kxb exists in that folder: a name with path parts is not accepted.
  EXPECT_FALSE(snap::bemassungsprofilwaehlen("../programm/Plan"));
}

// Saving under a name that differs only in case overwrites that profile and
// adds no second entry.
TEST_F(Vermassungsstil, ProfilSichernOhneDoppelteEintraege) {
  std::vector<std::string> liste = {"Standard", "Plan"};
  Bemassungsprofil p;
  p.Begrenzung = 3;
  // Returns the zero-based list position; "plan" matches "Plan" at 1, and the entry keeps its
  // spelling.
  EXPECT_EQ(snap::bemassungsprofilsichern("plan", p, liste), 1);
  EXPECT_EQ(liste, (std::vector<std::string>{"Standard", "Plan"}));
  EXPECT_EQ(snap::bemassungsprofilsichern("Neu", p, liste), 2);
  EXPECT_EQ(liste, (std::vector<std::string>{"Standard", "Plan", "Neu"}));
  // An empty name yields -1 and leaves the list alone.
  EXPECT_EQ(snap::bemassungsprofilsichern("", p, liste), -1);
  EXPECT_EQ(liste.size(), 3u);
  // "Standard" is missing because it was only in the passed list and never saved as a file.
  EXPECT_EQ(snap::bemassungsprofilelisten(), (std::vector<std::string>{"Neu", "Plan"}));

  Bemassungsprofil q;
  ASSERT_TRUE(snap::bemassungsprofilladen(snap::bemassungsprofilpfad("PLAN"), q).ok);
  EXPECT_EQ(q.Begrenzung, 3);
}

}  // namespace
