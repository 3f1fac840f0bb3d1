#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "core/sichtbarkeit_dienste.h"
#include "durchgangszustand.h"
#include "testzeichnung.h"
#include "testfarben.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::render;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::eintrag;

namespace {

using kv::test::Rot;
using kv::test::Weiss;

// An empty drawing on layer 1 / sub-layer 1, every view switch on, drawn onto
// a white 64 x 64 raster at zoom 1 with the world origin at pixel 0, 0.
class Renderer : public ::testing::Test {
 protected:
  Image bild{64, 64};
  RasterCanvas leinwand{bild};

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    FKDialog = TFKDialogstand{};
    Ankerlinienanzeigen = false;
    Funktionscode = 0;
    weiss();
  }
  void TearDown() override {
    fortschrittgeaendert = nullptr;
    zeichenpufferzeigen = nullptr;
    Makrozeichenstart = 0;
    kv::test::leerezeichnung();
  }

  void weiss() {
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) bild.setPixel(x, y, Weiss);
  }
  // Draws entries erster..letzter with the visible window links..unten.
  void zeichnen(int32_t erster, int32_t letzter, int32_t links = 0, int32_t oben = 0, int32_t rechts = 64,
                int32_t unten = 64, double zoom = 1) {
    objektbereichzeichnen(leinwand, erster, letzter, 0, 0, 64, 64, links, oben, rechts, unten, zoom, 1);
  }
  void alleszeichnen() { zeichnen(0, Objektanzahl); }

  int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1, int32_t farbe = Rot) {
    auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie);
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.linienart = stil;
    s.stift = 1;
    s.farbe = farbe;
    return Objektanzahl;
  }
  int32_t polygon(const std::vector<std::pair<double, double>>& punkte, int16_t stil = 1, uint8_t mitrand = 0,
                  int32_t randfarbe = 0) {
    auto& s = eintrag(Polygonliste, &punktlistentabelleerweitern, artPolygon);
    for (auto [x, y] : punkte) {
      s.punktex.push_back(x);
      s.punktey.push_back(y);
    }
    s.anzahl = uint16_t(punkte.size());
    s.linienart = stil;
    s.stift = 1;
    s.farbe = Rot;
    s.mitrand = mitrand;
    s.farbe2 = randfarbe;
    return Objektanzahl;
  }
  int32_t leereintrag(Objektarten art) {
    int32_t i = eintragplatzieren();
    Objektart[i] = art;
    Objektindex[i] = 0;
    Erstellstufe[i] = 1;
    return i;
  }

  // Pixels of colour `farbe` in the rectangle x0..x1, y0..y1 (inclusive).
  int32_t anzahl(int32_t farbe, int32_t x0 = 0, int32_t y0 = 0, int32_t x1 = 63, int32_t y1 = 63) const {
    int32_t n = 0;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) n += bild.pixel(x, y) == uint32_t(farbe);
    return n;
  }
};

// ---------------------------------------------------------------- pen widths

TEST_F(Renderer, StiftpixelbreitenJeZoomUndMindestbreite) {
  struct Fall {
    double breite;       // Stiftbreite of the pen (mm)
    int stift;
    double massstab;
    double zoom;
    uint8_t mindest;
    int32_t erwartet;
  };
  const Fall faelle[] = {
      {0.1, 1, 1, 1.0, 0, 0},       // Round(0.1) = 0 is stored
      {0.1, 1, 1, 1.0, 1, 3},       // minimum width 3
      {2.5, 5, 1, 1.0, 0, 2},       // halves to even
      {3.5, 24, 1, 1.0, 0, 4},
      {1.0, 7, 1, 0.25, 0, 4},      // width / zoom
      {5.0, 7, 1, 0.5, 1, 10},      // above the minimum stays
      {50.0, 101, 100, 0.25, 0, 2}, // band pens: width / Massstab / zoom
      {50.0, 199, 100, 0.5, 0, 1},
      {50.0, 150, 100, 1.0, 1, 3},
  };
  for (const Fall& f : faelle) {
    Stiftbreite[size_t(f.stift)] = f.breite;
    Massstab = f.massstab;
    Mindeststiftbreite = f.mindest;
    stiftpixelbreitenfuellen(f.zoom);
    EXPECT_EQ(Stiftpixelbreite[size_t(f.stift)], f.erwartet) << f.breite << " mm, pen " << f.stift;
  }
}

