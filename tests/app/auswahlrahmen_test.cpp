// Selection frame, grips and point markers, drawn by inversion on the drawing area.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/auswahlrahmen.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;
using platform::Image;
using platform::PenMode;
using platform::PenStyle;
using platform::RasterCanvas;

namespace {

using Pixelmenge = std::set<std::pair<int, int>>;

constexpr int Breite = 240, Hoehe = 180;

// Every pixel a different colour, so that an inversion left behind shows.
Image muster(uint32_t saat) {
  Image bild(Breite, Hoehe);
  uint32_t z = saat;
  for (int y = 0; y < Hoehe; ++y)
    for (int x = 0; x < Breite; ++x) {
      z = z * 1664525u + 1013904223u;
      bild.setPixel(x, y, z >> 8);
    }
  return bild;
}

Image weiss() {
  Image bild(Breite, Hoehe);
  for (int y = 0; y < Hoehe; ++y)
    for (int x = 0; x < Breite; ++x) bild.setPixel(x, y, 0xFFFFFF);
  return bild;
}

Pixelmenge unterschiede(const Image& a, const Image& b) {
  Pixelmenge m;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) m.insert({x, y});
  return m;
}

// The outline of the 7 x 7 square centred on (x, y).
Pixelmenge quadratrand(int x, int y) {
  Pixelmenge m;
  for (int i = -3; i <= 3; ++i) {
    m.insert({x + i, y - 3});
    m.insert({x + i, y + 3});
    m.insert({x - 3, y + i});
    m.insert({x + 3, y + i});
  }
  return m;
}

Pixelmenge vereinigt(std::initializer_list<Pixelmenge> mengen) {
  Pixelmenge m;
  for (const auto& t : mengen) m.insert(t.begin(), t.end());
  return m;
}

bool enthaelt(const Pixelmenge& m, int x, int y) { return m.count({x, y}) != 0; }

class Auswahlrahmenbild : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Image schirm = weiss();
  Image puffer = muster(7);
  RasterCanvas flaeche{schirm, platform::CanvasRole::DrawingArea};
  RasterCanvas pufferflaeche{puffer, platform::CanvasRole::BackBuffer};
  app::Zeichenbereich bereich;
  int neuzeichnungen = 0;

  void SetUp() override {
    kv::test::leerezeichnung();
    // zoom 2 from (100, 50): world (200, 130) is pixel (50, 40)
    Zoomfaktor = 2;
    Bildursprungx = 100;
    Bildursprungy = 50;
    rahmen(200, 130, 400, 290);  // pixels (50, 40) .. (150, 120)
    AufgezogenerRahmen = {10000000, 10000000, -10000000, -10000000};
    Rahmenanzeige = Bereichsfunktionen = Nurproportional = Makrorahmenmodus = 0;
    Rahmengezeichnet = Rahmensichtbar = Punktmarkensichtbar = 0;
    Funktionscode = 0;
    objektpunktanzahl = 0;
    Transparenz = 0;
    bereich.Zeichenflaeche = &flaeche;
    bereich.Zeichenpuffer = &pufferflaeche;
    bereich.schnellerrefresh = 0;
    bereich.Figurzeichnen = [this] { ++neuzeichnungen; };
  }

  static void rahmen(double x1, double y1, double x2, double y2) {
    Rahmenlinks = x1;
    Rahmenunten = y1;
    Rahmenrechts = x2;
    Rahmenoben = y2;
  }

  // Draws the frame on a white screen and gives the inverted pixels.
  Pixelmenge rahmenpixel() {
    schirm = weiss();
    Rahmengezeichnet = 0;
    app::selektionsrahmenzeichnen(bereich);
    return unterschiede(schirm, weiss());
  }
};

