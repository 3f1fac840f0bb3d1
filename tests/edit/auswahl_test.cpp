// Selection: the filter, the pick, frames and fences, bounds, deleting and
// the finders, on small drawings built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit_dienste.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/anwaehlen.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswahlfilter.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"
#include "edit/gruppenklammern.h"
#include "edit/loeschen.h"
#include "edit/markieren.h"
#include "edit/objektsuche.h"
#include "edit/polygonmarkieren.h"
#include "testansichten.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
namespace edit = kv::edit;
namespace core = kv::core;

namespace {

class Auswahl : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    // The clicks, frames and entries below are figures in pixels of a view
    // at zoom 1, origin 0, where a pixel is a world unit: the pick rules are
    // counted in pixels. Anwahl and AuswahlAnsicht pick, frame and fence in
    // every shared view.
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Undotiefe = 50;
    Funktionscode = 100;
    Fangradius = 5;
    Markierungaktiv = 0;
    Bereichsfunktionen = 0;
    Umschalttaste = 0;
    Gruppeninnenauswahl = 0;
    Fixierungaus = 0;
    Anzeigemodus = 1;
    Alleebenensichtbar = 0;
    Auswahlaktivefolie = 1;
    Auswahlfolien = 0;
    Auswahlplanteile = 0;
    Anklickenaktivieren = 0;
    Rahmenanzeige = 0;
    Markierfarbmodus = 3;
    for (uint8_t* s : {&Linienanzeige, &Flaechenanzeige, &Textanzeige, &Bitmapanzeige, &Verlaufanzeige,
                       &Hilfslinienanzeige, &Markerpunktanzeige, &Kommentaranzeige, &Polygonanzeige, &Symbolanzeige,
                       &Bemassungsanzeige, &Schraffuranzeige})
      *s = 1;
    Planteilschutz.fill(0);
    for (auto& f : Folienschutz) f.fill(0);
    Planteilfolie.fill(1);
    Folienmodus.fill(1);
    edit::auswahldienste() = {};
  }
  void TearDown() override {
    edit::auswahldienste() = {};
    core::markierungauswertendienst = nullptr;
    kv::test::leerezeichnung();
  }

  static std::vector<int32_t> markierte() {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Markiert[i]) m.push_back(i);
    return m;
  }
  static int32_t anwaehlen(int32_t x, int32_t y) {
    int32_t e = -1;
    edit::objektanwaehlen(x, y, e);
    return e;
  }
};

int32_t linieneintrag(double x1, double y1, double x2, double y2, uint8_t ebene = 1, uint8_t folie = 1, int16_t stil = 1) {
  auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie, ebene, folie);
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.linienart = stil;
  l.stift = 1;
  return Objektanzahl;
}

int32_t polygoneintrag(const std::vector<std::pair<double, double>>& p, int16_t stil, uint8_t art = artPolygon) {
  auto& s = kv::test::eintrag(Polygonliste, punktlistentabelleerweitern, Objektarten(art));
  for (auto [x, y] : p) {
    s.punktex.push_back(x);
    s.punktey.push_back(y);
  }
  s.punktex.push_back(0);
  s.punktey.push_back(0);
  s.anzahl = uint16_t(p.size());
  s.linienart = stil;
  return Objektanzahl;
}

int32_t rechteck(double l, double o, double r, double u, int16_t stil = -1) {
  return polygoneintrag({{l, o}, {r, o}, {r, u}, {l, u}, {l, o}}, stil);
}

int32_t kreiseintrag(double mx, double my, double r, int16_t stil = 1, float a1 = 0, float a2 = 360) {
  auto& b = kv::test::eintrag(Bogenliste, boegentabelleerweitern, artBogen);
  b.mx = mx, b.my = my, b.rx = r, b.ry = r;
  b.startwinkel = a1;
  b.endwinkel = a2;
  b.linienart = stil;
  b.stift = 1;
  return Objektanzahl;
}

int32_t bildeintrag(double x1, double y1, double x2, double y2, double x3, double y3) {
  auto& b = kv::test::eintrag(Bitmapliste, bitmaptabelleerweitern, artBitmap);
  b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2, b.x3 = x3, b.y3 = y3;
  return Objektanzahl;
}

int32_t gruppenanfangseintrag() {
  neuerGruppenname = "Gruppe";
  core::gruppenanfanganfuegen();
  Erstellstufe[Objektanzahl] = 1;
  return Objektanzahl;
}

int32_t gruppenendeintrag() {
  core::gruppenendeanfuegen();
  Erstellstufe[Objektanzahl] = 1;
  return Objektanzahl;
}

// ---------------------------------------------------------------- filter

