#pragma once
// The host context handed to initialize: answers IHostApplication.
#include <string>

#include "vst3layer/hosting/HostObject.h"
#include "vst3layer/interfaces/HostApplication.h"

namespace vst3layer {

class HostApplication : public Steinberg::Vst::IHostApplication {
public:
    explicit HostApplication(std::string name) : name_(std::move(name)) {}
    virtual ~HostApplication() = default;

    Steinberg::tresult queryInterface(const Steinberg::TUID queriedIid, void** obj) override;
    Steinberg::uint32 addRef() override { return references_.add(); }
    Steinberg::uint32 release() override { return references_.remove(); }

    // The name given at construction, as UTF-16.
    Steinberg::tresult getName(Steinberg::Vst::String128 name) override;
    // This host creates no objects for the plug-in: kResultFalse, *obj null.
    Steinberg::tresult createInstance(Steinberg::TUID cid, Steinberg::TUID queriedIid, void** obj) override;

    Steinberg::int32 outstandingReferences() const { return references_.outstanding(); }

private:
    std::string name_;
    HostReferenceCount references_;
};

} // namespace vst3layer
