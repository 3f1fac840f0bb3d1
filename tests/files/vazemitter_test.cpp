#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/bemassungstext.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "files/vazemitter.h"
#include "platform/codepage.h"

using namespace kv::files;
using namespace kv::global;

namespace {

using Zeilen = std::vector<std::string>;

// Collects what the emitters write, as lines.
class Vazemitter : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::core::setzedezimaltrennzeichen('.');
    Vazausgabe = &aus;
    mbazustandzuruecksetzen();
    DWGexportaktiv = 0;
    DWGexportmodus = 0;
    Bogen360 = 0;
    DXFSchraffur = 0;
    Zeichenflaechenleinwand = nullptr;
  }
  void TearDown() override {
    Vazausgabe = nullptr;
    DWGexportaktiv = 0;
    DWGexportmodus = 0;
  }
  Zeilen zeilen() {
    Zeilen z;
    const std::string& b = aus.bytes();
    size_t a = 0;
    for (size_t p = b.find("\r\n"); p != std::string::npos; p = b.find("\r\n", a)) {
      z.push_back(b.substr(a, p - a));
      a = p + 2;
    }
    EXPECT_EQ(a, b.size()) << "every line ends with CR LF";
    for (auto& s : z) s = kv::platform::toUtf8(s);
    aus.bytes().clear();
    return z;
  }
  static bool enthaelt(const Zeilen& z, const Zeilen& teil) {
    return std::search(z.begin(), z.end(), teil.begin(), teil.end()) != z.end();
  }
  static size_t anzahl(const Zeilen& z, const std::string& s) { return size_t(std::count(z.begin(), z.end(), s)); }

  Vazschreiber aus;
};

TEST_F(Vazemitter, LinieSchreibtAttributeNurBeiAenderung) {
  mbalinieschreiben(3, 2, 1, 2, 12.3456789, -0.0000004, 255);
  mbalinieschreiben(3, 2, 0.000005, 0, 1, 1, 255);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "3", "S", "2", "C", "255", "L", "1", "2", "12.345679", "0",  //
                              "L", "5E-6", "0", "1", "1"}));
  // a pen above 127 is written as a signed byte
  mbalinieschreiben(int8_t(-56), 2, 0, 0, 0, 0, 255);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "-56", "L", "0", "0", "0", "0"}));
  EXPECT_EQ(MBAletzterstift, -56);
}

TEST_F(Vazemitter, MasslinieVierStellenUndHoheStifte) {
  mbamasslinieschreiben(1, 150, 12.3456789, 0, 1, 1);
  mbamasslinieschreiben(1, 150, 0, 0, 0.00006, 0.12345);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "150", "S", "1", "L", "12.3457", "0", "1", "1",  //
                              "P", "150", "L", "0", "0", "0.0001", "0.1234"}));
  mbamasslinieschreiben(1, 7, 0, 0, 1, 1);
  mbamasslinieschreiben(1, 7, 0, 0, 1, 1);
  mbastreckeschreiben(0.1234567, 0, 0, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "7", "L", "0", "0", "1", "1", "L", "0", "0", "1", "1",  //
                              "L", "0.123457", "0", "0", "0"}));
}

TEST_F(Vazemitter, TextSchreiben) {
  struct Fall {
    uint8_t aktiv, modus;
    std::string text;
    double winkel;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {0, 0, "G", 0, {"D", "10", "20", "2.5", "1000", "0", "Arial", "0", "1", "G", "0"}},
      {1, 1, "G", 0, {"D", "10", "20", "2.5", "1000", "0", "Arial", "0", "1", "G ", "00"}},
      {1, 0, "ab", 90, {"D", "12.5", "17.5", "2.5", "1000", "90", "Arial", "0", "1", "ab", "00"}},
      {1, 0, "ab", 450, {"D", "12.5", "17.5", "2.5", "1000", "90", "Arial", "0", "1", "ab", "00"}},
      {1, 0, "ab", 180, {"D", "10", "15", "2.5", "1000", "180", "Arial", "0", "1", "ab", "00"}},
      {0, 0, "ab", 450, {"D", "10", "20", "2.5", "1000", "450", "Arial", "0", "1", "ab", "00"}},
      // the first carriage return goes with its format character
      {1, 1, "a\rÄb", 0, {"D", "10", "20", "2.5", "1000", "0", "Arial", "0", "1", "aÄb", "000"}},
      {1, 1, "ab\r", 0, {"D", "10", "20", "2.5", "1000", "0", "Arial", "0", "1", "ab", "00"}},
  };
  for (const Fall& f : faelle) {
    DWGexportaktiv = f.aktiv;
    DWGexportmodus = f.modus;
    mbatextschreiben(f.text, "Arial", 10, 20, 2.5, f.winkel);
    EXPECT_EQ(zeilen(), f.erwartet) << f.text << " " << f.winkel;
  }
  EXPECT_EQ(Textausrichtung, 0);
}

