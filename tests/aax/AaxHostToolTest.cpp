// The aax-host command run from the outside against the built AAX bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "CommandRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunCommand;
using testsupport::ShellQuoted;

// The leak checker of sanitizer builds runs in the host too: the module keeps
// cairo (and pixman under it) loaded, so their load-time blocks stay reachable.
const std::string kCommand = ShellQuoted(AAX_HOST_EXECUTABLE);

std::string Host(const std::string& arguments) {
    return kCommand + " --plugin " + ShellQuoted(ZARVIKVELTARO_AAX) + " " + arguments;
}

TEST(AaxHostTool, CommandLineErrorsAndTheParameterList) {
    EXPECT_EQ(RunCommand(kCommand + " --help").exitCode, 0);
    EXPECT_EQ(RunCommand(Host("--precision 64")).exitCode, 2);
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
    const fs::path folder = fs::temp_directory_path() / ("zv-aax-host-" + std::to_string(::getpid()));
    fs::create_directories(folder);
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
    fs::remove_all(folder);
}

} // namespace
