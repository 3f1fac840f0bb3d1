#include "edit/eigenschaftenersetzen.h"
#include "edit/eigenschaftendialog.h"

#include <gtest/gtest.h>

#include "bauteile.h"
#include "core/bemassung.h"
#include "core/schraffurnamen.h"
#include "edit/satzzugriff.h"
#include "properties/hatches/texturendialog.h"

using namespace kv::core;
using namespace kv::global;
using kv::edit::satzvon;

namespace {

// Marked: a line, a guide line of style 60 and one of 62, a wall line (12),
// an arc, a filled spline, a Bézier curve, a polygon, a text, a dimension.
// Unmarked: a hatched filled polygon.
class Eigenschaftenersetzen : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  kv::test::Globalsicherung laufstand_;     // and what SetUp sets besides
  enum : int32_t { eLinie = 1, eHilfe60, eHilfe62, eWand, eBogen, eSpline, eBezier, ePolygon, eText, eMass, eFrei };
  void SetUp() override {
    using namespace kv::test;
    laufstand_.sichern(Markierfarbmodus, Schraffurkennung);
    auswahlzeichnung();
    Markierfarbmodus = 3;
    Schraffurkennung = "K";
    linie(0, 0, 1, 1, 3).stift = 2;
    linie(0, 0, 1, 1, 60);
    linie(0, 0, 1, 1, 62);
    linie(0, 0, 1, 1, 3, artWandumriss).stift = 2;
    kreis(0, 0, 5, 5, 3).stift = -2;
    auto& sp = polygon({0, 1, 1}, {0, 0, 1}, -3, artSpline);
    sp.stift = 2, sp.schraffur = "Alt()K";
    auto& bz = eintrag(Bezierliste, &beziertabelleerweitern, artBezier);
    bz.linienart = 3, bz.stift = 5;
    auto& p = polygon({0, 1, 1}, {0, 0, 1}, -3);
    p.stift = 2, p.transparenz = 0;
    text("Arial", 3.5f).rahmenbreite = 35;
    auto& m = eintrag(Massliste, &bemassungentabelleerweitern, artBemassung);
    m.schriftart = "Arial", m.texthoehe = 3.5f;
    polygon({0, 1, 1}, {0, 0, 1}, -3).schraffur = "Fehlt";
    for (int32_t i = 1; i < eFrei; ++i) Markiert[size_t(i)] = 1;
    Markierungaktiv = 1;
  }
  void TearDown() override { kv::test::leerezeichnung(); }
  template <class T>
  static T& satz(Satztabelle<T>& t, int32_t i) { return *satzvon(t, i); }
};

}  // namespace

TEST_F(Eigenschaftenersetzen, ValueMappings) {
  struct { int32_t index; int16_t stil; } stile[] = {{0, 1}, {30, 31}, {31, 71}, {79, 119}, {80, 41}, {81, 42}, {82, 120}};
  for (auto s : stile) EXPECT_EQ(kv::edit::linienstilausindex(s.index), s.stil) << s.index;
  EXPECT_EQ(kv::edit::transparenzbyte(0), 0);
  EXPECT_EQ(kv::edit::transparenzbyte(100), 1);
  EXPECT_EQ(kv::edit::transparenzbyte(50), 128);
}

TEST_F(Eigenschaftenersetzen, NoScopeChangesNothingAndTakesNoStep) {
  const int8_t schritt = Undoschritt;
  EXPECT_FALSE(kv::edit::eigenschaftenersetzen({}));
  EXPECT_EQ(Undoschritt, schritt);
}

