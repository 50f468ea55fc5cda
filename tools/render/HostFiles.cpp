/*
 * Finds the default plug-in relative to the executable's folder, and reads and writes state files
 * through plain descriptors. Each failure becomes Failure(kExitFile), naming the path and the
 * system's reason.
 */
#include "HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Descriptor.h"

namespace render {

namespace fs = std::filesystem;

std::string defaultPluginPath(const std::string& bundleName) {
    std::error_code error;
    // /proc/self/exe gives the running executable's path on Linux, and the current folder stands
    // in when it cannot be read. For example, /opt/x/bin/render with "Eq.vst3" normalises to
    // /opt/x/Eq.vst3.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::current_path() : executable.parent_path();
    return (folder / ".." / bundleName).lexically_normal().string();
}

std::vector<unsigned char> readStateFile(const std::string& path) {
    const std::string shown = "cannot read state file '" + path + "'";
    // Descriptor closes the file on every way out, a throw included, and O_CLOEXEC keeps it out of
    // spawned processes.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) throw Failure(kExitFile, shown + ": " + std::strerror(errno));
    struct stat status {};
    // Opening a folder read-only succeeds, so fstat tells it apart. A failing fstat is not an
    // error here: the reads decide.
    if (::fstat(file.get(), &status) == 0 && S_ISDIR(status.st_mode))
        throw Failure(kExitFile, shown + ": it is a folder");
    // One byte past the limit tells a file that is too long from one that fits.
    std::vector<unsigned char> bytes(kMaxStateFileBytes + 1);
    std::size_t filled = 0;
    // Reads until end-of-file or a full buffer, retrying reads that a signal interrupted.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Failure(kExitFile, shown + ": " + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    // A file of exactly 1048576 bytes fills that much and stops at end-of-file. A longer one
    // reaches 1048577 and is refused.
    if (filled > kMaxStateFileBytes)
        throw Failure(kExitFile, shown + ": it holds more than " + std::to_string(kMaxStateFileBytes) +
                                     " bytes, more than a plug-in state can be");
    bytes.resize(filled);
    return bytes;
}

// errno still holds the reason from writeAll's failing write when the message is built.
void writeStateFile(int descriptor, const std::string& shownName, const std::vector<unsigned char>& bytes) {
    if (!writeAll(descriptor, bytes.data(), bytes.size()))
        throw Failure(kExitFile, "cannot write state file '" + shownName + "': " + std::strerror(errno));
}

} // namespace render
