#pragma once
// The bitmap tools (tool codes 450 to 457): fit a bitmap or metafile to two
// reference points, crop a bitmap to a rectangle, mirror or turn its content,
// paint a partly transparent polygon into its mask, and crop it to a polygon
// or an ellipse by making the outside transparent. One tool unit with the
// usual click and move entries per stage and a cancel entry; the rubber bands
// are drawn in XOR on the drawing area's canvas, so drawing one twice erases
// it. Points are drawing-area pixels; placements are world values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "tools/werkzeugrahmen.h"

namespace kv::raster {

// The metafile under the fit tool's first click when no bitmap is there.
inline int32_t markiertesMetafile = 0;

// Position 0..20 of the bitmap panel's alpha track bar "alphatrackbar"
// (10: "Alphatransparenz 50%"); the panel keeps it up to date.
inline int32_t Alphatrackbarposition = 10;

// The vertices of the mask and polygon tools (and the 360 points of the
// elliptic crop), drawing-area pixels; vertex k (from 1) at index k - 1.
inline std::vector<double> Punktx5, Punkty5;

// The unit's entries for the main window's routing table.
tools::Einheiteneintraege bitmapwerkzeug_eintraege();

void bitmapwerkzeug_klick1(int32_t X, int32_t Y);
void bitmapwerkzeug_klick2(int32_t X, int32_t Y);
void bitmapwerkzeug_klick3(int32_t X, int32_t Y);
void bitmapwerkzeug_klick4(int32_t X, int32_t Y);
void bitmapwerkzeug_bewegung1(int32_t X, int32_t Y);
void bitmapwerkzeug_bewegung2(int32_t X, int32_t Y);
void bitmapwerkzeug_bewegung3(int32_t X, int32_t Y);
void bitmapwerkzeug_bewegung4(int32_t X, int32_t Y);
// Right button and every cancel: the mask and polygon tools finish their
// polygon, the others drop what they have.
void bitmapwerkzeug_abbruch();

// The bands at the anchor (nothing while there is none).
void bitmapwerkzeug_band1();
void bitmapwerkzeug_band2();
void bitmapwerkzeug_band3();

// ---- the arithmetic of the tools, usable without a window ----

// The turn (degrees, counter-clockwise on the screen) that brings a line of
// direction `winkel` to the nearest of horizontal and vertical; 0 when it is
// already there.
double drehungfuer(double winkel);

// The grey mask value painted by the mask tool at track-bar position p.
uint8_t maskenwertfuer(int32_t position);

// `bild` turned by `grad` about its centre into a black image of its size;
// what is turned out of the frame is lost.
platform::Image bilddrehen(const platform::Image& bild, double grad);
// `bild` mirrored left to right (`horizontal`) or top to bottom.
platform::Image bildspiegeln(const platform::Image& bild, bool horizontal);

}  // namespace kv::raster
