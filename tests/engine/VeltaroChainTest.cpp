// Equaliser engine: the processing chain, the analog stage and the responses
// of the sections as heard through the whole engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using enginetest::Amplitude;
using enginetest::NeutralEngine;
using enginetest::ProcessInBlocks;
using enginetest::Sine;

// Deterministic noise, so a test can rebuild its input from the seed and compare the processed
// copy bit for bit. Each sample advances a 32-bit linear congruential state, which wraps modulo
// 2^32. The top 24 bits (state >> 8 over 2^24) form a fraction in [0, 1), which is mapped to
// [-0.4, 0.4).
std::vector<double> Noise(std::size_t frames, unsigned seed) {
    std::vector<double> x(frames);
    unsigned state = seed;
    for (double& v : x) {
        state = state * 1664525u + 1013904223u;
        v = (static_cast<double>(state >> 8) / 16777216.0 - 0.5) * 0.8;
    }
    return x;
}

// At 48 kHz a 512-frame block is not oversampled (VeltaroTest sees LastBlockFrames stay 512). With
// saturation, hiss and every section off, the stereo noise must come back unchanged, bit for bit.
TEST(VeltaroChain, ANeutralEngineAtFactor1OnlyAppliesTheTrims) {
    auto e = NeutralEngine(48000, 256, 2);
    std::vector<std::vector<double>> x = {Noise(1024, 1), Noise(1024, 2)};
    ProcessInBlocks(*e, x, 256);
    EXPECT_EQ(x[0], Noise(1024, 1));
    EXPECT_EQ(x[1], Noise(1024, 2));

    // The trims are changed on the running engine, and it is switched to mono at factor 1 without
    // a ResetEngine.
    e->InputTrimLinear = 3.0;
    e->OutputTrimLinear = 0.25;
    std::vector<std::vector<double>> y = {Noise(256, 3)};
    e->ChannelCount = 1;
    e->SetOversampling(1);
    ProcessInBlocks(*e, y, 256);
    const std::vector<double> input = Noise(256, 3);
    // ASSERT_EQ demands exact equality, so the expected value is built in a fixed order: input
    // times 3, then times 0.25.
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(y[0][i], input[i] * 3.0 * 0.25) << i;
}

// A cutoff of 20000 Hz counts as off, and the noise must pass untouched. At 19999 Hz the low-pass
// runs and the output must differ. The comparison on the next lines must therefore be true for the
// first cutoff and false for the second.
TEST(VeltaroChain, TheLowPassRunsOnlyBelow20000Hz) {
    for (double cutoff : {20000.0, 19999.0}) {
        auto e = NeutralEngine(48000, 256, 1);
        e->LowPassFreqHz = cutoff;
        e->DesignLowPass();
        std::vector<std::vector<double>> x = {Noise(512, 4)};
        ProcessInBlocks(*e, x, 256);
        EXPECT_EQ(x[0] == Noise(512, 4), cutoff == 20000.0) << cutoff;
    }
}

// A 1 kHz sine lies far above the 39 Hz default cutoff. If the block with the high-pass on came
// out inverted, output minus input would carry an amplitude near 2 and output plus input one near
// 0.
TEST(VeltaroChain, TheHighPassBlockKeepsThePolarity) {
    auto e = NeutralEngine(48000, 512, 1);
    e->HighPassEnabled = true;
    std::vector<std::vector<double>> x = {Sine(48000, 1000.0, 48000.0, 1.0)};
    ProcessInBlocks(*e, x, 512);
    const std::vector<double> in = Sine(48000, 1000.0, 48000.0, 1.0);
    std::vector<double> difference(in.size()), sum(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        difference[i] = x[0][i] - in[i];
        sum[i] = x[0][i] + in[i];
    }
    // Only frames from 24000 on (the second half second) are measured, so the filter's start-up
    // transient is left out. The limits 0.2 and 1.8 demand an output in phase with the input and
    // close to unity gain.
    EXPECT_LT(Amplitude(difference, 1000.0, 48000.0, 24000), 0.2);
    EXPECT_GT(Amplitude(sum, 1000.0, 48000.0, 24000), 1.8);
}