TEST_F(Renderer, StiftpixelbreitenLassenUnbenutzteStifteUndSetzenStiftNull) {
  Stiftpixelbreite.fill(77);
  Mindeststiftbreite = 0;
  stiftpixelbreitenfuellen(1);
  EXPECT_EQ(Stiftpixelbreite[0], 1);
  for (int p : {25, 60, 100, 200, 255}) EXPECT_EQ(Stiftpixelbreite[size_t(p)], 77) << p;
  Mindeststiftbreite = 1;
  stiftpixelbreitenfuellen(1);
  EXPECT_EQ(Stiftpixelbreite[0], 3);
  // A scale of 0 gives no defined width; the table holds a bound value, not garbage.
  Massstab = 0;
  Mindeststiftbreite = 0;
  Stiftbreite[120] = 0.5;
  stiftpixelbreitenfuellen(1);
  EXPECT_GE(Stiftpixelbreite[120], 0);
}

// ---------------------------------------------------------------- pass state

TEST_F(Renderer, DurchgangSetztZustandUndSetztIhnZurueck) {
  Stiftbreite[1] = 2.0;
  for (int k = 0; k < 10; ++k) linie(1, 1 + k, 10, 1 + k);
  kv::core::Gruppentiefe = 4;
  kv::core::Gruppesichtbar = 1;
  Treffertestmodus = 1;
  struct Waehrend {
    int aufrufe = 0;
    uint8_t aktiv = 0;
    double ausgabezoom = 0;
    bool bitmap = false;
    int32_t bitmapbreite = 0, bitmaphoehe = 0;
  } w;
  fortschrittgeaendert = [&] {
    if (!Fortschrittsanzeige2.Visible) return;  // the gauge is hidden after the pass
    ++w.aufrufe;
    w.aktiv = Bildaufbauaktiv;
    w.ausgabezoom = Ausgabezoom;
    w.bitmap = Transparenzbitmap != nullptr;
    if (w.bitmap) {
      w.bitmapbreite = Transparenzbitmap->bild.width();
      w.bitmaphoehe = Transparenzbitmap->bild.height();
    }
  };
  leinwand.setRole(CanvasRole::BackBuffer);
  objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, 50, 40, 0, 0, 64, 64, 0.5, 1);

  ASSERT_GT(w.aufrufe, 0);
  EXPECT_EQ(w.aktiv, 1);
  EXPECT_EQ(w.ausgabezoom, 0.5);
  EXPECT_FALSE(w.bitmap);  // nothing transparent: no work bitmap
  EXPECT_EQ(Arbeitsbitmapgrenze.cx, 0);

  EXPECT_EQ(Bildaufbauaktiv, 0);
  EXPECT_EQ(Ausgabezoom, 0.0);
  EXPECT_EQ(kv::core::Bildaufbauzoom, 0.5);  // kept
  EXPECT_EQ(kv::core::Bildaufbaubreite, 50);
  EXPECT_EQ(kv::core::Bildaufbauhoehe, 40);
  EXPECT_EQ(Stiftpixelbreite[1], 4);
  EXPECT_EQ(Treffertestmodus, 0);
  EXPECT_EQ(kv::core::Gruppentiefe, 0);
  EXPECT_EQ(Transparenzbitmap, nullptr);
  EXPECT_FALSE(Fortschrittsanzeige2.Visible);
  EXPECT_EQ(Fortschrittsanzeige2.Position, 0);
}

