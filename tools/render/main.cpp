// render: the project's own minimal VST 3 host. Loads a bundle, runs an audio
// file (or a test signal) through the plug-in block by block and writes the
// result; see --help.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "AudioStreams.h"
#include "EditorSnapshot.h"
#include "Failure.h"
#include "ParameterListing.h"
#include "ParameterPlan.h"
#include "PluginInstance.h"
#include "RenderOptions.h"
#include "RenderSession.h"

namespace {

using namespace render;
namespace fs = std::filesystem;

// <folder of this executable>/../ZarvikVeltaro.vst3
std::string defaultPluginPath() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::current_path() : executable.parent_path();
    return (folder / ".." / "ZarvikVeltaro.vst3").lexically_normal().string();
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Failure(kExitFile, "cannot read state file '" + path + "'");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw Failure(kExitFile, "cannot write state file '" + path + "'");
}

// The output is written under a temporary name and renamed when the run
// succeeds, so a failed run never leaves a half-written file behind.
class PendingOutput {
public:
    explicit PendingOutput(std::string path) : path_(std::move(path)), temporary_(path_ + ".render-partial") {}
    ~PendingOutput() {
        std::error_code ignored;
        if (!committed_) fs::remove(temporary_, ignored);
    }
    const std::string& temporaryPath() const { return temporary_; }
    void commit() {
        std::error_code error;
        fs::rename(temporary_, path_, error);
        if (error) throw Failure(kExitFile, "cannot write '" + path_ + "': " + error.message());
        committed_ = true;
    }

private:
    std::string path_;
    std::string temporary_;
    bool committed_ = false;
};

int run(const Options& options) {
    PluginInstance plugin(options.pluginPath.value_or(defaultPluginPath()));
    if (options.list) {
        printParameterList(plugin, std::cout);
        return kExitOk;
    }

    const auto source = options.inputPath ? openAudioFile(*options.inputPath)
                                          : makeTestSignal(options.rate, options.seconds, options.channels);
    const std::string sourceName = options.inputPath ? "'" + *options.inputPath + "'" : "the test signal";
    if (source->channels() != 1 && source->channels() != 2) {
        throw Failure(kExitFile, sourceName + " has " + std::to_string(source->channels()) +
                                     " channels; only mono and stereo audio can be rendered");
    }
    if (source->frames() <= 0) throw Failure(kExitFile, sourceName + " holds no audio");

    SessionSettings settings;
    settings.blockSize = options.blockSize;
    settings.doublePrecision = options.precisionBits == 64;
    if (options.stateInPath) settings.stateIn = readFile(*options.stateInPath);
    settings.saveState = options.stateOutPath.has_value();
    const auto changes = planChanges(options, plugin, source->rate(), source->frames());

    std::optional<PendingOutput> output;
    std::optional<AudioFileSink> sink;
    if (options.outputPath) {
        output.emplace(*options.outputPath);
        sink.emplace(output->temporaryPath(), source->rate(), source->channels(), settings.doublePrecision);
    }
    const SessionResult result = runSession(plugin, *source, sink ? &*sink : nullptr, changes, settings);
    if (sink) {
        sink->close();
        output->commit();
    }
    if (options.stateOutPath) writeFile(*options.stateOutPath, result.savedState);
    if (options.editorPngPath) snapshotEditor(plugin, *options.editorPngPath);

    const double audioSeconds = static_cast<double>(result.frames) / source->rate();
    const double factor = result.processSeconds > 0. ? audioSeconds / result.processSeconds : 0.;
    std::cout << "render: " << plugin.className() << ", " << result.frames << " frames (" << audioSeconds << " s, "
              << source->channels() << " ch, " << source->rate() << " Hz, " << options.precisionBits << "-bit, "
              << result.blocks << " blocks of " << options.blockSize << ") processed in " << result.processSeconds
              << " s: realtime factor " << factor << "\n";
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseArguments(arguments, options, error)) {
        std::cerr << "render: " << error << "\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << usageText();
        return kExitOk;
    }
    try {
        return run(options);
    } catch (const Failure& failure) {
        std::cerr << "render: " << failure.what() << "\n";
        return failure.code();
    } catch (const std::exception& unexpected) {
        std::cerr << "render: unexpected error: " << unexpected.what() << "\n";
        return kExitPlugin;
    }
}
