#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::core::Punktx;
using kv::core::Punkty;
using kv::platform::Brush;
using kv::platform::CanvasRole;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::platform::rgb;

namespace {

using kv::test::Weiss;
constexpr int32_t Schraffurfarbe = 0x0000FF;  // red

// A 64 x 64 target (or another size) with a plain background.
struct Fuellziel {
  Image bild;
  RasterCanvas leinwand;
  explicit Fuellziel(CanvasRole rolle = CanvasRole::BackBuffer, Color grund = Weiss, int32_t breite = 64,
                int32_t hoehe = 64)
      : bild(breite, hoehe), leinwand(bild, rolle) {
    leinwand.fillRect({0, 0, breite, hoehe}, Brush{grund});
  }
  Color px(int32_t x, int32_t y) const { return bild.pixel(x, y); }
  bool unberuehrt(Color grund = Weiss) const {
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, y) != grund) return false;
    return true;
  }
};

// The closed polygon of the given corners into the point buffer; returns n.
uint16_t polygon(const std::vector<std::pair<double, double>>& ecken) {
  uint16_t k = 0;
  for (const auto& [x, y] : ecken) {
    ++k;
    Punktx[k] = x;
    Punkty[k] = y;
  }
  ++k;
  Punktx[k] = ecken.front().first;
  Punkty[k] = ecken.front().second;
  return k;
}

uint16_t rechteck(double x1, double y1, double x2, double y2) { return polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}); }

// Hatch definitions by name, as the hatch files would give them.
std::map<std::string, TMBSchraffur> Definitionen;

TMBSchraffur familie(uint32_t winkel, std::vector<double> abstaende, uint8_t masstab = 0) {
  TMBSchraffur s;
  s.masstab = masstab;
  s.familien[1].richtung = winkel;
  for (size_t j = 0; j < abstaende.size(); ++j) {
    s.familien[1].linien[j + 1].aktiv = 1;
    s.familien[1].linien[j + 1].abstand = abstaende[j];
    s.familien[1].linien[j + 1].stift = 1;
  }
  return s;
}

class Fuellung : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::core::Bildaufbauzoom = 0.5;
    kv::core::Bildaufbaubreite = 64;
    kv::core::Bildaufbauhoehe = 64;
    Stiftanzeige = 1;
    Stiftpixelbreite.fill(1);
    Schraffuranzeige = 1;
    Randanzeige = 0;
    Makrozeichenblock = 0;
    DWGexportaktiv = DWGexportmodus = 0;
    Fuellvorlageaktiv = 0;
    Nurmarkierte = Metafileexportaktiv = 0;
    Objektkennbyte = 0;
    Objektkennwert = 0;
    Schraffurdrehung = 0;
    Schraffurmusteraktiv = 0;
    Schraffuraenderung = 0;
    Markierungaktiv = 0;
    Objektmassstab = 0;
    Massstab = 1;
    Texturnummer = 0;
    Texturdrehung = 0;
    Texturskalierung = 100;
    Texturgrenze = 0;
    Texturliste.clear();
    Transparenzbitmap.reset();
    Definitionen.clear();
    schraffurobjekt() = TMBSchraffur();
    schraffurdateilesen = [](TMBSchraffur& s, const std::string& name) {
      auto it = Definitionen.find(name);
      if (it == Definitionen.end()) return false;
      s = it->second;
      return true;
    };
  }
  void TearDown() override {
    schraffurdateilesen = nullptr;
    Transparenzbitmap.reset();
    Texturliste.clear();
  }

  void schraffieren(Fuellziel& z, uint16_t n, const std::string& name = "Test", uint8_t mitrand = 0,
                    int32_t randfarbe = 0) {
    flaecheschraffieren(z.leinwand, n, 1, -1, Schraffurfarbe, name, mitrand, randfarbe, 0);
  }
};

// Projections of the hatch pixels onto the lines' normal, measured from the
// target corner where the pattern starts, in pixels.
std::vector<double> schraffurprojektionen(const Fuellziel& z, double winkel) {
  const float t = static_cast<float>(360.0 - winkel);
  const double c = kv::core::cosinusgrad(t), s = kv::core::sinusgrad(t);
  const double w = z.bild.width(), h = z.bild.height();
  const double ex[4] = {0, w, w, 0}, ey[4] = {0, 0, h, h};
  double pmin = 1e300;
  for (int k = 0; k < 4; ++k) pmin = std::min(pmin, c * ey[k] - s * ex[k]);
  std::vector<double> p;
  for (int32_t y = 0; y < z.bild.height(); ++y)
    for (int32_t x = 0; x < z.bild.width(); ++x)
      if (z.px(x, y) == static_cast<Color>(Schraffurfarbe)) p.push_back(c * y - s * x - pmin);
  return p;
}

