#pragma once
// Keeping shared state for the length of a test: a fixture names the globals
// it is about to set, and they get their old values back when it goes (in
// the reverse order of keeping, so a global kept twice ends as it was first).
#include <functional>
#include <vector>

namespace kv::test {

class Globalsicherung {
 public:
  Globalsicherung() = default;
  Globalsicherung(const Globalsicherung&) = delete;
  Globalsicherung& operator=(const Globalsicherung&) = delete;
  ~Globalsicherung() {
    for (auto z = zurueck_.rbegin(); z != zurueck_.rend(); ++z) (*z)();
  }

  template <class... T>
  void sichern(T&... globale) {
    (zurueck_.push_back([&g = globale, alt = globale] { g = alt; }), ...);
  }

 private:
  std::vector<std::function<void()>> zurueck_;
};

}  // namespace kv::test
