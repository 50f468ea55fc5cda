#pragma once
// The Legendre-Papoulis ("optimum-L") polynomial and the analog low-pass
// prototype built on it.
//
// L_n(u), u = w^2, is the polynomial of degree n with L_n(0) = 0, L_n(1) = 1
// and a non-negative derivative (monotonic magnitude) whose slope at the
// cutoff is the steepest possible; |H(jw)|^2 = 1 / (1 + L_n(w^2)) has unity
// gain at w = 0 and -3 dB at w = 1. For n = 4: L = 6u^4 - 8u^3 + 3u^2.
#include <array>
#include <complex>

namespace Dsp::Legendre {

inline constexpr int MaxOrder = 10;

// Coefficients of L_n(u), lowest power first (coefficients[0 .. order]).
// Returns false for an order outside 1 .. MaxOrder.
bool PolynomialCoefficients(int order, std::array<double, MaxOrder + 1>& coefficients) noexcept;

// The order left-half-plane roots of 1 + L_n(-s^2), sorted by rising
// imaginary part. Returns false for an order outside 1 .. MaxOrder.
bool AnalogPoles(int order, std::array<std::complex<double>, MaxOrder>& poles) noexcept;

} // namespace Dsp::Legendre
