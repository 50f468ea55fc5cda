// The blit and its blend modes; the arithmetic is documented in PixKit.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PixKit.h"
#include "PixKitPixelMath.h"

namespace {

using namespace pixkit_detail;

// Clipped blit geometry: `width` x `height` pixels from (srcX, srcY) to (dstX, dstY).
struct BlitArea {
    int dstX, dstY, srcX, srcY, width, height;
};

// Cuts one axis; false when nothing is left.
bool ClipAxis(std::int64_t& dst, std::int64_t& src, std::int64_t& length, std::int64_t srcSize, std::int64_t dstSize) {
    if (length <= 0) return false;
    if (src < 0) {
        dst -= src;
        length += src;
        src = 0;
    }
    length = std::min(length, srcSize - src);
    if (dst < 0) {
        src -= dst;
        length += dst;
        dst = 0;
    }
    length = std::min(length, dstSize - dst);
    return length > 0;
}

bool Clip(const PixKit_Bitmap& dst, const PixKit_Bitmap& src, int dstX, int dstY, int srcX, int srcY, int srcWidth,
          int srcHeight, BlitArea& area) {
    std::int64_t dx = dstX, dy = dstY, sx = srcX, sy = srcY, w = srcWidth, h = srcHeight;
    if (!ClipAxis(dx, sx, w, src.Width(), dst.Width())) return false;
    if (!ClipAxis(dy, sy, h, src.Height(), dst.Height())) return false;
    area = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
            static_cast<int>(sy), static_cast<int>(w),  static_cast<int>(h)};
    return true;
}

int WeightFactor(float weight) {
    if (!(weight > 0.0f)) return 0; // also NaN
    if (weight >= 1.0f) return 256;
    return static_cast<int>(std::lround(static_cast<double>(weight) * 256.0));
}

// Source factor of a pixel for the alpha modes: A' * W / 256, rounded.
inline int AlphaFactor(PixKit_Pixel s, int w) {
    const int a = Channel(s, 24);
    return ((a + (a >> 7)) * w + 128) >> 8;
}

int AddChannel(int d, int s, int f) {
    return std::min(255, d + ((s * f + 128) >> 8));
}

PixKit_Pixel AddPixel(PixKit_Pixel d, PixKit_Pixel s, int f) {
    return Pack(Channel(d, 24), AddChannel(Channel(d, 16), Channel(s, 16), f),
                AddChannel(Channel(d, 8), Channel(s, 8), f), AddChannel(Channel(d, 0), Channel(s, 0), f));
}

// min(255, d * 256 / (256 - s)) for every source value s and destination
// value d (row s, column d), made once: a division per channel is the slow
// part of colour dodge.
const std::uint8_t* DodgeTable() {
    static const std::array<std::uint8_t, 256 * 256> table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d)
                t[static_cast<std::size_t>(s * 256 + d)] =
                    static_cast<std::uint8_t>(std::min(255, d * 256 / (256 - s)));
        return t;
    }();
    return table.data();
}

// The dodged colour r of each channel, then mix(d, r, f); the alpha channel
// mixes with itself and so stays.
PixKit_Pixel DodgePixel(const std::uint8_t* table, PixKit_Pixel d, PixKit_Pixel s, int f) {
    const auto dodged = [&](int shift) { return table[Channel(s, shift) * 256 + Channel(d, shift)]; };
    return MixPixel(d, Pack(Channel(d, 24), dodged(16), dodged(8), dodged(0)), f);
}

template <typename RowOp>
void ForEachRow(PixKit_Bitmap& dst, const PixKit_Pixel* srcBits, int srcSpan, const BlitArea& a, RowOp op) {
    for (int y = 0; y < a.height; ++y) {
        PixKit_Pixel* d = dst.Bits() + static_cast<std::ptrdiff_t>(a.dstY + y) * dst.RowSpan() + a.dstX;
        const PixKit_Pixel* s = srcBits + static_cast<std::ptrdiff_t>(a.srcY + y) * srcSpan + a.srcX;
        op(d, s, a.width);
    }
}

bool Draw(PixKit_Bitmap& dst, const PixKit_Pixel* srcBits, int srcSpan, const BlitArea& a, int w, int mode) {
    const bool useAlpha = (mode & kPixKitBlitUseAlpha) != 0;
    switch (mode & ~kPixKitBlitUseAlpha) {
    case kPixKitBlitCopy:
        if (useAlpha) {
            ForEachRow(dst, srcBits, srcSpan, a, [w](PixKit_Pixel* d, const PixKit_Pixel* s, int n) {
                for (int i = 0; i < n; ++i)
                    d[i] = BlendOver(d[i], s[i], AlphaFactor(s[i], w));
            });
        } else if (w == 256) {
            ForEachRow(dst, srcBits, srcSpan, a, [](PixKit_Pixel* d, const PixKit_Pixel* s, int n) {
                std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(PixKit_Pixel));
            });
        } else {
            ForEachRow(dst, srcBits, srcSpan, a, [w](PixKit_Pixel* d, const PixKit_Pixel* s, int n) {
                for (int i = 0; i < n; ++i)
                    d[i] = MixPixel(d[i], s[i], w);
            });
        }
        return true;
    case kPixKitBlitAdd:
        ForEachRow(dst, srcBits, srcSpan, a, [w, useAlpha](PixKit_Pixel* d, const PixKit_Pixel* s, int n) {
            for (int i = 0; i < n; ++i)
                d[i] = AddPixel(d[i], s[i], useAlpha ? AlphaFactor(s[i], w) : w);
        });
        return true;
    case kPixKitBlitColorDodge:
        ForEachRow(dst, srcBits, srcSpan, a,
                   [w, useAlpha, table = DodgeTable()](PixKit_Pixel* d, const PixKit_Pixel* s, int n) {
                       for (int i = 0; i < n; ++i)
                           d[i] = DodgePixel(table, d[i], s[i], useAlpha ? AlphaFactor(s[i], w) : w);
                   });
        return true;
    default:
        return false;
    }
}

bool KnownMode(int mode) {
    const int op = mode & ~kPixKitBlitUseAlpha;
    return op == kPixKitBlitCopy || op == kPixKitBlitAdd || op == kPixKitBlitColorDodge;
}

} // namespace

bool PixKit_Blit(PixKit_Bitmap* destination, const PixKit_Bitmap* source, int dstX, int dstY, int srcX, int srcY,
                 int srcWidth, int srcHeight, float weight, int mode) {
    if (!destination || !source || !KnownMode(mode)) return false;
    BlitArea area{};
    if (!Clip(*destination, *source, dstX, dstY, srcX, srcY, srcWidth, srcHeight, area)) return true;
    const int w = WeightFactor(weight);
    if (destination != source) return Draw(*destination, source->Bits(), source->RowSpan(), area, w, mode);
    // Same bitmap: read from a copy of the source block so overlapping rows
    // never see pixels this blit has already written.
    PixKit_MemBitmap block(area.width, area.height, 1);
    if (!block.Bits()) return false;
    for (int y = 0; y < area.height; ++y) {
        std::memcpy(block.Bits() + static_cast<std::ptrdiff_t>(y) * block.RowSpan(),
                    source->Bits() + static_cast<std::ptrdiff_t>(area.srcY + y) * source->RowSpan() + area.srcX,
                    static_cast<std::size_t>(area.width) * sizeof(PixKit_Pixel));
    }
    area.srcX = area.srcY = 0;
    return Draw(*destination, block.Bits(), block.RowSpan(), area, w, mode);
}
