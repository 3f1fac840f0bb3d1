#include "core/sichttransformation.h"
#include "tools/transformvorschau.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "platform/image.h"
#include "werkzeugtest.h"

namespace kv::tools {
namespace {

using namespace kv::global;

// ---- a drawing with one object of every kind the previews outline ----

int32_t gestempelt() {
  core::setzeerstellstempel(core::Objektanzahl, 1);
  return core::Objektanzahl;
}

int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1) {
  Zeichenlinienstil = stil;
  core::linieanlegen(0xFF, 0, x1, y1, x2, y2, 0);
  Zeichenlinienstil = 1;
  return gestempelt();
}

void puffer(std::initializer_list<std::pair<double, double>> punkte) {
  int32_t k = 0;
  for (auto [x, y] : punkte) {
    ++k;
    core::Punktx[size_t(k)] = x;
    core::Punkty[size_t(k)] = y;
  }
  core::Punktanzahl = uint16_t(k);
}

int32_t bemassung(uint8_t art, std::initializer_list<double> p, double textx = 0, double texty = 0) {
  const std::vector<double> v(p);
  Eingabetext.clear();
  core::bemassunganlegen(art, 0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], textx, texty);
  return gestempelt();
}

struct Art {
  std::string name;
  int32_t eintrag;
};

// Every kind once, spread over the 400 × 300 area.
std::vector<Art> allearten() {
  std::vector<Art> a;
  a.push_back({"Linie", linie(20, 20, 120, 60)});
  a.push_back({"Hilfslinie", linie(30, 200, 150, 200, 55)});
  a.push_back({"Hilfsgerade", linie(10, 150, 60, 170, 62)});
  const int32_t marker = linie(200, 40, 200, 40);
  core::setzemarker(marker, 22, 1);
  a.push_back({"Markerpunkt", marker});
  core::bogenanlegen(0xFF, 0, 250, 150, 40, 40, 0, 90, 0, 0);
  a.push_back({"Viertelbogen", gestempelt()});
  core::bogenanlegen(0xFF, 0, 300, 100, 30, 30, 0, 360, 0, 0);
  a.push_back({"Kreis", gestempelt()});
  core::bogenanlegen(0xFF, 0, 100, 230, 50, 20, 0, 360, 30, 0);
  a.push_back({"Ellipse gedreht", gestempelt()});
  puffer({{40, 80}, {140, 90}, {120, 140}, {50, 130}});
  core::polygonanlegen(0xFF, 0);
  a.push_back({"Polygon", gestempelt()});
  puffer({{200, 200}, {260, 180}, {300, 240}, {220, 260}});
  core::verlaufanlegen(1, 0xFF, 0xFF00, 0, 0);
  a.push_back({"Verlauf", gestempelt()});
  puffer({{150, 20}, {190, 60}, {230, 20}, {270, 60}, {310, 20}});
  core::splineanlegen(0xFF, 0);
  a.push_back({"Spline Kontrollpunkte", gestempelt()});
  puffer({{150, 260}, {190, 280}, {230, 250}, {270, 290}, {300, 260}});
  core::splineanlegen(0xFF, 0);
  core::setzesplinedefinition(core::Objektanzahl, 1);
  a.push_back({"Spline durchlaufen", gestempelt()});
  core::bezieranlegen(0xFF, 0, 320, 150, 340, 110, 370, 190, 390, 150, 0);
  a.push_back({"Bezier", gestempelt()});
  // the bitmap's corners count pixels from the world origin
  const double ox = core::ursprungpixelx(), oy = core::ursprungpixely();
  core::bitmapanlegen(0, platform::Image(2, 2), 300 + ox, 200 + oy, 360 + ox, 200 + oy, 300 + ox, 240 + oy, 0);
  a.push_back({"Bitmap", gestempelt()});
  Textzeilen[1] = "Wand";
  Textformate[1] = "";
  core::textanlegen("Arial", 1, 60, 100, 50, 5, 20, 0, 0, 0, 0, 0, 0, 0);
  a.push_back({"Text", gestempelt()});
  a.push_back({"Masslinie", bemassung(1, {20, 220, 120, 220, 20, 210, 120, 210})});
  a.push_back({"Bemassung 7", bemassung(7, {40, 40, 80, 40, 60, 60, 90, 80})});
  a.push_back({"Bemassung 8", bemassung(8, {40, 40, 80, 40, 60, 60, 90, 80})});
  a.push_back({"Winkelstrahlen", bemassung(10, {200, 100, 260, 100, 200, 40, 30, 0}, 205, 95)});
  a.push_back({"Winkelbogen", bemassung(11, {100, 100, 160, 100, 100, 100, 100, 40, 140, 60})});
  a.push_back({"Hoehenkote", bemassung(12, {0, 0, 0, 0, 250, 120, 280, 100})});
  a.push_back({"Radiusbogen", bemassung(14, {250, 150, 290, 150, 250, 110, 280, 150})});
  return a;
}

