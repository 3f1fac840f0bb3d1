// A page image drawn in strips, as the PDF export draws a sheet: each strip
// with the page's own zoom and origin on a raster canvas that holds only the
// strip's rows (RasterCanvas::setFirstRow), culled to the strip as the export
// culls it. Every strip must hold exactly the rows of the page drawn at once:
// at every shared view (zoom, origin), with hairlines and wide pens, texts,
// arcs and dashed lines, and with strip edges running through all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "pdf/device/bildobjekte.h"
#include "platform/rastercanvas.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "../render/durchgangszustand.h"
#include "testansichten.h"
#include "tests/pdf/bildpixel.h"
#include "tests/pdf/pdfausgabe.h"
#include "testwuerfel.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::eintrag;
using kv::test::Testansicht;

namespace streifenbild_test {

constexpr int32_t Seitenbreite = 300, Seitenhoehe = 230;

using kv::test::Wuerfel;

// Pen widths in pixels of the pens 1..8: hairline, below a pixel, between
// whole widths, wide and very wide (a strip of a few rows lies inside them).
constexpr double Stiftpixel[9] = {0, 1, 0.4, 1.5, 2, 3.5, 7, 16, 41};

class Streifenbild : public ::testing::TestWithParam<Testansicht> {
 protected:
  kv::test::Ansichtshalter ansicht;

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    ansicht.setzen(a());
    for (int p = 1; p <= 8; ++p) Stiftbreite[size_t(p)] = Stiftpixel[p] * a().zoom;
    Linienstildaten = {};
    Linienstilperiode = {};
    Linienstilperiode[2].anzahl = 2;  // style 2: dashes and gaps a few pixels long
    Linienstildaten[2][1] = 6;
    Linienstildaten[2][2] = 3;
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  const Testansicht& a() const { return GetParam(); }

  // Lines of every pen (many across the page, so that they cross every strip
  // edge), arcs, and texts of several sizes and angles, in pixels of the page.
  void seiteanlegen(uint64_t saat) {
    Wuerfel z{saat};
    const int32_t farben[] = {0x000000, 0x0000FF, 0xFF0000, 0x00A000, 0x808080};
    for (int32_t k = 0; k < 600; ++k) {
      const double x = -30 + z.naechste() * (Seitenbreite + 60), y = -30 + z.naechste() * (Seitenhoehe + 60);
      const int32_t farbe = farben[z.bis(5)];
      const int32_t sorte = z.bis(20);
      if (sorte == 0) {
        auto& s = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
        s.mx = a().weltx(x), s.my = a().welty(y);
        s.rx = s.ry = (3 + 40 * z.naechste()) * a().zoom;
        s.startwinkel = float(z.naechste() * 180), s.endwinkel = s.startwinkel + 150;
        s.linienart = 1, s.stift = int8_t(1 + z.bis(8)), s.farbe = farbe;
        continue;
      }
      if (sorte == 1) {
        Textzeilen[1] = "Streifen " + std::to_string(k);
        Textformate[1] = "0000";
        const float hoehe = float((4 + 30 * z.naechste()) * a().zoom);
        // the text's box as wide as its line (twelve characters)
        textanlegen("Arial", 1, a().weltx(x), a().welty(y), hoehe * 8, hoehe, float(z.bis(4) * 30), 0, farbe,
                    0xFFFFFF, 0, 0, 1, 100);
        Erstellstufe[Objektanzahl] = 1;
        continue;
      }
      const double l = sorte < 8 ? 400 * z.naechste() : 2 + 30 * z.naechste();
      const double w = z.naechste() * 6.283185307179586;
      auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
      s.x1 = a().weltx(x), s.y1 = a().welty(y);
      s.x2 = a().weltx(x + l * std::cos(w)), s.y2 = a().welty(y + l * std::sin(w));
      s.linienart = sorte == 9 ? 2 : 1;
      s.stift = int8_t(1 + z.bis(8));
      s.farbe = farbe;
    }
  }

  // The page drawn at once, as the export culls a page of one band.
  Image seite() {
    Image bild(Seitenbreite, Seitenhoehe);
    RasterCanvas leinwand(bild, CanvasRole::PrintBand);
    streifenzeichnen(leinwand, 0, Seitenhoehe);
    return bild;
  }

  // Rows y to y + n of the page on a strip canvas, as the export draws a strip.
  void streifenzeichnen(RasterCanvas& leinwand, int32_t y, int32_t n) {
    leinwand.setFirstRow(y);
    leinwand.setBrush(kv::platform::Brush{});
    leinwand.setPen(kv::platform::Pen{kv::platform::clWhite});
    leinwand.rectangle(0, y, Seitenbreite + 1, y + n + 1);
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, a().ursprungx, a().ursprungy, Seitenbreite,
                                      Seitenhoehe, 0, y - 100, Seitenbreite, y + n + 100, a().zoom, 1);
  }

