#include "core/kurven.h"

namespace kv::core {

void polygonsegment(int32_t, int32_t, double& x1, double& y1, double& x2, double& y2) { x1 = y1 = x2 = y2 = 0; }
void polygonmarkersetzen(int32_t, uint8_t, uint8_t) {}

}  // namespace kv::core