TEST_F(Fuellung, HatchLinesLieOnTheFamilyGridAtEachAngle) {
  // One line of 4 mm at 0.5 mm per pixel: a line every 8 pixels, the first
  // 8 pixels from the start corner; the rotation turns the family.
  struct Fall {
    uint32_t winkel;
    float drehung;
    double richtung;  // resulting direction
    size_t linien;    // lines crossing the square (11..53)
  };
  const Fall faelle[] = {
      {0, 0, 0, 5}, {90, 0, 90, 5}, {45, 0, 45, 7}, {135, 0, 135, 7}, {0, 90, 90, 5}, {0, -90, 270, 5},
      {30, 15, 45, 7},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "winkel " << f.winkel << " drehung " << f.drehung);
    Definitionen["Test"] = familie(f.winkel, {4});
    schraffurobjekt() = TMBSchraffur();
    Schraffurdrehung = f.drehung;
    Fuellziel z;
    schraffieren(z, rechteck(11, 11, 53, 53));
    const auto p = schraffurprojektionen(z, f.richtung);
    ASSERT_FALSE(p.empty());
    std::map<long, int> linien;
    for (double v : p) {
      const long k = std::lround(v / 8.0);
      EXPECT_NEAR(v, 8.0 * k, 1.3);
      ++linien[k];
    }
    size_t lange = 0;
    for (const auto& [k, anzahl] : linien) lange += anzahl >= 3;
    EXPECT_EQ(lange, f.linien);
    // The rotation is taken off the definition again.
    EXPECT_EQ(schraffurobjekt().familien[1].richtung, f.winkel);
  }
}

TEST_F(Fuellung, HatchRowsFollowSpacingsOffsetsAndScale) {
  struct Fall {
    const char* name;
    TMBSchraffur definition;
    double zoom, objektmassstab;
    std::set<int32_t> zeilen;
  };
  const Fall faelle[] = {
      {"ein Abstand", familie(0, {4}), 0.5, 0, {16, 24, 32, 40, 48}},
      // distances 1 and 3 (period 4) at 4 pixels per mm: 4, 16, 20, 32, 36, 48, 52
      {"zwei Abstaende", familie(0, {1, 3}), 0.25, 0, {16, 20, 32, 36, 48, 52}},
      // real-world spacing 500 at scale 1:100 = 5 mm
      {"massstaeblich", familie(0, {500}, 1), 0.5, 100, {20, 30, 40, 50}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Definitionen["Test"] = f.definition;
    schraffurobjekt() = TMBSchraffur();
    kv::core::Bildaufbauzoom = f.zoom;
    Objektmassstab = f.objektmassstab;
    Fuellziel z;
    schraffieren(z, rechteck(11, 11, 53, 53));
    std::set<int32_t> zeilen;
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x)
        if (z.px(x, y) == static_cast<Color>(Schraffurfarbe)) {
          zeilen.insert(y);
          EXPECT_TRUE(x >= 11 && x <= 53) << x << "," << y;
        }
    EXPECT_EQ(zeilen, f.zeilen);
    // each line runs from edge to edge
    for (int32_t y : f.zeilen) {
      EXPECT_EQ(z.px(12, y), static_cast<Color>(Schraffurfarbe)) << y;
      EXPECT_EQ(z.px(52, y), static_cast<Color>(Schraffurfarbe)) << y;
    }
  }
}

