/*
 * Tests the search for duplicate lines, circles, polygons and objects, first as the bare marking
 * by duplikatemarkieren, then as commands that report, ask and delete, and last through the
 * options dialog. Throughout, the higher-numbered entry of an equal pair stays and the lower one
 * is marked, so the order in which a test adds its entries decides the expected marks. Tables of
 * pairs fix what counts as equal. At the end random drawings are searched both by
 * duplikatemarkieren and by a plain comparison of every pair, and the marks must agree. Drawing,
 * marks and undo step are global, so tests empty the drawing between cases.
 */
#include "edit/duplikate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::edit::Duplikatart;
using kv::edit::duplikatemarkieren;
using kv::platform::MsgResult;

namespace {

// grundstand_ is a member, so it is made before SetUp and destroyed after TearDown: the kept
// values go back last, when the drawing has already been emptied.
class Duplikate : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    Undotiefe = 50;
    Loeschenohneundoschritt = 0;
    Funktionscode = 0;
    Markierungaktiv = 0;
    // The dialog's state is global as well and would carry options from one test to the next. It
    // needs its full name here, since plain Duplikate means the fixture class.
    kv::edit::Duplikate = {};
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  static std::vector<int32_t> markierte() {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Markiert[i]) m.push_back(i);
    return m;
  }
};

tliniendaten& neuelinie(double x1, double y1, double x2, double y2, uint8_t ebene = 1, uint8_t art = artLinie) {
  auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, Objektarten(art), ebene);
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.linienart = 1;
  l.stift = 1;
  return l;
}

tbogendaten& neuerkreis(double mx, double my, double rx, double ry, uint8_t ebene = 1) {
  auto& b = kv::test::eintrag(Bogenliste, boegentabelleerweitern, artBogen, ebene);
  b.mx = mx, b.my = my, b.rx = rx, b.ry = ry;
  b.endwinkel = 360;
  b.linienart = 1;
  b.stift = 1;
  return b;
}

Tpolygondaten& neuespolygon(std::vector<double> xs, std::vector<double> ys, uint8_t art = artPolygon) {
  auto& p = kv::test::eintrag(Polygonliste, punktlistentabelleerweitern, Objektarten(art));
  p.anzahl = uint16_t(xs.size());
  // One zero point beyond anzahl, added to both lists after the count was taken.
  xs.push_back(0), ys.push_back(0);
  p.punktex = xs, p.punktey = ys;
  p.linienart = 1;
  return p;
}

// ---- pairs: entry 1 (B) is compared with entry 2 (A) ----

struct Linienfall {
  const char* name;
  tliniendaten b;  // differences to A = (0,0)-(10,0), style 1, pen 1, layer and sub-layer 1
  // Passed on as the third argument. When true, colour, pen, layer and sub-layer must agree too;
  // when false, the geometry and the line style decide.
  bool identisch;
  bool doppelt;
};

