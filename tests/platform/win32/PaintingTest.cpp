/*
 * Checks the update region, painting and pixel composition of emulated windows. Invalidated
 * rectangles are kept as separate pieces and clipped to the window. BeginPaint and EndPaint let a
 * WM_PAINT handler copy into the window and present only the painted area. Composed pixels stack
 * visible children over their parent, and the screen DC's LOGPIXELS values follow the driver's
 * dots-per-inch setting.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace win32test {
namespace {

using Painting = WindowTest;

TEST_F(Painting, UpdateRegionGrowsAndShrinks) {
    HWND window = TopLevel(0, 0, 100, 80);
    // A visible window starts out invalid, so it is validated first to begin from an empty region.
    ValidateRect(window, nullptr);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    const RECT a{10, 10, 20, 20};
    const RECT b{50, 40, 60, 50};
    InvalidateRect(window, &a, FALSE);
    InvalidateRect(window, &b, FALSE);
    // The bounding box of a and b runs from (10, 10) to (60, 50).
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.bottom, 50);
    // Validating one rectangle leaves the other, not their bounding box.
    ValidateRect(window, &b);
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.right, 20);
    EXPECT_EQ(update.bottom, 20);
    // Outside the window counts for nothing.
    ValidateRect(window, nullptr);
    const RECT outside{200, 200, 300, 300};
    InvalidateRect(window, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(Painting, BeginPaintBlitsIntoTheWindowAndPresents) {
    HWND window = TopLevel(0, 0, 6, 4);
    // A 6 x 4 picture of distinct pixels.
    std::vector<std::uint32_t> picture(24);
    // Pixel i holds i in each of its three low bytes, so every pixel differs from the others.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = 0x010101u * static_cast<std::uint32_t>(i);
    // 24 bytes per row is 6 pixels of 4 bytes.
    HBITMAP bitmap = zvCreateBitmapOverPixels(picture.data(), 6, 4, 24);
    HDC source = CreateCompatibleDC(nullptr);
    SelectObject(source, bitmap);

    // The handler copies only the paint rectangle, taking each pixel from the same place in the
    // picture.
    recorder().answers[WM_PAINT] = [&](HWND w, WPARAM, LPARAM) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(w, &paint);
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, source, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
        EndPaint(w, &paint);
        return LRESULT{0};
    };
    ValidateRect(window, nullptr);
    const RECT area{1, 1, 3, 2};
    // Only row 1, columns 1 and 2, needs painting; those are indices 7 and 8 of the 6-wide window.
    InvalidateRect(window, &area, FALSE);
    // Earlier presentations are dropped, so only this paint's area is counted.
    driver.ForgetPresentedAreas();
    UpdateWindow(window); // paints at once
    EXPECT_EQ(recorder().Count(window, WM_PAINT), 1);
    const std::vector<std::uint32_t> shown = driver.Pixels(window);
    EXPECT_EQ(shown[7], picture[7]);
    EXPECT_EQ(shown[8], picture[8]);
    EXPECT_EQ(shown[0], 0u);  // outside the update area: untouched
    // Index 13 is row 2, column 1, below the invalid rectangle.
    EXPECT_EQ(shown[13], 0u);
    ASSERT_EQ(driver.PresentedAreas().size(), 1u);
    EXPECT_EQ(driver.PresentedAreas()[0].area.left, 1);
    EXPECT_EQ(driver.PresentedAreas()[0].area.right, 3);
    RECT update{};
    // EndPaint left the window valid.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    UpdateWindow(window); // nothing left to paint
    EXPECT_EQ(recorder().Count(window, WM_PAINT), 1);
    DeleteDC(source);
    DeleteObject(bitmap);
}

TEST_F(Painting, ComposedPixelsShowChildrenOverParents) {
    HWND root = TopLevel(0, 0, 4, 4);
    HWND child = Child(root, 2, 2, 2, 2);
    zvWindowPixels(root); // allocated
    std::fill_n(zvWindowPixels(root).pixels, 16, 0x111111u);
    std::fill_n(zvWindowPixels(child).pixels, 4, 0x222222u);
    const std::vector<std::uint32_t> composed = driver.ComposedPixels(root);
    EXPECT_EQ(composed[0], 0x111111u);
    // Index 10 is (2, 2), where the child's top-left corner lands; index 15 is the bottom-right
    // corner, which also belongs to the child.
    EXPECT_EQ(composed[10], 0x222222u);
    EXPECT_EQ(composed[15], 0x222222u);
    // A part: rows of the part's width.
    const std::vector<std::uint32_t> part = zvComposedPixels(root, RECT{1, 1, 3, 10});
    // RECT{1, 1, 3, 10} is clipped to the 4-pixel height, which leaves columns 1 to 2 and rows 1
    // to 3.
    ASSERT_EQ(part.size(), 6u); // clipped to 2 x 3
    EXPECT_EQ(part[0], 0x111111u);
    // part[3] is row 1, column 1 of the part, which is (2, 2) in the root and the child's first
    // pixel.
    EXPECT_EQ(part[3], 0x222222u);
    // A rectangle wholly outside the window gives no pixels.
    EXPECT_TRUE(zvComposedPixels(root, RECT{5, 5, 9, 9}).empty());
    ShowWindow(child, SW_HIDE);
    // A hidden child is left out, so the root's own pixel shows.
    EXPECT_EQ(driver.ComposedPixels(root)[15], 0x111111u);
}

TEST_F(Painting, TheScreenTellsItsPixelsPerInch) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    driver.SetDotsPerInch(144);
    // The change shows on the DC obtained before it was made.
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
    ReleaseDC(nullptr, screen);
}

} // namespace
} // namespace win32test
