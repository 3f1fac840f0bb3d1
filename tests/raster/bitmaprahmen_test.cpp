// The frame around the bitmap operations: progress, abort through the
// progress window's logic, undo, and the guard.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "raster/bitmapoperationen.h"
#include "raster/bitmaprahmen.h"
#include "tests/testzeichnung.h"

namespace kv::raster {
namespace bitmaprahmen_test {

using platform::Image;

// A picture with a different colour in every pixel.
Image verlaufsbild(int32_t w, int32_t h) {
  Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, uint32_t(x * 37 + y * 11) * 0x010203u & 0xFFFFFFu);
  return b;
}

class Bitmaprahmen : public ::testing::Test {
 protected:
  void SetUp() override {
    test::leerezeichnungimschritt1();
    global::Funktionscode = 0;
    global::Fuellungschalter = 0;
    global::Abbruchwunsch = 0;
    global::Beschaeftigt = 0;
    markierteBitmap = 0;
    // the progress window's logic behind the hooks; `beimfortschritt` acts
    // as the user at a percentage
    Bitmapstatusdienste& d = bitmapstatus();
    d = {};
    d.zeigen = [this](const std::string& titel) {
      fenster.vorbereiten();
      fenster.FormShow();
      titel_.push_back(titel);
    };
    d.fortschritt = [this](int32_t p) {
      fenster.anzeige = p;
      meldungen.push_back(p);
      if (beimfortschritt) beimfortschritt(p);
    };
    d.schliessen = [this] {
      fenster.FormClose();
      ++geschlossen;
    };
  }
  void TearDown() override {
    bitmapstatus() = {};
    markierteBitmap = 0;
    test::leerezeichnung();
  }

  int32_t eintrag(const Image& b) {
    core::bitmapanlegen(0, b, 0, 0, 10, 0, 0, 10, 0);
    const int32_t i = core::Objektanzahl;
    core::Erstellstufe[i] = 1;
    core::Markiert[i] = 1;
    markierteBitmap = i;
    return i;
  }
  // The drawing's bitmap entries, in order, as their PNG streams.
  static std::vector<std::vector<uint8_t>> bitmapstroeme() {
    std::vector<std::vector<uint8_t>> s;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artBitmap) s.push_back(core::bitmapsatz(i).bildstrom);
    return s;
  }
  // "&Ja" of the abort question (after "A&bbrechen").
  void ja() {
    fenster.BitBtn1Click();
    fenster.BitBtn2Click();
  }

  TBitmapstatus fenster;
  std::vector<std::string> titel_;
  std::vector<int32_t> meldungen;
  std::function<void(int32_t)> beimfortschritt;
  int32_t geschlossen = 0;
};

