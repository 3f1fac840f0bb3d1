#include "app/einstellungen_bemassung.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "commands/symbolkatalog.h"
#include "commands/symbolkatalog_form.h"
#include "core/dienste.h"
#include "import/vorgaenger.h"

namespace kv::commands {

void symbolbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  auto& k = symbolkatalog();
  symbolkatalogformularinstallieren();
  // Symbols of the predecessor product ("*.SYM").
  symboldienste().designsymbolladen = [] { import::designsymbolladen(); };
  // The menu "&Symbole".
  knopfbefehlregistrieren("Symbolmanager1", [&k] { k.Symbolmanager1Click(); });
  knopfbefehlregistrieren("Laden1", [] { Laden1Click(); });
  knopfbefehlregistrieren("Definieren1", [] { Definieren1Click(); });
  // "Stückliste..." and the lists Strg+1..9 are registered with the parts
  // list itself (app/textknoepfe.cpp).
  // The catalogue panel.
  knopfbefehlregistrieren("SpeedButton32", [&k] { k.SpeedButton32Click(); });
  const char* bibliotheken[] = {"SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton65", "SpeedButton66"};
  for (int32_t n = 0; n < 5; ++n) knopfbefehlregistrieren(bibliotheken[n], [&k, n] { k.Bibliothekklick(n + 1); });
  knopfbefehlregistrieren("SpeedButton60", [&k] { k.SpeedButton60Click(); });
  knopfbefehlregistrieren("CheckBox2", [&k] { k.CheckBox2Click(); });
  knopfbefehlregistrieren("Button1", [&k] { k.Button1Click(); });
  // The start-up showing of the catalogue ("Symbolkatalog", "zeigen").
  // The settings give the state before the command toggles it, so that the
  // catalogue ends visible exactly when "zeigen" is set.
  app::fensteroptionsfelder.Symbolmanager1Click = [&k] {
    k.Detailpanel.Visible = app::fensteroptionsfelder.Detailpanel;
    k.Symbolmanager1Click();
    app::fensteroptionsfelder.Detailpanel = k.Detailpanel.Visible;
    app::fensteroptionsfelder.Symbolmanager1 = k.Detailpanel.Visible;
  };
  app::fensteroptionsfelder.katalogfuellen = [&k] { k.refreshkatalog(); };
  app::fensteroptionsfelder.katalogaufbauen = [] { core::dienstaufrufen(symboldienste().fensterlayout); };
}

}  // namespace kv::commands
