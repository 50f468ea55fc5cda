#pragma once
// The fixed host sequence around the blocks, so every run is comparable.
#include <cstdint>
#include <optional>
#include <vector>

#include "AudioStreams.h"
#include "ParameterPlan.h"
#include "PluginInstance.h"

namespace render {

struct SessionSettings {
    int blockSize = 512;
    bool doublePrecision = false;
    std::optional<std::vector<unsigned char>> stateIn;  // restored before processing
    bool saveState = false;                             // getState after processing
};

struct SessionResult {
    std::int64_t frames = 0;
    std::int64_t blocks = 0;
    double processSeconds = 0.;                         // wall time spent inside process calls
    // Samples that were NaN or infinite as sent to the plug-in (after the
    // conversion to the processing sample size) and as it gave them back.
    std::int64_t nonFiniteInput = 0;
    std::int64_t nonFiniteOutput = 0;
    std::vector<unsigned char> savedState;
};

// On an initialised plug-in: setBusArrangements (the source's mono or stereo
// on one input and one output bus), activateBus of both, setupProcessing
// (real time, the sample size, the block size, the source's rate),
// setActive(true), setState, setProcessing(true), one process call per block
// (changes in the parameter queue of the block holding their frame, at their
// offset), setProcessing(false), getState, setActive(false). Every output block
// goes to sink when given. Throws Failure(kExitPlugin) when the plug-in refuses
// a step or a block, Failure(kExitFile) when the sink fails.
SessionResult runSession(PluginInstance& plugin, AudioSource& source, AudioFileSink* sink,
                         const std::vector<ScheduledChange>& changes, const SessionSettings& settings);

} // namespace render
