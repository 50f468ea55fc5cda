#include "vst3layer/hosting/LoadedModule.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <filesystem>

#include "vst3layer/interfaces/ModuleExports.h"

namespace vst3layer {

std::string bundleBinaryPath(const std::string& bundlePath) {
    utsname machine{};
    const std::string architecture = uname(&machine) == 0 ? machine.machine : "x86_64";
    const std::filesystem::path bundle(bundlePath);
    // "Name.vst3/" and "Name.vst3" name the same bundle.
    const std::filesystem::path stem = (bundle.has_filename() ? bundle : bundle.parent_path()).stem();
    return (bundle / "Contents" / (architecture + "-linux") / (stem.string() + ".so")).string();
}

std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::unique_ptr<LoadedModule> module(new LoadedModule);
    module->binaryPath_ = std::filesystem::is_directory(path, ignored) ? bundleBinaryPath(path) : path;
    if (!std::filesystem::is_regular_file(module->binaryPath_, ignored)) {
        error = "no plug-in binary at " + module->binaryPath_;
        return nullptr;
    }
    module->handle_ = dlopen(module->binaryPath_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module->handle_ == nullptr) {
        const char* reason = dlerror();
        error = "cannot load " + module->binaryPath_ + ": " + (reason != nullptr ? reason : "unknown error");
        return nullptr;
    }
    const auto entry = reinterpret_cast<ModuleEntryProc>(dlsym(module->handle_, "ModuleEntry"));
    const auto exit = reinterpret_cast<ModuleExitProc>(dlsym(module->handle_, "ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactoryProc>(dlsym(module->handle_, "GetPluginFactory"));
    if (entry == nullptr || exit == nullptr) {
        error = module->binaryPath_ + " does not export ModuleEntry and ModuleExit";
        return nullptr;
    }
    if (getFactory == nullptr) {
        error = module->binaryPath_ + " does not export GetPluginFactory";
        return nullptr;
    }
    if (!entry(module->handle_)) {
        error = "ModuleEntry of " + module->binaryPath_ + " failed";
        return nullptr;
    }
    module->entered_ = true;
    module->factory_ = getFactory();
    if (module->factory_ == nullptr) {
        error = "GetPluginFactory of " + module->binaryPath_ + " answered no factory";
        return nullptr;
    }
    return module;
}

LoadedModule::~LoadedModule() {
    if (factory_ != nullptr) factory_->release();
    if (entered_) {
        if (const auto exit = reinterpret_cast<ModuleExitProc>(dlsym(handle_, "ModuleExit"))) exit();
    }
    if (handle_ != nullptr) dlclose(handle_);
}

} // namespace vst3layer
