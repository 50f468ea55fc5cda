#pragma once
// What the host offers an effect instance: its controller (sample rate, stem
// formats, latency), the transport, the MIDI node of a render context and the
// automation delegate through which the plug-in's own parameter changes reach
// the host. The host implements and owns all of them.
#include <cstdint>

#include "aaxlayer/AAX.h"

// Ticks per quarter note of the transport's tick positions.
inline constexpr std::int64_t kAAX_TicksPerQuarter = 960000;

class AAX_ITransport {
public:
    virtual ~AAX_ITransport() = default;
    virtual AAX_Result GetCurrentTempo(double* beatsPerMinute) const noexcept = 0;
    virtual AAX_Result GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) const noexcept = 0;
    virtual AAX_Result IsTransportPlaying(bool* playing) const noexcept = 0;
    virtual AAX_Result GetCurrentTickPosition(std::int64_t* ticks) const noexcept = 0;
    virtual AAX_Result GetCurrentLoopPosition(bool* looping, std::int64_t* startTick,
                                              std::int64_t* endTick) const noexcept = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sample) const noexcept = 0;
};

// The object a MIDI-node field of a render context points at.
class AAX_IMIDINode {
public:
    virtual ~AAX_IMIDINode() = default;
    // Transport nodes answer the host's transport; other nodes may answer null.
    virtual AAX_ITransport* GetTransport() noexcept = 0;
};

class AAX_IController {
public:
    virtual ~AAX_IController() = default;
    virtual AAX_Result GetSampleRate(float* rate) const noexcept = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const noexcept = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const noexcept = 0;
    virtual AAX_Result SetSignalLatency(std::int32_t samples) noexcept = 0;
    virtual AAX_Result GetSignalLatency(std::int32_t* samples) const noexcept = 0;
};

// Requests of the plug-in to change, touch or release one of its parameters.
// The host answers a set request by calling the effect's
// UpdateParameterNormalizedValue, now or later.
class AAX_IAutomationDelegate {
public:
    virtual ~AAX_IAutomationDelegate() = default;
    virtual AAX_Result RegisterParameter(AAX_CParamID id) noexcept = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID id) noexcept = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) noexcept = 0;
    virtual AAX_Result PostTouchRequest(AAX_CParamID id) noexcept = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID id) noexcept = 0;
};

// What the host hands an effect's Initialize: the three services above (the
// automation delegate may be null for a host without automation).
class AAX_IEffectHost {
public:
    virtual ~AAX_IEffectHost() = default;
    virtual AAX_IController* Controller() noexcept = 0;
    virtual AAX_ITransport* Transport() noexcept = 0;
    virtual AAX_IAutomationDelegate* AutomationDelegate() noexcept = 0;
};
