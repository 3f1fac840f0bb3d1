// Lines, multiple lines, line crosses and polylines of the open-figure unit.
#include <gtest/gtest.h>

#include <cmath>

#include "core/attribute.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;
using tools::zeichnen_abbruch;

TEST_F(Zeichenwerkzeug, LinienJeDefinitionInWeltkoordinatenMitAttributen) {
  struct Fall {
    uint16_t code;
    float k;
    double x1, y1, x2, y2;  // clicks
    double ax, ay, bx, by;  // the line created
  };
  // End points; by axes in a system turned by 30 degrees: the cursor about
  // 100 degrees from the start (9 pixels left, 49 up) ends on the 120-degree
  // axis at the foot of the perpendicular; by midpoint.
  const double c120 = std::cos(120 * M_PI / 180), s120 = std::sin(120 * M_PI / 180);
  const double f = -9 * c120 + 49 * s120;
  const Fall faelle[] = {
      {1, 0, 10, 20, 110, 70, 10, 20, 110, 70},
      {7, 30, 100, 100, 91, 51, 100, 100, 100 + f * c120, 100 - f * s120},
      {42, 0, 100, 100, 130, 100, 130, 100, 70, 100},
  };
  for (const Ansicht& a : Ansichten) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(testing::Message() << "code " << c.code << " zoom " << a.zoom);
      ansicht(a);
      Koordinatenwinkel = c.k;
      Linienanfang = 3;
      Linienende = 64 + 2;
      start(c.code);
      const int32_t n = core::Objektanzahl;
      const int8_t schritt = core::Undoschritt;
      figur({{c.x1, c.y1}, {c.x2, c.y2}});
      ASSERT_EQ(core::Objektanzahl, n + 1);
      const int32_t e = core::Objektanzahl;
      EXPECT_TRUE(linieist(e, c.ax, c.ay, c.bx, c.by, 1e-6));
      EXPECT_EQ(core::Undoschritt, schritt + 1);
      EXPECT_EQ(core::Erstellstufe[e], core::Undoschritt);
      EXPECT_EQ(core::Sicherungsstufe[e], 0);
      const core::tliniendaten& s = core::liniensatz(e);
      EXPECT_EQ(s.farbe, 0x123456);
      EXPECT_EQ(s.stift, 3);
      EXPECT_EQ(s.linienart, 2);
      EXPECT_EQ(s.planteil, 4);
      EXPECT_EQ(s.folie, 7);
      EXPECT_EQ(s.attribut1, 3);
      EXPECT_EQ(s.attribut2, 66);
      EXPECT_EQ(Klick1, 1);
      EXPECT_EQ(Klick2, 0);
      EXPECT_EQ(u.gezeichnet.back(), std::make_pair(e, uint8_t(1)));
    }
  }
}

TEST_F(Zeichenwerkzeug, ZweiterKlickAufDenErstenPunktAendertNichts) {
  start(1);
  klick(1, 50, 50);
  bewegung(2, 50, 50);
  tools::ankersetzen(50, 50);  // where the band was drawn
  const int64_t band = u.gesetztepixel();
  tools::zeichnen_klick2(50, 50);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(Ankerx, 50);  // the band stays
  EXPECT_EQ(u.gesetztepixel(), band);
  EXPECT_EQ(neue(), 0);
  klick(2, 80, 50);
  EXPECT_EQ(neue(), 1);
}

TEST_F(Zeichenwerkzeug, RechtsklickInStufeZweiVerwirftDieLinie) {
  start(1);
  klick(1, 50, 50);
  bewegung(2, 90, 90);
  zeichnen_abbruch();
  EXPECT_EQ(neue(), 0);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  EXPECT_EQ(Ankerx, -1);
  // the next left click starts a new line
  figur({{10, 10}, {20, 10}});
  EXPECT_TRUE(linieist(core::Objektanzahl, 10, 10, 20, 10));
}

