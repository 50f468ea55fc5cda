#pragma once
// Complex arithmetic of the DspOld filter kit, spelled out so the designs give
// the same bits on every compiler: the ordinary product, and the quotient
// scaled by the larger part of the divisor.
#include <complex>
#include <limits>

namespace DspOld {

using Complex = std::complex<double>;

// A pole or zero at infinity is stored as (+infinity, 0).
inline Complex Infinity() noexcept {
    return {std::numeric_limits<double>::infinity(), 0.0};
}

inline bool IsInfinity(const Complex& value) noexcept {
    return value.real() == std::numeric_limits<double>::infinity();
}

inline Complex Multiply(const Complex& a, const Complex& b) noexcept {
    return {a.real() * b.real() - a.imag() * b.imag(),
            a.real() * b.imag() + a.imag() * b.real()};
}

inline Complex Scale(const Complex& a, double factor) noexcept {
    return {a.real() * factor, a.imag() * factor};
}

// a / b, scaled by the larger part of b; a zero divisor gives NaN.
inline Complex Divide(const Complex& a, const Complex& b) noexcept {
    const double br = b.real();
    const double bi = b.imag();
    if (br == 0.0 && bi == 0.0)
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    if (std::abs(br) >= std::abs(bi)) {
        const double ratio = bi / br;
        const double denominator = br + bi * ratio;
        return {(a.real() + a.imag() * ratio) / denominator,
                (a.imag() - a.real() * ratio) / denominator};
    }
    const double ratio = br / bi;
    const double denominator = br * ratio + bi;
    return {(a.real() * ratio + a.imag()) / denominator,
            (a.imag() * ratio - a.real()) / denominator};
}

} // namespace DspOld
