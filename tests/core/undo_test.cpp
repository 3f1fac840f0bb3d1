#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

class Undo : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung laufstand_;         // and the run state set below
  void SetUp() override {
    laufstand_.sichern(Undotiefe, Funktionscode, Undowerkzeugcode, Strgtaste, Loeschenohneundoschritt,
                       Kopierenohneundoschritt, aktuellesObjekt, zweitesObjekt, Textobjekt, Bitmapobjekt,
                       Notsicherungerfolgt, Strukturfehlergemeldet, Beschaeftigt, SaveDialog1.FileName,
                       Zeichenfarbe);
    kv::test::leerezeichnung();
    undozuruecksetzen();
    Undotiefe = 50;
    Funktionscode = 0;
    Undowerkzeugcode = 0;
    Strgtaste = 0;
    Loeschenohneundoschritt = 0;
    Kopierenohneundoschritt = 0;
    aktuellesObjekt = zweitesObjekt = Textobjekt = Bitmapobjekt = 0;
    Notsicherungerfolgt = 0;
    Strukturfehlergemeldet = 0;
    Beschaeftigt = 0;
    SaveDialog1.FileName.clear();
    zeichnungspeichern = nullptr;
    hauptfensterschliessen = nullptr;
    wartecursor = nullptr;
    Zeichenfarbe = 0;
  }
  void TearDown() override {
    zeichnungspeichern = nullptr;
    hauptfensterschliessen = nullptr;
    wartecursor = nullptr;
  }
};

void stempeln(int32_t i) {
  setzeerstellstempel(i, Undoschritt);
  setzesicherungsstempel(i, 0);
}

// A line entry whose first x coordinate names it, stamped into the current step.
int32_t linie(double x, uint8_t art = artLinie) {
  leerelinieanlegen();
  int32_t i = Objektanzahl;
  liniensatz(i).x1 = x;
  setzeobjektart(i, art);
  stempeln(i);
  return i;
}

int32_t gruppenanfang() {
  kv::core::gruppenanfanganfuegen();
  stempeln(Objektanzahl);
  return Objektanzahl;
}

int32_t gruppenende() {
  kv::core::gruppenendeanfuegen();
  stempeln(Objektanzahl);
  return Objektanzahl;
}

// The drawing as it stands: one token per live entry ("(" and ")" for group
// brackets, the x of a line).
std::string zeichnung() {
  std::string s;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    if (!s.empty()) s += ' ';
    switch (Objektart[i]) {
      case artGruppenanfang: s += '('; break;
      case artGruppenende: s += ')'; break;
      default: s += std::to_string(int(liniensatz(i).x1));
    }
  }
  return s;
}

void markieren(std::initializer_list<int32_t> eintraege) {
  for (int32_t i : eintraege) setzemarkierung(i, 1);
}

// A command that moves the marked lines by dx under copy on write.
void verschieben(double dx) {
  undokopieanlegen();
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] && Objektart[i] == artLinie) liniensatz(i).x1 += dx;
}

struct Schalterstand {
  bool undo, redo;
};
Schalterstand schalter() {
  EXPECT_EQ(ToolButton21.Enabled, Undo1.Enabled);
  EXPECT_EQ(ToolButton22.Enabled, Redo1.Enabled);
  return {ToolButton21.Enabled, ToolButton22.Enabled};
}

}  // namespace

TEST_F(Undo, MoveUndoRedoAndDiscardFollowTheStamps) {
  undoschrittanlegen();
  int32_t a = linie(10);
  EXPECT_EQ(Undoschritt, 1);

  markieren({a});
  verschieben(5);
  // The copy right behind the moved line holds the old state.
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Undoschritt, 2);
  EXPECT_EQ(Erstellstufe[1], 2);
  EXPECT_EQ(Sicherungsstufe[1], -2);
  EXPECT_EQ(Erstellstufe[2], -2);
  EXPECT_EQ(Sicherungsstufe[2], 1);
  EXPECT_EQ(Markiert[1], 1);
  EXPECT_EQ(Markiert[2], 0);
  EXPECT_NE(Objektindex[1], Objektindex[2]);
  EXPECT_EQ(zeichnung(), "15");

  undoausfuehren();
  EXPECT_EQ(zeichnung(), "10");
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "15");
  undoausfuehren();

  // A new change after the undo disposes of the moved version for good.
  undoschrittanlegen();
  int32_t b = linie(30);
  EXPECT_EQ(Objektanzahl, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(zeichnung(), "10 30");
  EXPECT_EQ(Erstellstufe[1], 1);
  EXPECT_EQ(Sicherungsstufe[1], 0);
  EXPECT_EQ(Redoschritt, 2);
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "10 30");
}

