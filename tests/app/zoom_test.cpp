// Zoom and scroll: the view's arithmetic, its limits, the scroll bars, and
// the running tool's points that every zoom and scroll carries along.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/zoom.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/gruppieren.h"
#include "edit/markieren.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;
using kv::app::Zoomzustand;

namespace {

// The running tool's state as world values (the view may change in between).
struct Weltzustand {
  std::vector<double> punkte;  // Punkt1x .. Punkt4y
  std::vector<double> puffer;  // the point buffer 1..Punktanzahl, x then y
  double deltax, deltay, abstand, abstand2;
  double eingabex, eingabey;
};

Weltzustand weltzustand(bool bitmappuffer = false) {
  Weltzustand w;
  const double z = Zoomfaktor, ox = Bildursprungx, oy = Bildursprungy;
  for (double p : {Punkt1x, Punkt2x, Punkt3x, Punkt4x}) w.punkte.push_back(p * z + ox);
  for (double p : {Punkt1y, Punkt2y, Punkt3y, Punkt4y}) w.punkte.push_back(p * z + oy);
  const auto& px = bitmappuffer ? core::Bitmapwerkzeugpunktx : core::Punktx;
  const auto& py = bitmappuffer ? core::Bitmapwerkzeugpunkty : core::Punkty;
  for (int k = 1; k <= core::Punktanzahl; ++k) {
    w.puffer.push_back(px[k] * z + ox);
    w.puffer.push_back(py[k] * z + oy);
  }
  w.deltax = Deltax * z;
  w.deltay = Deltay * z;
  w.abstand = Abstand * z;
  w.abstand2 = Abstand2 * z;
  w.eingabex = Eingabepunktx * z;
  w.eingabey = Eingabepunkty * z;
  return w;
}

void gleichewelt(const Weltzustand& a, const Weltzustand& b, bool abstand = true, bool abstand2 = true) {
  ASSERT_EQ(a.punkte.size(), b.punkte.size());
  for (size_t k = 0; k < a.punkte.size(); ++k) EXPECT_NEAR(a.punkte[k], b.punkte[k], 1e-6) << "Punkt " << k;
  ASSERT_EQ(a.puffer.size(), b.puffer.size());
  for (size_t k = 0; k < a.puffer.size(); ++k) EXPECT_NEAR(a.puffer[k], b.puffer[k], 1e-6) << "Puffer " << k;
  EXPECT_NEAR(a.deltax, b.deltax, 1e-9);
  EXPECT_NEAR(a.deltay, b.deltay, 1e-9);
  if (abstand) EXPECT_NEAR(a.abstand, b.abstand, 1e-9);
  if (abstand2) EXPECT_NEAR(a.abstand2, b.abstand2, 1e-9);
  // held as world / Zoomfaktor, carried with a single-precision ratio
  EXPECT_NEAR(a.eingabex, b.eingabex, 2e-3);
  EXPECT_NEAR(a.eingabey, b.eingabey, 2e-3);
}

class Zoom : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  Zoomzustand z;
  int neuzeichnen = 0;
  int mausx = 200, mausy = 150;
  std::vector<std::pair<int32_t, int32_t>> versetzt;
  int freieansicht = 0;
  int aktiv = 0, inaktiv = 0;

  void SetUp() override {
    test::leerezeichnung();
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Blattx = 4000;
    Blatty = 4000;
    Blattbreite = 420;
    Blatthoehe = 297;
    Funktionscode = 1;
    Einzelobjektaktiv = 0;
    Punktmarkensichtbar = 0;
    objektpunktanzahl = 0;
    aktuellesObjekt = 0;
    Ansichtwirdgesetzt = 0;
    Ansichtenmanagergezeigt = 0;
    Rahmensichtbar = 0;
    core::Punktanzahl = 0;
    edit::Hilfslinienaufebenen = 0;
    z.Breite = 800;
    z.Hoehe = 600;
    z.Figurzeichnen = [this] { ++neuzeichnen; };
    z.mausposition = [this](int32_t& x, int32_t& y) {
      x = mausx;
      y = mausy;
      return true;
    };
    z.mausversetzen = [this](int32_t x, int32_t y) { versetzt.push_back({x, y}); };
    z.freieansicht = [this] { ++freieansicht; };
    z.bereichsfunktionen_aktiv = [this] { ++aktiv; };
    z.bereichsfunktionen_inaktiv = [this] { ++inaktiv; };
    app::blattzoomen(z);
    neuzeichnen = 0;
  }