TEST_F(Fuellung, HatchDefinitionIsLoadedByNameAndReloadedAfterEdits) {
  Definitionen["Quer"] = familie(0, {4});
  Definitionen["Laengs"] = familie(90, {4});
  Fuellziel a;
  schraffieren(a, rechteck(11, 11, 53, 53), "Quer");
  EXPECT_EQ(schraffurobjekt().bezeichnung, "Quer");
  EXPECT_EQ(a.px(30, 16), static_cast<Color>(Schraffurfarbe));
  Fuellziel b;
  schraffieren(b, rechteck(11, 11, 53, 53), "Laengs");
  EXPECT_EQ(schraffurobjekt().bezeichnung, "Laengs");
  EXPECT_EQ(b.px(16, 30), static_cast<Color>(Schraffurfarbe));
  EXPECT_NE(b.px(30, 17), static_cast<Color>(Schraffurfarbe));
  // Edited definitions are read again even under the same name.
  Definitionen["Laengs"] = familie(0, {4});
  Schraffuraenderung = 1;
  Fuellziel c;
  schraffieren(c, rechteck(11, 11, 53, 53), "Laengs");
  EXPECT_EQ(Schraffuraenderung, 0);
  EXPECT_EQ(c.px(30, 16), static_cast<Color>(Schraffurfarbe));
  // A name that cannot be read draws no hatch lines, whatever was drawn
  // before it, and the next shape reads its own definition again.
  Fuellziel d;
  schraffieren(d, rechteck(11, 11, 53, 53), "Fehlt");
  EXPECT_TRUE(d.unberuehrt());
  EXPECT_NE(schraffurobjekt().bezeichnung, "Laengs");
  Fuellziel e;
  schraffieren(e, rechteck(11, 11, 53, 53), "Laengs");
  EXPECT_EQ(e.px(30, 16), static_cast<Color>(Schraffurfarbe));
  schraffurobjekt() = TMBSchraffur();
  Fuellziel f;
  schraffieren(f, rechteck(11, 11, 53, 53), "Fehlt");
  EXPECT_TRUE(f.unberuehrt());
}

TEST_F(Fuellung, SmallOrOffTargetHatchesDrawNothing) {
  Definitionen["Test"] = familie(0, {1});
  const int32_t rand = 0x00FF00;
  {
    SCOPED_TRACE("2 pixels wide: neither hatch nor border");
    Fuellziel z;
    schraffieren(z, rechteck(20, 10, 22, 50), "Test", 1, rand);
    EXPECT_TRUE(z.unberuehrt());
  }
  {
    SCOPED_TRACE("beyond the 50-pixel margin");
    Fuellziel z;
    schraffieren(z, rechteck(120, 120, 200, 200), "Test", 1, rand);
    EXPECT_TRUE(z.unberuehrt());
    Fuellziel f;
    flaecheschraffieren(f.leinwand, rechteck(-300, 10, -100, 50), 1, -1, 0xFF0000, "", 1, rand, 0);
    EXPECT_TRUE(f.unberuehrt());
  }
  {
    SCOPED_TRACE("3 pixels wide is hatched and bordered");
    Fuellziel z;
    schraffieren(z, rechteck(20, 10, 23, 50), "Test", 1, rand);
    EXPECT_EQ(z.px(20, 30), static_cast<Color>(rand));
  }
}

TEST_F(Fuellung, HatchesSwitchedOffDependOnTarget) {
  Definitionen["Test"] = familie(0, {4});
  Schraffuranzeige = 0;
  Objektkennbyte = 1;
  Objektkennwert = 0x00FFFF;  // yellow background fill
  const int32_t rand = 0x00FF00;
  auto zaehlen = [](const Fuellziel& z, Color c) {
    int n = 0;
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) n += z.px(x, y) == c;
    return n;
  };
  {
    SCOPED_TRACE("screen: only the background fill");
    Fuellziel z(CanvasRole::BackBuffer);
    schraffieren(z, rechteck(11, 11, 53, 53), "Test", 1, rand);
    EXPECT_EQ(z.px(30, 30), 0x00FFFFu);
    EXPECT_EQ(zaehlen(z, Schraffurfarbe), 0);
    EXPECT_EQ(zaehlen(z, rand), 0);
  }
  {
    SCOPED_TRACE("screen with borders shown: fill and border, no hatch");
    Randanzeige = 1;
    Fuellziel z(CanvasRole::BackBuffer);
    schraffieren(z, rechteck(11, 11, 53, 53), "Test", 1, rand);
    EXPECT_EQ(zaehlen(z, Schraffurfarbe), 0);
    EXPECT_EQ(z.px(11, 30), static_cast<Color>(rand));
    Randanzeige = 0;
  }
  for (CanvasRole rolle : {CanvasRole::Printer, CanvasRole::PrintBand}) {
    SCOPED_TRACE("printing still hatches");
    Fuellziel z(rolle);
    schraffieren(z, rechteck(11, 11, 53, 53), "Test", 1, rand);
    EXPECT_EQ(z.px(30, 16), static_cast<Color>(Schraffurfarbe));
    EXPECT_EQ(z.px(30, 30), 0x00FFFFu);
    EXPECT_EQ(z.px(11, 30), static_cast<Color>(rand));
  }
}

