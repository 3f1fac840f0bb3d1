// "Netz generieren" over a system drawn in the store, under several views:
// the mesh lines land on "FE-Netz" at the hand-worked places, a new
// generation replaces the old mesh in one undo step, and faulty supports
// are marked while the drawing stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "structural/fe_system.h"
#include "testzeichnung.h"

namespace kv::structural {
namespace {

// One view of the sheet: a sheet coordinate is ux or uy plus the paint-box value times zoom.
struct FESicht {
  double zoom;
  int32_t ux, uy;
};

// The globals and the object store outlive each test, so SetUp rebuilds them for the view under
// test and TearDown takes the names away again.
class FESystemImSpeicher : public ::testing::TestWithParam<FESicht> {
 protected:
  static constexpr uint8_t Ebene = 3;
  void SetUp() override {
    const FESicht s = GetParam();
    kv::test::leerezeichnungimschritt1();
    global::Zoomfaktor = s.zoom;
    global::Bildursprungx = s.ux;
    global::Bildursprungy = s.uy;
    global::Planteilname[Ebene] = "FE-System";
    // Every sublayer name is emptied first, so no mesh sublayer exists until a generation creates
    // one; both tests rely on that.
    for (auto& n : global::Folienname[Ebene]) n.clear();
    global::Folienname[Ebene][1] = "FE-Platte";
    global::Folienname[Ebene][2] = "FE-Aussparungen";
    global::Folienname[Ebene][3] = "FE-Punktlager";
    global::Folienname[Ebene][4] = "FE-Linienlager";
    global::aktuellesPlanteil = Ebene;
    // plate 6 m x 4 m at 1:100 with an opening and a hinged point support
    polygon(1, FEFarbePlatte, 0, 0, 6, 4);
    polygon(2, FEFarbeAussparung, 1, 1, 2, 2.5);
    // The support is built by hand because polygon() takes only rectangles: set the sublayer, open
    // an undo step, create, then stamp.
    global::aktuelleFolie = 3;
    global::Zeichenlinienstil = -1;
    core::undoschrittanlegen();
    core::bogenanlegen(FEFarbePunktGelenkig, 0, px(4.2), py(1.3), 1.2, 1.2, 0, 360, 0, 0);
    stempeln();
  }
  void TearDown() override {
    global::Planteilname[Ebene].clear();
    for (auto& n : global::Folienname[Ebene]) n.clear();
  }
  // paint-box units of a point in metres (the sheet corner is the view origin)
  double px(double m) const { return m * 10.0 / GetParam().zoom; }
  // Ten sheet units make a metre at 1:100. With zoom 0.4, 6 m becomes 150 paint-box units, and 150
  // * 0.4 gives 60 again.
  double py(double m) const { return m * 10.0 / GetParam().zoom; }
  // Stamps the object at index Objektanzahl, the newest one, so it must follow the creating call
  // directly.
  void stempeln() {
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    core::setzesicherungsstempel(core::Objektanzahl, 0);
  }
  void polygon(uint8_t folie, int32_t farbe, double x1, double y1, double x2, double y2) {
    core::undoschrittanlegen();
    global::aktuelleFolie = folie;
    global::Zeichenlinienstil = -1;
    const double xs[] = {x1, x2, x2, x1}, ys[] = {y1, y1, y2, y2};
    for (int k = 0; k < 4; ++k) {
      // The point buffer is filled from index 1, hence k + 1 for the four corners.
      core::Punktx[size_t(k + 1)] = px(xs[k]);
      core::Punkty[size_t(k + 1)] = py(ys[k]);
    }
    core::Punktanzahl = 4;
    core::polygonanlegen(farbe, 0);
    stempeln();
  }
  void linie(double x1, double y1, double x2, double y2) {
    core::undoschrittanlegen();
    global::aktuelleFolie = 4;
    global::Zeichenlinienstil = 1;
    core::linieanlegen(FEFarbeLagerGelenkig, 0, px(x1), py(y1), px(x2), py(y2), 0);
    stempeln();
  }
  FENetzeingabe parameter() const {
    FENetzeingabe e;
    // The view is read from the globals SetUp filled, so the input always matches the view the
    // objects were drawn under.
    e.zoomfaktor = global::Zoomfaktor;
    e.ursprungx = global::Bildursprungx;
    e.ursprungy = global::Bildursprungy;
    e.massstab = 100;
    return e;
  }
  // The mesh lines in the drawing, as metres of their constant coordinate.
  void netzlinien(std::set<double>& xs, std::set<double>& ys, int& anzahl) const {
    xs.clear();
    ys.clear();
    anzahl = 0;
    const uint8_t netz = fefolien(Ebene)[size_t(FEFolie::Netz)];
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      // Objects outside the current drawing state are passed over, so the count follows undo and
      // replacement.
      if (!core::imzeichnungsstand(i) || core::holeebene(i) != Ebene || core::holeunterebene(i) != netz) continue;
      if (core::holeobjektart(i) != core::artLinie) continue;
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      ++anzahl;
      // Equal x means a vertical line, filed by its x; any other line counts as horizontal and is
      // filed by y1. Rounding to whole millimetres before dividing lets the sets be compared
      // exactly: 25.5 units give 2550 / 1000 = 2.55.
      if (std::fabs(x1 - x2) < 1e-9)
        xs.insert(std::round((x1 - global::Bildursprungx) * 100) / 1000);
      else
        ys.insert(std::round((y1 - global::Bildursprungy) * 100) / 1000);
    }
  }
};

TEST_P(FESystemImSpeicher, NetzAufDerNetzfolieUndErneuertInEinemSchritt) {
  ASSERT_EQ(fesystemebene(), Ebene);
  FENetzergebnis n = fenetzgenerieren(Ebene, parameter());
  ASSERT_TRUE(n.erzeugt()) << n.fehler;
  EXPECT_EQ(global::Folienname[Ebene][5], "FE-Netz");
  std::set<double> xs, ys;
  int anzahl = 0;
  netzlinien(xs, ys, anzahl);
  EXPECT_EQ(anzahl, 13 + 9);
  // Opening edges and support position are forced lines, and the gaps between them are split
  // evenly: 2 to 4.2 gives four steps of 0.55, 4.2 to 6 four of 0.45.
  EXPECT_EQ(xs, (std::set<double>{0, .5, 1, 1.5, 2, 2.55, 3.1, 3.65, 4.2, 4.65, 5.1, 5.55, 6}));
  // The gap from 1.3 to 2.5 is halved at 1.9, while the 0.3 from 1 to 1.3 stays whole.
  EXPECT_EQ(ys, (std::set<double>{4, 3.5, 3, 2.5, 1.9, 1.3, 1, .5, 0}));
  ASSERT_EQ(n.lager.size(), 1u);
  // Counted from 1, x = 4.2 is the ninth line and y = 1.3 the sixth going down from y = 4.
  EXPECT_EQ(n.lager[0], (FEGanzsatz{1, 6, 9, 9, 3}));
  ASSERT_EQ(n.aussparungen.size(), 1u);
  // The opening covers columns 3 to 4 and, from the top, rows 4 to 6.
  EXPECT_EQ(n.aussparungen[0], (FEGanzsatz{3, 4, 4, 6, 1}));

  // a second generation replaces the mesh; undoing it brings the first back
  const int8_t schritt = core::Undoschritt;
  n = fenetzgenerieren(Ebene, parameter());
  ASSERT_TRUE(n.erzeugt());
  netzlinien(xs, ys, anzahl);
  EXPECT_EQ(anzahl, 22);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  core::undoausfuehren();
  netzlinien(xs, ys, anzahl);
  EXPECT_EQ(anzahl, 22);
  // The second undo takes back the first generation too, leaving no mesh line.
  core::undoausfuehren();
  netzlinien(xs, ys, anzahl);
  EXPECT_EQ(anzahl, 0);
}

TEST_P(FESystemImSpeicher, FehlerhaftesLagerWirdMarkiertUndNichtsAendertSich) {
  linie(0.5, 0.5, 2, 3);  // oblique
  const int32_t schraeg = core::Objektanzahl;
  // Count and undo step are taken after the oblique line is drawn, so only changes by the
  // generation itself would show.
  const int32_t vorher = core::Objektanzahl;
  const int8_t schritt = core::Undoschritt;
  const FENetzergebnis n = fenetzgenerieren(Ebene, parameter());
  EXPECT_FALSE(n.erzeugt());
  EXPECT_EQ(n.fehlerhaft, std::vector<int32_t>{schraeg});
  EXPECT_EQ(core::holemarkierung(schraeg), 1);
  EXPECT_EQ(core::holemarkierung(1), 0);
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(core::Undoschritt, schritt);
  // Index 0 means that no mesh sublayer was set up by the failed run.
  EXPECT_EQ(fefolien(Ebene)[size_t(FEFolie::Netz)], 0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, FESystemImSpeicher,
                         ::testing::Values(FESicht{1, 0, 0}, FESicht{0.4, -300, 120}, FESicht{2.5, 50, -75}));

}  // namespace
}  // namespace kv::structural
