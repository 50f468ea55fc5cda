// The equaliser driven by a careless or hostile host through its VST 3
// interfaces: bad samples, set-ups out of order or out of range, calls that do
// not fit the set-up, and broken states. Each case checks that audio and
// settings survive and that what the host is told matches what is heard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "IControl.h"
#include "IGraphics.h"
#include "NoiseBuffers.h"
#include "PluginCreation.h"
#include "Vst3TestHost.h"
#include "ZarvikVeltaro.h"
#include "vst3layer/hosting/MemoryStream.h"

namespace {

using testsupport::Utf8;
using testsupport::Vst3TestHost;
using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr ParamID kBypassId = 0x62706173; // 'bpas'
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One instance made in this process: the host drives it through its
// interfaces, the test looks inside.
struct Instance {
    ZarvikVeltaro* plugin = nullptr;
    std::unique_ptr<Vst3TestHost> host;
};

Instance Make() {
    Instance made;
    made.plugin = dynamic_cast<ZarvikVeltaro*>(CreatePluginObject());
    made.host = Vst3TestHost::InProcess(made.plugin);
    if (made.host) {
        EXPECT_EQ(made.host->Initialize(), kResultOk);
    }
    return made;
}

template <typename Sample>
std::vector<std::vector<Sample>> Noise(int channels, int frames, unsigned seed) {
    return testsupport::NoiseBuffers<Sample>(channels, frames, seed);
}

template <typename Sample>
std::vector<std::vector<Sample>> Silence(int channels, int frames, Sample fill = 0) {
    return std::vector<std::vector<Sample>>(static_cast<std::size_t>(channels), std::vector<Sample>(static_cast<std::size_t>(frames), fill));
}

SpeakerArrangement ArrangementOf(int channels) { return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo; }

tresult Arrange(Vst3TestHost& host, int channels) {
    SpeakerArrangement in = ArrangementOf(channels);
    SpeakerArrangement out = in;
    return host.Processor()->setBusArrangements(&in, 1, &out, 1);
}

// Every normalised value the host can read, bypass included.
std::vector<double> HostValues(Vst3TestHost& host) {
    std::vector<double> values;
    for (ParamID id = 0; id < 23; ++id)
        values.push_back(host.Controller()->getParamNormalized(id));
    values.push_back(host.Controller()->getParamNormalized(kBypassId));
    return values;
}

// A state that differs from the defaults in every section, not bypassed.
std::vector<unsigned char> DistinctState() {
    Instance source = Make();
    EXPECT_TRUE(source.host->Prepare(44100, 64, kSample32, 2));
    for (ParamID id : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 17u, 20u, 21u})
        source.host->Queue(id, 0.3 + 0.02 * id);
    for (ParamID id : {4u, 7u})
        source.host->Queue(id, 1.0);
    auto in = Noise<float>(2, 64, 1);
    auto out = Silence<float>(2, 64);
    EXPECT_EQ(source.host->Process(in, out, 64), kResultOk);
    return source.host->SaveState();
}

// ---- Non-finite input ----

TEST(HostAbuse, ANonFiniteSampleIsHeardAsSilenceAndCounted) {
    for (int32 sampleSize : {kSample32, kSample64}) {
        SCOPED_TRACE(sampleSize);
        Instance poisoned = Make();
        Instance clean = Make();
        ASSERT_TRUE(poisoned.host->Prepare(44100, 256, sampleSize, 2));
        ASSERT_TRUE(clean.host->Prepare(44100, 256, sampleSize, 2));
        for (int block = 0; block < 5; ++block) {
            auto a = Noise<double>(2, 256, static_cast<unsigned>(block));
            auto b = a;
            if (block == 1) {
                a[0][5] = kNaN;
                a[1][9] = kInf;
                a[1][10] = -kInf;
                b[0][5] = b[1][9] = b[1][10] = 0.0;
            }
            auto outA = Silence<double>(2, 256);
            auto outB = Silence<double>(2, 256);
            if (sampleSize == kSample32) {
                std::vector<std::vector<float>> a32(2), b32(2), oA(2, std::vector<float>(256)), oB(2, std::vector<float>(256));
                for (std::size_t c = 0; c < 2; ++c) {
                    a32[c].assign(a[c].begin(), a[c].end());
                    b32[c].assign(b[c].begin(), b[c].end());
                }
                ASSERT_EQ(poisoned.host->Process(a32, oA, 256), kResultOk);
                ASSERT_EQ(clean.host->Process(b32, oB, 256), kResultOk);
                ASSERT_EQ(oA, oB) << "block " << block;
            } else {
                ASSERT_EQ(poisoned.host->Process(a, outA, 256), kResultOk);
                ASSERT_EQ(clean.host->Process(b, outB, 256), kResultOk);
                ASSERT_EQ(outA, outB) << "block " << block;
            }
        }
        EXPECT_EQ(poisoned.plugin->NonFiniteInputSamples(), 3u);
        EXPECT_EQ(clean.plugin->NonFiniteInputSamples(), 0u);
    }
}

