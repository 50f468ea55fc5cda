// The digital Legendre low-pass in Direct Form II.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "dspfilters/Dsp.h"

namespace {

using LowPass4 = Dsp::Legendre::Design::LowPass<4>;
// Couples the fourth-order design with Direct Form II memory for Channels channels.
template <int Channels>
using Filter4 = Dsp::FilterDesign<LowPass4, Channels, Dsp::DirectFormII>;

// Order defaults to 4, the highest order LowPass4 accepts.
Dsp::Params ParamsFor(double sampleRate, double cutoff, int order = 4) {
    Dsp::Params p;
    p.SampleRate = sampleRate;
    p.Order = order;
    p.CutoffFrequency = cutoff;
    return p;
}

// Magnitude of the designed stages at frequency hz.
double Magnitude(const LowPass4& design, double sampleRate, double hz) {
    // Evaluates the cascade on the unit circle: z1 is z^-1 at w radians per sample, and each stage
    // contributes (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). At 0 Hz z1 is 1, so each
    // stage reduces to the ratio of its coefficient sums.
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h(1.0, 0.0);
    for (int s = 0; s < design.StageCount(); ++s) {
        const Dsp::BiquadStage& st = design.Stage(s);
        h *= (st.b0 + st.b1 * z1 + st.b2 * z2) / (1.0 + st.a1 * z1 + st.a2 * z2);
    }
    return std::abs(h);
}

double Db(double magnitude) { return 20.0 * std::log10(magnitude); }

struct DesignCase {
    double sampleRate;
    double cutoff;
};

// The oversampling pairs of the engine (sample rate x factor, cutoff = the
// host's Nyquist frequency) and a few others.
const DesignCase designCases[] = {
    {88200.0, 22050.0}, {96000.0, 24000.0}, {88000.0, 4000.0}, {48000.0, 1000.0}, {44100.0, 100.0},
};

// Order 4 splits into two biquads; -10 log10(2), about -3.01 dB, is half power.
TEST(LegendreLowPass, HasUnityPassBandGainAndMinus3DbAtTheCutoff) {
    for (const DesignCase& c : designCases) {
        LowPass4 design;
        design.Setup(ParamsFor(c.sampleRate, c.cutoff));
        ASSERT_EQ(design.StageCount(), 2);
        EXPECT_NEAR(Magnitude(design, c.sampleRate, 0.0), 1.0, 1e-12) << c.sampleRate << " " << c.cutoff;
        EXPECT_NEAR(Db(Magnitude(design, c.sampleRate, c.cutoff)), -10.0 * std::log10(2.0), 1e-6)
            << c.sampleRate << " " << c.cutoff;
    }
}

TEST(LegendreLowPass, RollsOffMonotonicallyAndStronglyAboveTheCutoff) {
    LowPass4 design;
    design.Setup(ParamsFor(88200.0, 22050.0));
    // Starts a hair above 1 so rounding at 0 Hz, where the gain is 1, cannot fail the first
    // comparison.
    double previous = 1.0 + 1e-12;
    // Steps up to 44100 Hz, the Nyquist frequency of 88200 Hz.
    for (double hz = 0.0; hz < 44100.0; hz += 100.0) {
        const double m = Magnitude(design, 88200.0, hz);
        EXPECT_LE(m, previous) << hz;
        previous = m;
    }
    // Far into the stop band (the image band of 2x oversampling).
    EXPECT_LT(Db(Magnitude(design, 88200.0, 30000.0)), -20.0);
}

// Order 5 gives two pole-pair stages and one first-order stage, whose second-order coefficients
// are zero.
TEST(LegendreLowPass, OddOrdersUseARealPoleStage) {
    Dsp::Legendre::Design::LowPass<5> design;
    design.Setup(ParamsFor(48000.0, 3000.0, 5));
    ASSERT_EQ(design.StageCount(), 3);
    EXPECT_EQ(design.Stage(2).a2, 0.0);
    EXPECT_EQ(design.Stage(2).b2, 0.0);
}

// Each setting the design cannot realise must leave the samples unchanged, bit for bit.
TEST(LegendreLowPass, ImpossibleDesignsPassTheSignalUnchanged) {
    const Dsp::Params impossible[] = {
        ParamsFor(48000.0, 24000.0),  // cutoff at Nyquist (factor 1)
        ParamsFor(48000.0, 30000.0),  // above Nyquist
        ParamsFor(48000.0, 0.0),      // no cutoff
        ParamsFor(0.0, 100.0),        // no sample rate
        ParamsFor(-44100.0, 100.0),
        ParamsFor(48000.0, 1000.0, 0), // order outside 1 .. 4
        ParamsFor(48000.0, 1000.0, 5),
    };
    for (const Dsp::Params& p : impossible) {
        Filter4<1> filter;
        filter.SetParams(p);
        std::vector<double> samples = {0.5, -0.25, 1.0, 0.0, 3.0};
        const std::vector<double> original = samples;
        double* channels[] = {samples.data()};
        filter.Process(static_cast<int>(samples.size()), channels);
        EXPECT_EQ(samples, original) << p.SampleRate << " " << p.CutoffFrequency << " " << p.Order;
    }
}

// The stereo filter's left channel must match a mono filter fed the same signal, and silence on
// the right stays exactly zero, so the channels share no memory.
TEST(FilterDesign, KeepsOneMemoryPerChannel) {
    Filter4<2> stereo;
    Filter4<1> mono;
    const Dsp::Params p = ParamsFor(88200.0, 22050.0);
    stereo.SetParams(p);
    mono.SetParams(p);
    std::vector<double> left(64), right(64, 0.0), reference(64);
    for (int i = 0; i < 64; ++i)
        left[i] = reference[i] = std::sin(0.3 * i) + (i == 0 ? 1.0 : 0.0);
    double* both[] = {left.data(), right.data()};
    double* one[] = {reference.data()};
    stereo.Process(64, both);
    mono.Process(64, one);
    EXPECT_EQ(left, reference);
    EXPECT_EQ(right, std::vector<double>(64, 0.0)) << "silence stays silence on the other channel";
}

// One 100-sample block must equal blocks of 37 and 63 samples, even with SetParams between them.
TEST(FilterDesign, ContinuesAcrossBlocksAndClearsOnlyOnReset) {
    const Dsp::Params p = ParamsFor(88200.0, 22050.0);
    Filter4<1> whole, split;
    whole.SetParams(p);
    split.SetParams(p);
    std::vector<double> a(100), b(100);
    for (int i = 0; i < 100; ++i)
        a[i] = b[i] = std::cos(0.1 * i);
    double* wa[] = {a.data()};
    whole.Process(100, wa);
    double* first[] = {b.data()};
    // The second block begins at sample 37, so the two blocks together cover samples 0 to 99.
    double* second[] = {b.data() + 37};
    split.Process(37, first);
    split.SetParams(p); // a redesign keeps the memory
    split.Process(63, second);
    EXPECT_EQ(a, b);

    // After Reset the filter must answer an impulse exactly as a newly set up one does.
    split.Reset();
    std::vector<double> impulse(8, 0.0), fresh(8, 0.0);
    impulse[0] = fresh[0] = 1.0;
    Filter4<1> untouched;
    untouched.SetParams(p);
    double* x[] = {impulse.data()};
    double* y[] = {fresh.data()};
    split.Process(8, x);
    untouched.Process(8, y);
    EXPECT_EQ(impulse, fresh);
}

// With a null buffer in the channel array, not even the channel that is present gets processed;
// counts of zero or below and a null array are ignored as well.
TEST(FilterDesign, IgnoresEmptyBlocksAndMissingBuffers) {
    Filter4<2> filter;
    filter.SetParams(ParamsFor(88200.0, 22050.0));
    double sample = 1.0;
    double* channels[] = {&sample, nullptr};
    filter.Process(1, channels);
    filter.Process(0, channels);
    filter.Process(-3, channels);
    filter.Process(1, nullptr);
    EXPECT_EQ(sample, 1.0);
}

} // namespace
