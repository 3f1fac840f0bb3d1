#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/sichtbarkeit.h"
#include "core/sichtbarkeit_dienste.h"
#include "sichtbarkeitsgrundstand.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

using kv::test::eintrag;

// An empty drawing with one shown layer (1) and sub-layer (1), every view
// switch on, no module running and a render target of 1000 × 800 pixels.
class Sichtbarkeit : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the view switches and module flags set here and by the tests
  Sichtbarkeit() {
    stand_.sichern(Symbolanzeige, Bemassungsanzeige, Polygonanzeige, Bitmapanzeige, Verlaufanzeige, Flaechenanzeige,
                   Kommentaranzeige, Textanzeige, Hilfslinienanzeige, Linienanzeige, Markerpunktanzeige,
                   Schraffuranzeige, Randanzeige, kv::core::Bildaufbauzoom, kv::core::Bildaufbaubreite,
                   kv::core::Bildaufbauhoehe);
    kv::test::sichtbarkeitsgrundstand(stand_);
  }
  void SetUp() override {
    kv::test::leerezeichnung();
    kv::test::sichtbarkeitsgrundstand();
    Symbolanzeige = Bemassungsanzeige = Polygonanzeige = Bitmapanzeige = Verlaufanzeige = 1;
    Flaechenanzeige = Kommentaranzeige = Textanzeige = Hilfslinienanzeige = Linienanzeige = 1;
    Markerpunktanzeige = Schraffuranzeige = 1;
    Randanzeige = 0;
    kv::core::Bildaufbauzoom = 1;
    kv::core::Bildaufbaubreite = 1000;
    kv::core::Bildaufbauhoehe = 800;
  }

  int32_t linie(uint8_t ebene = 1, uint8_t folie = 1, int16_t stil = 1, uint8_t attribut1 = 0) {
    auto& s = eintrag(Linienliste, &linientabelleerweitern, artLinie, ebene, folie);
    s.linienart = stil;
    s.attribut1 = attribut1;
    return Objektanzahl;
  }
  int32_t bogen(int16_t stil = 1, uint8_t ebene = 1) {
    auto& s = eintrag(Bogenliste, &boegentabelleerweitern, artBogen, ebene, 1);
    s.linienart = stil;
    s.rx = s.ry = 5;
    return Objektanzahl;
  }
  int32_t polygon(Objektarten art, int16_t stil, const std::string& schraffur = "", uint8_t mitrand = 0) {
    auto& s = eintrag(Polygonliste, &punktlistentabelleerweitern, art, 1, 1);
    s.linienart = stil;
    s.schraffur = schraffur;
    s.mitrand = mitrand;
    return Objektanzahl;
  }
  int32_t bezier(int16_t stil) {
    eintrag(Bezierliste, &beziertabelleerweitern, artBezier, 1, 1).linienart = stil;
    return Objektanzahl;
  }
  int32_t text(Objektarten art, uint8_t ebene = 1) {
    eintrag(Textliste, &textetabelleerweitern, art, ebene, 1);
    return Objektanzahl;
  }
  int32_t bitmap(Objektarten art) {
    eintrag(Bitmapliste, &bitmaptabelleerweitern, art, 1, 1);
    return Objektanzahl;
  }
  // A group start whose bounding box is given in world units.
  // A group whose box is given in pixels of the render target from the
  // view's top left; it keeps its world box when the view moves.
  int32_t gruppe(const std::string& name, double x1 = 10, double y1 = 10, double x2 = 20, double y2 = 20) {
    auto& g = eintrag(Gruppenliste, &gruppentabelleerweitern, artGruppenanfang, 1, 1);
    const double z = kv::core::Bildaufbauzoom;
    g.name = name;
    g.x1 = Bildursprungx + x1 * z;
    g.y1 = Bildursprungy + y1 * z;
    g.x2 = Bildursprungx + x2 * z;
    g.y2 = Bildursprungy + y2 * z;
    return Objektanzahl;
  }
  int32_t gruppenende() {
    int32_t i = eintragplatzieren();
    Objektart[i] = artGruppenende;
    Objektindex[i] = 0;
    Erstellstufe[i] = 1;
    return i;
  }

  static uint8_t sichtbar(int32_t i, kv::core::Leinwandrolle l = kv::core::Leinwandrolle::Zeichenpuffer) {
    uint8_t ebene = 0;
    return objektsichtbar(i, l, ebene);
  }
  // Runs a pass over all entries, as the renderer does, and returns the visible ones.
  static std::vector<int32_t> durchgang(kv::core::Leinwandrolle l) {
    kv::core::Gruppentiefe = 0;
    kv::core::Gruppesichtbar = 0;
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (sichtbar(i, l)) v.push_back(i);
    return v;
  }
};

