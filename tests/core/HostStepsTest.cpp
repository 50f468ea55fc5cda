// The steps every format wrapper takes for its host: a host's value, a
// host's parameter id and the saved state, all or nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "TestEffect.h"

namespace {

// A state reader that applies the values it finds, in order, and gives up
// (answers -1) at a value that is not finite, keeping what it applied.
class PartialReader final : public TestEffect {
public:
    std::int32_t UnserializeState(const IStateChunk& chunk, std::int32_t position) override {
        for (std::int32_t i = 0; i < ParameterCount(); ++i) {
            double value = 0.0;
            position = chunk.ReadDouble(value, position);
            if (position < 0 || !std::isfinite(value))
                return -1;
            ParameterAt(i)->SetValue(value);
        }
        return position;
    }
};

TEST(HostSteps, AHostValueIsAppliedShownAndAnnouncedAsTheHosts) {
    TestEffect effect(3);
    effect.DefineStandardParameters();
    auto* editor = new FakeEditor(&effect);
    effect.AttachEditor(editor);
    editor->pushes.clear();
    effect.ApplyHostValue(0, 1.5); // clamped by the parameter, shown clamped
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 15.0);
    ASSERT_EQ(editor->pushes.size(), 1u);
    EXPECT_EQ(editor->pushes[0].value, 1.0);
    EXPECT_TRUE(editor->pushes[0].normalised);
    ASSERT_EQ(effect.changes.size(), 1u);
    EXPECT_EQ(effect.changes[0], (ParameterChange{0, ChangeSource::Host}));
    effect.ApplyHostValue(3, 0.5);
    effect.ApplyHostValue(-1, 0.5);
    effect.ApplyHostValue(0, std::nan(""));
    EXPECT_EQ(effect.changes.size(), 1u);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 15.0);
}

TEST(HostSteps, HostIdsFromTheFormatsFirstNumber) {
    TestEffect effect(23);
    EXPECT_EQ(effect.ParameterIndexForHostId(0, 0), 0);
    EXPECT_EQ(effect.ParameterIndexForHostId(22, 0), 22);
    EXPECT_EQ(effect.ParameterIndexForHostId(23, 0), -1);
    EXPECT_EQ(effect.ParameterIndexForHostId(1, 1), 0);
    EXPECT_EQ(effect.ParameterIndexForHostId(23, 1), 22);
    EXPECT_EQ(effect.ParameterIndexForHostId(0, 1), -1);
    EXPECT_EQ(effect.ParameterIndexForHostId(std::int64_t{1} << 40, 1), -1);
    EXPECT_EQ(effect.ParameterIndexForHostId(-(std::int64_t{1} << 40), 0), -1);
}

TEST(HostSteps, StateRoundTripAndAllOrNothingRestore) {
    PartialReader effect;
    effect.DefineStandardParameters();
    effect.ParameterAt(0)->SetValue(4.0);
    IStateChunk saved;
    ASSERT_TRUE(effect.SaveHostState(saved)); // the base writer: count, then doubles
    effect.ParameterAt(0)->SetValue(-2.0);

    // A state that gives up after two values: both are put back.
    IStateChunk broken;
    broken.WriteDouble(7.0);
    broken.WriteDouble(8.0);
    broken.WriteDouble(std::nan(""));
    effect.changes.clear();
    EXPECT_EQ(effect.RestoreHostState(broken, 0), -1);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), -2.0);
    EXPECT_EQ(effect.ParameterAt(3)->Value(), 0.0);

    IStateChunk whole;
    for (std::int32_t i = 0; i < effect.ParameterCount(); ++i)
        whole.WriteDouble(i == 0 ? 5.0 : effect.ParameterAt(i)->Value());
    EXPECT_EQ(effect.RestoreHostState(whole, 0), whole.Length());
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 5.0);
    EXPECT_GT(saved.Length(), 0);
}

} // namespace
