// Cutting a hole into a polygon: the bridge from a vertex, the ring's
// direction, a second hole at the same vertex, undo and the rubber band.
#include <array>
#include <cmath>
#include <vector>

#include "core/kurven.h"
#include "testansichten.h"
#include "werkzeug_umgebung.h"

namespace kv::test {
namespace {

using namespace kv::global;
using Punkte = std::vector<std::array<double, 2>>;

// In every shared view: polygons and clicks at pixels of the view, the
// points read back in world units.
class Loch : public Werkzeugtest, public ::testing::WithParamInterface<Testansicht> {
 protected:
  void SetUp() override {
    Werkzeugtest::SetUp();
    ansichtanwenden(GetParam());  // put back by the environment
  }
  // The world points of pixels of the view, worked out by the view's table entry.
  Punkte welt(const Punkte& pixel) const {
    Punkte w;
    for (const auto& q : pixel) w.push_back({GetParam().weltx(q[0]), GetParam().welty(q[1])});
    return w;
  }
  // The points of entry i are the world points of the pixels `soll`.
  void erwartepunkte(int32_t i, const Punkte& soll) const {
    const Punkte ist = punkte(i), w = welt(soll);
    ASSERT_EQ(ist.size(), w.size());
    for (size_t k = 0; k < w.size(); ++k)
      for (size_t d = 0; d < 2; ++d)
        EXPECT_NEAR(ist[k][d], w[k][d], 1e-9 * (1 + std::fabs(w[k][d]))) << "point " << k << " axis " << d;
  }
  static int32_t polygon(const Punkte& p) {
    core::Punktanzahl = uint16_t(p.size());
    for (size_t k = 0; k < p.size(); ++k) {
      core::Punktx[k + 1] = p[k][0];
      core::Punkty[k + 1] = p[k][1];
    }
    core::polygonanlegen(Zeichenfarbe, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }
  static Punkte punkte(int32_t i) {
    const int32_t n = core::holepolygonpunkte(i);
    Punkte p;
    for (int32_t k = 1; k <= n; ++k) p.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    return p;
  }
  // Starts at the vertex, clicks the corners and ends with the right button.
  void loch(const Punkte& klicks) {
    start(144);
    for (const auto& k : klicks) klick(k[0], k[1]);
    rechtsklick(0, 0);
  }
};

const Punkte Uhrzeigersinn{{100, 100}, {200, 100}, {200, 200}, {100, 200}};  // on the screen, y downwards
const Punkte Gegensinn{{100, 100}, {100, 200}, {200, 200}, {200, 100}};

// After an undo the hole's step drops an entry in front of the polygon: the
// hole goes into the clicked polygon, and the polygon behind stays as it was.
TEST_P(Loch, NachEinemUndoInDasAngeklicktePolygon) {
  const int32_t davor = linie(10, 10, 60, 10);
  polygon(Uhrzeigersinn);
  const Punkte dahinter{{300, 100}, {380, 100}, {380, 180}, {300, 180}};
  polygon(dahinter);
  geaendertundzurueckgenommen(davor);
  loch({{100, 100}, {120, 120}, {140, 120}, {140, 140}});
  const auto e = eintraege(core::artPolygon);
  ASSERT_EQ(e.size(), 2u);
  erwartepunkte(e[0], (Punkte{{100, 100}, {120, 120}, {140, 140}, {140, 120}, {120, 120}, {100, 100}, {200, 100},
                                  {200, 200}, {100, 200}}));
  erwartepunkte(e[1], dahinter);
  core::undoausfuehren();
  erwartepunkte(eintraege(core::artPolygon).at(0), Uhrzeigersinn);
}

TEST_P(Loch, DieLochpunkteLaufenUeberDieBrueckeGegenDenUmriss) {
  struct Fall {
    const char* name;
    Punkte umriss, klicks, soll;
  } faelle[] = {
      {"umgekehrt",
       Uhrzeigersinn,
       {{100, 100}, {120, 120}, {140, 120}, {140, 140}},
       {{100, 100}, {120, 120}, {140, 140}, {140, 120}, {120, 120}, {100, 100}, {200, 100}, {200, 200}, {100, 200}}},
      {"letzter Klick auf der ersten Ecke",
       Uhrzeigersinn,
       {{100, 100}, {120, 120}, {140, 120}, {140, 140}, {120, 120}},
       {{100, 100}, {120, 120}, {140, 140}, {140, 120}, {120, 120}, {100, 100}, {200, 100}, {200, 200}, {100, 200}}},
      {"in Klickfolge",
       Gegensinn,
       {{100, 100}, {120, 120}, {140, 120}, {140, 140}},
       {{100, 100}, {120, 120}, {140, 120}, {140, 140}, {120, 120}, {100, 100}, {100, 200}, {200, 200}, {200, 100}}},
      {"an einer mittleren Ecke",
       Gegensinn,
       {{200, 200}, {160, 160}, {180, 160}, {180, 180}},
       {{100, 100}, {100, 200}, {200, 200}, {160, 160}, {180, 160}, {180, 180}, {160, 160}, {200, 200}, {200, 100}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    leerezeichnungimschritt1();
    ansichtanwenden(GetParam());
    const int32_t p = polygon(f.umriss);
    loch(f.klicks);
    EXPECT_EQ(Klick1, 1);
    erwartepunkte(p, f.soll);
    EXPECT_EQ(core::Undoschritt, 2);
    core::undoausfuehren();
    const auto e = eintraege(core::artPolygon);
    ASSERT_EQ(e.size(), 1u);
    erwartepunkte(e[0], f.umriss);
  }
}

TEST_P(Loch, EinZweitesLochAnDerselbenEckeBekommtEinenMittelpunkt) {
  const int32_t p = polygon(Uhrzeigersinn);
  loch({{100, 100}, {120, 120}, {140, 120}, {140, 140}});
  loch({{100, 100}, {160, 160}, {180, 160}, {180, 180}});
  const Punkte soll{{100, 100}, {160, 160}, {180, 180}, {180, 160}, {160, 160}, {100, 100}, {110, 110}, {120, 120},
                    {140, 140}, {140, 120}, {120, 120}, {100, 100}, {200, 100}, {200, 200}, {100, 200}};
  erwartepunkte(p, soll);
}

TEST_P(Loch, NebenEinerEckeOderOhneEckenBleibtDasPolygon) {
  const int32_t p = polygon(Uhrzeigersinn);
  start(144);
  klick(150, 100);  // on the edge, not on a vertex
  EXPECT_EQ(Klick1, 1);
  klick(300, 250);  // outside
  EXPECT_EQ(Klick1, 1);
  // a right click before any hole corner
  loch({{100, 100}});
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, 1);
  erwartepunkte(p, Uhrzeigersinn);
}

// A cancel from outside (a dialog opens) drops the hole; only the right
// button cuts it.
TEST_P(Loch, AbbruchVonAussenVerwirftDasLoch) {
  const int32_t p = polygon(Uhrzeigersinn);
  start(144);
  klick(100, 100);
  klick(130, 130);
  klick(170, 130);
  klick(150, 170);
  Abbruchlaeuft = 1;
  tools::werkzeug_abbruch();
  Abbruchlaeuft = 0;
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, 1);
  erwartepunkte(p, Uhrzeigersinn);
}

TEST_P(Loch, DasGummibandWirdDurchErneutesZeichnenGeloescht) {
  polygon(Uhrzeigersinn);
  start(144);
  klick(100, 100);
  klick(120, 120);
  klick(140, 120);
  const int64_t vorher = u.gesetztepixel();
  Punktfixiert = 0;
  tools::werkzeug_bewegung2(170, 170);
  EXPECT_GT(u.gesetztepixel(), vorher);
  tools::werkzeug_gummiband2();
  EXPECT_EQ(u.gesetztepixel(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Loch, ::testing::ValuesIn(Testansichten),
                         ansichtsname<::testing::TestParamInfo<Testansicht>>);

}  // namespace
}  // namespace kv::test
