// The pointer tool's transform panels in every shared view: a line given in
// world units is marked by a click through the drawing area's mouse
// dispatch, a panel is opened with its button, values are typed into its
// fields as a user types them ("1,5" as well as "1.5"), a pivot or an axis
// is picked in its picture or clicked in the drawing, and the panel's
// execute button runs. The line has to land where the typed values put it
// in world units: the offsets and widths are typed in the drawing's unit at
// the active layer's scale, the clicked pivots are the world points of the
// pixels clicked, and the preview shows the line where it is going to be.
// With "Kopie erzeugen" on the original stays and the copy is transformed.
// The toolbar's undo brings the line back, bit for bit. Also: a clicked
// reference point kept over a zoom, and moving the part of the marked
// objects inside a dragged window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/farbleiste.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "app/zoom.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "tests/commands/befehlstest.h"
#include "tests/globalsicherung.h"
#include "tests/testansichten.h"
#include "tests/testzeichnung.h"

namespace kv::transformtest {

using namespace kv::global;
using Weltpunkt = std::array<double, 2>;
using Strecke = std::array<double, 4>;

class TransformpanelsInAnsichten : public testhilfe::Befehlstest,
                                   public ::testing::WithParamInterface<test::Testansicht> {
 public:
  using Befehlstest::ausfuehren;
  using Befehlstest::f;

  void SetUp() override {
    Befehlstest::SetUp();
    sicherung.sichern(Koordinatenwinkel, Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Linealanzeige,
                      Polygonanzeige, Flaechenanzeige, Drehpunktmodus, Skalierpunktmodus, Teilverschieben,
                      Rahmenanzeige, Rahmenvorschaudrehen, Rahmenvorschauverschieben, Rahmenvorschauspiegeln,
                      Bereichsfunktionen, Punktmarkensichtbar, Markierungunterdrueckt, Blattverschieben,
                      Symbolgeladen, Layoutansicht, Fuehrungspunktindex, Fuehrungspunktwechsel, Massstab,
                      Bezugspunktx, Bezugspunkty, Bezugspunktvorgabex, Bezugspunktvorgabey, Eingabepunktx,
                      Eingabepunkty, Ursprungsetzen, Rasterursprungsetzen, Panelmodus, Planteilmassstab,
                      Zeichnungsbreite, Zeichnungshoehe, Funktionscode);
    app::werkzeugeinheiteninstallieren();
    f.zeichenflaecheanbinden(nullptr, 400, 300);
    // the double-click poll after a press reads a clock that moves on and a
    // button that is up
    maus_ = app::mausdienste();
    app::mausdienste().tickzahl = [this] { return uhr_ += 50; };
    app::mausdienste().tastenzustand = [](int) -> int16_t { return 0; };
    Zeichnungsbreite = Zeichnungshoehe = 100000;
  }
  void TearDown() override {
    app::mausdienste() = maus_;
    for (int u = 0; u < app::Werkzeugeinheitenanzahl; ++u)
      app::werkzeugeintraege(app::Werkzeugeinheit(u)) = app::Werkzeugeintraege{};
    Markierungaktiv = Einzelobjektaktiv = 0;
    sicht.sicht.reset();
    Befehlstest::TearDown();
  }

  // An empty drawing in the view of the test, the pointer tool ready for a click.
  void neuezeichnung() {
    test::leerezeichnungimschritt1();
    sicht.setzen(GetParam());
    test::zeigerauswahleinstellungen(sicherung);
    test::klickbereit();
    Koordinatenwinkel = 0;
    Fangenaktiv = Rasteraktiv = Winkelraster = Laengenraster = Linealanzeige = 0;
    Polygonanzeige = Flaechenanzeige = 1;
    Teilverschieben = Rahmenanzeige = Bereichsfunktionen = Punktmarkensichtbar = 0;
    Rahmenvorschaudrehen = Rahmenvorschauverschieben = Rahmenvorschauspiegeln = 0;
    Markierungunterdrueckt = Blattverschieben = Symbolgeladen = Layoutansicht = 0;
    Fuehrungspunktindex = 0;
    Fuehrungspunktwechsel = 0;
    Massstab = 1;
    for (const char* k : {"CheckBox8", "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox19", "RadioButton4"})
      f.el(k).Checked = false;
    f.el("RadioButton3").Checked = true;
    f.el("SpeedButton31").Down = false;
    if (f.el("Label40").Caption == "% ") commands::Label40Click();
  }

  // A world point at a pixel position of the area, by the view's table entry.
  Weltpunkt welt(double px, double py) const { return {GetParam().weltx(px), GetParam().welty(py)}; }
  // The pixel a world point lies in, and the world point of that pixel.
  static std::array<int32_t, 2> pixel(const Weltpunkt& w) {
    return {int32_t(std::lround(core::pixelx(w[0]))), int32_t(std::lround(core::pixely(w[1])))};
  }
  Weltpunkt geklickt(const Weltpunkt& w) const {
    const auto p = pixel(w);
    return welt(p[0], p[1]);
  }
  void klick(const Weltpunkt& w) {
    const auto p = pixel(w);
    f.ZeichenflaecheMouseMove(0, p[0], p[1]);
    f.ZeichenflaecheMouseDown(app::Maustaste::mbLeft, app::ssLeft, p[0], p[1]);
    f.ZeichenflaecheMouseUp(app::Maustaste::mbLeft, 0, p[0], p[1]);
  }
  // Typing into a field of a panel: its text, then its change handler.
  void tippen(const char* feld, const std::string& text) {
    f.el(feld).Text = text;
    ausfuehren(feld);
  }
  // A click into the pivot or axis picture of a panel.
  static void bildklick(const char* bild, int32_t x, int32_t y) {
    ASSERT_TRUE(app::farbleistendienste().bildklick);
    app::farbleistendienste().bildklick(bild, x, y);
  }

  const platform::Image& bild() { return *f.zeichenflaeche().image(); }
  // Whether the preview changed the area at the pixel of a world point or
  // next to it (the pixel worked out by the view's table entry).
  bool vorschaubei(const platform::Image& ohne, const platform::Image& mit, const Weltpunkt& w) const {
    const test::Testansicht& a = GetParam();
    const int32_t x = int32_t(std::lround((w[0] - a.ursprungx) / a.zoom));
    const int32_t y = int32_t(std::lround((w[1] - a.ursprungy) / a.zoom));
    for (int32_t v = y - 1; v <= y + 1; ++v)
      for (int32_t u = x - 1; u <= x + 1; ++u)
        if (u >= 0 && v >= 0 && u < mit.width() && v < mit.height() && ohne.pixel(u, v) != mit.pixel(u, v))
          return true;
    return false;
  }

  static std::vector<int32_t> linien() {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) v.push_back(i);
    return v;
  }
  static Strecke strecke(int32_t i) {
    Strecke s{};
    core::holelinie(i, s[0], s[1], s[2], s[3]);
    return s;
  }

