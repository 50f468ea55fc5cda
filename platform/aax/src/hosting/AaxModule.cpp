/*
 * Loads a plug-in binary and runs the ACF start-up and registration in that order, collecting what
 * the module describes. Load refuses a binary missing any of the five entry points. A failed
 * registration still yields a module; its result is kept, and FirstEffect then reports no effect.
 */
#include "aaxlayer/hosting/AaxModule.h"

#include <dlfcn.h>

#include "aaxlayer/AAX_Exports.h"
#include "bundle/BundleModule.h"

namespace aaxhost {

std::unique_ptr<AaxModule> AaxModule::Load(const std::string& path, std::string& error) {
    std::unique_ptr<AaxModule> module(new AaxModule);
    module->handle_ = zvbundle::Open(path, module->binaryPath_, error);
    if (module->handle_ == nullptr)
        return nullptr;
    void* handle = module->handle_;
    const auto startup = reinterpret_cast<ACFStartupProc>(dlsym(handle, "ACFStartup"));
    const auto registerPlugin = reinterpret_cast<ACFRegisterPluginProc>(dlsym(handle, "ACFRegisterPlugin"));
    if (startup == nullptr || registerPlugin == nullptr || dlsym(handle, "ACFShutdown") == nullptr ||
        dlsym(handle, "ACFCanUnloadNow") == nullptr || dlsym(handle, "ACFGetSDKVersion") == nullptr) {
        error = module->binaryPath_ + " does not export the ACF entry points";
        return nullptr;
    }
    // The dlopen handle is what ACFStartup receives as its module handle.
    if (startup(handle) != AAX_SUCCESS) {
        error = "ACFStartup of " + module->binaryPath_ + " failed";
        return nullptr;
    }
    // Only a started module gets ACFShutdown; if start-up fails, returning null closes the library
    // without it.
    module->started_ = true;
    module->registerResult_ = registerPlugin(&module->collection_);
    return module;
}

AaxModule::~AaxModule() {
    // Shutdown runs before dlclose because its code lives in the library.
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