TEST_F(Auswahlrahmenbild, FrameOfMarkedObjectsHasItsGripsEdgesAndCentreMark) {
  for (uint8_t nurproportional : {0, 1}) {
    SCOPED_TRACE(int(nurproportional));
    Nurproportional = nurproportional;
    const Pixelmenge m = rahmenpixel();
    for (auto [x, y] : {std::pair{50, 40}, {150, 40}, {50, 120}, {150, 120}})
      for (auto p : quadratrand(x, y)) EXPECT_TRUE(m.count(p)) << x << "," << y;
    EXPECT_FALSE(enthaelt(m, 50, 40));  // only the outline of a grip
    // inverted, not painted: a white screen turns black
    EXPECT_EQ(schirm.pixel(47, 37), 0x000000u);

    // the centre mark at (100, 80): a cross of 11 pixels and a small circle
    EXPECT_TRUE(enthaelt(m, 95, 80));
    EXPECT_TRUE(enthaelt(m, 105, 80));
    EXPECT_TRUE(enthaelt(m, 100, 75));
    EXPECT_TRUE(enthaelt(m, 100, 85));
    EXPECT_FALSE(enthaelt(m, 106, 80));
    EXPECT_FALSE(enthaelt(m, 100, 86));

    // dotted edges between the grips, with room left for the middle grips
    int obenkante = 0, luecke = 0;
    for (int x = 54; x <= 146; ++x) {
      bool an = enthaelt(m, x, 40);
      if (x >= 97 && x <= 103)
        EXPECT_EQ(an, nurproportional == 0 && (x == 97 || x == 103)) << x;
      else
        (an ? obenkante : luecke)++;
    }
    EXPECT_GT(obenkante, 20);
    EXPECT_GT(luecke, 20);
    int linkekante = 0;
    for (int y = 44; y <= 116; ++y) linkekante += enthaelt(m, 50, y) ? 1 : 0;
    EXPECT_GT(linkekante, 15);

    // middle grips only for objects that may be stretched in one direction
    const Pixelmenge mitte = vereinigt({quadratrand(50, 80), quadratrand(150, 80), quadratrand(100, 40),
                                        quadratrand(100, 120)});
    for (auto p : mitte)
      if (p.first != 50 && p.first != 150 && p.second != 40 && p.second != 120)
        EXPECT_EQ(m.count(p) != 0, nurproportional == 0) << p.first << "," << p.second;

    // nothing outside the grips
    for (auto [x, y] : m) {
      EXPECT_GE(x, 47);
      EXPECT_LE(x, 153);
      EXPECT_GE(y, 37);
      EXPECT_LE(y, 123);
    }
  }
}

