/*
 * Runs whole exchange files, built in memory as lists of lines, through the reader and checks the
 * drawing, tables and messages that come out. kopf() gives a valid start up to the data marker,
 * mit() appends records, and lesen() joins the lines and hands them to mbaladenausdaten. The
 * reader works on global state, which the fixture sets before each test and puts back after. With
 * Zeichnensperre at 0 the file is opened as a new drawing, with 1 it is merged into the open one.
 * Opening the header's 420 by 297 sheet adds its corner (4790, 3852) to the file's coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/fenster_dienste.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/zahlformat.h"
#include "core/objektdaten.h"
#include "files/ladeabbruch.h"
#include "files/vazleser.h"
#include "core/projektdaten.h"
#include "platform/codepage.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/png.h"
#include "core/sichttransformation.h"
#include "../platform/tempordner.h"
#include "dokumentgrundstand.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::files;

namespace {

using Zeilen = std::vector<std::string>;

// The last line is ended too, and an empty string becomes an empty line, which the format uses to
// close lists.
std::string verbinden(const Zeilen& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += z + "\r\n";
  return s;
}

// Header, pens, a layer list and the dimension block up to "***Daten***".
// Layer 1 "Erdgeschoss" (scale 100 = the drawing's) with sub-layers "Wände"
// and "Möbel", layer 2 "Dach" (scale 50) with "Sparren".
Zeilen kopf(int breite = 420, int hoehe = 297) {
  // Tests overwrite entries by position: 0 is the file mark, 1 the version line, 3 the sheet
  // width. New lines belong after these.
  Zeilen z = {"MB", "V 2.00", "Blattformat", std::to_string(breite), std::to_string(hoehe), "Stifte", "24"};
  for (int k = 0; k < 24; ++k) z.push_back("0.25");
  // The 2 after Planteile is the display mode, not a count. A layer gives name, selected flag,
  // scale, mode and current sub-layer, then pairs of sub-layer name and flag up to an empty line;
  // a further empty line ends the layer list, and 1, 2 name the current layer and sub-layer. The
  // literal for Möbel is split because b and e would be read as part of the hex escape.
  Zeilen rest = {"Planteile", "2",
                 "Erdgeschoss", "-1", "100", "1", "2", "W\xE4nde", "-1", "M\xF6" "bel", "0", "",
                 "Dach", "0", "50", "2", "1", "Sparren", "-1", "",
                 "", "1", "2",
                 "Bemassung", "2", "0,1", "-1", "0", "0", "100", "-1", "0", "-1", "0", "0", "-1",
                 "***Daten***"};
  z.insert(z.end(), rest.begin(), rest.end());
  return z;
}

Zeilen mit(Zeilen a, const Zeilen& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Puts the reader's global state into a known shape and replaces its hooks with quiet ones. The
// guards are members, so they are built before SetUp and act after TearDown has emptied the
// drawing and put the hooks back.
class VazLeser : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Dokumentgrundstand dokument_;      // and the layer tables and hatch names a read sets
  kv::test::Globalsicherung sicherung_;         // and the load's flags
  void SetUp() override {
    sicherung_.sichern(Ladefehler, Allesverwerfen, Folgendesverwerfen, Zeichnensperre);
    kv::test::leerezeichnung(1, 1, 3, 1);
    altertrenner_ = dezimaltrennzeichen();
    setzedezimaltrennzeichen('.');
    // The sheet is centred in this area, so the expected corner follows from it: (10000 - 420) / 2
    // = 4790.
    Zeichnungsbreite = 10000;
    Zeichnungshoehe = 8000;
    Zeichnensperre = 0;
    Zeichenfarbe = 77;
    Zoomfaktor = 2.5;
    // Differs from the 420 by 297 of kopf(), which shows whether a header was applied.
    Blattbreite = 297;
    Blatthoehe = 210;
    // Layers and sub-layers count from 1 to 250. A leftover name would look like a used layer and
    // shift where a merge puts its own.
    for (int i = 1; i <= 250; ++i) {
      Planteilname[i].clear();
      Planteilmassstab[i] = 0;
      for (int j = 1; j <= 250; ++j) Folienname[i][j].clear();
    }
    // Saved before the close hook is replaced. The new hook counts calls through this fixture's
    // address, so TearDown must put the old table back before the object goes.
    alt_ = vazleserdienste();
    vazleserdienste().zeichnungschliessen = [this] { ++geschlossen_; };
    ladenabbruchzeigen = nullptr;
    // Keeps the real keyboard out of the tests; with a null hook the reader asks the platform's
    // key table.
    escgedrueckt = [] { return false; };
  }
  void TearDown() override {
    kv::core::zeichnungleeren();
    vazleserdienste() = alt_;
    escgedrueckt = nullptr;
    ladenabbruchzeigen = nullptr;
    Zeichnensperre = 0;
    setzedezimaltrennzeichen(altertrenner_);
  }

  void lesen(const Zeilen& z) { mbaladenausdaten(verbinden(z)); }

  kv::platform::MessageBoxRecorder meldungen_;
  Vazleserdienste alt_;
  int geschlossen_ = 0;
  char altertrenner_ = '.';
};

TEST_F(VazLeser, TablesOnlyGiveAnEmptyDrawingWithTheFilesSettings) {
  lesen(mit(kopf(420, 297), {"Z"}));
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_TRUE(meldungen_.shown.empty());
  EXPECT_EQ(Objektanzahl, 0);
  EXPECT_EQ(Blattbreite, 420);
  EXPECT_EQ(Blatthoehe, 297);
  EXPECT_EQ(Blattx, 4790);
  EXPECT_EQ(Blatty, 3852);  // 3851.5 to the even neighbour
  EXPECT_DOUBLE_EQ(Bezugspunktx, 4810);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 3852 + 297 - 20);
  EXPECT_EQ(Anzeigemodus, 2);
  EXPECT_EQ(Planteilname[1], "Erdgeschoss");
  EXPECT_EQ(Planteilauswahl[1], 1);
  EXPECT_EQ(Planteilmassstab[1], 0);  // equal to the drawing scale: follows it
  EXPECT_EQ(Planteilmassstab[2], 50);
  EXPECT_EQ(Planteilfolie[1], 2);
  EXPECT_EQ(Folienname[1][1], "W\xC3\xA4nde");
  EXPECT_EQ(Folienauswahl[1][1], 1);
  EXPECT_EQ(Folienname[1][2], "M\xC3\xB6" "bel");
  EXPECT_EQ(Folienauswahl[1][2], 0);
  EXPECT_EQ(Folienname[2][1], "Sparren");
  EXPECT_EQ(Folienmodus[2], 2);
  EXPECT_TRUE(Planteilname[3].empty());
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(Masseinheit, 2);
  EXPECT_EQ(Einheitentext, "cm");
  EXPECT_DOUBLE_EQ(Einheitenfaktor, 0.1);
  EXPECT_EQ(Toleranzplusminus, 1);
  EXPECT_EQ(Einheitanzeigen, 1);
  EXPECT_EQ(ZeichenR, 1);
  EXPECT_EQ(Gradzeichen, 1);
  EXPECT_DOUBLE_EQ(Massstab, 100);
  // The user's attributes and the view scale come back.
  EXPECT_EQ(Zeichenfarbe, 77);
  EXPECT_DOUBLE_EQ(Zoomfaktor, 2.5);
  EXPECT_EQ(Ladevorgang, 0);
}

TEST_F(VazLeser, LinesTakeTheAttributeStateAndLandOnTheSheet) {
  // Entries of the drawing before (opening the new undo step may remove them).
  for (int i = 1; i <= 2; ++i) {
    linieanlegen(1, 0, 0, 0, 1, 1, 0);
    setzeerstellstempel(i, 1);
  }
  Undoschritt = 1;
  // C, P, S, H and E set colour, pen, style, layer and sub-layer for the records that follow them.
  // Pen 200 is kept as the signed byte -56. Only the Q line itself is passed over, so Z is still
  // recognised.
  lesen(mit(kopf(), {"C", "255", "P", "200", "S", "2", "H", "2", "E", "1",
                     "L", "10", "20", "30", "40",
                     "W", "1", "2", "3", "4",
                     "O", "1", "2", "3", "4",
                     "R", "1,5", "2", "3", "4",
                     "Q",                         // no record: skipped
                     "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  // The read entries are the last four (what becomes of the old one is the
  // undo step's business); each is stamped with the new step.
  const int32_t a = Objektanzahl - 4;
  ASSERT_GE(a, 0);
  const uint8_t arten[] = {artLinie, artWandumriss, artWandlinie, artLinie};
  for (int k = 1; k <= 4; ++k) {
    const int32_t i = a + k;
    EXPECT_EQ(holeobjektart(i), arten[k - 1]) << k;
    const tliniendaten& s = liniensatz(i);
    EXPECT_EQ(s.farbe, 255);
    EXPECT_EQ(s.stift, -56);
    EXPECT_EQ(s.linienart, 2);
    EXPECT_EQ(s.planteil, 2);
    EXPECT_EQ(s.folie, 1);
    EXPECT_EQ(holeerstellstempel(i), Undoschritt);
    EXPECT_EQ(holemarkierung(i), 0);
  }
  // Opening a file ends at step 1 again, whereas a merge moves on to a step of its own.
  EXPECT_EQ(Undoschritt, 1);
  EXPECT_DOUBLE_EQ(liniensatz(a + 1).x1, 4790 + 10);
  EXPECT_DOUBLE_EQ(liniensatz(a + 1).y1, 3852 + 20);
  EXPECT_DOUBLE_EQ(liniensatz(a + 1).x2, 4790 + 30);
  EXPECT_DOUBLE_EQ(liniensatz(a + 1).y2, 3852 + 40);
  EXPECT_DOUBLE_EQ(liniensatz(a + 4).x1, 4790 + 1.5);
  // The file's layer state ends with the file.
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(aktuelleFolie, 2);
}

TEST_F(VazLeser, ObjectsBeforeTheFirstLayerRecordGetLayerByteZero) {
  lesen(mit(kopf(), {"L", "0", "0", "1", "1", "Z"}));
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(liniensatz(1).planteil, 0);
}

TEST_F(VazLeser, ClosedShapesWithFillLinesAndHatchRotation) {
  // Here B, K and F are outlines; b, f, a and k are filled and carry three more lines: hatch name
  // or Alpha value, border flag, second colour. A C record below zero sets the hatch rotation, -45
  // for 45 and -360 for 0; otherwise it sets the colour. The count of a point list is taken from
  // the start of its line, so 2 Punkte is two.
  lesen(mit(kopf(), {
      "S", "3",
      "B", "100", "50", "10", "5", "0", "90", "30",                       // 1 arc
      "C", "-45",
      "b", "0", "0", "7", "7", "0", "360", "0", "Ziegel", "-1", "12345",  // 2 filled circle
      "C", "-360",
      "f", "3", "0", "0", "10.5", "0", "0", "10", "Alpha128", "0", "0",   // 3 filled polygon
      "C", "-30", "C", "4",
      "a", "2 Punkte", "1", "1", "2", "2", "Beton", "0", "0",             // 4 filled spline
      "K", "0", "0", "1", "1", "2", "2", "3", "3",                        // 5 Bézier
      "k", "0", "0", "1", "1", "2", "2", "3", "3", "Alphaxx", "-1", "9",  // 6 filled Bézier
      "F", "2", "0", "0", "5", "5",                                       // 7 polygon
      "B", "0", "0", "0", "5", "0", "90", "0",                            // zero radius: nothing
      "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  ASSERT_EQ(Objektanzahl, 7);
  const double bx = 4790, by = 3852;

  const tbogendaten& b1 = bogensatz(1);
  EXPECT_DOUBLE_EQ(b1.mx, bx + 100);
  EXPECT_DOUBLE_EQ(b1.rx, 10);
  EXPECT_DOUBLE_EQ(b1.ry, 5);
  EXPECT_FLOAT_EQ(b1.drehung, 30);
  EXPECT_EQ(b1.linienart, 3);
  EXPECT_TRUE(b1.schraffur.empty());

  const tbogendaten& b2 = bogensatz(2);
  // Filled shapes store -1 in place of the style 3 set by S.
  EXPECT_EQ(b2.linienart, -1);
  EXPECT_EQ(b2.schraffur, "Ziegel");
  EXPECT_FLOAT_EQ(b2.schraffurdrehung, 45);
  EXPECT_EQ(b2.mitrand, 1);
  EXPECT_EQ(b2.farbe2, 12345);

  const Tpolygondaten& p3 = polygonsatz(3);
  EXPECT_EQ(holeobjektart(3), artPolygon);
  EXPECT_EQ(p3.linienart, -1);
  // Three points were given and the fourth closes the shape; the open F below keeps its two.
  EXPECT_EQ(p3.anzahl, 4);  // closed
  EXPECT_DOUBLE_EQ(p3.punktex[1], bx + 10.5);
  EXPECT_EQ(p3.transparenz, 128);
  EXPECT_TRUE(p3.schraffur.empty());
  EXPECT_FLOAT_EQ(p3.schraffurdrehung, 0);

  const Tpolygondaten& p4 = polygonsatz(4);
  EXPECT_EQ(holeobjektart(4), artSpline);
  EXPECT_EQ(p4.farbe, 4);
  EXPECT_EQ(p4.schraffur, "Beton");
  EXPECT_FLOAT_EQ(p4.schraffurdrehung, 30);  // a colour record keeps the rotation
  EXPECT_DOUBLE_EQ(p4.punktey[0], by + 1);

  const Tbezierdaten& k5 = beziersatz(5);
  EXPECT_DOUBLE_EQ(k5.x1, bx + 0);
  EXPECT_DOUBLE_EQ(k5.x2, bx + 1);
  EXPECT_DOUBLE_EQ(k5.x3, bx + 2);
  EXPECT_DOUBLE_EQ(k5.x4, bx + 3);
  EXPECT_EQ(k5.linienart, 3);
  const Tbezierdaten& k6 = beziersatz(6);
  EXPECT_EQ(k6.linienart, -1);
  EXPECT_EQ(k6.transparenz, 0);  // "Alpha" without a number
  EXPECT_TRUE(k6.schraffur.empty());
  EXPECT_EQ(k6.mitrand, 1);
  EXPECT_EQ(k6.farbe2, 9);

  EXPECT_EQ(polygonsatz(7).linienart, 3);  // back to the file's style after the filled shapes
  EXPECT_EQ(polygonsatz(7).anzahl, 2);
}

TEST_F(VazLeser, TextsDimensionsGroupsAndGradients) {
  // The empty line after Zweite does not shift the pairs of text and format: 000000 is still its
  // format and Dritte the third line.
  lesen(mit(kopf(), {
      "G", "0", "0", "10", "10", "T\xFCr",
      "D", "5", "6", "3.5", "1000", "15", "Arial", "0", "3",
      "Erste", "00000", "Zweite", "", "000000", "Dritte", "000000",
      "Y",
      "T", "1", "2", "2.5", "0", "0", "0", "0", "0", "0", "0", "0", "Ma\xDF", "Courier",
      "M", "0", "0", "100", "0", "0", "10", "50", "12", "3", "0", "0", "1234", "1", "0", "Arial", "3.5", "2",
      "2.5", "1", "1", "2", "3",
      "V", "3", "0", "255", "65280", "0", "0", "1", "0", "1", "1",
      "Y",  // no group open: ignored
      "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  // Group start, text, group end, the T text and the dimension; V and the second Y add nothing.
  ASSERT_EQ(Objektanzahl, 5);
  EXPECT_EQ(holeobjektart(1), artGruppenanfang);
  EXPECT_EQ(gruppensatz(1).name, "T\xC3\xBCr");
  EXPECT_EQ(holeobjektart(2), artText);
  EXPECT_EQ(holeobjektart(3), artGruppenende);
  const Tfliestextdaten& t = textsatz(2);
  EXPECT_EQ(t.zeilenanzahl, 3);
  EXPECT_EQ(t.zeilen[1], "Erste");
  EXPECT_EQ(t.zeilen[2], "Zweite");  // the adder cleans the carriage return
  EXPECT_EQ(t.formate[2], "000000");
  EXPECT_EQ(t.zeilen[3], "Dritte");
  EXPECT_EQ(t.ausrichtung, 4);
  EXPECT_FLOAT_EQ(t.texthoehe, 3.5);
  EXPECT_FLOAT_EQ(t.winkel, 15);
  EXPECT_DOUBLE_EQ(t.x, 4790 + 5);
  const Tfliestextdaten& t4 = textsatz(4);
  EXPECT_EQ(t4.zeilenanzahl, 1);
  EXPECT_EQ(t4.zeilen[1], "Ma\xC3\x9F");
  // One digit for each of the three characters, though the text takes four bytes in UTF-8.
  EXPECT_EQ(t4.formate[1], "000");
  EXPECT_EQ(t4.schriftart, "Courier");
  EXPECT_EQ(t4.ausrichtung, 4);
  // Group frame from its members (moved with them).
  EXPECT_GT(gruppensatz(1).x1, 4790);  // the text's frame, moved onto the sheet with it
  EXPECT_LT(gruppensatz(1).x1, 4800);
  const tmessdaten& m = bemassungssatz(5);
  EXPECT_EQ(m.art, 3);
  EXPECT_DOUBLE_EQ(m.x2, 4790 + 100);
  EXPECT_DOUBLE_EQ(m.x4, 4790 + 50);
  // The file has point 4 at (50, 12) and point 3 at (0, 10): x stays, y goes from 12 to 10.
  EXPECT_DOUBLE_EQ(m.y4, 3852 + 10);  // point 4 aligned to point 3 (horizontal line)
  EXPECT_DOUBLE_EQ(m.textx, 0);      // automatic placement stays automatic
  EXPECT_EQ(m.masstext, "1234");
  EXPECT_EQ(m.schriftart, "Arial");
  EXPECT_EQ(m.nachkommastellen, 2);
  EXPECT_FLOAT_EQ(m.pfeilgroesse, 2.5);
  // The gradient adds nothing but fills the exchange area.
  EXPECT_EQ(Objektfarbe, 255);
  EXPECT_EQ(Objektfuellfarbe, 65280);
}

TEST_F(VazLeser, OlderVersionLineChangesTextsAndDimensionTexts) {
  Zeilen z = kopf();
  z[1] = "***Parameter***";
  // The dimension has the same fields as under V 2.00, so its 1234 is still read and only then
  // dropped; leaving it unread would shift the fields after it.
  lesen(mit(z, {"D", "0", "0", "2", "1000", "0", "Arial", "1", "2",
                "", "x", "y",  // empty line: a blank line, the next two lines skipped
                "zwei", "0000",
                "M", "0", "0", "100", "0", "0", "10", "100", "10", "3", "0", "0", "1234", "1", "0", "Arial", "3.5",
                "2", "2.5", "1", "1", "2", "3",
                "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  ASSERT_EQ(Objektanzahl, 2);
  const Tfliestextdaten& t = textsatz(1);
  EXPECT_EQ(t.zeilenanzahl, 2);
  EXPECT_EQ(t.zeilen[1], " ");
  EXPECT_EQ(t.zeilen[2], "zwei");
  EXPECT_EQ(t.ausrichtung, 1);
  EXPECT_TRUE(bemassungssatz(2).masstext.empty());  // only "V 2.00" carries dimension texts
}

TEST_F(VazLeser, TrailerFillsTheProjectData) {
  Zeilen z = mit(kopf(), {"Z"});
  for (int r = 0; r <= 7; ++r) z.push_back("r" + std::to_string(r));
  // Rows 8, 18 and 27 can hold several lines: a count comes first, then that many lines, joined by
  // CR LF. The others take one line each, and the count 0 at the end leaves row 27 empty.
  z.insert(z.end(), {"2", "a", "b", "r9"});
  for (int r = 10; r <= 17; ++r) z.push_back("r" + std::to_string(r));
  z.insert(z.end(), {"1", "x"});
  for (int r = 19; r <= 26; ++r) z.push_back("r" + std::to_string(r));
  z.insert(z.end(), {"0"});
  lesen(z);
  ASSERT_EQ(Ladefehler, 0);
  const auto& p = kv::core::Projektdaten.Zellen;
  EXPECT_EQ(p[0][1], "r0");
  EXPECT_EQ(p[8][1], "a\r\nb");
  EXPECT_EQ(p[9][1], "r9");
  EXPECT_EQ(p[17][1], "r17");
  EXPECT_EQ(p[18][1], "x");
  EXPECT_EQ(p[26][1], "r26");
  EXPECT_EQ(p[27][1], "");
}

TEST_F(VazLeser, FullListsAndMissingSubLayerFlags) {
  Zeilen z = {"MB", "V 2.00", "Blattformat", "100", "100", "Stifte", "0", "Planteile", "1"};
  // Each layer has five lines of its own, its sub-layers and a closing empty line. The first fills
  // all 250 sub-layer places; the reader still has to take the closing line, or the next layer
  // would be read out of step. In the second, A is followed by B, which is no flag, so B is read
  // as the next name.
  for (int i = 1; i <= 250; ++i) {
    z.insert(z.end(), {"E" + std::to_string(i), "0", "0", "0", "1"});
    if (i == 1) {
      for (int j = 1; j <= 250; ++j) z.insert(z.end(), {"F" + std::to_string(j), "0"});
    } else if (i == 2) {
      z.insert(z.end(), {"A", "B", "0", "C", "-1"});  // "A" without its flag line
    }
    z.push_back("");  // closing line (also after a full list)
  }
  z.push_back("");
  z.insert(z.end(), {"1", "1", "Bemassung", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                     "***Daten***", "Z"});
  lesen(z);
  ASSERT_EQ(Ladefehler, 0) << (meldungen_.shown.empty() ? "" : meldungen_.shown[0].text);
  EXPECT_EQ(Planteilname[250], "E250");
  EXPECT_EQ(Folienname[1][250], "F250");
  EXPECT_EQ(Folienname[2][1], "A");
  EXPECT_EQ(Folienauswahl[2][1], 1);  // missing flag: selected
  EXPECT_EQ(Folienname[2][2], "B");
  EXPECT_EQ(Folienauswahl[2][2], 0);
  EXPECT_EQ(Folienname[2][3], "C");
  EXPECT_EQ(Folienauswahl[2][3], 1);
  EXPECT_TRUE(Folienname[2][4].empty());
  EXPECT_TRUE(Folienname[3][1].empty());
  EXPECT_DOUBLE_EQ(Massstab, 100);  // 0 is read as 100
}

// A polygon and a spline as long as the store holds them (one point more than
// an adder keeps) come back whole, in place, also while the view is zoomed.
TEST_F(VazLeser, PointListsOfTheFullBufferComeBackWhole) {
  constexpr int32_t n = Punktpuffergroesse;
  auto liste = [](const char* art) {
    Zeilen z = {art, std::to_string(n)};
    // The values change from point to point in two different rhythms, so a lost, shifted or
    // swapped point shows: the first is (1, 919), from 7919 % 1000.
    for (int32_t k = 1; k <= n; ++k) {
      z.push_back(std::to_string(k % 997));
      z.push_back(std::to_string((k * 7919) % 1000));
    }
    return z;
  };
  Zeilen z = kopf();
  for (const char* art : {"F", "A"}) z = mit(z, liste(art));
  z.push_back("F");  // one point fewer: as the adder makes it
  z.push_back(std::to_string(n - 1));
  for (int32_t k = 1; k < n; ++k) z.insert(z.end(), {std::to_string(k % 997), "5"});
  z.push_back("Z");
  lesen(z);
  ASSERT_EQ(Ladefehler, 0);
  ASSERT_EQ(Objektanzahl, 3);
  const double bx = 4790, by = 3852;
  // holepolygonpunkte fills Punktx and Punkty from index 1 and returns the count. The next call
  // overwrites them, so one object is checked before the next is fetched.
  for (int32_t i : {1, 2}) {
    ASSERT_EQ(holepolygonpunkte(i), n) << i;
    EXPECT_DOUBLE_EQ(Punktx[1], bx + 1) << i;
    EXPECT_DOUBLE_EQ(Punkty[1], by + 7919 % 1000) << i;
    EXPECT_DOUBLE_EQ(Punktx[size_t(n)], bx + n % 997) << i;
    EXPECT_DOUBLE_EQ(Punkty[size_t(n)], by + (n * 7919) % 1000) << i;
  }
  EXPECT_EQ(holepolygonpunkte(3), n - 1);
}

TEST_F(VazLeser, NotAVazFileReadsNothing) {
  // The mark must match in case and length. A wrong one is no error: nothing is read, the sheet
  // keeps the 297 from SetUp, and no message appears.
  for (const char* anfang : {"mb", "", "MB "}) {
    SCOPED_TRACE(anfang);
    Zeilen z = kopf();
    z[0] = anfang;
    lesen(mit(z, {"L", "0", "0", "1", "1", "Z"}));
    EXPECT_EQ(Ladefehler, 0);
    EXPECT_EQ(Objektanzahl, 0);
    EXPECT_EQ(Blattbreite, 297);
    EXPECT_TRUE(meldungen_.shown.empty());
  }
}

TEST_F(VazLeser, DamagedFilesStopWithTheMessageAndCloseTheDrawing) {
  struct Fall {
    const char* name;
    Zeilen satz;
    const char* codefeld;
  };
  // codefeld is the letter of the record last begun. Without Z that is the finished L, as the
  // input ends where the next letter is due. The huge counts are valid 32-bit integers, but the
  // file has nowhere near as many points or lines.
  const Fall faelle[] = {
      {"letters for a number", {"L", "0", "zehn", "1", "1", "Z"}, "L"},
      {"missing fields at the end", {"L", "0", "0"}, "L"},
      {"no Z", {"L", "0", "0", "1", "1"}, "L"},
      {"huge point count", {"F", "2147483647", "0", "0", "Z"}, "F"},
      {"huge text line count", {"D", "0", "0", "1", "1", "0", "Arial", "0", "2147483647", "a", "0"}, "D"},
      {"empty integer", {"C", "", "Z"}, "C"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case starts afresh, because the failed read before it leaves its message, its count of
    // closings and Geaendert = 0 behind.
    kv::test::leerezeichnung();
    Zoomfaktor = 2.5;
    meldungen_.shown.clear();
    geschlossen_ = 0;
    Geaendert = 1;
    lesen(mit(kopf(), f.satz));
    EXPECT_EQ(Ladefehler, 1);
    ASSERT_EQ(meldungen_.shown.size(), 1u);
    EXPECT_EQ(meldungen_.shown[0].text,
              std::string("Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden. CodeFeld: ") +
                  f.codefeld);
    EXPECT_EQ(meldungen_.shown[0].icon, kv::platform::MsgIcon::Error);
    EXPECT_EQ(geschlossen_, 1);
    EXPECT_EQ(Geaendert, 0);
    EXPECT_EQ(Ladevorgang, 0);
    EXPECT_DOUBLE_EQ(Zoomfaktor, 2.5);
  }
}

TEST_F(VazLeser, HostileBytesNeverCrash) {
  std::string junk = verbinden(kopf());
  // 131 is odd, so the formula runs through all 256 byte values before it repeats, line ends and
  // zero bytes included. It is fixed, so a crash can be repeated.
  for (int i = 0; i < 4000; ++i) junk += char((i * 131 + 7) % 256);
  mbaladenausdaten(junk);
  std::string lang = verbinden(kopf()) + "L\r\n" + std::string(1 << 20, '9') + "\r\n";
  mbaladenausdaten(lang);
  mbaladenausdaten(std::string("MB\r\n", 4));
  mbaladenausdaten("");
  SUCCEED();
}

TEST_F(VazLeser, OpenGroupsAreClosedAndReported) {
  // Z comes while the group is open. The reader adds the missing end as entry 3, with the stamp of
  // the same step, and the read still succeeds.
  lesen(mit(kopf(), {"G", "0", "0", "1", "1", "a", "L", "0", "0", "1", "1", "Z"}));
  EXPECT_EQ(Ladefehler, 0);
  ASSERT_EQ(Objektanzahl, 3);
  EXPECT_EQ(holeobjektart(3), artGruppenende);
  EXPECT_EQ(holeerstellstempel(3), Undoschritt);
}

TEST_F(VazLeser, EscInsideAGroupStopsAfterTheGroup) {
  escgedrueckt = [] { return Objektanzahl >= 1; };
  ladenabbruchzeigen = [] { Folgendesverwerfen = 1; };
  Zeilen z = mit(kopf(), {"G", "0", "0", "1", "1", "g"});
  for (int i = 0; i < 300; ++i) z.insert(z.end(), {"L", "0", "0", "1", "1"});
  z.push_back("Y");
  for (int i = 0; i < 300; ++i) z.insert(z.end(), {"L", "0", "0", "1", "1"});
  z.push_back("Z");
  lesen(z);
  EXPECT_EQ(Ladefehler, 0);
  // 1 start + 300 lines + 1 end = 302. Stopping at once would leave a group without its end.
  EXPECT_EQ(Objektanzahl, 302);  // the group with its members, nothing after it
  EXPECT_EQ(holeobjektart(302), artGruppenende);
}

TEST_F(VazLeser, EscWithDiscardAllCountsAsFailed) {
  escgedrueckt = [] { return true; };
  // Discarding everything is the user's choice, so the read fails without a message.
  ladenabbruchzeigen = [] { Allesverwerfen = 1; };
  Zeilen z = kopf();
  for (int i = 0; i < 50; ++i) z.insert(z.end(), {"L", "0", "0", "1", "1"});
  lesen(mit(z, {"Z"}));
  EXPECT_EQ(Ladefehler, 1);
  EXPECT_TRUE(meldungen_.shown.empty());
}

// The same with the key as the program reads it (the platform's key table,
// which the input filter feeds): an Esc held down while the file is read
// asks; one pressed and let go before the read does not.
TEST_F(VazLeser, EscOfThePlatformsKeyTable) {
  escgedrueckt = nullptr;
  platform::KeyStateTable& tasten = platform::keyStates();
  // Lets go of Esc however the test ends: the key table is shared by the whole program, and a held
  // key would interrupt later reads.
  struct Zurueck {
    ~Zurueck() {
      platform::keyStates().release(platform::vk::ESCAPE);
      platform::asyncKeyState(platform::vk::ESCAPE);
    }
  } zurueck;
  int gefragt = 0;
  ladenabbruchzeigen = [&] {
    ++gefragt;
    Allesverwerfen = 1;
  };
  Zeilen z = kopf();
  for (int i = 0; i < 50; ++i) z.insert(z.end(), {"L", "0", "0", "1", "1"});
  z = mit(z, {"Z"});
  tasten.press(platform::vk::ESCAPE);
  tasten.release(platform::vk::ESCAPE);
  lesen(z);
  EXPECT_EQ(gefragt, 0);
  EXPECT_EQ(Ladefehler, 0);
  // Now the key stays down through the read. The question comes once, since the answer ends the
  // reading.
  tasten.press(platform::vk::ESCAPE);
  lesen(z);
  EXPECT_EQ(gefragt, 1);
  EXPECT_EQ(Ladefehler, 1);
  EXPECT_TRUE(meldungen_.shown.empty());
}

// A read cancelled with "discard all" fails; a file read next that is no
// exchange file reads nothing and does not fail.
TEST_F(VazLeser, ADiscardChosenInAnEarlierReadDoesNotFailTheNext) {
  escgedrueckt = [] { return true; };
  ladenabbruchzeigen = [] { Allesverwerfen = 1; };
  Zeilen z = kopf();
  for (int i = 0; i < 50; ++i) z.insert(z.end(), {"L", "0", "0", "1", "1"});
  lesen(mit(z, {"Z"}));
  ASSERT_EQ(Ladefehler, 1);
  // With both hooks quiet, only a flag left over from the first read could make the second one
  // fail.
  escgedrueckt = [] { return false; };
  ladenabbruchzeigen = nullptr;
  Zeilen fremd = kopf();
  fremd[0] = "mb";
  lesen(mit(fremd, {"L", "0", "0", "1", "1", "Z"}));
  EXPECT_EQ(Ladefehler, 0);
  EXPECT_TRUE(meldungen_.shown.empty());
}

TEST_F(VazLeser, MergeAddsOneLayerAndKeepsTheSheet) {
  Planteilname[1] = "Bestand";
  // Wider but lower than the file's 420 by 297, so one side tests keeping and the other growing.
  Blattbreite = 594;
  Blatthoehe = 200;
  Blattx = 100;
  Blatty = 50;
  Massstab = 100;
  linieanlegen(1, 0, pixelx(0), pixely(0), pixelx(1), pixely(1), 0);  // from world (0, 0) to (1, 1)
  setzeerstellstempel(1, 1);
  setzemarkierung(1, 1);  // the user's selection
  Undoschritt = 1;
  Zeichnensperre = 1;
  lesen(mit(kopf(420, 297), {"H", "2", "L", "0", "0", "1", "1", "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  // The number of entries before the merge; those after it came from the file.
  EXPECT_EQ(Importanfang, 1);
  EXPECT_EQ(Planteilname[1], "Bestand");
  EXPECT_EQ(Planteilname[2], Importplanteilname);
  EXPECT_EQ(Folienname[2][1], "Layer 1");
  EXPECT_EQ(Folienname[2][2], "Layer 2");
  EXPECT_EQ(Folienauswahl[2][2], 1);
  EXPECT_EQ(Folienmodus[2], 1);
  EXPECT_EQ(Blattbreite, 594);  // never shrinks
  EXPECT_EQ(Blatthoehe, 297);   // grows
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(liniensatz(2).planteil, 2);
  EXPECT_EQ(liniensatz(2).folie, 2);  // "H" names the import layer's sub-layer
  // The file's 0 plus the open sheet's Blattx of 100: a merge keeps the sheet's corner and does
  // not centre it anew.
  EXPECT_DOUBLE_EQ(liniensatz(2).x1, 100);
  EXPECT_DOUBLE_EQ(liniensatz(1).x1, 0);  // the drawing's own entry stays where it was
  EXPECT_EQ(holemarkierung(1), 0);
  EXPECT_EQ(holemarkierung(2), 0);
  EXPECT_EQ(Undoschritt, 2);
}

TEST_F(VazLeser, FailedMergeKeepsTheOpenDrawing) {
  Planteilname[1] = "Bestand";
  linieanlegen(1, 0, 0, 0, 1, 1, 0);
  setzeerstellstempel(1, 1);
  Undoschritt = 1;
  Zeichnensperre = 1;
  Geaendert = 1;
  // The first L is complete when the second one fails, so there is an added entry to take back.
  lesen(mit(kopf(), {"L", "0", "0", "1", "1", "L", "x"}));
  EXPECT_EQ(Ladefehler, 1);
  EXPECT_EQ(meldungen_.shown.size(), 1u);
  EXPECT_EQ(geschlossen_, 0);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_TRUE(imzeichnungsstand(1));
  // The entry is still in the store but lies outside the current drawing state, so taking it back
  // does not shrink the count.
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_FALSE(imzeichnungsstand(2));
  EXPECT_TRUE(Planteilname[2].empty());
}

TEST_F(VazLeser, MergeFailingInTheTablesKeepsTheOpenDrawing) {
  Planteilname[1] = "Bestand";
  linieanlegen(1, 0, 0, 0, 1, 1, 0);
  setzeerstellstempel(1, 1);
  Undoschritt = 1;
  Zeichnensperre = 1;
  Zeilen z = kopf();
  z[3] = "breit";  // sheet width
  lesen(z);
  EXPECT_EQ(Ladefehler, 1);
  EXPECT_TRUE(imzeichnungsstand(1));
  EXPECT_EQ(Planteilname[1], "Bestand");
}

// The picture names stand in the file's code page like every text of it; a
// folder with an umlaut is found again, by the full name and, where that is
// gone, by the bare name in the folder of the opened drawing.
TEST_F(VazLeser, PicturesFromSideFiles) {
  namespace fs = std::filesystem;
  using kv::platform::fromUtf8;
  kv::testhilfe::Tempordner t;
  const fs::path ordner = fs::path(t.datei("Pläne"));
  fs::create_directories(ordner);
  kv::platform::Image bild(4, 3);
  const auto png = kv::platform::pngEncode(bild, 1);
  for (const char* name : {"plan.png", "grün.png"}) {
    std::ofstream f(ordner / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  {
    // Exists but is no picture. That fails the read, while a name with no file behind it only
    // leaves the object out.
    std::ofstream f(ordner / "kaputt.png", std::ios::binary);
    f << "kein Bild";
  }
  const std::string geoeffnet = kv::core::Tinfo.OpenDAZDialog1.FileName;
  // Only the folder of this name counts; no plan.vaz is written.
  kv::core::Tinfo.OpenDAZDialog1.FileName = (ordner / "plan.vaz").string();
  // Names are converted from UTF-8 to the file's code page. The first is found by its full path;
  // the last has a foreign folder, so its bare name is looked up beside the opened drawing. The
  // missing file and the empty name give no object, which leaves two.
  lesen(mit(kopf(), {"I", "10", "20", "50", "60", fromUtf8((ordner / "plan.png").string()),
                     "I", "0", "0", "1", "1", fromUtf8((ordner / "fehlt.png").string()),  // missing: no object
                     "I", "0", "0", "1", "1", "",
                     "I", "0", "0", "2", "2", "C:\\Zeichnungen\\gr\xFCn.png",  // beside the drawing
                     "Z"}));
  ASSERT_EQ(Ladefehler, 0);
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(holeobjektart(1), artBitmap);
  EXPECT_EQ(holeobjektart(2), artBitmap);
  // The record gives two opposite corners, (10, 20) and (50, 60); the entry keeps three: the
  // first, one at the other x, one at the other y.
  const tbitmapdaten& b = bitmapsatz(1);
  EXPECT_DOUBLE_EQ(b.x1, 4790 + 10);
  EXPECT_DOUBLE_EQ(b.y1, 3852 + 20);
  EXPECT_DOUBLE_EQ(b.x2, 4790 + 50);
  EXPECT_DOUBLE_EQ(b.y2, 3852 + 20);
  EXPECT_DOUBLE_EQ(b.x3, 4790 + 10);
  EXPECT_DOUBLE_EQ(b.y3, 3852 + 60);

  kv::test::leerezeichnung();
  lesen(mit(kopf(), {"I", "0", "0", "1", "1", fromUtf8((ordner / "kaputt.png").string()), "Z"}));
  EXPECT_EQ(Ladefehler, 1);
  kv::core::Tinfo.OpenDAZDialog1.FileName = geoeffnet;
}

}  // namespace
