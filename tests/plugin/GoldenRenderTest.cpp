// Golden renders: whole-plug-in renders through the VST 3 interfaces in 64-bit
// samples, each kept as one hash of its output bits in golden_renders.txt.
// Any change to the sound changes a hash. When a change of the sound is
// meant, regenerate the file on purpose and commit it with the change:
//
//   ZV_REGENERATE_GOLDEN=1 build/release/bin/golden_render_tests
//   (or: cmake --build build/release --target regenerate-golden-renders)
//
// The hash is FNV-1a (64-bit) over the eight little-endian bytes of every
// output sample, frame by frame, channel 0 first: it depends on nothing but
// the samples' bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ParameterIndex.h"
#include "PluginCreation.h"
#include "Vst3TestHost.h"
#include "ZarvikVeltaro.h"

namespace {

using testsupport::Vst3TestHost;
using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr ParamID kBypassId = 0x62706173; // 'bpas'

class Fnv1a {
public:
    void Add(double sample) {
        auto bits = std::bit_cast<std::uint64_t>(sample);
        for (int byte = 0; byte < 8; ++byte) { // little-endian, whatever the machine
            hash_ ^= bits & 0xFFu;
            hash_ *= 0x100000001B3ull;
            bits >>= 8;
        }
    }
    std::string Hex() const {
        std::ostringstream text;
        text << std::hex;
        text.width(16);
        text.fill('0');
        text << hash_;
        return text.str();
    }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// A host parameter change: a normalised value, sent at an offset inside the
// block it belongs to. The values are chosen so that plain values come out
// exactly (dyadic fractions of linear ranges, whole hertz on the curved ones).
struct Change {
    ParamID id;
    double normalised;
    int32 offset = 0;
};

ParamID Id(ParameterIndex p) { return static_cast<ParamID>(Index(p)); }

// Every section at work, the saturation at 250 % (a drive other than 1), both
// bands at the given bandwidth (0 Wide, 0.5 Medium, 1 Narrow).
std::vector<Change> EverySection(double bandwidth) {
    using P = ParameterIndex;
    return {
        {Id(P::LowShelfFreq), 0.5},       {Id(P::LowShelfGain), 0.75},   {Id(P::Eq1Freq), 0.5},
        {Id(P::Eq1Gain), 0.625},          {Id(P::Eq1Q), bandwidth},      {Id(P::Eq2Freq), 0.625},
        {Id(P::Eq2Gain), 0.25},           {Id(P::Eq2Q), bandwidth},      {Id(P::HighShelfFreq), 0.75},
        {Id(P::HighShelfGain), 0.375},    {Id(P::HighPassOn), 1.0},      {Id(P::LinkOutputToInput), 0.0},
        {Id(P::InputGain), 0.5625},       {Id(P::OutputGain), 0.46875},  {Id(P::AnalogSaturationOn), 1.0},
        {Id(P::SaturationAmount), 0.5},   {Id(P::EqActive), 1.0},        {Id(P::AnalogNoiseOn), 1.0},
        {Id(P::HissLevel), 0.5},          {Id(P::LowPassFreq), 0.875},   {Id(P::HighPassFreq), 0.5},
    };
}

std::vector<Change> With(std::vector<Change> changes, std::initializer_list<Change> more) {
    changes.insert(changes.end(), more);
    return changes;
}

struct TimedChange {
    int block;
    Change change;
};

struct GoldenCase {
    const char* name;
    double rate;
    int32 channels;
    std::vector<int32> blocks; // block lengths, repeated until frames are rendered
    int frames;
    double level; // input scale: 1 is about -10 dBFS, 0.01 about -50 dBFS
    std::vector<Change> settings; // sent with the first block
    std::vector<TimedChange> automation = {};
};

// Host automation inside blocks: gains, frequencies, bandwidths, switches,
// the drive and the bypass move at offsets other than 0.
std::vector<TimedChange> MidBlockAutomation() {
    using P = ParameterIndex;
    return {
        {3, {Id(P::Eq1Gain), 0.875, 97}},       {3, {Id(P::HighShelfFreq), 0.25, 200}},
        {7, {Id(P::InputGain), 0.4375, 5}},     {7, {Id(P::Eq2Q), 1.0, 31}},
        {7, {Id(P::Eq2Q), 0.0, 32}},            {12, {Id(P::SaturationAmount), 1.0, 60}},
        {12, {Id(P::HighPassOn), 0.0, 1}},      {16, {Id(P::LowShelfGain), 0.0, 150}},
        {20, {kBypassId, 1.0, 70}},             {24, {kBypassId, 0.0, 10}},
        {24, {Id(P::EqActive), 0.0, 80}},       {30, {Id(P::EqActive), 1.0, 3}},
        {30, {Id(P::LowPassFreq), 0.5, 90}},    {36, {Id(P::Eq1Freq), 1.0, 120}},
    };
}

std::vector<GoldenCase> Cases() {
    using P = ParameterIndex;
    const Change autoLevelOn{Id(P::AutoInputLevel), 1.0};
    return {
        {"44100-stereo-every-section-medium", 44100, 2, {512}, 44100, 1.0, EverySection(0.5)},
        {"44100-mono-every-section-wide", 44100, 1, {256}, 44100, 1.0, EverySection(0.0)},
        {"48000-stereo-every-section-narrow", 48000, 2, {480}, 48000, 1.0, EverySection(1.0)},
        {"48000-mono-every-section-medium-400-percent", 48000, 1, {512}, 48000, 1.0,
         With(EverySection(0.5), {{Id(P::SaturationAmount), 1.0}})},
        {"44100-stereo-auto-level-quiet-input", 44100, 2, {512}, 88200, 0.01,
         {autoLevelOn, {Id(P::LinkOutputToInput), 0.0}}},
        {"48000-mono-auto-level-quiet-input-every-section", 48000, 1, {1024}, 96000, 0.01,
         With(EverySection(0.0), {autoLevelOn, {Id(P::LinkOutputToInput), 1.0}})},
        {"44100-stereo-automation-mid-block", 44100, 2, {512, 301, 17, 1, 256}, 44100, 1.0, EverySection(0.5),
         MidBlockAutomation()},
        {"48000-mono-automation-mid-block", 48000, 1, {333, 512, 64}, 48000, 1.0, EverySection(1.0),
         MidBlockAutomation()},
    };
}

// The test signal: a low and a high tone over noise from a fixed generator,
// different in the two channels.
double Input(int channel, int frame, double rate, std::uint32_t& noise) {
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
    const double t = frame / rate;
    const double hz = channel == 0 ? 220.0 : 3150.0;
    return 0.3 * std::sin(2.0 * std::numbers::pi * hz * t) + 0.2 * white;
}

// Renders one case through a freshly created, initialised and prepared
// instance and returns the hash of its output.
std::string Render(const GoldenCase& c) {
    const auto made = Vst3TestHost::InProcess(dynamic_cast<ZarvikVeltaro*>(CreatePluginObject()));
    if (!made)
        return {};
    Vst3TestHost& host = *made;
    int32 maxBlock = 0;
    for (int32 b : c.blocks)
        maxBlock = std::max(maxBlock, b);
    EXPECT_EQ(host.Initialize(), kResultOk);
    EXPECT_TRUE(host.Prepare(c.rate, maxBlock, kSample64, c.channels));

    Fnv1a hash;
    double peak = 0.0;
    bool finite = true;
    std::uint32_t noise[2] = {1u, 2u};
    std::vector<std::vector<double>> in(static_cast<std::size_t>(c.channels));
    std::vector<std::vector<double>> out(static_cast<std::size_t>(c.channels));
    int frame = 0;
    for (int block = 0; frame < c.frames; ++block) {
        const int32 frames = std::min(c.blocks[static_cast<std::size_t>(block) % c.blocks.size()], c.frames - frame);
        for (int ch = 0; ch < c.channels; ++ch) {
            in[ch].resize(static_cast<std::size_t>(frames));
            out[ch].assign(static_cast<std::size_t>(frames), 0.0);
            for (int i = 0; i < frames; ++i)
                in[ch][i] = c.level * Input(ch, frame + i, c.rate, noise[ch]);
        }
        if (block == 0)
            for (const Change& s : c.settings)
                host.Queue(s.id, s.normalised, s.offset);
        for (const TimedChange& t : c.automation)
            if (t.block == block)
                host.Queue(t.change.id, t.change.normalised, std::min(t.change.offset, frames - 1));
        EXPECT_EQ(host.Process(in, out, frames), kResultOk);
        for (int i = 0; i < frames; ++i)
            for (int ch = 0; ch < c.channels; ++ch) {
                hash.Add(out[ch][i]);
                peak = std::max(peak, std::fabs(out[ch][i]));
                finite = finite && std::isfinite(out[ch][i]);
            }
        frame += frames;
    }
    // A golden hash of silence or of NaN would pin nothing worth keeping.
    EXPECT_TRUE(finite) << c.name;
    EXPECT_GT(peak, 0.1 * c.level) << c.name << " is all but silent";
    return hash.Hex();
}

std::map<std::string, std::string> ReadGolden() {
    std::map<std::string, std::string> hashes;
    std::ifstream file(GOLDEN_RENDERS_FILE);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, hash;
        if (fields >> name >> hash)
            hashes[name] = hash;
    }
    return hashes;
}

void WriteGolden(const std::map<std::string, std::string>& hashes) {
    std::ofstream file(GOLDEN_RENDERS_FILE, std::ios::trunc);
    file << "# Golden renders of tests/plugin/GoldenRenderTest.cpp: case name, then FNV-1a (64-bit)\n"
            "# over the little-endian bytes of every 64-bit output sample, frame by frame,\n"
            "# channel 0 first. Regenerate only when a change of the sound is meant:\n"
            "#   ZV_REGENERATE_GOLDEN=1 build/release/bin/golden_render_tests\n";
    for (const GoldenCase& c : Cases())
        if (const auto it = hashes.find(c.name); it != hashes.end())
            file << it->first << ' ' << it->second << '\n';
    ASSERT_TRUE(file.good()) << "cannot write " << GOLDEN_RENDERS_FILE;
}

bool Regenerating() {
    const char* flag = std::getenv("ZV_REGENERATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

// The case's name is all a test listing needs to show.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

class GoldenRender : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRender, OutputBitsAreUnchanged) {
    const GoldenCase& c = GetParam();
    const std::string hash = Render(c);
    ASSERT_FALSE(hash.empty());
    std::map<std::string, std::string> golden = ReadGolden();
    if (Regenerating()) {
        golden[c.name] = hash;
        WriteGolden(golden);
        return;
    }
    ASSERT_TRUE(golden.count(c.name)) << c.name << " has no golden hash in " << GOLDEN_RENDERS_FILE;
    EXPECT_EQ(hash, golden[c.name]) << c.name << ": the sound changed (regenerate only if that is meant)";
}

// The same case twice gives the same bits: the renders depend on nothing but
// their inputs (no uninitialised memory, no time, no address).
TEST(GoldenRenderCheck, ARenderIsRepeatable) {
    const GoldenCase c = Cases()[6];
    EXPECT_EQ(Render(c), Render(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRender, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

} // namespace