  test::Zeichnungsgrundstand grundstand;  // the view and drawing globals as they were before the test
  test::Globalsicherung sicherung;
  test::Ansichtshalter sicht;
  app::Mausdienste maus_;
  uint32_t uhr_ = 1000;
};

// What a case knows when it types its values: the view and the line's world points.
struct Lage {
  const test::Testansicht& ansicht;
  Weltpunkt a, b;
};
using Abbildung = std::function<Weltpunkt(const Weltpunkt&)>;

// The world point p turned by `grad` degrees about the pivot m, as the
// rotate panel turns for a typed angle: a positive angle turns
// anticlockwise on the screen (y grows downwards).
Weltpunkt gedreht(const Weltpunkt& p, const Weltpunkt& m, double grad) {
  const double w = grad * M_PI / 180, c = std::cos(w), s = std::sin(w);
  const double dx = p[0] - m[0], dy = p[1] - m[1];
  return {m[0] + dx * c + dy * s, m[1] - dx * s + dy * c};
}

struct Fall {
  const char* name;
  const char* oeffnen;  // the panel's button
  uint16_t code;        // its tool code while open
  const char* kopie;    // its "Kopie erzeugen" check box
  const char* ausfuehren;
  // sets the panel's values the way a user does; returns where a world point goes
  std::function<Abbildung(TransformpanelsInAnsichten&, const Lage&)> werte;
  // what the user does before the panel opens: a pivot clicked in the
  // drawing, a setting of the drawing
  std::function<void(TransformpanelsInAnsichten&, const Lage&)> vorher = nullptr;
};

