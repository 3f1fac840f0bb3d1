#pragma once
// The snap search: turns the mouse position in the drawing area into the
// point the current tool works with. It looks for end, mid and quadrant
// points, edges and intersections of the nearby objects, the fixed points of
// the view (reference point, last input point, sheet corners, grid, handles of
// the marked area), takes one winner, and applies the grid, angle-grid and
// masonry-length constraints.
#include <array>
#include <cstdint>
#include <functional>

namespace kv::snap {

// Nothing found yet: the starting value of Fangabstand.
constexpr double Nichtgefunden = 10000000.0;

// The snap search for the mouse at (X, Y), drawing-area pixels. Px, Py always
// receive the result in drawing-area pixels (with fractions): the snapped
// point, or the mouse position when nothing was snapped. Side results:
// Fangpunktgefunden, Fangabstand, Kantentrefferx/-y, Kantenlinie and the
// candidate bytes of the store. Never fails.
void fangpunktsuchen(int32_t X, int32_t Y, double& Px, double& Py);

// What the search reads of the system while it runs: the mouse cursor's
// screen position and a millisecond tick count (tests replace them).
struct Fangumgebung {
  std::function<std::array<int32_t, 2>()> mausposition;
  std::function<uint32_t()> zeit;
  // What the hooks read; the system's mouse and clock where one is empty.
  std::array<int32_t, 2> maus() const;
  uint32_t uhr() const;
};
Fangumgebung& fangumgebung();

// Installs the snap search as the main window's service, and the system's
// mouse and clock as the hooks it reads.
void fangeninstallieren();

// A point of arc entry geometry at angle a (degrees): radii rx, ry, rotation
// phi about the centre (mx, my); y grows downwards.
void bogenpunkt(double mx, double my, double rx, double ry, float phi, double a, double& x, double& y);

}  // namespace kv::snap
