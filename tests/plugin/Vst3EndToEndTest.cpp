// The equaliser as a VST 3 host sees it: the built bundle loaded through
// GetPluginFactory, and (where the test must count allocations) the same
// object created in this process, driven only through its VST 3 interfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "NoiseBuffers.h"
#include "PluginCreation.h"
#include "Vst3TestHost.h"
#include "ZarvikVeltaro.h"

namespace {

using testsupport::Utf8;
using testsupport::Vst3TestHost;
using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr ParamID kPresetId = 0x70727374; // 'prst'
constexpr ParamID kBypassId = 0x62706173; // 'bpas'
// These IDs match the host list below: Input Gain is 11, Output Gain 12, and Link output to input
// 19.
constexpr ParamID kInputGain = 11;
constexpr ParamID kOutputGain = 12;
constexpr ParamID kLink = 19;

// The class made in this process, where a test must see inside it.
std::unique_ptr<Vst3TestHost> InProcess() {
    // Creates the plug-in object in this process instead of loading the bundle, so allocation
    // counting and calls through IEffectBase reach this very object.
    return Vst3TestHost::InProcess(dynamic_cast<ZarvikVeltaro*>(CreatePluginObject()));
}

// Loads the built bundle and returns null when that fails, so callers ASSERT on the result. A
// failing Initialize is reported, but the host is still returned.
std::unique_ptr<Vst3TestHost> LoadInitialized() {
    auto host = Vst3TestHost::FromBundle(ZARVIKVELTARO_BUNDLE);
    if (host) {
        EXPECT_EQ(host->Initialize(), kResultOk);
    }
    return host;
}

template <typename Sample>
std::vector<std::vector<Sample>> Noise(int channels, int frames, unsigned seed) {
    // Buffers are indexed as channel first, then frame; the template argument picks float or
    // double samples.
    return testsupport::NoiseBuffers<Sample>(channels, frames, seed);
}

struct ExpectedParameter {
    ParamID id;
    const char* title;
    const char* units;
    int32 stepCount;
    double defaultNormalised; // on the parameter's own (shaped) travel
    double minimum; // plain, through normalizedParamToPlain
    double maximum;
    int32 flags;
};

TEST(ZarvikVeltaroVst3, HostSeesTwentyFiveParametersInOrder) {
    // Rows follow host order, with Preset and Bypass first and then IDs 0 to 22, so the row for ID
    // n is at index n + 2. High Pass defaults to (19/180)^(1/2.4), where 19/180 = (39 - 20)/(200 -
    // 20); the checks below map that point of the curved travel back to 39 Hz.
    const ExpectedParameter expected[] = {
        {kPresetId, "Preset", "", 1, 0, 0, 1, 0x8000},
        {kBypassId, "Bypass", "", 1, 0, 0, 1, 0x10009},
        {0, "Low Shelf Freq", "Hz", 0, 0, 35, 700, 1},
        {1, "Low Shelf Gain", "dB", 0, 0.5, -15, 15, 1},
        {2, "EQ1 Freq", "Hz", 0, 0, 150, 3000, 1},
        {3, "EQ1 Gain", "dB", 0, 0.5, -15, 15, 1},
        {4, "EQ1 Q", "", 2, 0.5, 0, 2, 9},
        {5, "EQ2 Freq", "Hz", 0, 0, 400, 8000, 1},
        {6, "EQ2 Gain", "dB", 0, 0.5, -15, 15, 1},
        {7, "EQ2 Q", "", 2, 0.5, 0, 2, 9},
        {8, "High Shelf Freq", "Hz", 0, 0, 750, 15000, 1},
        {9, "High Shelf Gain", "dB", 0, 0.5, -15, 15, 1},
        {10, "High Pass on/off", "", 1, 0, 0, 1, 9},
        {11, "Input Gain", "dB", 0, 0.5, -30, 30, 1},
        {12, "Output Gain", "dB", 0, 0.5, -30, 30, 1},
        {13, "Analog saturation on/off", "", 1, 1, 0, 1, 9},
        {14, "Saturation amount", "%", 0, 0, 100, 400, 1},
        {15, "EQ active", "", 1, 1, 0, 1, 9},
        {16, "Analog noise on/off", "", 1, 1, 0, 1, 9},
        {17, "Hiss level", "dB", 0, 0, -100, -70, 1},
        {18, "Auto input level", "", 1, 0, 0, 1, 9},
        {19, "Link output to input", "", 1, 1, 0, 1, 9},
        {20, "Low Pass Freq.", "Hz", 0, 1, 2000, 20000, 1},
        {21, "High Pass Freq.", "Hz", 0, std::pow(19.0 / 180.0, 1.0 / 2.4), 20, 200, 1},
        {22, "Readouts", "", 1, 0, 0, 1, 9},
    };
    auto host = LoadInitialized();
    ASSERT_TRUE(host);
    IEditController* controller = host->Controller();
    ASSERT_EQ(controller->getParameterCount(), 25);
    for (int32 i = 0; i < 25; ++i) {
        const ExpectedParameter& e = expected[i];
        SCOPED_TRACE(e.title);
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, e.id);
        EXPECT_EQ(Utf8(info.title), e.title);
        EXPECT_EQ(Utf8(info.units), e.units);
        EXPECT_EQ(info.stepCount, e.stepCount);
        EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, e.defaultNormalised);
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, e.flags);
        // The Preset row has only its info checked, not its conversions.
        if (e.id != kPresetId) {
            EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(e.id, 0.0), e.minimum);
            EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(e.id, 1.0), e.maximum);
        }
    }
    // The host's conversions follow the curved travel of the frequencies, so a
    // host that resets High Pass Freq. to its default lands on 39 Hz, and the
    // value it shows is the value the plug-in uses.
    ParameterInfo highPass{};
    // Index 23 is the row for ID 21, High Pass Freq., because of the two leading rows.
    ASSERT_EQ(controller->getParameterInfo(23, highPass), kResultOk);
    // A fresh instance sits at its defaults, so its current normalised value must equal the host
    // default.
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(21), highPass.defaultNormalizedValue);
    EXPECT_NEAR(controller->normalizedParamToPlain(21, highPass.defaultNormalizedValue), 39.0, 1e-9);
    // Converting 120 Hz to normalised and back through the curve must give 120 within 1e-9.
    EXPECT_NEAR(controller->normalizedParamToPlain(21, controller->plainParamToNormalized(21, 120.0)), 120.0, 1e-9);
    String128 typed{};
    // Builds the UTF-16 string "120" by widening each ASCII character; the remaining zeros from
    // the {} initialiser end the string.
    for (int k = 0; k < 3; ++k)
        typed[k] = static_cast<char16_t>("120"[k]);
    ParamValue fromText = -1.0;
    ASSERT_EQ(controller->getParamValueByString(21, typed, fromText), kResultOk);
    // Parsing the typed "120" must land on the same normalised value as converting 120 Hz
    // directly.
    EXPECT_NEAR(fromText, controller->plainParamToNormalized(21, 120.0), 1e-12);
    // Every parameter's host default is the value a fresh instance holds.
    for (int32 i = 2; i < 25; ++i) {
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        EXPECT_NEAR(info.defaultNormalizedValue, controller->getParamNormalized(info.id), 1e-12) << i;
    }
    String128 text{};
    // EQ1 Q has two steps and so three positions; normalised 0.5 is the middle one, displayed as
    // "Medium".
    ASSERT_EQ(controller->getParamStringByValue(4, 0.5, text), kResultOk);
    EXPECT_EQ(Utf8(text), "Medium");
}

