// The printed report: its sheets as the print dialog sees them (title block
// on every page, sections in order, tables, legend, loads and remarks), and
// the drawing given back unchanged afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "lesystemtest.h"
#include "macro/maschine.h"
#include "tributary/bericht.h"
#include "tributary/rechnung.h"
#include "tributary/tabellen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

struct Berichtstext {
  int32_t seite;
  double x, y;  // millimetres from the page's corner
  std::string text;
};

// The texts of the report's sheets, page by page in reading order.
std::vector<Berichtstext> berichtstexte(int32_t blatty1) {
  std::vector<Berichtstext> r;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
    if (!kv::core::imzeichnungsstand(i) || kv::core::Objektart[i] != kv::core::artText) continue;
    const auto& s = kv::core::textsatz(i);
    const double dy = s.y - blatty1;
    if (dy < 0) continue;
    const int32_t seite = int32_t(dy / (297 + 20)) + 1;
    r.push_back({seite, s.x - Blattx, dy - (seite - 1) * (297 + 20), s.zeilen[1]});
  }
  std::sort(r.begin(), r.end(), [](const Berichtstext& a, const Berichtstext& b) {
    return a.seite != b.seite ? a.seite < b.seite : a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return r;
}

TEST(LEBericht, SeitenmitTitelTabellenLegendeundLasten) {
  kv::test::lesystemleeren({0.5, 30, 40, 100});
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_b_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  Programmpfad = ordner.string() + "/";
  Zeichnungsbreite = Zeichnungshoehe = 10000;
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  Blattx = 100, Blatty = 100, Blattbreite = 420, Blatthoehe = 297;
  kv::macro::frischerlauf();
  kv::macro::variablesetzen("qs_seitenkopf", "0");
  kv::macro::variablesetzen("qs_ppinkopf", "0");
  kv::macro::variablesetzen("qs_grafikdruck", "0");
  kv::macro::variablesetzen("qs_programmdruck", "1");
  for (const char* n : {"qs_fett1", "qs_fett2", "qs_kursiv1", "qs_kursiv2", "qs_unterstrichen1", "qs_unterstrichen2",
                        "qs_fusszeile"})
    kv::macro::variablesetzen(n, "0");
  kv::macro::variablesetzen("qs_schriftgroesse1", "10");
  kv::macro::variablesetzen("qs_schriftgroesse2", "10");
  kv::macro::systemvariablesetzen(65, "12");
  kv::macro::systemvariablesetzen(67, "Decke über EG");
  kv::macro::systemvariablesetzen(70, "Vorbemerkung eins");
  kv::macro::systemvariablesetzen(85, "Schlussbemerkung");

  deckeanlegen({{100, 100}, {260, 100}, {260, 200}, {100, 200}});  // 16 m × 10 m
  aussparunganlegen({{120, 120}, {140, 120}, {140, 140}, {120, 140}});
  aussparunganlegen({{200, 170}, {220, 170}, {220, 190}, {200, 190}});
  wandanlegen(102, 102, 258, 102, Lasteinzugsart::stark);
  wandanlegen(102, 198, 258, 198, Lasteinzugsart::schwach, 45, false, true);
  wandanlegen(258, 120, 258, 180, Lasteinzugsart::stark);
  stuetzeanlegen(160, 150, Lasteinzugsart::stark);
  stuetzeanlegen(190, 130, Lasteinzugsart::vorgegeben, 52);
  LELastg() = 5;
  LELastq() = 2;
  LEKopflaenge() = 50;
  Berechnungseinstellungen e;
  e.kopflaenge = "50";
  Rechenrueckmeldung r;
  ASSERT_EQ(berechnungstarten(e, r), "");
  const int32_t N = leergebnisse().LEFlaechenanzahlbericht;
  ASSERT_EQ(N, 6);  // three walls, one of them with a head (two fronts), two columns
  refreshtabellen();
  const int32_t eintraege = kv::core::Objektanzahl;

  auto& d = berichtsdienste();
  d = {};
  std::vector<Berichtstext> texte;
  int32_t seiten = 0;
  int32_t blatty1 = 0;
  d.druckdialog = [&] {
    seiten = Blattanzahl;
    blatty1 = Blattdaten[1][1];
    texte = berichtstexte(blatty1);
    return true;
  };
  berichtdrucken();

  ASSERT_GE(seiten, 2);
  // every page carries the title block's sheet-name placeholder and program line
  for (int32_t s = 1; s <= seiten; ++s) {
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(),
                            [&](const Berichtstext& t) { return t.seite == s && t.text == "$Blattname"; }))
        << "Seite " << s;
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [&](const Berichtstext& t) {
      return t.seite == s && t.text == "Lasteinzug - (V.32.1)";
    })) << "Seite " << s;
  }
  // the sections in their order
  std::vector<std::string> folge;
  for (const auto& t : texte)
    for (const char* k : {"Position: 12   Decke über EG", "Lasteinzugsfläche (V.32.1)", "Vorbemerkung eins",
                          "Polygonpunkte der Decke", "Koordinaten der 1. Aussparung", "Koordinaten der 2. Aussparung",
                          "Koordinaten der Wände", "Koordinaten der Stützen", "Belastungen der Lager",
                          "Kopflänge: 50 cm", "Schlussbemerkung"})
      if (t.text == k) folge.push_back(k);
  EXPECT_EQ(folge, (std::vector<std::string>{"Position: 12   Decke über EG", "Lasteinzugsfläche (V.32.1)",
                                             "Vorbemerkung eins", "Polygonpunkte der Decke",
                                             "Koordinaten der 1. Aussparung", "Koordinaten der 2. Aussparung",
                                             "Koordinaten der Wände", "Koordinaten der Stützen",
                                             "Belastungen der Lager", "Kopflänge: 50 cm", "Schlussbemerkung"}));
  // the slab table: corner 2 at (1600 cm, 1000 cm) from the reference point (0, 0) world
  auto zeilemit = [&](const std::string& a, const std::string& b) {
    for (const auto& t : texte)
      if (t.text == a)
        for (const auto& u : texte)
          if (u.seite == t.seite && std::fabs(u.y - t.y) < 0.01 && u.text == b) return true;
    return false;
  };
  EXPECT_TRUE(zeilemit("2600.0", "-1000.0"));
  // the head at the end of wall 2 is marked with an X in column "E"
  int32_t kreuze = 0;
  for (const auto& t : texte)
    if (t.text == "X") {
      ++kreuze;
      EXPECT_NEAR(t.x, 110.5, 1e-9);
    }
  EXPECT_EQ(kreuze, 1);
  // the legend: six entries with their numbers, two rows per column
  int32_t legendenzahlen = 0;
  for (int32_t i = 1; i <= N; ++i) {
    const std::string flaeche = gleitkommatext(leergebnisse().LEFlaechen[size_t(i)].flaeche) + " m²";
    if (std::any_of(texte.begin(), texte.end(), [&](const Berichtstext& t) { return t.text == flaeche; }))
      ++legendenzahlen;
  }
  EXPECT_EQ(legendenzahlen, N);
  // the loads table: the area of rank 1 with its load from g (5 kN/m²)
  const double a1 = leergebnisse().LEFlaechen[1].flaeche;
  EXPECT_TRUE(zeilemit(Nachkommastelle(gleitkommatext(a1)), Nachkommastelle(gleitkommatext(a1 * 5))));
  EXPECT_EQ(kv::macro::Variablen[97].wert, "1");

  // the drawing is back as it was, the groups of the areas with it
  EXPECT_EQ(kv::core::Objektanzahl, eintraege);
  int32_t gruppen = 0;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::Objektart[i] == kv::core::artGruppenanfang && kv::core::imzeichnungsstand(i)) ++gruppen;
  EXPECT_EQ(gruppen, N);
  EXPECT_EQ(Blattanzahl, 1);
  EXPECT_EQ(Blattx, 100);
  EXPECT_EQ(Blatty, 100);
  std::filesystem::remove_all(ordner);
  Programmpfad.clear();
  d = {};
}

TEST(LEBericht, NachkommastelleundLegendenzeilen) {
  kv::core::setzedezimaltrennzeichen(',');
  EXPECT_EQ(Nachkommastelle("3"), "3,0");
  EXPECT_EQ(Nachkommastelle("3,25"), "3,25");
  kv::core::setzedezimaltrennzeichen('.');
  EXPECT_EQ(Nachkommastelle("3"), "3.0");
  EXPECT_EQ(Nachkommastelle("3.25"), "3.25");
  struct Fall {
    int32_t n, zeilen, umbruch;
  };
  for (const Fall& f : std::vector<Fall>{{7, 3, 4}, {4, 2, 2}, {1, 1, 0}, {6, 2, 4}, {8, 3, 6}, {45, 15, 30}}) {
    int32_t r, b, l;
    legendenzeilen(f.n, r, b, l);
    EXPECT_EQ(r, f.zeilen) << f.n;
    EXPECT_EQ(b, f.umbruch) << f.n;
  }
}

}  // namespace
}  // namespace kv::tributary
