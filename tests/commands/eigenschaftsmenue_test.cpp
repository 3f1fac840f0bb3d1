// The Edit menu entries and tool-bar buttons of this area, each run by its
// component name on a small drawing without a window: the state each leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "edit/auswerten.h"
#include "platform/zwischenablage.h"
#include "tests/ordnertest.h"
#include "tests/platform/qtanwendung.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// Fixture with two lines in an otherwise empty drawing, the first of them marked, at undo step 1.
// The expected figures in both tests are counted from this state.
class Eigenschaftsmenue : public testhilfe::Ordnertest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Eigenschaftsmenue() : Ordnertest("kvmenue") {}
  void SetUp() override {
    Ordnertest::SetUp();
    testhilfe::qtAnwendung();
    commands::befehleinstallieren();
    // With a help-mode callback that returns true the commands show their topic instead of acting,
    // so none may be left set here.
    core::fensterdienste().hilfemodus = nullptr;
    // Both paths lie in the test's own folder, so they can be set only after the base SetUp.
    Zwischenablagedatei = (ordner_ / "kxclip.tmp").string();
    Tempzeichnung = (ordner_ / "temp.kxz").string();
    Zwischenablageformat = 0;
    test::leerezeichnungimschritt1();
    test::zeigerauswahleinstellungen();
    Massstab = 1;
    Planteilmassstab.fill(0);
    Blattx = Blatty = 0;
    Eingabepunktx = Eingabepunkty = 0;
    app::Fenster = &f;
    f.zeichenflaecheanbinden(nullptr, 200, 150);
    for (int k = 0; k < 2; ++k) {
      core::linieanlegen(0xFF, 0, 10, 10 + 20 * k, 60, 10 + 20 * k, 0);
      // Objektanzahl is the index of the line just added; its creation step 1 matches the undo
      // step at which the tests start.
      core::Erstellstufe[core::Objektanzahl] = 1;
    }
    // Only the first line is marked: a cut takes the count from 2 to 1, a paste of its copy from 2
    // to 3. The evaluation comes last because it works on the mark set here.
    core::setzemarkierung(1, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
  }
  void TearDown() override {
    // The global pointer refers to the member f, so it is cleared before the fixture is destroyed.
    app::Fenster = nullptr;
    Markierungaktiv = 0;
    Ordnertest::TearDown();
  }
  // Counts the entries, numbered from 1, that belong to the current drawing state. Objektanzahl
  // alone would also count entries outside that state.
  int32_t sichtbare() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
  app::TFenster f;
};

}  // namespace

TEST_F(Eigenschaftsmenue, JederEintragHinterlaesstSeinenZustand) {
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    // 1 means the command opened no undo step, 2 that it opened exactly one.
    int8_t undo;            // undo step afterwards
    int32_t objekte;        // objects in the drawing afterwards
    uint16_t code;          // tool code afterwards
    platform::ClipboardFormat ablage;  // form on the clipboard afterwards (0: not checked)
  };
  const platform::ClipboardFormat kxc = platform::registerClipboardFormat("KXC-Format");
  const std::vector<Fall> faelle = {
      {"Kopieren1", [] {}, 1, 2, 100, kxc},
      {"ToolButton139", [] {}, 1, 2, 100, kxc},
      {"AlsBildKopieren1", [] {}, 1, 2, 100, platform::CF_BITMAP},
      {"Ausschneiden1", [] {}, 2, 1, 100, kxc},
      {"ToolButton138", [] {}, 2, 1, 100, kxc},
      {"Einfgen1", [] { app::knopfbefehlausfuehren("Kopieren1"); }, 2, 3, 100, 0},
      {"ToolButton140", [] { app::knopfbefehlausfuehren("Kopieren1"); }, 2, 3, 100, 0},
      {"Drehen1", [] {}, 1, 2, 600, 0},
      {"Farbesuchen1", [] {}, 1, 2, 130, 0},
  };
  for (const Fall& fall : faelle) {
    // gtest has already run SetUp once and runs TearDown again after the loop, so both must bear
    // being repeated.
    SetUp();
    platform::clipboardSetData(platform::registerClipboardFormat("FVG-Format"), "x");
    fall.vorher();
    // Set after vorher, so that the code checked below comes from the command under test and not
    // from the preparing copy.
    Funktionscode = 100;
    ASSERT_TRUE(app::knopfbefehlausfuehren(fall.name)) << fall.name;
    EXPECT_EQ(core::Undoschritt, fall.undo) << fall.name;
    EXPECT_EQ(sichtbare(), fall.objekte) << fall.name;
    EXPECT_EQ(Funktionscode, fall.code) << fall.name;
    if (fall.ablage) EXPECT_TRUE(platform::clipboardHasFormat(fall.ablage)) << fall.name;
    EXPECT_EQ(Zwischenablageformat, 0) << fall.name;
    TearDown();
  }
}

// In help mode the menu entries show their topic and change nothing.
TEST_F(Eigenschaftsmenue, HilfemodusZeigtDasThema) {
  std::vector<int32_t> themen;
  core::fensterdienste().hilfemodus = [] { return true; };
  // Does nothing, so help mode stays on for all five names.
  core::fensterdienste().hilfemodusaus = [] {};
  core::fensterdienste().hilfezeigen = [&](int32_t t) { themen.push_back(t); };
  for (const char* name : {"Ausschneiden1", "Kopieren1", "Einfgen1", "ToolButton138", "Farbesuchen1"})
    app::knopfbefehlausfuehren(name);
  // Topics in call order; the tool-bar button for cutting gives the same 10203 as its menu entry.
  EXPECT_EQ(themen, (std::vector<int32_t>{10203, 10204, 10205, 10203, 10215}));
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(sichtbare(), 2);
  // The services outlive this test, while the hilfezeigen callback holds a reference to the local
  // themen; all three are therefore reset before it goes out of scope.
  core::fensterdienste().hilfemodus = nullptr;
  core::fensterdienste().hilfemodusaus = nullptr;
  core::fensterdienste().hilfezeigen = nullptr;
}
