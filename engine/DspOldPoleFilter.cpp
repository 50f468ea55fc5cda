/*
 * Maps an analog layout into the digital one for the two filter types; PoleFilterSpace::Design
 * then passes the digital layout to ApplyLayout.
 */
#include "DspOldPoleFilter.h"

#include <numbers>

namespace DspOld {

void LowPass::Transform(const DesignSpec& spec, Layout& digital, const Layout& analog) noexcept {
    // The counts are clamped to the digital layout's capacity, and only that many entries are
    // mapped.
    digital.SetPoleCount(analog.PoleCount());
    digital.SetZeroCount(analog.ZeroCount());
    BilinearLowPass(spec, digital.Poles(), analog.Poles(), digital.PoleCount());
    BilinearLowPass(spec, digital.Zeros(), analog.Zeros(), digital.ZeroCount());
    digital.NormalW = analog.NormalW;
    digital.NormalGain = analog.NormalGain;
}

void HighPass::Transform(const DesignSpec& spec, Layout& digital, const Layout& analog) noexcept {
    digital.SetPoleCount(analog.PoleCount());
    digital.SetZeroCount(analog.ZeroCount());
    BilinearHighPass(spec, digital.Poles(), analog.Poles(), digital.PoleCount());
    BilinearHighPass(spec, digital.Zeros(), analog.Zeros(), digital.ZeroCount());
    // With the prototype's 0 this gives pi, where z^-1 = -1.
    digital.NormalW = std::numbers::pi - analog.NormalW;
    digital.NormalGain = analog.NormalGain;
}

} // namespace DspOld