TEST(HostAbuse, ActivationAndSetUpClearEveryFilterMemory) {
    Instance made = Make();
    ASSERT_TRUE(made.host->Prepare(44100, 256, kSample32, 2));
    made.host->Queue(1, 0.8);  // low shelf +9 dB
    made.host->Queue(10, 1.0); // high-pass on
    made.host->Queue(20, 0.5); // low-pass below 20 kHz
    auto process = [&] {
        for (int block = 0; block < 3; ++block) {
            auto in = Noise<float>(2, 256, static_cast<unsigned>(block));
            auto out = Silence<float>(2, 256);
            ASSERT_EQ(made.host->Process(in, out, 256), kResultOk);
        }
    };
    process();
    ASSERT_FALSE(enginetest::MemoriesClear(made.plugin->Engine()));
    ASSERT_EQ(made.host->SetActive(false), kResultOk);
    ASSERT_EQ(made.host->SetActive(true), kResultOk);
    EXPECT_TRUE(enginetest::MemoriesClear(made.plugin->Engine()));

    process();
    ASSERT_FALSE(enginetest::MemoriesClear(made.plugin->Engine()));
    ASSERT_EQ(made.host->Setup(kSample32, 256, 44100), kResultOk);
    EXPECT_TRUE(enginetest::MemoriesClear(made.plugin->Engine()));
}

// ---- Host buffers and the channel count ----

TEST(HostAbuse, SixtyFourBitInputsAreNeverWritten) {
    Instance made = Make();
    ASSERT_TRUE(made.host->Prepare(44100, 128, kSample64, 2));
    made.host->Queue(3, 1.0); // EQ1 Gain +15 dB
    for (int block = 0; block < 3; ++block) {
        auto in = Noise<double>(2, 128, static_cast<unsigned>(block));
        const auto original = in;
        auto out = Silence<double>(2, 128);
        ASSERT_EQ(made.host->Process(in, out, 128), kResultOk);
        EXPECT_EQ(in, original) << "block " << block;
        EXPECT_NE(out, original) << "block " << block;
    }
}

// The outputs of an instance that went through `arrangements` before and
// after its set-up, against one set up for the last arrangement only.
TEST(HostAbuse, TheChannelCountFollowsTheAcceptedArrangementInAnyOrder) {
    struct Case {
        int before;
        int after;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.after);
        Instance late = Make();
        Instance direct = Make();
        ASSERT_EQ(Arrange(*late.host, c.before), kResultOk);
        ASSERT_EQ(late.host->Setup(kSample32, 128, 44100), kResultOk);
        ASSERT_EQ(Arrange(*late.host, c.after), kResultOk);
        ASSERT_EQ(late.host->SetActive(true), kResultOk);
        ASSERT_TRUE(direct.host->Prepare(44100, 128, kSample32, c.after));
        EXPECT_EQ(late.plugin->ProcessedChannelCount(), c.after);
        for (int block = 0; block < 4; ++block) {
            auto in = Noise<float>(c.after, 128, static_cast<unsigned>(block));
            auto inCopy = in;
            auto outLate = Silence<float>(c.after, 128, 9.0f);
            auto outDirect = Silence<float>(c.after, 128, 9.0f);
            ASSERT_EQ(late.host->Process(in, outLate, 128), kResultOk);
            ASSERT_EQ(direct.host->Process(inCopy, outDirect, 128), kResultOk);
            ASSERT_EQ(outLate, outDirect) << "block " << block;
        }
    }
}