TEST_F(Undo, ControlsFollowTheSteps) {
  undoschrittanlegen();
  linie(1);
  EXPECT_TRUE(schalter().undo);
  EXPECT_FALSE(schalter().redo);
  undoausfuehren();  // the only step: 1 to 0
  EXPECT_FALSE(schalter().undo);
  EXPECT_TRUE(schalter().redo);
  redoausfuehren();
  EXPECT_TRUE(schalter().undo);
  EXPECT_FALSE(schalter().redo);

  undoschrittanlegen();
  linie(2);
  undoausfuehren();  // 2 to 1: step 1 is the base once a later step exists
  EXPECT_EQ(Undoschritt, 1);
  EXPECT_FALSE(schalter().undo);
  EXPECT_TRUE(schalter().redo);
  EXPECT_EQ(zeichnung(), "1");

  int gemeldet = 0;
  undoschaltergeaendert = [&] { ++gemeldet; };
  undozuruecksetzen();
  undoschaltergeaendert = nullptr;
  EXPECT_EQ(gemeldet, 1);
  EXPECT_FALSE(schalter().undo);
  EXPECT_FALSE(schalter().redo);
  EXPECT_EQ(Undoschritt, 0);
  EXPECT_EQ(Redoschritt, 0);
  for (int32_t i = 0; i <= Eintragkapazitaet; ++i) {
    ASSERT_EQ(Erstellstufe[i], 0);
    ASSERT_EQ(Sicherungsstufe[i], 0);
  }
}

TEST_F(Undo, SingleObjectUndoneThenNewChangeIsDisposed) {
  undoschrittanlegen();
  linie(7);
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "");
  undoschrittanlegen();
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(Eintraganzahl, 0);
  EXPECT_EQ(Linienliste[1], nullptr);

  // The same in a later step of an empty drawing (an empty file opened, the
  // last object deleted and its entry purged): the undone object does not
  // come back with the new step.
  for (int leereschritte : {1, 2, 5}) {
    SCOPED_TRACE(leereschritte);
    SetUp();
    for (int k = 0; k < leereschritte; ++k) undoschrittanlegen();
    undoschrittanlegen();
    linie(7);
    undoausfuehren();
    undoschrittanlegen();
    EXPECT_EQ(zeichnung(), "");
    EXPECT_EQ(Eintraganzahl, 0);
    linie(8);
    EXPECT_EQ(zeichnung(), "8");
  }
}

TEST_F(Undo, DeletingGroupMembersRetiresTheEmptyGroup) {
  undoschrittanlegen();
  linie(1);
  int32_t g = gruppenanfang();
  int32_t m1 = linie(2);
  int32_t m2 = linie(3);
  gruppenende();
  // A group that holds only a group becomes empty with it.
  gruppenanfang();
  gruppenanfang();
  int32_t m3 = linie(4);
  gruppenende();
  gruppenende();
  linie(5);
  EXPECT_EQ(zeichnung(), "1 ( 2 3 ) ( ( 4 ) ) 5");

  markieren({m1, m2, m3});
  Undowerkzeugcode = 119;
  markierteloeschenundo();
  EXPECT_EQ(zeichnung(), "1 5");
  EXPECT_EQ(Erstellstufe[g], -2);
  EXPECT_EQ(Sicherungsstufe[g], 1);
  EXPECT_EQ(Undowerkzeugcode, -1);
  for (int32_t i = 1; i <= Objektanzahl; ++i) EXPECT_EQ(Markiert[i], 0);
  EXPECT_EQ(Geaendert, 1);

  undoausfuehren();
  EXPECT_EQ(zeichnung(), "1 ( 2 3 ) ( ( 4 ) ) 5");
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "1 5");
}

