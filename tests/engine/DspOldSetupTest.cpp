// Fast sine/cosine, one-step square root and the single-stage set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "DspOldCascadeFilter.h"
#include "DspOldSetup.h"

namespace {

constexpr double Pi = std::numbers::pi;

double MagnitudeDb(const DspOld::Cascade& cascade, double w) {
    return 20.0 * std::log10(std::abs(cascade.ComplexGainAt(w)));
}

struct SinCosCase {
    double x;
    double sine;
    double cosine;
};

TEST(FastSinCos, GivesTheExactFiguresOfTheParabolicApproximation) {
    const SinCosCase cases[] = {
        {0.0, 0.0, 0.9999999895868142},
        {Pi / 2.0, 0.9999999895868142, -1.4822872334160088e-8},
        {1.0, 0.8421677211675824, 0.540483720609964},
    };
    for (const SinCosCase& c : cases) {
        double sine = -9.0;
        double cosine = -9.0;
        DspOld::FastSinCos(c.x, sine, cosine);
        EXPECT_EQ(sine, c.sine) << c.x;
        EXPECT_EQ(cosine, c.cosine) << c.x;
    }
}

TEST(FastSinCos, StaysCloseToTheLibraryOverOneTurnEitherSide) {
    // The 1.1e-3 bound must hold over a full turn either side of 0.
    for (double x = -2.0 * Pi + 0.001; x < 2.0 * Pi; x += 0.01) {
        double sine = 0.0;
        double cosine = 0.0;
        DspOld::FastSinCos(x, sine, cosine);
        EXPECT_NEAR(sine, std::sin(x), 1.1e-3) << x;
        EXPECT_NEAR(cosine, std::cos(x), 1.1e-3) << x;
    }
}

TEST(OneStepSqrt, IsExactForEvenPowersOfTwoAndLinearBetweenThem) {
    const std::pair<double, double> cases[] = {
        {1.0, 1.0}, {4.0, 2.0}, {0.25, 0.5}, {2.0, 1.5}, {3.0, 1.75}, {10.0, 3.25}, {0.5, 0.75},
    };
    for (const auto& [t, root] : cases)
        EXPECT_EQ(DspOld::OneStepSqrt(t), root) << t;
}

TEST(ShelfSetUp, LowShelfHasTheExpectedCoefficientsAndExactEndGains) {
    DspOld::BiquadFilter<1> shelf;
    // 100 Hz at 88.2 kHz with +6 dB and slope 0.55: the shelf gain applies at DC, and Nyquist
    // stays at 0 dB.
    DspOld::SetupLowShelfFast(shelf, 100.0 / 88200.0, 6.0, 0.55);
    const DspOld::Cascade::Stage& s = shelf.StageAt(0);
    EXPECT_NEAR(s.c1, 1.988419, 1e-6);
    EXPECT_NEAR(s.c2, -0.988455, 1e-6);
    EXPECT_NEAR(s.b0, 1.002390, 1e-6);
    EXPECT_NEAR(s.b1, -1.988402, 1e-6);
    EXPECT_NEAR(s.b2, 0.986082, 1e-6);
    EXPECT_NEAR(MagnitudeDb(shelf, 0.0), 6.0, 1e-9);
    EXPECT_NEAR(MagnitudeDb(shelf, Pi), 0.0, 1e-9);
}

struct ShelfCase {
    double f;
    double gainDb;
    double slope;
};

TEST(ShelfSetUp, BothShelvesKeepTheirEndGainsAcrossTheEngineRanges) {
    const ShelfCase cases[] = {
        {35.0 / 88200.0, 15.0, 0.55}, {700.0 / 96000.0, -15.0, 0.55}, {375.0 / 88200.0, 12.0, 0.56},
        {7500.0 / 48000.0, -9.5, 0.56}, {3000.0 / 88200.0, 0.0, 0.56},
    };
    for (const ShelfCase& c : cases) {
        DspOld::BiquadFilter<2> low;
        DspOld::BiquadFilter<2> high;
        DspOld::SetupLowShelfFast(low, c.f, c.gainDb, c.slope);
        // The high shelf mirrors the low one: 0 dB at DC and the shelf gain at Nyquist.
        DspOld::SetupHighShelfFast(high, c.f, c.gainDb, c.slope);
        // Exact in the formulas; only rounding remains.
        EXPECT_NEAR(MagnitudeDb(low, 0.0), c.gainDb, 1e-7) << c.f;
        EXPECT_NEAR(MagnitudeDb(low, Pi), 0.0, 1e-7) << c.f;
        EXPECT_NEAR(MagnitudeDb(high, 0.0), 0.0, 1e-7) << c.f;
        EXPECT_NEAR(MagnitudeDb(high, Pi), c.gainDb, 1e-7) << c.f;
        // Half the gain near the shelf frequency (the approximations move the
        // transition slightly).
        EXPECT_NEAR(MagnitudeDb(low, 2.0 * Pi * c.f), c.gainDb / 2.0, 0.05 * std::fabs(c.gainDb) + 1e-9) << c.f;
    }
}

TEST(BandPassSetUp, HasUnityGainAndZeroPhaseAtTheCentre) {
    const std::pair<double, double> cases[] = {
        {150.0 / 88200.0, 0.315}, {1000.0 / 88200.0, 1.463145}, {3000.0 / 48000.0, 1.853},
        {8000.0 / 88200.0, 0.3}, {400.0 / 96000.0, 1.67},
    };
    for (const auto& [f, q] : cases) {
        DspOld::BiquadFilter<1> band;
        DspOld::SetupBandPass(band, f, q);
        // b1 exactly 0 gives the band-pass numerator b0 + b2 z^-2.
        EXPECT_EQ(band.StageAt(0).b1, 0.0);
        const std::complex<double> centre = band.ComplexGainAt(2.0 * Pi * f);
        EXPECT_NEAR(centre.real(), 1.0, 1e-9) << f << " " << q;
        EXPECT_NEAR(centre.imag(), 0.0, 1e-9) << f << " " << q;
        // An eighth of the centre frequency must already be below 0.7 in magnitude, about 3 dB
        // down.
        EXPECT_LT(std::abs(band.ComplexGainAt(2.0 * Pi * f / 8.0)), 0.7) << f << " " << q;
    }
}

} // namespace
