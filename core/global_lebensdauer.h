#pragma once
// Resetting the shared state by lifetime. Each variable of core/global/ is
// marked with one lifetime; each routine puts every variable of its lifetime
// back to its value at program start (scripts/globalelebensdauer writes them
// from the marks). Tests use them to start from a known state and to leave
// none behind.

namespace kv::global {

// Saved with the drawing: sheets, scale, unit, reference point, layers.
void zeichnungszustandzuruecksetzen();
// Kept in the settings file between program runs.
void einstellungszustandzuruecksetzen();
// The view that is not saved: zoom, display switches.
void ansichtszustandzuruecksetzen();
// State of one program run: status flags, paths, caches.
void laufzustandzuruecksetzen();
// State of the tool at work: clicks, points, the current object.
void werkzeugzustandzuruecksetzen();

}  // namespace kv::global