TEST_F(Undo, DeleteAndCopyWithoutNewStep) {
  undoschrittanlegen();
  int32_t a = linie(1);
  linie(2);
  Loeschenohneundoschritt = 1;
  markieren({a});
  markierteloeschenundo();
  EXPECT_EQ(Undoschritt, 1);
  EXPECT_EQ(zeichnung(), "2");

  Kopierenohneundoschritt = 1;
  markieren({2});
  verschieben(10);
  EXPECT_EQ(Undoschritt, 1);
  EXPECT_EQ(zeichnung(), "12");
  // The copy belongs to the same step: undoing the step takes both away.
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "");
}

TEST_F(Undo, ShiftMergesTheFirstTenSteps) {
  Undotiefe = 10;
  undoschrittanlegen();
  for (double x : {15.0, 3.0, 0.0, -4.0, -14.0, 11.0, -11.0}) linie(x == 0 ? 99 : x);
  const int8_t stempel[] = {15, 3, 0, -4, -14, 11, -11};
  for (int32_t i = 1; i <= 7; ++i) Erstellstufe[i] = Sicherungsstufe[i] = stempel[i - 1];
  Undoschritt = Redoschritt = 20;

  undoschrittanlegen();  // the 21st step
  EXPECT_EQ(Undoschritt, 11);
  EXPECT_EQ(Redoschritt, 11);
  // -4 and -11 became -1 and were disposed at once; 15 became 5, 3 and 11
  // became 1, -14 became -4.
  std::vector<std::pair<double, int>> erwartet = {{15, 5}, {3, 1}, {99, 0}, {-14, -4}, {11, 1}};
  ASSERT_EQ(Objektanzahl, 5);
  for (int32_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liniensatz(i).x1, erwartet[i - 1].first);
    EXPECT_EQ(Erstellstufe[i], erwartet[i - 1].second);
    EXPECT_EQ(Sicherungsstufe[i], erwartet[i - 1].second);
  }
}

TEST_F(Undo, CounterStaysBelowTheByteLimitAtEveryDepth) {
  for (int tiefe : {100, 50, 10, 127, 0, -5}) {
    SCOPED_TRACE(tiefe);
    SetUp();
    Undotiefe = int8_t(tiefe);
    linie(1);
    int hoechster = 0;
    for (int n = 0; n < 400; ++n) {
      undoschrittanlegen();
      hoechster = std::max<int>(hoechster, Undoschritt);
      ASSERT_GE(Undoschritt, 1);
    }
    // Settings out of 10..100 count as the nearest of them.
    EXPECT_EQ(hoechster, std::clamp(tiefe, 10, 100) + 10);
  }
}

TEST_F(Undo, PurgeRemovesRetiredEntriesAndKeepsCurrentObjects) {
  undoschrittanlegen();
  for (int x = 1; x <= 6; ++x) linie(x);
  markieren({2, 4});
  markierteloeschenundo();  // step 2
  aktuellesObjekt = 5;
  Textobjekt = 6;
  zweitesObjekt = 3;
  // Merge the deletion into the base step: the retired entries go for good.
  Undotiefe = 10;
  for (int n = 0; n < 18; ++n) undoschrittanlegen();
  EXPECT_EQ(Objektanzahl, 6);
  undoschrittanlegen();  // the 21st step
  EXPECT_EQ(Undoschritt, 11);
  EXPECT_EQ(Objektanzahl, 4);
  EXPECT_EQ(Eintraganzahl, 4);
  EXPECT_EQ(zeichnung(), "1 3 5 6");
  EXPECT_EQ(liniensatz(aktuellesObjekt).x1, 5);
  EXPECT_EQ(liniensatz(zweitesObjekt).x1, 3);
  EXPECT_EQ(liniensatz(Textobjekt).x1, 6);
  EXPECT_EQ(Markiert[5], 0);
  EXPECT_EQ(Markiert[6], 0);
}

