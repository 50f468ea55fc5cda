#pragma once
// Automatic input level: measures each input block and derives a gain that
// brings the input towards -18 dB (at most +18 dB). The gain rises with a
// one-second time constant and falls with a 10 ms one.
//
// Threads: called on the audio path or in the processing reset, both under the
// plug-in lock. Allocation-free.
#include "PeakFollower.h"

class AutoLevel {
public:
    AutoLevel() = default;

    // New coefficients when rate (whole Hz) differs from the current one;
    // always: threshold -60 dB, highest level -100 dB, target gain 1, follower
    // states 0. channels is 1 or 2.
    void Reset(int rate, int channels) noexcept;

    // The block's level in dB: the peak of the twice-smoothed per-frame
    // maximum magnitude, plus 3.9 dB. The buffers are read only. A silent
    // block gives minus infinity; so does a block that cannot be measured
    // (frames < 1, null buffers, ChannelCount other than 1 or 2), which also
    // leaves the followers untouched.
    double MeasureBlock(int frames, double** channels) noexcept;

    // A level above every one accepted since the reset and at least
    // ThresholdDb sets TargetGain to 10^(min(18, |L| - 18) / 20).
    void UpdateTarget(double levelDb) noexcept;

    // One step of the gain follower towards |TargetGain|; the new gain.
    double NextGain() noexcept;

    double OffsetDb = 0.0;     // added to the level; never changed
    double TargetGain = 0.0;   // linear
    double HighestDb = -60.0;  // highest block level accepted since the reset
    double ThresholdDb = -60.0; // block levels below it are ignored
    int Rate = 0;              // 0 until the first Reset
    int ChannelCount = 2;
    PeakFollower GainFollower;
    PeakFollower LevelFollower1;
    PeakFollower LevelFollower2; // fed by LevelFollower1
};
