/*
 * Exercises how the plug-in object saves and restores parameter state as a chunk: a 32-bit count,
 * then one double per parameter. The chunk is read back from a given start position. The read
 * returns the position after it, or -1 when the chunk ends too soon. Every restore, even one that
 * reads nothing or fails, announces each parameter once as a state restore. Values are clamped to
 * their range, non-finite ones are skipped, and the first value without data is set to zero,
 * clamped. Later tests cover StateEquals, filling and loading presets, and taking the plug-in lock
 * again inside LoadPreset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "TestEffect.h"

namespace {
// A plug-in object with the standard parameters, parameter i at value i - 11
// (within -15 to 15) except the Bool (1) and the Enum (2).
class Chunk : public ::testing::Test {
protected:
    // Defining comes first and resets every parameter. After the loop, parameter 0 holds -11 and
    // parameter 22 holds 11, while the Bool keeps false (0) and the Enum its default 1; later
    // tests expect these as untouched values.
    void SetUp() override {
        effect.DefineStandardParameters();
        for (std::int32_t i = 0; i < effect.ParameterCount(); ++i)
            if (i != 1 && i != 2)
                effect.ParameterAt(i)->SetValue(i - 11);
    }

    // A chunk with the given count followed by values doubles of 1.0 + i.
    static void Write(IStateChunk& chunk, std::int32_t count, std::int32_t values) {
        // The count and the number of doubles are separate so a test can make them disagree; the
        // chunk is 4 + 8 × values bytes, e.g. 44 for five values.
        chunk.WriteInt32(count);
        for (std::int32_t i = 0; i < values; ++i)
            chunk.WriteDouble(1.0 + i);
    }

    void ExpectAllNotifiedOnce() const {
        // The size is checked exactly, so a test that restores more than once clears changes
        // first; the order must run from index 0 to 22.
        ASSERT_EQ(effect.changes.size(), 23u);
        for (std::int32_t i = 0; i < 23; ++i)
            EXPECT_EQ(effect.changes[static_cast<std::size_t>(i)], (ParameterChange{i, ChangeSource::StateRestore}));
    }

    TestEffect effect;
};
} // namespace

TEST_F(Chunk, SerializeGives188Bytes) {
    IStateChunk chunk;
    EXPECT_TRUE(effect.SerializeParams(chunk));
    // 188 = 4 bytes of count + 23 doubles of 8 bytes.
    ASSERT_EQ(chunk.Length(), 188);
    std::int32_t count = 0;
    // ReadInt32 returns the position after the value, 4 here.
    EXPECT_EQ(chunk.ReadInt32(count, 0), 4);
    EXPECT_EQ(count, 23);
    double value = 0.0;
    // The last double sits at 4 + 8 × 22 = 180 and holds parameter 22's value, 22 - 11 = 11.
    chunk.ReadDouble(value, 4 + 8 * 22);
    EXPECT_EQ(value, 11.0);
}

TEST_F(Chunk, RoundTrip) {
    IStateChunk chunk;
    effect.SerializeState(chunk);
    // Every value is zeroed so the restore must bring each one back; the result is the end
    // position, 188.
    for (std::int32_t i = 0; i < 23; ++i)
        effect.ParameterAt(i)->SetValue(0.0);
    EXPECT_EQ(effect.UnserializeState(chunk, 0), 188);
    // Starts at 3 to leave out the Bool and the Enum.
    for (std::int32_t i = 3; i < 23; ++i)
        EXPECT_EQ(effect.ParameterAt(i)->Value(), i - 11);
    ExpectAllNotifiedOnce();
}

TEST_F(Chunk, ReadsFromAStartPosition) {
    IStateChunk chunk;
    chunk.WriteString("prefix");
    const std::int32_t start = chunk.Length();
    effect.SerializeParams(chunk);
    chunk.WriteInt32(1); // trailing data, as the bypass word of a host stream
    // The result is absolute, start + 188, and the int written after the values is left unread.
    EXPECT_EQ(effect.UnserializeParams(chunk, start), start + 188);
}

TEST_F(Chunk, StoredCountAboveOrBelowOurs) {
    IStateChunk more;
    // A stored count of 30 against our 23: only 23 doubles are read, so the end is 188 and not 4 +
    // 30 × 8 = 244. Parameter 22 gets 1.0 + 22 = 23.0, which is clamped to 15.
    Write(more, 30, 30);
    EXPECT_EQ(effect.UnserializeParams(more, 0), 188); // only 23 values read
    EXPECT_EQ(effect.ParameterAt(22)->Value(), 15.0);  // 23.0 clamped
    ExpectAllNotifiedOnce();

    effect.changes.clear();
    // The first read gave it 11.0; setting it back to -1 makes keeping it visible.
    effect.ParameterAt(10)->SetValue(-1.0);
    IStateChunk fewer;
    Write(fewer, 5, 5);
    // A count of 5 ends at 4 + 5 × 8 = 44. Parameter 4 gets 1.0 + 4 = 5.0, and parameters 5 to 22
    // keep their values.
    EXPECT_EQ(effect.UnserializeParams(fewer, 0), 44);
    EXPECT_EQ(effect.ParameterAt(4)->Value(), 5.0);
    EXPECT_EQ(effect.ParameterAt(10)->Value(), -1.0); // not in the chunk: kept
    ExpectAllNotifiedOnce();
}

TEST_F(Chunk, CountOfZeroOrBelowReadsNothing) {
    // Zero, a negative count and the lowest int all read only the count. The end is 4 and no value
    // changes (parameter 5 keeps 5 - 11 = -6), yet all 23 parameters are still announced.
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        effect.changes.clear();
        IStateChunk chunk;
        Write(chunk, count, 23);
        EXPECT_EQ(effect.UnserializeParams(chunk, 0), 4) << count;
        EXPECT_EQ(effect.ParameterAt(5)->Value(), -6.0);
        ExpectAllNotifiedOnce();
    }
}

TEST_F(Chunk, CutOffInsideTheValues) {
    IStateChunk chunk;
    // A count of 23 but only ten doubles: parameters 0 to 9 get 1.0 to 10.0. Parameter 10, the
    // first without data, is set to 0.0, clamped. Later ones keep their values.
    Write(chunk, 23, 10);
    EXPECT_EQ(effect.UnserializeParams(chunk, 0), -1);
    EXPECT_EQ(effect.ParameterAt(9)->Value(), 10.0);
    EXPECT_EQ(effect.ParameterAt(10)->Value(), 0.0); // 0.0 clamped into -15..15
    EXPECT_EQ(effect.ParameterAt(11)->Value(), 0.0); // was 11 - 11
    EXPECT_EQ(effect.ParameterAt(12)->Value(), 1.0); // kept
    ExpectAllNotifiedOnce();

    // Cut inside a value: the bytes that are there are not used.
    IStateChunk partial;
    Write(partial, 23, 3);
    // Three stray bytes follow three doubles, so parameter 3 is the first without a whole value
    // and gets 0.0, while parameter 4 keeps 7.
    partial.WriteBytes("\x01\x02\x03", 3);
    // Values away from zero make both the reset of parameter 3 and the keeping of parameter 4
    // visible.
    effect.ParameterAt(4)->SetValue(7.0);
    effect.ParameterAt(3)->SetValue(-7.0);
    EXPECT_EQ(effect.UnserializeParams(partial, 0), -1);
    EXPECT_EQ(effect.ParameterAt(3)->Value(), 0.0);
    EXPECT_EQ(effect.ParameterAt(4)->Value(), 7.0);
}

TEST_F(Chunk, CutOffValueClampsZeroIntoRange) {
    // A range of 35 to 700 makes the zero written for a missing first value come out as the
    // minimum, 35.
    effect.ParameterAt(0)->DefineDouble("Freq", 35, 35, 700, 1, "Hz", "", 2.4);
    IStateChunk chunk;
    chunk.WriteInt32(23);
    EXPECT_EQ(effect.UnserializeParams(chunk, 0), -1);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 35.0);
}

TEST_F(Chunk, HugeCountWithShortChunk) {
    IStateChunk chunk;
    // A count of the largest int with only two doubles: the read still stops at the chunk's end
    // with -1. The Enum, the first parameter without data, gets 0.0, its lowest value.
    Write(chunk, std::numeric_limits<std::int32_t>::max(), 2);
    EXPECT_EQ(effect.UnserializeParams(chunk, 0), -1);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 1.0);
    EXPECT_EQ(effect.ParameterAt(2)->Value(), 0.0); // cut off: 0.0 in 0..2
}

TEST_F(Chunk, NoCountAtPosition) {
    IStateChunk empty;
    EXPECT_EQ(effect.UnserializeParams(empty, 0), -1);
    ExpectAllNotifiedOnce();
    IStateChunk chunk;
    Write(chunk, 23, 23);
    effect.changes.clear();
    // Each failing start returns -1 and leaves values as they are: a negative start, one with only
    // three bytes left, and one beyond the end. Each still announces all 23 parameters, so with
    // the three failures the changes total 3 × 23 = 69.
    EXPECT_EQ(effect.UnserializeParams(chunk, -1), -1);
    EXPECT_EQ(effect.UnserializeParams(chunk, chunk.Length() - 3), -1);
    EXPECT_EQ(effect.UnserializeParams(chunk, std::numeric_limits<std::int32_t>::max()), -1);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), -11.0);
    EXPECT_EQ(effect.changes.size(), 69u);
}

TEST_F(Chunk, ValuesOutsideTheRangeAreClamped) {
    IStateChunk chunk;
    // Only two values: 1e9 clamps to the Double's 15 and -1e300 to the Bool's 0.
    chunk.WriteInt32(2);
    chunk.WriteDouble(1000000000.0);
    chunk.WriteDouble(-1e300);
    effect.UnserializeParams(chunk, 0);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 15.0);
    EXPECT_EQ(effect.ParameterAt(1)->Value(), 0.0);
}

TEST_F(Chunk, ValuesThatAreNotFiniteAreSkipped) {
    IStateChunk chunk;
    chunk.WriteInt32(4);
    chunk.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    chunk.WriteDouble(std::numeric_limits<double>::infinity());
    chunk.WriteDouble(-std::numeric_limits<double>::infinity());
    chunk.WriteDouble(4.0);
    // NaN and both infinities are skipped, but their bytes are still consumed: the end is 4 + 4 ×
    // 8 = 36. Parameters 0 to 2 keep -11, false and the Enum's 1, and only parameter 3 takes 4.0.
    EXPECT_EQ(effect.UnserializeParams(chunk, 0), 36);
    EXPECT_EQ(effect.ParameterAt(0)->Value(), -11.0);
    EXPECT_EQ(effect.ParameterAt(1)->Value(), 0.0);
    EXPECT_EQ(effect.ParameterAt(2)->Value(), 1.0);
    EXPECT_EQ(effect.ParameterAt(3)->Value(), 4.0);
    for (std::int32_t i = 0; i < 23; ++i)
        EXPECT_TRUE(std::isfinite(effect.ParameterAt(i)->Value()));
}

TEST(StateEquals, SinglePrecisionComparison) {
    TestEffect effect(1);
    effect.ParameterAt(0)->DefineDouble("X", 0, 0, 2000, 0.01, "", "", 1);
    const struct {
        double ours, theirs;
        bool equal;
    } cases[] = {{0.5, 0.500005, true},      {0.5, 0.50002, false},       {1000.0, 1000.00002, true},
                 {1000.0, 1000.00004, false}, {0.0, -0.0, true},           {0.5, std::nan(""), false}};
    for (const auto& c : cases) {
        effect.ParameterAt(0)->SetValue(c.ours);
        // The second argument is a start index into the array, so values[0] (99) is ignored and
        // values[1] is compared. At 0.5, a difference of 0.000005 matches and 0.00002 does not. At
        // 1000, 0.00002 matches and 0.00004 does not. Signed zeros match, and NaN never does.
        const double values[] = {99.0, c.theirs};
        EXPECT_EQ(effect.StateEquals(values, 1), c.equal) << c.ours << " " << c.theirs;
    }
}

TEST(StateEquals, EveryParameterCounts) {
    TestEffect effect(3);
    effect.DefineStandardParameters();
    // The standard defaults: Double 0, Bool false, Enum 1.
    const double values[] = {0.0, 0.0, 1.0};
    EXPECT_TRUE(effect.StateEquals(values, 0));
    effect.ParameterAt(2)->SetValue(2.0);
    EXPECT_FALSE(effect.StateEquals(values, 0));
    // A null array or a negative start compares unequal; with no parameters, even a null array
    // compares equal.
    EXPECT_FALSE(effect.StateEquals(nullptr, 0));
    EXPECT_FALSE(effect.StateEquals(values, -1));

    TestEffect none(0);
    EXPECT_TRUE(none.StateEquals(nullptr, 0));
}

TEST_F(Chunk, DefaultPresetHoldsTheStateOfTheMoment) {
    // Filling stores the current state, so preset 0 holds the fixture's values: a 188-byte chunk
    // in which parameter 5 is -6, and LoadPreset brings that back over 12.
    effect.FillDefaultPresets("-", 1);
    EXPECT_STREQ(effect.PresetName(0), "-");
    EXPECT_TRUE(effect.PresetAt(0)->initialised);
    EXPECT_EQ(effect.PresetAt(0)->chunk.Length(), 188);
    effect.ParameterAt(5)->SetValue(12.0);
    EXPECT_TRUE(effect.LoadPreset(0));
    EXPECT_EQ(effect.ParameterAt(5)->Value(), -6.0);
    EXPECT_EQ(effect.presetsChanged, 1);
    ExpectAllNotifiedOnce();
}

TEST(Presets, FillRules) {
    // Two parameters, three presets.
    TestEffect effect(2, "1-1", 3);
    effect.DefineStandardParameters();
    effect.FillDefaultPresets(nullptr, 1);
    EXPECT_STREQ(effect.PresetName(0), "Empty");
    // A 300-character name is cut to 255 characters. Only presets 1 and 2 remain unfilled, so a
    // round count of 5 fills just those.
    effect.FillDefaultPresets(std::string(300, 'p').c_str(), 5); // two left; more rounds do nothing
    EXPECT_EQ(std::string(effect.PresetName(1)), std::string(255, 'p'));
    EXPECT_EQ(std::string(effect.PresetName(2)), std::string(255, 'p'));
    // Indices outside the list give an empty name.
    EXPECT_STREQ(effect.PresetName(5), "");
    EXPECT_STREQ(effect.PresetName(-1), "");
}

TEST(Presets, LoadOutsideTheList) {
    TestEffect effect;
    effect.DefineStandardParameters();
    effect.FillDefaultPresets("-", 1);
    // Index 1 is past the single preset. Failed loads announce nothing and do not signal a preset
    // change.
    EXPECT_FALSE(effect.LoadPreset(1));
    EXPECT_FALSE(effect.LoadPreset(-1));
    EXPECT_TRUE(effect.changes.empty());
    EXPECT_EQ(effect.presetsChanged, 0);
}

TEST(Presets, NeverFilledPresetStoresTheCurrentState) {
    TestEffect effect(23, "1-1 2-2", 2);
    effect.DefineStandardParameters();
    auto* editor = new FakeEditor(&effect);
    effect.AttachEditor(editor);
    editor->pushes.clear();
    effect.ParameterAt(7)->SetValue(4.0);
    // Loading a never-filled preset stores the current state into it under a generated name and
    // makes it current. It pushes all 23 values to the editor without announcing any changes.
    EXPECT_TRUE(effect.LoadPreset(1));
    EXPECT_STREQ(effect.PresetName(1), "user preset 1");
    EXPECT_EQ(effect.CurrentPreset(), 1);
    EXPECT_TRUE(effect.changes.empty()); // stored, not restored
    EXPECT_EQ(editor->pushes.size(), 23u); // controls refreshed
    EXPECT_TRUE(effect.LoadPreset(0));
    // The name's number follows the count of stored presets, not the index, so preset 0 becomes
    // user preset 2.
    EXPECT_STREQ(effect.PresetName(0), "user preset 2");
    effect.ParameterAt(7)->SetValue(-4.0);
    EXPECT_TRUE(effect.LoadPreset(1));
    // Loading preset 1 again now restores the 4.0 it stored first.
    EXPECT_EQ(effect.ParameterAt(7)->Value(), 4.0);
    EXPECT_EQ(effect.CurrentPreset(), 1);
}

TEST(Presets, UnreadablePresetKeepsCurrentPreset) {
    // A plug-in whose state reader fails.
    class Failing : public TestEffect {
    public:
        using TestEffect::TestEffect;
        // Every restore fails.
        std::int32_t UnserializeState(const IStateChunk&, std::int32_t) override { return -1; }
    };
    Failing effect(2, "1-1", 2);
    effect.FillDefaultPresets("a", 2);
    EXPECT_FALSE(effect.LoadPreset(1));
    EXPECT_EQ(effect.CurrentPreset(), 0);
    EXPECT_EQ(effect.presetsChanged, 0);
}

TEST(Presets, LockIsReentrantAcrossLoadPreset) {
    // As the VST 3 process call does: hold the plug-in lock for the block and
    // change the preset inside it. The state reader and every parameter
    // announcement take the same lock again on the same thread.
    TestEffect effect;
    effect.DefineStandardParameters();
    effect.FillDefaultPresets("-", 1);
    effect.ParameterAt(0)->SetValue(9.0);
    {
        CritLockGuard processing(&effect.Lock());
        // Each load restores again: two loads announce 2 × 23 = 46 changes, and the stored 0.0
        // replaces 9.
        EXPECT_TRUE(effect.LoadPreset(0));
        EXPECT_TRUE(effect.LoadPreset(0));
    }
    EXPECT_EQ(effect.ParameterAt(0)->Value(), 0.0);
    EXPECT_EQ(effect.changes.size(), 46u);
    // Released as often as entered: another thread can take it now.
    std::thread other([&] { effect.ResetProcessing(); });
    other.join();
}
