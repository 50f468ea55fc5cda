#include "dspfilters/Legendre.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace Dsp::Legendre {

namespace {

// Bilinear transform with pre-warping: z = (1 + s k) / (1 - s k).
std::complex<double> ToDigital(const std::complex<double>& s, double k) {
    return (1.0 + s * k) / (1.0 - s * k);
}

} // namespace

int DesignLowPass(const Params& params, int maxOrder, BiquadStage* stages) noexcept {
    const int order = params.Order;
    const double nyquist = params.SampleRate * 0.5;
    if (!(params.SampleRate > 0.0) || !std::isfinite(params.SampleRate) || !(params.CutoffFrequency > 0.0) ||
        !(params.CutoffFrequency < nyquist) || order < 1 || order > maxOrder)
        return 0;

    std::array<std::complex<double>, MaxOrder> poles{};
    if (!AnalogPoles(order, poles))
        return 0;
    const double k = std::tan(std::numbers::pi * params.CutoffFrequency / params.SampleRate);

    // poles are sorted by rising imaginary part: the upper half holds one pole
    // of each conjugate pair, the middle one (odd orders) is real.
    int count = 0;
    for (int i = order - 1; i >= (order + 1) / 2; --i) {
        const std::complex<double> z = ToDigital(poles[i], k);
        BiquadStage& s = stages[count++];
        s.a1 = -2.0 * z.real();
        s.a2 = std::norm(z);
        const double gain = (1.0 + s.a1 + s.a2) / 4.0; // zeros at z = -1: (1 + z^-1)^2
        s.b0 = gain;
        s.b1 = 2.0 * gain;
        s.b2 = gain;
    }
    if (order % 2 == 1) {
        const double z = ToDigital(std::complex<double>(poles[order / 2].real(), 0.0), k).real();
        BiquadStage& s = stages[count++];
        s.a1 = -z;
        s.a2 = 0.0;
        const double gain = (1.0 + s.a1) / 2.0; // zero at z = -1: (1 + z^-1)
        s.b0 = gain;
        s.b1 = gain;
        s.b2 = 0.0;
    }
    return count;
}

} // namespace Dsp::Legendre
