// Text drawn and measured with the built-in faces. The exact widths and
// pixel hashes are those of Debian 12's FreeType (2.12.1) rendering unhinted
// outlines; another FreeType version may move single pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "PixKit.h"

namespace {

// Flag set shared by many of the drawing cases below: one line, centred vertically in the
// rectangle, and no clipping to it.
constexpr int kSingleCentred = kPixKitTextSingleLine | kPixKitTextVCenter | kPixKitTextNoClip;

// Builds a description from its parts; snprintf cuts a face name longer than the field and still
// ends it with a NUL. The height goes through with its sign: the measure test expects a positive
// 20 to give a 20-pixel line but -16 a 24-pixel line, so the sign changes how the kit sizes the
// font.
PixKit_FontDesc Desc(const char* face, int height, int weight = 400, bool italic = false, int quality = 0) {
    PixKit_FontDesc desc;
    std::snprintf(desc.face, sizeof desc.face, "%s", face);
    desc.height = height;
    desc.weight = weight;
    desc.italic = italic;
    desc.quality = quality;
    return desc;
}

// Hashes the visible pixels row by row: each pixel is xored into the running value, which is then
// multiplied by a fixed odd constant, so changing any pixel's value or position changes the
// result. Rows are read at RowSpan intervals and only the first Width pixels of each count, so
// padding at the end of a row never affects the hash.
std::uint64_t Hash(const PixKit_Bitmap& bitmap) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            h ^= bitmap.Bits()[y * bitmap.RowSpan() + x];
            h *= 1099511628211ull;
        }
    return h;
}

// Bounding box of the pixels that differ from `background`; all 0 when none.
PixKit_Rect Ink(const PixKit_Bitmap& bitmap, PixKit_Pixel background) {
    // Starts inverted, with left and top at the far edges and right and bottom at 0, so the first
    // differing pixel sets every side; right and bottom are exclusive. One ink pixel at (3, 5)
    // gives {3, 5, 4, 6}.
    PixKit_Rect box{bitmap.Width(), bitmap.Height(), 0, 0};
    // Needed because with no ink the inverted start box would otherwise be returned instead of the
    // empty one.
    bool any = false;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Bits()[y * bitmap.RowSpan() + x] != background) {
                any = true;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
    return any ? box : PixKit_Rect{};
}

// Draws one text on white and answers the bitmap.
struct Drawn {
    PixKit_MemBitmap bitmap;
    // Fills white first, so Ink and Hash see a known background, and makes a fresh font for each
    // draw. EXPECT_TRUE is used because gtest's fatal ASSERT macros cannot appear in a
    // constructor. The rectangle is taken by value, so whatever DrawText writes back stays local;
    // a length of -1 draws up to the text's NUL.
    Drawn(const PixKit_FontDesc& desc, const char* text, PixKit_Rect rect, int flags, PixKit_Pixel color = 0xFF000000u,
          int width = 120, int height = 40)
        : bitmap(width, height) {
        PixKit_Fill(&bitmap, 0xFFFFFFFFu);
        PixKit_CachedFont font;
        EXPECT_TRUE(font.SetFromDesc(desc));
        font.SetTextColor(color);
        font.DrawText(&bitmap, text, -1, &rect, flags);
    }
};

// With a null bitmap and the measure flag, DrawText writes the text's extent into the rectangle
// instead of drawing. Starting from an empty rectangle at (10, 20) lets callers check that the
// origin stays put and read width and height off right and bottom.
PixKit_Rect Measure(const PixKit_FontDesc& desc, const char* text, int flags = 0) {
    PixKit_CachedFont font;
    EXPECT_TRUE(font.SetFromDesc(desc));
    PixKit_Rect rect{10, 20, 10, 20};
    font.DrawText(nullptr, text, -1, &rect, flags | kPixKitTextMeasure);
    return rect;
}

// In every positive case here the height is the line height itself (12, 20 and 30 give 12, 20 and
// 30), while -16 gives 24. The Arial row expects the same width as the Titillium row with the same
// text and size, which fits the fallback to Titillium tested below.
TEST(PixKitFont, MeasuresWithTheCellHeightAndWholePixelAdvances) {
    struct Case {
        const char* face;
        int height;
        const char* text;
        int width, lineHeight;
    };
    const Case cases[] = {
        {"Titillium Web", 12, "Gain", 15, 12},
        {"Titillium Web", 20, "Hello, Veltaro!", 80, 20},
        {"Titillium Web", -16, "1.5 kHz", 51, 24},
        {"DSEG7 Classic", 30, "-12.5", 96, 30},
        {"Arial", 12, "Gain", 15, 12},
    };
    for (const Case& c : cases) {
        const PixKit_Rect rect = Measure(Desc(c.face, c.height), c.text);
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.top, 20);
        EXPECT_EQ(rect.right - rect.left, c.width) << c.face << " " << c.text;
        EXPECT_EQ(rect.bottom - rect.top, c.lineHeight) << c.face << " " << c.text;
    }
}

