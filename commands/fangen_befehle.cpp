// Snap bar, the hidden "Fangen" and "Test" menus, the Options menu's rest.
#include "commands/fangen_befehle.h"

#include <utility>

#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/kommandozeile.h"
#include "app/knopfbefehle.h"
#include "app/optionsdialoge.h"
#include "commands/ansicht_befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/verlauf.h"
#include "edit/auswerten.h"
#include "platform/prozess.h"
#include "render/renderer_dienste.h"

namespace kv::commands {

using namespace kv::global;

namespace {

// The snap buttons' Tag: the help topic of the snap options.
constexpr int32_t fangknopfhilfe = 507;

core::Steuerelement* fangelement(const char* name) {
  if (!app::Fenster || !name || !*name) return nullptr;
  return &app::Fenster->el(name);
}

void fangneuzeichnen() {
  if (app::Fenster) app::Fenster->Figurzeichnen();
}

void fangknopfgedrueckt(const char* knopf, bool an) {
  if (auto* e = fangelement(knopf)) e->Down = an;
}

void fangschalterumkehren(uint8_t& schalter) { schalter = schalter == 1 ? 0 : 1; }

bool bereichgewaehlt() {
  return Fangaktiveunterebene == 1 || Fangsichtbareunterebenen == 1 || Fangsichtbareebenen == 1;
}

void fangknoepfefreigeben(bool an) {
  for (const Fangschalter& f : fangschalter())
    if (auto* e = fangelement(f.knopf)) e->Enabled = an;
}

// The grid goes off: switch, menu check, button.
void rasteraus() {
  Rasteranzeige = 0;
  if (auto* e = fangelement("Raster3")) e->Checked = false;
  fangknopfgedrueckt("ToolButton11", false);
}

}  // namespace

const std::vector<Fangschalter>& fangschalter() {
  static const std::vector<Fangschalter> t = {
      {"ToolButton24", &Fangendpunkte},          {"ToolButton25", &Fangmittelpunkte},
      {"ToolButton26", &Fangquadrantenpunkte},   {"ToolButton44", &Fangschnittlinielinie},
      {"ToolButton45", &Fangschnittliniekreis},  {"ToolButton46", &Fangschnittkreiskreis},
      {"ToolButton47", &Fangkanten},             {"ToolButton194", &Fangschnittliniepolygon},
      {"ToolButton195", &Fangschnittpolygonpolygon},
  };
  return t;
}

bool fangknopf(const std::string& knopf) {
  core::Namenvergleich kleiner;
  for (const Fangschalter& f : fangschalter()) {
    if (kleiner(knopf, f.knopf) || kleiner(f.knopf, knopf)) continue;
    if (app::knopfhilfe(fangknopfhilfe)) return true;
    fangschalterumkehren(*f.schalter);
    fangknopfgedrueckt(f.knopf, *f.schalter == 1);
    return true;
  }
  return false;
}

void fangknoepfeuebernehmen() {
  for (const Fangschalter& f : fangschalter()) {
    const auto* e = app::Fenster ? app::Fenster->el.finden(f.knopf) : nullptr;
    *f.schalter = e && e->Down ? 1 : 0;
  }
  fangknoepfefreigeben(Fangenaktiv == 1 && bereichgewaehlt());
}

void fangeneinaus() {
  fangschalterumkehren(Fangenaktiv);
  // The buttons keep their down states.
  fangknoepfefreigeben(Fangenaktiv == 1 && bereichgewaehlt());
}

void winkelrasterknopf() {
  if (app::knopfhilfe(10712)) return;
  fangschalterumkehren(Winkelrasteraktiv);
  fangknopfgedrueckt("ToolButton185", Winkelrasteraktiv == 1);
  const bool beide = Rasteranzeige == 1 && Winkelrasteraktiv == 1;
  const bool keins = Rasteranzeige != 1 && Winkelrasteraktiv != 1;
  if (beide || keins) {
    rasteraus();
    fangneuzeichnen();
  }
}

void winkelrasterumschalten() {
  fangschalterumkehren(Winkelrasteraktiv);
  fangknopfgedrueckt("ToolButton185", Winkelrasteraktiv == 1);
}

void fadenkreuztaste() {
  app::TFenster* f = app::Fenster;
  if (f) f->clr();
  fangschalterumkehren(Fadenkreuzan);
  if (auto* e = fangelement("Fadenkreuz1")) e->Checked = Fadenkreuzan == 1;
  Funktionhalten = 1;
  if (!f) return;
  if (Cursorbegrenzung == 1 && Fadenkreuzan == 0) {
    // released with the crosshair flag set, so that the system cursor shows again
    Fadenkreuzan = 1;
    f->cursorclip(0);
    Fadenkreuzan = 0;
    Cursorbegrenzung = 1;
  }
  if (Fadenkreuzan == 1) {
    Cursorbegrenzung = 0;
    f->cursorclip(1);
  }
}

void bildschirmrefresh() {
  Fuellrenderung = 0;
  Rahmensichtbar = 0;
  fangneuzeichnen();
}

void refreshmodus(bool schnell) {
  if (!app::Fenster) return;
  app::Fenster->bereich.schnellerrefresh = schnell ? 1 : 0;
  fangneuzeichnen();
  if (auto* e = fangelement("Eckpanel")) e->Color = schnell ? platform::clBtnFace : platform::Color(0xFF0000u);
}

void naechstesobjekt() {
  if (Trefferanzahl <= 2) return;
  edit::markierungauswerten();
  core::markierungaufheben();
  if (app::Fenster) app::Fenster->rahmenloeschen();
  if (Trefferposition < 1 || Trefferposition >= Trefferanzahl) Trefferposition = 1;
  const int32_t obj = Trefferliste[size_t(Trefferposition)];
  ++Trefferposition;
  if (Trefferposition >= Trefferanzahl) Trefferposition = 1;
  if (obj < 1 || obj > core::Objektanzahl) return;
  aktuellesObjekt = obj;
  core::setzemarkierung(obj, 1);
  const uint8_t art = core::holeobjektart(obj);
  bool griffe = art == core::artLinie || art == core::artPolygon || art == core::artBezier ||
                art == core::artSpline || art == core::artBemassung;
  if (art == core::artVerlauf) {
    uint8_t typ = 0, hls = 0, gegen = 0;
    core::holeverlaufsart(obj, typ, hls, gegen);
    griffe = typ >= 3 && typ <= 5;
  }
  if (griffe)
    core::dienstaufrufen(core::fensterdienste().einzelobjektgriffe);
  else
    edit::markierungauswerten();
  fangneuzeichnen();
}

std::function<bool(const std::string&, const std::vector<std::string>&)>& neustartstarter() {
  static std::function<bool(const std::string&, const std::vector<std::string>&)> s =
      [](const std::string& programm, const std::vector<std::string>& argumente) {
        return platform::startProgram(programm, argumente) == platform::StartResult::Started;
      };
  return s;
}

void neustart(std::function<bool()> konfigurationswechsel) {
  if (Dateizugriff == 1) return;
  app::TFenster* f = app::Fenster;
  if (!f) return;
  auto status = [](const char* text) {
    render::statusanzeige = text;
    core::dienstaufrufen(render::fortschrittgeaendert);
  };
  status("Das Programm wird neu gestartet...");
  // A changed drawing is saved first. A save that was cancelled or wrote
  // nothing stops the restart: the program keeps running with the drawing.
  bool gesichert = Geaendert != 1;
  try {
    if (!gesichert) gesichert = app::vorherspeichern(*f);
  } catch (...) {
  }
  if (!gesichert) return status("");
  // The program is left as "Beenden" leaves it: the close question writes
  // the settings (or, for a restored or reset configuration, changes the
  // settings file in their place) and the user menus and ends the program;
  // where the window stays open, so does the program with its settings file
  // as it was, and no second one starts.
  f->Konfigurationswechsel = std::move(konfigurationswechsel);
  try {
    f->Close();
  } catch (...) {
  }
  f->Konfigurationswechsel = nullptr;
  if (!f->Beendet) return status("");
  // Our own program file, started directly with its one argument.
  const std::string programm = app::programmdatei();
  if (!programm.empty() && neustartstarter()) neustartstarter()(programm, {"RESET"});
}

void fangbefehleregistrieren() {
  using app::knopfbefehlregistrieren;
  for (const Fangschalter& f : fangschalter()) knopfbefehlregistrieren(f.knopf, [n = std::string(f.knopf)] { fangknopf(n); });
  knopfbefehlregistrieren("ToolButton185", winkelrasterknopf);
  knopfbefehlregistrieren("Winkelraster1", winkelrasterumschalten);
  knopfbefehlregistrieren("Fangeneinaus1", fangeneinaus);
  knopfbefehlregistrieren("Fadenkreuz2", fadenkreuztaste);
  knopfbefehlregistrieren("Bildschirmrefresh1", bildschirmrefresh);
  knopfbefehlregistrieren("Tastatureingabanaus1", [] { app::knopfbefehlausfuehren("ToolButton83"); });
  knopfbefehlregistrieren("SchnellerRefresh1", [] { refreshmodus(true); });
  knopfbefehlregistrieren("LangsamerRefresh1", [] { refreshmodus(false); });
  knopfbefehlregistrieren("NchstesObjektsuchen2", naechstesobjekt);
  knopfbefehlregistrieren("Reset1", [] { neustart(); });
  // Shift+F2 .. Shift+F12: the stored views 2 to 12; "A1" does nothing.
  knopfbefehlregistrieren("A11", [] {});
  for (int32_t n = 2; n <= 12; ++n) {
    std::string name = "A";
    name += std::to_string(n);
    name += '1';
    knopfbefehlregistrieren(name, [n] { core::dienstaufrufen(core::ansichtendienste().ansichtanwenden, n); });
  }
  // Options menu items that only show their help topic here.
  knopfbefehlregistrieren("Mehrfachlinien1", [] { app::kontexthilfe(542); });
  knopfbefehlregistrieren("SpeichernbeimBeenden1", [] {});
}

}  // namespace kv::commands