TEST(ZarvikVeltaroVst3, OneRootUnitAndTheFactoryPresetList) {
    auto host = LoadInitialized();
    ASSERT_TRUE(host);
    IUnitInfo* units = host->Units();
    EXPECT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.id, 0);
    EXPECT_EQ(unit.parentUnitId, -1);
    EXPECT_EQ(Utf8(unit.name), "Root Unit");
    EXPECT_EQ(unit.programListId, -1);
    EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);

    // The list count reads 0, yet index 0 still returns the factory list with one program named
    // "-". Both answers are what the host is expected to see.
    EXPECT_EQ(units->getProgramListCount(), 0);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(list.id, static_cast<int32>(kPresetId));
    EXPECT_EQ(Utf8(list.name), "Factory Presets");
    EXPECT_EQ(list.programCount, 1);
    String128 name{};
    ASSERT_EQ(units->getProgramName(static_cast<int32>(kPresetId), 0, name), kResultOk);
    EXPECT_EQ(Utf8(name), "-");
}

TEST(ZarvikVeltaroVst3, DefaultStateIsTheJsonRecordAndTheBypassWord) {
    auto host = LoadInitialized();
    ASSERT_TRUE(host);
    const std::vector<unsigned char> state = host->SaveState();
    // 896 is a 4-byte length word, 888 characters of text, and a 4-byte bypass word.
    ASSERT_EQ(state.size(), 896u);
    std::int32_t length = 0;
    std::memcpy(&length, state.data(), 4);
    EXPECT_EQ(length, 888);
    // Bytes 4 to 891 are the text. The rfind at position 0 below is a starts-with check.
    const std::string text(state.begin() + 4, state.begin() + 892);
    EXPECT_EQ(text.rfind(R"({"params":[{"name":"Low Shelf Freq","value":35.0},)", 0), 0u) << text;
    EXPECT_NE(text.find(R"({"name":"Readouts","value":0.0}],"version":"2.1.2"})"), std::string::npos) << text;
    // The last 4 bytes form the bypass word, which is 0 for a fresh instance.
    EXPECT_EQ(std::vector<unsigned char>(state.begin() + 892, state.end()), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(ZarvikVeltaroVst3, StateRoundTripCarriesValuesAndBypass) {
    auto source = LoadInitialized();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->Prepare(44100, 256, kSample32, 2));
    auto in = Noise<float>(2, 256, 1);
    auto out = in;
    source->Queue(3, 0.8);          // EQ1 Gain 9 dB
    source->Queue(20, 0.5);         // Low Pass Freq.
    source->Queue(kLink, 0.0);      // link off, so OutputGain keeps its own value
    // 0.25 on the -30 to 30 dB travel is -15 dB.
    source->Queue(kOutputGain, 0.25);
    source->Queue(kBypassId, 1.0);
    ASSERT_EQ(source->Process(in, out, 256), kResultOk);
    const std::vector<unsigned char> state = source->SaveState();
    // With bypass set to 1, the trailing word reads 1 in little-endian order.
    ASSERT_EQ(std::vector<unsigned char>(state.end() - 4, state.end()), (std::vector<unsigned char>{1, 0, 0, 0}));

    auto target = LoadInitialized();
    ASSERT_TRUE(target);
    ASSERT_EQ(target->RestoreState(state), kResultOk);
    // IDs 0 to 22 cover every parameter except Preset and Bypass; bypass is checked on the next
    // line.
    for (ParamID id = 0; id < 23; ++id)
        EXPECT_EQ(target->Controller()->getParamNormalized(id), source->Controller()->getParamNormalized(id)) << id;
    EXPECT_EQ(target->Controller()->getParamNormalized(kBypassId), 1.0);
    // Saved again, the target must produce the same bytes, text and bypass word together.
    EXPECT_EQ(target->SaveState(), state);
}

TEST(ZarvikVeltaroVst3, OutputGainFollowsInputGainExceptUnderAutomation) {
    auto host = LoadInitialized();
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->Prepare(48000, 128, kSample32, 2));
    IEditController* controller = host->Controller();
    auto in = Noise<float>(2, 128, 2);
    auto out = in;
    host->Queue(kInputGain, 0.7); // +12 dB from the host
    ASSERT_EQ(host->Process(in, out, 128), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(kInputGain), 0.7, 1e-12);
    EXPECT_EQ(controller->getParamNormalized(kOutputGain), 0.5); // still 0 dB

    // A restore gives back the saved OutputGain: the link is not applied again.
    std::vector<unsigned char> state = host->SaveState();
    // Restores the instance's own saved state. The link is on by default, yet Output Gain must
    // stay at the saved 0 dB instead of following Input Gain's +12 dB.
    ASSERT_EQ(host->RestoreState(state), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(kOutputGain), 0.5); // still 0 dB
}