TEST_F(Undo, DragTakesOneCopyUnlessCtrlOrMarksChange) {
  undoschrittanlegen();
  int32_t a = linie(1);
  markieren({a});
  Funktionscode = 119;
  verschieben(1);  // drag starts
  EXPECT_EQ(Objektanzahl, 2);
  int8_t schritt = Undoschritt;
  Geaendert = 0;
  verschieben(1);
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Undoschritt, schritt);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(zeichnung(), "4");

  Strgtaste = 1;
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 3);
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 4);
  Strgtaste = 0;

  setzemarkierung(a, 1);  // any change of a mark forces a new copy
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 5);
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 5);
  EXPECT_EQ(zeichnung(), "8");

  // Another tool code always copies.
  Funktionscode = 120;
  verschieben(1);
  verschieben(1);
  EXPECT_EQ(Objektanzahl, 7);
}

TEST_F(Undo, CopiesFollowEachRunOfMarkedEntries) {
  // Reference: for each run of marked entries, copies of the run right behind it.
  std::vector<std::string> muster = {"x", "x.", ".x", "xx.x..xxx", "x.x.x.x.", "..xx..", "xxxxxx", "......"};
  // a window over scattered lines: many runs, long and short, and gaps of every length
  std::string gestreut;
  uint32_t z = 12345;
  for (int k = 0; k < 400; ++k) {
    z = z * 1103515245u + 12345u;
    gestreut += (z >> 16) % 3 == 0 ? '.' : 'x';
  }
  muster.push_back(gestreut);
  for (const std::string& m : muster) {
    SCOPED_TRACE(m);
    SetUp();
    undoschrittanlegen();
    for (size_t k = 0; k < m.size(); ++k) {
      linie(double(k + 1));
      setzedateimerker(int32_t(k + 1), uint8_t(k % 250 + 1));  // each entry's own file byte goes with it
      setzezeichenmerker(int32_t(k + 1), 1);
    }
    std::vector<std::string> erwartet;
    std::vector<std::string> lauf;
    for (size_t k = 0; k <= m.size(); ++k) {
      if (k < m.size() && m[k] == 'x') {
        setzemarkierung(int32_t(k + 1), 1);
        erwartet.push_back(std::to_string(k + 1) + "*");
        lauf.push_back(std::to_string(k + 1) + "c");
        continue;
      }
      erwartet.insert(erwartet.end(), lauf.begin(), lauf.end());
      lauf.clear();
      if (k < m.size()) erwartet.push_back(std::to_string(k + 1));
    }
    undokopieanlegen();
    std::vector<std::string> ist;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      std::string t = std::to_string(int(liniensatz(i).x1));
      if (Markiert[i]) t += "*";
      else if (Erstellstufe[i] == -2) t += "c";
      ist.push_back(t);
      EXPECT_EQ(holedateimerker(i), uint8_t((int(liniensatz(i).x1) - 1) % 250 + 1)) << i;
      EXPECT_EQ(Zeichenbyte[i], Erstellstufe[i] == -2 ? 0 : 1) << i;
    }
    EXPECT_EQ(ist, erwartet);
    EXPECT_EQ(Eintraganzahl, Objektanzahl);
  }
}

