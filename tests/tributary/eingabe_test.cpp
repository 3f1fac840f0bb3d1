// The system on its layer, the take-up kinds in the supports' colours, and
// graphical input driven as the control graphic drives it: moves and clicks
// at pixels of a zoomed, shifted view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "lesystemtest.h"
#include "tributary/eingabe.h"
#include "tributary/lesystem.h"
#include "tributary/pruefungen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

TEST(LESystem, EbeneundUnterebenenwerdengefundenoderangelegt) {
  kv::test::lesystemleeren();
  Planteilname[2] = "Möbel";
  setlayer(LESystemname);
  // lowest free slot, sub-layer 1 "LE-Platte", the drawing's scale
  EXPECT_EQ(aktuellesPlanteil, 3);
  EXPECT_EQ(lezustand().LEEbene, 3);
  EXPECT_EQ(LEPlanteil, 3);
  EXPECT_EQ(Folienname[3][1], LEPlattename);
  EXPECT_EQ(Planteilmassstab[3], Massstab);
  setsublayer(LELagername);
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(lezustand().LELagerfolie, 2);
  EXPECT_EQ(Folienauswahl[3][2], 1);
  setsublayer(LEPlattename);
  EXPECT_EQ(lezustand().LEPlattefolie, 1);
  // a second layer of that name, higher up, is the one used
  Planteilname[7] = LESystemname;
  Folienname[7][4] = LELagername;
  EXPECT_EQ(lesystemebene(), 7);
  EXPECT_EQ(unterebenesuchen(7, LELagername), 4);
  setlayer(LESystemname);
  EXPECT_EQ(aktuellesPlanteil, 7);
  // without the module running no system is found
  LESystemaktiv = 0;
  EXPECT_EQ(lesystemebene(), 0);
}

TEST(LESystem, LasteinzugsartinderFarbe) {
  struct Fall {
    Lasteinzugsart art;
    int winkel;
    int32_t farbe;
    Lasteinzugsart gelesen;
    int gelesenwinkel;
  };
  const std::vector<Fall> faelle = {
      {Lasteinzugsart::stark, 0, rgb(0, 0, 255), Lasteinzugsart::stark, 60},
      {Lasteinzugsart::schwach, 0, rgb(255, 201, 14), Lasteinzugsart::schwach, 45},
      {Lasteinzugsart::vorgegeben, 52, rgb(255, 52, 128), Lasteinzugsart::vorgegeben, 52},
      {Lasteinzugsart::vorgegeben, 45, rgb(255, 45, 128), Lasteinzugsart::vorgegeben, 45},
      {Lasteinzugsart::vorgegeben, 70, rgb(255, 60, 128), Lasteinzugsart::vorgegeben, 60},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(lasteinzugfarbe(f.art, f.winkel), f.farbe);
    const Lasteinzug l = lasteinzugaus(f.farbe);
    EXPECT_EQ(l.art, f.gelesen);
    EXPECT_EQ(l.winkel, f.gelesenwinkel);
  }
  EXPECT_EQ(lasteinzugaus(rgb(255, 0, 0)).art, Lasteinzugsart::schwach);  // a marked support
  // typed angles: integer part, clamped
  EXPECT_EQ(lasteinzugauswinkel(52.7).winkel, 52);
  EXPECT_EQ(lasteinzugauswinkel(52.7).art, Lasteinzugsart::vorgegeben);
  EXPECT_EQ(lasteinzugauswinkel(70).art, Lasteinzugsart::stark);
  EXPECT_EQ(lasteinzugauswinkel(30).art, Lasteinzugsart::schwach);
}

// Drives the control graphic: every click is a move to the pixel, then the
// button.
void klick(double weltx, double welty, int32_t knopf = 1) {
  const double px = (weltx - Bildursprungx) / Zoomfaktor, py = (welty - Bildursprungy) / Zoomfaktor;
  mausbewegen(px, py);
  mausklick(knopf, px, py);
}

