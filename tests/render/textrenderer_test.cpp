#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/zahlformat.h"
#include "core/projektdaten.h"
#include "platform/fontprovider.h"
#include "platform/freetypefonts.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "core/sichtbarkeit_dienste.h"
#include "render/textrenderer.h"
#include "core/trigonometrie.h"
#include "testzeichnung.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::platform::CanvasRole;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::platform::rgb;

namespace {

using kv::test::Weiss;
using kv::test::Rot;
using kv::test::Blau;
using kv::test::Gruen;

// Bounding box of the pixels that differ from white (inclusive bounds).
struct Tinte {
  int links = 1 << 30, oben = 1 << 30, rechts = -1, unten = -1;
  int anzahl = 0;
  int breite() const { return rechts - links + 1; }
  int hoehe() const { return unten - oben + 1; }
};

Tinte tinte(const Image& bild, int y0 = 0, int y1 = -1, int x0 = 0, int x1 = -1) {
  if (y1 < 0) y1 = bild.height();
  if (x1 < 0) x1 = bild.width();
  Tinte t;
  for (int y = std::max(0, y0); y < std::min(y1, bild.height()); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, bild.width()); ++x)
      if (bild.pixel(x, y) != Weiss) {
        t.links = std::min(t.links, x);
        t.rechts = std::max(t.rechts, x);
        t.oben = std::min(t.oben, y);
        t.unten = std::max(t.unten, y);
        ++t.anzahl;
      }
  return t;
}

int farbanzahl(const Image& bild, Color farbe) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      if (bild.pixel(x, y) == farbe) ++n;
  return n;
}

struct Zeile {
  std::string text;
  std::string format;  // empty: plain ("0" for every byte)
};

// One text as the renderer entry hands it over.
struct Textauftrag {
  std::vector<Zeile> zeilen;
  double x = 10, y = 10;
  double breite = 100;
  uint8_t ausrichtung = 0;
  float hoehe = 10;  // pixels
  float winkel = 0;
  int32_t farbe = Rot;
  int32_t hintergrund = Blau;
  uint8_t verlauf = 0;
  std::string schrift = "Arial";
};

// Globals the tests change, given back afterwards.
struct Einstellungen {
  double massstab = Massstab, zoom = Zoomfaktor, bx = Bezugspunktx, by = Bezugspunkty, faktor = Einheitenfaktor;
  double rl = Rahmenlinks, ru = Rahmenunten;
  float drehung = Koordinatenwinkel;
  uint8_t einheit = Masseinheit, nachkomma = Nachkommastellen, format = Masszahlformat, dezimal = Dezimalanzeige;
  uint8_t ablage = Zwischenablageformat, anzeige = Platzhalteranzeige, prozent = Textprozent;
  uint8_t a1 = Textattribut1, a2 = Textattribut2, a3 = Textattribut3, ebene = aktuellesPlanteil, folie = aktuelleFolie;
  int32_t blatt = aktuellesBlatt;
  decltype(Planteilmassstab) ebenenmassstab = Planteilmassstab;
  decltype(Blattname) blattnamen = Blattname;
  char trenner = kv::core::dezimaltrennzeichen();
  void zurueck() const {
    Massstab = massstab, Zoomfaktor = zoom, Bezugspunktx = bx, Bezugspunkty = by, Einheitenfaktor = faktor;
    Rahmenlinks = rl, Rahmenunten = ru, Koordinatenwinkel = drehung;
    Masseinheit = einheit, Nachkommastellen = nachkomma, Masszahlformat = format, Dezimalanzeige = dezimal;
    Zwischenablageformat = ablage, Platzhalteranzeige = anzeige, Textprozent = prozent;
    Textattribut1 = a1, Textattribut2 = a2, Textattribut3 = a3, aktuellesPlanteil = ebene, aktuelleFolie = folie;
    aktuellesBlatt = blatt;
    Planteilmassstab = ebenenmassstab;
    Blattname = blattnamen;
    kv::core::setzedezimaltrennzeichen(trenner);
  }
};

class Textrenderer : public ::testing::Test {
 protected:
  Einstellungen gesichert_;

