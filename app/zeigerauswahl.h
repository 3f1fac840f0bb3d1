#pragma once
// The selection part of the pointer tool: a click picks the object under the
// cursor (Shift adds to the selection and picks a group member alone), a
// frame dragged over empty space selects by window (left to right) or by
// crossing (right to left), and Ctrl+clicks set the corners
// of a fence (tool code 139) that a click on its first corner or the right
// button closes. Installed into the pointer unit's entries of
// app/werkzeugeinheiten.h; the entries leave every other code of the unit alone.
#include <cstdint>

namespace kv::app {

// Installs the entries and the selection's hooks of the main window.
void auswahlinstallieren();

// The pieces, callable on their own (tests, the entries).
void zeigerklick(int32_t X, int32_t Y);           // code 100, first click
void zeigerrahmenbewegung(int32_t X, int32_t Y);  // code 100, drag
void zeigerloslassen(int32_t X, int32_t Y);       // code 100, release after the first click
// "Polygonförmig markieren" (0) and "Auswahl polygonförmig erweitern" (1):
// the next clicks set the corners of a fence (code 139).
void polygonauswahlstarten(uint8_t erweitern);
void zaunklick(int32_t X, int32_t Y);             // code 139, a corner
void zaunbewegung(int32_t X, int32_t Y);          // code 139, the edge to the cursor
void zaunschliessen();                            // code 139, selects by the fence
// The frame selection as the pointer tool ends a drag from (x1, y1) to (x2, y2).
void rahmenauswahl(double x1, double y1, double x2, double y2);

}  // namespace kv::app
