// Blend modes checked against pixels worked out by hand from the integer
// arithmetic the kit documents.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "PixKit.h"
#include "PixKitPixelMath.h"

namespace {

// Blits one pixel onto one pixel and returns the result; a false return from PixKit_Blit fails the
// calling test.
PixKit_Pixel BlitOne(PixKit_Pixel destination, PixKit_Pixel source, float weight, int mode) {
    PixKit_MemBitmap d(1, 1), s(1, 1);
    d.Bits()[0] = destination;
    s.Bits()[0] = source;
    EXPECT_TRUE(PixKit_Blit(&d, &s, 0, 0, 0, 0, 1, 1, weight, mode));
    return d.Bits()[0];
}

struct BlendCase {
    const char* what;
    int mode;
    float weight;
    PixKit_Pixel destination, source, expected;
};

TEST(PixKitBlit, ModesTable) {
    // Alpha is the top byte. Copy at weight 0.5 of 0x00FF8040 over 0xFF000000 goes half way per
    // channel, rounding up: alpha 255 toward 0 gives 0x80, red 0 toward 255 gives 0x80, green
    // 0x40, blue 0x20. In the 129/256 case red moves from 0 to 0x80 and blue from 0xFF to 0x7F
    // while alpha stays 0xFF. In the dodge case red 0x64 under source 0x40 becomes 0x85, green 0
    // stays black, and blue keeps 1 under a zero source.
    const BlendCase cases[] = {
        {"copy replaces all four channels", kPixKitBlitCopy, 1.0f, 0x11223344u, 0x80FF0000u, 0x80FF0000u},
        {"copy at half weight rounds each channel", kPixKitBlitCopy, 0.5f, 0xFF000000u, 0x00FF8040u, 0x80804020u},
        {"copy at weight 0 keeps the destination", kPixKitBlitCopy, 0.0f, 0x11223344u, 0xFFFFFFFFu, 0x11223344u},
        {"weight above 1 counts as 1", kPixKitBlitCopy, 3.0f, 0u, 0x01020304u, 0x01020304u},
        {"NaN weight counts as 0", kPixKitBlitCopy, std::nanf(""), 0x01020304u, 0xFFFFFFFFu, 0x01020304u},
        {"alpha: opaque source replaces, alpha becomes 255", kPixKitBlitAlphaBlend, 1.0f, 0x00FFFFFFu, 0xFF102030u,
         0xFF102030u},
        {"alpha: transparent source changes nothing", kPixKitBlitAlphaBlend, 1.0f, 0x00FFFFFFu, 0x00102030u,
         0x00FFFFFFu},
        {"alpha: 128 mixes by 129/256", kPixKitBlitAlphaBlend, 1.0f, 0xFF0000FFu, 0x80FF0000u, 0xFF80007Fu},
        {"alpha: opaque source at weight 0.5", kPixKitBlitAlphaBlend, 0.5f, 0xFF000000u, 0xFFFFFFFFu, 0xFF808080u},
        {"alpha: 128 at weight 0.25 (a greyed control)", kPixKitBlitAlphaBlend, 0.25f, 0u, 0x80C80000u, 0x20190000u},
        {"add saturates at 255, alpha kept", kPixKitBlitAddAlpha, 1.0f, 0xFF808080u, 0xFF808080u, 0xFFFFFFFFu},
        {"add with alpha 128", kPixKitBlitAddAlpha, 1.0f, 0x10102030u, 0x80404040u, 0x10304050u},
        {"add: transparent source adds nothing", kPixKitBlitAddAlpha, 1.0f, 0x10102030u, 0x00FFFFFFu, 0x10102030u},
        {"add at weight 0.5 still saturates", kPixKitBlitAddAlpha, 0.5f, 0x00F00000u, 0xFFFF0000u, 0x00FF0000u},
        {"add without alpha ignores the source alpha", kPixKitBlitAdd, 1.0f, 0u, 0x00102030u, 0x00102030u},
        {"dodge: 128 over 128 saturates", kPixKitBlitDodgeAlpha, 1.0f, 0xFF808080u, 0xFF808080u, 0xFFFFFFFFu},
        {"dodge: 100/64 gives 133, black stays, 0 source keeps", kPixKitBlitDodgeAlpha, 1.0f, 0x20640001u, 0xFF40FF00u,
         0x20850001u},
        {"dodge with alpha 128 goes 129/256 of the way", kPixKitBlitDodgeAlpha, 1.0f, 0x20640001u, 0x8040FF00u,
         0x20750001u},
        {"dodge: white source on a dark channel saturates", kPixKitBlitDodgeAlpha, 1.0f, 0x00000001u, 0xFF0000FFu,
         0x000000FFu},
        {"dodge without alpha ignores the source alpha", kPixKitBlitColorDodge, 1.0f, 0x00000064u, 0x00000040u,
         0x00000085u},
    };
    for (const BlendCase& c : cases) {
        EXPECT_EQ(BlitOne(c.destination, c.source, c.weight, c.mode), c.expected) << c.what;
    }
}

TEST(PixKitBlit, UnknownModesAndMissingBitmapsDrawNothing) {
    PixKit_MemBitmap d(1, 1), s(1, 1);
    d.Bits()[0] = 0x12345678u;
    s.Bits()[0] = 0xFFFFFFFFu;
    // None of these values is a defined mode, so each blit returns false and the destination keeps
    // its pixel.
    for (int mode : {0x3, 0x10003, 0x20000, 0x30001, -1}) {
        EXPECT_FALSE(PixKit_Blit(&d, &s, 0, 0, 0, 0, 1, 1, 1.0f, mode)) << mode;
    }
    EXPECT_EQ(d.Bits()[0], 0x12345678u);
    EXPECT_FALSE(PixKit_Blit(nullptr, &s, 0, 0, 0, 0, 1, 1, 1.0f, 0));
    EXPECT_FALSE(PixKit_Blit(&d, nullptr, 0, 0, 0, 0, 1, 1, 1.0f, 0));
}

// A 4 x 4 source whose pixel (x, y) is 0xFF000000 + 10 * (y + 1) + (x + 1).
void NumberPixels(PixKit_MemBitmap& s) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            s.Bits()[y * s.RowSpan() + x] = 0xFF000000u + static_cast<PixKit_Pixel>(10 * (y + 1) + x + 1);
}

