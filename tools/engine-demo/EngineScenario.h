#pragma once
// The workload shared by engine-demo and the engine benchmark: an engine with
// every section on, and a built-in test signal of noise plus tones.
#include <vector>

#include "Veltaro.h"

namespace enginescenario {

// Resets the engine as the plug-in does (factor floor(88200 / rate), at
// least 1) and switches every section on: shelves and bands with non-zero
// gains, high-pass on, low-pass below 20 kHz, saturation and hiss on, trims
// away from 0 dB. The smoothed values are placed at their targets, so nothing
// glides until the caller moves a target.
void ConfigureAllSectionsOn(Veltaro& engine, int rate, int blockFrames, int channels);

// Moves all eight smoother targets to the other of two settings, so every
// value keeps gliding (and every section is redesigned) on the next blocks.
void ToggleTargets(Veltaro& engine);

// seconds of audio at rate: white noise at about -20 dBFS plus tones at 60,
// 440, 1000 and 6000 Hz, slightly different per channel. One vector per
// channel.
std::vector<std::vector<double>> TestSignal(int rate, int channels, double seconds);

} // namespace enginescenario
