// render: the project's own minimal VST 3 host. Loads a bundle, runs an audio
// file (or a test signal) through the plug-in block by block and writes the
// result; see --help.
#include <stdlib.h>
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

void writeFile(const std::string& path, const std::string& shownName, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw Failure(kExitFile, "cannot write state file '" + shownName + "'");
}

// path with every symbolic link along its last component followed (at most
// 40, as the system does).
fs::path followLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// A file the run writes (the audio, the saved state). It is written under a
// temporary name and committed only when the whole run has succeeded, so a
// failed run leaves every named file as it was. A symbolic link is followed
// and its target replaced (the link stays); a target that exists and is not
// a regular file (a device, a pipe) is written in place, with the finished
// bytes, instead of being replaced by a file.
class PendingOutput {
public:
    explicit PendingOutput(std::string path) : path_(std::move(path)), target_(followLinks(path_)) {
        std::error_code error;
        const fs::file_status status = fs::status(target_, error);
        if (fs::is_directory(status)) throw Failure(kExitFile, "cannot write '" + path_ + "': it is a folder");
        inPlace_ = fs::exists(status) && !fs::is_regular_file(status);
        if (!inPlace_) {
            temporary_ = target_.string() + ".render-partial";
            return;
        }
        std::string pattern = (fs::temp_directory_path(error) / "render-partial-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) throw Failure(kExitFile, "cannot write '" + path_ + "': no temporary file");
        close(descriptor);
        temporary_ = pattern;
    }
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput() {
        std::error_code ignored;
        if (!committed_ || inPlace_) fs::remove(temporary_, ignored);
    }
    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporary_; }
    void commit() {
        if (inPlace_) {
            std::ifstream finished(temporary_, std::ios::binary);
            std::ofstream target(target_, std::ios::binary);
            if (!finished || !target || !(target << finished.rdbuf()) || !target.flush())
                throw Failure(kExitFile, "cannot write '" + path_ + "'");
        } else {
            std::error_code error;
            fs::rename(temporary_, target_, error);
            if (error) throw Failure(kExitFile, "cannot write '" + path_ + "': " + error.message());
        }
        committed_ = true;
    }

private:
    std::string path_;
    fs::path target_;
    std::string temporary_;
    bool inPlace_ = false;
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
    std::optional<PendingOutput> stateOutput;
    std::optional<AudioFileSink> sink;
    if (options.outputPath) {
        output.emplace(*options.outputPath);
        sink.emplace(output->temporaryPath(), source->rate(), source->channels(), settings.doublePrecision);
    }
    if (options.stateOutPath) stateOutput.emplace(*options.stateOutPath);
    const SessionResult result = runSession(plugin, *source, sink ? &*sink : nullptr, changes, settings);
    if (sink) sink->close();
    if (stateOutput) writeFile(stateOutput->temporaryPath(), stateOutput->path(), result.savedState);
    // Everything is written: only now does any named file change.
    if (output) output->commit();
    if (stateOutput) stateOutput->commit();
    // The editor after the audio, so that its meters and readouts show the run's end.
    if (options.editorPngPath) snapshotEditor(plugin, *options.editorPngPath);

    const double audioSeconds = static_cast<double>(result.frames) / source->rate();
    const double factor = result.processSeconds > 0. ? audioSeconds / result.processSeconds : 0.;
    std::cout << "render: " << plugin.className() << ", " << result.frames << " frames (" << audioSeconds << " s, "
              << source->channels() << " ch, " << source->rate() << " Hz, " << options.precisionBits << "-bit, "
              << result.blocks << " blocks of " << options.blockSize << ") processed in " << result.processSeconds
              << " s: realtime factor " << factor << "\n";
    if (result.nonFiniteInput > 0 || result.nonFiniteOutput > 0) {
        std::cerr << "render: warning: " << result.nonFiniteInput << " non-finite input samples (NaN or infinity as "
                  << "sent to the plug-in in " << options.precisionBits << "-bit) and " << result.nonFiniteOutput
                  << " non-finite output samples\n";
        return kExitNonFinite;
    }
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
