// The status line: its five fields, the coordinate display and the layout of the caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/statuszeile.h"
#include "app/zoom.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "render/renderer_dienste.h"
#include "tests/globalsicherung.h"

using namespace kv;
using namespace kv::global;

namespace {

// Gives each test a fixed view, reference point and unit, and replaces the callbacks of the status
// line with counters. The tests can then tell a rebuilt line from one left alone.
class Statuszeile : public ::testing::Test {
 protected:
  // anzeigen counts the announcements of a new line text, panelaufrufe the refreshes of the
  // coordinate-entry panel. groessen lists the click stages whose size information was requested,
  // in order of request.
  int anzeigen = 0, panelaufrufe = 0;
  std::vector<int> groessen;
  // The separator is reached through functions, not a variable that sicherung_ could hold, so it
  // is kept here and put back in TearDown.
  char trenner = '.';
  kv::test::Globalsicherung sicherung_;  // what the set-up and the tests set goes back as it was

  void SetUp() override {
    // Has to come before the assignments below, or it would save the test values instead of the
    // earlier ones.
    sicherung_.sichern(Zoomfaktor, Bildursprungx, Bildursprungy, Bezugspunktx, Bezugspunkty, Einheitenfaktor,
                       Einheitentext, Masseinheit, Massstab, Planteilmassstab, aktuellesPlanteil, Koordinatenwinkel,
                       AKSystemaktiv, SWSystemaktiv, DQSystemaktiv, BQSystemaktiv, LESystemaktiv, FKSystemaktiv,
                       Objektbearbeitung, Koordinatenanzeige, Groessenangaben, Klick1, Klick2, Klick3, Klick4,
                       Funktionscode, Nachkommastellen, Punkt1x, Punkt1y, render::statusanzeige,
                       render::fortschrittgeaendert, app::Koordinateneingabe.Visible);
    trenner = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen('.');
    Masseinheit = 1;  // a metric unit: lengths as decimals, whatever unit text the cases show
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    // World y grows downwards and displayed y upwards from this point. The click point (120, 177)
    // therefore reads 120 - 20 = 100 and 277 - 177 = 100.
    Bezugspunktx = 20;
    Bezugspunkty = 277;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Massstab = 1;
    Planteilmassstab.fill(0);
    aktuellesPlanteil = 1;
    Koordinatenwinkel = 0;
    AKSystemaktiv = SWSystemaktiv = DQSystemaktiv = BQSystemaktiv = LESystemaktiv = FKSystemaktiv = 0;
    Objektbearbeitung = 0;
    Koordinatenanzeige = Groessenangaben = 0;
    Klick1 = Klick2 = Klick3 = Klick4 = 0;
    Funktionscode = 1;
    Nachkommastellen = 0;
    Punkt1x = 120;
    Punkt1y = 177;  // the point of the first click stage, user (100, 100)
    for (int i = 1; i <= 5; ++i) app::statusfeld(i).clear();
    // A marker text: while it is still there, the line has not been rebuilt.
    render::statusanzeige = "alt";
    // This callback and those below capture the fixture, which is destroyed after each test.
    // TearDown has to remove them so that no later call reaches a dead object.
    render::fortschrittgeaendert = [this] { ++anzeigen; };
    app::Koordinateneingabe.Visible = false;
    app::koordinatenfelderaktualisieren = [this] { ++panelaufrufe; };
    app::groessenangabe1 = [this] { groesse(1); };
    app::groessenangabe2 = [this] { groesse(2); };
    app::groessenangabe3 = [this] { groesse(3); };
    app::groessenangabe4 = [this] { groesse(4); };
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner);
    render::fortschrittgeaendert = nullptr;
    app::koordinatenfelderaktualisieren = nullptr;
    app::groessenangabe1 = app::groessenangabe2 = app::groessenangabe3 = app::groessenangabe4 = nullptr;
    Koordinatenwinkel = 0;
    Koordinatenanzeige = Groessenangaben = 0;
    Klick1 = Klick2 = Klick3 = Klick4 = 0;
  }

  // The size information of a click stage, as the measuring code writes it.
  void groesse(int stufe) {
    groessen.push_back(stufe);
    app::statusfeld(3) = "L: 12.500";
    // Field 4 is left empty on purpose, which lets the layout tests see a gap between fields 3 and
    // 5. The stage number in field 5 shows who wrote it.
    app::statusfeld(5) = "B: " + std::to_string(stufe);
  }

