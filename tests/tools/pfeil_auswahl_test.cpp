// The pointer tool's selection: click, Shift-click, frames, the choice made
// by a press on marked objects, polygons, and the double-click information.
#include <cmath>
#include <string>
#include <utility>

#include "core/attribute.h"
#include "core/texte.h"
#include "edit/auswerten.h"
#include "edit/gruppebilden.h"
#include "edit/markieren.h"
#include "pfeil_test.h"
#include "platform/messagebox.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using test::Pfeiltest;
using V = std::vector<int32_t>;

class Pfeilauswahl : public Pfeiltest {};

TEST_F(Pfeilauswahl, AReleaseOnePixelAwayIsAClickTwoPixelsAFrame) {
  const int32_t a = linie(0, 10, 100, 10);
  ziehen(50, 11, 51, 12);  // one pixel: the click picks the line
  EXPECT_EQ(markierte(), V{a});
  EXPECT_EQ(Einzelobjektaktiv, 1);
  EXPECT_EQ(Klick1, 1);

  Funktionscode = 100;
  core::markierungaufheben();
  ziehen(50, 11, 52, 11);  // two pixels in x: a frame, which holds nothing
  EXPECT_TRUE(markierte().empty());
  ziehen(50, 11, 50, 13);  // likewise in y
  EXPECT_TRUE(markierte().empty());
  EXPECT_EQ(Klick1, 1);
}

// In every shared view: the frame is dragged between pixels, the objects
// lie at pixels of the view, the frame is kept in world units.
class PfeilauswahlInAnsichten : public Pfeiltest, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    Pfeiltest::SetUp();
    test::ansichtanwenden(GetParam());  // put back by the environment
  }
};

