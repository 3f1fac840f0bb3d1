#pragma once
// Aligning the marked objects with each other, line chains, breaking a
// polygon into lines, and closing and opening shapes.
#include <cstdint>

namespace kv::edit {

// Alignment kinds of objekteausrichten.
enum Ausrichtung : uint8_t {
  ausrichtenlinks = 1,
  ausrichtenoben = 2,  // "&Oben": the smallest y
  ausrichtenrechts = 3,
  ausrichtenunten = 4,  // "&Unten": the largest y
  ausrichtenhorizontal = 5,
  ausrichtenvertikal = 6,
};

// Aligns every marked object (a marked group as a whole) with the selection
// bounds Rahmenlinks..Rahmenoben, which markierungauswerten computed. The
// marks are as before afterwards. The caller takes the undo copy first and
// evaluates the selection afterwards.
void objekteausrichten(uint8_t art);

// Collects the chain of lines that join end to start exactly around the
// line aktuellesObjekt into the point buffer (points divided by Zoomfaktor)
// and marks the chain's lines; the lines found before the current one get
// the colour 0x8000. Entries outside the drawing are passed over.
void linienzugsammeln();

// Adds a line for every edge of point-list entry i (no closing edge), in
// Zeichenfarbe, stamped with the current undo step. Fewer than 2 points add none.
void polygoninlinienzerlegen(int32_t i);

// Bézier curves, arcs and splines: closed (negative line style) or open.
void formschliessen(int32_t i);
void formoeffnen(int32_t i);

}  // namespace kv::edit
