#pragma once
// The record writers of the VAZ export: three line writers and a one-line
// text writer that write "P", "S" and "C" only when the value changes, the
// arc and ellipse emitter, the line-end terminator emitter and the dimension
// emitters, which break compound objects into these simple records.
// Everything is written to Vazausgabe (opened and closed by mbaspeichern).
#include <cstdint>
#include <string>

#include "files/vazformat.h"

namespace kv::global {

// Last pen, line style and colour written in a "P", "S" or "C" record;
// 127, 127 and -1 mean none.
inline int8_t MBAletzterstift = 127;
inline int8_t MBAletzterstil = 127;
inline int32_t MBAletztefarbe = -1;
// Last hatch rotation written (mbaspeichern).
inline float MBAletzteschraffurdrehung = 0;

// Export options of the save options ("Speichern" section), copied at start-up.
inline uint8_t DXFHilfslinien = 1;   // guide lines (styles 50 to 70) are written
inline uint8_t DXFSchraffur = 1;     // hatches are written as strokes
inline uint8_t DXFunsichtbar = 1;    // hidden objects are written too
inline uint8_t DXFSplinemodus = 1;   // splines and Bezier curves as point polygons
inline uint8_t Bogen360 = 0;         // "Bögen mit hoher Auflösung exportieren"

}  // namespace kv::global

namespace kv::files {

// The VAZ file being written; null outside an export (the writers then raise).
inline Vazschreiber* Vazausgabe = nullptr;

// The emitter state back to "none".
void mbazustandzuruecksetzen();

// Value forms of the emitters.
std::string mbazahl6(double wert);  // held to 1/1000000
std::string mbazahl4(double wert);  // held to 1/10000

// One line with all its attributes ("P", "S", "C" when changed), 6 decimals.
void mbalinieschreiben(int8_t stift, int8_t stil, double x1, double y1, double x2, double y2, int32_t farbe);
// A dimension line: "P" unless the pen is at most 127 and equals the last
// one, "S" when changed, no "C"; 4 decimals.
void mbamasslinieschreiben(int8_t stil, uint8_t stift, double x1, double y1, double x2, double y2);
// A bare "L" record (6 decimals) with the attributes last written.
void mbastreckeschreiben(double x1, double y1, double x2, double y2);
// A one-line text record "D".
void mbatextschreiben(const std::string& text, const std::string& schrift, double x, double y, double hoehe,
                      double winkel);

// Arc, circle, ellipse or sector: a "B" record when circular and unrotated,
// else a point polygon "F"; the hatch as strokes. Resets the emitter state.
void mbabogenschreiben(int8_t stil, uint8_t stift, double cx, double cy, double rx, double ry, double start,
                       double ende, float drehung, uint8_t sektor, const std::string& schraffur, int32_t fuellfarbe,
                       uint8_t fuellen);

// Terminators at the two ends of the segment (x1, y1)-(x2, y2).
void mbalinienendenschreiben(uint8_t anfang, uint8_t ende, double x1, double y1, double x2, double y2);

// The hatch renderer writes its strokes through mbalinieschreiben while an
// export runs.
void schraffurausgabeinstallieren();

// ---------------------------------------------------------------- dimensions
// The dimension loaded by holebemassung (points P1..P4 in sheet-relative mm);
// pen and colour of the dimension.

// Chooses the emitter by the dimension type (0..14; others write nothing).
void mbabemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, uint8_t stift, int32_t farbe);

void mbastreckenbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                   double x4, double y4, int32_t farbe);
void mbamasspfeilbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4, int32_t farbe);
void mbawinkelbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                 double x4, double y4, int32_t farbe);
void mbabogenlaengenbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4, uint8_t stift, int32_t farbe);
void mbakotenschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, uint8_t stift, int32_t farbe);
void mbawinkelbemassung2schreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4, uint8_t stift, int32_t farbe);

// Terminator of the second angle kind at (x, y) with direction `winkel`.
void mbamasspfeilschreiben(double x, double y, double winkel, double groesse);

}  // namespace kv::files
