/*
 * Declares the lookup that turns a MIDI controller number on an event bus and channel into a
 * parameter, answered through the id out-argument.
 */
#pragma once
#include "vst3layer/interfaces/FUnknown.h"

namespace Steinberg::Vst {

// Maps MIDI controllers to parameters.
class IMidiMapping : public FUnknown {
public:
    virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                ParamID& id) = 0;

    static constexpr Uid iid = makeUid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

protected:
    ~IMidiMapping() = default;
};

} // namespace Steinberg::Vst