constexpr kv::core::Leinwandrolle alleLeinwaende[] = {kv::core::Leinwandrolle::sonstige,       kv::core::Leinwandrolle::Zeichenflaeche,
                                            kv::core::Leinwandrolle::Zeichenpuffer,  kv::core::Leinwandrolle::Symbolvorschau,
                                            kv::core::Leinwandrolle::Drucker,        kv::core::Leinwandrolle::Druckband};

TEST_F(Sichtbarkeit, UndoStampOutsideTheCurrentStepHidesEvenMarkedEntries) {
  Markierungaktiv = 1;
  for (int8_t stufe : {int8_t(0), int8_t(-3), int8_t(6)}) {
    int32_t i = linie();
    Erstellstufe[i] = stufe;
    Markiert[i] = 1;
    for (kv::core::Leinwandrolle l : alleLeinwaende) EXPECT_EQ(sichtbar(i, l), 0) << int(stufe);
  }
  int32_t i = linie();
  Erstellstufe[i] = 5;
  EXPECT_EQ(sichtbar(i), 1);
}

TEST_F(Sichtbarkeit, MacroFrameModeHidesMarkedEntriesOnEveryCanvas) {
  Makrorahmenmodus = 1;
  Markierungaktiv = 1;
  int32_t m = linie(), u = linie();
  Markiert[m] = 1;
  for (kv::core::Leinwandrolle l : alleLeinwaende) EXPECT_EQ(sichtbar(m, l), 0);
  EXPECT_EQ(sichtbar(u), 1);
}

TEST_F(Sichtbarkeit, SymbolPreviewAndMarkedOnlyOutputShowExactlyTheMarkedEntries) {
  Linienanzeige = 0;
  int32_t verborgen = linie(7);  // layer not shown, lines switched off
  int32_t frei = linie(1);
  Markiert[verborgen] = 1;
  EXPECT_EQ(sichtbar(verborgen, kv::core::Leinwandrolle::Symbolvorschau), 1);
  EXPECT_EQ(sichtbar(frei, kv::core::Leinwandrolle::Symbolvorschau), 0);
  Nurmarkierte = 1;
  EXPECT_EQ(sichtbar(verborgen, kv::core::Leinwandrolle::Zeichenpuffer), 1);
  EXPECT_EQ(sichtbar(frei, kv::core::Leinwandrolle::Zeichenpuffer), 0);
}

TEST_F(Sichtbarkeit, PrintingTheSelectionShowsMarkedEntriesOnPrinterCanvasesOnly) {
  Markierungdrucken = 1;
  int32_t m = linie(), u = linie();
  Markiert[m] = 1;
  for (kv::core::Leinwandrolle l : {kv::core::Leinwandrolle::Drucker, kv::core::Leinwandrolle::Druckband}) {
    EXPECT_EQ(sichtbar(m, l), 1);
    EXPECT_EQ(sichtbar(u, l), 0);
  }
  EXPECT_EQ(sichtbar(u, kv::core::Leinwandrolle::Zeichenpuffer), 1);
}

TEST_F(Sichtbarkeit, PartialMetafileExportKeepsTheActiveLayerOrSubLayer) {
  Allesichtbarmodus = 1;
  int32_t a = linie(1, 1), b = linie(1, 2), c = linie(2, 1);
  Metafileexportaktiv = 1;
  Nurplanteil = 1;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{a, b}));
  Nurplanteil = 0;
  Nurfolie = 1;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{a}));
  uint8_t ebene = 0;
  objektsichtbar(c, kv::core::Leinwandrolle::sonstige, ebene);
  EXPECT_EQ(ebene, 2);
  // Without the partial switches the metafile shows everything.
  Nurfolie = 0;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{a, b, c}));
}

