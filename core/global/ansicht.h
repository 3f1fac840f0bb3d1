#pragma once
// Ansicht, Maßstab, Blätter und Einheiten
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline int32_t Bildursprungz{};  // [Ansicht] z-Ursprung für 3D-Linien
inline double Zoomfaktor{};  // [Ansicht] drawing units per pixel of the drawing area; set by the zoom commands
// world coordinates shown at the drawing area's left and top edge (view origin, whole units);
// dialogs that move the view save and restore them
inline int32_t Bildursprungx{};  // [Zeichnung]
inline int32_t Bildursprungy{};  // [Zeichnung]
// denominator of the drawing scale 1 : Massstab (presets 1, 10, 20, 50, 100, 200, 1000, or free);
// used for every layer whose Planteilmassstab is 0
inline double Massstab{};  // [Zeichnung]
// display units per millimetre: mm 1, cm 0.1, m 0.001, km 0.000001, Inch 0.03937, Yard 0.001094,
// Feet 0.0032786, Miles 0.0000005399568
inline double Einheitenfaktor{};  // [Zeichnung]
inline std::string Einheitentext{};  // [Zeichnung] name of the display unit ("mm", "cm", "m", "km", "Inch", "Yard", "Feet", "Miles"), appended to shown lengths
// code of the display unit: 1 mm, 2 cm, 3 m, 4 km, 5 Inch, 6 Feet, 7 Yard, 8 Miles; codes below 5
// are metric and always shown as decimals; set together with Einheitenfaktor and Einheitentext
inline uint8_t Masseinheit{};  // [Zeichnung]
// the reference point from which coordinates are shown and entered (shown value = (x −
// Bezugspunktx) × Einheitenfaktor × scale); default: the active sheet's corner x + 20 and corner y
// + height − 20; stored in the drawing; shifted when another sheet becomes active
inline double Bezugspunktx{};  // [Zeichnung]
inline double Bezugspunkty{};  // [Zeichnung]
// the default reference point, copied from the reference point when the sheet is set up; stored in
// the drawing; the point search offers it
inline double Bezugspunktvorgabex{};  // [Zeichnung]
inline double Bezugspunktvorgabey{};  // [Zeichnung]
inline float Koordinatenwinkel{};  // [Zeichnung] angle of the rotated coordinate system, −360..360 degrees; stored in the drawing
// angle of the snap grid in degrees; follows Koordinatenwinkel when the grid dialog says so; stored
// in the drawing
inline float Rasterwinkel{};  // [Zeichnung]
// extent of the drawing plane along x and y in world units; bound zooming out (Zoomfaktor at most
// extent / pixels) and the scroll range
inline int32_t Zeichnungsbreite{};  // [Zeichnung]
inline int32_t Zeichnungshoehe{};  // [Zeichnung]
inline int32_t Blattanzahl{};  // [Zeichnung] number of sheets of the drawing
inline int32_t aktuellesBlatt{};  // [Zeichnung] number of the active sheet, 1..Blattanzahl
extern std::array<std::array<int32_t, 4>, 129> Blattdaten;  // [Zeichnung] [1..128]: x, y, Breite, Höhe  // per sheet the frame's x, y, width and height in world units
inline int32_t Blattx{};  // [Zeichnung] the active sheet's frame (copied from and back to its Blattdaten entry); "A4 Hochformat" is 210 × 297
inline int32_t Blatty{};  // [Zeichnung]
inline int32_t Blattbreite{};  // [Zeichnung]
inline int32_t Blatthoehe{};  // [Zeichnung]
// sheet names ("Blatt 1" for the first sheet; the others by default "Blatt " and their number);
// stored in the drawing
extern std::array<std::string, 129> Blattname;  // [Zeichnung]
inline uint8_t Heftrandlinks{};  // [Zeichnung] the binding margin of a sheet is always on the left ("Heftrand immer links"); stored in the drawing
inline uint8_t Layoutansicht{};  // [Zeichnung] the sheet layout view is shown; margin, sheet-border and printer changes repaint only while it is 1
inline uint8_t Rahmensichtbar{};  // [Ansicht] the marked-area frame Auswahlrahmen is shown
inline uint8_t Punktmarkensichtbar{};  // [Zeichnung] the point markers of the current object are shown
// 1 while saved views are applied one after the other for output (printing,
// PDF export); applying a view then skips its repaint.
inline uint8_t Ansichtenausgabe{};  // [Ansicht]
inline uint8_t Blattrandanzeige{};  // [Einstellung] the sheet border is drawn
inline uint8_t Allesichtbarmodus{};  // [Ansicht] every layer and sub-layer is visible ("Alle Ebenen und Unterebenen sichtbar")
inline double Abrundungsradius{};  // [Einstellung] radius of the fillet tool; stored in the settings file
inline double Anfangspunktx{};  // [Ansicht]
inline double Anfangspunkty{};  // [Ansicht]
inline uint8_t Ansichtwirdgesetzt{};  // [Ansicht]
inline double Ausgabezoom{};  // [Ansicht]
inline uint8_t Auswahlbehalten{};  // [Ansicht]
inline uint8_t Blattausdruckerseite{};  // [Einstellung]
inline uint8_t Blattrandmodus{};  // [Ansicht]
inline double Fensterbreite{};  // [Einstellung]
inline uint8_t Linealanzeige{};  // [Ansicht]
inline double Linealfeinteilung{};  // [Ansicht]
inline double Linealmittelteilung{};  // [Ansicht]
inline double Linealhauptteilung{};  // [Ansicht]
inline uint8_t Linealmassstab{};  // [Einstellung]
inline uint8_t PDFoptimieren{};  // [Einstellung]
inline double Rasterabstandx{};  // [Einstellung]
inline double Rasterabstandy{};  // [Einstellung]
inline uint8_t Rasteranzeige{};  // [Ansicht]
inline uint8_t Rasterfest{};  // [Einstellung]
inline uint8_t Seitenstossmarken{};  // [Ansicht]
inline int32_t vorherigerUrsprungx{};  // [Ansicht]
inline int32_t vorherigerUrsprungy{};  // [Ansicht]
inline double vorherigerZoomfaktor{};  // [Ansicht]

// Drawing options and saved views.
// 1 while the drawing options form serves as the sheet dialog ("&Neues
// Blatt...", "Aktuelles Blatt &bearbeiten"), 0 as the drawing options.
inline uint8_t Blattoptionenmodus{};  // [Ansicht]
// The sheet size is the printer's page ("vom Drucker vorgegeben").
inline uint8_t Blattvomdrucker{};  // [Ansicht]
// Height-to-width ratio of the sheet size fields taken when a field is
// entered; 0 while no coupling is pending.
inline double Blattseitenverhaeltnis{};  // [Ansicht]
// 1 while a saved view is being applied (the name the views use for
// Ansichtwirdgesetzt): the scroll-bar synchronisation does not repaint.
inline uint8_t& Ansichtwirdangewendet = Ansichtwirdgesetzt;  // [Ansicht]

}  // namespace kv::global
