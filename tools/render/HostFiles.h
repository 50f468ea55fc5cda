#pragma once
// Files of the project's command-line hosts (render, aax-host): where the
// default plug-in lies, state files, and outputs put in place only when a
// whole run has succeeded.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Failure.h"

namespace render {

// <folder of this executable>/../<bundleName>
std::string defaultPluginPath(const std::string& bundleName);

// The largest state file read: 1 MiB, the most the equaliser's VST 3 and AAX
// wrappers accept as a state (they refuse anything longer), and hundreds of
// times its own state. Reading stops there, so a device that never ends
// (/dev/zero) costs no more than this.
inline constexpr std::size_t kMaxStateFileBytes = std::size_t{1} << 20;

// The whole file. Throws Failure(kExitFile) when it cannot be read, is a
// folder, or holds more than kMaxStateFileBytes.
std::vector<unsigned char> readStateFile(const std::string& path);
// Throws Failure(kExitFile), naming shownName, when the bytes cannot be written.
void writeStateFile(const std::string& path, const std::string& shownName, const std::vector<unsigned char>& bytes);

// A file the run writes (the audio, the saved state, the editor's picture).
// It is written in full under a temporary name first; commitOutputs then puts
// it in place. A symbolic link is followed and its target replaced (the link
// stays); a target that exists and is not a regular file (a device, a pipe)
// is written in place, with the finished bytes, instead of being replaced by
// a file. The temporary is removed when the output is dropped uncommitted.
class PendingOutput {
public:
    // Throws Failure(kExitFile) when the target is a folder or no temporary
    // file can be had for a device.
    explicit PendingOutput(std::string path);
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput();

    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporary_; }
    bool writesInPlace() const { return inPlace_; }
    // Throws Failure(kExitFile) when the finished bytes cannot be put in place.
    void commit();

private:
    std::string path_;
    std::filesystem::path target_;
    std::string temporary_;
    bool inPlace_ = false;
    bool committed_ = false;
};

// Puts every prepared output in place (null entries are skipped): first the
// ones written in place, in the order given, then the regular files by
// renaming. A device that refuses the bytes (/dev/full) thus fails the run
// before any regular file has changed. Throws Failure(kExitFile).
void commitOutputs(std::initializer_list<PendingOutput*> outputs);

} // namespace render
