/*
 * An edit controller built on ComponentBase. Parameter queries look up the parameters container by
 * index or ID and delegate to the Parameter they find, while edit, dirty and group-edit calls go
 * to the host's component handler. setComponentHandler keeps a counted reference to the handler
 * and, when it offers IComponentHandler2, a second counted reference to that interface.
 * dropComponentHandler releases both and is called by terminate and by the destructor. State,
 * view, help and about methods only return failure codes or nullptr.
 */
#include "vst3layer/helpers/EditController.h"

namespace Steinberg::Vst {

EditController::~EditController() { dropComponentHandler(); }

tresult EditController::queryInterface(const TUID queriedIid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    // The two controller interfaces are tried first, then ComponentBase answers its own interfaces
    // and falls back to FObject.
    if (answerInterface<IEditController>(queriedIid, this, obj) ||
        answerInterface<IEditController2>(queriedIid, this, obj)) {
        return kResultOk;
    }
    return ComponentBase::queryInterface(queriedIid, obj);
}

bool EditController::isTypeOf(FClassID name, bool askBaseClass) const {
    return classNameEquals(name, "EditController") || (askBaseClass && ComponentBase::isTypeOf(name, true));
}

tresult EditController::initialize(FUnknown* context) { return ComponentBase::initialize(context); }

tresult EditController::terminate() {
    // Parameters are cleared first, then the handler references are dropped, and finally
    // ComponentBase releases the host context and peer.
    parameters.removeAll();
    dropComponentHandler();
    return ComponentBase::terminate();
}

tresult EditController::setComponentState(IBStream* /*state*/) { return kNotImplemented; }
tresult EditController::setState(IBStream* /*state*/) { return kNotImplemented; }
tresult EditController::getState(IBStream* /*state*/) { return kNotImplemented; }

int32 EditController::getParameterCount() { return parameters.getParameterCount(); }

tresult EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
    const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    // For an unknown index, kResultFalse is returned and info stays untouched.
    if (parameter == nullptr) return kResultFalse;
    info = parameter->getInfo();
    return kResultOk;
}

tresult EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) {
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr) return kResultFalse;
    parameter->toString(valueNormalized, string);
    return kResultOk;
}

tresult EditController::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) {
    const Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr) return kResultFalse;
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) {
    const Parameter* parameter = parameters.getParameter(id);
    // An unknown ID returns the input unchanged, so conversions pass unknown values straight
    // through.
    return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue EditController::plainParamToNormalized(ParamID id, ParamValue plainValue) {
    const Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue EditController::getParamNormalized(ParamID id) {
    const Parameter* parameter = parameters.getParameter(id);
    // An unknown ID reads as 0.
    return parameter != nullptr ? parameter->getNormalized() : 0.;
}

tresult EditController::setParamNormalized(ParamID id, ParamValue value) {
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr) return kResultFalse;
    parameter->setNormalized(value);
    return kResultOk;
}

tresult EditController::setComponentHandler(IComponentHandler* handler) {
    // The early return matters: dropping the current handler first could release its last
    // reference before it is stored again.
    if (handler == componentHandler_) return kResultOk;
    dropComponentHandler();
    componentHandler_ = handler;
    if (componentHandler_ == nullptr) return kResultOk;
    componentHandler_->addRef();
    void* second = nullptr;
    // A successful query gives this controller its own reference to the second interface, which
    // dropComponentHandler later releases separately.
    if (componentHandler_->queryInterface(IComponentHandler2::iid, &second) == kResultOk) {
        componentHandler2_ = static_cast<IComponentHandler2*>(second);
    }
    return kResultOk;
}

IPlugView* EditController::createView(FIDString /*name*/) { return nullptr; }

tresult EditController::setKnobMode(KnobMode mode) {
    // Any mode below kCircularMode or above kLinearMode is refused, and the old mode stays.
    if (mode < kCircularMode || mode > kLinearMode) return kResultFalse;
    knobMode_ = mode;
    return kResultOk;
}

tresult EditController::openHelp(TBool /*onlyCheck*/) { return kResultFalse; }
tresult EditController::openAboutBox(TBool /*onlyCheck*/) { return kResultFalse; }

tresult EditController::beginEdit(ParamID id) {
    // These three report kResultFalse when no handler is set, while the IComponentHandler2 calls
    // below report kNotImplemented.
    return componentHandler_ != nullptr ? componentHandler_->beginEdit(id) : kResultFalse;
}

tresult EditController::performEdit(ParamID id, ParamValue valueNormalized) {
    return componentHandler_ != nullptr ? componentHandler_->performEdit(id, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID id) {
    return componentHandler_ != nullptr ? componentHandler_->endEdit(id) : kResultFalse;
}

tresult EditController::setDirty(bool state) {
    // The bool is passed on to setDirty as 1 or 0.
    return componentHandler2_ != nullptr ? componentHandler2_->setDirty(state ? 1 : 0) : kNotImplemented;
}

tresult EditController::startGroupEdit() {
    return componentHandler2_ != nullptr ? componentHandler2_->startGroupEdit() : kNotImplemented;
}

tresult EditController::finishGroupEdit() {
    return componentHandler2_ != nullptr ? componentHandler2_->finishGroupEdit() : kNotImplemented;
}

void EditController::dropComponentHandler() {
    if (componentHandler2_ != nullptr) {
        componentHandler2_->release();
        componentHandler2_ = nullptr;
    }
    if (componentHandler_ != nullptr) {
        componentHandler_->release();
        componentHandler_ = nullptr;
    }
}

} // namespace Steinberg::Vst