// Typed offsets and widths are in the drawing's unit at the layer's scale
// (the drawing's scale for a layer without one of its own). What a user
// types for a length of `pixel` pixels of the view: six digits, with a
// decimal comma or point.
std::string getippt(double pixel, const test::Testansicht& a, char trenner, double massstab) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", pixel * a.zoom * a.faktor * massstab);
  std::string t = text;
  std::replace(t.begin(), t.end(), '.', trenner);
  return t;
}
std::string getippt(double pixel, const test::Testansicht& a, char trenner) {
  return getippt(pixel, a, trenner, a.massstab);
}
// The world length of a typed value: the value / unit factor / scale.
double weltwert(std::string getippt, const test::Testansicht& a, double massstab) {
  std::replace(getippt.begin(), getippt.end(), ',', '.');
  return std::strtod(getippt.c_str(), nullptr) / a.faktor / massstab;
}
double weltwert(const std::string& getippt, const test::Testansicht& a) { return weltwert(getippt, a, a.massstab); }

// The mid points of the frame of the line (its pivot "Mitte").
Weltpunkt mitte(const Lage& l) { return {(l.a[0] + l.b[0]) / 2, (l.a[1] + l.b[1]) / 2}; }

// Typed X and Y of the move panel, the one with a comma and the other with a
// point: 40 pixels to the right and 25 up (the field's y grows upwards, the
// world's downwards) at the given scale; the offset in world units, turned
// into a coordinate system turned by `winkel` degrees.
Abbildung verschiebung(TransformpanelsInAnsichten& t, const Lage& l, double winkel, double massstab) {
  EXPECT_EQ(t.f.el("Label42").Caption, l.ansicht.einheitentext);
  EXPECT_EQ(t.f.el("Label44").Caption, l.ansicht.einheitentext);
  const std::string x = getippt(40, l.ansicht, ',', massstab), y = getippt(25, l.ansicht, '.', massstab);
  t.tippen("FSpinEdit12", x);
  t.tippen("FSpinEdit13", y);
  const double u = weltwert(x, l.ansicht, massstab), v = -weltwert(y, l.ansicht, massstab);
  const double w = winkel * M_PI / 180;
  const double dx = std::cos(w) * u + std::sin(w) * v, dy = -std::sin(w) * u + std::cos(w) * v;
  return [=](const Weltpunkt& p) { return Weltpunkt{p[0] + dx, p[1] + dy}; };
}