  void SetUp() override {
    kv::platform::setFontProvider(nullptr);  // the deterministic fonts
    textmessungankanvasbinden();
    Textattribut1 = Textattribut2 = Textattribut3 = 0;
    Textprozent = 100;
    Platzhalteranzeige = 0;
    Blattnamenplatzhalter = 0;
    for (auto& z : kv::core::Projektdaten.Zellen) z = {};
    for (auto& z : Textzeilen) z.clear();
    for (auto& f : Textformate) f.clear();
    Label1.Caption.clear();
    Schrifthandle = 0;
    Textplanteil = Textfolie = 1;
    Textpositionx = Textpositiony = 0;
    aktuellesPlanteil = aktuelleFolie = 1;
    Planteilmassstab.fill(0);
    Massstab = 50;
    Zwischenablageformat = 0;
    kv::core::setzedezimaltrennzeichen(',');
  }
  void TearDown() override {
    kv::core::textmessungzuruecksetzen();
    kv::platform::setFontProvider(nullptr);
    for (auto& z : kv::core::Projektdaten.Zellen) z = {};
    gesichert_.zurueck();
  }

  // Draws the text on a white image of the given size and canvas role.
  static Image zeichnen(const Textauftrag& a, int w = 160, int h = 80, CanvasRole rolle = CanvasRole::Other) {
    Image bild(w, h);
    RasterCanvas leinwand(bild, rolle);
    leinwand.fillRect({0, 0, w, h}, kv::platform::Brush{Weiss});
    auftragzeichnen(leinwand, a);
    return bild;
  }

  static void auftragzeichnen(kv::platform::Canvas& leinwand, const Textauftrag& a) {
    for (size_t k = 0; k < a.zeilen.size(); ++k) {
      Textzeilen[k + 1] = a.zeilen[k].text;
      Textformate[k + 1] = a.zeilen[k].format.empty() ? std::string(a.zeilen[k].text.size(), '0') : a.zeilen[k].format;
    }
    // frame corners as holetextrahmen gives them, in pixels
    const double p = Textprozent == 0 ? 100 : Textprozent;
    const double hr = a.hoehe * 1.38 * 1.1 * a.zeilen.size() * p / 100;
    const double sn = kv::core::sinusgrad(a.winkel), cs = kv::core::cosinusgrad(a.winkel);
    const double x2 = a.x + a.breite * cs, y2 = a.y - a.breite * sn;
    textzeichnen(leinwand, uint8_t(a.zeilen.size()), a.x, a.y, a.x, a.y, x2, y2, x2 + hr * sn, y2 + hr * cs,
                 a.x + hr * sn, a.y + hr * cs, a.breite, a.ausrichtung, a.schrift, a.hoehe, a.winkel, a.farbe,
                 a.hintergrund, a.verlauf);
  }
};

// Height 10 px: font height 14, every character 7 px wide, a line step of
// 1.1 * 13.8 = 15.18 px.
TEST_F(Textrenderer, AlignmentWithinTheFrameWidth) {
  Textauftrag links;
  links.zeilen = {{"ABCD"}, {"AB"}};
  const Image bezug = zeichnen(links);
  const Tinte z1 = tinte(bezug, 10, 25), z2 = tinte(bezug, 25, 40);
  ASSERT_GT(z1.anzahl, 0);
  ASSERT_GT(z2.anzahl, 0);
  EXPECT_EQ(z1.links, z2.links);

  // the scaled line width is 28 / 14 * 13.8 = 27.6 (13.8 for "AB")
  struct Fall {
    uint8_t ausrichtung;
    int verschiebung1, verschiebung2;
  };
  for (const Fall& f : {Fall{1, 36, 43}, Fall{2, 72, 86}, Fall{7, 0, 0}}) {
    SCOPED_TRACE(int(f.ausrichtung));
    Textauftrag a = links;
    a.ausrichtung = f.ausrichtung;
    const Image bild = zeichnen(a);
    const Tinte t1 = tinte(bild, 10, 25), t2 = tinte(bild, 25, 40);
    EXPECT_EQ(t1.links - z1.links, f.verschiebung1);
    EXPECT_EQ(t2.links - z2.links, f.verschiebung2);
    EXPECT_EQ(t1.breite(), z1.breite());
    EXPECT_EQ(t1.anzahl, z1.anzahl);
  }
  // right-aligned text ends at the frame's right edge (x + 100 = 110)
  Textauftrag rechts = links;
  rechts.ausrichtung = 2;
  const Tinte t = tinte(zeichnen(rechts), 10, 25);
  EXPECT_LE(t.rechts, 110);
  EXPECT_GE(t.rechts, 106);
}