TEST_F(Renderer, ArbeitsbitmapNachZiel) {
  struct Fall {
    CanvasRole rolle;
    int32_t breite, hoehe;
  };
  const Fall faelle[] = {{CanvasRole::BackBuffer, 64, 64}, {CanvasRole::DrawingArea, 64, 64},
                         {CanvasRole::PrintBand, 64, 64},  {CanvasRole::Preview, 64, 64},
                         {CanvasRole::SymbolPreview, 64, 64}, {CanvasRole::Overview, 64, 64},
                         {CanvasRole::Printer, 2, 2},      {CanvasRole::Metafile, 2, 2},
                         {CanvasRole::Other, 1, 1}};
  for (const Fall& f : faelle) {
    leinwand.setRole(f.rolle);
    kv::platform::Size g = arbeitsbitmapgroesse(leinwand);
    EXPECT_EQ(g.cx, f.breite) << int(f.rolle);
    EXPECT_EQ(g.cy, f.hoehe) << int(f.rolle);
  }
  // The printer clears Transparenzvorhanden.
  linie(1, 1, 5, 1);
  linie(1, 3, 5, 3);
  Transparenzvorhanden = 1;
  leinwand.setRole(CanvasRole::Printer);
  alleszeichnen();
  EXPECT_EQ(Transparenzvorhanden, 0);
}

// The work bitmap is made by the first transparent object, as large as that
// object needs, and grows for a later one that needs more; the picture is
// the same as when each object is drawn in a pass of its own.
TEST_F(Renderer, ArbeitsbitmapErstFuerTransparenteObjekteUndNachBedarf) {
  leinwand.setRole(CanvasRole::PrintBand);  // a target with a page-sized work bitmap
  for (int k = 0; k < 6; ++k) linie(1, 2 + 8 * k, 62, 2 + 8 * k);
  const int32_t klein = polygon({{4, 4}, {20, 4}, {20, 14}, {4, 14}, {4, 4}}, -1);  // filled
  Polygonliste[Objektindex[klein]]->transparenz = 128;
  for (int k = 0; k < 6; ++k) linie(2 + 8 * k, 1, 2 + 8 * k, 62);
  const int32_t gross = polygon({{30, 30}, {50, 30}, {50, 45}, {30, 45}, {30, 30}}, -1);
  Polygonliste[Objektindex[gross]]->transparenz = 64;
  for (int k = 0; k < 6; ++k) linie(1, 5 + 8 * k, 62, 6 + 8 * k);

  std::vector<std::pair<int32_t, int32_t>> groessen;  // after each entry with progress
  fortschrittgeaendert = [&] {
    if (!Fortschrittsanzeige2.Visible) return;
    groessen.emplace_back(Transparenzbitmap ? Transparenzbitmap->bild.width() : 0,
                          Transparenzbitmap ? Transparenzbitmap->bild.height() : 0);
  };
  alleszeichnen();
  ASSERT_FALSE(groessen.empty());
  EXPECT_EQ(groessen.front(), std::make_pair(0, 0));  // the first lines: none
  int32_t breitest = 0, hoechst = 0;
  for (auto [b, h] : groessen) {
    EXPECT_GE(b, breitest);  // grows only
    breitest = std::max(breitest, b);
    hoechst = std::max(hoechst, h);
  }
  EXPECT_GE(breitest, 51);  // the larger polygon's box ...
  EXPECT_GE(hoechst, 46);
  EXPECT_LE(breitest, 64);  // ... within the target
  EXPECT_LT(hoechst, 64);
  EXPECT_EQ(Transparenzbitmap, nullptr);
  const Image eindurchgang = bild;

  weiss();
  fortschrittgeaendert = nullptr;
  for (int32_t i = 1; i <= Objektanzahl; ++i) zeichnen(i, i);
  int32_t abweichend = 0;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) abweichend += bild.pixel(x, y) != eindurchgang.pixel(x, y);
  EXPECT_EQ(abweichend, 0);
  // the blend shows: neither red nor white inside the polygons, away from the lines
  EXPECT_NE(bild.pixel(7, 7), uint32_t(Weiss));
  EXPECT_NE(bild.pixel(7, 7), uint32_t(Rot));
  EXPECT_NE(bild.pixel(47, 40), uint32_t(Weiss));
}

