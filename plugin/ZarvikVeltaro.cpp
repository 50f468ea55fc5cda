// ZarvikVeltaro: construction with the parameter table, and destruction.
#include "ZarvikVeltaro.h"

#include <algorithm>
#include <iterator>

#include "CoreTypes.h"
#include "EqualiserEditor.h"

namespace {

// One row of the parameter table. Double parameters use every field; Bool
// parameters their name and default; Enum parameters their name, default and
// the three bandwidth texts.
struct ParameterRow {
    ParameterIndex index;
    ParameterKind kind;
    const char* name;
    double defaultValue;
    double minimum;
    double maximum;
    double step;
    double shape; // 2.4 leaves more of a frequency control's travel to the low end
    const char* label;
};

constexpr double kFrequencyShape = 2.4;
constexpr double kTrimRangeDb = 30.0; // input and output gain, either way

using P = ParameterIndex;
using K = ParameterKind;
using V = Veltaro;

constexpr ParameterRow kParameterTable[kParameterCount] = {
    {P::LowShelfFreq, K::Double, "Low Shelf Freq", V::LowShelfFreqMin, V::LowShelfFreqMin, V::LowShelfFreqMax, 1, kFrequencyShape, "Hz"},
    {P::LowShelfGain, K::Double, "Low Shelf Gain", 0, V::GainMin, V::GainMax, 3, 1, "dB"},
    {P::Eq1Freq, K::Double, "EQ1 Freq", V::Eq1FreqMin, V::Eq1FreqMin, V::Eq1FreqMax, 1, kFrequencyShape, "Hz"},
    {P::Eq1Gain, K::Double, "EQ1 Gain", 0, V::GainMin, V::GainMax, 3, 1, "dB"},
    {P::Eq1Q, K::Enum, "EQ1 Q", 1, 0, 2, 0.1, 1, ""},
    {P::Eq2Freq, K::Double, "EQ2 Freq", V::Eq2FreqMin, V::Eq2FreqMin, V::Eq2FreqMax, 1, kFrequencyShape, "Hz"},
    {P::Eq2Gain, K::Double, "EQ2 Gain", 0, V::GainMin, V::GainMax, 3, 1, "dB"},
    {P::Eq2Q, K::Enum, "EQ2 Q", 1, 0, 2, 0.1, 1, ""},
    {P::HighShelfFreq, K::Double, "High Shelf Freq", V::HighShelfFreqMin, V::HighShelfFreqMin, V::HighShelfFreqMax, 1, kFrequencyShape, "Hz"},
    {P::HighShelfGain, K::Double, "High Shelf Gain", 0, V::GainMin, V::GainMax, 3, 1, "dB"},
    {P::HighPassOn, K::Bool, "High Pass on/off", 0, 0, 1, 0.1, 1, ""},
    {P::InputGain, K::Double, "Input Gain", 0, -kTrimRangeDb, kTrimRangeDb, 0.1, 1, "dB"},
    {P::OutputGain, K::Double, "Output Gain", 0, -kTrimRangeDb, kTrimRangeDb, 0.1, 1, "dB"},
    {P::AnalogSaturationOn, K::Bool, "Analog saturation on/off", 1, 0, 1, 0.1, 1, ""},
    {P::SaturationAmount, K::Double, "Saturation amount", V::SaturationAmountDefault, V::SaturationAmountMin, V::SaturationAmountMax, 1, 1, "%"},
    {P::EqActive, K::Bool, "EQ active", 1, 0, 1, 0.1, 1, ""},
    {P::AnalogNoiseOn, K::Bool, "Analog noise on/off", 1, 0, 1, 0.1, 1, ""},
    {P::HissLevel, K::Double, "Hiss level", V::HissLevelDefault, V::HissLevelMin, V::HissLevelMax, 1, 1, "dB"},
    {P::AutoInputLevel, K::Bool, "Auto input level", 0, 0, 1, 0.1, 1, ""},
    {P::LinkOutputToInput, K::Bool, "Link output to input", 1, 0, 1, 0.1, 1, ""},
    {P::LowPassFreq, K::Double, "Low Pass Freq.", V::LowPassFreqDefault, V::LowPassFreqMin, V::LowPassFreqMax, 1, kFrequencyShape, "Hz"},
    {P::HighPassFreq, K::Double, "High Pass Freq.", V::HighPassFreqDefault, V::HighPassFreqMin, V::HighPassFreqMax, 1, kFrequencyShape, "Hz"},
    {P::Readouts, K::Bool, "Readouts", 0, 0, 1, 0.1, 1, ""},
};

constexpr bool TableIsInIndexOrder() {
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        if (Index(kParameterTable[i].index) != i)
            return false;
    return true;
}
static_assert(TableIsInIndexOrder());

constexpr const char* kBandwidthTexts[] = {"Wide", "Medium", "Narrow"};
constexpr const char* kPresetName = "-";
constexpr std::int32_t kPresetCount = 1;

} // namespace

ZarvikVeltaro::ZarvikVeltaro()
    : PluginWrapper(kParameterCount, product::kChannelConfiguration, kPresetCount, product::kEffectName,
                    product::kProductName, product::kMakerName, product::kVersion, product::kUniqueCode,
                    product::kMakerCode, 0, false, false, false) {
    // The engine and the auto level are members and already built; the engine
    // keeps its own start values until the first parameter announcement.
    DefineParameters();
    const EditorIndexes editor = BuildAndAttachEditor(this);
    inputMeterIndex_ = editor.inputMeter;
    outputMeterIndex_ = editor.outputMeter;
    std::copy(std::begin(editor.readouts), std::end(editor.readouts), readoutIndexes_.begin());
    FillDefaultPresets(kPresetName, kPresetCount);
}

// The engine (a member) goes first, then the wrapper base with the parameters,
// presets, channel records and editor.
ZarvikVeltaro::~ZarvikVeltaro() = default;

void ZarvikVeltaro::DefineParameters() {
    for (const ParameterRow& row : kParameterTable) {
        IParameter& parameter = Parameter(row.index);
        switch (row.kind) {
        case ParameterKind::Bool:
            parameter.DefineBool(row.name, row.defaultValue != 0.0, row.label, "");
            // As the reactions read the switches: saturation is on for any
            // value but 0, every other switch from 0.5 up.
            parameter.SetEntryRule(row.index == ParameterIndex::AnalogSaturationOn ? EntryRule::NonZero
                                                                                     : EntryRule::AtLeastHalf);
            break;
        case ParameterKind::Enum:
            parameter.DefineEnum(row.name, static_cast<std::int32_t>(row.defaultValue), 3, row.label, "");
            for (std::int32_t value = 0; value < 3; ++value)
                parameter.AddValueText(value, kBandwidthTexts[value]);
            break;
        default:
            parameter.DefineDouble(row.name, row.defaultValue, row.minimum, row.maximum, row.step, row.label, "", 1.0);
            parameter.SetShapeExponent(row.shape);
            break;
        }
    }
    // As the reactions read them: the two bands act in whole decibels, and the
    // high shelf on the even hertz at or below its value (the engine takes half
    // of it and drops the fraction). The texts follow; the stored value stays.
    Parameter(ParameterIndex::Eq1Gain).SetActingStep(1.0);
    Parameter(ParameterIndex::Eq2Gain).SetActingStep(1.0);
    Parameter(ParameterIndex::HighShelfFreq).SetActingStep(2.0);
}
