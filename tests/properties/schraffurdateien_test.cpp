#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/system.h"
#include "properties/hatches/schraffurdateien.h"

using namespace kv::properties;
using kv::render::TMBSchraffur;
namespace fs = std::filesystem;
namespace g = kv::global;

namespace {

std::string lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::ostringstream s;
  s << ein.rdbuf();
  return s.str();
}

void schreiben(const fs::path& p, const std::string& inhalt) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << inhalt;
}

// A program folder and a user folder of their own, the hatch folders and the
// code "12345678" as the program sets them.
class Schraffurdateien : public ::testing::Test {
 protected:
  void SetUp() override {
    basis = fs::path(kv::platform::tempFolder()) / ("kv_schraffur_" + std::to_string(::getpid()));
    fs::remove_all(basis);
    programm = basis / "programm";
    benutzer = basis / "benutzer";
    fs::create_directories(programm);
    fs::create_directories(benutzer);
    alt = kv::platform::userData();
    kv::platform::userData() = kv::platform::UserData(programm.string(), benutzer.string());
    g::Schraffurpfad = "Schraffuren/Standard/";
    g::Zeichnungsschraffurpfad = "Schraffuren/Zeichnung/";
    g::Schraffurkennung = "12345678";
    kv::core::setzedezimaltrennzeichen(',');
    schraffurdateieneinrichten();
  }
  void TearDown() override {
    kv::platform::userData() = alt;
    kv::core::setzedezimaltrennzeichen('.');
    fs::remove_all(basis);
  }
  fs::path standard() const { return benutzer / "Schraffuren" / "Standard"; }

  fs::path basis, programm, benutzer;
  kv::platform::UserData alt{"", ""};
};

TMBSchraffur beispiel(const std::string& name) {
  TMBSchraffur s;
  s.zuruecksetzen(name);
  s.masstab = 1;
  s.familien[1].linien[1] = {1, 1.5, 2, 7};
  s.familien[1].linien[2] = {1, 3.25, 0, 1};
  s.familien[4].richtung = 165;
  s.familien[6].linien[5] = {1, 1000, 41, 24};
  return s;
}

}  // namespace