void allesmarkieren() {
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Markiert[size_t(i)] = 1;
}

// The transform of `code` about points of the drawing area in view `v`; the
// centres, the axis and the shift are world units.
void transformsetzen(uint16_t code, const test::Testansicht& v) {
  Funktionscode = code;
  Drehwinkel = -30;
  Drehpunktx = v.weltx(200);
  Drehpunkty = v.welty(150);
  Spiegelachse = {v.weltx(0), v.welty(150), v.weltx(400), v.welty(170)};
  Skalierzentrumx = v.weltx(200);
  Skalierzentrumy = v.welty(150);
  Skalierfaktorx = 0.7;
  Skalierfaktory = 0.8;
  Verschiebungx = 15 * v.zoom;
  Verschiebungy = -10 * v.zoom;
}

// ---- every kind under every transform: the preview shows something, and
// drawing it a second time leaves the canvas as it was ----
TEST(Transformvorschau, JedeArtUnterJederTransformationLoeschtSichSelbst) {
  for (const test::Testansicht& v : test::Testansichten) {
    test::Werkzeugumgebung u;
    test::ansichtanwenden(v);  // put back by the environment
    const std::vector<Art> arten = allearten();
    for (uint16_t code : {0, 119, 600, 601, 608, 609, 610}) {
      transformsetzen(code, v);
      for (const Art& a : arten) {
        SCOPED_TRACE(a.name + " code " + std::to_string(code) + " " + v.name);
        core::Markiert[size_t(a.eintrag)] = 1;
        transformvorschau(12, -7);
        EXPECT_GT(u.gesetztepixel(), 0);
        transformvorschau(12, -7);
        EXPECT_EQ(u.gesetztepixel(), 0);
        core::Markiert[size_t(a.eintrag)] = 0;
      }
    }
    // All at once, also erased by the second run.
    allesmarkieren();
    transformsetzen(600, v);
    transformvorschau(0, 0);
    EXPECT_GT(u.gesetztepixel(), 1000) << v.name;
    transformvorschau(0, 0);
    EXPECT_EQ(u.gesetztepixel(), 0) << v.name;
  }
}

bool gesetzt(const test::Werkzeugumgebung& u, int32_t x, int32_t y) { return (u.bild.pixel(x, y) & 0xFFFFFF) != 0; }

// How many set pixels lie in the box (inclusive).
int32_t imfeld(const test::Werkzeugumgebung& u, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t n = 0;
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) n += gesetzt(u, x, y) ? 1 : 0;
  return n;
}

TEST(Transformvorschau, DrehungUmEingegebeneNeunzigGradFuehrtNachOben) {
  test::Werkzeugumgebung u;
  Funktionscode = 600;
  Drehwinkel = -90;  // the panel keeps the negative of the typed angle
  Drehpunktx = 100;
  Drehpunkty = 100;
  double x = 110, y = 100;
  transformpunkt(x, y);
  EXPECT_NEAR(x, 100, 1e-5);
  EXPECT_NEAR(y, 90, 1e-5);
  // Mirror and scale by their parameters; move and other codes leave the point.
  Funktionscode = 610;
  Spiegelachse = {0, 50, 10, 50};
  x = 3, y = 40;
  transformpunkt(x, y);
  EXPECT_NEAR(x, 3, 1e-9);
  EXPECT_NEAR(y, 60, 1e-9);
  Funktionscode = 609;
  Skalierzentrumx = 10;
  Skalierzentrumy = 20;
  Skalierfaktorx = 2;
  Skalierfaktory = -1;
  x = 15, y = 25;
  transformpunkt(x, y);
  EXPECT_DOUBLE_EQ(x, 20);
  EXPECT_DOUBLE_EQ(y, 15);
  for (uint16_t code : {608, 119, 100}) {
    Funktionscode = code;
    x = 15, y = 25;
    transformpunkt(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 25);
  }
}

// In every shared view: the objects lie at pixels of the view, the mirror
// axis and the centre of rotation are given in world units, the shift in
// pixels.
TEST(Transformvorschau, GespiegelterViertelbogenLiegtUnterDerAchse) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Werkzeugumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    core::bogenanlegen(0xFF, 0, 200, 150, 60, 60, 0, 90, 0, 0);
    core::Markiert[size_t(gestempelt())] = 1;
    Funktionscode = 100;
    transformvorschau(0, 0);
    EXPECT_GT(imfeld(u, 200, 85, 265, 148), 0);  // 0..90 degrees: right and above
    EXPECT_EQ(imfeld(u, 135, 152, 265, 215), 0);
    transformvorschau(0, 0);
    // Mirrored about the horizontal through the centre: 270..360, below.
    Funktionscode = 601;
    Spiegelachse = {a.weltx(0), a.welty(150), a.weltx(400), a.welty(150)};
    transformvorschau(0, 0);
    EXPECT_EQ(imfeld(u, 135, 85, 265, 148), 0);
    EXPECT_GT(imfeld(u, 200, 152, 265, 215), 0);
  }
}

