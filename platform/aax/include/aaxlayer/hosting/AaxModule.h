#pragma once
// Loads an AAX module the way the simulated host does: dlopen, ACFStartup
// with the handle, ACFRegisterPlugin into a recording collection; unloads in
// the reverse order (ACFShutdown, dlclose). Every effect instance made from
// the module must be gone before the module is destroyed.
#include <memory>
#include <string>

#include "aaxlayer/AAX.h"
#include "aaxlayer/hosting/HostDescription.h"

namespace aaxhost {

class AaxModule {
public:
    // path: a bundle folder (name.aaxplugin) or the .so itself. All five ACF
    // entry points must be exported and ACFStartup must succeed; otherwise
    // null is answered with the reason in error. A registration that does
    // not answer AAX_SUCCESS still gives a module: its RegisterResult() tells,
    // and its collection must not be used.
    static std::unique_ptr<AaxModule> Load(const std::string& path, std::string& error);

    AaxModule(const AaxModule&) = delete;
    AaxModule& operator=(const AaxModule&) = delete;
    ~AaxModule();

    AAX_Result RegisterResult() const { return registerResult_; }
    const HostCollection& Collection() const { return collection_; }
    // The first effect the module added, or null.
    const HostEffectDescriptor* FirstEffect() const;
    const std::string& BinaryPath() const { return binaryPath_; }
    void* Handle() const { return handle_; }

private:
    AaxModule() = default;

    void* handle_ = nullptr;
    bool started_ = false;
    AAX_Result registerResult_ = AAX_ERROR_NULL_OBJECT;
    HostCollection collection_;
    std::string binaryPath_;
};

} // namespace aaxhost
