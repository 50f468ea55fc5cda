/*
 * Runs a command-line host from start to end. Arguments are parsed, --help is answered and the
 * caller's check is applied, each failure of these ending in kExitUsage. Then, inside one try, the
 * interrupt handlers are installed, the given outputs are prepared and run is called. Errors
 * become a line on standard error and an exit code.
 */
#include "HostCommand.h"

#include <iostream>
#include <vector>

#include "Failure.h"
#include "InterruptCleanup.h"
#include "OutputFiles.h"

namespace render {

int runHostCommand(const char* name, int argc, char** argv, const std::string& usage,
                   const std::function<std::string(const Options&)>& check,
                   const std::function<int(const Options&)>& run, int maxBlockSize) {
    // argv[0], the program's own name, is left out of the parsed arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseArguments(arguments, options, error, maxBlockSize)) {
        std::cerr << name << ": " << error << "\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << usage;
        return kExitOk;
    }
    // An empty check function skips this step.
    if (check) {
        if (const std::string refused = check(options); !refused.empty()) {
            std::cerr << name << ": " << refused << "\n";
            return kExitUsage;
        }
    }
    try {
        // The handlers go in before any output is prepared.
        installInterruptCleanup();
        std::vector<std::pair<std::string, std::string>> outputs;
        // Each entry pairs an option's name with a pointer to its value, in the fixed order --out,
        // --state-out, --editor-png. Options left unset are skipped.
        for (const auto& [option, path] : {std::pair{"--out", &options.outputPath},
                                           std::pair{"--state-out", &options.stateOutPath},
                                           std::pair{"--editor-png", &options.editorPngPath}})
            if (*path) outputs.emplace_back(option, **path);
        prepareOutputs(outputs);
        return run(options);
    } catch (const Failure& failure) {
        std::cerr << name << ": " << failure.what() << "\n";
        return failure.code();
    } catch (const std::exception& unexpected) {
        std::cerr << name << ": unexpected error: " << unexpected.what() << "\n";
        return kExitPlugin;
    }
}

} // namespace render
