/*
 * Parses the render tool's command line into Options. Plain flags set booleans, and --set is split
 * into name, value and an optional time. Every other option that takes a value is looked up in a
 * table of readers that parse and range-check its text. Each valued option may appear once, --set
 * any number of times, and the test-signal options are refused together with --in after the loop.
 * parsePlainNumber serves parameter values, and usageText holds the help.
 */
#include "RenderOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace render {
namespace {

// from_chars takes no leading space or '+', and the whole text must be consumed, so '12x' fails;
// an out-of-range number returns an error code and fails too.
bool parseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Like parseInt, but the value must also be finite: from_chars accepts 'inf' and 'nan', which are
// refused here.
bool parseDouble(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Splits at the last '=', so a title may contain '=' but the value may not; e.g. 'a=b=3' gives
// name 'a=b' and value '3'. An '=' at position 0 leaves no name and fails.
bool parseSetting(const std::string& argument, ParameterSetting& setting, std::string& error) {
    const auto equals = argument.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        error = "--set needs NAME=VALUE or NAME=VALUE@SECONDS, got '" + argument + "'";
        return false;
    }
    setting.argument = argument;
    setting.name = argument.substr(0, equals);
    setting.value = argument.substr(equals + 1);
    // The last '@' marks a time, so a value holding '@' needs a time after it; e.g. 'M=a@b@2'
    // gives value 'a@b' at 2 seconds, while 'M=a@b' fails.
    const auto at = setting.value.rfind('@');
    if (at != std::string::npos) {
        double seconds = 0.;
        // Negative, infinite and NaN times are refused; 0 is allowed.
        if (!parseDouble(setting.value.substr(at + 1), seconds) || seconds < 0.) {
            error = "--set '" + argument + "': the time after @ must be a number of seconds >= 0";
            return false;
        }
        setting.seconds = seconds;
        setting.value.resize(at);
    }
    // Checked after the time is cut off, so 'Gain=@2' fails here.
    if (setting.value.empty()) {
        error = "--set '" + argument + "': missing value";
        return false;
    }
    return true;
}

} // namespace

bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error,
                    int maxBlockSize) {
    std::set<std::string> seen;
    // Kept as a string so the table can hold its c_str; it is declared before the table, so it
    // outlives it.
    const std::string blockRange = "a whole number of frames from 1 to " + std::to_string(maxBlockSize);
    // Options that take a value: each parses its text into `options`.
    using Reader = std::function<bool(const std::string&)>;
    // Each path reader stores non-empty text in the optional it refers to; the comma expression
    // makes the lambda return true after assigning.
    const auto path = [](std::optional<std::string>& target) {
        return Reader([&target](const std::string& text) { return !text.empty() && (target = text, true); });
    };
    const std::map<std::string, std::pair<Reader, const char*>> valued = {
        {"--in", {path(options.inputPath), "a file name"}},
        {"--out", {path(options.outputPath), "a file name"}},
        {"--state-in", {path(options.stateInPath), "a file name"}},
        {"--state-out", {path(options.stateOutPath), "a file name"}},
        {"--plugin", {path(options.pluginPath), "a bundle or .so path"}},
        {"--editor-png", {path(options.editorPngPath), "a file name"}},
        {"--editor-idle",
         {[&](const std::string& text) {
              // Parsed into a local and stored only when in range, unlike --seconds, which parses
              // straight into options.
              double seconds = 0.;
              return parseDouble(text, seconds) && seconds > 0. && seconds <= kMaxSeconds &&
                     (options.editorIdleSeconds = seconds, true);
          },
          "a number of seconds above 0 and at most 3600"}},
        {"--precision",
         {[&](const std::string& text) {
              return parseInt(text, options.precisionBits) &&
                     (options.precisionBits == 32 || options.precisionBits == 64);
          },
          "32 or 64"}},
        {"--block",
         {[&](const std::string& text) {
              // maxBlockSize comes from the caller, so this check and the blockRange message use
              // the same bound.
              return parseInt(text, options.blockSize) && options.blockSize >= 1 &&
                     options.blockSize <= maxBlockSize;
          },
          blockRange.c_str()}},
        {"--rate",
         {[&](const std::string& text) {
              return parseInt(text, options.rate) && options.rate >= kMinRate && options.rate <= kMaxRate;
          },
          "a whole number of Hz from 1000 to 1000000"}},
        {"--seconds",
         {[&](const std::string& text) {
              return parseDouble(text, options.seconds) && options.seconds > 0. && options.seconds <= kMaxSeconds;
          },
          "a number of seconds above 0 and at most 3600"}},
        {"--channels",
         {[&](const std::string& text) {
              return parseInt(text, options.channels) && (options.channels == 1 || options.channels == 2);
          },
          "1 or 2"}},
    };

    // Plain flags may repeat harmlessly; --set and the valued options take the next argument as
    // their value even when it starts with '--'.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--bypass") {
            options.bypass = true;
        } else if (argument == "--set") {
            if (i + 1 >= arguments.size()) {
                error = "--set needs a value (NAME=VALUE or NAME=VALUE@SECONDS)";
                return false;
            }
            ParameterSetting setting;
            if (!parseSetting(arguments[++i], setting, error)) return false;
            options.settings.push_back(std::move(setting));
        } else if (const auto found = valued.find(argument); found != valued.end()) {
            const auto& [read, expected] = found->second;
            // The missing-value check comes before the duplicate check, so '--out a --out' reports
            // a missing value.
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value (" + expected + ")";
                return false;
            }
            // seen records every valued option given, and it also drives the --in check after the
            // loop.
            if (!seen.insert(argument).second) {
                error = argument + " is given more than once";
                return false;
            }
            const std::string& value = arguments[++i];
            // expected is the phrase from the table; e.g. '--channels 3' gives "--channels must be
            // 1 or 2, got '3'".
            if (!read(value)) {
                error = argument + " must be " + expected + ", got '" + value + "'";
                return false;
            }
        } else {
            error = "unknown argument '" + argument + "' (see --help)";
            return false;
        }
    }
    // Checked once all arguments are read, so the order does not matter: '--rate 48000 --in a.wav'
    // fails just as the reverse does.
    if (options.inputPath) {
        for (const char* signalOnly : {"--rate", "--seconds", "--channels"}) {
            if (seen.contains(signalOnly)) {
                error = std::string(signalOnly) + " applies to the built-in test signal only, not to --in";
                return false;
            }
        }
    }
    return true;
}