// Every case keeps the line inside the 400 x 300 pixels of the area, so that
// its preview can be seen.
const Fall Faelle[] = {
    {"Verschieben um getippte X/Y", "Toolbutton36", 608, "CheckBox13", "SpeedButton25",
     [](TransformpanelsInAnsichten& t, const Lage& l) { return verschiebung(t, l, 0, l.ansicht.massstab); }},
    {"Verschieben auf einer Ebene ohne eigenen Maßstab (der Zeichnung 1:20)", "Toolbutton36", 608, "CheckBox13",
     "SpeedButton25",
     [](TransformpanelsInAnsichten& t, const Lage& l) { return verschiebung(t, l, 0, 20); },
     [](TransformpanelsInAnsichten&, const Lage&) {
       Planteilmassstab[aktuellesPlanteil] = 0;
       Massstab = 20;
     }},
    {"Verschieben im gedrehten Koordinatensystem", "Toolbutton36", 608, "CheckBox13", "SpeedButton25",
     [](TransformpanelsInAnsichten& t, const Lage& l) { return verschiebung(t, l, 30, l.ansicht.massstab); },
     [](TransformpanelsInAnsichten&, const Lage&) { Koordinatenwinkel = 30; }},
    {"Drehen um die Mitte, getippter Winkel", "Toolbutton77", 600, "CheckBox12", "SpeedButton23",
     [](TransformpanelsInAnsichten& t, const Lage& l) -> Abbildung {
       t.bildklick("Image15", 13, 13);  // the middle of the picker
       t.tippen("FSpinEdit11", "22,5");
       const Weltpunkt m = mitte(l);
       return [=](const Weltpunkt& p) { return gedreht(p, m, 22.5); };
     }},
    {"Drehen um den geklickten Referenzpunkt", "Toolbutton77", 600, "CheckBox12", "SpeedButton23",
     [](TransformpanelsInAnsichten& t, const Lage&) -> Abbildung {
       t.bildklick("Image15", 32, 20);  // "Drehen um den Referenzpunkt"
       EXPECT_EQ(Drehpunktmodus, 10);
       t.tippen("FSpinEdit11", "-90");
       const Weltpunkt m = t.geklickt(t.welt(200.4, 150.7));
       return [=](const Weltpunkt& p) { return gedreht(p, m, -90); };
     },
     [](TransformpanelsInAnsichten& t, const Lage&) {
       t.ausfuehren("ToolButton109");  // "Referenzpunkt setzen"
       ASSERT_EQ(Funktionscode, 134);
       t.klick(t.welt(200.4, 150.7));
     }},
    {"Drehen um den geklickten Nullpunkt", "Toolbutton77", 600, "CheckBox12", "SpeedButton23",
     [](TransformpanelsInAnsichten& t, const Lage&) -> Abbildung {
       t.bildklick("Image15", 32, 6);  // "Drehen um den Nullpunkt"
       EXPECT_EQ(Drehpunktmodus, 9);
       t.tippen("FSpinEdit11", "30");
       const Weltpunkt m = t.geklickt(t.welt(90.2, 250.9));
       return [=](const Weltpunkt& p) { return gedreht(p, m, 30); };
     },
     [](TransformpanelsInAnsichten& t, const Lage&) {
       t.ausfuehren("ToolButton105");  // the drawing's origin
       ASSERT_EQ(Funktionscode, 132);
       t.klick(t.welt(90.2, 250.9));
     }},
    {"Skalieren relativ, Breite und Höhe getrennt, um die Ecke oben links", "Toolbutton72", 609, "CheckBox14",
     "SpeedButton27",
     [](TransformpanelsInAnsichten& t, const Lage& l) -> Abbildung {
       t.bildklick("Image16", 2, 2);
       EXPECT_EQ(t.f.el("Label46").Caption, "%");
       t.tippen("FSpinEdit14", "150");
       t.tippen("FSpinEdit15", "62,5");
       const Weltpunkt e{std::min(l.a[0], l.b[0]), std::min(l.a[1], l.b[1])};
       return [=](const Weltpunkt& p) { return Weltpunkt{e[0] + (p[0] - e[0]) * 1.5, e[1] + (p[1] - e[1]) * 0.625}; };
     }},
    {"Skalieren relativ um den geklickten Referenzpunkt", "Toolbutton72", 609, "CheckBox14", "SpeedButton27",
     [](TransformpanelsInAnsichten& t, const Lage&) -> Abbildung {
       t.bildklick("Image16", 32, 20);  // "Skalieren um den Referenzpunkt"
       EXPECT_EQ(Skalierpunktmodus, 10);
       t.tippen("FSpinEdit14", "150");
       t.tippen("FSpinEdit15", "62.5");
       const Weltpunkt m = t.geklickt(t.welt(200.4, 150.7));
       return [=](const Weltpunkt& p) { return Weltpunkt{m[0] + (p[0] - m[0]) * 1.5, m[1] + (p[1] - m[1]) * 0.625}; };
     },
     [](TransformpanelsInAnsichten& t, const Lage&) {
       t.ausfuehren("ToolButton109");  // "Referenzpunkt setzen"
       ASSERT_EQ(Funktionscode, 134);
       t.klick(t.welt(200.4, 150.7));
     }},
    {"Skalieren auf eine getippte Breite in der Einheit, proportional", "Toolbutton72", 609, "CheckBox14",
     "SpeedButton27",
     [](TransformpanelsInAnsichten& t, const Lage& l) -> Abbildung {
       t.bildklick("Image16", 13, 13);
       t.f.el("RadioButton3").Checked = false;
       t.f.el("RadioButton4").Checked = true;
       t.ausfuehren("RadioButton4");
       EXPECT_EQ(t.f.el("Label46").Caption, l.ansicht.einheitentext);
       t.f.el("SpeedButton31").Down = true;
       t.ausfuehren("SpeedButton31");
       const std::string breite = getippt(160, l.ansicht, ',');
       t.tippen("FSpinEdit14", breite);
       // the new width in world units over the old one
       const double k = weltwert(breite, l.ansicht) / std::fabs(l.b[0] - l.a[0]);
       const Weltpunkt m = mitte(l);
       return [=](const Weltpunkt& p) { return Weltpunkt{m[0] + (p[0] - m[0]) * k, m[1] + (p[1] - m[1]) * k}; };
     }},
    {"Spiegeln an der linken Kante", "Toolbutton146", 610, "CheckBox8", "SpeedButton29",
     [](TransformpanelsInAnsichten& t, const Lage& l) -> Abbildung {
       t.bildklick("Image17", 2, 14);
       const double x = std::min(l.a[0], l.b[0]);
       return [=](const Weltpunkt& p) { return Weltpunkt{2 * x - p[0], p[1]}; };
     }},
    {"Spiegeln an der Mittelwaagerechten", "Toolbutton146", 610, "CheckBox8", "SpeedButton29",
     [](TransformpanelsInAnsichten& t, const Lage& l) -> Abbildung {
       t.bildklick("Image17", 10, 14);
       const double y = mitte(l)[1];
       return [=](const Weltpunkt& p) { return Weltpunkt{p[0], 2 * y - p[1]}; };
     }},
};