TEST_F(Renderer, FortschrittNurBeiBereichenUndAusserhalbVonMakrobloecken) {
  for (int k = 0; k < 20; ++k) linie(1, 1 + k, 10, 1 + k);
  std::vector<int32_t> positionen;
  fortschrittgeaendert = [&] {
    if (Fortschrittsanzeige2.Visible) positionen.push_back(Fortschrittsanzeige2.Position);
  };
  alleszeichnen();
  ASSERT_FALSE(positionen.empty());
  EXPECT_EQ(positionen.back(), 100);
  for (size_t k = 1; k < positionen.size(); ++k) EXPECT_GT(positionen[k], positionen[k - 1]);

  positionen.clear();
  zeichnen(5, 5);  // one entry: no progress
  EXPECT_TRUE(positionen.empty());
  Makrozeichenblock = 1;
  alleszeichnen();
  EXPECT_TRUE(positionen.empty());
}

TEST_F(Renderer, ZeichenpufferWirdInEtwaFuenfStufenGezeigtUndUmrahmt) {
  for (int k = 0; k < 50; ++k) linie(5, 5 + k % 40, 30, 5 + k % 40);
  int gezeigt = 0;
  zeichenpufferzeigen = [&] { ++gezeigt; };
  leinwand.setRole(CanvasRole::BackBuffer);
  alleszeichnen();
  EXPECT_GE(gezeigt, 4);
  EXPECT_LE(gezeigt, 5);
  // the one-pixel black frame around the drawing area
  EXPECT_EQ(bild.pixel(0, 0), 0u);
  EXPECT_EQ(bild.pixel(63, 63), 0u);
  EXPECT_EQ(bild.pixel(0, 40), 0u);
  EXPECT_EQ(bild.pixel(40, 63), 0u);

  // other canvases get neither blits nor the frame
  gezeigt = 0;
  weiss();
  leinwand.setRole(CanvasRole::DrawingArea);
  alleszeichnen();
  EXPECT_EQ(gezeigt, 0);
  EXPECT_EQ(bild.pixel(0, 0), uint32_t(Weiss));
}

TEST_F(Renderer, StrukturmodulSperrtNurDenZeichenpuffer) {
  linie(2, 10, 40, 10);
  kv::core::Bildaufbauzoom = 7;
  for (int modul = 0; modul < 8; ++modul) {
    kv::core::FEDialog.Visible = modul == 0;
    HLSystemaktiv = modul == 1;
    DSSystemaktiv = modul == 2;
    AKSystemaktiv = modul == 3;
    DQSystemaktiv = modul == 4;
    SWSystemaktiv = modul == 5;
    FKSystemaktiv = modul == 6;
    BQSystemaktiv = modul == 7;
    leinwand.setRole(CanvasRole::BackBuffer);
    weiss();
    alleszeichnen();
    EXPECT_EQ(anzahl(Weiss), 64 * 64) << modul;
    EXPECT_EQ(kv::core::Bildaufbauzoom, 7) << modul;  // not even the state is touched
  }
  kv::core::FEDialog.Visible = false;
  HLSystemaktiv = DSSystemaktiv = AKSystemaktiv = DQSystemaktiv = SWSystemaktiv = FKSystemaktiv = 0;
  BQSystemaktiv = 0;
  kv::core::FEDialog.Visible = true;
  leinwand.setRole(CanvasRole::DrawingArea);
  weiss();
  alleszeichnen();
  EXPECT_GT(anzahl(Weiss), 0);
  EXPECT_LT(anzahl(Weiss), 64 * 64);
}

