// The pixel-based area fill: a click fills the region bounded by the drawn
// objects as the screen shows it; the stored fill lies exactly over it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "platform/messagebox.h"
#include "render/renderer.h"
#include "tools/pfeilfunktionen.h"
#include "tools/pixelfuellung.h"
#include "werkzeugtest.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using core::Objektanzahl;

// Colours keep red in the lowest byte and blue in the third; the tests compare these values
// directly with the pixels of the stored image.
constexpr int32_t Rot = 0x0000FF;
constexpr int32_t Blau = 0xFF0000;
constexpr int32_t Weiss = 0xFFFFFF;

// The drawing area of 400 × 300 pixels as the renderer shows it: every kind
// visible, hairline pens (the fill widens them itself).
struct Fuellumgebung : test::Werkzeugumgebung {
  core::Steuerelemente el;
  platform::MessageBoxRecorder meldungen;
  int repaints = 0;
  int pufferwechsel = 0;  // repaints switched to the back buffer

  Fuellumgebung() {
    // The old values have to be recorded before the assignments below overwrite them, so this call
    // stays ahead of them.
    grundstand.sichern(Allesichtbarmodus, Anzeigemodus, Bemassungsanzeige, Bitmapanzeige, Flaechenanzeige,
                       Folienmodus, Fuellungschalter, Funktionscode, Hilfslinienanzeige, Kommentaranzeige,
                       Linienanzeige, Makrorahmenmodus, Makrozeichenblock, Markerpunktanzeige, Markierungdrucken,
                       Metafileexportaktiv, Mindeststiftbreite, Nurfolie, Nurmarkierte, Nurplanteil, Planteilfolie,
                       Polygonanzeige, Schraffuranzeige, Stiftanzeige, Symbolanzeige, Textanzeige, Transparenz,
                       Verlaufanzeige, Zweitfarbe);
    auto& h = core::hauptfenster();
    // The three hooks capture `this`, so they must not outlive the environment; the destructor
    // sets them back to null.
    h.elemente = [this] { return &el; };
    h.figurzeichnen = [this] { ++repaints; };
    h.pufferzeichnen = [this] { ++pufferwechsel; };
    Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
    Allesichtbarmodus = Anzeigemodus = 0;
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    Symbolanzeige = Bemassungsanzeige = Polygonanzeige = Bitmapanzeige = Verlaufanzeige = 1;
    Flaechenanzeige = Kommentaranzeige = Textanzeige = Hilfslinienanzeige = Linienanzeige = 1;
    Markerpunktanzeige = Schraffuranzeige = 1;
    Markierungaktiv = 0;
    Stiftanzeige = 0;
    Mindeststiftbreite = 0;
    Transparenz = 1;
    Massstab = 1;
    render::Makrozeichenstart = 0;
    Makrozeichenblock = 0;
    Zoomfaktor = 1;
    // A pixel p lies at world coordinate p * Zoomfaktor + Bildursprungx. With zoom 1 and origin 0
    // both are equal, so the numbers in the tests read as pixels and as world coordinates alike.
    Bildursprungx = Bildursprungy = 0;
    Funktionscode = 141;
    Zweitfarbe = Rot;
    Zeichenlinienstil = 1;
    Zeichenstift = 1;
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Fuellungschalter = 0;
    // Unchecked, the fill image has one pixel for each screen pixel; checked, it has two each way.
    el("CheckBox16").Checked = false;
  }
  ~Fuellumgebung() {
    auto& h = core::hauptfenster();
    h.elemente = nullptr;
    h.figurzeichnen = nullptr;
    h.pufferzeichnen = nullptr;
    Funktionscode = 0;
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
  }

  // Objects in drawing-area pixels of the current view, created in step 1.
  static void fertig() { core::setzeerstellstempel(Objektanzahl, 1); }
  static void linie(double x1, double y1, double x2, double y2) {
    core::linieanlegen(0, 0, x1, y1, x2, y2, 0);
    // The stamp goes to the last entry only, so it has to follow each single creation; one call
    // after several lines would leave the earlier ones unstamped.
    fertig();
  }
  static void quadrat(double a, double b) {
    // The sides are four separate objects that meet at the corners. In an empty drawing the square
    // therefore takes entries 1 to 4 and the first fill becomes entry 5.
    linie(a, a, b, a);
    linie(b, a, b, b);
    linie(b, b, a, b);
    linie(a, b, a, a);
  }
  static void kreis(double mx, double my, double r) {
    // Two equal radii and the span from 0 to 360 degrees make the arc a full circle.
    core::bogenanlegen(0, 0, mx, my, r, r, 0, 360, 0, 0);
    fertig();
  }
};

