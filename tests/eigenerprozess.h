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
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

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

// Runs `arbeit` in a child process (whose limits and mounts stay its own)
// and gives back its exit code and the report it wrote; `arbeit(code)` sets
// the exit code (77: the system allows no such limit or mount).
template <class Arbeit>
std::pair<int, std::string> imkindprozess(Arbeit&& arbeit) {
  int rohr[2];
  if (::pipe(rohr) != 0) return {-1, ""};
  const pid_t kind = ::fork();
  if (kind < 0) return {-1, ""};
  if (kind == 0) {
    ::close(rohr[0]);
    int code = 0;
    const std::string bericht = arbeit(code);
    (void)!::write(rohr[1], bericht.data(), bericht.size());
    std::_Exit(code);
  }
  ::close(rohr[1]);
  std::string bericht;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) bericht.append(puffer, size_t(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, bericht};
}

}  // namespace kv::testhilfe