// The order of one block with the high-pass on and the EQ sections skipped:
// trim, flip, analog stage, high-pass, then four analog stages. The analog
// stage between flip and high-pass sees the inverted signal.
TEST(VeltaroChain, RunsFlipAnalogStageAndHighPassInThisOrder) {
    // The engine under test adds the high-pass, a drive of 2 and an input trim of 1.5 to a neutral
    // engine. The outcome is rebuilt step by step from a reference engine and a separately
    // designed high-pass.
    auto e = NeutralEngine(48000, 512, 1);
    e->HighPassEnabled = true;
    e->SaturationEnabled = true;
    e->SaturationDrive = 2.0;
    e->SaturationDriveInverse = 0.5;
    e->InputTrimLinear = 1.5;

    // The reference has no high-pass of its own. Its AnalogStage is used only as the saturation
    // curve, with hiss already off from NeutralEngine.
    auto reference = NeutralEngine(48000, 512, 1);
    reference->SaturationEnabled = true;
    reference->SaturationDrive = 2.0;
    reference->SaturationDriveInverse = 0.5;
    DspOld::ButterHighPass<3, 1> highPass;
    // The design frequency is the 39 Hz default over 48000, in cycles per sample, because at 48
    // kHz the engine runs at factor 1.
    highPass.Design({3, 1.0, 39.0 / 48000.0});

    std::vector<double> expected = Noise(512, 5);
    // Trim first, then the flip. The multiplications keep this order so the rounding matches the
    // engine.
    for (double& v : expected)
        v = (v * 1.5) * -1.0;
    // One analog stage on the inverted signal, the third-order high-pass, then four more analog
    // stages. Any other order would change the bits checked below.
    reference->AnalogStage(expected.data(), 512);
    highPass.ProcessInterleaved(512, expected.data());
    for (int stage = 0; stage < 4; ++stage)
        reference->AnalogStage(expected.data(), 512);

    std::vector<std::vector<double>> x = {Noise(512, 5)};
    ProcessInBlocks(*e, x, 512);
    EXPECT_EQ(x[0], expected);
}

// These figures equal those of saturation::Saturate at drive 1 in SaturationTest. So a default
// engine's stage, with hiss off, applies that curve exactly once.
TEST(VeltaroAnalogStage, SaturatesWithTheExactPolynomial) {
    Veltaro e;
    e.ChannelCount = 1;
    e.HissEnabled = false;
    std::vector<double> x = {0.5, -0.5, 1.0};
    e.AnalogStage(x.data(), 3);
    EXPECT_EQ(x[0], 0.4628130843059018);
    EXPECT_EQ(x[1], -0.45883201369004184);
    EXPECT_EQ(x[2], 0.7679613214935379);
}

// At 48 kHz nothing but the four analog stages acts on a neutral engine, so
// each output is the curve applied four times. The figures are worked by hand
// at 40 digits for the drive of 250 % (u = 10^-0.7; hand_figures.py).
TEST(VeltaroAnalogStage, FirstOutputsAtADriveOtherThanOneAreTheCurveFourTimesOver) {
    const double inputs[] = {0.5, -0.5, 0.9, -2.0, 0.1};
    const double outputs[] = {0.47137737254102522, -0.46836824251374273, 0.82900282378836631,
                              -0.92973110811160998, 0.095244719440803785};
    for (int channels : {1, 2}) {
        auto e = NeutralEngine(48000, 5, channels);
        e->SaturationEnabled = true;
        // This is the same expression as DriveFor(250) in SaturationTest, 10^-0.7, about 0.1995.
        // Its inverse is stored beside it, as the stage takes both.
        e->SaturationDrive = std::exp((1.0 / 2.5) * -35.0 * 0.1151292546497);
        e->SaturationDriveInverse = 1.0 / e->SaturationDrive;
        // Every channel gets the same five inputs and must give the same five outputs. In stereo
        // this shows that the interleaved channels do not mix.
        std::vector<std::vector<double>> x(static_cast<std::size_t>(channels),
                                           std::vector<double>(std::begin(inputs), std::end(inputs)));
        ProcessInBlocks(*e, x, 5);
        for (int c = 0; c < channels; ++c)
            for (std::size_t i = 0; i < x[0].size(); ++i)
                EXPECT_NEAR(x[c][i], outputs[i], 1e-14) << channels << " channels, input " << inputs[i];
    }
}

