#pragma once
// Host context and peer connection shared by components and controllers.
#include "vst3layer/helpers/FObject.h"
#include "vst3layer/interfaces/Messages.h"
#include "vst3layer/interfaces/PluginBase.h"

namespace Steinberg::Vst {

class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint {
public:
    ComponentBase() = default;
    ~ComponentBase() override;

    // FUnknown: one count for the whole object (FObject's).
    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FClassID isA() const override { return "ComponentBase"; }
    bool isTypeOf(FClassID name, bool askBaseClass = true) const override;

    // IPluginBase. initialize keeps the context with one reference and answers
    // kResultFalse (keeping the first) while a context is already held;
    // terminate drops it (and the peer).
    tresult initialize(FUnknown* context) override;
    tresult terminate() override;

    // IConnectionPoint. One peer at a time; the host owns it (no reference kept)
    // and disconnects it before releasing either side.
    tresult connect(IConnectionPoint* other) override;
    tresult disconnect(IConnectionPoint* other) override;
    tresult notify(IMessage* message) override;

    FUnknown* getHostContext() const { return hostContext_; }
    IConnectionPoint* getPeer() const { return peerConnection_; }

private:
    FUnknown* hostContext_ = nullptr;
    IConnectionPoint* peerConnection_ = nullptr;
};

} // namespace Steinberg::Vst
