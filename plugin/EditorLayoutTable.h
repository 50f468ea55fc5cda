#pragma once
// Where every control of the equaliser's editor sits: the one table that the
// editor builder and the picture generator (which labels the backdrop around
// the controls) both read. Pure data, no editor types, so the generator can
// use it without linking the editor.
#include <cstdint>

#include "ParameterIndex.h"

namespace editor_layout {

inline constexpr std::int32_t kEditorWidth = 700;
inline constexpr std::int32_t kEditorHeight = 600;

// The four frequency knobs take clicks this far outside their drawing rectangle.
inline constexpr std::int32_t kFrequencyKnobMargin = 20;

// Picture and font resource ids of the module.
inline constexpr std::int32_t kBackdropPicture = 100;
inline constexpr std::int32_t kGainDiscPicture = 101;
inline constexpr std::int32_t kSwitchPicture = 102;
inline constexpr std::int32_t kBandwidthPicture = 103;
inline constexpr std::int32_t kValueFont = 104;
inline constexpr std::int32_t kLabelFont = 105;
inline constexpr std::int32_t kReadoutFont = 106;

struct Rect {
    std::int32_t left, top, right, bottom; // right and bottom lie outside
    constexpr std::int32_t Width() const { return right - left; }
    constexpr std::int32_t Height() const { return bottom - top; }
    constexpr double CentreX() const { return (left + right) * 0.5; }
    constexpr double CentreY() const { return (top + bottom) * 0.5; }
};

enum class Kind {
    LineKnob,      // pointer line drawn over the backdrop
    ValueText,     // a knob's value, no box
    GainDisc,      // picture 101, no parameter
    Switch,        // picture 102, two frames
    BandwidthPick, // picture 103, three frames, click strips side by side
    LevelMeter,    // five LEDs
    Readout,       // amber seven-segment value box
    Label,         // a fixed line of text
};

enum class Colour { None, Dark, Light, Mid, Amber, Grey };

struct Row {
    Kind kind;
    std::int32_t parameter; // -1: none
    Rect rect;              // for pictures: top-left corner plus one frame
    Colour colour;
    std::int32_t alignment; // text controls: 0 left, 1 right, 2 centred
    const char* text;       // labels only
};

constexpr std::int32_t P(ParameterIndex index) { return Index(index); }
using PI = ParameterIndex;

// Rows 1 to 45 of the control list; the backdrop is control 0.
inline constexpr std::int32_t kRowCount = 45;
inline constexpr Row kRows[kRowCount] = {
    {Kind::LineKnob, P(PI::InputGain), {30, 85, 78, 133}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::InputGain), {18, 152, 90, 178}, Colour::Light, 2, nullptr},
    {Kind::LineKnob, P(PI::OutputGain), {30, 267, 78, 315}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::OutputGain), {18, 334, 90, 360}, Colour::Light, 2, nullptr},
    {Kind::LineKnob, P(PI::HighShelfFreq), {330, 52, 420, 142}, Colour::Light, 0, nullptr},
    {Kind::GainDisc, -1, {340, 66, 409, 135}, Colour::None, 0, nullptr},
    {Kind::LineKnob, P(PI::HighShelfGain), {348, 68, 402, 124}, Colour::Dark, 0, nullptr},
    {Kind::LineKnob, P(PI::Eq2Freq), {176, 168, 266, 258}, Colour::Light, 0, nullptr},
    {Kind::GainDisc, -1, {186, 182, 255, 251}, Colour::None, 0, nullptr},
    {Kind::LineKnob, P(PI::Eq2Gain), {192, 184, 248, 240}, Colour::Dark, 0, nullptr},
    {Kind::LineKnob, P(PI::Eq1Freq), {330, 280, 420, 370}, Colour::Light, 0, nullptr},
    {Kind::GainDisc, -1, {340, 294, 409, 363}, Colour::None, 0, nullptr},
    {Kind::LineKnob, P(PI::Eq1Gain), {346, 296, 402, 352}, Colour::Dark, 0, nullptr},
    {Kind::LineKnob, P(PI::LowShelfFreq), {176, 398, 266, 488}, Colour::Light, 0, nullptr},
    {Kind::GainDisc, -1, {186, 412, 255, 481}, Colour::None, 0, nullptr},
    {Kind::LineKnob, P(PI::LowShelfGain), {192, 414, 248, 470}, Colour::Dark, 0, nullptr},
    {Kind::LineKnob, P(PI::HighPassFreq), {466, 28, 514, 76}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::HighPassFreq), {523, 52, 572, 76}, Colour::Mid, 0, nullptr},
    {Kind::LineKnob, P(PI::LowPassFreq), {466, 99, 514, 146}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::LowPassFreq), {522, 122, 578, 146}, Colour::Mid, 0, nullptr},
    {Kind::LineKnob, P(PI::SaturationAmount), {466, 384, 516, 434}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::SaturationAmount), {524, 410, 580, 434}, Colour::Mid, 0, nullptr},
    {Kind::LineKnob, P(PI::HissLevel), {466, 459, 516, 510}, Colour::Dark, 0, nullptr},
    {Kind::ValueText, P(PI::HissLevel), {524, 486, 580, 510}, Colour::Mid, 0, nullptr},
    {Kind::Switch, P(PI::HighPassOn), {200, 39, 256, 95}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::EqActive), {354, 420, 410, 476}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::AutoInputLevel), {462, 168, 518, 224}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::LinkOutputToInput), {462, 220, 518, 276}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::AnalogSaturationOn), {462, 272, 518, 328}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::AnalogNoiseOn), {462, 324, 518, 380}, Colour::None, 0, nullptr},
    {Kind::BandwidthPick, P(PI::Eq1Q), {168, 312, 268, 358}, Colour::None, 0, nullptr},
    {Kind::BandwidthPick, P(PI::Eq2Q), {322, 200, 422, 246}, Colour::None, 0, nullptr},
    {Kind::LevelMeter, -1, {124, 54, 144, 246}, Colour::None, 0, nullptr},
    {Kind::LevelMeter, -1, {124, 239, 144, 366}, Colour::None, 0, nullptr},
    {Kind::Switch, P(PI::Readouts), {26, 420, 82, 476}, Colour::None, 0, nullptr},
    {Kind::Label, -1, {76, 431, 135, 445}, Colour::Light, 0, "Readouts"},
    {Kind::Readout, P(PI::HighShelfFreq), {298, 26, 368, 50}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::HighShelfGain), {382, 26, 437, 50}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::Eq2Freq), {150, 142, 214, 166}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::Eq2Gain), {228, 142, 283, 165}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::Eq1Freq), {306, 254, 368, 278}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::Eq1Gain), {382, 254, 436, 278}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::LowShelfFreq), {158, 370, 213, 394}, Colour::Amber, 2, nullptr},
    {Kind::Readout, P(PI::LowShelfGain), {228, 370, 284, 394}, Colour::Amber, 2, nullptr},
    {Kind::Label, -1, {462, 572, 542, 584}, Colour::Grey, 0, "2.1.2"},
};

