// The tool units hand their entries to the routing table of the drawing area.
#include "app/architekturknoepfe.h"
#include "app/fadenkreuz.h"
#include "app/befehlsrahmen.h"
#include "app/werkzeugeinheiten.h"
#include "app/konstruktionsknoepfe.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "raster/bitmapwerkzeuge.h"
#include "tools/flaechenfuellung.h"
#include "tools/zeichenvorschau.h"
#include "app/werkzeugknoepfe.h"
#include "tools/flaechenfunktionen.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/messfunktionen.h"
#include "tools/pfeilfunktionen.h"
#include "tools/text_unit.h"
#include "tools/transformvorschau.h"
#include "tools/werkzeugfunktionen.h"
#include "tools/verlaeufe_unit.h"
#include "tools/zeichenfunktionen.h"
#include "walls/architektur_unit.h"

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
  uebernehmen(Werkzeugeinheit::wand, walls::wand_eintraege());
  architekturknoepfeinstallieren();
  uebernehmen(Werkzeugeinheit::werkzeug, tools::werkzeug_eintraege());
  werkzeugknoepfeinstallieren();
  uebernehmen(Werkzeugeinheit::verlauf, tools::verlauf_eintraege());
  uebernehmen(Werkzeugeinheit::text, tools::text_eintraege());
  uebernehmen(Werkzeugeinheit::bitmapwerkzeug, raster::bitmapwerkzeug_eintraege());
  tools::transformvorschauinstallieren();
  // a macro's placement (MOVESYMBOL, groups) shows the marked objects at the
  // cross while it waits for its click
  verschiebevorschau = [](double dx, double dy) { tools::verschiebevorschau(dx, dy); };
  // the renderers' rubber bands of round figures (circle through three points)
  tools::gummibanddiensteeinrichten();

  core::Fensterdienste& f = core::fensterdienste();
  // Cancelling the running function from outside (a dialog opens, the
  // window is deactivated, a drawing is opened): pending figures are dropped.
  f.funktionsabbruch = [] { funktionsabbruch(); };
  f.texturzuweisen = [] { tools::texturzuweisen(core::Objektanzahl); };
}

}  // namespace kv::app
