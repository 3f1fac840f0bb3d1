// Coordinates and size measures of the status line and the refresh of the
// coordinate-entry panel's fields.
#include <gtest/gtest.h>

#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "snap/koordinateneingabe.h"
#include "snap/statusmasse.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// The texts are read in millimetres at zoom 1 from the world origin, the
// view a test changes on purpose; everything set is put back at the end.
class Statusmasse : public ::testing::Test {
 protected:
  test::Zeichnungsgrundstand grundstand;
  test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(Bezugspunktx, Bezugspunkty, Koordinatenwinkel, Massstab, Dezimalanzeige, Nachkommastellen,
                      Masszahlformat, Klick1, Klick2, Klick3, Klick4, Klick5, Funktionscode, Hilfslinienflag,
                      Punkt1x, Punkt1y, Punkt2x, Punkt2y, Punkt3x, Punkt3y, Punkt4x, Punkt4y, Koordinatentextx,
                      Koordinatentexty, Statusfeld3, Statusfeld4, Statusfeld5, Messpunktx, Messpunkty,
                      Anfangspunktx, Anfangspunkty, Rahmenlinks, Rahmenrechts, Rahmenunten, Rahmenoben, Abstand,
                      Winkel1, Winkel2);
    core::setzedezimaltrennzeichen(',');  // the status line uses a point regardless
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Bezugspunktx = Bezugspunkty = 100;
    Koordinatenwinkel = 0;
    Massstab = 1;
    aktuellesPlanteil = 1;
    Planteilmassstab[1] = 0;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Masseinheit = 1;
    Dezimalanzeige = 0;
    Nachkommastellen = 2;
    Masszahlformat = 1;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Funktionscode = 1;
    Hilfslinienflag = 0;
    Punkt1x = Punkt1y = Punkt2x = Punkt2y = Punkt3x = Punkt3y = Punkt4x = Punkt4y = 0;
    Koordinatentextx.clear();
    Koordinatentexty.clear();
    Statusfeld3 = Statusfeld4 = Statusfeld5 = "alt";
    snap::feldhatfokus = nullptr;
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen('.');
    Klick1 = 0;
    snap::feldhatfokus = nullptr;
  }
  void fuss() {  // imperial feet with feet-and-inch texts
    Masseinheit = 6;
    Einheitenfaktor = 1 / 304.8;
    Einheitentext = "ft";
  }
};

TEST_F(Statusmasse, KartesischVomBezugspunkt) {
  Punkt1x = Punkt1y = 100;
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 0.00 mm");
  EXPECT_EQ(Koordinatentexty, "Y: 0.00 mm");  // no minus before zero

  Punkt1x = 110, Punkt1y = 90;  // above the reference point on the screen
  Nachkommastellen = 4;           // architect style: two decimals
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 10.00 mm");
  EXPECT_EQ(Koordinatentexty, "Y: 10.00 mm");

  // zoomed view with its origin moved, layer scale 1:50
  Zoomfaktor = 2, Bildursprungx = 50, Planteilmassstab[1] = 50;
  Nachkommastellen = 0;
  Punkt1x = 30, Punkt1y = 45;  // world (110, 90)
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 500 mm");
  EXPECT_EQ(Koordinatentexty, "Y: 500 mm");
}

TEST_F(Statusmasse, KartesischImGedrehtenSystem) {
  Koordinatenwinkel = 90;  // the user's x axis points up on the screen
  Punkt1x = 100, Punkt1y = 90;
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 10.00 mm");
  EXPECT_EQ(Koordinatentexty, "Y: 0.00 mm");
}

TEST_F(Statusmasse, PolarUndFuss) {
  Punkt1x = 100, Punkt1y = 90;
  snap::koordinatentextpolar();
  EXPECT_EQ(Koordinatentextx, "Abstand: 10.00 mm");
  EXPECT_EQ(Koordinatentexty, "Winkel: 90.00°");

  fuss();
  Punkt1x = 100 + 457.2, Punkt1y = 100;
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 1'-6\" ft");
  EXPECT_EQ(Koordinatentexty, "Y: 0 ft");
}

TEST_F(Statusmasse, MesspunkteDerMesswerkzeuge) {
  Funktionscode = 301;
  Messpunktx = 110, Messpunkty = 100;  // stage 1: pixels
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 10.00 mm");
  Klick1 = 0, Klick2 = 1;
  Zoomfaktor = 2;
  Anfangspunktx = 100, Anfangspunkty = 80;  // stage 2: drawing units
  snap::koordinatentextkartesisch();
  EXPECT_EQ(Koordinatentextx, "X: 0.00 mm");
  EXPECT_EQ(Koordinatentexty, "Y: 20.00 mm");
}

struct Groessenfall {
  uint16_t code;
  double p1x, p1y, p2x, p2y, p3x, p3y, abstand;
  const char *t1, *t2, *t3;
};

