/*
 * Computes the analog Butterworth prototype and maps analog poles and zeros into the z-plane by
 * the bilinear transform. The low-pass form maps them directly; the high-pass form uses 1/k and
 * negates the result.
 */
#include "DspOldLayout.h"

#include <cmath>
#include <numbers>

namespace DspOld {

namespace {

double BilinearK(const DesignSpec& spec) noexcept {
    // This is tan(pi x cutoff / rate); example: cutoff 0.25 at rate 1.0 gives about 1.
    return std::tan((spec.CutoffFrequency * (2.0 * std::numbers::pi) / spec.SampleRate) * 0.5);
}

} // namespace

void Butter::DesignPrototype(Layout& analog, const DesignSpec& spec) noexcept {
    analog.SetPoleCount(spec.Order);
    analog.SetZeroCount(spec.Order);
    const int n = analog.PoleCount();
    // tan(pi/4) is 0.9999999999999999 in double precision, not 1; the designs
    // keep that radius.
    const double radius = std::tan(std::numbers::pi / 4.0);
    for (int i = 0; i < n; ++i) {
        // The angles lie strictly between pi/2 and 3pi/2, so every pole is in the left half-plane.
        // Example: n = 2 gives 3pi/4 and 5pi/4, one conjugate pair.
        const double theta = (2 * i + 1) * std::numbers::pi / (2 * n) + std::numbers::pi / 2.0;
        analog.Poles()[i] = Complex(radius * std::cos(theta), radius * std::sin(theta));
        analog.Zeros()[i] = Infinity();
    }
    analog.NormalW = 0.0;
    analog.NormalGain = 1.0;
}

void BilinearLowPass(const DesignSpec& spec, Complex* digital, const Complex* analog, int count) noexcept {
    const double k = BilinearK(spec);
    for (int i = 0; i < count; ++i) {
        const Complex& s = analog[i];
        if (IsInfinity(s)) {
            // An analog zero at infinity becomes a zero at z = -1, half the sampling rate.
            digital[i] = Complex(-1.0, 0.0);
            continue;
        }
        const Complex sk = Scale(s, k);
        digital[i] = Divide(Complex(1.0 + sk.real(), sk.imag()), Complex(1.0 - sk.real(), -sk.imag()));
    }
}

void BilinearHighPass(const DesignSpec& spec, Complex* digital, const Complex* analog, int count) noexcept {
    const double inverseK = 1.0 / BilinearK(spec);
    for (int i = 0; i < count; ++i) {
        const Complex& s = analog[i];
        if (IsInfinity(s)) {
            digital[i] = Complex(1.0, 0.0);
            continue;
        }
        const Complex sk = Scale(s, inverseK);
        const Complex z = Divide(Complex(1.0 + sk.real(), sk.imag()), Complex(1.0 - sk.real(), -sk.imag()));
        digital[i] = Complex(-z.real(), -z.imag());
    }
}

} // namespace DspOld