// Each case puts B in as entry 1 and A as entry 2. Coordinates are compared exactly, so 1e-12
// beside the point is already different, while -0.0 equals 0. The two markers matter only for a
// reversed line with the option on: with attribut1 = 3 a reversed line is no duplicate, but one in
// the same direction still is.
TEST_F(Duplikate, LinienpaareNachTabelle) {
  auto l = [](double x1, double y1, double x2, double y2) {
    tliniendaten d;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.linienart = 1, d.stift = 1, d.folie = 1, d.planteil = 1;
    return d;
  };
  // Takes the line by value and returns the changed copy, so a table row can be written as one
  // expression.
  auto mit = [](tliniendaten d, auto f) {
    f(d);
    return d;
  };
  const Linienfall faelle[] = {
      {"gleich", l(0, 0, 10, 0), true, true},
      {"umgekehrt ohne Option", l(10, 0, 0, 0), false, true},
      {"umgekehrt, gleiche Marker", l(10, 0, 0, 0), true, true},
      {"umgekehrt, andere Marker", mit(l(10, 0, 0, 0), [](auto& d) { d.attribut1 = 3; }), true, false},
      {"umgekehrt, andere Marker ohne Option", mit(l(10, 0, 0, 0), [](auto& d) { d.attribut2 = 3; }), false, true},
      {"gleiche Richtung, andere Marker", mit(l(0, 0, 10, 0), [](auto& d) { d.attribut1 = 3; }), true, true},
      {"andere Farbe", mit(l(0, 0, 10, 0), [](auto& d) { d.farbe = 255; }), true, false},
      {"andere Farbe ohne Option", mit(l(0, 0, 10, 0), [](auto& d) { d.farbe = 255; }), false, true},
      {"anderer Stift", mit(l(0, 0, 10, 0), [](auto& d) { d.stift = 2; }), true, false},
      {"andere Unterebene", mit(l(0, 0, 10, 0), [](auto& d) { d.folie = 2; }), true, false},
      {"andere Ebene ohne Option", mit(l(0, 0, 10, 0), [](auto& d) { d.planteil = 2; }), false, true},
      {"andere Linienart", mit(l(0, 0, 10, 0), [](auto& d) { d.linienart = 2; }), false, false},
      {"zweite Farbe zählt nicht", mit(l(0, 0, 10, 0), [](auto& d) { d.farbe2 = 7; }), true, true},
      {"Punkt knapp daneben", l(0, 0, 10, 1e-12), false, false},
      {"nur ein Endpunkt gleich", l(0, 0, 0, 10), false, false},
      {"minus null", l(-0.0, -0.0, 10, 0), true, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::leerezeichnung();
    Undoschritt = 1;
    // Replaces the whole record, including the attributes neuelinie has just set, so that B is
    // exactly what the table says.
    neuelinie(0, 0, 0, 0) = f.b;
    Erstellstufe[1] = 1;
    auto& a = neuelinie(0, 0, 10, 0);
    // B's record carries layer and sub-layer 1 from the table, so A gets the same values;
    // otherwise the cases with the option on would differ in more than the one named attribute.
    a.folie = 1, a.planteil = 1;
    EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 0, f.identisch), f.doppelt ? 1 : 0);
    EXPECT_EQ(Markiert[1], f.doppelt ? 1 : 0);
    EXPECT_EQ(Markiert[2], 0);
  }
  // Coordinates that are no number equal nothing, not even themselves.
  kv::test::leerezeichnung();
  Undoschritt = 1;
  // NaN compares unequal to itself, so two lines with the same bits are still no pair.
  neuelinie(0, std::nan(""), 10, 0);
  neuelinie(0, std::nan(""), 10, 0);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 0, false), 0);
}

struct Kreisfall {
  const char* name;
  // Offsets of B from A in centre and radii. A has the radii 3 and 2 and its centre at the base
  // value.
  double dmx, dmy, drx, dry;
  float start;
  int32_t farbe;
  int16_t linienart;
  bool identisch;
  bool doppelt;
};

// Centre and first radius may differ by less than 0.0001, the second radius by less than 0.001.
// That is why 0.0005 passes for the second radius and fails for the first. Start angle and line
// style must match exactly, with or without the option.
TEST_F(Duplikate, KreispaareNachTabelle) {
  const Kreisfall faelle[] = {
      {"gleich", 0, 0, 0, 0, 0, 0, 1, true, true},
      {"Mitte x knapp innerhalb", 0.00009, 0, 0, 0, 0, 0, 1, true, true},
      {"Mitte y knapp außerhalb", 0, 0.00011, 0, 0, 0, 0, 1, true, false},
      {"zweiter Radius 0.0005 daneben", 0, 0, 0, 0.0005, 0, 0, 1, true, true},
      {"erster Radius 0.0005 daneben", 0, 0, 0.0005, 0, 0, 0, 1, true, false},
      {"zweiter Radius 0.002 daneben", 0, 0, 0, 0.002, 0, 0, 1, true, false},
      {"anderer Startwinkel", 0, 0, 0, 0, 1e-3f, 0, 1, false, false},
      {"andere Farbe", 0, 0, 0, 0, 0, 255, 1, true, false},
      {"andere Farbe ohne Option", 0, 0, 0, 0, 0, 255, 1, false, true},
      {"gefüllt statt offen", 0, 0, 0, 0, 0, 0, -1, false, false},
  };
  // The bases move the same pairs to awkward places. At 0.00019999 the offset 0.00009 leads to
  // 0.00028999, across a multiple of 0.0001; at -0.00004 it leads to 0.00005, across zero. A
  // search that only looked among values rounded alike would miss such pairs.
  for (double basis : {5.0, 0.00019999, -0.00004, 1234567.89}) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.name) + " bei " + std::to_string(basis));
      kv::test::leerezeichnung();
      Undoschritt = 1;
      auto& b = neuerkreis(basis + f.dmx, basis + f.dmy, 3 + f.drx, 2 + f.dry);
      b.startwinkel = f.start, b.farbe = f.farbe, b.linienart = f.linienart;
      neuerkreis(basis, basis, 3, 2);
      EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, 0, f.identisch), f.doppelt ? 1 : 0);
      EXPECT_EQ(Markiert[1], f.doppelt ? 1 : 0);
    }
  }
}

