// The colour-gradient tools driven through their entries the way the input
// dispatch drives them: what each tool stores (type byte, outline, colours,
// transparency) as one undo step, and that no rubber band is left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "tools/verlaeufe_unit.h"
#include "werkzeugtest.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using core::Objektanzahl;

struct Verlaufspunkt {
  double x, y;
};

// A click: the point, or the right button at the point (the move puts the
// cursor there first).
struct Eingabe {
  double x, y;
  bool rechts = false;
};

// One environment serves a single figure. The loops below build a new one for each case, so entry
// 1 is the figure just drawn and the counters start from known values.
struct Verlaufumgebung : test::Werkzeugumgebung {
  core::Steuerelemente& el = fenster->el;  // the main window's controls
  int repaints = 0;

  Verlaufumgebung() {
    // Globals that the cases change are saved before the assignments below overwrite them. A case
    // that sets a further global listed here needs no clean-up of its own.
    grundstand.sichern(Abbruchlaeuft, Cursorbegrenzung, Fangenaktiv, Farbkreisgegenuhrzeigersinn, Gummibandaktiv,
                       Koordinatenwinkel, Laengenraster, Punktfest, Rasteraktiv, VerlaufHLS, Winkelraster,
                       Zeichenfarbe, Zweitfarbe);
    auto& h = core::hauptfenster();
    // Both hooks capture this environment by pointer, so they may not outlive it; the destructor
    // clears them.
    h.elemente = [this] { return &el; };
    h.figurzeichnen = [this] { ++repaints; };
    Zeichenfarbe = 0x112233;
    Zweitfarbe = 0x445566;
    VerlaufHLS = 0;
    Farbkreisgegenuhrzeigersinn = 0;
    Fangenaktiv = 0;
    Rasteraktiv = Winkelraster = Laengenraster = 0;
    Gummibandaktiv = 0;
    Abbruchlaeuft = 0;
    Cursorbegrenzung = 0;
    Koordinatenwinkel = 0;
    Punktfest.fill(0);
    core::Punktanzahl = 0;
    core::Punktanzahl2 = 0;
    // The hexagon expected for code 406 rests on this corner count.
    el("FSpinEdit19").Text = "6";
    el("TrackBar3").Position = 0;
    // With the button up, the figure is drawn as a single entry; a case that wants it in the
    // background presses the button after construction.
    el("SpeedButton72").Down = false;
    el("Koordinateneingabe").Visible = false;
  }
  // Clearing the hooks here keeps the main window from calling into a destroyed object. The
  // function code and the band flag are zeroed too, so the next environment doesn't start with a
  // tool of this one.
  ~Verlaufumgebung() {
    auto& h = core::hauptfenster();
    h.elemente = nullptr;
    h.figurzeichnen = nullptr;
    Funktionscode = 0;
    Gummibandaktiv = 0;
  }

  // Call this before the first input and after the controls are set. It puts the tool back to its
  // first stage with no anchor from an earlier figure.
  static void werkzeug(uint16_t code) {
    Funktionscode = code;
    stufenzuruecksetzen();
    ankerloeschen();
  }

  // A move and a click at the pixel nearest to (x, y), through the main
  // window's mouse dispatch.
  void bewegen(double x, double y) { Werkzeugumgebung::bewegen(int32_t(std::lround(x)), int32_t(std::lround(y))); }
  void klicken(double x, double y) { Werkzeugumgebung::klicken(int32_t(std::lround(x)), int32_t(std::lround(y))); }

  // Each input is preceded by a move 3 right and 2 down of its target, so a click at (100, 100)
  // follows a move to (103, 102). A band drawn there has to be erased by the tool, which the pixel
  // counts check later.
  void eingeben(const std::vector<Eingabe>& folge) {
    for (const Eingabe& e : folge) {
      bewegen(e.x + 3, e.y + 2);  // a band elsewhere first
      if (e.rechts)
        rechtsklicken(int32_t(std::lround(e.x)), int32_t(std::lround(e.y)));
      else
        klicken(e.x, e.y);
    }
  }
};

