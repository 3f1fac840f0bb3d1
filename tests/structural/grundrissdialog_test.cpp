// The floor-plan dialog driven as the user drives it: clicks in the control
// graphic at the zoom the window gives and with the sheet away from the
// world origin, the outline or plate and the walls stored on the system
// layer, listed in local metres, read back on reopening and written.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "modulumgebung.h"
#include "structural/grundrissdialog.h"

namespace kv::test {
namespace {

using structural::GEModus;
using structural::Maustaste;
using structural::TGEDialog;

struct GEFall {
  Blattlage lage;
};

class Grundrisstest : public Modultest, public ::testing::WithParamInterface<GEFall> {
 protected:
  void TearDown() override {
    global::HLSystemaktiv = global::DSSystemaktiv = 0;
    Modultest::TearDown();
  }
  TGEDialog& oeffnen(GEModus modus) {
    TGEDialog& d = structural::GEDialog();
    global::HLSystemaktiv = modus == GEModus::HLast ? 1 : 0;
    global::DSSystemaktiv = modus == GEModus::Deckenscheibe ? 1 : 0;
    d.modussetzen(modus);
    anschliessen(d, GetParam().lage.scrollbreite);
    d.FormCreate();
    d.FormShow();
    return d;
  }
  // a point in drawing units from the sheet's top-left corner
  std::array<int32_t, 2> punkt(double x, double y) const {
    return {int32_t(std::lround((global::Blattx + x - global::Bildursprungx) / global::Zoomfaktor)),
            int32_t(std::lround((global::Blatty + y - global::Bildursprungy) / global::Zoomfaktor))};
  }
  void klick(TGEDialog& d, std::array<int32_t, 2> p, Maustaste t = Maustaste::Links) {
    d.PaintBox1MouseMove(p[0], p[1]);
    d.PaintBox1MouseDown(t, p[0], p[1]);
  }
  static std::vector<std::string> zeile(const TGEDialog& d, size_t r) {
    return {d.Tabelle[r].begin() + 1, d.Tabelle[r].end()};
  }
};

TEST_P(Grundrisstest, HLastUmrissWaendeWiederoeffnenUndDatei) {
  blatt(GetParam().lage);
  TGEDialog& d = oeffnen(GEModus::HLast);
  EXPECT_EQ(d.Caption, "Grundrisseingabe H-Last-Programm");
  EXPECT_TRUE(d.Grundfigurknopf);
  EXPECT_FALSE(d.Waendeknopf);
  EXPECT_FALSE(d.Exportaktiv);

  // three corners, the right click with the cursor on the fourth
  d.SpeedButton17Click();
  klick(d, punkt(20, 30));
  klick(d, punkt(120, 30));
  klick(d, punkt(120, 80));
  d.PaintBox1MouseMove(punkt(20, 80)[0], punkt(20, 80)[1]);
  const int32_t vorher = core::Objektanzahl;
  klick(d, punkt(20, 80), Maustaste::Rechts);
  EXPECT_EQ(core::Objektanzahl, vorher + 1);
  ASSERT_EQ(d.Umrisszeilen, 4);
  std::vector<std::string> ecken;
  for (const auto& r : d.Rtabelle) ecken.push_back(r[1] + ";" + r[2]);
  EXPECT_EQ(ecken, (std::vector<std::string>{"0;5", "10;5", "10;0", "0;0"}));
  EXPECT_EQ(d.Edit1, "10");
  EXPECT_EQ(d.Edit2, "5");
  EXPECT_FALSE(d.Grundfigurknopf);
  EXPECT_TRUE(d.Waendeknopf);
  EXPECT_TRUE(d.Exportaktiv);
  EXPECT_EQ(d.Eingabemodus, 0);
  // the outline stands first in the drawing order, on its sub-layer
  const uint8_t ebene = structural::Systemrahmen::ebenesuchen("HL-System");
  ASSERT_NE(ebene, 0);
  EXPECT_EQ(core::Objektart[1], core::artPolygon);
  EXPECT_EQ(global::Folienname[ebene][core::holeunterebene(1)], "HL-Grundriss");

  // walls: one along the bottom edge, one whose end lies 3 units outside
  d.SpeedButton21Click();
  klick(d, punkt(20, 80));
  klick(d, punkt(120, 80));
  klick(d, punkt(70, 30));
  klick(d, punkt(70, 83));  // refused, the rubber band goes on
  klick(d, punkt(70, 82));  // within 2 units of the edge
  ASSERT_EQ(d.Tabellenzeilen, 2);
  EXPECT_EQ(zeile(d, 1), (std::vector<std::string>{"0", "0", "10", "0"}));
  EXPECT_EQ(zeile(d, 2), (std::vector<std::string>{"5", "5", "5", "-0,2"}));
  // a right click drops a started wall and keeps the mode
  klick(d, punkt(30, 40));
  const int32_t mitwaenden = core::Objektanzahl;
  klick(d, punkt(60, 40), Maustaste::Rechts);
  EXPECT_EQ(core::Objektanzahl, mitwaenden);
  EXPECT_EQ(d.Eingabemodus, 2);

  // the file
  d.FormClose();
  global::Bildursprungx = 5000;  // the main window looks elsewhere meanwhile
  TGEDialog& e = oeffnen(GEModus::HLast);
  ASSERT_EQ(e.Tabellenzeilen, 2);
  // walls are listed from the last drawn to the first
  EXPECT_EQ(zeile(e, 1), (std::vector<std::string>{"5", "5", "5", "-0,2"}));
  EXPECT_EQ(zeile(e, 2), (std::vector<std::string>{"0", "0", "10", "0"}));
  EXPECT_EQ(e.Umrisszeilen, 4);
  EXPECT_FALSE(e.Grundfigurknopf);
  // the project data come from the project data dialog shown before the save dialog
  structural::Quendadaten().Edit2 = "Pos 2";
  structural::Quendadaten().Edit3 = "EG";
  dateiwahl.antwort = (ordner_ / "Haus.A03").string();
  ASSERT_TRUE(e.Button1Click());
  EXPECT_EQ(e.Exportdatei, (ordner_ / "Haus.a03").string());
  const std::string text = lesen(e.Exportdatei);
  const std::string kopf = crlf({"4,2,1", "5", "5", "5", "-0.2", "1", "0.2", "1", "0", "0", "0", "0", "0", "0", "10",
                                       "0", "1", "0.2", "1", "0", "0", "0", "0", "0", "5", "10", "5", "10", "0", "0",
                                       "0"}) + "\"\",\"Pos 2\",\"";
  EXPECT_EQ(text.substr(0, kopf.size()), kopf);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18 * 2 + 2 * 4 + 62);

