// What each parameter change does to the engine, and the output link.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PluginTestSupport.h"

namespace {

using namespace plugintest;

struct ReactionCase {
    const char* what;
    ParameterIndex index;
    double value;
    // Reads the one engine field that a case checks, so every case can share one function type.
    std::function<double(const Veltaro&)> engineValue;
    double expected;
};

// Turns an engine flag into a double so switch cases compare through the same lambda type as
// numeric ones.
double On(bool b) { return b ? 1.0 : 0.0; }

TEST(ZarvikVeltaroReactions, EachParameterSetsItsEngineValue) {
    // The linear gain of 2 dB. The EQ band gains are truncated toward zero to whole dB before
    // conversion, so 2.7 gives 2 dB and -2.7 gives -2 dB.
    const double dB2 = std::exp(2.0 * 0.1151292546497);
    const ReactionCase cases[] = {
        {"low shelf freq truncated", ParameterIndex::LowShelfFreq, 120.9, [](const Veltaro& e) { return e.LowShelfFreqSmoother.Target; }, 120},
        {"low shelf gain unrounded", ParameterIndex::LowShelfGain, 2.7, [](const Veltaro& e) { return e.LowShelfGainSmoother.Target; }, 2.7},
        {"eq1 freq truncated", ParameterIndex::Eq1Freq, 999.99, [](const Veltaro& e) { return e.Eq1FreqSmoother.Target; }, 999},
        {"eq1 gain in whole dB", ParameterIndex::Eq1Gain, 2.7, [](const Veltaro& e) { return e.Eq1GainSmoother.Target; }, dB2},
        {"eq1 gain towards zero", ParameterIndex::Eq1Gain, -2.7, [](const Veltaro& e) { return e.Eq1GainSmoother.Target; }, 1.0 / dB2},
        {"eq2 freq truncated", ParameterIndex::Eq2Freq, 4000.5, [](const Veltaro& e) { return e.Eq2FreqSmoother.Target; }, 4000},
        {"eq2 gain in whole dB", ParameterIndex::Eq2Gain, 2.7, [](const Veltaro& e) { return e.Eq2GainSmoother.Target; }, dB2},
        {"high shelf at half of 751", ParameterIndex::HighShelfFreq, 751, [](const Veltaro& e) { return e.HighShelfFreqSmoother.Target; }, 375},
        {"high shelf at half of 15000", ParameterIndex::HighShelfFreq, 15000, [](const Veltaro& e) { return e.HighShelfFreqSmoother.Target; }, 7500},
        {"high shelf gain unrounded", ParameterIndex::HighShelfGain, -4.4, [](const Veltaro& e) { return e.HighShelfGainSmoother.Target; }, -4.4},
        {"high pass on at 0.5", ParameterIndex::HighPassOn, 0.5, [](const Veltaro& e) { return On(e.HighPassEnabled); }, 1},
        {"high pass off at 0.3", ParameterIndex::HighPassOn, 0.3, [](const Veltaro& e) { return On(e.HighPassEnabled); }, 0},
        {"input trim", ParameterIndex::InputGain, 6, [](const Veltaro& e) { return e.InputTrimLinear; }, std::exp(6 * 0.1151292546497)},
        {"output trim", ParameterIndex::OutputGain, -12.5, [](const Veltaro& e) { return e.OutputTrimLinear; }, std::exp(-12.5 * 0.1151292546497)},
        {"saturation on at 0.3", ParameterIndex::AnalogSaturationOn, 0.3, [](const Veltaro& e) { return On(e.SaturationEnabled); }, 1},
        {"saturation off only at 0", ParameterIndex::AnalogSaturationOn, 0, [](const Veltaro& e) { return On(e.SaturationEnabled); }, 0},
        {"eq bypassed at 0.3", ParameterIndex::EqActive, 0.3, [](const Veltaro& e) { return On(e.EqDisabled); }, 1},
        {"eq active at 0.5", ParameterIndex::EqActive, 0.5, [](const Veltaro& e) { return On(e.EqDisabled); }, 0},
        {"hiss off at 0.3", ParameterIndex::AnalogNoiseOn, 0.3, [](const Veltaro& e) { return On(e.HissEnabled); }, 0},
        {"hiss on at 1", ParameterIndex::AnalogNoiseOn, 1, [](const Veltaro& e) { return On(e.HissEnabled); }, 1},
        {"hiss level", ParameterIndex::HissLevel, -80, [](const Veltaro& e) { return e.HissLevelLinear; }, std::exp(-80 * 0.1151292546497)},
        {"low pass truncated", ParameterIndex::LowPassFreq, 5000.7, [](const Veltaro& e) { return e.LowPassFreqHz; }, 5000},
        {"high pass freq truncated", ParameterIndex::HighPassFreq, 80.9, [](const Veltaro& e) { return e.HighPassFreqHz; }, 80},
    };
    // Each case uses a fresh plug-in so an earlier change cannot leak into a later check. The
    // cases pin each rule: frequencies truncate to whole Hz, and the high shelf is halved then
    // truncated (751 gives 375). The high pass switches on at 0.5, saturation at any nonzero
    // value, and EqActive below 0.5 disables the EQ.
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = MakePlugin();
        Change(*plugin, c.index, c.value);
        EXPECT_DOUBLE_EQ(c.engineValue(plugin->Engine()), c.expected);
    }
}

