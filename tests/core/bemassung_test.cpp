#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "core/objektdaten.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// The dimension-style dialog's settings with distinct values.
void stilsetzen() {
  Begrenzungsart = 1;
  Begrenzungsgroesse = 2.5f;
  Pfeilgefuellt1 = 1;
  Begrenzungsstift = 5;
  Masslinienstift = 6;
  Hilfslinienstift = 7;
  Platzmangelrechts = 1;
  Keinenullen = 1;
  Vorgabetoleranzoben = "+0,2";
  Vorgabetoleranzunten = "-0,1";
  Toleranzplusminus1 = 1;
  Toleranznichthoch1 = 0;
  Zeichentilde1 = 1;
  Einheitanzeigen1 = 1;
  Dezimalanzeige1 = 0;
  ZeichenR1 = 1;
  ZeichenD1 = 0;
  ZeichenDurchmesser1 = 1;
  ZeichenM1 = 0;
  Gradzeichen1 = 1;
  Toleranztexthoehe = 2.5f;
  Bemassungsschriftstil = 3;
  Masslinienueberstand = 1.5f;
  Masshilfslinienlaenge = 2.5f;
  Masshilfslinienueberstand = 3.5f;
  Bezugsgroesse = 1000;
  Kotendarstellung1 = 1;
  Kotensymbolgroesse = 4;
  Masszahlposition = 2;
  Massschriftart = "Arial";
  Masstexthoehe = 3.5f;
  Nachkommastellen = 2;
  Masslinienstil = 4;
  Massdarstellungflag = 0;
  Masszusatzflag = 0;
  Massversatz = 0;
  Mehrfachmasszaehler = 0;
  Mehrfachmassabstand = 10;
  Eingabetext.clear();
}

class Bemassung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung(3, 4);
    undozuruecksetzen();
    Undotiefe = 50;
    Funktionscode = 0;
    Undowerkzeugcode = 0;
    Strgtaste = 0;
    Kopierenohneundoschritt = 0;
    Massstab = 1;
    Einheitenfaktor = 1;
    Masseinheit = 1;
    Planteilmassstab.fill(0);
    Planteileinheitaktiv = 0;
    Editiertebemassung = 0;
    Bemassungrohwert = 0;
    stilsetzen();
    trenner_ = dezimaltrennzeichen();
    setzedezimaltrennzeichen('.');
  }
  void TearDown() override { setzedezimaltrennzeichen(trenner_); }

  // Adds a dimension from world points stamped into step 1: the points go in
  // as pixels of the view, as a tool hands them over (an angle dimension's
  // fourth pair as two lengths).
  int32_t anlegen(uint8_t art, double x1, double y1, double x2, double y2, double x3 = 0, double y3 = 0,
                  double x4 = 0, double y4 = 0) {
    const int32_t vorher = Objektanzahl;
    const bool laengen = art == bemWinkel;
    bemassunganlegen(art, 0x123456, pixelx(x1), pixely(y1), pixelx(x2), pixely(y2), pixelx(x3), pixely(y3),
                     laengen ? pixellaenge(x4) : pixelx(x4), laengen ? pixellaenge(y4) : pixely(y4), 0, 0);
    if (Objektanzahl == vorher) return 0;
    setzeerstellstempel(Objektanzahl, 1);
    setzesicherungsstempel(Objektanzahl, 0);
    return Objektanzahl;
  }

  void lesen(int32_t i) {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    uint8_t art;
    holebemassung(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
  }

  char trenner_ = '.';
};

TEST_F(Bemassung, CoincidingFirstPointsAddNothingExceptALevelWithAnotherFourthX) {
  struct Fall {
    uint8_t art;
    double x4;
    bool angelegt;
  } faelle[] = {{2, 5, false}, {6, 5, false}, {12, 5, true}, {13, 5, true}, {12, 10, false}};
  for (const Fall& f : faelle) {
    kv::test::leerezeichnung();
    bemassunganlegen(f.art, 0, 10, 20, 10, 20, 0, 0, f.x4, 30, 0, 0);
    EXPECT_EQ(Objektanzahl, f.angelegt ? 1 : 0) << int(f.art) << " " << f.x4;
  }
}

