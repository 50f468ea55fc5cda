// IEffectVST3::process: host parameter queues, the bypass and preset
// switches, 32- and 64-bit buffers, odd process data, and no allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AllocationCounter.h"
#include "IGraphicsHeadless.h"
#include "WrapperHost.h"

namespace wrappertest {
namespace {

// Frames per block in most tests below.
constexpr std::int32_t kFrames = 64;
constexpr ParamID kGain = TestVst3Effect::Gain;

// Normalised gain of plain dB (the gain is linear, -24 to 24).
double GainNormalized(double db) { return (db + 24.0) / 48.0; }
// The linear factor of +6 dB, 10^(6/20).
constexpr double kSixDbFactor = 1.9952623149688795;

// Gives the sample the test host's input holds at channel and frame, rounded through float as a
// 32-bit buffer stores it, then scaled by linearGain. For example, channel 0, frame 0 gives 0.01 ×
// (0 − 25) = −0.25, which becomes about −0.4988 at +6 dB.
double Expected(std::size_t channel, std::size_t frame, double linearGain) {
    return static_cast<double>(static_cast<float>((channel + 1) * 0.01 * (static_cast<double>(frame % 50) - 25.0))) *
           linearGain;
}

// A 32-bit bus of the host's channel pointers.
AudioBusBuffers Bus32(int32 channels, float** pointers) {
    // Value-initialised, so the silence flags and the 64-bit pointer start at zero.
    AudioBusBuffers bus{};
    bus.numChannels = channels;
    bus.channelBuffers32 = pointers;
    return bus;
}

// Process data of frames over one input and one output bus.
ProcessData OneBusEach(AudioBusBuffers& in, AudioBusBuffers& out, std::int32_t frames) {
    // Value-initialised, so the context, parameter changes and events are null unless set.
    ProcessData data{};
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    return data;
}

// Records what the plug-in object pushes into its editor.
class RecordingEditor : public IGraphicsHeadless {
public:
    explicit RecordingEditor(IEffectBase* plugin) : IGraphicsHeadless(plugin, 700, 600, 30) {}
    // There are no draw surfaces, no pixels and a row span of 0, so nothing is rendered.
    void CreateDrawSurfaces() override {}
    // Keeps the last push and counts them all, so a test can see how often host changes reached
    // the editor and with which value.
    void PushParamValue(std::int32_t index, double value, bool normalised) override {
        last = {index, value, normalised};
        ++pushes;
    }
    std::uint32_t* DrawPixels() override { return nullptr; }
    std::int32_t DrawRowSpan() const override { return 0; }

