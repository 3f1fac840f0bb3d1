#pragma once
// A run of a test program in a process of its own, for the window tests that
// start the program again (a second start reads what the first one left).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace kv::test {

// Runs `programm` with `args` and waits for its end: its exit code; -2 where
// it did not start or ended by a signal; -1 where it ran longer than
// `grenze` seconds (it is then ended). Without a bound (0) it is waited for
// as long as it runs.
inline int prozess(const char* programm, const std::vector<std::string>& args, int grenze = 0) {
  std::vector<char*> argv{const_cast<char*>(programm)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::execv(programm, argv.data());
    ::_exit(127);
  }
  if (kind < 0) return -2;
  int stand = 0;
  if (grenze <= 0) {
    if (::waitpid(kind, &stand, 0) != kind) return -2;
  } else {
    // only a guard against a program that never ends
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(grenze);
    pid_t w = 0;
    while ((w = ::waitpid(kind, &stand, WNOHANG)) == 0) {
      if (std::chrono::steady_clock::now() > ende) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, &stand, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (w != kind) return -2;
  }
  return WIFEXITED(stand) ? WEXITSTATUS(stand) : -2;
}

}  // namespace kv::test
