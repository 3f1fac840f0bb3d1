// Object queries of macros: areas and hit tests of polygons, the distance
// dimension, picking in the drawing, project data and program state, the
// dimension text position, and placing a named group with the mouse.
#include <cmath>
#include <string>
#include <vector>

#include "core/sichttransformation.h"
#include "core/bemassung.h"
#include "core/projektdaten.h"
#include "edit/auswerten.h"
#include "edit/gruppebilden.h"
#include "macro/makroeditor.h"
#include "macro/makrozeichnen.h"
#include "m4_umgebung.h"

namespace kv::macro::d2abfrage {
namespace {

using namespace kv::global;

struct Abfrage : m4::Makrozeichnung {
  int editorgeschlossen = 0;

  void SetUp() override {
    Makrozeichnung::SetUp();
    test::zeigerauswahleinstellungen();
    aktuelleFolie = 1;
    Makrodatei.clear();
    Funktionscode = 100;
    Makrowartet = 0;
    Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 0;
    Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
    Makroverschiebebezug = 0;
    Makropfad.clear();
    Programmpfad = "/gibt/es/nicht/";
    Masszusatzflag = 1;
    Masszahlposition = 0;
    makroeditor().Timer1Enabled = true;
    makrodienste().editorschliessen = [this] { ++editorgeschlossen; };
  }
  void TearDown() override {
    Makrodatei.clear();
    Makrorahmenmodus = 0;
    Funktionscode = 0;
    Makrowartet = 0;
    Makrozeichnung::TearDown();
  }

  // A named group of two lines from (x, y), w wide and h high (world mm).
  void gruppe(const std::string& name, double x, double y, double w, double h) {
    core::markierungaufheben();
    const int32_t vorher = core::Objektanzahl;
    makrolinie(x, y, x + w, y);
    makrolinie(x, y, x, y + h);
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 1);
    edit::markierungauswerten();
    neuerGruppenname = name;
    edit::gruppebilden();
    core::markierungaufheben();
  }
};

TEST_F(Abfrage, MeasureGibtDieFlaecheAufDemBlatt) {
  struct Fall {
    double einheit, massstab;
    std::vector<std::string> punkte;
    std::string flaeche;
  };
  const std::vector<Fall> faelle = {
      // a 10 m square at 1:100 covers 100 mm x 100 mm of the sheet
      {0.001, 100, {"0", "0", "10", "0", "10", "10", "0", "10", "4"}, "10000"},
      // a triangle in mm at 1:1, given clockwise: the area is never negative
      {1, 1, {"0", "0", "0", "3", "4", "0", "3"}, "6"},
      {1, 1, {"0", "0", "0.5", "0", "0.5", "0.5", "3"}, "0.125"},
      {1, 1, {"0"}, "0"},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    Einheitenfaktor = f.einheit;
    Massstab = f.massstab;
    push("unten");
    for (const auto& p : f.punkte) push(p);
    ausfuehren("MEASURE");
    EXPECT_EQ(stapel(), (std::vector<std::string>{"unten", f.flaeche})) << f.flaeche;
    EXPECT_EQ(Letzterfehlercode, 0);
  }
}

TEST_F(Abfrage, PolygoneMitZuWenigPaarenMeldenFehler1) {
  lauf({"0", "0", "10", "0", "3"}, "MEASURE");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Stackzeiger, 5);
  Stackzeiger = 0;
  Letzterfehlercode = 0;
  lauf({"0", "0", "10", "0", "5", "5", "2"}, "CHECKAREA");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Stackzeiger, 7);
  Stackzeiger = 0;
  Letzterfehlercode = 0;
  lauf({"zwei", "0", "1"}, "MEASURE");
  EXPECT_EQ(Letzterfehlercode, 13);
}