TEST_F(Vazemitter, KreisWirdBogensatz) {
  mbabogenschreiben(1, 2, 10, 20, 5, 5, 0, 360, 0, 0, "", 0, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "2", "S", "1", "B", "10", "20", "5", "5", "0", "360", "0"}));
  // the state is reset afterwards: the next line writes everything again
  mbalinieschreiben(2, 1, 0, 0, 1, 1, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "2", "S", "1", "C", "0", "L", "0", "0", "1", "1"}));
}

TEST_F(Vazemitter, EllipseWirdPolygon) {
  struct Fall {
    uint8_t aktiv, modus, bogen360;
    char satz;
    int punkte;
  };
  const Fall faelle[] = {{0, 0, 0, 'F', 38}, {1, 0, 0, 'F', 38}, {1, 1, 0, 'B', 0}, {0, 0, 1, 'F', 362}};
  for (const Fall& f : faelle) {
    DWGexportaktiv = f.aktiv;
    DWGexportmodus = f.modus;
    Bogen360 = f.bogen360;
    mbazustandzuruecksetzen();
    mbabogenschreiben(1, 2, 0, 0, 10, 5, 0, 360, 0, 0, "", 77, 1);
    const Zeilen z = zeilen();
    ASSERT_GE(z.size(), 5u);
    const auto s = std::find(z.begin(), z.end(), std::string(1, f.satz));
    ASSERT_NE(s, z.end());
    if (f.satz == 'F') {
      EXPECT_EQ(*(s + 1), std::to_string(f.punkte));
      ASSERT_EQ(z.end() - s, 2 + 2 * f.punkte);
      // P(0) first, closed by point 1 again; P(90) = (0, -5)
      EXPECT_EQ(*(s + 2), "10");
      EXPECT_EQ(*(s + 3), "0");
      EXPECT_EQ(*(z.end() - 2), "10");
      EXPECT_EQ(*(z.end() - 1), "0");
      if (f.bogen360 == 0) {
        EXPECT_EQ(*(s + 2 + 2 * 9), "0");
        EXPECT_EQ(*(s + 3 + 2 * 9), "-5");
      }
      // the fill colour only outside a converter export, before the polygon
      EXPECT_EQ(anzahl(z, "C"), f.aktiv == 0 ? 1u : 0u);
    } else {
      EXPECT_EQ(Zeilen(s, z.end()), (Zeilen{"B", "0", "0", "10", "5", "0", "360", "0"}));
      EXPECT_EQ(Zeilen(z.begin(), s), (Zeilen{"P", "2", "S", "1", "C", "77"}));
    }
  }
}

TEST_F(Vazemitter, Sektor) {
  // filled: arc record, then centre to P(start) and P(end) to centre
  mbabogenschreiben(1, 2, 10, 10, 5, 5, 0, 90, 0, 1, "", 9, 1);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "2", "S", "1", "B", "10", "10", "5", "5", "0", "90", "0",  //
                              "L", "10", "10", "15", "10", "L", "10", "5", "10", "10", "C", "9"}));
  // open: only the first bare line
  mbabogenschreiben(1, 2, 10, 10, 5, 5, 0, 90, 0, 1, "", 9, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "2", "S", "1", "B", "10", "10", "5", "5", "0", "90", "0",  //
                              "L", "10", "10", "15", "10"}));
  // as a polygon (rotated): centre, arc points, P(90), no return to the centre
  mbabogenschreiben(1, 2, 10, 10, 5, 5, 0, 90, 30, 1, "", 9, 0);
  const Zeilen z = zeilen();
  ASSERT_GE(z.size(), 6u);
  EXPECT_EQ(z[4], "F");
  EXPECT_EQ(z[5], "20");  // centre, P(0), 17 steps of 5 degrees, P(90)
  EXPECT_EQ(z[6], "10");
  EXPECT_EQ(z[7], "10");
  EXPECT_NE(z[z.size() - 2], "10");
}

