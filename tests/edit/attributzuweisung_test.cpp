#include "edit/attributzuweisung.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "bauteile.h"
#include "core/bemassung.h"
#include "edit/auswahl_dienste.h"
#include "edit/satzzugriff.h"

using namespace kv::core;
using namespace kv::global;
using kv::edit::satzvon;

namespace {

// One entry of every kind the attribute operations know, and a group, all
// marked but the last line. Entry numbers of the fixture:
enum : int32_t {
  eLinie = 1, eHilfslinie, eWandlinie, eWandumriss, eBogen, eGefuellterBogen, eHilfsbogen,
  eGefuelltesPolygon, ePolygon, ePolygonStil0, eSpline, eBezier, eVerlauf, eHoehenkote, eMass,
  eText, eKommentar, eGruppe, eGruppenende, eUnmarkiert
};

class Attributzuweisung : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  kv::test::Globalsicherung laufstand_;     // and what SetUp sets besides
  void SetUp() override {
    using namespace kv::test;
    laufstand_.sichern(Objektbearbeitung, Ankerx, Ankery, Zeichenfarbe);
    auswahlzeichnung();
    Objektbearbeitung = 0;
    Ankerx = -1;
    Ankery = -1;
    Zoomfaktor = 1;
    auto& l = linie(0, 0, 10, 0, 3);
    l.zweifarbig = 1, l.farbe = 1, l.farbe2 = 2;
    linie(0, 5, 10, 5, 55);
    linie(0, 6, 10, 6, 2, artWandlinie).farbe = 1;
    linie(0, 7, 10, 7, 2, artWandumriss).zweifarbig = 1;
    auto& b = kreis(0, 0, 5, 5, 4);
    b.zweifarbig = 1, b.farbe = 1, b.farbe2 = 2;
    auto& gb = kreis(0, 0, 6, 6, -2);
    gb.mitrand = 1, gb.farbe = 3, gb.farbe2 = 4, gb.stift = -5;
    kreis(0, 0, 7, 7, 60);
    auto& gp = polygon({0, 10, 10}, {0, 0, 10}, -3);
    gp.farbe = 5, gp.farbe2 = 6, gp.mitrand = 0;
    polygon({0, 10, 10}, {0, 0, 10}, 3).farbe = 7;
    polygon({0, 10, 10}, {0, 0, 10}, 0);
    polygon({0, 10, 10}, {0, 0, 10}, 2, artSpline);
    auto& bz = eintrag(Bezierliste, &beziertabelleerweitern, artBezier);
    bz.linienart = -1, bz.stift = 2, bz.mitrand = 1, bz.farbe = 8, bz.farbe2 = 9;
    auto& v = polygon({0, 10, 10}, {0, 0, 10}, 1, artVerlauf);
    v.farbe = 10, v.verlauffarbe = 11;
    eintrag(Massliste, &bemassungentabelleerweitern, artBemassung).art = 12;
    auto& m = eintrag(Massliste, &bemassungentabelleerweitern, artBemassung);
    m.art = 1, m.schriftstil = 1 | 4 | 32, m.hintergrundfarbe = 12;
    auto& t = text();
    t.farbe = 13, t.hintergrundfarbe = 14;
    text("Arial", 3.5f, artKommentar).hintergrundfarbe = 15;
    gruppenanfang("G");
    gruppenende();
    linie(0, 9, 10, 9, 1);
    for (int32_t i = 1; i < eUnmarkiert; ++i) Markiert[size_t(i)] = 1;
    Markierungaktiv = 1;
    Zeichenfarbe = 100;
    Zeichenstift = 9;
    Zeichenlinienstil = 7;
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  // The attribute fields of every entry in the drawing, one text per entry.
  static std::vector<std::string> attribute() {
    std::vector<std::string> a;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      if (!imzeichnungsstand(i)) continue;
      std::ostringstream o;
      o << int(Objektart[size_t(i)]) << ':';
      auto gemeinsam = [&](auto& s) {
        o << s.linienart << ' ' << int(s.stift) << ' ' << s.farbe << ' ' << s.farbe2 << ' ' << int(s.zweifarbig);
      };
      switch (Objektart[size_t(i)]) {
        case artLinie: case artWandlinie: case artWandumriss:
          gemeinsam(*satzvon(Linienliste, i));
          break;
        case artBogen: {
          auto& s = *satzvon(Bogenliste, i);
          gemeinsam(s);
          o << ' ' << int(s.transparenz);
          break;
        }
        case artBezier: {
          auto& s = *satzvon(Bezierliste, i);
          gemeinsam(s);
          o << ' ' << int(s.transparenz);
          break;
        }
        case artPolygon: case artSpline: case artVerlauf: {
          auto& s = *satzvon(Polygonliste, i);
          gemeinsam(s);
          o << ' ' << s.verlauffarbe << ' ' << int(s.transparenz);
          break;
        }
        case artBemassung: {
          auto& s = *satzvon(Massliste, i);
          o << s.farbe << ' ' << int(s.schriftstil) << ' ' << s.hintergrundfarbe << ' ' << s.bezugsgroesse << ' '
            << s.symbolgroesse;
          break;
        }
        case artText: case artKommentar: {
          auto& s = *satzvon(Textliste, i);
          o << s.farbe << ' ' << s.hintergrundfarbe << ' ' << int(s.ausrichtung) << ' ' << int(s.zeilenabstand);
          break;
        }
        default:
          break;
      }
      a.push_back(o.str());
    }
    return a;
  }
};

}  // namespace