// ---------------------------------------------------------------- entries

TEST_F(Renderer, LinieLiegtWoSieHingehoert) {
  linie(4, 10, 40, 10);
  alleszeichnen();
  EXPECT_EQ(anzahl(Rot, 4, 10, 39, 10), 36);
  EXPECT_EQ(anzahl(Rot), 36);
  // with origin and zoom: world (14, 20)-(50, 20) at origin (10, 10), zoom 2
  weiss();
  linie(14, 20, 50, 20);
  objektbereichzeichnen(leinwand, Objektanzahl, Objektanzahl, 10, 10, 64, 64, 0, 0, 64, 64, 2, 1);
  EXPECT_EQ(anzahl(Rot, 2, 5, 19, 5), 18);
  EXPECT_EQ(anzahl(Rot), 18);
}

TEST_F(Renderer, UnsichtbareUndAusserhalbLiegendeEintraegeFehlen) {
  int32_t sichtbar = linie(2, 2, 20, 2);
  int32_t ungeschehen = linie(2, 6, 20, 6);
  Erstellstufe[ungeschehen] = 9;  // created in a step beyond the undo state
  int32_t fremdeebene = linie(2, 8, 20, 8);
  Linienliste[Objektindex[fremdeebene]]->planteil = 2;
  int32_t aussen = linie(40, 40, 60, 40);  // on the canvas, outside the window
  leinwand.setRole(CanvasRole::BackBuffer);
  zeichnen(0, Objektanzahl, 0, 0, 31, 31);
  EXPECT_GT(anzahl(Rot, 0, 2, 31, 2), 0);
  EXPECT_EQ(anzahl(Rot, 0, 6, 63, 6), 0);
  EXPECT_EQ(anzahl(Rot, 0, 8, 63, 8), 0);
  EXPECT_EQ(anzahl(Rot, 0, 40, 63, 40), 0);
  // painted marks on the screen: every visible entry, culled or not
  EXPECT_EQ(Zeichenbyte[sichtbar], 1);
  EXPECT_EQ(Zeichenbyte[aussen], 1);
  EXPECT_EQ(Zeichenbyte[ungeschehen], 0);
  EXPECT_EQ(Zeichenbyte[fremdeebene], 0);
}

TEST_F(Renderer, DruckerZeichnetAuchAusserhalbDesFensters) {
  linie(40, 40, 60, 40);
  leinwand.setRole(CanvasRole::Printer);
  zeichnen(0, Objektanzahl, 0, 0, 31, 31);
  EXPECT_GT(anzahl(Rot, 40, 40, 63, 40), 0);
}

TEST_F(Renderer, HilfslinieWeitAusserhalbLaeuftUeberDasGanzeZiel) {
  linie(-5000, 20, -4990, 20, 61);
  zeichnen(0, Objektanzahl, 0, 0, 31, 31);
  EXPECT_GE(anzahl(Rot, 0, 20, 63, 20), 63);  // across the whole target
  EXPECT_EQ(anzahl(Rot, 0, 19, 63, 19) + anzahl(Rot, 0, 21, 63, 21), 0);  // 1 pixel wide
}

TEST_F(Renderer, GruppenklammernUndWandlinienZeichnenNichts) {
  leereintrag(artGruppenende);
  auto& w = eintrag(Linienliste, &linientabelleerweitern, artWandlinie);
  w.x1 = 2, w.y1 = 5, w.x2 = 50, w.y2 = 5, w.linienart = 1, w.farbe = Rot;
  auto& g = eintrag(Gruppenliste, &gruppentabelleerweitern, artGruppenanfang);
  g.x1 = 0, g.y1 = 0, g.x2 = 60, g.y2 = 60;
  leereintrag(artGruppenende);
  alleszeichnen();
  EXPECT_EQ(anzahl(Weiss), 64 * 64);
}