TEST(Transformvorschau, HilfslinienFolgenDerVerschiebungNurWennVerschiebbar) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Werkzeugumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    core::Markiert[size_t(linie(50, 100, 150, 100, 55))] = 1;
    Funktionscode = 119;
    for (uint8_t verschiebbar : {0, 1}) {
      Hilfslinienverschiebbar = verschiebbar;
      transformvorschau(0, 50);  // 50 pixels down
      EXPECT_EQ(gesetzt(u, 100, 100), verschiebbar == 0);
      EXPECT_EQ(gesetzt(u, 100, 150), verschiebbar == 1);
      transformvorschau(0, 50);
    }
    // Rotation still turns it.
    Hilfslinienverschiebbar = 0;
    Funktionscode = 600;
    Drehwinkel = -90;
    Drehpunktx = a.weltx(100);
    Drehpunkty = a.welty(100);
    transformvorschau(0, 0);
    EXPECT_TRUE(gesetzt(u, 100, 70));
    EXPECT_FALSE(gesetzt(u, 130, 100));
    transformvorschau(0, 0);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Transformvorschau, MarkerpunktIstEinKleinesKreuz) {
  test::Werkzeugumgebung u;
  const int32_t m = linie(100, 100, 100, 100);
  core::setzemarker(m, 22, 1);
  core::Markiert[size_t(m)] = 1;
  Funktionscode = 100;
  transformvorschau(0, 0);
  for (int d : {-4, -2, 2, 4}) {
    EXPECT_TRUE(gesetzt(u, 100 + d, 100 + d)) << d;
    EXPECT_TRUE(gesetzt(u, 100 + d, 100 - d)) << d;
  }
  EXPECT_FALSE(gesetzt(u, 105, 105));  // end pixels are not drawn
}

TEST(Transformvorschau, TeilmarkierteLinieStrecktNurDenPunktImRahmen) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Werkzeugumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    const int32_t l = linie(20, 100, 120, 100);
    core::Rahmenmarkiert[size_t(l)] = 1;
    AufgezogenerRahmen = {a.weltx(150), a.welty(80), a.weltx(100), a.welty(120)};  // unsorted, as dragged
    Teilverschieben = 1;
    Funktionscode = 119;
    transformvorschau(0, 60);
    EXPECT_TRUE(gesetzt(u, 20, 100));        // the end outside stays
    EXPECT_TRUE(gesetzt(u, 70, 130));        // halfway to the moved end (120, 160)
    EXPECT_FALSE(gesetzt(u, 70, 160));
    transformvorschau(0, 60);
    EXPECT_EQ(u.gesetztepixel(), 0);
    // Without the option the crossed line is not part of the preview.
    Teilverschieben = 0;
    transformvorschau(0, 60);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Transformvorschau, RahmenvorschauUndVerschiebevorschau) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Werkzeugumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    const int32_t l = linie(100, 100, 200, 160);
    core::Markiert[size_t(l)] = 1;
    edit::markierungauswerten();
    ASSERT_NEAR(Rahmenlinks, a.weltx(100), 1e-9 * (1 + std::fabs(a.weltx(100))));
    ASSERT_NEAR(Rahmenoben, a.welty(160), 1e-9 * (1 + std::fabs(a.welty(160))));
    Funktionscode = 608;
    Verschiebungx = 20 * a.zoom;  // world units: 20 and 30 pixels
    Verschiebungy = 30 * a.zoom;
    transformrahmen();
    EXPECT_TRUE(gesetzt(u, 150, 130));   // top edge, moved down by 30
    EXPECT_FALSE(gesetzt(u, 150, 100));
    EXPECT_TRUE(gesetzt(u, 220, 160));   // right edge moved right by 20
    transformrahmen();
    EXPECT_EQ(u.gesetztepixel(), 0);
    // The macro's placement cursor: untransformed, only displaced.
    Funktionscode = 600;
    Drehwinkel = -90;
    Drehpunktx = Drehpunkty = 0;
    if (platform::Canvas* c = core::hauptfenster().zeichenflaeche()) {
      c->setPenMode(platform::PenMode::Xor);
      c->setPenColor(platform::Color(0xFFFFFF));
    }
    verschiebevorschau(5, 5);
    EXPECT_TRUE(gesetzt(u, 105, 105));
    verschiebevorschau(5, 5);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

