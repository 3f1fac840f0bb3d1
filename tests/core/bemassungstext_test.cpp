#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/zahlformat.h"
#include "core/markierung.h"
#include "core/trigonometrie.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// Current-dimension settings of a plain dimension: zoom 1, mm, scale 1, a
// font 10 pixels high (the deterministic measure: 5 pixels per character).
class Bemassungstext : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  // An empty drawing in a view at zoom 1, origin 0: the boxes below are
  // counted in its pixels.
  static void leer() {
    kv::test::leerezeichnung();
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
  }
  void SetUp() override {
    leer();
    kv::core::textmessungzuruecksetzen();
    Zeichenflaechenleinwand = nullptr;
    trenner_ = dezimaltrennzeichen();
    setzedezimaltrennzeichen('.');
    Massstab = 1;
    Einheitenfaktor = 1;
    Masseinheit = 1;
    Einheitentext = "mm";
    Masszahlformat = 0;
    Dezimalanzeige = 0;
    Einheitanzeigen = 0;
    Eingabetext.clear();
    Toleranzoben.clear();
    ZeichenR = ZeichenD = ZeichenDurchmesser = ZeichenM = Zeichentilde = Gradzeichen = 0;
    Keinenullen2 = 0;
    Vortext2.clear();
    Nachtext2.clear();
    Masstexthoehe2 = 7.25f;  // 10 pixels
    Masstextstil = 0;
    Massschriftart2 = "Arial";
    Masszahlposition2 = 0;
    Masspfeilart2 = 0;
    Pfeilgroesse2 = 8;
    Platzmangelrechts2 = 0;
    Massversatz = 0;
    Masstextpositionx = Masstextpositiony = 0;
    Massueberstand2 = 0;
    Hilfsueberstand2 = 0;
    Hilfslaenge2 = 0;
    Kotendarstellung = 0;
    Massymbolgroesse = 4;
    Waagerechtemasszahl = 0;
    Planteilmassstab.fill(0);
    Planteileinheitaktiv = 0;
    Bemassungrohwert = 0;
    Editiertebemassung = 0;
    kv::core::grenzenzuruecksetzen();
  }
  void TearDown() override {
    setzedezimaltrennzeichen(trenner_);
    kv::core::textmessungzuruecksetzen();
  }

  char trenner_ = '.';
};

struct Ecken {
  double x[4], y[4];
};

// The text box of a dimension as written into the point buffer.
Ecken textrahmen(uint8_t art, double x1, double y1, double x2, double y2, double x3 = 0, double y3 = 0,
                 double x4 = 0, double y4 = 0) {
  Punktanzahl = 0;
  bemassungstextrahmen(art, x1, y1, x2, y2, x3, y3, x4, y4);
  EXPECT_EQ(Punktanzahl, 5);
  EXPECT_EQ(Punktx[5], Punktx[1]);
  EXPECT_EQ(Punkty[5], Punkty[1]);
  Ecken e;
  for (int k = 0; k < 4; ++k) {
    e.x[k] = Punktx[k + 1];
    e.y[k] = Punkty[k + 1];
  }
  return e;
}

void eckenpruefen(const Ecken& ist, const Ecken& soll, const char* fall) {
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(ist.x[k], soll.x[k], 1e-6) << fall << " corner " << k;
    EXPECT_NEAR(ist.y[k], soll.y[k], 1e-6) << fall << " corner " << k;
  }
}

