/*
 * Implements the bypass delay line, which stores delay frames per input in one zeroed block and
 * swaps each incoming sample with the one written delay frames earlier, plus a double-to-float
 * copy for host buffers.
 */
#include "ChannelRecords.h"

#include <algorithm>
#include <cstring>

IBypassDelay::IBypassDelay(std::int32_t inputCount, std::int32_t outputCount, std::int32_t delay)
    : inputCount_(static_cast<std::uint32_t>(std::max(inputCount, 0))),
      outputCount_(static_cast<std::uint32_t>(std::max(outputCount, 0))) {
    Resize(delay);
}

void IBypassDelay::Resize(std::int32_t delay) {
    delay = std::max(delay, 0);
    // Computed in 64 bits so a huge delay cannot wrap, e.g. 1000 frames x 2 inputs x 8 = 16000
    // bytes.
    const std::int64_t bytes = static_cast<std::int64_t>(delay) * inputCount_ * sizeof(double);
    writeIndex_ = 0;
    if (bytes > INT32_MAX) {
        line_.SetSize(0, true);
        delay_ = 0;
        return;
    }
    line_.SetSize(static_cast<std::int32_t>(bytes), true);
    // A failed allocation leaves delay_ 0, so Process does nothing.
    if (line_.Size() != bytes) {
        delay_ = 0;
        return;
    }
    delay_ = static_cast<std::uint32_t>(delay);
    if (bytes > 0)
        std::memset(line_.Data(), 0, static_cast<std::size_t>(bytes));
}

void IBypassDelay::Process(double* const* inputs, double* const* outputs, std::int32_t frames) {
    if (delay_ == 0 || frames <= 0)
        return;
    auto* line = static_cast<double*>(line_.Data());
    const std::uint32_t lines = std::min(inputCount_, outputCount_);
    for (std::int32_t i = 0; i < frames; ++i) {
        for (std::uint32_t j = 0; j < lines; ++j) {
            if (inputs[j] == nullptr || outputs[j] == nullptr)
                continue;
            // Channel j's line starts at j x delay_; all lines share writeIndex_, which advances
            // once per frame.
            double& slot = line[j * delay_ + writeIndex_];
            const double incoming = inputs[j][i]; // read first: in and out may alias
            // With delay 3, the sample written at frame 0 comes out at frame 3.
            outputs[j][i] = slot;
            slot = incoming;
        }
        if (++writeIndex_ == delay_)
            writeIndex_ = 0;
    }
}

void NarrowCopy(float* destination, const double* source, std::int32_t frames) {
    if (destination == nullptr || source == nullptr)
        return;
    for (std::int32_t i = 0; i < frames; ++i)
        destination[i] = static_cast<float>(source[i]);
}
