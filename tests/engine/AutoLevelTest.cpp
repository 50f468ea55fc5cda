// The automatic input level and its peak followers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AutoLevel.h"

namespace {

TEST(PeakFollower, UsesRiseAboveTheStateAndFallOtherwise) {
    PeakFollower f;
    f.Rise = 0.5;
    f.Fall = 0.25;
    // Step moves the state toward the input by the coefficient of the chosen direction: state =
    // coefficient x state + (1 - coefficient) x input.
    EXPECT_EQ(f.Step(1.0), 0.5);            // rising: 0.5 x 1 + 0.5 x 0
    EXPECT_EQ(f.Step(0.5), 0.5);            // equal counts as falling
    EXPECT_EQ(f.Step(0.0), 0.125);          // falling: 0.75 x 0 + 0.25 x 0.5
}

TEST(AutoLevel, ResetComputesTheCoefficientsOfTheRate) {
    AutoLevel a;
    EXPECT_EQ(a.Rate, 0);
    a.Reset(44100, 2);
    // Both level followers use c = 0.01^(1 / (0.3 x 44100)) for rising and falling, as the step
    // test below derives.
    EXPECT_EQ(a.LevelFollower1.Rise, 0.9996519751487027);
    EXPECT_EQ(a.LevelFollower2.Fall, 0.9996519751487027);
    // The gain follower rises with exp(-1 / rate); the test after the redesign checks the same
    // formula at 48000 Hz.
    EXPECT_EQ(a.GainFollower.Rise, 0.9999773245201311);
    EXPECT_EQ(a.GainFollower.Fall, 0.9977349953069204);
    EXPECT_EQ(a.GainFollower.Rate, 44100);
    EXPECT_EQ(a.TargetGain, 1.0);
    EXPECT_EQ(a.HighestDb, -100.0);
    EXPECT_EQ(a.ThresholdDb, -60.0);
}

TEST(AutoLevel, FirstGainStepAfterResetRisesSlowly) {
    AutoLevel a;
    a.Reset(44100, 2);
    // From state 0 toward TargetGain 1 the first step is (1 - exp(-1 / 44100)) x 1, about
    // 2.26755e-5.
    EXPECT_NEAR(a.NextGain(), 2.26755e-5, 1e-10);
}

struct TargetCase {
    double levelDb;
    double targetGain;
};

TEST(AutoLevel, UpdateTargetAimsAtMinus18DbWithAtMost18DbOfGain) {
    // The gain is 10^((-18 - level) / 20), capped at 7.943282 (+18 dB): -30 gives +12 dB and
    // 3.981072, -50 would need +32 dB and is capped, -61 lies below the -60 threshold and is
    // ignored, while -60 itself still counts.
    const TargetCase cases[] = {
        {-30.0, 3.981072}, {-18.0, 1.0}, {-6.0, 0.251189}, {-50.0, 7.943282}, {-61.0, 1.0}, {3.0, 0.177828},
        {-60.0, 7.943282},
    };
    for (const TargetCase& c : cases) {
        AutoLevel a;
        a.Reset(48000, 2);
        a.UpdateTarget(c.levelDb);
        EXPECT_NEAR(a.TargetGain, c.targetGain, 1e-6) << c.levelDb;
    }
}

TEST(AutoLevel, OnlyANewHighestLevelMovesTheTarget) {
    AutoLevel a;
    a.Reset(44100, 1);
    a.UpdateTarget(-30.0);
    // -40 and a repeated -30 are not above the highest level seen so far, so they leave the target
    // where -30 put it.
    a.UpdateTarget(-40.0);
    a.UpdateTarget(-30.0);
    EXPECT_NEAR(a.TargetGain, 3.981072, 1e-6);
    a.UpdateTarget(-10.0);
    // -10 dB is a new highest level, giving -18 - (-10) = -8 dB.
    EXPECT_NEAR(a.TargetGain, std::pow(10.0, -8.0 / 20.0), 1e-12);
    a.UpdateTarget(-INFINITY);
    // Minus infinity and NaN leave both the highest level and the target unchanged.
    a.UpdateTarget(NAN);
    EXPECT_NEAR(a.TargetGain, std::pow(10.0, -8.0 / 20.0), 1e-12);
}

TEST(AutoLevel, MeasuresTheLargestMagnitudeOfEachFrame) {
    AutoLevel stereo;
    AutoLevel mono;
    stereo.Reset(44100, 2);
    mono.Reset(44100, 1);
    std::vector<double> left(64, -0.9), right(64, 0.1), louder(64, 0.9);
    double* both[] = {left.data(), right.data()};
    double* one[] = {louder.data()};
    // Per frame the largest magnitude over the channels is taken, so |-0.9| on the left wins over
    // 0.1 on the right and matches a mono 0.9.
    const double measured = stereo.MeasureBlock(64, both);
    EXPECT_EQ(measured, mono.MeasureBlock(64, one));
    EXPECT_EQ(stereo.LevelFollower1.State, mono.LevelFollower1.State);
    // 8.685889638065037 x ln(x) equals 20 log10(x), so the block reports the second follower's
    // final state in dB plus 3.9 dB.
    EXPECT_EQ(measured, std::log(std::fabs(stereo.LevelFollower2.State)) * 8.685889638065037 + 3.9);
}

struct StepCase {
    int rate;
    int channels;
    double level;
    int frames;
    double measuredDb; // worked by hand at 40 digits (hand_figures.py)
};

// Both followers use c = 0.01^(1 / (0.3 r)) and the second one follows the
// first one's state. After a reset and k frames of a steady magnitude m the
// first holds m (1 - c^k) and the second m (1 - c^k - k (1 - c) c^k), which
// rises all the way, so the block measures 20 log10 of that at k = frames,
// plus 3.9 dB.
TEST(AutoLevel, AStepMeasuresTheSecondFollowerFedByTheFirst) {
    const StepCase cases[] = {
        {44100, 2, 0.25, 4410, -15.002070102011231},
        {44100, 1, 0.25, 512, -45.131886798565763},
        {48000, 2, 0.01, 2400, -51.011795573274029},
    };
    for (const StepCase& c : cases) {
        AutoLevel a;
        a.Reset(c.rate, c.channels);
        std::vector<double> x(static_cast<std::size_t>(c.frames), c.level);
        std::vector<double> quieter(static_cast<std::size_t>(c.frames), -0.5 * c.level);
        // The second channel is -0.5 x level, always smaller in magnitude, so it never changes the
        // measurement; with one channel it is not read at all.
        double* channels[] = {x.data(), quieter.data()};
        EXPECT_NEAR(a.MeasureBlock(c.frames, channels), c.measuredDb, 1e-9) << c.rate << " " << c.frames;
    }
}

// The same step cut into two blocks: the followers carry on, and the second
// block measures its own highest value of the second follower.
TEST(AutoLevel, AStepCutInTwoMeasuresTheSameInItsSecondBlock) {
    AutoLevel a;
    a.Reset(44100, 1);
    std::vector<double> x(4410, 0.25);
    double* first[] = {x.data()};
    double* second[] = {x.data() + 1000};
    a.MeasureBlock(1000, first);
    // Frames 1000 to 4409 continue the same step, and the second follower peaks at the last frame,
    // so this block reports the figure of the 4410-frame case above.
    EXPECT_NEAR(a.MeasureBlock(3410, second), -15.002070102011231, 1e-9);
    a.UpdateTarget(-15.002070102011231);
    // -18 - (-15.00207) = -2.99793 dB, inside the +18 dB cap, gives this gain.
    EXPECT_NEAR(a.TargetGain, 0.7081145287160628, 1e-12) << "10^(-2.99793 / 20)";
}

TEST(AutoLevel, ASilentBlockMeasuresMinusInfinityAndIsIgnored) {
    AutoLevel a;
    a.Reset(44100, 2);
    std::vector<double> silence(128, 0.0);
    double* channels[] = {silence.data(), silence.data()};
    // The followers stay at 0, so the logarithm gives minus infinity.
    const double level = a.MeasureBlock(128, channels);
    EXPECT_TRUE(std::isinf(level) && level < 0.0);
    a.UpdateTarget(level);
    EXPECT_EQ(a.TargetGain, 1.0);
}

TEST(AutoLevel, FollowersCarryTheirStateFromBlockToBlock) {
    AutoLevel whole;
    AutoLevel split;
    whole.Reset(44100, 1);
    split.Reset(44100, 1);
    std::vector<double> x(1000);
    for (int i = 0; i < 1000; ++i)
        x[i] = 0.5 * std::sin(0.02 * i);
    double* all[] = {x.data()};
    double* first[] = {x.data()};
    double* second[] = {x.data() + 400};
    whole.MeasureBlock(1000, all);
    split.MeasureBlock(400, first);
    split.MeasureBlock(600, second);
    // Exact equality shows the followers carry on across a block boundary as if the block had not
    // been cut.
    EXPECT_EQ(whole.LevelFollower2.State, split.LevelFollower2.State);
}

TEST(AutoLevel, ResetWithTheSameRateKeepsCoefficientsAndClearsTheRest) {
    AutoLevel a;
    a.Reset(44100, 2);
    a.UpdateTarget(-30.0);
    a.NextGain();
    // Overwriting Rise shows whether the next Reset recomputes it: it must not for the same rate,
    // and must for 48000 Hz.
    a.GainFollower.Rise = 0.5; // marks the coefficients
    a.Reset(44100, 1);
    EXPECT_EQ(a.GainFollower.Rise, 0.5);
    EXPECT_EQ(a.GainFollower.State, 0.0);
    EXPECT_EQ(a.TargetGain, 1.0);
    EXPECT_EQ(a.HighestDb, -100.0);
    EXPECT_EQ(a.ChannelCount, 1);
    a.Reset(48000, 1);
    EXPECT_EQ(a.GainFollower.Rise, std::exp(-1.0 / 48000.0));
}

TEST(AutoLevel, BlocksItCannotMeasureLeaveTheFollowersAlone) {
    AutoLevel a;
    a.Reset(44100, 2);
    std::vector<double> x(16, 1.0);
    double* missingSecond[] = {x.data(), nullptr};
    // A null second channel, zero frames and a null array each return infinity without touching
    // the followers.
    EXPECT_TRUE(std::isinf(a.MeasureBlock(16, missingSecond)));
    EXPECT_TRUE(std::isinf(a.MeasureBlock(0, missingSecond)));
    EXPECT_TRUE(std::isinf(a.MeasureBlock(16, nullptr)));
    a.Reset(44100, 3);
    double* three[] = {x.data(), x.data(), x.data()};
    EXPECT_TRUE(std::isinf(a.MeasureBlock(16, three)));
    // This check follows the second Reset, so it covers only the three-channel block.
    EXPECT_EQ(a.LevelFollower1.State, 0.0);
}

} // namespace
