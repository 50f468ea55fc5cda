/*
 * Declares the controller side of a plug-in and the host handlers it calls back. The host passes
 * its handler in through setComponentHandler, and the controller then reports each user gesture on
 * one parameter as beginEdit, any number of performEdit calls, then endEdit. It asks for reloads
 * through restartComponent with RestartFlags bits. Parameters are listed by index from 0 below
 * getParameterCount through getParameterInfo but are addressed everywhere else by ParamID. Values
 * cross the interface normalised and are converted with the plain and normalized pair.
 */
#pragma once
// The edit controller (parameters, state, editor) and the host's component handler.
#include "vst3layer/interfaces/PluginBase.h"
#include "vst3layer/interfaces/Stream.h"

namespace Steinberg {
class IPlugView;
}

namespace Steinberg::Vst {

class IContextMenu;

struct ParameterInfo {
    // Bits OR-ed into flags; bits 5 to 14 have no name here, so kIsProgramChange is 0x8000 and
    // kIsBypass is 0x10000.
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount;  // 0 continuous, 1 toggle, n: n + 1 discrete values
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

// The name of the editor view given to createView.
namespace ViewType {
constexpr CString kEditor = "editor";
}

enum KnobModes : int32 { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

// Several bits can go in one restartComponent call, for example kParamValuesChanged |
// kLatencyChanged = 0x4 | 0x8 = 0xC; RecordingComponentHandler keeps such flags in Entry::value.
enum RestartFlags : int32 {
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
    kMidiCCAssignmentChanged = 1 << 5,
    kNoteExpressionChanged = 1 << 6,
    kIoTitlesChanged = 1 << 7,
    kPrefetchableSupportChanged = 1 << 8,
    kRoutingInfoChanged = 1 << 9,
    kKeyswitchChanged = 1 << 10,
    kParamIDMappingChanged = 1 << 11,
};

// Host side: receives the plug-in's edit gestures and restart requests.
class IComponentHandler : public FUnknown {
public:
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;

    static constexpr Uid iid = makeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

protected:
    ~IComponentHandler() = default;
};

class IComponentHandler2 : public FUnknown {
public:
    // As a TBool, any nonzero state counts as dirty.
    virtual tresult setDirty(TBool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    // These two bracket the edit gestures of several parameters that belong together.
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;

    static constexpr Uid iid = makeUid(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);

protected:
    ~IComponentHandler2() = default;
};

class IComponentHandler3 : public FUnknown {
public:
    // paramID may be null; the caller releases the menu it gets.
    virtual IContextMenu* createContextMenu(IPlugView* plugView, const ParamID* paramID) = 0;

    static constexpr Uid iid = makeUid(0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB);

protected:
    ~IComponentHandler3() = default;
};

class IEditController : public IPluginBase {
public:
    // The stream carries the component's state, in the form that the component's getState writes.
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // string is a 128-unit out buffer, and the text written into it must end with a 0 unit.
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    // name is compared with a view type such as ViewType::kEditor; a plug-in with no such view may
    // answer null.
    virtual IPlugView* createView(FIDString name) = 0;

    static constexpr Uid iid = makeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

protected:
    ~IEditController() = default;
};

// Derives from FUnknown rather than IEditController, so a host reaches it only through
// queryInterface on the controller.
class IEditController2 : public FUnknown {
public:
    virtual tresult setKnobMode(KnobMode mode) = 0;
    // With onlyCheck true, the call only asks whether help is available and opens nothing.
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;

    static constexpr Uid iid = makeUid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

protected:
    ~IEditController2() = default;
};

} // namespace Steinberg::Vst
