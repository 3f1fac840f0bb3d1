// The title block of the tributary-area report drawn from the print-form
// settings: frame, shadow, placeholders, header texts, project line and
// footer at their sheet-relative places, on a sheet away from the origin and
// at a zoom other than 1.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "macro/maschine.h"
#include "modulumgebung.h"
#include "structural/schriftfeld.h"

namespace kv::test {
namespace {

// Draws the report's title block from macro settings and compares the resulting objects with
// places measured from the sheet's corner. A test changes settings through setze, calls
// schriftfeldzeichnen and collects the drawing with inhalt; hat and ort then look up lines,
// rectangles and text positions. Settings must be written before drawing, and inhalt must be
// called again after each change to the drawing, because it holds pointers to the stored texts.
class Schriftfeldtest : public Modultest {
 protected:
  void SetUp() override {
    Modultest::SetUp();
    macro::frischerlauf();
    blatt({1500, -800, 100, 860});
    // These three values must follow blatt, which sets a zoom and view origin of its own.
    global::Zoomfaktor = 2.5;
    global::Bildursprungx = 1234;
    global::Bildursprungy = -55;
    // Distinctive pen, line style and colour, so that a test can tell whether drawing the block
    // gave them back.
    global::Zeichenstift = 7;
    global::Zeichenlinienstil = 3;
    global::Zeichenfarbe = 0x123456;
    setze("qs_seitenkopf", "1");
    setze("qs_ppinkopf", "0");
    setze("qs_grafikdruck", "0");
    setze("qs_programmdruck", "0");
    setze("qs_fusszeile", "0");
    setze("qs_seitenkopftext1", "Kopf eins");
    setze("qs_seitenkopftext2", "Kopf zwei");
    // One size is written with a comma and the other with a point; both have to be read as
    // numbers.
    setze("qs_schriftgroesse1", "2,7");
    setze("qs_schriftgroesse2", "4.05");
    setze("qs_projektname", "Halle");
    setze("qs_position", "P7");
  }
  // Looks the variable up by name, as the setter wants its number. A name that is not in the table
  // sets nothing and raises no error, so a misspelt one shows only in later expectations.
  static void setze(const std::string& name, const std::string& wert) {
    const auto& namen = macro::systemvariablennamen();
    for (size_t z = 0; z < namen.size(); ++z)
      if (namen[z] == name) macro::systemvariablesetzen(int32_t(z), wert);
  }
  // Sheet-relative lines, rectangles (as corner pairs) and texts of the drawing.
  struct Inhalt {
    std::vector<std::array<double, 4>> linien, rechtecke;
    // Keyed by the text's first line; of two texts with the same first line, the later one wins.
    std::map<std::string, const core::Tfliestextdaten*> texte;
  };
  static Inhalt inhalt() {
    Inhalt n;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      // Counts only what belongs to the present drawing state, which the check after the undo
      // relies on.
      if (!core::imzeichnungsstand(i)) continue;
      if (core::Objektart[i] == core::artLinie) {
        const auto& s = core::liniensatz(i);
        n.linien.push_back({s.x1 - global::Blattx, s.y1 - global::Blatty, s.x2 - global::Blattx, s.y2 - global::Blatty});
      } else if (core::Objektart[i] == core::artPolygon) {
        const auto& s = core::polygonsatz(i);
        // Corners 0 and 2 lie opposite each other and are enough for an upright rectangle.
        n.rechtecke.push_back({s.punktex[0] - global::Blattx, s.punktey[0] - global::Blatty,
                               s.punktex[2] - global::Blattx, s.punktey[2] - global::Blatty});
      } else if (core::Objektart[i] == core::artText) {
        // Text lines are counted from 1, so zeilen[1] is the first.
        n.texte[core::textsatz(i).zeilen[1]] = &core::textsatz(i);
      }
    }
    return n;
  }
  // Compares end points in order, so a line drawn the other way round does not match. The small
  // tolerance absorbs rounding from subtracting the sheet's corner.
  static bool hat(const std::vector<std::array<double, 4>>& liste, std::array<double, 4> a) {
    for (const auto& l : liste)
      if (std::fabs(l[0] - a[0]) < 1e-9 && std::fabs(l[1] - a[1]) < 1e-9 && std::fabs(l[2] - a[2]) < 1e-9 &&
          std::fabs(l[3] - a[3]) < 1e-9)
        return true;
    return false;
  }
  static std::array<double, 2> ort(const core::Tfliestextdaten* t) {
    return {t->x - global::Blattx, t->y - global::Blatty};
  }
};

TEST_F(Schriftfeldtest, RahmenMitSchattenUndPlatzhaltern) {
  ASSERT_TRUE(structural::schriftfeldzeichnen("Lasteinzug", "2.1"));
  const Inhalt n = inhalt();
  EXPECT_EQ(n.linien.size(), 4u);
  EXPECT_TRUE(hat(n.linien, {20, 5, 411, 5}));
  EXPECT_TRUE(hat(n.linien, {411, 5, 411, 23}));
  EXPECT_TRUE(hat(n.linien, {411, 23, 20, 23}));
  EXPECT_TRUE(hat(n.linien, {20, 23, 20, 5}));
  ASSERT_EQ(n.rechtecke.size(), 2u);
  // The shadow is 2 units wide and set off from the frame: the lower strip starts 2 units in from
  // the left, the right one 3 units below the top.
  EXPECT_TRUE(hat(n.rechtecke, {22, 23, 411, 25}));
  EXPECT_TRUE(hat(n.rechtecke, {411, 8, 413, 25}));
  ASSERT_TRUE(n.texte.count("$Blattname"));
  EXPECT_EQ(ort(n.texte.at("$Blattname")), (std::array<double, 2>{386, 6}));
  EXPECT_EQ(ort(n.texte.at("$ProjDatum")), (std::array<double, 2>{386, 16}));
  EXPECT_EQ(ort(n.texte.at("Kopf eins")), (std::array<double, 2>{23, 6}));
  EXPECT_EQ(ort(n.texte.at("Kopf zwei")), (std::array<double, 2>{23, 13}));
  // The setting is divided by 1.35 to give the text height: 2.7 / 1.35 = 2 and 4.05 / 1.35 = 3.
  EXPECT_NEAR(n.texte.at("Kopf eins")->texthoehe, 2.0, 1e-6);
  EXPECT_NEAR(n.texte.at("Kopf zwei")->texthoehe, 3.0, 1e-6);
  // The programme line is switched off in SetUp, so its text must be missing.
  EXPECT_EQ(n.texte.count("Lasteinzug - (V.2.1)"), 0u);
  // Both limits are relative to the sheet: its corner at y = -800 does not enter, and without a
  // footer the lower limit is the sheet height, 297.
  EXPECT_EQ(global::Schriftfeldunten, 28);
  EXPECT_EQ(global::Fusszeileoben, 297);
  // the drawing settings are given back, and the block is one undo step
  EXPECT_EQ(global::Zeichenstift, 7);
  EXPECT_EQ(global::Zeichenlinienstil, 3);
  EXPECT_EQ(global::Zeichenfarbe, 0x123456);
  core::undoausfuehren();
  EXPECT_TRUE(inhalt().linien.empty());
  EXPECT_TRUE(inhalt().texte.empty());
}

TEST_F(Schriftfeldtest, ArtenProjektzeileFusszeileUndProgrammzeile) {
  struct Fall {
    std::string kopf, projekt, programm, fuss, fett2;
    size_t linien, rechtecke;
    double unten, fussoben;
    std::array<double, 2> kopf1, kopf2;
  };
  // Header "7" draws neither frame nor shadow and leaves the upper limit at 0, yet the header
  // texts still appear. In the last case the programme line takes the place at y = 6 and pushes
  // the header texts down to 12 and 18.
  const Fall faelle[] = {
      {"3", "1", "0", "0", "0", 7, 2, 30, 297, {23, 6}, {23, 13}},
      {"7", "0", "0", "0", "0", 0, 0, 0, 297, {23, 6}, {23, 13}},
      {"2", "0", "1", "1", "1", 8, 0, 28, 278, {23, 12}, {23, 18}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.kopf);
    // Each case starts from an empty drawing; otherwise the objects of the case before would be
    // counted too.
    leerezeichnungimschritt1();
    setze("qs_seitenkopf", f.kopf);
    setze("qs_ppinkopf", f.projekt);
    setze("qs_programmdruck", f.programm);
    setze("qs_fusszeile", f.fuss);
    setze("qs_fett2", f.fett2);
    setze("qs_kursiv1", "1");
    ASSERT_TRUE(structural::schriftfeldzeichnen("Lasteinzug", "3"));
    const Inhalt n = inhalt();
    EXPECT_EQ(n.linien.size(), f.linien);
    EXPECT_EQ(n.rechtecke.size(), f.rechtecke);
    EXPECT_EQ(global::Schriftfeldunten, f.unten);
    EXPECT_EQ(global::Fusszeileoben, f.fussoben);
    EXPECT_EQ(ort(n.texte.at("Kopf eins")), f.kopf1);
    EXPECT_EQ(ort(n.texte.at("Kopf zwei")), f.kopf2);
    // The format string holds one character for each of the nine letters and spaces in "Kopf
    // eins"; italic alone gives '2', bold alone '1', neither '0'.
    EXPECT_EQ(n.texte.at("Kopf eins")->formate[1], std::string(9, '2'));
    EXPECT_EQ(n.texte.at("Kopf zwei")->formate[1], std::string(9, f.fett2 == "1" ? '1' : '0'));
    if (f.kopf == "3") {
      // The project line makes the block 5 units taller: the frame's lower edge moves from 23 to
      // 28 and the shadow's from 25 to 30.
      EXPECT_TRUE(hat(n.rechtecke, {22, 28, 411, 30}));
      EXPECT_TRUE(hat(n.rechtecke, {411, 8, 413, 30}));
      EXPECT_EQ(ort(n.texte.at("Projekt: Halle     Position: P7")), (std::array<double, 2>{23, 23.5}));
    }
    if (f.fuss == "1") {
      // The footer box spans 278 to 284, and its upper edge is the value expected in
      // Fusszeileoben.
      EXPECT_TRUE(hat(n.linien, {20, 284, 411, 284}));
      EXPECT_TRUE(hat(n.linien, {411, 278, 20, 278}));
      EXPECT_EQ(ort(n.texte.at("Projekt: Halle")), (std::array<double, 2>{23, 279.5}));
      EXPECT_EQ(ort(n.texte.at("Position: P7")), (std::array<double, 2>{358, 279.5}));
      EXPECT_EQ(ort(n.texte.at("Lasteinzug - (V.3)")), (std::array<double, 2>{23, 6}));
    }
  }
}

TEST_F(Schriftfeldtest, LeererSeitenkopfMeldetUndZeichnetNichts) {
  // Unlike the number "7" above, an empty header setting is refused: the call returns false, shows
  // one message and leaves the drawing empty.
  setze("qs_seitenkopf", "");
  EXPECT_FALSE(structural::schriftfeldzeichnen("Lasteinzug", "1"));
  EXPECT_EQ(core::Objektanzahl, 0);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("kein gültiger"), std::string::npos);
}

