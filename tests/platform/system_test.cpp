#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include <QCoreApplication>
#include <QLibraryInfo>

#include "qtanwendung.h"
#include "tempordner.h"

using namespace kv::platform;
using kv::testhilfe::Tempordner;
namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the lifetime of the object.
class Umgebung {
 public:
  Umgebung(const char* name, const char* wert) : name_(name) {
    if (const char* alt = std::getenv(name)) alt_ = alt;
    if (wert) setenv(name, wert, 1);
    else unsetenv(name);
  }
  ~Umgebung() {
    if (alt_) setenv(name_, alt_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> alt_;
};

}  // namespace

TEST(System, TickCountIstMonotonUnd32Bit) {
  static_assert(std::is_same_v<decltype(tickCount()), uint32_t>);
  // the monotonic clock's milliseconds, cut to 32 bits
  const auto monoton = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
  };
  // each reading lies between the clock's readings just before and after it
  // (however long the machine holds the test between them)
  const uint32_t m0 = monoton();
  const uint32_t t0 = tickCount();
  const uint32_t m1 = monoton();
  EXPECT_LE(uint32_t(t0 - m0), uint32_t(m1 - m0)) << t0 << " nicht zwischen " << m0 << " und " << m1;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const uint32_t m2 = monoton();
  const uint32_t t1 = tickCount();
  const uint32_t m3 = monoton();
  EXPECT_LE(uint32_t(t1 - m2), uint32_t(m3 - m2)) << t1 << " nicht zwischen " << m2 << " und " << m3;
  const uint32_t vergangen = t1 - t0;  // wrap-safe
  EXPECT_GE(vergangen, 29u);
}

TEST(System, BenutzerordnerAusXdgVariablen) {
  Tempordner t;
  {
    Umgebung c("XDG_CONFIG_HOME", (t.str() + "cfg").c_str());
    Umgebung d("XDG_DATA_HOME", (t.str() + "daten/").c_str());
    EXPECT_EQ(configFolder(), t.str() + "cfg/kartevo/");
    EXPECT_EQ(dataFolder(), t.str() + "daten/kartevo/");
    EXPECT_TRUE(fs::is_directory(t.str() + "cfg/kartevo"));
    EXPECT_TRUE(fs::is_directory(t.str() + "daten/kartevo"));
  }
  {
    // unset, empty or relative: below the home folder
    Umgebung h("HOME", (t.str() + "heim").c_str());
    Umgebung c("XDG_CONFIG_HOME", nullptr);
    Umgebung d("XDG_DATA_HOME", "relativ/daten");
    EXPECT_EQ(configFolder(), t.str() + "heim/.config/kartevo/");
    EXPECT_EQ(dataFolder(), t.str() + "heim/.local/share/kartevo/");
    EXPECT_TRUE(fs::is_directory(t.str() + "heim/.config/kartevo"));
    EXPECT_TRUE(fs::is_directory(t.str() + "heim/.local/share/kartevo"));
    Umgebung c2("XDG_CONFIG_HOME", "");
    EXPECT_EQ(configFolder(), t.str() + "heim/.config/kartevo/");
  }
}

TEST(System, TemporaererOrdnerMitSchraegstrich) {
  {
    Umgebung u("TMPDIR", "/var/tmp/kv");
    EXPECT_EQ(tempFolder(), "/var/tmp/kv/");
  }
  {
    Umgebung u("TMPDIR", "/var/tmp/");
    EXPECT_EQ(tempFolder(), "/var/tmp/");
  }
  {
    Umgebung u("TMPDIR", nullptr);
    EXPECT_EQ(tempFolder(), "/tmp/");
  }
}

TEST(System, ProgrammordnerEnthaeltDasProgramm) {
  const std::string ordner = programFolder();
  ASSERT_FALSE(ordner.empty());
  EXPECT_EQ(ordner.back(), '/');
  EXPECT_TRUE(fs::exists(ordner + "test_platform"));
}

TEST(System, OrdnerBeschreibbar) {
  Tempordner t;
  EXPECT_TRUE(folderWritable(t.str()));
  EXPECT_TRUE(folderWritable(t.datei("")));
  EXPECT_FALSE(folderWritable(t.str() + "gibtsnicht/"));
  EXPECT_FALSE(folderWritable(""));
  EXPECT_TRUE(fs::is_empty(t.str()));  // the probe leaves nothing behind
  if (geteuid() != 0) {  // root may write anywhere
    fs::create_directory(t.str() + "nurlesen");
    chmod((t.str() + "nurlesen").c_str(), 0555);
    EXPECT_FALSE(folderWritable(t.str() + "nurlesen"));
    chmod((t.str() + "nurlesen").c_str(), 0755);
  }
}

