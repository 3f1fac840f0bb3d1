#pragma once
// A test's checks in a process of their own: the test program started again
// for this test alone, for what a process does only once (reading the font
// configuration, installing the commands). The checks' failures go to the
// error output, which the test shows where the process ends with another
// code than 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kv::testhilfe {

// Ends the process of the checks: 0 when every check held.
[[noreturn]] inline void prozessbeenden() {
  const ::testing::TestResult* ergebnis = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < ergebnis->total_part_count(); ++i)
    if (ergebnis->GetTestPartResult(i).failed()) std::fprintf(stderr, "%s\n", ergebnis->GetTestPartResult(i).message());
  std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Runs the checks in a process of their own and expects it to end with 0.
template <class F>
void ineigenemprozess(F&& Pruefungen) {
  const std::string stil = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Pruefungen();
        prozessbeenden();
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, stil);
}

}  // namespace kv::testhilfe
