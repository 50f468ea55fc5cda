/*
 * Helpers for tests that run the project's executables through the shell: quoting arguments,
 * capturing combined output and exit status, reading files back, and preparing output targets
 * whose earlier content can be checked after a failed run. NameOutputs and
 * ExpectNamedFilesKeptAndEmpty are used as a pair on one folder, and the second one empties the
 * folder for the next run.
 */
#include "CommandRun.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport {

// Each embedded quote closes the quoted run, adds an escaped quote and reopens the run: it's
// becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string result(1, '\'');
    for (char c : text) {
        if (c == '\'')
            result.append("'\\''");
        else
            result.push_back(c);
    }
    result.push_back('\'');
    return result;
}

CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    // When the shell cannot be started, the result keeps exit code -1 and empty output.
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    // A command ended by a signal reports -1 rather than a status.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string WithArguments(std::string command, const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        command.append(" ").append(ShellQuoted(argument));
    return command;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::filesystem::path> NameOutputs(const std::filesystem::path& folder,
                                               const std::vector<std::pair<std::string, std::string>>& outputs,
                                               std::vector<std::string>& arguments) {
    std::vector<std::filesystem::path> existing;
    for (const auto& [option, target] : outputs) {
        if (target.empty())
            continue;
        std::filesystem::path path = target;
        if (target == kExistingFile) {
            // substr(2) drops the option's first two characters, so --out names out.file.
            path = folder / (option.substr(2) + ".file");
            std::ofstream(path, std::ios::binary) << "what " << option << " held before";
            existing.push_back(path);
        }
        arguments.insert(arguments.end(), {option, path.string()});
    }
    return existing;
}

void ExpectNamedFilesKeptAndEmpty(const std::filesystem::path& folder,
                                  const std::vector<std::filesystem::path>& existing) {
    for (const std::filesystem::path& path : existing)
        EXPECT_TRUE(FileBytes(path) == "what --" + path.stem().string() + " held before") << path;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("render-partial"), std::string::npos) << entry.path();
        std::filesystem::remove(entry.path());
    }
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in the string in place. On failure path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder " << pattern;
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
