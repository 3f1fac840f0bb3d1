#pragma once
// Shared set-up of the macro dialog tests: a clean machine, no dialog, the
// decimal separator put back, and a runner that executes command words and
// pushes everything else (names of variables replaced by their values, as
// the interpreter's lookup does).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrodialog.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/messagebox.h"
#include "globalsicherung.h"

namespace kv::macro::d1 {

class D1Dialogtest : public ::testing::Test {
 protected:
  void SetUp() override {
    sicherung_.sichern(Stackzeiger, Makroabbruch, Letzterfehlercode, Letztefehlermeldung, letzterBefehl, Fehlerbox,
                       Dialogzeigen, Textbreite, global::stilleAusfuehrung, Unterprogrammnamen, Unterprogrammtiefe,
                       Livedialogzeigen, Livedialogabgleichen, Livedialogschliessen);
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    befehlsfamilieninstallieren();
    // outside any subroutine: no error message names one
    for (auto& n : Unterprogrammnamen) n.clear();
    Unterprogrammtiefe = 0;
    Stackzeiger = 0;
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    Letztefehlermeldung.clear();
    letzterBefehl.clear();
    variablenleeren();
    makrodialogzuruecksetzen();
    Fehlerbox = nullptr;
    Dialogzeigen = nullptr;
    Textbreite = nullptr;
    global::stilleAusfuehrung = 0;
  }
  void TearDown() override {
    makrodialogzuruecksetzen();
    Dialogzeigen = nullptr;
    core::setzedezimaltrennzeichen(trenner_);
  }

  // Runs the items in order: an upper-case word with a body is executed,
  // anything else is pushed.
  void lauf(const std::vector<std::string>& items) {
    for (const auto& item : items) {
      if (item == grossbuchstaben(item) && befehlskoerper(item)) {
        ausfuehren(item);
        continue;
      }
      std::string wert;
      push(variablenwert(item, wert) ? wert : item);
    }
  }

  std::string variable(const std::string& name) {
    std::string wert;
    return variablenwert(name, wert) ? wert : "<fehlt>";
  }

  Dialogelement& el(Elementart art, int32_t nummer) {
    Dialogelement* e = Makrodialog ? Makrodialog->element(art, nummer) : nullptr;
    if (!e) throw std::runtime_error("kein Element");
    return *e;
  }

  platform::MessageBoxRecorder meldungen_;
  char trenner_ = '.';
  test::Globalsicherung sicherung_;  // puts back what SetUp sets
};

}  // namespace kv::macro::d1