    struct Push {
        std::int32_t index;
        double value;
        bool normalised;
    } last{-1, 0.0, false};
    int pushes = 0;
};

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { host.Start(); }
    WrapperHost host;
};

// The queue holds three points for Gain, at offsets 0, 10 and 40. Only the last (+6 dB) is
// applied, and it is applied once, before the audio, so the block never uses −12 or +12 and one
// host change is counted.
TEST_F(ProcessTest, QueueAppliesOnlyItsLastPointOnceBeforeTheAudio) {
    TestVst3Effect& effect = host.Effect();
    effect.ClearChanges();
    host.Queue(kGain, GainNormalized(-12.0), 0);
    host.Queue(kGain, GainNormalized(12.0), 10);
    host.Queue(kGain, GainNormalized(6.0), 40);
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    EXPECT_DOUBLE_EQ(effect.ParameterAt(kGain)->Value(), 6.0);
    EXPECT_EQ(effect.Changes(kGain, ChangeSource::Host), 1);
    EXPECT_EQ(effect.ChangesOfSource(ChangeSource::Host), 1);
    // Frame 0 already has the last value.
    const double gain = std::pow(10.0, 6.0 / 20.0);
    EXPECT_FLOAT_EQ(host.out32.samples[0][0], static_cast<float>(Expected(0, 0, gain)));
    // Nothing went back to the host.
    EXPECT_TRUE(host.Handler().entries().empty());
}

TEST_F(ProcessTest, HostChangeMovesTheEditorControl) {
    TestVst3Effect& effect = host.Effect();
    auto* editor = new RecordingEditor(&effect);
    effect.AttachEditor(editor);
    // Counting starts after the attach, so only the two queued host changes below are counted.
    editor->pushes = 0;
    host.Queue(TestVst3Effect::Mode, 1.0);
    // Gain's normalised value is clamped to 1, which is plain +24 dB. The last push therefore
    // carries 1.0 and is marked as normalised.
    host.Queue(kGain, 7.0); // clamped into 0 to 1
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    EXPECT_EQ(editor->pushes, 2);
    EXPECT_EQ(editor->last.index, static_cast<std::int32_t>(kGain));
    EXPECT_EQ(editor->last.value, 1.0);
    EXPECT_TRUE(editor->last.normalised);
    EXPECT_EQ(effect.ParameterAt(TestVst3Effect::Mode)->Value(), 2.0);
    EXPECT_EQ(effect.ParameterAt(kGain)->Value(), 24.0);
}

TEST_F(ProcessTest, BypassSwitchesAboveOneHalf) {
    TestVst3Effect& effect = host.Effect();
    IEditController* controller = host.Controller();
    struct Step {
        double value;
        bool bypassed;
    };
    // The threshold is strictly above 0.5: exactly 0.5 leaves bypass off, while 0.51 turns it on.
    // NaN after a bypassed block leaves it bypassed. Infinities and values outside 0 to 1 fall on
    // the side they lie. In every case the controller reads back exactly 0 or 1.
    const Step steps[] = {{0.5, false}, {0.51, true}, {0.51, true}, {std::nan(""), true}, {0.0, false},
                          {HUGE_VAL, true}, {-HUGE_VAL, false}, {7.0, true}, {-3.0, false}};
    for (const Step& step : steps) {
        host.Queue(IEffectVST3::kBypassId, step.value);
        ASSERT_EQ(host.Process32(kFrames), kResultOk);
        EXPECT_EQ(effect.Bypassed(), step.bypassed) << step.value;
        EXPECT_EQ(controller->getParamNormalized(IEffectVST3::kBypassId), step.bypassed ? 1.0 : 0.0);
    }
    // Bypassed blocks pass the input straight through, untouched by the gain.
    host.Queue(kGain, GainNormalized(12.0));
    host.Queue(IEffectVST3::kBypassId, 1.0);
    // An unchanged render count shows that the effect's render was not called for the bypassed
    // block.
    const int renders = effect.Renders();
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    EXPECT_EQ(effect.Renders(), renders);
    for (std::int32_t f = 0; f < kFrames; ++f)
        EXPECT_EQ(host.out32.samples[1][static_cast<std::size_t>(f)], host.in32.samples[1][static_cast<std::size_t>(f)]);
    // setupProcessing keeps the bypass: the host's parameter stays the truth.
    ASSERT_EQ(host.Setup(kSample32), kResultOk);
    EXPECT_TRUE(effect.Bypassed());
}

TEST_F(ProcessTest, PresetChangeLoadsTheFirstPresetOnlyInRange) {
    TestVst3Effect& effect = host.Effect();
    // A gain away from the preset's value shows whether a preset load happened.
    effect.ParameterAt(kGain)->SetValue(5.0);
    effect.ClearChanges();
    // With one preset, index 1 is out of range, so no restore is counted and the gain keeps 5 dB.
    host.Queue(IEffectVST3::kPresetId, 1.0); // index 1 of one preset: nothing
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    EXPECT_EQ(effect.ChangesOfSource(ChangeSource::StateRestore), 0);
    EXPECT_EQ(effect.ParameterAt(kGain)->Value(), 5.0);

    // None of these values selects a valid preset, so none of them loads one.
    for (double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -2.0}) {
        host.Queue(IEffectVST3::kPresetId, odd);
        ASSERT_EQ(host.Process32(kFrames), kResultOk);
    }
    EXPECT_EQ(effect.ChangesOfSource(ChangeSource::StateRestore), 0);