TEST_F(Bemassung, CreationConvertsPixelsAndCopiesTheNewDimensionSettings) {
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = 50;
  Massversatz = 3;
  Eingabetext = "1234";
  Masslinienstift = 30;  // out of range: becomes pen 3 in the settings too
  bemassunganlegen(2, 77, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0);  // one text coordinate 0: automatic
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artBemassung);
  EXPECT_EQ(Geaendert, 1);
  const tmessdaten& s = bemassungssatz(1);
  EXPECT_EQ(s.x1, 102);
  EXPECT_EQ(s.y1, 54);
  EXPECT_EQ(s.x4, 114);
  EXPECT_EQ(s.y4, 66);
  EXPECT_EQ(s.versatz, 6);
  EXPECT_EQ(Massversatz, 0);
  EXPECT_EQ(s.textx, 0);
  EXPECT_EQ(s.texty, 0);
  EXPECT_EQ(Masslinienstift, 3);
  EXPECT_EQ(s.massstift, 3);
  EXPECT_EQ(s.hilfsstift, 7);
  EXPECT_EQ(s.pfeilstift, 5);
  EXPECT_EQ(s.art, 2);
  EXPECT_EQ(s.farbe, 77);
  EXPECT_EQ(s.planteil, 3);
  EXPECT_EQ(s.folie, 4);
  EXPECT_EQ(s.masstext, "1234");
  EXPECT_EQ(s.toleranzoben, "+0,2");
  EXPECT_EQ(s.toleranzunten, "-0,1");
  EXPECT_EQ(s.pfeilart, 1);
  EXPECT_EQ(s.textposition, 2);
  EXPECT_EQ(s.schriftart, "Arial");
  EXPECT_EQ(s.texthoehe, 3.5f);
  EXPECT_EQ(s.toleranzhoehe, 2.5f);
  EXPECT_EQ(s.nachkommastellen, 2);
  EXPECT_EQ(s.linienstil, 4);
  EXPECT_EQ(s.pfeilgroesse, 2.5f);
  EXPECT_EQ(s.massueberstand, 1.5f);
  EXPECT_EQ(s.hilfsueberstand, 3.5f);
  EXPECT_EQ(s.hilfslaenge, 2.5f);
  EXPECT_EQ(s.platzmangelrechts, 1);
  EXPECT_EQ(s.keinenullen, 1);
  EXPECT_EQ(s.darstellungsflag, 0);
  EXPECT_EQ(s.gefuellt, 1);
  EXPECT_EQ(s.zeichenr, 1);
  EXPECT_EQ(s.zeichendurchmesser, 1);
  EXPECT_EQ(s.einheitanzeigen, 1);
  EXPECT_EQ(s.gradzeichen, 1);
  EXPECT_EQ(s.plusminus, 1);
  EXPECT_EQ(s.tilde, 1);
  EXPECT_EQ(s.schriftstil, 3);
  EXPECT_EQ(s.bezugsgroesse, 0);  // levels only
  EXPECT_EQ(s.symbolgroesse, 0);
  EXPECT_EQ(s.hintergrundfarbe, 0);

  // Angle: the fourth point holds lengths; angle and arc length keep the shift.
  Massversatz = 3;
  bemassunganlegen(10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  const tmessdaten& w = bemassungssatz(2);
  EXPECT_EQ(w.x4, 14);
  EXPECT_EQ(w.y4, 16);
  EXPECT_EQ(w.versatz, 3);
  EXPECT_EQ(w.textx, 118);
  EXPECT_EQ(w.texty, 70);

  // Level: reference, symbol size and mark form from the dialog.
  bemassunganlegen(12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0);
  const tmessdaten& k = bemassungssatz(3);
  EXPECT_EQ(k.bezugsgroesse, 1000);
  EXPECT_EQ(k.symbolgroesse, 4);
  EXPECT_EQ(k.darstellungsflag, 1);
}

