// The dimension style dialog's values given to the marked dimensions.
#include "edit/vermassungzuweisen.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/markieren.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;
using core::tmessdaten;

namespace {

struct Vermassungzuweisen : ::testing::Test {
  void SetUp() override {
    test::leerezeichnungimschritt1();
    Undotiefe = 50;
    Einheitenfaktor = 1;
    Bemassungsschriftstil = 0;
    Bezugsgroesse = 0;
    Kotensymbolgroesse = 4;
  }
  void TearDown() override { test::leerezeichnung(); }

  static int32_t masz(uint8_t art, bool markiert = true) {
    Eingabetext.clear();
    core::bemassunganlegen(art, 0, 0, 20, 100, 20, 0, 0, art == core::bemWinkel ? 5 : 100, 0, 0, 0);
    const int32_t i = core::Objektanzahl;
    core::setzeerstellstempel(i, 1);
    core::setzemarkierung(i, markiert ? 1 : 0);
    tmessdaten& m = core::bemassungssatz(i);
    m.texthoehe = 3.5f;
    m.textposition = 0;
    m.zeichenr = 0;
    return i;
  }
  static tmessdaten& satz(int32_t i) { return core::bemassungssatz(i); }
};

TEST_F(Vermassungzuweisen, WertetDieMarkiertenBemassungenNachArtUndUebernahme) {
  const int32_t strecke = masz(core::bemStrecke);
  const int32_t winkel = masz(core::bemWinkel);
  const int32_t kote = masz(core::bemKote);
  const int32_t frei = masz(core::bemStrecke, false);
  satz(strecke).darstellungsflag = 1;  // "stored text always shown", not a level symbol
  satz(kote).darstellungsflag = 1;

  snap::Bemassungsprofil p;
  p.Begrenzung = 2;
  p.Position = 1;
  p.Nachkomma = 1;
  p.ZeichenR = true;
  p.Masstexthoehe = 4.567;
  p.Winkelsymbolgroesse = 12;
  p.Kotendarstellung = 0;
  p.Toleranzoben = "+1";
  p.Platzmangelrechts = true;
  p.Masslinienstift = 9;
  p.Schriftart = "Courier New";
  edit::Vermassungsuebernahme u;
  u.Toleranztexthoehe = false;  // silver: not written
  satz(strecke).toleranzhoehe = 1.75f;
  edit::bemassungseinstellungenzuweisen(p, u, true, true, true);

  for (int32_t i : {strecke, winkel, kote}) {
    const tmessdaten& m = satz(i);
    EXPECT_EQ(m.pfeilart, 2) << i;
    EXPECT_EQ(m.textposition, 1) << i;
    EXPECT_EQ(m.nachkommastellen, 1) << i;
    EXPECT_EQ(m.zeichenr, 1) << i;
    EXPECT_FLOAT_EQ(m.texthoehe, 4.57f) << i;
    EXPECT_EQ(m.toleranzoben, "+1") << i;
    EXPECT_EQ(m.platzmangelrechts, 1) << i;
    EXPECT_EQ(m.massstift, 9) << i;
    EXPECT_EQ(m.schriftart, "Courier New") << i;
  }
  EXPECT_FLOAT_EQ(satz(strecke).toleranzhoehe, 1.75f);
  // the angle-symbol size only into angle dimensions, the level symbol only into levels
  EXPECT_DOUBLE_EQ(satz(winkel).x4, 12);
  EXPECT_DOUBLE_EQ(satz(strecke).x4, 100);
  EXPECT_EQ(satz(kote).darstellungsflag, 0);
  EXPECT_EQ(satz(strecke).darstellungsflag, 1);
  // unmarked dimensions stay as they were
  EXPECT_EQ(satz(frei).pfeilart, 0);
  EXPECT_FLOAT_EQ(satz(frei).texthoehe, 3.5f);

  // greyed boxes keep what each dimension has
  u.ZeichenR = false;
  p.ZeichenR = false;
  edit::bemassungseinstellungenzuweisen(p, u, false, false, false);
  EXPECT_EQ(satz(strecke).zeichenr, 1);

  // the architect's notation empties the tolerances
  p.Nachkomma = 4;
  edit::bemassungseinstellungenzuweisen(p, u, false, true, false);
  EXPECT_EQ(satz(strecke).toleranzoben, "");
  EXPECT_EQ(satz(strecke).nachkommastellen, 4);
}

TEST_F(Vermassungzuweisen, TextpositionUndHandversatz) {
  struct Fall {
    uint8_t gespeichert;
    bool einzeln;
    int knopf;
    uint8_t erwartet;
    bool versatzbleibt;
  };
  const std::vector<Fall> faelle = {
      {0, false, 2, 2, false},  // automatic again
      {1, false, 0, 0, false},
      {2, false, 0, 2, true},   // below the line: left alone in a selection
      {2, true, 0, 0, false},   // but taken for a single object
      {0, false, 3, 0, true},   // "manuell positioniert" keeps the offset
  };
  for (const Fall& f : faelle) {
    const int32_t i = masz(core::bemStrecke);
    satz(i).textposition = f.gespeichert;
    satz(i).textx = 5;
    satz(i).texty = 6;
    snap::Bemassungsprofil p;
    p.Position = f.knopf;
    edit::Vermassungsuebernahme u;
    u.Einzelobjekt = f.einzeln;
    edit::bemassungseinstellungenzuweisen(p, u, true, false, false);
    EXPECT_EQ(satz(i).textposition, f.erwartet) << int(f.gespeichert) << " " << f.knopf;
    EXPECT_EQ(satz(i).textx == 5 && satz(i).texty == 6, f.versatzbleibt) << int(f.gespeichert) << " " << f.knopf;
    core::setzemarkierung(i, 0);
  }
}

TEST_F(Vermassungzuweisen, ZusatztexteNurAusNichtVergrautenKaestchen) {
  const int32_t i = masz(core::bemStrecke);
  satz(i).vortext = "alt";
  satz(i).nachtext = "alt";
  snap::Bemassungsprofil p;
  p.Vortextaktiv = true;
  p.Vortext = "ca.";
  p.Nachtextaktiv = false;
  p.Nachtext = "cm";
  edit::Vermassungsuebernahme u;
  edit::bemassungszusatztextezuweisen(p, u);
  EXPECT_EQ(satz(i).vortext, "ca.");
  EXPECT_EQ(satz(i).nachtext, "");  // unchecked: no text after the number
  u.Vortextaktiv = false;
  p.Vortext = "neu";
  edit::bemassungszusatztextezuweisen(p, u);
  EXPECT_EQ(satz(i).vortext, "ca.");
}

// "&Übertragen" is one undo step however often it is pressed in a showing,
// and leaves the style of new dimensions alone.
TEST_F(Vermassungzuweisen, UebertragenIstEinUndoschritt) {
  masz(core::bemStrecke);
  masz(core::bemKote);
  const int8_t schritt = core::Undoschritt;
  snap::Bemassungsprofil p;
  p.Masstexthoehe = 7;
  p.Fett = true;
  p.Bezugsgroesse = 2.5;
  edit::Vermassungsuebernahme u;
  bool angewendet = false;
  edit::vermassunguebertragen(p, u, angewendet);
  p.Masstexthoehe = 8;
  edit::vermassunguebertragen(p, u, angewendet);
  EXPECT_TRUE(angewendet);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(Bemassungsschriftstil, 0);
  EXPECT_EQ(Bezugsgroesse, 0);

  auto lebende = [] {
    std::vector<const tmessdaten*> v;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artBemassung) v.push_back(&satz(i));
    return v;
  };
  for (const tmessdaten* m : lebende()) {
    EXPECT_FLOAT_EQ(m->texthoehe, 8);
    EXPECT_EQ(m->schriftstil & 1, 1);
  }
  for (const tmessdaten* m : lebende())
    if (m->art == core::bemKote) EXPECT_DOUBLE_EQ(m->bezugsgroesse, 2.5);

  core::undoausfuehren();
  const auto nachher = lebende();
  ASSERT_EQ(nachher.size(), 2u);
  for (const tmessdaten* m : nachher) {
    EXPECT_FLOAT_EQ(m->texthoehe, 3.5f);
    EXPECT_EQ(m->schriftstil & 1, 0);
  }
}

TEST_F(Vermassungzuweisen, UnterschiedeDerMarkiertenBemassungen) {
  const int32_t a = masz(core::bemStrecke);
  const int32_t b = masz(core::bemStrecke);
  satz(b).texthoehe = 5;
  satz(b).zeichenr = 1;
  edit::Vermassungsuebernahme u;
  EXPECT_EQ(edit::bemassungsunterschiede(u), 2);
  EXPECT_FALSE(u.Masstexthoehe);
  EXPECT_FALSE(u.ZeichenR);
  EXPECT_TRUE(u.Masslinienueberstand);
  EXPECT_TRUE(u.Gefuellt);
  satz(a).texthoehe = 5;
  edit::bemassungsunterschiede(u);
  EXPECT_TRUE(u.Masstexthoehe);
}

}  // namespace