TEST_F(Abfrage, CheckareaUndChecklineTreffenRandInneresUndAussen) {
  struct Fall {
    std::string wort;
    std::vector<std::string> operanden;
    std::string ergebnis;
  };
  const std::vector<std::string> quadrat = {"0", "0", "10", "0", "10", "10", "0", "10", "4"};
  auto flaeche = [&](std::string x, std::string y) {
    auto o = quadrat;
    o.push_back(x);
    o.push_back(y);
    return o;
  };
  const std::vector<Fall> faelle = {
      {"CHECKAREA", flaeche("5", "5"), "-1"},
      {"CHECKAREA", flaeche("10", "5"), "-1"},  // on an edge
      {"CHECKAREA", flaeche("11", "5"), "0"},
      {"CHECKAREA", flaeche("5", "-0.5"), "0"},
      {"CHECKLINE", {"0", "0", "10", "0", "5", "0"}, "-1"},
      {"CHECKLINE", {"0", "0", "10", "0", "5", "0.001"}, "0"},
      {"CHECKLINE", {"0", "0", "10", "10", "5", "5.4"}, "-1"},
      {"CHECKLINE", {"0", "0", "10", "0", "12", "0"}, "0"},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    for (const auto& o : f.operanden) push(o);
    ausfuehren(f.wort);
    EXPECT_EQ(stapel(), std::vector<std::string>{f.ergebnis}) << f.wort << " " << f.operanden[f.operanden.size() - 2]
                                                              << "," << f.operanden.back();
  }
}

TEST_F(Abfrage, MeasurelineBemasstDenAbstandOhneZusatztext) {
  Eingabetext = "alt";
  lauf({"0", "0", "40", "0", "20", "10"}, "MEASURELINE");
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::holebemassungsart(1), 2);
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(Masszusatzflag, 1);  // put back
  EXPECT_TRUE(Eingabetext.empty());
  EXPECT_EQ(Undoschrittoffen, 1);
  EXPECT_EQ(gezeichnet, std::vector<int32_t>{1});
  EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
  // the dimension line passes through P3, parallel to P1 P2: 10 mm above
  // the measured points (macro y upward, world y downward)
  EXPECT_DOUBLE_EQ(Fangpunktx, core::pixelx(20));  // the snap point in pixels of the view
  EXPECT_DOUBLE_EQ(Fangpunkty, core::pixely(0));

  // equal points: no dimension, nothing drawn
  lauf({"5", "5", "5", "5", "9", "9"}, "MEASURELINE");
  EXPECT_EQ(neue(), 1);
  EXPECT_EQ(gezeichnet.size(), 1u);
  EXPECT_EQ(Letzterfehlercode, 0);

  lauf({"1", "2", "3", "4", "5"}, "MEASURELINE");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Stackzeiger, 5);
}

TEST_F(Abfrage, GetpinfoLiestUndSchreibtProjektdatenUndZustand) {
  core::Projektdaten.Zellen[3] = {"$BauhName", "Meier", "Bauherr"};
  core::Projektdaten.Zellen[40] = {"$Plan", "A-12", "Plan"};
  Makropfad = "/makros/";
  Zeichenstift = 5;
  Zeichenlinienstil = 7;
  Zeichenfarbe = 0x112233;
  aktuellesPlanteil = 4;
  aktuelleFolie = 7;
  struct Fall {
    std::string i, v, ergebnis;
  };
  const std::vector<Fall> faelle = {
      {"3", "0", "Meier"},  {"3", "1", "$BauhName"}, {"40", "-2", "A-12"}, {"32", "0", "17.0"},
      {"48", "0", "/makros/"}, {"49", "0", "5"},     {"50", "0", "7"},     {"51", "9", "51"},
      {"52", "0", "34"},     {"53", "0", "17"},      {"54", "0", "4"},     {"55", "0", "7"},
      {"56", "0", ""},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    lauf({f.i, f.v}, "GETPINFO");
    EXPECT_EQ(stapel(), std::vector<std::string>{f.ergebnis}) << f.i;
  }

  // a negative row is written and nothing is pushed
  Stackzeiger = 0;
  lauf({"-3", "2024"}, "GETPINFO");
  EXPECT_EQ(Stackzeiger, 0);
  lauf({"3", "0"}, "GETPINFO");
  EXPECT_EQ(stapel(), std::vector<std::string>{"2024"});
  EXPECT_EQ(core::Projektdaten.Zellen[3][0], "$BauhName");
}

