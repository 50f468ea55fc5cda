/*
 * Checks the emulated GDI objects. Fonts keep the LOGFONTA they were made from, DIB sections are
 * made only as top-down 32-bit bitmaps, BitBlt copies clipped rectangles between bitmaps selected
 * into memory DCs, and a DC keeps its selected bitmap from being deleted. PixelBitmap wraps three
 * things: a vector of pixels, a bitmap over that vector's memory with a wider row span, and a
 * memory DC with the bitmap selected. This lets tests write pixels directly and read them back by
 * coordinates. Lifetimes are checked through the return values of DeleteObject, DeleteDC,
 * GetObjectA and SelectObject on handles already deleted.
 */
#include "Win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Fonts, CarryTheirDescription) {
    // Height -14, escapement and orientation 900, bold, italic and ClearType quality are each
    // expected back unchanged in the LOGFONTA.
    HFONT font = CreateFontA(-14, 0, 900, 900, FW_BOLD, TRUE, FALSE, FALSE, 0, 0, 0, CLEARTYPE_QUALITY, 0, "Titillium Web");
    ASSERT_NE(font, nullptr);
    LOGFONTA description{};
    ASSERT_EQ(GetObjectA(font, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lfHeight, -14);
    EXPECT_EQ(description.lfEscapement, 900);
    EXPECT_EQ(description.lfOrientation, 900);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfItalic, 1);
    EXPECT_EQ(description.lfUnderline, 0);
    EXPECT_EQ(description.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_STREQ(description.lfFaceName, "Titillium Web");
    // A buffer one byte shorter than LOGFONTA receives nothing, and 0 is returned.
    EXPECT_EQ(GetObjectA(font, sizeof description - 1, &description), 0);
    EXPECT_EQ(DeleteObject(font), TRUE);
    EXPECT_EQ(DeleteObject(font), FALSE); // already gone
    EXPECT_EQ(GetObjectA(font, sizeof description, &description), 0);
}

TEST(Fonts, AFaceNameTooLongIsRefusedNotCut) {
    // LF_FACESIZE - 1 characters plus the terminator fill the face-name array exactly; LF_FACESIZE
    // characters leave no room for the terminator, so that font is refused.
    const std::string fits(LF_FACESIZE - 1, 'a');
    const std::string tooLong(LF_FACESIZE, 'a');
    HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, fits.c_str());
    EXPECT_NE(font, nullptr);
    DeleteObject(font);
    EXPECT_EQ(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, tooLong.c_str()), nullptr);
    LOGFONTA unterminated{};
    // A face name with no terminator inside the array is refused as well.
    std::memset(unterminated.lfFaceName, 'a', LF_FACESIZE);
    EXPECT_EQ(CreateFontIndirectA(&unterminated), nullptr);
}

// Builds a 32-bit BI_RGB header; the negative biHeight marks the rows as stored top row first.
BITMAPINFO topDown(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

TEST(Bitmaps, OnlyTopDown32BitSectionsAreMade) {
    void* bits = nullptr;
    BITMAPINFO good = topDown(4, 3);
    HBITMAP bitmap = CreateDIBSection(nullptr, &good, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    BITMAP description{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 4);
    EXPECT_EQ(description.bmHeight, 3);
    // Four pixels of 4 bytes make 16 bytes per row.
    EXPECT_EQ(description.bmWidthBytes, 16);
    EXPECT_EQ(description.bmBits, bits);
    // Index 11 is the last of the 4 x 3 pixels, and it is expected to read zero.
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[11], 0u);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);

    BITMAPINFO bottomUp = topDown(4, 3);
    bottomUp.bmiHeader.biHeight = 3;
    BITMAPINFO bits24 = topDown(4, 3);
    bits24.bmiHeader.biBitCount = 24;
    // 100000 by 100000 pixels at 4 bytes each would be 40 billion bytes; like the others in the
    // list, it is refused.
    BITMAPINFO huge = topDown(100000, 100000);
    BITMAPINFO empty = topDown(0, 3);
    // bits still holds the good section's address here, so each check shows that a refusal also
    // writes nullptr to it.
    for (const BITMAPINFO* bad : {&bottomUp, &bits24, &huge, &empty}) {
        EXPECT_EQ(CreateDIBSection(nullptr, bad, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    std::uint32_t pixels[8];
    // 12 bytes per row is less than 4 pixels at 4 bytes each, which needs 16.
    EXPECT_EQ(zvCreateBitmapOverPixels(pixels, 4, 2, 12), nullptr); // row shorter than the width
    EXPECT_EQ(zvCreateBitmapOverPixels(nullptr, 4, 2, 16), nullptr);
}

// Pixels over the caller's memory with a row span wider than the width.
struct PixelBitmap {
    // The vector holds rowWords * h pixels, and the bitmap points into that memory with a span of
    // rowWords * 4 bytes, so pixels must not be resized while the bitmap exists.
    PixelBitmap(int w, int h, int rowWords, std::uint32_t fill) : width(w), height(h), row(rowWords) {
        pixels.assign(static_cast<size_t>(rowWords * h), fill);
        bitmap = zvCreateBitmapOverPixels(pixels.data(), w, h, rowWords * 4);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
    }
    // The DC is deleted first because a bitmap still selected into a DC cannot be deleted, as the
    // DeviceContexts test shows.
    ~PixelBitmap() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Indexes by the row span, not by the width.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * row + x)]; }
    int width, height, row;
    std::vector<std::uint32_t> pixels;
    HBITMAP bitmap;
    HDC dc;
};

