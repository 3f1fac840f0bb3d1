// The dimensions the measuring tools create from clicks: type, points in
// world units, colours, texts around the number, one undo step each, at
// two zoom levels and two layer scales; refused picks create nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/undo.h"
#include "messen_umgebung.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using test::wx;
using test::wy;

using Ansicht = test::Testansicht;

using test::kAnsichten;

struct Punkt {
  double x, y;
};

// The record's four points in pixels of the current view.
void punktepruefen(const core::tmessdaten& s, const std::vector<Punkt>& px, const char* fall) {
  const double ist[4][2] = {{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}};
  for (size_t k = 0; k < px.size(); ++k) {
    EXPECT_NEAR(ist[k][0], wx(px[k].x), 1e-4) << fall << " point " << k + 1;
    EXPECT_NEAR(ist[k][1], wy(px[k].y), 1e-4) << fall << " point " << k + 1;
  }
}

// A new dimension entry: kind 7, the measuring colours, its own undo step,
// drawn once, every rubber band gone.
void neuemassepruefen(test::Messumgebung& u, int32_t vorher, int32_t schrittvorher, uint8_t art, const char* fall) {
  ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
  const int32_t i = core::Objektanzahl;
  EXPECT_EQ(core::Objektart[i], core::artBemassung) << fall;
  EXPECT_EQ(u.letzte().art, art) << fall;
  EXPECT_EQ(u.letzte().farbe, Messfunktionsfarbe) << fall;
  int32_t textfarbe = -1;
  core::holemesstextfarbe(i, textfarbe);
  EXPECT_EQ(textfarbe, Massfarbe) << fall;
  EXPECT_EQ(core::Undoschritt, schrittvorher + 1) << fall;
  EXPECT_EQ(core::Erstellstufe[i], core::Undoschritt) << fall;
  EXPECT_EQ(core::Sicherungsstufe[i], 0) << fall;
  ASSERT_FALSE(u.gezeichnet.empty()) << fall;
  EXPECT_EQ(u.gezeichnet.back().first, i) << fall;
  EXPECT_EQ(u.gesetztepixel(), 0) << fall;
}

TEST(Messen, StreckeInJederAnsicht) {
  for (const Ansicht& a : kAnsichten) {
    test::Messumgebung u(301);
    const test::Ansichtsetzen sicht(a);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(50, 100);
    u.klicken(250, 100);
    EXPECT_EQ(core::Objektanzahl, vorher);
    u.klicken(150, 60);  // 40 pixels above: a whole number of units at both zooms
    neuemassepruefen(u, vorher, schritt, 2, "301");
    punktepruefen(u.letzte(), {{50, 60}, {250, 60}, {50, 100}, {250, 100}}, "301");
    EXPECT_EQ(u.letzte().textx, 0);
    EXPECT_EQ(u.letzte().ohnemasslinie, 0);
    EXPECT_TRUE(u.letzte().masstext.empty());
    EXPECT_EQ(aktuellestufe(), 1);
  }
}

TEST(Messen, DimensionLineOffsetTakesWholeUnitsUnlessCtrl) {
  test::Messumgebung u(301);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Zoomfaktor = 0.3;
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.klicken(150, 60);  // 12 units
  EXPECT_NEAR(u.letzte().y1, 60 * 0.3, 1e-9);
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.klicken(150, 61);  // 11.7 units, taken to 12
  EXPECT_NEAR(u.letzte().y1, 100 * 0.3 - 12, 1e-9);
  Strgtaste = 1;
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.klicken(150, 61);
  EXPECT_NEAR(u.letzte().y1, 61 * 0.3, 1e-9);
}

