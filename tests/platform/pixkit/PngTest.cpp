/*
 * Runs PNG files made by the fixtures through the kit's memory decoder and checks each decoded
 * pixel against the source components packed by KitPixel. The tests cover straight alpha,
 * interlaced files, conversion of gray, RGB and palette files to RGBA, refusal of missing, non-PNG
 * and forged input, and a sweep that cuts off or damages the file at every byte. A null result
 * counts as refusal; any bitmap that does come back must match the source exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PixKit.h"
#include "PngFixtures.h"

namespace {

using pixkit_test::Bytes;
using pixkit_test::KitPixel;
using pixkit_test::PatternRgba;

std::unique_ptr<PixKit_MemBitmap> Decode(const Bytes& png) {
    return PixKit_LoadPNGFromMemory(png.data(), png.size());
}

void ExpectPixels(const PixKit_MemBitmap& bitmap, int width, int height, const Bytes& rgba) {
    ASSERT_EQ(bitmap.Width(), width);
    ASSERT_EQ(bitmap.Height(), height);
    // Rows are padded to a multiple of 4 pixels: width 5 gives a span of 8, width 1 gives 4 and
    // width 6 gives 8.
    EXPECT_EQ(bitmap.RowSpan(), (width + 3) / 4 * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* c = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            EXPECT_EQ(bitmap.Bits()[y * bitmap.RowSpan() + x], KitPixel(c[0], c[1], c[2], c[3]))
                << "pixel " << x << ", " << y;
        }
}

TEST(PixKitPng, DecodesStraightAlphaFramesStackedAndSideBySide) {
    struct Case {
        const char* what;
        int width, height;
    };
    // Each case is one picture to the decoder; the frame wording only describes the shape, 5 x 9
    // as three 5 x 3 frames or 6 x 2 as two 3 x 2 frames.
    for (const Case c : {Case{"three frames of 5 x 3 top to bottom", 5, 9},
                         Case{"two frames of 3 x 2 side by side", 6, 2}, Case{"one pixel", 1, 1}}) {
        const Bytes rgba = PatternRgba(c.width, c.height);
        const auto bitmap = Decode(pixkit_test::EncodePng(c.width, c.height, 4, rgba));
        ASSERT_NE(bitmap, nullptr) << c.what;
        ExpectPixels(*bitmap, c.width, c.height, rgba);
    }
}

TEST(PixKitPng, DecodesInterlacedFiles) {
    const Bytes rgba = PatternRgba(9, 7);
    const auto bitmap = Decode(pixkit_test::EncodeInterlacedRgba(9, 7, rgba));
    ASSERT_NE(bitmap, nullptr);
    ExpectPixels(*bitmap, 9, 7, rgba);
}

TEST(PixKitPng, OtherColourTypesBecomeRgbaWithOpaqueAlphaWhereTheyHaveNone) {
    // RGB gains opaque alpha: (200, 100, 50) gives 0xFFC86432.
    const auto rgb = Decode(pixkit_test::EncodePng(2, 1, 3, Bytes{1, 2, 3, 200, 100, 50}));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->Bits()[0], 0xFF010203u);
    EXPECT_EQ(rgb->Bits()[1], 0xFFC86432u);
    // Gray 77 (0x4D) is copied into red, green and blue.
    const auto gray = Decode(pixkit_test::EncodePng(2, 1, 1, Bytes{0, 77}));
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->Bits()[0], 0xFF000000u);
    EXPECT_EQ(gray->Bits()[1], 0xFF4D4D4Du);
    // Gray with alpha keeps its alpha: 128 becomes the top byte 0x80.
    const auto grayAlpha = Decode(pixkit_test::EncodePng(1, 1, 2, Bytes{77, 128}));
    ASSERT_NE(grayAlpha, nullptr);
    EXPECT_EQ(grayAlpha->Bits()[0], 0x804D4D4Du);
    // Indices 2, 0, 1 pick entries (70, 80, 90, 128), (10, 20, 30, 255) and (40, 50, 60, 0); the
    // last keeps its colour under alpha 0.
    const auto palette = Decode(
        pixkit_test::EncodePalettePng(3, 1, Bytes{2, 0, 1}, Bytes{10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 128}));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->Bits()[0], 0x8046505Au);
    EXPECT_EQ(palette->Bits()[1], 0xFF0A141Eu);
    EXPECT_EQ(palette->Bits()[2], 0x0028323Cu);
}

TEST(PixKitPng, RefusesMissingInputAndOversizedPictures) {
    EXPECT_EQ(PixKit_LoadPNGFromMemory(nullptr, 100), nullptr);
    const Bytes png = pixkit_test::EncodePng(2, 2, 4, PatternRgba(2, 2));
    EXPECT_EQ(PixKit_LoadPNGFromMemory(png.data(), 0), nullptr);
    const Bytes notPng = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    EXPECT_EQ(Decode(notPng), nullptr);

    // Headers that promise a picture far larger than the data; nothing that
    // size may be allocated.
    for (std::uint32_t side : {std::uint32_t{kPixKitMaxSide + 1}, std::uint32_t{0x7FFFFFFF}}) {
        Bytes huge = png;
        pixkit_test::SetHeaderSize(huge, side, side);
        EXPECT_EQ(Decode(huge), nullptr) << side;
    }
    Bytes zero = png;
    // A zero width is invalid in a PNG header.
    pixkit_test::SetHeaderSize(zero, 0, 2);
    EXPECT_EQ(Decode(zero), nullptr);
    // Consistent header, too little pixel data: a truncated image stream.
    Bytes taller = png;
    // The header now promises 3 rows while the image data holds 2.
    pixkit_test::SetHeaderSize(taller, 2, 3);
    EXPECT_EQ(Decode(taller), nullptr);
}

// Whether byte `at` of a PNG file lies in a critical chunk (first letter of
// its type in capitals): damage there must fail the decode, while libpng
// skips a damaged ancillary chunk with a warning.
bool InCriticalChunk(const Bytes& png, std::size_t at) {
    // Chunks start after the 8-byte signature; each is a 4-byte length, a 4-byte type, its data
    // and a 4-byte CRC, 12 + length bytes in all.
    std::size_t chunk = 8;
    while (chunk + 12 <= png.size()) {
        const std::size_t length = (std::size_t{png[chunk]} << 24) | (std::size_t{png[chunk + 1]} << 16) |
                                   (std::size_t{png[chunk + 2]} << 8) | png[chunk + 3];
        const std::size_t end = chunk + 12 + length;
        // Bit 0x20 of the first type letter is the lower-case bit, clear for critical chunks such
        // as IHDR and IDAT.
        if (at < end) return at >= chunk && (png[chunk + 4] & 0x20) == 0;
        chunk = end;
    }
    // Bytes past the last whole chunk count as not critical.
    return false;
}

// The last 12 bytes of the fixtures are the end chunk; the picture is
// complete without it, so cuts inside it may decode, and must then be right.
TEST(PixKitPng, TruncatedOrDamagedFilesGiveNullAndNeverTheWrongPicture) {
    const Bytes rgba = PatternRgba(6, 5);
    const Bytes png = pixkit_test::EncodePng(6, 5, 4, rgba);
    for (std::size_t length = 0; length < png.size(); ++length) {
        const auto bitmap = PixKit_LoadPNGFromMemory(png.data(), length);
        // Any cut before the 12-byte end chunk must fail.
        if (length < png.size() - 12) {
            EXPECT_EQ(bitmap, nullptr) << "cut at " << length;
        } else if (bitmap) {
            ExpectPixels(*bitmap, 6, 5, rgba);
        }
    }
    int criticalBytes = 0;
    for (std::size_t at = 0; at < png.size() - 12; ++at) {
        Bytes damaged = png;
        // Flips several bits of one byte at a time.
        damaged[at] ^= 0x5A;
        const auto bitmap = Decode(damaged);
        // The signature and every byte of a critical chunk, its length and CRC included, must fail
        // the decode.
        if (at < 8 || InCriticalChunk(png, at)) {
            ++criticalBytes;
            EXPECT_EQ(bitmap, nullptr) << "byte " << at << " damaged";
        } else if (bitmap) {
            ExpectPixels(*bitmap, 6, 5, rgba);
        }
    }
    // Makes sure the classifier found critical bytes at all, so the loop cannot pass with none;
    // the 8-byte signature and the 25-byte header chunk alone give 33.
    EXPECT_GT(criticalBytes, 50);
}

} // namespace
