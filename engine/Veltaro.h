#pragma once
// The equaliser engine.
//
// Chain per oversampled block: input trim, 2nd-order Butterworth low-pass
// (below 20 kHz), optional block of polarity flip + analog stage + 3rd-order
// Butterworth high-pass, then low shelf, band 1, band 2 and high shelf with an
// analog stage (saturation, then hiss) before each, and the output trim. The
// eight shelf and band values glide towards the plug-in's targets (one step per
// block, about 50 ms) and their sections are redesigned while they move.
//
// Threads: the plug-in writes every field and calls every operation under its
// plug-in lock, so writes, redesigns and processing never overlap. Nothing here
// allocates after construction.
#include <cstdint>
#include <memory>

#include "AudioProcessor.h"
#include "DspOldCascadeFilter.h"
#include "DspOldPoleFilter.h"
#include "ValueSmoother.h"

class Veltaro final : public AudioProcessor {
public:
    // Capacity of the interleaved buffer and of each band scratch copy, in
    // doubles: ChannelCount x oversampled frames of one call.
    static constexpr int BufferSamples = 32768;

    Veltaro();
    ~Veltaro();

    void ProcessOversampled(double** buffers, int frames) override;
    void Recalculate() override;

    // Band 0 or 1, choice 0 ("Wide"), 1 ("Medium") or 2 ("Narrow"); sets the
    // band's Q and redesigns it at once. Other values change nothing.
    void SetBandQ(int band, int choice);
    // Redesign both copies from HighPassFreqHz / LowPassFreqHz at once.
    void DesignHighPass();
    void DesignLowPass();
    // Redesign both copies of a section from the current design values.
    void SetupLowShelf();
    void SetupHighShelf();
    void SetupBand(int band);
    // Saturation (when SaturationEnabled) over frames x ChannelCount
    // interleaved samples, then hiss (when HissEnabled).
    void AnalogStage(double* samples, int frames) noexcept;

    // Range constants read by the plug-in's parameter table.
    static constexpr double GainMax = 15.0;              // dB
    static constexpr double GainMin = -15.0;             // dB
    static constexpr double HighShelfFreqMax = 15000.0;  // Hz
    static constexpr double HighShelfFreqMin = 750.0;    // Hz
    static constexpr double LowShelfFreqMin = 35.0;      // Hz
    static constexpr double LowShelfFreqMax = 700.0;     // Hz
    static constexpr double Eq1FreqMin = 150.0;          // Hz
    static constexpr double Eq1FreqMax = 3000.0;         // Hz
    static constexpr double Eq2FreqMin = 400.0;          // Hz
    static constexpr double Eq2FreqMax = 8000.0;         // Hz
    static constexpr double HighPassFreqMin = 20.0;      // Hz
    static constexpr double HighPassFreqMax = 200.0;     // Hz
    static constexpr double HighPassFreqDefault = 39.0;  // Hz
    static constexpr double LowPassFreqMin = 2000.0;     // Hz
    static constexpr double LowPassFreqMax = 20000.0;    // Hz
    static constexpr double LowPassFreqDefault = 20000.0; // Hz
    static constexpr double HissLevelMin = -100.0;       // dB
    static constexpr double HissLevelMax = -70.0;        // dB
    static constexpr double HissLevelDefault = -100.0;   // dB
    static constexpr double SaturationAmountMin = 100.0; // %
    static constexpr double SaturationAmountMax = 400.0; // %
    static constexpr double SaturationAmountDefault = 100.0; // %

