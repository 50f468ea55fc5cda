// Direct Form II processing of the DspOld kit: the scalar path, the
// two-channel vector path and the processor probe.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DspOldCpu.h"
#include "DspOldPoleFilter.h"

namespace {

// The recurrence exactly as defined: frame by frame, channel by channel,
// through all stages; inputOffset is added to every stage input (1e-18 on the
// vector path, 0 on the scalar path).
std::vector<double> Reference(const DspOld::CascadeFilter& filter, std::vector<double> samples, double inputOffset) {
    // Samples are interleaved, and each channel has its own memory for every stage, stored at
    // stage x channels + channel.
    const int channels = filter.ChannelCount();
    const int stages = filter.StageCount();
    std::vector<DspOld::StageMemory> memory(static_cast<std::size_t>(stages * channels), {0.0, 0.0});
    for (std::size_t f = 0; f < samples.size() / channels; ++f) {
        for (int c = 0; c < channels; ++c) {
            double x = samples[f * channels + c];
            for (int s = 0; s < stages; ++s) {
                const DspOld::Cascade::Stage& st = filter.StageAt(s);
                DspOld::StageMemory& m = memory[s * channels + c];
                // The offset goes into every stage's input, not only into the first stage.
                if (inputOffset != 0.0)
                    x = x + inputOffset;
                // Direct Form II: w mixes the input with the two delayed values through c1 and c2,
                // plus 1e-25 on every step, and the output takes b0, b1 and b2 of w and the old
                // delays.
                const double w = st.c1 * m.w1 + x + st.c2 * m.w2 + 1e-25;
                x = st.b0 * w + st.b1 * m.w1 + st.b2 * m.w2;
                m.w2 = m.w1;
                m.w1 = w;
            }
            samples[f * channels + c] = x;
        }
    }
    return samples;
}

std::vector<double> TestSignal(int frames, int channels) {
    std::vector<double> x(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            x[i * channels + c] = 0.7 * std::sin(0.05 * i * (c + 1)) + (i % 97 == 0 ? 0.5 : 0.0);
    return x;
}

// A 3rd-order high-pass: two stages, a real pole in stage 0.
template <int Channels>
void DesignHighPass(DspOld::ButterHighPass<3, Channels>& filter) {
    // Order 3 with a cutoff of 200 Hz at 88.2 kHz, given as a fraction of the sampling rate; an
    // odd order needs (3 + 1) / 2 = 2 stages.
    filter.Design({3, 1.0, 200.0 / 88200.0});
}

TEST(CascadeScalarPath, FollowsTheRecurrenceBitForBit) {
    DspOld::ButterHighPass<3, 2> stereo;
    DspOld::ButterHighPass<3, 1> mono;
    DesignHighPass(stereo);
    DesignHighPass(mono);
    std::vector<double> two = TestSignal(500, 2);
    std::vector<double> one = TestSignal(500, 1);
    const std::vector<double> expectedTwo = Reference(stereo, two, 0.0);
    const std::vector<double> expectedOne = Reference(mono, one, 0.0);
    // False forces the scalar path, whose output must match the plain recurrence exactly.
    stereo.ProcessInterleaved(500, two.data(), false);
    mono.ProcessInterleaved(500, one.data(), true); // one channel never takes the vector path
    EXPECT_EQ(two, expectedTwo);
    EXPECT_EQ(one, expectedOne);
}

TEST(CascadeVectorPath, AddsTheInputOffsetAndOtherwiseMatchesTheRecurrence) {
    if (!DspOld::CpuHasSse3)
        GTEST_SKIP() << "processor without SSE3";
    DspOld::ButterHighPass<3, 2> vector;
    DspOld::ButterHighPass<3, 2> scalar;
    DesignHighPass(vector);
    DesignHighPass(scalar);
    std::vector<double> a = TestSignal(500, 2);
    std::vector<double> b = a;
    // The reference with offset 1e-18 must match the vector path bit for bit, so both the offset
    // and the order of operations are fixed.
    const std::vector<double> expected = Reference(vector, a, 1e-18);
    vector.ProcessInterleaved(500, a.data(), true);
    scalar.ProcessInterleaved(500, b.data(), false);
    EXPECT_EQ(a, expected);
    // The two paths differ only by the offset and rounding.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-12) << i;
}

TEST(CascadeFilter, TheProbeChoosesThePathForTwoChannels) {
    DspOld::ButterHighPass<3, 2> automatic;
    DspOld::ButterHighPass<3, 2> chosen;
    DesignHighPass(automatic);
    DesignHighPass(chosen);
    std::vector<double> a = TestSignal(300, 2);
    std::vector<double> b = a;
    automatic.ProcessInterleaved(300, a.data());
    // The default choice is expected to equal passing the probe's answer explicitly.
    chosen.ProcessInterleaved(300, b.data(), DspOld::CpuHasSse3);
    EXPECT_EQ(a, b);
}

TEST(CascadeFilter, ContinuesAcrossBlocksOnBothPaths) {
    // Without SSE3 both passes take the scalar path.
    for (bool vectorPath : {false, DspOld::CpuHasSse3}) {
        DspOld::ButterHighPass<3, 2> whole;
        DspOld::ButterHighPass<3, 2> split;
        DesignHighPass(whole);
        DesignHighPass(split);
        std::vector<double> a = TestSignal(256, 2);
        std::vector<double> b = a;
        whole.ProcessInterleaved(256, a.data(), vectorPath);
        split.ProcessInterleaved(100, b.data(), vectorPath);
        // 100 interleaved stereo frames are 200 doubles, so the second call starts at frame 100
        // and covers the remaining 156 frames.
        split.ProcessInterleaved(156, b.data() + 200, vectorPath);
        EXPECT_EQ(a, b) << vectorPath;
    }
}

TEST(CascadeFilter, ZeroOrNegativeFramesChangeNothing) {
    DspOld::ButterHighPass<3, 2> filter;
    DesignHighPass(filter);
    std::vector<double> x = {1.0, 2.0};
    filter.ProcessInterleaved(0, x.data());
    filter.ProcessInterleaved(-4, x.data());
    EXPECT_EQ(x, (std::vector<double>{1.0, 2.0}));
    // Both stages' memory is still 0, so no frame was run.
    EXPECT_EQ(filter.MemoryAt(0, 0).w1, 0.0);
    EXPECT_EQ(filter.MemoryAt(1, 1).w2, 0.0);
}

TEST(CpuProbe, AgreesWithTheCompilersFeatureTest) {
    const bool before = DspOld::CpuHasSse3;
    DspOld::DetectCpuFeatures();
    EXPECT_EQ(DspOld::CpuHasSse3, before) << "the probe ran at load and gives the same answer again";
    // The builtin's CPU data is initialised before the query, so its answer is valid here.
    __builtin_cpu_init();
    EXPECT_EQ(DspOld::CpuHasSse3, __builtin_cpu_supports("sse3") != 0);
}

} // namespace
