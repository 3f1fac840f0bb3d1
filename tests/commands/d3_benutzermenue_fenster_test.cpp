// User menus made while the main window is open appear in its menu bar, and
// choosing an entry runs its macro.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "app/hauptfenster_form.h"
#include "commands/benutzermenues.h"
#include "core/global/dateien.h"
#include "macro/maschine.h"
#include "platform/qtanwendung.h"
#include "tests/commands/befehlstest.h"

namespace d3_benutzermenue_fenster_test {

using namespace kv;
using namespace kv::commands;

// Makes menus while a main window already exists, brings the window up to date with abgleichen()
// and triggers the new entry's QAction. The makrolauf hook takes the place of the macro run and
// notes macro::Makrodatei, so gelaufen shows which file the entry chose. SetUp clears the user
// menus before it builds the window.
class Benutzermenuefenster : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    benutzermenuesinstallieren();
    benutzermenueszuruecksetzen();
    testhilfe::qtAnwendung();
    // Qt widgets need the application object first, hence the call above and a pointer filled here
    // instead of a plain member.
    w = std::make_unique<app::Hauptfenster>(f);
    w->ziele.malen = [] {};
    w->ziele.anzeigen = [] {};
    w->ziele.formularaktiv = [](bool) {};
    w->ziele.anwendungaktiv = [](bool) {};
    benutzermenuehaken().makrolauf = [this] { gelaufen.push_back(macro::Makrodatei); };
  }
  void TearDown() override {
    // The window goes first, while the f it was built on and the hooks are still in place.
    w.reset();
    benutzermenuehaken() = {};
    benutzermenueszuruecksetzen();
    macro::Makrodatei.clear();
    Befehlstest::TearDown();
  }
  std::unique_ptr<app::Hauptfenster> w;
  std::vector<std::string> gelaufen;
};

TEST_F(Benutzermenuefenster, MenusMadeAtRunTimeAreShownAndRun) {
  for (int k = 1; k <= 5; ++k) menuehinzufuegen("Menü " + std::to_string(k));
  // submenus far down menu 5, so that their rows are new to this window
  int j = 0;
  // j keeps the number of the last submenu, 43, from which the action names below are built.
  for (int n = 1; n <= 43; ++n) j = untermenuehinzufuegen(5, "Gruppe " + std::to_string(n));
  ASSERT_EQ(j, 43);
  const int i = makrohinzufuegen(5, j, "Tür", "/m/tuer.mak");
  ASSERT_EQ(i, 1);
  // The window was built before these menus, so their actions are looked up only after this call.
  w->abgleichen();

  QAction* menue = w->aktion("M51");
  ASSERT_NE(menue, nullptr);
  EXPECT_TRUE(menue->isVisible());
  EXPECT_EQ(menue->text().toStdString(), "Menü 5");
  QAction* gruppe = w->aktion(untermenuename(5, j));
  ASSERT_NE(gruppe, nullptr);
  ASSERT_NE(gruppe->menu(), nullptr);
  EXPECT_EQ(gruppe->text().toStdString(), "Gruppe 43");
  std::vector<std::string> texte;
  // Separators are written as a dash, so that their place in the order is compared too.
  for (QAction* a : gruppe->menu()->actions()) texte.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(texte, (std::vector<std::string>{"Makro hinzufügen...", "-", "Tür"}));

  QAction* eintrag = w->aktion(makroeintragname(5, j, i));
  ASSERT_NE(eintrag, nullptr);
  eintrag->trigger();
  EXPECT_EQ(gelaufen, std::vector<std::string>{"/m/tuer.mak"});
  EXPECT_FALSE(w->aktion("NeuesMenerstellen1")->isEnabled());
}

}  // namespace d3_benutzermenue_fenster_test
