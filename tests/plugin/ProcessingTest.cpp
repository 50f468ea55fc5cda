// Processing reset and block processing of the plug-in class, called the way
// the core's block runners call them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "PluginTestSupport.h"

namespace {

using namespace plugintest;

// Used as sample rates that Prepare must treat as unusable.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A plug-in prepared like a host prepares it: channels connected, rate and
// block size stored, every parameter announced, processing reset.
class Processing : public ::testing::Test {
protected:
    // Both channels of pair 0 are disconnected before the wanted count is connected, so a mono
    // Prepare after a stereo one leaves input 1 disconnected. Parameters are announced as
    // StateRestore, which does not let the output link overwrite OutputGain. ResetProcessing comes
    // last because it reads the stored rate, block size and channel count.
    void Prepare(double rate, std::int32_t blockSize, bool stereo = true) {
        plugin->ConnectInputs(0, 2, false);
        plugin->ConnectOutputs(0, 2, false);
        plugin->ConnectInputs(0, stereo ? 2 : 1, true);
        plugin->ConnectOutputs(0, stereo ? 2 : 1, true);
        plugin->StoreSampleRate(rate);
        plugin->SetBlockFrames(blockSize);
        plugin->NotifyAllParameters(ChangeSource::StateRestore);
        plugin->ResetProcessing();
    }

    // frames of noise at amplitude in both input buffers.
    void Fill(std::size_t frames, double amplitude) {
        // The generator is seeded with a fixed value, so every run produces the same noise and the
        // comparisons are repeatable.
        std::uniform_real_distribution<double> uniform(-amplitude, amplitude);
        for (auto* channel : {&in0, &in1}) {
            channel->resize(frames);
            for (double& x : *channel)
                x = uniform(random);
        }
        // Outputs are prefilled with 7.0, far outside the noise range, so any output frame left
        // untouched by rendering can be detected.
        out0.assign(frames, 7.0);
        out1.assign(frames, 7.0);
    }
    void FillConstant(std::size_t frames, double level) {
        in0.assign(frames, level);
        in1.assign(frames, level);
        out0.assign(frames, 7.0);
        out1.assign(frames, 7.0);
    }
    void Render(std::int32_t frames) {
        // Two pointers are passed even in mono. There the second input is the zero-filled buffer
        // that the mono test prepares.
        double* inputs[] = {in0.data(), in1.data()};
        double* outputs[] = {out0.data(), out1.data()};
        plugin->RenderBlock(inputs, outputs, frames);
    }

