/*
 * Builds the shared engine workload: ConfigureAllSectionsOn sets rate, block size, channels and
 * every section's fields, then places the eight smoothers at setting A so nothing glides.
 * ToggleTargets later swaps all eight targets between the two fixed settings A and B, which makes
 * every smoothed value move again. TestSignal produces per-channel noise plus four sines from one
 * xorshift state that runs on across channels. The engine is passed in by reference and its fields
 * are set directly; Recalculate runs last, after the section fields have been copied from the
 * settled smoothers.
 */
#include "EngineScenario.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "EngineMath.h"

namespace enginescenario {

namespace {

using engine_math::DbToLinear;

struct Targets {
    double lowShelfHz, lowShelfDb, highShelfHalfHz, highShelfDb, eq1Hz, eq1Db, eq2Hz, eq2Db;
};

constexpr Targets SettingA{120.0, 4.0, 2500.0, -3.0, 800.0, 5.0, 3500.0, -4.0};
constexpr Targets SettingB{300.0, -6.0, 5000.0, 6.0, 1500.0, -3.0, 6000.0, 7.0};

// Shelf gains go to their smoothers in dB, while the two band gains are first passed through
// DbToLinear, matching the Eq1GainLinear and Eq2GainLinear fields they feed below.
void SetTargets(Veltaro& e, const Targets& t) {
    e.LowShelfFreqSmoother.Target = t.lowShelfHz;
    e.LowShelfGainSmoother.Target = t.lowShelfDb;
    e.HighShelfFreqSmoother.Target = t.highShelfHalfHz;
    e.HighShelfGainSmoother.Target = t.highShelfDb;
    e.Eq1FreqSmoother.Target = t.eq1Hz;
    e.Eq1GainSmoother.Target = DbToLinear(t.eq1Db);
    e.Eq2FreqSmoother.Target = t.eq2Hz;
    e.Eq2GainSmoother.Target = DbToLinear(t.eq2Db);
}

// Jumps the smoother to its target so the first block starts at the final value instead of
// gliding.
void Settle(ValueSmoother& s) {
    s.Current = s.Target;
}

} // namespace

void ConfigureAllSectionsOn(Veltaro& e, int rate, int blockFrames, int channels) {
    e.SetSamplingRate(rate);
    e.SetBlockFrames(blockFrames);
    e.ChannelCount = channels;
    e.SetOversampling(engine_math::OversamplingFor(rate));

    e.InputTrimLinear = DbToLinear(2.0);
    e.OutputTrimLinear = DbToLinear(-1.0);
    e.EqDisabled = false;
    e.HighPassEnabled = true;
    e.HighPassFreqHz = 39.0;
    e.DesignHighPass();
    e.LowPassFreqHz = 16000.0;
    e.DesignLowPass();
    e.SetBandQ(0, 1);
    e.SetBandQ(1, 2);
    e.SaturationEnabled = true;
    e.SaturationDrive = DbToLinear((1.0 / 2.0) * -35.0); // 200 %
    // Kept in step with SaturationDrive; any change to the drive needs this reciprocal set again.
    e.SaturationDriveInverse = 1.0 / e.SaturationDrive;
    e.HissEnabled = true;
    e.HissLevelLinear = DbToLinear(-80.0);

    SetTargets(e, SettingA);
    for (ValueSmoother* s : {&e.LowShelfFreqSmoother, &e.LowShelfGainSmoother, &e.HighShelfFreqSmoother,
                             &e.HighShelfGainSmoother, &e.Eq1FreqSmoother, &e.Eq1GainSmoother, &e.Eq2FreqSmoother,
                             &e.Eq2GainSmoother})
        Settle(*s);
    // The section fields take the settled smoother values so they agree with the smoothers before
    // Recalculate runs.
    e.LowShelfFreqHz = e.LowShelfFreqSmoother.Current;
    e.LowShelfGainDb = e.LowShelfGainSmoother.Current;
    e.HighShelfFreqHz = e.HighShelfFreqSmoother.Current;
    e.HighShelfGainDb = e.HighShelfGainSmoother.Current;
    e.Eq1FreqHz = e.Eq1FreqSmoother.Current;
    e.Eq1GainLinear = e.Eq1GainSmoother.Current;
    e.Eq2FreqHz = e.Eq2FreqSmoother.Current;
    e.Eq2GainLinear = e.Eq2GainSmoother.Current;
    e.Recalculate();
}

void ToggleTargets(Veltaro& e) {
    // An exact comparison works because the target was assigned this same constant; any other
    // low-shelf target, such as one set by a caller, makes the next toggle go to A.
    const bool atA = e.LowShelfFreqSmoother.Target == SettingA.lowShelfHz;
    SetTargets(e, atA ? SettingB : SettingA);
}

std::vector<std::vector<double>> TestSignal(int rate, int channels, double seconds) {
    // Truncates seconds times rate and clamps negatives to 0: 0.1 s at 44100 Hz gives 4410 frames;
    // a negative channel count gives no vectors.
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds * rate));
    std::vector<std::vector<double>> signal(static_cast<std::size_t>(std::max(channels, 0)),
                                            std::vector<double>(frames));
    // One state for all channels, so each channel continues the sequence and gets different noise.
    std::uint32_t noise = 0x2545F491u;
    const double tones[] = {60.0, 440.0, 1000.0, 6000.0};
    for (std::size_t c = 0; c < signal.size(); ++c) {
        for (std::size_t i = 0; i < frames; ++i) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The 32-bit state divided by 2^32 lies in [0, 1); after the shift and scale the noise
            // lies in [-0.1, 0.1).
            double x = (static_cast<double>(noise) / 4294967296.0 - 0.5) * 0.2;
            for (double hz : tones)
                x += 0.1 * std::sin(2.0 * std::numbers::pi * hz * (1.0 + 0.01 * static_cast<double>(c)) *
                                    static_cast<double>(i) / rate);
            signal[c][i] = x;
        }
    }
    return signal;
}

} // namespace enginescenario
