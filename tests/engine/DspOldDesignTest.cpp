// Butterworth designs, bilinear maps and ApplyLayout of the DspOld kit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DspOldPoleFilter.h"

namespace {

constexpr double Pi = std::numbers::pi;
// -10 log10(2), about -3.0103 dB: the level of a magnitude of 1 / sqrt(2) at a Butterworth cutoff.
const double Minus3Db = -10.0 * std::log10(2.0);

double MagnitudeDb(const DspOld::Cascade& cascade, double w) {
    // w is in radians per sample, so a frequency f at rate r is given as 2 pi f / r and Nyquist as
    // pi.
    return 20.0 * std::log10(std::abs(cascade.ComplexGainAt(w)));
}

void ExpectStage(const DspOld::Cascade::Stage& s, double c1, double c2, double b0, double b1, double b2) {
    EXPECT_NEAR(s.c1, c1, 1e-6);
    EXPECT_NEAR(s.c2, c2, 1e-6);
    EXPECT_NEAR(s.b0, b0, 1e-6);
    EXPECT_NEAR(s.b1, b1, 1e-6);
    EXPECT_NEAR(s.b2, b2, 1e-6);
}

TEST(ButterPrototype, PlacesThePolesOnTheLibrarysUnitCircle) {
    DspOld::LayoutSpace<3> analog;
    DspOld::Butter::DesignPrototype(analog, {3, 1.0, 0.1});
    ASSERT_EQ(analog.PoleCount(), 3);
    ASSERT_EQ(analog.ZeroCount(), 3);
    // tan(pi/4) in double precision, not 1.
    EXPECT_EQ(analog.Poles()[1].real(), -0.9999999999999999);
    EXPECT_NEAR(analog.Poles()[0].real(), -0.5, 1e-15);
    EXPECT_GT(analog.Poles()[0].imag(), 0.0);
    EXPECT_LT(analog.Poles()[2].imag(), 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(DspOld::IsInfinity(analog.Zeros()[i]));
    // NormalW 0 with NormalGain 1 asks for unit gain at DC.
    EXPECT_EQ(analog.NormalW, 0.0);
    EXPECT_EQ(analog.NormalGain, 1.0);
}

TEST(BilinearMaps, SendInfinityToTheBandEdgeAndMapFinitePoints) {
    const DspOld::DesignSpec spec{1, 1.0, 0.1};
    // k = tan(pi x 0.1) pre-warps the 0.1 cutoff; the infinite analog zero maps to z = -1 for the
    // low-pass and to z = +1 for the high-pass.
    const double k = std::tan(Pi * 0.1);
    const DspOld::Complex analog[] = {DspOld::Infinity(), {-0.5, 0.25}};
    DspOld::Complex low[2];
    DspOld::Complex high[2];
    DspOld::BilinearLowPass(spec, low, analog, 2);
    DspOld::BilinearHighPass(spec, high, analog, 2);
    EXPECT_EQ(low[0], DspOld::Complex(-1.0, 0.0));
    EXPECT_EQ(high[0], DspOld::Complex(1.0, 0.0));
    const DspOld::Complex s = analog[1];
    const DspOld::Complex expectedLow = (1.0 + s * k) / (1.0 - s * k);
    const DspOld::Complex expectedHigh = -(1.0 + s / k) / (1.0 - s / k);
    EXPECT_NEAR(std::abs(low[1] - expectedLow), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(high[1] - expectedHigh), 0.0, 1e-15);
}

TEST(ComplexDivide, ByZeroGivesNaN) {
    const DspOld::Complex q = DspOld::Divide({1.0, 2.0}, {0.0, 0.0});
    EXPECT_TRUE(std::isnan(q.real()));
    EXPECT_TRUE(std::isnan(q.imag()));
    // (1 + 2i)(3 + 4i) / 25 = (-5 + 10i) / 25 = -0.2 + 0.4i.
    const DspOld::Complex r = DspOld::Divide({1.0, 2.0}, {3.0, -4.0});
    EXPECT_NEAR(r.real(), -0.2, 1e-16);
    EXPECT_NEAR(r.imag(), 0.4, 1e-16);
}

// The engine's high-pass: order 3, cutoff 39 Hz at 88.2 kHz.
TEST(ButterHighPass, Order3HasTheExpectedStagesAndAnInvertedPassBand) {
    DspOld::ButterHighPass<3, 1> hp;
    hp.Design({3, 1.0, 39.0 / 88200.0});
    ASSERT_EQ(hp.StageCount(), 2);
    // Stage 0 is first order (c2 and b2 exactly 0) with zero at z = 1; stage 1's numerator 1 - 2
    // z^-1 + z^-2 puts two more zeros there, so DC is blocked three times.
    ExpectStage(hp.StageAt(0), 0.997226, 0.0, -0.997226, 0.997226, 0.0);
    EXPECT_EQ(hp.StageAt(0).c2, 0.0);
    EXPECT_EQ(hp.StageAt(0).b2, 0.0);
    ExpectStage(hp.StageAt(1), 1.997218, -0.997226, 1.0, -2.0, 1.0);
    EXPECT_NEAR(MagnitudeDb(hp, 2.0 * Pi * 39.0 / 88200.0), Minus3Db, 1e-6);
    // The gain of -1 at Nyquist is the inverted pass band of an odd-order high-pass.
    const DspOld::Complex nyquist = hp.ComplexGainAt(Pi);
    EXPECT_NEAR(nyquist.real(), -1.0, 1e-9);
    EXPECT_NEAR(nyquist.imag(), 0.0, 1e-9);
}

TEST(ButterLowPass, Order2HasTheExpectedStageAndUnityGain) {
    DspOld::ButterLowPass<2, 2> lp;
    lp.Design({2, 1.0, 10000.0 / 88200.0});
    ASSERT_EQ(lp.StageCount(), 1);
    // At DC the gain is (0.08316 x 4) / (1 - 1.035171 + 0.367811), which is 0.33264 / 0.33264 = 1.
    ExpectStage(lp.StageAt(0), 1.035171, -0.367811, 0.083160, 0.166320, 0.083160);
    const DspOld::Complex dc = lp.ComplexGainAt(0.0);
    EXPECT_NEAR(dc.real(), 1.0, 1e-12);
    EXPECT_NEAR(dc.imag(), 0.0, 1e-12);
    EXPECT_NEAR(MagnitudeDb(lp, 2.0 * Pi * 10000.0 / 88200.0), Minus3Db, 1e-6);
}

// Only the magnitude is normalised: odd high-passes invert, everything else
// keeps its polarity.
TEST(ButterDesigns, PassBandSignFollowsTheOrderOfTheHighPass) {
    for (int order = 1; order <= 4; ++order) {
        DspOld::ButterHighPass<4, 1> hp;
        DspOld::ButterLowPass<4, 1> lp;
        hp.Design({order, 1.0, 0.01});
        lp.Design({order, 1.0, 0.2});
        // Orders 1, 2, 3 and 4 need 1, 1, 2 and 2 stages.
        EXPECT_EQ(hp.StageCount(), (order + 1) / 2);
        EXPECT_NEAR(hp.ComplexGainAt(Pi).real(), order % 2 == 1 ? -1.0 : 1.0, 1e-9) << order;
        EXPECT_NEAR(lp.ComplexGainAt(0.0).real(), 1.0, 1e-9) << order;
        EXPECT_NEAR(MagnitudeDb(hp, 2.0 * Pi * 0.01), Minus3Db, 1e-6) << order;
        EXPECT_NEAR(MagnitudeDb(lp, 2.0 * Pi * 0.2), Minus3Db, 1e-6) << order;
    }
}

TEST(ApplyLayout, CombinesARealZeroAsZMinusItsValue) {
    DspOld::LayoutSpace<1> layout;
    layout.SetPoleCount(1);
    layout.SetZeroCount(1);
    layout.Poles()[0] = {0.5, 0.0};
    layout.Zeros()[0] = {0.25, 0.0};
    layout.NormalW = 0.0;
    layout.NormalGain = 3.0;
    DspOld::BiquadFilter<1> filter;
    filter.ApplyLayout(layout);
    // (z^-1 - 0.25) / (1 - 0.5 z^-1), scaled to |H(1)| = 3: gain 1.5 -> x2.
    ExpectStage(filter.StageAt(0), 0.5, 0.0, -0.5, 2.0, 0.0);
}

TEST(ApplyLayout, KeepsALayoutTooLargeForTheCascadeInsideItsStages) {
    DspOld::LayoutSpace<6> analog;
    DspOld::LayoutSpace<6> digital;
    const DspOld::DesignSpec spec{6, 1.0, 0.1};
    DspOld::Butter::DesignPrototype(analog, spec);
    // Order 6 needs three second-order stages, but the test expects this cascade to report one
    // stage and still hold finite coefficients.
    DspOld::LowPass::Transform(spec, digital, analog);
    DspOld::BiquadFilter<2> one;
    one.ApplyLayout(digital);
    EXPECT_EQ(one.StageCount(), 1);
    EXPECT_TRUE(std::isfinite(one.StageAt(0).b0));
}

TEST(PoleFilter, RedesignKeepsTheMemory) {
    DspOld::ButterLowPass<2, 1> lp;
    DspOld::ButterLowPass<2, 1> fresh;
    lp.Design({2, 1.0, 1000.0 / 88200.0});
    std::vector<double> ones(4000, 1.0);
    // After 4000 samples of 1.0 through a 1 kHz low-pass, the memory holds the steady state of a
    // constant input.
    lp.ProcessInterleaved(4000, ones.data(), false);
    const DspOld::StageMemory before = lp.MemoryAt(0, 0);
    lp.Design({2, 1.0, 1001.0 / 88200.0});
    fresh.Design({2, 1.0, 1001.0 / 88200.0});
    EXPECT_EQ(lp.MemoryAt(0, 0).w1, before.w1);
    EXPECT_EQ(lp.MemoryAt(0, 0).w2, before.w2);
    double next = 1.0;
    double cleared = 1.0;
    lp.ProcessInterleaved(1, &next, false);
    fresh.ProcessInterleaved(1, &cleared, false);
    EXPECT_NEAR(next, 1.0, 1e-2) << "a constant input continues";
    // From cleared memory the first output is only about b0, far below the steady value of 1.
    EXPECT_LT(cleared, 0.01) << "as it would not from cleared memory";
}

} // namespace
