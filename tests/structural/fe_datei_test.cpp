// The FE input file "*.s15" byte for byte against a text worked out by hand,
// its read-back, the extension rule and refused input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/zahlformat.h"
#include "structural/fe_datei.h"
#include "structural/fe_netz.h"

namespace kv::structural {
namespace {

struct DezimalKomma {
  char vorher = core::dezimaltrennzeichen();
  DezimalKomma() { core::setzedezimaltrennzeichen(','); }
  ~DezimalKomma() { core::setzedezimaltrennzeichen(vorher); }
};

std::string zeilen(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* z : l) s += std::string(z) + "\r\n";
  return s;
}
std::string oft(const char* z, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(z) + "\r\n";
  return s;
}

// A 6 m x 4 m plate in two x regions (2.5 m of 5 elements, 3.5 m of 5) and
// one y region, with an opening, a thickness area of 0.3 m, a clamped point
// support and a bedding area.
FEDateieingabe beispiel() {
  FEDateieingabe e;
  e.lx = "6";
  e.ly = "4";
  e.dicke = "0,2";
  e.bettungsziffer = "50000";
  e.xtabelle = {{"2,5", "5", "5", "0,5", "3,5"}, {"3,5", "5", "10", "0,7", "0"}};
  e.ytabelle = {{"4", "8", "8", "0,5", "0"}};
  e.aussparungen = {{6, 7, 2, 3, 1}};
  e.dicken = {{1, 5, 1, 8, 0.3f}};
  e.lager = {{1, 7, 4, 4, 5}};
  e.bettungen = {{1, 2, 7, 8, 12.5f}};
  e.projekt = {"Haus Müller", "Pos 1", "14.12.2026", "Decke über EG", 7};
  return e;
}

std::string beispieltext() {
  std::string s = zeilen({"6", "4", "10", "8", "2", "1", "2", "0.2", "1", "1", "1",
                          "2.5", "5", "5", "0.5", "3.5", "3.5", "5", "10", "0.7", "0",
                          "4", "8", "8", "0.5", "0",
                          "0.5", "0.5", "3000", "0.2", "0.7", "0.5", "3000", "0.2",
                          "6", "7", "2", "3", "1",
                          "1", "5", "1", "8", "0.300000011920929",
                          "1", "7", "4", "4", "5",
                          "25,1", "1", "1", "\"st\xe4ndige Lasten\"", "0", "0", "0", "0"});
  for (int i = 2; i <= 20; ++i) s += zeilen({"0", "\"\"", "0", "0", "0", "0"});
  s += zeilen({"0,1,4,4", "\"Haus M\xfcller\",\"Pos 1\",\"14.12.2026\"", "\"Decke \xfc" "ber EG\"", "\"\"", "\"\"",
               "\"\"", "0", "1", "1", "1", ".5", ".2", "0", ".6", ".5", "0", ".7", ".5", ".3", "1.35", "1.5", "1.5",
               "1.5", "1,0", "#FALSE#,#FALSE#", "0,0,0,0", "45", "5,5,2200,#FALSE#,3.5,3.5,#TRUE#"});
  s += oft("0", 20);
  s += zeilen({"50000,20,FALSE#", "1,0", "1", "2", "7", "8", "12.5", "1,#FALSE#,235,1.1,1.25,#FALSE#,#FALSE#"});
  s += oft("0", 100);
  s += zeilen({"3", "0", "7"});
  s += oft("\"\"", 6000);
  return s;
}

TEST(FEDatei, ByteFuerByte) {
  DezimalKomma komma;
  std::string bytes, fehler;
  double dicke = 0;
  ASSERT_TRUE(fedateitext(beispiel(), bytes, fehler, &dicke)) << fehler;
  EXPECT_EQ(bytes, beispieltext());
  EXPECT_DOUBLE_EQ(dicke, 0.2);
}

TEST(FEDatei, OhneBereicheUndLagerFolgenDieLastfaelleDenRegionen) {
  DezimalKomma komma;
  FEDateieingabe e = beispiel();
  e.aussparungen.clear();
  e.dicken.clear();
  e.lager.clear();
  e.bettungen.clear();
  e.bettungsziffer = "12,5";
  std::string bytes, fehler;
  ASSERT_TRUE(fedateitext(e, bytes, fehler));
  const std::string kopf = zeilen({"6", "4", "10", "8", "2", "1", "2", "0.2", "0", "0", "0"});
  EXPECT_EQ(bytes.substr(0, kopf.size()), kopf);
  EXPECT_NE(bytes.find(zeilen({"0.2", "0.7", "0.5", "3000", "0.2", "25,1"})), std::string::npos);
  EXPECT_NE(bytes.find("\r\n12.5,20,FALSE#\r\n0,0\r\n1,#FALSE#"), std::string::npos);
}

TEST(FEDatei, TabellenAusDerTeilungImFormatDesBenutzers) {
  DezimalKomma komma;
  const FEZeilentexte z = fezeilentexte({1.3, 3, 3, 0.4333, 0});
  EXPECT_EQ(z, (FEZeilentexte{"1,3", "3", "3", "0,4333", "0"}));
  EXPECT_EQ(fekommapunkt("12,5"), "12.5");
  EXPECT_EQ(fekommapunkt("-0,25"), "-0.25");
  EXPECT_EQ(fekommapunkt("7"), "7");
}

TEST(FEDatei, UnlesbareFelderErzeugenNichts) {
  DezimalKomma komma;
  struct Fall {
    const char* name;
    void (*aendern)(FEDateieingabe&);
  };
  const Fall faelle[] = {
      {"Dicke mit dem anderen Trennzeichen", [](FEDateieingabe& e) { e.dicke = "0.2"; }},
      {"leere Länge", [](FEDateieingabe& e) { e.lx = ""; }},
      {"noch keine Teilung", [](FEDateieingabe& e) { e.xtabelle.clear(); }},
      {"leere Tabellenzeile", [](FEDateieingabe& e) { e.ytabelle = {{"", "", "", "", ""}}; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    FEDateieingabe e = beispiel();
    f.aendern(e);
    std::string bytes = "alt", fehler;
    EXPECT_FALSE(fedateitext(e, bytes, fehler));
    EXPECT_FALSE(fehler.empty());
    EXPECT_EQ(bytes, "alt");
  }
}

TEST(FEDatei, SchreibenUndLesenStimmenUeberein) {
  DezimalKomma komma;
  const auto ordner = std::filesystem::temp_directory_path() / "kv_fe_datei_test";
  std::filesystem::create_directories(ordner);
  const std::string name = (ordner / "Pos 1-Decke.s15").string();
  std::string bytes, fehler;
  ASSERT_TRUE(fedateitext(beispiel(), bytes, fehler));
  ASSERT_TRUE(fedateischreiben(name, bytes, fehler)) << fehler;
  std::ifstream f(name, std::ios::binary);
  std::stringstream inhalt;
  inhalt << f.rdbuf();
  ASSERT_EQ(inhalt.str(), bytes);

  FEDatei d;
  ASSERT_TRUE(fedateilesen(inhalt.str(), d, fehler)) << fehler;
  EXPECT_EQ(d.lx, 6);
  EXPECT_EQ(d.ly, 4);
  EXPECT_EQ(d.nx, 10);
  EXPECT_EQ(d.ny, 8);
  EXPECT_DOUBLE_EQ(d.dicke, 0.2);
  ASSERT_EQ(d.xteilung.size(), 2u);
  EXPECT_DOUBLE_EQ(d.xteilung[1].elementlaenge, 0.7);
  EXPECT_EQ(d.xteilung[1].summe, 10);
  ASSERT_EQ(d.bereiche.size(), 2u);
  EXPECT_DOUBLE_EQ(d.bereiche[1][0], 0.7);
  EXPECT_EQ(d.aussparungen, beispiel().aussparungen);
  EXPECT_EQ(d.dicken, beispiel().dicken);
  EXPECT_EQ(d.lager, beispiel().lager);
  EXPECT_EQ(d.bettungen, beispiel().bettungen);
  EXPECT_EQ(d.bettungsziffer, 50000);
  EXPECT_EQ(d.projekt.projekt, "Haus Müller");
  EXPECT_EQ(d.projekt.bemerkung, "Decke über EG");
  EXPECT_EQ(d.projekt.projektnummer, 7);
  std::filesystem::remove_all(ordner);
}

// The project texts stand in the file as typed, quotes and commas included
// (the partner program reads them so), and are read back whole.
TEST(FEDatei, ProjekttexteStehenWieGetipptUndKommenZurueck) {
  DezimalKomma komma;
  struct Fall {
    const char *projekt, *position, *datum, *bemerkung, *zeile;
  };
  const Fall faelle[] = {
      {"Haus \"B\", Mitte", "Pos. 3", "16.12.2026", "Decke", "\"Haus \"B\", Mitte\",\"Pos. 3\",\"16.12.2026\""},
      {"Müller", "Pos \"4a\", Süd", "16. Dez. 2026, \"Entwurf\"", "\"Öffnung\", groß",
       "\"M\xfcller\",\"Pos \"4a\", S\xfc" "d\",\"16. Dez. 2026, \"Entwurf\"\""},
      {"", "", "", "", "\"\",\"\",\"\""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.projekt);
    FEDateieingabe e = beispiel();
    e.projekt = {f.projekt, f.position, f.datum, f.bemerkung, 7};
    std::string bytes, fehler;
    ASSERT_TRUE(fedateitext(e, bytes, fehler));
    EXPECT_NE(bytes.find(std::string("\r\n") + f.zeile + "\r\n"), std::string::npos);
    FEDatei d;
    ASSERT_TRUE(fedateilesen(bytes, d, fehler)) << fehler;
    EXPECT_EQ(d.projekt.projekt, f.projekt);
    EXPECT_EQ(d.projekt.position, f.position);
    EXPECT_EQ(d.projekt.datum, f.datum);
    EXPECT_EQ(d.projekt.bemerkung, f.bemerkung);
    EXPECT_EQ(d.projekt.projektnummer, 7);
  }
}

TEST(FEDatei, BeschaedigteDateienWerdenAbgelehnt) {
  DezimalKomma komma;
  std::string bytes, fehler;
  ASSERT_TRUE(fedateitext(beispiel(), bytes, fehler));
  FEDatei d;
  // cut off anywhere before the project number, or a count that promises
  // more than the file holds
  for (size_t laenge : {size_t(1), size_t(3), bytes.find("25,1"), bytes.find("50000,"), bytes.size() - 6000 * 4 - 3}) {
    EXPECT_FALSE(fedateilesen(bytes.substr(0, laenge), d, fehler)) << laenge;
    EXPECT_NE(fehler.find("beschädigt"), std::string::npos);
  }
  std::string riesig = bytes;
  riesig.replace(riesig.find("2\r\n1\r\n2\r\n"), 9, "2\r\n1\r\n2000000000\r\n");
  EXPECT_FALSE(fedateilesen(riesig, d, fehler));
}

// An empty file, or one of blank lines only, is called empty, not damaged
// in a line that does not exist.
TEST(FEDatei, LeereDateiWirdAlsLeerGemeldet) {
  for (std::string_view leer : {std::string_view(""), std::string_view("\r\n"), std::string_view("\n\n\n"),
                                std::string_view("  \t\r\n \r\n")}) {
    FEDatei d;
    std::string fehler;
    EXPECT_FALSE(fedateilesen(leer, d, fehler));
    EXPECT_EQ(fehler, "Die FE-Eingabedatei ist leer.");
  }
  // one value and nothing more is damaged, in the line after it
  FEDatei d;
  std::string fehler;
  EXPECT_FALSE(fedateilesen("6\r\n", d, fehler));
  EXPECT_NE(fehler.find("beschädigt"), std::string::npos);
}

TEST(FEDatei, EndungUndVorschlag) {
  struct Fall {
    const char *gewaehlt, *ergebnis;
  };
  for (const Fall& f : {Fall{"/p/Haus.txt", "/p/Haus.s15"}, Fall{"/p/Haus", "/p/Haus.s15"},
                        Fall{"/p/Haus.S15", "/p/Haus.s15"}, Fall{"/p/Haus.s15", "/p/Haus.s15"},
                        Fall{"/p.d/Haus", "/p.d/Haus.s15"}})
    EXPECT_EQ(fedateiendung(f.gewaehlt, ".s15"), f.ergebnis);
  EXPECT_EQ(fevorschlagsname("/projekte/a", "Pos 1", "Decke", ".s15"), "/projekte/a/Pos 1-Decke.s15");
}

}  // namespace
}  // namespace kv::structural
