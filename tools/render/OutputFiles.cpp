#include "OutputFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "Failure.h"

namespace render {

namespace fs = std::filesystem;

namespace {

// The standard output's own descriptor once prepareOutputs has sent the
// process's printing to standard error; -1 until then.
int movedStandardOutput = -1;

// As many links as the system follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

std::string errorText(int error) { return std::strerror(error); }

// The descriptor a name of the process's own descriptors stands for.
std::optional<int> descriptorNamed(const std::string& path) {
    if (path == "/dev/stdin")
        return 0;
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const std::string& folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                      "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
        if (!path.starts_with(folder))
            continue;
        int descriptor = -1;
        const char* end = path.data() + path.size();
        const auto [stop, error] = std::from_chars(path.data() + folder.size(), end, descriptor);
        if (error == std::errc() && stop == end && stop != path.data() + folder.size() && descriptor >= 0)
            return descriptor;
    }
    return std::nullopt;
}

// path with every symbolic link of its last component followed; none after
// as many links as the system follows (a loop).
std::optional<fs::path> followLinks(fs::path path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// What makes two outputs one file: the same regular file, or for a file that
// does not exist yet the same name in the same folder.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    bool operator==(const FileIdentity&) const = default;
};

// None for what is no regular file (a device or pipe may take two outputs)
// and for a name that leads nowhere (its own output fails on it).
std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    const std::optional<int> named = descriptorNamed(path);
    if (named ? ::fstat(*named, &status) == 0 : ::stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return std::nullopt;
        return FileIdentity{status.st_dev, status.st_ino, {}};
    }
    if (named || errno != ENOENT)
        return std::nullopt;
    const std::optional<fs::path> followed = followLinks(path);
    if (!followed || ::stat(folderOf(*followed).c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, followed->filename().string()};
}

// From now on, what the process prints on its standard output goes to
// standard error; the output's stream keeps a descriptor of its own.
void moveStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
    movedStandardOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (movedStandardOutput < 0)
        return; // not open: the output reports the bad descriptor
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        const Descriptor nothing(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        ::dup2(nothing.get(), STDOUT_FILENO);
    }
}

// Six letters or digits, not to be guessed.
std::string randomSuffix() {
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += kCharacters[pick(random)];
    return suffix;
}

} // namespace

void prepareOutputs(const std::vector<std::pair<std::string, std::string>>& outputs) {
    std::vector<std::optional<FileIdentity>> identities;
    for (const auto& [option, path] : outputs) {
        identities.push_back(identityOf(path));
        for (std::size_t earlier = 0; earlier + 1 < identities.size(); ++earlier) {
            if (identities[earlier] && identities[earlier] == identities.back()) {
                const auto& [earlierOption, earlierPath] = outputs[earlier];
                throw Failure(kExitUsage, earlierOption + " '" + earlierPath + "' and " + option + " '" + path +
                                              "' are one file; each output needs a file of its own");
            }
        }
    }
    for (const auto& [option, path] : outputs)
        if (descriptorNamed(path) == STDOUT_FILENO && movedStandardOutput < 0)
            moveStandardOutput();
}

PendingOutput::PendingOutput(std::string path) : path_(std::move(path)) {
    struct stat status {};
    if (const std::optional<int> named = descriptorNamed(path_)) {
        target_ = *named == STDOUT_FILENO && movedStandardOutput >= 0 ? movedStandardOutput : *named;
        const int flags = ::fcntl(target_, F_GETFL);
        if (flags < 0)
            fail(errorText(errno));
        if ((flags & O_ACCMODE) == O_RDONLY)
            fail("it is not open for writing");
        if (::fstat(target_, &status) == 0 && S_ISDIR(status.st_mode))
            fail("it is a folder");
        kind_ = Kind::Descriptor;
        makeUnnamedTemporary();
        return;
    }
    if (::stat(path_.c_str(), &status) != 0) {
        if (errno != ENOENT)
            fail(errorText(errno)); // a loop of links, a folder that is a file, no permission
        prepareRename(nullptr);
        return;
    }
    if (S_ISDIR(status.st_mode))
        fail("it is a folder");
    if (S_ISSOCK(status.st_mode))
        fail("it is a socket, which cannot be opened by its name (name it as /dev/fd/N)");
    if (S_ISREG(status.st_mode)) {
        prepareRename(&status);
        return;
    }
    kind_ = Kind::ByName;
    makeUnnamedTemporary();
}

