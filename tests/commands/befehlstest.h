// Shared fixture of the command tests: an empty drawing in undo step 1, a
// main window without a window, a settings file in a temporary folder, the
// commands installed, message boxes answered as told and the help topics
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "commands/datei_befehle.h"
#include "commands/hilfe_befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "platform/messagebox.h"
#include "tests/app/einstellungstest.h"
#include "tests/testzeichnung.h"

namespace kv::testhilfe {

class Befehlstest : public Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Befehlstest() : Einstellungstest("kvbefehle") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    test::leerezeichnungimschritt1();
    core::fensterdienste() = {};
    core::ansichtendienste() = {};
    app::Fenster = &f;
    commands::befehleinstallieren();
    // no window opens in a test
    commands::hilfehaken() = {};
    commands::dateibefehlshaken() = {};
    auto& d = core::fensterdienste();
    d.hilfemodus = [this] { return hilfemodus; };
    d.hilfemodusaus = [this] { hilfemodus = false; };
    d.hilfezeigen = [this](int32_t thema) { themen.push_back(thema); };
  }
  void TearDown() override {
    core::fensterdienste() = {};
    core::ansichtendienste() = {};
    app::Fenster = nullptr;
    test::leerezeichnung();
    Einstellungstest::TearDown();
  }
  // Runs a handler by its component name; fails the test when none is registered.
  void ausfuehren(const std::string& name) { ASSERT_TRUE(app::knopfbefehlausfuehren(name)) << name; }

  app::TFenster f;
  platform::MessageBoxRecorder meldungen;
  bool hilfemodus = false;
  std::vector<int32_t> themen;
};

}  // namespace kv::testhilfe
