#pragma once
// Fangen und Messen
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline double Fangpunktx{};  // the point computed by the geometry routines for the snap search (foot of a perpendicular, intersection); …
inline double Fangpunkty{};
inline double Messpunktx{};  // world point snapped for the dimension and construction tools (output of the point search)
inline double Messpunkty{};
inline int8_t Fangradius{};  // snap and pick radius in pixels, 1..20
inline double Rahmenlinks{};  // the marked-area frame in world coordinates: minimum x, maximum x, minimum y, maximum y of the marked …
inline double Rahmenrechts{};
inline double Rahmenunten{};
inline double Rahmenoben{};
inline uint8_t Fangaktivefolie{};
inline uint8_t Fangbeibewegung{};
inline uint8_t Fangendpunkte{};
inline uint8_t Fangenaktiv{};
inline uint8_t Fangschnittliniekreis{};
inline uint8_t Fangschnittlinielinie{};
inline uint8_t Fangschnittliniepolygon{};
inline uint8_t Fangsichtbareebenen{};
inline uint8_t Fangsichtbarefolien{};
inline uint8_t Laengenraster{};
inline uint8_t Winkelrasteraktiv{};
inline uint8_t Winkelrasterimmer{};
inline uint8_t Winkelrasterorthogonal{};
inline float Winkelrasterschritt{};
inline double Messpunkt3x{};
inline double Messpunkt3y{};
inline double Messpunkt4x{};
inline double Messpunkt4y{};
inline double Messpunkt5x{};
inline double Messpunkt5y{};

}  // namespace kv::global
