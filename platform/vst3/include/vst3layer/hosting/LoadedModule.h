#pragma once
// Loads a VST 3 module the way a Linux host does: dlopen, ModuleEntry,
// GetPluginFactory; unloads in the reverse order (factory released,
// ModuleExit, dlclose).
#include <memory>
#include <string>

#include "vst3layer/interfaces/PluginFactory.h"

namespace vst3layer {

// The binary inside a bundle: <bundle>/Contents/<machine>-linux/<stem>.so,
// <machine> as `uname -m` names it.
std::string bundleBinaryPath(const std::string& bundlePath);

class LoadedModule {
public:
    // path: a bundle folder (name.vst3) or the .so itself. Both ModuleEntry and
    // ModuleExit must be exported (as Ardour requires), ModuleEntry must answer
    // true and GetPluginFactory must give a factory; otherwise null is
    // answered with the reason in `error`.
    static std::unique_ptr<LoadedModule> load(const std::string& path, std::string& error);

    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule();

    // Valid while this object lives; the reference is this object's.
    Steinberg::IPluginFactory* factory() const { return factory_; }
    const std::string& binaryPath() const { return binaryPath_; }
    void* handle() const { return handle_; }

private:
    LoadedModule() = default;

    void* handle_ = nullptr;
    bool entered_ = false;
    Steinberg::IPluginFactory* factory_ = nullptr;
    std::string binaryPath_;
};

} // namespace vst3layer
