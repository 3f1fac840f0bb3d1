/*
 * Checks the shared definitions on their own: decoding of drawing version strings, tolerance
 * comparisons, small conversions, the colour table and the helpers that free lists. Each test
 * calls plain functions or reads constant tables and keeps no state for the next. Several cases
 * sit on either side of a limit, so changing a tolerance or a fallback value makes one of them
 * fail.
 */
#include <gtest/gtest.h>

#include "cad/entities/base/kxdefs.h"

namespace c1_kxdefs {
using namespace kv::cad;

TEST(CadVersionString, DecodesKnownUnknownAndDamagedStrings) {
  struct Fall {
    const char* text;
    int32_t ergebnis;
    int version;  // checked when the result is 0
  };
  // Strings that are too short or lack the upper-case AC give 1, codes just below an accepted one
  // give 2 (AC1000 beside AC1002), and numbers above the known ones give 3. In AC10A5 the letter
  // is 0x41 with low bits 1, so it reads as 15; in AC10:5 the colon is 0x3A and counts 10, giving
  // 10*10+5 = 105.
  const Fall faelle[] = {
      {"AC1015", 0, 6},  {"AC1032", 3, -1}, {"AC1000", 2, -1}, {"AC2.20", 2, -1}, {"AC2.21", 0, 0},
      {"AC101", 1, -1},  {"ACAD", 1, -1},   {"", 1, -1},       {"AC1", 1, -1},    {"AC1009", 0, 3},
      {"AC1018", 0, 7},  {"AC1027", 0, 10}, {"AC1002", 0, 0},  {"ac1015", 1, -1},
      // only the low four bits of the digits count
      {"AC10A5", 0, 6},  {"AC10:5", 3, -1},
  };
  for (const auto& f : faelle) {
    // The start value differs from all expected versions; 0 would not do, since it is a valid
    // result.
    uint8_t version = 0xEE;
    EXPECT_EQ(GetACADVersion(f.text, version), f.ergebnis) << f.text;
    if (f.ergebnis == 0)
      EXPECT_EQ(version, f.version) << f.text;
    else
      EXPECT_EQ(version, 0xEE) << f.text << ": version written on failure";
  }
}

TEST(CadTolerances, DistanceSameValueZeroAndAngleOfVector) {
  // The tolerance is held against the squared distance: 0.001 squared is 1e-6, which counts as
  // zero at 1e-6 but not at 1e-7.
  EXPECT_EQ(DistanceFPoint({0, 0, 0}, {0.001, 0, 0}, 1e-6), 0.0);
  EXPECT_DOUBLE_EQ(DistanceFPoint({0, 0, 0}, {0.001, 0, 0}, 1e-7), 0.001);
  EXPECT_DOUBLE_EQ(DistanceFPoint({1, 2, 3}, {4, 6, 3}, 1e-9), 5.0);

  // The tolerance grows with the values: at 1000 it allows 1000 * 1e-6 = 0.001. Near 0 it works as
  // an absolute limit.
  EXPECT_TRUE(SameValueEps(1000, 1000.0005, 1e-6));
  EXPECT_FALSE(SameValueEps(1000, 1000.002, 1e-6));
  EXPECT_TRUE(SameValueEps(0, 5e-7, 1e-6));
  EXPECT_FALSE(SameValueEps(0, 2e-6, 1e-6));

  // Passing 0 selects a default tolerance, which lies between 5e-10 and 2e-9.
  EXPECT_TRUE(IsZeroTol(5e-10, 0));
  EXPECT_FALSE(IsZeroTol(2e-9, 0));
  EXPECT_TRUE(IsEqualFPoints({1, 2, 3}, {1 + 5e-10, 2, 3 - 5e-10}, 0));
  EXPECT_FALSE(IsEqualFPoints({1, 2, 3}, {1, 2, 3.001}, 0));

  struct Fall {
    TFPoint ziel;
    int einheit;
    int signX, signY;
    double winkel;
  };
  // Unit 0 returns degrees and 1 radians, counted counter-clockwise from +X. A Y of -1e-12 must
  // give 0, not nearly 360. The signs flip an axis first: signX -1 turns (1,1) into (-1,1), hence
  // 135.
  const Fall faelle[] = {
      {{0, 5, 0}, 0, 1, 1, 90},      {{0, -5, 0}, 0, 1, 1, 270},   {{-1, -1, 0}, 0, 1, 1, 225},
      {{1, -1e-12, 0}, 0, 1, 1, 0},  {{1, 1, 0}, 0, 1, 1, 45},     {{-1, 1, 0}, 0, 1, 1, 135},
      {{1, -1, 0}, 0, 1, 1, 315},    {{1, 1, 0}, 0, -1, 1, 135},   {{1, 1, 0}, 0, 1, -1, 315},
      {{-1, 0, 0}, 1, 1, 1, Pi},     {{0, -2, 0}, 1, 1, 1, 1.5 * Pi},
  };
  for (const auto& f : faelle)
    EXPECT_NEAR(AngleOfVector({0, 0, 0}, f.ziel, f.einheit, 1e-9, f.signX, f.signY), f.winkel, 1e-12)
        << f.ziel.X << "," << f.ziel.Y << " unit " << f.einheit;
}

TEST(CadSharedDefinitions, SmallConversionsAndPaths) {
  EXPECT_EQ(IntToPlotRotation(4), 0);
  EXPECT_EQ(IntToPlotRotation(3), 3);
  // A 4 falls back to 0, whereas -1 comes out as its low byte.
  EXPECT_EQ(IntToPlotRotation(-1), 255);
  EXPECT_EQ(IntToEnum3(-5), 2);
  EXPECT_EQ(IntToEnum3(1), 1);
  // An empty path stays empty, because a lone backslash would mean the root of the drive.
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_EQ(AddTrailingBackslash("C:\\dir"), "C:\\dir\\");
  EXPECT_EQ(AddTrailingBackslash("C:\\dir\\"), "C:\\dir\\");
  // The sharp s has no single upper-case counterpart here and stays, so the length does not
  // change.
  EXPECT_EQ(UpperCaseWide(u"straße äb"), u"STRAßE ÄB");
  EXPECT_EQ(GetCirclePartsCount(), 48);
  EXPECT_EQ(GetSplinePartsCount(), 24);

  int64_t lo = 10, hi = 10;
  for (int64_t v : {int64_t(5), int64_t(-3), int64_t(40), int64_t(7)}) ExpandInt64Range(lo, hi, v);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 40);

