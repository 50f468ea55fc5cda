/*
 * Runs an effect at an oversampled rate in place on the caller's channels. ProcessInPlace silences
 * non-finite input and splits the block into pieces that fit the buffers. Each piece gets input
 * gain, zero-stuffing with a Legendre low-pass, ProcessOversampled, a dry/wet mix, output gain,
 * then low-pass and decimation. PrepareOversampling rebuilds both filters and resizes the work and
 * dry buffers under BufferLock. SetOversampling calls it; rate and block-size setters only store
 * values until then.
 */
#include "AudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "EngineMath.h"
#include "dspfilters/Legendre.h"

namespace {

constexpr int MaxChannels = 2;
constexpr int AntiAliasOrder = 4;
// HeapBlock sizes are int32 bytes.
constexpr std::int64_t MaxBufferDoubles = std::numeric_limits<std::int32_t>::max() / sizeof(double);

template <int Channels>
using AntiAliasFilter = Dsp::FilterDesign<Dsp::Legendre::Design::LowPass<AntiAliasOrder>, Channels, Dsp::DirectFormII>;

// Any count other than 1 gets the two-channel filter. nothrow allocation yields null on failure,
// and FramesPerPiece then answers 0.
std::unique_ptr<Dsp::Filter> MakeAntiAliasFilter(int channels) {
    if (channels == 1)
        return std::unique_ptr<Dsp::Filter>(new (std::nothrow) AntiAliasFilter<1>());
    return std::unique_ptr<Dsp::Filter>(new (std::nothrow) AntiAliasFilter<2>());
}

// A missing buffer reads as null and zero size, so it limits pieces to 0 frames.
double* Samples(const HeapBlock* block) noexcept {
    return block != nullptr ? static_cast<double*>(block->Data()) : nullptr;
}

std::int64_t DoublesIn(const HeapBlock* block) noexcept {
    return block != nullptr ? block->Size() / static_cast<std::int64_t>(sizeof(double)) : 0;
}

} // namespace

// Both channels start with 4096-byte (512-double) buffers, which PrepareOversampling then sizes to
// the current settings.
AudioProcessor::AudioProcessor(int oversampledSampleLimit) : oversampledSampleLimit_(oversampledSampleLimit) {
    for (int c = 0; c < MaxChannels; ++c) {
        DryBuffers.Append(new (std::nothrow) HeapBlock(4096));
        WorkBuffers.Append(new (std::nothrow) HeapBlock(4096));
    }
    PrepareOversampling();
}

AudioProcessor::~AudioProcessor() {
    DryBuffers.Clear(true);
    WorkBuffers.Clear(true);
}

void AudioProcessor::SetOversampling(int n) {
    // A factor of 0 or less becomes 1, which means no oversampling.
    Factor = n > 0 ? n : 1;
    PrepareOversampling();
    Recalculate();
}

void AudioProcessor::SetInputGainDb(double db) {
    InputGain = engine_math::DbToLinear(db);
}

void AudioProcessor::SetOutputGainDb(double db) {
    OutputGain = engine_math::DbToLinear(db);
}

void AudioProcessor::SetMix(double mix) {
    Mix = mix;
}

void AudioProcessor::SetSamplingRate(int hz) {
    SamplingRate = hz;
}

void AudioProcessor::SetBlockFrames(int frames) {
    BlockFrames = frames;
}