// Numbers a command keeps across the copy: the step after an undo drops the
// changed version in front of them, the copies of marked runs push them on.
// They follow their entries; the number of a dropped entry becomes 0.
TEST_F(Undo, FollowedNumbersKeepTheirEntriesThroughDropAndCopies) {
  undoschrittanlegen();
  for (int x = 1; x <= 6; ++x) linie(x);
  markieren({2});
  verschieben(100);  // step 2: entry 2 holds 102, its copy 2 follows it
  setzemarkierung(2, 0);
  undoausfuehren();
  ASSERT_EQ(zeichnung(), "1 2 3 4 5 6");
  std::vector<int32_t> nummern = {2, 4, 6, 7};  // 102 (dropped), 3, 5, 6
  {
    const Eintragsfolge folge(nummern);
    markieren({4, 6});
    undokopieanlegen();
  }
  EXPECT_EQ(zeichnung(), "1 2 3 4 5 6");
  ASSERT_EQ(nummern, (std::vector<int32_t>{0, 3, 6, 8}));
  EXPECT_EQ(liniensatz(3).x1, 3);
  EXPECT_EQ(liniensatz(6).x1, 5);
  EXPECT_EQ(liniensatz(8).x1, 6);
  EXPECT_EQ(Markiert[3], 1);
  EXPECT_EQ(Markiert[6], 1);

  // The single-entry form marks, copies, unmarks and hands the number back;
  // numbers outside the drawing take nothing.
  SetUp();
  undoschrittanlegen();
  for (int x = 1; x <= 4; ++x) linie(x);
  markieren({1});
  verschieben(100);
  setzemarkierung(1, 0);
  undoausfuehren();
  const int32_t vier = undokopieanlegen(5);
  EXPECT_EQ(vier, 4);
  EXPECT_EQ(liniensatz(vier).x1, 4);
  EXPECT_EQ(Markiert[vier], 0);
  EXPECT_EQ(Erstellstufe[vier], Undoschritt);
  EXPECT_EQ(Sicherungsstufe[vier], -Undoschritt);
  EXPECT_EQ(undokopieanlegen(0), 0);
  EXPECT_EQ(undokopieanlegen(Objektanzahl + 1), 0);
}

// Counts a command keeps across the opening of its step ("the entries 1..n
// were there before") count what is left of those entries: the changed
// version the step after an undo drops goes out of them, the copies of
// marked runs within them come in; a count behind the store keeps its
// distance to the end.
TEST_F(Undo, FollowedCountsCountWhatIsLeftOfTheirEntries) {
  undoschrittanlegen();
  for (int x = 1; x <= 6; ++x) linie(x);
  markieren({2});
  verschieben(100);  // step 2: entry 2 holds 102, its copy 3 the old line
  setzemarkierung(2, 0);
  undoausfuehren();
  ASSERT_EQ(Objektanzahl, 7);
  int32_t null = 0, eins = 1, zwei = 2, drei = 3, alle = 7, dahinter = 9;
  {
    const Anzahlfolge folge{&null, &eins, &zwei, &drei, &alle, &dahinter};
    markieren({4, 6});  // the lines 3 and 5
    undokopieanlegen();
  }
  EXPECT_EQ(zeichnung(), "1 2 3 4 5 6");
  EXPECT_EQ(Objektanzahl, 8);
  EXPECT_EQ(null, 0);
  EXPECT_EQ(eins, 1);
  EXPECT_EQ(zwei, 1);  // 102 went
  EXPECT_EQ(drei, 2);
  EXPECT_EQ(alle, Objektanzahl);
  EXPECT_EQ(dahinter, Objektanzahl + 2);
  // What a command adds after its step lies behind the count taken before.
  int32_t vorher = Objektanzahl;
  undoausfuehren();
  {
    const Anzahlfolge folge{&vorher};
    undoschrittanlegen();
    linie(7);
  }
  EXPECT_EQ(vorher, Objektanzahl - 1);
  EXPECT_EQ(liniensatz(vorher + 1).x1, 7);
}