TEST_F(Schriftfeldtest, TextbreiteUndFormatzeichen) {
  structural::schriftfeldtext("0123456789", "Arial", 10, 10, 2.6, 0, 0);
  // The frame width is stored as a whole number, here 17 for ten characters at size 2.6.
  EXPECT_EQ(core::textsatz(core::Objektanzahl).rahmenbreite, 17);
  EXPECT_EQ(core::textsatz(core::Objektanzahl).ausrichtung, 4);
  structural::schriftfeldtext2("Größe", "Arial", 10, 20, 33.4, 2, 5, 0);
  // The width passed in, 33.4, is likewise stored without its fraction.
  EXPECT_EQ(core::textsatz(core::Objektanzahl).rahmenbreite, 33);
  EXPECT_EQ(core::textsatz(core::Objektanzahl).ausrichtung, 2);
  // Five format characters for five letters: "ö" and "ß" count once each, however many bytes they
  // take.
  EXPECT_EQ(core::textsatz(core::Objektanzahl).formate[1], "55555");
  EXPECT_EQ(structural::formatzeichen(7), '7');
  // Values from 10 on continue with letters, so that a format always fits in one character.
  EXPECT_EQ(structural::formatzeichen(10), 'A');
}

}  // namespace
}  // namespace kv::test