TEST_F(Schraffurdateien, FileNamesFollowTheInstallationCode) {
  struct Fall {
    std::string name, datei;
  } faelle[] = {
      {"Beton", "Schraffuren/Standard/Beton()12345678.KSC"},
      {"Beton()12345678", "Schraffuren/Standard/Beton()12345678.KSC"},
      {"Beton()87654321", "Schraffuren/Zeichnung/Beton()87654321.KSC"},
      // a name from a damaged drawing stays inside the hatch folder
      {"../../etc/x", "Schraffuren/Standard/..-..-etc-x()12345678.KSC"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(schraffurdateiname(f.name), f.datei) << f.name;
  TMBSchraffur s = beispiel("a.b/c");
  EXPECT_EQ(schraffurspeichername(s), "Schraffuren/Standard/a_b-c()12345678.KSC");
  EXPECT_EQ(s.bezeichnung, "a_b-c");
  EXPECT_EQ(schraffurlistenname("Beton()12345678.KSC"), "Beton");
  EXPECT_EQ(schraffurlistenname("x()1234567.KS"), "");
  EXPECT_EQ(schraffuranzeigename("Beton()12345678"), "Beton");
  EXPECT_EQ(schraffuranzeigename("Beton"), "Beton");
}

TEST_F(Schraffurdateien, FileLayoutAndRoundTripUnderBothSeparators) {
  const TMBSchraffur s = beispiel("Ziegel");
  const std::string text = kscschreiben(s);
  std::vector<std::string> zeilen;
  for (size_t a = 0; a < text.size();) {
    const size_t e = text.find("\r\n", a);
    ASSERT_NE(e, std::string::npos);
    zeilen.push_back(text.substr(a, e - a));
    a = e + 2;
  }
  ASSERT_EQ(zeilen.size(), 26u);
  EXPECT_EQ(zeilen[0], "1");
  EXPECT_EQ(zeilen[1], "0;45;90;165;30;60;");
  EXPECT_EQ(zeilen[2], "1;1;0;0;0;");
  EXPECT_EQ(zeilen[3], "1,50;3,25;5,00;5,00;5,00;");
  EXPECT_EQ(zeilen[4], "2;0;0;0;0;");
  EXPECT_EQ(zeilen[5], "7;1;0;0;0;");
  EXPECT_EQ(zeilen[23], "5,00;5,00;5,00;5,00;1000,00;");

  // written under "," and read under "." (and back): identical bytes again
  kv::core::setzedezimaltrennzeichen('.');
  TMBSchraffur gelesen;
  std::string fehler;
  ASSERT_TRUE(ksclesen(text, gelesen, fehler)) << fehler;
  EXPECT_EQ(gelesen.familien[1].linien[2].abstand, 3.25);
  EXPECT_EQ(gelesen.familien[6].linien[5].art, 41);
  const std::string punkt = kscschreiben(gelesen);
  EXPECT_NE(punkt.find("1.50;3.25;"), std::string::npos);
  kv::core::setzedezimaltrennzeichen(',');
  TMBSchraffur wieder;
  ASSERT_TRUE(ksclesen(punkt, wieder, fehler));
  EXPECT_EQ(kscschreiben(wieder), text);
}

TEST_F(Schraffurdateien, DamagedFilesAreRefusedWithAMessageAndChangeNothing) {
  const std::string gut = kscschreiben(beispiel("x"));
  TMBSchraffur vorher = beispiel("vorher");
  vorher.familien[2].richtung = 75;
  struct Fall {
    const char* was;
    std::string inhalt;
    const char* meldung;
  } faelle[] = {
      {"cut short", gut.substr(0, gut.size() / 2), "unvollständig"},
      {"empty", "", "unvollständig"},
      {"a spacing that is no number", [&] {
         std::string t = gut;
         t.replace(t.find("1,50"), 4, "x,50");
         return t;
       }(),
       "Linienabstand"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TMBSchraffur s = vorher;
    std::string fehler;
    EXPECT_FALSE(ksclesen(f.inhalt, s, fehler));
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
    EXPECT_EQ(kscschreiben(s), kscschreiben(vorher));
  }

  // Integer items that do not parse are 0, the others keep their places;
  // missing spacings keep theirs; LF line ends do as well.
  std::string t = "x\n7;zz;90\n1;;1;0;0;\n2,5;.5\n";
  for (int i = 0; i < 22; ++i) t += "\n";
  TMBSchraffur s = vorher;
  std::string fehler;
  ASSERT_TRUE(ksclesen(t, s, fehler)) << fehler;
  EXPECT_EQ(s.masstab, vorher.masstab);
  EXPECT_EQ(s.familien[1].richtung, 7u);
  EXPECT_EQ(s.familien[2].richtung, 0u);
  EXPECT_EQ(s.familien[3].richtung, 90u);
  EXPECT_EQ(s.familien[4].richtung, 0u);
  EXPECT_EQ(s.familien[1].linien[1].aktiv, 1);
  EXPECT_EQ(s.familien[1].linien[2].aktiv, 0);
  EXPECT_EQ(s.familien[1].linien[3].aktiv, 1);
  EXPECT_EQ(s.familien[1].linien[1].abstand, 2.5);
  EXPECT_EQ(s.familien[1].linien[2].abstand, 0.5);
  EXPECT_EQ(s.familien[1].linien[3].abstand, vorher.familien[1].linien[3].abstand);
}

TEST_F(Schraffurdateien, SaveLoadAndDeleteThroughTheDefinition) {
  TMBSchraffur s = beispiel("Beton");
  ASSERT_TRUE(s.speichern());
  const fs::path datei = standard() / "Beton()12345678.KSC";
  ASSERT_TRUE(fs::exists(datei));
  EXPECT_EQ(lesen(datei), kscschreiben(s));
  EXPECT_FALSE(fs::exists(datei.string() + ".tmp"));

  for (const std::string name : {"Beton", "Beton()12345678"}) {
    TMBSchraffur t;
    ASSERT_TRUE(t.laden(name)) << name;
    EXPECT_EQ(t.bezeichnung, name);
    EXPECT_EQ(kscschreiben(t), kscschreiben(s));
  }
  // another installation's hatch comes from the drawing hatch folder
  schreiben(benutzer / "Schraffuren" / "Zeichnung" / "Beton()87654321.KSC", kscschreiben(beispiel("y")));
  TMBSchraffur fremd;
  EXPECT_TRUE(fremd.laden("Beton()87654321"));

  // an empty or missing file is not read and changes nothing
  schreiben(standard() / "Leer()12345678.KSC", "");
  TMBSchraffur u;
  const std::string vorher = kscschreiben(u);
  EXPECT_FALSE(u.laden("Leer"));
  EXPECT_FALSE(u.laden("Fehlt"));
  EXPECT_EQ(u.bezeichnung, "<Keine Angaben>");
  EXPECT_EQ(kscschreiben(u), vorher);

  s.loeschen("Beton");
  EXPECT_FALSE(fs::exists(datei));
  s.loeschen("Beton");  // silent when gone
}

TEST_F(Schraffurdateien, LegacyIniGivesDefaultsForMissingKeys) {
  const std::string ini =
      "[Schraffur-Namen]\r\nHolz=1\r\nWindows-Standard 1=1\r\n"
      "[Holz]\r\nMasstab=1\r\nAktiv1=1;1;0;0;0\r\nAbstand1=2.5;0,5;5;5;5;\r\nStiftdicke2=4;4;4;4;4;\r\n"
      "[Windows-Standard 1]\r\nRichtung=15;30;45;60;75;90\r\n"
      "[Kaputt]\r\nAbstand1=a;b\r\n";
  kv::platform::IniDocument doc(ini);
  TMBSchraffur s;
  std::string fehler;
  ASSERT_TRUE(schraffuraussinilesen(doc, "Holz", s, fehler));
  EXPECT_EQ(s.bezeichnung, "Holz");
  EXPECT_EQ(s.masstab, 1);
  const uint32_t standardwinkel[] = {0, 45, 90, 135, 30, 60};
  for (int f = 1; f <= 6; ++f) EXPECT_EQ(s.familien[f].richtung, standardwinkel[f - 1]);
  EXPECT_EQ(s.familien[1].linien[1].abstand, 2.5);
  EXPECT_EQ(s.familien[1].linien[2].abstand, 0.5);
  EXPECT_EQ(s.familien[2].linien[1].abstand, 1.5);  // default list "1,50;5,00;..."
  EXPECT_EQ(s.familien[2].linien[3].stift, 4);
  EXPECT_EQ(s.familien[3].linien[1].stift, 1);  // default "1;0;0;0;0;"
  // a name that is not listed reads "Windows-Standard 1"
  ASSERT_TRUE(schraffuraussinilesen(doc, "Kaputt", s, fehler));
  EXPECT_EQ(s.bezeichnung, "Windows-Standard 1");
  EXPECT_EQ(s.familien[6].richtung, 90u);
}

TEST_F(Schraffurdateien, StartUpConvertsTheLegacyIniAndCodesPlainFiles) {
  schreiben(benutzer / "schraffur.ini",
            "[Schraffur-Namen]\r\nAlt=1\r\n[Alt]\r\nAktiv1=1;0;0;0;0\r\nAbstand1=4;5;5;5;5\r\n");
  schreiben(benutzer / "schraffur.old", "alt");
  schreiben(programm / "Schraffuren" / "Standard" / "Kies.ksc", kscschreiben(beispiel("k")));
  schreiben(standard() / "Sand.ksc", kscschreiben(beispiel("s")));
  schreiben(standard() / "Winzig()12345678.KSC", "1\r\n");
  TMBSchraffur ziel;
  std::vector<std::string> fragen;
  schraffurdateienvorbereiten(ziel, [&](const std::string& f) {
    fragen.push_back(f);
    return true;
  });
  ASSERT_EQ(fragen.size(), 1u);
  EXPECT_EQ(fragen[0], "Soll die vorhanden Schraffur.ini konvertiert werden?");
  EXPECT_FALSE(fs::exists(benutzer / "schraffur.ini"));
  EXPECT_NE(lesen(benutzer / "schraffur.old").find("[Alt]"), std::string::npos);
  TMBSchraffur alt;
  ASSERT_TRUE(alt.laden("Alt"));
  EXPECT_EQ(alt.familien[1].linien[1].abstand, 4.0);
  EXPECT_TRUE(fs::exists(standard() / "Kies()12345678.KSC"));
  EXPECT_TRUE(fs::exists(standard() / "Sand()12345678.KSC"));
  EXPECT_FALSE(fs::exists(standard() / "Sand.ksc"));
  EXPECT_FALSE(fs::exists(standard() / "Winzig()12345678.KSC"));
  EXPECT_TRUE(fs::is_directory(benutzer / "Schraffuren" / "Zeichnung"));
  const auto liste = schraffurdateienlisten();
  EXPECT_EQ(liste, (std::vector<std::string>{"Alt()12345678.KSC", "Kies()12345678.KSC", "Sand()12345678.KSC"}));

  // the user's edits of a shipped hatch survive the next start
  TMBSchraffur kies;
  ASSERT_TRUE(kies.laden("Kies"));
  kies.familien[1].richtung = 105;
  ASSERT_TRUE(kies.speichern());
  schraffurdateienvorbereiten(ziel, [](const std::string&) { return true; });
  TMBSchraffur wieder;
  ASSERT_TRUE(wieder.laden("Kies"));
  EXPECT_EQ(wieder.familien[1].richtung, 105u);
}

TEST_F(Schraffurdateien, AShippedLegacyIniThatCannotBeRenamedIsConvertedOnlyOnce) {
  const std::string inhalt = "[Schraffur-Namen]\r\nAlt=1\r\n[Alt]\r\nAktiv1=1;0;0;0;0\r\n";
  schreiben(programm / "Schraffur.ini", inhalt);
  schreiben(programm / "schraffur.old" / "belegt", "x");  // the rename cannot take this name
  int fragen = 0;
  TMBSchraffur ziel;
  const auto ja = [&](const std::string&) {
    ++fragen;
    return true;
  };
  schraffurdateienvorbereiten(ziel, ja);
  schraffurdateienvorbereiten(ziel, ja);
  EXPECT_EQ(fragen, 1);
  EXPECT_TRUE(fs::exists(programm / "Schraffur.ini"));
  EXPECT_EQ(lesen(benutzer / "schraffur.old"), inhalt);
  EXPECT_TRUE(fs::exists(standard() / "Alt()12345678.KSC"));
}
