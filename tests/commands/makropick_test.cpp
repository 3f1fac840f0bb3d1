// A middle click answers a macro that waits for a click: when the macro asked
// for an object (a line, an arc or a symbol), the middle click picks none.
#include <gtest/gtest.h>

#include "app/fenster.h"
#include "app/fenster_maus.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "tests/commands/befehlstest.h"

using namespace kv;
using namespace kv::global;

namespace {

class Makropick : public testhilfe::Befehlstest {
 protected:
  void TearDown() override {
    Makrowartet = Makrolaeuft = 0;
    Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
    Funktionscode = 0;
    aktuellesObjekt = 0;
    testhilfe::Befehlstest::TearDown();
  }
};

TEST_F(Makropick, MiddleClickPicksNoObjectWhenTheMacroWaitsForOne) {
  ASSERT_TRUE(bool(app::mausdienste().makropickmodus)) << "the macro commands fill the pick mode";
  struct Fall {
    uint8_t linie, bogen, gruppe;
    int32_t objekt;  // aktuellesObjekt when the run resumes
  };
  for (const Fall& fall : {Fall{0, 0, 0, 5}, Fall{1, 0, 0, 0}, Fall{0, 1, 0, 0}, Fall{0, 0, 1, 0}}) {
    int32_t beimfortsetzen = -1;
    core::fensterdienste().makrofortsetzen = [&] { beimfortsetzen = aktuellesObjekt; };
    Makrolaeuft = 1;
    Makrowartet = 1;
    Cursorliniewaehlen = fall.linie;
    Cursorbogenwaehlen = fall.bogen;
    Cursorgruppewaehlen = fall.gruppe;
    Funktionscode = 39;
    Klick1 = 0;
    Klick2 = 1;
    aktuellesObjekt = 5;
    f.ZeichenflaecheMouseDown(app::Maustaste::mbMiddle, app::ssMiddle, 50, 50);
    f.ZeichenflaecheMouseUp(app::Maustaste::mbMiddle, 0, 50, 50);
    EXPECT_EQ(beimfortsetzen, fall.objekt) << int(fall.linie) << int(fall.bogen) << int(fall.gruppe);
  }
}

}  // namespace
