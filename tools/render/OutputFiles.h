#pragma once
// The outputs of the project's command-line hosts (render, aax-host): the
// audio, the saved state, the editor's picture. Each is written in full to a
// temporary first; only when the whole run has succeeded are they put in
// place, so a failed or interrupted run changes no file it names.
//
// Where an output goes, by what its name leads to (symbolic links followed):
// - a regular file, or nothing yet: a temporary created exclusively beside
//   it (".render-partial-" and six random characters, in the same folder)
//   takes the bytes and is renamed over it. A file replaced this way keeps
//   its permission bits, and its owner and group where the process may set
//   them; other hard links to it keep the old bytes. A new file gets 0666
//   less the umask.
// - a device, a named pipe: opened by its name when the run is done and
//   given the finished bytes (kept meanwhile in an unnamed temporary file).
// - one of the process's own descriptors (/dev/stdout, /dev/stderr,
//   /dev/fd/N, /proc/self/fd/N): written through that descriptor, whatever it
//   is open to (a pipe, a socket, a file the shell opened with > or >>).
//
// Main thread only.
#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Descriptor.h"
#include "InterruptCleanup.h"

namespace render {

// Before anything runs, with every output as {option, name}: two outputs
// that are one regular file (the same file, or the same name once links are
// followed for one that does not exist yet) are a bad command line:
// Failure(kExitUsage). Devices and pipes may be named twice (each output is
// written whole, one after the other). When an output is the standard
// output, everything the process prints there from now on goes to standard
// error, so that the stream carries that output alone.
void prepareOutputs(const std::vector<std::pair<std::string, std::string>>& outputs);

class PendingOutput {
public:
    // Finds where the output goes and makes its temporary. Throws
    // Failure(kExitFile) when the name leads to a folder, a socket, a loop
    // of links, a missing folder, or nowhere a temporary can be made.
    explicit PendingOutput(std::string path);
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;
    // Removes the temporary when the output was never put in place.
    ~PendingOutput();

    // The name as given, for messages.
    const std::string& path() const { return path_; }
    // The temporary, open for reading and writing: the output goes here.
    int descriptor() const { return temporary_.get(); }
    bool writesInPlace() const { return kind_ != Kind::Renamed; }
    // Throws Failure(kExitFile) when the finished bytes cannot be put in place.
    void commit();

private:
    enum class Kind {
        Renamed,    // a regular file, existing or new, replaced by renaming
        ByName,     // a device or pipe, opened by its name at commit
        Descriptor, // one of the process's own descriptors
    };

    [[noreturn]] void fail(const std::string& reason) const;
    void prepareRename(const struct stat* existing);
    void makeTemporaryBeside();
    void makeUnnamedTemporary();
    void copyTemporaryTo(int target) const;

    std::string path_;
    Kind kind_ = Kind::Renamed;
    Descriptor temporary_;
    // Renamed: the folder the file lies in, its name there and the
    // temporary's name there; the kept attributes of a file replaced.
    Descriptor folder_;
    std::string name_;
    std::string temporaryName_;
    bool keepAttributes_ = false;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    // Descriptor: the descriptor written to.
    int target_ = -1;
    bool committed_ = false;
    InterruptCleanupEntry cleanup_;
};

// Puts every prepared output in place (null entries are skipped): first the
// ones written in place, in the order given, then the regular files by
// renaming. A device that refuses the bytes (/dev/full) thus fails the run
// before any regular file has changed. Throws Failure(kExitFile).
void commitOutputs(std::initializer_list<PendingOutput*> outputs);

} // namespace render
