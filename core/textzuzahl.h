#pragma once
// Numbers in texts of either decimal separator.
#include <string>

namespace kv::core {

// The number in `text`, whichever of "." and "," it uses as decimal
// separator; an empty text is 0; raises core::Konvertierungsfehler for a
// text that is no number.
double textzuzahl(const std::string& text);

}  // namespace kv::core
