/*
 * Exercises the global store behind a drawing: parallel arrays indexed by entry number from 1,
 * where Objektindex names the slot that holds an entry's record in the table for its kind. A new
 * entry goes in right after Objektanzahl, while Eintraganzahl counts what exists, so an
 * Objektanzahl set lower turns adding into inserting. All of this state is shared by the whole
 * process, so tests that add entries hold a Zeichnungsgrundstand and call leerezeichnung before
 * they fill anything. Lines go in as pixels and are mostly read back in world coordinates. Two
 * tests drive a Satztabelle on its own, and the last one lets memory run out in a child process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/ansichten.h"
#include "core/gruppieren.h"
#include "core/dienste.h"
#include "core/objektdaten.h"
#include "core/sichttransformation.h"
#include "core/strukturpruefung.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// A line from world point (x, 0) to (x + 1, 1), handed over in pixels of the view.
void linieBis(double x) { linieanlegen(0, 0, pixelx(x), pixely(0), pixelx(x + 1), pixely(1), 0); }

// Reads in world coordinates what linieBis handed over in pixels, so the result equals the x given
// there and identifies a line after entries have moved.
double ersterpunktx(int32_t i) {
  double x1, y1, x2, y2;
  holelinie(i, x1, y1, x2, y2);
  return x1;
}

}  // namespace

// Dirties the pen widths, a view name and the undo step first, so that the values checked
// afterwards must come from the reset. Arrays have one element more than the capacity, 65536 for
// 65535, because entry numbers start at 1 and index 0 is kept as well.
TEST(Objektspeicher, ResetLeavesEmptyStoreWithFirstCapacities) {
  kv::test::Zeichnungsgrundstand grundstand;
  Stiftbreite[150] = 0.7;
  Stiftbreite[24] = 0.5;
  kv::core::Ansichtsnamen[3] = "Grundriss";
  Undoschritt = 7;
  kv::test::leerezeichnung();
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(Eintraganzahl, 0);
  EXPECT_EQ(Undoschritt, 0);
  EXPECT_EQ(Eintragkapazitaet, 65535);
  EXPECT_EQ(Objektart.size(), 65536u);
  EXPECT_EQ(Linienliste.kapazitaet(), 32767);
  EXPECT_EQ(Bogenliste.kapazitaet(), 8191);
  EXPECT_EQ(Bezierliste.kapazitaet(), 2047);
  EXPECT_EQ(Polygonliste.kapazitaet(), 1023);
  EXPECT_EQ(Metafileliste.kapazitaet(), 1023);
  EXPECT_TRUE(kv::core::Ansichtsnamen[3].empty());
  EXPECT_EQ(Stiftbreite[150], 0.0);
  EXPECT_EQ(Stiftbreite[24], 0.5);  // the pen table itself stays
}

namespace {

// The index of the first element that is not zero, or the array's size.
template <class V>
size_t erstesgesetzt(const V& feld) {
  // With no element set, find_if returns end() and the result is the array's size. Callers
  // therefore test for "all zero" by comparing the result with size().
  return size_t(std::find_if(feld.begin(), feld.end(), [](auto v) { return v != 0; }) - feld.begin());
}

// Checks a record table against its first step. The name is only streamed into failure messages,
// since the same checks run for nine tables.
template <class T>
void erwartetabelleleer(const Satztabelle<T>& tabelle, int32_t schritt, const char* name) {
  EXPECT_EQ(tabelle.kapazitaet(), schritt) << name;
  int32_t belegt = 0;
  // The bound is inclusive because slots are numbered up to the capacity itself; slot 0 is looked
  // at too and must be empty like the others.
  for (int32_t slot = 0; slot <= tabelle.kapazitaet(); ++slot)
    if (tabelle[slot] != nullptr) ++belegt;
  EXPECT_EQ(belegt, 0) << name;
  // Empty slots alone are not enough: a search start left over from the earlier filling would give
  // a number above 1 here.
  EXPECT_EQ(tabelle.freiersuchen(1), 1) << name;
}

// The store exactly as a reset leaves it: counters at 0, every per-entry
// array at its first capacity and all zero, every record table at its first
// step with no slot taken.
void erwartefrischenspeicher() {
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(Eintraganzahl, 0);
  EXPECT_EQ(Undoschritt, 0);
  EXPECT_EQ(Eintragkapazitaet, Eintragschritt);
  // One element more than the step, for the index 0 that no entry uses.
  const size_t n = size_t(Eintragschritt) + 1;
  const struct {
    const char* name;
    size_t groesse, gesetzt;
  } felder[] = {
      {"Objektart", Objektart.size(), erstesgesetzt(Objektart)},
      {"Objektindex", Objektindex.size(), erstesgesetzt(Objektindex)},
      {"Markiert", Markiert.size(), erstesgesetzt(Markiert)},
      {"Erstellstufe", Erstellstufe.size(), erstesgesetzt(Erstellstufe)},
      {"Sicherungsstufe", Sicherungsstufe.size(), erstesgesetzt(Sicherungsstufe)},
      {"Markiertkopie", Markiertkopie.size(), erstesgesetzt(Markiertkopie)},
      {"Rahmenmarkiert", Rahmenmarkiert.size(), erstesgesetzt(Rahmenmarkiert)},
      {"Eintragsbyte", Eintragsbyte.size(), erstesgesetzt(Eintragsbyte)},
      {"Zeichenbyte", Zeichenbyte.size(), erstesgesetzt(Zeichenbyte)},
      {"Fangkandidat", Fangkandidat.size(), erstesgesetzt(Fangkandidat)},
      {"Naehekandidat", Naehekandidat.size(), erstesgesetzt(Naehekandidat)},
      {"Markiertkopie2", Markiertkopie2.size(), erstesgesetzt(Markiertkopie2)},
  };
  for (const auto& f : felder) {
    EXPECT_EQ(f.groesse, n) << f.name;
    EXPECT_EQ(f.gesetzt, f.groesse) << f.name << ": first element not 0";
  }
  erwartetabelleleer(Linienliste, Linienschritt, "Linienliste");
  erwartetabelleleer(Bogenliste, Boegenschritt, "Bogenliste");
  erwartetabelleleer(Bezierliste, Bezierschritt, "Bezierliste");
  erwartetabelleleer(Polygonliste, Tabellenschritt, "Polygonliste");
  erwartetabelleleer(Massliste, Tabellenschritt, "Massliste");
  erwartetabelleleer(Gruppenliste, Tabellenschritt, "Gruppenliste");
  erwartetabelleleer(Textliste, Tabellenschritt, "Textliste");
  erwartetabelleleer(Bitmapliste, Tabellenschritt, "Bitmapliste");
  erwartetabelleleer(Metafileliste, Tabellenschritt, "Metafileliste");
}

// Sets every per-entry byte of entry i, through the setters where there are some.
void allemerkersetzen(int32_t i) {
  // The values differ from 0 in every array, which is all erstesgesetzt looks for; the backup
  // stamp is negative because that array holds signed values.
  setzeerstellstempel(i, 1);
  setzesicherungsstempel(i, -1);
  setzemarkierung(i, 1);
  setzemarkierung2(i, 1);
  setzedateimerker(i, 7);
  setzezeichenmerker(i, 1);
  setzesnapkandidat(i, 1);
  // These three arrays are written directly, so i must already be an existing entry.
  Markiertkopie[i] = 1;
  Naehekandidat[i] = 1;
  Markiertkopie2[i] = 1;
}

}  // namespace

// Each case fills the store in another way, then clears the drawing and resets the store, in that
// order. The second reset starts from a store that is already fresh and must change nothing. A new
// per-entry array or record table needs a line in erwartefrischenspeicher and a value in the cases
// here, otherwise a forgotten reset goes unnoticed.
TEST(Objektspeicher, ResetAfterClearingLeavesTheStoreAsFreshlyMade) {
  kv::test::Zeichnungsgrundstand grundstand;
  using kv::test::eintrag;
  const struct {
    const char* name;
    std::function<void()> fuellen;
  } faelle[] = {
      {"empty", [] {}},
      {"a few lines with every per-entry byte set",
       [] {
         for (int k = 1; k <= 20; ++k) {
           // The new line is entry Objektanzahl once linieBis returns, so the bytes are set on the
           // line just added.
           linieBis(k);
           allemerkersetzen(Objektanzahl);
         }
       }},
      {"one entry of every record table",
       [] {
         linieBis(1);
         // Table, growth function and kind belong together in each call: the kind decides in which
         // table the entry's slot number is looked up.
         eintrag(Bogenliste, boegentabelleerweitern, artBogen);
         eintrag(Bezierliste, beziertabelleerweitern, artBezier);
         eintrag(Polygonliste, punktlistentabelleerweitern, artPolygon);
         eintrag(Massliste, bemassungentabelleerweitern, artBemassung);
         eintrag(Gruppenliste, gruppentabelleerweitern, artGruppenanfang);
         kv::core::gruppenendeanfuegen();
         eintrag(Textliste, textetabelleerweitern, artText);
         eintrag(Bitmapliste, bitmaptabelleerweitern, artBitmap);
         eintrag(Metafileliste, metafiletabelleerweitern, artMetafile);
         for (int32_t i = 1; i <= Objektanzahl; ++i) allemerkersetzen(i);
       }},
      {"insertion below the last entry",
       [] {
         for (int k = 1; k <= 6; ++k) linieBis(k);
         Objektanzahl = 2;
         linieBis(7);
         linieBis(8);
         Objektanzahl = Eintraganzahl;
         for (int32_t i = 1; i <= Eintraganzahl; ++i) allemerkersetzen(i);
       }},
      {"undo copies dropped again, leaving values above the last entry",
       [] {
         Undotiefe = 50;
         undozuruecksetzen();
         undoschrittanlegen();
         for (int k = 1; k <= 8; ++k) {
           linieBis(k);
           setzeerstellstempel(Objektanzahl, Undoschritt);
         }
         for (int32_t i = 2; i <= 8; i += 2) setzemarkierung(i, 1);
         undokopieanlegen();  // copies behind the marked lines
         const int32_t mitkopien = Eintraganzahl;
         // Runs over the copies as well. When the step is dropped later and Eintraganzahl falls,
         // bytes set here can remain above the last entry, where a reset that clears only up to
         // the count would miss them.
         for (int32_t i = 1; i <= Eintraganzahl; ++i) {
           setzezeichenmerker(i, 1);
           setzesnapkandidat(i, 1);
           Naehekandidat[i] = 1;
           Markiertkopie2[i] = 1;
         }
         undoausfuehren();
         undoschrittanlegen();  // drops the undone step with its copies
         // Makes sure the case really produces entries that went away. An ASSERT inside the lambda
         // leaves only the lambda, so on failure the reset and its checks still run.
         ASSERT_LT(Eintraganzahl, mitkopien);
         undozuruecksetzen();
       }},
      {"beyond the first capacities",
       [] {
         // 70000 lines pass both first capacities, 65535 entries and 32767 line slots, so the
         // reset also has to bring grown arrays and a grown table back to their first size.
         for (int k = 1; k <= 70000; ++k) linieBis(k);
         allemerkersetzen(69999);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::leerezeichnung();
    f.fuellen();
    kv::core::zeichnungleeren();
    objektspeicherzuruecksetzen();
    erwartefrischenspeicher();
    // and once more straight after
    objektspeicherzuruecksetzen();
    erwartefrischenspeicher();
  }
}

TEST(Objektspeicher, FirstLineGetsEntryAndSlotOne) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  // Cleared so that the 1 expected below can only come from adding the line.
  Geaendert = 0;
  linieBis(5);
  EXPECT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Eintraganzahl, 1);
  EXPECT_EQ(Objektart[1], artLinie);
  EXPECT_EQ(Objektindex[1], 1);
  EXPECT_EQ(Erstellstufe[1], 0);  // the caller stamps
  EXPECT_EQ(Geaendert, 1);
}

// Five lines with x = 10 to 50 get values derived from their number, then one line goes in after
// entry 2. The line with x = 30 must move from entry 3 to 4 together with its stamps 3 and -3, its
// mark 1 and its byte 103. An array left out of the move would keep 3's values at entry 3 and
// fail.
TEST(Objektspeicher, InsertionBelowMovesUpperEntriesWithTheirValues) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  for (int k = 1; k <= 5; ++k) {
    linieBis(k * 10);
    setzeerstellstempel(k, int8_t(k));
    setzesicherungsstempel(k, int8_t(-k));
    setzemarkierung(k, uint8_t(k % 2));
    setzedateimerker(k, uint8_t(100 + k));
  }
  setzeobjektart(4, artWandlinie);
  Objektanzahl = 2;  // insert after entry 2, as the undo copy does
  linieBis(99);
  EXPECT_EQ(Objektanzahl, 3);
  EXPECT_EQ(Eintraganzahl, 6);
  EXPECT_DOUBLE_EQ(ersterpunktx(3), 99);
  // Entry 3 held stamp 3 and mark 1 before the insertion, so the zeros show that the new entry is
  // cleared and does not inherit what stood there.
  EXPECT_EQ(Erstellstufe[3], 0);
  EXPECT_EQ(Markiert[3], 0);
  for (int k = 3; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(ersterpunktx(k + 1), k * 10);
    EXPECT_EQ(Erstellstufe[k + 1], k);
    EXPECT_EQ(Sicherungsstufe[k + 1], -k);
    EXPECT_EQ(Markiert[k + 1], k % 2);
    EXPECT_EQ(Eintragsbyte[k + 1], 100 + k);
  }
  // The wall line was entry 4 before the insertion; kinds move up with the rest.
  EXPECT_EQ(Objektart[5], artWandlinie);
  // Puts the insertion point back behind the last entry, so that later lines are appended again.
  Objektanzahl = Eintraganzahl;
}

TEST(Objektspeicher, EntryArraysGrowAtCapacityAndKeepValues) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  // Stops at 65533 lines, two short of the capacity, so that the next two calls show exactly which
  // entry triggers the growth.
  for (int k = 1; k < 65534; ++k) linieBis(k);
  setzemarkierung(65533, 1);
  EXPECT_EQ(Eintragkapazitaet, 65535);
  linieBis(1);  // entry 65,534: still within the first capacity
  EXPECT_EQ(Eintragkapazitaet, 65535);
  linieBis(2);  // entry 65,535 reaches the capacity
  // Growth comes when the entry number reaches the capacity, not when it passes it, and adds one
  // step: 65535 + 65535 = 131070. The line table has taken two further steps by now, as two steps
  // hold only 65534 slots and 65535 lines exist.
  EXPECT_EQ(Eintragkapazitaet, 131070);
  EXPECT_EQ(Objektart.size(), 131071u);
  EXPECT_EQ(Markiert[65533], 1);
  EXPECT_EQ(Objektart[65535], artLinie);
  // Elements added by the growth must read 0, because entries are expected to start with zero
  // bytes.
  EXPECT_EQ(Objektart[131070], 0);
  EXPECT_EQ(Objektindex[70000], 0);
  // the 32,768th line grows the line table by its step
  EXPECT_EQ(Linienliste.kapazitaet(), 3 * 32767);
  EXPECT_EQ(Objektindex[32768], 32768);
}

// Memory taken ahead for a large drawing changes no capacity the store shows
// and keeps its growth in the same steps; the arrays and the line table then
// grow up to there without moving.
TEST(Objektspeicher, MemoryTakenAheadShowsNoOtherCapacityAndMovesNothing) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  linieBis(1);
  objektspeichervorhalten(200000);
  EXPECT_EQ(Eintragkapazitaet, 65535);
  EXPECT_EQ(Objektart.size(), 65536u);
  EXPECT_EQ(Linienliste.kapazitaet(), 32767);
  // The addresses are taken after the memory was taken ahead, which may itself move the arrays.
  // From here on a changed data() would mean a reallocation.
  const uint8_t* art = Objektart.data();
  const int32_t* index = Objektindex.data();
  const uint8_t* markiert = Markiert.data();
  for (int k = 2; k <= 200000; ++k) linieBis(k);
  // Three steps hold 196605 entries, too few for 200000, so the fourth is needed. The line table
  // likewise needs seven steps, since six hold 196602.
  EXPECT_EQ(Eintragkapazitaet, 4 * 65535);
  EXPECT_EQ(Linienliste.kapazitaet(), 7 * 32767);
  EXPECT_EQ(Objektart.data(), art);
  EXPECT_EQ(Objektindex.data(), index);
  EXPECT_EQ(Markiert.data(), markiert);
  EXPECT_EQ(ersterpunktx(200000), 200000);
  EXPECT_EQ(ersterpunktx(1), 1);
  objektspeichervorhalten(0);        // nothing
  objektspeichervorhalten(-5);       // nothing
  objektspeichervorhalten(INT32_MAX);  // beyond what an entry number holds: nothing
  EXPECT_EQ(Eintragkapazitaet, 4 * 65535);
  kv::test::leerezeichnung();
}

// Without memory taken ahead (lines added one by one, as a tool or a macro
// adds them) the arrays move rarely while the drawing grows to 600,000
// entries: each move touches the old and the new memory.
TEST(Objektspeicher, GrowingToManyEntriesMovesTheArraysRarely) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  const uint8_t* art = Objektart.data();
  const int32_t* index = Objektindex.data();
  int artzuege = 0, indexzuege = 0;
  for (int k = 1; k <= 600000; ++k) {
    linieBis(k);
    // Compared after every single line, so two moves in a row cannot be counted as one.
    if (Objektart.data() != art) ++artzuege, art = Objektart.data();
    if (Objektindex.data() != index) ++indexzuege, index = Objektindex.data();
  }
  // Growing by 65535 at a time takes nine growths to get to 600000, since nine steps hold only
  // 589815. At most two moves therefore means that memory is taken in larger pieces than the
  // capacity shows.
  EXPECT_LE(artzuege, 2);
  EXPECT_LE(indexzuege, 2);
  EXPECT_GE(Eintragkapazitaet, 600001);
  EXPECT_GE(Linienliste.kapazitaet(), 600000);
  // Samples both ends, the first capacity and its successor, and entries at or beside powers of
  // two, where a wrong copy during a move would show.
  for (int k : {1, 65535, 65536, 131071, 131072, 524288, 600000}) {
    EXPECT_EQ(ersterpunktx(k), k) << k;
    EXPECT_EQ(Objektart[k], artLinie) << k;
  }
  EXPECT_EQ(Objektart[600001], 0);
  kv::test::leerezeichnung();
}

TEST(Objektspeicher, FreedSlotIsReusedBySearchStartingBelowIt) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  for (int k = 1; k <= 10; ++k) linieBis(k);
  // entnehmen hands the record over and the caller deletes it. Entry 4 itself stays and still
  // carries slot number 4, so after the next line two entries name the same slot.
  delete Linienliste.entnehmen(Objektindex[4]);  // slot 4 free
  // For new entry 11 the store looks at entry 9, two below the new one. Only if that is a plain
  // line does the search start at its slot, so changing its kind forces the search back to slot 1,
  // where it finds the free slot 4.
  Objektart[9] = artWandlinie;  // entry before the last is no line: search from slot 1
  linieBis(50);
  EXPECT_EQ(Objektindex[11], 4);
  linieBis(60);  // entry before the last is a line in slot 10 → search from there
  EXPECT_EQ(Objektindex[12], 11);
}

// The other side of the shortcut: starting at a recent slot keeps adding quick, but a free slot
// further down stays unused. Slot 2 is free here, yet the search begins at 5 and gives 7.
TEST(Objektspeicher, SearchFromPreviousLineSlotSkipsLowerFreeSlot) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  for (int k = 1; k <= 6; ++k) linieBis(k);
  delete Linienliste.entnehmen(Objektindex[2]);
  linieBis(7);  // entry 5 is a line in slot 5: the search starts there
  EXPECT_EQ(Objektindex[7], 7);
}

TEST(Objektspeicher, PointInDraggedFrameIsStrict) {
  AufgezogenerRahmen = {0, 0, 10, 20};
  struct Fall { double x, y; bool drin; } faelle[] = {
      {5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 20, false}, {9.999, 19.999, true}, {-1, 5, false}};
  for (auto& f : faelle) EXPECT_EQ(punktimrahmen(f.x, f.y), f.drin) << f.x << "," << f.y;
}

TEST(Objektspeicher, SettingAMarkForcesTheNextUndoCopy) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  linieBis(1);
  // Any value other than -1 will do; it stands for a tool whose undo copy has already been made.
  Undowerkzeugcode = 100;
  setzemarkierung(1, 1);
  EXPECT_EQ(Undowerkzeugcode, -1);
  EXPECT_EQ(holemarkierung(1), 1);
}

TEST(Linien, AddersConvertScreenToWorldAndTakeCurrentAttributes) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = -50;
  Zeichenstift = 7;
  aktuellesPlanteil = 3;
  aktuelleFolie = 9;
  linieanlegen(0x0000FF, 0x00FF00, 1, 2, 3, 4, 1);
  // World is origin plus pixel times zoom: x1 = 100 + 1 * 2 = 102 and y1 = -50 + 2 * 2 = -46. The
  // second point gives 106 and -42 in the same way.
  const tliniendaten& s = liniensatz(1);
  EXPECT_DOUBLE_EQ(s.x1, 102);
  EXPECT_DOUBLE_EQ(s.y1, -46);
  EXPECT_DOUBLE_EQ(s.x2, 106);
  EXPECT_DOUBLE_EQ(s.y2, -42);
  EXPECT_EQ(s.farbe, 0x0000FF);
  EXPECT_EQ(s.farbe2, 0x00FF00);
  EXPECT_EQ(s.zweifarbig, 1);
  EXPECT_EQ(s.stift, 7);
  EXPECT_EQ(s.planteil, 3);
  EXPECT_EQ(s.folie, 9);
  EXPECT_EQ(s.z1, 0);
}

TEST(Linien, NegativeCurrentStyleIsRaisedToOne) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  Zeichenlinienstil = -3;
  linieBis(1);
  EXPECT_EQ(liniensatz(1).linienart, 1);
  // The adder corrects the global style as well as the record, so adding a line has a side effect
  // on the current settings.
  EXPECT_EQ(Zeichenlinienstil, 1);
  Zeichenlinienstil = 55;
  linieBis(2);
  EXPECT_EQ(liniensatz(2).linienart, 55);
}

TEST(Linien, WallLinesHaveTheirKindAndNoSecondColour) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  wandlinie11anlegen(5, 0, 0, 1, 1);
  wandlinie12anlegen(6, 0, 0, 1, 1);
  EXPECT_EQ(Objektart[1], artWandlinie);
  EXPECT_EQ(Objektart[2], artWandumriss);
  EXPECT_EQ(liniensatz(2).farbe, 6);
  EXPECT_EQ(liniensatz(2).farbe2, 0);
  EXPECT_EQ(liniensatz(2).zweifarbig, 0);
}

TEST(Linien, MarkerPointsAreLinesWithFirstAttribute21To29) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  // The cases sit on both sides of each limit. The last one uses 0 on purpose: it leaves the last
  // line with first attribute 0, which the check after the loop relies on.
  struct Fall { uint8_t a; bool marker; } faelle[] = {{20, false}, {21, true}, {25, true}, {29, true}, {30, false}, {0, false}};
  int i = 0;
  for (auto& f : faelle) {
    linieBis(1);
    ++i;
    setzemarker(i, f.a, 3);
    EXPECT_EQ(istmarkerpunkt(i), f.marker) << int(f.a);
    // The second attribute is stored whether or not the first one makes the line a marker.
    EXPECT_EQ(liniensatz(i).attribut2, 3);
  }
  setzeobjektart(i, artWandlinie);
  setzemarker(i, 22, 0);  // other kinds: nothing
  EXPECT_FALSE(istmarkerpunkt(i));
  EXPECT_EQ(liniensatz(i).attribut1, 0);
}

// Heights smaller in amount than 0.00001 or larger than 100000000 read as 0; both limits
// themselves are still valid and come back unchanged.
TEST(Linien, HoleLinie3dReadsOutOfRangeZAsZero) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  struct Fall { double gespeichert, gelesen; } faelle[] = {
      {0.000005, 0}, {250.0, 250.0}, {-250.0, -250.0}, {100000000.5, 0}, {-100000000.5, 0}, {100000000.0, 100000000.0}, {0.00001, 0.00001}};
  int i = 0;
  for (auto& f : faelle) {
    Zeichenattribut1 = 23;
    linie3danlegen(0, 0, 0, 0, 1, 1, 0);
    ++i;
    // Written straight into the record, so that the exact limit values are not altered by the
    // pixel conversion of the adder.
    liniensatz(i).z1 = f.gespeichert;
    liniensatz(i).z2 = f.gespeichert;
    double x1, y1, z1, x2, y2, z2;
    // holelinie3d also delivers the line's first attribute through this global; clearing it keeps
    // the 23 of the previous round from passing the check.
    Objektattribut1 = 0;
    holelinie3d(i, x1, y1, z1, x2, y2, z2);
    EXPECT_EQ(z1, f.gelesen) << f.gespeichert;
    EXPECT_EQ(z2, f.gelesen) << f.gespeichert;
    EXPECT_EQ(Objektattribut1, 23);
  }
  // Lines take this attribute when they are added, and 23 would turn later ones into marker
  // points.
  Zeichenattribut1 = 0;
}

TEST(Linien, SetzeLinieKeepsZ) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::leerezeichnung();
  // heights go in as pixels above the view's height origin 0
  linie3danlegen(0, pixelx(0), pixely(0), pixellaenge(5), pixelx(1), pixely(1), pixellaenge(6));
  // Takes world coordinates, unlike the adders, and replaces only x and y of both points; the
  // heights 5 and 6 must survive.
  setzelinie(1, 10, 11, 12, 13);
  double x1, y1, z1, x2, y2, z2;
  holelinie3d(1, x1, y1, z1, x2, y2, z2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y2, 13);
  EXPECT_EQ(z1, 5);
  EXPECT_EQ(z2, 6);
}

TEST(GlobalerZustand, LinienmusterruecksetzenSetsOnlyTheFirstSixFlags) {
  Speicherzaehler = 12;
  // The filler 9 differs from every expected value, so any flag the function leaves alone can be
  // told apart from one it writes.
  for (auto& typ : Linienstilflags) typ.fill(9);
  linienmusterruecksetzen();
  EXPECT_EQ(Speicherzaehler, 0);
  const uint8_t erwartet[] = {26, 2, 26, 2, 26, 2};
  for (int e = 1; e <= 6; ++e) EXPECT_EQ(Linienstilflags[12][e], erwartet[e - 1]);
  for (int e = 7; e <= 12; ++e) EXPECT_EQ(Linienstilflags[12][e], 9);
  EXPECT_EQ(Linienstilflags[13][1], 9);
}

TEST(Satztabelle, FirstFreeSlotStaysCorrectAcrossFreeingAndRefilling) {
  Satztabelle<int> t;
  t.erweitern(8);
  // The table stores plain pointers and does not own the records: these are elements of a local
  // array and must never be deleted through it.
  int werte[8] = {};
  for (int s = 1; s <= 8; ++s) {
    ASSERT_EQ(t.freiersuchen(1), s);
    t.belegen(s, &werte[s - 1]);
  }
  // 0 means no free slot, which is why slot 0 is never given out and numbering starts at 1.
  EXPECT_EQ(t.freiersuchen(1), 0);  // full
  t.entnehmen(6);
  // Freed in falling order, so the lowest free slot has to drop from 6 to 3.
  t.entnehmen(3);
  EXPECT_EQ(t.freiersuchen(1), 3);
  EXPECT_EQ(t.freiersuchen(4), 6);  // a start above the lowest free slot
  t.belegen(3, &werte[2]);
  EXPECT_EQ(t.freiersuchen(1), 6);
  t.belegen(6, &werte[5]);
  EXPECT_EQ(t.freiersuchen(1), 0);
  t.erweitern(4);
  EXPECT_EQ(t.freiersuchen(1), 9);
  // A search that starts higher must not move the remembered lowest free slot: 11 is answered
  // here, and the next search from 1 still finds 9.
  EXPECT_EQ(t.freiersuchen(11), 11);
  EXPECT_EQ(t.freiersuchen(1), 9);
}

TEST(Satztabelle, EmptyingInPlaceKeepsTheSizeAndLeavesNoSlotTaken) {
  Satztabelle<int> t;
  t.erweitern(16);
  int werte[12] = {};
  for (int s = 1; s <= 12; ++s) t.belegen(t.freiersuchen(1), &werte[s - 1]);
  t.entnehmen(12);  // the highest slot taken is free again, lower ones are not
  t.entnehmen(5);
  t.slotsleeren();
  EXPECT_EQ(t.kapazitaet(), 16);
  for (int s = 0; s <= 16; ++s) EXPECT_EQ(t[s], nullptr) << s;
  EXPECT_EQ(t.freiersuchen(1), 1);
  // filled again, the table empties just as well
  t.belegen(t.freiersuchen(3), &werte[0]);
  // Only slot 3 is taken, with free slots below it, so emptying must not stop at the first gap.
  t.slotsleeren();
  EXPECT_EQ(t[3], nullptr);
  EXPECT_EQ(t.freiersuchen(1), 1);
}

namespace {

// The address space the process takes now, in bytes.
size_t adressraum() {
  // The first number in statm is the total program size in pages, hence the multiplication by the
  // page size. 0 stands for any failure to read it.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long seiten = 0;
  const int gelesen = std::fscanf(f, "%lu", &seiten);
  std::fclose(f);
  return gelesen == 1 ? size_t(seiten) * size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

// Memory runs out while lines are added. The entry arrays and the line table
// have room ahead, so it is the new record that cannot be had: that ends in
// the emergency save, as a failed growth of the tables does, instead of an
// exception that ends the program with the drawing lost.
TEST(Objektspeicher, NoMemoryForANewRecordEndsInTheEmergencySave) {
  kv::test::Zeichnungsgrundstand grundstand;
  // EXPECT_EXIT runs the block in a child process, so neither the limit nor the exit touches other
  // tests. The save is replaced by an exit with 7, which proves it was reached; 2 and 3 mean the
  // set-up failed, 0 that no memory ran out. Arrays and line table are grown for two million lines
  // before the limit is set. The 40 MiB left then give about 21 bytes per line, less than a
  // record's six coordinates need.
  EXPECT_EXIT(
      {
        kv::test::leerezeichnung();
        undozuruecksetzen();
        undoschrittanlegen();
        Notsicherungerfolgt = 0;
        kv::platform::MessageBoxRecorder boxen;
        zeichnungspeichern = [] { std::_Exit(7); };
        constexpr int32_t Vorrat = 2'000'000;
        while (Eintragkapazitaet < Vorrat + 2) objektlisteerweitern();
        while (Linienliste.kapazitaet() < Vorrat + 2) linientabelleerweitern();
        const size_t jetzt = adressraum();
        if (jetzt == 0) std::_Exit(2);
        rlimit grenze{};
        ::getrlimit(RLIMIT_AS, &grenze);
        grenze.rlim_cur = rlim_t(jetzt + (size_t(40) << 20));
        if (::setrlimit(RLIMIT_AS, &grenze) != 0) std::_Exit(3);
        for (int32_t k = 0; k < Vorrat; ++k) linieBis(k);
        std::_Exit(0);  // all fitted: the limit did not bite
      },
      ::testing::ExitedWithCode(7), "");
}
