#pragma once
// Clamped uniform B-splines over the point buffer: A + 1 control points
// (buffer points 1 .. A + 1), order K (degree K - 1, 1 .. 1024), parameter u
// in [0, A - K + 2]. For each parameter the caller runs knotenvektorbilden,
// splinebasisberechnen and splinepunktberechnen in this order.
#include <array>
#include <cstdint>

namespace kv::core {

constexpr int32_t Splinehoechstordnung = 1024;

// The 2K knots around the parameter, cut from the knot sequence
// 0 (K times), 1, 2, ..., A - K + 2 (repeated).
inline std::array<int32_t, 2048> Knotenfenster{};
// Basis function values; entry m belongs to buffer point Int(u) + m + 1.
inline std::array<long double, 2044> Splinebasis{};

// Fills Knotenfenster[0 .. 2K - 1].
void knotenvektorbilden(int32_t a, int32_t k, long double u);
// Fills Splinebasis[0 .. K] by the Cox-de Boor recursion from the window.
void splinebasisberechnen(int32_t a, int32_t k, double u);
// The curve point: the control points weighted with the basis values;
// (0, 0) for an order outside 1 .. 1024.
void splinepunktberechnen(int32_t a, int32_t k, double u, double& x, double& y);

}  // namespace kv::core
