#pragma once
// Command line of the render tool.
#include <optional>
#include <string>
#include <vector>

namespace render {

// One --set "NAME=VALUE" or "NAME=VALUE@SECONDS".
struct ParameterSetting {
    std::string name;                // the parameter's title, exactly
    std::string value;               // a plain number, or a text the plug-in understands
    std::optional<double> seconds;   // when the change happens; none: the first block
    std::string argument;            // as given, for messages
};

struct Options {
    std::optional<std::string> inputPath;
    std::optional<std::string> outputPath;
    std::optional<std::string> stateInPath;
    std::optional<std::string> stateOutPath;
    std::optional<std::string> pluginPath;
    std::optional<std::string> editorPngPath; // after the audio: the editor's window as PNG
    std::optional<double> editorIdleSeconds;   // after the audio: the CPU time of an open editor left alone
    int precisionBits = 32;          // 32 or 64: sample size of processing and output file
    int blockSize = 512;             // frames per process call, 1 .. kMaxBlockSize
    std::vector<ParameterSetting> settings;
    bool bypass = false;
    bool list = false;
    bool help = false;
    // The built-in test signal (only without --in).
    int rate = 44100;
    double seconds = 10.;
    int channels = 2;
};

inline constexpr int kMaxBlockSize = 1 << 20;
inline constexpr int kMinRate = 1000;
inline constexpr int kMaxRate = 1000000;
inline constexpr double kMaxSeconds = 3600.;

// Fills options from the arguments after the program name; on a bad command
// line answers false with a one-line reason in error. --block takes 1 to
// maxBlockSize frames (a host format may allow less than render does).
bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error,
                    int maxBlockSize = kMaxBlockSize);

std::string usageText();

// A --set value read as a number: the whole text is one finite number, a
// leading + allowed (" 9", "9dB", "0x10", "nan" are not numbers).
bool parsePlainNumber(const std::string& text, double& value);

} // namespace render
