#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "edit/auswahl_dienste.h"
#include "edit/markieren.h"
#include "messflaechen_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;

struct Masse : test::Messflaechenumgebung {
  int neuzeichnungen = 0;

  Masse() {
    grundstand.sichern(Anklickenaktivieren, Auswahlfolien, Auswahlplanteile, Bemassungsanzeige, Fangradius,
                       Fixierungaus, Funktionscode, Nachkommastellen);
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    test::zeigerauswahleinstellungen(grundstand);
    Funktionscode = 316;
    Fangradius = 3;
    Markierungaktiv = 0;
    Umschalttaste = 0;
    Auswahlfolien = Auswahlplanteile = 0;
    Anklickenaktivieren = 0;
    Fixierungaus = 0;
    Bemassungsanzeige = 1;
    Planteilschutz.fill(0);
    for (auto& f : Folienschutz) f.fill(0);
    edit::auswahldienste() = {};
    core::hauptfenster().figurzeichnen = [this] { ++neuzeichnungen; };
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Nachkommastellen = 2;
    el("Masanzeige").Text = "0";
  }
  ~Masse() {
    core::hauptfenster().figurzeichnen = nullptr;
    Planteilmassstab.fill(0);
  }

  // A dimension from pixel points (zoom 1, origin 0: the same as world).
  static int32_t masz(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4) {
    Eingabetext.clear();
    core::bemassunganlegen(art, 0, x1, y1, x2, y2, x3, y3, x4, y4, 0, 0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
    return core::Objektanzahl;
  }
  // A distance dimension measuring `laenge` from (x, y), its line 20 below.
  static int32_t strecke(double x, double y, double laenge) {
    return masz(core::bemStrecke, x, y + 20, x + laenge, y + 20, x, y, x + laenge, y);
  }
  static double wert(int32_t i) {
    double w = -1;
    EXPECT_TRUE(bemassungswert(i, w)) << i;
    return w;
  }
};

TEST(Masseaddieren, WerteNachArtMassstabUndFormat) {
  Masse t;
  const int32_t strecke = Masse::strecke(0, 0, 100);
  const int32_t krumm = Masse::strecke(0, 50, 100.0 / 3);
  const int32_t pfeil = Masse::masz(core::bemPfeilStrecke, 0, 0, 30, 40, 50, 50, 80, 50);
  // arc about (100, 100) of radius 50 from 0 to 90 degrees
  const int32_t bogen = Masse::masz(core::bemBogenlaenge, 150, 100, 160, 100, 100, 50, 100, 40);
  EXPECT_DOUBLE_EQ(Masse::wert(strecke), 100);
  EXPECT_DOUBLE_EQ(Masse::wert(krumm), 33.33);
  EXPECT_DOUBLE_EQ(Masse::wert(pfeil), 50);
  EXPECT_DOUBLE_EQ(Masse::wert(bogen), 78.54);

  // the layer's scale and the display unit
  Planteilmassstab[1] = 50;
  Einheitenfaktor = 0.1;
  EXPECT_DOUBLE_EQ(Masse::wert(strecke), 500);

  // an edited value counts instead of the geometry
  Planteilmassstab[1] = 0;
  Einheitenfaktor = 1;
  core::bemassungssatz(strecke).masstext = "40";
  core::bemassungssatz(strecke).darstellungsflag = 1;
  EXPECT_DOUBLE_EQ(Masse::wert(strecke), 40);

  // angles and levels are never counted
  for (uint8_t art : {core::bemWinkel, core::bemKote, core::bemKote2, core::bemWinkel2}) {
    const int32_t i = Masse::masz(art, 200, 200, 250, 200, 200, 150, 10, 0);
    double w = 0;
    EXPECT_FALSE(bemassungswert(i, w)) << int(art);
  }
  const int32_t linie = core::Objektanzahl + 1;
  core::linieanlegen(1, 0, 0, 0, 10, 10, 0);
  double w = 0;
  EXPECT_FALSE(bemassungswert(linie, w));
}

TEST(Masseaddieren, ArchitektenstilMitHochgestellterFuenf) {
  Masse t;
  Nachkommastellen = 4;
  Einheitenfaktor = 0.001;
  Planteilmassstab[1] = 100;
  // 8.55 mm at 1:100 are 0.855 m, written "85" with a raised "5"
  const int32_t i = Masse::strecke(0, 0, 8.55);
  EXPECT_NEAR(Masse::wert(i), 0.855, 1e-12);
  EXPECT_EQ(Toleranzoben, "5");
}

TEST(Masseaddieren, KlickenZaehltUndZweitesKlickenZiehtAb) {
  Masse t;
  const int32_t a = Masse::strecke(20, 20, 100);  // line at y 40
  const int32_t b = Masse::strecke(20, 120, 40);   // line at y 140
  core::linieanlegen(1, 0, 200, 250, 300, 250, 0);
  const int32_t linie = core::Objektanzahl;
  core::setzeerstellstempel(linie, 1);

  t.ersterklick(316, 50, 40);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(t.el("Masanzeige").Text, "100");
  EXPECT_EQ(core::holemarkierung(a), 1);

  t.klicken(40, 140);
  EXPECT_EQ(t.el("Masanzeige").Text, "140");
  EXPECT_EQ(core::holemarkierung(b), 1);
  t.klicken(40, 140);  // counted already: taken off again
  EXPECT_EQ(t.el("Masanzeige").Text, "100");
  EXPECT_EQ(core::holemarkierung(b), 0);
  t.klicken(250, 250);  // no dimension: the total stays
  EXPECT_EQ(t.el("Masanzeige").Text, "100");
  EXPECT_EQ(Klick2, 1);

  masseaddieren_beenden();
  EXPECT_EQ(core::holemarkierung(a), 0);
  EXPECT_EQ(Rahmensichtbar, 0);
  EXPECT_EQ(t.neuzeichnungen, 1);
  EXPECT_EQ(t.el("Masanzeige").Text, "100");  // the last total is kept
  stufenzuruecksetzen();

  // the next move before a first click clears the read-out
  t.bewegen(10, 10);
  EXPECT_EQ(t.el("Masanzeige").Text, "0");
}

TEST(Masseaddieren, RahmenSummiertDieUmschlossenenBemassungen) {
  Masse t;
  Masse::strecke(20, 20, 100);
  Masse::strecke(20, 120, 40);
  const int32_t winkel = Masse::masz(core::bemWinkel, 300, 250, 350, 250, 300, 200, 10, 0);
  (void)winkel;

  // a press on empty space opens a frame, dragged to the far corner
  t.werkzeugwaehlen(316);
  t.bewegen(5, 5);
  t.druecken(5, 5);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(Summenrahmen, 1);
  t.bewegen(150, 100, app::ssLeft);
  t.bewegen(200, 180, app::ssLeft);
  EXPECT_EQ(Mausbewegt, 1);
  EXPECT_GT(t.gesetztepixel(), 0);
  t.loslassen(200, 180);
  EXPECT_EQ(t.gesetztepixel(), 0);
  EXPECT_EQ(t.el("Masanzeige").Text, "140");
  EXPECT_EQ(Klick2, 1);  // single picks may follow
  EXPECT_EQ(Summenrahmen, 0);

  // a frame around the angle dimension alone counts nothing
  core::markierungaufheben();
  stufenzuruecksetzen();
  t.werkzeugwaehlen(316);
  t.ziehen(260, 150, 399, 299);
  EXPECT_EQ(t.el("Masanzeige").Text, "0");
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
}

}  // namespace
}  // namespace kv::tools
