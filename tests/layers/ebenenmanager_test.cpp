#include "layers/ebenenmanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "layers/ebenen.h"
#include "layers/ebenendialoge.h"
#include "layers/ebenendienste.h"
#include "layers/unterebenendialoge.h"
#include "layers/views/ansichtsplaetze.h"
#include "platform/registry.h"
#include "ordnertest.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;
using layers::Zellsymbol;

namespace {

class Ebenenmanager : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the layer tables and settings set here
  Ebenenmanager() {
    stand_.sichern(Planteilpraefix, Folienpraefix, Massstab, Planteilname, Folienname, Folienauswahl, Folienschutz,
                   Planteilmassstab, Planteilauswahl, Planteilschutz, Planteilfolie, Folienmodus, Planteileingeklappt,
                   Schriftfeldebene, Allesichtbarmodus, Anzeigemodus, Graustufenebenen, Graustufenfolien, Geaendert,
                   core::Ansichten, core::Ansichtsnamen);
  }
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    leeren();
    Planteilpraefix = "Ebene ";
    Folienpraefix = "Unterebene ";
    Massstab = 100;
    // Layers A (sub-layers 1, 2), B (1, 2, 3), C (1 only).
    ebene(1, "A", {"A1", "A2"});
    ebene(2, "B", {"B1", "B2", "B3"});
    ebene(3, "C", {"C1"});
    Planteilmassstab[2] = 50;
    Planteilschutz[3] = 1;
    Planteilauswahl[1] = 1;
    Folienauswahl[2][3] = 1;
    Schriftfeldebene[2] = 1;
    Planteilfolie = {};
    Planteilfolie[1] = 2;
    Planteilfolie[2] = 3;
    Planteilfolie[3] = 1;
    Folienmodus[2] = 2;
    aktuellesPlanteil = 2;
    aktuelleFolie = 3;
    Anzeigemodus = 1;
    // objects: one per sub-layer, tagged by their x
    for (int l = 1; l <= 3; ++l)
      for (int s = 1; s <= 3; ++s)
        if (!Folienname[l][s].empty()) linie(10 * l + s, uint8_t(l), uint8_t(s));
    Geaendert = 0;
  }
  void TearDown() override {
    leeren();
    kv::test::leerezeichnung();
  }
  static void leeren() {
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      for (auto& n : Folienname[l]) n.clear();
      Folienauswahl[l].fill(0);
      Folienschutz[l].fill(0);
    }
    Planteilmassstab.fill(0);
    Planteilauswahl.fill(0);
    Planteilschutz.fill(0);
    Planteilfolie.fill(0);
    Folienmodus.fill(0);
    Planteileingeklappt.fill(0);
    Schriftfeldebene.fill(0);
    Allesichtbarmodus = 0;
    Graustufenebenen = Graustufenfolien = 0;
    Geaendert = 0;
    for (auto& a : core::Ansichten) a.clear();
    for (auto& n : core::Ansichtsnamen) n.clear();
    layers::ebenendienste() = {};
    layers::unterebenendienste() = {};
    layers::ebenenmanagerdienste() = {};
    layers::Ebenenmanager() = layers::TEbenenmanager();
  }
  static void ebene(int l, const std::string& name, std::vector<std::string> folien) {
    Planteilname[l] = name;
    for (size_t s = 0; s < folien.size(); ++s) Folienname[l][s + 1] = folien[s];
  }
  static void linie(double x, uint8_t l, uint8_t s) {
    auto& d = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie, l, s);
    d.x1 = x, d.y1 = 0, d.x2 = x, d.y2 = 1;
    d.linienart = 1;
  }
  // Layer and sub-layer of the object tagged x.
  static std::pair<int, int> lage(double x) {
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Objektart[i] == artLinie && Linienliste[Objektindex[i]]->x1 == x) return {holeebene(i), holeunterebene(i)};
    return {0, 0};
  }
  static layers::TEbenenmanager& m() { return layers::Ebenenmanager(); }
  // The row of layer l, sub-layer s (0: the layer's row); -1 when not shown.
  static int zeile(int l, int s) {
    uint8_t e = 0, f = 0;
    for (int r = 1; r < int(m().Zellen.size()); ++r)
      if (m().zeilennummern(r, e, f) && e == l && f == s) return r;
    return -1;
  }
};