TEST_F(Renderer, WerfenderEintragWirdUebersprungen) {
  linie(2, 2, 30, 2);
  auto& m = eintrag(Metafileliste, &metafiletabelleerweitern, artMetafile);
  m.x1 = 0, m.y1 = 0, m.x2 = 30, m.y2 = 0, m.x3 = 0, m.y3 = 30;
  m.metafilestrom = {1, 2, 3, 4, 5};  // no metafile: the getter throws
  linie(2, 50, 30, 50);
  Fortschrittsanzeige2.Visible = true;
  alleszeichnen();
  EXPECT_GT(anzahl(Rot, 0, 2, 63, 2), 0);
  EXPECT_GT(anzahl(Rot, 0, 50, 63, 50), 0);
  EXPECT_EQ(Bildaufbauaktiv, 0);
  EXPECT_FALSE(Fortschrittsanzeige2.Visible);
}

TEST_F(Renderer, LinieOhneSatzWirdUebersprungen) {
  // An entry of a line kind whose record is missing (index 0) draws nothing;
  // the lines around it are drawn.
  for (Objektarten art : {artLinie, artWandumriss}) {
    kv::test::durchgangvorbereiten();
    weiss();
    linie(2, 2, 30, 2);
    const int32_t ohne = linie(2, 20, 30, 20);
    linie(2, 50, 30, 50);
    Objektart[ohne] = art;
    Objektindex[ohne] = 0;
    alleszeichnen();
    EXPECT_GT(anzahl(Rot, 0, 2, 63, 2), 0) << int(art);
    EXPECT_EQ(anzahl(Rot, 0, 20, 63, 20), 0) << int(art);
    EXPECT_GT(anzahl(Rot, 0, 50, 63, 50), 0) << int(art);
  }
}

TEST_F(Renderer, BereicheUndMakroblock) {
  std::vector<int32_t> zeilen = {2, 10, 20, 30, 40};
  for (int32_t y : zeilen) linie(2, y, 30, y);
  zeichnen(2, 4);
  EXPECT_EQ(anzahl(Rot, 0, 2, 63, 2), 0);
  EXPECT_GT(anzahl(Rot, 0, 10, 63, 10), 0);
  EXPECT_GT(anzahl(Rot, 0, 30, 63, 30), 0);
  EXPECT_EQ(anzahl(Rot, 0, 40, 63, 40), 0);

  weiss();
  zeichnen(3, 3);  // one entry
  EXPECT_EQ(anzahl(Rot), anzahl(Rot, 0, 20, 63, 20));
  EXPECT_GT(anzahl(Rot), 0);

  weiss();
  Makrozeichenstart = 4;  // replaces the first entry
  zeichnen(1, 5);
  EXPECT_EQ(anzahl(Rot, 0, 2, 63, 20), 0);
  EXPECT_GT(anzahl(Rot, 0, 30, 63, 30), 0);
  EXPECT_GT(anzahl(Rot, 0, 40, 63, 40), 0);

  weiss();
  Makrozeichenstart = 0;
  zeichnen(0, Objektanzahl + 100);  // beyond the store: nothing more, no fault
  EXPECT_GT(anzahl(Rot, 0, 40, 63, 40), 0);
}

TEST_F(Renderer, AnkerlinienEinesPolygons) {
  // A-B-C-B-A: A-B and B-A, B-C and C-B are reversed pairs
  std::vector<std::pair<double, double>> abcba = {{5, 5}, {40, 5}, {40, 40}, {40, 5}, {5, 5}};
  int32_t p = polygon(abcba);
  zeichnen(p, p);
  EXPECT_EQ(anzahl(Rot), 0);

  FKDialog.Visible = true;
  FKDialog.Ankerlinienanzeigen = true;
  zeichnen(p, p);
  EXPECT_GT(anzahl(Rot, 5, 5, 39, 5), 30);
  EXPECT_GT(anzahl(Rot, 40, 5, 40, 39), 30);

  weiss();
  FKDialog = TFKDialogstand{};
  Funktionscode = 144;
  Ankerlinienanzeigen = true;
  zeichnen(p, p);
  EXPECT_GT(anzahl(Rot, 5, 5, 39, 5), 30);

  // an open polyline without reversed pairs draws every segment
  weiss();
  Funktionscode = 0;
  Ankerlinienanzeigen = false;
  int32_t q = polygon({{5, 50}, {30, 50}, {30, 60}});
  zeichnen(q, q);
  EXPECT_GT(anzahl(Rot, 5, 50, 29, 50), 20);
  EXPECT_GT(anzahl(Rot, 30, 50, 30, 59), 5);
}

