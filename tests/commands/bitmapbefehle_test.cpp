// The bitmap menu, the colour submenu and the bitmap panel of the main window.
#include <gtest/gtest.h>

#include <string>

#include "commands/bitmapbefehle.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "edit/auswerten.h"
#include "platform/image.h"
#include "raster/bitmaprahmen.h"
#include "tests/commands/befehlstest.h"

namespace kv::commands {
namespace bitmapbefehle_test {

using global::Funktionscode;

// Runs the bitmap commands by component name on one-pixel bitmaps and compares the pixel, the tool
// code or the window elements afterwards. bitmap() creates the entry, markieren() marks it and
// evaluates the selection, which sets raster::markierteBitmap, and pixel() reads the result back.
// The globals used here outlive a test, so SetUp and TearDown reset them around each one.
class Bitmapbefehle : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    global::Funktionscode = 0;
    global::Fuellungschalter = 0;
    global::Markierungaktiv = 0;
    // flags other tests may leave set keep the selection evaluation quiet
    global::Beschaeftigt = global::Zeichnensperre = global::Ablegeauswahl = 0;
    global::Gruppengrenzenlauf = global::Dvgimport = global::Mbaimport = 0;
    raster::bitmapstatus() = {};
    // 0 stands for no single marked bitmap; an index kept from an earlier test would belong to a
    // drawing already emptied.
    raster::markierteBitmap = 0;
  }
  void TearDown() override {
    raster::markierteBitmap = 0;
    global::Markierungaktiv = 0;
    Befehlstest::TearDown();
  }
  // A bitmap of one pixel (R, G, B).
  int32_t bitmap(uint8_t r, uint8_t g, uint8_t b) {
    platform::Image bild(1, 1);
    bild.setPixel(0, 0, uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
    core::bitmapanlegen(0, bild, 0, 0, 10, 0, 0, 10, 0);
    // The fixture leaves the empty drawing in undo step 1, so the bitmap is entered as made in
    // that step.
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }
  static uint32_t pixel(int32_t i) {
    double x1, y1, x2, y2, x3, y3;
    uint8_t m = 0;
    platform::Image b;
    core::holebitmap(i, x1, y1, x2, y2, x3, y3, m, b);
    return b.pixel(0, 0);
  }
  // Adds to the marks and clears none, so a second call leaves two objects marked. The evaluation
  // must follow the mark, since it updates markierteBitmap and the Enabled states.
  void markieren(int32_t i) {
    core::Markiert[i] = 1;
    global::Markierungaktiv = 1;
    edit::markierungauswerten();
  }
  bool aktiv(const char* name) { return f.el(name).Enabled; }
};

TEST_F(Bitmapbefehle, SelectionSwitchesTheBitmapItems) {
  const int32_t b = bitmap(1, 2, 3);
  core::linieanlegen(0xFF, 0, 0, 0, 5, 5, 0);
  const int32_t l = core::Objektanzahl;
  core::Erstellstufe[l] = 1;
  // Disabled first, so that the check after marking proves the evaluation enabled it.
  f.el("Farben1").Enabled = false;

  markieren(b);
  EXPECT_EQ(raster::markierteBitmap, b);
  for (const char* name : Bitmapmenuepunkte) EXPECT_TRUE(aktiv(name)) << name;
  EXPECT_TRUE(aktiv("Farben1"));

  markieren(l);  // a line and a bitmap: not exactly one bitmap
  EXPECT_EQ(raster::markierteBitmap, 0);
  for (const char* name : Bitmapmenuepunkte) EXPECT_FALSE(aktiv(name)) << name;
  EXPECT_TRUE(aktiv("Farben1")) << "the colour changes act on the line too";
}

TEST_F(Bitmapbefehle, MenuItemsPassTheirValues) {
  struct Fall {
    const char* item;
    // Packed as in bitmap(), red in the low byte: 0x64647E is red raised from 100 to 126, and the
    // inverted 0x9B is 255 - 100 = 155.
    uint32_t erwartet;  // the pixel (100, 100, 100) afterwards, RGB
  };
  const Fall faelle[] = {
      {"UmwandelninGraustufen1", 0x646464}, {"Invertieren1", 0x9B9B9B}, {"Stufenreduzieren1", 0x707070},
      {"N109", 0x64647E},                   {"N116", 0x646461},         {"N1010", 0x647E64},
      {"N1011", 0x4A6464},                  {"N102", 0x7E7E7E},         {"N110", 0x616161},
      {"N1016", 0x5D5D5D},                  {"N124", 0x656565},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.item);
    const int32_t b = bitmap(100, 100, 100);
    markieren(b);
    ausfuehren(c.item);
    EXPECT_EQ(pixel(b), c.erwartet);
    // The next round needs its own bitmap as the only marked object; a mark left here would make
    // the selection more than one bitmap.
    core::Markiert[b] = 0;
    core::Erstellstufe[b] = 0;
  }
}

TEST_F(Bitmapbefehle, HelpModeShowsTheTopicInsteadOfActing) {
  const int32_t b = bitmap(100, 100, 100);
  markieren(b);
  hilfemodus = true;
  ausfuehren("Invertieren1");
  // A menu command ends help mode through hilfemodusaus, so it is switched on anew before the next
  // command.
  hilfemodus = true;
  ausfuehren("Al1");
  hilfemodus = true;
  ausfuehren("ToolButton177");
  EXPECT_EQ(themen, (std::vector<int32_t>{10803, 10809, 1556}));
  EXPECT_EQ(pixel(b), 0x646464u);
  EXPECT_EQ(Funktionscode, 0);
}

TEST_F(Bitmapbefehle, PanelButtonsStartTheirTool) {
  for (const Bitmapknopf& k : Bitmapknoepfe) {
    SCOPED_TRACE(k.name);
    // Stands for points left from an earlier input, which starting a tool has to drop.
    core::Punktanzahl = 3;
    ausfuehren(k.name);
    EXPECT_EQ(Funktionscode, k.code);
    EXPECT_EQ(global::letzteBitmapfunktion, k.code);
    EXPECT_EQ(core::Punktanzahl, 0);
    EXPECT_EQ(f.el("maskenpanel1").Visible, k.code == 455);
    EXPECT_TRUE(f.el(k.name).Down);
  }
}

TEST_F(Bitmapbefehle, AlphaTrackBarHintFollowsThePosition) {
  // One position is 5 percent: 7 * 5 = 35, and 20 gives the full 100.
  const std::pair<int32_t, const char*> faelle[] = {
      {0, "Alphatransparenz 0%"}, {7, "Alphatransparenz 35%"}, {20, "Alphatransparenz 100%"}};
  for (const auto& [position, hinweis] : faelle) {
    f.el("alphatrackbar").Position = position;
    ausfuehren("alphatrackbar");
    EXPECT_EQ(f.el("alphatrackbar").Hint, hinweis);
  }
}

}  // namespace bitmapbefehle_test
}  // namespace kv::commands
