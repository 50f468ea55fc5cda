#pragma once
// Integer pixel arithmetic shared by the blit and the text renderer.
#include <cstdint>

#include "PixKit.h"

namespace pixkit_detail {

inline int Channel(PixKit_Pixel p, int shift) {
    return static_cast<int>((p >> shift) & 0xFFu);
}

inline PixKit_Pixel Pack(int a, int r, int g, int b) {
    return (static_cast<PixKit_Pixel>(a) << 24) | (static_cast<PixKit_Pixel>(r) << 16) |
           (static_cast<PixKit_Pixel>(g) << 8) | static_cast<PixKit_Pixel>(b);
}

// d moved towards s by f / 256 (f in 0..256), rounded; stays between d and s.
// The right shift of a negative value is a floor (C++20 arithmetic shift).
inline int Mix(int d, int s, int f) {
    return d + (((s - d) * f + 128) >> 8);
}

// Mix on all four channels at once, two channels per 32-bit lane pair. Since
// 256 d is a multiple of 256, d + floor(((s - d) f + 128) / 256) equals
// floor((d (256 - f) + s f + 128) / 256), whose terms are never negative and
// stay below 65536 per channel, so neighbouring channels never carry.
inline PixKit_Pixel MixPixel(PixKit_Pixel d, PixKit_Pixel s, int f) {
    const auto to = static_cast<std::uint32_t>(f);
    const std::uint32_t keep = 256u - to;
    const std::uint32_t redBlue = ((d & 0x00FF00FFu) * keep + (s & 0x00FF00FFu) * to + 0x00800080u) >> 8;
    const std::uint32_t alphaGreen = ((d >> 8) & 0x00FF00FFu) * keep + ((s >> 8) & 0x00FF00FFu) * to + 0x00800080u;
    return (redBlue & 0x00FF00FFu) | (alphaGreen & 0xFF00FF00u);
}

// Colour of s laid over d with factor f (0..256); the coverage goes into
// the destination's alpha (mixed towards 255).
inline PixKit_Pixel BlendOver(PixKit_Pixel d, PixKit_Pixel s, int f) { return MixPixel(d, s | 0xFF000000u, f); }

} // namespace pixkit_detail
