#pragma once
// The one conversion between the drawing area's pixels and world coordinates.
// On both axes a world coordinate is pixel × Zoomfaktor + Bildursprung; y
// grows downwards in both. Routines are named for the direction they convert
// to: weltx turns a pixel into a world coordinate, pixelx the other way. The
// length pair converts distances, which do not move with the origin, and so
// also points counted in pixels from the world origin (the point lists of the
// object adders and the input point): world = such a pixel × Zoomfaktor.
// Before the first zoom Zoomfaktor is 0: conversions both ways then take a
// zoom of 1, so that they stay each other's inverse.

#include <cmath>

#include "core/global/ansicht.h"

namespace kv::core {

// Whether the view has a usable zoom (positive and finite).
inline bool zoomgueltig() { return std::isfinite(global::Zoomfaktor) && global::Zoomfaktor > 0; }

// The zoom to convert with: Zoomfaktor, or 1 while it is not usable.
inline double zoomteiler() { return zoomgueltig() ? global::Zoomfaktor : 1.0; }

// pixel → world
inline double weltx(double px) { return px * zoomteiler() + global::Bildursprungx; }
inline double welty(double py) { return py * zoomteiler() + global::Bildursprungy; }
inline double weltlaenge(double pixel) { return pixel * zoomteiler(); }
// pixel → world along z, for the points of 3D lines
inline double weltz(double pz) { return pz * zoomteiler() + global::Bildursprungz; }

// world → pixel
inline double pixelx(double wx) { return (wx - global::Bildursprungx) / zoomteiler(); }
inline double pixely(double wy) { return (wy - global::Bildursprungy) / zoomteiler(); }
inline double pixellaenge(double welt) { return welt / zoomteiler(); }

// The view origin in pixels. Input points (Eingabepunkt…) count pixels from
// the world origin: pixel + ursprungpixel.
inline double ursprungpixelx() { return global::Bildursprungx / zoomteiler(); }
inline double ursprungpixely() { return global::Bildursprungy / zoomteiler(); }

}  // namespace kv::core
