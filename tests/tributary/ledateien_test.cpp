// Tributary-area files: a system written and read back is the same system;
// the file holds only the system's layer; the recent-file list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "files/ladeabbruch.h"
#include "lesystemtest.h"
#include "macro/maschine.h"
#include "tributary/ledateien.h"
#include "tributary/lesystem.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

// Everything of the system that the calculation reads, as text.
std::string systembeschreibung() {
  std::string t;
  auto zahl = [](double v) { return std::to_string(std::lround(v * 1000)) + " "; };
  for (int32_t i : systemeintraege(LEPlattename, kv::core::artPolygon)) {
    t += "Decke ";
    const int32_t n = kv::core::holepolygonpunkte(i);
    for (int32_t k = 1; k <= n; ++k) t += zahl(kv::core::Punktx[k]) + zahl(kv::core::Punkty[k]);
    t += "\n";
  }
  for (int32_t i : systemeintraege(LEAussparungsname, kv::core::artPolygon)) {
    t += "Aussparung ";
    const int32_t n = kv::core::holepolygonpunkte(i);
    for (int32_t k = 1; k <= n; ++k) t += zahl(kv::core::Punktx[k]) + zahl(kv::core::Punkty[k]);
    t += "\n";
  }
  const uint8_t e = lesystemebene();
  const uint8_t f = unterebenesuchen(e, LELagername);
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
    if (!imsystem(i, e, f)) continue;
    int32_t farbe = 0;
    kv::core::holefarbe(i, farbe);
    if (kv::core::Objektart[i] == kv::core::artBogen) {
      double mx, my, rx, ry;
      float a, b, c;
      kv::core::holebogen(i, mx, my, rx, ry, a, b, c);
      t += "Stütze " + zahl(mx) + zahl(my) + std::to_string(farbe) + "\n";
    } else if (kv::core::Objektart[i] == kv::core::artLinie) {
      double x1, y1, x2, y2;
      kv::core::holelinie(i, x1, y1, x2, y2);
      t += "Wand " + zahl(x1) + zahl(y1) + zahl(x2) + zahl(y2) + std::to_string(farbe) + " " +
           std::to_string(Objektattribut1) + " " + std::to_string(Objektattribut2) + "\n";
    }
  }
  return t;
}

TEST(LEDateien, GeschriebenundgelesenbleibtdasSystem) {
  kv::test::lesystemleeren({0.6, 35, -20, 100});
  // another layer with an object of its own: it is not part of the file
  kv::core::linieanlegen(0, 0, 0, 0, 50, 50, 0);
  kv::core::setzeerstellstempel(kv::core::Objektanzahl, kv::core::Undoschritt);
  deckeanlegen({{10, 10}, {210, 10}, {210, 130}, {10, 130}});
  aussparunganlegen({{50, 40}, {80.25, 40}, {80.25, 70}, {50, 70}});
  stuetzeanlegen(150.5, 60.125, Lasteinzugsart::vorgegeben, 53);
  stuetzeanlegen(30, 100, Lasteinzugsart::schwach);
  wandanlegen(20, 120, 200, 120, Lasteinzugsart::stark, 60, false, true);
  LEKopflaenge() = 35;
  LELastg() = 6.25;
  LELastq() = 2.5;
  const std::string vorher = systembeschreibung();
  ASSERT_NE(vorher.find("Wand"), std::string::npos);

  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "Position-1.a11").string();
  setlayer(LESystemname);
  ASSERT_TRUE(lesystemspeichern(datei));

  LEKopflaenge() = LELastg() = LELastq() = 0;
  ASSERT_TRUE(lesystemladen(datei));
  EXPECT_EQ(systembeschreibung(), vorher);
  EXPECT_DOUBLE_EQ(LEKopflaenge(), 35);
  EXPECT_DOUBLE_EQ(LELastg(), 6.25);
  EXPECT_DOUBLE_EQ(LELastq(), 2.5);
  // only the system's layer came along
  int32_t linienaussen = 0;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::imzeichnungsstand(i) && kv::core::holeebene(i) != lesystemebene()) ++linienaussen;
  EXPECT_EQ(linienaussen, 0);
  // a damaged file is refused and the drawing kept
  const std::string kaputt = (ordner / "kaputt.a11").string();
  std::ofstream(kaputt) << "keine Zeichnung";
  EXPECT_FALSE(lesystemladen(kaputt));
  EXPECT_EQ(systembeschreibung(), vorher);
  std::filesystem::remove_all(ordner);
}

TEST(LEDateien, ZuletztgeoeffneteDateien) {
  auto& l = LEDateiliste();
  struct Fall {
    std::array<std::string, 4> vorher;
    std::string datei;
    std::array<std::string, 4> nachher;
  };
  const std::vector<Fall> faelle = {
      {{"c:/a/x.a11", "B", "C", "D"}, "C:/A/X.a11", {"c:/a/x.a11", "B", "C", "D"}},
      {{"A", "B", "C", "D"}, "F", {"F", "A", "B", "C"}},
      {{"A", "B", "C", "D"}, "C", {"C", "A", "B", "D"}},
      {{"A", "B", "C", "D"}, "d", {"d", "A", "B", "C"}},
      {{"", "", "", ""}, "A", {"A", "", "", ""}},
  };
  for (const Fall& f : faelle) {
    l = f.vorher;
    ringspeicher(f.datei);
    EXPECT_EQ(l, f.nachher) << f.datei;
  }
  for (auto [ein, aus] : std::vector<std::pair<std::string, std::string>>{
           {"plan.A11", "plan.a11"}, {"plan.txt", "plan.a11"}, {"plan", "plan.a11"}, {"/p/x.a11", "/p/x.a11"}})
    EXPECT_EQ(a11name(ein), aus);

  // the list in the settings file: entries of files that are gone do not come back
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_ini_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::string a = (ordner / "a.a11").string(), b = (ordner / "b.a11").string();
  std::ofstream(a) << "x";
  std::ofstream(b) << "x";
  ledateidienste().inidatei = [&] { return (ordner / "kartevo_test.ini").string(); };
  l = {b, "/nirgends/weg.a11", a, ""};
  ASSERT_TRUE(writehistory());
  l = {};
  ASSERT_TRUE(readhistory());
  EXPECT_EQ(l, (std::array<std::string, 4>{b, a, "", ""}));
  ledateidienste() = {};
  EXPECT_FALSE(readhistory());
  std::filesystem::remove_all(ordner);
}