TEST_F(Sichtbarkeit, GroupOutsideTheTargetIsSkippedOnTheBackBufferOnly) {
  int32_t vor = linie();
  int32_t g = gruppe("Wand", 2000, 10, 2100, 20);  // right of the 1000-pixel target
  int32_t innen = linie();
  int32_t ende = gruppenende();
  int32_t nach = linie();
  // The group end itself leaves the group and is passed on like any entry.
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{vor, ende, nach}));
  EXPECT_EQ(kv::core::Gruppentiefe, 0);
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Drucker), (std::vector<int32_t>{vor, g, innen, ende, nach}));
  // With the view scrolled so that the box lies in the target, it is drawn.
  Bildursprungx += 1500;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{vor, g, innen, ende, nach}));
}

TEST_F(Sichtbarkeit, SymbolGroupsAreHiddenWhenSymbolsAreSwitchedOff) {
  struct Fall {
    const char* name;
    bool sichtbar;
  };
  for (Fall f : {Fall{"Stuhl.kxs", false}, Fall{"Detail 3", false}, Fall{"sym_tisch", false}, Fall{"Tür.SY2", false},
                 Fall{"Wand", true}}) {
    SetUp();
    Symbolanzeige = 0;
    gruppe(f.name);
    int32_t glied = linie();
    gruppenende();
    auto v = durchgang(kv::core::Leinwandrolle::Zeichenpuffer);
    EXPECT_EQ(std::find(v.begin(), v.end(), glied) != v.end(), f.sichtbar) << f.name;
    Symbolanzeige = 1;
    v = durchgang(kv::core::Leinwandrolle::Zeichenpuffer);
    EXPECT_NE(std::find(v.begin(), v.end(), glied), v.end()) << f.name;
  }
}

TEST_F(Sichtbarkeit, NestedGroupsFollowTheOutermostDecision) {
  Symbolanzeige = 0;
  gruppe("Stuhl.kxs");
  gruppe("Wand");  // inner name does not count
  linie();
  gruppenende();
  linie();
  int32_t ende = gruppenende();
  int32_t danach = linie();
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{ende, danach}));
}

TEST_F(Sichtbarkeit, LayerViewModes) {
  int32_t aktiv = linie(1), gewaehlt = linie(2), andere = linie(3);
  Planteilauswahl[2] = 1;
  struct Fall {
    uint8_t modus;
    std::vector<int32_t> sichtbar;
  };
  for (const Fall& f : {Fall{0, {aktiv}}, Fall{1, {aktiv, gewaehlt, andere}}, Fall{2, {aktiv, gewaehlt}}}) {
    Anzeigemodus = f.modus;
    EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), f.sichtbar) << int(f.modus);
  }
  Anzeigemodus = 0;
  Allesichtbarmodus = 1;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{aktiv, gewaehlt, andere}));
  uint8_t ebene = 0;
  objektsichtbar(andere, kv::core::Leinwandrolle::Zeichenpuffer, ebene);
  EXPECT_EQ(ebene, 3);
}

TEST_F(Sichtbarkeit, SubLayerViewModes) {
  Anzeigemodus = 1;
  Planteilfolie[2] = 3;  // layer 2 remembers sub-layer 3 as its active one
  int32_t gemerkt = linie(2, 3), gewaehlt = linie(2, 4), andere = linie(2, 5);
  Folienauswahl[2][4] = 1;
  for (uint8_t modus : {0, 1, 2}) {
    Folienmodus[2] = modus;
    std::vector<int32_t> erwartet = {gemerkt};
    if (modus == 1) erwartet = {gemerkt, gewaehlt, andere};
    if (modus == 2) erwartet = {gemerkt, gewaehlt};
    EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), erwartet) << int(modus);
  }
}

