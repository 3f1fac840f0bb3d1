#pragma once
// State shared by the value texts of the measuring tools and the status line.
#include <cstdint>

namespace kv::global {

inline float Messwinkel1{};  // [Werkzeug] direction from the vertex to the first leg (degrees)
inline float Messwinkel2{};  // [Werkzeug] direction to the second leg, 360 added when below Messwinkel1
inline float Messwinkel3{};  // [Werkzeug] their mean, the bisector
inline int32_t Textbreite{};       // [Werkzeug] extent of the last measured value text in pixels
inline int32_t Texthoehe{};  // [Werkzeug]
inline int32_t Letztetextbreite{};  // [Werkzeug] the same, kept for the beam import
inline int32_t Letztetexthoehe{};  // [Werkzeug]

}  // namespace kv::global

namespace kv::global {

inline uint8_t Hilfslinienflag{};       // [Werkzeug] the construction tools 802 to 804 draw guide lines
inline uint8_t Winkelaktualisierung{};  // [Werkzeug] 1 while the status line writes the coordinate angle

}  // namespace kv::global
