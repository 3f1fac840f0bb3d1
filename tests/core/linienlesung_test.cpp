// The render pass reads a line entry's record once and decides its
// visibility and colour from it (liniesichtbar, linienzeichenfarbe,
// linienfarbe). Every other caller takes objektsichtbar, holezeichenfarbe and
// holefarbe, which read the record field by field. Both must give the same
// results and write the same globals, in every mode a user switches, for
// every kind of line record. A mode that the line path does not cover must
// switch it off.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit.h"
#include "core/sichtbarkeit_dienste.h"
#include "sichtbarkeitsgrundstand.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace linienlesung_test {

// A mode as a user sets it, on top of the fixture's state.
struct Modus {
  const char* name;
  std::function<void()> setzen;
  bool linienweg;  // the line path may be taken in it
};

void PrintTo(const Modus& m, std::ostream* o) { *o << m.name; }

const std::vector<Modus>& modi() {
  static const std::vector<Modus> m = {
      {"nur die aktive Ebene", [] {}, true},
      {"alle Ebenen", [] { Anzeigemodus = 1; }, true},
      {"gewählte Ebenen",
       [] {
         Anzeigemodus = 2;
         Planteilauswahl[3] = Planteilauswahl[5] = 1;
       },
       true},
      {"alles sichtbar", [] { Allesichtbarmodus = 1; }, true},
      {"alle Unterebenen",
       [] {
         Anzeigemodus = 1;
         Folienmodus.fill(1);
       },
       true},
      {"gewählte Unterebenen",
       [] {
         Anzeigemodus = 1;
         Folienmodus.fill(2);
         Folienauswahl[2][2] = Folienauswahl[3][3] = Folienauswahl[1][3] = 1;
         Planteilfolie[4] = 2;
       },
       true},
      {"Hilfslinien nur auf sichtbaren Ebenen",
       [] {
         Anzeigemodus = 2;
         Planteilauswahl[2] = 1;
         kv::core::CheckBox10 = true;
       },
       true},
      {"Hilfslinien und Marker aus",
       [] {
         Anzeigemodus = 1;
         Hilfslinienanzeige = 0;
         Markerpunktanzeige = 0;
       },
       true},
      {"Linien aus",
       [] {
         Anzeigemodus = 1;
         Linienanzeige = 0;
       },
       true},
      {"Druck ohne Hilfslinien und Marker",
       [] {
         Anzeigemodus = 1;
         Druckausgabe = 1;
         KeineHilfslinien = KeineMarker = 1;
       },
       true},
      {"Markierte immer sichtbar, rot",
       [] {
         Markierungaktiv = 1;
         Markierfarbmodus = 0;
       },
       true},
      {"Rahmen markiert, blau",
       [] {
         Anzeigemodus = 1;
         Rahmenanzeige = 1;
         Markierfarbmodus = 2;
       },
       true},
      {"Objekt in Bearbeitung außerhalb des Bildaufbaus",
       [] {
         Anzeigemodus = 1;
         Objektbearbeitung = 1;
         Bildaufbauaktiv = 0;
       },
       true},
      {"in einer ausgeblendeten Gruppe",
       [] {
         Anzeigemodus = 1;
         kv::core::Gruppentiefe = 1;
         kv::core::Gruppesichtbar = 0;
       },
       true},
      {"in einer sichtbaren Gruppe",
       [] {
         kv::core::Gruppentiefe = 2;
         kv::core::Gruppesichtbar = 1;
       },
       true},
      {"Stiftfarben",
       [] {
         Anzeigemodus = 1;
         Stiftanzeige = 0;
       },
       true},
      {"inaktive Ebenen und Unterebenen grau",
       [] {
         Anzeigemodus = 1;
         Stiftanzeige = 0;
         Graustufenebenen = Graustufenfolien = 1;
       },
       true},
      {"grau im Druck",
       [] {
         Anzeigemodus = 1;
         Druckausgabe = 1;
         Graustufenebenen = Graustufenfolien = 1;
         Graustufenebenendruck = Graustufenfoliendruck = 1;
       },
       true},
      {"blinkend", [] { Blinkzeichnen = 1; }, true},
      {"Polygonwerkzeug", [] { Funktionscode = 120; }, true},
      {"DWG-Export",
       [] {
         DWGexportaktiv = 1;
         Markierfarbmodus = 1;
         Graustufenebenen = 1;
       },
       true},
      {"Aussteifungskern",
       [] {
         AKSystemaktiv = 1;
         AKPlanteil = 3;
       },
       true},
      {"Tragwerksplatte", [] { kv::core::FEDialog.Visible = true; }, false},
      {"Horizontallasten",
       [] {
         HLSystemaktiv = 1;
         HLPlanteil = 2;
       },
       false},
      {"Lasteinzug", [] { LESystemaktiv = 1; }, false},
      {"nur Markierte", [] { Nurmarkierte = 1; }, false},
      {"Makrorahmen", [] { Makrorahmenmodus = 1; }, false},
      {"Metafile der aktiven Ebene",
       [] {
         Metafileexportaktiv = 1;
         Nurplanteil = 1;
       },
       false},
  };
  return m;
}

