#pragma once
// The plain colours the tests draw with and look for, as the program keeps
// colours: red in the low byte, blue in the high one.
#include <cstdint>

namespace kv::test {

inline constexpr uint32_t Schwarz = 0x000000;
inline constexpr uint32_t Weiss = 0xFFFFFF;
inline constexpr uint32_t Rot = 0x0000FF;
inline constexpr uint32_t Gruen = 0x00FF00;
inline constexpr uint32_t Blau = 0xFF0000;
inline constexpr uint32_t Gelb = 0x00FFFF;

}  // namespace kv::test