TEST(HostAbuse, TheAutomaticLevelNeverHearsADisconnectedChannel) {
    Instance switched = Make();
    Instance mono = Make();
    ASSERT_TRUE(switched.host->Prepare(44100, 128, kSample32, 2));
    ASSERT_TRUE(mono.host->Prepare(44100, 128, kSample32, 1));
    for (Instance* made : {&switched, &mono}) {
        made->host->Queue(18, 1.0); // automatic input level on
        made->host->Queue(19, 0.0); // output not linked
    }
    // Loud stereo blocks, the right channel with a NaN in it.
    for (int block = 0; block < 2; ++block) {
        auto in = Noise<float>(2, 128, 3);
        in[1][7] = std::numeric_limits<float>::quiet_NaN();
        auto out = Silence<float>(2, 128);
        ASSERT_EQ(switched.host->Process(in, out, 128), kResultOk);
    }
    ASSERT_EQ(switched.host->SetActive(false), kResultOk);
    ASSERT_EQ(Arrange(*switched.host, 1), kResultOk);
    ASSERT_EQ(switched.host->SetActive(true), kResultOk);
    // Then quiet mono blocks (about -30 dB) in both.
    for (int block = 0; block < 8; ++block) {
        auto in = Noise<float>(1, 128, static_cast<unsigned>(block + 20));
        for (float& x : in[0])
            x *= 0.06f;
        auto inCopy = in;
        auto out = Silence<float>(1, 128);
        auto outMono = Silence<float>(1, 128);
        ASSERT_EQ(switched.host->Process(in, out, 128), kResultOk);
        ASSERT_EQ(mono.host->Process(inCopy, outMono, 128), kResultOk);
    }
    EXPECT_EQ(switched.plugin->ParameterAt(11)->Value(), mono.plugin->ParameterAt(11)->Value());
    const double target = switched.plugin->InputLevelDetector().TargetGain;
    EXPECT_EQ(target, mono.plugin->InputLevelDetector().TargetGain);
    EXPECT_GT(target, 1.0); // quiet input is raised
}

// ---- Bypass across set-up ----

TEST(HostAbuse, SetUpKeepsTheBypassWhereverItCameFrom) {
    for (bool fromState : {false, true}) {
        SCOPED_TRACE(fromState ? "bypassed by a state" : "bypassed by the host's parameter");
        Instance made = Make();
        ASSERT_TRUE(made.host->Prepare(44100, 64, kSample32, 2));
        if (fromState) {
            auto state = made.host->SaveState();
            state[state.size() - 4] = 1;
            ASSERT_EQ(made.host->RestoreState(state), kResultOk);
        } else {
            made.host->Queue(kBypassId, 1.0);
            auto in = Noise<float>(2, 64, 1);
            auto out = Silence<float>(2, 64);
            ASSERT_EQ(made.host->Process(in, out, 64), kResultOk);
        }
        ASSERT_EQ(made.host->Setup(kSample32, 64, 48000), kResultOk);
        EXPECT_EQ(made.host->Controller()->getParamNormalized(kBypassId), 1.0);
        auto in = Noise<float>(2, 64, 2);
        auto out = Silence<float>(2, 64);
        ASSERT_EQ(made.host->Process(in, out, 64), kResultOk);
        EXPECT_EQ(out, in); // still passed through
        const auto saved = made.host->SaveState();
        EXPECT_EQ(saved[saved.size() - 4], 1);
    }
}

// ---- States that are refused ----

