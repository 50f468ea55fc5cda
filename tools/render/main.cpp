// render: the project's own minimal VST 3 host. Loads a bundle, runs an audio
// file (or a test signal) through the plug-in block by block and writes the
// result; see --help.

#include <iostream>

#include "AudioStreams.h"
#include "EditorSnapshot.h"
#include "Failure.h"
#include "HostCommand.h"
#include "HostFiles.h"
#include "OutputFiles.h"
#include "ParameterListing.h"
#include "ParameterPlan.h"
#include "PluginInstance.h"
#include "RenderOptions.h"
#include "RenderSession.h"

namespace {

using namespace render;

int run(const Options& options) {
    // Without --plugin the default bundle is loaded.
    PluginInstance plugin(options.pluginPath.value_or(defaultPluginPath("ZarvikVeltaro.vst3")));
    // --list returns before any audio is opened, so the input and signal options play no part.
    if (options.list) {
        printParameterList(plugin, std::cout);
        return kExitOk;
    }

    const auto source = options.inputPath ? openAudioFile(*options.inputPath)
                                          : makeTestSignal(options.rate, options.seconds, options.channels);
    const std::string sourceName = options.inputPath ? "'" + *options.inputPath + "'" : "the test signal";
    // Only mono and stereo pass, matching the two bus arrangements runSession can ask for.
    if (source->channels() != 1 && source->channels() != 2) {
        throw Failure(kExitFile, sourceName + " has " + std::to_string(source->channels()) +
                                     " channels; only mono and stereo audio can be rendered");
    }
    // An empty source would run zero blocks, so it is refused here.
    if (source->frames() <= 0) throw Failure(kExitFile, sourceName + " holds no audio");

    SessionSettings settings;
    settings.blockSize = options.blockSize;
    // Any value other than 64 means 32-bit; the parser allows only 32 or 64.
    settings.doublePrecision = options.precisionBits == 64;
    if (options.stateInPath) settings.stateIn = readStateFile(*options.stateInPath);
    settings.saveState = options.stateOutPath.has_value();
    // Planned before any PendingOutput exists, so a failure here leaves no output behind.
    const auto changes = planChanges(options, plugin, source->rate(), source->frames());

    // Every output is named (and where it goes found out) before the run and
    // written in full to its temporary; only when all of them are written does
    // any named file change (see commitOutputs).
    std::optional<PendingOutput> output;
    std::optional<PendingOutput> stateOutput;
    std::optional<PendingOutput> pictureOutput;
    // The sink writes through output's descriptor. Because output is declared first, it is
    // destroyed after the sink.
    std::optional<AudioFileSink> sink;
    if (options.outputPath) {
        output.emplace(*options.outputPath);
        sink.emplace(output->descriptor(), output->path(), source->rate(), source->channels(),
                     settings.doublePrecision);
    }
    if (options.stateOutPath) stateOutput.emplace(*options.stateOutPath);
    if (options.editorPngPath) pictureOutput.emplace(*options.editorPngPath);
    const SessionResult result = runSession(plugin, *source, sink ? &*sink : nullptr, changes, settings);
    // Closed before the state, picture and commit steps, so the audio temporary is complete before
    // commitOutputs.
    if (sink) sink->close();
    if (stateOutput) writeStateFile(stateOutput->descriptor(), stateOutput->path(), result.savedState);
    // The editor after the audio, so that its meters and readouts show the run's end.
    if (pictureOutput) snapshotEditor(plugin, pictureOutput->descriptor(), pictureOutput->path());
    std::optional<IdleCost> idle;
    // Measured after the snapshot and before the commit; the figure is printed only once every
    // output is committed.
    if (options.editorIdleSeconds) idle = measureEditorIdle(plugin, *options.editorIdleSeconds);
    commitOutputs({output ? &*output : nullptr, stateOutput ? &*stateOutput : nullptr,
                   pictureOutput ? &*pictureOutput : nullptr});

    if (idle) {
        std::cout << "render: editor idle: " << idle->percentOfOneCore() << " % of one core (" << idle->cpuSeconds
                  << " s of CPU time in " << idle->wallSeconds << " s, " << idle->ticks << " timer ticks)\n";
    }
    const double audioSeconds = static_cast<double>(result.frames) / source->rate();
    // With no measured time the factor is 0 rather than a division by zero: 10 s of audio in 0.5 s
    // gives 20.
    const double factor = result.processSeconds > 0. ? audioSeconds / result.processSeconds : 0.;
    std::cout << "render: " << plugin.className() << ", " << result.frames << " frames (" << audioSeconds << " s, "
              << source->channels() << " ch, " << source->rate() << " Hz, " << options.precisionBits << "-bit, "
              << result.blocks << " blocks of " << options.blockSize << ") processed in " << result.processSeconds
              << " s: realtime factor " << factor << "\n";
    // Non-finite samples do not hold back the outputs, which are already committed; only the exit
    // code and warning report them.
    if (result.nonFiniteInput > 0 || result.nonFiniteOutput > 0) {
        std::cerr << "render: warning: " << result.nonFiniteInput << " non-finite input samples (NaN or infinity as "
                  << "sent to the plug-in in " << options.precisionBits << "-bit) and " << result.nonFiniteOutput
                  << " non-finite output samples\n";
        return kExitNonFinite;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) { return runHostCommand("render", argc, argv, usageText(), {}, run); }
