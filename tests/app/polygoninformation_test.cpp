// The polygon, spline and Bézier information dialogs, opened on objects of a
// small drawing with the real edit operations; the tests answer the show
// hooks in place of the windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../edit/transformzeichnung.h"
#include "app/infobefehle.h"
#include "app/infobefehle2.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/undo.h"
#include "properties/hatches/schraffureditor.h"
#include "properties/hatches/texturendialog.h"
#include "properties/info/bezierinformation.h"
#include "properties/info/infodialoge.h"
#include "properties/info/infooeffner2.h"
#include "properties/info/polygoninformation.h"
#include "tests/app/apptesthilfen.h"
#include "render/schraffur.h"

namespace {

using namespace kv;
using namespace kv::global;
using properties::TBezierinformation;
using properties::TPolygoninformation;

using kv::test::lebend;

// Entry numbers start at 1 and Eintraganzahl itself is a valid number, so the loop includes both
// ends. Entries outside the current drawing state are skipped, which lets the tests count objects
// correctly after an edit or an undo.
int32_t anzahllebend(uint8_t art) {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == art) ++n;
  return n;
}

// What the dialogs may change of a point-list record, as text.
std::string abbild(const core::Tpolygondaten& s) {
  // The point loop stops at anzahl, and the count goes into the text too, so a point added by
  // closing the outline makes two texts differ even when the other fields agree.
  std::string t;
  for (uint16_t k = 0; k < s.anzahl; ++k) t += test::zahl(s.punktex[k]) + "," + test::zahl(s.punktey[k]) + " ";
  t += "n" + std::to_string(s.anzahl) + " stil" + std::to_string(s.linienart) + " stift" + std::to_string(s.stift) +
       " farbe" + std::to_string(s.farbe) + " folie" + std::to_string(s.folie) + " rand" +
       std::to_string(s.mitrand) + "/" + std::to_string(s.farbe2) + " schraffur" + s.schraffur + "/" +
       test::zahl(s.schraffurdrehung) + " textur" + std::to_string(s.textur) + "/" + std::to_string(s.texturdrehung) +
       " transparenz" + std::to_string(s.transparenz) + " spline" + std::to_string(s.splinedefinition) + " enden" +
       std::to_string(s.attribut1) + "/" + std::to_string(s.attribut2);
  return t;
}

// The counterpart for Bézier records: four fixed points in the order start, two control points,
// end. There is no point count, spline definition or end symbol to compare here.
std::string abbild(const core::Tbezierdaten& s) {
  std::string t;
  for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}) t += test::zahl(v) + " ";
  t += "stil" + std::to_string(s.linienart) + " stift" + std::to_string(s.stift) + " farbe" +
       std::to_string(s.farbe) + " folie" + std::to_string(s.folie) + " rand" + std::to_string(s.mitrand) + "/" +
       std::to_string(s.farbe2) + " schraffur" + s.schraffur + "/" + test::zahl(s.schraffurdrehung) + " textur" +
       std::to_string(s.textur) + "/" + std::to_string(s.texturdrehung) + " transparenz" +
       std::to_string(s.transparenz);
  return t;
}

// Shared ground for the dialog tests. Tests that loop over a table call SetUp again for each case,
// so it must be repeatable and must leave an empty drawing in which the next object gets number 1.
struct Infodialog : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::transformgrundzustand();
    app::infobearbeitunginstallieren();
    app::infobearbeitung2installieren();
    // With unit factor 1, scale 1 and the reference point at the origin, a number typed into a
    // dialog equals the stored coordinate except for the sign of y, which the dialogs turn round.
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Massstab = 1;
    Planteilmassstab.fill(0);
    Bezugspunktx = Bezugspunkty = 0;
    // These extents also bound what the dialogs accept: the Bézier case "ausserhalb" types 99999
    // and expects the stored value to stop at 10000 in size.
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    // No texture is loaded by default. Cases that need one raise Texturanzahl themselves, after
    // SetUp has run.
    Texturanzahl = 0;
    properties::Texturnummer = 0;
    // A recognisable value that the tests look for again after the dialog has closed.
    Funktionscode = 100;
  }
  // The hooks are global and the stored lambdas may hold references to locals of the finished
  // test, so they must be emptied before another test can call them.
  void TearDown() override {
    properties::infoformulare().polygon = nullptr;
    properties::infoformulare().bezier = nullptr;
  }
  // An open polygon (0,0) (100,0) (100,50) (0,50) in colour 0x10, pen 2, style 1.
  int32_t polygon(std::initializer_list<std::pair<double, double>> p = {{0, 0}, {100, 0}, {100, 50}, {0, 50}}) {
    // The caller decides whether the outline is closed: a list whose last point repeats the first
    // is closed, the default list is open. The returned number is that of the object just
    // appended.
    auto& s = test::testpunktliste(core::artPolygon, p);
    s.farbe = 0x10;
    s.stift = 2;
    return core::Objektanzahl;
  }
  // Opens the dialog, lets `aendern` answer it, returns the dialog's answer.
  bool polygonoeffnen(int32_t i, std::function<bool(TPolygoninformation&)> aendern) {
    // The hook has to be in place before the dialog is shown, as it is called from within
    // polygoninfozeigen. It stays installed until the next call replaces it or TearDown clears it.
    properties::infoformulare().polygon = std::move(aendern);
    return properties::polygoninfozeigen(i);
  }
};

