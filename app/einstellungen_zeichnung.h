#pragma once
// Settings groups of the drawing area: the drawing options of a new drawing
// ("Projektoptionen", the stored printer of "Druckereinstellungen"), the
// drawing aids ("Zeichenhilfen"), the tool settings
// ("Werkzeugeinstellungen"), the screen display colours ("Darstellung"), the
// grey display of inactive layers ("Graueinstellungen") and the layer
// activation dialog ("Ebene aktivieren").
#include <cstdint>
#include <functional>
#include <string>

#include "core/global.h"
#include <vector>

namespace kv::app {

// Drawing options.
struct TProjektopt {
  int16_t Blattbreite = 0;  // sheet width, mm
  int16_t Blatthoehe = 0;  // sheet height, mm
  uint8_t Einheit = 0;  // 1 mm, 2 cm, 3 m, 4 km, 5 inch, 6 feet, 7 yard, 8 miles
  std::string Einheitenname;
  double Faktor = 0;  // display units per millimetre
  double Massstab = 0;  // n of the scale 1:n
};

// Drawing aids.
struct TZeichenhilfenOpt {
  uint8_t Koordinaten = 0;  // status line: 0 none, 1 Cartesian, 2 polar
  uint8_t Groessenangaben = 0;
  uint8_t Fadenkreuz = 0;
  uint8_t Nullpunkt = 0;  // origin visible
  uint8_t Blattrand = 0;  // sheet border visible
  uint8_t Heftrandlinks = 0;  // binding margin always left
  uint8_t Layoutmodus = 0;
  double Rasterabstandx = 0;
  double Rasterabstandy = 0;
  double Rasterwinkel = 0;  // degrees
  uint8_t Rastermassstabsabhaengig = 0;
  uint8_t Winkelraster = 0;  // angle snapping on
  double Schrittweite = 0;  // angle step, degrees
  uint8_t Immerbenutzen = 0;  // angle snapping also for snapped points
  uint8_t Orthogonal = 0;
  uint8_t Laengenraster = 0;
  uint8_t Fangaktiv = 0;
  uint8_t Fangradius = 0;  // capture radius, pixels
  uint8_t Fangenafap = 0;  // snapping on the active sub-layer
  uint8_t Fangensfap = 0;  // on the visible sub-layers of the active layer
  uint8_t Fangensfsp = 0;  // on all visible layers
  // The selection dialog's switches: selection on the active sub-layer, on the
  // visible sub-layers of the active layer, on all visible layers; a click
  // activates the object's layer; ... except for select-all and select by
  // property; a right-to-left fence leaves guide lines unmarked.
  uint8_t a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0;
  uint8_t Editiertevermassung = 0;
  uint8_t Gruppen = 0;  // symbols shown
  uint8_t Projektdaten = 0;  // placeholders shown
  int32_t Primaerfarbe = 0;
  int32_t Sekundaerfarbe = 0;
  uint8_t Refpoint = 0;  // reference point visible
};

// Tool settings.
struct TWerkzeugOpt {
  double Abrundungsradius = 0;  // mm
  double Fasenlaenge = 0;  // mm
  uint8_t Blinkmodus = 0;  // picked objects blink (else they are coloured)
  int32_t Farbe = 0;  // highlight colour when not blinking
  uint8_t Nuraktive = 0;
};

// Main-window controls these groups fill; the main window shows them and
// keeps them current.
struct Zeichnungfelder {
  bool CheckBox11 = false;  // "Blatt nicht verschieben"
  bool SpeedButton62 = false;  // areas to the background
  bool SpeedButton72 = false;  // gradients to the background
  int32_t RadioGroup3 = 0;  // regular polygons, "Definition über": 0 "Außenkreis", 1 "Innenkreis", 2 "Höhe"
  int32_t RadioGroup4 = 0;  // the same for filled regular polygons
  bool CheckBox15 = false;  // "Eigenschaften übernehmen"
};
inline Zeichnungfelder zeichnungfelder;

// The layer activation dialog.
struct Planteilaktivierenfelder {
  // "Sollen die markierten Objekte auf die aktivierte Ebene übertragen
  // werden?": 0 onto the active sub-layer, 1 onto sub-layers of the same
  // name, 2 no.
  int32_t Objekttransfer = 0;
  bool Skalieren = true;  // "Objekte auf neuen Ebenenmaßstab skalieren"
  bool Duplizieren = true;  // "Objekte duplizieren und nur die Duplikate übertragen"
};
inline Planteilaktivierenfelder TPlanteilaktivieren;

// Construction fields of the main window kept in section "Hilfslinien":
// "Abstand zur Referenzlinie:" of the guide-line panel and of the
// construction panel, "Winkel zur Referenzlinie:", division in percent.
struct Konstruktionsfelder {
  double FSpinEdit3 = 1;
  double FSpinEdit5 = 1;
  double FSpinEdit6 = 45;
  double FSpinEdit7 = 50;
};
inline Konstruktionsfelder konstruktionsfelder;

// The printers, installed by the print layer: the names of the installed
// printers, the index of the current one and the choice of one by index.
struct Druckerwahl {
  std::function<std::vector<std::string>()> namen;
  std::function<int()> aktuell;
  std::function<void(int)> waehlen;
};
inline Druckerwahl druckerwahl;
// Selects the installed printer of exactly that name (the settings' and a
// drawing's stored printer); an empty or unknown name, or any failure,
// leaves (or sets again) the printer that was current.
void druckerwaehlen(const std::string& name);

// Reads the drawing options into `opt`, selects the stored printer (when one
// of that exact name is installed) and sets the five drawing-option controls.
bool projektoptionenlesen(TProjektopt& opt);
// Writes the sheet, unit, factor and scale of `opt`.
bool projektoptionenschreiben(const TProjektopt& opt);

bool zeichenhilfenlesen(TZeichenhilfenOpt& opt);
// "Primärfarbe" and "Sekundärfarbe" come from Zeichenfarbe and Zweitfarbe,
// not from the record.
bool zeichenhilfenschreiben(const TZeichenhilfenOpt& opt);

// Also reads "Übernehmen" into CheckBox15 (and writes it from there).
bool werkzeugoptionenlesen(TWerkzeugOpt& opt);
bool werkzeugoptionenschreiben(const TWerkzeugOpt& opt);

// Fadenkreuzfarbmodus, Klickpunktfarbmodus, Zeichenfarbmodus, Markierfarbmodus and
// Optimierterbildaufbau; the display dialog sets them from its controls before
// it writes.
bool darstellunglesen();
bool darstellungschreiben();

// The grey display of inactive layers and sub-layers, on screen and in print.
// The reader then reads the construction fields kept in "Hilfslinien".
bool graueinstellungenlesen(uint8_t& planteile, uint8_t& folien, uint8_t& planteildruck, uint8_t& foliedruck);
bool graueinstellungenschreiben(uint8_t planteile, uint8_t folien, uint8_t planteildruck, uint8_t foliedruck);

// The choices of the layer activation dialog (TPlanteilaktivieren).
bool ebeneaktivierenlesen();
bool ebeneaktivierenschreiben();

}  // namespace kv::app
