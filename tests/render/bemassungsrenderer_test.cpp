#include "render/bemassungsrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bemassungsbild.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "render/kotenbemassung.h"
#include "render/linearbemassung.h"
#include "render/masspfeile.h"
#include "render/winkelbemassung.h"

using namespace kv::global;
using namespace kv::render;
using kv::platform::CanvasRole;
using kv::platform::Color;
using kv::platform::Rect;
using kv::test::Gruen;
using kv::test::Grau;
using kv::test::Rot;

namespace {

// ------------------------------------------------------------------ terminators

class Begrenzung : public kv::test::Bemassungsbild {
 protected:
  void zeichnen(uint8_t art, uint8_t gefuellt, float groesse, float winkel, int32_t x, int32_t y) {
    c.setPenColor(Rot);
    c.setPenWidth(1);
    c.setBrushColor(Rot);
    massbegrenzungzeichnen(c, art, gefuellt, groesse, winkel, x, y);
  }
};

TEST_F(Begrenzung, KindsAndSizes) {
  struct Fall {
    uint8_t art, gefuellt;
    float winkel;
    int32_t x, y;
    Rect rahmen;       // left, top, right, bottom of the drawn pixels (inclusive)
    int32_t ix, iy;    // an inner pixel
    bool innengefuellt;
  };
  const Fall faelle[] = {
      // arrow of 8: 8 long, 4 wide, its body in the direction of the angle
      {0, 1, 0, 20, 32, {20, 30, 28, 34}, 26, 32, true},
      {0, 0, 0, 20, 32, {20, 30, 28, 34}, 26, 32, false},
      {0, 1, 90, 32, 40, {30, 32, 34, 40}, 32, 35, true},
      // slash of 8 across the point at 45 degrees
      {1, 0, 0, 32, 32, {29, 30, 34, 35}, 33, 33, false},
      // circle of diameter 8
      {2, 1, 0, 32, 32, {28, 28, 35, 35}, 32, 32, true},
      {2, 0, 0, 32, 32, {28, 28, 35, 35}, 32, 32, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "art " << int(f.art) << " gefuellt " << int(f.gefuellt) << " winkel "
                                    << f.winkel);
    bild = kv::platform::Image(64, 64);
    zeichnen(f.art, f.gefuellt, 8, f.winkel, f.x, f.y);
    EXPECT_EQ(rahmen(Rot), f.rahmen);
    EXPECT_EQ(rot(f.ix, f.iy), f.innengefuellt);
  }
}

TEST_F(Begrenzung, NoneAndUnknownKindsDrawNothing) {
  for (uint8_t art : {3, 4, 255}) {
    zeichnen(art, 1, 8, 0, 32, 32);
    EXPECT_EQ(zaehlen(Rot), 0) << int(art);
  }
}

// ------------------------------------------------------------------ linear dimensions

// A horizontal dimension from (10, 40) to (50, 40) measuring (10, 55)-(50, 55):
// value "40.00", 20 x 9 pixels, centred above the line at (20, 30).
class Linearbemassung : public kv::test::Bemassungsbild {
 protected:
  double zoom = 1;
  void zeichnen(uint8_t art = 3, int32_t farbe = Rot) {
    bemassungzeichnen(c, art, 10, 40, 50, 40, 10, 55, 50, 55, 1, farbe, 1.0, zoom);
  }
  // The value text of a dimension from (10, 40) measuring a line of `gemessen`.
  std::string wert(double linie, double gemessen, uint8_t art = 3) {
    c.texte.clear();
    bemassungzeichnen(c, art, 10, 40, 10 + linie, 40, 10, 55, 10 + gemessen, 55, 1, Rot, 1.0, 1.0);
    return c.texte.empty() ? std::string("<kein Text>") : c.texte[0].text;
  }
};

TEST_F(Linearbemassung, DimensionLineAndExtensionLines) {
  struct Fall {
    float laenge;      // Hilfslaenge2
    int32_t unterste;  // lowest pixel of the extension lines below the line (40: none)
  };
  for (const Fall& f : {Fall{5, 44}, Fall{0, 40}, Fall{-1, 54}}) {
    SCOPED_TRACE(f.laenge);
    bild = kv::platform::Image(64, 64);
    Masspfeilart2 = 3;
    Hilfsueberstand2 = 2;
    Hilfslaenge2 = f.laenge;
    zeichnen();
    for (int32_t x = 10; x <= 49; ++x) EXPECT_TRUE(rot(x, 40)) << x;
    EXPECT_TRUE(leer(9, 40));
    EXPECT_TRUE(leer(51, 40));
    for (int32_t x : {10, 50}) {
      EXPECT_TRUE(leer(x, 37));  // overshoot of 2 above the line
      EXPECT_TRUE(rot(x, 38));
      EXPECT_TRUE(rot(x, 39));
      for (int32_t y = 41; y <= f.unterste; ++y) EXPECT_TRUE(rot(x, y)) << x << "," << y;
      EXPECT_TRUE(leer(x, std::max(41, f.unterste + 1))) << x;
    }
    // below the line only the extension lines
    EXPECT_EQ(zaehlen(Rot, 0, 41, 63, 63), 2 * (f.unterste - 40));
  }
}

TEST_F(Linearbemassung, ValueTextAboveOnAndBelowTheLine) {
  struct Fall {
    uint8_t lage;
    int32_t y;  // top of the text
  };
  Masspfeilart2 = 3;
  Masstexteditiert = 1;  // the value in the edit colour, apart from the lines
  for (const Fall& f : {Fall{0, 30}, Fall{1, 36}, Fall{2, 41}}) {
    SCOPED_TRACE(int(f.lage));
    bild = kv::platform::Image(64, 64);
    c.texte.clear();
    Masszahlposition2 = f.lage;
    zeichnen();
    ASSERT_EQ(c.texte.size(), 1u);
    EXPECT_EQ(c.texte[0].text, "40.00");
    EXPECT_EQ(c.texte[0].x, 20);
    EXPECT_EQ(c.texte[0].y, f.y);
    EXPECT_EQ(c.texte[0].escapement, 0);
    const Rect text = rahmen(Gruen);
    EXPECT_GE(text.left, 20);
    EXPECT_LE(text.right, 39);
    if (f.lage == 0) EXPECT_LT(text.bottom, 40);
    if (f.lage == 2) EXPECT_GT(text.top, 40);
    if (f.lage == 1) {
      // the line is split around the text, half a millimetre to spare
      EXPECT_LT(text.top, 40);
      EXPECT_GT(text.bottom, 40);
      for (int32_t x = 10; x <= 19; ++x) EXPECT_TRUE(rot(x, 40)) << x;
      for (int32_t x = 20; x <= 43; ++x) EXPECT_FALSE(rot(x, 40)) << x;
      for (int32_t x = 46; x <= 50; ++x) EXPECT_TRUE(rot(x, 40)) << x;
    } else {
      for (int32_t x = 10; x <= 49; ++x) EXPECT_TRUE(rot(x, 40)) << x;
    }
  }
}

TEST_F(Linearbemassung, TerminatorsAtBothEnds) {
  struct Fall {
    uint8_t art, gefuellt;
    std::vector<std::pair<int, int>> gesetzt, leer;  // at P1; P2 holds the same turned by 180 degrees
  };
  const Fall faelle[] = {
      {0, 1, {{18, 38}, {18, 42}, {17, 41}}, {{19, 38}, {9, 41}, {18, 43}}},  // arrows pointing outwards
      {0, 0, {{18, 38}, {18, 42}}, {{17, 41}, {19, 38}}},                     // outlines
      {1, 0, {{7, 43}, {12, 38}}, {{8, 38}, {12, 42}}},                       // slashes "/"
      {2, 1, {{8, 42}}, {{15, 35}}},                                      // filled circles
      {2, 0, {}, {{8, 42}}},
  };
  Masstexteditiert = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "art " << int(f.art) << " gefuellt " << int(f.gefuellt));
    bild = kv::platform::Image(64, 64);
    Masspfeilart2 = f.art;
    Pfeilgefuellt = f.gefuellt;
    zeichnen();
    for (auto [x, y] : f.gesetzt) {
      EXPECT_TRUE(rot(x, y)) << x << "," << y;
      EXPECT_TRUE(rot(60 - x, 80 - y)) << 60 - x << "," << 80 - y;
    }
    for (auto [x, y] : f.leer) {
      EXPECT_FALSE(rot(x, y)) << x << "," << y;
      EXPECT_FALSE(rot(60 - x, 80 - y)) << 60 - x << "," << 80 - y;
    }
    // something of the terminator off the line at both ends
    EXPECT_GT(zaehlen(Rot, 0, 34, 29, 39) + zaehlen(Rot, 0, 41, 29, 46), 0);
    EXPECT_GT(zaehlen(Rot, 31, 34, 63, 39) + zaehlen(Rot, 31, 41, 63, 46), 0);
  }
  // without terminators only the line itself
  bild = kv::platform::Image(64, 64);
  Masspfeilart2 = 3;
  zeichnen();
  EXPECT_EQ(zaehlen(Rot, 0, 34, 63, 46), 40);
}