TEST(HostAbuse, ARefusedStateChangesNothing) {
    const auto good = DistinctState();
    std::vector<std::pair<std::string, std::vector<unsigned char>>> refused;
    for (std::size_t cut : {5, 60, 200, 400, 600, 880})
        refused.push_back({"JSON cut at " + std::to_string(cut), {good.begin(), good.begin() + static_cast<long>(cut)}});
    {
        // A parameter chunk of 23 values holding only 10, and one cut inside a value.
        std::vector<unsigned char> chunk(4 + 8 * 10);
        const std::int32_t count = 23;
        std::memcpy(chunk.data(), &count, 4);
        for (int i = 0; i < 10; ++i) {
            const double value = 5.0;
            std::memcpy(chunk.data() + 4 + 8 * i, &value, 8);
        }
        refused.push_back({"parameter chunk cut short", chunk});
        chunk.resize(chunk.size() - 3);
        refused.push_back({"parameter chunk cut inside a value", chunk});
    }
    for (bool controller : {false, true}) {
        for (const auto& [name, bytes] : refused) {
            SCOPED_TRACE(testing::Message() << name << (controller ? " (setComponentState)" : " (setState)"));
            Instance made = Make();
            ASSERT_TRUE(made.host->Prepare(44100, 64, kSample32, 2));
            made.host->Queue(kBypassId, 1.0);
            made.host->Queue(3, 0.7);
            auto in = Noise<float>(2, 64, 1);
            auto out = Silence<float>(2, 64);
            ASSERT_EQ(made.host->Process(in, out, 64), kResultOk);
            const auto before = HostValues(*made.host);
            vst3layer::MemoryStream stream(bytes);
            const tresult result = controller ? made.host->Controller()->setComponentState(&stream)
                                              : made.host->Component()->setState(&stream);
            EXPECT_NE(result, kResultOk);
            EXPECT_EQ(HostValues(*made.host), before);
        }
    }
}

// ---- What the host is told about every parameter ----

// How a parameter's text stands for the value the plug-in acts on.
enum class Shown {
    Entry,         // a list: the display text of the entry
    Exact,         // the number itself (whole hertz, percent or decibels)
    WholeDecibels, // a shelf gain: shown in whole decibels, toward zero, while it acts unrounded
    Tenths,        // a trim: shown to a tenth of a decibel while it acts unrounded
};

// What the plug-in makes of a parameter: the engine value it drives, or for
// the three settings that no engine value holds, what the plug-in reads them
// by (the automatic level and the link read value >= 0.5, the readouts hide
// their controls).
using Heard = double (*)(const ZarvikVeltaro&);

double ReadAtLeastHalf(const ZarvikVeltaro& plugin, ParameterIndex index) {
    return plugin.ParameterAt(Index(index))->Value() >= 0.5 ? 1.0 : 0.0;
}

