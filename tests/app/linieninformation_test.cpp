// The line dialog through its opener: every field confirmed into the record
// in one undo step, cancel, the scope change, line ends and structural pens.
#include <cmath>
#include <functional>
#include <string>

#include "core/linien.h"
#include "infotest.h"
#include "properties/info/infooeffnen.h"
#include "properties/info/linieninformation.h"

namespace {

using namespace kv;
using namespace kv::global;
using properties::TLinieninformation;

// Tests edits of a single line record by letting a callback play the user of the dialog: it gets
// the filled form, checks or changes fields, and returns true to confirm or false to cancel. The
// opener takes no arguments, so `oeffnen` must put the entry into `aktuellesObjekt` and the
// callback into the `linie` hook before calling it. Results are then read from the shared drawing
// globals and the undo counter. After a confirmed edit the tests look the line up through `lebend`
// instead of assuming it is still entry 1.
struct Linieninformation : test::Infoumgebung {
  // Opens the dialog on entry e and answers it with `antwort`.
  bool oeffnen(int32_t e, std::function<bool(TLinieninformation&)> antwort) {
    aktuellesObjekt = e;
    properties::infoformulare().linie = std::move(antwort);
    return properties::linieninfozeigen();
  }
};

TEST_F(Linieninformation, JedesFeldWirdGeschriebenUndUndoStelltHer) {
  // Choices are list positions, not stored values: position 2 is stored as style 3 and as layer 3.
  // Y is typed with the opposite sign, so "-4" is stored as 4.
  struct Fall {
    const char* feld;
    std::function<void(TLinieninformation&)> aendern;
    std::function<void(const core::tliniendaten&)> pruefen;
  } faelle[] = {
      {"Stift", [](auto& f) { f.stift = 5; }, [](const auto& l) { EXPECT_EQ(l.stift, 5); }},
      {"Linienstil", [](auto& f) { f.linienstil = 2; }, [](const auto& l) { EXPECT_EQ(l.linienart, 3); }},
      {"Farbe", [](auto& f) { f.farbe = 0xFF00FF; }, [](const auto& l) { EXPECT_EQ(l.farbe, 0xFF00FF); }},
      {"Unterebene", [](auto& f) { f.unterebene = 2; }, [](const auto& l) { EXPECT_EQ(l.folie, 3); }},
      {"X1 Y1", [](auto& f) { f.x1 = "5"; f.y1 = "-4"; },
       [](const auto& l) { EXPECT_DOUBLE_EQ(l.x1, 5); EXPECT_DOUBLE_EQ(l.y1, 4); }},
      {"X2 Y2", [](auto& f) { f.x2 = "30"; f.y2 = "-6"; },
       [](const auto& l) { EXPECT_DOUBLE_EQ(l.x2, 30); EXPECT_DOUBLE_EQ(l.y2, 6); }},
      {"Linienenden", [](auto& f) { f.linienanfang = 3; f.linienende = 4; f.groessenstufe = 1; },
       [](const auto& l) { EXPECT_EQ(l.attribut1, 99); EXPECT_EQ(l.attribut2, 100); }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.feld);
    // gtest runs SetUp once per test, so the loop calls it for each case; the new line is then
    // entry 1 again, as `oeffnen(1, ...)` expects.
    SetUp();
    test::testlinie(0, 0, 10, 0);
    const int8_t schritt = core::Undoschritt;
    EXPECT_TRUE(oeffnen(1, [&](TLinieninformation& f) {
      EXPECT_EQ(f.Caption, "Linieninformation");
      EXPECT_EQ(f.laenge, "10");
      EXPECT_EQ(f.winkel, "0.00");
      fall.aendern(f);
      return true;
    }));
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    fall.pruefen(core::liniensatz(lebend(core::artLinie)));
    // The dialog must not leak its values into the drawing state: pen 2 and layer 1 are neither
    // the pen 5 nor the layer 3 that cases above choose.
    EXPECT_EQ(Objektbearbeitung, 0);
    EXPECT_EQ(Markierungaktiv, 0);
    EXPECT_EQ(Zeichenstift, 2);
    EXPECT_EQ(aktuelleFolie, 1);
    core::undoausfuehren();
    const auto& alt = core::liniensatz(lebend(core::artLinie));
    EXPECT_EQ(alt.stift, 1);
    EXPECT_EQ(alt.linienart, 1);
    EXPECT_EQ(alt.farbe, 0x112233);
    EXPECT_EQ(alt.folie, 1);
    EXPECT_EQ(alt.attribut1, 0);
    EXPECT_DOUBLE_EQ(alt.x1, 0);
    EXPECT_DOUBLE_EQ(alt.x2, 10);
  }
}

TEST_F(Linieninformation, AbbrechenAendertNichts) {
  test::testlinie(0, 0, 10, 0);
  const int8_t schritt = core::Undoschritt;
  const int32_t eintraege = core::Eintraganzahl;
  EXPECT_FALSE(oeffnen(1, [](TLinieninformation& f) {
    f.stift = 9;
    f.x1 = "100";
    return false;
  }));
  EXPECT_EQ(core::Undoschritt, schritt);
  // An unchanged count shows that no replacement record was appended, which is why entry 1 can be
  // read directly below.
  EXPECT_EQ(core::Eintraganzahl, eintraege);
  EXPECT_EQ(core::liniensatz(1).stift, 1);
  EXPECT_DOUBLE_EQ(core::liniensatz(1).x1, 0);
}

TEST_F(Linieninformation, EinVerschobenerStilcodeBleibtErhalten) {
  // Code 80 reads as 41 while the dialog edits; the list must still show 80.
  test::testlinie(0, 0, 10, 0, 80);
  oeffnen(1, [](TLinieninformation& f) {
    EXPECT_EQ(properties::infostilcode(f.linienstil), 80);
    return true;
  });
  // Confirming without a change must write back 80, not the 41 used during editing.
  EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).linienart, 80);
}

