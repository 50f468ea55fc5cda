#pragma once
// Helpers shared by the engine tests: a neutral engine and sine measurements.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "EngineMath.h"
#include "Veltaro.h"

namespace enginetest {

// Resets the engine the way the plug-in does at a processing reset.
inline void ResetEngine(Veltaro& engine, int rate, int blockFrames, int channels) {
    engine.SetSamplingRate(rate);
    engine.SetBlockFrames(blockFrames);
    engine.ChannelCount = channels;
    engine.SetOversampling(engine_math::OversamplingFor(rate));
}

// An engine whose analog stage does nothing: with the EQ gains at their start
// value (0) every section is skipped, so only trims, low-pass and high-pass act.
inline std::unique_ptr<Veltaro> NeutralEngine(int rate, int blockFrames, int channels) {
    auto engine = std::make_unique<Veltaro>();
    engine->SaturationEnabled = false;
    engine->HissEnabled = false;
    ResetEngine(*engine, rate, blockFrames, channels);
    return engine;
}

inline std::vector<double> Sine(std::size_t frames, double hz, double rate, double amplitude) {
    std::vector<double> x(frames);
    const double w = 2.0 * std::numbers::pi * hz / rate;
    for (std::size_t i = 0; i < frames; ++i)
        x[i] = amplitude * std::sin(w * static_cast<double>(i));
    return x;
}

// Amplitude of the hz component of x[from ..] (sampled at rate).
inline double Amplitude(const std::vector<double>& x, double hz, double rate, std::size_t from) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = from; i < x.size(); ++i) {
        re += x[i] * std::cos(w * static_cast<double>(i));
        im += x[i] * std::sin(w * static_cast<double>(i));
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(x.size() - from);
}

// Runs channel buffers through ProcessInPlace in blocks of blockFrames.
inline void ProcessInBlocks(Veltaro& engine, std::vector<std::vector<double>>& channels, int blockFrames) {
    const int frames = static_cast<int>(channels[0].size());
    for (int offset = 0; offset < frames; offset += blockFrames) {
        double* pointers[2] = {nullptr, nullptr};
        int c = 0;
        for (std::vector<double>& channel : channels)
            if (c < 2)
                pointers[c++] = channel.data() + offset;
        engine.ProcessInPlace(pointers, std::min(blockFrames, frames - offset));
    }
}

// Every filter memory of the engine is zero.
inline bool MemoriesClear(const Veltaro& e) {
    const DspOld::CascadeFilter* filters[] = {&e.LowShelf2, &e.HighShelf2, &e.Eq1Band2, &e.Eq2Band2,
                                              &e.HighPass2, &e.LowPass2,   &e.LowShelf1, &e.HighShelf1,
                                              &e.Eq1Band1,  &e.Eq2Band1,   &e.HighPass1, &e.LowPass1};
    for (const DspOld::CascadeFilter* f : filters)
        for (int s = 0; s < f->Capacity(); ++s)
            for (int c = 0; c < f->ChannelCount(); ++c)
                if (f->MemoryAt(s, c).w1 != 0.0 || f->MemoryAt(s, c).w2 != 0.0)
                    return false;
    return true;
}

} // namespace enginetest
