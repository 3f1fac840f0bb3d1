// The drawing and editing tools through the drawing area's mouse dispatch,
// in every shared view: a figure is given in world coordinates, clicked at
// the pixels of the view, and has to come out at the world points of the
// pixels clicked. A conversion that forgets the origin, mixes up the
// directions or divides by the zoom once too often agrees with the right one
// only at zoom 1 and origin 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "core/fenster_dienste.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "tools/pfeilfunktionen.h"
#include "tools/pfeilziehen.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/werkzeugfunktionen.h"
#include "tests/app/apptesthilfen.h"
#include "tests/globalsicherung.h"
#include "tests/testansichten.h"
#include "tests/testzeichnung.h"

namespace kv::app {
namespace {

using namespace kv::global;
using Weltpunkt = std::array<double, 2>;
using Weltstrecke = std::array<double, 4>;

class WerkzeugeInAnsichten : public ::testing::TestWithParam<test::Testansicht> {
 protected:
  test::Zeichnungsgrundstand grundstand;
  test::Registrierungsstand registrierungen;  // the button handlers the tool units register
  test::Globalsicherung sicherung;
  TFenster f;
  platform::Image bild{400, 300};
  platform::RasterCanvas leinwand{bild, platform::CanvasRole::DrawingArea};
  platform::MessageBoxRecorder boxen;
  std::optional<test::Ansichtsetzen> sicht;

  void SetUp() override {
    sicherung.sichern(Koordinatenwinkel, Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Fangradius,
                      Polygonanzeige, Flaechenanzeige, Linienanzeige, Klick1, Klick2, Klick3, Klick4, Klick5, Ankerx,
                      Ankery, Bereit, Beschaeftigt, Punktfixiert, Tastaturklick, Bewegungssperre, Druckjobaktiv,
                      Makrobefehlaktiv, Dateizugriff, Freihandaktiv, Panaktiv, Kontextmenuklick, Uebersichtklick,
                      Markierungaktiv, Einzelobjektaktiv, aktuellesObjekt, Fangsuche, Umschalttaste, Strgtaste,
                      Alttaste, Planteilschutz, Folienschutz, Mehrfachlinienmodus, Trimmvariante, Mehrfachtrimmen,
                      Abrundvariante, Abrundungsradius, Massstab, Funktionscode, Symbolziehen,
                      tools::konstruktionsdienste(), tools::werkzeugdienste());
    test::leerezeichnungimschritt1();
    sicht.emplace(GetParam());
    werkzeugeinheiteninstallieren();
    test::zeigerauswahleinstellungen(sicherung);
    Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    core::hauptfenster().zeichenflaeche = [this]() -> platform::Canvas* { return &leinwand; };
    Koordinatenwinkel = 0;
    Fangenaktiv = Rasteraktiv = Winkelraster = Laengenraster = 0;
    Fangradius = 5;
    Polygonanzeige = Flaechenanzeige = Linienanzeige = 1;
    test::klickbereit();
    Fangsuche = 1;
    Mehrfachlinienmodus = 0;
    Mehrfachtrimmen = 0;  // a trim ends at the second click, it does not collect lines
    Massstab = 1;
  }
  void TearDown() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) werkzeugeintraege(Werkzeugeinheit(u)) = Werkzeugeintraege{};
    core::fensterdienste() = core::Fensterdienste{};
    f.cursorclip(0);  // a tool left waiting holds the cursor in the drawing area
    core::hauptfenster().zeichenflaeche = nullptr;
    Fenster = nullptr;
    sicht.reset();
  }

  // The pixel a world point lies in, in the view of the test.
  static std::array<int32_t, 2> pixel(const Weltpunkt& w) {
    return {int32_t(std::lround(core::pixelx(w[0]))), int32_t(std::lround(core::pixely(w[1])))};
  }
  // The world point of that pixel, worked out by the view's table entry.
  Weltpunkt geklickt(const Weltpunkt& w) const {
    const auto p = pixel(w);
    return {GetParam().weltx(p[0]), GetParam().welty(p[1])};
  }
  // A world point at a pixel position of the visible area.
  Weltpunkt welt(double px, double py) const { return {GetParam().weltx(px), GetParam().welty(py)}; }

