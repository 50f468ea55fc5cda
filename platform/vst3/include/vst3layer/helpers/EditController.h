#pragma once
// Edit controller base: the registered parameters and the host's component handler.
#include "vst3layer/helpers/ComponentBase.h"
#include "vst3layer/helpers/ParameterContainer.h"
#include "vst3layer/interfaces/EditController.h"

namespace Steinberg::Vst {

// The queries answer from `parameters` in registration order; an unknown id
// gives kResultFalse (or, for the value conversions, the value unchanged and
// 0 for getParamNormalized). All calls come on the host's controller thread.
class EditController : public ComponentBase, public IEditController, public IEditController2 {
public:
    EditController() = default;
    ~EditController() override;

    tresult queryInterface(const TUID queriedIid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FClassID isA() const override { return "EditController"; }
    bool isTypeOf(FClassID name, bool askBaseClass = true) const override;

    // IPluginBase: terminate also removes every parameter and drops the component handler.
    tresult initialize(FUnknown* context) override;
    tresult terminate() override;

    // IEditController. The three state calls answer kNotImplemented here.
    tresult setComponentState(IBStream* state) override;
    tresult setState(IBStream* state) override;
    tresult getState(IBStream* state) override;
    int32 getParameterCount() override;
    tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue getParamNormalized(ParamID id) override;
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    // Keeps the handler with one reference (null drops it).
    tresult setComponentHandler(IComponentHandler* handler) override;
    // No view here: null.
    IPlugView* createView(FIDString name) override;

    // IEditController2: keeps a valid knob mode; no help or about box.
    tresult setKnobMode(KnobMode mode) override;
    tresult openHelp(TBool onlyCheck) override;
    tresult openAboutBox(TBool onlyCheck) override;

    // Edit gestures passed to the component handler; kResultFalse without one.
    virtual tresult beginEdit(ParamID id);
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized);
    virtual tresult endEdit(ParamID id);
    // IComponentHandler2 calls when the host's handler offers them, else kNotImplemented.
    tresult setDirty(bool state);
    tresult startGroupEdit();
    tresult finishGroupEdit();

    IComponentHandler* getComponentHandler() const { return componentHandler_; }
    KnobMode getKnobMode() const { return knobMode_; }

protected:
    ParameterContainer parameters;

private:
    void dropComponentHandler();

    IComponentHandler* componentHandler_ = nullptr;
    IComponentHandler2* componentHandler2_ = nullptr;
    KnobMode knobMode_ = kCircularMode;
};

} // namespace Steinberg::Vst
