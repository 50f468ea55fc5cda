// aax-host: the project's simulated AAX host as a command. Loads an AAX
// bundle, registers it, instantiates its effect for the source's channels,
// runs an audio file (or the test signal) through it in blocks and writes the
// result; see --help.
#include <iostream>

#include "AaxPlugin.h"
#include "AaxSession.h"
#include "AudioStreams.h"
#include "Failure.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "OutputFiles.h"
#include "RenderOptions.h"

namespace {

using namespace render;
using namespace aaxrender;

// The help text handed to runHostCommand; it also states the exit codes and the rules for putting
// outputs in place that the rest of this file keeps.
const char* kUsage = R"(aax-host: run audio through an AAX plug-in with the project's simulated AAX host

usage: aax-host [options]
  --in FILE           audio file to process (any format libsndfile reads; mono or stereo);
                      without it a built-in test signal is used
  --out FILE          write the result as a 32-bit float WAV
  --block N           frames per render call, 1 to 65536 (default 512); the last block is
                      padded with silence, only the audio's own frames are written
  --set NAME=VALUE    set the parameter named NAME to VALUE: a number as a whole, within the
                      parameter's range, with or without its unit ("5", "5dB", "5 dB"); a
                      display text such as "on" or "Narrow"; or a step number from 0
  --set NAME=VALUE@S  the same, from the block that holds time S seconds (inside the audio)
  --bypass            switch the master bypass on in the first block
  --state-in FILE     restore this state chunk before processing (at most 1 MiB)
  --state-out FILE    save the state chunk after processing
  --plugin PATH       the plug-in bundle (.aaxplugin folder) or its .so
                      (default: ZarvikVeltaro.aaxplugin beside this program's folder)
  --list              print every parameter (identifier, name, value, steps) and exit
  --rate HZ           sample rate of the test signal (default 44100)
  --seconds S         length of the test signal (default 10)
  --channels 1|2      channels of the test signal (default 2)
  --help              this text

Host sequence: dlopen, ACFStartup, ACFRegisterPlugin, the effect's creation procedure for
the mono or stereo component, ResetFieldData, Initialize, SetChunk (--state-in), one render
call per block with host updates before it, GetChunk (--state-out), Uninitialize, ACFShutdown.
The plug-in prints its own diagnostic lines on standard output (on standard error when an output
goes to /dev/stdout). Outputs are written in full first and put in place as render does it (see
render --help): only when the whole run succeeded, a regular file by renaming a temporary made
beside it (keeping its permission bits, owner and group), a device, pipe or /dev/fd/N written
whole before that; two outputs that are one file are a bad command line; SIGINT, SIGTERM or
SIGHUP removes the temporaries. A failed or interrupted run leaves every named file as it was.
Exit codes: 0 done, 2 bad command line, 3 file error, 4 plug-in error.
)";

// Does the work in a fixed order: open the source, check its channel count, load the plug-in for
// that count and rate, then either list parameters or plan changes, create output temporaries, run
// the session, finish the files and commit them together.
int run(const Options& options) {
    const auto source = options.inputPath ? openAudioFile(*options.inputPath)
                                          : makeTestSignal(options.rate, options.seconds, options.channels);
    // Used only in failure messages, so a file is named in quotes and the built-in signal by a
    // phrase.
    const std::string sourceName = options.inputPath ? "'" + *options.inputPath + "'" : "the test signal";
    if (source->channels() != 1 && source->channels() != 2)
        throw Failure(kExitFile, sourceName + " has " + std::to_string(source->channels()) +
                                     " channels; only mono and stereo audio can be rendered");
    // The plug-in needs the source's channel count and rate at construction, which is why the
    // channel check comes first.
    AaxPlugin plugin(options.pluginPath.value_or(defaultPluginPath("ZarvikVeltaro.aaxplugin")), source->channels(),
                     static_cast<float>(source->rate()));
    // Returns before the empty-audio check and before any output temporary exists, so --list works
    // on an empty file and leaves every --out or --state-out path untouched.
    if (options.list) {
        printAaxParameterList(plugin, std::cout);
        return kExitOk;
    }
    if (source->frames() <= 0)
        throw Failure(kExitFile, sourceName + " holds no audio");

    AaxSessionSettings settings;
    settings.blockSize = options.blockSize;
    if (options.stateInPath)
        settings.stateIn = readStateFile(*options.stateInPath);
    settings.saveState = options.stateOutPath.has_value();
    // Needs the rate and frame count to turn each timed --set into the block that holds its time.
    const auto changes = planAaxChanges(options, plugin, source->rate(), source->frames());

    // Outputs are written to their temporaries, then put in place together
    // only when the whole run has succeeded (see commitOutputs).
    std::optional<PendingOutput> output;
    std::optional<PendingOutput> stateOutput;
    std::optional<AudioFileSink> sink;
    if (options.outputPath) {
        output.emplace(*options.outputPath);
        // The sink writes into the temporary's descriptor, not the final path, so nothing lands in
        // place until commitOutputs.
        sink.emplace(output->descriptor(), output->path(), source->rate(), source->channels(), false);
    }
    if (options.stateOutPath)
        stateOutput.emplace(*options.stateOutPath);
    // Without --out the sink pointer is null and the session still runs, so timing and --state-out
    // work on their own.
    const AaxSessionResult result = runAaxSession(plugin, *source, sink ? &*sink : nullptr, changes, settings);
    // Closed before the state file is written and before the commit, so the audio temporary is
    // complete when it is put in place.
    if (sink)
        sink->close();
    if (stateOutput)
        writeStateFile(stateOutput->descriptor(), stateOutput->path(), result.savedState);
    // Absent outputs are passed as null; if anything above threw, this line is never reached and
    // the named files stay as they were.
    commitOutputs({output ? &*output : nullptr, stateOutput ? &*stateOutput : nullptr});

    const double audioSeconds = static_cast<double>(result.frames) / source->rate();
    // A zero processing time gives a factor of 0 rather than a division by zero; otherwise, for
    // example, 10 s of audio rendered in 0.5 s gives 20.
    const double factor = result.processSeconds > 0. ? audioSeconds / result.processSeconds : 0.;
    std::cout << "aax-host: " << plugin.effectName() << ", " << result.frames << " frames (" << audioSeconds
              << " s, " << source->channels() << " ch, " << source->rate() << " Hz, " << result.blocks
              << " blocks of " << options.blockSize << ") rendered in " << result.processSeconds
              << " s: realtime factor " << factor << "\n";
    return kExitOk;
}

// An AAX host renders 32-bit samples in blocks of at most this many frames.
constexpr int kMaxAaxBlockSize = 65536;

// Returns an empty string when the options suit AAX and a message otherwise; only 32-bit precision
// passes.
std::string checkOptions(const Options& options) {
    if (options.precisionBits != 32)
        return "AAX renders 32-bit samples only (--precision 32)";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // runHostCommand gets the block limit so --block above 65536 is refused for this host.
    return runHostCommand("aax-host", argc, argv, kUsage, checkOptions, run, kMaxAaxBlockSize);
}
