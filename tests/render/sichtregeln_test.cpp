// The render pass decides the visibility of line entries by rules it makes
// once, not entry by entry. What the pass calls out of itself (the progress
// gauge, the blit of the back buffer) may let the user's input run and change
// the layers shown: the lines after it must follow the new state, as every
// other entry does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "durchgangszustand.h"
#include "testansichten.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::Testansicht;

namespace sichtregeln_test {

constexpr int32_t Regelbreite = 320, Regelhoehe = 220;
constexpr int32_t Regellinien = 100;
constexpr int32_t Rot = 0x0000FF;  // a stored colour (red in the low byte)

class Sichtregeln : public ::testing::TestWithParam<Testansicht> {
 protected:
  kv::test::Ansichtshalter ansicht;
  Image bild{Regelbreite, Regelhoehe};

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    ansicht.setzen(GetParam());
    aktuellesPlanteil = 1;
    Anzeigemodus = 1;  // every layer shown
    Stiftbreite.fill(GetParam().zoom);  // one pixel at every view
    for (int32_t y = 0; y < Regelhoehe; ++y)
      for (int32_t x = 0; x < Regelbreite; ++x) bild.setPixel(x, y, 0xFFFFFF);
    // horizontal lines, one a row pair, alternately on layers 1 and 2
    const Testansicht& a = GetParam();
    for (int32_t k = 0; k < Regellinien; ++k) {
      auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie, uint8_t(1 + k % 2));
      s.x1 = a.weltx(20), s.x2 = a.weltx(300);
      s.y1 = s.y2 = a.welty(10 + 2 * k);
      s.linienart = 1, s.stift = 1;
      s.farbe = k % 2 ? Rot : 0;
    }
  }
  void TearDown() override {
    kv::render::fortschrittgeaendert = nullptr;
    kv::render::zeichenpufferzeigen = nullptr;
    Anzeigemodus = 0;
    kv::test::leerezeichnung();
  }

  void zeichnen() {
    RasterCanvas leinwand(bild, CanvasRole::BackBuffer);
    const Testansicht& a = GetParam();
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, a.ursprungx, a.ursprungy, Regelbreite,
                                      Regelhoehe, 0, 0, Regelbreite, Regelhoehe, a.zoom, 1);
  }

  // Entry k + 1 was drawn: it is marked as painted and shows in the middle of its row.
  bool gezeichnet(int32_t k) const {
    const bool merker = Zeichenbyte[k + 1] == 1;
    const bool pixel = bild.pixel(160, 10 + 2 * k) != 0xFFFFFF;
    EXPECT_EQ(merker, pixel) << "Eintrag " << k + 1;
    return merker;
  }
};

// The progress gauge moves before each entry here (a hundred entries); from
// entry 50 on, the user has switched to "only the active layer".
TEST_P(Sichtregeln, EbenenwechselWaehrendDesFortschritts) {
  kv::render::fortschrittgeaendert = [] {
    if (kv::render::Fortschrittsanzeige2.Position >= 50) Anzeigemodus = 0;
  };
  zeichnen();
  for (int32_t k = 0; k < Regellinien; ++k) {
    const bool ebene2 = k % 2 == 1;
    EXPECT_EQ(gezeichnet(k), !ebene2 || k + 1 < 50) << "Eintrag " << k + 1;
  }
}

// The back buffer is shown after every fifth of the entries; after the first
// showing, layer 1 is hidden and layer 2 shown alone.
TEST_P(Sichtregeln, EbenenwechselBeimZeigenDesZeichenpuffers) {
  int32_t gezeigt = 0;
  kv::render::fortschrittgeaendert = nullptr;
  kv::render::zeichenpufferzeigen = [&] {
    if (++gezeigt == 1) {
      Anzeigemodus = 0;
      aktuellesPlanteil = 2;
    }
  };
  zeichnen();
  ASSERT_GE(gezeigt, 1);
  // the first showing follows the 21st entry drawn
  for (int32_t k = 0; k < Regellinien; ++k) {
    const bool ebene2 = k % 2 == 1;
    EXPECT_EQ(gezeichnet(k), k < 21 || ebene2) << "Eintrag " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Sichtregeln, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<Testansicht>>);

}  // namespace sichtregeln_test
