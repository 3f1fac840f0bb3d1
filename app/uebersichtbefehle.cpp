#include "app/uebersichtbefehle.h"

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "app/zoom.h"
#include "layers/drawing/uebersicht.h"
#include "layers/drawing/uebersicht_form.h"

namespace kv::app {

void uebersichtinstallieren() {
  layers::uebersichtformularinstallieren();
  auto& d = layers::uebersichtdienste();
  d.ausschnittzoomen = [](double x1, double y1, double x2, double y2) {
    if (Fenster) ausschnittzoomen(Fenster->zoom, x1, y1, x2, y2);
  };
  d.scrollbalkenabgleichen = [] {
    if (Fenster) scrollbalkenabgleichen(Fenster->zoom);
  };
  for (const char* name : {"Zeichnungsbersicht1", "ToolButtonUebersicht"})
    knopfbefehlregistrieren(name, [] { layers::uebersichtumschalten(); });
}

}  // namespace kv::app
