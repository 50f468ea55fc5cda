#pragma once
// A cascade run in Direct Form II over interleaved samples, with its memory.
//
// Memory is zero at construction and cleared only by ClearMemory (a processing
// reset): a set-up or a design replaces coefficients only, so a filter
// redesigned between blocks continues from its current memory. Used by one
// thread at a time (the engine runs under the plug-in lock); allocation-free.
#include <array>

#include "DspOldCascade.h"

namespace DspOld {

// The two most recent intermediate values of one stage for one channel.
struct StageMemory {
    double w1; // previous
    double w2; // the one before
};

// One stage over two interleaved channels on the vector path, with the 1e-18
// input offset. Requires CpuHasSse3; memory points at the stage's two channel
// records (channel 0 first).
void ProcessTwoChannelSse3(int frames, double* samples, const Cascade::Stage& stage,
                           StageMemory* memory) noexcept;

class CascadeFilter : public Cascade {
public:
    int ChannelCount() const noexcept { return channels_; }

    // Memory of one stage for one channel.
    const StageMemory& MemoryAt(int stage, int channel) const noexcept {
        return memory_[stage * channels_ + channel];
    }

    // Zeroes the memory of every stage and channel (a processing reset).
    void ClearMemory() noexcept;

    // Filters frames of interleaved samples (ChannelCount values per frame,
    // channel 0 first) in place through every stage. Two-channel filters take
    // the vector path when CpuHasSse3 is set; zero or fewer frames change
    // nothing.
    void ProcessInterleaved(int frames, double* samples) noexcept;

    // The same with the path chosen by the caller; vectorPath is honoured only
    // for two channels and must only be true when CpuHasSse3 is.
    void ProcessInterleaved(int frames, double* samples, bool vectorPath) noexcept;

protected:
    // memory holds capacity x channels records, stage-major.
    CascadeFilter(Stage* stages, int capacity, int stageCount, StageMemory* memory, int channels) noexcept;
    ~CascadeFilter() = default;

private:
    // Per sample: w = c1 w1 + x + c2 w2 + 1e-25; y = b0 w + b1 w1 + b2 w2.
    void ProcessScalar(int frames, double* samples) noexcept;

    StageMemory* memory_;
    int channels_;
};

template <int Stages, int Channels>
struct CascadeFilterStorage {
    std::array<Cascade::Stage, Stages> StageStore{};
    std::array<StageMemory, Stages * Channels> MemoryStore{};
};

// A filter of exactly one stage (shelves and band-passes), for 1 or 2 channels.
template <int Channels>
class BiquadFilter : private CascadeFilterStorage<1, Channels>, public CascadeFilter {
    static_assert(Channels == 1 || Channels == 2, "one or two channels");

public:
    BiquadFilter() noexcept
        : CascadeFilter(this->StageStore.data(), 1, 1, this->MemoryStore.data(), Channels) {}
};

} // namespace DspOld
