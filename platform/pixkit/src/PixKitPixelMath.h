#pragma once
// Integer pixel arithmetic shared by the blit and the text renderer.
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

// Colour of s laid over d with factor f (0..256); the coverage goes into
// the destination's alpha.
inline PixKit_Pixel BlendOver(PixKit_Pixel d, PixKit_Pixel s, int f) {
    return Pack(Mix(Channel(d, 24), 255, f), Mix(Channel(d, 16), Channel(s, 16), f),
                Mix(Channel(d, 8), Channel(s, 8), f), Mix(Channel(d, 0), Channel(s, 0), f));
}

} // namespace pixkit_detail