TEST_P(PfeilauswahlInAnsichten, FramesSelectByWindowRightwardsAndByCrossingOtherwise) {
  const test::Testansicht& a = GetParam();
  const int32_t innen = linie(20, 20, 60, 20);
  const int32_t halb = linie(20, 40, 200, 40);
  struct Fall {
    int32_t x1, y1, x2, y2;
    V erwartet;
  };
  const Fall faelle[] = {
      {10, 10, 100, 100, V{innen}},        // left to right: wholly inside only
      {100, 100, 10, 10, V{innen, halb}},  // right to left: crossed as well
      {50, 1, 50, 100, V{innen, halb}},    // straight down counts as crossing
  };
  for (const Fall& f : faelle) {
    Funktionscode = 100;
    core::markierungaufheben();
    ziehen(f.x1, f.y1, f.x2, f.y2);
    EXPECT_EQ(markierte(), f.erwartet) << f.x1 << "," << f.y1 << " -> " << f.x2 << "," << f.y2;
    EXPECT_EQ(Kreuzendaktiv, 0);
    // the dragged frame is kept as dragged, corners unsorted, in world units
    EXPECT_NEAR(AufgezogenerRahmen[0], a.weltx(f.x1), 1e-9 * (1 + std::fabs(a.weltx(f.x1))));
    EXPECT_NEAR(AufgezogenerRahmen[3], a.welty(f.y2), 1e-9 * (1 + std::fabs(a.welty(f.y2))));
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, PfeilauswahlInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

TEST_F(Pfeilauswahl, ShiftClickTogglesOneAndKeepsTheOthersShiftFrameAdds) {
  const int32_t a = linie(0, 10, 100, 10);
  const int32_t b = linie(0, 50, 100, 50);
  const int32_t c = linie(150, 150, 160, 160);
  klick(50, 10);
  ASSERT_EQ(Einzelobjektaktiv, 1);
  Umschalttaste = 1;
  druecken(50, 50);  // Shift-click finishes at the press
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(markierte(), (V{a, b}));
  EXPECT_EQ(Einzelobjektaktiv, 0);
  EXPECT_EQ(Markierungaktiv, 1);
  druecken(50, 10);
  EXPECT_EQ(markierte(), V{b});
  // Shift held while a frame is dragged over empty space adds to the marks
  Umschalttaste = 0;
  Markierungaktiv = 0;  // no handle press: the press lands on empty space
  druecken(140, 140);
  Umschalttaste = 1;
  bewegen(170, 170);
  loslassen(170, 170);
  EXPECT_EQ(markierte(), (V{b, c}));
}

TEST_F(Pfeilauswahl, APressOutsideTheMarkedObjectsOnlyDeselects) {
  const int32_t a = linie(0, 10, 100, 10);
  const int32_t b = linie(0, 50, 100, 50);
  const int32_t c = linie(0, 200, 100, 200);
  Umschalttaste = 1;
  druecken(50, 10);
  druecken(50, 50);
  Umschalttaste = 0;
  ASSERT_EQ(markierte(), (V{a, b}));
  druecken(50, 200);  // on c, but outside the marked frame
  EXPECT_TRUE(markierte().empty());
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Funktionscode, 100);
  klick(50, 200);  // the next click selects
  EXPECT_EQ(markierte(), V{c});
}

// The press on the marked frame of (0, 0)..(100, 60) chooses the operation.
TEST_F(Pfeilauswahl, APressOnTheMarkedFrameChoosesHandleDragOrNothing) {
  linie(0, 0, 100, 60);
  struct Fall {
    double x, y;
    uint16_t code;
  };
  const Fall faelle[] = {
      {0, 0, 111},   {100, 0, 114},  {0, 60, 110},    {100, 60, 112},  {103, 63, 112}, {50, 0, 115},
      {50, 63, 116}, {50, -3, 0},    {0, 30, 117},    {100, 30, 118},  {40, 20, 119},  {101, 40, 119},
      {102, 40, 0},  {-2, 40, 0},    {50, 61.5, 116},
  };
  for (const Fall& f : faelle) {
    edit::allesmarkieren();
    edit::markierungauswerten();
    ASSERT_EQ(Markierungaktiv, 1);
    Funktionscode = 100;
    Klick1 = 1, Klick2 = 0;
    Punkt1x = f.x, Punkt1y = f.y;
    pfeil_klick1(int32_t(f.x), int32_t(f.y));
    if (f.code == 0) {
      EXPECT_EQ(Funktionscode, 100) << f.x << "," << f.y;
      EXPECT_EQ(Markierungaktiv, 0) << f.x << "," << f.y;
      EXPECT_EQ(Klick1, 1);
    } else {
      EXPECT_EQ(Funktionscode, f.code) << f.x << "," << f.y;
      EXPECT_EQ(Klick2, 1);
    }
  }
  // With Alt any press drags.
  edit::allesmarkieren();
  Funktionscode = 100;
  Klick1 = 1, Klick2 = 0;
  Alttaste = 1;
  druecken(300, 250);
  EXPECT_EQ(Funktionscode, 119);
}

// In the layout view the sheet's border is grabbed: the left edge from 5
// pixels outside, the others only from 2 (bounds exclusive).
TEST_F(Pfeilauswahl, TheSheetBorderIsGrabbedInTheLayoutView) {
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Layoutansicht = 1;
  Blattx = 100, Blatty = 50, Blattbreite = 200, Blatthoehe = 150;  // pixels 100..300, 50..200
  struct Fall {
    int32_t x, y;
    bool gegriffen;
  };
  const Fall faelle[] = {{96, 100, true},  {95, 100, false}, {101, 100, true},  {102, 100, false},
                         {301, 100, true}, {302, 100, false}, {200, 49, true},  {200, 48, false},
                         {200, 201, true}, {200, 202, false}, {200, 100, false}, {96, 202, false}};
  for (const Fall& f : faelle) {
    Funktionscode = 100;
    Blattverschieben = 0;
    Klick1 = 1, Klick2 = 0;
    druecken(f.x, f.y);
    EXPECT_EQ(Blattverschieben == 1, f.gegriffen) << f.x << "," << f.y;
    EXPECT_EQ(Funktionscode, f.gegriffen ? 119 : 100) << f.x << "," << f.y;
    EXPECT_EQ(Klick2, 1);
  }
  Blattverschieben = 0;
  Layoutansicht = 0;
}

TEST_F(Pfeilauswahl, PolygonSelectionReplacesOrExtendsAndStaysWhenEmpty) {
  const int32_t a = linie(10, 10, 20, 20);
  const int32_t b = linie(110, 10, 120, 20);
  auto polygon = [this](int32_t x0, uint8_t erweitern) {
    polygonauswahlstarten(erweitern);
    klick(x0, 1);
    for (auto [x, y] : {std::pair{x0 + 50, 1}, {x0 + 50, 50}, {x0, 50}}) {
      klick(x, y);
      EXPECT_EQ(Klick2, 1);  // each corner keeps the fence open
    }
    u.rechtsklicken(x0, 50);  // the right button closes it
  };
  polygon(1, 0);
  EXPECT_EQ(markierte(), V{a});
  EXPECT_EQ(Funktionscode, 100);
  polygon(100, 0);
  EXPECT_EQ(markierte(), V{b});
  polygon(1, 1);  // "Auswahl polygonförmig erweitern" keeps the marks
  EXPECT_EQ(markierte(), (V{a, b}));
  polygon(300, 0);  // nothing inside: the tool stays for a new fence
  EXPECT_TRUE(markierte().empty());
  EXPECT_EQ(Funktionscode, 139);
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Pfeilauswahl, RubberBandsOfFrameAndPolygonVanishWhenDrawnTwice) {
  linie(10, 10, 20, 20);
  druecken(30, 30);
  bewegen(80, 70);
  EXPECT_GT(u.gesetztepixel(), 0);
  bewegen(120, 90);  // the old band goes, the new one comes
  pfeil_clr();
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_FALSE(ankergesetzt());
  pfeil_clr();  // clearing twice draws nothing
  EXPECT_EQ(u.gesetztepixel(), 0);
  loslassen(120, 90);

  polygonauswahlstarten(0);
  druecken(5, 5);
  bewegen(60, 5);
  druecken(60, 5);
  bewegen(60, 60);
  EXPECT_GT(u.gesetztepixel(), 0);
  pfeil_abbruch();
  EXPECT_EQ(u.gesetztepixel(), 0);
}

// ---- double click ----

struct Dialogaufrufe {
  std::vector<std::string> namen;
  void installieren() {
    Pfeildienste& d = pfeildienste();
    auto merken = [this](const char* n) { return [this, n] { namen.push_back(n); }; };
    d.markerinfozeigen = merken("marker");
    d.hilfslinieninfozeigen = merken("hilfslinie");
    d.linieninfozeigen = merken("linie");
    d.hilfsboegeninfozeigen = merken("hilfsbogen");
    d.bogeninfozeigen = merken("bogen");
    d.bezierinfozeigen = merken("bezier");
    d.polygoninfozeigen = merken("polygon");
    d.verlaufinfozeigen = merken("verlauf");
    d.textbearbeitenstarten = merken("text");
    d.kommentarbearbeitenstarten = merken("kommentar");
    d.vermassunginfozeigen = merken("vermassung");
    d.gruppeninfozeigen = merken("gruppe");
    d.metafileinfozeigen = merken("metafile");
    d.bitmapinfozeigen = merken("bitmap");
  }
};

// As the input dispatch: the marks go, code 120 runs the first click.
void doppelklick(int32_t x, int32_t y) {
  core::markierungaufheben();
  Funktionscode = 120;
  Klick1 = 1, Klick2 = 0;
  Punkt1x = x, Punkt1y = y;
  pfeil_klick1(x, y);
  if (Funktionscode == 120) Funktionscode = 100;
}

TEST_F(Pfeilauswahl, DoubleClickOpensTheDialogOfTheKind) {
  Dialogaufrufe d;
  d.installieren();
  const int32_t l = linie(0, 10, 100, 10);
  const int32_t m = linie(0, 40, 0, 40);
  core::setzemarker(m, 25, 1);
  const int32_t h = linie(0, 70, 100, 70);
  core::setzelinienart(h, 55);
  polygon({{200, 10}, {260, 10}, {260, 60}});
  core::bogenanlegen(0, 0, 300, 200, 20, 20, 0, 360, 0, 0);
  fertig();
  core::bezieranlegen(0, 0, 20, 150, 40, 120, 60, 180, 80, 150, 0);
  fertig();
  const std::pair<int32_t, int32_t> punkte[] = {{50, 10}, {0, 40}, {50, 70}, {230, 10}, {320, 200}, {20, 150}};
  for (auto [x, y] : punkte) doppelklick(x, y);
  EXPECT_EQ(d.namen, (std::vector<std::string>{"linie", "marker", "hilfslinie", "polygon", "bogen", "bezier"}));
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(aktuellesObjekt, 6);
  d.namen.clear();
  doppelklick(150, 280);  // empty space opens nothing
  EXPECT_TRUE(d.namen.empty());
  (void)l;
}

TEST_F(Pfeilauswahl, DoubleClickWithShiftOnAGroupOpensTheMembersDialog) {
  Dialogaufrufe d;
  d.installieren();
  core::setzemarkierung(linie(0, 10, 100, 10), 1);
  core::setzemarkierung(linie(0, 50, 100, 50), 1);
  edit::markierungauswerten();
  edit::gruppebilden();
  core::markierungaufheben();
  doppelklick(50, 10);
  Gruppeneinzelwahl = 1;  // the dispatch's note of Shift at a double click
  doppelklick(50, 10);
  Gruppeneinzelwahl = 0;
  EXPECT_EQ(d.namen, (std::vector<std::string>{"gruppe", "linie"}));
  EXPECT_EQ(Gruppeninnenauswahl, 0);
}

TEST_F(Pfeilauswahl, ACommentOpensOnlyForItsAuthorTheLaterTableRowCounts) {
  Dialogaufrufe d;
  d.installieren();
  const std::string zeilen[] = {"", "anna", "bert", "anna"};
  pfeildienste().benutzername = [] { return std::string("anna"); };
  pfeildienste().benutzerzelle = [&](int32_t spalte, int32_t zeile) {
    return spalte == 0 && zeile >= 1 && zeile <= 3 ? zeilen[zeile] : std::string();
  };
  Textzeilen[1] = "Hinweis";
  Textformate[1] = "";
  core::kommentaranlegen("Arial", 1, 50, 50, 100, 10, 0, 0, 0, 0xFFFFFF, 0, 0, 3, 100);
  const int32_t eigener = fertig();
  Textzeilen[1] = "Fremd";
  core::kommentaranlegen("Arial", 1, 50, 150, 100, 10, 0, 0, 0, 0xFFFFFF, 0, 0, 1, 100);
  fertig();
  platform::MessageBoxRecorder meldungen;
  doppelklick(60, 55);
  EXPECT_EQ(Benutzernummer, 3);
  EXPECT_EQ(d.namen, std::vector<std::string>{"kommentar"});
  EXPECT_EQ(Textobjekt, eigener);
  doppelklick(60, 155);
  EXPECT_EQ(d.namen.size(), 1u);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Kommentare andere Benutzer können nicht editiert werden.");
  EXPECT_EQ(Textobjekt, 0);
}

}  // namespace
}  // namespace kv::tools