  // A line tool in the middle of its clicks, with points all over the area.
  void werkzeugsetzen(uint16_t code = 1) {
    Funktionscode = code;
    Punkt1x = 100;
    Punkt1y = 50;
    Punkt2x = 300.5;
    Punkt2y = 420;
    Punkt3x = -20;
    Punkt3y = 610;
    Punkt4x = 799;
    Punkt4y = 1;
    Deltax = 30;
    Deltay = -40;
    Abstand = 50;
    Abstand2 = 12;
    Winkel1 = 33;
    Winkel2 = 44;
    core::Punktanzahl = 3;
    auto& px = code == 455 || code == 456 ? core::Bitmapwerkzeugpunktx : core::Punktx;
    auto& py = code == 455 || code == 456 ? core::Bitmapwerkzeugpunkty : core::Punkty;
    for (int k = 1; k <= 3; ++k) {
      px[k] = 10.0 * k + 0.25;
      py[k] = 500.0 - 7 * k;
    }
    Eingabepunktx = (123 * Zoomfaktor + Bildursprungx) / Zoomfaktor;
    Eingabepunkty = (456 * Zoomfaktor + Bildursprungy) / Zoomfaktor;
  }
};

TEST_F(Zoom, SheetZoomFitsTheSheetWithMarginsAndSetsTheBars) {
  // (3985, 3990)..(4435, 4307): the width decides, the height is centred
  EXPECT_DOUBLE_EQ(Zoomfaktor, 450.0 / 800);
  EXPECT_EQ(Bildursprungx, 3985);
  EXPECT_EQ(Bildursprungy, 3980);  // round(3990 - (600 - 317 / 0.5625) / 2 * 0.5625)
  EXPECT_EQ(z.hscrollbar.Position, 3985);
  EXPECT_EQ(z.vscrollbar.Position, 3980);
  EXPECT_EQ(z.hscrollbar.PageSize, 450);
  EXPECT_EQ(z.hscrollbar.LargeChange, 112);  // round(112.5), halves to even
  EXPECT_EQ(z.hscrollbar.SmallChange, 15);   // round(112 / 8 + 1)
  EXPECT_EQ(z.vscrollbar.PageSize, 338);     // round(337.5)
  EXPECT_EQ(z.Scrollabgleich, 0);
}

