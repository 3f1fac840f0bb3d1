// Value texts of the measuring tools and the imperial length formatter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "snap/wertetexte.h"

using namespace kv;
using namespace kv::global;

namespace {

class Wertetexte : public ::testing::Test {
 protected:
  void SetUp() override {
    core::setzedezimaltrennzeichen(',');
    Masseinheit = 1;
    Dezimalanzeige = 0;
    Masszahlformat = 2;
    Einheitenfaktor = 1;
    Massstab = 1;
    Einheitentext = "mm";
    Einheitanzeigen = ZeichenR = ZeichenD = ZeichenDurchmesser = ZeichenM = Zeichentilde = Gradzeichen = 0;
  }
  void TearDown() override { core::setzedezimaltrennzeichen('.'); }
};

// A point at distance r from (0, 0) in the screen direction w (degrees
// counter-clockwise, y growing downwards).
std::pair<double, double> richtung(double w, double r = 10) {
  return {r * std::cos(w * std::numbers::pi / 180), -r * std::sin(w * std::numbers::pi / 180)};
}

struct Bruchfall {
  uint8_t einheit, format;
  int64_t wert;
  const char* text;
};

TEST_F(Wertetexte, ImperialeLaengen) {
  const Bruchfall faelle[] = {
      {5, 0, 0, "0"},
      {5, 0, -25000, "-2 1/2"},
      {5, 0, 2500, " 1/4"},
      {5, 0, 29995, "3"},          // within 0.001 of the next inch
      {5, 0, 29990, "3"},          // the quarter rounds up to a whole inch
      {5, 0, 12600, "1 1/4"},
      {5, 1, 10625, "1 1/16"},
      {5, 3, 10078, "1 1/128"},    // 2/256 reduced
      {5, 3, 5000, " 1/2"},
      {6, 0, 50000, "5'-"},
      {6, 0, 5000, "6\""},
      {6, 0, 55000, "5'-6\""},
      {6, 0, 10625, "1'- 3/4\""},  // no whole inches, no 0
      {6, 0, -15000, "-1'-6\""},
      {6, 0, 19999, "2'-"},        // snapped to the next foot
      {7, 2, 2, "0"},              // below the snapping threshold
  };
  for (const auto& f : faelle) {
    Masseinheit = f.einheit;
    Masszahlformat = f.format;
    std::string text;
    core::laengebruchtext(text, f.wert);
    EXPECT_EQ(text, f.text) << "Einheit " << int(f.einheit) << ", Wert " << f.wert;
  }
}

struct Dezimalfall {
  uint8_t einheit, dezimalanzeige, format;
  int64_t wert;
  const char* text;
};

TEST_F(Wertetexte, DezimalformRundetZurGeradenZahl) {
  const Dezimalfall faelle[] = {
      {1, 0, 2, 125000, "12,5"},   // no trailing zeros
      {1, 0, 0, 25000, "2"},       // tie to even
      {1, 0, 0, 35000, "4"},
      {1, 0, 1, 12500, "1,2"},
      {1, 0, 3, 12345, "1,234"},   // 1.2345: tie to even
      {1, 0, 4, 123456, "12,3456"},  // architect style keeps four decimals
      {1, 0, 2, -125050, "-12,5"},
      {3, 0, 2, 0, "0"},
      {5, 1, 2, 25000, "2,5"},     // imperial shown as a decimal
      {5, 0, 0, 25000, "2 1/2"},   // imperial at quarters
  };
  for (const auto& f : faelle) {
    Masseinheit = f.einheit;
    Dezimalanzeige = f.dezimalanzeige;
    Masszahlformat = f.format;
    EXPECT_EQ(snap::dezimalform(f.wert), f.text) << f.wert << " format " << int(f.format);
  }
}

struct Streckenfall {
  uint8_t art, r, d, durchmesser, m, tilde, einheit;
  const char* text;
};

TEST_F(Wertetexte, StreckentextMitVorsaetzen) {
  const Streckenfall faelle[] = {
      {2, 0, 0, 0, 0, 0, 0, "500"},
      {5, 1, 1, 1, 1, 1, 1, "~MØD500 mm"},
      {9, 0, 1, 1, 0, 0, 0, "ØD500"},
      {6, 1, 1, 1, 0, 0, 0, "R500"},   // diameter marks only for diameters
      {8, 1, 0, 0, 0, 1, 0, "~R500"},
      {3, 1, 1, 1, 0, 0, 1, "500 mm"},  // a plain length has no R, D or Ø
  };
  Massstab = 100;  // the global scale, 5 mm at 1:100
  for (const auto& f : faelle) {
    ZeichenR = f.r;
    ZeichenD = f.d;
    ZeichenDurchmesser = f.durchmesser;
    ZeichenM = f.m;
    Zeichentilde = f.tilde;
    Einheitanzeigen = f.einheit;
    std::string text;
    snap::streckentextbilden(text, f.art, 10, 20, 13, 24);
    EXPECT_EQ(text, f.text) << "Art " << int(f.art);
  }
}

TEST_F(Wertetexte, StreckentextImperial) {
  Masseinheit = 5;
  Masszahlformat = 0;
  Einheitenfaktor = 1 / 25.4;
  Einheitanzeigen = 1;
  Einheitentext = "in";
  std::string text;
  snap::streckentextbilden(text, 2, 0, 0, 63.5, 0);
  EXPECT_EQ(text, "2 1/2 in");
}

TEST_F(Wertetexte, WinkelUeberNullGrad) {
  const auto [ax, ay] = richtung(350);
  const auto [cx, cy] = richtung(20);
  std::string text;
  snap::winkeltextbilden(text, 0, 0, ax, ay, cx, cy);
  EXPECT_EQ(text, "30");
  EXPECT_NEAR(Messwinkel1, 350, 1e-3);
  EXPECT_NEAR(Messwinkel2, 380, 1e-3);
  EXPECT_NEAR(Messwinkel3, 365, 1e-3);

  // degree sign and tilde; imperial units leave angles decimal
  Masseinheit = 6;
  Gradzeichen = 1;
  Zeichentilde = 1;
  Einheitanzeigen = 1;
  const auto [bx, by] = richtung(112.5);
  snap::winkeltextbilden(text, 0, 0, ax, ay, bx, by);  // 350 -> 472.5
  EXPECT_EQ(text, "~122,5º");
}

TEST_F(Wertetexte, BogenlaengeUmDenSchnittpunkt) {
  // radial lines along +x and straight up about (100, 50), radius 10
  std::string text;
  snap::bogenlaengetextbilden(text, 110, 50, 120, 50, 100, 40, 100, 30);
  EXPECT_DOUBLE_EQ(Abstand, 10);
  EXPECT_EQ(text, "15,71");  // a quarter of 62.8319
  Einheitanzeigen = 1;
  Zeichentilde = 1;
  Massstab = 2;
  snap::bogenlaengetextbilden(text, 110, 50, 120, 50, 100, 40, 100, 30);
  EXPECT_EQ(text, "~31,42mm");  // the unit follows without a blank
}

TEST_F(Wertetexte, TextausdehnungOhneLeinwand) {
  Masstexthoehe = 3.5;
  Zoomfaktor = 0.5;
  Massschriftart = "Arial";
  Eingabetext = "1234";
  snap::textausdehnungmessen();
  EXPECT_EQ(Texthoehe, 11);  // round(3.5 * 1.57 / 0.5) = round(10.99)
  EXPECT_GT(Textbreite, 0);
  EXPECT_EQ(Letztetextbreite, Textbreite);
  EXPECT_EQ(Letztetexthoehe, Texthoehe);
}

}  // namespace