// Each panel with and without "Kopie erzeugen": marked by a click, values
// typed, executed in one undo step; the toolbar's undo restores the line.
TEST_P(TransformpanelsInAnsichten, PanelTransformiertDieGeklickteLinieInWelteinheiten) {
  const test::Testansicht& ansicht = GetParam();
  // world coordinates: exact up to the rounding of sines, of a scale and of
  // the pivot's way through the input point (pixels from the world origin):
  // a millionth of a pixel of the view
  const double toleranz = 1e-6 * ansicht.zoom;
  for (const Fall& fall : Faelle)
    for (const bool kopie : {false, true}) {
      SCOPED_TRACE(std::string(fall.name) + (kopie ? ", Kopie" : ""));
      neuezeichnung();
      // a line off the pixel grid, neither level nor upright
      const Lage lage{ansicht, welt(120.3, 170.6), welt(230.8, 110.2)};
      core::linieanlegen(Zeichenfarbe, 0, 0, 0, 10, 10, 0);
      core::setzelinie(core::Objektanzahl, lage.a[0], lage.a[1], lage.b[0], lage.b[1]);
      core::Erstellstufe[size_t(core::Objektanzahl)] = 1;

      ausfuehren("Toolbutton9");
      klick(welt(175.55, 140.4));  // on the line
      ASSERT_EQ(linien().size(), 1u);
      ASSERT_EQ(core::holemarkierung(linien()[0]), 1) << "the click marks the line";
      if (fall.vorher) fall.vorher(*this, lage);
      if (HasFatalFailure()) return;

      ausfuehren(fall.oeffnen);
      ASSERT_EQ(Funktionscode, fall.code);
      ASSERT_EQ(Panelmodus, 1);
      f.el(fall.kopie).Checked = kopie;
      const platform::Image ohne = bild();
      const Abbildung abbildung = fall.werte(*this, lage);
      // the preview shows the line where the panel is going to put it
      const platform::Image mit = bild();
      for (const double t : {0.2, 0.35, 0.5, 0.65, 0.8}) {
        const Weltpunkt w =
            abbildung({lage.a[0] + t * (lage.b[0] - lage.a[0]), lage.a[1] + t * (lage.b[1] - lage.a[1])});
        EXPECT_TRUE(vorschaubei(ohne, mit, w)) << "no preview at " << t << " of the line";
      }
      ausfuehren(fall.ausfuehren);
      EXPECT_EQ(Funktionscode, 100);
      EXPECT_EQ(Panelmodus, 0);
      EXPECT_EQ(core::Undoschritt, 2);

      const std::vector<int32_t> l = linien();
      ASSERT_EQ(l.size(), kopie ? 2u : 1u);
      const Strecke neu = strecke(l.back());
      const Weltpunkt a = abbildung(lage.a), b = abbildung(lage.b);
      EXPECT_NEAR(neu[0], a[0], toleranz);
      EXPECT_NEAR(neu[1], a[1], toleranz);
      EXPECT_NEAR(neu[2], b[0], toleranz);
      EXPECT_NEAR(neu[3], b[1], toleranz);
      if (kopie) {
        EXPECT_EQ(strecke(l.front()), (Strecke{lage.a[0], lage.a[1], lage.b[0], lage.b[1]})) << "the original stays";
      }

      ausfuehren("ToolButton21");  // undo
      const std::vector<int32_t> zurueck = linien();
      ASSERT_EQ(zurueck.size(), 1u);
      EXPECT_EQ(strecke(zurueck[0]), (Strecke{lage.a[0], lage.a[1], lage.b[0], lage.b[1]}));
    }
}

