// Scrolling with the bars: the picture moves by a block copy and only the
// strip that came into view is drawn; what ends on the area is the picture a
// full repaint at the new origin gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/zoom.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Rollen : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnungimschritt1();
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Optimierterbildaufbau = 1;
    Layoutansicht = 0;
    Linealanzeige = 0;
    Rasteranzeige = 0;
    Nullpunktanzeige = 0;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    Uebersichtoffen = 0;
    Linienanzeige = 1;
    Anzeigemodus = 1;
    Folienmodus.fill(1);
    Funktionscode = 0;
    f.zeichenflaechengroesse(200, 120);
    f.Zeichenpufferbild.resize(200, 120);
    f.bereich.schnellerrefresh = 1;
    f.zoom.Figurzeichnen = [this] {
      aufrufe.push_back({Rahmensichtbar, Auswahlrahmen});
      f.Figurzeichnen();
    };
    // a few lines across the area, so that a wrong shift shows
    for (int k = 0; k < 12; ++k) linie(1000 + 17 * k, 1000, 1000 + 17 * k + 40, 1110);
    linie(990, 1050, 1300, 1050);
    Zoomfaktor = 1;
    ansicht(1000, 1000);
  }
  void TearDown() override { test::leerezeichnung(); }

  static void linie(double x1, double y1, double x2, double y2) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = 1;
    l.stift = 1;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  }
  // The view set and drawn in full; the bars follow without drawing.
  void ansicht(int32_t x, int32_t y) {
    Bildursprungx = x;
    Bildursprungy = y;
    f.zoom.hscrollbar.Position = x;
    f.zoom.vscrollbar.Position = y;
    Rahmensichtbar = 0;
    f.Figurzeichnen();
    aufrufe.clear();
  }
  platform::Image bild() { return *f.zeichenflaeche().image(); }
  // Pixels that are not white: the lines are on the picture.
  static int32_t gezeichnet(const platform::Image& a) {
    int32_t n = 0;
    for (int32_t y = 0; y < a.height(); ++y)
      for (int32_t x = 0; x < a.width(); ++x) n += a.pixel(x, y) != a.pixel(0, 0) ? 1 : 0;
    return n;
  }
  static bool gleich(const platform::Image& a, const platform::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int32_t y = 0; y < a.height(); ++y)
      for (int32_t x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
  }

  struct Aufruf {
    uint8_t rahmen;
    std::array<int32_t, 4> auswahlrahmen;
  };
  app::TFenster f;
  std::vector<Aufruf> aufrufe;
};

TEST_F(Rollen, NurDerHereingerollteStreifenWirdGezeichnet) {
  struct Fall {
    const char* name;
    bool waagerecht;
    int32_t schritt;
    std::array<int32_t, 4> streifen;  // area pixels: left, top, right, bottom
  } faelle[] = {
      {"rechts", true, 30, {170, 0, 200, 120}},
      {"links", true, -30, {0, 0, 30, 120}},
      {"runter", false, 25, {0, 95, 200, 120}},
      {"hoch", false, -25, {0, 0, 200, 25}},
  };
  for (uint8_t puffer : {0, 1})
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.name) + (puffer ? " über den Puffer" : " direkt"));
    f.bereich.schnellerrefresh = puffer;
    ansicht(1000, 1000);
    ASSERT_GT(gezeichnet(bild()), 100);
    if (fall.waagerecht)
      app::hscrollbarsetzen(f.zoom, 1000 + fall.schritt);
    else
      app::vscrollbarsetzen(f.zoom, 1000 + fall.schritt);
    const platform::Image gerollt = bild();
    const int32_t ux = Bildursprungx, uy = Bildursprungy;
    EXPECT_EQ(fall.waagerecht ? ux : uy, 1000 + fall.schritt);

    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].rahmen, 1);
    const auto& s = fall.streifen;
    const std::array<int32_t, 4> erwartet = {s[0] + ux, s[1] + uy, s[2] + ux, s[3] + uy};
    EXPECT_EQ(aufrufe[0].auswahlrahmen, erwartet);

    // the same view drawn in full
    ansicht(ux, uy);
    EXPECT_TRUE(gleich(gerollt, bild()));
  }
}

// The objects move by a fraction of a pixel: the picture cannot be moved by
// whole pixels, so the whole area is drawn, as a full repaint there draws it.
TEST_F(Rollen, WenigerAlsEinPixelZeichnetAllesNeu) {
  Zoomfaktor = 4;
  ansicht(1000, 1000);
  app::hscrollbarsetzen(f.zoom, 1001);  // 250.25 pixels: still 250
  EXPECT_EQ(Bildursprungx, 1001);
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_EQ(aufrufe[0].rahmen, 0);
  const platform::Image gerollt = bild();
  ansicht(1001, 1000);
  EXPECT_TRUE(gleich(gerollt, bild()));
}

TEST_F(Rollen, GanzNeuWoEinVerschobenesBildFalschSeinKann) {
  struct Fall {
    const char* name;
    std::function<void()> einstellen;
  } faelle[] = {
      {"Schraffuren gezeigt",
       [this] {
         f.el("SichtbareSchraffuren1").Enabled = true;
         f.el("Schraffuren1").Checked = true;
       }},
      {"Übersicht ohne Puffer",
       [this] {
         Uebersichtoffen = 1;
         f.bereich.schnellerrefresh = 0;
       }},
      {"kein optimierter Bildaufbau", [] { Optimierterbildaufbau = 0; }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    SetUp();
    f.el("SichtbareSchraffuren1").Enabled = false;
    f.el("Schraffuren1").Checked = false;
    fall.einstellen();
    app::hscrollbarsetzen(f.zoom, 1040);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].rahmen, 0);
    const platform::Image gerollt = bild();
    ansicht(1040, 1000);
    EXPECT_TRUE(gleich(gerollt, bild()));
  }
}

TEST_F(Rollen, AmEndeBleibtDieSichtAufDerEbene) {
  app::hscrollbarsetzen(f.zoom, 10000);
  EXPECT_EQ(Bildursprungx, 10000 - 200);
  app::vscrollbarsetzen(f.zoom, 10000);
  EXPECT_EQ(Bildursprungy, 10000 - 120);
}

}  // namespace
