// The oversampling host, driven with a subclass that only observes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "AllocationCounter.h"
#include "AudioProcessor.h"

namespace {

// A subclass that scales the work buffers by WorkScale and records what it is
// given.
class Probe final : public AudioProcessor {
public:
    // The limit is passed straight to the base class; the later tests read it as a count of
    // doubles across all channels, so 32768 with 2 channels allows 16384 oversampled frames per
    // call.
    explicit Probe(int oversampledSampleLimit = 1 << 30) : AudioProcessor(oversampledSampleLimit) {}

    // Runs once for each piece the base class hands over; frames is the oversampled length, for
    // example 1024 for 512 input frames at Factor 2.
    void ProcessOversampled(double** buffers, int frames) override {
        ++Calls;
        LastFrames = frames;
        MaxFrames = std::max(MaxFrames, frames);
        // Only the first call's channel 0 is recorded, and before the impulse or WorkScale change
        // it, so FirstWork shows exactly what the input side produced.
        if (CaptureFirstWork && FirstWork.empty())
            FirstWork.assign(buffers[0], buffers[0] + frames);
        if (ImpulseAt >= 0) {
            // Channel 0 is cleared first, so after the impulse is written the output side sees a
            // single 1.0 and nothing of the caller's signal.
            std::fill(buffers[0], buffers[0] + frames, 0.0);
            if (ImpulseAt < frames)
                buffers[0][ImpulseAt] = 1.0;
        }
        // Scaling comes after the impulse, so with both set the impulse arrives as WorkScale
        // rather than 1.0.
        for (int c = 0; c < ChannelCount; ++c)
            for (int i = 0; i < frames; ++i)
                buffers[c][i] *= WorkScale;
    }
    void Recalculate() override { ++Recalculations; }

    // Rate, block length and channel count are only stored until SetOversampling runs, so it has
    // to be the last call; floor(88200 / rate) gives 48000 -> 1, 44100 -> 2, 29400 -> 3, 22050 ->
    // 4.
    void Reset(int rate, int blockFrames, int channels) {
        SetSamplingRate(rate);
        SetBlockFrames(blockFrames);
        ChannelCount = channels;
        SetOversampling(static_cast<int>(std::floor(88200.0 / rate)));
    }

    double WorkScale = 1.0;
    // When set, channel 0's oversampled block is replaced by a unit impulse
    // at this index before the output side runs.
    int ImpulseAt = -1;
    bool CaptureFirstWork = false;
    std::vector<double> FirstWork;
    int Calls = 0;
    int LastFrames = 0;
    int MaxFrames = 0;
    int Recalculations = 0;
};

struct Stereo {
    // Both channels are computed from the index alone, so two Stereo objects of the same length
    // hold identical samples and one can serve as the untouched copy of the other.
    explicit Stereo(int frames) : left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames)) {
        for (int i = 0; i < frames; ++i) {
            left[i] = 0.5 * std::sin(0.01 * i) + 0.1 * std::cos(1.3 * i);
            right[i] = -0.25 * std::sin(0.02 * i);
        }
    }
    // The pointer array is refreshed on every call, so it always points at the vectors' current
    // storage.
    double** Pointers() {
        pointers[0] = left.data();
        pointers[1] = right.data();
        return pointers;
    }
    std::vector<double> left;
    std::vector<double> right;
    double* pointers[2] = {nullptr, nullptr};
};

// Amplitude of the component at w radians per sample over the given range.
double Amplitude(const std::vector<double>& x, double w, std::size_t from) {
    // A single-bin correlation with cos and sin; for a sinusoid of amplitude A at w over many
    // cycles, the magnitude of the sum is about A x count / 2, so doubling it and dividing by the
    // count gives back A.
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = from; i < x.size(); ++i) {
        re += x[i] * std::cos(w * i);
        im += x[i] * std::sin(w * i);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(x.size() - from);
}

