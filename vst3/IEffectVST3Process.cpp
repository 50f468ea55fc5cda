// IEffectVST3::process: the audio road. Once per block, on the host's audio
// thread, under the plug-in lock for the whole call: the last value of each
// host parameter queue, the bypass and preset switches, then the host's
// buffers bound to the channel records and either the pass-through or the
// plug-in's RenderBlock. Nothing here allocates (a preset change does, inside
// the plug-in's state reader).
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "IEffectVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The host's channel pointer array of a bus in the stored sample size.
template <typename Sample>
Sample** HostChannels(const AudioBusBuffers& bus);
template <>
float** HostChannels<float>(const AudioBusBuffers& bus) {
    return bus.channelBuffers32;
}
template <>
double** HostChannels<double>(const AudioBusBuffers& bus) {
    return bus.channelBuffers64;
}

} // namespace

tresult IEffectVST3::process(ProcessData& data) noexcept {
    try {
        CritLockGuard guard(&Lock());
        // A copy, not the host's pointer: the record is the host's only during this call.
        if (data.processContext != nullptr) {
            context_ = *data.processContext;
            hasContext_ = true;
        }
        if (data.inputParameterChanges != nullptr)
            ApplyParameterChanges(*data.inputParameterChanges);
        // A call without frames only carries parameter changes.
        if (data.numSamples <= 0)
            return kResultOk;
        // Buffers of another sample size than the set-up's would be read and
        // written as the wrong type: such a call touches no buffer.
        if (data.symbolicSampleSize != processSetup.symbolicSampleSize)
            return kInvalidArgument;
        if (processSetup.symbolicSampleSize == kSample32)
            BindAndRun<float>(data, data.numSamples);
        else if (processSetup.symbolicSampleSize == kSample64)
            BindAndRun<double>(data, data.numSamples);
        return kResultOk;
    } catch (...) {
        // Only a preset change allocates; its failure costs this block's changes.
        return kInternalError;
    }
}

void IEffectVST3::ApplyParameterChanges(IParameterChanges& changes) {
    const int32 count = changes.getParameterCount();
    for (int32 q = 0; q < count; ++q) {
        IParamValueQueue* queue = changes.getParameterData(q);
        if (queue == nullptr)
            continue;
        // Only the last point counts; earlier points and all offsets are dropped.
        const int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultOk)
            continue;
        ApplyHostChange(queue->getParameterId(), value);
    }
}

void IEffectVST3::ApplyHostChange(ParamID id, ParamValue value) {
    // A value that is not a number carries no change.
    if (std::isnan(value))
        return;
    if (id == kBypassId) {
        if (const bool bypass = value > 0.5; bypass != Bypassed())
            SetBypassed(bypass);
        return;
    }
    if (id == kPresetId) {
        // Truncated toward zero; the range test comes before the conversion
        // so no value can overflow it.
        const double index = std::trunc(value * PresetCount());
        if (index >= 0.0 && index < PresetCount())
            LoadPreset(static_cast<std::int32_t>(index));
        return;
    }
    ApplyHostValue(ParameterIndexForHostId(id, 0), value);
}

template <typename Sample>
void IEffectVST3::BindAndRun(ProcessData& data, std::int32_t frames) {
    // Inputs: the first bus's channels, padded with nulls (silence) to the
    // plug-in's input count; a call without input buffers is silence too.
    std::vector<Sample*>& padded = [this]() -> std::vector<Sample*>& {
        if constexpr (std::is_same_v<Sample, float>)
            return inputs32_;
        else
            return inputs64_;
    }();
    Sample** host = nullptr;
    int32 available = 0;
    if (data.numInputs > 0 && data.inputs != nullptr && HostChannels<Sample>(data.inputs[0]) != nullptr) {
        host = HostChannels<Sample>(data.inputs[0]);
        available = std::clamp(data.inputs[0].numChannels, 0, InputCount());
    }
    for (std::int32_t i = 0; i < InputCount(); ++i)
        padded[static_cast<std::size_t>(i)] = i < available ? host[i] : nullptr;
    if constexpr (std::is_same_v<Sample, float>)
        BindInputsSingle(0, InputCount(), padded.data(), frames);
    else
        CopyInputsDouble(0, InputCount(), padded.data(), frames); // the host's inputs are never written

    // Outputs: bus after bus, each from the channel after the previous bus's.
    std::int64_t first = 0;
    for (int32 b = 0; data.outputs != nullptr && b < data.numOutputs && first < OutputCount(); ++b) {
        AudioBusBuffers& bus = data.outputs[b];
        if (bus.numChannels <= 0)
            continue;
        // Every bound output carries processed audio (or the pass-through):
        // stale flags from the host must not mark it silent.
        bus.silenceFlags = 0;
        if constexpr (std::is_same_v<Sample, float>)
            BindOutputsSingle(static_cast<std::int32_t>(first), bus.numChannels, HostChannels<float>(bus));
        else
            BindOutputsDouble(static_cast<std::int32_t>(first), bus.numChannels, HostChannels<double>(bus));
        first += bus.numChannels;
    }

    // The core processes at most the block size and silences the rest.
    if constexpr (std::is_same_v<Sample, float>) {
        if (Bypassed())
            BypassSingle(frames);
        else
            RunBlockSingle(frames);
    } else {
        if (Bypassed())
            BypassDouble(frames);
        else
            RunBlockDouble(frames);
    }
}
