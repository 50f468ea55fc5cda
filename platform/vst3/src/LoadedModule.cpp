/*
 * Opens a plug-in bundle's binary, checks that it exports ModuleEntry, ModuleExit and
 * GetPluginFactory, enters the module and takes its factory. The destructor undoes these steps in
 * reverse order. load creates the object before any step can fail, so each early return leaves
 * cleanup to the destructor, which undoes only the steps that were reached.
 */
#include "vst3layer/hosting/LoadedModule.h"

#include <dlfcn.h>

#include "bundle/BundleModule.h"
#include "vst3layer/interfaces/ModuleExports.h"

namespace vst3layer {

std::string bundleBinaryPath(const std::string& bundlePath) { return zvbundle::BinaryPath(bundlePath); }

// On any failure this answers nullptr with error set, and the partly built module is destroyed on
// return.
std::unique_ptr<LoadedModule> LoadedModule::load(const std::string& path, std::string& error) {
    std::unique_ptr<LoadedModule> module(new LoadedModule);
    module->handle_ = zvbundle::Open(path, module->binaryPath_, error);
    if (module->handle_ == nullptr)
        return nullptr;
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
    // Set before asking for the factory, so a null factory still makes the destructor call
    // ModuleExit.
    module->entered_ = true;
    module->factory_ = getFactory();
    if (module->factory_ == nullptr) {
        error = "GetPluginFactory of " + module->binaryPath_ + " answered no factory";
        return nullptr;
    }
    return module;
}

// Releases the factory, calls ModuleExit, then closes the library, the reverse of the order load
// used.
LoadedModule::~LoadedModule() {
    if (factory_ != nullptr) factory_->release();
    if (entered_) {
        if (const auto exit = reinterpret_cast<ModuleExitProc>(dlsym(handle_, "ModuleExit"))) exit();
    }
    if (handle_ != nullptr) dlclose(handle_);
}

} // namespace vst3layer
