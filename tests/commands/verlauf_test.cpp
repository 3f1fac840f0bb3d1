// The gradient preview strip: RGB steps without reaching the end colour, HLS
// the direct way or round the other side of the colour circle.
#include "commands/verlauf.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "core/global.h"
#include "platform/graphics.h"
#include "platform/rastercanvas.h"
#include "render/verlaufrenderer.h"
#include "tests/globalsicherung.h"

using namespace kv;

namespace {

int32_t hls(uint16_t farbton) {
  uint8_t r, g, b;
  render::hlszurgb(farbton, 128, 255, r, g, b);
  return int32_t(platform::rgb(r, g, b));
}
int32_t farbton(int32_t farbe) {
  uint16_t h;
  uint8_t l, s;
  render::rgbzuhls(uint8_t(farbe), uint8_t(farbe >> 8), uint8_t(farbe >> 16), h, l, s);
  return h;
}

}  // namespace

TEST(Verlaufsspalten, RgbVonSchwarzNachWeiss) {
  const std::vector<int32_t> s = commands::verlaufsspalten(0, 0xFFFFFF, 127, 0, 0);
  ASSERT_EQ(s.size(), 127u);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[126], 0xFDFDFD);  // 126 x 255 / 127 rounded: 253
  for (size_t i = 1; i < s.size(); ++i) EXPECT_GE(s[i] & 0xFF, s[i - 1] & 0xFF);
}

TEST(Verlaufsspalten, GleicheFarbenGebenEinenGleichmaessigenStreifen) {
  for (uint8_t modell : {0, 1})
    for (int32_t spalte : commands::verlaufsspalten(0x3366CC, 0x3366CC, 60, modell, 0))
      EXPECT_EQ(spalte, commands::verlaufsspalten(0x3366CC, 0x3366CC, 1, modell, 0)[0]);
}

TEST(Verlaufsspalten, BreiteHoechstens255UndSystemfarben) {
  EXPECT_EQ(commands::verlaufsspalten(0, 0xFF, 400, 0, 0).size(), 255u);
  EXPECT_TRUE(commands::verlaufsspalten(0, 0xFF, 0, 0, 0).empty());
  // a system colour is converted before the arithmetic
  const int32_t fenster = int32_t(platform::colorToRGB(platform::clBtnFace));
  EXPECT_EQ(commands::verlaufsspalten(int32_t(platform::clBtnFace), 0, 10, 0, 0)[0], fenster);
}

// Hue 10 to 350: directly it rises through 180; the other way it falls through
// 0 and wraps to 360, 20 degrees in all.
TEST(Verlaufsspalten, HlsDirektUndGegenDenUhrzeigersinn) {
  const int32_t a = hls(10), e = hls(350);
  const std::vector<int32_t> direkt = commands::verlaufsspalten(a, e, 100, 1, 0);
  EXPECT_NEAR(farbton(direkt[50]), 180, 5);
  EXPECT_NEAR(farbton(direkt[99]), 347, 5);
  const std::vector<int32_t> anders = commands::verlaufsspalten(a, e, 100, 1, 1);
  for (int32_t c : anders) {
    const int32_t h = farbton(c);
    EXPECT_TRUE(h <= 10 || h >= 349) << h;
  }
  EXPECT_GE(farbton(anders[99]), 349);
  // 350 to 10 the other way: up through 360 to about 10
  const std::vector<int32_t> rueck = commands::verlaufsspalten(e, a, 100, 1, 1);
  EXPECT_LE(farbton(rueck[99]), 10);
  EXPECT_GE(farbton(rueck[10]), 350);
}

// With the gradient panel shown a colour change repaints the strip; the text
// editor's box takes the text colours and draws rows when vertical.
TEST(Verlaufsvorschau, ZielUndFarben) {
  commands::befehleinstallieren();
  // the targets installed with the commands come back for the tests after this one
  kv::test::Globalsicherung stand;
  stand.sichern(commands::verlaufsdienste(), global::Zeichenfarbe, global::Zweitfarbe, global::Textfarbe1,
                global::Textfarbe2, global::VerlaufHLS, app::Fenster);
  app::TFenster f;
  app::Fenster = &f;
  platform::Image haupt(127, 24), text(65, 65);
  platform::RasterCanvas hauptleinwand(haupt), textleinwand(text);
  bool texteditor = false;
  auto& d = commands::verlaufsdienste();
  d.hauptfenster = [&](commands::Verlaufsziel& z) {
    z = {&hauptleinwand, 127, 24, false, false};
    return true;
  };
  d.texteditor = [&](commands::Verlaufsziel& z) {
    z = {&textleinwand, 65, 65, true, true};
    return texteditor;
  };
  global::Zeichenfarbe = 0x0000FF;
  global::Zweitfarbe = 0x0000FF;
  global::Textfarbe1 = 0x00FF00;
  global::Textfarbe2 = 0x00FF00;
  global::VerlaufHLS = 0;
  f.el("Verlaufpanel").Visible = false;
  commands::verlaufsvorschauauffrischen();
  EXPECT_EQ(haupt.pixel(5, 5), 0u);  // hidden panel: nothing painted
  f.el("Verlaufpanel").Visible = true;
  commands::verlaufsvorschauauffrischen();
  EXPECT_EQ(haupt.pixel(5, 5), 0x0000FFu);
  texteditor = true;
  commands::verlaufberechnen();
  EXPECT_EQ(text.pixel(30, 3), 0x00FF00u);
  EXPECT_EQ(haupt.pixel(100, 5), 0x0000FFu);
  d.hauptfenster = d.texteditor = nullptr;  // they point at this test's canvases
  app::Fenster = nullptr;
}
