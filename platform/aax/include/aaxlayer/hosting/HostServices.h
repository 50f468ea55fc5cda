#pragma once
// The services the simulated host gives one effect instance: its controller,
// a transport (with a transport MIDI node for the render context) and an
// automation delegate that records the plug-in's requests and answers a set
// request at once with the effect's UpdateParameterNormalizedValue, as a host
// that accepts every change would.
#include <cstdint>
#include <string>
#include <vector>

#include "aaxlayer/AAX_HostInterfaces.h"

class AAX_IEffectParameters;

namespace aaxhost {

class HostController final : public AAX_IController {
public:
    HostController(float sampleRate, AAX_EStemFormat input, AAX_EStemFormat output)
        : sampleRate_(sampleRate), input_(input), output_(output) {}
    AAX_Result GetSampleRate(float* rate) const noexcept override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const noexcept override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const noexcept override;
    AAX_Result SetSignalLatency(std::int32_t samples) noexcept override;
    AAX_Result GetSignalLatency(std::int32_t* samples) const noexcept override;

    // The stem formats may change between blocks (a host re-routing a track).
    void SetStemFormats(AAX_EStemFormat input, AAX_EStemFormat output) { input_ = input; output_ = output; }

private:
    float sampleRate_;
    AAX_EStemFormat input_;
    AAX_EStemFormat output_;
    std::int32_t latency_ = 0;
};

// A transport whose values the host (or a test) sets directly.
struct TransportState {
    double tempo = 120.0;
    std::int32_t numerator = 4;
    std::int32_t denominator = 4;
    bool playing = false;
    std::int64_t tickPosition = 0;
    bool looping = false;
    std::int64_t loopStartTick = 0;
    std::int64_t loopEndTick = 0;
    std::int64_t sampleLocation = 0;
};

class HostTransport final : public AAX_ITransport, public AAX_IMIDINode {
public:
    AAX_Result GetCurrentTempo(double* beatsPerMinute) const noexcept override;
    AAX_Result GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) const noexcept override;
    AAX_Result IsTransportPlaying(bool* playing) const noexcept override;
    AAX_Result GetCurrentTickPosition(std::int64_t* ticks) const noexcept override;
    AAX_Result GetCurrentLoopPosition(bool* looping, std::int64_t* startTick,
                                      std::int64_t* endTick) const noexcept override;
    AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sample) const noexcept override;
    AAX_ITransport* GetTransport() noexcept override { return this; }

    TransportState state;
};

struct AutomationRequest {
    enum Kind { Set, Touch, Release } kind;
    std::string id;
    double value; // Set only
};

class RecordingAutomationDelegate final : public AAX_IAutomationDelegate {
public:
    // The effect that set requests are answered on (null: only recorded).
    void SetEffect(AAX_IEffectParameters* effect) { effect_ = effect; }
    AAX_Result RegisterParameter(AAX_CParamID id) noexcept override;
    AAX_Result UnregisterParameter(AAX_CParamID id) noexcept override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) noexcept override;
    AAX_Result PostTouchRequest(AAX_CParamID id) noexcept override;
    AAX_Result PostReleaseRequest(AAX_CParamID id) noexcept override;

    const std::vector<std::string>& Registered() const { return registered_; }
    const std::vector<AutomationRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

private:
    AAX_Result Post(AutomationRequest::Kind kind, AAX_CParamID id, double value) noexcept;

    AAX_IEffectParameters* effect_ = nullptr;
    std::vector<std::string> registered_;
    std::vector<AutomationRequest> requests_;
};

} // namespace aaxhost
