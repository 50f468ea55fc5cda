// Resampling of pictures for editor rescaling: each frame mapped on its own,
// each destination pixel the average of bilinear samples over the source
// pixels it covers.
#include <algorithm>
#include <cmath>

#include "PictureCaches.h"
#include "PixKit.h"

namespace {
// Takes one 8-bit channel out of a packed pixel; the callers pass shifts 0, 8, 16 and 24, so all
// four bytes are treated alike.
std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }
} // namespace

// Each destination pixel is the average of bw by bh bilinear samples, taken from the source at the
// destination pixel's scaled position and stepped by whole source pixels. Only columns below
// limitColumns and rows below sh are ever read.
void ResamplePixels(const std::uint32_t* source, std::int32_t sourceRowSpan, std::int32_t limitColumns,
                    std::int32_t sw, std::int32_t sh, std::uint32_t* destination, std::int32_t destinationRowSpan,
                    std::int32_t dw, std::int32_t dh) {
    // Null buffers or any non-positive size leave the destination unwritten.
    if (source == nullptr || destination == nullptr || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    // Adding 0.99999999999 before truncating rounds the ratio up unless it is already a whole
    // number: sw=100, dw=30 gives 3.33 and bw=4; sw=60, dw=30 gives 2.99999999999 and bw=2;
    // upscaling with sw=10, dw=30 gives bw=1.
    const std::int32_t bw = std::max(0, static_cast<std::int32_t>(static_cast<double>(sw) / dw + 0.99999999999));
    const std::int32_t bh = std::max(0, static_cast<std::int32_t>(static_cast<double>(sh) / dh + 0.99999999999));
    // Scales the box sum back to one sample's range; the max keeps the divisor at least 1.
    const double norm = 1.0 / std::max(1, bw * bh);
    const double stepX = static_cast<double>(sw) / dw;
    const double stepY = static_cast<double>(sh) / dh;
    // A neighbour at or beyond the column limit or row sh counts as 0.
    auto at = [&](std::int32_t column, std::int32_t row) -> std::uint32_t {
        // Both neighbours of an edge pixel are read, so the right and bottom edges blend towards 0
        // instead of reading past the limit.
        if (column >= limitColumns || row >= sh)
            return 0u;
        return source[static_cast<std::ptrdiff_t>(row) * sourceRowSpan + column];
    };
    for (std::int32_t i = 0; i < dh; ++i) {
        const double y = stepY * i;
        // y is never negative, so the cast is a floor and fy lies in [0, 1).
        const auto row0 = static_cast<std::int32_t>(y);
        const double fy = y - row0;
        for (std::int32_t j = 0; j < dw; ++j) {
            const double x = stepX * j;
            const auto column0 = static_cast<std::int32_t>(x);
            const double fx = x - column0;
            // The four weights sum to 1: fx=0.25, fy=0.5 gives 0.375, 0.125, 0.375 and 0.125.
            const double w00 = (1.0 - fx) * (1.0 - fy), w10 = fx * (1.0 - fy), w01 = (1.0 - fx) * fy,
                         w11 = fx * fy;
            double sums[4] = {0.0, 0.0, 0.0, 0.0};
            // Every box sample reuses the same fractional weights, only shifted by u columns and v
            // rows.
            for (std::int32_t u = 0; u < std::max(1, bw); ++u) {
                for (std::int32_t v = 0; v < std::max(1, bh); ++v) {
                    const std::int32_t c = column0 + u;
                    const std::int32_t r = row0 + v;
                    const std::uint32_t p00 = at(c, r), p10 = at(c + 1, r), p01 = at(c, r + 1),
                                        p11 = at(c + 1, r + 1);
                    for (int k = 0; k < 4; ++k) {
                        const int shift = 8 * k;
                        sums[k] += Channel(p00, shift) * w00 + Channel(p10, shift) * w10 +
                                   Channel(p01, shift) * w01 + Channel(p11, shift) * w11;
                    }
                }
            }
            std::uint32_t pixel = 0;
            for (int k = 0; k < 4; ++k)
                pixel |= (static_cast<std::uint32_t>(sums[k] * norm) & 0xFFu) << (8 * k);
            destination[static_cast<std::ptrdiff_t>(i) * destinationRowSpan + j] = pixel;
        }
    }
}

// Frames lie in equal slots, either side by side in columns or stacked in rows. Each slot is
// resampled separately into the matching slot of the destination.
void ResampleFrames(const PixKit_MemBitmap* source, PixKit_MemBitmap* destination, std::int32_t frameCount,
                    bool sideBySide) {
    if (source == nullptr || destination == nullptr || source->Bits() == nullptr || destination->Bits() == nullptr)
        return;
    const std::int32_t sw = source->Width(), sh = source->Height();
    const std::int32_t dw = destination->Width(), dh = destination->Height();
    // A single frame is the whole picture, with the column limit at the full width.
    if (frameCount < 2) {
        ResamplePixels(source->Bits(), source->RowSpan(), sw, sw, sh, destination->Bits(), destination->RowSpan(),
                       dw, dh);
        return;
    }
    // The destination is cleared because frame slots need not cover it all. With dw=100 and n=4,
    // slots start at 0, 25, 50 and 75 and are (100-4)/4=24 wide, so columns 24, 49, 74 and 99 stay
    // 0.
    PixKit_Fill(destination, 0u);
    const std::int32_t n = frameCount;
    for (std::int32_t i = 0; i < n; ++i) {
        if (sideBySide) {
            // Slot starts are rounded to the nearest column: sw=90, n=4, i=1 gives 22.5+0.5, so
            // column 23.
            const auto sourceColumn = static_cast<std::int32_t>(static_cast<double>(sw) * i / n + 0.5);
            const auto destinationColumn = static_cast<std::int32_t>(static_cast<double>(dw) * i / n + 0.5);
            // The column limit is the whole source's width: a frame's last
            // column blends with the next frame's first.
            ResamplePixels(source->Bits() + sourceColumn, source->RowSpan(), sw - sourceColumn, sw / n, sh,
                           destination->Bits() + destinationColumn, destination->RowSpan(), (dw - n) / n, dh);
        } else {
            // Stacked frames pass sh/n as the height, so at() stops each frame at its own last row
            // and nothing blends down into the next frame.
            const auto sourceRow = static_cast<std::int32_t>(static_cast<double>(sh) * i / n + 0.5);
            const auto destinationRow = static_cast<std::int32_t>(static_cast<double>(dh) * i / n + 0.5);
            ResamplePixels(source->Bits() + static_cast<std::ptrdiff_t>(sourceRow) * source->RowSpan(),
                           source->RowSpan(), sw, sw, sh / n,
                           destination->Bits() + static_cast<std::ptrdiff_t>(destinationRow) * destination->RowSpan(),
                           destination->RowSpan(), dw, (dh - n) / n);
        }
    }
}
