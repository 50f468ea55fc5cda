// The built AAX and VST 3 modules, each loaded by its own host, render the
// same audio to the bit for the same settings and input (single precision,
// whole blocks: an AAX host's buffers always have their set length), also
// for blocks the AAX wrapper has to process in pieces.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>
#include <filesystem>

#include "AaxPlugin.h"
#include "AaxSession.h"
#include "AudioStreams.h"
#include "CommandRun.h"
#include "ParameterPlan.h"
#include "PluginInstance.h"
#include "RenderOptions.h"
#include "RenderSession.h"

namespace {

namespace fs = std::filesystem;

// The samples of a float WAV, interleaved (the file's header holds a time
// stamp, so files are compared by their samples, not their bytes).
std::vector<float> Samples(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

struct Case {
    const char* name;
    std::vector<std::string> arguments;
};

class CrossFormat : public ::testing::TestWithParam<Case> {};

TEST_P(CrossFormat, SameAudioToTheBit) {
    render::Options options;
    std::string error;
    ASSERT_TRUE(render::parseArguments(GetParam().arguments, options, error)) << error;
    const testsupport::TemporaryFolder folder("zv-crossformat");
    const fs::path vst3Out = folder / "vst3.wav";
    const fs::path aaxOut = folder / "aax.wav";
    {
        render::PluginInstance plugin(ZARVIKVELTARO_VST3);
        auto source = render::makeTestSignal(options.rate, options.seconds, options.channels);
        const auto changes = render::planChanges(options, plugin, source->rate(), source->frames());
        render::AudioFileSink sink(vst3Out.string(), source->rate(), source->channels(), false);
        render::SessionSettings settings;
        settings.blockSize = options.blockSize;
        render::runSession(plugin, *source, &sink, changes, settings);
        sink.close();
    }
    {
        ::testing::internal::CaptureStdout(); // the diagnostic lines
        auto source = render::makeTestSignal(options.rate, options.seconds, options.channels);
        aaxrender::AaxPlugin plugin(ZARVIKVELTARO_AAX, source->channels(), static_cast<float>(source->rate()));
        const auto changes = aaxrender::planAaxChanges(options, plugin, source->rate(), source->frames());
        render::AudioFileSink sink(aaxOut.string(), source->rate(), source->channels(), false);
        aaxrender::AaxSessionSettings settings;
        settings.blockSize = options.blockSize;
        aaxrender::runAaxSession(plugin, *source, &sink, changes, settings);
        sink.close();
        ::testing::internal::GetCapturedStdout();
    }
    const auto vst3 = Samples(vst3Out);
    EXPECT_GT(vst3.size(), 1000u);
    EXPECT_TRUE(SameBits(vst3, Samples(aaxOut)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CrossFormat,
    ::testing::Values(
        Case{"Defaults", {"--seconds", "1", "--block", "441"}},
        Case{"MonoAt48k", {"--seconds", "0.5", "--block", "480", "--channels", "1", "--rate", "48000",
                           "--set", "High Pass on/off=1", "--set", "EQ2 Freq=2000", "--set", "EQ2 Gain=-9"}},
        Case{"AutomatedStereo", {"--seconds", "2", "--block", "490", "--set", "Low Shelf Gain=6", "--set",
                                 "EQ1 Q=Narrow", "--set", "Input Gain=-3.5@0.5", "--set", "Auto input level=on",
                                 "--set", "Link output to input=0", "--set", "Saturation amount=250@1.2"}},
        Case{"Bypassed", {"--seconds", "0.5", "--block", "441", "--bypass"}},
        // Longer than the AAX wrapper's scratch buffers: processed in pieces.
        Case{"LongBlocks",
             {"--seconds", "4", "--block", "100000", "--rate", "50000", "--set", "Low Shelf Gain=6"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

} // namespace
