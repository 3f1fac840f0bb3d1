// Coordinates and lengths in user units.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/zahlformat.h"

using namespace kv;
using namespace kv::global;

namespace {

// Unit factor, scale, origin, sheet and separator are process-wide globals, so each test starts
// from fixed values and gives the earlier ones back. The rotation angle, the edit flag, the module
// flags and the unit callback are not saved; they go back to zero or null.
class Benutzereinheiten : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order must match the indices read in TearDown: factor, scale, origin x, origin y.
    gesichert_ = {Einheitenfaktor, Massstab, Bezugspunktx, Bezugspunkty};
    planteilmassstab_ = Planteilmassstab;
    planteil_ = aktuellesPlanteil;
    blatt_ = {Blattx, Blatty, Blattbreite, Blatthoehe};
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    Einheitenfaktor = 1;
    Massstab = 1;
    aktuellesPlanteil = 1;
    // With a zero entry for the current layer, Massstab applies; a nonzero entry takes its place.
    Planteilmassstab.fill(0);
    Bezugspunktx = 20;
    Bezugspunkty = 277;
    Koordinatenwinkel = 0;
    Blattx = 0;
    Blatty = 0;
    Blattbreite = 210;
    Blatthoehe = 297;
    Objektbearbeitung = 0;
    // With every module flag at 0, the origin and unit factor set above decide the result.
    AKSystemaktiv = SWSystemaktiv = DQSystemaktiv = BQSystemaktiv = LESystemaktiv = FKSystemaktiv = 0;
    core::FKEinheit = nullptr;
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner_);
    AKSystemaktiv = SWSystemaktiv = DQSystemaktiv = BQSystemaktiv = LESystemaktiv = FKSystemaktiv = 0;
    Koordinatenwinkel = 0;
    Objektbearbeitung = 0;
    core::FKEinheit = nullptr;
    Einheitenfaktor = gesichert_[0];
    Massstab = gesichert_[1];
    Bezugspunktx = gesichert_[2];
    Bezugspunkty = gesichert_[3];
    Planteilmassstab = planteilmassstab_;
    aktuellesPlanteil = planteil_;
    Blattx = blatt_[0];
    Blatty = blatt_[1];
    Blattbreite = blatt_[2];
    Blatthoehe = blatt_[3];
  }
  char trenner_ = '.';
  std::array<double, 4> gesichert_{};
  // The whole table is kept because SetUp clears every entry, not just the current layer's.
  std::array<double, 251> planteilmassstab_{};
  uint8_t planteil_ = 0;
  std::array<int32_t, 4> blatt_{};
};

}  // namespace

TEST_F(Benutzereinheiten, WeltUndBenutzerkoordinaten) {
  double bx, by;
  // World y grows downwards and user y upwards: 120 - 20 = 100 and 277 - 177 = 100.
  core::benutzerkoordinaten(120, 177, bx, by);
  EXPECT_DOUBLE_EQ(bx, 100);
  EXPECT_DOUBLE_EQ(by, 100);
  double x, y;
  core::textzukoordinaten("100", "100", x, y);
  EXPECT_DOUBLE_EQ(x, 120);
  EXPECT_DOUBLE_EQ(y, 177);

  // Turned by 90 degrees: right of the origin on the screen is user (0, -10).
  Koordinatenwinkel = 90;
  core::benutzerkoordinaten(30, 277, bx, by);
  EXPECT_NEAR(bx, 0, 1e-12);
  EXPECT_NEAR(by, -10, 1e-12);
  core::textzukoordinaten("0", "-10", x, y);
  EXPECT_NEAR(x, 30, 1e-12);
  EXPECT_NEAR(y, 277, 1e-12);

  // Round trip with any angle, unit and the layer's own scale.
  Koordinatenwinkel = 33;
  Einheitenfaktor = 0.001;
  Planteilmassstab[1] = 50;
  core::benutzerkoordinaten(87.5, -12.25, bx, by);
  // The way back goes through text, so the result is compared with a tolerance instead of exactly.
  core::textzukoordinaten(core::zahlallgemein(bx, 15, 0), core::zahlallgemein(by, 15, 0), x, y);
  EXPECT_NEAR(x, 87.5, 1e-9);
  EXPECT_NEAR(y, -12.25, 1e-9);
  // Both separators are read whatever the locale.
  core::textzukoordinaten("1.5", "2,5", x, y);
  double x2, y2;
  core::textzukoordinaten("1,5", "2.5", x2, y2);
  EXPECT_DOUBLE_EQ(x, x2);
  EXPECT_DOUBLE_EQ(y, y2);
  EXPECT_THROW(core::textzukoordinaten("1,5,5", "0", x, y), core::Konvertierungsfehler);
}

TEST_F(Benutzereinheiten, KoordinatenAlsText) {
  std::string tx, ty;
  core::koordinatenzutext(120, 177, tx, ty);
  EXPECT_EQ(tx, "100");
  EXPECT_EQ(ty, "100");
  // The offset 0.1234 is cut to three decimals, and a whole number shows none.
  core::koordinatenzutext(20.1234, 277, tx, ty);
  EXPECT_EQ(tx, "0,123");
  EXPECT_EQ(ty, "0");
  // Out of range values are clamped by the number check.
  core::koordinatenzutext(1e12, -1e12, tx, ty);
  // Both limits are positive because y is flipped: 277 - (-1e12) is also a huge positive number.
  EXPECT_EQ(tx, "20000000");
  EXPECT_EQ(ty, "20000000");
  // While a property dialog edits the object: rounded to 1/100000, general format.
  Objektbearbeitung = 1;
  core::koordinatenzutext(20.1234567, 277, tx, ty);
  EXPECT_EQ(tx, "0,12346");
}

