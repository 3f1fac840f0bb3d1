#pragma once
// The count of failed checks of a test program outside GoogleTest (the window
// tests): each failure is named on stderr, and the program's exit code comes
// from the count.
#include <cstdio>
#include <string>

namespace kv::test {

inline int fehler = 0;

inline void pruefen(bool ok, const std::string& was) {
  if (ok) return;
  std::fprintf(stderr, "FEHLER: %s\n", was.c_str());
  ++fehler;
}

}  // namespace kv::test