TEST_F(Duplikate, PolygonpaareNachTabelle) {
  struct Fall {
    const char* name;
    std::vector<double> xs, ys;
    // Changes B alone before A is added; null leaves it as built.
    void (*aendern)(Tpolygondaten&);
    bool identisch, doppelt;
  };
  // A's corners. Unlike lines, polygons must list the same points in the same order, so the
  // reversed list is a different polygon even without the option.
  const std::vector<double> x0 = {0, 10, 10}, y0 = {0, 0, 5};
  const Fall faelle[] = {
      {"gleich", x0, y0, nullptr, true, true},
      {"umgekehrte Reihenfolge", {10, 10, 0}, {5, 0, 0}, nullptr, false, false},
      {"ein Punkt mehr", {0, 10, 10, 0}, {0, 0, 5, 0}, nullptr, false, false},
      {"andere Transparenz", x0, y0, [](Tpolygondaten& p) { p.transparenz = 9; }, true, false},
      {"andere Transparenz ohne Option", x0, y0, [](Tpolygondaten& p) { p.transparenz = 9; }, false, true},
      {"andere zweite Farbe", x0, y0, [](Tpolygondaten& p) { p.farbe2 = 9; }, true, false},
      {"Schraffur ohne Textur zählt nicht", x0, y0, [](Tpolygondaten& p) { p.schraffur = "X"; }, true, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::leerezeichnung();
    Undoschritt = 1;
    auto& b = neuespolygon(f.xs, f.ys);
    if (f.aendern) f.aendern(b);
    neuespolygon(x0, y0);
    EXPECT_EQ(duplikatemarkieren(Duplikatart::polygone, 0, f.identisch), f.doppelt ? 1 : 0);
  }
  // With a texture the hatch name, hatch rotation and texture scale count too.
  for (int k = 0; k < 4; ++k) {
    // Round 0 leaves both polygons equal and must find one duplicate. Rounds 1 to 3 each change a
    // single value of B, which must be enough to find none.
    SCOPED_TRACE(k);
    kv::test::leerezeichnung();
    Undoschritt = 1;
    auto& b = neuespolygon(x0, y0);
    auto& a = neuespolygon(x0, y0);
    a.textur = b.textur = 3;
    if (k == 1) b.schraffur = "ANSI31";
    if (k == 2) b.schraffurdrehung = 45;
    if (k == 3) b.texturskalierung = 50;
    EXPECT_EQ(duplikatemarkieren(Duplikatart::polygone, 0, true), k == 0 ? 1 : 0);
  }
  // Splines are not polygons.
  kv::test::leerezeichnung();
  Undoschritt = 1;
  neuespolygon(x0, y0, artSpline);
  neuespolygon(x0, y0, artSpline);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::polygone, 0, true), 0);
}

// ---- sets, order and scope ----