// The control-list index of row r (0-based into kRows) is r + 1.
constexpr std::int32_t ControlIndex(std::int32_t row) { return row + 1; }
constexpr const Row& RowAt(std::int32_t controlIndex) { return kRows[controlIndex - 1]; }

inline constexpr std::int32_t kInputMeterIndex = 33;
inline constexpr std::int32_t kOutputMeterIndex = 34;
// In the plug-in's member order: HighShelfFreq, Eq2Freq, Eq1Freq,
// LowShelfFreq, HighShelfGain, Eq2Gain, Eq1Gain, LowShelfGain.
inline constexpr std::int32_t kReadoutIndexes[8] = {37, 39, 41, 43, 38, 40, 42, 44};
// The frequency knobs, whose click targets grow by kFrequencyKnobMargin.
inline constexpr std::int32_t kFrequencyKnobIndexes[4] = {5, 8, 11, 14};

static_assert(RowAt(kInputMeterIndex).kind == Kind::LevelMeter);
static_assert(RowAt(kOutputMeterIndex).kind == Kind::LevelMeter);
static_assert(RowAt(kReadoutIndexes[0]).parameter == P(PI::HighShelfFreq));
static_assert(RowAt(kReadoutIndexes[7]).parameter == P(PI::LowShelfGain));
static_assert(RowAt(kFrequencyKnobIndexes[3]).parameter == P(PI::LowShelfFreq));

} // namespace editor_layout