TEST_F(Undo, CopyDuplicatesEveryKindCompletely) {
  undoschrittanlegen();
  struct Fall {
    uint8_t art;
    int32_t eintrag = 0;
  };
  std::vector<Fall> faelle = {{artLinie}, {artWandlinie}, {artWandumriss}, {artBogen}, {artPolygon}, {artSpline},
                              {artVerlauf}, {artBezier}, {artText}, {artKommentar}, {artBitmap}, {artFuellung}};
  for (Fall& f : faelle) {
    switch (f.art) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        f.eintrag = linie(f.art, f.art);
        break;
      case artBogen: {
        auto* s = new tbogendaten;
        s->schraffur = "ANSI31";
        s->rx = 4;
        eintraganlegen(Bogenliste, &boegentabelleerweitern, 1, f.art, s);
        break;
      }
      case artPolygon:
      case artSpline:
      case artVerlauf: {
        auto* s = new Tpolygondaten;
        s->punktex = {1, 2, 3, 0};
        s->punktey = {4, 5, 6, 0};
        s->anzahl = 3;
        s->kennwert = 555999;
        eintraganlegen(Polygonliste, &punktlistentabelleerweitern, 1, f.art, s);
        break;
      }
      case artBezier: {
        auto* s = new Tbezierdaten;
        s->x4 = 9;
        eintraganlegen(Bezierliste, &beziertabelleerweitern, 1, f.art, s);
        break;
      }
      case artText:
      case artKommentar: {
        auto* s = new Tfliestextdaten;
        s->zeilen[1] = "Grundriss";
        s->formate[1] = "000000000";
        s->zeilenanzahl = 1;
        s->benutzer = 3;
        eintraganlegen(Textliste, &textetabelleerweitern, 1, f.art, s);
        break;
      }
      case artBitmap:
      case artFuellung: {
        auto* s = new tbitmapdaten;
        s->bildstrom = {0x89, 'P', 'N', 'G'};
        s->maskenstrom = {1, 2};
        s->hatmaske = 1;
        s->bildkopie = kv::platform::Image(2, 2);
        s->bildkopiegueltig = 1;
        eintraganlegen(Bitmapliste, &bitmaptabelleerweitern, 1, f.art, s);
        break;
      }
    }
    f.eintrag = Objektanzahl;
    stempeln(f.eintrag);
    setzemarkierung(f.eintrag, 1);
  }
  setzedateimerker(1, 1);
  Zeichenfarbe = 77;
  Zeichenlinienstil = -301;
  Zeichenstift = -4;

  undokopieanlegen();
  EXPECT_EQ(Zeichenfarbe, 77);
  EXPECT_EQ(Zeichenlinienstil, -301);
  EXPECT_EQ(Zeichenstift, -4);
  const int32_t n = int32_t(faelle.size());
  ASSERT_EQ(Objektanzahl, 2 * n);
  for (int32_t k = 1; k <= n; ++k) {
    int32_t c = k + n;  // one run: the copies follow it in order
    SCOPED_TRACE(int(Objektart[k]));
    EXPECT_EQ(Objektart[c], Objektart[k]);
    EXPECT_EQ(Erstellstufe[c], -2);
    EXPECT_EQ(Sicherungsstufe[c], 1);
    EXPECT_EQ(Erstellstufe[k], 2);
    EXPECT_EQ(Sicherungsstufe[k], -2);
    EXPECT_EQ(Markiert[c], 0);
    EXPECT_TRUE(eintraglesbar(c));
    switch (Objektart[k]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        EXPECT_EQ(liniensatz(c).x1, liniensatz(k).x1);
        EXPECT_NE(&liniensatz(c), &liniensatz(k));
        break;
      case artBogen:
        bogensatz(k).schraffur = "geändert";
        EXPECT_EQ(bogensatz(c).schraffur, "ANSI31");
        EXPECT_EQ(bogensatz(c).rx, 4);
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        polygonsatz(k).punktex[0] = 100;
        EXPECT_EQ(polygonsatz(c).punktex, (std::vector<double>{1, 2, 3, 0}));
        EXPECT_EQ(polygonsatz(c).anzahl, 3);
        EXPECT_EQ(polygonsatz(c).kennwert, 555999);
        break;
      case artBezier:
        EXPECT_EQ(beziersatz(c).x4, 9);
        break;
      case artText:
      case artKommentar:
        textsatz(k).zeilen[1] = "Ansicht";
        EXPECT_EQ(textsatz(c).zeilen[1], "Grundriss");
        EXPECT_EQ(textsatz(c).benutzer, 3);
        break;
      case artBitmap:
      case artFuellung:
        bitmapsatz(k).bildstrom[1] = 'X';
        EXPECT_EQ(bitmapsatz(c).bildstrom, (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
        EXPECT_EQ(bitmapsatz(c).maskenstrom, (std::vector<uint8_t>{1, 2}));
        EXPECT_EQ(bitmapsatz(c).hatmaske, 1);
        break;
    }
  }
  EXPECT_EQ(holedateimerker(n + 1), 1);  // the copy of a fixed entry stays fixed

  // Undo brings the copies back with their kinds: a comment stays a comment.
  undoausfuehren();
  for (int32_t k = 1; k <= n; ++k) {
    EXPECT_FALSE(imzeichnungsstand(k));
    EXPECT_TRUE(imzeichnungsstand(k + n));
  }
  EXPECT_EQ(Objektart[n + 10], artKommentar);
  EXPECT_EQ(textsatz(n + 10).zeilen[1], "Grundriss");
}

TEST_F(Undo, CopyOfGroupsKeepsBracketsBalanced) {
  undoschrittanlegen();
  neuerGruppenname = "Tür";
  gruppenanfang();
  linie(1);
  gruppenende();
  for (int32_t i = 1; i <= 3; ++i) setzemarkierung(i, 1);
  undokopieanlegen();
  ASSERT_EQ(Objektanzahl, 6);
  EXPECT_EQ(Objektart[4], artGruppenanfang);
  EXPECT_EQ(Objektart[6], artGruppenende);
  EXPECT_EQ(Objektindex[6], 0);
  EXPECT_EQ(gruppensatz(4).name, "Tür");
  EXPECT_NE(Objektindex[4], Objektindex[1]);
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "( 1 )");
}