TEST_F(Duplikate, DreiGleicheKreiseDerHoechsteBleibt) {
  // Entry 3 marks both others, so the count is of marked entries and not of pairs, of which there
  // would be three.
  for (int k = 0; k < 3; ++k) neuerkreis(1, 1, 2, 2);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, 0, true), 2);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{1, 2}));
}

TEST_F(Duplikate, NichtTransitiveFaelleFolgenDemAbstiegDerEintraege) {
  // Centres 0.00008 apart: entry 3 marks entry 2, entry 1 is too far from 3
  // and entry 2, once marked, no longer takes part.
  neuerkreis(0, 0, 1, 1);
  // If entry 2 still took part after being marked, it would mark entry 1 as well, being 0.00008
  // away, and the count would be 2.
  neuerkreis(0.00008, 0, 1, 1);
  neuerkreis(0.00016, 0, 1, 1);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, 0, true), 1);
  EXPECT_EQ(markierte(), std::vector<int32_t>{2});

  // Lines: 1 and 2 run the same way with other markers, 3 reverses 2 with
  // 2's markers, so 3 takes 2 but not 1.
  kv::test::leerezeichnung();
  Undoschritt = 1;
  // Entries 1 and 2 would match each other, as markers do not count in the same direction, but 2
  // is already marked by 3 when its turn comes. So 1 stays unmarked.
  neuelinie(0, 0, 10, 0).attribut1 = 1;
  neuelinie(0, 0, 10, 0);
  neuelinie(10, 0, 0, 0);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 0, true), 1);
  EXPECT_EQ(markierte(), std::vector<int32_t>{2});
}

// Scope 0 takes the whole drawing, 1 the current layer and 2 the current sub-layer. The narrower
// scope is searched first each time: the wider one marks entry 1, and a marked entry takes no part
// in a later search, so the other order would give 0 whatever the scope did.
TEST_F(Duplikate, BereichUndZeichnungsstand) {
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  neuerkreis(0, 0, 1, 1, 2);  // another layer
  neuerkreis(0, 0, 1, 1, 1);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, 1, false), 0);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, 0, false), 1);

  // Sub-layer scope.
  kv::test::leerezeichnung();
  Undoschritt = 1;
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  neuelinie(0, 0, 1, 1).folie = 2;
  neuelinie(0, 0, 1, 1);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 2, false), 0);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 1, false), 1);

  // Retired entries, entries of a later (undone) step and wall lines never count.
  kv::test::leerezeichnung();
  Undoschritt = 2;
  // Four lines with the same ends, of which only the last is a plain line present in step 2. It
  // finds no partner, hence 0.
  neuelinie(0, 0, 1, 1);
  Erstellstufe[1] = -2;
  neuelinie(0, 0, 1, 1);
  Erstellstufe[2] = 3;
  neuelinie(0, 0, 1, 1, 1, artWandlinie);
  neuelinie(0, 0, 1, 1);
  EXPECT_EQ(duplikatemarkieren(Duplikatart::linien, 0, false), 0);
}

// For objects the shared record decides, not equal content. Entries 1 and 3 point to the same
// record, so 3 marks 1; entry 2 has equal coordinates in its own record and stays unmarked.
TEST_F(Duplikate, ObjekteMitGemeinsamemSatz) {
  neuelinie(0, 0, 1, 1);
  neuelinie(0, 0, 1, 1);  // equal, but its own record
  // The entry is filled by hand because the adding helpers would give it a record of its own.
  int32_t e = eintragplatzieren();
  Objektart[e] = artLinie;
  Objektindex[e] = Objektindex[1];
  Erstellstufe[e] = 1;
  EXPECT_EQ(duplikatemarkieren(Duplikatart::objekte, 1, true), 1);
  EXPECT_EQ(markierte(), std::vector<int32_t>{1});
  Objektindex[e] = 0;  // one record, freed once
}

// ---- the command: report, ask, delete as one undo step ----

