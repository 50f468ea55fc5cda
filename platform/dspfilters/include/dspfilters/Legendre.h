#pragma once
// Legendre (optimum-L) low-pass designs: the analog prototype of
// LegendrePolynomial.h taken to the digital domain by the bilinear transform,
// with the cutoff pre-warped so that the digital filter is -3 dB there.
#include <array>

#include "Biquad.h"
#include "LegendrePolynomial.h"
#include "Params.h"

namespace Dsp::Legendre {

// Designs a low-pass of params.Order into stages (pole pairs first, then the
// real pole of an odd order), each with unity gain at 0 Hz. Returns the number
// of stages used. A design that cannot be made (sample rate not above 0, cutoff
// not strictly between 0 and half the sample rate, order outside 1 .. maxOrder)
// returns 0: the filter then passes its input unchanged.
int DesignLowPass(const Params& params, int maxOrder, BiquadStage* stages) noexcept;

namespace Design {

// Design class for FilterDesign: a Legendre low-pass of order 1 .. MaxOrderN.
template <int MaxOrderN>
class LowPass {
    static_assert(MaxOrderN >= 1 && MaxOrderN <= Legendre::MaxOrder, "supported orders");

public:
    static constexpr int MaxStages = (MaxOrderN + 1) / 2;

    // Unused stages stay identity (b0 = 1), which passes samples bit for bit.
    void Setup(const Params& params) noexcept {
        stages_.fill(BiquadStage{});
        stageCount_ = DesignLowPass(params, MaxOrderN, stages_.data());
    }

    int StageCount() const noexcept { return stageCount_; }
    const BiquadStage& Stage(int index) const noexcept { return stages_[index]; }

private:
    std::array<BiquadStage, MaxStages> stages_{};
    int stageCount_ = 0;
};

} // namespace Design
} // namespace Dsp::Legendre
