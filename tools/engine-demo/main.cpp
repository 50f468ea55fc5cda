// engine-demo: runs the equaliser engine with every section on over a
// built-in test signal and prints how fast it runs as a realtime factor.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineScenario.h"
#include "Veltaro.h"

namespace {

// rates starts empty; every --rate appends one, and ParseOptions fills in 44100 and 48000 only
// when none was given.
struct Options {
    std::vector<int> rates;
    int channels = 2;
    double seconds = 10.0;
    int blockFrames = 512;
};

void PrintUsage(std::FILE* out) {
    std::fputs("usage: engine-demo [--rate HZ]... [--channels 1|2] [--seconds S] [--block FRAMES]\n"
               "\n"
               "Runs the equaliser engine with every section on (shelves and bands with gain,\n"
               "high-pass on, low-pass below 20 kHz, saturation and hiss on) over a built-in\n"
               "signal of noise plus tones, and prints the realtime factor.\n"
               "\n"
               "  --rate HZ        sampling rate, 8000 to 768000; may be repeated\n"
               "                   (default: 44100 and 48000)\n"
               "  --channels N     1 or 2 (default 2)\n"
               "  --seconds S      length of the test signal, 0.1 to 3600 (default 10)\n"
               "  --block FRAMES   host block length, 1 to 8192 (default 512)\n"
               "  -h, --help       this text\n",
               out);
}

// Accepts only a whole finite number within [low, high]: end != text refuses empty text, *end ==
// '\0' refuses trailing characters such as "44100Hz", and isfinite refuses inf and nan; value is
// written even when it fails.
bool ParseNumber(const char* text, double low, double high, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) && value >= low && value <= high;
}

// Returns 0 to run, 1 after --help, 2 on a bad argument.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "-h" || name == "--help") {
            PrintUsage(stdout);
            return 1;
        }
        double value = 0.0;
        const bool known = name == "--rate" || name == "--channels" || name == "--seconds" || name == "--block";
        // Every known option takes a value, so a known option as the last argument is reported as
        // a missing value.
        if (!known || i + 1 >= argc) {
            std::fprintf(stderr, "engine-demo: %s '%s'\n\n", known ? "missing value for" : "unknown option",
                         name.c_str());
            PrintUsage(stderr);
            return 2;
        }
        // Consumes the value so the loop's increment moves on to the next option name.
        const char* text = argv[++i];
        bool ok = false;
        // Integer options also need value == floor(value), so "44100.5" fails while "4.41e4"
        // passes through strtod; ok is assigned inside each condition, so a known name with a bad
        // value leaves it false.
        if (name == "--rate" && (ok = ParseNumber(text, 8000, 768000, value) && value == std::floor(value)))
            options.rates.push_back(static_cast<int>(value));
        else if (name == "--channels" && (ok = ParseNumber(text, 1, 2, value) && value == std::floor(value)))
            options.channels = static_cast<int>(value);
        else if (name == "--seconds" && (ok = ParseNumber(text, 0.1, 3600, value)))
            options.seconds = value;
        else if (name == "--block" && (ok = ParseNumber(text, 1, 8192, value) && value == std::floor(value)))
            options.blockFrames = static_cast<int>(value);
        if (!ok) {
            std::fprintf(stderr, "engine-demo: bad value '%s' for %s\n\n", text, name.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // Defaults are applied only after the loop, so any --rate replaces both of them.
    if (options.rates.empty())
        options.rates = {44100, 48000};
    return 0;
}

// A fresh engine per rate, so no filter or smoother state carries from one rate into the next.
void RunAt(int rate, const Options& options) {
    auto engine = std::make_unique<Veltaro>();
    enginescenario::ConfigureAllSectionsOn(*engine, rate, options.blockFrames, options.channels);
    std::vector<std::vector<double>> signal = enginescenario::TestSignal(rate, options.channels, options.seconds);
    // channels is at least 1 after parsing, so signal[0] exists; at least 0.1 s at 8000 Hz gives
    // 800 frames or more.
    const int frames = static_cast<int>(signal[0].size());

    // Timing covers only the block loop, not engine setup or signal generation.
    const auto start = std::chrono::steady_clock::now();
    for (int offset = 0; offset < frames; offset += options.blockFrames) {
        // The second pointer is null for mono, so the engine sees a single channel.
        double* channels[2] = {signal[0].data() + offset,
                               options.channels == 2 ? signal[1].data() + offset : nullptr};
        // The last block is shorter when frames is not a multiple of the block size: 441000 frames
        // in 512-frame blocks gives 861 full blocks and one of 168.
        engine->ProcessInPlace(channels, std::min(options.blockFrames, frames - offset));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The signal was processed in place, so this peak is the peak of the engine's output.
    double peak = 0.0;
    for (const auto& channel : signal)
        for (double v : channel)
            peak = std::fmax(peak, std::fabs(v));
    const double audioSeconds = static_cast<double>(frames) / rate;
    std::printf("%6d Hz, %d channel%s, factor %d, %d-frame blocks: %.1f s of audio in %.3f s, "
                "output peak %.3f: %.1fx realtime\n",
                rate, options.channels, options.channels == 1 ? "" : "s", engine->Factor, options.blockFrames,
                audioSeconds, elapsed, peak, elapsed > 0.0 ? audioSeconds / elapsed : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const int parsed = ParseOptions(argc, argv, options);
    // Maps --help to exit 0 and a bad argument to exit 2.
    if (parsed != 0)
        return parsed == 1 ? 0 : 2;
    for (int rate : options.rates)
        RunAt(rate, options);
    return 0;
}
