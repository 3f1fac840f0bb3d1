#pragma once
// State shared by the value texts of the measuring tools and the status line.
#include <cstdint>

namespace kv::global {

inline float Messwinkel1{};  // direction from the vertex to the first leg (degrees)
inline float Messwinkel2{};  // direction to the second leg, 360 added when below Messwinkel1
inline float Messwinkel3{};  // their mean, the bisector
inline int32_t Textbreite{};       // extent of the last measured value text in pixels
inline int32_t Texthoehe{};
inline int32_t Letztetextbreite{};  // the same, kept for the beam import
inline int32_t Letztetexthoehe{};

}  // namespace kv::global

namespace kv::global {

inline uint8_t Hilfslinienflag{};       // the construction tools 802 to 804 draw guide lines
inline uint8_t Winkelaktualisierung{};  // 1 while the status line writes the coordinate angle

}  // namespace kv::global
