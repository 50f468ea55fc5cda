// The aax-host command run from the outside against the built AAX bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CommandRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCommand;
using testsupport::ShellQuoted;

const std::string kCommand = testsupport::ShellQuoted(AAX_HOST_EXECUTABLE);

std::string Host(const std::string& arguments) {
    return kCommand + " --plugin " + ShellQuoted(ZARVIKVELTARO_AAX) + " " + arguments;
}

TEST(AaxHostTool, CommandLineErrorsAndTheParameterList) {
    EXPECT_EQ(RunCommand(kCommand + " --help").exitCode, 0);
    EXPECT_EQ(RunCommand(Host("--precision 64")).exitCode, 2);
    for (const char* block : {"0", "65537"}) {
        const auto refused = RunCommand(Host(std::string("--seconds 0.1 --block ") + block));
        EXPECT_EQ(refused.exitCode, 2) << block;
        EXPECT_NE(refused.output.find("from 1 to 65536,"), std::string::npos) << refused.output;
    }
    EXPECT_EQ(RunCommand(Host("--seconds 0.1 --set 'Nope=1'")).exitCode, 2);
    EXPECT_EQ(RunCommand(Host("--seconds 0.1 --set 'EQ1 Q=Tight'")).exitCode, 2);
    EXPECT_EQ(RunCommand(Host("--seconds 0.1 --set 'EQ1 Q=1@5'")).exitCode, 2);
    EXPECT_EQ(RunCommand(kCommand + " --plugin /nonexistent.aaxplugin --seconds 0.1").exitCode,
              4);
    const auto list = RunCommand(Host("--list"));
    ASSERT_EQ(list.exitCode, 0) << list.output;
    EXPECT_NE(list.output.find("***** inputs 1 *****\n***** inputs 2 *****\n"), std::string::npos);
    EXPECT_NE(list.output.find("\"\"\tMaster Bypass\tbypass\t2\tyes"), std::string::npos);
    EXPECT_NE(list.output.find("\"23\"\tReadouts\toff\t2"), std::string::npos);
}

