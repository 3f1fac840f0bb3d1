// The drawings of the PDF export fuzz target's seeds (fuzz/corpus/pdfexport/
// "saat_verlaeufe.kxz", "saat_bemassungen.kxz", "saat_winkelbemassungen.kxz",
// "saat_bogenlaenge.kxz", "saat_vierpunktwinkel.kxz", "saat_schraffur.kxz",
// "saat_schraffurlinien.kxz"), made by the program's
// own writer: gradients of every kind the gradient tool draws, laid out as the
// tool lays their points, some in HLS, some transparent, some turned,
// dimensions of several kinds, angles and arc lengths among them, and hatched
// areas. Each drawing is written and read back through the drawing file's
// writer and reader, and every entry must come back as it was: a gradient
// keeps its points, its two outlines, its code and its transparency. With
// KV_SAATORDNER naming a folder the files are written there (the seeds are
// made so; the emergency copy's form, without preview, keeps them small).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "edit/drehen.h"
#include "files/datenstrom.h"
#include "files/zeichnungsdatei.h"
#include "layers/ebenen.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/renderer.h"
#include "dokumentgrundstand.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// What a drawing's entries hold that the round trip must keep: gradients
// with every point, dimensions with their points and kind.
std::string saatabbild() {
  std::ostringstream o;
  o << std::hexfloat;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    o << i << " art " << int(core::Objektart[i]) << ":";
    if (core::Objektart[i] == core::artVerlauf) {
      const core::Tpolygondaten& p = core::polygonsatz(i);
      o << " code " << int(p.verlaufart) << " n " << p.anzahl << " m " << p.anzahl2 << " farben " << p.farbe << " "
        << p.verlauffarbe << " transparenz " << int(p.transparenz);
      for (int k = 0; k < p.anzahl; ++k) o << " (" << p.punktex[size_t(k)] << "," << p.punktey[size_t(k)] << ")";
    } else if (core::Objektart[i] == core::artBemassung) {
      const core::tmessdaten& m = core::bemassungssatz(i);
      o << " art " << int(m.art) << " " << m.x1 << " " << m.y1 << " " << m.x2 << " " << m.y2 << " " << m.x3 << " "
        << m.y3 << " " << m.x4 << " " << m.y4 << " [" << m.masstext << "]";
    }
    o << "\n";
  }
  return o.str();
}

class Pdfexportsaaten : public ::testing::Test {
 public:
  kv::test::Zeichnungsgrundstand grundstand_;
  kv::test::Dokumentgrundstand dokument_;
  kv::test::Globalsicherung sicherung_;
  platform::MessageBoxRecorder meldungen_;

  void SetUp() override {
    sicherung_.sichern(Undotiefe, Notsicherungaktiv, Blattanzahl, Blattdaten, Blattname, Blattbreite, Blatthoehe,
                       Blattx, Blatty, Massstab, Planteilmassstab, Zeichenfarbe, Zweitfarbe, Eingabetext);
    kv::test::leerezeichnung();
    core::undozuruecksetzen();
    Undotiefe = 50;
    core::Undoschritt = 1;
    // one sheet of 80 x 80 mm at the origin: the page the target prints
    Blattanzahl = 1;
    Blattname[1] = "Blatt 1";
    Blattdaten[1] = {0, 0, 80, 80};
    Blattx = 0, Blatty = 0, Blattbreite = 80, Blatthoehe = 80;
    Massstab = 1;
    Planteilmassstab.fill(0);  // the layers at the drawing's scale
    // the layers of a new drawing: layer 1 showing its sub-layer 1, which the
    // file carries (a drawing showing no sub-layer prints a blank page)
    layers::neueebenen();
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  static void stempel() { core::setzeerstellstempel(core::Objektanzahl, 1); }

  // A gradient of kind `art` over the points given (world), two outlines
  // when `erste` > 0 (the first `erste` of them the first outline).
  static int32_t verlauf(uint8_t art, const std::vector<std::pair<double, double>>& punkte, uint8_t hls,
                         uint8_t gegen, int32_t farbe1, int32_t farbe2, uint8_t transparenz, int32_t erste = 0) {
    for (size_t k = 0; k < punkte.size(); ++k) {
      core::Punktx[k + 1] = core::pixelx(punkte[k].first);
      core::Punkty[k + 1] = core::pixely(punkte[k].second);
    }
    core::Punktanzahl = uint16_t(erste > 0 ? erste : int32_t(punkte.size()));
    core::Punktanzahl2 = uint16_t(erste > 0 ? punkte.size() : 0);
    const int32_t vorher = core::Objektanzahl;
    core::verlaufanlegen(art, farbe1, farbe2, hls, gegen);
    core::Punktanzahl2 = 0;
    EXPECT_EQ(core::Objektanzahl, vorher + 1) << int(art);
    stempel();
    if (transparenz) core::setzetransparenz(core::Objektanzahl, transparenz);
    return core::Objektanzahl;
  }

  // n points on the circle about (mx, my), starting straight below it.
  static std::vector<std::pair<double, double>> ring(int n, double mx, double my, double r) {
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n;
      p.emplace_back(mx + r * std::sin(a), my + r * std::cos(a));
    }
    return p;
  }