TEST_F(Auswahl, FilterFollowsStampFixingProtectionAndView) {
  const int32_t a = linieneintrag(0, 0, 10, 0);
  const int32_t b = linieneintrag(0, 5, 10, 5, 2);  // another layer
  struct Fall {
    const char* name;
    int8_t stempel;
    uint8_t fixiert, fixierungaus, schutz, zeiger, anzeigemodus;
    int32_t eintrag;
    bool erwartet;
  };
  const Fall faelle[] = {
      {"stamp equals the step", 1, 0, 0, 0, 0, 1, a, true},
      {"stamp 0", 0, 0, 0, 0, 0, 1, a, false},
      {"retired", -1, 0, 0, 0, 0, 1, a, false},
      {"stamp above the step", 2, 0, 0, 0, 0, 1, a, false},
      {"fixed", 1, 1, 0, 0, 0, 1, a, false},
      {"fixed, fixing off", 1, 1, 1, 0, 0, 1, a, true},
      {"protected layer", 1, 0, 0, 1, 0, 1, a, false},
      {"fixed on a protected layer, fixing off", 1, 1, 1, 1, 0, 1, a, true},
      {"other layer without the pointer's reach", 1, 0, 0, 0, 0, 1, b, false},
      {"other visible layer in the pointer tool", 1, 0, 0, 0, 1, 1, b, true},
      {"only the active layer shown", 1, 0, 0, 0, 1, 0, b, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Erstellstufe[f.eintrag] = f.stempel;
    Eintragsbyte[f.eintrag] = f.fixiert;
    Fixierungaus = f.fixierungaus;
    Planteilschutz[1] = Planteilschutz[2] = f.schutz;
    Zeigerauswahl = f.zeiger;
    Anzeigemodus = f.anzeigemodus;
    EXPECT_EQ(edit::objektwaehlbar(f.eintrag, 0), f.erwartet);
    Erstellstufe[f.eintrag] = 1;
    Eintragsbyte[f.eintrag] = 0;
  }
  Zeigerauswahl = 0;
}

TEST_F(Auswahl, GuideLinesBelongToEveryLayerUnlessTiedToTheirs) {
  const int32_t h = linieneintrag(0, 0, 10, 0, 2, 3, 55);  // guide line on an invisible layer and sub-layer
  Anzeigemodus = 2;
  Planteilauswahl.fill(0);
  Folienmodus[2] = 0;
  Planteilfolie[2] = 1;
  kv::core::CheckBox10 = false;
  EXPECT_TRUE(edit::objektwaehlbar(h, 0));
  kv::core::CheckBox10 = true;
  EXPECT_FALSE(edit::objektwaehlbar(h, 0));
  kv::core::CheckBox10 = false;
  Hilfslinienanzeige = 0;
  EXPECT_FALSE(edit::objektwaehlbar(h, 0));
}

TEST_F(Auswahl, HiddenFillsAreNotSelectableUnlessTheirBorderStaysShown) {
  const int32_t p = rechteck(0, 0, 10, 10);
  Flaechenanzeige = 0;
  EXPECT_FALSE(edit::objektwaehlbar(p, 0));
  polygonsatz(p).mitrand = 1;
  Objektraenderanzeigen = 1;
  EXPECT_TRUE(edit::objektwaehlbar(p, 0));
  Objektraenderanzeigen = 0;
}

// ---------------------------------------------------------------- pick

// The pick in every shared view: the entries lie where the view shows them
// between the drawing-area pixels the figures give, and the clicks are those
// pixels; the pick radius is pixels at any zoom.
class Anwahl : public Auswahl, public ::testing::WithParamInterface<kv::test::Testansicht> {
 protected:
  void SetUp() override {
    Auswahl::SetUp();
    sicht_.setzen(GetParam());
  }
  int32_t linie(double x1, double y1, double x2, double y2, uint8_t ebene = 1, uint8_t folie = 1,
                int16_t stil = 1) const {
    const kv::test::Testansicht& a = GetParam();
    return linieneintrag(a.weltx(x1), a.welty(y1), a.weltx(x2), a.welty(y2), ebene, folie, stil);
  }
  int32_t flaeche(double l, double o, double r, double u, int16_t stil = -1) const {
    const kv::test::Testansicht& a = GetParam();
    return rechteck(a.weltx(l), a.welty(o), a.weltx(r), a.welty(u), stil);
  }
  int32_t kreis(double mx, double my, double r, int16_t stil = 1) const {
    const kv::test::Testansicht& a = GetParam();
    return kreiseintrag(a.weltx(mx), a.welty(my), r * a.zoom, stil);
  }
  int32_t bild(double x1, double y1, double x2, double y2, double x3, double y3) const {
    const kv::test::Testansicht& a = GetParam();
    return bildeintrag(a.weltx(x1), a.welty(y1), a.weltx(x2), a.welty(y2), a.weltx(x3), a.welty(y3));
  }
  int32_t zug(const std::vector<std::pair<double, double>>& p, int16_t stil) const {
    const kv::test::Testansicht& a = GetParam();
    std::vector<std::pair<double, double>> w;
    for (auto [x, y] : p) w.push_back({a.weltx(x), a.welty(y)});
    return polygoneintrag(w, stil);
  }
  kv::test::Ansichtshalter sicht_;
};

TEST_P(Anwahl, PickPrefersTheUpperOfTwoEqualLinesAndTogglesIt) {
  linie(0, 10, 100, 10);
  const int32_t oben = linie(0, 10, 100, 10);
  EXPECT_EQ(anwaehlen(50, 12), oben);
  EXPECT_EQ(markierte(), std::vector<int32_t>{oben});
  EXPECT_EQ(Trefferanzahl, 3);  // both are in the hit list, topmost first
  EXPECT_EQ(Trefferliste[1], oben);
  EXPECT_EQ(anwaehlen(50, 12), oben);  // a second click unmarks it
  EXPECT_TRUE(markierte().empty());
}

TEST_P(Anwahl, EdgesNearerThanHalfTheRadiusBeatAreas) {
  // r = 10: a line at 0.4 r from the click wins over the filled rectangle on top; at 0.6 r the area wins.
  Fangradius = 10;
  const int32_t l = linie(0, 50, 100, 50);
  const int32_t f = flaeche(20, 20, 80, 80);
  EXPECT_EQ(anwaehlen(50, 54), l);
  core::markierungaufheben();
  EXPECT_EQ(anwaehlen(50, 56), f);
}

TEST_P(Anwahl, DegenerateLineIsHitNearItsPoint) {
  const int32_t p = linie(30, 30, 30, 30);
  EXPECT_EQ(anwaehlen(33, 33), p);
  core::markierungaufheben();
  EXPECT_EQ(anwaehlen(36, 34), 0);
}

TEST_P(Anwahl, PickingAGroupMemberMarksTheGroupShiftOnlyTheMember) {
  linie(0, 0, 5, 0);  // 1, outside
  const int32_t a = gruppenanfangseintrag();
  const int32_t m1 = linie(0, 20, 100, 20);
  const int32_t m2 = linie(0, 40, 100, 40);
  const int32_t e = gruppenendeintrag();
  EXPECT_EQ(anwaehlen(50, 21), m1);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{a, m1, m2, e}));
  EXPECT_EQ(Gruppenauswahltiefe, 1);

  core::markierungaufheben();
  Gruppeninnenauswahl = 1;
  EXPECT_EQ(anwaehlen(50, 21), m1);
  EXPECT_EQ(markierte(), std::vector<int32_t>{m1});
}