PendingOutput::~PendingOutput() {
    if (!temporaryName_.empty() && !committed_) {
        const InterruptsHeld held;
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
        cleanup_.clear();
    }
}

void PendingOutput::fail(const std::string& reason) const {
    throw Failure(kExitFile, "cannot write '" + path_ + "': " + reason);
}

void PendingOutput::prepareRename(const struct stat* existing) {
    const std::optional<fs::path> followed = followLinks(path_);
    if (!followed)
        fail(errorText(ELOOP));
    const fs::path name = followed->filename();
    if (name.empty() || name == "." || name == "..")
        fail("it is a folder");
    folder_ = Descriptor(::open(folderOf(*followed).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder_.valid())
        fail(errorText(errno));
    name_ = name.string();
    if (existing != nullptr) {
        struct stat there {};
        if (::fstatat(folder_.get(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode) ||
            there.st_dev != existing->st_dev || there.st_ino != existing->st_ino) {
            // Reached through a link of the system's own that names no path
            // to it (a file since deleted, another process's descriptor):
            // written in place through the name given.
            kind_ = Kind::ByName;
            makeUnnamedTemporary();
            return;
        }
        keepAttributes_ = true;
        mode_ = existing->st_mode & 07777;
        owner_ = existing->st_uid;
        group_ = existing->st_gid;
    }
    makeTemporaryBeside();
}

void PendingOutput::makeTemporaryBeside() {
    // A file replaced stays private until it takes the old file's mode; a
    // new one starts as it will stay, at 0666 less the umask.
    const mode_t mode = keepAttributes_ ? 0600 : 0666;
    const InterruptsHeld held; // no signal between making the file and noting it for removal
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".render-partial-" + randomSuffix();
        temporary_ = Descriptor(::openat(folder_.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (temporary_.valid()) {
            temporaryName_ = std::move(name);
            cleanup_.removeFileOnInterrupt(folder_.get(), temporaryName_.c_str());
            return;
        }
        if (errno != EEXIST)
            fail("no temporary file can be made in its folder: " + errorText(errno));
    }
    fail("no temporary file can be made in its folder");
}

void PendingOutput::makeUnnamedTemporary() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        fail("no folder for a temporary file: " + error.message());
    temporary_ = Descriptor(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (temporary_.valid())
        return;
    // A file system without unnamed files: a named one, removed at once.
    std::string pattern = (folder / "render-partial-XXXXXX").string();
    const InterruptsHeld held;
    temporary_ = Descriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!temporary_.valid())
        fail("no temporary file can be made in " + folder.string() + ": " + errorText(errno));
    ::unlink(pattern.c_str());
}

void PendingOutput::copyTemporaryTo(int target) const {
    std::vector<char> buffer(std::size_t{1} << 16);
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(temporary_.get(), buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(errorText(errno));
        if (got == 0)
            return;
        offset += got;
        if (!writeAll(target, buffer.data(), static_cast<std::size_t>(got)))
            fail(errorText(errno));
    }
}

void PendingOutput::commit() {
    switch (kind_) {
    case Kind::Descriptor:
        copyTemporaryTo(target_);
        break;
    case Kind::ByName: {
        Descriptor target(::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (!target.valid())
            fail(errorText(errno));
        struct stat status {};
        if (::fstat(target.get(), &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(target.get(), 0) != 0)
            fail(errorText(errno));
        copyTemporaryTo(target.get());
        if (!target.close() && errno != EINTR)
            fail(errorText(errno));
        break;
    }
    case Kind::Renamed: {
        if (keepAttributes_) {
            // The owner first: changing it clears the set-user-id bits. Where
            // the process may not give the file away, the group may still be
            // kept; what cannot be kept leaves the file more private.
            if (::fchown(temporary_.get(), owner_, group_) != 0 &&
                ::fchown(temporary_.get(), static_cast<uid_t>(-1), group_) != 0) {
            }
            if (::fchmod(temporary_.get(), mode_) != 0) {
            }
        }
        const InterruptsHeld held; // renamed and no longer to be removed, as one step
        if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
            fail(errorText(errno));
        cleanup_.clear();
        break;
    }
    }
    committed_ = true;
}

void commitOutputs(std::initializer_list<PendingOutput*> outputs) {
    for (const bool inPlace : {true, false})
        for (PendingOutput* output : outputs)
            if (output != nullptr && output->writesInPlace() == inPlace)
                output->commit();
}

} // namespace render