// Every move of the active layer or sub-layer, with what must follow it.
TEST_F(Ebenenmanager, MovingLayersRenumbersTablesObjectsAndViews) {
  struct Fall {
    int knopf;
    uint8_t aktiv;
    std::vector<std::string> namen;  // layers 1..3 afterwards
    uint8_t aktivdanach;
    bool geaendert;
  };
  const std::vector<Fall> faelle{
      {10, 2, {"B", "A", "C"}, 1, true},   // up
      {11, 2, {"A", "C", "B"}, 3, true},   // down
      {10, 1, {"A", "B", "C"}, 1, false},  // up on the first layer
      {11, 3, {"A", "B", "C"}, 3, false},  // down on the last layer
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "knopf " << f.knopf << " aktiv " << int(f.aktiv));
    SetUp();
    aktuellesPlanteil = f.aktiv;
    aktuelleFolie = Planteilfolie[f.aktiv];
    // view 4 remembers layer B as current and its flags
    core::Ansichtsnamen[4] = "Schnitt";
    layers::setzeansichtsbyte(4, core::ansicht::AktivesPlanteil, 2);
    layers::setzeansichtsbyte(4, core::ansicht::ebene(2), 1);
    layers::setzeansichtsbyte(4, core::ansicht::folie(2, 3), 1);
    layers::setzeansichtsbyte(4, core::ansicht::planteilfolie(2), 3);
    m().SpeedButtonClick(f.knopf);

    for (int l = 1; l <= 3; ++l) EXPECT_EQ(Planteilname[l], f.namen[size_t(l - 1)]);
    EXPECT_EQ(aktuellesPlanteil, f.aktivdanach);
    EXPECT_EQ(Geaendert != 0, f.geaendert);
    int b = 0;  // where B went
    for (int l = 1; l <= 3; ++l)
      if (Planteilname[l] == "B") b = l;
    // B took its sub-layers, scale, flags and objects along
    EXPECT_EQ(Folienname[b][3], "B3");
    EXPECT_EQ(Planteilmassstab[b], 50);
    EXPECT_EQ(Folienauswahl[b][3], 1);
    EXPECT_EQ(Planteilfolie[b], 3);
    EXPECT_EQ(Folienmodus[b], 2);
    EXPECT_EQ(Schriftfeldebene[b], 1);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(lage(20 + s), std::make_pair(b, s));
    for (int l = 1; l <= 3; ++l) {
      const int alt = Planteilname[l][0] - 'A' + 1;
      EXPECT_EQ(lage(10 * alt + 1).first, l);
    }
    // and so did the saved view
    EXPECT_EQ(layers::ansichtsbyte(4, core::ansicht::AktivesPlanteil), b);
    EXPECT_EQ(layers::ansichtsbyte(4, core::ansicht::ebene(b)), 1);
    EXPECT_EQ(layers::ansichtsbyte(4, core::ansicht::folie(b, 3)), 1);
    EXPECT_EQ(layers::ansichtsbyte(4, core::ansicht::planteilfolie(b)), 3);
    // the grid shows the new order
    m().lesedaten();
    ASSERT_GT(zeile(1, 0), 0);
    EXPECT_EQ(m().Zellen[size_t(zeile(1, 0))][5], f.namen[0]);
  }
}

TEST_F(Ebenenmanager, MovingSubLayersTouchesOnlyTheActiveLayer) {
  // view 2 has layer B current on its sub-layer 3
  core::Ansichtsnamen[2] = "Ansicht";
  layers::setzeansichtsbyte(2, core::ansicht::AktivesPlanteil, 2);
  layers::setzeansichtsbyte(2, core::ansicht::AktiveFolie, 3);
  layers::setzeansichtsbyte(2, core::ansicht::planteilfolie(2), 3);
  layers::setzeansichtsbyte(2, core::ansicht::folie(2, 3), 1);
  m().SpeedButtonClick(12);  // B3 up
  EXPECT_EQ(Folienname[2][2], "B3");
  EXPECT_EQ(Folienname[2][3], "B2");
  EXPECT_EQ(Folienauswahl[2][2], 1);
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(Planteilfolie[2], 2);
  EXPECT_EQ(lage(23), std::make_pair(2, 2));
  EXPECT_EQ(lage(22), std::make_pair(2, 3));
  EXPECT_EQ(lage(12), std::make_pair(1, 2));  // layer A keeps its numbers
  EXPECT_EQ(layers::ansichtsbyte(2, core::ansicht::folie(2, 2)), 1);
  EXPECT_EQ(layers::ansichtsbyte(2, core::ansicht::planteilfolie(2)), 2);
  EXPECT_EQ(layers::ansichtsbyte(2, core::ansicht::AktiveFolie), 2);

  // down on the last sub-layer and up on the first do nothing
  aktuelleFolie = 3;
  m().SpeedButtonClick(13);
  aktuelleFolie = 1;
  m().SpeedButtonClick(12);
  EXPECT_EQ(Folienname[2][1], "B1");
  EXPECT_EQ(Folienname[2][3], "B2");
}