TEST_F(Zeichenwerkzeug, UnbrauchbarerPunktLegtKeinenSatzAn) {
  start(1);
  klick(1, 50, 50);
  Punkt2x = std::nan("");
  Punkt2y = 10;
  tools::zeichnen_klick2(0, 10);
  EXPECT_EQ(neue(), 0);
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Zeichenwerkzeug, LinienkreuzArmeUngruppiert) {
  struct Fall {
    uint16_t code;
    double x1, y1, x2, y2;
    double h[4], v[4];
  };
  const Fall faelle[] = {
      {43, 100, 100, 130, 80, {130, 100, 70, 100}, {100, 80, 100, 120}},
      {53, 1, 1, 41, 21, {1, 11, 41, 11}, {21, 1, 21, 21}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.code);
    frisch();
    Linienanfang = 1;
    Linienende = 2;
    start(c.code);
    const int32_t n = core::Objektanzahl;
    figur({{c.x1, c.y1}, {c.x2, c.y2}});
    ASSERT_EQ(core::Objektanzahl, n + 2);
    EXPECT_TRUE(linieist(n + 1, c.h[0], c.h[1], c.h[2], c.h[3]));
    EXPECT_TRUE(linieist(n + 2, c.v[0], c.v[1], c.v[2], c.v[3]));
    EXPECT_EQ(core::liniensatz(n + 2).attribut1, 1);
    EXPECT_EQ(core::liniensatz(n + 2).attribut2, 2);
    core::undoausfuehren();
    EXPECT_EQ(sichtbare(), 0);
  }
}

TEST_F(Zeichenwerkzeug, LinienkreuzImGedrehtenSystem) {
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.name);
    frisch();
    ansicht(a);
    Koordinatenwinkel = 90;  // the axes swap: arms still horizontal and vertical
    start(43);
    figur({{100, 100}, {130, 80}});
    ASSERT_EQ(neue(), 2);
    const double tol = 1e-9 * (1 + std::fabs(a.weltx(100)) + std::fabs(a.welty(100)));
    double x1, y1, x2, y2;
    for (int32_t e : {vorher + 1, vorher + 2}) {
      core::holelinie(e, x1, y1, x2, y2);
      EXPECT_NEAR((x1 + x2) / 2, a.weltx(100), tol);  // centred on the first click
      EXPECT_NEAR((y1 + y2) / 2, a.welty(100), tol);
      EXPECT_TRUE(std::fabs(x1 - x2) < tol || std::fabs(y1 - y2) < tol);
    }
  }
}

// The polyline of four clicks in each creation mode, finished with the right
// button.
TEST_F(Zeichenwerkzeug, PolygonzugJeErzeugungsart) {
  const double p[4][2] = {{10, 10}, {50, 10}, {50, 40}, {90, 60}};
  for (int art = 0; art <= 2; ++art) {
    SCOPED_TRACE(art);
    frisch();
    el("RadioGroup2").ItemIndex = art;
    Linienanfang = 5;
    Linienende = 6;
    start(8);
    const int32_t n = core::Objektanzahl;
    klick(1, p[0][0], p[0][1]);
    for (int i = 1; i < 4; ++i) klick(2, p[i][0], p[i][1]);
    EXPECT_EQ(core::Objektanzahl, n);  // nothing before the right button
    bewegung(2, 200, 200);             // not a vertex
    zeichnen_abbruch();
    EXPECT_EQ(Klick1, 1);
    if (art == 1) {
      ASSERT_EQ(core::Objektanzahl, n + 1);
      ASSERT_EQ(core::holeobjektart(n + 1), 3);
      const core::Tpolygondaten& s = core::polygonsatz(n + 1);
      ASSERT_EQ(s.anzahl, 4);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.punktex[size_t(i)], wx(p[i][0]), 1e-9);
        EXPECT_NEAR(s.punktey[size_t(i)], wy(p[i][1]), 1e-9);
      }
      EXPECT_EQ(s.attribut1, 5);
      EXPECT_EQ(s.attribut2, 6);
    } else {
      // a group: start, three lines, end; separate lines: just the three
      const int32_t erste = art == 0 ? n + 2 : n + 1;
      ASSERT_EQ(core::Objektanzahl, n + (art == 0 ? 5 : 3));
      if (art == 0) {
        EXPECT_EQ(core::holeobjektart(n + 1), 8);
        EXPECT_EQ(core::holeobjektart(n + 5), 9);
      }
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(linieist(erste + i, p[i][0], p[i][1], p[i + 1][0], p[i + 1][1]));
      EXPECT_EQ(core::liniensatz(erste).attribut1, 5);
      EXPECT_EQ(core::liniensatz(erste).attribut2, 0);
      EXPECT_EQ(core::liniensatz(erste + 1).attribut1, 0);
      EXPECT_EQ(core::liniensatz(erste + 1).attribut2, 0);
      EXPECT_EQ(core::liniensatz(erste + 2).attribut1, 0);
      EXPECT_EQ(core::liniensatz(erste + 2).attribut2, 6);
      for (int32_t i = n + 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::holemarkierung(i), 0);
    }
    core::undoausfuehren();
    EXPECT_EQ(sichtbare(), 0);
  }
}

