// Where libFuzzer is not linked (the GCC builds), the chunk harness runs once
// over a few built-in inputs as an ordinary test: the default state, cut
// short, with lying sizes, under a foreign identifier, and random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ZarvikVeltaro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> Input(std::uint8_t identifier, std::uint8_t sizeMode, std::uint8_t cut,
                                const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> input(3 + data.size());
    input[0] = identifier;
    input[1] = sizeMode;
    input[2] = cut;
    std::copy(data.begin(), data.end(), input.begin() + 3);
    return input;
}

TEST(AaxChunkFuzzSeeds, EveryBuiltInInputKeepsTheInvariants) {
    ZarvikVeltaro plugin;
    IStateChunk state;
    ASSERT_TRUE(plugin.SerializeState(state));
    const std::vector<std::uint8_t> saved(state.Bytes(), state.Bytes() + state.Length());
    std::vector<std::vector<std::uint8_t>> inputs;
    for (std::uint8_t mode = 0; mode < 4; ++mode)
        for (std::uint8_t identifier = 0; identifier < 2; ++identifier)
            inputs.push_back(Input(identifier, mode, 200, saved));
    inputs.push_back(Input(0, 0, 0, std::vector<std::uint8_t>(saved.begin(), saved.begin() + 400)));
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        std::vector<std::uint8_t> bytes(random() % 600);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        inputs.push_back(Input(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), 9, bytes));
    }
    inputs.push_back({}); // too short to mean anything
    for (const auto& input : inputs)
        EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0);
}

} // namespace