// Inputs sweep from -1000 to 1000 in steps of 0.37, far beyond full scale. Every output must stay
// within ±1 at each amount from 100 % to 400 %.
TEST(VeltaroAnalogStage, SaturationNeverExceedsFullScaleAtAnyAmount) {
    for (double amount : {100.0, 150.0, 250.0, 400.0}) {
        Veltaro e;
        e.ChannelCount = 2;
        e.HissEnabled = false;
        const double k = amount / 100.0;
        e.SaturationDrive = std::exp((1.0 / k) * -35.0 * 0.1151292546497);
        e.SaturationDriveInverse = 1.0 / e.SaturationDrive;
        std::vector<double> x;
        for (double v = -1000.0; v <= 1000.0; v += 0.37)
            x.push_back(v);
        // The sample count is made even so the buffer splits into whole stereo frames. AnalogStage
        // takes frames, hence the halved count.
        x.resize(x.size() / 2 * 2);
        e.AnalogStage(x.data(), static_cast<int>(x.size() / 2));
        for (double v : x)
            ASSERT_LE(std::fabs(v), 1.0) << amount;
    }
}

// The input is silence and saturation is off, so each output is pure hiss. Two calls of two stereo
// frames each must continue one generator sequence through HissWordA and HissWordB.
TEST(VeltaroAnalogStage, HissFollowsItsGeneratorAcrossCalls) {
    Veltaro e;
    e.ChannelCount = 2;
    e.SaturationEnabled = false;
    e.HissLevelLinear = 0.5;
    std::vector<double> x(8, 0.0);
    e.AnalogStage(x.data(), 2);     // four samples
    e.AnalogStage(x.data() + 4, 2); // the next four continue the sequence
    // The first sample is the starting word B read as a signed 32-bit value and scaled by
    // HissScale and the 0.5 level. The product is taken in that order.
    EXPECT_EQ(x[0], (e.HissScale * 0.5) * -271733879.0);
    std::uint32_t a = 0x67452301u;
    std::uint32_t b = 0xEFCDAB89u;
    // This replays the generator: output B as signed, then A ^= B, then B += A, with unsigned
    // wraparound. The loop checks all eight samples.
    for (double v : x) {
        const auto out = static_cast<std::int32_t>(b);
        a ^= b;
        b += a;
        EXPECT_EQ(v, 0.0 + e.HissScale * 0.5 * out);
    }
    // After eight steps the engine's stored words must equal the replayed ones, so the state
    // carries on into the next call.
    EXPECT_EQ(e.HissWordA, a);
    EXPECT_EQ(e.HissWordB, b);
}

// Sets every EQ section as if it had finished gliding.
void SettleSections(Veltaro& e) {
    // Each smoother and its section value get the same figures, so no glide is left. The low shelf
    // (6 dB at 100 Hz) and band 1 (linear gain 2 at 1 kHz) are then designed directly.
    e.LowShelfFreqSmoother = {100.0, 0.0, 100.0};
    e.LowShelfGainSmoother = {6.0, 0.0, 6.0};
    e.Eq1FreqSmoother = {1000.0, 0.0, 1000.0};
    e.Eq1GainSmoother = {2.0, 0.0, 2.0};
    e.LowShelfFreqHz = 100.0;
    e.LowShelfGainDb = 6.0;
    e.Eq1FreqHz = 1000.0;
    e.Eq1GainLinear = 2.0;
    e.SetupLowShelf();
    e.SetupBand(0);
}

// Variant 0 has no EQ sections, variant 1 has settled sections with EqDisabled set, and variant 2
// has settled sections enabled. Saturation, hiss and both passes run in all three. Every engine
// starts with the same hiss words, so the hiss is the same in all of them.
TEST(VeltaroChain, EqDisabledSkipsTheSectionsButNotTheRest) {
    std::vector<std::vector<double>> outputs;
    for (int variant = 0; variant < 3; ++variant) {
        auto e = NeutralEngine(44100, 512, 2);
        e->SaturationEnabled = true;
        e->HissEnabled = true;
        e->HighPassEnabled = true;
        e->LowPassFreqHz = 8000.0;
        e->DesignLowPass();
        if (variant > 0)
            SettleSections(*e);
        e->EqDisabled = variant == 1;
        std::vector<std::vector<double>> x = {Noise(2048, 6), Noise(2048, 7)};
        ProcessInBlocks(*e, x, 512);
        outputs.push_back(x[0]);
    }
    EXPECT_EQ(outputs[1], outputs[0]) << "disabled EQ = no EQ";
    EXPECT_NE(outputs[2], outputs[0]) << "the settled sections do act when enabled";
}