    // Index 0 loads the single preset. That restores each parameter once, so the restore count
    // equals kParameterCount, and the gain returns to 0 dB.
    host.Queue(IEffectVST3::kPresetId, 0.0);
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    EXPECT_EQ(effect.ChangesOfSource(ChangeSource::StateRestore), TestVst3Effect::kParameterCount);
    EXPECT_EQ(effect.ParameterAt(kGain)->Value(), 0.0);
    EXPECT_EQ(effect.CurrentPreset(), 0);
    EXPECT_EQ(host.Controller()->getParamNormalized(IEffectVST3::kPresetId), 0.0);
}

// Every parameter gets the same odd value in one block. Afterwards each one must be finite and
// within its Min and Max, and every output sample must be finite.
TEST_F(ProcessTest, OddQueueValuesKeepEveryParameterInRange) {
    TestVst3Effect& effect = host.Effect();
    const double odd[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 2.0, -1.0, 1e308, -1e-300,
                          std::numeric_limits<double>::denorm_min()};
    for (double value : odd) {
        for (ParamID id = 0; id < TestVst3Effect::kParameterCount; ++id)
            host.Queue(id, value);
        host.Queue(0x7FFFFFFF, value); // neither a parameter nor a switch: ignored
        ASSERT_EQ(host.Process32(kFrames), kResultOk);
        for (std::int32_t i = 0; i < TestVst3Effect::kParameterCount; ++i) {
            const IParameter* parameter = effect.ParameterAt(i);
            ASSERT_TRUE(std::isfinite(parameter->Value())) << value << " " << i;
            EXPECT_GE(parameter->Value(), parameter->Min()) << value << " " << i;
            EXPECT_LE(parameter->Value(), parameter->Max()) << value << " " << i;
        }
        for (std::size_t c = 0; c < 2; ++c)
            for (std::int32_t f = 0; f < kFrames; ++f)
                ASSERT_TRUE(std::isfinite(host.out32.samples[c][static_cast<std::size_t>(f)]));
    }
}

TEST_F(ProcessTest, SingleAndDoublePrecisionAgree) {
    // The second host runs 64-bit processing, so the two sample sizes can be compared on the same
    // input.
    WrapperHost host64;
    host64.Start(kSample64);
    for (WrapperHost* h : {&host, &host64})
        h->Queue(kGain, GainNormalized(-6.0));
    ASSERT_EQ(host.Process32(kFrames), kResultOk);
    ASSERT_EQ(host64.Process64(kFrames), kResultOk);
    const double gain = std::pow(10.0, -6.0 / 20.0);
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t f = 0; f < kFrames; ++f) {
            const double input = host64.in64.samples[c][f]; // the host's input is never written
            EXPECT_NEAR(input, (c + 1) * 0.01 * (static_cast<double>(f % 50) - 25.0), 1e-12);
            // The 64-bit path gives exactly input × gain. The 32-bit output stays within 1e-6 of
            // it and matches the float-rounded input times the gain.
            EXPECT_DOUBLE_EQ(host64.out64.samples[c][f], input * gain);
            EXPECT_NEAR(host.out32.samples[c][f], host64.out64.samples[c][f], 1e-6);
            EXPECT_FLOAT_EQ(host.out32.samples[c][f], static_cast<float>(Expected(c, f, gain)));
        }
    }
}