  void klick(const Weltpunkt& w, Maustaste b = Maustaste::mbLeft) {
    const auto p = pixel(w);
    f.ZeichenflaecheMouseMove(0, p[0], p[1]);
    f.ZeichenflaecheMouseDown(b, b == Maustaste::mbLeft ? ssLeft : ssRight, p[0], p[1]);
    f.ZeichenflaecheMouseUp(b, 0, p[0], p[1]);
  }
  void werkzeug(uint16_t code) {
    Funktionscode = code;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
  }

  // A line between two world points, in the drawing since step 1.
  static int32_t linie(const Weltpunkt& a, const Weltpunkt& b) {
    core::linieanlegen(Zeichenfarbe, 0, core::pixelx(a[0]), core::pixely(a[1]), core::pixelx(b[0]),
                       core::pixely(b[1]), 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }
  static std::vector<int32_t> eintraege(uint8_t art) {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == art) v.push_back(i);
    return v;
  }
  static Weltstrecke strecke(int32_t i) {
    Weltstrecke s{};
    core::holelinie(i, s[0], s[1], s[2], s[3]);
    return s;
  }
  // Tolerance for world coordinates: a millionth of a pixel.
  double toleranz() const { return 1e-6 * GetParam().zoom; }
  void erwartepunkt(double x, double y, const Weltpunkt& soll) const {
    EXPECT_NEAR(x, soll[0], toleranz());
    EXPECT_NEAR(y, soll[1], toleranz());
  }
};

// A line from two clicks runs between the world points of the pixels.
TEST_P(WerkzeugeInAnsichten, LinieZwischenDenGeklicktenPunkten) {
  const Weltpunkt a = welt(60.4, 80.2), b = welt(310.7, 220.9);
  werkzeug(1);
  klick(a);
  klick(b);
  klick(b, Maustaste::mbRight);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 1u);
  const Weltstrecke s = strecke(l[0]);
  erwartepunkt(s[0], s[1], geklickt(a));
  erwartepunkt(s[2], s[3], geklickt(b));
  EXPECT_EQ(core::Undoschritt, 2);
}

// A rectangle from two corners: its corners are the world points of the
// clicked pixels, whatever kind of entry carries them.
TEST_P(WerkzeugeInAnsichten, RechteckUeberZweiEcken) {
  const Weltpunkt a = welt(80, 60), b = welt(260, 190);
  werkzeug(3);
  klick(a);
  klick(b);
  std::vector<Weltpunkt> ecken;
  for (int32_t i : eintraege(core::artLinie)) {
    const Weltstrecke s = strecke(i);
    ecken.push_back({s[0], s[1]});
    ecken.push_back({s[2], s[3]});
  }
  for (int32_t i : eintraege(core::artPolygon)) {
    const int32_t n = core::holepolygonpunkte(i);
    for (int32_t k = 1; k <= n; ++k) ecken.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
  }
  ASSERT_FALSE(ecken.empty()) << "the rectangle was drawn";
  const Weltpunkt p = geklickt(a), q = geklickt(b);
  for (const Weltpunkt& e : ecken) {
    const bool x = std::fabs(e[0] - p[0]) <= toleranz() || std::fabs(e[0] - q[0]) <= toleranz();
    const bool y = std::fabs(e[1] - p[1]) <= toleranz() || std::fabs(e[1] - q[1]) <= toleranz();
    EXPECT_TRUE(x && y) << e[0] << ", " << e[1] << " is no corner";
  }
  for (const Weltpunkt& soll : {p, q, Weltpunkt{p[0], q[1]}, Weltpunkt{q[0], p[1]}})
    EXPECT_TRUE(std::any_of(ecken.begin(), ecken.end(), [&](const Weltpunkt& e) {
      return std::fabs(e[0] - soll[0]) <= toleranz() && std::fabs(e[1] - soll[1]) <= toleranz();
    })) << "corner " << soll[0] << ", " << soll[1];
}

// A circle from its centre and a point on it: centre and radius in world units.
TEST_P(WerkzeugeInAnsichten, KreisUmDenMittelpunkt) {
  const Weltpunkt m = welt(200, 150), r = welt(260, 110);
  werkzeug(2);
  klick(m);
  klick(r);
  const auto k = eintraege(core::artBogen);
  ASSERT_EQ(k.size(), 1u);
  const core::tbogendaten& b = core::bogensatz(k[0]);
  const Weltpunkt mm = geklickt(m), rr = geklickt(r);
  erwartepunkt(b.mx, b.my, mm);
  EXPECT_NEAR(b.rx, std::hypot(rr[0] - mm[0], rr[1] - mm[1]), toleranz());
  EXPECT_NEAR(b.ry, b.rx, toleranz());
}