class Linienlesung : public ::testing::TestWithParam<Modus> {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the display switches set here and by the cases
  void SetUp() override {
    kv::test::leerezeichnung(2, 1);
    stand_.sichern(Hilfslinienanzeige, Linienanzeige, Markerpunktanzeige, Rahmenanzeige, Markierfarbmodus,
                   Markierungunterdrueckt, DWGexportaktiv, Symbolvorschauaktiv, Bildaufbauaktiv, Stiftanzeige,
                   Graustufenebenen, Graustufenfolien, Graustufenebenendruck, Graustufenfoliendruck, Blinkzeichnen,
                   Blinkfarbe, Funktionscode, Neuzeichnenaktiv, Stiftfarbe);
    kv::test::sichtbarkeitsgrundstand(stand_);
    for (int e = 1; e <= 6; ++e) Folienname[e][2] = "Unterebene 2";  // sub-layers to grey
    Hilfslinienanzeige = Linienanzeige = Markerpunktanzeige = 1;
    Rahmenanzeige = 0;
    Markierfarbmodus = 3;
    Markierungunterdrueckt = DWGexportaktiv = Symbolvorschauaktiv = 0;
    Bildaufbauaktiv = 1;
    Stiftanzeige = 1;
    Graustufenebenen = Graustufenfolien = Graustufenebenendruck = Graustufenfoliendruck = 0;
    Blinkzeichnen = 0;
    Blinkfarbe = 0x123456;
    Funktionscode = 0;
    Neuzeichnenaktiv = 0;
    for (size_t p = 0; p < Stiftfarbe.size(); ++p) Stiftfarbe[p] = int32_t(0x010203 * p);
    eintraegeanlegen();
  }
  void TearDown() override {
    Bildaufbauaktiv = 0;
    kv::core::Gruppentiefe = 0;
    kv::core::CheckBox10 = false;
    kv::core::FEDialog = kv::core::TFEDialogstand{};
    kv::test::leerezeichnung();
  }

  // Line records of every shape the fields take: the layer and sub-layer 0
  // that read as 1, guide-line styles, filled and edited styles, negative
  // pens and pens beyond the pen table, markers, the three line kinds, two
  // colours, marks, and entries undone or not yet made.
  void eintraegeanlegen() {
    const int16_t stile[] = {1, 3, -1, 50, 55, 69, 75, -80, 170, 60};
    const int8_t stifte[] = {1, 5, -3, -128, 0, 100, 24, 7};
    const uint8_t attribute[] = {0, 21, 25, 29, 30, 0, 5};
    const Objektarten arten[] = {artLinie, artLinie, artWandlinie, artLinie, artWandumriss};
    const int8_t stufen[] = {1, 3, 5, 6, 0, -2, 2};
    for (int32_t k = 0; k < 420; ++k) {
      const uint8_t ebene = uint8_t(k % 7), folie = uint8_t((k / 7) % 4);
      auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, arten[k % 5], 1, 1);
      s.planteil = ebene;
      s.folie = folie;
      s.linienart = stile[(k / 3) % 10];
      s.stift = stifte[(k / 2) % 8];
      s.attribut1 = attribute[(k / 5) % 7];
      s.attribut2 = uint8_t(k % 3);
      s.farbe = int32_t(0x204060 + 0x10101 * (k % 11));
      s.farbe2 = int32_t(0x0A0B0C * (k % 5));
      s.zweifarbig = uint8_t(k % 4 == 1);
      s.x1 = k;
      s.y1 = 2 * k;
      s.x2 = k + 10;
      s.y2 = 3 * k;
      Erstellstufe[Objektanzahl] = stufen[k % 7];
      Markiert[Objektanzahl] = uint8_t(k % 9 == 4);
      Rahmenmarkiert[Objektanzahl] = uint8_t(k % 13 == 6);
    }
  }
};