TEST_F(Auswahlrahmenbild, FlatBoundsShowOnlyTheTwoMiddleGripsAtTheEnds) {
  struct Fall {
    const char* name;
    double x1, y1, x2, y2;
    Pixelmenge erwartet;
  };
  const Fall faelle[] = {
      // a horizontal line at pixel row 40 from x 50 to 150
      {"waagerecht", 200, 130, 400, 130, vereinigt({quadratrand(50, 40), quadratrand(150, 40)})},
      // a vertical line at pixel column 50 from y 40 to 120
      {"senkrecht", 200, 130, 200, 290, vereinigt({quadratrand(50, 40), quadratrand(50, 120)})},
      // a single point: no grips at all
      {"punkt", 200, 130, 200, 130, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    rahmen(f.x1, f.y1, f.x2, f.y2);
    EXPECT_EQ(rahmenpixel(), f.erwartet);
    Nurproportional = 1;  // a text: no middle grips either
    EXPECT_TRUE(rahmenpixel().empty());
    Nurproportional = 0;
  }
}

TEST_F(Auswahlrahmenbild, MiddleGripsSitOnTheUnroundedMiddle) {
  // pixels (51, 40) .. (152, 121): the middle 101.5, 80.5 rounds to even (102, 80)
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  rahmen(51, 40, 152, 121);
  const Pixelmenge m = rahmenpixel();
  // top middle grip from round(98.5) = 98 to round(101.5) + 4 - 1 = 105
  EXPECT_TRUE(enthaelt(m, 98, 38));
  EXPECT_TRUE(enthaelt(m, 105, 38));
  EXPECT_FALSE(enthaelt(m, 97, 38));
  EXPECT_FALSE(enthaelt(m, 106, 38));
  // left middle grip from round(77.5) = 78 to round(80.5) + 4 - 1 = 83
  EXPECT_TRUE(enthaelt(m, 48, 78));
  EXPECT_TRUE(enthaelt(m, 48, 83));
  EXPECT_FALSE(enthaelt(m, 48, 77));
  EXPECT_FALSE(enthaelt(m, 48, 84));
  // the centre mark on the rounded middle
  EXPECT_TRUE(enthaelt(m, 97, 80));
  EXPECT_TRUE(enthaelt(m, 107, 80));
  EXPECT_FALSE(enthaelt(m, 108, 80));
}

TEST_F(Auswahlrahmenbild, AreaFunctionsDrawOneThickRectangleWithoutGrips) {
  Bereichsfunktionen = 1;
  const Pixelmenge m = rahmenpixel();
  // three pixels wide on each side, centred on the rectangle (49, 39) .. (151, 121)
  for (int y : {80, 60}) {
    Pixelmenge zeile;
    for (auto [x, yy] : m)
      if (yy == y) zeile.insert({x, yy});
    EXPECT_EQ(zeile, (Pixelmenge{{48, y}, {49, y}, {50, y}, {150, y}, {151, y}, {152, y}}));
  }
  for (auto [x, y] : m) {
    const bool rand = x <= 50 || x >= 150 || y <= 40 || y >= 120;
    EXPECT_TRUE(rand) << x << "," << y;  // no centre mark, no grips inside
    EXPECT_TRUE(x >= 47 && x <= 153 && y >= 37 && y <= 123) << x << "," << y;
  }
  EXPECT_EQ(flaeche.pen().width, 1);
}

TEST_F(Auswahlrahmenbild, DraggedFrameIsADottedRectangleOnePixelOutside) {
  Rahmenanzeige = 1;
  AufgezogenerRahmen = {120, 70, 300, 210};  // pixels (10, 10) .. (100, 80)
  const Pixelmenge m = rahmenpixel();
  size_t umfang = 0;
  for (int x = 9; x <= 101; ++x)
    for (int y = 9; y <= 81; ++y)
      if (x == 9 || x == 101 || y == 9 || y == 81) ++umfang;
  for (auto [x, y] : m) EXPECT_TRUE(x == 9 || x == 101 || y == 9 || y == 81) << x << "," << y;
  EXPECT_GT(m.size(), umfang / 3);
  EXPECT_LT(m.size(), umfang);  // dotted
  // the marked objects' bounds play no part
  EXPECT_FALSE(enthaelt(m, 50, 40));
  AufgezogenerRahmen = {10000000, 70, 300, 210};
  EXPECT_TRUE(rahmenpixel().empty());
  EXPECT_EQ(Rahmengezeichnet, 1);
}

TEST_F(Auswahlrahmenbild, EveryFrameIsTakenAwayByDrawingItOnceMore) {
  struct Fall {
    const char* name;
    uint8_t anzeige, bereichsfunktionen, nurproportional;
    double x1, y1, x2, y2;
  };
  const Fall faelle[] = {
      {"griffe", 0, 0, 0, 200, 130, 400, 290},
      {"text", 0, 0, 1, 200, 130, 400, 290},
      {"bereich", 0, 1, 0, 200, 130, 400, 290},
      {"aufgezogen", 1, 0, 0, 200, 130, 400, 290},
      {"klein", 0, 0, 0, 200, 130, 204, 134},
      {"waagerecht", 0, 0, 0, 200, 130, 400, 130},
      {"teilweise draussen", 0, 0, 0, -100, -50, 400, 290},
      {"viel groesser", 0, 0, 0, -5000000, -5000000, 5000000, 5000000},
      {"unbrauchbar", 0, 0, 0, 10000000, 130, 400, 290},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    rahmen(f.x1, f.y1, f.x2, f.y2);
    AufgezogenerRahmen = {f.x1, f.y1, f.x2, f.y2};
    Rahmenanzeige = f.anzeige;
    Bereichsfunktionen = f.bereichsfunktionen;
    Nurproportional = f.nurproportional;
    const Image vorher = muster(11);
    schirm = vorher;
    app::selektionsrahmenzeichnen(bereich);
    EXPECT_EQ(Rahmengezeichnet, 1);
    EXPECT_EQ(unterschiede(schirm, vorher).empty(), std::string(f.name) == "unbrauchbar" ||
                                                        std::string(f.name) == "viel groesser");
    EXPECT_EQ(flaeche.pen().mode, PenMode::Xor);
    EXPECT_EQ(flaeche.pen().width, 1);
    app::selektionsrahmenloeschen(bereich);
    EXPECT_EQ(Rahmengezeichnet, 0);
    EXPECT_TRUE(schirm == vorher);
    // a second erase changes nothing
    app::selektionsrahmenloeschen(bereich);
    EXPECT_TRUE(schirm == vorher);
  }
}

TEST_F(Auswahlrahmenbild, DrawingTwiceDrawsOnceAndOnlyResetsThePen) {
  app::selektionsrahmenzeichnen(bereich);
  const Image einmal = schirm;
  flaeche.setPen(platform::Pen{platform::clRed, 4, PenStyle::Dash, PenMode::Copy});
  app::selektionsrahmenzeichnen(bereich);
  EXPECT_TRUE(schirm == einmal);
  EXPECT_EQ(flaeche.pen().mode, PenMode::Xor);
  EXPECT_EQ(flaeche.pen().width, 1);
}

TEST_F(Auswahlrahmenbild, MacroFrameModeLeavesScreenFlagsAndPenAlone) {
  Makrorahmenmodus = 1;
  const platform::Pen stift{platform::clRed, 4, PenStyle::Dash, PenMode::Copy};
  flaeche.setPen(stift);
  app::selektionsrahmenzeichnen(bereich);
  EXPECT_TRUE(schirm == weiss());
  EXPECT_EQ(Rahmengezeichnet, 0);
  EXPECT_EQ(flaeche.pen(), stift);
}

TEST_F(Auswahlrahmenbild, MainWindowFrameDrawSkipsTheCodes701And702) {
  for (uint16_t code : {701, 702}) {
    Funktionscode = code;
    app::rahmenzeichnen(bereich);
    EXPECT_EQ(Rahmengezeichnet, 0);
    EXPECT_TRUE(schirm == weiss());
  }
  Funktionscode = 700;
  app::rahmenzeichnen(bereich);
  EXPECT_EQ(Rahmengezeichnet, 1);
  EXPECT_FALSE(schirm == weiss());
  app::rahmenloeschen(bereich);
  EXPECT_EQ(Rahmengezeichnet, 0);
  EXPECT_TRUE(schirm == weiss());
}

TEST_F(Auswahlrahmenbild, WithBackBufferTheEraseCopiesTheBufferOrRepaints) {
  bereich.schnellerrefresh = 1;
  Rahmensichtbar = 1;
  // the erase copies the whole buffer, whatever the flag says
  for (uint8_t gezeichnet : {1, 0}) {
    schirm = weiss();
    Rahmengezeichnet = gezeichnet;
    app::selektionsrahmenloeschen(bereich);
    EXPECT_TRUE(schirm == puffer);
    EXPECT_EQ(Rahmengezeichnet, 0);
  }
  EXPECT_EQ(neuzeichnungen, 0);
  EXPECT_EQ(Rahmensichtbar, 1);

  // a transparent entry on the drawing area: a full repaint instead
  Transparenz = 1;
  core::Undoschritt = 1;
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  Anzeigemodus = Allesichtbarmodus = 0;
  Verlaufanzeige = Polygonanzeige = Flaechenanzeige = Linienanzeige = 1;
  kv::test::eintrag(core::Polygonliste, &core::punktlistentabelleerweitern, core::artVerlauf);
  core::setzetransparenz(core::Objektanzahl, 100);
  schirm = weiss();
  Rahmengezeichnet = 1;
  app::selektionsrahmenloeschen(bereich);
  EXPECT_EQ(Transparenzvorhanden, 1);
  EXPECT_EQ(neuzeichnungen, 1);
  EXPECT_EQ(Rahmensichtbar, 0);
  EXPECT_EQ(Rahmengezeichnet, 0);
  EXPECT_TRUE(schirm == weiss());

  // a repaint that draws the frame anew leaves it marked as drawn, so that the
  // next frame draw does not invert it away
  bereich.Figurzeichnen = [this] {
    ++neuzeichnungen;
    app::selektionsrahmenzeichnen(bereich);
  };
  Rahmengezeichnet = 1;
  app::selektionsrahmenloeschen(bereich);
  EXPECT_EQ(Rahmengezeichnet, 1);
  const Image mitrahmen = schirm;
  EXPECT_FALSE(mitrahmen == weiss());
  app::selektionsrahmenzeichnen(bereich);
  EXPECT_TRUE(schirm == mitrahmen);
}

// ------------------------------------------------------------------ point markers

class Punktmarken : public Auswahlrahmenbild {
 protected:
  // Points given as pixels of the current view.
  static void punkte(std::initializer_list<std::pair<double, double>> p) {
    objektpunktanzahl = 0;
    for (auto [x, y] : p) {
      ++objektpunktanzahl;
      core::objektpunkteX[objektpunktanzahl] = x + Bildursprungx / Zoomfaktor;
      core::objektpunkteY[objektpunktanzahl] = y + Bildursprungy / Zoomfaktor;
    }
  }
};

TEST_F(Punktmarken, EachPointGetsASquareAndAClosingPointNone) {
  struct Fall {
    const char* name;
    std::initializer_list<std::pair<double, double>> punkte;
    Pixelmenge erwartet;
  };
  const Fall faelle[] = {
      {"geschlossen", {{20, 20}, {60, 20}, {60, 70}, {20, 70}, {20, 20}},
       vereinigt({quadratrand(20, 20), quadratrand(60, 20), quadratrand(60, 70), quadratrand(20, 70)})},
      {"offen", {{20, 20}, {60, 20}, {60, 70}}, vereinigt({quadratrand(20, 20), quadratrand(60, 20), quadratrand(60, 70)})},
      {"ein Punkt", {{30.4, 40.5}}, quadratrand(30, 40)},  // halves to even
      {"leer", {}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    punkte(f.punkte);
    const Image vorher = muster(3);
    schirm = vorher;
    Punktmarkensichtbar = 0;
    app::punktmarkenzeichnen(bereich);
    EXPECT_EQ(Punktmarkensichtbar, 1);
    EXPECT_EQ(unterschiede(schirm, vorher), f.erwartet);
    EXPECT_EQ(flaeche.pen().mode, PenMode::Xor);
    EXPECT_EQ(flaeche.pen().style, PenStyle::Solid);
    EXPECT_EQ(flaeche.pen().width, 1);
    EXPECT_EQ(flaeche.brush().style, platform::BrushStyle::Clear);
    // drawn again while shown: nothing happens
    app::punktmarkenzeichnen(bereich);
    EXPECT_EQ(unterschiede(schirm, vorher), f.erwartet);
    app::punktmarkenloeschen(bereich);
    EXPECT_EQ(Punktmarkensichtbar, 0);
    EXPECT_TRUE(schirm == vorher);
    EXPECT_EQ(flaeche.pen().mode, PenMode::Not);
    // erased again: nothing happens
    app::punktmarkenloeschen(bereich);
    EXPECT_TRUE(schirm == vorher);
  }
}

TEST_F(Punktmarken, PointsAreScaledWorldCoordinates) {
  // zoom 2, origin (100, 50): world (300, 250) is held as (150, 125) and shown at pixel (100, 100)
  objektpunktanzahl = 1;
  core::objektpunkteX[1] = 150;
  core::objektpunkteY[1] = 125;
  app::punktmarkenzeichnen(bereich);
  EXPECT_EQ(unterschiede(schirm, weiss()), quadratrand(100, 100));
}

TEST_F(Punktmarken, WithBackBufferTheMarkersLeaveWithTheNextCopy) {
  bereich.schnellerrefresh = 1;
  punkte({{20, 20}, {60, 20}});
  app::punktmarkenzeichnen(bereich);
  const Image gezeichnet = schirm;
  EXPECT_EQ(unterschiede(gezeichnet, weiss()).size(), 48u);
  const platform::Pen stift = flaeche.pen();
  app::punktmarkenloeschen(bereich);
  EXPECT_TRUE(schirm == gezeichnet);
  EXPECT_EQ(Punktmarkensichtbar, 1);
  EXPECT_EQ(flaeche.pen(), stift);
  // the buffer copy takes them away; the next draw puts them back
  schirm = weiss();
  app::punktmarkenzeichnen(bereich);
  EXPECT_TRUE(schirm == gezeichnet);
}

TEST_F(Punktmarken, ACountBeyondThePointBufferStopsAtItsEnd) {
  for (int i = 1; i <= core::Punktpuffergroesse; ++i) {
    core::objektpunkteX[i] = -1000;
    core::objektpunkteY[i] = -1000;
  }
  objektpunktanzahl = 1000000;
  app::punktmarkenzeichnen(bereich);
  EXPECT_TRUE(schirm == weiss());
  EXPECT_EQ(Punktmarkensichtbar, 1);
}

}  // namespace
