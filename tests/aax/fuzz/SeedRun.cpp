// Where libFuzzer is not linked (the GCC builds), the chunk harness runs as an
// ordinary test: once over a few built-in inputs (the default state, cut
// short, with lying sizes, under a foreign identifier, and random bytes) and
// once over every committed seed (tests/fuzz/seeds/aax_chunk), in file-name
// order. A broken check aborts the harness, and with it the test; these tests
// also hold the harness itself to account: each input must really have
// reached SetChunk and been taken or refused as expected, and a taken seed
// must leave the values it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ChunkFuzzer.h"
#include "ParameterIndex.h"
#include "ZarvikVeltaro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using aaxchunkfuzz::Outcome;

std::vector<std::uint8_t> Input(std::uint8_t identifier, std::uint8_t sizeMode, std::uint8_t cut,
                                const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> input(3 + data.size());
    input[0] = identifier;
    input[1] = sizeMode;
    input[2] = cut;
    std::copy(data.begin(), data.end(), input.begin() + 3);
    return input;
}

// Runs one input; the tally must have moved by exactly that input.
Outcome Feed(const std::vector<std::uint8_t>& input) {
    const aaxchunkfuzz::Tally before = aaxchunkfuzz::Counts();
    EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
    const aaxchunkfuzz::Tally& after = aaxchunkfuzz::Counts();
    const int accepted = after.last == Outcome::Accepted ? 1 : 0;
    const int refused = after.last == Outcome::Refused ? 1 : 0;
    EXPECT_EQ(after.accepted, before.accepted + accepted);
    EXPECT_EQ(after.refused, before.refused + refused);
    return after.last;
}

double Value(ParameterIndex parameter) { return aaxchunkfuzz::Plugin().ParameterAt(Index(parameter))->Value(); }

using Values = std::vector<std::pair<ParameterIndex, double>>;

// The simulated host answers each value a restore reports with an update of
// its normalised copy; the restored values still come back to the bit.
void ExpectValues(const Values& values) {
    for (const auto& [parameter, value] : values)
        EXPECT_EQ(Value(parameter), value) << "parameter " << Index(parameter);
}

const Values kDefaults = {{ParameterIndex::LowShelfFreq, 35.0}, {ParameterIndex::LowShelfGain, 0.0},
                          {ParameterIndex::Eq1Gain, 0.0},       {ParameterIndex::Eq2Gain, 0.0},
                          {ParameterIndex::HighShelfGain, 0.0}, {ParameterIndex::InputGain, 0.0},
                          {ParameterIndex::OutputGain, 0.0},    {ParameterIndex::HighPassFreq, 39.0}};

TEST(AaxChunkFuzzSeeds, EveryBuiltInInputKeepsTheInvariants) {
    ZarvikVeltaro plugin;
    IStateChunk state;
    ASSERT_TRUE(plugin.SerializeState(state));
    const std::vector<std::uint8_t> saved(state.Bytes(), state.Bytes() + state.Length());

    // The default state under each size mode and identifier: only the exact
    // size under the plug-in's own identifier is a state.
    for (std::uint8_t mode = 0; mode < 4; ++mode) {
        for (std::uint8_t identifier = 0; identifier < 2; ++identifier) {
            SCOPED_TRACE(testing::Message() << "size mode " << int(mode) << ", identifier " << int(identifier));
            const bool taken = mode == 0 && identifier == 0;
            EXPECT_EQ(Feed(Input(identifier, mode, 200, saved)), taken ? Outcome::Accepted : Outcome::Refused);
            if (taken)
                ExpectValues(kDefaults);
        }
    }
    EXPECT_EQ(Feed(Input(0, 0, 0, std::vector<std::uint8_t>(saved.begin(), saved.begin() + 400))), Outcome::Refused);

    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        std::vector<std::uint8_t> bytes(random() % 600);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        const Outcome outcome =
            Feed(Input(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), 9, bytes));
        EXPECT_NE(outcome, Outcome::TooShort) << i;
    }

    const aaxchunkfuzz::Tally before = aaxchunkfuzz::Counts();
    EXPECT_EQ(Feed({}), Outcome::TooShort); // too short to mean anything
    EXPECT_EQ(Feed({0, 0}), Outcome::TooShort);
    EXPECT_EQ(aaxchunkfuzz::Counts().accepted + aaxchunkfuzz::Counts().refused, before.accepted + before.refused);
}

TEST(AaxChunkFuzzSeeds, EveryCommittedSeedIsReplayedWithItsOutcome) {
    struct Seed {
        Outcome outcome;
        Values values; // what a taken seed leaves
    };
    const std::map<std::string, Seed> named = {
        {"default", {Outcome::Accepted, kDefaults}},
        // The output link is on, yet the saved output gain comes back as saved:
        // a restore does not apply the link again.
        {"link-on-odd-gains",
         {Outcome::Accepted,
          {{ParameterIndex::LowShelfGain, 2.5},
           {ParameterIndex::Eq1Gain, -4.7},
           {ParameterIndex::Eq2Gain, 11.2},
           {ParameterIndex::HighShelfGain, -14.9},
           {ParameterIndex::InputGain, 7.3},
           {ParameterIndex::OutputGain, 3.0},
           {ParameterIndex::LinkOutputToInput, 1.0}}}},
        {"wrong-identifier", {Outcome::Refused, {}}},
        {"size-shorter-than-data", {Outcome::Refused, {}}},
        {"size-negative", {Outcome::Refused, {}}},
        {"size-zero", {Outcome::Refused, {}}},
        {"bad-json-unclosed", {Outcome::Refused, {}}},
    };

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(AAX_CHUNK_SEEDS))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::size_t namedRun = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream stream(file, std::ios::binary);
        ASSERT_TRUE(stream);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                              std::istreambuf_iterator<char>());
        const Outcome outcome = Feed(bytes);
        const auto seed = named.find(file.filename().string());
        if (seed == named.end()) {
            EXPECT_NE(outcome, Outcome::TooShort); // a kept finding
            continue;
        }
        ++namedRun;
        EXPECT_EQ(outcome, seed->second.outcome);
        ExpectValues(seed->second.values);
    }
    EXPECT_EQ(namedRun, named.size()); // no seed of the table is missing
}

} // namespace
