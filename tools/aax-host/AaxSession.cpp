/*
 * Turns --bypass and --set options into frame-ordered normalised parameter changes, then renders
 * the source through the AAX instance block by block. Each block is converted from double to float
 * and padded to the full block length. The changes due in the block are applied first, the
 * transport is set, and then the block is rendered. Only the source's frames are written to the
 * sink. The restored chunk must come before the first block and the save after the last, and
 * runAaxSession keeps that order.
 */
#include "AaxSession.h"

#include <algorithm>
#include <chrono>

#include "AaxSettingValue.h"
#include "ChangeTime.h"
#include "Failure.h"

namespace aaxrender {

using render::Failure;
using render::kExitPlugin;
using render::kExitUsage;

namespace {

// Transport of a playing host at 120 BPM in 4/4 from time 0.
void fillTransport(aaxhost::TransportState& state, double rate, std::int64_t position) {
    constexpr double kTempo = 120.0;
    state.tempo = kTempo;
    state.numerator = 4;
    state.denominator = 4;
    state.playing = true;
    state.sampleLocation = position;
    // Ticks come from seconds times beats per second. For example, at rate 48000 a position of
    // 48000 is 1 s, which is 2 quarters, giving 2 * kAAX_TicksPerQuarter.
    state.tickPosition = static_cast<std::int64_t>(static_cast<double>(position) / rate * kTempo / 60.0 *
                                                   static_cast<double>(kAAX_TicksPerQuarter));
}

} // namespace

std::vector<AaxChange> planAaxChanges(const render::Options& options, AaxPlugin& plugin, int rate,
                                      std::int64_t frames) {
    const std::vector<AaxParameterDescription> parameters = plugin.parameters();
    std::vector<AaxChange> changes;
    if (options.bypass) {
        AAX_CString bypass;
        std::int32_t index = -1;
        // Both calls must succeed: the effect must name a bypass, and that identifier must resolve
        // to an index. The index itself is not used.
        if (plugin.effect().GetMasterBypassParameter(&bypass) != AAX_SUCCESS ||
            plugin.effect().GetParameterIndex(bypass.c_str(), &index) != AAX_SUCCESS)
            throw Failure(kExitPlugin, "--bypass: '" + plugin.effectName() + "' has no master bypass");
        // A value of 1.0 at frame 0 turns the bypass on from the first block.
        changes.push_back(AaxChange{0, bypass, 1.0});
    }
    for (const render::ParameterSetting& setting : options.settings) {
        // The name must match exactly; with duplicate names, the first listed parameter wins.
        const auto parameter = std::find_if(parameters.begin(), parameters.end(),
                                            [&](const AaxParameterDescription& p) { return p.name == setting.name; });
        if (parameter == parameters.end())
            throw Failure(kExitUsage, "--set '" + setting.argument + "': no parameter named '" + setting.name +
                                          "' (see --list)");
        const std::int64_t frame = render::changeFrame(setting, rate, frames);
        changes.push_back(AaxChange{frame, parameter->id, readSettingValue(setting, *parameter, plugin.effect())});
    }
    // A stable sort keeps option order within a frame. The bypass stays ahead of settings at frame
    // 0, and a later --set of the same parameter at the same frame is applied last.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const AaxChange& a, const AaxChange& b) { return a.frame < b.frame; });
    return changes;
}

AaxSessionResult runAaxSession(AaxPlugin& plugin, render::AudioSource& source, render::AudioFileSink* sink,
                               const std::vector<AaxChange>& changes, const AaxSessionSettings& settings) {
    // The state is restored before any block, so planned changes land on top of it.
    if (settings.stateIn)
        plugin.restoreState(*settings.stateIn);
    const int channels = source.channels();
    const auto block = static_cast<std::size_t>(settings.blockSize);
    std::vector<std::vector<double>> sourceBlock(channels, std::vector<double>(block));
    std::vector<std::vector<float>> input(channels, std::vector<float>(block));
    std::vector<std::vector<float>> output(channels, std::vector<float>(block));
    std::vector<double*> sourcePointers;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    // The pointer arrays are built once; the vectors are never resized afterwards, so the pointers
    // stay valid.
    for (int ch = 0; ch < channels; ++ch) {
        sourcePointers.push_back(sourceBlock[ch].data());
        inputPointers.push_back(input[ch].data());
        outputPointers.push_back(output[ch].data());
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration inRender{};
    AaxSessionResult result;
    std::size_t nextChange = 0;
    std::int64_t position = 0;
    while (position < source.frames()) {
        // The last read asks only for the remainder. For example, 1000 frames with blocks of 512
        // read 512, then 488.
        const std::int64_t wanted = std::min<std::int64_t>(settings.blockSize, source.frames() - position);
        const std::int64_t frames = source.read(sourcePointers.data(), wanted);
        // A failed or empty read ends the loop early; result.frames then counts only what was
        // read.
        if (frames <= 0)
            break;
        for (int ch = 0; ch < channels; ++ch) {
            std::transform(sourceBlock[ch].begin(), sourceBlock[ch].begin() + frames, input[ch].begin(),
                           [](double x) { return static_cast<float>(x); });
            // Render is always given blockSize frames, so the unread tail is zeroed rather than
            // left with the previous block's samples.
            std::fill(input[ch].begin() + frames, input[ch].end(), 0.0f);
        }
        // Every change before the block's end applies at the block's start. For example, with
        // 512-frame blocks, frame 700 applies at position 512, and frame 1024 waits for the next
        // block.
        for (; nextChange < changes.size() && changes[nextChange].frame < position + frames; ++nextChange) {
            const AaxChange& change = changes[nextChange];
            const AAX_Result updated = plugin.effect().UpdateParameterNormalizedValue(
                change.id.c_str(), change.normalized, AAX_eUpdateSource_Automation);
            if (updated != AAX_SUCCESS)
                throw Failure(kExitPlugin, "the update of parameter \"" + change.id + "\" failed (result " +
                                               std::to_string(updated) + ")");
        }
        fillTransport(plugin.instance().TransportState().state, static_cast<double>(source.rate()), position);

        // Only the Render call is timed, not reading, conversion or writing.
        const auto started = Clock::now();
        plugin.instance().Render(inputPointers.data(), outputPointers.data(), settings.blockSize);
        inRender += Clock::now() - started;
        // Only the frames actually read are written, so the padding never reaches the file.
        if (sink != nullptr)
            sink->write(outputPointers.data(), frames);
        position += frames;
        ++result.blocks;
    }
    result.frames = position;
    result.processSeconds = std::chrono::duration<double>(inRender).count();
    // The chunk is saved after the last block, so it includes all applied changes.
    if (settings.saveState)
        result.savedState = plugin.saveState();
    return result;
}

} // namespace aaxrender