// The flag picks shared or separate input and output buffers. With shared buffers the output lands
// in the host's input buffer, so that buffer is compared against the output of the separate run.
TEST_F(ProcessTest, SameOrSeparateBuffersGiveTheSameOutput) {
    WrapperHost host64;
    host64.Start(kSample64);
    for (WrapperHost* h : {&host, &host64})
        h->Queue(kGain, GainNormalized(3.0));
    ASSERT_EQ(host.Process32(kFrames, false), kResultOk);
    ASSERT_EQ(host64.Process64(kFrames, false), kResultOk);
    const auto separate32 = host.out32.samples;
    const auto separate64 = host64.out64.samples;
    ASSERT_EQ(host.Process32(kFrames, true), kResultOk);
    ASSERT_EQ(host64.Process64(kFrames, true), kResultOk);
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t f = 0; f < kFrames; ++f) {
            EXPECT_EQ(host.in32.samples[c][f], separate32[c][f]);
            EXPECT_EQ(host64.in64.samples[c][f], separate64[c][f]);
        }
    }
}

// No gain change is queued, so the first kMaxBlock frames carry the input at gain 1. Every frame
// past kMaxBlock must be zero, and this holds for both sample sizes.
TEST_F(ProcessTest, FramesBeyondTheMaximumBlockAreSilenced) {
    for (bool doublePrecision : {false, true}) {
        WrapperHost h;
        h.Start(doublePrecision ? kSample64 : kSample32);
        const std::int32_t frames = kMaxBlock + 100;
        ASSERT_EQ(doublePrecision ? h.Process64(frames) : h.Process32(frames), kResultOk);
        for (std::size_t c = 0; c < 2; ++c) {
            for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
                const double out = doublePrecision ? h.out64.samples[c][f] : h.out32.samples[c][f];
                if (f < kMaxBlock)
                    EXPECT_NEAR(out, Expected(c, f, 1.0), 1e-7) << f;
                else
                    EXPECT_EQ(out, 0.0) << f;
            }
        }
        // Beyond the buffers the host gave nothing was written.
        const double last = doublePrecision ? h.out64.samples[0].back() : h.out32.samples[0].back();
        // The host's output vector is longer than the block. Its last element keeps the host's
        // fill of 99.
        EXPECT_EQ(last, 99.0);
    }
}

