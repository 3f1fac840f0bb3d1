#include <gtest/gtest.h>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "core/objektdaten.h"

using namespace kv::core;
using namespace kv::global;

namespace {

constexpr int32_t Silbergrau = 0xC0C0C0;

class Verlauf : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::core::zeichnungleeren();
    objektspeicherzuruecksetzen();
    Zoomfaktor = 1;
    Bildursprungx = 0;
    Bildursprungy = 0;
    aktuellesPlanteil = 2;
    aktuelleFolie = 5;
    Punktanzahl = 0;
    Punktanzahl2 = 0;
    Markierfarbmodus = 3;
    Markierungunterdrueckt = 0;
    Rahmenanzeige = 0;
    Graustufenebenen = 0;
    Graustufenfolien = 0;
    Graustufenebenendruck = 0;
    Graustufenfoliendruck = 0;
    Druckausgabe = 0;
    Folienname[2][1].clear();
  }
  void TearDown() override { SetUp(); }

  static void punkte(int32_t n) {
    Punktanzahl = 0;
    for (int32_t k = 1; k <= n; ++k) {
      ++Punktanzahl;
      Punktx[k] = 10 * k;
      Punkty[k] = k;
    }
  }
};

TEST_F(Verlauf, TypeAndFlagsPacking) {
  struct Fall {
    uint8_t art, hls, ggs;
    uint8_t gespeichert;
    uint8_t art2, hls2, ggs2;  // as read back
  };
  const Fall faelle[] = {
      {3, 1, 1, 153, 3, 1, 1},  {3, 0, 1, 3, 3, 0, 0},    {3, 1, 0, 53, 3, 1, 0},  {1, 0, 0, 1, 1, 0, 0},
      {50, 0, 0, 50, 50, 0, 0}, {50, 1, 0, 100, 50, 1, 0}, {50, 1, 1, 200, 50, 1, 1}, {7, 1, 1, 157, 7, 1, 1},
      {51, 0, 0, 51, 1, 1, 0},  {150, 0, 0, 150, 100, 1, 0}, {151, 0, 0, 151, 1, 1, 1},
  };
  punkte(3);
  verlaufanlegen(1, 0, 0, 0, 0);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << int(f.art) << " " << int(f.hls) << " " << int(f.ggs));
    setzeverlaufsart(1, f.art, f.hls, f.ggs);
    EXPECT_EQ(polygonsatz(1).verlaufart, f.gespeichert);
    uint8_t art = 99, hls = 99, ggs = 99;
    holeverlaufsart(1, art, hls, ggs);
    EXPECT_EQ(art, f.art2);
    EXPECT_EQ(hls, f.hls2);
    EXPECT_EQ(ggs, f.ggs2);
  }
  // Other kinds: nothing is read or written.
  linieanlegen(0, 0, 0, 0, 1, 1, 0);
  uint8_t art = 99, hls = 99, ggs = 99;
  holeverlaufsart(2, art, hls, ggs);
  EXPECT_EQ(art, 99);
  EXPECT_EQ(hls, 99);
  setzeverlaufsart(2, 3, 1, 1);  // must not touch the line record
  EXPECT_EQ(Objektart[2], artLinie);
}

TEST_F(Verlauf, AddFromPointBuffer) {
  Zoomfaktor = 0.5;
  Bildursprungx = 100;
  Bildursprungy = -20;
  Geaendert = 0;
  punkte(4);
  verlaufanlegen(3, 0x112233, 0x445566, 1, 1);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artVerlauf);
  EXPECT_EQ(Objektindex[1], 1);
  EXPECT_EQ(Erstellstufe[1], 0);  // the caller stamps
  const Tpolygondaten& s = polygonsatz(1);
  ASSERT_EQ(s.anzahl, 4);
  EXPECT_EQ(s.anzahl2, 0);
  EXPECT_GE(s.punktex.size(), 5u);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(s.punktex[k - 1], 10 * k * 0.5 + 100);
    EXPECT_DOUBLE_EQ(s.punktey[k - 1], k * 0.5 - 20);
  }
  EXPECT_EQ(s.farbe, 0x112233);
  EXPECT_EQ(s.verlauffarbe, 0x445566);
  EXPECT_EQ(s.verlaufart, 153);
  EXPECT_EQ(s.folie, 5);
  EXPECT_EQ(s.planteil, 2);
  EXPECT_EQ(s.transparenz, 0);
  EXPECT_EQ(Punktanzahl, 0);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(holepolygonpunkte(1), 4);
}