// At 48000 Hz, floor(88200 / 48000) gives Factor 1, so no resampling filter runs; with default mix
// and gains the output must equal the input exactly, and the subclass sees the caller's 512
// frames.
TEST(AudioProcessor, AtFactor1WithNeutralSettingsTheOutputIsTheInputBitForBit) {
    Probe p;
    p.Reset(48000, 512, 2);
    ASSERT_EQ(p.Factor, 1);
    Stereo block(512);
    const Stereo original(512);
    p.ProcessInPlace(block.Pointers(), 512);
    EXPECT_EQ(block.left, original.left);
    EXPECT_EQ(block.right, original.right);
    EXPECT_EQ(p.LastFrames, 512);
}

TEST(AudioProcessor, AtFactor2ThePassBandKeepsUnityGain) {
    Probe p;
    // At 44100 Hz, floor(88200 / 44100) gives Factor 2, so the up filter runs at 44100 x 2 = 88200
    // Hz with its cutoff at half the input rate.
    p.Reset(44100, 512, 2);
    ASSERT_EQ(p.Factor, 2);
    EXPECT_EQ(p.UpFilter->GetParams().SampleRate, 88200.0);
    EXPECT_EQ(p.UpFilter->GetParams().CutoffFrequency, 22050.0);
    EXPECT_EQ(p.UpFilter->GetParams().Order, 4);

    // 20 blocks of 512 frames give 10240 samples of a 1 kHz sine on the left and a constant 0.5 on
    // the right, filtered in place block by block.
    const int blocks = 20;
    const double w = 2.0 * std::numbers::pi * 1000.0 / 44100.0;
    std::vector<double> sine(512 * blocks), dc(512 * blocks, 0.5);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.8 * std::sin(w * i);
    for (int b = 0; b < blocks; ++b) {
        double* channels[] = {sine.data() + 512 * b, dc.data() + 512 * b};
        p.ProcessInPlace(channels, 512);
        // Each 512-frame input block reaches the subclass as 512 x 2 = 1024 oversampled frames.
        EXPECT_EQ(p.LastFrames, 1024);
    }
    // Measuring from sample 2048 skips the filters' start-up transient, so only the settled
    // pass-band gain is compared against the 0.8 input amplitude.
    EXPECT_NEAR(Amplitude(sine, w, 2048), 0.8, 1e-3);
    // After 10240 samples the constant channel has settled, so the last sample shows the DC gain
    // of the up and down path.
    EXPECT_NEAR(dc.back(), 0.5, 1e-9);
}

// Index of the first sample that is not exactly 0 (the anti-alias filters add
// no offset, so silence stays exactly 0 until the impulse).
std::ptrdiff_t FirstNonZero(const std::vector<double>& x) {
    // Compared with exact 0.0, so even a tiny filter residue ahead of the impulse would count as
    // the first non-zero sample.
    const auto it = std::find_if(x.begin(), x.end(), [](double v) { return v != 0.0; });
    return it == x.end() ? -1 : it - x.begin();
}

struct LandingCase {
    int rate;
    int factor;
};

// Zero-stuffing puts each input sample first in its group of Factor samples,
// then Factor - 1 zeros; decimation keeps the first sample of each group. An
// impulse at input frame k therefore reaches the oversampled block at k x
// Factor, and an impulse at oversampled index k x Factor + 1 (just after a
// kept sample) first shows at output frame k + 1.
TEST(AudioProcessor, ImpulsesLandWhereZeroStuffingAndDecimationPutThem) {
    // Each rate is chosen so that floor(88200 / rate) gives exactly the listed factor.
    const LandingCase cases[] = {{44100, 2}, {29400, 3}, {22050, 4}};
    const int k = 5;
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.rate);
        Probe up;
        up.Reset(c.rate, 16, 1);
        // With k = 5, the up check expects index 10, 15 and 20 in blocks of 32, 48 and 64
        // oversampled frames.
        ASSERT_EQ(up.Factor, c.factor);
        up.CaptureFirstWork = true;
        std::vector<double> impulse(16, 0.0);
        impulse[k] = 1.0;
        // The second pointer is null, but Reset set one channel, so only channel 0 is read.
        double* channels[] = {impulse.data(), nullptr};
        up.ProcessInPlace(channels, 16);
        EXPECT_EQ(FirstNonZero(up.FirstWork), k * c.factor);

        Probe down;
        down.Reset(c.rate, 16, 1);
        // For Factor 2 this is index 11, just after the kept sample 10, so the first effect can
        // only reach output frame 6.
        down.ImpulseAt = k * c.factor + 1;
        std::vector<double> out(16, 0.0);
        double* outChannels[] = {out.data(), nullptr};
        down.ProcessInPlace(outChannels, 16);
        EXPECT_EQ(FirstNonZero(out), k + 1);
    }
}