// Two crossing lines: trimming keeps the picked side of the first line and
// ends it exactly at the crossing, in world units.
TEST_P(WerkzeugeInAnsichten, TrimmenBisZumSchnittpunkt) {
  const Weltpunkt l1 = welt(50, 100), r1 = welt(250, 100), o2 = welt(150, 40), u2 = welt(150, 260);
  linie(l1, r1);
  linie(o2, u2);
  Trimmvariante = 0;
  werkzeug(101);
  klick(welt(80, 100));   // the left arm
  klick(welt(150, 200));  // the crossing line
  EXPECT_EQ(core::Undoschritt, 2);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 2u);
  const Weltstrecke s = strecke(l[0]);
  erwartepunkt(s[0], s[1], l1);
  erwartepunkt(s[2], s[3], Weltpunkt{o2[0], l1[1]});
  core::undoausfuehren();
  const auto nachundo = eintraege(core::artLinie);
  ASSERT_EQ(nachundo.size(), 2u);
  const Weltstrecke alt = strecke(nachundo[0]);
  erwartepunkt(alt[0], alt[1], l1);
  erwartepunkt(alt[2], alt[3], r1);
}

// Filleting two perpendicular lines: the arc touches both, and each trimmed
// line ends where the arc begins.
TEST_P(WerkzeugeInAnsichten, AbrundenBeruehrtBeideLinien) {
  const Weltpunkt l1 = welt(50, 100), r1 = welt(250, 100), o2 = welt(150, 40), u2 = welt(150, 260);
  linie(l1, r1);
  linie(o2, u2);
  Abrundvariante = 2;
  Abrundungsradius = 20;
  werkzeug(102);
  klick(welt(80, 100));
  klick(welt(150, 200));
  const auto k = eintraege(core::artBogen);
  ASSERT_EQ(k.size(), 1u);
  const core::tbogendaten& b = core::bogensatz(k[0]);
  ASSERT_GT(b.rx, 0);
  // the centre lies one radius from the horizontal and from the vertical line
  EXPECT_NEAR(std::fabs(b.my - l1[1]), b.rx, 1e-6 * b.rx);
  EXPECT_NEAR(std::fabs(b.mx - o2[0]), b.rx, 1e-6 * b.rx);
  // on the picked sides: left of the vertical line, below the horizontal one
  EXPECT_LT(b.mx, o2[0]);
  EXPECT_GT(b.my, l1[1]);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 2u);
  for (int32_t i : l) {
    const Weltstrecke s = strecke(i);
    const double d1 = std::hypot(s[0] - b.mx, s[1] - b.my), d2 = std::hypot(s[2] - b.mx, s[3] - b.my);
    EXPECT_NEAR(std::min(d1, d2), b.rx, 1e-6 * b.rx) << "a line ends on the arc";
  }
}

// Mirroring the marked line about the axis through two clicks; the copying
// variant keeps the original beside its mirror image.
TEST_P(WerkzeugeInAnsichten, SpiegelnAnDerGeklicktenAchse) {
  for (const uint16_t code : {uint16_t(601), uint16_t(602)}) {
    SCOPED_TRACE(code);
    test::leerezeichnungimschritt1();
    test::ansichtanwenden(GetParam());
    const Weltpunkt a = welt(100, 100), b = welt(150, 120), oben = welt(200, 10), unten = welt(200, 250);
    const int32_t l = linie(a, b);
    core::setzemarkierung(l, 1);
    edit::markierungauswerten();
    werkzeug(code);
    klick(oben);
    klick(unten);
    EXPECT_EQ(core::Undoschritt, 2);
    const auto linien = eintraege(core::artLinie);
    ASSERT_EQ(linien.size(), code == 602 ? 2u : 1u);
    const double achse = geklickt(oben)[0];
    const Weltstrecke s = strecke(linien.back());
    erwartepunkt(s[0], s[1], Weltpunkt{2 * achse - a[0], a[1]});
    erwartepunkt(s[2], s[3], Weltpunkt{2 * achse - b[0], b[1]});
    if (code == 602) {
      const Weltstrecke original = strecke(linien.front());
      erwartepunkt(original[0], original[1], a);
      erwartepunkt(original[2], original[3], b);
    }
  }
}

