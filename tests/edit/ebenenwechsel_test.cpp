/*
 * Checks how entries change layer and sub-layer: numbers moving down after a deletion, marked
 * entries going to the active layer or sub-layer, and the choice of a sub-layer in a dialog. The
 * entry tests add lines and texts through the fixture, set marks, names and the active layer
 * directly in the globals, call the edit function and read the numbers back by entry index.
 * Because that state is global, the fixture resets the drawing and the sub-layer names before and
 * after a test.
 */
#include "edit/ebenenwechsel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
namespace edit = kv::edit;

namespace {

class Ebenenwechsel : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    Objektbearbeitung = 0;
    // Mode 1 and the dialog read these names, so one left by an earlier test would change which
    // slots match, count as free or get listed.
    for (auto& n : Planteilname) n.clear();
    for (auto& e : Folienname)
      for (auto& n : e) n.clear();
  }
  void TearDown() override {
    kv::test::leerezeichnung();
    for (auto& e : Folienname)
      for (auto& n : e) n.clear();
  }

  // Returns the new entry's index, which is the entry count right after adding; it stays usable
  // while later entries are appended behind it.
  static int32_t linie(uint8_t ebene, uint8_t folie) {
    auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie, ebene, folie);
    l.linienart = 1;
    return Objektanzahl;
  }
  static int32_t text(uint8_t ebene, uint8_t folie) {
    kv::test::eintrag(Textliste, textetabelleerweitern, artText, ebene, folie);
    return Objektanzahl;
  }
  static int32_t gruppenende() {
    kv::test::eintrag(Gruppenliste, gruppentabelleerweitern, artGruppenanfang, 1, 1);
    // The entry is added as a group start and only then turned into an end, so no start entry
    // remains.
    Objektart[Objektanzahl] = artGruppenende;
    return Objektanzahl;
  }
};

TEST_F(Ebenenwechsel, LayerRenumberingAfterDeletingLayer3Of5TouchesEveryEntryAboveIt) {
  std::vector<int32_t> e;
  for (uint8_t l = 1; l <= 5; ++l) e.push_back(linie(l, 2));
  // an entry kept for redo beyond the drawing
  const int32_t redo = linie(5, 1);
  Erstellstufe[redo] = 2;
  // Lowering the count takes the last entry out of the drawing but leaves its data in the tables,
  // where the renumbering must still reach it: its layer 5 becomes 4.
  Objektanzahl = redo - 1;
  edit::ebenennummernnachruecken(3);
  // Only numbers above 3 drop by one: 4 becomes 3 and 5 becomes 4, while an entry on 3 itself
  // stays.
  const std::vector<uint8_t> erwartet{1, 2, 3, 3, 4};
  for (size_t k = 0; k < e.size(); ++k) {
    EXPECT_EQ(holeebene(e[k]), erwartet[k]) << k;
    EXPECT_EQ(holeunterebene(e[k]), 2);
  }
  EXPECT_EQ(holeebene(redo), 4);
}

TEST_F(Ebenenwechsel, SubLayerRenumberingOnlyOnTheActiveLayer) {
  aktuellesPlanteil = 2;
  struct Fall {
    uint8_t ebene, folie, danach;
  };
  // With layer 2 active and 2 passed in, 3 becomes 2 and 7 becomes 6; the entries on layers 1 and
  // 3 keep their numbers although these are above 2.
  const Fall faelle[] = {{2, 1, 1}, {2, 2, 2}, {2, 3, 2}, {2, 7, 6}, {1, 3, 3}, {3, 5, 5}};
  std::vector<int32_t> e;
  for (const Fall& f : faelle) e.push_back(linie(f.ebene, f.folie));
  edit::unterebenennummernnachruecken(2);
  for (size_t k = 0; k < e.size(); ++k) EXPECT_EQ(holeunterebene(e[k]), faelle[k].danach) << k;
}

