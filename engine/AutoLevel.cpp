/*
 * Turns input block levels into a slowly moving gain. Reset sets the follower coefficients for a
 * rate and clears the state. MeasureBlock passes each frame's largest channel magnitude through
 * two chained level followers. UpdateTarget raises TargetGain only for a new highest level, and
 * NextGain moves the gain follower one step towards it.
 */
#include "AutoLevel.h"

#include <cmath>
#include <initializer_list>

#include "EngineMath.h"

void AutoLevel::Reset(int rate, int channels) noexcept {
    // The coefficients depend on the rate alone, so an unchanged rate keeps them; the state below
    // is cleared on every call.
    if (rate != Rate) {
        Rate = rate;
        const double r = rate;
        GainFollower.Rate = rate;
        GainFollower.Rise = std::exp(-1.0 / r);
        GainFollower.Fall = std::exp(-1.0 / (r * 0.01));
        // After a step of the input, 1 % of the difference remains after 300 ms.
        const double level = std::pow(0.01, 1.0 / (r * 300.0 * 0.001));
        for (PeakFollower* f : {&LevelFollower1, &LevelFollower2}) {
            f->Rate = rate;
            f->Rise = level;
            f->Fall = level;
        }
    }
    ThresholdDb = -60.0;
    ChannelCount = channels;
    HighestDb = -100.0;
    TargetGain = 1.0;
    GainFollower.State = 0.0;
    LevelFollower1.State = 0.0;
    LevelFollower2.State = 0.0;
}

double AutoLevel::MeasureBlock(int frames, double** channels) noexcept {
    const double silence = -INFINITY;
    // This is checked before any follower steps, so an unusable block leaves the state as it was.
    if (frames < 1 || channels == nullptr || (ChannelCount != 1 && ChannelCount != 2))
        return silence;
    for (int c = 0; c < ChannelCount; ++c)
        if (channels[c] == nullptr)
            return silence;

    double peak = 0.0;
    for (int i = 0; i < frames; ++i) {
        double m = 0.0;
        for (int c = 0; c < ChannelCount; ++c) {
            const double magnitude = std::fabs(channels[c][i]);
            if (magnitude > m)
                m = magnitude;
        }
        LevelFollower1.Step(m);
        LevelFollower2.Step(std::fabs(LevelFollower1.State));
        if (LevelFollower2.State > peak)
            peak = LevelFollower2.State;
    }
    return engine_math::LinearToDb(std::fabs(peak)) + 3.9;
}

void AutoLevel::UpdateTarget(double levelDb) noexcept {
    // The test is written negated so that a NaN level is rejected too.
    if (!(levelDb > HighestDb && levelDb >= ThresholdDb))
        return;
    HighestDb = levelDb;
    // Example: -30 dB gives min(18, 30 - 18) = 12 dB, about 3.98 linear; -40 dB gives 22, capped
    // at 18.
    const double t = std::fmin(18.0, std::fabs(levelDb) + (OffsetDb - 18.0));
    TargetGain = engine_math::DbToLinear(t);
}

double AutoLevel::NextGain() noexcept {
    GainFollower.Step(std::fabs(TargetGain));
    return GainFollower.State;
}
