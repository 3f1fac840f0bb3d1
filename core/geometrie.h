#pragma once
// Plane geometry shared by the tools, the snap search, the dimensions and the
// renderers. Points are f64 pairs (world mm or drawing-area pixels), angles
// f32 degrees counterclockwise as seen on the screen (y grows downwards:
// 0 right, 90 up, 180 left, 270 down). Degenerate input is not reported: the
// routines give angle 0, the point (0, 0) or leave their results alone.
// Out-parameters are written only where a routine says so.
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::core {

// Direction angle from (x1, y1) to (x2, y2) in [0, 360); 0 for equal points
// and whenever the computation fails. Under the elliptic arc and segment
// tools (Funktionscode 6, 12, 21, 22) with Deltax and Deltay not 0 it is the
// parameter angle of the ellipse with the radii Deltax, Deltay.
void winkelberechnen(double x1, double y1, double x2, double y2, float& winkel);
// The same after turning both points back by Koordinatenwinkel about the
// user origin (Bezugspunktx, Bezugspunkty) / Zoomfaktor; the ellipse
// scaling also applies under the trim tools 105 and 106.
void winkelberechnengedreht(double x1, double y1, double x2, double y2, float& winkel);

// Intersection of the lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4);
// a shared end point comes first. (0, 0) for parallel lines or a crossing
// outside x in [-1e8, 1e8], y in [-1e7, 1e8].
void schnittpunktberechnen(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                           double& x, double& y);

// Foot of the perpendicular from (px, py) on the line through (x1, y1)-(x2, y2);
// (px, y1) for a line of two coincident points.
void lotfusspunkt(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y);

// Tangent point from (px, py) on the circle (cx, cy, r): of the two tangent
// points (left in Punkt3x/Punkt3y and Punkt4x/Punkt4y) the one nearer to
// (Messpunktx, Messpunkty). Also sets Winkel1, Winkel2 (radians) and
// Winkel3 (direction from the point to the centre). Nothing is written for a
// point inside or on the circle.
void tangentenpunktberechnen(double cx, double cy, double r, double px, double py, double& x, double& y);

// Winkel1, Winkel2, Winkel3: the angles of the three points about
// (Kreismittex, Kreismittey), ordered so that the counterclockwise arc from
// Winkel1 to Winkel3 passes Winkel2 (Winkel3 may exceed 360; when Winkel1
// and Winkel3 are swapped the arc runs from P3 to P1).
void bogenwinkeldurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3);

// Circle through three points: centre into Kreismittex/Kreismittey, radius
// into Abstand, and its rubber band on the drawing area (unless
// Tastaturklick): the full circle for the tools 15, 30, 814, else the arc
// P1-P2-P3 (sets Gummibandaktiv and the angles), with the two radii for the
// sector tool 31 and the chord for the segment tool 38. Nothing happens when
// the three x or the three y are equal.
void kreisdurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3);

// Appends the arc through three points (world) in Zeichenfarbe; under the
// fillet tool (102) with the radius Abrundungsradius, and with
// CheckBox30 ("Negativ abrunden") checked the complementary arc mirrored
// about P1-P3.
void bogendurchdreipunkteanlegen(double x1, double y1, double x2, double y2, double x3, double y3);

// The same for the CAD import: only arcs with a sweep above 0.0001 and
// below 180 degrees whose start, end and middle points lie in the import
// viewport are appended.
void bogendurchdreipunktedwg(double x1, double y1, double x2, double y2, double x3, double y3);

// The fillet panel's check box "Negativ abrunden" (main window).
struct Auswahlkaestchen {
  bool Checked = false;
};
inline Auswahlkaestchen CheckBox30;

// Output of the rubber band of the circle through three points on the
// drawing area; the main window installs these. Pixel positions are rounded.
struct Pixelpunkt {
  int32_t x = 0, y = 0;
  bool operator==(const Pixelpunkt&) const = default;
};
// The canvas's Ellipse with the box left, top, right, bottom and its current pen.
inline std::function<void(int32_t links, int32_t oben, int32_t rechts, int32_t unten)> gummibandellipse;
// An arc as a polyline (move to the first point, lines to the others), as the
// arc renderer draws rubber bands: solid pen of width 1 in colour 0, clear
// brush, the canvas's current pen mode.
inline std::function<void(const std::vector<Pixelpunkt>& punkte)> gummibandbogen;
// A polyline with the canvas's current pen.
inline std::function<void(const std::vector<Pixelpunkt>& punkte)> gummibandpolylinie;

// The polyline by which an arc of radius r about (cx, cy) from start to ende
// (ende > start, degrees) is drawn as a one-pixel rubber band: a chord about
// every 3 pixels of the circumference, consecutive equal pixels left out, the
// end point always last.
std::vector<Pixelpunkt> gummibandbogenpunkte(double cx, double cy, double r, float start, float ende);

}  // namespace kv::core