  static std::string leer(size_t n) { return std::string(n, ' '); }
};

// The line is two blanks followed by the five fields with three blanks between neighbours. Blanks
// around empty fields stay, so an empty line has 2 + 4 * 3 = 14 characters.
TEST_F(Statuszeile, CaptionPutsFullFieldsAtFixedColumns) {
  const std::string voll1 = "AAAAAAAAAAAAAAAAAAAAAAA";  // 23 characters each
  const std::string voll2 = "BBBBBBBBBBBBBBBBBBBBBBB", voll3 = "CCCCCCCCCCCCCCCCCCCCCCC";
  const std::string voll4 = "DDDDDDDDDDDDDDDDDDDDDDD", voll5 = "EEEEEEEEEEEEEEEEEEEEEEE";
  struct Fall {
    const char* name;
    std::string f1, f2, f3, f4, f5, erwartet;
  };
  // How much of a long field survives depends on its place: 23 characters in the first field are
  // cut to 20, while the same length in the second field after an empty first one stays whole.
  // Beyond 23 the rest is dropped in any case, here the xyz.
  const Fall faelle[] = {
      {"leer", "", "", "", "", "", leer(14)},
      {"nur Größen", "", "", "L: 5", "dx: 1", "dy: 2", "        L: 5   dx: 1   dy: 2"},
      {"kurz", "X: 1", "Y: 2", "", "", "", "  X: 1   Y: 2" + leer(9)},
      {"erstes Feld voll", voll1, "", "", "", "", "  " + voll1.substr(0, 20) + leer(12)},
      {"alle voll", voll1, voll2, voll3, voll4, voll5,
       "  " + voll1.substr(0, 20) + "   " + voll2.substr(0, 20) + "   " + voll3.substr(0, 20) + "   " +
           voll4.substr(0, 20) + "   " + voll5.substr(0, 20)},
      // a field holds 23 characters, even where the fields before it leave room
      {"zweites Feld zu lang", "", voll2 + "xyz", "", "", "", leer(5) + voll2 + leer(9)},
      // characters, not bytes
      {"Umlaute", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüß°°", "", "", "", "", "  ÄÖÜäöüßÄÖÜäöüßÄÖÜäöü" + leer(12)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string t = app::statuszeilentext(f.f1, f.f2, f.f3, f.f4, f.f5);
    EXPECT_EQ(t, f.erwartet);
  }
  const std::string alle = app::statuszeilentext(voll1, voll2, voll3, voll4, voll5);
  // 2 + 5 * 20 + 4 * 3 = 114. Each field starts 20 + 3 = 23 places after the one before.
  ASSERT_EQ(alle.size(), 114u);
  EXPECT_EQ(alle.find('A'), 2u);   // column 3
  EXPECT_EQ(alle.find('B'), 25u);  // column 26
  EXPECT_EQ(alle.find('C'), 48u);
  EXPECT_EQ(alle.find('D'), 71u);
  EXPECT_EQ(alle.find('E'), 94u);
}

// With both displays off, an update touches neither the fields nor the line and announces nothing.
TEST_F(Statuszeile, WithEverythingOffTheLineKeepsItsText) {
  app::statusfeld(1) = "X: 1";
  app::statuszeileaktualisieren();
  EXPECT_EQ(render::statusanzeige, "alt");
  EXPECT_EQ(anzeigen, 0);
  EXPECT_EQ(app::statusfeld(1), "X: 1");
  // The panel is hidden so far, and a hidden panel is not refreshed.
  EXPECT_EQ(panelaufrufe, 0);
  // the coordinate-entry panel is refreshed whether the line is rebuilt or not
  app::Koordinateneingabe.Visible = true;
  app::statuszeileaktualisieren();
  EXPECT_EQ(panelaufrufe, 1);
  Koordinatenanzeige = 1;
  app::statuszeileaktualisieren();
  EXPECT_EQ(panelaufrufe, 2);
  // Of the three updates, just the last found a display switched on, so there is one announcement
  // against two panel refreshes.
  EXPECT_EQ(anzeigen, 1);
}

// Each case sets the whole environment and compares the two coordinate fields. Mode 1 gives X and
// Y, mode 2 distance and angle from the reference point.
TEST_F(Statuszeile, CoordinateDisplayInUserUnitsFromTheReferencePoint) {
  struct Fall {
    const char* name;
    uint8_t modus;
    double einheitenfaktor;
    const char* einheit;
    double massstab, bezugx, bezugy;
    float winkel;
    double punktx, punkty;
    std::string feld1, feld2;
    uint8_t stellen;
  };
  // Lengths are the world distance times Massstab times Einheitenfaktor: 100 * 100 * 0.001 = 10 in
  // the Massstab case. Nachkommastellen 4 yields two decimals, not four. For polar, (50, 237) lies
  // 30 to the right and 40 up, giving distance 50 and angle 53.13. Angles run from 0
  // counter-clockwise, so lower left is 225, and a system turned by 90 degrees reads a point on
  // the right as 270. At the reference point itself, both are 0.
  const Fall faelle[] = {
      // fixed decimals by Nachkommastellen, a point as separator
      {"kartesisch", 1, 1, "mm", 1, 20, 277, 0, 120, 177, "X: 100 mm", "Y: 100 mm", 0},
      {"Meter", 1, 0.001, "m", 1, 20, 277, 0, 120, 177, "X: 0.100 m", "Y: 0.100 m", 3},
      {"Massstab", 1, 0.001, "m", 100, 20, 277, 0, 120, 177, "X: 10.0 m", "Y: 10.0 m", 1},
      {"Architekt", 1, 0.001, "m", 100, 20, 277, 0, 120, 177, "X: 10.00 m", "Y: 10.00 m", 4},
      {"Bezugspunkt", 1, 1, "mm", 1, 0, 0, 0, 120, 177, "X: 120 mm", "Y: -177 mm", 0},
      // to the right of the origin on the screen, in a system turned by 90 degrees
      {"gedreht", 1, 1, "mm", 1, 20, 277, 90, 30, 277, "X: 0 mm", "Y: -10 mm", 0},
      // cut to 20 characters
      {"zu lang", 1, 1, "Miles", 1, 0.125, 0, 0, 12345678, 0, "X: 12345677.875 Mile", "Y: 0.000 Miles", 3},
      {"polar", 2, 1, "mm", 1, 20, 277, 0, 50, 237, "Abstand: 50.00 mm", "Winkel: 53.13°", 2},
      {"polar Meter", 2, 0.001, "m", 1, 20, 277, 0, 50, 237, "Abstand: 0.05 m", "Winkel: 53.13°", 2},
      {"polar unten links", 2, 1, "mm", 1, 20, 277, 0, 10, 287, "Abstand: 14.142 mm", "Winkel: 225.000°", 3},
      {"polar gedreht", 2, 1, "mm", 1, 20, 277, 90, 30, 277, "Abstand: 10 mm", "Winkel: 270°", 0},
      {"polar im Bezugspunkt", 2, 1, "mm", 1, 20, 277, 0, 20, 277, "Abstand: 0 mm", "Winkel: 0°", 0},
  };
  Klick1 = 1;  // the tool awaits its first click
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Koordinatenanzeige = f.modus;
    Einheitenfaktor = f.einheitenfaktor;
    Einheitentext = f.einheit;
    Massstab = f.massstab;
    Bezugspunktx = f.bezugx;
    Bezugspunkty = f.bezugy;
    Koordinatenwinkel = f.winkel;
    Punkt1x = f.punktx;
    Punkt1y = f.punkty;
    Nachkommastellen = f.stellen;
    // A leftover in field 3 must vanish, since a rebuild empties the size fields even when no size
    // information is wanted.
    app::statusfeld(3) = "alt";
    app::statuszeileaktualisieren();
    EXPECT_EQ(app::statusfeld(1), f.feld1);
    EXPECT_EQ(app::statusfeld(2), f.feld2);
    EXPECT_EQ(app::statusfeld(3), "");
    // The layout itself is checked in the caption test; here it is enough that the line is built
    // from these fields.
    EXPECT_EQ(render::statusanzeige, app::statuszeilentext(f.feld1, f.feld2, "", "", ""));
  }
  // Stage 1 was waiting all the time, but Groessenangaben was off, so no size was requested.
  EXPECT_TRUE(groessen.empty());
}