// A gradient between two outlines keeps both; its second count tells where
// the first ends. Tools pass type 7 with flags, readers the packed code.
TEST_F(Verlauf, TwoOutlines) {
  struct Fall {
    uint8_t art, hls, ggs;
  };
  const Fall faelle[] = {{7, 0, 0}, {7, 1, 0}, {7, 1, 1}, {57, 0, 0}, {107, 0, 0}, {157, 0, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << int(f.art) << " " << int(f.hls) << " " << int(f.ggs));
    punkte(7);         // triangle (3) + square (4) ...
    Punktanzahl = 3;   // ... the first outline
    Punktanzahl2 = 7;  // all points
    verlaufanlegen(f.art, 1, 2, f.hls, f.ggs);
    const Tpolygondaten& s = polygonsatz(Objektanzahl);
    EXPECT_EQ(s.anzahl, 7);
    EXPECT_EQ(s.anzahl2, 3);
    EXPECT_EQ(holezweitepunktanzahl(Objektanzahl), 3);
    EXPECT_DOUBLE_EQ(s.punktex[6], 70);
    EXPECT_EQ(Punktanzahl, 0);
  }
  // Any other type takes Punktanzahl points and no second count.
  punkte(5);
  Punktanzahl2 = 9;
  verlaufanlegen(3, 1, 2, 0, 0);
  EXPECT_EQ(polygonsatz(Objektanzahl).anzahl, 5);
  EXPECT_EQ(polygonsatz(Objektanzahl).anzahl2, 0);
}

TEST_F(Verlauf, ColoursOfGradientsAndTexts) {
  punkte(3);
  verlaufanlegen(1, 10, 20, 0, 0);
  Textzeilen[1] = "Hallo";
  textanlegen("Arial", 1, 0, 0, 40, 3.5, 0, 0, 100, 200, 0, 0, 0, 0);
  Textzeilen[1] = "Notiz";
  kommentaranlegen("Arial", 1, 0, 0, 40, 3.5, 0, 0, 300, 400, 0, 0, 0, 0);
  linieanlegen(500, 600, 0, 0, 1, 1, 0);

  int32_t a = -1, b = -1;
  holeverlaufsfarben(1, a, b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  holeverlaufsfarben(2, a, b);
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 200);
  holeverlaufsfarben(3, a, b);
  EXPECT_EQ(a, 300);
  EXPECT_EQ(b, 400);
  a = b = -1;
  holeverlaufsfarben(4, a, b);  // a line: outputs unchanged
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);

  setzeverlaufsfarben(1, 11, 21);
  EXPECT_EQ(polygonsatz(1).farbe, 11);
  EXPECT_EQ(polygonsatz(1).verlauffarbe, 21);
  setzeverlaufsfarben(2, 111, 222);
  EXPECT_EQ(textsatz(2).farbe, 111);
  EXPECT_EQ(textsatz(2).hintergrundfarbe, 222);
  setzeverlaufsfarben(2, 7, 7);  // same value: the background stays
  EXPECT_EQ(textsatz(2).farbe, 7);
  EXPECT_EQ(textsatz(2).hintergrundfarbe, 222);
  setzeverlaufsfarben(3, 1, 2);  // comments are not set
  EXPECT_EQ(textsatz(3).farbe, 300);
  EXPECT_EQ(textsatz(3).hintergrundfarbe, 400);
  setzeverlaufsfarben(4, 1, 2);
  EXPECT_EQ(liniensatz(4).farbe, 500);
}

