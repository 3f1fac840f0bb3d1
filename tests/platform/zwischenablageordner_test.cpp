// The clip files' folder: the user's own, closed to others, and never a link
// another user laid into the shared temp folder.
#include "platform/zwischenablageordner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/tempordner.h"

namespace fs = std::filesystem;

namespace {

class Clipordner : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
      const char* v = std::getenv(n);
      alt_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [n, v] : alt_)
      if (v)
        ::setenv(n.c_str(), v->c_str(), 1);
      else
        ::unsetenv(n.c_str());
  }
  static mode_t modus(const std::string& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> alt_;
  kv::testhilfe::Tempordner t_;
  fs::path ordner_{fs::path(t_.str()).parent_path()};
};

}  // namespace

TEST_F(Clipordner, LaufzeitordnerOderEigenerUnterordnerImTemp) {
  const fs::path laufzeit = ordner_ / "laufzeit";
  fs::create_directory(laufzeit);
  fs::permissions(laufzeit, fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", laufzeit.c_str(), 1);
  EXPECT_EQ(kv::platform::clipFolder(), (laufzeit / "kartevo").string() + "/");
  EXPECT_EQ(modus((laufzeit / "kartevo").string()), 0700u);

  // a runtime folder others may write to is left alone (and unchanged)
  ::setenv("TMPDIR", ordner_.c_str(), 1);
  const std::string eigener = (ordner_ / ("kartevo-" + std::to_string(::geteuid()))).string();
  fs::permissions(laufzeit, fs::perms::all);
  EXPECT_EQ(kv::platform::clipFolder(), eigener + "/");
  EXPECT_EQ(modus(laufzeit.string()), 0777u);
  fs::permissions(laufzeit, fs::perms::owner_all);

  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(kv::platform::clipFolder(), eigener + "/");
  EXPECT_EQ(modus(eigener), 0700u);
  // the same folder for a second copy of the program
  EXPECT_EQ(kv::platform::clipFolder(), eigener + "/");
}

// A link or a file laid under the expected name is not used; a folder of ours
// with loose rights is closed.
TEST_F(Clipordner, FremdeNamenWerdenNichtBenutzt) {
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("TMPDIR", ordner_.c_str(), 1);
  const fs::path erwartet = ordner_ / ("kartevo-" + std::to_string(::geteuid()));
  const fs::path ziel = ordner_ / "ziel";
  fs::create_directory(ziel);
  fs::create_directory_symlink(ziel, erwartet);
  std::string ordner = kv::platform::clipFolder();
  EXPECT_NE(ordner, erwartet.string() + "/");
  EXPECT_EQ(ordner.rfind((ordner_ / "kartevo-").string(), 0), 0u);
  EXPECT_EQ(modus(ordner.substr(0, ordner.size() - 1)), 0700u);
  fs::remove(erwartet);

  fs::create_directory(erwartet);
  fs::permissions(erwartet, fs::perms::all);
  EXPECT_EQ(kv::platform::clipFolder(), erwartet.string() + "/");
  EXPECT_EQ(modus(erwartet.string()), 0700u);
}
