// The per-block processing of the equaliser engine (audio thread, under the
// plug-in lock; allocation-free).
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Saturation.h"
#include "Veltaro.h"

void Veltaro::UpdateSmoothingCoefficients(int frames) noexcept {
    if (frames == LastBlockFrames)
        return;
    // Blocks per second (truncated); a 50 ms time constant counted in blocks.
    // A block longer than a second (q = 0) jumps straight to the target.
    const std::int64_t q = static_cast<std::int64_t>(Factor) * SamplingRate / frames;
    const double coefficient = q == 0 ? 0.0 : std::exp(-1.0 / (0.05 * static_cast<double>(q)));
    for (ValueSmoother* s : {&LowShelfFreqSmoother, &LowShelfGainSmoother, &HighShelfFreqSmoother,
                             &HighShelfGainSmoother, &Eq1FreqSmoother, &Eq1GainSmoother, &Eq2FreqSmoother,
                             &Eq2GainSmoother})
        s->Coefficient = coefficient;
    LastBlockFrames = frames;
}

namespace {

// Steps a section's frequency and gain smoothers (frequency first) unless both
// have settled, and copies their values out; true when the section moved and
// must be redesigned.
bool Glide(ValueSmoother& frequency, ValueSmoother& gain, double& frequencyValue, double& gainValue) noexcept {
    if (frequency.Settled() && gain.Settled())
        return false;
    frequency.Step();
    gain.Step();
    frequencyValue = frequency.Current;
    gainValue = gain.Current;
    return true;
}

} // namespace

void Veltaro::GlideSections() {
    if (Glide(LowShelfFreqSmoother, LowShelfGainSmoother, LowShelfFreqHz, LowShelfGainDb))
        SetupLowShelf();
    if (Glide(HighShelfFreqSmoother, HighShelfGainSmoother, HighShelfFreqHz, HighShelfGainDb))
        SetupHighShelf();
    // The band-pass does not depend on the gain, but a moving gain still
    // redesigns the band.
    if (Glide(Eq1FreqSmoother, Eq1GainSmoother, Eq1FreqHz, Eq1GainLinear))
        SetupBand(0);
    if (Glide(Eq2FreqSmoother, Eq2GainSmoother, Eq2FreqHz, Eq2GainLinear))
        SetupBand(1);
}

void Veltaro::ProcessOversampled(double** buffers, int frames) {
    // The base class never passes more than BufferSamples interleaved samples;
    // anything else is refused here as well.
    if (buffers == nullptr || frames < 1 || (ChannelCount != 1 && ChannelCount != 2) ||
        static_cast<std::int64_t>(frames) * ChannelCount > BufferSamples || InterleavedBuffer == nullptr ||
        Band1Scratch == nullptr || Band2Scratch == nullptr)
        return;
    const int samples = frames * ChannelCount;

    UpdateSmoothingCoefficients(frames);
    GlideSections();

    Interleave(buffers, frames);
    double* x = InterleavedBuffer;

    if (LowPassFreqHz < 20000.0)
        Run(LowPass2, LowPass1, x, frames);
    if (HighPassEnabled) {
        // The 3rd-order high-pass has gain -1 in its pass band; flipping first
        // keeps the block's polarity. The analog stage in between sees the
        // inverted signal.
        for (int i = 0; i < samples; ++i)
            x[i] *= -1.0;
        AnalogStage(x, frames);
        Run(HighPass2, HighPass1, x, frames);
    }
    AnalogStage(x, frames);
    if (!EqDisabled && LowShelfGainDb != 0.0)
        Run(LowShelf2, LowShelf1, x, frames);
    AnalogStage(x, frames);
    if (!EqDisabled && Eq1GainLinear != 0.0)
        RunBand(Eq1Band2, Eq1Band1, Band1Scratch.get(), Eq1GainLinear, frames);
    AnalogStage(x, frames);
    if (!EqDisabled && Eq2GainLinear != 0.0)
        RunBand(Eq2Band2, Eq2Band1, Band2Scratch.get(), Eq2GainLinear, frames);
    AnalogStage(x, frames);
    if (!EqDisabled && HighShelfGainDb != 0.0)
        Run(HighShelf2, HighShelf1, x, frames);

    Deinterleave(buffers, frames);
}

// Saturation runs over the whole block, then the hiss is added sample by
// sample; the hiss words carry over from call to call.
void Veltaro::AnalogStage(double* samples, int frames) noexcept {
    if (samples == nullptr || frames < 1 || (!SaturationEnabled && !HissEnabled))
        return;
    const int count = frames * ChannelCount;
    const double drive = SaturationDrive;
    const double inverse = SaturationDriveInverse;
    if (SaturationEnabled)
        saturation::SaturateBlock(samples, count, drive, inverse);
    if (!HissEnabled)
        return;
    const double level = HissScale * HissLevelLinear;
    std::uint32_t a = HissWordA;
    std::uint32_t b = HissWordB;
    for (int i = 0; i < count; ++i) {
        const auto out = static_cast<std::int32_t>(b);
        a ^= b;
        b += a;
        samples[i] += level * out;
    }
    HissWordA = a;
    HissWordB = b;
}

void Veltaro::Run(DspOld::CascadeFilter& stereo, DspOld::CascadeFilter& mono, double* samples,
                  int frames) noexcept {
    (ChannelCount == 2 ? stereo : mono).ProcessInterleaved(frames, samples);
}

void Veltaro::RunBand(DspOld::CascadeFilter& stereo, DspOld::CascadeFilter& mono, double* scratch,
                      double gainLinear, int frames) noexcept {
    const int samples = frames * ChannelCount;
    double* x = InterleavedBuffer;
    std::memcpy(scratch, x, static_cast<std::size_t>(samples) * sizeof(double));
    Run(stereo, mono, scratch, frames);
    const double excess = gainLinear - 1.0;
    for (int i = 0; i < samples; ++i) {
        scratch[i] *= excess;
        x[i] += scratch[i];
    }
}

void Veltaro::Interleave(double* const* buffers, int frames) noexcept {
    double* x = InterleavedBuffer;
    const double trim = InputTrimLinear;
    if (ChannelCount == 2) {
        for (int j = 0; j < frames; ++j) {
            x[2 * j] = buffers[0][j] * trim;
            x[2 * j + 1] = buffers[1][j] * trim;
        }
    } else {
        for (int j = 0; j < frames; ++j)
            x[j] = buffers[0][j] * trim;
    }
}

void Veltaro::Deinterleave(double* const* buffers, int frames) noexcept {
    const double* x = InterleavedBuffer;
    const double trim = OutputTrimLinear;
    if (ChannelCount == 2) {
        for (int j = 0; j < frames; ++j) {
            buffers[0][j] = x[2 * j] * trim;
            buffers[1][j] = x[2 * j + 1] * trim;
        }
    } else {
        for (int j = 0; j < frames; ++j)
            buffers[0][j] = x[j] * trim;
    }
}