TEST_P(Anwahl, ClickOnAnotherLayerActivatesItAndPicksNothing) {
  Anklickenaktivieren = 1;
  linie(0, 10, 100, 10, 2, 4);
  uint8_t aktiviert = 0, folie = 0;
  edit::auswahldienste().Planteilaktivierenklick = [&](uint8_t l) { aktiviert = l; };
  edit::auswahldienste().folieaktivierenKlick = [&](uint8_t f) { folie = f; };
  EXPECT_EQ(anwaehlen(50, 10), 0);
  EXPECT_EQ(aktiviert, 2);
  EXPECT_EQ(folie, 4);
  EXPECT_EQ(Planteilfolie[2], 4);
  EXPECT_TRUE(markierte().empty());
}


INSTANTIATE_TEST_SUITE_P(Ansichten, Anwahl, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<kv::test::Testansicht>>);

TEST_F(Auswahl, SingleEntryHitTest) {
  Bildursprungx = 100;  // plane pixels carry the origin
  const int32_t l = linieneintrag(100, 10, 200, 10);
  const int32_t f = rechteck(300, 0, 400, 100);
  EXPECT_TRUE(edit::objekttreffertest(150, 12, l));
  EXPECT_FALSE(edit::objekttreffertest(150, 15, l));  // d = r does not count here
  EXPECT_TRUE(edit::objekttreffertest(350, 50, f));
  EXPECT_FALSE(edit::objekttreffertest(250, 50, f));
  EXPECT_TRUE(markierte().empty());
}

// The pick takes drawing-area pixels, the single hit test plane pixels (the
// origin carried in pixels): both find an entry where the view shows it, at
// any zoom, origin, layer scale and unit.
class AuswahlAnsicht : public Auswahl, public ::testing::WithParamInterface<kv::test::Testansicht> {};

TEST_P(AuswahlAnsicht, PickAndHitTestFindWhatTheViewShows) {
  const kv::test::Testansicht& a = GetParam();
  const kv::test::Ansichtsetzen sicht(a);
  const int32_t l = linieneintrag(a.weltx(100), a.welty(10), a.weltx(200), a.welty(10));
  const int32_t f = rechteck(a.weltx(300), a.welty(0), a.weltx(400), a.welty(100));
  const int32_t ox = int32_t(std::lround(a.ursprungx / a.zoom)), oy = int32_t(std::lround(a.ursprungy / a.zoom));
  EXPECT_TRUE(edit::objekttreffertest(150 + ox, 12 + oy, l));
  EXPECT_FALSE(edit::objekttreffertest(150 + ox, 15 + oy, l));  // the pick radius is pixels at any zoom
  EXPECT_TRUE(edit::objekttreffertest(350 + ox, 50 + oy, f));
  EXPECT_FALSE(edit::objekttreffertest(250 + ox, 50 + oy, f));
  EXPECT_EQ(anwaehlen(250, 50), 0);
  EXPECT_EQ(anwaehlen(150, 12), l);
  EXPECT_EQ(anwaehlen(350, 50), f);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{l, f}));
}

INSTANTIATE_TEST_SUITE_P(Ansichten, AuswahlAnsicht, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<kv::test::Testansicht>>);

// ---------------------------------------------------------------- frames

TEST_P(Anwahl, WindowMarksWhatLiesInsideAndFlagsWhatIsPartlyInside) {
  const int32_t innen = linie(20, 20, 80, 20);
  const int32_t halb = linie(50, 50, 150, 50);
  const int32_t durch = linie(-10, 70, 150, 70);
  const int32_t kante = linie(10, 30, 50, 30);  // ends on the frame's edge
  const int32_t aussen = linie(200, 0, 300, 0);
  edit::fenstermarkieren(10, 10, 100, 100);
  EXPECT_EQ(markierte(), std::vector<int32_t>{innen});
  EXPECT_EQ(Rahmenmarkiert[halb], 1);
  EXPECT_EQ(Rahmenmarkiert[durch], 1);
  EXPECT_EQ(Rahmenmarkiert[kante], 1);
  EXPECT_EQ(Rahmenmarkiert[aussen], 0);
}

// The frame of a marked arc, circle or ellipse is its true extent, whatever
// the view it was drawn in: angles over 0 degrees, turned, mirrored (negative
// radius), whole, and a record whose end angle lies below its start. The
// extent is walked here in steps of a hundredth of a degree.
TEST_P(Anwahl, ArcFrameIsTheTrueExtent) {
  struct Fall {
    const char* name;
    double rx, ry;  // pixels; a negative radius as a mirror leaves it
    float von, bis, drehung;
    bool roh;  // the record as given, not through the adder
  };
  const Fall faelle[] = {
      {"circular arc 300-60", 50, 50, 300, 60, 0, false},
      {"elliptic arc 200-40 turned 70", 90, 40, 200, 40, 70, false},
      {"elliptic arc 350-10 turned 135", 80, 25, 350, 10, 135, false},
      {"circle", 45, 45, 0, 360, 0, false},
      {"ellipse turned 30", 70, 30, 0, 360, 30, false},
      {"small ellipse turned 100", 3, 1.5, 10, 300, 100, false},
      {"mirrored elliptic arc 250-20 turned 20", -60, 35, 250, 20, 20, true},
      {"record 300-60", 50, 50, 300, 60, 0, true},
  };
  const kv::test::Testansicht& a = GetParam();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::leerezeichnungimschritt1();
    kv::test::ansichtanwenden(a);
    if (f.roh) {
      const int32_t i = kreiseintrag(a.weltx(200), a.welty(150), 1, 1, f.von, f.bis);
      tbogendaten& b = bogensatz(i);
      b.rx = f.rx * a.zoom, b.ry = f.ry * a.zoom, b.drehung = f.drehung;
    } else {
      core::bogenanlegen(1, 0, 200, 150, f.rx, f.ry, f.von, f.bis, f.drehung, 0);
      Erstellstufe[Objektanzahl] = 1;
    }
    const int32_t i = Objektanzahl;
    double mx, my, rx, ry;
    float a1, a2, d;
    holebogen(i, mx, my, rx, ry, a1, a2, d);
    double l = 1e300, u = 1e300, r = -1e300, o = -1e300;
    const double von = a1, spanne = a2 > a1 ? a2 - a1 : a2 + 360 - a1;
    for (int k = 0; k <= 36000; ++k) {
      const double w = (von + spanne * k / 36000) * M_PI / 180, c = std::cos(d * M_PI / 180), s = std::sin(d * M_PI / 180);
      const double x = mx + c * rx * std::cos(w) - s * ry * std::sin(w), y = my - c * ry * std::sin(w) - s * rx * std::cos(w);
      l = std::min(l, x), r = std::max(r, x), u = std::min(u, y), o = std::max(o, y);
    }
    Markiert[i] = 1;
    edit::markierungauswerten();
    const double genau = 1e-7 * (r - l + o - u);
    EXPECT_NEAR(Rahmenlinks, l, genau);
    EXPECT_NEAR(Rahmenunten, u, genau);
    EXPECT_NEAR(Rahmenrechts, r, genau);
    EXPECT_NEAR(Rahmenoben, o, genau);
  }

  // A window around the chord of the record 300-60 that leaves out the part
  // over 0 degrees does not take it; one around the whole arc does.
  kv::test::leerezeichnungimschritt1();
  kv::test::ansichtanwenden(a);
  const int32_t b = kreis(100, 100, 50);
  bogensatz(b).startwinkel = 300;
  bogensatz(b).endwinkel = 60;
  edit::fenstermarkieren(10, 10, 140, 190);
  EXPECT_TRUE(markierte().empty());
  edit::fenstermarkieren(10, 10, 160, 190);
  EXPECT_EQ(markierte(), std::vector<int32_t>{b});
}

