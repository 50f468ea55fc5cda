/*
 * Tests the channel plumbing of an effect object: connecting inputs and outputs, binding host
 * buffers of single or double precision, and running or bypassing a block. A block follows one
 * order: connect channels, set a block size, bind the inputs and outputs, then run or bypass,
 * after which the host pointers are dropped again. Scratch buffers sized by the block size stand
 * in for disconnected or missing host channels. `Doubling` makes processing distinguishable from a
 * plain copy, and the fixture gives each test a fresh stereo object with blocks of 8.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "AllocationCounter.h"
#include "TestEffect.h"

namespace {
// Connects every channel of a "1-1 2-2" object and sets a block size of 8.
void PrepareStereo(TestEffect& effect) {
    effect.ConnectInputs(0, 2, true);
    effect.ConnectOutputs(0, 2, true);
    // 8 is the limit the longer-block tests depend on: frames past it are silenced rather than
    // processed.
    effect.SetBlockFrames(8);
}

// Each TEST_F gets a new object with the standard parameters, both channels connected and a block
// size of 8, so no state carries over between tests.
class Channels : public ::testing::Test {
protected:
    void SetUp() override {
        effect.DefineStandardParameters();
        PrepareStereo(effect);
    }

    TestEffect effect;
};

// Ramp(4, 1) gives {1, 2, 3, 4}; distinct samples expose shifted, swapped or dropped frames.
std::vector<double> Ramp(int frames, double start) {
    std::vector<double> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[static_cast<std::size_t>(i)] = start + i;
    return v;
}

// Renders inputs x 2 + 1 into the outputs, to tell processing from a copy.
class Doubling : public TestEffect {
public:
    using TestEffect::TestEffect;
    // Stores the frame count it was given, so tests can see how many frames reached rendering. For
    // example, an input of 3 becomes 3 x 2 + 1 = 7.
    void RenderBlock(double** inputs, double** outputs, std::int32_t frames) override {
        lastFrames = frames;
        for (std::int32_t c = 0; c < OutputCount(); ++c)
            for (std::int32_t i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * 2 + 1;
    }
    std::int32_t lastFrames = -1;
};
} // namespace

// With input 0 disconnected, the single host channel goes to the first connected input, input 1.
// Input 0 stays on its scratch buffer, and out-of-range indices (2, -1) report as not connected.
TEST_F(Channels, BindInputsDoubleSkipsDisconnected) {
    effect.ConnectInputs(0, 1, false);
    double host[4] = {};
    double* hostChannels[] = {host};
    double* scratch0 = effect.InputChannel(0)->Scratch();
    effect.BindInputsDouble(0, 2, hostChannels);
    EXPECT_EQ(effect.InputPointers()[1], host); // input 1 takes host channel 0
    EXPECT_EQ(effect.InputPointers()[0], scratch0);
    EXPECT_FALSE(effect.InputConnected(0));
    EXPECT_TRUE(effect.InputConnected(1));
    EXPECT_FALSE(effect.InputConnected(2));
    EXPECT_FALSE(effect.InputConnected(-1));
}

// The first argument picks the output where the binding starts, so two one-channel calls reach
// outputs 0 and 1 separately.
TEST_F(Channels, BindOutputsSinglePerBus) {
    std::array<float, 8> bus0{}, bus1{};
    float* bus0Channels[] = {bus0.data()};
    float* bus1Channels[] = {bus1.data()};
    effect.BindOutputsSingle(0, 1, bus0Channels);
    effect.BindOutputsSingle(1, 1, bus1Channels);
    EXPECT_EQ(effect.OutputChannel(0)->destination, bus0.data());
    EXPECT_EQ(effect.OutputChannel(1)->destination, bus1.data());

    // Rising and falling ramps keep the two channels distinguishable in the bypass comparison.
    std::array<float, 8> in0{}, in1{};
    for (int i = 0; i < 8; ++i) {
        in0[static_cast<std::size_t>(i)] = 0.25f * i;
        in1[static_cast<std::size_t>(i)] = -0.5f * i;
    }
    float* inputs[] = {in0.data(), in1.data()};
    effect.BindInputsSingle(0, 2, inputs, 8);
    effect.BypassSingle(8); // latency 0: outputs equal inputs
    EXPECT_EQ(bus0, in0);
    EXPECT_EQ(bus1, in1);
}

// The base render copies input c to output c for each output, so in1 has nowhere to go and is
// dropped.
TEST(ChannelsBaseCopy, MoreInputsThanOutputs) {
    TestEffect effect(1, "2-1");
    effect.SetBlockFrames(4);
    auto in0 = Ramp(4, 1), in1 = Ramp(4, 10);
    std::vector<double> out0(4, -1.0);
    double* ins[] = {in0.data(), in1.data()};
    double* outs[] = {out0.data()};
    effect.RenderBlock(ins, outs, 4);
    EXPECT_EQ(out0, in0);
}

// The output with no matching input is zeroed: its -1 fill must become 0.
TEST(ChannelsBaseCopy, MoreOutputsThanInputs) {
    TestEffect effect(1, "1-2");
    auto in0 = Ramp(4, 1);
    std::vector<double> out0(4, -1.0), out1(4, -1.0);
    double* ins[] = {in0.data()};
    double* outs[] = {out0.data(), out1.data()};
    effect.RenderBlock(ins, outs, 4);
    EXPECT_EQ(out0, in0);
    EXPECT_EQ(out1, std::vector<double>(4, 0.0));
}

// Inputs and outputs share the host arrays, so each sample must be read before it is overwritten.
// left[3] = 3 gives 7, and right[0] = 100 gives 201.
TEST(ChannelsRender, RunBlockDoubleInPlace) {
    Doubling doubling;
    PrepareStereo(doubling);
    auto left = Ramp(8, 0), right = Ramp(8, 100);
    double* host[] = {left.data(), right.data()};
    doubling.BindInputsDouble(0, 2, host);
    doubling.BindOutputsDouble(0, 2, host);
    doubling.RunBlockDouble(8);
    EXPECT_EQ(left[3], 7.0);
    EXPECT_EQ(right[0], 201.0);
    EXPECT_EQ(doubling.lastFrames, 8);
}

// The float input is widened, rendered in double and narrowed back. The expected value repeats
// that same widen-and-narrow, so the comparison can be exact. Input 1 is zero, so its output is 1.
TEST(ChannelsRender, RunBlockSingleNarrows) {
    Doubling doubling;
    PrepareStereo(doubling);
    std::array<float, 8> in0{}, in1{}, out0{}, out1{};
    in0.fill(0.1f);
    float* ins[] = {in0.data(), in1.data()};
    float* outs[] = {out0.data(), out1.data()};
    doubling.BindInputsSingle(0, 2, ins, 8);
    doubling.BindOutputsSingle(0, 2, outs);
    doubling.RunBlockSingle(8);
    EXPECT_EQ(out0[7], static_cast<float>(static_cast<double>(0.1f) * 2 + 1));
    EXPECT_EQ(out1[0], 1.0f);
}

// Disconnecting input 1 and output 1 leaves only channel 0 to bind to the one host array.
TEST_F(Channels, BypassDelayLine) {
    effect.AdoptBypassDelay(new IBypassDelay(effect.InputCount(), effect.OutputCount(), 0));
    effect.SetLatencySamples(3);
    EXPECT_EQ(effect.Latency(), 3);
    EXPECT_EQ(effect.BypassDelay()->Delay(), 3u);
    std::vector<double> block{1, 2, 3, 4, 5};
    std::vector<double> out(5, -1.0);
    double* ins[] = {block.data()};
    double* outs[] = {out.data()};
    effect.ConnectInputs(1, 1, false);
    effect.ConnectOutputs(1, 1, false);
    effect.BindInputsDouble(0, 1, ins);
    effect.BindOutputsDouble(0, 1, outs);
    effect.BypassDouble(5);
    // A latency of 3 delays 1..5 by three frames, so only 1 and 2 come out in this block.
    EXPECT_EQ(out, (std::vector<double>{0, 0, 0, 1, 2}));

    std::vector<double> next{6, 7};
    ins[0] = next.data();
    effect.BindInputsDouble(0, 1, ins);
    effect.BindOutputsDouble(0, 1, ins); // in place
    // The line carries 3 and 4 across blocks, ahead of the new 6 and 7, even when the block runs
    // in place.
    effect.BypassDouble(2);
    EXPECT_EQ(next, (std::vector<double>{3, 4}));

    effect.SetLatencySamples(0); // back to a straight copy, line emptied
    EXPECT_EQ(effect.BypassDelay()->Delay(), 0u);
}

// Resizing to the same size keeps scratch contents, while a growth gives zero-filled buffers on
// both sides.
TEST_F(Channels, SetBlockFrames) {
    double* scratch = effect.InputChannel(0)->Scratch();
    scratch[5] = 42.0;
    effect.SetBlockFrames(8); // same size: contents kept
    EXPECT_EQ(effect.InputChannel(0)->Scratch()[5], 42.0);
    effect.SetBlockFrames(2000);
    EXPECT_EQ(effect.BlockSize(), 2000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(effect.InputChannel(c)->Scratch()[i], 0.0);
            ASSERT_EQ(effect.OutputChannel(c)->Scratch()[i], 0.0);
        }
    // A negative size clamps to 0 instead of being stored.
    effect.SetBlockFrames(-4);
    EXPECT_EQ(effect.BlockSize(), 0);
}

TEST_F(Channels, EntriesFollowScratchAfterResize) {
    // A mono arrangement leaves input 1 on its scratch buffer; a later block
    // size change moves that buffer, and the entry must move with it.
    effect.ConnectInputs(1, 1, false);
    // The large size forces new buffers; the pointer tables must then point at the new ones, not
    // the freed ones.
    effect.SetBlockFrames(100000);
    EXPECT_EQ(effect.InputPointers()[1], effect.InputChannel(1)->Scratch());
    EXPECT_EQ(effect.OutputPointers()[0], effect.OutputChannel(0)->Scratch());
}

// After a block, the pointer tables return to scratch and the stored host pointers are cleared, so
// a later block that binds nothing cannot write into stale host memory.
TEST_F(Channels, HostBuffersForgottenAfterBlock) {
    std::vector<double> host(8, 1.0);
    double* channels[] = {host.data(), host.data()};
    effect.BindInputsDouble(0, 2, channels);
    effect.BindOutputsDouble(0, 2, channels);
    effect.RunBlockDouble(8);
    EXPECT_EQ(effect.InputPointers()[0], effect.InputChannel(0)->Scratch());
    EXPECT_EQ(effect.OutputPointers()[1], effect.OutputChannel(1)->Scratch());
    EXPECT_EQ(effect.OutputChannel(0)->hostBuffer, nullptr);
    EXPECT_EQ(effect.OutputChannel(0)->destination, nullptr);
}

TEST(ChannelsRender, LongerBlockThanBlockSizeSingle) {
    // 20 frames from a host that promised at most 8: the first 8 are
    // processed, the rest of every host output is silence, no scratch buffer
    // is overrun (the sanitizer builds check that).
    Doubling doubling;
    PrepareStereo(doubling);
    std::vector<float> in(20, 1.0f), out0(20, 9.0f), out1(20, 9.0f);
    float* ins[] = {in.data(), in.data()};
    float* outs[] = {out0.data(), out1.data()};
    doubling.BindInputsSingle(0, 2, ins, 20);
    doubling.BindOutputsSingle(0, 2, outs);
    doubling.RunBlockSingle(20);
    // Rendering is capped at the block size: 8 of the 20 frames are rendered, each 1 x 2 + 1 = 3.
    EXPECT_EQ(doubling.lastFrames, 8);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(out0[i], i < 8 ? 3.0f : 0.0f) << i;
        EXPECT_EQ(out1[i], i < 8 ? 3.0f : 0.0f) << i;
    }
}

// A bypass that is longer than the block size copies only the first 8 frames (0.5) and zeroes the
// remaining 12. Both outputs write the same vector with the same values.
TEST_F(Channels, LongerBlockThanBlockSizeDouble) {
    std::vector<double> in(20, 0.5), out(20, 9.0);
    double* ins[] = {in.data(), in.data()};
    double* outs[] = {out.data(), out.data()};
    effect.BindInputsDouble(0, 2, ins);
    effect.BindOutputsDouble(0, 2, outs);
    effect.BypassDouble(20);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(out[i], i < 8 ? 0.5 : 0.0) << i;
}

// Without SetBlockFrames the block size is 0, so nothing is rendered and all 16 host output frames
// are silenced, overwriting the 9s.
TEST(ChannelsUnset, BlockBeforeSetBlockFramesIsSilent) {
    TestEffect effect;
    effect.ConnectInputs(0, 2, true);
    effect.ConnectOutputs(0, 2, true);
    std::vector<float> in(16, 1.0f), out(16, 9.0f);
    float* ins[] = {in.data(), in.data()};
    float* outs[] = {out.data(), out.data()};
    effect.BindInputsSingle(0, 2, ins, 16);
    effect.BindOutputsSingle(0, 2, outs);
    effect.RunBlockSingle(16);
    EXPECT_EQ(out, std::vector<float>(16, 0.0f));
}

// A null host input reads as silence, not as the 5.0 left in its scratch buffer. The base copy
// then writes silence to output 0, and the null output 1 is skipped.
TEST_F(Channels, MissingHostBuffersReadAsSilence) {
    std::vector<float> out(8, 9.0f);
    float* ins[] = {nullptr, nullptr};
    float* outs[] = {out.data(), nullptr};
    effect.InputChannel(0)->Scratch()[0] = 5.0;
    effect.BindInputsSingle(0, 2, ins, 8);
    effect.BindOutputsSingle(0, 2, outs);
    effect.RunBlockSingle(8);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(ChannelsRender, NullHostArraysRenderSilenceIntoTheScratchBuffers) {
    // A host that gives no channel arrays at all: every connected input reads
    // as silence (not what its scratch buffer held), the block is still
    // rendered, into the outputs' own scratch buffers, and no host buffer of an
    // earlier block is written or kept.
    struct Precision {
        // These entries let one scenario run through both precisions' bind and run calls.
        const char* name;
        void (*bindNull)(Doubling&);
        void (*run)(Doubling&, std::int32_t);
    };
    const Precision precisions[] = {
        {"single",
         [](Doubling& d) {
             d.BindInputsSingle(0, 2, nullptr, 8);
             d.BindOutputsSingle(0, 2, nullptr);
         },
         [](Doubling& d, std::int32_t frames) { d.RunBlockSingle(frames); }},
        {"double",
         [](Doubling& d) {
             d.BindInputsDouble(0, 2, nullptr);
             d.BindOutputsDouble(0, 2, nullptr);
         },
         [](Doubling& d, std::int32_t frames) { d.RunBlockDouble(frames); }},
    };
    for (const Precision& precision : precisions) {
        SCOPED_TRACE(precision.name);
        Doubling doubling;
        PrepareStereo(doubling);
        // An earlier block with the host's buffers.
        std::vector<float> in(8, 0.5f), out(8, 0.0f);
        float* ins[] = {in.data(), in.data()};
        float* outs[] = {out.data(), out.data()};
        doubling.BindInputsSingle(0, 2, ins, 8);
        doubling.BindOutputsSingle(0, 2, outs);
        doubling.RunBlockSingle(8);
        // 0.5 x 2 + 1 = 2 confirms that the earlier block really reached the host buffers.
        ASSERT_EQ(out, std::vector<float>(8, 2.0f));
        // Refilling with 9 makes any write by the null-array block visible in the check at the
        // end.
        std::fill(out.begin(), out.end(), 9.0f);
        // With 5 left in scratch, a stale read would render 11 instead of the expected 1.
        for (std::int32_t c = 0; c < 2; ++c)
            std::fill_n(doubling.InputChannel(c)->Scratch(), 8, 5.0);

        doubling.lastFrames = -1;
        precision.bindNull(doubling);
        precision.run(doubling, 8);
        EXPECT_EQ(doubling.lastFrames, 8);
        for (std::int32_t c = 0; c < 2; ++c) {
            SCOPED_TRACE(c);
            EXPECT_TRUE(doubling.InputConnected(c));
            EXPECT_TRUE(doubling.OutputConnected(c));
            EXPECT_EQ(std::vector<double>(doubling.InputChannel(c)->Scratch(), doubling.InputChannel(c)->Scratch() + 8),
                      std::vector<double>(8, 0.0));
            EXPECT_EQ(std::vector<double>(doubling.OutputChannel(c)->Scratch(),
                                          doubling.OutputChannel(c)->Scratch() + 8),
                      std::vector<double>(8, 1.0)); // silence x 2 + 1
            EXPECT_EQ(doubling.OutputChannel(c)->destination, nullptr);
            EXPECT_EQ(doubling.OutputChannel(c)->hostBuffer, nullptr);
        }
        EXPECT_EQ(out, std::vector<float>(8, 9.0f));
    }
}

// ClearScratchBuffers zeroes input and output scratch alike.
TEST_F(Channels, ClearScratchBuffers) {
    effect.InputChannel(1)->Scratch()[7] = 3.0;
    effect.OutputChannel(0)->Scratch()[0] = 3.0;
    effect.ClearScratchBuffers();
    EXPECT_EQ(effect.InputChannel(1)->Scratch()[7], 0.0);
    EXPECT_EQ(effect.OutputChannel(0)->Scratch()[0], 0.0);
}

// The delay line is adopted before the probe exists, so only the block path is counted. Two rounds
// cover the run and bypass paths in both precisions, per-output binding, and a 12-frame bypass
// longer than the block size; any allocation fails the test.
TEST_F(Channels, BlockPathAllocatesNothing) {
    effect.AdoptBypassDelay(new IBypassDelay(2, 2, 0));
    std::vector<float> inF(12, 0.5f), outF(12);
    std::vector<double> inD(8, 0.5), outD(8);
    float* insF[] = {inF.data(), inF.data()};
    float* outsF[] = {outF.data(), outF.data()};
    double* insD[] = {inD.data(), inD.data()};
    double* outsD[] = {outD.data(), outD.data()};
    testsupport::AllocationProbe probe;
    for (int round = 0; round < 2; ++round) {
        effect.SetBlockFrames(8); // unchanged size: no work
        effect.ClearScratchBuffers();
        effect.BindInputsSingle(0, 2, insF, 8);
        effect.BindOutputsSingle(0, 1, outsF);
        effect.BindOutputsSingle(1, 1, outsF + 1);
        effect.RunBlockSingle(8);
        effect.BindInputsSingle(0, 2, insF, 8);
        effect.BindOutputsSingle(0, 2, outsF);
        effect.BypassSingle(12);
        effect.BindInputsDouble(0, 2, insD);
        effect.BindOutputsDouble(0, 2, outsD);
        effect.RunBlockDouble(8);
        effect.BindInputsDouble(0, 2, insD);
        effect.BindOutputsDouble(0, 2, outsD);
        effect.BypassDouble(8);
    }
    EXPECT_EQ(probe.Count(), 0u);
}

// On the empty input list, index 2 is dropped but index 1 lands at 0. On the output list, index -1
// is dropped, index 5 lands at 1 after the one label, and a null label reads back as empty.
TEST_F(Channels, BusLabels) {
    effect.SetInputBusLabel(2, "ignored");
    EXPECT_STREQ(effect.InputBusLabel(0), "");
    effect.SetInputBusLabel(1, "Side"); // empty list: stored at position 0
    EXPECT_STREQ(effect.InputBusLabel(0), "Side");
    effect.SetInputBusLabel(0, "Main Input"); // replaces the label at 0
    EXPECT_STREQ(effect.InputBusLabel(0), "Main Input");
    EXPECT_STREQ(effect.InputBusLabel(1), "");
    effect.SetOutputBusLabel(0, "Output");
    effect.SetOutputBusLabel(-1, "ignored");
    effect.SetOutputBusLabel(5, "Aux");
    EXPECT_STREQ(effect.OutputBusLabel(0), "Output");
    EXPECT_STREQ(effect.OutputBusLabel(1), "Aux");
    effect.SetOutputBusLabel(0, nullptr);
    EXPECT_STREQ(effect.OutputBusLabel(0), "");
}

// Counts of 0 or less write nothing, and 1e-50 is below float range, so it narrows to 0.
TEST(NarrowCopy, ConvertsAndIgnoresEmpty) {
    float out[3] = {7.0f, 7.0f, 7.0f};
    const double in[3] = {0.1, -2.5, 1e-50};
    NarrowCopy(out, in, 0);
    NarrowCopy(out, in, -2);
    EXPECT_EQ(out[0], 7.0f);
    NarrowCopy(out, in, 3);
    EXPECT_EQ(out[0], 0.1f);
    EXPECT_EQ(out[1], -2.5f);
    EXPECT_EQ(out[2], 0.0f);
}

TEST(ChannelConfiguration, AbsurdCountsCreateNoChannelRecords) {
    // 536870913 pointers would be 2^32 + 8 bytes: a 32-bit product wraps to
    // one pointer's worth.
    for (const char* configuration : {"536870913-1", "1-536870913", "2147483647-2147483647", "99999999999-2"}) {
        SCOPED_TRACE(configuration);
        // A configuration whose only entry holds an oversized count yields no channels at all.
        TestEffect effect(23, configuration);
        EXPECT_EQ(effect.InputCount(), 0);
        EXPECT_EQ(effect.OutputCount(), 0);
        // LegalIO also rejects the oversized pair, so no query can select it.
        EXPECT_FALSE(effect.LegalIO(536870913, 1));
    }
    // The oversized entry is skipped while the valid 2-2 entry still sizes the object.
    TestEffect mixed(23, "536870913-1 2-2");
    EXPECT_EQ(mixed.InputCount(), 2);
    EXPECT_EQ(mixed.OutputCount(), 2);
    EXPECT_TRUE(mixed.LegalIO(2, 2));
    EXPECT_FALSE(mixed.LegalIO(536870913, 1));
}

// Delay lines with more inputs or outputs than the object's 2-2 (8-8, 2-9) are refused, and the
// earlier line stays adopted.
TEST_F(Channels, ABypassDelayWithMoreChannelsThanTheObjectIsRefused) {
    effect.AdoptBypassDelay(new IBypassDelay(2, 2, 0));
    IBypassDelay* kept = effect.BypassDelay();
    effect.AdoptBypassDelay(new IBypassDelay(8, 8, 3));
    EXPECT_EQ(effect.BypassDelay(), kept);
    effect.AdoptBypassDelay(new IBypassDelay(2, 9, 3));
    EXPECT_EQ(effect.BypassDelay(), kept);
    // A pass-through with latency still only touches the object's channels.
    effect.SetLatencySamples(2);
    auto left = Ramp(8, 1), right = Ramp(8, 11);
    double* host[] = {left.data(), right.data()};
    effect.BindInputsDouble(0, 2, host);
    effect.BindOutputsDouble(0, 2, host);
    // Latency 2 shifts each channel by two frames: left[2] receives left[0] = 1, and right[3]
    // receives right[1] = 12.
    effect.BypassDouble(8);
    EXPECT_EQ(left[2], 1.0);
    EXPECT_EQ(right[3], 12.0);
}