TEST_F(Duplikate, BefehlFragtUndLoeschtInEinemUndoschritt) {
  // Records each box instead of waiting for a user and replies from answers, which must be filled
  // before the command that asks.
  kv::platform::MessageBoxRecorder boxen;
  // Entry 3 equals 1 and reverses 2, so both are found; entry 4 lies elsewhere and must survive.
  neuelinie(0, 0, 5, 5);
  neuelinie(5, 5, 0, 0);
  neuelinie(0, 0, 5, 5);
  neuelinie(9, 9, 8, 8);
  boxen.answers = {MsgResult::Yes};
  kv::edit::doppeltelinien();
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "Es wurden 2 doppelte Linien gefunden. Sollen diese Linien nun gelöscht werden?");
  // Deleting both lines moves the step from 1 to 2 once. The single undo below therefore has to
  // bring back all four lines.
  EXPECT_EQ(Undoschritt, 2);
  EXPECT_FALSE(imzeichnungsstand(1));
  EXPECT_FALSE(imzeichnungsstand(2));
  EXPECT_TRUE(imzeichnungsstand(3));
  EXPECT_TRUE(imzeichnungsstand(4));
  // The marks only served to pick the lines for deletion and must be gone afterwards, along with
  // the flag that says something is marked.
  EXPECT_TRUE(markierte().empty());
  EXPECT_EQ(Markierungaktiv, 0);
  undoausfuehren();
  EXPECT_EQ(Undoschritt, 1);
  for (int32_t i = 1; i <= 4; ++i) EXPECT_TRUE(imzeichnungsstand(i)) << i;
}

TEST_F(Duplikate, BefehlMeldungenUndNein) {
  kv::platform::MessageBoxRecorder boxen;
  kv::edit::doppeltekreise();  // empty drawing: nothing is shown
  EXPECT_TRUE(boxen.shown.empty());

  neuerkreis(0, 0, 1, 1);
  kv::edit::doppeltekreise();
  kv::edit::doppeltelinien();
  // Stops the test if the number of boxes is wrong, as the next lines index into the list.
  ASSERT_EQ(boxen.shown.size(), 2u);
  EXPECT_EQ(boxen.shown[0].text, "Es wurden keine doppelte Objekte gefunden");
  EXPECT_EQ(boxen.shown[1].text, "Es wurden keine doppelte Linien gefunden");

  neuerkreis(0, 0, 1, 1);
  boxen.answers = {MsgResult::No};
  kv::edit::doppeltekreise();
  ASSERT_EQ(boxen.shown.size(), 3u);
  EXPECT_EQ(boxen.shown[2].text, "Es wurde ein doppeltes Objekt gefunden. Soll dieses Objekt gelöscht werden?");
  EXPECT_EQ(boxen.shown[2].buttons, kv::platform::MsgButtons::YesNo);
  // After a No the drawing is untouched and the step stays 1, but the duplicate remains marked.
  EXPECT_EQ(markierte(), std::vector<int32_t>{1});  // stays marked
  EXPECT_EQ(Undoschritt, 1);

  // The dialog's option: with different colours only without it.
  kv::edit::Duplikate.CheckBox1 = true;
  // Entry 3 differs from the other two in colour only. With the option on, just 2 and 1 match and
  // one is reported; with it off, 3 takes both and two are reported. Both counts need the marks of
  // the previous run cleared first, since entry 1 is still marked from the No above.
  neuerkreis(0, 0, 1, 1).farbe = 255;
  boxen.answers = {MsgResult::No};
  kv::edit::doppeltekreise();  // unmarks first, then finds 1 (entry 2 against 1)
  EXPECT_EQ(boxen.shown.back().text, "Es wurde ein doppeltes Objekt gefunden. Soll dieses Objekt gelöscht werden?");
  kv::edit::Duplikate.CheckBox1 = false;
  boxen.answers = {MsgResult::No};
  kv::edit::doppeltekreise();
  EXPECT_EQ(boxen.shown.back().text, "Es wurden 2 doppelte Objekte gefunden. Sollen diese Objekte nun gelöscht werden?");
}

