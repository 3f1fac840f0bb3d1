// Saving through a temporary file: names no leftover can collide with, the
// removal of leftovers of broken-off saves that spares a running save, and
// the file written piece by piece.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/sicherdatei.h"

namespace {

namespace fs = std::filesystem;
using kv::platform::dateisicherschreiben;
using kv::platform::Sicherdatei;

std::string inhalt(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class Sicherschreiben : public ::testing::Test {
 protected:
  fs::path ordner_;
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("kv_sicherdatei_" + std::to_string(::getpid()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }
  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }
  void anlegen(const std::string& name, const std::string& text) { std::ofstream(ordner_ / name, std::ios::binary) << text; }
  // The temporary files of "haus.kxz" in the folder.
  std::vector<std::string> tempdateien() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("haus.kxz.tmp", 0) == 0) v.push_back(n);
    }
    return v;
  }
};

// A leftover under the name a save of this process would have taken (a link
// to another file) is never written through: the other file stays, the
// drawing is a file of its own.
TEST_F(Sicherschreiben, EinLiegengebliebenerNameWirdNieBeschrieben) {
  anlegen("fremd.txt", "fremd");
  fs::create_symlink(ordner_ / "fremd.txt", ordner_ / ("haus.kxz.tmp" + std::to_string(::getpid())));
  ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "neu"));
  EXPECT_EQ(inhalt(ordner_ / "fremd.txt"), "fremd");
  EXPECT_FALSE(fs::is_symlink(ordner_ / "haus.kxz"));
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "neu");
}

// Which leftovers a save removes: those of this drawing that no running save
// holds. An old-style name whose process number runs again after a restart
// goes once it has rested ten minutes.
TEST_F(Sicherschreiben, NurLiegengebliebeneDieserZeichnungGehen) {
  struct Fall {
    const char* name;
    bool alt;        // not changed for an hour
    bool gesperrt;   // a running save holds it
    bool bleibt;
  };
  const Fall faelle[] = {
      {"haus.kxz.tmp-Ab3dE6gH9jK0", false, false, false},  // a killed save
      {"haus.kxz.tmp-Zz9yX8wV7uT6", true, false, false},
      {"haus.kxz.tmp-Q1w2E3r4T5y6", false, true, true},    // a save that runs
      {"haus.kxz.tmp99999999", false, false, false},       // no such process
      {"haus.kxz.tmp1", false, false, true},               // a process that runs, writing just now
      {"haus.kxz.tmp1", true, false, false},               // its number came again after a restart
      {"haus.kxz.tmpfremd", true, false, true},            // not a name of ours
      {"haus.kxz.tmp-kurz", true, false, true},
      {"anders.kxz.tmp-Ab3dE6gH9jK0", true, false, true},  // another drawing's
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + (f.alt ? " alt" : "") + (f.gesperrt ? " gesperrt" : ""));
    anlegen(f.name, std::string(1000, 'x'));
    if (f.alt)
      fs::last_write_time(ordner_ / f.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    int sperre = -1;
    if (f.gesperrt) {
      sperre = ::open(pfad(f.name).c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(sperre, 0);
      ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);
    }
    ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "neu"));
    EXPECT_EQ(fs::exists(ordner_ / f.name), f.bleibt);
    EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "neu");
    if (sperre >= 0) ::close(sperre);
    fs::remove(ordner_ / f.name);
  }
  EXPECT_TRUE(tempdateien().empty());
}

// Two saves of one drawing at once (two windows, or an autosave while a save
// runs): the second leaves the first one's file alone, and both finish.
TEST_F(Sicherschreiben, ZweiSpeichernZugleichStoerenSichNicht) {
  anlegen("haus.kxz", "alt");
  Sicherdatei erste(pfad("haus.kxz"));
  ASSERT_TRUE(erste.gut()) << erste.fehler();
  erste.schreiben("erste, ");
  ASSERT_EQ(tempdateien().size(), 1u);
  ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "zweite"));
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "zweite");
  ASSERT_EQ(tempdateien().size(), 1u) << "the running save keeps its file";
  erste.schreiben("ganz");
  ASSERT_TRUE(erste.abschliessen()) << erste.fehler();
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "erste, ganz");
  EXPECT_TRUE(tempdateien().empty());
}

// Written in pieces: the target changes only when the file is finished; one
// dropped unfinished leaves it and no temporary file behind.
TEST_F(Sicherschreiben, StueckweiseErstAmEndeErsetzt) {
  anlegen("haus.kxz", "alt");
  fs::permissions(ordner_ / "haus.kxz", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    Sicherdatei d(pfad("haus.kxz"));
    d.schreiben("eins ");
    d.schreiben("zwei");
    EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "alt");
  }
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "alt");
  EXPECT_TRUE(tempdateien().empty());
  {
    Sicherdatei d(pfad("haus.kxz"));
    d.schreiben("eins ");
    d.schreiben("zwei");
    ASSERT_TRUE(d.abschliessen()) << d.fehler();
  }
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "eins zwei");
  EXPECT_EQ(fs::status(ordner_ / "haus.kxz").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(tempdateien().empty());
  // A read-only target is refused before anything is written.
  fs::permissions(ordner_ / "haus.kxz", fs::perms::owner_read);
  Sicherdatei d(pfad("haus.kxz"));
  EXPECT_FALSE(d.gut());
  EXPECT_NE(d.fehler().find("schreibgeschützt"), std::string::npos) << d.fehler();
  EXPECT_FALSE(d.abschliessen());
  EXPECT_TRUE(tempdateien().empty());
}

}  // namespace