TEST_F(Fuellung, HatchListSamplesAreDrawnAtFourPixelsPerMillimetreUnturned) {
  Definitionen["Test"] = familie(0, {4});
  Schraffurdrehung = 90;
  Fuellziel l;
  Schraffurlistenleinwand = &l.leinwand;
  schraffieren(l, rechteck(11, 11, 53, 53));
  Schraffurlistenleinwand = nullptr;
  std::set<int32_t> zeilen;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x)
      if (l.px(x, y) == static_cast<Color>(Schraffurfarbe)) zeilen.insert(y);
  EXPECT_EQ(zeilen, (std::set<int32_t>{16, 32, 48}));
}

TEST_F(Fuellung, OutlineOnlyForPositiveStyles) {
  Fuellziel z;
  flaecheschraffieren(z.leinwand, rechteck(10, 10, 50, 50), 1, 1, 0xFF0000, "", 0, 0, 0);
  EXPECT_EQ(z.px(10, 30), 0xFF0000u);
  EXPECT_EQ(z.px(30, 10), 0xFF0000u);
  EXPECT_EQ(z.px(30, 30), Weiss);
}

TEST_F(Fuellung, SolidFillWithAndWithoutBorder) {
  {
    Fuellziel z;
    flaecheschraffieren(z.leinwand, rechteck(10, 10, 50, 50), 1, -1, 0xFF0000, "", 0, 0, 0);
    EXPECT_EQ(z.px(30, 30), 0xFF0000u);
    EXPECT_EQ(z.px(10, 10), 0xFF0000u);
    EXPECT_EQ(z.px(55, 30), Weiss);
  }
  {
    // 3-pixel border pen in the border colour.
    Stiftpixelbreite[1] = 3;
    Fuellziel z;
    flaecheschraffieren(z.leinwand, rechteck(10, 10, 50, 50), 1, -1, 0xFF0000, "", 1, 0x00FF00, 0);
    EXPECT_EQ(z.px(30, 30), 0xFF0000u);
    EXPECT_EQ(z.px(9, 30), 0x00FF00u);
    EXPECT_EQ(z.px(11, 30), 0x00FF00u);
  }
}

TEST_F(Fuellung, TransparentFillsBlendInsideTheShapeOnly) {
  const Color grund = rgb(40, 80, 120);
  const uint8_t fr = 200, fg = 100, fb = 0;
  const int32_t fuellfarbe = static_cast<int32_t>(rgb(fr, fg, fb));
  auto erwartet = [&](uint32_t t) {
    if (t == 0 || t == 255) return rgb(fr, fg, fb);
    auto m = [t](double f, double a) { return uint8_t(std::nearbyint((t * f + (255 - t) * a) / 256)); };
    return rgb(m(fr, 40), m(fg, 80), m(fb, 120));
  };
  for (CanvasRole rolle : {CanvasRole::BackBuffer, CanvasRole::Other}) {
    for (uint32_t t : {0u, 1u, 128u, 254u, 255u}) {
      for (bool mitarbeitsbitmap : {true, false}) {
        SCOPED_TRACE(testing::Message() << "rolle " << int(rolle) << " t " << t << " bitmap " << mitarbeitsbitmap);
        if (mitarbeitsbitmap)
          Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
        else
          Transparenzbitmap.reset();
        Fuellziel z(rolle, grund);
        // the area the canvas reports: the window shows only that of a lone entry
        kv::platform::Rect gemeldet;
        z.leinwand.setDamageListener([&](const kv::platform::Rect& r) { gemeldet = kv::platform::unite(gemeldet, r); });
        // a triangle: its box also holds pixels outside the shape
        flaecheschraffieren(z.leinwand, polygon({{10, 10}, {50, 10}, {10, 50}}), 1, -1, fuellfarbe, "", 0, 0,
                            static_cast<uint8_t>(t));
        EXPECT_EQ(z.px(15, 15), erwartet(t));
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{15, 15}, std::pair{49, 10}, std::pair{10, 49}})
          EXPECT_TRUE(gemeldet.contains(x, y)) << x << "," << y;
        EXPECT_EQ(z.px(45, 45), grund);
        EXPECT_EQ(z.px(60, 30), grund);
      }
    }
  }
  // t = 128 over white lies about half-way.
  Fuellziel w;
  Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
  flaecheschraffieren(w.leinwand, rechteck(10, 10, 50, 50), 1, -1, 0x000000, "", 0, 0, 128);
  EXPECT_EQ(w.px(30, 30), rgb(127, 127, 127));
}

