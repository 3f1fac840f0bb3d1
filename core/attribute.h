#pragma once
// Attributes of an entry whatever its kind: layer and sub-layer, line style,
// pen, colour, second colour, and the colour an entry is drawn with.
// Entry numbers are not checked; callers keep to 1..Eintraganzahl.
#include <cstdint>

#include "core/global/status.h"
#include "core/global/stifte.h"
#include "core/global/werkzeug.h"

namespace kv::core {

struct tliniendaten;

// Sub-layer / layer of the entry's record; a stored 0 reads as 1; kinds
// without record give aktuelleFolie / aktuellesPlanteil.
uint8_t holeunterebene(int32_t i);
uint8_t holeebene(int32_t i);
// Kinds without record are left alone; setzeunterebene does nothing while the store is empty.
void setzeunterebene(int32_t i, uint8_t folie);
void setzeebene(int32_t i, uint8_t planteil);

// Line style of lines, arcs, Bézier curves, polygons and splines, other kinds
// 1. While a dialog edits the object (Objektbearbeitung) outside a render
// pass, the codes 70..99 and 170 and up (and their negatives) read 39 nearer to 0.
int16_t holelinienart(int32_t i);
// holelinienart of a stored style.
inline int16_t linienartwert(int16_t art) {
  using namespace kv::global;
  if (Objektbearbeitung == 1 && Bildaufbauaktiv == 0) {
    if ((art >= 70 && art <= 99) || art >= 170)
      art = int16_t(art - 39);
    else if ((art <= -70 && art >= -99) || art <= -170)
      art = int16_t(art + 39);
  }
  return art;
}
// The stored style; unless Linienstilanzeige is set, negative styles read -1,
// guide-line styles 50..69 stay and every other style reads 1.
int16_t holelinienartreduziert(int32_t i);
inline int16_t linienartreduziertwert(int16_t art) {
  if (kv::global::Linienstilanzeige) return art;
  if (art < 0) return -1;
  if (art >= 50 && art <= 69) return art;  // guide lines
  return 1;
}
// holelinienart gives 50..69.
bool isthilfslinie(int32_t i);
// Lines: not for guide lines, only styles of 0 and up. Closed shapes: a
// filled style (below 1) is replaced only under the tools 120 and 140.
void setzelinienart(int32_t i, int16_t linienart);

// Pen of lines, arcs, Bézier curves, polygons, splines and dimensions, other
// kinds 1; a negative stored pen reads as its absolute value (-128 as 127).
int8_t holeobjektstift(int32_t i);
// holeobjektstift of a stored pen.
inline int8_t stiftwert(int8_t stift) {
  if (stift == INT8_MIN) return INT8_MAX;  // no positive counterpart in a signed byte
  return stift < 0 ? int8_t(-stift) : stift;
}
// Lines: not for guide lines; closed shapes: only when the stored pen is not negative.
void setzeobjektstift(int32_t i, int8_t stift);

// Colour of lines (guide lines only with Hilfslinienfarbeerlaubt), arcs,
// Bézier curves, polygons, splines, dimensions and texts.
void setzefarbe(int32_t i, int32_t farbe);
// As setzefarbe (guide lines never); a fill (kind 39) recolours every pixel
// of its image that is not pure white.
void setzefarbemitfuellung(int32_t i, int32_t farbe);
// Two-colour flag and second colour of lines (kinds 1, 12), polygons, splines, arcs and Bézier curves.
void setzezweitfarbe(int32_t i, uint8_t zweifarbig, int32_t farbe);
// A marked two-coloured line, polygon, spline, arc or Bézier curve exists.
bool zweifarbigmarkiert();

// The entry's own colour; kinds without colour leave `farbe` unchanged.
// Sets fuellschalter and Objektfuellfarbe from the two-colour fields.
void holefarbe(int32_t i, int32_t& farbe);
// The colour the renderer and the exchange-file writer draw the entry with
// (marking colour, pen colour, grey for inactive layers, blink colour).
void holezeichenfarbe(int32_t i, int32_t& farbe);
// holefarbe and holezeichenfarbe of a line entry (kinds 1, 11, 12) whose
// record `satz` the caller has read already.
void linienfarbe(int32_t i, const tliniendaten& satz, int32_t& farbe);
void linienzeichenfarbe(int32_t i, const tliniendaten& satz, int32_t& farbe);

}  // namespace kv::core
