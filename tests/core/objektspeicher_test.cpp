#include <gtest/gtest.h>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/ansichten.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

void linie(double x) { linieanlegen(0, 0, x, 0, x + 1, 1, 0); }

double ersterpunktx(int32_t i) {
  double x1, y1, x2, y2;
  holelinie(i, x1, y1, x2, y2);
  return x1;
}

}  // namespace

TEST(Objektspeicher, ResetLeavesEmptyStoreWithFirstCapacities) {
  Stiftbreite[150] = 0.7;
  Stiftbreite[24] = 0.5;
  kv::layers::Ansichtsnamen[3] = "Grundriss";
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
  EXPECT_TRUE(kv::layers::Ansichtsnamen[3].empty());
  EXPECT_EQ(Stiftbreite[150], 0.0);
  EXPECT_EQ(Stiftbreite[24], 0.5);  // the pen table itself stays
}

TEST(Objektspeicher, FirstLineGetsEntryAndSlotOne) {
  kv::test::leerezeichnung();
  Geaendert = 0;
  linie(5);
  EXPECT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Eintraganzahl, 1);
  EXPECT_EQ(Objektart[1], artLinie);
  EXPECT_EQ(Objektindex[1], 1);
  EXPECT_EQ(Erstellstufe[1], 0);  // the caller stamps
  EXPECT_EQ(Geaendert, 1);
}

TEST(Objektspeicher, InsertionBelowMovesUpperEntriesWithTheirValues) {
  kv::test::leerezeichnung();
  for (int k = 1; k <= 5; ++k) {
    linie(k * 10);
    setzeerstellstempel(k, int8_t(k));
    setzesicherungsstempel(k, int8_t(-k));
    setzemarkierung(k, uint8_t(k % 2));
    setzedateimerker(k, uint8_t(100 + k));
  }
  setzeobjektart(4, artWandlinie);
  Objektanzahl = 2;  // insert after entry 2, as the undo copy does
  linie(99);
  EXPECT_EQ(Objektanzahl, 3);
  EXPECT_EQ(Eintraganzahl, 6);
  EXPECT_DOUBLE_EQ(ersterpunktx(3), 99);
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
  EXPECT_EQ(Objektart[5], artWandlinie);
  Objektanzahl = Eintraganzahl;
}

TEST(Objektspeicher, EntryArraysGrowAtCapacityAndKeepValues) {
  kv::test::leerezeichnung();
  for (int k = 1; k < 65534; ++k) linie(k);
  setzemarkierung(65533, 1);
  EXPECT_EQ(Eintragkapazitaet, 65535);
  linie(1);  // entry 65,534: still within the first capacity
  EXPECT_EQ(Eintragkapazitaet, 65535);
  linie(2);  // entry 65,535 reaches the capacity
  EXPECT_EQ(Eintragkapazitaet, 131070);
  EXPECT_EQ(Objektart.size(), 131071u);
  EXPECT_EQ(Markiert[65533], 1);
  EXPECT_EQ(Objektart[65535], artLinie);
  EXPECT_EQ(Objektart[131070], 0);
  EXPECT_EQ(Objektindex[70000], 0);
  // the 32,768th line grows the line table by its step
  EXPECT_EQ(Linienliste.kapazitaet(), 3 * 32767);
  EXPECT_EQ(Objektindex[32768], 32768);
}

TEST(Objektspeicher, FreedSlotIsReusedBySearchStartingBelowIt) {
  kv::test::leerezeichnung();
  for (int k = 1; k <= 10; ++k) linie(k);
  delete Linienliste.entnehmen(Objektindex[4]);  // slot 4 free
  Objektart[9] = artWandlinie;  // entry before the last is no line: search from slot 1
  linie(50);
  EXPECT_EQ(Objektindex[11], 4);
  linie(60);  // entry before the last is a line in slot 10 → search from there
  EXPECT_EQ(Objektindex[12], 11);
}

TEST(Objektspeicher, SearchFromPreviousLineSlotSkipsLowerFreeSlot) {
  kv::test::leerezeichnung();
  for (int k = 1; k <= 6; ++k) linie(k);
  delete Linienliste.entnehmen(Objektindex[2]);
  linie(7);  // entry 5 is a line in slot 5: the search starts there
  EXPECT_EQ(Objektindex[7], 7);
}

