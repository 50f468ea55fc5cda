// Samples that are not finite, and values so large that the arithmetic
// overflows, must never leave the engine's memories poisoned: a channel that
// once met a NaN or an infinity has to sound again from the next sample on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineTestSupport.h"
#include "NoiseBuffers.h"

namespace {

using namespace enginetest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An engine with every section at work: both passes, the four EQ sections,
// saturation and hiss.
std::unique_ptr<Veltaro> BusyEngine(int rate, int blockFrames, int channels) {
    auto engine = std::make_unique<Veltaro>();
    ResetEngine(*engine, rate, blockFrames, channels);
    engine->HighPassEnabled = true;
    engine->LowPassFreqHz = 12000.0;
    engine->DesignLowPass();
    engine->LowShelfGainSmoother.Target = 6.0;
    engine->LowShelfFreqSmoother.Target = 100.0;
    engine->HighShelfGainSmoother.Target = -4.0;
    engine->HighShelfFreqSmoother.Target = 2000.0;
    engine->Eq1GainSmoother.Target = 2.0;
    engine->Eq1FreqSmoother.Target = 500.0;
    engine->Eq2GainSmoother.Target = 0.5;
    engine->Eq2FreqSmoother.Target = 3000.0;
    return engine;
}

std::vector<std::vector<double>> Noise(int channels, int frames, unsigned seed) {
    return testsupport::NoiseBuffers<double>(channels, frames, seed);
}

void Process(Veltaro& engine, std::vector<std::vector<double>>& x) {
    double* pointers[2] = {x[0].data(), x.size() > 1 ? x[1].data() : nullptr};
    engine.ProcessInPlace(pointers, static_cast<int>(x[0].size()));
}

bool AllFinite(const std::vector<std::vector<double>>& x) {
    for (const auto& channel : x)
        for (double v : channel)
            if (!std::isfinite(v))
                return false;
    return true;
}

TEST(EngineNonFinite, ABadSampleEntersAsSilenceAndIsCounted) {
    for (int channels : {1, 2}) {
        for (double bad : {kNaN, kInf, -kInf}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << bad);
            auto poisoned = BusyEngine(44100, 256, channels);
            auto clean = BusyEngine(44100, 256, channels);
            for (int block = 0; block < 6; ++block) {
                auto x = Noise(channels, 256, static_cast<unsigned>(block));
                auto y = x;
                if (block == 1) {
                    x[static_cast<std::size_t>(channels - 1)][17] = bad;
                    y[static_cast<std::size_t>(channels - 1)][17] = 0.0;
                }
                Process(*poisoned, x);
                Process(*clean, y);
                ASSERT_EQ(x, y) << "block " << block; // bit for bit the same as silence in its place
            }
            EXPECT_EQ(poisoned->NonFiniteInputSamples, 1u);
            EXPECT_EQ(clean->NonFiniteInputSamples, 0u);
        }
    }
}

TEST(EngineNonFinite, AnOverflowingBlockIsSilencedAndTheNextBlocksSound) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto engine = BusyEngine(44100, 256, channels);
        engine->SaturationEnabled = false; // nothing limits the level
        auto x = Noise(channels, 256, 1);
        x[0][10] = std::numeric_limits<double>::max(); // finite, but 2x oversampling overflows
        Process(*engine, x);
        EXPECT_TRUE(AllFinite(x));
        for (int block = 0; block < 4; ++block) {
            auto next = Noise(channels, 256, static_cast<unsigned>(block + 10));
            Process(*engine, next);
            ASSERT_TRUE(AllFinite(next)) << block;
            EXPECT_GT(std::fabs(next[0][200]), 0.0) << block;
        }
    }
}

TEST(EngineNonFinite, ResetMemoryClearsEveryFilter) {
    auto engine = BusyEngine(44100, 256, 2);
    for (int block = 0; block < 4; ++block) {
        auto x = Noise(2, 256, static_cast<unsigned>(block));
        Process(*engine, x);
    }
    auto mono = BusyEngine(44100, 256, 1);
    auto m = Noise(1, 256, 3);
    Process(*mono, m);
    ASSERT_FALSE(MemoriesClear(*engine));
    ASSERT_FALSE(MemoriesClear(*mono));
    engine->ResetMemory();
    mono->ResetMemory();
    EXPECT_TRUE(MemoriesClear(*engine));
    EXPECT_TRUE(MemoriesClear(*mono));

    // After the reset the engine answers like one whose filters never ran:
    // with the sections settled, a second engine taken to the same point
    // and reset gives the same block bit for bit.
    auto other = BusyEngine(44100, 256, 2);
    for (int block = 0; block < 4; ++block) {
        auto x = Noise(2, 256, static_cast<unsigned>(block + 100));
        Process(*other, x);
    }
    other->ResetMemory();
    other->HissWordA = engine->HissWordA;
    other->HissWordB = engine->HissWordB;
    auto a = Noise(2, 256, 42);
    auto b = a;
    Process(*engine, a);
    Process(*other, b);
    EXPECT_EQ(a, b);
}

} // namespace
