// The dialogs' own arithmetic without a drawing: the arc's measures and
// proportions, the line's live recomputation and its line-end bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "properties/info/bogeninformation.h"
#include "properties/info/infodialoge.h"
#include "properties/info/linieninformation.h"

namespace {

using namespace kv;
using properties::TBogeninformation;
using properties::TLinieninformation;

struct Infologik : ::testing::Test {
  std::vector<std::string> meldungen;
  void SetUp() override {
    core::setzedezimaltrennzeichen('.');
    global::Einheitenfaktor = 1;
    global::Bezugspunktx = global::Bezugspunkty = 0;
    global::Koordinatenwinkel = 0;
    properties::infobearbeitung().fehlermeldung = [this](const std::string& t) { meldungen.push_back(t); };
  }
  void TearDown() override { properties::infobearbeitung() = {}; }
};

TEST_F(Infologik, BogenMasse) {
  struct Fall {
    const char *xr, *yr, *w1, *w2;
    int32_t modus;
    const char *flaeche, *umfang, *bogenlaenge;  // nullptr: hidden
  } faelle[] = {
      {"10", "10", "0", "360", 0, "314.159 mm²", "62.832 mm", nullptr},
      {"20", "10", "0", "360", 0, "628.319 mm²", "96.884 mm", nullptr},
      {"10", "10", "0", "90", 1, "78.54 mm²", "35.708 mm", "15.708 mm"},
      {"10", "10", "0", "90", 0, nullptr, nullptr, "15.708 mm"},
      {"20", "10", "0", "90", 1, nullptr, nullptr, nullptr},
      {"10", "10", "270", "0", 0, nullptr, nullptr, "15.708 mm"},  // runs on past 360
  };
  for (const auto& fall : faelle) {
    TBogeninformation f;
    f.einheit = "mm";
    f.koordinatengrenzex = f.koordinatengrenzey = 1000;
    f.xr = fall.xr, f.yr = fall.yr, f.w1 = fall.w1, f.w2 = fall.w2;
    f.modus = fall.modus;
    f.bogenmasse_berechnen();
    SCOPED_TRACE(std::string(fall.xr) + " " + fall.yr + " " + fall.w1 + ".." + fall.w2);
    EXPECT_EQ(f.flaechesichtbar, fall.flaeche != nullptr);
    if (fall.flaeche) EXPECT_EQ(f.flaeche, fall.flaeche);
    EXPECT_EQ(f.umfangsichtbar, fall.umfang != nullptr);
    if (fall.umfang) EXPECT_EQ(f.umfang, fall.umfang);
    EXPECT_EQ(f.bogenlaengesichtbar, fall.bogenlaenge != nullptr);
    if (fall.bogenlaenge) EXPECT_EQ(f.bogenlaenge, fall.bogenlaenge);
  }
}

TEST_F(Infologik, BogenProportionenUndGleicheWinkel) {
  TBogeninformation f;
  f.xr = "20", f.yr = "10";
  f.radiusverhaeltnis = 2;
  f.xr = "40";
  f.xrExit();
  EXPECT_EQ(f.yr, "20");
  f.yr = "5";
  f.yrExit();
  EXPECT_EQ(f.xr, "10");
  f.w1 = "45", f.w2 = "45";
  f.w2Exit();
  EXPECT_EQ(meldungen,
            std::vector<std::string>{"Die Werte für die Winkel sind identisch!\rDie Werte werden zurückgesetzt"});
  EXPECT_EQ(f.w1, "0");
  EXPECT_EQ(f.w2, "360");
}

TEST_F(Infologik, LinieKoordinatenLaengeUndWinkelRechnenSichGegenseitig) {
  TLinieninformation f;
  f.x1 = "0", f.y1 = "0", f.x2 = "3", f.y2 = "4";
  f.x1Change();
  EXPECT_EQ(f.laenge, "5");
  EXPECT_EQ(f.winkel, "53");
  f.y2Change();
  EXPECT_EQ(f.laenge, "5.000");
  EXPECT_EQ(f.winkel, "53.130");
  f.laenge = "0";
  f.LaengeExit();
  EXPECT_EQ(f.x2, "0");
  EXPECT_EQ(f.y2, "0");
  f.laenge = "2", f.winkel = "500";
  f.WinkelExit();  // clamped to 360
  EXPECT_EQ(f.x2, "2");
  f.x1 = "abc";
  f.laenge = "7";
  f.laengeChange();  // no number: nothing changes
  EXPECT_EQ(f.x2, "2");
  f.x1 = "1", f.y1 = "1", f.x2 = "1", f.y2 = "3";
  f.SpeedButton1Click();
  EXPECT_EQ(f.y1, "3");
  EXPECT_EQ(f.y2, "1");
  EXPECT_EQ(f.winkel, "270");
}

TEST(Linienenden, GroessenstufeAusDemAnfangsbyte) {
  uint8_t anfang = 100, ende = 98;
  EXPECT_EQ(properties::linienendenstufe(anfang, ende), 1);
  EXPECT_EQ(anfang, 4);
  EXPECT_EQ(ende, 2);
  anfang = 40, ende = 5;
  EXPECT_EQ(properties::linienendenstufe(anfang, ende), -2);
  EXPECT_EQ(anfang, 8);
  EXPECT_EQ(ende, 0);  // an end byte below the step does not wrap around
}

}  // namespace