TEST(AaxHostTool, StateOutThenInKeepsTheSettingsAndPrintsOneAttachLinePerBlock) {
    const testsupport::TemporaryFolder scratch("zv-aax-host");
    const fs::path& folder = scratch.Path();
    const std::string state = (folder / "state.bin").string();
    const auto saved = RunCommand(Host("--seconds 0.1 --block 1000 --set 'Low Shelf Gain=6' --state-out " +
                                       ShellQuoted(state)));
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    std::size_t lines = 0;
    for (std::size_t at = saved.output.find("attach input buffers: 0 - 2\n"); at != std::string::npos;
         at = saved.output.find("attach input buffers: 0 - 2\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 5u); // 4410 frames in blocks of 1000
    EXPECT_EQ(fs::file_size(state), 892u);
    const std::string state2 = (folder / "state2.bin").string();
    const auto restored = RunCommand(Host("--seconds 0.1 --state-in " + ShellQuoted(state) + " --state-out " +
                                          ShellQuoted(state2) + " --out " + ShellQuoted((folder / "o.wav").string())));
    ASSERT_EQ(restored.exitCode, 0) << restored.output;
    std::ifstream a(state, std::ios::binary), b(state2, std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
    EXPECT_TRUE(fs::exists(folder / "o.wav"));
    {
        std::ofstream junk(state, std::ios::binary | std::ios::trunc);
        junk << "junk";
    }
    EXPECT_EQ(RunCommand(Host("--seconds 0.1 --state-in " + ShellQuoted(state))).exitCode, 4);
}

TEST(AaxHostTool, ChangeTimesMustLieInsideTheAudio) {
    // 0.1 s of the test signal at 44100 Hz: frames 0 to 4409.
    const struct {
        const char* setting;
        int exitCode;
    } cases[] = {
        {"EQ1 Gain=5@1e15", 2}, {"EQ1 Gain=5@1e300", 2}, {"EQ1 Gain=5@0.1", 2},
        {"EQ1 Gain=5@0.0999", 0}, {"EQ1 Gain=5@0", 0},
    };
    for (const auto& c : cases) {
        const auto result = RunCommand(Host("--seconds 0.1 --set " + ShellQuoted(c.setting)));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.setting << "\n" << result.output;
        if (c.exitCode == 2) {
            EXPECT_NE(result.output.find("past the end of the audio"), std::string::npos) << result.output;
        }
    }
}

// A state file is read up to 1 MiB, the largest chunk the plug-in accepts;
// what is no regular file of that size is a file problem, not the plug-in's.
TEST(AaxHostTool, AStateInThatIsNoStateSizedFileIsAFileProblem) {
    const testsupport::TemporaryFolder folder("zv-aax-host");
    const auto saved = RunCommand(Host("--seconds 0.1 --set 'EQ1 Gain=4' --state-out " +
                                       ShellQuoted((folder / "good.state").string())));
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::string state = testsupport::FileBytes(folder / "good.state");
    // The plug-in reads its own record and ignores what follows it.
    std::ofstream(folder / "mebibyte.state", std::ios::binary) << state << std::string(1048576 - state.size(), '\0');
    std::ofstream(folder / "larger.state", std::ios::binary) << state << std::string(1048577 - state.size(), '\0');
    fs::create_directory(folder / "folder.state");
    const struct {
        std::string stateIn;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {(folder / "mebibyte.state").string(), 0, "realtime factor"},
        {(folder / "larger.state").string(), 3, "more than 1048576 bytes"},
        {(folder / "folder.state").string(), 3, "folder"},
        {"/dev/zero", 3, "more than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        // The time limit keeps an unbounded read from taking the machine's memory.
        const auto result = RunCommand("timeout 60 env " + Host("--seconds 0.1 --state-in " + ShellQuoted(c.stateIn)));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.stateIn << "\n" << result.output;
        EXPECT_NE(result.output.find(c.mentions), std::string::npos) << c.stateIn << "\n" << result.output;
    }
}

// Either output failing while the other names a file that exists: the run
// fails and the existing file keeps its bytes.
TEST(AaxHostTool, AFailedOutputLeavesEveryNamedFileAsItWas) {
    const testsupport::TemporaryFolder folder("zv-aax-host");
    const fs::path existing = folder / "existing";
    const std::string missing = (folder / "no" / "such" / "file").string();
    const struct {
        std::string out, stateOut;
    } cases[] = {
        {"/dev/full", existing.string()},
        {existing.string(), "/dev/full"},
        {missing, existing.string()},
        {existing.string(), missing},
    };
    for (const auto& c : cases) {
        std::ofstream(existing, std::ios::binary) << "what was there before";
        const auto result = RunCommand(Host("--seconds 0.1 --out " + ShellQuoted(c.out) + " --state-out " +
                                            ShellQuoted(c.stateOut)));
        EXPECT_EQ(result.exitCode, 3) << c.out << " " << c.stateOut << "\n" << result.output;
        EXPECT_TRUE(testsupport::FileBytes(existing) == "what was there before") << c.out << " " << c.stateOut;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            EXPECT_EQ(entry.path().filename().string().find("render-partial"), std::string::npos) << entry.path();
    }
}

// The plain value a state saved by aax-host holds for the parameter called
// name: the state is a 4-byte length, then JSON text with one
// {"name":...,"value":...} element per parameter. NaN when it holds none.
double SavedValue(const std::string& state, const std::string& name) {
    const std::string element = "{\"name\":\"" + name + "\",\"value\":";
    const auto at = state.find(element, 4);
    return at == std::string::npos ? std::nan("") : std::strtod(state.c_str() + at + element.size(), nullptr);
}

// --set reads its value as strictly as render does: a whole finite number
// within the range (with or without the unit), a display text or a step
// number; anything else is a bad command line, not a value the parameter's
// text reading makes something of.
TEST(AaxHostTool, SetValuesAreReadStrictlyAndSavedAsGiven) {
    const testsupport::TemporaryFolder folder("zv-aax-host");
    const std::string state = (folder / "state.bin").string();
    const struct {
        const char* setting;
        int exitCode;
        const char* mentions; // refused: besides the argument itself
        const char* parameter; // accepted: the parameter and the value saved
        double saved;
    } cases[] = {
        {"EQ1 Gain=nan", 2, "takes a plain number from -15 to 15", "", 0},
        {"EQ1 Gain=inf", 2, "takes a plain number", "", 0},
        {"EQ1 Gain=16", 2, "16 is outside the range of 'EQ1 Gain' (-15 to 15)", "", 0},
        {"EQ1 Gain=-15.5", 2, "-15.5 is outside the range of 'EQ1 Gain' (-15 to 15)", "", 0},
        {"EQ1 Gain=0x10", 2, "takes a plain number", "", 0},
        {"EQ1 Gain=5x", 2, "takes a plain number", "", 0},
        {"EQ1 Gain= 5", 2, "takes a plain number", "", 0},
        {"EQ1 Gain=5 ", 2, "takes a plain number", "", 0},
        {"EQ1 Gain=5  dB", 2, "takes a plain number", "", 0},
        {"Low Pass Freq.=1999", 2, "(2000 to 20000)", "", 0},
        {"EQ1 Q=Tight", 2, "display texts or a step number from 0 to 2", "", 0},
        {"EQ1 Q=3", 2, "3 is outside the range of 'EQ1 Q' (0 to 2)", "", 0},
        {"EQ1 Gain=5", 0, "", "EQ1 Gain", 5},
        {"EQ1 Gain=+5", 0, "", "EQ1 Gain", 5},
        {"EQ1 Gain=5dB", 0, "", "EQ1 Gain", 5},
        {"EQ1 Gain=5 dB", 0, "", "EQ1 Gain", 5},
        {"EQ1 Gain=-15", 0, "", "EQ1 Gain", -15},
        {"EQ1 Gain=15", 0, "", "EQ1 Gain", 15},
        {"Low Pass Freq.=2000", 0, "", "Low Pass Freq.", 2000},
        {"Saturation amount=250%", 0, "", "Saturation amount", 250},
        {"EQ1 Q=Narrow", 0, "", "EQ1 Q", 2},
        {"EQ1 Q=2", 0, "", "EQ1 Q", 2},
        {"EQ1 Q=0", 0, "", "EQ1 Q", 0},
        {"High Pass on/off=on", 0, "", "High Pass on/off", 1},
        {"High Pass on/off=1", 0, "", "High Pass on/off", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        std::filesystem::remove(state);
        const auto result =
            RunCommand(Host("--seconds 0.01 --set " + ShellQuoted(c.setting) + " --state-out " + ShellQuoted(state)));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        if (c.exitCode != 0) {
            EXPECT_NE(result.output.find("--set '" + std::string(c.setting) + "'"), std::string::npos) << result.output;
            EXPECT_NE(result.output.find(c.mentions), std::string::npos) << result.output;
            EXPECT_FALSE(fs::exists(state));
        } else {
            EXPECT_NEAR(SavedValue(testsupport::FileBytes(state), c.parameter), c.saved, 1e-9);
        }
    }
}

} // namespace