TEST_F(Benutzereinheiten, StrukturmoduleBestimmenUrsprungUndEinheit) {
  struct Fall {
    // Points at the global flag, so the loop can switch on one module at a time.
    uint8_t* modul;
    std::string fk;
    double x, y;
    std::string tx, ty;
  };
  // Sheet 0, 0, 210 x 297; point (100, 50).
  const std::vector<Fall> faelle = {
      {&AKSystemaktiv, "", 100, 50, "0,1", "0,05"},
      {&SWSystemaktiv, "", 100, 50, "0,1", "0,247"},
      {&DQSystemaktiv, "", 100, 50, "100", "50"},
      {&BQSystemaktiv, "", 197.66, 50, "1,2", "5"},  // from the right edge, one decimal
      {&LESystemaktiv, "", 100, 50, "8", "22,7"},    // from the user origin, one decimal
      {&FKSystemaktiv, "cm", 100, 50, "10", "24,7"},
      {&FKSystemaktiv, "m", 100, 50, "0,1", "0,247"},
  };
  // The expected texts follow from the sheet. AK and DQ count y from the top edge (50), SW and FK
  // from the bottom edge (297 - 50 = 247). BQ gives 210 - 197.66 = 12.34 mm, shown as 1,2 cm. LE
  // gives 100 - 20 = 80 mm and 277 - 50 = 227 mm, shown as 8 and 22,7 cm.
  for (const auto& f : faelle) {
    *f.modul = 1;
    const std::string fk = f.fk;
    // The lambda owns its copy of the string, so the callback stays valid after the case table is
    // gone and until TearDown clears it.
    core::FKEinheit = [fk] { return fk; };
    // A factor no case expects: if it leaked into the conversion, 100 would come out as 50.
    Einheitenfaktor = 0.5;
    std::string tx, ty;
    core::koordinatenzutext(f.x, f.y, tx, ty);
    EXPECT_EQ(tx, f.tx) << f.tx << "/" << f.ty;
    EXPECT_EQ(ty, f.ty) << f.tx << "/" << f.ty;
    EXPECT_EQ(Einheitenfaktor, 0.5);  // restored
    *f.modul = 0;
  }
}

TEST_F(Benutzereinheiten, EinzelneKoordinatentexte) {
  Einheitenfaktor = 0.001;
  EXPECT_DOUBLE_EQ(core::textzuxkoordinate("0,5"), 520);
  // Without a module y is added to the origin, 277 + 0.5 / 0.001 = 777, whereas textzukoordinaten
  // subtracts it.
  EXPECT_DOUBLE_EQ(core::textzuykoordinate("0,5"), 777);
  EXPECT_THROW(core::textzuxkoordinate("0.5"), core::Konvertierungsfehler);  // the user's separator only
  LESystemaktiv = 1;
  EXPECT_DOUBLE_EQ(core::textzuxkoordinate("5"), 70);
  // LE works in centimetres with y upwards: 277 - 50 = 227, while x gives 20 + 50 = 70.
  EXPECT_DOUBLE_EQ(core::textzuykoordinate("5"), 227);
  EXPECT_EQ(Einheitenfaktor, 0.001);
  // Without unit or scale there is nothing to divide by.
  LESystemaktiv = 0;
  Einheitenfaktor = 0;
  EXPECT_THROW(core::textzuxkoordinate("5"), core::Konvertierungsfehler);
  double x, y;
  EXPECT_THROW(core::textzukoordinaten("1", "1", x, y), core::Konvertierungsfehler);
}

TEST_F(Benutzereinheiten, LaengeFormatieren) {
  struct Fall {
    double laenge, faktor, massstab;
    char trenner;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {2500, 0.001, 1, ',', "2,5"},   {2500, 0.001, 1, '.', "2.5"},     {2000.5, 0.001, 1, ',', "2,001"},
      {12.34567, 1, 1, ',', "12,346"}, {10, 1, 100, ',', "1000"},       {-3, 1, 1, ',', "-3"},
      {1e300, 1, 1, ',', "2000000000"}, {0.0004, 1, 1, ',', "0"},
  };
  // Each text is length times factor times scale, rounded to three decimals: 2000.5 * 0.001 =
  // 2.0005 becomes 2,001, and 10 * 100 becomes 1000. The upper limit is 2000000000, higher than
  // the one for coordinates.
  for (const auto& f : faelle) {
    core::setzedezimaltrennzeichen(f.trenner);
    Einheitenfaktor = f.faktor;
    Massstab = f.massstab;
    std::string t;
    core::laengeformatieren(f.laenge, t);
    EXPECT_EQ(t, f.text) << f.laenge;
  }
}

TEST_F(Benutzereinheiten, ZahlauslesenUndWahrheitstext) {
  for (char t : {',', '.'}) {
    core::setzedezimaltrennzeichen(t);
    // Empty input counts as zero and does not throw, unlike other text that is not a number.
    EXPECT_EQ(core::zahlauslesen(""), 0);
    EXPECT_EQ(core::zahlauslesen("2.5"), 2.5);
    EXPECT_EQ(core::zahlauslesen("2,5"), 2.5);
    EXPECT_EQ(core::zahlauslesen("-7"), -7);
    // A grouping separator is not skipped, so two separators make the text invalid under either
    // setting.
    EXPECT_THROW(core::zahlauslesen("1.000,5"), core::Konvertierungsfehler);
    EXPECT_THROW(core::zahlauslesen("abc"), core::Konvertierungsfehler);
  }
  // True is written as -1, not 1.
  EXPECT_EQ(core::wahrheitstext(true), "-1");
  EXPECT_EQ(core::wahrheitstext(false), "0");
}