TEST_P(Anwahl, CrossingMarksWhatTheFrameTouches) {
  const int32_t innen = linie(20, 20, 80, 20);
  const int32_t durch = linie(-10, 70, 150, 70);
  const int32_t offen = zug({{-20, 50}, {150, 50}, {150, 200}}, 1);  // passes between vertices outside
  const int32_t umschliesst = flaeche(-100, -100, 300, 300);          // filled, around the whole frame
  const int32_t offenumher = flaeche(-100, -100, 300, 300, 1);         // the same outline, open chain
  const int32_t aussen = linie(200, 0, 300, 0);
  Kreuzendaktiv = 1;
  edit::fenstermarkieren(100, 100, 10, 10);
  edit::kreuzendmarkieren(100, 100, 10, 10);
  Kreuzendaktiv = 0;
  EXPECT_EQ(markierte(), (std::vector<int32_t>{innen, durch, offen, umschliesst}));
  EXPECT_EQ(Markiert[offenumher], 0);
  EXPECT_EQ(Markiert[aussen], 0);
}

TEST_P(Anwahl, GroupsAreTakenWholeByFrames) {
  const int32_t a = gruppenanfangseintrag();
  const int32_t innen = gruppenanfangseintrag();
  const int32_t m = linie(20, 20, 30, 20);
  const int32_t ie = gruppenendeintrag();
  const int32_t weit = linie(500, 500, 600, 500);
  const int32_t e = gruppenendeintrag();
  gruppensatz(a) = {20, 20, 600, 500, 1, 1, "Gruppe"};
  gruppensatz(innen) = {20, 20, 30, 20, 1, 1, "Gruppe"};
  // A window around the small member alone: the outer group's box is not inside.
  edit::fenstermarkieren(10, 10, 100, 100);
  EXPECT_TRUE(markierte().empty());
  // Crossing over the member marks the outermost group with all its entries.
  Kreuzendaktiv = 1;
  edit::kreuzendmarkieren(100, 100, 10, 10);
  Kreuzendaktiv = 0;
  EXPECT_EQ(markierte(), (std::vector<int32_t>{a, innen, m, ie, weit, e}));
}

TEST_P(Anwahl, SymbolGroupsStayOutOfWindowsWhileSymbolDetailsAreHidden) {
  const int32_t a = gruppenanfangseintrag();
  linie(20, 20, 30, 20);
  gruppenendeintrag();
  const kv::test::Testansicht& v = GetParam();  // the box around the line
  gruppensatz(a) = {v.weltx(20), v.welty(20), v.weltx(30), v.welty(20), 1, 1, "Tuer.kxs"};
  Symbolanzeige = 0;
  edit::fenstermarkieren(10, 10, 100, 100);
  EXPECT_TRUE(markierte().empty());
  Symbolanzeige = 1;
  edit::fenstermarkieren(10, 10, 100, 100);
  EXPECT_EQ(markierte().size(), 3u);
}

// ---------------------------------------------------------------- fence

void zaun(const std::vector<std::pair<double, double>>& p) {
  Punktanzahl = uint16_t(p.size());
  for (size_t k = 0; k < p.size(); ++k) {
    Punktx[k + 1] = p[k].first;
    Punkty[k + 1] = p[k].second;
  }
}

TEST_P(Anwahl, FenceAroundAConcaveShapeLeavesItsNotch) {
  // A U: arms at x 0..30 and 70..100, joined below y 70; the notch is open at the top.
  const int32_t linkerarm = linie(10, 10, 20, 50);
  const int32_t kerbe = linie(40, 10, 60, 10);
  const int32_t boden = linie(10, 80, 90, 80);
  const int32_t halb = linie(10, 10, 50, 10);  // one end in the notch
  zaun({{0, 0}, {30, 0}, {30, 70}, {70, 70}, {70, 0}, {100, 0}, {100, 100}, {0, 100}});
  edit::polygonmarkieren(0, 0, 30, 0);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{linkerarm, boden}));
  EXPECT_EQ(Markiert[kerbe], 0);
  EXPECT_EQ(Markiert[halb], 0);
  EXPECT_EQ(Rahmenmarkiert[halb], 0);  // the fence sets no partial marks
}

TEST_P(Anwahl, FenceSelectsBySelfCrossingEvenOddAndGroupsWhole) {
  // Two overlapping squares traced as one outline: the doubly covered middle is outside.
  const int32_t mitte = linie(45, 45, 55, 45);
  const int32_t links = linie(5, 5, 10, 5);
  gruppenanfangseintrag();
  linie(5, 50, 10, 50);  // inside, but its group is not
  linie(5, 200, 10, 200);  // outside
  gruppenendeintrag();
  zaun({{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 0}, {40, 40}, {100, 40}, {100, 100}, {40, 100}, {40, 40}});
  edit::polygonmarkieren(0, 0, 60, 0);
  EXPECT_EQ(markierte(), std::vector<int32_t>{links});
  EXPECT_EQ(Markiert[mitte], 0);
}

