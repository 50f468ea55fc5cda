#include "DspOldCascadeFilter.h"

#include <algorithm>

#include "DspOldCpu.h"

namespace DspOld {

CascadeFilter::CascadeFilter(Stage* stages, int capacity, int stageCount, StageMemory* memory,
                             int channels) noexcept
    : Cascade(stages, capacity, stageCount), memory_(memory), channels_(channels) {
    std::fill(memory_, memory_ + capacity * channels_, StageMemory{0.0, 0.0});
}

void CascadeFilter::ClearMemory() noexcept {
    std::fill(memory_, memory_ + Capacity() * channels_, StageMemory{0.0, 0.0});
}

void CascadeFilter::ProcessInterleaved(int frames, double* samples) noexcept {
    ProcessInterleaved(frames, samples, CpuHasSse3);
}

void CascadeFilter::ProcessInterleaved(int frames, double* samples, bool vectorPath) noexcept {
    if (frames <= 0 || samples == nullptr)
        return;
    if (channels_ == 2 && vectorPath) {
        for (int s = 0; s < StageCount(); ++s)
            ProcessTwoChannelSse3(frames, samples, StageAt(s), memory_ + 2 * s);
        return;
    }
    ProcessScalar(frames, samples);
}

// The recurrence is defined frame by frame, channel by channel, through all
// stages. Running each stage of each channel over the whole block instead does
// exactly the same arithmetic on every sample and keeps the memory in registers.
void CascadeFilter::ProcessScalar(int frames, double* samples) noexcept {
    const int stride = channels_;
    for (int channel = 0; channel < channels_; ++channel) {
        for (int s = 0; s < StageCount(); ++s) {
            const Stage& st = StageAt(s);
            StageMemory& memory = memory_[s * channels_ + channel];
            double w1 = memory.w1;
            double w2 = memory.w2;
            double* x = samples + channel;
            for (int i = 0; i < frames; ++i, x += stride) {
                const double w = st.c1 * w1 + *x + st.c2 * w2 + 1e-25;
                *x = st.b0 * w + st.b1 * w1 + st.b2 * w2;
                w2 = w1;
                w1 = w;
            }
            memory.w1 = w1;
            memory.w2 = w2;
        }
    }
}

} // namespace DspOld
