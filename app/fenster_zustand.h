#pragma once
// State routines of the main window's support unit and the repaint: shared
// state they need that has no other home yet, the hooks into the units that
// install them later, and a few free helpers.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "platform/graphics.h"

namespace kv::app {

class TFenster;

// Number of the sheet menu items; their component names (`Blattmenue`).
constexpr int32_t Blattmenueanzahl = 64;
std::string blattmenuename(int32_t blatt);  // "Blattmenue1" ...

// Context menu of the drawing area: component names of the items that
// kontextmenuanpassen adapts.
// Items of the context menu "Kontextmenu" (names of the window's menu table).
namespace kontextmenu {
inline const char* const Information = "Information1";                  // "Information..."
inline const char* const Zusatzinformationen = "Zusatzinformationen1";  // "Zusatzinformationen..."
inline const char* const Texteditieren = "Texteditieren1";              // "Text editieren"
inline const char* const Texteditierentrenner = "TrennerTexteditieren1";  // its separator
inline const char* const Drehen = "Drehen3";                            // "Drehen"
inline const char* const Spiegeln = "SpiegelnohneKopie1";                        // "S&piegeln" (mirror without copy)
inline const char* const Spiegelnmitkopie = "SpiegelnmitKopie1";        // "Spiegeln mit Kopie"
inline const char* const Gruppieren = "Gruppieren1";                    // "Gruppieren..."
inline const char* const Gruppeaufloesen = "Gruppeauflsen1";          // "Gruppe auflösen"
inline const char* const Bitmapexportieren = "Bitmapexportieren1";      // "Bitmap exportieren..."
}  // namespace kontextmenu

// The printer page as the printer reports it, in device pixels.
struct Druckerseite {
  int32_t breite = 0, hoehe = 0;              // printable area (HORZRES, VERTRES)
  int32_t papierbreite = 0, papierhoehe = 0;  // the physical page
  int32_t randx = 0, randy = 0;               // physical offsets of the printable area
  int32_t dpi = 0;                            // horizontal resolution (used for both directions)
};

// Services of other units used by the state routines and the repaint. Each
// is installed by its unit; until then the noted default applies.
struct Zustandsdienste {
  // The chosen printer's page; none (or an exception) when there is no
  // printer. Default: no printer.
  std::function<std::optional<Druckerseite>()> druckerseite;
  // The printer's orientation: landscape or portrait. Default: nothing.
  std::function<void(bool quer)> druckerausrichtung;
  // TFenster.unterebenen_ein / _aus: show or hide the sub-layer controls.
  // Default: unterebenensteuerelemente.
  std::function<void(TFenster&)> unterebenen_ein, unterebenen_aus;
};
Zustandsdienste& zustandsdienste();

// The sub-layer combo box "ComboBox8" and the sub-layer buttons shown or
// hidden; the scale panel "Panel1" moves beside them.
void unterebenensteuerelemente(TFenster& f, bool ein);

// Calls of zeichenflaecheeinblenden so far; -1 before the first.
inline int32_t Einblendezaehler = -1;

// Size of the file in bytes; -1 when it cannot be found.
int64_t dateigroesse(const std::string& pfad);

// How an item of the layer list "ComboBox5" (item i: layer i + 1) and of the
// sub-layer list "ComboBox8" (sub-layer i + 1 of the active layer) is drawn:
// protected ones in red (sub-layers of a protected layer in orange), long
// names in a narrow font, a layer with a scale of its own with that scale.
struct Listenzeile {
  std::string text;
  std::string schrift;  // "MS Sans Serif" or, for long names, "Arial Narrow"
  int32_t groesse = 8;
  platform::Color farbe = platform::clBlack;
};
Listenzeile ebenenlistenzeile(int32_t index);
Listenzeile unterebenenlistenzeile(int32_t index);

// Caption of a sheet's menu item and of the sheet panel.
std::string blattmenuetext(const std::string& name, int32_t breite, int32_t hoehe);

// The sheet frame with its binding margin and the fold marks of a sheet
// (world units = mm), as lines in world coordinates; used by the repaint.
struct Blattlinie {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct Blattrahmen {
  double links = 0, oben = 0, rechts = 0, unten = 0;  // the frame rectangle
  bool heftrandlinks = false;                          // binding margin at the left (else at the top)
  std::vector<Blattlinie> faltmarken;
};
Blattrahmen blattrahmenberechnen(double x, double y, double breite, double hoehe, bool heftrandlinks);

}  // namespace kv::app