TEST_F(Vazemitter, SchraffierterKreisOhneFuellung) {
  // circular shape with a hatch and the fill switch off: no "B" and no "F"
  mbabogenschreiben(-1, 2, 10, 10, 5, 5, 0, 360, 0, 0, "Beton", 9, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"P", "2", "S", "-1"}));
  // a non-circular shape in the same case still writes its polygon
  mbabogenschreiben(-1, 2, 10, 10, 5, 4, 0, 360, 0, 0, "Beton", 9, 0);
  const Zeilen z = zeilen();
  EXPECT_EQ(anzahl(z, "F"), 1u);
  EXPECT_EQ(anzahl(z, "B"), 0u);
}

TEST_F(Vazemitter, Linienenden) {
  Stiftbreite[4] = 0.25;
  MBAletzterstift = 4;
  MBAletzterstil = 1;
  mbalinienendenschreiben(1, 0, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"L", "0.5", "-0.5", "0", "0", "L", "0", "0", "0.5", "0.5"}));

  // size code 32 of the start byte: factor 0.5 for both ends; the end byte becomes 224 and draws nothing
  mbalinienendenschreiben(33, 0, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"L", "0.25", "-0.25", "0", "0", "L", "0", "0", "0.25", "0.25"}));
  mbalinienendenschreiben(33, 33, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"L", "0.25", "-0.25", "0", "0", "L", "0", "0", "0.25", "0.25",  //
                              "L", "99.75", "0.25", "100", "0", "L", "100", "0", "99.75", "-0.25"}));

  // filled shapes outside an export: "f" with style -1, then back to style 1 for the end
  MBAletztefarbe = 255;
  mbalinienendenschreiben(2, 2, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"S", "-1", "f", "3", "0.5", "-0.5", "0", "0", "0.5", "0.5", "", "-1", "255",  //
                              "S", "1", "S", "-1", "f", "3", "99.5", "0.5", "100", "0", "99.5", "-0.5", "",
                              "-1", "255"}));
  EXPECT_EQ(MBAletzterstil, -1);

  // a dot outside an export is a filled circle "b"
  mbalinienendenschreiben(16, 0, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"S", "1", "S", "-1", "b", "0", "0", "0.5", "0.5", "0", "360", "0", "", "-1", "255"}));
}

TEST_F(Vazemitter, LinienendenImKonverterexport) {
  DWGexportaktiv = 1;
  Stiftbreite[4] = 0.25;
  Objektstift = 4;
  for (uint8_t code = 1; code <= 19; ++code) {
    MBAletzterstift = 4;
    MBAletzterstil = 1;
    MBAletztefarbe = 0;
    mbalinienendenschreiben(code, code, 0, 0, 100, 0);
    const Zeilen z = zeilen();
    EXPECT_EQ(anzahl(z, "f"), 0u) << int(code);
    EXPECT_EQ(anzahl(z, "b"), 0u) << int(code);
    EXPECT_FALSE(z.empty()) << int(code);
  }
  // the dot resets the state: the end's lines carry the pen of the "B" record
  MBAletzterstift = 4;
  MBAletzterstil = 1;
  mbalinienendenschreiben(16, 1, 0, 0, 100, 0);
  const Zeilen z = zeilen();
  EXPECT_EQ(z, (Zeilen{"S", "0", "B", "0", "0", "0.5", "0.5", "0", "360", "0",  //
                       "S", "1", "L", "99.5", "0.5", "100", "0", "L", "100", "0", "99.5", "-0.5"}));
  EXPECT_EQ(MBAletzterstift, 127);
  // a diamond (15) as its outline of four lines
  MBAletzterstift = 4;
  MBAletzterstil = 1;
  mbalinienendenschreiben(15, 0, 0, 0, 100, 0);
  EXPECT_EQ(zeilen(), (Zeilen{"L", "0", "-0.5", "-0.5", "0", "L", "-0.5", "0", "0", "0.5",  //
                              "L", "0", "0.5", "0.5", "0", "L", "0.5", "0", "0", "-0.5"}));
}

// ---------------------------------------------------------------- dimensions