// The stored fill: its image and its corners back in drawing-area pixels.
struct Fuellung {
  platform::Image bild;
  double x1, y1, x2, y2, x3, y3;
  // Reads the first pixel of the last row, a corner of the image that lies outside the filled
  // shape in the tests using it. A fill reaching that corner would be returned instead of the
  // background.
  uint32_t hintergrund() const { return bild.pixel(0, bild.height() - 1); }
  // The fill colour's pixels and the drawing-area pixel each stands for.
  int64_t gefuellt(uint32_t farbe) const {
    int64_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) n += bild.pixel(x, y) == farbe ? 1 : 0;
    return n;
  }
  // Scales an image column to the edge from corner 1 to corner 2. With x1 = 100, x2 = 200 and a
  // doubled image 200 pixels wide, column 50 gives 100 + 100 * 50 / 200 = 125.
  double pixelx(int32_t ix) const { return x1 + (x2 - x1) * ix / bild.width(); }
  double pixely(int32_t iy) const { return y1 + (y3 - y1) * iy / bild.height(); }
};

// Reads entry n back and converts its corners with the view set at the moment of the call, so it
// must run while the view used for filling still holds.
Fuellung fuellung(int32_t n) {
  Fuellung f{};
  uint8_t maske = 0;
  core::holebitmap(n, f.x1, f.y1, f.x2, f.y2, f.x3, f.y3, maske, f.bild);
  // the corners in pixels of the drawing area
  f.x1 = core::pixelx(f.x1);
  f.x2 = core::pixelx(f.x2);
  f.x3 = core::pixelx(f.x3);
  f.y1 = core::pixely(f.y1);
  f.y2 = core::pixely(f.y2);
  f.y3 = core::pixely(f.y3);
  return f;
}

// Every fill pixel stands for a drawing-area pixel inside (lo, hi)².
void liegtinnen(const Fuellung& f, uint32_t farbe, double lo, double hi) {
  for (int32_t y = 0; y < f.bild.height(); ++y)
    for (int32_t x = 0; x < f.bild.width(); ++x) {
      if (f.bild.pixel(x, y) != farbe) continue;
      const double px = f.pixelx(x), py = f.pixely(y);
      // A failed ASSERT leaves only this helper, which must return void for that reason; the
      // calling test carries on.
      ASSERT_TRUE(px > lo && px < hi && py > lo && py < hi) << "fill pixel at " << px << ", " << py;
    }
}

TEST(Pixelfuellung, GeschlosseneBereicheWerdenGenauGefuellt) {
  for (const test::Testansicht& a : test::Testansichten)
  for (const bool doppelt : {false, true}) {
    SCOPED_TRACE(testing::Message() << a << (doppelt ? " doubled" : ""));
    // The environment comes before the view, because its constructor sets zoom and origin to their
    // plain values and would overwrite a view chosen earlier.
    Fuellumgebung u;
    const test::Ansichtsetzen sicht(a);
    u.el("CheckBox16").Checked = doppelt;
    u.quadrat(100, 200);
    const int32_t vorher = Objektanzahl;
    const int8_t schritt = core::Undoschritt;
    // Set to 1 so that the 0 expected afterwards proves that filling clears it.
    Rahmensichtbar = 1;
    flaechefuellen(150, 150);

    ASSERT_EQ(Objektanzahl, vorher + 1);
    EXPECT_EQ(core::holeobjektart(Objektanzahl), core::artFuellung);
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    EXPECT_EQ(core::holeerstellstempel(Objektanzahl), core::Undoschritt);
    EXPECT_EQ(core::holesicherungsstempel(Objektanzahl), 0);
    EXPECT_EQ(u.repaints, 1);
    EXPECT_GE(u.pufferwechsel, 1);  // the repaint goes through the back buffer
    EXPECT_EQ(Rahmensichtbar, 0);
    EXPECT_TRUE(u.meldungen.shown.empty());
    // These globals steer the rendering for the fill; left set, they would carry over into
    // whatever is drawn next.
    EXPECT_EQ(Beschaeftigt, 0);
    EXPECT_EQ(Fuellrenderung, 0);
    EXPECT_EQ(Fuelllinienbreite, 0);
    EXPECT_EQ(Transparenz, 1);  // put back after the rendering

    const Fuellung f = fuellung(Objektanzahl);
    // Pixels of the image per screen pixel along one axis; counts of pixels grow with its square.
    const int e = doppelt ? 2 : 1;
    EXPECT_EQ(f.hintergrund(), uint32_t(Weiss));
    // the inside of the square less the lines, at e² pixels per screen pixel
    const int64_t n = f.gefuellt(Rot);
    // The square is 100 pixels wide, and 94 allows three on each side for the widened lines.
    // Doubled, the count must lie between 94 * 94 * 4 = 35344 and 40000.
    EXPECT_GT(n, 94 * 94 * e * e);
    EXPECT_LT(n, 100 * 100 * e * e);
    liegtinnen(f, Rot, 99.5, 200.5);
    // the corners frame the region: the image spans them one to one
    EXPECT_NEAR(f.x2 - f.x1, double(f.bild.width()) / e, 1e-9);
    EXPECT_NEAR(f.y3 - f.y1, double(f.bild.height()) / e, 1e-9);
    EXPECT_NEAR(f.x1, 100, 2.5);
    EXPECT_NEAR(f.y1, 100, 2.5);
    EXPECT_NEAR(f.x2, 200, 2.5);
    EXPECT_NEAR(f.y3, 200, 2.5);

    core::undoausfuehren();
    // The undo takes back the fill alone: the last line of the square, entry `vorher`, stays in
    // the drawing.
    EXPECT_FALSE(core::imzeichnungsstand(vorher + 1));
    EXPECT_TRUE(core::imzeichnungsstand(vorher));
  }
}