  // Turns entry i by `winkel` degrees about (cx, cy) as "Drehen" turns it.
  static void drehen(int32_t i, double cx, double cy, double winkel) {
    core::markierungaufheben();
    core::setzemarkierung(i, 1);
    edit::objektedrehen(0, cx, cy, winkel);
    core::setzemarkierung(i, 0);
  }

  void verlaeufeanlegen() {
    // linear: axis P1 P2, far side through P3, closed (the tool's five points)
    verlauf(1, {{4, 4}, {24, 4}, {24, 18}, {4, 18}, {4, 4}}, 0, 0, 0x0000FF, 0xFFFF00, 0);
    const int32_t linear = verlauf(1, {{30, 4}, {50, 4}, {50, 18}, {30, 18}, {30, 4}}, 1, 0, 0x00FF00, 0xFF00FF, 0);
    drehen(linear, 40, 11, 30);
    // rectangular: outer and inner rectangle, in HLS the other way round
    verlauf(2, {{56, 4}, {76, 4}, {76, 20}, {56, 20}, {62, 9}, {70, 9}, {70, 15}, {62, 15}}, 1, 1, 0xFF0000,
            0x00FFFF, 0);
    // polygon with n corners: outline, then its centre
    auto eck = ring(6, 14, 32, 9);
    eck.push_back(eck.front());
    eck.emplace_back(14, 32);
    const int32_t polygon = verlauf(3, eck, 0, 0, 0xFF8000, 0x004080, 128);
    drehen(polygon, 14, 32, 45);
    // spline gradient
    verlauf(4, {{30, 26}, {42, 24}, {50, 34}, {40, 42}, {32, 38}, {30, 26}}, 0, 0, 0x808000, 0xFFFFFF, 0);
    // circular: 36 points on the circle and its centre
    auto kreis = ring(36, 66, 33, 9);
    kreis.emplace_back(66, 33);
    verlauf(5, kreis, 1, 0, 0x0000A0, 0xFFC0C0, 60);
    // radial: outer and inner ring of 36 points each, transparent and turned
    auto radial = ring(36, 16, 60, 11);
    for (const auto& p : ring(36, 19, 62, 3)) radial.push_back(p);
    const int32_t r = verlauf(6, radial, 0, 0, 0xC00000, 0xFFFF80, 200);
    drehen(r, 16, 60, 120);
    // over two polygons: the first outline, then the second behind it
    verlauf(7, {{30, 50}, {50, 50}, {50, 70}, {30, 70}, {36, 56}, {44, 56}, {44, 64}, {36, 64}, {36, 56}}, 0, 0,
            0x2040FF, 0xFFE000, 0, 4);
    const int32_t zwei = verlauf(
        7, {{56, 50}, {76, 50}, {76, 70}, {56, 70}, {62, 56}, {70, 56}, {70, 64}, {62, 64}}, 1, 0, 0x00C000,
        0xC000C0, 90, 4);
    drehen(zwei, 66, 60, 60);
  }