// Process data a host may send that does not fit the set-up.
TEST_F(ProcessTest, OddProcessDataIsHandled) {
    // Each case hands process hand-built data. Outputs are refilled with 99 first, so a written
    // zero and an untouched sample can be told apart.
    TestVst3Effect& effect = host.Effect();
    float out0[kFrames];
    float out1[kFrames];
    float in0[kFrames];
    auto resetOut = [&] {
        std::fill(std::begin(out0), std::end(out0), 99.0f);
        std::fill(std::begin(out1), std::end(out1), 99.0f);
    };
    std::fill(std::begin(in0), std::end(in0), 0.5f);
    float* outs[2] = {out0, out1};
    float* ins[2] = {in0, nullptr};

    // Zero frames, no buffers at all: the changes still apply (+6 dB from
    // here on).
    {
        ProcessData data{};
        host.Queue(kGain, GainNormalized(6.0));
        // With all-zero process data there are no buffers and no frames. The queued gain still
        // applies, and render is not called.
        EXPECT_EQ(host.Process(data), kResultOk);
        EXPECT_DOUBLE_EQ(effect.ParameterAt(kGain)->Value(), 6.0);
        EXPECT_EQ(effect.Renders(), 0);
    }
    // Frames without any input: the block is silence in, silence out.
    {
        resetOut();
        AudioBusBuffers outBus = Bus32(2, outs);
        ProcessData data{};
        data.numSamples = kFrames;
        data.numOutputs = 1;
        data.outputs = &outBus;
        // With outputs but no input bus, both output channels are zero for every frame.
        EXPECT_EQ(host.Process(data), kResultOk);
        for (std::int32_t f = 0; f < kFrames; ++f)
            ASSERT_TRUE(out0[f] == 0.0f && out1[f] == 0.0f) << f;
    }
    // An input bus of one channel for two connected inputs (the host's array
    // has one entry), and a null channel pointer: the missing channel is silence.
    {
        resetOut();
        float* single[1] = {in0};
        AudioBusBuffers inBus = Bus32(1, single);
        AudioBusBuffers outBus = Bus32(2, outs);
        ProcessData data = OneBusEach(inBus, outBus, kFrames);
        EXPECT_EQ(host.Process(data), kResultOk);
        // Channel 0 is 0.5 at +6 dB. Channel 1 is beyond the one-channel input bus, so it is
        // silence rather than a read past the host's one-entry array.
        EXPECT_FLOAT_EQ(out0[0], static_cast<float>(0.5 * kSixDbFactor));
        EXPECT_EQ(out1[0], 0.0f);
        inBus.channelBuffers32 = ins;
        inBus.numChannels = 2; // second pointer null
        resetOut();
        EXPECT_EQ(host.Process(data), kResultOk);
        // The second input pointer is null, so output channel 1 is silence to the last frame.
        EXPECT_EQ(out1[kFrames - 1], 0.0f);
        // A null pointer array with channels claimed.
        inBus.channelBuffers32 = nullptr;
        resetOut();
        EXPECT_EQ(host.Process(data), kResultOk);
        // Channels are claimed but the pointer array is null, so output channel 0 is silence.
        EXPECT_EQ(out0[0], 0.0f);
        // Outputs that the host does not give are not written; a null output
        // pointer is skipped.
        outBus.numChannels = 1;
        inBus.channelBuffers32 = ins;
        inBus.numChannels = 1;
        resetOut();
        EXPECT_EQ(host.Process(data), kResultOk);
        EXPECT_EQ(out1[0], 99.0f);
        float* nullOut[2] = {nullptr, out1};
        outBus.channelBuffers32 = nullOut;
        outBus.numChannels = 2;
        resetOut();
        EXPECT_EQ(host.Process(data), kResultOk);
        // The null first output pointer is skipped. out1 still gets silence, because the input bus
        // has only one channel.
        EXPECT_EQ(out1[0], 0.0f);
        outBus.channelBuffers32 = nullptr;
        // A null output array with two channels claimed must still return kResultOk.
        EXPECT_EQ(host.Process(data), kResultOk);
        // Negative counts.
        data.numInputs = -1;
        data.numOutputs = -3;
        data.numSamples = -10;
        // Negative bus and frame counts must be handled without error and still return kResultOk.
        EXPECT_EQ(host.Process(data), kResultOk);
    }
    // Two output buses of one channel each feed outputs 0 and 1.
    {
        resetOut();
        float in1[kFrames];
        std::fill(std::begin(in1), std::end(in1), -0.25f);
        float* both[2] = {in0, in1};
        AudioBusBuffers inBus = Bus32(2, both);
        AudioBusBuffers outBuses[2] = {Bus32(1, &outs[0]), Bus32(1, &outs[1])};
        ProcessData data = OneBusEach(inBus, outBuses[0], kFrames);
        // Two output buses of one channel each take outputs 0 and 1 in bus order. Each carries its
        // own input at +6 dB.
        data.numOutputs = 2;
        EXPECT_EQ(host.Process(data), kResultOk);
        EXPECT_FLOAT_EQ(out0[3], static_cast<float>(0.5 * kSixDbFactor));
        EXPECT_FLOAT_EQ(out1[3], static_cast<float>(-0.25 * kSixDbFactor));
    }
}