// The drive is -35 dB divided by amount/100: 100% gives -35 dB, 250% gives -14 dB and 400% gives
// -8.75 dB. Its inverse must be exactly 1/u.
TEST(ZarvikVeltaroReactions, SaturationAmountSetsTheDriveAndItsInverse) {
    for (double amount : {100.0, 250.0, 400.0}) {
        auto plugin = MakePlugin();
        Change(*plugin, ParameterIndex::SaturationAmount, amount);
        const double u = std::exp((1.0 / (amount / 100.0)) * -35.0 * 0.1151292546497);
        EXPECT_EQ(plugin->Engine().SaturationDrive, u) << amount;
        EXPECT_EQ(plugin->Engine().SaturationDriveInverse, 1.0 / u) << amount;
        EXPECT_NEAR(DbOf(u), -35.0 / (amount / 100.0), 1e-9);
    }
}

TEST(ZarvikVeltaroReactions, BandwidthChoiceIsTruncated) {
    // The choice is the value truncated: 1.9, reachable with the 0.1 step,
    // still means "Medium". Each case starts from another choice, so the Q
    // seen was set by the change.
    struct Case {
        ParameterIndex index;
        double from, value, q;
    };
    const Case cases[] = {
        {ParameterIndex::Eq1Q, 2.0, 0.0, 0.315}, {ParameterIndex::Eq1Q, 2.0, 0.9, 0.315},
        {ParameterIndex::Eq1Q, 0.0, 1.0, 0.945}, {ParameterIndex::Eq1Q, 0.0, 1.9, 0.945},
        {ParameterIndex::Eq1Q, 0.0, 2.0, 1.853}, {ParameterIndex::Eq2Q, 2.0, 0.0, 0.3},
        {ParameterIndex::Eq2Q, 0.0, 1.0, 0.706}, {ParameterIndex::Eq2Q, 0.0, 1.9, 0.706},
        {ParameterIndex::Eq2Q, 0.0, 2.0, 1.67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << Index(c.index) << ": " << c.from << " -> " << c.value);
        auto plugin = MakePlugin();
        // Starts from another choice so the Q read afterwards was set by this change. A starting
        // value already equal to the target could leave the field untouched.
        Change(*plugin, c.index, c.from);
        Change(*plugin, c.index, c.value);
        const Veltaro& engine = plugin->Engine();
        EXPECT_EQ(c.index == ParameterIndex::Eq1Q ? engine.Eq1QFactor : engine.Eq2QFactor, c.q);
    }
}

// Readouts and AutoInputLevel changes, and indexes outside 0 to 22 including the int32 extremes,
// must be ignored without fault. The state comparison covers only the editor-sourced -1 made
// between the two serialisations.
TEST(ZarvikVeltaroReactions, SwitchesWithoutAReactionAndBadIndexesChangeNothing) {
    auto plugin = MakePlugin();
    Change(*plugin, ParameterIndex::Readouts, 1.0);
    Change(*plugin, ParameterIndex::AutoInputLevel, 1.0);
    for (std::int32_t index : {-1, 23, 1000, INT32_MIN, INT32_MAX})
        plugin->ParameterChanged(index, ChangeSource::Host);
    IStateChunk before;
    IStateChunk after;
    plugin->SerializeState(before);
    plugin->ParameterChanged(-1, ChangeSource::Editor);
    plugin->SerializeState(after);
    EXPECT_EQ(StateText(before), StateText(after));
}

