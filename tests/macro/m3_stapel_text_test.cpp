// Stack and text words driven through the executor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "befehlstabelle.h"

namespace kv::macro {
namespace m3_stapel_text {

using befehlstabelle::Fall;
using Stapelundtext = befehlstabelle::Befehlstest;
// Runs stack and text words through the executor and compares the stack each one leaves behind. A
// table row lists the operands with the top of the stack last, then the word, the expected stack
// and, where a fourth value stands, the expected error code. Variables and the decimal separator
// are shared state, so they are set before the table that depends on them.
inline std::vector<std::string> ausfuehrenmit(const std::vector<std::string>& o, const std::string& w) {
  return befehlstabelle::mitoperanden(o, w);
}

// MULTIDUP takes its count first and cuts it, so 2.7 copies two rows, and 0 or less copies none.
// If too few rows remain the count is already gone, while an unreadable count stays on the stack.
TEST_F(Stapelundtext, Stapelworte) {
  pruefen({
      {{"a", "b"}, "CLEAR", {}},
      {{}, "CLEAR", {}},
      {{"a"}, "DUP", {"a", "a"}},
      {{}, "DUP", {}, 1},
      {{"1", "2", "3", "2"}, "MULTIDUP", {"1", "2", "3", "2", "3"}},
      {{"a", "b", "2.7"}, "MULTIDUP", {"a", "b", "a", "b"}},
      {{"a", "0"}, "MULTIDUP", {"a"}},
      {{"a", "-2"}, "MULTIDUP", {"a"}},
      {{"1", "5"}, "MULTIDUP", {"1"}, 1},
      {{"a", "x"}, "MULTIDUP", {"a", "x"}, 13},
      {{}, "MULTIDUP", {}, 1},
      {{"a", "b"}, "POP", {"a"}},
      {{}, "POP", {}, 1},
      {{"x", "y"}, "EXCH", {"y", "x"}},
      {{"x"}, "EXCH", {"x"}, 1},
      {{"nix", "\\VAR"}, "EXCH", {"nix"}},
  });
}

// Stackzeiger counts the rows in use and Stack[0] is the bottom, so with Stackzeiger at 1 the text
// in Stack[1] is already outside.
TEST_F(Stapelundtext, ClearLeertAuchDieZeileUeberDerSpitze) {
  ausfuehrenmit({"a", "b"}, "POP");
  Stackzeiger = 1;  // "b" sits outside the stack, one row above the top
  Stack[1] = "b";
  ausfuehren("CLEAR");
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(Stack[0], "");
  EXPECT_EQ(Stack[1], "");
}

// With the marker on top EXCH swaps nothing: marker and name give way to the variable's value, so
// three rows become two. Case does not matter.
TEST_F(Stapelundtext, ExchMitMarkeLiestDieBenannteVariable) {
  variablesetzen("breite", "12.5");
  pruefen({
      {{"1", "breite", "\\VAR"}, "EXCH", {"1", "12.5"}},
      {{"BREITE", "\\var"}, "exch", {"12.5"}},
  });
}

// STRADDV joins first and looks up afterwards: "a" and "1" give a1, then b2, then ende. Without a
// matching variable the joined text stays. STRADDASC follows Windows-1252, where 128 is the euro
// sign.
TEST_F(Stapelundtext, TexteVerbinden) {
  variablesetzen("punkt3", "7");
  variablesetzen("a1", "b2");
  variablesetzen("b2", "ende");  // a later row: the joined name is replaced twice
  pruefen({
      {{"", "x"}, "STRADD", {"x"}},
      {{"ab", "cd"}, "STRADD", {"abcd"}},
      {{"a"}, "STRADD", {"a"}, 1},
      {{"punkt", "3"}, "STRADDV", {"7"}},
      {{"PUNKT", "3"}, "STRADDV", {"7"}},
      {{"x", "y"}, "STRADDV", {"xy"}},
      {{"a", "1"}, "STRADDV", {"ende"}},
      {{"a", "66"}, "STRADDASC", {"aB"}},
      {{"", "228"}, "STRADDASC", {"ä"}},
      {{"Preis ", "128"}, "STRADDASC", {"Preis €"}},
      {{"a", "x"}, "STRADDASC", {"a", "x"}, 13},
      {{"a", "300"}, "STRADDASC", {"a", "300"}, 13},
  });
}

// The number of places is rounded, so 1.6 means two, unlike the count of MULTIDUP. Halves go away
// from zero: -0.5 becomes -1.
TEST_F(Stapelundtext, FormatMitFestenNachkommastellen) {
  pruefen({
      {{"2", "3"}, "FORMAT", {"2.000"}},
      {{"3.14159", "2"}, "FORMAT", {"3.14"}},
      {{"3,14159", "1.6"}, "FORMAT", {"3.14"}},
      {{"-0.5", "0"}, "FORMAT", {"-1"}},
      {{"1234567.891", "1"}, "FORMAT", {"1234567.9"}},
      {{"x", "2"}, "FORMAT", {"x", "2"}, 99},
      {{"2"}, "FORMAT", {"2"}, 1},
  });
  // Only the output changes with the separator; an operand written with a point is still read.
  core::setzedezimaltrennzeichen(',');
  pruefen({
      {{"2", "3"}, "FORMAT", {"2,000"}},
      {{"3.14159", "2"}, "FORMAT", {"3,14"}},
  });
}

// ISTEXT answers -1 for yes and 0 for no, and an empty text counts as text. LENGTH counts
// characters, not bytes.
TEST_F(Stapelundtext, ZahltestUndLaenge) {
  pruefen({
      {{"12,5"}, "ISTEXT", {"0"}},
      {{"12.5"}, "ISTEXT", {"0"}},
      {{"12a"}, "ISTEXT", {"-1"}},
      {{""}, "ISTEXT", {"-1"}},
      {{}, "ISTEXT", {}, 1},
      {{"abc"}, "LENGTH", {"3"}},
      {{""}, "LENGTH", {"0"}},
      {{"Größe"}, "LENGTH", {"5"}},
      {{}, "LENGTH", {}, 1},
  });
}

// Positions start at 1, and MIDSTR treats 0 like 1. An unreadable count is dropped without an
// error and leaves the text whole. POS gives 0 when nothing is found.
TEST_F(Stapelundtext, TeiltexteUndSuche) {
  pruefen({
      {{"abc", "0"}, "LEFTSTR", {""}},
      {{"abc", "2"}, "LEFTSTR", {"ab"}},
      {{"abc", "5"}, "LEFTSTR", {"abc"}},
      {{"äbc", "1"}, "LEFTSTR", {"ä"}},
      {{"abc", "x"}, "LEFTSTR", {"abc"}},
      {{"abc"}, "LEFTSTR", {"abc"}, 1},
      {{"abcdef", "2", "3"}, "MIDSTR", {"bcd"}},
      {{"abcdef", "0", "2"}, "MIDSTR", {"ab"}},
      {{"abc", "2", "10"}, "MIDSTR", {"bc"}},
      {{"abc", "5", "1"}, "MIDSTR", {""}},
      {{"abc", "1", "-1"}, "MIDSTR", {""}},
      {{"grün", "3", "2"}, "MIDSTR", {"ün"}},
      {{"abc", "x", "1"}, "MIDSTR", {"abc"}},
      {{"abc", "1"}, "MIDSTR", {"abc", "1"}, 1},
      {{"abc", "5"}, "RIGHTSTR", {"abc"}},
      {{"abcdef", "2"}, "RIGHTSTR", {"ef"}},
      {{"abc", "0"}, "RIGHTSTR", {""}},
      {{"maß", "2"}, "RIGHTSTR", {"aß"}},
      {{"abc", "1.5"}, "RIGHTSTR", {"abc"}},
      {{"abcabc", "ca"}, "POS", {"3"}},
      {{"abc", "x"}, "POS", {"0"}},
      {{"abc", "B"}, "POS", {"0"}},
      {{"äbc", "b"}, "POS", {"2"}},
      {{"abc", ""}, "POS", {"0"}},
      {{"abc"}, "POS", {"abc"}, 1},
  });
}

}  // namespace m3_stapel_text
}  // namespace kv::macro
