#pragma once
// Direct Form II state of one section for one channel.
#include "Biquad.h"

namespace Dsp {

class DirectFormII {
public:
    void Reset() noexcept {
        v1_ = 0.0;
        v2_ = 0.0;
    }

    // w = x - a1 v1 - a2 v2 (the older term first, which shortens the
    // dependency on v1); y = b0 w + b1 v1 + b2 v2.
    double Process(double x, const BiquadStage& s) noexcept {
        const double w = (x - s.a2 * v2_) - s.a1 * v1_;
        const double y = s.b0 * w + s.b1 * v1_ + s.b2 * v2_;
        v2_ = v1_;
        v1_ = w;
        return y;
    }

private:
    double v1_ = 0.0;
    double v2_ = 0.0;
};

} // namespace Dsp
