#pragma once
// The engine's fixed conversions, shared by the engine, the plug-in and the
// tools. The constants are used exactly as written: stored engine values and
// test figures depend on the last bit.
#include <algorithm>
#include <cmath>

namespace engine_math {

// 10^(dB / 20).
inline double DbToLinear(double db) { return std::exp(db * 0.1151292546497); }

// 20 log10(gain); minus infinity for 0.
inline double LinearToDb(double gain) { return std::log(gain) * 8.685889638065037; }

// Oversampling factor for a host rate in whole Hz: floor(88200 / rate), at
// least 1 (2 at 44.1 kHz, 1 from 48 kHz up).
inline int OversamplingFor(int rate) {
    if (rate < 1)
        return 1;
    return std::max(1, static_cast<int>(std::floor(88200.0 / rate)));
}

} // namespace engine_math