TEST_F(Linearbemassung, TerminatorSizeInMillimetres) {
  // 4 mm at 0.5 mm per pixel: 8 pixels long, 4 wide
  Pfeilgroesse2 = 4;
  zoom = 0.5;
  Masstexteditiert = 1;
  zeichnen();
  for (int32_t x : {18, 42}) {
    EXPECT_TRUE(rot(x, 38)) << x;
    EXPECT_TRUE(rot(x, 42)) << x;
    EXPECT_FALSE(rot(x, 37)) << x;
    EXPECT_FALSE(rot(x, 43)) << x;
  }
  EXPECT_FALSE(rot(19, 38));
  EXPECT_FALSE(rot(41, 42));
}

TEST_F(Linearbemassung, NoRoomPutsTheTextBesideTheLine) {
  // line 40 pixels, terminators 8, text 20 pixels wide
  struct Fall {
    uint8_t art;
    int32_t x;          // start of the text
    bool pfeilaussen;   // arrows on stubs outside, pointing inwards
  };
  Platzmangelrechts2 = 1;
  Masstexteditiert = 1;
  for (const Fall& f : {Fall{0, 52, true}, Fall{1, 20, false}}) {
    SCOPED_TRACE(int(f.art));
    bild = kv::platform::Image(64, 64);
    c.texte.clear();
    Masspfeilart2 = f.art;
    zeichnen();
    ASSERT_FALSE(c.texte.empty());
    EXPECT_EQ(c.texte[0].x, f.x);
    EXPECT_EQ(c.texte[0].y, 30);
    if (f.pfeilaussen) {
      EXPECT_TRUE(rot(6, 41));   // body left of P1
      EXPECT_TRUE(rot(54, 39));  // body right of P2
      EXPECT_FALSE(rot(17, 41));
      EXPECT_TRUE(rot(2, 40));   // stub of 2A
    }
  }
}