// One leading '+' is dropped because from_chars takes none; '++1' still fails and '-3' parses as
// negative.
bool parsePlainNumber(const std::string& text, double& value) {
    return parseDouble(text.starts_with('+') ? text.substr(1) : text, value);
}

// The ranges printed here are only text; the readers in parseArguments hold their own checks.
std::string usageText() {
    return R"(usage: render [options]
Runs audio through a VST 3 plug-in the way a host does and writes the result.

  --in FILE           audio file to process (any format libsndfile reads; mono or stereo);
                      without it a built-in test signal is used (noise plus tones)
  --out FILE          write the result as a 32-bit float WAV (64-bit with --precision 64)
  --precision 32|64   sample size of processing and of the output file (default 32)
  --block N           frames per process call, 1 to 1048576 (default 512); the last block may be shorter
  --set NAME=VALUE    set the parameter titled NAME to a plain VALUE (a number as a whole, within the
                      parameter's range; a list also takes one of its entries' texts) through the first
                      block's parameter queue
  --set NAME=VALUE@S  the same, sent in the block that holds time S seconds (inside the audio), at its
                      sample offset
  --bypass            switch the plug-in's bypass parameter on in the first block
  --state-in FILE     restore this saved state (setState) before processing; at most 1 MiB
  --state-out FILE    save the state (getState) after processing
  --plugin PATH       the plug-in bundle (.vst3 folder) or its .so
                      (default: <folder of this program>/../ZarvikVeltaro.vst3)
  --editor-png FILE   after the audio, open the plug-in's editor in a window of its own on the X
                      display ($DISPLAY, or a private Xvfb when there is none), let its timer run
                      for a second and write the window's pixels to FILE as PNG
  --editor-idle S     after the audio (and --editor-png), open the editor the same way, let its first
                      second pass, then leave it alone for S seconds with its timer running and print
                      the CPU time the process used as a percentage of one core
  --list              print every parameter (id, title, units, default, range, steps, flags) and exit
  --rate HZ           sample rate of the test signal (default 44100)
  --seconds S         length of the test signal (default 10)
  --channels 1|2      channels of the test signal (default 2)
  --help              this text

Host sequence: initialize, setBusArrangements, activateBus, setupProcessing, setActive(true),
setState (--state-in), setProcessing(true), the blocks, setProcessing(false), getState
(--state-out), setActive(false), then with --editor-png: createView("editor"), setFrame,
getSize, attached(X11 window, "X11EmbedWindowID"), 30 timer ticks, removed, setFrame(null),
release; terminate.
Outputs (--out, --state-out, --editor-png) are written in full first and put in place only when the
whole run succeeded, so a failed or interrupted run leaves every named file as it was:
- a regular file (symbolic links followed) is replaced by renaming a temporary made beside it
  (.render-partial-XXXXXX), and keeps its permission bits, owner and group (other hard links to
  it keep the old bytes); a new file gets 0666 less the umask;
- a device or named pipe is opened by its name and given the whole output, before any file is
  renamed; /dev/stdout, /dev/fd/N and /proc/self/fd/N are written through that descriptor (what
  the tool prints goes to standard error then);
- two outputs that are one file are a bad command line;
- SIGINT, SIGTERM or SIGHUP removes the temporaries and ends the run (status 128 + the signal).
Exit codes: 0 done, 2 bad command line, 3 file problem, 4 plug-in problem, 5 done and written, but
NaN or infinite samples went into (or came out of) the plug-in (counted in a warning).
)";
}

} // namespace render