TEST_F(Textrenderer, RotatedTextStaysInItsTurnedCell) {
  // cell of "ABCD": 28 px along the base line, 16 px across (ascent 13)
  for (float winkel : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(winkel);
    Textauftrag a;
    a.zeilen = {{"ABCD"}};
    a.x = 60;
    a.y = 60;
    a.winkel = winkel;
    const Image bild = zeichnen(a, 120, 120);
    const double sn = kv::core::sinusgrad(winkel), cs = kv::core::cosinusgrad(winkel);
    double lmin = 1e9, lmax = -1e9;
    int aussen = 0, n = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        if (bild.pixel(x, y) == Weiss) continue;
        ++n;
        // pixel centre in the text's own axes: along the base line and downwards
        const double dx = x + 0.5 - a.x, dy = y + 0.5 - a.y;
        const double laengs = dx * cs - dy * sn, quer = dx * sn + dy * cs;
        if (laengs < -1 || laengs > 29 || quer < -1 || quer > 17) ++aussen;
        lmin = std::min(lmin, laengs);
        lmax = std::max(lmax, laengs);
      }
    ASSERT_GT(n, 50);
    EXPECT_EQ(aussen, 0);
    EXPECT_GT(lmax - lmin, 24);  // the four glyphs run along the turned base line
  }
  // a quarter turn swaps the box of the unturned text
  Textauftrag a;
  a.zeilen = {{"ABCD"}};
  a.x = a.y = 60;
  const Tinte flach = tinte(zeichnen(a, 120, 120));
  a.winkel = 90;
  const Tinte steil = tinte(zeichnen(a, 120, 120));
  EXPECT_NEAR(steil.breite(), flach.hoehe(), 1);
  EXPECT_NEAR(steil.hoehe(), flach.breite(), 1);
  EXPECT_LE(steil.unten, 60);  // the text runs upwards from its reference point
  EXPECT_GE(steil.links, 60);
}

TEST_F(Textrenderer, LineSpacingFollowsTextprozent) {
  Textauftrag eine;
  eine.zeilen = {{"AB"}};
  const int oben1 = tinte(zeichnen(eine, 100, 120)).oben;
  // only the second line carries ink: its offset is the line step
  struct Fall {
    uint8_t prozent;
    int schritt;
  };
  for (const Fall& f : {Fall{100, 15}, Fall{0, 15}, Fall{200, 30}, Fall{50, 8}}) {
    SCOPED_TRACE(int(f.prozent));
    Textprozent = f.prozent;
    Textauftrag zwei;
    zwei.zeilen = {{""}, {"AB"}};
    EXPECT_EQ(tinte(zeichnen(zwei, 100, 120)).oben - oben1, f.schritt);
  }
  // the line step follows the angle: at 90 degrees the lines stack to the right
  Textprozent = 100;
  Textauftrag gedreht;
  gedreht.x = 20;
  gedreht.y = 90;
  gedreht.winkel = 90;
  gedreht.zeilen = {{"AB"}};
  const int links1 = tinte(zeichnen(gedreht, 100, 120)).links;
  gedreht.zeilen = {{""}, {"AB"}};
  EXPECT_EQ(tinte(zeichnen(gedreht, 100, 120)).links - links1, 15);
}

