#pragma once
// The fixed host sequence of aax-host around the blocks: the state chunk
// restored, then full blocks of the chosen length (the last one padded with
// silence, as an AAX host's buffers always have their set length; only the
// source's frames are written out), each with the changes due in it applied
// first as host updates and the transport of a playing host at 120 BPM;
// then the chunk saved.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AaxPlugin.h"
#include "AudioStreams.h"
#include "RenderOptions.h"

namespace aaxrender {

struct AaxChange {
    std::int64_t frame; // the change applies from the block holding this frame
    std::string id;
    double normalized;
};

// --set by the parameter's exact name, its value read as strictly as render
// reads it (see readSettingValue): a plain number within the parameter's
// range, with or without its unit ("5", "+5", "5dB", "5 dB"), or for a list
// or switch one of its display texts ("Narrow", "on") or its step number
// counted from 0. --bypass sets the master bypass in the first block.
// Throws render::Failure(kExitUsage) for an unknown name, any other value
// (a number outside the range with the range in the message) or a time
// past the end.
std::vector<AaxChange> planAaxChanges(const render::Options& options, AaxPlugin& plugin, int rate,
                                      std::int64_t frames);

struct AaxSessionSettings {
    int blockSize = 512;
    std::optional<std::vector<unsigned char>> stateIn;
    bool saveState = false;
};

struct AaxSessionResult {
    std::int64_t frames = 0;
    std::int64_t blocks = 0;
    double processSeconds = 0.0;
    std::vector<unsigned char> savedState;
};

// Every output block goes to sink when given. Throws render::Failure.
AaxSessionResult runAaxSession(AaxPlugin& plugin, render::AudioSource& source, render::AudioFileSink* sink,
                               const std::vector<AaxChange>& changes, const AaxSessionSettings& settings);

} // namespace aaxrender