class Vazbemassung : public Vazemitter {
 protected:
  void SetUp() override {
    Vazemitter::SetUp();
    DWGexportaktiv = 1;
    DWGexportmodus = 1;
    Objektstift = 7;
    Pfeilstift2 = 3;
    Masslinienstil2 = 1;
    Masspfeilart2 = 0;
    Pfeilgroesse2 = 2.5f;
    Massueberstand2 = 0;
    Hilfsueberstand2 = 2;
    Hilfslaenge2 = -1;
    Masstexthoehe2 = 3.5f;
    Toleranztexthoehe2 = 2.5f;
    Massschriftart2 = "Arial";
    Masszahlposition2 = 0;
    Masszahlformat = 2;
    Masstextstil = 0;
    Keinenullen2 = 0;
    Platzmangelrechts2 = 0;
    Waagerechtemasszahl = 0;
    ZeichenR = ZeichenD = ZeichenDurchmesser = ZeichenM = Zeichentilde = Gradzeichen = 0;
    Einheitanzeigen = 0;
    Dezimalanzeige = 0;
    Masseinheit = 1;
    Einheitenfaktor = 1;
    Massstab = 1;
    Vortext2.clear();
    Nachtext2.clear();
    Toleranzoben.clear();
    Toleranzunten.clear();
    Eingabetext.clear();
    Masstextpositionx = Masstextpositiony = 0;
    Massversatz = 0;
  }
  // The text of the first "D" record.
  static std::string text(const Zeilen& z) {
    const auto d = std::find(z.begin(), z.end(), "D");
    return d == z.end() || z.end() - d < 10 ? "" : *(d + 9);
  }
};

TEST_F(Vazbemassung, Winkelbemassung) {
  // vertex (100, 100), first leg at 0, second at 90 degrees, legs 20 long
  Masstextpositionx = 100;
  Masstextpositiony = 100;
  Masszahlformat = 0;
  Massversatz = 5;
  mbabemassungschreiben(10, 0, 0, 10, 0, 0, -10, 20, 0, 7, 0);
  // the text: 12 mm along the first leg, moved by its height (5.5 mm without a canvas) towards the second
  EXPECT_EQ(zeilen(), (Zeilen{"P", "7", "S", "1", "L", "100", "100", "120", "100",    //
                              "L", "100", "100", "100", "80",                          //
                              "B", "100", "100", "10", "10", "0", "90", "0",           //
                              "D", "112", "94.5", "3.5", "1000", "0", "Arial", "0", "1", "90", "00"}));
  EXPECT_EQ(Massversatz, 0);
}

TEST_F(Vazbemassung, Streckenbemassung) {
  // horizontal, 50 long, number above, arrows, extension lines down to the measured points
  mbabemassungschreiben(3, 0, 10, 50, 10, 0, 0, 50, 0, 7, 0);
  const Zeilen erwartet{
      // number first: centred (5 characters of 2.75 mm), 1.1 text heights above the line
      "D", "18.125", "3.95", "3.5", "1000", "0", "Arial", "0", "1", "50.00", "00000",
      // dimension line
      "P", "7", "S", "1", "L", "0", "10", "50", "10",
      // arrows pointing inwards, terminator pen, solid
      "P", "3", "S", "0", "L", "2.5", "9.375", "0", "10", "L", "0", "10", "2.5", "10.625", "L", "2.5", "9.375", "2.5",
      "10.625", "L", "47.5", "10.625", "50", "10", "L", "50", "10", "47.5", "9.375", "L", "47.5", "10.625", "47.5",
      "9.375",
      // extension lines from 2 mm beyond the line to the measured points
      "P", "7", "S", "1", "L", "0", "12", "0", "0", "L", "50", "12", "50", "0"};
  EXPECT_EQ(zeilen(), erwartet);

  // a manual position writes the lines first, the text at the given place
  Masstextpositionx = 5;
  Masstextpositiony = 30;
  mbazustandzuruecksetzen();
  mbabemassungschreiben(3, 0, 10, 50, 10, 0, 0, 50, 0, 7, 0);
  const Zeilen z = zeilen();
  EXPECT_EQ(Zeilen(z.begin(), z.begin() + 9), (Zeilen{"P", "7", "S", "1", "L", "0", "10", "50", "10"}));
  const auto d = std::find(z.begin(), z.end(), "D");
  ASSERT_NE(d, z.end());
  EXPECT_EQ(*(d + 1), "5");
  EXPECT_EQ(*(d + 2), "30");
  // the line, both arrows and the extension lines, as on the screen
  EXPECT_EQ(anzahl(z, "L"), 1u + 6u + 2u);
}

TEST_F(Vazbemassung, Zahltexte) {
  struct Fall {
    uint8_t art;
    uint8_t r, d, durchmesser, tilde;
    std::string eingabe;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {6, 1, 0, 0, 0, "", "R50.00"},
      {5, 0, 1, 1, 0, "", "ØD50.00"},
      {5, 0, 1, 1, 1, "", "~ØD50.00"},
      {3, 0, 0, 0, 0, "ca. 50,1", "ca. 50,1"},  // a replacement text stays as it is
      {2, 0, 0, 0, 0, "", "50.00"},
  };
  for (const Fall& f : faelle) {
    ZeichenR = f.r;
    ZeichenD = f.d;
    ZeichenDurchmesser = f.durchmesser;
    Zeichentilde = f.tilde;
    Eingabetext = f.eingabe;
    mbabemassungschreiben(f.art, 0, 10, 50, 10, 0, 0, 50, 0, 7, 0);
    const Zeilen z = zeilen();
    EXPECT_EQ(text(z), f.erwartet) << int(f.art);
  }
}