TEST_F(Zeichenwerkzeug, PolygonzugVerworfenOderZuKurz) {
  // one clicked point: nothing
  start(8);
  klick(1, 10, 10);
  zeichnen_abbruch();
  EXPECT_EQ(neue(), 0);
  // a cancel from outside drops the points
  start(8);
  figur({{10, 10}, {50, 10}});
  klick(2, 50, 50);
  Abbruchlaeuft = 1;
  zeichnen_abbruch();
  Abbruchlaeuft = 0;
  EXPECT_EQ(neue(), 0);
  EXPECT_EQ(Klick1, 1);
  // two clicks: one line with both markers
  Linienanfang = 1;
  Linienende = 2;
  el("RadioGroup2").ItemIndex = 2;
  start(8);
  figur({{10, 10}, {50, 10}});
  zeichnen_abbruch();
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::liniensatz(core::Objektanzahl).attribut1, 1);
  EXPECT_EQ(core::liniensatz(core::Objektanzahl).attribut2, 2);
}

// The parallels of a multiple line lie at their real offset ÷ scale ÷ zoom to
// the left of the direction of travel, with the pens, styles and colours of
// their settings; the shown ones form one group.
TEST_F(Zeichenwerkzeug, MehrfachlinieNurGezeigteParallelenAlsGruppe) {
  Mehrfachdarstellen = {0, 1, 0, 0, 0, 1};
  Mehrfachabstand = {0, 100, 200, 300, 400, 500};
  Mehrfachstift = {1, 4, 1, 1, 1, 6};
  Mehrfachstil = {1, 7, 1, 1, 1, 9};
  Mehrfachfarbe = {0, 0x11, 0, 0, 0, 0x55};
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.zoom);
    frisch();
    ansicht(a);
    Mehrfachlinienmodus = 1;
    Linienanfang = 3;  // multiple lines carry no markers
    start(1);
    const int32_t n = core::Objektanzahl;
    figur({{100, 100}, {200, 100}});
    ASSERT_EQ(core::Objektanzahl, n + 4);  // group start, two lines, group end
    EXPECT_EQ(core::holeobjektart(n + 1), 8);
    EXPECT_EQ(core::holeobjektart(n + 4), 9);
    const double d1 = 100 / a.massstab / a.zoom, d5 = 500 / a.massstab / a.zoom;
    EXPECT_TRUE(linieist(n + 2, 100, 100 - d1, 200, 100 - d1, 1e-9));
    EXPECT_TRUE(linieist(n + 3, 100, 100 - d5, 200, 100 - d5, 1e-9));
    EXPECT_EQ(core::liniensatz(n + 2).stift, 4);
    EXPECT_EQ(core::liniensatz(n + 2).linienart, 7);
    EXPECT_EQ(core::liniensatz(n + 2).farbe, 0x11);
    EXPECT_EQ(core::liniensatz(n + 3).stift, 6);
    EXPECT_EQ(core::liniensatz(n + 3).farbe, 0x55);
    EXPECT_EQ(core::liniensatz(n + 3).attribut1, 0);
    EXPECT_EQ(core::liniensatz(n + 2).farbe2, 0);
    // the drawing attributes are back
    EXPECT_EQ(Zeichenstift, 3);
    EXPECT_EQ(Zeichenlinienstil, 2);
    for (int32_t i = n + 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::holemarkierung(i), 0);
    core::undoausfuehren();
    EXPECT_EQ(sichtbare(), 0);
  }
}

TEST_F(Zeichenwerkzeug, MehrfachlinieMitDerLinieSelbstNimmtDieAktuellenAttribute) {
  Mehrfachdarstellen = {1, 0, 0, 0, 0, 0};
  Mehrfachstift = {9, 1, 1, 1, 1, 1};
  Mehrfachlinienmodus = 1;
  start(1);
  figur({{100, 100}, {100, 50}});
  ASSERT_EQ(neue(), 3);
  EXPECT_TRUE(linieist(vorher + 2, 100, 100, 100, 50));
  EXPECT_EQ(core::liniensatz(vorher + 2).stift, 3);
  EXPECT_EQ(core::liniensatz(vorher + 2).linienart, 2);
  EXPECT_EQ(core::liniensatz(vorher + 2).farbe, 0x123456);
}

