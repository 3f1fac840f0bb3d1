// The concrete cross-section: the outline entered with the mouse (kept
// beneath the drawing without overwriting anything), reinforcement points
// accepted only on or inside it, the groups carried by the circle colour,
// and the ".s24" file.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "modulumgebung.h"
#include "files/dokumentsaetze.h"
#include "structural/betonquerschnitt.h"

namespace kv::test {
namespace {

using structural::Maustaste;
using structural::TBQDialog;

class Betontest : public Modultest {
 protected:
  TBQDialog& oeffnen(int32_t scrollbreite) {
    global::BQSystemaktiv = 1;
    auto& d = structural::BQDialog();
    anschliessen(d, scrollbreite);
    d.FormCreate();
    d.FormShow();
    return d;
  }
  // Centimetres of the cross-section: y to the left from the sheet's right
  // edge, z downwards from its top edge.
  static std::array<int32_t, 2> p(double ycm, double zcm) {
    using namespace kv::global;
    const double wx = Blattx + Blattbreite - ycm * 10 / Massstab, wy = Blatty + zcm * 10 / Massstab;
    return {int32_t(std::lround((wx - Bildursprungx) / Zoomfaktor)), int32_t(std::lround((wy - Bildursprungy) / Zoomfaktor))};
  }
  void klick(TBQDialog& d, std::array<int32_t, 2> q, Maustaste t = Maustaste::Links) {
    d.PaintBox1MouseMove(q[0], q[1]);
    d.PaintBox1MouseDown(t, q[0], q[1]);
  }
};

TEST_F(Betontest, UmrissBewehrungUndDatei) {
  blatt({-600, 300, 10, 860});
  // an ordinary line drawn before: it must survive the outline going to the front
  core::linieanlegen(0x123456, 0, 5, 5, 50, 50, 0);
  core::setzeerstellstempel(core::Objektanzahl, 1);
  auto& d = oeffnen(860);
  EXPECT_TRUE(d.Umrissknopfaktiv);
  EXPECT_FALSE(d.Bewehrungsknopfsichtbar);
  d.SpeedButton17Click();
  for (auto q : {std::array<double, 2>{10, 10}, {50, 10}, {30, 70}, {10, 10}}) klick(d, p(q[0], q[1]));
  klick(d, p(10, 10), Maustaste::Rechts);
  ASSERT_EQ(d.Umrisszeilen, 4);
  EXPECT_EQ(core::Objektanzahl, 2);
  EXPECT_EQ(core::Objektart[1], core::artPolygon);
  ASSERT_EQ(core::Objektart[2], core::artLinie);
  EXPECT_EQ(core::liniensatz(2).farbe, 0x123456);
  EXPECT_TRUE(d.Bewehrungsknopfsichtbar);
  EXPECT_FALSE(d.Umrissknopfaktiv);
  EXPECT_TRUE(d.Exportaktiv);

  d.SpeedButton6Click();
  d.Gruppe = 1;
  klick(d, p(30, 30));
  d.Gruppe = 3;
  klick(d, p(30, 40));
  // outside the outline: ignored
  klick(d, p(80, 80));
  klick(d, p(30, 40), Maustaste::Rechts);
  EXPECT_EQ(d.Eingabemodus, 2);
  ASSERT_EQ(d.Tabellenzeilen, 2);
  EXPECT_EQ(d.Tabelle[2][3], "3");
  // zoom does not change the circle in drawing units
  d.SpeedButton2Click();
  d.Gruppe = 2;
  klick(d, p(30, 50));
  double mx, my, rx, ry;
  float w1, w2, phi;
  core::holebogen(core::Objektanzahl, mx, my, rx, ry, w1, w2, phi);
  EXPECT_NEAR(rx, 1.2, 1e-9);
  d.SpeedButton25Click();
  EXPECT_EQ(d.Tabellenzeilen, 2);

  d.Faktortexte = {"1", "abc", "1,5", "1", "1"};
  d.Ursprungverschieben = false;
  structural::Quendadaten().Edit2 = "B1";
  structural::Quendadaten().Edit3 = "Stuetze";
  dateiwahl.antwort = (ordner_ / "Quer.s24").string();
  ASSERT_TRUE(d.Button1Click());
  EXPECT_EQ(d.Faktortexte[1], "1");
  EXPECT_EQ(dateiwahl.vorschlag, ordner_.string() + "/B1-Stuetze.s24");
  const std::string erwartet =
      wiederholt("\"\"", 3) +
      crlf({"\"\",\"B1\",\"19.06.2019\"", "\"Stuetze\"", "0", "3", "1", "1500", "100,20", "1,5,#FALSE#", "4,2", "0.1",
            "0.1", "0.5", "0.1", "0.3", "0.7", "0.1", "0.1", "0.3", "0.3", "1", "0.3", "0.4", "3", "1", "1", "1.5", "1",
            "1"}) +
      wiederholt("1", 115) + "0\r\n";
  const std::string text = lesen(d.Exportdatei);
  EXPECT_EQ(text, erwartet);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 147);

  // with the shift: the smallest outline coordinates become 0
  d.Ursprungverschieben = true;
  ASSERT_TRUE(d.Button1Click());
  EXPECT_NE(lesen(d.Exportdatei).find("\r\n4,2\r\n0\r\n0\r\n0.4\r\n0\r\n0.2\r\n0.6\r\n"), std::string::npos);

  // reopening reads outline and points with their groups back
  d.FormClose();
  auto& e = oeffnen(440);
  EXPECT_EQ(e.Umrisszeilen, 4);
  ASSERT_EQ(e.Tabellenzeilen, 2);
  EXPECT_EQ(e.Tabelle[1][3], "1");
  EXPECT_EQ(e.Tabelle[2][3], "3");
  EXPECT_EQ(e.Faktortexte[2], "1,5");
  e.SpeedButton7Click();
  int32_t lebend = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) {
      ++lebend;
      EXPECT_EQ(core::liniensatz(i).farbe, 0x123456);
    }
  EXPECT_EQ(lebend, 1);
  files::BQoptionen = {};
}

TEST_F(Betontest, OhneBewehrungNullzeilen) {
  const std::string t = structural::s24text({{"30,5", "0"}, {"40", "0"}, {"40", "10"}}, {}, false, "0", "0");
  EXPECT_NE(t.find("\r\n3,1\r\n0.305\r\n0\r\n0.4\r\n0\r\n0.4\r\n0.1\r\n0\r\n0\r\n0\r\n1\r\n"), std::string::npos);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 133 + 2 * 3 + 3);
}

}  // namespace
}  // namespace kv::test
