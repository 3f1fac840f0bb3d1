// The render pass's fast paths against its general path at every shared test
// view: the same plan drawn onto a plain raster canvas (plain lines gathered
// and drawn together, thin and wide pens by their own routines) and onto a
// canvas that gets every line by itself through the general polyline, pixel
// for pixel. The plan is laid out in pixels of the picture and converted to
// world units with the view's own zoom and origin, so every view shows
// crossings, lines leaving the picture, lines shorter than a pixel and lines
// of no length; the pens are set from pixel widths so that each view meets
// the widths where the line routines change (one pixel, two, a few, many).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/texte.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "durchgangszustand.h"
#include "testansichten.h"
#include "testwuerfel.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::eintrag;
using kv::test::Testansicht;

namespace ansichtenbild_test {

constexpr int32_t Bildbreite = 320, Bildhoehe = 220;

using kv::test::Wuerfel;

// A raster canvas that is handed each line by itself: the pass draws through
// the general routines only.
class Einzelleinwand : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  int32_t polylinien = 0;
  void polyline(const kv::platform::Point* p, int32_t n) override {
    ++polylinien;
    RasterCanvas::polyline(p, n);
  }
};

// Pen widths in pixels of the pens 1..8 (0.4 is below a pixel, 1.4 and 2.6
// round to the neighbouring whole widths).
constexpr double Stiftpixel[9] = {0, 1, 0.4, 1.4, 2, 2.6, 3, 6, 11};

struct Stiftfall {
  const char* name;
  bool stiftanzeige;      // pens shown at their width
  bool mindeststiftbreite;  // every pen at least three pixels
};
const Stiftfall Stiftfaelle[] = {
    {"Stiftbreiten", true, false},
    {"Haarlinien", false, false},
    {"Mindestens drei Pixel", true, true},
};

class Ansichtenbild : public ::testing::TestWithParam<std::tuple<Testansicht, Stiftfall>> {
 protected:
  kv::test::Ansichtshalter ansicht;

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    ansicht.setzen(a());
    const Stiftfall& f = std::get<1>(GetParam());
    Stiftanzeige = f.stiftanzeige ? 1 : 0;
    Mindeststiftbreite = f.mindeststiftbreite ? 1 : 0;
    for (int p = 1; p <= 8; ++p) Stiftbreite[size_t(p)] = Stiftpixel[p] * a().zoom;
    Stiftbreite[101] = 4 * a().zoom;  // a band pen four pixels wide
    Fuellvorlageaktiv = Schraffurmusteraktiv = Druckausgabe = 0;
    fuellschalter = 0;
    Linienstildaten = {};
    Linienstilperiode = {};
    Linienstilperiode[2].anzahl = 2;  // style 2: dashes and gaps a few pixels long at every view
    Linienstildaten[2][1] = 6;
    Linienstildaten[2][2] = 3;
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  const Testansicht& a() const { return std::get<0>(GetParam()); }

  // n entries laid out in pixels of the picture (with a margin around it).
  // `farbwechsel`: one line in so many takes a new colour.
  void plananlegen(int32_t n, int32_t farbwechsel, uint64_t saat) {
    Wuerfel z{saat};
    const int32_t farben[] = {0x000000, 0x0000FF, 0xFF0000, 0x00A000, 0x808080};
    int32_t farbe = 0;
    for (int32_t k = 0; k < n; ++k) {
      if (z.bis(farbwechsel) == 0) farbe = farben[z.bis(5)];
      const int32_t sorte = z.bis(60);
      const double x = -40 + z.naechste() * (Bildbreite + 80), y = -40 + z.naechste() * (Bildhoehe + 80);
      if (sorte == 0) {  // an arc between the lines
        auto& s = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
        s.mx = a().weltx(x), s.my = a().welty(y);
        s.rx = s.ry = (3 + 30 * z.naechste()) * a().zoom;
        s.startwinkel = float(z.naechste() * 180), s.endwinkel = s.startwinkel + 120;
        s.linienart = 1, s.stift = int8_t(1 + z.bis(8)), s.farbe = 0x808080;
        continue;
      }
      // lengths in pixels: none, below a pixel, short, across the picture
      const double laengen[] = {0, 0.3 * z.naechste(), 1 + 4 * z.naechste(), 5 + 60 * z.naechste(),
                                400 * z.naechste()};
      const double l = laengen[sorte < 8 ? sorte % 4 : 1 + z.bis(4)];
      const double w = z.naechste() * 6.283185307179586;
      auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
      s.x1 = a().weltx(x), s.y1 = a().welty(y);
      s.x2 = a().weltx(x + l * std::cos(w)), s.y2 = a().welty(y + l * std::sin(w));
      s.linienart = 1, s.stift = int8_t(1 + z.bis(8)), s.farbe = farbe;
      if (sorte == 8) s.linienart = 2;    // dashed
      if (sorte == 9) s.linienart = 52;   // guide line, dashed
      if (sorte == 10) s.stift = 101;     // band pen
      if (sorte == 11) s.attribut1 = 1;   // a line end at the start
      if (sorte == 12) s.attribut2 = 2;   // and one at the end
      if (sorte == 13) s.farbe = 0xFFFF;  // a single line of its own colour
    }
  }