TEST_F(Linearbemassung, PenWidthsOnlyWhilePensAreShown) {
  Masspfeilart2 = 3;
  Masstexteditiert = 1;
  Stiftpixelbreite[1] = 3;
  for (uint8_t anzeige : {0, 1}) {
    bild = kv::platform::Image(64, 64);
    Stiftanzeige = anzeige;
    zeichnen();
    EXPECT_EQ(zaehlen(Rot, 30, 34, 30, 46), anzeige ? 3 : 1);
  }
}

TEST_F(Linearbemassung, BlinkPhaseDrawsEverythingWhite) {
  Blinkphase = 1;
  Toleranzoben = "0.1";
  zeichnen();
  EXPECT_EQ(zaehlen(Rot), 0);
  EXPECT_GT(zaehlen(0xFFFFFF), 40);
  ASSERT_EQ(c.texte.size(), 2u);
  for (const auto& t : c.texte) EXPECT_EQ(t.farbe, 0xFFFFFFu);
}

TEST_F(Linearbemassung, NumberTexts) {
  struct Fall {
    char trenner;
    uint8_t format, keinenullen;
    double linie, gemessen;
    const char* text;
  };
  const Fall faelle[] = {
      {'.', 2, 0, 12.5, 12.5, "12.50"},     {',', 2, 0, 12.5, 12.5, "12,50"},
      {'.', 2, 1, 12.5, 12.5, "12.5"},      {',', 2, 1, 12.5, 12.5, "12,5"},
      {'.', 0, 0, 12, 12, "12"},            {'.', 3, 1, 12.3456, 12.3456, "12.346"},
      {'.', 7, 0, 125, 125, "12.50"},       // format 7: two decimals in centimetres
      {'.', 2, 0, 100, 100.2, "100.00"},    // a projection shows the dimension line
      {'.', 2, 0, 100, 100.05, "100.05"},   // within 0.1 % the measured value
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    kv::core::setzedezimaltrennzeichen(f.trenner);
    Masszahlformat = f.format;
    Keinenullen2 = f.keinenullen;
    EXPECT_EQ(wert(f.linie, f.gemessen), f.text);
    EXPECT_EQ(Masseinheit, 1);  // the centimetres do not outlive the dimension
    EXPECT_EQ(Einheitenfaktor, 1.0);
  }
}

