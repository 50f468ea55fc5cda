#pragma once
// Runs a command line through the shell, as a user runs a tool, and collects
// what it prints; and the scratch folder such a run writes its files into.
// For tests of the project's executables.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct CommandResult {
    int exitCode = -1;  // -1 when the command could not start or did not exit normally
    std::string output; // standard output and error together
};

// text single-quoted for the shell.
std::string ShellQuoted(const std::string& text);

// Runs commandLine with its standard error joined to its standard output.
CommandResult RunCommand(const std::string& commandLine);

// command followed by every argument, each quoted.
std::string WithArguments(std::string command, const std::vector<std::string>& arguments);

// Every byte of the file at path; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// Stands for "a file that exists" among the targets given to NameOutputs.
inline const std::string kExistingFile = "<an existing file>";

// Appends each output option with its target to arguments; an option whose
// target is empty is not named. A target of kExistingFile names a file made
// in folder first, called after the option ("--out" makes "out.file") and
// holding "what <option> held before" (what "what --out held before" reads
// back as, for a file that kept its bytes); those files are returned.
std::vector<std::filesystem::path> NameOutputs(const std::filesystem::path& folder,
                                               const std::vector<std::pair<std::string, std::string>>& outputs,
                                               std::vector<std::string>& arguments);

// After a failed run: each file NameOutputs made still holds what it held,
// and no temporary ("render-partial") is left in folder, which is emptied
// for the next run.
void ExpectNamedFilesKeptAndEmpty(const std::filesystem::path& folder,
                                  const std::vector<std::filesystem::path>& existing);

// A folder of its own under the system's temporary folder, made with mkdtemp
// and removed, with everything in it, when this goes. Path() is empty (and
// the test has failed) when it could not be made.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "zv-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
