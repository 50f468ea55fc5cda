/*
 * Replaces a colour's brightness while keeping its hue and saturation: SetBrightness derives both
 * from the current channels and passes them, with the new percent, to SetFromHsv, which rebuilds
 * the three channels.
 */
#include "IRgba.h"

#include <algorithm>

void IRgba::SetBrightness(double percent) {
    const std::int32_t high = std::max({red, green, blue});
    const std::int32_t low = std::min({red, green, blue});
    double hue = 0.0;
    double saturation = 0.0;
    if (high > 0) {
        const double delta = high - low;
        saturation = delta / high;
        if (saturation > 0.0) {
            // The first channel equal to the maximum picks the formula; e.g. red 200, green 100,
            // blue 50 gives delta 150 and hue 50/150*60 = 20.
            if (high <= red)
                hue = (green - blue) / delta;
            else if (high <= green)
                hue = (blue - red) / delta + 2.0;
            else if (high <= blue)
                hue = (red - green) / delta + 4.0;
            hue *= 60.0;
            if (hue < 0.0)
                hue += 360.0;
        }
    }
    SetFromHsv(hue, saturation * 100.0, percent);
}

void IRgba::SetFromHsv(double hue, double saturation, double value) {
    const double s = saturation / 100.0;
    const double v = value / 100.0;
    if (s <= 0.0) {
        red = green = blue = static_cast<std::int32_t>(v * 255.0);
        return;
    }
    // Hues of 360 or more become 0; hue 90 gives sector 1.5, i 1, f 0.5.
    const double sector = hue >= 360.0 ? 0.0 : hue / 60.0;
    const auto i = static_cast<std::int32_t>(sector);
    const double f = sector - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = v, g = p, b = q;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: break;
    }
    // Truncated, not rounded: v 0.5 gives 127.
    red = static_cast<std::int32_t>(r * 255.0);
    green = static_cast<std::int32_t>(g * 255.0);
    blue = static_cast<std::int32_t>(b * 255.0);
}
