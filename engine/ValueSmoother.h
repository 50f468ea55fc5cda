#pragma once
// One gliding engine value. The plug-in writes Target; the engine moves Current
// towards it once per block and redesigns the affected section while it moves.

struct ValueSmoother {
    double Current = 0.0;
    double Coefficient = 0.0; // share of Current kept per step, 0 (jump) to < 1
    double Target = 0.0;

    bool Settled() const noexcept { return Current == Target; }

    // One step: Current := (1 - Coefficient) x Target + Coefficient x Current,
    // unless it already equals Target.
    void Step() noexcept {
        if (Current != Target)
            Current = (1.0 - Coefficient) * Target + Coefficient * Current;
    }
};
