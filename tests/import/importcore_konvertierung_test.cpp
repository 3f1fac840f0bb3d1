// The conversion of the CAD entity kinds, each through a small DXF file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "import/importbericht.h"
#include "render/renderer_dienste.h"
#include "importcore_dxf.h"

namespace importcore_konvertierung {

using namespace kv;
using namespace importcore_hilfe;

std::string zahl(double v) { return std::to_string(v); }

Paare lwpolylinie(const std::vector<std::array<double, 3>>& ecken, bool geschlossen) {
  Paare p{{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(ecken.size())}, {70, geschlossen ? "1" : "0"}};
  for (const auto& e : ecken) p = p + Paare{{10, zahl(e[0])}, {20, zahl(e[1])}, {42, zahl(e[2])}};
  return p;
}

Paare flaeche(const char* art, const std::array<std::array<double, 3>, 4>& e) {
  Paare p{{0, art}, {8, "0"}};
  for (int i = 0; i < 4; ++i)
    p = p + Paare{{10 + i, zahl(e[i][0])}, {20 + i, zahl(e[i][1])}, {30 + i, zahl(e[i][2])}};
  return p;
}

Paare block(const std::string& name, const Paare& inhalt) {
  return Paare{{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, name}} + inhalt +
         Paare{{0, "ENDBLK"}, {8, "0"}};
}

Paare einfuegung(const std::string& name, double x, double y, double sx, double sy) {
  return {{0, "INSERT"}, {8, "0"}, {2, name}, {10, zahl(x)}, {20, zahl(y)}, {30, "0"}, {41, zahl(sx)}, {42, zahl(sy)}};
}

Paare kreis(double x, double y, double r) {
  return {{0, "CIRCLE"}, {8, "0"}, {10, zahl(x)}, {20, zahl(y)}, {30, "0"}, {40, zahl(r)}};
}

Paare bogen(double x, double y, double r, double a1, double a2) {
  return {{0, "ARC"}, {8, "0"}, {10, zahl(x)}, {20, zahl(y)}, {30, "0"}, {40, zahl(r)}, {50, zahl(a1)}, {51, zahl(a2)}};
}

Paare text(double x, double y, double h, double winkel, const std::string& wert, const char* art = "TEXT") {
  Paare p{{0, art}, {8, "0"}, {10, zahl(x)}, {20, zahl(y)}, {30, "0"}, {40, zahl(h)}, {1, wert}, {50, zahl(winkel)}};
  if (std::string(art) != "TEXT") p = p + Paare{{3, "Frage"}, {2, "MARKE"}, {70, "0"}};
  return p;
}

// The points of a point-list entry, world units.
std::vector<std::pair<double, double>> punkte(int32_t i) {
  const auto& s = core::polygonsatz(i);
  std::vector<std::pair<double, double>> r;
  for (int k = 0; k < s.anzahl; ++k) r.push_back({s.punktex[k], s.punktey[k]});
  return r;
}

using ImportcoreKonvertierung = ImportcoreDXF;

TEST_F(ImportcoreKonvertierung, ClosedPolylineGivesLinesFromTheLaterVertexBack) {
  ASSERT_EQ(importiere("poly.dxf", dxfdatei(lwpolylinie({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, true))).Status,
            import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 4u);
  const double soll[4][4] = {{10, 0, 0, 0}, {10, -5, 10, 0}, {0, -5, 10, -5}, {0, -5, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    const auto& s = core::liniensatz(l[k]);
    EXPECT_NEAR(s.x1, soll[k][0], 1e-9) << k;
    EXPECT_NEAR(s.y1, soll[k][1], 1e-9) << k;
    EXPECT_NEAR(s.x2, soll[k][2], 1e-9) << k;
    EXPECT_NEAR(s.y2, soll[k][3], 1e-9) << k;
  }
}

TEST_F(ImportcoreKonvertierung, ABulgeInAMirroredInsertIsMirroredToo) {
  // The same block placed plainly and mirrored in x: both arcs hang below
  // their chords, their centres above them.
  const auto bloecke = block("Bogen", lwpolylinie({{0, 0, 0.5}, {10, 0, 0}}, false));
  const auto inhalt = dxfdatei(einfuegung("Bogen", 0, 0, 1, 1) + einfuegung("Bogen", 100, 0, -1, 1), {}, bloecke);
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("spiegel.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto b = eintraege(core::artBogen);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(core::bogensatz(b[0]).mx, 5, 1e-6);
  EXPECT_NEAR(core::bogensatz(b[1]).mx, 95, 1e-6);
  EXPECT_NEAR(core::bogensatz(b[0]).my, core::bogensatz(b[1]).my, 1e-6);
}

TEST_F(ImportcoreKonvertierung, APolylineSeenFromBelowIsMirroredWithItsBulges) {
  // Extrusion (0, 0, -1): the vertices' x is mirrored in the world, and so
  // is the side the bulge lies on.
  Paare oben = lwpolylinie({{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}}, false);
  Paare unten = oben + Paare{{210, "0"}, {220, "0"}, {230, "-1"}};
  double mitten[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    SetUp();
    global::Cliprahmenignorieren = 1;
    ASSERT_EQ(importiere("unten.dxf", dxfdatei(k == 0 ? oben : unten)).Status, import::Importstatus::importiert);
    const auto l = eintraege(core::artLinie);
    const auto b = eintraege(core::artBogen);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    const auto& s = core::liniensatz(l[0]);
    EXPECT_EQ(s.x1, k == 0 ? 10 : -10);
    EXPECT_EQ(s.x2, 0);
    EXPECT_NEAR(core::bogensatz(b[0]).mx, k == 0 ? 15 : -15, 1e-6);
    mitten[k] = core::bogensatz(b[0]).my;
  }
  EXPECT_NEAR(mitten[0], mitten[1], 1e-6) << "mirrored in x only: the arc keeps its side in y";
}

TEST_F(ImportcoreKonvertierung, FaceRecordsOfAPolyfaceMeshAreNoCorners) {
  Paare p{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "64"}, {71, "3"}, {72, "1"}};
  for (auto [x, y] : {std::pair{5.0, 5.0}, std::pair{15.0, 5.0}, std::pair{15.0, 15.0}})
    p = p + Paare{{0, "VERTEX"}, {8, "0"}, {10, zahl(x)}, {20, zahl(y)}, {30, "0"}, {70, "192"}};
  p = p + Paare{{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"}};
  p = p + Paare{{0, "SEQEND"}, {8, "0"}};
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("netz.dxf", dxfdatei(p)).Status, import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 2u);
  for (int32_t i : l) {
    const auto& s = core::liniensatz(i);
    EXPECT_FALSE(s.x1 == 0 && s.y1 == 0) << "no line from the origin";
    EXPECT_FALSE(s.x2 == 0 && s.y2 == 0) << "no line to the origin";
  }
}

TEST_F(ImportcoreKonvertierung, BulgedSegmentsBecomeArcsThroughThreePoints) {
  // Bulge 0.5 and bulge 2 over a chord of 10 both have radius 6.25; the
  // second is more than a half circle and is added by the plain arc.
  for (double wert : {0.5, 2.0, -0.5}) {
    SetUp();
    ASSERT_EQ(importiere("bogen.dxf", dxfdatei(lwpolylinie({{0, 0, wert}, {10, 0, 0}}, false))).Status,
              import::Importstatus::importiert);
    const auto b = eintraege(core::artBogen);
    ASSERT_EQ(b.size(), 1u) << wert;
    EXPECT_TRUE(eintraege(core::artLinie).empty());
    const auto& s = core::bogensatz(b[0]);
    EXPECT_NEAR(s.rx, 6.25, 1e-6) << wert;
    EXPECT_NEAR(s.mx, 5, 1e-6) << wert;
    // The centre lies on the side away from the bulge for arcs below a half
    // circle: bulge 0.5 bulges to the right of the direction 0 -> 10 in
    // the file (downwards), i.e. upwards on the drawing's y-down axis.
    const double sweep = std::fmod(s.endwinkel - s.startwinkel + 720.0, 360.0);
    EXPECT_NEAR(sweep, 4 * std::atan(std::fabs(wert)) * 180 / 3.14159265358979, 0.1) << wert;
  }
}

TEST_F(ImportcoreKonvertierung, SolidsAndFacesBecomeFilledPolygons) {
  struct Fall {
    const char* art;
    std::array<std::array<double, 3>, 4> ecken;
    int polygone, linien;
    std::vector<std::pair<double, double>> soll;  // polygon points or line ends
  };
  const Fall faelle[] = {
      {"SOLID", {{{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}}}, 1, 0, {{0, 0}, {10, 0}, {10, -5}, {0, -5}, {0, 0}}},
      // a triangle: the fourth corner repeats the third
      {"SOLID", {{{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {5, 5, 0}}}, 1, 0, {{0, 0}, {10, 0}, {5, -5}, {5, -5}, {0, 0}}},
      // the fourth corner at another height: a line from corner 1 to corner 2
      {"SOLID", {{{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 3}}}, 0, 1, {{0, 0}, {10, 0}}},
      // a face whose corners follow its outline becomes a plain quadrilateral
      {"3DFACE", {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}}, 1, 0, {{0, 0}, {10, 0}, {10, -5}, {0, -5}, {0, 0}}},
  };
  for (const auto& f : faelle) {
    SetUp();
    ASSERT_EQ(importiere("flaeche.dxf", dxfdatei(flaeche(f.art, f.ecken))).Status, import::Importstatus::importiert);
    const auto p = eintraege(core::artPolygon);
    const auto l = eintraege(core::artLinie);
    ASSERT_EQ(int(p.size()), f.polygone) << f.art;
    ASSERT_EQ(int(l.size()), f.linien) << f.art;
    if (!p.empty()) {
      EXPECT_EQ(punkte(p[0]), f.soll) << f.art;
      EXPECT_EQ(core::polygonsatz(p[0]).linienart, -1);
    } else {
      const auto& s = core::liniensatz(l[0]);
      EXPECT_EQ((std::vector<std::pair<double, double>>{{s.x1, s.y1}, {s.x2, s.y2}}), f.soll);
    }
  }
}

TEST_F(ImportcoreKonvertierung, CirclesAndArcsFollowTheirInserts) {
  const auto bloecke = block("K", kreis(0, 0, 5)) + block("B", bogen(0, 0, 4, 0, 90));
  const auto inhalt = dxfdatei(einfuegung("K", 20, 20, 2, 2) + bogen(0, 0, 3, 0, 90) + bogen(0, 0, 3, 350, 10) +
                                   einfuegung("B", 40, 0, -1, 1),
                               {}, bloecke);
  ASSERT_EQ(importiere("kreise.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto b = eintraege(core::artBogen);
  ASSERT_EQ(b.size(), 4u);
  struct Erwartet {
    double mx, my, r;
    float start, ende;
  };
  const Erwartet soll[] = {
      {20, -20, 10, 0, 360},  // radius 5 scaled by 2
      {0, 0, 3, 0, 90},
      {0, 0, 3, 350, 370},
      {40, 0, 4, 90, 180},  // mirrored in x: passed with its ends exchanged
  };
  for (size_t k = 0; k < 4; ++k) {
    const auto& s = core::bogensatz(b[k]);
    EXPECT_NEAR(s.mx, soll[k].mx, 1e-6) << k;
    EXPECT_NEAR(s.my, soll[k].my, 1e-6) << k;
    EXPECT_NEAR(s.rx, soll[k].r, 1e-6) << k;
    EXPECT_NEAR(s.ry, soll[k].r, 1e-6) << k;
    EXPECT_NEAR(s.startwinkel, soll[k].start, 1e-3) << k;
    EXPECT_NEAR(s.endwinkel, soll[k].ende, 1e-3) << k;
  }
}

TEST_F(ImportcoreKonvertierung, EllipsesAndSplines) {
  const Paare ellipse{{0, "ELLIPSE"}, {8, "0"}, {10, "5"}, {20, "5"}, {30, "0"}, {11, "0"}, {21, "10"}, {31, "0"},
                      {40, "0.5"}, {41, "0"}, {42, "6.283185307179586"}};
  Paare anpassung{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "0"}, {73, "3"}, {74, "5"}};
  for (int i = 0; i < 3; ++i) anpassung = anpassung + Paare{{10, zahl(i * 5)}, {20, "1"}, {30, "0"}};
  for (int i = 0; i < 5; ++i) anpassung = anpassung + Paare{{11, zahl(i * 2)}, {21, zahl(i % 2)}, {31, "0"}};
  Paare kurz{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "1"}, {72, "0"}, {73, "2"}, {74, "0"},
             {10, "0"}, {20, "0"}, {30, "0"}, {10, "3"}, {20, "3"}, {30, "0"}};
  ASSERT_EQ(importiere("kurven.dxf", dxfdatei(ellipse + anpassung + kurz)).Status, import::Importstatus::importiert);
  const auto b = eintraege(core::artBogen);
  ASSERT_EQ(b.size(), 1u);
  const auto& e = core::bogensatz(b[0]);
  EXPECT_NEAR(e.rx, 10, 1e-6);
  EXPECT_NEAR(e.ry, 5, 1e-6);
  EXPECT_NEAR(e.drehung, 90, 1e-3);
  EXPECT_NEAR(e.mx, 5, 1e-6);
  EXPECT_NEAR(e.my, -5, 1e-6);

  const auto s = eintraege(core::artSpline);
  ASSERT_EQ(s.size(), 1u) << "a spline of two points gives nothing";
  EXPECT_EQ(core::polygonsatz(s[0]).splinedefinition, 1);
  const auto p = punkte(s[0]);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[3], (std::pair<double, double>{6, -1}));
}

TEST_F(ImportcoreKonvertierung, AnEllipseInARotatedInsertTurnsWithIt) {
  const Paare ellipse{{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "10"}, {21, "0"}, {31, "0"},
                      {40, "0.5"}, {41, "0"}, {42, "6.283185307179586"}};
  const auto inhalt = dxfdatei(einfuegung("E", 50, 0, 1, 1) + Paare{{50, "90"}}, {}, block("E", ellipse));
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("ellipse.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto b = eintraege(core::artBogen);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(core::bogensatz(b[0]).drehung, 90, 1e-3);
  EXPECT_NEAR(core::bogensatz(b[0]).mx, 50, 1e-6);
}

TEST_F(ImportcoreKonvertierung, TextsStandOnTheirLineAndAttributesFollowTheOptions) {
  const auto inhalt = dxfdatei(text(0, 0, 2.5, 0, "Wand oben") + text(0, 0, 2.5, 90, "H\xC3\xB6he") +
                               text(4, 4, 1, 0, "vorgabe", "ATTDEF"));
  ASSERT_EQ(importiere("texte.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto t = eintraege(core::artText);
  ASSERT_EQ(t.size(), 3u);
  // the top the drawn font's ascent above the baseline: up, and to the
  // left for the text turned by 90 degrees
  const auto& a = core::textsatz(t[0]);
  const double oben = oberlaenge(a.schriftart, 2.5);
  EXPECT_GT(oben, 2.5);
  EXPECT_NEAR(a.x, 0, 1e-6);
  EXPECT_NEAR(a.y, -oben, 1e-4);
  EXPECT_EQ(a.zeilen[1], "Wand oben");
  EXPECT_EQ(a.zeilenanzahl, 1);
  EXPECT_FLOAT_EQ(a.texthoehe, 2.5f);
  EXPECT_GT(a.rahmenbreite, 2.5 * 1.38 * 0.5);
  const auto& b = core::textsatz(t[1]);
  EXPECT_NEAR(b.x, -oberlaenge(b.schriftart, 2.5), 1e-4);
  EXPECT_NEAR(b.y, 0, 1e-6);
  EXPECT_FLOAT_EQ(b.winkel, 90);
  EXPECT_EQ(b.zeilen[1], "H\xC3\xB6he");
  EXPECT_EQ(b.formate[1], "0000");

  SetUp();
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("texte.dxf", inhalt).Status, import::Importstatus::importiert);
  EXPECT_EQ(eintraege(core::artText).size(), 2u) << "no attribute while the clip frame is ignored";
}

TEST_F(ImportcoreKonvertierung, MultiLineTextsArriveAsTheirPieces) {
  const Paare mtext{{0, "MTEXT"}, {8, "Text"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "2"}, {41, "100"},
                    {71, "1"}, {1, "Erste Zeile\\PZweite Zeile"}};
  ASSERT_EQ(importiere("mtext.dxf", dxfdatei(mtext, {"Text"})).Status, import::Importstatus::importiert);
  const auto t = eintraege(core::artText);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(core::textsatz(t[0]).zeilen[1], "Erste Zeile");
  EXPECT_EQ(core::textsatz(t[1]).zeilen[1], "Zweite Zeile");
  EXPECT_EQ(global::Folienname[2][1], "Text");
  // Attached at the top left: the first line hangs below the point, the
  // second below the first.
  EXPECT_NEAR(core::textsatz(t[0]).x, 0, 1e-6);
  EXPECT_GT(core::textsatz(t[0]).y, -1);
  EXPECT_GT(core::textsatz(t[1]).y, core::textsatz(t[0]).y + 2);
}

TEST_F(ImportcoreKonvertierung, AnAlignedTextStartsWhereItsAlignmentPutsIt) {
  const Paare zentriert{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "2"}, {1, "Mitte"},
                        {72, "1"}, {11, "50"}, {21, "0"}, {31, "0"}};
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("mitte.dxf", dxfdatei(zentriert)).Status, import::Importstatus::importiert);
  const auto t = eintraege(core::artText);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_LT(core::textsatz(t[0]).x, 50);
  EXPECT_GT(core::textsatz(t[0]).x, 40);
}

TEST_F(ImportcoreKonvertierung, DimensionsArriveAsTheirLinesAndText) {
  const Paare mass{{0, "DIMENSION"}, {8, "Mass"}, {10, "0"}, {20, "5"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"},
                   {70, "32"}, {1, ""}, {13, "0"}, {23, "0"}, {33, "0"}, {14, "10"}, {24, "0"}, {34, "0"}};
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("mass.dxf", dxfdatei(mass, {"Mass"})).Status, import::Importstatus::importiert);
  EXPECT_GE(eintraege(core::artLinie).size(), 3u) << "dimension line and two extension lines";
  const auto t = eintraege(core::artText);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(core::textsatz(t[0]).zeilen[1].rfind("10", 0), 0u) << core::textsatz(t[0]).zeilen[1];
}

TEST_F(ImportcoreKonvertierung, AttributesOfAnInsertBecomeTextsOutsideBlockWiseImport) {
  const auto bloecke = block("Raum", linie("0", 0, 0, 0, 4, 0, 0) + text(0, 1, 0.5, 0, "Nr", "ATTDEF"));
  const auto inhalt = dxfdatei(Paare{{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "Raum"}, {10, "10"}, {20, "10"},
                                     {30, "0"}} +
                                   Paare{{0, "ATTRIB"}, {8, "0"}, {10, "10"}, {20, "11"}, {30, "0"}, {40, "0.5"},
                                         {1, "R 1.07"}, {2, "MARKE"}, {70, "0"}} +
                                   Paare{{0, "SEQEND"}, {8, "0"}},
                               {}, bloecke);
  ASSERT_EQ(importiere("attribute.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto t = eintraege(core::artText);
  std::vector<std::string> texte;
  for (int32_t i : t) texte.push_back(core::textsatz(i).zeilen[1]);
  EXPECT_EQ(texte, std::vector<std::string>{"R 1.07"}) << "the value, not the definition";
}

TEST_F(ImportcoreKonvertierung, PointsAreMarkersOnlyWhenAskedForAndInsideTheFrame) {
  const Paare punkt{{0, "POINT"}, {8, "0"}, {10, "3"}, {20, "4"}, {30, "0"}};
  const auto inhalt = dxfdatei(punkt + linie("0", 0, 0, 0, 10, 10, 0));
  ASSERT_EQ(importiere("punkte.dxf", inhalt).Status, import::Importstatus::importiert);
  EXPECT_EQ(eintraege(core::artLinie).size(), 1u);

  SetUp();
  global::Punkteimportieren = 1;
  ASSERT_EQ(importiere("punkte.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 2u);
  const auto& s = core::liniensatz(l[0]);
  EXPECT_EQ(s.x1, 3);
  EXPECT_EQ(s.y1, -4);
  EXPECT_EQ(s.x2, 3);
  EXPECT_EQ(s.attribut1, 2);
  EXPECT_EQ(s.attribut2, 21);
}

TEST_F(ImportcoreKonvertierung, ManyCADLayersOpenAContinuationLayer) {
  Paare p;
  std::vector<std::string> namen;
  for (int i = 0; i < 260; ++i) {
    namen.push_back("L" + std::to_string(i));
    p = std::move(p) + linie(namen.back(), i, 0, 0, i, 1, 0);
  }
  ASSERT_EQ(importiere("viele.dxf", dxfdatei(p, namen)).Status, import::Importstatus::importiert);
  EXPECT_EQ(global::Folienname[2][250], "L249");
  EXPECT_EQ(global::Planteilname[3], "viele.dxf1");
  EXPECT_EQ(global::Folienname[3][1], "L250");
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 260u);
  EXPECT_EQ(core::liniensatz(l[0]).planteil, 2);
  EXPECT_EQ(core::liniensatz(l[259]).planteil, 3);
  EXPECT_EQ(core::liniensatz(l[259]).folie, 10);
}

TEST_F(ImportcoreKonvertierung, IntoTheCurrentLayerNoLayerIsMade) {
  global::Importaktuellesplanteil = 1;
  global::aktuellesPlanteil = 1;
  ASSERT_EQ(importiere("hier.dxf", dxfdatei(linie("Wand", 0, 0, 0, 1, 0, 0), {"Wand"})).Status,
            import::Importstatus::importiert);
  EXPECT_EQ(global::Planteilname[2], "");
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(core::liniensatz(l[0]).planteil, 1);
  EXPECT_EQ(core::liniensatz(l[0]).folie, 0);
}

TEST_F(ImportcoreKonvertierung, BlockWiseEveryBlockBecomesAGroup) {
  global::Blockweiseimportieren = 1;
  const auto bloecke = block("Tisch", linie("M", 0, 0, 0, 2, 0, 0) + linie("M", 2, 0, 0, 2, 1, 0)) +
                       block("Stuhl", kreis(0, 0, 1)) + block("Leer", {});
  ASSERT_EQ(importiere("moebel.dxf", dxfdatei(einfuegung("Tisch", 50, 50, 1, 1), {"M"}, bloecke)).Status,
            import::Importstatus::importiert);
  std::vector<std::pair<std::string, int>> gruppen;  // name, members
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artGruppenanfang) continue;
    int n = 0;
    for (int32_t j = i + 1; j <= core::Objektanzahl && core::Objektart[j] != core::artGruppenende; ++j)
      n += core::imzeichnungsstand(j) ? 1 : 0;
    gruppen.push_back({core::gruppensatz(i).name, n});
  }
  for (const auto& [name, n] : std::vector<std::pair<std::string, int>>{{"Tisch", 2}, {"Stuhl", 1}})
    EXPECT_NE(std::find(gruppen.begin(), gruppen.end(), std::make_pair(name, n)), gruppen.end()) << name;
  // An empty block marks nothing, so it makes no group.
  EXPECT_EQ(std::count_if(gruppen.begin(), gruppen.end(), [](const auto& g) { return g.first == "Leer"; }), 0);
  // The block at its own coordinates (outside the layout's frame), and the
  // model space with the insert where the insert placed it.
  const auto l = eintraege(core::artLinie);
  std::vector<double> anfaenge;
  for (int32_t i : l) anfaenge.push_back(core::liniensatz(i).x1);
  for (double x : {0.0, 2.0, 50.0, 52.0})
    EXPECT_EQ(std::count(anfaenge.begin(), anfaenge.end(), x), 1) << x;
  for (int32_t i : l) EXPECT_EQ(core::Markiert[i], 0);
}

// Each block is grouped where the walk appended its objects: the drawing
// before the import keeps its order and places, a selection made before is
// let go and taken into no group, and each group holds its block's objects
// alone, in the order of the blocks.
TEST_F(ImportcoreKonvertierung, BlockWiseGroupsHoldTheirBlockAloneAndLeaveTheDrawingBeforeThemInPlace) {
  struct Fall {
    std::vector<int> markiert;  // of the two lines drawn before the import (1, 2)
  };
  for (const Fall& f : {Fall{{}}, Fall{{1}}, Fall{{2}}, Fall{{1, 2}}}) {
    SCOPED_TRACE(::testing::PrintToString(f.markiert));
    SetUp();
    global::Blockweiseimportieren = 1;
    std::vector<int32_t> vorher;  // the records of the lines A and B
    for (int k = 1; k <= 2; ++k) {
      core::linieanlegen(0, 0, -k, -k, -k, -10, 0);
      core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
      vorher.push_back(core::Objektindex[core::Objektanzahl]);
    }
    for (int k : f.markiert) core::setzemarkierung(k, 1);
    global::Markierungaktiv = f.markiert.empty() ? 0 : 1;
    const auto bloecke = block("Tisch", linie("M", 1, 0, 0, 1, 1, 0) + linie("M", 2, 0, 0, 2, 1, 0)) +
                         block("Stuhl", linie("M", 3, 0, 0, 3, 1, 0)) +
                         block("Bank", linie("M", 4, 0, 0, 4, 1, 0) + linie("M", 5, 0, 0, 5, 1, 0) +
                                           linie("M", 6, 0, 0, 6, 1, 0));
    ASSERT_EQ(importiere("bloecke.dxf", dxfdatei({}, {"M"}, bloecke)).Status, import::Importstatus::importiert);
    // The drawing order: the lines drawn before as "A" and "B", those of the
    // file by their x1, "[name" for a group start, "]" for its end.
    std::vector<std::string> bild;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i)) continue;
      if (core::Objektart[i] == core::artGruppenanfang)
        bild.push_back("[" + core::gruppensatz(i).name);
      else if (core::Objektart[i] == core::artGruppenende)
        bild.push_back("]");
      else if (core::Objektart[i] == core::artLinie && core::Objektindex[i] == vorher[0])
        bild.push_back("A");
      else if (core::Objektart[i] == core::artLinie && core::Objektindex[i] == vorher[1])
        bild.push_back("B");
      else if (core::Objektart[i] == core::artLinie)
        bild.push_back(std::to_string(int(std::lround(core::liniensatz(i).x1))));
      else
        bild.push_back("?");
      EXPECT_EQ(core::Markiert[i], 0) << i;
    }
    // The reader's own arrow block (a solid and a line) comes last.
    const std::vector<std::string> erwartet{"A",      "B", "[Tisch", "1", "2", "]", "[Stuhl",         "3", "]",
                                            "[Bank", "4", "5",      "6", "]", "[_CLOSEDFILLED", "?", "-1", "]"};
    EXPECT_EQ(bild, erwartet);
  }
}

TEST_F(ImportcoreKonvertierung, TheViewTwistTurnsTheDrawingAndItsFrame) {
  // Twist 90: the point (10, 0) of the file lands at (0, 10) in file terms,
  // 10 units above the origin in the drawing. Angles beyond one turn come in
  // round the circle; one beyond a float's range (a damaged file) still
  // turns every point to a number, as the picture of the same file does.
  struct Fall {
    const char* winkel;
    double drehung;
  };
  const Fall faelle[] = {{"90", 90}, {"450", 90}, {"-270", -270}, {"1111111111111111111111111111111111111190", 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.winkel);
    SetUp();
    std::string inhalt = dxfdatei(linie("0", 0, 0, 0, 10, 0, 0) + text(10, 0, 1, 0, "T"));
    const std::string vport =
        dxftext({{0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"}, {70, "0"}, {51, f.winkel}, {0, "ENDTAB"}});
    const auto tabellen = inhalt.find("0\nTABLE\n2\nLTYPE");
    ASSERT_NE(tabellen, std::string::npos);
    inhalt.insert(tabellen, vport);
    ASSERT_EQ(importiere("gedreht.dxf", inhalt).Status, import::Importstatus::importiert);
    const double drehung = import::DWG2007Importdialog().Importdrehung;
    if (f.drehung != 0) EXPECT_DOUBLE_EQ(drehung, f.drehung);
    ASSERT_TRUE(std::isfinite(drehung));
    EXPECT_LT(std::abs(drehung), 360);
    const auto l = eintraege(core::artLinie);
    ASSERT_EQ(l.size(), 1u) << "the frame of a twisted view is taken in the view";
    const auto& s = core::liniensatz(l[0]);
    // the line turned by the twist about its start at the origin
    const double w = drehung * std::numbers::pi / 180;
    EXPECT_NEAR(s.x2 - s.x1, 10 * std::cos(w), 1e-6);
    EXPECT_NEAR(s.y2 - s.y1, -10 * std::sin(w), 1e-6);
    const auto t = eintraege(core::artText);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(std::remainder(core::textsatz(t[0]).winkel - drehung, 360.0), 0, 1e-3);
  }
}

// The clip frame is the drawing's extents seen in the view the file keeps:
// seen from below (view direction 0, 0, -1) x runs the other way, and what
// lies on one side only falls outside. The report says how many entities
// that left out and that "Cliprahmen ignorieren" brings them in; with the
// option on they come in and nothing is said.
TEST_F(ImportcoreKonvertierung, WhatTheStoredViewLeavesOutIsCountedInTheReport) {
  struct Fall {
    int draussen;  // lines and one circle right of the origin
    uint8_t ignorieren;
    int32_t objekte;
    const char* meldung;  // part of the message, or none at all
  };
  const Fall faelle[] = {
      {1, 0, 2,
       "1 Objekt lag außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurde ausgelassen; mit der "
       "Option \"Cliprahmen ignorieren\" wird es übernommen."},
      {3, 0, 2,
       "3 Objekte lagen außerhalb des in der Datei gespeicherten Zeichnungsausschnitts und wurden ausgelassen; mit "
       "der Option \"Cliprahmen ignorieren\" werden sie übernommen."},
      {3, 1, 5, nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.draussen) + (f.ignorieren ? " ohne Cliprahmen" : " im Cliprahmen"));
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = f.ignorieren;
    // A cross about the origin stays inside however x runs.
    Paare entitaeten = linie("0", -10, 0, 0, 10, 0, 0) + linie("0", 0, -10, 0, 0, 10, 0) + kreis(25, 0, 2);
    for (int i = 1; i < f.draussen; ++i) entitaeten = entitaeten + linie("0", 20, 5 * i, 0, 30, 5 * i, 0);
    std::string inhalt = dxfdatei(entitaeten);
    inhalt.insert(inhalt.find("0\nTABLE\n2\nLTYPE"),
                  dxftext({{0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {2, "*ACTIVE"}, {70, "0"}, {16, "0"}, {26, "0"},
                           {36, "-1"}, {0, "ENDTAB"}}));
    const auto e = importiere("unten.dxf", inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, f.objekte);
    if (!f.meldung) {
      EXPECT_TRUE(boxen.shown.empty());
      continue;
    }
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_EQ(boxen.shown[0].text, "Aus der Datei \"unten.dxf\" wurden 2 Objekte importiert.\r\n\r\n" + std::string(f.meldung));
    EXPECT_NE(render::statusanzeige.find("außerhalb des Ausschnitts: " + std::to_string(f.draussen)), std::string::npos)
        << render::statusanzeige;
  }
}

// A CAD import puts the file's origin at the view's top-left corner, y
// upwards, and keeps the file's units: the same entities land at the same
// offsets from the view origin at any zoom, layer scale and unit, the arc of
// a bulge included.
class ImportcoreAnsicht : public ImportcoreDXF, public ::testing::WithParamInterface<test::Testansicht> {};

TEST_P(ImportcoreAnsicht, DieDateiLiegtAmUrsprungDerAnsicht) {
  const test::Testansicht& a = GetParam();
  const test::Ansichtsetzen sicht(a);
  global::Cliprahmenignorieren = 1;
  const auto inhalt = dxfdatei(linie("0", 10, 20, 0, 30, -5, 0) + kreis(40, 10, 5) +
                               lwpolylinie({{60, 0, 1}, {80, 0, 0}}, false));
  ASSERT_EQ(importiere("ansicht.dxf", inhalt).Status, import::Importstatus::importiert);
  const double ox = a.ursprungx, oy = a.ursprungy;
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 1u);
  const auto& s = core::liniensatz(l[0]);
  EXPECT_NEAR(s.x1, ox + 10, 1e-9);
  EXPECT_NEAR(s.y1, oy - 20, 1e-9);
  EXPECT_NEAR(s.x2, ox + 30, 1e-9);
  EXPECT_NEAR(s.y2, oy + 5, 1e-9);
  const auto b = eintraege(core::artBogen);
  ASSERT_EQ(b.size(), 2u);
  const auto& k = core::bogensatz(b[0]);
  EXPECT_NEAR(k.mx, ox + 40, 1e-9);
  EXPECT_NEAR(k.my, oy - 10, 1e-9);
  EXPECT_NEAR(k.rx, 5, 1e-9);
  // bulge 1 from (60, 0) to (80, 0): a half circle about (70, 0), radius 10
  const auto& h = core::bogensatz(b[1]);
  EXPECT_NEAR(h.mx, ox + 70, 1e-6);
  EXPECT_NEAR(h.my, oy, 1e-6);
  EXPECT_NEAR(h.rx, 10, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, ImportcoreAnsicht, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

// What the file hides (group 60) is not made, as the picture does not draw
// it, but the report names it: at the top and inside an inserted block,
// where every copy counts.
TEST_F(ImportcoreKonvertierung, WhatTheFileHidesIsLeftOutAndNamed) {
  const Paare verborgen = Paare{{0, "LINE"}, {8, "0"}, {60, "1"}, {10, "0"}, {20, "5"}, {30, "0"},
                                {11, "10"}, {21, "5"}, {31, "0"}};
  struct Fall {
    const char* name;
    bool imblock;
    int32_t objekte;
    int verborgene;
  };
  const Fall faelle[] = {{"oben", false, 1, 1}, {"im Block", true, 2, 2}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 1;
    const Paare sichtbar = linie("0", 0, 0, 0, 10, 0, 0);
    const std::string inhalt =
        f.imblock ? dxfdatei(einfuegung("B", 0, 0, 1, 1) + einfuegung("B", 20, 0, 1, 1), {}, block("B", sichtbar + verborgen))
                  : dxfdatei(sichtbar + verborgen);
    const auto e = importiere("verborgen.dxf", inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, f.objekte);
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find("In der Datei ausgeblendete Objekte: " + std::to_string(f.verborgene)),
              std::string::npos)
        << boxen.shown[0].text;
  }
}

// Whatever a file hides is counted by what it is: objects a drawing hides
// by their visibility or display (a shape, a text, each shape of a group
// displayed none), and the edges a metafile leaves undrawn around its
// filled shapes, which are edges and not objects.
TEST_F(ImportcoreKonvertierung, WhatTheFileHidesIsCountedAsWhatItIs) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                          "<path d='M0 0 L50 0' stroke='black' fill='none'/>";
  const std::string rechteck = "<rect x='10' y='10' width='5' height='5' stroke='red' fill='none' ";
  const std::string cgm = "BEGMF 'm'; BEGPIC 'p'; VDCEXT 0 0 100 100; BEGPICBODY; LINE 0 0 50 0; ";
  const std::string objekte = import::auslassungausgeblendet, kanten = import::auslassungausgeblendetekanten;
  const struct {
    const char* datei;
    std::string inhalt;
    std::map<std::string, int64_t> bericht;
    std::string gesagt;
  } faelle[] = {
      {"gruppe60.dxf",
       dxfdatei(linie("0", 0, 0, 0, 10, 0, 0) + Paare{{0, "LINE"}, {8, "0"}, {60, "1"}, {10, "0"}, {20, "5"},
                                                     {30, "0"}, {11, "10"}, {21, "5"}, {31, "0"}}),
       {{objekte, 1}}, objekte + ": 1"},
      {"unsichtbar.svg", svg + rechteck + "visibility='hidden'/></svg>", {{objekte, 1}}, objekte + ": 1"},
      {"nichtangezeigt.svg", svg + rechteck + "display='none'/></svg>", {{objekte, 1}}, objekte + ": 1"},
      {"text.svg", svg + "<text x='10' y='40' display='none'>Hallo</text></svg>", {{objekte, 1}}, objekte + ": 1"},
      {"spanne.svg", svg + "<text x='10' y='40'>Hal<tspan display='none'>lo</tspan></text></svg>", {{objekte, 1}},
       objekte + ": 1"},
      {"gruppe.svg",
       svg + "<g display='none'><path d='M0 10 L50 10' stroke='red' fill='none'/>" + rechteck +
           "/><text x='10' y='40'>Hallo</text></g></svg>",
       {{objekte, 3}}, objekte + ": 3"},
      // the polygon's fill is a kind the import does not make
      {"kante.cgm", cgm + "INTSTYLE SOLID; EDGEVIS OFF; POLYGON 10 10 40 10 40 40; ENDPIC; ENDMF;",
       {{kanten, 1}, {"Füllflächen", 1}}, kanten + ": 1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 1;
    const auto e = importiere(f.datei, f.inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Bericht.ausgelassen, f.bericht);
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find(f.gesagt), std::string::npos) << boxen.shown[0].text;
  }
}

}  // namespace importcore_konvertierung