  // "System löschen" deletes the system's layer, not the active one
  global::aktuellesPlanteil = 1;
  e.SpeedButton7Click();
  EXPECT_EQ(structural::Systemrahmen::ebenesuchen("HL-System"), 0);
  EXPECT_TRUE(e.Grundfigurknopf);
  EXPECT_TRUE(e.Rtabelle.empty());
}

TEST_P(Grundrisstest, DeckenscheibeMitWand) {
  blatt({GetParam().lage.x, GetParam().lage.y, 50, GetParam().lage.scrollbreite});
  TGEDialog& d = oeffnen(GEModus::Deckenscheibe);
  EXPECT_EQ(d.Label1, "Scheibenlänge bx");
  d.SpeedButton18Click();
  klick(d, punkt(10, 20));
  klick(d, punkt(110, 70));
  EXPECT_EQ(d.Edit1, "5");
  EXPECT_EQ(d.Edit2, "2,5");
  EXPECT_EQ(d.Eingabemodus, 0);
  EXPECT_TRUE(d.Waendeknopf);
  d.SpeedButton19Click();
  klick(d, punkt(10, 70));
  klick(d, punkt(110, 70));
  klick(d, punkt(10, 20));
  klick(d, punkt(10, 0));  // outside the plate: refused
  ASSERT_EQ(d.Tabellenzeilen, 1);
  EXPECT_EQ(zeile(d, 1), (std::vector<std::string>{"0", "0", "5", "0"}));
  structural::Quendadaten().Edit2 = "P";
  structural::Quendadaten().Edit3 = "D";
  dateiwahl.antwort = (ordner_ / "Scheibe").string();
  ASSERT_TRUE(d.Button1Click());
  const std::string text = lesen(d.Exportdatei);
  EXPECT_EQ(d.Exportdatei, (ordner_ / "Scheibe.h17").string());
  EXPECT_EQ(text.substr(0, 60), crlf({"1,5,2.5", "0", "0", "5", "0", "1", "0.2", "0", "1.7", "1.2", "3.85", "2.6", "0",
                                      "0", "5", "0", "5", "2.5", "0", "2.5"})
                                    .substr(0, 60));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11 + 142);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Grundrisstest,
                         ::testing::Values(GEFall{{0, 0, 100, 440}}, GEFall{{-300, 150, 100, 860}},
                                           GEFall{{1000, -500, 100, 230}}));

}  // namespace
}  // namespace kv::test
