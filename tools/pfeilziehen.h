#pragma once
// The pointer tool's dragging of the marked objects and their scaling by the
// eight frame handles (tool codes 110..112, 114..118 and 119), entered from
// the pointer tool's stage-2 entries.
//
// Handles of the marked frame (J, L left and right, K, Q top and bottom pixel):
//   111 (J, K)  114 (L, K)  110 (J, Q)  112 (L, Q)   corners, proportional,
//                                                    the opposite corner stays
//   115 top edge, 116 bottom edge (y only)  117 left, 118 right edge (x only)
//   119 inside the frame, or anywhere with Alt: drag (with Ctrl a copy)
#include <cstdint>

namespace kv::global {

inline uint8_t Fuehrungspunktwechsel{};  // F8 was pressed: the next move takes the next reference point
inline int32_t Fuehrungspunktindex{};    // step of the F8 cycle (0 = the grab point); 0 at every first click
inline double Griffpunktx{};             // the grab point kept while the F8 cycle runs (pixels)
inline double Griffpunkty{};
inline uint8_t Blattverschieben{};       // the current drag moves the sheet against the drawing

}  // namespace kv::global

namespace kv::tools {

// Mouse move while dragging (pfeil_bewegung2 for codes 110..119): snaps the
// cursor into Punkt2 (unless Punktfixiert), erases the preview drawn at the
// anchor, takes the next reference point after F8, draws the cross-hair and
// the preview, refreshes the status line and sets the anchor to Punkt2.
void ziehenbewegung(int32_t X, int32_t Y);
// Button released: the move, copy or scaling is applied from Punkt1 to the
// last Punkt2 (pfeil_klick2 for codes 110..119). Erases a preview still on
// the screen, sets the stages back and ends with code 100.
void ziehenklick(int32_t X, int32_t Y);
// Draws the drag preview at the anchor once more, which erases it
// (pfeil_gummiband2 for codes 110..119). Nothing while the anchor is −1.
void ziehengummiband();

// The operation a press at the snapped pixel (x, y) starts while objects are
// marked (no single object, no sheet): a handle code 110..118, 119 for a
// drag, or 0 when the press lies outside and deselects.
uint16_t griffcode(double x, double y);

// The key F8 during a drag (code 119): erases the preview, forgets the
// anchor and asks the next move for the next reference point; the caller
// replays the last mouse move.
void fuehrungspunktweiter();

// The frame of the handles in pixels: the marked bounds, or the dragged
// frame while Rahmenanzeige is 1 (the sheet while Blattverschieben is 1).
struct Rahmenpixel {
  double links = 0, oben = 0, rechts = 0, unten = 0;
};
Rahmenpixel rahmenpixel(bool runden);

}  // namespace kv::tools
