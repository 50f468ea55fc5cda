#pragma once
// Files of the project's command-line hosts (render, aax-host): where the
// default plug-in lies, state files, and outputs committed only when a whole
// run has succeeded.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Failure.h"

namespace render {

// <folder of this executable>/../<bundleName>
std::string defaultPluginPath(const std::string& bundleName);

// The whole file; throws Failure(kExitFile) when it cannot be read.
std::vector<unsigned char> readStateFile(const std::string& path);
// Throws Failure(kExitFile), naming shownName, when the bytes cannot be written.
void writeStateFile(const std::string& path, const std::string& shownName, const std::vector<unsigned char>& bytes);

// path with every symbolic link along its last component followed (at most
// 40, as the system does).
std::filesystem::path followLinks(std::filesystem::path path);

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
        const std::filesystem::file_status status = std::filesystem::status(target_, error);
        if (std::filesystem::is_directory(status)) throw Failure(kExitFile, "cannot write '" + path_ + "': it is a folder");
        inPlace_ = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
        if (!inPlace_) {
            temporary_ = target_.string() + ".render-partial";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path(error) / "render-partial-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) throw Failure(kExitFile, "cannot write '" + path_ + "': no temporary file");
        close(descriptor);
        temporary_ = pattern;
    }
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    ~PendingOutput() {
        std::error_code ignored;
        if (!committed_ || inPlace_) std::filesystem::remove(temporary_, ignored);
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
            std::filesystem::rename(temporary_, target_, error);
            if (error) throw Failure(kExitFile, "cannot write '" + path_ + "': " + error.message());
        }
        committed_ = true;
    }

private:
    std::string path_;
    std::filesystem::path target_;
    std::string temporary_;
    bool inPlace_ = false;
    bool committed_ = false;
};

} // namespace render
