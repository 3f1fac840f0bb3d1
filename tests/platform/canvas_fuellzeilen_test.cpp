// Fills on the raster canvas under a clip of one rectangle (each row's span
// written straight, the touched bounds marked once) against the same fills
// under a clip of several rectangles (each span cut to the clip and marked
// on its own): wide pens of the widths where the line routines change,
// lines of no length, polygons under both fill rules, ellipses, solid and
// hatched brushes, copy and XOR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "canvas_testbild.h"
#include "platform/rastercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace canvas_fuellzeilen_test {

constexpr int W = 420, H = 300;

struct Wuerfel {
  uint32_t s;
  int32_t bis(int32_t n) {
    s = s * 1664525u + 1013904223u;
    return int32_t((s >> 8) % uint32_t(n));
  }
};

// Draws the same random shapes onto a canvas.
void formenzeichnen(RasterCanvas& c, PenMode modus, BrushStyle pinsel) {
  Wuerfel z{99};
  const int32_t breiten[] = {2, 3, 4, 6, 11};
  const Color farben[] = {clBlack, clRed, 0x3366CC, 0x808080};
  for (int k = 0; k < 400; ++k) {
    const Color farbe = farben[z.bis(4)];
    c.setPen(Pen{farbe, breiten[z.bis(5)], PenStyle::Solid, modus});
    Brush b;
    b.style = pinsel;
    b.color = farben[z.bis(4)];
    c.setBrush(b);
    // kept away from the picture's last pixel, which one clip leaves out
    // (every shape ends at least 20 pixels before it)
    const int32_t x = z.bis(W - 50) - 30, y = z.bis(H - 50) - 30;
    switch (k % 5) {
      case 0:
      case 1: {  // a segment, sometimes of no length, sometimes long
        const int32_t l = k % 7 == 0 ? 0 : k % 11 == 0 ? 250 : 40;
        const Point p[2] = {{x, y},
                            {std::min(x + z.bis(2 * l + 1) - l, W - 20), std::min(y + z.bis(2 * l + 1) - l, H - 20)}};
        c.polyline(p, 2);
        break;
      }
      case 2: {  // a joined polyline
        const Point p[4] = {{x, y}, {x + z.bis(60), y + z.bis(20)}, {x + z.bis(30), y + z.bis(60)}, {x, y + 5}};
        c.polyline(p, 4);
        break;
      }
      case 3: {  // a self-crossing polygon under either fill rule
        c.setPolyFillMode(k % 2 ? FillMode::Winding : FillMode::Alternate);
        const Point p[5] = {{x, y}, {x + 40, y + 30}, {x, y + 30}, {x + 40, y}, {x + 20, y + 45}};
        c.polygon(p, 5);
        break;
      }
      default:
        c.ellipse(x, y, x + 4 + z.bis(20), y + 4 + z.bis(20));
        break;
    }
  }
}

TEST(CanvasFuellzeilen, EinRechteckWieMehrereRechtecke) {
  // the whole picture but its last pixel: a clip of two bands
  const Region ohneEcke = Region::combined(Region::fromRect(0, 0, W, H), Region::fromRect(W - 1, H - 1, W, H),
                                           CombineMode::Diff);
  // the last pixel itself stays as it was in both pictures
  for (PenMode modus : {PenMode::Copy, PenMode::Xor}) {
    for (BrushStyle pinsel : {BrushStyle::Solid, BrushStyle::Cross}) {
      SCOPED_TRACE(testing::Message() << "Modus " << int(modus) << " Pinsel " << int(pinsel));
      Image schnell = noise(W, H), allgemein = schnell;
      RasterCanvas cs(schnell), ca(allgemein);
      std::vector<Rect> geschrieben[2];
      ca.selectClipRegion(&ohneEcke);
      formenzeichnen(cs, modus, pinsel);
      formenzeichnen(ca, modus, pinsel);
      EXPECT_EQ(differing(schnell, allgemein).size(), 0u);
      EXPECT_GT(differing(schnell, noise(W, H)).size(), 20000u);
      // the bounds each reports as touched, shape by shape (fills marked
      // row by row and once have the same bounds)
      Image s2 = noise(W, H), a2 = s2;
      RasterCanvas ds(s2), da(a2);
      ds.setDamageListener([&](const Rect& r) { geschrieben[0].push_back(r); });
      da.setDamageListener([&](const Rect& r) { geschrieben[1].push_back(r); });
      da.selectClipRegion(&ohneEcke);
      formenzeichnen(ds, modus, pinsel);
      formenzeichnen(da, modus, pinsel);
      EXPECT_EQ(differing(s2, a2).size(), 0u);
      EXPECT_EQ(geschrieben[0], geschrieben[1]);
      EXPECT_GT(geschrieben[0].size(), 300u);
    }
  }
}