TEST_F(Ebenenmanager, ObjectsKeptForUndoFollowTheMove) {
  // an undo copy of an object of layer A above the live objects
  const int32_t n = Objektanzahl;
  linie(99, 1, 2);
  Objektanzahl = n;
  aktuellesPlanteil = 1;
  m().SpeedButtonClick(11);
  Objektanzahl = n + 1;
  EXPECT_EQ(lage(99), std::make_pair(2, 2));
}

TEST_F(Ebenenmanager, GridListsLayersWithTheirSubLayers) {
  Planteileingeklappt[1] = 1;
  m().lesedaten();
  // A collapsed, B with three sub-layer rows, C alone (one sub-layer)
  ASSERT_EQ(m().Zellen.size(), 1u + 1 + 4 + 1);
  const auto& a = m().Zellen[size_t(zeile(1, 0))];
  EXPECT_EQ(a[2], "X");
  EXPECT_EQ(zeile(1, 1), -1);
  const auto& b = m().Zellen[size_t(zeile(2, 0))];
  EXPECT_EQ(b[0], "2");
  EXPECT_EQ(b[1], "X");
  EXPECT_EQ(b[8], "M 1:50");
  EXPECT_EQ(b[10], "0");
  EXPECT_EQ(b[12], "...");
  EXPECT_EQ(m().Zellen[size_t(zeile(2, 3))][4], "X");
  EXPECT_EQ(m().Zellen[size_t(zeile(2, 2))][4], "");
  EXPECT_EQ(zeile(3, 1), -1);
  EXPECT_EQ(m().Zellen[size_t(zeile(3, 0))][8], "");
  EXPECT_EQ(m().Label3, "M 1:100");
  // pictures: collapse marker only where there is a second sub-layer
  EXPECT_EQ(m().StringGrid1DrawCell(2, zeile(1, 0)).Symbol, Zellsymbol::eingeklappt);
  EXPECT_EQ(m().StringGrid1DrawCell(2, zeile(2, 0)).Symbol, Zellsymbol::ausgeklappt);
  EXPECT_EQ(m().StringGrid1DrawCell(2, zeile(3, 0)).Symbol, Zellsymbol::keins);
  EXPECT_EQ(m().StringGrid1DrawCell(3, zeile(2, 0)).Symbol, Zellsymbol::folienmodus2);
  EXPECT_EQ(m().StringGrid1DrawCell(7, zeile(3, 0)).Symbol, Zellsymbol::geschuetzt);
  EXPECT_TRUE(m().StringGrid1DrawCell(5, zeile(2, 0)).Fett);
  EXPECT_FALSE(m().StringGrid1DrawCell(5, zeile(2, 1)).Fett);
  EXPECT_EQ(m().StringGrid1DrawCell(5, zeile(2, 0)).Hintergrund, platform::rgb(159, 191, 223));
  EXPECT_EQ(m().StringGrid1DrawCell(5, zeile(2, 3)).Hintergrund, platform::rgb(223, 239, 255));

  // clicking the collapse cell toggles it
  m().StringGrid1SelectCell(2, zeile(1, 0));
  EXPECT_EQ(Planteileingeklappt[1], 0);
  EXPECT_EQ(m().Zellen[size_t(zeile(1, 2))][5], "A2");
}