void AudioProcessor::PrepareOversampling() {
    std::unique_ptr<Dsp::Filter> up = MakeAntiAliasFilter(ChannelCount);
    std::unique_ptr<Dsp::Filter> down = MakeAntiAliasFilter(ChannelCount);
    Dsp::Params params;
    // The filters run at the oversampled rate and cut at the base Nyquist: 48000 Hz at Factor 4
    // runs at 192000 with cutoff 24000. The 64-bit product cannot overflow int.
    params.SampleRate = static_cast<double>(static_cast<std::int64_t>(SamplingRate) * Factor);
    params.Order = AntiAliasOrder;
    params.CutoffFrequency = SamplingRate * 0.5;
    if (up != nullptr)
        up->SetParams(params);
    if (down != nullptr)
        down->SetParams(params);
    // The filters are replaced only after they are configured; their memory starts empty.
    UpFilter = std::move(up);
    DownFilter = std::move(down);

    // A buffer never exceeds what a HeapBlock can hold; whole frames only.
    const std::int64_t factor = std::max(Factor, 1);
    // Capping frames keeps frames*factor doubles within an int32 byte count. At Factor 8 that is
    // 268435455/8 = 33554431 frames.
    const std::int64_t frames = std::clamp<std::int64_t>(BlockFrames, 0, MaxBufferDoubles / factor);
    const auto bytes = static_cast<std::int32_t>(frames * factor * static_cast<std::int64_t>(sizeof(double)));
    CritLockGuard guard(&BufferLock);
    // Only the first ChannelCount buffers, at most two, are resized.
    for (int c = 0; c < std::min(ChannelCount, MaxChannels); ++c) {
        if (HeapBlock* work = WorkBuffers.At(c))
            work->SetSize(bytes, true);
        if (HeapBlock* dry = DryBuffers.At(c))
            dry->SetSize(bytes, true);
    }
}

void AudioProcessor::ResetMemory() noexcept {
    if (UpFilter != nullptr)
        UpFilter->Reset();
    if (DownFilter != nullptr)
        DownFilter->Reset();
    ClearFilterMemory();
}

std::int64_t AudioProcessor::SilenceNonFinite(double* const* channels, int channelCount, int frames) noexcept {
    std::int64_t replaced = 0;
    for (int c = 0; c < channelCount; ++c) {
        double* x = channels[c];
        for (int i = 0; i < frames; ++i) {
            if (!std::isfinite(x[i])) {
                x[i] = 0.0;
                ++replaced;
            }
        }
    }
    return replaced;
}

int AudioProcessor::FramesPerPiece() const noexcept {
    if ((ChannelCount != 1 && ChannelCount != 2) || Factor < 1)
        return 0;
    if (UpFilter == nullptr || DownFilter == nullptr || UpFilter->ChannelCount() != ChannelCount ||
        DownFilter->ChannelCount() != ChannelCount)
        return 0;
    // The buffers' real sizes decide, so a failed growth or a ChannelCount
    // written without SetOversampling can never lead to an overrun.
    std::int64_t frames = std::numeric_limits<std::int32_t>::max();
    for (int c = 0; c < ChannelCount; ++c) {
        // Each buffer's doubles divided by Factor gives whole frames: 512 doubles at Factor 4
        // allow 128.
        frames = std::min(frames, DoublesIn(WorkBuffers.At(c)) / Factor);
        frames = std::min(frames, DoublesIn(DryBuffers.At(c)) / Factor);
    }
    // Caps the oversampled samples of a piece across all channels: a limit of 8192, stereo, Factor
    // 4 gives 1024 frames.
    frames = std::min<std::int64_t>(frames, oversampledSampleLimit_ / (static_cast<std::int64_t>(ChannelCount) * Factor));
    return static_cast<int>(std::max<std::int64_t>(frames, 0));
}

void AudioProcessor::ProcessInPlace(double** channels, int frames) noexcept {
    // Unusable calls leave the caller's samples untouched.
    if (channels == nullptr || frames < 1 || SamplingRate < 1)
        return;
    const int piece = FramesPerPiece();
    if (piece < 1)
        return;
    for (int c = 0; c < ChannelCount; ++c)
        if (channels[c] == nullptr)
            return;
    // A NaN or an infinity would stay in every filter memory it reaches and
    // silence the channel for good: it enters as silence instead.
    NonFiniteInputSamples += static_cast<std::uint64_t>(SilenceNonFinite(channels, ChannelCount, frames));
    // The last piece takes the remainder: 1000 frames in pieces of 384 run as 384, 384 and 232.
    for (int offset = 0; offset < frames; offset += piece) {
        double* pieceChannels[MaxChannels] = {nullptr, nullptr};
        for (int c = 0; c < ChannelCount; ++c)
            pieceChannels[c] = channels[c] + offset;
        ProcessPiece(pieceChannels, std::min(piece, frames - offset));
    }
}