TEST_F(Abfrage, GetpinfoMeldetUngueltigeParameterMitFehler5) {
  for (const auto& [i, v] : std::vector<std::pair<std::string, std::string>>{
           {"drei", "0"}, {"3", "1.5"}, {"-58", "1"}, {"-2147483648", "1"}}) {
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    lauf({i, v}, "GETPINFO");
    EXPECT_EQ(Letzterfehlercode, 5) << i << " " << v;
    EXPECT_EQ(Stackzeiger, 0);
  }
  lauf({"3"}, "GETPINFO");
  EXPECT_EQ(Letzterfehlercode, 1);
}

TEST_F(Abfrage, SetmasposNimmtNurDieDreiPositionen) {
  struct Fall {
    std::string k;
    uint8_t vorher, nachher;
  };
  for (const auto& f : std::vector<Fall>{{"1", 0, 1}, {"2.9", 0, 2}, {"0", 2, 0}, {"3", 1, 1}, {"-1", 2, 2}}) {
    Masszahlposition = f.vorher;
    Stackzeiger = 0;
    lauf({f.k}, "SETMASPOS");
    EXPECT_EQ(Masszahlposition, f.nachher) << f.k;
    EXPECT_EQ(Stackzeiger, 0);
  }
}

TEST_F(Abfrage, WaehlbefehleWartenMitIhremSchalter) {
  struct Fall {
    std::string wort;
    uint8_t *an, *aus1, *aus2;
  };
  const std::vector<Fall> faelle = {
      {"GETLINE", &Cursorliniewaehlen, &Cursorbogenwaehlen, &Cursorgruppewaehlen},
      {"GETARC", &Cursorbogenwaehlen, &Cursorliniewaehlen, &Cursorgruppewaehlen},
      {"GETSYMBOL", &Cursorgruppewaehlen, &Cursorliniewaehlen, &Cursorbogenwaehlen},
  };
  for (const auto& f : faelle) {
    Funktionscode = 100;
    Makrowartet = 0;
    Makrorahmenmodus = 1;  // left over from an earlier request
    Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 1;
    editorgeschlossen = 0;
    ausfuehren(f.wort);
    EXPECT_EQ(*f.an, 1) << f.wort;
    EXPECT_EQ(*f.aus1, 0) << f.wort;
    EXPECT_EQ(*f.aus2, 0) << f.wort;
    EXPECT_EQ(Makrorahmenmodus, 0);
    EXPECT_EQ(Funktionscode, 39);
    EXPECT_EQ(Makrofunktionscode, 100);
    EXPECT_EQ(Makrowartet, 1);
    EXPECT_EQ(editorgeschlossen, 1);  // a run from the editor closes it
  }
  // a run from outside the editor stops the run timer instead
  Makrodatei = "/makros/a.mak";
  editorgeschlossen = 0;
  ausfuehren("GETLINE");
  EXPECT_EQ(editorgeschlossen, 0);
  EXPECT_FALSE(makroeditor().Timer1Enabled);
}

