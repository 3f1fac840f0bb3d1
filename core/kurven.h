#pragma once
// Arcs, circles and ellipses (kind 2), polygons (3), splines (5), Bézier
// curves (4) and the shared point buffer through which point lists are built
// and read back. Colour gradients (6) share the polygon record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/objektspeicher.h"
#include "core/satzpool.h"

namespace kv::core {

struct tbogendaten {
  double mx = 0, my = 0;  // centre, world mm
  double rx = 0, ry = 0;  // radii, never negative
  float startwinkel = 0, endwinkel = 0;  // degrees; 0 and 360 = full circle or ellipse
  float drehung = 0;      // rotation of the axes
  int16_t linienart = 0;  // below 1 = filled shape
  int8_t stift = 0;       // negative = kept by the pen command
  int32_t farbe = 0;
  uint8_t folie = 0, planteil = 0;
  std::string schraffur;  // hatch name, empty = none
  float schraffurdrehung = 0;
  uint8_t mitrand = 0;    // filled shape with border
  int32_t farbe2 = 0;     // border colour and second outline colour
  int16_t textur = 0;
  uint8_t texturskalierung = 0;
  int16_t texturdrehung = 0;
  uint8_t transparenz = 0;  // 0 = opaque
  uint8_t zweifarbig = 0;
  KV_SATZPOOL(tbogendaten)
};

struct Tpolygondaten {
  // The points, world mm; each array has anzahl+1 elements, point k (from 1)
  // is element k-1.
  std::vector<double> punktex, punktey;
  uint16_t anzahl = 0;
  uint16_t anzahl2 = 0;  // second point count (gradients)
  int32_t farbe = 0;
  int32_t verlauffarbe = 0;  // second colour of a gradient
  uint8_t verlaufart = 0;    // gradient type flags
  uint8_t folie = 0, planteil = 0;
  int8_t stift = 0;
  int16_t linienart = 0;  // below 1 = filled polygon
  std::string schraffur;
  float schraffurdrehung = 0;
  uint8_t mitrand = 0;
  int32_t farbe2 = 0;
  int16_t textur = 0;
  uint8_t texturskalierung = 0;
  int16_t texturdrehung = 0;
  uint8_t transparenz = 0;
  uint8_t splinedefinition = 0;  // splines: 0 by control points, 1 through the points
  int32_t kennwert = 0;          // 555999 marks a freehand line
  uint8_t kennbyte = 0;
  uint8_t attribut1 = 0, attribut2 = 0;  // marker bytes as in the line record
  uint8_t zweifarbig = 0;
  KV_SATZPOOL(Tpolygondaten)
};

struct Tbezierdaten {
  // Control points: the curve runs from point 1 to point 4, 2 and 3 are handles.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  int16_t linienart = 0;
  int8_t stift = 0;
  int32_t farbe = 0;
  uint8_t folie = 0, planteil = 0;
  std::string schraffur;
  float schraffurdrehung = 0;
  uint8_t mitrand = 0;
  int32_t farbe2 = 0;
  int16_t textur = 0;
  uint8_t texturskalierung = 0;
  int16_t texturdrehung = 0;
  uint8_t transparenz = 0;
  uint8_t zweifarbig = 0;
  KV_SATZPOOL(Tbezierdaten)
};

// The point buffer: point k (from 1) at element k. A point list holds at most
// Punktlistenmaximum points, so that an adder can append a closing point.
constexpr int32_t Punktpuffergroesse = 32768;
constexpr int32_t Punktlistenmaximum = 32767;
using Punktpuffer = std::array<double, Punktpuffergroesse + 1>;

inline Punktpuffer Punktx{}, Punkty{};
// Point list of the bitmap tools 455 and 456 (drawing-area pixels, from 1).
inline Punktpuffer Bitmapwerkzeugpunktx{}, Bitmapwerkzeugpunkty{};
inline uint16_t Punktanzahl = 0;
// Filled by holepolygonpunkte2 for the snap search.
inline Punktpuffer Punktx2{}, Punkty2{};
// Second count, used by the gradient tools.
inline uint16_t Punktanzahl2 = 0;
// The current object's point list (selection and edit operations).
inline Punktpuffer objektpunkteX{}, objektpunkteY{};

// Records of the entries (the kind is not checked).
inline tbogendaten& bogensatz(int32_t i) { return *Bogenliste[Objektindex[i]]; }
inline Tpolygondaten& polygonsatz(int32_t i) { return *Polygonliste[Objektindex[i]]; }
inline Tbezierdaten& beziersatz(int32_t i) { return *Bezierliste[Objektindex[i]]; }

// Adders. Coordinates are drawing-area pixels (f64), converted to world
// units; radii are only scaled. The caller stamps the new entry.

// Adds an arc, circle or ellipse; nothing when a radius is 0.
void bogenanlegen(int32_t farbe, int32_t farbe2, double mx, double my, double rx, double ry, float startwinkel,
                  float endwinkel, float drehung, uint8_t zweifarbig);
// As bogenanlegen with every stored attribute given (drawing and symbol readers);
// the texture number is taken only when not negative, the scale only when not 0.
void bogenanlegenerweitert(int32_t farbe, uint8_t mitrand, double mx, double my, double rx, double ry,
                           float startwinkel, float endwinkel, float drehung, int32_t randfarbe, int16_t textur,
                           uint8_t texturskalierung, int16_t texturdrehung, const std::string& schraffur,
                           float schraffurdrehung, uint8_t transparenz, uint8_t zweifarbig);
// An arc entry with an empty record (undo copy).
void leerenbogenanlegen();

// Polygon from the point buffer; a filled polygon (Zeichenlinienstil < 1) is
// closed. Empties the point buffer. While a file reader runs (Dateizugriff)
// and under the room tools (701, 702) the entry takes Objektkennwert and
// Objektkennbyte; the freehand tools (40, 41) mark it with 555999.
void polygonanlegen(int32_t farbe, uint8_t zweifarbig);
// Spline from the point buffer; a doubled last point is dropped.
void splineanlegen(int32_t farbe, uint8_t zweifarbig);
void splineanlegenerweitert(int32_t farbe, uint8_t definition, uint8_t mitrand, int32_t randfarbe, int16_t textur,
                            uint8_t texturskalierung, int16_t texturdrehung, const std::string& schraffur,
                            float schraffurdrehung, uint8_t transparenz, uint8_t zweifarbig);
// As splineanlegenerweitert, but the buffer points are world coordinates (undo copy).
void splinekopieanlegen(int32_t farbe, uint8_t definition, const std::string& schraffur, float schraffurdrehung,
                        uint8_t mitrand, int32_t randfarbe, uint8_t zweifarbig);
void bezieranlegen(int32_t farbe, int32_t farbe2, double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4, uint8_t zweifarbig);

// Getters and setters (world units).
void holebogen(int32_t i, double& mx, double& my, double& rx, double& ry, float& startwinkel, float& endwinkel,
               float& drehung);
float holebogendrehung(int32_t i);
// Overwrites centre, radii (absolute values) and the angles, normalised.
void setzebogen(int32_t i, double mx, double my, double rx, double ry, float startwinkel, float endwinkel,
                float drehung);
// Overwrites the angles as given.
void setzebogenwinkel(int32_t i, float startwinkel, float endwinkel, float drehung);

// Whether the angles go once round: the end a whole turn past the start, up
// to the float steps of the two angles (start + 360 rarely has a float of its
// own, and each turn or mirror of the angles rounds once more).
bool ganzeumdrehung(float startwinkel, float endwinkel);
// A whole turn held exactly: the end becomes start + 360 as a float and the
// start that float less 360, so that end − start is 360 to the last bit (the
// start moves by less than a float step of the end). Angles that do not go
// once round stay as they are.
void umdrehunghalten(float& startwinkel, float& endwinkel);

// Copy the points of a point-list entry (kinds 3, 5, 6) into Punktx/Punkty
// and return their count (0 without record); Punktanzahl is left to the caller.
// Also copies kennbyte, kennwert and the marker bytes into the current-object values.
int32_t holepolygonpunkte(int32_t i);
// As holepolygonpunkte, with the colour into Objektfarbe instead.
int32_t holepunkteundfarbe(int32_t i);
// The same into Punktx2/Punkty2.
int32_t holepolygonpunkte2(int32_t i);
uint16_t holezweitepunktanzahl(int32_t i);
// Replaces the point list by the first n buffer points (world units).
void setzepolygonpunkte(int32_t i, int32_t n);
// After an adder took a point list read from a file: a list of the buffer's
// full length (one point more than the adders keep, room for a closing point)
// replaces the entry's list whole, from the first n buffer points in the
// adder's units. Shorter lists are left as the adder made them.
void vollelisteuebernehmen(int32_t i, int32_t n);
// Splines (kind 5) only.
void setzesplinedefinition(int32_t i, uint8_t definition);
uint8_t holesplinedefinition(int32_t i);

void holebezier(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                double& y4);
void setzebezier(int32_t i, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Whether the world point lies inside the polygon of the first n buffer points
// (within 0.1 mm of a vertex counts as inside).
bool punktinpolygonwelt(int32_t n, double x, double y);

// Edge k (points k and k+1, numbered from 1) of polygon entry i, in world units.
void polygonsegment(int32_t i, int32_t k, double& x1, double& y1, double& x2, double& y2);
// Sets the two marker bytes of polygon entry i.
void polygonmarkersetzen(int32_t i, uint8_t attribut1, uint8_t attribut2);

}  // namespace kv::core