TEST_F(Duplikate, FortschrittSteigtBis100) {
  // Each line shares only an end point with the next, so nothing is marked and the walk passes
  // through all the entries.
  for (int k = 0; k < 201; ++k) neuelinie(k, 0, k + 1, 0);
  std::vector<int32_t> werte;
  duplikatemarkieren(Duplikatart::linien, 0, true, [&](int32_t p) { werte.push_back(p); });
  ASSERT_FALSE(werte.empty());
  EXPECT_EQ(werte.front(), 0);
  EXPECT_EQ(werte.back(), 99);  // the walk ends at entry 2
  EXPECT_TRUE(std::is_sorted(werte.begin(), werte.end()));
  // Sorted and without equal neighbours means strictly rising. With 201 entries and values from 0
  // to 99, reporting at every entry would repeat values and fail here.
  EXPECT_EQ(std::adjacent_find(werte.begin(), werte.end()), werte.end());
}

}  // namespace

// ---- the options dialog before the search ----

// The dialog is made anew with its defaults and the kind's captions; only a
// confirmed dialog starts the search, a closed one after an earlier
// confirmation does not.
TEST_F(Duplikate, DialogFirstAndOnlyConfirmedSearches) {
  kv::platform::MessageBoxRecorder boxen;
  neuerkreis(0, 0, 1, 1);
  neuerkreis(0, 0, 1, 1);
  // Set to other values than the defaults on purpose, so that the checks inside the callback show
  // the dialog was made anew.
  kv::edit::Duplikate.RadioGroup1 = 2;
  kv::edit::Duplikate.CheckBox1 = false;
  // Stands for a confirmation left over from an earlier dialog. Neither the cancelled nor the
  // closed dialog below may start a search because of it.
  kv::edit::Duplikatesuche = 1;
  // The callback plays the user while the dialog is open: it checks what is shown, then clicks.
  // BitBtn2Click ends the dialog without a search, BitBtn1Click further down confirms it.
  kv::edit::duplikatebefehl(kv::edit::Duplikatart::kreise, [](kv::edit::TDuplikate& d) {
    EXPECT_EQ(d.Caption, "Doppelte Kreise und Ellipsen löschen");
    EXPECT_EQ(d.RadioGroup1Caption, "Doppelte Kreise und Ellipsen suchen");
    EXPECT_EQ(d.RadioGroup1, 0);
    EXPECT_TRUE(d.CheckBox1);
    d.BitBtn2Click();
  });
  EXPECT_TRUE(boxen.shown.empty());
  kv::edit::duplikatebefehl(kv::edit::Duplikatart::kreise, {});  // closed by its close box
  EXPECT_TRUE(boxen.shown.empty());

  boxen.answers = {MsgResult::No};
  kv::edit::duplikatebefehl(kv::edit::Duplikatart::kreise, [](kv::edit::TDuplikate& d) { d.BitBtn1Click(); });
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "Es wurde ein doppeltes Objekt gefunden. Soll dieses Objekt gelöscht werden?");
}

// ---- random small drawings against a search over every pair ----