// Distance of (x, y) from the line through a and b (pixels).
double abstandvon(double x, double y, double ax, double ay, double bx, double by) {
  return std::fabs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / std::hypot(bx - ax, by - ay);
}

// A closed multiple polyline through three vertices: per shown line the
// segments and the closing segment, each parallel line joined at its corners
// and lying at its offset from its segment.
TEST_F(Zeichenwerkzeug, GeschlossenerMehrfachpolygonzug) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Mehrfachdarstellen = {1, 1, 0, 0, 0, 0};
  Mehrfachabstand = {0, 10, 0, 0, 0, 0};
  Mehrfachlinienmodus = 1;
  Mehrfachgeschlossen = 1;
  el("RadioGroup2").ItemIndex = 0;
  const double q[3][2] = {{100, 100}, {200, 100}, {150, 200}};
  start(8);
  klick(1, q[0][0], q[0][1]);
  klick(2, q[1][0], q[1][1]);
  klick(2, q[2][0], q[2][1]);
  zeichnen_abbruch();
  ASSERT_EQ(neue(), 2 + 6);  // group start and end, three base lines, three parallels
  EXPECT_TRUE(linieist(vorher + 2, 100, 100, 200, 100));
  EXPECT_TRUE(linieist(vorher + 3, 200, 100, 150, 200));
  EXPECT_TRUE(linieist(vorher + 4, 150, 200, 100, 100));
  double p[3][4];
  for (int j = 0; j < 3; ++j) {
    core::holelinie(vorher + 5 + j, p[j][0], p[j][1], p[j][2], p[j][3]);
    const int a = j, b = (j + 1) % 3;
    EXPECT_NEAR(abstandvon(p[j][0], p[j][1], q[a][0], q[a][1], q[b][0], q[b][1]), 10, 1e-9) << j;
    EXPECT_NEAR(abstandvon(p[j][2], p[j][3], q[a][0], q[a][1], q[b][0], q[b][1]), 10, 1e-9) << j;
  }
  for (int j = 0; j < 3; ++j) {  // each ends where the next begins
    EXPECT_NEAR(p[j][2], p[(j + 1) % 3][0], 1e-9) << j;
    EXPECT_NEAR(p[j][3], p[(j + 1) % 3][1], 1e-9) << j;
  }
  core::undoausfuehren();
  EXPECT_EQ(sichtbare(), 0);
}

// Collinear vertices give parallel offsets; their corner is the offset of the
// shared vertex, not a far-away point.
TEST_F(Zeichenwerkzeug, MehrfachpolygonzugUeberGeradeEcke) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Mehrfachdarstellen = {0, 1, 0, 0, 0, 0};
  Mehrfachabstand = {0, 10, 0, 0, 0, 0};
  Mehrfachlinienmodus = 1;
  el("RadioGroup2").ItemIndex = 1;
  start(8);
  klick(1, 100, 100);
  klick(2, 150, 100);
  klick(2, 200, 100);
  zeichnen_abbruch();
  ASSERT_EQ(neue(), 1);
  const core::Tpolygondaten& s = core::polygonsatz(core::Objektanzahl);
  ASSERT_EQ(s.anzahl, 3);
  EXPECT_DOUBLE_EQ(s.punktex[1], 150);
  EXPECT_DOUBLE_EQ(s.punktey[1], 90);
  EXPECT_DOUBLE_EQ(s.punktex[2], 200);
  EXPECT_DOUBLE_EQ(s.punktey[2], 90);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

using namespace kv::global;

// The parallels keep their offset on the screen in a turned system too, as
// their rubber band shows them.
TEST_F(Zeichenwerkzeug, MehrfachlinieImGedrehtenSystem) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Mehrfachdarstellen = {0, 1, 0, 0, 0, 0};
  Mehrfachabstand = {0, 20, 0, 0, 0, 0};
  Mehrfachlinienmodus = 1;
  Koordinatenwinkel = 30;
  start(1);
  figur({{100, 100}, {200, 100}});
  ASSERT_EQ(neue(), 3);
  EXPECT_TRUE(linieist(vorher + 2, 100, 80, 200, 80));
}

}  // namespace
}  // namespace kv::test