TEST_F(Fuellung, TextureTileIsTurnedByTheTextureRotation) {
  // A 2 x 1 picture, red left, blue right, as a 4 x 2 tile (64 mm at 16 mm per pixel).
  auto bild = std::make_shared<Image>(2, 1);
  bild->setPixel(0, 0, 0x0000FF);
  bild->setPixel(1, 0, 0xFF0000);
  Texturliste = {bild};
  Texturnummer = 1;
  kv::core::Bildaufbauzoom = 16;
  // expected colour at (x, y) for 0..3 quarter turns
  const std::function<Color(int32_t, int32_t)> muster[4] = {
      [](int32_t x, int32_t) { return x % 4 < 2 ? 0x0000FFu : 0xFF0000u; },
      [](int32_t, int32_t y) { return y % 4 < 2 ? 0x0000FFu : 0xFF0000u; },
      [](int32_t x, int32_t) { return x % 4 < 2 ? 0xFF0000u : 0x0000FFu; },
      [](int32_t, int32_t y) { return y % 4 < 2 ? 0xFF0000u : 0x0000FFu; },
  };
  const std::pair<int16_t, int> faelle[] = {{0, 0},   {45, 1},  {90, 1},  {91, 2},   {180, 2},  {181, 3},
                                            {270, 3}, {-90, 3}, {-180, 2}, {-270, 1}, {-45, 0}};
  for (const auto& [drehung, viertel] : faelle) {
    SCOPED_TRACE(testing::Message() << "drehung " << drehung);
    Texturdrehung = drehung;
    Fuellziel z;
    flaecheschraffieren(z.leinwand, rechteck(8, 8, 40, 40), 1, -1, 0x00FF00, "", 0, 0, 0);
    for (int32_t y = 8; y < 40; ++y)
      for (int32_t x = 8; x < 40; ++x) ASSERT_EQ(z.px(x, y), muster[viertel](x, y)) << x << "," << y;
    EXPECT_EQ(z.px(45, 20), Weiss);
    EXPECT_EQ(z.leinwand.brush().style, kv::platform::BrushStyle::Solid);
  }
}

TEST_F(Fuellung, TextureTileIsLimitedOnPrintersWithTheTextureLimit) {
  auto bild = std::make_shared<Image>(2, 1);
  bild->setPixel(0, 0, 0x0000FF);
  bild->setPixel(1, 0, 0xFF0000);
  Texturliste = {bild};
  Texturnummer = 1;
  kv::core::Bildaufbauzoom = 0.1;  // a 640-pixel tile
  kv::core::Bildaufbaubreite = 400;
  Texturgrenze = 1;
  Fuellziel drucker(CanvasRole::Printer, Weiss, 400, 64);
  flaecheschraffieren(drucker.leinwand, rechteck(2, 2, 398, 40), 1, -1, 0x00FF00, "", 0, 0, 0);
  // 147 x 74 tile: red left half, blue right half, red again from 147
  EXPECT_EQ(drucker.px(72, 10), 0x0000FFu);
  EXPECT_EQ(drucker.px(74, 10), 0xFF0000u);
  EXPECT_EQ(drucker.px(146, 10), 0xFF0000u);
  EXPECT_EQ(drucker.px(147, 10), 0x0000FFu);
  EXPECT_EQ(drucker.px(200, 50), Weiss);  // outside the shape
  EXPECT_FALSE(drucker.leinwand.hasClip());
  Fuellziel schirm(CanvasRole::BackBuffer, Weiss, 400, 64);
  flaecheschraffieren(schirm.leinwand, rechteck(2, 2, 398, 40), 1, -1, 0x00FF00, "", 0, 0, 0);
  EXPECT_EQ(schirm.px(300, 10), 0x0000FFu);
  EXPECT_EQ(schirm.px(330, 10), 0xFF0000u);
}

TEST(Bitmapdrehen90, TurnsClockwise) {
  Image b(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) b.setPixel(x, y, Color(10 * y + x + 1));
  bitmapdrehen90(b);
  ASSERT_EQ(b.width(), 2);
  ASSERT_EQ(b.height(), 3);
  // the old top row becomes the right column, read downwards
  EXPECT_EQ(b.pixel(1, 0), 1u);
  EXPECT_EQ(b.pixel(1, 2), 3u);
  EXPECT_EQ(b.pixel(0, 0), 11u);
  EXPECT_EQ(b.pixel(0, 2), 13u);
}

}  // namespace