TEST_F(Renderer, VieleAnkerlinienWerdenOhneQuadratischenAufwandGefunden) {
  // a long polyline that runs forth and back: every segment has its twin
  std::vector<std::pair<double, double>> hin;
  for (int k = 0; k <= 2000; ++k) hin.push_back({5 + (k % 50), 5 + (k / 50)});
  std::vector<std::pair<double, double>> punkte = hin;
  for (int k = int(hin.size()) - 2; k >= 0; --k) punkte.push_back(hin[size_t(k)]);
  int32_t p = polygon(punkte);
  zeichnen(p, p);
  EXPECT_EQ(anzahl(Rot), 0);

  // a damaged point (no number) in a long outline: it matches nothing and
  // the rest is still drawn
  std::vector<std::pair<double, double>> zickzack;
  for (int k = 0; k < 40; ++k) zickzack.push_back({2.0 + k, k % 2 ? 50.0 : 60.0});
  zickzack[20].first = std::nan("");
  int32_t q = polygon(zickzack);
  zeichnen(q, q);
  EXPECT_GT(anzahl(Rot, 0, 50, 63, 60), 40);
}

TEST_F(Renderer, GefuellteFlaecheMitRandFolgtDemEigentlichenUmriss) {
  constexpr int32_t Blau = 0xFF0000;
  // reaches far beyond a target of 10 pixels width: the fill clips its copy
  // of the outline near the target, the border still follows the polygon
  int32_t p = polygon({{5, 5}, {200, 5}, {200, 40}, {5, 40}, {5, 5}}, -1, 1, Blau);
  objektbereichzeichnen(leinwand, p, p, 0, 0, 10, 64, 0, 0, 64, 64, 1, 1);
  EXPECT_EQ(bild.pixel(30, 20), uint32_t(Rot));     // fill
  EXPECT_EQ(bild.pixel(30, 5), uint32_t(Blau));     // border, top edge
  EXPECT_EQ(bild.pixel(5, 20), uint32_t(Blau));     // border, left edge
  EXPECT_EQ(anzahl(Blau, 55, 10, 63, 35), 0);       // no border along the clipped fill's edge
  EXPECT_EQ(anzahl(Rot, 0, 45, 63, 63), 0);

  // without border: the fill alone; with Flaechenanzeige off: nothing
  weiss();
  int32_t q = polygon({{5, 5}, {40, 5}, {40, 40}, {5, 40}, {5, 5}}, -1, 0, Blau);
  zeichnen(q, q);
  EXPECT_EQ(bild.pixel(20, 20), uint32_t(Rot));
  EXPECT_EQ(anzahl(Blau), 0);
  weiss();
  Flaechenanzeige = 0;
  zeichnen(q, q);
  EXPECT_EQ(anzahl(Rot), 0);
}