TEST_F(Bemassungstext, LinearValueTexts) {
  struct Fall {
    uint8_t art, format, einheit;
    double laenge, faktor;
    uint8_t praefixe;  // bits: 1 R, 2 D, 4 Ø, 8 M, 16 ~
    bool einheitanzeigen;
    const char* eingabe;
    const char* toleranz;
    const char* text;
  } faelle[] = {
      {2, 0, 1, 1234.56, 1, 0, false, "", "", "1235"},
      {2, 2, 1, 1234.567, 1, 0, false, "", "", "1234.57"},
      {2, 3, 1, 1234.5, 1, 0, false, "", "", "1234.5"},  // plain number, no trailing zeros
      {2, 1, 2, 1234.56, 0.1, 0, true, "", "", "123.5 cm"},
      {5, 0, 1, 20, 1, 31, false, "", "", "~MØD20"},
      {9, 0, 1, 20, 1, 31, false, "", "", "~MØD20"},
      {6, 0, 1, 20, 1, 31, false, "", "", "~MR20"},
      {2, 0, 1, 20, 1, 31, false, "", "", "~M20"},
      {2, 2, 1, 20, 1, 31, true, "2.45", "5", "2.45 mm5"},  // prepared text: no prefixes
      {2, 0, 5, 63.5, 0.03937, 0, false, "", "", "2 1/2"},  // inch, fractions
  };
  for (const Fall& f : faelle) {
    Masszahlformat = f.format;
    Masseinheit = f.einheit;
    Einheitenfaktor = f.faktor;
    Einheitentext = f.einheit == 2 ? "cm" : "mm";
    ZeichenR = f.praefixe & 1;
    ZeichenD = (f.praefixe >> 1) & 1;
    ZeichenDurchmesser = (f.praefixe >> 2) & 1;
    ZeichenM = (f.praefixe >> 3) & 1;
    Zeichentilde = (f.praefixe >> 4) & 1;
    Einheitanzeigen = f.einheitanzeigen;
    Eingabetext = f.eingabe;
    Toleranzoben = f.toleranz;
    EXPECT_EQ(bemassungsmesstext(f.art, 10, 10, 10 + f.laenge, 10), f.text) << f.text;
  }
}

TEST_F(Bemassungstext, LevelTexts) {
  struct Fall {
    double y1, y2;
    const char* eingabe;
    uint8_t format, keinenullen;
    char trenner;
    const char* vortext;
    const char* text;
  } faelle[] = {
      {0, 1250, "", 2, 0, '.', "", "-1.25"},      // marked point below the reference
      {1250, 0, "", 2, 0, '.', "", "+1.25"},
      {0, 0, "", 3, 0, '.', "", "±0.00"},         // measured: always two decimals
      {0, 0, "1.5", 0, 0, '.', "", "±0"},         // edited: the number format's decimals
      {0, 0, "1.5", 3, 0, '.', "", "±0.000"},
      {0, 0, "+1.20", 4, 0, '.', "", "±0.00"},    // architect's notation
      {1500, 0, "-1.5", 1, 0, '.', "", "+1.5"},   // the stored sign is replaced by the geometry's
      {1250, 0, "", 3, 1, '.', "", "+1.25"},      // no trailing zeros
      {1250, 0, "", 7, 0, '.', "", "+125.00"},    // centimetres with two decimals
      {0, 1250, "", 2, 0, ',', "OK", "OK -1,25"},
      {0, 0, "", 2, 0, ',', "", "±0,00"},
  };
  for (const Fall& f : faelle) {
    Einheitenfaktor = 0.001;
    Masseinheit = 3;
    Masszahlformat = f.format;
    Keinenullen2 = f.keinenullen;
    setzedezimaltrennzeichen(f.trenner);
    Vortext2 = f.vortext;
    Eingabetext = f.eingabe;
    std::string nachtext;
    EXPECT_EQ(kotenmesstext(0, f.y1, 0, f.y2, nachtext), f.text) << f.text;
  }
  Einheitanzeigen = 1;
  Einheitentext = "m";
  Nachtext2 = "FFB";
  Masszahlformat = 2;
  std::string nachtext;
  kotenmesstext(0, 0, 0, 100, nachtext);
  EXPECT_EQ(nachtext, " m FFB");
  Masszahlformat = 4;
  Eingabetext = "+1.20";
  kotenmesstext(0, 0, 0, 100, nachtext);
  EXPECT_EQ(nachtext, " FFB");  // no unit in architect's notation
}