// The evaluation's timing run draws nothing, gives the pen back and stops
// after 150 ms whatever is left; with the program's own clock (the system's)
// it draws nothing and gives the pen back as well.
TEST(Transformvorschau, ZeitmessungZeichnetNichtsUndBrichtAb) {
  for (const bool eigeneuhr : {true, false}) {
    SCOPED_TRACE(eigeneuhr ? "Testuhr" : "Uhr des Programms");
    test::Werkzeugumgebung u;
    for (int k = 0; k < 10; ++k) core::Markiert[size_t(linie(10, 10 + 20 * k, 300, 10 + 20 * k))] = 1;
    platform::Canvas* c = core::hauptfenster().zeichenflaeche();
    c->setPenMode(platform::PenMode::Copy);
    c->setPenColor(platform::Color(0x0000FF));
    uint32_t uhr = 0;
    int abfragen = 0;
    edit::auswahldienste().tickzahl = nullptr;
    if (eigeneuhr)
      edit::auswahldienste().tickzahl = [&] {
        ++abfragen;
        return uhr += 60;
      };
    Funktionscode = 119;
    Auswertungsvorschau = 1;
    transformvorschau(0, 0);
    Auswertungsvorschau = 0;
    edit::auswahldienste().tickzahl = nullptr;
    EXPECT_EQ(u.gesetztepixel(), 0);
    EXPECT_EQ(c->pen().mode, platform::PenMode::Copy);
    EXPECT_EQ(c->pen().color, platform::Color(0x0000FF));
    // start, then after each entry: 60, 120, 180 ms → three entries
    if (eigeneuhr) EXPECT_EQ(abfragen, 4);
  }
  test::Werkzeugumgebung u;
  platform::Canvas* c = core::hauptfenster().zeichenflaeche();
  for (int k = 0; k < 10; ++k) core::Markiert[size_t(linie(10, 10 + 20 * k, 300, 10 + 20 * k))] = 1;
  uint32_t uhr = 0;
  edit::auswahldienste().tickzahl = [&] { return uhr += 60; };
  Funktionscode = 119;
  // A macro waiting with its own pen does not make the run visible.
  Makrorahmenmodus = 1;
  c->setPenMode(platform::PenMode::Xor);
  Auswertungsvorschau = 1;
  transformvorschau(0, 0);
  Auswertungsvorschau = 0;
  Makrorahmenmodus = 0;
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_EQ(c->pen().mode, platform::PenMode::Xor);
  edit::auswahldienste().tickzahl = nullptr;
}

// Installed, the evaluation times the preview and falls back to the frame
// when it is slow or the selection large.
TEST(Transformvorschau, AuswertungWaehltRahmenvorschau) {
  test::Werkzeugumgebung u;
  transformvorschauinstallieren();
  for (int k = 0; k < 5; ++k) core::Markiert[size_t(linie(10, 10 + 20 * k, 300, 10 + 20 * k))] = 1;
  uint32_t uhr = 0, schritt = 1;
  edit::auswahldienste().tickzahl = [&] { return uhr += schritt; };
  edit::markierungauswerten();
  EXPECT_EQ(Rahmenvorschauverschieben, 0);
  EXPECT_EQ(Rahmenvorschaudrehen, 0);
  schritt = 40;  // five entries take more than 100 ms
  edit::markierungauswerten();
  EXPECT_EQ(Rahmenvorschauverschieben, 1);
  EXPECT_EQ(Rahmenvorschauspiegeln, 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
  edit::auswahldienste().tickzahl = nullptr;
  edit::auswahldienste().transformvorschau = nullptr;
}

TEST(Transformvorschau, UnbrauchbareWerteZeichnenNichtsDauerhaftes) {
  test::Werkzeugumgebung u;
  core::Markiert[size_t(linie(100, 100, 200, 160))] = 1;
  core::bogenanlegen(0xFF, 0, 200, 150, 60, 60, 0, 90, 0, 0);
  core::Markiert[size_t(gestempelt())] = 1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Funktionscode = 609;
  Skalierzentrumx = Skalierzentrumy = 0;
  Skalierfaktorx = nan;
  Skalierfaktory = 1e300;
  transformvorschau(nan, 3);
  transformvorschau(nan, 3);
  EXPECT_EQ(u.gesetztepixel(), 0);
  Skalierfaktorx = Skalierfaktory = 0;  // a frame of zero size
  transformrahmen();
  transformrahmen();
  EXPECT_EQ(u.gesetztepixel(), 0);
}

}  // namespace
}  // namespace kv::tools
