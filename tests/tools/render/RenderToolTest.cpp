// The render executable run from the outside against the TestGain bundle.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "OutputCases.h"
#include "TestGainIds.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ShellQuoted;
using RunResult = testsupport::CommandResult;

// Holds a whole file as interleaved doubles. frames() divides by the channel count and is 0 with
// no channels; at() indexes frame*channels+channel, so frame 3, channel 1 of stereo is sample 7.
struct Audio {
    int rate = 0;
    int channels = 0;
    int format = 0;
    std::vector<double> samples;  // interleaved
    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    double at(std::int64_t frame, int channel) const {
        return samples[static_cast<std::size_t>(frame * channels + channel)];
    }
};

// Writes every frame in the format given; when the open fails, ASSERT_NE leaves early with
// libsndfile's last error.
void writeAudio(const fs::path& path, const Audio& audio) {
    SF_INFO info{};
    info.samplerate = audio.rate;
    info.channels = audio.channels;
    info.format = audio.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(sf_writef_double(file, audio.samples.data(), audio.frames()), audio.frames());
    sf_close(file);
}

// Reads a whole file as doubles; when the open fails, the test fails non-fatally and an empty
// Audio with zero rate and channels comes back.
Audio readAudio(const fs::path& path) {
    Audio audio;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr) return audio;
    audio.rate = info.samplerate;
    audio.channels = info.channels;
    audio.format = info.format;
    audio.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_double(file, audio.samples.data(), info.frames);
    sf_close(file);
    return audio;
}

// A float-exact ramp-like signal: every sample is representable as float.
Audio makeInput(int rate, int channels, std::int64_t frames) {
    // Every sample is rounded through float, so a float file holds it exactly and the checks below
    // can compare with exact equality.
    Audio audio{rate, channels, SF_FORMAT_WAV | SF_FORMAT_FLOAT, {}};
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        for (int ch = 0; ch < channels; ++ch) {
            audio.samples.push_back(static_cast<float>(0.5 * std::sin(0.01 * static_cast<double>(frame) + ch)));
        }
    }
    return audio;
}

// Decibels to amplitude: -6 dB gives about 0.5012 and -20 dB gives 0.1.
double gainOf(double db) { return std::pow(10., db / 20.); }

class RenderTool : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return folder / name; }

    // Puts --plugin and the TestGain bundle ahead of the case's arguments; withPlugin false lets a
    // test name its own plug-in or none.
    RunResult run(std::vector<std::string> arguments, bool withPlugin = true) const {
        if (withPlugin) {
            arguments.insert(arguments.begin(), TESTGAIN_BUNDLE);
            arguments.insert(arguments.begin(), "--plugin");
        }
        return testsupport::RunCommand(testsupport::WithArguments(ShellQuoted(RENDER_EXECUTABLE), arguments));
    }

    // scratch must be declared before folder, because folder is initialised from scratch.Path().
    testsupport::TemporaryFolder scratch{"render-test"};
    const fs::path folder = scratch.Path();
};

// Exit code 2 covers both the parser's refusals and settings the plug-in cannot take: an unknown
// title, a value out of range, or a time past the end.
TEST_F(RenderTool, BadCommandLinesExitWithTwoAndSayWhy) {
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{"--frobnicate"}, "unknown argument"},
        {{"--block", "-1"}, "--block"},
        {{"--precision", "48"}, "--precision"},
        {{"--set", "Gain"}, "NAME=VALUE"},
        {{"--set", "Volume=3"}, "no parameter titled 'Volume'"},
        {{"--set", "Gain=13"}, "outside the range"},
        {{"--set", "Polarity=Sideways"}, "does not take the value"},
        {{"--set", "Gain=-6@2", "--seconds", "1"}, "past the end"},
    };
    for (const auto& c : cases) {
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.mentions << "\n" << result.output;
        EXPECT_NE(result.output.find(c.mentions), std::string::npos) << result.output;
    }
}

