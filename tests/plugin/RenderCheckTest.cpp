// The render tool against the built bundle, run from the outside like a user
// runs it.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ShellQuoted;
using RunResult = testsupport::CommandResult;

// Without namePlugin the tool finds its default plug-in, the bundle built
// beside it. shellPrefix comes first on the command line.
RunResult Render(const std::vector<std::string>& arguments, bool namePlugin = true,
                 const std::string& shellPrefix = "") {
    std::string command = shellPrefix + testsupport::ShellQuoted(RENDER_EXECUTABLE);
    if (namePlugin)
        command.append(" --plugin ").append(ShellQuoted(ZARVIKVELTARO_BUNDLE));
    return testsupport::RunCommand(testsupport::WithArguments(command, arguments));
}

std::vector<float> ReadSamples(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr)
        return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

class RenderCheck : public ::testing::Test {
protected:
    testsupport::TemporaryFolder scratch{"zv-render-check"};
    const fs::path folder = scratch.Path();
};

TEST_F(RenderCheck, ListsTheTwentyFiveParameters) {
    const RunResult result = Render({"--list"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("25 parameters"), std::string::npos) << result.output;
    std::istringstream lines(result.output);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u) << result.output;
    EXPECT_EQ(rows[0], "1886548852\tPreset\t\t0\t0\t1\t1\t0x8000");
    EXPECT_EQ(rows[1], "1651532147\tBypass\t\t0\t0\t1\t1\t0x10009");
    EXPECT_EQ(rows[2], "0\tLow Shelf Freq\tHz\t35\t35\t700\t0\t0x1");
    EXPECT_EQ(rows[6], "4\tEQ1 Q\t\t1\t0\t2\t2\t0x9");
    EXPECT_EQ(rows[17], "15\tEQ active\t\t1\t0\t1\t1\t0x9");
    EXPECT_EQ(rows[23], "21\tHigh Pass Freq.\tHz\t39\t20\t200\t0\t0x1");
    EXPECT_EQ(rows[24], "22\tReadouts\t\t0\t0\t1\t1\t0x9");
}

TEST_F(RenderCheck, TheDefaultPluginIsTheBuiltBundle) {
    const RunResult result = Render({"--list"}, false);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.rfind("# ZarvikVeltaro (", 0), 0u) << result.output;
    EXPECT_NE(result.output.find("25 parameters"), std::string::npos) << result.output;
}

TEST_F(RenderCheck, ASetChangesTheOutput) {
    const std::vector<std::string> signal{"--seconds", "0.5", "--rate", "44100"};
    auto render = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> arguments = signal;
        arguments.insert(arguments.end(), {"--out", (folder / name).string()});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const RunResult result = Render(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("realtime factor"), std::string::npos) << result.output;
        return ReadSamples(folder / name);
    };
    const std::vector<float> plain = render("plain.wav", {});
    const std::vector<float> again = render("again.wav", {});
    const std::vector<float> boosted = render("boosted.wav", {"--set", "EQ1 Gain=12", "--set", "EQ1 Q=Narrow"});
    ASSERT_EQ(plain.size(), 2u * 22050u);
    EXPECT_EQ(again, plain); // the engine, hiss included, is deterministic
    ASSERT_EQ(boosted.size(), plain.size());
    EXPECT_NE(boosted, plain);
}

TEST_F(RenderCheck, NonFiniteInputSamplesAreHeardAsSilence) {
    // A stereo file of a quiet tone with a NaN, an infinity and a value too
    // large for a 32-bit sample.
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
    std::vector<double> samples(2 * 4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2 * std::sin(0.05 * static_cast<double>(i / 2));
    samples[101] = std::nan("");
    samples[2000] = INFINITY;
    samples[3001] = 1e300;
    const fs::path in = folder / "in.wav";
    SNDFILE* file = sf_open(in.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    sf_writef_double(file, samples.data(), 4410);
    sf_close(file);

    const RunResult result = Render({"--in", in.string(), "--out", (folder / "out.wav").string()});
    EXPECT_EQ(result.exitCode, 5) << result.output;
    EXPECT_NE(result.output.find("3 non-finite input samples"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("and 0 non-finite output samples"), std::string::npos) << result.output;
    const std::vector<float> out = ReadSamples(folder / "out.wav");
    ASSERT_EQ(out.size(), samples.size());
    for (float x : out)
        ASSERT_TRUE(std::isfinite(x));
    EXPECT_GT(std::fabs(out[out.size() - 2]), 0.0f); // both channels still sound at the end
    EXPECT_GT(std::fabs(out[out.size() - 9]), 0.0f);
}

// Each of the three outputs failing in turn while the others name files that
// exist: the run fails and every named file keeps its bytes, the picture
// included, whether the failing output was refused by a device when put in
// place or could not be written at all (a full disk, a missing folder).
TEST_F(RenderCheck, AFailedOutputLeavesEveryNamedFileAsItWas) {
    const std::string& kept = testsupport::kExistingFile;
    const std::string missing = (folder / "no" / "such" / "folder" / "x").string();
    const struct {
        const char* name;
        std::string out, stateOut, picture; // kept: an existing file; "": not named
        const char* shellPrefix = "";
    } cases[] = {
        {"audio to a full device", "/dev/full", kept, kept},
        {"state to a full device", kept, "/dev/full", kept},
        {"picture to a full device", kept, kept, "/dev/full"},
        {"picture into a missing folder", kept, kept, missing},
        // The picture is about 120 kB, the state under 1 kB: only the picture
        // outgrows the 80 blocks a file may hold (40 KiB in the 512-byte
        // blocks of dash, which runs the command; 80 KiB in bash's).
        {"a full disk under the picture", "", kept, kept, "trap '' XFSZ; ulimit -f 80; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--seconds", "0.1"};
        const std::vector<fs::path> existing = testsupport::NameOutputs(
            folder, {{"--out", c.out}, {"--state-out", c.stateOut}, {"--editor-png", c.picture}}, arguments);
        // A private display of the tool's own, as in a headless build.
        const RunResult result = Render(arguments, true, c.shellPrefix + std::string("env -u DISPLAY "));
        EXPECT_EQ(result.exitCode, 3) << result.output;
        testsupport::ExpectNamedFilesKeptAndEmpty(folder, existing);
    }
}

} // namespace