TEST_F(Textrenderer, PlaceholdersShownOrReplaced) {
  auto& t = kv::core::Projektdaten.Zellen;
  t[5] = {"$BauhName", "Haus Müller", "Bauherr"};
  t[8] = {"$BauhBem", "Zeile eins\r\nZeile zwei\r\n", "Bemerkung"};
  t[30] = {"$MaszStab", "", "Maßstab der aktiven Ebene"};
  t[47] = {"$Feld47", "Wert 47", "Feld 47"};
  t[52] = {"$Blattname", "", "Blattname"};
  Blattname[2] = "Erdgeschoss";
  Blattname[3].clear();

  struct Fall {
    CanvasRole rolle;
    uint8_t anzeige;
    std::string zeile;
    std::vector<std::string> erwartet;
    int blatt = 2;
    uint8_t blattsperre = 0;
  };
  const std::vector<Fall> faelle = {
      {CanvasRole::BackBuffer, 0, "$MaszStab", {"$Maßstab der aktiven Ebene$"}},
      {CanvasRole::BackBuffer, 1, "$MaszStab", {"M 1:50"}},
      {CanvasRole::Printer, 0, "$MaszStab", {"M 1:50"}},
      {CanvasRole::Other, 0, "$BauhName", {"Haus Müller"}},
      {CanvasRole::BackBuffer, 0, "$BauhName", {"$Bauherr$"}},
      // rows from 47 on keep their token on the screen
      {CanvasRole::BackBuffer, 0, "$Feld47", {"$Feld47"}},
      {CanvasRole::Printer, 0, "$Feld47", {"Wert 47"}},
      {CanvasRole::Printer, 0, "$BauhBem", {"Zeile eins", "Zeile zwei"}},
      // the whole line must be the token; empty rows match nothing
      {CanvasRole::Printer, 0, "x$MaszStab", {"x$MaszStab"}},
      {CanvasRole::Printer, 0, "", {""}},
      {CanvasRole::Printer, 0, "$Blattname", {"Erdgeschoss"}},
      {CanvasRole::Printer, 0, "$Blattname", {"Blatt 3"}, 3},
      {CanvasRole::Printer, 0, "$Blattname", {"$Blattname"}, 2, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile + " " + std::to_string(int(f.rolle)) + " " + std::to_string(f.anzeige));
    Platzhalteranzeige = f.anzeige;
    aktuellesBlatt = f.blatt;
    Blattnamenplatzhalter = f.blattsperre;
    for (auto& z : Textzeilen) z.clear();
    for (auto& z : Textformate) z = "3";  // left over from an earlier text
    Textauftrag a;
    a.zeilen = {{f.zeile, "1" + std::string(f.zeile.empty() ? 0 : f.zeile.size() - 1, '0')}};
    const Image bild = zeichnen(a, 260, 60, f.rolle);
    for (size_t k = 0; k < f.erwartet.size(); ++k) {
      EXPECT_EQ(Textzeilen[k + 1], f.erwartet[k]);
      EXPECT_GE(Textformate[k + 1].size(), kv::platform::utf8ToCodePoints(f.erwartet[k]).size());
    }
    // a second line is drawn only when the value has one
    EXPECT_EQ(tinte(bild, 25, 40).anzahl > 0, f.erwartet.size() > 1);
  }
  // the format of line 1 grows by its first character; the further lines of
  // a multi-line value take that format, not what the buffer held
  Platzhalteranzeige = 0;
  Textauftrag a;
  a.zeilen = {{"$MaszStab", "A00000000"}};
  zeichnen(a, 260, 60, CanvasRole::BackBuffer);
  EXPECT_EQ(Textformate[1], "A00000000" + std::string(27 - 9, 'A'));
  a.zeilen = {{"$BauhBem", "1"}};
  zeichnen(a, 260, 60, CanvasRole::Printer);
  EXPECT_EQ(Textformate[1], std::string(10, '1'));
  EXPECT_EQ(Textformate[2], std::string(10, '1'));
}

