#include "edit/eigenschaftspuffer.h"

#include <gtest/gtest.h>

#include "bauteile.h"
#include "core/bemassung.h"
#include "core/fuellattribute.h"
#include "edit/satzzugriff.h"

using namespace kv::core;
using namespace kv::global;
using kv::edit::satzvon;

namespace {

// A hatched, textured, filled polygon as source and one target of each kind.
class Eigenschaftspuffer : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  enum : int32_t { eQuelle = 1, eLinie, ePolygon, eText, eVerlauf, eMass };
  void SetUp() override {
    using namespace kv::test;
    auswahlzeichnung();
    Funktionscode = 140;
    auto& q = polygon({0, 10, 10}, {0, 0, 10}, -3);
    q.stift = 4, q.farbe = 50, q.mitrand = 1, q.farbe2 = 60, q.transparenz = 30;
    q.schraffur = "Beton", q.schraffurdrehung = 45, q.textur = 2, q.texturskalierung = 80;
    linie(0, 0, 5, 5, 1);
    polygon({0, 10, 10}, {0, 0, 10}, 2);
    auto& t = text("Courier", 5);
    t.farbe = 20, t.hintergrundfarbe = 21, t.ausrichtung = 1;
    auto& v = polygon({0, 10, 10}, {0, 0, 10}, 1, artVerlauf);
    v.farbe = 10, v.verlauffarbe = 11;
    auto& m = eintrag(Massliste, &bemassungentabelleerweitern, artBemassung);
    m.schriftart = "Arial", m.pfeilart = 2, m.farbe = 5;
  }
  void TearDown() override {
    Funktionscode = 0;
    kv::test::leerezeichnung();
  }
};

}  // namespace

// Each target takes what its kind carries; hatch and texture pass a line by,
// a text keeps its format and a dimension its style when the source is neither.
TEST_F(Eigenschaftspuffer, PolygonLookGoesOntoEveryKindAsFarAsItCarriesIt) {
  kv::edit::objekteigenschaftenholen(eQuelle);
  for (int32_t i = eLinie; i <= eMass; ++i) kv::edit::objekteigenschaftensetzen(i);

  const auto& l = *satzvon(Linienliste, eLinie);
  EXPECT_EQ(l.farbe, 50);
  EXPECT_EQ(l.stift, 4);
  EXPECT_EQ(l.linienart, 1);  // a line takes no filled (negative) style

  const auto& p = *satzvon(Polygonliste, ePolygon);
  EXPECT_EQ(p.farbe, 50);
  EXPECT_EQ(p.stift, 4);
  EXPECT_EQ(p.linienart, -3);
  EXPECT_EQ(p.schraffur, "Beton");
  EXPECT_FLOAT_EQ(p.schraffurdrehung, 45);
  EXPECT_EQ(p.textur, 2);
  EXPECT_EQ(p.mitrand, 1);
  EXPECT_EQ(p.farbe2, 60);
  EXPECT_EQ(p.transparenz, 30);

  const auto& t = *satzvon(Textliste, eText);
  EXPECT_EQ(t.schriftart, "Courier");
  EXPECT_FLOAT_EQ(t.texthoehe, 5);
  EXPECT_EQ(t.ausrichtung, 1);
  EXPECT_EQ(t.hintergrundfarbe, 21);

  const auto& v = *satzvon(Polygonliste, eVerlauf);
  EXPECT_EQ(v.verlauffarbe, 11);
  EXPECT_EQ(v.transparenz, 30);

  const auto& m = *satzvon(Massliste, eMass);
  EXPECT_EQ(m.pfeilart, 2);
  EXPECT_EQ(m.farbe, 50);
}

// The buffer holds one source at a time: after a gradient and a text were
// read, a polygon source passes neither their colours nor their format.
TEST_F(Eigenschaftspuffer, ANewSourceForgetsTheKindSpecificPartsOfTheLastOne) {
  kv::edit::objekteigenschaftenholen(eText);
  kv::edit::objekteigenschaftenholen(eVerlauf);
  EXPECT_EQ(kv::edit::Eigenschaftspuffer.farbe2, 11);
  kv::edit::objekteigenschaftenholen(eQuelle);
  EXPECT_TRUE(kv::edit::Eigenschaftspuffer.schriftart.empty());
  satzvon(Polygonliste, eVerlauf)->verlauffarbe = 99;
  kv::edit::objekteigenschaftensetzen(eVerlauf);
  kv::edit::objekteigenschaftensetzen(eText);
  EXPECT_EQ(satzvon(Polygonliste, eVerlauf)->verlauffarbe, 99);
  EXPECT_EQ(satzvon(Textliste, eText)->hintergrundfarbe, 21);

  // A dimension source: its style reaches another dimension.
  auto& m2 = kv::test::eintrag(Massliste, &bemassungentabelleerweitern, artBemassung);
  m2.schriftart = "Times";
  kv::edit::objekteigenschaftenholen(eMass);
  kv::edit::objekteigenschaftensetzen(Objektanzahl);
  EXPECT_EQ(m2.schriftart, "Arial");
  EXPECT_EQ(m2.pfeilart, 2);
}
