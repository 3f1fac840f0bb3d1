#include "layers/ebenendialoge.h"

#include <gtest/gtest.h>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/undo.h"
#include "layers/ebenendienste.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;

namespace {

class Ebenendialoge : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      Planteilmassstab[l] = 0;
      Planteileinheit[l] = 0;
      Planteilschutz[l] = 0;
      for (auto& n : Folienname[l]) n.clear();
    }
    Planteilpraefix = "Ebene ";
    Folienpraefix = "Unterebene ";
    Massstab = 100;
    Bezugspunktx = Bezugspunkty = 0;
    Bewegungssperre = 0;
    Geaendert = 0;
    layers::ebenendienste() = {};
  }
  void TearDown() override {
    layers::ebenendienste() = {};
    kv::test::leerezeichnung();
  }
  static tliniendaten& linie(double x1, double y1, double x2, double y2, uint8_t ebene) {
    auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie, ebene, 1);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.linienart = 1;
    return l;
  }
};

TEST_F(Ebenendialoge, NewLayerWithThePresetsFollowsTheDrawing) {
  Planteilname[1] = "Bestand";
  layers::ebenendienste().planteilneuzeigen = [](layers::Tplanteilneu& d) {
    d.FormShow();
    EXPECT_TRUE(d.CheckBox1);
    EXPECT_FALSE(d.MassstabknoepfeEnabled);
    EXPECT_EQ(d.Massstabknopf, 6);  // "Maßstab 1:100"
    EXPECT_FALSE(d.EinheitenEnabled);
    EXPECT_EQ(d.Folien[7].Text, "Unterebene 8");
    d.Button1Click();
  };
  Folienschutz[2][5] = 1;
  EXPECT_TRUE(layers::NeuerPlanteil1Click());
  EXPECT_EQ(Planteilname[2], "Ebene 2");
  EXPECT_EQ(Folienname[2][1], "Unterebene 1");
  EXPECT_TRUE(Folienname[2][2].empty());
  EXPECT_EQ(Planteilmassstab[2], 0);
  EXPECT_EQ(Planteileinheit[2], 0);
  EXPECT_EQ(aktuellesPlanteil, 2);
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(Folienschutz[2][5], 0);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(Bewegungssperre, 1);
}

TEST_F(Ebenendialoge, NoNewLayerWhenEverySlotIsUsed) {
  for (int l = 1; l <= 250; ++l) Planteilname[size_t(l)] = "L";
  int gezeigt = 0;
  layers::ebenendienste().planteilneuzeigen = [&](layers::Tplanteilneu&) { ++gezeigt; };
  EXPECT_FALSE(layers::NeuerPlanteil1Click());
  EXPECT_EQ(gezeigt, 0);
}

TEST_F(Ebenendialoge, SubLayerBoxesFormAGapFreeChain) {
  layers::Tplanteilneu d;
  d.FormShow();
  d.Folien[1].Checked = true;
  d.Folienklick(2);
  d.Folien[2].Checked = true;
  d.Folienklick(3);
  EXPECT_TRUE(d.Folien[3].CheckEnabled);
  d.Folien[1].Checked = false;
  d.Folienklick(2);
  EXPECT_FALSE(d.Folien[2].Checked);
  EXPECT_FALSE(d.Folien[2].CheckEnabled);
  EXPECT_FALSE(d.Folien[3].CheckEnabled);
  // a checked box with an empty field gets the default name; free scale and unit
  d.Folien[1].Checked = true;
  d.Folienklick(2);
  d.Folien[1].Text.clear();
  d.CheckBox1 = false;
  d.CheckBox1Click();
  d.Massstabklick(layers::Beliebigermassstab);
  EXPECT_TRUE(d.edit2Enabled);
  d.edit2 = 1e12;
  d.edit2Exit();
  EXPECT_DOUBLE_EQ(d.edit2, 10000000);
  d.edit2 = 33;
  d.CheckBox10 = false;
  d.CheckBox11 = true;
  d.Button1Click();
  EXPECT_EQ(Folienname[1][2], "Unterebene 2");
  EXPECT_TRUE(Folienname[1][3].empty());
  EXPECT_DOUBLE_EQ(Planteilmassstab[1], 33);
  EXPECT_EQ(Planteileinheit[1], 2 + 32 + 128);
}