// Every zoom and scroll: the world point under each carried pixel is the same before and after.
TEST_F(Zoom, EveryOperationKeepsTheRunningToolsPointsInPlace) {
  auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
  l.x1 = 1000, l.y1 = 2000, l.x2 = 6000, l.y2 = 2500, l.linienart = 1;
  struct Fall {
    std::string name;
    std::function<void(Zoomzustand&)> op;
  };
  const std::vector<Fall> faelle = {
      {"ansichtvergroessern", [](Zoomzustand& v) { app::ansichtvergroessern(v); }},
      {"ansichtverkleinern", [](Zoomzustand& v) { app::ansichtverkleinern(v); }},
      {"hineinzoomen", [](Zoomzustand& v) { app::hineinzoomen(v, 2); }},
      {"herauszoomen", [](Zoomzustand& v) { app::herauszoomen(v, 1.414); }},
      {"ausschnittzoomen", [](Zoomzustand& v) { app::ausschnittzoomen(v, 5000, 5100, 4000.5, 4700); }},
      {"alleszeigen", [](Zoomzustand& v) { app::alleszeigen(v, false); }},
      {"blattzoomen", [](Zoomzustand& v) {
         Blattbreite = 600;  // another sheet became active
         app::blattzoomen(v);
         Blattbreite = 420;
       }},
      {"hscrollbarsetzen", [](Zoomzustand& v) { app::hscrollbarsetzen(v, v.hscrollbar.Position + 137); }},
      {"vscrollbarsetzen", [](Zoomzustand& v) { app::vscrollbarsetzen(v, v.vscrollbar.Position - 61); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (uint16_t code : {1, 455}) {
      SCOPED_TRACE(code);
      app::blattzoomen(z);
      werkzeugsetzen(code);
      const double zoom = Zoomfaktor;
      const int32_t ox = Bildursprungx, oy = Bildursprungy;
      const Weltzustand vorher = weltzustand(code == 455);
      f.op(z);
      EXPECT_TRUE(Zoomfaktor != zoom || Bildursprungx != ox || Bildursprungy != oy) << "the view did not change";
      // ausschnittzoomen keeps both lengths, alleszeigen the second
      const bool ausschnitt = f.name == "ausschnittzoomen" || f.name == "blattzoomen";
      const Weltzustand nachher = weltzustand(code == 455);
      gleichewelt(vorher, nachher, !ausschnitt, !ausschnitt && f.name != "alleszeigen");
      if (ausschnitt || f.name == "alleszeigen") EXPECT_DOUBLE_EQ(Abstand2, 12);
      if (ausschnitt) EXPECT_DOUBLE_EQ(Abstand, 50);
    }
  }
}

TEST_F(Zoom, ToolCodesThatKeepTheirValuesUnconverted) {
  // the repaint moves the angles; only the stepwise zooms and tool 310 put them back
  z.Figurzeichnen = [] { Winkel1 = Winkel2 = 999; };
  struct Fall {
    uint16_t code;
    bool ausschnitt;     // ausschnittzoomen instead of ansichtvergroessern
    bool punkteroh;      // Punkt1x..Punkt4y unchanged
    bool abstandroh;     // Abstand unchanged
    bool winkelbehalten;
  };
  for (const Fall f : {Fall{310, false, true, true, true}, Fall{310, true, true, true, true},
                       Fall{311, false, false, true, true}, Fall{312, true, false, true, false},
                       Fall{1, false, false, false, true}, Fall{1, true, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "code " << f.code << (f.ausschnitt ? " ausschnittzoomen" : " vergroessern"));
    app::blattzoomen(z);
    werkzeugsetzen(f.code);
    const Weltzustand vorher = weltzustand();
    if (f.ausschnitt)
      app::ausschnittzoomen(z, 4100, 4100, 4300, 4200);
    else
      app::ansichtvergroessern(z);
    const Weltzustand nachher = weltzustand();
    if (f.punkteroh) {
      EXPECT_DOUBLE_EQ(Punkt1x, 100);
      EXPECT_DOUBLE_EQ(Punkt2y, 420);
      EXPECT_DOUBLE_EQ(Punkt4x, 799);
    } else {
      for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(vorher.punkte[k], nachher.punkte[k], 1e-6);
    }
    // the point buffer is converted in every case
    for (size_t k = 0; k < vorher.puffer.size(); ++k) EXPECT_NEAR(vorher.puffer[k], nachher.puffer[k], 1e-6);
    if (f.abstandroh)
      EXPECT_DOUBLE_EQ(Abstand, 50);
    else
      EXPECT_NEAR(nachher.abstand, vorher.abstand, 1e-9);
    EXPECT_EQ(Winkel1, f.winkelbehalten ? 33.0f : 999.0f);
    EXPECT_EQ(Winkel2, f.winkelbehalten ? 44.0f : 999.0f);
  }
}

TEST_F(Zoom, ZoomInStopsAtThePlaneLimitButStillCentres) {
  for (int i = 0; i < 40; ++i) {
    // centred on the middle of the area as it was, to the whole unit of the origin
    const double mittex = 400 * Zoomfaktor + Bildursprungx, mittey = 300 * Zoomfaktor + Bildursprungy;
    app::ansichtvergroessern(z);
    EXPECT_NEAR(Bildursprungx + 400 * Zoomfaktor, mittex, 0.5);
    EXPECT_NEAR(Bildursprungy + 300 * Zoomfaktor, mittey, 0.5);
  }
  EXPECT_DOUBLE_EQ(Zoomfaktor, 10000.0 / 3200000);
  const int vorher = neuzeichnen;
  app::hscrollbarsetzen(z, 4100);
  app::ansichtvergroessern(z);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 0.003125);
  EXPECT_EQ(neuzeichnen, vorher + 2);  // the scroll and the re-centring repaint
  EXPECT_DOUBLE_EQ(vorherigerZoomfaktor, 0.003125);
}

TEST_F(Zoom, ZoomOutStopsWhenThePlaneFillsTheArea) {
  for (int i = 0; i < 20; ++i) app::ansichtverkleinern(z);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 10000.0 / 800);  // the width limits first
  EXPECT_EQ(Bildursprungx, 0);
  EXPECT_GE(Bildursprungy, 0);
  EXPECT_LE(Bildursprungy, 2500);  // 10000 - 600 * 12.5
  // at the limit: no repaint, nothing moves
  const int vorher = neuzeichnen;
  app::ansichtverkleinern(z);
  EXPECT_EQ(neuzeichnen, vorher);
  // about the mouse: only the pointer goes to the centre
  versetzt.clear();
  app::herauszoomen(z, 1.8);
  EXPECT_EQ(neuzeichnen, vorher);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 12.5);
  ASSERT_EQ(versetzt.size(), 1u);
  EXPECT_EQ(versetzt[0], (std::pair<int32_t, int32_t>{400, 300}));
}