TEST_F(Linieninformation, OhneZWerteKeineZFelder) {
  test::testlinie(0, 0, 10, 0);
  oeffnen(1, [](TLinieninformation& f) {
    EXPECT_FALSE(f.z1sichtbar);
    EXPECT_EQ(f.tauschknopftop, 82);
    EXPECT_EQ(f.tauschknopfhoehe, 22);
    return false;
  });
  // Written straight into entry 1, which is still current because the first dialog was cancelled.
  // A nonzero Z shows the field and moves the swap button from 82 to 98.
  core::liniensatz(1).z1 = 2.5;
  oeffnen(1, [](TLinieninformation& f) {
    EXPECT_TRUE(f.z1sichtbar);
    EXPECT_EQ(f.z1, "2.5");
    EXPECT_EQ(f.tauschknopftop, 98);
    return false;
  });
}

TEST_F(Linieninformation, DieZeichnungWirdAlsGanzesVerschoben) {
  test::testlinie(0, 0, 10, 0);
  test::testlinie(0, 20, 10, 20);
  const int8_t schritt = core::Undoschritt;
  oeffnen(1, [](TLinieninformation& f) {
    f.bereich = 2;  // "die Zeichnung"
    f.x1 = "5";
    f.y1 = "-3";
    const std::string winkel = f.winkel;
    f.x1Change();
    f.laenge = "10";  // typed back after X1 recomputed length and angle
    f.winkel = winkel;
    return true;
  });
  // Moving the whole drawing takes two undo steps here, where a single line takes one.
  EXPECT_EQ(core::Undoschritt, schritt + 2);
  int32_t gesehen = 0;
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i) {
    // Entries outside the current state remain in the list and would fail the coordinate checks.
    // The shift is (5, 3), so the lines at y 0 and 20 end up at 3 and 23.
    if (!core::imzeichnungsstand(i)) continue;
    const auto& l = core::liniensatz(i);
    EXPECT_NEAR(l.x1, 5, 1e-9);
    EXPECT_NEAR(l.x2, 15, 1e-9);
    EXPECT_TRUE(std::fabs(l.y1 - 3) < 1e-9 || std::fabs(l.y1 - 23) < 1e-9) << l.y1;
    ++gesehen;
  }
  EXPECT_EQ(gesehen, 2);
}

TEST_F(Linieninformation, WandDickeFindetOderBelegtEinenStrukturstift) {
  Planteilname[2] = "AK-System";
  Stiftbreite.fill(0);
  Stiftbreite[101] = 200;
  test::testlinie(0, 0, 10, 0, 1, 2).stift = 101;
  oeffnen(1, [](TLinieninformation& f) {
    EXPECT_EQ(f.Caption, "Information Wand aus Austeiffungskern");
    EXPECT_TRUE(f.dickesichtbar);
    EXPECT_FALSE(f.stiftsichtbar);
    EXPECT_EQ(f.dicke, "20");
    // Pen widths are ten times the thickness shown: 200 reads as "20", and "36,5" needs 365. No
    // pen has that width, so pen 102, still at 0, takes it.
    f.dicke = "36,5";
    return true;
  });
  EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).stift, 102);
  EXPECT_DOUBLE_EQ(Stiftbreite[102], 365);
  AKSystemlinie = 0;
}

TEST_F(Linieninformation, HilfslinieBehaeltIhreArtWahl) {
  test::testlinie(0, 0, 10, 0, 62);
  aktuellesObjekt = 1;
  properties::infoformulare().linie = [](TLinieninformation& f) {
    EXPECT_EQ(f.Caption, "Hilfslinieninformation");
    EXPECT_TRUE(f.hilfsgerade);
    EXPECT_EQ(f.linienstil, 1);
    f.hilfsgerade = false;
    f.linienstil = 3;
    return true;
  };
  for (uint16_t code : {120, 100}) {  // from the information pick and from the command
    SCOPED_TRACE(code);
    // The previous pass left 54 in the record, so each pass starts again from 62, which the form
    // shows as position 1 with `hilfsgerade` set.
    core::liniensatz(lebend(core::artLinie)).linienart = 62;
    aktuellesObjekt = lebend(core::artLinie);
    Funktionscode = code;
    properties::hilfslinieninfozeigen();
    EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).linienart, 54);
    EXPECT_EQ(Funktionscode, code);
    EXPECT_EQ(Hilfslinienmodus, 0);
  }
}

}  // namespace