// The reference point clicked before the view is zoomed stays the world
// point it was clicked at: the rotation turns about it in the new view.
// (Zooming keeps the marking and the panel is opened in the new view.)
TEST_P(TransformpanelsInAnsichten, GeklickterReferenzpunktBleibtNachDemZoomen) {
  struct Zoomfall {
    const char* name;
    std::vector<void (*)(app::Zoomzustand&)> schritte;
  };
  const Zoomfall zoomfaelle[] = {
      {"hinein", {app::ansichtvergroessern}},
      {"heraus", {app::ansichtverkleinern}},
      {"hinein und wieder heraus", {app::ansichtvergroessern, app::ansichtverkleinern}},
  };
  for (const Zoomfall& zf : zoomfaelle) {
    SCOPED_TRACE(zf.name);
    neuezeichnung();
    const Weltpunkt a = welt(120.3, 170.6), b = welt(230.8, 110.2);
    core::linieanlegen(0x3080F0, 0, 0, 0, 10, 10, 0);
    core::setzelinie(core::Objektanzahl, a[0], a[1], b[0], b[1]);
    core::Erstellstufe[size_t(core::Objektanzahl)] = 1;
    ausfuehren("Toolbutton9");
    klick(welt(175.55, 140.4));
    ASSERT_EQ(core::holemarkierung(linien()[0]), 1);
    ausfuehren("ToolButton109");
    const Weltpunkt m = geklickt(welt(200.4, 150.7));
    klick(m);

    for (auto schritt : zf.schritte) schritt(f.zoom);
    if (zf.schritte.size() == 1) ASSERT_NE(Zoomfaktor, GetParam().zoom) << "the view is zoomed";

    ausfuehren("Toolbutton77");
    bildklick("Image15", 32, 20);
    tippen("FSpinEdit11", "90");
    ausfuehren("SpeedButton23");
    ASSERT_EQ(core::Undoschritt, 2);
    ASSERT_EQ(linien().size(), 1u);
    const Strecke s = strecke(linien()[0]);
    const Weltpunkt p = gedreht(a, m, 90), q = gedreht(b, m, 90);
    // a millionth of a pixel of the view the point was clicked in, and what
    // each zoom step may take: it carries the input point over by a ratio
    // of the zooms held in single precision (2^-24 of the point each way)
    const double toleranz = 1e-6 * GetParam().zoom +
                            double(zf.schritte.size()) * std::ldexp(std::max(std::fabs(m[0]), std::fabs(m[1])), -23);
    EXPECT_NEAR(s[0], p[0], toleranz);
    EXPECT_NEAR(s[1], p[1], toleranz);
    EXPECT_NEAR(s[2], q[0], toleranz);
    EXPECT_NEAR(s[3], q[1], toleranz);
  }
}

