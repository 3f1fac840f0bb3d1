// Area properties: areas entered in the control graphic as the dialog takes
// them (rectangle, polygon, holes spliced in through bridges), their
// properties against the closed-form values, and the ".fla" file.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/zahlformat.h"
#include "modulumgebung.h"
#include "structural/flaechenkennwerte.h"

namespace kv::test {
namespace {

using structural::Maustaste;
using structural::TFKDialog;

class Flaechentest : public Modultest {
 protected:
  TFKDialog& oeffnen(int32_t scrollbreite) {
    global::FKSystemaktiv = 1;
    auto& d = structural::FKDialog();
    anschliessen(d, scrollbreite);
    d.Einheitcm = false;
    d.FormCreate();
    d.FormShow();
    return d;
  }
  static std::array<int32_t, 2> p(double y, double z) { return pixel(y, z, 1000, -1); }
  void klick(TFKDialog& d, std::array<int32_t, 2> q, Maustaste t = Maustaste::Links) {
    d.PaintBox1MouseMove(q[0], q[1]);
    d.PaintBox1MouseDown(t, q[0], q[1]);
  }
  void polygon(TFKDialog& d, std::initializer_list<std::array<double, 2>> punkte) {
    for (const auto& q : punkte) klick(d, p(q[0], q[1]));
    klick(d, p(punkte.begin()->at(0), punkte.begin()->at(1)), Maustaste::Rechts);
  }
  static void nahe(double ist, double soll) { EXPECT_NEAR(ist, soll, 1e-9 * std::max(1.0, std::fabs(soll))); }
};

struct Kennwertfall {
  const char* name;
  Blattlage lage;
  bool zentimeter;
};

class Kennwerte : public Flaechentest, public ::testing::WithParamInterface<Kennwertfall> {};

// Rectangle, rectangular ring (a hole through a bridge) and L-section
// against their closed-form area, centroid and second moments, wherever the
// sheet lies and in either unit.
TEST_P(Kennwerte, GeschlosseneFormen) {
  const Kennwertfall f = GetParam();
  blatt(f.lage);
  auto& d = oeffnen(f.lage.scrollbreite);
  const double e = f.zentimeter ? 100 : 1;  // table unit per metre
  // rectangle 2 x 1 m at (1, 1)
  d.SpeedButton17Click();
  klick(d, p(1, 1));
  klick(d, p(3, 2));
  d.RadioGroup1Click(f.zentimeter);
  EXPECT_EQ(d.Tabellenzeilen, 5);
  nahe(d.Kennwerte.flaeche, 2 * e * e);
  nahe(d.Kennwerte.schwerpunkty, 2 * e);
  nahe(d.Kennwerte.schwerpunktz, 1.5 * e);
  nahe(d.Kennwerte.Iy, 2.0 * 1 / 12 * std::pow(e, 4));
  nahe(d.Kennwerte.Iz, 1.0 * 8 / 12 * std::pow(e, 4));
  nahe(d.Kennwerte.Iyz, 0);
  // "System löschen" shows the whole sheet; the next shape is entered after
  // opening the dialog again at the zoom the window width gives
  d.SpeedButton7Click();
  d.RadioGroup1Click(false);
  d.FormClose();
  oeffnen(f.lage.scrollbreite);

  // ring: 6 x 4 m with a centred hole of 2 x 2 m, attached at the first corner
  d.SpeedButton17Click();
  klick(d, p(1, 1));
  klick(d, p(7, 5));
  d.SpeedButton6Click();
  klick(d, p(1, 1));
  for (auto q : {std::array<double, 2>{3, 2}, {3, 4}, {5, 4}, {5, 2}}) klick(d, p(q[0], q[1]));
  klick(d, p(5, 2), Maustaste::Rechts);
  EXPECT_EQ(d.Tabellenzeilen, 11);
  d.RadioGroup1Click(f.zentimeter);
  nahe(d.Kennwerte.flaeche, 20 * e * e);
  nahe(d.Kennwerte.schwerpunkty, 4 * e);
  nahe(d.Kennwerte.schwerpunktz, 3 * e);
  nahe(d.Kennwerte.Iy, (6.0 * 64 / 12 - 2.0 * 8 / 12) * std::pow(e, 4));
  nahe(d.Kennwerte.Iz, (4.0 * 216 / 12 - 2.0 * 8 / 12) * std::pow(e, 4));
  nahe(d.Kennwerte.Iyz, 0);
  // "System löschen" shows the whole sheet; the next shape is entered after
  // opening the dialog again at the zoom the window width gives
  d.SpeedButton7Click();
  d.RadioGroup1Click(false);
  d.FormClose();
  oeffnen(f.lage.scrollbreite);

  // L-section
  d.SpeedButton21Click();
  polygon(d, {{1, 1}, {5, 1}, {5, 2}, {2, 2}, {2, 6}, {1, 6}});
  EXPECT_EQ(d.Tabellenzeilen, 7);
  d.RadioGroup1Click(f.zentimeter);
  nahe(d.Kennwerte.flaeche, 8 * e * e);
  nahe(d.Kennwerte.schwerpunkty, 2.25 * e);
  nahe(d.Kennwerte.schwerpunktz, 2.75 * e);
  nahe(d.Kennwerte.Iy, (4.0 / 12 + 6.25 + 64.0 / 12 + 6.25) * std::pow(e, 4));
  nahe(d.Kennwerte.Iz, (64.0 / 12 + 2.25 + 4.0 / 12 + 2.25) * std::pow(e, 4));
  nahe(d.Kennwerte.Iyz, -7.5 * std::pow(e, 4));
  d.RadioGroup1Click(false);
}

INSTANTIATE_TEST_SUITE_P(Formen, Kennwerte,
                         ::testing::Values(Kennwertfall{"m", {1000, 500, 100, 860}, false},
                                           Kennwertfall{"cm", {-4000, -2500, 50, 440}, true},
                                           Kennwertfall{"m_fein", {70, -90, 200, 1700}, false}));

// The rectangle of the partner file: 2 m to the right and 1 m higher than
// its first corner, in metres and after switching to centimetres.
// The properties as the dialog shows them: six significant digits in the
// user's number format, without the noise of the computation, for a
// triangle whose centroid and moments have endless decimals and a section
// in centimetres whose moments run into millions.
TEST_F(Flaechentest, KennwerteMitSechsStellen) {
  // triangle (0, 0), (0.3, 0), (0, 0.5) m: A = 0.075, centroid (0.1, 0.1666…),
  // Iy = b h³ / 36, Iz = h b³ / 36, Iyz = −b² h² / 72
  const char vorher = core::dezimaltrennzeichen();
  core::setzedezimaltrennzeichen('.');
  const auto dreieck = structural::flaechenwerte({{0, 0}, {0.3, 0}, {0, 0.5}, {0, 0}});
  EXPECT_EQ(structural::kennwertetext(dreieck, "m"),
            "A = 0.075 m²\nys = 0.1  zs = 0.166667 m\nIy = 0.00104167  Iz = 0.000375  Iyz = -0.0003125 m⁴");
  // a 50 × 100 cm rectangle: Iy = 50 · 100³ / 12
  const auto rechteck = structural::flaechenwerte({{0, 0}, {50, 0}, {50, 100}, {0, 100}, {0, 0}});
  core::setzedezimaltrennzeichen(',');
  EXPECT_EQ(structural::kennwertetext(rechteck, "cm"),
            "A = 5000 cm²\nys = 25  zs = 50 cm\nIy = 4166670  Iz = 1041670  Iyz = 0 cm⁴");
  core::setzedezimaltrennzeichen('.');
  // 0.1 + 0.2 m wide: no binary noise
  const auto schmal = structural::flaechenwerte({{0.1, 0}, {0.3, 0}, {0.3, 0.3}, {0.1, 0.3}, {0.1, 0}});
  EXPECT_EQ(structural::kennwertetext(schmal, "m").rfind("A = 0.06 m²\nys = 0.2  zs = 0.15 m\n", 0), 0u);
  core::setzedezimaltrennzeichen(vorher);
}

TEST_F(Flaechentest, RechteckAlsFlaDatei) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(860);
  EXPECT_TRUE(d.Flaechenknoepfesichtbar);
  EXPECT_FALSE(d.Lochknopfsichtbar);
  d.SpeedButton17Click();
  klick(d, p(3, 2));
  klick(d, p(5, 3));
  EXPECT_FALSE(d.Flaechenknoepfesichtbar);
  EXPECT_TRUE(d.Lochknopfsichtbar);
  structural::Quendadaten().Edit2 = "P1";
  structural::Quendadaten().Edit3 = "Decke";
  for (const bool cm : {false, true}) {
    d.RadioGroup1Click(cm);
    dateiwahl.antwort = (ordner_ / "Flaeche").string();
    ASSERT_TRUE(d.Button1Click());
    EXPECT_EQ(d.Exportdatei, (ordner_ / "Flaeche.fla").string());
    EXPECT_EQ(dateiwahl.vorschlag, ordner_.string() + "/P1-Decke.fla");
    const std::string b = cm ? "200" : "2", h = cm ? "100" : "1";
    const std::string erwartet = crlf({"0,0,0", "4", "0", "0", b, "0", b, h, "0", h, "0", "0", cm ? "1" : "2",
                                       "\"Decke\"", "\"\"", "\"\"", "\"\""}) +
                                 wiederholt("0", 100) + "0\r\n";
    EXPECT_EQ(lesen(d.Exportdatei), erwartet) << cm;
  }
  EXPECT_EQ(d.Tabelle[0][1], "y-Koordinate [cm]");
}

// Two holes: the second one attached at the corner after the first bridge
// gets a midpoint on the edge between them; one step back takes only the
// second hole; reopening reads the same outline back.
TEST_F(Flaechentest, ZweiLoecherUndSchrittZurueck) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(860);
  d.SpeedButton17Click();
  klick(d, p(1, 1));
  klick(d, p(9, 5));
  d.SpeedButton6Click();
  // a first click away from every corner is ignored
  klick(d, p(2, 1));
  EXPECT_EQ(d.Gummiband, 0);
  klick(d, p(1, 1));
  for (auto q : {std::array<double, 2>{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}}) klick(d, p(q[0], q[1]));
  klick(d, p(2, 2), Maustaste::Rechts);
  // closed on its first point: not doubled
  EXPECT_EQ(d.Tabellenzeilen, 11);
  klick(d, p(9, 1));
  for (auto q : {std::array<double, 2>{6, 2}, {6, 4}, {8, 4}, {8, 2}}) klick(d, p(q[0], q[1]));
  klick(d, p(8, 2), Maustaste::Rechts);
  EXPECT_EQ(d.Tabellenzeilen, 18);
  EXPECT_NEAR(d.Kennwerte.flaeche, 32 - 4 - 4, 1e-9);
  const auto tabelle = d.Tabelle;
  d.FormClose();
  auto& e = oeffnen(440);
  EXPECT_EQ(e.Tabellenzeilen, 18);
  for (size_t r = 1; r < tabelle.size(); ++r) EXPECT_EQ(e.Tabelle[r], tabelle[r]);
  // the holes were entered in this run only: after reopening nothing goes back
  e.SpeedButton25Click();
  EXPECT_EQ(e.Tabellenzeilen, 18);
  e.FormClose();
  global::FKSystemaktiv = 0;
}