// Each field of the polygon dialog: changed, confirmed, written; undo brings
// the polygon back as it was.
TEST_F(Infodialog, PolygonJedesFeldWirdGeschriebenUndUndoStelltHer) {
  // One case is a pair: aendern plays the user on the open dialog, pruefen looks at the record
  // written afterwards. List positions count from 0 while line style and sublayer count from 1, so
  // index 3 gives style 4 and index 2 gives folie 3.
  struct Fall {
    const char* name;
    std::function<void(TPolygoninformation&)> aendern;
    std::function<void(const core::Tpolygondaten&)> pruefen;
  } faelle[] = {
      {"Punkt", [](TPolygoninformation& d) { d.xytabelle[1] = {"120", "-10"}; },
       [](const core::Tpolygondaten& s) {
         // The dialog shows y upwards while the record stores it downwards: the typed "-10"
         // becomes 10.
         EXPECT_DOUBLE_EQ(s.punktex[1], 120);
         EXPECT_DOUBLE_EQ(s.punktey[1], 10);
       }},
      {"Farbe", [](TPolygoninformation& d) { d.Farbe1 = 0xFF; }, [](const auto& s) { EXPECT_EQ(s.farbe, 0xFF); }},
      {"Stift", [](TPolygoninformation& d) { d.StiftBox.ItemIndex = 5; }, [](const auto& s) { EXPECT_EQ(s.stift, 5); }},
      {"Linienstil", [](TPolygoninformation& d) { d.LinienStilBox.ItemIndex = 3; },
       [](const auto& s) { EXPECT_EQ(s.linienart, 4); }},
      {"Unterebene", [](TPolygoninformation& d) { d.EbenenBox.ItemIndex = 2; },
       [](const auto& s) { EXPECT_EQ(s.folie, 3); }},
      {"Symbole", [](TPolygoninformation& d) {
         // Symbol and size step share one byte. Step 1 adds 96 to the symbol number, so symbols 3
         // and 5 are stored as 99 and 101.
         d.ComboBox2.ItemIndex = 3;
         d.ComboBox3.ItemIndex = 5;
         d.TrackBar1.Position = 1;
       },
       [](const auto& s) {
         EXPECT_EQ(s.attribut1, 3 + 96);
         EXPECT_EQ(s.attribut2, 5 + 96);
       }},
      {"Gefuellt mit Rand", [](TPolygoninformation& d) {
         // No window raises events here, so each handler is called by hand after its control is
         // set. The colours come last because a change of mode can itself exchange Farbe1.
         d.ComboBox1.ItemIndex = 1;
         d.ComboBox1Change();
         d.RandInfo.Checked = true;
         d.RandInfoClick();
         d.Farbe1 = 0xAA;
         d.Farbe2 = 0xBB;
       },
       [](const auto& s) {
         // A negative linienart means filled. Filling an open polygon also closes it by repeating
         // the first point, so four points become five.
         EXPECT_EQ(s.linienart, -1);
         EXPECT_EQ(s.anzahl, 5);  // closed
         EXPECT_EQ(s.farbe, 0xAA);
         EXPECT_EQ(s.mitrand, 1);
         EXPECT_EQ(s.farbe2, 0xBB);
       }},
      {"Transparent", [](TPolygoninformation& d) {
         d.ComboBox1.ItemIndex = 4;
         d.ComboBox1Change();
         // The dialog takes a percentage, the record a byte that falls as transparency rises: 90
         // percent leaves about a tenth of the range, stored as 26.
         d.SpinEdit1.Position = 90;
       },
       [](const auto& s) {
         EXPECT_EQ(s.linienart, -1);
         EXPECT_EQ(s.transparenz, 26);
       }},
      {"Schraffur", [](TPolygoninformation& d) {
         d.ComboBox1.ItemIndex = 2;
         d.ComboBox1Change();
         // The hatch name is not held in a dialog control. It is taken from the hatch editor's
         // current hatch, so the test renames that object while the dialog is open.
         properties::aktuelleschraffur()->umbenennen("Kies");
         d.SpinEdit2.Position = 30;
       },
       [](const auto& s) {
         EXPECT_EQ(s.linienart, -1);
         EXPECT_EQ(s.schraffur, "Kies");
         EXPECT_FLOAT_EQ(s.schraffurdrehung, 30);
       }},
      {"Textur", [](TPolygoninformation& d) {
         // The textures must be counted as loaded before the mode is switched to 3, since with
         // none loaded the switch disables BitBtn1.
         Texturanzahl = 2;
         d.ComboBox1.ItemIndex = 3;
         d.ComboBox1Change();
         properties::Texturnummer = 2;
         Texturfaktor = 50;
         // Texture rotation is kept in quarter turns, so the typed 100 is stored as 90. The scale
         // comes from the global Texturfaktor set above.
         d.Spinedit3.Text = "100";
         d.Spinedit3Change();
       },
       [](const auto& s) {
         EXPECT_EQ(s.linienart, -1);
         EXPECT_EQ(s.textur, 2);
         EXPECT_EQ(s.texturdrehung, 90);
         EXPECT_EQ(s.texturskalierung, 50);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case starts from an empty drawing; otherwise the polygon of the previous case would
    // still be counted and the lookup by kind would be ambiguous.
    SetUp();
    const int32_t i = polygon();
    const std::string vorher = abbild(core::polygonsatz(i));
    const uint32_t schritt = uint32_t(core::Undoschritt);
    // Pen, colour and sublayer are given values that differ from the polygon's own, so a dialog
    // that left its values in the global settings would be noticed below.
    Zeichenstift = 7;
    Zeichenfarbe = 0x777;
    aktuelleFolie = 1;
    ASSERT_TRUE(polygonoeffnen(i, [&](TPolygoninformation& d) {
      f.aendern(d);
      return true;
    }));
    // The live polygon is looked up again instead of reusing i, because a confirmed edit may leave
    // the result under another entry number.
    const int32_t p = lebend(core::artPolygon);
    ASSERT_GT(p, 0);
    f.pruefen(core::polygonsatz(p));
    // Makes sure the case really changed something; without that the comparison after the undo
    // would prove nothing.
    EXPECT_NE(abbild(core::polygonsatz(p)), vorher);
    EXPECT_EQ(uint32_t(core::Undoschritt), schritt + 1) << "one undo step";
    // The drawing settings are what they were.
    EXPECT_EQ(Zeichenstift, 7);
    EXPECT_EQ(Zeichenfarbe, 0x777);
    EXPECT_EQ(aktuelleFolie, 1);
    EXPECT_EQ(Funktionscode, 100);
    EXPECT_EQ(Markierungaktiv, 0);
    // The count of one shows that the undo neither lost the polygon nor left the edited copy
    // beside the old one.
    core::undoausfuehren();
    ASSERT_EQ(anzahllebend(core::artPolygon), 1);
    EXPECT_EQ(abbild(core::polygonsatz(lebend(core::artPolygon))), vorher);
  }
}

TEST_F(Infodialog, PolygonAbbrechenAendertNichts) {
  const int32_t i = polygon();
  const std::string vorher = abbild(core::polygonsatz(i));
  const auto schritt = core::Undoschritt;
  // The hook edits mode, point and colour and then returns false. Nothing of this may reach the
  // record, and no undo step may be opened for it.
  EXPECT_FALSE(polygonoeffnen(i, [](TPolygoninformation& d) {
    d.ComboBox1.ItemIndex = 1;
    d.ComboBox1Change();
    d.xytabelle[0] = {"5", "5"};
    d.Farbe1 = 1;
    return false;
  }));
  EXPECT_EQ(abbild(core::polygonsatz(i)), vorher);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(Objektbearbeitung, 0);
  EXPECT_EQ(Bewegungssperre, 1);
}

// A filled polygon with hatch, texture-free, transparent and bordered: an
// unchanged OK keeps every value and every point.
TEST_F(Infodialog, UnveraendertesOKBehaeltGefuelltesPolygon) {
  // The fill numbers -3 and -75 matter here: a newly chosen fill is written as -1, so an unchanged
  // OK must carry the old number through instead of setting it afresh.
  struct Fall {
    const char* name;
    std::function<void(core::Tpolygondaten&)> setzen;
  } faelle[] = {
      {"einfarbig mit Rand", [](auto& s) { s.linienart = -3, s.mitrand = 1, s.farbe2 = 0x55; }},
      {"Schraffur", [](auto& s) { s.linienart = -1, s.schraffur = "Beton", s.schraffurdrehung = 45; }},
      {"Textur", [](auto& s) { s.linienart = -1, s.textur = 1, s.texturdrehung = 180, s.texturskalierung = 80; }},
      {"transparent", [](auto& s) { s.linienart = -1, s.transparenz = 128; }},
      {"Muster ueber 31", [](auto& s) { s.linienart = -75; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Texturanzahl = 1;
    // The last point repeats the first, so the outline is already closed and confirming a filled
    // polygon must not append a fifth point.
    const int32_t i = polygon({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
    f.setzen(core::polygonsatz(i));
    // As the dialog reads the name from the current hatch, that hatch has to agree with the record
    // before opening, or OK would write a different name.
    if (!core::polygonsatz(i).schraffur.empty()) properties::aktuelleschraffur()->umbenennen("Beton");
    const std::string vorher = abbild(core::polygonsatz(i));
    ASSERT_TRUE(polygonoeffnen(i, [](TPolygoninformation&) { return true; }));
    EXPECT_EQ(abbild(core::polygonsatz(lebend(core::artPolygon))), vorher);
  }
}

TEST_F(Infodialog, FuellenSchliesstPolygonNichtAberSpline) {
  for (auto art : {core::artPolygon, core::artSpline}) {
    SetUp();
    // Three points without a closing one, as object number 1 of the fresh drawing. The same dialog
    // serves both kinds and tells them apart in its caption.
    test::testpunktliste(art, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_TRUE(polygonoeffnen(1, [art](TPolygoninformation& d) {
      EXPECT_EQ(d.Caption, art == core::artSpline ? "Splineinformation" : "Polygoninformation");
      d.ComboBox1.ItemIndex = 1;
      d.ComboBox1Change();
      return true;
    }));
    const auto& s = core::polygonsatz(lebend(art));
    EXPECT_EQ(s.linienart, -1);
    // The polygon gets its first point appended, 3 + 1 = 4. The spline keeps its three points
    // although it is filled as well.
    EXPECT_EQ(s.anzahl, art == core::artPolygon ? 4 : 3);
  }
}

TEST_F(Infodialog, SplineDefinitionWirdGeschrieben) {
  test::testpunktliste(core::artSpline, {{0, 0}, {10, 0}, {10, 10}});
  ASSERT_TRUE(polygonoeffnen(1, [](TPolygoninformation& d) {
    EXPECT_TRUE(d.RadioButton1.Checked);
    // Splitting into lines and scaling the area are offered for polygons, not for splines, so both
    // controls stay hidden.
    EXPECT_FALSE(d.CheckBox1.Visible);
    EXPECT_FALSE(d.Flaechenskalierung.Visible);
    EXPECT_EQ(d.BitBtn3Click(), 523);
    // Both radio buttons are set by hand so that exactly one is ticked when the dialog is read.
    // The second one stands for definition 1, the first for 0.
    d.RadioButton1.Checked = false;
    d.RadioButton2.Checked = true;
    return true;
  }));
  EXPECT_EQ(core::polygonsatz(lebend(core::artSpline)).splinedefinition, 1);
}

// With "Mit Rand " ticked the outline colour follows the mode.
TEST_F(Infodialog, RandfarbeWirdBeimModuswechselZurLinienfarbe) {
  const int32_t i = polygon({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
  auto& s = core::polygonsatz(i);
  // A filled polygon has two colours, 0x11 for the area and 0x22 for the border. An unfilled one
  // has a single line colour, which is what the switches below move about.
  s.linienart = -1, s.mitrand = 1, s.farbe = 0x11, s.farbe2 = 0x22;
  polygonoeffnen(i, [](TPolygoninformation& d) {
    EXPECT_EQ(d.Farbe1, 0x11);
    EXPECT_EQ(d.Farbe2, 0x22);
    d.ComboBox1.ItemIndex = 0;
    d.ComboBox1Change();
    EXPECT_EQ(d.Farbe1, 0x22) << "the border colour is the line colour";
    EXPECT_EQ(d.Shape1.Hint, "Zeichenfarbe");
    EXPECT_TRUE(d.StiftBox.Visible);
    // Back in fill mode both colours return, so the dialog must remember the fill colour while the
    // line colour is shown in its place.
    d.ComboBox1.ItemIndex = 1;
    d.ComboBox1Change();
    EXPECT_EQ(d.Farbe1, 0x11);
    EXPECT_EQ(d.Farbe2, 0x22);
    d.ComboBox1.ItemIndex = 3;
    d.ComboBox1Change();
    EXPECT_FALSE(d.BitBtn1.Enabled) << "no texture loaded";
    return false;
  });
}

TEST_F(Infodialog, TransparenzHinUndZurueck) {
  const int32_t i = polygon({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
  core::polygonsatz(i).linienart = -1;
  // The same polygon goes through both passes without a new SetUp: first it becomes fully
  // transparent, then opaque again. Hence the live entry is looked up before each opening.
  for (int32_t prozent : {100, 0}) {
    polygonoeffnen(lebend(core::artPolygon), [prozent](TPolygoninformation& d) {
      d.ComboBox1.ItemIndex = prozent ? 4 : 1;
      d.ComboBox1Change();
      d.SpinEdit1.Position = prozent;
      return true;
    });
    const auto& s = core::polygonsatz(lebend(core::artPolygon));
    // A stored 0 means no transparency, so 100 percent is kept as 1. With 0 the reopened dialog
    // would show plain fill instead of mode 4.
    EXPECT_EQ(s.transparenz, prozent ? 1 : 0);
    polygonoeffnen(lebend(core::artPolygon), [prozent](TPolygoninformation& d) {
      EXPECT_EQ(d.ComboBox1.ItemIndex, prozent ? 4 : 1);
      EXPECT_EQ(d.SpinEdit1.Position, prozent);
      return false;
    });
  }
}

TEST_F(Infodialog, MasseKommenAusDenGespeichertenPunkten) {
  // Unfilled: the length of the open polyline; filled: area and perimeter.
  const int32_t i = polygon();
  // The open outline measures 100 + 50 + 100 = 250. Once filled, the closing side of 50 counts
  // too, giving 300, and the area is 100 × 50 = 5000.
  polygonoeffnen(i, [](TPolygoninformation& d) {
    EXPECT_FALSE(d.Label2.Visible);
    EXPECT_EQ(d.Label5.Caption, "Länge:");
    EXPECT_EQ(d.Label6.Caption, "250 mm");
    // This edit is not yet confirmed, and the figures below must still be those of the stored
    // points.
    d.xytabelle[1] = {"500", "0"};
    d.ComboBox1.ItemIndex = 1;
    d.ComboBox1Change();
    EXPECT_EQ(d.Label2.Caption, "5000 mm²");
    EXPECT_EQ(d.Label5.Caption, "Umfang:");
    EXPECT_EQ(d.Label6.Caption, "300 mm");
    return false;
  });
  SetUp();
  // The length is that of the straight pieces between the definition points, 50 + 40 = 90, not
  // that of the curve.
  test::testpunktliste(core::artSpline, {{0, 0}, {30, 40}, {30, 0}});
  polygonoeffnen(1, [](TPolygoninformation& d) {
    EXPECT_EQ(d.Label6.Caption, "90 mm");
    return false;
  });
}

TEST_F(Infodialog, KoordinatenMitKommaOderPunkt) {
  for (const char* text : {"1,5", "1.5"}) {
    SetUp();
    const int32_t i = polygon();
    polygonoeffnen(i, [text](TPolygoninformation& d) {
      // Comma and point are both accepted as decimal separators, also within one pair of entries.
      // The y value again changes its sign, from -2,25 to 2.25.
      d.xytabelle[0] = {text, "-2,25"};
      d.xytabelle[2] = {"kein", "Wert"};  // keeps its point
      return true;
    });
    const auto& s = core::polygonsatz(lebend(core::artPolygon));
    EXPECT_DOUBLE_EQ(s.punktex[0], 1.5);
    EXPECT_DOUBLE_EQ(s.punktey[0], 2.25);
    EXPECT_DOUBLE_EQ(s.punktex[2], 100);
    EXPECT_DOUBLE_EQ(s.punktey[2], 50);
  }
}

TEST_F(Infodialog, ZerlegenInLinienMitEndsymbolen) {
  // Five points give four segments, hence four lines. The points lie on one straight line, and the
  // segments must still not be merged.
  const int32_t i = polygon({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
  core::polygonsatz(i).attribut1 = 3;
  core::polygonsatz(i).attribut2 = 4;
  ASSERT_TRUE(polygonoeffnen(i, [](TPolygoninformation& d) {
    EXPECT_TRUE(d.CheckBox1.Visible);
    EXPECT_EQ(d.ComboBox2.ItemIndex, 3);
    EXPECT_EQ(d.ComboBox3.ItemIndex, 4);
    d.CheckBox1.Checked = true;
    // Shows that other changes made in the same dialog reach the new lines as well.
    d.Farbe1 = 0x99;
    return true;
  }));
  EXPECT_EQ(anzahllebend(core::artPolygon), 0);
  ASSERT_EQ(anzahllebend(core::artLinie), 4);
  std::vector<int32_t> linien;
  for (int32_t k = 1; k <= core::Eintraganzahl; ++k)
    if (core::imzeichnungsstand(k) && core::Objektart[k] == core::artLinie) linien.push_back(k);
  // The symbols belong to the ends of the whole outline: the start symbol goes to the first line,
  // the end symbol to the last.
  EXPECT_EQ(core::liniensatz(linien.front()).attribut1, 3);
  EXPECT_EQ(core::liniensatz(linien.back()).attribut2, 4);
  EXPECT_EQ(core::liniensatz(linien[1]).farbe, 0x99);
  // A single undo has to remove the four lines and bring back the polygon together.
  core::undoausfuehren();
  EXPECT_EQ(anzahllebend(core::artPolygon), 1);
  EXPECT_EQ(anzahllebend(core::artLinie), 0);
}

TEST_F(Infodialog, FlaecheSkalierenUmDenBezugspunkt) {
  Bezugspunktx = 10, Bezugspunkty = 20;
  // The triangle has an area of 100 × 50 / 2 = 2500. Lengths grow with the root of the area ratio,
  // so a target of 10000 gives the factor 2. A target of 0 has no usable factor and leaves the
  // size alone.
  struct Fall {
    const char* ziel;
    double faktor;
  } faelle[] = {{"2500", 1}, {"10000", 2}, {"0", 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ziel);
    SetUp();
    // SetUp puts the reference point back to the origin, so it must be set after that call.
    Bezugspunktx = 10, Bezugspunkty = 20;
    const int32_t i = polygon({{10, 20}, {110, 20}, {110, 70}, {10, 20}});
    core::polygonsatz(i).linienart = -1;
    const auto schritt = core::Undoschritt;
    ASSERT_TRUE(polygonoeffnen(i, [&](TPolygoninformation& d) {
      d.FSpinEdit1.Text = f.ziel;
      d.FSpinEdit1Change();
      d.RadioGroup1.ItemIndex = 0;
      return true;
    }));
    const auto& s = core::polygonsatz(lebend(core::artPolygon));
    // The point (10, 20) stays fixed and distances from it are multiplied: for factor 2, x goes
    // from 110 to 210 and y from 70 to 120.
    EXPECT_NEAR(s.punktex[1], 10 + 100 * f.faktor, 1e-9);
    EXPECT_NEAR(s.punktey[2], 20 + 50 * f.faktor, 1e-9);
    // Scaling takes an undo step of its own on top of the one for the confirmed dialog; with
    // factor 1 it is left out.
    EXPECT_EQ(core::Undoschritt, schritt + (f.faktor != 1 ? 2 : 1));
  }
}

// ---- Bézier curves

int32_t bezier() {
  // eintrag is handed the function that enlarges the Bézier table along with the table itself. The
  // control points have y = -20, which the dialog shows as 20.
  auto& b = test::eintrag(core::Bezierliste, core::beziertabelleerweitern, core::artBezier);
  b.x1 = 0, b.y1 = 0, b.x2 = 10, b.y2 = -20, b.x3 = 30, b.y3 = -20, b.x4 = 40, b.y4 = 0;
  b.linienart = 1;
  b.stift = 1;
  b.farbe = 0x10;
  return core::Objektanzahl;
}

TEST_F(Infodialog, BezierJedesFeldWirdGeschriebenUndUndoStelltHer) {
  // Built like the polygon table. Typed y values are negated again, and the limit is applied too:
  // 99999 is cut to 10000 and stored as -10000.
  struct Fall {
    const char* name;
    std::function<void(TBezierinformation&)> aendern;
    std::function<void(const core::Tbezierdaten&)> pruefen;
  } faelle[] = {
      {"Anfang", [](auto& d) { d.xm.Text = "5"; d.ym.Text = "-6"; },
       [](const auto& s) { EXPECT_EQ(s.x1, 5); EXPECT_EQ(s.y1, 6); }},
      {"Ende", [](auto& d) { d.dw.Text = "5000"; d.y2.Text = "7"; },
       [](const auto& s) { EXPECT_EQ(s.x4, 5000); EXPECT_EQ(s.y4, -7); }},
      {"Stuetzpunkt 1", [](auto& d) { d.xr.Text = "11"; d.yr.Text = "12"; },
       [](const auto& s) { EXPECT_EQ(s.x2, 11); EXPECT_EQ(s.y2, -12); }},
      {"Stuetzpunkt 2", [](auto& d) { d.w1.Text = "31"; d.w2.Text = "32"; },
       [](const auto& s) { EXPECT_EQ(s.x3, 31); EXPECT_EQ(s.y3, -32); }},
      {"ausserhalb", [](auto& d) { d.yr.Text = "99999"; },
       [](const auto& s) { EXPECT_EQ(s.y2, -10000); }},
      {"Farbe", [](auto& d) { d.Farbe1 = 0xFF; }, [](const auto& s) { EXPECT_EQ(s.farbe, 0xFF); }},
      {"Stift", [](auto& d) { d.StiftBox.ItemIndex = 4; }, [](const auto& s) { EXPECT_EQ(s.stift, 4); }},
      {"Linienstil", [](auto& d) { d.LinienStilBox.ItemIndex = 2; }, [](const auto& s) { EXPECT_EQ(s.linienart, 3); }},
      {"Unterebene", [](auto& d) { d.EbenenBox.ItemIndex = 1; }, [](const auto& s) { EXPECT_EQ(s.folie, 2); }},
      {"Gefuellt mit Rand", [](auto& d) {
         d.ComboBox1.ItemIndex = 1;
         d.ComboBox1Change();
         d.RandInfo.Checked = true;
         d.RandInfoClick();
         d.Farbe2 = 0xBB;
       },
       [](const auto& s) {
         EXPECT_EQ(s.linienart, -1);
         EXPECT_EQ(s.mitrand, 1);
         EXPECT_EQ(s.farbe2, 0xBB);
         // Unlike a polygon, a filled curve gets no closing point; its end stays at x = 40.
         EXPECT_EQ(s.x4, 40) << "the points stay";
       }},
      {"Transparent", [](auto& d) {
         d.ComboBox1.ItemIndex = 4;
         d.ComboBox1Change();
         d.SpinEdit1.Position = 50;
       },
       [](const auto& s) { EXPECT_EQ(s.transparenz, 128); }},
      {"Schraffur", [](auto& d) {
         d.ComboBox1.ItemIndex = 2;
         d.ComboBox1Change();
         properties::aktuelleschraffur()->umbenennen("Kies");
         d.SpinEdit2.Position = 15;
       },
       [](const auto& s) {
         EXPECT_EQ(s.schraffur, "Kies");
         EXPECT_FLOAT_EQ(s.schraffurdrehung, 15);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const int32_t i = bezier();
    const std::string vorher = abbild(core::beziersatz(i));
    // The lambda refers to the loop's f and is called while bezierinfozeigen runs, so it is
    // replaced in each pass before the dialog opens.
    properties::infoformulare().bezier = [&](TBezierinformation& d) {
      f.aendern(d);
      return true;
    };
    ASSERT_TRUE(properties::bezierinfozeigen(i));
    const int32_t b = lebend(core::artBezier);
    f.pruefen(core::beziersatz(b));
    EXPECT_EQ(Funktionscode, 100);
    core::undoausfuehren();
    EXPECT_EQ(abbild(core::beziersatz(lebend(core::artBezier))), vorher);
  }
}

TEST_F(Infodialog, BezierAbbrechenUndUnveraendertesOK) {
  const int32_t i = bezier();
  auto& s = core::beziersatz(i);
  // Style -2 with a hatch name must be recognised as mode 2 and must survive an unchanged OK as
  // -2, not as the -1 of a new fill.
  s.linienart = -2, s.schraffur = "Beton", s.schraffurdrehung = 20, s.mitrand = 1, s.farbe2 = 0x33;
  properties::aktuelleschraffur()->umbenennen("Beton");
  // The text is a copy taken before either dialog opens, so it stays valid however the records
  // move afterwards.
  const std::string vorher = abbild(s);
  const auto schritt = core::Undoschritt;
  properties::infoformulare().bezier = [](TBezierinformation& d) {
    d.xm.Text = "77";
    d.ComboBox1.ItemIndex = 0;
    d.ComboBox1Change();
    return false;
  };
  EXPECT_FALSE(properties::bezierinfozeigen(i));
  EXPECT_EQ(abbild(core::beziersatz(i)), vorher);
  EXPECT_EQ(core::Undoschritt, schritt);
  properties::infoformulare().bezier = [](TBezierinformation& d) {
    EXPECT_EQ(d.ComboBox1.ItemIndex, 2);
    return true;
  };
  EXPECT_TRUE(properties::bezierinfozeigen(i));
  EXPECT_EQ(abbild(core::beziersatz(lebend(core::artBezier))), vorher);
}

TEST_F(Infodialog, BezierRandfarbeNurMitRand) {
  const int32_t i = bezier();
  properties::infoformulare().bezier = [](TBezierinformation& d) {
    EXPECT_FALSE(d.RandInfo.Checked);
    d.ComboBox1.ItemIndex = 1;
    d.ComboBox1Change();
    // Two conditions are stacked: filling makes the border box visible, and ticking that box makes
    // the second colour field visible.
    EXPECT_TRUE(d.RandInfo.Visible);
    EXPECT_FALSE(d.Shape2.Visible);
    d.RandInfo.Checked = true;
    d.RandInfoClick();
    EXPECT_TRUE(d.Shape2.Visible);
    return false;
  };
  properties::bezierinfozeigen(i);
}

TEST(Infodialoghilfen, TexturdrehungUndSymbolstufen) {
  // Angles go to the nearest quarter turn, and halves to the even one: 45 gives 0, while 135 and
  // 225 both give 180. Text that is no number returns the second argument, here 7.
  struct Fall {
    const char* text;
    int16_t drehung;
  } faelle[] = {{"45", 0}, {"135", 180}, {"-100", -90}, {"225", 180}, {"x", 7}, {"90", 90}};
  for (const auto& f : faelle) EXPECT_EQ(properties::texturdrehungrunden(f.text, 7), f.drehung) << f.text;
  for (int32_t stufe = -2; stufe <= 2; ++stufe) {
    // Round trip through the stored byte: symbol 5 plus the offset of a step must yield the same
    // step again, for the negative steps too.
    const uint8_t b = uint8_t(5 + properties::symbolgroessenoffset(stufe));
    EXPECT_EQ(properties::symbolgroessenstufe(b), stufe);
  }
  // The order of precedence: a positive style is unfilled whatever else is set; among fills,
  // transparency comes before texture, texture before hatch, and plain fill is what remains.
  EXPECT_EQ(properties::fuellmodusbestimmen(1, true, true, 0), 0);
  EXPECT_EQ(properties::fuellmodusbestimmen(-1, true, true, 0), 3);
  EXPECT_EQ(properties::fuellmodusbestimmen(-1, false, true, 0), 2);
  EXPECT_EQ(properties::fuellmodusbestimmen(-1, false, false, 0), 1);
  EXPECT_EQ(properties::fuellmodusbestimmen(-1, true, false, 9), 4);
}

}  // namespace