  // The page in strips of `zeilen` rows on one strip bitmap, each strip's
  // rows compared with the page's; the rows that differ are counted.
  int32_t streifenvergleichen(const Image& ganz, int32_t zeilen) {
    Image streifen(Seitenbreite, zeilen);
    RasterCanvas leinwand(streifen, CanvasRole::PrintBand);
    int32_t abweichend = 0;
    for (int32_t y = 0; y < Seitenhoehe; y += zeilen) {
      const int32_t n = std::min(zeilen, Seitenhoehe - y);
      streifenzeichnen(leinwand, y, n);
      for (int32_t r = 0; r < n; ++r)
        for (int32_t x = 0; x < Seitenbreite; ++x)
          if (streifen.pixel(x, r) != ganz.pixel(x, y + r)) {
            ADD_FAILURE() << "strips of " << zeilen << " rows: first difference at " << x << "/" << y + r << ": "
                          << std::hex << streifen.pixel(x, r) << " against " << ganz.pixel(x, y + r);
            return ++abweichend;
          }
    }
    return abweichend;
  }
};

TEST_P(Streifenbild, StreifenGebenDieSeiteZeileFuerZeile) {
  seiteanlegen(0x2545F4914F6CDD1Dull);
  for (const bool stiftbreiten : {true, false}) {  // pens at their width, and hairlines
    SCOPED_TRACE(stiftbreiten ? "pens at their width" : "hairlines");
    Stiftanzeige = stiftbreiten ? 1 : 0;
    const Image ganz = seite();
    int32_t weiss = 0;
    for (int32_t y = 0; y < Seitenhoehe; ++y)
      for (int32_t x = 0; x < Seitenbreite; ++x) weiss += ganz.pixel(x, y) == 0xFFFFFFu;
    ASSERT_LT(weiss, Seitenbreite * Seitenhoehe * 9 / 10);  // the page is well covered
    // one row, a few (inside the widest pens and the texts), an odd height
    // and a strip of almost the page
    for (const int32_t zeilen : {1, 3, 17, 64, Seitenhoehe - 1}) EXPECT_EQ(streifenvergleichen(ganz, zeilen), 0);
  }
}

// The strips written as the export writes them (one image of indices into
// a table of the page's colours, the table growing strip by strip) give a
// reader the page drawn at once.
TEST_P(Streifenbild, StreifenAlsBildMitFarbtafelGebenDieSeite) {
  seiteanlegen(0x9E3779B97F4A7C15ull);
  Stiftanzeige = 1;
  const Image ganz = seite();
  std::vector<uint32_t> soll;
  for (int32_t y = 0; y < Seitenhoehe; ++y)
    for (int32_t x = 0; x < Seitenbreite; ++x) soll.push_back(ganz.pixel(x, y));
  for (const int32_t zeilen : {1, 17, 64}) {
    kv::testhilfe::Pdfausgabe o;
    o.CompressStreamMethod = kv::pdf::kpCompressFlate;
    kv::pdf::TKPImages bilder(&o);
    Image streifen(Seitenbreite, zeilen);
    RasterCanvas leinwand(streifen, CanvasRole::PrintBand);
    auto zeichnen = [&](int32_t y) -> const Image* {
      if (y >= Seitenhoehe) return nullptr;
      const int32_t n = std::min(zeilen, Seitenhoehe - y);
      streifenzeichnen(leinwand, y, n);
      return &streifen;
    };
    ASSERT_EQ(bilder.RegisterBands(Seitenbreite, Seitenhoehe, zeichnen, 2, true), 1);
    const kv::testhilfe::Bilddaten b = kv::testhilfe::letztesbild(o.text());
    EXPECT_NE(b.dict.find("/Indexed"), std::string::npos) << b.dict;
    EXPECT_TRUE(kv::testhilfe::bildpixel(b.dict, b.data, Seitenbreite, Seitenhoehe) == soll) << "strips of " << zeilen;
  }
}

TEST(Streifenleinwand, DerLeinwandpunktLiegtInDerSeite) {
  // Pixels read and set through the canvas are the page's: a strip from row
  // 40 on holds the page's row 45 in its row 5, and rows outside it are none.
  Image streifen(20, 10);
  RasterCanvas leinwand(streifen, CanvasRole::PrintBand);
  leinwand.setFirstRow(40);
  leinwand.fillRect({0, 40, 20, 50}, kv::platform::Brush{});
  leinwand.setPixel(3, 45, 0x0000FF);
  leinwand.setPixel(3, 39, 0x0000FF);  // above the strip: nothing
  leinwand.setPixel(3, 50, 0x0000FF);  // below it: nothing
  EXPECT_EQ(streifen.pixel(3, 5), 0x0000FFu);
  EXPECT_EQ(leinwand.pixel(3, 45), 0x0000FFu);
  EXPECT_EQ(streifen.pixel(3, 0), 0xFFFFFFu);
  EXPECT_EQ(streifen.pixel(3, 9), 0xFFFFFFu);
  EXPECT_EQ(leinwand.pixel(3, 5), kv::platform::CLR_INVALID);
  EXPECT_EQ(leinwand.clipBox().top, 40);
  EXPECT_EQ(leinwand.clipBox().bottom, 50);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Streifenbild, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<Testansicht>>);

}  // namespace streifenbild_test
