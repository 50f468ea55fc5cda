#pragma once
// How aax-host reads the VALUE of --set NAME=VALUE for one AAX parameter, as
// strictly as render reads it for a VST 3 parameter. The AAX host interface
// tells no plain range, so the range is found through the parameter's own
// text reading (GetParameterValueFromString), which changes nothing in the
// effect.
#include <optional>
#include <string>

#include "AaxPlugin.h"
#include "RenderOptions.h"

namespace aaxrender {

struct PlainRange {
    double low;
    double high;
};

// The plain values a continuous parameter's text reading takes without
// limiting them: the last number that still reads as the lowest position
// and the first that reads as the highest. None when numbers do not move
// the parameter (a reading that fails, or one that gives the same position
// for every number).
std::optional<PlainRange> textReadingRange(const AAX_IEffectParameters& effect, const std::string& id);

// The unit a value text shows after its number ("dB" of "0.00dB"); empty
// when the text does not start with a number.
std::string unitOf(const std::string& valueText);

// The normalised value setting.value names for parameter:
// - a continuous parameter: a plain number (render::parsePlainNumber: the
//   whole text one finite decimal number, a leading + allowed), optionally
//   followed by the parameter's unit with or without one space between,
//   within its range; the number is then read by the parameter's own text
//   reading, limited to 0 to 1;
// - a discrete parameter (list or switch): one of its display texts, or its
//   step number counted from 0.
// Anything else throws render::Failure(kExitUsage) naming setting.argument
// (a number outside the range with the range in the message).
double readSettingValue(const render::ParameterSetting& setting, const AaxParameterDescription& parameter,
                        const AAX_IEffectParameters& effect);

} // namespace aaxrender
