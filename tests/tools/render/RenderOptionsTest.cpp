// The render tool's command line.
#include <gtest/gtest.h>

#include "RenderOptions.h"

namespace {

using render::Options;
using render::parseArguments;

// Expects the parse to succeed; a refusal fails the test with the parser's reason but still
// returns the partly filled options.
Options parse(const std::vector<std::string>& arguments) {
    Options options;
    std::string error;
    EXPECT_TRUE(parseArguments(arguments, options, error)) << error;
    return options;
}

TEST(RenderOptions, DefaultsWithoutArguments) {
    const Options options = parse({});
    EXPECT_FALSE(options.inputPath);
    EXPECT_FALSE(options.outputPath);
    EXPECT_FALSE(options.pluginPath);
    EXPECT_EQ(options.precisionBits, 32);
    EXPECT_EQ(options.blockSize, 512);
    EXPECT_EQ(options.rate, 44100);
    EXPECT_EQ(options.seconds, 10.);
    EXPECT_EQ(options.channels, 2);
    // The three flags are checked together, so a failure here does not tell which of them was set.
    EXPECT_FALSE(options.bypass || options.list || options.help);
}

TEST(RenderOptions, ReadsEveryOption) {
    // --rate, --seconds, --channels and --editor-idle are left out here, because the first three
    // are refused together with --in; the test-signal case covers them.
    const Options options =
        parse({"--in", "a.wav", "--out", "b.wav", "--precision", "64", "--block", "1", "--bypass", "--list",
               "--state-in", "s.in", "--state-out", "s.out", "--plugin", "P.vst3", "--set", "Gain=-6",
               "--set", "Mode=Wide@1.25"});
    EXPECT_EQ(*options.inputPath, "a.wav");
    EXPECT_EQ(*options.outputPath, "b.wav");
    EXPECT_EQ(options.precisionBits, 64);
    EXPECT_EQ(options.blockSize, 1);
    EXPECT_TRUE(options.bypass && options.list);
    EXPECT_EQ(*options.stateInPath, "s.in");
    EXPECT_EQ(*options.stateOutPath, "s.out");
    EXPECT_EQ(*options.pluginPath, "P.vst3");
    ASSERT_EQ(options.settings.size(), 2u);
    EXPECT_EQ(options.settings[0].name, "Gain");
    EXPECT_EQ(options.settings[0].value, "-6");
    // A setting without "@" has no time, so seconds stays empty.
    EXPECT_FALSE(options.settings[0].seconds);
    EXPECT_EQ(options.settings[1].name, "Mode");
    EXPECT_EQ(options.settings[1].value, "Wide");
    EXPECT_EQ(*options.settings[1].seconds, 1.25);
}

TEST(RenderOptions, NamesMayHoldBlanksAndTheValueFollowsTheLastEquals) {
    // The value follows the last equals sign and the time follows "@": "a=b=3@0" gives name "a=b",
    // value "3" and time 0.
    const Options options = parse({"--set", "Eq1 Freq=440", "--set", "a=b=3@0"});
    EXPECT_EQ(options.settings[0].name, "Eq1 Freq");
    EXPECT_EQ(options.settings[1].name, "a=b");
    EXPECT_EQ(options.settings[1].value, "3");
    EXPECT_EQ(*options.settings[1].seconds, 0.);
}

TEST(RenderOptions, TestSignalOptions) {
    const Options options = parse({"--rate", "48000", "--seconds", "0.5", "--channels", "1"});
    EXPECT_EQ(options.rate, 48000);
    EXPECT_EQ(options.seconds, 0.5);
    EXPECT_EQ(options.channels, 1);
    // --editor-idle is unset by default; a second parse sets it on its own.
    EXPECT_FALSE(options.editorIdleSeconds);
    EXPECT_EQ(*parse({"--editor-idle", "2.5"}).editorIdleSeconds, 2.5);
}

TEST(RenderOptions, BadCommandLinesAreRefusedWithAReason) {
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{"--loud"}, "unknown argument '--loud'"},
        {{"in.wav"}, "unknown argument 'in.wav'"},
        {{"--in"}, "--in needs a value"},
        {{"--block", "0"}, "--block must be"},
        {{"--block", "12x"}, "--block must be"},
        {{"--block", "2000000"}, "--block must be"},
        {{"--precision", "16"}, "--precision must be 32 or 64"},
        {{"--rate", "44.1"}, "--rate must be"},
        {{"--seconds", "0"}, "--seconds must be"},
        {{"--seconds", "nan"}, "--seconds must be"},
        {{"--editor-idle", "0"}, "--editor-idle must be"},
        {{"--editor-idle", "4000"}, "--editor-idle must be"},
        {{"--channels", "6"}, "--channels must be 1 or 2"},
        {{"--set"}, "--set needs a value"},
        {{"--set", "Gain"}, "NAME=VALUE"},
        {{"--set", "=3"}, "NAME=VALUE"},
        {{"--set", "Gain="}, "missing value"},
        {{"--set", "Gain=1@"}, "seconds"},
        {{"--set", "Gain=1@-2"}, "seconds"},
        {{"--set", "Gain=@1"}, "missing value"},
        {{"--out", "a.wav", "--out", "b.wav"}, "more than once"},
        {{"--in", "a.wav", "--rate", "48000"}, "built-in test signal only"},
        {{"--out", ""}, "--out must be a file name"},
    };
    // Each case must be refused and its error must contain the mentions text, which also labels
    // the failure when a bad line is wrongly accepted.
    for (const auto& c : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(parseArguments(c.arguments, options, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "error was: " << error;
    }
}

// A host format's own block limit is the one checked and the one named.
TEST(RenderOptions, TheBlockLimitIsTheHostsOwn) {
    const struct {
        const char* block;
        int limit;
        bool accepted;
    } cases[] = {
        {"0", 65536, false},       {"65536", 65536, true},      {"65537", 65536, false},
        {"1048576", 1048576, true}, {"1048577", 1048576, false},
    };
    for (const auto& c : cases) {
        Options options;
        std::string error;
        // The fourth argument is the host format's block limit: with 65536, "65536" is accepted
        // and "65537" is refused.
        EXPECT_EQ(parseArguments({"--block", c.block}, options, error, c.limit), c.accepted) << c.block;
        if (!c.accepted) {
            // The trailing comma keeps "from 1 to 65536" from matching as the start of a longer
            // number.
            EXPECT_NE(error.find("from 1 to " + std::to_string(c.limit) + ","), std::string::npos) << error;
        }
    }
}

TEST(RenderOptions, HelpNamesEveryOptionAndTheExitCodes) {
    // Only the presence of each option and of the exit-code section is checked, not the wording
    // around them.
    const std::string usage = render::usageText();
    for (const char* option : {"--in", "--out", "--precision", "--block", "--set", "--bypass", "--state-in",
                               "--state-out", "--plugin", "--list", "--rate", "--seconds", "--channels"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("Exit codes"), std::string::npos);
}

} // namespace