// Globals the readers write, set to values no reader writes before each read.
void spurensetzen() {
  Objektfolie = 77;
  Objektlinienstil = -777;
  fuellschalter = 9;
  Objektfuellfarbe = 0x777777;
  Farbeausgegraut = 9;
  Farbehervorgehoben = 9;
}

struct Spuren {
  uint8_t folie;
  int16_t linienstil;
  uint8_t schalter;
  int32_t fuellfarbe;
  uint8_t grau, hervor;
  bool operator==(const Spuren&) const = default;
};
Spuren spurenlesen() {
  return {Objektfolie, Objektlinienstil, fuellschalter, Objektfuellfarbe, Farbeausgegraut, Farbehervorgehoben};
}

TEST_P(Linienlesung, GleichtDemLesenFeldFuerFeld) {
  GetParam().setzen();
  for (Leinwandrolle rolle : {Leinwandrolle::Zeichenpuffer, Leinwandrolle::Drucker}) {
    SCOPED_TRACE(rolle == Leinwandrolle::Drucker ? "Drucker" : "Zeichenpuffer");
    Sichtregeln regeln;
    sichtregelnfestlegen(regeln, rolle);
    ASSERT_EQ(regeln.linienweg, GetParam().linienweg);
    const int32_t gruppentiefe = kv::core::Gruppentiefe;
    int32_t sichtbare = 0, unsichtbare = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      SCOPED_TRACE("Eintrag " + std::to_string(i));
      const tliniendaten& satz = liniensatz(i);
      if (regeln.linienweg) {
        uint8_t ebene1 = 99, ebene2 = 99;
        spurensetzen();
        const uint8_t allgemein = objektsichtbar(i, rolle, ebene1);
        const Spuren spuren1 = spurenlesen();
        spurensetzen();
        const uint8_t linie = liniesichtbar(i, satz, regeln, ebene2);
        EXPECT_EQ(linie, allgemein);
        EXPECT_EQ(ebene2, ebene1);
        EXPECT_TRUE(spurenlesen() == spuren1);
        ASSERT_EQ(kv::core::Gruppentiefe, gruppentiefe);
        (allgemein ? sichtbare : unsichtbare)++;
      }
      int32_t farbe1 = 0x0F0F0F, farbe2 = 0x0F0F0F;
      spurensetzen();
      holezeichenfarbe(i, farbe1);
      const Spuren zeichen1 = spurenlesen();
      spurensetzen();
      linienzeichenfarbe(i, satz, farbe2);
      EXPECT_EQ(farbe2, farbe1);
      EXPECT_TRUE(spurenlesen() == zeichen1);
      farbe1 = farbe2 = 0x0F0F0F;
      spurensetzen();
      holefarbe(i, farbe1);
      const Spuren eigen1 = spurenlesen();
      spurensetzen();
      linienfarbe(i, satz, farbe2);
      EXPECT_EQ(farbe2, farbe1);
      EXPECT_TRUE(spurenlesen() == eigen1);
    }
    // the records show the mode's rules at work, not one answer for all
    if (regeln.linienweg && std::string(GetParam().name) != "in einer ausgeblendeten Gruppe") {
      EXPECT_GT(sichtbare, 0);
      EXPECT_GT(unsichtbare, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modi, Linienlesung, ::testing::ValuesIn(modi()),
                         [](const ::testing::TestParamInfo<Modus>& info) { return "Modus" + std::to_string(info.index); });

// The last layer of the tables, selected or not, as the general way decides.
TEST_P(Linienlesung, LetzteEbene) {
  GetParam().setzen();
  tliniendaten& satz = liniensatz(1);
  satz.planteil = 250;
  satz.folie = 250;
  Erstellstufe[1] = 1;
  for (uint8_t gewaehlt : {0, 1}) {
    Planteilauswahl[250] = gewaehlt;
    Folienauswahl[250][250] = gewaehlt;
    Sichtregeln regeln;
    sichtregelnfestlegen(regeln, Leinwandrolle::Zeichenpuffer);
    if (!regeln.linienweg) GTEST_SKIP() << "the mode takes the general way for every entry";
    uint8_t ebene1 = 0, ebene2 = 0;
    EXPECT_EQ(liniesichtbar(1, satz, regeln, ebene2), objektsichtbar(1, Leinwandrolle::Zeichenpuffer, ebene1));
    EXPECT_EQ(ebene2, ebene1);
  }
}

}  // namespace linienlesung_test
