#pragma once
// Per-channel connection records and the bypass delay line of the plug-in
// object. All of it is used on the audio thread under the plug-in lock.
#include <cstdint>

#include "GrowString.h"
#include "HeapBlock.h"

// One input channel. Between blocks, and whenever it is not connected, its
// entry in the input pointer array points at its own scratch buffer (null while
// that buffer is empty).
struct IInputChannel {
    bool connected = false;
    double** entry = nullptr;   // this channel's slot in the input pointer array
    HeapBlock scratch{4096};    // block-size doubles
    GrowString label{128};

    double* Scratch() const { return static_cast<double*>(scratch.Data()); }
};

// One output channel, likewise.
struct IOutputChannel {
    bool connected = false;
    double** entry = nullptr;      // this channel's slot in the output pointer array
    float* destination = nullptr;  // host's 32-bit buffer of the current block
    double* hostBuffer = nullptr;  // host's 64-bit buffer of the current block
    HeapBlock scratch{4096};
    GrowString label{128};

    double* Scratch() const { return static_cast<double*>(scratch.Data()); }
};

// The delay line of the bypass path: one line of delay frames per input.
// Used only while the plug-in's latency is above 0.
class IBypassDelay {
public:
    // A zeroed line of delay x inputCount doubles, write index 0.
    IBypassDelay(std::int32_t inputCount, std::int32_t outputCount, std::int32_t delay);
    IBypassDelay(const IBypassDelay&) = delete;
    IBypassDelay& operator=(const IBypassDelay&) = delete;

    // New delay (negative counts as 0): line resized and zeroed, write index 0.
    // When the line cannot be allocated the delay becomes 0.
    void Resize(std::int32_t delay);

    // Runs frames samples of every line below both channel counts through the
    // delay: each output sample is the input of exactly delay frames earlier.
    // inputs and outputs may be the same buffers.
    void Process(double* const* inputs, double* const* outputs, std::int32_t frames);

    std::uint32_t Delay() const { return delay_; }
    std::uint32_t WriteIndex() const { return writeIndex_; }
    std::uint32_t InputCount() const { return inputCount_; }
    std::uint32_t OutputCount() const { return outputCount_; }

private:
    HeapBlock line_{4096};
    std::uint32_t writeIndex_ = 0;
    std::uint32_t inputCount_;
    std::uint32_t outputCount_;
    std::uint32_t delay_ = 0;
};

// Converts frames doubles to 32-bit samples with the processor's rounding;
// nothing when frames is 0 or below or a buffer is missing.
void NarrowCopy(float* destination, const double* source, std::int32_t frames);
