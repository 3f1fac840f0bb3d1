#pragma once
// The partner's finite-element slab input (".S15") taken over as a new
// tributary-area system: the rectangular slab with its grid of element
// divisions, rectangular and triangular openings, walls and columns. The
// file's y grows upwards; the system is placed with its top-left corner
// 20 mm right of and below the sheet's corner.
#include <functional>
#include <string>

namespace kv::tributary {

// Replaces the system by the one in the file; the German message when the
// file cannot be read (the old system is then kept).
std::string feeingabeimportieren(const std::string& datei);

// Deletes the system: every entry of the "LE-System" layer, and the layer.
void systemloeschen();

}  // namespace kv::tributary
