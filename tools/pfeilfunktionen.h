#pragma once
// The tool unit of the pointer tool: selecting by click, Shift-click, frame
// and polygon, the double-click information, the point handles of a single
// object and the dragging of its points, and the short functions that share
// the unit's entries (zoom window, pickers, origins, property transfer,
// parallel rotation, mirroring about two clicks).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/global/werkzeug.h"  // Zoomart
#include "tools/pfeilziehen.h"     // Blattverschieben
#include "tools/werkzeugrahmen.h"

namespace kv::global {

// State of the pointer tool.
inline int32_t Druckpunktx{}, Druckpunkty{};  // raw pixel of the last press
inline int32_t Griffindex{};                  // the point of the single object being dragged (1-based), 0 none
inline double Griffmasslaenge{};              // dimensions: distance of the dimension line (scaled world)
inline float Griffmasswinkel{};               // dimensions: its angle to the measured direction, or the arrow's x span
inline int16_t Griffpolygonlinienstil{};      // polygons: the line style (negative: closed)
inline uint8_t Hilfsgeradegeclippt{};         // the bounds were clipped at an infinite guide line
inline uint8_t Linieblinkt{};                 // the first line of the parallel rotation blinks while 0
// The zoom window's kind, as the zoom panel's buttons choose it: zoom window
// 0, centred window 1, zoom in 2, zoom out 3.
inline uint8_t& Zoommodus = Zoomart;
inline double Vorzoomfaktor{};                // the view before the last window zoom
inline std::array<int32_t, 2> Vorzoomposition{};  // and its two scroll-bar positions
inline std::string Aktuellerbenutzer{};       // the user name of the session
inline int32_t Benutzernummer{};              // its row in the user table
inline std::string Benutzerzusatz{};

}  // namespace kv::global

namespace kv::tools {

// What the pointer tool needs of the main window and of the information
// dialogs. The main window installs them; each hook that is missing does
// nothing (or gives 0, an empty text).
struct Pfeildienste {
  // The information dialogs of a double click, by object kind.
  std::function<void()> markerinfozeigen, hilfslinieninfozeigen, linieninfozeigen, hilfsboegeninfozeigen,
      bogeninfozeigen, bezierinfozeigen, polygoninfozeigen, verlaufinfozeigen, textbearbeitenstarten,
      kommentarbearbeitenstarten, vermassunginfozeigen, gruppeninfozeigen, metafileinfozeigen, bitmapinfozeigen;
  // The user name of the session and a cell of the user table (column, row).
  std::function<std::string()> benutzername;
  std::function<std::string(int32_t spalte, int32_t zeile)> benutzerzelle;
  // The commands for one object on and off.
  std::function<void()> einzelelementfunktionen_aktiv, einzelelementfunktionen_inaktiv;
  // The 7 × 7 markers of the single object's points (drawn; erased).
  std::function<void()> punktmarkenzeichnen;
  // The back buffer onto the screen, when the window draws through one.
  std::function<void()> zweitpufferkopieren;
  // The rotation panel's "Drehung abbrechen".
  std::function<void()> drehungabbrechen;
  // The view: zoom by a factor about the cursor, a world window, and the
  // two scroll-bar positions.
  std::function<void(double faktor)> hineinzoomen, herauszoomen;
  std::function<void(double x1, double y1, double x2, double y2)> ausschnittzoomen;
  std::function<std::array<int32_t, 2>()> scrollpositionen;
  // The colour panels after Zeichenfarbe and Zweitfarbe changed; the
  // sub-layer list after aktuelleFolie changed.
  std::function<void()> farbpanelsneu, unterebenenlistefuellen;
  // The blink timer of the first pick of the parallel rotation.
  std::function<void(bool an)> blinken;
  // The picture of the property-transfer button ("pipette_leer", "pipette_voll").
  std::function<void(const char* bild)> pipettebild;
};
Pfeildienste& pfeildienste();

// The unit's entries for the main window's routing table.
Einheiteneintraege pfeil_eintraege();

void pfeil_klick1(int32_t X, int32_t Y);
void pfeil_klick2(int32_t X, int32_t Y);
void pfeil_bewegung1(int32_t X, int32_t Y);
void pfeil_bewegung2(int32_t X, int32_t Y);
void pfeil_gummiband1();
void pfeil_gummiband2();
void pfeil_abbruch();
void pfeil_clr();

// "Polygonförmig markieren" (0) and "Auswahl polygonförmig erweitern" (1).
void polygonauswahlstarten(uint8_t erweitern);

// The point handles of aktuellesObjekt: the point list, the single-object
// state, its bounds, the commands for one object and the markers.
void einzelobjektgriffe();
// Scales the handle list objektpunkteX/Y[1..objektpunktanzahl] by the ratio
// of a zoom; entries the user has not moved keep the world points they were
// made from.
void griffpunkteskalieren(float faktor);

// Turns the marked objects about the crossing of the lines aktuellesObjekt
// and zweitesObjekt so that the first comes to lie along the second, on the
// side of the world point (x, y).
void paralleldrehen(double x, double y);

// The drawn frame of the marked bounds (scaled world units, 10 pixels
// outside), widened by the dragged frame and the partly marked bounds while
// Rahmenanzeige is 1.
std::array<int32_t, 4> markierungsrahmen();

}  // namespace kv::tools
