// A drawing whose layers and sub-layers were reordered in the layer manager
// is saved and read back: tables, objects and saved views come back as they
// were after the move, and saving again gives the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/ansichten.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/dokumentsaetze.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "layers/ebenen.h"
#include "layers/ebenenmanager.h"
#include "layers/views/ansichten.h"
#include "layers/views/ansichtsplaetze.h"
#include "platform/messagebox.h"
#include "dokumentgrundstand.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

void tabellenleeren() {
  for (int e = 1; e <= 250; ++e) {
    Planteilname[e].clear();
    Planteilauswahl[e] = 0;
    Planteilmassstab[e] = 0;
    Folienmodus[e] = 0;
    Planteilfolie[e] = 0;
    Planteilschutz[e] = 0;
    for (int f = 1; f <= 250; ++f) {
      Folienname[e][f].clear();
      Folienauswahl[e][f] = 0;
      Folienschutz[e][f] = 0;
    }
  }
  for (auto& a : core::Ansichten) a.clear();
  core::ansichtenloeschen();
  Planteileingeklappt.fill(0);
  Schriftfeldebene.fill(0);
  Planteileinheit.fill(0);
  // no hatch or texture names: a read drops the ones no object uses
  core::bildschraffurnamen.clear();
  files::bildtexturnamen.clear();
  files::Texturdaten.clear();
}

std::string dateierzeugen() {
  files::Dateischreiber s;
  files::zeichnungerzeugen(s, "test.kxz");
  return s.daten();
}

// Layer, sub-layer and x of every line in store order.
std::string objektliste() {
  std::string t;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::Objektart[i] == core::artLinie)
      t += std::to_string(core::holeebene(i)) + "/" + std::to_string(core::holeunterebene(i)) + ":" +
           std::to_string(int(core::Linienliste[core::Objektindex[i]]->x1)) + " ";
  return t;
}

class Ebenentauschdatei : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Dokumentgrundstand dokument_;      // and the tables and the document state the read sets
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    tabellenleeren();
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    Blattdaten[1] = {4790, 4851, 420, 297};
    Blattname[1] = "Blatt 1";
    Massstab = 100;
    const char* namen[] = {"", "Bestand", "Neubau", "Abbruch"};
    for (int l = 1; l <= 3; ++l) {
      Planteilname[l] = namen[l];
      for (int s = 1; s <= 3; ++s) {
        Folienname[l][s] = std::string(namen[l]) + " " + std::to_string(s);
        auto& d = kv::test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie, uint8_t(l),
                                    uint8_t(s));
        d.x1 = 100 * l + s, d.y1 = 0, d.x2 = d.x1 + 5, d.y2 = 0;
        d.linienart = 1;
        core::setzeerstellstempel(core::Objektanzahl, 1);
      }
      Planteilfolie[l] = 1;
    }
    Planteilmassstab[3] = 20;
    Planteilauswahl[3] = 1;
    Folienauswahl[3][2] = 1;
    Folienmodus[3] = 2;
    Anzeigemodus = 2;
    aktuellesPlanteil = 3;
    aktuelleFolie = 2;
    Planteilfolie[3] = 2;
    Zoomfaktor = 1.5;
    core::Ansichtsnamen[1] = "Abbruch offen";
    layers::ansichtmerken(1);
  }
  void TearDown() override {
    tabellenleeren();
    kv::test::leerezeichnung();
    layers::Ebenenmanager() = layers::TEbenenmanager();
  }
  platform::MessageBoxRecorder meldungen;
};

TEST_F(Ebenentauschdatei, AReorderedDrawingReadsBackAsItWasSaved) {
  layers::TEbenenmanager& m = layers::Ebenenmanager();
  m.SpeedButtonClick(10);  // "Abbruch" up to layer 2
  m.SpeedButtonClick(10);  // and to layer 1
  m.SpeedButtonClick(13);  // its sub-layer 2 down to 3
  ASSERT_EQ(Planteilname[1], "Abbruch");
  ASSERT_EQ(Folienname[1][3], "Abbruch 2");
  const std::string objekte = objektliste();
  EXPECT_NE(objekte.find("1/3:302"), std::string::npos);
  EXPECT_NE(objekte.find("3/1:201"), std::string::npos);
  EXPECT_EQ(layers::ansichtsbyte(1, core::ansicht::AktivesPlanteil), 1);
  EXPECT_EQ(layers::ansichtsbyte(1, core::ansicht::folie(1, 3)), 1);
  EXPECT_EQ(layers::ansichtsbyte(1, core::ansicht::AktiveFolie), 3);

  const std::string a = dateierzeugen();
  tabellenleeren();
  kv::test::leerezeichnung();
  core::undozuruecksetzen();
  int gemeldet = 0;
  core::ansichtengeaendert = [&] { ++gemeldet; };
  files::zeichnungladendaten(a, "test.kxz");
  core::ansichtengeaendert = nullptr;
  ASSERT_EQ(Ladefehler, 0);
  EXPECT_EQ(gemeldet, 1);  // the views bar is rebuilt from the views read
  EXPECT_TRUE(meldungen.shown.empty());

  EXPECT_EQ(Planteilname[1], "Abbruch");
  EXPECT_EQ(Planteilname[2], "Bestand");
  EXPECT_EQ(Planteilname[3], "Neubau");
  EXPECT_EQ(Folienname[1][3], "Abbruch 2");
  EXPECT_DOUBLE_EQ(Planteilmassstab[1], 20);
  EXPECT_EQ(Folienauswahl[1][3], 1);
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(aktuelleFolie, 3);
  EXPECT_EQ(objektliste(), objekte);
  EXPECT_EQ(core::Ansichtsnamen[1], "Abbruch offen");
  EXPECT_EQ(layers::ansichtsbyte(1, core::ansicht::AktivesPlanteil), 1);
  EXPECT_EQ(layers::ansichtsbyte(1, core::ansicht::folie(1, 3)), 1);
  EXPECT_EQ(dateierzeugen(), a);
}

}  // namespace
