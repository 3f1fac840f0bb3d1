#pragma once
// Symbol attributes and the parts list.
#include <cstdint>
#include <string>

namespace kv::global {

// The symbol whose attributes the symbol information shows: the full path of
// a symbol file or a group name.
inline std::string Symbolinfoname{};  // [Lauf]
// While 1, confirming the symbol information writes labels and mask name
// but no values.
inline uint8_t Maskenzuweisung{};  // [Lauf]
// The scope entry of the parts list chosen last (not kept across runs).
inline int32_t Stuecklistenauswahl{};  // [Lauf]

}  // namespace kv::global