// ---------------------------------------------------------------- bounds

TEST_F(Auswahl, BoundsOfEveryKind) {
  struct Fall {
    const char* name;
    int32_t (*anlegen)();
    double l, u, r, o;
    double genau;
  };
  const Fall faelle[] = {
      {"line", [] { return linieneintrag(-5, 3, 20, 7); }, -5, 3, 20, 7, 1e-9},
      {"polygon", [] { return polygoneintrag({{1, 2}, {9, -4}, {5, 8}}, 1); }, 1, -4, 9, 8, 1e-9},
      {"circle", [] { return kreiseintrag(50, 50, 10); }, 40, 40, 60, 60, 0.2},
      {"filled quarter arc with its centre", [] { return kreiseintrag(0, 0, 10, -1, 0, 90); }, 0, -10, 10, 0, 0.2},
      {"bitmap, fourth corner included", [] { return bildeintrag(0, 0, 30, 0, 0, 20); }, 0, 0, 30, 20, 1e-9},
      {"rotated bitmap", [] { return bildeintrag(10, 0, 20, 10, 0, 10); }, 0, 0, 20, 20, 1e-9},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::leerezeichnung();
    Undoschritt = 1;
    const int32_t i = f.anlegen();
    Markiert[i] = 1;
    edit::markierungauswerten();
    EXPECT_EQ(Markierungaktiv, 1);
    EXPECT_EQ(aktuellesObjekt, i);
    EXPECT_NEAR(Rahmenlinks, f.l, f.genau);
    EXPECT_NEAR(Rahmenunten, f.u, f.genau);
    EXPECT_NEAR(Rahmenrechts, f.r, f.genau);
    EXPECT_NEAR(Rahmenoben, f.o, f.genau);
  }
}

TEST_F(Auswahl, EvaluationCountsGroupsAndCommandState) {
  int aktiv = 0, bitmap = 0, keinbitmap = 0;
  edit::auswahldienste().bereichsfunktionen_aktiv = [&] { ++aktiv; };
  edit::auswahldienste().bitmapfunktionen_aktiv = [&] { ++bitmap; };
  edit::auswahldienste().bitmapfunktionen_inaktiv = [&] { ++keinbitmap; };
  const int32_t b = bildeintrag(0, 0, 10, 0, 0, 10);
  const int32_t l = linieneintrag(0, 0, 1, 1);
  const int32_t a = gruppenanfangseintrag();
  linieneintrag(5, 5, 6, 6);
  gruppenendeintrag();

  Markiert[b] = 1;
  edit::markierungauswerten();
  EXPECT_EQ(bitmap, 1);  // one bitmap alone: the bitmap commands
  EXPECT_EQ(Bitmapeintrag, b);
  Markiert[l] = 1;
  edit::markierungauswerten();
  EXPECT_EQ(keinbitmap, 1);  // a bitmap and a line: not
  for (int32_t i = a; i <= Objektanzahl; ++i) Markiert[i] = 1;
  edit::markierungauswerten();
  EXPECT_EQ(Markiertoberste, 3);  // bitmap, line, the group once
  EXPECT_EQ(Markiertgruppen, 1);
  EXPECT_EQ(Einzelgruppe, 0);  // the group is not the first outer entry
  EXPECT_EQ(aktiv, 3);
}

TEST_F(Auswahl, EmptySelectionAndPartlyMarkedEntries) {
  const int32_t l = linieneintrag(0, 0, 10, 10);
  edit::markierungauswerten();
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(aktuellesObjekt, 0);
  EXPECT_EQ(Rahmenlinks, 1e9);
  EXPECT_EQ(Rahmenrechts, -1e9);
  // A partly marked line in stretch mode counts as a selection of its own.
  Rahmenmarkiert[l] = 1;
  Teilverschieben = 1;
  edit::markierungauswerten();
  EXPECT_EQ(Griffpunkteaktiv, 1);
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(Zweitrahmenrechts, 10);
  Teilverschieben = 0;
}

TEST_F(Auswahl, FiveThousandMarkedEntriesArePreviewedAsAFrame) {
  int vorschau = 0;
  edit::auswahldienste().transformvorschau = [&](double, double) { ++vorschau; };
  for (int k = 0; k < 5000; ++k) Markiert[linieneintrag(k, 0, k, 1)] = 1;
  edit::markierungauswerten();
  EXPECT_EQ(vorschau, 0);
  EXPECT_EQ(Rahmenvorschauverschieben, 1);
  Markiert[1] = 0;  // 4999
  edit::markierungauswerten();
  EXPECT_EQ(vorschau, 1);
  EXPECT_EQ(Rahmenvorschauverschieben, 0);
}

TEST_F(Auswahl, GroupBoundsAreStoredOnlyForAClosedGroup) {
  const int32_t a = gruppenanfangseintrag();
  linieneintrag(0, 0, 10, 20);
  linieneintrag(-5, 3, 1, 1);
  gruppenendeintrag();
  Rahmenlinks = 7;
  edit::gruppengrenzenaktualisieren(a);
  EXPECT_EQ(Rahmenlinks, 7);  // the main bounds keep their values
  EXPECT_EQ(gruppensatz(a).x1, -5);
  EXPECT_EQ(gruppensatz(a).y2, 20);
  const int32_t offen = gruppenanfangseintrag();
  linieneintrag(100, 100, 200, 200);
  gruppensatz(offen).x1 = 42;
  edit::gruppengrenzenaktualisieren(offen);  // no end: unchanged
  EXPECT_EQ(gruppensatz(offen).x1, 42);
}

