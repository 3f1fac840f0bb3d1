#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bemassungsbild.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "render/bemassungsrenderer.h"
#include "render/kotenbemassung.h"
#include "render/winkelbemassung.h"
#include "core/trigonometrie.h"

using namespace kv::global;
using namespace kv::render;
using kv::test::Gruen;
using kv::test::Rot;

namespace {

struct P {
  double x, y;
};
// The point `d` pixels from `m` in direction `w` (degrees, counterclockwise on the screen).
P um(P m, double w, double d) { return {m.x + d * kv::core::cosinusgrad(float(w)), m.y - d * kv::core::sinusgrad(float(w))}; }

// ------------------------------------------------------------------ type 10

class Winkelbemassung : public kv::test::Bemassungsbild {
 protected:
  const P v{32, 32};
  // Legs from the vertex at (32, 32) in directions w1 and w2, 20 pixels long.
  void zeichnen(double w1, double w2) {
    Masstextpositionx = v.x;
    Masstextpositiony = v.y;
    const P a = um(v, w1, 10), b = um(v, w2, 10);
    winkelbemassungzeichnen(c, 10, v.x, v.y, a.x, a.y, b.x, b.y, 20, 0, 1, Rot, 1.0);
  }
};

TEST_F(Winkelbemassung, LegsArcAndText) {
  Masstexteditiert = 1;
  zeichnen(30, 120);
  for (double w : {30.0, 120.0}) EXPECT_TRUE(nahe(um(v, w, 17).x, um(v, w, 17).y)) << w;
  EXPECT_TRUE(nahe(um(v, 75, 10).x, um(v, 75, 10).y));     // arc of half the leg length
  EXPECT_FALSE(nahe(um(v, 200, 10).x, um(v, 200, 10).y));  // only between the legs
  EXPECT_FALSE(nahe(um(v, 75, 17).x, um(v, 75, 17).y));
  ASSERT_EQ(c.texte.size(), 1u);
  EXPECT_EQ(c.texte[0].text, "90.00 ");  // a blank and the (empty) text after
  // along the first leg at 60 % of it, raised by the text height towards the second
  EXPECT_EQ(c.texte[0].escapement, 300);
  EXPECT_EQ(c.texte[0].x, 38);
  EXPECT_EQ(c.texte[0].y, 18);
}

TEST_F(Winkelbemassung, CounterclockwiseFromTheFirstLeg) {
  struct Fall {
    double w1, w2;
    uint8_t waagerecht;
    const char* text;
    int32_t escapement;
  };
  const Fall faelle[] = {
      {30, 120, 0, "90.00", 300},
      {120, 30, 0, "270.00", 3000},   // the first leg turned: text flipped
      {90, 0, 0, "270.00", 2700},
      {90, 0, 1, "270.00", 3600},     // horizontal value along the second leg
  };
  Gradzeichen = 1;
  Nachtext2 = "x";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.w1 << " " << f.w2 << " " << int(f.waagerecht));
    c.texte.clear();
    Waagerechtemasszahl = f.waagerecht;
    zeichnen(f.w1, f.w2);
    ASSERT_EQ(c.texte.size(), 1u);
    EXPECT_EQ(c.texte[0].text, std::string(f.text) + "º x");
    EXPECT_EQ(c.texte[0].escapement, f.escapement);
  }
}

TEST_F(Winkelbemassung, DecimalSeparatorOfMeasuredAnglesOnly) {
  kv::core::setzedezimaltrennzeichen(',');
  Zeichentilde = 1;
  zeichnen(30, 120);
  EXPECT_EQ(c.texte.at(0).text, "~90,00 ");
  c.texte.clear();
  Eingabetext = "12.5";
  zeichnen(30, 120);
  EXPECT_EQ(c.texte.at(0).text, "~12.5 ");
}

// ------------------------------------------------------------------ types 11 and 14

class Bogenbemassung : public kv::test::Bemassungsbild {
 protected:
  const P m{32, 40};
  // Type 14 about (32, 40) with the legs at w1 and w2 and a dimension arc of 20.
  void winkel(double w1, double w2) {
    const P a = um(m, w1, 10), b = um(m, w2, 10), r = um(m, (w1 + w2) / 2 + (w2 < w1 ? 180 : 0), 20);
    winkelbemassungzeichnen2(c, 14, m.x, m.y, a.x, a.y, b.x, b.y, r.x, r.y, 1, Rot, 1.0);
  }
};