TEST_F(Bitmaprahmen, AbortInTheMiddleLeavesTheBitmapAndTheUndoHistory) {
  struct Fall {
    const char* name;
    std::function<void()> operation;
  };
  const Fall faelle[] = {
      {"per pixel", bitmapinvertieren},
      {"neighbourhood", bitmapumrisse},
      {"mask", [] { bitmapalphatransparenz(-25.5); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    eintrag(verlaufsbild(7, 40));
    const auto vorher = bitmapstroeme();
    const int32_t anzahl = core::Objektanzahl;
    const int8_t schritt = core::Undoschritt;
    beimfortschritt = [this](int32_t p) {
      if (p >= 50 && global::Abbruchwunsch == 0) ja();
    };
    f.operation();
    EXPECT_EQ(bitmapstroeme(), vorher);
    EXPECT_FALSE(core::bitmaphatmaske(markierteBitmap));
    EXPECT_EQ(core::Objektanzahl, anzahl);
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(global::Beschaeftigt, 0);
    EXPECT_LT(meldungen.back(), 60) << "the walk went on after the abort";
  }
}

TEST_F(Bitmaprahmen, AbortQuestionAnsweredNoLetsTheOperationFinish) {
  eintrag(verlaufsbild(5, 20));
  const auto vorher = bitmapstroeme();
  beimfortschritt = [this](int32_t p) {
    if (p == 30) {
      fenster.BitBtn1Click();
      EXPECT_EQ(fenster.Height, TBitmapstatus::erweitert);
      EXPECT_FALSE(fenster.abbrechenaktiv);
    }
    if (p == 60) fenster.BitBtn3Click();
  };
  bitmapinvertieren();
  EXPECT_EQ(fenster.Height, TBitmapstatus::kompakt);
  EXPECT_TRUE(fenster.abbrechenaktiv);
  EXPECT_NE(bitmapstroeme().front(), vorher.front());
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(geschlossen, 1);
  EXPECT_EQ(titel_, std::vector<std::string>{"Invertieren"});
  EXPECT_EQ(global::Bewegungssperre, 1);
}

TEST_F(Bitmaprahmen, UndoRestoresTheImageByteForByteAndRedoAppliesItAgain) {
  const Image b = verlaufsbild(13, 9);
  const int32_t i = eintrag(b);
  const auto vorher = bitmapstroeme();
  bitmapgraustufen();
  const auto nachher = bitmapstroeme();
  ASSERT_EQ(nachher.size(), 1u);
  EXPECT_NE(nachher, vorher);
  core::undoausfuehren();
  EXPECT_EQ(bitmapstroeme(), vorher);
  core::redoausfuehren();
  EXPECT_EQ(bitmapstroeme(), nachher);
  (void)i;
}

TEST_F(Bitmaprahmen, ImageOfOneRowIsStoredUnchangedWithAnUndoStep) {
  const Image b = verlaufsbild(6, 1);
  const int32_t i = eintrag(b);
  bitmapeinzelpixel();
  double x1, y1, x2, y2, x3, y3;
  uint8_t m = 0;
  Image neu;
  core::holebitmap(i, x1, y1, x2, y2, x3, y3, m, neu);
  EXPECT_EQ(neu, b);
  EXPECT_EQ(core::Undoschritt, 2);
}

TEST_F(Bitmaprahmen, ColourChangeAbortedInTheFirstBitmapStillChangesTheSecond) {
  eintrag(verlaufsbild(4, 30));
  eintrag(verlaufsbild(4, 30));
  const auto vorher = bitmapstroeme();
  ASSERT_EQ(vorher.size(), 2u);
  beimfortschritt = [this](int32_t p) {
    if (titel_.size() == 1 && p >= 40 && global::Abbruchwunsch == 0) ja();
  };
  bitmapfarbenrgb(0, 25.5, 0);
  const auto nachher = bitmapstroeme();
  ASSERT_EQ(nachher.size(), 2u);
  EXPECT_EQ(nachher[0], vorher[0]);
  EXPECT_NE(nachher[1], vorher[1]);
  EXPECT_EQ(titel_, (std::vector<std::string>{"Farben ändern", "Farben ändern"}));
  EXPECT_EQ(core::Undoschritt, 2);
  core::undoausfuehren();
  EXPECT_EQ(bitmapstroeme(), vorher);
}

TEST_F(Bitmaprahmen, ProgressIsReportedOnlyWhenThePercentageChanges) {
  eintrag(verlaufsbild(2, 1000));
  bitmapinvertieren();
  ASSERT_FALSE(meldungen.empty());
  EXPECT_LE(meldungen.size(), 101u);
  for (size_t n = 1; n < meldungen.size(); ++n) EXPECT_GT(meldungen[n], meldungen[n - 1]);
  EXPECT_EQ(meldungen.back(), 100);
}

TEST_F(Bitmaprahmen, FailuresEndTheOperationAndLeaveTheEntry) {
  // a damaged stored picture: nothing changes, quietly
  const int32_t i = eintrag(verlaufsbild(3, 3));
  core::bitmapsatz(i).bildstrom = {0x89, 'P', 'N', 'G', 1, 2, 3};
  core::bitmapsatz(i).bildkopiegueltig = 0;
  const auto vorher = bitmapstroeme();
  platform::MessageBoxRecorder boxen;
  bitmapinvertieren();
  bitmapaufloesungreduzieren(50);
  bitmapfarbenhls(36, 0, 0);
  EXPECT_EQ(bitmapstroeme(), vorher);
  EXPECT_EQ(global::Beschaeftigt, 0);
  EXPECT_TRUE(boxen.shown.empty());

  // lack of memory: a German message, the progress window closed
  const int32_t zu = geschlossen;
  global::Beschaeftigt = 1;
  EXPECT_FALSE(bitmapschutz([] { throw std::bad_alloc(); }));
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "Nicht genügend Speicher für diese Bitmap.");
  EXPECT_EQ(global::Beschaeftigt, 0);
  EXPECT_EQ(geschlossen, zu + 1);
}

TEST_F(Bitmaprahmen, OperationsLeaveAMetafileAlone) {
  const int32_t i = eintrag(verlaufsbild(3, 3));
  core::Objektart[i] = core::artMetafile;
  const int8_t schritt = core::Undoschritt;
  bitmapinvertieren();
  bitmapweicherrand(25);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_TRUE(titel_.empty());
  core::Objektart[i] = core::artBitmap;
}

}  // namespace bitmaprahmen_test
}  // namespace kv::raster
