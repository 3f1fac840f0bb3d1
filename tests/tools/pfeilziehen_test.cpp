#include "tools/pfeilziehen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "edit/markieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "tools/werkzeugrahmen.h"
#include "werkzeugtest.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using Linie = std::array<double, 4>;

// The pointer tool with objects marked, ready for a press.
struct Ziehumgebung : test::Werkzeugumgebung {
  Ziehumgebung() {
    grundstand.sichern(Fangenaktiv, Funktionscode, Hilfslinienverschiebbar, Markierungunterdrueckt, Rahmenanzeige,
                       Rahmenvorschauverschieben, Symbolgeladen, Teilverschieben, Textmarkiert);
    test::zeigerauswahleinstellungen(grundstand);
    Fangenaktiv = 0;
    Funktionscode = 100;
    Strgtaste = Alttaste = 0;
    Teilverschieben = Rahmenanzeige = 0;
    Blattverschieben = 0;
    Symbolgeladen = 0;
    Markierungunterdrueckt = 0;
    Einzelobjektaktiv = 0;
    Textmarkiert = 0;
    Hilfslinienverschiebbar = 0;
    Rahmenvorschauverschieben = 0;
    Fuehrungspunktindex = 0;
    Fuehrungspunktwechsel = 0;
  }
  // A line given in world units (made at zoom 1, origin 0).
  int32_t linie(double x1, double y1, double x2, double y2, bool markiert = true) {
    const double z = Zoomfaktor;
    const int32_t ox = Bildursprungx, oy = Bildursprungy;
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    core::linieanlegen(0xFF, 0, x1, y1, x2, y2, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    Zoomfaktor = z;
    Bildursprungx = ox;
    Bildursprungy = oy;
    core::Markiert[size_t(core::Objektanzahl)] = markiert ? 1 : 0;
    return core::Objektanzahl;
  }
  // The press: code and stage 2, as the pointer tool's first click leaves them.
  void druecken(uint16_t code, double x, double y) {
    edit::markierungauswerten();
    Funktionscode = code;
    Punkt1x = x;
    Punkt1y = y;
    Klick1 = 0;
    Klick2 = 1;
    ankerloeschen();
  }
  void ziehen(int32_t x, int32_t y) {
    ziehenbewegung(x, y);
    ziehenklick(x, y);
  }
};

// The lines of the drawing (live entries), in entry order.
std::vector<Linie> linien() {
  std::vector<Linie> v;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (core::Objektart[size_t(i)] != core::artLinie || !core::imzeichnungsstand(i)) continue;
    Linie l;
    core::holelinie(i, l[0], l[1], l[2], l[3]);
    v.push_back(l);
  }
  return v;
}

void erwartelinie(const Linie& ist, const Linie& soll) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(ist[size_t(k)], soll[size_t(k)], 1e-6) << "coordinate " << k;
}

using Ansicht = test::Testansicht;

TEST(Pfeilziehen, GriffwahlNachDruckpunkt) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  u.linie(100, 100, 200, 160);
  edit::markierungauswerten();
  struct Fall {
    double x, y;
    uint16_t code;
  };
  const Fall faelle[] = {
      {100, 100, 111}, {102, 97.5, 111}, {200, 100, 114}, {100, 160, 110}, {200, 160, 112}, {203.5, 163.5, 112},
      {150, 100, 115}, {150, 160, 116}, {150, 156.5, 116}, {150, 157, 116}, {100, 130, 117}, {200, 130, 118},
      {150, 130, 119}, {99, 120, 119},  {201, 150, 119},   {98, 120, 0},    {150, 97, 0},     {202, 115, 0},
  };
  for (const Fall& f : faelle) EXPECT_EQ(griffcode(f.x, f.y), f.code) << f.x << ", " << f.y;
  // A text among the marked: no edge handles, the press falls to the drag zone.
  Textmarkiert = 1;
  EXPECT_EQ(griffcode(150, 100), 119);
  EXPECT_EQ(griffcode(100, 130), 119);
  EXPECT_EQ(griffcode(100, 100), 111);
  Textmarkiert = 0;
  // Alt drags from anywhere.
  Alttaste = 1;
  EXPECT_EQ(griffcode(5, 5), 119);
  Alttaste = 0;
  // At another zoom the handles sit at the frame's pixels.
  Zoomfaktor = 2;
  Bildursprungx = -100;
  Bildursprungy = 0;
  EXPECT_EQ(griffcode(100, 50), 111);   // (100 + 100) / 2, 100 / 2
  EXPECT_EQ(griffcode(150, 80), 112);
  // A frame without height has no corner handles and no top or bottom edge.
  Zoomfaktor = 1;
  Bildursprungx = 0;
  core::Markiert.assign(core::Markiert.size(), 0);
  u.linie(100, 100, 200, 100);
  edit::markierungauswerten();
  EXPECT_EQ(griffcode(100, 100), 117);
  EXPECT_EQ(griffcode(150, 100), 119);
}