  // The dimension style of an empty home (put back after the test).
  void bemassungsstilvorgeben() {
    sicherung_.sichern(Masslinienueberstand, Masslinienstift, Hilfslinienstift, Masshilfslinienlaenge,
                       Masshilfslinienueberstand, Begrenzungsgroesse, Begrenzungsstift, Massschriftart,
                       Masstexthoehe);
    Masslinienueberstand = 1.5f;
    Masslinienstift = Hilfslinienstift = Begrenzungsstift = 3;
    Masshilfslinienlaenge = Masshilfslinienueberstand = 2.5f;
    Begrenzungsgroesse = 1.414f;
    Massschriftart = "Arial";
    Masstexthoehe = 3.5f;
  }

  void bemassungenanlegen() {
    bemassungsstilvorgeben();
    auto masz = [](uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
      Eingabetext.clear();
      const int32_t vorher = core::Objektanzahl;
      core::bemassunganlegen(art, 0x000080, core::pixelx(x1), core::pixely(y1), core::pixelx(x2), core::pixely(y2),
                             core::pixelx(x3), core::pixely(y3), core::pixelx(x4), core::pixely(y4), 0, 0);
      EXPECT_EQ(core::Objektanzahl, vorher + 1) << int(art);
      stempel();
      core::bemassungssatz(core::Objektanzahl).texthoehe = 3.5f;
    };
    masz(core::bemStrecke, 5, 10, 35, 10, 5, 4, 35, 4);
    masz(core::bemHorizontal, 40, 12, 75, 18, 40, 6, 75, 6);
    masz(core::bemVertikal, 6, 20, 12, 45, 2, 20, 2, 45);
    masz(core::bemPfeilStrecke, 20, 30, 45, 40, 20, 30, 45, 40);
    masz(core::bemRadius, 60, 40, 70, 48, 60, 40, 70, 48);
    masz(core::bemDurchmesser, 20, 62, 40, 62, 20, 62, 40, 62);
    masz(core::bemKote, 55, 70, 55, 70, 60, 74, 60, 74);
  }

  // An area as the area tool makes it, with the line style turned negative
  // while the shape is added (with a line style of its own a shape draws its
  // outline only, and its hatch never), hatched with `schraffur` turned by
  // `drehung` degrees, bordered when `rand`.
  void flaeche(const std::vector<std::pair<double, double>>& ecken, const std::string& schraffur, float drehung,
               bool rand) {
    sicherung_.sichern(Zeichenlinienstil);
    Zeichenlinienstil = int16_t(-1);
    for (size_t k = 0; k < ecken.size(); ++k) {
      core::Punktx[k + 1] = core::pixelx(ecken[k].first);
      core::Punkty[k + 1] = core::pixely(ecken[k].second);
    }
    core::Punktx[ecken.size() + 1] = core::Punktx[1];
    core::Punkty[ecken.size() + 1] = core::Punkty[1];
    core::Punktanzahl = uint16_t(ecken.size() + 1);
    const int32_t vorher = core::Objektanzahl;
    core::polygonanlegen(0x004000, 0);
    Zeichenlinienstil = 1;
    core::Punktanzahl = 0;
    EXPECT_EQ(core::Objektanzahl, vorher + 1);
    stempel();
    core::setzeschraffur(core::Objektanzahl, schraffur);
    core::setzeschraffurdrehung(core::Objektanzahl, drehung);
    core::setzerand(core::Objektanzahl, rand ? 1 : 0);
  }

  // Writes the drawing as the emergency copy writes it, reads it back, and
  // checks that every entry came back; returns the bytes.
  std::string rundreise(const std::string& name) {
    const std::string vorher = saatabbild();
    files::Dateischreiber s;
    Notsicherungaktiv = 1;  // the emergency copy's form: no preview picture
    files::zeichnungerzeugen(s, name);
    Notsicherungaktiv = 0;
    const std::string bytes = s.daten();
    kv::test::leerezeichnung();
    core::undozuruecksetzen();
    files::zeichnungladendaten(bytes, name);
    EXPECT_EQ(Ladefehler, 0);
    EXPECT_TRUE(meldungen_.shown.empty());
    EXPECT_EQ(saatabbild(), vorher) << name;
    if (const char* ordner = std::getenv("KV_SAATORDNER"))
      EXPECT_TRUE(platform::dateisicherschreiben((std::filesystem::path(ordner) / name).string(), bytes));
    return bytes;
  }
};