TEST_F(Auswahl, UnmarkingWithNothingMarkedDoesNotRepaint) {
  int neu = 0, aus = 0;
  core::auswahlbereichneuzeichnen = [&] { ++neu; };
  core::bereichsbefehledeaktivieren = [&] { ++aus; };
  Markierfarbmodus = 0;
  aktuellesObjekt = 3;
  core::markierungaufheben();
  EXPECT_EQ(neu, 0);
  EXPECT_EQ(aus, 1);
  EXPECT_EQ(aktuellesObjekt, 0);
  const int32_t l = linieneintrag(0, 0, 10, 10);
  Markiert[l] = 1;
  Markierungaktiv = 1;
  core::markierungauswertendienst = [] { edit::markierungauswerten(); };
  core::markierungaufheben();
  EXPECT_EQ(neu, 1);
  EXPECT_EQ(Markiert[l], 0);
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{-10, -10, 20, 20}));
  core::auswahlbereichneuzeichnen = nullptr;
  core::bereichsbefehledeaktivieren = nullptr;
}

// ---------------------------------------------------------------- groups

TEST_F(Auswahl, EnclosingGroupByDepth) {
  const int32_t a = gruppenanfangseintrag();         // 1
  const int32_t b = gruppenanfangseintrag();         // 2
  const int32_t m = linieneintrag(0, 0, 1, 1);       // 3
  const int32_t alt = linieneintrag(0, 0, 2, 2);     // 4, retired
  const int32_t be = gruppenendeintrag();          // 5
  const int32_t n = linieneintrag(0, 0, 3, 3);       // 6
  const int32_t ae = gruppenendeintrag();          // 7
  Erstellstufe[alt] = -1;
  int32_t s = 0;
  edit::umgebendegruppemarkieren(m, 1, s, 1);
  EXPECT_EQ(s, b);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{b, be}));  // the entry itself and retired ones keep theirs
  std::fill(Markiert.begin(), Markiert.end(), 0);
  edit::umgebendegruppemarkieren(m, 2, s, 1);
  EXPECT_EQ(s, a);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{a, b, be, n, ae}));
}

// ---------------------------------------------------------------- deleting

TEST_F(Auswahl, DeletingMarkedRunsKeepsTheRestInOrder) {
  std::vector<tliniendaten*> saetze;
  for (int k = 0; k < 8; ++k) {
    linieneintrag(k, 0, k, 1);
    saetze.push_back(Linienliste[Objektindex[Objektanzahl]]);
  }
  Eintragsbyte[7] = 1;
  Erstellstufe[8] = 1;
  for (int32_t i : {1, 2, 4, 5, 6}) Markiert[i] = 1;
  Markierungaktiv = 1;
  edit::markierteloeschen();
  ASSERT_EQ(Objektanzahl, 3);
  EXPECT_EQ(Eintraganzahl, 3);
  EXPECT_EQ(Linienliste[Objektindex[1]], saetze[2]);
  EXPECT_EQ(Linienliste[Objektindex[2]], saetze[6]);
  EXPECT_EQ(Linienliste[Objektindex[3]], saetze[7]);
  EXPECT_EQ(Eintragsbyte[2], 1);  // the fixed flag moved with its entry
  EXPECT_TRUE(markierte().empty());

  edit::eintragloeschen(2);
  EXPECT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Linienliste[Objektindex[2]], saetze[7]);
  EXPECT_EQ(Eintragsbyte[2], 0);
  edit::eintragloeschen(9);  // beyond the drawing: nothing
  EXPECT_EQ(Objektanzahl, 2);

  for (int32_t i = 1; i <= 2; ++i) Markiert[i] = 1;
  Markierungaktiv = 1;
  edit::markierteloeschen();
  EXPECT_EQ(Objektanzahl, 0);
}

TEST_F(Auswahl, UndoableDeleteIsRestoredExactly) {
  const int32_t a = linieneintrag(0, 0, 10, 0);
  const int32_t b = rechteck(0, 0, 5, 5);
  const int32_t c = linieneintrag(0, 5, 10, 5);
  const tliniendaten vorher = liniensatz(a);
  Markiert[a] = Markiert[b] = 1;
  Markierungaktiv = 1;
  markierteloeschenundo();
  EXPECT_FALSE(imzeichnungsstand(a));
  EXPECT_FALSE(imzeichnungsstand(b));
  EXPECT_TRUE(imzeichnungsstand(c));
  EXPECT_EQ(anwaehlen(5, 0), 0);  // gone for the pick too
  undoausfuehren();
  EXPECT_TRUE(imzeichnungsstand(a));
  EXPECT_TRUE(imzeichnungsstand(b));
  EXPECT_EQ(liniensatz(a).x2, vorher.x2);
  EXPECT_EQ(polygonsatz(b).anzahl, 5);
  EXPECT_EQ(anwaehlen(5, 0), a);
}

// ---------------------------------------------------------------- finders

TEST_P(Anwahl, LineFinderPrefersTheUpperLineAndNeedsTheFlagForConstructionLines) {
  linie(0, 0, 100, 0);
  const int32_t oben = linie(0, 0, 100, 0);
  const int32_t gerade = linie(0, 50, 100, 50, 1, 1, 65);
  int32_t e = 0;
  edit::liniesuchen(50, 2, e, 0);
  EXPECT_EQ(e, oben);
  edit::liniesuchen(50, 52, e, 0);
  EXPECT_EQ(e, 0);
  edit::liniesuchen(50, 52, e, 1);
  EXPECT_EQ(e, gerade);
  EXPECT_EQ(Auswahlunbeschraenkt, 0);
  edit::andereliniesuchen(50, 2, e, oben);
  EXPECT_EQ(e, 1);
}

TEST_P(Anwahl, ArcFinderTakesTheLowestFilledCircleAndOutlinesByChords) {
  const int32_t gross = kreis(50, 50, 40, -1);
  kreis(50, 50, 20, -1);
  const int32_t ring = kreis(200, 50, 30);
  int32_t e = 0;
  edit::bogenanwaehlen(50, 50, e, 0);
  EXPECT_EQ(e, gross);
  edit::bogenanwaehlen(231, 50, e, 0);
  EXPECT_EQ(e, ring);
  edit::bogenanwaehlen(200, 50, e, 0);  // the middle of an outline is no hit
  EXPECT_EQ(e, 0);
}

