#pragma once
// Oversampling host of the equaliser engine.
//
// Runs a subclass's block processing at Factor times the host's sampling rate,
// in place on the caller's channel buffers: input gain, zero-stuffing and a
// 4th-order Legendre anti-alias low-pass at the host's Nyquist frequency, the
// subclass (ProcessOversampled), dry/processed mix, output gain, the second
// anti-alias low-pass and decimation.
//
// Threads: set-up calls and ProcessInPlace are serialised by the owner (the
// plug-in lock); BufferLock is held only while PrepareOversampling resizes the
// buffers. ProcessInPlace allocates nothing.
#include <cstdint>
#include <memory>

#include "CritLock.h"
#include "HeapBlock.h"
#include "PtrArray.h"
#include "dspfilters/FilterDesign.h"

class AudioProcessor {
public:
    AudioProcessor(const AudioProcessor&) = delete;
    AudioProcessor& operator=(const AudioProcessor&) = delete;

    // Factor := n (1 when n <= 0), then PrepareOversampling and Recalculate.
    // This is the call that makes a new SamplingRate, BlockFrames or
    // ChannelCount take effect.
    virtual void SetOversampling(int n);
    // Gains := exp(dB x 0.1151292546497), i.e. 10^(dB/20).
    virtual void SetInputGainDb(double db);
    virtual void SetOutputGainDb(double db);
    // Share of the processed signal (1.0 = processed only).
    virtual void SetMix(double mix);
    // Store only; they take effect at the next SetOversampling.
    virtual void SetSamplingRate(int hz);
    virtual void SetBlockFrames(int frames);
    // Processes the ChannelCount oversampled work buffers (frames each) in place.
    virtual void ProcessOversampled(double** buffers, int frames) = 0;
    // Recomputes every coefficient that depends on SamplingRate x Factor.
    virtual void Recalculate() = 0;

    // Processes frames frames of each of ChannelCount channels in place.
    // A block longer than what the buffers hold (BlockFrames, or the
    // subclass's limit on ChannelCount x oversampled frames) is processed in
    // pieces that fit. Input samples that are not finite are processed as
    // silence (counted in NonFiniteInputSamples); a piece whose result
    // overflows comes out as silence and resets every memory. The block is
    // left as it is when it cannot be processed at all: frames < 1, null
    // buffers, ChannelCount other than 1 or 2 (or changed without
    // SetOversampling), SamplingRate below 1 Hz, or buffers too small for a
    // single frame.
    void ProcessInPlace(double** channels, int frames) noexcept;

    // Rebuilds the anti-alias pair (fresh memory) for SamplingRate x Factor with
    // cutoff SamplingRate / 2, and resizes each channel's work and dry buffer
    // to BlockFrames x Factor doubles.
    void PrepareOversampling();

    // Clears the memory of both anti-alias filters and of every filter of the
    // subclass (ClearFilterMemory), so the next block starts from silence.
    // Set-up thread or under the plug-in lock; allocation-free.
    void ResetMemory() noexcept;

    // Replaces every sample of channels 0 .. channelCount - 1 that is not
    // finite (NaN or infinity) by 0.0, in place; answers how many it replaced.
    static std::int64_t SilenceNonFinite(double* const* channels, int channelCount, int frames) noexcept;

    int SamplingRate = 44100;  // host rate, whole Hz
    int Factor = 1;            // at least 1
    int BlockFrames = 512;     // largest block the caller passes
    int ChannelCount = 2;      // 1 or 2; written by the owner before SetOversampling
    double OutputGain = 1.0;   // linear, after the mix
    double InputGain = 1.0;    // linear, applied to the caller's buffers
    double Mix = 1.0;          // share of the processed signal
    std::unique_ptr<Dsp::Filter> UpFilter;
    std::unique_ptr<Dsp::Filter> DownFilter;
    PtrArray<HeapBlock> DryBuffers;  // per channel: the oversampled input (filled only while Mix != 1)
    PtrArray<HeapBlock> WorkBuffers; // per channel: processed in place
    CritLock BufferLock;
    // Input samples ProcessInPlace met that were not finite (each entered as
    // silence). Written on the audio thread only.
    std::uint64_t NonFiniteInputSamples = 0;

protected:
    // oversampledSampleLimit: the most ChannelCount x oversampled frames the
    // subclass takes in one ProcessOversampled call.
    explicit AudioProcessor(int oversampledSampleLimit);
    // Not virtual: the owner holds the concrete engine by value.
    ~AudioProcessor();

    void SetOversampledSampleLimit(int samples) noexcept { oversampledSampleLimit_ = samples; }
    // Clears the subclass's own filter memories (ResetMemory).
    virtual void ClearFilterMemory() noexcept {}

private:
    // Host frames that one piece may hold; 0 when nothing can be processed.
    int FramesPerPiece() const noexcept;
    void ProcessPiece(double* const* channels, int frames) noexcept;
    void Upsample(double* const* channels, double* const* work, int frames) noexcept;
    void Downsample(double* const* channels, double* const* work, int frames) noexcept;

    int oversampledSampleLimit_;
};