TEST_F(Textrenderer, CoordinatePlaceholders) {
  auto& t = kv::core::Projektdaten.Zellen;
  t[49] = {"$XKoor", "", "X"};
  t[50] = {"$YKoor", "", "Y"};
  t[51] = {"$Koor", "", "Koordinaten"};
  Textpositionx = 1250;
  Textpositiony = 300;
  Bezugspunktx = 1000;
  Bezugspunkty = 500;
  Einheitenfaktor = 0.001;
  Massstab = 1;
  Masseinheit = 3;
  Dezimalanzeige = 0;
  Rahmenlinks = 100;
  Rahmenunten = 50;
  Zoomfaktor = 2;

  struct Fall {
    std::string zeile;
    uint8_t nachkomma;
    uint8_t ablage;
    float drehung;
    std::vector<std::string> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"$XKoor", 2, 0, 0, {"x 0,25"}},
      {"$YKoor", 3, 0, 0, {"y 0,200"}},
      {"$Koor", 2, 0, 0, {"x 0,25", "y 0,20"}},
      // architect's style shows two places
      {"$Koor", 4, 0, 0, {"x 0,25", "y 0,20"}},
      // the picture copy moved the objects by the marked corner less 5 pixels
      {"$Koor", 2, 2, 0, {"x 0,34", "y 0,16"}},
      {"$Koor", 2, 0, 90, {"x 0,20", "y -0,25"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile + " " + std::to_string(f.nachkomma));
    Nachkommastellen = f.nachkomma;
    Zwischenablageformat = f.ablage;
    Koordinatenwinkel = f.drehung;
    Textauftrag a;
    a.zeilen = {{f.zeile, "1"}};
    const Image bild = zeichnen(a, 160, 60, CanvasRole::Printer);
    for (size_t k = 0; k < f.erwartet.size(); ++k) EXPECT_EQ(Textzeilen[k + 1], f.erwartet[k]);
    EXPECT_EQ(Masszahlformat, f.nachkomma == 4 ? 2 : f.nachkomma);
    EXPECT_EQ(tinte(bild, 25, 40).anzahl > 0, f.erwartet.size() > 1);
    if (f.erwartet.size() > 1) EXPECT_EQ(Textformate[2], std::string(f.erwartet[1].size(), '1'));
  }
}

TEST_F(Textrenderer, ShadowStepsTowardsThePosition) {
  Textauftrag a;
  a.zeilen = {{"ABCD"}};
  a.x = 40;
  a.y = 30;
  const Tinte flach = tinte(zeichnen(a, 120, 80));
  // depth 40 % of 10 px: 4 steps, from 4 pixels away to 1 pixel away
  Textattribut3 = 40;
  const int dx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
  const int dy[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};
  for (uint8_t r = 1; r <= 8; ++r) {
    SCOPED_TRACE(int(r));
    Textattribut2 = r;
    const Tinte t = tinte(zeichnen(a, 120, 80));
    EXPECT_EQ(t.links, flach.links + std::min(dx[r], 4 * dx[r]));
    EXPECT_EQ(t.rechts, flach.rechts + std::max(dx[r], 4 * dx[r]));
    EXPECT_EQ(t.oben, flach.oben + std::min(dy[r], 4 * dy[r]));
    EXPECT_EQ(t.unten, flach.unten + std::max(dy[r], 4 * dy[r]));
  }
}

TEST_F(Textrenderer, ShadowColoursRunFromBackgroundTowardsText) {
  // direction 3 (up), 10 % of 50 px: 5 copies from 5 pixels above to 1 pixel above
  Textauftrag a;
  a.zeilen = {{"I"}};
  a.hoehe = 50;
  a.x = 20;
  a.y = 20;
  a.farbe = Rot;
  a.hintergrund = Blau;
  const Tinte flach = tinte(zeichnen(a, 80, 120));
  Textattribut2 = 3;
  Textattribut3 = 10;
  const Image bild = zeichnen(a, 80, 120);
  const Tinte t = tinte(bild);
  EXPECT_EQ(t.oben, flach.oben - 5);
  EXPECT_EQ(t.unten, flach.unten - 1);
  // each copy's top bar shows in its own row: blue, then four steps to red
  const int mitte = (t.links + t.rechts) / 2;
  const std::vector<Color> stufen = {rgb(0, 0, 255), rgb(51, 0, 204), rgb(102, 0, 153), rgb(153, 0, 102),
                                     rgb(204, 0, 51)};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(bild.pixel(mitte, t.oben + s), stufen[size_t(s)]) << s;
  EXPECT_EQ(farbanzahl(bild, Color(Rot)), 0);  // the text colour itself is never reached
}

TEST_F(Textrenderer, TinyTextBecomesOneLinePerRun) {
  // 1.38 * 4 = 5.52 px is too small to read: font height 20, runs as lines
  // "a" plain (10 px at 20) and "b" bold (12 px): 2.76 and 3.31 px long
  Textauftrag a;
  a.zeilen = {{"ab", "01"}};
  a.hoehe = 4;
  a.x = 10;
  a.y = 20;
  const Image bild = zeichnen(a, 40, 40);
  const Tinte t = tinte(bild);
  EXPECT_EQ(t.anzahl, 6);
  EXPECT_EQ(t.links, 10);
  EXPECT_EQ(t.rechts, 15);
  EXPECT_EQ(t.oben, 20);
  EXPECT_EQ(t.unten, 20);
  EXPECT_EQ(farbanzahl(bild, Color(Rot)), 6);
}