TEST_F(Bemassungstext, AngleTexts) {
  EXPECT_EQ(winkelmesstext(0, 0, 100, 0, 0, -100), " 90 ");
  Gradzeichen = 1;
  Zeichentilde = 1;
  Masszahlformat = 1;
  EXPECT_EQ(winkelmesstext(0, 0, 100, 0, -100, -100), "~ 135 º");
  Masszahlformat = 4;  // counts as two decimals
  EXPECT_EQ(winkelmesstext(0, 0, 100, 0, 100, -57.735026919), "~ 30 º");
  Eingabetext = "45";
  EXPECT_EQ(winkelmesstext(0, 0, 100, 0, 0, -100), "45");
}

TEST_F(Bemassungstext, TextBoxFollowsTheLineDirectionAndPosition) {
  // "100": 15 pixels wide, 10 high; the box is 1.1 times that.
  const Ecken waagerecht = {{42.5, 59, 59, 42.5}, {89, 89, 100, 100}};
  eckenpruefen(textrahmen(2, 0, 100, 100, 100), waagerecht, "horizontal");
  // Right to left reads left to right, above the line.
  eckenpruefen(textrahmen(2, 100, 100, 0, 100), waagerecht, "reversed");
  // Downwards (270 degrees) is turned to read upwards, on the left side.
  eckenpruefen(textrahmen(2, 0, 0, 0, 100), {{-11, -11, 0, 0}, {57.5, 41, 41, 57.5}}, "vertical");
  // 45 degrees: "141".
  const Ecken schraeg = textrahmen(2, 0, 0, 100, -100);
  EXPECT_NEAR(schraeg.x[0], 36.918524548, 1e-6);
  EXPECT_NEAR(schraeg.y[0], -52.474873734, 1e-6);
  EXPECT_NEAR(schraeg.x[2], 56.363961031, 1e-6);
  EXPECT_NEAR(schraeg.y[2], -56.363961031, 1e-6);

  Masszahlposition2 = 1;
  eckenpruefen(textrahmen(2, 0, 100, 100, 100), {{42.5, 59, 59, 42.5}, {95, 95, 106, 106}}, "on the line");
  Masszahlposition2 = 2;
  eckenpruefen(textrahmen(2, 0, 100, 100, 100), {{42.5, 59, 59, 42.5}, {101, 101, 112, 112}}, "below");

  // A manual position moves the whole box, whatever the position setting.
  Masstextpositionx = 500;
  Masstextpositiony = 400;
  Bildursprungx = 10;
  Bildursprungy = 20;
  eckenpruefen(textrahmen(2, 0, 100, 100, 100), {{510, 526.5, 526.5, 510}, {420, 420, 431, 431}}, "manual");
}

TEST_F(Bemassungstext, TextBesideAShortLine) {
  Eingabetext = "1234";  // 20 pixels on a line of 40, terminators of 8 pixels
  struct Fall {
    uint8_t art, platzmangel, pfeilart, position;
    float groesse;
    double versatz;
    double x1, x2;
    double eckex, eckey;
    const char* name;
  } faelle[] = {
      {2, 0, 0, 0, 8, 0, 0, 40, 10, -11, "room on: centred"},
      {2, 1, 0, 0, 8, 0, 0, 40, 41.5, -11, "arrows: beside"},
      {2, 1, 1, 0, 8, 0, 0, 40, 10, -11, "slashes: fits"},
      {2, 1, 0, 1, 8, 0, 0, 40, 57.5, -5, "on the line, arrows"},
      {2, 1, 2, 1, 14, 0, 0, 40, 55.5, -5, "on the line, circles"},
      {6, 1, 0, 0, 8, 0, 40, 0, -28, -11, "turned radius: outer side"},
      {2, 1, 0, 0, 8, 2, 0, 40, 12, -11, "a text shift keeps it inside"},
  };
  for (const Fall& f : faelle) {
    Platzmangelrechts2 = f.platzmangel;
    Masspfeilart2 = f.pfeilart;
    Masszahlposition2 = f.position;
    Pfeilgroesse2 = f.groesse;
    Massversatz = f.versatz;
    const Ecken e = textrahmen(f.art, f.x1, 0, f.x2, 0);
    EXPECT_NEAR(e.x[0], f.eckex, 1e-9) << f.name;
    EXPECT_NEAR(e.y[0], f.eckey, 1e-9) << f.name;
  }
}