TEST(ZarvikVeltaroVst3, EditorChangesOfInputGainMoveOutputGainWithoutTellingTheHost) {
    auto host = InProcess();
    ASSERT_TRUE(host);
    ASSERT_EQ(host->Initialize(), kResultOk);
    host->ConnectHandler();
    // Casts to the plug-in's own interface to reach SetParameterFromGUI, which no VST 3 interface
    // offers a host.
    auto* plugin = dynamic_cast<IEffectBase*>(host->Component());
    ASSERT_NE(plugin, nullptr);
    // 0.7 on the -30 to 30 dB travel is +12 dB.
    plugin->SetParameterFromGUI(static_cast<std::int32_t>(kInputGain), 0.7);
    // Output Gain moves to 0.3, which is -12 dB: an editor change of Input Gain moves Output Gain
    // by the opposite amount.
    EXPECT_NEAR(host->Controller()->getParamNormalized(kOutputGain), 0.3, 1e-12);
    // The handler records edits reported to the host, and none of them may name Output Gain.
    for (const auto& entry : host->Handler().entries())
        EXPECT_NE(entry.id, kOutputGain);
}

// Renders 8 blocks of noise through a fresh instance with the given changes
// sent before the first block.
std::vector<std::vector<float>> RenderWith(const std::vector<std::pair<ParamID, double>>& settings) {
    auto host = LoadInitialized();
    EXPECT_TRUE(host && host->Prepare(44100, 256, kSample32, 2));
    if (!host)
        return {};
    // For each channel, the eight 256-frame outputs are appended into one 2048-sample vector.
    std::vector<std::vector<float>> result(2);
    for (int block = 0; block < 8; ++block) {
        // The block number is the seed, so every render with the same settings is fed the same
        // sequence of seeds.
        auto in = Noise<float>(2, 256, static_cast<unsigned>(block));
        auto out = in;
        // Changes go out only with block 0; later blocks carry none.
        if (block == 0)
            for (const auto& [id, value] : settings)
                host->Queue(id, value);
        EXPECT_EQ(host->Process(in, out, 256), kResultOk);
        for (int c = 0; c < 2; ++c)
            result[static_cast<std::size_t>(c)].insert(result[static_cast<std::size_t>(c)].end(), out[static_cast<std::size_t>(c)].begin(), out[static_cast<std::size_t>(c)].end());
    }
    return result;
}