// An outline is hit within the pick radius; a thick pen shown with its width
// widens that by half the width. What another search left in the capture box
// does not count.
TEST_F(Auswahl, ArcOutlineIsHitWithinThePickRadiusOrHalfAThickPen) {
  const int32_t ring = kreiseintrag(200, 50, 30);
  struct Fall {
    int8_t radius;
    uint8_t stiftanzeige;
    double stiftbreite;
    int32_t abstand;
    bool treffer;
  } faelle[] = {
      {5, 0, 0.25, 4, true},  {5, 0, 0.25, 7, false}, {8, 0, 0.25, 7, true},
      {3, 0, 0.25, 4, false}, {5, 1, 18, 8, true},    {5, 1, 18, 12, false},
  };
  const double altebreite = Stiftbreite[1];
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.radius) + " " + std::to_string(f.abstand) + " " + std::to_string(f.stiftanzeige));
    Fangradius = f.radius;
    Stiftanzeige = f.stiftanzeige;
    Stiftbreite[1] = f.stiftbreite;
    Fangbox = {5000, 5400, 5000, 5400};  // a box of an earlier search, elsewhere
    int32_t e = -1;
    edit::bogenanwaehlen(230 + f.abstand, 50, e, 0);
    EXPECT_EQ(e, f.treffer ? ring : 0);
  }
  Stiftbreite[1] = altebreite;
  Stiftanzeige = 0;
  Fangradius = 5;
}

TEST_P(Anwahl, PictureAndPolygonFindersSeeRotatedShapes) {
  const int32_t raute = bild(50, 0, 100, 50, 0, 50);  // a square turned by 45 degrees
  int32_t e = -1;
  edit::bitmapsuchen(50, 50, e);
  EXPECT_EQ(e, raute);
  edit::bitmapsuchen(5, 5, e);
  EXPECT_EQ(e, 0);
  const int32_t p = zug({{0, 0}, {10, 0}, {0, 10}}, 1);
  edit::polygonanwaehlen(0, e, 2, 2);
  EXPECT_EQ(e, p);
  edit::polygonanwaehlen(0, e, 9, 9);
  EXPECT_EQ(e, 0);
}

TEST_F(Auswahl, SubLayerBlockTakesGroupsStartingThereWithTheirBracketsOnly) {
  const int32_t frei = linieneintrag(0, 0, 1, 1, 1, 2);
  linieneintrag(0, 0, 1, 1, 1, 1);  // another sub-layer
  aktuelleFolie = 2;
  const int32_t a = gruppenanfangseintrag();  // starts on sub-layer 2
  aktuelleFolie = 1;
  const int32_t innen = gruppenanfangseintrag();
  const int32_t m2 = linieneintrag(0, 0, 2, 2, 1, 2);
  linieneintrag(0, 0, 3, 3, 1, 1);  // member on sub-layer 1
  const int32_t ie = gruppenendeintrag();
  const int32_t e = gruppenendeintrag();
  const int32_t hilfe = linieneintrag(0, 0, 5, 5, 1, 2, 55);
  Hilfslinienausnehmen = 1;
  edit::unterebenemarkieren(2);
  Hilfslinienausnehmen = 0;
  EXPECT_EQ(markierte(), (std::vector<int32_t>{frei, a, innen, m2, ie, e}));
  EXPECT_EQ(Markiert[hilfe], 0);
  EXPECT_EQ(Markierungaktiv, 1);
}

// A group whose members were copied for undo in two runs (all marked but a
// member between): the copies of its end and of the group behind it lie
// behind that group's end. Marking a layer or sub-layer takes the group to
// its live end only and leaves the group of the other layer behind it alone.
TEST_F(Auswahl, LayerAndSubLayerBlocksEndAtTheLiveGroupEndWhateverUndoCopiesLieBehind) {
  gruppenanfangseintrag();  // layer 1, sub-layer 1
  linieneintrag(0, 0, 1, 1);
  const int32_t kreis = kreiseintrag(5, 5, 2);
  gruppenendeintrag();
  aktuellesPlanteil = 2;
  gruppenanfangseintrag();
  linieneintrag(0, 0, 2, 2, 2, 1);
  gruppenendeintrag();
  aktuellesPlanteil = 1;
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = i != kreis;
  Markierungaktiv = 1;
  undokopieanlegen();
  core::markierungaufheben();
  std::vector<int32_t> lebend;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i)) lebend.push_back(i);
  ASSERT_EQ(lebend.size(), 7u);
  const std::vector<int32_t> erstegruppe(lebend.begin(), lebend.begin() + 4);
  edit::ebenemarkieren(1, 0);
  EXPECT_EQ(markierte(), erstegruppe);
  core::markierungaufheben();
  edit::unterebenemarkieren(1);
  EXPECT_EQ(markierte(), erstegruppe);
}

TEST_F(Auswahl, WallFinderPairsParallelOutlinesOnly) {
  auto wand = [](double x1, double y1, double x2, double y2) {
    auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artWandumriss);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.linienart = 1;
    return Objektanzahl;
  };
  const int32_t gegenueber = wand(0, 24, 100, 24);
  wand(100, 0, 200, 0);  // a continuation on the same line
  const int32_t erste = wand(0, 0, 100, 0);
  int32_t partner = -1, linie1 = 0;
  edit::wandliniensuchen(50, 1, partner, linie1);
  EXPECT_EQ(linie1, erste);
  EXPECT_EQ(partner, gegenueber);
  partner = -1;
  edit::wandliniensuchen(50, 12, partner, linie1);
  EXPECT_EQ(linie1, 0);
  EXPECT_EQ(partner, -1);  // left alone without a first line
}

TEST_F(Auswahl, CurveFinderWidensByHalfThePenWidth) {
  auto& b = kv::test::eintrag(Bezierliste, beziertabelleerweitern, artBezier);
  b.x1 = 0, b.y1 = 50, b.x2 = 30, b.y2 = 50, b.x3 = 70, b.y3 = 50, b.x4 = 100, b.y4 = 50;
  b.linienart = 1;
  b.stift = 3;
  const int32_t kurve = Objektanzahl;
  Stiftbreite[3] = 12;  // 6 pixels on each side
  int32_t e = 0;
  // 7 pixels off: beyond the pick radius of 5, within half the pen and one
  Stiftanzeige = 0;
  edit::kurveanwaehlen(50, 57, e, 0);
  EXPECT_EQ(e, 0);
  Stiftanzeige = 1;
  edit::kurveanwaehlen(50, 57, e, 0);
  EXPECT_EQ(e, kurve);
  // a thin curve within the pick radius is found as any outline is
  Stiftanzeige = 0;
  edit::kurveanwaehlen(50, 54, e, 0);
  EXPECT_EQ(e, kurve);
  Stiftanzeige = 0;
}