TEST_F(Abfrage, MovesymbolMarktEineBenannteGruppeZumPlatzieren) {
  gruppe("Tisch", 100, 100, 10, 5);
  gruppe("Stuhl", 200, 200, 4, 4);
  makromoveto(30, -40);
  lauf({"darunter", "Tisch", "0", "5", "1"}, "MOVESYMBOL");
  EXPECT_EQ(stapel(), std::vector<std::string>{"darunter"});  // mode 0 takes four operands
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_DOUBLE_EQ(Rahmenlinks, 100);  // the group of that name, not the other one
  EXPECT_DOUBLE_EQ(Rahmenunten, 100);
  EXPECT_DOUBLE_EQ(Rahmenrechts - Rahmenlinks, 10);  // neither scaled nor turned
  EXPECT_EQ(Makrorahmenmodus, 1);
  EXPECT_EQ(Makroverschiebebezug, 5);
  EXPECT_DOUBLE_EQ(Makrobezugspunktx, 30);
  EXPECT_DOUBLE_EQ(Makrobezugspunkty, 40);
  EXPECT_EQ(Makroloeschen, 1);
  EXPECT_EQ(Funktionscode, 39);
  EXPECT_EQ(Makrowartet, 1);
  // the frame to repaint: the group's box in pixels from the world origin, 10 pixels wider each way
  const auto z = [](double welt) { return int32_t(std::lround(welt / Zoomfaktor)); };
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{z(100) - 10, z(100) - 10, z(110) + 10, z(105) + 10}));
}

TEST_F(Abfrage, MovesymbolPasstGroesseUndWinkelAn) {
  struct Fall {
    std::vector<std::string> operanden;
    double breite, hoehe;
  };
  const std::vector<Fall> faelle = {
      {{"20", "20", "Tisch", "4", "0", "0"}, 20, 20},        // stretched
      {{"20", "20", "Tisch", "1", "0", "0"}, 20, 10},        // the smaller factor
      {{"90", "Tisch", "2", "0", "0"}, 5, 10},               // turned a quarter
      {{"40", "20", "90", "Tisch", "5", "0", "0"}, 20, 40},  // stretched, then turned
      {{"0", "20", "Tisch", "4", "0", "0"}, 10, 5},          // no width: no fitting
  };
  for (const auto& f : faelle) {
    m4::Makrozeichnung::SetUp();
    aktuelleFolie = 1;
    gruppe("Tisch", 100, 100, 10, 5);
    Stackzeiger = 0;
    for (const auto& o : f.operanden) push(o);
    ausfuehren("MOVESYMBOL");
    EXPECT_EQ(Stackzeiger, 0);
    EXPECT_NEAR(Rahmenrechts - Rahmenlinks, f.breite, 1e-9) << f.operanden[f.operanden.size() - 3];
    EXPECT_NEAR(Rahmenoben - Rahmenunten, f.hoehe, 1e-9) << f.operanden[f.operanden.size() - 3];
  }
}

TEST_F(Abfrage, MovesymbolFehler) {
  // the angle of mode 2 is missing
  lauf({"Tisch", "2", "0", "0"}, "MOVESYMBOL");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Makrowartet, 0);
  struct Fall {
    std::string name;
    int32_t code;
  };
  for (const auto& f : std::vector<Fall>{{"Fehlt.kxs", 20}, {"../../etc/x.KXS", 20}, {"/etc/x.kxs", 20}}) {
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    lauf({f.name, "0", "9", "0"}, "MOVESYMBOL");
    EXPECT_EQ(Letzterfehlercode, f.code) << f.name;
    EXPECT_EQ(Makrorahmenmodus, 0);
    EXPECT_EQ(Funktionscode, 100);
  }
  Stackzeiger = 0;
  lauf({"Tisch", "0", "0"}, "MOVESYMBOL");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Stackzeiger, 3);
}

TEST_F(Abfrage, MovesymbolAnkerUeberFuenfZaehltAlsMitte) {
  gruppe("Tisch", 100, 100, 10, 5);
  Makrobezugspunktx = 7;
  lauf({"Tisch", "0", "6", "0"}, "MOVESYMBOL");
  EXPECT_EQ(Makroverschiebebezug, 0);
  EXPECT_EQ(Makroloeschen, 0);
  EXPECT_DOUBLE_EQ(Makrobezugspunktx, 7);  // only the anchor "5" takes the current point
}

}  // namespace
}  // namespace kv::macro::d2abfrage
