// The tool units hand their entries to the routing table of the drawing area.
#include "app/werkzeugeinheiten.h"
#include "app/konstruktionsknoepfe.h"
#include "tools/flaechenfunktionen.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/messfunktionen.h"
#include "tools/pfeilfunktionen.h"
#include "tools/transformvorschau.h"
#include "tools/zeichenfunktionen.h"

namespace kv::app {

namespace {

// Only the entries a unit has replace what the table holds.
void uebernehmen(Werkzeugeinheit einheit, const tools::Einheiteneintraege& e) {
  Werkzeugeintraege& t = werkzeugeintraege(einheit);
  for (size_t i = 0; i < 5; ++i) {
    if (e.klick[i]) t.klick[i] = e.klick[i];
    if (e.bewegung[i]) t.bewegung[i] = e.bewegung[i];
  }
  if (e.abbruch) t.abbruch = e.abbruch;
  if (e.clr) t.clr = e.clr;
}

}  // namespace

void werkzeugeinheiteninstallieren() {
  uebernehmen(Werkzeugeinheit::zeichnen, tools::zeichnen_eintraege());
  uebernehmen(Werkzeugeinheit::flaeche, tools::flaeche_eintraege());
  uebernehmen(Werkzeugeinheit::pfeil, tools::pfeil_eintraege());
  uebernehmen(Werkzeugeinheit::messen, tools::messen_eintraege());
  uebernehmen(Werkzeugeinheit::konstruktion, tools::konstruktion_eintraege());
  konstruktionsknoepfeinstallieren();
  tools::transformvorschauinstallieren();
}

}  // namespace kv::app
