// Whole pictures of many lines drawn by the render pass, held against their
// checksums: runs of plain lines of one colour mixed with colour changes,
// dashed, guide, band and wide lines, line ends, zero-length lines, lines
// leaving the picture and other entries between them, onto a print band and
// onto the back buffer (including what each intermediate blit shows).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "core/sichtbarkeit_dienste.h"
#include "durchgangszustand.h"
#include "testwuerfel.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::render;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::eintrag;

namespace linienbild_test {

constexpr int32_t Breite = 300, Hoehe = 200;

using Zufall = kv::test::Wuerfel;

// FNV-1a over the picture's bytes.
uint64_t pruefsumme(const Image& b) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t c : b.bits()) h = (h ^ c) * 1099511628211ull;
  return h;
}

class Linienbild : public ::testing::Test {
 protected:
  Image bild{Breite, Hoehe};

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    Stiftbreite[3] = 1.5;  // wide at zoom 0.5
    Fuellvorlageaktiv = Schraffurmusteraktiv = Druckausgabe = 0;
    fuellschalter = 0;
    Linienstildaten = {};
    Linienstilperiode = {};
    Linienstilperiode[2].anzahl = 2;  // style 2: 4 pixels on, 2 off at zoom 0.5
    Linienstildaten[2][1] = 8;
    Linienstildaten[2][2] = 4;
    for (int32_t y = 0; y < Hoehe; ++y)
      for (int32_t x = 0; x < Breite; ++x) bild.setPixel(x, y, 0xFFFFFF);
  }
  void TearDown() override {
    fortschrittgeaendert = nullptr;
    zeichenpufferzeigen = nullptr;
    kv::test::leerezeichnung();
  }

  // n entries in world units (zoom 0.5: the picture is 150 x 100 units);
  // mostly plain lines in runs of one colour. Guide lines also set the pen
  // mode back to copy.
  // `farbwechsel`: one line in so many takes a new colour (1: every line, as
  // in a plan of several colours).
  void zeichnunganlegen(int32_t n, bool hilfslinien = true, int32_t farbwechsel = 40) {
    Zufall z;
    const int32_t farben[] = {0x000000, 0x0000FF, 0xFF0000, 0x00A000};
    int32_t farbe = 0;
    for (int32_t k = 0; k < n; ++k) {
      if (z.bis(farbwechsel) == 0) farbe = farben[z.bis(4)];
      const int32_t sorte = z.bis(100);
      if (sorte == 0) {  // an arc between the lines
        auto& s = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
        s.mx = z.naechste() * 150, s.my = z.naechste() * 100, s.rx = s.ry = 2 + 10 * z.naechste();
        s.startwinkel = float(z.naechste() * 180), s.endwinkel = s.startwinkel + 120;
        s.linienart = 1, s.stift = 1, s.farbe = 0x808080;
        continue;
      }
      const double x = -10 + z.naechste() * 170, y = -10 + z.naechste() * 120;
      const double w = z.naechste() * 6.283185307179586, l = sorte == 1 ? 0 : z.naechste() * 15;
      auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
      s.x1 = x, s.y1 = y, s.x2 = x + l * std::cos(w), s.y2 = y + l * std::sin(w);
      s.linienart = 1, s.stift = 1, s.farbe = farbe;
      if (sorte == 2) s.linienart = 2;             // dashed
      if (sorte == 3 && hilfslinien) s.linienart = 52;  // guide line, dashed
      if (sorte == 4) s.stift = 3;                 // wide pen
      if (sorte == 5) s.stift = 101;               // band pen
      if (sorte == 6) s.attribut1 = 1;             // a line end at the start
      if (sorte == 7) s.attribut2 = 2;             // and one at the end
      if (sorte == 8) s.farbe = 0xFFFF;            // a single line of its own colour
    }
  }

  void zeichnen(RasterCanvas& leinwand, double zoom = 0.5, int32_t ox = 0, int32_t oy = 0) {
    objektbereichzeichnen(leinwand, 0, Objektanzahl, ox, oy, Breite, Hoehe, 0, 0, Breite, Hoehe, zoom, 1);
  }
};

TEST_F(Linienbild, DruckbandZeigtJedeLinieWieZuvor) {
  zeichnunganlegen(2500);
  RasterCanvas leinwand(bild, CanvasRole::PrintBand);
  int fortschritte = 0;
  fortschrittgeaendert = [&] { ++fortschritte; };
  zeichnen(leinwand);
  EXPECT_GT(fortschritte, 50);
  // lines just outside the band whose pens reach its edge rows and columns draw there
  EXPECT_EQ(pruefsumme(bild), 0x32126bd980386e1full);
}

