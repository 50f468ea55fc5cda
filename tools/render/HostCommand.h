#pragma once
// The main() of the project's command-line hosts (render, aax-host): the
// render options parsed, --help answered, the command line checked and the
// run made, with the hosts' exit codes.
#include <functional>
#include <string>

#include "RenderOptions.h"

namespace render {

// A bad command line prints "<name>: <reason>" and answers kExitUsage, as
// does a reason that check gives (an empty text accepts the options);
// --help prints usage. Then the outputs are checked and prepared
// (prepareOutputs), the cleanup on interrupting signals installed, and run
// made: a Failure prints "<name>: <message>" and answers its code, any other
// exception kExitPlugin.
int runHostCommand(const char* name, int argc, char** argv, const std::string& usage,
                   const std::function<std::string(const Options&)>& check,
                   const std::function<int(const Options&)>& run, int maxBlockSize = kMaxBlockSize);

} // namespace render
