#pragma once
// The wrapper's texts between the plug-in's 8-bit strings and the host's
// UTF-16 fields, one byte per code unit both ways: the plug-in's names, units
// and display texts are ASCII, and the host's name is only matched against
// ASCII host names.
#include <cstdint>

#include "vst3layer/interfaces/Types.h"

// Writes text (null reads as "") into dest of capacity units, one unit per
// byte, stopping at capacity - 1 units; dest always ends with a 0 unit.
// Nothing happens for a null dest or a capacity below 1.
void AsciiToUtf16(const char* text, Steinberg::Vst::TChar* dest, std::int32_t capacity) noexcept;

// String128 form of AsciiToUtf16.
inline void AsciiToString128(const char* text, Steinberg::Vst::String128 dest) noexcept {
    AsciiToUtf16(text, dest, 128);
}

// Keeps the low byte of each unit of text up to its first 0 unit, reading at
// most capacity - 1 units; dest always ends with a 0 byte. A null text gives "".
void Utf16LowBytes(const Steinberg::Vst::TChar* text, char* dest, std::int32_t capacity) noexcept;
