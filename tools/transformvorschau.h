#pragma once
// Previews of the transform operations: while the marked objects are being
// rotated, mirrored, scaled, moved or dragged, the drawing area shows them
// where they will land, as XOR outlines (or only their transformed frame when
// that would be too slow). The routines only draw; drawing a preview a second
// time with the same parameters erases it. The operation is chosen by
// Funktionscode:
//   600       rotate by Drehwinkel about (Drehpunktx, Drehpunkty)
//   601, 602, 610  mirror about the axis Spiegelachse
//   609       scale by (Skalierfaktorx, Skalierfaktory) about the scale centre
//   608, 119  move (by the pixel offset the caller passes)
// any other code draws the objects untransformed.
#include <array>
#include <cstdint>

namespace kv::global {

// Parameters of the transform panels (drawing coordinates, millimetres).
inline float Drehwinkel = 360;  // degrees; the panel stores the negative of its angle, 360 = no angle set
inline double Drehpunktx{};
inline double Drehpunkty{};
inline std::array<double, 4> Spiegelachse{};  // the mirror axis through (x1, y1) and (x2, y2)
inline double Verschiebungx{};                // the move panel's vector
inline double Verschiebungy{};
inline double Skalierzentrumx{};
inline double Skalierzentrumy{};
inline double Skalierfaktorx = 1;  // 1 = unchanged
inline double Skalierfaktory = 1;
// 1 while a preview run draws; the line-style getter then gives the stored codes.
inline uint8_t Zeichenvorgang{};

}  // namespace kv::global

namespace kv::tools {

// The outline of every marked entry (and, while Teilverschieben is 1 under
// the codes 119 and 608, of every partly marked entry, stretched) under the
// current transform, displaced by (dx, dy) pixels. Sets the drawing area's
// pen to white XOR, width 1, brush clear first, unless Makrorahmenmodus is 1.
// While Auswertungsvorschau is 1 (the evaluation's timing run) the pen does
// nothing (whatever Makrorahmenmodus), the run stops after 150 ms, and the pen is given back afterwards.
void transformvorschau(double dx, double dy);

// The four edges of the marked frame Rahmenlinks..Rahmenoben, each end
// transformed by the current code; 608 adds (Verschiebungx, Verschiebungy).
// Always XOR.
void transformrahmen();

// The marked entries untransformed, displaced by (dx, dy) pixels, without
// setting the pen (the macro's placement cursor in frame mode).
void verschiebevorschau(double dx, double dy);

// The transform of one drawing point by the current code (what the
// previews apply).
void transformpunkt(double& x, double& y);

// Hands transformvorschau to the selection evaluation, which times it after
// every change of the marks to choose between object and frame previews.
void transformvorschauinstallieren();

}  // namespace kv::tools
