#pragma once
// Arcs, polygons, splines, Bézier curves and the point buffer.
#include <cstdint>

#include "core/objektspeicher.h"

namespace kv::core {

// Edge k (points k and k+1, numbered from 1) of polygon entry i, in world units.
void polygonsegment(int32_t i, int32_t k, double& x1, double& y1, double& x2, double& y2);
// Sets the two marker bytes of polygon entry i.
void polygonmarkersetzen(int32_t i, uint8_t attribut1, uint8_t attribut2);

}  // namespace kv::core
