// The pointer tool's transform panels: typed values rotate, move, scale and
// mirror the marked objects in one undo step, the panels lock the rest of the
// window while open, and the preview leaves the drawing area as it was.
#include "commands/zeiger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/fenster.h"
#include "commands/befehle.h"
#include "commands/stifte.h"
#include "core/sichttransformation.h"
#include "core/attribute.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "platform/canvas.h"
#include "render/renderer_dienste.h"
#include "tests/testzeichnung.h"
#include "tools/transformvorschau.h"

using namespace kv;
using namespace kv::global;

namespace {

class Zeigerpanels : public ::testing::Test {
 public:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the pointer and panel state set here
  Zeigerpanels() {
    stand_.sichern(Massstab, Koordinatenwinkel, Drehpunktmodus, Skalierpunktmodus, Teilverschieben,
                   Rahmenvorschaudrehen, Rahmenvorschauverschieben, Rahmenvorschauspiegeln, Markierungaktiv,
                   Panelmodus, Rahmengezeichnet, app::Fenster);
    test::zeigerauswahleinstellungen(stand_);
  }
  void SetUp() override {
    commands::befehleinstallieren();
    core::fensterdienste().hilfemodus = nullptr;
    test::leerezeichnungimschritt1();
    test::zeigerauswahleinstellungen();
    app::Fenster = &f;
    f.zeichenflaecheanbinden(nullptr, 400, 300);
    Massstab = 1;
    Planteilmassstab.fill(0);
    Einheitenfaktor = 1;
    Koordinatenwinkel = 0;
    Drehpunktmodus = 0;
    Skalierpunktmodus = 0;
    Teilverschieben = 0;
    Rahmenvorschaudrehen = Rahmenvorschauverschieben = Rahmenvorschauspiegeln = 0;
    core::linieanlegen(0xFF, 0, core::pixelx(100), core::pixely(50), core::pixelx(200), core::pixely(50), 0);  // world figures
    core::Erstellstufe[1] = 1;
    core::setzemarkierung(1, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    // the marked line shows its selection frame, as after a pick
    Rahmengezeichnet = 0;
    f.rahmenzeichnen();
    Funktionscode = 100;
  }
  void TearDown() override {
    app::Fenster = nullptr;
    Markierungaktiv = 0;
    Panelmodus = 0;
  }
  void feld(const char* name, const std::string& text) { f.el(name).Text = text; }
  // The line that is in the drawing now.
  std::array<double, 4> linie() {
    for (int32_t i = core::Objektanzahl; i >= 1; --i)
      if (core::imzeichnungsstand(i) && core::Objektart[size_t(i)] == core::artLinie) {
        std::array<double, 4> p{};
        core::holelinie(i, p[0], p[1], p[2], p[3]);
        for (double& v : p) v = std::round(v * 1e6) / 1e6 + 0.0;
        return p;
      }
    return {};
  }
  const platform::Image& bild() { return *f.zeichenflaeche().image(); }
  app::TFenster f;
};

}  // namespace

// Each panel: open (tool code, panel mode), values, execute (one undo step,
// pointer tool, panel mode off) and the line where the transform puts it.
TEST_F(Zeigerpanels, AusfuehrenTransformiertInEinemSchritt) {
  struct Fall {
    const char* name;
    void (*oeffnen)();
    uint16_t code;
    std::function<void(Zeigerpanels&)> werte;
    void (*ausfuehren)();
    std::array<double, 4> erwartet;
  };
  const Fall faelle[] = {
      {"drehen", commands::ToolButton77Click, 600,
       [](Zeigerpanels& t) { t.feld("FSpinEdit11", "90"), commands::FSpinEdit11Change(); },
       commands::SpeedButton23Click, {150, 100, 150, 0}},
      {"verschieben", commands::ToolButton36Click, 608,
       [](Zeigerpanels& t) {
         t.feld("FSpinEdit12", "10,5"), commands::FSpinEdit12Change();
         t.feld("FSpinEdit13", "20"), commands::FSpinEdit13Change();
       },
       commands::SpeedButton25Click, {110.5, 30, 210.5, 30}},
      {"skalieren", commands::ToolButton72Click, 609,
       [](Zeigerpanels& t) {
         t.feld("FSpinEdit14", "50"), commands::FSpinEdit14Change();
       },
       commands::SpeedButton27Click, {125, 50, 175, 50}},
      {"spiegeln", commands::ToolButton146Click, 610,
       [](Zeigerpanels&) { commands::Image17MouseDown(2, 14); },  // left edge
       commands::SpeedButton29Click, {100, 50, 0, 50}},
  };
  for (const Fall& fall : faelle) {
    SetUp();
    fall.oeffnen();
    EXPECT_EQ(Funktionscode, fall.code) << fall.name;
    EXPECT_EQ(Panelmodus, 1) << fall.name;
    EXPECT_FALSE(f.el("Toolbutton161").Enabled) << fall.name;
    EXPECT_FALSE(f.el("ToolButton140").Enabled) << fall.name;
    EXPECT_FALSE(f.el("Datei1").Enabled) << fall.name;
    EXPECT_TRUE(f.el("Toolbutton158").Enabled) << fall.name;
    fall.werte(*this);
    fall.ausfuehren();
    EXPECT_EQ(core::Undoschritt, 2) << fall.name;
    EXPECT_EQ(Funktionscode, 100) << fall.name;
    EXPECT_EQ(Panelmodus, 0) << fall.name;
    EXPECT_TRUE(f.el("Toolbutton161").Enabled) << fall.name;
    const auto l = linie();
    // the end points in either order
    const bool gleich = (l == fall.erwartet) ||
                        (l == std::array<double, 4>{fall.erwartet[2], fall.erwartet[3], fall.erwartet[0], fall.erwartet[1]});
    EXPECT_TRUE(gleich) << fall.name << ": " << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
    TearDown();
  }
}

// "Spiegeln ausführen" before an axis is chosen: the panel stays open and the
// status line says what to click; the axis chosen, the mirror runs.
TEST_F(Zeigerpanels, SpiegelnOhneAchseSagtWasZuKlickenIst) {
  render::statusanzeige.clear();
  commands::ToolButton146Click();
  EXPECT_NE(render::statusanzeige.find("Spiegelachse"), std::string::npos) << render::statusanzeige;
  render::statusanzeige.clear();
  commands::SpeedButton29Click();
  EXPECT_EQ(Funktionscode, 610);
  EXPECT_TRUE(f.el("Spiegelnpanel").Visible);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_NE(render::statusanzeige.find("Spiegelachse festlegen"), std::string::npos) << render::statusanzeige;
  commands::Image17MouseDown(2, 14);  // left edge
  EXPECT_EQ(render::statusanzeige, "");
  commands::SpeedButton29Click();
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_FALSE(f.el("Spiegelnpanel").Visible);
}

// Values that change nothing still close the panel, and take no undo step.
TEST_F(Zeigerpanels, NullwerteSchliessenOhneUndo) {
  for (const char* winkel : {"0", "-360", "abc"}) {
    SetUp();
    commands::ToolButton77Click();
    feld("FSpinEdit11", winkel);
    commands::FSpinEdit11Change();
    commands::SpeedButton23Click();
    EXPECT_EQ(core::Undoschritt, 1) << winkel;
    EXPECT_EQ(Funktionscode, 100) << winkel;
    EXPECT_FALSE(f.el("Drehpanel").Visible) << winkel;
    EXPECT_EQ(linie(), (std::array<double, 4>{100, 50, 200, 50})) << winkel;
    TearDown();
  }
}

TEST_F(Zeigerpanels, ProzentmodusHundertSindFuenfundvierzigGrad) {
  commands::ToolButton77Click();
  commands::Label40Click();
  EXPECT_EQ(f.el("Label40").Caption, "% ");
  EXPECT_FALSE(f.el("SpeedButton17").Visible);
  commands::Drehvorgabe(7);  // "100"
  EXPECT_NEAR(Drehwinkel, -45, 1e-4);
  commands::SpeedButton24Click();
  commands::Label40Click();
  EXPECT_EQ(f.el("Label40").Caption, "° ");
}

// In a rotated coordinate system the move follows the rotated axes; recall
// brings back the typed values.
TEST_F(Zeigerpanels, VerschiebenImGedrehtenSystemUndWiederholen) {
  Koordinatenwinkel = 30;
  commands::ToolButton36Click();
  feld("FSpinEdit12", "10");
  commands::FSpinEdit12Change();
  feld("FSpinEdit13", "0");
  commands::FSpinEdit13Change();
  commands::SpeedButton25Click();
  const auto l = linie();
  EXPECT_NEAR(l[0], 100 + 10 * std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(l[1], 50 - 10 * std::sin(M_PI / 6), 1e-6);
  commands::ToolButton36Click();
  commands::SpeedButton73Click();
  EXPECT_EQ(f.el("FSpinEdit12").Text, "10");
  EXPECT_EQ(f.el("FSpinEdit13").Text, "0");
  EXPECT_DOUBLE_EQ(Verschiebungx, 10);
  commands::SpeedButton26Click();
}

// Scale: the proportions button copies the field edited last; a zero base
// height in absolute mode leaves the height factor at 1.
TEST_F(Zeigerpanels, SkalierenProportionenUndNullhoehe) {
  commands::ToolButton72Click();
  EXPECT_DOUBLE_EQ(Ausgangsbreite, 100);
  EXPECT_DOUBLE_EQ(Ausgangshoehe, 0);
  feld("FSpinEdit15", "150");
  commands::FSpinEdit15Change();
  f.el("SpeedButton31").Down = true;
  commands::SpeedButton31Click();
  EXPECT_EQ(f.el("FSpinEdit14").Text, "150");
  EXPECT_DOUBLE_EQ(Skalierfaktorx, 1.5);
  f.el("SpeedButton31").Down = false;
  f.el("RadioButton4").Checked = true;
  commands::RadioButton4Click();
  EXPECT_EQ(f.el("Label46").Caption, Einheitentext);
  feld("FSpinEdit14", "300");
  commands::FSpinEdit14Change();
  EXPECT_DOUBLE_EQ(Skalierfaktorx, 3);
  EXPECT_DOUBLE_EQ(Skalierfaktory, 1);
  commands::SpeedButton28Click();
  EXPECT_EQ(Funktionscode, 100);
  f.el("RadioButton4").Checked = false;
}

// Opening another panel cancels the open one (and its preview) and keeps panel mode.
TEST_F(Zeigerpanels, AnderesPanelBrichtAbUndVorschauVerschwindet) {
  Bildursprungx = Bildursprungy = 0;  // the view shows the line, and so its preview
  const platform::Image vorher = bild();
  commands::ToolButton77Click();
  feld("FSpinEdit11", "30");
  commands::FSpinEdit11Change();
  EXPECT_FALSE(bild() == vorher);  // the preview is shown
  commands::ToolButton72Click();
  EXPECT_TRUE(bild() == vorher);
  EXPECT_FALSE(f.el("Drehpanel").Visible);
  EXPECT_TRUE(f.el("Skalierenpanel").Visible);
  EXPECT_EQ(Funktionscode, 609);
  EXPECT_EQ(Panelmodus, 1);
  commands::SpeedButton28Click();
  EXPECT_EQ(Panelmodus, 0);
  EXPECT_TRUE(bild() == vorher);
}

TEST(Drehpunkt, KlickAufDasBildWaehltDenModus) {
  struct Fall {
    int32_t x, y;
    uint8_t modus;
  };
  for (const Fall f : {Fall{0, 0, 1}, {13, 0, 3}, {20, 5, 2}, {5, 13, 7}, {13, 13, 0}, {27, 13, 8}, {8, 19, 4},
                       {18, 25, 6}, {19, 19, 5}, {28, 13, 9}, {30, 14, 10}})
    EXPECT_EQ(commands::drehpunktmodusbeiklick(f.x, f.y), f.modus) << f.x << "," << f.y;
}

TEST(Linienstilnummer, IndexZuStil) {
  struct Fall {
    int32_t index;
    int16_t stil;
  };
  for (const Fall f : {Fall{0, 1}, {30, 31}, {31, 71}, {79, 119}, {80, 41}, {81, 42}, {82, 120}, {90, 128}})
    EXPECT_EQ(commands::linienstilnummer(f.index), f.stil) << f.index;
}

TEST_F(Zeigerpanels, StiftDerMarkiertenObjekte) {
  Zeichenstift = 3;
  f.el("ComboBox12").ItemIndex = 7;
  commands::ComboBox12Click();
  EXPECT_EQ(core::liniensatz(1).stift, 7);
  EXPECT_EQ(Zeichenstift, 3);
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(Funktionscode, 100);
}

// While a macro runs the pointer group is locked too and the macro's tool panel shows.
TEST_F(Zeigerpanels, PanelmodusWaehrendEinesMakros) {
  f.el("Makropanel").Visible = true;
  f.el("Makro1panel").Visible = false;
  commands::ToolButton36Click();
  EXPECT_FALSE(f.el("Toolbutton158").Enabled);
  EXPECT_TRUE(f.el("Makro1panel").Visible);
  commands::SpeedButton26Click();
  EXPECT_TRUE(f.el("Toolbutton158").Enabled);
  EXPECT_FALSE(f.el("Makro1panel").Visible);
  f.el("Makropanel").Visible = false;
}

// Transparency in percent becomes the stored byte, in an undo step of its own.
TEST_F(Zeigerpanels, TransparenzDerMarkiertenPolygone) {
  for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 0}}) {
    core::Punktanzahl = uint16_t(core::Punktanzahl + 1);
    core::Punktx[core::Punktanzahl] = x;
    core::Punkty[core::Punktanzahl] = y;
  }
  core::polygonanlegen(0xFF, 0);
  core::Erstellstufe[2] = 1;
  core::setzemarkierung(2, 1);
  f.el("SpinEdit3").Text = "20";
  commands::SpeedButton39Click();
  EXPECT_EQ(core::polygonsatz(2).transparenz, 205);  // 256 - 2.55 x 20
  EXPECT_EQ(core::Undoschritt, 2);
  f.el("SpinEdit3").Text = "0";
  commands::SpeedButton39Click();
  EXPECT_EQ(core::polygonsatz(2).transparenz, 0);  // opaque
}
