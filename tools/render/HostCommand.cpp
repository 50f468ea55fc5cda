#include "HostCommand.h"

#include <iostream>
#include <vector>

#include "Failure.h"

namespace render {

int runHostCommand(const char* name, int argc, char** argv, const std::string& usage,
                   const std::function<std::string(const Options&)>& check,
                   const std::function<int(const Options&)>& run) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseArguments(arguments, options, error)) {
        std::cerr << name << ": " << error << "\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << usage;
        return kExitOk;
    }
    if (check) {
        if (const std::string refused = check(options); !refused.empty()) {
            std::cerr << name << ": " << refused << "\n";
            return kExitUsage;
        }
    }
    try {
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