void AudioProcessor::ProcessPiece(double* const* channels, int frames) noexcept {
    const int n = frames * Factor;
    double* work[MaxChannels] = {nullptr, nullptr};
    double* dry[MaxChannels] = {nullptr, nullptr};
    for (int c = 0; c < ChannelCount; ++c) {
        work[c] = Samples(WorkBuffers.At(c));
        dry[c] = Samples(DryBuffers.At(c));
    }

    // Input gain changes the caller's buffers at the base rate, before upsampling.
    if (InputGain != 1.0) {
        for (int c = 0; c < ChannelCount; ++c)
            for (int i = 0; i < frames; ++i)
                channels[c][i] *= InputGain;
    }
    Upsample(channels, work, frames);
    // Only a mix reads the oversampled input again.
    if (Mix != 1.0) {
        for (int c = 0; c < ChannelCount; ++c)
            std::memcpy(dry[c], work[c], static_cast<std::size_t>(n) * sizeof(double));
    }

    ProcessOversampled(work, n);

    if (Mix != 1.0) {
        const double dryShare = 1.0 - Mix;
        for (int c = 0; c < ChannelCount; ++c)
            for (int i = 0; i < n; ++i)
                work[c][i] = work[c][i] * Mix + dry[c][i] * dryShare;
    }
    if (OutputGain != 1.0) {
        for (int c = 0; c < ChannelCount; ++c)
            for (int i = 0; i < n; ++i)
                work[c][i] *= OutputGain;
    }
    Downsample(channels, work, frames);

    // Finite input can still overflow (a sample near the largest double,
    // oversampled and boosted). Such a piece comes out as silence and every
    // memory starts afresh, so the overflow cannot outlast the piece.
    bool finite = true;
    // Scanning stops at the first channel holding a non-finite sample.
    for (int c = 0; c < ChannelCount && finite; ++c)
        for (int i = 0; i < frames; ++i)
            finite = finite && std::isfinite(channels[c][i]);
    if (!finite) {
        for (int c = 0; c < ChannelCount; ++c)
            std::memset(channels[c], 0, static_cast<std::size_t>(frames) * sizeof(double));
        // Besides zeroing the output, this clears both anti-alias filters and the other filter
        // memory, so the next piece starts clean.
        ResetMemory();
    }
}

void AudioProcessor::Upsample(double* const* channels, double* const* work, int frames) noexcept {
    if (Factor <= 1) {
        for (int c = 0; c < ChannelCount; ++c)
            std::memcpy(work[c], channels[c], static_cast<std::size_t>(frames) * sizeof(double));
        return;
    }
    // Zero-stuffing divides the level by Factor; the samples are scaled back up.
    const double scale = Factor;
    for (int c = 0; c < ChannelCount; ++c) {
        double* out = work[c];
        for (int i = 0; i < frames; ++i) {
            *out++ = channels[c][i] * scale;
            for (int z = 1; z < Factor; ++z)
                *out++ = 0.0;
        }
    }
    // The low-pass removes the spectral images that zero-stuffing creates.
    UpFilter->Process(frames * Factor, work);
}

void AudioProcessor::Downsample(double* const* channels, double* const* work, int frames) noexcept {
    if (Factor <= 1) {
        for (int c = 0; c < ChannelCount; ++c)
            std::memcpy(channels[c], work[c], static_cast<std::size_t>(frames) * sizeof(double));
        return;
    }
    // Low-pass first, then keep every Factor-th sample starting at index 0.
    DownFilter->Process(frames * Factor, work);
    for (int c = 0; c < ChannelCount; ++c)
        for (int j = 0; j < frames; ++j)
            channels[c][j] = work[c][static_cast<std::size_t>(j) * Factor];
}