// Every operation: the records it should change, the others untouched, the
// entries still marked, and one undo (where the operation takes its own copy)
// restoring every attribute exactly.
TEST_F(Attributzuweisung, EachOperationChangesItsKindsAndUndoRestoresExactly) {
  using A = std::vector<std::string>;
  struct Fall {
    const char* name;
    std::function<void()> aufruf;
    bool eigenerschritt;
    std::function<void(A&)> erwartet;  // turns the old attributes into the expected ones
  };
  const Fall faelle[] = {
      {"Stift", [] { kv::edit::stiftzuweisen(); }, true,
       [](A& a) {
         a[eLinie - 1] = "1:3 9 1 2 1";
         a[eWandlinie - 1] = "11:2 9 1 0 0";
         a[eWandumriss - 1] = "12:2 9 0 0 1";
         a[eBogen - 1] = "2:4 9 1 2 1 0";
         a[eGefuelltesPolygon - 1] = "3:-3 9 5 6 0 0 0";
         a[ePolygon - 1] = "3:3 9 7 0 0 0 0";
         a[ePolygonStil0 - 1] = "3:0 9 0 0 0 0 0";
         a[eSpline - 1] = "5:2 9 0 0 0 0 0";
         a[eBezier - 1] = "4:-1 9 8 9 0 0";
       }},
      {"Linienstil", [] { kv::edit::linienstilzuweisen(); }, true,
       [](A& a) {
         a[eLinie - 1] = "1:7 1 1 2 1";
         a[eWandlinie - 1] = "11:7 1 1 0 0";
         a[eWandumriss - 1] = "12:7 1 0 0 1";
         a[eBogen - 1] = "2:7 1 1 2 1 0";
         a[eGefuellterBogen - 1] = "2:-7 -5 3 4 0 0";
         a[eGefuelltesPolygon - 1] = "3:-7 1 5 6 0 0 0";
         a[ePolygon - 1] = "3:7 1 7 0 0 0 0";
         a[ePolygonStil0 - 1] = "3:-7 1 0 0 0 0 0";
         a[eSpline - 1] = "5:7 1 0 0 0 0 0";
         a[eBezier - 1] = "4:-7 2 8 9 0 0";
       }},
      {"Farbe", [] { kv::edit::farbezuweisen(); }, true,
       [](A& a) {
         a[eLinie - 1] = "1:3 1 100 2 1";
         a[eHilfslinie - 1] = "1:55 1 100 0 0";
         a[eWandlinie - 1] = "11:2 1 100 0 0";
         a[eWandumriss - 1] = "12:2 1 100 0 1";
         a[eBogen - 1] = "2:4 1 100 2 1 0";
         a[eGefuellterBogen - 1] = "2:-2 -5 100 4 0 0";
         a[eHilfsbogen - 1] = "2:60 1 100 0 0 0";
         a[eGefuelltesPolygon - 1] = "3:-3 1 100 6 0 0 0";
         a[ePolygon - 1] = "3:3 1 100 0 0 0 0";
         a[ePolygonStil0 - 1] = "3:0 1 100 0 0 0 0";
         a[eSpline - 1] = "5:2 1 100 0 0 0 0";
         a[eBezier - 1] = "4:-1 2 100 9 0 0";
         a[eHoehenkote - 1] = "7:100 0 0 0 0";
         a[eMass - 1] = "7:100 37 12 0 0";
         a[eText - 1] = "17:100 14 0 0";
         a[eKommentar - 1] = "18:100 15 0 0";
       }},
      {"Farbe unter der Farbleiste", [] { Funktionscode = 901; kv::edit::farbezuweisen(); Funktionscode = 0; }, true,
       [](A& a) {
         a[eLinie - 1] = "1:3 1 100 2 1";
         a[eHilfslinie - 1] = "1:55 1 100 0 0";
         a[eWandlinie - 1] = "11:2 1 100 0 0";
         a[eWandumriss - 1] = "12:2 1 100 0 1";
         a[eBogen - 1] = "2:4 1 100 2 1 0";
         a[eGefuellterBogen - 1] = "2:-2 -5 3 100 0 0";
         a[eHilfsbogen - 1] = "2:60 1 100 0 0 0";
         a[eGefuelltesPolygon - 1] = "3:-3 1 5 100 0 0 0";
         a[ePolygon - 1] = "3:3 1 100 0 0 0 0";
         a[ePolygonStil0 - 1] = "3:0 1 0 100 0 0 0";
         a[eSpline - 1] = "5:2 1 100 0 0 0 0";
         a[eBezier - 1] = "4:-1 2 8 100 0 0";
         a[eHoehenkote - 1] = "7:100 0 0 0 0";
         a[eMass - 1] = "7:100 37 12 0 0";
         a[eText - 1] = "17:100 14 0 0";
         a[eKommentar - 1] = "18:100 15 0 0";
       }},
      {"Füllfarbe", [] { kv::edit::fuellfarbezuweisen(200); }, true,
       [](A& a) {
         a[eGefuellterBogen - 1] = "2:-2 -5 200 4 0 0";
         a[eGefuelltesPolygon - 1] = "3:-3 1 200 6 0 0 0";
         a[eBezier - 1] = "4:-1 2 200 9 0 0";
       }},
      {"Zweitfarbe", [] { kv::edit::zweitfarbezuweisen(300); }, false,
       [](A& a) {
         a[eLinie - 1] = "1:3 1 1 300 1";
         a[eWandumriss - 1] = "12:2 1 0 300 1";
         a[eBogen - 1] = "2:4 1 1 300 1 0";
       }},
      {"Farben tauschen", [] { kv::edit::farbentauschen(); }, true,
       [](A& a) {
         a[eLinie - 1] = "1:3 1 2 1 1";
         a[eBogen - 1] = "2:4 1 2 1 1 0";
         a[eGefuellterBogen - 1] = "2:-2 -5 4 3 0 0";
         a[eBezier - 1] = "4:-1 2 9 8 0 0";
         a[eVerlauf - 1] = "6:1 1 11 0 0 10 0";
       }},
      {"Verlaufsfarben, nur die zweite", [] { kv::edit::verlaufsfarbenzuweisen(-1, 400); }, true,
       [](A& a) {
         a[eVerlauf - 1] = "6:1 1 10 0 0 400 0";
         a[eText - 1] = "17:13 400 0 0";
       }},
      {"Transparenz", [] { Objektbearbeitung = 1; kv::edit::transparenzzuweisen(50); Objektbearbeitung = 0; }, true,
       [](A& a) {
         a[eBogen - 1] = "2:4 1 1 2 1 50";
         a[eGefuellterBogen - 1] = "2:-2 -5 3 4 0 50";
         a[eHilfsbogen - 1] = "2:60 1 0 0 0 50";
         a[eGefuelltesPolygon - 1] = "3:-3 1 5 6 0 0 50";
         a[ePolygon - 1] = "3:3 1 7 0 0 0 50";
         a[ePolygonStil0 - 1] = "3:0 1 0 0 0 0 50";
         a[eSpline - 1] = "5:2 1 0 0 0 0 50";
         a[eBezier - 1] = "4:-1 2 8 9 0 50";
         a[eVerlauf - 1] = "6:1 1 10 0 0 11 50";
       }},
      {"Ausrichtung", [] { Textausrichtung = 2; kv::edit::textausrichtungzuweisen(); }, true,
       [](A& a) {
         a[eText - 1] = "17:13 14 2 0";
         a[eKommentar - 1] = "18:0 15 2 0";
       }},
      {"Zeilenabstand, das untere Byte", [] { kv::edit::zeilenabstandzuweisen(0x196); }, true,
       [](A& a) {
         a[eText - 1] = "17:13 14 0 150";
         a[eKommentar - 1] = "18:0 15 0 150";
       }},
      {"Bemaßungsschrift, fett und Hintergrund übernehmen",
       [] {
         Bemassungsschriftstil = 2 | 16;
         Masshintergrundfarbe = 500;
         kv::edit::bemassungsschriftstilzuweisen(1, 0, 0, 1);
       },
       false,
       [](A& a) {
         a[eHoehenkote - 1] = "7:0 16 500 0 0";
         a[eMass - 1] = "7:0 20 500 0 0";
       }},
      {"Höhenkoten", [] { Bezugsgroesse = 2.5; Kotensymbolgroesse = 4; kv::edit::bezugsgroessezuweisen(); kv::edit::kotensymbolgroessezuweisen(); }, false,
       [](A& a) { a[eHoehenkote - 1] = "7:0 0 0 2.5 4"; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const A vorher = attribute();
    ASSERT_EQ(vorher.size(), size_t(eUnmarkiert));
    A erwartet = vorher;
    f.erwartet(erwartet);
    const int8_t schritt = Undoschritt;
    f.aufruf();
    EXPECT_EQ(attribute(), erwartet);
    EXPECT_EQ(kv::test::markierte().size(), size_t(eUnmarkiert - 1));
    if (f.eigenerschritt) {
      EXPECT_EQ(Undoschritt, schritt + 1);
      undoausfuehren();
      EXPECT_EQ(attribute(), vorher);
    } else {
      EXPECT_EQ(Undoschritt, schritt);
    }
    TearDown();
  }
}

// Tool code 120 writes the style as given, sign included, even on guide lines.
TEST_F(Attributzuweisung, ToolCode120WritesTheStyleUnchangedOnEveryShape) {
  Funktionscode = 120;
  Zeichenlinienstil = -1;
  kv::edit::linienstilzuweisen();
  Funktionscode = 0;
  for (int32_t i : {int32_t(eHilfslinie), int32_t(eLinie)}) EXPECT_EQ(satzvon(Linienliste, i)->linienart, -1);
  for (int32_t i : {int32_t(eBogen), int32_t(eHilfsbogen)}) EXPECT_EQ(satzvon(Bogenliste, i)->linienart, -1);
  EXPECT_EQ(satzvon(Polygonliste, ePolygon)->linienart, -1);
  // The unmarked line is the last entry of the drawing (the undo copies lie among the entries).
  int32_t letzte = Objektanzahl;
  while (!imzeichnungsstand(letzte)) --letzte;
  EXPECT_EQ(satzvon(Linienliste, letzte)->linienart, 1);
}

// The redraw end erases the cross at the anchor once and frames the marked
// bounds 10 pixels wider; with nothing in the drawing no undo step is opened.
TEST_F(Attributzuweisung, RedrawEndAndEmptyDrawing) {
  std::vector<std::pair<double, double>> kreuze;
  auto& d = kv::edit::auswahldienste();
  auto alt = d.fadenkreuzzeichnen;
  d.fadenkreuzzeichnen = [&](double x, double y) { kreuze.emplace_back(x, y); };
  Zoomfaktor = 2;
  Rahmenlinks = 10, Rahmenunten = 20, Rahmenrechts = 50, Rahmenoben = 61;
  Ankerx = 12.6, Ankery = 3.2;
  kv::edit::stiftzuweisen();
  EXPECT_EQ(kreuze, (std::vector<std::pair<double, double>>{{13, 3}}));
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{-5, 0, 35, 40}));
  EXPECT_EQ(Rahmensichtbar, 1);
  kv::edit::stiftzuweisen();
  EXPECT_EQ(kreuze.size(), 1u);

  kv::test::leerezeichnungimschritt1();
  const int8_t schritt = Undoschritt;
  Rahmensichtbar = 0;
  kv::edit::farbentauschen();
  kv::edit::transparenzzuweisen(10);
  EXPECT_EQ(Undoschritt, schritt);
  EXPECT_EQ(Rahmensichtbar, 1);
  d.fadenkreuzzeichnen = alt;
}