TEST_F(Undo, CopyRepointsTheCurrentObjects) {
  undoschrittanlegen();
  for (int x = 1; x <= 5; ++x) linie(x);
  struct Fall {
    int32_t aktuell, zweites;
    int32_t erwartetaktuell, erwartetzweites;  // as x of the line
  };
  for (Fall f : {Fall{1, 5, 2, 4}, Fall{5, 1, 4, 2}, Fall{3, 0, 2, 4}, Fall{0, 0, 0, 0}}) {
    SCOPED_TRACE(f.aktuell * 10 + f.zweites);
    kv::core::markierungaufheben();
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      int x = int(liniensatz(i).x1);
      if ((x == 2 || x == 4) && imzeichnungsstand(i)) setzemarkierung(i, 1);
    }
    aktuellesObjekt = f.aktuell;
    zweitesObjekt = f.zweites;
    Textobjekt = 1;
    Bitmapobjekt = 0;
    undokopieanlegen();
    EXPECT_EQ(aktuellesObjekt ? int(liniensatz(aktuellesObjekt).x1) : 0, f.erwartetaktuell);
    EXPECT_EQ(zweitesObjekt ? int(liniensatz(zweitesObjekt).x1) : 0, f.erwartetzweites);
    EXPECT_EQ(int(liniensatz(Textobjekt).x1), 2);
    EXPECT_TRUE(Markiert[Textobjekt]);
    EXPECT_EQ(Bitmapobjekt, 0);
  }
  // The copies moved up behind the runs hold values a new drawing may not see.
  kv::test::leerezeichnung();
  EXPECT_EQ(std::find_if(Objektart.begin(), Objektart.end(), [](auto a) { return a != 0; }) - Objektart.begin(),
            Objektart.end() - Objektart.begin());
}

TEST_F(Undo, HiddenMarkedEntriesAreNotBroughtBack) {
  undoschrittanlegen();
  int32_t a = linie(1);
  markieren({a});
  verschieben(5);  // step 2: 6 in the drawing, the copy 1 hidden
  undoausfuehren();
  // The user marks the old version while it shows, then redoes: it is hidden, still marked.
  kv::core::markierungaufheben();
  setzemarkierung(2, 1);
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "6");
  setzemarkierung(1, 1);
  verschieben(1);
  EXPECT_EQ(zeichnung(), "7");
  markieren({1});
  markierteloeschenundo();
  EXPECT_EQ(zeichnung(), "");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "7");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "6");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "1");
}

TEST_F(Undo, DamagedMarkedEntryEndsInTheEmergencySave) {
  kv::platform::MessageBoxRecorder boxen;
  std::vector<std::string> geschrieben;
  zeichnungspeichern = [&] { geschrieben.push_back(SaveDialog1.FileName); };
  std::vector<int> cursor;
  wartecursor = [&](uint8_t an) { cursor.push_back(an); };
  SaveDialog1.FileName = "/plaene/haus.kxz";
  undoschrittanlegen();
  linie(1);
  int32_t b = linie(2);
  delete Linienliste.entnehmen(Objektindex[b]);
  markieren({1, b});
  undokopieanlegen();
  EXPECT_EQ(geschrieben, std::vector<std::string>{"/plaene/Notsicherung.kxz"});
  EXPECT_EQ(Objektanzahl, 2);  // nothing was copied
  EXPECT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(cursor, (std::vector<int>{1, 0}));
}