TEST(Messen, TextPlacedByHandWaitsForTheFifthClick) {
  for (const Ansicht& a : kAnsichten) {
    test::Messumgebung u(301);
    const test::Ansichtsetzen sicht(a);
    Masszahlmanuell = 1;
    Vortextaktiv = 1;
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(50, 100);
    u.klicken(250, 100);
    u.klicken(150, 60);
    EXPECT_EQ(core::Objektanzahl, vorher);
    EXPECT_EQ(aktuellestufe(), 5);
    EXPECT_TRUE(Eingabetext.empty());
    // the value text measured for the preview: the length at the drawing scale
    const std::string text = a.zoom == 1 ? "200" : "100";
    EXPECT_EQ(Textbreite, test::textbreitevon(text));
    u.bewegen(160, 30);
    EXPECT_GT(u.gesetztepixel(), 0);
    u.klicken(170, 40);
    neuemassepruefen(u, vorher, schritt, 2, "301 by hand");
    punktepruefen(u.letzte(), {{50, 60}, {250, 60}, {50, 100}, {250, 100}}, "301 by hand");
    EXPECT_NEAR(u.letzte().textx, wx(170), 1e-9);
    EXPECT_NEAR(u.letzte().texty, wy(40), 1e-9);
    EXPECT_EQ(u.letzte().vortext, "ca. ");
    EXPECT_EQ(u.letzte().nachtext, "");
  }
}