// Each case pins every pixel of one combination of alignment, colour, weight, slant, quality,
// alpha use and line breaking. The two-line case passes flags 0, so it goes through multi-line
// layout with clipping at the rectangle.
TEST(PixKitFont, DrawsExactPixels) {
    struct Case {
        const char* what;
        PixKit_FontDesc desc;
        const char* text;
        int flags;
        PixKit_Pixel color;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"centred label", Desc("Arial", 12), "Gain", kSingleCentred | kPixKitTextCenter, 0xFF000000u,
         0x47a7a551dfe11085ull},
        {"left, large", Desc("Titillium Web", 20), "Hello!", kSingleCentred, 0xFF203040u, 0x98e471a0306e86e1ull},
        {"right, em height", Desc("Titillium Web", -16), "1.5 kHz", kSingleCentred | kPixKitTextRight, 0xFFC02020u,
         0x14d1d695c70c50e2ull},
        {"seven segments", Desc("DSEG7 Classic", 30), "-12.5", kSingleCentred, 0xFFD02020u, 0x8dffcd59afeae4a5ull},
        {"bold italic", Desc("Titillium Web", 18, 700, true), "Bold", kSingleCentred, 0xFF000000u,
         0x7e2117d9912e90ceull},
        {"no antialiasing", Desc("Titillium Web", 18, 400, false, 3), "Mono", kSingleCentred, 0xFF000000u,
         0xb23bee463986bec5ull},
        {"half-transparent colour", Desc("Titillium Web", 18), "Alpha", kSingleCentred | kPixKitTextUseAlpha,
         0x800000FFu, 0x80e326dc260becc3ull},
        {"two lines", Desc("Titillium Web", 14), "one\ntwo", 0, 0xFF000000u, 0x44fcc1af4efb65b8ull},
    };
    for (const Case& c : cases) {
        // All cases draw into the default 120 x 40 bitmap, inset 4 pixels at the sides and 2 at
        // top and bottom.
        Drawn drawn(c.desc, c.text, PixKit_Rect{4, 2, 116, 38}, c.flags, c.color);
        EXPECT_EQ(Hash(drawn.bitmap), c.hash) << c.what;
    }
}

TEST(PixKitFont, AlignsWithinTheRectangle) {
    const PixKit_FontDesc desc = Desc("Titillium Web", 16);
    const char* text = "Mid";
    const PixKit_Rect measured = Measure(desc, text);
    // The expected offsets are derived from this measured width, so they test the layout
    // arithmetic rather than the glyph shapes.
    const int w = measured.right - measured.left;
    const PixKit_Rect box{10, 4, 110, 36}; // 100 x 32
    const PixKit_Rect left = Ink(Drawn(desc, text, box, kSingleCentred).bitmap, 0xFFFFFFFFu);
    const PixKit_Rect centre = Ink(Drawn(desc, text, box, kSingleCentred | kPixKitTextCenter).bitmap, 0xFFFFFFFFu);
    const PixKit_Rect right = Ink(Drawn(desc, text, box, kSingleCentred | kPixKitTextRight).bitmap, 0xFFFFFFFFu);
    ASSERT_GT(left.right, left.left);
    // Centring halves the spare width with a shift, rounding down: were w 27, the spare 73 would
    // give a centre offset of 36 and a right offset of 73. Offsets are taken against the
    // left-aligned ink, so the glyphs' own side bearings cancel out.
    EXPECT_EQ(centre.left - left.left, (100 - w) >> 1);
    EXPECT_EQ(right.left - left.left, 100 - w);
    // Horizontal alignment must not move the text vertically.
    EXPECT_EQ(centre.top, left.top);

    const int single = kPixKitTextSingleLine | kPixKitTextNoClip;
    const PixKit_Rect top = Ink(Drawn(desc, text, box, single).bitmap, 0xFFFFFFFFu);
    const PixKit_Rect middle = Ink(Drawn(desc, text, box, single | kPixKitTextVCenter).bitmap, 0xFFFFFFFFu);
    const PixKit_Rect bottom = Ink(Drawn(desc, text, box, single | kPixKitTextBottom).bitmap, 0xFFFFFFFFu);
    // The line is 16 pixels high for height 16 and the box is 32 high, so vertical centring moves
    // the ink down 8 and bottom alignment moves it down 16.
    EXPECT_EQ(middle.top - top.top, (32 - 16) >> 1);
    EXPECT_EQ(bottom.top - top.top, 32 - 16);
    // Vertical placement needs a single line, as in GDI.
    const PixKit_Rect multi = Ink(Drawn(desc, text, box, kPixKitTextBottom).bitmap, 0xFFFFFFFFu);
    // Without the single-line flag the bottom flag has no effect, so the ink starts on the same
    // row as top alignment.
    EXPECT_EQ(multi.top, top.top);
}

