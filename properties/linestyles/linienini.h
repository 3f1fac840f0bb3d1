#pragma once
// The simple-pattern file "Linien.ini": up to 20 simple line patterns, each a
// name, six dash lengths and a DXF line-style choice. Shipped in the program
// folder; a copy in the user's data folder takes its place.
#include <string_view>

namespace kv::platform {
class UserData;
}

namespace kv::properties {

// Reads "Linien.ini" into the pattern tables: pattern i of the file (in the
// order of the keys of section "Namen") gives Selbstdefiniertnamen[i], values
// 1..6 of simple pattern i (row i + 11 of Linienstildaten, each rounded to
// whole millimetres, halves to even), its sum and count 6 in
// Linienstilperiode, and LinienstilDXF[i]. False when the file is missing
// (Linienstildatei 0) or its section "Linien" key "Version" is not "1.03";
// true otherwise, also when "Namen" holds none or more than 20 patterns (then
// nothing is taken).
bool linieninilesen();
// The same with the file looked up in these folders.
bool linieninilesen(const platform::UserData& daten);
// The same from the file's bytes (Linienstildatei is not touched).
bool linieninilesen(std::string_view inhalt);

}  // namespace kv::properties
