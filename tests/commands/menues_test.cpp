// Every item of the Edit, layer and selection menus and of the drawing area's
// pop-up menus runs a command in the main window.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/hauptfenster_form.h"
#include "app/menues_form.h"
#include "app/programm.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "../platform/qtanwendung.h"
#include "tests/eigenerprozess.h"
#include "tests/testzeichnung.h"

namespace {

using namespace kv::app;

// Items whose commands other units bring (clipboard, colours, the rotate
// panel, the layer manager, symbol attributes), or that only show their
// submenu.
const std::set<std::string> andereeinheiten = {
    "Ausschneiden1", "Einfgen1", "Einfgen4", "Farben1", "Drehen1", "Aufreihen1", "Ordnen1",
    "Ebenenmanager1", "AktuellesBlatt1", "Zusatzinformationen1"};

void sammeln(const std::string& eltern, std::vector<std::string>& namen) {
  for (const Menueeintrag* e : menueeintraege(eltern)) {
    if (e->caption == "-") continue;
    if (hatuntermenue(e->name))
      sammeln(e->name, namen);
    else
      namen.push_back(e->name);
  }
}

// Runs in a process of its own (below).
void jedereintraghateinenbefehl() {
  kv::testhilfe::qtAnwendung();
  kv::test::leerezeichnung();
  // as the program starts: the units first, then the commands
  einheiteninstallieren();
  kv::commands::befehleinstallieren();
  TFenster f;
  Fenster = &f;
  kv::core::fensterdienste().knopfklick = nullptr;
  {
    Hauptfenster w(f);
    std::vector<std::string> namen;
    for (const char* menue : {"Bearbeiten1", "Auswahl1", "Planteile1", "Kontextmenu", "Kontextmenu2"})
      sammeln(menue, namen);
    EXPECT_GT(namen.size(), 100u);
    for (const std::string& n : namen)
      if (!andereeinheiten.count(n) && n.rfind("Blattmenue", 0) != 0) EXPECT_TRUE(w.befehlvorhanden(n)) << n;
    for (const char* n : {"Tastatur1", "Tastatureingabanaus1", "Blattmenue1", "Blattmenue64", "SpeedButton74MouseDown",
                          "SpeedButton79MouseDown", "SpeedButton82", "Edit2", "SpeedButton63"})
      EXPECT_TRUE(w.befehlvorhanden(n)) << n;
    // the hidden items are reached by their shortcuts
    EXPECT_EQ(f.el("Sichtbarkeitwechseln2").Shortcut, "Strg+H");
    EXPECT_EQ(f.el("AktuelleUnterebeneschtzen1").Shortcut, "Strg+Alt+U");
    EXPECT_EQ(f.el("Tastatureingabanaus1").Shortcut, "F2");
  }
  Fenster = nullptr;
}

// The units and the commands are installed as the program starts them, in a
// fresh process: the commands install once, and the hooks the units set
// (the file dialogs among them) must not reach the tests that run after this
// one in the same process.
TEST(Menuebefehle, JederEintragHatEinenBefehl) { kv::testhilfe::ineigenemprozess(jedereintraghateinenbefehl); }

}  // namespace