// A mono run through settled sections must leave memory in the filters named with 1 only. Both
// channels of the copies named with 2 stay at zero.
TEST(VeltaroChain, MonoUsesTheOneChannelCopiesOnly) {
    auto e = NeutralEngine(44100, 512, 1);
    SettleSections(*e);
    std::vector<std::vector<double>> x = {Noise(1024, 8)};
    ProcessInBlocks(*e, x, 512);
    EXPECT_NE(e->LowShelf1.MemoryAt(0, 0).w1, 0.0);
    EXPECT_NE(e->Eq1Band1.MemoryAt(0, 0).w1, 0.0);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(e->LowShelf2.MemoryAt(0, c).w1, 0.0);
        EXPECT_EQ(e->Eq1Band2.MemoryAt(0, c).w2, 0.0);
    }
}

// One response check: a label, the settings applied to the engine, the test frequency, and the
// expected level change in dB with its tolerance.
struct ResponseCase {
    const char* section;
    std::function<void(Veltaro&)> set;
    double hz;
    double expectedDb;
    double toleranceDb;
};

// Level change of the whole engine against a neutral one (which cancels the
// anti-alias filters), in stereo, measured over the last half second of 1.5 s
// after the values have glided in.
double EngineGainDb(const std::function<void(Veltaro&)>& set, double hz, int rate = 44100) {
    // Example: at 44100 Hz this is 66150 frames. The measurement then starts at frame 44100, so
    // the smoothers get a full second to glide before the last half second is read.
    const auto frames = static_cast<std::size_t>(rate) * 3 / 2;
    double amplitude[2] = {0.0, 0.0};
    for (int configured = 0; configured < 2; ++configured) {
        auto e = NeutralEngine(rate, 512, 2);
        if (configured == 1)
            set(*e);
        std::vector<std::vector<double>> x = {Sine(frames, hz, rate, 0.25), Sine(frames, hz, rate, 0.25)};
        ProcessInBlocks(*e, x, 512);
        // The right channel is measured. Both channels carry the same sine, so either one serves.
        amplitude[configured] = Amplitude(x[1], hz, rate, frames - static_cast<std::size_t>(rate) / 2);
    }
    // Dividing the two amplitudes cancels whatever the neutral chain (the anti-alias filters) does
    // at this frequency. Only the configured sections remain.
    return 20.0 * std::log10(amplitude[1] / amplitude[0]);
}

TEST(VeltaroChain, SectionsShapeTheResponseAsSet) {
    // This is the high-shelf gain factor for a shown frequency of 5000 Hz: 1 - 0.2 ((5000 - 750) /
    // 14250)^(5/12), about 0.879. At 20 kHz the shelf should therefore give about 5.27 dB, not 6.
    const double shelfFactor = 1.0 - 0.2 * std::pow((5000.0 - 750.0) / 14250.0, 5.0 / 12.0);
    const ResponseCase cases[] = {
        {"band 1 peak", [](Veltaro& e) { e.Eq1FreqSmoother.Target = 1000.0; e.Eq1GainSmoother.Target = 2.0; },
         1000.0, 20.0 * std::log10(2.0), 0.02},
        {"band 2 dip", [](Veltaro& e) { e.Eq2FreqSmoother.Target = 3000.0; e.Eq2GainSmoother.Target = 0.5; },
         3000.0, -20.0 * std::log10(2.0), 0.02},
        {"low shelf", [](Veltaro& e) { e.LowShelfFreqSmoother.Target = 100.0; e.LowShelfGainSmoother.Target = 6.0; },
         10.0, 6.0, 0.3},
        {"high shelf (shown 5000 Hz)",
         [](Veltaro& e) { e.HighShelfFreqSmoother.Target = 2500.0; e.HighShelfGainSmoother.Target = 6.0; }, 20000.0,
         6.0 * shelfFactor, 0.3},
        {"low-pass", [](Veltaro& e) { e.LowPassFreqHz = 5000.0; e.DesignLowPass(); }, 5000.0, -3.0103, 0.02},
        {"high-pass", [](Veltaro& e) { e.HighPassEnabled = true; e.HighPassFreqHz = 100.0; e.DesignHighPass(); }, 100.0,
         -3.0103, 0.02},
    };
    for (const ResponseCase& c : cases)
        EXPECT_NEAR(EngineGainDb(c.set, c.hz), c.expectedDb, c.toleranceDb) << c.section;
}

} // namespace

