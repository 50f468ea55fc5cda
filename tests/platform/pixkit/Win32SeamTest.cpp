// The kit on top of our Win32 layer: the draw bitmap's device context, fonts
// handed over as GDI handles, and pictures read from the module's resources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PixKit.h"
#include "PngFixtures.h"
#include "Win32.h"

namespace {

// A memory device context over pixels of the given size to blit into.
struct Target {
    // Declared before `pixels` and `bitmap` because members initialise in declaration order and
    // the bitmap is made over this storage, which starts as zeros.
    std::vector<std::uint32_t> storage;
    std::uint32_t* pixels;
    HBITMAP bitmap;
    // A null argument makes a memory DC compatible with the screen.
    HDC dc = CreateCompatibleDC(nullptr);
    Target(int width, int height)
        : storage(static_cast<std::size_t>(width * height)), pixels(storage.data()),
          bitmap(zvCreateBitmapOverPixels(pixels, width, height, width * 4)) {
        // Selecting the bitmap into the DC makes its pixels the target of blits to `dc`.
        SelectObject(dc, bitmap);
    }
    // The DC goes first, so the bitmap is no longer selected anywhere when DeleteObject runs; GDI
    // does not delete a bitmap still selected into a DC.
    ~Target() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

TEST(PixKitWin32, TheWindowLayerBlitsFromTheSystemBitmapsDeviceContext) {
    PixKit_SysBitmap draw(5, 3);
    ASSERT_NE(draw.GetDC(), nullptr);
    for (int i = 0; i < 15; ++i)
        draw.Bits()[i] = 0x00100000u * static_cast<PixKit_Pixel>(i) + 7u;
    Target window(5, 3);
    ASSERT_NE(window.pixels, nullptr);
    // Copies the 3 x 2 block at (1, 1) to the same place. With rows of 5, index 6 is (1, 1) and 13
    // is (3, 2), both inside; index 0 is outside and keeps the zero the storage started with.
    ASSERT_TRUE(BitBlt(window.dc, 1, 1, 3, 2, draw.GetDC(), 1, 1, SRCCOPY));
    EXPECT_EQ(window.pixels[0], 0u);
    EXPECT_EQ(window.pixels[6], draw.Bits()[6]);
    EXPECT_EQ(window.pixels[13], draw.Bits()[13]);

    // After a resize the context shows the new pixels; an empty bitmap has none.
    ASSERT_TRUE(draw.Resize(2, 2));
    // Index 6, at (1, 1), lies inside the new 2 x 2 picture, and the value must arrive unchanged,
    // alpha byte 0 included.
    PixKit_Fill(&draw, 0x00ABCDEFu);
    ASSERT_TRUE(BitBlt(window.dc, 0, 0, 5, 3, draw.GetDC(), 0, 0, SRCCOPY));
    EXPECT_EQ(window.pixels[5 + 1], 0x00ABCDEFu);
    EXPECT_EQ(window.pixels[2], 0u); // outside the 2 x 2 source: untouched
    ASSERT_TRUE(draw.Resize(0, 0));
    // A 0 x 0 bitmap has no device context.
    EXPECT_EQ(draw.GetDC(), nullptr);
}

PixKit_Rect MeasureWith(PixKit_CachedFont& font, const char* text) {
    // The rectangle starts at the origin, so its right edge is the text width.
    PixKit_Rect rect{};
    font.DrawText(nullptr, text, -1, &rect, kPixKitTextMeasure);
    return rect;
}

// The handle and the description ask for the same font (Arial, height 20, weight 700, italic), so
// the kit must draw both with identical pixels and measure both alike.
TEST(PixKitWin32, FontsTakeTheDescriptionOfAGdiFont) {
    HFONT gdi = CreateFontA(20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    ASSERT_NE(gdi, nullptr);
    PixKit_CachedFont fromHandle;
    ASSERT_TRUE(fromHandle.SetFromHandle(gdi, kPixKitFontOwnsHandle | kPixKitFontDrawWithHandle));
    PixKit_FontDesc desc;
    std::strcpy(desc.face, "Arial");
    desc.height = 20;
    desc.weight = 700;
    desc.italic = true;
    PixKit_CachedFont fromDesc;
    ASSERT_TRUE(fromDesc.SetFromDesc(desc));
    PixKit_MemBitmap a(80, 30), b(80, 30);
    PixKit_Rect ra{2, 2, 78, 28}, rb = ra;
    // The returned 20 equals the line height for height 20.
    EXPECT_EQ(fromHandle.DrawText(&a, "Gain 3", -1, &ra, kPixKitTextSingleLine), 20);
    fromDesc.DrawText(&b, "Gain 3", -1, &rb, kPixKitTextSingleLine);
    // Compares 80 x 30 pixels as one run, which holds because width 80 needs no row padding;
    // neither bitmap is filled, so both must start alike.
    EXPECT_EQ(std::memcmp(a.Bits(), b.Bits(), sizeof(PixKit_Pixel) * 80 * 30), 0);
    EXPECT_EQ(MeasureWith(fromHandle, "Gain 3").right, MeasureWith(fromDesc, "Gain 3").right);
}

TEST(PixKitWin32, AnOwnedHandleIsDeletedWithTheFontOrItsReplacement) {
    // GetObjectA answers 0 for a handle that no longer exists, so it serves to check whether a
    // handle is still alive.
    LOGFONTA description{};
    HFONT owned = CreateFontA(12, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    HFONT lent = CreateFontA(12, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "DSEG7 Classic");
    {
        PixKit_CachedFont font;
        ASSERT_TRUE(font.SetFromHandle(owned, kPixKitFontOwnsHandle));
        // Still alive while the font holds it.
        EXPECT_EQ(GetObjectA(owned, sizeof description, &description), static_cast<int>(sizeof description));
        ASSERT_TRUE(font.SetFromHandle(lent, kPixKitFontDrawWithHandle)); // replaces (and deletes) `owned`
        EXPECT_EQ(GetObjectA(owned, sizeof description, &description), 0);
    }
    // The font has gone out of scope, but a handle set without the owning flag is left to the
    // caller, which deletes it here.
    EXPECT_EQ(GetObjectA(lent, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_TRUE(DeleteObject(lent));
}

TEST(PixKitWin32, HandlesThatAreNotFontsGiveNoFont) {
    PixKit_CachedFont font;
    // A null handle is refused.
    EXPECT_FALSE(font.SetFromHandle(nullptr, kPixKitFontOwnsHandle));
    // A height the kit refuses, like 5000 through a description.
    HFONT tooLarge = CreateFontA(4000, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    EXPECT_FALSE(font.SetFromHandle(tooLarge, kPixKitFontOwnsHandle));
    EXPECT_FALSE(font.HasFont());
    LOGFONTA description{};
    EXPECT_EQ(GetObjectA(tooLarge, sizeof description, &description), 0) << "an owned handle is deleted at once";
    HFONT deleted = CreateFontA(12, 0, 0, 0, 0, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    DeleteObject(deleted);
    // Flags 0 mean not owned, and the deleted handle cannot be read, so no font is set.
    EXPECT_FALSE(font.SetFromHandle(deleted, 0));
    EXPECT_FALSE(font.HasFont());
}

TEST(PixKitWin32, LoadsPngResourcesOfTheModule) {
    // Resources of this test executable (see CMakeLists.txt): PNG 100 holds
    // two 4 x 3 frames, PNG 101 a cut-off copy, raw-data 102 the good bytes.
    for (HINSTANCE module : {zvThisModule(), static_cast<HINSTANCE>(nullptr)}) {
        const auto bitmap = PixKit_LoadPNGResource(module, 100);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->Width(), 4);
        ASSERT_EQ(bitmap->Height(), 6);
        // Expected pixels come from PatternRgba(4, 6), so resource 100 must hold exactly that
        // pattern.
        const pixkit_test::Bytes rgba = pixkit_test::PatternRgba(4, 6);
        for (int i = 0; i < 24; ++i) {
            const unsigned char* c = &rgba[static_cast<std::size_t>(i) * 4];
            // Pixel i sits in row i / 4 and column i % 4; the row span is read from the bitmap
            // rather than assumed.
            EXPECT_EQ(bitmap->Bits()[i / 4 * bitmap->RowSpan() + i % 4], pixkit_test::KitPixel(c[0], c[1], c[2], c[3]));
        }
    }
    EXPECT_EQ(PixKit_LoadPNGResource(zvThisModule(), 101), nullptr) << "cannot be decoded";
    EXPECT_EQ(PixKit_LoadPNGResource(zvThisModule(), 102), nullptr) << "not of type PNG";
    EXPECT_EQ(PixKit_LoadPNGResource(zvThisModule(), 999), nullptr) << "missing";
}

} // namespace
