// Registers the guard of the shared state (globalstand.h) with GoogleTest in
// every test program: the values are taken when a test suite starts (before
// its SetUpTestSuite) and when a test starts (before its fixture is made),
// and put back when the test ends (after its fixture is gone) and when the
// suite ends. A test that relies on a value must set it itself.
//
// With the environment variable KV_GLOBALSTAND_PRUEFEN set, each test's
// changes are listed on the error output before they are put back
// ("Globalstand: Folge.Test: Name [Lebensdauer] …"), then checked to be gone;
// at the end a summary counts them by lifetime.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "globalstand.h"
#include "core/global/dateien.h"

namespace kv::test {
namespace {

class Globalstandwaechter : public testing::EmptyTestEventListener {
 public:
  Globalstandwaechter() : pruefen_(std::getenv("KV_GLOBALSTAND_PRUEFEN") != nullptr) {}

  void OnTestSuiteStart(const testing::TestSuite&) override {
    folge_.aufnehmen();
    fallaktuell_ = false;  // the suite's SetUpTestSuite comes next
  }

  // Between the end of one test and the start of the next of its suite no
  // test code runs: the copy put back at the end is still the state.
  void OnTestStart(const testing::TestInfo&) override {
    if (!fallaktuell_) fall_.aufnehmen();
  }

  void OnTestEnd(const testing::TestInfo& info) override {
    const auto anders = fall_.zurueckstellen();
    fallaktuell_ = true;
    if (pruefen_) melden(std::string(info.test_suite_name()) + "." + info.name(), anders, fall_);
  }

  void OnTestSuiteEnd(const testing::TestSuite& folge) override {
    fallaktuell_ = false;
    const auto anders = folge_.zurueckstellen();
    if (pruefen_) melden(std::string(folge.name()) + " (Folge)", anders, folge_);
  }

  void OnTestProgramEnd(const testing::UnitTest&) override {
    if (!pruefen_) return;
    std::string je;
    for (const auto& [lebensdauer, zahl] : jelebensdauer_) je += " " + lebensdauer + " " + std::to_string(zahl);
    std::fprintf(stderr, "Globalstand: %d Tests ließen %d Werte verändert (%s ), %d davon nicht zurückgestellt\n",
                 tests_, werte_, je.c_str(), bleibend_);
  }

 private:
  void melden(const std::string& name, const std::vector<int>& anders, const Globalstand& stand) {
    if (anders.empty()) return;
    const auto& eintraege = Globalstand::eintraege();
    std::string liste;
    for (int i : anders) {
      liste += std::string(" ") + eintraege[i].name + " [" + eintraege[i].lebensdauer + "]";
      ++jelebensdauer_[eintraege[i].lebensdauer];
    }
    ++tests_;
    werte_ += static_cast<int>(anders.size());
    std::fprintf(stderr, "Globalstand: %s:%s\n", name.c_str(), liste.c_str());
    std::string bleibt;
    for (int i : stand.vergleichen()) {
      if (!eintraege[i].zurueckgestellt) continue;
      bleibt += std::string(" ") + eintraege[i].name;
      ++bleibend_;
    }
    if (!bleibt.empty()) std::fprintf(stderr, "Globalstand: %s: nicht zurückgestellt:%s\n", name.c_str(), bleibt.c_str());
  }

  bool pruefen_;
  Globalstand folge_;
  Globalstand fall_;
  bool fallaktuell_ = false;
  int tests_ = 0;
  int werte_ = 0;
  int bleibend_ = 0;
  std::map<std::string, int> jelebensdauer_;
};

// The settings file of the code under test lies in the test program's own
// temporary folder (eigenertemp.cpp), not beside the test program in the
// build tree, where runs side by side would share it; a test of the file's
// place sets its own. Set before the guard takes its first copy.
const bool einstellungsordner = [] {
  global::Inipfad = std::filesystem::temp_directory_path().string();
  return true;
}();

// GoogleTest owns the listener from here on.
const bool angemeldet = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new Globalstandwaechter);
  return true;
}();

}  // namespace
}  // namespace kv::test