TEST_F(Ebenenmanager, VisibilityPicturesFollowTheViewModes) {
  struct Fall {
    uint8_t anzeigemodus;
    int l, s;
    Zellsymbol erwartet;
  };
  Folienmodus[1] = 2;
  Folienauswahl[1][1] = 1;
  const std::vector<Fall> faelle{
      {0, 2, 0, Zellsymbol::sichtbar},       // the active layer
      {0, 1, 0, Zellsymbol::unsichtbar},     // another layer in mode 0
      {0, 1, 2, Zellsymbol::unsichtbar},     // ... and its sub-layers
      {1, 1, 0, Zellsymbol::sichtbar},       // mode 1
      {1, 1, 2, Zellsymbol::sichtbar},       // the remembered sub-layer of a visible layer
      {1, 1, 1, Zellsymbol::ausgewaehlt},    // other sub-layers by their mode (2: selection)
      {2, 1, 0, Zellsymbol::ausgewaehlt},    // mode 2 by the layer selection
      {2, 3, 0, Zellsymbol::nichtausgewaehlt},
      {2, 2, 3, Zellsymbol::sichtbar},       // the active sub-layer
      {2, 2, 2, Zellsymbol::nichtausgewaehlt},
  };
  for (const Fall& f : faelle) {
    Anzeigemodus = f.anzeigemodus;
    m().lesedaten();
    EXPECT_EQ(m().StringGrid1DrawCell(6, zeile(f.l, f.s)).Symbol, f.erwartet)
        << int(f.anzeigemodus) << " " << f.l << "/" << f.s;
  }
  Allesichtbarmodus = 1;
  m().lesedaten();
  EXPECT_EQ(m().StringGrid1DrawCell(6, zeile(1, 0)).Symbol, Zellsymbol::sichtbar);
}

TEST_F(Ebenenmanager, CellClicksSwitchFlagsWhereThePartAllows) {
  int neugezeichnet = 0;
  core::hauptfenster().figurzeichnen = [&] { ++neugezeichnet; };
  // visibility cell: only in mode 2 it toggles the selection
  Anzeigemodus = 1;
  m().lesedaten();
  m().StringGrid1SelectCell(6, zeile(1, 0));
  EXPECT_EQ(Planteilauswahl[1], 1);
  EXPECT_EQ(neugezeichnet, 0);
  Anzeigemodus = 2;
  m().lesedaten();
  m().StringGrid1SelectCell(6, zeile(1, 0));
  EXPECT_EQ(Planteilauswahl[1], 0);
  EXPECT_EQ(neugezeichnet, 1);
  // protection: a sub-layer of a protected layer stays as it is
  Folienname[3][2] = "C2";
  m().lesedaten();
  m().StringGrid1SelectCell(7, zeile(3, 2));
  EXPECT_EQ(Folienschutz[3][2], 0);
  m().StringGrid1SelectCell(7, zeile(2, 1));
  EXPECT_EQ(Folienschutz[2][1], 1);
  m().StringGrid1SelectCell(7, zeile(3, 0));
  EXPECT_EQ(Planteilschutz[3], 0);
  // the sub-layer view mode cycles 2 -> 0 and the main window's buttons follow
  int knopf = -1;
  layers::ebenendienste().folienmodusknopf = [&](uint8_t modus) { knopf = modus; };
  m().StringGrid1SelectCell(3, zeile(2, 0));
  EXPECT_EQ(Folienmodus[2], 0);
  EXPECT_EQ(knopf, 0);
  // another layer's remembered sub-layer by a click on its name
  m().StringGrid1SelectCell(3, zeile(1, 1));
  EXPECT_EQ(Planteilfolie[1], 1);
  EXPECT_EQ(aktuellesPlanteil, 2);
  core::hauptfenster().figurzeichnen = nullptr;
}

TEST_F(Ebenenmanager, EditButtonOpensTheDialogsForThatRowOnly) {
  m().lesedaten();
  uint8_t bearbeitet = 0;
  layers::ebenendienste().planteilneu1zeigen = [&](layers::Tplanteilneu1& d) {
    bearbeitet = aktuellesPlanteil;
    d.FormShow();
    d.Edit1 = "Anders";
    d.Button1Click();
  };
  m().StringGrid1SelectCell(12, zeile(1, 0));
  EXPECT_EQ(bearbeitet, 1);
  EXPECT_EQ(Planteilname[1], "Anders");
  EXPECT_EQ(aktuellesPlanteil, 2);
  EXPECT_EQ(aktuelleFolie, 3);

  std::pair<int, int> folie;
  layers::unterebenendienste().folieneu1zeigen = [&](layers::Tfolieneu1& d) {
    folie = {aktuellesPlanteil, aktuelleFolie};
    d.FormShow();
    d.Edit1 = "Erster";
    d.Button1Click();
  };
  m().StringGrid1SelectCell(12, zeile(1, 1));
  EXPECT_EQ(folie, std::make_pair(1, 1));
  EXPECT_EQ(Folienname[1][1], "Erster");
  EXPECT_EQ(aktuellesPlanteil, 2);
  EXPECT_EQ(aktuelleFolie, 3);
  EXPECT_EQ(m().Zellen[size_t(zeile(1, 1))][5], "Erster");
}