// For every parameter, at normalised values across the travel: the host's
// plain value (normalizedParamToPlain) acts exactly as the normalised value
// the host sent, the host's text and the plug-in's own text say that value,
// and the way back (plainParamToNormalized) lands on the same sound.
TEST(HostAbuse, EveryTextAndPlainValueSaysWhatTheEngineDoes) {
    using P = ParameterIndex;
    struct Row {
        P index;
        Heard heard;
        Shown shown;
        double backTolerance; // a value that acts unrounded may come back an ulp off
    };
    const Row rows[] = {
        {P::LowShelfFreq, [](const ZarvikVeltaro& z) { return z.Engine().LowShelfFreqSmoother.Target; }, Shown::Exact, 0},
        {P::LowShelfGain, [](const ZarvikVeltaro& z) { return z.Engine().LowShelfGainSmoother.Target; }, Shown::WholeDecibels, 1e-12},
        {P::Eq1Freq, [](const ZarvikVeltaro& z) { return z.Engine().Eq1FreqSmoother.Target; }, Shown::Exact, 0},
        {P::Eq1Gain, [](const ZarvikVeltaro& z) { return z.Engine().Eq1GainSmoother.Target; }, Shown::Exact, 0},
        {P::Eq1Q, [](const ZarvikVeltaro& z) { return z.Engine().Eq1QFactor; }, Shown::Entry, 0},
        {P::Eq2Freq, [](const ZarvikVeltaro& z) { return z.Engine().Eq2FreqSmoother.Target; }, Shown::Exact, 0},
        {P::Eq2Gain, [](const ZarvikVeltaro& z) { return z.Engine().Eq2GainSmoother.Target; }, Shown::Exact, 0},
        {P::Eq2Q, [](const ZarvikVeltaro& z) { return z.Engine().Eq2QFactor; }, Shown::Entry, 0},
        {P::HighShelfFreq, [](const ZarvikVeltaro& z) { return z.Engine().HighShelfFreqSmoother.Target; }, Shown::Exact, 0},
        {P::HighShelfGain, [](const ZarvikVeltaro& z) { return z.Engine().HighShelfGainSmoother.Target; }, Shown::WholeDecibels, 1e-12},
        {P::HighPassOn, [](const ZarvikVeltaro& z) { return z.Engine().HighPassEnabled ? 1.0 : 0.0; }, Shown::Entry, 0},
        {P::InputGain, [](const ZarvikVeltaro& z) { return z.Engine().InputTrimLinear; }, Shown::Tenths, 1e-12},
        {P::OutputGain, [](const ZarvikVeltaro& z) { return z.Engine().OutputTrimLinear; }, Shown::Tenths, 1e-12},
        {P::AnalogSaturationOn, [](const ZarvikVeltaro& z) { return z.Engine().SaturationEnabled ? 1.0 : 0.0; }, Shown::Entry, 0},
        {P::SaturationAmount, [](const ZarvikVeltaro& z) { return z.Engine().SaturationDrive; }, Shown::Exact, 0},
        {P::EqActive, [](const ZarvikVeltaro& z) { return z.Engine().EqDisabled ? 0.0 : 1.0; }, Shown::Entry, 0},
        {P::AnalogNoiseOn, [](const ZarvikVeltaro& z) { return z.Engine().HissEnabled ? 1.0 : 0.0; }, Shown::Entry, 0},
        {P::HissLevel, [](const ZarvikVeltaro& z) { return z.Engine().HissLevelLinear; }, Shown::Exact, 0},
        {P::AutoInputLevel, [](const ZarvikVeltaro& z) { return ReadAtLeastHalf(z, P::AutoInputLevel); }, Shown::Entry, 0},
        {P::LinkOutputToInput, [](const ZarvikVeltaro& z) { return ReadAtLeastHalf(z, P::LinkOutputToInput); }, Shown::Entry, 0},
        {P::LowPassFreq, [](const ZarvikVeltaro& z) { return z.Engine().LowPassFreqHz; }, Shown::Exact, 0},
        {P::HighPassFreq, [](const ZarvikVeltaro& z) { return z.Engine().HighPassFreqHz; }, Shown::Exact, 0},
        {P::Readouts, [](const ZarvikVeltaro& z) { return z.Editor()->ControlAt(z.ReadoutIndexes()[0])->IsHidden() ? 0.0 : 1.0; }, Shown::Entry, 0},
    };
    static_assert(std::size(rows) == kParameterCount);
    auto in = Silence<float>(2, 16);
    auto out = Silence<float>(2, 16);
    for (const Row& row : rows) {
        Instance made = Make();
        ASSERT_TRUE(made.host->Prepare(44100, 16, kSample32, 2));
        IEditController* controller = made.host->Controller();
        const auto id = static_cast<ParamID>(Index(row.index));
        IParameter& parameter = *made.plugin->ParameterAt(Index(row.index));
        for (int step = 0; step <= 200; ++step) {
            const double x = step / 200.0;
            SCOPED_TRACE(testing::Message() << parameter.Name() << " at " << x);
            made.host->Queue(id, x);
            ASSERT_EQ(made.host->Process(in, out, 16), kResultOk);
            const double heard = row.heard(*made.plugin);
            const double stored = parameter.Value();

            // The host's plain value, given to the plug-in, is heard the same.
            const double plain = controller->normalizedParamToPlain(id, x);
            parameter.SetValue(plain);
            made.plugin->ParameterChanged(Index(row.index), ChangeSource::Host);
            EXPECT_EQ(row.heard(*made.plugin), heard) << "plain " << plain;
            parameter.SetValue(stored);
            made.plugin->ParameterChanged(Index(row.index), ChangeSource::Host);

            // The host's text says that plain value, and so does the plug-in's
            // own text of what it stored (its editor's caption).
            String128 text16{};
            ASSERT_EQ(controller->getParamStringByValue(id, x, text16), kResultOk);
            const std::string text = Utf8(text16);
            char own[IParameter::kTextSize];
            parameter.FormatValue(stored, false, own, true);
            EXPECT_EQ(text, own);
            switch (row.shown) {
            case Shown::Entry:
                EXPECT_EQ(plain, std::trunc(plain));
                EXPECT_EQ(text, parameter.ValueText(static_cast<std::int32_t>(plain)));
                break;
            case Shown::Exact:
                EXPECT_EQ(std::stod(text), plain) << text;
                break;
            case Shown::WholeDecibels:
                EXPECT_EQ(std::stod(text), std::trunc(plain)) << text;
                break;
            case Shown::Tenths:
                EXPECT_NEAR(std::stod(text), plain, 0.05 + 1e-9) << text;
                break;
            }

            // The way back lands on the same sound.
            made.host->Queue(id, controller->plainParamToNormalized(id, plain));
            ASSERT_EQ(made.host->Process(in, out, 16), kResultOk);
            EXPECT_NEAR(row.heard(*made.plugin), heard, row.backTolerance * std::fabs(heard)) << "plain " << plain;
        }
    }
}