    PluginPtr plugin = MakePlugin();
    std::mt19937 random{1234};
    std::vector<double> in0, in1, out0, out1;
};

TEST_F(Processing, ResetSetsRateFactorBlockAndChannels) {
    struct Case {
        double rate;
        bool stereo;
        int engineRate;
        int factor;
        int channels;
    };
    // The engine rate is the host rate truncated to an integer, so 44100.9 becomes 44100. The
    // factor is 2 at 44100, 1 at 48000, 88200 and 96000, and 4 at 22050. Channels follow the
    // stereo flag.
    for (const Case& c : {Case{44100, true, 44100, 2, 2}, Case{48000, true, 48000, 1, 2}, Case{22050, false, 22050, 4, 1},
                          Case{96000, true, 96000, 1, 2}, Case{44100.9, true, 44100, 2, 2}, Case{88200, false, 88200, 1, 1}}) {
        SCOPED_TRACE(c.rate);
        Prepare(c.rate, 512, c.stereo);
        EXPECT_EQ(plugin->Engine().SamplingRate, c.engineRate);
        EXPECT_EQ(plugin->Engine().Factor, c.factor);
        EXPECT_EQ(plugin->Engine().BlockFrames, 512);
        EXPECT_EQ(plugin->Engine().ChannelCount, c.channels);
        EXPECT_EQ(plugin->ProcessedChannelCount(), c.channels);
        EXPECT_EQ(plugin->InputLevelDetector().Rate, c.engineRate);
        EXPECT_EQ(plugin->InputLevelDetector().ChannelCount, c.channels);
        // After a reset the level detector starts at unity target gain and at its -100 dB floor.
        EXPECT_EQ(plugin->InputLevelDetector().TargetGain, 1.0);
        EXPECT_EQ(plugin->InputLevelDetector().HighestDb, -100.0);
    }
}

// Frame counts of zero and below must leave everything alone with auto level on: the buffers, the
// InputGain parameter and the detector floor.
TEST_F(Processing, AZeroFrameBlockTouchesNothing) {
    Prepare(44100, 64);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    Fill(64, 0.5);
    const std::vector<double> input = in0;
    Render(0);
    Render(-5);
    EXPECT_EQ(in0, input);
    EXPECT_EQ(out0, std::vector<double>(64, 7.0));
    EXPECT_EQ(Value(*plugin, ParameterIndex::InputGain), 0.0);
    EXPECT_EQ(plugin->InputLevelDetector().HighestDb, -100.0);
}

// The engine writes its result into the input buffers. The outputs receive copies of them, so the
// input changes and each output equals its input afterwards.
TEST_F(Processing, ProcessesInPlaceAndCopiesTheProcessedChannels) {
    Prepare(48000, 256);
    Fill(256, 0.5);
    const std::vector<double> input = in0;
    Render(256);
    EXPECT_NE(in0, input);
    EXPECT_EQ(out0, in0);
    EXPECT_EQ(out1, in1);
}

TEST_F(Processing, AMonoSetUpProcessesAndCopiesOneChannel) {
    Prepare(44100, 128, false);
    EXPECT_FALSE(plugin->InputConnected(1));
    Fill(128, 0.5);
    in1.assign(128, 0.0); // the unconnected input's zero-filled scratch buffer
    Render(128);
    EXPECT_EQ(out0, in0);
    // The unconnected second output keeps its 7.0 fill, so nothing is copied to it.
    EXPECT_EQ(out1, std::vector<double>(128, 7.0));
    EXPECT_EQ(in1, std::vector<double>(128, 0.0));
    for (double x : out0)
        ASSERT_TRUE(std::isfinite(x));
}

// Each unusable rate (zero, negative, below 1, NaN, infinite, 1e12) and a zero block size must
// pass audio through bit for bit. Auto level may still move InputGain, but only within the table's
// -30 to 30 dB range.
TEST_F(Processing, UnusableRatesAndBlockSizesPassAudioThroughUntouched) {
    struct Case {
        double rate;
        std::int32_t blockSize;
    };
    for (const Case& c : {Case{0, 256}, Case{-44100, 256}, Case{0.5, 256}, Case{kNaN, 256}, Case{kInf, 256},
                          Case{-kInf, 256}, Case{1e12, 256}, Case{44100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.blockSize << " frames");
        Prepare(c.rate, c.blockSize);
        Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
        Fill(256, 0.5);
        const std::vector<double> input = in0;
        Render(256);
        EXPECT_EQ(out0, input);
        const double inputGain = Value(*plugin, ParameterIndex::InputGain);
        EXPECT_TRUE(inputGain >= -30.0 && inputGain <= 30.0) << inputGain;
    }
}

TEST_F(Processing, ExtremeButValidRatesStayFinite) {
    // The rates range from 1 Hz up to INT32_MAX, the largest value whose integer truncation still
    // fits. Each rate must yield finite output over four blocks of loud noise.
    for (double rate : {1.0, 8000.0, 384000.0, 1e9, 2147483647.0}) {
        SCOPED_TRACE(rate);
        Prepare(rate, 256);
        for (int block = 0; block < 4; ++block) {
            Fill(256, 0.9);
            Render(256);
            for (std::size_t i = 0; i < 256; ++i)
                ASSERT_TRUE(std::isfinite(out0[i]) && std::isfinite(out1[i])) << "block " << block << " frame " << i;
        }
    }
}

TEST_F(Processing, AHugeBlockSizeReservesNoMoreThanTheEngineCanUse) {
    Prepare(44100, 100000);
    // The stored block size is capped at the engine's buffer. Rendering 100000 frames must still
    // process every frame in place.
    EXPECT_EQ(plugin->Engine().BlockFrames, Veltaro::BufferSamples);
    Fill(100000, 0.5);
    Render(100000);
    EXPECT_EQ(out0, in0);
    EXPECT_NE(out0[99999], 0.5);
}

// Reads the auto level's target as dB.
double TargetDb(const ZarvikVeltaro& plugin) { return DbOf(plugin.InputLevelDetector().TargetGain); }

TEST_F(Processing, AutomaticInputLevelAimsAtMinus18Decibels) {
    Prepare(44100, 4096);
    Change(*plugin, ParameterIndex::LinkOutputToInput, 0.0);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    // A steady level L measures as L + 3.9 dB once the followers have settled.
    auto renderSeconds = [&](double measuredDb) {
        // The -3.9 dB offset undoes the measurement bias. For example, a measured -30 dB becomes
        // 10^(-33.9/20), about 0.0202.
        const double level = std::pow(10.0, (measuredDb - 3.9) / 20.0);
        // 22 blocks of 4096 frames at 44100 Hz make 90112 frames, about 2.04 s.
        for (int block = 0; block < 22; ++block) { // about 2 s
            FillConstant(4096, level);
            Render(4096);
        }
    };
    renderSeconds(-30);
    // The target is -18 dB minus the measured level: -18 - (-30) = +12. For a measured -10 dB it
    // becomes -18 - (-10) = -8.
    EXPECT_NEAR(TargetDb(*plugin), 12.0, 0.01);
    renderSeconds(-40); // quieter: the target stays
    EXPECT_NEAR(TargetDb(*plugin), 12.0, 0.01);
    renderSeconds(-10);
    EXPECT_NEAR(TargetDb(*plugin), -8.0, 0.01);
    // The gain follows the target: rising slowly, falling fast.
    EXPECT_NEAR(Value(*plugin, ParameterIndex::InputGain), -8.0, 0.01);
    // 0.1151292546497 is ln(10)/20, so the exponential converts dB to a linear gain. The engine's
    // trim must equal the converted InputGain.
    EXPECT_DOUBLE_EQ(plugin->Engine().InputTrimLinear, std::exp(Value(*plugin, ParameterIndex::InputGain) * 0.1151292546497));
    EXPECT_EQ(Value(*plugin, ParameterIndex::OutputGain), 0.0); // link off
}

TEST_F(Processing, BelowTheThresholdTheGainGlidesFromMinus30TowardsUnity) {
    Prepare(44100, 4096);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    FillConstant(4096, 0.0);
    // After one frame of silence the gain sits at -30 dB, the bottom of its range.
    Render(1);
    // One step from 0 towards the target gain 1.
    EXPECT_EQ(Value(*plugin, ParameterIndex::InputGain), -30.0);
    double previous = -30.0;
    for (int block = 0; block < 50; ++block) {
        // A level of 1e-4 is -80 dB, which the 3.9 dB bias turns into the -76 dB measured. The
        // detector's floor and unity target must stay unchanged throughout.
        FillConstant(4096, 1e-4); // -76 dB measured: below the threshold
        Render(4096);
        const double gain = Value(*plugin, ParameterIndex::InputGain);
        EXPECT_GE(gain, previous);
        previous = gain;
    }
    EXPECT_EQ(plugin->InputLevelDetector().HighestDb, -100.0);
    EXPECT_EQ(plugin->InputLevelDetector().TargetGain, 1.0);
    // 50 blocks of 4096 frames are 204800 frames, about 4.64 s. That leaves the gain just below 0
    // dB but above -0.1 dB.
    EXPECT_GT(previous, -0.1); // about 4.6 s at a one-second time constant
    EXPECT_LT(previous, 0.0);
    // With the link on, the output gain mirrors what the auto level set.
    EXPECT_EQ(Value(*plugin, ParameterIndex::OutputGain), -previous);
}

// ResetProcessing must clear the detector's peak back to -100 dB. The next silent render then
// starts the gain again from -30 dB.
TEST_F(Processing, AutomaticInputLevelRestartsOnReset) {
    Prepare(44100, 4096);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    FillConstant(4096, 0.3);
    Render(4096);
    EXPECT_GT(plugin->InputLevelDetector().HighestDb, -60.0);
    plugin->ResetProcessing();
    EXPECT_EQ(plugin->InputLevelDetector().HighestDb, -100.0);
    FillConstant(4096, 0.0);
    Render(16);
    EXPECT_EQ(Value(*plugin, ParameterIndex::InputGain), -30.0);
}

TEST_F(Processing, RenderingAllocatesNothing) {
    Prepare(44100, 512);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    Change(*plugin, ParameterIndex::HighPassOn, 1.0);
    Change(*plugin, ParameterIndex::Eq1Gain, 9.0);
    Change(*plugin, ParameterIndex::LowShelfFreq, 300.0);
    Fill(512, 0.5);
    // The first block after the reset runs before the probe exists, so any work done only on that
    // block is not counted.
    Render(512); // first block after a reset
    Fill(512, 0.5);
    testsupport::AllocationProbe probe;
    // Each block is followed by parameter changes from the host and from the editor. Reactions and
    // the output link must allocate nothing either.
    for (int block = 0; block < 8; ++block) {
        Render(512);
        Change(*plugin, ParameterIndex::HighShelfFreq, 2000.0 + block * 100.0);
        Change(*plugin, ParameterIndex::InputGain, block, ChangeSource::Editor);
    }
    EXPECT_EQ(probe.Count(), 0u);
}

} // namespace