TEST(PixKitFont, ClipsToTheRectangleUnlessToldNotTo) {
    const PixKit_FontDesc desc = Desc("Titillium Web", 30);
    const PixKit_Rect small{20, 10, 40, 20};
    // A 20 x 10 rectangle holding 30-pixel text, so the glyphs cross its edges.
    const PixKit_Rect clipped = Ink(Drawn(desc, "Wide text", small, kPixKitTextSingleLine).bitmap, 0xFFFFFFFFu);
    EXPECT_GE(clipped.left, small.left);
    EXPECT_GE(clipped.top, small.top);
    EXPECT_LE(clipped.right, small.right);
    EXPECT_LE(clipped.bottom, small.bottom);
    // Some ink must still land inside the rectangle: clipping may cut the text but not remove it.
    EXPECT_GT(clipped.right, clipped.left);
    const PixKit_Rect free =
        Ink(Drawn(desc, "Wide text", small, kPixKitTextSingleLine | kPixKitTextNoClip).bitmap, 0xFFFFFFFFu);
    // Without clipping, the same text spills past the right and bottom of the rectangle.
    EXPECT_GT(free.right, small.right);
    EXPECT_GT(free.bottom, small.bottom);
    // Text running off the bitmap on every side writes nothing outside it.
    Drawn off(desc, "Far off the edges", PixKit_Rect{-50, -20, 200, 60}, kSingleCentred, 0xFF000000u, 30, 12);
    EXPECT_NE(Hash(off.bitmap), 0u);
}

// Arial, an empty name and the upper-case spelling must all give Titillium's exact pixels, while
// the seven-segment face must differ, showing that a known name does pick its own face.
TEST(PixKitFont, UnknownFacesFallBackToTitillium) {
    const PixKit_Rect box{4, 2, 116, 38};
    const std::uint64_t titillium = Hash(Drawn(Desc("Titillium Web", 20), "Face 42", box, kSingleCentred).bitmap);
    EXPECT_EQ(Hash(Drawn(Desc("Arial", 20), "Face 42", box, kSingleCentred).bitmap), titillium);
    EXPECT_EQ(Hash(Drawn(Desc("", 20), "Face 42", box, kSingleCentred).bitmap), titillium);
    EXPECT_EQ(Hash(Drawn(Desc("TITILLIUM WEB", 20), "Face 42", box, kSingleCentred).bitmap), titillium);
    EXPECT_NE(Hash(Drawn(Desc("DSEG7 Classic", 20), "Face 42", box, kSingleCentred).bitmap), titillium);
}

TEST(PixKitFont, TextColourAlphaCountsOnlyWithItsFlag) {
    const PixKit_FontDesc desc = Desc("Titillium Web", 20);
    const PixKit_Rect box{4, 2, 116, 38};
    const std::uint64_t blank = Hash(Drawn(desc, "", box, kSingleCentred).bitmap);
    // With the alpha flag, a fully transparent colour leaves the page exactly as drawing no text
    // does.
    EXPECT_EQ(Hash(Drawn(desc, "Seen", box, kSingleCentred | kPixKitTextUseAlpha, 0x00000000u).bitmap), blank);
    // Without the flag the colour's alpha byte is ignored: black with alpha 0 draws the same
    // pixels as opaque black.
    EXPECT_EQ(Hash(Drawn(desc, "Seen", box, kSingleCentred, 0x00000000u).bitmap),
              Hash(Drawn(desc, "Seen", box, kSingleCentred, 0xFF000000u).bitmap));
}

