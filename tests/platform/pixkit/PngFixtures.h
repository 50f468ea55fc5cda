#pragma once
// Small PNG files made by the tests themselves with libpng's writer.
#include <cstdint>
#include <vector>

namespace pixkit_test {

using Bytes = std::vector<unsigned char>;

// Channels per pixel of the components given to the encoders: 1 gray,
// 2 gray + alpha, 3 RGB, 4 RGBA (8 bits each, rows packed).
Bytes EncodePng(int width, int height, int channels, const Bytes& components);

// A palette file: 8-bit indices into `rgbaPalette` (4 components an entry,
// alpha written as a transparency chunk).
Bytes EncodePalettePng(int width, int height, const Bytes& indices, const Bytes& rgbaPalette);

// An Adam7-interlaced 8-bit RGBA file.
Bytes EncodeInterlacedRgba(int width, int height, const Bytes& rgba);

// RGBA components of a picture whose frames differ: pixel (x, y) has red
// 10 x, green 20 y, blue 7 (x + y), alpha from a cycle that includes 0, 1,
// 128 and 255. Colour under alpha 0 must survive (straight alpha).
Bytes PatternRgba(int width, int height);

// The kit pixel 0xAARRGGBB of straight RGBA components.
std::uint32_t KitPixel(unsigned r, unsigned g, unsigned b, unsigned a);

// Replaces the width and height in a file's header chunk and fixes its CRC.
void SetHeaderSize(Bytes& png, std::uint32_t width, std::uint32_t height);

} // namespace pixkit_test