TEST_F(ProcessTest, MonoArrangementUsesOneHostChannel) {
    SpeakerArrangement mono = SpeakerArr::kMono;
    // Mono in and out means one host channel per bus. A fresh fixture's gain is 0 dB, so 0.25
    // passes through unchanged.
    ASSERT_EQ(host.Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    float in[kFrames];
    float out[kFrames];
    std::fill(std::begin(in), std::end(in), 0.25f);
    std::fill(std::begin(out), std::end(out), 99.0f);
    float* ins[1] = {in};
    float* outs[1] = {out};
    AudioBusBuffers inBus = Bus32(1, ins);
    AudioBusBuffers outBus = Bus32(1, outs);
    ProcessData data = OneBusEach(inBus, outBus, kFrames);
    ASSERT_EQ(host.Process(data), kResultOk);
    EXPECT_EQ(out[kFrames - 1], 0.25f);
}

TEST_F(ProcessTest, TransportIsTheLastContextGiven) {
    TestVst3Effect& effect = host.Effect();
    ITransportInfo info;
    effect.HostTransport(info);
    // Before any process context is given, the transport reports tempo 0, not playing, and a 4/4
    // time signature.
    EXPECT_EQ(info.tempo, 0.0);
    EXPECT_FALSE(info.playing);
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    effect.HostTimeSignature(numerator, denominator);
    EXPECT_EQ(numerator, 4);
    EXPECT_EQ(denominator, 4);

    ProcessContext context{};
    context.state = ProcessContext::kPlaying | ProcessContext::kCycleActive;
    // This sample position needs more than 32 bits. The transport keeps it whole as a double,
    // while HostSamplePosition reports 5, its low 32 bits.
    context.projectTimeSamples = 0x100000005LL;
    context.projectTimeMusic = 8.5;
    context.barPositionMusic = 8.0;
    context.cycleStartMusic = 4.0;
    context.cycleEndMusic = 12.0;
    context.tempo = 133.0;
    context.timeSigNumerator = 7;
    context.timeSigDenominator = 8;
    ProcessData data{};
    data.processContext = &context;
    ASSERT_EQ(host.Process(data), kResultOk);
    context = ProcessContext{}; // the host's record is gone; the copy stays
    // A block without a context keeps the last copy that was taken.
    data.processContext = nullptr;
    ASSERT_EQ(host.Process(data), kResultOk);
    effect.HostTransport(info);
    EXPECT_EQ(info.tempo, 133.0);
    EXPECT_EQ(info.samplePosition, static_cast<double>(0x100000005LL));
    EXPECT_EQ(info.quarterNotePosition, 8.5);
    EXPECT_EQ(info.lastBarPosition, 8.0);
    EXPECT_EQ(info.cycleStart, 4.0);
    EXPECT_EQ(info.cycleEnd, 12.0);
    EXPECT_EQ(info.numerator, 7);
    EXPECT_EQ(info.denominator, 8);
    EXPECT_TRUE(info.playing);
    EXPECT_TRUE(info.cycling);
    EXPECT_EQ(effect.HostSamplePosition(), 5);
    EXPECT_EQ(effect.HostTempo(), 133.0);
}

TEST_F(ProcessTest, ProcessPathAllocatesNothing) {
    WrapperHost host64;
    host64.Start(kSample64);
    // Warm up: first blocks of each kind.
    for (WrapperHost* h : {&host, &host64}) {
        // The first block of each sample size runs outside the probe, so any one-time work there
        // is not counted.
        h->Queue(kGain, 0.3);
        h->Queue(IEffectVST3::kBypassId, 1.0);
        ASSERT_EQ(h == &host ? h->Process32(kFrames) : h->Process64(kFrames), kResultOk);
    }
    for (WrapperHost* h : {&host, &host64}) {
        for (int block = 0; block < 4; ++block) {
            h->Queue(kGain, 0.1 * block);
            h->Queue(TestVst3Effect::Mode, 0.5);
            h->Queue(TestVst3Effect::Active, 0.0);
            h->Queue(IEffectVST3::kBypassId, block % 2 == 0 ? 0.0 : 1.0);
            // The probe counts allocations only while this block is processed. The block has
            // parameter changes, bypass toggling and kMaxBlock + 8 frames, so it also crosses the
            // maximum block size.
            testsupport::AllocationProbe probe;
            const tresult result = h == &host ? h->Process32(kMaxBlock + 8) : h->Process64(kMaxBlock + 8);
            EXPECT_EQ(probe.Count(), 0u) << block;
            EXPECT_EQ(result, kResultOk);
        }
    }
}

} // namespace
} // namespace wrappertest