TEST_F(Textrenderer, LinesOfOnlyACarriageReturnDrawNothing) {
  Textauftrag a;
  a.zeilen = {{"\r"}, {"\r\r"}};
  EXPECT_EQ(tinte(zeichnen(a)).anzahl, 0);
  a.hoehe = 3;  // tiny text as well
  EXPECT_EQ(tinte(zeichnen(a)).anzahl, 0);
  a.zeilen = {{"A\rB"}};
  a.hoehe = 10;
  Textauftrag ohne;
  ohne.zeilen = {{"AB"}};
  EXPECT_EQ(zeichnen(a), zeichnen(ohne));
}

TEST_F(Textrenderer, HighlightAndRaisedOrLoweredRuns) {
  // "a" plain, "b" with the background bit (G = 16): b's cell in the
  // background colour, its glyph on top in the text colour
  Textauftrag a;
  a.zeilen = {{"ab", "0G"}};
  a.hintergrund = Gruen;
  const Image bild = zeichnen(a, 60, 40);
  int gruenA = 0, gruenB = 0, rotB = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const Color c = bild.pixel(x, y);
      if (x < 17) gruenA += c == Color(Gruen);
      if (x >= 17) {
        gruenB += c == Color(Gruen);
        rotB += c == Color(Rot);
      }
    }
  EXPECT_EQ(gruenA, 0);
  EXPECT_GT(gruenB, 40);
  EXPECT_GT(rotB, 10);

  // superscript (32 = "W") sits higher, subscript (64 = "w") lower, both smaller
  Textauftrag normal;
  normal.zeilen = {{"aa"}};
  const Tinte n = tinte(zeichnen(normal, 60, 40), 0, 40, 17, 60);
  Textauftrag hoch = normal, tief = normal;
  hoch.zeilen = {{"aa", "0W"}};
  tief.zeilen = {{"aa", "0w"}};
  const Tinte h = tinte(zeichnen(hoch, 60, 40), 0, 40, 17, 60);
  const Tinte t = tinte(zeichnen(tief, 60, 40), 0, 40, 17, 60);
  ASSERT_GT(h.anzahl, 0);
  ASSERT_GT(t.anzahl, 0);
  EXPECT_LT(h.unten, n.unten - 3);
  EXPECT_GT(t.unten, n.unten);
  EXPECT_LT(h.hoehe(), n.hoehe());
  EXPECT_LT(t.hoehe(), n.hoehe());
}

TEST_F(Textrenderer, FontsAreMadeOncePerFormatChangeAndGivenBack) {
  Image bild(60, 40);
  RasterCanvas leinwand(bild);
  const kv::platform::FontHandle vorher = leinwand.state().fontHandle;
  Textauftrag a;
  a.zeilen = {{"ab", "01"}, {"cd", "11"}};
  auftragzeichnen(leinwand, a);
  EXPECT_EQ(leinwand.state().fontHandle, vorher);
  EXPECT_EQ(Schrifthandle, 0u);
  EXPECT_EQ(leinwand.brush().style, kv::platform::BrushStyle::Solid);
  EXPECT_FALSE(leinwand.pathOpen());
  // the last font description is the bold run's, turned by the angle
  EXPECT_EQ(Schriftdaten.lfWeight, 700);
  EXPECT_EQ(Schriftdaten.lfHeight, -14);
  EXPECT_EQ(Label1.Caption, "");
}

