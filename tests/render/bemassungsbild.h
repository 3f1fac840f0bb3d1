#pragma once
// A small raster picture for the dimension tests: black background, a canvas
// that records every text it draws, and the current-dimension settings reset
// to a plain style (1 mm per pixel, 8-pixel value text, 6-pixel tolerances).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/fontprovider.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "testfarben.h"

namespace kv::test {

constexpr int32_t Grau = 0xC0C0C0;

// A raster canvas that also keeps the texts drawn on it.
class Textleinwand : public platform::RasterCanvas {
 public:
  struct Text {
    int32_t x = 0, y = 0;
    std::string text;
    int32_t escapement = 0;
    platform::Color farbe = 0;
    int32_t zellhoehe = 0;
  };
  std::vector<Text> texte;

  using RasterCanvas::RasterCanvas;
  void extTextOut(int32_t x, int32_t y, uint32_t optionen, const platform::Rect* r, const std::string& t,
                  const int32_t* vorschuebe) override {
    texte.push_back({x, y, t, font().lfEscapement, textColor(), textMetrics().height});
    RasterCanvas::extTextOut(x, y, optionen, r, t, vorschuebe);
  }
};

// Settings of a plain dimension: arrows filled, value above the line, two
// decimals in millimetres, no prefixes, tolerances or after-text, pens 1
// pixel, extension lines and overshoots 0.
inline void massstilvorgeben() {
  using namespace kv::global;
  platform::setFontProvider(nullptr);
  core::setzedezimaltrennzeichen('.');
  Masspfeilart2 = 0;
  Pfeilgefuellt = 1;
  Masszahlposition2 = 0;
  Massschriftart2 = "Arial";
  Masstexthoehe2 = 5.8f;      // 8 pixels at 1 mm per pixel
  Toleranztexthoehe2 = 4.35f; // 6 pixels
  Masstextstil = 0;
  Masszahlformat = 2;
  Masseinheit = 1;
  Einheitenfaktor = 1;
  Einheitentext = "mm";
  Einheitanzeigen = 0;
  Dezimalanzeige = 0;
  Keinenullen2 = 0;
  Massstift2 = 1;
  Hilfsstift2 = 1;
  Pfeilstift2 = 1;
  Masslinienstil2 = 1;
  Pfeilgroesse2 = 8;
  Massueberstand2 = 0;
  Hilfsueberstand2 = 0;
  Hilfslaenge2 = 0;
  Platzmangelrechts2 = 0;
  Ohnemasslinie2 = 0;
  Kotendarstellung = 0;
  Massymbolgroesse = 0;
  Bezugsgroesse2 = 0;
  Bezugsgroessenmodus = 0;
  ZeichenR = ZeichenD = ZeichenM = ZeichenDurchmesser = 0;
  Zeichentilde = 0;
  Gradzeichen = 0;
  Toleranzplusminus = 0;
  Toleranznichthoch = 0;
  Toleranzoben.clear();
  Toleranzunten.clear();
  Vortext2.clear();
  Nachtext2.clear();
  Eingabetext.clear();
  Masstexteditiert = 0;
  Masstextpositionx = 0;
  Masstextpositiony = 0;
  Masslaenge2 = 0;
  Waagerechtemasszahl = 0;
  Editfarbe = Gruen;
  Editfarbedrucken = 0;
  Farbeausgegraut = 0;
  Farbehervorgehoben = 0;
  Masshintergrundfarbe = 0;
  Blinkphase = 0;
  Stiftanzeige = 0;
  Mittelpunktmarkierung = 0;
  Gummibandaktiv = 0;
  Funktionscode = 0;
  for (auto& b : render::Stiftpixelbreite) b = 1;
  Stiftfarbe[1] = Rot;  // terminators take their pen's colour while pens are not shown
}

class Bemassungsbild : public ::testing::Test {
 protected:
  platform::Image bild{64, 64};
  Textleinwand c{bild};

  char trenner_ = '.';
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    massstilvorgeben();
  }
  void TearDown() override { core::setzedezimaltrennzeichen(trenner_); }

  platform::Color px(int32_t x, int32_t y) const { return bild.pixel(x, y); }
  bool rot(int32_t x, int32_t y) const { return px(x, y) == platform::Color(Rot); }
  bool leer(int32_t x, int32_t y) const { return px(x, y) == 0; }
  // Pixels of colour `farbe` inside the rectangle (right and bottom included).
  int32_t zaehlen(platform::Color farbe, int32_t l = 0, int32_t o = 0, int32_t r = 63, int32_t u = 63) const {
    int32_t n = 0;
    for (int32_t y = o; y <= u; ++y)
      for (int32_t x = l; x <= r; ++x) n += px(x, y) == farbe;
    return n;
  }
  // The bounding box of the pixels of `farbe` (l, o, r, u); all -1 when none.
  platform::Rect rahmen(platform::Color farbe) const {
    platform::Rect b{-1, -1, -1, -1};
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x)
        if (px(x, y) == farbe) {
          if (b.left < 0 || x < b.left) b.left = x;
          if (b.top < 0) b.top = y;
          if (x > b.right) b.right = x;
          b.bottom = y;
        }
    return b;
  }
  // Some pixel within one pixel of (x, y) has `farbe`.
  bool nahe(double x, double y, platform::Color farbe = Rot) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int32_t px_ = int32_t(std::lround(x)) + dx, py_ = int32_t(std::lround(y)) + dy;
        if (px_ >= 0 && py_ >= 0 && px_ < 64 && py_ < 64 && px(px_, py_) == farbe) return true;
      }
    return false;
  }
  const Textleinwand::Text* text(size_t i = 0) const { return i < c.texte.size() ? &c.texte[i] : nullptr; }
};

}  // namespace kv::test
