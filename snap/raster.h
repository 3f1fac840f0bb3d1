#pragma once
// The constraints of the snap search that come from the view and the tool:
// the snap grid, the fine raster of the rulers, the angle grid and the
// masonry lengths of the wall tool. They work on the search's result Px, Py
// (drawing-area pixels) and are called by fangpunktsuchen.
#include <cstdint>

namespace kv::snap {

// Nearest grid line of v with step g and origin o (on either side of o).
double rasterlinie(double v, double g, double o);
// The angle a rounded to the step s.
double winkelrunden(double a, double s);

// Without object snapping: the mouse position, on the rulers' fine raster
// when the rulers are shown. Fangabstand := 0.
void linealraster(int32_t X, int32_t Y, double& Px, double& Py);
// The grid node nearest to the mouse, taken when nearer than Fangabstand;
// then the entered point under the nearest-point rule.
void rasterknoten(int32_t X, int32_t Y, double& Px, double& Py);
// The angle grid and the masonry lengths, in this order.
void winkelraster(double& Px, double& Py);
void mauerlaengen(double& Px, double& Py);

}  // namespace kv::snap
