#include "app/infobefehle.h"

#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "edit/attributzuweisung.h"
#include "edit/auswerten.h"
#include "edit/drehen.h"
#include "edit/ebenenwechsel.h"
#include "edit/gruppenklammern.h"
#include "edit/markieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "properties/info/infodialoge.h"

namespace kv::app {

void infobearbeitunginstallieren() {
  auto& b = properties::infobearbeitung();
  b.stiftzuweisen = [] { edit::stiftzuweisen(); };
  b.linienstilzuweisen = [] { edit::linienstilzuweisen(); };
  b.farbezuweisen = [] { edit::farbezuweisen(); };
  b.aufunterebeneverschieben = [] { edit::aufunterebeneverschieben(); };
  b.markiertesloeschen = [] {
    if (Fenster) Fenster->MarkiertenBereich1Click();
  };
  b.markierungauswerten = [] { edit::markierungauswerten(); };
  b.ebenemarkieren = [](uint8_t ebene) { edit::ebenemarkieren(ebene, 0); };
  b.allesmarkieren = [] { edit::allesmarkieren(); };
  b.umgebendegruppemarkieren = [](int32_t e, int32_t d) {
    int32_t anfang = 0;
    edit::umgebendegruppemarkieren(e, d, anfang, 1);
  };
  b.objekteskalieren = [](double fx, double fy) { edit::objekteskalieren(fx, fy); };
  b.objekteverschieben = [](double dx, double dy) { edit::objekteverschieben(dx, dy); };
  b.objektedrehen = [](double cx, double cy, double w) { edit::objektedrehen(0, cx, cy, w); };
  b.gruppengrenzenaktualisieren = [](int32_t e) { edit::gruppengrenzenaktualisieren(e); };
  b.hilfe = [](int32_t thema) {
    if (fensterdienste().hilfezeigen) fensterdienste().hilfezeigen(thema);
  };
}

void infobefehleinstallieren() { infobearbeitunginstallieren(); }

}  // namespace kv::app