TEST_F(Vazbemassung, HilfslinienMitFesterLaenge) {
  Hilfslaenge2 = 4;
  Hilfsueberstand2 = 1;
  Masspfeilart2 = 3;
  mbabemassungschreiben(3, 0, 10, 50, 10, 0, 0, 50, 0, 7, 0);
  const Zeilen z = zeilen();
  // the two extension lines run from 1 mm beyond the line to 4 mm before it
  EXPECT_EQ(Zeilen(z.end() - 10, z.end()), (Zeilen{"L", "0", "11", "0", "6", "L", "50", "11", "50", "6"}));
}

TEST_F(Vazbemassung, ZweiteWinkelartLaeuftGegenDenUhrzeigersinn) {
  struct Fall {
    double w1, w2;
    std::string erwartet;
  };
  const Fall faelle[] = {{350, 10, "20"}, {10, 350, "340"}, {0, 90, "90"}};
  Masszahlformat = 0;
  for (const Fall& f : faelle) {
    const double x2 = 100 + 20 * std::cos(f.w1 * 3.14159265358979 / 180), y2 = 100 - 20 * std::sin(f.w1 * 3.14159265358979 / 180);
    const double x3 = 100 + 20 * std::cos(f.w2 * 3.14159265358979 / 180), y3 = 100 - 20 * std::sin(f.w2 * 3.14159265358979 / 180);
    mbabemassungschreiben(14, 100, 100, x2, y2, x3, y3, 115, 100, 7, 0);
    EXPECT_EQ(text(zeilen()), f.erwartet + " ") << f.w1 << " " << f.w2;
  }
}

TEST_F(Vazbemassung, ZweiteWinkelartRundetDenScheitel) {
  Masszahlformat = 0;
  // vertex (100.4, 50.6) placed as if at (100, 51): legs 0 and 90, radius 20, text on the bisector (45 degrees)
  mbabemassungschreiben(14, 100.4, 50.6, 120.4, 50.6, 100.4, 30.6, 120.4, 50.6, 7, 0);
  const Zeilen a = zeilen();
  mbabemassungschreiben(14, 100, 51, 120, 51, 100, 31, 120, 51, 7, 0);
  const Zeilen b = zeilen();
  const auto da = std::find(a.begin(), a.end(), "D"), db = std::find(b.begin(), b.end(), "D");
  ASSERT_NE(da, a.end());
  ASSERT_NE(db, b.end());
  EXPECT_EQ(Zeilen(da, da + 3), Zeilen(db, db + 3));
}

TEST_F(Vazbemassung, Koten) {
  // level mark with symbol size 0: triangle of half size 2 below the reference line
  Massymbolgroesse = 0;
  Kotendarstellung = 0;
  Eingabetext.clear();
  Bezugsgroesse2 = 0;
  mbabemassungschreiben(12, 0, 50, 0, 40, 0, 40, 10, 45, 7, 0);
  const Zeilen z = zeilen();
  // level line, then the three sides with the terminator pen
  ASSERT_GE(z.size(), 33u);
  EXPECT_EQ(Zeilen(z.begin(), z.begin() + 9), (Zeilen{"P", "7", "S", "1", "L", "0", "40", "10", "40"}));
  EXPECT_EQ(Zeilen(z.begin() + 9, z.begin() + 18),
            (Zeilen{"P", "3", "S", "0", "L", "10", "40", "12", "43.4641"}));
  EXPECT_EQ(text(z), "+10.00");

  // the cross-hair: half size 2 and lines of half-length 3
  Kotendarstellung = 1;
  mbazustandzuruecksetzen();
  mbabemassungschreiben(12, 0, 50, 0, 40, 0, 40, 10, 45, 7, 0);
  const Zeilen k = zeilen();
  EXPECT_TRUE(enthaelt(k, {"L", "7", "40", "13", "40"}));
  EXPECT_TRUE(enthaelt(k, {"L", "10", "37", "10", "43"}));
  const auto b = std::find(k.begin(), k.end(), "B");
  ASSERT_NE(b, k.end());
  EXPECT_EQ(Zeilen(b, b + 5), (Zeilen{"B", "10", "40", "2", "2"}));
}

}  // namespace