// A linear dimension from two clicked points and the place of its line: the
// measured points are the world points of the pixels, the line parallel.
TEST_P(WerkzeugeInAnsichten, BemassungMisstDieGeklicktenPunkte) {
  sicherung.sichern(Messfunktionscode, Masstexthoehe, Massschriftart, Masszahlformat, Masszahlmanuell);
  Messfunktionscode = 301;
  Masstexthoehe = 3.5;
  Massschriftart = "Arial";
  Masszahlformat = 2;
  Masszahlmanuell = 0;
  const Weltpunkt a = welt(50, 100), b = welt(250, 100), lage = welt(150, 60);
  werkzeug(301);
  klick(a);
  klick(b);
  klick(lage);
  ASSERT_EQ(eintraege(core::artBemassung).size(), 1u);
  const core::tmessdaten& m = core::bemassungssatz(eintraege(core::artBemassung)[0]);
  erwartepunkt(m.x3, m.y3, geklickt(a));
  erwartepunkt(m.x4, m.y4, geklickt(b));
  EXPECT_NEAR(m.y1, m.y2, toleranz());
  EXPECT_LT(m.y1, geklickt(a)[1]) << "the dimension line lies above the points, towards the third click";
  EXPECT_EQ(core::Undoschritt, 2);
}

// The pointer tool: a click on the line marks it, a press inside the marked
// objects' frame grabs them and the release moves them by the world distance
// between the pixels of press and release ("Verschieben"); with Ctrl held the
// drag moves copies and leaves the originals ("Kopieren"). One undo step
// brings the drawing back.
TEST_P(WerkzeugeInAnsichten, VerschiebenUndKopierenDurchZiehen) {
  sicherung.sichern(Strgtaste, Bereichsfunktionen, Rahmenanzeige, Teilverschieben, Einzelobjektaktiv,
                    Punktmarkensichtbar, Markierungunterdrueckt, Blattverschieben, Symbolgeladen,
                    Rahmenvorschauverschieben, Layoutansicht, Fuehrungspunktindex, Fuehrungspunktwechsel);
  for (const bool kopieren : {false, true}) {
    SCOPED_TRACE(kopieren ? "Kopieren" : "Verschieben");
    test::leerezeichnungimschritt1();
    test::ansichtanwenden(GetParam());
    test::klickbereit();
    Bereichsfunktionen = Rahmenanzeige = Teilverschieben = Einzelobjektaktiv = Punktmarkensichtbar = 0;
    Markierungunterdrueckt = Blattverschieben = Symbolgeladen = Rahmenvorschauverschieben = Layoutansicht = 0;
    Fuehrungspunktindex = 0;
    Fuehrungspunktwechsel = 0;  // no reference-point change (F8) pending
    const Weltpunkt a = welt(100.3, 110.6), b = welt(220.8, 170.2);
    linie(a, b);
    werkzeug(100);
    klick(welt(160.55, 140.4));  // on the line
    ASSERT_EQ(core::holemarkierung(eintraege(core::artLinie)[0]), 1) << "the click marks the line";
    ASSERT_EQ(Einzelobjektaktiv, 1) << "a single object is marked with its point markers";

    const Weltpunkt griff = welt(130.45, 125.5), ziel = welt(290.2, 60.7);
    const auto p = pixel(griff), q = pixel(ziel);
    const Shiftzustand taste = kopieren ? Shiftzustand(ssCtrl | ssLeft) : ssLeft;
    f.ZeichenflaecheMouseMove(0, p[0], p[1]);
    f.ZeichenflaecheMouseDown(Maustaste::mbLeft, taste, p[0], p[1]);
    f.ZeichenflaecheMouseMove(taste, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2);
    f.ZeichenflaecheMouseMove(taste, q[0], q[1]);
    f.ZeichenflaecheMouseUp(Maustaste::mbLeft, 0, q[0], q[1]);

    const Weltpunkt von = geklickt(griff), nach = geklickt(ziel);
    const double dx = nach[0] - von[0], dy = nach[1] - von[1];
    EXPECT_EQ(core::Undoschritt, 2);
    EXPECT_EQ(Funktionscode, 100);
    const auto linien = eintraege(core::artLinie);
    ASSERT_EQ(linien.size(), kopieren ? 2u : 1u);
    const Weltstrecke s = strecke(linien.back());
    erwartepunkt(s[0], s[1], Weltpunkt{a[0] + dx, a[1] + dy});
    erwartepunkt(s[2], s[3], Weltpunkt{b[0] + dx, b[1] + dy});
    if (kopieren) {
      const Weltstrecke original = strecke(linien.front());
      erwartepunkt(original[0], original[1], a);
      erwartepunkt(original[2], original[3], b);
      EXPECT_EQ(core::holemarkierung(linien.front()), 0) << "the copy is marked, not the original";
      EXPECT_EQ(core::holemarkierung(linien.back()), 1);
    }
    core::undoausfuehren();
    const auto nachundo = eintraege(core::artLinie);
    ASSERT_EQ(nachundo.size(), 1u);
    const Weltstrecke alt = strecke(nachundo[0]);
    erwartepunkt(alt[0], alt[1], a);
    erwartepunkt(alt[2], alt[3], b);
  }
}