TEST_F(RenderTool, UnreadableFilesExitWithThree) {
    // Exit code 3 marks file problems: a missing or unreadable input, a missing state file, or an
    // output in a folder that does not exist.
    RunResult result = run({"--in", file("missing.wav").string()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.output.find("missing.wav"), std::string::npos) << result.output;

    std::ofstream(file("garbage.wav")) << "not audio at all";
    result = run({"--in", file("garbage.wav").string()});
    EXPECT_EQ(result.exitCode, 3) << result.output;

    result = run({"--state-in", file("missing.state").string(), "--seconds", "0.1"});
    EXPECT_EQ(result.exitCode, 3) << result.output;

    result = run({"--seconds", "0.1", "--out", (folder / "no" / "such" / "folder.wav").string()});
    EXPECT_EQ(result.exitCode, 3) << result.output;
}

TEST_F(RenderTool, OtherChannelCountsAreRefused) {
    writeAudio(file("three.wav"), makeInput(44100, 3, 100));
    const RunResult result = run({"--in", file("three.wav").string(), "--out", file("out.wav").string()});
    EXPECT_EQ(result.exitCode, 3);
    // A three-channel input is refused before any output is created.
    EXPECT_NE(result.output.find("3 channels; only mono and stereo"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(file("out.wav")));
}

TEST_F(RenderTool, AMissingPluginExitsWithFour) {
    // withPlugin is false so that only the missing bundle is named; exit code 4 marks plug-in
    // problems.
    RunResult result = run({"--plugin", file("Nothing.vst3").string(), "--list"}, false);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.output.find("no plug-in binary"), std::string::npos) << result.output;
}

TEST_F(RenderTool, ListPrintsEveryParameterWithItsRange) {
    const RunResult result = run({"--list"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Tab-separated columns, with the flags written in hexadecimal; each expected row is matched
    // whole, between newlines.
    EXPECT_NE(result.output.find("# id\ttitle\tunits\tdefault\tmin\tmax\tsteps\tflags\n"), std::string::npos);
    EXPECT_NE(result.output.find("\n0\tGain\tdB\t0\t-60\t12\t0\t0x1\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\n1\tPolarity\t\t0\t0\t1\t1\t0x9\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\n1651532147\tBypass\t\t0\t0\t1\t1\t0x10009\n"), std::string::npos)
        << result.output;
}

TEST_F(RenderTool, AFileInGivesAFileOfTheSameShapeThroughThePlugin) {
    // 1001 frames in blocks of 256: the last block is shorter.
    const Audio input = makeInput(48000, 1, 1001);
    writeAudio(file("in.wav"), input);
    const RunResult result =
        run({"--in", file("in.wav").string(), "--out", file("out.wav").string(), "--block", "256", "--set",
             "Gain=-6"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("realtime factor"), std::string::npos) << result.output;
    const Audio output = readAudio(file("out.wav"));
    EXPECT_EQ(output.rate, 48000);
    EXPECT_EQ(output.channels, 1);
    EXPECT_EQ(output.frames(), 1001);
    EXPECT_EQ(output.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    const double gain = gainOf(-6.);
    for (std::int64_t frame = 0; frame < output.frames(); ++frame) {
        // The tool processes in float, so each output sample equals the float rounding of input
        // times gain exactly.
        ASSERT_EQ(output.at(frame, 0), static_cast<float>(input.at(frame, 0) * gain)) << frame;
    }
}

TEST_F(RenderTool, ATimedSetArrivesInItsBlockAtItsOffset) {
    // 300 / 48000 s = 6.25 ms: block 2 of 128 frames (256 .. 383), offset 44.
    const Audio input = makeInput(48000, 2, 1000);
    writeAudio(file("in.wav"), input);
    const RunResult result = run({"--in", file("in.wav").string(), "--out", file("out.wav").string(), "--block",
                                  "128", "--set", "Gain=-20@0.00625"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Audio output = readAudio(file("out.wav"));
    ASSERT_EQ(output.frames(), 1000);
    const double gain = gainOf(-20.);
    for (std::int64_t frame = 0; frame < output.frames(); ++frame) {
        for (int ch = 0; ch < 2; ++ch) {
            const double x = input.at(frame, ch);
            // Exact equality on both sides of frame 300 shows the change lands at offset 44 of its
            // block, not at a block boundary.
            ASSERT_EQ(output.at(frame, ch), frame < 300 ? x : static_cast<float>(x * gain)) << frame;
        }
    }
}

TEST_F(RenderTool, ATextValueAndBypassGoThroughTheQueue) {
    const Audio input = makeInput(44100, 2, 500);
    writeAudio(file("in.wav"), input);
    RunResult result =
        run({"--in", file("in.wav").string(), "--out", file("inverted.wav").string(), "--set", "Polarity=Inverted"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Audio inverted = readAudio(file("inverted.wav"));
    // Inverted polarity negates every sample exactly.
    for (std::size_t i = 0; i < input.samples.size(); ++i) ASSERT_EQ(inverted.samples[i], -input.samples[i]) << i;

    result = run({"--in", file("in.wav").string(), "--out", file("bypassed.wav").string(), "--set", "Gain=-20",
                  "--bypass"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // With --bypass, even a -20 dB gain leaves the samples unchanged.
    EXPECT_EQ(readAudio(file("bypassed.wav")).samples, input.samples);
}

TEST_F(RenderTool, SixtyFourBitPrecisionProcessesAndWritesDoubles) {
    Audio input = makeInput(44100, 1, 300);
    input.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
    // The 1e-12 steps give samples that float cannot hold (sample 100 gains 1e-10), so any 32-bit
    // stage would break the exact comparison below.
    for (std::size_t i = 0; i < input.samples.size(); ++i) input.samples[i] += 1e-12 * static_cast<double>(i);
    writeAudio(file("in.wav"), input);
    const RunResult result = run({"--in", file("in.wav").string(), "--out", file("out.wav").string(), "--precision",
                                  "64", "--set", "Gain=-6"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Audio output = readAudio(file("out.wav"));
    EXPECT_EQ(output.format, SF_FORMAT_WAV | SF_FORMAT_DOUBLE);
    ASSERT_EQ(output.frames(), 300);
    const double gain = gainOf(-6.);
    for (std::int64_t frame = 0; frame < 300; ++frame) {
        ASSERT_EQ(output.at(frame, 0), input.at(frame, 0) * gain) << frame;
    }
}

TEST_F(RenderTool, StateRoundTripsBetweenRuns) {
    const Audio input = makeInput(44100, 2, 400);
    writeAudio(file("in.wav"), input);
    RunResult result = run({"--in", file("in.wav").string(), "--set", "Gain=-12", "--set", "Polarity=Inverted",
                            "--state-out", file("first.state").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The saved state must be exactly the size the test plug-in writes.
    ASSERT_EQ(fs::file_size(file("first.state")), static_cast<std::uintmax_t>(testgain::kStateSize));

    result = run({"--in", file("in.wav").string(), "--out", file("out.wav").string(), "--state-in",
                  file("first.state").string(), "--state-out", file("second.state").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Audio output = readAudio(file("out.wav"));
    // Negative because the restored state carries inverted polarity along with -12 dB; the second
    // run sets nothing itself.
    const double gain = -gainOf(-12.);
    for (std::size_t i = 0; i < input.samples.size(); ++i) {
        ASSERT_EQ(output.samples[i], static_cast<float>(input.samples[i] * gain)) << i;
    }
    std::ifstream first(file("first.state"), std::ios::binary);
    std::ifstream second(file("second.state"), std::ios::binary);
    // Restoring a state and saving it again gives the same bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}),
              std::string(std::istreambuf_iterator<char>(second), {}));
}

TEST_F(RenderTool, ARefusedStateExitsWithFourAndWritesNoOutput) {
    // Four bytes the plug-in refuses: exit code 4, with neither the output nor its render-partial
    // temporary left behind.
    std::ofstream(file("bad.state")) << "TGS1";
    const RunResult result =
        run({"--seconds", "0.1", "--state-in", file("bad.state").string(), "--out", file("out.wav").string()});
    EXPECT_EQ(result.exitCode, 4) << result.output;
    EXPECT_NE(result.output.find("refused the saved state"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(file("out.wav")));
    EXPECT_FALSE(fs::exists(file("out.wav.render-partial")));
}

TEST_F(RenderTool, TheBuiltInSignalFollowsRateSecondsAndChannels) {
    const RunResult result =
        run({"--rate", "22050", "--seconds", "0.5", "--channels", "1", "--out", file("signal.wav").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const Audio output = readAudio(file("signal.wav"));
    EXPECT_EQ(output.rate, 22050);
    EXPECT_EQ(output.channels, 1);
    // 22050 * 0.5 = 11025 frames; the built-in signal at default gain peaks between 0.3 and 0.6.
    EXPECT_EQ(output.frames(), 11025);
    double peak = 0.;
    for (double x : output.samples) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.3);
    EXPECT_LT(peak, 0.6);
}

TEST_F(RenderTool, TheDefaultPluginIsTheBuiltBundleBesideTheProgramFolder) {
    // The default is the bundle one folder above the executable's folder, normalised. When it
    // exists, the test is skipped, since the run would then succeed.
    const fs::path expected =
        (fs::path(RENDER_EXECUTABLE).parent_path() / ".." / "ZarvikVeltaro.vst3").lexically_normal();
    if (fs::exists(expected)) GTEST_SKIP() << "the real plug-in is built; its listing is checked elsewhere";
    const RunResult result = run({"--list"}, false);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_NE(result.output.find(expected.string()), std::string::npos) << result.output;
}

TEST_F(RenderTool, NumbersAreParsedStrictlyAndTimesStayInsideTheAudio) {
    // Each must exit with 2, name --set and write nothing: blanks, units, hex, nan, inf, and times
    // past 0.1 s or with blanks or units.
    const char* const refused[] = {"Gain= 9", "Gain=9dB", "Gain=0x10", "Gain=9 ", "Gain=nan", "Gain=inf",
                                   "Gain=5@1e15", "Gain=5@1e300", "Gain=5@ 0.01", "Gain=5@0.01s"};
    for (const char* setting : refused) {
        const RunResult result = run({"--seconds", "0.1", "--set", setting, "--out", file("out.wav").string()});
        EXPECT_EQ(result.exitCode, 2) << setting << "\n" << result.output;
        EXPECT_NE(result.output.find("--set"), std::string::npos) << setting << "\n" << result.output;
        EXPECT_FALSE(fs::exists(file("out.wav"))) << setting;
    }
    // What is accepted: plain numbers, a leading plus, list texts and their numbers.
    for (const char* setting : {"Gain=-6", "Gain=+3.5", "Gain=1e1", "Polarity=Inverted", "Polarity=1", "Gain=5@0.05"}) {
        const RunResult result = run({"--seconds", "0.1", "--set", setting});
        EXPECT_EQ(result.exitCode, 0) << setting << "\n" << result.output;
    }
}

TEST_F(RenderTool, OutputsAreCommittedOnlyWhenTheWholeRunSucceeds) {
    // The audio could be written, but the state output into a missing folder fails the run, so
    // out.wav keeps its old bytes and no render-partial temporary remains.
    std::ofstream(file("out.wav")) << "the previous output";
    const RunResult result = run({"--seconds", "0.1", "--out", file("out.wav").string(), "--state-out",
                                  (folder / "no" / "such" / "folder.state").string()});
    EXPECT_EQ(result.exitCode, 3) << result.output;
    std::ifstream kept(file("out.wav"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the previous output");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("render-partial"), std::string::npos) << entry.path();
}

// Each output failing in turn while the others name files that exist: the run
// fails and every named file keeps its bytes, whether the failing output could
// not be written at all, was refused by a device when put in place, or (no
// editor) never came to be.
TEST_F(RenderTool, AFailedOutputLeavesEveryNamedFileAsItWas) {
    const std::string& kept = testsupport::kExistingFile;
    const std::string missing = (folder / "no" / "such" / "folder" / "x").string();
    // kept names testsupport::kExistingFile; NameOutputs adds each named output to the arguments
    // and returns the existing files, which are checked after the run.
    const struct {
        const char* name;
        std::string out, stateOut, picture; // kept: an existing file; "": not named
        int exitCode;
        const char* shellPrefix = "";
    } cases[] = {
        {"audio to a full device", "/dev/full", kept, "", 3},
        {"state to a full device", kept, "/dev/full", "", 3},
        {"audio into a missing folder", missing, kept, "", 3},
        {"state into a missing folder", kept, missing, "", 3},
        {"audio into a folder", folder.string(), kept, "", 3},
        {"no editor for the picture", kept, kept, kept, 4},
        {"no editor, the picture to a device", kept, kept, "/dev/full", 4},
        // 0.1 s of stereo float audio is 35 kB: more than the 8 KiB a file may hold.
        {"a full disk under the audio", kept, kept, "", 3, "trap '' XFSZ; ulimit -f 8; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--plugin", TESTGAIN_BUNDLE, "--seconds", "0.1"};
        const std::vector<fs::path> existing = testsupport::NameOutputs(
            folder, {{"--out", c.out}, {"--state-out", c.stateOut}, {"--editor-png", c.picture}}, arguments);
        const RunResult result = testsupport::RunCommand(
            c.shellPrefix + testsupport::WithArguments(ShellQuoted(RENDER_EXECUTABLE), arguments));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        testsupport::ExpectNamedFilesKeptAndEmpty(folder, existing);
    }
}

// A state file is read up to 1 MiB, the most a plug-in state may be; what is
// no regular file of that size is a file problem, not the plug-in's.
TEST_F(RenderTool, AStateInThatIsNoStateSizedFileIsAFileProblem) {
    RunResult result = run({"--seconds", "0.1", "--set", "Gain=-12", "--state-out", file("good.state").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string state = testsupport::FileBytes(file("good.state"));
    // The test plug-in reads its 20 bytes and ignores what follows them.
    std::ofstream(file("mebibyte.state"), std::ios::binary) << state << std::string(1048576 - state.size(), '\0');
    std::ofstream(file("larger.state"), std::ios::binary) << state << std::string(1048577 - state.size(), '\0');
    fs::create_directory(file("folder.state"));
    const struct {
        std::string stateIn;
        int exitCode;
        const char* mentions;
    } cases[] = {
        {file("mebibyte.state").string(), 0, "realtime factor"},
        {file("larger.state").string(), 3, "more than 1048576 bytes"},
        {file("folder.state").string(), 3, "folder"},
        {"/dev/zero", 3, "more than 1048576 bytes"},
        {file("missing.state").string(), 3, "missing.state"},
    };
    for (const auto& c : cases) {
        // The time limit keeps an unbounded read from taking the machine's memory.
        result = testsupport::RunCommand(
            "timeout 60 " + testsupport::WithArguments(ShellQuoted(RENDER_EXECUTABLE),
                                                       {"--plugin", TESTGAIN_BUNDLE, "--seconds", "0.1",
                                                        "--state-in", c.stateIn, "--out", file("out.wav").string()}));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.stateIn << "\n" << result.output;
        EXPECT_NE(result.output.find(c.mentions), std::string::npos) << c.stateIn << "\n" << result.output;
        // out.wav exists exactly when the run succeeds; it is removed so each case starts without
        // it.
        EXPECT_EQ(fs::exists(file("out.wav")), c.exitCode == 0) << c.stateIn;
        fs::remove(file("out.wav"));
    }
}

TEST_F(RenderTool, LinksAreWrittenThroughAndPipesInPlace) {
    writeAudio(file("in.wav"), makeInput(44100, 1, 500));
    // A symbolic link: the link stays, its target gets the audio.
    fs::create_directory(file("real"));
    std::ofstream(file("real/target.wav")) << "old";
    fs::create_symlink(file("real/target.wav"), file("link.wav"));
    RunResult result = run({"--in", file("in.wav").string(), "--out", file("link.wav").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::is_symlink(file("link.wav")));
    // The link is still a link, and its target now holds the 500 frames.
    EXPECT_EQ(readAudio(file("real/target.wav")).frames(), 500);

    // A named pipe is written in place, not replaced by a file.
    ASSERT_EQ(mkfifo(file("pipe.wav").c_str(), 0600), 0);
    // cat must read in the background, since opening a fifo for writing blocks until a reader
    // opens it; timeout bounds cat, and the status is saved before wait so the exit is the tool's.
    std::string command = "timeout 20 cat " + ShellQuoted(file("pipe.wav").string()) + " > " +
                          ShellQuoted(file("copy.wav").string()) + " & " + ShellQuoted(RENDER_EXECUTABLE) +
                          " --plugin " + ShellQuoted(TESTGAIN_BUNDLE) + " --in " + ShellQuoted(file("in.wav").string()) +
                          " --out " + ShellQuoted(file("pipe.wav").string()) + "; status=$?; wait; exit $status";
    result = testsupport::RunCommand(command);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The fifo is still a fifo, not replaced by a regular file.
    EXPECT_EQ(fs::status(file("pipe.wav")).type(), fs::file_type::fifo);
    EXPECT_EQ(readAudio(file("copy.wav")).frames(), 500);
}

// Links where temporaries lie, two runs on one output, long names, kept
// modes, pipes, one file named twice, a loop of links, signals mid-run.
TEST(RenderToolOutputs, AreWrittenWholeAndPutInPlaceSafely) {
    // The two Gain values give different audio, and true says render takes --editor-png.
    const testsupport::OutputTool tool{ShellQuoted(RENDER_EXECUTABLE) + " --plugin " + ShellQuoted(TESTGAIN_BUNDLE),
                                       "Gain=-30", "Gain=6", true};
    // Each case runs in its own folder and reports its own differences.
    for (const testsupport::OutputCase& c : testsupport::OutputCases(tool))
        testsupport::RunOutputCase(c, tool);
}

TEST_F(RenderTool, NonFiniteInputSamplesAreCountedAndReported) {
    Audio input = makeInput(44100, 2, 400);
    input.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
    // NaN and infinity are non-finite at both precisions; 1e300 overflows only as a float, which
    // gives counts of 3 and 2.
    input.samples[20] = std::nan("");
    input.samples[41] = INFINITY;
    input.samples[300] = 1e300; // finite, but not as a 32-bit sample
    writeAudio(file("in.wav"), input);
    struct Case {
        const char* precision;
        const char* count;
    };
    for (const Case c : {Case{"32", "3 non-finite input samples"}, Case{"64", "2 non-finite input samples"}}) {
        const RunResult result = run({"--in", file("in.wav").string(), "--out", file("out.wav").string(),
                                      "--precision", c.precision});
        // Exit code 5 is a warning: the count is reported and the output is still written.
        EXPECT_EQ(result.exitCode, 5) << result.output;
        EXPECT_NE(result.output.find(c.count), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("warning"), std::string::npos) << result.output;
        EXPECT_EQ(readAudio(file("out.wav")).frames(), 400); // the output is still written
    }
    // A run on the built-in signal mentions no non-finite samples.
    const RunResult clean = run({"--seconds", "0.1"});
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output.find("non-finite"), std::string::npos) << clean.output;
}

} // namespace