TEST_F(Bemassung, MultipleDimensionsStepTheirExtensionLength) {
  Funktionscode = 312;
  for (int n = 0; n < 3; ++n) anlegen(2, 0, 0, 100, 0);
  EXPECT_EQ(bemassungssatz(1).hilfslaenge, 2.5f);
  EXPECT_EQ(bemassungssatz(2).hilfslaenge, 12.5f);
  EXPECT_EQ(bemassungssatz(3).hilfslaenge, 22.5f);
  EXPECT_EQ(Mehrfachmasszaehler, 3);
}

TEST_F(Bemassung, ReadingLoadsTheStyleAndTheTextPosition) {
  const int32_t i = anlegen(2, 0, 0, 100, 0, 0, 50, 100, 50);
  tmessdaten& s = bemassungssatz(i);
  s.textx = 300;
  s.texty = 0;  // one coordinate set is enough for a manual position
  s.linienstil = 0;
  s.vortext = "ca.";
  Massversatz = 9;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  uint8_t art;
  holebemassung(i, 100, 20, x1, y1, x2, y2, x3, y3, x4, y4, art);
  EXPECT_EQ(art, 2);
  EXPECT_EQ(x2, 100);
  EXPECT_EQ(y3, 50);
  EXPECT_EQ(Massversatz, 0);
  EXPECT_EQ(Masstextpositionx, 200);
  EXPECT_EQ(Masstextpositiony, -20);
  EXPECT_EQ(Masslinienstil2, 1);
  EXPECT_EQ(Massstift2, 6);
  EXPECT_EQ(Pfeilstift2, 5);
  EXPECT_EQ(Masspfeilart2, 1);
  EXPECT_EQ(Masszahlposition2, 2);
  EXPECT_EQ(Masszahlformat, 2);
  EXPECT_EQ(Einheitanzeigen, 1);
  EXPECT_EQ(Vortext2, "ca.");
  EXPECT_EQ(Toleranzoben, "+0,2");
  EXPECT_EQ(Masstextstil, 3);

  // Automatic placement; a layer with its own unit keeps format and unit display.
  s.textx = 0;
  Planteileinheitaktiv = 1;
  Masszahlformat = 7;
  Einheitanzeigen = 0;
  lesen(i);
  EXPECT_EQ(Masstextpositionx, 0);
  EXPECT_EQ(Masstextpositiony, 0);
  EXPECT_EQ(Masszahlformat, 7);
  EXPECT_EQ(Einheitanzeigen, 0);
}

TEST_F(Bemassung, StoredValueShowsInDisplayUnitsWithTheLayerScale) {
  const int32_t i = anlegen(2, 0, 0, 100, 0);
  bemassungssatz(i).masstext = "1000";
  bemassungssatz(i).planteil = 2;
  Planteilmassstab[2] = 50;
  Massstab = 100;
  Einheitenfaktor = 0.1;  // cm
  Editiertebemassung = 1;
  lesen(i);
  EXPECT_EQ(Masswerttext, "5000");
  EXPECT_EQ(Eingabetext, "5000");
  EXPECT_EQ(Masstextgespeichert, "1000");
  EXPECT_EQ(Masstextvorhanden, 1);
  EXPECT_EQ(Masstexteditiert, 1);
  EXPECT_EQ(Massstab, 100);  // the global scale comes back

  // Writing back: display units to drawing mm with the same layer scale.
  Masswerttext = "250";
  Masstextpositionx = 12;
  Masstextpositiony = 34;
  setzebemassungstext(i);
  EXPECT_EQ(bemassungssatz(i).masstext, "50");
  EXPECT_EQ(bemassungssatz(i).textx, 12);
  EXPECT_EQ(bemassungssatz(i).texty, 34);
  EXPECT_EQ(bemassungssatz(i).toleranzoben, "+0,2");
  EXPECT_EQ(Massstab, 100);
  for (const char* leer : {"", "0"}) {
    bemassungssatz(i).masstext = "50";
    Masswerttext = leer;
    setzebemassungstext(i);
    EXPECT_EQ(bemassungssatz(i).masstext, "") << leer;
  }
  // A text that is no number keeps the stored value.
  Masswerttext = "abc";
  bemassungssatz(i).masstext = "50";
  setzebemassungstext(i);
  EXPECT_EQ(bemassungssatz(i).masstext, "50");
}

