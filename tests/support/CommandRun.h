#pragma once
// Runs a command line through the shell, as a user runs a tool, and collects
// what it prints. For tests of the project's executables.
#include <string>

namespace testsupport {

struct CommandResult {
    int exitCode = -1;  // -1 when the command could not start or did not exit normally
    std::string output; // standard output and error together
};

// text single-quoted for the shell.
std::string ShellQuoted(const std::string& text);

// Runs commandLine with its standard error joined to its standard output.
CommandResult RunCommand(const std::string& commandLine);

} // namespace testsupport