TEST_F(Ebenendialoge, UnitByteRoundTrips) {
  struct Fall {
    uint8_t byte;
    bool zeichnung;
    int32_t einheit, stellen;
    bool zeigen;
  };
  const Fall faelle[] = {{0, true, 0, 0, false}, {162, false, 1, 2, true}, {1, false, 0, 0, false},
                         {8 + 64, false, 7, 3, false}, {3 + 16 + 128, false, 2, 1, true}};
  for (const Fall& f : faelle) {
    bool z = false, a = false;
    int32_t e = -1, s = -1;
    layers::einheitsbytelesen(f.byte, z, e, s, a);
    EXPECT_EQ(z, f.zeichnung) << int(f.byte);
    if (!f.zeichnung) {
      EXPECT_EQ(e, f.einheit) << int(f.byte);
      EXPECT_EQ(s, f.stellen) << int(f.byte);
      EXPECT_EQ(a, f.zeigen) << int(f.byte);
    }
    EXPECT_EQ(layers::einheitsbyte(f.zeichnung, f.einheit, f.stellen, f.zeigen), f.byte);
  }
}

TEST_F(Ebenendialoge, EditingTheScaleRescalesTheLayerAboutTheReferencePoint) {
  Planteilname[1] = "A";
  Planteilname[2] = "B";
  Planteilmassstab[1] = 100;
  Planteileinheit[1] = 162;
  Bezugspunktx = 10, Bezugspunkty = 20;
  auto& a = linie(20, 20, 30, 40, 1);
  auto& b = linie(20, 20, 30, 40, 2);
  aktuellesPlanteil = 1;
  struct Fall {
    int32_t knopf;  // preset button
    double x2, y2;  // the line's end afterwards
  };
  // 1:100 -> 1:50 doubles, back to 1:100 halves, the same preset changes nothing
  const Fall faelle[] = {{4, 50, 60}, {6, 30, 40}, {6, 30, 40}};
  for (const Fall& f : faelle) {
    layers::Tplanteilneu1 d;
    d.FormShow();
    EXPECT_FALSE(d.CheckBox10);
    EXPECT_EQ(d.RadioGroup2, 1);
    EXPECT_TRUE(d.CheckBox11);
    d.Massstabklick(f.knopf);
    d.Button1Click();
    EXPECT_DOUBLE_EQ(a.x2, f.x2);
    EXPECT_DOUBLE_EQ(a.y2, f.y2);
    EXPECT_EQ(Planteileinheit[1], 162);
  }
  EXPECT_DOUBLE_EQ(b.x2, 30);
  // own scale 1:50 -> the drawing scale 1:100: factor 50 / 100, then stored as 0
  Planteilmassstab[1] = 50;
  layers::Tplanteilneu1 d;
  d.FormShow();
  d.CheckBox1 = true;
  d.CheckBox1Click();
  d.Button1Click();
  EXPECT_DOUBLE_EQ(a.x2, 20);
  EXPECT_EQ(Planteilmassstab[1], 0);
}

TEST_F(Ebenendialoge, ProtectingTheLayerDropsTheMarks) {
  Planteilname[1] = "A";
  aktuellesPlanteil = 1;
  linie(0, 0, 1, 1, 1);
  Markiert[1] = 1;
  Markierungaktiv = 1;
  int clr = 0;
  layers::ebenendienste().clr = [&] { ++clr; };
  layers::Tplanteilneu1 d;
  d.FormShow();
  d.CheckBox8 = true;
  d.Button1Click();
  EXPECT_EQ(Planteilschutz[1], 1);
  EXPECT_EQ(Markiert[1], 0);
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(clr, 1);
}

}  // namespace