TEST_F(Bemassung, EditedValueIsShownOnlyInTheEditedViewOrForFlaggedOpenings) {
  struct Fall {
    uint8_t art, flag, editiert, rohwert;
    std::string eingabe;
  } faelle[] = {
      {2, 0, 0, 0, ""},      // measured value shown
      {2, 0, 1, 0, "42"},    // edited view
      {2, 1, 0, 0, "42"},    // opening height: always the stored text
      {1, 1, 0, 0, ""},      // the flag counts for type 2 only
      {2, 0, 0, 1, "42"},    // a caller asks for the stored value
  };
  for (const Fall& f : faelle) {
    const int32_t i = anlegen(f.art, 0, 0, 100, 0);
    bemassungssatz(i).masstext = "42";
    bemassungssatz(i).darstellungsflag = f.flag;
    Editiertebemassung = f.editiert;
    Bemassungrohwert = f.rohwert;
    lesen(i);
    EXPECT_EQ(Eingabetext, f.eingabe) << int(f.art) << int(f.flag) << int(f.editiert) << int(f.rohwert);
    EXPECT_EQ(Masstextgespeichert, "42");
    EXPECT_EQ(Editiertebemassung, f.editiert);  // restored after the call
  }
}

TEST_F(Bemassung, ArchitectsNotation) {
  struct Fall {
    uint8_t art;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    double massstab;
    std::string masstext;  // edited value (shown in the edited view)
    uint8_t bezugsmodus;
    double bezug;
    const char* text;
    const char* hoch;  // raised half centimetre
  } faelle[] = {
      {2, 0, 0, 2453.7, 0, 0, 10, 2453.7, 10, 1, "", 0, 0, "2.45", "5"},
      {2, 0, 0, 2458.1, 0, 0, 10, 2458.1, 10, 1, "", 0, 0, "2.46", ""},
      {2, 0, 0, 371.2, 0, 0, 10, 371.2, 10, 1, "", 0, 0, "37", ""},
      {2, 0, 0, 375.5, 0, 0, 10, 375.5, 10, 1, "", 0, 0, "37", "5"},
      {2, 0, 0, 378, 0, 0, 10, 378, 10, 1, "", 0, 0, "38", ""},        // rounds up a centimetre
      {2, 0, 0, 998, 0, 0, 10, 998, 10, 1, "", 0, 0, "100", ""},       // 99.8 cm round up to 100
      {2, 0, 0, 10, 0, 0, 10, 10, 10, 100, "", 0, 0, "1.00", ""},      // scale 1:100
      {2, 0, 0, 1, 0, 0, 10, 1, 10, 1, "2453.7", 0, 0, "2.45", "5"},   // edited value
      // Horizontal dimension of a slanted distance shows the dimension line's length.
      {3, 0, 0, 2000, 0, 0, 10, 2000, 500, 1, "", 0, 0, "2.00", ""},
      // Arc length: quarter circle of radius 1000 about the origin.
      {11, 1000, 0, 2000, 0, 0, -1000, 0, -2000, 1, "", 0, 0, "1.57", ""},
      // Levels: the marked point (second) above the reference point gets "+".
      {12, 0, 2000, 0, 800, 0, 0, 10, 0, 1, "", 0, 0, "+1.20", ""},
      {12, 0, 0, 0, 1200, 0, 0, 10, 0, 1, "", 0, 0, "-1.20", ""},
      {12, 0, 0, 0, 0, 0, 0, 10, 0, 1, "", 0, 0, "+0.00", ""},
      {12, 0, 0, 0, 300, 0, 0, 10, 0, 1, "", 0, 0, "-0.30", ""},
      {12, 0, 0, 0, 1200, 0, 0, 10, 0, 1, "", 0, 10000, "+8.80", ""},   // reference 10 m
      {12, 0, 0, 0, 1200, 0, 0, 10, 0, 1, "500", 1, 10000, "+0.50", ""},  // edited, shown as entered
      {12, 0, 0, 0, 1200, 0, 0, 10, 0, 1, "500", 0, 10000, "+9.50", ""},  // edited, reference added
  };
  for (const Fall& f : faelle) {
    kv::test::leerezeichnung();
    Einheitenfaktor = 1;  // the figures are millimetres on layers without a scale of their own
    Masseinheit = 1;
    Planteilmassstab.fill(0);
    Nachkommastellen = 4;
    Massstab = f.massstab;
    const int32_t i = anlegen(f.art, f.x1, f.y1, f.x2, f.y2, f.x3, f.y3, f.x4, f.y4);
    ASSERT_NE(i, 0) << f.text;
    tmessdaten& s = bemassungssatz(i);
    s.masstext = f.masstext;
    s.bezugsmodus = f.bezugsmodus;
    s.bezugsgroesse = f.bezug;
    s.texthoehe = 4;
    Editiertebemassung = f.masstext.empty() ? 0 : 1;
    lesen(i);
    EXPECT_EQ(Eingabetext, f.text) << int(f.art) << " " << f.x2;
    EXPECT_EQ(Toleranzoben, f.hoch) << int(f.art) << " " << f.x2;
    EXPECT_FLOAT_EQ(Toleranztexthoehe2, 3);
  }
}

