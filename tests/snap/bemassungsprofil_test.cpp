// Dimension profiles: the line format, the optional tail groups, damaged
// files and the file round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/zahlformat.h"
#include "ordnertest.h"
#include "snap/bemassungsprofil.h"

using namespace kv;
using snap::Bemassungsprofil;

namespace {

// A profile that differs from the defaults everywhere.
Bemassungsprofil geaendert() {
  Bemassungsprofil p;
  p.Begrenzung = 2;
  p.Position = 3;
  p.Nachkomma = 1;
  p.Toleranzplusminus = p.Gefuellt = p.ZeichenDurchmesser = p.Dezimalenglisch = true;
  p.Masslinienueberstand = 2.25;
  p.Mehrfachabstand = 12;
  p.Hilfslinienlaenge = -1;
  p.Hilfslinienueberstand = 0.1;
  p.Begrenzungsgroesse = 3;
  p.Winkelsymbolgroesse = 7.5;
  p.Masstexthoehe = 5;
  p.Toleranztexthoehe = 1.75;
  p.Toleranzoben = "+0,2";
  p.Toleranzunten = "-0,1";
  p.Masslinienfarbe = 255;
  p.Editfarbe = 65280;
  p.Begrenzungsstift = 5;
  p.Schriftart = "Courier New";
  p.Hilfslinienstift = 6;
  p.Masslinienstift = 7;
  p.ZeichenM = p.Platzmangelrechts = true;
  p.Vortextaktiv = true;
  p.Vortext = "ca. ";
  p.Nachtext = " Größe";
  p.Keinenullen = true;
  p.Kotendarstellung = 1;
  p.Waagerecht = true;
  p.Kotensymbolgroesse = 6;
  p.Bezugsgroesse = 101.325;
  p.Kursiv = p.Hintergrund = true;
  p.Linienstilindex = 4;
  return p;
}

std::vector<std::string> zeilen(const std::string& text) {
  std::vector<std::string> z;
  size_t a = 0;
  for (size_t e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2) z.push_back(text.substr(a, e - a));
  EXPECT_EQ(a, text.size()) << "every line ends with CR LF";
  return z;
}

std::string verbinde(const std::vector<std::string>& z, size_t anzahl) {
  std::string s;
  for (size_t i = 0; i < anzahl && i < z.size(); ++i) s += z[i] + "\r\n";
  return s;
}

class Bemassungsprofile : public testhilfe::Ordnertest {
 protected:
  Bemassungsprofile() : Ordnertest("kv_kxb") {}
};

TEST_F(Bemassungsprofile, ZeilenfolgeUndKodierung) {
  core::setzedezimaltrennzeichen(',');
  const auto z = zeilen(snap::bemassungsprofiltext(geaendert()));
  ASSERT_EQ(z.size(), 57u);
  // terminator group: "Kreis"; position: "manuell positioniert"; one decimal
  EXPECT_EQ((std::vector<std::string>(z.begin(), z.begin() + 13)),
            (std::vector<std::string>{"0", "0", "-1", "0", "0", "0", "0", "-1", "0", "-1", "0", "0", "0"}));
  EXPECT_EQ(z[13], "-1");
  EXPECT_EQ(z[25], "2,25");
  EXPECT_EQ(z[27], "-1");
  EXPECT_EQ(z[33], "+0,2");
  EXPECT_EQ(z[35], "255");
  EXPECT_EQ(z[38], "Courier New");
  EXPECT_EQ(z[45], "ca. ");
  EXPECT_EQ(z[46], " Größe");
  EXPECT_EQ(z[51], "101,325");
  EXPECT_EQ(z[56], "4");
}

TEST_F(Bemassungsprofile, SchreibenLesenSchreibenGleicheBytes) {
  for (char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    const std::string text = snap::bemassungsprofiltext(geaendert());
    Bemassungsprofil p;
    const auto e = snap::bemassungsprofillesen(text, p);
    EXPECT_TRUE(e.ok) << e.meldung;
    EXPECT_EQ(e.zeilen, 57);
    // the dimension-line colour never comes back
    EXPECT_EQ(p.Masslinienfarbe, Bemassungsprofil{}.Masslinienfarbe);
    p.Masslinienfarbe = 255;
    EXPECT_EQ(snap::bemassungsprofiltext(p), text) << trenner;
  }
}

TEST_F(Bemassungsprofile, DateiUeberTemporaereDatei) {
  const std::string pfad = (ordner_ / "standard.kxb").string();
  Bemassungsprofil alt;
  ASSERT_TRUE(snap::bemassungsprofilspeichern(pfad, alt));
  ASSERT_TRUE(snap::bemassungsprofilspeichern(pfad, geaendert()));  // overwrites
  EXPECT_FALSE(std::filesystem::exists(pfad + ".tmp"));
  Bemassungsprofil p;
  EXPECT_TRUE(snap::bemassungsprofilladen(pfad, p).ok);
  EXPECT_EQ(p.Schriftart, "Courier New");
  EXPECT_EQ(p.Bezugsgroesse, 101.325);

  // a missing file changes nothing and says nothing
  Bemassungsprofil q;
  const auto e = snap::bemassungsprofilladen((ordner_ / "fehlt.kxb").string(), q);
  EXPECT_TRUE(e.ok);
  EXPECT_TRUE(e.meldung.empty());
  EXPECT_EQ(snap::bemassungsprofiltext(q), snap::bemassungsprofiltext(Bemassungsprofil{}));

  // an unwritable target reports failure
  EXPECT_FALSE(snap::bemassungsprofilspeichern((ordner_ / "nicht" / "da.kxb").string(), alt));
}

// Files ending after one of the valid lengths load; the missing groups keep
// the values the record held before.
TEST_F(Bemassungsprofile, KurzeDateienBehaltenDenRest) {
  const auto z = zeilen(snap::bemassungsprofiltext(geaendert()));
  const Bemassungsprofil vorher;
  for (size_t laenge : {43u, 47u, 49u, 50u, 56u}) {
    Bemassungsprofil p;
    const auto e = snap::bemassungsprofillesen(verbinde(z, laenge), p);
    EXPECT_TRUE(e.ok) << laenge << ": " << e.meldung;
    EXPECT_EQ(e.zeilen, int(laenge));
    EXPECT_TRUE(p.Platzmangelrechts);
    EXPECT_EQ(p.Vortextaktiv, laenge >= 47 ? true : vorher.Vortextaktiv) << laenge;
    EXPECT_EQ(p.Vortext, laenge >= 47 ? "ca. " : vorher.Vortext) << laenge;
    EXPECT_EQ(p.Keinenullen, laenge >= 49) << laenge;
    EXPECT_EQ(p.Waagerecht, laenge >= 50) << laenge;
    EXPECT_EQ(p.Kursiv, laenge >= 56) << laenge;
    EXPECT_EQ(p.Linienstilindex, vorher.Linienstilindex) << laenge;
  }
}

// Damaged files: the read stops at the first bad line with a German message;
// what was read stays, the rest keeps the previous values.
TEST_F(Bemassungsprofile, BeschaedigteDateien) {
  core::setzedezimaltrennzeichen(',');
  auto z = zeilen(snap::bemassungsprofiltext(geaendert()));
  struct Fall {
    const char* name;
    std::string text;
    int zeilen;
  };
  auto mit = [&](size_t zeile, std::string wert) {
    auto k = z;
    k[zeile - 1] = std::move(wert);
    return verbinde(k, k.size());
  };
  const std::vector<Fall> faelle = {
      {"leer", "", 0},
      {"binaer", std::string("\0\xff\x01\n\n", 5), 0},
      {"bool kein Wert", mit(14, "ja"), 13},
      {"float Unsinn", mit(26, "1,2,3"), 25},
      {"float unendlich", mit(27, "1E999"), 26},
      {"int zu gross", mit(37, "99999999999"), 36},
      {"endet mitten in der Grundgruppe", verbinde(z, 30), 30},
      {"endet mitten in der Textgruppe", verbinde(z, 45), 45},
      {"endet mitten in der Kotengruppe", verbinde(z, 53), 53},
  };
  for (const auto& f : faelle) {
    Bemassungsprofil p;
    const auto e = snap::bemassungsprofillesen(f.text, p);
    EXPECT_FALSE(e.ok) << f.name;
    EXPECT_EQ(e.zeilen, f.zeilen) << f.name;
    EXPECT_NE(e.meldung.find("Bemaßungsprofil"), std::string::npos) << f.name;
  }

  // a stop after line 25 has applied lines 1..25 only
  Bemassungsprofil p;
  snap::bemassungsprofillesen(mit(26, "x"), p);
  EXPECT_EQ(p.Begrenzung, 2);
  EXPECT_TRUE(p.Dezimalenglisch);
  EXPECT_EQ(p.Masslinienueberstand, Bemassungsprofil{}.Masslinienueberstand);
  EXPECT_EQ(p.Schriftart, "Arial");
}

// Reading rules of single lines.
TEST_F(Bemassungsprofile, Leseregeln) {
  const auto z = zeilen(snap::bemassungsprofiltext(Bemassungsprofil{}));
  auto lies = [&](std::vector<std::pair<size_t, std::string>> aenderungen) {
    auto k = z;
    for (auto& [zeile, wert] : aenderungen) k[zeile - 1] = wert;
    Bemassungsprofil p;
    EXPECT_TRUE(snap::bemassungsprofillesen(verbinde(k, 43), p, {"Arial", "Courier New", "Verdana"}).ok);
    return p;
  };
  // any non-zero number is true; several checked buttons: the last one wins
  EXPECT_EQ(lies({{1, "0"}, {2, "1"}}).Begrenzung, 1);
  EXPECT_EQ(lies({{1, "-1"}, {3, "7"}}).Begrenzung, 2);
  // no button checked leaves the group as it was
  EXPECT_EQ(lies({{1, "0"}}).Begrenzung, 0);
  EXPECT_EQ(lies({{13, "0"}}).Nachkomma, 4);
  // both decimal separators; bounds of the controls
  EXPECT_EQ(lies({{26, "2.5"}}).Masslinienueberstand, 2.5);
  EXPECT_EQ(lies({{26, "2,5"}}).Masslinienueberstand, 2.5);
  EXPECT_EQ(lies({{26, "-30"}}).Masslinienueberstand, -1);
  EXPECT_EQ(lies({{32, "0,5"}}).Masstexthoehe, 1);
  EXPECT_EQ(lies({{33, "80"}}).Toleranztexthoehe, 25);
  // the font: empty, index, name, index beyond the list
  EXPECT_EQ(lies({{39, ""}}).Schriftart, "Arial");
  EXPECT_EQ(lies({{39, "2"}}).Schriftart, "Verdana");
  EXPECT_EQ(lies({{39, "Times"}}).Schriftart, "Times");
  EXPECT_EQ(lies({{39, "9"}}).Schriftart, "Arial");
  // the dimension-line colour is skipped
  EXPECT_EQ(lies({{36, "255"}}).Masslinienfarbe, 0);
  // LF-only line ends are read as well
  std::string lf = verbinde(z, 43);
  for (size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
  Bemassungsprofil p;
  EXPECT_TRUE(snap::bemassungsprofillesen(lf, p).ok);
}

TEST_F(Bemassungsprofile, ZeilenumbruchImTextVerschiebtNichts) {
  Bemassungsprofil p = geaendert();
  p.Vortext = "zwei\r\nZeilen";
  Bemassungsprofil q;
  EXPECT_TRUE(snap::bemassungsprofillesen(snap::bemassungsprofiltext(p), q).ok);
  EXPECT_EQ(q.Vortext, "zwei  Zeilen");
  EXPECT_EQ(q.Linienstilindex, 4);
}

TEST(Bemassungsprofilnamen, EndungAbgeschnitten) {
  EXPECT_EQ(snap::bemassungsprofilnamen({"standard.kxb", "Plan.KXB", "x.ini", "kxb", "a.kxb"}),
            (std::vector<std::string>{"standard", "Plan", "a"}));
}

}  // namespace
