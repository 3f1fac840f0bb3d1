#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <type_traits>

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
  const uint32_t t0 = tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const uint32_t t1 = tickCount();
  const uint32_t vergangen = t1 - t0;  // wrap-safe
  EXPECT_GE(vergangen, 29u);
  EXPECT_LT(vergangen, 5000u);
  // the monotonic clock's milliseconds, cut to 32 bits
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint32_t erwartet = uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
  EXPECT_LT(uint32_t(erwartet - tickCount() + 100u), 200u);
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