TEST_F(Bemassung, ArchitectsNotationUsesTheUsersSeparatorAndSkipsAngles) {
  setzedezimaltrennzeichen(',');
  Nachkommastellen = 4;
  Bezugsgroesse = 0;  // a level exactly at the reference value
  int32_t i = anlegen(12, 0, 0, 0, 0, 0, 0, 10, 0);
  lesen(i);
  EXPECT_EQ(Eingabetext, "+0,00");

  // Angles never use it: two decimals, and the value is left to the renderer.
  for (uint8_t art : {uint8_t(10), uint8_t(14)}) {
    i = anlegen(art, 0, 0, 100, 0, 0, 100, 100, 100);
    lesen(i);
    EXPECT_EQ(Masszahlformat, 2);
    EXPECT_EQ(Eingabetext, "");
  }
  // A caller that asks for the raw value gets no architect's text either.
  i = anlegen(2, 0, 0, 100, 0, 0, 0, 100, 0);
  bemassungssatz(i).masstext = "100";
  Bemassungrohwert = 1;
  lesen(i);
  EXPECT_EQ(Eingabetext, "100");
}

TEST_F(Bemassung, ImperialFractions) {
  struct Fall {
    uint8_t einheit, format;
    int64_t wert;
    const char* text;
  } faelle[] = {
      {5, 0, 0, "0"},
      {5, 0, -25000, "-2 1/2"},
      {5, 0, 2500, " 1/4"},
      {5, 0, 29995, "3"},      // within 0.001 of the next unit
      {5, 0, 29990, "3"},      // the quarter rounds up to a whole unit
      {5, 3, 78, " 1/128"},    // 2/256 reduced
      {5, 1, 20625, "2 1/16"},
      // a fraction halfway between two steps goes to the even one
      {5, 0, 1250, "0"},        // 1/8 inch: half a quarter, down to 0
      {5, 0, 3750, " 1/2"},     // 3/8: one and a half quarters, up to two
      {5, 0, 6250, " 1/2"},     // 5/8: two and a half, down to two
      {5, 0, 18750, "2"},       // 1 7/8: three and a half, up to a whole inch
      {5, 1, 10312, "1"},       // a hair below 1/32 above 1 rounds to 0/16 anyway
      {5, 1, 10313, "1 1/16"},  // a hair above half a sixteenth rounds up
      {7, 0, 17500, "1 3/4"},
      {6, 0, 50000, "5'-"},
      {6, 0, 5000, "6\""},
      {6, 0, 10625, "1'- 3/4\""},
      {6, 0, 55000, "5'-6\""},
  };
  for (const Fall& f : faelle) {
    Masseinheit = f.einheit;
    Masszahlformat = f.format;
    std::string text;
    laengebruchtext(text, f.wert);
    EXPECT_EQ(text, f.text) << f.wert;
  }
}