// The points come back in world units and in stored order. The count covers the whole list,
// including a second outline and the centre where the figure has one.
std::vector<Verlaufspunkt> umriss(int32_t n) {
  const core::Tpolygondaten& s = core::polygonsatz(n);
  std::vector<Verlaufspunkt> p;
  for (size_t k = 0; k < s.anzahl; ++k) p.push_back({s.punktex[k], s.punktey[k]});
  return p;
}

using Ansicht = test::Testansicht;
Verlaufspunkt welt(const Ansicht& a, Verlaufspunkt p) { return {a.weltx(p.x), a.welty(p.y)}; }

void punktgleich(Verlaufspunkt ist, Verlaufspunkt soll, const char* was, size_t k) {
  EXPECT_NEAR(ist.x, soll.x, 1e-6) << was << " point " << k;
  EXPECT_NEAR(ist.y, soll.y, 1e-6) << was << " point " << k;
}

// The ring of 36 points about (mx, my) starting straight below the centre.
std::vector<Verlaufspunkt> ring(double mx, double my, double r) {
  std::vector<Verlaufspunkt> p;
  for (int k = 0; k < 36; ++k) {
    // Steps of 10° without repeating the start: k = 0 gives (mx, my + r), which is below because
    // pixel y grows downwards, and k = 9 gives (mx + r, my).
    const double a = k * 10 * M_PI / 180;
    p.push_back({mx + r * std::sin(a), my + r * std::cos(a)});
  }
  return p;
}

std::vector<Verlaufspunkt> sechseck() {
  // first corner (150, 100) about (100, 100): corners at 60°, 120°, ..., 360°
  std::vector<Verlaufspunkt> p = {{150, 100}};
  for (int k = 1; k <= 6; ++k) {
    const double a = k * 60 * M_PI / 180;
    // The sine is subtracted because pixel y grows downwards: k = 1 gives about (125, 56.7), above
    // the centre. k = 6 falls on the first corner again and closes the outline, so the list has
    // eight points with the centre.
    p.push_back({100 + 50 * std::cos(a), 100 - 50 * std::sin(a)});
  }
  p.push_back({100, 100});
  return p;
}

