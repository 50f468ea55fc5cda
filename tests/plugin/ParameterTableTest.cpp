// The plug-in object as constructed: identity, the 23 parameters, the preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginTestSupport.h"

namespace {

using namespace plugintest;

// One expected parameter, with one field per IParameter getter that DefinesTheParameterTable
// compares. For continuous parameters texts is empty, so their ValueTextCount must be zero.
struct Row {
    const char* name;
    ParameterKind kind;
    double defaultValue;
    double minimum;
    double maximum;
    double step;
    double shape;
    const char* label;
    std::int32_t precision;
    std::vector<std::string> texts; // display texts for the values 0, 1, ...
};

// Display texts for the Bool switches: value 0 reads "off" and value 1 reads "on".
const std::vector<std::string> kOffOn{"off", "on"};
// Display texts for the two Q enums, in value order 0, 1, 2.
const std::vector<std::string> kBandwidths{"Wide", "Medium", "Narrow"};

// Index order; every group empty, every parameter automatable.
const Row kExpected[kParameterCount] = {
    {"Low Shelf Freq", ParameterKind::Double, 35, 35, 700, 1, 2.4, "Hz", 0, {}},
    {"Low Shelf Gain", ParameterKind::Double, 0, -15, 15, 3, 1, "dB", 0, {}},
    {"EQ1 Freq", ParameterKind::Double, 150, 150, 3000, 1, 2.4, "Hz", 0, {}},
    {"EQ1 Gain", ParameterKind::Double, 0, -15, 15, 3, 1, "dB", 0, {}},
    {"EQ1 Q", ParameterKind::Enum, 1, 0, 2, 0.1, 1, "", 1, kBandwidths},
    {"EQ2 Freq", ParameterKind::Double, 400, 400, 8000, 1, 2.4, "Hz", 0, {}},
    {"EQ2 Gain", ParameterKind::Double, 0, -15, 15, 3, 1, "dB", 0, {}},
    {"EQ2 Q", ParameterKind::Enum, 1, 0, 2, 0.1, 1, "", 1, kBandwidths},
    {"High Shelf Freq", ParameterKind::Double, 750, 750, 15000, 1, 2.4, "Hz", 0, {}},
    {"High Shelf Gain", ParameterKind::Double, 0, -15, 15, 3, 1, "dB", 0, {}},
    {"High Pass on/off", ParameterKind::Bool, 0, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Input Gain", ParameterKind::Double, 0, -30, 30, 0.1, 1, "dB", 1, {}},
    {"Output Gain", ParameterKind::Double, 0, -30, 30, 0.1, 1, "dB", 1, {}},
    {"Analog saturation on/off", ParameterKind::Bool, 1, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Saturation amount", ParameterKind::Double, 100, 100, 400, 1, 1, "%", 0, {}},
    {"EQ active", ParameterKind::Bool, 1, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Analog noise on/off", ParameterKind::Bool, 1, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Hiss level", ParameterKind::Double, -100, -100, -70, 1, 1, "dB", 0, {}},
    {"Auto input level", ParameterKind::Bool, 0, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Link output to input", ParameterKind::Bool, 1, 0, 1, 0.1, 1, "", 1, kOffOn},
    {"Low Pass Freq.", ParameterKind::Double, 20000, 2000, 20000, 1, 2.4, "Hz", 0, {}},
    {"High Pass Freq.", ParameterKind::Double, 39, 20, 200, 1, 2.4, "Hz", 0, {}},
    {"Readouts", ParameterKind::Bool, 0, 0, 1, 0.1, 1, "", 1, kOffOn},
};

// Fixes the identity the host sees. There are two channel configurations, mono-to-mono at pair 0
// and stereo-to-stereo at pair 1. A freshly made plug-in already reports two processed channels
// before any connection.
TEST(ZarvikVeltaroConstruction, IdentifiesItself) {
    auto plugin = MakePlugin();
    EXPECT_EQ(plugin->Version(), 0x00020102);
    EXPECT_STREQ(plugin->EffectName(), "ZarvikVeltaro");
    EXPECT_STREQ(plugin->ProductName(), "");
    EXPECT_STREQ(plugin->MakerName(), "Zarvik");
    EXPECT_EQ(plugin->UniqueCode(), 0x564C5437); // 'VLT7'
    EXPECT_EQ(plugin->MakerCode(), 0x5A76526B);  // 'ZvRk'
    EXPECT_EQ(plugin->GetFormatApi(), FormatApi::Vst3);
    EXPECT_EQ(plugin->Latency(), 0);
    EXPECT_FALSE(plugin->DoesMidi());
    EXPECT_FALSE(plugin->StateChunks());
    EXPECT_FALSE(plugin->IsInstrument());
    ASSERT_EQ(plugin->ChannelPairCount(), 2);
    EXPECT_EQ(plugin->ChannelPairAt(0)->inputs, 1);
    EXPECT_EQ(plugin->ChannelPairAt(0)->outputs, 1);
    EXPECT_EQ(plugin->ChannelPairAt(1)->inputs, 2);
    EXPECT_EQ(plugin->ChannelPairAt(1)->outputs, 2);
    EXPECT_EQ(plugin->ProcessedChannelCount(), 2);
}

// Value is checked against the default as well, so a new instance must hold every default with no
// preset load and no announcement.
TEST(ZarvikVeltaroConstruction, DefinesTheParameterTable) {
    auto plugin = MakePlugin();
    ASSERT_EQ(plugin->ParameterCount(), kParameterCount);
    for (std::int32_t i = 0; i < kParameterCount; ++i) {
        // Names the row in every failure reported during this iteration.
        SCOPED_TRACE(kExpected[i].name);
        const IParameter& p = *plugin->ParameterAt(i);
        const Row& row = kExpected[i];
        EXPECT_STREQ(p.Name(), row.name);
        EXPECT_EQ(p.Kind(), row.kind);
        EXPECT_EQ(p.Default(), row.defaultValue);
        EXPECT_EQ(p.Value(), row.defaultValue);
        EXPECT_EQ(p.Min(), row.minimum);
        EXPECT_EQ(p.Max(), row.maximum);
        EXPECT_EQ(p.Step(), row.step);
        EXPECT_EQ(p.Shape(), row.shape);
        EXPECT_STREQ(p.Label(), row.label);
        EXPECT_STREQ(p.Group(), "");
        EXPECT_TRUE(p.Automatable());
        EXPECT_EQ(p.Precision(), row.precision);
        // ASSERT ends the iteration when the counts differ, so the loop below never indexes past
        // the end of row.texts.
        ASSERT_EQ(p.ValueTextCount(), static_cast<std::int32_t>(row.texts.size()));
        for (std::int32_t v = 0; v < p.ValueTextCount(); ++v)
            EXPECT_EQ(p.ValueText(v), row.texts[static_cast<std::size_t>(v)]);
    }
}

// Compares against the engine's own constants instead of literals. The test fails as soon as the
// table's bounds or defaults drift from the ranges declared by Veltaro.
TEST(ZarvikVeltaroConstruction, EngineRangesFeedTheTable) {
    auto plugin = MakePlugin();
    EXPECT_EQ(Param(*plugin, ParameterIndex::LowShelfFreq).Max(), Veltaro::LowShelfFreqMax);
    EXPECT_EQ(Param(*plugin, ParameterIndex::HighShelfGain).Min(), Veltaro::GainMin);
    EXPECT_EQ(Param(*plugin, ParameterIndex::HighPassFreq).Default(), Veltaro::HighPassFreqDefault);
    EXPECT_EQ(Param(*plugin, ParameterIndex::HissLevel).Max(), Veltaro::HissLevelMax);
}

TEST(ZarvikVeltaroConstruction, AnnouncesNothingToTheEngine) {
    // The engine keeps its own start values until the first announcement.
    auto plugin = MakePlugin();
    // A default-constructed engine serves as the baseline. Each field compared below must still
    // hold its start value inside the plug-in's engine.
    const Veltaro fresh;
    const Veltaro& engine = plugin->Engine();
    EXPECT_EQ(engine.HighShelfFreqSmoother.Target, fresh.HighShelfFreqSmoother.Target);
    EXPECT_EQ(engine.Eq1GainSmoother.Target, fresh.Eq1GainSmoother.Target);
    EXPECT_EQ(engine.HissLevelLinear, fresh.HissLevelLinear);
    EXPECT_EQ(engine.Eq1QFactor, fresh.Eq1QFactor);
}

TEST(ZarvikVeltaroConstruction, TheOnlyPresetIsNamedDashAndRestoresTheDefaults) {
    auto plugin = MakePlugin();
    ASSERT_EQ(plugin->PresetCount(), 1);
    EXPECT_STREQ(plugin->PresetName(0), "-");
    EXPECT_TRUE(plugin->PresetAt(0)->initialised);
    // Matches the 892-byte default state that ALinkedZeroInputGainGivesPositiveZero serialises, so
    // the preset holds the default state.
    EXPECT_EQ(plugin->PresetAt(0)->chunk.Length(), 892);

    // Moves every parameter to its maximum without announcing it. For parameters whose default
    // already is the maximum, such as the low pass at 20000 and the switches defaulting to 1, this
    // step cannot show that loading changed them.
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        plugin->ParameterAt(i)->SetValue(plugin->ParameterAt(i)->Max());
    // LoadPreset must report success before the values are checked.
    ASSERT_TRUE(plugin->LoadPreset(0));
    for (std::int32_t i = 0; i < kParameterCount; ++i)
        EXPECT_EQ(plugin->ParameterAt(i)->Value(), kExpected[i].defaultValue) << kExpected[i].name;
    // Loading announced every parameter: the engine now follows the table.
    EXPECT_EQ(plugin->Engine().HighShelfFreqSmoother.Target, 375.0);
    EXPECT_EQ(plugin->Engine().HighPassFreqHz, 39.0);
}

} // namespace