TEST(Pixelfuellung, KreisUndWeisseFuellfarbe) {
  {
    SCOPED_TRACE("a circle bounds the region");
    Fuellumgebung u;
    u.kreis(200, 150, 60);
    flaechefuellen(200, 150);
    ASSERT_EQ(Objektanzahl, 2);
    const Fuellung f = fuellung(2);
    const double flaeche = M_PI * 60 * 60;
    // The area is about 11310 pixels, and 8 percent of it about 905, which equals a ring some 2.4
    // pixels wide along the circle. That leaves room for the widened line and the pixel steps.
    EXPECT_NEAR(double(f.gefuellt(Rot)), flaeche, 0.08 * flaeche);
    liegtinnen(f, Rot, 0, 400);
    EXPECT_NEAR(f.x1, 140, 3);
    EXPECT_NEAR(f.x2, 260, 3);
  }
  {
    SCOPED_TRACE("white fills get a black background");
    Fuellumgebung u;
    // a blue gradient square is the region to fill
    core::Punktanzahl = 5;
    const double ecken[5][2] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}};
    for (int k = 0; k < 5; ++k) {
      // The point arrays are filled from index 1, hence k + 1; the fifth point repeats the first
      // and closes the outline.
      core::Punktx[size_t(k + 1)] = ecken[k][0];
      core::Punkty[size_t(k + 1)] = ecken[k][1];
    }
    // Both gradient colours are the same, so the square shows one even blue.
    core::verlaufanlegen(3, Blau, Blau, 0, 0);
    u.fertig();
    Zweitfarbe = Weiss;
    flaechefuellen(100, 100);
    ASSERT_EQ(Objektanzahl, 2);
    const Fuellung f = fuellung(2);
    EXPECT_EQ(f.hintergrund(), 0u);
    EXPECT_GT(f.gefuellt(Weiss), 90 * 90);
    liegtinnen(f, Weiss, 45, 155);
  }
}

TEST(Pixelfuellung, LueckenUndOffeneBereiche) {
  {
    SCOPED_TRACE("a gap of one pixel does not leak");
    Fuellumgebung u;
    u.linie(100, 100, 150, 100);
    u.linie(151, 100, 200, 100);
    u.linie(200, 100, 200, 200);
    u.linie(200, 200, 100, 200);
    u.linie(100, 200, 100, 100);
    flaechefuellen(150, 150);
    ASSERT_EQ(Objektanzahl, 6);
    liegtinnen(fuellung(6), Rot, 99.5, 200.5);
  }
  {
    SCOPED_TRACE("a wide gap lets the fill run to the border of the view");
    Fuellumgebung u;
    u.linie(100, 100, 140, 100);
    u.linie(160, 100, 200, 100);
    u.linie(200, 100, 200, 200);
    u.linie(200, 200, 100, 200);
    u.linie(100, 200, 100, 100);
    flaechefuellen(150, 150);
    ASSERT_EQ(Objektanzahl, 6);
    const Fuellung f = fuellung(6);
    EXPECT_NEAR(f.x1, 0, 1e-9);
    EXPECT_NEAR(f.y1, 0, 1e-9);
    // The frame ends at the last pixel's coordinate, counted from 0: 399 for 400 columns and 299
    // for 300 rows.
    EXPECT_NEAR(f.x2, 399, 1e-9);
    EXPECT_NEAR(f.y3, 299, 1e-9);
    // The bound is the whole view less four lines three pixels wide and less the inside of the
    // square: 120000 - 1212 - 10201 = 108587. It can only be passed if the fill has covered the
    // paper outside.
    EXPECT_GT(f.gefuellt(Rot), 400 * 300 - 4 * 101 * 3 - 101 * 101);
  }
}

