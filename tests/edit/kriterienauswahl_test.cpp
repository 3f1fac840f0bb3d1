#include "edit/kriterienauswahl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bauteile.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/objektspeicher.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;

namespace {

using Liste = std::vector<int32_t>;

class Kriterien : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  kv::test::Globalsicherung laufstand_;     // and what SetUp sets besides
  kv::test::Globalsicherung anzeige_;
  void SetUp() override {
    laufstand_.sichern(Suchvergleich);
    auswahlzeichnung();
    Suchvergleich = 1;
    // every kind of entry shown, whatever a test before left
    for (uint8_t* s : {&Linienanzeige, &Flaechenanzeige, &Textanzeige, &Bitmapanzeige, &Verlaufanzeige,
                       &Hilfslinienanzeige, &Markerpunktanzeige, &Kommentaranzeige, &Polygonanzeige, &Symbolanzeige,
                       &Bemassungsanzeige, &Schraffuranzeige}) {
      anzeige_.sichern(*s);
      *s = 1;
    }
  }
  void TearDown() override { leerezeichnung(); }
};

// One drawing with an entry of every row:
//  1 line style 1       2 line style 80      3 guide line 60    4 marker point
//  5 circle             6 ellipse            7 guide arc         8 polygon open
//  9 filled polygon     10 hatched polygon   11 freehand polygon 12 spline
//  13 text              14 comment
void allesarten() {
  linie(0, 0, 10, 0, 1);
  linie(0, 0, 10, 0, 80);
  linie(0, 0, 10, 0, 60);
  linie(0, 0, 0, 0, 1).attribut1 = 21;
  kreis(0, 0, 5, 5);
  kreis(0, 0, 5, 3);
  kreis(0, 0, 5, 5, 55);
  polygon({0, 10, 10}, {0, 0, 10});
  polygon({0, 10, 10, 0}, {0, 0, 10, 0}, -1);
  polygon({0, 10, 10, 0}, {0, 0, 10, 0}, -1).schraffur = "Beton";
  auto& f = polygon({0, 1, 2}, {0, 1, 0});
  f.kennwert = 555999;
  polygon({0, 10, 20}, {0, 10, 0}, 1, artSpline);
  text();
  text("Arial", 3.5f, artKommentar);
}

struct Reihe {
  const char* name;
  std::function<void()> waehlen;
  Liste erwartet;
};

TEST_F(Kriterien, AuswahlallerSichtbarenNachArt) {
  const Reihe reihen[] = {
      {"Hilfslinien", hilfslinienmarkieren, {3, 7}},
      {"Linien", linienmarkieren, {1, 2}},
      {"Markerpunkte", markerpunktemarkieren, {4}},
      {"Kreise", kreisemarkieren, {5, 6, 7}},
      {"Kurven", kurvenmarkieren, {12}},
      {"Polygone", polygonemarkieren, {8, 9, 10, 11}},
      {"Freihand", freihandobjektemarkieren, {11}},
      {"Texte", textemarkieren, {13}},
      {"Kommentare", kommentaremarkieren, {14}},
      {"Schraffuren", schraffurenmarkieren, {10}},
      {"Flächen", flaechenmarkieren, {9}},
  };
  allesarten();
  for (const auto& r : reihen) {
    SCOPED_TRACE(r.name);
    Markiert[1] = 1;  // an earlier selection goes
    r.waehlen();
    EXPECT_EQ(markierte(), r.erwartet);
    EXPECT_EQ(Markierungaktiv, r.erwartet.empty() ? 0 : 1);
  }
}

TEST_F(Kriterien, AbwaehlenUndNurBehalten) {
  allesarten();
  auto alle = [] {
    for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 1;
  };
  // Lines of style 80 stay marked when lines are taken out.
  alle();
  linienabwaehlen();
  EXPECT_EQ(Markiert[1], 0);
  EXPECT_EQ(Markiert[2], 1);
  EXPECT_EQ(Markiert[3], 1);
  // Keeping only hatches keeps open shapes; keeping only areas drops them.
  alle();
  nurschraffurenbehalten();
  EXPECT_EQ(markierte(), (Liste{5, 6, 7, 8, 10, 11, 12}));
  alle();
  nurflaechenbehalten();
  EXPECT_EQ(markierte(), (Liste{9}));
  alle();
  nurkreisebehalten();
  EXPECT_EQ(markierte(), (Liste{5, 6}));
  // The keep-only rows do not ask the filter: a fixed entry goes too.
  alle();
  Eintragsbyte[13] = 1;
  Markiert[13] = 1;
  nurpolygonebehalten();
  EXPECT_EQ(markierte(), (Liste{8, 9, 10, 11}));
  alle();
  texteabwaehlen();  // the fixed text is not selectable: its mark stays
  EXPECT_EQ(Markiert[13], 1);
}

TEST_F(Kriterien, WandgruppenWerdenUebergangen) {
  gruppenanfang("Mauerlinien");
  polygon({0, 10, 10, 0}, {0, 0, 10, 0}, -1).schraffur = "Mauerwerk";
  gruppenende();
  polygon({0, 10, 10, 0}, {0, 0, 10, 0}, -1).schraffur = "Mauerwerk";
  schraffurenmarkieren();
  EXPECT_EQ(markierte(), (Liste{4}));
}