// ---- Set-up limits ----

TEST(HostAbuse, SetUpRefusesSizesAndRatesBeyondItsLimitsAndKeepsThePreviousOne) {
    Instance made = Make();
    ASSERT_EQ(made.host->Setup(kSample32, 512, 48000), kResultOk);
    struct Case {
        int32 maxBlock;
        double rate;
        bool accepted;
    };
    const Case cases[] = {
        {std::numeric_limits<int32>::max(), 44100, false},
        {IEffectBase::kMaxBlockFrames + 1, 44100, false},
        {IEffectBase::kMaxBlockFrames, 44100, true},
        {512, 1.0, false},
        {512, 3.0, false},
        {512, IEffectBase::kMinSampleRate - 1, false},
        {512, IEffectBase::kMinSampleRate, true},
        {512, IEffectBase::kMaxSampleRate, true},
        {512, IEffectBase::kMaxSampleRate + 1, false},
        {1024, 96000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxBlock << " frames at " << c.rate << " Hz");
        const double rate = made.plugin->SampleRate();
        const std::int32_t block = made.plugin->BlockSize();
        const int engineRate = made.plugin->Engine().SamplingRate;
        const tresult result = made.host->Setup(kSample32, c.maxBlock, c.rate);
        if (c.accepted) {
            EXPECT_EQ(result, kResultOk);
            EXPECT_EQ(made.plugin->SampleRate(), c.rate);
            EXPECT_EQ(made.plugin->BlockSize(), c.maxBlock);
        } else {
            EXPECT_EQ(result, kInvalidArgument);
            EXPECT_EQ(made.plugin->SampleRate(), rate);
            EXPECT_EQ(made.plugin->BlockSize(), block);
            EXPECT_EQ(made.plugin->Engine().SamplingRate, engineRate);
        }
    }
}

// ---- Process calls that do not fit the set-up ----

TEST(HostAbuse, ACallOfAnotherSampleSizeTouchesNoBuffer) {
    Instance made = Make();
    ASSERT_TRUE(made.host->Prepare(44100, 64, kSample64, 2));
    auto in = Noise<float>(2, 64, 1);
    auto out = Silence<float>(2, 64, 7.0f);
    // Vst3TestHost::Process builds 32-bit process data for float buffers.
    EXPECT_NE(made.host->Process(in, out, 64), kResultOk);
    EXPECT_EQ(out, Silence<float>(2, 64, 7.0f));
    EXPECT_EQ(in, Noise<float>(2, 64, 1));
}

TEST(HostAbuse, OutputsThatCarryAudioAreNotFlaggedSilent) {
    Instance made = Make();
    ASSERT_TRUE(made.host->Prepare(44100, 64, kSample32, 2));
    auto in = Noise<float>(2, 64, 1);
    auto out = Silence<float>(2, 64);
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    AudioBusBuffers inBus{};
    AudioBusBuffers outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = inputs;
    outBus.channelBuffers32 = outputs;
    outBus.silenceFlags = ~0ull; // stale flags from the host's last use of the bus
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = 64;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    ASSERT_EQ(made.host->Process(data), kResultOk);
    EXPECT_EQ(outBus.silenceFlags, 0u);
}

TEST(HostAbuse, ASecondInitializeWithoutAContextRegistersNothing) {
    auto* plugin = CreatePluginObject();
    ASSERT_NE(plugin, nullptr);
    auto component = vst3layer::InterfacePtr<IComponent>::adopt(dynamic_cast<ZarvikVeltaro*>(plugin));
    auto controller = vst3layer::queryInterfaceOf<IEditController>(component.get());
    ASSERT_EQ(component->initialize(nullptr), kResultOk);
    EXPECT_EQ(component->initialize(nullptr), kResultFalse);
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(controller->getParameterCount(), 25);
    EXPECT_EQ(component->terminate(), kResultOk);
}

} // namespace
