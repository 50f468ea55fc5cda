#pragma once
// Identifiers and fixed values of the TestGain module, shared with the tests
// that load it from the outside.
#include "vst3layer/interfaces/Uid.h"

namespace testgain {

inline constexpr Steinberg::Uid kClassId = Steinberg::makeUid(0x5A565447, 0x61696E31, 0x9E3779B9, 0x7F4A7C15);
inline constexpr const char* kClassName = "TestGain";
inline constexpr const char* kVendor = "ZarvikVeltaro tests";
inline constexpr const char* kVersion = "1.0.0";

// Gain in dB, -60 .. +12, default 0, continuous.
inline constexpr Steinberg::uint32 kGainId = 0;
// "Normal" / "Inverted".
inline constexpr Steinberg::uint32 kPolarityId = 1;
// "off" / "on"; the parameter flagged kIsBypass.
inline constexpr Steinberg::uint32 kBypassId = 0x62706173;  // 'bpas'

inline constexpr double kGainMinDb = -60.;
inline constexpr double kGainMaxDb = 12.;

// State: "TGS1", gain in dB (little-endian double), polarity and bypass (int32 each).
inline constexpr int kStateSize = 4 + 8 + 4 + 4;

} // namespace testgain
