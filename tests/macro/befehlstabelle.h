// Command words driven through the executor from a table: operands in, the
// stack's texts and the error code out. The decimal separator is "." during
// a test and put back afterwards; the variables are emptied around it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"

namespace kv::macro::befehlstabelle {

// Runs `wort` on a stack holding `operanden` (deepest first); the stack after it.
inline std::vector<std::string> mitoperanden(const std::vector<std::string>& operanden, const std::string& wort) {
  Stackzeiger = 0;
  for (const auto& o : operanden) push(o);
  ausfuehren(wort);
  return {Stack.begin(), Stack.begin() + Stackzeiger};
}

struct Fall {
  std::vector<std::string> operanden;
  std::string wort;
  std::vector<std::string> erwartet;
  int32_t fehler = 0;
};

class Befehlstest : public ::testing::Test {
 protected:
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen('.');
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    variablenleeren();
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner_);
    variablenleeren();
  }
  void pruefen(const std::vector<Fall>& faelle) {
    for (const auto& f : faelle) {
      Letzterfehlercode = 0;
      EXPECT_EQ(mitoperanden(f.operanden, f.wort), f.erwartet) << f.wort << " " << ::testing::PrintToString(f.operanden);
      EXPECT_EQ(Letzterfehlercode, f.fehler) << f.wort << " " << ::testing::PrintToString(f.operanden);
    }
  }
  char trenner_ = '.';
};

}  // namespace kv::macro::befehlstabelle
