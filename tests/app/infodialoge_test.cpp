// The frame the information dialogs share: the style-list mapping and the
// confirm frame with the real attribute operations.
#include <gtest/gtest.h>

#include <vector>

#include "app/infobefehle.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/undo.h"
#include "infotest.h"
#include "properties/info/infodialoge.h"

namespace {

using namespace kv;
using namespace kv::global;

TEST(Infostilliste, EintragUndCodeEntsprechenSich) {
  struct Fall {
    int32_t eintrag, code;
  } faelle[] = {{0, 1}, {30, 31}, {31, 71}, {79, 119}, {80, 41}, {81, 42}, {82, 120}, {100, 138}};
  for (const auto& f : faelle) {
    EXPECT_EQ(properties::infostilcode(f.eintrag), f.code) << f.eintrag;
    EXPECT_EQ(properties::infostileintrag(f.code), f.eintrag) << f.code;
    EXPECT_EQ(properties::infostileintrag(-f.code), f.eintrag) << "filled " << f.code;
  }
  EXPECT_EQ(properties::infostileintrag(0), -1);
  EXPECT_EQ(properties::infostileintrag(55), -1);  // a guide style has no entry in the full list
}

TEST(Infostilliste, VerschobeneCodesFindenIhrenEintragUeberDenGespeichertenStil) {
  kv::test::Zeichnungsgrundstand grundstand;
  test::transformgrundzustand();
  test::testlinie(0, 0, 10, 0, 80);
  test::testlinie(0, 0, 10, 0, -175);
  Objektbearbeitung = 1;
  EXPECT_EQ(core::holelinienart(1), 41);  // the getter moves the code while a dialog edits
  EXPECT_EQ(properties::infogespeicherterstil(1), 80);
  EXPECT_EQ(properties::infogespeicherterstil(2), -175);
  EXPECT_EQ(Objektbearbeitung, 1);
  Objektbearbeitung = 0;
  EXPECT_EQ(properties::infostilcode(properties::infostileintrag(80)), 80);
  EXPECT_EQ(properties::infostilcode(properties::infostileintrag(-175)), 175);
}

struct Bestaetigung : test::Infoumgebung {
  void SetUp() override {
    test::Infoumgebung::SetUp();
    Objektbearbeitung = 1;  // as while an opener runs
  }
};

TEST_F(Bestaetigung, SchreibtJedeWahlInEinemUndoSchritt) {
  test::testlinie(0, 0, 10, 0);
  test::testlinie(0, 5, 10, 5);
  core::setzemarkierung(2, 1);
  Rahmensichtbar = 1;
  const int8_t schritt = core::Undoschritt;
  {
    properties::Infobestaetigung b(1);
    EXPECT_EQ(b.eintrag(), 1);
    EXPECT_EQ(aktuellesObjekt, 1);
    EXPECT_EQ(core::holemarkierung(2), 0);  // only the shown entry is marked
    b.stift(7);
    b.linienstil(3);
    b.farbe(0xABCDEF);
    b.folie(4);
    b.abschliessen();
  }
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  const auto& l = core::liniensatz(lebend(core::artLinie));
  EXPECT_EQ(l.stift, 7);
  EXPECT_EQ(l.linienart, 3);
  EXPECT_EQ(l.farbe, 0xABCDEF);
  EXPECT_EQ(l.folie, 4);
  EXPECT_EQ(core::holemarkierung(1), 0);
  EXPECT_EQ(Rahmensichtbar, 0);
  // The drawing settings are as before.
  EXPECT_EQ(Zeichenstift, 2);
  EXPECT_EQ(Zeichenlinienstil, 1);
  EXPECT_EQ(Zeichenfarbe, 0x010101);
  EXPECT_EQ(aktuelleFolie, 1);
  // Highlighted once first, drawn plainly at the end.
  ASSERT_GE(gezeichnet.size(), 2u);
  EXPECT_EQ(gezeichnet.front(), std::make_pair(1, uint8_t(1)));
  EXPECT_EQ(gezeichnet.back(), std::make_pair(1, uint8_t(0)));

  core::undoausfuehren();
  const auto& alt = core::liniensatz(lebend(core::artLinie));
  EXPECT_EQ(alt.stift, 1);
  EXPECT_EQ(alt.linienart, 1);
  EXPECT_EQ(alt.farbe, 0x112233);
  EXPECT_EQ(alt.folie, 1);
}

}  // namespace