int32_t texteintrag(bool kommentar, uint8_t folie = 1) {
  aktuelleFolie = folie;
  Textzeilen[1] = "Wand";
  Textformate[1] = "";
  if (kommentar)
    kommentaranlegen("Arial", 1, 10, 20, 50, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  else
    textanlegen("Arial", 1, 10, 20, 50, 5, 0, 0, 0, 0, 0, 0, 0, 0);
  aktuelleFolie = 1;
  Erstellstufe[Objektanzahl] = 1;
  return Objektanzahl;
}

// The middle of the texteintrag frame in pixels.
std::pair<int32_t, int32_t> textmitte(int32_t i) {
  double p[8];
  holetextrahmen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  return {int32_t(std::lround((p[0] + p[4]) / 2)), int32_t(std::lround((p[1] + p[5]) / 2))};
}

TEST_F(Auswahl, TextFinderReturnsTheLowerOfTwoTexts) {
  const int32_t unten = texteintrag(false);
  texteintrag(false);
  const auto [x, y] = textmitte(unten);
  int32_t e = 0;
  edit::textanwaehlen(x, y, e, 0);
  EXPECT_EQ(e, unten);
  EXPECT_EQ(anwaehlen(x, y), unten + 1);  // the pick takes the upper one
}

TEST_F(Auswahl, CommentsFollowTheirLayerOnly) {
  const int32_t k = texteintrag(true, 3);
  Folienschutz[1][3] = 1;
  Folienmodus[1] = 0;  // sub-layer 3 not shown
  EXPECT_TRUE(edit::objektwaehlbar(k, 0));
  Kommentaranzeige = 0;
  EXPECT_FALSE(edit::objektwaehlbar(k, 0));
  const int32_t t = texteintrag(false, 3);
  Kommentaranzeige = 1;
  EXPECT_FALSE(edit::objektwaehlbar(t, 0));
}

TEST_F(Auswahl, EntriesWithoutRecordAreLeftAlone) {
  const int32_t kaputt = linieneintrag(0, 10, 100, 10);
  const int32_t heil = linieneintrag(0, 10, 100, 10);
  delete Linienliste.entnehmen(Objektindex[kaputt]);
  EXPECT_FALSE(edit::objektwaehlbar(kaputt, 0));
  EXPECT_FALSE(edit::objekttreffertest(50, 10, kaputt));
  Funktionscode = 0;
  EXPECT_EQ(anwaehlen(50, 10), heil);
  edit::fenstermarkieren(-10, 0, 200, 50);
  edit::kreuzendmarkieren(200, 50, -10, 0);
  EXPECT_EQ(markierte(), std::vector<int32_t>{heil});
  Markiert[kaputt] = 1;
  edit::markierungauswerten();
  EXPECT_EQ(Rahmenrechts, 100);
}

int32_t bemassung(uint8_t folie = 1) {
  aktuelleFolie = folie;
  Eingabetext.clear();
  bemassunganlegen(2, 0, 0, 100, 100, 100, 0, 100, 100, 100, 0, 0);
  aktuelleFolie = 1;
  tmessdaten& s = bemassungssatz(Objektanzahl);
  s.texthoehe = 7.25f;
  s.schriftart = "Arial";
  s.nachkommastellen = 0;
  Erstellstufe[Objektanzahl] = 1;
  return Objektanzahl;
}

// The middle of a dimension's value-texteintrag frame in pixels.
std::pair<int32_t, int32_t> masstextmitte(int32_t i) {
  double p[8];
  uint8_t art = 0;
  holebemassung(i, Bildursprungx, Bildursprungy, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], art);
  bemassungstextrahmen(art, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  return {int32_t(std::lround((Punktx[1] + Punktx[3]) / 2)), int32_t(std::lround((Punkty[1] + Punkty[3]) / 2))};
}

TEST_F(Auswahl, DimensionsArePickedByTheirLineAndTheirValueTextIsGrabbed) {
  Fangradius = 3;
  const int32_t m = bemassung();
  EXPECT_EQ(anwaehlen(50, 101), m);
  EXPECT_EQ(Markiert[m], 1);
  core::markierungaufheben();

  const auto [x, y] = masstextmitte(m);
  ASSERT_GT(std::abs(y - 100), 3);  // the texteintrag lies beside the line, out of the pick radius
  int rahmen = 0;
  edit::auswahldienste().rahmenzeichnen = [&] { ++rahmen; };
  EXPECT_EQ(anwaehlen(x, y), m);
  EXPECT_EQ(Markiert[m], 0);  // the dimension itself stays unmarked
  EXPECT_EQ(Bereichsfunktionen, 1);
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(rahmen, 1);
  core::markierungaufheben();
  Bereichsfunktionen = 0;

  Umschalttaste = 1;  // with Shift the texteintrag is not grabbed
  EXPECT_EQ(anwaehlen(x, y), 0);
  Umschalttaste = 0;
  Funktionscode = 316;  // adding dimensions: never grabbed either
  EXPECT_EQ(anwaehlen(x, y), 0);
  Funktionscode = 100;
}

TEST_F(Auswahl, DimensionWindowMarksDimensionsOnly) {
  const int32_t m = bemassung();
  linieneintrag(10, 90, 20, 90);
  edit::bemassungenimfenstermarkieren(-50, 50, 150, 150);
  EXPECT_EQ(markierte(), std::vector<int32_t>{m});
  std::fill(Markiert.begin(), Markiert.end(), 0);
  edit::bemassungenimfenstermarkieren(-50, 50, 60, 150);  // only half of it
  EXPECT_TRUE(markierte().empty());
}

}  // namespace
