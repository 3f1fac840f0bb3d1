#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "messflaechen_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using Punkte = std::vector<std::pair<int32_t, int32_t>>;

struct Flaechentest : test::Messflaechenumgebung {
  void wahl(bool umfang, bool putz, const std::string& dicke = "2") {
    el("CheckBox17").Checked = umfang;
    el("CheckBox26").Checked = putz;
    el("FSpinEdit21").Text = dicke;
  }
  // Clicks the corners with a move before each, as the mouse does.
  void polygonklicken(const Punkte& p) {
    ersterklick(313, p[0].first, p[0].second);
    for (size_t k = 1; k < p.size(); ++k) {
      bewegen(p[k].first + 7, p[k].second + 3);
      klicken(p[k].first, p[k].second);
    }
  }
};

TEST(Flaechenmessen, FlaecheUndUmfangKonkaverUndGelochterPolygone) {
  struct Fall {
    const char* name;
    Punkte ecken;
    std::string flaeche, umfang;
  };
  // zoom 2: every pixel is 2 mm
  const std::vector<Fall> faelle = {
      {"L-Form", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, "30000 mm²", "800 mm"},
      // a square with a square hole, reached over a bridge that is walked twice
      {"Loch",
       {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 100}, {50, 100}, {50, 150}, {150, 150}, {150, 50}, {50, 50},
        {50, 100}, {0, 100}},
       "120000 mm²",
       "2600 mm"},
      // crossed: the trapezoid sums of both halves cancel; the perimeter's
      // 965.685 rounds to the even hundredth
      {"gekreuzt", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, "0 mm²", "965,68 mm"},
  };
  for (const Fall& f : faelle) {
    Flaechentest t;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Zoomfaktor = 2;
    t.wahl(true, false);
    t.polygonklicken(f.ecken);
    ASSERT_EQ(Klick2, 1) << f.name;
    EXPECT_EQ(core::Punktanzahl, f.ecken.size()) << f.name;
    ASSERT_TRUE(flaechenmessen_beenden()) << f.name;
    EXPECT_EQ(Flaechentext, f.flaeche) << f.name;
    EXPECT_EQ(Umfangtext, f.umfang) << f.name;
    EXPECT_EQ(Klick5, 1) << f.name;
    EXPECT_EQ(Klick2, 0) << f.name;
    // every rubber band came off the screen again
    EXPECT_EQ(t.gesetztepixel(), 0) << f.name;
  }
}

TEST(Flaechenmessen, ArchitektenstilUndPutzabzugImRechteckmodus) {
  struct Fall {
    double einheit;
    const char* text;
    int32_t breite, hoehe;  // pixels at zoom 20 (20 mm each)
    std::string flaeche, umfang, wohnflaeche;
  };
  const std::vector<Fall> faelle = {
      {0.001, "m", 200, 150, "12,00 m²", "14,00 m", "11,72 m²"},  // 3.96 × 2.96 = 11.7216
      {0.001, "m", 250, 125, "12,50 m²", "15,00 m", "12,20 m²"},  // 12.5 − 15 × 0.02 + 4 × 0.02²
      {0.001, "m", 175, 175, "12,25 m²", "14,00 m", "11,97 m²"},  // 3.46² = 11.9716
      {0.1, "cm", 200, 150, "12,00 m²", "14,00 m", "11,72 m²"},   // centimetres become square metres
  };
  for (const Fall& f : faelle) {
    Flaechentest t;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Zoomfaktor = 20;
    Nachkommastellen = 4;
    Einheitenfaktor = f.einheit;
    Einheitentext = f.text;
    Rechteckmodus = 1;
    t.wahl(true, true);
    t.ersterklick(313, 10, 10);
    t.bewegen(50, 50);
    t.klicken(10 + f.breite, 10 + f.hoehe);
    EXPECT_EQ(core::Punktanzahl, 5);
    EXPECT_EQ(Klick5, 1);
    EXPECT_EQ(Flaechentext, f.flaeche) << f.breite << "x" << f.hoehe << " " << f.text;
    EXPECT_EQ(Umfangtext, f.umfang) << f.breite << "x" << f.hoehe << " " << f.text;
    EXPECT_EQ(Wohnflaechentext, f.wohnflaeche) << f.breite << "x" << f.hoehe << " " << f.text;
    EXPECT_EQ(t.gesetztepixel(), 0);
  }
}

// The label is one text of one undo step; its lines follow the panel's boxes.
TEST(Flaechenmessen, BeschriftungIstEinUndoschritt) {
  struct Fall {
    bool umfang, putz;
    std::vector<std::string> zeilen;
  };
  const std::vector<Fall> faelle = {
      {false, false, {"ca. 12,00 m² netto"}},  // texts before and after the number only here
      {true, false, {"F: 12,00 m²", "U: 14,00 m"}},
      {false, true, {"F: ca. 12,00 m² netto", "WFl: 11,72 m²"}},  // perimeter measured, not shown
      {true, true, {"F: 12,00 m²", "U: 14,00 m", "WFl: 11,72 m²"}},
  };
  for (const Fall& f : faelle) {
    Flaechentest t;
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Zoomfaktor = 20;
    Nachkommastellen = 4;
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
    Vortextaktiv = Nachtextaktiv = 1;
    Messfunktionsfarbe = 0x123456;
    Masstexthoehe = 100;  // a measurable text at zoom 20
    Rechteckmodus = 1;
    t.wahl(f.umfang, f.putz);
    t.ersterklick(313, 10, 10);
    t.klicken(210, 160);
    ASSERT_EQ(Klick5, 1);
    t.bewegen(100, 200);
    t.bewegen(120, 220);
    EXPECT_GT(t.gesetztepixel(), 0);  // the label's box follows the mouse

    const int8_t schritt = core::Undoschritt;
    const int32_t vorher = core::Objektanzahl;
    t.klicken(120, 220);
    EXPECT_EQ(t.gesetztepixel(), 0);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Klick5, 0);
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    const int32_t i = core::Objektanzahl;
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    EXPECT_EQ(core::Erstellstufe[i], core::Undoschritt);
    ASSERT_EQ(core::holeobjektart(i), core::artText);
    const core::Tfliestextdaten& s = core::textsatz(i);
    ASSERT_EQ(s.zeilenanzahl, f.zeilen.size());
    for (size_t k = 0; k < f.zeilen.size(); ++k) EXPECT_EQ(s.zeilen[k + 1], f.zeilen[k]);
    EXPECT_DOUBLE_EQ(s.x, 120 * 20.0);
    EXPECT_DOUBLE_EQ(s.y, 220 * 20.0);
    EXPECT_EQ(s.ausrichtung, 4);
    EXPECT_EQ(s.farbe, 0x123456);
    EXPECT_FLOAT_EQ(s.rahmenbreite, float(Textbreite * 20.0));
    EXPECT_GT(Textbreite, 0);
    EXPECT_TRUE(Eingabetext.empty());
    ASSERT_FALSE(t.gezeichnet.empty());
    EXPECT_EQ(t.gezeichnet.back().first, i);
    // one undo takes the label away again
    core::undoausfuehren();
    EXPECT_FALSE(core::imzeichnungsstand(i));
  }
}

}  // namespace
}  // namespace kv::tools