TEST_F(Bogenbemassung, TextCentredOnTheBisector) {
  struct Fall {
    double w1, w2;
    uint8_t lage;
    int32_t x, y;  // top-left corner of the text
  };
  const Fall faelle[] = {
      // "90.00 " is 24 pixels wide
      {45, 135, 0, 20, 10},   // straight up: horizontal, above the arc (arc top at y 20)
      {45, 135, 2, 20, 21},   // below it
      {225, 315, 0, 20, 50},  // straight down: turned to read, on the centre's side (arc at 60)
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.w1 << " " << int(f.lage));
    c.texte.clear();
    Masszahlposition2 = f.lage;
    winkel(f.w1, f.w2);
    ASSERT_FALSE(c.texte.empty());
    EXPECT_EQ(c.texte[0].text, "90.00 ");
    EXPECT_EQ(c.texte[0].escapement, 3600);
    EXPECT_EQ(c.texte[0].x, f.x);
    EXPECT_EQ(c.texte[0].y, f.y);
  }
}

TEST_F(Bogenbemassung, ArcWithTerminatorsAlongIt) {
  Masstexteditiert = 1;
  winkel(45, 135);
  for (double w : {60.0, 90.0, 120.0}) EXPECT_TRUE(nahe(um(m, w, 20).x, um(m, w, 20).y)) << w;
  EXPECT_FALSE(nahe(um(m, 160, 20).x, um(m, 160, 20).y));
  // arrows lie on the arc, bodies inwards from its ends
  EXPECT_TRUE(nahe(um(m, 51, 20).x, um(m, 51, 20).y));
  EXPECT_FALSE(nahe(um(m, 39, 20).x, um(m, 39, 20).y));
}

TEST_F(Bogenbemassung, TextOnTheArcOpensAGap) {
  Masszahlposition2 = 1;
  Masstexteditiert = 1;    // text and tolerance in the edit colour
  Toleranzoben = "1";      // 3 pixels wide
  winkel(45, 135);
  // 0.6 x 24 pixels of text on each side (1 pixel per degree at most), 0.6 x 3
  // more where the text ends
  EXPECT_NEAR(Winkel5, 90 - 14.4 - 1.8, 1e-3);
  EXPECT_NEAR(Winkel6, 90 + 14.4, 1e-3);
  EXPECT_NEAR(Winkel4, 1.8, 1e-3);
  for (double w : {85.0, 95.0}) EXPECT_FALSE(nahe(um(m, w, 20).x, um(m, w, 20).y)) << w;
  for (double w : {60.0, 120.0}) EXPECT_TRUE(nahe(um(m, w, 20).x, um(m, w, 20).y)) << w;
}

