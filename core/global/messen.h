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

inline uint16_t Messfunktionscode = 301;  // the measuring tool the group button "Bemaßungsfunktionen" restores
inline uint8_t Kettehorizontal{};         // chain dimensions (311): horizontal, vertical, both 0 diagonal
inline uint8_t Kettevertikal{};
inline int32_t Liniensegment1{};  // polygon segment numbers of the first and second picked line
inline int32_t Liniensegment2{};
inline double Bogenmittex{};  // the picked arc: centre, both radii (angles in Messwinkel1..3)
inline double Bogenmittey{};
inline double Bogenradius{};
inline double Bogenradius2{};
inline double Bemassungspunkt1x{};  // B1..B4: the points handed to the dimension record
inline double Bemassungspunkt1y{};
inline double Bemassungspunkt2x{};
inline double Bemassungspunkt2y{};
inline double Bemassungspunkt3x{};
inline double Bemassungspunkt3y{};
inline double Bemassungspunkt4x{};
inline double Bemassungspunkt4y{};
inline double Lotversatz1x{};  // O1, O2: from the foot of the dimension-line position to the measured points
inline double Lotversatz1y{};
inline double Lotversatz2x{};
inline double Lotversatz2y{};
inline float Versatzrichtung{};  // direction of the chain's dimension lines
inline double Hilfslinienbeginn{};
inline float Textversatz{};  // text offset along the arc of arc-length dimensions
inline int32_t Kettenglied{};  // chain dimensions placed by hand

// The pending chain dimension while its text is placed.
struct Kettendimension {
  double linie1x = 0, linie1y = 0, linie2x = 0, linie2y = 0;  // dimension-line ends
  double vorherx = 0, vorhery = 0;                            // previous chain point
  double naechsterx = 0, naechstery = 0;                      // next chain point
  double lagex = 0, lagey = 0;                                // position point P3
};
inline Kettendimension Kettenpuffer{};

inline int32_t Messfunktionsfarbe{};  // colour of the objects the measuring tools create

// Settings of the dimension style the measuring tools read.
inline uint8_t Masszahlmanuell{};          // value text placed by hand ("manuell positioniert"): 1, 3 wait for a fifth click
inline double Winkelsymbolgroesse = 20;    // "Größe des Winkelsymbols" in mm
inline uint8_t Vortextaktiv{};             // Vortext goes before the number of a new dimension
inline uint8_t Nachtextaktiv{};            // Nachtext goes after it

inline double Bezugsfusspunktx{};            // foot of the first point on the reference line (world)
inline double Bezugsfusspunkty{};
inline std::array<int32_t, 8> Vorschaupunkte{};  // pixels of the text-placement preview's main line and leader

// Area measuring (313): 0 polygon, 1 rectangle by two corners; the texts of
// the last measurement.
inline uint8_t Rechteckmodus{};
inline std::string Flaechentext{};
inline std::string Umfangtext{};
inline std::string Wohnflaechentext{};

// Adding dimensions (316): a frame may be dragged after a first click on
// empty space; the mouse moved after the first click. The main window's
// mouse-up reads them under its own names.
inline uint8_t& Summenrahmen = Messziehen;
inline uint8_t& Mausbewegt = Nachklickbewegt;

}  // namespace kv::global

namespace kv::global {
// The chain direction under the names the measuring panel uses.
inline uint8_t& Masskettehorizontal = Kettehorizontal;
inline uint8_t& Masskettevertikal = Kettevertikal;
}  // namespace kv::global
