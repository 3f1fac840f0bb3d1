#pragma once
// Construction lines of unlimited length (line styles 60..69) are stored with
// two points; whoever uses the geometry of a line passes its end points
// through hilfslinieclippen right after reading them.
#include <cstdint>

namespace kv::snap {

// Results of the last hilfslinieclippen.
inline uint8_t Hilfslinie = 0;             // the line is a guide line (styles 50..69)
inline uint8_t Hilfsgerade = 0;            // the line is a construction line (styles 60..69)
inline uint8_t Hilfslinieverlaengert = 0;  // a line was clipped (other units clear it)

// Entry i's end points (drawing units) as just read with holelinie; a
// construction line's points are replaced by the segment that crosses the
// visible drawing area.
void hilfslinieclippen(int32_t i, double& x1, double& y1, double& x2, double& y2);

}  // namespace kv::snap