class Ebenenmanagerfenster : public testhilfe::Ordnertest {
 protected:
  Ebenenmanagerfenster() : Ordnertest("kv_ebenenmanager") {}
};

TEST_F(Ebenenmanagerfenster, GeometryAndModeLiveInTheRegistry) {
  layers::TEbenenmanager m;
  m.Registrydatei = (ordner_ / "registry.ini").string();
  m.Bildschirmbreite = 1600;
  m.Bildschirmhoehe = 1000;
  m.FormShow();
  EXPECT_EQ(m.Left, 575);
  EXPECT_EQ(m.Top, 200);
  EXPECT_EQ(m.Width, 450);
  EXPECT_EQ(m.Button4, "<");
  bool geschlossen = false;
  layers::ebenenmanagerdienste().geschlossen = [&] { geschlossen = true; };
  m.Left = 1500;  // too far right on the screen
  m.Width = 200;
  m.Button4 = ">";
  m.FormClose();
  EXPECT_TRUE(geschlossen);
  layers::ebenenmanagerdienste() = {};

  layers::TEbenenmanager wieder;
  wieder.Registrydatei = m.Registrydatei;
  wieder.Bildschirmbreite = 1600;
  wieder.Bildschirmhoehe = 1000;
  wieder.FormShow();
  EXPECT_EQ(wieder.Width, 200);
  EXPECT_EQ(wieder.Button4, ">");
  EXPECT_EQ(wieder.Left, (1600 - 200) / 2);  // centred again
}

// Stored places a start cannot use: a size of 0 (never shown) gives a first
// start's place and size, a place off the screen the centre of the screen.
TEST_F(Ebenenmanagerfenster, UnusablePlacesGiveThoseOfAFirstStart) {
  const struct {
    const char *links, *oben, *breite, *hoehe;
    int32_t x, y, b, h;
  } faelle[] = {
      {"0", "0", "0", "0", 415, 100, 450, 600},
      {"30", "40", "0", "300", 415, 100, 450, 600},
      {"5000", "100", "450", "600", 415, 100, 450, 600},
      {"100", "3000", "500", "400", 390, 200, 500, 400},
      {"100", "-50", "500", "400", 390, 200, 500, 400},
      {"100", "60", "500", "400", 100, 60, 500, 400},  // on the screen: kept
  };
  for (const auto& f : faelle) {
    layers::TEbenenmanager m;
    m.Registrydatei = (ordner_ / "registry.ini").string();
    {
      platform::Registry reg("Kartevo", m.Registrydatei);
      reg.WriteString("Ebenenmanager", "Left", f.links);
      reg.WriteString("Ebenenmanager", "Top", f.oben);
      reg.WriteString("Ebenenmanager", "Width", f.breite);
      reg.WriteString("Ebenenmanager", "Height", f.hoehe);
    }
    m.Bildschirmbreite = 1280;
    m.Bildschirmhoehe = 800;
    m.FormShow();
    const std::string fall = std::string(f.links) + "," + f.oben + " " + f.breite + "x" + f.hoehe;
    EXPECT_EQ(m.Left, f.x) << fall;
    EXPECT_EQ(m.Top, f.y) << fall;
    EXPECT_EQ(m.Width, f.b) << fall;
    EXPECT_EQ(m.Height, f.h) << fall;
  }
}

}  // namespace

