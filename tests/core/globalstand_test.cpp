// The guard of the shared state that every test program runs around each
// test (tests/globalstand.h): it puts back every kind of shared variable the
// program has, names exactly the variables that were changed, and leaves
// pointers and font numbers, which it only compares, as they are.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "globalstand.h"

namespace kv::test {
namespace {

using namespace kv::global;

std::set<std::string> standnamen(const std::vector<int>& nummern) {
  std::set<std::string> namen;
  for (int i : nummern) namen.insert(Globalstand::eintraege()[i].name);
  return namen;
}

TEST(Globalstand, StelltJedeArtZurueckUndNenntNurDieGeaenderten) {
  struct Fall {
    const char* name;
    std::function<void()> aendern;
    std::function<bool()> zurueck;  // back at the value it had
  };
  const double zoom = Zoomfaktor;
  const std::string folie = Folienname[250][250];
  const auto liste = Gruppenliste2;
  const auto schrift = Schriftdaten;
  const auto kombination = Stiftkombinationen[24];
  const double kette = Kettenpuffer.lagex;
  const uint8_t schutz = Folienschutz[250][250];
  const std::vector<Fall> faelle = {
      {"Zoomfaktor", [] { Zoomfaktor = 3.25; }, [&] { return Zoomfaktor == zoom; }},
      {"Folienname", [] { Folienname[250][250] = "Bewehrung"; }, [&] { return Folienname[250][250] == folie; }},
      {"Gruppenliste2", [] { Gruppenliste2.push_back({17}); }, [&] { return Gruppenliste2.size() == liste.size(); }},
      {"Schriftdaten", [] { Schriftdaten.lfFaceName = "Courier New"; },
       [&] { return Schriftdaten.lfFaceName == schrift.lfFaceName; }},
      {"Stiftkombinationen", [] { Stiftkombinationen[24].name[199] = 'x'; },
       [&] { return Stiftkombinationen[24].name[199] == kombination.name[199]; }},
      {"Kettenpuffer", [] { Kettenpuffer.lagex = -0.0; }, [&] { return !std::signbit(Kettenpuffer.lagex) && Kettenpuffer.lagex == kette; }},
      {"Folienschutz", [] { Folienschutz[250][250] ^= 1; }, [&] { return Folienschutz[250][250] == schutz; }},
  };
  ASSERT_EQ(Kettenpuffer.lagex, 0.0);  // a −0 for a 0 counts as changed
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Globalstand stand;
    stand.aufnehmen();
    fall.aendern();
    EXPECT_EQ(standnamen(stand.vergleichen()), std::set<std::string>{fall.name});
    EXPECT_EQ(standnamen(stand.zurueckstellen()), std::set<std::string>{fall.name});
    EXPECT_TRUE(fall.zurueck());
    EXPECT_TRUE(stand.vergleichen().empty());
  }
  // All at once, and a second pass finds nothing left.
  Globalstand stand;
  stand.aufnehmen();
  for (const auto& fall : faelle) fall.aendern();
  EXPECT_EQ(stand.zurueckstellen().size(), faelle.size());
  for (const auto& fall : faelle) EXPECT_TRUE(fall.zurueck()) << fall.name;
  EXPECT_TRUE(stand.zurueckstellen().empty());
}

TEST(Globalstand, ZeigerUndSchriftnummernWerdenNurVerglichen) {
  Globalstand stand;
  stand.aufnehmen();
  const auto alt = Metafilezeichenflaeche;
  const auto schrift = Schrifthandle;
  Metafilezeichenflaeche = reinterpret_cast<platform::Canvas*>(&stand);
  Schrifthandle = schrift + 1;
  EXPECT_EQ(standnamen(stand.zurueckstellen()), (std::set<std::string>{"Metafilezeichenflaeche", "Schrifthandle"}));
  EXPECT_EQ(Metafilezeichenflaeche, reinterpret_cast<platform::Canvas*>(&stand));  // a freed object is not brought back
  EXPECT_EQ(Schrifthandle, schrift + 1);
  EXPECT_TRUE(stand.zurueckstellen().empty());  // the copy took what was left, so it is named once
  Metafilezeichenflaeche = alt;
  Schrifthandle = schrift;
}

}  // namespace
}  // namespace kv::test