TEST_F(Flaechentest, LochSchrittZurueckUndKurzesPolygon) {
  blatt({1000, 500, 100, 860});
  auto& d = oeffnen(860);
  d.SpeedButton21Click();
  klick(d, p(1, 1));
  klick(d, p(4, 1));
  klick(d, p(4, 1), Maustaste::Rechts);
  EXPECT_EQ(d.Tabellenzeilen, 0);
  EXPECT_EQ(d.Eingabemodus, 2);
  polygon(d, {{1, 1}, {9, 1}, {9, 5}, {1, 5}});
  EXPECT_EQ(d.Tabellenzeilen, 5);
  d.SpeedButton6Click();
  for (int loch = 0; loch < 2; ++loch) {
    klick(d, p(1, 1));
    const double x = 2 + 4 * loch;
    for (auto q : {std::array<double, 2>{x, 2}, {x, 4}, {x + 2, 4}, {x + 2, 2}}) klick(d, p(q[0], q[1]));
    klick(d, p(x + 2, 2), Maustaste::Rechts);
  }
  const int32_t zwei = d.Tabellenzeilen;
  EXPECT_GT(zwei, 11);
  EXPECT_NEAR(d.Kennwerte.flaeche, 32 - 8, 1e-9);
  d.SpeedButton25Click();
  EXPECT_EQ(d.Tabellenzeilen, 11);
  EXPECT_NEAR(d.Kennwerte.flaeche, 32 - 4, 1e-9);
  d.SpeedButton25Click();
  EXPECT_EQ(d.Tabellenzeilen, 5);
  EXPECT_NEAR(d.Kennwerte.flaeche, 32, 1e-9);
  // the area itself made the system: it stays
  d.SpeedButton25Click();
  EXPECT_EQ(d.Tabellenzeilen, 5);
}

}  // namespace
}  // namespace kv::test
