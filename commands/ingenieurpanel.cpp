/*
 * Turns a button number into either a macro run or a module dialog. ingenieurknopfClick looks the
 * number up in one table: an entry with a macro path is run from the engineering folder, and one
 * without goes on to a hook in ingenieurdienste(). Module dialogs run inside modulzeigen, which
 * saves the global view, layer and tool state and puts it back afterwards. Missing macros and
 * empty hooks end in a message.
 */
#include "commands/ingenieurpanel.h"

#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "commands/benutzermenues.h"
#include "core/global/ansicht.h"
#include "core/global/dateien.h"
#include "core/global/ebenen.h"
#include "core/global/fenster.h"
#include "core/global/status.h"
#include "core/global/werkzeug.h"
#include "macro/maschine.h"
#include "platform/messagebox.h"
#include "platform/system.h"

#include <filesystem>
#include <system_error>

namespace kv::commands {

namespace {

struct Knopfreihe {
  int knopf;
  const char* hinweis;
  const char* makro;  // label buttons: the file below the engineering folder
};

// An empty macro path marks a button that opens a module or the import. A new entry of that sort
// also needs a case in ingenieurknopfClick, otherwise its click does nothing.
constexpr Knopfreihe kKnoepfe[] = {
    {97, "Positionsbezeichnung 1", "Positionssymbole\\positionssymbol-1.mak"},
    {98, "Positionsbezeichnung 2", "Positionssymbole\\positionssymbol-2.mak"},
    {99, "Positionsbezeichnung 3", "Positionssymbole\\positionssymbol-3.mak"},
    {100, "Positionsbezeichnung 4", "Positionssymbole\\positionssymbol-4.mak"},
    {101, "Schnittbezeichnung", "Werkzeuge\\Schnittpfeile.mak"},
    {102, "Höhenkote", "Werkzeuge\\Hoehenkote.mak"},
    {103, "Bauteilbezeichnung", "Werkzeuge\\Bauteilbezeichnung.mak"},
    {104, "Dämmung", "Werkzeuge\\Daemmung.mak"},
    {105, "Achssystem", "Werkzeuge\\Achssystem.mak"},
    {106, "FE-Eingabe", ""},
    {107, "Grundrisseingabe H-Last-Programm", ""},
    {108, "Grundrisseingabe Deckenscheibe-Holz", ""},
    {109, "Dateneingabe Aussteifungskern", ""},
    {110, "Dateneingabe dünnwandige Querschnitte", ""},
    {111, "Dateneingabe Stabwerk", ""},
    {112, "Dateneingabe Flächenkennwerte", ""},
    {113, "Dateneingabe polygonale Betonquerschnitte", ""},
    {114, "Lasteinzugsflächen berechnen", ""},
    {115, "Import von Brettschichtholzbindern", ""},
};

// Null for a number that is not in the table; both callers check for it.
const Knopfreihe* reihe(int knopf) {
  for (const auto& r : kKnoepfe)
    if (r.knopf == knopf) return &r;
  return nullptr;
}

void fehltmeldung(const char* modul) {
  platform::messageBox(std::string("Das Modul „") + modul + "“ ist nicht installiert.", platform::MsgIcon::Warning,
                       platform::MsgButtons::OK);
}

// The frame around a module dialog: tool code 1, the view and the active
// layer given back whatever the dialog changed.
void modulzeigen(Ingenieurmodul modul, uint8_t* flagge, const std::function<void()>& zeigen) {
  using namespace kv::global;
  const uint16_t code = Funktionscode;
  Funktionscode = 1;
  const int32_t ux = Bildursprungx, uy = Bildursprungy;
  const double zoom = Zoomfaktor;
  // the last entered point, held for the main view's zoom
  const double eingabex = Eingabepunktx, eingabey = Eingabepunkty;
  // Kept in the shared table instead of a local, so the pair can be reached from outside while the
  // dialog is open. What stands there at the end becomes the current layer.
  Ingenieurebenen[modul] = {aktuellesPlanteil, aktuelleFolie};
  app::TFenster* f = app::Fenster;
  try {
    // The finite-element button passes no flag, hence the null checks.
    if (flagge) *flagge = 1;
    zeigen();
  } catch (...) {
    // a failing module must not keep the window's view or layer
  }
  // Reached after an exception too, because the catch above swallows it; the flag cannot stay at
  // 1.
  if (flagge) *flagge = 0;
  Bildursprungx = ux;
  Bildursprungy = uy;
  Zoomfaktor = zoom;
  Eingabepunktx = eingabex;
  Eingabepunkty = eingabey;
  // View values are back before this drawing. The layer follows, and the lists are refilled from
  // it before the second drawing.
  if (f) f->Figurzeichnen();
  aktuellesPlanteil = Ingenieurebenen[modul].planteil;
  aktuelleFolie = Ingenieurebenen[modul].folie;
  Ingenieurebenen[modul] = {};
  if (f) {
    f->ebenenlistefuellen();
    f->unterebenenlistefuellen();
    f->Figurzeichnen();
  }
  // Restored last, so the redrawing and list filling above still run under tool code 1.
  Funktionscode = code;
}

// Serves the hooks without arguments. GEDialog takes the set-up as a parameter, so
// ingenieurknopfClick makes the same check for it by itself.
template <class F>
void modul(const char* name, Ingenieurmodul m, uint8_t* flagge, const F& dienst) {
  if (!dienst) {
    fehltmeldung(name);
    return;
  }
  modulzeigen(m, flagge, [&] { dienst(); });
}

}  // namespace

// Created on the first call, so installers can use it whatever the order in which static objects
// are set up.
Ingenieurdienste& ingenieurdienste() {
  static Ingenieurdienste d;
  return d;
}

// The flags follow the order 17, 18, 19, 21: false shows 17 and 21 with 17 active, true shows 18
// and 19 with 18 active. ingenieurmoduleinstallieren tells the modes apart by sichtbar[1] alone,
// so that entry must differ between them.
Grundrissvorgaben grundrissvorgaben(bool deckenscheibe) {
  Grundrissvorgaben v;
  if (!deckenscheibe) {
    v.caption = "Grundrisseingabe H-Last-Programm";
    v.Label1 = "Grundrissbreite bx";
    v.Label2 = "Grundrisshöhe by";
    v.sichtbar = {true, false, false, true};
    v.aktiv = {true, false, false, false};
    v.Button1 = "Speichern als Datei H-Lastverteilung (*.a03)";
  } else {
    v.caption = "Grundrisseingabe Deckenscheibe-Holz";
    v.Label1 = "Scheibenlänge bx";
    v.Label2 = "Scheibenhöhe by";
    v.sichtbar = {false, true, true, false};
    v.aktiv = {false, true, false, false};
    v.knopftop = 80;
    v.Button1 = "Speichern als Datei Deckenscheibe Holz (*.h17)";
  }
  return v;
}

// Number 102 gives the path of Hoehenkote.mak, converted from its Windows spelling; 106 has an
// empty path and 96 no entry, so both give an empty string.
std::string ingenieurmakro(int knopf) {
  const Knopfreihe* r = reihe(knopf);
  return r && *r->makro ? platform::fromWindowsPath(r->makro) : std::string();
}

void ing_execute(const std::string& datei) {
  global::stilleAusfuehrung = 1;
  try {
    makroaussenstarten(datei, true);
  } catch (...) {
    // the run reports its own failures; nothing more to say here
  }
  // Outside the try block, so the quiet mode also ends after a failed run.
  global::stilleAusfuehrung = 0;
}

void ingenieurknopfClick(int knopf) {
  using namespace kv::global;
  const Knopfreihe* r = reihe(knopf);
  if (!r) return;
  if (*r->makro) {
    // A label button is ignored while a macro is running, so runs do not nest through this panel.
    if (Makrolaeuft != 0) return;
    // The folder and the relative path are joined without a separator, so either folder has to end
    // with one.
    const std::string ordner = Ingpfad.empty() ? Programmpfad : platform::fromWindowsPath(Ingpfad);
    const std::string datei = ordner + ingenieurmakro(knopf);
    // The label macros come with the engineering folder, not with the
    // program: a missing one is named with the place it belongs.
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(datei, fehler)) {
      platform::messageBox(std::string("Das Makro „") + r->hinweis + "“ ist nicht installiert.\n\nEs gehört in die Datei „" +
                               datei + "“.",
                           platform::MsgIcon::Warning, platform::MsgButtons::OK);
      return;
    }
    ing_execute(datei);
    return;
  }
  auto& d = ingenieurdienste();
  switch (knopf) {
    case 106: modul(r->hinweis, imFE, nullptr, d.FEDialog); break;
    case 107:
    case 108: {
      if (!d.GEDialog) {
        fehltmeldung(r->hinweis);
        return;
      }
      // The same comparison with 108 picks the set-up here and the flag below; the two must stay
      // in step.
      const Grundrissvorgaben v = grundrissvorgaben(knopf == 108);
      modulzeigen(imGE, knopf == 108 ? &DSSystemaktiv : &HLSystemaktiv, [&] { d.GEDialog(v); });
      break;
    }
    case 109: modul(r->hinweis, imAK, &AKSystemaktiv, d.AKDialog); break;
    case 110: modul(r->hinweis, imDQ, &DQSystemaktiv, d.DQDialog); break;
    case 111: modul(r->hinweis, imSW, &SWSystemaktiv, d.SWDialog); break;
    case 112: modul(r->hinweis, imFK, &FKSystemaktiv, d.FKDialog); break;
    case 113: modul(r->hinweis, imBQ, &BQSystemaktiv, d.BQDialog); break;
    case 114: modul(r->hinweis, imLE, &LESystemaktiv, d.LEDialog); break;
    case 115:
      // Both hooks are needed, because the second draws the beam that the first has read into the
      // form. They run without modulzeigen, so view and layer are not put back afterwards.
      if (!d.BSimportieren || !d.BSzeichnungerzeugen) {
        fehltmeldung(r->hinweis);
        return;
      }
      d.BSimportieren();
      d.BSzeichnungerzeugen();
      break;
    default: break;
  }
}

}  // namespace kv::commands