TEST_F(Sichtbarkeit, GuideLinesAndTheLayerCheckBox) {
  int32_t fremd = linie(4, 1, 55);            // guide line on a hidden layer
  Anzeigemodus = 2;
  Planteilauswahl[5] = 1;
  int32_t andereFolie = linie(5, 9, 60);      // guide line on a shown layer, other sub-layer
  int32_t normal = linie(4, 1, 1);
  kv::core::CheckBox10 = false;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{fremd, andereFolie}));
  kv::core::CheckBox10 = true;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{andereFolie}));
  (void)normal;
}

TEST_F(Sichtbarkeit, CommentsOnlyOnTheBackBufferOutsidePartialExports) {
  int32_t k = text(artKommentar, 9);  // on a hidden layer
  EXPECT_EQ(sichtbar(k, kv::core::Leinwandrolle::Zeichenpuffer), 1);
  for (kv::core::Leinwandrolle l : {kv::core::Leinwandrolle::Drucker, kv::core::Leinwandrolle::Druckband, kv::core::Leinwandrolle::Zeichenflaeche,
                          kv::core::Leinwandrolle::sonstige})
    EXPECT_EQ(sichtbar(k, l), 0);
  Kommentaranzeige = 0;
  EXPECT_EQ(sichtbar(k, kv::core::Leinwandrolle::Zeichenpuffer), 0);
  Kommentaranzeige = 1;
  Nurfolie = 1;  // while a sub-layer is exported
  EXPECT_EQ(sichtbar(k, kv::core::Leinwandrolle::Zeichenpuffer), 0);
}

TEST_F(Sichtbarkeit, StructuralModuleLayersAndSubLayers) {
  // FE module on host layer 3, which is not the active layer.
  FEPlanteil = 3;
  Folienname[3][1] = "FE-Netz";
  Folienname[3][2] = "FE-Dickenbereiche";
  Folienname[3][3] = "FE-Bettungsbereiche";
  Folienname[3][4] = "Notizen";
  Planteilfolie[3] = 4;
  int32_t netz = linie(3, 1), dicken = linie(3, 2), bettung = linie(3, 3), notiz = linie(3, 4);
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{}));
  kv::core::FEDialog.Visible = true;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{netz, dicken, notiz}));
  kv::core::FEDialog.RadioButton1 = false;
  kv::core::FEDialog.RadioButton2 = true;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{netz, bettung, notiz}));
  // "Dickenbereiche" is hidden while not chosen even when its sub-layer is shown.
  Folienmodus[3] = 1;
  EXPECT_EQ(sichtbar(dicken, kv::core::Leinwandrolle::sonstige), 0);

  // Layer modules: AK has only its layer, SW also its sub-layer names.
  SetUp();
  AKPlanteil = 6;
  SWPlanteil = 7;
  Folienname[7][2] = "SW-Stäbe";
  int32_t ak = linie(6, 1), sw = linie(7, 2);
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{}));
  AKSystemaktiv = 1;
  SWSystemaktiv = 1;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::sonstige), (std::vector<int32_t>{ak, sw}));
  SWPlanteil = 0;  // the sub-layer name alone shows the entry
  EXPECT_EQ(sichtbar(sw, kv::core::Leinwandrolle::sonstige), 1);

  // HL and DS share the host layer of the floor-plan module.
  SetUp();
  HLPlanteil = 8;
  int32_t hl = linie(8, 1);
  DSSystemaktiv = 1;
  EXPECT_EQ(sichtbar(hl, kv::core::Leinwandrolle::sonstige), 1);
}