TEST_F(Bemassung, UndoCopyDuplicatesTheWholeRecord) {
  const int32_t i = anlegen(6, 0, 0, 100, 0, 5, 6, 7, 8);
  tmessdaten& s = bemassungssatz(i);
  s.masstext = "99";
  s.vortext = "vor";
  s.nachtext = "nach";
  s.textx = 11;
  s.texty = 12;
  s.bezugsmodus = 1;
  s.hintergrundfarbe = 0xABCDEF;
  s.versatz = 4;
  const tmessdaten vorher = s;
  Undoschritt = Redoschritt = 1;
  setzemarkierung(i, 1);
  // A running multiple-dimension tool keeps its state.
  Funktionscode = 312;
  Mehrfachmasszaehler = 5;
  Massversatz = 2;
  undokopieanlegen();
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Objektart[2], artBemassung);
  EXPECT_EQ(Erstellstufe[2], -2);
  EXPECT_EQ(Sicherungsstufe[2], 1);
  EXPECT_EQ(Erstellstufe[1], 2);
  EXPECT_NE(Objektindex[1], Objektindex[2]);
  EXPECT_TRUE(bemassungssatz(2) == vorher);
  EXPECT_EQ(Mehrfachmasszaehler, 5);
  EXPECT_EQ(Massversatz, 2);

  // The copy is independent: editing the original leaves it.
  bemassungssatz(1).x1 = 500;
  bemassungssatz(1).masstext = "1";
  EXPECT_TRUE(bemassungssatz(2) == vorher);

  // Undo shows the copy; the records are freed with their entries.
  undoausfuehren();
  EXPECT_TRUE(imzeichnungsstand(2));
  EXPECT_FALSE(imzeichnungsstand(1));
  const int32_t slot = Objektindex[2];
  kv::core::objektdatenfreigeben(2);
  EXPECT_EQ(Massliste[slot], nullptr);
  // A damaged entry without record reads as nothing.
  double x1 = 1, y1, x2, y2, x3, y3, x4, y4;
  uint8_t art = 9;
  holebemassung(2, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
  EXPECT_EQ(art, 0);
  EXPECT_EQ(x1, 0);
}

TEST_F(Bemassung, AttributeAccessOfADimension) {
  const int32_t i = anlegen(2, 0, 0, 100, 0);
  tmessdaten& s = bemassungssatz(i);
  EXPECT_EQ(holeebene(i), 3);
  EXPECT_EQ(holeunterebene(i), 4);
  setzeebene(i, 9);
  setzeunterebene(i, 10);
  EXPECT_EQ(s.planteil, 9);
  EXPECT_EQ(s.folie, 10);
  s.planteil = 0;
  EXPECT_EQ(holeebene(i), 1);

  // The pen is the dimension-line pen; the pen command leaves it alone.
  EXPECT_EQ(holeobjektstift(i), 6);
  setzeobjektstift(i, 2);
  EXPECT_EQ(s.massstift, 6);
  s.massstift = 200;
  EXPECT_EQ(holeobjektstift(i), 127);
  s.massstift = 6;

  EXPECT_EQ(holelinienart(i), 1);
  setzelinienart(i, 5);
  EXPECT_EQ(s.linienstil, 4);

  setzefarbe(i, 0x0000FF);
  EXPECT_EQ(s.farbe, 0x0000FF);
  setzefarbemitfuellung(i, 0x00FF00);
  EXPECT_EQ(s.farbe, 0x00FF00);
  int32_t farbe = -1;
  holefarbe(i, farbe);
  EXPECT_EQ(farbe, 0x00FF00);
  kv::test::Globalsicherung anzeige;
  anzeige.sichern(Stiftanzeige, Markierfarbmodus, Graustufenebenen, Graustufenfolien, Blinkzeichnen);
  Stiftanzeige = 1;
  Markierfarbmodus = 3;
  Graustufenebenen = 0;
  Graustufenfolien = 0;
  Blinkzeichnen = 0;
  farbe = -1;
  holezeichenfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x00FF00);
}

