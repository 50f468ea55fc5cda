/*
 * Designs stage 0 of a cascade in closed form. The band-pass uses exact std::sin and std::cos. The
 * shelves go through ShelfTermsFor, which feeds the fast sine/cosine and the one-step square root
 * into the shared coefficient formulas. Every setter divides by a0 and stores the feedback terms
 * with their sign folded into c1 and c2, for the recursion w = c1 w1 + x + c2 w2.
 */
#include "DspOldSetup.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace DspOld {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double HalfPi = std::numbers::pi / 2.0;

// Parabola through the sine's zeros and peaks, then one correction step.
double ParabolicSine(double x) noexcept {
    double s;
    if (x < 0.0)
        s = 1.27323954 * x + 0.405284735 * x * x;
    else
        s = 1.27323954 * x - 0.405284735 * x * x;
    if (s < 0.0)
        s = s - 0.225 * (s * s + s);
    else
        s = s + 0.225 * (s * s - s);
    return s;
}

struct ShelfTerms {
    double a;
    double cosW;
    double twoSqrtAAlpha;
};

// Worked example: gainDb 0 gives a = 1, so t = 2 / slope. With slope 1, t = 2 and OneStepSqrt
// returns 1.5 instead of about 1.414, the approximation the shelves accept.
ShelfTerms ShelfTermsFor(double f, double gainDb, double slope) noexcept {
    const double a = std::pow(10.0, gainDb / 40.0);
    double sine = 0.0;
    double cosine = 0.0;
    FastSinCos(TwoPi * f, sine, cosine);
    const double t = (1.0 / a + a) * (1.0 / slope - 1.0) + 2.0;
    const double alpha = sine * 0.5 * OneStepSqrt(t);
    return {a, cosine, alpha * (2.0 * OneStepSqrt(a))};
}

} // namespace

void FastSinCos(double x, double& sine, double& cosine) noexcept {
    // This wraps only once. The shelves pass 2 pi f with f from 0 to 0.5, that is 0 to pi, so no
    // wrap happens for them.
    if (x < -Pi)
        x += TwoPi;
    else if (x > Pi)
        x -= TwoPi;
    sine = ParabolicSine(x);
    // The cosine is the sine a quarter turn later, wrapped again because x + pi/2 can pass pi.
    x += HalfPi;
    if (x > Pi)
        x -= TwoPi;
    cosine = ParabolicSine(x);
}

double OneStepSqrt(double t) noexcept {
    const auto bits = std::bit_cast<std::int64_t>(t);
    return std::bit_cast<double>((bits >> 1) + 0x1FF8000000000000LL);
}

void SetupBandPass(Cascade& cascade, double f, double q) noexcept {
    const double w = TwoPi * f;
    const double alpha = std::sin(w) / (2.0 * q);
    Cascade::Stage& s = cascade.StageAt(0);
    // b1 is 0 and b2 is -b0, so the stage has zeros at DC and at Nyquist.
    s.c1 = 2.0 * std::cos(w) / (1.0 + alpha);
    s.c2 = -(1.0 - alpha) / (1.0 + alpha);
    s.b0 = alpha / (1.0 + alpha);
    s.b1 = 0.0;
    s.b2 = -alpha / (1.0 + alpha);
}

void SetupLowShelfFast(Cascade& cascade, double f, double gainDb, double slope) noexcept {
    const ShelfTerms terms = ShelfTermsFor(f, gainDb, slope);
    SetLowShelfCoefficients(cascade, terms.cosW, terms.a, terms.twoSqrtAAlpha);
}

void SetupHighShelfFast(Cascade& cascade, double f, double gainDb, double slope) noexcept {
    const ShelfTerms terms = ShelfTermsFor(f, gainDb, slope);
    SetHighShelfCoefficients(cascade, terms.cosW, terms.a, terms.twoSqrtAAlpha);
}

void SetLowShelfCoefficients(Cascade& cascade, double cosW, double a, double twoSqrtAAlpha) noexcept {
    Cascade::Stage& s = cascade.StageAt(0);
    // With a = 1 (0 dB), b0 is 1, b1 is -c1 and b2 is -c2, so the stage passes the signal
    // unchanged.
    const double a0 = (a + 1.0) + (a - 1.0) * cosW + twoSqrtAAlpha;
    s.c1 = 2.0 * ((a + 1.0) * cosW + (a - 1.0)) / a0;
    s.c2 = (twoSqrtAAlpha - (a + 1.0) - (a - 1.0) * cosW) / a0;
    s.b0 = a * ((a + 1.0) - (a - 1.0) * cosW + twoSqrtAAlpha) / a0;
    s.b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW) / a0;
    s.b2 = a * ((a + 1.0) - (a - 1.0) * cosW - twoSqrtAAlpha) / a0;
}

void SetHighShelfCoefficients(Cascade& cascade, double cosW, double a, double twoSqrtAAlpha) noexcept {
    Cascade::Stage& s = cascade.StageAt(0);
    // This mirrors the low shelf by the sign of the (a - 1) cosW terms. 0 dB again gives the
    // unchanged stage.
    const double a0 = (a + 1.0) - (a - 1.0) * cosW + twoSqrtAAlpha;
    s.c1 = -2.0 * ((a - 1.0) - (a + 1.0) * cosW) / a0;
    s.c2 = ((a - 1.0) * cosW + twoSqrtAAlpha - (a + 1.0)) / a0;
    s.b0 = a * ((a + 1.0) + (a - 1.0) * cosW + twoSqrtAAlpha) / a0;
    s.b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW) / a0;
    s.b2 = a * ((a + 1.0) + (a - 1.0) * cosW - twoSqrtAAlpha) / a0;
}

} // namespace DspOld