// Destination pixels as numbers (0 where nothing was drawn), row by row.
std::vector<int> Numbers(const PixKit_Bitmap& d) {
    // Keeps only the low byte and reads through RowSpan, so padding pixels are left out.
    std::vector<int> out;
    for (int y = 0; y < d.Height(); ++y)
        for (int x = 0; x < d.Width(); ++x)
            out.push_back(static_cast<int>(d.Bits()[y * d.RowSpan() + x] & 0xFFu));
    return out;
}

struct ClipCase {
    const char* what;
    int dstX, dstY, srcX, srcY, width, height;
    std::vector<int> expected; // 3 x 3 destination
};

// Every source pixel is opaque and the weight is 1, so copy and alpha blend must give the same 3 x
// 3 result in each case.
TEST(PixKitBlit, ClipsToBothBitmaps) {
    PixKit_MemBitmap source(4, 4);
    NumberPixels(source);
    const std::vector<int> nothing(9, 0);
    // In the second case srcX and srcY of -1 cut one row and one column, shifting the destination
    // start to (1, 1) and leaving a 2 x 2 copy of 11, 12, 21, 22. With dstX -2 the source columns
    // 2 and 3 land in destination columns 0 and 1.
    const ClipCase cases[] = {
        {"inside", 1, 1, 2, 2, 2, 2, {0, 0, 0, 0, 33, 34, 0, 43, 44}},
        {"source rectangle starting above-left moves the destination",
         0,
         0,
         -1,
         -1,
         3,
         3,
         {0, 0, 0, 0, 11, 12, 0, 21, 22}},
        {"source rectangle reaching past the source", 0, 0, 2, 3, 3, 3, {43, 44, 0, 0, 0, 0, 0, 0, 0}},
        {"destination left of and below the bitmap", -2, 1, 0, 0, 4, 4, {0, 0, 0, 13, 14, 0, 23, 24, 0}},
        {"destination past the right edge", 2, 0, 0, 0, 4, 4, {0, 0, 11, 0, 0, 21, 0, 0, 31}},
        {"zero width", 0, 0, 0, 0, 0, 3, nothing},
        {"negative height", 0, 0, 0, 0, 3, -2, nothing},
        {"source rectangle wholly outside", 0, 0, 4, 0, 2, 2, nothing},
        {"destination wholly outside", 3, 0, 0, 0, 4, 4, nothing},
        {"extreme values do not overflow", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, nothing},
        {"extreme sizes are cut", 0, 0, 0, 0, INT_MAX, INT_MAX, {11, 12, 13, 21, 22, 23, 31, 32, 33}},
        {"negative origin with extreme size", 0, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX, nothing},
    };
    for (const ClipCase& c : cases) {
        for (int mode : {kPixKitBlitCopy, kPixKitBlitAlphaBlend}) {
            PixKit_MemBitmap d(3, 3);
            for (int y = 0; y < 3; ++y)
                d.Bits()[y * 4 + 3] = 0xDEADBEEFu; // row padding
            EXPECT_TRUE(PixKit_Blit(&d, &source, c.dstX, c.dstY, c.srcX, c.srcY, c.width, c.height, 1.0f, mode));
            EXPECT_EQ(Numbers(d), c.expected) << c.what << ", mode " << mode;
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(d.Bits()[y * 4 + 3], 0xDEADBEEFu) << c.what;
        }
    }
}