  TFlaggedQuad q = MakeFlaggedQuad(1, 2, 3, 4);
  EXPECT_EQ(q.Flag, 0);
  EXPECT_EQ(q.D, 4);
  // A directly follows the one-byte Flag without alignment padding.
  EXPECT_EQ(offsetof(TFlaggedQuad, A), 1u);
}

TEST(CadSharedDefinitions, AciPaletteCornerstones) {
  struct Fall {
    int index;
    uint32_t farbe;
  };
  // Red is in the low byte: index 1, red, is 0x0000FF and index 5, blue, is 0xFF0000.
  const Fall faelle[] = {{0, 0x000000},   {1, 0x0000FF},   {2, 0x00FFFF},  {3, 0x00FF00},  {5, 0xFF0000},
                         {7, 0xFFFFFF},   {8, 0x808080},   {9, 0xC0C0C0},  {10, 0x0000FF}, {11, 0x7F7FFF},
                         {30, 0x007FFF},  {50, 0x00FFFF},  {90, 0x00FF00}, {170, 0xFF0000}, {18, 0x00004C},
                         {250, 0x333333}, {255, 0xFFFFFF}};
  for (const auto& f : faelle) EXPECT_EQ(AciPalette[f.index], f.farbe) << "index " << f.index;
  EXPECT_EQ(ArrowBlockNames[21], "_NONE");
  EXPECT_EQ(ArrowBlockNames[0], "");
}

TEST(CadSharedDefinitions, FreeingHelpersReleaseEverythingOnce) {
  struct Zaehler {
    int* tot;
    ~Zaehler() { ++*tot; }
  };
  int tot = 0;
  auto* aussen = new std::vector<std::vector<Zaehler*>*>;
  for (int i = 0; i < 3; ++i) {
    auto* innen = new std::vector<Zaehler*>;
    for (int j = 0; j <= i; ++j) innen->push_back(new Zaehler{&tot});
    aussen->push_back(innen);
  }
  // A null inner list has to be skipped; the others hold 1 + 2 + 3 = 6 objects.
  aussen->push_back(nullptr);
  FreeNestedListAndNil(aussen);
  EXPECT_EQ(aussen, nullptr);
  EXPECT_EQ(tot, 6);
  FreeNestedListAndNil(aussen);  // a null list is left alone

  std::vector<Zaehler*> liste{new Zaehler{&tot}, new Zaehler{&tot}};
  ClearObjectList(&liste, false);
  EXPECT_TRUE(liste.empty());
  EXPECT_EQ(tot, 8);

  std::vector<int*> ziel{nullptr}, quelle{nullptr, nullptr};
  // Mode 1 appends, 1 + 2 = 3 items; mode 0 replaces what was there.
  CopyListItems(ziel, quelle, 1);
  EXPECT_EQ(ziel.size(), 3u);
  CopyListItems(ziel, quelle, 0);
  EXPECT_EQ(ziel.size(), 2u);
}

}  // namespace c1_kxdefs