// Bounds far beyond the pixel range (the sentinels of an empty frame, either
// way round) give a frame held at the ends of the range, never one that wraps
// round ("Farbe zuweisen" with nothing marked).
TEST_F(Attributzuweisung, FarBoundsAreHeldAtThePixelRange) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
  struct Fall {
    double zoom, links, unten, rechts, oben;
    std::array<int32_t, 4> rahmen;
  };
  const Fall faelle[] = {
      {1, 1e10, 1e10, -1e10, -1e10, {Max, Max, Min, Min}},
      {0.37, -1e10, -1e10, 1e10, 1e10, {Min, Min, Max, Max}},
      {0.37, -1e9, -1e9, 1e9, 1e9, {Min, Min, Max, Max}},
      {0.37, -3.7, 0, 37, 3.7, {-20, -10, 110, 20}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.zoom << " " << f.links);
    Zoomfaktor = f.zoom;
    Rahmenlinks = f.links, Rahmenunten = f.unten, Rahmenrechts = f.rechts, Rahmenoben = f.oben;
    kv::edit::farbezuweisen();
    EXPECT_EQ(Auswahlrahmen, f.rahmen);
  }
}

// The background behind a hatch belongs to polygons only: splines and
// gradients keep theirs, a freehand line keeps its mark, and one undo step
// brings every value back.
TEST_F(Attributzuweisung, BackgroundOfPolygonsOnly) {
  auto& freihand = *satzvon(Polygonliste, ePolygon);
  freihand.kennwert = 555999;
  auto hintergrund = [](int32_t i) {
    const auto& s = *satzvon(Polygonliste, i);
    return std::to_string(int(s.kennbyte)) + " " + std::to_string(s.kennwert);
  };
  const int8_t schritt = Undoschritt;
  kv::edit::hintergrundzuweisen(1);
  kv::edit::hintergrundfarbezuweisen(0x00FF00);
  EXPECT_EQ(Undoschritt, schritt + 2);
  EXPECT_EQ(hintergrund(eGefuelltesPolygon), "1 65280");
  EXPECT_EQ(hintergrund(ePolygonStil0), "1 65280");
  EXPECT_EQ(hintergrund(ePolygon), "1 555999");
  EXPECT_EQ(hintergrund(eSpline), "0 0");
  EXPECT_EQ(hintergrund(eVerlauf), "0 0");
  kv::edit::hintergrundzuweisen(7);  // any switch value but 0 means on
  EXPECT_EQ(hintergrund(eGefuelltesPolygon), "1 65280");
  kv::core::undoausfuehren();
  kv::core::undoausfuehren();
  kv::core::undoausfuehren();
  // the live entry of the first polygon again has its old values
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Objektart[size_t(i)] == artPolygon && imzeichnungsstand(i) && satzvon(Polygonliste, i)->linienart == -3)
      EXPECT_EQ(hintergrund(i), "0 0");
}