// Punkt1 is a screen point and is converted by zoom and origin first: 20 * 0.5 + 10 = 20 and 200 *
// 0.5 + 77 = 177. Measured from (20, 277) that is X 0 and Y 100.
TEST_F(Statuszeile, StagePointIsTakenThroughTheView) {
  Koordinatenanzeige = 1;
  Klick1 = 1;
  Zoomfaktor = 0.5;
  Bildursprungx = 10;
  Bildursprungy = 77;
  Punkt1x = 20;
  Punkt1y = 200;  // world (20, 177)
  app::statuszeileaktualisieren();
  EXPECT_EQ(render::statusanzeige, "  X: 0 mm   Y: 100 mm" + leer(9));
}

// When several click stages wait at once, the lowest one supplies the size information, and just
// that one is asked.
TEST_F(Statuszeile, SizeInformationOfTheFirstWaitingClickStage) {
  Groessenangaben = 1;
  // no tool waits for a click: fields 3 to 5 stay empty
  app::statusfeld(4) = "alt";
  app::statuszeileaktualisieren();
  EXPECT_TRUE(groessen.empty());
  EXPECT_EQ(app::statusfeld(4), "");
  // The line is rebuilt although it has nothing to show, which replaces the marker text with the
  // 14 blanks of an empty line.
  EXPECT_EQ(render::statusanzeige, leer(14));
  EXPECT_EQ(anzeigen, 1);

  Klick3 = Klick4 = 1;
  app::statuszeileaktualisieren();
  EXPECT_EQ(groessen, std::vector<int>{3});
  // fields 1 and 2 empty: field 3 starts at column 9
  EXPECT_EQ(render::statusanzeige, leer(8) + "L: 12.500" + leer(6) + "B: 3");

  // Stages 3 and 4 are still waiting, so this shows stage 1 taking precedence over them.
  Klick1 = 1;
  Koordinatenanzeige = 1;
  app::statuszeileaktualisieren();
  EXPECT_EQ(groessen, (std::vector<int>{3, 1}));
  EXPECT_EQ(render::statusanzeige, "  X: 100 mm   Y: 100 mm   L: 12.500      B: 1");
}