TEST_F(Linearbemassung, PrefixesAndTextBefore) {
  ZeichenR = ZeichenD = ZeichenM = ZeichenDurchmesser = Zeichentilde = 1;
  Vortext2 = "ca";
  EXPECT_EQ(wert(12.5, 12.5, 5), "ca MØD~12.50");  // diameter
  EXPECT_EQ(wert(12.5, 12.5, 6), "ca MR~12.50");   // radius
  EXPECT_EQ(wert(12.5, 12.5, 3), "ca M~12.50");
}

TEST_F(Linearbemassung, PreparedValueText) {
  struct Fall {
    char trenner;
    uint8_t format;
    const char* eingabe;
    const char* text;
  };
  for (const Fall& f : {Fall{',', 1, "12,5", "12,5"}, Fall{',', 3, "12,5", "12,500"},
                        Fall{',', 4, "2,45", "2,45"}}) {
    SCOPED_TRACE(f.eingabe);
    kv::core::setzedezimaltrennzeichen(f.trenner);
    Masszahlformat = f.format;
    Eingabetext = f.eingabe;
    EXPECT_EQ(wert(40, 40), f.text);
  }
}

TEST_F(Linearbemassung, PreparedTextThatIsNoNumberEndsTheDimension) {
  Massversatz = 5;
  Eingabetext = "abc";
  zeichnen();
  EXPECT_TRUE(c.texte.empty());
  EXPECT_EQ(zaehlen(Rot), 0);
  EXPECT_EQ(Masseinheit, 1);
  EXPECT_EQ(Einheitenfaktor, 1.0);
  EXPECT_EQ(Massversatz, 0.0);
}

TEST_F(Linearbemassung, TolerancesBehindTheValue) {
  struct Fall {
    const char *oben, *unten;
    uint8_t plusminus, nichthoch;
    const char* obentext;
    int32_t obeny;  // value text at (20, 30), tolerances start at x 40
  };
  const Fall faelle[] = {
      {"0.1", "", 1, 0, "±0.1", 28},   // single, raised
      {"0.1", "", 1, 1, "±0.1", 30},   // single, level with the value
      {"0.1", "0.2", 1, 0, "0.1", 28}, // two lines: no "±"
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.obentext);
    c.texte.clear();
    Toleranzoben = f.oben;
    Toleranzunten = f.unten;
    Toleranzplusminus = f.plusminus;
    Toleranznichthoch = f.nichthoch;
    zeichnen();
    ASSERT_EQ(c.texte.size(), std::string(f.unten).empty() ? 2u : 3u);
    EXPECT_EQ(c.texte[1].text, f.obentext);
    EXPECT_EQ(c.texte[1].x, 40);
    EXPECT_EQ(c.texte[1].y, f.obeny);
    EXPECT_EQ(c.texte[1].zellhoehe, 7);  // 6-pixel font
    if (c.texte.size() == 3) {
      EXPECT_EQ(c.texte[2].text, f.unten);
      EXPECT_EQ(c.texte[2].x, 40);
      EXPECT_EQ(c.texte[2].y, 35);
    }
  }
}

TEST_F(Linearbemassung, AfterTextFollowsValueAndTolerances) {
  Einheitanzeigen = 1;
  Nachtext2 = "x";
  Toleranzoben = "0.1";  // 3 characters of 3 pixels
  zeichnen();
  ASSERT_EQ(c.texte.size(), 3u);
  EXPECT_EQ(c.texte[2].text, " mm x");
  EXPECT_EQ(c.texte[2].x, 20 + 20 + 9);
  EXPECT_EQ(c.texte[2].y, 30);
}

TEST_F(Linearbemassung, SmallFontsLeaveOutValueAndAfterTextButNotTolerances) {
  struct Fall {
    float hoehe;
    size_t texte;
  };
  Nachtext2 = "x";
  Toleranzoben = "0.1";
  for (const Fall& f : {Fall{2.2f, 1}, Fall{2.9f, 3}}) {  // 3 and 4 pixels
    SCOPED_TRACE(f.hoehe);
    c.texte.clear();
    Masstexthoehe2 = f.hoehe;
    zeichnen();
    ASSERT_EQ(c.texte.size(), f.texte);
    EXPECT_EQ(c.texte[f.texte == 1 ? 0 : 1].text, "0.1");
  }
}

