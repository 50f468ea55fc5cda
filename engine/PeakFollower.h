#pragma once
// One-pole level follower with separate coefficients for a rising and a
// falling input. Used by the automatic input level and the LED meters.

struct PeakFollower {
    double State = 0.0; // current output
    int Rate = 44100;   // sampling (or update) rate the coefficients belong to
    double Rise = 0.0;  // used when the input is above State
    double Fall = 0.0;  // used otherwise

    // k = Rise when x > State, else Fall; State := (1 - k) x + k State.
    double Step(double x) noexcept {
        const double k = x > State ? Rise : Fall;
        State = (1.0 - k) * x + k * State;
        return State;
    }
};