TEST(BitBlt, CopiesTheClippedRectangle) {
    // Source pixel (x, y) holds 0x00010000 * y + x, so (2, 3) is 0x00030002; the fifth word of
    // each row is padding outside the 4-pixel width.
    PixelBitmap source(4, 4, 5, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.pixels[static_cast<size_t>(y * 5 + x)] = 0x00010000u * static_cast<unsigned>(y) + static_cast<unsigned>(x);
    PixelBitmap target(3, 3, 3, 0xdeadbeef);

    // Destination starts one pixel outside to the left and top: the top-left
    // of the copied part is source (2,2), landing on target (0,0).
    ASSERT_EQ(BitBlt(target.dc, -1, -1, 10, 10, source.dc, 1, 1, SRCCOPY), TRUE);
    EXPECT_EQ(target.at(0, 0), 0x00020002u);
    EXPECT_EQ(target.at(1, 1), 0x00030003u);
    EXPECT_EQ(target.at(2, 0), 0xdeadbeefu); // source column 4 does not exist
    // Target row 2 would need source row 4, which doesn't exist either, so that row keeps its
    // fill.
    EXPECT_EQ(target.at(0, 2), 0xdeadbeefu);

    // Raster operations other than SRCCOPY are refused.
    EXPECT_EQ(BitBlt(target.dc, 0, 0, 3, 3, source.dc, 0, 0, 0x00EE0086 /* SRCPAINT */), FALSE);
    EXPECT_EQ(BitBlt(target.dc, 100, 100, 3, 3, source.dc, 0, 0, SRCCOPY), TRUE); // nothing to copy
    // A negative width is still answered with TRUE.
    EXPECT_EQ(BitBlt(target.dc, 0, 0, -3, 3, source.dc, 0, 0, SRCCOPY), TRUE);
    // Coordinates and sizes near INT_MAX, whose sums go past the int range, still return TRUE.
    EXPECT_EQ(BitBlt(target.dc, 0x7fffffff, 0x7fffffff, 0x7fffffff, 3, source.dc, -0x7fffffff, 0, SRCCOPY), TRUE);

    HDC empty = CreateCompatibleDC(nullptr);
    // A memory DC with no bitmap selected has nothing to draw on, so the copy fails; a null source
    // fails the same way.
    EXPECT_EQ(BitBlt(empty, 0, 0, 1, 1, source.dc, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(BitBlt(target.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY), FALSE);
    DeleteDC(empty);
}

TEST(DeviceContexts, SelectionKeepsABitmapAlive) {
    PixelBitmap picture(2, 2, 2, 0);
    EXPECT_EQ(DeleteObject(picture.bitmap), FALSE); // still selected
    HFONT font = CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Face");
    // No font was selected into this DC before, so the previous font returned is null.
    EXPECT_EQ(SelectObject(picture.dc, font), nullptr);
    EXPECT_EQ(GetCurrentObject(picture.dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(picture.dc, OBJ_BITMAP), picture.bitmap);
    // Unlike a bitmap, a selected font can be deleted.
    EXPECT_EQ(DeleteObject(font), TRUE);
    EXPECT_EQ(SelectObject(picture.dc, font), nullptr); // deleted: refused
    EXPECT_EQ(DeleteObject(picture.dc), FALSE);        // a DC goes with DeleteDC
    EXPECT_EQ(DeleteDC(picture.dc), TRUE);
    EXPECT_EQ(DeleteDC(picture.dc), FALSE);
    EXPECT_EQ(DeleteObject(picture.bitmap), TRUE);
    picture.dc = CreateCompatibleDC(nullptr); // for the destructor
    // The bitmap is already deleted; clearing the field keeps the destructor from passing that
    // handle a second time.
    picture.bitmap = nullptr;
}

} // namespace