TEST_F(Textrenderer, GradientFillsOnlyTheGlyphs) {
  Image bild(120, 40);
  RasterCanvas leinwand(bild);
  leinwand.fillRect({0, 0, 120, 40}, kv::platform::Brush{Weiss});
  leinwand.intersectClipRect(0, 0, 110, 40);
  const kv::platform::Region vorher = leinwand.effectiveClip();
  Textauftrag a;
  a.zeilen = {{"MMMMMMMMMMMM"}};
  a.hoehe = 10;
  a.x = 5;
  a.y = 5;
  a.farbe = Rot;
  a.hintergrund = Blau;
  a.verlauf = 1;  // along the base line, from the text colour to the background colour
  auftragzeichnen(leinwand, a);
  EXPECT_FALSE(leinwand.pathOpen());
  EXPECT_EQ(leinwand.effectiveClip(), vorher);

  Textauftrag flach = a;
  flach.verlauf = 0;
  const Image glyphen = zeichnen(flach, 120, 40);
  // ink exactly where the glyphs are; red on the left, blue on the right
  int falsch = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if ((bild.pixel(x, y) != Weiss) != (glyphen.pixel(x, y) != Weiss)) ++falsch;
  EXPECT_LE(falsch, 4);
  const Tinte t = tinte(bild);
  ASSERT_GT(t.anzahl, 0);
  auto rotanteil = [&](int x0, int x1) {
    double summe = 0;
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = x0; x < x1; ++x)
        if (bild.pixel(x, y) != Weiss) {
          summe += kv::platform::redOf(bild.pixel(x, y));
          ++n;
        }
    return n ? summe / n : -1.0;
  };
  EXPECT_GT(rotanteil(t.links, t.links + 10), 200);
  EXPECT_LT(rotanteil(t.rechts - 10, t.rechts + 1), 60);
}

TEST_F(Textrenderer, AFailingMeasureEndsTheTextButLeavesTheCanvasSound) {
  kv::core::textmessung().breite = [](kv::platform::Canvas*, const kv::platform::LogFont&, const std::string&) -> int32_t {
    throw std::runtime_error("Messfehler");
  };
  int meldungen = 0;
  label1geaendert = [&] { ++meldungen; };
  Image bild(120, 40);
  RasterCanvas leinwand(bild);
  leinwand.fillRect({0, 0, 120, 40}, kv::platform::Brush{Weiss});
  leinwand.intersectClipRect(2, 2, 100, 30);
  const kv::platform::Region vorher = leinwand.effectiveClip();
  const kv::platform::FontHandle schrift = leinwand.state().fontHandle;
  Textauftrag a;
  a.zeilen = {{"ABC"}};
  a.ausrichtung = 2;  // needs the line width
  a.verlauf = 1;
  auftragzeichnen(leinwand, a);
  label1geaendert = nullptr;
  EXPECT_EQ(Label1.Caption, "Fehler in Bereich 3");
  EXPECT_EQ(meldungen, 1);
  EXPECT_FALSE(leinwand.pathOpen());
  EXPECT_EQ(leinwand.effectiveClip(), vorher);
  EXPECT_EQ(leinwand.state().fontHandle, schrift);
  EXPECT_EQ(leinwand.brush().style, kv::platform::BrushStyle::Solid);
  // the canvas draws normally afterwards
  leinwand.fillRect({10, 10, 20, 20}, kv::platform::Brush{Color(Gruen)});
  EXPECT_EQ(bild.pixel(15, 15), Color(Gruen));
}

TEST_F(Textrenderer, DamagedValuesDrawNothing) {
  const double nan = std::nan("");
  for (int fall = 0; fall < 4; ++fall) {
    SCOPED_TRACE(fall);
    Textauftrag a;
    a.zeilen = {{"ABC"}};
    if (fall == 0) a.hoehe = float(nan);
    if (fall == 1) a.x = INFINITY;
    if (fall == 2) a.winkel = float(nan);
    if (fall == 3) a.breite = -INFINITY, a.ausrichtung = 2;
    EXPECT_EQ(tinte(zeichnen(a)).anzahl, 0);
  }
  // a huge text is drawn, clipped to the canvas: here the canvas lies
  // inside the left stroke of the glyph box (x 0.69e6 .. 2.07e6 from the
  // reference point, y 3.0e6 .. 12.7e6)
  Textauftrag gross;
  gross.zeilen = {{"I"}};
  gross.hoehe = 1e7f;
  gross.x = -1e6;
  gross.y = -5e6;
  EXPECT_EQ(tinte(zeichnen(gross, 40, 40)).anzahl, 40 * 40);
}