TEST_F(Bogenbemassung, ArcLengthValue) {
  struct Fall {
    P p1, p2, p3, p4;
    const char* text;
  };
  const Fall faelle[] = {
      // radial lines meeting at (32, 40): three quarters of a circle of radius 20
      {{12, 40}, {22, 40}, {32, 20}, {32, 30}, "94.25"},
      // parallel radial lines: the centre is the midpoint of the measured ends
      {{12, 40}, {12, 30}, {52, 40}, {52, 30}, "62.83"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    c.texte.clear();
    bogenlaengenbemassungzeichnen(c, 11, f.p1.x, f.p1.y, f.p2.x, f.p2.y, f.p3.x, f.p3.y, f.p4.x, f.p4.y, 1, Rot,
                                  1.0, 1.0);
    ASSERT_FALSE(c.texte.empty());
    EXPECT_EQ(c.texte[0].text, f.text);
  }
}

TEST_F(Bogenbemassung, ExtensionLinesOfType14) {
  struct Fall {
    float laenge;
    bool innen;  // the extension line reaches halfway to the vertex
  };
  Masspfeilart2 = 3;
  Masstexteditiert = 1;
  for (const Fall& f : {Fall{-1, false}, Fall{15, true}}) {
    SCOPED_TRACE(f.laenge);
    bild = kv::platform::Image(64, 64);
    Hilfslaenge2 = f.laenge;
    winkel(45, 135);
    EXPECT_TRUE(nahe(um(m, 45, 20).x, um(m, 45, 20).y));
    EXPECT_EQ(nahe(um(m, 45, 10).x, um(m, 45, 10).y), f.innen);
    EXPECT_FALSE(nahe(um(m, 45, 3).x, um(m, 45, 3).y));
  }
}

// ------------------------------------------------------------------ levels

// Reference line from (5, 40), mark at x 32; 0.25 mm per pixel, so the
// default symbol (half size 2 mm) is 8 pixels; value text 8 pixels high.
class Kotenbemassung : public kv::test::Bemassungsbild {
 protected:
  void SetUp() override {
    Bemassungsbild::SetUp();
    Masstexthoehe2 = 1.45f;
    Toleranztexthoehe2 = 1.0875f;
    Masseinheit = 3;
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
  }
  void zeichnen(uint8_t art, double marke_y = 30) {
    kotenbemassungzeichnen(c, art, 10, 10, 10, 15, 5, 40, 32, marke_y, 1, Rot, 1000.0, 0.25);
  }
  // The level text of a reference point (10, 10) and a measured point.
  std::string wert(double x2, double y2) {
    c.texte.clear();
    kotenbemassungzeichnen(c, 12, 10, 10, x2, y2, 5, 40, 32, 30, 1, Rot, 1000.0, 0.25);
    return c.texte.empty() ? std::string("<kein Text>") : c.texte[0].text;
  }
};

TEST_F(Kotenbemassung, TriangleOnTheReferenceLine) {
  struct Fall {
    uint8_t art;
    bool gefuellt;
  };
  Masstexteditiert = 1;
  for (const Fall& f : {Fall{12, false}, Fall{13, true}}) {
    SCOPED_TRACE(int(f.art));
    bild = kv::platform::Image(64, 64);
    zeichnen(f.art);
    EXPECT_TRUE(rot(10, 40));  // reference line
    EXPECT_TRUE(rot(32, 40));  // apex on it
    EXPECT_TRUE(rot(24, 26));  // base 4 mm wide, sqrt(3) x 2 mm above
    EXPECT_TRUE(rot(40, 26));
    EXPECT_TRUE(rot(32, 26));
    EXPECT_FALSE(rot(32, 25));
    EXPECT_FALSE(rot(23, 26));
    EXPECT_FALSE(rot(41, 26));
    EXPECT_EQ(rot(32, 33), f.gefuellt);
  }
}

TEST_F(Kotenbemassung, CrossHairInACircle) {
  struct Fall {
    uint8_t art;
    bool gefuellt;  // upper right and lower left quarter
  };
  Kotendarstellung = 1;
  Masstexteditiert = 1;
  for (const Fall& f : {Fall{12, false}, Fall{13, true}}) {
    SCOPED_TRACE(int(f.art));
    bild = kv::platform::Image(64, 64);
    zeichnen(f.art);
    EXPECT_FALSE(rot(10, 40));  // no reference line
    EXPECT_TRUE(rot(32, 29));   // arms of 1.5 x the radius of 2 mm
    EXPECT_TRUE(rot(32, 51));
    EXPECT_FALSE(rot(32, 27));
    EXPECT_TRUE(rot(21, 40));
    EXPECT_TRUE(rot(43, 40));
    EXPECT_FALSE(rot(19, 40));
    EXPECT_TRUE(nahe(32 + 8 * std::cos(M_PI / 6), 40 - 8 * std::sin(M_PI / 6)));  // the circle
    const int32_t oberrechts = zaehlen(Rot, 33, 36, 36, 39), unterlinks = zaehlen(Rot, 28, 41, 31, 44);
    EXPECT_EQ(zaehlen(Rot, 28, 36, 31, 39), 0);  // upper left
    EXPECT_EQ(zaehlen(Rot, 33, 41, 36, 44), 0);  // lower right
    if (f.gefuellt) {
      EXPECT_EQ(oberrechts, 16);
      EXPECT_EQ(unterlinks, 16);
    } else {
      EXPECT_EQ(oberrechts, 0);
      EXPECT_EQ(unterlinks, 0);
    }
  }
}

TEST_F(Kotenbemassung, TextAboveOrBelowTheMark) {
  struct Fall {
    uint8_t darstellung;
    double marke_y;
    int32_t x, y;
  };
  const Fall faelle[] = {
      {0, 30, 24, 16},  // above the triangle's base, from its left corner
      {0, 50, 24, 55},  // below the base of a triangle pointing down
      {1, 30, 24, 16},  // cross-hair: where a triangle's corner would be
      {1, 50, 32, 41},  // below its centre
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << int(f.darstellung) << " " << f.marke_y);
    c.texte.clear();
    Kotendarstellung = f.darstellung;
    Massymbolgroesse = f.darstellung == 1 ? 6 : 0;  // cross-hair radius 2 mm as well
    zeichnen(12, f.marke_y);
    ASSERT_EQ(c.texte.size(), 1u);
    EXPECT_EQ(c.texte[0].x, f.x);
    EXPECT_EQ(c.texte[0].y, f.y);
    EXPECT_EQ(c.texte[0].escapement, 0);
  }
}