TEST_F(Statusmasse, GroessenBeimZweitenKlick) {
  const Groessenfall faelle[] = {
      {1, 0, 0, 30, -40, 0, 0, 0, "Länge: 50.0 mm", "Winkel: 53.1°", ""},
      {42, 0, 0, 30, -40, 0, 0, 0, "Länge: 100.0 mm", "Winkel: 53.1°", ""},
      {29, 0, 0, 30, -40, 0, 0, 0, "R1: 50.0", "Winkel: 53.1°", ""},
      {209, 0, 0, 30, -40, 0, 0, 0, "Länge: 50.0 mm", "", ""},
      {3, 0, 0, 30, -40, 0, 0, 0, "Breite: 30.0 mm", "Höhe: 40.0 mm", ""},
      {43, 0, 0, 30, -40, 0, 0, 0, "Breite: 60.0 mm", "Höhe: 80.0 mm", ""},
      {700, 0, 0, 30, -40, 0, 0, 0, "L: 30.0", "B: 40.0", ""},
      {119, 0, 0, 0, 0, 30, -40, 0, "dx: 30.0 mm", "dy: 40.0 mm", ""},  // dragged up: positive
      {119, 0, 0, 0, 0, -30, 40, 0, "dx: -30.0 mm", "dy: -40.0 mm", ""},
      {2, 0, 0, 0, 0, 0, 0, 5, "Radius: 5.0 mm", "", ""},
      {26, 0, 0, 0, 0, 0, 0, 5, "Durchmesser: 10.0 mm", "", ""},
      {300, 0, 0, 0, 0, 0, 0, 7.25, "Abstand: 7.2 mm", "", ""},  // tie to even
      {306, 0, 0, 0, 0, 0, 0, 7.5, "Abstand: 7.5 mm", "", ""},
      {112, 0, 0, 50, 0, 100, -20, 0, "Breite: 100.0 mm", "Höhe: 20.0 mm", "Größe: 50.0%"},
      {999, 0, 0, 30, -40, 0, 0, 0, "", "", ""},  // a tool without sizes
  };
  Klick1 = 0, Klick2 = 1;
  Rahmenlinks = 0, Rahmenrechts = 100, Rahmenunten = 0, Rahmenoben = 50;
  for (const auto& f : faelle) {
    Funktionscode = f.code;
    Punkt1x = f.p1x, Punkt1y = f.p1y, Punkt2x = f.p2x, Punkt2y = f.p2y, Punkt3x = f.p3x, Punkt3y = f.p3y;
    Abstand = f.abstand;
    snap::groessenangabenklick2();
    EXPECT_EQ(Statusfeld3, f.t1) << f.code;
    EXPECT_EQ(Statusfeld4, f.t2) << f.code;
    EXPECT_EQ(Statusfeld5, f.t3) << f.code;
  }
}

TEST_F(Statusmasse, GroessenInFussUndLeererRahmen) {
  Klick1 = 0, Klick2 = 1;
  fuss();
  Funktionscode = 3;
  Punkt2x = 457.2, Punkt2y = 914.4;
  snap::groessenangabenklick2();
  EXPECT_EQ(Statusfeld3, "Breite: 1'-6\" ft");
  EXPECT_EQ(Statusfeld4, "Höhe: 3'- ft");  // the second text shows its own value

  Masseinheit = 1;
  Funktionscode = 110;
  Rahmenlinks = Rahmenrechts = 40;  // a frame of zero width
  snap::groessenangabenklick2();
  EXPECT_EQ(Statusfeld5, "Größe: 0.0%");
}

TEST_F(Statusmasse, BogenwinkelUndKuerzung) {
  Klick1 = 0, Klick4 = 1;
  Funktionscode = 5;
  Winkel1 = 10;
  const std::pair<float, const char*> faelle[] = {{-30, "Endwinkel: 330.0°"}, {370, "Endwinkel: 10.0°"},
                                                  {45, "Endwinkel: 45.0°"}};
  for (const auto& [w, text] : faelle) {
    Winkel2 = w;
    snap::groessenangabenklick4();
    EXPECT_EQ(Statusfeld3, "Anfangswinkel: 10.0°");
    EXPECT_EQ(Statusfeld4, text);
  }
  Klick4 = 0, Klick2 = 1;
  Funktionscode = 1;
  Einheitentext = "Millimeter";
  Punkt2x = 12345;
  snap::groessenangabenklick2();
  EXPECT_EQ(Statusfeld3, "Länge: 12345.0 Milli");  // cut at 20 characters
}

TEST_F(Statusmasse, FelderDerKoordinateneingabe) {
  core::Steuerelemente el;
  snap::koordinateneingabeanlegen(el);
  el("CheckBox1").Checked = false;  // absolute
  Punkt1x = 110, Punkt1y = 90;
  snap::koordinatenfelderaktualisieren(el);
  EXPECT_EQ(el("x1eingabe").Text, "10.0");  // millimetres: one decimal
  EXPECT_EQ(el("y1eingabe").Text, "10.0");

  el("CheckBox3").Checked = true;  // polar, from the reference point
  Punkt1x = 100;
  snap::koordinatenfelderaktualisieren(el);
  EXPECT_EQ(el("x1eingabe").Text, "10.0");
  EXPECT_EQ(el("y1eingabe").Text, "90.0");

  // a focused field keeps what the user typed, and its partner stays too
  snap::feldhatfokus = [](const std::string& feld) { return feld == "y1eingabe"; };
  el("y1eingabe").Text = "12,5";
  Punkt1x = 150;
  snap::koordinatenfelderaktualisieren(el);
  EXPECT_EQ(el("y1eingabe").Text, "12,5");
  EXPECT_EQ(el("x1eingabe").Text, "10.0");

  // arc end angle at the fourth click goes to the third group's y field
  snap::feldhatfokus = nullptr;
  Klick1 = 0, Klick4 = 1;
  Funktionscode = 5;
  Winkel1 = 10, Winkel2 = 400;
  el("x3eingabe").Text = "unverändert";
  snap::koordinatenfelderaktualisieren(el);
  EXPECT_EQ(el("x3eingabe").Text, "unverändert");
  EXPECT_EQ(el("y3eingabe").Text, "40.0");
}

}  // namespace