// Each factor is clamped to 1, and Recalculate still runs exactly once per SetOversampling call.
TEST(AudioProcessor, FactorsOfZeroOrLessBecomeOne) {
    for (int n : {0, -1, -88200}) {
        Probe p;
        const int before = p.Recalculations;
        p.SetOversampling(n);
        EXPECT_EQ(p.Factor, 1) << n;
        EXPECT_EQ(p.Recalculations, before + 1);
    }
}

TEST(AudioProcessor, RateAndBlockLengthTakeEffectOnlyAtSetOversampling) {
    Probe p;
    p.Reset(44100, 512, 2);
    p.SetSamplingRate(96000);
    p.SetBlockFrames(2048);
    // The sampling rate and block length changed above are not yet used, so the filter rate and
    // buffer size still follow 44100 Hz and 512 x 2 frames.
    EXPECT_EQ(p.UpFilter->GetParams().SampleRate, 88200.0);
    // The expected size is block frames x Factor x 8: 512 x 2 gives 1024 x 8 here, and 2048 x 1
    // gives 2048 x 8 below.
    EXPECT_EQ(p.WorkBuffers.At(0)->Size(), 1024 * 8);
    p.SetOversampling(1);
    EXPECT_EQ(p.UpFilter->GetParams().SampleRate, 96000.0);
    EXPECT_EQ(p.WorkBuffers.At(0)->Size(), 2048 * 8);
    EXPECT_EQ(p.DryBuffers.At(1)->Size(), 2048 * 8);
}

TEST(AudioProcessor, MixesTheProcessedAndTheOversampledInputBeforeTheOutputGain) {
    Probe p;
    p.Reset(48000, 64, 1);
    p.WorkScale = 2.0;
    p.SetMix(0.25);
    p.SetOutputGainDb(-6.0);
    // Exact equality means the dB value must be turned into a linear gain by exactly this exp
    // expression; the same holds for the input gain below.
    EXPECT_EQ(p.OutputGain, std::exp(-6.0 * 0.1151292546497));
    std::vector<double> x(64);
    for (int i = 0; i < 64; ++i)
        x[i] = std::sin(0.3 * i);
    std::vector<double> expected(64);
    for (int i = 0; i < 64; ++i)
        expected[i] = ((x[i] * 2.0) * 0.25 + x[i] * 0.75) * p.OutputGain;
    double* channels[] = {x.data(), nullptr};
    p.ProcessInPlace(channels, 64);
    EXPECT_EQ(x, expected);
}

TEST(AudioProcessor, AppliesTheInputGainToTheCallersBuffersFirst) {
    Probe p;
    p.Reset(48000, 16, 1);
    p.SetInputGainDb(6.0);
    EXPECT_EQ(p.InputGain, std::exp(6.0 * 0.1151292546497));
    p.CaptureFirstWork = true;
    std::vector<double> x(16, 0.3);
    double* channels[] = {x.data(), nullptr};
    p.ProcessInPlace(channels, 16);
    // The subclass already sees the scaled input, so the gain is applied before oversampling.
    EXPECT_EQ(p.FirstWork, std::vector<double>(16, 0.3 * p.InputGain));
    // With neutral mix and output gain at Factor 1 the scaled input passes through unchanged, so
    // the caller's buffer ends up scaled as well.
    EXPECT_EQ(x, std::vector<double>(16, 0.3 * p.InputGain));
}

