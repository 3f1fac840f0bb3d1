// Waiting for a click: the run suspends, the click answer resumes it.
#include <gtest/gtest.h>

#include "m1_makrotest.h"
#include "macro/ausfuehren.h"
#include "macro/makrodienste.h"
#include "macro/warten.h"

namespace kv::macro::m1test {
namespace {

// Stand-ins for the waiting commands: a point, a line pick.
class Klickwarten : public Makrolauf {
 protected:
  void SetUp() override {
    Makrolauf::SetUp();
    befehlsfamilieninstallieren();
    punktkoerper_ = befehlskoerper("GETCURSOR");
    linienkoerper_ = befehlskoerper("GETLINE");
    befehlregistrieren("GETCURSOR", [](const std::string&) { makrowartenbeginnen(); });
    befehlregistrieren("GETLINE", [](const std::string&) {
      global::Cursorliniewaehlen = 1;
      makrowartenbeginnen();
    });
    using namespace kv::global;
    Zoomfaktor = 0.5;
    Bildursprungx = 10;
    Bildursprungy = 20;
    Koordinatenwinkel = 0;
    Funktionscode = 100;
  }
  void TearDown() override {
    befehlregistrieren("GETCURSOR", punktkoerper_);
    befehlregistrieren("GETLINE", linienkoerper_);
    global::Koordinatenwinkel = 0;
    global::Funktionscode = 100;
    Makrolauf::TearDown();
  }
  void starten(std::vector<std::string> items) { laufen(std::move(items)); }
  // Leaves the click in the globals where the answer is read from, then resumes. Button 1 is a
  // pick, 2 the cancel.
  void klicken(double px, double py, uint8_t taste, int32_t objekt) {
    global::Punkt1x = px;
    global::Punkt1y = py;
    global::Cursorergebnis = taste;
    global::aktuellesObjekt = objekt;
    fortsetzen();
  }
  Befehlskoerper punktkoerper_ = nullptr, linienkoerper_ = nullptr;
};

// The click (100, 50) becomes x = 100 * 0.5 + 10 = 60 and y = -(50 * 0.5 + 20) = -45, since y
// points up in macro coordinates. With the axes at 90 degrees the same point reads (-45, -60).
// While waiting, only the item before GETCURSOR has run and Funktionscode is 39; the answer brings
// back the earlier 100.
TEST_F(Klickwarten, PunktKommtInMakrokoordinatenZurueck) {
  struct Fall {
    float winkel;
    std::vector<std::string> stapel;
  };
  const Fall faelle[] = {
    {0, {"1", "60", "-45", "1", "nach"}},
    {90, {"1", "-45", "-60", "1", "nach"}},  // turned back by the coordinate system's angle
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.winkel);
    global::Koordinatenwinkel = f.winkel;
    starten({"1", "GETCURSOR", "cursorx", "cursory", "mousebutton", "$@§nach"});
    ASSERT_EQ(global::Makrowartet, 1);
    EXPECT_EQ(global::Funktionscode, 39);
    EXPECT_EQ(stapel(), std::vector<std::string>{"1"});

    klicken(100, 50, 1, 0);
    EXPECT_EQ(global::Makrowartet, 0);
    EXPECT_EQ(global::Funktionscode, 100);
    EXPECT_EQ(stapel(), f.stapel);
  }
}

// Only three items read variables, so the first "0" is pushed by the answer itself. The planted
// "5" shows that a cancel overwrites the line variables and does not leave the old ones.
TEST_F(Klickwarten, RechteTasteBeiDerLinienwahlGibtNull) {
  starten({"GETLINE", "linex1", "liney2", "mousebutton"});
  ASSERT_EQ(global::Makrowartet, 1);
  Variablen[Zeile_linex1].wert = "5";  // left over from an earlier answer
  klicken(0, 0, 2, 0);
  EXPECT_EQ(stapel(), (std::vector<std::string>{"0", "0", "0", "2"}));
  EXPECT_EQ(global::Cursorliniewaehlen, 0);
}

// The resumed run still executes one item, the "1", before it sees Makroabbruch; "2" and "3" are
// dropped and the running flag is cleared.
TEST_F(Klickwarten, AbbruchWaehrendDesWartensEndetDenLauf) {
  starten({"GETCURSOR", "1", "2", "3"});
  ASSERT_EQ(global::Makrowartet, 1);
  Makroabbruch = 1;  // the abort button, then the cancel answer
  klicken(0, 0, 2, 0);
  EXPECT_EQ(stapel(), std::vector<std::string>{"1"});
  EXPECT_EQ(global::Makrowartet, 0);
  EXPECT_EQ(global::Makrolaeuft, 0);
}

// With fortsetzungplanen set, fortsetzen only asks for a later resume, and zeitgeberfortsetzen
// does the work. Without a waiting run the hook is not even called.
TEST_F(Klickwarten, OhneWartendenLaufTutFortsetzenNichts) {
  bool geplant = false;
  makrodienste().fortsetzungplanen = [&] { geplant = true; };
  fortsetzen();
  EXPECT_FALSE(geplant);
  starten({"GETCURSOR", "1"});
  fortsetzen();
  EXPECT_TRUE(geplant);  // the editor's timer resumes later
  // The hook refers to the local geplant, so it must be gone before the test returns.
  makrodienste().fortsetzungplanen = nullptr;
  zeitgeberfortsetzen();
  EXPECT_EQ(stapel(), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace kv::macro::m1test
