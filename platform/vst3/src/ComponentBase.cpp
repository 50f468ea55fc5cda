/*
 * A shared base for components and controllers. initialize takes a counted reference to the host
 * context, terminate drops it and forgets the connected peer, and the destructor releases the
 * context if terminate never ran. The peer from connect is stored without a reference.
 */
#include "vst3layer/helpers/ComponentBase.h"

namespace Steinberg::Vst {

ComponentBase::~ComponentBase() {
    // A host that releases without terminate still gets its context back.
    if (hostContext_ != nullptr) hostContext_->release();
}

tresult ComponentBase::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answerInterface<IPluginBase>(queriedIid, this, obj) ||
        answerInterface<IConnectionPoint>(queriedIid, this, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(queriedIid, obj);
}

bool ComponentBase::isTypeOf(FClassID name, bool askBaseClass) const {
    return classNameEquals(name, "ComponentBase") || (askBaseClass && FObject::isTypeOf(name, true));
}

tresult ComponentBase::initialize(FUnknown* context) {
    // A second initialize without terminate is refused and the first context is kept.
    if (hostContext_ != nullptr) return kResultFalse;
    hostContext_ = context;
    // A null context is accepted, and since hostContext_ then stays null, a later initialize can
    // still succeed.
    if (hostContext_ != nullptr) hostContext_->addRef();
    return kResultOk;
}

tresult ComponentBase::terminate() {
    if (hostContext_ != nullptr) {
        hostContext_->release();
        hostContext_ = nullptr;
    }
    peerConnection_ = nullptr;
    return kResultOk;
}

tresult ComponentBase::connect(IConnectionPoint* other) {
    if (other == nullptr) return kInvalidArgument;
    // Only one peer at a time: a further connect fails until disconnect clears it.
    if (peerConnection_ != nullptr) return kResultFalse;
    peerConnection_ = other;
    return kResultOk;
}

tresult ComponentBase::disconnect(IConnectionPoint* other) {
    // disconnect must name the current peer; any other pointer leaves the connection in place.
    if (other == nullptr || other != peerConnection_) return kResultFalse;
    peerConnection_ = nullptr;
    return kResultOk;
}

tresult ComponentBase::notify(IMessage* message) { return message == nullptr ? kInvalidArgument : kResultFalse; }

} // namespace Steinberg::Vst
