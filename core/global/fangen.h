#pragma once
// Fangen und Messen
#include <array>
#include <cstdint>
#include <string>

#include "core/global/ansicht.h"
#include "core/global/anzeige.h"

namespace kv::global {

// the point computed by the geometry routines for the snap search (foot of a perpendicular,
// intersection); the snapped point of the last click or move
inline double Fangpunktx{};  // [Werkzeug]
inline double Fangpunkty{};  // [Werkzeug]
inline std::array<double, 4> Bezugslinie{};  // [Werkzeug] the reference line (x1, y1, x2, y2, drawing units) picked by a construction or measuring tool
inline double Messpunktx{};  // [Werkzeug] world point snapped for the dimension and construction tools (output of the point search)
inline double Messpunkty{};  // [Werkzeug]
inline int8_t Fangradius{};  // [Einstellung] snap and pick radius in pixels, 1..20
// the marked-area frame in world coordinates: minimum x, maximum x, minimum y, maximum y of the
// marked objects, grown point by point by the mark evaluation, reset when all marks are removed
inline double Rahmenlinks{};  // [Werkzeug]
inline double Rahmenrechts{};  // [Werkzeug]
inline double Rahmenunten{};  // [Werkzeug]
inline double Rahmenoben{};  // [Werkzeug]
inline uint8_t Fangaktivefolie{};  // [Einstellung]
inline uint8_t Fangbeibewegung{};  // [Werkzeug]
inline uint8_t Fangendpunkte{};  // [Werkzeug]
inline uint8_t Fangenaktiv{};  // [Einstellung]
inline uint8_t Fangschnittliniekreis{};  // [Werkzeug]
inline uint8_t Fangschnittlinielinie{};  // [Werkzeug]
inline uint8_t Fangschnittliniepolygon{};  // [Werkzeug]
inline uint8_t Fangsichtbareebenen{};  // [Einstellung]
inline uint8_t Fangsichtbarefolien{};  // [Einstellung]
inline uint8_t Laengenraster{};  // [Einstellung]
inline uint8_t Winkelrasteraktiv{};  // [Einstellung]
inline uint8_t Winkelrasterimmer{};  // [Einstellung]
inline uint8_t Winkelrasterorthogonal{};  // [Einstellung]
inline float Winkelrasterschritt{};  // [Einstellung]
inline double Messpunkt3x{};  // [Werkzeug]
inline double Messpunkt3y{};  // [Werkzeug]
inline double Messpunkt4x{};  // [Werkzeug]
inline double Messpunkt4y{};  // [Werkzeug]
inline double Messpunkt5x{};  // [Werkzeug]
inline double Messpunkt5y{};  // [Werkzeug]

// The snap search's settings under the names it uses: the nine snap modes,
// the scope and the grid and angle-grid switches. The scope flags and the
// angle-grid settings are the same variables the settings file fills.
inline uint8_t Fangmittelpunkte{};  // [Werkzeug]
inline uint8_t Fangquadrantenpunkte{};  // [Werkzeug]
inline uint8_t Fangschnittkreiskreis{};  // [Werkzeug]
inline uint8_t Fangschnittpolygonpolygon{};  // [Werkzeug]
inline uint8_t Fangkanten{};  // [Werkzeug]
inline uint8_t& Fangaktiveunterebene = Fangaktivefolie;  // [Werkzeug]
inline uint8_t& Fangsichtbareunterebenen = Fangsichtbarefolien;  // [Werkzeug]
inline uint8_t& Winkelraster = Winkelrasteraktiv;  // [Einstellung]
inline float& Winkelschritt = Winkelrasterschritt;  // [Werkzeug]
inline uint8_t& Orthogonalmodus = Winkelrasterorthogonal;  // [Werkzeug]
inline uint8_t& Rasteraktiv = Rasteranzeige;              // [Werkzeug] grid on ("Raster ein/aus")
inline double& Linealteilung = Linealfeinteilung;         // [Werkzeug] pixel spacing of the rulers' small ticks
// State the snap search leaves behind.
inline double Fangabstand{};              // [Werkzeug] best distance of the last search (10,000,000 = nothing found)
inline uint8_t Fangpunktgefunden{};       // [Werkzeug] the last search snapped to a point of an object or the view
inline double Fangradiuswelt{};           // [Werkzeug] Fangradius × Zoomfaktor
inline std::array<int32_t, 2> Fangcursorstart{};  // [Werkzeug] screen position of the mouse when the search began
inline std::array<int32_t, 2> Fangcursor{};       // [Werkzeug] screen position read by the intersection search's abandon test
inline std::array<double, 4> Fangsuchrahmen{};    // [Werkzeug] ymin, ymax, xmax, xmin around the cursor (world)
// xmin, xmax, ymin, ymax: the capture box of the running search, shared by
// the pick routines (screen pixels) and the intersection snapping (world)
inline std::array<double, 4> Fangbox{};  // [Werkzeug]
inline double Kantentrefferx{};           // [Werkzeug] the last edge foot taken on a line (pixels) and that line
inline double Kantentreffery{};  // [Werkzeug]
inline std::array<double, 4> Kantenlinie{};  // [Werkzeug]
inline uint8_t Kantenschnitt{};  // [Werkzeug]
inline uint16_t Fangpunktanzahl{};  // [Werkzeug]
inline double Letzterklickpunktx{};       // [Werkzeug] the previous click point of the drawing tools (pixels)
inline double Letzterklickpunkty{};  // [Werkzeug]
// Construction lines: the line just read is a guide line, a construction line
// of unlimited length, was clipped to the view; clipping is off while set.
inline uint8_t Hilfslinie{};  // [Werkzeug]
inline uint8_t Hilfsgerade{};  // [Werkzeug]
inline uint8_t Hilfslinieverlaengert{};  // [Werkzeug]
inline uint8_t Hilfslinienclipsperre{};  // [Werkzeug]
// Intersections of the trim tools.
inline int32_t Schnittpunktanzahl{};  // [Werkzeug]
// Which origin the origin tool places (the grid origin, the coordinate origin).
inline uint8_t Rasterursprungsetzen{};  // [Werkzeug]
inline uint8_t Koordinatenursprungsetzen{};  // [Werkzeug]
// Input stage of the FK module (its own figure points snap past the first).
inline int32_t FKEingabestufe{};  // [Werkzeug]

}  // namespace kv::global
