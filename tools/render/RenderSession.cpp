/*
 * Drives one plug-in instance through a fixed host sequence and feeds the source through it block
 * by block. runSession sets up the buses, sample size and processing, restores any state, then
 * hands off to runBlocks built for float or double. Each block, runBlocks converts the double
 * source frames to the processing sample size, queues the scheduled parameter changes that fall
 * inside it, fills a synthetic transport, times the process call and forwards the output to the
 * sink. Any refusal becomes a Failure, and runSession stops processing and deactivates the plug-in
 * before passing it on.
 */
#include "RenderSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

#include "Failure.h"
#include "vst3layer/hosting/HostParameterChanges.h"

namespace render {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Only kResultOk counts as acceptance: kResultFalse or kNotImplemented also throw, with the
// numeric result in the message.
void require(tresult result, const std::string& step) {
    if (result != kResultOk) {
        throw Failure(kExitPlugin, "the plug-in refused " + step + " (result " + std::to_string(result) + ")");
    }
}

// Transport of a playing host at 120 BPM in 4/4 from time 0.
void fillContext(ProcessContext& context, double rate, std::int64_t position) {
    constexpr double kTempo = 120.;
    // Value-initialising first leaves every field not set below, such as the cycle positions, at
    // zero in every block.
    context = ProcessContext{};
    context.state = ProcessContext::kPlaying | ProcessContext::kProjectTimeMusicValid | ProcessContext::kTempoValid |
                    ProcessContext::kBarPositionValid | ProcessContext::kTimeSigValid |
                    ProcessContext::kContTimeValid;
    context.sampleRate = rate;
    context.projectTimeSamples = position;
    context.continousTimeSamples = position;
    // Quarter notes are seconds times beats per second: position 88200 at 44100 Hz is 2 s, or 4
    // quarter notes at 120 BPM.
    context.projectTimeMusic = static_cast<double>(position) / rate * kTempo / 60.;
    // Start of the current 4/4 bar in quarter notes: 6 quarters gives floor(1.5) * 4 = 4.
    context.barPositionMusic = std::floor(context.projectTimeMusic / 4.) * 4.;
    context.tempo = kTempo;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
}

template <class Sample>
std::int64_t countNonFinite(const std::vector<std::vector<Sample>>& channels, std::int64_t frames) {
    std::int64_t count = 0;
    for (const auto& channel : channels)
        count += std::count_if(channel.begin(), channel.begin() + frames, [](Sample x) { return !std::isfinite(x); });
    return count;
}

template <class Sample>
void bindBuffers(AudioBusBuffers& bus, std::vector<Sample*>& pointers) {
    // The bus keeps the vector's data pointer, so the pointer vectors must not grow or move after
    // binding.
    bus.numChannels = static_cast<int32>(pointers.size());
    bus.silenceFlags = 0;
    // Only the member for this sample size is set; the other stays null from the bus's value
    // initialisation.
    if constexpr (std::is_same_v<Sample, float>) {
        bus.channelBuffers32 = pointers.data();
    } else {
        bus.channelBuffers64 = pointers.data();
    }
}

template <class Sample>
void runBlocks(IAudioProcessor& processor, AudioSource& source, AudioFileSink* sink,
               const std::vector<ScheduledChange>& changes, int blockSize, SessionResult& result) {
    const int channels = source.channels();
    const auto block = static_cast<std::size_t>(blockSize);
    std::vector<std::vector<double>> sourceBlock(channels, std::vector<double>(block));
    std::vector<std::vector<Sample>> input(channels, std::vector<Sample>(block));
    std::vector<std::vector<Sample>> output(channels, std::vector<Sample>(block));
    std::vector<double*> sourcePointers;
    std::vector<Sample*> inputPointers;
    std::vector<Sample*> outputPointers;
    for (int ch = 0; ch < channels; ++ch) {
        sourcePointers.push_back(sourceBlock[ch].data());
        inputPointers.push_back(input[ch].data());
        outputPointers.push_back(output[ch].data());
    }
    std::set<ParamID> ids;
    for (const auto& change : changes) ids.insert(change.id);
    // Taking the max with 1 keeps both capacities above zero when the plan holds no changes.
    const auto changeCount = static_cast<int32>(std::max<std::size_t>(1, changes.size()));
    vst3layer::HostParameterChanges inputChanges(static_cast<int32>(std::max<std::size_t>(1, ids.size())), changeCount);
    vst3layer::HostParameterChanges outputChanges(64, 64);  // whatever the plug-in reports back is dropped

    AudioBusBuffers inputBus{};
    AudioBusBuffers outputBus{};
    bindBuffers(inputBus, inputPointers);
    bindBuffers(outputBus, outputPointers);
    ProcessContext context{};
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = std::is_same_v<Sample, float> ? kSample32 : kSample64;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;
    data.processContext = &context;

    using Clock = std::chrono::steady_clock;
    Clock::duration inProcess{};
    std::size_t nextChange = 0;
    std::int64_t position = 0;
    // The source's stated length bounds the loop; the read may still deliver fewer frames.
    while (position < source.frames()) {
        const std::int64_t wanted = std::min<std::int64_t>(blockSize, source.frames() - position);
        const std::int64_t frames = source.read(sourcePointers.data(), wanted);
        if (frames <= 0) break;  // the file ended before its stated length
        for (int ch = 0; ch < channels; ++ch) {
            std::transform(sourceBlock[ch].begin(), sourceBlock[ch].begin() + frames, input[ch].begin(),
                           [](double x) { return static_cast<Sample>(x); });
        }
        // Cleared every block so no point is delivered twice.
        inputChanges.clear();
        outputChanges.clear();
        // Changes must be sorted by frame, because nextChange only moves forward. With 512-frame
        // blocks, a change at frame 1000 lands in the block at position 512 at offset 488. If
        // addParameterData gives no queue, that change is dropped.
        for (; nextChange < changes.size() && changes[nextChange].frame < position + frames; ++nextChange) {
            const ScheduledChange& change = changes[nextChange];
            int32 index = 0;
            if (IParamValueQueue* queue = inputChanges.addParameterData(change.id, index)) {
                queue->addPoint(static_cast<int32>(change.frame - position), change.normalized, index);
            }
        }
        fillContext(context, static_cast<double>(source.rate()), position);
        data.numSamples = static_cast<int32>(frames);

        // Only the process call is timed, not the conversion, the counting or the sink write.
        const auto started = Clock::now();
        const tresult processed = processor.process(data);
        inProcess += Clock::now() - started;
        if (processed != kResultOk) {
            // result.blocks is still the zero-based index of the failing block, because it is
            // incremented only after success.
            throw Failure(kExitPlugin, "process failed in block " + std::to_string(result.blocks) + " (result " +
                                           std::to_string(processed) + ")");
        }
        result.nonFiniteInput += countNonFinite(input, frames);
        result.nonFiniteOutput += countNonFinite(output, frames);
        if (sink != nullptr) sink->write(outputPointers.data(), frames);
        position += frames;
        ++result.blocks;
    }
    // Can be less than source.frames() when the read ended early.
    result.frames = position;
    result.processSeconds = std::chrono::duration<double>(inProcess).count();
}

} // namespace

