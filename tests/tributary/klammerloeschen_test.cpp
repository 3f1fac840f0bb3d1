// Deletions by layer, sub-layer and kind over drawings with groups, through
// the routines that run them (the layer commands, the selection by kind with
// the delete, the FE mesh and the tributary module's own deletions): a group
// end has no layer of its own, yet no bracket may stay without its partner,
// whichever layer and sub-layer is active.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "edit/kriterienauswahl.h"
#include "layers/ebenenschalten.h"
#include "lesystemtest.h"
#include "platform/messagebox.h"
#include "structural/fe_system.h"
#include "tributary/feimport.h"
#include "tributary/rechnung.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

// The places of the drawing: 'a' the one deleted (layer 3, sub-layer 2),
// 'c' beside it on its layer (sub-layer 1), 'b' elsewhere (layer 1).
struct Platz {
  uint8_t ebene, folie;
};
Platz platz(char p) { return p == 'a' ? Platz{3, 2} : p == 'c' ? Platz{3, 1} : Platz{1, 1}; }

// Builds the drawing from tokens: "(p" a group start on place p, ")" a group
// end, "lp" a line, "fp" a polygon.
void aufbauen(const std::vector<std::string>& folge) {
  for (const std::string& t : folge) {
    if (t == ")") {
      kv::core::gruppenendeanfuegen();
      kv::core::setzeerstellstempel(kv::core::Objektanzahl, 1);
      continue;
    }
    const Platz p = platz(t[1]);
    if (t[0] == '(') {
      kv::test::eintrag(kv::core::Gruppenliste, &kv::core::gruppentabelleerweitern, kv::core::artGruppenanfang,
                        p.ebene, p.folie);
    } else if (t[0] == 'l') {
      auto& s = kv::test::eintrag(kv::core::Linienliste, &kv::core::linientabelleerweitern, kv::core::artLinie,
                                  p.ebene, p.folie);
      s.x2 = s.y2 = 10;
      s.linienart = 1;
    } else {
      kv::test::eintrag(kv::core::Polygonliste, &kv::core::punktlistentabelleerweitern, kv::core::artPolygon, p.ebene,
                        p.folie);
    }
  }
}

int32_t lebendeobjekte() {
  int32_t n = 0;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::imzeichnungsstand(i) && kv::core::Objektart[i] != kv::core::artGruppenanfang &&
        kv::core::Objektart[i] != kv::core::artGruppenende)
      ++n;
  return n;
}

// The renderer's count over the live brackets never falls below 0 and ends at 0.
bool lebendeklammernausgeglichen() {
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
    if (!kv::core::imzeichnungsstand(i)) continue;
    if (kv::core::Objektart[i] == kv::core::artGruppenanfang) ++tiefe;
    if (kv::core::Objektart[i] == kv::core::artGruppenende && --tiefe < 0) return false;
  }
  return tiefe == 0;
}

TEST(Klammerloeschen, LoeschenNachEbeneUnterebeneUndArtLaesstKeineKlammerAllein) {
  struct Loeschung {
    const char* name;
    bool aktivfest;                      // the routine works on the active layer and sub-layer
    std::function<void()> ausfuehren;
    bool (*bleibt)(char platz, char art);
  };
  const std::vector<Loeschung> loeschungen = {
      {"Ebene löschen", true, [] { layers::AktuellenPlanteillschen1Click(false); },
       [](char p, char) { return p == 'b'; }},
      {"Unterebene löschen", true, [] { layers::AktuelleFolielschen1Click(false); },
       [](char p, char) { return p != 'a'; }},
      {"Polygone löschen", false,
       [] {
         edit::polygonemarkieren();
         kv::core::markierteloeschenundo();
       },
       [](char, char art) { return art != 'f'; }},
      {"FE-Netz löschen", false,
       [] {
         Folienname[3][2] = "FE-Netz";
         structural::fenetzloeschen(3);
       },
       [](char p, char) { return p != 'a'; }},
      {"LE-System ersetzen", false,
       [] {
         Planteilname[3] = LESystemname;
         systemloeschen();
       },
       [](char p, char) { return p == 'b'; }},
      {"Ergebnis löschen", false,
       [] {
         Planteilname[3] = LESystemname;
         Folienname[3][2] = LELasteinzugname;
         lezustand().LEEbene = 3;
         lezustand().LELasteinzugfolie = 2;
         Flaechenloeschen();
       },
       [](char p, char) { return p != 'a'; }},
  };
  const std::vector<std::vector<std::string>> zeichnungen = {
      {"(a", "la", "fa", ")", "(b", "lb", ")", "lc"},
      {"(b", "lb", "(a", "la", "fa", ")", "lb", ")"},
      {"(a", "la", "(c", "lc", ")", "fa", ")", "(c", "fc", ")"},
      {"(a", "lb", ")", "(a", "(a", "fa", ")", "fb", ")"},
      {"fa", "(b", "fa", ")", "lc", "(b", "(c", "lb", ")", ")"},
  };
  for (const Loeschung& l : loeschungen)
    for (const auto& z : zeichnungen)
      for (const bool aufziel : {true, false}) {
        if (l.aktivfest && !aufziel) continue;
        SCOPED_TRACE(std::string(l.name) + (aufziel ? ", aktiv die gelöschte" : ", aktiv eine andere") + " " +
                     ::testing::PrintToString(z));
        kv::test::lesystemleeren();
        Planteilname[3] = "Decke";
        Folienname[3][1] = "Unterebene 1";
        Folienname[3][2] = "Unterebene 2";
        Anzeigemodus = 1;
        Folienmodus.fill(1);
        Auswahlunbeschraenkt = 1;  // the selection by kind reaches every layer
        Planteilschutz.fill(0);
        aufbauen(z);
        int32_t bleiben = 0;
        for (const std::string& t : z)
          if (t != ")" && t[0] != '(' && l.bleibt(t[1], t[0])) ++bleiben;
        aktuellesPlanteil = aufziel ? 3 : 1;
        aktuelleFolie = aufziel ? 2 : 1;
        l.ausfuehren();
        EXPECT_EQ(lebendeobjekte(), bleiben);
        EXPECT_TRUE(kv::test::klammernpaarweise());
        EXPECT_TRUE(lebendeklammernausgeglichen());
        kv::platform::MessageBoxRecorder boxen;
        Beschaeftigt = Dateizugriff = 0;
        kv::core::datenstrukturpruefen();
        EXPECT_TRUE(boxen.shown.empty());
      }
}

}  // namespace
}  // namespace kv::tributary