TEST(Pfeilziehen, ZiehenVerschiebtUmDiePixelstreckeEinUndoschritt) {
  for (const Ansicht a : test::Testansichten) {
    SCOPED_TRACE(a.zoom);
    Ziehumgebung u;
    const test::Ansichtsetzen sicht(a);
    // the line lies at the pixels (100, 100)-(200, 160) of this view
    const double x1 = a.weltx(100), y1 = a.welty(100), x2 = a.weltx(200), y2 = a.welty(160);
    u.linie(x1, y1, x2, y2);
    const int8_t schritt = core::Undoschritt;
    u.druecken(119, 90, 80);
    ziehenbewegung(120, 60);
    EXPECT_GT(u.gesetztepixel(), 0);  // the moved objects are shown
    ziehenklick(120, 60);
    EXPECT_EQ(u.gesetztepixel(), 0);  // and gone after the release
    const double dx = 30 * a.zoom, dy = -20 * a.zoom;
    ASSERT_EQ(linien().size(), 1u);
    erwartelinie(linien()[0], {x1 + dx, y1 + dy, x2 + dx, y2 + dy});
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    EXPECT_EQ(Funktionscode, 100);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Klick2, 0);
    EXPECT_EQ(Rahmensichtbar, 1);
    EXPECT_DOUBLE_EQ(Rahmenlinks, x1 + dx);
    core::undoausfuehren();
    ASSERT_EQ(linien().size(), 1u);
    erwartelinie(linien()[0], {x1, y1, x2, y2});
  }
}

TEST(Pfeilziehen, StrgZiehenVerschiebtKopien) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  const int32_t quelle = u.linie(100, 100, 200, 160);
  const int8_t schritt = core::Undoschritt;
  Strgtaste = 1;
  u.druecken(119, 150, 130);
  u.ziehen(160, 150);
  const std::vector<Linie> l = linien();
  ASSERT_EQ(l.size(), 2u);
  erwartelinie(l[0], {100, 100, 200, 160});
  erwartelinie(l[1], {110, 120, 210, 180});
  EXPECT_EQ(core::Markiert[size_t(quelle)], 0);
  EXPECT_EQ(core::Markiert[size_t(core::Objektanzahl)], 1);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  core::undoausfuehren();
  ASSERT_EQ(linien().size(), 1u);
  erwartelinie(linien()[0], {100, 100, 200, 160});
}

// Each drag is one undo step, also when it follows another drag of the same selection.
TEST(Pfeilziehen, ZweiZuegeSindZweiUndoschritte) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  u.linie(100, 100, 200, 160);
  const int8_t schritt = core::Undoschritt;
  u.druecken(119, 150, 130);
  u.ziehen(160, 130);
  u.druecken(119, 150, 130);
  u.ziehen(150, 150);
  EXPECT_EQ(core::Undoschritt, schritt + 2);
  erwartelinie(linien()[0], {110, 120, 210, 180});
  core::undoausfuehren();
  erwartelinie(linien()[0], {110, 100, 210, 160});
}