TEST_F(Sichtbarkeit, ViewSwitchesByKind) {
  struct Fall {
    int32_t eintrag;
    uint8_t* schalter;
  };
  int32_t spline = polygon(artSpline, 1), bez = bezier(1), bild = bitmap(artBitmap), fuell = bitmap(artFuellung);
  int32_t verlauf = polygon(artVerlauf, 0), txt = text(artText), poly = polygon(artPolygon, 1), arc = bogen(1);
  int32_t gerade = linie(1, 1, 1), hilfs = linie(1, 1, 60), marker = linie(1, 1, 1, 25);
  for (Fall f : {Fall{spline, &Polygonanzeige}, Fall{bez, &Polygonanzeige}, Fall{bild, &Bitmapanzeige},
                 Fall{fuell, &Flaechenanzeige}, Fall{verlauf, &Verlaufanzeige}, Fall{txt, &Textanzeige},
                 Fall{poly, &Linienanzeige}, Fall{arc, &Linienanzeige}, Fall{gerade, &Linienanzeige},
                 Fall{hilfs, &Hilfslinienanzeige}, Fall{marker, &Markerpunktanzeige}}) {
    EXPECT_EQ(sichtbar(f.eintrag), 1) << f.eintrag;
    *f.schalter = 0;
    EXPECT_EQ(sichtbar(f.eintrag), 0) << f.eintrag;
    *f.schalter = 1;
  }
  // Lines switched off leave marker points and guide lines alone.
  Linienanzeige = 0;
  EXPECT_EQ(sichtbar(marker), 1);
  EXPECT_EQ(sichtbar(hilfs), 1);
  Linienanzeige = 1;
  // Print settings.
  Druckausgabe = 1;
  KeineHilfslinien = 1;
  KeineMarker = 1;
  EXPECT_EQ(sichtbar(hilfs, kv::core::Leinwandrolle::Drucker), 0);
  EXPECT_EQ(sichtbar(marker, kv::core::Leinwandrolle::Drucker), 0);
  EXPECT_EQ(sichtbar(gerade, kv::core::Leinwandrolle::Drucker), 1);
}

TEST_F(Sichtbarkeit, FilledShapesFollowFillHatchAndBorderSwitches) {
  struct Fall {
    const char* schraffur;
    uint8_t mitrand;
    uint8_t flaechen, schraffuren, rand;
    uint8_t sichtbar;
  };
  const Fall faelle[] = {
      {"", 0, 1, 1, 0, 1},        {"", 0, 0, 1, 0, 0},        {"", 1, 0, 1, 1, 1},
      {"", 1, 0, 1, 0, 0},        {"", 0, 0, 1, 1, 0},        {"Ziegel", 0, 1, 0, 0, 0},
      {"Ziegel", 0, 0, 1, 0, 1},  {"Ziegel", 1, 1, 0, 1, 1},
  };
  for (Objektarten art : {artPolygon, artSpline, artBezier, artBogen}) {
    for (const Fall& f : faelle) {
      SetUp();
      int32_t i;
      if (art == artBezier) {
        i = bezier(-2);
        beziersatz(i).schraffur = f.schraffur;
        beziersatz(i).mitrand = f.mitrand;
      } else if (art == artBogen) {
        i = bogen(-2);
        bogensatz(i).schraffur = f.schraffur;
        bogensatz(i).mitrand = f.mitrand;
      } else {
        i = polygon(art, -2, f.schraffur, f.mitrand);
      }
      Flaechenanzeige = f.flaechen;
      Schraffuranzeige = f.schraffuren;
      Randanzeige = f.rand;
      EXPECT_EQ(sichtbar(i), f.sichtbar) << int(art) << " " << f.schraffur << int(f.mitrand) << int(f.flaechen)
                                         << int(f.schraffuren) << int(f.rand);
    }
  }
  // A filled spline or Bézier curve stays visible with curves switched off.
  SetUp();
  Polygonanzeige = 0;
  Linienanzeige = 0;
  EXPECT_EQ(sichtbar(polygon(artSpline, -1)), 1);
  EXPECT_EQ(sichtbar(bezier(-1)), 1);
  // A filled shape on a hidden layer stays hidden.
  SetUp();
  EXPECT_EQ(sichtbar(bogen(-1, 4)), 0);
}

TEST_F(Sichtbarkeit, MarkedEntriesShowOnHiddenLayersAndInHiddenGroups) {
  Markierungaktiv = 1;
  int32_t fremd = linie(9);
  Markiert[fremd] = 1;
  gruppe("Wand", 5000, 5000, 5100, 5100);
  int32_t glied = linie();
  Markiert[glied] = 1;
  int32_t ende = gruppenende();
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{fremd, glied, ende}));
  Markierungaktiv = 0;
  EXPECT_EQ(durchgang(kv::core::Leinwandrolle::Zeichenpuffer), (std::vector<int32_t>{ende}));
}