TEST_F(Bemassungstext, InstalledMeasureAndZoom) {
  kv::core::textmessung().breite = [](kv::platform::Canvas*, const kv::platform::LogFont& s, const std::string&) {
    return s.lfEscapement == 0 && s.lfFaceName == "Arial" ? 40 : 1;
  };
  eckenpruefen(textrahmen(2, 0, 100, 100, 100), {{30, 74, 74, 30}, {89, 89, 100, 100}}, "hook");
  kv::core::textmessungzuruecksetzen();

  // Zoom 2: pixel units, results back in world units; the font is 5 pixels,
  // "200" 6 pixels wide.
  Zoomfaktor = 2;
  eckenpruefen(textrahmen(2, 0, 200, 200, 200), {{94, 107.2, 107.2, 94}, {189, 189, 200, 200}}, "zoom");
  Zoomfaktor = 0;
  Punktanzahl = 0;
  bemassungstextrahmen(2, 0, 0, 100, 0, 0, 0, 0, 0);
  EXPECT_EQ(Punktanzahl, 0);
}

TEST_F(Bemassungstext, LinearBoundsWithExtensionLines) {
  Massueberstand2 = 3;
  Hilfsueberstand2 = 2;
  Hilfslaenge2 = 5;
  bemassunggrenzenerweitern(2, 0, 0, 100, 0, 0, 50, 100, 60);
  EXPECT_DOUBLE_EQ(Rahmenlinks, -3);
  EXPECT_DOUBLE_EQ(Rahmenrechts, 103);
  EXPECT_DOUBLE_EQ(Rahmenunten, -11);
  EXPECT_DOUBLE_EQ(Rahmenoben, 5);

  kv::core::grenzenzuruecksetzen();
  Hilfslaenge2 = -1;  // down to the measured points
  bemassunggrenzenerweitern(2, 0, 0, 100, 0, 0, 50, 100, 60);
  EXPECT_DOUBLE_EQ(Rahmenoben, 60);

  // A radius whose text stands beside the line: 2r beyond the end.
  kv::core::grenzenzuruecksetzen();
  Massueberstand2 = 0;
  Platzmangelrechts2 = 1;
  Eingabetext = "1234";
  bemassunggrenzenerweitern(6, 0, 0, 40, 0, 0, 0, 40, 0);
  EXPECT_DOUBLE_EQ(Rahmenrechts, 41.5 + 22);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 0);
}

TEST_F(Bemassungstext, LevelBounds) {
  // Reference 1.2 m below the marked point; mark above its reference line.
  Einheitenfaktor = 0.001;
  Masseinheit = 3;
  Masszahlformat = 2;
  Einheitentext = "m";
  const double p[8] = {0, 0, 0, -1200, 0, 100, 50, 80};
  const double basis = 100 - 2 * std::sqrt(3.0);
  // "+1.20" and the after-text " ": 30 pixels.
  eckenpruefen(textrahmen(12, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]),
               {{48, 81, 81, 48}, {basis - 11, basis - 11, basis, basis}}, "above");
  kotenbemassunggrenzenerweitern(12, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 0);  // the reference line's start
  EXPECT_DOUBLE_EQ(Rahmenrechts, 81);
  EXPECT_NEAR(Rahmenunten, basis - 11, 1e-9);
  EXPECT_DOUBLE_EQ(Rahmenoben, 100);

  // Below the reference line the text goes under the triangle.
  const Ecken unten = textrahmen(13, 0, 0, 0, 1200, 0, 100, 50, 120);
  EXPECT_NEAR(unten.x[0], 48, 1e-9);
  EXPECT_NEAR(unten.y[0], 100 + 2 * std::sqrt(3.0) + 1, 1e-9);

  // Centimetre formats are given back after the call.
  Masszahlformat = 7;
  kotenbemassunggrenzenerweitern(12, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_EQ(Masszahlformat, 7);
  EXPECT_EQ(Einheitenfaktor, 0.001);
  EXPECT_EQ(Masseinheit, 3);
}

