// What the plug-in's processing and parameter reactions do to its editor:
// the meters follow the audio and fall back, "Readouts" shows and hides the
// readouts, plug-in-made changes reach the controls, and the audio thread
// feeds the meters while the window thread draws them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "CritLock.h"
#include "EditorTestSupport.h"
#include "ICairoVULed.h"

namespace {

using namespace editortest;
using namespace plugintest;

class EditorPaths : public ::testing::Test {
protected:
    void SetUp() override {
        plugin->ConnectInputs(0, 2, true);
        plugin->ConnectOutputs(0, 2, true);
        plugin->StoreSampleRate(48000);
        plugin->SetBlockFrames(256);
        plugin->NotifyAllParameters(ChangeSource::StateRestore);
        plugin->ResetProcessing();
    }
    void Render(double level, std::int32_t frames = 256) {
        in0.assign(static_cast<std::size_t>(frames), level);
        in1.assign(static_cast<std::size_t>(frames), -level);
        out0.assign(static_cast<std::size_t>(frames), 0.0);
        out1.assign(static_cast<std::size_t>(frames), 0.0);
        double* inputs[] = {in0.data(), in1.data()};
        double* outputs[] = {out0.data(), out1.data()};
        plugin->RenderBlock(inputs, outputs, frames);
    }
    ICairoVULed& Meter(std::int32_t index) { return *ControlAs<ICairoVULed>(*plugin, index); }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick(*plugin->Editor());
    }

    PluginPtr plugin = MakePlugin();
    std::vector<double> in0, in1, out0, out1;
};

TEST_F(EditorPaths, MetersFollowTheAudioAndFallBackInSilence) {
    Ticks(2);
    EXPECT_DOUBLE_EQ(Meter(33).LitAmount(), Meter(34).LitAmount());
    const double resting = Meter(33).LitAmount();

    Change(*plugin, ParameterIndex::InputGain, 6.0);
    Render(0.05);
    // The input meter reads the level after the input gain; the output meter the processed signal.
    EXPECT_NEAR(Meter(33).Value(), 0.05 * std::pow(10.0, 6.0 / 20.0), 1e-12);
    EXPECT_GT(Meter(34).Value(), 0.0);
    Ticks(30);
    EXPECT_GT(Meter(33).LitAmount(), 3.0);
    EXPECT_GT(Meter(34).LitAmount(), 1.0);

    Render(0.0);
    EXPECT_DOUBLE_EQ(Meter(33).Value(), 0.0);
    Ticks(60);
    EXPECT_NEAR(Meter(33).LitAmount(), resting, 0.05);
}

TEST_F(EditorPaths, AZeroFrameBlockFeedsNoMeter) {
    Render(0.5);
    const double fed = Meter(33).Value();
    Render(0.9, 0);
    EXPECT_DOUBLE_EQ(Meter(33).Value(), fed);
}

TEST_F(EditorPaths, ReadoutsFollowTheReadoutsParameter) {
    auto hiddenCount = [&] {
        int hidden = 0;
        for (const std::int32_t index : plugin->ReadoutIndexes())
            hidden += plugin->Editor()->ControlAt(index)->IsHidden() ? 1 : 0;
        return hidden;
    };
    EXPECT_EQ(hiddenCount(), 8); // off by default, announced at set-up
    Change(*plugin, ParameterIndex::Readouts, 1.0);
    EXPECT_EQ(hiddenCount(), 0);
    Change(*plugin, ParameterIndex::Readouts, 0.3);
    EXPECT_EQ(hiddenCount(), 8);
    Change(*plugin, ParameterIndex::Readouts, 0.5, ChangeSource::Editor);
    EXPECT_EQ(hiddenCount(), 0);
}

TEST_F(EditorPaths, PlugInMadeChangesReachTheControls) {
    // The link moves the output gain's knob and value text with the input gain.
    Change(*plugin, ParameterIndex::InputGain, 12.0, ChangeSource::Editor);
    const double expected = Param(*plugin, ParameterIndex::OutputGain).NormalizedValue();
    EXPECT_NEAR(expected, (-12.0 + 30.0) / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(plugin->Editor()->ControlAt(3)->Value(), expected);
    EXPECT_DOUBLE_EQ(plugin->Editor()->ControlAt(4)->Value(), expected);

    // The automatic input level moves the input gain's controls.
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    Render(0.03);
    const double input = Param(*plugin, ParameterIndex::InputGain).NormalizedValue();
    EXPECT_DOUBLE_EQ(plugin->Editor()->ControlAt(1)->Value(), input);
}

TEST_F(EditorPaths, FeedingTheMetersAllocatesNothing) {
    std::vector<double> a(256, 0.1), b(256, 0.1), c(256), d(256);
    double* inputs[] = {a.data(), b.data()};
    double* outputs[] = {c.data(), d.data()};
    plugin->RenderBlock(inputs, outputs, 256);
    testsupport::AllocationProbe probe;
    for (int block = 0; block < 20; ++block)
        plugin->RenderBlock(inputs, outputs, 256);
    EXPECT_EQ(probe.Count(), 0u);
}

// The audio thread renders (holding the plug-in lock, as the wrapper does),
// feeding the meters and, with the automatic input level on, moving the input
// and output gains and their controls, while the window thread ticks the
// editor without the lock.
TEST_F(EditorPaths, AudioThreadFeedsMetersWhileTheWindowThreadDraws) {
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    Change(*plugin, ParameterIndex::Readouts, 1.0);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<double> a(128), b(128), c(128), d(128);
        int block = 0;
        while (!stop.load()) {
            for (std::size_t i = 0; i < a.size(); ++i)
                a[i] = b[i] = 0.2 * ((block + static_cast<int>(i)) % 7) / 7.0;
            double* inputs[] = {a.data(), b.data()};
            double* outputs[] = {c.data(), d.data()};
            CritLockGuard guard(&plugin->Lock());
            plugin->RenderBlock(inputs, outputs, 128);
            ++block;
        }
    });
    for (int tick = 0; tick < 200; ++tick)
        Tick(*plugin->Editor());
    stop.store(true);
    audio.join();
    EXPECT_GE(Meter(33).LitAmount(), 0.0);
}

} // namespace
