#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/geometrie.h"
#include "core/kurven.h"
#include "tools/werkzeugrahmen.h"
#include "tools/zeichenfunktionen.h"
#include "tools/zeichenvorschau.h"
#include "tools/zeichenvorschau_intern.h"
#include "werkzeugtest.h"

namespace kv::tools {
namespace {

using namespace kv::global;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The tool environment with snapping off (the snap search hands the cursor
// pixel back), zoom 1, no rotation and the open-figure options at rest.
struct Vorschauumgebung : test::Werkzeugumgebung {
  core::Steuerelemente elemente;

  Vorschauumgebung() {
    grundstand.sichern(Abstand, Abstand2, Bezugspunktx, Bezugspunkty, Deltax, Deltay, Eckenzahl, Fangenaktiv,
                       Gummibandaktiv, Hilfsgeraden, Koordinatenwinkel, Laengenraster, Linealanzeige, Mehrfachabstand,
                       Mehrfachdarstellen, Mehrfachgeschlossen, Mehrfachlinienmodus, Orthogonalmodus, Rasteraktiv,
                       Splineart, Winkel1, Winkel2, Winkelraster);
    core::hauptfenster().elemente = [this] { return &elemente; };
    Fangenaktiv = 0;
    Rasteraktiv = Linealanzeige = Winkelraster = Laengenraster = Orthogonalmodus = 0;
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Koordinatenwinkel = 0;
    Bezugspunktx = Bezugspunkty = 0;
    core::Punktanzahl = 0;
    Mehrfachlinienmodus = Mehrfachgeschlossen = 0;
    Mehrfachdarstellen.fill(0);
    Mehrfachabstand.fill(0);
    Hilfsgeraden = 0;
    Splineart = 0;
    Eckenzahl = 6;
    Gummibandaktiv = 0;
    Umschalttaste = Strgtaste = 0;
    Deltax = Deltay = Abstand = Abstand2 = 0;
    Winkel1 = Winkel2 = 0;
  }
  ~Vorschauumgebung() {
    Koordinatenwinkel = 0;
    core::hauptfenster().elemente = nullptr;
  }

  void stufe(int s) {
    Klick1 = Klick2 = Klick3 = Klick4 = 0;
    klickstufe(s) = 1;
  }
  bool gesetzt(double x, double y) const {
    const int32_t px = int32_t(std::lround(x)), py = int32_t(std::lround(y));
    return (bild.pixel(px, py) & 0xFFFFFF) != 0;
  }
  // Any pixel set in the 3 × 3 square about (x, y).
  bool nahe(double x, double y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (gesetzt(x + dx, y + dy)) return true;
    return false;
  }
};

void bewegen(int stufe, double x, double y) {
  const int32_t X = int32_t(x), Y = int32_t(y);
  switch (stufe) {
    case 2: zeichnen_bewegung2(X, Y); break;
    case 3: zeichnen_bewegung3(X, Y); break;
    default: zeichnen_bewegung4(X, Y); break;
  }
}

void loeschen(int stufe) {
  switch (stufe) {
    case 2: zeichnen_gummiband2(); break;
    case 3: zeichnen_gummiband3(); break;
    default: zeichnen_gummiband4(); break;
  }
}

void punkte(double x1, double y1, double x2 = 0, double y2 = 0, double x3 = 0, double y3 = 0) {
  Punkt1x = x1, Punkt1y = y1, Punkt2x = x2, Punkt2y = y2, Punkt3x = x3, Punkt3y = y3;
}

void punktpufferfuellen(std::initializer_list<std::array<double, 2>> p) {
  core::Punktanzahl = 0;
  for (const auto& q : p) {
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = q[0];
    core::Punkty[core::Punktanzahl] = q[1];
  }
  Punkt1x = core::Punktx[core::Punktanzahl];
  Punkt1y = core::Punkty[core::Punktanzahl];
}

struct Figurvorschaufall {
  std::string name;
  uint16_t code;
  int stufe;
  std::function<void()> einrichten;
  double ax, ay, bx, by;  // two cursor positions
};

// Every figure, at every stage it has: the first move draws something, a
// second move replaces it, and drawing the band once more at the anchor
// brings back the picture that was there before, pixel by pixel.
TEST(Zeichenvorschau, JedeFigurVerschwindetBeimZweitenZeichnen) {
  auto fixiert = [] { punkte(150, 150, 250, 120); };
  auto mehrfach = [fixiert] {
    fixiert();
    Mehrfachlinienmodus = 1;
    Mehrfachdarstellen = {1, 1, 0, 1, 0, 1};
    Mehrfachabstand = {0, 10, 0, -12, 0, 25};
  };
  auto gedreht = [](std::function<void()> f) {
    return [f] {
      f();
      Koordinatenwinkel = 30;
    };
  };
  auto bogen = [] {
    punkte(200, 150, 250, 150, 200, 100);
    Deltax = 50;
    Deltay = 30;
    Winkel1 = 90;
  };
  auto kreisbogen = [] {
    punkte(200, 150, 250, 150, 200, 100);
    Deltax = Deltay = 50;
    Winkel1 = 90;
  };
  auto vieleck = [](int definition, int n) {
    return [definition, n] {
      punkte(200, 150);
      Eckenzahl = uint8_t(n);
      (*core::hauptfensterelemente())("RadioGroup3").ItemIndex = definition;
    };
  };
  const std::vector<Figurvorschaufall> faelle = {
      {"Linie", 1, 2, fixiert, 210, 170, 320, 60},
      {"Mehrfachlinie", 1, 2, mehrfach, 210, 170, 320, 60},
      {"Achsenlinie", 7, 2, fixiert, 210, 170, 180, 60},
      {"Achsenlinie gedreht", 7, 2, gedreht(fixiert), 210, 170, 180, 60},
      {"Linie Mitte", 42, 2, fixiert, 210, 170, 180, 60},
      {"Bezier Sehne", 10, 2, fixiert, 210, 170, 320, 60},
      {"Koordinatensystem", 135, 2, fixiert, 210, 170, 320, 60},
      {"Hilfsstrecke", 802, 2, fixiert, 210, 170, 320, 60},
      {"Hilfsgerade", 802, 2, [&] { fixiert(); Hilfsgeraden = 1; }, 210, 170, 320, 60},
      {"Horizontale Hilfslinie", 800, 2, fixiert, 210, 170, 320, 60},
      {"Vertikale Hilfslinie gedreht", 801, 2, gedreht(fixiert), 210, 170, 320, 60},
      {"Polygonzug", 8, 2, [] { punktpufferfuellen({{50, 50}, {150, 80}, {120, 200}}); }, 210, 170, 320, 60},
      {"Mehrfachpolygonzug geschlossen", 8, 2,
       [&] {
         mehrfach();
         Mehrfachgeschlossen = 1;
         punktpufferfuellen({{50, 50}, {150, 50}, {250, 50}, {200, 150}});
       },
       300, 250, 80, 200},
      {"Linienkreuz", 43, 2, fixiert, 210, 170, 320, 60},
      {"Linienkreuz Diagonale", 53, 2, fixiert, 210, 170, 320, 60},
      {"Linienkreuz gedreht", 53, 2, gedreht(fixiert), 210, 170, 320, 60},
      {"Hilfslinienkreuz", 815, 2, fixiert, 210, 170, 320, 60},
      {"Hilfslinienkreuz Geraden", 816, 2, [&] { fixiert(); Hilfsgeraden = 1; }, 210, 170, 320, 60},
      {"Rechteck", 3, 2, fixiert, 210, 170, 320, 60},
      {"Rechteck gedreht", 3, 2, gedreht(fixiert), 210, 170, 320, 60},
      {"Rechteck Mitte", 47, 2, fixiert, 210, 170, 320, 60},
      {"Rechteck Mitte gedreht", 47, 2, gedreht(fixiert), 210, 170, 320, 60},
      {"Parallelogramm Seite", 44, 2, fixiert, 210, 170, 320, 60},
      {"Konus Seite gedreht", 45, 2, gedreht(fixiert), 210, 170, 320, 60},
      {"Kreis", 2, 2, fixiert, 210, 170, 190, 120},
      {"Kreisbogen Radius", 5, 2, fixiert, 210, 170, 190, 120},
      {"Stern Radius", 46, 2, fixiert, 210, 170, 190, 120},
      {"Runde Hilfslinie", 810, 2, fixiert, 210, 170, 190, 120},
      {"Kreis Durchmesser", 26, 2, fixiert, 210, 170, 190, 120},
      {"Ellipse Rechteck", 28, 2, fixiert, 210, 170, 320, 60},
      {"Ellipse Mitte", 4, 2, fixiert, 210, 170, 190, 120},
      {"Ellipse Mitte gedreht", 4, 2, gedreht(fixiert), 210, 170, 190, 120},
      {"Ellipsenbogen gedreht", 12, 2, gedreht(fixiert), 210, 170, 190, 120},
      {"Kreis 3 Punkte", 15, 2, fixiert, 210, 170, 190, 120},
      {"Vieleck Aussenkreis", 36, 2, vieleck(0, 6), 210, 170, 190, 120},
      {"Vieleck Innenkreis", 36, 2, vieleck(1, 4), 210, 170, 190, 120},
      {"Vieleck Hoehe ungerade", 36, 2, vieleck(2, 5), 210, 170, 190, 120},
      {"Vieleck Hoehe gerade", 36, 2, vieleck(2, 8), 210, 170, 190, 120},
      {"Spline ein Punkt", 25, 2, [] { punktpufferfuellen({{50, 50}}); }, 210, 170, 320, 60},
      {"Spline Kontrollpunkte", 25, 2, [] { punktpufferfuellen({{50, 50}, {150, 80}, {120, 200}}); }, 210, 170, 320, 60},
      {"Spline durchlaufen", 25, 2,
       [] {
         Splineart = 1;
         punktpufferfuellen({{50, 50}, {150, 80}, {120, 200}});
       },
       210, 170, 320, 60},
      {"Kreisbogen Start", 5, 3, kreisbogen, 210, 170, 120, 60},
      {"Ellipsenbogen Start", 6, 3, bogen, 210, 170, 120, 60},
      {"Ellipsenbogen Start gedreht", 12, 3, gedreht(bogen), 210, 170, 120, 60},
      {"Bezier Kontrollpunkt", 10, 3, fixiert, 210, 170, 120, 60},
      {"Kreisbogen 3 Punkte", 14, 3, fixiert, 210, 190, 120, 60},
      {"Kreis 3 Punkte", 15, 3, fixiert, 210, 190, 120, 60},
      {"Runde Hilfslinie 3 Punkte", 814, 3, fixiert, 210, 190, 120, 60},
      {"Parallelogramm", 44, 3, fixiert, 210, 190, 120, 60},
      {"Konus", 45, 3, fixiert, 210, 190, 120, 60},
      {"Stern", 46, 3,
       [fixiert] {
         fixiert();
         Abstand = 100;
       },
       170, 140, 120, 60},
      {"Kreisbogen Ende", 5, 4, kreisbogen, 210, 170, 120, 60},
      {"Kreisbogen Ende Uhrzeigersinn", 11, 4, kreisbogen, 210, 170, 120, 60},
      {"Ellipsenbogen Ende", 6, 4, bogen, 210, 170, 120, 60},
      {"Ellipsenbogen Ende Uhrzeigersinn gedreht", 12, 4, gedreht(bogen), 210, 170, 120, 60},
      {"Bezier zweiter Kontrollpunkt", 10, 4, fixiert, 210, 170, 120, 60},
  };
  for (const Figurvorschaufall& f : faelle) {
    SCOPED_TRACE(f.name);
    Vorschauumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    // something to draw over
    for (int32_t y = 0; y < u.bild.height(); y += 7)
      for (int32_t x = 0; x < u.bild.width(); ++x) u.bild.setPixel(x, y, 0x808080u + uint32_t(x));
    const platform::Image vorher = u.bild;
    Funktionscode = f.code;
    u.stufe(f.stufe);
    f.einrichten();
    bewegen(f.stufe, f.ax, f.ay);
    EXPECT_FALSE(u.bild == vorher) << "the first move draws";
    const platform::Image erstes = u.bild;
    bewegen(f.stufe, f.bx, f.by);
    bewegen(f.stufe, f.ax, f.ay);
    EXPECT_TRUE(u.bild == erstes) << "moving away and back shows the same band";
    loeschen(f.stufe);
    EXPECT_TRUE(u.bild == vorher) << "the band drawn again is gone";
    // a click forgets the anchor; erasing again draws nothing
    ankerloeschen();
    loeschen(f.stufe);
    EXPECT_TRUE(u.bild == vorher);
  }
}

// What a move leaves for the click that ends its stage. Pixel measures do
// not depend on the zoom or on the layer's scale; the offsets of parallel
// lines, given in real units, do.
TEST(Zeichenvorschau, MasseFuerDenNaechstenKlick) {
  struct Massfall {
    std::string name;
    uint16_t code;
    int stufe;
    std::function<void()> einrichten;
    double x, y;
    std::function<void()> pruefen;
  };
  const std::vector<Massfall> faelle = {
      {"Kreis", 2, 2, [] { punkte(100, 100); }, 130, 140,
       [] {
         EXPECT_DOUBLE_EQ(Abstand, 50);
         EXPECT_DOUBLE_EQ(Deltax, 50);
         EXPECT_DOUBLE_EQ(Deltay, 50);
       }},
      {"Kreis Durchmesser", 26, 2, [] { punkte(100, 100); }, 160, 180,
       [] {
         EXPECT_DOUBLE_EQ(Kreismittex, 130);
         EXPECT_DOUBLE_EQ(Kreismittey, 140);
         EXPECT_DOUBLE_EQ(Abstand, 50);
       }},
      {"Ellipse Rechteck", 28, 2, [] { punkte(100, 100); }, 160, 180,
       [] {
         EXPECT_DOUBLE_EQ(Kreismittex, 130);
         EXPECT_DOUBLE_EQ(Kreismittey, 140);
         EXPECT_DOUBLE_EQ(Deltax, 30);
         EXPECT_DOUBLE_EQ(Deltay, 40);
       }},
      {"Ellipse Mitte", 4, 2, [] { punkte(100, 100); }, 160, 180,
       [] {
         EXPECT_DOUBLE_EQ(Deltax, 60);
         EXPECT_DOUBLE_EQ(Deltay, 80);
       }},
      {"Ellipse Mitte gedreht 90", 4, 2,
       [] {
         punkte(200, 150);
         Koordinatenwinkel = 90;
       },
       230, 70,
       [] {
         // the rotated x axis points up the screen
         EXPECT_NEAR(Deltax, 80, 1e-6);
         EXPECT_NEAR(Deltay, 30, 1e-6);
       }},
      {"Linie Mitte", 42, 2, [] { punkte(200, 150); }, 250, 170,
       [] {
         EXPECT_DOUBLE_EQ(Punkt3x, 150);
         EXPECT_DOUBLE_EQ(Punkt3y, 130);
       }},
      {"Vieleck", 36, 2, [] { punkte(200, 150); }, 250, 150,
       [] {
         EXPECT_DOUBLE_EQ(Abstand, 50);
         EXPECT_FLOAT_EQ(Winkel2, 60);
       }},
      {"Kreisbogen Startwinkel", 5, 3,
       [] {
         punkte(200, 150, 250, 150);
         Deltax = Deltay = 50;
       },
       200, 100,
       [] {
         EXPECT_FLOAT_EQ(Winkel1, 90);
         EXPECT_DOUBLE_EQ(Punkt4x, 250);
         EXPECT_DOUBLE_EQ(Punkt4y, 150);
       }},
      {"Kreisbogen gegen den Uhrzeigersinn über 0", 5, 4,
       [] {
         punkte(200, 150, 250, 150, 200 + 50 * std::cos(350 * M_PI / 180), 150 + 50 * std::sin(10 * M_PI / 180));
         Deltax = Deltay = 50;
         Winkel1 = 350;
       },
       249, 141,  // typed points of these two tools count as whole pixels
       [] { EXPECT_NEAR(Winkel2 - Winkel1, 20, 1.5); }},
      {"Kreisbogen im Uhrzeigersinn über 0", 11, 4,
       [] {
         punkte(200, 150, 250, 150, 200 + 50 * std::cos(10 * M_PI / 180), 150 - 50 * std::sin(10 * M_PI / 180));
         Deltax = Deltay = 50;
         Winkel1 = 10;
       },
       200 + 50 * std::cos(10 * M_PI / 180), 150 + 50 * std::sin(10 * M_PI / 180),
       [] { EXPECT_NEAR(Winkel1 - Winkel2, 20, 1.5); }},
      {"Kreis 3 Punkte", 15, 3, [] { punkte(100, 150, 150, 100); }, 200, 150,
       [] {
         EXPECT_DOUBLE_EQ(Kreismittex, 150);
         EXPECT_DOUBLE_EQ(Kreismittey, 150);
         EXPECT_DOUBLE_EQ(Abstand, 50);
       }},
      {"Stern", 46, 3,
       [] {
         punkte(200, 150, 300, 150);
         Abstand = 100;
       },
       230, 110,
       [] {
         EXPECT_DOUBLE_EQ(Deltax, 30);
         EXPECT_DOUBLE_EQ(Deltay, -40);
         EXPECT_DOUBLE_EQ(Abstand2, 50);
         EXPECT_DOUBLE_EQ(Abstand, 100);
       }},
      {"Konus", 45, 3, [] { punkte(100, 200, 300, 200); }, 250, 100,
       [] {
         EXPECT_FLOAT_EQ(Winkel1, 0);
         EXPECT_NEAR(Punkt4x, 150, 1e-9);
         EXPECT_NEAR(Punkt4y, 100, 1e-9);
       }},
      {"Bezier gespiegelter Kontrollpunkt", 10, 3, [] { punkte(100, 200, 300, 200); }, 150, 120,
       [] {
         EXPECT_DOUBLE_EQ(Punkt4x, 250);
         EXPECT_DOUBLE_EQ(Punkt4y, 280);
       }},
  };
  for (const double zoom : {1.0, 0.25}) {
    for (const double massstab : {1.0, 50.0}) {
      for (const Massfall& f : faelle) {
        SCOPED_TRACE(f.name + " zoom " + std::to_string(zoom) + " M 1:" + std::to_string(massstab));
        Vorschauumgebung u;
        Zoomfaktor = zoom;
        aktuellesPlanteil = 2;
        Planteilmassstab[2] = massstab;
        Funktionscode = f.code;
        u.stufe(f.stufe);
        f.einrichten();
        // typed points: the measures come from the exact point
        Punktfixiert = 1;
        double& px = f.stufe == 2 ? Punkt2x : f.stufe == 3 ? Punkt3x : Punkt4x;
        double& py = f.stufe == 2 ? Punkt2y : f.stufe == 3 ? Punkt3y : Punkt4y;
        px = f.x;
        py = f.y;
        bewegen(f.stufe, f.x, f.y);
        f.pruefen();
        EXPECT_DOUBLE_EQ(Ankerx, f.x);
        EXPECT_DOUBLE_EQ(Ankery, f.y);
        // erasing computes the same measures from the anchor
        loeschen(f.stufe);
        f.pruefen();
        EXPECT_EQ(u.gesetztepixel(), 0);
      }
      // a multiple line: real offsets ÷ layer scale ÷ zoom, to the left
      Vorschauumgebung u;
      Zoomfaktor = zoom;
      aktuellesPlanteil = 2;
      Planteilmassstab[2] = massstab;
      Funktionscode = 1;
      Mehrfachlinienmodus = 1;
      Mehrfachdarstellen = {0, 1, 0, 0, 0, 0};
      Mehrfachabstand[1] = 5 * massstab * zoom;
      u.stufe(2);
      punkte(100, 150);
      zeichnen_bewegung2(300, 150);
      EXPECT_DOUBLE_EQ(aktuellerMassstab, massstab);
      EXPECT_NEAR(Punkt3x, 100, 1e-9);
      EXPECT_NEAR(Punkt3y, 145, 1e-9);
      EXPECT_NEAR(Punkt4x, 300, 1e-9);
      EXPECT_NEAR(Punkt4y, 145, 1e-9);
      EXPECT_TRUE(u.gesetzt(200, 145));
      EXPECT_FALSE(u.gesetzt(200, 150));
    }
  }
}

// The only constraints of the moves are the axes of the line by axes, the
// parallelogram's and cone's first side and the horizontal and vertical
// guide lines; Shift and Ctrl are not read.
TEST(Zeichenvorschau, AchsenUndKeineTasten) {
  struct Achsfall {
    uint16_t code;
    int32_t x, y;
    double erwartetx, erwartety;
  };
  const Achsfall faelle[] = {
      {7, 150, 130, 150, 100},  {7, 130, 150, 100, 150},   {7, 150, 150, 100, 150},  // a diagonal goes vertical
      {44, 40, 110, 40, 100},   {45, 95, 20, 100, 20},     {800, 130, 190, 130, 100},
      {801, 190, 130, 100, 130}, {1, 150, 130, 150, 130},  // the plain line is free
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    Vorschauumgebung u;
    Funktionscode = f.code;
    Umschalttaste = Strgtaste = 1;
    u.stufe(2);
    punkte(100, 100);
    zeichnen_bewegung2(f.x, f.y);
    EXPECT_DOUBLE_EQ(Punkt2x, f.erwartetx);
    EXPECT_DOUBLE_EQ(Punkt2y, f.erwartety);
    EXPECT_DOUBLE_EQ(Ankerx, f.erwartetx);
    EXPECT_DOUBLE_EQ(Ankery, f.erwartety);
  }
}

// Stage 1: the circle of the fixed radius and the infinite guide lines go
// with the cross-hair and vanish when drawn at the anchor once more.
TEST(Zeichenvorschau, ErsteStufe) {
  struct Fall1 {
    uint16_t code;
    uint8_t geraden;
    float k;
    double x, y;  // a pixel on the figure
  };
  const Fall1 faelle[] = {
      {55, 0, 0, 230, 150}, {800, 1, 0, 20, 150}, {801, 1, 0, 200, 290}, {800, 1, 90, 200, 10},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    Vorschauumgebung u;
    Funktionscode = f.code;
    Hilfsgeraden = f.geraden;
    Koordinatenwinkel = f.k;
    Abstand = 30;
    zeichnen_vorschau1(200, 150);
    EXPECT_TRUE(u.nahe(f.x, f.y));
    ankersetzen(200, 150);
    zeichnen_gummiband1();
    EXPECT_EQ(u.gesetztepixel(), 0);
    ankerloeschen();
    zeichnen_gummiband1();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
  // segments instead of infinite guide lines show only the cross-hair
  Vorschauumgebung u;
  Funktionscode = 800;
  zeichnen_vorschau1(200, 150);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

// The cursor is released while it stands on the drawing area's border; the
// band is still drawn for that position.
TEST(Zeichenvorschau, CursorAmRand) {
  Vorschauumgebung u;
  Funktionscode = 1;
  Cursorbegrenzung = 0;
  Cursorrahmen = {10, 20, 410, 320};
  int32_t mausx = 200, mausy = 100;
  core::hauptfenster().cursorposition = [&](int32_t& x, int32_t& y) {
    x = mausx;
    y = mausy;
    return true;
  };
  u.stufe(2);
  punkte(100, 100);
  zeichnen_bewegung2(190, 80);
  EXPECT_EQ(u.cursorfreigaben, 0);
  for (const auto& p : std::vector<std::array<int32_t, 2>>{{10, 100}, {200, 20}, {409, 100}, {200, 319}}) {
    mausx = p[0];
    mausy = p[1];
    const int vorher = u.cursorfreigaben;
    zeichnen_bewegung2(399, 100);
    EXPECT_EQ(u.cursorfreigaben, vorher + 1);
    EXPECT_TRUE(u.gesetzt(300, 100));
  }
  core::hauptfenster().cursorposition = nullptr;
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);
}

// With the angle grid on, the snap search itself puts the current point on
// a grid direction from the last click point; the band follows it.
TEST(Zeichenvorschau, WinkelrasterUeberDieFangsuche) {
  Vorschauumgebung u;
  Funktionscode = 1;
  Winkelraster = 1;
  Winkelschritt = 45;
  Fangabstand = 0;
  u.stufe(2);
  punkte(100, 100);
  Eingabepunktx = 100;
  Eingabepunkty = 100;
  zeichnen_bewegung2(200, 120);
  EXPECT_NEAR(Punkt2y, 100, 1e-9);
  EXPECT_NEAR(Punkt2x, 100 + std::hypot(100, 20), 1e-9);
  EXPECT_DOUBLE_EQ(Ankerx, Punkt2x);
  EXPECT_TRUE(u.gesetzt(190, 100));
  EXPECT_FALSE(u.nahe(190, 118));
  zeichnen_bewegung2(180, 30);  // 41° becomes 45°
  EXPECT_NEAR(Punkt2x - 100, 100 - Punkt2y, 1e-9);
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);
  Winkelraster = 0;
}

// In a system turned by 30° the line follows the axis nearest to the cursor
// and ends at the foot of the perpendicular; the cursor point itself stays.
TEST(Zeichenvorschau, AchsenlinieImGedrehtenSystem) {
  Vorschauumgebung u;
  Funktionscode = 7;
  Koordinatenwinkel = 30;
  u.stufe(2);
  punkte(100, 200);
  auto punkt = [](double winkel, double r, double& x, double& y) {
    x = 100 + r * std::cos(winkel * M_PI / 180);
    y = 200 - r * std::sin(winkel * M_PI / 180);
  };
  double cx, cy;
  punkt(38, 150, cx, cy);
  Punktfixiert = 1;
  Punkt2x = cx;
  Punkt2y = cy;
  zeichnen_bewegung2(int32_t(cx), int32_t(cy));
  EXPECT_DOUBLE_EQ(Punkt2x, cx);
  EXPECT_DOUBLE_EQ(Ankerx, cx);
  double x, y;
  punkt(30, 100, x, y);
  EXPECT_TRUE(u.nahe(x, y));
  punkt(30, 150 * std::cos(8 * M_PI / 180) - 3, x, y);
  EXPECT_TRUE(u.nahe(x, y));
  punkt(38, 120, x, y);
  EXPECT_FALSE(u.nahe(x, y));
  // past the end (foot at 148.5 pixels) nothing is drawn
  punkt(30, 156, x, y);
  EXPECT_FALSE(u.nahe(x, y));
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);

  // 75° lies halfway between the axes 30° and 120°: the larger one
  punkt(75, 100, cx, cy);
  Punkt2x = cx;
  Punkt2y = cy;
  ankerloeschen();
  zeichnen_bewegung2(int32_t(cx), int32_t(cy));
  punkt(120, 50, x, y);
  EXPECT_TRUE(u.nahe(x, y));
  punkt(30, 50, x, y);
  EXPECT_FALSE(u.nahe(x, y));
}

// The regular polygon by its three definitions, checked on the pixels.
TEST(Zeichenvorschau, VieleckNachDefinition) {
  {
    // "Innenkreis", 4 corners, P2 100 pixels right of P1: a square of side
    // 200 whose right side runs vertically through P2
    Vorschauumgebung u;
    Funktionscode = 36;
    u.elemente("RadioGroup3").ItemIndex = 1;
    Eckenzahl = 4;
    u.stufe(2);
    punkte(200, 150);
    zeichnen_bewegung2(300, 150);
    EXPECT_NEAR(Abstand, 100 * std::sqrt(2.0), 1e-9);
    for (int y : {60, 150, 240}) EXPECT_TRUE(u.nahe(300, y)) << y;
    for (int x : {110, 200, 290}) EXPECT_TRUE(u.nahe(x, 50)) << x;
    EXPECT_FALSE(u.nahe(310, 150));
  }
  {
    // "Höhe", 5 corners: P1 a corner, P2 the middle of the opposite side
    Vorschauumgebung u;
    Funktionscode = 36;
    u.elemente("RadioGroup3").ItemIndex = 2;
    Eckenzahl = 5;
    u.stufe(2);
    punkte(200, 50);
    zeichnen_bewegung2(200, 250);
    EXPECT_NEAR(Abstand, 200 / (1 + std::cos(M_PI / 5)), 1e-9);
    EXPECT_TRUE(u.nahe(200, 50));
    EXPECT_TRUE(u.nahe(200, 250));
    EXPECT_TRUE(u.nahe(160, 250));
    EXPECT_FALSE(u.nahe(200, 150));
  }
  {
    // "Höhe", 6 corners: P1 and P2 are opposite corners
    Vorschauumgebung u;
    Funktionscode = 36;
    u.elemente("RadioGroup3").ItemIndex = 2;
    Eckenzahl = 6;
    u.stufe(2);
    punkte(100, 150);
    zeichnen_bewegung2(300, 150);
    EXPECT_DOUBLE_EQ(Abstand, 100);
    EXPECT_TRUE(u.nahe(100, 150));
    EXPECT_TRUE(u.nahe(300, 150));
    EXPECT_TRUE(u.nahe(150, 150 - 100 * std::sin(M_PI / 3)));
  }
}

// Parallel lines: only those switched on; a multiple polyline through
// collinear points joins its parallels at the offset point instead of
// running to the corner of the drawing area.
TEST(Zeichenvorschau, ParallelenUndIhreEcken) {
  {
    Vorschauumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Funktionscode = 1;
    Mehrfachlinienmodus = 1;
    Mehrfachdarstellen = {0, 1, 0, 0, 0, 1};
    Mehrfachabstand = {0, 10, 20, 30, 40, 50};
    u.stufe(2);
    punkte(100, 200);
    zeichnen_bewegung2(300, 200);
    EXPECT_FALSE(u.gesetzt(200, 200));  // not the base line
    EXPECT_TRUE(u.gesetzt(200, 190));
    EXPECT_FALSE(u.gesetzt(200, 180));
    EXPECT_TRUE(u.gesetzt(200, 150));
  }
  {
    Vorschauumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Funktionscode = 8;
    Mehrfachlinienmodus = 1;
    Mehrfachdarstellen = {1, 1, 0, 0, 0, 0};
    Mehrfachabstand[1] = 10;
    u.stufe(2);
    punktpufferfuellen({{50, 200}, {150, 200}});
    zeichnen_bewegung2(250, 200);  // on the extension of the last segment
    EXPECT_TRUE(u.gesetzt(100, 190));
    EXPECT_TRUE(u.gesetzt(150, 190));
    EXPECT_TRUE(u.gesetzt(200, 190));
    // turning back on the last segment: the two parallels meet nowhere
    zeichnen_bewegung2(80, 200);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 40; ++x) EXPECT_FALSE(u.gesetzt(x, y)) << x << "," << y;
    zeichnen_gummiband2();
    EXPECT_EQ(u.gesetztepixel(), 0);
    double x, y;
    mehrfachecke(50, 200, 150, 200, 250, 200, 10, x, y);
    EXPECT_DOUBLE_EQ(x, 150);
    EXPECT_DOUBLE_EQ(y, 190);
    // a right angle: the mitre
    mehrfachecke(50, 200, 150, 200, 150, 100, 10, x, y);
    EXPECT_NEAR(x, 140, 1e-9);
    EXPECT_NEAR(y, 190, 1e-9);
  }
  {
    // a closed multiple polyline: the parallel of the closing segment starts
    // at the mitre with the first segment's parallel
    Vorschauumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Funktionscode = 8;
    Mehrfachlinienmodus = Mehrfachgeschlossen = 1;
    Mehrfachdarstellen = {0, 1, 0, 0, 0, 0};
    Mehrfachabstand[1] = 10;
    u.stufe(2);
    punktpufferfuellen({{100, 100}, {300, 100}, {300, 250}});
    zeichnen_bewegung2(100, 250);
    EXPECT_NEAR(Mehrfachanfangx[1], 90, 1e-9);
    EXPECT_NEAR(Mehrfachanfangy[1], 90, 1e-9);
    for (const auto& p : std::vector<std::array<int, 2>>{{200, 90}, {310, 175}, {200, 260}, {90, 175}, {90, 90}})
      EXPECT_TRUE(u.nahe(p[0], p[1])) << p[0] << "," << p[1];
    EXPECT_FALSE(u.nahe(200, 100));  // the base line is off
    zeichnen_gummiband2();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
  {
    // a closed polyline of two fixed points draws the way back to the first
    Vorschauumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Funktionscode = 8;
    Mehrfachgeschlossen = 1;
    u.stufe(2);
    punktpufferfuellen({{100, 100}, {300, 100}});
    zeichnen_bewegung2(300, 250);
    EXPECT_TRUE(u.nahe(200, 175));
    // with one fixed point only the segment to the cursor
    Vorschauumgebung v;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Funktionscode = 8;
    Mehrfachgeschlossen = 1;
    v.stufe(2);
    punktpufferfuellen({{100, 100}});
    zeichnen_bewegung2(300, 250);
    EXPECT_TRUE(v.nahe(200, 175));
    EXPECT_FALSE(v.nahe(200, 100));
  }
}

// The anchor: set by every move, forgotten by the clicks; with the anchor at
// (−1, −1) the erase routines draw nothing, and a band drawn after an erase
// and a forgotten anchor is the only one on the screen.
TEST(Zeichenvorschau, AnkerUndVeralteterAnker) {
  Vorschauumgebung u;
  Funktionscode = 3;
  u.stufe(2);
  punkte(100, 100);
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);
  zeichnen_bewegung2(200, 180);
  EXPECT_DOUBLE_EQ(Ankerx, 200);
  EXPECT_DOUBLE_EQ(Ankery, 180);
  const int64_t band = u.gesetztepixel();
  EXPECT_GT(band, 0);
  // what a click does: erase, forget
  zeichnen_gummiband2();
  ankerloeschen();
  EXPECT_EQ(u.gesetztepixel(), 0);
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);
  // the next move draws only its own band
  zeichnen_bewegung2(200, 180);
  EXPECT_EQ(u.gesetztepixel(), band);

