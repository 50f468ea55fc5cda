#pragma once
// How a --set is checked, for both command-line hosts (render, aax-host):
// when it applies, and whether its number lies in the parameter's range.
#include <cstdint>
#include <string>

#include "RenderOptions.h"

namespace render {

// The first frame a setting applies to: 0 without a time, otherwise
// floor(seconds * rate), which must lie inside the audio's frames. Throws
// Failure(kExitUsage), naming the setting, for a time at or past the end.
std::int64_t changeFrame(const ParameterSetting& setting, int rate, std::int64_t frames);

// What a plain value may lie outside a range of low .. high and still be in
// it: the rounding of a plug-in's own conversion between plain and normalised.
double roundingSlack(double low, double high);

// Throws Failure(kExitUsage), naming the setting, the parameter's title and
// its range, when value lies below low - slack or above high + slack.
void requireInRange(const ParameterSetting& setting, const std::string& title, double value, double low,
                    double high, double slack = 0.0);

} // namespace render