TEST_F(Undo, EmptyStoreTakesNoStepButSetsChanged) {
  Geaendert = 0;
  Funktionscode = 130;
  undokopieanlegen();
  EXPECT_EQ(Undoschritt, 0);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(Undowerkzeugcode, 130);
}

namespace lagen {

// The move's own undo copy: plain lines keep their old places in a position
// list of the step, other kinds a whole copy; the lists live exactly as long
// as their steps can be undone.
void lageverschieben(double dx) {
  undolagekopieanlegen();
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] && Objektart[i] == artLinie) liniensatz(i).x1 += dx;
}

TEST_F(Undo, PositionListsLiveAsLongAsTheirSteps) {
  undoschrittanlegen();
  int32_t a = linie(10), b = linie(20, artWandlinie);
  // A copy into the only step: undo takes the step back, the list with it.
  Kopierenohneundoschritt = 1;
  markieren({a, b});
  lageverschieben(5);
  EXPECT_EQ(Undoschritt, 1);
  EXPECT_EQ(undolagenanzahl(), 1);  // the plain line; the wall line took a whole copy
  EXPECT_EQ(Objektanzahl, 3);
  EXPECT_EQ(zeichnung(), "15 20");
  undoausfuehren();
  EXPECT_EQ(Undoschritt, 0);
  EXPECT_EQ(liniensatz(a).x1, 10);
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "15 20");
  Kopierenohneundoschritt = 0;

  // A second step makes step 1 the base: its list goes.
  undoschrittanlegen();
  EXPECT_EQ(undolagenanzahl(), 0);
  EXPECT_EQ(undolagenbytes(), 0);
  lageverschieben(100);
  EXPECT_EQ(Undoschritt, 3);
  EXPECT_EQ(zeichnung(), "115 20");
  EXPECT_GT(undolagenbytes(), 0);

  // A new step after an undo drops the undone step's list: a later undo
  // of the new step does not take the old places back.
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "15 20");
  setzemarkierung(a, 1);
  lageverschieben(2);
  EXPECT_EQ(undolagenanzahl(), 1);
  EXPECT_EQ(zeichnung(), "17 20");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "15 20");
  redoausfuehren();
  EXPECT_EQ(zeichnung(), "17 20");

  // A cleared drawing and a reset undo keep no list.
  kv::test::leerezeichnung();
  EXPECT_EQ(undolagenbytes(), 0);
  undozuruecksetzen();
  EXPECT_EQ(undolagenanzahl(), 0);
}

// A drag with the pointer tool that continues the drag's step takes no copy of
// its own, as the whole copy does; the move's copy never lets a later drag
// take it for its own.
TEST_F(Undo, PositionCopyAndTheDragsStep) {
  undoschrittanlegen();
  int32_t a = linie(10);
  markieren({a});
  Funktionscode = 119;
  Sicherungsfunktionscode = -1;
  lageverschieben(5);
  EXPECT_EQ(Undoschritt, 2);
  EXPECT_EQ(Undowerkzeugcode, -1);
  lageverschieben(5);  // the next drag: a step of its own
  EXPECT_EQ(Undoschritt, 3);
  EXPECT_EQ(zeichnung(), "20");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "15");
  undoausfuehren();
  EXPECT_EQ(zeichnung(), "10");

  // Within a drag that already took the whole copy, nothing more is copied.
  redoausfuehren();
  redoausfuehren();
  Undowerkzeugcode = 119;
  const int32_t eintraege = Eintraganzahl;
  const int64_t plaetze = undolagenanzahl();
  lageverschieben(1);
  EXPECT_EQ(Undoschritt, 3);
  EXPECT_EQ(Eintraganzahl, eintraege);
  EXPECT_EQ(undolagenanzahl(), plaetze);
  Funktionscode = 0;
}

}  // namespace lagen