TEST_F(Linearbemassung, ColoursOfEditedNumbers) {
  struct Fall {
    CanvasRole rolle;
    uint8_t drucken, ausgegraut, art, darstellung;
    int32_t wertfarbe, toleranzfarbe;
  };
  const Fall faelle[] = {
      {CanvasRole::BackBuffer, 0, 0, 3, 0, Gruen, Gruen},
      {CanvasRole::Printer, 0, 0, 3, 0, Grau, Grau},     // printed in the dimension colour
      {CanvasRole::PrintBand, 1, 0, 3, 0, Gruen, Gruen}, // unless the edit colour is printed
      {CanvasRole::BackBuffer, 0, 1, 3, 0, Grau, Gruen}, // a greyed layer keeps its grey value
      {CanvasRole::BackBuffer, 0, 0, 2, 1, Grau, Gruen}, // opening heights
  };
  Masstexteditiert = 1;
  Toleranzoben = "0.1";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << int(f.rolle) << " " << int(f.ausgegraut) << " " << int(f.art));
    c.texte.clear();
    c.setRole(f.rolle);
    Editfarbedrucken = f.drucken;
    Farbeausgegraut = f.ausgegraut;
    Kotendarstellung = f.darstellung;
    zeichnen(f.art, Grau);
    ASSERT_EQ(c.texte.size(), 2u);
    EXPECT_EQ(c.texte[0].farbe, Color(f.wertfarbe));
    EXPECT_EQ(c.texte[1].farbe, Color(f.toleranzfarbe));
  }
}

TEST_F(Linearbemassung, BackgroundStyleFillsTheTextCell) {
  constexpr int32_t Blau = 0xFF0000;
  Masspfeilart2 = 3;
  Masshintergrundfarbe = Blau;
  for (uint8_t stil : {0, 16}) {
    bild = kv::platform::Image(64, 64);
    Masstextstil = stil;
    zeichnen();
    if (stil == 16) {
      // the cell of "40.00" at (20, 30), 20 x 9 pixels, behind the glyphs
      EXPECT_EQ(rahmen(Blau), (Rect{20, 30, 39, 38}));
    } else {
      EXPECT_EQ(zaehlen(Blau), 0);
    }
    EXPECT_EQ(c.brush().style, kv::platform::BrushStyle::Solid);  // set back after the text
  }
}

TEST_F(Linearbemassung, RadiusHasOneTerminatorAndNoExtensionLines) {
  Hilfsueberstand2 = 2;
  Hilfslaenge2 = 5;
  Masstexteditiert = 1;
  zeichnen(6);
  EXPECT_TRUE(rot(42, 38));   // arrow at P2
  EXPECT_FALSE(rot(18, 38));  // none at P1
  EXPECT_FALSE(rot(10, 44));  // no extension lines
  EXPECT_FALSE(rot(50, 44));
}

TEST_F(Linearbemassung, HiddenDimensionLineKeepsTheTexts) {
  Ohnemasslinie2 = 1;
  Hilfsueberstand2 = 2;
  Hilfslaenge2 = 5;
  Masstexteditiert = 1;
  zeichnen();
  EXPECT_EQ(zaehlen(Rot), 0);
  ASSERT_EQ(c.texte.size(), 1u);
  EXPECT_EQ(c.texte[0].text, "40.00");
}

// ------------------------------------------------------------------ dimension arrows

class Masspfeil : public kv::test::Bemassungsbild {
 protected:
  // Measured (10, 50)-(30, 50): value "20.00".
  void zeichnen(uint8_t art, double kx, double ky, double ex, double ey) {
    masspfeilzeichnen(c, art, 10, 50, 30, 50, kx, ky, ex, ey, 1, Rot, 1.0, 1.0);
  }
};

