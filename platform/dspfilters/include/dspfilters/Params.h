#pragma once
// Design parameters of a Dsp filter.

namespace Dsp {

struct Params {
    double SampleRate = 44100.0;    // Hz
    int Order = 4;                  // 1 .. the design's maximum order
    double CutoffFrequency = 1000.0; // Hz, -3 dB point of a low-pass
};

} // namespace Dsp