// The first list is taken by value, so extending it leaves the caller's list alone. The order
// matters, since outlines are compared point by point.
std::vector<Verlaufspunkt> verbinden(std::vector<Verlaufspunkt> a, const std::vector<Verlaufspunkt>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Verlaufsfall {
  uint16_t code;
  std::vector<Eingabe> eingaben;
  uint8_t art;
  std::vector<Verlaufspunkt> punkte;  // pixels
  // Despite the name, this is the length of the first point list, where the second one begins; it
  // stays 0 unless the figure has two polygons.
  uint16_t zweiteanzahl = 0;
};

TEST(Verlaufswerkzeuge, JederVerlaufWirdEinEintragInEinemUndoschritt) {
  // Expected points follow from the clicks. For 404 the second click lies (30, 40) from the
  // centre, so the radius is 50. For 405 the radii are 60 and 20, the second ring having its own
  // centre. For 401 two pairs of opposite corners give two rectangles.
  const std::vector<Verlaufsfall> faelle = {
      // the far side passes through the third click: foot (150, 150), h = (−50, 50)
      {400, {{100, 100}, {200, 200}, {100, 200}}, 1, {{100, 100}, {200, 200}, {150, 250}, {50, 150}, {100, 100}}},
      {401, {{10, 10}, {100, 80}, {30, 30}, {60, 50}}, 2,
       {{10, 10}, {100, 10}, {100, 80}, {10, 80}, {30, 30}, {60, 30}, {60, 50}, {30, 50}}},
      // the right click's position is no vertex; the next click is the centre
      {402, {{10, 10}, {100, 10}, {100, 80}, {120, 90, true}, {50, 40}}, 3, {{10, 10}, {100, 10}, {100, 80}, {50, 40}}},
      {403, {{10, 10}, {100, 10}, {100, 80}, {120, 90, true}, {50, 40}}, 4, {{10, 10}, {100, 10}, {100, 80}, {50, 40}}},
      {404, {{100, 100}, {130, 140}}, 5, verbinden(ring(100, 100, 50), {{100, 100}})},
      {405, {{100, 100}, {160, 100}, {110, 100}, {110, 120}}, 6,
       verbinden(ring(100, 100, 60), ring(110, 100, 20))},
      {406, {{100, 100}, {150, 100}}, 3, sechseck()},
      // the right click ending the second polygon adds its position
      {407, {{10, 10}, {100, 10}, {100, 80}, {120, 90, true}, {30, 30}, {60, 30}, {60, 60, true}}, 7,
       {{10, 10}, {100, 10}, {100, 80}, {30, 30}, {60, 30}, {60, 60}}, 3},
  };
  for (const Ansicht& a : test::Testansichten) {
    for (const Verlaufsfall& f : faelle) {
      SCOPED_TRACE(testing::Message() << "code " << f.code << " zoom " << a.zoom);
      Verlaufumgebung u;
      // Declared after the environment, so it is destroyed first and the view is put back while
      // the environment still exists.
      const test::Ansichtsetzen sicht(a);
      u.werkzeug(f.code);
      // Taken before the first input: even the seven inputs of code 407 may raise the step by only
      // one.
      const int8_t schritt = core::Undoschritt;
      u.eingeben(f.eingaben);

      ASSERT_EQ(Objektanzahl, 1);
      EXPECT_EQ(core::holeobjektart(1), core::artVerlauf);
      const core::Tpolygondaten& s = core::polygonsatz(1);
      EXPECT_EQ(s.verlaufart, f.art);
      EXPECT_EQ(s.anzahl2, f.zweiteanzahl);
      EXPECT_EQ(s.farbe, 0x112233);
      EXPECT_EQ(s.verlauffarbe, 0x445566);
      const std::vector<Verlaufspunkt> ist = umriss(1);
      // Fatal on a mismatch, because the loop below indexes the expected points by the size of the
      // stored list.
      ASSERT_EQ(ist.size(), f.punkte.size());
      for (size_t k = 0; k < ist.size(); ++k) punktgleich(ist[k], welt(a, f.punkte[k]), "outline", k);

      EXPECT_EQ(core::Undoschritt, schritt + 1);
      EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
      EXPECT_EQ(core::holesicherungsstempel(1), 0);
      // Fatal when nothing was drawn, since back() on an empty vector is undefined.
      ASSERT_FALSE(u.gezeichnet.empty());
      EXPECT_EQ(u.gezeichnet.back(), std::make_pair(int32_t(1), uint8_t(1)));
      EXPECT_EQ(aktuellestufe(), 1);
      EXPECT_EQ(core::Punktanzahl, 0);
      EXPECT_EQ(Gummibandaktiv, 0);
      EXPECT_EQ(u.gesetztepixel(), 0);  // no rubber band left behind
      // Undo is judged by whether the entry still belongs to the drawing, not by the number of
      // entries.
      core::undoausfuehren();
      EXPECT_FALSE(core::imzeichnungsstand(1));
    }
  }
}

TEST(Verlaufswerkzeuge, FarbmodellUndTransparenzDesPanels) {
  struct Modell {
    uint8_t hls, gegen, art;
  };
  // counter-clockwise counts only with HLS
  const Modell modelle[] = {{0, 0, 5}, {0, 1, 5}, {1, 0, 55}, {1, 1, 155}};
  struct Regler {
    int32_t position;
    uint8_t byte;
  };
  // Position 0 stands apart with byte 0. From 1 on the byte falls as the position grows, and at 20
  // it stops at 1, so it doesn't meet the value of position 0. The figures fit 1 + 255·(20 − p)/20
  // with the fraction dropped: p = 2 gives 230.5, so 230.
  const Regler regler[] = {{0, 0}, {1, 243}, {2, 230}, {10, 128}, {20, 1}};
  for (const Modell& m : modelle) {
    for (const Regler& r : regler) {
      SCOPED_TRACE(testing::Message() << "HLS " << int(m.hls) << " ccw " << int(m.gegen) << " position " << r.position);
      Verlaufumgebung u;
      // Set after construction, which resets the colour model, and before the clicks that store
      // the figure.
      VerlaufHLS = m.hls;
      Farbkreisgegenuhrzeigersinn = m.gegen;
      u.el("TrackBar3").Position = r.position;
      u.werkzeug(404);
      u.eingeben({{100, 100}, {120, 100}});
      ASSERT_EQ(Objektanzahl, 1);
      EXPECT_EQ(core::polygonsatz(1).verlaufart, m.art);
      // 99 is none of the expected bytes, so a call that writes nothing can't pass.
      uint8_t t = 99;
      core::holetransparenz(1, t);
      EXPECT_EQ(t, r.byte);
    }
  }
}

TEST(Verlaufswerkzeuge, VerlaufImHintergrundIstEintragEins) {
  Verlaufumgebung u;
  core::linieanlegen(0, 0, 1, 1, 50, 50, 0);
  // The line gets the step that is current before the gradient, so undoing the gradient must leave
  // it in the drawing.
  core::setzeerstellstempel(Objektanzahl, core::Undoschritt);
  const int32_t alt = Objektanzahl;
  u.el("SpeedButton72").Down = true;
  // Raised beforehand so that the 0 expected below shows the tool lowering it.
  Rahmensichtbar = 1;
  u.werkzeug(404);
  u.eingeben({{100, 100}, {120, 100}});
  // The gradient takes place 1 and the line moves from 1 to 2. Numbers held from before the
  // insertion no longer fit.
  ASSERT_EQ(Objektanzahl, alt + 1);
  EXPECT_EQ(core::holeobjektart(1), core::artVerlauf);
  EXPECT_EQ(core::holeobjektart(Objektanzahl), core::artLinie);
  EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
  // A figure beneath others can't simply be drawn on top, so one full repaint replaces the drawing
  // of the single entry.
  EXPECT_EQ(u.repaints, 1);
  EXPECT_TRUE(u.gezeichnet.empty());
  EXPECT_EQ(Rahmensichtbar, 0);
  core::undoausfuehren();
  EXPECT_FALSE(core::imzeichnungsstand(1));
  EXPECT_TRUE(core::imzeichnungsstand(Objektanzahl));
}

// In every shared view: clicks at pixels of the view, points read back in
// world units.
TEST(Verlaufswerkzeuge, SonderfaelleDerPunktlisten) {
  const auto welt = [](const test::Testansicht& a, Verlaufspunkt p) {
    return Verlaufspunkt{a.weltx(p.x), a.welty(p.y)};
  };
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    {
      SCOPED_TRACE("a third click on the line P1P2 gives a flat rectangle");
      Verlaufumgebung u;
      test::ansichtanwenden(a);  // put back by the environment
      u.werkzeug(400);
      u.eingeben({{10, 10}, {110, 10}, {60, 10}});
      ASSERT_EQ(Objektanzahl, 1);
      // The third click has no distance from the line, so the far side falls onto P2 and P1. The
      // list still keeps its five points; equal neighbours aren't merged.
      const std::vector<Verlaufspunkt> soll = {{10, 10}, {110, 10}, {110, 10}, {10, 10}, {10, 10}};
      const std::vector<Verlaufspunkt> ist = umriss(1);
      ASSERT_EQ(ist.size(), soll.size());
      for (size_t k = 0; k < ist.size(); ++k) punktgleich(ist[k], welt(a, soll[k]), "flat", k);
    }
    {
      SCOPED_TRACE("ending the first list right after the first click keeps one point");
      Verlaufumgebung u;
      test::ansichtanwenden(a);  // put back by the environment
      u.werkzeug(407);
      u.eingeben({{10, 10}, {50, 50, true}, {30, 30}, {60, 60, true}});
      ASSERT_EQ(Objektanzahl, 1);
      EXPECT_EQ(core::polygonsatz(1).anzahl, 3);
      // One point from the first list and two from the second, (30, 30) and the right click's (60,
      // 60), make three; the stored count is that of the first list.
      EXPECT_EQ(core::polygonsatz(1).anzahl2, 1);
    }
    {
      SCOPED_TRACE("the corner count is read at the first click");
      Verlaufumgebung u;
      test::ansichtanwenden(a);  // put back by the environment
      u.el("FSpinEdit19").Text = "4";
      u.werkzeug(406);
      u.eingeben({{100, 100}, {150, 100}});
      ASSERT_EQ(Objektanzahl, 1);
      const std::vector<Verlaufspunkt> ist = umriss(1);
      // Start point, four corners in steps of 90° and the centre. Index 1 is the corner at 90°,
      // and index 4, at 360°, meets the start point again.
      ASSERT_EQ(ist.size(), 6u);
      punktgleich(ist[1], welt(a, {100, 50}), "square", 1);
      punktgleich(ist[4], welt(a, {150, 100}), "square", 4);
    }
    {
      SCOPED_TRACE("a second click on the first point is ignored");
      Verlaufumgebung u;
      test::ansichtanwenden(a);  // put back by the environment
      u.werkzeug(404);
      u.eingeben({{100, 100}, {100, 100}});
      EXPECT_EQ(Objektanzahl, 0);
      // The tool still waits for a second point, so a radius of zero neither stores a figure nor
      // ends the input.
      EXPECT_EQ(aktuellestufe(), 2);
    }
  }
}

