#include "aaxlayer/hosting/AaxModule.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <filesystem>

#include "aaxlayer/AAX_Exports.h"

namespace aaxhost {

std::string aaxBundleBinaryPath(const std::string& bundlePath) {
    utsname machine{};
    const std::string architecture = uname(&machine) == 0 ? machine.machine : "x86_64";
    const std::filesystem::path bundle(bundlePath);
    // "Name.aaxplugin/" and "Name.aaxplugin" name the same bundle.
    const std::filesystem::path stem = (bundle.has_filename() ? bundle : bundle.parent_path()).stem();
    return (bundle / "Contents" / (architecture + "-linux") / (stem.string() + ".so")).string();
}

std::unique_ptr<AaxModule> AaxModule::Load(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::unique_ptr<AaxModule> module(new AaxModule);
    module->binaryPath_ = std::filesystem::is_directory(path, ignored) ? aaxBundleBinaryPath(path) : path;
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
    void* handle = module->handle_;
    const auto startup = reinterpret_cast<ACFStartupProc>(dlsym(handle, "ACFStartup"));
    const auto registerPlugin = reinterpret_cast<ACFRegisterPluginProc>(dlsym(handle, "ACFRegisterPlugin"));
    if (startup == nullptr || registerPlugin == nullptr || dlsym(handle, "ACFShutdown") == nullptr ||
        dlsym(handle, "ACFCanUnloadNow") == nullptr || dlsym(handle, "ACFGetSDKVersion") == nullptr) {
        error = module->binaryPath_ + " does not export the ACF entry points";
        return nullptr;
    }
    if (startup(handle) != AAX_SUCCESS) {
        error = "ACFStartup of " + module->binaryPath_ + " failed";
        return nullptr;
    }
    module->started_ = true;
    module->registerResult_ = registerPlugin(&module->collection_);
    return module;
}

AaxModule::~AaxModule() {
    if (started_)
        if (const auto shutdown = reinterpret_cast<ACFShutdownProc>(dlsym(handle_, "ACFShutdown")))
            shutdown();
    if (handle_ != nullptr)
        dlclose(handle_);
}

const HostEffectDescriptor* AaxModule::FirstEffect() const {
    if (registerResult_ != AAX_SUCCESS || collection_.Effects().empty())
        return nullptr;
    return collection_.Effects().front().descriptor;
}

} // namespace aaxhost