TEST_F(Bemassungstext, AngleBounds) {
  // Vertex (200, 300), legs of 60 pixels at 0 and 90 degrees; " 90 " is 20 pixels.
  Masstextpositionx = 200;
  Masstextpositiony = 300;
  winkelbemassunggrenzenerweitern(0, 0, 100, 0, 0, -100, 60, 0);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 200);
  EXPECT_DOUBLE_EQ(Rahmenrechts, 260);
  EXPECT_DOUBLE_EQ(Rahmenunten, 240);
  EXPECT_NEAR(Rahmenoben, 301, 1e-9);  // the text box under the first leg's end

  // Legs at 90 and 180: the text goes along the horizontal second leg only
  // with "waagerechte Maßzahl wenn möglich".
  kv::core::grenzenzuruecksetzen();
  winkelbemassunggrenzenerweitern(0, 0, 0, -100, -100, 0, 60, 0);
  EXPECT_NEAR(Rahmenoben, 300, 1e-9);
  kv::core::grenzenzuruecksetzen();
  Waagerechtemasszahl = 1;
  winkelbemassunggrenzenerweitern(0, 0, 0, -100, -100, 0, 60, 0);
  EXPECT_NEAR(Rahmenoben, 301, 1e-9);
}

TEST_F(Bemassungstext, SelectionBoundsOfStoredDimensions) {
  struct Fall {
    uint8_t art;
    double p[8];
    double links, rechts, unten, oben;
  } faelle[] = {
      {7, {0, 0, 100, 0, 200, 50, 300, 60}, 50, 300, 0, 60},             // arrow: middle, P3, P4
      {8, {0, 0, 100, 0, 200, 50, 300, 60}, 100, 300, 0, 60},            // P2, P3, P4
      {11, {1100, 1000, 1200, 1000, 1000, 900, 1000, 800}, 1000, 1200, 800, 1000},  // quarter arc
      {2, {0, 100, 100, 100, 0, 100, 100, 100}, 0, 100, 89, 100},        // line and text box
  };
  for (const Fall& f : faelle) {
    leer();
    Eingabetext.clear();
    bemassunganlegen(f.art, 0, f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5], f.p[6], f.p[7], 0, 0);
    ASSERT_EQ(Objektanzahl, 1);
    tmessdaten& s = bemassungssatz(1);
    s.texthoehe = 7.25f;
    s.schriftart = "Arial";
    s.nachkommastellen = 0;
    s.massueberstand = 0;
    s.hilfslaenge = 0;
    s.hilfsueberstand = 0;
    s.platzmangelrechts = 0;
    s.textposition = 0;
    s.toleranzoben.clear();
    s.einheitanzeigen = 0;
    s.zeichenr = s.zeichend = s.zeichendurchmesser = s.zeichenm = s.tilde = 0;
    s.schriftstil = 0;
    Erstellstufe[1] = 1;
    Undoschritt = 1;
    kv::core::grenzenzuruecksetzen();
    kv::core::eintraggrenzenerweitern(1);
    EXPECT_NEAR(Rahmenlinks, f.links, 1e-9) << int(f.art);
    EXPECT_NEAR(Rahmenrechts, f.rechts, 1e-9) << int(f.art);
    EXPECT_NEAR(Rahmenunten, f.unten, 1e-9) << int(f.art);
    EXPECT_NEAR(Rahmenoben, f.oben, 1e-9) << int(f.art);
  }
  Undoschritt = 0;
}

}  // namespace