TEST(System, DateisucheOhneGrossKlein) {
  Tempordner t;
  for (const char* n : {"linien.ini", "Türen.INI", "a.txt", "A.txt"}) kv::testhilfe::dateischreiben(t.datei(n), "x");
  fs::create_directory(t.str() + "Ordner.ini");
  const struct {
    const char* gesucht;
    const char* gefunden;  // nullptr: none
  } faelle[] = {
      {"Linien.ini", "linien.ini"}, {"LINIEN.INI", "linien.ini"}, {"linien.ini", "linien.ini"},
      {"türen.ini", "Türen.INI"},   {"TÜREN.ini", "Türen.INI"},   {"A.txt", "A.txt"},
      {"a.txt", "a.txt"},           {"schraffur.ini", nullptr},   {"ordner.ini", nullptr},
      {"", nullptr},                {"../linien.ini", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.gesucht);
    EXPECT_EQ(findFileNoCase(t.str(), f.gesucht), f.gefunden ? t.str() + f.gefunden : std::string());
    // the folder may be given without its "/"
    EXPECT_EQ(findFileNoCase(t.str().substr(0, t.str().size() - 1), f.gesucht),
              f.gefunden ? t.str() + f.gefunden : std::string());
  }
  EXPECT_EQ(findFileNoCase(t.str() + "gibtsnicht", "linien.ini"), "");
}

TEST(System, WindowsPfade) {
  EXPECT_EQ(fromWindowsPath("Schraffuren\\Standard\\"), "Schraffuren/Standard/");
  EXPECT_EQ(fromWindowsPath("dwgexport\\vaz2dwg.exe"), "dwgexport/vaz2dwg.exe");
  EXPECT_EQ(fromWindowsPath("/schon/richtig"), "/schon/richtig");
  EXPECT_EQ(fromWindowsPath(""), "");
}

// Qt's own dialogs and buttons speak German once the translation is loaded.
TEST(System, QtTexteDeutsch) {
  kv::testhilfe::qtAnwendung();
  const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!fs::exists(fs::path(ordner.toStdString()) / "qtbase_de.qm"))
    GTEST_SKIP() << "Qt's German translation is not installed in " << ordner.toStdString();
  ASSERT_TRUE(installGermanTranslations());
  EXPECT_TRUE(installGermanTranslations());  // a second call is harmless
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save").toStdString(), "Speichern");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "&Öffnen");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:").toStdString(), "Dateien des Typs:");
}

namespace {

// A stream buffer that hands out its bytes in small pieces and, when told
// so, reports a length smaller than what it holds (a file that grows while
// it is read) or none at all (a pipe).
class Stueckstrom : public std::streambuf {
 public:
  enum class Laenge { Richtig, ZuKurz, Keine };
  Stueckstrom(std::string daten, std::size_t stueck, Laenge laenge)
      : daten_(std::move(daten)), stueck_(stueck), laenge_(laenge) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (ort_ >= daten_.size()) return traits_type::eof();
    const std::size_t n = std::min(stueck_, daten_.size() - ort_);
    char* a = daten_.data() + ort_;
    setg(a, a, a + n);
    ort_ += n;
    return traits_type::to_int_type(*a);
  }
  pos_type seekoff(off_type abstand, std::ios_base::seekdir von, std::ios_base::openmode) override {
    if (laenge_ == Laenge::Keine) return pos_type(off_type(-1));
    const off_type hier = off_type(ort_) - (egptr() - gptr());
    if (von == std::ios_base::cur && abstand == 0) return pos_type(hier);
    if (von == std::ios_base::end && abstand == 0)
      return pos_type(off_type(laenge_ == Laenge::ZuKurz ? daten_.size() / 3 : daten_.size()));
    return pos_type(off_type(-1));
  }
  pos_type seekpos(pos_type ziel, std::ios_base::openmode) override {
    // Only back to where it is: the reader asks for its place again.
    const off_type hier = off_type(ort_) - (egptr() - gptr());
    return off_type(ziel) == hier ? ziel : pos_type(off_type(-1));
  }

 private:
  std::string daten_;
  std::size_t stueck_;
  Laenge laenge_;
  std::size_t ort_ = 0;
};

std::string zufallsbytes(std::size_t n) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x);
  }
  return s;
}

}  // namespace

// The rest of a stream comes whole and unchanged, from wherever the stream
// stands, at the sizes around the pieces it is read in, whether the stream
// tells its length, tells too little or cannot tell it.
TEST(StreamBytes, TheRestOfEveryStreamComesWhole) {
  Tempordner ordner;
  for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537),
                        std::size_t(300001)}) {
    const std::string daten = zufallsbytes(n);
    const std::string datei = ordner.datei("d" + std::to_string(n));
    kv::testhilfe::dateischreiben(datei, daten);
    for (std::size_t schon : {std::size_t(0), std::size_t(7)}) {
      if (schon > n) continue;
      SCOPED_TRACE("Datei " + std::to_string(n) + " ab " + std::to_string(schon));
      std::ifstream f(datei, std::ios::binary);
      std::string vorne(schon, '\0');
      f.read(vorne.data(), std::streamsize(schon));
      const std::vector<uint8_t> rest = streamBytes(f);
      EXPECT_EQ(std::string(rest.begin(), rest.end()), daten.substr(schon));
      EXPECT_EQ(f.rdbuf()->sgetc(), std::char_traits<char>::eof());
    }
    for (auto laenge : {Stueckstrom::Laenge::Richtig, Stueckstrom::Laenge::ZuKurz, Stueckstrom::Laenge::Keine}) {
      SCOPED_TRACE("Strom " + std::to_string(n) + " Länge " + std::to_string(int(laenge)));
      Stueckstrom puffer(daten, 1000, laenge);
      std::istream s(&puffer);
      const std::vector<uint8_t> rest = streamBytes(s);
      EXPECT_EQ(std::string(rest.begin(), rest.end()), daten);
    }
  }
}