TEST(PixKitFont, NoFontNoTextOrNoRectangleDrawNothing) {
    PixKit_MemBitmap bitmap(20, 20);
    PixKit_CachedFont font;
    EXPECT_FALSE(font.HasFont());
    PixKit_Rect rect{1, 2, 3, 4};
    // Without a font nothing is measured: the call returns 0 and the rectangle keeps its right
    // edge at 3.
    EXPECT_EQ(font.DrawText(&bitmap, "x", -1, &rect, kPixKitTextMeasure), 0);
    EXPECT_EQ(rect.right, 3);
    ASSERT_TRUE(font.SetFromDesc(Desc("Titillium Web", 12)));
    EXPECT_EQ(font.DrawText(&bitmap, nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(font.DrawText(&bitmap, "x", -1, nullptr, 0), 0);
    // Empty text with the measure flag collapses the rectangle to zero size at its origin, leaving
    // right at left (1) and bottom at top (2).
    EXPECT_EQ(font.DrawText(&bitmap, "", -1, &rect, kPixKitTextMeasure), 0);
    EXPECT_EQ(rect.right, 1);
    EXPECT_EQ(rect.bottom, 2);
    // The bitmap is never filled, so this compares against a fresh bitmap and relies on new
    // bitmaps starting with the same contents; none of the calls above may have drawn.
    EXPECT_EQ(Hash(bitmap), Hash(PixKit_MemBitmap(20, 20)));
    // A length stops the text early; a NUL inside the length ends it too.
    PixKit_Rect two{0, 0, 0, 0}, prefix{0, 0, 0, 0}, upToNul{0, 0, 0, 0};
    font.DrawText(nullptr, "ab", -1, &two, kPixKitTextMeasure);
    font.DrawText(nullptr, "abcdef", 2, &prefix, kPixKitTextMeasure);
    // The literal holds a real NUL after "ab", so the length of 5 reaches past it and the NUL must
    // end the text.
    font.DrawText(nullptr, "ab\0cd", 5, &upToNul, kPixKitTextMeasure);
    EXPECT_EQ(prefix.right, two.right);
    EXPECT_EQ(upToNul.right, two.right);
    // Refused sizes leave no font behind.
    EXPECT_FALSE(font.SetFromDesc(Desc("Titillium Web", 5000)));
    EXPECT_FALSE(font.HasFont());
}

TEST(PixKitFont, LinesAndCharacters) {
    const PixKit_FontDesc desc = Desc("Titillium Web", 14);
    const PixKit_Rect one = Measure(desc, "one");
    const PixKit_Rect lines = Measure(desc, "one\nthree");
    const PixKit_Rect three = Measure(desc, "three");
    // Two 14-pixel lines stack to 28, and the block is as wide as its widest line.
    EXPECT_EQ(lines.bottom - lines.top, 28);
    EXPECT_EQ(lines.right, std::max(one.right, three.right));
    // With the single-line flag the newline breaks nothing: the height is one line and the width
    // is the sum of both words, so the newline itself adds no width.
    const PixKit_Rect single = Measure(desc, "one\nthree", kPixKitTextSingleLine);
    EXPECT_EQ(single.bottom - single.top, 14);
    EXPECT_EQ(single.right - single.left, (one.right - one.left) + (three.right - three.left));
    // UTF-8 and Latin-1 spell the same micro sign; broken sequences still draw.
    const PixKit_Rect box{4, 2, 116, 38};
    // The hashes must match, so a lone byte that is not valid UTF-8 is taken as a Latin-1
    // character rather than dropped.
    EXPECT_EQ(Hash(Drawn(desc, "5 \xC2\xB5s", box, kSingleCentred).bitmap),
              Hash(Drawn(desc, "5 \xB5s", box, kSingleCentred).bitmap));
    // Measure's origin is at x = 10, so a right edge above 10 means the broken bytes still produce
    // a positive width instead of being skipped.
    EXPECT_GT(Measure(desc, "\xE2\x28\xA1\xF4\x90\x80\x80\xC0").right, 10);
}

// Each thread makes and draws with its own font at the same time, and both results must equal the
// hash drawn on this thread first, so concurrent use must not disturb anything the kit shares
// between fonts. Each thread writes only its own element, and the results are read only after both
// joins.
TEST(PixKitFont, FontsOnTwoThreadsDrawTheSameAsOnOne) {
    const PixKit_Rect box{4, 2, 116, 38};
    const std::uint64_t expected = Hash(Drawn(Desc("DSEG7 Classic", 30), "88.8", box, kSingleCentred).bitmap);
    std::uint64_t results[2] = {};
    std::thread a([&] { results[0] = Hash(Drawn(Desc("DSEG7 Classic", 30), "88.8", box, kSingleCentred).bitmap); });
    std::thread b([&] { results[1] = Hash(Drawn(Desc("DSEG7 Classic", 30), "88.8", box, kSingleCentred).bitmap); });
    a.join();
    b.join();
    EXPECT_EQ(results[0], expected);
    EXPECT_EQ(results[1], expected);
}

} // namespace