// 20000 frames at 44100 Hz with 512-frame buffers: pieces of 512 frames, the
// same result as the caller cutting the block itself.
TEST(AudioProcessor, ABlockLongerThanTheBuffersIsProcessedInPieces) {
    // With 2 channels, a 32768-double limit allows 16384 oversampled frames, more than the 1024
    // that 512-frame buffers hold, so the buffer length decides the piece size here.
    Probe whole(32768);
    Probe cut(32768);
    whole.Reset(44100, 512, 2);
    cut.Reset(44100, 512, 2);
    Stereo a(20000);
    Stereo b(20000);
    whole.ProcessInPlace(a.Pointers(), 20000);
    EXPECT_EQ(whole.MaxFrames, 1024);
    // 39 pieces of 512 frames plus a last piece of 32 frames, the same cuts the processor makes on
    // its own.
    for (int offset = 0; offset < 20000; offset += 512) {
        double* channels[] = {b.left.data() + offset, b.right.data() + offset};
        cut.ProcessInPlace(channels, std::min(512, 20000 - offset));
    }
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(AudioProcessor, PiecesAlsoRespectTheSubclassLimit) {
    Probe p(32768);
    // 20000 frames at Factor 2 would be 40000 oversampled frames, but the limit allows 16384 per
    // call, so the pieces are 16384, 16384 and 7232 oversampled frames, which makes three calls.
    p.Reset(44100, 20000, 2);
    Stereo block(20000);
    p.ProcessInPlace(block.Pointers(), 20000);
    EXPECT_EQ(p.MaxFrames, 16384) << "2 channels x 16384 oversampled frames fill 32768 doubles";
    EXPECT_EQ(p.Calls, 3);
}

TEST(AudioProcessor, RefusesBlocksItCannotProcessAndLeavesThemAsTheyAre) {
    struct Case {
        const char* what;
        int rate;
        int blockFrames;
        int channelsAtReset;
        int channelsAtProcess;
        int frames;
    };
    const Case cases[] = {
        {"three channels", 44100, 512, 3, 3, 64},
        {"no channels", 44100, 512, 0, 0, 64},
        {"channel count changed without SetOversampling", 44100, 512, 1, 2, 64},
        {"no frames", 44100, 512, 2, 2, 0},
        {"negative frames", 44100, 512, 2, 2, -5},
        {"no sampling rate", 0, 512, 2, 2, 64},
        {"no block length", 44100, 0, 2, 2, 64},
        {"not one frame fits the subclass", 2, 1, 2, 2, 64},
    };
    // Each case must leave both channels untouched and never reach the subclass.
    for (const Case& c : cases) {
        Probe p(32768);
        p.SetSamplingRate(c.rate);
        p.SetBlockFrames(c.blockFrames);
        // ChannelCount is set directly instead of through Reset, so that it can be changed again
        // after SetOversampling for the third case.
        p.ChannelCount = c.channelsAtReset;
        // Integer division matches Reset's floor for positive rates; for rate 2 the factor is
        // 44100, and 44100 oversampled frames for one input frame exceed the 16384 that 32768
        // doubles allow with two channels.
        p.SetOversampling(c.rate > 0 ? 88200 / c.rate : 1);
        p.ChannelCount = c.channelsAtProcess;
        Stereo block(64);
        const Stereo original(64);
        p.ProcessInPlace(block.Pointers(), c.frames);
        EXPECT_EQ(block.left, original.left) << c.what;
        EXPECT_EQ(block.right, original.right) << c.what;
        EXPECT_EQ(p.Calls, 0) << c.what;
    }
}

TEST(AudioProcessor, IgnoresMissingBuffers) {
    Probe p;
    p.Reset(44100, 64, 2);
    std::vector<double> left(64, 0.5);
    // Two channels were set up but the second pointer is null, so the whole block is left alone,
    // as is the null array on the next call.
    double* channels[] = {left.data(), nullptr};
    p.ProcessInPlace(channels, 64);
    p.ProcessInPlace(nullptr, 64);
    EXPECT_EQ(left, std::vector<double>(64, 0.5));
    EXPECT_EQ(p.Calls, 0);
}

TEST(AudioProcessor, ProcessInPlaceAllocatesNothing) {
    Probe p(32768);
    p.Reset(44100, 512, 2);
    p.SetMix(0.5);
    p.SetInputGainDb(3.0);
    p.SetOutputGainDb(-3.0);
    // The Stereo block allocates before the probe exists, so only allocations made inside the two
    // calls are counted; 3000 frames also takes the path that cuts a block into 512-frame pieces.
    Stereo block(3000);
    testsupport::AllocationProbe allocations;
    p.ProcessInPlace(block.Pointers(), 512);
    p.ProcessInPlace(block.Pointers(), 3000);
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