// Pens, every kind, Alle: polygons and negative-pen arcs keep theirs.
TEST_F(Eigenschaftenersetzen, PensAllObjectsWithAlle) {
  kv::edit::Ersetzauftrag a;
  a.stiftbereich = 5, a.stiftalle = true, a.stiftersatz = 9;
  ASSERT_TRUE(kv::edit::eigenschaftenersetzen(a));
  EXPECT_EQ(satz(Linienliste, eLinie).stift, 9);
  EXPECT_EQ(satz(Linienliste, eHilfe60).stift, 1);
  EXPECT_EQ(satz(Linienliste, eWand).stift, 9);
  EXPECT_EQ(satz(Bogenliste, eBogen).stift, -2);
  EXPECT_EQ(satz(Polygonliste, eSpline).stift, 9);
  EXPECT_EQ(satz(Bezierliste, eBezier).stift, 9);
  EXPECT_EQ(satz(Polygonliste, ePolygon).stift, 2);
  EXPECT_EQ(kv::test::markierte().size(), size_t(eFrei - 1));  // "Nicht einfärben": the marks stay
  undoausfuehren();
  int32_t erste = 1;  // the line as it was, wherever undo keeps it
  while (!imzeichnungsstand(erste)) ++erste;
  EXPECT_EQ(satz(Linienliste, erste).stift, 2);
}

TEST_F(Eigenschaftenersetzen, LineStylesAndGuideStyles) {
  // Curves with Alle: the filled spline keeps its style.
  kv::edit::linienstileersetzen(0, 6, false, true, false, false, true);
  EXPECT_EQ(satz(Polygonliste, eSpline).linienart, -3);
  EXPECT_EQ(satz(Bezierliste, eBezier).linienart, 7);
  EXPECT_EQ(satz(Linienliste, eLinie).linienart, 3);
  // Guide "1" to "4": 60 becomes 63, 62 is not matched.
  kv::edit::hilfslinienstileersetzen(0, 3, false);
  EXPECT_EQ(satz(Linienliste, eHilfe60).linienart, 63);
  EXPECT_EQ(satz(Linienliste, eHilfe62).linienart, 62);
}

TEST_F(Eigenschaftenersetzen, TextHeightsScaleTheFrameAndFontsByScope) {
  kv::edit::schriftgroessenersetzen(3.5, 7, true, false, false);
  EXPECT_FLOAT_EQ(satz(Textliste, eText).texthoehe, 7);
  EXPECT_FLOAT_EQ(satz(Textliste, eText).rahmenbreite, 70);
  EXPECT_FLOAT_EQ(satz(Massliste, eMass).texthoehe, 3.5f);
  kv::edit::schriftartenersetzen("arial", "Times", true, true, false);  // case counts
  EXPECT_EQ(satz(Massliste, eMass).schriftart, "Arial");
  kv::edit::schriftartenersetzen("Arial", "Times", true, false, false);
  EXPECT_EQ(satz(Massliste, eMass).schriftart, "Times");
  EXPECT_EQ(satz(Textliste, eText).schriftart, "Arial");
}

// "allen Objekten" leaves wall lines; "Wandlinien" changes only them.
TEST_F(Eigenschaftenersetzen, ColoursAllObjectsSparesWallLines) {
  kv::edit::farbenersetzen(0, 77, kv::edit::farbbereiche(14), false);
  EXPECT_EQ(satz(Linienliste, eLinie).farbe, 77);
  EXPECT_EQ(satz(Linienliste, eHilfe60).farbe, 77);
  EXPECT_EQ(satz(Linienliste, eWand).farbe, 0);
  EXPECT_EQ(satz(Polygonliste, ePolygon).farbe, 77);
  EXPECT_EQ(satz(Polygonliste, ePolygon).farbe2, 77);  // "allen Rändern"
  EXPECT_EQ(satz(Textliste, eText).farbe, 77);
  EXPECT_EQ(satz(Polygonliste, eFrei).farbe, 0);  // not marked
  kv::edit::farbenersetzen(0, 5, kv::edit::farbbereiche(13), false);
  EXPECT_EQ(satz(Linienliste, eWand).farbe, 5);
}

// A missing hatch is replaced in unmarked shapes too and leaves the lists.
TEST_F(Eigenschaftenersetzen, MissingHatchReplacedInTheWholeDrawing) {
  kv::core::bildschraffurnamen = {"Fehlt", "Alt()K"};
  std::vector<std::string> fehlende = {"Fehlt"};
  kv::edit::schraffurenersetzen("Fehlt", "Beton", false, false, false, false, &fehlende);
  EXPECT_EQ(satz(Polygonliste, eFrei).schraffur, "Beton()K");
  EXPECT_TRUE(fehlende.empty());
  EXPECT_EQ(std::count(kv::core::bildschraffurnamen.begin(), kv::core::bildschraffurnamen.end(), "Fehlt"), 0);
  // A marked curve's hatch "Alt" to none.
  kv::edit::schraffurenersetzen("Alt", "", false, true, false, false, &fehlende);
  EXPECT_EQ(satz(Polygonliste, eSpline).schraffur, "");
}

