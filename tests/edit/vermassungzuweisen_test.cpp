// The dimension style dialog's values given to the marked dimensions.
#include "edit/vermassungzuweisen.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/markieren.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;
using core::tmessdaten;

namespace {

struct Vermassungzuweisen : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnungimschritt1();
    Undotiefe = 50;
    Einheitenfaktor = 1;  // typed positions are millimetres of layers without a scale of their own
    Planteilmassstab.fill(0);
    Bemassungsschriftstil = 0;
    Bezugsgroesse = 0;
    Kotensymbolgroesse = 4;
  }
  void TearDown() override { test::leerezeichnung(); }

  static int32_t masz(uint8_t art, bool markiert = true) {
    Eingabetext.clear();
    // from world points, handed over in pixels of the view (an angle's legs as lengths)
    const bool winkel = art == core::bemWinkel;
    core::bemassunganlegen(art, 0, core::pixelx(0), core::pixely(20), core::pixelx(100), core::pixely(20),
                           core::pixelx(0), core::pixely(0), winkel ? core::pixellaenge(5) : core::pixelx(100),
                           winkel ? core::pixellaenge(0) : core::pixely(0), 0, 0);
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

// The information mode on a distance, a level and an angle dimension: the
// dimension's own values come out, changed ones go back into it alone as one
// undo step, the other marks stay and the style of new dimensions too.
TEST_F(Vermassungzuweisen, InformationsmodusSchreibtNurDieseBemassung) {
  for (uint8_t art : {core::bemStrecke, core::bemKote, core::bemWinkel}) {
    SCOPED_TRACE(int(art));
    test::leerezeichnungimschritt1();
    Einheitenfaktor = 1;  // the typed text position is millimetres of a 1:1 layer
    Planteilmassstab.fill(0);
    Massstab = 1;
    Bezugspunktx = Bezugspunkty = 0;
    aktuelleFolie = 1;
    Zeichenfarbe = 5;
    const double masstexthoehe = Masstexthoehe;
    const int32_t anderer = masz(core::bemStrecke);
    const int32_t i = masz(art);
    const int32_t frei = masz(core::bemStrecke, false);
    satz(anderer).farbe = 8;
    satz(frei).farbe = 9;
    satz(i).farbe = 7;
    satz(i).textx = 40;
    satz(i).texty = 50;
    satz(i).bezugsmodus = 0;
    satz(i).hintergrundfarbe = 3;

    edit::Bemassungsinformation b = edit::bemassunginformationvon(i);
    EXPECT_EQ(b.farbe, 7);
    EXPECT_EQ(b.unterebene, 1);
    EXPECT_TRUE(b.manuell);
    EXPECT_EQ(b.kote, art == core::bemKote);
    EXPECT_TRUE(b.mitbezug);
    EXPECT_EQ(b.hintergrundfarbe, 3);
    snap::Bemassungsprofil p = edit::bemassungsprofilvon(i);
    EXPECT_EQ(p.Position, 3);

    b.farbe = 0x00FF00;
    b.unterebene = 2;
    b.textx = "12.5";
    b.texty = "30";
    b.mitbezug = false;
    b.ohnemasslinie = true;
    b.hintergrundfarbe = 4;
    p.Masstexthoehe = 6;
    p.Bezugsgroesse = 2.5;
    p.Kotensymbolgroesse = 7;
    edit::Vermassungsuebernahme u;
    u.Einzelobjekt = true;
    bool angewendet = false;
    const int8_t schritt = core::Undoschritt;
    ASSERT_TRUE(edit::bemassunginformationschreiben(i, p, u, b, angewendet));
    EXPECT_EQ(core::Undoschritt, schritt + 1);

    const tmessdaten& m = satz(i);
    EXPECT_EQ(m.farbe, 0x00FF00);
    EXPECT_EQ(core::holeunterebene(i), 2);
    EXPECT_FLOAT_EQ(m.texthoehe, 6);
    EXPECT_EQ(m.hintergrundfarbe, 4);
    if (art == core::bemWinkel) {
      // the legs hang on the stored position
      EXPECT_EQ(m.textx, 40);
      EXPECT_EQ(m.texty, 50);
    } else {
      EXPECT_DOUBLE_EQ(m.textx, 12.5);
      EXPECT_DOUBLE_EQ(m.texty, -30);  // y upwards
    }
    EXPECT_EQ(m.bezugsmodus, art == core::bemKote ? 1 : 0);
    EXPECT_EQ(m.bezugsgroesse, art == core::bemKote ? 2.5 : 0);
    EXPECT_EQ(m.symbolgroesse, art == core::bemKote ? 7 : satz(anderer).symbolgroesse);
    EXPECT_EQ(m.ohnemasslinie, art == core::bemStrecke ? 1 : 0);

    // the others as they were, marks included, and the style of new dimensions
    EXPECT_EQ(satz(anderer).farbe, 8);
    EXPECT_FLOAT_EQ(satz(anderer).texthoehe, 3.5f);
    EXPECT_EQ(core::holeunterebene(anderer), 1);
    EXPECT_EQ(core::holemarkierung(anderer), 1);
    EXPECT_EQ(core::holemarkierung(i), 1);
    int32_t markiert = 0;
    for (int32_t k = 1; k <= core::Objektanzahl; ++k) markiert += core::holemarkierung(k);
    EXPECT_EQ(markiert, 2);
    EXPECT_EQ(Zeichenfarbe, 5);
    EXPECT_EQ(aktuelleFolie, 1);
    EXPECT_EQ(Masstexthoehe, masstexthoehe);

    core::undoausfuehren();
    int32_t lebend = 0;
    for (int32_t k = 1; k <= core::Objektanzahl; ++k) {
      if (!core::imzeichnungsstand(k) || core::holeobjektart(k) != core::artBemassung) continue;
      ++lebend;
      if (satz(k).farbe != 7) continue;
      EXPECT_EQ(core::holeunterebene(k), 1);
      EXPECT_FLOAT_EQ(satz(k).texthoehe, 3.5f);
      EXPECT_EQ(satz(k).textx, 40);
      EXPECT_EQ(satz(k).hintergrundfarbe, 3);
      EXPECT_EQ(satz(k).ohnemasslinie, 0);
      EXPECT_EQ(satz(k).bezugsmodus, 0);
    }
    EXPECT_EQ(lebend, 3);
  }
}

// The manual text position of the information mode: shown texts that come
// back unchanged keep the stored position exactly, texts that are no
// coordinates keep it, and not manual is automatic again.
TEST_F(Vermassungzuweisen, InformationsmodusTextposition) {
  Massstab = 1;
  Bezugspunktx = Bezugspunkty = 0;
  struct Fall {
    bool manuell;
    const char *x, *y;  // nullptr: as shown
    double erwartetx, erwartety;
  };
  const double drittel = 1.0 / 3;
  const Fall faelle[] = {
      {true, nullptr, nullptr, drittel, 2},
      {true, "abc", "1", drittel, 2},
      {true, "7,5", "-1", 7.5, 1},
      {false, nullptr, nullptr, 0, 0},
  };
  for (const Fall& f : faelle) {
    const int32_t i = masz(core::bemStrecke);
    satz(i).textx = drittel;
    satz(i).texty = 2;
    edit::Bemassungsinformation b = edit::bemassunginformationvon(i);
    snap::Bemassungsprofil p = edit::bemassungsprofilvon(i);
    b.manuell = f.manuell;
    if (!f.manuell) p.Position = 0;
    if (f.x) b.textx = f.x;
    if (f.y) b.texty = f.y;
    edit::Vermassungsuebernahme u;
    u.Einzelobjekt = true;
    bool angewendet = false;
    edit::bemassunginformationschreiben(i, p, u, b, angewendet);
    EXPECT_EQ(satz(i).textx, f.erwartetx) << (f.x ? f.x : "-");
    EXPECT_EQ(satz(i).texty, f.erwartety) << (f.x ? f.x : "-");
    core::setzemarkierung(i, 0);
  }
}

// OK of the style mode: a changed colour for edited numbers is kept and gives
// the marked objects the current colour within the step already taken.
TEST_F(Vermassungzuweisen, EditfarbeGibtDenMarkiertenDieAktuelleFarbe) {
  const int32_t i = masz(core::bemStrecke);
  Markierungaktiv = 1;
  Editfarbe = 16711871;
  Zeichenfarbe = 255;
  bool angewendet = false;
  edit::vermassunguebertragen(snap::Bemassungsprofil{}, edit::Vermassungsuebernahme{}, angewendet);
  const int8_t schritt = core::Undoschritt;
  edit::editfarbeuebernehmen(16711871, true, angewendet);
  EXPECT_EQ(satz(i).farbe, 0);  // unchanged colour: nothing given
  EXPECT_EQ(Editfarbedrucken, 1);
  edit::editfarbeuebernehmen(123, false, angewendet);
  EXPECT_EQ(Editfarbe, 123);
  EXPECT_EQ(Editfarbedrucken, 0);
  EXPECT_EQ(satz(i).farbe, 255);
  EXPECT_EQ(core::Undoschritt, schritt);
  Markierungaktiv = 0;
}

}  // namespace