TEST_F(Kotenbemassung, MeasuredLevels) {
  struct Fall {
    double x2, y2;
    uint8_t format;
    const char* text;
  };
  // 5 pixels at 0.25 mm and a scale of 1000: 1.25 m
  const Fall faelle[] = {
      {10, 15, 2, "-1.25"}, {10, 5, 2, "+1.25"}, {15, 10, 2, "±0.00"}, {15, 10, 0, "±0.00"},
      {10, 5, 0, "+1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    Masszahlformat = f.format;
    EXPECT_EQ(wert(f.x2, f.y2), f.text);
  }
  // a reference of 10 m: no sign
  Masszahlformat = 2;
  Bezugsgroesse2 = 10000;
  EXPECT_EQ(wert(10, 15), "8.75");
  EXPECT_EQ(wert(10, 5), "11.25");
  // the separator and the text before
  kv::core::setzedezimaltrennzeichen(',');
  Vortext2 = "OK";
  EXPECT_EQ(wert(10, 15), "OK 8,75");
}

TEST_F(Kotenbemassung, StoredLevels) {
  struct Fall {
    const char* eingabe;
    double bezug;
    uint8_t modus, format;
    double x2, y2;
    const char* text;
  };
  const Fall faelle[] = {
      {"-1.25", 10000, 0, 2, 10, 15, "8.75"},  // the reference added
      {"1.25", 10000, 0, 2, 10, 15, "11.25"},
      {"-1.25", 10000, 1, 2, 10, 15, "-1.25"},  // shown as entered
      {"-1.25", 0, 0, 2, 10, 5, "-1.25"},
      {"1.25", 0, 0, 2, 10, 15, "+1.25"},
      {"0", 0, 0, 0, 15, 10, "±0"},
      {"0", 0, 0, 3, 15, 10, "±0.000"},
      {"0", 0, 0, 2, 10, 15, "0.00"},   // P2 lower
      {"0", 0, 0, 2, 10, 5, "+0.00"},   // P2 higher
      {"+0.00", 0, 0, 4, 10, 15, "±0.00"},  // architect's notation
      {"+1.20", 0, 0, 4, 10, 15, "+1.20"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.eingabe << " " << f.text);
    Eingabetext = f.eingabe;
    Bezugsgroesse2 = f.bezug;
    Bezugsgroessenmodus = f.modus;
    Masszahlformat = f.format;
    EXPECT_EQ(wert(f.x2, f.y2), f.text);
  }
}

TEST_F(Kotenbemassung, TolerancesAndAfterTextBesideTheValue) {
  Toleranzoben = "5";
  Einheitanzeigen = 1;
  zeichnen(12);
  // "+1.25" at (24, 16), 5 x 4 pixels wide and 9 high; tolerance 6 pixels (cell 7)
  ASSERT_EQ(c.texte.size(), 3u);
  EXPECT_EQ(c.texte[1].text, "5");
  EXPECT_EQ(c.texte[1].x, 44);
  EXPECT_EQ(c.texte[1].y, 14);  // raised: 16 + 4.5 - 6.3
  EXPECT_EQ(c.texte[2].text, " m ");
  EXPECT_EQ(c.texte[2].x, 47);
  EXPECT_EQ(c.texte[2].y, 16);
}

}  // namespace