// The menu flags mirror the two globals. Choosing a coordinate mode sets one of three flags and
// clears the others, while the size information is a separate switch.
TEST_F(Statuszeile, MenuItemsCheckThemselvesExclusively) {
  app::koordinatenanzeigewaehlen(2);
  EXPECT_EQ(Koordinatenanzeige, 2);
  EXPECT_FALSE(app::Statusmenuepunkte.Keine);
  EXPECT_FALSE(app::Statusmenuepunkte.Kartesisch);
  EXPECT_TRUE(app::Statusmenuepunkte.Polar);
  app::koordinatenanzeigewaehlen(1);
  EXPECT_TRUE(app::Statusmenuepunkte.Kartesisch);
  EXPECT_FALSE(app::Statusmenuepunkte.Polar);
  app::koordinatenanzeigewaehlen(7);  // no such item
  // An unknown number is ignored and the earlier choice stays.
  EXPECT_EQ(Koordinatenanzeige, 1);
  app::koordinatenanzeigewaehlen(0);
  EXPECT_TRUE(app::Statusmenuepunkte.Keine);
  EXPECT_FALSE(app::Statusmenuepunkte.Kartesisch);

  app::groessenangabenumschalten();
  EXPECT_EQ(Groessenangaben, 1);
  EXPECT_TRUE(app::Statusmenuepunkte.Groessenangaben);
  app::groessenangabenumschalten();
  EXPECT_EQ(Groessenangaben, 0);
  EXPECT_FALSE(app::Statusmenuepunkte.Groessenangaben);

  // a value read from a damaged settings file checks no item
  Koordinatenanzeige = 9;
  // Written straight into the globals, past the check in koordinatenanzeigewaehlen, as loading a
  // file could do. Groessenangaben is on so that the update below really rebuilds the line.
  Groessenangaben = 1;
  app::statusmenueabgleichen();
  EXPECT_FALSE(app::Statusmenuepunkte.Keine || app::Statusmenuepunkte.Kartesisch || app::Statusmenuepunkte.Polar);
  EXPECT_TRUE(app::Statusmenuepunkte.Groessenangaben);
  // and shows no coordinates
  app::statuszeileaktualisieren();
  EXPECT_EQ(app::statusfeld(1), "");
}

TEST_F(Statuszeile, FieldNumbersOutsideOneToFiveAreRefused) {
  EXPECT_THROW(app::statusfeld(0), std::out_of_range);
  EXPECT_THROW(app::statusfeld(6), std::out_of_range);
  // Two characters but three bytes, so the cut counts characters. A text shorter than the limit is
  // not padded.
  EXPECT_EQ(app::zeichenkuerzen("Länge", 2), "Lä");
  EXPECT_EQ(app::zeichenkuerzen("ab", 5), "ab");
}

}  // namespace