struct LinkCase {
    const char* what;
    ChangeSource source;
    double link;
    double input;
    double expectedOutput;
};

TEST(ZarvikVeltaroReactions, OutputGainFollowsInputGainExceptFromTheHost) {
    const LinkCase cases[] = {
        {"editor", ChangeSource::Editor, 1, 12, -12},
        {"editor at the bottom", ChangeSource::Editor, 1, -30, 30},
        {"plug-in itself", ChangeSource::Plugin, 1, 7.5, -7.5},
        {"state restore keeps the restored output", ChangeSource::StateRestore, 1, -3, 4},
        {"host automation", ChangeSource::Host, 1, 12, 4},
        {"link off", ChangeSource::Editor, 0.4, 12, 4},
        {"link on at 0.5", ChangeSource::Editor, 0.5, 1, -1},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto plugin = MakePlugin();
        // Output starts at 4 from the host, a value no mirrored case produces, so an unmirrored
        // result is distinguishable.
        Change(*plugin, ParameterIndex::OutputGain, 4, ChangeSource::Host);
        Change(*plugin, ParameterIndex::LinkOutputToInput, c.link);
        Change(*plugin, ParameterIndex::InputGain, c.input, c.source);
        EXPECT_EQ(Value(*plugin, ParameterIndex::OutputGain), c.expectedOutput);
        // The engine's output trim must follow the parameter in every case, mirrored or not.
        EXPECT_DOUBLE_EQ(plugin->Engine().OutputTrimLinear, std::exp(c.expectedOutput * 0.1151292546497));
    }
}

TEST(ZarvikVeltaroReactions, ALinkedZeroInputGainGivesPositiveZero) {
    // Announcing the defaults (as a host's first preset load does) must leave
    // the 892-byte default state: "-0.0" would be one byte longer.
    auto plugin = MakePlugin();
    // Mirroring a zero input by negation would give -0.0. The resulting OutputGain must be +0.0 to
    // keep the 892-byte state.
    plugin->NotifyAllParameters(ChangeSource::StateRestore);
    EXPECT_FALSE(std::signbit(Value(*plugin, ParameterIndex::OutputGain)));
    IStateChunk chunk;
    ASSERT_TRUE(plugin->SerializeState(chunk));
    EXPECT_EQ(chunk.Length(), 892);
    // An editor change of -0.0 must also leave OutputGain at positive zero.
    Change(*plugin, ParameterIndex::InputGain, -0.0, ChangeSource::Editor);
    EXPECT_FALSE(std::signbit(Value(*plugin, ParameterIndex::OutputGain)));
}

TEST(ZarvikVeltaroReactions, RestoringAStateWithTheLinkOnKeepsTheRestoredOutputGain) {
    // InputGain (11) is announced before OutputGain (12); the link must not
    // overwrite the OutputGain the state brought back.
    auto source = MakePlugin();
    // Values are stored without announcement, which is enough for serialisation. The link keeps
    // its default of on.
    Param(*source, ParameterIndex::InputGain).SetValue(9.5);
    Param(*source, ParameterIndex::OutputGain).SetValue(2.0);
    IStateChunk chunk;
    ASSERT_TRUE(source->SerializeState(chunk));

    auto plugin = MakePlugin();
    // UnserializeState returns the number of bytes consumed, which must be the whole chunk. The
    // engine's output trim must follow the restored 2 dB.
    ASSERT_EQ(plugin->UnserializeState(chunk, 0), chunk.Length());
    EXPECT_EQ(Value(*plugin, ParameterIndex::InputGain), 9.5);
    EXPECT_EQ(Value(*plugin, ParameterIndex::OutputGain), 2.0);
    EXPECT_DOUBLE_EQ(plugin->Engine().OutputTrimLinear, std::exp(2.0 * 0.1151292546497));

    // The second state carries the link off, so restoring it must also keep the 2 dB OutputGain.
    Param(*source, ParameterIndex::LinkOutputToInput).SetValue(0.0);
    IStateChunk unlinked;
    ASSERT_TRUE(source->SerializeState(unlinked));
    plugin->UnserializeState(unlinked, 0);
    EXPECT_EQ(Value(*plugin, ParameterIndex::OutputGain), 2.0);
}

} // namespace
