/*
 * Checks that assigning a hatch or a texture reaches the marked polygons and leaves the unmarked
 * one alone. The fixture builds a small drawing in the global arrays, whose entries count from 1;
 * the tests call an assignment and read the polygons back through the core getters. The readers
 * list the drawing as it stands at the current undo step, so the same list can be compared before
 * a change, after it and after an undo.
 */
#include "edit/flaechenzuweisung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// Four closed polygons (the second and third hatched "Alt", the third with
// texture 2) and a line; the polygons 1..3 and the line are marked.
class Flaechenzuweisung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    Undotiefe = 50;
    Kopierenohneundoschritt = 0;
    Objektbearbeitung = 0;
    for (int k = 0; k < 4; ++k) {
      auto& p = kv::test::eintrag(Polygonliste, &punktlistentabelleerweitern, artPolygon);
      p.punktex = {0, 10, 10, 0};
      p.punktey = {0, 0, 10, 0};
      p.anzahl = 4;
      p.linienart = -1;
      if (k == 1 || k == 2) p.schraffur = "Alt";
    }
    setzetextur(3, 2, 0, 100);
    auto& l = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
    l.linienart = 1;
    for (int32_t i : {1, 2, 3, 5}) Markiert[size_t(i)] = 1;
    Markierungaktiv = 1;
  }
  void TearDown() override { kv::test::leerezeichnung(); }

  // Hatch names and texture numbers of the entries that are in the drawing, in order.
  static std::vector<std::string> schraffuren() {
    std::vector<std::string> s;
    // A stamp of 0 or less, or one above Undoschritt, puts an entry outside the drawing at this
    // step, so such entries drop out of the list.
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Erstellstufe[size_t(i)] > 0 && Erstellstufe[size_t(i)] <= Undoschritt && Objektart[size_t(i)] == artPolygon) {
        std::string n;
        holeschraffur(i, n);
        s.push_back(n);
      }
    return s;
  }
  static std::vector<int16_t> texturen() {
    std::vector<int16_t> t;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Erstellstufe[size_t(i)] > 0 && Erstellstufe[size_t(i)] <= Undoschritt && Objektart[size_t(i)] == artPolygon) {
        int16_t n = 0, d = 0;
        uint8_t s = 0;
        holetextur(i, n, d, s);
        t.push_back(n);
      }
    return t;
  }
};

}  // namespace

// Mode 2 replaces a hatch only where one exists: polygon 1 has none and stays empty, 2 and 3 go
// from Alt to Neu. Mode 0 empties the marked polygons even though a name is passed.
TEST_F(Flaechenzuweisung, HatchByTheThreeStatesOfMitSchraffurInOneUndoStep) {
  struct Fall {
    uint8_t mit;
    std::vector<std::string> erwartet;
  } faelle[] = {
      {1, {"Neu", "Neu", "Neu", ""}},
      {0, {"", "", "", ""}},
      {2, {"", "Neu", "Neu", ""}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.mit));
    // Rebuilds the drawing so that no row starts from the state the previous row left.
    SetUp();
    const std::vector<std::string> vorher = schraffuren();
    kv::edit::schraffurzuweisen("Neu", f.mit);
    EXPECT_EQ(schraffuren(), f.erwartet);
    // A single undo has to bring back the old names, which fails if the assignment spreads over
    // several steps.
    undoausfuehren();
    EXPECT_EQ(schraffuren(), vorher);
  }
}

TEST_F(Flaechenzuweisung, TexturesOnlyOnTexturedShapesUnlessAskedAndNegativeKeeps) {
  kv::edit::texturwertezuweisen(4, 50, false);
  EXPECT_EQ(texturen(), (std::vector<int16_t>{0, 0, 4, 0}));
  // These calls build on each other: polygon 3 still holds the 4 from the first call, and -1
  // leaves it there.
  kv::edit::texturwertezuweisen(-1, 80, true);
  EXPECT_EQ(texturen(), (std::vector<int16_t>{0, 0, 4, 0}));
  kv::edit::texturwertezuweisen(1, 0, true);
  EXPECT_EQ(texturen(), (std::vector<int16_t>{1, 1, 1, 0}));
}