TEST(Verlaufswerkzeuge, AbbrechenUndLoeschenLassenNichtsZurueck) {
  for (uint16_t code = 400; code <= 407; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    Verlaufumgebung u;
    u.werkzeug(code);
    u.eingeben({{50, 50}});
    // Each tool is brought to its last click but one, or for the polygon tools past their first
    // corner, where a move shows a band: two clicks for 400, three for 401 and 405, one for the
    // others.
    if (code == 400 || code == 401 || code == 405) u.eingeben({{150, 90}});
    if (code == 401 || code == 405) u.eingeben({{70, 60}});
    u.bewegen(120, 140);
    EXPECT_GT(u.gesetztepixel(), 0) << "a band is shown";
    verlauf_clr();
    EXPECT_EQ(u.gesetztepixel(), 0);
    verlauf_clr();  // a second clear draws nothing
    EXPECT_EQ(u.gesetztepixel(), 0);
    // Moves once more after the clears, so that cancelling starts from a moved cursor and has to
    // leave no pixels itself.
    u.bewegen(130, 150);
    // cancelled from outside: the figure is dropped whatever the code
    Abbruchlaeuft = 1;
    // The flag has to be up during this call. With the polygon tools a right click may just end a
    // point list and go on to the next stage, whereas here the figure must go.
    verlauf_abbruch();
    Abbruchlaeuft = 0;
    EXPECT_EQ(aktuellestufe(), 1);
    EXPECT_EQ(Objektanzahl, 0);
    EXPECT_EQ(core::Punktanzahl, 0);
    EXPECT_EQ(u.gesetztepixel(), 0);
    EXPECT_TRUE(Ankerx == -1 && Ankery == -1);
  }
}

TEST(Verlaufswerkzeuge, RechteTasteBeimPolygonUndImFreienBand) {
  Verlaufumgebung u;
  u.werkzeug(402);
  u.eingeben({{10, 10}, {100, 10}, {90, 90, true}});
  EXPECT_EQ(aktuellestufe(), 3);
  // The right click at (90, 90) closed the list without adding its position, so the two corners
  // remain and stage 3 waits for the centre.
  EXPECT_EQ(core::Punktanzahl, 2);
  // at stage 3 the right button drops the polygon and repaints
  u.bewegen(50, 50);
  verlauf_abbruch();
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(core::Punktanzahl, 0);
  EXPECT_EQ(u.repaints, 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

}  // namespace
}  // namespace kv::tools