// Row 0 holds 1 to 4 and row 1 holds 5 to 8. The first blit puts 1, 2, 3 into row 1 from column 1,
// with its second source row clipped. The second moves row 0 one pixel left, leaving its last
// pixel at 4.
TEST(PixKitBlit, OverlappingBlitWithinOneBitmapReadsTheOriginalPixels) {
    PixKit_MemBitmap b(4, 2);
    for (int i = 0; i < 4; ++i) {
        b.Bits()[i] = 0xFF000000u + static_cast<PixKit_Pixel>(i + 1);
        b.Bits()[4 + i] = 0xFF000000u + static_cast<PixKit_Pixel>(i + 5);
    }
    ASSERT_TRUE(PixKit_Blit(&b, &b, 1, 1, 0, 0, 3, 2, 1.0f, kPixKitBlitAlphaBlend));
    EXPECT_EQ(Numbers(b), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3}));
    ASSERT_TRUE(PixKit_Blit(&b, &b, 0, 0, 1, 0, 3, 1, 1.0f, kPixKitBlitCopy));
    EXPECT_EQ(Numbers(b), (std::vector<int>{2, 3, 4, 4, 5, 1, 2, 3}));
}

// Blits with an empty source or destination still return true but change no pixel.
TEST(PixKitBlit, EmptyBitmapsDrawNothing) {
    PixKit_MemBitmap empty, one(1, 1);
    EXPECT_TRUE(PixKit_Blit(&one, &empty, 0, 0, 0, 0, 1, 1, 1.0f, kPixKitBlitCopy));
    EXPECT_TRUE(PixKit_Blit(&empty, &one, 0, 0, 0, 0, 1, 1, 1.0f, kPixKitBlitCopy));
    EXPECT_EQ(one.Bits()[0], 0u);
}

// The blits mix all four channels in one go; every channel, value pair and
// factor must give what the one-channel formula gives.
TEST(PixKitBlit, PackedMixEqualsTheOneChannelFormulaEverywhere) {
    using pixkit_detail::Mix;
    using pixkit_detail::MixPixel;
    // 257 factors times 65536 value pairs, about 16.8 million packed mixes, each checking four
    // channels.
    int mismatches = 0;
    for (int f = 0; f <= 256; ++f)
        for (int d = 0; d < 256; ++d)
            for (int s = 0; s < 256; ++s) {
                // Four different channel pairs in one pixel pair.
                const auto dp = static_cast<PixKit_Pixel>(d << 24 | s << 16 | (255 - d) << 8 | (255 - s));
                const auto sp = static_cast<PixKit_Pixel>(s << 24 | d << 16 | (255 - s) << 8 | (255 - d));
                const PixKit_Pixel expected = static_cast<PixKit_Pixel>(Mix(d, s, f)) << 24 |
                                              static_cast<PixKit_Pixel>(Mix(s, d, f)) << 16 |
                                              static_cast<PixKit_Pixel>(Mix(255 - d, 255 - s, f)) << 8 |
                                              static_cast<PixKit_Pixel>(Mix(255 - s, 255 - d, f));
                // Only a count is kept, so a failure reports how many mixes differ, not which
                // ones.
                if (MixPixel(dp, sp, f) != expected) ++mismatches;
            }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