TEST_F(Pdfexportsaaten, VerlaeufeKommenMitAllenPunktenZurueck) {
  verlaeufeanlegen();
  ASSERT_EQ(core::Objektanzahl, 9);
  const std::string bytes = rundreise("saat_verlaeufe.kxz");
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) EXPECT_GE(core::polygonsatz(i).anzahl, 5) << i;
  EXPECT_EQ(core::polygonsatz(8).anzahl2, 4);
  EXPECT_EQ(core::polygonsatz(9).verlaufart, core::verlaufartpacken(7, 1, 0));
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}

// A shape hatched with a shipped hatch ("Beton", named without the
// installation's code, which the reader of any installation gives it) and
// bordered, and one hatched with two families at an angle, both areas.
TEST_F(Pdfexportsaaten, SchraffurKommtZurueck) {
  flaeche({{6, 6}, {50, 6}, {50, 40}, {6, 40}}, "Beton", 0, true);
  flaeche({{20, 46}, {74, 50}, {60, 76}, {10, 70}}, "Kreuzschraffur", 30, true);
  const std::string bytes = rundreise("saat_schraffur.kxz");
  ASSERT_EQ(core::Objektanzahl, 2);
  std::string name;
  core::holeschraffur(1, name);
  EXPECT_EQ(name.substr(0, 7), "Beton()");
  for (int32_t i = 1; i <= 2; ++i) EXPECT_LT(core::holelinienart(i), 0) << i;  // areas, not outlines
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}

// An area without border hatched with a shipped hatch of two families, turned:
// its hatch lines are all it draws.
TEST_F(Pdfexportsaaten, SchraffurOhneRandKommtZurueck) {
  flaeche({{8, 8}, {70, 12}, {62, 72}, {12, 64}}, "Kreuzschraffur", 20, false);
  const std::string bytes = rundreise("saat_schraffurlinien.kxz");
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_LT(core::holelinienart(1), 0);
  uint8_t rand = 1;
  core::holerand(1, rand);
  EXPECT_EQ(rand, 0);
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}

// An angle, arc-length or four-position angle dimension (the world points;
// for an angle the legs' length as the fourth value and the vertex as the
// text's place).
void winkelmasz(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                double tx, double ty) {
  Eingabetext.clear();
  const int32_t vorher = core::Objektanzahl;
  core::bemassunganlegen(art, 0x800000, core::pixelx(x1), core::pixely(y1), core::pixelx(x2), core::pixely(y2),
                         core::pixelx(x3), core::pixely(y3), x4, y4, tx, ty);
  EXPECT_EQ(core::Objektanzahl, vorher + 1) << int(art);
  core::setzeerstellstempel(core::Objektanzahl, 1);
  core::bemassungssatz(core::Objektanzahl).texthoehe = 3.5f;
}
// an arc about (60, 60) from (70, 60) to (60, 70), its dimension arc 4 further out
void bogenlaengenmasz() {
  winkelmasz(core::bemBogenlaenge, 70, 60, 74, 60, 60, 70, core::pixelx(60), core::pixely(74), 0, 0);
}
// vertex (10, 50), legs through (30, 50) and (20, 67), the arc through (22, 58)
void vierpunktwinkelmasz() {
  winkelmasz(core::bemWinkel2, 10, 50, 30, 50, 20, 67, core::pixelx(22), core::pixely(58), 0, 0);
}

// Angles with their legs and arc (the vertex at the text's place, the legs'
// length as the fourth value), arc lengths, and angles by four positions.
TEST_F(Pdfexportsaaten, WinkelbemassungenKommenZurueck) {
  bemassungsstilvorgeben();
  const double laenge = core::pixelx(15) - core::pixelx(0);
  // the vertex (20, 20) also as the text's place; legs 15 long
  winkelmasz(core::bemWinkel, 20, 20, 36, 20, 30, 30, laenge, laenge, core::pixelx(20), core::pixely(20));
  winkelmasz(core::bemWinkel, 60, 16, 74, 24, 52, 30, laenge, laenge, core::pixelx(60), core::pixely(16));
  bogenlaengenmasz();
  vierpunktwinkelmasz();
  ASSERT_EQ(core::Objektanzahl, 4);
  const std::string bytes = rundreise("saat_winkelbemassungen.kxz");
  EXPECT_EQ(core::bemassungssatz(1).art, core::bemWinkel);
  EXPECT_EQ(core::bemassungssatz(4).art, core::bemWinkel2);
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}

