/*
 * Checks how UserData joins a program folder of shipped files with a user's own folder: a read
 * takes the user's copy if there is one and the shipped file otherwise, a write path points into
 * the user folder, and a file list merges both. Each test builds a fresh Ordner, sets a UserData
 * on its two paths and compares returned paths and file contents with what lies on disk. Relative
 * names come with backslashes and in varying letter case, while the expected paths carry the
 * spelling found on disk. An empty path stands for "no such file" or "name refused".
 */
#include "platform/benutzerdaten.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tempordner.h"
#include "tests/vollerdatentraeger.h"

using namespace kv::platform;
using kv::testhilfe::dateiinhalt;
using kv::testhilfe::dateischreiben;
using kv::testhilfe::Tempordner;
namespace fs = std::filesystem;

namespace {

// A program folder with shipped files and an empty user folder.
struct Ordner {
  // The shipped names mix upper and lower case (.ksc beside .KSC, MASK_ with an umlaut), so a
  // lookup that compares letters exactly fails in the cases below.
  Ordner() {
    fs::create_directories(programm() + "Schraffuren/Standard");
    fs::create_directories(programm() + "Symbolinformationen");
    dateischreiben(programm() + "Linien.ini", "[Linien]\r\nVersion=1.03\r\n");
    dateischreiben(programm() + "Linien2.dat", "Linienauswahl\r\n0\r\n");
    dateischreiben(programm() + "Schraffuren/Standard/Mauer()12345678.ksc", "geliefert");
    dateischreiben(programm() + "Schraffuren/Standard/Beton()12345678.KSC", "geliefert");
    dateischreiben(programm() + "Symbolinformationen/MASK_Tür.ini", "geliefert");
    fs::create_directories(benutzer());
  }
  std::string programm() const { return t.str() + "programm/"; }
  std::string benutzer() const { return t.str() + "benutzer/"; }
  // Both folders are paths below this one. As a member it is complete before the constructor's
  // body runs, which already calls programm() and benutzer().
  Tempordner t;
};

}  // namespace

TEST(Benutzerdaten, LesenFaelltAufGelieferteDateienZurueck) {
  Ordner o;
  UserData d(o.programm(), o.t.str() + "benutzer");  // without trailing "/"
  EXPECT_EQ(d.userFolder(), o.benutzer());
  const struct {
    const char* name;
    const char* gefunden;  // relative to the program folder; nullptr: none
  } faelle[] = {
      {"Linien.ini", "Linien.ini"},
      {"linien.INI", "Linien.ini"},
      {"Schraffuren\\Standard\\Mauer()12345678.ksc", "Schraffuren/Standard/Mauer()12345678.ksc"},
      {"schraffuren/STANDARD/beton()12345678.ksc", "Schraffuren/Standard/Beton()12345678.KSC"},
      {"Symbolinformationen\\mask_tür.ini", "Symbolinformationen/MASK_Tür.ini"},
      {"Schraffuren\\Zeichnung\\Mauer()12345678.ksc", nullptr},
      {"Schraffuren\\Standard", nullptr},  // a folder is no file
      {"..\\programm\\Linien.ini", nullptr},
      {"C:\\Kartevo\\Linien.ini", nullptr},
      {"", nullptr},
  };
  // The user folder is empty here, so a hit can only come from the program folder. readPath and
  // exists must agree: a nullptr case expects an empty path and false.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(d.readPath(f.name), f.gefunden ? o.programm() + f.gefunden : std::string());
    EXPECT_EQ(d.exists(f.name), f.gefunden != nullptr);
  }
  // an absolute name is taken as it is
  EXPECT_EQ(d.readPath(o.programm() + "Linien2.dat"), o.programm() + "Linien2.dat");
  // An absolute name is not matched across letter case: "linien2.dat" finds nothing although
  // "Linien2.dat" is there.
  EXPECT_EQ(d.readPath(o.programm() + "linien2.dat"), "");
}

