// ZarvikVeltaro: processing reset and block processing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "CritLock.h"
#include "IControl.h"
#include "IGraphics.h"
#include "PluginMath.h"
#include "ZarvikVeltaro.h"

using namespace plugin_math;

namespace {

// The sample rate in whole Hz, fraction discarded. A rate that is not a
// number, below 1 Hz or beyond the int range cannot be processed: it becomes
// 0, which the engine refuses (its blocks pass through unprocessed) and which
// leaves the auto level's followers finite.
int WholeHertz(double rate) {
    if (!(rate >= 1.0 && rate <= static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(rate);
}

// The engine never takes more than Veltaro::BufferSamples samples in one
// oversampled call, so work buffers longer than that would only hold memory;
// a host's absurd maximum block size must not reserve gigabytes.
int EngineBlockFrames(std::int32_t blockSize) {
    return std::clamp<std::int32_t>(blockSize, 0, Veltaro::BufferSamples);
}

} // namespace

void ZarvikVeltaro::ResetProcessing() {
    CritLockGuard guard(&Lock());
    channelCount_ = InputConnected(1) ? 2 : 1;
    const int rate = WholeHertz(SampleRate());
    engine_.SetSamplingRate(rate);
    engine_.SetBlockFrames(EngineBlockFrames(BlockSize()));
    engine_.ChannelCount = channelCount_;
    engine_.SetOversampling(engine_math::OversamplingFor(engine_.SamplingRate));
    engine_.ResetMemory();
    autoLevel_.Reset(rate, channelCount_);
}

void ZarvikVeltaro::ActivationChanged(bool active) {
    CritLockGuard guard(&Lock());
    // An activation starts from silence, whatever the last blocks left behind.
    if (active)
        engine_.ResetMemory();
}

void ZarvikVeltaro::RenderBlock(double** inputs, double** outputs, std::int32_t frames) {
    if (frames < 1 || inputs == nullptr)
        return;
    // Samples that are not finite enter as silence, before anything measures
    // or filters them. The inputs are the plug-in's own copies of the host's
    // (the wrappers never hand a host input buffer here), so they may be
    // written.
    for (std::int32_t n = 0; n < channelCount_; ++n)
        if (inputs[n] == nullptr)
            return;
    nonFiniteInputSamples_ += static_cast<std::uint64_t>(AudioProcessor::SilenceNonFinite(inputs, channelCount_, frames));

    if (Parameter(ParameterIndex::AutoInputLevel).Value() >= 0.5)
        RunAutoInputLevel(inputs, frames);
    // The input meter shows the level after the input gain.
    FeedMeter(inputMeterIndex_, inputs, frames, DbToLinear(Parameter(ParameterIndex::InputGain).Value()));

    engine_.ProcessInPlace(inputs, frames);

    FeedMeter(outputMeterIndex_, inputs, frames, 1.0);
    if (outputs == nullptr)
        return;
    const auto bytes = static_cast<std::size_t>(frames) * sizeof(double);
    for (std::int32_t n = channelCount_ - 1; n >= 0; --n)
        if (outputs[n] != nullptr && outputs[n] != inputs[n])
            std::memmove(outputs[n], inputs[n], bytes);
}

void ZarvikVeltaro::FeedMeter(std::int32_t meterIndex, double* const* channels, std::int32_t frames,
                              double gain) const {
    IGraphics* editor = Editor();
    IControl* meter = editor != nullptr ? editor->ControlAt(meterIndex) : nullptr;
    if (meter == nullptr)
        return;
    // There are always two input pointers; an unconnected input reads silence.
    const double* left = channels[0];
    const double* right = channels[1] != nullptr ? channels[1] : left;
    if (left == nullptr)
        return;
    for (std::int32_t i = 0; i < frames; ++i)
        meter->ValueFromHost(std::fmax(std::fabs(left[i]), std::fabs(right[i])) * gain);
}

void ZarvikVeltaro::RunAutoInputLevel(double** inputs, std::int32_t frames) {
    autoLevel_.UpdateTarget(autoLevel_.MeasureBlock(frames, inputs));
    double gain = 0.0;
    for (std::int32_t i = 0; i < frames; ++i)
        gain = autoLevel_.NextGain();
    IParameter& input = Parameter(ParameterIndex::InputGain);
    input.SetValue(ClampToParameter(LinearToDb(std::fabs(gain)), input));
    ShowInEditor(ParameterIndex::InputGain);
    // The input trim follows; so does the output gain while the link is on.
    // The host hears of neither change.
    ParameterChanged(Index(ParameterIndex::InputGain), ChangeSource::Plugin);
}