SessionResult runSession(PluginInstance& plugin, AudioSource& source, AudioFileSink* sink,
                         const std::vector<ScheduledChange>& changes, const SessionSettings& settings) {
    IComponent& component = plugin.component();
    IAudioProcessor& processor = plugin.processor();
    const int channels = source.channels();
    // Any count other than 1 is treated as stereo; main.cpp rejects other counts before calling.
    SpeakerArrangement inputArrangement = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement outputArrangement = inputArrangement;
    const std::string layout = channels == 1 ? "mono" : "stereo";
    require(processor.setBusArrangements(&inputArrangement, 1, &outputArrangement, 1),
            "the " + layout + " bus arrangement");
    // Unlike the other steps, the results of activateBus are not checked.
    component.activateBus(kAudio, kInput, 0, 1);
    component.activateBus(kAudio, kOutput, 0, 1);

    const int32 sampleSize = settings.doublePrecision ? kSample64 : kSample32;
    require(processor.canProcessSampleSize(sampleSize), settings.doublePrecision ? "64-bit samples" : "32-bit samples");
    // The block size is the maximum per call; the last block may be shorter.
    ProcessSetup setup{kRealtime, sampleSize, settings.blockSize, static_cast<double>(source.rate())};
    require(processor.setupProcessing(setup), "setupProcessing");
    require(component.setActive(1), "setActive");
    // State goes in while the plug-in is active but before processing starts.
    if (settings.stateIn) plugin.restoreState(*settings.stateIn);
    processor.setProcessing(1);  // many plug-ins answer kNotImplemented; not an error

    SessionResult result;
    try {
        if (settings.doublePrecision) {
            runBlocks<double>(processor, source, sink, changes, settings.blockSize, result);
        } else {
            runBlocks<float>(processor, source, sink, changes, settings.blockSize, result);
        }
    } catch (...) {
        // Leave the plug-in as a host would after stopping: not processing, inactive.
        processor.setProcessing(0);
        component.setActive(0);
        throw;
    }

    // State is saved only on a successful run, after processing stops and before deactivation.
    processor.setProcessing(0);
    if (settings.saveState) result.savedState = plugin.saveState();
    component.setActive(0);
    return result;
}

} // namespace render