TEST(CanvasFuellzeilen, ZweiKantenWieVieleKanten) {
  // Rows crossed by two edges take a shortcut to the whole columns; with a
  // second polygon far to the right in the same rows they take the general
  // way. Corners on whole, half and quarter pixels put many crossings
  // exactly on whole columns; far-off places and nearly flat edges test the
  // margin of the shortcut.
  Wuerfel z{2024};
  const double versatz[] = {0, -0.5, 1000000.25, -3000000, 0.001};
  for (double vx : versatz) {
    for (int k = 0; k < 600; ++k) {
      // tall edges of every height: slopes like 1/49 leave the last bit to chance
      auto wert = [&](int32_t n) { return (z.bis(4 * n) - 2 * n) / 4.0; };
      std::vector<PointF> dreieck = {
          {vx + wert(60), wert(190)}, {vx + wert(60), wert(190)}, {vx + std::floor(wert(60)), std::floor(wert(190))}};
      if (k % 5 == 0) dreieck[1].y = dreieck[0].y + 0.001 * z.bis(3);  // nearly flat
      const double rechts = vx + 100000;
      const std::vector<PointF> fern = {{rechts, -100}, {rechts + 5, -100}, {rechts + 5, 100}, {rechts, 100}};
      std::vector<std::tuple<int32_t, int32_t, int32_t>> allein, mit;
      for (FillMode modus : {FillMode::Alternate, FillMode::Winding}) {
        allein.clear();
        mit.clear();
        scanPolygons({dreieck}, modus, -200, 200,
                     [&](int32_t y, int32_t x0, int32_t x1) { allein.emplace_back(y, x0, x1); });
        scanPolygons({dreieck, fern}, modus, -200, 200, [&](int32_t y, int32_t x0, int32_t x1) {
          if (x0 < int32_t(rechts) - 1) mit.emplace_back(y, x0, x1);
        });
        ASSERT_EQ(allein, mit) << "Versatz " << vx << " Dreieck " << k;
      }
    }
  }
}

TEST(CanvasFuellzeilen, KurzeSpannenTreffenGenauIhrePixel) {
  // The rows of a wide line: spans of one to thirty pixels in a solid
  // colour, at every place of a pixel's bytes within a machine word, each
  // over a row of another colour. Every pixel of the span takes the colour's
  // bytes, and no byte beside the span changes.
  const Color farben[] = {0x123456, clBlack, clWhite, 0x808080, 0x0000FF, 0xFEDCBA};
  const Color grund = 0x5A3C1E;
  Image bild(64, 4);
  RasterCanvas c(bild);
  for (Color farbe : farben) {
    Brush b;
    b.color = farbe;
    for (int32_t breite = 1; breite <= 30; ++breite) {
      for (int32_t x = 0; x < 8; ++x) {
        for (int32_t px = 0; px < 64; ++px) bild.setPixel(px, 1, grund);
        c.fillRect({x, 1, x + breite, 2}, b);
        for (int32_t px = 0; px < 64; ++px) {
          const bool innen = px >= x && px < x + breite;
          ASSERT_EQ(bild.pixel(px, 1), innen ? farbe : grund)
              << "Farbe " << std::hex << farbe << std::dec << ", Breite " << breite << ", ab " << x << ", Pixel " << px;
        }
      }
    }
  }
}

}  // namespace canvas_fuellzeilen_test
