// Arithmetic, mathematical, comparison and logical words driven through the
// executor: operands in, stack texts and error codes out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "befehlstabelle.h"

namespace kv::macro {
namespace m3_rechnen {

using befehlstabelle::Fall;
using Rechenbefehle = befehlstabelle::Befehlstest;
// The first operand lies deepest, so {"10", "4"} with SUB is 10 - 4. The result is the stack after
// the word.
inline std::vector<std::string> rechnen(const std::vector<std::string>& o, const std::string& w) {
  return befehlstabelle::mitoperanden(o, w);
}

TEST_F(Rechenbefehle, Grundrechenarten) {
  // A row holds the operands, the word, the expected stack and an error code where one is
  // expected. Words work in either case and numbers take a comma or a dot. IDIV cuts towards zero,
  // so -7 by 2 is -3. MOD works on whole numbers, so 7.5 by 2 leaves 1, and its sign follows the
  // first operand.
  pruefen({
      {{"10", "4"}, "SUB", {"6"}},
      {{"10", "4"}, "sub", {"6"}},
      {{"1,5", "2.25"}, "ADD", {"3.75"}},
      {{"3", "4"}, "MUL", {"12"}},
      {{"1", "4"}, "DIV", {"0.25"}},
      {{"2", "3"}, "POWER", {"8"}},
      {{"2", "-1"}, "POWER", {"0.5"}},
      {{"7", "2"}, "IDIV", {"3"}},
      {{"-7", "2"}, "IDIV", {"-3"}},
      {{"7.5", "2"}, "MOD", {"1"}},
      {{"-7", "3"}, "MOD", {"-1"}},
      {{"3", "5"}, "MAX", {"5"}},
      {{"3", "5"}, "MIN", {"3"}},
      {{"5", "3"}, "MIN", {"3"}},
      {{"1", "10"}, "ADD", {"11"}},
      {{"1", "3"}, "DIV", {"0.333333333333333"}},
      {{"1E20", "1"}, "MUL", {"1E20"}},
      {{"x", "1"}, "SUB", {"1"}},
  });
}

TEST_F(Rechenbefehle, TeilerNullUndFehlendeOperanden) {
  // A failing word leaves its operands on the stack. A divisor written "0" gives 9, while "0.0"
  // and "00" give 13. The last product would be 1E400, beyond the range of a double.
  pruefen({
      {{"7", "0"}, "DIV", {"7", "0"}, 9},
      {{"7", "0"}, "IDIV", {"7", "0"}, 9},
      {{"7", "0"}, "MOD", {"7", "0"}, 9},
      {{"7", "0.0"}, "IDIV", {"7", "0.0"}, 13},
      {{"7", "00"}, "DIV", {"7", "00"}, 13},
      {{"1"}, "ADD", {"1"}, 1},
      {{}, "SUB", {}, 1},
      {{"1", "2", "3"}, "DISTANCE", {"1", "2", "3"}, 1},
      {{"a", "1"}, "ADD", {"a", "1"}, 13},
      {{"1E200", "1E200"}, "MUL", {"1E200", "1E200"}, 13},
  });
  EXPECT_EQ(Letztefehlermeldung, "Schwerer Fehler bei MUL");
  rechnen({"5", "0"}, "div");
  // The message names the word in capitals even though it was called as "div".
  EXPECT_EQ(Letztefehlermeldung, "Divison durch 0 bei DIV");
  rechnen({"5"}, "MAX");
  EXPECT_EQ(Letztefehlermeldung, "Zuwenig Parameter für MAX");
}

TEST_F(Rechenbefehle, RundenUndGanzzahlteile) {
  // ROUND takes ties to the even digit: 2.5 becomes 2 and 3.5 becomes 4. Negative places round
  // before the decimal point, so 1260 with -2 is 1300. INT cuts towards zero. The factorial drops
  // the fraction, so 5.9 counts as 5, gives 1 for negative numbers and fails from 171 on, where
  // the result no longer fits a double.
  pruefen({
      {{"0.125", "2"}, "ROUND", {"0.12"}},
      {{"2.5", "0"}, "ROUND", {"2"}},
      {{"3.5", "0"}, "ROUND", {"4"}},
      {{"1240", "-2"}, "ROUND", {"1200"}},
      {{"1260", "-2"}, "ROUND", {"1300"}},
      {{"1.23456", "3"}, "ROUND", {"1.235"}},
      {{"-2.7"}, "INT", {"-2"}},
      {{"2.7"}, "INT", {"2"}},
      {{"-2.5"}, "ABS", {"2.5"}},
      {{"1"}, "DEC", {"0"}},
      {{"-1"}, "INC", {"0"}},
      {{"3"}, "NEG", {"-3"}},
      {{"3"}, "ODD", {"-1"}},
      {{"2.5"}, "ODD", {"0"}},
      {{"4"}, "EVEN", {"-1"}},
      {{"-3"}, "EVEN", {"0"}},
      {{"x"}, "ODD", {"Error"}},
      {{"x"}, "EVEN", {"Error"}},
      {{"5"}, "!", {"120"}},
      {{"5.9"}, "!", {"120"}},
      {{"0"}, "!", {"1"}},
      {{"-3"}, "!", {"1"}},
      {{"171"}, "!", {"171"}, 5},
      {{"x"}, "!", {"x"}, 5},
  });
}

TEST_F(Rechenbefehle, WinkelfunktionenInGrad) {
  // Angles are in degrees both ways. COS gives an exact 0 for "90" and "270". Arguments outside
  // the domain, such as ASIN of 2 or LOG of 0, give 13 and stay on the stack.
  pruefen({
      {{"30"}, "SIN", {"0.5"}},
      {{"60"}, "COS", {"0.5"}},
      {{"90"}, "COS", {"0"}},
      {{"270"}, "COS", {"0"}},
      {{"45"}, "TAN", {"1"}},
      {{"1"}, "ASIN", {"90"}},
      {{"0.5"}, "ASIN", {"30"}},
      {{"0"}, "ACOS", {"90"}},
      {{"-1"}, "ACOS", {"180"}},
      {{"1"}, "ATN", {"45"}},
      {{"2"}, "ASIN", {"2"}, 13},
      {{"16"}, "SQR", {"4"}},
      {{"-1"}, "SQR", {"-1"}, 13},
      {{"1"}, "LOG", {"0"}},
      {{"0"}, "LOG", {"0"}, 13},
      {{"1000"}, "LOG10", {"3"}},
      {{"8"}, "LOG2", {"3"}},
      {{"0", "0", "3", "4"}, "DISTANCE", {"5"}},
  });
  // The right angle written otherwise is computed: a tiny residue, not 0.
  const auto cos90 = rechnen({"90.0"}, "COS");
  ASSERT_EQ(cos90.size(), 1u);
  EXPECT_NE(cos90[0], "0");
  EXPECT_LT(std::fabs(core::textzuzahl(cos90[0])), 1e-15);
  // No special case for TAN at 90 degrees: a huge finite value.
  const auto tan90 = rechnen({"90"}, "TAN");
  ASSERT_EQ(tan90.size(), 1u);
  // A right angle has no exact value in radians as a double. The cosine comes out near 6e-17,
  // which makes the tangent about 1.6e16.
  EXPECT_GT(std::fabs(core::textzuzahl(tan90[0])), 1e15);
}

TEST_F(Rechenbefehle, VergleicheUndBitweiseLogik) {
  // EQ and NE compare the texts, so "1" and "1.0" differ, while GT and the like compare numbers,
  // with 10 above 9. True is -1, all bits set, so that the bitwise NOT turns it into 0. 12 and 10
  // are 1100 and 1010 in binary, which gives 8 for AND, 14 for OR and 6 for XOR.
  pruefen({
      {{"abc", "ABC"}, "EQ", {"0"}},
      {{"abc", "abc"}, "EQ", {"-1"}},
      {{"1", "1.0"}, "EQ", {"0"}},
      {{"1", "1.0"}, "NE", {"-1"}},
      {{"2", "2"}, "GE", {"-1"}},
      {{"2", "2"}, "GT", {"0"}},
      {{"1,5", "2"}, "LE", {"-1"}},
      {{"3", "2"}, "LT", {"0"}},
      {{"10", "9"}, "GT", {"-1"}},
      {{"-1", "0"}, "AND", {"0"}},
      {{"12", "10"}, "AND", {"8"}},
      {{"12", "10"}, "OR", {"14"}},
      {{"12", "10"}, "XOR", {"6"}},
      {{"-1", "-1"}, "EQV", {"-1"}},
      {{"0", "-1"}, "EQV", {"0"}},
      {{"0"}, "NOT", {"-1"}},
      {{"-1"}, "NOT", {"0"}},
      {{"1"}, "NOT", {"-2"}},
      {{"1.5", "1"}, "AND", {"1.5", "1"}, 13},
      {{"a", "1"}, "GT", {"a", "1"}, 13},
  });
}

TEST_F(Rechenbefehle, DezimalkommaInErgebnissen) {
  core::setzedezimaltrennzeichen(',');
  // The separator applies to results; operands may still use either sign.
  pruefen({
      {{"1,5", "1"}, "ADD", {"2,5"}},
      {{"0.5", "0.25"}, "SUB", {"0,25"}},
      {{"1", "8"}, "DIV", {"0,125"}},
      {{"0,125", "2"}, "ROUND", {"0,12"}},
  });
  // A result read back by the next word on the same system.
  rechnen({"1", "4"}, "DIV");
  // The quotient 0,25 is still on the stack, so ADD gets it together with 0,5.
  push("0,5");
  ausfuehren("ADD");
  EXPECT_EQ(Stack[0], "0,75");
}

TEST_F(Rechenbefehle, ZufallszahlBleibtUnterDerGrenze) {
  std::set<std::string> gesehen;
  for (int i = 0; i < 300; ++i) {
    const auto r = rechnen({"5"}, "RND");
    ASSERT_EQ(r.size(), 1u);
    gesehen.insert(r[0]);
  }
  // The bound itself must not appear, and with 300 draws over five values a missing one is
  // practically ruled out.
  EXPECT_EQ(gesehen, (std::set<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(rechnen({"0"}, "RND"), std::vector<std::string>{"0"});
}

class Drehbefehle : public Rechenbefehle {
 protected:
  void SetUp() override {
    Rechenbefehle::SetUp();
    // TearDown reads these back by index, so the order here and there has to match.
    alt_ = {global::Koordinatenwinkel, global::Bezugspunktx, global::Bezugspunkty, global::Einheitenfaktor,
            global::Massstab, global::Zoomfaktor};
    global::Koordinatenwinkel = 0;
    global::Bezugspunktx = 100;
    global::Bezugspunkty = 50;
    global::Einheitenfaktor = 0.1;  // cm
    global::Massstab = 10;
    global::Zoomfaktor = 1;
    global::Planteilmassstab[global::aktuellesPlanteil] = 0;
  }
  void TearDown() override {
    // The list holds doubles, but the angle is a float, hence the cast.
    global::Koordinatenwinkel = float(alt_[0]);
    global::Bezugspunktx = alt_[1];
    global::Bezugspunkty = alt_[2];
    global::Einheitenfaktor = alt_[3];
    global::Massstab = alt_[4];
    global::Zoomfaktor = alt_[5];
    Rechenbefehle::TearDown();
  }
  static double wert(int32_t zeile) { return core::textzuzahl(Variablen[size_t(zeile)].wert); }
  std::vector<double> alt_;
};

TEST_F(Drehbefehle, RotateDrehtUndSchreibtDenCursorUm) {
  systemvariablesetzen(Zeile_cursorx, "10");
  systemvariablesetzen(Zeile_cursory, "0");
  rechnen({"90"}, "ROTATE");
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_FLOAT_EQ(global::Koordinatenwinkel, 90);
  // The point 10 to the right now lies on the negative y axis of the turned system.
  EXPECT_NEAR(wert(Zeile_cursorx), 0, 1e-9);
  EXPECT_NEAR(wert(Zeile_cursory), -10, 1e-9);

  rechnen({"300"}, "ROTATE");
  // 90 + 300 is 390, which is brought down to 30. Next, 30 - 400 is -370 and becomes -10, so
  // negative angles keep their sign.
  EXPECT_FLOAT_EQ(global::Koordinatenwinkel, 30);
  rechnen({"-400"}, "ROTATE");
  EXPECT_FLOAT_EQ(global::Koordinatenwinkel, -10);

  // 0 resets the rotation instead of leaving it.
  rechnen({"0"}, "ROTATE");
  EXPECT_FLOAT_EQ(global::Koordinatenwinkel, 0);
  // The cursor is back at 10, 0: the rotations changed its coordinates but not the point it stands
  // on.
  EXPECT_NEAR(wert(Zeile_cursorx), 10, 1e-9);
  EXPECT_NEAR(wert(Zeile_cursory), 0, 1e-9);
}

TEST_F(Drehbefehle, AngleMisstImGedrehtenSystem) {
  // The angle runs from 0 upwards, so straight down is 270 and not -90. Two equal points have no
  // direction and give 0.
  pruefen({
      {{"0", "0", "0", "5"}, "ANGLE", {"90"}},
      {{"0", "0", "-1", "0"}, "ANGLE", {"180"}},
      {{"0", "0", "0", "-5"}, "ANGLE", {"270"}},
      {{"2", "2", "2", "2"}, "ANGLE", {"0"}},
      {{"0", "0", "5"}, "ANGLE", {"0", "0", "5"}, 1},
  });
  // The same line that measured 90 now lies along the turned x axis: 90 - 90 is 0.
  global::Koordinatenwinkel = 90;
  pruefen({{{"0", "0", "0", "5"}, "ANGLE", {"0"}}});
}

}  // namespace m3_rechnen
}  // namespace kv::macro
