#pragma once
// A colour of the editor: four channels 0 to 255.
#include <cstdint>

struct IRgba {
    std::int32_t alpha = 255;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;

    // Keeps hue and saturation and sets the brightness (value) in percent.
    void SetBrightness(double percent);
    // Hue in degrees, saturation and value in percent; alpha is unchanged.
    void SetFromHsv(double hue, double saturation, double value);
    // The kit's 32-bit colour: alpha << 24 | red << 16 | green << 8 | blue,
    // each channel taken modulo 256.
    std::uint32_t Packed() const {
        return (static_cast<std::uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<std::uint32_t>(red) & 0xFFu) << 16 |
               (static_cast<std::uint32_t>(green) & 0xFFu) << 8 | (static_cast<std::uint32_t>(blue) & 0xFFu);
    }

    bool operator==(const IRgba&) const = default;
};
