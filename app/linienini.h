#pragma once
// The line-style definition file "Linien.ini": up to 20 user-defined line
// styles, each a name, six dash segments and a DXF line-type code. Shipped
// in the program folder; a copy in the user's data folder takes its place.
#include <array>
#include <cstdint>
#include <string>

#include "render/linienrenderer.h"

namespace kv::platform {
class UserData;
}

namespace kv::global {

inline uint8_t Linienstildatei{};  // "Linien.ini" exists
inline std::array<std::string, 21> Linienstilnamen{};  // [1..20] names of the user-defined styles
inline std::array<uint8_t, 21> LinienstilDXF{};  // [1..20] their DXF line-type codes
// Per pattern row [1..31] the total length and the number of segments; rows
// 12..31 are the user-defined styles 1..20.
inline auto& Linienmusterlaengen = Linienstilperiode;

}  // namespace kv::global

namespace kv::app {

// Reads "Linien.ini" into the line-style tables: style i of the file (in the
// order of the keys of section "Namen") fills name i, row i + 11 of
// Linienstildaten (segments rounded to whole numbers, halves to even) and of
// Linienmusterlaengen (their sum, 6 segments) and DXF code i. False when the
// file is missing (Linienstildatei 0) or its version is not "1.03"; true
// otherwise, also when "Namen" holds none or more than 20 styles (then
// nothing is taken).
bool linienstilelesen();
// The same with the file looked up in these folders.
bool linienstilelesen(const platform::UserData& daten);

}  // namespace kv::app