TEST(Fenstertests, BoxAndBezierBox) {
  // Window 0, 0 .. 100, 100; touching an edge counts as visible.
  EXPECT_TRUE(boxsichtbar(0, 0, -10, 50, 0, 60, 100, 100));
  EXPECT_FALSE(boxsichtbar(0, 0, -10, 50, -0.5, 60, 100, 100));
  EXPECT_FALSE(boxsichtbar(0, 0, 101, 50, 150, 60, 100, 100));
  EXPECT_FALSE(boxsichtbar(0, 0, 10, -20, 20, -1, 100, 100));
  EXPECT_FALSE(boxsichtbar(0, 0, 10, 101, 20, 200, 100, 100));
  EXPECT_TRUE(boxsichtbar(0, 0, -50, -50, 150, 150, 100, 100));  // around the window
  EXPECT_TRUE(gruppenboxsichtbar(0, 0, -50, 50, 150, 60, 100, 100));
  EXPECT_FALSE(bezierboxsichtbar(0, 0, -1, 0, -2, 50, -3, 90, -4, 100, 100, 100));
  EXPECT_TRUE(bezierboxsichtbar(0, 0, -1, 0, -2, 50, 300, 90, -4, 100, 100, 100));
  EXPECT_FALSE(bezierboxsichtbar(0, 0, 0, 101, 50, 102, 100, 103, 200, 104, 100, 100));
}

TEST(Fenstertests, CircleUsesTheLargerRadius) {
  // Radius 10, centre 9 pixels left of the left edge: visible; 11: not.
  EXPECT_TRUE(kreissichtbar(100, 100, 91, 150, 10, 4, 300, 300));
  EXPECT_FALSE(kreissichtbar(100, 100, 89, 150, 10, 4, 300, 300));
  EXPECT_TRUE(kreissichtbar(100, 100, 150, 89, -3, -12, 300, 300));  // negative radii count by size
  EXPECT_FALSE(kreissichtbar(100, 100, 150, 313, 3, 12, 300, 300));
}

TEST(Fenstertests, PolygonOverThePointBuffer) {
  auto setze = [](std::initializer_list<std::pair<double, double>> p) {
    int32_t k = 0;
    for (auto [x, y] : p) {
      ++k;
      Punktx[k] = x;
      Punkty[k] = y;
    }
    return k;
  };
  // One point inside.
  EXPECT_TRUE(polygonsichtbar(setze({{-50, -50}, {50, 50}, {500, 500}}), 0, 0, 100, 100));
  // Above-left and below-right: reported visible although it may miss.
  EXPECT_TRUE(polygonsichtbar(setze({{-10, -10}, {110, 110}}), 0, 0, 100, 100));
  // A triangle over the window's corner: left, above and above-left, none inside.
  EXPECT_TRUE(polygonsichtbar(setze({{-10, 50}, {50, -10}, {-10, -10}}), 0, 0, 100, 100));
  // All points left of the window, from above to below.
  EXPECT_FALSE(polygonsichtbar(setze({{-10, -50}, {-20, 150}, {-1, 50}}), 0, 0, 100, 100));
  EXPECT_FALSE(polygonsichtbar(setze({{200, 10}, {300, 20}}), 0, 0, 100, 100));
  EXPECT_FALSE(polygonsichtbar(0, 0, 0, 100, 100));
}

TEST(Fenstertests, FillOfAShape) {
  struct Fall {
    int16_t stil;
    const char* schraffur;
    uint8_t flaechen, schraffuren;
    bool sichtbar;
  };
  for (Fall f : {Fall{1, "", 0, 0, true}, Fall{0, "", 0, 0, true}, Fall{-1, "", 0, 1, false},
                 Fall{-1, "", 1, 0, true}, Fall{-1, "Ziegel", 1, 0, false}, Fall{-1, "Ziegel", 0, 1, true},
                 Fall{-170, "", 0, 1, false}, Fall{-300, "Ziegel", 1, 0, false}}) {
    Flaechenanzeige = f.flaechen;
    Schraffuranzeige = f.schraffuren;
    EXPECT_EQ(fuellungsichtbar(f.stil, f.schraffur), f.sichtbar) << f.stil << f.schraffur;
  }
}

}  // namespace
