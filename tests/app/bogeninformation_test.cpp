// The arc dialog through its opener: every field confirmed into the record
// in one undo step, cancel, the fill modes and the measures.
#include "properties/info/bogeninformation.h"

#include <functional>
#include <string>

#include "core/kurven.h"
#include "infotest.h"
#include "properties/info/infooeffnen.h"

namespace {

using namespace kv;
using namespace kv::global;
using properties::TBogeninformation;

// Opens the arc dialog on a test arc with a scripted answer in place of a user and compares the
// stored record with what was entered. The fixture's opener selects the object, installs the
// answer as the form's handler and calls the plain or the auxiliary-arc command. The answer sees
// the filled form, edits it and returns true to confirm or false to cancel. The tests then read
// the arc back from the object store, so form and record are checked separately.
struct Bogeninformation : test::Infoumgebung {
  bool oeffnen(int32_t e, std::function<bool(TBogeninformation&)> antwort, bool hilfs = false) {
    aktuellesObjekt = e;
    properties::infoformulare().bogen = std::move(antwort);
    return hilfs ? properties::hilfsboegeninfozeigen() : properties::bogeninfozeigen();
  }
};

// Table-driven: each case pairs an edit of the form with a check of the record, and the loop below
// runs them all through the same confirm and undo. A new field needs just one more entry.
TEST_F(Bogeninformation, JedesFeldWirdGeschriebenUndUndoStelltHer) {
  struct Fall {
    const char* feld;
    std::function<void(TBogeninformation&)> aendern;
    std::function<void(const core::tbogendaten&)> pruefen;
  } faelle[] = {
      {"Mittelpunkt",
       [](auto& f) {
         f.xm = "7";
         // The form shows y upwards while the record counts it downwards, so -8 is stored as 8.
         f.ym = "-8";
       },
       [](const auto& b) {
         EXPECT_DOUBLE_EQ(b.mx, 7);
         EXPECT_DOUBLE_EQ(b.my, 8);
       }},
      {"Radien frei",
       [](auto& f) {
         // Without this the two radii stay coupled and could not become 30 and 5 independently.
         f.proportionen = false;
         f.xr = "30";
         f.yr = "5";
       },
       [](const auto& b) {
         EXPECT_DOUBLE_EQ(b.rx, 30);
         EXPECT_DOUBLE_EQ(b.ry, 5);
       }},
      {"Radien proportional",
       [](auto& f) {
         f.xr = "40";
         // Leaving the field is what recomputes the other radius: the arc starts at 20 by 10, so
         // 40 gives 20.
         f.xrExit();
       },
       [](const auto& b) {
         EXPECT_DOUBLE_EQ(b.rx, 40);
         EXPECT_DOUBLE_EQ(b.ry, 20);
       }},
      {"Winkel",
       [](auto& f) {
         f.w1 = "10";
         f.w2 = "100";
         f.dw = "30";
       },
       [](const auto& b) {
         EXPECT_FLOAT_EQ(b.startwinkel, 10);
         EXPECT_FLOAT_EQ(b.endwinkel, 100);
         EXPECT_FLOAT_EQ(b.drehung, 30);
       }},
      {"Stift", [](auto& f) { f.stift = 6; }, [](const auto& b) { EXPECT_EQ(b.stift, 6); }},
      {"Linienstil", [](auto& f) { f.linienstil = 4; }, [](const auto& b) { EXPECT_EQ(b.linienart, 5); }},
      {"Farbe", [](auto& f) { f.farbe = 0x00FF00; }, [](const auto& b) { EXPECT_EQ(b.farbe, 0x00FF00); }},
      {"Unterebene", [](auto& f) { f.unterebene = 3; }, [](const auto& b) { EXPECT_EQ(b.folie, 4); }},
      {"gefüllt mit Rand",
       [](auto& f) {
         f.modus = TBogeninformation::einfarbig;
         // Assigning the mode does not run the form's change handler, so the fill cases call it
         // themselves.
         f.ComboBox1Change();
         f.rand = true;
         f.randfarbe = 0xFF;
       },
       [](const auto& b) {
         EXPECT_EQ(b.linienart, -1);
         EXPECT_EQ(b.mitrand, 1);
         EXPECT_EQ(b.farbe2, 0xFF);
       }},
      {"transparent",
       [](auto& f) {
         f.modus = TBogeninformation::transparent;
         f.ComboBox1Change();
         f.transparenz = 50;
       },
       [](const auto& b) {
         EXPECT_EQ(b.linienart, -1);
         // The record holds transparency on another scale than the form: 50 is stored as 128.
         EXPECT_EQ(b.transparenz, 128);
       }},
      {"Schraffur",
       [](auto& f) {
         f.modus = TBogeninformation::schraffur;
         f.ComboBox1Change();
         f.schraffurdrehung = "45";
       },
       [](const auto& b) {
         EXPECT_EQ(b.linienart, -1);
         EXPECT_FLOAT_EQ(b.schraffurdrehung, 45);
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.feld);
    // The framework runs this once per test, not per case. It is repeated so that the next case
    // again finds its arc as object 1 with the untouched radii.
    SetUp();
    test::testbogen(0, 0, 20, 10, 0, 360, 0).stift = 1;
    const int8_t schritt = core::Undoschritt;
    EXPECT_TRUE(oeffnen(1, [&](TBogeninformation& f) {
      EXPECT_EQ(f.xr, "20");
      EXPECT_EQ(f.yr, "10");
      EXPECT_EQ(f.modus, TBogeninformation::ungefuellt);
      fall.aendern(f);
      return true;
    }));
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    // Looked up by kind among the live objects, so the check does not depend on the confirmed arc
    // still being number 1.
    fall.pruefen(core::bogensatz(lebend(core::artBogen)));
    EXPECT_EQ(Funktionscode, 120);  // the next click is an information pick
    EXPECT_EQ(Zeichenlinienstil, 1);
    core::undoausfuehren();
    const auto& alt = core::bogensatz(lebend(core::artBogen));
    EXPECT_DOUBLE_EQ(alt.mx, 0);
    EXPECT_DOUBLE_EQ(alt.rx, 20);
    EXPECT_DOUBLE_EQ(alt.ry, 10);
    EXPECT_EQ(alt.linienart, 1);
    EXPECT_EQ(alt.stift, 1);
    EXPECT_EQ(alt.farbe, 0x445566);
    EXPECT_EQ(alt.transparenz, 0);
    EXPECT_EQ(alt.folie, 1);
  }
}

// The edits live in the form until it is confirmed: neither the undo step nor the record may move.
TEST_F(Bogeninformation, AbbrechenAendertNichts) {
  test::testbogen(0, 0, 20, 10, 0, 360, 0);
  const int8_t schritt = core::Undoschritt;
  EXPECT_FALSE(oeffnen(1, [](TBogeninformation& f) {
    f.xr = "99";
    f.modus = TBogeninformation::einfarbig;
    return false;
  }));
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_DOUBLE_EQ(core::bogensatz(1).rx, 20);
  EXPECT_EQ(core::bogensatz(1).linienart, 1);
}

TEST_F(Bogeninformation, UngefuelltTauschtFarbeUndRandfarbe) {
  auto& b = test::testbogen(0, 0, 10, 10, 0, 360, 0);
  // A line style of -1 marks the arc as filled, which the form must show as a single-colour fill
  // with a visible border colour.
  b.linienart = -1;
  b.mitrand = 1;
  b.farbe2 = 0x0000FF;
  oeffnen(1, [](TBogeninformation& f) {
    EXPECT_EQ(f.modus, TBogeninformation::einfarbig);
    EXPECT_TRUE(f.rand);
    EXPECT_TRUE(f.randfarbesichtbar);
    EXPECT_EQ(f.farbe, 0x445566);
    f.modus = TBogeninformation::ungefuellt;
    f.ComboBox1Change();
    EXPECT_EQ(f.farbe, 0x0000FF);  // the border colour becomes the line colour
    return true;
  });
  const auto& neu = core::bogensatz(lebend(core::artBogen));
  EXPECT_EQ(neu.linienart, 1);
  EXPECT_EQ(neu.farbe, 0x0000FF);
}

// Nothing is edited here, yet confirming rewrites the line style from 62 to 52, and the auxiliary
// line mode must be 0 afterwards.
TEST_F(Bogeninformation, HilfsbogenWirdMitStreckenstilGeschrieben) {
  test::testbogen(0, 0, 10, 10, 0, 90, 0).linienart = 62;
  oeffnen(
      1,
      [](TBogeninformation& f) {
        EXPECT_EQ(f.Caption, "Hilfsbogeninformation");
        EXPECT_EQ(f.linienstil, 1);
        EXPECT_FALSE(f.stiftsichtbar);
        EXPECT_EQ(f.w2, "90");
        return true;
      },
      true);
  EXPECT_EQ(core::bogensatz(lebend(core::artBogen)).linienart, 52);
  EXPECT_EQ(Hilfslinienmodus, 0);
}

}  // namespace

namespace {

TEST_F(Bogeninformation, KeineZahlImRadiusLaesstDieGeometrieStehen) {
  test::testbogen(0, 0, 20, 10, 0, 360, 0);
  oeffnen(1, [](TBogeninformation& f) {
    f.farbe = 0xFF;
    f.xr = "abc";
    return true;
  });
  // Comparing the whole list also proves that the bad radius is reported exactly once.
  EXPECT_EQ(meldungen, std::vector<std::string>{"'abc' ist kein gültiger Gleitkommawert"});
  const auto& b = core::bogensatz(lebend(core::artBogen));
  EXPECT_EQ(b.farbe, 0xFF);  // applied before the geometry was read
  EXPECT_DOUBLE_EQ(b.rx, 20);
}

}  // namespace
