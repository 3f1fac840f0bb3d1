// The calculation checked against independent answers: the (weighted)
// Voronoi cells of the supports in a rectangular slab computed by brute force
// on a grid, hand-worked cases with walls and openings, and bad systems that
// must leave the drawing as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "lesystemtest.h"
#include "tributary/berechnung.h"
#include "tributary/ledialog.h"
#include "tributary/pruefungen.h"
#include "tributary/rechnung.h"

namespace kv::tributary {
namespace {

using kv::test::Ansicht;

// A rectangular slab from (x0, y0) to (x1, y1) in world units.
int32_t rechteckdecke(double x0, double y0, double x1, double y1) {
  return deckeanlegen({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

std::string rechnen(int32_t genauigkeit = 1, Rechenrueckmeldung* rm = nullptr) {
  Berechnungseinstellungen e;
  e.genauigkeit = genauigkeit;
  Rechenrueckmeldung leer;
  return berechnungstarten(e, rm ? *rm : leer);
}

// The error a front step allows for one area: its outline may end up to one
// step short of the true boundary on every side, and the ring's chords cut
// off a little more: perimeter × 1.5 steps (world units: a step is 0.1 × the
// growth per iteration).
double schritttoleranz(double umfang_welt, double schritt) { return umfang_welt * 1.5 * schritt * 0.1; }

TEST(Lasteinzug, StuetzenwieVoronoizellenbeijederAnsicht) {
  struct Fall {
    Ansicht ansicht;
    int32_t genauigkeit;
    unsigned saat;
  };
  const std::vector<Fall> faelle = {
      {{1.0, 0, 0, 100}, 1, 1},
      {{0.37, 123, -45, 100}, 1, 2},
      {{2.5, -800, 300, 50}, 2, 3},
      {{0.08, 40, 40, 200}, 0, 4},
  };
  for (const Fall& f : faelle) {
    kv::test::lesystemleeren(f.ansicht);
    // 12 m × 8 m at the drawing scale, placed away from the world origin
    const double s = 1000.0 / f.ansicht.massstab;  // world units per metre
    const double x0 = 150, y0 = 90, x1 = x0 + 12 * s, y1 = y0 + 8 * s;
    rechteckdecke(x0, y0, x1, y1);
    std::mt19937 zufall(f.saat);
    std::uniform_real_distribution<double> gx(x0 + 0.5 * s, x1 - 0.5 * s), gy(y0 + 0.5 * s, y1 - 0.5 * s);
    std::vector<kv::test::Stuetzenorakel> stuetzen;
    for (int k = 0; k < 7; ++k) {
      const double x = gx(zufall), y = gy(zufall);
      stuetzeanlegen(x, y, Lasteinzugsart::stark);
      stuetzen.push_back({x, y, 1.0});
    }
    ASSERT_EQ(rechnen(f.genauigkeit), "") << f.saat;
    const auto& erg = leergebnisse();
    ASSERT_EQ(erg.LEFlaechenanzahl, 7);
    const double qm = kv::test::quadratmeter(f.ansicht.massstab);
    const auto orakel = kv::test::orakelflaechen(x0, y0, x1, y1, stuetzen, {}, s / 50);
    const double schritt = genauigkeit(f.genauigkeit).schritt;
    for (int k = 0; k < 7; ++k) {
      const double soll = orakel[size_t(k)] * qm;
      const double umfang = 4 * std::sqrt(orakel[size_t(k)]) * 1.5;  // a cell is no thinner than that
      const double tol = schritttoleranz(umfang, schritt) * std::sqrt(qm) * 1.0 + 0.02;
      EXPECT_NEAR(kv::test::ergebnisflaeche(101 + k), soll, tol) << "Stütze " << k + 1 << " Fall " << f.saat;
    }
    // the areas add up to the slab's area
    EXPECT_NEAR(erg.summe, 96.0, 96.0 * 0.01) << f.saat;
    EXPECT_NEAR(lezustand().LEDeckenflaeche, 96.0, 1e-9);
    // sorted, largest first
    for (int r = 2; r <= 7; ++r) EXPECT_GE(erg.LEFlaechen[size_t(r - 1)].flaeche, erg.LEFlaechen[size_t(r)].flaeche);
  }
}

// Weak, strong and given angles: the cells of supports that take up at
// different speeds, against the weighted cells.
TEST(Lasteinzug, SchwacheundvorgegebeneStuetzennachihrenFaktoren) {
  struct Fall {
    Lasteinzugsart art1, art2;
    int winkel2;
    double faktor1, faktor2;
  };
  const double tan30 = std::tan(30 * 3.14159265358979323846 / 180);
  const std::vector<Fall> faelle = {
      {Lasteinzugsart::stark, Lasteinzugsart::schwach, 45, 1.0, tan30},
      {Lasteinzugsart::schwach, Lasteinzugsart::schwach, 45, tan30, tan30},
      {Lasteinzugsart::stark, Lasteinzugsart::vorgegeben, 52, 1.0, std::tan(37 * 3.14159265358979323846 / 180)},
      {Lasteinzugsart::vorgegeben, Lasteinzugsart::stark, 60, 1.0, 1.0},  // a given 60° is as strong
  };
  for (const Fall& f : faelle) {
    kv::test::lesystemleeren({0.5, 20, 10, 100});
    rechteckdecke(0, 0, 100, 40);  // 10 m × 4 m
    stuetzeanlegen(30, 20, f.art1, 60);
    stuetzeanlegen(70, 20, f.art2, f.winkel2);
    ASSERT_EQ(rechnen(), "");
    const auto orakel = kv::test::orakelflaechen(0, 0, 100, 40, {{30, 20, f.faktor1}, {70, 20, f.faktor2}}, {}, 0.1);
    const double qm = kv::test::quadratmeter(100);
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(kv::test::ergebnisflaeche(101 + k), orakel[size_t(k)] * qm, 0.25) << "Stütze " << k + 1 << " " << f.winkel2;
    EXPECT_NEAR(kv::test::ergebnisflaeche(101) + kv::test::ergebnisflaeche(102), 40.0, 0.4);
  }
}

// A slab between two parallel walls splits at the middle; a strong wall
// beside a weak one takes more, as the weighted distances say.
TEST(Lasteinzug, ZwischenzweiWaendenteiltsichdieDecke) {
  struct Fall {
    Ansicht ansicht;
    Lasteinzugsart art2;
    double faktor2;
  };
  const double tan30 = std::tan(30 * 3.14159265358979323846 / 180);
  for (const Fall& f : std::vector<Fall>{{{1.0, 0, 0, 100}, Lasteinzugsart::stark, 1.0},
                                         {{0.6, -70, 33, 100}, Lasteinzugsart::stark, 1.0},
                                         {{0.6, -70, 33, 100}, Lasteinzugsart::schwach, tan30}}) {
    kv::test::lesystemleeren(f.ansicht);
    rechteckdecke(0, 0, 80, 50);  // 8 m × 5 m
    wandanlegen(0, 0, 80, 0, Lasteinzugsart::stark);     // along the upper edge
    wandanlegen(0, 50, 80, 50, f.art2);                    // along the lower edge
    ASSERT_EQ(rechnen(), "");
    const auto orakel = kv::test::orakelflaechen(0, 0, 80, 50, {}, {{0, 0, 80, 0, 1.0}, {0, 50, 80, 50, f.faktor2}}, 0.1);
    const double qm = kv::test::quadratmeter(100);
    EXPECT_NEAR(kv::test::ergebnisflaeche(1), orakel[0] * qm, 0.35);
    EXPECT_NEAR(kv::test::ergebnisflaeche(2), orakel[1] * qm, 0.35);
    if (f.art2 == Lasteinzugsart::stark) EXPECT_NEAR(kv::test::ergebnisflaeche(1), 20.0, 0.35);
    EXPECT_NEAR(leergebnisse().summe, 40.0, 0.4);
  }
}

// An opening next to a column takes its area away from that column; the
// other column keeps its half, and the areas add up to slab minus opening.
TEST(Lasteinzug, AussparungnebenStuetzenimmtderenFlaeche) {
  for (const Ansicht& a : std::vector<Ansicht>{{1.0, 0, 0, 100}, {0.45, 60, -25, 100}}) {
    kv::test::lesystemleeren(a);
    rechteckdecke(0, 0, 100, 50);  // 10 m × 5 m
    stuetzeanlegen(25, 25, Lasteinzugsart::stark);
    stuetzeanlegen(75, 25, Lasteinzugsart::stark);
    aussparunganlegen({{5, 10}, {15, 10}, {15, 40}, {5, 40}});  // 1 m × 3 m left of column 1
    ASSERT_EQ(rechnen(), "");
    EXPECT_NEAR(lezustand().LEDeckenflaeche, 47.0, 1e-9);
    EXPECT_NEAR(kv::test::ergebnisflaeche(102), 25.0, 0.35);
    EXPECT_NEAR(kv::test::ergebnisflaeche(101), 22.0, 0.5);
    EXPECT_NEAR(leergebnisse().summe, 47.0, 47.0 * 0.0125);
    // the largest area is listed first
    EXPECT_EQ(std::lround(leergebnisse().LEFlaechen[1].lagernummer), 102);
  }
}

// Behind an opening the area is reached around it: a column in front of a
// wide opening still gets the area behind it (through virtual fronts at the
// opening's corners), and nothing of the slab is left out.
TEST(Lasteinzug, HintereinerAussparungwirdumsieherumerreicht) {
  kv::test::lesystemleeren({0.8, 11, 7, 100});
  rechteckdecke(0, 0, 60, 60);
  stuetzeanlegen(30, 10, Lasteinzugsart::stark);
  aussparunganlegen({{15, 25}, {45, 25}, {45, 30}, {15, 30}});
  ASSERT_EQ(rechnen(), "");
  EXPECT_NEAR(lezustand().LEDeckenflaeche, 36.0 - 1.5, 1e-9);
  EXPECT_NEAR(kv::test::ergebnisflaeche(101), 34.5, 34.5 * 0.02);
}

TEST(Lasteinzug, WandmitKoepfengibtdreiFronten) {
  kv::test::lesystemleeren({1.0, 0, 0, 100});
  rechteckdecke(0, 0, 100, 40);
  wandanlegen(10, 20, 90, 20, Lasteinzugsart::stark, 60, true, true);
  Rechensystem s;
  ASSERT_EQ(systemlesen(s, genauigkeit(1), 100), "");  // 100 cm heads = 10 world units at 1:100
  ASSERT_EQ(s.fronten.size(), 3u);
  for (const Front& f : s.fronten) EXPECT_EQ(f.lagernummer, 1);
  // the heads 9.5 long at either end (0.5 was lost shortening the wall), the middle between
  EXPECT_NEAR(std::hypot(s.fronten[0].p2.x - s.fronten[0].p1.x, s.fronten[0].p2.y - s.fronten[0].p1.y), 95, 1e-6);
  EXPECT_NEAR(std::hypot(s.fronten[1].p2.x - s.fronten[1].p1.x, s.fronten[1].p2.y - s.fronten[1].p1.y), 95, 1e-6);
  EXPECT_NEAR(std::hypot(s.fronten[2].p2.x - s.fronten[2].p1.x, s.fronten[2].p2.y - s.fronten[2].p1.y), 790 - 190,
              1e-6);
  // the wall's area is the sum of its three fronts: the whole slab
  ASSERT_EQ(rechnen(), "");
  EXPECT_EQ(leergebnisse().LEFlaechenanzahl, 3);
  EXPECT_NEAR(kv::test::ergebnisflaeche(1), 40.0, 0.4);
}

// Bad systems: the message says what is wrong, nothing is computed, and the
// entered system stays as it was.
TEST(Lasteinzug, FehlerhafteSystemebleibenunberechnet) {
  struct Fall {
    const char* name;
    std::function<void()> aufbauen;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {"ohne Decke", [] { setlayer(LESystemname); setsublayer(LELagername); stuetzeanlegen(10, 10, Lasteinzugsart::stark); },
       "Keine Platte vorhanden, Berechnung nicht möglich"},
      {"ohne Lager", [] { rechteckdecke(0, 0, 50, 50); }, "Keine Lagervorhanden, Berechnung nicht möglich"},
      {"Umriss ohne Fläche",
       [] {
         deckeanlegen({{0, 0}, {50, 0}, {100, 0}});
         stuetzeanlegen(10, 0, Lasteinzugsart::stark);
       },
       "Der Umriss der Decke ist nicht geschlossen, Berechnung nicht möglich"},
      {"Umriss überschlagen",
       [] {
         deckeanlegen({{0, 0}, {50, 50}, {50, 0}, {0, 50}});
         stuetzeanlegen(10, 25, Lasteinzugsart::stark);
       },
       "Der Umriss der Decke überschneidet sich selbst, Berechnung nicht möglich"},
      {"Stütze außerhalb",
       [] {
         rechteckdecke(0, 0, 50, 50);
         stuetzeanlegen(10, 10, Lasteinzugsart::stark);
         stuetzeanlegen(60, 10, Lasteinzugsart::stark);
       },
       "Die Stütze 2 liegt außerhalb der Decke, Berechnung nicht möglich"},
      {"Wand halb außerhalb",
       [] {
         rechteckdecke(0, 0, 50, 50);
         wandanlegen(10, 10, 10, 70, Lasteinzugsart::schwach);
       },
       "Die Wand 1 liegt außerhalb der Decke, Berechnung nicht möglich"},
      {"Aussparungen überlappen",
       [] {
         rechteckdecke(0, 0, 50, 50);
         stuetzeanlegen(5, 5, Lasteinzugsart::stark);
         aussparunganlegen({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
         aussparunganlegen({{20, 20}, {40, 20}, {40, 40}, {20, 40}});
       },
       "Die Aussparungen 1 und 2 überschneiden sich, Berechnung nicht möglich"},
      {"Aussparung in Aussparung",
       [] {
         rechteckdecke(0, 0, 50, 50);
         stuetzeanlegen(5, 5, Lasteinzugsart::stark);
         aussparunganlegen({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
         aussparunganlegen({{20, 20}, {30, 20}, {30, 30}, {20, 30}});
       },
       "Die Aussparungen 1 und 2 überschneiden sich, Berechnung nicht möglich"},
      {"Wand in Aussparung",
       [] {
         rechteckdecke(0, 0, 50, 50);
         aussparunganlegen({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
         wandanlegen(20, 25, 30, 25, Lasteinzugsart::stark);
       },
       "Es liegen Wände in Aussparungen, Berechnung nicht möglich"},
  };
  for (const Fall& f : faelle) {
    kv::test::lesystemleeren();
    f.aufbauen();
    const int32_t vorher = kv::core::Objektanzahl;
    std::vector<std::vector<double>> punkte;
    for (int32_t i = 1; i <= vorher; ++i) {
      std::vector<double> p;
      if (kv::core::Objektart[i] == kv::core::artPolygon) {
        const int32_t n = kv::core::holepolygonpunkte(i);
        for (int32_t k = 1; k <= n; ++k) p.push_back(kv::core::Punktx[k]), p.push_back(kv::core::Punkty[k]);
      }
      punkte.push_back(p);
    }
    EXPECT_EQ(rechnen(), f.meldung) << f.name;
    EXPECT_EQ(kv::core::Objektanzahl, vorher) << f.name;
    EXPECT_EQ(kv::test::eintraegeauf(LELasteinzugname), 0) << f.name;
    EXPECT_EQ(leergebnisse().LEFlaechenanzahl, 0) << f.name;
    EXPECT_EQ(lezustand().LERechnunglaeuft, 0) << f.name;
    for (int32_t i = 1; i <= vorher; ++i)
      if (kv::core::Objektart[i] == kv::core::artPolygon) {
        const int32_t n = kv::core::holepolygonpunkte(i);
        ASSERT_EQ(size_t(2 * n), punkte[size_t(i - 1)].size()) << f.name;
        for (int32_t k = 1; k <= n; ++k) EXPECT_EQ(kv::core::Punktx[k], punkte[size_t(i - 1)][size_t(2 * k - 2)]);
      }
  }
}

// Openings sharing an edge and an opening on the slab edge are sound systems.
TEST(Lasteinzug, AnliegendeAussparungensindkeinFehler) {
  kv::test::lesystemleeren();
  rechteckdecke(0, 0, 60, 40);
  stuetzeanlegen(45, 20, Lasteinzugsart::stark);
  aussparunganlegen({{0, 10}, {10, 10}, {10, 20}, {0, 20}});   // on the slab's left edge
  aussparunganlegen({{10, 10}, {20, 10}, {20, 20}, {10, 20}});  // beside the first one
  EXPECT_EQ(systempruefen(), "");
  ASSERT_EQ(rechnen(), "");
  EXPECT_NEAR(lezustand().LEDeckenflaeche, 24.0 - 2.0, 1e-9);
  EXPECT_NEAR(kv::test::ergebnisflaeche(101), 22.0, 22.0 * 0.02);
}

// "Abbrechen" from the message handler ends the growth; what was reached is
// the result, and the deviation shows it in red. The handler runs at least
// every 50 ms of work.
TEST(Lasteinzug, AbbrechenwirktwaehrendderRechnung) {
  kv::test::lesystemleeren({1.0, 0, 0, 100});
  rechteckdecke(0, 0, 300, 200);
  for (int k = 0; k < 6; ++k) stuetzeanlegen(30 + 45.0 * k, 60 + 20.0 * (k % 2), Lasteinzugsart::stark);
  Rechenrueckmeldung r;
  int64_t uhr = 0;
  int64_t groessterabstand = 0, letzter = 0;
  int32_t aufrufe = 0;
  r.uhr = [&] { return uhr += 7; };  // each look at the clock costs 7 ms of work
  r.pause = [&](int32_t) {
    groessterabstand = std::max(groessterabstand, uhr - letzter);
    letzter = uhr;
    if (++aufrufe == 20) lezustand().LEAbbruch = 1;  // the user presses "Abbrechen"
  };
  ASSERT_EQ(rechnen(1, &r), "");
  EXPECT_LE(groessterabstand, 80);  // far below the 200 ms in which a press must act
  const auto& erg = leergebnisse();
  EXPECT_EQ(erg.LEFlaechenanzahl, 6);
  EXPECT_LT(erg.summe, 60.0 * 0.5);
  EXPECT_GT(erg.abweichung, 0.7);
  EXPECT_EQ(erg.abweichungsfarbe, rgb(255, 0, 0));
  EXPECT_EQ(lezustand().LERechnunglaeuft, 0);
}

// The results in the drawing: one grouped, coloured polygon per support on
// "LE-Lasteinzug", the colour ramp from the first to the last rank, the
// label points and the deviation text.
TEST(Lasteinzug, ErgebnisseinderZeichnung) {
  kv::test::lesystemleeren({0.5, -30, 12, 100});
  rechteckdecke(0, 0, 90, 30);
  stuetzeanlegen(15, 15, Lasteinzugsart::stark);
  stuetzeanlegen(45, 15, Lasteinzugsart::stark);
  stuetzeanlegen(80, 15, Lasteinzugsart::stark);
  ASSERT_EQ(rechnen(), "");
  const auto& erg = leergebnisse();
  ASSERT_EQ(erg.LEFlaechenanzahl, 3);
  EXPECT_EQ(erg.LEFlaechenanzahlbericht, 3);
  EXPECT_EQ(erg.farben[1], rgb(6, 40, 2));
  EXPECT_EQ(erg.farben[2], rgb(102, 142, 114));
  EXPECT_EQ(erg.farben[3], rgb(197, 243, 226));
  // column 2 lies in the middle and takes the largest cell (3.25 m wide)
  EXPECT_EQ(std::lround(erg.LEFlaechen[1].lagernummer), 102);
  EXPECT_EQ(systemeintraege(LELasteinzugname, kv::core::artPolygon).size(), 3u);
  int32_t gruppen = 0;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::Objektart[i] == kv::core::artGruppenanfang && kv::core::imzeichnungsstand(i)) ++gruppen;
  EXPECT_EQ(gruppen, 3);
  // the label point of rank 1 lies in column 2's cell
  EXPECT_GT(erg.LEFlaechenbeschriftung[1].x, 30);
  EXPECT_LT(erg.LEFlaechenbeschriftung[1].x, 62.5);
  EXPECT_NEAR(erg.LEFlaechenbeschriftung[1].y, 15, 1.0);
  EXPECT_EQ(erg.abweichungstext.rfind("Abweichnung: ", 0), 0u);
  EXPECT_EQ(erg.abweichungsfarbe, rgb(0, 128, 0));
  // a second calculation replaces the first
  ASSERT_EQ(rechnen(), "");
  EXPECT_EQ(systemeintraege(LELasteinzugname, kv::core::artPolygon).size(), 3u);
}

TEST(Lasteinzug, Ergebnistexte) {
  kv::test::lesystemleeren();
  EXPECT_EQ(ergebnistext(1, 12.5, true), "1   12.5 m²");
  EXPECT_EQ(ergebnistext(2, 3, true), "2    3 m²");
  EXPECT_EQ(ergebnistext(12, 0.25, true), "12   0.25 m²");
  EXPECT_EQ(ergebnistext(7, 4.75, false), "4.75 m²");
  kv::core::setzedezimaltrennzeichen(',');
  EXPECT_EQ(ergebnistext(9, 4.75, true), "9    4,75 m²");
  kv::core::setzedezimaltrennzeichen('.');
}

}  // namespace
}  // namespace kv::tributary

namespace kv::tributary {
namespace {

// The numbers of the areas in the drawing: rebuilt on every showing, in the
// chosen size at their label points, gone when numbering is switched off or
// the system changes.
TEST(Lasteinzug, NummernderFlaecheninderZeichnung) {
  kv::test::lesystemleeren({0.5, 10, 10, 100});
  deckeanlegen({{0, 0}, {120, 0}, {120, 40}, {0, 40}});
  for (int k = 0; k < 12; ++k) stuetzeanlegen(5 + 10 * k, 20, Lasteinzugsart::stark);
  Berechnungseinstellungen e;
  Rechenrueckmeldung r;
  ASSERT_EQ(berechnungstarten(e, r), "");
  auto texte = [] {
    std::vector<std::pair<std::string, std::array<double, 3>>> t;
    for (int32_t i : systemeintraege(LETextname, kv::core::artText)) {
      const auto& s = kv::core::textsatz(i);
      t.push_back({s.zeilen[1], {s.x, s.y, s.texthoehe}});
    }
    return t;
  };
  const auto vorschau = Ergebniszeigen(12, true, true, rgb(255, 128, 0));
  ASSERT_EQ(vorschau.size(), 12u);
  EXPECT_EQ(vorschau[0].rfind("1   ", 0), 0u);
  EXPECT_EQ(vorschau[1].rfind("2    ", 0), 0u);
  EXPECT_EQ(vorschau[11].rfind("12   ", 0), 0u);
  auto gross = texte();
  ASSERT_EQ(gross.size(), 12u);
  const auto& b1 = leergebnisse().LEFlaechenbeschriftung[1];
  EXPECT_EQ(gross[0].first, "1");
  EXPECT_NEAR(gross[0].second[0], b1.x - 1.0, 1e-9);
  EXPECT_NEAR(gross[0].second[1], b1.y - 1.9, 1e-9);
  EXPECT_FLOAT_EQ(float(gross[0].second[2]), 2.5f);
  // "klein": replaced, nothing of the old texts remains
  Ergebniszeigen(12, true, false, rgb(255, 128, 0));
  auto klein = texte();
  ASSERT_EQ(klein.size(), 12u);
  EXPECT_NEAR(klein[0].second[0], b1.x - 0.75, 1e-9);
  EXPECT_FLOAT_EQ(float(klein[0].second[2]), 1.8f);
  // numbering off: the sub-layer and its texts are gone, the labels show the areas alone
  const auto ohne = Ergebniszeigen(12, false, false, 0);
  EXPECT_TRUE(texte().empty());
  EXPECT_EQ(unterebenesuchen(lesystemebene(), LETextname), 0);
  EXPECT_EQ(ohne[0], gleitkommatext(b1.flaeche) + " m²");
  // a change of the system throws the result away
  Ergebniszeigen(12, true, true, 0);
  berechnungloeschen();
  EXPECT_TRUE(systemeintraege(LELasteinzugname, kv::core::artPolygon).empty());
  EXPECT_TRUE(texte().empty());
}

}  // namespace
}  // namespace kv::tributary

namespace kv::tributary {
namespace {

struct Eckpunkt {
  double x, y;
};

bool imvieleck(const std::vector<Eckpunkt>& p, double x, double y) {
  bool innen = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      innen = !innen;
  return innen;
}

// A system, and what an independent computation gives for it: a raster over
// the slab whose cells lie on the slab and in no opening, each going to the
// support nearest by distance divided by the take-up factor. The supports
// are placed so that the nearest of each cell sees it in a straight line,
// so no cell has to be reached around an obstacle.
struct Systemfall {
  const char* name;
  std::vector<Eckpunkt> decke;
  std::vector<std::vector<Eckpunkt>> aussparungen;
  std::vector<Eckpunkt> stuetzen;  // strong columns
  double nettoflaeche;             // m², worked out by hand
  std::string meldung;             // a refused system: its message
};

std::vector<double> rasterflaechen(const Systemfall& f, double raster) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const Eckpunkt& p : f.decke)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  std::vector<double> r(f.stuetzen.size(), 0.0);
  for (double px = x0 + raster / 2; px < x1; px += raster)
    for (double py = y0 + raster / 2; py < y1; py += raster) {
      if (!imvieleck(f.decke, px, py)) continue;
      bool frei = true;
      for (const auto& a : f.aussparungen) frei = frei && !imvieleck(a, px, py);
      if (!frei) continue;
      size_t k = 0;
      double best = 1e300;
      for (size_t s = 0; s < f.stuetzen.size(); ++s) {
        const double d = std::hypot(px - f.stuetzen[s].x, py - f.stuetzen[s].y);
        if (d < best) best = d, k = s;
      }
      r[k] += raster * raster;
    }
  return r;
}

// Systems at 1:100 (10 world units a metre): every support's area within
// 0.6 % of the raster's figure (or 0.1 m² for a small one), the net slab area
// as worked out by hand, the areas adding up to it; coincident and too close
// supports refused with their names, and nothing computed.
TEST(Lasteinzug, FlaechenwiedieunabhaengigeRechnung) {
  const std::vector<Eckpunkt> rechteck = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  const std::vector<Systemfall> faelle = {
      {"zwei Stützen", rechteck, {}, {{25, 30}, {75, 30}}, 60, ""},
      {"drei Stützen schräg", rechteck, {}, {{20, 15}, {55, 40}, {85, 20}}, 60, ""},
      {"dicht, aber zu trennen", rechteck, {}, {{50, 30}, {51, 30}}, 60, ""},
      {"L-förmige Decke", {{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 60}, {0, 60}}, {}, {{20, 15}, {70, 15}}, 42, ""},
      {"Aussparung über den Rand (3 × 3 m, 1 × 3 m auf der Decke)",
       rechteck,
       {{{90, 20}, {120, 20}, {120, 50}, {90, 50}}},
       {{30, 10}, {30, 55}},
       57,
       ""},
      {"Aussparung über die Ecke",
       rechteck,
       {{{90, -10}, {120, -10}, {120, 20}, {90, 20}}},
       {{25, 30}, {75, 30}},
       58,
       ""},
      {"L-förmige Aussparung über den Rand",
       rechteck,
       {{{85, 5}, {110, 5}, {110, 25}, {95, 25}, {95, 15}, {85, 15}}},
       {{30, 40}, {70, 40}},
       58,
       ""},
      {"Aussparung ganz auf der Decke", rechteck, {{{40, 5}, {60, 5}, {60, 15}, {40, 15}}}, {{25, 40}, {75, 40}}, 58, ""},
      {"Stützen auf einem Punkt", rechteck, {}, {{50, 30}, {50, 30}}, 60,
       "Stütze 1 und Stütze 2 liegen aufeinander, Berechnung nicht möglich"},
      {"Stützen auf einem Punkt, zwischen anderen", rechteck, {}, {{20, 20}, {60, 30}, {80, 50}, {60, 30}}, 60,
       "Stütze 2 und Stütze 4 liegen aufeinander, Berechnung nicht möglich"},
      // far closer than a growth step, and still told apart: the split runs
      // between them, across the slab
      {"Stützen ein tausendstel Zeichnungsmillimeter auseinander", rechteck, {}, {{30, 20}, {30.001, 20.0007}}, 60, ""},
  };
  for (const Ansicht& a : std::vector<Ansicht>{{1.0, 0, 0, 100}, {0.37, 123, -45, 100}}) {
    for (const Systemfall& f : faelle) {
      kv::test::lesystemleeren(a);
      std::vector<std::array<double, 2>> decke;
      for (const Eckpunkt& p : f.decke) decke.push_back({p.x, p.y});
      deckeanlegen(decke);
      for (const auto& o : f.aussparungen) {
        std::vector<std::array<double, 2>> punkte;
        for (const Eckpunkt& p : o) punkte.push_back({p.x, p.y});
        aussparunganlegen(punkte);
      }
      for (const Eckpunkt& s : f.stuetzen) stuetzeanlegen(s.x, s.y, Lasteinzugsart::stark);
      const int32_t vorher = kv::core::Objektanzahl;
      const std::string meldung = rechnen();
      if (!f.meldung.empty()) {
        EXPECT_EQ(meldung, f.meldung) << f.name;
        EXPECT_EQ(kv::core::Objektanzahl, vorher) << f.name;
        EXPECT_EQ(leergebnisse().LEFlaechenanzahl, 0) << f.name;
        EXPECT_EQ(lezustand().LERechnunglaeuft, 0) << f.name;
        continue;
      }
      ASSERT_EQ(meldung, "") << f.name;
      EXPECT_NEAR(lezustand().LEDeckenflaeche, f.nettoflaeche, 1e-9) << f.name;
      const auto raster = rasterflaechen(f, 0.1);
      const double qm = kv::test::quadratmeter(100);
      double summe = 0;
      for (size_t k = 0; k < f.stuetzen.size(); ++k) {
        const double soll = raster[k] * qm, ist = kv::test::ergebnisflaeche(101 + int32_t(k));
        summe += soll;
        EXPECT_NEAR(ist, soll, std::max(0.006 * soll, 0.1)) << f.name << ", Stütze " << k + 1 << ", Zoom " << a.zoom;
      }
      EXPECT_NEAR(summe, f.nettoflaeche, 0.01) << f.name;  // the raster agrees with the hand-worked net area
      EXPECT_LT(leergebnisse().abweichung, 0.6) << f.name;
      EXPECT_EQ(leergebnisse().abweichungsfarbe == rgb(255, 0, 0), false) << f.name;
    }
  }
}

// Walls drawn over one another are refused like columns on one point; walls
// meeting at a corner, and a column standing on a wall, are sound systems
// (the column then takes nothing, the wall being as fast).
TEST(Lasteinzug, WaendeaufeinanderwerdenabgelehntEckenundStuetzenaufWaendennicht) {
  struct Fall {
    const char* name;
    std::function<void()> aufbauen;
    std::string meldung;
  };
  const std::vector<Fall> faelle = {
      {"Wände aufeinander",
       [] {
         wandanlegen(20, 30, 80, 30, Lasteinzugsart::stark);
         wandanlegen(90, 30, 40, 30, Lasteinzugsart::schwach);
       },
       "Wand 1 und Wand 2 liegen aufeinander, Berechnung nicht möglich"},
      {"Wand über Stützen auf einem Punkt",
       [] {
         wandanlegen(10, 10, 10, 50, Lasteinzugsart::stark);
         stuetzeanlegen(70, 30, Lasteinzugsart::stark);
         stuetzeanlegen(70, 30, Lasteinzugsart::schwach);
       },
       "Stütze 1 und Stütze 2 liegen aufeinander, Berechnung nicht möglich"},
      {"Wände an einer Ecke",
       [] {
         wandanlegen(0, 0, 100, 0, Lasteinzugsart::stark);
         wandanlegen(100, 0, 100, 60, Lasteinzugsart::stark);
       },
       ""},
      {"Stütze auf einer Wand",
       [] {
         wandanlegen(20, 30, 80, 30, Lasteinzugsart::stark);
         stuetzeanlegen(50, 30, Lasteinzugsart::stark);
       },
       ""},
  };
  for (const Fall& f : faelle) {
    kv::test::lesystemleeren({0.37, 123, -45, 100});
    rechteckdecke(0, 0, 100, 60);
    f.aufbauen();
    const int32_t vorher = kv::core::Objektanzahl;
    EXPECT_EQ(rechnen(), f.meldung) << f.name;
    if (!f.meldung.empty()) {
      EXPECT_EQ(kv::core::Objektanzahl, vorher) << f.name;
      continue;
    }
    EXPECT_NEAR(leergebnisse().summe, 60.0, 0.6) << f.name;
  }
  // the column on the wall: the wall takes the slab
  EXPECT_NEAR(kv::test::ergebnisflaeche(1), 60.0, 0.6);
  EXPECT_NEAR(kv::test::ergebnisflaeche(101), 0.0, 0.05);
}

// A column standing on a wall takes nothing when the wall is as fast or
// faster: the result stands, and "Berechnung starten" says so, as it says
// supports on one another; a column that keeps an area is not named.
TEST(Lasteinzug, StuetzeaufeinerWandwirdgenannt) {
  struct Fall {
    const char* name;
    std::function<void()> aufbauen;
    std::string hinweis;
  };
  const std::vector<Fall> faelle = {
      {"starke Stütze auf starker Wand",
       [] {
         wandanlegen(20, 30, 80, 30, Lasteinzugsart::stark);
         stuetzeanlegen(50, 30, Lasteinzugsart::stark);
       },
       "Stütze 1 und Wand 1 liegen aufeinander, Stütze 1 erhält keine Lasteinzugsfläche"},
      {"schwache Stütze auf schräger Wand, neben einer freien Stütze",
       [] {
         stuetzeanlegen(90, 10, Lasteinzugsart::stark);
         wandanlegen(10, 50, 70, 10, Lasteinzugsart::stark);
         stuetzeanlegen(40, 30, Lasteinzugsart::schwach);
       },
       "Stütze 2 und Wand 1 liegen aufeinander, Stütze 2 erhält keine Lasteinzugsfläche"},
      {"zwei Stützen auf zwei Wänden",
       [] {
         wandanlegen(10, 10, 10, 50, Lasteinzugsart::stark);
         wandanlegen(90, 10, 90, 50, Lasteinzugsart::stark);
         stuetzeanlegen(90, 20, Lasteinzugsart::schwach);
         stuetzeanlegen(10, 40, Lasteinzugsart::stark);
       },
       "Stütze 1 und Wand 2 liegen aufeinander, Stütze 1 erhält keine Lasteinzugsfläche\n"
       "Stütze 2 und Wand 1 liegen aufeinander, Stütze 2 erhält keine Lasteinzugsfläche"},
      {"starke Stütze auf schwacher Wand behält ihre Fläche",
       [] {
         wandanlegen(20, 30, 80, 30, Lasteinzugsart::schwach);
         stuetzeanlegen(50, 30, Lasteinzugsart::stark);
       },
       ""},
      {"Stütze neben der Wand",
       [] {
         wandanlegen(20, 30, 80, 30, Lasteinzugsart::stark);
         stuetzeanlegen(50, 45, Lasteinzugsart::stark);
       },
       ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::lesystemleeren({0.37, 123, -45, 100});
    rechteckdecke(0, 0, 100, 60);
    f.aufbauen();
    LEDialog& dialog = LEDialoglogik();
    std::vector<std::string> hinweise;
    dialog.hinweis = [&](const std::string& t) { hinweise.push_back(t); };
    dialog.Berechnungstarten();
    dialog.hinweis = nullptr;
    EXPECT_EQ(dialog.Meldung, "");
    EXPECT_NEAR(leergebnisse().summe, 60.0, 0.6);
    EXPECT_FALSE(dialog.Vorschau.empty());
    EXPECT_EQ(hinweise, f.hinweis.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.hinweis});
  }
}

// The given take-up angle meets the fixed kinds at both ends of its range,
// as the angle cells turn 60 into strong and 45 into weak: the factor grows
// with the angle, from the weak factor at 45° to the strong one at 60°,
// for columns and walls alike.
TEST(Lasteinzug, VorgegebenerWinkelzwischenschwachundstark) {
  const double grad = 3.14159265358979323846 / 180;
  kv::test::lesystemleeren({1.0, 0, 0, 100});
  rechteckdecke(0, 0, 200, 100);
  stuetzeanlegen(5, 5, Lasteinzugsart::schwach);
  stuetzeanlegen(5, 15, Lasteinzugsart::stark);
  for (int g = 45; g <= 60; ++g) stuetzeanlegen(10 + 10 * (g - 45), 50, Lasteinzugsart::vorgegeben, g);
  wandanlegen(20, 80, 60, 80, Lasteinzugsart::vorgegeben, 45);
  wandanlegen(80, 80, 120, 80, Lasteinzugsart::vorgegeben, 60);
  wandanlegen(140, 80, 180, 80, Lasteinzugsart::vorgegeben, 52);
  Rechensystem s;
  const Genauigkeit g = genauigkeit(1);
  ASSERT_EQ(systemlesen(s, g, 10), "");
  ASSERT_EQ(s.fronten.size(), 2u + 16u + 3u);
  const double schwach = s.fronten[0].faktorlaengs, stark = s.fronten[1].faktorlaengs;
  EXPECT_NEAR(schwach, std::tan(30 * grad) * g.schritt, 1e-12);
  EXPECT_NEAR(stark, 1.0 * g.schritt, 1e-12);
  EXPECT_NEAR(s.fronten[2].faktorlaengs, schwach, 1e-12);   // 45°
  EXPECT_NEAR(s.fronten[17].faktorlaengs, stark, 1e-12);    // 60°
  for (int k = 0; k < 16; ++k) {
    EXPECT_NEAR(s.fronten[size_t(2 + k)].faktorlaengs, std::tan((30 + k) * grad) * g.schritt, 1e-12) << 45 + k;
    if (k > 0) EXPECT_GT(s.fronten[size_t(2 + k)].faktorlaengs, s.fronten[size_t(1 + k)].faktorlaengs) << 45 + k;
  }
  EXPECT_NEAR(s.fronten[18].faktorlaengs, schwach, 1e-12);
  EXPECT_NEAR(s.fronten[19].faktorlaengs, stark, 1e-12);
  EXPECT_NEAR(s.fronten[20].faktorlaengs, std::tan(37 * grad) * g.schritt, 1e-12);
}

}  // namespace
}  // namespace kv::tributary