// F8 walks the drag's reference point round the frame's corners, edge
// middles and centre and back to the grab point; the point then lands on
// the cursor. A copy drag becomes a plain move.
TEST(Pfeilziehen, F8WechseltDenBezugspunkt) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  u.linie(100, 100, 200, 160);
  Strgtaste = 1;
  u.druecken(119, 120, 110);
  ziehenbewegung(300, 250);
  const double folge[10][2] = {{100, 100}, {150, 100}, {200, 100}, {200, 130}, {200, 160},
                               {150, 160}, {100, 160}, {100, 130}, {150, 130}, {120, 110}};
  for (const auto& p : folge) {
    fuehrungspunktweiter();
    EXPECT_EQ(u.gesetztepixel(), 0);  // the preview went first
    ziehenbewegung(300, 250);
    EXPECT_EQ(Punkt1x, p[0]);
    EXPECT_EQ(Punkt1y, p[1]);
    EXPECT_EQ(Strgtaste, 0);
  }
  fuehrungspunktweiter();
  fuehrungspunktweiter();
  fuehrungspunktweiter();
  ziehenbewegung(300, 250);  // one step per replayed move: (J, K)
  EXPECT_EQ(Punkt1x, 100);
  fuehrungspunktweiter();
  ziehenbewegung(300, 250);
  fuehrungspunktweiter();
  ziehenbewegung(300, 250);  // (L, K) is on the cursor now
  ziehenklick(300, 250);
  ASSERT_EQ(linien().size(), 1u);  // moved, not copied
  erwartelinie(linien()[0], {200, 250, 300, 310});
}

// The eight handles scale about the side or corner opposite them.
TEST(Pfeilziehen, GriffeSkalierenUmDieGegenseite) {
  struct Fall {
    uint16_t code;
    double x, y;  // release pixel
    Linie soll;   // the line (100, 100)-(200, 160) afterwards
  };
  // the figures are given in pixels of the view; the records hold world units
  auto welt = [](const Ansicht& a, const Linie& l) -> Linie {
    return {a.weltx(l[0]), a.welty(l[1]), a.weltx(l[2]), a.welty(l[3])};
  };
  const Fall faelle[] = {
      {112, 300, 999, {100, 100, 300, 220}},  // factor 2 from x alone, fixed (min x, min y)
      {110, 50, 0, {50, 100, 200, 190}},      // 1.5, fixed (max x, min y)
      {111, 150, 0, {150, 130, 200, 160}},    // 0.5, fixed (max x, max y)
      {114, 250, 0, {100, 70, 250, 160}},     // 1.5, fixed (min x, max y)
      {115, 0, 40, {100, 40, 200, 160}},      // y only, fixed max y
      {116, 0, 130, {100, 100, 200, 130}},    // y only, fixed min y
      {117, 0, 0, {0, 100, 200, 160}},        // x only, fixed max x
      {118, 150, 0, {100, 100, 150, 160}},    // x only, fixed min x
      {112, 50, 0, {100, 100, 50, 70}},       // across the left side: −0.5, the fixed corner stays
  };
  for (const Ansicht a : test::Testansichten) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << "code " << f.code << " zoom " << a.zoom);
      Ziehumgebung u;
      const test::Ansichtsetzen sicht(a);
      const Linie anfang = welt(a, {100, 100, 200, 160});
      u.linie(anfang[0], anfang[1], anfang[2], anfang[3]);
      const int8_t schritt = core::Undoschritt;
      u.druecken(f.code, 0, 0);
      Punktfixiert = 1;  // the release point as given, in pixels of this view
      Punkt2x = f.x;
      Punkt2y = f.y;
      ziehenbewegung(0, 0);
      EXPECT_GT(u.gesetztepixel(), 0);
      ziehenklick(0, 0);
      EXPECT_EQ(u.gesetztepixel(), 0);
      Punktfixiert = 0;
      ASSERT_EQ(linien().size(), 1u);
      erwartelinie(linien()[0], welt(a, f.soll));
      EXPECT_EQ(core::Undoschritt, schritt + 1);
      EXPECT_EQ(Funktionscode, 100);
      core::undoausfuehren();
      erwartelinie(linien()[0], anfang);
    }
  }
}

