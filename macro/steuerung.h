#pragma once
// Macro files as INCLUDE and runs from outside the editor read them.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::macro {

// Larger macro files are refused.
inline constexpr uintmax_t Makrodateigrenze = 64u << 20;

// The file that INCLUDE means by `name` (relative to Makropfad), when it
// exists inside the macro folder or the program folder; empty otherwise
// (also for names that climb out with ".." or name a folder elsewhere).
std::string einbindungspfad(const std::string& name);

// Reads a macro file, one item per line (CR LF or LF; single-byte text is
// taken as Windows-1252); false when it cannot be read or is too large.
bool makrodateilesen(const std::string& pfad, std::vector<std::string>& zeilen);

}  // namespace kv::macro
