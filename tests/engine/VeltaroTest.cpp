// Equaliser engine: construction, section set-ups, smoothing and block limits.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "DspOldSetup.h"
#include "EngineTestSupport.h"

namespace {

using enginetest::NeutralEngine;
using enginetest::ResetEngine;

// The eight parameter smoothers, gathered so a test can loop over them.
std::vector<ValueSmoother*> Smoothers(Veltaro& e) {
    return {&e.LowShelfFreqSmoother, &e.LowShelfGainSmoother, &e.HighShelfFreqSmoother, &e.HighShelfGainSmoother,
            &e.Eq1FreqSmoother,      &e.Eq1GainSmoother,      &e.Eq2FreqSmoother,      &e.Eq2GainSmoother};
}

// Exact comparison of all five coefficients of one biquad stage.
void ExpectSameStage(const DspOld::Cascade::Stage& a, const DspOld::Cascade::Stage& b) {
    EXPECT_EQ(a.c1, b.c1);
    EXPECT_EQ(a.c2, b.c2);
    EXPECT_EQ(a.b0, b.b0);
    EXPECT_EQ(a.b1, b.b1);
    EXPECT_EQ(a.b2, b.b2);
}

// Construction sets the defaults and no sample rate. The high-pass is designed straight away,
// while the low-pass has no stage until it is designed.
TEST(Veltaro, StartsWithTheDocumentedValues) {
    Veltaro e;
    // The gain factor at a shown frequency of 1500 Hz: 1 - 0.2 (750 / 14250)^(5/12) ≈ 0.941357.
    EXPECT_NEAR(e.HighShelfGainFactor, 0.941357, 1e-6) << "designed at 2 x 750 Hz";
    EXPECT_EQ(e.Eq1QFactor, 1.463145);
    EXPECT_EQ(e.Eq2QFactor, 1.463145);
    EXPECT_EQ(e.LowShelfFreqHz, 35.0);
    EXPECT_EQ(e.HighShelfFreqHz, 750.0);
    EXPECT_EQ(e.Eq1GainLinear, 0.0);
    EXPECT_EQ(e.HissLevelLinear, 1e-6);
    EXPECT_EQ(e.HissScale, 4.656612874161595e-10);
    EXPECT_EQ(e.HissWordA, 0x67452301u);
    EXPECT_EQ(e.HissWordB, 0xEFCDAB89u);
    EXPECT_EQ(e.LastBlockFrames, -1);
    EXPECT_TRUE(e.SaturationEnabled);
    EXPECT_TRUE(e.HissEnabled);
    EXPECT_FALSE(e.HighPassEnabled);
    EXPECT_FALSE(e.EqDisabled);
    EXPECT_EQ(e.HighPass2.StageCount(), 2) << "the high-pass is designed at construction";
    EXPECT_EQ(e.LowPass2.StageCount(), 0) << "the low-pass waits for the first Recalculate";
    // The interleaved work buffer must start on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e.InterleavedBuffer) % 16, 0u);
    for (ValueSmoother* s : Smoothers(e))
        EXPECT_EQ(s->Current, 0.0);
    EXPECT_EQ(Veltaro::GainMax, 15.0);
    EXPECT_EQ(Veltaro::HighPassFreqDefault, 39.0);
    EXPECT_EQ(Veltaro::SaturationAmountMax, 400.0);
}

// One smoothing check: rate, host block, expected oversampled block, whole blocks per second, and
// the expected coefficient to six places.
struct CoefficientCase {
    int rate;
    int blockFrames;
    int oversampledFrames;
    int blocksPerSecond;
    double approximately;
};

TEST(VeltaroSmoothing, CoefficientsFollowTheOversampledBlockLength) {
    const CoefficientCase cases[] = {
        {44100, 512, 1024, 86, 0.792504},
        {48000, 512, 512, 93, 0.806498},
    };
    for (const CoefficientCase& c : cases) {
        auto e = NeutralEngine(c.rate, c.blockFrames, 2);
        std::vector<double> left(c.blockFrames, 0.0), right(c.blockFrames, 0.0);
        double* channels[] = {left.data(), right.data()};
        e->ProcessInPlace(channels, c.blockFrames);
        EXPECT_EQ(e->LastBlockFrames, c.oversampledFrames);
        for (ValueSmoother* s : Smoothers(*e)) {
            EXPECT_EQ(s->Coefficient, std::exp(-1.0 / (0.05 * c.blocksPerSecond))) << c.rate;
            EXPECT_NEAR(s->Coefficient, c.approximately, 1e-6) << c.rate;
        }
    }
}

// All smoothers start at 0. One block must move the low shelf exactly one step toward its targets
// and redesign it from the values it reached.
TEST(VeltaroSmoothing, GlidesFromZeroAndRedesignsWhileMoving) {
    auto e = NeutralEngine(48000, 512, 1);
    e->LowShelfFreqSmoother.Target = 100.0;
    e->LowShelfGainSmoother.Target = 6.0;
    std::vector<double> x(512, 0.0);
    double* channels[] = {x.data(), nullptr};
    e->ProcessInPlace(channels, 512);
    const double k = e->LowShelfFreqSmoother.Coefficient;
    EXPECT_EQ(e->LowShelfFreqSmoother.Current, (1.0 - k) * 100.0 + k * 0.0);
    EXPECT_EQ(e->LowShelfFreqHz, e->LowShelfFreqSmoother.Current);
    EXPECT_EQ(e->LowShelfGainDb, e->LowShelfGainSmoother.Current);
    DspOld::BiquadFilter<1> expected;
    // The expected shelf uses the current frequency over 48000 (factor 1 at this rate) and a slope
    // of 0.55. Both filter copies must hold that exact stage.
    DspOld::SetupLowShelfFast(expected, e->LowShelfFreqHz / 48000.0, e->LowShelfGainDb, 0.55);
    ExpectSameStage(e->LowShelf1.StageAt(0), expected.StageAt(0));
    ExpectSameStage(e->LowShelf2.StageAt(0), expected.StageAt(0));
    EXPECT_EQ(e->HighShelfFreqSmoother.Current, 0.0) << "settled sections do not move";
}

// A block longer than a second (q = 0) jumps straight to the targets.
TEST(VeltaroSmoothing, ABlockLongerThanASecondJumpsToTheTarget) {
    // At factor 1 and 16000 Hz, a 20000-frame block gives q = 16000 / 20000 = 0 in integer
    // division. The coefficient becomes exp(-inf) = 0, so the gain lands on its target in one
    // block.
    auto e = NeutralEngine(16000, 512, 1);
    e->Factor = 1; // 16000 oversampled frames per second, 20000 in the block
    e->Eq1GainSmoother.Target = 2.0;
    std::vector<double> x(20000, 0.0);
    double* channels[] = {x.data(), nullptr};
    // ProcessOversampled is called directly, skipping the piecing in ProcessInPlace. 20000 mono
    // frames fit the 32768-double buffers named in the limits test.
    e->ProcessOversampled(channels, 20000);
    EXPECT_EQ(e->Eq1GainSmoother.Coefficient, 0.0);
    EXPECT_EQ(e->Eq1GainLinear, 2.0);
}

// SetBandQ must take Q from the table for the band and choice. It must redesign both filter copies
// at once, from the band's current frequency over 88200 (44.1 kHz at factor 2).
TEST(VeltaroBands, SetBandQUsesTheTableAndRedesignsAtOnce) {
    const double table[2][3] = {{0.315, 0.945, 1.853}, {0.3, 0.706, 1.67}};
    for (int band = 0; band < 2; ++band) {
        for (int choice = 0; choice < 3; ++choice) {
            auto e = NeutralEngine(44100, 512, 2);
            e->SetBandQ(band, choice);
            const double q = band == 0 ? e->Eq1QFactor : e->Eq2QFactor;
            EXPECT_EQ(q, table[band][choice]) << band << " " << choice;
            const double f = (band == 0 ? e->Eq1FreqHz : e->Eq2FreqHz) / 88200.0;
            DspOld::BiquadFilter<1> expected;
            DspOld::SetupBandPass(expected, f, q);
            ExpectSameStage((band == 0 ? e->Eq1Band2 : e->Eq2Band2).StageAt(0), expected.StageAt(0));
            ExpectSameStage((band == 0 ? e->Eq1Band1 : e->Eq2Band1).StageAt(0), expected.StageAt(0));
        }
    }
}

// A band outside 0..1 or a choice outside 0..2 must change nothing: both Q values keep their
// default and the band 1 stage stays as built.
TEST(VeltaroBands, SetBandQIgnoresBandsAndChoicesOutsideTheTable) {
    Veltaro e;
    const DspOld::Cascade::Stage before = e.Eq1Band2.StageAt(0);
    for (auto [band, choice] : {std::pair{2, 0}, {-1, 1}, {0, 3}, {1, -1}, {0, 1000000}})
        e.SetBandQ(band, choice);
    EXPECT_EQ(e.Eq1QFactor, 1.463145);
    EXPECT_EQ(e.Eq2QFactor, 1.463145);
    ExpectSameStage(e.Eq1Band2.StageAt(0), before);
}

// The factor is 1 up to a shown frequency of 750 Hz (half value 375). It falls as 1 - 0.2 ((shown
// - 750) / 14250)^(5/12) and holds at 0.8 from a shown 15000 Hz (half value 7500). The gain at
// Nyquist must be exactly the set 15 dB times that factor.
TEST(VeltaroHighShelf, GainFactorFallsFromOneToFourFifthsOverTheRange) {
    const std::pair<double, double> cases[] = {
        {100.0, 1.0}, {375.0, 1.0}, {750.0, 0.941357}, {3750.0, 0.853507}, {7500.0, 0.8}, {9000.0, 0.8},
    };
    for (const auto& [halfFrequency, factor] : cases) {
        auto e = NeutralEngine(44100, 512, 2);
        e->HighShelfFreqHz = halfFrequency;
        e->HighShelfGainDb = 15.0;
        e->SetupHighShelf();
        EXPECT_NEAR(e->HighShelfGainFactor, factor, 1e-6) << halfFrequency;
        const double nyquistDb = 20.0 * std::log10(std::abs(e->HighShelf1.ComplexGainAt(std::numbers::pi)));
        EXPECT_NEAR(nyquistDb, 15.0 * e->HighShelfGainFactor, 1e-9) << halfFrequency;
    }
}

struct HighShelfCase {
    double halfHz; // the engine's value: half the shown frequency
    double gainDb;
    DspOld::Cascade::Stage stage;
    double responseDb[3]; // at 1000 Hz, at the shown frequency and at 16000 Hz
};

// The high shelf as the engine designs it at 44.1 kHz (88200 Hz oversampled):
// the shelving formulas with slope 0.56, the parabolic sine and cosine, the
// one-step square roots, and the gain scaled by the factor of the shown
// frequency. Coefficients and responses worked by hand in double precision
// (hand_figures.py);
// a slope of 0.55 moves the coefficients by about 1e-3 and the response by up
// to 0.04 dB.
TEST(VeltaroHighShelf, DesignsTheShelfOfSlope056AtTheScaledGain) {
    // Each case gives the half frequency, the gain, the five expected coefficients and the
    // expected response at three frequencies. The negative gain case checks a cut as well as a
    // boost.
    const HighShelfCase cases[] = {
        {2500, 12.0,
         {1.5616930729075633, -0.6077513435063672, 3.0410477323125336, -5.316060406260796, 2.3210709445470674},
         {1.6066365475643474, 8.317604111625181, 10.317777805504136}},
        {750, -9.0,
         {1.9188600091226629, -0.920531435708432, 0.3867188141829568, -0.7229695485624567, 0.33792216096526856},
         {-5.43185769468984, -6.782531025165711, -8.457509416232615}},
        {6000, 12.0,
         {1.1001576398960822, -0.2978546218907191, 2.525483596106513, -3.617166113858995, 1.2893794997471182},
         {0.29197534831932487, 7.897287843065514, 8.725138482114962}},
    };
    for (const HighShelfCase& c : cases) {
        SCOPED_TRACE(c.halfHz);
        auto e = NeutralEngine(44100, 512, 2);
        e->HighShelfFreqHz = c.halfHz;
        e->HighShelfGainDb = c.gainDb;
        e->SetupHighShelf();
        const DspOld::Cascade::Stage& s = e->HighShelf2.StageAt(0);
        EXPECT_NEAR(s.c1, c.stage.c1, 1e-12);
        EXPECT_NEAR(s.c2, c.stage.c2, 1e-12);
        EXPECT_NEAR(s.b0, c.stage.b0, 1e-12);
        EXPECT_NEAR(s.b1, c.stage.b1, 1e-12);
        EXPECT_NEAR(s.b2, c.stage.b2, 1e-12);
        // Both filter copies must carry the identical stage.
        ExpectSameStage(e->HighShelf1.StageAt(0), e->HighShelf2.StageAt(0));
        const double hz[] = {1000.0, 2.0 * c.halfHz, 16000.0};
        for (int i = 0; i < 3; ++i) {
            // ComplexGainAt takes radians per oversampled sample, so each frequency is scaled by
            // 88200.
            const double w = 2.0 * std::numbers::pi * hz[i] / 88200.0;
            EXPECT_NEAR(20.0 * std::log10(std::abs(e->HighShelf1.ComplexGainAt(w))), c.responseDb[i], 1e-9) << hz[i];
        }
    }
}

// The cutoffs are set before ResetEngine, and the designs it brings must use the oversampled 88200
// Hz. The low-pass is a one-stage second-order Butterworth, the high-pass a two-stage third-order
// one, each in both copies.
TEST(VeltaroFilters, RecalculateFollowsTheOversampledRate) {
    Veltaro e;
    e.LowPassFreqHz = 10000.0;
    e.HighPassFreqHz = 39.0;
    ResetEngine(e, 44100, 512, 2);
    DspOld::ButterLowPass<2, 1> lp;
    DspOld::ButterHighPass<3, 1> hp;
    lp.Design({2, 1.0, 10000.0 / 88200.0});
    hp.Design({3, 1.0, 39.0 / 88200.0});
    ExpectSameStage(e.LowPass2.StageAt(0), lp.StageAt(0));
    ExpectSameStage(e.LowPass1.StageAt(0), lp.StageAt(0));
    for (int s = 0; s < 2; ++s) {
        ExpectSameStage(e.HighPass2.StageAt(s), hp.StageAt(s));
        ExpectSameStage(e.HighPass1.StageAt(s), hp.StageAt(s));
    }
}

// 8192 frames at factor 2 in stereo fill the 32768-double buffers exactly;
// 20000 frames are cut into pieces that fit (address sanitizer would see an
// overrun).
TEST(VeltaroLimits, LargeBlocksFitOrArePiecedAndStayFinite) {
    struct Case {
        int blockFrames;
        int frames;
        int lastOversampledPiece;
    };
    // With 512-frame blocks, 20000 = 39 × 512 + 32, so the last piece is 64 oversampled frames. A
    // 20000-frame host block is capped at 8192 frames per piece, leaving 3616 frames, or 7232
    // oversampled.
    const Case cases[] = {
        {512, 20000, 64},      // 39 pieces of 512 frames, then 32
        {8192, 8192, 16384},   // exactly the buffer
        {20000, 20000, 7232},  // 8192 + 8192 + 3616 frames
    };
    for (const Case& c : cases) {
        auto e = NeutralEngine(44100, c.blockFrames, 2);
        e->SaturationEnabled = true;
        e->HissEnabled = true;
        std::vector<double> left = enginetest::Sine(20000, 440.0, 44100.0, 0.5);
        std::vector<double> right = enginetest::Sine(20000, 660.0, 44100.0, 0.5);
        const std::vector<double> original = left;
        double* channels[] = {left.data(), right.data()};
        e->ProcessInPlace(channels, c.frames);
        // Sample 19999 must differ from the input, which proves the short last piece is processed
        // as well.
        EXPECT_NE(left[c.frames - 1], original[c.frames - 1]) << "the last piece is processed too";
        EXPECT_EQ(e->LastBlockFrames, c.lastOversampledPiece) << c.blockFrames;
        for (int i = 0; i < c.frames; ++i)
            ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << i;
    }
}

// These calls must do nothing: 16385 oversampled stereo frames exceed the 32768-double buffers,
// zero frames, and a null channel list. An input trim of 2 would double any sample that got
// through, and LastBlockFrames stays at its starting -1.
TEST(VeltaroLimits, ProcessOversampledRefusesMoreThanItsBuffersHold) {
    auto e = NeutralEngine(44100, 512, 2);
    e->InputTrimLinear = 2.0;
    std::vector<double> left(20000, 1.0), right(20000, 1.0);
    double* channels[] = {left.data(), right.data()};
    e->ProcessOversampled(channels, 16385);
    e->ProcessOversampled(channels, 0);
    e->ProcessOversampled(nullptr, 16);
    EXPECT_EQ(left, std::vector<double>(20000, 1.0));
    EXPECT_EQ(e->LastBlockFrames, -1);
}

// The probe counts heap allocations while it is alive. It covers a block of the set size, a
// 2000-frame block larger than the set 512, a direct oversampled call and a Q redesign, all with
// every section on and gliding. None may allocate.
TEST(Veltaro, ProcessingAllocatesNothingWithEverySectionOnAndGliding) {
    auto e = NeutralEngine(44100, 512, 2);
    e->SaturationEnabled = true;
    e->HissEnabled = true;
    e->HighPassEnabled = true;
    e->LowPassFreqHz = 12000.0;
    e->DesignLowPass();
    e->LowShelfFreqSmoother.Target = 100.0;
    e->LowShelfGainSmoother.Target = 6.0;
    e->HighShelfFreqSmoother.Target = 2500.0;
    e->HighShelfGainSmoother.Target = -4.0;
    e->Eq1FreqSmoother.Target = 800.0;
    e->Eq1GainSmoother.Target = 2.0;
    e->Eq2FreqSmoother.Target = 3000.0;
    e->Eq2GainSmoother.Target = 0.5;
    std::vector<double> left = enginetest::Sine(2000, 440.0, 44100.0, 0.5);
    std::vector<double> right = left;
    double* channels[] = {left.data(), right.data()};
    testsupport::AllocationProbe allocations;
    e->ProcessInPlace(channels, 512);
    e->ProcessInPlace(channels, 2000);
    e->ProcessOversampled(channels, 1000);
    e->SetBandQ(0, 2);
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
