#pragma once
// Selection frame with its grips and the point markers of the object being
// edited. Both are drawn by inverting pixels straight onto the drawing area,
// never into the back buffer, and taken away by drawing them once more (or
// by copying the back buffer onto the screen).
#include <cstdint>
#include <functional>

#include "platform/canvas.h"

namespace kv::app {

// What the screen overlays need of the main window's drawing area. The main
// window owns one and fills it in; tests fill it with raster canvases.
struct Zeichenbereich {
  platform::Canvas* Zeichenflaeche = nullptr;  // the drawing area on the screen
  platform::Canvas* Zeichenpuffer = nullptr;   // its off-screen bitmap (back buffer)
  // 1: the drawing area is repainted from Zeichenpuffer, 0: drawn on the screen.
  uint8_t schnellerrefresh = 1;
  // The full repaint of the drawing area (no sender).
  std::function<void()> Figurzeichnen;
};

// Draws the frame of the marked objects (or the dragged frame) unless it is
// drawn already; sets Rahmengezeichnet. Does nothing at all while a macro
// waits with the marked frame (Makrorahmenmodus). Leaves the pen in XOR mode,
// width 1.
void selektionsrahmenzeichnen(Zeichenbereich& bereich);
// Takes the frame away: with the back buffer by copying it onto the screen
// (or a full repaint when transparent entries are visible), else by drawing
// the frame once more. Clears Rahmengezeichnet.
void selektionsrahmenloeschen(Zeichenbereich& bereich);

// The main window's frame draw (skipped for the tool codes 701 and 702) and erase.
void rahmenzeichnen(Zeichenbereich& bereich);
void rahmenloeschen(Zeichenbereich& bereich);

// 7 x 7 squares on the points objektpunkteX/Y[1..objektpunktanzahl]; a
// closing point equal to the first is left out. Sets Punktmarkensichtbar.
void punktmarkenzeichnen(Zeichenbereich& bereich);
// Takes the markers away (only without back buffer; with it they leave the
// screen with the next copy of the buffer).
void punktmarkenloeschen(Zeichenbereich& bereich);

}  // namespace kv::app