namespace duplikate_test {

// The search done plainly: from the last entry down, an entry still unmarked
// marks every unmarked entry below it that it duplicates.
std::vector<int32_t> paarweise(const std::function<bool(int32_t)>& teil,
                               const std::function<bool(int32_t, int32_t)>& gleich) {
  // Indexed by entry number, so slot 0 stays unused.
  std::vector<uint8_t> m(size_t(Objektanzahl) + 1, 0);
  for (int32_t a = Objektanzahl; a >= 2; --a) {
    // A marked entry is skipped as the one that marks, which keeps the result the same as in the
    // chain of circles tested above.
    if (!teil(a) || m[a]) continue;
    for (int32_t b = 1; b < a; ++b)
      if (teil(b) && !m[b] && gleich(a, b)) m[b] = 1;
  }
  std::vector<int32_t> r;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (m[i]) r.push_back(i);
  return r;
}

// Kind, current step and scope (layer 1 current).
bool imbereich(int32_t i, Objektarten art, int32_t bereich) {
  // Holds for drawings standing at step 1, where an entry of step 2 is out. Only scopes 0 and 1
  // are modelled, not the sub-layer.
  return Objektart[i] == art && Erstellstufe[i] == 1 && (bereich == 0 || holeebene(i) == 1);
}

// With the option, differing attributes rule out both directions, but differing markers rule out
// only the reversed one.
bool lineareinander(const tliniendaten& a, const tliniendaten& b, bool identisch) {
  const bool werte = !identisch || (a.farbe == b.farbe && a.stift == b.stift && a.folie == b.folie &&
                                    a.planteil == b.planteil);
  const bool marker = !identisch || (a.attribut1 == b.attribut1 && a.attribut2 == b.attribut2);
  if (a.linienart != b.linienart || !werte) return false;
  return (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) ||
         (marker && a.x1 == b.x2 && a.y1 == b.y2 && a.x2 == b.x1 && a.y2 == b.y1);
}

// Not transitive: a can be near b and b near c while a and c are too far apart. The expected marks
// therefore depend on the descending order in paarweise.
bool kreisnah(const tbogendaten& a, const tbogendaten& b, bool identisch) {
  return std::fabs(a.mx - b.mx) < 0.0001 && std::fabs(a.my - b.my) < 0.0001 && std::fabs(a.rx - b.rx) < 0.0001 &&
         std::fabs(a.ry - b.ry) < 0.001 && a.startwinkel == b.startwinkel && a.endwinkel == b.endwinkel &&
         a.drehung == b.drehung && a.linienart == b.linienart &&
         (!identisch || (a.farbe == b.farbe && a.stift == b.stift && a.folie == b.folie && a.planteil == b.planteil));
}

}  // namespace duplikate_test