TEST(Pixelfuellung, NichtsWirdAngelegt) {
  {
    SCOPED_TRACE("the region has the fill colour already");
    Fuellumgebung u;
    u.quadrat(100, 200);
    // The empty paper inside the square is white too, so there is nothing to change: no object, no
    // undo step and no message.
    Zweitfarbe = Weiss;
    const int8_t schritt = core::Undoschritt;
    flaechefuellen(150, 150);
    EXPECT_EQ(Objektanzahl, 4);
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_TRUE(u.meldungen.shown.empty());
  }
  {
    SCOPED_TRACE("a click beyond the drawing area");
    Fuellumgebung u;
    u.quadrat(100, 200);
    flaechefuellen(500, 150);
    flaechefuellen(-3, 10);
    EXPECT_EQ(Objektanzahl, 4);
    EXPECT_TRUE(u.meldungen.shown.empty());
    EXPECT_EQ(Beschaeftigt, 0);
    EXPECT_EQ(Fuellrenderung, 0);
    EXPECT_EQ(Fuelllinienbreite, 0);
  }
  {
    SCOPED_TRACE("a view too large for an image of its pixels");
    Fuellumgebung u;
    u.quadrat(100, 200);
    core::hauptfenster().zeichenflaechengroesse = [](int32_t& b, int32_t& h) {
      // 100000 by 100000 makes 10^10 pixels, more than a 32-bit number can count.
      b = 100000;
      h = 100000;
      return true;
    };
    flaechefuellen(150, 150);
    EXPECT_EQ(Objektanzahl, 4);
    ASSERT_EQ(u.meldungen.shown.size(), 1u);
    EXPECT_EQ(u.meldungen.shown[0].text, "Fehler beim Füllen in Phase 1");
    // The failing path has to reset the rendering flag as well, just like a completed fill.
    EXPECT_EQ(Fuellrenderung, 0);
  }
}

TEST(Pixelfuellung, FruehereFuellungenSindKeineGrenzen) {
  Fuellumgebung u;
  u.quadrat(100, 200);
  flaechefuellen(150, 150);
  ASSERT_EQ(Objektanzahl, 5);
  // Gives the first fill the stamp of step 1, the same as the lines, so it counts as an older part
  // of the drawing.
  u.fertig();
  // the same region once more: the first fill is left out of the rendering,
  // so the region still shows the paper and is filled again alike
  flaechefuellen(150, 150);
  // Were the first fill rendered, the region would already show red and nothing would be added, as
  // with white on white paper.
  ASSERT_EQ(Objektanzahl, 6);
  const Fuellung a = fuellung(5), b = fuellung(6);
  EXPECT_EQ(a.gefuellt(Rot), b.gefuellt(Rot));
  EXPECT_DOUBLE_EQ(a.x1, b.x1);
  EXPECT_DOUBLE_EQ(a.y3, b.y3);
}

TEST(Pixelfuellung, DerZeigerFuelltBeiJedemKlick) {
  Fuellumgebung u;
  u.quadrat(100, 200);
  Funktionscode = 141;
  stufenzuruecksetzen();
  // The click entry is called directly here, so the point and the stage are set by hand
  // beforehand.
  Punkt1x = Punkt1y = 150;
  pfeil_klick1(150, 150);
  EXPECT_EQ(Objektanzahl, 5);
  EXPECT_EQ(core::holeobjektart(5), core::artFuellung);
  // The tool stays in its first stage after filling, so the next click fills again without any
  // second point.
  EXPECT_EQ(aktuellestufe(), 1);
  pfeil_klick1(10, 10);  // the paper around the square
  EXPECT_EQ(Objektanzahl, 6);
  EXPECT_EQ(aktuellestufe(), 1);
}

}  // namespace
}  // namespace kv::tools