// A texture the drawing lacks is added to it, also to an empty table.
TEST_F(Eigenschaftenersetzen, TexturesAddTheNewPictureAndTransparencyOnlyFilled) {
  auto& d = kv::properties::texturdialogdienste();
  auto alt = d;
  std::vector<std::string> namen;
  std::vector<std::shared_ptr<const kv::platform::Image>> bilder;
  d.bildtexturnamen = &namen;
  d.bildtexturen = &bilder;
  d.texturliste = [] { return std::vector<std::string>{"/t/Holz.bmp", "/t/Stein.bmp"}; };
  d.texturbild = [](size_t) { return std::make_shared<const kv::platform::Image>(); };
  Texturanzahl = 0;
  kv::edit::texturenersetzen(0, 1, true, true, true, false);  // search "no texture" (empty table)
  EXPECT_EQ(namen, std::vector<std::string>{"/t/Stein.bmp"});
  EXPECT_EQ(bilder.size(), 1u);
  EXPECT_EQ(Texturanzahl, 1);
  EXPECT_EQ(satz(Polygonliste, ePolygon).textur, 1);
  EXPECT_EQ(satz(Polygonliste, eSpline).textur, 1);
  EXPECT_EQ(satz(Bogenliste, eBogen).textur, 0);  // not filled
  d = alt;

  kv::edit::transparenzersetzen(0, kv::edit::transparenzbyte(100), true, true, true, false);
  EXPECT_EQ(satz(Polygonliste, ePolygon).transparenz, 1);
  EXPECT_EQ(satz(Bezierliste, eBezier).transparenz, 0);
}

// The dialog: lists end with "no hatch/texture", the guide-line scope swaps
// the style lists, and OK with "ohne Schraffur" as replacement clears hatches.
TEST_F(Eigenschaftenersetzen, DialogListsScopesAndOk) {
  kv::edit::TEigenschaftendialog d;
  kv::edit::TEigenschaftendialog::Quellen q;
  q.linienstile = {"a", "b"};
  // the pictures go with their lists: two line styles, five guide-line styles
  q.linienstilbilder = {kv::platform::Image(12, 4), kv::platform::Image(12, 4)};
  q.hilfslinienstilbilder.assign(5, kv::platform::Image(7, 3));
  q.schraffuren = {"Alt()K"};
  q.fehlendeschraffuren = {"Fehlt"};
  q.bildtexturen = {"/t/Holz.bmp"};
  d.FormShow(q);
  EXPECT_EQ(d.schraffursuche, (std::vector<std::string>{"Alt()K", "Fehlt", "ohne Schraffur (massiv gefüllt)"}));
  EXPECT_EQ(d.textursuche, (std::vector<std::string>{"Holz", "ohne Textur (massiv gefüllt)"}));
  EXPECT_EQ(d.linienstilbilder.size(), 2u);
  d.ComboBox6Change(2);
  EXPECT_EQ(d.linienstile.size(), 5u);
  ASSERT_EQ(d.linienstilbilder.size(), 5u);
  EXPECT_EQ(d.linienstilbilder[4].width(), 7);
  d.ComboBox6Change(3);
  EXPECT_EQ(d.linienstile, q.linienstile);
  ASSERT_EQ(d.linienstilbilder.size(), 2u);
  EXPECT_EQ(d.linienstilbilder[1].width(), 12);
  EXPECT_EQ(d.schrifthoehepruefen("30"), "25");

  d.schraffurindex = {0, 1};  // "Alt()K" by "ohne Schraffur"
  d.auftrag.schraffurbereich = 2;  // "Kurven"
  EXPECT_TRUE(d.BitBtn2Click());
  int32_t spline = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[size_t(i)] == artSpline) spline = i;
  EXPECT_EQ(satz(Polygonliste, spline).schraffur, "");
}