  // the corner count changes while a band is shown: erase, forget, count
  Vorschauumgebung v;
  Funktionscode = 36;
  v.stufe(2);
  punkte(200, 150);
  zeichnen_bewegung2(260, 150);
  zeichnen_gummiband2();
  ankerloeschen();
  Eckenzahl = 5;
  zeichnen_bewegung2(260, 150);
  zeichnen_bewegung2(250, 130);
  zeichnen_gummiband2();
  EXPECT_EQ(v.gesetztepixel(), 0);

  // the stage-1 band is the cross-hair at the anchor
  std::vector<std::pair<double, double>> kreuze;
  core::hauptfenster().fadenkreuzzeichnen = [&](double x, double y) { kreuze.emplace_back(x, y); };
  ankersetzen(10.4, 20.6);
  zeichnen_gummiband1();
  ankerloeschen();
  zeichnen_gummiband1();
  ASSERT_EQ(kreuze.size(), 1u);
  EXPECT_EQ(kreuze[0], std::make_pair(10.0, 21.0));
  // moves at stage 3 draw the cross rounded; the status line follows
  int koordinaten = 0;
  core::hauptfenster().koordinaten = [&] { ++koordinaten; };
  Funktionscode = 44;
  v.stufe(3);
  punkte(100, 100, 200, 100);
  Punktfixiert = 1;
  Punkt3x = 220.6;
  Punkt3y = 180.2;
  zeichnen_bewegung3(220, 180);
  EXPECT_EQ(kreuze.back(), std::make_pair(221.0, 180.0));
  EXPECT_EQ(koordinaten, 1);
  zeichnen_gummiband3();
  EXPECT_EQ(kreuze.back(), std::make_pair(221.0, 180.0));
  core::hauptfenster().fadenkreuzzeichnen = nullptr;
  core::hauptfenster().koordinaten = nullptr;
  EXPECT_EQ(v.gesetztepixel(), 0);
}