namespace {

TEST_F(Ebenenmanager, LayoutFollowsTheWidthAndTheMode) {
  struct Fall {
    int32_t breite;
    int32_t spalte0, spalte6, spalte8;
    const char* kopf6;
    const char* knopf1;
  };
  // the grid 18 pixels narrower than the window: margin m = 4
  const Fall faelle[] = {
      {700, 30, 56, 120, "sichtbar", "Neue Ebene..."},
      {500, 30, 56, 80, "sichtbar", "Neu Eb."},
      {400, 24, 46, 64, "sichtb.", "E+"},
      {320, 22, 26, 64, "si.", "E+"},
  };
  for (const Fall& f : faelle) {
    m().ClientWidth = f.breite;
    m().Gitterbreite = f.breite - 18;
    m().FormResize();
    EXPECT_EQ(m().Spaltenbreiten[0], f.spalte0) << f.breite;
    EXPECT_EQ(m().Spaltenbreiten[6], f.spalte6) << f.breite;
    EXPECT_EQ(m().Spaltenbreiten[8], f.spalte8) << f.breite;
    EXPECT_EQ(m().Zellen[0][6], f.kopf6) << f.breite;
    EXPECT_EQ(m().Knopftext[1], f.knopf1) << f.breite;
    // the name column takes what is left of the grid
    int32_t summe = 0;
    for (int k = 0; k < 13; ++k) summe += m().Spaltenbreiten[size_t(k)];
    EXPECT_EQ(summe, m().Gitterbreite) << f.breite;
  }
  // the mode button narrows the window and hides scale and help
  m().ClientWidth = 500;
  m().Gitterbreite = 482;
  m().FormResize();
  m().Button4Click();
  EXPECT_EQ(m().Button4, ">");
  EXPECT_EQ(m().ClientWidth, 194);
  EXPECT_EQ(m().Spaltenbreiten[8], 0);
  EXPECT_EQ(m().Spaltenbreiten[12], 0);
  EXPECT_FALSE(m().Button3Visible);
  EXPECT_FALSE(m().Sichtbar[10]);
  m().Button4Click();
  EXPECT_EQ(m().Button4, "<");
  EXPECT_TRUE(m().Label3Visible);
}

// A grid that shows no column narrower than its least width widens the
// narrow ones: the name column gives up the difference where the columns
// would otherwise reach past the grid, and keeps its width where they fit.
TEST_F(Ebenenmanager, ColumnsFitAGridThatWidensNarrowColumns) {
  struct Fall {
    int32_t fenster, gitter;  // the window's width and its grid's, as the window has them
    bool passt;               // the columns fit without the least width counted
  };
  const Fall faelle[] = {{532, 522, false}, {540, 530, false}, {600, 582, false}, {763, 753, true}, {900, 890, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fenster);
    m() = layers::TEbenenmanager();
    m().ClientWidth = f.fenster;
    m().Gitterbreite = f.gitter;
    m().FormResize();
    const auto ohne = m().Spaltenbreiten;
    const int32_t breite = m().ClientWidth;

    m() = layers::TEbenenmanager();
    m().Mindestspaltenbreite = 26;
    m().ClientWidth = f.fenster;
    m().Gitterbreite = f.gitter;
    m().FormResize();
    EXPECT_EQ(m().ClientWidth, breite);
    int32_t gezeigt = 0;
    for (int k = 0; k < 13; ++k) {
      const int32_t b = m().Spaltenbreiten[size_t(k)];
      if (b > 0) gezeigt += std::max(b, 26);
      if (k != 5) EXPECT_EQ(b, ohne[size_t(k)]) << "column " << k;
    }
    EXPECT_LE(gezeigt, f.gitter);
    EXPECT_GE(m().Spaltenbreiten[5], 100) << "room for the names";
    if (f.passt) EXPECT_EQ(m().Spaltenbreiten[5], ohne[5]);
  }
}

TEST_F(Ebenenmanager, HeaderButtonsSetViewModesAndCollapseAll) {
  uint8_t knopf = 9;
  layers::ebenendienste().anzeigemodusknopf = [&](uint8_t modus) { knopf = modus; };
  m().SpeedButtonClick(3);
  EXPECT_EQ(Anzeigemodus, 2);
  EXPECT_EQ(knopf, 2);
  EXPECT_TRUE(m().Down[3]);
  m().SpeedButtonClick(5);
  EXPECT_EQ(Graustufenebenen, 1);
  m().SpeedButtonClick(5);
  EXPECT_EQ(Graustufenebenen, 0);
  m().SpeedButtonClick(8);
  EXPECT_EQ(m().Zellen.size(), 4u);  // only the three layer rows
  m().SpeedButtonClick(9);
  EXPECT_EQ(m().Zellen.size(), 1u + 3 + 2 + 3);
  int allesichtbar = 0;
  layers::ebenenmanagerdienste().allesichtbarklick = [&] { ++allesichtbar; };
  m().SpeedButtonClick(4);
  EXPECT_EQ(allesichtbar, 1);
}

}  // namespace