// Moving part of the marked objects ("Verschieben teilmarkierter
// Objekte"): a window dragged through the mouse dispatch marks a line wholly
// inside it and touches one that leaves it; the typed move takes the points
// inside the window along and leaves those outside, and a line away from
// the window stays. The toolbar's undo brings all back.
TEST_P(TransformpanelsInAnsichten, TeilverschiebenNimmtNurDiePunkteImGezogenenFenster) {
  const test::Testansicht& ansicht = GetParam();
  neuezeichnung();
  ausfuehren("VerschiebenteilmarkierterObjekte1");
  ASSERT_EQ(Teilverschieben, 1);
  const std::array<Strecke, 3> vorher{
      Strecke{welt(130.3, 110.6)[0], welt(130.3, 110.6)[1], welt(210.8, 170.2)[0], welt(210.8, 170.2)[1]},  // inside
      Strecke{welt(150.4, 140.3)[0], welt(150.4, 140.3)[1], welt(330.7, 250.9)[0], welt(330.7, 250.9)[1]},  // leaving
      Strecke{welt(20.2, 20.6)[0], welt(20.2, 20.6)[1], welt(60.5, 40.1)[0], welt(60.5, 40.1)[1]},          // away
  };
  for (const Strecke& l : vorher) {
    core::linieanlegen(0x3080F0, 0, 0, 0, 10, 10, 0);
    core::setzelinie(core::Objektanzahl, l[0], l[1], l[2], l[3]);
    core::Erstellstufe[size_t(core::Objektanzahl)] = 1;
  }
  ausfuehren("Toolbutton9");
  // the window from left to right, from (100, 80) to (260, 200)
  const auto p = pixel(welt(100, 80)), q = pixel(welt(260, 200));
  f.ZeichenflaecheMouseMove(0, p[0], p[1]);
  f.ZeichenflaecheMouseDown(app::Maustaste::mbLeft, app::ssLeft, p[0], p[1]);
  f.ZeichenflaecheMouseMove(app::ssLeft, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2);
  f.ZeichenflaecheMouseMove(app::ssLeft, q[0], q[1]);
  f.ZeichenflaecheMouseUp(app::Maustaste::mbLeft, 0, q[0], q[1]);
  ASSERT_EQ(Markierungaktiv, 1) << "the window marks the line inside";

  ausfuehren("Toolbutton36");
  ASSERT_EQ(Funktionscode, 608);
  const Lage lage{ansicht, {vorher[0][0], vorher[0][1]}, {vorher[0][2], vorher[0][3]}};
  const Abbildung abbildung = verschiebung(*this, lage, 0, ansicht.massstab);
  ausfuehren("SpeedButton25");
  EXPECT_EQ(core::Undoschritt, 2);

  const std::vector<int32_t> l = linien();
  ASSERT_EQ(l.size(), 3u);
  // in the order they were made in: the undo copies follow the order
  std::array<Strecke, 3> nachher{};
  for (size_t k = 0; k < 3; ++k) nachher[k] = strecke(l[k]);
  std::sort(nachher.begin(), nachher.end(), [&](const Strecke& x, const Strecke& y) {
    auto rang = [&](const Strecke& s) {
      for (size_t k = 0; k < 3; ++k)
        if (std::fabs(s[2] - vorher[k][2]) < 1e-6 * ansicht.zoom ||
            std::fabs(s[2] - abbildung({vorher[k][2], vorher[k][3]})[0]) < 1e-6 * ansicht.zoom)
          return k;
      return size_t(3);
    };
    return rang(x) < rang(y);
  });
  const double toleranz = 1e-6 * ansicht.zoom;
  const auto erwarte = [&](const Strecke& s, const Weltpunkt& a, const Weltpunkt& b, const char* was) {
    EXPECT_NEAR(s[0], a[0], toleranz) << was;
    EXPECT_NEAR(s[1], a[1], toleranz) << was;
    EXPECT_NEAR(s[2], b[0], toleranz) << was;
    EXPECT_NEAR(s[3], b[1], toleranz) << was;
  };
  erwarte(nachher[0], abbildung({vorher[0][0], vorher[0][1]}), abbildung({vorher[0][2], vorher[0][3]}),
          "the line inside moves whole");
  erwarte(nachher[1], abbildung({vorher[1][0], vorher[1][1]}), {vorher[1][2], vorher[1][3]},
          "the line leaving the window moves its inner end only");
  erwarte(nachher[2], {vorher[2][0], vorher[2][1]}, {vorher[2][2], vorher[2][3]}, "the line away stays");

  ausfuehren("ToolButton21");  // undo
  std::vector<Strecke> zurueck;
  for (int32_t i : linien()) zurueck.push_back(strecke(i));
  std::sort(zurueck.begin(), zurueck.end());
  std::vector<Strecke> soll(vorher.begin(), vorher.end());
  std::sort(soll.begin(), soll.end());
  EXPECT_EQ(zurueck, soll);
  ausfuehren("VerschiebenteilmarkierterObjekte1");
  EXPECT_EQ(Teilverschieben, 0);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, TransformpanelsInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace kv::transformtest