    // Two-channel copies (used when ChannelCount is 2) and one-channel copies;
    // both are always designed together.
    DspOld::BiquadFilter<2> LowShelf2;
    DspOld::BiquadFilter<2> HighShelf2;
    DspOld::BiquadFilter<2> Eq1Band2;
    DspOld::BiquadFilter<2> Eq2Band2;
    DspOld::ButterHighPass<3, 2> HighPass2;
    DspOld::ButterLowPass<2, 2> LowPass2;
    DspOld::BiquadFilter<1> LowShelf1;
    DspOld::BiquadFilter<1> HighShelf1;
    DspOld::BiquadFilter<1> Eq1Band1;
    DspOld::BiquadFilter<1> Eq2Band1;
    DspOld::ButterHighPass<3, 1> HighPass1;
    DspOld::ButterLowPass<2, 1> LowPass1;

    // Design values: frequencies in Hz, gains in dB where the name says Db.
    double HighShelfGainFactor = 1.0; // 0.8 .. 1.0, written by SetupHighShelf
    double InputTrimLinear = 1.0;
    double OutputTrimLinear = 1.0;
    double LowShelfFreqHz = LowShelfFreqMin;
    double LowShelfGainDb = 0.0;
    double HighShelfFreqHz = HighShelfFreqMin; // half the displayed frequency
    double HighShelfGainDb = 0.0;
    double Eq1FreqHz = Eq1FreqMin;
    double Eq2FreqHz = Eq2FreqMin;
    double Eq1GainLinear = 0.0;
    double Eq2GainLinear = 0.0;
    double Eq1QFactor = 1.463145;
    double Eq2QFactor = 1.463145;
    double HighPassFreqHz = HighPassFreqDefault;
    double LowPassFreqHz = LowPassFreqDefault;
    double HissLevelLinear = 1e-6;

    // Working copies for the two peaking bands, BufferSamples doubles each.
    std::unique_ptr<double[]> Band1Scratch;
    std::unique_ptr<double[]> Band2Scratch;

    double SaturationDrive = 1.0;        // u, from the saturation amount
    double SaturationDriveInverse = 1.0; // 1 / u

    // The oversampled block with the channels interleaved (channel 0 first),
    // BufferSamples doubles aligned to 16 bytes.
    double* InterleavedBuffer = nullptr;

    ValueSmoother LowShelfFreqSmoother;  // Hz
    ValueSmoother LowShelfGainSmoother;  // dB
    ValueSmoother HighShelfFreqSmoother; // Hz
    ValueSmoother HighShelfGainSmoother; // dB
    ValueSmoother Eq1FreqSmoother;       // Hz
    ValueSmoother Eq1GainSmoother;       // linear
    ValueSmoother Eq2FreqSmoother;       // Hz
    ValueSmoother Eq2GainSmoother;       // linear

    bool EqDisabled = false; // skips the four EQ sections
    bool HighPassEnabled = false;
    bool SaturationEnabled = true;
    bool HissEnabled = true;

    // Oversampled block length the smoothing coefficients belong to.
    int LastBlockFrames = -1;

    // Hiss generator: two words that persist across stages and blocks.
    std::uint32_t HissWordA = 0x67452301u;
    std::uint32_t HissWordB = 0xEFCDAB89u;
    double HissScale = 2.0 / 4294967295.0;

protected:
    void ClearFilterMemory() noexcept override;

private:
    // SamplingRate x Factor as an integer product, then as a double.
    double OversampledRate() const noexcept;
    void UpdateSmoothingCoefficients(int frames) noexcept;
    // Steps the smoothers of sections that move and redesigns them.
    void GlideSections();
    // Runs the copy that matches ChannelCount.
    void Run(DspOld::CascadeFilter& stereo, DspOld::CascadeFilter& mono, double* samples, int frames) noexcept;
    // x += (gain - 1) x band-pass(x): a peaking band with gain at its centre.
    void RunBand(DspOld::CascadeFilter& stereo, DspOld::CascadeFilter& mono, double* scratch, double gainLinear,
                 int frames) noexcept;
    // Work buffers times InputTrimLinear into InterleavedBuffer, and back
    // times OutputTrimLinear: the trims ride on the copies.
    void Interleave(double* const* buffers, int frames) noexcept;
    void Deinterleave(double* const* buffers, int frames) noexcept;
};