// An arc length alone and an angle by four positions alone: on the ink list
// each must draw on its own, so the replay sees that their renderers draw
// (in the drawing of all angles the other angles' ink would hide a failure).
void einzelnewinkelbemassung(Pdfexportsaaten& t, const std::string& datei, void (*anlegen)(), uint8_t art) {
  t.bemassungsstilvorgeben();
  anlegen();
  ASSERT_EQ(core::Objektanzahl, 1);
  const std::string bytes = t.rundreise(datei);
  EXPECT_EQ(core::bemassungssatz(1).art, art);
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}
TEST_F(Pdfexportsaaten, BogenlaengeAllein) {
  einzelnewinkelbemassung(*this, "saat_bogenlaenge.kxz", bogenlaengenmasz, core::bemBogenlaenge);
}
TEST_F(Pdfexportsaaten, VierpunktwinkelAllein) {
  einzelnewinkelbemassung(*this, "saat_vierpunktwinkel.kxz", vierpunktwinkelmasz, core::bemWinkel2);
}

TEST_F(Pdfexportsaaten, BemassungenKommenZurueck) {
  bemassungenanlegen();
  ASSERT_EQ(core::Objektanzahl, 7);
  const std::string bytes = rundreise("saat_bemassungen.kxz");
  EXPECT_LT(bytes.size(), size_t(90000));  // the document tables, no preview
}

// A gradient over two outlines in HLS the other way round (code 157), as the
// gradient tool lays its points: the outer outline of four points, the inner
// one of five (closed). Written and read back by the drawing file's writer and
// reader it keeps the split between its outlines and draws as before, at any
// zoom.
TEST_F(Pdfexportsaaten, ZweiUmrisseInHlsGegenUhrzeigerBehaltenIhreTeilung) {
  sicherung_.sichern(Verlaufanzeige, Stiftanzeige);
  Verlaufanzeige = 1;
  Stiftanzeige = 0;
  const int32_t i = verlauf(7, {{4, 4}, {60, 4}, {60, 60}, {4, 60}, {22, 20}, {44, 22}, {42, 44}, {20, 42}, {22, 20}},
                            1, 1, 0x2040FF, 0xFFE000, 0, 4);
  ASSERT_EQ(core::polygonsatz(i).verlaufart, 157);
  ASSERT_EQ(core::polygonsatz(i).anzahl2, 4);
  auto bild = [](double zoom) {
    const int32_t g = int32_t(std::lround(64 / zoom));
    platform::Image b(g, g);
    for (int32_t y = 0; y < g; ++y)
      for (int32_t x = 0; x < g; ++x) b.setPixel(x, y, 0xFFFFFF);
    platform::RasterCanvas leinwand(b);
    render::objektbereichzeichnen(leinwand, 1, core::Objektanzahl, 0, 0, g, g, 0, 0, g, g, zoom, 1);
    return b;
  };
  const double zooms[] = {1, 0.4};  // drawing units per pixel
  std::vector<platform::Image> vorher;
  for (double z : zooms) vorher.push_back(bild(z));
  rundreise("saat_verlauf157.kxz");
  ASSERT_EQ(core::Objektanzahl, 1);
  EXPECT_EQ(core::polygonsatz(1).verlaufart, 157);
  EXPECT_EQ(core::polygonsatz(1).anzahl, 9);
  EXPECT_EQ(core::polygonsatz(1).anzahl2, 4);
  for (size_t z = 0; z < std::size(zooms); ++z) {
    const platform::Image nachher = bild(zooms[z]);
    int32_t anders = 0, farbig = 0;
    for (int32_t y = 0; y < nachher.height(); ++y)
      for (int32_t x = 0; x < nachher.width(); ++x) {
        anders += nachher.pixel(x, y) != vorher[z].pixel(x, y);
        farbig += vorher[z].pixel(x, y) != 0xFFFFFF;
      }
    EXPECT_GT(farbig, nachher.width() * nachher.height() / 4) << zooms[z];  // the gradient is drawn
    EXPECT_EQ(anders, 0) << zooms[z];
  }
}

}  // namespace