// Degenerate input: coincident points, three points on a line, numbers
// that are not finite or far off the screen. Nothing visible is drawn where
// there is no figure, nothing is left behind, nothing breaks.
TEST(Zeichenvorschau, EntarteteEingaben) {
  {
    // coincident points draw nothing visible
    for (uint16_t code : {1, 3, 47, 2, 26, 28, 4, 36, 42, 43, 53, 810}) {
      SCOPED_TRACE(code);
      Vorschauumgebung u;
      Funktionscode = code;
      u.stufe(2);
      punkte(150, 150);
      zeichnen_bewegung2(150, 150);
      EXPECT_EQ(u.gesetztepixel(), 0);
      zeichnen_gummiband2();
      EXPECT_EQ(u.gesetztepixel(), 0);
    }
  }
  {
    // three points on one horizontal line: only the two crosses
    platform::Image kreuze;
    {
      Vorschauumgebung k;
      vorschau::diagonalkreuz(100, 150);
      vorschau::diagonalkreuz(200, 150);
      kreuze = k.bild;
    }
    Vorschauumgebung u;
    Funktionscode = 15;
    u.stufe(3);
    punkte(100, 150, 200, 150);
    Abstand = 7;
    zeichnen_bewegung3(300, 150);
    EXPECT_DOUBLE_EQ(Abstand, 7);
    EXPECT_TRUE(u.bild == kreuze);
    EXPECT_GT(u.gesetztepixel(), 30);
    zeichnen_gummiband3();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
  {
    // three points on a slanted line, almost on one, and repeated points
    for (const auto& p : std::vector<std::array<double, 4>>{
             {100, 100, 150, 150}, {100, 100, 150.0000000001, 150}, {100, 100, 100, 100}}) {
      for (uint16_t code : {14, 15, 814}) {
        Vorschauumgebung u;
        Funktionscode = code;
        u.stufe(3);
        punkte(p[0], p[1], p[2], p[3]);
        zeichnen_bewegung3(200, 200);
        zeichnen_bewegung3(100, 100);
        zeichnen_gummiband3();
        EXPECT_EQ(u.gesetztepixel(), 0) << code;
      }
    }
  }
  {
    // not a number, infinity and huge values in fixed or typed points
    const double schlecht[] = {NaN, std::numeric_limits<double>::infinity(), 1e300, -1e12};
    const uint16_t codes2[] = {1, 7, 42, 802, 8, 43, 53, 816, 3, 47, 2, 26, 28, 4, 12, 36, 25, 14};
    for (const double w : schlecht) {
      for (const bool gedreht : {false, true}) {
        for (uint16_t code : codes2) {
          SCOPED_TRACE(std::to_string(code) + " " + std::to_string(w));
          Vorschauumgebung u;
          Koordinatenwinkel = gedreht ? 30 : 0;
          Hilfsgeraden = 1;
          Mehrfachlinienmodus = 1;
          Mehrfachdarstellen.fill(1);
          Mehrfachabstand.fill(w);
          Funktionscode = code;
          u.stufe(2);
          punktpufferfuellen({{50, 50}, {w, 80}});
          punkte(w, 120);
          zeichnen_bewegung2(200, 200);
          zeichnen_bewegung2(220, 210);
          zeichnen_gummiband2();
          EXPECT_EQ(u.gesetztepixel(), 0);
          // a typed point that is not a number
          Punktfixiert = 1;
          punkte(100, 100, w, w);
          ankerloeschen();
          zeichnen_bewegung2(0, 0);
          zeichnen_gummiband2();
          EXPECT_EQ(u.gesetztepixel(), 0);
        }
        for (uint16_t code : {5, 6, 10, 11, 12, 14, 44, 45, 46}) {
          Vorschauumgebung u;
          Koordinatenwinkel = gedreht ? 30 : 0;
          Funktionscode = code;
          Deltax = w;
          Deltay = 30;
          Abstand = w;
          Eckenzahl = 0;  // a count the spin edit would never give
          const int stufen[] = {3, 4};
          for (int s : stufen) {
            if (s == 4 && !(code == 5 || code == 6 || code == 10 || code == 11 || code == 12)) continue;
            u.stufe(s);
            punkte(150, 150, 200, 100, w, 120);
            ankerloeschen();
            bewegen(s, 210, 170);
            bewegen(s, 120, 60);
            loeschen(s);
            EXPECT_EQ(u.gesetztepixel(), 0) << code << " stage " << s;
          }
        }
      }
    }
  }
}

// A spline with one fixed point shows a straight segment, with two a curve
// through three points; the flag for the renderers is left set.
TEST(Zeichenvorschau, SplineUndRendererFlag) {
  Vorschauumgebung u;
  Funktionscode = 25;
  Splineart = 1;
  u.stufe(2);
  punktpufferfuellen({{100, 200}});
  zeichnen_bewegung2(300, 200);
  EXPECT_TRUE(u.gesetzt(200, 200));
  EXPECT_EQ(Gummibandaktiv, 0);
  zeichnen_gummiband2();
  ankerloeschen();
  punktpufferfuellen({{100, 200}, {200, 100}});
  zeichnen_bewegung2(300, 200);
  EXPECT_EQ(Gummibandaktiv, 1);
  EXPECT_FALSE(u.nahe(150, 150));  // not the straight polyline
  EXPECT_FALSE(u.nahe(250, 150));
  EXPECT_DOUBLE_EQ(core::Punktx[3], 300);
  EXPECT_EQ(core::Punktanzahl, 2);
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);

  // the rotated ellipse sets the flag only while it draws
  Funktionscode = 4;
  Koordinatenwinkel = 20;
  Gummibandaktiv = 0;
  ankerloeschen();
  punkte(200, 150);
  zeichnen_bewegung2(260, 100);
  EXPECT_EQ(Gummibandaktiv, 0);
  EXPECT_GT(u.gesetztepixel(), 0);
  zeichnen_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), 0);
}

// Counterclockwise from 350° to 10° and clockwise from 10° to 350° are both
// 20° arcs, drawn on the short side.
TEST(Zeichenvorschau, BogenUeberNullGrad) {
  for (const uint16_t code : {5, 11}) {
    SCOPED_TRACE(code);
    Vorschauumgebung u;
    Funktionscode = code;
    u.stufe(4);
    Deltax = Deltay = 100;
    const double start = code == 5 ? 350 : 10, ende = code == 5 ? 10 : 350;
    Winkel1 = float(start);
    punkte(200, 150, 300, 150, 200 + 100 * std::cos(start * M_PI / 180), 150 - 100 * std::sin(start * M_PI / 180));
    zeichnen_bewegung4(int32_t(std::lround(200 + 100 * std::cos(ende * M_PI / 180))),
                       int32_t(std::lround(150 - 100 * std::sin(ende * M_PI / 180))));
    EXPECT_TRUE(u.nahe(300, 150));   // 0° lies on the arc
    EXPECT_FALSE(u.nahe(200, 50));   // 90° does not
    EXPECT_FALSE(u.nahe(100, 150));  // nor 180°
    zeichnen_gummiband4();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

}  // namespace
}  // namespace kv::tools