TEST_F(Zoom, ZoomAboutTheMouseCentresOnThePointUnderIt) {
  mausx = 200;
  mausy = 150;
  const double wx = 200 * Zoomfaktor + Bildursprungx, wy = 150 * Zoomfaktor + Bildursprungy;
  app::hineinzoomen(z, 2);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 0.5625 / 2);
  EXPECT_DOUBLE_EQ(vorherigerZoomfaktor, 0.5625);
  EXPECT_EQ(vorherigerUrsprungx, 3985);
  EXPECT_EQ(Bildursprungx, std::lround(wx - 400 * Zoomfaktor));
  EXPECT_EQ(Bildursprungy, std::lround(wy - 300 * Zoomfaktor));
  // Mausx/Mausy: the new pixel of that world point; the pointer goes to the centre
  EXPECT_EQ(Mausx, std::lround((wx - Bildursprungx) / Zoomfaktor));
  EXPECT_EQ(Mausy, std::lround((wy - Bildursprungy) / Zoomfaktor));
  ASSERT_EQ(versetzt.size(), 1u);
  EXPECT_EQ(versetzt[0], (std::pair<int32_t, int32_t>{400, 300}));
  EXPECT_EQ(z.Ansichtentab, 0);
  EXPECT_EQ(freieansicht, 1);
}

TEST_F(Zoom, RectangleZoom) {
  // the height decides: centred across
  app::ausschnittzoomen(z, 1000, 2000, 1400, 2600);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 1.0);
  EXPECT_EQ(Bildursprungx, 800);  // 1000 - (800 - 400) / 2
  EXPECT_EQ(Bildursprungy, 2000);
  // the width decides: centred up and down; the origin is not held on the plane
  app::ausschnittzoomen(z, 0, 0, 400, 100);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 0.5);
  EXPECT_EQ(Bildursprungx, 0);
  EXPECT_EQ(Bildursprungy, -100);
  EXPECT_EQ(z.vscrollbar.Position, 0);  // a bar does not go below its minimum

  // any corner order gives the same view
  app::ausschnittzoomen(z, 5300, 5250, 5000, 5100);
  const double zoom = Zoomfaktor;
  const int32_t ox = Bildursprungx, oy = Bildursprungy;
  app::ausschnittzoomen(z, 100, 100, 900, 900);
  app::ausschnittzoomen(z, 5000, 5100, 5300, 5250);
  EXPECT_DOUBLE_EQ(Zoomfaktor, zoom);
  EXPECT_EQ(Bildursprungx, ox);
  EXPECT_EQ(Bildursprungy, oy);

  // 2 units or less either way: scale and origin stay, the bars are set and it repaints
  z.hscrollbar.Position = 1;
  neuzeichnen = 0;
  app::ausschnittzoomen(z, 5000, 5000, 5002, 6000);
  EXPECT_DOUBLE_EQ(Zoomfaktor, zoom);
  EXPECT_EQ(Bildursprungx, ox);
  EXPECT_EQ(z.hscrollbar.Position, ox);
  EXPECT_EQ(neuzeichnen, 1);

  // a tiny rectangle stops at the zoom-in limit
  z.Hoehe = 1000;
  app::ausschnittzoomen(z, 5000, 5000, 5002.2, 5002.2);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 0.003125);
}

TEST_F(Zoom, CarriedValuesHeldAsAbsolutePixelsFollowTheRatio) {
  Einzelobjektaktiv = 1;
  objektpunktanzahl = 2;
  core::objektpunkteX[1] = 100;
  core::objektpunkteY[1] = 200;
  core::objektpunkteX[2] = 300;
  core::objektpunkteY[2] = 400;
  core::objektpunkteX[3] = 7;  // beyond the count: untouched
  Mausx = 100;
  Mausy = 51;
  app::ansichtvergroessern(z);
  const float r = float(0.5625 / Zoomfaktor);
  EXPECT_DOUBLE_EQ(core::objektpunkteX[1], 100 * double(r));
  EXPECT_DOUBLE_EQ(core::objektpunkteY[2], 400 * double(r));
  EXPECT_DOUBLE_EQ(core::objektpunkteX[3], 7);
  EXPECT_EQ(Mausx, std::lround(100 * double(r)));
  EXPECT_EQ(Mausy, 72);  // 51 * 1.414 = 72.1
}

