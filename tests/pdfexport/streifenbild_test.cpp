// A page image drawn in strips, as the PDF export draws a sheet: each strip
// with the page's own zoom and origin on a raster canvas that holds only the
// strip's rows (RasterCanvas::setFirstRow), culled to the strip as the export
// culls it. Every strip must hold exactly the rows of the page drawn at once:
// at every shared view (zoom, origin), with hairlines and wide pens, texts,
// arcs and dashed lines, and with strip edges running through all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "pdf/device/bildobjekte.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/rastercanvas.h"
#include "platform/region.h"
#include "render/freihand.h"
#include "render/fuellung.h"
#include "render/linienrenderer.h"
#include "render/schraffur.h"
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
using kv::render::Texturliste;
using kv::render::TMBSchraffur;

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

  // Pixels of the page as world values divided by the zoom (as pictures
  // and metafiles are stored).
  double bx(double x) const { return a().weltx(x) / Zoomfaktor; }
  double by(double y) const { return a().welty(y) / Zoomfaktor; }
  void punkte(std::initializer_list<std::pair<double, double>> p) {
    Punktanzahl = 0;
    for (const auto& [x, y] : p) {
      ++Punktanzahl;
      Punktx[Punktanzahl] = x;
      Punkty[Punktanzahl] = y;
    }
  }
  // A picture whose every pixel differs from its neighbours' (rows and
  // columns of their own colours), so that a row taken from the wrong place shows.
  static Image muster(int32_t b, int32_t h) {
    Image bild(b, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < b; ++x) bild.setPixel(x, y, kv::platform::rgb(uint8_t(7 * x), uint8_t(11 * y), uint8_t(x * y)));
    return bild;
  }
  void bild(const Image& b, double x1, double y1, double x2, double y2, double x3, double y3, uint8_t maske = 0) {
    bitmapanlegen(0, b, bx(x1), by(y1), bx(x2), by(y2), bx(x3), by(y3), maske);
    Erstellstufe[Objektanzahl] = 1;
  }
  void verlauf(uint8_t art, int32_t f1, int32_t f2, uint8_t transparenz) {
    verlaufanlegen(art, f1, f2, 0, 0);
    Erstellstufe[Objektanzahl] = 1;
    setzetransparenz(Objektanzahl, transparenz);
  }
  // A filled polygon of the points, with a hatch or texture when given.
  void flaeche(std::initializer_list<std::pair<double, double>> p, int32_t farbe, uint8_t transparenz,
               const std::string& schraffur = {}, int16_t textur = 0) {
    punkte(p);
    Zeichenlinienstil = -1;
    polygonanlegen(farbe, 0);
    Erstellstufe[Objektanzahl] = 1;
    setzetransparenz(Objektanzahl, transparenz);
    if (!schraffur.empty()) setzeschraffur(Objektanzahl, schraffur);
    // a tile of about 20 pixels at every zoom
    if (textur) setzetextur(Objektanzahl, textur, 0, uint8_t(std::clamp(std::lround(2000 * a().zoom / 64), 1L, 255L)));
  }
  // A recorded picture with a clip region, shapes and a text.
  void metafile(double x1, double y1, double x2, double y2, double x3, double y3) {
    kv::platform::Metafile mf;
    {
      kv::platform::MetafileCanvas c(mf, 400, 300);
      const kv::platform::Region r = kv::platform::Region::fromRect(20, 10, 380, 290);
      c.selectClipRegion(&r);
      c.setPen(kv::platform::Pen{0x0000FF, 5});
      c.setBrush(kv::platform::Brush{0x00C0FF});
      c.rectangle(-50, -40, 330, 250);
      c.setBrush(kv::platform::Brush{0xA03000});
      c.ellipse(150, 60, 420, 320);
      c.extTextOut(40, 120, 0, nullptr, "Streifen", nullptr);
      c.finish();
    }
    metafileanlegen(0, std::move(mf), bx(x1), by(y1), bx(x2), by(y2), bx(x3), by(y3));
    Erstellstufe[Objektanzahl] = 1;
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

// Pictures, gradients, fills, textures, hatches, recorded pictures and
// freehand strokes cross the strip edges as well: each kind alone on the
// page, drawn in strips, gives the page drawn at once.
TEST_P(Streifenbild, BilderVerlaeufeUndFlaechenGebenDieSeiteZeileFuerZeile) {
  kv::test::Zeichnungsgrundstand grundstand;
  Transparenz = 1;
  Texturanzeige = 1;
  Texturliste = {std::make_shared<const Image>(muster(16, 16))};
  TMBSchraffur schraffur;
  schraffur.familien[1].richtung = 30;
  schraffur.familien[1].linien[1] = {};
  schraffur.familien[1].linien[1].aktiv = 1;
  schraffur.familien[1].linien[1].abstand = 4 * a().zoom;  // 4 pixels apart
  schraffur.familien[1].linien[1].stift = 1;
  kv::render::schraffurdateilesen = [&](TMBSchraffur& s, const std::string&) {
    s = schraffur;
    return true;
  };
  kv::render::schraffurobjekt() = TMBSchraffur();
  struct Seitenwert {  // set by a case as the export sets it for a page
    ~Seitenwert() { kv::render::Freihandseitenwert.reset(); }
  } seitenwert;
  struct Fall {
    const char* name;
    std::function<void()> anlegen;
  };
  const double b = Seitenbreite, h = Seitenhoehe;
  const Fall faelle[] = {
      {"picture over most of the page", [&] { bild(muster(37, 29), 10, 8, b - 20, 8, 10, h - 12); }},
      {"picture from above the page", [&] { bild(muster(23, 41), 40, -60, 200, -60, 40, h - 70); }},
      {"picture with its transparent colour", [&] { bild(muster(19, 17), 5, 30, 240, 30, 5, 215, 1); }},
      {"turned picture", [&] { bild(muster(31, 27), 60, -20, 290, 70, 0, 190); }},
      {"pictures with an alpha mask",
       [&] {
         Image maske(24, 20);  // opaque, half and clear columns
         for (int32_t y = 0; y < 20; ++y)
           for (int32_t x = 0; x < 24; ++x) maske.setPixel(x, y, x < 8 ? 0x0000FF : x < 16 ? 0x000080 : 0x000030);
         bild(muster(24, 20), 10, 5, 280, 5, 10, 220, 1);
         setzebitmapmaske(Objektanzahl, &maske);
         bild(muster(24, 20), 40, 10, 290, 90, 0, 200, 1);
         setzebitmapmaske(Objektanzahl, &maske);
       }},
      {"gradients",
       [&] {
         punkte({{20, 10}, {20, 220}, {250, 220}});
         verlauf(1, 0x0000FF, 0xFF8000, 0);
         punkte({{150, 5}, {295, 5}, {295, 225}, {150, 225}, {200, 100}, {250, 100}, {250, 130}, {200, 130}});
         verlauf(2, 0x00FF00, 0x800080, 0);
         punkte({{10, 120}, {140, 100}, {120, 228}, {30, 200}, {70, 160}});
         verlauf(3, 0x204060, 0xF0E0D0, 0);
       }},
      {"transparent gradients",
       [&] {
         punkte({{5, 5}, {5, 225}, {280, 225}});
         verlauf(1, 0x0000FF, 0x00FF00, 128);
         punkte({{100, 20}, {290, 60}, {250, 220}, {60, 200}, {170, 120}});
         verlauf(3, 0xFF0000, 0x00FFFF, 90);
       }},
      {"fills", [&] {
         flaeche({{10, 10}, {290, 40}, {200, 225}, {20, 180}}, 0x3080C0, 0);
         flaeche({{50, -20}, {280, 100}, {100, 228}}, 0x00A000, 100);
       }},
      {"texture", [&] { flaeche({{8, 12}, {292, 5}, {270, 226}, {15, 200}}, 0, 0, {}, 1); }},
      {"hatch", [&] { flaeche({{8, 12}, {292, 5}, {270, 226}, {15, 200}}, 0x000080, 0, "STREIFEN"); }},
      {"lines and arcs of symbol and dot line types",
       [&] {
         kv::render::linienmustercodesvorbelegen();
         for (int32_t k = 0; k < 34; ++k) {
           auto& l = eintrag(Linienliste, &linientabelleerweitern, artLinie);
           l.x1 = a().weltx(-10 + 9 * k), l.y1 = a().welty(-15);
           l.x2 = a().weltx(40 + 7 * k), l.y2 = a().welty(h + 15);
           l.linienart = int16_t(k % 5 == 0 ? 11 : 91 + k), l.stift = int8_t(1 + k % 6), l.farbe = 0x000000;
           auto& r = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
           r.mx = a().weltx(b / 2), r.my = a().welty(h / 2);
           r.rx = r.ry = (12 + 3 * k) * a().zoom;
           r.startwinkel = 0, r.endwinkel = 360;
           r.linienart = int16_t(91 + (k + 7) % 34), r.stift = 2, r.farbe = 0x0000C0;
         }
       }},
      {"recorded pictures",
       [&] {
         metafile(10, -15, 280, -15, 10, 215);
         metafile(40, 30, 260, 90, 0, 200);
       }},
      {"freehand lines and circles",
       [&] {
         kv::render::Freihandseitenwert = 4711u;  // as the export sets it for a page
         const int16_t stile[] = {10, 41, 42};
         for (int32_t k = 0; k < 26; ++k) {
           auto& l = eintrag(Linienliste, &linientabelleerweitern, artLinie);
           l.x1 = a().weltx(5 + 11 * k), l.y1 = a().welty(-8 + (k % 7) * 9);
           l.x2 = a().weltx(290 - 10 * k), l.y2 = a().welty(h + 6 - (k % 5) * 11);
           l.linienart = stile[k % 3], l.stift = int8_t(1 + k % 8), l.farbe = 0x000000 + 0x030004 * k;
         }
         for (int32_t k = 0; k < 12; ++k) {
           auto& r = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
           r.mx = a().weltx(40 + 18 * k), r.my = a().welty(20 + 16 * k);
           r.rx = r.ry = (20 + 7 * k) * a().zoom;
           r.startwinkel = 0, r.endwinkel = 360;
           r.linienart = stile[(k + 1) % 3], r.stift = int8_t(1 + k % 8), r.farbe = 0x0000C0;
         }
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::durchgangvorbereiten();
    ansicht.setzen(a());
    f.anlegen();
    const Image ganz = seite();
    int32_t weiss = 0;
    for (int32_t y = 0; y < Seitenhoehe; ++y)
      for (int32_t x = 0; x < Seitenbreite; ++x) weiss += ganz.pixel(x, y) == 0xFFFFFFu;
    EXPECT_LT(weiss, Seitenbreite * Seitenhoehe * 9 / 10);  // drawn over much of the page
    for (const int32_t zeilen : {1, 17, 64, Seitenhoehe - 1}) EXPECT_EQ(streifenvergleichen(ganz, zeilen), 0);
  }
  kv::render::schraffurdateilesen = nullptr;
  kv::render::schraffurobjekt() = TMBSchraffur();
  Texturliste.clear();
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
