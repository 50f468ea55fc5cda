#include "HostFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace render {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor when the read is over, whichever way it ends.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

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

} // namespace

std::string defaultPluginPath(const std::string& bundleName) {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path folder = error ? fs::current_path() : executable.parent_path();
    return (folder / ".." / bundleName).lexically_normal().string();
}

std::vector<unsigned char> readStateFile(const std::string& path) {
    const std::string shown = "cannot read state file '" + path + "'";
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throw Failure(kExitFile, shown + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) == 0 && S_ISDIR(status.st_mode))
        throw Failure(kExitFile, shown + ": it is a folder");
    // One byte past the limit tells a file that is too long from one that fits.
    std::vector<unsigned char> bytes(kMaxStateFileBytes + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Failure(kExitFile, shown + ": " + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kMaxStateFileBytes)
        throw Failure(kExitFile, shown + ": it holds more than " + std::to_string(kMaxStateFileBytes) +
                                     " bytes, more than a plug-in state can be");
    bytes.resize(filled);
    return bytes;
}

void writeStateFile(const std::string& path, const std::string& shownName, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw Failure(kExitFile, "cannot write state file '" + shownName + "'");
}

PendingOutput::PendingOutput(std::string path) : path_(std::move(path)), target_(followLinks(path_)) {
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    if (fs::is_directory(status)) throw Failure(kExitFile, "cannot write '" + path_ + "': it is a folder");
    inPlace_ = fs::exists(status) && !fs::is_regular_file(status);
    if (!inPlace_) {
        // Beside the target, so that putting it in place is a rename.
        temporary_ = target_.string() + ".render-partial";
        return;
    }
    std::string pattern = (fs::temp_directory_path(error) / "render-partial-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) throw Failure(kExitFile, "cannot write '" + path_ + "': no temporary file");
    ::close(descriptor);
    temporary_ = pattern;
}

PendingOutput::~PendingOutput() {
    std::error_code ignored;
    if (!committed_ || inPlace_) fs::remove(temporary_, ignored);
}

void PendingOutput::commit() {
    if (inPlace_) {
        std::ifstream finished(temporary_, std::ios::binary);
        std::ofstream target(target_, std::ios::binary);
        if (!finished || !target) throw Failure(kExitFile, "cannot write '" + path_ + "'");
        char buffer[65536];
        while (finished.read(buffer, sizeof buffer) || finished.gcount() > 0)
            if (!target.write(buffer, finished.gcount())) break;
        target.close();
        if (!target || finished.bad()) throw Failure(kExitFile, "cannot write '" + path_ + "'");
    } else {
        std::error_code error;
        fs::rename(temporary_, target_, error);
        if (error) throw Failure(kExitFile, "cannot write '" + path_ + "': " + error.message());
    }
    committed_ = true;
}

void commitOutputs(std::initializer_list<PendingOutput*> outputs) {
    for (const bool inPlace : {true, false})
        for (PendingOutput* output : outputs)
            if (output != nullptr && output->writesInPlace() == inPlace) output->commit();
}

} // namespace render
