#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "core/schrift.h"

using namespace kv::core;
using namespace kv::global;

TEST(Schrift, FillsEveryField) {
  Schriftdaten.lfCharSet = 2;  // left from an earlier font
  Beschaeftigt = 1;
  logfontfuellen(35, 7, 900, 1, 1, 1, 1, "Times New Roman");
  const auto& s = Schriftdaten;
  EXPECT_EQ(s.lfHeight, -35);  // character height, not cell height
  EXPECT_EQ(s.lfWidth, 7);
  EXPECT_EQ(s.lfEscapement, 900);
  EXPECT_EQ(s.lfOrientation, 900);
  EXPECT_EQ(s.lfWeight, 700);
  EXPECT_EQ(s.lfItalic, 1);
  EXPECT_EQ(s.lfUnderline, 1);
  EXPECT_EQ(s.lfStrikeOut, 1);
  EXPECT_EQ(s.lfCharSet, 0);
  EXPECT_EQ(s.lfOutPrecision, 0);
  EXPECT_EQ(s.lfClipPrecision, 2);
  EXPECT_EQ(s.lfQuality, 2);
  EXPECT_EQ(s.lfPitchAndFamily, 2);
  EXPECT_EQ(s.lfFaceName, "Times New Roman");
  EXPECT_EQ(Beschaeftigt, 0);
}

TEST(Schrift, OnlyFlagValueOneSetsAStyle) {
  struct Fall {
    uint8_t wert;
    int32_t gewicht;
    uint8_t gesetzt;
  };
  for (const Fall& f : {Fall{0, 400, 0}, Fall{1, 700, 1}, Fall{2, 400, 0}, Fall{255, 400, 0}}) {
    Beschaeftigt = 1;
    logfontfuellen(10, 0, -450, f.wert, f.wert, f.wert, f.wert, "Arial");
    EXPECT_EQ(Schriftdaten.lfWeight, f.gewicht) << int(f.wert);
    EXPECT_EQ(Schriftdaten.lfItalic, f.gesetzt) << int(f.wert);
    EXPECT_EQ(Schriftdaten.lfUnderline, f.gesetzt) << int(f.wert);
    EXPECT_EQ(Schriftdaten.lfStrikeOut, f.gesetzt) << int(f.wert);
    EXPECT_EQ(Schriftdaten.lfEscapement, -450);
    EXPECT_EQ(Beschaeftigt, 0);
  }
}

TEST(Schrift, FaceNameFitsTheField) {
  logfontfuellen(10, 0, 0, 0, 0, 0, 0, std::string(40, 'x'));
  EXPECT_EQ(Schriftdaten.lfFaceName, std::string(31, 'x'));
  // not cut inside a character: 30 bytes, then a two-byte umlaut
  logfontfuellen(10, 0, 0, 0, 0, 0, 0, std::string(30, 'x') + "üz");
  EXPECT_EQ(Schriftdaten.lfFaceName, std::string(30, 'x'));
  logfontfuellen(10, 0, 0, 0, 0, 0, 0, std::string(31, 'y'));
  EXPECT_EQ(Schriftdaten.lfFaceName, std::string(31, 'y'));
}