// Drawings of few distinct values, so that equal lines, reversed lines, lines
// that differ in one attribute, chains of circles within and just beyond the
// tolerances, and entries out of scope or of another kind come together
// many times over; the marks must be those of the plain search.
TEST_F(Duplikate, ZufallszeichnungenWieDiePaarweiseSuche) {
  using namespace duplikate_test;
  // The order matters: koordinate mostly draws from the first three values, which makes equal
  // lines frequent, and one time in five from all seven, which brings in the large and the
  // non-finite ones.
  const double koordinaten[] = {0.0, -0.0, 1.0, 2.5, 1e300, std::nan(""), std::numeric_limits<double>::infinity()};
  // Values in steps of 0.3 tolerances, by small and by large values.
  const double basis[] = {0, -7.3, 3e8, 1e9};
  // Three steps are 0.00009 and within the tolerance, four are 0.00012 and beyond it. Even at 1e9
  // neighbouring doubles lie only about 0.00000012 apart, so the steps survive rounding.
  auto mitte = [](double b, int schritt) { return b + 0.00003 * schritt; };
  for (uint32_t saat = 1; saat <= 40; ++saat) {
    for (int32_t bereich : {0, 1}) {
      for (bool identisch : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "Saat " << saat << ", Bereich " << bereich << ", identisch " << identisch);
        // Seeded anew for each combination, so one seed gives the same drawings for both scopes
        // and both option values, and a failure named in the trace can be repeated.
        std::mt19937 z(saat);
        // The raw generator and a remainder yield the same numbers with any standard library,
        // which std::uniform_int_distribution does not promise.
        auto wahl = [&](int k) { return int(z() % uint32_t(k)); };

        kv::test::leerezeichnung();
        Undoschritt = 1;
        aktuellesPlanteil = 1;
        aktuelleFolie = 1;
        for (int k = 0; k < 90; ++k) {
          // Drawn in its own statement, because the order in which two draws among the arguments
          // of one call run is not fixed.
          const auto ebene = uint8_t(1 + wahl(2));
          auto& l = neuelinie(0, 0, 0, 0, ebene, wahl(8) == 0 ? artWandlinie : artLinie);
          const int32_t e = Objektanzahl;
          if (e > 1 && wahl(2) == 0) {
            // Picks from entries 1 to e - 1 and copies the attributes along with the coordinates.
            // Kind and step are kept outside the record and stay those of the new entry.
            l = liniensatz(1 + wahl(e - 1));  // a copy of an earlier line
            if (wahl(2) == 0) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
          } else {
            auto koordinate = [&] { return koordinaten[wahl(5) == 0 ? wahl(7) : wahl(3)]; };
            l.x1 = koordinate(), l.y1 = koordinate(), l.x2 = koordinate(), l.y2 = koordinate();
          }
          // Changes at most one attribute, so that near duplicates differ in a single value. Three
          // of the ten numbers go to attribut1, and 8 and 9 change nothing.
          switch (wahl(10)) {
            case 0: l.farbe = wahl(2); break;
            case 1: l.stift = int8_t(1 + wahl(2)); break;
            case 2: case 3: case 4: l.attribut1 = uint8_t(wahl(2)); break;
            case 5: l.attribut2 = uint8_t(wahl(2)); break;
            case 6: l.folie = uint8_t(1 + wahl(2)); break;
            case 7: l.linienart = int16_t(1 + wahl(2)); break;
            default: break;
          }
          if (wahl(10) == 0) Erstellstufe[e] = 2;  // a later, undone step
          if (wahl(15) == 0) Markiert[e] = 1;      // marked before: takes no part
        }
        // Needed for the infinities: they equal themselves, so the plain search would pair two
        // such lines, while lines with non-finite coordinates are to take no part. 1e300 is finite
        // and does take part.
        auto endlich = [](const tliniendaten& l) {
          return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2);
        };
        // Copied before the search, which writes its own marks into Markiert; without the copy,
        // old and new marks could not be told apart.
        std::vector<uint8_t> markiertvorher(Markiert.begin(), Markiert.begin() + Objektanzahl + 1);
        auto teil = [&](int32_t i) {
          return markiertvorher[i] == 0 && imbereich(i, artLinie, bereich) && endlich(liniensatz(i));
        };
        std::vector<int32_t> erwartet = paarweise(
            teil, [&](int32_t a, int32_t b) { return lineareinander(liniensatz(a), liniensatz(b), identisch); });
        const int32_t anzahl = duplikatemarkieren(Duplikatart::linien, bereich, identisch);
        std::vector<int32_t> neu;
        // Only marks that were not there before count, and the returned number must agree with
        // them.
        for (int32_t i = 1; i <= Objektanzahl; ++i)
          if (Markiert[i] && !markiertvorher[i]) neu.push_back(i);
        EXPECT_EQ(neu, erwartet);
        EXPECT_EQ(anzahl, int32_t(erwartet.size()));

        kv::test::leerezeichnung();
        Undoschritt = 1;
        aktuellesPlanteil = 1;
        aktuelleFolie = 1;
        for (int k = 0; k < 90; ++k) {
          const double mx = mitte(basis[wahl(4)], wahl(20));
          const double my = mitte(0.0003, wahl(5));
          const double rx = mitte(1.0003, wahl(5));
          // Steps of 0.0004 against the wider tolerance of the second radius: two steps, 0.0008,
          // still match, three, 0.0012, do not.
          const double ry = 1 + 0.0004 * wahl(4);
          auto& b = neuerkreis(mx, my, rx, ry, uint8_t(1 + wahl(2)));
          if (wahl(6) == 0) b.endwinkel = 180;
          if (wahl(6) == 0) b.farbe = 1;
          if (wahl(12) == 0) b.mx = std::nan("");
          if (wahl(10) == 0) Erstellstufe[Objektanzahl] = 2;
        }
        auto kreisteil = [&](int32_t i) {
          const auto& b = bogensatz(i);
          return imbereich(i, artBogen, bereich) && std::isfinite(b.mx);
        };
        erwartet = paarweise(kreisteil,
                             [&](int32_t a, int32_t b) { return kreisnah(bogensatz(a), bogensatz(b), identisch); });
        EXPECT_EQ(duplikatemarkieren(Duplikatart::kreise, bereich, identisch), int32_t(erwartet.size()));
        // No circle is marked beforehand, so all the marks can be compared without a copy of the
        // earlier ones.
        EXPECT_EQ(markierte(), erwartet);
      }
    }
  }
}
