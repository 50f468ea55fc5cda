/*
 * Copies text between 8-bit and UTF-16 buffers one code unit per byte, cutting it to fit the
 * capacity and always writing a terminator.
 */
#include "Vst3Text.h"

void AsciiToUtf16(const char* text, Steinberg::Vst::TChar* dest, std::int32_t capacity) noexcept {
    if (dest == nullptr || capacity < 1)
        return;
    std::int32_t i = 0;
    for (; text != nullptr && text[i] != '\0' && i < capacity - 1; ++i)
        dest[i] = static_cast<Steinberg::Vst::TChar>(static_cast<unsigned char>(text[i]));
    dest[i] = 0;
}

void Utf16LowBytes(const Steinberg::Vst::TChar* text, char* dest, std::int32_t capacity) noexcept {
    if (dest == nullptr || capacity < 1)
        return;
    std::int32_t i = 0;
    for (; text != nullptr && text[i] != 0 && i < capacity - 1; ++i)
        dest[i] = static_cast<char>(text[i] & 0xFF);
    dest[i] = '\0';
}
