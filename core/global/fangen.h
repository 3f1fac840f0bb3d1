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
inline double Fangpunktx{};
inline double Fangpunkty{};
inline std::array<double, 4> Bezugslinie{};  // the reference line (x1, y1, x2, y2, drawing units) picked by a construction or measuring tool
inline double Messpunktx{};  // world point snapped for the dimension and construction tools (output of the point search)
inline double Messpunkty{};
inline int8_t Fangradius{};  // snap and pick radius in pixels, 1..20
// the marked-area frame in world coordinates: minimum x, maximum x, minimum y, maximum y of the
// marked objects, grown point by point by the mark evaluation, reset when all marks are removed
inline double Rahmenlinks{};
inline double Rahmenrechts{};
inline double Rahmenunten{};
inline double Rahmenoben{};
inline uint8_t Fangaktivefolie{};
inline uint8_t Fangbeibewegung{};
inline uint8_t Fangendpunkte{};
inline uint8_t Fangenaktiv{};
inline uint8_t Fangschnittliniekreis{};
inline uint8_t Fangschnittlinielinie{};
inline uint8_t Fangschnittliniepolygon{};
inline uint8_t Fangsichtbareebenen{};
inline uint8_t Fangsichtbarefolien{};
inline uint8_t Laengenraster{};
inline uint8_t Winkelrasteraktiv{};
inline uint8_t Winkelrasterimmer{};
inline uint8_t Winkelrasterorthogonal{};
inline float Winkelrasterschritt{};
inline double Messpunkt3x{};
inline double Messpunkt3y{};
inline double Messpunkt4x{};
inline double Messpunkt4y{};
inline double Messpunkt5x{};
inline double Messpunkt5y{};

// The snap search's settings under the names it uses: the nine snap modes,
// the scope and the grid and angle-grid switches. The scope flags and the
// angle-grid settings are the same variables the settings file fills.
inline uint8_t Fangmittelpunkte{};
inline uint8_t Fangquadrantenpunkte{};
inline uint8_t Fangschnittkreiskreis{};
inline uint8_t Fangschnittpolygonpolygon{};
inline uint8_t Fangkanten{};
inline uint8_t& Fangaktiveunterebene = Fangaktivefolie;
inline uint8_t& Fangsichtbareunterebenen = Fangsichtbarefolien;
inline uint8_t& Winkelraster = Winkelrasteraktiv;
inline float& Winkelschritt = Winkelrasterschritt;
inline uint8_t& Orthogonalmodus = Winkelrasterorthogonal;
inline uint8_t& Rasteraktiv = Rasteranzeige;              // grid on ("Raster ein/aus")
inline double& Linealteilung = Linealfeinteilung;         // pixel spacing of the rulers' small ticks
// State the snap search leaves behind.
inline double Fangabstand{};              // best distance of the last search (10,000,000 = nothing found)
inline uint8_t Fangpunktgefunden{};       // the last search snapped to a point of an object or the view
inline double Fangradiuswelt{};           // Fangradius × Zoomfaktor
inline std::array<int32_t, 2> Fangcursorstart{};  // screen position of the mouse when the search began
inline std::array<int32_t, 2> Fangcursor{};       // screen position read by the intersection search's abandon test
inline std::array<double, 4> Fangsuchrahmen{};    // ymin, ymax, xmax, xmin around the cursor (world)
// xmin, xmax, ymin, ymax: the capture box of the running search, shared by
// the pick routines (screen pixels) and the intersection snapping (world)
inline std::array<double, 4> Fangbox{};
inline double Kantentrefferx{};           // the last edge foot taken on a line (pixels) and that line
inline double Kantentreffery{};
inline std::array<double, 4> Kantenlinie{};
inline uint8_t Kantenschnitt{};
inline uint16_t Fangpunktanzahl{};
inline double Letzterklickpunktx{};       // the previous click point of the drawing tools (pixels)
inline double Letzterklickpunkty{};
// Construction lines: the line just read is a guide line, a construction line
// of unlimited length, was clipped to the view; clipping is off while set.
inline uint8_t Hilfslinie{};
inline uint8_t Hilfsgerade{};
inline uint8_t Hilfslinieverlaengert{};
inline uint8_t Hilfslinienclipsperre{};
// Intersections of the trim tools.
inline int32_t Schnittpunktanzahl{};
// Which origin the origin tool places (the grid origin, the coordinate origin).
inline uint8_t Rasterursprungsetzen{};
inline uint8_t Koordinatenursprungsetzen{};
// Input stage of the FK module (its own figure points snap past the first).
inline int32_t FKEingabestufe{};

}  // namespace kv::global