TEST(ZarvikVeltaroVst3, BandwidthAtOnePointNineSoundsLikeMedium) {
    const std::pair<ParamID, double> boost{3, 0.9}; // EQ1 Gain +12 dB
    // 0.5 on EQ1 Q's 0 to 2 range is plain 1, "Medium", and 0.95 is plain 1.9, which must render
    // exactly like Medium. Only 1.0, plain 2, may sound different.
    const auto medium = RenderWith({boost, {4, 0.5}});
    const auto onePointNine = RenderWith({boost, {4, 0.95}});
    const auto narrow = RenderWith({boost, {4, 1.0}});
    EXPECT_EQ(onePointNine, medium);
    EXPECT_NE(narrow, medium);
}

TEST(ZarvikVeltaroVst3, ThirtyTwoAndSixtyFourBitProcessingAgree) {
    auto single = LoadInitialized();
    auto twice = LoadInitialized();
    ASSERT_TRUE(single && twice);
    ASSERT_TRUE(single->Prepare(44100, 512, kSample32, 2));
    ASSERT_TRUE(twice->Prepare(44100, 512, kSample64, 2));
    for (int block = 0; block < 6; ++block) {
        auto in32 = Noise<float>(2, 512, static_cast<unsigned>(block));
        auto in64 = Noise<double>(2, 512, static_cast<unsigned>(block));
        std::vector<std::vector<float>> out32(2, std::vector<float>(512));
        std::vector<std::vector<double>> out64(2, std::vector<double>(512));
        // Both instances receive the changes at block 1, so block 0 compares default settings and
        // the later blocks compare the changed ones.
        if (block == 1) {
            for (Vst3TestHost* host : {single.get(), twice.get()}) {
                host->Queue(9, 1.0);  // High Shelf Gain +15 dB
                host->Queue(10, 1.0); // high-pass on
            }
        }
        ASSERT_EQ(single->Process(in32, out32, 512), kResultOk);
        ASSERT_EQ(twice->Process(in64, out64, 512), kResultOk);
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t i = 0; i < 512; ++i)
                ASSERT_EQ(out32[c][i], static_cast<float>(out64[c][i])) << "block " << block << " channel " << c << " frame " << i;
    }
}