namespace {

// One band-edge check: sample rate, band index (0 or 1), bandwidth choice, and the centre and 3 dB
// edge frequencies of that band.
struct BandEdgeCase {
    int rate;
    int band;
    int choice; // 0 "Wide", 1 "Medium", 2 "Narrow"
    double centreHz;
    double lowerHz; // where the band-pass is 3 dB down
    double upperHz;
};

// A band-pass of Q at w0 built by the bilinear transform (prewarped at w0) is
// 3 dB down where tan(w / 2) = tan(w0 / 2) (sqrt(1 + 1 / (4 Q^2)) -+ 1 / (2 Q)),
// w in radians per oversampled sample (88200 Hz at 44.1 kHz). The edges below
// are worked by hand from that formula (hand_figures.py). There the band-pass is (1 -+ j) / 2, so
// a peaking band of linear gain G, x + (G - 1) band-pass(x), is
// 10 log10((G^2 + 1) / 2) dB up.
TEST(VeltaroChain, PeakingBandsHaveTheBandwidthOfTheirChoice) {
    // Worked example: band 1 at 1 kHz, choice 0, 44.1 kHz. Its band-pass is 3 dB down at about 289
    // Hz and 3447 Hz. The same band at 48 kHz moves its edges slightly, since the oversampled
    // rates differ.
    const BandEdgeCase cases[] = {
        {44100, 0, 0, 1000.0, 288.850456716, 3447.37556559},
        {44100, 0, 1, 1000.0, 602.409413767, 1659.2162354},
        {44100, 0, 2, 1000.0, 766.066460907, 1305.20924611},
        {44100, 1, 0, 3000.0, 833.883811909, 10373.0606659},
        {44100, 1, 1, 3000.0, 1555.8473888, 5741.57424965},
        {44100, 1, 2, 3000.0, 2237.16492946, 4017.53816759},
        {48000, 0, 0, 1000.0, 289.116961606, 3410.49976845},
        {48000, 0, 2, 1000.0, 766.384721685, 1304.28793563},
        {48000, 1, 1, 3000.0, 1566.25113959, 5610.02516045},
    };
    const double gain = 4.0;
    // With G = 4 the centre reads 20 log10 4 ≈ 12.04 dB and each edge reads 10 log10(17 / 2) ≈
    // 9.29 dB.
    const double edgeDb = 10.0 * std::log10((gain * gain + 1.0) / 2.0); // 9.2942 dB
    for (const BandEdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, band " << c.band + 1 << ", choice " << c.choice);
        auto set = [&c, gain](Veltaro& e) {
            // The Q choice is applied before the targets. The lambda holds c by reference, which
            // is valid only because EngineGainDb calls it before the loop moves on.
            e.SetBandQ(c.band, c.choice);
            (c.band == 0 ? e.Eq1FreqSmoother : e.Eq2FreqSmoother).Target = c.centreHz;
            (c.band == 0 ? e.Eq1GainSmoother : e.Eq2GainSmoother).Target = gain;
        };
        EXPECT_NEAR(EngineGainDb(set, c.centreHz, c.rate), 20.0 * std::log10(gain), 0.02);
        EXPECT_NEAR(EngineGainDb(set, c.lowerHz, c.rate), edgeDb, 0.02);
        EXPECT_NEAR(EngineGainDb(set, c.upperHz, c.rate), edgeDb, 0.02);
    }
}

} // namespace