TEST(Benutzerdaten, SchreibenInDenBenutzerordner) {
  Ordner o;
  UserData d(o.programm(), o.benutzer());

  // a shipped file is copied first, in its own spelling, so single values can be changed
  const std::string linien = d.writePath("LINIEN.INI");
  EXPECT_EQ(linien, o.benutzer() + "Linien.ini");
  EXPECT_EQ(dateiinhalt(linien), "[Linien]\r\nVersion=1.03\r\n");
  // With 1.04 in the copy and 1.03 in the shipped file the two can be told apart, which the next
  // four checks rely on.
  dateischreiben(linien, "[Linien]\r\nVersion=1.04\r\n");
  EXPECT_EQ(d.readPath("linien.ini"), linien);  // the user's copy wins from now on
  EXPECT_EQ(dateiinhalt(o.programm() + "Linien.ini"), "[Linien]\r\nVersion=1.03\r\n");
  EXPECT_EQ(d.writePath("linien.ini"), linien);  // and is not copied over again
  EXPECT_EQ(dateiinhalt(linien), "[Linien]\r\nVersion=1.04\r\n");

  // folders are made in the shipped spelling
  const std::string schraffur = d.writePath("schraffuren\\standard\\Neu()12345678.ksc");
  EXPECT_EQ(schraffur, o.benutzer() + "Schraffuren/Standard/Neu()12345678.ksc");
  EXPECT_FALSE(fs::exists(schraffur));  // nothing shipped: nothing to copy
  EXPECT_TRUE(fs::is_directory(o.benutzer() + "Schraffuren/Standard"));
  // There is no shipped folder or file of this name, so the request's own spelling stays and only
  // the separator changes.
  EXPECT_EQ(d.writePath("Profile\\standard.kxb"), o.benutzer() + "Profile/standard.kxb");
  EXPECT_EQ(d.writeFolder("DWGExport"), o.benutzer() + "DWGExport/");
  // The folder made by the line before now gives the spelling, and a trailing separator adds no
  // further level.
  EXPECT_EQ(d.writeFolder("dwgexport\\"), o.benutzer() + "DWGExport/");
  EXPECT_EQ(d.writePath("TMPDXF00.VAZ"), o.benutzer() + "TMPDXF00.VAZ");

  // A name that leads out of the user folder and an empty name both give no path.
  EXPECT_EQ(d.writePath("..\\weg.txt"), "");
  EXPECT_EQ(d.writePath(""), "");
  EXPECT_FALSE(fs::exists(o.programm() + "TMPDXF00.VAZ"));
}

TEST(Benutzerdaten, KopieEinerSchreibgeschuetztenDateiIstBeschreibbar) {
  Ordner o;
  // File and folder lose their write permission, as in a protected installation. A copy that took
  // over mode 0444 would fail the access check below.
  chmod((o.programm() + "Linien2.dat").c_str(), 0444);
  chmod(o.programm().c_str(), 0555);
  UserData d(o.programm(), o.benutzer());
  const std::string kopie = d.writePath("Linien2.dat");
  EXPECT_EQ(kopie, o.benutzer() + "Linien2.dat");
  EXPECT_EQ(access(kopie.c_str(), W_OK), 0);
  EXPECT_EQ(dateiinhalt(kopie), "Linienauswahl\r\n0\r\n");
  // Entries of a folder can't be removed without write permission on it, so it is given back
  // before the temporary folder is cleared.
  chmod(o.programm().c_str(), 0755);
}

