#pragma once
// When a --set applies, for both command-line hosts (render, aax-host).
#include <cstdint>

#include "RenderOptions.h"

namespace render {

// The first frame a setting applies to: 0 without a time, otherwise
// floor(seconds * rate), which must lie inside the audio's frames. Throws
// Failure(kExitUsage), naming the setting, for a time at or past the end.
std::int64_t changeFrame(const ParameterSetting& setting, int rate, std::int64_t frames);

} // namespace render