TEST(Objektspeicher, PointInDraggedFrameIsStrict) {
  AufgezogenerRahmen = {0, 0, 10, 20};
  struct Fall { double x, y; bool drin; } faelle[] = {
      {5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 20, false}, {9.999, 19.999, true}, {-1, 5, false}};
  for (auto& f : faelle) EXPECT_EQ(punktimrahmen(f.x, f.y), f.drin) << f.x << "," << f.y;
}

TEST(Objektspeicher, SettingAMarkForcesTheNextUndoCopy) {
  kv::test::leerezeichnung();
  linie(1);
  Undowerkzeugcode = 100;
  setzemarkierung(1, 1);
  EXPECT_EQ(Undowerkzeugcode, -1);
  EXPECT_EQ(holemarkierung(1), 1);
}

TEST(Linien, AddersConvertScreenToWorldAndTakeCurrentAttributes) {
  kv::test::leerezeichnung();
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = -50;
  Zeichenstift = 7;
  aktuellesPlanteil = 3;
  aktuelleFolie = 9;
  linieanlegen(0x0000FF, 0x00FF00, 1, 2, 3, 4, 1);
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
  kv::test::leerezeichnung();
  Zeichenlinienstil = -3;
  linie(1);
  EXPECT_EQ(liniensatz(1).linienart, 1);
  EXPECT_EQ(Zeichenlinienstil, 1);
  Zeichenlinienstil = 55;
  linie(2);
  EXPECT_EQ(liniensatz(2).linienart, 55);
}

TEST(Linien, WallLinesHaveTheirKindAndNoSecondColour) {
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
  kv::test::leerezeichnung();
  struct Fall { uint8_t a; bool marker; } faelle[] = {{20, false}, {21, true}, {25, true}, {29, true}, {30, false}, {0, false}};
  int i = 0;
  for (auto& f : faelle) {
    linie(1);
    ++i;
    setzemarker(i, f.a, 3);
    EXPECT_EQ(istmarkerpunkt(i), f.marker) << int(f.a);
    EXPECT_EQ(liniensatz(i).attribut2, 3);
  }
  setzeobjektart(i, artWandlinie);
  setzemarker(i, 22, 0);  // other kinds: nothing
  EXPECT_FALSE(istmarkerpunkt(i));
  EXPECT_EQ(liniensatz(i).attribut1, 0);
}

TEST(Linien, HoleLinie3dReadsOutOfRangeZAsZero) {
  kv::test::leerezeichnung();
  struct Fall { double gespeichert, gelesen; } faelle[] = {
      {0.000005, 0}, {250.0, 250.0}, {-250.0, -250.0}, {100000000.5, 0}, {-100000000.5, 0}, {100000000.0, 100000000.0}, {0.00001, 0.00001}};
  int i = 0;
  for (auto& f : faelle) {
    Zeichenattribut1 = 23;
    linie3danlegen(0, 0, 0, 0, 1, 1, 0);
    ++i;
    liniensatz(i).z1 = f.gespeichert;
    liniensatz(i).z2 = f.gespeichert;
    double x1, y1, z1, x2, y2, z2;
    Objektattribut1 = 0;
    holelinie3d(i, x1, y1, z1, x2, y2, z2);
    EXPECT_EQ(z1, f.gelesen) << f.gespeichert;
    EXPECT_EQ(z2, f.gelesen) << f.gespeichert;
    EXPECT_EQ(Objektattribut1, 23);
  }
  Zeichenattribut1 = 0;
}

TEST(Linien, SetzeLinieKeepsZ) {
  kv::test::leerezeichnung();
  linie3danlegen(0, 0, 0, 5, 1, 1, 6);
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
  int werte[8] = {};
  for (int s = 1; s <= 8; ++s) {
    ASSERT_EQ(t.freiersuchen(1), s);
    t.belegen(s, &werte[s - 1]);
  }
  EXPECT_EQ(t.freiersuchen(1), 0);  // full
  t.entnehmen(6);
  t.entnehmen(3);
  EXPECT_EQ(t.freiersuchen(1), 3);
  EXPECT_EQ(t.freiersuchen(4), 6);  // a start above the lowest free slot
  t.belegen(3, &werte[2]);
  EXPECT_EQ(t.freiersuchen(1), 6);
  t.belegen(6, &werte[5]);
  EXPECT_EQ(t.freiersuchen(1), 0);
  t.erweitern(4);
  EXPECT_EQ(t.freiersuchen(1), 9);
  EXPECT_EQ(t.freiersuchen(11), 11);
  EXPECT_EQ(t.freiersuchen(1), 9);
}
