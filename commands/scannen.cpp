#include "commands/scannen.h"

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "platform/messagebox.h"
#include "core/sichttransformation.h"

#include <string>

namespace kv::commands {

using namespace kv::global;

namespace {

constexpr const char* Keinscanner =
    "Es wurde kein Scanner gefunden.\n\nBitte prüfen Sie, ob der Scanner angeschlossen und eingeschaltet ist.";
constexpr const char* Scanfehler = "Das Scannen ist fehlgeschlagen.";
constexpr const char* Scanzugross =
    "Das gescannte Bild ist zu groß: höchstens 32767 Bildpunkte in Breite und Höhe werden übernommen.";

platform::Scanner& scanner() {
  static platform::Scanner s;
  return s;
}

void freigeben(bool frei) {
  Hauptfensterfrei = frei;
  if (scandienste().hauptfensterfreigeben) scandienste().hauptfensterfreigeben(frei);
}

}  // namespace

Scandienste& scandienste() {
  static Scandienste d{
      [] { return scanner().laden(); },
      [] { scanner().entladen(); },
      [] { return scanner().quellen(); },
      [](const std::vector<platform::Scanquelle>& q) { return platform::scanquellewaehlen(q); },
      [](const platform::Scanquelle& q, platform::Image& bild, std::string& fehler) {
        return scanner().scannen(q.name, bild, fehler);
      },
      // the main window takes no input while the transfer runs
      [](bool frei) {
        if (app::Fenster) core::dienstaufrufen(app::Fenster->ansicht.freigeben, frei);
      }};
  return d;
}

void Scannen1Click() {
  if (app::kontexthilfe(10108)) return;
  Scandienste& d = scandienste();
  freigeben(false);
  if (!d.laden || !d.laden()) {
    freigeben(true);
    platform::messageBox(Twainfehlt, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return;
  }
  // The scanner library is closed when the command ends, however it ends:
  // left open it would be closed at the program's exit, after its own parts.
  struct Schliessen {
    Scandienste& d;
    ~Schliessen() {
      if (d.entladen) d.entladen();
    }
  } schliessen{d};
  const std::vector<platform::Scanquelle> quellen = d.quellen ? d.quellen() : std::vector<platform::Scanquelle>{};
  if (quellen.empty()) {
    freigeben(true);
    platform::messageBox(Keinscanner, platform::MsgIcon::Information, platform::MsgButtons::OK);
    return;
  }
  Scanquellenindex = d.quellewaehlen ? d.quellewaehlen(quellen) : -1;
  if (Scanquellenindex < 0 || size_t(Scanquellenindex) >= quellen.size() || !d.scannen) {
    freigeben(true);
    return;
  }
  platform::Image bild;
  std::string fehler;
  switch (d.scannen(quellen[size_t(Scanquellenindex)], bild, fehler)) {
    case platform::Scanergebnis::bild:
      TWAINTwainAcquire(std::move(bild));
      break;
    case platform::Scanergebnis::abgebrochen:
      TWAINAcquireCancel();
      break;
    case platform::Scanergebnis::fehler: {
      TWAINAcquireError();
      // Appended in place: GCC 12 reports a false overflow for a chain of +
      // on a moved short string.
      std::string meldung = Scanfehler;
      if (!fehler.empty()) meldung.append("\n\n").append(fehler);
      platform::messageBox(meldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
      break;
    }
  }
  freigeben(true);
}

void TWAINTwainAcquire(platform::Image bild) {
  const int32_t w = bild.width(), h = bild.height();
  if (w > 0 && w < 32768 && h > 0 && h < 32768) {
    core::undoschrittanlegen();
    const int32_t vorher = core::Objektanzahl;
    // corners in pixels of the current zoom: one scanned pixel per screen pixel
    const double bx = core::pixellaenge(Blattx), by = core::pixellaenge(Blatty);
    core::bitmapanlegen(0, std::move(bild), bx, by, bx + w, by, bx, by + h, 0);
    if (core::Objektanzahl != vorher) {
      const int32_t n = core::Objektanzahl;
      core::setzeerstellstempel(n, core::Undoschritt);
      core::setzesicherungsstempel(n, 0);
      if (app::Fenster) app::Fenster->objektzeichnen(n, 0);
    }
  } else {
    platform::messageBox(Scanzugross, platform::MsgIcon::Error, platform::MsgButtons::OK);
  }
  freigeben(true);
}

void TWAINAcquireCancel() { freigeben(true); }

void TWAINAcquireError() { freigeben(true); }

}  // namespace kv::commands