TEST_F(Kriterien, WinkelLaengeDurchmesser) {
  linie(0, 0, 10, -10);   // 45 degrees (y grows downwards)
  linie(10, -10, 0, 0);   // 225 degrees
  linie(0, 0, 10, -9.9999);
  kreis(0, 0, 5, 5).startwinkel = 30;
  kreis(0, 0, 5, 4);
  Suchwinkel = 45;
  winkelmarkieren();
  EXPECT_EQ(markierte(), (Liste{1, 2}));

  Planteilmassstab[1] = 1;  // lengths and diameters below are millimetres of a 1:1 layer
  Suchlaenge = std::hypot(10.0, 10.0) + 0.000001;
  Suchvergleich = 1;
  laengemarkieren();
  EXPECT_EQ(markierte(), (Liste{1, 2}));
  Suchvergleich = 0;
  laengemarkieren();
  EXPECT_EQ(markierte(), (Liste{3}));
  Suchvergleich = 2;
  Suchlaenge = 1;
  laengemarkieren();
  EXPECT_EQ(markierte(), (Liste{1, 2, 3}));

  Suchvergleich = 1;
  Suchdurchmesser = 10;
  durchmessermarkieren();
  EXPECT_EQ(markierte(), (Liste{4}));
  // The drawing scale counts.
  Massstab = 2;
  Planteilmassstab[1] = 0;
  Suchdurchmesser = 20;
  durchmessermarkieren();
  EXPECT_EQ(markierte(), (Liste{4}));
}

TEST_F(Kriterien, EigenschaftenUndSchrift) {
  linie(0, 0, 1, 1).farbe = 5;
  linie(0, 0, 1, 1).stift = 3;
  linie(0, 0, 1, 1, 7);
  text("Arial", 3.5f);
  text("Courier", 5.0f);
  text("Arial", 3.5000002f);
  Zeichenfarbe = 5;
  farbemarkieren();
  EXPECT_EQ(markierte(), (Liste{1}));
  Zeichenstift = 3;
  stiftmarkieren();
  EXPECT_EQ(markierte(), (Liste{2}));
  Zeichenlinienstil = 7;
  linienstilmarkieren();
  EXPECT_EQ(markierte(), (Liste{3}));
  Suchschriftgroesse = 3.5;
  schriftgroessemarkieren();
  EXPECT_EQ(markierte(), (Liste{4}));
  Suchvergleich = 2;
  schriftgroessemarkieren();
  EXPECT_EQ(markierte(), (Liste{5, 6}));
  Suchschriftart = "Courier";
  schriftartmarkieren();
  EXPECT_EQ(markierte(), (Liste{5}));
}

TEST_F(Kriterien, UmkehrenMitGruppen) {
  linie(1, 0, 1, 1);
  gruppenanfang("A");
  linie(2, 0, 2, 1);
  linie(3, 0, 3, 1);
  gruppenende();
  linie(4, 0, 4, 1);
  markieren({1, 3});
  auswahlumkehren();
  // The partly marked group turns over member by member.
  EXPECT_EQ(markierte(), (Liste{2, 4, 5, 6}));
  EXPECT_EQ(Markierungaktiv, 1);
}

TEST_F(Kriterien, SymboleUndGruppennamen) {
  gruppenanfang("TISCH.KXS");
  linie(1, 0, 1, 1);
  gruppenende();
  gruppenanfang("Fenster");
  linie(2, 0, 2, 1);
  gruppenende();
  linie(3, 0, 3, 1);
  symbolemarkieren();
  EXPECT_EQ(markierte(), (Liste{1, 2, 3}));
  Symbolanzeige = 0;
  symbolemarkieren();
  EXPECT_TRUE(markierte().empty());
  EXPECT_EQ(Markierungaktiv, 0);

  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 1;
  gruppenachnamenabwaehlen(" Fenster");
  EXPECT_EQ(markierte(), (Liste{1, 2, 3, 7}));
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 1;
  nurgruppenachnamenbehalten("Fenster");
  EXPECT_EQ(markierte(), (Liste{4, 5, 6}));
}

TEST_F(Kriterien, FixierenUndLetztesElement) {
  linie(1, 0, 1, 1);
  linie(2, 0, 2, 1);
  markiertefixieren();
  EXPECT_EQ(Eintragsbyte[1] + Eintragsbyte[2], 0);
  markieren({2});
  markiertefixieren();
  EXPECT_EQ(Eintragsbyte[2], 1);
  // A fixed entry cannot be selected unless the fixing is switched off.
  linienmarkieren();
  EXPECT_EQ(markierte(), (Liste{1}));
  Fixierungaus = 1;
  linienmarkieren();
  EXPECT_EQ(markierte(), (Liste{1, 2}));
  fixierungaufheben();
  EXPECT_EQ(Eintragsbyte[2], 0);

  gruppenanfang("G");
  linie(3, 0, 3, 1);
  gruppenende();
  letzteselementmarkieren();
  EXPECT_EQ(markierte(), (Liste{3, 4, 5}));
}

TEST_F(Kriterien, Lasteinzugsgruppe) {
  polygon({0, 10, 10, 0}, {0, 0, 10, 0}).stift = 53;
  polygon({20, 30, 30}, {0, 0, 10}).stift = 52;
  double x = 0, y = 0;
  lasteinzugsgruppebilden(7, 3, 255, x, y);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  ASSERT_EQ(Objektanzahl, 4);
  EXPECT_EQ(Objektart[2], artGruppenanfang);
  EXPECT_EQ(holegruppenname(2), "Lasteinzugsfläche 7");
  EXPECT_EQ(polygonsatz(3).stift, 1);
  EXPECT_EQ(polygonsatz(3).farbe, 255);
  EXPECT_TRUE(markierte().empty());
  // Nothing of that pen: no group, and the import flag does not linger.
  lasteinzugsgruppebilden(8, 9, 0, x, y);
  EXPECT_EQ(Objektanzahl, 4);
  EXPECT_EQ(Importmarkieren, 0);
}

}  // namespace
