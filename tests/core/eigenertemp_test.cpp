// Every test program works in a temporary folder of its own
// (tests/eigenertemp.cpp): two runs side by side never read each other's
// files, and a run leaves nothing behind in the system's temporary folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/eigenerprozess.h"

namespace {

namespace fs = std::filesystem;

// The folders "kv_test_…" in `ordner`.
int kvtestordner(const fs::path& ordner) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(ordner))
    n += e.is_directory() && e.path().filename().string().rfind("kv_test_", 0) == 0;
  return n;
}

TEST(Eigenertemp, JederProzessArbeitetImEigenenOrdnerUndRaeumtIhnAuf) {
  const fs::path eigener = fs::temp_directory_path();
  ASSERT_EQ(eigener.filename().string().rfind("kv_test_", 0), 0u) << eigener;
  EXPECT_TRUE(fs::is_directory(eigener));
  // GoogleTest's temporary folder and the environment of started processes follow
  EXPECT_EQ(fs::path(::testing::TempDir()), eigener / "");
  EXPECT_EQ(std::string(std::getenv("TMPDIR")), eigener.string());
  // The test program started again runs this test anew: it learns this run's
  // folder from the environment it inherits.
  ::setenv("KV_ERSTERLAUF", eigener.c_str(), 0);
  const fs::path erster = std::getenv("KV_ERSTERLAUF");
  const int vorher = kvtestordner(erster);
  std::ofstream(erster / "gleichername.txt") << "dieser Lauf";

  // the other process: a fixed name there meets nothing of this run
  kv::testhilfe::ineigenemprozess([&] {
    const fs::path dort = fs::temp_directory_path();
    EXPECT_NE(dort, erster);
    EXPECT_FALSE(fs::exists(dort / "gleichername.txt"));
    std::ofstream(dort / "gleichername.txt") << "der andere Lauf";
  });
  ::unsetenv("KV_ERSTERLAUF");
  std::ifstream ein(eigener / "gleichername.txt");
  std::string inhalt;
  std::getline(ein, inhalt);
  EXPECT_EQ(inhalt, "dieser Lauf");
  // the other process took its folder with it when it ended
  EXPECT_EQ(kvtestordner(eigener), vorher);
  fs::remove(eigener / "gleichername.txt");
}

// A run that was stopped (ctest's SIGKILL past a test's time) left its folder
// behind: the next test program that starts beside it removes it, with a
// closed folder inside; the folder of a process that still lives, and any
// other folder, stay.
TEST(Eigenertemp, VerwaisteOrdnerGehenBeimNaechstenStart) {
  const fs::path hier = fs::temp_directory_path();
  // a process id that no longer lives: a child that has ended
  const pid_t tot = ::fork();
  if (tot == 0) ::_exit(0);
  ASSERT_GT(tot, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(tot, &status, 0), tot);
  const fs::path verwaist = hier / ("kv_test_" + std::to_string(tot) + "_a1B2c3");
  fs::create_directories(verwaist / "heim" / ".config");
  fs::create_directories(verwaist / "kv_leisten_1" / "zu");
  std::ofstream(verwaist / "kv_leisten_1" / "zu" / "bild.png") << "x";
  fs::permissions(verwaist / "kv_leisten_1" / "zu", fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path lebend = hier / ("kv_test_" + std::to_string(::getpid()) + "_d4E5f6");
  const fs::path fremd = hier / "kv_test_ohnepid";
  fs::create_directories(lebend);
  fs::create_directories(fremd);
  std::ofstream(hier / ("kv_test_" + std::to_string(tot) + "_datei")) << "keine Ordner";

  // the test program started again makes its folder here
  kv::testhilfe::ineigenemprozess([] {});
  EXPECT_FALSE(fs::exists(verwaist));
  EXPECT_TRUE(fs::is_directory(lebend));
  EXPECT_TRUE(fs::is_directory(fremd));
  EXPECT_TRUE(fs::exists(hier / ("kv_test_" + std::to_string(tot) + "_datei")));
  std::error_code ec;
  fs::permissions(verwaist / "kv_leisten_1" / "zu", fs::perms::owner_all, fs::perm_options::add, ec);
  for (const fs::path& p : {verwaist, lebend, fremd, hier / ("kv_test_" + std::to_string(tot) + "_datei")})
    fs::remove_all(p, ec);
}

}  // namespace
