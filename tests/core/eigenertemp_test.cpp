// Every test program works in a temporary folder of its own
// (tests/eigenertemp.cpp): two runs side by side never read each other's
// files, and a run leaves nothing behind in the system's temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The inode of this process's process-id namespace.
uint64_t pidnamensraum() {
  struct stat st {};
  EXPECT_EQ(::stat("/proc/self/ns/pid", &st), 0);
  return uint64_t(st.st_ino);
}

// A run that was stopped (ctest's SIGKILL past a test's time) left its folder
// behind: the next test program that starts beside it removes it, with a
// closed folder inside. What stays: the folder of a process that still
// lives; that of a process of another process-id namespace sharing the
// folder (there the number may name a live run, here none or another
// process); one whose name gives no namespace; any other folder or file.
TEST(Eigenertemp, VerwaisteOrdnerGehenBeimNaechstenStart) {
  const fs::path hier = fs::temp_directory_path();
  // a process id that no longer lives: a child that has ended
  const pid_t tot = ::fork();
  if (tot == 0) ::_exit(0);
  ASSERT_GT(tot, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(tot, &status, 0), tot);
  const uint64_t ns = pidnamensraum();
  ASSERT_NE(ns, 0u);
  const std::string t = std::to_string(tot), n = std::to_string(ns);
  // this run's own folder names its namespace and its maker
  EXPECT_EQ(hier.filename().string().rfind("kv_test_" + n + "_" + std::to_string(::getpid()) + "_", 0), 0u) << hier;

  const fs::path verwaist = hier / ("kv_test_" + n + "_" + t + "_a1B2c3");
  fs::create_directories(verwaist / "heim" / ".config");
  fs::create_directories(verwaist / "kv_leisten_1" / "zu");
  std::ofstream(verwaist / "kv_leisten_1" / "zu" / "bild.png") << "x";
  fs::permissions(verwaist / "kv_leisten_1" / "zu", fs::perms::owner_read | fs::perms::owner_exec);
  const std::vector<fs::path> bleiben = {
      hier / ("kv_test_" + n + "_" + std::to_string(::getpid()) + "_d4E5f6"),  // lives
      hier / ("kv_test_" + std::to_string(ns + 1) + "_" + t + "_g7H8i9"),      // another namespace
      hier / ("kv_test_" + std::to_string(ns ^ 0x10000) + "_" + t + "_j1K2l3"),
      hier / ("kv_test_" + t + "_m4N5o6"),                                    // no namespace
      hier / "kv_test_ohnepid",
  };
  for (const fs::path& p : bleiben) fs::create_directories(p);
  const fs::path datei = hier / ("kv_test_" + n + "_" + t + "_datei");
  std::ofstream(datei) << "keine Ordner";

  // the test program started again makes its folder here
  kv::testhilfe::ineigenemprozess([] {});
  EXPECT_FALSE(fs::exists(verwaist));
  for (const fs::path& p : bleiben) EXPECT_TRUE(fs::is_directory(p)) << p;
  EXPECT_TRUE(fs::exists(datei));
  std::error_code ec;
  fs::permissions(verwaist / "kv_leisten_1" / "zu", fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(verwaist, ec);
  fs::remove(datei, ec);
  for (const fs::path& p : bleiben) fs::remove_all(p, ec);
}

}  // namespace