TEST(Pfeilziehen, LeereZuegeAendernNichts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    uint16_t code;
    Linie linie;
    double x2, y2;
  };
  const Fall faelle[] = {
      {"ohne Bewegung", 119, {100, 100, 200, 160}, 150, 130},
      {"Griff auf der festen Seite", 112, {100, 100, 200, 160}, 100, 130},
      {"Rahmen ohne Breite", 118, {100, 100, 100, 160}, 150, 130},
      {"Rahmen ohne Groesse", 112, {100, 100, 100, 100}, 150, 150},
      {"NaN gezogen", 119, {100, 100, 200, 160}, nan, 130},
      {"NaN skaliert", 112, {100, 100, 200, 160}, nan, 130},
      {"unendlich", 118, {100, 100, 200, 160}, std::numeric_limits<double>::infinity(), 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Ziehumgebung u;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    u.linie(f.linie[0], f.linie[1], f.linie[2], f.linie[3]);
    const int8_t schritt = core::Undoschritt;
    const int32_t anzahl = core::Objektanzahl;
    u.druecken(f.code, 150, 130);
    Punktfixiert = 1;
    Punkt2x = f.x2;
    Punkt2y = f.y2;
    ziehenbewegung(0, 0);
    ziehenklick(0, 0);
    Punktfixiert = 0;
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(core::Objektanzahl, anzahl);
    erwartelinie(linien()[0], f.linie);
    EXPECT_EQ(Funktionscode, 100);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

// With "Verschieben teilmarkierter Objekte" a line the dragged frame only
// crossed is stretched: its end inside the frame moves.
TEST(Pfeilziehen, TeilmarkierteWerdenGestreckt) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  u.linie(300, 20, 350, 20);  // marked, moves whole
  const int32_t gekreuzt = u.linie(20, 100, 120, 100, false);
  core::Rahmenmarkiert[size_t(gekreuzt)] = 1;
  AufgezogenerRahmen = {100, 80, 400, 120};
  Teilverschieben = 1;
  Rahmenanzeige = 1;
  u.druecken(119, 110, 100);
  u.ziehen(110, 160);
  const std::vector<Linie> l = linien();
  ASSERT_EQ(l.size(), 2u);
  erwartelinie(l[1], {20, 100, 120, 160});
  core::undoausfuehren();
  erwartelinie(linien()[1], {20, 100, 120, 100});
}

// Large selections drag only the frame; handle previews are rectangles.
TEST(Pfeilziehen, RahmenvorschauenLoeschenSichSelbst) {
  Ziehumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  u.linie(100, 100, 200, 160);
  for (uint16_t code : {110, 111, 112, 114, 115, 116, 117, 118, 119}) {
    SCOPED_TRACE(code);
    Rahmenvorschauverschieben = code == 119 ? 1 : 0;
    u.druecken(code, 200, 160);
    ziehenbewegung(240, 190);
    EXPECT_GT(u.gesetztepixel(), 0);
    ziehenbewegung(250, 170);
    ziehengummiband();
    EXPECT_EQ(u.gesetztepixel(), 0);
    ankerloeschen();
    ziehengummiband();  // nothing is drawn without an anchor
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
  // The corner preview keeps the frame's proportions: width 150 → height 90.
  Rahmenvorschauverschieben = 0;
  u.druecken(112, 200, 160);
  ziehenbewegung(250, 100);
  EXPECT_NE(u.bild.pixel(175, 190) & 0xFFFFFF, 0u);  // bottom edge at y = 100 + 90
  ziehengummiband();
}

// In the layout view the sheet moves against the drawing: objects, other
// sheets and the reference point move the other way; no undo step.
TEST(Pfeilziehen, BlattZiehenVerschiebtDieZeichnungGegenlaeufig) {
  Ziehumgebung u;
  Zoomfaktor = 2;
  u.linie(100, 100, 200, 160, false);
  const int32_t markiert = u.linie(10, 10, 20, 10);
  Blattanzahl = 2;
  aktuellesBlatt = 1;
  Blattdaten[1] = {0, 0, 210, 297};
  Blattdaten[2] = {500, 600, 210, 297};
  Bezugspunktx = 10;
  Bezugspunkty = 10;
  const int8_t schritt = core::Undoschritt;
  Blattverschieben = 1;
  u.druecken(119, 0, 50);
  u.ziehen(10, 55);
  erwartelinie(linien()[0], {80, 90, 180, 150});
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(Blattdaten[2][0], 480);
  EXPECT_EQ(Blattdaten[2][1], 590);
  EXPECT_EQ(Blattdaten[1][0], 0);
  EXPECT_DOUBLE_EQ(Bezugspunktx, -10);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 0);
  EXPECT_EQ(Blattverschieben, 0);
  EXPECT_EQ(core::Markiert[size_t(markiert)], 1);
  EXPECT_EQ(core::Markiert[1], 0);
}

// A selected dimension text is dragged on its own: the dimension gets the
// text position, one undo step, and stays unmarked with its text selected.
TEST(Pfeilziehen, MasstextZiehen) {
  Ziehumgebung u;
  Eingabetext.clear();
  core::bemassunganlegen(2, 0, 0, 100, 100, 100, 0, 100, 100, 100, 0, 0);
  const int32_t mass = core::Objektanzahl;
  core::setzeerstellstempel(mass, core::Undoschritt);
  const double ecken[4][2] = {{40, 40}, {60, 40}, {60, 50}, {40, 50}};
  for (int k = 1; k <= 4; ++k) {
    Masstextrahmenx[size_t(k)] = ecken[k - 1][0];
    Masstextrahmeny[size_t(k)] = ecken[k - 1][1];
  }
  const int8_t schritt = core::Undoschritt;
  Zoomfaktor = 2;
  Markierungunterdrueckt = 1;
  aktuellesObjekt = mass;
  Funktionscode = 119;
  Punkt1x = 20;
  Punkt1y = 20;
  Klick1 = 0;
  Klick2 = 1;
  u.ziehen(25, 30);  // (10, 20) in drawing units
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_DOUBLE_EQ(core::bemassungssatz(mass).textx, 50);
  EXPECT_DOUBLE_EQ(core::bemassungssatz(mass).texty, 60);
  EXPECT_EQ(core::Markiert[size_t(mass)], 0);
  EXPECT_DOUBLE_EQ(Masstextrahmenx[3], 70);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 50);
  EXPECT_DOUBLE_EQ(Rahmenoben, 70);
  EXPECT_EQ(Rahmensichtbar, 1);
  EXPECT_EQ(Funktionscode, 100);
  core::undoausfuehren();
  int32_t lebend = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::Objektart[size_t(i)] == core::artBemassung && core::imzeichnungsstand(i)) lebend = i;
  ASSERT_NE(lebend, 0);
  EXPECT_DOUBLE_EQ(core::bemassungssatz(lebend).textx, 0);
}

