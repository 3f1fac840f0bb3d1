#pragma once
// The line-style definition file "Linien.ini": up to 20 user-defined line
// styles, each a name, six dash segments and a DXF line-type code. Shipped
// in the program folder; a copy in the user's data folder takes its place.
#include <array>
#include <cstdint>
#include <string>

#include "core/einstellungen.h"
#include "render/linienrenderer.h"

namespace kv::platform {
class UserData;
}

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