  // The plan through the fast paths and through the general one, on a print
  // band and on the back buffer: the same pixels and the same pen after.
  void vergleichen() {
    for (CanvasRole rolle : {CanvasRole::PrintBand, CanvasRole::BackBuffer}) {
      SCOPED_TRACE(testing::Message() << "Rolle " << int(rolle));
      Image leer(Bildbreite, Bildhoehe);
      for (int32_t y = 0; y < Bildhoehe; ++y)
        for (int32_t x = 0; x < Bildbreite; ++x) leer.setPixel(x, y, 0xFFFFFF);
      Image schnell = leer, allgemein = leer;
      RasterCanvas s(schnell, rolle);
      zeichnen(s);
      Einzelleinwand e(allgemein, rolle);
      zeichnen(e);
      EXPECT_GT(e.polylinien, 100);  // the lines the view shows, each by itself
      EXPECT_FALSE(schnell == leer);
      int32_t abweichend = 0, erstesx = -1, erstesy = -1;
      for (int32_t y = 0; y < Bildhoehe; ++y)
        for (int32_t x = 0; x < Bildbreite; ++x)
          if (schnell.pixel(x, y) != allgemein.pixel(x, y)) {
            if (abweichend++ == 0) erstesx = x, erstesy = y;
          }
      EXPECT_EQ(abweichend, 0) << "first at " << erstesx << "/" << erstesy;
      EXPECT_EQ(s.pen(), e.pen());
    }
  }

  void zeichnen(RasterCanvas& leinwand) {
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, a().ursprungx, a().ursprungy, Bildbreite,
                                      Bildhoehe, 0, 0, Bildbreite, Bildhoehe, a().zoom, 1);
  }
};

TEST_P(Ansichtenbild, LinienInFarbfolgenWieEinzelnGezeichnet) {
  // runs of one colour: the fast path draws a run of thin lines in an order
  // of its own
  plananlegen(4000, 40, 0x2545F4914F6CDD1Dull);
  vergleichen();
}

TEST_P(Ansichtenbild, JedeLinieEigenerFarbeWieEinzelnGezeichnet) {
  // a colour per line, as in a plan of several colours
  plananlegen(4000, 1, 0x9E3779B97F4A7C15ull);
  vergleichen();
}

TEST_P(Ansichtenbild, LinienOhneLaengeZeigenDenStift) {
  // Lines of no length (or shorter than half a pixel) leave a dot as wide as
  // the pen, a one-pixel pen nothing: as the general path draws them, and as
  // a round line cap does on paper. First the widest pen alone: a dot of
  // about its width.
  Image bild(Bildbreite, Bildhoehe);
  RasterCanvas leinwand(bild, CanvasRole::PrintBand);
  leinwand.fillRect({0, 0, Bildbreite, Bildhoehe}, kv::platform::Brush{});
  auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
  s.x1 = s.x2 = a().weltx(100.2), s.y1 = s.y2 = a().welty(80.3);
  s.linienart = 1, s.stift = 8, s.farbe = 0x0000FF;
  zeichnen(leinwand);
  const int32_t breite = Stiftanzeige == 1 ? 11 : 1;
  EXPECT_EQ(leinwand.pixel(100, 80), Stiftanzeige == 1 ? 0x0000FFu : 0xFFFFFFu);
  EXPECT_EQ(leinwand.pixel(100 + breite / 2 - 1, 80), Stiftanzeige == 1 ? 0x0000FFu : 0xFFFFFFu);
  EXPECT_EQ(leinwand.pixel(100 + breite, 80), 0xFFFFFFu);
  // then many, with every pen, among lines shorter than half a pixel
  Wuerfel z{7};
  for (int32_t k = 0; k < 300; ++k) {
    auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
    const double x = 10 + z.naechste() * (Bildbreite - 20), y = 10 + z.naechste() * (Bildhoehe - 20);
    s.x1 = s.x2 = a().weltx(x), s.y1 = s.y2 = a().welty(y);
    if (k % 2) s.x2 = a().weltx(x + 0.2);
    s.linienart = 1, s.stift = int8_t(1 + k % 8), s.farbe = k % 3 ? 0x0000FF : 0;
  }
  vergleichen();
}