TEST_F(Zoom, ScrollBarSyncDoesNotScrollAgain) {
  // the change handler does nothing while the bars are being set
  z.spiegeln = [this] {
    if (z.Scrollabgleich == 1) app::hscrollbarsetzen(z, 9000);
  };
  app::zentriere(z, 5000, 5000);
  EXPECT_EQ(Bildursprungx, 5000 - 225);
  EXPECT_EQ(z.hscrollbar.Position, 9000);  // the bar moved, the view did not follow
  z.spiegeln = nullptr;
  // a stored view being applied: no repaint, the frame stays
  Ansichtwirdgesetzt = 1;
  Rahmensichtbar = 1;
  neuzeichnen = 0;
  app::scrollbalkenabgleichen(z);
  EXPECT_EQ(neuzeichnen, 0);
  EXPECT_EQ(Rahmensichtbar, 1);
  Ansichtwirdgesetzt = 0;
}

TEST_F(Zoom, ScrollingStopsAtThePlanesEdgeAndCentringStaysOnThePlane) {
  app::hscrollbarsetzen(z, 10000);
  EXPECT_EQ(Bildursprungx, 10000 - 450);  // not 10000: the visible width stays on the plane
  app::vscrollbarsetzen(z, 20000);
  EXPECT_EQ(z.vscrollbar.Position, 10000);
  EXPECT_EQ(Bildursprungy, 10000 - 338);  // round(10000 - 337.5)
  app::zentriere(z, 10, 9990);
  EXPECT_EQ(Bildursprungx, 0);
  EXPECT_EQ(Bildursprungy, 9662);
  // the same position again: no change, no repaint
  neuzeichnen = 0;
  app::hscrollbarsetzen(z, z.hscrollbar.Position);
  EXPECT_EQ(neuzeichnen, 0);
}

class Alleszeigen : public Zoom {
 protected:
  void SetUp() override {
    Zoom::SetUp();
    core::Undoschritt = 1;
  }
  // A line on layer `ebene` from (x1, y1) to (x2, y2).
  int32_t linie(uint8_t ebene, double x1, double y1, double x2, double y2, int16_t stil = 1) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie, ebene);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.linienart = stil;
    return core::Objektanzahl;
  }
  // The view ausschnittzoomen gives for the rectangle.
  void erwartet(double x1, double y1, double x2, double y2) {
    Zoomzustand v = z;
    v.Figurzeichnen = nullptr;
    const double zoom = Zoomfaktor;
    const int32_t ox = Bildursprungx, oy = Bildursprungy;
    app::ausschnittzoomen(v, x1, y1, x2, y2);
    erwartetzoom = Zoomfaktor, erwartetx = Bildursprungx, erwartety = Bildursprungy;
    Zoomfaktor = zoom, Bildursprungx = ox, Bildursprungy = oy;
  }
  double erwartetzoom = 0;
  int32_t erwartetx = 0, erwartety = 0;
};

TEST_F(Alleszeigen, AllObjectsOrTheActiveLayerWithTheMarksLeftAsTheyWere) {
  const int32_t a = linie(1, 1000, 1000, 2000, 1500);
  const int32_t b = linie(2, 7000, 8000, 7500, 9000);
  linie(1, 0, 3000, 10000, 3000, 60);  // a guide line belongs to every layer
  core::Markiert[b] = 1;
  Markierungaktiv = 1;

  // everything, the guide line too
  erwartet(0 - 10, 1000 - 10, 10000 + 10, 9000 + 10);
  app::alleszeigen(z, false);
  EXPECT_DOUBLE_EQ(Zoomfaktor, erwartetzoom);
  EXPECT_EQ(Bildursprungx, erwartetx);
  EXPECT_EQ(Bildursprungy, erwartety);
  // only what was marked before is marked; the commands follow the marks
  EXPECT_EQ(core::Markiert[a], 0);
  EXPECT_EQ(core::Markiert[b], 1);
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(Rahmenlinks, 7000);
  EXPECT_GE(aktiv, 1);
  EXPECT_EQ(Alleszeigenmodus, 0);

  // the active layer: neither the guide line nor what is marked elsewhere
  aktuellesPlanteil = 1;
  erwartet(990, 990, 2010, 1510);
  app::alleszeigen(z, true);
  EXPECT_DOUBLE_EQ(Zoomfaktor, erwartetzoom);
  EXPECT_EQ(Bildursprungx, erwartetx);
  EXPECT_EQ(core::Markiert[a], 0);
  EXPECT_EQ(core::Markiert[b], 1);

  // an empty active layer: the sheet with 10 units on every side
  aktuellesPlanteil = 3;
  erwartet(3990, 3990, 4430, 4307);
  app::alleszeigen(z, true);
  EXPECT_DOUBLE_EQ(Zoomfaktor, erwartetzoom);
  EXPECT_EQ(Bildursprungx, erwartetx);
  EXPECT_EQ(Bildursprungy, erwartety);
  EXPECT_EQ(core::Markiert[b], 1);
}