// "Datei sichern" without a name asks for one and writes under ".a11";
// unsaved changes are asked about before another file is opened; a file
// whose opening the user stopped is saved only under a name asked for.
TEST(LEDateien, SichernundOeffnenmitFrage) {
  kv::test::lesystemleeren();
  deckeanlegen({{0, 0}, {100, 0}, {100, 80}, {0, 80}});
  stuetzeanlegen(40, 40, Lasteinzugsart::stark);
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_s_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  auto& d = ledateidienste();
  d = {};
  std::string vorgeschlagen;
  d.speichernunter = [&](const std::string&, const std::string& v) {
    vorgeschlagen = v;
    return (ordner / "Decke über EG.txt").string();
  };
  lezustand().LEDateiordner = ordner.string();
  d.vorschlag = "12-Decke";
  EXPECT_TRUE(geaendert());
  dateisichern();
  EXPECT_EQ(vorgeschlagen, (ordner / "12-Decke.a11").string());
  const std::string gespeichert = (ordner / "Decke über EG.a11").string();
  EXPECT_EQ(lezustand().LEDateiname, gespeichert);
  EXPECT_TRUE(std::filesystem::exists(gespeichert));
  EXPECT_EQ(LEDateiliste()[0], gespeichert);

  // a change, then "Datei öffnen": cancelled at the question, nothing happens
  stuetzeanlegen(60, 40, Lasteinzugsart::stark);
  int32_t fragen = 0;
  d.frage = [&](const std::string& f) {
    EXPECT_EQ(f, "Soll die geöffnete Datei gesichert werden?");
    ++fragen;
    return -1;
  };
  d.oeffnen = [&](const std::string&, const std::string&) { return gespeichert; };
  dateioeffnen();
  EXPECT_EQ(fragen, 1);
  EXPECT_EQ(systemeintraege(LELagername, kv::core::artBogen).size(), 2u);
  // "Nein": the file replaces the drawing
  d.frage = [&](const std::string&) { return 0; };
  dateioeffnen();
  EXPECT_EQ(systemeintraege(LELagername, kv::core::artBogen).size(), 1u);
  EXPECT_FALSE(geaendert());

  // Esc held while the file opens, answered "Alles Folgende verwerfen": what
  // came in is no longer saved under the file's name; saving asks for one,
  // and "Abbrechen" leaves the whole file as it was
  auto inhalt = [](const std::string& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  };
  const std::string bytes = inhalt(gespeichert);
  const auto escvorher = kv::files::escgedrueckt;
  const auto fragevorher = kv::files::ladenabbruchzeigen;
  kv::files::escgedrueckt = [] { return true; };
  kv::files::ladenabbruchzeigen = [] { Folgendesverwerfen = 1; };
  dateioeffnen();
  kv::files::escgedrueckt = escvorher;
  kv::files::ladenabbruchzeigen = fragevorher;
  EXPECT_TRUE(lezustand().LEDateiname.empty());
  int32_t namensfragen = 0;
  d.speichernunter = [&](const std::string&, const std::string&) { return ++namensfragen, std::string(); };
  dateisichern();
  EXPECT_EQ(namensfragen, 1);
  EXPECT_EQ(inhalt(gespeichert), bytes);
  d = {};
  std::filesystem::remove_all(ordner);
}

// "Programm beenden": without changes the dialog closes; with changes the
// save question decides: "Abbrechen" keeps it open, "Nein" closes without
// saving, "Ja" saves and keeps it open, marking the wish to leave.
TEST(LEDateien, ProgrammbeendenFragtNachUngesichertemSystem) {
  kv::macro::frischerlauf();
  kv::test::lesystemleeren();
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_ende_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  auto& d = ledateidienste();
  d = {};
  int32_t fragen = 0, antwort = 0;
  d.frage = [&](const std::string&) { return ++fragen, antwort; };
  ASSERT_EQ(kv::macro::Variablen[94].name, "qs_ende");
  EXPECT_TRUE(programmbeenden());
  EXPECT_EQ(fragen, 0);
  deckeanlegen({{0, 0}, {100, 0}, {100, 80}, {0, 80}});
  ASSERT_TRUE(geaendert());
  struct Fall {
    int32_t antwort;
    bool zu, gesichert;
  };
  const std::string datei = (ordner / "ende.a11").string();
  lezustand().LEDateiname = datei;
  for (const Fall f : {Fall{-1, false, false}, Fall{0, true, false}, Fall{1, false, true}}) {
    SCOPED_TRACE(f.antwort);
    antwort = f.antwort;
    kv::macro::systemvariablesetzen(94, "");
    EXPECT_EQ(programmbeenden(), f.zu);
    EXPECT_EQ(std::filesystem::exists(datei), f.gesichert);
    EXPECT_EQ(kv::macro::Variablen[94].wert, f.gesichert ? "1" : "");
    EXPECT_EQ(geaendert(), !f.gesichert);
  }
  d = {};
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace kv::tributary