TEST_F(Renderer, KreisUndTextWerdenAmFensterAbgeschnitten) {
  auto& b = eintrag(Bogenliste, &boegentabelleerweitern, artBogen);
  b.mx = 45, b.my = 45, b.rx = b.ry = 8, b.startwinkel = 0, b.endwinkel = 360, b.linienart = 1, b.stift = 1;
  b.farbe = Rot;
  int32_t kreis = Objektanzahl;
  auto& t = eintrag(Textliste, &textetabelleerweitern, artText);
  t.x = 40, t.y = 5, t.zeilenanzahl = 1, t.schriftart = "Arial", t.texthoehe = 8, t.rahmenbreite = 20;
  t.farbe = Rot, t.hintergrundfarbe = Rot;
  t.zeilen[1] = "WW";
  t.formate[1] = "00";
  int32_t text = Objektanzahl;

  zeichnen(kreis, text);  // window = whole target
  EXPECT_GT(anzahl(Rot, 36, 36, 54, 54), 20);  // the circle
  EXPECT_EQ(bild.pixel(45, 45), uint32_t(Weiss));
  EXPECT_GT(anzahl(Rot, 36, 0, 63, 30), 0);    // the text
  weiss();
  zeichnen(kreis, text, 0, 0, 30, 30);  // both lie outside this window
  EXPECT_EQ(anzahl(Rot), 0);
}

// ---------------------------------------------------------------- dimensions

TEST_F(Renderer, PlanteileinheitEntschluesseln) {
  struct Fall {
    uint8_t byte;
    uint8_t anzeigen, format, einheit;
    double faktor;
    const char* text;
  };
  const Fall faelle[] = {
      {0x93, 1, 1, 3, 0.001, "m"},            // 128 + 16 + 3: unit shown, one decimal, m
      {1, 0, 0, 1, 1.0, "mm"},
      {2 + 32, 0, 2, 2, 0.1, "cm"},
      {4 + 64, 0, 3, 4, 0.000001, "km"},
      {5, 0, 0, 5, 0.03937, "Inch"},
      {6, 0, 0, 7, 0.001094, "Yard"},          // Yard takes code 7 here
      {7 + 128, 1, 0, 6, 0.0032786, "Feet"},
      {8, 0, 0, 8, 0.0000005399568, "Miles"},
  };
  for (const Fall& f : faelle) {
    Masseinheit = 0;
    Einheitentext.clear();
    planteileinheitanwenden(f.byte);
    EXPECT_EQ(Planteileinheitaktiv, 1) << int(f.byte);
    EXPECT_EQ(Einheitanzeigen, f.anzeigen) << int(f.byte);
    EXPECT_EQ(Masszahlformat, f.format) << int(f.byte);
    EXPECT_EQ(Masseinheit, f.einheit) << int(f.byte);
    EXPECT_DOUBLE_EQ(Einheitenfaktor, f.faktor) << int(f.byte);
    EXPECT_EQ(Einheitentext, f.text) << int(f.byte);
  }
  Masseinheit = 9;
  planteileinheitanwenden(0);
  EXPECT_EQ(Planteileinheitaktiv, 0);
  EXPECT_EQ(Masseinheit, 9);
}

TEST_F(Renderer, BemassungLaesstDieEinheitenUnveraendert) {
  Planteileinheit[1] = 0x93;
  auto& m = eintrag(Massliste, &bemassungentabelleerweitern, artBemassung);
  m.art = 3;
  m.x1 = 5, m.y1 = 30, m.x2 = 50, m.y2 = 30, m.x3 = 5, m.y3 = 40, m.x4 = 50, m.y4 = 40;
  m.schriftart = "Arial";
  m.texthoehe = 3.5f;
  m.massstift = 1;
  m.linienstil = 1;
  Masseinheit = 1;
  Einheitentext = "mm";
  Einheitenfaktor = 1;
  Masszahlformat = 2;
  Einheitanzeigen = 0;
  alleszeichnen();
  EXPECT_EQ(Masseinheit, 1);
  EXPECT_EQ(Einheitentext, "mm");
  EXPECT_EQ(Einheitenfaktor, 1);
  EXPECT_EQ(Masszahlformat, 2);
  EXPECT_EQ(Einheitanzeigen, 0);
  EXPECT_EQ(Planteileinheitaktiv, 0);
  Planteileinheit[1] = 0;
}

}  // namespace