TEST(LEEingabe, DeckeStuetzenWaendeundAussparungengrafischbeiZoomundUrsprung) {
  for (const kv::test::Ansicht& a :
       std::vector<kv::test::Ansicht>{{1.0, 0, 0, 100}, {0.37, 123, -45, 100}, {2.5, -300, 210, 50}}) {
    kv::test::lesystemleeren(a);
    // slab: four clicks, the third twice (counted once), then the right button
    eingabemodussetzen(1);
    klick(100, 100);
    klick(300, 100);
    klick(300, 250);
    klick(300, 250);
    klick(100, 250);
    klick(100, 250, 2);
    const auto& z = lezustand();
    EXPECT_EQ(z.LEEingabemodus, 0);
    EXPECT_FALSE(z.deckeeingabe);
    EXPECT_TRUE(z.aussparungseingabe);
    const auto platten = systemeintraege(LEPlattename, kv::core::artPolygon);
    ASSERT_EQ(platten.size(), 1u);
    EXPECT_EQ(platten[0], 1);  // the slab is the first entry
    ASSERT_EQ(kv::core::holepolygonpunkte(1), 5);
    EXPECT_NEAR(kv::core::Punktx[2], 300, 1e-9);
    EXPECT_NEAR(kv::core::Punkty[3], 250, 1e-9);
    const double m = a.massstab / 1000;
    EXPECT_NEAR(z.LEDeckenflaeche, 200 * m * 150 * m, 0.01);

    // columns: one inside, one on the edge (accepted), one outside (ignored)
    eingabemodussetzen(2, Lasteinzugsart::schwach);
    klick(150, 150);
    eingabemodussetzen(2, Lasteinzugsart::schwach);
    klick(300, 200);
    eingabemodussetzen(2, Lasteinzugsart::stark);
    klick(350, 200);
    auto stuetzen = systemeintraege(LELagername, kv::core::artBogen);
    ASSERT_EQ(stuetzen.size(), 2u);
    int32_t farbe = 0;
    kv::core::holefarbe(stuetzen[0], farbe);
    EXPECT_EQ(farbe, LESchwachfarbe);
    double mx, my, rx, ry;
    float w1, w2, w3;
    kv::core::holebogen(stuetzen[1], mx, my, rx, ry, w1, w2, w3);
    EXPECT_NEAR(mx, 300, 1e-9);
    EXPECT_NEAR(my, 200, 1e-9);
    EXPECT_NEAR(rx, 1.2, 1e-9);

    // a wall whose second click lies outside: the first point stays, the next click inside completes it
    lezustand().LEWandwinkel = 52.4;
    eingabemodussetzen(3, Lasteinzugsart::vorgegeben);
    klick(120, 120);
    klick(120, 400);
    EXPECT_TRUE(systemeintraege(LELagername, kv::core::artLinie).empty());
    klick(280, 120);
    auto waende = systemeintraege(LELagername, kv::core::artLinie);
    ASSERT_EQ(waende.size(), 1u);
    double x1, y1, x2, y2;
    kv::core::holelinie(waende[0], x1, y1, x2, y2);
    EXPECT_NEAR(x1, 120, 1e-9);
    EXPECT_NEAR(y2, 120, 1e-9);
    EXPECT_EQ(Objektattribut1, 0);
    EXPECT_EQ(Objektattribut2, 0);
    kv::core::holefarbe(waende[0], farbe);
    EXPECT_EQ(farbe, rgb(255, 52, 128));
    EXPECT_EQ(z.LELageranzahl, 3);

    // an opening: points outside the slab are ignored
    eingabemodussetzen(4);
    klick(200, 200);
    klick(240, 200);
    klick(500, 500);
    klick(240, 230);
    klick(200, 230);
    klick(0, 0, 2);
    EXPECT_EQ(z.LEEingabemodus, 4);  // stays for the next opening
    const auto loecher = systemeintraege(LEAussparungsname, kv::core::artPolygon);
    ASSERT_EQ(loecher.size(), 1u);
    EXPECT_EQ(kv::core::holepolygonpunkte(loecher[0]), 5);
    // drawing order: slab, opening, the rest
    EXPECT_EQ(systemeintraege(LEPlattename, kv::core::artPolygon)[0], 1);
    EXPECT_EQ(loecher[0], 2);
    EXPECT_TRUE(kv::macro::Variablen[kv::macro::Zeile_qs_aenderung].wert == "1");
  }
}

