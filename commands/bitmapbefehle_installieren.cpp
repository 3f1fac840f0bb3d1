#include <functional>

#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "commands/bitmapbefehle.h"
#include "core/dienste.h"
#include "edit/auswahl_dienste.h"
#include "raster/bitmapoperationen.h"
#include "raster/bitmapstatus_form.h"
#include "raster/vektorisierer.h"
#include "render/bitmaprenderer.h"
#include "render/renderer_dienste.h"
#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "core/hauptfenster.h"

namespace kv::commands {

namespace {

// A menu item with its own help topic: help first, then the command.
void menue(const char* name, int32_t thema, std::function<void()> befehl) {
  app::knopfbefehlregistrieren(name, [thema, befehl = std::move(befehl)] {
    if (thema != 0 && app::kontexthilfe(thema)) return;
    if (befehl) befehl();
  });
}

struct Stufen {
  const char* namen[4];  // "-10%", "-1%", "+1%", "+10%"
};

// The four steps of a "Farben bearbeiten" submenu: -10 %, -1 %, +1 %, +10 %
// of `schritt` (the 10 % step).
void farbstufen(const Stufen& s, double schritt, std::function<void(double)> befehl) {
  const double werte[4] = {-schritt, -schritt / 10, schritt / 10, schritt};
  for (int32_t n = 0; n < 4; ++n) app::knopfbefehlregistrieren(s.namen[n], [befehl, w = werte[n]] { befehl(w); });
}

// Chains `neu` after the hook's present filling.
void anhaengen(std::function<void()>& haken, void (*neu)()) {
  haken = [vorher = haken, neu] {
    if (vorher) vorher();
    neu();
  };
}

// The main window's status text, gauge, label and drawing area for the vectoriser.
void vektorisiererdiensteinstallieren() {
  auto& d = raster::vektorisiererdienste();
  d.statustext = [](const std::string& text, bool sichtbar) {
    render::statusanzeige = sichtbar ? text : "";
    core::dienstaufrufen(render::fortschrittgeaendert);
  };
  d.fortschrittsanzeige = [](int32_t prozent, bool sichtbar) {
    // the bitmap operations' own gauge beside the status text
    if (core::Steuerelemente* el = core::hauptfensterelemente()) {
      (*el)("Fortschrittsanzeige").Visible = sichtbar;
      (*el)("Fortschrittsanzeige").Position = prozent;
    }
    core::dienstaufrufen(render::fortschrittgeaendert);
    if (sichtbar) core::dienstaufrufen(app::nachrichtenverarbeiten);
  };
  d.label16 = [](const std::string& text, bool sichtbar) {
    if (core::Steuerelemente* el = core::hauptfensterelemente()) {
      (*el)("Label16").Caption = text;
      (*el)("Label16").Visible = sichtbar;
    }
    core::dienstaufrufen(render::fortschrittgeaendert);  // shown while the work goes on
  };
  d.zeitgeber = [](bool an) {
    if (!app::Fenster) return;
    for (core::Zeitgeber* z : {&app::Fenster->Timer1, &app::Fenster->Timer2, &app::Fenster->Timer6}) z->setEnabled(an);
  };
  d.zeichenflaechencursor = [](int32_t cursor) {
    if (app::Fenster && app::Fenster->ansicht.zeichenflaechencursor)
      app::Fenster->ansicht.zeichenflaechencursor(platform::CursorId(cursor));
  };
  d.zeichenflaecheneuzeichnen = [] { core::dienstaufrufen(core::hauptfenster().figurzeichnen); };
}

}  // namespace

void bitmapbefehleinstallieren() {
  raster::bitmapstatusforminstallieren();
  vektorisiererdiensteinstallieren();

  // The selection evaluation switches the items.
  auto& a = edit::auswahldienste();
  anhaengen(a.bitmapfunktionen_aktiv, bitmapfunktionen_aktiv);
  anhaengen(a.bitmapfunktionen_inaktiv, bitmapfunktionen_inaktiv);
  anhaengen(core::bereichsbefehledeaktivieren, bitmapfunktionen_inaktiv);
  // A marked bitmap is drawn in its own colours while it can be edited
  // ("Umwandeln in Graustufen" enabled), in the marking colour otherwise.
  render::graustufenumwandlungaktiv = [] {
    const core::Steuerelemente* el = core::hauptfensterelemente();
    const core::Steuerelement* e = el ? el->finden("UmwandelninGraustufen1") : nullptr;
    return e && e->Enabled;
  };

  // "B&itmaps" ("&Importieren..." belongs to the picture import).
  menue("UmwandelninGraustufen1", 1, raster::bitmapgraustufen);
  menue("Stufenreduzieren1", 10802, raster::bitmapstufenreduzieren);
  menue("Invertieren1", 10803, raster::bitmapinvertieren);
  menue("Al1", 10809, nullptr);
  const std::pair<const char*, double> alpha[] = {
      {"N1013", 25.5}, {"N122", 2.55}, {"N123", -2.55}, {"N1014", -25.5}, {"Transparenzmaskelschen1", 255}};
  for (const auto& [name, d] : alpha) menue(name, 0, [d] { raster::bitmapalphatransparenz(d); });
  menue("WeicherRand1", 10810, nullptr);
  const std::pair<const char*, int32_t> rand[] = {{"Schmal1", 25}, {"Mittel1", 128}, {"Breit1", 255}};
  for (const auto& [name, n] : rand) menue(name, 0, [n] { raster::bitmapweicherrand(n); });
  menue("Aushhlen1", 10805, raster::bitmapumrisse);
  menue("Filtern1", 10806, raster::bitmapeinzelpixel);
  menue("auflsungndern1", 10807, nullptr);
  const std::pair<const char*, int32_t> aufloesung[] = {{"N801", 80}, {"N751", 75}, {"N671", 67}, {"N501", 50},
                                                        {"N331", 33}, {"N251", 25}, {"N101", 20}};
  for (const auto& [name, n] : aufloesung) menue(name, 0, [n] { raster::bitmapaufloesungreduzieren(n); });
  app::knopfbefehlregistrieren("Vektorisieren1", [] { Vektorisieren1Click(); });

  // "Farben bearbeiten": no help test.
  farbstufen({{"N104", "N112", "N113", "N105"}}, 36, [](double w) { raster::bitmapfarbenhls(w, 0, 0); });
  farbstufen({{"N103", "N110", "N111", "N102"}}, 25.5, [](double w) { raster::bitmapfarbenhls(0, w, 0); });
  farbstufen({{"N1015", "N124", "N125", "N1016"}}, 25.5, [](double w) { raster::bitmapkontrast(w); });
  farbstufen({{"N106", "N114", "N115", "N107"}}, 25.5, [](double w) { raster::bitmapfarbenhls(0, 0, w); });
  farbstufen({{"N108", "N116", "N117", "N109"}}, 25.5, [](double w) { raster::bitmapfarbenrgb(w, 0, 0); });
  farbstufen({{"N1051", "N118", "N119", "N1010"}}, 25.5, [](double w) { raster::bitmapfarbenrgb(0, w, 0); });
  farbstufen({{"N1011", "N120", "N121", "N1012"}}, 25.5, [](double w) { raster::bitmapfarbenrgb(0, 0, w); });

  // The bitmap panel.
  for (const Bitmapknopf& k : Bitmapknoepfe) app::knopfbefehlregistrieren(k.name, [&k] { bitmapknopfklick(k); });
  app::knopfbefehlregistrieren("alphatrackbar", [] { alphatrackbarChange(); });
}

}  // namespace kv::commands
