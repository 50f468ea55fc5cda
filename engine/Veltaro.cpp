// Construction and the section set-ups of the equaliser engine.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "DspOldSetup.h"
#include "Veltaro.h"

namespace {

// Q per band and choice ("Wide", "Medium", "Narrow").
constexpr double BandQ[2][3] = {
    {0.315, 0.945, 1.853},
    {0.3, 0.706, 1.67},
};

constexpr double LowShelfSlope = 0.55;
constexpr double HighShelfSlope = 0.56;

// 16-byte aligned, zeroed; released with std::free.
double* AllocateSamples() noexcept {
    auto* samples = static_cast<double*>(std::aligned_alloc(16, Veltaro::BufferSamples * sizeof(double)));
    if (samples != nullptr)
        std::fill(samples, samples + Veltaro::BufferSamples, 0.0);
    return samples;
}

} // namespace

Veltaro::Veltaro()
    : AudioProcessor(BufferSamples),
      Band1Scratch(new (std::nothrow) double[BufferSamples]()),
      Band2Scratch(new (std::nothrow) double[BufferSamples]()) {
    SetupLowShelf();
    SetupHighShelf();
    SetupBand(0);
    SetupBand(1);
    DesignHighPass();
    InterleavedBuffer = AllocateSamples();
    // Without its buffers the engine takes no block at all (blocks pass
    // through untouched) rather than writing through a null pointer.
    if (InterleavedBuffer == nullptr || Band1Scratch == nullptr || Band2Scratch == nullptr)
        SetOversampledSampleLimit(0);
}

Veltaro::~Veltaro() {
    std::free(InterleavedBuffer);
    InterleavedBuffer = nullptr;
}

double Veltaro::OversampledRate() const noexcept {
    return static_cast<double>(static_cast<std::int64_t>(Factor) * SamplingRate);
}

void Veltaro::Recalculate() {
    SetupLowShelf();
    SetupHighShelf();
    SetupBand(0);
    SetupBand(1);
    DesignHighPass();
    DesignLowPass();
}

void Veltaro::SetBandQ(int band, int choice) {
    if (band < 0 || band > 1 || choice < 0 || choice > 2)
        return;
    (band == 0 ? Eq1QFactor : Eq2QFactor) = BandQ[band][choice];
    SetupBand(band);
}

void Veltaro::SetupLowShelf() {
    const double f = LowShelfFreqHz / OversampledRate();
    DspOld::SetupLowShelfFast(LowShelf2, f, LowShelfGainDb, LowShelfSlope);
    DspOld::SetupLowShelfFast(LowShelf1, f, LowShelfGainDb, LowShelfSlope);
}

// HighShelfFreqHz is half the displayed frequency, so 2 x HighShelfFreqHz runs
// from 750 to 15000 Hz; the gain is scaled down from 1.0 at the bottom of that
// range to 0.8 at the top.
void Veltaro::SetupHighShelf() {
    const double lo = HighShelfFreqMin;
    const double hi = HighShelfFreqMax;
    const double t = (std::max(lo, 2.0 * HighShelfFreqHz) - lo) / (hi - lo);
    HighShelfGainFactor = 1.0 - 0.2 * std::min(1.0, std::max(0.0, std::pow(t, 0.4166666666666667)));
    const double f = HighShelfFreqHz / OversampledRate();
    const double gainDb = HighShelfGainDb * HighShelfGainFactor;
    DspOld::SetupHighShelfFast(HighShelf2, f, gainDb, HighShelfSlope);
    DspOld::SetupHighShelfFast(HighShelf1, f, gainDb, HighShelfSlope);
}

void Veltaro::SetupBand(int band) {
    if (band == 0) {
        const double f = Eq1FreqHz / OversampledRate();
        DspOld::SetupBandPass(Eq1Band2, f, Eq1QFactor);
        DspOld::SetupBandPass(Eq1Band1, f, Eq1QFactor);
    } else if (band == 1) {
        const double f = Eq2FreqHz / OversampledRate();
        DspOld::SetupBandPass(Eq2Band2, f, Eq2QFactor);
        DspOld::SetupBandPass(Eq2Band1, f, Eq2QFactor);
    }
}

void Veltaro::DesignHighPass() {
    const DspOld::DesignSpec spec{3, 1.0, HighPassFreqHz / OversampledRate()};
    HighPass2.Design(spec);
    HighPass1.Design(spec);
}

void Veltaro::DesignLowPass() {
    const DspOld::DesignSpec spec{2, 1.0, LowPassFreqHz / OversampledRate()};
    LowPass2.Design(spec);
    LowPass1.Design(spec);
}

void Veltaro::ClearFilterMemory() noexcept {
    DspOld::CascadeFilter* const filters[] = {&LowShelf2, &HighShelf2, &Eq1Band2, &Eq2Band2, &HighPass2, &LowPass2,
                                              &LowShelf1, &HighShelf1, &Eq1Band1, &Eq2Band1, &HighPass1, &LowPass1};
    for (DspOld::CascadeFilter* filter : filters)
        filter->ClearMemory();
}
