#pragma once
// The program pen whose width is nearest to a width in millimetres.
#include <cstdint>

namespace kv::files {

// Pen 1..24 of the pen table whose width is nearest to `breite`; among pens
// at the same distance the lowest number. A width of exactly 0 gives 0 (no
// pen); a width farther than 10,000 mm from every pen gives pen 1.
uint8_t naechsterstift(double breite);

}  // namespace kv::files