TEST_F(Ebenenwechsel, MoveToActiveSubLayerTakesUndoCopyAndSkipsGroupEnds) {
  const int32_t a = linie(1, 1);
  const int32_t b = linie(1, 1);
  const int32_t ende = gruppenende();
  Markiert[a] = Markiert[ende] = 1;
  aktuelleFolie = 4;
  // Read before the call, since the move itself must raise the step.
  const int8_t vorher = Undoschritt;
  edit::aufunterebeneverschieben();
  EXPECT_GT(Undoschritt, vorher);
  EXPECT_EQ(holeunterebene(a), 4);
  EXPECT_EQ(holeunterebene(b), 1);
}

TEST_F(Ebenenwechsel, MoveToActiveLayerMode0AndUnknownModes) {
  const int32_t a = linie(1, 3);
  Markiert[a] = 1;
  aktuellesPlanteil = 2;
  aktuelleFolie = 5;
  // The unknown mode runs first, while the entry is still on layer 1; after mode 0 an unwanted
  // move to layer 2 would not show.
  edit::aufebeneuebertragen(7);
  EXPECT_EQ(holeebene(a), 1);
  edit::aufebeneuebertragen(0);
  EXPECT_EQ(holeebene(a), 2);
  EXPECT_EQ(holeunterebene(a), 5);
}

TEST_F(Ebenenwechsel, Mode1ComparesLinesWithoutCaseAndOtherKindsExactly) {
  Folienname[1][1] = "Wände";
  Folienname[1][3] = "Möbel";
  Folienname[2][1] = "Achsen";
  Folienname[2][2] = "MÖBEL";
  const int32_t l = linie(1, 3);
  const int32_t t = text(1, 3);
  // Both start on "Möbel" in slot 3. The line accepts "MÖBEL" and lands in slot 2; the text finds
  // no exact match, so slot 3 of layer 2, empty until then, receives its name.
  Markiert[l] = Markiert[t] = 1;
  aktuellesPlanteil = 2;
  edit::aufebeneuebertragen(1);
  EXPECT_EQ(holeebene(l), 2);
  EXPECT_EQ(holeunterebene(l), 2);
  EXPECT_EQ(holeebene(t), 2);
  EXPECT_EQ(holeunterebene(t), 3);
  EXPECT_EQ(Folienname[2][3], "Möbel");
}

TEST_F(Ebenenwechsel, Mode1KeepsTheNumberWhenTheNamesAgreeAndFallsBackTo250) {
  Folienname[1][4] = "Text";
  Folienname[2][4] = "Text";
  Folienname[1][5] = "Bemaßung";
  for (int s = 1; s <= 250; ++s)
    if (s != 4) Folienname[3][size_t(s)] = "U" + std::to_string(s);
  Folienname[3][4] = "Text";
  const int32_t a = text(1, 4);
  Markiert[a] = 1;
  aktuellesPlanteil = 2;
  edit::aufebeneuebertragen(1);
  EXPECT_EQ(holeunterebene(a), 4);
  // every slot of layer 3 is named and none is "Bemaßung"
  const int32_t b = text(1, 5);
  // Unmarked so that the second transfer concerns the new text alone.
  Markiert[a] = 0;
  Markiert[b] = 1;
  aktuellesPlanteil = 3;
  edit::aufebeneuebertragen(1);
  EXPECT_EQ(holeebene(b), 3);
  EXPECT_EQ(holeunterebene(b), 250);
  // The fallback slot keeps its own name; the entry's old sub-layer name is not written over it.
  EXPECT_EQ(Folienname[3][250], "U250");
}

TEST_F(Ebenenwechsel, SubLayerDialogListsTheActiveLayersSubLayers) {
  aktuellesPlanteil = 1;
  aktuelleFolie = 2;
  Folienname[1][1] = "A";
  Folienname[1][2] = "B";
  Folienname[1][3] = "C";
  edit::TEbenendialog d;
  d.FormShow();
  EXPECT_EQ(d.Items, (std::vector<std::string>{"A", "B", "C"}));
  // List positions count from 0 and sub-layers from 1: active sub-layer 2 shows as index 1, and
  // picking index 2 below yields sub-layer 3.
  EXPECT_EQ(d.ItemIndex, 1);
  d.ItemIndex = 2;
  Bewegungssperre = 0;
  d.Button2Click();
  EXPECT_EQ(edit::gewaehlteUnterebene, 3);
  EXPECT_EQ(Bewegungssperre, 1);
}

}  // namespace