TEST_F(Alleszeigen, GroupsCountAsWholesAndThePickedObjectSurvives) {
  // a group whose start lies on layer 1 with a member on layer 2 inside it
  Rahmenlinks = Rahmenunten = 0;
  Rahmenrechts = Rahmenoben = 1;
  aktuellesPlanteil = 1;
  core::gruppenanfanganfuegen();
  core::Erstellstufe[core::Objektanzahl] = 1;
  linie(1, 2000, 2000, 2100, 2100);
  const int32_t fremd = linie(2, 8000, 8000, 8100, 8100);
  core::gruppenendeanfuegen();
  core::Erstellstufe[core::Objektanzahl] = 1;
  const int32_t aussen = linie(2, 500, 500, 600, 600);
  // the current object with its handles shown
  Einzelobjektaktiv = 1;
  Punktmarkensichtbar = 1;
  objektpunktanzahl = 2;
  aktuellesObjekt = aussen;

  erwartet(1990, 1990, 2110, 2110);
  app::alleszeigen(z, true);
  EXPECT_DOUBLE_EQ(Zoomfaktor, erwartetzoom);  // the member on layer 2 is left out
  EXPECT_EQ(core::Markiert[fremd], 0);
  EXPECT_EQ(Einzelobjektaktiv, 1);
  EXPECT_EQ(Punktmarkensichtbar, 1);
  EXPECT_EQ(objektpunktanzahl, 2);
  EXPECT_EQ(aktuellesObjekt, aussen);
  EXPECT_EQ(aktiv + inaktiv, 0);  // with the point markers shown the commands stay as they are
}

TEST_F(Alleszeigen, MarksWithoutExtentGiveTheSheet) {
  // only group brackets: marked, but with no bounds
  Rahmenlinks = Rahmenunten = 0;
  Rahmenrechts = Rahmenoben = 1;
  core::gruppenanfanganfuegen();
  core::Erstellstufe[core::Objektanzahl] = 1;
  core::gruppenendeanfuegen();
  core::Erstellstufe[core::Objektanzahl] = 1;
  erwartet(3990, 3990, 4430, 4307);
  app::alleszeigen(z, false);
  EXPECT_DOUBLE_EQ(Zoomfaktor, erwartetzoom);
  EXPECT_EQ(Bildursprungx, erwartetx);
}

TEST(Zoomgrenzen, AHiddenAreaOrAnEmptyPlaneBreaksNothing) {
  Zoomzustand z;  // size 0 x 0, no hooks
  Zeichnungsbreite = Zeichnungshoehe = 10000;
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  Funktionscode = 1;
  core::Punktanzahl = 0;
  Punkt1x = 10;
  app::ausschnittzoomen(z, 0, 0, 100, 100);
  app::ansichtverkleinern(z);
  app::herauszoomen(z, 2);
  EXPECT_TRUE(std::isfinite(Zoomfaktor) && Zoomfaktor > 0);
  EXPECT_TRUE(std::isfinite(Punkt1x));
  Zeichnungsbreite = Zeichnungshoehe = 0;
  app::ansichtverkleinern(z);
  app::ansichtvergroessern(z);
  EXPECT_TRUE(std::isfinite(Zoomfaktor) && Zoomfaktor > 0);
  EXPECT_TRUE(std::isfinite(Punkt1x));
  Zeichnungsbreite = Zeichnungshoehe = 10000;
}

}  // namespace