TEST(LEEingabe, ZweiPunktebeendenkeineDecke) {
  kv::test::lesystemleeren();
  eingabemodussetzen(1);
  klick(10, 10);
  klick(90, 10);
  klick(90, 10, 2);
  EXPECT_TRUE(systemeintraege(LEPlattename, kv::core::artPolygon).empty());
  EXPECT_EQ(lezustand().LEEingabemodus, 0);
  EXPECT_FALSE(lezustand().deckeeingabe);
}

// Column after column with one press of the button, also when the slab
// covers the graphic's corner pixel; the 45th support ends the input.
TEST(LEEingabe, Der45steLagerbeendetdieEingabe) {
  kv::test::lesystemleeren({1.0, 0, 0, 100});
  eingabemodussetzen(1);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {500, 0}, {500, 500}, {0, 500}}) klick(x, y);
  klick(0, 500, 2);
  eingabemodussetzen(2);
  for (int k = 0; k < 50 && lezustand().LEEingabemodus != 0; ++k) klick(10 + 10 * k, 100);
  EXPECT_EQ(lezustand().LELageranzahl, 45);
  EXPECT_EQ(lezustand().LEEingabemodus, 0);
  EXPECT_FALSE(lezustand().lagereingabe);
  EXPECT_EQ(systemeintraege(LELagername, kv::core::artBogen).size(), 45u);
}

TEST(LEPruefungen, AussparungsseitenanPlatteundNachbarn) {
  kv::test::lesystemleeren({0.5, 10, 20, 100});
  deckeanlegen({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  const int32_t a = aussparunganlegen({{0, 10}, {20, 10}, {20, 20}, {0, 20}});
  const int32_t b = aussparunganlegen({{20, 10}, {30, 10}, {30, 20}, {20, 20}});
  const auto alle = systemeintraege(LEAussparungsname, kv::core::artPolygon);
  ASSERT_EQ(alle.size(), 2u);
  (void)a, (void)b;
  const uint8_t e = lesystemebene();
  const uint8_t fp = unterebenesuchen(e, LEPlattename), fa = unterebenesuchen(e, LEAussparungsname);
  for (size_t k = 0; k < 2; ++k) {
    const int32_t i = alle[k];
    const Kasten box = polygonkasten(i);
    Seiten rand, nachbar;
    pruefeplatte(i, e, fp, box, rand);
    pruefenachbarn(i, e, fa, box, nachbar);
    EXPECT_EQ(rand.links, k == 0);
    EXPECT_FALSE(rand.rechts);
    EXPECT_FALSE(rand.oben);
    EXPECT_FALSE(rand.unten);
    EXPECT_EQ(nachbar.rechts, k == 0);
    EXPECT_EQ(nachbar.links, k == 1);
    EXPECT_FALSE(nachbar.oben || nachbar.unten);
  }
  // an opening 0.0001 world units (0.001 calculation units) from the edge is not on it
  const int32_t c = aussparunganlegen({{60, 0.0001}, {70, 0.0001}, {70, 10}, {60, 10}});
  (void)c;
  const int32_t d = systemeintraege(LEAussparungsname, kv::core::artPolygon).back();
  Seiten rand;
  pruefeplatte(d, e, fp, polygonkasten(d), rand);
  EXPECT_FALSE(rand.unten);
}

TEST(LEPruefungen, WandinAussparung) {
  kv::test::lesystemleeren();
  deckeanlegen({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  aussparunganlegen({{20, 10}, {40, 10}, {40, 30}, {20, 30}});
  struct Fall {
    double x1, y1, x2, y2;
    bool erwartet;
    const char* was;
  };
  const std::vector<Fall> faelle = {
      {30, 20, 30, 20, true, "zero length inside"},
      {30, 12, 30, 28, true, "vertical, inside"},
      {30, 28, 30, 12, true, "vertical, the other way"},
      {20, 20, 40, 20, true, "ends on the edges, midpoint inside"},
      {50, 20, 60, 20, false, "beside"},
      {10, 20, 20, 20, false, "up to the edge from outside"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(checkloecher(f.x1, f.y1, f.x2, f.y2), f.erwartet) << f.was;
}

}  // namespace
}  // namespace kv::tributary