// With a single object's handles shown, F8 walks through the object's points.
TEST(Pfeilziehen, F8DurchDiePunkteDesEinzelobjekts) {
  Ziehumgebung u;
  u.linie(100, 100, 200, 160);
  Zoomfaktor = 2;
  Bildursprungx = 20;
  Bildursprungy = 0;
  Einzelobjektaktiv = 1;
  objektpunktanzahl = 2;
  core::objektpunkteX[1] = 50;  // world ÷ Zoomfaktor
  core::objektpunkteY[1] = 50;
  core::objektpunkteX[2] = 100;
  core::objektpunkteY[2] = 80;
  u.druecken(119, 33, 44);
  Einzelobjektaktiv = 1;
  const double folge[3][2] = {{40, 50}, {90, 80}, {33, 44}};
  for (const auto& p : folge) {
    fuehrungspunktweiter();
    ziehenbewegung(200, 150);
    EXPECT_EQ(Punkt1x, p[0]);
    EXPECT_EQ(Punkt1y, p[1]);
  }
  ziehengummiband();
  Einzelobjektaktiv = 0;
}

// A single object's drag takes its point markers away, not the frame, and
// moves its handles with it.
TEST(Pfeilziehen, EinzelobjektZiehenNimmtDiePunktmarkenWeg) {
  Ziehumgebung u;
  u.linie(100, 100, 200, 160);
  int marken = 0, rahmen = 0;
  core::punktmarkenloeschen = [&marken] { ++marken; };
  auto altrahmen = edit::rahmenloeschen;
  edit::rahmenloeschen = [&rahmen] { ++rahmen; };
  u.druecken(119, 90, 80);
  Einzelobjektaktiv = 1;
  objektpunktanzahl = 2;
  core::objektpunkteX[1] = 100;
  core::objektpunkteY[1] = 100;
  core::objektpunkteX[2] = 200;
  core::objektpunkteY[2] = 160;
  ziehenbewegung(120, 60);
  ziehenklick(120, 60);
  EXPECT_EQ(marken, 1);
  EXPECT_EQ(rahmen, 0);
  EXPECT_EQ(core::objektpunkteX[1], 130);
  EXPECT_EQ(core::objektpunkteY[2], 140);
  Einzelobjektaktiv = 0;
  objektpunktanzahl = 0;
  core::punktmarkenloeschen = nullptr;
  edit::rahmenloeschen = altrahmen;
}

}  // namespace
}  // namespace kv::tools
