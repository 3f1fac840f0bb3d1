#pragma once
// The guard of the shared state in every test program: a copy of every
// variable of core/global/ (made by scripts/globalelebensdauer from the same
// declarations as the reset routines), taken when a test (and a test suite)
// starts and put back when it ends, so that no test leaves a shared value
// changed for the next. globalstand.cpp registers it with GoogleTest; with
// KV_GLOBALSTAND_PRUEFEN set, it first lists what each test left changed.
#include <memory>
#include <vector>

namespace kv::test {

class Globalstand {
 public:
  // One guarded variable: its name, its lifetime mark, and whether it is put
  // back (pointers and font numbers are only compared).
  struct Eintrag {
    const char* name;
    const char* lebensdauer;
    bool zurueckgestellt;
  };

  // Holds value-initialised copies until the first aufnehmen().
  Globalstand();
  ~Globalstand();
  Globalstand(const Globalstand&) = delete;
  Globalstand& operator=(const Globalstand&) = delete;

  // Takes the current values (copies only those that differ from the copy).
  void aufnehmen();
  // Puts back every value that differs from the copy (those only compared
  // go into the copy instead), so that the copy is the state afterwards; the
  // numbers (into eintraege()) of the variables that differed.
  std::vector<int> zurueckstellen();
  // The numbers of the variables that differ from the copy; changes nothing.
  std::vector<int> vergleichen() const;

  static const std::vector<Eintrag>& eintraege();

 private:
  struct Werte;
  std::unique_ptr<Werte> werte_;
};

}  // namespace kv::test
