/*
 * Answers the effect's queries about its host. A controller reports the sample rate, the stem
 * formats and a latency the effect may set. A transport reports whatever the caller has put in its
 * public state. A recording delegate logs automation requests for registered parameters, and set
 * requests also pass the value back to the effect. Every query writes through its out pointers
 * only when all of them are non-null and otherwise returns AAX_ERROR_NULL_OBJECT.
 */
#include "aaxlayer/hosting/HostServices.h"

#include <algorithm>

#include "aaxlayer/AAX_IEffectParameters.h"

namespace aaxhost {

namespace {

template <typename T>
AAX_Result Answer(T* out, T value) {
    if (out == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *out = value;
    return AAX_SUCCESS;
}

} // namespace

AAX_Result HostController::GetSampleRate(float* rate) const noexcept { return Answer(rate, sampleRate_); }
AAX_Result HostController::GetInputStemFormat(AAX_EStemFormat* format) const noexcept { return Answer(format, input_); }
AAX_Result HostController::GetOutputStemFormat(AAX_EStemFormat* format) const noexcept { return Answer(format, output_); }
AAX_Result HostController::SetSignalLatency(std::int32_t samples) noexcept {
    // Stored as given with no range check, and read back by GetSignalLatency.
    latency_ = samples;
    return AAX_SUCCESS;
}
AAX_Result HostController::GetSignalLatency(std::int32_t* samples) const noexcept { return Answer(samples, latency_); }

AAX_Result HostTransport::GetCurrentTempo(double* beatsPerMinute) const noexcept {
    return Answer(beatsPerMinute, state.tempo);
}
AAX_Result HostTransport::GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) const noexcept {
    // Nothing is written unless both pointers are usable.
    if (numerator == nullptr || denominator == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *numerator = state.numerator;
    *denominator = state.denominator;
    return AAX_SUCCESS;
}
AAX_Result HostTransport::IsTransportPlaying(bool* playing) const noexcept { return Answer(playing, state.playing); }
AAX_Result HostTransport::GetCurrentTickPosition(std::int64_t* ticks) const noexcept {
    return Answer(ticks, state.tickPosition);
}
AAX_Result HostTransport::GetCurrentLoopPosition(bool* looping, std::int64_t* startTick,
                                                 std::int64_t* endTick) const noexcept {
    // All three outputs are required; a null one leaves the others untouched.
    if (looping == nullptr || startTick == nullptr || endTick == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *looping = state.looping;
    *startTick = state.loopStartTick;
    *endTick = state.loopEndTick;
    return AAX_SUCCESS;
}
AAX_Result HostTransport::GetCurrentNativeSampleLocation(std::int64_t* sample) const noexcept {
    return Answer(sample, state.sampleLocation);
}

AAX_Result RecordingAutomationDelegate::RegisterParameter(AAX_CParamID id) noexcept {
    if (id == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    try {
        // No duplicate check is made, so registering twice adds two entries, and one unregister
        // removes only one of them.
        registered_.emplace_back(id);
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result RecordingAutomationDelegate::UnregisterParameter(AAX_CParamID id) noexcept {
    const auto found = id != nullptr ? std::find(registered_.begin(), registered_.end(), id) : registered_.end();
    if (found == registered_.end())
        return AAX_ERROR_INVALID_PARAMETER_ID;
    registered_.erase(found);
    return AAX_SUCCESS;
}

AAX_Result RecordingAutomationDelegate::Post(AutomationRequest::Kind kind, AAX_CParamID id, double value) noexcept {
    // Requests for identifiers that are not registered are refused and not recorded.
    if (id == nullptr || std::find(registered_.begin(), registered_.end(), id) == registered_.end())
        return AAX_ERROR_INVALID_PARAMETER_ID;
    try {
        requests_.push_back({kind, id, value});
    } catch (...) {
        return AAX_ERROR_NULL_OBJECT;
    }
    return AAX_SUCCESS;
}

AAX_Result RecordingAutomationDelegate::PostSetValueRequest(AAX_CParamID id, double normalized) noexcept {
    const AAX_Result posted = Post(AutomationRequest::Set, id, normalized);
    // The request is recorded first; without an effect, recording is all that happens, and a
    // refused post is never forwarded.
    if (posted != AAX_SUCCESS || effect_ == nullptr)
        return posted;
    // The effect receives the value as a parameter update, and its result becomes the call's
    // result.
    return effect_->UpdateParameterNormalizedValue(id, normalized, AAX_eUpdateSource_Parameter);
}

AAX_Result RecordingAutomationDelegate::PostTouchRequest(AAX_CParamID id) noexcept {
    // Touch and release carry no value and are recorded with 0.0.
    return Post(AutomationRequest::Touch, id, 0.0);
}

AAX_Result RecordingAutomationDelegate::PostReleaseRequest(AAX_CParamID id) noexcept {
    return Post(AutomationRequest::Release, id, 0.0);
}

} // namespace aaxhost