TEST_F(Masspfeil, TipOnTheMiddleOrOnTheSecondPoint) {
  struct Fall {
    uint8_t art;
    double masslaenge;
    std::vector<std::pair<int, int>> gesetzt, leer;
  };
  const Fall faelle[] = {
      {7, 0, {{20, 50}, {20, 46}}, {{30, 50}}},       // midpoint, leader straight up
      {8, 0, {{30, 50}}, {{20, 50}, {20, 46}}},       // second point
      {9, 0, {{30, 50}}, {{20, 50}}},
      {7, 5, {{20, 45}, {20, 41}}, {{20, 47}, {20, 50}}},  // tip set back towards the knee
  };
  Masstexteditiert = 1;
  ZeichenR = ZeichenDurchmesser = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << int(f.art) << " " << f.masslaenge);
    bild = kv::platform::Image(64, 64);
    c.texte.clear();
    Masslaenge2 = f.masslaenge;
    zeichnen(f.art, 20, 20, 50, 20);
    for (auto [x, y] : f.gesetzt) EXPECT_TRUE(rot(x, y)) << x << "," << y;
    for (auto [x, y] : f.leer) EXPECT_FALSE(rot(x, y)) << x << "," << y;
    ASSERT_FALSE(c.texte.empty());
    EXPECT_EQ(c.texte[0].text, f.art == 8 ? "R20.00" : f.art == 9 ? "Ø20.00" : "20.00");
  }
}

TEST_F(Masspfeil, TextEndsOrStartsAtTheEndPoint) {
  struct Fall {
    double kx, ex;
    uint8_t lage;
    int32_t x, y;
  };
  for (const Fall& f : {Fall{20, 50, 0, 30, 10}, Fall{50, 20, 0, 20, 10}, Fall{20, 50, 1, 30, 16}}) {
    c.texte.clear();
    Masszahlposition2 = f.lage;
    zeichnen(7, f.kx, 20, f.ex, 20);
    ASSERT_FALSE(c.texte.empty());
    EXPECT_EQ(c.texte[0].x, f.x);
    EXPECT_EQ(c.texte[0].y, f.y);
    EXPECT_EQ(c.texte[0].escapement, 0);
  }
}

TEST_F(Masspfeil, TextOnTheLineCutsTheSecondLine) {
  Masszahlposition2 = 1;
  Masstexteditiert = 1;
  zeichnen(7, 20, 20, 50, 20);
  for (int32_t x = 20; x <= 29; ++x) EXPECT_TRUE(rot(x, 20)) << x;
  for (int32_t x = 30; x <= 50; ++x) EXPECT_FALSE(rot(x, 20)) << x;
}

TEST_F(Masspfeil, UnfilledArrowIsOpen) {
  // leader straight up from (20, 50): arrow base at y 42 from x 18 to 22
  Pfeilgefuellt = 0;
  Masstexteditiert = 1;
  zeichnen(7, 20, 20, 50, 20);
  EXPECT_TRUE(rot(18, 42));
  EXPECT_TRUE(rot(21, 46));  // second stroke towards (22, 42)
  EXPECT_FALSE(rot(21, 42));
  // while the terminator of a dimension line is closed
  bild = kv::platform::Image(64, 64);
  c.setPenColor(Rot);
  massbegrenzungzeichnen(c, 0, 0, 8, 90, 20, 50);
  EXPECT_TRUE(rot(21, 42));
}

// ------------------------------------------------------------------ damaged records

TEST(Bemassungsrenderer, DamagedValuesDoNotStopTheRepaint) {
  kv::test::massstilvorgeben();
  kv::platform::Image bild(32, 32);
  kv::platform::RasterCanvas c(bild);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double gross = 1e300;
  Pfeilstift2 = 200;  // beyond the pen table
  Hilfsstift2 = 250;
  Massymbolgroesse = 1e12;
  for (double v : {nan, gross, -gross}) {
    for (uint8_t art = 1; art <= 6; ++art) bemassungzeichnen(c, art, v, 1, 5, v, 1, 1, v, 5, 1, Rot, 1, 1);
    for (uint8_t art = 7; art <= 9; ++art) masspfeilzeichnen(c, art, v, 1, 5, v, 1, 1, v, 5, 1, Rot, 1, 1);
    winkelbemassungzeichnen(c, 10, v, 1, 5, v, 1, 1, v, 5, 1, Rot, 1);
    bogenlaengenbemassungzeichnen(c, 11, v, 1, 5, v, 1, 1, v, 5, 1, Rot, 1, 1);
    winkelbemassungzeichnen2(c, 14, v, 1, 5, v, 1, 1, v, 5, 1, Rot, 1);
    for (uint8_t art : {12, 13}) {
      Kotendarstellung = art == 13;
      kotenbemassungzeichnen(c, art, v, 1, 5, v, 1, 1, 5, 5, 1, Rot, 1, 1);
    }
  }
  SUCCEED();
}

}  // namespace
