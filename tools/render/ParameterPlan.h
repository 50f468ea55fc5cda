#pragma once
// Turns --set and --bypass into normalised changes at fixed frames.
#include <cstdint>
#include <vector>

#include "PluginInstance.h"
#include "RenderOptions.h"

namespace render {

struct ScheduledChange {
    std::int64_t frame;  // first frame the change applies to
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue normalized;
};

// Resolves each setting by the parameter's exact title: a value that is a
// number as a whole (finite; a leading + allowed) is a plain value, normalised
// with plainParamToNormalized after a range check; any other text is taken
// only by a list parameter, through getParamValueByString. A setting without a time
// applies at frame 0; one with a time at floor(seconds * rate), which must lie
// inside the audio. --bypass sets the parameter flagged kIsBypass to 1 at
// frame 0. The result is ordered by frame, then command-line order. Throws
// Failure(kExitUsage) for an unknown name, a value out of range or not a
// number, or a time past the end, Failure(kExitPlugin) for --bypass without a bypass parameter.
std::vector<ScheduledChange> planChanges(const Options& options, PluginInstance& plugin, int rate,
                                         std::int64_t frames);

} // namespace render