TEST_F(Textrenderer, MeasureHookUsesTheCanvasFonts) {
  // the line width of textzeilenbreite is what the canvas measures
  Image bild(10, 10);
  RasterCanvas leinwand(bild);
  Textzeilen[1] = "Wand";
  Textformate[1] = "0011";
  Objektfarbe = Gruen;
  const int32_t breite = kv::core::textzeilenbreite(&leinwand, 1, "Arial", 14, 0);
  // plain "Wa" at 280 px: 2 x 140, bold "nd": 2 x 168 -> 616 / 20
  EXPECT_EQ(breite, 31);
  EXPECT_EQ(leinwand.textColor(), Color(Gruen));
}

TEST_F(Textrenderer, AFaceTheMachineLacksFallsBackToADefault) {
  kv::platform::installFreeTypeFonts();
  textmessungankanvasbinden();
  Textauftrag vorhanden, fehlend;
  vorhanden.zeilen = fehlend.zeilen = {{"Hallo"}};
  fehlend.schrift = "Gibt es nicht 4711";
  const Tinte t = tinte(zeichnen(fehlend));
  EXPECT_GT(t.anzahl, 30);
  EXPECT_GT(t.breite(), 15);
  EXPECT_GT(tinte(zeichnen(vorhanden)).anzahl, 30);
}

// ------------------------------------------------------------ through the render pass

class Textobjekte : public Textrenderer {
 protected:
  kv::test::Zeichnungsgrundstand grundstand;
  void SetUp() override {
    Textrenderer::SetUp();
    kv::test::leerezeichnung();
    kv::core::Undoschritt = 5;
    Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
    Allesichtbarmodus = Anzeigemodus = 0;
    Planteilauswahl.fill(0);
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    for (auto& z : Folienauswahl) z.fill(0);
    Textanzeige = Kommentaranzeige = 1;
    Markierungaktiv = 0;
    kv::core::FEDialog = kv::core::TFEDialogstand{};
  }

  // A text at the world point (10, 10), made in the standard view; the pass
  // below draws the world from (0, 0) at zoom 1.
  void textanlegen(kv::core::Objektarten art) {
    Textzeilen[1] = "Text";
    Textformate[1] = "0000";
    const double x = kv::core::pixelx(10), y = kv::core::pixely(10);
    if (art == kv::core::artKommentar)
      kv::core::kommentaranlegen("Arial", 1, x, y, 40, 10, 0, 0, Rot, Blau, 0, 0, 1, 100);
    else
      kv::core::textanlegen("Arial", 1, x, y, 40, 10, 0, 0, Rot, Blau, 0, 0, 1, 100);
    kv::core::Erstellstufe[kv::core::Objektanzahl] = 1;
  }

  int rotepixel(CanvasRole rolle) {
    Image bild(80, 60);
    RasterCanvas leinwand(bild, rolle);
    leinwand.fillRect({0, 0, 80, 60}, kv::platform::Brush{Weiss});
    objektbereichzeichnen(leinwand, 1, kv::core::Objektanzahl, 0, 0, 80, 60, 0, 0, 80, 60, 1.0, 1.0);
    return farbanzahl(bild, Color(Rot));
  }
};

TEST_F(Textobjekte, CommentsHiddenByKommentaranzeige) {
  struct Fall {
    kv::core::Objektarten art;
    uint8_t kommentaranzeige;
    CanvasRole rolle;
    bool sichtbar;
  };
  const std::vector<Fall> faelle = {
      {kv::core::artKommentar, 1, CanvasRole::BackBuffer, true},
      {kv::core::artKommentar, 0, CanvasRole::BackBuffer, false},
      {kv::core::artKommentar, 1, CanvasRole::Printer, false},  // comments never print
      {kv::core::artText, 0, CanvasRole::BackBuffer, true},
      {kv::core::artText, 0, CanvasRole::Printer, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(int(f.art)) + " " + std::to_string(f.kommentaranzeige));
    kv::test::leerezeichnung();
    kv::core::Undoschritt = 5;
    textanlegen(f.art);
    Kommentaranzeige = f.kommentaranzeige;
    EXPECT_EQ(rotepixel(f.rolle) > 0, f.sichtbar);
  }
}

}  // namespace