// Turning parallel to a reference line ("Drehen" by two clicks): the marked
// line is clicked, then the reference line; the marked line turns about the
// crossing of the two so that it runs from there towards the foot of the
// second click on the reference line, its length kept. A second click beyond
// the crossing turns it half a turn further.
TEST_P(WerkzeugeInAnsichten, DrehenParallelZurReferenzlinie) {
  sicherung.sichern(Einzelobjektaktiv, Punktmarkensichtbar, Linieblinkt);
  struct Fall {
    const char* name;
    double referenzpx, referenzpy;  // the second click, a pixel on the reference line
  };
  // the reference line runs through the pixels (80, 60) and (280, 260), the
  // marked line from (80, 200) to (200, 200); they cross at pixel (220, 200)
  // when both are extended, the marked line's far end is (80, 200)
  for (const Fall fall : {Fall{"zur Ecke oben links", 130, 110}, Fall{"jenseits des Schnittpunkts", 250, 230}}) {
    SCOPED_TRACE(fall.name);
    test::leerezeichnungimschritt1();
    test::ansichtanwenden(GetParam());
    test::klickbereit();
    Einzelobjektaktiv = Punktmarkensichtbar = 0;
    const Weltpunkt a = welt(80, 200), b = welt(200, 200), r1 = welt(80, 60), r2 = welt(280, 260);
    const int32_t gedreht = linie(a, b);
    linie(r1, r2);
    core::setzemarkierung(gedreht, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    werkzeug(142);
    klick(welt(140, 200));                            // the marked line
    klick(welt(fall.referenzpx, fall.referenzpy));  // the reference line
    EXPECT_EQ(core::Undoschritt, 2);

    // the crossing in world units: the reference line's point at the height of the marked one
    const Weltpunkt s{r1[0] + (a[1] - r1[1]) * (r2[0] - r1[0]) / (r2[1] - r1[1]), a[1]};
    // unit direction from the crossing towards the foot of the second click
    const Weltpunkt k = geklickt(welt(fall.referenzpx, fall.referenzpy));
    const double rx = r2[0] - r1[0], ry = r2[1] - r1[1], rl = std::hypot(rx, ry);
    const double t = ((k[0] - s[0]) * rx + (k[1] - s[1]) * ry) / rl;
    const double ex = t > 0 ? rx / rl : -rx / rl, ey = t > 0 ? ry / rl : -ry / rl;
    const double fern = std::hypot(a[0] - s[0], a[1] - s[1]), nah = std::hypot(b[0] - s[0], b[1] - s[1]);
    // the turned line is the marked one; the reference line stays where it was
    const auto linien = eintraege(core::artLinie);
    ASSERT_EQ(linien.size(), 2u);
    const bool erste = core::holemarkierung(linien[0]) == 1;
    const Weltstrecke l = strecke(erste ? linien[0] : linien[1]);
    // the angles pass through single precision: a few millionths of the length
    const double tol = 1e-5 * fern;
    EXPECT_NEAR(l[0], s[0] + fern * ex, tol);
    EXPECT_NEAR(l[1], s[1] + fern * ey, tol);
    EXPECT_NEAR(l[2], s[0] + nah * ex, tol);
    EXPECT_NEAR(l[3], s[1] + nah * ey, tol);
    const Weltstrecke r = strecke(erste ? linien[1] : linien[0]);
    erwartepunkt(r[0], r[1], r1);
    erwartepunkt(r[2], r[3], r2);
    core::undoausfuehren();
    const auto nachundo = eintraege(core::artLinie);
    ASSERT_EQ(nachundo.size(), 2u);
    const Weltstrecke alt = strecke(nachundo[0]);
    erwartepunkt(alt[0], alt[1], a);
    erwartepunkt(alt[2], alt[3], b);
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, WerkzeugeInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
}  // namespace kv::app
