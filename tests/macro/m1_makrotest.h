// A fixture that runs small programs (item lists) through the interpreter and
// keeps what the error box showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "globalsicherung.h"

namespace kv::macro::m1test {

// A program with the stack and the error it leaves (message nullptr: not checked).
struct Programmfall {
  std::vector<std::string> programm;
  std::vector<std::string> stapel;
  int32_t fehler;
  const char* meldung;
};

class Makrolauf : public ::testing::Test {
 public:
  void SetUp() override {
    using namespace kv::global;
    sicherung_.sichern(Massstab, Planteilmassstab, aktuellesPlanteil, Einheitenfaktor, Einheitentext, Masseinheit,
                       Bezugspunktx, Bezugspunkty, Funktionscode, Makrowartet, Makrolaeuft, Makrodatei, Debugmodus,
                       Schrittbudget, Letzterfehlercode, Letztefehlermeldung, Fehlerbox, Unterprogrammnamen,
                       Unterprogrammtiefe, Stackzeiger, Befehlsmassstab);
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen('.');
    Massstab = 1;
    Planteilmassstab.fill(0);
    aktuellesPlanteil = 1;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Masseinheit = 1;
    Bezugspunktx = Bezugspunkty = 0;
    Funktionscode = 100;
    Makrowartet = 0;
    Makrolaeuft = 0;
    Makrodatei.clear();
    Debugmodus = 0;
    Schrittbudget = 0;
    Stackzeiger = 0;  // an empty stack
    Letzterfehlercode = 0;
    Letztefehlermeldung.clear();
    meldungen.clear();
    Fehlerbox = [this](const std::string& m) { meldungen.push_back(m); };
  }
  void TearDown() override {
    Fehlerbox = nullptr;
    Makrodatei.clear();
    Schrittbudget = 0;
    global::Makrowartet = 0;
    core::setzedezimaltrennzeichen(trenner_);
  }

  // Runs the items as a compiled source (two end marks follow).
  void laufen(std::vector<std::string> items) {
    Programmlaenge = int32_t(items.size());
    items.push_back("#");
    items.push_back("#");
    Programm = std::move(items);
    Makroabbruch = 0;
    interpreter();
  }

  static std::vector<std::string> stapel() {
    return std::vector<std::string>(Stack.begin(), Stack.begin() + Stackzeiger);
  }
  static std::string variable(const std::string& name) {
    std::string w;
    return variablenwert(name, w) ? w : "<keine>";
  }

  void pruefen(const Programmfall& f) {
    std::string titel;
    for (const auto& i : f.programm) titel += i + " ";
    SCOPED_TRACE(titel);
    Letzterfehlercode = 0;
    Letztefehlermeldung.clear();
    laufen(f.programm);
    EXPECT_EQ(stapel(), f.stapel);
    EXPECT_EQ(Letzterfehlercode, f.fehler);
    if (f.meldung) EXPECT_EQ(Letztefehlermeldung, f.meldung);
  }

  std::vector<std::string> meldungen;
  char trenner_ = '.';
  // what SetUp sets and a run leaves (the names of the subroutines an error
  // stopped in), put back when the test goes
  kv::test::Globalsicherung sicherung_;
};

}  // namespace kv::macro::m1test
