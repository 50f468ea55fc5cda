#pragma once
// The equaliser's 23 parameters: their indexes in the plug-in object's
// parameter list, which are also the VST 3 parameter ids and, plus one, the
// AAX parameter identifiers. Saved states name parameters by their name texts,
// so the order may be relied on by hosts but not by stored states.
#include <cstdint>

enum class ParameterIndex : std::int32_t {
    LowShelfFreq = 0,
    LowShelfGain,
    Eq1Freq,
    Eq1Gain,
    Eq1Q,
    Eq2Freq,
    Eq2Gain,
    Eq2Q,
    HighShelfFreq,
    HighShelfGain,
    HighPassOn,
    InputGain,
    OutputGain,
    AnalogSaturationOn,
    SaturationAmount,
    EqActive,
    AnalogNoiseOn,
    HissLevel,
    AutoInputLevel,
    LinkOutputToInput,
    LowPassFreq,
    HighPassFreq,
    Readouts,
};

inline constexpr std::int32_t kParameterCount = 23;

constexpr std::int32_t Index(ParameterIndex parameter) { return static_cast<std::int32_t>(parameter); }