TEST(Benutzerdaten, DateilisteAusBeidenOrdnern) {
  Ordner o;
  UserData d(o.programm(), o.benutzer());
  // Folder and file differ from the shipped ones only in letter case, so the merge has to
  // recognise them as the same.
  fs::create_directories(o.benutzer() + "schraffuren/standard");
  dateischreiben(o.benutzer() + "schraffuren/standard/mauer()12345678.KSC", "eigen");
  dateischreiben(o.benutzer() + "schraffuren/standard/Ziegel()12345678.ksc", "eigen");
  dateischreiben(o.benutzer() + "schraffuren/standard/Notiz.txt", "eigen");
  // The Mauer file lies in both folders and is listed once, in the user's spelling; Notiz.txt
  // fails the pattern. The order ignores case: by byte values "mauer" would come after "Ziegel".
  EXPECT_EQ(d.listFiles("Schraffuren\\Standard\\", "*.ksc"),
            (std::vector<std::string>{"Beton()12345678.KSC", "mauer()12345678.KSC", "Ziegel()12345678.ksc"}));
  EXPECT_EQ(d.listFiles("symbolinformationen", "MASK_*.ini"), (std::vector<std::string>{"MASK_Tür.ini"}));
  EXPECT_EQ(d.listFiles("", "linien*"), (std::vector<std::string>{"Linien.ini", "Linien2.dat"}));
  EXPECT_TRUE(d.listFiles("Texturen", "*.*").empty());
  EXPECT_TRUE(d.listFiles("..", "*.*").empty());
}

// A shipped file copied onto a full disk is whole or absent. A copy the user
// has is his, whatever it holds: one he shortened at its end (styles
// deleted) is neither read as the shipped file nor replaced by it.
TEST(Benutzerdaten, KopieEinerGeliefertenDateiGanzOderGarNicht) {
  Ordner o;
  std::string gross;
  // The running number makes the lines differ, so the file's end can't pass for an earlier piece
  // of it.
  for (int i = 0; gross.size() < 200000; ++i) gross += "Muster" + std::to_string(i) + "=1,2,3\r\n";
  dateischreiben(o.programm() + "Linien.ini", gross);
  UserData d(o.programm(), o.benutzer());

  const auto [code, bericht] =
      kv::testhilfe::aufvollemdatentraeger(fs::path(o.benutzer()) / "Linien.ini", "", [&] {
        // The prefix tells whether a path came back, so one string covers both the returned path
        // and the message.
        std::string fehler;
        const std::string pfad = d.writePath("Linien.ini", &fehler);
        return (pfad.empty() ? "kein Pfad: " : "Pfad: ") + fehler;
      });
  // Code 77 passes over the two checks of the report; the cases below run either way.
  if (code != 77) {
    ASSERT_EQ(code, 0) << bericht;
    EXPECT_EQ(bericht, "kein Pfad: Der Datenträger ist voll: Die Datei \"" + o.benutzer() +
                           "Linien.ini\" konnte nicht gespeichert werden. Eine vorhandene Datei dieses Namens bleibt "
                           "unverändert.|keine Datei");
  }

  struct Fall {
    const char* name;
    std::string kopie;
  };
  const Fall faelle[] = {
      {"am Ende gekürzt", gross.substr(0, 16384)},
      {"ein Byte kürzer", gross.substr(0, gross.size() - 1)},
      {"gekürzt und ergänzt", gross.substr(0, 100) + "[Eigen]\r\n"},
      {"erweitert", gross + "[Eigen]\r\n"},
      {"leer", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case overwrites the user's copy, so none depends on the one before. Even a copy of 0
    // bytes counts as present.
    dateischreiben(o.benutzer() + "Linien.ini", f.kopie);
    EXPECT_EQ(d.readPath("Linien.ini"), o.benutzer() + "Linien.ini");
    EXPECT_EQ(d.writePath("Linien.ini"), o.benutzer() + "Linien.ini");
    const std::string danach = dateiinhalt(o.benutzer() + "Linien.ini");
    // Compared outside EXPECT_EQ so that a failure prints two sizes and not some 200000 bytes of
    // text.
    EXPECT_TRUE(danach == f.kopie) << danach.size() << " bytes instead of " << f.kopie.size();
    EXPECT_EQ(d.readPath("Linien.ini"), o.benutzer() + "Linien.ini");
  }
}