// Where each kind of entry lands at a view: laid out in pixels, converted to
// world units by the view, drawn by the pass with the view's zoom and origin.
class Ansichtslage : public ::testing::TestWithParam<Testansicht> {
 protected:
  static constexpr int32_t B = 160, H = 110;
  static constexpr int32_t Rot = 0x0000FF;
  kv::test::Ansichtshalter ansicht;
  Image bild{B, H};

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    ansicht.setzen(GetParam());
    Stiftbreite.fill(GetParam().zoom);  // one pixel at every view
    weiss();
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  const Testansicht& a() const { return GetParam(); }
  void weiss() {
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < B; ++x) bild.setPixel(x, y, 0xFFFFFF);
  }
  void zeichnen(CanvasRole rolle, int32_t links = 0, int32_t oben = 0, int32_t rechts = B, int32_t unten = H) {
    RasterCanvas leinwand(bild, rolle);
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, a().ursprungx, a().ursprungy, B, H, links, oben,
                                      rechts, unten, a().zoom, 1);
  }
  // Red pixels in x0..x1, y0..y1 (inclusive).
  int32_t rot(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    int32_t n = 0;
    for (int32_t y = std::max(y0, 0); y <= std::min(y1, H - 1); ++y)
      for (int32_t x = std::max(x0, 0); x <= std::min(x1, B - 1); ++x) n += bild.pixel(x, y) == uint32_t(Rot);
    return n;
  }
};

TEST_P(Ansichtslage, JedeArtLiegtWoDieAnsichtSieHinlegt) {
  auto& l = eintrag(Linienliste, &linientabelleerweitern, artLinie);
  l.x1 = a().weltx(10), l.y1 = a().welty(10), l.x2 = a().weltx(50), l.y2 = a().welty(10);
  l.linienart = 1, l.stift = 1, l.farbe = Rot;
  auto& k = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
  k.mx = a().weltx(100), k.my = a().welty(30), k.rx = k.ry = 12 * a().zoom;
  k.startwinkel = 0, k.endwinkel = 360, k.linienart = 1, k.stift = 1, k.farbe = Rot;
  auto& t = eintrag(Textliste, &textetabelleerweitern, artText);
  t.x = a().weltx(30), t.y = a().welty(70), t.zeilenanzahl = 1, t.schriftart = "Arial";
  t.texthoehe = float(14 * a().zoom), t.rahmenbreite = float(40 * a().zoom);
  t.farbe = Rot, t.hintergrundfarbe = Rot;
  t.zeilen[1] = "WW";
  t.formate[1] = "00";

  zeichnen(CanvasRole::BackBuffer);
  EXPECT_EQ(rot(10, 10, 49, 10), 40);  // the line, its end pixel left out
  EXPECT_EQ(rot(0, 9, B - 1, 9) + rot(0, 11, B - 1, 11), 0);
  EXPECT_GT(rot(87, 17, 113, 43), 40);   // the circle round its centre
  EXPECT_EQ(rot(96, 26, 104, 34), 0);    // and nothing inside
  EXPECT_EQ(rot(87, 12, 113, 15), 0);    // nor above it
  EXPECT_GT(rot(20, 50, 90, 100), 0);    // the text near its place
  EXPECT_EQ(rot(0, 0, 5, H - 1), 0);     // left of everything

  // a window that holds none of them: culled on the screen; on paper lines
  // and texts are drawn all the same
  weiss();
  zeichnen(CanvasRole::BackBuffer, 140, 90, B, H);
  EXPECT_EQ(rot(0, 0, B - 1, H - 1) - rot(140, 90, B - 1, H - 1), 0);
  weiss();
  zeichnen(CanvasRole::Printer, 140, 90, B, H);
  EXPECT_EQ(rot(10, 10, 49, 10), 40);  // lines and texts, not arcs
  EXPECT_GT(rot(20, 50, 90, 100), 0);
  EXPECT_EQ(rot(87, 17, 113, 43), 0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Ansichtslage, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<Testansicht>>);

INSTANTIATE_TEST_SUITE_P(Ansichten, Ansichtenbild,
                         ::testing::Combine(::testing::ValuesIn(kv::test::Testansichten),
                                            ::testing::ValuesIn(Stiftfaelle)),
                         [](const auto& info) {
                           return "Ansicht" + std::to_string(info.index / std::size(Stiftfaelle)) + "_Stift" +
                                  std::to_string(info.index % std::size(Stiftfaelle));
                         });

}  // namespace ansichtenbild_test
