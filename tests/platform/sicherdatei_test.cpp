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
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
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
  // Every file beside "haus.kxz" whose name begins with it.
  std::vector<std::string> tempdateien() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("haus.kxz.", 0) == 0) v.push_back(n);
    }
    return v;
  }
};

// The writer's own name of a temporary file of "haus.kxz".
std::string tempname(long pid, const std::string& zeichen = "Ab3dE6gH9jK0") {
  return "haus.kxz.kartevo-" + std::to_string(pid) + "-" + zeichen + ".tmp";
}

// A leftover under the name a save of this process would have taken (a link
// to another file) is never written through: the other file stays, the
// drawing is a file of its own.
TEST_F(Sicherschreiben, EinLiegengebliebenerNameWirdNieBeschrieben) {
  anlegen("fremd.txt", "fremd");
  fs::create_symlink(ordner_ / "fremd.txt", ordner_ / tempname(99999999));
  ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "neu"));
  EXPECT_EQ(inhalt(ordner_ / "fremd.txt"), "fremd");
  EXPECT_FALSE(fs::is_symlink(ordner_ / "haus.kxz"));
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "neu");
}

// Which leftovers a save removes: only files named in the writer's own form
// whose writing process is gone and that no running save holds. Files a user
// named like the temporary files of older versions stay, however old.
TEST_F(Sicherschreiben, NurLiegengebliebeneDieserZeichnungGehen) {
  const long eigen = long(::getpid());
  // a year before any process of this machine started
  const auto uralt = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 30);
  struct Fall {
    std::string name;
    bool alt;        // not changed for an hour (uralt: for 30 years)
    bool uralt;
    bool gesperrt;   // a running save holds it
    bool bleibt;
  };
  const Fall faelle[] = {
      {tempname(99999999), false, false, false, false},  // a killed save: no such process
      {tempname(99999999), true, false, true, true},     // a save of another machine that runs (a shared folder)
      {tempname(1), false, false, false, true},          // a process that runs, just now between creating and locking
      {tempname(1), false, true, false, false},          // its number came again after a restart
      {tempname(eigen), false, false, false, true},      // this process's own
      {tempname(eigen), false, true, false, false},      // a process of the number before a restart
      // a user's files named like the temporary files of older versions
      {"haus.kxz.tmp1", true, false, false, true},
      {"haus.kxz.tmp2026", true, false, false, true},
      {"haus.kxz.tmp20261217", true, false, false, true},
      {"haus.kxz.tmp99999999", true, false, false, true},
      {"haus.kxz.tmp-Dezember2026", true, false, false, true},
      {"haus.kxz.tmp-Ab3dE6gH9jK0", false, true, false, true},
      // near the writer's form
      {tempname(99999999, "Ab3dE6gH9jK"), true, false, false, true},
      {tempname(99999999, "Ab3dE6gH9jK0l"), true, false, false, true},
      {tempname(99999999, "Ab3dE6gH9j_0"), true, false, false, true},
      {tempname(99999999) + ".txt", true, false, false, true},
      {"haus.kxz.kartevo-099999999-Ab3dE6gH9jK0.tmp", true, false, false, true},
      {"haus.kxz.kartevo--Ab3dE6gH9jK0.tmp", true, false, false, true},
      {"haus.kxz.kartevo-0-Ab3dE6gH9jK0.tmp", true, false, false, true},
      {"haus.kxz.kartevo-9999999999-Ab3dE6gH9jK0.tmp", true, false, false, true},
      {"haus.kxz.kartevo-99999999-Ab3dE6gH9jK0", true, false, false, true},
      {"haus.kxz.Kartevo-99999999-Ab3dE6gH9jK0.tmp", true, false, false, true},
      {"anders.kxz.kartevo-99999999-Ab3dE6gH9jK0.tmp", true, false, false, true},  // another drawing's
      {"xhaus.kxz.kartevo-99999999-Ab3dE6gH9jK0.tmp", true, false, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name + (f.alt ? " alt" : "") + (f.uralt ? " uralt" : "") + (f.gesperrt ? " gesperrt" : ""));
    anlegen(f.name, std::string(1000, 'x'));
    if (f.alt) fs::last_write_time(ordner_ / f.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    if (f.uralt) fs::last_write_time(ordner_ / f.name, uralt);
    int sperre = -1;
    if (f.gesperrt) {
      sperre = ::open(pfad(f.name).c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(sperre, 0);
      ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);
    }
    ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "neu"));
    EXPECT_EQ(fs::exists(ordner_ / f.name), f.bleibt);
    if (f.bleibt) EXPECT_EQ(inhalt(ordner_ / f.name), std::string(1000, 'x'));
    EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "neu");
    if (sperre >= 0) ::close(sperre);
    fs::remove(ordner_ / f.name);
  }
  // nor a folder or a link of the writer's form
  fs::create_directory(ordner_ / tempname(99999999));
  fs::create_symlink(ordner_ / "haus.kxz", ordner_ / tempname(99999999, "LinkLinkLink"));
  kv::platform::liegengebliebenetempentfernen(pfad("haus.kxz"));
  EXPECT_TRUE(fs::is_directory(ordner_ / tempname(99999999)));
  EXPECT_TRUE(fs::is_symlink(ordner_ / tempname(99999999, "LinkLinkLink")));
  fs::remove(ordner_ / tempname(99999999));
  fs::remove(ordner_ / tempname(99999999, "LinkLinkLink"));
  EXPECT_TRUE(tempdateien().empty());
}

// A save killed while it writes (another process of the program, killed by
// the system): its temporary file goes at the next save, and only it.
TEST_F(Sicherschreiben, EinGetoeteterSchreiberHinterlaesstNichts) {
  anlegen("haus.kxz", "alt");
  anlegen("haus.kxz.tmp1", "eigen");
  int rohr[2];
  ASSERT_EQ(::pipe(rohr), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // the writer: never back into the tests
    try {
      Sicherdatei d(pfad("haus.kxz"));
      d.schreiben(std::string(100000, 'k'));
      const char bereit = d.gut() ? 'j' : 'n';
      (void)!::write(rohr[1], &bereit, 1);
      for (;;) ::pause();
    } catch (...) {
    }
    ::_exit(1);
  }
  ::close(rohr[1]);
  char bereit = 0;
  const bool gelesen = ::read(rohr[0], &bereit, 1) == 1;
  ::close(rohr[0]);
  const std::vector<std::string> mitten = tempdateien();
  // killed in any case, also when a check below fails
  ::kill(kind, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(gelesen && bereit == 'j');
  ASSERT_EQ(mitten.size(), 2u);
  const std::string& temp = mitten[mitten[0] == "haus.kxz.tmp1" ? 1 : 0];
  const std::string kopf = "haus.kxz.kartevo-" + std::to_string(kind) + "-";
  EXPECT_TRUE(temp.size() == kopf.size() + 12 + 4 && temp.rfind(kopf, 0) == 0 && temp.ends_with(".tmp"))
      << temp << ": the writer's name carries its process";
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz"), "alt");
  ASSERT_TRUE(dateisicherschreiben(pfad("haus.kxz"), "neu"));
  EXPECT_EQ(tempdateien(), std::vector<std::string>{"haus.kxz.tmp1"});
  EXPECT_EQ(inhalt(ordner_ / "haus.kxz.tmp1"), "eigen");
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
