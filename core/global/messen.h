#pragma once
// State of the measuring and dimensioning tools (codes 300 to 319). The
// points P1 Messpunktx/y, P2 Anfangspunktx/y, P3..P5 Messpunkt3x/y ..
// Messpunkt5x/y and the angles Messwinkel1..3 live with the snap search and
// the value texts.
#include <array>
#include <cstdint>
#include <string>

#include "core/global/werkzeug.h"

namespace kv::global {

inline uint16_t Messfunktionscode = 301;  // [Werkzeug] the measuring tool the group button "Bemaßungsfunktionen" restores
inline uint8_t Kettehorizontal{};         // [Werkzeug] chain dimensions (311): horizontal, vertical, both 0 diagonal
inline uint8_t Kettevertikal{};  // [Werkzeug]
inline int32_t Liniensegment1{};  // [Werkzeug] polygon segment numbers of the first and second picked line
inline int32_t Liniensegment2{};  // [Werkzeug]
inline double Bogenmittex{};  // [Werkzeug] the picked arc: centre, both radii (angles in Messwinkel1..3)
inline double Bogenmittey{};  // [Werkzeug]
inline double Bogenradius{};  // [Werkzeug]
inline double Bogenradius2{};  // [Werkzeug]
inline double Bemassungspunkt1x{};  // [Werkzeug] B1..B4: the points handed to the dimension record
inline double Bemassungspunkt1y{};  // [Werkzeug]
inline double Bemassungspunkt2x{};  // [Werkzeug]
inline double Bemassungspunkt2y{};  // [Werkzeug]
inline double Bemassungspunkt3x{};  // [Werkzeug]
inline double Bemassungspunkt3y{};  // [Werkzeug]
inline double Bemassungspunkt4x{};  // [Werkzeug]
inline double Bemassungspunkt4y{};  // [Werkzeug]
inline double Lotversatz1x{};  // [Werkzeug] O1, O2: from the foot of the dimension-line position to the measured points
inline double Lotversatz1y{};  // [Werkzeug]
inline double Lotversatz2x{};  // [Werkzeug]
inline double Lotversatz2y{};  // [Werkzeug]
inline float Versatzrichtung{};  // [Werkzeug] direction of the chain's dimension lines
inline double Hilfslinienbeginn{};  // [Werkzeug]
inline float Textversatz{};  // [Werkzeug] text offset along the arc of arc-length dimensions
inline int32_t Kettenglied{};  // [Werkzeug] chain dimensions placed by hand

// The pending chain dimension while its text is placed.
struct Kettendimension {
  double linie1x = 0, linie1y = 0, linie2x = 0, linie2y = 0;  // dimension-line ends
  double vorherx = 0, vorhery = 0;                            // previous chain point
  double naechsterx = 0, naechstery = 0;                      // next chain point
  double lagex = 0, lagey = 0;                                // position point P3
};
inline Kettendimension Kettenpuffer{};  // [Werkzeug]

inline int32_t Messfunktionsfarbe{};  // [Werkzeug] colour of the objects the measuring tools create

// Settings of the dimension style the measuring tools read.
inline uint8_t Masszahlmanuell{};          // [Werkzeug] value text placed by hand ("manuell positioniert"): 1, 3 wait for a fifth click
inline double Winkelsymbolgroesse = 20;    // [Werkzeug] "Größe des Winkelsymbols" in mm
inline uint8_t Vortextaktiv{};             // [Werkzeug] Vortext goes before the number of a new dimension
inline uint8_t Nachtextaktiv{};            // [Werkzeug] Nachtext goes after it

inline double Bezugsfusspunktx{};            // [Werkzeug] foot of the first point on the reference line (world)
inline double Bezugsfusspunkty{};  // [Werkzeug]
inline std::array<int32_t, 8> Vorschaupunkte{};  // [Werkzeug] pixels of the text-placement preview's main line and leader

// Area measuring (313): 0 polygon, 1 rectangle by two corners; the texts of
// the last measurement.
inline uint8_t Rechteckmodus{};  // [Werkzeug]
inline std::string Flaechentext{};  // [Werkzeug]
inline std::string Umfangtext{};  // [Werkzeug]
inline std::string Wohnflaechentext{};  // [Werkzeug]

// Adding dimensions (316): a frame may be dragged after a first click on
// empty space; the mouse moved after the first click. The main window's
// mouse-up reads them under its own names.
inline uint8_t& Summenrahmen = Messziehen;  // [Werkzeug]
inline uint8_t& Mausbewegt = Nachklickbewegt;  // [Werkzeug]

}  // namespace kv::global

namespace kv::global {
// The chain direction under the names the measuring panel uses.
inline uint8_t& Masskettehorizontal = Kettehorizontal;  // [Werkzeug]
inline uint8_t& Masskettevertikal = Kettevertikal;  // [Werkzeug]
}  // namespace kv::global