TEST_F(Linienbild, ZeichenpufferZeigtBeiJedemBlitDasselbeBild) {
  zeichnunganlegen(2500);
  RasterCanvas leinwand(bild, CanvasRole::BackBuffer);
  std::vector<uint64_t> blits;
  zeichenpufferzeigen = [&] { blits.push_back(pruefsumme(bild)); };
  zeichnen(leinwand);
  const std::vector<uint64_t> erwartet = {5383232880188855670ull, 3390799438155740478ull, 1559942752688718146ull,
                                           1339882586271911013ull};
  EXPECT_EQ(blits, erwartet);
  EXPECT_EQ(pruefsumme(bild), 0x4b7d69217aead9feull);
}

TEST_F(Linienbild, XorStiftUndClipbereichBleibenWieZuvor) {
  // The XOR pen (where lines cross, each inverts the other) under a clip of
  // two rectangles.
  zeichnunganlegen(2500, false);
  RasterCanvas leinwand(bild, CanvasRole::PrintBand);
  kv::platform::Region r = kv::platform::Region::fromRect(10, 10, 140, 190);
  kv::platform::Region r2 = kv::platform::Region::fromRect(160, 40, 290, 120);
  leinwand.selectClipRegion(&r);
  leinwand.selectClipRegion(&r2, kv::platform::CombineMode::Or);
  leinwand.setPenMode(kv::platform::PenMode::Xor);
  zeichnen(leinwand);
  EXPECT_EQ(pruefsumme(bild), 0x4f2967ba1329f898ull);
}

// A raster canvas that watches the calls of the pass.
class Zaehlleinwand : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  int polylinien = 0, polypolylinien = 0;
  void polyline(const kv::platform::Point* p, int32_t n) override {
    ++polylinien;
    RasterCanvas::polyline(p, n);
  }
  void polyPolyline(const kv::platform::Point* p, const int32_t* z, int32_t n) override {
    ++polypolylinien;
    RasterCanvas::polyPolyline(p, z, n);
  }
};

TEST_F(Linienbild, AbgeleiteteLeinwandBekommtJedeLinieEinzeln) {
  // The same picture as on a plain canvas, and one call per visible line.
  for (int32_t k = 0; k < 200; ++k) {
    auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
    s.x1 = k % 140, s.y1 = k / 2, s.x2 = s.x1 + 7, s.y2 = s.y1 + 3 + k % 5;
    s.linienart = 1, s.stift = 1, s.farbe = k < 100 ? 0x0000FF : 0xFF0000;
  }
  Image schlicht = bild;
  RasterCanvas a(schlicht, CanvasRole::PrintBand);
  zeichnen(a);
  Zaehlleinwand b(bild, CanvasRole::PrintBand);
  zeichnen(b);
  EXPECT_EQ(b.polylinien, 200);
  EXPECT_EQ(b.polypolylinien, 0);
  EXPECT_TRUE(bild == schlicht);
}

TEST_F(Linienbild, JedeLinieEigenerFarbeWieEinzelnGezeichnet) {
  // Every line in a colour of its own choice (the batch then holds several
  // colours), between dashed, guide, wide and band lines, line ends and arcs:
  // the pass on a plain canvas against the same pass on a canvas that gets
  // each line by itself, on a print band and on the back buffer, at views
  // where the pens are thin, a few pixels and many pixels wide.
  zeichnunganlegen(3000, true, 1);
  struct Ansicht {
    double zoom;
    int32_t ox, oy;
  } ansichten[] = {{0.5, 0, 0}, {0.13, -40, 25}, {2.7, 30, 20}, {0.05, 60, 40}};
  for (const Ansicht& a : ansichten) {
    for (CanvasRole rolle : {CanvasRole::PrintBand, CanvasRole::BackBuffer}) {
      SCOPED_TRACE(testing::Message() << "zoom " << a.zoom << " role " << int(rolle));
      Image stapel = bild, einzeln = bild;
      RasterCanvas s(stapel, rolle);
      zeichnen(s, a.zoom, a.ox, a.oy);
      Zaehlleinwand e(einzeln, rolle);
      zeichnen(e, a.zoom, a.ox, a.oy);
      EXPECT_GT(e.polylinien, 30);  // the lines the view shows, each by itself
      EXPECT_TRUE(stapel == einzeln);
      EXPECT_EQ(s.pen(), e.pen());
      EXPECT_FALSE(stapel == bild);
    }
  }
}

}  // namespace linienbild_test