TEST(Messen, ValueTextFollowsTheDrawingScale) {
  test::Messumgebung u(301);
  Masszahlmanuell = 1;
  Massstab = 100;
  Planteilmassstab[aktuellesPlanteil] = 50;  // the layer's scale is not the value text's
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.klicken(150, 60);
  EXPECT_EQ(Textbreite, test::textbreitevon("20000"));
  // a right click in the fifth stage drops the dimension
  const int32_t vorher = core::Objektanzahl;
  u.bewegen(100, 20);
  u.e.abbruch();
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

TEST(Messen, DurchmesserUndRadius) {
  for (const Ansicht& a : kAnsichten) {
    test::Messumgebung u(304);
    const test::Ansichtsetzen sicht(a);
    Nachtextaktiv = 1;
    test::kreisanlegen(200, 150, 50);
    int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(250, 152);  // on the circle near 0 degrees: the horizontal diameter
    u.klicken(230, 100);  // dimension line 50 pixels above
    neuemassepruefen(u, vorher, schritt, 5, "304");
    // the line's distance is kept in whole drawing units
    const double oben = 150 - std::nearbyint(50 * a.zoom) / a.zoom;
    punktepruefen(u.letzte(), {{150, oben}, {250, oben}, {150, 150}, {250, 150}}, "304");
    EXPECT_EQ(u.letzte().nachtext, " mm");

    // radius: done by the first click, 52 degrees snap to 45
    Funktionscode = Messfunktionscode = 305;
    vorher = core::Objektanzahl;
    schritt = core::Undoschritt;
    const double r = 50;
    u.klicken(int32_t(std::lround(200 + r * std::cos(52 * M_PI / 180))),
              int32_t(std::lround(150 - r * std::sin(52 * M_PI / 180))));
    neuemassepruefen(u, vorher, schritt, 6, "305");
    const double c = r * std::cos(M_PI / 4);
    punktepruefen(u.letzte(), {{200, 150}, {200 + c, 150 - c}, {200, 150}, {200 + c, 150 - c}}, "305");
    EXPECT_EQ(aktuellestufe(), 1);
    // a second click starts a new one
    u.klicken(200, 100);
    EXPECT_EQ(core::Objektanzahl, vorher + 2);
  }
}

TEST(Messen, KetteUndMehrfachbemassung) {
  for (const Ansicht& a : kAnsichten) {
    for (const uint16_t code : {311, 312}) {
      test::Messumgebung u(code);
      const test::Ansichtsetzen sicht(a);
      Kettehorizontal = 1;
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(50, 200);
      u.klicken(100, code == 311 ? 230 : 200);  // a horizontal chain holds the height of the first point
      u.klicken(100, 150);  // dimension line 50 pixels above
      EXPECT_EQ(aktuellestufe(), 4);
      u.klicken(180, 222);
      u.klicken(260, 210);
      u.e.abbruch();
      EXPECT_EQ(aktuellestufe(), 1);
      EXPECT_EQ(Funktionscode, code);
      ASSERT_EQ(core::Objektanzahl, vorher + 3) << code;
      EXPECT_EQ(core::Undoschritt, schritt + 3);
      EXPECT_EQ(u.gesetztepixel(), 0);
      const double abstand = Mehrfachmassabstand / Zoomfaktor;  // spacing in pixels
      // the line's distance is kept in whole drawing units
      const double h = 200 - std::nearbyint(50 * a.zoom) / a.zoom;
      const std::vector<std::vector<Punkt>> erwartet =
          code == 311 ? std::vector<std::vector<Punkt>>{{{50, h}, {100, h}, {50, 200}, {100, 200}},
                                                        {{100, h}, {180, h}, {100, 200}, {180, 200}},
                                                        {{180, h}, {260, h}, {180, 200}, {260, 200}}}
                      : std::vector<std::vector<Punkt>>{
                            {{50, h}, {100, h}, {50, 200}, {100, 200}},
                            {{50, h - abstand}, {180, h - abstand}, {50, 200}, {180, 200}},
                            {{50, h - 2 * abstand}, {260, h - 2 * abstand}, {50, 200}, {260, 200}}};
      for (int k = 0; k < 3; ++k) {
        const int32_t i = vorher + 1 + k;
        EXPECT_EQ(core::bemassungssatz(i).art, 2);
        EXPECT_EQ(core::Erstellstufe[i], schritt + 1 + k);
        punktepruefen(core::bemassungssatz(i), erwartet[size_t(k)], code == 311 ? "311" : "312");
      }
    }
  }
}

TEST(Messen, KetteMitTextVonHand) {
  test::Messumgebung u(311);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Masszahlmanuell = 1;
  const int32_t vorher = core::Objektanzahl;
  u.klicken(50, 200);
  u.klicken(100, 200);
  u.klicken(100, 150);
  EXPECT_EQ(aktuellestufe(), 5);
  u.klicken(70, 140);  // text of the first
  EXPECT_EQ(aktuellestufe(), 4);
  u.klicken(180, 200);
  EXPECT_EQ(aktuellestufe(), 5);
  u.klicken(140, 140);  // text of the second
  u.e.abbruch();
  ASSERT_EQ(core::Objektanzahl, vorher + 2);
  punktepruefen(core::bemassungssatz(vorher + 1), {{50, 150}, {100, 150}, {50, 200}, {100, 200}}, "first");
  punktepruefen(core::bemassungssatz(vorher + 2), {{100, 150}, {180, 150}, {100, 200}, {180, 200}}, "second");
  EXPECT_NEAR(core::bemassungssatz(vorher + 2).textx, 140, 1e-9);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

TEST(Messen, MehrfachbemassungMitTextVonHandMisstJedenPunkt) {
  test::Messumgebung u(312);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Masszahlmanuell = 1;
  const int32_t vorher = core::Objektanzahl;
  u.klicken(50, 200);
  u.klicken(100, 200);
  u.klicken(100, 150);
  u.klicken(70, 140);
  u.klicken(180, 200);
  u.klicken(140, 130);
  u.klicken(260, 200);
  u.klicken(200, 120);
  u.e.abbruch();
  ASSERT_EQ(core::Objektanzahl, vorher + 3);
  punktepruefen(core::bemassungssatz(vorher + 2), {{50, 140}, {180, 140}, {50, 200}, {180, 200}}, "second");
  punktepruefen(core::bemassungssatz(vorher + 3), {{50, 130}, {260, 130}, {50, 200}, {260, 200}}, "third");
}

TEST(Messen, KetteSenkrechtZurReferenzlinie) {
  for (const Ansicht& a : kAnsichten) {
    test::Messumgebung u(318);
    const test::Ansichtsetzen sicht(a);
    test::linieanlegen(20, 250, 380, 250);
    const int32_t vorher = core::Objektanzahl;
    u.klicken(100, 250);  // on the reference line
    u.klicken(130, 150);  // held on the perpendicular through the first point
    u.klicken(60, 200);   // dimension line 40 pixels left
    EXPECT_EQ(Funktionscode, 311);
    EXPECT_EQ(aktuellestufe(), 4);
    u.klicken(70, 100);
    u.e.abbruch();
    EXPECT_EQ(Funktionscode, 318);
    ASSERT_EQ(core::Objektanzahl, vorher + 2);
    punktepruefen(core::bemassungssatz(vorher + 1), {{60, 250}, {60, 150}, {100, 250}, {100, 150}}, "318 first");
    punktepruefen(core::bemassungssatz(vorher + 2), {{60, 150}, {60, 100}, {100, 150}, {100, 100}}, "318 chain");
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Messen, Winkelbemassungen) {
  // the vertex at (100, 200) pixels; the last view puts it on the world origin
  std::vector<Ansicht> ansichten(std::begin(test::Testansichten), std::end(test::Testansichten));
  ansichten.push_back({"Scheitel im Weltursprung", 1, -100, -200, 1, 1, 1, "mm"});
  for (const Ansicht& a : ansichten) {
    for (const uint16_t code : {310, 319}) {
      test::Messumgebung u(code);
      const test::Ansichtsetzen sicht(a);
      test::linieanlegen(100, 200, 300, 200);
      test::linieanlegen(100, 200, 100, 50);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(250, 200);
      u.klicken(100, 80);
      EXPECT_FLOAT_EQ(Messwinkel1, 0);
      EXPECT_FLOAT_EQ(Messwinkel2, 90);
      u.klicken(150, 150);
      neuemassepruefen(u, vorher, schritt, uint8_t(code == 310 ? 10 : 14), "angle");
      const auto& s = u.letzte();
      punktepruefen(s, {{100, 200}, {300, 200}, {100, 50}}, "angle");
      if (code == 310) {
        EXPECT_NEAR(s.x4, Winkelsymbolgroesse, 1e-9);
        EXPECT_EQ(s.y4, 0);
        EXPECT_NEAR(s.textx, wx(150), 1e-9);
        EXPECT_NEAR(s.texty, wy(150), 1e-9);
      } else {
        punktepruefen(s, {{100, 200}, {300, 200}, {100, 50}, {150, 150}}, "319");
      }
    }
  }
}

TEST(Messen, WinkelAnPolygonkanten) {
  test::Messumgebung u(310);
  test::winkelpolygonanlegen();
  const int32_t vorher = core::Objektanzahl;
  // the same edge twice is refused
  u.klicken(200, 200);
  u.klicken(250, 200);
  EXPECT_EQ(aktuellestufe(), 1);
  // two edges of the same polygon make an angle at (300, 200)
  u.klicken(200, 200);
  u.klicken(300, 120);
  u.klicken(260, 160);
  ASSERT_EQ(core::Objektanzahl, vorher + 1);
  punktepruefen(u.letzte(), {{300, 200}, {100, 200}, {300, 50}}, "edges");
}

TEST(Messen, MasspfeilUndBogenlaenge) {
  for (const Ansicht& a : kAnsichten) {
    test::Messumgebung u(307);
    const test::Ansichtsetzen sicht(a);
    test::linieanlegen(100, 200, 300, 200);
    int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(200, 200);
    u.klicken(250, 120);
    u.klicken(297, 130);  // the shoulder goes in steps of 10 units
    neuemassepruefen(u, vorher, schritt, 7, "307");
    const double schulter = 10 * std::nearbyint(47 * a.zoom / 10) / a.zoom;
    punktepruefen(u.letzte(), {{100, 200}, {300, 200}, {250, 120}, {250 + schulter, 120}}, "307");

    Funktionscode = Messfunktionscode = 306;
    Vortextaktiv = 1;
    test::kreisanlegen(200, 200, 80, 0, 90);
    vorher = core::Objektanzahl;
    schritt = core::Undoschritt;
    u.klicken(257, 143);
    u.klicken(270, 130);  // about 99 pixels out: the dimension arc 19 or 20 further out
    neuemassepruefen(u, vorher, schritt, 11, "306");
    const double r2 = (80 + std::nearbyint((std::hypot(70, 70) - 80) * a.zoom) / a.zoom);
    punktepruefen(u.letzte(), {{280, 200}, {200 + r2, 200}, {200, 120}, {200, 200 - r2}}, "306");
    EXPECT_EQ(u.letzte().vortext, "");  // made by the second click: no texts around the number
  }
}

// Leaders and arc lengths placed by hand keep a text offset instead of a
// text position: along the shoulder in pixels, or the angle about the centre.
TEST(Messen, FuenfterKlickVerschiebtDenText) {
  for (const double zoom : {1.0, 0.5}) {
    test::Messumgebung u(307);
    Zoomfaktor = zoom;
    Masszahlmanuell = 1;
    test::linieanlegen(100, 200, 300, 200);
    u.klicken(200, 200);
    u.klicken(250, 120);
    u.klicken(300, 130);
    ASSERT_EQ(aktuellestufe(), 5);
    const int32_t breite = Textbreite;
    EXPECT_GT(breite, 0);
    u.klicken(280, 100);
    EXPECT_EQ(u.letzte().art, 7);
    const double ende = 250 + 10 * std::nearbyint(50 * zoom / 10) / zoom;  // the shoulder's end in pixels
    EXPECT_NEAR(u.letzte().versatz, (280 - (ende - breite)) * zoom, 1e-9) << zoom;
    EXPECT_EQ(u.letzte().textx, 0);

    Funktionscode = Messfunktionscode = 306;
    test::kreisanlegen(200, 200, 80, 0, 90);
    u.klicken(257, 143);
    u.klicken(270, 130);
    ASSERT_EQ(aktuellestufe(), 5);
    u.klicken(200 + 87, 200 - 50);  // 30 degrees about the centre
    EXPECT_EQ(u.letzte().art, 11);
    EXPECT_NEAR(u.letzte().versatz, std::atan2(50, 87) * 180 / M_PI, 0.01);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Messen, BadInputCreatesNothing) {
  struct Fall {
    uint16_t code;
    std::vector<Punkt> klicks;
    const char* name;
  };
  const Fall faelle[] = {
      {301, {{50, 100}, {50, 100}, {80, 60}}, "zero length"},
      {304, {{20, 20}}, "no circle"},
      {305, {{20, 20}}, "no circle for the radius"},
      {305, {{300, 150}}, "ellipse"},
      {306, {{250, 152}}, "full circle for the arc length"},
      {307, {{20, 20}}, "no line"},
      {310, {{200, 250}, {20, 20}}, "no second line"},
      {310, {{200, 250}, {200, 280}}, "parallel lines"},
      {318, {{20, 20}}, "no reference line"},
  };
  for (const Fall& f : faelle) {
    test::Messumgebung u(f.code);
    test::kreisanlegen(200, 150, 50);
    test::kreisanlegen(300, 150, 40, 0, 360, 20);
    test::linieanlegen(100, 250, 300, 250);
    test::linieanlegen(100, 280, 300, 280);
    const int32_t vorher = core::Objektanzahl;
    for (const Punkt& p : f.klicks) u.klicken(int32_t(p.x), int32_t(p.y));
    EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(u.gesetztepixel(), 0) << f.name;
  }
}

TEST(Messen, GetippteStreckeUndGetippterWinkel) {
  test::Messumgebung u(310);
  Zoomfaktor = 0.5;
  test::linieanlegen(100, 200, 300, 200);
  test::linieanlegen(100, 200, 100, 50);
  Tastaturklick = 1;
  // the panel hands the points over in Punkt1 .. Punkt3; X and Y only at the first stage
  Punkt1x = 250, Punkt1y = 200;
  u.e.klick[0](250, 200);
  Punkt2x = 100, Punkt2y = 80;
  u.e.klick[1](0, 0);
  Punkt3x = 150, Punkt3y = 150;
  u.e.klick[2](0, 0);
  Tastaturklick = 0;
  EXPECT_EQ(u.letzte().art, 10);
  punktepruefen(u.letzte(), {{100, 200}, {300, 200}, {100, 50}}, "typed angle");
  EXPECT_NEAR(u.letzte().textx, wx(150), 1e-9);
}

TEST(Messen, StreckeOhneMasslinieNurImFlagbyte) {
  test::Messumgebung u(301);
  Masszusatzflag = 1;
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.klicken(150, 60);
  EXPECT_EQ(u.letzte().ohnemasslinie, 1);
  punktepruefen(u.letzte(), {{50, 60}, {250, 60}, {50, 100}, {250, 100}}, "without line");
}

}  // namespace
}  // namespace kv::tools