TEST_F(Verlauf, DrawingColours) {
  punkte(3);
  verlaufanlegen(1, 10, 20, 0, 0);  // layer 2, sub-layer 5
  struct Fall {
    const char* name;
    uint8_t markiert, rahmenmarkiert, rahmenanzeige, modus, unterdrueckt;
    uint8_t aktiveebene, aktivefolie, ebenengrau, foliengrau, benannt, druck, ebenendruck;
    int32_t a, b;
  };
  const Fall faelle[] = {
      {"own colours", 0, 0, 0, 0, 0, 2, 5, 1, 1, 1, 0, 0, 10, 20},
      {"marked red", 1, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0x0000FF, 0x0000FF},
      {"marked green", 1, 0, 0, 1, 0, 2, 5, 0, 0, 0, 0, 0, 0x008000, 0x008000},
      {"marked blue", 1, 0, 0, 2, 0, 2, 5, 0, 0, 0, 0, 0, 0xFF0000, 0xFF0000},
      {"marked, own colours mode", 1, 0, 0, 3, 0, 2, 5, 0, 0, 0, 0, 0, 10, 20},
      {"marking suppressed", 1, 0, 0, 0, 1, 2, 5, 0, 0, 0, 0, 0, 10, 20},
      {"frame-marked, frame shown", 0, 1, 1, 1, 0, 2, 5, 0, 0, 0, 0, 0, 0x008000, 0x008000},
      {"frame-marked, frame hidden", 0, 1, 0, 1, 0, 2, 5, 0, 0, 0, 0, 0, 10, 20},
      {"marked beats grey", 1, 0, 0, 0, 0, 3, 5, 1, 0, 0, 0, 0, 0x0000FF, 0x0000FF},
      {"inactive layer grey", 0, 0, 0, 3, 0, 3, 5, 1, 0, 0, 0, 0, Silbergrau, Silbergrau},
      {"inactive layer, no grey", 0, 0, 0, 3, 0, 3, 5, 0, 0, 0, 0, 0, 10, 20},
      {"printing without grey print", 0, 0, 0, 3, 0, 3, 5, 1, 0, 0, 1, 0, 10, 20},
      {"printing with grey print", 0, 0, 0, 3, 0, 3, 5, 1, 0, 0, 1, 1, Silbergrau, Silbergrau},
      {"inactive sub-layer grey", 0, 0, 0, 3, 0, 2, 4, 0, 1, 1, 0, 0, Silbergrau, Silbergrau},
      {"sub-layers without names", 0, 0, 0, 3, 0, 2, 4, 0, 1, 0, 0, 0, 10, 20},
      {"active sub-layer", 0, 0, 0, 3, 0, 2, 5, 0, 1, 1, 0, 0, 10, 20},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Markiert[1] = f.markiert;
    Rahmenmarkiert[1] = f.rahmenmarkiert;
    Rahmenanzeige = f.rahmenanzeige;
    Markierfarbmodus = f.modus;
    Markierungunterdrueckt = f.unterdrueckt;
    aktuellesPlanteil = f.aktiveebene;
    aktuelleFolie = f.aktivefolie;
    Graustufenebenen = f.ebenengrau;
    Graustufenfolien = f.foliengrau;
    Folienname[2][1] = f.benannt ? "Erste" : "";
    Druckausgabe = f.druck;
    Graustufenebenendruck = f.ebenendruck;
    int32_t a = -1, b = -1;
    holeverlaufszeichenfarben(1, a, b);
    EXPECT_EQ(a, f.a);
    EXPECT_EQ(b, f.b);
  }
  Markiert[1] = 0;
  Rahmenmarkiert[1] = 0;
}

}  // namespace
