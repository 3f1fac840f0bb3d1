// Number texts: standard conversions and the general and fixed formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/zahlformat.h"

using namespace kv::core;

TEST(Zahlformat, StandardkonvertierungMitTrennzeichen) {
  struct Fall {
    std::string text;
    char trenner;
    bool gueltig;
    long double wert;
  };
  const std::vector<Fall> faelle = {
      {"1,5", ',', true, 1.5L},   {"1.5", ',', false, 0},     {"1.5", '.', true, 1.5L},  {" -2,5 ", ',', true, -2.5L},
      {"+3", '.', true, 3},       {"1e3", '.', true, 1000},   {"1E-2", '.', true, 0.01L}, {",5", ',', true, 0.5L},
      {"5,", ',', true, 5},       {"", '.', false, 0},        {"-", '.', false, 0},       {".", '.', false, 0},
      {"1e", '.', false, 0},      {"1.5.5", '.', false, 0},   {"1 5", '.', false, 0},     {"0x10", '.', false, 0},
      {"inf", '.', false, 0},     {"nan", '.', false, 0},     {"1e99999", '.', false, 0}, {"1e-99999", '.', true, 0},
  };
  for (const auto& f : faelle) {
    long double v = -1;
    EXPECT_EQ(zahlversuchen(f.text, v, f.trenner), f.gueltig) << f.text;
    if (f.gueltig) EXPECT_EQ(v, f.wert) << f.text;
  }
  setzedezimaltrennzeichen('.');
  EXPECT_THROW(standardzahl("1e400"), Konvertierungsfehler);  // beyond double
  EXPECT_THROW(standardzahl("x"), Konvertierungsfehler);
  EXPECT_EQ(standardganzzahl(" -12"), -12);
  EXPECT_THROW(standardganzzahl("1.5"), Konvertierungsfehler);
  EXPECT_THROW(standardganzzahl("2147483648"), Konvertierungsfehler);
  EXPECT_THROW(standardganzzahl(""), Konvertierungsfehler);
  EXPECT_EQ(standardganzzahl("-2147483648"), INT32_MIN);
}

TEST(Zahlformat, AllgemeinesFormat) {
  struct Fall {
    long double wert;
    int stellen, exponent;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {0, 15, 0, "0"},          {1.5L, 15, 0, "1,5"},          {-2.25L, 15, 0, "-2,25"},
      {1e15L, 15, 0, "1E15"},   {123456789012345.0L, 15, 0, "123456789012345"},
      {0.00001L, 15, 0, "0,00001"},                             {0.000001L, 15, 0, "1E-6"},
      {0.000001L, 15, 2, "1E-06"},                              {-1.5e-300L, 15, 2, "-1,5E-300"},
      {2.5L, 1, 0, "3"},        {9.9999999L, 7, 0, "10"},       {1.0L / 3, 15, 0, "0,333333333333333"},
      {2.0L / 3, 15, 0, "0,666666666666667"},                   {1e4000L, 15, 2, "1E4000"},
  };
  for (const auto& f : faelle) EXPECT_EQ(zahlallgemein(f.wert, f.stellen, f.exponent, ','), f.text) << f.text;
}

TEST(Zahlformat, FestesFormat) {
  struct Fall {
    long double wert;
    int stellen, nachkomma;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {1.5L, 7, 2, "1,50"},          {2, 7, 2, "2,00"},          {-0.001L, 7, 2, "0,00"},
      {2.0005, 15, 3, "2,001"},      {-2.0005, 15, 3, "-2,001"}, {0.0006L, 15, 3, "0,001"},
      {123456.789L, 7, 2, "123456,80"}, {12345678.9L, 7, 2, "1,234568E7"},
      {999.9999L, 7, 2, "1000,00"},  {0, 7, 3, "0,000"},         {42, 7, 0, "42"},
  };
  for (const auto& f : faelle) EXPECT_EQ(zahlfest(f.wert, f.stellen, f.nachkomma, ','), f.text) << f.text;
}

// What a number field shows (the comma) and what its text gives the number
// routines: the user's own separator for either typed or shown, so that a
// field left as it was hands over the very text it was given.
TEST(Zahlformat, EingabeMitTrennzeichenDesSystems) {
  const char vorher = dezimaltrennzeichen();
  // what a number field shows: the comma
  const auto gezeigt = [](std::string text) {
    for (char& c : text)
      if (c == '.') c = ',';
    return text;
  };
  const struct {
    char trenner;
    const char* feld;     // typed, or shown with the comma
    const char* gelesen;  // what the logic gets
  } faelle[] = {
      {'.', "1,5", "1.5"},         {'.', "-0.25", "-0.25"},   {'.', "2,5*(1,5)", "2.5*(1.5)"},
      {'.', "", ""},               {'.', "1E-07", "1E-07"},   {',', "1.5", "1,5"},
      {',', "-0,25", "-0,25"},     {',', "2.5*3", "2,5*3"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.feld) + " mit " + f.trenner);
    setzedezimaltrennzeichen(f.trenner);
    EXPECT_EQ(zahleingabe(f.feld), f.gelesen);
    // what a field shows for the logic's text gives that text back
    EXPECT_EQ(zahleingabe(gezeigt(f.gelesen)), f.gelesen);
  }
  // never read as a thousand and a half, on either system
  for (const char trenner : {'.', ','}) {
    setzedezimaltrennzeichen(trenner);
    long double w = 0;
    EXPECT_FALSE(zahlversuchen(zahleingabe("1,000.5"), w)) << trenner;
    EXPECT_FALSE(zahlversuchen(zahleingabe("1.000,5"), w)) << trenner;
  }
  setzedezimaltrennzeichen(vorher);
}