TEST_F(Bemassung, StyleTransferCopiesTheStyleFieldsOnly) {
  const int32_t quelle = anlegen(2, 0, 0, 100, 0);
  Masslinienstift = 8;
  Begrenzungsart = 2;
  Platzmangelrechts = 0;
  Massschriftart = "Courier";
  Vorgabetoleranzoben = "";
  ZeichenD1 = 1;
  const int32_t ziel = anlegen(5, 0, 0, 50, 0);
  bemassungssatz(quelle).vortext = "nur Quelle";
  bemassungssatz(ziel).masstext = "7";

  Bemassungsstilpuffer = {};
  linieanlegen(0, 0, 0, 0, 1, 1, 0);
  bemassungseigenschaftenholen(Objektanzahl);  // not a dimension: nothing picked up
  bemassungseigenschaftensetzen(ziel);
  EXPECT_EQ(bemassungssatz(ziel).schriftart, "Courier");

  bemassungseigenschaftenholen(quelle);
  EXPECT_EQ(Bemassungsstilpuffer.schriftart, "Arial");
  bemassungseigenschaftensetzen(ziel);
  const tmessdaten& z = bemassungssatz(ziel);
  EXPECT_EQ(z.schriftart, "Arial");
  EXPECT_EQ(z.massstift, 6);
  EXPECT_EQ(z.pfeilart, 1);
  EXPECT_EQ(z.platzmangelrechts, 1);
  EXPECT_EQ(z.toleranzoben, "+0,2");
  EXPECT_EQ(z.zeichend, 0);
  EXPECT_EQ(z.art, 5);          // not part of the style
  EXPECT_EQ(z.masstext, "7");
  EXPECT_EQ(z.vortext, "");
  EXPECT_EQ(z.x2, 50);
}

TEST_F(Bemassung, SettersOfSingleFields) {
  const int32_t i = anlegen(12, 0, 0, 0, 100, 0, 0, 10, 0);
  linieanlegen(0, 0, 0, 0, 1, 1, 0);
  const int32_t linie = Objektanzahl;

  setzemasszusatztexte(i, "vor", 1, 1, "nach");
  EXPECT_EQ(bemassungssatz(i).vortext, "vor");
  EXPECT_EQ(bemassungssatz(i).nachtext, "nach");
  setzemasszusatztexte(i, "vor", 0, 1, "nach");
  EXPECT_EQ(bemassungssatz(i).vortext, "vor");
  EXPECT_EQ(bemassungssatz(i).nachtext, "");
  setzemasszusatztexte(i, "vor", 1, 0, "nach");
  EXPECT_EQ(bemassungssatz(i).vortext, "");
  EXPECT_EQ(bemassungssatz(i).nachtext, "nach");

  setzemesstextfarbe(i, 0x112233);
  setzemesstextfarbe(linie, 0x445566);  // other kinds: nothing
  int32_t farbe = -1;
  holemesstextfarbe(linie, farbe);
  EXPECT_EQ(farbe, -1);
  holemesstextfarbe(i, farbe);
  EXPECT_EQ(farbe, 0x112233);

  setzebezugsgroessenmodus(i, 1);
  uint8_t modus = 9;
  holebezugsgroessenmodus(linie, modus);
  EXPECT_EQ(modus, 9);
  holebezugsgroessenmodus(i, modus);
  EXPECT_EQ(modus, 1);

  setzebemassungspunkte(i, 1, 2, 3, 4, 5, 6, 7, 8);
  setzemasslinieausblenden(i, 1);
  setzebemassungsschriftstil(i, 16);
  setzebezugsgroesse(i, 2.5);
  setzekotensymbolgroesse(i, 6);
  const tmessdaten& s = bemassungssatz(i);
  EXPECT_EQ(s.x1, 1);
  EXPECT_EQ(s.y4, 8);
  EXPECT_EQ(s.ohnemasslinie, 1);
  EXPECT_EQ(s.schriftstil, 16);
  EXPECT_EQ(s.bezugsgroesse, 2.5);
  EXPECT_EQ(s.symbolgroesse, 6);
  EXPECT_EQ(holebemassungsart(i), 12);
}

}  // namespace
