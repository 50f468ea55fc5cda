#pragma once
// The render tool's errors: a message for the user and the exit code to end with.
#include <stdexcept>
#include <string>

namespace render {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2,    // bad command line (also an unknown parameter name or value)
    kExitFile = 3,     // an audio or state file cannot be read or written, or has an unsupported format
    kExitPlugin = 4,   // the plug-in cannot be loaded or refuses a call of the host sequence
    kExitNonFinite = 5, // done and written, but the input or output held NaN or infinite samples
};

class Failure : public std::runtime_error {
public:
    Failure(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

} // namespace render