TEST(ZarvikVeltaroVst3, SixtyFourBitInPlaceAndOutOfPlaceGiveTheSameOutput) {
    auto outOfPlace = LoadInitialized();
    auto inPlace = LoadInitialized();
    ASSERT_TRUE(outOfPlace && inPlace);
    ASSERT_TRUE(outOfPlace->Prepare(48000, 300, kSample64, 2));
    ASSERT_TRUE(inPlace->Prepare(48000, 300, kSample64, 2));
    for (int block = 0; block < 5; ++block) {
        auto in = Noise<double>(2, 300, static_cast<unsigned>(block));
        auto shared = in;
        std::vector<std::vector<double>> out(2, std::vector<double>(300));
        ASSERT_EQ(outOfPlace->Process(in, out, 300), kResultOk);
        // Passing the same vector as input and output makes the two buffers alias.
        ASSERT_EQ(inPlace->Process(shared, shared, 300), kResultOk);
        EXPECT_EQ(shared, out) << "block " << block;
        // The output must differ from a freshly generated buffer with the same seed, so the
        // equality above is not just two copies of unprocessed noise.
        EXPECT_NE(out, Noise<double>(2, 300, static_cast<unsigned>(block)));
    }
}

TEST(ZarvikVeltaroVst3, AMonoArrangementProcessesOneChannel) {
    auto host = LoadInitialized();
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->Prepare(44100, 128, kSample32, 1));
    auto in = Noise<float>(1, 128, 5);
    // The output is prefilled with 9.0 so that any sample the plug-in leaves unwritten is caught.
    std::vector<std::vector<float>> out(1, std::vector<float>(128, 9.0f));
    ASSERT_EQ(host->Process(in, out, 128), kResultOk);
    for (float x : out[0])
        ASSERT_TRUE(std::isfinite(x) && x != 9.0f);
}

TEST(ZarvikVeltaroVst3, TheProcessPathAllocatesNothing) {
    for (int32 sampleSize : {kSample32, kSample64}) {
        SCOPED_TRACE(sampleSize);
        auto host = InProcess();
        ASSERT_TRUE(host);
        ASSERT_EQ(host->Initialize(), kResultOk);
        ASSERT_TRUE(host->Prepare(44100, 512, sampleSize, 2));
        auto in32 = Noise<float>(2, 512, 3);
        auto in64 = Noise<double>(2, 512, 3);
        auto out32 = in32;
        auto out64 = in64;
        // The same changes with every block (queueing allocates nothing).
        auto process = [&] {
            host->Queue(18, 1.0); // auto input level on: the plug-in moves InputGain and, linked, OutputGain
            host->Queue(1, 0.9);
            host->Queue(21, 0.4);
            host->Queue(4, 1.0);
            host->Queue(kBypassId, 0.0);
            return sampleSize == kSample32 ? host->Process(in32, out32, 512) : host->Process(in64, out64, 512);
        };
        // The first block runs before the probe is created, so allocations made once on first use
        // are not counted.
        ASSERT_EQ(process(), kResultOk);
        testsupport::AllocationProbe probe;
        for (int block = 0; block < 8; ++block)
            process();
        // Only the eight blocks run after the probe was created are counted, and they must
        // allocate nothing.
        EXPECT_EQ(probe.Count(), 0u);
    }
}

} // namespace
